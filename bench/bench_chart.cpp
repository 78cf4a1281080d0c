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
// Rows of 0 to 10^4 points give the fixed cost of a paint. BENCH_CHART_SIZE
// (W x H) sets another size for both; BENCH_CHART_FIRST times a fresh
// process's first paint instead (see firstPaintOnly).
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

// BENCH_CHART_ITERATIONS overrides the count (a profile of steady paints).
int iterationsFor(int64_t N) {
  if (const char *s = std::getenv("BENCH_CHART_ITERATIONS"))
    if (std::atoi(s) > 0)
      return std::atoi(s);
  return N <= 100000 ? 31 : N <= 1000000 ? 11 : 5;
}

// A fresh process's first paint, as a program showing one chart pays it:
// BENCH_CHART_FIRST=ours|peer, BENCH_CHART_FIRST_N points (default 10^4)
// of BENCH_CHART_FIRST_STYLE (lines or plus) of the walk. Ours: the chart
// made, its range set and its list filled with painting suppressed, then
// the first paint and the second; the peer: its plot made and filled, its
// first replot (sampling on) and the second. Also the time from before the
// chart or plot was made to the end of its first paint (the points were
// made before). Prints one line.
int firstPaintOnly(const char *Who) {
  const char *ns = std::getenv("BENCH_CHART_FIRST_N");
  const int64_t n = ns != nullptr ? std::atoll(ns) : 10000;
  const char *sts = std::getenv("BENCH_CHART_FIRST_STYLE");
  const Style st = sts != nullptr && std::string(sts) == "plus" ? sPlus : sLine;
  Series s(n, shWalk);
  double first = 0, second = 0, total = 0;
  const double t0 = CpuNow();
  if (std::string(Who) == "ours") {
    auto k = std::make_unique<BenchKartex>(nullptr);
    k->SetSuppressPaint(true);
    k->SetAutoRedraw(false);
    k->SetBounds(0, 0, kWidth, kHeight);
    k->SetRange(1, 0, (long double)s.lo, (long double)std::max<int64_t>(n - 1, 1),
                (long double)s.hi);
    fill(*k, s, st);
    first = timed([&] { k->SetSuppressPaint(false); });
    total = CpuNow() - t0;
    second = timed([&] { k->Paint(); });
  } else {
#ifdef ZYR_HAVE_QCUSTOMPLOT
    PeerSetup(0, s, st, true, false, &first);
    total = CpuNow() - t0;
    second = timed([] { PeerReplot(0); });
    PeerRelease(0);
#else
    return 1;
#endif
  }
  std::printf("%s %lld %s first %.3f ms second %.3f ms made+filled+first %.3f ms\n", Who,
              (long long)n, styleName(st), first * 1e3, second * 1e3, total * 1e3);
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  if (const char *who = std::getenv("BENCH_CHART_FIRST"))
    return firstPaintOnly(who);
  benchmark::Initialize(&argc, argv);
  // Iterations fixed by size: the peer's replots run in the same loop.
  benchmark::RegisterBenchmark("BM_Paint", BM_Paint)
      ->Args({0, sLine, shWalk})
      ->Iterations(iterationsFor(0))
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  for (int64_t n : {1000, 10000, 100000, 1000000, 10000000})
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
