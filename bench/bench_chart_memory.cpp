// The chart's memory for a large series, measured from outside: a program
// that fills a 1920 x 1080 chart (or, for comparison, a QCustomPlot graph)
// with N points made one at a time and paints it twice, run under
// /usr/bin/time -v by chart_peak_memory.sh, which reads its peak resident
// size. Usage: bench_chart_memory kartex|qcp N [lines|plus] [walk|noise|sine]
// Prints the filling and paint times.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/bench_chart.h"
#include "bench/bench_chart_kartex.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"

using namespace chart_bench;

namespace {

// The y range of the shape's N points (one pass of the generator).
void yRange(Shape Sh, int64_t N, double &Lo, double &Hi) {
  Lo = -1;
  Hi = 1;
  if (Sh != shWalk || N == 0)
    return;
  uint64_t s = kSeed;
  double v = 0;
  Lo = 1e300;
  Hi = -1e300;
  for (int64_t i = 0; i < N; ++i) {
    v = NextY(Sh, i, N, s, v);
    Lo = std::min(Lo, v);
    Hi = std::max(Hi, v);
  }
  if (Hi <= Lo)
    Hi = Lo + 1;
}

} // namespace

#ifdef ZYR_HAVE_QCUSTOMPLOT
namespace chart_bench {
// bench_chart_qt.cpp: the peer's graph filled by setData from vectors made
// one point at a time (then freed), as a host holding no other copy would.
void PeerFillGenerated(int Slot, int64_t N, Shape Sh, Style St, double Lo, double Hi);
} // namespace chart_bench
#endif

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s kartex|qcp N [lines|plus] [walk|noise|sine]\n", argv[0]);
    return 2;
  }
  const bool peer = std::strcmp(argv[1], "qcp") == 0;
  const int64_t n = std::atoll(argv[2]);
  const Style st = argc > 3 && std::strcmp(argv[3], "plus") == 0 ? sPlus : sLine;
  Shape sh = shWalk;
  if (argc > 4)
    sh = std::strcmp(argv[4], "noise") == 0  ? shNoise
         : std::strcmp(argv[4], "sine") == 0 ? shSine
                                             : shWalk;
  zyr::InitTestApplication(argc, argv);
  double lo, hi;
  yRange(sh, n, lo, hi);
  double t0 = Now(), fill = 0, first = 0, second = 0;
  if (peer) {
#ifdef ZYR_HAVE_QCUSTOMPLOT
    PeerFillGenerated(0, n, sh, st, lo, hi);
    fill = Now() - t0;
    t0 = Now();
    PeerReplot(0);
    first = Now() - t0;
    t0 = Now();
    PeerReplot(0);
    second = Now() - t0;
#else
    std::fprintf(stderr, "built without QCustomPlot\n");
    return 2;
#endif
  } else {
    auto k = std::make_unique<BenchKartex>(nullptr);
    k->SetAutoRedraw(false);
    k->SetBounds(0, 0, kWidth, kHeight);
    k->SetRange(1, 0, (long double)lo, (long double)std::max<int64_t>(n - 1, 1), (long double)hi);
    k->SetSuppressPaint(false);
    t0 = Now();
    uint64_t s = kSeed;
    double v = 0;
    for (int64_t i = 0; i < n; ++i) {
      v = NextY(sh, i, n, s, v);
      if (st == sLine) {
        if (i == 0)
          k->AddMoveToItem(0.0, v);
        else
          k->AddLineToItem(double(i), v);
      } else {
        k->AddMarkItem(2, double(i), v);
      }
    }
    fill = Now() - t0;
    t0 = Now();
    k->Paint();
    first = Now() - t0;
    t0 = Now();
    k->Paint();
    second = Now() - t0;
  }
  std::printf(
      "%s %lld points: fill %.3f s (%.1f ns a point), first paint %.1f ms, second %.1f ms\n",
      peer ? "QCustomPlot" : "TKartex", (long long)n, fill, n > 0 ? fill / double(n) * 1e9 : 0.0,
      first * 1e3, second * 1e3);
  return 0;
}
