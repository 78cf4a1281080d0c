// Shared data of the chart paint benchmark: the chart's side
// (bench_chart.cpp, bench_chart_memory.cpp) and the peer's side
// (bench_chart_qt.cpp) draw the same points into a kWidth x kHeight
// picture.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace chart_bench {

// Seconds of a steady clock.
inline double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Processor seconds of the whole process (all threads): on a shared
// machine steadier than the clock, which counts the time others run.
inline double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Processor time of Fn (see CpuNow).
template <typename F> double timed(F Fn) {
  const double t0 = CpuNow();
  Fn();
  return CpuNow() - t0;
}

inline double median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The size of the chart and of the peer's plot: 1920 x 1080, or W x H from
// BENCH_CHART_SIZE ("280x200" is the chart's size when made).
inline int SizeFromEnv(bool Height) {
  int w = 1920, h = 1080;
  if (const char *s = std::getenv("BENCH_CHART_SIZE")) {
    int a = 0, b = 0;
    if (std::sscanf(s, "%dx%d", &a, &b) == 2 && a >= 100 && b >= 100 && a <= 8000 && b <= 8000) {
      w = a;
      h = b;
    }
  }
  return Height ? h : w;
}
inline const int kWidth = SizeFromEnv(false);
inline const int kHeight = SizeFromEnv(true);

// How the points are drawn: one polyline, or a 7-pixel plus or filled
// circle at each point.
enum Style : int { sLine = 0, sPlus = 1, sDisc = 2 };

// The data: a random walk (steps uniform in -1 .. 1), noise uniform over
// the whole height, and a sine of 20 periods; x is 0 .. N - 1.
enum Shape : int { shWalk = 0, shNoise = 1, shSine = 2 };

// Point I of N of a shape, from a generator state that the caller keeps
// (State starts at kSeed, Y at 0), so that a program can make the points
// one at a time without holding them.
constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;
inline double NextY(Shape Sh, int64_t I, int64_t N, uint64_t &State, double Y) {
  State ^= State << 13;
  State ^= State >> 7;
  State ^= State << 17;
  const double u = double(State >> 11) / double(1ull << 53) * 2 - 1; // -1 .. 1
  switch (Sh) {
  case shWalk: return Y + u;
  case shNoise: return u;
  default: return std::sin(2 * 3.14159265358979323846 * 20 * double(I) / double(N));
  }
}

// The y range a chart of the shape shows: the walk's extent, -1 .. 1
// otherwise.
struct Series {
  std::vector<double> x, y;
  double lo = -1, hi = 1;
  Series(int64_t N, Shape Sh) {
    x.resize(size_t(N));
    y.resize(size_t(N));
    uint64_t s = kSeed;
    double v = 0;
    for (int64_t i = 0; i < N; ++i) {
      v = NextY(Sh, i, N, s, v);
      x[size_t(i)] = double(i);
      y[size_t(i)] = v;
    }
    if (Sh == shWalk && N > 0) {
      lo = *std::min_element(y.begin(), y.end());
      hi = *std::max_element(y.begin(), y.end());
      if (hi <= lo)
        hi = lo + 1;
    }
  }
};

// The peer: one graph of the series in a kWidth x kHeight plot, 1-pixel
// pen, no antialiasing, scatters of 7 pixels for the marks; Adaptive
// switches its point sampling. OneBuffer draws its overlay layer into the
// buffer of the others (by default it has a buffer of its own, cleared and
// drawn on every replot): one paint buffer instead of two, a faster
// configuration of the peer. Slots 0 to 2 hold three plots at once.
// Replot draws it into its off-screen buffer(s); Release frees it. Present
// only when the peer was found (ZYR_HAVE_QCUSTOMPLOT).
// FirstReplot, when given, gets the processor time of the plot's first
// replot.
void PeerSetup(int Slot, const Series &S, Style St, bool Adaptive, bool OneBuffer = false,
               double *FirstReplot = nullptr);
void PeerReplot(int Slot);
// Shows the plot in a window of its own (its replots then repaint it).
void PeerShow(int Slot);
void PeerRelease(int Slot);

} // namespace chart_bench
