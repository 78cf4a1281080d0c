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
  // x0, y0, x1, y1: 10^5 segments from a point of the image to a point up to
  // +-2147483647 away (as a zoomed chart maps far points)
  std::vector<int32_t> far;
  std::vector<std::string> labels;
};

const Workload &Data();

// The targets: a 32-bit RGB and a 24-bit BGR image.
enum Target { t32 = 32, t24 = 24 };

// Raw QPainter side; each draws the whole workload once onto its own
// 1000 x 800 image of the target's format with one painter kept open.
void RawLines(Target t);
void RawFarLines(Target t);
void RawRects(Target t);
void RawTexts(Target t);
void RawSetUp(Target t);
// Measures Text and draws it centred on the image, as a caption is drawn.
void RawCentredText(const std::string &Text);

} // namespace canvas_bench
