// Numbers written as text: IntToStr, IntToHex, FloatToStr, StrReal, StrInt and
// Format.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/ZYP_SysUtils.h"

namespace zyr {

// ---- integers ----

std::string IntToStr(int64_t value) {
  char buf[32];
  // An int64 takes at most 20 characters with its sign, so the 32-byte buffer always suffices;
  // to_chars writes no terminating zero, so the text is the range up to r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string IntToHex(uint64_t value, int digits) {
  static const char hex[] = "0123456789ABCDEF";
  std::string s;
  // Nibbles are taken from the lowest up and each is put in front; the do-while makes 0 give "0".
  // Example: 255 gives "FF", which digits 4 pads to "00FF"; a longer result is never cut to
  // digits.
  do {
    s.insert(s.begin(), hex[value & 15]);
    value >>= 4;
  } while (value != 0);
  if (int(s.size()) < digits)
    s.insert(0, size_t(digits) - s.size(), '0');
  return s;
}

// ---- floating point ----

namespace {

// Significant decimal digits kept for every value; the Digits string and all rounding below work
// on this many.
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
  // Scientific form with 17 decimals gives 18 significant digits. Example: 1234.5 becomes
  // "1.23450000000000000e+03", so d is "123450000000000000" and exp10 is 3.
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
  // from_chars does not accept a leading "+", so it is skipped; a negative exponent is parsed with
  // its "-".
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, e);
  r.exp10 = e;
  return r;
}

// Rounds the digit string half up to `keep` digits (0..18). Returns the
// kept digits; a carry out of the first digit adds a leading '1' and raises
// exp10.
std::string roundDigits(const Digits &dg, int keep, int &exp10) {
  exp10 = dg.exp10;
  // A negative count keeps nothing; from 18 on no rounding happens and zeros stand for the digits
  // beyond the stored ones.
  if (keep < 0)
    return std::string();
  if (keep >= kSigDigits)
    return std::string(dg.d, kSigDigits) + std::string(size_t(keep - kSigDigits), '0');
  std::string s(dg.d, size_t(keep));
  // Half up on the first dropped digit. Example: "9995..." kept to 3 turns "999" into "000", runs
  // out of digits and becomes "1000" with exp10 raised by one, so a carry returns keep + 1 digits,
  // which callers needing a fixed count cut back.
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
  // Example: 0.004 with 2 decimals has exp10 -3, so keep is 0 and the rounding digit 4 leaves
  // nothing, giving "0.00"; 0.006 takes the next branch and gives "0.01". With keep < 0 the value
  // lies below half a unit of the last place.
  if (keep < 0 || (keep == 0 && dg.d[0] < '5')) {
    kept.clear();
    e10 = -decimals - 1;
  } else if (keep == 0) { // only the rounding digit exists: rounds up to 1 unit
    kept = "1";
    e10 = -decimals;
  } else {
    // Example: 12.345 with 1 decimal has exp10 1 and keep 3; "123" followed by 4 stays, and the
    // loop below puts "12" before the point and "3" after it.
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
  // The mantissa gets the width beyond 8 characters (sign, point, "E", exponent sign, four
  // exponent digits), but never fewer than 2 or more than 18 digits. Example: width 17 gives 9
  // digits, " 1.23450000E+0003" for 1234.5.
  const int n = std::clamp(width - 8, 2, kSigDigits);
  const Digits dg = decompose(std::fabs(x));
  int e10;
  std::string kept = roundDigits(dg, n, e10);
  if (int(kept.size()) > n)
    kept.resize(size_t(n)); // a carry gave "1000..": one digit too many
  // Non-negative values get a space where the minus would be, so both signs give the same length.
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

// Example: (3.14159, 8, 2) gives "    3.14". A negative decimals or a magnitude of 1e36 and more
// selects the exponent form, which takes its digit count from width; a text longer than width is
// never cut.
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

// The width is capped at 255 as in StrReal; a longer number is never cut.
std::string StrInt(int64_t x, int width) { return padLeft(IntToStr(x), std::min(width, 255)); }

namespace {
// Plain form when the decimal exponent lies in -5..14, otherwise scientific with "E" and an
// exponent without "+", such as 1.5e20 giving "1.5E20"; the point is
// FormatSettings.DecimalSeparator.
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
  // stoi reads the exponent with its sign, such as "+02" or "-05".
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
    // Example: 1000 has digits "1" and e 3, so three zeros are appended; 123.45 has digits "12345"
    // and e 2, so the separator goes between "123" and "45".
    if (int(digits.size()) <= e + 1) {
      out += digits + std::string(size_t(e + 1) - digits.size(), '0');
    } else {
      out += digits.substr(0, size_t(e + 1));
      out += sep;
      out += digits.substr(size_t(e + 1));
    }
  } else {
    // Example: 0.00012 has e -4, giving "0", the separator, three zeros and "12".
    out += '0';
    out += sep;
    out += std::string(size_t(-e - 1), '0');
    out += digits;
  }
  return out;
}
} // namespace

std::string FloatToStr(double value) { return floatToStr(value); }

