#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "numerics/ZYR_datatable.h"

using namespace zyr;

namespace {

// A mixed table of 4 columns x 6 rows:
//   column 1 Nominal, values 100.. (never counted)
//   column 2 Ratio:    4, 1, NAN, 3, ###, 2   (marked NaN and empty skipped)
//   column 3 Ordinal,  values 50.. (never counted)
//   column 4 Interval: all cells empty
class MixedTable : public ::testing::Test {
protected:
  void SetUp() override {
    t.Resize(4, 6);
    t.SetMScaleType(1, 1);
    t.SetMScaleType(2, 4);
    t.SetMScaleType(3, 2);
    const double col2[] = {4, 1, 99, 3, -99, 2};
    for (int32_t r = 1; r <= 6; ++r) {
      t.SetElem(1, r, 100 + r);
      t.SetElem(2, r, col2[r - 1]);
      t.SetElem(3, r, 50 + r);
      t.SetElem(4, r, 7);
      t.SetCellState(4, r, 0x02);
    }
    t.SetCellState(2, 3, 0x01);
    t.SetCellState(2, 5, 0x02);
    t.SetCellState(2, 1, 0x40); // marks alone do not exclude
    t.SetCellState(2, 2, 0x80);
  }
  TDataTable t{nullptr};
};

} // namespace

TEST_F(MixedTable, OnlyNumbersOfIntervalAndRatioColumnsCount) {
  EXPECT_EQ(t.CountNumData(0, 0, 0, 0), 4);
  double lo, hi;
  EXPECT_EQ(t.MinMax(0, 0, 0, 0, lo, hi), 4);
  EXPECT_EQ(lo, 1.0);
  EXPECT_EQ(hi, 4.0);
  double mean, var;
  EXPECT_EQ(t.MeanVar(0, 0, 0, 0, mean, var), 4);
  EXPECT_DOUBLE_EQ(mean, 2.5);
  EXPECT_NEAR(var, 1.6666666666666667, 1e-15);
  double q1, med, q3;
  int32_t n = 0;
  EXPECT_TRUE(t.Quartiles(0, 0, 0, 0, q1, med, q3, n));
  EXPECT_EQ(n, 4);
  EXPECT_DOUBLE_EQ(q1, 1.25);
  EXPECT_DOUBLE_EQ(med, 2.5);
  EXPECT_DOUBLE_EQ(q3, 3.75);
  struct {
    double prob, expected;
  } percentiles[] = {{10, 1.3}, {90, 3.7}, {0, 1},  {50, 2.5},
                     {100, 4},  {150, 4},  {-5, 1}, {25, 1.75}};
  for (const auto &p : percentiles) {
    n = 0;
    EXPECT_NEAR(t.Percentile(p.prob, 0, 0, 0, 0, n), p.expected, 1e-12) << p.prob;
    EXPECT_EQ(n, 4);
  }
  // Cell order does not matter, and the nominal column's rounding does not
  // reach the statistics: the Ratio column holding 2.5 stays 2.5.
  t.SetElem(2, 6, 2.5);
  EXPECT_EQ(t.MinMax(2, 6, 2, 6, lo, hi), 1);
  EXPECT_EQ(lo, 2.5);
}

TEST_F(MixedTable, RegionsAreNormalisedBeforeFiltering) {
  // (4, 7, 2, 1) covers columns 2..4 and rows 1..6 (7 clamped).
  EXPECT_EQ(t.CountNumData(4, 7, 2, 1), 4);
  // Rows 1..2 of column 2 only.
  double lo, hi;
  EXPECT_EQ(t.MinMax(2, 2, 2, 1, lo, hi), 2);
  EXPECT_EQ(lo, 1.0);
  EXPECT_EQ(hi, 4.0);
  // Both row bounds 0: the whole column.
  EXPECT_EQ(t.CountNumData(2, 0, 2, 0), 4);
  EXPECT_EQ(t.CountNumData(-3, 4, 1, 4), 0);
}

