// Points that are not a number in a series: a gap in the line (it ends at
// the point before and starts again at the point after), no mark, and no
// part in auto-scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "kartex_support.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000;

double SeriesY(int i) { return 70 + 40 * std::sin(i / 4.0); }

// Which way the items reach the canvas: each on its own (a host handler
// sees every item), in runs read from the list, or in the packed runs a
// second paint of the same list uses.
enum class Path { EachItem, Runs, Packed };

void PaintBy(AreaChart &c, Path How) {
  if (How == Path::EachItem)
    c.k->OnBeforeRenderChartItem = [](TObject *, TkxChartItem &, int32_t, bool) {};
  c.k->ShowItems();
  if (How == Path::Packed)
    c.k->ShowItems();
}

void Save(TBitmap &B, const std::string &Name) {
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    B.SaveToFile(std::string(dir) + "/" + Name + ".png");
}

} // namespace

TEST(KartexGaps, ANaNPointBreaksTheLineOnEveryPaintPath) {
  // 40 points 5 units apart; point 15 has no y, point 25 no x, and the
  // marks of a second series have one point without y.
  constexpr int N = 40, GapY = 15, GapX = 25;
  for (Path how : {Path::EachItem, Path::Runs, Path::Packed}) {
    AreaChart gaps, pieces;
    for (AreaChart *c : {&gaps, &pieces}) {
      c->k->SetDataColor(Red);
      c->k->AddMoveToItem(0.0, SeriesY(0));
    }
    for (int i = 1; i < N; ++i) {
      const double x = 5.0 * i, y = SeriesY(i);
      gaps.k->AddLineToItem(i == GapX ? NaN : x, i == GapY ? NaN : y);
      // The same picture made of separate pieces.
      if (i == GapX || i == GapY)
        continue;
      if (i == GapX + 1 || i == GapY + 1)
        pieces.k->AddMoveToItem(x, y);
      else
        pieces.k->AddLineToItem(x, y);
    }
    for (AreaChart *c : {&gaps, &pieces})
      c->k->SetDataColor(Blue);
    for (int i = 0; i < 20; ++i) {
      gaps.k->AddMarkItem(1, 10.0 * i, i == 7 ? NaN : 20.0);
      if (i != 7)
        pieces.k->AddMarkItem(1, 10.0 * i, 20.0);
    }
    PaintBy(gaps, how);
    PaintBy(pieces, how);
    const std::string what = std::to_string(int(how));
    Save(gaps.Area(), "gaps_" + what);
    EXPECT_EQ(testing_graphics::Picture(gaps.Area(), gaps.Chart),
              testing_graphics::Picture(pieces.Area(), pieces.Chart))
        << what;
    // Nothing runs to the edge: the line stays within its own rows.
    const TRect r = BoundsOf(gaps.Area(), Red);
    EXPECT_GE(r.Top, 140 - 111) << what;
    EXPECT_LE(r.Bottom, 140 - 29 + 1) << what;
    // No pixel of the line between the points beside each gap.
    Reader px(gaps.Area());
    for (int gap : {GapY, GapX})
      for (int x = 5 * (gap - 1) + 1; x < 5 * (gap + 1); ++x)
        for (int y = 0; y < gaps.Area().Height(); ++y)
          ASSERT_NE(px(x, y), Red) << what << " at " << x << "," << y;
    // No mark for the point without y.
    EXPECT_EQ(CountColor(gaps.Area(), Blue), CountColor(pieces.Area(), Blue)) << what;
    EXPECT_NE(px(70, 120), Blue) << what;
  }
}

TEST(KartexGaps, AGapInRelativeAndMoveItemsStartsAfresh) {
  AreaChart gaps, pieces;
  for (AreaChart *c : {&gaps, &pieces}) {
    c->k->SetDataColor(Red);
    c->k->AddMoveToItem(10.0, 10.0);
    c->k->AddLineToItem(60.0, 40.0);
  }
  gaps.k->AddMoveToItem(NaN, 30.0);   // a move to nowhere: the line ends
  gaps.k->AddLineToItem(100.0, 100.0); // and starts here
  gaps.k->AddLineToItem(150.0, 50.0);
  pieces.k->AddMoveToItem(100.0, 100.0);
  pieces.k->AddLineToItem(150.0, 50.0);
  for (AreaChart *c : {&gaps, &pieces})
    c->k->ShowItems();
  EXPECT_EQ(testing_graphics::Picture(gaps.Area(), gaps.Chart),
            testing_graphics::Picture(pieces.Area(), pieces.Chart));
}

