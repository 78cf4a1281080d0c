// The three linked charts, driven through the form's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "demo_testing.h"
#include "platform/ZYP_TestSupport.h"
#include "ushared.h"

namespace zyr {
namespace {

using demo_testing::CountPixels;

constexpr TColor PairOneColor = 0x4456BF, PairTwoColor = 0x5F7B44;

class LinkedchartsTest : public ::testing::Test {
protected:
  void SetUp() override {
    F = new TFrmShared(nullptr);
    ShowAndActivate(F);
  }
  void TearDown() override { delete F; }

  // Control pixel of a world point of layer 1.
  static TPoint Pixel(TKartex *K, double X, double Y) {
    TPoint p;
    K->WorldToPixel(1, X, Y, p.X, p.Y);
    return p;
  }
  // The chart area (inside its frame) in control pixels.
  static TRect Area(TKartex *K) {
    const int32_t l = K->MarginLeft() + 1, t = K->MarginTop() + 1;
    return TRect(l, t, l + K->ChartAreaWidth() - 2, t + K->ChartAreaHeight() - 2);
  }
  static int32_t Ink(TKartex *K) { return CountPixels(K, clBlack, Area(K)); }
  static double LowX(TKartex *K) { return K->Scale1X()->RangeLow(); }
  static double HighX(TKartex *K) { return K->Scale1X()->RangeHigh(); }
  // The y values of the data items, point 1 first.
  static std::vector<double> Values(TKartex *K) {
    std::vector<double> v;
    for (int32_t i = 0; i < K->ItemCount(); ++i) {
      TkxChartItem it;
      K->GetItem(i, it);
      v.push_back(it.Y1);
    }
    return v;
  }
  // Crosshair pixels of a colour in the chart-area column of world x.
  int32_t CrossHairPixels(double X, TColor Color) const {
    const TPoint p = Pixel(F->Kartex1, X, 0);
    const TRect a = Area(F->Kartex1);
    return CountPixels(F->Kartex1, Color, TRect(p.X, a.Top, p.X + 1, a.Bottom));
  }

