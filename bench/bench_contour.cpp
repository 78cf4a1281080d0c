// The contour plot: one re-render pass of 500 x 500 pivots (sin x cos y,
// asked for through OnEstimateZVal) into an 800 x 600 chart area, as a
// colour surface and as iso dots with 40 and 400 levels; beside a plain
// reference in the same program: the same function sampled into an array,
// then a bilinear colour fill of every pixel of the area, or marching
// squares over the same levels (one pixel where a level crosses a cell
// edge). Prints the ratios plot / reference (CPU time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Application.h"

namespace {

constexpr int32_t kPivots = 500;
constexpr int32_t kAreaW = 800, kAreaH = 600;
constexpr double kLo = -5.2, kHi = 5.2;

double f(double x, double y) { return std::sin(x) * std::cos(y); }

// The levels of a mode: IsoLow -1, IsoHigh 1, IsoDist 2 / count.
struct Mode {
  zyr::TContourPlotMode PlotMode;
  int32_t Levels;
};

zyr::TContourPlot *Plot(const Mode &m) {
  static zyr::TContourPlot *p = [] {
    auto *plot = new zyr::TContourPlot(nullptr);
    plot->SetMarginLeft(50);
    plot->SetMarginRight(20);
    plot->SetMarginTop(20);
    plot->SetMarginBottom(40);
    // Chart area (Width - 70 + 1) x (Height - 60 + 1) pixels.
    plot->SetBounds(0, 0, kAreaW + 69, kAreaH + 59);
    plot->SetNumPivotsX(kPivots);
    plot->SetNumPivotsY(kPivots);
    plot->OnEstimateZVal = [](zyr::TObject *, double x, double y, int32_t, int32_t, double &z,
                              uint8_t &) { z = f(x, y); };
    plot->SetSuppressPaint(false);
    return plot;
  }();
  p->SetPlotMode(m.PlotMode);
  p->SetIsoLow(-1);
  p->SetIsoHigh(1);
  p->SetIsoDist(2.0 / m.Levels);
  return p;
}

// One pass: into a bitmap of the chart area's size (a target other than
// the plot's own area bitmap always gets the whole pass).
void BM_Contour(benchmark::State &state, Mode m) {
  zyr::TContourPlot *p = Plot(m);
  zyr::TBitmap target;
  target.SetPixelFormat(zyr::pf32bit);
  target.SetSize(p->ChartAreaWidth(), p->ChartAreaHeight());
  for (auto _ : state)
    p->RenderDataToBitmap(&target, 0, 0, false, false);
  state.counters["area"] = double(target.Width()) * 10000 + target.Height();
}

// ---- the plain reference -------------------------------------------------------------------

struct Reference {
  std::vector<double> z = std::vector<double>(size_t(kPivots) * kPivots);
  std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kAreaW) * kAreaH);
  std::vector<uint32_t> lut;
  Reference() {
    zyr::TColorArray colors(nullptr);
    lut.resize(size_t(colors.Size()) + 1);
    for (int32_t i = 1; i <= colors.Size(); ++i) {
      const uint32_t c = uint32_t(colors.ColorElem(i));
      lut[size_t(i)] = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    lut[0] = lut[1];
  }
  void sample() {
    const double d = (kHi - kLo) / (kPivots - 1);
    for (int32_t ix = 0; ix < kPivots; ++ix)
      for (int32_t iy = 0; iy < kPivots; ++iy)
        z[size_t(ix) * kPivots + size_t(iy)] = f(kLo + ix * d, kLo + iy * d);
  }
  uint32_t color(double v) const {
    const double S = double(lut.size() - 1);
    double r = (v + 1) / 2 * S;
    r = std::clamp(r, 0.0, S);
    return lut[size_t(std::nearbyint(r))];
  }
  // Every pixel: its grid position, the bilinear value, its colour.
  void fill() {
    const double gx = double(kPivots - 1) / (kAreaW - 1), gy = double(kPivots - 1) / (kAreaH - 1);
    for (int32_t py = 0; py < kAreaH; ++py) {
      const double u = (kAreaH - 1 - py) * gy;
      const int32_t iy = std::min(int32_t(u), kPivots - 2);
      const double fy = u - iy;
      uint32_t *row = &pixels[size_t(py) * kAreaW];
      for (int32_t px = 0; px < kAreaW; ++px) {
        const double t = px * gx;
        const int32_t ix = std::min(int32_t(t), kPivots - 2);
        const double fx = t - ix;
        const double *c0 = &z[size_t(ix) * kPivots + size_t(iy)];
        const double *c1 = c0 + kPivots;
        const double a = c0[0] + (c1[0] - c0[0]) * fx, b = c0[1] + (c1[1] - c0[1]) * fx;
        row[px] = color(a + (b - a) * fy);
      }
    }
  }
  // Marching squares: for each cell the levels between its smallest and
  // largest corner, and for each such level a pixel where it crosses an
  // edge of the cell.
  void march(int32_t Levels) {
    std::fill(pixels.begin(), pixels.end(), 0xFFFFFFFFu);
    const double dist = 2.0 / Levels;
    const double sx = (kAreaW - 1.0) / (kPivots - 1), sy = (kAreaH - 1.0) / (kPivots - 1);
    const auto put = [&](double X, double Y, uint32_t c) {
      const int32_t px = int32_t(std::nearbyint(X * sx));
      const int32_t py = kAreaH - 1 - int32_t(std::nearbyint(Y * sy));
      if (px >= 0 && px < kAreaW && py >= 0 && py < kAreaH)
        pixels[size_t(py) * kAreaW + size_t(px)] = c;
    };
    for (int32_t ix = 0; ix < kPivots - 1; ++ix)
      for (int32_t iy = 0; iy < kPivots - 1; ++iy) {
        const double *c0 = &z[size_t(ix) * kPivots + size_t(iy)];
        const double *c1 = c0 + kPivots;
        const double v[4] = {c0[0], c1[0], c1[1], c0[1]}; // corners anticlockwise
        const double lo = std::min({v[0], v[1], v[2], v[3]});
        const double hi = std::max({v[0], v[1], v[2], v[3]});
        const int32_t k0 = std::max(0, int32_t(std::floor((lo + 1) / dist)));
        const int32_t k1 = std::min(Levels - 1, int32_t(std::floor((hi + 1) / dist)) + 1);
        for (int32_t k = k0; k <= k1; ++k) {
          const double q = -1 + k * dist;
          int caseIndex = 0;
          for (int e = 0; e < 4; ++e)
            caseIndex |= (v[e] > q) << e;
          if (caseIndex == 0 || caseIndex == 15)
            continue;
          const uint32_t c = color(q);
          static constexpr double ex[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
          static constexpr double ey[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
          for (int e = 0; e < 4; ++e) {
            const double a = v[e], b = v[(e + 1) % 4];
            if ((a > q) == (b > q))
              continue;
            const double t = (q - a) / (b - a);
            put(ix + ex[e][0] + (ex[e][1] - ex[e][0]) * t,
                iy + ey[e][0] + (ey[e][1] - ey[e][0]) * t, c);
          }
        }
      }
  }
};

Reference &Ref() {
  static Reference r;
  return r;
}

void BM_Reference_Surface(benchmark::State &state) {
  Reference &r = Ref();
  for (auto _ : state) {
    r.sample();
    r.fill();
    benchmark::DoNotOptimize(r.pixels.data());
  }
}

void BM_Reference_Dots(benchmark::State &state, int32_t Levels) {
  Reference &r = Ref();
  for (auto _ : state) {
    r.sample();
    r.march(Levels);
    benchmark::DoNotOptimize(r.pixels.data());
  }
}

BENCHMARK_CAPTURE(BM_Contour, surface, Mode{zyr::cpmColorSurface, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Surface)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Contour, dots40, Mode{zyr::cpmDots, 40})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference_Dots, dots40, 40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Contour, dots400, Mode{zyr::cpmDots, 400})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference_Dots, dots400, 400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  zyr_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::pair<const char *, const char *> pairs[] = {
      {"BM_Contour/surface", "BM_Reference_Surface"},
      {"BM_Contour/dots40", "BM_Reference_Dots/dots40"},
      {"BM_Contour/dots400", "BM_Reference_Dots/dots400"}};
  for (const auto &pr : pairs) {
    // Medians when repetitions ran, else the single run.
    const auto pick = [&](const std::string &name) {
      const auto it = reporter.cpuTimes.find(name + "_median");
      if (it != reporter.cpuTimes.end())
        return it->second;
      const auto one = reporter.cpuTimes.find(name);
      return one != reporter.cpuTimes.end() ? one->second : 0.0;
    };
    const double a = pick(pr.first), b = pick(pr.second);
    if (a > 0 && b > 0)
      std::printf("ratio %s / %s (CPU time): %.2f\n", pr.first, pr.second, a / b);
  }
  benchmark::Shutdown();
  return 0;
}
