// Data structures and the routines around them: combinations and
// permutations, nearest-value search, number-text validity tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"

namespace zyr {

// Element 0 holds the number of used elements (k or n); elements 1..k hold
// the combination or permutation.
using TCombination = std::array<uint8_t, 256>;

// Steps Comb[1..k] (k = Comb[0], strictly increasing values of 1..Nmax) to
// the next k-combination in lexicographic order, starting from 1, 2, ..., k.
// Returns false, leaving Comb unchanged, after the last one. Nmax above 255
// counts as 255; k = 0 has no next combination.
ZYRCORE_EXPORT bool NextCombination(TCombination &Comb, int32_t Nmax);

// Steps Perm[1..n] (n = Perm[0], a permutation of 1..n, starting from
// 1, 2, ..., n) to the next permutation; returns false, leaving Perm
// unchanged, after the last one (n, n - 1, ..., 1). A broken permutation
// ends the sequence early; it is never read or written beyond Perm[n].
ZYRCORE_EXPORT bool NextPermutation(TCombination &Perm);

// 0-based index of the element nearest to x (of equal distances the first);
// -1 for an empty array. Elements farther away than uc_MaxDouble are never
// chosen; a distance that is not a number is taken and replaced by any later
// element.
ZYRCORE_EXPORT int32_t IndexOfNearestArrayValue(double x, const TDoubleArray &Arr);
ZYRCORE_EXPORT int32_t IndexOfNearestArrayValue(int32_t x, const TIntArray &Arr);

// An optionally signed decimal integer without blanks ("+5", "-007").
ZYRCORE_EXPORT bool IsDecimalIntString(const std::string &Text);

// True when Text starts, after optional blanks, with a floating-point number
// followed by the end or a character that ends a number. SepMode 1 accepts
// ".", 2 ",", 3 both, 0 the platform's decimal separator, others neither.
// An exponent beyond 4200 makes the text invalid.
ZYRCORE_EXPORT bool IsValidFPString(const std::string &Text, bool ExpAllowed, uint8_t SepMode);

} // namespace zyr

#include "base/ZYR_dstruct_assoc.h"
#include "base/ZYR_dstruct_bits.h"
#include "base/ZYR_dstruct_checksum.h"
#include "base/ZYR_dstruct_featmat.h"
#include "base/ZYR_dstruct_fifo.h"
#include "base/ZYR_dstruct_strarray.h"
