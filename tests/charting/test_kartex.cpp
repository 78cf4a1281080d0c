// Chart control: construction and defaults, setter clamps, the standard
// layouts, the axis settings and the repaint rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ZYR_zyrcolors.h"
#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

// ---- construction ------------------------------------------------------------------------

TEST(KartexDefaults, NewChart) {
  // A chart with no parent: everything below reads the state the constructor leaves before any
  // window exists.
  TKartex k(nullptr);
  EXPECT_EQ(k.Width(), 280);
  EXPECT_EQ(k.Height(), 200);
  EXPECT_EQ(k.MarginLeft(), 50);
  EXPECT_EQ(k.MarginRight(), 20);
  EXPECT_EQ(k.MarginTop(), 20);
  EXPECT_EQ(k.MarginBottom(), 40);
  // LRim and BRim read back the left and bottom margins, 50 and 40; TRim in the clamp table writes
  // MarginTop the same way.
  EXPECT_EQ(k.LRim(), 50);
  EXPECT_EQ(k.BRim(), 40);
  // These margins, the caption offset and the anchors are the kxl_X1Bottom_Y1Left row of the
  // layout table below, the layout reported at construction.
  EXPECT_EQ(k.CaptionPosX(), 0);
  EXPECT_EQ(k.CaptionPosY(), -16);
  EXPECT_EQ(k.CaptionAlignment(), taRightJustify);
  EXPECT_EQ(k.CaptionAnchorHoriz(), cahChartRight);
  EXPECT_EQ(k.CaptionAnchorVert(), cavChartTop);
  EXPECT_EQ(k.StandardLayout(), kxl_X1Bottom_Y1Left);
  EXPECT_EQ(k.ActiveLayer(), 1);
  // Every layer starts visible, but only layer 1 takes the mouse and shows its axes.
  for (int32_t i = 1; i <= kxLayers; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(k.MouseAffectsLayer(i), i == 1);
    EXPECT_TRUE(k.LayerVisible(i));
    EXPECT_EQ(k.LayerScalePropsX(i)->Visible(), i == 1);
    EXPECT_EQ(k.LayerScalePropsY(i)->Visible(), i == 1);
    // Each layer's axes take the layer's colour from the predefined table.
    EXPECT_EQ(k.LayerScalePropsX(i)->ColorScale(), PredefinedColors[size_t(i - 1)]);
    EXPECT_EQ(k.LayerScalePropsY(i)->ColorScale(), PredefinedColors[size_t(i - 1)]);
  }
  // Layers 5..16 keep the placement of construction: odd layers below and
  // left, even ones above and right, pairs stepping outwards.
  EXPECT_EQ(k.LayerScalePropsX(5)->ScaleType(), sctXT);
  EXPECT_EQ(k.LayerScalePropsX(5)->ScalePos(), 60);
  EXPECT_EQ(k.LayerScalePropsY(6)->ScaleType(), sctYL);
  EXPECT_EQ(k.LayerScalePropsY(6)->ScalePos(), 100);
  // Layer 16 is five pairs beyond layer 6, and 350 - 100 = 250, so the vertical axes step 50
  // pixels per pair.
  EXPECT_EQ(k.LayerScalePropsY(16)->ScalePos(), 350);

  // SuppressPaint starts true on a chart without a window; the repaint tests below show when it is
  // cleared.
  EXPECT_TRUE(k.SuppressPaint());
  EXPECT_TRUE(k.AutoRedraw());
  // 1000 is also the value a refused SetAllocSize leaves in place.
  EXPECT_EQ(k.AllocSize(), 1000);
  EXPECT_EQ(k.ShadowWidth(), 0);
  EXPECT_EQ(k.ShadowStyle(), ssFlying);
  EXPECT_EQ(k.ShadowColor(), clGrayText);
  EXPECT_EQ(k.ShadowBakColor(), clBtnFace);
  EXPECT_EQ(k.CaptionTrim(), 100);
  EXPECT_EQ(k.DataColor(), clBlack);
  EXPECT_EQ(k.FillColor(), clSilver);
  EXPECT_EQ(k.ChartColor(), clWhite);
  EXPECT_EQ(k.WindColor(), clBtnFace);
  EXPECT_EQ(k.GridStyle(), gsNone);
  EXPECT_EQ(k.LineWidth(), 1);
  EXPECT_EQ(k.MouseAction(), maNone);
  EXPECT_EQ(k.MouseTraceColor(), TColor(0xFFFFFF));
  EXPECT_EQ(k.AspectX(), 36);
  EXPECT_EQ(k.AspectY(), 36);
  EXPECT_EQ(k.PanGridDx(), 1.0);
  EXPECT_TRUE(k.AnnotationTextsOnTop);
  EXPECT_FALSE(k.DataOnTop);
  // Both ends of the data class range start visible.
  EXPECT_TRUE(k.DataClassVisible(0) && k.DataClassVisible(255));
  // The annotation text font starts with the control's own font name.
  EXPECT_TRUE(k.TextFont()->Name() == k.Font()->Name());
  EXPECT_EQ(k.GetDlgCode(), DLGC_WANTARROWS | DLGC_WANTTAB);

  // The third cross hair starts on layer 3 and switched off.
  const TCrossHair *c3 = k.CrossHair3();
  EXPECT_EQ(c3->Layer(), 3);
  EXPECT_EQ(c3->Color(), clRed);
  EXPECT_EQ(c3->Mode(), chOff);
  EXPECT_EQ(c3->LineType(), psDashDotDot);
  EXPECT_EQ(c3->LineWid(), 1);
  // Index 30 is the last valid text label; the next test shows 31 raises.
  const TTextLabel *l = k.TextLabel(30);
  EXPECT_FALSE(l->Visible());
  EXPECT_EQ(l->Mode(), tlOff);
  EXPECT_EQ(l->AttachToData(), tlamBoth);
  EXPECT_EQ(l->ShadowDx(), 3);
  EXPECT_EQ(l->ColorBkg(), clWhite);

  // The four cursors are in the screen's table.
  for (TCursor c = 1; c <= 4; ++c)
    EXPECT_TRUE(Screen()->HasCursor(c)) << c;
}

