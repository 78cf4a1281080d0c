// A host assigning the public OnChange of an object a chart owns (a
// crosshair, the axis settings and their date format, a text label, the
// colour scale's crosshair): its handler runs, and the chart still hears
// of the change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charting/ZYR_ColorScale.h"
#include "contour_support.h"
#include "kartex_support.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

constexpr TColor Red = 0x0000FF;

// Whether a chart-area column holds red pixels.
bool RedColumn(AreaChart &c, int X) {
  Reader px(c.Area());
  for (int y = 1; y < c.Area().Height() - 1; ++y)
    if (px(X, y) == Red)
      return true;
  return false;
}

} // namespace

TEST(KartexHostHandlers, CrossHairStillMovesOnTheChart) {
  AreaChart c;
  TCrossHair &ch = *c.k->CrossHair1();
  ch.SetLineType(psSolid);
  ch.SetPosX(50);
  ch.SetMode(chVert);
  std::vector<std::string> seen;
  ch.OnChange = [&](TObject *Sender) { seen.push_back(Sender == &ch ? "crosshair" : "?"); };
  ch.SetPosX(120);
  EXPECT_EQ(seen, std::vector<std::string>{"crosshair"});
  // The control picture: crosshairs are drawn onto it, not into the area.
  EXPECT_EQ(ControlPixel(c.k.get(), 50 + 120, 60), Red);
  EXPECT_NE(ControlPixel(c.k.get(), 50 + 50, 60), Red);
  // Also when the host clears it again.
  ch.OnChange = nullptr;
  ch.SetPosX(30);
  EXPECT_EQ(ControlPixel(c.k.get(), 50 + 30, 60), Red);
}

TEST(KartexHostHandlers, AxisSettingsStillReachTheLayer) {
  AreaChart c;
  c.k->SetDataColor(Red);
  c.k->AddLineItem(30.0, 0.0, 30.0, 140.0);
  c.k->ShowItems();
  ASSERT_TRUE(RedColumn(c, 30));
  int hostX = 0, hostDates = 0;
  c.k->Scale1X()->OnChange = [&](TObject *) { ++hostX; };
  c.k->Scale1X()->DateFormat()->OnChange = [&](TObject *) { ++hostDates; };
  c.k->Scale1X()->SetRangeHigh(60);
  EXPECT_EQ(hostX, 1);
  // x 30 now lies half-way across the 211-pixel area.
  EXPECT_EQ(c.AreaPoint(60, 0).X, 210);
  EXPECT_TRUE(RedColumn(c, 105));
  EXPECT_FALSE(RedColumn(c, 30));
  // The date format notifies the chart too: the settings are synchronised
  // and painted.
  const int paints = c.paints[c.k.get()];
  c.k->Scale1X()->DateFormat()->SetMonthName(false);
  EXPECT_EQ(hostDates, 1);
  EXPECT_EQ(c.paints[c.k.get()], paints + 1);
}

TEST(KartexHostHandlers, TextLabelStillRepaints) {
  AreaChart c;
  TTextLabel &l = *c.k->TextLabel(1);
  int host = 0;
  l.OnChange = [&](TObject *) { ++host; };
  const int paints = c.paints[c.k.get()];
  l.SetCaption("x");
  EXPECT_EQ(host, 1);
  EXPECT_EQ(c.paints[c.k.get()], paints + 1);

  // The contour plot's own label handler (re-render, paint) as well.
  contour_testing::PlotOnForm p;
  const int plotPaints = p.Paints;
  p.P->TextLabel(1)->OnChange = [&](TObject *) { ++host; };
  const int asked = p.Asked;
  p.P->TextLabel(1)->SetCaption("y");
  EXPECT_EQ(host, 2);
  EXPECT_EQ(p.Paints, plotPaints + 1);
  EXPECT_GT(p.Asked, asked);
}

TEST(KartexHostHandlers, ColorScaleCrossHairStillPaints) {
  TColorScale s(nullptr);
  int painted = 0, host = 0;
  s.OnDataRendered = [&](TObject *, TCanvas *) { ++painted; };
  s.CrossHair()->OnChange = [&](TObject *) { ++host; };
  s.CrossHair()->SetColor(clBlue);
  EXPECT_EQ(host, 1);
  EXPECT_GE(painted, 1);
}
