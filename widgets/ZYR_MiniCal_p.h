// Date helpers shared by the calendar's sources.
#pragma once

#include <cstdint>

#include "platform/ZYP_SysUtils.h"

namespace zyr::minical {

// Days of the month (0 outside 1..12); any year, leap years by the
// Gregorian rule.
int32_t DaysOfMonth(int32_t Year, int32_t Month);
// The date at midnight; EConvertError "Invalid argument to date encode"
// for a date that does not exist in 0001-01-01 .. 9999-12-31.
TDateTime EncodeParts(int32_t Year, int32_t Month, int32_t Day);
struct TDateParts {
  int32_t Year = 0, Month = 0, Day = 0;
};
// 0, 0, 0 for a value outside that range.
TDateParts DecodeParts(TDateTime Value);

} // namespace zyr::minical
