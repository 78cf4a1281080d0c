/*
 * Exercises the math2 routines: SVD decomposition, back substitution and least squares;
 * k-nearest-neighbour search and estimates; TCurveFit; great-circle distance; principal
 * components; and the name tables. Matrices are addressed as SetVal or GetVal(column, row), both
 * from 1, and Resize takes the column count first. MathFeedBackProc, AbortMathProc and ProcStat
 * are global state shared by every routine. The Math2Hooks fixture resets the hooks so that an
 * abort requested in one test cannot stop the next. GetEigenResult reads whatever the last
 * CalcPrincComp call left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "numerics/ZYR_math2.h"

using namespace zyr;

namespace {

using Rows = std::vector<std::vector<double>>;

// A matrix from its rows (one inner vector per row).
void fillRows(TMatrix &m, const Rows &rows) {
  // The column count comes from the first row, so the outer vector must not be empty. A shorter
  // row leaves its trailing cells as Resize left them.
  m.Resize(int32_t(rows[0].size()), int32_t(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      m.SetVal(int32_t(c + 1), int32_t(r + 1), rows[r][c]);
}

// Fills the vector from index 1.
void fillVector(TVector &v, const std::vector<double> &values) {
  v.Resize(int32_t(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    v.SetVal(int32_t(i + 1), values[i]);
}

// Restores the processing hooks after each test.
class Math2Hooks : public ::testing::Test {
protected:
  // AbortMathProc stays set after an aborted run, so it is cleared here along with the callback.
  void TearDown() override {
    MathFeedBackProc = nullptr;
    AbortMathProc = false;
  }
};

// Shared with countingFeedback: the number of calls, the last value passed in, and the call count
// that triggers an abort (0 means never).
int gFeedbackCalls = 0;
double gLastFeedback = 0;
int gAbortAfter = 0;
// Installed as MathFeedBackProc. It counts each reported step and requests an abort once
// gAbortAfter calls have been seen.
void countingFeedback(double StateCnt) {
  ++gFeedbackCalls;
  gLastFeedback = StateCnt;
  if (gAbortAfter > 0 && gFeedbackCalls >= gAbortAfter)
    AbortMathProc = true;
}

} // namespace

// ---- least squares ----------------------------------------------------------------

TEST(LeastSquaresSVD, SolvesTheThreeByTwoSystemWithItsStandardErrors) {
  TMatrix a(nullptr);
  // A straight-line design: an intercept column of ones and x = 1, 2, 3.
  fillRows(a, {{1, 1}, {1, 2}, {1, 3}});
  TVector b(nullptr), x(nullptr), se(nullptr);
  fillVector(b, {1, 2, 2});
  x.Resize(2);
  se.Resize(2);
  bool singular = true;
  ASSERT_TRUE(LeastSquaresSVD(&a, &b, &x, &se, singular));
  EXPECT_FALSE(singular);
  // Normal equations: A^T A = [[3,6],[6,14]] and A^T b = (5,11), with determinant 6, so x1 = (70 -
  // 66)/6 = 2/3 and x2 = (33 - 30)/6 = 1/2.
  EXPECT_NEAR(x.GetVal(1), 2.0 / 3.0, 1e-14);
  EXPECT_NEAR(x.GetVal(2), 0.5, 1e-14);
  // sqrt of the diagonal of (A^T A)^-1 = [[7/3, -1], [-1, 1/2]].
  EXPECT_NEAR(se.GetVal(1), std::sqrt(7.0 / 3.0), 1e-13);
  EXPECT_NEAR(se.GetVal(2), std::sqrt(0.5), 1e-13);
  // A now holds U: orthonormal columns.
  for (int c1 = 1; c1 <= 2; ++c1)
    for (int c2 = 1; c2 <= 2; ++c2) {
      double dot = 0;
      for (int r = 1; r <= 3; ++r)
        dot += a.GetVal(c1, r) * a.GetVal(c2, r);
      EXPECT_NEAR(dot, c1 == c2 ? 1.0 : 0.0, 1e-14);
    }
}

TEST(LeastSquaresSVD, RankDeficientAndZeroSystemsAreSingular) {
  // Duplicated first column: the intercept is shared equally (minimum norm).
  TMatrix a(nullptr);
  // Columns 1 and 2 are equal, so the system has rank 2 and the fitted intercept of 2/3 is split
  // into 1/3 and 1/3.
  fillRows(a, {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}});
  TVector b(nullptr), x(nullptr);
  fillVector(b, {1, 2, 2});
  // Pre-filled with 9s to show that X is overwritten.
  fillVector(x, {9, 9, 9});
  bool singular = false;
  // A null StdErr vector is accepted.
  ASSERT_TRUE(LeastSquaresSVD(&a, &b, &x, nullptr, singular));
  EXPECT_TRUE(singular);
  EXPECT_NEAR(x.GetVal(1), 1.0 / 3.0, 1e-13);
  EXPECT_NEAR(x.GetVal(2), 1.0 / 3.0, 1e-13);
  EXPECT_NEAR(x.GetVal(3), 0.5, 1e-13);

  TMatrix zero(nullptr);
  // Two columns and three rows with no values set. Every singular value is zero, so each one is
  // skipped and X comes out as 0.
  zero.Resize(2, 3);
  fillVector(x, {9, 9});
  singular = false;
  ASSERT_TRUE(LeastSquaresSVD(&zero, &b, &x, nullptr, singular));
  EXPECT_TRUE(singular);
  EXPECT_EQ(x.GetVal(1), 0.0);
  EXPECT_EQ(x.GetVal(2), 0.0);
}

TEST(LeastSquaresSVD, UnderdeterminedSystemGivesTheMinimumNormSolution) {
  // x1 + x2 + x3 = 3 and x1 - x3 = 0: the nearest solution to the origin is (1, 1, 1).
  TMatrix a(nullptr);
  fillRows(a, {{1, 1, 1}, {1, 0, -1}});
  TVector b(nullptr), x(nullptr);
  fillVector(b, {3, 0});
  x.Resize(3);
  bool singular = true;
  // The solutions have x1 = x3 = t and x2 = 3 - 2t. The norm 2t^2 + (3 - 2t)^2 is smallest at t =
  // 1.
  ASSERT_TRUE(LeastSquaresSVD(&a, &b, &x, nullptr, singular));
  for (int j = 1; j <= 3; ++j)
    EXPECT_NEAR(x.GetVal(j), 1.0, 1e-13) << j;
  EXPECT_TRUE(singular); // the third singular value of a 2 x 3 system is 0
}

TEST(CalcSVD, ReproducesRandomTallAndWideMatrices) {
  // A fixed seed makes the random matrices the same on every run.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  // Rows x columns: tall, square, wide (more columns than rows), a single row and a single column.
  const struct { int m, n; } sizes[] = {{10, 3}, {7, 7}, {3, 8}, {1, 4}, {40, 12}, {5, 1}};
  for (const auto &sz : sizes) {
    SCOPED_TRACE(::testing::Message() << sz.m << " x " << sz.n);
    TMatrix a(nullptr), orig(nullptr), v(nullptr);
    TVector w(nullptr);
    a.Resize(sz.n, sz.m);
    for (int c = 1; c <= sz.n; ++c)
      for (int r = 1; r <= sz.m; ++r)
        a.SetVal(c, r, dist(gen));
    // Copied first, because CalcSVD overwrites A with U.
    orig.CopyFromMatrix(&a);
    v.Resize(sz.n, sz.n);
    w.Resize(sz.n);
    ASSERT_TRUE(CalcSVD(&a, &v, &w));
    double maxErr = 0;
    for (int c = 1; c <= sz.n; ++c)
      for (int r = 1; r <= sz.m; ++r) {
        double s = 0;
        for (int i = 1; i <= sz.n; ++i)
          s += a.GetVal(i, r) * w.GetVal(i) * v.GetVal(i, c);
        maxErr = std::max(maxErr, std::fabs(s - orig.GetVal(c, r)));
      }
    EXPECT_LT(maxErr, 1e-12);
    for (int i = 1; i <= sz.n; ++i) {
      // Singular values must not be negative.
      EXPECT_GE(w.GetVal(i), 0.0);
      for (int j = 1; j <= sz.n; ++j) {
        double dot = 0;
        // The columns of V must be orthonormal, including in the wide case.
        for (int r = 1; r <= sz.n; ++r)
          dot += v.GetVal(i, r) * v.GetVal(j, r);
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12);
      }
    }
  }
}

TEST(SVDBackSubst, SkipsZeroSingularValues) {
  // U = I (3 x 2), W = (2, 0), V = I: x = (b1 / 2, 0), StdErr (1/2, 0).
  TMatrix u(nullptr), v(nullptr);
  fillRows(u, {{1, 0}, {0, 1}, {0, 0}});
  fillRows(v, {{1, 0}, {0, 1}});
  TVector w(nullptr), b(nullptr), x(nullptr), se(nullptr);
  fillVector(w, {2, 0});
  fillVector(b, {4, 5, 6});
  x.Resize(2);
  se.Resize(2);
  EXPECT_TRUE(SVDBackSubst(&u, &v, &w, &b, &x, &se));
  // U^T b = (4, 5); dividing by w gives 4/2 = 2 for the first entry, and the second is set to 0
  // because w2 = 0 is skipped.
  EXPECT_EQ(x.GetVal(1), 2.0);
  EXPECT_EQ(x.GetVal(2), 0.0);
  // The standard error is sqrt(V^2 / w^2) = 1/2 for the first entry; the zero singular value adds
  // nothing.
  EXPECT_EQ(se.GetVal(1), 0.5);
  EXPECT_EQ(se.GetVal(2), 0.0);
  // Without B the call fails.
  EXPECT_FALSE(SVDBackSubst(&u, &v, &w, nullptr, &x, nullptr));
}

TEST_F(Math2Hooks, DecompositionAdvancesProcStatAndStopsOnAbort) {
  TMatrix a(nullptr), v(nullptr);
  TVector w(nullptr);
  // Five rows and four columns.
  fillRows(a, {{1, 2, 3, 4}, {2, 1, 0, 5}, {3, 3, 1, 1}, {0, 1, 7, 2}, {1, 1, 1, 1}});
  v.Resize(4, 4);
  w.Resize(4);
  gFeedbackCalls = 0;
  gAbortAfter = 0;
  MathFeedBackProc = countingFeedback;
  const double before = ProcStat;
  EXPECT_TRUE(CalcSVD(&a, &v, &w));
  // A four-column decomposition advances ProcStat by 16 steps, and each step is reported once
  // through the hook.
  EXPECT_EQ(ProcStat - before, 16.0);
  EXPECT_EQ(gFeedbackCalls, 16);
  // The hook receives the running value of ProcStat.
  EXPECT_EQ(gLastFeedback, ProcStat);

  // Abort requested from the feedback of the sixth step (second phase).
  fillRows(a, {{1, 2, 3, 4}, {2, 1, 0, 5}, {3, 3, 1, 1}, {0, 1, 7, 2}, {1, 1, 1, 1}});
  gFeedbackCalls = 0;
  gAbortAfter = 6;
  const double start = ProcStat;
  EXPECT_FALSE(CalcSVD(&a, &v, &w));
  // The count stops exactly at the step whose feedback set the abort flag.
  EXPECT_EQ(ProcStat - start, 6.0);

  // The solver reports the stopped decomposition and leaves X alone.
  AbortMathProc = false;
  gFeedbackCalls = 0;
  gAbortAfter = 3;
  TMatrix sys(nullptr);
  fillRows(sys, {{1, 1}, {1, 2}, {1, 3}});
  TVector b(nullptr), x(nullptr);
  fillVector(b, {1, 2, 2});
  fillVector(x, {7, 7});
  bool singular = true;
  // The solver reports failure when its decomposition is stopped at the third step.
  EXPECT_FALSE(LeastSquaresSVD(&sys, &b, &x, nullptr, singular));
  EXPECT_EQ(x.GetVal(1), 7.0);
  EXPECT_EQ(x.GetVal(2), 7.0);
}

TEST(CalcSVD, NotANumberDoesNotConvergeAndRefusesMissingObjects) {
  TMatrix a(nullptr), v(nullptr);
  TVector w(nullptr);
  // A NaN entry keeps the iteration from converging, so CalcSVD returns false.
  fillRows(a, {{1, NAN}, {2, 3}, {4, 5}});
  v.Resize(2, 2);
  w.Resize(2);
  EXPECT_FALSE(CalcSVD(&a, &v, &w));
  // A missing V matrix is also refused.
  EXPECT_FALSE(CalcSVD(&a, nullptr, &w));
}

// ---- nearest neighbours ----------------------------------------------------------------

TEST(FindNearestNeighbors, OrdersByDistanceLaterRowFirstOnTies) {
  TMatrix data(nullptr), list(nullptr);
  // Distances from the origin: row 1 is 1, row 2 is 1, row 3 is about 7.07 and row 4 is 0.5.
  fillRows(data, {{1, 0}, {0, 1}, {5, 5}, {0, 0.5}});
  TVector pt(nullptr);
  fillVector(pt, {0, 0});
  // Two columns (row number, distance) by four rows. Filling with -1 marks the entries the search
  // does not write.
  list.Resize(2, 4);
  list.Fill(-1);
  // Arguments: k = 3, rows 1 to 4, the query point, the result list, and no distance function. On
  // the tie at distance 1, row 2 comes before row 1.
  FindNearestNeighbors(3, &data, 1, 4, &pt, &list, nullptr);
  const double expectRows[] = {4, 2, 1};
  const double expectDist[] = {0.5, 1, 1};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(list.GetVal(1, i), expectRows[i - 1]) << i;
    EXPECT_EQ(list.GetVal(2, i), expectDist[i - 1]) << i;
  }
  EXPECT_EQ(list.GetVal(1, 4), -1.0); // only k rows written

  // A range beyond the data does not invent points at the origin; the
  // entries that no row fills keep row 0 and 1.7e38.
  list.Fill(-1);
  // Only rows 3 and 4 exist in the range 3 to 9. Row 4 (0.5) comes before row 3 (about 7.07), and
  // entries 3 and 4 stay at row 0 with distance 1.7e38.
  FindNearestNeighbors(4, &data, 3, 9, &pt, &list, nullptr);
  EXPECT_EQ(list.GetVal(1, 1), 4.0);
  EXPECT_EQ(list.GetVal(1, 2), 3.0);
  EXPECT_EQ(list.GetVal(1, 3), 0.0);
  EXPECT_EQ(list.GetVal(2, 3), 1.7e38);

  // A distance function replaces the Euclidean distance.
  FindNearestNeighbors(2, &data, 1, 4, nullptr, &list,
                       [](int32_t row) { return double(10 - row); });
  EXPECT_EQ(list.GetVal(1, 1), 4.0);
  EXPECT_EQ(list.GetVal(2, 1), 6.0);
  EXPECT_EQ(list.GetVal(1, 2), 3.0);
}

TEST(FindNearestNeighbors, ReturnsAtMostOneHundred) {
  TMatrix data(nullptr), list(nullptr);
  // One column holding the values 1 to 300, so each row's distance from 0 is its own number.
  data.Resize(1, 300);
  for (int r = 1; r <= 300; ++r)
    data.SetVal(1, r, r);
  TVector pt(nullptr);
  fillVector(pt, {0});
  list.Resize(2, 150);
  list.Fill(-1);
  // k = 500 and the list has room for 150 entries, yet only 100 are written.
  FindNearestNeighbors(500, &data, 1, 300, &pt, &list, nullptr);
  EXPECT_EQ(list.GetVal(1, 1), 1.0);
  EXPECT_EQ(list.GetVal(1, 100), 100.0);
  EXPECT_EQ(list.GetVal(2, 100), 100.0);
  EXPECT_EQ(list.GetVal(1, 101), -1.0);
}

namespace {

// Nine points of a 3 x 3 grid (spacing 1, centre (1, 1)) with a value each.
struct NNFixture {
  TMatrix data{nullptr};
  TVector values{nullptr};
  TVector point{nullptr};
  explicit NNFixture(double (*f)(double, double)) {
    // Rows run with ix outer and iy inner, so the point (ix, iy) is row 3*ix + iy + 1.
    data.Resize(2, 9);
    values.Resize(9);
    int r = 1;
    for (int ix = 0; ix < 3; ++ix)
      for (int iy = 0; iy < 3; ++iy, ++r) {
        data.SetVal(1, r, ix);
        data.SetVal(2, r, iy);
        values.SetVal(r, f(ix, iy));
      }
    point.Resize(2);
  }
  // Moves the query point; the grid and its values stay the same.
  void at(double x, double y) {
    point.SetVal(1, x);
    point.SetVal(2, y);
  }
};

// 10x + y gives each grid point a value that no other point shares.
double rowValue(double x, double y) { return 10 * x + y; }
// A full second-degree polynomial, so a local quadratic fit through the grid can reproduce it
// exactly.
double quadratic(double x, double y) {
  return 1 + 2 * x - y + 0.5 * x * x + 3 * y * y - 1.5 * x * y;
}

} // namespace

TEST(NearestNeighborEstimate, WeightingsOnAGrid) {
  NNFixture fx(rowValue);
  fx.at(0.1, 0); // nearest (0,0) d 0.1, then (0,1) d ~1.005, (1,0) d 0.9
  // k = 3: rows (0,0), (1,0), (0,1) with values 0, 10, 1.
  const double d0 = 0.1, d1 = 0.9, d2 = std::sqrt(0.01 + 1.0);
  // The mean of the k neighbour distances, which the call returns as mean.
  const double md = (d0 + d1 + d2) / 3;
  double est = -1, mean = -1;

  // Weighting 1 is the plain average of the values 0, 10 and 1, which is 11/3.
  NearestNeighborEstimate(&fx.data, &fx.values, 3, 1, 1.0, &fx.point, est, mean);
  EXPECT_NEAR(mean, md, 1e-15);
  EXPECT_NEAR(est, 11.0 / 3.0, 1e-14);

  NearestNeighborEstimate(&fx.data, &fx.values, 3, 2, 1.0, &fx.point, est, mean);
  // The expected 1 is the middle of the three values 0, 1 and 10.
  EXPECT_EQ(est, 1.0);

  NearestNeighborEstimate(&fx.data, &fx.values, 3, 0, 2.0, &fx.point, est, mean);
  // The Gaussian weight is exp(-(s*d/md)^2) with smoothing s = 2. The value at (0,0) is 0, so it
  // appears only in the sum of weights.
  auto g = [&](double d) { return std::exp(-(2.0 * d / md) * (2.0 * d / md)); };
  EXPECT_NEAR(est, (g(d1) * 10 + g(d2) * 1) / (g(d0) + g(d1) + g(d2)), 1e-13);

  // Linear: with smoothing 1 only the nearest neighbour lies nearer than
  // the mean distance; with smoothing 2 all three count.
  NearestNeighborEstimate(&fx.data, &fx.values, 3, 3, 1.0, &fx.point, est, mean);
  ASSERT_GT(d1, md);
  EXPECT_EQ(est, 0.0);
  NearestNeighborEstimate(&fx.data, &fx.values, 3, 3, 2.0, &fx.point, est, mean);
  auto lw = [&](double d) { return 1 - d / md / 2.0; };
  EXPECT_NEAR(est, (lw(d1) * 10 + lw(d2) * 1) / (lw(d0) + lw(d1) + lw(d2)), 1e-13);

  // Any other weighting leaves the estimate alone.
  est = 123;
  // Weighting 9 is not one of the cases above.
  NearestNeighborEstimate(&fx.data, &fx.values, 3, 9, 1.0, &fx.point, est, mean);
  EXPECT_EQ(est, 123.0);
}

TEST(NearestNeighborEstimate, LocalQuadraticReproducesAQuadraticSurface) {
  NNFixture fx(quadratic);
  // The points include two off the grid nodes, one outside the grid, and one exactly on the node
  // (1,1).
  const double pts[][2] = {{0.3, 0.7}, {1.5, 1.2}, {-0.4, 2.5}, {1, 1}};
  for (const auto &p : pts) {
    fx.at(p[0], p[1]);
    double est = 0, mean = 0;
    // k = 9 uses every grid point, with weighting 4.
    NearestNeighborEstimate(&fx.data, &fx.values, 9, 4, 1.0, &fx.point, est, mean);
    EXPECT_NEAR(est, quadratic(p[0], p[1]), 1e-11) << p[0] << ", " << p[1];
  }
}

TEST(NearestNeighborEstimate, CoincidentNeighboursAndLargeSmoothing) {
  TMatrix data(nullptr);
  fillRows(data, {{2, 2}, {2, 2}, {2, 2}, {9, 9}});
  TVector values(nullptr), pt(nullptr);
  fillVector(values, {1, 2, 6, 100});
  fillVector(pt, {2, 2});
  double est = 0, mean = -1;
  // All three neighbours sit on the query point, so the mean distance is 0 and the estimate is (1
  // + 2 + 6)/3 = 3.
  NearestNeighborEstimate(&data, &values, 3, 0, 1.0, &pt, est, mean);
  EXPECT_EQ(mean, 0.0);
  EXPECT_NEAR(est, 3.0, 1e-14);

  // Smoothing so strong that every plain Gaussian weight underflows: the
  // estimate still comes from the nearest neighbour.
  fillVector(pt, {2.1, 2});
  // The three coincident rows are at equal distance 0.1, so the estimate is their average of 3 and
  // the far row (value 100) does not count.
  NearestNeighborEstimate(&data, &values, 4, 0, 200.0, &pt, est, mean);
  EXPECT_NEAR(est, 3.0, 1e-12);
}

TEST(NearestNeighborEstimate, RefusesMissingDataAndNoNeighbours) {
  TMatrix data(nullptr);
  TVector values(nullptr), pt(nullptr);
  double est = 0, mean = 0;
  // A k of 0 is refused.
  EXPECT_THROW(NearestNeighborEstimate(&data, &values, 0, 1, 1.0, &pt, est, mean), EZYRMath2Error);
  EXPECT_THROW(NearestNeighborEstimate(nullptr, &values, 1, 1, 1.0, &pt, est, mean),
               EZYRMath2Error);
  // One column and zero rows: there is no data to search.
  data.Resize(1, 0);
  EXPECT_THROW(NearestNeighborEstimate(&data, &values, 3, 1, 1.0, &pt, est, mean), EZYRMath2Error);
}

// ---- curve fitting ------------------------------------------------------------------

TEST(TCurveFit, LinearAndParabolicFitsOfTheExamples) {
  const struct {
    std::vector<std::pair<double, double>> pts;
    bool parabola;
    double c0, c1, c2, quality;
  } cases[] = {
      {{{0, 1}, {1, 3}, {2, 5}}, false, 2, 1, 0, 1},      // K, D
      {{{1, 5}, {2, 5}, {3, 5}}, false, 0, 5, 0, 1},      // all y equal
      {{{-1, 1}, {0, 0}, {1, 1}}, true, 0, 0, 1, 1},      // K0, K1, K2
      {{{0.1, 1}, {0.1, 2}, {0.1, 6}}, true, 3, 0, 0, 0}, // all x equal
      // y = 5e6 + 0.5 x over large coordinates
      {{{3e5, 5.15e6}, {3.1e5, 5.155e6}, {3.2e5, 5.16e6}}, false, 0.5, 5e6, 0, 1},
  };
  for (const auto &cs : cases) {
    TCurveFit fit(nullptr);
    for (const auto &p : cs.pts)
      fit.AddPoint(p.first, p.second);
    double a = -1, b = -1, c = -1, q = -1;
    if (cs.parabola) {
      fit.CalcParabolFit(a, b, c, q);
      EXPECT_NEAR(a, cs.c0, 1e-12);
      EXPECT_NEAR(b, cs.c1, 1e-12);
      EXPECT_NEAR(c, cs.c2, 1e-12);
      // The quality is compared only when the row gives a positive value.
      if (cs.quality > 0) {
        EXPECT_NEAR(q, cs.quality, 1e-12);
      }
    } else {
      fit.CalcLinFit(a, b, q);
      EXPECT_NEAR(a, cs.c0, 1e-12);
      // A looser tolerance for the intercept, which is recovered from coordinates in the millions.
      EXPECT_NEAR(b, cs.c1, 1e-6);
      EXPECT_NEAR(q, cs.quality, 1e-12);
    }
  }
}

// Points exactly on a parabola whose x lie close together (the values are
// exact doubles, so the least-squares solution is the parabola itself): the
// normal equations' determinant is a tiny fraction of its terms here, yet
// the curvature is determined.
TEST(TCurveFit, NearlyCoincidentXStillDetermineTheCurvature) {
  // Powers of two, so x values such as 1 + 2^-23 and their squares are exact doubles.
  const double d23 = std::ldexp(1.0, -23), d26 = std::ldexp(1.0, -26);
  const struct {
    std::vector<double> x;
    double k0, k1, k2; // y = k0 + k1 x + k2 x^2, exact for these x
  } cases[] = {
      {{0, 1, 1 + d23}, 0, 0, 1},
      {{0, 1, 1 + d26}, 0, 0, 1},
      {{1, 1 + d23, 1 + 2 * d23}, 0, 0, 1},
      {{0, 1, 1 + d23, 2}, 3, -2, 0.5},
      {{-4, 0, d23, 4, 4 + d23}, 1, 0.25, -2},
  };
  for (const auto &cs : cases) {
    TCurveFit fit(nullptr);
    for (double x : cs.x)
      fit.AddPoint(x, cs.k0 + cs.k1 * x + cs.k2 * x * x);
    double k0, k1, k2, q;
    fit.CalcParabolFit(k0, k1, k2, q);
    // The tolerance is relative to the expected curvature.
    EXPECT_NEAR(k2, cs.k2, 1e-6 * std::fabs(cs.k2)) << cs.x.size() << " points";
    EXPECT_NEAR(k1, cs.k1, 1e-6) << cs.x.size() << " points";
    EXPECT_NEAR(k0, cs.k0, 1e-6) << cs.x.size() << " points";
    EXPECT_NEAR(q, 1.0, 1e-9);
  }
  // A decimal spread: y is x^2 rounded, so K2 is 1 to about 1e-9.
  TCurveFit fit(nullptr);
  // 1e-7 has no exact binary form, so x*x is rounded and only about nine digits of K2 are exact.
  const double x3 = 1 + 1e-7;
  for (double x : {0.0, 1.0, x3})
    fit.AddPoint(x, x * x);
  double k0, k1, k2, q;
  fit.CalcParabolFit(k0, k1, k2, q);
  EXPECT_NEAR(k2, 1.0, 1e-6);
  EXPECT_NEAR(k1, 0.0, 1e-6);
  EXPECT_NEAR(k0, 0.0, 1e-12);
}

// Two distinct x, however the points are spread over them: any parabola
// through the two means fits, and the curvature stays 0.
TEST(TCurveFit, TwoDistinctXGiveNoCurvatureForAnySpread) {
  const struct {
    double x1, x2;
    int n1, n2;
  } cases[] = {{0.1, 0.3, 2, 2}, {1e6, 1e6 + 1, 1, 999}, {-3.7, 12.25, 500, 3},
               {1, 1 + 1e-9, 7, 5}, {1e-8, 3e-8, 1, 2}};
  for (const auto &cs : cases) {
    TCurveFit fit(nullptr);
    for (int i = 0; i < cs.n1 + cs.n2; ++i) {
      const double x = i < cs.n1 ? cs.x1 : cs.x2;
      // Points on y = 2x + 1 with an alternating offset of +/-1e-3. With only two distinct x, the
      // curvature must be exactly 0.
      fit.AddPoint(x, 2 * x + 1 + (i % 2 ? 1e-3 : -1e-3));
    }
    double k0, k1, k2, q;
    fit.CalcParabolFit(k0, k1, k2, q);
    EXPECT_EQ(k2, 0.0) << cs.x1 << " " << cs.x2;
  }
}

TEST(TCurveFit, ParabolaThroughTwoDistinctXLeavesTheCurvatureZero) {
  TCurveFit fit(nullptr);
  // Duplicated points at each of the two x values.
  for (double x : {0.1, 0.1, 0.3, 0.3})
    fit.AddPoint(x, 2 * x + 1);
  double k0, k1, k2, q;
  fit.CalcParabolFit(k0, k1, k2, q);
  EXPECT_EQ(k2, 0.0);
  EXPECT_NEAR(k1, 2.0, 1e-12);
  EXPECT_NEAR(k0, 1.0, 1e-12);
}

TEST(TCurveFit, ErrorsGiveTheirMessagesAndZeroOutputs) {
  const struct {
    std::vector<std::pair<double, double>> pts;
    bool parabola;
    const char *message;
  } cases[] = {
      {{{1, 2}}, false, "CalcLinFit: not enough data points"},
      {{{1, 0}, {1, 1}}, false, "CalcLinFit: slope is infinite"},
      {{{0.1, 0}, {0.1, 1}, {0.1, 2}}, false, "CalcLinFit: slope is infinite"},
      {{{1, 0}, {2, 1}}, true, "CalcParabolFit: not enough data points"},
  };
  for (const auto &cs : cases) {
    TCurveFit fit(nullptr);
    for (const auto &p : cs.pts)
      fit.AddPoint(p.first, p.second);
    // Pre-set to 7 to show that the outputs are zeroed even when the call throws.
    double a = 7, b = 7, c = 7, q = 7;
    try {
      if (cs.parabola)
        fit.CalcParabolFit(a, b, c, q);
      else
        fit.CalcLinFit(a, b, q);
      // Reached only if the call did not throw.
      ADD_FAILURE() << "no exception for " << cs.message;
    } catch (const EZYRMath2Error &e) {
      EXPECT_STREQ(e.what(), cs.message);
    }
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(q, 0.0);
    if (cs.parabola) {
      EXPECT_EQ(c, 0.0);
    }
  }
}

TEST(TCurveFit, DataMatrixGrowsByThousandRowsAndInitKeepsIt) {
  TCurveFit fit(nullptr);
  // A new fit starts with room for 1000 rows.
  EXPECT_EQ(fit.Data()->NrOfRows(), 1000);
  for (int i = 1; i <= 1001; ++i)
    EXPECT_EQ(fit.AddPoint(i, -i), i);
  // The 1001st point grows the matrix by another 1000 rows.
  EXPECT_EQ(fit.Data()->NrOfRows(), 2000);
  // Column 1 holds x and column 2 holds y, one row per point.
  EXPECT_EQ(fit.Data()->GetVal(1, 1001), 1001.0);
  EXPECT_EQ(fit.Data()->GetVal(2, 1001), -1001.0);
  EXPECT_EQ(fit.MinX(), 1.0);
  // y = -i, so the largest y is -1.
  EXPECT_EQ(fit.MaxY(), -1.0);
  // Init clears the points but keeps the grown capacity.
  fit.Init();
  EXPECT_EQ(fit.NumData(), 0);
  EXPECT_EQ(fit.Data()->NrOfRows(), 2000);
  double mn, mx;
  fit.Data()->MinMax(0, 0, 0, 0, mn, mx);
  EXPECT_EQ(mn, 0.0);
  EXPECT_EQ(mx, 0.0);
  // The extremes return to +/-1.7e308, so the first new point replaces both.
  EXPECT_EQ(fit.MinX(), 1.7e308);
  EXPECT_EQ(fit.MaxX(), -1.7e308);
  EXPECT_EQ(fit.Sums().X, 0.0L);
}

TEST(TCurveFit, RunningSumsAndDomainFlags) {
  TCurveFit fit(nullptr);
  fit.AddPoint(2, 4);
  fit.AddPoint(0, -1);
  const TCurveFitSums &s = fit.Sums();
  // The points are (2, 4) and (0, -1).
  EXPECT_EQ(s.X, 2.0L);
  // 4^3 + (-1)^3 = 63.
  EXPECT_EQ(s.Y3, 63.0L);
  // (2 - 4)^2 + (0 - (-1))^2 = 4 + 1.
  EXPECT_EQ(s.XmY2, 4.0L + 1.0L);
  EXPECT_EQ(s.InvX, 0.5L + 1.7e38L); // 1/0 is replaced
  // Only x = 2 adds to the log sum; the point with x = 0 does not.
  EXPECT_NEAR(double(s.LnX), std::log(2.0), 1e-15);
  // The second point has no logarithm for either x or y, so only ln 2 * ln 4 counts.
  EXPECT_NEAR(double(s.LnXLnY), std::log(2.0) * std::log(4.0), 1e-15);
  // x = 0 sets both x flags, and y = -1 sets the y flag for non-positive values.
  EXPECT_EQ(fit.DomainFlags(), cfXNotPositive | cfYNotPositive | cfXNearZero);
  // y = 0 adds the near-zero y flag.
  fit.AddPoint(3, 0);
  EXPECT_EQ(fit.DomainFlags(), cfXNotPositive | cfYNotPositive | cfXNearZero | cfYNearZero);
  fit.Init();
  EXPECT_EQ(fit.DomainFlags(), 0);
}

TEST(GreatCircleDistance, QuarterMeridianAndEqualPositions) {
  // Both calls move a quarter circle along a meridian or the equator: 6378000 * pi/2 is about
  // 10018538.97.
  EXPECT_NEAR(GreatCircleDistance(0, 0, 0, 90, 6378000), 6378000 * M_PI / 2, 1e-6);
  EXPECT_NEAR(GreatCircleDistance(0, 0, 90, 0, 6378000), 10018538.97, 0.01);
  // c rounds slightly above 1 here.
  EXPECT_EQ(GreatCircleDistance(47.123456789, 15.987654321, 47.123456789, 15.987654321, 6378000),
            0.0);
  // Antipodal points on a unit sphere are pi apart.
  EXPECT_NEAR(GreatCircleDistance(0, 0, 0, 180, 1.0), M_PI, 1e-12);
}

// ---- principal components ---------------------------------------------------------------

TEST(CalcPrincComp, AxesOfAnElongatedPlanarCloud) {
  // Points spread widely along (cos 30, sin 30) and narrowly across it,
  // given as three columns with the third one 0, as the structure drawing does.
  std::mt19937 gen(3);
  // Spreads of 5 and 1 give variances of about 25 and 1, the eigenvalues checked below.
  std::normal_distribution<double> along(0.0, 5.0), across(0.0, 1.0);
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  TMatrix data(nullptr);
  // Three columns. The third is never set, so it stays at zero variance.
  data.Resize(3, 400);
  for (int r = 1; r <= 400; ++r) {
    const double a = along(gen), b = across(gen);
    // Rotated by 30 degrees and shifted to (7, -3), so the centre must not affect the axes.
    data.SetVal(1, r, 7 + a * c - b * s);
    data.SetVal(2, r, -3 + a * s + b * c);
  }
  // Columns 1 to 3, rows 1 to 400, mode 1.
  ASSERT_TRUE(CalcPrincComp(&data, 1, 3, 1, 400, 1));
  // GetEigenResult(i, k) is coordinate k of axis i, and k = 0 gives that axis's variance.
  EXPECT_NEAR(GetEigenResult(1, 1), c, 0.02);
  EXPECT_NEAR(GetEigenResult(1, 2), s, 0.02);
  EXPECT_NEAR(GetEigenResult(1, 3), 0.0, 1e-15);
  EXPECT_NEAR(std::fabs(GetEigenResult(3, 3)), 1.0, 1e-15);
  EXPECT_NEAR(GetEigenResult(1, 0), 25.0, 4.0);
  EXPECT_NEAR(GetEigenResult(2, 0), 1.0, 0.2);
  EXPECT_EQ(GetEigenResult(3, 0), 0.0);
  // Orthonormal, and the plane is turned, not mirrored.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double dot = 0;
      for (int k = 1; k <= 3; ++k)
        dot += GetEigenResult(i, k) * GetEigenResult(j, k);
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12);
    }
  const double det2 =
      GetEigenResult(1, 1) * GetEigenResult(2, 2) - GetEigenResult(1, 2) * GetEigenResult(2, 1);
  // A 2x2 determinant of +1 means the plane is rotated, not reflected.
  EXPECT_NEAR(det2, 1.0, 1e-12);
  EXPECT_EQ(data.GetVal(1, 1) != 0.0, true); // data left as it was
  // Indexes beyond the three axes read as 0.
  EXPECT_EQ(GetEigenResult(4, 1), 0.0);
  EXPECT_EQ(GetEigenResult(1, 4), 0.0);

  // Mirrored cloud: still a rotation of the plane.
  for (int r = 1; r <= 400; ++r)
    data.SetVal(1, r, -data.GetVal(1, r));
  ASSERT_TRUE(CalcPrincComp(&data, 1, 3, 1, 400, 1));
  EXPECT_NEAR(GetEigenResult(1, 1) * GetEigenResult(2, 2) -
                  GetEigenResult(1, 2) * GetEigenResult(2, 1),
              1.0, 1e-12);
}

TEST(CalcPrincComp, CorrelationModeAndRefusals) {
  // Two columns on very different scales: on the correlation scale the axes
  // are the diagonals, with the variances 1 + r and 1 - r.
  TMatrix data(nullptr);
  // Columns on scales that differ by about a hundredfold.
  fillRows(data, {{1, 100}, {2, 300}, {4, 400}, {8, 800}});
  // The test expects range arguments of 0 to take every column and row. Mode 2 works on the
  // correlation scale.
  ASSERT_TRUE(CalcPrincComp(&data, 0, 0, 0, 0, 2));
  const double mx = 15.0 / 4, my = 1600.0 / 4;
  double sxy = 0, sxx = 0, syy = 0;
  for (int r = 1; r <= 4; ++r) {
    const double dx = data.GetVal(1, r) - mx, dy = data.GetVal(2, r) - my;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  const double corr = sxy / std::sqrt(sxx * syy);
  EXPECT_NEAR(GetEigenResult(1, 1), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(GetEigenResult(1, 2), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(GetEigenResult(2, 1), -std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(GetEigenResult(2, 2), std::sqrt(0.5), 1e-12);
  // The correlation matrix [[1, r], [r, 1]] has eigenvalues 1 + r and 1 - r.
  EXPECT_NEAR(GetEigenResult(1, 0), 1 + corr, 1e-12);
  EXPECT_NEAR(GetEigenResult(2, 0), 1 - corr, 1e-12);

  // A failed call also clears the previous result.
  EXPECT_FALSE(CalcPrincComp(&data, 1, 2, 1, 4, 3)); // unknown mode
  EXPECT_EQ(GetEigenResult(1, 1), 0.0);              // previous result dropped
  // A single row is refused.
  EXPECT_FALSE(CalcPrincComp(&data, 1, 2, 2, 2, 1)); // one row
  EXPECT_FALSE(CalcPrincComp(nullptr, 1, 2, 1, 4, 1));
}

TEST(Math2Names, TablesHoldTheirEntries) {
  // The tables are indexed from 0.
  EXPECT_STREQ(TextScriptCommands[12], "assign");
  EXPECT_STREQ(FormulaFuncNames[13], "nddens");
  EXPECT_STREQ(FormulaFuncNames[30], "xor");
  EXPECT_STREQ(ClusterLinkageNames[2], "Ward's method");
}
