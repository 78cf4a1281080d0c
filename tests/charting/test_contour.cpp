// The contour plot's properties, copying and attached colour scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "charting/ZYR_ColorScale.h"
#include "contour_support.h"

using namespace zyr;
using namespace zyr::contour_testing;

namespace {

// True only when every byte of M equals V, walking columns and rows from 1 as the matrix indexes
// them; a matrix with no columns gives true.
bool AllMasks(const TByteMatrix &M, uint8_t V) {
  for (int32_t ix = 1; ix <= M.NrOfColumns(); ++ix)
    for (int32_t iy = 1; iy <= M.NrOfRows(); ++iy)
      if (M.GetByte(ix, iy) != V)
        return false;
  return true;
}

} // namespace

TEST(ContourPlot, CreationDefaults) {
  TContourPlot p(nullptr);
  // A pivot every 5 pixels of the chart area (280 x 200 with the chart's
  // margins 50, 20, 20, 40: 210 x 140 pixels).
  EXPECT_EQ(p.Width() - p.MarginLeft() - p.MarginRight(), 210);
  EXPECT_EQ(p.Height() - p.MarginTop() - p.MarginBottom(), 140);
  // 210 / 5 = 42 columns and 140 / 5 = 28 rows of pivots; the grid and mask sizes below must match
  // these counts.
  EXPECT_EQ(p.NumPivotsX(), 42);
  EXPECT_EQ(p.NumPivotsY(), 28);
  // Reads back as the wider area side here, 210, which is also five times the larger count.
  EXPECT_EQ(p.PivotResolution(), 210);
  EXPECT_EQ(p.ZGrid()->NrOfColumns(), 42);
  EXPECT_EQ(p.ZGrid()->NrOfRows(), 28);
  EXPECT_TRUE(AllMasks(*p.MaskGrid(), 0));
  EXPECT_EQ(p.MaskGrid()->NrOfColumns(), 42);
  EXPECT_EQ(p.PlotMode(), cpmColorSurface);
  EXPECT_EQ(p.IsoLow(), -1.0);
  EXPECT_EQ(p.IsoHigh(), 1.0);
  EXPECT_EQ(p.IsoDist(), 0.1);
  EXPECT_TRUE(p.Enabled());
  EXPECT_EQ(p.AttachedColorScale(), nullptr);
  EXPECT_EQ(p.ColorArray()->Size(), 1000);
  EXPECT_EQ(p.GridStyle(), gsPoints);
  EXPECT_FALSE(p.Isometric());
  EXPECT_EQ(p.ScaleX()->RangeLow(), -5.2);
  EXPECT_EQ(p.ScaleX()->RangeHigh(), 5.2);
  EXPECT_EQ(p.ScaleY()->RangeLow(), -5.2);
  EXPECT_EQ(p.ScaleY()->RangeHigh(), 5.2);
  EXPECT_TRUE(p.ScaleX()->Visible());
  EXPECT_TRUE(p.ScaleY()->Visible());
  // Only layer 1's axes start visible; layers 2..kxLayers have their scale properties hidden.
  for (int32_t i = 2; i <= kxLayers; ++i) {
    EXPECT_FALSE(p.LayerScalePropsX(i)->Visible()) << i;
    EXPECT_FALSE(p.LayerScalePropsY(i)->Visible()) << i;
  }
  EXPECT_EQ(p.CrossHair(), p.CrossHair1());
  // The mask colours: 2..17 the basic colours, the ramp ends in white.
  const TColor basic[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                            0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                            0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // 255 mask colours indexed from 1; entries 2..17 are checked against the sixteen basic colours
  // and the last against white.
  ASSERT_EQ(p.MaskColors()->Size(), 255);
  for (int k = 0; k < 16; ++k)
    EXPECT_EQ(p.MaskColors()->ColorElem(k + 2), basic[k]) << k + 2;
  EXPECT_EQ(p.MaskColors()->ColorElem(255), 0xFFFFFF);
}

TEST(ContourPlot, PivotCountsAreHeldAndEveryWriteClearsTheMasks) {
  PlotOnForm f;
  struct Case {
    int32_t Value, Expected;
  };
  // Each pair is a written count and what reads back: 1 and -7 rise to 2, 5000 falls to 1000,
  // while 2, 37 and 1000 pass unchanged.
  const Case cases[] = {{1, 2}, {5000, 1000}, {2, 2}, {1000, 1000}, {-7, 2}, {37, 37}};
  for (int axis = 0; axis < 2; ++axis)
    for (const Case &c : cases) {
      // Every pivot masked by the host, then the count written.
      f.Masks.clear();
      for (int32_t ix = 1; ix <= f.P->NumPivotsX(); ++ix)
        for (int32_t iy = 1; iy <= f.P->NumPivotsY(); ++iy)
          f.Masks[{ix, iy}] = 7;
      // The pass copies the host's masks into MaskGrid, so the check below proves the grid held 7
      // everywhere before the write.
      f.P->Recalculate();
      ASSERT_TRUE(AllMasks(*f.P->MaskGrid(), 7));
      // Emptied first so that any pass the write may start also gets no masks from the host.
      f.Masks.clear();
      if (axis == 0)
        f.P->SetNumPivotsX(c.Value);
      else
        f.P->SetNumPivotsY(c.Value);
      EXPECT_EQ(axis == 0 ? f.P->NumPivotsX() : f.P->NumPivotsY(), c.Expected) << c.Value;
      EXPECT_EQ(f.P->MaskGrid()->NrOfColumns(), f.P->NumPivotsX());
      EXPECT_EQ(f.P->MaskGrid()->NrOfRows(), f.P->NumPivotsY());
      EXPECT_EQ(f.P->ZGrid()->NrOfColumns(), f.P->NumPivotsX());
      EXPECT_EQ(f.P->ZGrid()->NrOfRows(), f.P->NumPivotsY());
      // Both grids take their size from both counts, including the one not written, and the
      // resized mask grid holds only zeros.
      EXPECT_TRUE(AllMasks(*f.P->MaskGrid(), 0)) << axis << " " << c.Value;
    }
}

TEST(ContourPlot, PivotResolutionFollowsTheChartArea) {
  TContourPlot p(nullptr);
  p.SetMarginLeft(50);
  p.SetMarginRight(10);
  p.SetMarginTop(16);
  p.SetMarginBottom(32);
  struct Case {
    int32_t Width, Height, R, NX, NY, Reads;
  };
  // Margins 50, 10, 16, 32: 280 x 200 gives an area of 220 x 152.
  const Case cases[] = {
      {280, 200, 60, 13, 9, 65},
      // Taller than wide (100 x 300): R div 5 + 1 rows.
      {160, 348, 60, 5, 13, 65},
      // R held to 10..5000, the counts to 2..1000.
      {280, 200, 3, 3, 2, 15},
      {280, 200, 100000, 1000, 692, 5000},
      // A square area.
      {260, 248, 100, 21, 21, 105},
  };
  // Case one: R 60 gives 60 / 5 + 1 = 13 columns on the 220 wide side; the 152 high side gets
  // about 60 × 152 / 220 ≈ 41.5, div 5 is 8, plus 1 is 9 rows.
  for (const Case &c : cases) {
    p.SetBounds(0, 0, c.Width, c.Height);
    p.SetPivotResolution(c.R);
    EXPECT_EQ(p.NumPivotsX(), c.NX) << c.Width << "x" << c.Height << " R " << c.R;
    EXPECT_EQ(p.NumPivotsY(), c.NY) << c.Width << "x" << c.Height << " R " << c.R;
    // In each case the read-back value is five times the larger count rather than the value
    // written: 13 × 5 = 65, 1000 × 5 = 5000.
    EXPECT_EQ(p.PivotResolution(), c.Reads);
    EXPECT_EQ(p.MaskGrid()->NrOfColumns(), c.NX);
    EXPECT_EQ(p.ZGrid()->NrOfRows(), c.NY);
  }
  // An area without extent: R div 5 + 1 both ways.
  p.SetBounds(0, 0, 280, 200);
  // 50 + 230 and 16 + 184 equal the control's 280 and 200, so the area is zero wide and zero high.
  p.SetMarginRight(230);
  p.SetMarginBottom(184);
  p.SetPivotResolution(60);
  EXPECT_EQ(p.NumPivotsX(), 13);
  EXPECT_EQ(p.NumPivotsY(), 13);
}

TEST(ContourPlot, IsoEndsKeepTheirOrder) {
  TContourPlot p(nullptr);
  p.SetIsoHigh(3);
  // A low end above the high end pushes the high end to low + 1: 5 makes IsoHigh 6.
  p.SetIsoLow(5);
  EXPECT_EQ(p.IsoLow(), 5);
  EXPECT_EQ(p.IsoHigh(), 6);
  // A high end equal to the low end pulls the low end to high − 1: 5 against low 5 gives 4.
  p.SetIsoHigh(5);
  EXPECT_EQ(p.IsoHigh(), 5);
  EXPECT_EQ(p.IsoLow(), 4);
  p.SetIsoLow(-2);
  EXPECT_EQ(p.IsoHigh(), 5);
  // Values that are no numbers are refused.
  EXPECT_THROW(p.SetIsoLow(std::nan("")), ERangeError);
  // Infinity is refused like NaN, and each refused write leaves all three values as they were.
  EXPECT_THROW(p.SetIsoHigh(HUGE_VAL), ERangeError);
  EXPECT_THROW(p.SetIsoDist(std::nan("")), ERangeError);
  EXPECT_EQ(p.IsoLow(), -2);
  EXPECT_EQ(p.IsoHigh(), 5);
  EXPECT_EQ(p.IsoDist(), 0.1);
  // One unit beyond is kept even where one unit is below the precision.
  p.SetIsoLow(1e20);
  // At 1e20 adding 1 is lost in double precision, yet the high end still ends strictly above the
  // low end.
  EXPECT_GT(p.IsoHigh(), p.IsoLow());
  // A mode value outside the enumeration is ignored and the previous mode stays.
  p.SetPlotMode(TContourPlotMode(9));
  EXPECT_EQ(p.PlotMode(), cpmColorSurface);
}

// -1, 1 and 0.1 give the 20 levels -1.0 .. 0.9: with z = x / 5 rising
// through -1.04 .. 1.04 from left to right, each level k draws its dots in
// colour Round(0.1 k x 40 / 2) = 2k (held to 1) near x = 5 Q; 1.0 draws none.
TEST(ContourPlot, LevelsRunFromIsoLowBelowIsoHigh) {
  PlotOnForm f;
  f.P->SetPlotMode(cpmDots);
  f.P->SetNumPivotsX(50);
  f.P->SetNumPivotsY(5);
  TColorArray &ca = *f.P->ColorArray();
  ca.SetSize(40);
  for (int i = 1; i <= 40; ++i)
    ca.SetColorElem(i, TColor(0x000100 * (6 * i) + 0x80));
  f.Z = [](double x, double, int32_t, int32_t) { return x / 5; };
  f.P->Recalculate();
  std::map<TColor, int> seen;
  TBitmap &a = f.Area();
  Reader px(a);
  // The one-pixel border of the chart area is skipped; the background colour is then dropped from
  // the tally.
  for (int y = 1; y < a.Height() - 1; ++y)
    for (int x = 1; x < a.Width() - 1; ++x)
      ++seen[px(x, y)];
  seen.erase(f.P->ChartColor());
  std::vector<int> indices;
  for (int i = 1; i <= 40; ++i)
    if (seen.count(ca.ColorElem(i)))
      indices.push_back(i);
  // Level 0 sits at value -1.0 and gets index 1, levels 1..19 get 2k: twenty colours and no
  // others.
  std::vector<int> expected{1};
  for (int k = 1; k <= 19; ++k)
    expected.push_back(2 * k);
  EXPECT_EQ(indices, expected);
  EXPECT_EQ(seen.size(), expected.size());
  // The dots of level k lie in the column of x = 5 Q_k.
  for (int k = 0; k <= 19; ++k) {
    int32_t wx = 0, wy = 0;
    // Layer 1's world x of level k, 5 × Q_k, becomes a control pixel and then a column of the area
    // bitmap once the left margin is removed.
    f.P->WorldToPixel(1, 5 * (-1.0 + 0.1 * k), 0, wx, wy);
    const int col = wx - f.P->MarginLeft();
    const TColor c = ca.ColorElem(k == 0 ? 1 : 2 * k);
    int found = 0;
    for (int y = 1; y < a.Height() - 1; ++y)
      for (int x = col - 1; x <= col + 1; ++x)
        found += px(x, y) == c;
    EXPECT_GE(found, 5) << "level " << k;
  }
}

TEST(ContourPlot, AssignCopiesThePlotButNotEnabledOrTheLegend) {
  TContourPlot a(nullptr), b(nullptr);
  TColorScale legend(nullptr);
  a.SetNumPivotsX(12);
  a.SetNumPivotsY(7);
  a.SetIsoLow(-3);
  a.SetIsoHigh(4);
  a.SetIsoDist(0.5);
  a.SetPlotMode(cpmMonoDots);
  a.SetEnabled(false);
  a.SetAttachedColorScale(&legend);
  a.ColorArray()->SetSize(17);
  a.MaskColors()->SetColorElem(40, 0x123456);
  int asked = 0;
  a.OnEstimateZVal = [&](TObject *, double, double, int32_t, int32_t, double &, uint8_t &) {
    ++asked;
  };
  a.OnProgress = [](TObject *, int32_t) {};
  a.SetChartColor(0x445566);
  // Copies pivot counts with grid sizes, iso values, mode, both tables, handlers and chart colour;
  // b keeps its own Enabled and has no legend.
  b.Assign(&a);
  EXPECT_EQ(b.NumPivotsX(), 12);
  EXPECT_EQ(b.NumPivotsY(), 7);
  EXPECT_EQ(b.ZGrid()->NrOfColumns(), 12);
  EXPECT_EQ(b.MaskGrid()->NrOfRows(), 7);
  EXPECT_EQ(b.IsoLow(), -3);
  EXPECT_EQ(b.IsoHigh(), 4);
  EXPECT_EQ(b.IsoDist(), 0.5);
  EXPECT_EQ(b.PlotMode(), cpmMonoDots);
  EXPECT_EQ(b.ColorArray()->Size(), 17);
  EXPECT_EQ(b.MaskColors()->ColorElem(40), 0x123456);
  EXPECT_TRUE(bool(b.OnEstimateZVal));
  EXPECT_TRUE(bool(b.OnProgress));
  EXPECT_EQ(b.ChartColor(), 0x445566);
  EXPECT_TRUE(b.Enabled());
  EXPECT_EQ(b.AttachedColorScale(), nullptr);
  // A plain chart takes the chart's part.
  TKartex k(nullptr);
  // Assigning the plot to a plain chart copies the chart properties such as ChartColor.
  k.Assign(&a);
  EXPECT_EQ(k.ChartColor(), 0x445566);
}

TEST(ContourPlot, AttachedColorScaleFollowsLevelsAndColours) {
  TContourPlot p(nullptr);
  auto legend = std::make_unique<TColorScale>(nullptr);
  p.ColorArray()->FillByInterpolation(0, {0x0000FF, 0xFF0000});
  // Attaching copies nothing.
  p.SetAttachedColorScale(legend.get());
  // Attaching sets only the link: the legend keeps its own table and its -10..10 colour range
  // until the plot next changes.
  EXPECT_EQ(p.AttachedColorScale(), legend.get());
  EXPECT_FALSE(legend->ColorArray()->IsEqual(p.ColorArray()));
  EXPECT_EQ(legend->ColorLow(), -10);
  EXPECT_EQ(legend->ColorHigh(), 10);
  // A change of levels pushes the table and the iso range into the legend; IsoHigh is still 1 from
  // creation, so colour and axis range become -3..1.
  p.SetIsoLow(-3);
  EXPECT_TRUE(legend->ColorArray()->IsEqual(p.ColorArray()));
  EXPECT_EQ(legend->ColorLow(), -3);
  EXPECT_EQ(legend->ColorHigh(), 1);
  EXPECT_EQ(legend->ScaleRangeLow(), -3);
  EXPECT_EQ(legend->ScaleRangeHigh(), 1);
  p.SetIsoHigh(7);
  EXPECT_EQ(legend->ColorHigh(), 7);
  EXPECT_EQ(legend->ScaleRangeHigh(), 7);
  // Writing one table entry also reaches the legend.
  p.ColorArray()->SetColorElem(500, 0x00FF00);
  EXPECT_EQ(legend->ColorArray()->ColorElem(500), 0x00FF00);
  // Freed: forgotten, and the plot goes on without it.
  legend.reset();
  // Destroying the legend clears the plot's link, and the later changes no longer reach it.
  EXPECT_EQ(p.AttachedColorScale(), nullptr);
  p.SetIsoLow(0);
  p.ColorArray()->SetColorElem(1, 0x111111);
  // Detaching stops the updates.
  TColorScale other(nullptr);
  p.SetAttachedColorScale(&other);
  // Detaching with nullptr stops updates; other keeps its -10 from creation.
  p.SetAttachedColorScale(nullptr);
  p.SetIsoLow(-5);
  EXPECT_EQ(other.ColorLow(), -10);
}

TEST(ContourPlot, LegendOutlivesThePlot) {
  TColorScale legend(nullptr);
  {
    TContourPlot p(nullptr);
    p.SetAttachedColorScale(&legend);
  }
  // The plot's destruction leaves the legend usable on its own.
  legend.SetColorLow(-1); // nothing of the plot is left to notify
  EXPECT_EQ(legend.ColorLow(), -1);
}
