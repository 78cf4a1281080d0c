// The chart's paint: one full Paint of a 1920 x 1080 TKartex (frame pass,
// axes, background, items, copy to the control) of N points of sorted x
// in three data shapes (random walk, noise over the whole height, a sine
// of 20 periods), drawn as one move-to and line-to items ("lines") or as
// marks 2 ("plus"). Beside it, when found, QCustomPlot replotting one
// QCPGraph of the same points off-screen with its adaptive sampling on
// (its default), on with one paint buffer instead of two (faster), and
// off. Each iteration runs our paint and the peer's three replots one
// after the other, so that the machine's changing load falls on all alike; the medians go into one table at the end, with the
// cost of filling the list (AddLineToItem / AddMarkItem per point, beside
// the peer's setData) and of the first and second paint of a filled list.
// Rows of 0 and 10^4 points give the fixed cost of a paint.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_chart.h"
#include "bench/bench_chart_kartex.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_TestSupport.h"

using namespace chart_bench;

namespace {

const char *styleName(Style St) { return St == sLine ? "lines" : St == sPlus ? "plus" : "disc"; }
const char *shapeName(Shape Sh) { return Sh == shWalk ? "walk" : Sh == shNoise ? "noise" : "sine"; }

// A chart of the series' range, painted once empty (its window exists).
std::unique_ptr<BenchKartex> makeChart(const Series &S) {
  auto k = std::make_unique<BenchKartex>(nullptr);
  k->SetAutoRedraw(false);
  k->SetBounds(0, 0, kWidth, kHeight);
  const int64_t n = int64_t(S.x.size());
  k->SetRange(1, 0, (long double)S.lo, (long double)std::max<int64_t>(n - 1, 1), (long double)S.hi);
  k->SetSuppressPaint(false);
  k->SetAutoRedraw(true);
  return k;
}

// The chart's list emptied and filled with the series; returns the time
// of the adders per point (s).
double fill(BenchKartex &K, const Series &S, Style St) {
  K.ClearItems();
  const int64_t n = int64_t(S.x.size());
  const double t = timed([&] {
    if (St == sLine) {
      if (n > 0)
        K.AddMoveToItem(S.x[0], S.y[0]);
      for (int64_t i = 1; i < n; ++i)
        K.AddLineToItem(S.x[size_t(i)], S.y[size_t(i)]);
    } else {
      const uint8_t mark = St == sPlus ? 2 : 24;
      for (int64_t i = 0; i < n; ++i)
        K.AddMarkItem(mark, S.x[size_t(i)], S.y[size_t(i)]);
    }
  });
  return t / double(std::max<int64_t>(n, 1));
}

// One row of the final table.
struct Row {
  double ours = 0, first = 0, second = 0, fill = 0;
  double on = 0, one = 0, off = 0, peerFill = 0;
  bool haveOn = false, haveOff = false;
};
std::map<std::string, Row> rows;
std::vector<std::string> order;

// Whether the peer's sampling-off replot is run for a row: its marks at
// 10^7 take tens of seconds a replot.
bool peerOffRun(Style St, int64_t N) { return St == sLine || N <= 1000000; }

void BM_Paint(benchmark::State &state) {
  const int64_t n = state.range(0);
  const Style St = Style(state.range(1));
  const Shape Sh = Shape(state.range(2));
  Row row;
  std::unique_ptr<BenchKartex> k;
  {
    Series s(n, Sh);
    k = makeChart(s);
    // Filled anew a few times: the adders' time, the first and the second
    // paint of the filled list (medians).
    std::vector<double> fills, firsts, seconds;
    for (int r = 0; r < (n >= 10000000 ? 3 : 5); ++r) {
      fills.push_back(fill(*k, s, St));
      firsts.push_back(timed([&] { k->Paint(); }));
      seconds.push_back(timed([&] { k->Paint(); }));
    }
    row.fill = median(fills);
    row.first = median(firsts);
    row.second = median(seconds);
#ifdef ZYR_HAVE_QCUSTOMPLOT
    // BENCH_CHART_OURS_ONLY set: the peer is left out (to profile ours).
    if (!std::getenv("BENCH_CHART_OURS_ONLY")) {
      row.peerFill = timed([&] { PeerSetup(0, s, St, true); }) / double(std::max<int64_t>(n, 1));
      row.haveOn = true;
      PeerSetup(2, s, St, true, true);
      if (peerOffRun(St, n)) {
        PeerSetup(1, s, St, false);
        row.haveOff = true;
      }
    }
#endif
  }
  std::vector<double> ours, on, one, off;
  for (auto _ : state) {
    const double t = timed([&] { k->Paint(); });
    ours.push_back(t);
    state.SetIterationTime(t);
#ifdef ZYR_HAVE_QCUSTOMPLOT
    if (row.haveOn) {
      on.push_back(timed([] { PeerReplot(0); }));
      one.push_back(timed([] { PeerReplot(2); }));
    }
    if (row.haveOff)
      off.push_back(timed([] { PeerReplot(1); }));
#endif
  }
#ifdef ZYR_HAVE_QCUSTOMPLOT
  if (row.haveOn) {
    PeerRelease(0);
    PeerRelease(2);
  }
  if (row.haveOff)
    PeerRelease(1);
#endif
  row.ours = median(ours);
  row.on = median(on);
  row.one = median(one);
  row.off = median(off);
  state.counters["first/steady"] = row.first / row.ours;
  state.counters["second/steady"] = row.second / row.ours;
  state.counters["fill ns/pt"] = row.fill * 1e9;
  if (row.haveOn) {
    state.counters["QCP on/ours"] = row.on / row.ours;
    state.counters["QCP one buffer/ours"] = row.one / row.ours;
  }
  if (row.haveOff)
    state.counters["QCP off/ours"] = row.off / row.ours;
  state.SetLabel(std::string(shapeName(Sh)) + ", " + styleName(St));
  const std::string key = std::to_string(n) + " " + shapeName(Sh) + " " + styleName(St);
  if (!rows.count(key))
    order.push_back(key);
  rows[key] = row;
}

int iterationsFor(int64_t N) { return N <= 100000 ? 31 : N <= 1000000 ? 11 : 5; }

} // namespace

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Iterations fixed by size: the peer's replots run in the same loop.
  for (int64_t n : {0, 10000})
    benchmark::RegisterBenchmark("BM_Paint", BM_Paint)
        ->Args({n, sLine, shWalk})
        ->Iterations(iterationsFor(n))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (int64_t n : {100000, 1000000, 10000000})
    for (int st : {sLine, sPlus})
      for (int sh : {shWalk, shNoise, shSine})
        benchmark::RegisterBenchmark("BM_Paint", BM_Paint)
            ->Args({n, st, sh})
            ->Iterations(iterationsFor(n))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n| points | data | style | Paint | first / second paint | fill ns/pt |"
              " QCP on | on / ours | QCP on, one buffer | one / ours | QCP off | off / ours |"
              " QCP setData ns/pt |\n"
              "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const std::string &key : order) {
    const Row &r = rows[key];
    char on[64] = "", off[64] = "", one[64] = "", onr[32] = "", offr[32] = "", oner[32] = "";
    if (r.haveOn) {
      std::snprintf(on, sizeof on, "%.2f ms", r.on * 1e3);
      std::snprintf(onr, sizeof onr, "%.2f", r.on / r.ours);
      std::snprintf(one, sizeof one, "%.2f ms", r.one * 1e3);
      std::snprintf(oner, sizeof oner, "%.2f", r.one / r.ours);
    }
    if (r.haveOff) {
      std::snprintf(off, sizeof off, "%.2f ms", r.off * 1e3);
      std::snprintf(offr, sizeof offr, "%.2f", r.off / r.ours);
    }
    char a[16], b[16], c[16];
    std::sscanf(key.c_str(), "%15s %15s %15s", a, b, c);
    // Per point: nothing to show without points.
    char fillOurs[32] = "-", fillPeer[32] = "-";
    if (std::atoll(a) > 0) {
      std::snprintf(fillOurs, sizeof fillOurs, "%.1f", r.fill * 1e9);
      if (r.haveOn)
        std::snprintf(fillPeer, sizeof fillPeer, "%.1f", r.peerFill * 1e9);
    }
    std::printf("| %s | %s | %s | %.2f ms | %.2f / %.2f | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                a, b, c, r.ours * 1e3, r.first / r.ours, r.second / r.ours, fillOurs, on, onr, one,
                oner, off, offr, fillPeer);
  }
  benchmark::Shutdown();
  return 0;
}
