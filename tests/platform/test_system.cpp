/*
 * Checks core runtime helpers: rounding and truncation with their range errors, the shared seeded
 * random generator, the TSet operators and the exception hierarchy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/ZYP_System.h"

using namespace zyr;

// Exact halves go to the even neighbour and other values to the nearest. 1e15 + 0.5 is an exact
// tie in a double, so it goes to the even 1e15.
TEST(Rounding, RoundHalvesToEven) {
  struct Case {
    double x;
    int64_t expect;
  } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},  {-2.5, -2}, {-0.5, 0},
               {3.5, 4},   {0.49, 0},  {0.51, 1}, {-1.5, -2}, {1e15 + 0.5, 1000000000000000},
               {-3.7, -4}, {2.4999, 2}};
  for (const Case &c : cases)
    EXPECT_EQ(Round(c.x), c.expect) << c.x;
  EXPECT_EQ(Round(2.5L), 2);
  EXPECT_EQ(Round(3.5L), 4);
}

TEST(Rounding, TruncFracIntTowardZero) {
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_EQ(Trunc(2.7), 2);
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
  EXPECT_DOUBLE_EQ(Int(-2.75), -2.0);
}

// Values that do not fit an int64_t, NaN and infinity all raise instead of returning a value.
TEST(Rounding, OutOfRangeRaisesRangeError) {
  EXPECT_THROW(Round(1e300), ERangeError);
  EXPECT_THROW(Trunc(std::nan("")), ERangeError);
  EXPECT_THROW(Round(INFINITY), ERangeError);
}

TEST(SharedRandom, SeedFixesTheSequenceForEveryCaller) {
  // RandSeed is global state, and setting it again replays the same sequence.
  RandSeed = 12345;
  int32_t a[5];
  for (int32_t &v : a)
    v = Random(1000);
  RandSeed = 12345;
  for (int32_t v : a)
    EXPECT_EQ(Random(1000), v);
}

TEST(SharedRandom, RangesAreRespected) {
  RandSeed = 1;
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int32_t r = Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    seen.insert(r);
    const double f = Random();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
  }
  // All seven values turn up in 2000 draws. A bound of 0 or below gives 0.
  EXPECT_EQ(seen.size(), 7u); // every value turns up
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
}

enum TColorKind : uint8_t { ckRed, ckGreen, ckBlue, ckAlpha };

// += is union, -= difference, <= subset and * intersection.
TEST(Sets, UnionDifferenceMembership) {
  using TColorKinds = TSet<TColorKind>;
  TColorKinds s{ckRed, ckBlue};
  EXPECT_TRUE(s.Contains(ckRed));
  EXPECT_FALSE(s.Contains(ckGreen));
  s += TColorKinds{ckGreen};
  s -= TColorKinds{ckRed};
  EXPECT_EQ(s, (TColorKinds{ckGreen, ckBlue}));
  EXPECT_TRUE(TColorKinds{ckBlue} <= s);
  EXPECT_FALSE(TColorKinds{ckAlpha} <= s);
  EXPECT_TRUE((s * TColorKinds{ckAlpha}).Empty());
}

TEST(Exceptions, MessageAndHierarchy) {
  try {
    throw EInOutError("disk full", 28);
  } catch (const Exception &e) {
    EXPECT_EQ(e.Message(), "disk full");
    EXPECT_STREQ(e.what(), "disk full");
    EXPECT_EQ(dynamic_cast<const EInOutError &>(e).ErrorCode, 28);
  }
}
