/*
 * Turns numbers, truth values and small arrays into text and back, mostly on top of StrReal. strff
 * is the base formatter. FormatData, SigDigStr and AutoFormatData each pick either a fixed form or
 * strff's two-digit exponent form by the value's magnitude. CreateParList formats each element
 * through one of these. The rest are table lookups, a hexadecimal scanner and the "\#hh" expansion
 * built on it; no function keeps state between calls.
 */
#include "base/ZYR_stringl_numfmt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// Zero fill of a field: leading blanks become 0; a minus right after them
// moves to the front.
std::string zeroFill(std::string s) {
  size_t n = 0;
  while (n < s.size() && s[n] == ' ')
    s[n++] = '0';
  // Example: "  -1.5" has just become "00-1.5"; the minus turns into 0 and the first character
  // into "-", giving "-001.5" at the same width.
  if (n > 0 && n < s.size() && s[n] == '-') {
    s[n] = '0';
    s[0] = '-';
  }
  return s;
}

} // namespace

std::string strff(long double x, int width, int decimals) {
  const int w = std::abs(width);
  std::string s;
  if (decimals == -2) {
    s = StrReal(x, w + 2, -2);
    const size_t e = s.find('E');
    // StrReal was asked for two extra characters, so an exponent of sign plus four digits such as
    // "1.5E+0012" shrinks back to the field as "1.5E+12". When those two leading exponent digits
    // are not both zero, the whole field becomes '*'.
    if (e != std::string::npos && s.size() - e - 1 == 5) {
      const bool small = s[e + 2] == '0' && s[e + 3] == '0';
      s.erase(e + 2, 2);
      if (!small)
        s.assign(s.size(), '*'); // the exponent does not fit in two digits
    }
  } else {
    s = StrReal(x, w, decimals);
  }
  if (width < 0)
    s = zeroFill(s);
  return s;
}

std::string strffForcePlus(long double x, int width, int decimals) {
  std::string s = strff(x, width, decimals);
  if (x < 0)
    return s;
  // The loop stops before the last character, so an all-blank text still keeps one character. The
  // sign takes the last leading blank (width kept), or a leading fill zero as in "0012.5" ->
  // "+012.5". Otherwise it is put in front, making the text one longer, as in "1.5" -> "+1.5".
  size_t blanks = 0;
  while (blanks + 1 < s.size() && s[blanks] == ' ')
    ++blanks;
  if (blanks > 0)
    s[blanks - 1] = '+';
  else if (s.size() >= 2 && s[0] == '0' && s[1] != '.')
    s[0] = '+';
  else
    s.insert(s.begin(), '+');
  return s;
}

std::string FormatData(double x, int width, int decimals) {
  // Magnitude windows of the fixed form per number of decimals; the upper
  // bound has nine digits for 0 decimals and eight for the others.
  static const double lower[9] = {1,       0.1,      0.01,      0.001,     0.0001,
                                  0.00001, 0.000001, 0.0000001, 0.00000001};
  static const double upper[9] = {999999999, 9999999.9, 999999.99, 99999.999, 9999.9999,
                                  999.99999, 99.999999, 9.9999999, 0.99999999};
  // NaN and decimals outside 0..8 always take the exponent form. Example: decimals 2 and x =
  // 1234567 exceeds 999999.99, so the result is strff(x, width + 6, -2).
  if (decimals >= 0 && decimals <= 8 && !std::isnan(x)) {
    const double a = std::fabs(x);
    if (x == 0 || (a >= lower[decimals] && a <= upper[decimals]))
      return StrReal(x, width, decimals);
  }
  return strff(x, width + 6, -2);
}

std::string SigDigStr(double x, int width, int digits) {
  if (x == 0)
    return StrReal(x, width, digits - 1);
  // le is the count of digits before the decimal point: 123.4 gives floor(2.09 + 1) = 3; 0.00012
  // gives floor(-3.92 + 1) = -3. It is infinite or NaN for an infinite or NaN x.
  const double le = std::floor(std::log10(std::fabs(x)) + 1);
  if (!std::isfinite(le))
    return strff(x, std::max(width, digits + 6), -2);
  const int e = int(le);
  const int m = std::max(width, digits + 6);
  // More integer digits than significant ones: whole number when it fits in width - 1, else
  // exponent form.
  if (digits < e)
    return e > width - 1 ? strff(x, m, -2) : StrReal(x, width, 0);
  // Example: x = 123.4, width 10, digits 5: e = 3 is not below -2, so StrReal(x, 10, 2) gives "
  // 123.40". For x = 0.00012, e = -3 is below -2, so the exponent form is used.
  return e < digits - width + 3 ? strff(x, m, -2) : StrReal(x, width, digits - e);
}

std::string SigDigStr(double x, int width, int digits, bool stripBlanks) {
  const std::string s = SigDigStr(x, width, digits);
  return stripBlanks ? StripLTBlanks(s) : s;
}

std::string AutoFormatData(double x, int digits) {
  digits = std::clamp(digits, 2, 16);
  std::string s;
  if (x == 0) {
    s = strff(0.0L, 1, digits - 1);
  } else {
    // Example with digits 4: 12.5 gives e = 1.097 and 4 - 1 - 1 = 2 decimals, "12.50"; 0.05 gives
    // e = -1.3, at most -1, so the exponent form.
    const double e = std::log10(std::fabs(x));
    if (std::isnan(e) || e >= digits - 1 || e <= -1)
      s = strff(x, digits + 6, -2);
    else
      s = strff(x, 1, digits - int(std::trunc(e)) - 1);
  }
  return StripLTBlanks(s);
}

