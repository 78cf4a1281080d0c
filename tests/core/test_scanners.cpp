/*
 * Table-driven tests fix how text becomes numbers and numbers become hex text, one row per input.
 * The scanners take a 1-based position by reference, and each row checks both the value and where
 * that position ends, so a change in where scanning stops fails as well as a wrong value. The
 * validators are checked on the same kinds of input, including how the separator mode and the
 * exponent flag change what they accept. Two tests change process-wide state, the C locale and
 * FormatSettings.DecimalSeparator, and set it back afterwards.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "base/ZYR_dstruct.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_SysUtils.h"

using namespace zyr;

// Only the lowest digits are kept and the count is raised to 1 and capped at 8: {0x10, 1} drops
// the 1 and gives "0", {1, 12} gives eight digits.
TEST(FormatHexDigits, LowestDigitsUpperCaseClampedCount) {
  struct Case {
    uint32_t value;
    uint8_t digits;
    const char *expect;
  } cases[] = {
      {255, 0, "F"},
      {0x12345678, 4, "5678"},
      {1, 12, "00000001"},
      {0xFF00000F, 6, "00000F"},
      {0xDEADBEEF, 8, "DEADBEEF"},
      {0xabc, 3, "ABC"},
      {0, 1, "0"},
      {0xFFFFFFFF, 255, "FFFFFFFF"},
      {0x10, 1, "0"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatHexDigits(c.value, c.digits), c.expect) << c.value << " " << int(c.digits);
}

// The position ends on the first character not used, in "  -42x" on the x at 6. With no digit the
// value is 0, yet leading blanks before the last character and a sign are still passed. Values
// wrap modulo 2^32: 4294967297 is 2^32 + 1 and gives 1.
TEST(ScanDecimalInString, ValueAndFinalPosition) {
  struct Case {
    const char *text;
    int32_t pos, expect, expectPos;
  } cases[] = {
      {"  -42x", 1, -42, 6},
      {"+7", 1, 7, 3},
      {"abc", 1, 0, 1},
      {"", 3, 0, 3},  // empty text: position left alone
      {" ", 1, 0, 1}, // a blank in the last position is not skipped
      {"  ", 1, 0, 2},
      {"x 12 y", 2, 12, 5}, // starts inside the text
      {"12 34", 1, 12, 3},
      {"-", 1, 0, 2}, // a sign without digits
      {"- 5", 1, 0, 2},
      {"007", 1, 7, 4},
      {"12", 5, 0, 5}, // beyond the end
      {"2147483647", 1, 2147483647, 11},
      {"-2147483648", 1, INT32_MIN, 12},
      {"2147483648", 1, INT32_MIN, 11}, // no overflow test: wraps in 32 bits
      {"4294967297", 1, 1, 11},
      {"3", 0, 3, 2}, // a position before the text counts as 1
  };
  for (const Case &c : cases) {
    // The scanner writes the end position back, so each row scans from a fresh copy of its start.
    int32_t pos = c.pos;
    EXPECT_EQ(ScanDecimalInString(c.text, pos), c.expect) << '"' << c.text << '"';
    EXPECT_EQ(pos, c.expectPos) << '"' << c.text << '"';
  }
}

namespace {
struct FloatCase {
  const char *text;
  bool exp;
  int32_t mode, pos;
  double expect;
  int32_t expectPos;
};

// Mode 1 takes the point, 2 the comma and 3 either; in modes 0 and 7 the separators shown end the
// number. Magnitudes above 1.7e308 clamp to that limit, even 1.75e308, and tiny ones give 0. A
// second separator, or a blank or separator after E or a sign, gives 0 with the position on it; E
// followed by anything else is ignored.
const FloatCase kFloatCases[] = {
    {"3,5", true, 3, 1, 3.5, 4},
    {"3,5", true, 1, 1, 3.0, 2}, // the comma ends the number
    {"3,5", true, 2, 1, 3.5, 4},
    {"3.5", true, 2, 1, 3.0, 2},
    {"1.2.3", true, 1, 1, 0.0, 4}, // second separator: error on it
    {".5", true, 1, 1, 0.5, 3},
    {"5.", true, 1, 1, 5.0, 3},
    {".", true, 1, 1, 0.0, 2},
    {"1E5", false, 1, 1, 1.0, 2},
    {"1e5", true, 1, 1, 100000.0, 4},
    {"1E99999", true, 1, 1, 1.7e308, 8},
    {"-1E400", true, 1, 1, -1.7e308, 7},
    {"1E4201", true, 1, 1, 1.7e308, 7},
    {"1E-99999", true, 1, 1, 0.0, 9},
    {"1.75e308", true, 1, 1, 1.7e308, 9}, // inside double range, above the limit
    {"- 5", true, 1, 1, 0.0, 2},          // blank after the sign
    {"+ 5", true, 1, 1, 0.0, 2},
    {"  -2.5e-3xyz", true, 1, 1, -0.0025, 10},
    {"+.5E+2", true, 1, 1, 50.0, 7},
    {"5 6", true, 1, 1, 5.0, 2},
    {"5-6", true, 1, 1, 5.0, 2},
    {"1.5E3.2", true, 1, 1, 1500.0, 6},
    {"1E+", true, 1, 1, 1.0, 4}, // exponent mark without digits is ignored
    {"1E", true, 1, 1, 1.0, 3},
    {"1Ex", true, 1, 1, 1.0, 3},
    {"1E.", true, 1, 1, 0.0, 3}, // separator after E: error
    {"1E 5", true, 1, 1, 0.0, 3},
    {"E5", true, 1, 1, 0.0, 1},
    {"abc", true, 1, 1, 0.0, 1},
    {"", true, 1, 1, 0.0, 1},
    {"   ", true, 1, 1, 0.0, 4},
    {"1.5", true, 0, 1, 1.0, 2}, // mode 0 accepts no separator
    {"1,5", true, 7, 1, 1.0, 2},
    {"x=4.25;", true, 1, 3, 4.25, 7},
    {"12", true, 1, 5, 0.0, 5}, // beyond the end
    {"7", true, 1, 0, 7.0, 2},  // before the text counts as 1
    {"0.000000000000000000001", true, 1, 1, 1e-21, 24},
};
} // namespace

TEST(ScanFloatInString, ValueAndFinalPosition) {
  for (const FloatCase &c : kFloatCases) {
    int32_t pos = c.pos;
    const double v = ScanFloatInString(c.text, c.exp, c.mode, pos);
    EXPECT_DOUBLE_EQ(v, c.expect) << '"' << c.text << "\" mode " << c.mode;
    EXPECT_EQ(pos, c.expectPos) << '"' << c.text << "\" mode " << c.mode;
  }
}

TEST(ScanFloatInString, IndependentOfProcessLocale) {
  // The string setlocale returns may be overwritten by its next call, so it is copied before the
  // locale changes.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
    GTEST_SKIP() << "no German locale installed";
  int32_t p1 = 1, p2 = 1;
  const double a = ScanFloatInString("1.25E2", true, 1, p1);
  const double b = ScanFloatInString("2,5", true, 2, p2);
  const bool valid = IsValidFPString("1.5", true, 1);
  std::setlocale(LC_ALL, old.c_str());
  EXPECT_DOUBLE_EQ(a, 125.0);
  EXPECT_DOUBLE_EQ(b, 2.5);
  EXPECT_TRUE(valid);
}

// IsValidFPString accepts a number with more text after it, as "12a" or "5 ", while
// IsDecimalIntString wants the whole text to be the integer. Exponent magnitudes up to 4200 pass
// and 4201 fails; leading zeros in the exponent do not count.
TEST(NumberTextValidators, AcceptAndRefuse) {
  struct Case {
    const char *text;
    bool isInt, isFP;
  } cases[] = {
      {"+5", true, true},       {"-007", true, true},      {"+", false, false},
      {"12a", false, true},     {".5", false, true},       {"5.", false, true},
      {".", false, true},       {"1E", false, true},       {"E5", false, false},
      {"1E 5", false, false},   {"1,5", false, true},      {"1E4200", false, true},
      {"1E4201", false, false}, {"1E-4201", false, false}, {"1E000004200", false, true},
      {"   ", false, false},    {"", false, false},        {"7", true, true},
      {"-", false, false},      {" 5", false, true},       {"5 ", false, true},
      {"1.2.3", false, false},  {"- 5", false, false},     {"a", false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(IsDecimalIntString(c.text), c.isInt) << '"' << c.text << '"';
    EXPECT_EQ(IsValidFPString(c.text, true, 1), c.isFP) << '"' << c.text << '"';
  }
}

TEST(NumberTextValidators, ExponentPermissionAndSeparatorModes) {
  struct Case {
    const char *text;
    bool exp;
    uint8_t mode;
    bool expect;
  } cases[] = {
      {"1E5", false, 1, true},                            // the number 1 followed by a letter
      {"1E 5", false, 1, true}, {"1,5,", true, 2, false}, // second comma
      {"1,5,", true, 1, true},  {"1.5.", true, 3, false},
      {"1,5.", true, 3, false}, {".", true, 2, false}, // with mode 2 the point is no separator
      {".", true, 4, false},                           // modes above 3 accept none
      {"5", true, 4, true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsValidFPString(c.text, c.exp, c.mode), c.expect)
        << '"' << c.text << "\" mode " << int(c.mode);
}

// Mode 0 takes its separator from FormatSettings: with '.' a repeated point is a second separator
// and refused, while the commas merely end the number.
TEST(NumberTextValidators, ModeZeroFollowsTheDecimalSeparator) {
  const char saved = FormatSettings.DecimalSeparator;
  FormatSettings.DecimalSeparator = '.';
  EXPECT_FALSE(IsValidFPString("1..", true, 0));
  EXPECT_TRUE(IsValidFPString("1,,", true, 0));
  FormatSettings.DecimalSeparator = ',';
  EXPECT_TRUE(IsValidFPString("1..", true, 0));
  EXPECT_FALSE(IsValidFPString("1,,", true, 0));
  FormatSettings.DecimalSeparator = saved;
}
