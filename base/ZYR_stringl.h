// String routines of the library: text routines (ZYR_stringl_text.h), number
// formatting (ZYR_stringl_numfmt.h), the regular-expression search TGrep
// (ZYR_stringl_grep.h) and, here, the scrambler: a reversible substitution of
// the character codes 1..255 drawn from a seed.
#pragma once

#include "base/ZYR_stringl_grep.h"
#include "base/ZYR_stringl_numfmt.h"
#include "base/ZYR_stringl_text.h"

#include <cstdint>
#include <string>

#include "base/zyrcore_export.h"

namespace zyr {

// The seed that the library uses when it is loaded. Programs that exchange
// scrambled texts rely on it staying the same in every build.
inline constexpr int32_t ScrambleSeed = 0x2F6B9D13;

// Rebuilds the substitution from Seed. Seeds the platform's shared
// pseudo-random generator (RandSeed) with Seed, which changes what every
// later caller of Random() draws. Runs once with ScrambleSeed when the
// library is loaded.
ZYRCORE_EXPORT void InitScramble(int32_t Seed);

// Texts are UTF-8; each character of code 0..255 (Latin-1) is replaced by its
// image, code 0 by itself. Characters above 255 and bytes that are not valid
// UTF-8 pass unchanged, so DeScramble(Scramble(t)) == t for every text.
ZYRCORE_EXPORT std::string Scramble(const std::string &Text);
ZYRCORE_EXPORT std::string DeScramble(const std::string &Text);

} // namespace zyr
