// Calendar weeks of ISO 8601 (weeks start on Monday; week 1 is the week
// that holds the year's first Thursday) and a fixed clock for tests.
#pragma once

#include <cstdint>

#include "platform/ZYP_SysUtils.h"

namespace zyr {

// The weekday of the date: 1 = Monday .. 7 = Sunday. The time of day is
// ignored.
ZYRPLATFORM_EXPORT int32_t DayOfTheWeek(TDateTime AValue);
// The week of the year, 1..53. Early January days may lie in the last week
// of the year before (1 January 2021 is in week 53) and late December days
// in week 1 of the next year. The time of day is ignored.
ZYRPLATFORM_EXPORT int32_t WeekOfTheYear(TDateTime AValue);

// While a test clock exists, Now gives its value (and Date and Time its
// parts) instead of the system's time. Clocks nest: the newest one counts,
// and its end brings back the one before.
class ZYRPLATFORM_EXPORT TTestClock {
public:
  explicit TTestClock(TDateTime Value);
  ~TTestClock();
  TTestClock(const TTestClock &) = delete;
  TTestClock &operator=(const TTestClock &) = delete;

  TDateTime Value() const { return FValue; }
  void SetValue(TDateTime Value) { FValue = Value; }
  // The clock in use; nullptr when Now reads the system's time.
  static const TTestClock *Current();

private:
  TDateTime FValue;
  TTestClock *FPrevious;
};

} // namespace zyr
