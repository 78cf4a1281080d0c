// Sorting TMatrix columns and rows: the order reached, the region kept, and
// the exchange events that let a listener move its own per-cell data along.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "change_counter.h"
#include "numerics/ZYR_matrix.h"
#include "tests/numerics/matrix_bits.h"

using namespace zyr;
using namespace zyr::testing_support;

namespace {

// Follows OnSortExchange as the data table does with its cell states: a
// shadow of the matrix, updated only from the events. After each event the
// shadow must equal the matrix, which holds only when the event comes after
// the exchange and every exchange is reported with the right lines and
// range.
struct ExchangeMirror {
  // The shadow starts as a bit copy of the matrix, and the handler swaps the same cells in it
  // before comparing it with the matrix. What 1 swaps columns i1 and i2 over rows first..last, and
  // any other value swaps rows i1 and i2 over columns first..last. The index (column - 1) * rows +
  // row - 1 assumes that MatrixBits lists cells column by column.
  explicit ExchangeMirror(TMatrix &m) : mat(m), shadow(MatrixBits(m)) {
    m.OnSortExchange = [this](TObject *Sender, uint8_t What, int32_t i1, int32_t i2, int32_t first,
                              int32_t last) {
      EXPECT_EQ(Sender, &mat);
      ++events;
      whats.push_back(What);
      firsts.push_back(first);
      lasts.push_back(last);
      const int32_t rows = mat.NrOfRows();
      for (int32_t k = first; k <= last; ++k) {
        if (What == 1)
          std::swap(shadow[size_t((i1 - 1) * rows + k - 1)],
                    shadow[size_t((i2 - 1) * rows + k - 1)]);
        else
          std::swap(shadow[size_t((k - 1) * rows + i1 - 1)],
                    shadow[size_t((k - 1) * rows + i2 - 1)]);
      }
      EXPECT_EQ(shadow, MatrixBits(mat)) << "event " << events;
    };
  }
  TMatrix &mat;
  std::vector<uint64_t> shadow;
  int events = 0;
  std::vector<uint8_t> whats;
  std::vector<int32_t> firsts, lasts;
};

// cols[c] becomes column c + 1, and the row count comes from the first column.
void setColumns(TMatrix &m, const std::vector<std::vector<double>> &cols) {
  m.Resize(int32_t(cols.size()), int32_t(cols[0].size()));
  for (size_t c = 0; c < cols.size(); ++c)
    for (size_t r = 0; r < cols[c].size(); ++r)
      m.SetVal(int32_t(c + 1), int32_t(r + 1), cols[c][r]);
}

std::vector<double> column(const TMatrix &m, int32_t c) {
  std::vector<double> v;
  for (int32_t r = 1; r <= m.NrOfRows(); ++r)
    v.push_back(m.GetVal(c, r));
  return v;
}

std::vector<double> row(const TMatrix &m, int32_t r) {
  std::vector<double> v;
  for (int32_t c = 1; c <= m.NrOfColumns(); ++c)
    v.push_back(m.GetVal(c, r));
  return v;
}

} // namespace

// SortRows takes the key column, the direction and then low column, low row, high column and high
// row. It reorders rows by exchanging pairs, raising OnSortExchange with What 2 and the column
// range for each exchange, and raises one OnChange for the whole sort. The test allows one to four
// exchanges for five rows.
TEST(TMatrixSort, SortRowsMovesWholeRowsAndReportsEveryExchange) {
  TMatrix m(nullptr);
  // Column 2 is the key; columns 1 and 3 identify the rows.
  setColumns(m, {{1, 2, 3, 4, 5}, {30, 10, 50, 20, 40}, {-1, -2, -3, -4, -5}});
  ExchangeMirror mirror(m);
  ChangeCounter cc;
  m.OnChange = cc.handler();
  m.SortRows(2, true, 0, 0, 0, 0);
  EXPECT_EQ(column(m, 2), (std::vector<double>{10, 20, 30, 40, 50}));
  // Columns 1 and 3 travel with the key: the row with key 10 was row 2, which columns 1 and 3 mark
  // as 2 and -2.
  EXPECT_EQ(column(m, 1), (std::vector<double>{2, 4, 1, 5, 3}));
  EXPECT_EQ(column(m, 3), (std::vector<double>{-2, -4, -1, -5, -3}));
  EXPECT_GE(mirror.events, 1);
  EXPECT_LE(mirror.events, 4);
  for (size_t i = 0; i < mirror.whats.size(); ++i) {
    EXPECT_EQ(mirror.whats[i], 2);
    EXPECT_EQ(mirror.firsts[i], 1);
    EXPECT_EQ(mirror.lasts[i], 3);
  }
  EXPECT_EQ(mirror.shadow, MatrixBits(m));
  EXPECT_EQ(cc.count, 1);

  // Sorting again descending starts from the ascending order, and the mirror must keep following.
  m.SortRows(2, false, 0, 0, 0, 0);
  EXPECT_EQ(column(m, 2), (std::vector<double>{50, 40, 30, 20, 10}));
  EXPECT_EQ(column(m, 3), (std::vector<double>{-3, -5, -1, -4, -2}));
  EXPECT_EQ(mirror.shadow, MatrixBits(m));
}

