// DrawMarkOnCanvas as a chart uses it: 10^5 marks of one type at random
// positions on a 1000 x 800 bitmap, the pen colour changing every 100
// marks. One benchmark per kind of mark: a pixel pattern (1), a filled
// square (9), a diamond polygon (15), a filled circle (24), an open
// triangle (33), a bold cross of lines (25) and a character (65).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Application.h"

namespace {

constexpr int kWidth = 1000, kHeight = 800, kMarks = 100'000;

const std::vector<zyr::TPoint> &Positions() {
  static const std::vector<zyr::TPoint> p = [] {
    std::vector<zyr::TPoint> v;
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> x(5, kWidth - 6), y(5, kHeight - 6);
    v.reserve(kMarks);
    for (int i = 0; i < kMarks; ++i)
      v.emplace_back(x(rng), y(rng));
    return v;
  }();
  return p;
}

void BM_Marks(benchmark::State &state) {
  const auto mark = uint8_t(state.range(0));
  zyr::TBitmap bmp(kWidth, kHeight);
  zyr::TCanvas *c = bmp.Canvas();
  const auto &pos = Positions();
  for (auto _ : state) {
    for (int i = 0; i < kMarks; ++i) {
      if (i % 100 == 0)
        c->Pen()->SetColor(zyr::TColor(0x10203 * (i / 100 % 64)));
      zyr::DrawMarkOnCanvas(c, mark, pos[size_t(i)].X, pos[size_t(i)].Y);
    }
    c->EndPaint(); // the drawing is finished, as before the bitmap is shown
  }
  state.SetItemsProcessed(state.iterations() * kMarks);
}

} // namespace

BENCHMARK(BM_Marks)->Arg(1)->Arg(9)->Arg(15)->Arg(24)->Arg(33)->Arg(25)->Arg(65)->Unit(
    benchmark::kMillisecond);
