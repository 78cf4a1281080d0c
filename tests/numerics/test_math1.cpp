/*
 * Checks the free numeric routines: SI-prefix formatting, Log10, floor and sign helpers, rounding
 * to 1-2-5 nice numbers, axis tick planning, Gaussian and Boolean random draws, a shrinking-gap
 * sort with progress hooks, insertion into fixed-length sorted arrays, decimal-integer scanning
 * and the Roman numeral symbol table. The random routines share the global RandSeed, so each test
 * seeds it first to get a repeatable sequence. SortArray reads and writes the globals ProcStat,
 * MathFeedBackProc and AbortMathProc. A fixture resets these globals around every sort test,
 * because they outlive a single test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "numerics/ZYR_math1.h"
#include "platform/ZYP_System.h"

using namespace zyr;

// ---- SI prefixes ------------------------------------------------------------------

// The argument orders of the free routines: the swapped orders do not
// compile where the types tell them apart.
template <typename... A>
auto siPrefixAccepts(int) -> decltype(SIPrefixStr(std::declval<A>()...), std::true_type{});
// The int overload is viable only when the call in its return type compiles, and it then beats the
// variadic fallback. Otherwise substitution fails and the std::false_type fallback is chosen, so
// ::value tells whether that argument list is accepted.
template <typename...>
std::false_type siPrefixAccepts(...);
template <typename... A>
auto niceTicksAccepts(int) -> decltype(CalcNiceTicks(std::declval<A>()...), std::true_type{});
template <typename...>
std::false_type niceTicksAccepts(...);
// SIPrefixStr must accept (double, int) and (int, int) but reject (int, double), so a swapped call
// with a double digit count cannot compile.
static_assert(decltype(siPrefixAccepts<double, int>(0))::value);
static_assert(decltype(siPrefixAccepts<int, int>(0))::value);
static_assert(!decltype(siPrefixAccepts<int, double>(0))::value);
static_assert(decltype(niceTicksAccepts<long double, long double, int, long double &, long double &,
                                        uint16_t &>(0))::value);
static_assert(!decltype(niceTicksAccepts<int, long double &, long double &, long double &,
                                         long double &, uint16_t &>(0))::value);

// Positive digits give that many significant digits plus a prefix letter, as 1234 with 3 gives
// 1.23k. Digits of 1, 0 or -1 keep only the integer part and the letter. Below -1 the letter takes
// the place of the decimal point, as 1234 with -3 gives 1k23. Outside the prefix range the extreme
// letters T and a stay, and digits are clamped to -9..9, so 20 gives nine significant digits,
// 1.23400000k.
TEST(SIPrefixStr, SignificantIntegerAndReplaceModes) {
  struct Case {
    double value;
    int32_t digits;
    const char *expect;
  } cases[] = {
      {0.000123, 3, "123u"},
      {-4560, 2, "-4.6k"},
      {0.5, 3, "500m"},
      {999, 3, "999"},
      {0, 3, "0.00"},
      {0, -3, "0.00"},
      {0, 1, "0"},
      {1234, 3, "1.23k"},
      {1000, 3, "1.00k"},
      {1e6, 3, "1.00M"},
      {0.001, 3, "1.00m"},
      {2.2e-9, 2, "2.2n"},
      {4.7e-12, 2, "4.7p"},
      {3.3e9, 2, "3.3G"},
      {12.5, 3, "12.5"},
      // integer part with the letter
      {1234, 1, "1k"},
      {1234, 0, "1k"},
      {1234, -1, "1k"},
      {0.5, 0, "500m"},
      // the letter in place of the decimal point
      {1234, -3, "1k23"},
      {-1234, -3, "-1k23"},
      {4.7e-6, -2, "4u7"},
      {12.5, -3, "12.5"}, // no prefix: the point stays
      // beyond the prefixes: the extreme letters stay
      {1e20, 3, "100000000T"},
      {1e20, -3, "100000000T"}, // no point to replace: appended
      {1e-20, 3, "0.0100a"},
      {2e-19, -3, "0a200"},
      // Digits clamped to -9..9
      {1234, 20, "1.23400000k"},
      {1234, -20, "1k23400000"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SIPrefixStr(c.value, c.digits), c.expect) << c.value << " " << c.digits;
}

// NaN and the infinities return text instead of throwing, so any double can be formatted.
TEST(SIPrefixStr, NonFiniteValuesGiveTextNotErrors) {
  EXPECT_EQ(SIPrefixStr(std::numeric_limits<double>::quiet_NaN(), 3), "Nan");
  EXPECT_EQ(SIPrefixStr(std::numeric_limits<double>::infinity(), 3), "+Inf");
  EXPECT_EQ(SIPrefixStr(-std::numeric_limits<double>::infinity(), 3), "-Inf");
}

// ---- elementary functions ----------------------------------------------------------

TEST(Log10, ExactAtPowersOfTenAndRaisesBelowOrAtZero) {
  struct Case {
    double x, expect;
  } cases[] = {{1, 0}, {10, 1}, {1000, 3}, {1e-3, -3}, {1e300, 300}, {2, 0.30102999566398120}};
  for (const Case &c : cases)
    EXPECT_DOUBLE_EQ(Log10(c.x), c.expect) << c.x;
  EXPECT_EQ(Log10(1000), 3.0); // exactly, so that floors of it are right

  // Zero, negatives as small as -1e-300, and NaN must all throw EMathError with a fixed message.
  // ADD_FAILURE rather than FAIL lets the loop go on to the next bad value.
  for (double bad : {0.0, -1.0, -1e-300, std::numeric_limits<double>::quiet_NaN()}) {
    try {
      Log10(bad);
      ADD_FAILURE() << "no exception for " << bad;
    } catch (const EMathError &e) {
      EXPECT_STREQ(e.what(), "logarithm: invalid argument");
    }
  }
}

// IntNeg floors toward minus infinity, so -0.5 gives -1 and -1e-12 gives -1. It saturates at the
// int32 limits and maps NaN to 0. SignOf counts 0 and -0.0 as positive (1) and any negative value,
// even -1e-300, as -1.
TEST(IntNegAndSignOf, FloorAndSign) {
  struct Case {
    double x;
    int32_t floor;
  } cases[] = {
      {-0.5, -1},
      {2.5, 2},
      {3, 3},
      {-3, -3},
      {-2.5, -3},
      {3.5, 3},
      {0.9999999, 0},
      {-1e-12, -1},
      {0, 0},
      {2147483646.5, 2147483646},
      {1e20, std::numeric_limits<int32_t>::max()},
      {-1e20, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IntNeg(c.x), c.floor) << c.x;

  EXPECT_EQ(SignOf(0), 1);
  EXPECT_EQ(SignOf(-0.0), 1);
  EXPECT_EQ(SignOf(5), 1);
  EXPECT_EQ(SignOf(-1e-300), -1);
  EXPECT_EQ(SignOf(-7), -1);
}

// ---- nice numbers -------------------------------------------------------------------

TEST(RoundToNiceNumber, OneTwoFiveOrTenTimesAPowerOfTen) {
  // The mantissa maps below 1.5 to 1, below 3 to 2, below 8 to 5, and otherwise to 10, with the
  // sign kept. So 150 gives 200, 299 gives 200 and -850 gives -1000. Zero, NaN and infinity pass
  // through unchanged.
  struct Case {
    double x, expect;
  } cases[] = {
      {1.4, 1},        {1.6, 2},
      {2.9, 2},        {3.5, 5},
      {7.9, 5},        {8.5, 10},
      {-0.04, -0.05},  {0, 0},
      {100, 100},      {150, 200},
      {299, 200},      {3e-7, 5e-7},
      {-850, -1000},   {0.999999999999999, 1},
      {1.0e15, 1e15},  {-1, -1},
      {0.0012, 0.001},
  };
  for (const Case &c : cases)
    EXPECT_DOUBLE_EQ(RoundToNiceNumber(c.x), c.expect) << c.x;
  EXPECT_TRUE(std::isnan(RoundToNiceNumber(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(RoundToNiceNumber(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
}

// Every decade from 1e-12 to 1e15, both signs: the mantissas at and just
// beside the thresholds 1.5, 3 and 8. The values are the doubles nearest to
// the decimal texts, as a user types them.
TEST(RoundToNiceNumber, ThresholdsHoldInEveryDecade) {
  struct Case {
    const char *mantissa, *nice;
  } cases[] = {
      {"1", "1"},   {"1.49", "1"}, {"1.5", "2"},  {"2.99", "2"},  {"3", "5"},
      {"7.99", "5"}, {"8", "10"},   {"9.99", "10"}, {"9.5", "10"}, {"4", "5"},
  };
  for (int e = -12; e <= 15; ++e)
    for (const Case &c : cases)
      for (const char *sign : {"", "-"}) {
        // x and expect are parsed from decimal text, so 1.5e-7 is the nearest double to that text,
        // not 1.5 * 1e-7, whose rounding could fall on the other side of a threshold. EXPECT_EQ
        // then demands the exact double of the nice text.
        const std::string exp = "e" + std::to_string(e);
        const double x = std::stod(sign + std::string(c.mantissa) + exp);
        const double expect = std::stod(sign + std::string(c.nice) + exp);
        EXPECT_EQ(RoundToNiceNumber(x), expect) << x;
      }
  // The extremes of the double range keep their decade.
  EXPECT_EQ(RoundToNiceNumber(4.9406564584124654e-324), 4.9406564584124654e-324);
  EXPECT_EQ(RoundToNiceNumber(3e-320), 5e-320);
  EXPECT_EQ(RoundToNiceNumber(1e308), 1e308);
}

// ---- tick planning -------------------------------------------------------------------

TEST(CalcNiceTicks, RangesDirectionsAndEqualEnds) {
  // The spacing follows range / minTicks by the 1-2-5 rule. The first tick is the first multiple
  // of the spacing at or beyond low, toward high, and the spacing turns negative on a falling
  // axis. For 0.13..0.87 with 4 ticks the ratio is 0.185, so the spacing is 0.1 and the first tick
  // 0.2. For -7.3..12 with 4 the ratio is 4.825, so the spacing is 2 and the first tick -6. For
  // -5..-105 with 3 the ratio is 33.3, so the spacing is -20 and the first tick -20. Equal ends
  // give distance 0, first equal to low, and 1 short tick.
  struct Case {
    long double low, high;
    int32_t minTicks;
    long double first, distance;
    uint16_t shortTicks;
  } cases[] = {
      {0, 10, 5, 0, 1, 5},
      {0, 100, 5, 0, 10, 5},
      {10, 0, 5, 10, -1, 5},
      {100, 0, 5, 100, -10, 5},
      {3.2L, 3.2L, 5, 3.2L, 0, 1},
      {3.2L, 3.2L, 0, 3.2L, 0, 1},
      {0, 10, 2, 0, 2, 4},  // ratio exactly 5: spacing 2
      {0, 20, 2, 0, 10, 5}, // ratio exactly 10: spacing 10
      {0, 4, 2, 0, 1, 5},   // ratio exactly 2: spacing 1
      {0.13L, 0.87L, 4, 0.2L, 0.1L, 5},
      {-7.3L, 12, 4, -6, 2, 4},
      {5, -5, 4, 4, -2, 4},
      {-5, -105, 3, -20, -20, 4},
      {1e6, 1e6 + 30, 3, 1e6, 10, 5},
      {0.0005L, 10, 5, 0, 1, 5}, // within a thousandth of a step: counts as at Low
      {0.002L, 10, 5, 1, 1, 5},
      {-0.0005L, -10, 5, 0, -1, 5},
      // MinTicks 0: unit spacing
      {0, 10, 0, 0, 1, 5},
      {0.5L, 30, 0, 1, 1, 1},
      {-3.5L, 2, 0, -3, 1, 5},
      // falling axis: the unit distance stays 1, the first tick the integer
      // below Low's integer part
      {10, 0, 0, 9, 1, 5},
      {2.5L, -30, 0, 1, 1, 1},
      {-3.5L, -9, 0, -4, 1, 5},
  };
  for (const Case &c : cases) {
    // Outputs are preset to values no case expects, so a call that leaves an output unset cannot
    // pass by accident.
    long double first = -99, distance = -99;
    uint16_t shortTicks = 99;
    CalcNiceTicks(c.low, c.high, c.minTicks, first, distance, shortTicks);
    // The tolerance on first is relative to its size but never below 1e-12, because first can be
    // 0.
    const long double tol = 1e-12L * std::max<long double>(1, std::fabs(c.first));
    EXPECT_NEAR(double(first), double(c.first), double(tol))
        << double(c.low) << ".." << double(c.high) << " / " << c.minTicks;
    EXPECT_NEAR(double(distance), double(c.distance), 1e-15 * std::fabs(double(c.distance)))
        << double(c.low) << ".." << double(c.high) << " / " << c.minTicks;
    EXPECT_EQ(shortTicks, c.shortTicks)
        << double(c.low) << ".." << double(c.high) << " / " << c.minTicks;
  }
}

// The spacing for a ratio r = range / MinTicks of 10^k x (1 .. 10): 1 x 10^k
// up to r = 2 x 10^k inclusive, 2 x 10^k up to 5 x 10^k inclusive, then
// 5 x 10^k, and 10^(k+1) from r = 10^(k+1) on.
TEST(CalcNiceTicks, ExactOneTwoFiveSpacingRule) {
  // The range is nice * factor * minTicks, so the ratio lands exactly on, just above or just below
  // a 1, 2 or 5 boundary. For k 0, mantissa 2, factor 0.9999 and minTicks 3 the range is 5.9994
  // and the ratio 1.9998, giving spacing 1 and 5 short ticks.
  const int mantissas[3] = {1, 2, 5};
  for (int k = -6; k <= 6; ++k) {
    // For negative k the power is 1 / 10^-k. 10^-k is an integer exactly representable down to k =
    // -6, so only the division rounds.
    const long double p = k >= 0 ? std::pow(10.0L, k) : 1 / std::pow(10.0L, -k);
    for (int j = 0; j < 3; ++j) {
      const long double nice = mantissas[j] * p;
      struct Expect {
        long double factor, spacing;
        uint16_t shortTicks;
      } expects[] = {
          // exactly 1, 2 or 5: 1 for both 1 and 2, 2 for 5
          {1.0L, j == 2 ? 2 * p : p, uint16_t(j == 2 ? 4 : 5)},
          // a little above: the mantissa itself
          {1.0001L, nice, uint16_t(j == 1 ? 4 : 5)},
          {1.3L, nice, uint16_t(j == 1 ? 4 : 5)},
          // a little below: the next smaller nice number
          {0.9999L,
           j == 0   ? p / 2
           : j == 1 ? p
                    : 2 * p,
           uint16_t(j == 2 ? 4 : 5)},
      };
      for (int32_t minTicks : {1, 3, 4, 7}) {
        for (const Expect &e : expects) {
          long double first, distance;
          uint16_t shortTicks;
          // Low is 0, so only the ratio decides the spacing, and the first tick is not checked
          // here.
          CalcNiceTicks(0, nice * e.factor * minTicks, minTicks, first, distance, shortTicks);
          EXPECT_NEAR(double(distance), double(e.spacing), double(e.spacing) * 1e-12)
              << "k " << k << " m " << mantissas[j] << " f " << double(e.factor) << " n "
              << minTicks;
          EXPECT_EQ(shortTicks, e.shortTicks)
              << "k " << k << " m " << mantissas[j] << " f " << double(e.factor);
        }
      }
    }
  }
}

TEST(CalcNiceTicks, FirstTickIsFirstMultipleAtOrBeyondLow) {
  RandSeed = 4711;
  for (int i = 0; i < 2000; ++i) {
    // Each case draws a low, a signed range and minTicks from the shared generator. Equal ends are
    // skipped because they give distance 0, which the checks below cannot use.
    const long double low = (Random() - 0.5) * std::pow(10.0, Random(12) - 6);
    const long double high = low + (Random() - 0.5) * std::pow(10.0, Random(12) - 6);
    const int32_t minTicks = 1 + Random(10);
    if (low == high)
      continue;
    long double first, distance;
    uint16_t shortTicks;
    CalcNiceTicks(low, high, minTicks, first, distance, shortTicks);
    ASSERT_NE(distance, 0);
    const long double dir = high > low ? 1 : -1;
    EXPECT_EQ(distance > 0, high > low);
    // first / distance must be close to an integer, that is, first must be a multiple of the
    // spacing.
    const long double steps = first / distance;
    EXPECT_NEAR(double(steps), std::round(double(steps)), 1e-6);
    // at or beyond Low (0.1 % tolerance), and the tick before it is not
    EXPECT_LE(double(dir * (low - first)), double(0.001L * std::fabs(distance)) * 1.0000001);
    EXPECT_GT(double(dir * (low - (first - distance))), double(0.001L * std::fabs(distance)));
    // at least MinTicks intervals, at most 2.5 times as many
    const long double intervals = std::fabs(high - low) / std::fabs(distance);
    EXPECT_GE(double(intervals), minTicks * (1 - 1e-9));
    EXPECT_LE(double(intervals), minTicks * 2.5 * (1 + 1e-9));
  }
}

TEST(CalcNiceTicks, BadArgumentsRaiseMathError) {
  long double first, distance;
  uint16_t shortTicks;
  // A negative minTicks, a NaN end and an infinite end must each throw EMathError.
  EXPECT_THROW(CalcNiceTicks(0, 10, -1, first, distance, shortTicks), EMathError);
  EXPECT_THROW(CalcNiceTicks(std::numeric_limits<long double>::quiet_NaN(), 10, 5, first, distance,
                             shortTicks),
               EMathError);
  EXPECT_THROW(CalcNiceTicks(0, std::numeric_limits<long double>::infinity(), 5, first, distance,
                             shortTicks),
               EMathError);
}

TEST(CalcNiceTicks, HugeOffsetWithTinyRangeEnds) {
  // A step far below the resolution of Low must not loop for ever.
  long double first, distance;
  uint16_t shortTicks;
  // Only termination, a positive distance and a first tick near 1e30 are checked, since the exact
  // tick depends on the long double precision.
  CalcNiceTicks(1e30L, 1e30L * (1 + 1e-17L), 5, first, distance, shortTicks);
  EXPECT_GT(distance, 0);
  EXPECT_NEAR(double(first / 1e30L), 1.0, 1e-15);
}

// ---- random numbers -------------------------------------------------------------------

TEST(GaussRandom, StandardNormalFromTheSharedGenerator) {
  // The sample mean, the variance and the share inside one standard deviation (0.6827 for a
  // standard normal) are checked with tolerances that fit 200000 draws.
  RandSeed = 12345;
  const int n = 200000;
  double sum = 0, sum2 = 0;
  int within1 = 0;
  for (int i = 0; i < n; ++i) {
    const double g = GaussRandom();
    sum += g;
    sum2 += g * g;
    if (std::fabs(g) < 1)
      ++within1;
  }
  const double mean = sum / n;
  const double var = sum2 / n - mean * mean;
  EXPECT_NEAR(mean, 0, 0.01);
  EXPECT_NEAR(var, 1, 0.015);
  EXPECT_NEAR(double(within1) / n, 0.6827, 0.005);
}

TEST(GaussRandom, EverySecondValueComesFromTheCache) {
  RandSeed = 99;
  // Empty the cache: a call that draws nothing used the cached value.
  uint32_t before = RandSeed;
  GaussRandom();
  if (RandSeed != before)
    GaussRandom();
  // In each pair the first draw advances RandSeed. The second leaves it unchanged because it
  // returns the value cached by the first, and the two values differ.
  for (int pair = 0; pair < 50; ++pair) {
    before = RandSeed;
    const double a = GaussRandom();
    EXPECT_NE(RandSeed, before) << pair;
    before = RandSeed;
    const double b = GaussRandom();
    EXPECT_EQ(RandSeed, before) << pair;
    EXPECT_NE(a, b);
  }
  // The same seed gives the same sequence.
  RandSeed = 7;
  std::vector<double> first;
  for (int i = 0; i < 10; ++i)
    first.push_back(GaussRandom());
  // Ten draws leave the cache empty again, as the pair loop did before the first run, so both runs
  // start from seed 7 with an empty cache and must match.
  RandSeed = 7;
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(GaussRandom(), first[size_t(i)]) << i;
}

// Frequencies must match p within 0.01. Any p of 1 or more is always true, and any p of 0 or less,
// or NaN, is always false.
TEST(RandomBoolean, ProbabilityAndBounds) {
  RandSeed = 2024;
  const int n = 100000;
  for (double p : {0.1, 0.3, 0.75}) {
    int hits = 0;
    for (int i = 0; i < n; ++i)
      hits += RandomBoolean(p) ? 1 : 0;
    EXPECT_NEAR(double(hits) / n, p, 0.01) << p;
  }
  for (int i = 0; i < 1000; ++i) {
    EXPECT_TRUE(RandomBoolean(1));
    EXPECT_TRUE(RandomBoolean(7.5));
    EXPECT_FALSE(RandomBoolean(0));
    EXPECT_FALSE(RandomBoolean(-2));
    EXPECT_FALSE(RandomBoolean(std::numeric_limits<double>::quiet_NaN()));
  }
}

// ---- sorting ----------------------------------------------------------------------

namespace {
// Records the MathFeedBackProc calls: how many there were, the last value passed, and whether each
// value was exactly one more than the previous one.
int gFeedbackCalls = 0;
double gLastFeedback = 0;
bool gFeedbackInOrder = true;
void countFeedback(double stateCnt) {
  if (gFeedbackCalls > 0 && stateCnt != gLastFeedback + 1)
    gFeedbackInOrder = false;
  ++gFeedbackCalls;
  gLastFeedback = stateCnt;
}

// Starts each test with ProcStat at 100, countFeedback installed and an empty record. TearDown
// removes the hook and clears AbortMathProc, because both are globals shared with later tests.
class SortArrayHooks : public ::testing::Test {
protected:
  void SetUp() override {
    gFeedbackCalls = 0;
    gLastFeedback = 0;
    gFeedbackInOrder = true;
    ProcStat = 100;
    MathFeedBackProc = countFeedback;
  }
  void TearDown() override {
    MathFeedBackProc = nullptr;
    AbortMathProc = false;
  }
};
} // namespace

// Each pass must add 1 to ProcStat and call the hook with the new value. Empty and one-element
// arrays need no pass. Gaps shrink by truncating division by 1.3, so 10 elements give 7, 5, 3, 2,
// 1. Gap 1 repeats until a pass swaps nothing, so the already sorted {1, 2} takes one pass and {2,
// 1} takes two.
TEST_F(SortArrayHooks, OnePassPerGapAndFinalCheckingPass) {
  struct Case {
    std::vector<double> values;
    bool ascending;
    int passes;
  } cases[] = {
      {{}, true, 0},
      {{5}, true, 0},
      {{1, 2}, true, 1},
      {{2, 1}, true, 2},
      {{1, 2}, false, 2},
      {{2, 1}, false, 1},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, 5}, // gaps 7 5 3 2 1
      {{3, 3, 3}, true, 2},                      // gaps 2 1
  };
  for (const Case &c : cases) {
    // SetUp is called again by hand so each case starts from ProcStat 100 and no recorded calls.
    SetUp();
    std::vector<double> v = c.values;
    SortArray(v, c.ascending);
    std::vector<double> expect = c.values;
    if (c.ascending)
      std::sort(expect.begin(), expect.end());
    else
      std::sort(expect.begin(), expect.end(), std::greater<double>());
    EXPECT_EQ(v, expect);
    EXPECT_EQ(ProcStat, 100 + c.passes) << c.values.size();
    EXPECT_EQ(gFeedbackCalls, c.passes);
    if (c.passes > 0) {
      EXPECT_EQ(gLastFeedback, ProcStat);
    }
  }
}

TEST_F(SortArrayHooks, MillionRandomDoublesBothOrders) {
  RandSeed = 31337;
  std::vector<double> values(1000000);
  for (double &x : values)
    x = (Random() - 0.5) * 1e6;
  values[10] = values[20] = values[30]; // some duplicates

  // Passes over gaps above 1: n / 1.3, then / 1.3 ... down to 1.
  int gapPasses = 0;
  // gapPasses counts every gap down to and including the first gap of 1, which is the least number
  // of passes the sort can make.
  for (size_t gap = values.size(); gap > 1;) {
    gap = size_t(double(gap) / 1.3);
    if (gap == 0)
      gap = 1;
    ++gapPasses;
  }

  for (bool ascending : {true, false}) {
    SetUp();
    AbortMathProc = true; // not tested by the sort
    std::vector<double> v = values;
    SortArray(v, ascending);
    std::vector<double> expect = values;
    if (ascending)
      std::sort(expect.begin(), expect.end());
    else
      std::sort(expect.begin(), expect.end(), std::greater<double>());
    EXPECT_TRUE(v == expect) << ascending;
    // ProcStat rose by one per pass from the 100 set in SetUp, so the difference is the pass
    // count. It must equal the hook calls, made in unbroken sequence.
    const double passes = ProcStat - 100;
    EXPECT_EQ(passes, gFeedbackCalls);
    EXPECT_TRUE(gFeedbackInOrder);
    EXPECT_GE(passes, gapPasses);      // every gap has its pass ...
    EXPECT_LE(passes, gapPasses + 20); // ... and gap 1 runs only a few more
  }
}

// The int32 overloads must sort the full range, INT32_MIN and INT32_MAX included, in both orders
// and through both the vector form and the pointer-and-count form. They must leave ProcStat and
// the hook untouched.
TEST_F(SortArrayHooks, IntegerOverloadSortsWithoutTouchingTheHooks) {
  std::vector<int32_t> codes = {17, -3, 2147483647, 0, 17, -2147483647 - 1, 42, 5};
  std::vector<int32_t> v = codes;
  SortArray(v, false);
  EXPECT_EQ(v, (std::vector<int32_t>{2147483647, 42, 17, 17, 5, 0, -3, -2147483647 - 1}));
  v = codes;
  SortArray(v, true);
  EXPECT_EQ(v, (std::vector<int32_t>{-2147483647 - 1, -3, 0, 5, 17, 17, 42, 2147483647}));
  int32_t fixed[8] = {1, 8, 2, 7, 3, 6, 4, 5};
  SortArray(fixed, 8, false);
  EXPECT_EQ(std::vector<int32_t>(fixed, fixed + 8), (std::vector<int32_t>{8, 7, 6, 5, 4, 3, 2, 1}));
  std::vector<int32_t> empty;
  SortArray(empty, true);
  EXPECT_EQ(ProcStat, 100);
  EXPECT_EQ(gFeedbackCalls, 0);
}

// ---- sorted arrays -------------------------------------------------------------------

TEST(SortIntoArray, InsertsKeepsLengthAndRefusesAsTold) {
  // The array keeps its length: the value goes in at its sorted place and the last element drops
  // off. For example, 4 into {1, 3, 5, 7} goes in at 2 and 7 drops off. The result is -1 when the
  // value would fall past the end, when it equals an element and duplicates are refused, or when
  // the array is empty. With duplicates allowed, the value goes in front of the equal elements.
  struct Case {
    std::vector<double> arr;
    double value;
    bool ascending, allowDuplicates;
    std::vector<double> expect;
    int32_t result;
  } cases[] = {
      {{1, 3, 5, 7}, 4, true, false, {1, 3, 4, 5}, 2},
      {{1, 3, 5, 7}, 9, true, false, {1, 3, 5, 7}, -1},
      {{1, 3, 5, 7}, 3, true, false, {1, 3, 5, 7}, -1},
      {{1, 3, 5, 7}, 3, true, true, {1, 3, 3, 5}, 1},
      {{1, 3, 3, 7}, 3, true, true, {1, 3, 3, 3}, 1}, // in front of the equal ones
      {{1, 3, 5, 7}, 0, true, false, {0, 1, 3, 5}, 0},
      {{1, 3, 5, 7}, 7, true, false, {1, 3, 5, 7}, -1},
      {{1, 3, 5, 7}, 7, true, true, {1, 3, 5, 7}, 3},
      {{1, 3, 5, 7}, 6.5, true, false, {1, 3, 5, 6.5}, 3},
      {{9, 7, 5, 3}, 6, false, false, {9, 7, 6, 5}, 2},
      {{9, 7, 5, 3}, 2, false, false, {9, 7, 5, 3}, -1},
      {{9, 7, 5, 3}, 10, false, false, {10, 9, 7, 5}, 0},
      {{9, 7, 5, 3}, 7, false, false, {9, 7, 5, 3}, -1},
      {{9, 7, 5, 3}, 7, false, true, {9, 7, 7, 5}, 1},
      {{5}, 4, true, false, {4}, 0},
      {{5}, 6, true, false, {5}, -1},
      {{}, 1, true, true, {}, -1},
  };
  for (const Case &c : cases) {
    std::vector<double> v = c.arr;
    EXPECT_EQ(SortIntoArray(v, c.value, c.ascending, c.allowDuplicates), c.result) << c.value;
    EXPECT_EQ(v, c.expect) << c.value;
  }
}

// The best array starts filled with 1e30 so any real distance is accepted. Each accepted position
// is repeated in index by InsertIntoArray, so both arrays shift alike. The 0.5 at i = 7 goes in at
// 0, ahead of the 0.5 from i = 4, and pushes out index 1.
TEST(SortIntoArray, KeepsTheKBestWithAParallelIndexArray) {
  // The three smallest distances and their indices, as a nearest-neighbour
  // search keeps them.
  const double dist[] = {5.5, 2.0, 9.0, 2.0, 0.5, 7.0, 3.0, 0.5};
  std::vector<double> best(3, 1e30);
  std::vector<int32_t> index(3, -1);
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t at = SortIntoArray(best, dist[i], true, true);
    if (at >= 0)
      InsertIntoArray(index, i, at);
  }
  EXPECT_EQ(best, (std::vector<double>{0.5, 0.5, 2.0}));
  // later equal values stand in front of earlier ones
  EXPECT_EQ(index, (std::vector<int32_t>{7, 4, 3}));
}

// The length stays fixed: elements from index upward shift up one and the last drops off. An index
// outside 0..size-1 leaves the array unchanged, as does any insert into an empty array.
TEST(InsertIntoArray, ShiftsUpAndIgnoresIndicesOutside) {
  struct Case {
    int32_t value, index;
    std::vector<int32_t> expect;
  } cases[] = {
      {9, 0, {9, 1, 2, 3}}, {9, 2, {1, 2, 9, 3}},  {9, 3, {1, 2, 3, 9}},
      {9, 4, {1, 2, 3, 4}}, {9, -1, {1, 2, 3, 4}}, {9, 1000, {1, 2, 3, 4}},
  };
  for (const Case &c : cases) {
    std::vector<int32_t> v = {1, 2, 3, 4};
    InsertIntoArray(v, c.value, c.index);
    EXPECT_EQ(v, c.expect) << c.index;
  }
  std::vector<int32_t> empty;
  InsertIntoArray(empty, 1, 0);
  EXPECT_TRUE(empty.empty());
}

TEST(Exchange, SwapsTheTwoVariables) {
  int32_t a = 1, b = -2;
  ExchangeInts(a, b);
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 1);
  double x = 1.5, y = -2.5;
  ExchangeDoubles(x, y);
  EXPECT_EQ(x, -2.5);
  EXPECT_EQ(y, 1.5);
  // 1e4000L lies beyond the double range, so where long double is wider, a swap that went through
  // a double would change it.
  long double p = 1.25L, q = 1e4000L;
  ExchangeExtendeds(p, q);
  EXPECT_EQ(p, 1e4000L);
  EXPECT_EQ(q, 1.25L);
}

// ---- decimal integers ---------------------------------------------------------------

TEST(IsValidDecInt, SignThenDigitsOnly) {
  // Valid text is at most one sign followed by at least one digit and nothing else. Leading zeros
  // are allowed, and spaces anywhere make the text invalid.
  struct Case {
    const char *text;
    bool valid;
  } cases[] = {
      {"+", false}, {"-12", true},  {"1-2", false}, {"", false},    {"7", true},
      {"-", false}, {"+0", true},   {"007", true},  {" 1", false},  {"1 ", false},
      {"a", false}, {"12a", false}, {"--1", false}, {"+-1", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsValidDecInt(c.text), c.valid) << '"' << c.text << '"';
}

TEST(ScanDecimal, ValueAndPositionAfterIt) {
  // ix is a 1-based position that is left just after the number read. "  -42x" from 1 gives -42
  // with ix 6 at the x. "12 34" from 3 skips the space and gives 34 with ix 6. "abc" gives 0 and
  // leaves ix at 1, while "-" gives 0 but moves ix past the sign.
  struct Case {
    const char *text;
    int32_t ix, expect, expectIx;
  } cases[] = {
      {"  -42x", 1, -42, 6}, {"+7", 1, 7, 3}, {"abc", 1, 0, 1},  {"12 34", 3, 34, 6},
      {"-", 1, 0, 2},        {"", 5, 0, 5},   {"x99", 2, 99, 4}, {"  ", 1, 0, 2},
  };
  for (const Case &c : cases) {
    int32_t ix = c.ix;
    EXPECT_EQ(ScanDecimal(c.text, ix), c.expect) << '"' << c.text << '"';
    EXPECT_EQ(ix, c.expectIx) << '"' << c.text << '"';
  }
}

// The 13 symbols in ascending order of value; written greedily from the
// largest, they give the usual Roman numerals.
TEST(RomanNumeralSymbols, ThirteenSymbolsInAscendingOrderOfValue) {
  const std::vector<std::string> expected = {"I", "IV", "V",  "IX", "X",  "XL", "L",
                                             "XC", "C", "CD", "D",  "CM", "M"};
  ASSERT_EQ(std::size(RomanNumeralSymbols), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(std::string(RomanNumeralSymbols[i]), expected[i]) << i;
  const int values[13] = {1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500, 900, 1000};
  // Takes the largest symbol that still fits, repeatedly; 1994 becomes M, CM, XC, IV.
  const auto roman = [&](int n) {
    std::string s;
    for (int i = 12; i >= 0; --i)
      for (; n >= values[i]; n -= values[i])
        s += RomanNumeralSymbols[i];
    return s;
  };
  EXPECT_EQ(roman(1994), "MCMXCIV");
  EXPECT_EQ(roman(2026), "MMXXVI");
  EXPECT_EQ(roman(49), "XLIX");
}
