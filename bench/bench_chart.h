// Shared data of the chart paint benchmark: the chart's side
// (bench_chart.cpp) and the peer's side (bench_chart_qt.cpp) draw the same
// points into a kWidth x kHeight picture.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace chart_bench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// How the points are drawn: one polyline, or a 7-pixel plus or filled
// circle at each point.
enum Style : int { sLine = 0, sPlus = 1, sDisc = 2 };

// N points with sorted x (0 .. N - 1) and y in -1.2 .. 1.2: a slow wave
// with noise from a fixed generator, so that many points share a column.
struct Series {
  std::vector<double> x, y;
  explicit Series(int64_t N) {
    x.resize(size_t(N));
    y.resize(size_t(N));
    uint64_t s = 0x9E3779B97F4A7C15ull;
    for (int64_t i = 0; i < N; ++i) {
      s ^= s << 13;
      s ^= s >> 7;
      s ^= s << 17;
      const double noise = double(s >> 11) / double(1ull << 53) - 0.5;
      x[size_t(i)] = double(i);
      y[size_t(i)] = 0.8 * std::sin(6.0 * double(i) / double(N)) + 0.4 * noise;
    }
  }
};

// The peer: one graph of the series in a kWidth x kHeight plot, 1-pixel
// pen, no antialiasing, scatters of 7 pixels for the marks; Adaptive
// switches its point sampling. Replot draws it into its off-screen buffer.
// Present only when the peer was found (ZYR_HAVE_QCUSTOMPLOT).
void PeerSetup(const Series &S, Style St, bool Adaptive);
void PeerReplot();

} // namespace chart_bench
