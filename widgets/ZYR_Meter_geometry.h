// The arithmetic of the analog meter: where its circular scale lies in the
// control, how a value maps to an angle and to a pixel and back, where the
// major ticks, short ticks and labels go, and the needle polygon. Nothing
// here draws; TMeter (ZYR_Meter.h) paints with it.
//
// Angles named Theta are degrees in the mathematical sense: 0 points right,
// positive counter-clockwise; the screen point at radius r and angle Theta
// is (CX + r cos Theta, CY - r sin Theta). Min lies at 90 + Sweep/2, Max at
// 90 - Sweep/2, so values increase clockwise.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ZYP_Published.h"
#include "platform/ZYP_Types.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

inline namespace meter_enums {
Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)

// The sweep of the scale in degrees, as the name says.
enum TMeterLayout : uint8_t { mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360 };
Q_ENUM_NS(TMeterLayout)

} // namespace meter_enums

// Sweep A (degrees), radius R (pixels) and centre (client pixels).
struct TMeterLayoutParams {
  int32_t Sweep = 90;
  double Radius = 0;
  int32_t CX = 0;
  int32_t CY = 0;
};

// The layout of a W x H control with the given rims (pixels, not checked).
// With h = H - RimTop - RimBottom - 16 and W/2 a real number:
//   mlCirc90   R the smaller of h and (W/2 - RimSide - 8) * sqrt 2,
//              CX = W div 2, CY = H - RimBottom - 8;
//   mlCirc120  as mlCirc90, R the smaller of h and (W/2 - RimSide - 8) * 1.1547;
//   mlCirc180  as mlCirc90, R the smaller of h and W/2 - RimSide - 8;
//   mlCirc300  CX = W div 2, R the smaller of W div 2 - RimSide - 8 and
//              h / 1.866, CY = Round(RimTop + 8 + R);
//   mlCirc270  as mlCirc300 with h / (1 + sin 45 deg);
//   mlCirc360  as mlCirc300 with h / 2.
// A radius of 0 or less means the meter draws nothing. In every layout the
// width bounds the radius, so that the scale's ends and its labels stay in
// the inner area whatever shape a host gives the control.
ZYRWIDGETS_EXPORT TMeterLayoutParams MeterLayoutParams(TMeterLayout Layout, int32_t W, int32_t H,
                                                       int32_t RimTop, int32_t RimBottom,
                                                       int32_t RimSide);

// The shape the layout was made for at width W: the smallest height at
// which the radius reaches the limit the width sets (a taller control only
// adds empty face). -1 when the width leaves no scale.
ZYRWIDGETS_EXPORT int32_t MeterHeightForWidth(TMeterLayout Layout, int32_t W, int32_t RimTop,
                                              int32_t RimBottom, int32_t RimSide);

// One tick of a scale: every major tick is drawn, Labelled says whether it
// gets a label.
struct TMeterTick {
  double Value = 0;
  bool Labelled = true;
};

// The ticks of a scale. First, Step and ShortIntervals are the linear
// spacing (short ticks follow it on every scale); Major lists the major
// ticks (on a logarithmic scale of a decade or more: 1..9 times each power
// of ten, labelled at 1, 2 and 5); Short lists the short ticks that are
// drawn (not at major positions of the spacing, not below Min).
struct TMeterTicks {
  long double First = 0;
  long double Step = 0;
  uint16_t ShortIntervals = 0;
  std::vector<TMeterTick> Major;
  std::vector<double> Short;
};

// The seven needle points in drawing order: barb, tip, barb, shaft joint,
// base, base, shaft joint.
using TNeedlePolygon = std::array<TPoint, 7>;

// The shape settings of a needle (see TNeedleLayout).
struct TNeedleShape {
  int32_t PercentLength = 100; // of R - 4
  int32_t HeadSize = 20;       // pixels from the tip back to the barbs
  int32_t HeadAngle = 30;      // degrees between the barbs
  int32_t HeadMidLeng = 20;    // pixels from the tip back to the shaft joints
  int32_t Thickness = 0;       // pixels across the shaft
};

// The scale of one meter: its layout and range. Min < Max is expected; a
// range of zero width maps every value to Min's angle.
struct ZYRWIDGETS_EXPORT TMeterGeometry {
  TMeterLayoutParams Layout;
  double Min = 0;
  double Max = 1;
  bool Logarithmic = false;

  // True when the logarithmic rules apply: Logarithmic with Min and Max
  // above 0.
  bool LogScale() const;
  // Value clamped into [Min, Max]; not a number gives Min.
  double Clamp(double Value) const;
  // Position of Value on the scale, 0 at Min and 1 at Max (not clamped).
  // Logarithmic when LogScale and Value > 0, else linear.
  double Fraction(double Value) const;
  // Angle of Value's radial (not clamped).
  double Theta(double Value) const;
  // Needle angle of Value clamped into the range, in degrees clockwise from
  // straight down (0 down, 90 left, 180 up, 270 right): 270 - Theta.
  double NeedleAngle(double Value) const;
  // The client point at PctRadius percent of R on Value's radial (Value
  // clamped into the range).
  void PixelCoords(double Value, double PctRadius, int32_t &X, int32_t &Y) const;
  // The value whose radial passes through (X, Y), at any distance from the
  // centre; false and 0 when the direction lies outside the sweep. The
  // centre itself counts as straight up.
  bool PixelToValue(int32_t X, int32_t Y, double &Value) const;
  // (Round(CX + r cos Theta), Round(CY - r sin Theta)).
  TPoint Point(double ThetaDeg, double r) const;
  // (CX + Round(r cos Theta), CY - Round(r sin Theta)): the end points that
  // bound arcs and pies.
  TPoint ArcPoint(double ThetaDeg, double r) const;
  // The ticks for about NrTicks major intervals.
  TMeterTicks Ticks(int32_t NrTicks) const;
  // The needle pointing along ThetaDeg from the centre.
  TNeedlePolygon Needle(double ThetaDeg, const TNeedleShape &Shape) const;
};

} // namespace zyr
