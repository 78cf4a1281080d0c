// Charts on a screen of a device pixel ratio other than 1 (CTest runs these
// tests at 1, 1.5 and 2): every charting control draws at the device's
// resolution, while the mouse, the pixel <-> world conversions and the
// drags that use them give the same results at every ratio.
#include <gtest/gtest.h>

#include <QDir>
#include <string>
#include <vector>

#include "charting/ZYR_charting_register.h"
#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/pixel_ratio.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {
// A shown 400 x 300 chart of a zigzag line over layer 1's 0..100.
void ShowZigzagChart(ChartForm &f, PaintableKartex &k) {
  SetUpMouseChart(f, k, 400, 300, maPan);
  k.AddMoveToItem(0.0, 0.0);
  for (int i = 1; i <= 100; ++i)
    k.AddLineToItem(double(i), 50 + 45 * ((i % 7) - 3) / 3.0);
  k.ShowItems();
  f.Form->Show();
  ProcessPendingEvents();
}
} // namespace

TEST(PixelRatio, EveryChartingControl) {
  RegisterChartingComponents();
  zyr::pixel_ratio::CheckEveryControlAtScreenRatio("pixel_ratio_charting", {});
}

// A chart of 570 x 400 pixels has a chart area of 500 x 340 pixels at every
// ratio: layer 1's 0..100 spans it, a pixel maps to the same world point,
// the mouse reports the world point under it, and a pan by 50 pixels moves
// the range by a tenth.
TEST(PixelRatio, ChartConversionsAndMouseAtEveryRatio) {
  ChartForm f;
  PaintableKartex k(nullptr);
  SetUpMouseChart(f, k, 570, 400, maPan);
  const TPoint lo = Layer1Pixel(k, 0, 0), hi = Layer1Pixel(k, 100, 100);
  EXPECT_EQ(hi.X - lo.X, 500);
  EXPECT_EQ(lo.Y - hi.Y, 340);
  double wx = 0, wy = 0;
  k.PixelToWorld(1, lo.X + 125, lo.Y - 85, wx, wy);
  EXPECT_NEAR(wx, 25, 1e-9);
  EXPECT_NEAR(wy, 25, 1e-9);

  std::vector<double> seen;
  k.OnMouseMoveInChart = [&](TObject *, bool InChart, TShiftState, double X, double Y) {
    if (InChart) {
      seen.push_back(X);
      seen.push_back(Y);
    }
  };
  SendMouseMove(&k, {}, lo.X + 250, lo.Y - 170);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 50, 1e-9);
  EXPECT_NEAR(seen[1], 50, 1e-9);

  SendMouseDown(&k, mbLeft, {}, 200, 200);
  SendMouseMove(&k, {}, 200, 200);
  SendMouseMove(&k, {}, 250, 200);
  SendMouseUp(&k, mbLeft, {}, 250, 200);
  EXPECT_NEAR(k.LayerScalePropsX(1)->RangeLow(), -10, 1e-9);
  EXPECT_NEAR(k.LayerScalePropsX(1)->RangeHigh(), 90, 1e-9);
}

// A line chart's curve and labels are drawn at the device's resolution:
// at ratio 2 the chart area has detail of single device pixels, and the
// picture goes to pixel_ratio_charting/chart_<ratio>.png.
TEST(PixelRatio, ChartCurveAtDeviceResolution) {
  ChartForm f;
  PaintableKartex k(nullptr);
  ShowZigzagChart(f, k);
  const QImage g = k.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const double r = zyr::pixel_ratio::ScreenRatio();
  EXPECT_EQ(g.width(), zyr::pixel_ratio::DeviceSize(400, r));
  QDir().mkpath("pixel_ratio_charting");
  g.save(QString::fromStdString("pixel_ratio_charting/chart_" +
                                zyr::pixel_ratio::RatioName(r) + ".png"));
  if (r == 2) {
    EXPECT_GT(zyr::pixel_ratio::MixedBlocks(g), 100);
  }
}

// A chart whose window is dragged to a screen of ratio 2 draws its picture
// anew at that ratio, converts pixels as before, and back on the screen of
// ratio 1 shows the picture it had there.
TEST(TwoScreens, ChartFollowsItsWindowToAScreenOfAnotherRatio) {
  if (!zyr::pixel_ratio::OnTwoScreens())
    GTEST_SKIP() << "run by the CTest entry test_charting.TwoScreens";
  ChartForm f;
  PaintableKartex k(nullptr);
  ShowZigzagChart(f, k);
  const auto grabbed = [&k] { return k.grab().toImage().convertToFormat(QImage::Format_RGB32); };
  ASSERT_TRUE(zyr::pixel_ratio::MoveToScreen(*f.Form, 0));
  const QImage one = grabbed();
  ASSERT_EQ(one.size(), QSize(400, 300));
  const TPoint lo = Layer1Pixel(k, 0, 0), hi = Layer1Pixel(k, 100, 100);
  double wx0 = 0, wy0 = 0;
  k.PixelToWorld(1, lo.X + 125, lo.Y - 85, wx0, wy0);
  for (int screen : {1, 0}) {
    SCOPED_TRACE("screen " + std::to_string(screen));
    ASSERT_TRUE(zyr::pixel_ratio::MoveToScreen(*f.Form, screen));
    const QImage g = grabbed();
    if (screen == 0) {
      EXPECT_EQ(g, one) << "back at ratio 1, another picture";
    } else {
      EXPECT_EQ(g.size(), QSize(800, 600));
      EXPECT_GT(zyr::pixel_ratio::MixedBlocks(g), 100) << "the picture of ratio 1 enlarged";
    }
    EXPECT_EQ(Layer1Pixel(k, 0, 0), lo);
    EXPECT_EQ(Layer1Pixel(k, 100, 100), hi);
    double wx = 0, wy = 0;
    k.PixelToWorld(1, lo.X + 125, lo.Y - 85, wx, wy);
    EXPECT_EQ(wx, wx0);
    EXPECT_EQ(wy, wy0);
  }
}
