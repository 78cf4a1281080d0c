// Helpers of the chart tests: a chart on a form (painting, as on screen)
// or alone (painting suppressed), paint counting and pixel reading.
#pragma once

#include <map>
#include <memory>

#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Forms.h"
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

} // namespace zyr::kartex_testing