TEST_F(MixedTable, NoNumbersGiveTheStartValues) {
  t.SetMScaleType(2, 1); // now no column counts
  EXPECT_EQ(t.CountNumData(0, 0, 0, 0), 0);
  double lo = 0, hi = 0, mean = 9, var = 9, q1 = 9, med = 9, q3 = 9;
  EXPECT_EQ(t.MinMax(0, 0, 0, 0, lo, hi), 0);
  EXPECT_EQ(lo, 1.7e38);
  EXPECT_EQ(hi, -1.7e38);
  EXPECT_EQ(t.MeanVar(0, 0, 0, 0, mean, var), 0);
  EXPECT_EQ(mean, 0.0);
  EXPECT_EQ(var, 1.0);
  int32_t n = 9;
  EXPECT_TRUE(t.Quartiles(0, 0, 0, 0, q1, med, q3, n));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(q1, 0.0);
  EXPECT_EQ(med, 0.0);
  EXPECT_EQ(q3, 0.0);
  n = 9;
  EXPECT_EQ(t.Percentile(50, 0, 0, 0, 0, n), 0.0);
  EXPECT_EQ(n, 0);
  // The same for an empty table.
  t.Resize(0, 0);
  EXPECT_EQ(t.MinMax(0, 0, 0, 0, lo, hi), 0);
  EXPECT_EQ(t.Percentile(50, 1, 1, 1, 1, n), 0.0);
}

TEST(TDataTableStats, SmallCounts) {
  TDataTable t(nullptr);
  t.Resize(1, 2);
  t.SetElem(1, 1, 10);
  t.SetElem(1, 2, 2);
  double mean, var, q1, med, q3;
  int32_t n;
  // Two values: variance 1 whatever they are; quartiles smaller, mean,
  // larger.
  EXPECT_EQ(t.MeanVar(0, 0, 0, 0, mean, var), 2);
  EXPECT_EQ(mean, 6.0);
  EXPECT_EQ(var, 1.0);
  t.Quartiles(0, 0, 0, 0, q1, med, q3, n);
  EXPECT_EQ(q1, 2.0);
  EXPECT_EQ(med, 6.0);
  EXPECT_EQ(q3, 10.0);
  EXPECT_EQ(t.Percentile(100, 0, 0, 0, 0, n), 10.0);
  EXPECT_DOUBLE_EQ(t.Percentile(50, 0, 0, 0, 0, n), 6.0);
  // One value: itself everywhere.
  t.SetCellState(1, 1, 0x01);
  t.Quartiles(0, 0, 0, 0, q1, med, q3, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(q1, 2.0);
  EXPECT_EQ(q3, 2.0);
  EXPECT_EQ(t.Percentile(37, 0, 0, 0, 0, n), 2.0);
}

TEST(TDataTableStats, VarianceIsNeverNegativeAndKeepsItsDigits) {
  // A large common offset: the sum-of-squares form loses everything here.
  TDataTable t(nullptr);
  t.Resize(1, 3);
  const double base = 1e12;
  t.SetElem(1, 1, base + 1);
  t.SetElem(1, 2, base + 2);
  t.SetElem(1, 3, base + 3);
  double mean, var;
  t.MeanVar(0, 0, 0, 0, mean, var);
  EXPECT_DOUBLE_EQ(mean, base + 2);
  EXPECT_DOUBLE_EQ(var, 1.0);
  // Equal values: exactly 0, never a tiny negative number.
  const double same[] = {0.1, 1e300 / 3, -7.3e-200, 123456789.123};
  for (double x : same) {
    TDataTable u(nullptr);
    u.Resize(1, 7);
    for (int32_t r = 1; r <= 7; ++r)
      u.SetElem(1, r, x);
    u.MeanVar(0, 0, 0, 0, mean, var);
    EXPECT_GE(var, 0.0) << x;
    EXPECT_EQ(var, 0.0) << x;
  }
}
