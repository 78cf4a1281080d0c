/*
 * Exercises TIntMatrix, a 1-based integer matrix with a dense grid form and a sparse form of
 * (column, row, value) triples ordered by column, then row. The tests use only its public calls:
 * Resize, SetNRows and SetNrOfColumns change the shape, SetVal and GetVal write and read cells,
 * and GetTriple walks the sparse triples by 1-based index. A ChangeCounter attached to OnChange
 * counts change events, which pins down which calls fire one and which stay silent. The triples
 * helper collects the sparse content so that whole states can be compared in one expectation.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "change_counter.h"
#include "numerics/ZYR_matrix.h"

using namespace zyr;

namespace {

// One sparse entry; the field order matches both the GetTriple out-parameters and the brace lists
// in the expectations, and equality over all three fields lets EXPECT_EQ compare whole vectors.
struct Triple {
  int32_t col, row, value;
  bool operator==(const Triple &o) const {
    return col == o.col && row == o.row && value == o.value;
  }
};

// Reads triples 1..NrOfTriples in order. A failing GetTriple is reported but its zero Triple is
// still appended, so the vector length always equals NrOfTriples.
std::vector<Triple> triples(const TIntMatrix &m) {
  std::vector<Triple> out;
  for (int32_t i = 1; i <= m.NrOfTriples(); ++i) {
    Triple t{};
    EXPECT_TRUE(m.GetTriple(i, t.col, t.row, t.value));
    out.push_back(t);
  }
  return out;
}

} // namespace

// A fresh matrix is dense and 1 x 1. After Resize(3, 8) each cell holds c * 100 + r, so (2, 5)
// holds 205. Growing to 9 rows must keep every value and add a zero row 9. Column 4 lies beyond
// the 3 columns and reads as 0 rather than failing.
TEST(TIntMatrixDense, StoresReadsAndGrowsRows) {
  TIntMatrix m(nullptr);
  EXPECT_FALSE(m.Sparse());
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 1);
  EXPECT_EQ(m.GetVal(1, 1), 0);

  EXPECT_TRUE(m.Resize(3, 8));
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t r = 1; r <= 8; ++r)
      m.SetVal(c, r, c * 100 + r);
  m.SetVal(3, 8, -99999);
  EXPECT_EQ(m.GetVal(3, 8), -99999);
  EXPECT_EQ(m.GetVal(4, 1), 0);

  m.SetNRows(9);
  EXPECT_EQ(m.NrOfRows(), 9);
  for (int32_t c = 1; c <= 3; ++c) {
    for (int32_t r = 1; r <= 8; ++r)
      EXPECT_EQ(m.GetVal(c, r), c == 3 && r == 8 ? -99999 : c * 100 + r) << c << "," << r;
    EXPECT_EQ(m.GetVal(c, 9), 0);
  }
}

// Resize returns false when the shape does not change, and setters given the current size must
// fire no event.
TEST(TIntMatrixDense, ResizeAndSetValEvents) {
  TIntMatrix m(nullptr);
  m.Resize(2, 2);
  ChangeCounter cc;
  m.OnChange = cc.handler();
  EXPECT_FALSE(m.Resize(2, 2));
  m.SetNrOfColumns(2);
  m.SetNRows(2);
  EXPECT_EQ(cc.count, 0);

  // Each pair leaves the 1..2 range in one index, up to the int32 extremes, so the write must be
  // dropped, read back as 0 and fire nothing.
  for (auto p : {std::pair<int32_t, int32_t>{0, 1},
                 {1, 0},
                 {3, 1},
                 {1, 3},
                 {INT32_MIN, 1},
                 {1, INT32_MAX}}) {
    m.SetVal(p.first, p.second, 5);
    EXPECT_EQ(m.GetVal(p.first, p.second), 0);
  }
  EXPECT_EQ(cc.count, 0);
  m.SetVal(2, 1, 5);
  EXPECT_EQ(cc.count, 1);

  // A negative column count ends as 0 while the rows still change, so Resize reports true and
  // fires one event. Another negative count then changes nothing.
  EXPECT_TRUE(m.Resize(-1, 3));
  EXPECT_EQ(m.NrOfColumns(), 0);
  EXPECT_EQ(m.NrOfRows(), 3);
  EXPECT_EQ(cc.count, 2);
  EXPECT_FALSE(m.Resize(-5, 3)); // still 0 x 3
  m.SetNrOfColumns(-2);
  EXPECT_EQ(cc.count, 2);
  // With zero columns no cell exists, so even (1, 1) is out of range and the write is silent.
  m.SetVal(1, 1, 4);
  EXPECT_EQ(m.GetVal(1, 1), 0);
  EXPECT_EQ(cc.count, 2);
}

// The failing Resize must throw EZYRMatrixError with a message naming the component set by
// SetName. The old 1 x 1 content holding 17 must survive the failed attempt.
TEST(TIntMatrixDense, FailedResizeRaisesAndKeepsTheMatrix) {
  TIntMatrix m(nullptr);
  m.SetName("Days");
  m.SetVal(1, 1, 17);
  try {
    m.Resize(INT32_MAX, INT32_MAX);
    FAIL() << "no exception";
  } catch (const EZYRMatrixError &e) {
    EXPECT_STREQ(e.what(), "Component \"Days\": not enough memory on heap");
  }
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.GetVal(1, 1), 17);
}

// In sparse form a write to a new position inserts a triple in column-then-row order, whatever the
// call order. The reported shape follows the largest column and the largest row stored.
TEST(TIntMatrixSparse, InsertsInOrderAndReplacesInPlace) {
  TIntMatrix m(nullptr);
  m.SetSparse(true);
  ASSERT_TRUE(m.Sparse());
  EXPECT_EQ(m.NrOfTriples(), 0);
  ChangeCounter cc;
  m.OnChange = cc.handler();

  m.SetVal(2, 5, 25);
  m.SetVal(1, 7, 17);
  m.SetVal(2, 3, 23);
  EXPECT_EQ(cc.count, 3);
  EXPECT_EQ(triples(m), (std::vector<Triple>{{1, 7, 17}, {2, 3, 23}, {2, 5, 25}}));
  EXPECT_EQ(m.NrOfColumns(), 2);
  EXPECT_EQ(m.NrOfRows(), 7);

  // Rewriting an existing position replaces its value in place, so the count stays at three, but
  // the write still fires an event.
  m.SetVal(2, 3, 9);
  EXPECT_EQ(cc.count, 4);
  EXPECT_EQ(m.NrOfTriples(), 3);
  EXPECT_EQ(m.GetVal(2, 3), 9);
  EXPECT_EQ(m.GetVal(2, 4), 0);
  EXPECT_EQ(m.GetVal(1, 5), 0);
  EXPECT_EQ(m.GetVal(3, 7), 0);

  // A zero is stored like any value; indices below 1 are ignored.
  m.SetVal(2, 5, 0);
  EXPECT_EQ(m.NrOfTriples(), 3);
  EXPECT_EQ(m.GetVal(2, 5), 0);
  m.SetVal(0, 4, 1);
  m.SetVal(4, -1, 1);
  EXPECT_EQ(m.NrOfTriples(), 3);
  // A count of 5 means the zero write fired an event and the two writes with an index below 1 did
  // not.
  EXPECT_EQ(cc.count, 5);

  // The sparse matrix grows with the largest indices stored.
  m.SetVal(40, 2, 402);
  EXPECT_EQ(m.NrOfColumns(), 40);
  EXPECT_EQ(m.NrOfRows(), 7);
  EXPECT_EQ(m.GetVal(40, 2), 402);
  Triple t{};
  // Triple indices run 1..NrOfTriples. Index 5 is past the four triples and 0 is below the range,
  // so both calls return false.
  EXPECT_FALSE(m.GetTriple(5, t.col, t.row, t.value));
  EXPECT_FALSE(m.GetTriple(0, t.col, t.row, t.value));
}

// Resize in sparse form removes the triples outside the new shape and can grow the rows at the
// same time. It still returns false and fires no event, even though content is removed.
TEST(TIntMatrixSparse, ShrinkingDropsTheTriplesOutsideWithoutAnEvent) {
  TIntMatrix m(nullptr);
  m.SetSparse(true);
  m.SetVal(2, 5, 25);
  m.SetVal(1, 7, 17);
  m.SetVal(2, 3, 23);
  ChangeCounter cc;
  m.OnChange = cc.handler();
  EXPECT_FALSE(m.Resize(1, 10));
  EXPECT_EQ(cc.count, 0);
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 10);
  EXPECT_EQ(triples(m), (std::vector<Triple>{{1, 7, 17}}));
  EXPECT_EQ(m.GetVal(2, 3), 0);
  EXPECT_EQ(m.GetVal(1, 7), 17);

  // Resize(0, 0) empties the matrix, yet SetVal at (3, 2) still inserts, so a sparse matrix is not
  // bounded by its current size. Only that SetVal counts as an event.
  EXPECT_FALSE(m.Resize(0, 0));
  EXPECT_EQ(m.NrOfTriples(), 0);
  EXPECT_EQ(m.GetVal(1, 7), 0);
  m.SetVal(3, 2, 32);
  EXPECT_EQ(triples(m), (std::vector<Triple>{{3, 2, 32}}));
  EXPECT_EQ(m.GetVal(3, 2), 32);
  EXPECT_EQ(cc.count, 1);
}

// 20000 writes into 300 x 100 positions hit many positions more than once. The std::map model
// keeps the last value per position, in the same column-then-row order expected of the triples.
TEST(TIntMatrixSparse, RandomInsertionsMatchAnOrderedModel) {
  // Enough positions to fill many storage chunks and split them.
  TIntMatrix m(nullptr);
  m.SetSparse(true);
  std::map<std::pair<int32_t, int32_t>, int32_t> model;
  std::mt19937 gen(12345);
  std::uniform_int_distribution<int32_t> col(1, 300), row(1, 100), val(-1000000, 1000000);
  for (int i = 0; i < 20000; ++i) {
    const int32_t c = col(gen), r = row(gen), v = val(gen);
    m.SetVal(c, r, v);
    model[{c, r}] = v;
  }
  ASSERT_EQ(size_t(m.NrOfTriples()), model.size());
  int32_t ix = 0;
  for (const auto &kv : model) {
    Triple t{};
    ASSERT_TRUE(m.GetTriple(++ix, t.col, t.row, t.value));
    ASSERT_EQ(t, (Triple{kv.first.first, kv.first.second, kv.second})) << ix;
  }
  // The scan runs one index past each edge (column 0 and 301, row 0 and 101), so reads out of
  // range are checked to return 0.
  for (int32_t c = 0; c <= 301; ++c)
    for (int32_t r = 0; r <= 101; ++r) {
      auto it = model.find({c, r});
      ASSERT_EQ(m.GetVal(c, r), it == model.end() ? 0 : it->second) << c << "," << r;
    }

  // Shrinking keeps the order of what stays.
  m.Resize(150, 50);
  // Walking the model and skipping positions outside 150 x 50 yields the surviving triples in
  // order, and ix ends at their count.
  ix = 0;
  for (const auto &kv : model) {
    if (kv.first.first > 150 || kv.first.second > 50)
      continue;
    Triple t{};
    ASSERT_TRUE(m.GetTriple(++ix, t.col, t.row, t.value));
    ASSERT_EQ(t, (Triple{kv.first.first, kv.first.second, kv.second}));
  }
  EXPECT_EQ(m.NrOfTriples(), ix);
}

// Going to sparse turns the three written cells into triples and keeps the 3 x 4 shape; the zero
// cells give no triple. Going back to dense builds a grid as large as the sparse shape, 5 x 6
// after the write at (5, 6), and leaves no triples. Neither switch fires OnChange.
TEST(TIntMatrixSparse, SwitchingFormsKeepsTheValues) {
  TIntMatrix m(nullptr);
  m.Resize(3, 4);
  m.SetVal(1, 2, 12);
  m.SetVal(3, 1, 31);
  m.SetVal(3, 4, -34);
  ChangeCounter cc;
  m.OnChange = cc.handler();
  m.SetSparse(true);
  EXPECT_EQ(triples(m), (std::vector<Triple>{{1, 2, 12}, {3, 1, 31}, {3, 4, -34}}));
  EXPECT_EQ(m.NrOfColumns(), 3);
  EXPECT_EQ(m.NrOfRows(), 4);
  EXPECT_EQ(m.GetVal(3, 4), -34);
  EXPECT_EQ(m.GetVal(2, 2), 0);

  m.SetVal(5, 6, 56);
  m.SetSparse(false);
  EXPECT_EQ(m.NrOfColumns(), 5);
  EXPECT_EQ(m.NrOfRows(), 6);
  EXPECT_EQ(m.NrOfTriples(), 0);
  EXPECT_EQ(m.GetVal(1, 2), 12);
  EXPECT_EQ(m.GetVal(5, 6), 56);
  EXPECT_EQ(m.GetVal(4, 6), 0);
  EXPECT_EQ(cc.count, 1); // only the SetVal
  // Dense again: writes outside are ignored.
  m.SetVal(6, 1, 1);
  EXPECT_EQ(m.GetVal(6, 1), 0);
  EXPECT_EQ(m.NrOfColumns(), 5);
}
