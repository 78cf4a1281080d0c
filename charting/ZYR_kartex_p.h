// Private helpers of the chart unit.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>

#include "charting/ZYR_kartex.h"

namespace zyr {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target("avx"))) inline void kxZeroUpperVectorHalves() {
  __builtin_ia32_vzeroupper();
}
#endif

// Puts the upper halves of the processor's 256/512-bit vector registers
// back to their cleared state. Vector code run before (the toolkit's and
// the C library's fills and copies) may leave them in use, and then every
// scalar floating-point instruction of the chart's own loops waits on
// them: the world-to-pixel transform of a point series ran three to four
// times slower. Called before such loops; does nothing where the
// processor has no such registers.
inline void kxCleanVectorState() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  if (__builtin_cpu_supports("avx"))
    kxZeroUpperVectorHalves();
#endif
}

// Registers the chart's four mouse cursors in the screen's cursor table:
// 1 hand (panning), 2 zoom window, 3 zoom drag, 4 zoom at a position.
void RegisterKartexCursors();

// Test hook: called with every polyline the item renderer draws (nullptr:
// none).
ZYRCHARTING_EXPORT void SetKartexPolylineHook(std::function<void(const TPoint *, int)> Hook);

// Test hook: the widest vector registers the paint converts points with
// (2 AVX-512, 1 AVX2, 0 the two-lane form; the default 2 takes the widest
// the processor has); returns the width then used.
ZYRCHARTING_EXPORT int SetKartexWidestPixels(int Level);

// Test hook: whether lists keep alike items compact (true, the default) or
// every item as a record; read when items are stored.
ZYRCHARTING_EXPORT void SetKartexCompactItems(bool Value);

// Test hook: whether the paint passes over runs of compact points lying
// wholly off the drawn area without converting them (true, the default),
// or converts every point.
ZYRCHARTING_EXPORT void SetKartexSkipOffArea(bool Value);

inline bool kxValidLayer(int32_t Layer) { return Layer >= 1 && Layer <= kxLayers; }

// Whether an item is left out because a coordinate its kind reads is not a
// finite number (NaN or an infinity): it is not drawn (it would be held to
// the canvas edge) and automatic scaling passes over it. A mark's, text's
// or pixel box's X2 and Y2 do not count, nor the unused axis of a vertical
// or horizontal line. Line-to, line-rel, move-to and move-rel items are
// never left out: such a point is a gap in the line (see
// TCustomKartex::breakLine).
inline bool kxItemLeftOut(const TkxChartItem &It) {
  const auto bad = [](double V) { return !std::isfinite(V); };
  switch (It.Kind) {
  case kxi_LineTo:
  case kxi_LineRel:
  case kxi_MoveTo:
  case kxi_MoveRel: return false;
  case kxi_VertLine: return bad(It.X1);
  case kxi_HorizLine: return bad(It.Y1);
  case kxi_Mark:
  case kxi_Text:
  case kxi_PixelBox: return bad(It.X1) || bad(It.Y1);
  default: return bad(It.X1) || bad(It.Y1) || bad(It.X2) || bad(It.Y2);
  }
}

// Smallest value a logarithmic axis takes.
constexpr double kxLogFloor = 1e-100;

// Position of world value v along one axis of a layer's transform (pixel =
// Offset + (v - Anchor) * Factor, v and Anchor as ln on a logarithmic
// axis); Below is the position of values a logarithmic axis cannot show.
inline long double kxAxisPixel(double v, bool Log, long double Factor, long double Offset,
                               long double Anchor, long double Below) {
  if (Factor == 0)
    return Offset;
  if (Log) {
    if (!(v > kxLogFloor))
      return Below;
    return Offset + (std::log((long double)v) - Anchor) * Factor;
  }
  return Offset + ((long double)v - Anchor) * Factor;
}

// A pixel position held to the 32-bit range and rounded (halves to even);
// NaN gives -2147483647. Rounds in the current rounding mode, which the
// library never changes from to-nearest: the result is Round's, without a
// call per item.
inline int32_t kxToPixel(long double p) {
  constexpr long double MaxPixel = 2147483647.0L;
  if (std::isnan(p))
    return -2147483647;
  const long double held = std::clamp(p, -MaxPixel, MaxPixel);
#if LDBL_MANT_DIG == 64
  // With a 64-bit mantissa, adding and taking away 1.5 x 2^63 leaves the
  // value rounded to an integer (halves to even); the integer converts
  // exactly through double. Cheaper than the rounding instruction.
  constexpr long double Shift = 13835058055282163712.0L;
  return int32_t(double((held + Shift) - Shift));
#else
  return int32_t(std::rint(held));
#endif
}

// kxToPixel(kxAxisPixel(v, false, Factor, Offset, Anchor, ..)) of a linear
// axis, computed in double precision where that certainly gives the same
// pixel: the double result differs from the long double one by less than
// Slack, a generous bound of the rounding errors of both (a few units in the
// last place of the largest term), so when it lies farther than Slack from
// a half pixel both round alike. False (P untouched) otherwise: near a half
// pixel, beyond +-2^30 pixels, for NaN or infinity, or a zero factor.
// The transform's factor, offset and anchor are given rounded to double,
// with the parts of Slack = S0 + S1 |v| from kxPixelSlack.
inline bool kxLinearPixelFastDouble(double v, double f, double o, double a, double S0, double S1,
                                    int32_t &P) {
  const double d = o + (v - a) * f;
  const double slack = S0 + S1 * std::fabs(v);
  if (!(std::fabs(d) < 0x1p30) || f == 0)
    return false;
  // Adding and taking away 1.5 x 2^52 rounds a double below 2^51 to an
  // integer; d - r is exact.
  constexpr double Shift = 0x1.8p52;
  const double r = (d + Shift) - Shift;
  if (!(std::fabs(d - r) < 0.5 - slack))
    return false;
  P = int32_t(r);
  return true;
}

// Slack = (|o| + |f| (|v| + |a|)) 2^-48 as S0 + S1 |v|: at least 4 times the
// worst difference of the double and the long double result (about 6 units
// in the last place of the largest term).
inline void kxPixelSlack(double f, double o, double a, double &S0, double &S1) {
  S0 = (std::fabs(o) + std::fabs(f) * std::fabs(a)) * 0x1p-48;
  S1 = std::fabs(f) * 0x1p-48;
}

inline bool kxLinearPixelFast(double v, long double Factor, long double Offset, long double Anchor,
                              int32_t &P) {
  const double f = double(Factor), o = double(Offset), a = double(Anchor);
  double s0, s1;
  kxPixelSlack(f, o, a, s0, s1);
  return kxLinearPixelFastDouble(v, f, o, a, s0, s1, P);
}

// The rounded pixel of world value v on one axis: kxToPixel of
// kxAxisPixel, through the double-precision form where it is certain.
inline int32_t kxAxisToPixel(double v, bool Log, long double Factor, long double Offset,
                             long double Anchor, long double Below) {
  int32_t p;
  if (!Log && kxLinearPixelFast(v, Factor, Offset, Anchor, p))
    return p;
  return kxToPixel(kxAxisPixel(v, Log, Factor, Offset, Anchor, Below));
}

} // namespace zyr
