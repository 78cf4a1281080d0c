// The chart's repaint on a screen of a device pixel ratio other than 1: a
// shown TKartex with N points (lines) in three data shapes, repainted
// through its paint event, at the ratio of the program's screen (run it
// once with QT_SCALE_FACTOR=1 and once with QT_SCALE_FACTOR=2 on the
// offscreen platform; a ratio of 2 draws four times the pixels), at 1920 x
// 1080 and at half that, 960 x 540 (whose picture at ratio 2 has the bytes
// of the large one at ratio 1). Beside it, when found, a shown QCustomPlot
// of the same size and points replotting with an immediate refresh, in its
// default configuration and with one paint buffer; each iteration repaints
// the three in turn, starting with another each time. The medians of
// processor time go into a table at the end, with the ratio.
// BENCH_RATIO_REPAINTS sets the number of repaints (15 if unset);
// BENCH_RATIO_OURS_ONLY leaves the peer out, for a profile of the chart's
// repaint alone; BENCH_RATIO_SAVE names a folder where the last picture of
// each chart is written (to compare pictures before and after a change of
// the drawing, byte for byte), and the peer's as PNG.
#include <benchmark/benchmark.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_chart.h"
#include "bench/bench_chart_kartex.h"
#include "bench/bench_chart_ratio.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"

using namespace chart_bench;

namespace {

// The device pixel ratio of the screen the charts were shown on, and the
// ratio of the peer's paint buffers there.
double screenRatio = 1, peerBufferRatio = 0;

const char *shapeName(Shape Sh) { return Sh == shWalk ? "walk" : Sh == shNoise ? "noise" : "sine"; }

// The two sizes in logical pixels: the chart's (1920 x 1080 unless
// BENCH_CHART_SIZE says otherwise) and half of it.
int sizeWidth(int Size) { return Size == 0 ? kWidth : kWidth / 2; }
int sizeHeight(int Size) { return Size == 0 ? kHeight : kHeight / 2; }

// Steady repaints of each widget (BENCH_RATIO_REPAINTS).
int64_t repaints = 15;

struct Row {
  double ours = 0, peer = 0, peerOne = 0;
  double oursAfter = 0, peerAfter = 0, peerOneAfter = 0; // after another widget's repaint
  bool havePeer = false;
};
// By size, shape and number of points.
std::map<std::tuple<int, int, int64_t>, Row> rows;

void BM_RepaintAtRatio(benchmark::State &state) {
  const auto sh = Shape(state.range(0));
  const int64_t n = state.range(1);
  const int size = int(state.range(2));
  const int w = sizeWidth(size), h = sizeHeight(size);
  Series s(n, sh);
  auto k = std::make_unique<BenchKartex>(nullptr);
  k->SetAutoRedraw(false);
  k->SetBounds(0, 0, w, h);
  k->SetRange(1, 0, (long double)s.lo, (long double)std::max<int64_t>(n - 1, 1), (long double)s.hi);
  if (n > 0)
    k->AddMoveToItem(s.x[0], s.y[0]);
  for (int64_t i = 1; i < n; ++i)
    k->AddLineToItem(s.x[size_t(i)], s.y[size_t(i)]);
  k->show();
  zyr::Application()->ProcessMessages();
  Row row;
#ifdef ZYR_HAVE_QCUSTOMPLOT
  std::unique_ptr<RatioPeer> peer, peerOne;
  if (!std::getenv("BENCH_RATIO_OURS_ONLY")) {
    peer = std::make_unique<RatioPeer>(s, w, h, false);
    peerOne = std::make_unique<RatioPeer>(s, w, h, true);
    row.havePeer = true;
  }
#endif
  // Three rounds; in each a block of repaints of the chart, one of the
  // peer and one of the peer with one buffer, in a turning order. A
  // block's first repaint follows another widget's, which has pushed this
  // one's pictures out of the processor's cache; it is kept apart (the
  // "after another" figures; with the peer left out it follows the
  // chart's own), the others are the steady repaints.
  std::function<void()> repaint[3] = {[&] {
    k->Invalidate();
    k->repaint();
  }};
#ifdef ZYR_HAVE_QCUSTOMPLOT
  if (peer) {
    repaint[1] = [&] { peer->Repaint(); };
    repaint[2] = [&] { peerOne->Repaint(); };
  }
#endif
  const int64_t block = 1 + (repaints + 2) / 3;
  std::vector<double> steady[3], after[3];
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round)
      for (int j = 0; j < 3; ++j) {
        const int who = (round + j) % 3;
        if (!repaint[who])
          continue;
        for (int64_t i = 0; i < block; ++i)
          (i == 0 ? after : steady)[who].push_back(timed(repaint[who]));
      }
    state.SetIterationTime(median(steady[0]));
  }
  screenRatio = k->devicePixelRatioF();
  const std::string sizeTag = size == 0 ? "" : "_" + std::to_string(w) + "x" + std::to_string(h);
  const std::string name = "ratio" + std::to_string(int(screenRatio * 10)) + "_" + shapeName(sh) +
                           "_" + std::to_string(n) + sizeTag;
  const char *dir = std::getenv("BENCH_RATIO_SAVE");
  if (dir != nullptr) {
    zyr::TBitmap picture;
    zyr::ControlImage(k.get(), picture);
    picture.SaveToFile(std::string(dir) + "/" + name + ".bmp");
  }