TEST(KartexDefaults, TextLabelIndexOutsideRaises) {
  TKartex k(nullptr);
  // The name set here is the one the error message quotes.
  k.SetName("Chart1");
  // 0 and 31 sit just outside the valid range 1..30, and -1 is negative.
  for (int32_t i : {0, 31, -1}) {
    try {
      k.TextLabel(i);
      // Reached only when TextLabel returned instead of throwing.
      ADD_FAILURE() << i;
    } catch (const EZYRKartexError &e) {
      EXPECT_STREQ(e.what(), "Component \"Chart1\": invalid index into TextLabel array");
    }
  }
  // The two valid ends are distinct label objects.
  EXPECT_NE(k.TextLabel(1), k.TextLabel(30));
}

TEST(KartexSize, SetBoundsKeepsRoomForTheChartArea) {
  TKartex k(nullptr);
  // A 10x10 request grows to MarginLeft + MarginRight + ShadowWidth + 80 wide and MarginTop +
  // MarginBottom + ShadowWidth + 20 high.
  k.SetBounds(0, 0, 10, 10);
  EXPECT_EQ(k.Width(), 150); // 50 + 20 + 0 + 80
  EXPECT_EQ(k.Height(), 80); // 20 + 40 + 0 + 20
  // With a 10 pixel shadow the minimum grows by 10 in each direction: 160 by 90.
  k.SetShadowWidth(10);
  k.SetBounds(0, 0, 10, 10);
  EXPECT_EQ(k.Width(), 160);
  EXPECT_EQ(k.Height(), 90);
  // A request above the minimum is taken as given, position included.
  k.SetBounds(5, 6, 400, 300);
  EXPECT_EQ(k.Width(), 400);
  EXPECT_EQ(k.Height(), 300);
  EXPECT_EQ(k.Left(), 5);
  // The transform follows the size: the x range's high end at the right
  // edge of the chart area.
  int32_t px, py;
  // Layer 1 at x = 1 (range high) and y = 0 (range low): 400 - 20 - 10 = 370 and 300 - 40 - 10 =
  // 250, so the shadow width is taken off the right and bottom of the chart area.
  k.WorldToPixel(1, 1.0, 0.0, px, py);
  EXPECT_EQ(px, 400 - 20 - 10);
  EXPECT_EQ(py, 300 - 40 - 10);
}

// Read returns a double so that numbers, colours, flags and pointer comparisons all go through one
// EXPECT_EQ.
struct ClampCase {
  const char *Name;
  std::function<void(TKartex &)> Write;
  std::function<double(TKartex &)> Read;
  double Expected;
};

