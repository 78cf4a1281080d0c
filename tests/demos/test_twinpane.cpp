// The two-layer chart demonstration, driven through its check boxes, radio
// groups, buttons and mouse drags on the chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "demo_testing.h"
#include "platform/ZYP_TestSupport.h"
#include "twinpane/mainfrm.h"

namespace zyr {
namespace {

using demo_testing::ClickItem;
using demo_testing::CountPixels;
using twinpane::TForm1;

// Each chart layer's axis ranges (low and high for x and y), read back from the chart by RangesOf
// and compared field by field in ExpectRanges.
struct Ranges {
  double LoX, HiX, LoY, HiY;
};

// The extent of a curve's points (the move-to point included) with 15 per
// cent of the span added on each side.
template <class F> Ranges fittedRanges(F Point) {
  // The extremes start at plus and minus 1e300, so the first point replaces them. The loop runs to
  // CurvePoints inclusive, which gives the CurvePoints + 1 items per curve that the chart holds.
  double lx = 1e300, hx = -1e300, ly = 1e300, hy = -1e300;
  for (int32_t i = 0; i <= twinpane::CurvePoints; ++i) {
    double x = 0, y = 0;
    Point(i, x, y);
    lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
  }
  // The margin is 15 per cent of the span on each side. For instance, x values from 0 to 100 give
  // a span of 100 and a margin of 15, so the fitted range is -15 to 115.
  const double mx = 0.15 * (hx - lx), my = 0.15 * (hy - ly);
  return {lx - mx, hx + mx, ly - my, hy + my};
}

class TwinpaneTest : public ::testing::Test {
protected:
  // Each test gets a freshly started form, so no test sees another's drags or radio choices.
  void SetUp() override { F = demo_testing::StartForm<TForm1>(); }
  TKartex *KX() const { return F->KX1; }
  Ranges RangesOf(int32_t Layer) const {
    return {KX()->LayerScalePropsX(Layer)->RangeLow(), KX()->LayerScalePropsX(Layer)->RangeHigh(),
            KX()->LayerScalePropsY(Layer)->RangeLow(), KX()->LayerScalePropsY(Layer)->RangeHigh()};
  }
  // A left-button drag on the chart by (DX, DY) from the chart area's
  // centre: press, the first move there, the move, release, and the mouse
  // moving on without a button (which ends the drag for the chart).
  void Drag(int32_t DX, int32_t DY) {
    // This is the centre of the chart area in the chart control's coordinates: the left and top
    // margins plus half the area's size.
    const int32_t x = KX()->MarginLeft() + KX()->ChartAreaWidth() / 2;
    const int32_t y = KX()->MarginTop() + KX()->ChartAreaHeight() / 2;
    SendMouseDown(KX(), mbLeft, {}, x, y);
    SendMouseMove(KX(), {}, x, y);
    SendMouseMove(KX(), {}, x + DX, y + DY);
    SendMouseUp(KX(), mbLeft, {}, x + DX, y + DY);
    SendMouseMove(KX(), {}, x + DX + 1, y + DY);
  }
  // A Tol of 0 demands exact equality, which is used where a range must not move at all.
  static void ExpectRanges(const Ranges &Got, const Ranges &Want, double Tol) {
    EXPECT_NEAR(Got.LoX, Want.LoX, Tol);
    EXPECT_NEAR(Got.HiX, Want.HiX, Tol);
    EXPECT_NEAR(Got.LoY, Want.LoY, Tol);
    EXPECT_NEAR(Got.HiY, Want.HiY, Tol);
  }
  // Columns of the chart area that hold grid pixels.
  std::set<int32_t> GridColumns() const {
    // Every third row is sampled. The top byte is masked off before the comparison with clSilver.
    // A column counts once if any sampled pixel in it is silver, so a chart without a grid gives
    // an empty set.
    std::set<int32_t> cols;
    TBitmap *area = KX()->ChartAreaBitmap();
    for (int32_t x = 0; x < area->Width(); ++x)
      for (int32_t y = 0; y < area->Height(); y += 3)
        if ((area->Canvas()->Pixels(x, y) & 0xFFFFFF) == clSilver)
          cols.insert(x);
    return cols;
  }

