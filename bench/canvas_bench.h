// Shared data of the canvas benchmark: the TCanvas side (canvas_bench.cpp)
// and the raw QPainter side (canvas_bench_qt.cpp) draw the same items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace canvas_bench {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;

struct Workload {
  std::vector<int32_t> walk;  // x0, y0, x1, y1, ...: 10^6 + 1 points of a random walk
  std::vector<int32_t> rects; // l, t, r, b: 10^5 rectangles
  std::vector<int32_t> texts; // x, y: 10^5 text positions
  std::vector<std::string> labels;
};

const Workload &Data();

// Raw QPainter side; each draws the whole workload once onto its own
// 1000 x 800 image with one painter kept open.
void RawLines();
void RawRects();
void RawTexts();
void RawSetUp();

} // namespace canvas_bench
