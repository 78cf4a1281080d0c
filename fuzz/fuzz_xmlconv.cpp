// The component XML convention: finding an element by its id and reading
// its children, attributes and texts (entities resolved), on a stream.
// The first line is the id looked for.
#include "base/ZYR_streams_xmlconv.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const auto parts = fuzz::SplitLines(Data, Size, 2);
  (void)XMLConvUnescape(parts[1]);
  auto s = fuzz::MemoryStream(reinterpret_cast<const uint8_t *>(parts[1].data()), parts[1].size());
  TXMLConvReader r(*s, "strarray", {"numcols", "numrows", "cell"});
  while (r.FindElement(parts[0])) {
    while (r.NextChild()) {
      (void)r.Attrib("val");
      (void)r.Attrib("col");
      (void)r.Text();
    }
  }
  return 0;
}
