#include "platform/ZYP_SysUtils.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cctype>
#include <cstring>
#include <ctime>

#include "platform/ZYP_DateUtils.h"

namespace zyr {

TFormatSettings FormatSettings;

// ---- Latin-1 <-> UTF-8 ----------------------------------------------------

size_t Utf8SequenceAt(const std::string &s, size_t i, char32_t &cp) {
  const size_t n = s.size();
  if (i >= n)
    return 0;
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t len;
  char32_t v, min;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    v = c & 0x1F;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    v = c & 0x0F;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    v = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > n)
    return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80)
      return 0;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
    return 0;
  cp = v;
  return len;
}

size_t Utf8CharAt(const std::string &s, size_t i, char32_t &cp) {
  const size_t len = Utf8SequenceAt(s, i, cp);
  if (len > 0)
    return len;
  cp = static_cast<unsigned char>(s[i]);
  return 1;
}

std::string Utf8Encode(char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
    c = 0xFFFD;
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

std::string Utf8ToLatin1(const std::string &s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    const size_t len = Utf8SequenceAt(s, i, cp);
    if (len == 0) { // not UTF-8: keep the byte as it is
      out += s[i++];
      continue;
    }
    out += cp <= 0xFF ? char(cp) : '?';
    i += len;
  }
  return out;
}

std::string Latin1ToUtf8(const std::string &s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Latin1CharToUtf8(unsigned char c) { return Latin1ToUtf8(std::string(1, char(c))); }

// ---- integers ------------------------------------------------------------

std::string IntToStr(int64_t value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string IntToHex(uint64_t value, int digits) {
  static const char hex[] = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), hex[value & 15]);
    value >>= 4;
  } while (value != 0);
  if (int(s.size()) < digits)
    s.insert(0, size_t(digits) - s.size(), '0');
  return s;
}

bool TryStrToInt64(const std::string &str, int64_t &value) {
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
  if (i >= s.size())
    return false;
  uint64_t mag = 0;
  auto r = std::from_chars(s.data() + i, s.data() + s.size(), mag, base);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    return false;
  if (base == 16 && !neg) {
    value = int64_t(mag); // hexadecimal may fill all 64 bits
    return true;
  }
  if (neg) {
    if (mag > uint64_t(INT64_MAX) + 1)
      return false;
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
  const bool hex = Trim(s).find_first_of("$xX") != std::string::npos;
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

// ---- floating point: scanning -------------------------------------------------

namespace {

// Scans [sign] digits [sep digits] [(e|E) [sign] digits] starting at i.
// Returns the index after the number, or npos when it is malformed; `bad`
// receives the index of the offending character.
template <typename F>
size_t scanReal(const std::string &s, size_t i, char sep, F &value, size_t &bad) {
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
  size_t end = scanReal(s, i, '.', v, bad);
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
  if (!TryStrToInt64(t, v) || v < int64_t(std::numeric_limits<I>::min()) ||
      v > int64_t(std::numeric_limits<I>::max())) {
    code = int(k); // overflow: the last digit is the culprit
    return;
  }
  value = I(v);
  code = 0;
}

} // namespace

bool TryStrToFloat(const std::string &s, double &value) { return tryStrToFloat(s, value); }
bool TryStrToFloat(const std::string &s, long double &value) { return tryStrToFloat(s, value); }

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

void Val(const std::string &s, double &value, int &code) { valReal(s, value, code); }
void Val(const std::string &s, long double &value, int &code) { valReal(s, value, code); }
void Val(const std::string &s, int32_t &value, int &code) { valInt(s, value, code); }
void Val(const std::string &s, int64_t &value, int &code) { valInt(s, value, code); }

// ---- floating point: formatting -------------------------------------------------

namespace {

constexpr int kSigDigits = 18;

// Decimal digits of |x|: x = 0.D1 D2 ... D18 * 10^(exp10 + 1), i.e. D1 is the
// digit of 10^exp10. Zero gives all '0' and exp10 = 0.
struct Digits {
  char d[kSigDigits];
  int exp10;
};

Digits decompose(long double ax) {
  Digits r;
  std::memset(r.d, '0', sizeof r.d);
  r.exp10 = 0;
  if (ax == 0)
    return r;
  char buf[64];
  auto res =
      std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, kSigDigits - 1);
  // buf: d.ddddddddddddddddde[+-]xxxx
  const char *p = buf;
  int k = 0;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && k < kSigDigits)
      r.d[k++] = *p;
  int e = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, e);
  r.exp10 = e;
  return r;
}

