// The contour plot demonstration, driven through its form's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "base/ZYR_zyrcolors.h"
#include "demo_testing.h"
#include "isoline/mainfrm.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr::isoline {
namespace {

using demo_testing::ChannelDistance;
using demo_testing::ClickItem;

int32_t distinctColors(const TColorArray &A) {
  std::set<TColor> s;
  for (int32_t i = 1; i <= A.Size(); ++i)
    s.insert(A.ColorElem(i));
  return int32_t(s.size());
}

// Largest channel step between neighbouring entries.
int largestStep(const TColorArray &A) {
  int step = 0;
  for (int32_t i = 2; i <= A.Size(); ++i)
    step = std::max(step, ChannelDistance(A.ColorElem(i - 1), A.ColorElem(i)));
  return step;
}

class IsolineTest : public ::testing::Test {
protected:
  void SetUp() override {
    F = demo_testing::StartForm<TForm1>();
    // Every progress event the plot sends, as the bar holds it right after
    // the form's handler ran.
    const TOnPercentDoneEvent formHandler = F->CP1->OnProgress;
    F->CP1->OnProgress = [this, formHandler](TObject *S, int32_t Percent) {
      Sent.push_back(Percent);
      formHandler(S, Percent);
      BarValues.push_back(F->PBar1->Value());
    };
  }
  // The pixel the plot shows at world (x, y) of layer 1.
  TColor PlotPixel(double x, double y) const {
    int32_t px = 0, py = 0;
    F->CP1->WorldToPixel(1, x, y, px, py);
    return ControlPixel(F->CP1, px, py);
  }
  // Whether the colour is the scale's colour of a value within the cells'
  // interpolation steps (2 units) of Z.
  bool ShowsValueNear(TColor Pixel, double Z) const {
    for (double v = Z - 2; v <= Z + 2; v += 0.01)
      if (ChannelDistance(Pixel, F->ColScl->ValueToColor(v)) <= 6)
        return true;
    return false;
  }
  // The z value of every pivot against the test function of item Fn.
  void ExpectGridHolds(int32_t Fn) const {
    TContourPlot *p = F->CP1;
    const double xL = p->ScaleX()->RangeLow(), xH = p->ScaleX()->RangeHigh();
    const double yL = p->ScaleY()->RangeLow(), yH = p->ScaleY()->RangeHigh();
    const int32_t nx = p->NumPivotsX(), ny = p->NumPivotsY();
    for (int32_t ix = 1; ix <= nx; ix += std::max(1, nx / 7))
      for (int32_t iy = 1; iy <= ny; iy += std::max(1, ny / 7)) {
        const double x = xL + (xH - xL) * (ix - 1) / (nx - 1);
        const double y = yL + (yH - yL) * (iy - 1) / (ny - 1);
        ASSERT_NEAR(p->ZGrid()->GetVal(ix, iy), TestFunction(Fn, x, y),
                    1e-9 * (1 + std::fabs(TestFunction(Fn, x, y))))
            << ix << " " << iy;
      }
  }
  std::unique_ptr<TForm1> F;
  std::vector<int32_t> Sent;
  std::vector<double> BarValues;
};

TEST(IsolineFunctions, FunctionsAndResolutionsByItem) {
  // Saddle: zero along both axes, hyperbolas of equal z.
  for (double t : {-5.0, -1.3, 0.0, 2.5, 19.0}) {
    EXPECT_EQ(TestFunction(0, t, 0), 0);
    EXPECT_EQ(TestFunction(0, 0, t), 0);
  }
  EXPECT_DOUBLE_EQ(TestFunction(0, 2, 3), TestFunction(0, 3, 2));
  EXPECT_DOUBLE_EQ(TestFunction(0, -2, 3), -6);
  EXPECT_DOUBLE_EQ(TestFunction(1, 0, 0), 10);
  EXPECT_DOUBLE_EQ(TestFunction(1, 3, 4), 10 * std::exp(-2.5));
  EXPECT_DOUBLE_EQ(TestFunction(2, 1, 2), 10 * std::sin(0.85) * std::cos(1.6));
  // The Gaussian term of the fourth is 5 along x = 2 and y = 4.
  EXPECT_DOUBLE_EQ(TestFunction(3, 2, -1), -2 - 5);
  EXPECT_DOUBLE_EQ(TestFunction(3, 7, 4), 28 - 5);
  EXPECT_DOUBLE_EQ(TestFunction(3, 4, 2), 8 - 5 * std::exp(-0.01 * 4 * -2));
  EXPECT_EQ(TestFunction(4, 1, 1), 0);
  EXPECT_EQ(TestFunction(-1, 1, 1), 0);

  const int32_t resolutions[] = {10, 20, 50, 100, 200, 500, 1000, 2000};
  for (int32_t i = 0; i < 8; ++i)
    EXPECT_EQ(PivotResolutionOf(i), resolutions[i]);
  EXPECT_EQ(PivotResolutionOf(8), 10);
  EXPECT_EQ(PivotResolutionOf(-1), 10);
}

TEST_F(IsolineTest, StartShowsTheSaddleSurfaceWithItsScaleAndAFullBar) {
  EXPECT_EQ(F->Caption(), "Application of TContourPlot");
  EXPECT_EQ(F->Width(), 750);
  EXPECT_EQ(F->Height(), 600);
  EXPECT_EQ(F->RGMouseAction->ItemIndex(), 0);
  EXPECT_EQ(F->RadioGroup1->ItemIndex(), 2);
  EXPECT_EQ(F->RGPivotNum->ItemIndex(), 2);
  EXPECT_EQ(F->RGPivotNum->Columns(), 3);
  EXPECT_EQ(F->RGColorMap->ItemIndex(), 4);
  EXPECT_EQ(F->RGFunction->ItemIndex(), 0);
  EXPECT_EQ(F->SpeedButton1->Caption(), "Zoom 1:1");

  TContourPlot *p = F->CP1;
  EXPECT_EQ(p->Caption(), "Contour Plot");
  EXPECT_EQ(p->PlotMode(), cpmColorSurface);
  EXPECT_EQ(p->MouseAction(), maPan);
  EXPECT_EQ(p->IsoLow(), -10);
  EXPECT_EQ(p->IsoHigh(), 10);
  EXPECT_EQ(p->IsoDist(), 0.5);
  EXPECT_EQ(p->AttachedColorScale(), F->ColScl);
  EXPECT_EQ(p->ChartColor(), clWhite);
  EXPECT_EQ(p->ChartFrameColor(), clBlack);
  EXPECT_EQ(p->WindColor(), clMoneyGreen);
  EXPECT_EQ(p->CrossHair()->Mode(), chOff);
  EXPECT_EQ(p->CrossHair()->Color(), clSilver);
  EXPECT_EQ(p->CrossHair()->LineType(), psDot);
  EXPECT_EQ(p->MarginLeft(), 40);
  EXPECT_EQ(p->MarginRight(), 16);
  EXPECT_EQ(p->MarginTop(), 25);
  EXPECT_EQ(p->MarginBottom(), 28);
  EXPECT_EQ(p->PivotResolution(), 65); // 60 div 5 + 1 pivots along x
  EXPECT_EQ(p->PanGridDx(), 1);
  EXPECT_EQ(p->PanGridDy(), 1);
  EXPECT_EQ(p->ScaleX()->RangeLow(), -5.2);
  EXPECT_EQ(p->ScaleX()->RangeHigh(), 20);
  EXPECT_EQ(p->ScaleY()->RangeLow(), -5.2);
  EXPECT_EQ(p->ScaleY()->RangeHigh(), 5.2);
  // The plot fills the lower left, the scale's panel the right.
  EXPECT_EQ(p->Left(), 0);
  EXPECT_EQ(p->Top() + p->Height(), F->ClientHeight());
  EXPECT_EQ(F->Panel2->Left(), p->Width());

  // The continuous rainbow, in the plot and in its legend.
  TColorArray reference(nullptr);
  reference.FillByInterpolation(0, ColorArray_Rainbow);
  EXPECT_TRUE(p->ColorArray()->IsEqual(&reference));
  EXPECT_TRUE(F->ColScl->ColorArray()->IsEqual(&reference));

  // The scale stands upright beside the plot, over the iso range.
  TColorScale *s = F->ColScl;
  EXPECT_TRUE(s->Visible());
  EXPECT_EQ(s->Orientation(), csoVertical);
  EXPECT_EQ(s->MarginBottom(), 16);
  EXPECT_EQ(s->MarginTop(), 16);
  EXPECT_EQ(s->MarginRight(), 105);
  EXPECT_EQ(s->MarginLeft(), 16);
  EXPECT_EQ(s->ColorLow(), -10);
  EXPECT_EQ(s->ColorHigh(), 10);
  EXPECT_TRUE(s->ExtendColors());
  EXPECT_EQ(s->CrossHair()->Mode(), chBoth);
  EXPECT_EQ(s->CrossHair()->Color(), clRed);
  EXPECT_EQ(s->MouseAction(), maNone);
  const int32_t barX = s->MarginLeft() + 10;
  const int32_t top = s->MarginTop(), bottom = s->Height() - s->MarginBottom();
  EXPECT_LE(
      ChannelDistance(ControlPixel(s, barX, bottom - (bottom - top) / 8), s->ValueToColor(-7.5)),
      12);
  EXPECT_LE(ChannelDistance(ControlPixel(s, barX, top + (bottom - top) / 8), s->ValueToColor(7.5)),
            12);

  // The grid was computed while the form came up; the bar stands at 100.
  ExpectGridHolds(0);
  EXPECT_EQ(F->PBar1->Value(), 100);
  EXPECT_FALSE(F->PBar1->TextVisible());
  EXPECT_FALSE(F->PBar1->AutoInc());
  EXPECT_FALSE(F->NLabIsoDist->Visible());
  EXPECT_FALSE(F->SBarIsoDist->Visible());
  EXPECT_EQ(F->NLabHighCol->Value(), 10);
  EXPECT_EQ(F->NLabLowCol->Value(), -10);

  // The surface: z = x y in the colours of the scale, hyperbolas about the
  // axes, the last colour beyond z = 10.
  for (const auto &pt :
       {std::pair{-3.0, 2.0}, {2.0, 2.0}, {1.0, -4.0}, {0.0, 3.0}, {8.0, 1.0}, {-2.0, -2.5}}) {
    SCOPED_TRACE(pt.first);
    EXPECT_TRUE(
        ShowsValueNear(PlotPixel(pt.first, pt.second), TestFunction(0, pt.first, pt.second)));
  }
  EXPECT_FALSE(ShowsValueNear(PlotPixel(-3, 2), 6));
  EXPECT_EQ(PlotPixel(15, 4), p->ColorArray()->ColorElem(p->ColorArray()->Size()));
  EXPECT_EQ(PlotPixel(15, -4), p->ColorArray()->ColorElem(1));
  EXPECT_NE(PlotPixel(15, 4), PlotPixel(15, -4));
  demo_testing::WriteSnapshot(F.get(), "isoline_start");
}

TEST_F(IsolineTest, TheFormKeepsItsSize) {
  F->SetBounds(F->Left(), F->Top(), 500, 400);
  EXPECT_EQ(F->Width(), 750);
  EXPECT_EQ(F->Height(), 600);
  ResizeAsWindowSystem(F.get(), 600, 700);
  EXPECT_EQ(F->Width(), 750);
  EXPECT_EQ(F->Height(), 700);
  F->SetBounds(F->Left(), F->Top(), 900, 650);
  EXPECT_EQ(F->Width(), 900);
  EXPECT_EQ(F->Height(), 650);
}

TEST_F(IsolineTest, ColourMapsFillThePlotsColourArray) {
  const struct {
    int32_t Item;
    std::vector<TColor> Colors;
    int32_t Levels;
  } maps[] = {
      {0, {0x000000, 0xFFFFFF}, 10},
      {1, {ColorArray_Geo1.begin(), ColorArray_Geo1.end()}, 10},
      {2, {ColorArray_Geo2.begin(), ColorArray_Geo2.end()}, 10},
      {3, {ColorArray_Rainbow.begin(), ColorArray_Rainbow.end()}, 10},
      {4, {ColorArray_Rainbow.begin(), ColorArray_Rainbow.end()}, 0},
  };
  TContourPlot *p = F->CP1;
  for (const auto &m : maps) {
    SCOPED_TRACE(m.Item);
    ClickItem(F->RGColorMap, m.Item);
    TColorArray expected(nullptr);
    expected.FillByInterpolation(m.Levels, m.Colors);
    EXPECT_TRUE(p->ColorArray()->IsEqual(&expected));
    // The legend follows, and so does the surface.
    EXPECT_TRUE(F->ColScl->ColorArray()->IsEqual(&expected));
    EXPECT_TRUE(ShowsValueNear(PlotPixel(-3, 2), -6));
    if (m.Levels > 0) {
      EXPECT_LE(distinctColors(*p->ColorArray()), m.Levels + 1);
    }
  }
  // Spectrum: continuous.
  EXPECT_GT(distinctColors(*p->ColorArray()), 300);
  EXPECT_LE(largestStep(*p->ColorArray()), 8);

  // Gray: 10 levels from black to white, in grey only.
  ClickItem(F->RGColorMap, 0);
  const TColorArray &gray = *p->ColorArray();
  EXPECT_EQ(gray.ColorElem(1), 0x000000);
  EXPECT_EQ(gray.ColorElem(gray.Size()), 0xFFFFFF);
  EXPECT_EQ(distinctColors(gray), 11);
  for (int32_t i = 1; i <= gray.Size(); ++i) {
    const TColor c = gray.ColorElem(i);
    ASSERT_EQ(c & 0xFF, (c >> 8) & 0xFF) << i;
    ASSERT_EQ(c & 0xFF, (c >> 16) & 0xFF) << i;
    if (i > 1) {
      ASSERT_GE(c & 0xFF, gray.ColorElem(i - 1) & 0xFF) << i;
    }
  }
  const TColor surface = PlotPixel(-3, 2);
  EXPECT_EQ(surface & 0xFF, (surface >> 8) & 0xFF);
  demo_testing::WriteSnapshot(F.get(), "isoline_gray");
  // Another function keeps the last map.
  TColorArray kept(nullptr);
  kept.Assign(&gray);
  ClickItem(F->RGFunction, 1);
  EXPECT_TRUE(p->ColorArray()->IsEqual(&kept));
  EXPECT_EQ(distinctColors(*p->ColorArray()), 11);
}

TEST_F(IsolineTest, PlotTypeShowsAndHidesItsControls) {
  const struct {
    int32_t Item;
    TContourPlotMode Mode;
    bool IsoDist, Scale;
  } cases[] = {{1, cpmMonoDots, true, false}, {2, cpmColorSurface, false, true},
               {0, cpmDots, true, true},      {1, cpmMonoDots, true, false},
               {0, cpmDots, true, true},      {2, cpmColorSurface, false, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Item);
    ClickItem(F->RadioGroup1, c.Item);
    EXPECT_EQ(F->CP1->PlotMode(), c.Mode);
    EXPECT_EQ(F->NLabIsoDist->Visible(), c.IsoDist);
    EXPECT_EQ(F->SBarIsoDist->Visible(), c.IsoDist);
    EXPECT_EQ(F->ColScl->Visible(), c.Scale);
  }
  // Dots: the chart area is mostly white, with iso dots in colour.
  ClickItem(F->RadioGroup1, 0);
  TBitmap img;
  ControlImage(F->CP1, img);
  int32_t px = 0, py = 0;
  F->CP1->WorldToPixel(1, -5, 5, px, py);
  int32_t qx = 0, qy = 0;
  F->CP1->WorldToPixel(1, 5, -5, qx, qy);
  const TRect area(px, py, qx, qy);
  const int32_t white = demo_testing::CountPixels(F->CP1, clWhite, area);
  EXPECT_GT(white, area.Width() * area.Height() / 2);
  EXPECT_LT(white, area.Width() * area.Height());
  demo_testing::WriteSnapshot(F.get(), "isoline_dots");
}

TEST_F(IsolineTest, IsoBarsSetTheLevelsAsThePlotHoldsThem) {
  TContourPlot *p = F->CP1;
  SendKey(F->SBarIsoHigh, VK_END);
  ASSERT_EQ(F->SBarIsoHigh->Position(), 200);
  EXPECT_EQ(p->IsoHigh(), 20);
  EXPECT_EQ(F->NLabHighCol->Value(), 20);
  SendKey(F->SBarIsoStart, VK_HOME);
  ASSERT_EQ(F->SBarIsoStart->Position(), -200);
  EXPECT_EQ(p->IsoLow(), -20);
  EXPECT_EQ(F->NLabLowCol->Value(), -20);
  // The legend follows the iso range.
  EXPECT_EQ(F->ColScl->ColorLow(), -20);
  EXPECT_EQ(F->ColScl->ColorHigh(), 20);

  // One end pushed onto the other: the plot moves the other end one unit
  // beyond; each label shows its own end.
  SendKey(F->SBarIsoHigh, VK_HOME);
  EXPECT_EQ(F->SBarIsoHigh->Position(), -200);
  EXPECT_EQ(p->IsoHigh(), -20);
  EXPECT_EQ(p->IsoLow(), -21);
  EXPECT_EQ(F->NLabHighCol->Value(), -20);
  SendKey(F->SBarIsoStart, VK_RIGHT);
  EXPECT_DOUBLE_EQ(p->IsoLow(), -19.9);
  EXPECT_DOUBLE_EQ(p->IsoHigh(), -18.9);
  EXPECT_DOUBLE_EQ(F->NLabLowCol->Value(), -19.9);

  // The distance bar, shown with the dots.
  ClickItem(F->RadioGroup1, 0);
  SendKey(F->SBarIsoDist, VK_HOME);
  ASSERT_EQ(F->SBarIsoDist->Position(), 10);
  EXPECT_DOUBLE_EQ(p->IsoDist(), 0.1);
  EXPECT_DOUBLE_EQ(F->NLabIsoDist->Value(), 0.1);
  SendKey(F->SBarIsoDist, VK_END);
  EXPECT_DOUBLE_EQ(p->IsoDist(), 5);
  EXPECT_DOUBLE_EQ(F->NLabIsoDist->Value(), 5);
}

TEST_F(IsolineTest, ZoomOneToOneShowsMinusFiveToFive) {
  TContourPlot *p = F->CP1;
  p->SetRange(1, 2, 3, 4);
  SendClick(F->SpeedButton1, 10, 10);
  EXPECT_EQ(p->ScaleX()->RangeLow(), -5);
  EXPECT_EQ(p->ScaleX()->RangeHigh(), 5);
  EXPECT_EQ(p->ScaleY()->RangeLow(), -5);
  EXPECT_EQ(p->ScaleY()->RangeHigh(), 5);
  FlushPaint(p);
  ExpectGridHolds(0);
  EXPECT_EQ(p->ZGrid()->GetVal(1, 1), 25);
  demo_testing::WriteSnapshot(F.get(), "isoline_zoom11");
}

TEST_F(IsolineTest, PanningMovesTheRangeAndRecalculates) {
  TContourPlot *p = F->CP1;
  ExpectGridHolds(0);
  const int32_t x = p->MarginLeft() + p->ChartAreaWidth() / 2;
  const int32_t y = p->MarginTop() + p->ChartAreaHeight() / 2;
  // Dragged to the left and up by 100 pixels: the view moves right and down.
  SendMouseDown(p, mbLeft, {}, x, y);
  SendMouseMove(p, {}, x, y);
  SendMouseMove(p, {}, x - 100, y - 100);
  SendMouseUp(p, mbLeft, {}, x - 100, y - 100);
  SendMouseMove(p, {}, x - 99, y - 100);
  FlushPaint(p);
  const double dx = p->ScaleX()->RangeLow() + 5.2, dy = p->ScaleY()->RangeLow() + 5.2;
  EXPECT_GT(dx, 0);
  EXPECT_LT(dy, 0);
  EXPECT_DOUBLE_EQ(p->ScaleX()->RangeHigh() - p->ScaleX()->RangeLow(), 25.2);
  EXPECT_DOUBLE_EQ(p->ScaleY()->RangeHigh() - p->ScaleY()->RangeLow(), 10.4);
  ExpectGridHolds(0);
  ASSERT_FALSE(BarValues.empty());
  EXPECT_EQ(BarValues.back(), 100);
  EXPECT_EQ(F->PBar1->Value(), 100);
}

TEST_F(IsolineTest, ChangingTheFunctionRecalculatesWithProgress) {
  ClickItem(F->RGPivotNum, 7);
  EXPECT_EQ(F->CP1->NumPivotsX(), 2000 / 5 + 1);
  FlushPaint(F->CP1);
  for (int32_t fn : {1, 2, 3, 0}) {
    SCOPED_TRACE(fn);
    Sent.clear();
    BarValues.clear();
    ClickItem(F->RGFunction, fn);
    ExpectGridHolds(fn);
    // The bar took every value the plot sent, at once: from near 0 up to
    // 100 while the grid was estimated, ending at 100.
    ASSERT_FALSE(BarValues.empty());
    EXPECT_EQ(BarValues, std::vector<double>(Sent.begin(), Sent.end()));
    EXPECT_LE(BarValues.front(), 1);
    const auto full = std::find(BarValues.begin(), BarValues.end(), 100.0);
    ASSERT_NE(full, BarValues.end());
    EXPECT_TRUE(std::is_sorted(BarValues.begin(), full + 1));
    EXPECT_GT(full - BarValues.begin(), 90);
    EXPECT_EQ(BarValues.back(), 100);
    EXPECT_EQ(F->PBar1->Value(), 100);
  }
}

TEST_F(IsolineTest, PivotResolutionByItem) {
  const int32_t resolutions[] = {10, 20, 50, 100, 200, 500, 1000, 2000};
  for (int32_t i : {0, 3, 7, 2, 5, 1, 6, 4}) {
    SCOPED_TRACE(i);
    ClickItem(F->RGPivotNum, i);
    EXPECT_EQ(std::max(F->CP1->NumPivotsX(), F->CP1->NumPivotsY()), resolutions[i] / 5 + 1);
  }
}

TEST_F(IsolineTest, MouseActionsAndTheCrosshair) {
  TContourPlot *p = F->CP1;
  const struct {
    int32_t Item;
    TMouseActMode Action;
    TCrossHMode Cross;
  } cases[] = {{3, maDragCrossH, chBoth}, {0, maPan, chOff},      {1, maZoomWindPos, chOff},
               {3, maDragCrossH, chBoth}, {2, maZoomDrag, chOff}, {3, maDragCrossH, chBoth},
               {1, maZoomWindPos, chOff}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Item);
    ClickItem(F->RGMouseAction, c.Item);
    EXPECT_EQ(p->MouseAction(), c.Action);
    EXPECT_EQ(p->CrossHair()->Mode(), c.Cross);
  }
}

// Every caption shows whole in the desktop's smoothed font.
// Every item of the top panel's groups, the five colour maps too, gets its
// full 20-pixel row (a shorter one starts on the group's frame) and stays
// clear of its neighbours and the group's bottom.
TEST_F(IsolineTest, GroupItemsHaveTheirFullRows) {
  for (TRadioGroup *g :
       {F->RGMouseAction, F->RadioGroup1, F->RGPivotNum, F->RGColorMap, F->RGFunction}) {
    const int32_t n = g->Items()->Count();
    const int32_t top = g->ItemRect(0).Top;
    for (int32_t i = 0; i < n; ++i) {
      const TRect r = g->ItemRect(i);
      SCOPED_TRACE(g->Name() + " item " + std::to_string(i));
      EXPECT_EQ(r.Height(), 20);
      EXPECT_LE(r.Bottom, g->Height() - 2);
      if (r.Top > top) {
        EXPECT_GE(r.Top, g->ItemRect(i - 1).Bottom);
      }
    }
  }
}

TEST_F(IsolineTest, CaptionsFitTheirControls) {
  EXPECT_EQ(demo_testing::ClippedCaptions(F.get()), std::vector<std::string>());
}

} // namespace
} // namespace zyr::isoline