TEST(KartexSetters, ClampsAndRefusals) {
  // CaptionTrim raises 3 to 5, keeps 0 and lowers 250 to 100; ShadowWidth is held in 0..32 and the
  // chart area shrinks by the clamped 32 (179 by 109); GridDx keeps -3 but -3.5 reads 0; AllocSize
  // refuses 0 and 2000000 but takes 1000000; ClassDefault refuses 255; layer indices outside 1..16
  // are refused, read false or fall back to layer 1's axes.
  const std::vector<ClampCase> cases = {
      {"CaptionTrim 3", [](TKartex &k) { k.SetCaptionTrim(3); },
       [](TKartex &k) { return k.CaptionTrim(); }, 5},
      {"CaptionTrim 0", [](TKartex &k) { k.SetCaptionTrim(0); },
       [](TKartex &k) { return k.CaptionTrim(); }, 0},
      {"CaptionTrim 250", [](TKartex &k) { k.SetCaptionTrim(250); },
       [](TKartex &k) { return k.CaptionTrim(); }, 100},
      {"CaptionTrim 50", [](TKartex &k) { k.SetCaptionTrim(50); },
       [](TKartex &k) { return k.CaptionTrim(); }, 50},
      {"ShadowWidth 40", [](TKartex &k) { k.SetShadowWidth(40); },
       [](TKartex &k) { return k.ShadowWidth(); }, 32},
      {"ShadowWidth -1", [](TKartex &k) { k.SetShadowWidth(-1); },
       [](TKartex &k) { return k.ShadowWidth(); }, 0},
      {"ShadowWidth 40 area width", [](TKartex &k) { k.SetShadowWidth(40); },
       [](TKartex &k) { return k.ChartAreaWidth(); }, 280 - 50 - 20 + 1 - 32},
      {"ShadowWidth 40 area height", [](TKartex &k) { k.SetShadowWidth(40); },
       [](TKartex &k) { return k.ChartAreaHeight(); }, 200 - 20 - 40 + 1 - 32},
      {"GridDx -3", [](TKartex &k) { k.SetGridDx(-3); }, [](TKartex &k) { return k.GridDx(); }, -3},
      {"GridDx -3.5", [](TKartex &k) { k.SetGridDx(-3.5); }, [](TKartex &k) { return k.GridDx(); },
       0},
      {"GridDy -3.5", [](TKartex &k) { k.SetGridDy(-3.5); }, [](TKartex &k) { return k.GridDy(); },
       0},
      {"GridDy 12.5", [](TKartex &k) { k.SetGridDy(12.5); }, [](TKartex &k) { return k.GridDy(); },
       12.5},
      {"AllocSize 0", [](TKartex &k) { k.SetAllocSize(0); },
       [](TKartex &k) { return k.AllocSize(); }, 1000},
      {"AllocSize 2000000", [](TKartex &k) { k.SetAllocSize(2000000); },
       [](TKartex &k) { return k.AllocSize(); }, 1000},
      {"AllocSize 1000000", [](TKartex &k) { k.SetAllocSize(1000000); },
       [](TKartex &k) { return k.AllocSize(); }, 1000000},
      {"ClassDefault 255", [](TKartex &k) { k.SetClassDefault(255); },
       [](TKartex &k) { return k.ClassDefault(); }, 0},
      {"ClassDefault 254", [](TKartex &k) { k.SetClassDefault(254); },
       [](TKartex &k) { return k.ClassDefault(); }, 254},
      {"ActiveLayer 17", [](TKartex &k) { k.SetActiveLayer(17); },
       [](TKartex &k) { return k.ActiveLayer(); }, 1},
      {"ActiveLayer 16", [](TKartex &k) { k.SetActiveLayer(16); },
       [](TKartex &k) { return k.ActiveLayer(); }, 16},
      {"MouseAffectsLayer 0", [](TKartex &k) { k.SetMouseAffectsLayer(0, true); },
       [](TKartex &k) { return k.MouseAffectsLayer(0); }, 0},
      {"MouseAffectsLayer 16", [](TKartex &k) { k.SetMouseAffectsLayer(16, true); },
       [](TKartex &k) { return k.MouseAffectsLayer(16); }, 1},
      {"LayerVisible 17", [](TKartex &k) { k.SetLayerVisible(17, false); },
       [](TKartex &k) { return k.LayerVisible(17); }, 0},
      {"LayerVisible 2", [](TKartex &k) { k.SetLayerVisible(2, false); },
       [](TKartex &k) { return k.LayerVisible(2); }, 0},
      {"LayerScalePropsX 0 is layer 1's", [](TKartex &) {},
       [](TKartex &k) { return k.LayerScalePropsX(0) == k.Scale1X(); }, 1},
      {"LayerScalePropsY 17 is layer 1's", [](TKartex &) {},
       [](TKartex &k) { return k.LayerScalePropsY(17) == k.Scale1Y(); }, 1},
      {"TRim is MarginTop", [](TKartex &k) { k.SetTRim(33); },
       [](TKartex &k) { return k.MarginTop(); }, 33},
      {"TextBkColor is FillColor", [](TKartex &k) { k.SetTextBkColor(clRed); },
       [](TKartex &k) { return k.FillColor(); }, double(clRed)},
  };
  // Each case gets a fresh chart, so a refused write reading 1000 or 1 shows the default survived,
  // not a leftover from the previous case.
  for (const ClampCase &c : cases) {
    TKartex k(nullptr);
    c.Write(k);
    EXPECT_EQ(c.Read(k), c.Expected) << c.Name;
  }
}

TEST(KartexSetters, MarginsMoveTheTransformAndTheAxes) {
  TKartex k(nullptr);
  k.SetMarginLeft(70);
  k.SetMarginRight(30);
  k.SetMarginTop(10);
  k.SetMarginBottom(60);
  int32_t px, py;
  // World (0, 0) is the chart area's bottom-left: x = MarginLeft 70, y = 200 - MarginBottom 60 =
  // 140.
  k.WorldToPixel(1, 0.0, 0.0, px, py);
  EXPECT_EQ(px, 70);
  EXPECT_EQ(py, 200 - 60);
  // World (1, 1) is the top-right: 280 - 30 = 250 and MarginTop 10.
  k.WorldToPixel(1, 1.0, 1.0, px, py);
  EXPECT_EQ(px, 280 - 30);
  EXPECT_EQ(py, 10);
  // The +1 counts both edge pixels: 181 wide and 131 high.
  EXPECT_EQ(k.ChartAreaWidth(), 280 - 70 - 30 + 1);
  EXPECT_EQ(k.ChartAreaHeight(), 200 - 10 - 60 + 1);
}

// ---- layouts -------------------------------------------------------------------------------