TEST(KartexGaps, AutoScalingLeavesNaNPointsOut) {
  AreaChart c;
  c.k->AddMoveToItem(0.0, 0.0);
  c.k->AddLineToItem(10.0, 5.0);
  c.k->AddLineToItem(150.0, NaN);
  c.k->AddLineToItem(NaN, 300.0);
  c.k->AddMarkItem(1, -40.0, NaN);
  c.k->AddLineToItem(20.0, 10.0);
  c.k->AutoScaleLayer(1, 0);
  EXPECT_EQ(c.k->LayerScalePropsX(1)->RangeLow(), 0);
  EXPECT_EQ(c.k->LayerScalePropsX(1)->RangeHigh(), 20);
  EXPECT_EQ(c.k->LayerScalePropsY(1)->RangeLow(), 0);
  EXPECT_EQ(c.k->LayerScalePropsY(1)->RangeHigh(), 10);
  c.k->SetRange(1, 0, 0, 1, 1);
  c.k->AutoScaleLayer(0, 0);
  EXPECT_EQ(c.k->LayerScalePropsX(1)->RangeHigh(), 20);
  EXPECT_EQ(c.k->LayerScalePropsY(1)->RangeHigh(), 10);
}

// ---- items of other kinds --------------------------------------------------------------------

namespace {

// An item of a kind other than a line's, drawn in red, and the coordinate
// (0 X1, 1 Y1, 2 X2, 3 Y2) the case makes not a number. Layer 1 runs
// 0..210 x 0..140; every item lies well inside.
struct NaNItemCase {
  const char *Name;
  uint8_t Kind;
  double X1, Y1, X2, Y2;
  int32_t ParamA, ParamB;
  int Field;
};

const NaNItemCase NaNItemCases[] = {
    {"Line", kxi_Line, 30, 30, 150, 100, 0, 0, 2},
    {"OffsetLine", kxi_OffsetLine, 30, 30, 150, 100, 3, 3, 1},
    {"Rect", kxi_Rect, 30, 30, 150, 100, 0, 0, 3},
    {"FramedRect", kxi_FramedRect, 30, 30, 150, 100, 0, 0, 0},
    {"Bar3D", kxi_Bar3D, 30, 30, 150, 100, 45, 10, 3},
    {"EllipseRadius", kxi_Ellipse, 100, 70, 30, 20, 0, 0, 2},
    {"EllipseCentre", kxi_Ellipse, 100, 70, 30, 20, 0, 0, 1},
    {"PixelBox", kxi_PixelBox, 100, 70, 0, 0, 5, 5, 0},
    {"Arrow", kxi_Arrow, 30, 30, 150, 100, 10, 0, 1},
    {"DoubleArrow", kxi_DoubleArrow, 30, 30, 150, 100, 10, 0, 2},
    {"Arc", kxi_Arc, 100, 70, 30, 30, 0, 314159265, 3},
    {"PixelVector", kxi_PixelVector, 100, 70, 40, -30, 0, 0, 2},
    {"ErrorBar", kxi_ErrorBar, 100, 70, 20, 20, 0, 0, 1},
    {"Mark", kxi_Mark, 100, 70, 0, 0, 0, 0, 0},
    {"Text", kxi_Text, 100, 70, 0, 0, 12, 0, 1},
    {"OffsetText", kxi_OffsetText, 100, 70, 10, 5, 12, 0, 3},
    {"VertLine", kxi_VertLine, 100, 0, 0, 0, 0, 0, 0},
    {"HorizLine", kxi_HorizLine, 0, 70, 0, 0, 0, 0, 1},
};

TkxChartItem NaNCaseItem(const NaNItemCase &C, bool WithNaN, double Bad = NaN) {
  TkxChartItem it;
  it.Kind = C.Kind;
  it.Layer = 1;
  it.X1 = C.X1;
  it.Y1 = C.Y1;
  it.X2 = C.X2;
  it.Y2 = C.Y2;
  it.Color = it.FillColor = it.FrameDarkColor = it.FrameLightColor = Red;
  it.PenStyle = psSolid;
  // The text kinds read LineWidth as the long-text index (0: Text).
  it.LineWidth = C.Kind == kxi_Text || C.Kind == kxi_OffsetText ? 0 : 1;
  it.ParamA = C.ParamA;
  it.ParamB = C.ParamB;
  it.MarkType = C.Kind == kxi_Mark || C.Kind == kxi_ErrorBar ? 1 : 0;
  it.Text.Assign("WWW");
  if (WithNaN)
    (C.Field == 0 ? it.X1 : C.Field == 1 ? it.Y1 : C.Field == 2 ? it.X2 : it.Y2) = Bad;
  return it;
}

void PrintTo(const NaNItemCase &C, std::ostream *Os) { *Os << C.Name; }

class KartexNaNItems : public testing::TestWithParam<NaNItemCase> {};

} // namespace

