/*
 * Tests for TVector's 1-based elements: the single zero element it starts with, resizing, reads
 * and writes outside the range, the Sorted flag, quartiles over a clamped index range, and Assign.
 * A ChangeCounter is attached to OnChange after a vector is filled, so its count shows which later
 * calls fire a change event and how many. Quartiles are checked against a table of cases, and each
 * case also checks that the stored elements keep their order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "change_counter.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"

using namespace zyr;

namespace {

// Resizes to the list's length and then stores each value at its 1-based index. Each SetVal fires
// OnChange and clears Sorted, so the tests attach their counters only after calling this.
void fillVector(TVector &v, const std::vector<double> &values) {
  v.Resize(int32_t(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    v.SetVal(int32_t(i + 1), values[i]);
}

} // namespace

// A new vector has one element, holding 0, and is flagged as sorted.
TEST(TVector, StartsWithOneZeroElementInOrder) {
  TVector v(nullptr);
  EXPECT_EQ(v.NrOfElem(), 1);
  EXPECT_EQ(v.GetVal(1), 0.0);
  EXPECT_TRUE(v.Sorted());
}

TEST(TVector, ResizeKeepsLeadingElementsAndRefusesSizesBelowOne) {
  TVector v(nullptr);
  fillVector(v, {1, 2, 3});
  ChangeCounter cc;
  v.OnChange = cc.handler();

  // Resize reports sizes below one with false, while SetNrOfElem ignores them silently; either way
  // the size stays at 3.
  EXPECT_FALSE(v.Resize(0));
  EXPECT_FALSE(v.Resize(-4));
  v.SetNrOfElem(0);
  v.SetNrOfElem(-1);
  EXPECT_EQ(v.NrOfElem(), 3);
  // Asking for the current size returns true but fires no OnChange.
  EXPECT_TRUE(v.Resize(3)); // same size: nothing happens
  EXPECT_EQ(cc.count, 0);

  // Growing keeps the leading values, pads with zeros and fires exactly one event.
  EXPECT_TRUE(v.Resize(5));
  EXPECT_EQ(cc.count, 1);
  const double grown[] = {1, 2, 3, 0, 0};
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(v.GetVal(i), grown[i - 1]) << i;

  // Shrinking through SetNrOfElem fires one event, and index 3 then lies outside, so it reads 0.
  v.SetNrOfElem(2);
  EXPECT_EQ(cc.count, 2);
  EXPECT_EQ(v.NrOfElem(), 2);
  EXPECT_EQ(v.GetVal(1), 1.0);
  EXPECT_EQ(v.GetVal(2), 2.0);
  EXPECT_EQ(v.GetVal(3), 0.0);
  // Growing again exposes zeros, not the values cut off before.
  v.SetNrOfElem(3);
  EXPECT_EQ(v.GetVal(3), 0.0);
}

TEST(TVector, AccessOutsideReadsZeroAndWritesNothing) {
  TVector v(nullptr);
  fillVector(v, {7, 8, 9});
  ChangeCounter cc;
  v.OnChange = cc.handler();
  // Includes both int32 extremes: every read gives 0 and every write is dropped with no event, so
  // the sum stays 7 + 8 + 9 = 24.
  for (int32_t ix : {0, -1, 4, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(v.GetVal(ix), 0.0) << ix;
    v.SetVal(ix, 42);
  }
  EXPECT_EQ(cc.count, 0);
  EXPECT_EQ(v.GetVal(1) + v.GetVal(2) + v.GetVal(3), 24.0);

  v.SetVal(2, -1.5);
  EXPECT_EQ(cc.count, 1);
  EXPECT_EQ(v.GetVal(2), -1.5);
}

TEST(TVector, SetValAndFillClearTheSortedFlag) {
  TVector a(nullptr);
  // A single SetVal clears the flag, even on a one-element vector.
  a.SetVal(1, 3);
  EXPECT_FALSE(a.Sorted());

  TVector b(nullptr);
  b.Resize(4);
  EXPECT_TRUE(b.Sorted()); // resizing alone does not touch the flag
  ChangeCounter cc;
  b.OnChange = cc.handler();
  // Fill writes every element and fires one event in total, not one per element.
  b.Fill(2.5);
  EXPECT_FALSE(b.Sorted());
  EXPECT_EQ(cc.count, 1);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(b.GetVal(i), 2.5);
}

// The expected values put q1, the median and q3 at positions (n+1)/4, (n+1)/2 and 3(n+1)/4 of the
// sorted range, interpolated and held within 1..n. For 1,2,3,4, q1 sits at 1.25, giving 1.25. For
// two values, q1's 0.75 is held at 1. Bounds 0,0 select the whole vector.
TEST(TVector, QuartilesFollowTheRangeAndInterpolationRules) {
  struct Case {
    std::vector<double> values;
    int32_t lo, hi;
    double q1, median, q3;
  } cases[] = {
      {{1, 2}, 0, 0, 1, 1.5, 2},
      {{1, 2, 3}, 0, 0, 1, 2, 3},
      {{4, 1, 3, 2}, 0, 0, 1.25, 2.5, 3.75},
      {{5, 6, 7, 8, 9}, 3, 3, 7, 7, 7},
      // reversed bounds are exchanged after clamping: 9 -> 5, so 2..5
      {{9, 1, 2, 3, 4}, 9, 2, 1.25, 2.5, 3.75},
      // a bound below 1 becomes 1
      {{1, 2, 30, 40}, -5, 2, 1, 1.5, 2},
      {{10, 20, 30, 40, 50}, 0, 3, 10, 20, 30},
      // seven values: positions 2, 4, 6 exactly
      {{7, 6, 5, 4, 3, 2, 1}, 0, 0, 2, 4, 6},
      {{-1, -1, -1}, 0, 0, -1, -1, -1},
  };
  for (const auto &c : cases) {
    TVector v(nullptr);
    fillVector(v, c.values);
    // The -9 starting values make sure Quartiles actually writes all three outputs.
    double q1 = -9, med = -9, q3 = -9;
    EXPECT_TRUE(v.Quartiles(c.lo, c.hi, q1, med, q3));
    EXPECT_DOUBLE_EQ(q1, c.q1) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(med, c.median) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(q3, c.q3) << c.lo << ".." << c.hi;
    // The sort works on a copy.
    for (size_t i = 0; i < c.values.size(); ++i)
      EXPECT_EQ(v.GetVal(int32_t(i + 1)), c.values[i]);
  }
}

// Assign takes the elements, the Sorted flag and both handlers, and fires no event on either
// vector.
TEST(TVector, AssignCopiesElementsFlagAndHandlersWithoutEvents) {
  TVector src(nullptr);
  fillVector(src, {1, 2, 3, 4});
  int srcEvents = 0, exchanges = 0;
  src.OnChange = [&](TObject *) { ++srcEvents; };
  src.OnSortExchange = [&](TObject *, uint8_t, int32_t, int32_t, int32_t, int32_t) { ++exchanges; };
  TVector dst(nullptr);
  ChangeCounter cc;
  dst.OnChange = cc.handler();
  dst.Assign(&src);
  EXPECT_EQ(cc.count, 0);
  EXPECT_EQ(srcEvents, 0);
  EXPECT_EQ(dst.NrOfElem(), 4);
  // The source was filled with SetVal, so its flag is false and dst takes that.
  EXPECT_FALSE(dst.Sorted());
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(dst.GetVal(i), double(i));
  // The handler is now the source's.
  dst.SetVal(1, 9);
  // dst's change now reaches the source's handler, and dst's own counter is no longer called.
  EXPECT_EQ(srcEvents, 1);
  EXPECT_EQ(cc.count, 0);
  ASSERT_TRUE(bool(dst.OnSortExchange));
  dst.OnSortExchange(&dst, 1, 1, 2, 1, 4);
  EXPECT_EQ(exchanges, 1);

  // A fresh vector keeps its flag through Assign.
  TVector fresh(nullptr);
  // Assigning a fresh vector brings back the sorted flag and the size of one.
  dst.Assign(&fresh);
  EXPECT_TRUE(dst.Sorted());
  EXPECT_EQ(dst.NrOfElem(), 1);
}

TEST(TVector, AssignFromAnotherClassIsAConversionError) {
  TVector v(nullptr);
  TMatrix m(nullptr);
  // Assign between different classes, in either direction, and from null all throw EConvertError.
  EXPECT_THROW(v.Assign(&m), EConvertError);
  EXPECT_THROW(m.Assign(&v), EConvertError);
  EXPECT_THROW(v.Assign(nullptr), EConvertError);
}