// Rounds the digit string half up to `keep` digits (0..18). Returns the
// kept digits; a carry out of the first digit adds a leading '1' and raises
// exp10.
std::string roundDigits(const Digits &dg, int keep, int &exp10) {
  exp10 = dg.exp10;
  if (keep < 0)
    return std::string();
  if (keep >= kSigDigits)
    return std::string(dg.d, kSigDigits) + std::string(size_t(keep - kSigDigits), '0');
  std::string s(dg.d, size_t(keep));
  if (dg.d[keep] >= '5') {
    int i = keep - 1;
    while (i >= 0 && s[size_t(i)] == '9') {
      s[size_t(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++s[size_t(i)];
    } else {
      s.insert(s.begin(), '1');
      ++exp10;
    }
  }
  return s;
}

std::string padLeft(std::string s, int width) {
  if (int(s.size()) < width)
    s.insert(0, size_t(width) - s.size(), ' ');
  return s;
}

std::string fixedForm(long double x, int decimals) {
  const bool neg = x < 0;
  const Digits dg = decompose(std::fabs(x));
  // Digits up to 10^-decimals: the ones at 10^exp10 .. 10^-decimals.
  const int keep = dg.exp10 + 1 + decimals;
  int e10;
  std::string kept;
  if (keep < 0 || (keep == 0 && dg.d[0] < '5')) {
    kept.clear();
    e10 = -decimals - 1;
  } else if (keep == 0) { // only the rounding digit exists: rounds up to 1 unit
    kept = "1";
    e10 = -decimals;
  } else {
    kept = roundDigits(dg, keep, e10);
  }
  // kept holds the digits of 10^e10 down to 10^-decimals (possibly none).
  std::string intPart, fracPart(size_t(decimals), '0');
  const int nk = int(kept.size());
  for (int i = 0; i < nk; ++i) {
    const int pos = e10 - i; // power of ten of this digit
    if (pos >= 0)
      intPart += kept[size_t(i)];
    else
      fracPart[size_t(-pos - 1)] = kept[size_t(i)];
  }
  if (intPart.empty())
    intPart = "0";
  std::string s = neg ? "-" : "";
  s += intPart;
  if (decimals > 0) {
    s += '.';
    s += fracPart;
  }
  return s;
}

std::string exponentForm(long double x, int width) {
  const bool neg = x < 0;
  const int n = std::clamp(width - 8, 2, kSigDigits);
  const Digits dg = decompose(std::fabs(x));
  int e10;
  std::string kept = roundDigits(dg, n, e10);
  if (int(kept.size()) > n)
    kept.resize(size_t(n)); // a carry gave "1000..": one digit too many
  std::string s(1, neg ? '-' : ' ');
  s += kept[0];
  s += '.';
  s.append(kept, 1, std::string::npos);
  s += 'E';
  s += e10 < 0 ? '-' : '+';
  std::string ex = std::to_string(std::abs(e10));
  if (ex.size() < 4)
    ex.insert(0, 4 - ex.size(), '0');
  s += ex;
  return s;
}

} // namespace

std::string StrReal(long double x, int width, int decimals) {
  if (width > 255)
    width = 255;
  if (std::isnan(x))
    return padLeft("Nan", width);
  if (std::isinf(x))
    return padLeft(x > 0 ? "+Inf" : "-Inf", width);
  if (decimals > 255)
    decimals = 255;
  if (decimals >= 0 && std::fabs(x) < 1e36L)
    return padLeft(fixedForm(x, decimals), width);
  return padLeft(exponentForm(x, width), width);
}

std::string StrReal(double x, int width, int decimals) {
  return StrReal(static_cast<long double>(x), width, decimals);
}

std::string StrInt(int64_t x, int width) { return padLeft(IntToStr(x), std::min(width, 255)); }

namespace {
template <typename F> std::string floatToStr(F value) {
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value > 0 ? "INF" : "-INF";
  if (value == 0)
    return "0";
  // 15 significant digits, trailing zeros dropped.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string sci(buf, r.ptr);
  const size_t epos = sci.find('e');
  int e = std::stoi(sci.substr(epos + 1));
  std::string mant = sci.substr(0, epos);
  const bool neg = mant[0] == '-';
  if (neg)
    mant.erase(0, 1);
  std::string digits;
  for (char c : mant)
    if (c != '.')
      digits += c;
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  std::string out = neg ? "-" : "";
  const char sep = FormatSettings.DecimalSeparator;
  if (e >= 15 || e < -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += sep;
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(e);
  } else if (e >= 0) {
    if (int(digits.size()) <= e + 1) {
      out += digits + std::string(size_t(e + 1) - digits.size(), '0');
    } else {
      out += digits.substr(0, size_t(e + 1));
      out += sep;
      out += digits.substr(size_t(e + 1));
    }
  } else {
    out += '0';
    out += sep;
    out += std::string(size_t(-e - 1), '0');
    out += digits;
  }
  return out;
}
} // namespace

std::string FloatToStr(double value) { return floatToStr(value); }

std::string FloatToStrExact(double value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}
std::string FloatToStr(long double value) { return floatToStr(value); }

// ---- Format -----------------------------------------------------------------

namespace {

[[noreturn]] void badFormat(const std::string &fmt) {
  throw EConvertError("Format '" + fmt + "' invalid or incompatible with argument");
}

// "NAN", "INF", "-INF" or an empty text for a finite value.
std::string nonFinite(long double x) {
  if (std::isnan(x))
    return "NAN";
  if (std::isinf(x))
    return x > 0 ? "INF" : "-INF";
  return std::string();
}

// A text with only zero digits loses its minus sign.
std::string dropNegativeZero(std::string s) {
  if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos)
    s.erase(0, 1);
  return s;
}

std::string withSeparator(std::string s, char sep) {
  const size_t p = s.find('.');
  if (p != std::string::npos)
    s[p] = sep;
  return s;
}

// Scientific form with `prec` significant digits and an exponent of at least
// `expDigits` digits with its sign ("1.23E+004"); `trim` drops trailing zeros
// of the mantissa and writes the exponent with "-" only ("1.5E20").
std::string sciForm(long double x, int prec, bool trim, char sep) {
  const Digits dg = decompose(std::fabs(x));
  int e10;
  std::string kept = roundDigits(dg, prec, e10);
  if (int(kept.size()) > prec)
    kept.resize(size_t(prec));
  if (x == 0)
    e10 = 0;
  if (trim)
    while (kept.size() > 1 && kept.back() == '0')
      kept.pop_back();
  std::string s = x < 0 ? "-" : "";
  s += kept[0];
  if (kept.size() > 1) {
    s += sep;
    s.append(kept, 1, std::string::npos);
  }
  s += 'E';
  if (trim) {
    s += std::to_string(e10);
  } else {
    s += e10 < 0 ? '-' : '+';
    std::string ex = std::to_string(std::abs(e10));
    if (ex.size() < 3)
      ex.insert(0, 3 - ex.size(), '0');
    s += ex;
  }
  return s;
}

std::string generalForm(long double x, int prec, char sep) {
  if (x == 0)
    return "0";
  const Digits dg = decompose(std::fabs(x));
  int e10; // the exponent after rounding to prec digits
  roundDigits(dg, prec, e10);
  if (e10 < -5 || e10 >= prec)
    return sciForm(x, prec, true, sep);
  std::string s = fixedForm(x, std::max(0, prec - 1 - e10));
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0')
      s.pop_back();
    if (s.back() == '.')
      s.pop_back();
  }
  return withSeparator(dropNegativeZero(s), sep);
}

