// The associative array's XML element read from a stream, and its
// attribute-text reader over the first line.
#include "base/ZYR_dstruct_assoc.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const auto parts = fuzz::SplitLines(Data, Size, 2);
  TAssocArray a(nullptr);
  a.AddXMLAttributes(parts[0]);
  auto s = fuzz::MemoryStream(reinterpret_cast<const uint8_t *>(parts[1].data()), parts[1].size());
  for (const bool ignoreCase : {true, false}) {
    a.SetIgnoreCase(ignoreCase);
    s->SetPosition(0);
    while (a.ReadFromXMLStream(*s, "")) {
      for (int32_t i = 1; i <= std::min(a.NumEntries(), 50); ++i) {
        (void)a.ResolveAsString(a.GetKeys(i));
        (void)a.ResolveAsNumber(a.GetKeys(i));
      }
    }
  }
  return 0;
}