  TFrmShared *F = nullptr;
};

TEST_F(LinkedchartsTest, StartShowsOneDataSetInThreeCharts) {
  EXPECT_EQ(F->Caption(), "Demo showing the data sharing capabilities of Kartex");
  EXPECT_EQ(F->ClientWidth(), 749);
  EXPECT_EQ(F->ClientHeight(), 640);
  EXPECT_EQ(F->SBNoise->Position(), 100);
  EXPECT_EQ(F->Kartex1->Height(), 222);
  EXPECT_EQ(F->Kartex1->Width(), 749);
  EXPECT_EQ(F->Kartex2->UseDataOf(), F->Kartex1);
  EXPECT_EQ(F->Kartex3->UseDataOf(), F->Kartex1);
  EXPECT_EQ(F->Kartex1->DataUserCount(), 2);
  for (TKartex *k : {F->Kartex1, F->Kartex2, F->Kartex3}) {
    SCOPED_TRACE(k->Name());
    EXPECT_EQ(k->ItemCount(), 1000);
    EXPECT_EQ(k->Scale1Y()->RangeLow(), -2);
    EXPECT_EQ(k->Scale1Y()->RangeHigh(), 10);
    EXPECT_GT(Ink(k), 300);
  }
  EXPECT_EQ(LowX(F->Kartex1), 0);
  EXPECT_EQ(HighX(F->Kartex1), 1000);
  // The detail charts show the ranges between the crosshairs of their pair.
  EXPECT_EQ(LowX(F->Kartex2), 200);
  EXPECT_EQ(HighX(F->Kartex2), 400);
  EXPECT_EQ(LowX(F->Kartex3), 650);
  EXPECT_EQ(HighX(F->Kartex3), 800);
  // Four vertical crosshairs in the overview, in the colours of their pair.
  for (double x : {200.0, 400.0})
    EXPECT_GT(CrossHairPixels(x, PairOneColor), 40) << x;
  for (double x : {650.0, 800.0})
    EXPECT_GT(CrossHairPixels(x, PairTwoColor), 40) << x;
  EXPECT_EQ(CrossHairPixels(300, PairOneColor), 0);
  EXPECT_EQ(CountPixels(F->Kartex2, PairOneColor), 0);
  demo_testing::WriteSnapshot(F, "linkedcharts_start");
}

TEST_F(LinkedchartsTest, NoiseZeroGivesTheSmoothCurveWithTwoPeaks) {
  const int32_t noisyInk = Ink(F->Kartex1);
  SendKey(F->SBNoise, VK_HOME);
  ASSERT_EQ(F->SBNoise->Position(), 0);
  const std::vector<double> y = Values(F->Kartex1);
  ASSERT_EQ(y.size(), 1000u);
  TkxChartItem first, second;
  F->Kartex1->GetItem(0, first);
  F->Kartex1->GetItem(1, second);
  EXPECT_EQ(first.Kind, kxi_MoveTo);
  EXPECT_EQ(second.Kind, kxi_LineTo);
  EXPECT_EQ(first.X1, 1);
  EXPECT_EQ(second.X1, 2);
  // Point 1 takes 0.001 in place of the two peaks.
  EXPECT_NEAR(y[0], std::cos(0.081) * std::sin(0.06) + 0.001, 1e-12);
  double step = 0;
  for (size_t i = 1; i < y.size(); ++i)
    step = std::max(step, std::fabs(y[i] - y[i - 1]));
  EXPECT_LT(step, 0.2);
  const auto top = std::max_element(y.begin(), y.end());
  EXPECT_NEAR(double(top - y.begin() + 1), 700, 15);
  EXPECT_NEAR(*top, 7, 1.0);
  const auto left = std::max_element(y.begin() + 250, y.begin() + 450);
  EXPECT_NEAR(double(left - y.begin() + 1), 350, 25);
  EXPECT_NEAR(*left, 5.5, 1.0);
  // Drawn: the smooth line takes far less ink than the noisy one, and its
  // highest pixel stands above x = 700.
  EXPECT_LT(Ink(F->Kartex1) * 2, noisyInk);
  TBitmap img;
  ControlImage(F->Kartex1, img);
  const TRect a = Area(F->Kartex1);
  int32_t topX = -1;
  for (int32_t row = a.Top; row < a.Bottom && topX < 0; ++row)
    for (int32_t col = a.Left; col < a.Right; ++col)
      if ((img.Canvas()->Pixels(col, row) & 0xFFFFFF) == clBlack) {
        topX = col;
        break;
      }
  EXPECT_NEAR(topX, Pixel(F->Kartex1, 700, 0).X, 12);
  demo_testing::WriteSnapshot(F, "linkedcharts_noise0");
}

TEST_F(LinkedchartsTest, NoiseChangeRedrawsAllThreeChartsFromTheSharedData) {
  SendKey(F->SBNoise, VK_HOME);
  const std::vector<double> smooth = Values(F->Kartex1);
  int32_t quiet[3];
  TKartex *charts[3] = {F->Kartex1, F->Kartex2, F->Kartex3};
  for (int i = 0; i < 3; ++i)
    quiet[i] = Ink(charts[i]);
  SendKey(F->SBNoise, VK_END);
  ASSERT_EQ(F->SBNoise->Position(), 300);
  const std::vector<double> noisy = Values(F->Kartex1);
  ASSERT_EQ(noisy.size(), smooth.size());
  // The noise adds 0 .. 6 to every point, drawn anew per point.
  double lo = 1e9, hi = -1e9;
  for (size_t i = 0; i < noisy.size(); ++i) {
    lo = std::min(lo, noisy[i] - smooth[i]);
    hi = std::max(hi, noisy[i] - smooth[i]);
  }
  EXPECT_GE(lo, 0);
  EXPECT_LT(lo, 0.5);
  EXPECT_LT(hi, 6);
  EXPECT_GT(hi, 5.5);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(charts[i]->Name());
    EXPECT_EQ(Values(charts[i]), noisy);
    EXPECT_GT(Ink(charts[i]), quiet[i] * 3 / 2);
  }
}

TEST_F(LinkedchartsTest, DraggingCrossHairTwoSetsTheLeftDetailRange) {
  TKartex *k = F->Kartex1;
  const TRect a = Area(k);
  const int32_t y = (a.Top + a.Bottom) / 2;
  const TPoint from = Pixel(k, 400, 0);
  // Right, back left, then beyond crosshair 1.
  const double steps[] = {520, 300, 120};
  SendMouseDown(k, mbLeft, {}, from.X + 2, y);
  SendMouseMove(k, {}, from.X + 2, y);
  for (double target : steps) {
    SCOPED_TRACE(target);
    SendMouseMove(k, {}, Pixel(k, target, 0).X, y);
    EXPECT_NEAR(k->CrossHair2()->PosX(), target, 2.0);
    EXPECT_EQ(k->CrossHair1()->PosX(), 200);
    EXPECT_EQ(LowX(F->Kartex2), 200);
    EXPECT_EQ(HighX(F->Kartex2), k->CrossHair2()->PosX());
    EXPECT_EQ(LowX(F->Kartex3), 650);
    EXPECT_EQ(HighX(F->Kartex3), 800);
    // The crosshair is drawn where it went.
    EXPECT_GT(CrossHairPixels(k->CrossHair2()->PosX(), PairOneColor), 40);
  }
  SendMouseUp(k, mbLeft, {}, Pixel(k, 120, 0).X, y);
  // Crosshair 2 now left of crosshair 1: the detail chart runs from 200
  // down to 120 and still shows the data.
  EXPECT_GT(LowX(F->Kartex2), HighX(F->Kartex2));
  EXPECT_GT(Ink(F->Kartex2), 100);
}

TEST_F(LinkedchartsTest, PanningADetailChartMovesItsPairTogether) {
  const struct {
    TKartex *Chart;
    TCrossHair *Low, *High;
    double Span;
  } cases[] = {{F->Kartex3, F->Kartex1->CrossHair3(), F->Kartex1->CrossHair4(), 150},
               {F->Kartex2, F->Kartex1->CrossHair1(), F->Kartex1->CrossHair2(), 200}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Chart->Name());
    const TRect a = Area(c.Chart);
    const int32_t x = (a.Left + a.Right) / 2, y = (a.Top + a.Bottom) / 2;
    const double low = c.Low->PosX();
    const double perPixel = c.Span / c.Chart->ChartAreaWidth();
    SendMouseDown(c.Chart, mbLeft, {}, x, y);
    SendMouseMove(c.Chart, {}, x, y);
    SendMouseMove(c.Chart, {}, x - 60, y + 30);
    SendMouseUp(c.Chart, mbLeft, {}, x - 60, y + 30);
    // Dragged to the left: the view moves right, y stays.
    EXPECT_NEAR(c.Low->PosX(), low + 60 * perPixel, 2 * perPixel);
    EXPECT_EQ(c.Low->PosX(), LowX(c.Chart));
    EXPECT_EQ(c.High->PosX(), HighX(c.Chart));
    EXPECT_NEAR(c.High->PosX() - c.Low->PosX(), c.Span, 1e-9);
    EXPECT_EQ(c.Chart->Scale1Y()->RangeLow(), -2);
    EXPECT_EQ(c.Chart->Scale1Y()->RangeHigh(), 10);
    // The overview shows the pair at its new place.
    const TColor color = c.Chart == F->Kartex3 ? PairTwoColor : PairOneColor;
    EXPECT_GT(CrossHairPixels(c.Low->PosX(), color), 40);
    EXPECT_GT(CrossHairPixels(c.High->PosX(), color), 40);
  }
}

