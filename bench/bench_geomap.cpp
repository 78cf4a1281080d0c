// RenderMap of the map control: a 6000 x 4000 generated map in a
// 1600 x 1000 control at magnifications 0.25 (served from the cache), 1
// and 4; the image step alone, alternating with a plain QPainter::drawImage
// of the same view (bench_geomap_qt.cpp; at 0.25 from a copy scaled once,
// as ours), and the full frame with a biquadratic graticule and 10^5
// landmarks (thinned to 20000 in view). Wall times.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_geomap.h"
#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_System.h"

using namespace zyr;
using namespace geomap_bench;

namespace {

// Reaches the rendering step.
class BenchMap : public TGeoMap {
public:
  using TGeoMap::RenderMap;
  using TGeoMap::TGeoMap;
};

const std::string &MapFile() {
  struct File {
    std::string name = "/tmp/zyr_bench_geomap_" + std::to_string(::getpid()) + ".bmp";
    File() {
      TBitmap b(kMapWidth, kMapHeight);
      b.SetPixelFormat(pf24bit);
      TCanvas *c = b.Canvas();
      for (int y = 0; y < kMapHeight; y += 25)
        for (int x = 0; x < kMapWidth; x += 25) {
          c->Brush()->SetColor(TColor(MapColor(x, y)));
          c->FillRect(TRect(x, y, x + 25, y + 25));
        }
      b.SaveToFile(name);
    }
    ~File() { std::remove(name.c_str()); }
  };
  static File f;
  return f.name;
}

// The map at magnification Mag, its centre in the middle of the control;
// with Full a biquadratic calibration, its graticule and 10^5 landmarks.
std::unique_ptr<BenchMap> MakeMap(double Mag, bool Full) {
  auto m = std::make_unique<BenchMap>(nullptr);
  m->SetBounds(0, 0, kViewWidth, kViewHeight);
  m->LoadMapImage(MapFile());
  m->SetMagnification(Mag);
  m->CenterOnMapPixel(TPoint(kMapWidth / 2, kMapHeight / 2));
  if (Full) {
    m->SetCalibModel(cmBiquadraticPn);
    for (int i = 0; i < 9; ++i) {
      const int32_t x = (i % 3) * kMapWidth / 2, y = (i / 3) * kMapHeight / 2;
      m->AddCalibPoint(x, y, 48.0 - y * 2.0 / kMapHeight + 1e-6 * x,
                       7.0 + x * 3.0 / kMapWidth + 1e-6 * y);
    }
    m->SetShowGraticule(sgPointsAndLines);
    RandSeed = 7;
    for (int i = 0; i < 100000; ++i)
      m->AddLandmark(uint8_t(i % 9), 0, 46.0 + 2.0 * Random(), 7.0 + 3.0 * Random(), 0, "lm", 0, 0,
                     0x0000FF, 0x00FFFF, 4, false, 45, 12);
  }
  m->RenderMap(); // the cache is built by the first paint
  return m;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 != 0 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// The image step beside the fair peer, alternating: each iteration times
// one RenderMap and one plain draw (wall time: Qt's smooth scaling runs in
// worker threads), in turns of order. Below the cache limit the peer draws
// from a copy it scaled once, as the map draws from its cache; above it
// both scale the part in view every frame. Counters: medians in ms, ratio.
void BM_ImageStep(benchmark::State &State) {
  const double mag = State.range(0) / 100.0;
  auto m = MakeMap(mag, false);
  const TPoint pan = m->Pan();
  const bool cached = mag < m->CacheMagLimit();
  auto peer = [&] {
    if (cached)
      PlainDrawScaledCopy(mag, pan.X, pan.Y);
    else
      PlainDraw(mag, pan.X, pan.Y, true);
  };
  peer(); // the peer's scaled copy, outside the timing as the map's cache
  std::vector<double> ours, theirs;
  bool oursFirst = true;
  for (auto _ : State) {
    for (int k = 0; k < 2; ++k) {
      const bool o = (k == 0) == oursFirst;
      const double t0 = WallSeconds();
      if (o)
        m->RenderMap();
      else
        peer();
      (o ? ours : theirs).push_back(WallSeconds() - t0);
    }
    oursFirst = !oursFirst;
  }
  State.counters["ours_ms"] = 1e3 * Median(ours);
  State.counters["peer_ms"] = 1e3 * Median(theirs);
  State.counters["ratio"] = Median(ours) / Median(theirs);
  State.SetLabel(cached ? "peer: drawImage from a copy scaled once"
                        : "peer: drawImage, smooth scaling of the part in view");
}

void BM_RenderFull(benchmark::State &State) {
  const double mag = State.range(0) / 100.0;
  auto m = MakeMap(mag, true);
  for (auto _ : State)
    m->RenderMap();
  State.SetLabel("graticule, 10^5 landmarks");
}

BENCHMARK(BM_ImageStep)->Arg(25)->Arg(100)->Arg(400)->Iterations(60)->UseRealTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_RenderFull)->Arg(25)->Arg(100)->Arg(400)->UseRealTime()->Unit(
    benchmark::kMillisecond);

} // namespace