  std::unique_ptr<TForm1> F;
};

// This uses the same formulas as the demo's curves. The first test checks the chart's items
// against them to 1e-12, and the zoom test fits ranges from them.
void sinePoint(int32_t i, double &X, double &Y) {
  X = 0.2 * i;
  Y = std::sin(0.2 * i) * std::exp(i / 100.0);
}
void lissajousPoint(int32_t i, double &X, double &Y) {
  X = std::cos(0.058 * i);
  Y = std::sin(0.02 * i);
}

TEST_F(TwinpaneTest, ShowsBothCurvesInTheirLayersColours) {
  EXPECT_EQ(F->Caption(), "Dual Kartex Layers");
  // Each curve stores a move-to followed by CurvePoints line-to items, so two curves give two
  // move-tos.
  ASSERT_EQ(KX()->ItemCount(), 2 * (twinpane::CurvePoints + 1));
  EXPECT_EQ(KX()->KindCount(kxi_MoveTo), 2);
  const struct {
    int32_t Layer;
    TColor Color;
    void (*Point)(int32_t, double &, double &);
  } layers[] = {{1, clNavy, sinePoint}, {2, TColor(0x0000E1), lissajousPoint}};
  for (const auto &l : layers) {
    SCOPED_TRACE(l.Layer);
    for (int32_t i = 0; i <= twinpane::CurvePoints; ++i) {
      TkxChartItem it;
      // Layer 1's items come first (indices 0 to CurvePoints), then layer 2's. For example, layer
      // 2's move-to is at index CurvePoints + 1.
      KX()->GetItem((l.Layer - 1) * (twinpane::CurvePoints + 1) + i, it);
      double x = 0, y = 0;
      l.Point(i, x, y);
      ASSERT_EQ(it.Kind, i == 0 ? kxi_MoveTo : kxi_LineTo) << i;
      ASSERT_EQ(it.Layer, l.Layer) << i;
      ASSERT_EQ(it.Color, l.Color) << i;
      ASSERT_NEAR(it.X1, x, 1e-12) << i;
      ASSERT_NEAR(it.Y1, y, 1e-12) << i;
    }
    EXPECT_EQ(KX()->LayerScalePropsX(l.Layer)->ColorScale(), l.Color);
    EXPECT_EQ(KX()->LayerScalePropsY(l.Layer)->ColorScale(), l.Color);
    EXPECT_EQ(KX()->LayerScalePropsY(l.Layer)->ShortTicks(), l.Layer == 2);
    // The rectangle excludes the margins. More than 300 pixels of the layer's colour there shows
    // that the curve was drawn inside the chart area.
    EXPECT_GT(CountPixels(KX(), l.Color,
                          TRect(KX()->MarginLeft(), KX()->MarginTop(),
                                KX()->Width() - KX()->MarginRight(),
                                KX()->Height() - KX()->MarginBottom())),
              300);
  }
  ExpectRanges(RangesOf(1), {0, 100, -100, 100}, 0);
  ExpectRanges(RangesOf(2), {-1.5, 1.5, -1.5, 1.5}, 0);
  EXPECT_EQ(KX()->MarginLeft(), 100);
  EXPECT_EQ(KX()->MarginRight(), 20);
  EXPECT_EQ(KX()->MarginTop(), 24);
  EXPECT_EQ(KX()->MarginBottom(), 70);
  EXPECT_EQ(KX()->Scale2X()->ScalePos(), 30);
  EXPECT_EQ(KX()->Scale2Y()->ScalePos(), 50);
  // The starting state is that layer 2 is active but only layer 1 follows the mouse. The pan test
  // relies on this.
  EXPECT_EQ(KX()->ActiveLayer(), 2);
  EXPECT_EQ(KX()->MouseAction(), maPan);
  EXPECT_TRUE(KX()->MouseAffectsLayer(1));
  EXPECT_FALSE(KX()->MouseAffectsLayer(2));
  EXPECT_TRUE(F->CBoxMouseAffectsLayer1->Checked());
  EXPECT_FALSE(F->CBoxMouseAffectsLayer2->Checked());
  EXPECT_EQ(KX()->GridStyle(), gsNone);
  EXPECT_EQ(GridColumns().size(), 0u);
  demo_testing::WriteSnapshot(F.get(), "twinpane_form");
}

TEST_F(TwinpaneTest, PanMovesOnlyTheLayersTheCheckBoxesChoose) {
  const Ranges start1 = RangesOf(1), start2 = RangesOf(2);
  // The scale factors are read before any drag. A pan of p pixels shifts a range by p divided by
  // the factor.
  const double kx1 = double(KX()->ScaleFactorX(1)), ky1 = double(KX()->ScaleFactorY(1));
  const double kx2 = double(KX()->ScaleFactorX(2)), ky2 = double(KX()->ScaleFactorY(2));
  // Dragging right by 60 moves the x range down by 60/kx1. Dragging up by 40 (negative DY, since
  // screen y grows downward) raises the y range by 40/ky1.
  Drag(60, -40);
  ExpectRanges(
      RangesOf(1),
      {start1.LoX - 60 / kx1, start1.HiX - 60 / kx1, start1.LoY + 40 / ky1, start1.HiY + 40 / ky1},
      1e-9);
  ExpectRanges(RangesOf(2), start2, 0);

  // Layer 2 joins: both move; then layer 1 leaves: only layer 2 moves.
  SendClick(F->CBoxMouseAffectsLayer2, 6, 9);
  ASSERT_TRUE(F->CBoxMouseAffectsLayer2->Checked());
  EXPECT_TRUE(KX()->MouseAffectsLayer(2));
  const Ranges mid1 = RangesOf(1);
  Drag(-30, 0);
  // A leftward drag of 30 pixels raises LoX by 30/kx, for both layers now that both are checked.
  EXPECT_NEAR(RangesOf(1).LoX, mid1.LoX + 30 / kx1, 1e-9);
  EXPECT_NEAR(RangesOf(2).LoX, start2.LoX + 30 / kx2, 1e-9);
  SendClick(F->CBoxMouseAffectsLayer1, 6, 9);
  ASSERT_FALSE(F->CBoxMouseAffectsLayer1->Checked());
  EXPECT_FALSE(KX()->MouseAffectsLayer(1));
  const Ranges held1 = RangesOf(1), mid2 = RangesOf(2);
  Drag(0, 25);
  ExpectRanges(RangesOf(1), held1, 0);
  // A downward drag of 25 lowers layer 2's y range by 25/ky2 and leaves its x range where it was.
  EXPECT_NEAR(RangesOf(2).LoY, mid2.LoY - 25 / ky2, 1e-9);
  EXPECT_NEAR(RangesOf(2).LoX, mid2.LoX, 1e-9);
}

TEST_F(TwinpaneTest, ResetZoomFitsEachLayerToItsOwnData) {
  // The drag first moves the ranges away from their fitted values, so the reset has something to
  // undo.
  Drag(80, 30);
  ClickItem(F->RGMouseAction, 1);
  EXPECT_EQ(KX()->MouseAction(), maZoomWindPos);
  SendClick(F->BButZoom11, 10, 10);
  // The expected ranges are computed here from the same point formulas, independently of the
  // chart.
  const Ranges sine = fittedRanges(sinePoint), figure = fittedRanges(lissajousPoint);
  ExpectRanges(RangesOf(1), sine, 1e-9);
  ExpectRanges(RangesOf(2), figure, 1e-9);
  // The sine grows to e^4.9 (about 134): the fit shows all of it.
  EXPECT_GT(sine.HiY, 134);
  // The figure's x is a cosine spanning about -1 to 1. A margin of 0.15 times 2 puts LoX near
  // -1.3.
  EXPECT_NEAR(figure.LoX, -1.3, 0.01);
  ClickItem(F->RGMouseAction, 0);
  EXPECT_EQ(KX()->MouseAction(), maPan);
}

TEST_F(TwinpaneTest, GridFollowsTheChosenLayerAndNoneKeepsIt) {
  // Choosing the grid for a layer also makes that layer active.
  ClickItem(F->RGGrid, 1);
  EXPECT_EQ(KX()->GridStyle(), gsDotLines);
  EXPECT_EQ(KX()->ActiveLayer(), 1);
  const std::set<int32_t> cols1 = GridColumns();
  EXPECT_GT(cols1.size(), 3u);
  ClickItem(F->RGGrid, 2);
  EXPECT_EQ(KX()->GridStyle(), gsDotLines);
  EXPECT_EQ(KX()->ActiveLayer(), 2);
  const std::set<int32_t> cols2 = GridColumns();
  EXPECT_GT(cols2.size(), 3u);
  // The two layers have different x scales, so their grid lines fall in different columns.
  EXPECT_NE(cols1, cols2);
  demo_testing::WriteSnapshot(F.get(), "twinpane_grid2");
  ClickItem(F->RGGrid, 0);
  EXPECT_EQ(KX()->GridStyle(), gsNone);
  // Turning the grid off leaves the last chosen layer active, and the grid colour stays silver.
  EXPECT_EQ(KX()->ActiveLayer(), 2);
  EXPECT_EQ(GridColumns().size(), 0u);
  EXPECT_EQ(KX()->GridColor(), clSilver);
}

TEST_F(TwinpaneTest, EveryLayoutChoiceAppliesItsStandardLayout) {
  // The table is indexed by radio item. The order 1, 2, 0 ends on item 0, which returns the chart
  // to its first layout.
  const TkxLayout layouts[3] = {kxl_X2Bottom_Y2Left, kxl_X1Bottom_Y2Both, kxl_X2Both_Y2Both};
  for (int32_t item : {1, 2, 0}) {
    SCOPED_TRACE(item);
    ClickItem(F->RGLayout, item);
    // A fresh chart given the same standard layout serves as the reference for margins and for
    // each layer's axis visibility, location and position.
    TKartex ref(nullptr);
    ref.SetStandardLayout(layouts[item]);
    EXPECT_EQ(KX()->MarginLeft(), ref.MarginLeft());
    EXPECT_EQ(KX()->MarginRight(), ref.MarginRight());
    EXPECT_EQ(KX()->MarginTop(), ref.MarginTop());
    EXPECT_EQ(KX()->MarginBottom(), ref.MarginBottom());
    for (int32_t layer = 1; layer <= 4; ++layer) {
      const TScalePropsHoriz *x = KX()->LayerScalePropsX(layer), *rx = ref.LayerScalePropsX(layer);
      const TScalePropsVert *y = KX()->LayerScalePropsY(layer), *ry = ref.LayerScalePropsY(layer);
      EXPECT_EQ(x->Visible(), rx->Visible()) << layer;
      EXPECT_EQ(x->ScaleLocation(), rx->ScaleLocation()) << layer;
      EXPECT_EQ(x->ScalePos(), rx->ScalePos()) << layer;
      EXPECT_EQ(y->Visible(), ry->Visible()) << layer;
      EXPECT_EQ(y->ScaleLocation(), ry->ScaleLocation()) << layer;
      EXPECT_EQ(y->ScalePos(), ry->ScalePos()) << layer;
    }
  }
  // The layouts differ where the choices say: the second hides layer 2's
  // x axis, the third puts it on top.
  ClickItem(F->RGLayout, 1);
  EXPECT_FALSE(KX()->Scale2X()->Visible());
  EXPECT_EQ(KX()->Scale2Y()->ScaleLocation(), slRight);
  ClickItem(F->RGLayout, 2);
  EXPECT_TRUE(KX()->Scale2X()->Visible());
  EXPECT_EQ(KX()->Scale2X()->ScaleLocation(), slTop);
  // The layouts keep the axes' ranges and colours.
  EXPECT_EQ(KX()->Scale2X()->ColorScale(), TColor(0x0000E1));
  // Layer 1's x range keeps the high end of 100 that the form started with.
  EXPECT_EQ(KX()->Scale1X()->RangeHigh(), 100);
  demo_testing::WriteSnapshot(F.get(), "twinpane_layout3");
}

TEST_F(TwinpaneTest, ExitClosesTheForm) {
  // Exit leaves the form hidden, which is checked through Visible.
  SendClick(F->BButExit, 10, 10);
  EXPECT_FALSE(F->Visible());
}

// Every caption shows whole in the desktop's smoothed font.
TEST_F(TwinpaneTest, CaptionsFitTheirControls) {
  // An empty list means no caption was found clipped.
  EXPECT_EQ(demo_testing::ClippedCaptions(F.get()), std::vector<std::string>());
}

} // namespace
} // namespace zyr
