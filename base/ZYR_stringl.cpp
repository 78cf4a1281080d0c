/*
 * Builds, from a seed, a random permutation of the byte values 1..255 and its inverse, and applies
 * one or the other to the Latin-1 characters of UTF-8 texts. The tables are filled once when the
 * library is loaded.
 */
#include "base/ZYR_stringl.h"

#include <array>

#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Entry 0 stays 0 in both tables, so code 0 maps to itself.
std::array<uint8_t, 256> forwardTable{};
std::array<uint8_t, 256> inverseTable{};

std::string translate(const std::string &Text, const std::array<uint8_t, 256> &table) {
  std::string out;
  // A Latin-1 character of one UTF-8 byte may map to one of two bytes, so the output can grow by
  // up to half.
  out.reserve(Text.size() + Text.size() / 2);
  size_t i = 0;
  while (i < Text.size()) {
    char32_t code = 0;
    const size_t len = Utf8SequenceAt(Text, i, code);
    if (len == 0) { // a stray byte: kept as it is
      out += Text[i++];
    } else if (code > 0xFF) {
      out.append(Text, i, len);
      i += len;
    } else {
      // The image is re-encoded as UTF-8, so the result is again valid UTF-8 wherever the input
      // was.
      out += Latin1CharToUtf8(table[code]);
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
  // Random(255) + 1 draws 1..255, and a draw is repeated until it hits an unused image. That makes
  // forwardTable a permutation and inverseTable its exact inverse.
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
