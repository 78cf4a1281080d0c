// The 3D surface plot: one Paint of a 250 x 250 surface in a 650 x 500 plot
// (mkMesh, bbFaces: cube, 62001 cells, three axes, frame, copy to the
// control) beside QPainter filling the same projected cells with the same
// pen and brush changes on a QImage; and the search for the cell under the
// mouse that every mouse move runs. Prints the time ratio plot / QPainter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_plot3d.h"
#include "charting/ZYR_plot3d.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_TestSupport.h"

using namespace plot3d_bench;

namespace {

constexpr int32_t kGrid = 250;

zyr::TPlot3D *Plot() {
  static zyr::TPlot3D *p = [] {
    auto *plot = new zyr::TPlot3D(nullptr);
    plot->SetBounds(0, 0, kWidth, kHeight);
    plot->SetMeshKind(zyr::mkMesh);
    plot->SetBoundBoxStyle(zyr::bbFaces);
    plot->SetColorScaleLow(-1);
    plot->SetColorScaleHigh(1);
    plot->SetSuppressPaint(true);
    plot->SurfaceMatrix()->Resize(kGrid, kGrid);
    for (int32_t ix = 1; ix <= kGrid; ++ix)
      for (int32_t iy = 1; iy <= kGrid; ++iy) {
        const double x = 6.0 * (ix - 1) / (kGrid - 1) - 3, y = 6.0 * (iy - 1) / (kGrid - 1) - 3;
        const double r = std::sqrt(x * x + y * y);
        plot->SurfaceMatrix()->SetVal(ix, iy, std::cos(2 * r) * std::exp(-0.3 * r));
      }
    plot->SetSuppressPaint(false);
    return plot;
  }();
  return p;
}

// The cells as the plot draws them, recorded once.
const Quads &Recorded() {
  static const Quads q = [] {
    Quads r;
    zyr::TPlot3D *p = Plot();
    p->OnBeforeRenderPolygon = [&r](zyr::TObject *, zyr::TCanvas *, bool &, int32_t, int32_t,
                                    const zyr::TQuad &quad, zyr::TColor &color) {
      for (const zyr::TPoint &pt : quad) {
        r.points.push_back(pt.X);
        r.points.push_back(pt.Y);
      }
      r.colors.push_back(uint32_t(color));
    };
    p->SetColorMesh(p->ColorMesh()); // paints
    p->OnBeforeRenderPolygon = nullptr;
    r.pen = uint32_t(p->ColorMesh());
    r.background = uint32_t(p->ColorBakGnd());
    return r;
  }();
  return q;
}

void BM_Paint_TPlot3D(benchmark::State &state) {
  zyr::TPlot3D *p = Plot();
  for (auto _ : state)
    p->SetColorFrame(p->ColorFrame()); // stores and paints, also when unchanged
  state.counters["cells"] = double(Recorded().colors.size());
}

void BM_Paint_QPainter(benchmark::State &state) {
  const Quads &q = Recorded();
  for (auto _ : state)
    RawPaint(q);
  state.counters["cells"] = double(q.colors.size());
}

// One mouse move over the plot: the platform's event, the drag-start
// bookkeeping and the search through the 249 x 249 cells.
void BM_MouseMoveCellSearch(benchmark::State &state) {
  zyr::TPlot3D *p = Plot();
  Recorded();
  int32_t found = 0;
  p->OnMouseMoveOverPlot = [&found](zyr::TObject *, bool over, zyr::TShiftState, int32_t, int32_t) {
    found += over;
  };
  int32_t i = 0;
  for (auto _ : state) {
    zyr::SendMouseMove(p, {}, 250 + (i % 150), 200 + (i % 100));
    ++i;
  }
  p->OnMouseMoveOverPlot = nullptr;
  state.counters["found"] = benchmark::Counter(double(found) / std::max(1, i));
}

BENCHMARK(BM_Paint_TPlot3D)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Paint_QPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MouseMoveCellSearch)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

class RatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs)
      times[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  Recorded();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string a = "BM_Paint_TPlot3D/min_time:2.000", b = "BM_Paint_QPainter/min_time:2.000";
  if (reporter.times.count(a) && reporter.times.count(b) && reporter.times[b] > 0)
    std::printf("ratio TPlot3D Paint / QPainter quads (CPU time): %.2f\n",
                reporter.times[a] / reporter.times[b]);
  benchmark::Shutdown();
  return 0;
}
