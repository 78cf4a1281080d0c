// The tag reader of the library's XML files, on a stream and on a text
// file, with the attribute scanner over every attribute text it returns.
#include "base/ZYR_streams.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

namespace {
const std::vector<std::string> kTags{"posxy", "caption", "/label", "cell", "dummy"};
const char *const kAttribs[] = {"x", "y", "name", "val", "col", "row"};

void scanAttributes(const std::string &Attributes) {
  for (const char *a : kAttribs)
    (void)ScanForXMLAttrib(Attributes, a);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static fuzz::ScratchFile file("xml_tags");
  auto s = fuzz::MemoryStream(Data, Size);
  std::string attributes, content;
  // Every call consumes at least one byte until the end of the stream.
  for (int64_t last = -1; s->Position() != last;) {
    last = s->Position();
    (void)ReadNextTagInStream(*s, kTags, attributes, content);
    scanAttributes(attributes);
  }
  fuzz::WithTextFile(file, Data, Size, [&](TextFile &f) {
    while (!f.Eof()) {
      (void)ReadNextTagInTextFile(f, kTags, attributes, content);
      scanAttributes(attributes);
    }
  });
  return 0;
}
