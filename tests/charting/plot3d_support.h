// Helpers of the 3D plot tests: a plot with a surface, the projection done
// by hand, and pixel reading.
#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include "charting/ZYR_plot3d.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr::plot3d_testing {

// A plot of Width x Height with its frame off, not placed on a form.
inline std::unique_ptr<TPlot3D> MakePlot(int32_t Width = 650, int32_t Height = 500) {
  auto p = std::make_unique<TPlot3D>(nullptr);
  p->SetBounds(0, 0, Width, Height);
  p->SetFrameStyle(fsNone);
  return p;
}

// Fills the n x m surface with f(ix, iy) without painting on every value.
inline void FillSurface(TPlot3D &p, int32_t n, int32_t m,
                        const std::function<double(int32_t, int32_t)> &f) {
  p.SetSuppressPaint(true);
  p.SurfaceMatrix()->Resize(n, m);
  for (int32_t ix = 1; ix <= n; ++ix)
    for (int32_t iy = 1; iy <= m; ++iy)
      p.SurfaceMatrix()->SetVal(ix, iy, f(ix, iy));
  p.SetSuppressPaint(false);
}

// The projection written out from the plot's geometry: rotation
// Rx(ax) Rz(az), grid stretched over -150..150, heights mapped from the z
// range onto -150..150, rounded half to even.
struct HandProjection {
  double ax, az, mag = 1, cx, cy, zLow = -1, zHigh = 1;
  int32_t n, m;
  TPoint operator()(double ix, double iy, double z) const {
    const double a = ax * M_PI / 180, c = az * M_PI / 180;
    const double X = (n > 1 ? 300.0 / (n - 1) : 1.0) * (ix - n / 2.0 - 0.5);
    const double Y = (m > 1 ? 300.0 / (m - 1) : 1.0) * (iy - m / 2.0 - 0.5);
    const double F = 300 / (zHigh - zLow);
    const double Z = z * F - 150 - zLow * F;
    const double px = (X * std::cos(c) - Y * std::sin(c)) * mag + cx;
    const double py =
        (X * std::cos(a) * std::sin(c) + Y * std::cos(a) * std::cos(c) - Z * std::sin(a)) * mag +
        cy;
    return TPoint(int32_t(std::nearbyint(px)), int32_t(std::nearbyint(py)));
  }
  TPoint Corner(int32_t c) const {
    // Cube corner: x by bit 2, y by bit 1, z by bit 0 (as the grid's ends).
    HandProjection cube = *this;
    cube.n = cube.m = 2;
    cube.zLow = -1;
    cube.zHigh = 1;
    return cube((c & 4) ? 2 : 1, (c & 2) ? 2 : 1, (c & 1) ? 1 : -1);
  }
};

inline HandProjection ProjectionOf(TPlot3D &p) {
  return HandProjection{p.ViewAngleX(),
                        p.ViewAngleZ(),
                        p.Magnification(),
                        double(p.CentX()),
                        double(p.CentY()),
                        p.RangeZLow(),
                        p.RangeZHigh(),
                        p.SurfaceMatrix()->NrOfColumns(),
                        p.SurfaceMatrix()->NrOfRows()};
}

// Number of pixels of Color in the rectangle (whole control by default).
inline int32_t CountColor(TPlot3D &p, TColor Color, TRect R = TRect(0, 0, 0, 0)) {
  if (R.Right == 0)
    R = TRect(0, 0, p.Width(), p.Height());
  TBitmap b;
  ControlImage(&p, b);
  int32_t count = 0;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x)
      count += b.Canvas()->Pixels(x, y) == Color;
  return count;
}

} // namespace zyr::plot3d_testing
