#include "widgets/ZYR_Meter_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_univconst.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

constexpr double kDeg = M_PI / 180.0;

// A pixel coordinate: rounded (halves to even) and kept within a range that
// the canvas and int32 arithmetic on it can take.
int32_t px(double V) {
  if (std::isnan(V))
    return 0;
  return int32_t(Round(std::clamp(V, -1.0e8, 1.0e8)));
}

// Tolerance of the logarithmic tick rules.
constexpr long double kNearly = 0.999999999L;

} // namespace

TMeterLayoutParams MeterLayoutParams(TMeterLayout Layout, int32_t W, int32_t H, int32_t RimTop,
                                     int32_t RimBottom, int32_t RimSide) {
  // In 64 bits: rims are not checked and may be anything.
  const double h = double(int64_t(H) - RimTop - RimBottom - 16);
  const double halfW = W / 2.0 - RimSide - 8;                   // W/2 as a real number
  const double halfWDiv = double(int64_t(W / 2) - RimSide - 8); // W div 2
  TMeterLayoutParams p;
  p.CX = W / 2;
  const auto hanging = [&](double Radius) {
    p.Radius = Radius;
    p.CY = px(double(int64_t(H) - RimBottom - 8));
  };
  const auto centred = [&](double Radius) {
    p.Radius = Radius;
    p.CY = px(RimTop + 8 + Radius);
  };
  switch (Layout) {
  case mlCirc120:
    // R sin 60 deg either side of the centre.
    p.Sweep = 120;
    hanging(std::min(h, halfW * 1.1547));
    break;
  case mlCirc180:
    p.Sweep = 180;
    hanging(std::min(h, halfW));
    break;
  case mlCirc270:
    p.Sweep = 270;
    centred(std::min(halfWDiv, h / (1 + std::sin(45 * kDeg))));
    break;
  case mlCirc300:
    p.Sweep = 300;
    centred(std::min(halfWDiv, h / 1.866));
    break;
  case mlCirc360:
    p.Sweep = 360;
    centred(std::min(halfWDiv, h / 2));
    break;
  case mlCirc90:
  default:
    // The quarter circle spans R sin 45 deg either side of the centre:
    // where the height alone would give more, the width decides.
    p.Sweep = 90;
    hanging(std::min(h, halfW * M_SQRT2));
    break;
  }
  return p;
}

int32_t MeterHeightForWidth(TMeterLayout Layout, int32_t W, int32_t RimTop, int32_t RimBottom,
                            int32_t RimSide) {
  const auto radius = [&](int32_t H) {
    return MeterLayoutParams(Layout, W, H, RimTop, RimBottom, RimSide).Radius;
  };
  constexpr int32_t kTallest = 1 << 24;
  const double widest = radius(kTallest); // the radius the width allows
  if (!(widest > 0))
    return -1;
  // The radius grows with the height until the width's limit: the smallest
  // height that reaches it, by bisection.
  int32_t lo = 0, hi = kTallest;
  while (hi - lo > 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    (radius(mid) >= widest - 1e-9 ? hi : lo) = mid;
  }
  return hi;
}

// ---- values and angles ------------------------------------------------------------

bool TMeterGeometry::LogScale() const { return Logarithmic && Min > 0 && Max > 0; }

double TMeterGeometry::Clamp(double Value) const {
  if (std::isnan(Value))
    return Min;
  return std::max(Min, std::min(Value, Max));
}

double TMeterGeometry::Fraction(double Value) const {
  double f;
  if (LogScale() && Value > 0)
    f = (std::log(Value) - std::log(Min)) / (std::log(Max) - std::log(Min));
  else
    f = (Value - Min) / (Max - Min);
  // A range of no width (only reachable while a form is loading).
  return std::isfinite(f) ? f : 0.0;
}

double TMeterGeometry::Theta(double Value) const {
  const int32_t A = Layout.Sweep;
  return 90.0 + A / 2.0 - A * Fraction(Value);
}

double TMeterGeometry::NeedleAngle(double Value) const {
  const int32_t A = Layout.Sweep;
  return 180.0 - A / 2.0 + A * Fraction(Clamp(Value));
}

void TMeterGeometry::PixelCoords(double Value, double PctRadius, int32_t &X, int32_t &Y) const {
  const double a = (-90.0 - NeedleAngle(Value)) * kDeg;
  const double r = PctRadius * 0.01 * Layout.Radius;
  X = px(Layout.CX + r * std::cos(a));
  Y = px(Layout.CY - r * std::sin(a));
}

