/*
 * Checks that ScanDateTime reads text against a pattern of letter tokens and literals into a
 * TDateTime. Success sets the error code to 0. A literal that does not match gives -1, a letter
 * run that is no token gives -2, and a number or name that cannot be read gives -3, each with a
 * result of 0. Dates or times that cannot exist raise EConvertError instead. The helpers build the
 * expected values from EncodeDate and EncodeTime, and one test holds the clock so that the
 * two-digit year window cannot move while it runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "numerics/ZYR_math1.h"
#include "platform/ZYP_DateUtils.h"
#include "platform/ZYP_SysUtils.h"

using namespace zyr;

namespace {
// Expected value for a date with an optional time of day: the date part and the time part are
// added into one TDateTime, the same way the scanner's result is compared.
TDateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return EncodeDate(uint16_t(y), uint16_t(mo), uint16_t(d)) +
         EncodeTime(uint16_t(h), uint16_t(mi), uint16_t(s), 0);
}
// Expected value for a pattern with no date tokens, which yields only a time of day.
TDateTime tod(int h, int mi, int s = 0) {
  return EncodeTime(uint16_t(h), uint16_t(mi), uint16_t(s), 0);
}
} // namespace

TEST(ScanDateTime, DatesTimesOrdersAndNames) {
  // One row per pattern: the input, the pattern, the language whose month and weekday names apply,
  // and the value expected.
  struct Case {
    const char *input, *format;
    TLanguage language;
    TDateTime expect;
  } cases[] = {
      // day / month / year orders
      {"07.03.2021", "dd.MM.yyyy", lgEnglish, dt(2021, 3, 7)},
      {"03/07/2021", "MM/dd/yyyy", lgEnglish, dt(2021, 3, 7)},
      {"2021/03/07", "yyyy/MM/dd", lgEnglish, dt(2021, 3, 7)},
      {"7/3/2021", "d/M/yyyy", lgEnglish, dt(2021, 3, 7)},
      {" 7/ 3/2021", "M/d/yyyy", lgEnglish, dt(2021, 7, 3)},
      {"20210307143005", "yyyyMMddHHmmss", lgEnglish, dt(2021, 3, 7, 14, 30, 5)},
      {"2021-03-07 junk", "yyyy-MM-dd", lgEnglish, dt(2021, 3, 7)}, // the rest is left
      // 24-hour and 12-hour times
      {"14:30:15", "HH:mm:ss", lgEnglish, tod(14, 30, 15)},
      {"9:5:7", "H:m:s", lgEnglish, tod(9, 5, 7)},
      {"12:30 am", "hh:mm tt", lgEnglish, tod(0, 30)},
      {"12:30 pm", "hh:mm tt", lgEnglish, tod(12, 30)},
      {"01:15 PM", "hh:mm tt", lgEnglish, tod(13, 15)},
      {"11:59 AM", "hh:mm tt", lgEnglish, tod(11, 59)},
      {"3:05 p", "h:mm t", lgEnglish, tod(15, 5)},
      {"3:05 A", "h:mm t", lgEnglish, tod(3, 5)},
      {"12:00 a", "hh:mm t", lgEnglish, tod(0, 0)},
      {"13:00 pm", "HH:mm tt", lgEnglish, tod(13, 0)}, // the noon flag needs h/hh
      {"03:00", "hh:mm", lgEnglish, tod(3, 0)},        // before noon unless told
      // month and weekday names
      {"2021-Mar-07", "yyyy-MMM-dd", lgEnglish, dt(2021, 3, 7)},
      {"2021-mAR-07", "yyyy-MMM-dd", lgEnglish, dt(2021, 3, 7)},
      {"March 7, 2021", "MMMM d, yyyy", lgEnglish, dt(2021, 3, 7)},
      {"DECEMBER 31 1999 23:59", "MMMM dd yyyy HH:mm", lgEnglish, dt(1999, 12, 31, 23, 59)},
      {"7. März 2021", "d. MMMM yyyy", lgGerman, dt(2021, 3, 7)},
      {"7. MÄRZ 2021", "d. MMMM yyyy", lgGerman, dt(2021, 3, 7)},
      {"07-Jän-2021", "dd-MMM-yyyy", lgGerman, dt(2021, 1, 7)},
      {"07 déc 2021", "dd MMM yyyy", lgFrench, dt(2021, 12, 7)},
      {"Sunday, 07/03/2021", "dddd, dd/MM/yyyy", lgEnglish, dt(2021, 3, 7)},
      {"Sun 03/07/2021", "ddd MM/dd/yyyy", lgEnglish, dt(2021, 3, 7)},
      {"Mittwoch 1.12.2021", "dddd d.M.yyyy", lgGerman, dt(2021, 12, 1)},
      // literals, quoted or not
      {"2021-03-07T14:30", "yyyy-MM-dd'T'HH:mm", lgEnglish, dt(2021, 3, 7, 14, 30)},
      {"14h30min", "HH'h'mm'min'", lgEnglish, tod(14, 30)},
      {"14h30min", "HH'h'mm'min", lgEnglish, tod(14, 30)}, // unclosed at the end
      {"it's 10", "'it''s' H", lgEnglish, tod(10, 0)},
      {"at 10:00", "'at' HH:mm", lgEnglish, tod(10, 0)},
  };
  for (const Case &c : cases) {
    // Starting at 99 makes a call that never writes the error code fail the check below.
    int32_t err = 99;
    const TDateTime v = ScanDateTime(c.input, c.format, c.language, err);
    EXPECT_EQ(err, 0) << c.input << " / " << c.format;
    // A small tolerance lets the time part round differently from the encoded expectation without
    // failing.
    EXPECT_NEAR(v, c.expect, 1e-9) << c.input << " / " << c.format;
  }
}

TEST(ScanDateTime, TwoDigitYearsFallIntoTheHundredYearsAroundNow) {
  // The clock held at this moment: the scanner reads the year the test
  // reads, also in a run across New Year.
  const TTestClock clock(Now());
  // The year is read from the held clock, so a run that crosses New Year still agrees with the
  // scanner.
  uint16_t cy, cm, cd;
  DecodeDate(Date(), cy, cm, cd);
  // The window reaches 50 years back and 49 years ahead.
  for (int offset : {0, 10, 49, -30, -50}) {
    const int year = cy + offset;
    // Two digits with a leading zero: 2005 % 100 + 100 is 105, and dropping the first character
    // leaves "05".
    const std::string yy = std::to_string(year % 100 + 100).substr(1);
    int32_t err = 99;
    // The scanner must widen those two digits back to the full year, even at the ends of the
    // window (+49 and -50).
    const TDateTime v = ScanDateTime("01.06." + yy, "dd.MM.yy", lgEnglish, err);
    EXPECT_EQ(err, 0);
    // Exact equality holds because there is no time part to round.
    EXPECT_EQ(v, dt(year, 6, 1)) << "offset " << offset;
  }
}

TEST(ScanDateTime, ErrorCodesGiveZero) {
  struct Case {
    const char *input, *format;
    TLanguage language;
    int32_t err;
  } cases[] = {
      // -1: a literal not at the front of the input
      {"07-03-2021", "dd.MM.yyyy", lgEnglish, -1},
      {"2021-03-07X14", "yyyy-MM-dd'T'HH", lgEnglish, -1},
      {"14h30mn", "HH'h'mm'min'", lgEnglish, -1},
      {"Date: 2021", "'Date: 'yyyy' '", lgEnglish, -1},
      {"", "'x'", lgEnglish, -1},
      // -2: letter runs that are no token
      {"2021", "yyy", lgEnglish, -2},
      {"21", "y", lgEnglish, -2},
      {"March", "MMMMM", lgEnglish, -2},
      {"Monday", "ddddd", lgEnglish, -2},
      {"010", "HHH", lgEnglish, -2},
      {"010", "hhh", lgEnglish, -2},
      {"010", "mmm", lgEnglish, -2},
      {"010", "sss", lgEnglish, -2},
      {"amx", "ttt", lgEnglish, -2},
      {"07.03.2021", "dd.MM.yyyy HHH", lgEnglish, -1}, // input ends before " "
      {"07.03.2021 10", "dd.MM.yyyy HHH", lgEnglish, -2},
      // -3: numbers or names that cannot be read
      {"ab.03.2021", "dd.MM.yyyy", lgEnglish, -3},
      {"7.03.2021", "dd.MM.yyyy", lgEnglish, -3},
      {"07.03.202", "dd.MM.yyyy", lgEnglish, -3},
      {"07.03.20x1", "dd.MM.yyyy", lgEnglish, -3},
      {"1", "dd", lgEnglish, -3},
      {"", "HH", lgEnglish, -3},
      {"2021-Xyz-07", "yyyy-MMM-dd", lgEnglish, -3},
      {"2021-Mär-07", "yyyy-MMM-dd", lgEnglish, -3},
      {"Montag", "dddd", lgEnglish, -3}, // a weekday of another language
      {"Tue", "ddd", lgGerman, -3},
      {"Smarch 1", "MMMM d", lgEnglish, -3},
      {"March", "MMMM", TLanguage(9), -3}, // no such language: no names
      {"Mar", "MMM", TLanguage(9), -3},
      {"Mon", "ddd", TLanguage(9), -3},
  };
  for (const Case &c : cases) {
    // Starting at 0 means a scanner that never reports the error fails the code check.
    int32_t err = 0;
    const TDateTime v = ScanDateTime(c.input, c.format, c.language, err);
    EXPECT_EQ(err, c.err) << '"' << c.input << "\" / " << c.format;
    // Every failure reported through the error code must also return 0 as the date.
    EXPECT_EQ(v, 0) << '"' << c.input << "\" / " << c.format;
  }
}

// These inputs pass the token checks, but their values cannot form a date or time, so an exception
// is expected rather than an error code.
TEST(ScanDateTime, ImpossibleDatesAndTimesRaiseConvertError) {
  const struct {
    const char *input, *format;
  } cases[] = {
      {"31.02.2021", "dd.MM.yyyy"},
      {"00.00.2021", "dd.MM.yyyy"},
      {"25:00", "HH:mm"},
      {"10:60", "HH:mm"},
      {"13:00 pm", "hh:mm tt"},     // 25 o'clock
      {"-5:00 pm", "h:mm tt"},      // a negative hour stays negative
      {"65543/1/2021", "M/d/yyyy"}, // not wrapped to 7 in 16 bits
      {"99999999999/1/2021", "M/d/yyyy"},
      {"2021", "yyyy"}, // a year without month and day
  };
  for (const auto &c : cases) {
    int32_t err = 0;
    // The error code is not inspected, because the call must throw before it returns.
    EXPECT_THROW(ScanDateTime(c.input, c.format, lgEnglish, err), EConvertError)
        << c.input << " / " << c.format;
  }
}
