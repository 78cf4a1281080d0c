// Helpers of the contour plot tests: a painting plot on a form, a grid of
// z values and masks served through OnEstimateZVal, and pixel reading.
#pragma once

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "charting/ZYR_kartex.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/platform/graphics_helpers.h"

namespace zyr::contour_testing {

using testing_graphics::Reader;

class PaintableContour : public TContourPlot {
public:
  using TContourPlot::Paint;
  using TContourPlot::TContourPlot;
};

// A plot on a form (so it paints), counting the host's answers per pass.
struct PlotOnForm {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  std::unique_ptr<PaintableContour> P = std::make_unique<PaintableContour>(nullptr);
  // Calls of OnEstimateZVal, and the paints (each ends with OnScalesRendered).
  int Asked = 0;
  int Paints = 0;
  // z and mask of a pivot (column, row); default z 0, mask left alone.
  std::function<double(double x, double y, int32_t ix, int32_t iy)> Z;
  std::map<std::pair<int32_t, int32_t>, uint8_t> Masks;

  PlotOnForm() {
    P->SetParent(Form.get());
    P->OnEstimateZVal = [this](TObject *, double x, double y, int32_t ix, int32_t iy, double &z,
                               uint8_t &Mask) {
      ++Asked;
      if (Z)
        z = Z(x, y, ix, iy);
      auto m = Masks.find({ix, iy});
      if (m != Masks.end())
        Mask = m->second;
    };
    P->OnScalesRendered = [this](TObject *, TCanvas *, int32_t, int32_t) { ++Paints; };
    // The window system's first paint runs now, not in the middle of a test.
    ControlPixel(P.get(), 0, 0);
  }
  TBitmap &Area() { return *P->ChartAreaBitmap(); }
  TColor AreaPx(int x, int y) { return Reader(Area())(x, y); }
};

// A plot whose chart area is 201 x 101 pixels (margins 10, 220 x 120) and
// whose layer 1 runs 0..200 in x and 0..100 in y: world (x, y) lies on
// chart-area pixel (x, 100 - y); the frame covers the outer rows and
// columns. 3 x 3 pivots at x 0, 100, 200 and y 0, 50, 100; IsoLow 0,
// IsoHigh 10 and a table of 10 colours, so that a value v in 0..10 takes
// colour Round(v).
struct UnitPlot : PlotOnForm {
  static constexpr TColor Chart = 0xF0F0F0, Frame = 0x00FF00;
  static TColor Level(int i) { return TColor(0x010000 * (20 * i) + 0x000100 * (255 - 20 * i) + 7); }
  explicit UnitPlot(TContourPlotMode Mode) {
    P->SetSuppressPaint(true);
    P->SetMarginLeft(10);
    P->SetMarginRight(10);
    P->SetMarginTop(10);
    P->SetMarginBottom(10);
    P->SetBounds(0, 0, 220, 120);
    P->SetChartColor(Chart);
    P->SetChartFrameColor(Frame);
    P->SetRange(0, 0, 200, 100);
    P->SetNumPivotsX(3);
    P->SetNumPivotsY(3);
    P->SetIsoLow(0);
    P->SetIsoHigh(10);
    P->SetIsoDist(1);
    P->ColorArray()->SetSize(10);
    for (int i = 1; i <= 10; ++i)
      P->ColorArray()->SetColorElem(i, Level(i));
    P->SetPlotMode(Mode);
    P->SetSuppressPaint(false);
  }
};

// Writes the plot's image to $ZYR_SNAPSHOT_DIR/<Name>.png when that folder
// is given, so that a person can look at it.
inline void Snapshot(TControl *C, const std::string &Name) {
  const char *dir = std::getenv("ZYR_SNAPSHOT_DIR");
  if (dir == nullptr)
    return;
  TBitmap b;
  ControlImage(C, b);
  b.SaveToFile(std::string(dir) + "/" + Name + ".png");
}

} // namespace zyr::contour_testing