bool TMeterGeometry::PixelToValue(int32_t X, int32_t Y, double &Value) const {
  const double dx = double(X) - Layout.CX, dy = double(Y) - Layout.CY;
  double phi;
  if (dx != 0) {
    phi = std::atan(dy / dx);
    if (dx < 0)
      phi += M_PI;
  } else {
    phi = dy > 0 ? M_PI / 2 : 3 * M_PI / 2;
  }
  if (phi < 0)
    phi += 2 * M_PI;
  if (phi > 2 * M_PI)
    phi -= 2 * M_PI;
  double c = phi * 180.0 / M_PI - 90.0;
  if (c < 0)
    c += 360.0;
  const int32_t A = Layout.Sweep;
  const double s = 180.0 - A / 2.0;
  if (s <= c && c <= 180.0 + A / 2.0) {
    const double t = (c - s) / A;
    if (LogScale())
      Value = std::exp(std::log(Min) + (std::log(Max) - std::log(Min)) * t);
    else
      Value = Min + t * (Max - Min);
    return true;
  }
  Value = 0;
  return false;
}

TPoint TMeterGeometry::Point(double ThetaDeg, double r) const {
  const double t = ThetaDeg * kDeg;
  return TPoint(px(Layout.CX + r * std::cos(t)), px(Layout.CY - r * std::sin(t)));
}

TPoint TMeterGeometry::ArcPoint(double ThetaDeg, double r) const {
  const double t = ThetaDeg * kDeg;
  return TPoint(Layout.CX + px(r * std::cos(t)), Layout.CY - px(r * std::sin(t)));
}

// ---- ticks ----------------------------------------------------------------------------

TMeterTicks TMeterGeometry::Ticks(int32_t NrTicks) const {
  TMeterTicks t;
  if (!(Max > Min) || !std::isfinite(Min) || !std::isfinite(Max))
    return t;
  CalcNiceTicks(Min, Max, std::max<int32_t>(NrTicks, 1), t.First, t.Step, t.ShortIntervals);
  const long double S = t.Step, F = t.First;
  if (!(S > 0) || t.ShortIntervals == 0)
    return t;
  const long double s = S / t.ShortIntervals;

  for (int64_t j = 0;; ++j) {
    const long double v = (F - S) + j * s;
    if (v - Max > 0.001L * s)
      break;
    // A major position of the spacing lies within 1e-5 steps of a whole
    // number of steps from F, on either side.
    const long double k = (v - F) / S;
    if (std::fabs(k - std::nearbyint(k)) <= 1e-5L || v < Min)
      continue;
    t.Short.push_back(double(v));
  }

  const bool log = LogScale();
  if (log && std::fabs(std::log(Max / Min) / uc_ln10) >= 1) {
    // Decades: m x 10^(e + k) for the mantissas m = 1..9.
    const int32_t e = IntNeg(std::log10(double(kNearly * Min)));
    for (int32_t k = 0;; ++k) {
      const long double decade = std::pow(10.0L, (long double)e + k);
      for (int32_t m = 1; m <= 9; ++m) {
        const long double v = m * decade;
        if (Min < v / kNearly && Max > kNearly * v)
          t.Major.push_back({double(v), m == 1 || m == 2 || m == 5});
      }
      if (!(Max >= kNearly * decade * 10))
        break;
    }
  } else {
    for (int64_t i = 0;; ++i) {
      const long double v = F + i * S;
      if (v - Max > 0.001L * S)
        break;
      t.Major.push_back({double(v), true});
    }
  }
  return t;
}

// ---- needle ----------------------------------------------------------------------------

TNeedlePolygon TMeterGeometry::Needle(double ThetaDeg, const TNeedleShape &Shape) const {
  const double th = ThetaDeg * kDeg;
  const double c = std::cos(th), s = std::sin(th);
  const double L = Shape.PercentLength * (Layout.Radius - 4) * 0.01;
  const TPoint T = Point(ThetaDeg, L);
  const double Tx = T.X, Ty = T.Y;
  const double a2 = Shape.HeadAngle * kDeg / 2;
  const double H0 = Shape.HeadSize, M = Shape.HeadMidLeng;
  const double ox = s * Shape.Thickness / 2.0, oy = c * Shape.Thickness / 2.0;
  const double CX = Layout.CX, CY = Layout.CY;
  return {{
      TPoint(px(Tx - H0 * std::cos(th + a2)), px(Ty + H0 * std::sin(th + a2))),
      T,
      TPoint(px(Tx - H0 * std::cos(th - a2)), px(Ty + H0 * std::sin(th - a2))),
      TPoint(px(Tx - ox - M * c), px(Ty - oy + M * s)),
      TPoint(px(CX - ox), px(CY - oy)),
      TPoint(px(CX + ox), px(CY + oy)),
      TPoint(px(Tx + ox - M * c), px(Ty + oy + M * s)),
  }};
}

} // namespace zyr