TEST_F(LinkedchartsTest, SplitterWidensTheLeftDetailChart) {
  const int32_t w2 = F->Kartex2->Width(), w3 = F->Kartex3->Width();
  SendMouseDown(F->Splitter1, mbLeft, {}, 1, 100);
  SendMouseMove(F->Splitter1, {}, 81, 100);
  SendMouseUp(F->Splitter1, mbLeft, {}, 81, 100);
  EXPECT_EQ(F->Kartex2->Width(), w2 + 80);
  EXPECT_EQ(F->Kartex3->Width(), w3 - 80);
  EXPECT_EQ(F->Kartex3->Left(), F->Splitter1->Left() + F->Splitter1->Width());
  // Both still show their ranges.
  EXPECT_EQ(HighX(F->Kartex2), 400);
  EXPECT_GT(Ink(F->Kartex2), 300);
  EXPECT_GT(Ink(F->Kartex3), 300);
}

// Closing and freeing the form frees charts that share one data list; the
// sanitizer build checks that none is left pointing at freed data.
TEST(LinkedchartsClose, ExitClosesAndTheFormFreesItsCharts) {
  auto *f = new TFrmShared(nullptr);
  ShowAndActivate(f);
  SendClick(f->Exit, 10, 10);
  EXPECT_FALSE(f->Visible());
  delete f;

  // The overview going first leaves each detail chart its own copy.
  std::unique_ptr<TFrmShared> g(new TFrmShared(nullptr));
  ShowAndActivate(g.get());
  delete g->Kartex1;
  for (TKartex *k : {g->Kartex2, g->Kartex3}) {
    EXPECT_EQ(k->UseDataOf(), nullptr);
    EXPECT_EQ(k->ItemCount(), 1000);
    k->Repaint();
    EXPECT_GT(CountPixels(k, clBlack), 300);
  }
}

// Every caption shows whole in the desktop's smoothed font.
TEST_F(LinkedchartsTest, CaptionsFitTheirControls) {
  EXPECT_EQ(demo_testing::ClippedCaptions(F), std::vector<std::string>());
}

} // namespace
} // namespace zyr
