// The chart's paint: one full Paint of a 1920 x 1080 TKartex (frame pass,
// axes, background, items, copy to the control) with 10^5 and 10^6 points
// of sorted x, as one move-to and line-to items or as marks 2 (plus) and
// 24 (filled circle); and the chart-area redraw of ShowItems. Beside it,
// when found, QCustomPlot replotting one QCPGraph of the same points
// off-screen, with its adaptive sampling off (it draws every point, as the
// chart does) and on (its default). Prints the time ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_chart.h"
#include "bench/bench_ratio.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_TestSupport.h"

using namespace chart_bench;

namespace {

// A chart whose full paint the benchmark can ask for.
class BenchKartex : public zyr::TKartex {
public:
  using TKartex::TKartex;
  using TCustomKartex::Paint;
};

const Series &Points(int64_t N) {
  static std::map<int64_t, std::unique_ptr<Series>> cache;
  auto &s = cache[N];
  if (!s)
    s = std::make_unique<Series>(N);
  return *s;
}

// The chart of the last benchmark, rebuilt when the points or style change.
struct Chart {
  std::unique_ptr<BenchKartex> k;
  int64_t N = -1;
  Style St = sLine;
  int frames = 0, areas = 0;
};

Chart &ChartOf(int64_t N, Style St) {
  static Chart c;
  if (c.k && c.N == N && c.St == St)
    return c;
  c.k = std::make_unique<BenchKartex>(nullptr);
  c.N = N;
  c.St = St;
  zyr::TKartex &k = *c.k;
  k.SetAutoRedraw(false);
  k.SetBounds(0, 0, kWidth, kHeight);
  k.SetAllocSize(1000000);
  k.SetRange(1, 0, -1.2L, (long double)(N - 1), 1.2L);
  const Series &s = Points(N);
  if (St == sLine) {
    k.AddMoveToItem(s.x[0], s.y[0]);
    for (int64_t i = 1; i < N; ++i)
      k.AddLineToItem(s.x[size_t(i)], s.y[size_t(i)]);
  } else {
    const uint8_t mark = St == sPlus ? 2 : 24;
    for (int64_t i = 0; i < N; ++i)
      k.AddMarkItem(mark, s.x[size_t(i)], s.y[size_t(i)]);
  }
  k.OnScalesRendered = [](zyr::TObject *, zyr::TCanvas *, int32_t, int32_t) { ++c.frames; };
  k.OnDataRendered = [](zyr::TObject *, zyr::TCanvas *, int32_t, int32_t) { ++c.areas; };
  k.SetSuppressPaint(false); // the window exists: paints once
  k.SetAutoRedraw(true);
  return c;
}

const char *styleName(Style St) { return St == sLine ? "lines" : St == sPlus ? "plus" : "disc"; }

// Runs Step on the chart of the benchmark's points and style, with
// counters that show it really drew: frame passes and chart-area renders
// per iteration.
template <typename F> void runChart(benchmark::State &state, F Step) {
  const Style St = Style(state.range(1));
  Chart &c = ChartOf(state.range(0), St);
  const int f0 = c.frames, a0 = c.areas;
  for (auto _ : state)
    Step(*c.k);
  const double n = double(state.iterations());
  state.counters["frames/it"] = (c.frames - f0) / n;
  state.counters["areas/it"] = (c.areas - a0) / n;
  state.SetLabel(styleName(St));
}

void BM_Kartex_Paint(benchmark::State &state) {
  runChart(state, [](BenchKartex &k) { k.Paint(); });
}

void BM_Kartex_ShowItems(benchmark::State &state) {
  runChart(state, [](BenchKartex &k) { k.ShowItems(); });
}

#ifdef ZYR_HAVE_QCUSTOMPLOT
void BM_QCustomPlot_Replot(benchmark::State &state) {
  const Style St = Style(state.range(1));
  const bool adaptive = state.range(2) != 0;
  PeerSetup(Points(state.range(0)), St, adaptive);
  for (auto _ : state)
    PeerReplot();
  state.SetLabel(std::string(styleName(St)) + (adaptive ? ", adaptive sampling" : ""));
}
#endif

void sizes(benchmark::internal::Benchmark *b, bool Peer) {
  for (int st : {sLine, sPlus, sDisc})
    for (int64_t n : {100000, 1000000}) {
      if (Peer) {
        b->Args({n, st, 0});
        b->Args({n, st, 1});
      } else {
        b->Args({n, st});
      }
    }
}

BENCHMARK(BM_Kartex_Paint)
    ->Apply([](benchmark::internal::Benchmark *b) { sizes(b, false); })
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_Kartex_ShowItems)
    ->Args({100000, sLine})
    ->Args({1000000, sLine})
    ->Args({1000000, sDisc})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
#ifdef ZYR_HAVE_QCUSTOMPLOT
BENCHMARK(BM_QCustomPlot_Replot)
    ->Apply([](benchmark::internal::Benchmark *b) { sizes(b, true); })
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
#endif

} // namespace

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  zyr_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
#ifdef ZYR_HAVE_QCUSTOMPLOT
  for (int st : {sLine, sPlus, sDisc})
    for (long n : {100000L, 1000000L})
      for (int adaptive : {0, 1}) {
        const std::string ours = "BM_Kartex_Paint/" + std::to_string(n) + "/" +
                                 std::to_string(st) + "/min_time:1.000";
        const std::string peer = "BM_QCustomPlot_Replot/" + std::to_string(n) + "/" +
                                 std::to_string(st) + "/" + std::to_string(adaptive) +
                                 "/min_time:1.000";
        auto &t = reporter.cpuTimes;
        if (t.count(ours) && t.count(peer) && t[ours] > 0)
          std::printf("%-5s %7ld points: QCustomPlot%s / TKartex Paint (CPU time) = %.2f\n",
                      styleName(Style(st)), n, adaptive ? " (adaptive)" : "", t[peer] / t[ours]);
      }
#endif
  benchmark::Shutdown();
  return 0;
}
