/*
 * Checks number-to-text and text-to-number conversions, including that they ignore the process
 * locale. It also covers Latin-1 and UTF-8 conversion and case, and date and time encoding on a
 * day serial whose 0 is 1899-12-30. A fixture switches the process to a decimal-comma locale for
 * one test and restores it afterwards. One test changes the global FormatSettings separator and
 * sets it back.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>

#include "platform/ZYP_SysUtils.h"

using namespace zyr;

namespace {

// Runs the conversions once in the "C" locale and once in a locale whose
// decimal separator is a comma; the results must not differ.
class DecimalCommaLocale : public testing::Test {
protected:
  void SetUp() override {
    // The string setlocale returns may be overwritten by later calls, so it is copied into FOld
    // before the locale is switched.
    FOld = std::setlocale(LC_ALL, nullptr);
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
      if (std::setlocale(LC_ALL, name) != nullptr) {
        FActive = name;
        break;
      }
    // Fails when none of the listed names can be set, rather than silently passing in the "C"
    // locale.
    ASSERT_FALSE(FActive.empty()) << "no decimal-comma locale installed (scripts/install-deps.sh "
                                     "generates de_DE.UTF-8)";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, FOld.c_str()); }
  std::string FOld, FActive;
};

} // namespace

TEST_F(DecimalCommaLocale, ConversionsIgnoreTheProcessLocale) {
  // Every result uses '.' although the locale's separator is ',', and "2,75" is refused.
  EXPECT_EQ(FloatToStr(1.5), "1.5");
  EXPECT_EQ(StrReal(3.25, 0, 2), "3.25");
  EXPECT_EQ(StrReal(1234.5, 14, -1), " 1.23450E+0003");
  EXPECT_DOUBLE_EQ(StrToFloat("2.75"), 2.75);
  EXPECT_THROW(StrToFloat("2,75"), EConvertError);
  double v;
  int code;
  Val("6.5e1", v, code);
  EXPECT_EQ(code, 0);
  EXPECT_DOUBLE_EQ(v, 65.0);
  EXPECT_EQ(IntToStr(-1234567), "-1234567");
}

// With d = −1 the value is written in E form with n = w − 8 mantissa digits, kept between 2 and
// 18: width 12 gives 4, 10 gives 2 and 30 gives 18. Otherwise it is written with d decimals in
// fixed form, padded on the left to w.
TEST(NumberText, StrRealTable) {
  struct Case {
    long double x;
    int w, d;
    const char *expect;
  } cases[] = {
      {1234.5L, 12, -1, " 1.235E+0003"},   // n = 4 digits, 12 characters
      {1234.5L, 14, -1, " 1.23450E+0003"}, // n = 6
      {-3.14159L, 8, 2, "   -3.14"},
      {0.5L, 6, 3, " 0.500"},
      {-0.001L, 0, 2, "-0.00"}, // a negative value keeps its minus
      {0.005L, 0, 2, "0.01"},   // half up on the digit string
      {0.004L, 0, 2, "0.00"},
      {0.0049L, 0, 3, "0.005"},
      {999.996L, 0, 2, "1000.00"}, // carry into a new leading digit
      {9.5L, 0, 0, "10"},
      {2.5L, 0, 0, "3"}, // half up, not to even
      {0.0L, 3, 0, "  0"},
      {1e36L, 12, 2, " 1.000E+0036"}, // fixed form stops at 1e36
      {1e-99L, 12, -1, " 1.000E-0099"},
      {0.0L, 10, -1, " 0.0E+0000"},
      {-2.0L, 4, -1, "-2.0E+0000"},                              // n is at least 2
      {1.0L / 3.0L, 30, -1, "     3.33333333333333333E-0001"},   // n at most 18
      {123456789012345678901.0L, 0, 0, "123456789012345679000"}, // digits past the 18th are 0
      {std::numeric_limits<long double>::quiet_NaN(), 5, 2, "  Nan"},
      {std::numeric_limits<long double>::infinity(), 0, 2, "+Inf"},
      {-std::numeric_limits<long double>::infinity(), 0, 2, "-Inf"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(StrReal(c.x, c.w, c.d), c.expect) << double(c.x) << " " << c.w << " " << c.d;
  // A width of 300 is capped at 255 characters.
  EXPECT_EQ(StrReal(1.0, 300, 0).size(), 255u);
  EXPECT_EQ(StrInt(42, 5), "   42");
}

// The rows pin where the general form switches. 123456789012345 (15 digits) stays fixed while 1e15
// goes to E form, and 0.0001 stays fixed while 1e-7 does not. 1/3 shows 15 significant digits.
TEST(NumberText, FloatToStrGeneralForm) {
  struct Case {
    double x;
    const char *expect;
  } cases[] = {{1.5, "1.5"},
               {100.0, "100"},
               {1e20, "1E20"},
               {1e-7, "1E-7"},
               {0.0001, "0.0001"},
               {-0.25, "-0.25"},
               {1.0 / 3, "0.333333333333333"},
               {123456789012345.0, "123456789012345"},
               {1e15, "1E15"},
               {0.0, "0"}};
  for (const Case &c : cases)
    EXPECT_EQ(FloatToStr(c.x), c.expect) << c.x;
}

TEST(NumberText, StrToIntAndFloatAcceptAndRefuse) {
  // Surrounding spaces are ignored, and $ or 0x introduces hex. $FFFFFFFF reads as −1, so hex
  // wraps into 32 bits, whereas the decimal 99999999999 is out of range and refused.
  EXPECT_EQ(StrToInt(" 42 "), 42);
  EXPECT_EQ(StrToInt("-17"), -17);
  EXPECT_EQ(StrToInt("$FF"), 255);
  EXPECT_EQ(StrToInt("0x10"), 16);
  EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
  for (const char *bad : {"", "abc", "12a", "99999999999", "--1", "$"})
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
  try {
    StrToInt("x1");
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), "'x1' is not a valid integer value");
  }
  EXPECT_EQ(StrToIntDef("zz", -3), -3);
  EXPECT_DOUBLE_EQ(StrToFloat(" -1.5e3 "), -1500.0);
  EXPECT_DOUBLE_EQ(StrToFloat(".5"), 0.5);
  // Overflow gives infinity rather than an error.
  EXPECT_TRUE(std::isinf(StrToFloat("1e999")));
  for (const char *bad : {"", "1.2.3", "e5", "1e", "-"})
    EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
  // FormatSettings is global, so the separator is set back to '.'. EXPECT does not end the test,
  // so the restore runs even if the check fails.
  FormatSettings.DecimalSeparator = ',';
  EXPECT_DOUBLE_EQ(StrToFloat("2,5"), 2.5);
  FormatSettings.DecimalSeparator = '.';
}

// code is 0 on success; otherwise it is the 1-based position of the first character that stops
// parsing, and the value is 0. So "12x" gives 3, an empty string 1, and "1e" 3 (one past its end).
// "3 " gives 2, since trailing spaces are refused while leading ones are accepted.
TEST(NumberText, ValReportsTheOffendingPosition) {
  struct Case {
    const char *s;
    int code;
    double value;
  } cases[] = {{"12.5", 0, 12.5}, {"  7", 0, 7}, {"12x", 3, 0},   {"", 1, 0},
               {"1e", 3, 0},      {"3 ", 2, 0},  {"-.5", 0, -0.5}};
  for (const Case &c : cases) {
    double v = -1;
    int code = -1;
    Val(c.s, v, code);
    EXPECT_EQ(code, c.code) << c.s;
    EXPECT_DOUBLE_EQ(v, c.value) << c.s;
  }
  int32_t i;
  int code;
  Val("123", i, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(i, 123);
  Val("12a4", i, code);
  EXPECT_EQ(code, 3);
}

TEST(Latin1, RoundTripAndReplacement) {
  EXPECT_EQ(Utf8ToLatin1("Gr\xC3\xB6\xC3\x9F"
                         "e"),
            "Gr\xF6\xDF"
            "e");
  EXPECT_EQ(Latin1ToUtf8("Gr\xF6\xDF"
                         "e"),
            "Gr\xC3\xB6\xC3\x9F"
            "e");
  EXPECT_EQ(Utf8ToLatin1("\xE2\x82\xAC"), "?"); // the euro sign is not Latin-1
  EXPECT_EQ(Utf8ToLatin1("a\xFF"
                         "b"),
            "a\xFF"
            "b"); // stray byte kept
  // Every byte 0..255 survives the trip to UTF-8 and back.
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, char(c));
    ASSERT_EQ(Utf8ToLatin1(Latin1ToUtf8(one)), one) << c;
  }
}

// Serial 0 is 1899-12-30 and earlier days are negative. DayOfWeek numbers days 1..7, with serial
// −1 giving 6, serial 0 giving 7 and serial 2 giving 2.
TEST(DateTime, EncodeDecodeRoundTrip) {
  struct Case {
    uint16_t y, m, d;
    double serial;
    int dow;
  } cases[] = {{1899, 12, 30, 0, 7},    {1900, 1, 1, 2, 2},         {2000, 2, 29, 36585, 3},
               {1, 1, 1, -693593, 2},   {9999, 12, 31, 2958465, 6}, {1899, 12, 29, -1, 6},
               {2026, 12, 13, 46369, 1}};
  for (const Case &c : cases) {
    EXPECT_DOUBLE_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
    uint16_t y, m, d;
    DecodeDate(c.serial, y, m, d);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(DayOfWeek(c.serial), c.dow) << c.y << "-" << c.m << "-" << c.d;
  }
  const TDateTime t = EncodeTime(13, 45, 30, 250);
  uint16_t h, mi, s, ms;
  // The date added under the time does not disturb the decoded hours, minutes, seconds and
  // milliseconds.
  DecodeTime(EncodeDate(2001, 5, 6) + t, h, mi, s, ms);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(mi, 45);
  EXPECT_EQ(s, 30);
  EXPECT_EQ(ms, 250);
  // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
}

TEST(DateTime, ImpossibleDatesRaise) {
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  try {
    EncodeDate(2023, 4, 31);
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), "Invalid argument to date encode");
  }
  uint16_t y, m, d;
  // A serial past 9999-12-31 decodes to year 0 instead of an out-of-range date.
  DecodeDate(1e12, y, m, d); // beyond 9999-12-31: no garbage
  EXPECT_EQ(y, 0);
}

// The system's clock: the day is read before and after the time, so a
// run across midnight finds the time within the days it read.
TEST(DateTime, NowIsToday) {
  const TDateTime before = Date();
  const TDateTime n = Now();
  const TDateTime after = Date();
  EXPECT_EQ(before, std::trunc(before));
  EXPECT_GE(n, before);
  EXPECT_LT(n, after + 1);
  EXPECT_LE(after - before, 1.0);
  EXPECT_GT(n, EncodeDate(2020, 1, 1));
}

TEST(Latin1, CharAtCaseAndExactFloatText) {
  char32_t cp = 0;
  // Utf8CharAt returns the byte length of the character at the offset and stores its code point. A
  // byte that starts no valid UTF-8 sequence is taken as one Latin-1 character.
  EXPECT_EQ(Utf8CharAt("\xC3\xA9x", 0, cp), 2u);
  EXPECT_EQ(cp, char32_t(0xE9));
  EXPECT_EQ(Utf8CharAt("\xE9x", 0, cp), 1u); // not UTF-8: the Latin-1 byte
  EXPECT_EQ(cp, char32_t(0xE9));
  // Case mapping covers only Latin-1 letters. The multiplication sign, U+00FF (whose upper case
  // lies outside Latin-1) and anything above U+00FF come back unchanged.
  EXPECT_EQ(LowerLatin1Char(U'\u00C9'), U'\u00E9');
  EXPECT_EQ(UpperLatin1Char(U'\u00E9'), U'\u00C9');
  EXPECT_EQ(LowerLatin1Char(U'\u00D7'), U'\u00D7'); // the multiplication sign has no case
  EXPECT_EQ(UpperLatin1Char(U'\u00FF'), U'\u00FF');
  EXPECT_EQ(LowerLatin1Char(U'\u0100'), U'\u0100');
  for (double v : {0.1, -0.0, 1e300, 4.9e-324, 1.0 / 3.0}) {
    const std::string t = FloatToStrExact(v);
    // back starts at 1, which matches none of the values, so a failed parse cannot pass. memcmp is
    // used rather than == so that −0.0 is told apart from 0.0.
    double back = 1;
    std::from_chars(t.data(), t.data() + t.size(), back);
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << t;
  }
  EXPECT_EQ(FloatToStrExact(0.1), "0.1");
  EXPECT_EQ(FloatToStrExact(-HUGE_VAL), "-inf");
}