std::string AutoFormatData(double x, int digits, bool decimalComma) {
  std::string s = AutoFormatData(x, digits);
  if (decimalComma)
    std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

namespace {

template <typename T, typename F>
std::string parList(const T *v, size_t n, bool appendComma, int maxCount, F fmt) {
  std::string s = "[";
  size_t count = n;
  // Each element is followed by a comma, and the last comma becomes "]". {1,2,3} with maxCount 2
  // gives "[1,2,...]", an empty list gives "[]".
  const bool cut = maxCount > 0 && size_t(maxCount) < n;
  if (cut)
    count = size_t(maxCount);
  for (size_t i = 0; i < count; ++i) {
    s += fmt(v[i]);
    s += ',';
  }
  if (cut)
    s += "...,";
  if (s.size() > 1)
    s.back() = ']';
  else
    s += ']';
  if (appendComma)
    s += ',';
  return s;
}

} // namespace

std::string CreateParList(const std::vector<int32_t> &values, bool appendComma, int maxCount) {
  return parList(values.data(), values.size(), appendComma, maxCount,
                 [](int32_t v) { return IntToStr(v); });
}

std::string CreateParList(std::initializer_list<int32_t> values, bool appendComma) {
  return parList(values.begin(), values.size(), appendComma, 0,
                 [](int32_t v) { return IntToStr(v); });
}

std::string CreateParList(const std::vector<double> &values, bool appendComma, int maxCount,
                          int sigDigits) {
  return parList(values.data(), values.size(), appendComma, maxCount,
                 [sigDigits](double v) { return AutoFormatData(v, sigDigits); });
}

std::string CreateParList(std::initializer_list<double> values, bool appendComma) {
  return parList(values.begin(), values.size(), appendComma, 0,
                 [](double v) { return AutoFormatData(v, 3); });
}

std::string BoolToStr(bool value, int mode) {
  static const char *const texts[8][2] = {{"FALSE", "TRUE"}, {"F", "T"},     {".F.", ".T."},
                                          {"0", "1"},        {"0", "-1"},    {"00", "FF"},
                                          {"NO", "YES"},     {"BAD", "GOOD"}};
  // A mode outside 0..7 falls back to the TRUE/FALSE pair; TriStateToStr does the same with its
  // three modes.
  if (mode < 0 || mode > 7)
    mode = 0;
  return texts[mode][value ? 1 : 0];
}

TTriState StrToTriState(const std::string &text) {
  const std::string t = LowerCase(StripLTBlanks(text));
  if (t == "true" || t == "1" || t == "+1" || t == "yes")
    return tsTrue;
  if (t == "false" || t == "-1" || t == "no")
    return tsFalse;
  return tsUndefined;
}

std::string TriStateToStr(TTriState value, int mode) {
  static const char *const texts[3][3] = {
      {"false", "true", ""}, {"-1", "1", "0"}, {"no", "yes", "unknown"}};
  if (mode < 0 || mode > 2)
    mode = 0;
  // Values beyond tsUndefined use its column.
  const int v = value <= tsUndefined ? int(value) : int(tsUndefined);
  return texts[mode][v];
}

std::string BinString(bool flag, const std::string &a, const std::string &b) {
  return flag ? a : b;
}

uint32_t ScanHexInString(const std::string &text, int &pos) {
  const int len = int(text.size());
  if (pos < 1)
    pos = 1;
  // Blanks are skipped only while another character follows. Example: " 1fZ" from pos 1 reads "1F"
  // and ends with pos = 4 on 'Z', returning 0x1F.
  while (pos < len && text[size_t(pos - 1)] == ' ')
    ++pos;
  uint32_t value = 0;
  while (pos <= len) {
    char c = text[size_t(pos - 1)];
    if (c >= 'a' && c <= 'z')
      c = char(c - 32);
    ++pos;
    if (c == '$' && pos - 1 == 1)
      continue;
    if (c >= '0' && c <= '9') {
      value = value * 16u + uint32_t(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      value = value * 16u + uint32_t(c - 'A' + 10);
    } else {
      --pos; // rest on the character that ended the number
      break;
    }
  }
  return value;
}

std::string ProcessHexChars(const std::string &text) {
  std::string s = text;
  size_t i = 0;
  while (i + 1 < s.size()) {
    if (s[i] != '\\') {
      ++i;
      continue;
    }
    if (s[i + 1] == '#') {
      int p = 1;
      // Only the up to two characters after "\#" are scanned, so "\#4" reads 4, and a text without
      // leading hex digits gives code 0. The four characters "\#hh" (fewer at the end of the text)
      // become the UTF-8 form of that Latin-1 code, and i steps past it so the inserted bytes are
      // not scanned again.
      const uint32_t code = ScanHexInString(s.substr(i + 2, 2), p) & 0xFF;
      const std::string ch = Latin1CharToUtf8(static_cast<unsigned char>(code));
      s.replace(i, std::min<size_t>(4, s.size() - i), ch);
      i += ch.size();
    } else if (s[i + 1] == '\\') {
      // The kept backslash is skipped so it cannot open another escape; the loop needs two
      // characters left, so a lone final backslash stays.
      s.erase(i, 1);
      i += 1;
    } else {
      ++i;
    }
  }
  return s;
}

int StringIx(const std::string &text, const std::vector<std::string> &items) {
  return StringIx(text, true, items);
}

int StringIx(const std::string &text, bool caseSensitive, const std::vector<std::string> &items) {
  // Case-insensitive comparison lowercases both sides; the first equal element wins.
  const std::string t = caseSensitive ? text : LowerCase(text);
  for (size_t i = 0; i < items.size(); ++i)
    if ((caseSensitive ? items[i] : LowerCase(items[i])) == t)
      return int(i) + 1;
  return 0;
}

} // namespace zyr
