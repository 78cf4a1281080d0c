// The contour plot with its colour scale, the colour scale alone and the
// 3D plot, driven as the demonstration programs drive them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_plot3d.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;

namespace {

// Ten colours no other part of the pictures uses.
TColor level(int32_t i) { return TColor(((20 * i) << 16) | ((200 - 15 * i) << 8) | 0x11); }

void snapshot(TControl *C, const std::string &Name) {
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR")) {
    TBitmap b;
    ControlImage(C, b);
    b.SaveToFile(std::string(dir) + "/" + Name + ".png");
  }
}

} // namespace

// A contour plot of z = f(x, y) over -1 .. 1 with a colour legend
// attached: the legend follows the iso range and the colour table, the
// surface's colours are the legend's colours of the values, and a new
// function is shown after Recalculate.
TEST(DemoServicesContour, SurfaceLegendEstimateAndProgress) {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  auto plot = std::make_unique<TContourPlot>(nullptr);
  auto legend = std::make_unique<TColorScale>(nullptr);
  plot->SetParent(form.get());
  legend->SetParent(form.get());
  plot->SetBounds(0, 0, 320, 300);
  legend->SetBounds(330, 0, 120, 300);
  legend->SetOrientation(csoVertical);
  plot->SetAttachedColorScale(legend.get());

  double sign = 1;
  std::vector<std::pair<int32_t, double>> pivotsX; // pivx and x of each call
  int32_t asked = 0;
  int32_t maxPivY = 0;
  plot->OnEstimateZVal = [&](TObject *Sender, double x, double y, int32_t pivx, int32_t pivy,
                             double &z, uint8_t &Mask) {
    ASSERT_EQ(Sender, plot.get());
    ++asked;
    if (pivy == 1)
      pivotsX.emplace_back(pivx, x);
    maxPivY = std::max(maxPivY, pivy);
    z = sign * x;
    Mask = 0;
  };
  std::vector<int32_t> progress;
  plot->OnProgress = [&](TObject *, int32_t PercentDone) { progress.push_back(PercentDone); };

  plot->SetPlotMode(cpmColorSurface);
  plot->ColorArray()->SetSize(10);
  for (int32_t i = 1; i <= 10; ++i)
    plot->ColorArray()->SetColorElem(i, level(i));
  plot->SetIsoLow(-1);
  plot->SetIsoHigh(1);
  plot->SetIsoDist(2); // one level, at the left edge
  EXPECT_DOUBLE_EQ(plot->IsoLow(), -1);
  EXPECT_DOUBLE_EQ(plot->IsoHigh(), 1);
  EXPECT_DOUBLE_EQ(plot->IsoDist(), 2);
  plot->SetPivotResolution(100);
  EXPECT_EQ(plot->PivotResolution(), 5 * std::max(plot->NumPivotsX(), plot->NumPivotsY()));
  pivotsX.clear();
  progress.clear();
  asked = 0;
  maxPivY = 0;
  plot->SetRange(-1, -1, 1, 1);
  ControlPixel(plot.get(), 0, 0); // the window system's paints are done

  // The legend took the colour table and the iso range.
  ASSERT_EQ(legend->ColorArray()->Size(), 10);
  for (int32_t i = 1; i <= 10; ++i)
    EXPECT_EQ(legend->ColorArray()->ColorElem(i), level(i));
  EXPECT_DOUBLE_EQ(legend->ColorLow(), -1);
  EXPECT_DOUBLE_EQ(legend->ColorHigh(), 1);
  EXPECT_DOUBLE_EQ(legend->ScaleRangeLow(), -1);
  EXPECT_DOUBLE_EQ(legend->ScaleRangeHigh(), 1);

  // Every pivot was asked once, at its place on the grid.
  const int32_t nx = plot->NumPivotsX(), ny = plot->NumPivotsY();
  EXPECT_EQ(asked, nx * ny);
  EXPECT_EQ(maxPivY, ny);
  ASSERT_EQ(int32_t(pivotsX.size()), nx);
  for (auto [pivx, x] : pivotsX)
    EXPECT_NEAR(x, -1 + 2.0 * (pivx - 1) / (nx - 1), 1e-9) << pivx;
  ASSERT_FALSE(progress.empty());
  for (int32_t p : progress) {
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 100);
  }
  EXPECT_EQ(progress.back(), 100);

  // The surface at x = k / 5 - 1 (the middle of colour k's band) has the
  // legend's colour of that value.
  const auto surfaceAt = [&](double X, double Y) {
    int32_t px = 0, py = 0;
    plot->WorldToPixel(1, X, Y, px, py);
    return ControlPixel(plot.get(), px, py);
  };
  for (int32_t k = 2; k <= 9; ++k) {
    const double x = k / 5.0 - 1;
    EXPECT_EQ(legend->ValueToColor(x), level(k));
    EXPECT_EQ(surfaceAt(x, 0.3), level(k)) << k;
    EXPECT_EQ(surfaceAt(x, -0.7), level(k)) << k;
  }
  snapshot(plot.get(), "demo_contour");
  snapshot(legend.get(), "demo_contour_legend");

  // A new function: Recalculate asks every pivot again.
  sign = -1;
  asked = 0;
  progress.clear();
  plot->Recalculate();
  ControlPixel(plot.get(), 0, 0);
  EXPECT_EQ(asked, nx * ny);
  EXPECT_FALSE(progress.empty());
  for (int32_t k = 2; k <= 9; ++k)
    EXPECT_EQ(surfaceAt(k / 5.0 - 1, 0.3), level(10 - k)) << k; // z = 1 - k / 5

  // A new iso range reaches the legend too.
  plot->SetIsoHigh(3);
  EXPECT_DOUBLE_EQ(legend->ColorHigh(), 3);
  EXPECT_DOUBLE_EQ(legend->ScaleRangeHigh(), 3);
  plot->SetAttachedColorScale(nullptr);
}

