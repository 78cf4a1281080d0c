// The chart's repaint as the window system asks for it: a shown 1920 x
// 1080 TKartex (a window of its own on the offscreen platform) marked for
// painting and repainted through QWidget::repaint (its paint event: Paint
// into the control's image and that image onto the window's backing
// store), with N points of the random walk drawn as lines or as marks 2
// (7-pixel plus). Beside it, when
// found, a shown QCustomPlot of the same points replotting with an
// immediate refresh (its buffer, then its widget's paint event), with its
// adaptive sampling on (its default). Each iteration runs both one after
// the other; the medians of processor time go into a table at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_chart.h"
#include "bench/bench_chart_kartex.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"

using namespace chart_bench;

namespace {

struct Row {
  double ours = 0, peer = 0;
  bool havePeer = false;
};
std::map<std::pair<int64_t, int>, Row> rows;

void BM_Repaint(benchmark::State &state) {
  const int64_t n = state.range(0);
  const Style st = Style(state.range(1));
  Series s(n, shWalk);
  auto k = std::make_unique<BenchKartex>(nullptr);
  k->SetAutoRedraw(false);
  k->SetBounds(0, 0, kWidth, kHeight);
  k->SetRange(1, 0, (long double)s.lo, (long double)std::max<int64_t>(n - 1, 1), (long double)s.hi);
  if (st == sLine) {
    if (n > 0)
      k->AddMoveToItem(s.x[0], s.y[0]);
    for (int64_t i = 1; i < n; ++i)
      k->AddLineToItem(s.x[size_t(i)], s.y[size_t(i)]);
  } else {
    for (int64_t i = 0; i < n; ++i)
      k->AddMarkItem(2, s.x[size_t(i)], s.y[size_t(i)]);
  }
  k->show();
  zyr::Application()->ProcessMessages();
  Row row;
#ifdef ZYR_HAVE_QCUSTOMPLOT
  if (!std::getenv("BENCH_CHART_OURS_ONLY")) {
    PeerSetup(0, s, st, true);
    PeerShow(0);
    row.havePeer = true;
  }
#endif
  std::vector<double> ours, peer;
  for (auto _ : state) {
    const double t = timed([&] {
      k->Invalidate();
      k->repaint();
    });
    ours.push_back(t);
    state.SetIterationTime(t);
#ifdef ZYR_HAVE_QCUSTOMPLOT
    if (row.havePeer)
      peer.push_back(timed([] { PeerReplot(0); }));
#endif
  }
#ifdef ZYR_HAVE_QCUSTOMPLOT
  if (row.havePeer)
    PeerRelease(0);
#endif
  row.ours = median(ours);
  row.peer = median(peer);
  if (row.havePeer)
    state.counters["QCP on/ours"] = row.peer / row.ours;
  rows[{n, int(st)}] = row;
}

} // namespace

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_Repaint", BM_Repaint)
      ->Args({0, sLine})
      ->Iterations(31)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  for (int64_t n : {1000, 10000, 100000, 1000000})
    for (int st : {sLine, sPlus})
      benchmark::RegisterBenchmark("BM_Repaint", BM_Repaint)
          ->Args({n, st})
          ->Iterations(n >= 1000000 ? 11 : 31)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n| points | data | repaint (ours) | QCP on, shown | on / ours |\n|---|---|---|---|---|\n");
  for (const auto &[key, r] : rows) {
    const int64_t n = key.first;
    char peer[32] = "", ratio[32] = "";
    if (r.havePeer) {
      std::snprintf(peer, sizeof peer, "%.2f ms", r.peer * 1e3);
      std::snprintf(ratio, sizeof ratio, "%.2f", r.peer / r.ours);
    }
    std::printf("| %lld | walk, %s | %.2f ms | %s | %s |\n", (long long)n,
                key.second == sLine ? "lines" : "plus", r.ours * 1e3, peer, ratio);
  }
  benchmark::Shutdown();
  return 0;
}
