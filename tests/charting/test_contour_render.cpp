// What the contour plot paints: iso dots, colour cells with and without
// interpolation, masks, labels and items over the surface, read at pixels
// that the geometry of UnitPlot gives.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "contour_support.h"

using namespace zyr;
using namespace zyr::contour_testing;

namespace {

using Dot = std::tuple<int, int, TColor>; // x, y, colour

// Every pixel inside the frame that is not the chart colour.
std::set<Dot> inkInside(UnitPlot &f) {
  std::set<Dot> s;
  TBitmap &a = f.Area();
  Reader px(a);
  for (int y = 1; y < a.Height() - 1; ++y)
    for (int x = 1; x < a.Width() - 1; ++x)
      if (px(x, y) != UnitPlot::Chart)
        s.insert(Dot(x, y, px(x, y)));
  return s;
}

} // namespace

// One cell of 200 x 100 pixels; z rises from 0 to 1 along x (or y); levels
// 0, 0.25, 0.5, 0.75. Level 0 equals the corner values on the left and
// draws nothing; the others cross each of the lines of constant y (every
// 20 rows; the outer ones lie under the frame) at x = 200 Q. Colours
// Round(Q x 10): 2.5 -> 2, 5, 7.5 -> 8.
TEST(ContourRender, IsoDotsWhereALevelLiesStrictlyBetween) {
  for (TContourPlotMode mode : {cpmDots, cpmMonoDots}) {
    UnitPlot f(mode);
    f.P->SetNumPivotsX(2);
    f.P->SetNumPivotsY(2);
    f.P->SetIsoHigh(1);
    f.P->SetIsoDist(0.25);
    f.Z = [](double, double, int32_t ix, int32_t) { return ix == 2 ? 1.0 : 0.0; };
    f.P->Recalculate();
    std::set<Dot> expected;
    const int colorIndex[3] = {2, 5, 8};
    for (int k = 1; k <= 4; ++k)
      for (int q = 0; q < 3; ++q)
        expected.insert(Dot(50 + 50 * q, 100 - 20 * k,
                            UnitPlot::Level(mode == cpmMonoDots ? 1 : colorIndex[q])));
    EXPECT_EQ(inkInside(f), expected) << int(mode);

    // Rising along y: the lines of constant x at 40, .., 160 (0 lies under
    // the frame; the right edge belongs to the next cell), y = 100 Q.
    f.Z = [](double, double, int32_t, int32_t iy) { return iy == 2 ? 1.0 : 0.0; };
    f.P->Recalculate();
    expected.clear();
    for (int k = 1; k < 5; ++k)
      for (int q = 0; q < 3; ++q)
        expected.insert(Dot(40 * k, 75 - 25 * q,
                            UnitPlot::Level(mode == cpmMonoDots ? 1 : colorIndex[q])));
    EXPECT_EQ(inkInside(f), expected) << int(mode);
  }
}

TEST(ContourRender, IsoDistOfZeroOrLessDrawsNoDots) {
  UnitPlot f(cpmDots);
  f.Z = [](double x, double, int32_t, int32_t) { return x / 20; };
  f.P->Recalculate();
  EXPECT_FALSE(inkInside(f).empty());
  for (double d : {0.0, -1.0}) {
    f.P->SetIsoDist(d);
    EXPECT_TRUE(inkInside(f).empty()) << d;
  }
  // Levels far denser than pixels draw, and end.
  f.P->SetIsoDist(1e-9);
  EXPECT_FALSE(inkInside(f).empty());
}

