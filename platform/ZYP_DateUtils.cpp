#include "platform/ZYP_DateUtils.h"

#include <cmath>

namespace zyr {

int32_t DayOfTheWeek(TDateTime AValue) {
  // DayOfWeek counts from Sunday = 1.
  return (DayOfWeek(AValue) + 5) % 7 + 1;
}

int32_t WeekOfTheYear(TDateTime AValue) {
  // The week belongs to the year of its Thursday; the Thursday's day of
  // that year gives the week.
  const double day = std::trunc(AValue);
  const double thursday = day - DayOfTheWeek(day) + 4;
  uint16_t y = 0, m = 0, d = 0;
  DecodeDate(thursday, y, m, d);
  TDateTime jan1 = 0;
  if (!TryEncodeDate(y, 1, 1, jan1))
    return 0; // outside 0001..9999
  return int32_t(thursday - jan1) / 7 + 1;
}

namespace {
TTestClock *gClock = nullptr;
} // namespace

TTestClock::TTestClock(TDateTime Value) : FValue(Value), FPrevious(gClock) { gClock = this; }

TTestClock::~TTestClock() { gClock = FPrevious; }

const TTestClock *TTestClock::Current() { return gClock; }

} // namespace zyr