namespace {

// Margins (left, right, top, bottom) and the chart caption a layout must leave.
struct ChartExpect {
  int32_t Left, Right, Top, Bottom, CaptionX, CaptionY;
  TAlignment Alignment;
  TCaptionAnchorHoriz AnchorH;
  TCaptionAnchorVert AnchorV;
};

// Location (0: slTop/slLeft, 1: slBottom/slRight), caption (x, y),
// alignment, anchor, ScalePos, visible.
struct AxisExpect {
  int Location;
  int32_t CaptionX, CaptionY;
  TAlignment Alignment;
  TScaleUnitAnchor Anchor;
  int32_t Pos;
  bool Visible;
};

// X and Y hold the expected axes of layers 1 to 4 in order.
struct LayoutExpect {
  TkxLayout Layout;
  ChartExpect Chart;
  AxisExpect X[4];
  AxisExpect Y[4];
};

// hx and hy are the hidden horizontal and vertical axes of layers a layout leaves unused; x1 is
// layer 1's visible bottom axis and yl(pos) a visible left axis at that position.
const AxisExpect hx{1, 10, 100, taCenter, uaSclCenter, 0, false};
const AxisExpect hy{0, 10, 100, taRightJustify, uaSclTopLft, 0, false};
const AxisExpect x1{1, 0, 22, taCenter, uaSclCenter, 0, true};
AxisExpect yl(int32_t pos) { return {0, 0, -23, taRightJustify, uaSclTopLft, pos, true}; }

// Built once on first use and shared by every run of the layout test.
const std::vector<LayoutExpect> &layoutTable() {
  // Each extra left axis adds 50 to MarginLeft (100, 150, 200) and sits 50 further out; the second
  // bottom axis at 30 raises MarginBottom from 40 to 70.
  static const std::vector<LayoutExpect> t = {
      {kxl_X1Bottom_Y1Left,
       {50, 20, 20, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop},
       {x1, hx, hx, hx},
       {{0, 0, -16, taLeftJustify, uaSclTopLft, 0, true}, hy, hy, hy}},
      {kxl_X1Bottom_Y2Left,
       {100, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop},
       {x1, hx, hx, hx},
       {yl(0), yl(50), hy, hy}},
      {kxl_X1Bottom_Y3Left,
       {150, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop},
       {x1, hx, hx, hx},
       {yl(0), yl(50), yl(100), hy}},
      {kxl_X1Bottom_Y4Left,
       {200, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop},
       {x1, hx, hx, hx},
       {yl(0), yl(50), yl(100), yl(150)}},
      {kxl_X1Bottom_Y2Both,
       {50, 50, 24, 40, 0, -20, taCenter, cahChartCenter, cavChartTop},
       {x1, hx, hx, hx},
       {yl(0), {1, 0, -23, taLeftJustify, uaSclTopLft, 0, true}, hy, hy}},
      {kxl_X2Bottom_Y2Left,
       {100, 20, 24, 70, 0, -16, taRightJustify, cahChartRight, cavChartTop},
       {{1, -20, 7, taRightJustify, uaSclTopLft, 0, true},
        {1, -20, 7, taRightJustify, uaSclTopLft, 30, true},
        hx,
        hx},
       {yl(0), yl(50), hy, hy}},
      {kxl_X2Both_Y2Both,
       {50, 50, 64, 40, 0, -60, taCenter, cahChartCenter, cavChartTop},
       {{1, 0, 20, taCenter, uaSclCenter, 0, true},
        {0, 0, -40, taCenter, uaSclCenter, 0, true},
        hx,
        hx},
       {{0, 0, -40, taRightJustify, uaSclTopLft, 0, true},
        {1, 0, -40, taLeftJustify, uaSclTopLft, 0, true},
        {0, 0, -23, taRightJustify, uaSclTopLft, 0, false},
        {0, 0, -23, taRightJustify, uaSclTopLft, 0, false}}},
  };
  return t;
}

// The caller turns ScaleLocation into Location, so a wrong side shows up both here and in the
// scale type check.
void expectAxis(const TScaleProps &p, int Location, const AxisExpect &e, bool Horizontal) {
  EXPECT_EQ(Location, e.Location);
  EXPECT_EQ(p.CaptionPosX(), e.CaptionX);
  EXPECT_EQ(p.CaptionPosY(), e.CaptionY);
  EXPECT_EQ(p.CaptionAlignment(), e.Alignment);
  EXPECT_EQ(p.CaptionAnchor(), e.Anchor);
  EXPECT_EQ(p.ScalePos(), e.Pos);
  EXPECT_EQ(p.Visible(), e.Visible);
  // The location decides the side: top/bottom are sctXB/sctXT, left/right
  // sctYR/sctYL.
  const TScaleType side =
      Horizontal ? (e.Location == 0 ? sctXB : sctXT) : (e.Location == 0 ? sctYR : sctYL);
  EXPECT_EQ(p.ScaleType(), side);
}

} // namespace

