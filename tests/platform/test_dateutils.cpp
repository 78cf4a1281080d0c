#include <gtest/gtest.h>

#include <cmath>

#include "platform/ZYP_DateUtils.h"
#include "platform/ZYP_SysUtils.h"

using namespace zyr;

namespace {

struct IsoCase {
  uint16_t Y, M, D;
  int32_t Weekday, Week;
};

// Values from an independent ISO calendar.
const IsoCase kIsoCases[] = {
    {2021, 1, 1, 5, 53},   {2021, 1, 3, 7, 53},  {2021, 1, 4, 1, 1},   {2020, 12, 31, 4, 53},
    {2019, 12, 30, 1, 1},  {2024, 12, 30, 1, 1}, {2026, 12, 13, 7, 50}, {2015, 12, 31, 4, 53},
    {2016, 1, 1, 5, 53},   {1899, 12, 30, 6, 52}, {1800, 1, 1, 3, 1},   {2027, 1, 1, 5, 53},
    {1, 1, 1, 1, 1},       {9999, 12, 31, 5, 52}};

} // namespace

TEST(IsoWeek, WeekdayAndWeekOfKnownDates) {
  for (const IsoCase &c : kIsoCases) {
    // The time of day does not matter (before 1899-12-30 the day is the
    // negative whole part and the time its fraction).
    const TDateTime day = EncodeDate(c.Y, c.M, c.D);
    const TDateTime dt = day < 0 ? day - 0.75 : day + 0.75;
    EXPECT_EQ(DayOfTheWeek(dt), c.Weekday) << c.Y << "-" << c.M << "-" << c.D;
    EXPECT_EQ(WeekOfTheYear(dt), c.Week) << c.Y << "-" << c.M << "-" << c.D;
  }
}

TEST(IsoWeek, WeeksStartOnMondayAndWeekOneHoldsFourthJanuary) {
  // Every day from 1900 to 2100: the week number changes exactly on
  // Mondays, by one or back to 1, and 4 January is always in week 1.
  TDateTime d = EncodeDate(1900, 1, 1);
  const TDateTime end = EncodeDate(2100, 12, 31);
  int32_t prev = WeekOfTheYear(d);
  int32_t weeksInYear = 0;
  for (d += 1; d <= end; d += 1) {
    const int32_t w = WeekOfTheYear(d);
    uint16_t y, m, day;
    DecodeDate(d, y, m, day);
    if (DayOfTheWeek(d) == 1) {
      if (w == 1) {
        EXPECT_TRUE(prev == 52 || prev == 53) << y << "-" << m << "-" << day;
        weeksInYear = 0;
      } else {
        ASSERT_EQ(w, prev + 1) << y << "-" << m << "-" << day;
      }
      ++weeksInYear;
    } else {
      ASSERT_EQ(w, prev) << y << "-" << m << "-" << day;
    }
    if (m == 1 && day == 4) {
      ASSERT_EQ(w, 1) << y;
    }
    prev = w;
  }
  EXPECT_GT(weeksInYear, 0);
}

TEST(TestClock, FixesNowUntilItEnds) {
  const TDateTime fixed = EncodeDate(2024, 5, 15) + EncodeTime(12, 30, 0, 0);
  {
    TTestClock clock(fixed);
    EXPECT_EQ(TTestClock::Current(), &clock);
    EXPECT_DOUBLE_EQ(Now(), fixed);
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2024, 5, 15));
    {
      TTestClock inner(fixed + 10);
      EXPECT_DOUBLE_EQ(Now(), fixed + 10);
    }
    EXPECT_DOUBLE_EQ(Now(), fixed);
    clock.SetValue(fixed + 1);
    EXPECT_DOUBLE_EQ(Now(), fixed + 1);
  }
  EXPECT_EQ(TTestClock::Current(), nullptr);
  // The system's time again: far from the fixed day.
  EXPECT_GT(std::fabs(Now() - fixed), 0.0);
  EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}
