// Locale-free number <-> text conversions, Latin-1 <-> UTF-8, date and time.
//
// Nothing here reads the C locale of the process (Qt sets it from the
// environment), so "1.5" means one and a half on every machine.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "platform/ZYP_System.h"

namespace zyr {

// ---- format settings ------------------------------------------------------
// Fixed defaults, never read from the environment; a host program may change
// them (for example DecimalSeparator to ',').
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  char ListSeparator = ',';
  // Two-digit years read as the century that begins this many years before
  // the current year (0: the current century).
  uint16_t TwoDigitYearCenturyWindow = 50;
};
ZYRPLATFORM_EXPORT extern TFormatSettings FormatSettings;

// ---- Latin-1 <-> UTF-8 ----------------------------------------------------
// Files and streams of the library hold 8-bit Latin-1 text; memory holds
// UTF-8. A character above U+00FF is written as '?'. A byte that is not part
// of a valid UTF-8 sequence is passed through unchanged, so binary data in a
// string is never lost.
ZYRPLATFORM_EXPORT std::string Utf8ToLatin1(const std::string &utf8);
ZYRPLATFORM_EXPORT std::string Latin1ToUtf8(const std::string &latin1);
// Length (1..4) of the well-formed UTF-8 sequence that starts at s[i] (shortest
// form, no surrogates, at most U+10FFFF) with its code point in cp; 0 when the
// byte at i starts none (or i is past the end).
ZYRPLATFORM_EXPORT size_t Utf8SequenceAt(const std::string &s, size_t i, char32_t &cp);
// The character at byte i (i < s.size()) and its length in bytes; a byte that
// starts no valid UTF-8 sequence is the Latin-1 character of its value.
ZYRPLATFORM_EXPORT size_t Utf8CharAt(const std::string &s, size_t i, char32_t &cp);
// Lower and upper case of the ASCII and Latin-1 letters (A..Z, and the
// accented capitals and small letters of Latin-1 except the multiplication
// and division signs); every other code point is returned unchanged.
constexpr char32_t LowerLatin1Char(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c;
}
constexpr char32_t UpperLatin1Char(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? c - 32 : c;
}
// UTF-8 form of a code point; surrogates and values above U+10FFFF give U+FFFD.
ZYRPLATFORM_EXPORT std::string Utf8Encode(char32_t cp);
// UTF-8 text of the single Latin-1 character code c (0..255).
ZYRPLATFORM_EXPORT std::string Latin1CharToUtf8(unsigned char c);

// ---- integers ------------------------------------------------------------
ZYRPLATFORM_EXPORT std::string IntToStr(int64_t value);
ZYRPLATFORM_EXPORT std::string IntToHex(uint64_t value, int digits);
// Decimal, or hexadecimal with a leading '$' or "0x"; blanks around are
// allowed. Raises EConvertError "'s' is not a valid integer value".
ZYRPLATFORM_EXPORT int32_t StrToInt(const std::string &s);
ZYRPLATFORM_EXPORT int64_t StrToInt64(const std::string &s);
ZYRPLATFORM_EXPORT int32_t StrToIntDef(const std::string &s, int32_t def);
ZYRPLATFORM_EXPORT bool TryStrToInt(const std::string &s, int32_t &value);
ZYRPLATFORM_EXPORT bool TryStrToInt64(const std::string &s, int64_t &value);

// ---- floating point -------------------------------------------------------
// General form with up to 15 significant digits ("1.5", "1E20", "1E-7").
ZYRPLATFORM_EXPORT std::string FloatToStr(double value);
ZYRPLATFORM_EXPORT std::string FloatToStr(long double value);
// The shortest text that reads back as the same double ("0.1", "1e+300",
// "-0", "inf", "-inf", "nan", "-nan"), for files that must round-trip values
// exactly; read it back with std::from_chars.
ZYRPLATFORM_EXPORT std::string FloatToStrExact(double value);
// Accepts blanks around the number, FormatSettings.DecimalSeparator as the
// decimal separator and an exponent. Raises EConvertError
// "'s' is not a valid floating point value".
ZYRPLATFORM_EXPORT double StrToFloat(const std::string &s);
ZYRPLATFORM_EXPORT double StrToFloatDef(const std::string &s, double def);
ZYRPLATFORM_EXPORT bool TryStrToFloat(const std::string &s, double &value);
ZYRPLATFORM_EXPORT bool TryStrToFloat(const std::string &s, long double &value);