// z -3, 5 and 10 in the pivot columns at x 0, 100, 200, the same in every
// row. Colour indices: Round(v) above IsoLow 0,
// else 1 (entry 0 reads as 1); 0 below stands for the chart colour.
TEST(ContourRender, ColourSurfacesAtKnownPixels) {
  struct Probe {
    int X, Y, Index;
  };
  struct Case {
    TContourPlotMode Mode;
    std::vector<Probe> Probes;
  };
  const Case cases[] = {
      // Interpolated: sub-columns of 20 pixels, values at their left edges:
      // -3, -1.4, 0.2, 1.8, 3.4 and 5, 6, 7, 8, 9.
      {cpmColorSurface,
       {{10, 75, 1}, {30, 75, 1}, {50, 75, 1}, {70, 75, 2}, {90, 75, 3}, {110, 75, 5},
        {130, 25, 6}, {150, 75, 7}, {170, 25, 8}, {190, 75, 9}}},
      // One colour per pivot over its centred cell, clipped to the area.
      {cpmColorSurfNoIp,
       {{25, 90, 1}, {45, 10, 1}, {55, 90, 5}, {145, 50, 5}, {155, 90, 10}, {195, 5, 10}}},
      // The same with the cells below IsoLow left unpainted.
      {cpmColorSurfNoIpTransp,
       {{25, 90, 0}, {45, 10, 0}, {55, 90, 5}, {145, 50, 5}, {155, 90, 10}, {195, 5, 10}}},
  };
  for (const Case &c : cases) {
    UnitPlot f(c.Mode);
    f.Z = [](double, double, int32_t ix, int32_t) { return ix == 1 ? -3.0 : ix == 2 ? 5.0 : 10.0; };
    f.P->Recalculate();
    for (const Probe &p : c.Probes)
      EXPECT_EQ(f.AreaPx(p.X, p.Y), p.Index == 0 ? UnitPlot::Chart : UnitPlot::Level(p.Index))
          << "mode " << int(c.Mode) << " at " << p.X << ", " << p.Y;
  }
}

// A bilinear cell: the sub-cell values follow both directions.
TEST(ContourRender, InterpolationRunsBothWays) {
  UnitPlot f(cpmColorSurface);
  f.P->SetNumPivotsX(2);
  f.P->SetNumPivotsY(2);
  // 0 at the lower left, 5 along x, 10 along y, 10 at the top right.
  f.Z = [](double, double, int32_t ix, int32_t iy) {
    return ix == 1 ? (iy == 1 ? 0.0 : 10.0) : (iy == 1 ? 5.0 : 10.0);
  };
  f.P->Recalculate();
  // 5 x 5 sub-cells of 40 x 20 pixels; the value at the lower left of
  // sub-cell (i, j): A + (B - A) j / 5 with A = i, B = 10.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      const double v = i + (10.0 - i) * j / 5;
      const int index = v > 0 ? int(std::nearbyint(v)) : 1;
      EXPECT_EQ(f.AreaPx(40 * i + 20, 100 - 20 * j - 10), UnitPlot::Level(index))
          << i << " " << j;
    }
}

// Masks over a surface of colour 5: pivot (1, 1) mask 1, (2, 2) mask 2,
// (3, 3) mask 3, (3, 1) mask 255.
TEST(ContourRender, MasksBlankTintAndInvert) {
  for (TContourPlotMode mode : {cpmColorSurface, cpmColorSurfNoIp, cpmColorSurfNoIpTransp}) {
    UnitPlot f(mode);
    f.Z = [](double, double, int32_t, int32_t) { return 5.0; };
    f.Masks = {{{1, 1}, 1}, {{2, 2}, 2}, {{3, 3}, 3}, {{3, 1}, 255}};
    f.P->Recalculate();
    const TColor five = UnitPlot::Level(5);
    EXPECT_EQ(f.AreaPx(25, 90), UnitPlot::Chart) << int(mode);  // mask 1
    EXPECT_EQ(f.AreaPx(100, 50), 0x000000) << int(mode);         // mask 2
    EXPECT_EQ(f.AreaPx(175, 10), 0x000080) << int(mode);         // mask 3
    EXPECT_EQ(f.AreaPx(175, 90), five ^ 0xFFFFFF) << int(mode); // mask 255
    EXPECT_EQ(f.AreaPx(25, 25), five) << int(mode);
    Snapshot(f.P.get(), "contour_masks_" + std::to_string(int(mode)));
  }
}

