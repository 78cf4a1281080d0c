/*
 * Checks three helpers from base/ZYR_dstruct.h: NextCombination, NextPermutation and
 * IndexOfNearestArrayValue. A TCombination keeps its count in slot 0 and its values from slot 1
 * on, and makeComb and used convert it to and from a vector. Each stepping test starts from a
 * first state, calls the helper until it returns false, and checks the order, the number of steps,
 * that no state repeats, and the state left behind. Out-of-range arguments must return false
 * without going outside the array.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "base/ZYR_dstruct.h"

using namespace zyr;

namespace {
TCombination makeComb(std::vector<int> values) {
  // The braces zero every slot, so slots past the count hold 0.
  TCombination c{};
  c[0] = uint8_t(values.size());
  for (size_t i = 0; i < values.size(); ++i)
    c[i + 1] = uint8_t(values[i]);
  return c;
}

// Returns slots 1 through c[0], ignoring what lies beyond the count.
std::vector<int> used(const TCombination &c) {
  return std::vector<int>(c.begin() + 1, c.begin() + 1 + c[0]);
}
} // namespace

TEST(NextCombination, EnumeratesInLexicographicOrder) {
  TCombination c = makeComb({1, 2});
  std::vector<std::vector<int>> seen{used(c)};
  while (NextCombination(c, 4))
    seen.push_back(used(c));
  const std::vector<std::vector<int>> expect{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  EXPECT_EQ(seen, expect);
  EXPECT_EQ(used(c), (std::vector<int>{3, 4})); // unchanged by the final false
}

TEST(NextCombination, CountsBinomialsAndStopsAtOnceWhenFull) {
  struct Case {
    int k, n, count;
  } cases[] = {{3, 3, 1}, {1, 5, 5}, {3, 6, 20}, {5, 10, 252}, {2, 255, 32385}};
  for (const Case &cs : cases) {
    std::vector<int> start;
    for (int i = 1; i <= cs.k; ++i)
      start.push_back(i);
    TCombination c = makeComb(start);
    std::set<std::vector<int>> all{used(c)};
    int count = 1;
    std::vector<int> prev = used(c);
    while (NextCombination(c, cs.n)) {
      ++count;
      // Vectors compare lexicographically, so each step must be strictly larger than the one
      // before.
      EXPECT_LT(prev, used(c));
      prev = used(c);
      all.insert(prev);
      // This stops a case whose stepping never returns false, instead of looping forever.
      ASSERT_LE(count, cs.count) << cs.k << " of " << cs.n;
    }
    EXPECT_EQ(count, cs.count) << cs.k << " of " << cs.n;
    // The set holds only distinct combinations, so a repeat would make it smaller than the count.
    EXPECT_EQ(int(all.size()), cs.count);
  }
}

TEST(NextCombination, OutOfRangeArgumentsStayInsideTheArray) {
  TCombination c = makeComb({});
  EXPECT_FALSE(NextCombination(c, 10)); // k = 0

  c = makeComb({254}); // Nmax above 255 counts as 255
  EXPECT_TRUE(NextCombination(c, 1000));
  EXPECT_EQ(c[1], 255);
  EXPECT_FALSE(NextCombination(c, 1000));
  EXPECT_EQ(c[1], 255);

  c = makeComb({1, 2, 3}); // k above Nmax
  const TCombination before = c;
  EXPECT_FALSE(NextCombination(c, 2));
  EXPECT_FALSE(NextCombination(c, -5));
  EXPECT_EQ(c, before);
}

TEST(NextPermutation, EnumeratesTheSequenceOfThree) {
  TCombination p = makeComb({1, 2, 3});
  std::vector<std::vector<int>> seen{used(p)};
  while (NextPermutation(p))
    seen.push_back(used(p));
  const std::vector<std::vector<int>> expect{{1, 2, 3}, {2, 1, 3}, {2, 3, 1},
                                             {1, 3, 2}, {3, 1, 2}, {3, 2, 1}};
  EXPECT_EQ(seen, expect);
}

TEST(NextPermutation, VisitsEveryPermutationOnce) {
  struct Case {
    int n, steps;
  } cases[] = {{1, 0}, {2, 1}, {4, 23}, {6, 719}};
  for (const Case &cs : cases) {
    std::vector<int> start;
    for (int i = 1; i <= cs.n; ++i)
      start.push_back(i);
    TCombination p = makeComb(start);
    std::set<std::vector<int>> all{used(p)};
    int steps = 0;
    while (NextPermutation(p)) {
      ++steps;
      all.insert(used(p));
      ASSERT_LE(steps, cs.steps) << "n = " << cs.n;
    }
    EXPECT_EQ(steps, cs.steps) << "n = " << cs.n;
    // The set also holds the starting permutation, hence steps + 1.
    EXPECT_EQ(int(all.size()), cs.steps + 1);
    std::vector<int> last(start.rbegin(), start.rend());
    EXPECT_EQ(used(p), last) << "n = " << cs.n; // n, n - 1, ..., 1 after the false
  }
}

TEST(NextPermutation, BrokenPermutationsStayInsideTheArray) {
  TCombination p = makeComb({2, 3, 3}); // lacks the value 1
  const TCombination before = p;
  EXPECT_FALSE(NextPermutation(p));
  EXPECT_EQ(p, before);

  p = makeComb({});
  EXPECT_FALSE(NextPermutation(p));

  // The largest permutation fits the array: step it a few times.
  std::vector<int> big;
  for (int i = 1; i <= 255; ++i)
    big.push_back(i);
  p = makeComb(big);
  // 255! - 1 is far above 1000, so every one of these steps must succeed.
  for (int i = 0; i < 1000; ++i)
    ASSERT_TRUE(NextPermutation(p));
  // The minimum can only be 1 if no zero slot lies after the 255 values, so the array ends right
  // after them.
  std::set<int> values(p.begin() + 1, p.end());
  EXPECT_EQ(values.size(), 255u);
  EXPECT_EQ(*values.begin(), 1);
  EXPECT_EQ(*values.rbegin(), 255);
}

TEST(IndexOfNearestArrayValue, Doubles) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Worked case: for x = 0 in {nan, 100, 1}, the NaN at 0 is replaced by 100 at distance 100, then
  // 1 is closer, giving 2. With x NaN every distance is NaN, so the last index, 2, wins.
  struct Case {
    double x;
    std::vector<double> arr;
    int expect;
  } cases[] = {
      {2.5, {1, 2, 3}, 1}, // equal distances: the first
      {0, {}, -1},           {10, {1, 9.5, 11, 9.5}, 1}, {-4, {-1, -3.9, 2}, 1},
      {0, {inf}, -1},        // farther than 1.7e308
      {-1e308, {1e308}, -1}, // distance overflows to infinity
      {4, {nan, 5}, 1},      // a NaN distance is replaced by any later element
      {1, {1, nan}, 1},      // ... and taken over any earlier one
      {0, {nan, 100, 1}, 2}, {nan, {1, 2, 3}, 2},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IndexOfNearestArrayValue(c.x, c.arr), c.expect) << c.x;
}

TEST(IndexOfNearestArrayValue, Integers) {
  struct Case {
    int32_t x;
    std::vector<int32_t> arr;
    int expect;
  } cases[] = {
      {7, {10, 4, 9}, 2},
      {7, {}, -1},
      {0, {-3, 3}, 0},
      {5, {5, 5}, 0},
      // distances beyond the 32-bit range are measured exactly
      {INT32_MIN, {INT32_MAX, INT32_MIN + 1}, 1},
      {INT32_MAX, {INT32_MIN, 0}, 1},
  };
  // From INT32_MIN, INT32_MAX is 2^32 - 1 away and INT32_MIN + 1 only 1, so the answer is 1. From
  // INT32_MAX the distances are 2^32 - 1 and 2^31 - 1, so the answer is 1.
  for (const Case &c : cases)
    EXPECT_EQ(IndexOfNearestArrayValue(c.x, c.arr), c.expect) << c.x;
}