// The bounds (5, 3, 2, 1) normalise to columns 2..5 and rows 1..3. Only rows 1..3 of those columns
// move, column 1 and row 4 stay put, and every event has What 1 with rows 1..3 as its range.
TEST(TMatrixSort, SortColsWithinARegionLeavesTheRestInPlace) {
  TMatrix m(nullptr);
  // 5 columns x 4 rows; row 2 is the key.
  setColumns(m, {{1, 9, 100, 1000},
                 {2, 7, 200, 2000},
                 {3, 5, 300, 3000},
                 {4, 8, 400, 4000},
                 {5, 6, 500, 5000}});
  ExchangeMirror mirror(m);
  // Columns 2..5, rows 1..3, descending by row 2 (bounds given reversed).
  m.SortCols(2, false, 5, 3, 2, 1);
  EXPECT_EQ(row(m, 2), (std::vector<double>{9, 8, 7, 6, 5}));
  EXPECT_EQ(row(m, 1), (std::vector<double>{1, 4, 2, 5, 3}));
  EXPECT_EQ(row(m, 3), (std::vector<double>{100, 400, 200, 500, 300}));
  // Row 4 lies outside the region and keeps its order even though the columns above it were
  // exchanged.
  EXPECT_EQ(row(m, 4), (std::vector<double>{1000, 2000, 3000, 4000, 5000}));
  ASSERT_GE(mirror.events, 1);
  for (size_t i = 0; i < mirror.whats.size(); ++i) {
    EXPECT_EQ(mirror.whats[i], 1);
    EXPECT_EQ(mirror.firsts[i], 1);
    EXPECT_EQ(mirror.lasts[i], 3);
  }
}

// In both directions, equal keys keep their input order and NaN keys go last, also in input order.
// Ascending gives keys 1 (ids 3, 5), then 2 (ids 1, 4, 7), then NaN (ids 2, 6).
TEST(TMatrixSort, EqualKeysKeepTheirOrderAndNaNGoesLast) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const bool ascending : {true, false}) {
    TMatrix m(nullptr);
    setColumns(m, {{2, nan, 1, 2, 1, nan, 2}, {1, 2, 3, 4, 5, 6, 7}});
    ExchangeMirror mirror(m);
    m.SortRows(1, ascending, 0, 0, 0, 0);
    const std::vector<double> ids = column(m, 2);
    if (ascending)
      EXPECT_EQ(ids, (std::vector<double>{3, 5, 1, 4, 7, 2, 6}));
    else
      EXPECT_EQ(ids, (std::vector<double>{1, 4, 7, 3, 5, 2, 6}));
    EXPECT_TRUE(std::isnan(m.GetVal(1, 6)));
    EXPECT_TRUE(std::isnan(m.GetVal(1, 7)));
    EXPECT_EQ(mirror.shadow, MatrixBits(m));
  }
}

