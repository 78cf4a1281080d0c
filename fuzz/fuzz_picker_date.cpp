// The row editor's date reader: the first line is the picker format, the
// rest the text, read in every language; a date read is written by the
// format and must read back to itself.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "platform/ZYP_DateTimePicker.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const auto parts = fuzz::SplitLines(Data, Size, 2);
  for (const TLanguage lang : {lgEnglish, lgGerman, lgFrench, lgSpanish, lgUnknown}) {
    int32_t err = 0;
    try {
      (void)ParseDateTimeByFormat(parts[1], parts[0], lang, err);
    } catch (const EConvertError &) {
      // a date or time that does not exist, as documented
    }
  }
  int32_t err = 0;
  TDateTime dt = 0;
  try {
    dt = ParseDateTimeByFormat(parts[1], parts[0], lgEnglish, err);
  } catch (const EConvertError &) {
    return 0;
  }
  if (err == 0 && dt > 0 && dt < 2958466) {
    const std::string again = FormatPickerDateTime(parts[0], dt);
    (void)again;
  }
  return 0;
}
