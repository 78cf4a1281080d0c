// RenderMap of the map control: a 6000 x 4000 generated map in a
// 1600 x 1000 control at magnifications 0.25 (served from the cache), 1
// and 4; the image step alone, and the full frame with a biquadratic
// graticule and 10^5 landmarks (thinned to 20000 in view); beside a plain
// QPainter::drawImage of the same source rectangle (bench_geomap_qt.cpp).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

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

void BM_RenderMap(benchmark::State &State, bool Full) {
  const double mag = State.range(0) / 100.0;
  auto m = MakeMap(mag, Full);
  for (auto _ : State)
    m->RenderMap();
  State.SetLabel(Full ? "graticule, 10^5 landmarks" : "image step");
}

void BM_RenderImage(benchmark::State &State) { BM_RenderMap(State, false); }
void BM_RenderFull(benchmark::State &State) { BM_RenderMap(State, true); }

void BM_PlainDrawImage(benchmark::State &State) {
  const double mag = State.range(0) / 100.0;
  auto m = MakeMap(mag, false); // for the same pan
  const TPoint pan = m->Pan();
  for (auto _ : State)
    PlainDraw(mag, pan.X, pan.Y, true);
  State.SetLabel("QPainter::drawImage, smooth");
}

BENCHMARK(BM_RenderImage)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDrawImage)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFull)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