// Held to the canvas edge, such a coordinate drew a spike or a bar from
// the edge; the item is left out instead, by the paint and by automatic
// scaling.
TEST_P(KartexNaNItems, AreNeitherDrawnNorScaledTo) {
  const NaNItemCase &c = GetParam();
  for (bool withNaN : {false, true}) {
    SCOPED_TRACE(withNaN ? "with NaN" : "whole");
    AreaChart t;
    int texts = 0;
    t.k->OnBeforeRenderText = [&](TObject *, std::string &, int32_t, bool) { ++texts; };
    t.k->AddItem(NaNCaseItem(c, withNaN));
    t.k->ShowItems();
    const int red = testing_graphics::CountColor(t.Area(), Red);
    const bool text = c.Kind == kxi_Text || c.Kind == kxi_OffsetText;
    if (withNaN) {
      EXPECT_EQ(red, 0);
      EXPECT_EQ(texts, 0);
    } else {
      EXPECT_GT(red, 0);
      EXPECT_EQ(texts, text ? 1 : 0);
    }
    if (!withNaN)
      continue;
    // Beside a line of 0..10 both ways, the range takes the line alone.
    t.k->AddLineItem(0.0, 0.0, 10.0, 10.0);
    t.k->AutoScaleLayer(1, 0);
    EXPECT_EQ(t.k->LayerScalePropsX(1)->RangeLow(), 0);
    EXPECT_EQ(t.k->LayerScalePropsX(1)->RangeHigh(), 10);
    EXPECT_EQ(t.k->LayerScalePropsY(1)->RangeLow(), 0);
    EXPECT_EQ(t.k->LayerScalePropsY(1)->RangeHigh(), 10);
    double lx, ly, hx, hy;
    t.k->GetLayerExtent(1, 0, 0, lx, ly, hx, hy);
    EXPECT_EQ(std::vector<double>({lx, ly, hx, hy}), std::vector<double>({0, 0, 10, 10}));
  }
}

