/*
 * Tests the straight line A x + B y + C = 0. It covers the default parameters and the rule that A
 * and B are never both zero. It checks the SubstituteInf switch, which makes CalcX and CalcY
 * divide by 1e-100 where the parameter they divide by is 0, instead of raising. It also covers
 * setting the line from two points and clipping it to a rectangle. raisedMessage catches the
 * line's own exception, so each refusal is checked by its message text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

#include "base/ZYR_zyrbase.h"
#include "geo/ZYR_sline.h"

using namespace zyr;

namespace {

// Runs f, which must raise EZYRSLineError; returns its message.
template <class F> std::string raisedMessage(F f) {
  // Exceptions of other types are not caught and fail the test. When f returns normally, the fixed
  // text makes the comparison fail with a readable value.
  try {
    f();
  } catch (const EZYRSLineError &e) {
    return e.Message();
  }
  return "(nothing raised)";
}

} // namespace

TEST(SLine, ANewLineIsTheXAxis) {
  TComponent owner(nullptr);
  auto *line = new TSLine(&owner); // the owner frees it
  // Parameters 0, 1, 0 give 0 x + 1 y + 0 = 0, the line y = 0, so CalcY returns 0 for any x.
  EXPECT_EQ(line->ParA(), 0);
  EXPECT_EQ(line->ParB(), 1);
  EXPECT_EQ(line->ParC(), 0);
  EXPECT_FALSE(line->SubstituteInf());
  for (double x : {-1e6, 0.0, 3.5})
    EXPECT_EQ(line->CalcY(x), 0);
  // CalcX divides by A, which is 0, so it raises while SubstituteInf is off. With it on and y = 2,
  // x = -(1 * 2 + 0) / 1e-100.
  EXPECT_EQ(raisedMessage([&] { line->CalcX(1); }), "cannot calculate x");
  line->SetSubstituteInf(true);
  EXPECT_EQ(line->CalcX(0), 0);
  EXPECT_EQ(line->CalcX(2), -2 / 1e-100);
  // The line has registered itself with its owner.
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(SLine, ItsErrorIsAPlatformExceptionButNotALibraryOne) {
  // A handler that catches only the library's EZYRError therefore misses line errors.
  EXPECT_TRUE((std::is_base_of<Exception, EZYRSLineError>::value));
  EXPECT_FALSE((std::is_base_of<EZYRError, EZYRSLineError>::value));
}

TEST(SLine, AAndBNeverBothZero) {
  TSLine line(nullptr);
  const std::string both = "parameter A and B must not both be zero";
  // B is 1: A may become 0.
  line.SetParA(0);
  // A refused setter raises and keeps the old value.
  EXPECT_EQ(raisedMessage([&] { line.SetParB(0); }), both);
  EXPECT_EQ(line.ParB(), 1);
  line.SetParA(2);
  line.SetParB(0); // A is 2 now
  EXPECT_EQ(line.ParB(), 0);
  EXPECT_EQ(raisedMessage([&] { line.SetParA(0); }), both);
  EXPECT_EQ(line.ParA(), 2);
  // With B = 0, CalcY raises while SubstituteInf is off.
  EXPECT_EQ(raisedMessage([&] { line.CalcY(1); }), "cannot calculate y");
  line.SetSubstituteInf(true);
  line.SetParC(-4); // 2x - 4 = 0
  EXPECT_EQ(line.ParC(), -4);
  EXPECT_EQ(line.CalcY(2), 0);
  // CalcY(3) = -(2 * 3 - 4) / 1e-100 = -2 / 1e-100, and CalcY(2) is 0 because the numerator is 0.
  // CalcX needs no substitution since A = 2: -(0 * 123 - 4) / 2 = 2.
  EXPECT_EQ(line.CalcY(3), -2 / 1e-100);
  EXPECT_EQ(line.CalcX(123), 2);
}

TEST(SLine, FromTwoPoints) {
  TSLine line(nullptr);
  ASSERT_TRUE(line.SetFromTwoPoints(0, 0, 10, 10));
  // For (0, 0) and (10, 10) the expected parameters are A = y1 - y2 = -10, B = x2 - x1 = 10 and C
  // = 0.
  EXPECT_EQ(line.ParA(), -10);
  EXPECT_EQ(line.ParB(), 10);
  EXPECT_EQ(line.ParC(), 0);
  EXPECT_EQ(line.CalcY(5), 5);
  EXPECT_EQ(line.CalcX(-7), -7);

  ASSERT_TRUE(line.SetFromTwoPoints(1, 2, 4, 8)); // y = 2x
  EXPECT_DOUBLE_EQ(line.CalcY(3), 6);
  EXPECT_DOUBLE_EQ(line.CalcX(-4), -2);

  // Two equal points fix no line, so the call returns false and the previous line y = 2x is kept.
  EXPECT_FALSE(line.SetFromTwoPoints(3, 3, 3, 3));
  EXPECT_DOUBLE_EQ(line.CalcY(3), 6); // unchanged
}

namespace {

// One clipping case: two points that fix the line, whether the line meets the rectangle, and the
// expected entry and exit points.
struct ClipCase {
  const char *what;
  double x1, y1, x2, y2; // two points the line passes through
  bool found;
  double ex1, ey1, ex2, ey2; // expected ends
};

} // namespace

TEST(SLine, ClipToRect) {
  // The rectangle 0 <= x <= 100, 0 <= y <= 50 throughout.
  const ClipCase cases[] = {
      {"horizontal through y = 10", -10, 10, 110, 10, true, 0, 10, 100, 10},
      {"diagonal through two corners", 0, 0, 100, 50, true, 0, 0, 100, 50},
      {"other diagonal", 0, 50, 100, 0, true, 0, 50, 100, 0},
      {"steep, through lower and upper edge", 40, -10, 60, 60, true, 42.857142857142854, 0,
       57.142857142857146, 50},
      {"wholly outside", 0, 60, 100, 120, false, 0, 0, 0, 0},
      {"touches the upper left corner only", -10, 40, 10, 60, true, 0, 50, 0, 50},
      {"touches the lower right corner only", 90, -10, 110, 10, true, 100, 0, 100, 0},
      {"vertical through x = 30", 30, -5, 30, 5, true, 30, 0, 30, 50},
      {"vertical outside", 130, -5, 130, 5, false, 0, 0, 0, 0},
      {"horizontal outside", 0, -1, 1, -1, false, 0, 0, 0, 0},
      // A corner is found from two edges; the exit point still follows.
      {"from the lower left corner out through the upper edge", 0, 0, 50, 50, true, 0, 0, 50,
       50},
      // Along an edge: the edge's two ends.
      {"along the left edge", 0, -5, 0, 5, true, 0, 0, 0, 50},
      {"along the lower edge", -5, 0, 5, 0, true, 0, 0, 100, 0},
      {"along the upper edge", -5, 50, 5, 50, true, 0, 50, 100, 50},
  };
  for (const ClipCase &c : cases) {
    SCOPED_TRACE(c.what);
    TSLine line(nullptr);
    ASSERT_TRUE(line.SetFromTwoPoints(c.x1, c.y1, c.x2, c.y2));
    // Outputs start at -777, so a found case that leaves them unwritten cannot match. For cases
    // not found they are not checked.
    const double unset = -777;
    double x1 = unset, y1 = unset, x2 = unset, y2 = unset;
    // In the steep case through (40, -10) and (60, 60) the slope is 3.5. The lower edge is met at
    // x = 40 + 10 / 3.5 = 42.857... and the upper edge at 40 + 60 / 3.5 = 57.142....
    EXPECT_EQ(line.ClipToRect(0, 0, 100, 50, x1, y1, x2, y2), c.found);
    if (c.found) {
      EXPECT_DOUBLE_EQ(x1, c.ex1);
      EXPECT_DOUBLE_EQ(y1, c.ey1);
      EXPECT_DOUBLE_EQ(x2, c.ex2);
      EXPECT_DOUBLE_EQ(y2, c.ey2);
    }
    // SubstituteInf is as it was.
    EXPECT_FALSE(line.SubstituteInf());
  }
}

// A line along an edge of a rectangle that holds the origin: the stand-in
// division 0 / 1e-100 must not make a point of the middle of that edge.
TEST(SLine, ClipAlongAnEdgeAcrossTheOrigin) {
  TSLine line(nullptr);
  double x1, y1, x2, y2;
  ASSERT_TRUE(line.SetFromTwoPoints(-30, 1, -30, 2)); // x = -30
  // The edge's ends must come back exactly: EXPECT_EQ is used, not a tolerance.
  ASSERT_TRUE(line.ClipToRect(-30, -20, 100, 50, x1, y1, x2, y2));
  EXPECT_EQ(x1, -30);
  EXPECT_EQ(y1, -20);
  EXPECT_EQ(x2, -30);
  EXPECT_EQ(y2, 50);
  ASSERT_TRUE(line.SetFromTwoPoints(1, 50, 2, 50)); // y = 50
  ASSERT_TRUE(line.ClipToRect(-30, -20, 100, 50, x1, y1, x2, y2));
  EXPECT_EQ(x1, -30);
  EXPECT_EQ(y1, 50);
  EXPECT_EQ(x2, 100);
  EXPECT_EQ(y2, 50);
}

TEST(SLine, ClipLeavesSubstituteInfAsItWas) {
  TSLine line(nullptr);
  line.SetSubstituteInf(true);
  double x1, y1, x2, y2;
  // The default line y = 0 crosses the square from -1 to 1 at (-1, 0) and (1, 0). The switch that
  // was on before the call is still on after it.
  EXPECT_TRUE(line.ClipToRect(-1, -1, 1, 1, x1, y1, x2, y2));
  EXPECT_TRUE(line.SubstituteInf());
  EXPECT_EQ(x1, -1);
  EXPECT_EQ(x2, 1);
  EXPECT_EQ(y1, 0);
  EXPECT_EQ(y2, 0);
}