TEST(KartexLayouts, EveryLayoutSetsChartAndAxes) {
  for (const LayoutExpect &row : layoutTable()) {
    SCOPED_TRACE(int(row.Layout));
    TKartex k(nullptr);
    // Start from another layout so that every cell must be written.
    k.SetStandardLayout(row.Layout == kxl_X2Both_Y2Both ? kxl_X1Bottom_Y4Left : kxl_X2Both_Y2Both);
    k.SetStandardLayout(row.Layout);
    // After any layout is applied the property reads back kxl_X1Bottom_Y1Left, whichever layout
    // was set.
    EXPECT_EQ(k.StandardLayout(), kxl_X1Bottom_Y1Left);
    EXPECT_EQ(k.MarginLeft(), row.Chart.Left);
    EXPECT_EQ(k.MarginRight(), row.Chart.Right);
    EXPECT_EQ(k.MarginTop(), row.Chart.Top);
    EXPECT_EQ(k.MarginBottom(), row.Chart.Bottom);
    EXPECT_EQ(k.CaptionPosX(), row.Chart.CaptionX);
    EXPECT_EQ(k.CaptionPosY(), row.Chart.CaptionY);
    EXPECT_EQ(k.CaptionAlignment(), row.Chart.Alignment);
    EXPECT_EQ(k.CaptionAnchorHoriz(), row.Chart.AnchorH);
    EXPECT_EQ(k.CaptionAnchorVert(), row.Chart.AnchorV);
    for (int32_t i = 1; i <= 4; ++i) {
      SCOPED_TRACE(i);
      const TScalePropsHoriz &x = *k.LayerScalePropsX(i);
      const TScalePropsVert &y = *k.LayerScalePropsY(i);
      // Location code 0 is slTop for the horizontal axis and slLeft for the vertical one.
      expectAxis(x, x.ScaleLocation() == slTop ? 0 : 1, row.X[i - 1], true);
      expectAxis(y, y.ScaleLocation() == slLeft ? 0 : 1, row.Y[i - 1], false);
    }
    // Layers 5 to 16 end hidden whatever the layout.
    for (int32_t i = 5; i <= kxLayers; ++i) {
      EXPECT_FALSE(k.LayerScalePropsX(i)->Visible()) << i;
      EXPECT_FALSE(k.LayerScalePropsY(i)->Visible()) << i;
    }
    // The transform follows the layout's margins.
    int32_t px, py;
    // The layouts leave the height at 200, so the world origin's y is 200 minus the layout's
    // bottom margin.
    k.WorldToPixel(1, 0.0, 0.0, px, py);
    EXPECT_EQ(px, row.Chart.Left);
    EXPECT_EQ(py, 200 - row.Chart.Bottom);
  }
}

// ---- axis settings ------------------------------------------------------------------------------

namespace {

// A settings object counting its notifications.
template <typename P> struct Counted {
  // A settings object standing alone, without a chart as owner.
  P Props;
  int Changes = 0;
  Counted() {
    // The handler captures this, so the count lands in the object built here; a Counted is used
    // only where it was constructed.
    Props.OnChange = [this](TObject *) { ++Changes; };
  }
};

} // namespace

TEST(KartexScaleProps, Defaults) {
  Counted<TScalePropsHoriz> x;
  Counted<TScalePropsVert> y;
  EXPECT_EQ(x.Props.ScaleLocation(), slBottom);
  EXPECT_EQ(y.Props.ScaleLocation(), slLeft);
  // The scale type stays sctXT until the owner sets it.
  EXPECT_EQ(x.Props.ScaleType(), sctXT);
  EXPECT_EQ(y.Props.ScaleType(), sctXT);
  EXPECT_EQ(x.Props.RangeLow(), 0.0);
  EXPECT_EQ(x.Props.RangeHigh(), 1.0);
  // The smallest span the range may have; the next test shows how the ends are pushed apart to
  // keep it.
  EXPECT_EQ(x.Props.MinRange(), 1e-10);
  EXPECT_EQ(x.Props.DecPlaces(), -2);
  EXPECT_EQ(x.Props.MinTicks(), 3);
  EXPECT_EQ(x.Props.LabelType(), ftNum);
  EXPECT_FALSE(x.Props.Visible());
  EXPECT_TRUE(x.Props.ShortTicks());
  // Loading stays true until EndLoading; the logarithmic test relies on it.
  EXPECT_TRUE(x.Props.Loading());
  EXPECT_EQ(x.Props.DateFormat()->DateSeparator(), '-');
  EXPECT_EQ(x.Props.DateFormat()->DateOrder(), doDDMMYY);
  EXPECT_EQ(x.Props.DateFormat()->DateForTime(), dtOnePerDay);
  // Construction itself sends no notification.
  EXPECT_EQ(x.Changes, 0);
  // The font notifies like a property.
  x.Props.Font()->SetSize(14);
  EXPECT_EQ(x.Changes, 1);
}

