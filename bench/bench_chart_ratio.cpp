// The chart's repaint on a screen of a device pixel ratio other than 1: a
// shown 1920 x 1080 TKartex with N points (lines) in three data shapes,
// repainted through its paint event, at the ratio of the program's screen
// (run it once with QT_SCALE_FACTOR=1 and once with QT_SCALE_FACTOR=2 on
// the offscreen platform; a ratio of 2 draws four times the pixels). The
// medians of processor time go into a table at the end, with the ratio.
// BENCH_RATIO_REPAINTS sets the number of repaints (15 if unset), for a
// profile of the repaint alone; BENCH_RATIO_SAVE names a folder where the
// last picture of each chart is written (to compare pictures before and
// after a change of the drawing, byte for byte).
#include <benchmark/benchmark.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_chart.h"
#include "bench/bench_chart_kartex.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"

using namespace chart_bench;

namespace {

// The device pixel ratio of the screen the charts were shown on.
double screenRatio = 1;

const char *shapeName(Shape Sh) { return Sh == shWalk ? "walk" : Sh == shNoise ? "noise" : "sine"; }

std::map<std::pair<int, int64_t>, double> rows;

void BM_RepaintAtRatio(benchmark::State &state) {
  const auto sh = Shape(state.range(0));
  const int64_t n = state.range(1);
  Series s(n, sh);
  auto k = std::make_unique<BenchKartex>(nullptr);
  k->SetAutoRedraw(false);
  k->SetBounds(0, 0, kWidth, kHeight);
  k->SetRange(1, 0, (long double)s.lo, (long double)std::max<int64_t>(n - 1, 1), (long double)s.hi);
  if (n > 0)
    k->AddMoveToItem(s.x[0], s.y[0]);
  for (int64_t i = 1; i < n; ++i)
    k->AddLineToItem(s.x[size_t(i)], s.y[size_t(i)]);
  k->show();
  zyr::Application()->ProcessMessages();
  std::vector<double> times;
  for (auto _ : state) {
    const double t = timed([&] {
      k->Invalidate();
      k->repaint();
    });
    times.push_back(t);
    state.SetIterationTime(t);
  }
  screenRatio = k->devicePixelRatioF();
  if (const char *dir = std::getenv("BENCH_RATIO_SAVE")) {
    zyr::TBitmap picture;
    zyr::ControlImage(k.get(), picture);
    picture.SaveToFile(std::string(dir) + "/ratio" + std::to_string(int(screenRatio * 10)) + "_" +
                       shapeName(sh) + "_" + std::to_string(n) + ".bmp");
  }
  state.counters["ratio"] = screenRatio;
  rows[{int(sh), n}] = median(times);
}

// The floor the memory sets: a fill of the chart's device pixels (as its
// background) and a copy of them (as onto the window), plain memset and
// memcpy of the same bytes at the screen's ratio, two buffers of them.
double floorFill = 0, floorCopy = 0;

void BM_MemoryFloor(benchmark::State &state) {
  const size_t bytes = size_t(std::ceil(kWidth * screenRatio)) *
                       size_t(std::ceil(kHeight * screenRatio)) * 4;
  std::vector<unsigned char> a(bytes, 1), b(bytes, 2);
  std::vector<double> fills, copies;
  for (auto _ : state) {
    const double f = timed([&] { std::memset(a.data(), int(fills.size() & 0x7F), bytes); });
    const double c = timed([&] { std::memcpy(b.data(), a.data(), bytes); });
    benchmark::DoNotOptimize(b.data());
    fills.push_back(f);
    copies.push_back(c);
    state.SetIterationTime(f + c);
  }
  floorFill = median(fills);
  floorCopy = median(copies);
}

} // namespace

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  const char *repaints = std::getenv("BENCH_RATIO_REPAINTS");
  const int64_t iterations = repaints != nullptr ? std::max(1L, std::atol(repaints)) : 15;
  for (int sh : {shWalk, shNoise, shSine})
    for (int64_t n : {0, 1000000})
      benchmark::RegisterBenchmark("BM_RepaintAtRatio", BM_RepaintAtRatio)
          ->Args({sh, n})
          ->Iterations(iterations)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_MemoryFloor", BM_MemoryFloor)
      ->Iterations(31)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  const double ratio = screenRatio;
  std::printf("\n| ratio | points | data | repaint |\n|---|---|---|---|\n");
  for (const auto &[key, t] : rows)
    std::printf("| %.1f | %lld | %s, lines | %.2f ms |\n", ratio, (long long)key.second,
                shapeName(Shape(key.first)), t * 1e3);
  if (floorFill + floorCopy > 0)
    std::printf("| %.1f | memory floor | memset %.2f ms, memcpy %.2f ms of the chart's bytes |\n",
                ratio, floorFill * 1e3, floorCopy * 1e3);
  benchmark::Shutdown();
  return 0;
}
