/*
 * Checks the library's mathematical constants against values computed in long double with the
 * standard math functions. It checks the floating-point limits against their rounded decimal forms
 * and numeric_limits, and the ln(n!) table against reference values and lgamma. Each constant must
 * match to a relative difference below 1e-17, finer than double's precision of about 2.2e-16, so
 * the constants must carry more than double precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/ZYR_univconst.h"

using namespace zyr;

namespace {
// Relative difference in extended precision.
long double relDiff(long double a, long double b) {
  // Dividing by the larger magnitude makes the result the same whichever argument comes first; no
  // case compares two zeros.
  return std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
}
} // namespace

TEST(UniversalConstants, AgreeWithExtendedPrecisionMath) {
  // acos(-1) gives pi in long double for the cases built on pi.
  const long double pi = std::acos(-1.0L);
  struct Case {
    const char *name;
    long double value, computed;
  } cases[] = {
      {"uc_e", uc_e, std::exp(1.0L)},
      {"uc_etom1", uc_etom1, std::exp(-1.0L)},
      {"uc_lg2", uc_lg2, std::log10(2.0L)},
      {"uc_lg5", uc_lg5, std::log10(5.0L)},
      {"uc_lge", uc_lge, std::log10(std::exp(1.0L))},
      {"uc_lgPi", uc_lgPi, std::log10(pi)},
      {"uc_ln10", uc_ln10, std::log(10.0L)},
      {"uc_ln2", uc_ln2, std::log(2.0L)},
      {"uc_lnPi", uc_lnPi, std::log(pi)},
      {"uc_PiH", uc_PiH, pi / 2},
      {"uc_PiSqr", uc_PiSqr, pi * pi},
      {"uc_Pitom1", uc_Pitom1, 1 / pi},
      {"uc_sqrt2", uc_sqrt2, std::sqrt(2.0L)},
      {"uc_sqrt2pi", uc_sqrt2pi, std::sqrt(2 * pi)},
      {"uc_sqrt2pitom1", uc_sqrt2pitom1, 1 / std::sqrt(2 * pi)},
      {"uc_GoldenR", uc_GoldenR, (1 + std::sqrt(5.0L)) / 2},
      {"uc_lnMinReal", uc_lnMinReal, std::log(uc_MinReal)},
      {"uc_lnMaxReal", uc_lnMaxReal, std::log(uc_MaxReal)},
      {"uc_lnMinSingle", uc_lnMinSingle, std::log(uc_MinSingle)},
      {"uc_lnMaxSingle", uc_lnMaxSingle, std::log(uc_MaxSingle)},
      {"uc_lnMinDouble", uc_lnMinDouble, std::log(uc_MinDouble)},
      {"uc_lnMaxDouble", uc_lnMaxDouble, std::log(uc_MaxDouble)},
      // The logarithm of the denormal limit rounded to two digits, 3.6e-4951
      // (below the limit itself, so not representable).
      {"uc_lnMinExtended", uc_lnMinExtended, std::log(3.6L) - 4951 * std::log(10.0L)},
      {"uc_lnMaxExtended", uc_lnMaxExtended, std::log(uc_MaxExtended)},
  };
  for (const Case &c : cases)
    EXPECT_LT(relDiff(c.value, c.computed), 1e-17L) << c.name;
}

TEST(UniversalConstants, LimitsAreTheRoundedDecimalValues) {
  // The limits are rounded decimal values, so the double limit 1.7e308 lies just below the true
  // maximum. The smallest limits are the denormal minimum itself.
  EXPECT_EQ(double(uc_MaxDouble), 1.7e308);
  EXPECT_LT(double(uc_MaxDouble), std::numeric_limits<double>::max());
  EXPECT_EQ(double(uc_MinDouble), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(float(uc_MaxSingle), 3.4e38f);
  EXPECT_EQ(uc_MinExtended, std::numeric_limits<long double>::denorm_min());
  EXPECT_EQ(uc_MaxExtended, 1.1e4932L);
}

TEST(UniversalConstants, LnFactorialTable) {
  // Reference values of ln(n!) to 18 significant digits.
  struct Case {
    size_t n;
    double lnFact;
  } cases[] = {
      {0, 0.0},
      {1, 0.0},
      {2, 0.693147180559945309},
      {3, 1.79175946922805500},
      {10, 15.1044125730755153},
      {20, 42.3356164607534850},
      {100, 363.739375555563490},
      {170, 706.573062245787347},
      {1000, 5912.12817848816335},
  };
  // One entry for each n from 0 to 1000.
  ASSERT_EQ(uc_LnFactorial.size(), 1001u);
  for (const Case &c : cases) {
    // ln 0! and ln 1! are zero, so they are compared exactly, since a relative error would divide
    // by zero.
    if (c.lnFact == 0.0)
      EXPECT_EQ(uc_LnFactorial[c.n], 0.0) << c.n;
    else
      EXPECT_LT(std::fabs(uc_LnFactorial[c.n] - c.lnFact) / c.lnFact, 5e-16) << c.n;
  }
  // lgamma(n + 1) equals ln(n!). Every entry from n = 2 on is non-zero and is checked against it.
  for (size_t n = 2; n <= 1000; ++n)
    EXPECT_LT(std::fabs(uc_LnFactorial[n] - double(std::lgamma(n + 1.0L))) / uc_LnFactorial[n],
              1e-15)
        << n;
}
