// TSLine: a straight line in the plane in general form A x + B y + C = 0,
// set from two points, evaluated for x or y, and clipped to an
// axis-parallel rectangle (the map draws its grid lines with it).
#pragma once

#include "geo/zyrgeo_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_System.h"

namespace zyr {

// Raised by TSLine with a plain message (no component prefix).
class ZYRGEO_EXPORT EZYRSLineError : public Exception {
public:
  using Exception::Exception;
  ~EZYRSLineError() override;
};

// A new line is y = 0 (A 0, B 1, C 0). A and B are never both zero.
class ZYRGEO_EXPORT TSLine : public TNonVisualComponent {
  Q_OBJECT
  // In this order: a reader sets A before B, so a line with B = 0 reads
  // back without meeting A = 0 on the way.
  ZYR_PROP_DEF(DOUBLE, ParA, 0.0)
  ZYR_PROP_DEF(DOUBLE, ParB, 1.0)
  ZYR_PROP_DEF(DOUBLE, ParC, 0.0)
  ZYR_PROP_DEF(BOOL, SubstituteInf, false)

public:
  explicit TSLine(TComponent *AOwner);
  ~TSLine() override;

  double ParA() const { return FParA; }
  // Raises EZYRSLineError "parameter A and B must not both be zero" (and
  // keeps the old value) when value and ParB are both zero.
  void SetParA(double value);
  double ParB() const { return FParB; }
  // As SetParA with the roles of A and B exchanged.
  void SetParB(double value);
  double ParC() const { return FParC; }
  void SetParC(double value) { FParC = value; }
  // When true, CalcX/CalcY of a line parallel to the respective axis divide
  // by 1e-100 in place of the zero coefficient instead of raising.
  bool SubstituteInf() const { return FSubstituteInf; }
  void SetSubstituteInf(bool value) { FSubstituteInf = value; }

  // The line through (x1, y1) and (x2, y2); false (line unchanged) when the
  // two points coincide.
  bool SetFromTwoPoints(double x1, double y1, double x2, double y2);
  // x at y; raises "cannot calculate x" for A = 0 unless SubstituteInf.
  double CalcX(double y) const;
  // y at x; raises "cannot calculate y" for B = 0 unless SubstituteInf.
  double CalcY(double x) const;
  // The end points of the part of the line inside XLow <= x <= XHigh,
  // YLow <= y <= YHigh (bounds inclusive), found on the left, right, lower
  // and upper edge in that order; the first two distinct points found are
  // delivered. True when the line meets the rectangle; a line touching it
  // at one point only delivers that point in both pairs. Outputs are left
  // alone when false. Never raises.
  bool ClipToRect(double XLow, double YLow, double XHigh, double YHigh, double &X1, double &Y1,
                  double &X2, double &Y2) const;

private:
  // The coordinate whose coefficient is coef, where the other coordinate
  // (coefficient other) is v.
  double solve(double coef, double other, double v, const char *message) const;
  double FParA = 0;
  double FParB = 1;
  double FParC = 0;
  bool FSubstituteInf = false;
};

} // namespace zyr
