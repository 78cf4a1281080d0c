/*
 * Checks Format and FormatDateTime against tables that pair a format string and its arguments with
 * the exact text expected. Each row goes through one call, and the format string is streamed into
 * any failure so the failing row can be found. Specifiers that do not fit their arguments must
 * raise EConvertError, and one row also checks the wording of that error. Two tests change the
 * process locale or the global FormatSettings and restore the saved values afterwards, so tests
 * run later still see the default separators.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "platform/ZYP_SysUtils.h"

using namespace zyr;

namespace {

// One row of the table: a format, the arguments it uses in order, and the exact text Format must
// return. The refusal table leaves Expected empty.
struct FormatCase {
  const char *Fmt;
  std::initializer_list<TVarRec> Args;
  const char *Expected;
};

TEST(Format, ConversionsTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each star takes the next argument as a width or a precision before the value is read. In the
  // first row, width 1 and precision 3 apply to 12345.0, which at three significant digits is
  // 1.23E+004. A bare %f uses two decimals (1/3 gives 0.33), and a bare %e uses fifteen
  // significant digits.
  const FormatCase cases[] = {
      // e: significant digits, at least three exponent digits with sign
      {"%*.*e", {1, 3, 12345.0}, "1.23E+004"},
      {"%.3e", {-1.0}, "-1.00E+000"},
      {"%.2e", {0.000123}, "1.2E-004"},
      {"%.3e", {9.9996e99}, "1.00E+100"},
      {"%e", {0.0}, "0.00000000000000E+000"},
      // f: decimals, half up, no sign on a zero result
      {"%*.*f", {1, 2, 2.5}, "2.50"},
      {"%.1f", {0.25}, "0.3"},
      {"%.1f", {-0.25}, "-0.3"},
      {"%.2f", {-0.001}, "0.00"},
      {"%f", {1.0 / 3}, "0.33"},
      {"%.0f", {2.5L}, "3"},
      // g: at most P significant digits, trailing zeros dropped
      {"%*.*g", {1, 4, 1234.56}, "1235"},
      {"%*.*g", {1, 2, 1234.0}, "1.2E3"},
      {"%g", {0.1}, "0.1"},
      {"%g", {1e20}, "1E20"},
      {"%g", {0.00001}, "0.00001"},
      {"%g", {0.000001234}, "1.234E-6"},
      {"%.3g", {-1.5}, "-1.5"},
      {"%.3g", {100.0}, "100"},
      {"%.2g", {999.0}, "1E3"},
      {"%g", {0.0}, "0"},
      {"%.2f", {nan}, "NAN"},
      {"%g", {-std::numeric_limits<double>::infinity()}, "-INF"},
      // d, u, x: precision pads with zeros; 64-bit values
      {"%*.*d", {1, 5, 42}, "00042"},
      {"%.5d", {-42}, "-00042"},
      {"%d", {int64_t(3000000000)}, "3000000000"},
      {"%u", {-1}, "4294967295"},
      {"%*.*x", {1, 4, int64_t(255)}, "00FF"},
      {"%x", {int64_t(-1)}, "FFFFFFFFFFFFFFFF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%.2X", {uint32_t(0xABCDEF12)}, "ABCDEF12"},
      // width, left alignment, texts, index, percent
      {"[%5d]", {42}, "[   42]"},
      {"[%-5d]", {42}, "[42   ]"},
      {"[%*d]", {4, 7}, "[   7]"},
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%.0n", {-999.0}, "-999"},
      {"%s|%.2s", {"abc", std::string("xyz")}, "abc|xy"},
      {"%1:s %0:s %s", {"a", "b"}, "b a b"},
      {"100%%", {}, "100%"},
  };
  // Every row runs inside this one test, so the streamed format is the only way to tell which row
  // failed.
  for (const FormatCase &c : cases)
    EXPECT_EQ(Format(c.Fmt, c.Args), c.Expected) << c.Fmt;
}

TEST(Format, BadSpecifiersAndArgumentsRaise) {
  // Each row must be refused rather than printed: a fraction for %d, an int for %f or %s, too few
  // arguments, an unknown letter, a lone % at the end, a double where * needs a width, and index 5
  // when there are only two arguments.
  const FormatCase cases[] = {
      {"%d", {1.5}, ""},      {"%f", {1}, ""},      {"%s", {1}, ""},  {"%d", {}, ""},
      {"%d %d", {1}, ""},     {"%q", {1}, ""},      {"abc%", {1}, ""}, {"%*d", {1.0, 2}, ""},
      {"%5:d", {1, 2}, ""},
  };
  for (const FormatCase &c : cases)
    EXPECT_THROW(Format(c.Fmt, c.Args), EConvertError) << c.Fmt;
  // No FAIL follows this call, so this block checks only the wording of the message when Format
  // raises.
  try {
    Format("%d", {"x"});
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), "Format '%d' invalid or incompatible with argument");
  }
}

// The separators come from FormatSettings, never from the process locale.
TEST(Format, SeparatorsFromFormatSettingsOnly) {
  // The locale name is copied into a std::string before setlocale is called again, because later
  // setlocale calls may overwrite the returned text.
  const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
  // The loop keeps the first of these comma-decimal locales that the system has. If none exists,
  // the locale is left unchanged and the checks still run.
  for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_ALL, name) != nullptr)
      break;
  // Even under such a locale the output keeps the dot, so Format does not take its separators from
  // the C locale.
  EXPECT_EQ(Format("%.2f|%.3e|%g", {2.5, 12345.0, 0.5}), "2.50|1.23E+004|0.5");
  // FormatSettings is global. Saving and restoring the whole struct keeps the comma and dot from
  // leaking into later tests.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  // %n groups thousands and defaults to two decimals, so 1234.5 becomes 1.234,50 with the swapped
  // separators.
  EXPECT_EQ(Format("%.2f|%.3e|%g|%n", {2.5, 12345.0, 0.5, 1234.5}),
            "2,50|1,23E+004|0,5|1.234,50");
  FormatSettings = saved;
  std::setlocale(LC_ALL, oldLocale.c_str());
}

TEST(FormatDateTime, TokensTable) {
  // Tuesday, 5 March 2024, 14:07:09.045
  const TDateTime dt = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
  // A date with no time part is midnight. The 12-hour clock shows hour 0 as 12, which is why hh
  // a/p gives "12 a"; 31 December 1999 was a Friday.
  const TDateTime midnight = EncodeDate(1999, 12, 31);
  // In these rows, m right after h means minutes (h m gives 14 7), while m on its own means the
  // month. Quoted text and apostrophed text are copied unchanged, and an unknown letter such as x
  // passes through.
  const struct {
    const char *Fmt;
    TDateTime Dt;
    const char *Expected;
  } cases[] = {
      {"mmm-dd, yyyy", dt, "Mar-05, 2024"},
      {"d/m/yy", dt, "5/3/24"},
      {"dddd, mmmm d", dt, "Tuesday, March 5"},
      {"ddd DD MMM", dt, "Tue 05 Mar"},
      {"hh:mm:ss", dt, "14:07:09"},
      {"h:n:s.zzz", dt, "14:7:9.045"},
      {"h:nn am/pm", dt, "2:07 pm"},
      {"h:nn AM/PM", dt, "2:07 PM"},
      {"hh a/p", midnight, "12 a"},
      {"hh 'h' nn", dt, "14 h 07"},
      {"\"yyyy is\" yyyy", dt, "yyyy is 2024"},
      {"m", dt, "3"},
      {"h m", dt, "14 7"},
      {"yyyy-mm-dd", midnight, "1999-12-31"},
      {"dddd", midnight, "Friday"},
      {"x", dt, "x"},
      {"", dt, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatDateTime(c.Fmt, c.Dt), c.Expected) << c.Fmt;
  // In the pattern, / stands for DateSeparator and : for TimeSeparator, so d/m hh:nn gives 5.3
  // 14h07.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DateSeparator = '.';
  FormatSettings.TimeSeparator = 'h';
  EXPECT_EQ(FormatDateTime("d/m hh:nn", dt), "5.3 14h07");
  FormatSettings = saved;
}

} // namespace