TEST(KartexScaleProps, MinRangeRules) {
  {
    Counted<TScalePropsHoriz> c;
    // Setting the low end to 5 leaves a span of 1e-11, under MinRange, so the high end is pushed
    // to 5 + 1e-10.
    c.Props.SetRangeHigh(5.00000000001);
    c.Props.SetRangeLow(5);
    EXPECT_EQ(c.Props.RangeLow(), 5.0);
    EXPECT_DOUBLE_EQ(c.Props.RangeHigh(), 5.0000000001);
    // Setting the high end instead pulls the low end down to high - 1e-10; each of the three
    // setters notified once.
    c.Props.SetRangeHigh(5.00000000002);
    EXPECT_DOUBLE_EQ(c.Props.RangeLow(), 5.00000000002 - 1e-10);
    EXPECT_EQ(c.Changes, 3);
  }
  {
    Counted<TScalePropsHoriz> c;
    // The 0..1 range is widened around its centre 0.5 to span 10: 0.5 - 5 and 0.5 + 5.
    c.Props.SetMinRange(10);
    EXPECT_EQ(c.Props.RangeLow(), -4.5);
    EXPECT_EQ(c.Props.RangeHigh(), 5.5);
    EXPECT_EQ(c.Props.MinRange(), 10);
    EXPECT_EQ(c.Changes, 1);
  }
  {
    Counted<TScalePropsVert> c;
    // 0.5 is taken, but the 0..1 range already spans more, so nothing moves and nothing is
    // notified.
    c.Props.SetMinRange(0.5);
    EXPECT_EQ(c.Props.MinRange(), 0.5);
    EXPECT_EQ(c.Props.RangeLow(), 0.0);
    EXPECT_EQ(c.Props.RangeHigh(), 1.0);
    // 1e-100 and -1 are both refused, leaving 0.5.
    c.Props.SetMinRange(1e-100);
    c.Props.SetMinRange(-1);
    EXPECT_EQ(c.Props.MinRange(), 0.5);
    EXPECT_EQ(c.Changes, 0);
  }
}

TEST(KartexScaleProps, LogarithmicRefusedAfterLoading) {
  struct Case {
    const char *Name;
    bool Loading;
    double Low, High;
    TFigType Labels;
    bool Stored;
  };
  const Case cases[] = {
      {"loading, range from 0", true, 0, 1, ftNum, true},
      {"loaded, range from 0", false, 0, 1, ftNum, false},
      {"loaded, 1 .. 10", false, 1, 10, ftNum, true},
      {"loaded, 1e-100 .. 10", false, 1e-100, 10, ftNum, true},
      {"loaded, date/time labels", false, 1, 10, ftDateTime, false},
      {"loaded, time labels", false, 1, 10, ftTime, true},
  };
  for (const Case &c : cases) {
    Counted<TScalePropsHoriz> p;
    // The range and label type are set first, before EndLoading ends the loading phase.
    p.Props.SetRangeHigh(c.High);
    p.Props.SetRangeLow(c.Low);
    p.Props.SetLabelType(c.Labels);
    if (!c.Loading)
      p.Props.EndLoading();
    const int before = p.Changes;
    // While loading the value is stored even for a range from 0; once loaded a range from 0 or
    // date/time labels refuse it, yet every case notifies exactly once.
    p.Props.SetLogarithmic(true);
    EXPECT_EQ(p.Props.Logarithmic(), c.Stored) << c.Name;
    EXPECT_EQ(p.Changes, before + 1) << c.Name;
  }
  // A logarithmic axis refuses a range end below 1e-100 and still notifies.
  Counted<TScalePropsVert> p;
  p.Props.SetRangeHigh(10);
  p.Props.SetRangeLow(1);
  p.Props.EndLoading();
  p.Props.SetLogarithmic(true);
  ASSERT_TRUE(p.Props.Logarithmic());
  const int before = p.Changes;
  // -3 and 0 are both below 1e-100, so both are refused, and each still notifies: two changes.
  p.Props.SetRangeHigh(-3);
  p.Props.SetRangeLow(0);
  EXPECT_EQ(p.Props.RangeLow(), 1.0);
  EXPECT_EQ(p.Props.RangeHigh(), 10.0);
  EXPECT_EQ(p.Changes, before + 2);
}

TEST(KartexScaleProps, LabelTypeDecPlacesAndScalePos) {
  Counted<TScalePropsHoriz> x;
  // The fresh settings are still loading, so logarithmic is taken on the default 0..1 range.
  x.Props.SetLogarithmic(true);
  // Time labels set four decimal places and keep the logarithmic flag; date/time labels clear it.
  x.Props.SetLabelType(ftTime);
  EXPECT_EQ(x.Props.DecPlaces(), 4);
  EXPECT_TRUE(x.Props.Logarithmic());
  x.Props.SetLabelType(ftDateTime);
  EXPECT_FALSE(x.Props.Logarithmic());
  EXPECT_EQ(x.Props.DecPlaces(), 4);
  // DecPlaces is held in -3..12.
  x.Props.SetDecPlaces(20);
  EXPECT_EQ(x.Props.DecPlaces(), 12);
  x.Props.SetDecPlaces(-7);
  EXPECT_EQ(x.Props.DecPlaces(), -3);

  // x: both locations are horizontal types and share one position.
  x.Props.SetScaleLocation(slBottom);
  x.Props.SetScalePos(30);
  // Moving to slTop gives sctXB and keeps the position 30.
  x.Props.SetScaleLocation(slTop);
  EXPECT_EQ(x.Props.ScaleType(), sctXB);
  EXPECT_EQ(x.Props.ScalePos(), 30);
  // y: its position is kept apart from the horizontal one.
  Counted<TScalePropsVert> y;
  y.Props.SetScaleLocation(slRight);
  // slRight gives sctYL, matching the side rule in expectAxis.
  EXPECT_EQ(y.Props.ScaleType(), sctYL);
  // 40 is set under sctYL and read back under sctYR, so both vertical types share one position.
  y.Props.SetScalePos(40);
  y.Props.SetScaleType(sctXB);
  // A horizontal type on the vertical axis reads the horizontal position, still 0.
  EXPECT_EQ(y.Props.ScalePos(), 0);
  y.Props.SetScaleType(sctYR);
  EXPECT_EQ(y.Props.ScalePos(), 40);
}