// The legend alone: the value under the mouse and the colour of a value
// agree with the bar's pixels.
TEST(DemoServicesColorScale, MouseValueAndColourOfTheValue) {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  auto s = std::make_unique<TColorScale>(nullptr);
  s->SetParent(form.get());
  s->SetBounds(0, 0, 300, 75); // bar 268 wide from x 16, rows 8 .. 52
  s->SetOrientation(csoHorizontal);
  s->SetMarginLeft(16);
  s->SetMarginRight(16);
  s->SetMarginTop(8);
  s->SetMarginBottom(22);
  s->ColorArray()->SetSize(10);
  for (int32_t i = 1; i <= 10; ++i)
    s->ColorArray()->SetColorElem(i, level(i));
  s->SetScaleRangeLow(0);
  s->SetScaleRangeHigh(100);
  s->SetColorLow(0);
  s->SetColorHigh(100);
  s->SetFramedColorScale(false);
  s->SetExtendColors(true);
  s->SetFrameStyle(fsNone);

  // ValueToColor: entry Round(v / 10), halves to even, held to 1 .. 10.
  const std::vector<std::pair<double, int32_t>> table = {
      {0, 1}, {-50, 1}, {12, 1}, {15, 2}, {25, 2}, {35, 4}, {45, 4}, {55, 6}, {64, 6},
      {100, 10}, {1e9, 10}, {NAN, 5}};
  for (auto [v, entry] : table)
    EXPECT_EQ(s->ValueToColor(v), level(entry)) << v;

  struct Seen {
    bool InScale;
    TShiftState Shift;
    double Pos;
  };
  std::vector<Seen> seen;
  s->OnMouseMoveInScale = [&](TObject *Sender, bool InScale, TShiftState Shift, double Pos) {
    EXPECT_EQ(Sender, s.get());
    seen.push_back({InScale, Shift, Pos});
  };
  // Over the bar: the value at the mouse (x 16 is 0, x 284 is 100), whose
  // colour is the bar's colour there.
  for (int32_t x : {30, 97, 150, 201, 262}) {
    SendMouseMove(s.get(), {ssShift}, x, 30);
    ASSERT_FALSE(seen.empty());
    const Seen got = seen.back();
    EXPECT_TRUE(got.InScale) << x;
    EXPECT_TRUE(got.Shift.Contains(ssShift));
    EXPECT_NEAR(got.Pos, (x - 16) * 100.0 / 268, 0.5) << x;
    EXPECT_EQ(ControlPixel(s.get(), x, 30), s->ValueToColor(got.Pos)) << x;
  }
  // Beside the bar (in the margins) the event still fires, with InScale
  // false and the axis value there.
  seen.clear();
  SendMouseMove(s.get(), {}, 150, 65);
  SendMouseMove(s.get(), {}, 5, 30);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].InScale);
  EXPECT_NEAR(seen[0].Pos, 134 * 100.0 / 268, 0.5);
  EXPECT_FALSE(seen[1].InScale);
  EXPECT_LT(seen[1].Pos, 0);
  snapshot(s.get(), "demo_colorscale");
}