#ifdef ZYR_HAVE_QCUSTOMPLOT
  if (peer) {
    peerBufferRatio = peer->BufferRatio();
    state.counters["QCP buffer ratio"] = peerBufferRatio;
    if (dir != nullptr)
      peer->Save(std::string(dir) + "/qcp_" + name + ".png");
  }
#endif
  state.counters["ratio"] = screenRatio;
  row.ours = median(steady[0]);
  row.peer = median(steady[1]);
  row.peerOne = median(steady[2]);
  row.oursAfter = median(after[0]);
  row.peerAfter = median(after[1]);
  row.peerOneAfter = median(after[2]);
  if (row.havePeer)
    state.counters["QCP on/ours"] = row.peer / row.ours;
  rows[{size, int(sh), n}] = row;
}

// The floor the memory sets: a fill of the chart's device pixels (as its
// background) and a copy of them (as onto the window), plain memset and
// memcpy of the same bytes at the screen's ratio, two buffers of them. And
// both in bands of 16 rows, each band copied right after its fill: what a
// paint would move at least if it kept each band in the cache from fill to
// copy (the window's bytes still go to memory).
struct Floor {
  double Fill = 0, Copy = 0, Banded = 0;
};
std::map<int, Floor> floors; // by size

void BM_MemoryFloor(benchmark::State &state) {
  const int size = int(state.range(0));
  const size_t bytes = size_t(std::ceil(sizeWidth(size) * screenRatio)) *
                       size_t(std::ceil(sizeHeight(size) * screenRatio)) * 4;
  const size_t band = 16 * size_t(std::ceil(sizeWidth(size) * screenRatio)) * 4;
  std::vector<unsigned char> a(bytes, 1), b(bytes, 2);
  std::vector<double> fills, copies, banded;
  for (auto _ : state) {
    const int v = int(fills.size() & 0x7F);
    const double f = timed([&] { std::memset(a.data(), v, bytes); });
    const double c = timed([&] { std::memcpy(b.data(), a.data(), bytes); });
    const double fc = timed([&] {
      for (size_t at = 0; at < bytes; at += band) {
        const size_t n = std::min(band, bytes - at);
        std::memset(a.data() + at, v + 1, n);
        std::memcpy(b.data() + at, a.data() + at, n);
      }
    });
    benchmark::DoNotOptimize(b.data());
    fills.push_back(f);
    copies.push_back(c);
    banded.push_back(fc);
    state.SetIterationTime(f + c);
  }
  floors[size] = {median(fills), median(copies), median(banded)};
}

std::string ms(double T) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f ms", T * 1e3);
  return b;
}

} // namespace

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (const char *r = std::getenv("BENCH_RATIO_REPAINTS"))
    repaints = std::max(1L, std::atol(r));
  for (int size : {0, 1})
    for (int sh : {shWalk, shNoise, shSine})
      for (int64_t n : {0, 1000000})
        benchmark::RegisterBenchmark("BM_RepaintAtRatio", BM_RepaintAtRatio)
            ->Args({sh, n, size})
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
  for (int size : {0, 1})
    benchmark::RegisterBenchmark("BM_MemoryFloor", BM_MemoryFloor)
        ->Args({size})
        ->Iterations(31)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  const double ratio = screenRatio;
  for (const bool steady : {true, false}) {
    if (steady)
      std::printf("\nSteady repaints (a block's second and later):\n");
    else
      std::printf("\nA block's first repaint, after another widget's:\n");
    std::printf("\n| ratio | size | points | data | repaint | QCP on, shown | on / ours | QCP on, "
                "one buffer | one / ours |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const auto &[key, r] : rows) {
      const auto [size, sh, n] = key;
      const double ours = steady ? r.ours : r.oursAfter;
      const double on = steady ? r.peer : r.peerAfter;
      const double one = steady ? r.peerOne : r.peerOneAfter;
      std::string peerCells = " | | | |";
      if (r.havePeer && ours > 0) {
        char b[96];
        std::snprintf(b, sizeof b, " %s | %.2f | %s | %.2f |", ms(on).c_str(), on / ours,
                      ms(one).c_str(), one / ours);
        peerCells = b;
      }
      std::printf("| %.1f | %d x %d | %lld | %s, lines | %s |%s\n", ratio, sizeWidth(size),
                  sizeHeight(size), (long long)n, shapeName(Shape(sh)), ms(ours).c_str(),
                  peerCells.c_str());
    }
  }
  for (const auto &[size, f] : floors)
    if (f.Fill + f.Copy > 0)
      std::printf("| %.1f | %d x %d | memory floor | memset %.2f ms, memcpy %.2f ms of the "
                  "chart's bytes; in bands of 16 rows %.2f ms | | | | | |\n",
                  ratio, sizeWidth(size), sizeHeight(size), f.Fill * 1e3, f.Copy * 1e3,
                  f.Banded * 1e3);
  if (peerBufferRatio > 0)
    std::printf("\nQCustomPlot's paint buffers: device pixel ratio %.2f\n", peerBufferRatio);
  benchmark::Shutdown();
  return 0;
}