TEST(KartexScaleProps, AssignBetweenChartsCopiesAllButLocation) {
  ChartForm f;
  auto a = f.Add();
  auto b = f.Add();
  PaintCounter paints;
  paints.Watch(*a);
  paints.Watch(*b);
  TScalePropsHoriz &src = *a->Scale1X();
  src.SetRangeHigh(250);
  src.SetRangeLow(-5);
  src.SetCaption("time");
  src.SetColorScale(clRed);
  src.Font()->SetSize(15);
  // The source goes to slTop, so its type becomes sctXB.
  src.SetScaleLocation(slTop);
  src.SetScalePos(12);

  b->SetScale1X(&src);
  const TScalePropsHoriz &dst = *b->Scale1X();
  EXPECT_EQ(dst.RangeLow(), -5.0);
  EXPECT_EQ(dst.RangeHigh(), 250.0);
  EXPECT_EQ(dst.Caption(), "time");
  EXPECT_EQ(dst.ColorScale(), clRed);
  EXPECT_EQ(dst.Font()->Size(), 15);
  EXPECT_EQ(dst.ScaleType(), sctXB);
  EXPECT_EQ(dst.ScalePos(), 12);
  // The copy takes the type sctXB but keeps its own slBottom, so after assignment the location and
  // the type disagree.
  EXPECT_EQ(dst.ScaleLocation(), slBottom);

  // The copy notifies its own chart, not the source's.
  const int pa = paints[a.get()], pb = paints[b.get()];
  b->Scale1X()->SetCaption("other");
  EXPECT_EQ(paints[a.get()], pa);
  EXPECT_EQ(paints[b.get()], pb + 1);
  EXPECT_EQ(a->Scale1X()->Caption(), "time");
}

// ---- repaint rule ------------------------------------------------------------------------------

TEST(KartexRepaint, SuppressedUntilTheWindowExists) {
  PaintCounter paints;
  TKartex k(nullptr);
  paints.Watch(k);
  // Still suppressed: the caption change draws nothing.
  k.SetCaption("x");
  // Clearing the suppression paints once.
  k.SetSuppressPaint(false);
  EXPECT_EQ(paints[&k], 1); // painting allowed again: one paint
  // The base class placed on a form, to show that gaining a parent does not clear SuppressPaint.
  TCustomKartex plain(nullptr);
  paints.Watch(plain);
  TForm form(nullptr);
  plain.SetParent(&form);
  plain.SetChartColor(clRed);
  // The base class never clears SuppressPaint itself.
  EXPECT_TRUE(plain.SuppressPaint());
  EXPECT_EQ(paints[&plain], 0);
  // form, declared later, is destroyed first, so plain is detached before that while it would
  // still be a child.
  plain.SetParent(nullptr);
}

TEST(KartexRepaint, SuppressOnOffPaintsOnceAfterTheWindow) {
  ChartForm f;
  auto k = f.Add();
  // On a ChartForm the chart already has its window, so painting is on.
  EXPECT_FALSE(k->SuppressPaint());
  PaintCounter paints;
  paints.Watch(*k);
  k->SetSuppressPaint(true);
  // The second true changes nothing.
  k->SetSuppressPaint(true);
  EXPECT_EQ(paints[k.get()], 0);
  k->SetSuppressPaint(false);
  // Only the first false is a change, so the pair paints once.
  k->SetSuppressPaint(false);
  EXPECT_EQ(paints[k.get()], 1);
}

TEST(KartexRepaint, SettersFollowTheRepaintRule) {
  struct Case {
    const char *Name;
    std::function<void(TKartex &)> Write;
    int Paints; // with AutoRedraw on
    // Axis settings and layouts paint whatever AutoRedraw says.
    bool Always = false;
  };
  // DataColor, MouseAction and MouseAffectsLayer only store their value and never paint.
  const std::vector<Case> cases = {
      {"ChartColor", [](TKartex &k) { k.SetChartColor(clRed); }, 1},
      {"WindColor", [](TKartex &k) { k.SetWindColor(clRed); }, 1},
      {"Caption", [](TKartex &k) { k.SetCaption("c"); }, 1},
      {"CaptionTrim", [](TKartex &k) { k.SetCaptionTrim(40); }, 1},
      {"ShadowStyle", [](TKartex &k) { k.SetShadowStyle(ssBox); }, 1},
      {"GridStyle", [](TKartex &k) { k.SetGridStyle(gsLines); }, 1},
      {"MarginLeft", [](TKartex &k) { k.SetMarginLeft(60); }, 1},
      {"ShadowWidth", [](TKartex &k) { k.SetShadowWidth(5); }, 1},
      {"ActiveLayer", [](TKartex &k) { k.SetActiveLayer(3); }, 1},
      {"LayerVisible", [](TKartex &k) { k.SetLayerVisible(3, false); }, 1},
      {"CrossHair", [](TKartex &k) { k.CrossHair2()->SetMode(chBoth); }, 1},
      {"TextLabel", [](TKartex &k) { k.TextLabel(4)->SetCaption("t"); }, 1},
      {"axis setting", [](TKartex &k) { k.Scale2Y()->SetCaption("y"); }, 1, true},
      {"layout", [](TKartex &k) { k.SetStandardLayout(kxl_X1Bottom_Y2Both); }, 1, true},
      {"DataColor (plain store)", [](TKartex &k) { k.SetDataColor(clRed); }, 0},
      {"MouseAction (plain store)", [](TKartex &k) { k.SetMouseAction(maPan); }, 0},
      {"MouseAffectsLayer", [](TKartex &k) { k.SetMouseAffectsLayer(2, true); }, 0},
  };
  // Every case runs with AutoRedraw on and off, each on a fresh form and chart.
  for (bool autoRedraw : {true, false}) {
    for (const Case &c : cases) {
      ChartForm f;
      auto k = f.Add();
      k->SetAutoRedraw(autoRedraw);
      PaintCounter paints;
      paints.Watch(*k);
      // A copy of the control bitmap taken before the write, to compare against when nothing
      // should have been drawn.
      TBitmap before;
      before.Assign(k->ControlBitmap());
      c.Write(*k);
      EXPECT_EQ(paints[k.get()], autoRedraw || c.Always ? c.Paints : 0)
          << c.Name << " " << autoRedraw;
      if (!autoRedraw && !c.Always) {
        // Nothing was drawn: the control bitmap is as it was.
        TBitmap after;
        after.Assign(k->ControlBitmap());
        ASSERT_EQ(after.Width(), before.Width());
        Reader pb(before), pa(after);
        int changed = 0;
        // Every third pixel in each direction is compared.
        for (int y = 0; y < after.Height(); y += 3)
          for (int x = 0; x < after.Width(); x += 3)
            changed += pa(x, y) != pb(x, y);
        EXPECT_EQ(changed, 0) << c.Name;
      }
    }
  }
}