// The shortest text that reads back as the same double, in to_chars' own notation with "."
// whatever FormatSettings holds.
std::string FloatToStrExact(double value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}
std::string FloatToStr(long double value) { return floatToStr(value); }

// ---- Format -----------------------------------------------------------------

namespace {

// Every malformed specifier or argument of the wrong kind ends Format with this EConvertError,
// quoting the whole format text.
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
  // Example: "-0.00" becomes "0.00"; a text with any nonzero digit keeps its sign.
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
  // Example: 12345 with prec 3 keeps "123" with exp10 4, giving "1.23E+004"; with trim, 1.5e20
  // gives "1.5E20".
  const Digits dg = decompose(std::fabs(x));
  int e10;
  std::string kept = roundDigits(dg, prec, e10);
  // A rounding carry yields one digit too many; the exponent already counts it.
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
  // The exponent is taken after rounding, so 9.99999 with prec 3 counts as 10 (e10 1) and gets
  // max(0, 3-1-1) = 1 decimal: "10.0", trimmed to "10". Below -5 or from prec on the trimmed
  // scientific form is used, so 1234567 with prec 3 gives "1.23E6".
  if (e10 < -5 || e10 >= prec)
    return sciForm(x, prec, true, sep);
  std::string s = fixedForm(x, std::max(0, prec - 1 - e10));
  // Zeros are trimmed only after a point, so an integer such as "100" keeps its own.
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
  // Expects a non-empty text. Example: "-1234567.89" with "," gives "-1,234,567.89"; a separator
  // of '\0' leaves the digits ungrouped.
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
  // prec -1 means none was given: E and G then use 15 significant digits, F and N 2 decimals.
  switch (type) {
  case 'E':
    return sciForm(x, std::clamp(prec < 0 ? 15 : prec, 1, kSigDigits), false, sep);
  case 'G':
    return generalForm(x, std::clamp(prec < 0 ? 15 : prec, 1, kSigDigits), sep);
  default: { // 'F', 'N'
    // Magnitudes of 1e18 and more are written in scientific form with 15 digits instead of fixed
    // form.
    if (std::fabs(x) >= 1e18L)
      return sciForm(x, 15, false, sep);
    const int decimals = std::clamp(prec < 0 ? 2 : prec, 0, kSigDigits);
    // Rounding can leave a minus before only zeros, which is removed here.
    std::string s = dropNegativeZero(fixedForm(x, decimals));
    // Grouping runs while the point is still ".", which groupThousands looks for to find the end
    // of the integer part.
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
    // A 32-bit argument is read as its unsigned 32-bit pattern, so -1 gives "FFFFFFFF"; a 64-bit
    // one uses all 64 bits.
    const uint64_t u = a.Kind() == TVarRec::vkInt32 ? uint64_t(uint32_t(a.Int())) : uint64_t(a.Int());
    digits = IntToHex(u, 1);
  } else if (type == 'U') {
    const uint64_t u = a.Kind() == TVarRec::vkInt32 ? uint64_t(uint32_t(a.Int())) : uint64_t(a.Int());
    digits = std::to_string(u);
  } else {
    // The sign is taken off before padding so zeros go after it: -5 with precision 3 gives "-005".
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

// Each "%" starts a specifier read left to right as [index:][-][width][.precision]type; next is
// the argument the next specifier takes and advances after each one. Example: "%-6s|%3:d"
// left-aligns the first argument in 6 columns, then prints argument 3.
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
    // A "*" takes its value from the next argument, which must be an integer, and uses that
    // argument up.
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
      // Capping each step at 2^20 keeps v * 10 from overflowing on long digit runs.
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
    // A number followed by ":" is an argument index, not a width; later specifiers go on from that
    // index.
    if (present && i < n && Fmt[i] == ':') { // argument index
      ++i;
      if (width < 0 || size_t(width) >= nargs)
        badFormat(Fmt);
      next = size_t(width);
      width = readNumber(present);
    }
    bool left = false;
    // The "-" is seen only before any width, so "%5-d" fails at the type letter.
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
      // A "." without digits means precision 0.
      prec = readNumber(present);
      if (!present)
        prec = 0;
    }
    if (i >= n || next >= nargs)
      badFormat(Fmt);
    // Type letters are case-insensitive.
    const char type = char(std::toupper(static_cast<unsigned char>(Fmt[i++])));
    const TVarRec &a = args[next++];
    const bool isInt = a.Kind() == TVarRec::vkInt32 || a.Kind() == TVarRec::vkInt64;
    // Precision is capped at 2^16 before it reaches the integer and real formatters.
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
      // For strings the precision is a maximum length.
      item = prec >= 0 && size_t(prec) < a.Text().size() ? a.Text().substr(0, size_t(prec))
                                                          : a.Text();
      break;
    default:
      badFormat(Fmt);
    }
    // A negative width, possible through "*", counts as 0; items longer than the width are never
    // cut.
    const int64_t w = std::max<int64_t>(0, width);
    if (int64_t(item.size()) < w)
      item.insert(left ? item.size() : 0, size_t(w) - item.size(), ' ');
    out += item;
  }
  return out;
}

} // namespace zyr