// A 3D plot whose surface is filled with painting suppressed, then given
// its ranges; the host colours the cells before they are drawn.
TEST(DemoServicesPlot3D, SurfaceFilledUnderSuppressPaintThenRangedAndColoured) {
  constexpr TColor Yellow = 0x00FFFF, Magenta = 0xFF00FF;
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  auto p = std::make_unique<TPlot3D>(nullptr);
  p->SetParent(form.get());
  p->SetBounds(0, 0, 420, 360);
  p->SetMeshVisible(false);
  p->SetColorLow(0x202020);
  p->SetColorHigh(0x404040);
  p->SetColorScaleLow(0);
  p->SetColorScaleHigh(4);
  p->SetViewAngleX(50);
  p->SetViewAngleZ(20);
  p->SetMagnification(0.6);

  std::set<std::pair<int32_t, int32_t>> cells;
  std::map<std::pair<int32_t, int32_t>, TQuad> quads;
  int32_t calls = 0;
  p->OnBeforeRenderPolygon = [&](TObject *Sender, TCanvas *Canvas, bool &Handled, int32_t CellX,
                                 int32_t CellY, const TQuad &quad, TColor &color) {
    EXPECT_EQ(Sender, p.get());
    EXPECT_NE(Canvas, nullptr);
    ++calls;
    cells.insert({CellX, CellY});
    quads[{CellX, CellY}] = quad;
    if (CellX == 1 && CellY == 1)
      Handled = true; // the host draws nothing there
    color = CellX == 5 && CellY == 4 ? Magenta : Yellow;
  };
  std::set<int32_t> labelAxes;
  p->OnBeforeDrawScaleLabel = [&](TObject *, TCanvas *, TP3ScaleKind ScaleType,
                                  std::string &Label, int32_t, int32_t) {
    labelAxes.insert(ScaleType);
    if (ScaleType == 2)
      Label += " m";
  };

  // Filling a 20 x 15 matrix (x index = column) draws nothing meanwhile.
  p->SetSuppressPaint(true);
  EXPECT_TRUE(p->SuppressPaint());
  TMatrix &m = *p->SurfaceMatrix();
  m.Resize(20, 15);
  for (int32_t ix = 1; ix <= 20; ++ix)
    for (int32_t iy = 1; iy <= 15; ++iy)
      m.SetVal(ix, iy, 2.0);
  p->SetRange(0, 19, 0, 14, 2, 2); // a flat surface: z widened to 1.5 .. 2.5
  EXPECT_EQ(calls, 0);
  EXPECT_DOUBLE_EQ(p->RangeXLow(), 0);
  EXPECT_DOUBLE_EQ(p->RangeXHigh(), 19);
  EXPECT_DOUBLE_EQ(p->RangeYHigh(), 14);
  EXPECT_DOUBLE_EQ(p->RangeZLow(), 1.5);
  EXPECT_DOUBLE_EQ(p->RangeZHigh(), 2.5);

  p->SetSuppressPaint(false);
  EXPECT_EQ(calls, 19 * 14);
  EXPECT_EQ(cells.size(), size_t(19 * 14));
  EXPECT_EQ(*cells.begin(), std::make_pair(1, 1));
  EXPECT_EQ(*cells.rbegin(), std::make_pair(19, 14));
  EXPECT_TRUE(labelAxes.count(0) && labelAxes.count(1) && labelAxes.count(2));

  const auto centre = [&](int32_t cx, int32_t cy) {
    const TQuad &q = quads.at({cx, cy});
    int32_t sx = 0, sy = 0;
    for (const TPoint &pt : q) {
      sx += pt.X;
      sy += pt.Y;
    }
    return TPoint(sx / 4, sy / 4);
  };
  const TPoint magenta = centre(5, 4), yellow = centre(10, 8), skipped = centre(1, 1);
  EXPECT_EQ(ControlPixel(p.get(), magenta.X, magenta.Y), Magenta);
  EXPECT_EQ(ControlPixel(p.get(), yellow.X, yellow.Y), Yellow);
  const TColor atSkipped = ControlPixel(p.get(), skipped.X, skipped.Y);
  EXPECT_NE(atSkipped, Yellow);
  EXPECT_NE(atSkipped, Magenta);
  snapshot(p.get(), "demo_plot3d");

  // Rotating by mouse: the host sees (and may change) the values in use.
  p->SetMouseAction(maRotate);
  const double angleZ = p->ViewAngleZ();
  int32_t actions = 0;
  p->OnMouseAction = [&](TObject *, int32_t &CenterX, int32_t &CenterY, double &RotXAngle,
                         double &RotZAngle, double &Magnification, TShiftState) {
    ++actions;
    EXPECT_EQ(CenterX, p->CentX());
    EXPECT_EQ(CenterY, p->CentY());
    Magnification = 0.5;
  };
  SendMouseMove(p.get(), {}, 200, 200);
  SendMouseDown(p.get(), mbLeft, {ssLeft}, 200, 200);
  SendMouseMove(p.get(), {ssLeft}, 240, 200);
  SendMouseUp(p.get(), mbLeft, {ssLeft}, 240, 200);
  EXPECT_GE(actions, 1);
  EXPECT_NE(p->ViewAngleZ(), angleZ);
  EXPECT_DOUBLE_EQ(p->Magnification(), 0.5);

  // Equal x ends are widened the same way; every range write repaints.
  calls = 0;
  p->SetRange(3, 3, -1, 1, 0, 4);
  EXPECT_DOUBLE_EQ(p->RangeXLow(), 2.5);
  EXPECT_DOUBLE_EQ(p->RangeXHigh(), 3.5);
  EXPECT_DOUBLE_EQ(p->RangeZLow(), 0);
  EXPECT_EQ(calls, 19 * 14);
}