TEST(KartexRepaint, AssignedChartNotifiesItselfAfterTheSourceIsGone) {
  ChartForm f;
  auto dst = f.Add();
  std::vector<const TObject *> tickSenders;
  PaintCounter paints;
  {
    auto src = f.Add();
    src->SetCaption("source");
    src->CrossHair1()->SetColor(clBlue);
    src->TextLabel(2)->SetCaption("label");
    src->Scale1Y()->SetCaption("volts");
    src->SetShadowWidth(6);
    // Only the source's paints after this point are watched; the counts are cleared before the
    // checks anyway.
    paints.Watch(*src);
    // The handler is set on the source before Assign, so the copy carries it over.
    src->OnBeforeTickLabel = [&](TObject *Sender, TScaleType, double, std::string &) {
      tickSenders.push_back(Sender);
    };
    dst->Assign(src.get());
    EXPECT_EQ(dst->Caption(), "source");
    EXPECT_EQ(dst->ShadowWidth(), 6);
    EXPECT_EQ(dst->CrossHair1()->Color(), clBlue);
    EXPECT_EQ(dst->TextLabel(2)->Caption(), "label");
    EXPECT_EQ(dst->Scale1Y()->Caption(), "volts");
    // The destination has its own cross hair object, not the source's.
    EXPECT_NE(dst->CrossHair1(), src->CrossHair1());
  }
  // The copied handlers are called with the destination as Sender.
  ASSERT_FALSE(tickSenders.empty());
  for (const TObject *s : tickSenders)
    EXPECT_EQ(s, dst.get());
  // Start counting afresh with only the destination left.
  paints.Count.clear();
  tickSenders.clear();
  dst->CrossHair1()->SetPosX(3);
  dst->TextLabel(2)->SetCaption("moved");
  dst->Scale1X()->SetCaption("seconds");
  // Each of the three changes, through a cross hair, a label and an axis, paints the destination
  // once.
  EXPECT_EQ(paints[dst.get()], 3);
  // Only the destination appears in the count.
  EXPECT_EQ(paints.Count.size(), 1u);
  ASSERT_FALSE(tickSenders.empty());
  for (const TObject *s : tickSenders)
    EXPECT_EQ(s, dst.get());
}

TEST(KartexRepaint, AssignRefusesOtherClasses) {
  TKartex k(nullptr);
  TCrossHair c;
  // Assign across unrelated classes throws EConvertError both ways, and from settings objects too.
  EXPECT_THROW(k.Assign(&c), EConvertError);
  EXPECT_THROW(c.Assign(&k), EConvertError);
  TScalePropsHoriz p;
  EXPECT_THROW(p.Assign(&c), EConvertError);
}

TEST(KartexRepaint, ShownWithoutParentPaintsFromTheFirstToolkitPaint) {
  TKartex k(nullptr);
  k.SetWindColor(clYellow);
  EXPECT_TRUE(k.SuppressPaint());
  // Shown as a top-level window with no parent.
  ShowAndActivate(&k);
  ProcessPendingEvents();
  // The first toolkit paint clears the suppression.
  EXPECT_FALSE(k.SuppressPaint());
  // (5, 5) lies in the left and top margins (50 and 20), which take the window colour.
  EXPECT_EQ(ControlPixel(&k, 5, 5), clYellow);
  // x = MarginLeft 50 and y = 200 - MarginBottom 40 = 160, the chart area's bottom-left corner
  // where the axes meet.
  EXPECT_EQ(ControlPixel(&k, 50, 160), clBlack); // the axes' corner
  // Hidden again before the chart goes out of scope.
  k.Hide();
}