// Puts the thousand separator between groups of three integer digits of a
// fixed-form text (with "." as its point).
std::string groupThousands(const std::string &s, char sep) {
  const size_t start = s[0] == '-' ? 1 : 0;
  size_t end = s.find('.');
  if (end == std::string::npos)
    end = s.size();
  std::string out = s.substr(0, start);
  for (size_t i = start; i < end; ++i) {
    out += s[i];
    const size_t left = end - i - 1;
    if (left > 0 && left % 3 == 0 && sep != '\0')
      out += sep;
  }
  out += s.substr(end);
  return out;
}

std::string formatReal(char type, long double x, int prec) {
  const std::string nf = nonFinite(x);
  if (!nf.empty())
    return nf;
  const char sep = FormatSettings.DecimalSeparator;
  switch (type) {
  case 'E':
    return sciForm(x, std::clamp(prec < 0 ? 15 : prec, 1, kSigDigits), false, sep);
  case 'G':
    return generalForm(x, std::clamp(prec < 0 ? 15 : prec, 1, kSigDigits), sep);
  default: { // 'F', 'N'
    if (std::fabs(x) >= 1e18L)
      return sciForm(x, 15, false, sep);
    const int decimals = std::clamp(prec < 0 ? 2 : prec, 0, kSigDigits);
    std::string s = dropNegativeZero(fixedForm(x, decimals));
    if (type == 'N')
      s = groupThousands(s, FormatSettings.ThousandSeparator);
    // The point stands before the last `decimals` characters.
    if (decimals > 0)
      s[s.size() - size_t(decimals) - 1] = sep;
    return s;
  }
  }
}

