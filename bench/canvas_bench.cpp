// TCanvas against QPainter used directly, on a 1000 x 800 bitmap of 32 and
// of 24 bits a pixel: 10^6 line segments of a random walk, 10^5 lines
// reaching far outside the image, 10^5 filled rectangles (pen outline,
// brush inside) and 10^5 transparent text outputs; and one long text
// measured and drawn centred, from 64 K to 4 M characters. Prints the time ratio
// TCanvas / QPainter of each workload and target after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>

#include "bench/canvas_bench.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Graphics.h"

namespace canvas_bench {

// Built once on the first call and shared by both sides; the fixed seed makes every run draw the
// same shapes.
const Workload &Data() {
  static const Workload w = [] {
    Workload d;
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> step(-20, 20), px(0, kWidth - 1), py(0, kHeight - 1),
        size(2, 40);
    int x = kWidth / 2, y = kHeight / 2;
    // The start point plus 1,000,000 steps, two coordinates each: 2,000,002 values.
    d.walk.reserve(2'000'002);
    d.walk.push_back(x);
    d.walk.push_back(y);
    for (int i = 0; i < 1'000'000; ++i) {
      // Steps are clamped into the image, e.g. x = 5 with a step of -20 becomes 0.
      x = std::clamp(x + step(rng), 0, kWidth - 1);
      y = std::clamp(y + step(rng), 0, kHeight - 1);
      d.walk.push_back(x);
      d.walk.push_back(y);
    }
    for (int i = 0; i < 100'000; ++i) {
      const int l = px(rng), t = py(rng);
      // Each rectangle is left, top, right, bottom with sides of 2 to 40 pixels; near the right or
      // bottom edge it reaches past the image.
      d.rects.insert(d.rects.end(), {l, t, l + size(rng), t + size(rng)});
      d.texts.insert(d.texts.end(), {px(rng), py(rng)});
    }
    std::uniform_int_distribution<int32_t> reach(-2147483647, 2147483647);
    for (int i = 0; i < 100'000; ++i) {
      const int32_t x0 = px(rng), y0 = py(rng);
      // one coordinate far, the other anywhere up to as far
      const bool wide = i % 2 == 0;
      // Traced by i % 4: 0 puts x1 at 2147483647, 2 at -2147483647; 1 puts y1 at 2147483647, 3 at
      // -2147483647; the other end coordinate is random within a quarter of the int32 range.
      const int32_t x1 = wide ? (i % 4 == 0 ? 2147483647 : -2147483647) : reach(rng) / 4;
      const int32_t y1 = wide ? reach(rng) / 4 : (i % 4 == 1 ? 2147483647 : -2147483647);
      d.far.insert(d.far.end(), {x0, y0, x1, y1});
    }
    for (int i = 0; i < 100; ++i)
      d.labels.push_back("Label " + std::to_string(i * 37));
    return d;
  }();
  return w;
}

} // namespace canvas_bench

using namespace canvas_bench;

