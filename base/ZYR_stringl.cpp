#include "base/ZYR_stringl.h"

#include <array>

#include "platform/ZYP_System.h"

namespace zyr {

namespace {

std::array<uint8_t, 256> forwardTable{};
std::array<uint8_t, 256> inverseTable{};

// Length of the well-formed UTF-8 sequence at s[i] (1..4), or 0 when the
// byte there does not start one (shortest form, no surrogates, <= U+10FFFF).
size_t utf8SequenceLength(const std::string &s, size_t i, uint32_t &code) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const size_t n = s.size();
  const unsigned char c = b(i);
  if (c < 0x80) {
    code = c;
    return 1;
  }
  size_t len;
  uint32_t cp, min;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > n)
    return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80)
      return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  code = cp;
  return len;
}

void appendLatin1(std::string &out, uint8_t code) {
  if (code < 0x80) {
    out += char(code);
  } else {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  }
}

std::string translate(const std::string &Text, const std::array<uint8_t, 256> &table) {
  std::string out;
  out.reserve(Text.size() + Text.size() / 2);
  size_t i = 0;
  while (i < Text.size()) {
    uint32_t code = 0;
    const size_t len = utf8SequenceLength(Text, i, code);
    if (len == 0) { // a stray byte: kept as it is
      out += Text[i++];
    } else if (code > 0xFF) {
      out.append(Text, i, len);
      i += len;
    } else {
      appendLatin1(out, table[code]);
      i += len;
    }
  }
  return out;
}

} // namespace

void InitScramble(int32_t Seed) {
  RandSeed = uint32_t(Seed);
  forwardTable.fill(0);
  inverseTable.fill(0);
  for (int k = 1; k <= 255; ++k) {
    int r;
    do
      r = Random(255) + 1;
    while (inverseTable[size_t(r)] != 0);
    forwardTable[size_t(k)] = uint8_t(r);
    inverseTable[size_t(r)] = uint8_t(k);
  }
}

std::string Scramble(const std::string &Text) { return translate(Text, forwardTable); }

std::string DeScramble(const std::string &Text) { return translate(Text, inverseTable); }

namespace {
// Every program that loads the library scrambles alike from the start.
const bool scrambleReady = [] {
  InitScramble(ScrambleSeed);
  return true;
}();
} // namespace

} // namespace zyr