std::string formatInteger(char type, const TVarRec &a, int prec) {
  std::string digits;
  bool neg = false;
  if (type == 'X') {
    const uint64_t u = a.Kind() == TVarRec::vkInt32 ? uint64_t(uint32_t(a.Int())) : uint64_t(a.Int());
    digits = IntToHex(u, 1);
  } else if (type == 'U') {
    const uint64_t u = a.Kind() == TVarRec::vkInt32 ? uint64_t(uint32_t(a.Int())) : uint64_t(a.Int());
    digits = std::to_string(u);
  } else {
    const int64_t v = a.Int();
    neg = v < 0;
    digits = std::to_string(v);
    if (neg)
      digits.erase(0, 1);
  }
  if (int(digits.size()) < prec)
    digits.insert(0, size_t(prec) - digits.size(), '0');
  return neg ? "-" + digits : digits;
}

} // namespace

std::string Format(const std::string &Fmt, std::initializer_list<TVarRec> Args) {
  const TVarRec *args = Args.begin();
  const size_t nargs = Args.size();
  size_t next = 0;
  std::string out;
  const size_t n = Fmt.size();
  size_t i = 0;
  // A number or "*" (the next argument, an integer); -1 when absent.
  const auto readNumber = [&](bool &present) -> int64_t {
    present = false;
    if (i < n && Fmt[i] == '*') {
      ++i;
      if (next >= nargs || args[next].Kind() == TVarRec::vkReal ||
          args[next].Kind() == TVarRec::vkText)
        badFormat(Fmt);
      present = true;
      return args[next++].Int();
    }
    int64_t v = 0;
    while (i < n && Fmt[i] >= '0' && Fmt[i] <= '9') {
      present = true;
      v = std::min<int64_t>(v * 10 + (Fmt[i] - '0'), 1 << 20);
      ++i;
    }
    return v;
  };
  while (i < n) {
    const char c = Fmt[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < n && Fmt[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    bool present;
    int64_t width = readNumber(present);
    if (present && i < n && Fmt[i] == ':') { // argument index
      ++i;
      if (width < 0 || size_t(width) >= nargs)
        badFormat(Fmt);
      next = size_t(width);
      width = readNumber(present);
    }
    bool left = false;
    if (!present && i < n && Fmt[i] == '-') {
      left = true;
      ++i;
      width = readNumber(present);
    }
    if (!present)
      width = 0;
    int64_t prec = -1;
    if (i < n && Fmt[i] == '.') {
      ++i;
      prec = readNumber(present);
      if (!present)
        prec = 0;
    }
    if (i >= n || next >= nargs)
      badFormat(Fmt);
    const char type = char(std::toupper(static_cast<unsigned char>(Fmt[i++])));
    const TVarRec &a = args[next++];
    const bool isInt = a.Kind() == TVarRec::vkInt32 || a.Kind() == TVarRec::vkInt64;
    const int p = int(std::min<int64_t>(prec, 1 << 16));
    std::string item;
    switch (type) {
    case 'D':
    case 'U':
    case 'X':
      if (!isInt)
        badFormat(Fmt);
      item = formatInteger(type, a, p);
      break;
    case 'E':
    case 'F':
    case 'G':
    case 'N':
      if (a.Kind() != TVarRec::vkReal)
        badFormat(Fmt);
      item = formatReal(type, a.Real(), p);
      break;
    case 'S':
      if (a.Kind() != TVarRec::vkText)
        badFormat(Fmt);
      item = prec >= 0 && size_t(prec) < a.Text().size() ? a.Text().substr(0, size_t(prec))
                                                          : a.Text();
      break;
    default:
      badFormat(Fmt);
    }
    const int64_t w = std::max<int64_t>(0, width);
    if (int64_t(item.size()) < w)
      item.insert(left ? item.size() : 0, size_t(w) - item.size(), ' ');
    out += item;
  }
  return out;
}

const char *const EnglishMonthShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const EnglishMonthLong[12] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};
const char *const EnglishWeekDayShort[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const EnglishWeekDayLong[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};

// ---- date and time --------------------------------------------------------

bool IsLeapYear(uint16_t y) { return (y % 4 == 0) && (y % 100 != 0 || y % 400 == 0); }

uint16_t DaysInAMonth(uint16_t y, uint16_t m) {
  static const uint16_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12)
    return 0;
  return uint16_t(days[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0));
}

bool TryEncodeDate(uint16_t y, uint16_t m, uint16_t d, TDateTime &dt) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInAMonth(y, m))
    return false;
  static const int cum[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int64_t dayNo = cum[m - 1] + d + (m > 2 && IsLeapYear(y) ? 1 : 0);
  const int64_t py = y - 1;
  dayNo += py * 365 + py / 4 - py / 100 + py / 400;
  dt = double(dayNo - 693594); // 0001-01-01 is day 1; 1899-12-30 is day 693594
  return true;
}

