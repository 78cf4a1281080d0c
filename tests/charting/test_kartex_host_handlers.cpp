// A host assigning the public OnChange of an object a chart owns (a
// crosshair, the axis settings and their date format, a text label, the
// background, the joined layers, the colour scale's crosshair, an axis
// scale's date format): its handler runs, and the chart still hears of the
// change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_Scale.h"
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

TEST(KartexHostHandlers, BackgroundStillRepaints) {
  AreaChart c;
  TBakGndImg &b = *c.k->BackGroundImg();
  b.SetAreaColor(Red);
  b.SetAreaLeft(100);
  b.SetAreaRight(100);
  std::vector<std::string> seen;
  b.OnChange = [&](TObject *Sender) { seen.push_back(Sender == &b ? "background" : "?"); };
  const int paints = c.paints[c.k.get()];
  ASSERT_NE(c.AreaPx(50, 70), Red);
  b.SetAreaMode(bamLeft);
  EXPECT_EQ(seen, std::vector<std::string>{"background"});
  EXPECT_EQ(c.paints[c.k.get()], paints + 1);
  // Left of world x 100 is painted in the area colour, right of it not.
  EXPECT_EQ(c.AreaPx(50, 70), Red);
  EXPECT_NE(c.AreaPx(150, 70), Red);
  // Also when the host clears it again.
  b.OnChange = nullptr;
  b.SetAreaMode(bamRight);
  EXPECT_EQ(c.paints[c.k.get()], paints + 2);
  EXPECT_NE(c.AreaPx(50, 70), Red);
  EXPECT_EQ(c.AreaPx(150, 70), Red);
}

TEST(KartexHostHandlers, JoinedLayersStillRepaint) {
  AreaChart c;
  c.k->SetLayerVisible(2, true);
  c.k->SetRange(2, 0, 0, 420, 280);
  c.k->SetDataColor(Red);
  c.k->SetActiveLayer(2);
  c.k->AddLineItem(105.0, 0.0, 105.0, 280.0);
  c.k->SetActiveLayer(1);
  c.k->ShowItems();
  // Layer 2's x = 105 lies a quarter of the way across.
  int32_t quarter = 0, y = 0;
  c.k->WorldToPixel(2, 105, 0, quarter, y);
  quarter -= c.k->MarginLeft();
  ASSERT_TRUE(RedColumn(c, quarter));
  ASSERT_FALSE(RedColumn(c, 105));
  int host = 0;
  TJointLayers &j = *c.k->JointLayers();
  j.OnChange = [&](TObject *Sender) { host += Sender == &j ? 1 : 100; };
  const int paints = c.paints[c.k.get()];
  j.SetXControlledBy(2, 1);
  EXPECT_EQ(host, 1);
  EXPECT_EQ(c.paints[c.k.get()], paints + 1);
  // Layer 2 follows layer 1's x range 0..210: its line is half-way across.
  EXPECT_EQ(c.k->LayerScalePropsX(2)->RangeHigh(), 210);
  EXPECT_FALSE(RedColumn(c, quarter));
  EXPECT_TRUE(RedColumn(c, 105));
}

TEST(KartexHostHandlers, AxisScaleDateFormatStillRepaintsTheScale) {
  TForm form(nullptr);
  TScale s(nullptr);
  s.SetParent(&form);
  s.SetLabelType(ftDateTime);
  s.SetRange(45000, 45060);
  int paints = 0, host = 0;
  s.OnAfterScaleRendered = [&](TObject *, TCanvas *) { ++paints; };
  s.DateFormat()->OnChange = [&](TObject *Sender) { host += Sender == s.DateFormat() ? 1 : 100; };
  s.Repaint();
  const int before = paints;
  s.DateFormat()->SetMonthName(false);
  EXPECT_EQ(host, 1);
  EXPECT_EQ(paints, before + 1);
  // Putting the defaults back keeps the host's handler and tells it
  // nothing; the scale hears of later changes.
  s.ResetToDefault();
  EXPECT_EQ(host, 1);
  s.OnAfterScaleRendered = [&](TObject *, TCanvas *) { ++paints; };
  s.SetSuppressPaint(false);
  const int again = paints;
  s.DateFormat()->SetYearLength(ylYY);
  EXPECT_EQ(host, 2);
  EXPECT_EQ(paints, again + 1);
}
