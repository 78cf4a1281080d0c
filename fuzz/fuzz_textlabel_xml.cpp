// The text label's XML element, read from a text file.
#include "base/ZYR_zyrbase_settings.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static fuzz::ScratchFile file("textlabel_xml");
  fuzz::WithTextFile(file, Data, Size, [](TextFile &f) {
    TCustomTextLabel label;
    while (label.ReadFromOpenXMLFile(f, "")) {
    }
  });
  return 0;
}
