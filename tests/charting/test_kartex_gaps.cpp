// Points that are not a number in a series: a gap in the line (it ends at
// the point before and starts again at the point after), no mark, and no
// part in auto-scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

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
