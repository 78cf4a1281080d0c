// The chart's item store: FindClosestItem over 10^6 items beside a plain
// loop over a packed array of the same (x, y) pairs transformed alike
// (same pixel rounding, same distance), and 10^6 AddLineToItem beside
// std::vector::push_back of the same records. Prints the ratios of CPU
// time (the machine may be shared).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_TestSupport.h"

namespace {

// Number of items on both sides, also the per-query item count in the throughput figures.
constexpr int32_t kItems = 1000000;

struct Point {
  double X, Y;
};

// Pseudo-random points in 0..1000 (a fixed sequence).
std::vector<Point> points() {
  std::vector<Point> p(kItems);
  // A fixed seed, so each call yields the same sequence and Chart and Packed hold the same point
  // at each index.
  uint64_t s = 12345;
  const auto next = [&s] {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits divided by 2^53 lie in [0, 1); times 1000 they lie in [0, 1000).
    return double(s >> 11) / double(1ULL << 53) * 1000.0;
  };
  for (Point &q : p) {
    q.X = next();
    q.Y = next();
  }
  return p;
}

zyr::TKartex *Chart() {
  // Built once on first use and never deleted, shared by both search benchmarks, so the packed
  // loop can read the very transform this chart uses.
  static zyr::TKartex *k = [] {
    auto *c = new zyr::TKartex(nullptr);
    c->SetBounds(0, 0, 1000, 800);
    c->SetLayerRange(1, false, 0, 0, 1000, 1000, false);
    for (const Point &q : points())
      c->AddMarkItem(1, q.X, q.Y);
    return c;
  }();
  return k;
}

const std::vector<Point> &Packed() {
  static const std::vector<Point> p = points();
  return p;
}

// Query points spread over the range.
Point query(int64_t n) { return {double((n * 37) % 1000), double((n * 53) % 1000)}; }

void BM_FindClosestItem_Kartex(benchmark::State &state) {
  zyr::TKartex &k = *Chart();
  int64_t n = 0;
  for (auto _ : state) {
    const Point q = query(n++);
    double d;
    benchmark::DoNotOptimize(k.FindClosestItem(zyr::kxi_AnyKind, 255, q.X, q.Y, d));
  }
  // Counting every stored item per query makes items_per_second comparable with the packed loop,
  // which also visits all kItems.
  state.SetItemsProcessed(state.iterations() * kItems);
}

// The same search over packed pairs: the layer's transform (factor,
// offset and anchor as the chart computes them) applied alike.
void BM_FindClosestItem_PackedLoop(benchmark::State &state) {
  zyr::TKartex &k = *Chart();
  const std::vector<Point> &p = Packed();
  // Factor, offset and anchor are read once outside the timing; oy is the plot's bottom pixel row:
  // height less bottom margin and shadow.
  const long double fx = k.ScaleFactorX(1), fy = k.ScaleFactorY(1);
  const long double ox = k.MarginLeft(), oy = k.Height() - k.MarginBottom() - k.ShadowWidth();
  const long double ax = k.Scale1X()->RangeLow(), ay = k.Scale1Y()->RangeLow();
  int64_t n = 0;
  for (auto _ : state) {
    const Point q = query(n++);
    // The query goes through the same conversion and pixel rounding as the items, so distances are
    // compared in whole pixels on both sides.
    const double px0 = zyr::kxToPixel(zyr::kxAxisPixel(q.X, false, fx, ox, ax, 0));
    const double py0 = zyr::kxToPixel(zyr::kxAxisPixel(q.Y, false, fy, oy, ay, 0));
    // Starts near the largest double so the first item always replaces it; the strict comparison
    // keeps the lowest index among equal distances.
    double best = 1.7e308;
    int32_t result = -1;
    for (int32_t i = 0; i < kItems; ++i) {
      const double dx =
          zyr::kxToPixel(zyr::kxAxisPixel(p[size_t(i)].X, false, fx, ox, ax, 0)) - px0;
      const double dy =
          zyr::kxToPixel(zyr::kxAxisPixel(p[size_t(i)].Y, false, fy, oy, ay, 0)) - py0;
      const double dd = dx * dx + dy * dy;
      if (dd < best) {
        best = dd;
        result = i;
      }
    }
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_AddLineToItem_Kartex(benchmark::State &state) {
  zyr::TKartex k(nullptr);
  for (auto _ : state) {
    // Clearing is excluded from the timing, so each pass times only the appends into an emptied
    // store.
    state.PauseTiming();
    k.ClearItems();
    state.ResumeTiming();
    for (int32_t i = 0; i < kItems; ++i)
      k.AddLineToItem(double(i), double(i & 1023));
    benchmark::DoNotOptimize(k.ItemCount());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

// The records the adder stores, appended to a vector that starts empty.
void BM_AddLineToItem_VectorPushBack(benchmark::State &state) {
  zyr::TKartex k(nullptr);
  for (auto _ : state) {
    // Declared inside the loop, so each pass starts empty with no reserve and grows by the
    // vector's default reallocation.
    std::vector<zyr::TkxChartItem> v;
    for (int32_t i = 0; i < kItems; ++i) {
      zyr::TkxChartItem it;
      it.Kind = zyr::kxi_LineTo;
      // Each field is read from the chart's current settings on every append, the per-item work
      // that mirrors what AddLineToItem stores.
      it.Layer = k.ActiveLayer();
      it.ItemClass = k.ClassDefault();
      it.Color = k.DataColor();
      it.FillColor = k.FillColor();
      it.PenStyle = k.PenStyle();
      it.Tag = k.ItemTag();
      it.LineWidth = k.LineWidth();
      it.X1 = double(i);
      it.Y1 = double(i & 1023);
      v.push_back(it);
    }
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

BENCHMARK(BM_FindClosestItem_Kartex)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FindClosestItem_PackedLoop)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AddLineToItem_Kartex)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AddLineToItem_VectorPushBack)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps each benchmark's adjusted CPU time by function name and still prints the normal console
// output; a later run of the same name overwrites the earlier one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs)
      times[r.run_name.function_name] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Ratio(const char *What, const std::string &a, const std::string &b) {
    // Prints only when both runs were reported and the divisor is positive, e.g. 12 ms over 4 ms
    // prints 3.00; a run left out by a filter prints nothing.
    if (times.count(a) && times.count(b) && times[b] > 0)
      std::printf("ratio %s: %.2f\n", What, times[a] / times[b]);
  }
};

} // namespace

int main(int argc, char **argv) {
  // The test application is set up before any benchmark runs, since the chart controls are created
  // lazily inside them.
  zyr::InitTestApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  // The reporter must be passed here so that the times exist when the ratios are printed.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Ratio("FindClosestItem / packed loop", "BM_FindClosestItem_Kartex",
                 "BM_FindClosestItem_PackedLoop");
  reporter.Ratio("AddLineToItem / vector push_back", "BM_AddLineToItem_Kartex",
                 "BM_AddLineToItem_VectorPushBack");
  benchmark::Shutdown();
  return 0;
}
