#include "base/ZYR_dstruct.h"

#include <cmath>

#include "base/ZYR_floatscan_p.h"
#include "base/ZYR_univconst.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

bool NextCombination(TCombination &Comb, int32_t Nmax) {
  const int k = Comb[0];
  if (k == 0)
    return false;
  if (Nmax > 255)
    Nmax = 255;
  // Find the rightmost element below its largest value Nmax - k + p.
  int p = k;
  while (Comb[size_t(p)] >= Nmax - k + p) {
    if (p == 1)
      return false;
    --p;
  }
  // Comb[p] < Nmax - k + p <= 255 - (k - p), so no later element passes 255.
  ++Comb[size_t(p)];
  for (int j = p + 1; j <= k; ++j)
    Comb[size_t(j)] = uint8_t(Comb[size_t(j - 1)] + 1);
  return true;
}

namespace {
// One step on level m: moves the value n + 1 - m one place to the right
// within Perm[1..m], or, when it already stands at m, steps level m - 1 and
// brings it back to position 1. Changes nothing when it returns false.
bool permutationStep(TCombination &Perm, int n, int m) {
  if (m <= 1)
    return false;
  const uint8_t v = uint8_t(n + 1 - m);
  int q = 1;
  while (q <= m && Perm[size_t(q)] != v)
    ++q;
  if (q > m) // not a permutation of 1..n
    return false;
  if (q != m) {
    Perm[size_t(q)] = Perm[size_t(q + 1)];
    Perm[size_t(q + 1)] = v;
    return true;
  }
  if (!permutationStep(Perm, n, m - 1))
    return false;
  for (int j = m; j >= 2; --j)
    Perm[size_t(j)] = Perm[size_t(j - 1)];
  Perm[1] = v;
  return true;
}
} // namespace

bool NextPermutation(TCombination &Perm) {
  const int n = Perm[0];
  return permutationStep(Perm, n, n);
}

int32_t IndexOfNearestArrayValue(double x, const TDoubleArray &Arr) {
  double best = double(uc_MaxDouble);
  int32_t result = -1;
  for (size_t i = 0; i < Arr.size(); ++i) {
    const double d = std::fabs(Arr[i] - x);
    if (!(d >= best)) { // closer, or unordered (a NaN on either side)
      result = int32_t(i);
      best = d;
    }
  }
  return result;
}

int32_t IndexOfNearestArrayValue(int32_t x, const TIntArray &Arr) {
  double best = double(uc_MaxDouble);
  int32_t result = -1;
  for (size_t i = 0; i < Arr.size(); ++i) {
    // The exact distance: it may exceed the 32-bit range.
    const double d = std::fabs(double(int64_t(Arr[i]) - int64_t(x)));
    if (d < best) {
      result = int32_t(i);
      best = d;
    }
  }
  return result;
}

bool IsDecimalIntString(const std::string &Text) {
  if (Text.empty())
    return false;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (Text.size() == 1)
    return isDigit(Text[0]);
  if (!isDigit(Text[0]) && Text[0] != '+' && Text[0] != '-')
    return false;
  for (size_t i = 1; i < Text.size(); ++i)
    if (!isDigit(Text[i]))
      return false;
  return true;
}

bool IsValidFPString(const std::string &Text, bool ExpAllowed, uint8_t SepMode) {
  int32_t mode = SepMode;
  if (mode == 0)
    mode = FormatSettings.DecimalSeparator == '.' ? 1 : 2;
  if (Text.empty())
    return false;
  int64_t pos = 1;
  return floatscan::Run(Text, ExpAllowed, mode, pos, nullptr, /*StopOnLargeExp=*/true) ==
         floatscan::TScanEnd::Done;
}

} // namespace zyr
