/*
 * Pins down the text each numeric and small conversion routine produces, case by case. The strff
 * family chooses fixed or exponent form from the decimals argument, pads by width, and fills the
 * field with "*" when the exponent needs three digits. FormatData, AutoFormatData and SigDigStr
 * switch to exponent form outside a value range. The rest covers bracketed parameter lists, truth
 * and three-state texts, hex scanning with its 1-based position, and list lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/ZYR_stringl_numfmt.h"

using namespace zyr;

TEST(Strff, FieldsRoundingAndOverflow) {
  struct Case {
    long double x;
    int w, d;
    const char *expect;
  } cases[] = {
      {1234.5L, 12, -2, " 1.23450E+03"},
      {-3.14159L, -8, 2, "-0003.14"},
      {0.5L, 6, 3, " 0.500"},
      {1e-99L, 12, -2, " 1.00000E-99"},
      {1e-100L, 12, -2, "************"},
      {1e150L, 10, -2, "**********"},
      {-0.001L, 0, 2, "-0.00"},
      {-1.5L, -6, 1, "-001.5"},
      {1.5L, -6, 1, "0001.5"},
      {2.5L, 0, 2, "2.50"},         // no blank reserved for the sign
      {1234.5L, 5, -2, " 1.2E+03"}, // below 8: two significant digits, 8 characters
      {1234.5L, 24, -2, " 1.23450000000000000E+03"},
      {-1234.5L, 10, -2, "-1.235E+03"},
      {1234.5L, 12, -1, " 1.235E+0003"}, // other negative decimals: four exponent digits
      {12.0L, 4, 0, "  12"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(strff(c.x, c.w, c.d), c.expect) << double(c.x) << " " << c.w << " " << c.d;
  // In exponent form with -2 the result is exactly w characters for every width from 8 to 24.
  for (int w = 8; w <= 24; ++w)
    EXPECT_EQ(strff(3.0L, w, -2).size(), size_t(w)) << w;
}

TEST(Strff, ForcePlus) {
  struct Case {
    long double x;
    int w, d;
    const char *expect;
  } cases[] = {{1500.0L, 9, -2, "+1.50E+03"}, {7.0L, -3, 0, "+07"},
               {0.5L, 0, 1, "+0.5"},          {0.0L, 0, 0, "+0"},
               {-2.0L, 4, 0, "  -2"},         {3.0L, 4, 0, "  +3"}};
  for (const Case &c : cases)
    EXPECT_EQ(strffForcePlus(c.x, c.w, c.d), c.expect) << double(c.x);
}

TEST(FormatData, FixedWindowThenExponent) {
  struct Case {
    double x;
    int w, d;
    const char *expect;
  } cases[] = {
      {0.05, 8, 1, " 5.0000000E-02"}, // below 0.1: exponent form, 14 characters
      {0.0, 8, 3, "   0.000"},
      {12345678.0, 10, 1, " 1.234567800E+07"}, // above 9999999.9
      {9999999.9, 10, 1, " 9999999.9"},
      {999999999.0, 0, 0, "999999999"},
      {1e9, 4, 0, " 1.000E+09"},
      {0.5, 6, 9, " 5.00000E-01"}, // decimals outside 0..8
      {std::nan(""), 2, 2, "       Nan"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatData(c.x, c.w, c.d), c.expect) << c.x << " " << c.w << " " << c.d;
}

TEST(FormatData, AutoAndSignificantDigits) {
  // The second argument counts significant digits. 99.9 fits in three, so it stays fixed, while
  // 150 moves to exponent form, and true as third argument writes a decimal comma.
  EXPECT_EQ(AutoFormatData(0.05, 3), "5.00E-02");
  EXPECT_EQ(AutoFormatData(99.9, 3), "99.9");
  EXPECT_EQ(AutoFormatData(150, 3), "1.50E+02");
  EXPECT_EQ(AutoFormatData(0.5, 3, true), "0,50");
  EXPECT_EQ(AutoFormatData(0, 3), "0.00");
  EXPECT_EQ(AutoFormatData(1.0, 1), "1.0"); // digits clamped to 2
  // SigDigStr right-aligns in the given width. With width 8 the integer 123456 keeps all six
  // digits even though three were asked for; the width-4 call with true uses exponent form
  // instead.
  EXPECT_EQ(SigDigStr(0.0, 6, 3), "  0.00");
  EXPECT_EQ(SigDigStr(123.456, 8, 4), "   123.5");
  EXPECT_EQ(SigDigStr(123456.0, 8, 3), "  123456");
  EXPECT_EQ(SigDigStr(123456.0, 4, 3, true), "1.23E+05");
  EXPECT_EQ(SigDigStr(0.00123, 8, 3, true), "0.00123");
}

TEST(ParList, BracketsLimitsAndCommas) {
  // The second argument appends a comma after "]". The third caps how many items are written,
  // replacing the rest with "...", and a cap equal to the count adds nothing.
  EXPECT_EQ(CreateParList({1, 2, 3}, false), "[1,2,3]");
  EXPECT_EQ(CreateParList(std::vector<int32_t>{1, 2, 3}, false, 2), "[1,2,...]");
  EXPECT_EQ(CreateParList({1, 2, 3}, true), "[1,2,3],");
  EXPECT_EQ(CreateParList(std::vector<int32_t>{}, false), "[]");
  EXPECT_EQ(CreateParList(std::vector<int32_t>{}, true), "[],");
  EXPECT_EQ(CreateParList(std::vector<int32_t>{5}, false, 1), "[5]");
  // Doubles are written as AutoFormatData writes them with three digits by default; the fourth
  // argument sets the digits, and 2 gives "1.0".
  EXPECT_EQ(CreateParList({0.5, 150.0}, false), "[0.50,1.50E+02]");
  EXPECT_EQ(CreateParList(std::vector<double>{1.0, 2.0, 3.0}, false, 1, 2), "[1.0,...]");
}

TEST(TruthTexts, ModesAndBinString) {
  const char *trues[] = {"TRUE", "T", ".T.", "1", "-1", "FF", "YES", "GOOD", "TRUE"};
  const char *falses[] = {"FALSE", "F", ".F.", "0", "0", "00", "NO", "BAD", "FALSE"};
  // Mode 4 shares "0" for false with mode 3, mode 8 repeats mode 0, and an unknown mode falls back
  // to "TRUE".
  for (int mode = 0; mode <= 8; ++mode) {
    EXPECT_EQ(BoolToStr(true, mode), trues[mode]) << mode;
    EXPECT_EQ(BoolToStr(false, mode), falses[mode]) << mode;
  }
  EXPECT_EQ(BoolToStr(true, -1), "TRUE");
  EXPECT_EQ(BinString(true, "a", "b"), "a");
  EXPECT_EQ(BinString(false, "a", "b"), "b");
}

TEST(HexText, ScanAndEscapes) {
  struct Case {
    const char *text;
    int start;
    uint32_t value;
    int end;
  } cases[] = {
      {"$1f", 1, 31, 4},   {"x $1F", 3, 0, 3}, // "$" not at the start of the text ends the scan
      {"  ff", 1, 255, 5}, {"123456789", 1, 0x23456789, 10}, // low eight digits count
      {"1g", 1, 1, 2},     {"  ", 1, 0, 2},                  // the last blank is never skipped
      {"", 1, 0, 1},
  };
  for (const Case &c : cases) {
    // pos is 1-based on entry and on return points just past the scanned hex digits. Leading
    // blanks are skipped, a "$" prefix counts only at the start of the text, and only the low
    // eight digits survive.
    int pos = c.start;
    EXPECT_EQ(ScanHexInString(c.text, pos), c.value) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
  // "\#" with up to two hex digits becomes that byte's character, and "\\" stands for one
  // backslash. Values from 0x80 on are taken as Latin-1 and written as UTF-8, and a lone backslash
  // at the end is kept.
  EXPECT_EQ(ProcessHexChars("A\\#42C"), "ABC");
  EXPECT_EQ(ProcessHexChars("\\\\#41"), "\\#41");
  EXPECT_EQ(ProcessHexChars("\\#e9t\\#E9"), "\xC3\xA9t\xC3\xA9"); // Latin-1 e acute
  EXPECT_EQ(ProcessHexChars("x\\#4"), "x\x04");
  EXPECT_EQ(ProcessHexChars("end\\"), "end\\");
}

TEST(StringIx, CaseModes) {
  // The default lookup is case-sensitive, and false as the second argument ignores case. A
  // duplicate entry gives its first position.
  EXPECT_EQ(StringIx("B", {"a", "b"}), 0);
  EXPECT_EQ(StringIx("B", false, {"a", "b"}), 2);
  EXPECT_EQ(StringIx("a", {}), 0);
  EXPECT_EQ(StringIx("b", {"a", "b", "b"}), 2);
  // Only blanks are stripped, so the leading tab survives.
  EXPECT_EQ(StripLTBlanks("   "), "");
  EXPECT_EQ(StripLTBlanks(" \ta "), "\ta");
}

TEST(TriState, TextsBothWays) {
  struct Case {
    const char *text;
    TTriState value;
  } cases[] = {{"  YeS ", tsTrue},     {"true", tsTrue},      {"+1", tsTrue},
               {"1", tsTrue},          {"False", tsFalse},    {"-1", tsFalse},
               {"no", tsFalse},        {"0", tsUndefined},    {"", tsUndefined},
               {"maybe", tsUndefined}, {"\tyes", tsUndefined}};
  for (const Case &c : cases)
    EXPECT_EQ(StrToTriState(c.text), c.value) << c.text;
  // Indexed by mode and then by value in the order false, true, undefined; an unknown mode falls
  // back to mode 0.
  const char *texts[3][3] = {{"false", "true", ""}, {"-1", "1", "0"}, {"no", "yes", "unknown"}};
  for (int mode = 0; mode < 3; ++mode)
    for (int v = 0; v < 3; ++v)
      EXPECT_EQ(TriStateToStr(TTriState(v), mode), texts[mode][v]);
  EXPECT_EQ(TriStateToStr(tsTrue, 9), "true");
}
