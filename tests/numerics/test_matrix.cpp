/*
 * Exercises TMatrix, a grid of doubles addressed by 1-based column and row, through sizing, cell
 * access, region statistics, copies and OnChange events. Two helpers build the inputs: fillPattern
 * writes 10 * column + row into every cell so any value shows where it came from, and fillColumn
 * lays a list of values down a single column. Most tests attach a counter to OnChange and check
 * how many events a call raises. These checks pin down that out-of-range writes and resizes to the
 * current size raise none, while bulk operations raise a fixed number. The statistics calls share
 * one rule for their low and high column and row bounds, which RegionRuleNormalisesEachDimension
 * checks case by case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "change_counter.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"

using namespace zyr;

namespace {

// A cols x rows matrix holding 10 * column + row in every cell.
void fillPattern(TMatrix &m, int32_t cols, int32_t rows) {
  // Resize sets the exact size first and every cell is then overwritten, so any values Resize
  // keeps do not matter; with the pattern, cell (3, 4) becomes 34.
  m.Resize(cols, rows);
  for (int32_t c = 1; c <= cols; ++c)
    for (int32_t r = 1; r <= rows; ++r)
      m.SetVal(c, r, 10.0 * c + r);
}

// One column holding the values.
void fillColumn(TMatrix &m, const std::vector<double> &values) {
  m.Resize(1, int32_t(values.size()));
  // values[i] goes to row i + 1 because rows count from 1.
  for (size_t i = 0; i < values.size(); ++i)
    m.SetVal(1, int32_t(i + 1), values[i]);
}

} // namespace

// A matrix constructed with a null argument starts as 1 x 1 with one zero cell and an empty data
// ID.
TEST(TMatrix, StartsAsOneZeroCell) {
  TMatrix m(nullptr);
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 1);
  EXPECT_EQ(m.GetVal(1, 1), 0.0);
  EXPECT_EQ(m.DataID(), "");
}

TEST(TMatrix, NegativeSizeLeavesAnEmptyDimension) {
  TMatrix m(nullptr);
  ChangeCounter cc;
  m.OnChange = cc.handler();
  // Resize clamps the negative column count to 0 and still counts as one change; with zero columns
  // every address is out of range, so the later SetVal neither stores nor fires and GetVal reads
  // 0.
  EXPECT_TRUE(m.Resize(-3, 2));
  EXPECT_EQ(m.NrOfColumns(), 0);
  EXPECT_EQ(m.NrOfRows(), 2);
  EXPECT_EQ(cc.count, 1);
  EXPECT_EQ(m.GetVal(1, 1), 0.0);
  m.SetVal(1, 1, 5);
  EXPECT_EQ(cc.count, 1);
  EXPECT_EQ(m.GetVal(1, 1), 0.0);
  // Empty regions: the search start values, mean 0, no quartiles.
  double lo = 0, hi = 0, mean = 9, var = 9, q1 = 9, med = 9, q3 = 9;
  // All four bounds 0 mean the whole matrix, which here has no cells, so MinMax leaves its search
  // start values: +1.7e38 for the minimum and -1.7e38 for the maximum.
  m.MinMax(0, 0, 0, 0, lo, hi);
  EXPECT_EQ(lo, 1.7e38);
  EXPECT_EQ(hi, -1.7e38);
  // With no values the mean comes out 0 and the variance 1, the same variance MeanVar gives for
  // one or two values.
  m.MeanVar(0, 0, 0, 0, mean, var);
  EXPECT_EQ(mean, 0.0);
  EXPECT_EQ(var, 1.0);
  // Quartiles returns false on an empty region but still overwrites its three outputs, so their
  // sum is 0 rather than the 27 they started with.
  EXPECT_FALSE(m.Quartiles(0, 0, 0, 0, q1, med, q3));
  EXPECT_EQ(q1 + med + q3, 0.0);

  // SetNrOfRows clamps a negative count to 0, as Resize does.
  m.SetNrOfRows(-7);
  EXPECT_EQ(m.NrOfRows(), 0);
  m.SetNrOfColumns(2);
  m.SetNrOfRows(1);
  EXPECT_EQ(m.GetVal(2, 1), 0.0); // cells that come back are new
}

// Resizing to the current size raises no event, and neither does any write outside 1..3 x 1..4;
// each in-range SetVal raises one event, and Fill raises a single event for all twelve cells.
TEST(TMatrix, EventsFireOncePerChangeAndNeverWithoutOne) {
  TMatrix m(nullptr);
  fillPattern(m, 3, 4);
  ChangeCounter cc;
  m.OnChange = cc.handler();
  EXPECT_TRUE(m.Resize(3, 4));
  m.SetNrOfColumns(3);
  m.SetNrOfRows(4);
  EXPECT_EQ(cc.count, 0);

  // Column or row 0 and size + 1 probe each bound exactly, and the int32 extremes check that large
  // magnitudes are refused too; GetVal at the same address must read 0.
  const int32_t bad[][2] = {{0, 1},   {1, 0},         {4, 1},        {1, 5},
                            {-1, -1}, {INT32_MIN, 2}, {2, INT32_MAX}};
  for (const auto &b : bad) {
    m.SetVal(b[0], b[1], 99);
    EXPECT_EQ(m.GetVal(b[0], b[1]), 0.0);
  }
  EXPECT_EQ(cc.count, 0);

  // Writes -1, -2 and -3 on the diagonal: three in-range writes, so three events.
  for (int i = 1; i <= 3; ++i)
    m.SetVal(i, i, -i);
  EXPECT_EQ(cc.count, 3);
  m.Fill(1.5);
  EXPECT_EQ(cc.count, 4);
  EXPECT_EQ(m.GetVal(3, 4), 1.5);
}

// Only cells whose column and row both survive keep their values. After 3 x 4 -> 5 x 2, columns 4
// and 5 read 0 while (2, 1) still holds 21. After the next step, 5 x 2 -> 2 x 6, rows 1..2 of the
// first two columns remain and rows 3..6 are 0.
TEST(TMatrix, ResizeKeepsValuesInTheSurvivingPart) {
  TMatrix m(nullptr);
  fillPattern(m, 3, 4);
  m.Resize(5, 2);
  for (int32_t c = 1; c <= 5; ++c)
    for (int32_t r = 1; r <= 2; ++r)
      EXPECT_EQ(m.GetVal(c, r), c <= 3 ? 10.0 * c + r : 0.0) << c << "," << r;
  // Row 3 no longer exists, so (1, 3) is out of range and reads 0.
  EXPECT_EQ(m.GetVal(1, 3), 0.0);
  m.Resize(2, 6);
  for (int32_t r = 1; r <= 6; ++r) {
    EXPECT_EQ(m.GetVal(1, r), r <= 2 ? 10.0 + r : 0.0) << r;
    EXPECT_EQ(m.GetVal(2, r), r <= 2 ? 20.0 + r : 0.0) << r;
  }
}

// INT32_MAX x INT32_MAX cells cannot be allocated. Resize throws EZYRMatrixError, whose message
// carries the name given by SetName, and the 2 x 2 size, its values and the event count all stay
// as they were.
TEST(TMatrix, FailedResizeRaisesAndKeepsTheMatrix) {
  TMatrix m(nullptr);
  m.SetName("Grid");
  fillPattern(m, 2, 2);
  ChangeCounter cc;
  m.OnChange = cc.handler();
  try {
    m.Resize(INT32_MAX, INT32_MAX);
    // Reached only if Resize returns normally.
    FAIL() << "no exception";
  } catch (const EZYRMatrixError &e) {
    EXPECT_STREQ(e.what(), "Component \"Grid\": not enough memory on heap");
  }
  EXPECT_EQ(m.NrOfColumns(), 2);
  EXPECT_EQ(m.NrOfRows(), 2);
  EXPECT_EQ(m.GetVal(2, 2), 22.0);
  EXPECT_EQ(cc.count, 0);
}

TEST(TMatrix, RegionRuleNormalisesEachDimension) {
  // 4 columns x 3 rows, cell (c, r) = 10 c + r.
  TMatrix m(nullptr);
  fillPattern(m, 4, 3);
  // Per dimension, a pair of 0, 0 spans the whole dimension. Otherwise each bound is clamped to
  // 1..size and the two are exchanged if reversed. Case {5, 0, 2, 0}: column 5 becomes 4 and is
  // exchanged with 2, giving columns 2..4 over all rows, so min 21 and max 43. Case {0, 5, 0, 0}:
  // row 5 becomes 3 and the lone row 0 becomes 1, giving rows 1..3.
  struct Case {
    int32_t lc, lr, hc, hr;
    double min, max;
  } cases[] = {
      {0, 0, 0, 0, 11, 43},   // all
      {5, 0, 2, 0, 21, 43},   // 5 -> 4, exchanged: columns 2..4
      {3, 0, 3, 0, 31, 33},   // all rows of column 3
      {0, 2, 0, 2, 12, 42},   // row 2 of every column
      {-1, -1, 1, 1, 11, 11}, // below 1 -> 1
      {2, 3, 1, 1, 11, 23},   // reversed in both dimensions
      {0, 5, 0, 0, 11, 43},   // one bound 0 means 1: rows 3 and 1 exchanged
      {4, 9, 9, 9, 43, 43},   // both beyond the size
      {1, 2, 0, 3, 12, 13},   // high column 0 alone -> 1
  };
  for (const auto &c : cases) {
    double lo = 0, hi = 0;
    m.MinMax(c.lc, c.lr, c.hc, c.hr, lo, hi);
    EXPECT_EQ(lo, c.min) << c.lc << "," << c.lr << "," << c.hc << "," << c.hr;
    EXPECT_EQ(hi, c.max) << c.lc << "," << c.lr << "," << c.hc << "," << c.hr;
  }
}

// Both values exceed 1.7e38, so no value is below the starting minimum and lo stays 1.7e38, while
// hi still finds 3e38.
TEST(TMatrix, MinMaxSearchStartsFromPlusMinus1_7e38) {
  TMatrix m(nullptr);
  fillColumn(m, {2e38, 3e38});
  double lo = 0, hi = 0;
  m.MinMax(0, 0, 0, 0, lo, hi);
  EXPECT_EQ(lo, 1.7e38); // nothing below the start value
  EXPECT_EQ(hi, 3e38);
}

// MeanVar gives variance 1 for one or two values and the sample variance with divisor n - 1 from
// three values on. Example {2, 4, 4, 4, 5, 5, 7, 9}: the mean is 5 and the squared deviations sum
// to 32, so the variance is 32 / 7.
TEST(TMatrix, MeanVarUsesTheSampleVarianceFromThreeValuesOn) {
  struct Case {
    std::vector<double> values;
    double mean, var;
  } cases[] = {
      {{7}, 7, 1},
      {{1, 4}, 2.5, 1},
      {{1, 2, 3}, 2, 1},
      {{2, 4, 4, 4, 5, 5, 7, 9}, 5, 32.0 / 7},
      {{5, 5, 5}, 5, 0},
      // a large common offset must not swallow the spread
      {{1e9 + 1, 1e9 + 2, 1e9 + 3}, 1e9 + 2, 1},
      {{1e12 + 0.25, 1e12 + 0.5, 1e12 + 0.75, 1e12 + 1}, 1e12 + 0.625, 0.3125 / 3},
  };
  for (const auto &c : cases) {
    TMatrix m(nullptr);
    fillColumn(m, c.values);
    double mean = 0, var = 0;
    m.MeanVar(0, 0, 0, 0, mean, var);
    EXPECT_DOUBLE_EQ(mean, c.mean);
    // The tolerance is 1e-12 relative, or 1e-12 absolute when the expected variance is below 1, as
    // for the zero-variance case {5, 5, 5}.
    EXPECT_NEAR(var, c.var, 1e-12 * std::max(1.0, c.var)) << c.values.size();
  }
  // A region over several columns.
  TMatrix m(nullptr);
  fillPattern(m, 3, 2); // 11 12 21 22 31 32
  double mean = 0, var = 0;
  // Columns 2..3 over all rows pool four values into one sample: mean 26.5, squared deviations
  // 30.25 + 20.25 + 20.25 + 30.25 = 101, divided by n - 1 = 3.
  m.MeanVar(2, 0, 3, 0, mean, var); // 21 22 31 32
  EXPECT_DOUBLE_EQ(mean, 26.5);
  EXPECT_DOUBLE_EQ(var, 101.0 / 3); // deviations 5.5, 4.5, 4.5, 5.5
}

// The expected values match interpolation at the 1-based sorted position (n + 1) * p, held within
// 1..n. For four values, q1 sits at 1.25 and q3 at 3.75, giving 1.25 and 3.75. For two values,
// positions 0.75 and 2.25 are held to the first and last value.
TEST(TMatrix, QuartilesOfAColumnAndOfARegion) {
  struct Case {
    std::vector<double> values;
    double q1, median, q3;
  } cases[] = {
      {{1, 2}, 1, 1.5, 2},
      {{1, 2, 3}, 1, 2, 3},
      {{1, 2, 3, 4}, 1.25, 2.5, 3.75},
      {{4, 3, 2, 1}, 1.25, 2.5, 3.75},
      {{8}, 8, 8, 8},
  };
  for (const auto &c : cases) {
    TMatrix m(nullptr);
    fillColumn(m, c.values);
    double q1 = -1, med = -1, q3 = -1;
    EXPECT_TRUE(m.Quartiles(0, 0, 0, 0, q1, med, q3));
    EXPECT_DOUBLE_EQ(q1, c.q1);
    EXPECT_DOUBLE_EQ(med, c.median);
    EXPECT_DOUBLE_EQ(q3, c.q3);
  }
  // Columns 2..3, rows 1..2 of the pattern: 21 22 31 32; the matrix keeps
  // its order.
  TMatrix m(nullptr);
  fillPattern(m, 3, 3);
  double q1 = 0, med = 0, q3 = 0;
  // Both dimensions are given reversed and are exchanged as in MinMax; q1 at position 1.25 between
  // 21 and 22 gives 21.25.
  EXPECT_TRUE(m.Quartiles(3, 2, 2, 1, q1, med, q3));
  EXPECT_DOUBLE_EQ(q1, 21.25);
  EXPECT_DOUBLE_EQ(med, 26.5);
  EXPECT_DOUBLE_EQ(q3, 31.75);
  EXPECT_EQ(m.GetVal(1, 1), 11.0);
  EXPECT_EQ(m.GetVal(3, 3), 33.0);
}

// StandardizeColumns turns each column into (x - mean) / sd and raises one OnChange for the whole
// matrix. When vectors are given, it stores each column's mean and standard deviation in them. A
// column with variance 0 is left unchanged and gets sd 0.
TEST(TMatrix, StandardizeColumnsScalesShiftsOrKeeps) {
  TMatrix m(nullptr);
  m.Resize(3, 3);
  const double cols[3][3] = {{1, 2, 3}, {4, 4, 4}, {10, 20, 60}};
  // cols[c] lists column c + 1 from top to bottom.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      m.SetVal(c + 1, r + 1, cols[c][r]);
  TVector means(nullptr), sds(nullptr);
  means.Resize(3);
  sds.Resize(3);
  ChangeCounter cc;
  m.OnChange = cc.handler();
  m.StandardizeColumns(&means, &sds);
  EXPECT_EQ(cc.count, 1);
  // column 1: mean 2, variance 1
  EXPECT_DOUBLE_EQ(m.GetVal(1, 1), -1);
  EXPECT_DOUBLE_EQ(m.GetVal(1, 2), 0);
  EXPECT_DOUBLE_EQ(m.GetVal(1, 3), 1);
  // column 2: variance 0, kept
  EXPECT_EQ(m.GetVal(2, 2), 4.0);
  EXPECT_EQ(sds.GetVal(2), 0.0);
  // column 3: mean 30, variance 700
  const double s = std::sqrt(700.0);
  EXPECT_DOUBLE_EQ(m.GetVal(3, 1), -20 / s);
  EXPECT_DOUBLE_EQ(m.GetVal(3, 3), 30 / s);
  EXPECT_DOUBLE_EQ(means.GetVal(1), 2);
  EXPECT_DOUBLE_EQ(means.GetVal(3), 30);
  EXPECT_DOUBLE_EQ(sds.GetVal(1), 1);
  EXPECT_DOUBLE_EQ(sds.GetVal(3), s);

  // Two rows: variance 1 by rule, so only shifted by the mean.
  TMatrix two(nullptr);
  fillColumn(two, {3, 8});
  // Null vectors are accepted; the results then go only into the matrix.
  two.StandardizeColumns(nullptr, nullptr);
  EXPECT_DOUBLE_EQ(two.GetVal(1, 1), -2.5);
  EXPECT_DOUBLE_EQ(two.GetVal(1, 2), 2.5);
}

// CopyColToVector keeps the vector's length. It copies the clamped row range of the column from
// element 1 on, stops at the vector's end and sets the remaining elements to 0. Case {5, 1, 9,
// 20}: rows 9..10 of column 1 give 19 and 20, followed by three zeros.
TEST(TMatrix, CopyColToVectorClampsToTheVectorAndClearsIt) {
  TMatrix m(nullptr);
  fillPattern(m, 2, 10);
  struct Case {
    int32_t vecSize, col, lo, hi;
    std::vector<double> expect;
  } cases[] = {
      {3, 2, 4, 10, {24, 25, 26}},      // shortened to the vector
      {3, 2, 0, 0, {21, 22, 23}},       // all rows, shortened
      {5, 1, 9, 20, {19, 20, 0, 0, 0}}, // rest of the vector cleared
      {2, 0, 3, 3, {13, 0}},            // column below 1 -> 1
      {2, 99, 10, 9, {29, 30}},         // column beyond -> last; bounds exchanged
  };
  for (const auto &c : cases) {
    TVector v(nullptr);
    v.Resize(c.vecSize);
    // Every element starts at -7, so an element the call skipped would show.
    v.Fill(-7);
    m.CopyColToVector(&v, c.col, c.lo, c.hi);
    ASSERT_EQ(v.NrOfElem(), c.vecSize);
    for (int32_t i = 1; i <= c.vecSize; ++i)
      EXPECT_EQ(v.GetVal(i), c.expect[size_t(i - 1)]) << c.col << " " << c.lo << " " << i;
  }
  m.CopyColToVector(nullptr, 1, 0, 0); // nothing happens
}

// CopySubMatrix copies a source region, whose bounds are normalised like those of the statistics
// calls, so that its first cell lands at the given destination column and row. Source cells whose
// target falls outside the destination are skipped.
TEST(TMatrix, CopySubMatrixClampsToTheSourceAndSkipsOutsideTargets) {
  TMatrix src(nullptr);
  fillPattern(src, 3, 2);

  // (0, 0, 99, 99) is the whole source.
  TMatrix a(nullptr);
  a.Resize(3, 2);
  ChangeCounter cc;
  a.OnChange = cc.handler();
  a.CopySubMatrix(&src, 0, 0, 99, 99, 1, 1);
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t r = 1; r <= 2; ++r)
      EXPECT_EQ(a.GetVal(c, r), src.GetVal(c, r));
  // Each of the six cell writes raises an event, and one more follows at the end of the copy.
  EXPECT_EQ(cc.count, 6 + 1);

  // Shifted: only the targets inside the 2 x 2 destination are written.
  TMatrix b(nullptr);
  b.Resize(2, 2);
  // With the destination at (2, 2), only source cell (1, 1) maps inside the 2 x 2 target; the
  // other five targets are skipped.
  b.CopySubMatrix(&src, 3, 2, 1, 1, 2, 2); // reversed bounds: columns 1..3, rows 1..2
  EXPECT_EQ(b.GetVal(1, 1), 0.0);
  EXPECT_EQ(b.GetVal(2, 2), 11.0);
  EXPECT_EQ(b.GetVal(1, 2), 0.0);
  EXPECT_EQ(b.GetVal(2, 1), 0.0);

  // Destinations far away neither wrap around nor write.
  TMatrix c(nullptr);
  c.Resize(2, 2);
  // Destination offsets at the int32 extremes put every target outside the matrix, so all four
  // cells stay 0.
  c.CopySubMatrix(&src, 0, 0, 0, 0, INT32_MAX, INT32_MAX);
  c.CopySubMatrix(&src, 0, 0, 0, 0, INT32_MIN, INT32_MIN);
  for (int32_t i = 1; i <= 2; ++i)
    for (int32_t j = 1; j <= 2; ++j)
      EXPECT_EQ(c.GetVal(i, j), 0.0);
  // A null source is ignored.
  c.CopySubMatrix(nullptr, 0, 0, 0, 0, 1, 1);
}

// Shifting columns 1..3 one place right within the same matrix must read the values as they were
// before the copy; reading live cells from left to right would give 11 11 11 11 instead.
TEST(TMatrix, CopySubMatrixWithinOneMatrixReadsTheOriginalValues) {
  TMatrix m(nullptr);
  fillPattern(m, 4, 1); // 11 21 31 41
  m.CopySubMatrix(&m, 1, 1, 3, 1, 2, 1);
  const double expect[] = {11, 11, 21, 31};
  for (int32_t c = 1; c <= 4; ++c)
    EXPECT_EQ(m.GetVal(c, 1), expect[c - 1]) << c;
}

// Assign copies size, values, data ID and both handlers without raising an event on either matrix.
// Afterwards a write to dst calls src's counting lambda, because the handler itself was copied,
// while the values live in separate storage.
TEST(TMatrix, AssignCopiesEverythingAndFiresNothing) {
  TMatrix src(nullptr);
  fillPattern(src, 2, 3);
  src.SetDataID("run 7");
  int srcEvents = 0, distances = 0;
  src.OnChange = [&](TObject *) { ++srcEvents; };
  src.OnCalcDistance = [&](TObject *, int32_t, int32_t, double &d) {
    d = 1;
    ++distances;
  };
  TMatrix dst(nullptr);
  ChangeCounter cc;
  dst.OnChange = cc.handler();
  dst.Assign(&src);
  EXPECT_EQ(cc.count, 0);
  EXPECT_EQ(srcEvents, 0);
  EXPECT_EQ(dst.NrOfColumns(), 2);
  EXPECT_EQ(dst.NrOfRows(), 3);
  EXPECT_EQ(dst.DataID(), "run 7");
  EXPECT_EQ(dst.GetVal(2, 3), 23.0);
  // The OnChange handler copied from src counts this write, so srcEvents becomes 1.
  dst.SetVal(1, 1, 0);
  EXPECT_EQ(srcEvents, 1);
  double d = 0;
  ASSERT_TRUE(bool(dst.OnCalcDistance));
  dst.OnCalcDistance(&dst, 1, 2, d);
  EXPECT_EQ(distances, 1);
  EXPECT_EQ(src.GetVal(1, 1), 11.0); // separate storage
}

// CopyFromMatrix takes the source's size and values but keeps its own data ID. It raises one event
// for the resize, one for each of the six cells and one at the end, and a null source adds none.
TEST(TMatrix, CopyFromMatrixTakesSizeAndValuesButNotIdentity) {
  TMatrix src(nullptr);
  fillPattern(src, 3, 2);
  src.SetDataID("source");
  TMatrix dst(nullptr);
  dst.SetDataID("mine");
  ChangeCounter cc;
  dst.OnChange = cc.handler();
  dst.CopyFromMatrix(&src);
  EXPECT_EQ(dst.NrOfColumns(), 3);
  EXPECT_EQ(dst.NrOfRows(), 2);
  EXPECT_EQ(dst.GetVal(3, 2), 32.0);
  EXPECT_EQ(dst.DataID(), "mine");
  EXPECT_EQ(cc.count, 1 + 6 + 1); // resize, each value, the end
  dst.CopyFromMatrix(nullptr);
  EXPECT_EQ(cc.count, 8);
}
