// Shared data of the 3D plot benchmark: the plot's side (bench_plot3d.cpp)
// and the raw QPainter side (bench_plot3d_qt.cpp) fill the same quads.
#pragma once

#include <cstdint>
#include <vector>

namespace plot3d_bench {

constexpr int kWidth = 650;
constexpr int kHeight = 500;

struct Quads {
  std::vector<int32_t> points;  // x1, y1, .. x4, y4 per cell, in drawing order
  std::vector<uint32_t> colors; // $00BBGGRR per cell
  uint32_t pen = 0;             // the mesh colour
  uint32_t background = 0xFFFFFF;
};

// Fills the quads onto a kWidth x kHeight image with one painter: the
// background, then per cell a brush change and a polygon with the mesh pen.
void RawPaint(const Quads &q);

} // namespace plot3d_bench