TDateTime EncodeDate(uint16_t y, uint16_t m, uint16_t d) {
  TDateTime dt;
  if (!TryEncodeDate(y, m, d, dt))
    throw EConvertError("Invalid argument to date encode");
  return dt;
}

bool TryEncodeTime(uint16_t h, uint16_t mi, uint16_t s, uint16_t ms, TDateTime &dt) {
  if (h > 23 || mi > 59 || s > 59 || ms > 999)
    return false;
  dt = (double(h) * 3600000.0 + double(mi) * 60000.0 + double(s) * 1000.0 + ms) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(uint16_t h, uint16_t mi, uint16_t s, uint16_t ms) {
  TDateTime dt;
  if (!TryEncodeTime(h, mi, s, ms, dt))
    throw EConvertError("Invalid argument to time encode");
  return dt;
}

void DecodeDate(TDateTime dt, uint16_t &year, uint16_t &month, uint16_t &day) {
  year = month = day = 0;
  if (!std::isfinite(dt))
    return;
  const double whole = std::trunc(dt);
  // day number since 0001-01-01 (day 1)
  if (whole < -693593.0 || whole > 2958465.0)
    return;
  int64_t n = int64_t(whole) + 693594 - 1; // days since 0001-01-01 (0-based)
  int64_t y400 = n / 146097;
  n %= 146097;
  int64_t y100 = n / 36524;
  if (y100 == 4)
    y100 = 3;
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n %= 1461;
  int64_t y1 = n / 365;
  if (y1 == 4)
    y1 = 3;
  n -= y1 * 365;
  const uint16_t y = uint16_t(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  uint16_t m = 1;
  while (n >= DaysInAMonth(y, m)) {
    n -= DaysInAMonth(y, m);
    ++m;
  }
  year = y;
  month = m;
  day = uint16_t(n + 1);
}

void DecodeTime(TDateTime dt, uint16_t &hour, uint16_t &min, uint16_t &sec, uint16_t &msec) {
  hour = min = sec = msec = 0;
  if (!std::isfinite(dt))
    return;
  // Milliseconds of the day, rounded; the time part of negative dates is
  // the absolute fraction.
  int64_t ms = int64_t(std::llround(std::fabs(dt - std::trunc(dt)) * MSecsPerDay));
  if (ms >= int64_t(MSecsPerDay))
    ms = int64_t(MSecsPerDay) - 1;
  hour = uint16_t(ms / 3600000);
  ms %= 3600000;
  min = uint16_t(ms / 60000);
  ms %= 60000;
  sec = uint16_t(ms / 1000);
  msec = uint16_t(ms % 1000);
}

int DayOfWeek(TDateTime dt) {
  // 1899-12-30 was a Saturday (7).
  int64_t d = int64_t(std::trunc(dt));
  int r = int((d - 1) % 7);
  if (r < 0)
    r += 7;
  return r + 1;
}

TDateTime Now() {
  if (const TTestClock *clock = TTestClock::Current())
    return clock->Value();
  const auto now = std::chrono::system_clock::now();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t secs = std::time_t(ms / 1000);
  std::tm lt{};
  localtime_r(&secs, &lt);
  TDateTime d =
      EncodeDate(uint16_t(lt.tm_year + 1900), uint16_t(lt.tm_mon + 1), uint16_t(lt.tm_mday));
  return d + EncodeTime(uint16_t(lt.tm_hour), uint16_t(lt.tm_min),
                        uint16_t(std::min(lt.tm_sec, 59)), uint16_t(ms % 1000));
}

TDateTime Date() { return std::trunc(Now()); }
TDateTime Time() {
  TDateTime n = Now();
  return n - std::trunc(n);
}

namespace {

std::string twoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

bool matchesAt(const std::string &s, size_t i, const char *word) {
  const size_t len = std::strlen(word);
  return i + len <= s.size() && SameText(s.substr(i, len), word);
}

} // namespace

std::string FormatDateTime(const std::string &Fmt, TDateTime DateTime) {
  uint16_t year, month, day, hour, minute, sec, msec;
  DecodeDate(DateTime, year, month, day);
  DecodeTime(DateTime, hour, minute, sec, msec);
  // Monday = 0 .. Sunday = 6.
  const int weekday = (DayOfWeek(DateTime) + 5) % 7;
  bool twelveHour = false;
  for (size_t i = 0; i < Fmt.size(); ++i) {
    if (Fmt[i] == '"' || Fmt[i] == '\'') {
      const size_t close = Fmt.find(Fmt[i], i + 1);
      if (close == std::string::npos)
        break;
      i = close;
    } else if (matchesAt(Fmt, i, "am/pm") || matchesAt(Fmt, i, "a/p")) {
      twelveHour = true;
    }
  }
  std::string out;
  bool afterHour = false; // an m right after h/hh means minutes
  size_t i = 0;
  const size_t n = Fmt.size();
  while (i < n) {
    const char c = Fmt[i];
    const char u = char(std::toupper(static_cast<unsigned char>(c)));
    size_t run = 1;
    while (i + run < n && std::toupper(static_cast<unsigned char>(Fmt[i + run])) == u)
      ++run;
    if (c == '"' || c == '\'') {
      const size_t close = Fmt.find(c, i + 1);
      const size_t end = close == std::string::npos ? n : close;
      out.append(Fmt, i + 1, end - i - 1);
      i = end == n ? n : end + 1;
      continue;
    }
    if (u == 'A' && (matchesAt(Fmt, i, "am/pm") || matchesAt(Fmt, i, "a/p"))) {
      const bool full = matchesAt(Fmt, i, "am/pm");
      const bool upper = c == 'A';
      std::string text = full ? (hour < 12 ? "am" : "pm") : (hour < 12 ? "a" : "p");
      if (upper)
        text = UpperCase(text);
      out += text;
      i += full ? 5 : 3;
      afterHour = false;
      continue;
    }
    bool token = true;
    switch (u) {
    case 'D':
      run = std::min<size_t>(run, 4);
      if (run <= 2)
        out += run == 1 ? std::to_string(day) : twoDigits(day);
      else
        out += run == 3 ? EnglishWeekDayShort[weekday] : EnglishWeekDayLong[weekday];
      break;
    case 'M':
      run = std::min<size_t>(run, 4);
      if (afterHour && run <= 2)
        out += run == 1 ? std::to_string(minute) : twoDigits(minute);
      else if (run <= 2)
        out += run == 1 ? std::to_string(month) : twoDigits(month);
      else if (month >= 1 && month <= 12)
        out += run == 3 ? EnglishMonthShort[month - 1] : EnglishMonthLong[month - 1];
      break;
    case 'Y':
      out += run <= 2 ? twoDigits(year % 100) : std::to_string(year);
      break;
    case 'H': {
      run = std::min<size_t>(run, 2);
      int h = hour;
      if (twelveHour) {
        h %= 12;
        if (h == 0)
          h = 12;
      }
      out += run == 1 ? std::to_string(h) : twoDigits(h);
      break;
    }
    case 'N':
      run = std::min<size_t>(run, 2);
      out += run == 1 ? std::to_string(minute) : twoDigits(minute);
      break;
    case 'S':
      run = std::min<size_t>(run, 2);
      out += run == 1 ? std::to_string(sec) : twoDigits(sec);
      break;
    case 'Z': {
      run = std::min<size_t>(run, 3);
      std::string ms = std::to_string(msec);
      if (run == 3 && ms.size() < 3)
        ms.insert(0, 3 - ms.size(), '0');
      out += ms;
      break;
    }
    case '/':
      run = 1;
      out += FormatSettings.DateSeparator;
      token = false;
      break;
    case ':':
      run = 1;
      out += FormatSettings.TimeSeparator;
      token = false;
      break;
    default:
      run = 1;
      out += c;
      token = false;
    }
    if (token)
      afterHour = u == 'H';
    i += run;
  }
  return out;
}

uint32_t GetTickCount() {
  const auto t = std::chrono::steady_clock::now().time_since_epoch();
  return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
}

// ---- string helpers --------------------------------------------------------

std::string Trim(const std::string &s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ')
    ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ')
    --b;
  return s.substr(a, b - a);
}

std::string UpperCase(const std::string &s) {
  std::string r = s;
  for (char &c : r)
    if (c >= 'a' && c <= 'z')
      c = char(c - 32);
  return r;
}

std::string LowerCase(const std::string &s) {
  std::string r = s;
  for (char &c : r)
    if (c >= 'A' && c <= 'Z')
      c = char(c + 32);
  return r;
}

int CompareText(const std::string &a, const std::string &b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'a' && ca <= 'z')
      ca = static_cast<unsigned char>(ca - 32);
    if (cb >= 'a' && cb <= 'z')
      cb = static_cast<unsigned char>(cb - 32);
    if (ca != cb)
      return int(ca) - int(cb);
  }
  return int(a.size()) - int(b.size());
}

bool SameText(const std::string &a, const std::string &b) { return CompareText(a, b) == 0; }

} // namespace zyr
