// Text: the format settings, Latin-1 <-> UTF-8 and the small string helpers.
// Numbers and dates as text are in ZYP_SysUtils_parse.cpp (reading),
// ZYP_SysUtils_format.cpp (writing) and ZYP_SysUtils_datetime.cpp; folders
// in ZYP_SysUtils_dirs.cpp.
#include "platform/ZYP_SysUtils.h"

#include <algorithm>

namespace zyr {

// The single shared settings object, starting with the defaults of TFormatSettings; changing a
// field affects every later conversion that reads it.
TFormatSettings FormatSettings;

// ---- Latin-1 <-> UTF-8 ----------------------------------------------------

size_t Utf8SequenceAt(const std::string &s, size_t i, char32_t &cp) {
  const size_t n = s.size();
  if (i >= n)
    return 0;
  // Each byte is read as unsigned, so the range tests below see 0x80..0xFF rather than negative
  // char values.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t len;
  char32_t v, min;
  // Lead bytes 0xC0 and 0xC1 are left out because they could only start an overlong two-byte form.
  // min is the smallest code point that needs len bytes. Example: C3 A9 gives v = 0x03, then (0x03
  // << 6) | 0x29 = 0xE9.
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
  // A sequence cut off by the end of the string is rejected, never read past the end.
  if (i + len > n)
    return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80)
      return 0;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, which is below 0x800), values above U+10FFFF
  // that an F4 lead can still reach, and UTF-16 surrogates.
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
    return 0;
  cp = v;
  return len;
}

size_t Utf8CharAt(const std::string &s, size_t i, char32_t &cp) {
  const size_t len = Utf8SequenceAt(s, i, cp);
  if (len > 0)
    return len;
  // Relies on i < s.size(), as the header requires; the invalid byte is taken as the Latin-1 code
  // point of its value.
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
    // Code points 0x10000..0x10FFFF take four bytes; c >> 18 is then at most 4.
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
    // A code point above U+00FF has no Latin-1 byte, so U+20AC, for example, becomes '?'.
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
      // A Latin-1 byte is its own code point and needs the two-byte form: 0xE9 becomes C3 A9.
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Latin1CharToUtf8(unsigned char c) { return Latin1ToUtf8(std::string(1, char(c))); }

// ---- string helpers --------------------------------------------------------

std::string Trim(const std::string &s) {
  size_t a = 0, b = s.size();
  // Spaces, tabs, newlines and other control bytes count as blanks, since each is at or below ' '.
  // Bytes from 0x80 up are kept, so UTF-8 text is never trimmed.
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
    // Returns the difference of the first unequal upper-cased bytes, so "abc" against "ABD" gives
    // 'C' - 'D' = -1.
    if (ca != cb)
      return int(ca) - int(cb);
  }
  // When one text is a prefix of the other, the length difference decides: "ab" against "abc"
  // gives -1.
  return int(a.size()) - int(b.size());
}

bool SameText(const std::string &a, const std::string &b) { return CompareText(a, b) == 0; }

} // namespace zyr
