// Shared data of the map rendering benchmark: the map control's side
// (bench_geomap.cpp) and the plain QPainter side (bench_geomap_qt.cpp) draw
// the same part of the same generated map.
#pragma once

#include <cstdint>

namespace geomap_bench {

constexpr int kMapWidth = 6000;
constexpr int kMapHeight = 4000;
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1000;

// The colour of the generated map at pixel (x, y), $00BBGGRR: gradients in
// blocks of 25 x 25 pixels, every tenth row and column of blocks darker.
inline uint32_t MapColor(int x, int y) {
  const int bx = x / 25, by = y / 25;
  const uint32_t r = uint32_t(bx * 25 * 255 / kMapWidth), g = uint32_t(by * 25 * 255 / kMapHeight);
  const uint32_t b = (bx % 10 == 0 || by % 10 == 0) ? 40u : 160u;
  return r | g << 8 | b << 16;
}

// Draws the image part (X0, Y0) .. (X0 + W / Mag, Y0 + H / Mag) into a
// kViewWidth x kViewHeight image, smoothly scaled when Smooth.
void PlainDraw(double Mag, int X0, int Y0, bool Smooth);

// The same view drawn unscaled from a copy of the whole image smoothly
// scaled by Mag once (on the first call for that Mag, which the benchmark
// makes before timing), as the map serves zoomed-out views from its cache.
void PlainDrawScaledCopy(double Mag, int X0, int Y0);

} // namespace geomap_bench