// Forty random matrices of 1..7 columns and 1..30 rows are filled with values 0..9, many of them
// equal. Rounds alternate between rows and columns and switch direction every two rounds. Each
// sort must end ordered by its key, use at most one exchange fewer than the number of lines, and
// leave the mirror equal to the matrix.
TEST(TMatrixSort, RandomMatricesEndSortedAndTheMirrorFollows) {
  std::mt19937 gen(12345);
  for (int round = 0; round < 40; ++round) {
    const int32_t cols = 1 + int32_t(gen() % 7), rows = 1 + int32_t(gen() % 30);
    TMatrix m(nullptr);
    m.Resize(cols, rows);
    for (int32_t c = 1; c <= cols; ++c)
      for (int32_t r = 1; r <= rows; ++r)
        m.SetVal(c, r, double(gen() % 10));
    ExchangeMirror mirror(m);
    const bool byRows = round % 2 == 0;
    const bool ascending = round % 4 < 2;
    if (byRows) {
      const int32_t key = 1 + int32_t(gen() % uint32_t(cols));
      m.SortRows(key, ascending, 0, 0, 0, 0);
      for (int32_t r = 2; r <= rows; ++r)
        EXPECT_TRUE(ascending ? m.GetVal(key, r - 1) <= m.GetVal(key, r)
                              : m.GetVal(key, r - 1) >= m.GetVal(key, r));
      EXPECT_LE(mirror.events, rows - 1);
    } else {
      const int32_t key = 1 + int32_t(gen() % uint32_t(rows));
      m.SortCols(key, ascending, 0, 0, 0, 0);
      for (int32_t c = 2; c <= cols; ++c)
        EXPECT_TRUE(ascending ? m.GetVal(c - 1, key) <= m.GetVal(c, key)
                              : m.GetVal(c - 1, key) >= m.GetVal(c, key));
      EXPECT_LE(mirror.events, cols - 1);
    }
    EXPECT_EQ(mirror.shadow, MatrixBits(m)) << "round " << round;
  }
}

// None of these calls may move cells or raise exchange or change events: the lines are already
// ordered, the key is outside the region or the matrix, the key row is 0, or the region holds a
// single line.
TEST(TMatrixSort, NothingMovesWithoutAnythingToSort) {
  struct Case {
    const char *what;
    bool byRows;
    int32_t key, lowCol, lowRow, highCol, highRow;
  };
  const Case cases[] = {
      {"rows already in order", true, 1, 0, 0, 0, 0},
      {"key column outside the region", true, 2, 1, 0, 1, 0},
      {"key column outside the matrix", true, 4, 0, 0, 0, 0},
      {"a single row in the region", true, 2, 0, 2, 0, 2},
      {"columns, key row outside the region", false, 3, 0, 1, 0, 2},
      {"columns, key row 0", false, 0, 0, 0, 0, 0},
      {"a single column in the region", false, 2, 2, 0, 2, 0},
  };
  for (const Case &k : cases) {
    TMatrix m(nullptr);
    setColumns(m, {{1, 2, 3}, {9, 8, 7}, {3, 1, 2}});
    const std::vector<uint64_t> before = MatrixBits(m);
    ExchangeMirror mirror(m);
    ChangeCounter cc;
    m.OnChange = cc.handler();
    if (k.byRows)
      m.SortRows(k.key, true, k.lowCol, k.lowRow, k.highCol, k.highRow);
    else
      m.SortCols(k.key, true, k.lowCol, k.lowRow, k.highCol, k.highRow);
    EXPECT_EQ(MatrixBits(m), before) << k.what;
    EXPECT_EQ(mirror.events, 0) << k.what;
    EXPECT_EQ(cc.count, 0) << k.what;
  }
  // Empty matrix.
  TMatrix e(nullptr);
  // Zero columns and five rows: both sorts return with nothing to compare.
  e.Resize(0, 5);
  e.SortRows(1, true, 0, 0, 0, 0);
  e.SortCols(1, true, 0, 0, 0, 0);
  EXPECT_EQ(e.NrOfColumns(), 0);
}

// When the exchange handler resizes the matrix, the sort stops after that one event and the new 1
// x 2 size remains.
TEST(TMatrixSort, AHandlerThatResizesStopsTheSort) {
  TMatrix m(nullptr);
  setColumns(m, {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}});
  int events = 0;
  m.OnSortExchange = [&](TObject *, uint8_t, int32_t, int32_t, int32_t, int32_t) {
    ++events;
    m.Resize(1, 2);
  };
  m.SortRows(1, true, 0, 0, 0, 0);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 2);
}