TEST(ContourRender, MaskColoursCanBeChanged) {
  UnitPlot f(cpmColorSurfNoIp);
  f.Masks = {{{2, 2}, 40}};
  f.P->MaskColors()->SetColorElem(40, 0x3366CC);
  f.P->Recalculate();
  EXPECT_EQ(f.AreaPx(100, 50), 0x3366CC);
}

TEST(ContourRender, ItemsAndLabelsLieOverTheSurface) {
  UnitPlot f(cpmColorSurfNoIp);
  f.Z = [](double, double, int32_t, int32_t) { return 5.0; };
  f.P->Recalculate();
  f.P->SetDataColor(0x0000FF);
  f.P->AddLineItem(0, 50, 200, 50);
  f.P->ShowItems();
  EXPECT_EQ(f.AreaPx(100, 50), 0x0000FF);
  EXPECT_EQ(f.AreaPx(100, 60), UnitPlot::Level(5));
  // A label of layer 2 attached to world coordinates is placed by layer 1.
  TTextLabel &l = *f.P->TextLabel(1);
  l.SetLayer(2);
  l.SetAttachToData(tlamBoth);
  l.SetPosX(100);
  l.SetPosY(30);
  l.SetCaption("M");
  l.SetColorBkg(0x00A0FF);
  l.SetMode(tlsimple);
  l.SetVisible(true);
  // The label's box: centred on x 100, its bottom at row 70 + 1.
  TRect r(f.Area().Width(), f.Area().Height(), 0, 0);
  Reader px(f.Area());
  for (int y = 0; y < f.Area().Height(); ++y)
    for (int x = 0; x < f.Area().Width(); ++x)
      if (px(x, y) == 0x00A0FF) {
        r.Left = std::min(r.Left, x);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  ASSERT_LT(r.Left, r.Right);
  EXPECT_NEAR((r.Left + r.Right) / 2.0, 100, 2);
  EXPECT_EQ(r.Bottom, 72);
}

TEST(ContourRender, ClipboardCopyShowsTheSurface) {
  UnitPlot f(cpmColorSurfNoIp);
  f.Z = [](double, double, int32_t, int32_t) { return 5.0; };
  f.P->Recalculate();
  f.Asked = 0;
  f.P->CopyToClipboard(false);
  EXPECT_EQ(f.Asked, 9);
  // The screen's picture still holds the surface; nothing is pending.
  f.Asked = 0;
  f.P->Paint();
  EXPECT_EQ(f.Asked, 0);
  EXPECT_EQ(f.AreaPx(100, 50), UnitPlot::Level(5));
}

// A picture of each mode to look at: sin x cos y on -5.2..5.2 with a few
// masked pivots.
TEST(ContourRender, SnapshotsOfEveryMode) {
  for (TContourPlotMode mode :
       {cpmDots, cpmMonoDots, cpmColorSurface, cpmColorSurfNoIp, cpmColorSurfNoIpTransp}) {
    PlotOnForm f;
    f.P->SetBounds(0, 0, 420, 340);
    f.P->SetCaption("sin x cos y");
    f.P->SetPivotResolution(mode <= cpmMonoDots ? 200 : 100);
    f.P->SetPlotMode(mode);
    f.P->SetIsoDist(0.2);
    f.Z = [](double x, double y, int32_t, int32_t) { return std::sin(x) * std::cos(y); };
    f.Masks.clear();
    for (int32_t ix = 2; ix <= 5; ++ix)
      for (int32_t iy = 2; iy <= 4; ++iy)
        f.Masks[{ix, iy}] = ix == 2 ? 1 : ix == 3 ? 2 : ix == 4 ? 12 : 255;
    f.P->Recalculate();
    std::set<TColor> colors;
    Reader px(f.Area());
    for (int y = 0; y < f.Area().Height(); ++y)
      for (int x = 0; x < f.Area().Width(); ++x)
        colors.insert(px(x, y));
    EXPECT_GT(colors.size(), mode == cpmMonoDots ? 2u : 10u) << int(mode);
    Snapshot(f.P.get(), "contour_mode_" + std::to_string(int(mode)));
  }
}
