// Distances between TMatrix rows and the distance matrix of all rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "change_counter.h"
#include "numerics/ZYR_matrix.h"

using namespace zyr;

namespace {

// Rows given as lists of values (one row per entry).
void setRows(TMatrix &m, const std::vector<std::vector<double>> &rows) {
  // The column count comes from the first row, and rows[r] goes to row r + 1.
  m.Resize(int32_t(rows[0].size()), int32_t(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      m.SetVal(int32_t(c + 1), int32_t(r + 1), rows[r][c]);
}

} // namespace

// Each TDistMode value indexes MatDistanceNames, so the enum and the name table must keep the same
// order.
TEST(TMatrixDistance, MeasuresFollowTheNameTable) {
  EXPECT_STREQ(MatDistanceNames[dmJaccard], "Jaccard coefficient");
  EXPECT_STREQ(MatDistanceNames[dmManhattan], "Manhattan");
  EXPECT_STREQ(MatDistanceNames[dmEuclidean], "Euclidean");
  EXPECT_STREQ(MatDistanceNames[dmSqrEuclidean], "squared Euclidean");
  EXPECT_STREQ(MatDistanceNames[dmDice], "Dice coefficient");
  EXPECT_STREQ(MatDistanceNames[dmUserDefined], "user defined");
}

TEST(TMatrixDistance, MeasuresBetweenTwoRows) {
  struct Case {
    const char *what;
    std::vector<double> x, y;
    double jaccard, manhattan, euclid, sqrEuclid, dice;
  };
  // Jaccard and Dice count only whether a value is nonzero. For "mixed", one column is present in
  // both rows and two in only one, so Jaccard is 2 / 3 and Dice 2 / (2 * 1 + 2) = 0.5. The
  // differences -2, -1, 2 and 0 give Manhattan 5, squared Euclidean 9 and Euclidean 3.
  const Case cases[] = {
      // Differences -2, -1, 2, 0; present in both: column 1; in one: 2 and 3.
      {"mixed", {1, 0, 2, 0}, {3, 1, 0, 0}, 2.0 / 3.0, 5, 3, 9, 0.5},
      {"equal rows", {1.5, -2, 0, 4}, {1.5, -2, 0, 4}, 0, 0, 0, 0, 0},
      {"no value present", {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0, 0, 0},
      // Presence only: 1 and 7 both count as present.
      {"same pattern, other values", {1, 0, 0, 2}, {7, 0, 0, -3}, 0, 11, std::sqrt(61.0), 61, 0},
      {"disjoint", {1, 0, 0, 0}, {0, 0, 2, 2}, 1, 5, 3, 9, 1},
  };
  for (const Case &k : cases) {
    TMatrix m(nullptr);
    // Row 1 is filler so the rows under test are 2 and 3; each measure is checked in both orders
    // to show it is symmetric.
    setRows(m, {{9, 9, 9, 9}, k.x, k.y});
    const std::pair<TDistMode, double> expected[] = {{dmJaccard, k.jaccard},
                                                     {dmManhattan, k.manhattan},
                                                     {dmEuclidean, k.euclid},
                                                     {dmSqrEuclidean, k.sqrEuclid},
                                                     {dmDice, k.dice}};
    for (const auto &[mode, value] : expected) {
      EXPECT_DOUBLE_EQ(m.RowDistance(2, 3, mode), value) << k.what << " " << MatDistanceNames[mode];
      EXPECT_DOUBLE_EQ(m.RowDistance(3, 2, mode), value) << k.what << " " << MatDistanceNames[mode];
    }
  }
}

// dmUserDefined calls OnCalcDistance with the matrix as sender, the rows in the given order and d
// preset to 0, and yields 0 when no handler is set. Rows outside 1..NrOfRows give 0 in every mode
// and never reach the handler.
TEST(TMatrixDistance, UserDefinedAndBadRows) {
  TMatrix m(nullptr);
  setRows(m, {{1, 2}, {3, 4}, {5, 6}});
  EXPECT_EQ(m.RowDistance(1, 2, dmUserDefined), 0.0); // no handler
  int calls = 0;
  m.OnCalcDistance = [&](TObject *Sender, int32_t r1, int32_t r2, double &d) {
    ++calls;
    EXPECT_EQ(Sender, &m);
    EXPECT_EQ(d, 0.0);
    d = 10.0 * r1 + r2;
  };
  EXPECT_EQ(m.RowDistance(3, 1, dmUserDefined), 31.0);
  EXPECT_EQ(calls, 1);
  for (const TDistMode mode :
       {dmJaccard, dmManhattan, dmEuclidean, dmSqrEuclidean, dmDice, dmUserDefined}) {
    EXPECT_EQ(m.RowDistance(0, 1, mode), 0.0);
    EXPECT_EQ(m.RowDistance(1, 4, mode), 0.0);
    EXPECT_EQ(m.RowDistance(-1, -1, mode), 0.0);
  }
  EXPECT_EQ(calls, 1);
  // No columns: nothing differs.
  m.Resize(0, 3);
  EXPECT_EQ(m.RowDistance(1, 2, dmEuclidean), 0.0);
  EXPECT_EQ(m.RowDistance(1, 2, dmJaccard), 0.0);
}

// CalcDistanceMatrix resizes the target to rows x rows and fills cell (i, j) with the distance
// between rows i and j, raising one event for the resize and one for the result.
TEST(TMatrixDistance, DistanceMatrixOfAllRows) {
  TMatrix m(nullptr);
  setRows(m, {{0, 0}, {3, 4}, {6, 8}, {0, 1}});
  TMatrix d(nullptr);
  ChangeCounter cc;
  d.OnChange = cc.handler();
  m.CalcDistanceMatrix(dmEuclidean, &d);
  ASSERT_EQ(d.NrOfColumns(), 4);
  ASSERT_EQ(d.NrOfRows(), 4);
  EXPECT_EQ(cc.count, 2); // the resize and the result
  for (int32_t i = 1; i <= 4; ++i)
    for (int32_t j = 1; j <= 4; ++j)
      EXPECT_DOUBLE_EQ(d.GetVal(i, j), m.RowDistance(i, j, dmEuclidean)) << i << "," << j;
  // Rows (3, 4) and (6, 8) are 5 apart, and rows (0, 0) and (6, 8) are 10 apart.
  EXPECT_EQ(d.GetVal(2, 3), 5.0);
  EXPECT_EQ(d.GetVal(1, 3), 10.0);

  // User-defined: each pair once, mirrored; the diagonal stays 0.
  int calls = 0;
  // The handler sees each unordered pair once with r1 < r2, and the matrix mirrors the value; 4
  // rows give 6 calls.
  m.OnCalcDistance = [&](TObject *, int32_t r1, int32_t r2, double &v) {
    ++calls;
    EXPECT_LT(r1, r2);
    v = 10.0 * r1 + r2;
  };
  m.CalcDistanceMatrix(dmUserDefined, &d);
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(d.GetVal(2, 4), 24.0);
  EXPECT_EQ(d.GetVal(4, 2), 24.0);
  EXPECT_EQ(d.GetVal(3, 3), 0.0);

  // Into itself: 4 x 2 becomes the 4 x 4 result of its former values.
  m.CalcDistanceMatrix(dmManhattan, &m);
  ASSERT_EQ(m.NrOfColumns(), 4);
  EXPECT_EQ(m.GetVal(1, 3), 14.0);
  EXPECT_EQ(m.GetVal(4, 2), 6.0);
  m.CalcDistanceMatrix(dmManhattan, nullptr); // nothing
}
