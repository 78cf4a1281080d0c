// Numbers read from text: StrToInt, StrToFloat and their variants, and Val.
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/ZYP_SysUtils.h"

namespace zyr {

// ---- integers ----

bool TryStrToInt64(const std::string &str, int64_t &value) {
  // Works on the trimmed text: one optional sign, "$" or "0x"/"0X" for hexadecimal, then digits
  // that must reach the end.
  const std::string s = Trim(str);
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with no digits after it, as in "-" or "$", is rejected.
  if (i >= s.size())
    return false;
  uint64_t mag = 0;
  auto r = std::from_chars(s.data() + i, s.data() + s.size(), mag, base);
  // from_chars on an unsigned type rejects a second sign and reports a magnitude beyond 64 bits as
  // an error, so both give false.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    return false;
  if (base == 16 && !neg) {
    value = int64_t(mag); // hexadecimal may fill all 64 bits
    return true;
  }
  if (neg) {
    if (mag > uint64_t(INT64_MAX) + 1)
      return false;
    // -int64_t(mag) would overflow for 2^63, so that magnitude maps straight to INT64_MIN.
    value = mag == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(mag);
  } else {
    if (mag > uint64_t(INT64_MAX))
      return false;
    value = int64_t(mag);
  }
  return true;
}

bool TryStrToInt(const std::string &s, int32_t &value) {
  int64_t v;
  if (!TryStrToInt64(s, v))
    return false;
  // Once TryStrToInt64 has accepted the text, "$", "x" or "X" can only come from a hexadecimal
  // prefix.
  const bool hex = Trim(s).find_first_of("$xX") != std::string::npos;
  // Non-negative hexadecimal values up to 32 bits are taken as bit patterns; every other value
  // must fit int32.
  if (hex && v >= 0 && v <= int64_t(UINT32_MAX)) {
    value = int32_t(uint32_t(v)); // $FFFFFFFF is -1, as a 32-bit pattern
    return true;
  }
  if (v < INT32_MIN || v > INT32_MAX)
    return false;
  value = int32_t(v);
  return true;
}

int64_t StrToInt64(const std::string &s) {
  int64_t v;
  if (!TryStrToInt64(s, v))
    throw EConvertError("'" + s + "' is not a valid integer value");
  return v;
}

int32_t StrToInt(const std::string &s) {
  int32_t v;
  if (!TryStrToInt(s, v))
    throw EConvertError("'" + s + "' is not a valid integer value");
  return v;
}

int32_t StrToIntDef(const std::string &s, int32_t def) {
  int32_t v;
  return TryStrToInt(s, v) ? v : def;
}

// ---- floating point ----

namespace {

// Scans [sign] digits [sep digits] [(e|E) [sign] digits] starting at i.
// Returns the index after the number, or npos when it is malformed; `bad`
// receives the index of the offending character.
template <typename F>
size_t scanReal(const std::string &s, size_t i, char sep, F &value, size_t &bad) {
  // from_chars takes neither "+" nor a separator other than ".", so the number is copied into norm
  // in that form. At least one digit must stand before or after the separator, and an "e" needs
  // exponent digits, so "." and "1e" are malformed.
  std::string norm; // the number in from_chars form
  const size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-')
      norm += '-';
    ++i;
  }
  size_t digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') {
    norm += s[i++];
    ++digits;
  }
  if (i < n && s[i] == sep) {
    norm += '.';
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      norm += s[i++];
      ++digits;
    }
  }
  if (digits == 0) {
    bad = i;
    return std::string::npos;
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    norm += 'e';
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
      norm += s[i++];
    size_t ed = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      norm += s[i++];
      ++ed;
    }
    if (ed == 0) {
      bad = i;
      return std::string::npos;
    }
  }
  F v{};
  auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v);
  // Example: "1e999" gives infinity and "-1e-999" gives -0; a "-" after the "e" tells underflow
  // from overflow.
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow gives infinity, underflow zero, keeping the sign.
    const bool neg = !norm.empty() && norm[0] == '-';
    const size_t epos = norm.find('e');
    const bool tiny = epos != std::string::npos && norm.find('-', epos) != std::string::npos;
    v = tiny ? F(0) : std::numeric_limits<F>::infinity();
    if (neg)
      v = -v;
  } else if (r.ec != std::errc()) {
    bad = i;
    return std::string::npos;
  }
  value = v;
  return i;
}

template <typename F> bool tryStrToFloat(const std::string &str, F &value) {
  const std::string s = Trim(str);
  if (s.empty())
    return false;
  size_t bad;
  F v;
  // The separator is FormatSettings.DecimalSeparator, and the whole trimmed text must be the
  // number.
  size_t end = scanReal(s, 0, FormatSettings.DecimalSeparator, v, bad);
  if (end != s.size())
    return false;
  value = v;
  return true;
}

template <typename F> void valReal(const std::string &s, F &value, int &code) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
  size_t bad = 0;
  F v;
  // Val always reads "." as the point, whatever FormatSettings holds.
  size_t end = scanReal(s, i, '.', v, bad);
  // On failure value is 0 and code is the 1-based position of the first character that cannot
  // belong to the number: "12x" gives 3, and trailing spaces count too.
  value = 0;
  if (end == std::string::npos) {
    code = int(bad) + 1;
    return;
  }
  if (end != s.size()) {
    code = int(end) + 1;
    return;
  }
  value = v;
  code = 0;
}

template <typename I> void valInt(const std::string &s, I &value, int &code) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
  value = 0;
  size_t j = i;
  if (j < s.size() && (s[j] == '+' || s[j] == '-'))
    ++j;
  int base = 10;
  if (j < s.size() && s[j] == '$') {
    base = 16;
    ++j;
  }
  size_t k = j;
  const auto isDigit = [&](char c) {
    return (c >= '0' && c <= '9') ||
           (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
  };
  while (k < s.size() && isDigit(s[k]))
    ++k;
  // With no digits after the sign and "$", or a stray character after them, code points at that
  // character, 1-based.
  if (k == j) {
    code = int(k) + 1;
    return;
  }
  if (k != s.size()) {
    code = int(k) + 1;
    return;
  }
  int64_t v;
  std::string t = s.substr(i);
  // The digits are checked again through TryStrToInt64, then against I's range. Example:
  // "99999999999" read as int32 gives code 11.
  if (!TryStrToInt64(t, v) || v < int64_t(std::numeric_limits<I>::min()) ||
      v > int64_t(std::numeric_limits<I>::max())) {
    code = int(k); // overflow: the last digit is the culprit
    return;
  }
  value = I(v);
  code = 0;
}

} // namespace

// The overloads choose double or long double precision.
bool TryStrToFloat(const std::string &s, double &value) { return tryStrToFloat(s, value); }
bool TryStrToFloat(const std::string &s, long double &value) { return tryStrToFloat(s, value); }

// Throws EConvertError where tryStrToFloat fails; StrToFloatDef returns def instead.
double StrToFloat(const std::string &s) {
  double v;
  if (!tryStrToFloat(s, v))
    throw EConvertError("'" + s + "' is not a valid floating point value");
  return v;
}

double StrToFloatDef(const std::string &s, double def) {
  double v;
  return tryStrToFloat(s, v) ? v : def;
}

// The Val overloads share valReal and valInt, differing only in the result's type.
void Val(const std::string &s, double &value, int &code) { valReal(s, value, code); }
void Val(const std::string &s, long double &value, int &code) { valReal(s, value, code); }
void Val(const std::string &s, int32_t &value, int &code) { valInt(s, value, code); }
void Val(const std::string &s, int64_t &value, int &code) { valInt(s, value, code); }

} // namespace zyr
