#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "base/ZYR_stringl.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"

using namespace zyr;

namespace {
// Images of the character codes 0..255, read back through the public API.
std::array<int, 256> mapping(std::string (*f)(const std::string &)) {
  std::array<int, 256> m{};
  for (int c = 0; c < 256; ++c) {
    const std::string out = Utf8ToLatin1(f(Latin1CharToUtf8(uint8_t(c))));
    m[size_t(c)] = out.size() == 1 ? uint8_t(out[0]) : -1;
  }
  return m;
}

// Taken while the test program starts, before any test reseeds anything.
const std::array<int, 256> gForwardAtLoad = mapping(Scramble);
const uint32_t gRandSeedAtLoad = RandSeed;

struct RestoreDefaultScramble {
  ~RestoreDefaultScramble() { InitScramble(ScrambleSeed); }
};
} // namespace

TEST(Scrambler, TablesAreInverseBijectionsWithZeroFixed) {
  RestoreDefaultScramble restore;
  for (int32_t seed : {0, 1, -1, 12345, INT32_MIN, INT32_MAX, ScrambleSeed}) {
    InitScramble(seed);
    const auto fwd = mapping(Scramble);
    const auto inv = mapping(DeScramble);
    EXPECT_EQ(fwd[0], 0) << seed;
    EXPECT_EQ(inv[0], 0) << seed;
    std::set<int> images;
    int fixedPoints = 0;
    for (int c = 1; c < 256; ++c) {
      ASSERT_GE(fwd[size_t(c)], 1) << seed;
      ASSERT_LE(fwd[size_t(c)], 255) << seed;
      images.insert(fwd[size_t(c)]);
      EXPECT_EQ(inv[size_t(fwd[size_t(c)])], c) << seed;
      fixedPoints += fwd[size_t(c)] == c;
    }
    EXPECT_EQ(images.size(), 255u) << seed;
    EXPECT_LT(fixedPoints, 20) << seed; // a real shuffle, not the identity
  }
}

TEST(Scrambler, SameSeedSameTablesOtherSeedOtherTables) {
  RestoreDefaultScramble restore;
  InitScramble(77);
  const auto a = mapping(Scramble);
  InitScramble(78);
  const auto b = mapping(Scramble);
  InitScramble(77);
  EXPECT_EQ(mapping(Scramble), a);
  EXPECT_NE(a, b);
}

TEST(Scrambler, LoadingTheLibrarySeedsWithTheFixedSeed) {
  RestoreDefaultScramble restore;
  InitScramble(ScrambleSeed);
  EXPECT_EQ(gForwardAtLoad, mapping(Scramble));
  // The shared generator was left where InitScramble leaves it.
  EXPECT_EQ(gRandSeedAtLoad, RandSeed);
}

TEST(Scrambler, ReseedsTheSharedGenerator) {
  RestoreDefaultScramble restore;
  InitScramble(4242);
  const int32_t a1 = Random(1000000), a2 = Random(1000000);
  Random(); // disturb
  InitScramble(4242);
  EXPECT_EQ(Random(1000000), a1);
  EXPECT_EQ(Random(1000000), a2);
}

TEST(Scrambler, RoundTripsEveryText) {
  RestoreDefaultScramble restore;
  std::mt19937 gen(2024);
  std::uniform_int_distribution<int> byte(0, 255), len(0, 200);
  for (int32_t seed : {ScrambleSeed, 99}) {
    InitScramble(seed);
    EXPECT_EQ(Scramble(""), "");
    EXPECT_EQ(DeScramble(""), "");
    for (int round = 0; round < 300; ++round) {
      std::string latin1, raw;
      const int n = len(gen);
      for (int i = 0; i < n; ++i) {
        latin1 += char(byte(gen));
        raw += char(byte(gen));
      }
      // A text of the codes 0..255 (held as UTF-8) keeps its character count.
      const std::string text = Latin1ToUtf8(latin1);
      const std::string s = Scramble(text);
      EXPECT_EQ(Utf8ToLatin1(s).size(), latin1.size());
      EXPECT_EQ(DeScramble(s), text);
      // Arbitrary bytes, valid UTF-8 or not, come back unchanged too.
      EXPECT_EQ(DeScramble(Scramble(raw)), raw);
    }
  }
}

TEST(Scrambler, CharactersAbove255PassUnchanged) {
  const std::string text =
      "\xE2\x82\xAC \xE6\x97\xA5 \xF0\x9F\x98\x80"; // euro, a CJK sign, an emoji
  const std::string s = Scramble(text);
  EXPECT_EQ(s.substr(0, 3), "\xE2\x82\xAC");
  EXPECT_EQ(s.substr(s.size() - 4), "\xF0\x9F\x98\x80");
  EXPECT_NE(s, text); // the blanks are scrambled
  EXPECT_EQ(DeScramble(s), text);
}