// Val: scans the whole text as a number with '.' as the decimal separator
// (leading blanks allowed, trailing ones not). code is 0 on success, else the
// 1-based position of the first offending character (length + 1 for an
// empty or truncated number); value is then 0.
ZYRPLATFORM_EXPORT void Val(const std::string &s, double &value, int &code);
ZYRPLATFORM_EXPORT void Val(const std::string &s, long double &value, int &code);
ZYRPLATFORM_EXPORT void Val(const std::string &s, int32_t &value, int &code);
ZYRPLATFORM_EXPORT void Val(const std::string &s, int64_t &value, int &code);

// StrReal: the classic text of a real with a field width and decimals.
// - width > 255 counts as 255; width <= 0 asks for no minimum; the text is
//   padded on the left with blanks and never cut.
// - NaN gives "Nan", infinities "+Inf" / "-Inf".
// - The magnitude is taken to 18 significant digits; requested digits are
//   rounded half up on that digit string, digits past the 18th are 0.
// - decimals >= 0 and |x| < 1e36: fixed form, "-" for negative values (also
//   when they round to zero), at least one integer digit, and a point with
//   exactly `decimals` digits when decimals > 0.
// - otherwise exponent form with n = width - 8 significant digits (2..18):
//   sign character (blank or '-'), d.ddd, 'E', exponent sign, four exponent
//   digits; n + 8 characters before padding.
ZYRPLATFORM_EXPORT std::string StrReal(long double x, int width, int decimals);
ZYRPLATFORM_EXPORT std::string StrReal(double x, int width, int decimals);
// Str of an integer in a field of `width` (right aligned, never cut).
ZYRPLATFORM_EXPORT std::string StrInt(int64_t x, int width);

// ---- Format -----------------------------------------------------------------
// One argument of Format: an integer (32 or 64 bits wide), a real or a text.
class ZYRPLATFORM_EXPORT TVarRec {
public:
  enum TKind : uint8_t { vkInt32, vkInt64, vkReal, vkText };
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                             !std::is_same_v<T, char>,
                                         int> = 0>
  TVarRec(T v) // NOLINT(google-explicit-constructor): an argument list
      : FKind(sizeof(T) <= 4 && (std::is_signed_v<T> || sizeof(T) < 4) ? vkInt32 : vkInt64),
        FInt(int64_t(v)) {}
  TVarRec(double v) : FKind(vkReal), FReal(v) {}
  TVarRec(long double v) : FKind(vkReal), FReal(v) {}
  TVarRec(const char *v) : FKind(vkText), FText(v == nullptr ? "" : v) {}
  TVarRec(const std::string &v) : FKind(vkText), FText(v) {}
  TKind Kind() const { return FKind; }
  int64_t Int() const { return FInt; }
  long double Real() const { return FReal; }
  const std::string &Text() const { return FText; }

private:
  TKind FKind;
  int64_t FInt = 0;
  long double FReal = 0;
  std::string FText;
};

// Builds a text from a format and arguments, without the process locale.
// A specifier is "%" [index ":"] ["-"] [width] ["." precision] type; width and
// precision may be "*" (taken from the next argument, an integer); "%%" is
// a "%". The text is right-aligned in width blanks ("-": left-aligned).
// Types (either case):
//   d  integer; precision = least number of digits, zero-padded after "-".
//   u  the same, unsigned (a 32-bit argument as 32 bits).
//   x  upper-case hexadecimal, zero-padded to precision; a negative value
//      gives the two's complement of its width (8 or 16 digits).
//   e  scientific: precision (default 15, 1..18) significant digits,
//      "E", the exponent's sign and at least three digits: "1.23E+004".
//   f  fixed: precision (default 2, 0..18) decimals.
//   g  general: at most precision (default 15, 1..18) significant digits,
//      trailing zeros dropped; scientific ("1.5E20", "1E-7") when the
//      exponent is below -5 or not below the precision.
//   n  as f with thousand separators.
//   s  a text; precision cuts it.
// Reals are rounded half up on 18 significant digits; NaN and infinities
// give "NAN", "INF" and "-INF"; a value that rounds to zero has no sign.
// The decimal and thousand separators come from FormatSettings. A bad
// specifier, a missing argument or one of the wrong kind raise EConvertError
// "Format 'fmt' invalid or incompatible with argument".
ZYRPLATFORM_EXPORT std::string Format(const std::string &Fmt, std::initializer_list<TVarRec> Args);