namespace {

// One bitmap per target, created on first use and kept for the program, so each TCanvas benchmark
// draws over what the earlier ones left; pen, brush and font are set only here.
zyr::TBitmap *Bitmap(Target t) {
  static zyr::TBitmap *b[2] = {nullptr, nullptr};
  zyr::TBitmap *&bmp = b[t == t24 ? 1 : 0];
  if (bmp == nullptr) {
    bmp = new zyr::TBitmap();
    bmp->SetPixelFormat(t == t24 ? zyr::pf24bit : zyr::pf32bit);
    bmp->SetSize(kWidth, kHeight);
    zyr::TCanvas *c = bmp->Canvas();
    c->Pen()->SetColor(zyr::clBlack);
    c->Brush()->SetColor(zyr::clBlue);
    c->Font()->SetHeight(-12);
  }
  return bmp;
}

// CANVAS_BENCH passes the target as range(0).
Target TargetOf(const benchmark::State &state) { return Target(state.range(0)); }

void BM_Lines_TCanvas(benchmark::State &state) {
  zyr::TCanvas *c = Bitmap(TargetOf(state))->Canvas();
  const std::vector<int32_t> &w = Data().walk;
  for (auto _ : state) {
    c->MoveTo(w[0], w[1]);
    // Each LineTo continues from the last point: 1,000,000 segments from the MoveTo start.
    for (size_t i = 2; i + 1 < w.size(); i += 2)
      c->LineTo(w[i], w[i + 1]);
  }
}

void BM_Lines_QPainter(benchmark::State &state) {
  // Set-up runs before the loop, outside the timing.
  RawSetUp(TargetOf(state));
  for (auto _ : state)
    RawLines(TargetOf(state));
}

void BM_FarLines_TCanvas(benchmark::State &state) {
  zyr::TCanvas *c = Bitmap(TargetOf(state))->Canvas();
  const std::vector<int32_t> &f = Data().far;
  for (auto _ : state)
    for (size_t i = 0; i + 3 < f.size(); i += 4) {
      c->MoveTo(f[i], f[i + 1]);
      c->LineTo(f[i + 2], f[i + 3]);
    }
}

void BM_FarLines_QPainter(benchmark::State &state) {
  RawSetUp(TargetOf(state));
  for (auto _ : state)
    RawFarLines(TargetOf(state));
}

void BM_Rects_TCanvas(benchmark::State &state) {
  zyr::TCanvas *c = Bitmap(TargetOf(state))->Canvas();
  // A solid blue brush fills each rectangle; the text benchmarks switch to bsClear and set bsSolid
  // back.
  c->Brush()->SetStyle(zyr::bsSolid);
  const std::vector<int32_t> &r = Data().rects;
  for (auto _ : state)
    for (size_t i = 0; i + 3 < r.size(); i += 4)
      c->Rectangle(r[i], r[i + 1], r[i + 2], r[i + 3]);
}

void BM_Rects_QPainter(benchmark::State &state) {
  RawSetUp(TargetOf(state));
  for (auto _ : state)
    RawRects(TargetOf(state));
}

void BM_Texts_TCanvas(benchmark::State &state) {
  zyr::TCanvas *c = Bitmap(TargetOf(state))->Canvas();
  c->Brush()->SetStyle(zyr::bsClear);
  const Workload &d = Data();
  for (auto _ : state)
    for (size_t i = 0; i + 1 < d.texts.size(); i += 2)
      c->TextOut(d.texts[i], d.texts[i + 1], d.labels[(i / 2) % d.labels.size()]);
  c->Brush()->SetStyle(zyr::bsSolid);
}

void BM_Texts_QPainter(benchmark::State &state) {
  RawSetUp(TargetOf(state));
  for (auto _ : state)
    RawTexts(TargetOf(state));
}

// One text of state.range(0) characters measured and drawn centred on the
// image, as a control draws its caption: the cost must grow in proportion
// to the length (the raw QPainter side lays the text out as one line).
std::string LongText(int64_t Length) {
  // Every eighth character is a space: a length of 16 gives "xxxxxxx xxxxxxx ".
  std::string s(size_t(Length), 'x');
  for (size_t i = 7; i < s.size(); i += 8)
    s[i] = ' ';
  return s;
}

void BM_CentredText_TCanvas(benchmark::State &state) {
  zyr::TCanvas *c = Bitmap(t32)->Canvas();
  c->Brush()->SetStyle(zyr::bsClear);
  const std::string text = LongText(state.range(0));
  for (auto _ : state)
    c->TextOut(kWidth / 2 - c->TextWidth(text) / 2, kHeight / 2 - c->TextHeight(text) / 2, text);
  c->Brush()->SetStyle(zyr::bsSolid);
}

void BM_CentredText_QPainter(benchmark::State &state) {
  RawSetUp(t32);
  const std::string text = LongText(state.range(0));
  for (auto _ : state)
    RawCentredText(text);
}

// Four lengths, stepping by 4: 65536, 262144, 1048576 and 4194304 characters.
BENCHMARK(BM_CentredText_TCanvas)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CentredText_QPainter)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Unit(benchmark::kMillisecond);

// MinTime(1.0) puts "/min_time:1.000" into every run name, which main must match when it looks up
// the times.
#define CANVAS_BENCH(f)                                                                            \
  BENCHMARK(f)->Arg(t32)->Arg(t24)->Unit(benchmark::kMillisecond)->MinTime(1.0)
CANVAS_BENCH(BM_Lines_TCanvas);
CANVAS_BENCH(BM_Lines_QPainter);
CANVAS_BENCH(BM_FarLines_TCanvas);
CANVAS_BENCH(BM_FarLines_QPainter);
CANVAS_BENCH(BM_Rects_TCanvas);
CANVAS_BENCH(BM_Rects_QPainter);
CANVAS_BENCH(BM_Texts_TCanvas);
CANVAS_BENCH(BM_Texts_QPainter);

// Console output plus the collected real times, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> times;
  // Times are stored by run name; a repeated name keeps the last run's time.
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs)
      times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace

int main(int argc, char **argv) {
  // The application is set up before any bitmap or font is made, and Data builds the workload
  // before the runs so that its cost stays outside every timing.
  zyr::InitTestApplication(argc, argv);
  Data();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char *w : {"Lines", "FarLines", "Rects", "Texts"})
    for (int t : {32, 24}) {
      // A name reads like "BM_Lines_TCanvas/32/min_time:1.000".
      const std::string tail = "/" + std::to_string(t) + "/min_time:1.000";
      const std::string a = std::string("BM_") + w + "_TCanvas" + tail,
                        b = std::string("BM_") + w + "_QPainter" + tail;
      // A ratio is printed only when both runs were reported and the QPainter time is positive, so
      // a filter that runs one side alone prints nothing for that pair.
      if (reporter.times.count(a) && reporter.times.count(b) && reporter.times[b] > 0)
        std::printf("ratio TCanvas / QPainter, %s, %d-bit: %.2f\n", w, t,
                    reporter.times[a] / reporter.times[b]);
    }
  benchmark::Shutdown();
  return 0;
}