// An infinite coordinate is left out as NaN is: not drawn, not scaled to.
TEST_P(KartexNaNItems, InfiniteCoordinatesAreLeftOutAsNaNIs) {
  const NaNItemCase &c = GetParam();
  for (double bad : {INFINITY, -INFINITY}) {
    SCOPED_TRACE(bad);
    AreaChart t;
    int texts = 0;
    t.k->OnBeforeRenderText = [&](TObject *, std::string &, int32_t, bool) { ++texts; };
    t.k->AddItem(NaNCaseItem(c, true, bad));
    t.k->ShowItems();
    EXPECT_EQ(testing_graphics::CountColor(t.Area(), Red), 0);
    EXPECT_EQ(texts, 0);
    t.k->AddLineItem(0.0, 0.0, 10.0, 10.0);
    t.k->AutoScaleLayer(1, 0);
    double lx, ly, hx, hy;
    t.k->GetLayerExtent(1, 0, 0, lx, ly, hx, hy);
    EXPECT_EQ(std::vector<double>({lx, ly, hx, hy}), std::vector<double>({0, 0, 10, 10}));
    EXPECT_EQ(t.k->LayerScalePropsX(1)->RangeHigh(), 10);
    EXPECT_EQ(t.k->LayerScalePropsY(1)->RangeLow(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KartexNaNItems, testing::ValuesIn(NaNItemCases),
                         [](const testing::TestParamInfo<NaNItemCase> &I) {
                           return std::string(I.param.Name);
                         });

// A line to +inf, a point at -inf and a rectangle out to +-1e308 beside a
// series: auto-scaling takes the finite coordinates (the extent at
// +-1e308 with a margin stays finite), and the chart still draws.
TEST(KartexGaps, InfiniteAndHugeCoordinatesKeepTheRangesFinite) {
  for (int path = 0; path < 2; ++path) {
    SCOPED_TRACE(path == 0 ? "runs" : "each item");
    AreaChart c;
    if (path == 1)
      c.k->OnBeforeRenderChartItem = [](TObject *, TkxChartItem &, int32_t, bool) {};
    c.k->SetDataColor(Red);
    c.k->AddMoveToItem(0.0, SeriesY(0));
    for (int i = 1; i < 40; ++i)
      c.k->AddLineToItem(5.0 * i, SeriesY(i));
    c.k->AddLineToItem(INFINITY, 50.0); // a line to +inf: a gap
    c.k->AddLineToItem(210.0, SeriesY(40));
    c.k->SetDataColor(Blue);
    c.k->AddMarkItem(1, -INFINITY, 20.0);
    c.k->AddMarkItem(1, 100.0, 20.0);
    c.k->AutoScaleLayer(1, 5);
    double lx, ly, hx, hy;
    c.k->GetLayerExtent(1, 5, 0, lx, ly, hx, hy);
    EXPECT_NEAR(lx, -10.5, 1e-9);
    EXPECT_NEAR(hx, 220.5, 1e-9);
    EXPECT_TRUE(std::isfinite(ly) && std::isfinite(hy));
    EXPECT_EQ(c.k->LayerScalePropsX(1)->RangeLow(), lx);
    EXPECT_EQ(c.k->LayerScalePropsX(1)->RangeHigh(), hx);
    c.k->ShowItems();
    Save(c.Area(), "infinite_items_" + std::to_string(path));
    EXPECT_GT(testing_graphics::CountColor(c.Area(), Red), 150);
    EXPECT_GT(testing_graphics::CountColor(c.Area(), Blue), 0);
    // No line runs off to the right edge from the last points.
    const TRect r = BoundsOf(c.Area(), Red);
    EXPECT_LT(r.Top, r.Bottom);

    // A rectangle out to +-1e308: the range takes it, with and without a
    // margin, and stays finite; the rectangle fills the chart.
    c.k->SetDataColor(0x00C000);
    c.k->SetFillColor(0x00C000);
    c.k->AddRectItem(-1e308, -1e308, 1e308, 1e308);
    for (double margin : {0.0, 5.0}) {
      c.k->AutoScaleLayer(1, margin);
      c.k->GetLayerExtent(1, margin, 10, lx, ly, hx, hy);
      for (double v : {lx, ly, hx, hy})
        EXPECT_TRUE(std::isfinite(v)) << margin;
      EXPECT_LE(c.k->LayerScalePropsX(1)->RangeLow(), -1e308) << margin;
      EXPECT_GE(c.k->LayerScalePropsX(1)->RangeHigh(), 1e308) << margin;
      EXPECT_TRUE(std::isfinite(c.k->LayerScalePropsY(1)->RangeLow())) << margin;
      EXPECT_TRUE(std::isfinite(c.k->LayerScalePropsY(1)->RangeHigh())) << margin;
    }
    c.k->ShowItems();
    Save(c.Area(), "huge_rect_" + std::to_string(path));
    EXPECT_GT(testing_graphics::CountColor(c.Area(), 0x00C000),
              c.Area().Width() * c.Area().Height() / 2);
  }
}