// English month and weekday names (weekday 0 = Monday), the names that
// FormatDateTime writes.
ZYRPLATFORM_EXPORT extern const char *const EnglishMonthShort[12];
ZYRPLATFORM_EXPORT extern const char *const EnglishMonthLong[12];
ZYRPLATFORM_EXPORT extern const char *const EnglishWeekDayShort[7];
ZYRPLATFORM_EXPORT extern const char *const EnglishWeekDayLong[7];

// ---- date and time --------------------------------------------------------
// TDateTime: days since 1899-12-30 00:00; the fraction is the time of day.
using TDateTime = double;
constexpr double MSecsPerDay = 86400000.0;

ZYRPLATFORM_EXPORT bool IsLeapYear(uint16_t year);
ZYRPLATFORM_EXPORT uint16_t DaysInAMonth(uint16_t year, uint16_t month);
// Raise EConvertError "Invalid argument to date encode" / "... time encode".
ZYRPLATFORM_EXPORT TDateTime EncodeDate(uint16_t year, uint16_t month, uint16_t day);
ZYRPLATFORM_EXPORT TDateTime EncodeTime(uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec);
ZYRPLATFORM_EXPORT bool TryEncodeDate(uint16_t year, uint16_t month, uint16_t day, TDateTime &dt);
ZYRPLATFORM_EXPORT bool TryEncodeTime(uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec,
                                      TDateTime &dt);
// Dates outside 0001-01-01 .. 9999-12-31 decode to 0/0/0.
ZYRPLATFORM_EXPORT void DecodeDate(TDateTime dt, uint16_t &year, uint16_t &month, uint16_t &day);
ZYRPLATFORM_EXPORT void DecodeTime(TDateTime dt, uint16_t &hour, uint16_t &min, uint16_t &sec,
                                   uint16_t &msec);
// 1 = Sunday .. 7 = Saturday.
ZYRPLATFORM_EXPORT int DayOfWeek(TDateTime dt);
ZYRPLATFORM_EXPORT TDateTime Now();
ZYRPLATFORM_EXPORT TDateTime Date();
ZYRPLATFORM_EXPORT TDateTime Time();
// Date and time as text by a format, letters in either case:
//   d dd       day of month (dd: two digits); ddd dddd weekday name;
//   m mm       month (mm: two digits), or minutes right after an h or hh;
//   mmm mmmm   month name; yy yyyy two- and four-digit year;
//   h hh       hour (12-hour clock when the format holds am/pm or a/p);
//   n nn       minutes; s ss seconds; z zzz milliseconds;
//   am/pm a/p  the half of the day, in the letter case written;
//   / :        FormatSettings.DateSeparator and TimeSeparator;
//   "..." '...' text taken as it stands.
// Every other character is copied. Names are English.
ZYRPLATFORM_EXPORT std::string FormatDateTime(const std::string &Fmt, TDateTime DateTime);
// Milliseconds since an arbitrary start, wrapping at 2^32 (a tick counter).
ZYRPLATFORM_EXPORT uint32_t GetTickCount();

// ---- small string helpers used across the platform ---------------------------
ZYRPLATFORM_EXPORT std::string Trim(const std::string &s);
ZYRPLATFORM_EXPORT std::string UpperCase(const std::string &s); // ASCII letters only
ZYRPLATFORM_EXPORT std::string LowerCase(const std::string &s); // ASCII letters only
ZYRPLATFORM_EXPORT bool SameText(const std::string &a, const std::string &b);
ZYRPLATFORM_EXPORT int CompareText(const std::string &a, const std::string &b);

} // namespace zyr

// Folder search, creation and removal.
#include "platform/ZYP_SysUtils_dirs.h"
