// Helpers of the chart tests: a chart on a form (painting, as on screen)
// or alone (painting suppressed), paint counting and pixel reading.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Clipbrd.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/platform/graphics_helpers.h"

namespace zyr::kartex_testing {

// A form holding charts: giving a chart a parent creates its window, so
// it paints from then on.
struct ChartForm {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  std::unique_ptr<TKartex> Add() {
    auto k = std::make_unique<TKartex>(nullptr);
    k->SetParent(Form.get());
    return k;
  }
};

// Counts full paints (each ends with OnScalesRendered) per chart.
struct PaintCounter {
  std::map<const TObject *, int> Count;
  void Watch(TCustomKartex &k) {
    k.OnScalesRendered = [this](TObject *Sender, TCanvas *, int32_t, int32_t) { ++Count[Sender]; };
  }
  int operator[](const TObject *k) const {
    auto it = Count.find(k);
    return it == Count.end() ? 0 : it->second;
  }
};

using testing_graphics::CountColor;

// Repeatable noise in 0 .. 1 for the points of test series.
inline double SeriesNoise(int I) {
  uint32_t v = uint32_t(I) * 2654435761u + 12345u;
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  v ^= v >> 15;
  return double(v) / 4294967296.0;
}

// The bitmap on the clipboard.
inline std::unique_ptr<TBitmap> ClipboardBitmap() {
  auto b = std::make_unique<TBitmap>();
  b->Assign(Clipboard());
  return b;
}
using testing_graphics::Reader;

// Bounding box of the pixels of one colour; Right and Bottom exclusive;
// empty (Left >= Right) when there is none.
inline TRect BoundsOf(TBitmap &b, TColor Color) {
  Reader px(b);
  TRect r(b.Width(), b.Height(), 0, 0);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (px(x, y) == Color) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r;
}

// A painting chart of 280 x 200 (chart area 211 x 141 at (50, 20)) in
// plain colours whose layer 1 runs 0..210 in x and 0..140 in y: world
// (x, y) lies on chart-area pixel (x, 140 - y).
// A chart whose full paint tests can ask for.
class PaintableKartex : public TKartex {
public:
  using TCustomKartex::Paint;
  using TKartex::TKartex;
  // The data list's storage, to see which form holds the items.
  const TKxItemStore &Store() const { return *FData; }
};

// A painting chart on F of W x H whose layer 1 runs 0..100 both ways,
// with the given mouse action; the window system's first paint runs now.
inline void SetUpMouseChart(ChartForm &F, TKartex &K, int W, int H, TMouseActMode Mode) {
  K.SetParent(F.Form.get());
  K.SetBounds(0, 0, W, H);
  K.SetRange(1, 0, 0, 100, 100);
  K.SetMouseAction(Mode);
  ControlPixel(&K, 0, 0);
}

// Control pixel of a world point of layer 1.
inline TPoint Layer1Pixel(const TCustomKartex &K, double X, double Y) {
  int32_t px = 0, py = 0;
  K.WorldToPixel(1, X, Y, px, py);
  return TPoint(px, py);
}

// Crosshair N (1..4) of layer 1, solid, in Mode at control pixel (PX, PY).
inline TCrossHair &PlaceCrossHair(TCustomKartex &K, int N, TCrossHMode Mode, int PX, int PY) {
  TCrossHair *c[] = {K.CrossHair1(), K.CrossHair2(), K.CrossHair3(), K.CrossHair4()};
  double wx = 0, wy = 0;
  K.PixelToWorld(1, PX, PY, wx, wy);
  c[N - 1]->SetLayer(1);
  c[N - 1]->SetLineType(psSolid);
  c[N - 1]->SetPos(wx, wy);
  c[N - 1]->SetMode(Mode);
  return *c[N - 1];
}

using testing_graphics::Pixels;

struct AreaChart {
  static constexpr TColor Wind = 0x00FFFF, Chart = 0xFFFFFF, Frame = 0xFF0000;
  ChartForm f;
  std::unique_ptr<PaintableKartex> k = std::make_unique<PaintableKartex>(nullptr);
  PaintCounter paints;
  AreaChart() {
    k->SetParent(f.Form.get());
    k->SetAutoRedraw(false);
    k->SetWindColor(Wind);
    k->SetChartColor(Chart);
    k->SetChartFrameColor(Frame);
    k->SetRange(1, 0, 0, 210, 140);
    k->SetAutoRedraw(true);
    // The window system's first paint of the control runs now, not in the
    // middle of a test.
    ControlPixel(k.get(), 0, 0);
    paints.Watch(*k);
  }
  TBitmap &Area() { return *k->ChartAreaBitmap(); }
  TColor AreaPx(int x, int y) { return Reader(Area())(x, y); }
  // Chart-area pixel of a world point of layer 1.
  TPoint AreaPoint(double X, double Y) {
    int32_t px = 0, py = 0;
    k->WorldToPixel(1, X, Y, px, py);
    return TPoint(px - k->MarginLeft(), py - k->MarginTop());
  }
};

} // namespace zyr::kartex_testing
