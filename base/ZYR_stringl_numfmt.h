// Number formatting of the string unit: numbers, truth values and small
// arrays to text and back. Pure functions; nothing here raises.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/ZYR_stringl_text.h"
#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"

namespace zyr {

// Value in a field of |width| characters. decimals >= 0: fixed form with that
// many decimals; decimals = -2: exponent form with a two-digit exponent
// ("*" fill when the exponent needs three); other negative values: exponent
// form with four exponent digits. width < 0 fills with zeros instead of
// blanks (a minus sign moves to the front).
ZYRCORE_EXPORT std::string strff(long double x, int width, int decimals);
// As strff, with a "+" for values that are not negative.
ZYRCORE_EXPORT std::string strffForcePlus(long double x, int width, int decimals);
// Fixed form while |x| lies within the window of `decimals` (0..8), else the
// exponent form strff(x, width + 6, -2).
ZYRCORE_EXPORT std::string FormatData(double x, int width, int decimals);
// `digits` significant digits in a field of `width`.
ZYRCORE_EXPORT std::string SigDigStr(double x, int width, int digits);
ZYRCORE_EXPORT std::string SigDigStr(double x, int width, int digits, bool stripBlanks);
// Trimmed text with `digits` (2..16) significant digits: fixed form for
// magnitudes between 0.1 and 10^(digits-1), else exponent form.
ZYRCORE_EXPORT std::string AutoFormatData(double x, int digits);
ZYRCORE_EXPORT std::string AutoFormatData(double x, int digits, bool decimalComma);

// "[a,b,c]" (and a trailing "," when appendComma). maxCount > 0 and below
// the length writes that many elements followed by "...".
ZYRCORE_EXPORT std::string CreateParList(const std::vector<int32_t> &values, bool appendComma,
                                         int maxCount = 0);
ZYRCORE_EXPORT std::string CreateParList(std::initializer_list<int32_t> values, bool appendComma);
// Doubles written by AutoFormatData with `sigDigits` significant digits.
ZYRCORE_EXPORT std::string CreateParList(const std::vector<double> &values, bool appendComma,
                                         int maxCount, int sigDigits);
ZYRCORE_EXPORT std::string CreateParList(std::initializer_list<double> values, bool appendComma);

// Truth-value texts by mode: 0 TRUE/FALSE, 1 T/F, 2 .T./.F., 3 1/0, 4 -1/0,
// 5 FF/00, 6 YES/NO, 7 GOOD/BAD, other TRUE/FALSE.
ZYRCORE_EXPORT std::string BoolToStr(bool value, int mode);
// "true", "1", "+1", "yes" -> tsTrue; "false", "-1", "no" -> tsFalse;
// anything else -> tsUndefined (blanks around and letter case ignored).
ZYRCORE_EXPORT TTriState StrToTriState(const std::string &text);
// mode 1: "-1"/"1"/"0"; mode 2: "no"/"yes"/"unknown"; else "false"/"true"/"".
ZYRCORE_EXPORT std::string TriStateToStr(TTriState value, int mode);
ZYRCORE_EXPORT std::string BinString(bool flag, const std::string &a, const std::string &b);

// Expands "\#hh" to the character with code hh and "\\" to "\".
ZYRCORE_EXPORT std::string ProcessHexChars(const std::string &text);
// Hexadecimal number at the 1-based position pos (blanks before it skipped,
// a "$" accepted only as the very first character of the text); pos ends on
// the first character after the number. Of more than eight digits the low
// eight count.
ZYRCORE_EXPORT uint32_t ScanHexInString(const std::string &text, int &pos);

// 1-based index of the first element equal to text, 0 when none.
ZYRCORE_EXPORT int StringIx(const std::string &text, const std::vector<std::string> &items);
ZYRCORE_EXPORT int StringIx(const std::string &text, bool caseSensitive,
                            const std::vector<std::string> &items);
// The same over a fixed table of names (the xml* enumeration texts).
template <size_t N>
int StringIx(const std::string &text, const std::array<const char *, N> &items) {
  for (size_t i = 0; i < N; ++i)
    if (text == items[i])
      return int(i) + 1;
  return 0;
}

} // namespace zyr
