#include "geo/ZYR_sline.h"

namespace zyr {

namespace {
const char *const kBothZero = "parameter A and B must not both be zero";
// Stands in for a zero coefficient when SubstituteInf is set: the result is
// huge (or infinite) rather than an exception.
constexpr double kTinyCoef = 1e-100;
} // namespace

EZYRSLineError::~EZYRSLineError() = default;

TSLine::TSLine(TComponent *AOwner) : TNonVisualComponent(AOwner) {}

TSLine::~TSLine() = default;

void TSLine::SetParA(double value) {
  if (FParB == 0 && value == 0)
    throw EZYRSLineError(kBothZero);
  FParA = value;
}

void TSLine::SetParB(double value) {
  if (FParA == 0 && value == 0)
    throw EZYRSLineError(kBothZero);
  FParB = value;
}

bool TSLine::SetFromTwoPoints(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2)
    return false;
  FParA = y1 - y2;
  FParB = x2 - x1;
  FParC = x1 * y2 - x2 * y1;
  return true;
}

double TSLine::CalcX(double y) const { return solve(FParA, FParB, y, "cannot calculate x"); }

double TSLine::CalcY(double x) const { return solve(FParB, FParA, x, "cannot calculate y"); }

double TSLine::solve(double coef, double other, double v, const char *message) const {
  if (coef == 0) {
    if (!FSubstituteInf)
      throw EZYRSLineError(message);
    coef = kTinyCoef;
  }
  return (-v * other - FParC) / coef;
}

bool TSLine::ClipToRect(double XLow, double YLow, double XHigh, double YHigh, double &X1,
                        double &Y1, double &X2, double &Y2) const {
  int found = 0;
  auto take = [&](double x, double y) {
    if (found == 0) {
      X1 = x;
      Y1 = y;
      found = 1;
    } else if (found == 1 && !(x == X1 && y == Y1)) {
      // A corner is found from both of its edges; it counts once, so that a
      // line entering at a corner still delivers its exit point.
      X2 = x;
      Y2 = y;
      found = 2;
    }
  };
  // An edge parallel to the line meets it nowhere or along the whole edge;
  // in the second case the two crossing edges deliver the edge's ends. The
  // division by a stand-in coefficient would give a point in the middle.
  if (FParB != 0) {
    const double yl = CalcY(XLow);
    if (YLow <= yl && yl <= YHigh)
      take(XLow, yl);
    const double yh = CalcY(XHigh);
    if (YLow <= yh && yh <= YHigh)
      take(XHigh, yh);
  }
  if (FParA != 0) {
    const double xl = CalcX(YLow);
    if (XLow <= xl && xl <= XHigh)
      take(xl, YLow);
    const double xh = CalcX(YHigh);
    if (XLow <= xh && xh <= XHigh)
      take(xh, YHigh);
  }
  if (found == 1) {
    X2 = X1;
    Y2 = Y1;
  }
  return found > 0;
}

} // namespace zyr
