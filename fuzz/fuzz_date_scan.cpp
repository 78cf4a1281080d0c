// The date and time scanner: the first line is the format, the rest the
// text.
#include "fuzz/fuzz_support.h"
#include "numerics/ZYR_math1.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const auto parts = fuzz::SplitLines(Data, Size, 2);
  for (const TLanguage lang : {lgEnglish, lgGerman, lgFrench, lgSpanish, lgUnknown}) {
    int32_t err = 0;
    try {
      (void)ScanDateTime(parts[1], parts[0], lang, err);
    } catch (const EConvertError &) {
      // an impossible date or time, as documented
    }
  }
  return 0;
}
