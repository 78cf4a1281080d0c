// The single-wavelet demonstration, driven through its scroll bars and
// compared with the wavelet component called directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "demo_testing.h"
#include "platform/ZYP_TestSupport.h"
#include "scaledecomp/mainfrm.h"

namespace zyr {
namespace {

using scaledecomp::TForm1;

// The inverse transform over 10 levels of the unit vector at element
// Coeff, straight from the wavelet component.
std::vector<double> unitWavelet(int32_t Order, int32_t Coeff) {
  TWavelet1D w(nullptr);
  w.SetSize(1024);
  w.SetOrder(Order);
  w.SetSignalExtMode(wseWrap);
  w.SetElem(Coeff, 1);
  w.Reconstruct(10);
  std::vector<double> v(1024);
  for (int32_t i = 1; i <= 1024; ++i)
    v[size_t(i - 1)] = w.GetElem(i);
  return v;
}

class ScaledecompTest : public ::testing::Test {
protected:
  void SetUp() override { F = demo_testing::StartForm<TForm1>(); }
  TKartex *KX() const { return F->KX1; }

  // The chart holds one move-to and 1024 line-to items through
  // (i, element i) of the expected signal, with y fitted to it by a margin
  // of 5 per cent of its span and x kept at 0..1024.
  void expectChartShows(const std::vector<double> &Expected) {
    ASSERT_EQ(KX()->ItemCount(), 1025);
    EXPECT_EQ(KX()->KindCount(kxi_MoveTo), 1);
    EXPECT_EQ(KX()->KindCount(kxi_LineTo), 1024);
    TkxChartItem it;
    KX()->GetItem(0, it);
    EXPECT_EQ(it.Kind, kxi_MoveTo);
    EXPECT_EQ(it.X1, 1);
    EXPECT_EQ(it.Y1, Expected[0]);
    for (int32_t i = 1; i <= 1024; ++i) {
      KX()->GetItem(i, it);
      ASSERT_EQ(it.Kind, kxi_LineTo) << i;
      ASSERT_EQ(it.Layer, 1) << i;
      ASSERT_EQ(it.X1, i);
      ASSERT_EQ(it.Y1, Expected[size_t(i - 1)]) << i;
    }
    const auto [lo, hi] = std::minmax_element(Expected.begin(), Expected.end());
    // A flat signal (the coarsest coefficient) gets its ends widened by 1.
    const double span = *hi - *lo, margin = span > 0 ? 0.05 * span : 1;
    EXPECT_NEAR(KX()->Scale1Y()->RangeLow(), *lo - margin, 1e-9);
    EXPECT_NEAR(KX()->Scale1Y()->RangeHigh(), *hi + margin, 1e-9);
    EXPECT_EQ(KX()->Scale1X()->RangeLow(), 0);
    EXPECT_EQ(KX()->Scale1X()->RangeHigh(), 1024);
  }

  // The chart area shows the data colour on (or next to) the pixel of
  // (i, Values[i]) for the largest and the smallest element: the redraw
  // happened without waiting for the event loop.
  void expectCurveDrawnThrough(const std::vector<double> &Values) {
    TBitmap *area = KX()->ChartAreaBitmap();
    for (auto at : {std::max_element(Values.begin(), Values.end()),
                    std::min_element(Values.begin(), Values.end())}) {
      const int32_t i = int32_t(at - Values.begin()) + 1;
      int32_t px = 0, py = 0;
      KX()->WorldToPixel(1, i, *at, px, py);
      px -= KX()->MarginLeft();
      py -= KX()->MarginTop();
      bool dark = false;
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
          dark = dark || (area->Canvas()->Pixels(px + dx, py + dy) & 0xFFFFFF) == clBlack;
      EXPECT_TRUE(dark) << "element " << i << " at " << px << "," << py;
    }
  }

  std::unique_ptr<TForm1> F;
};

TEST_F(ScaledecompTest, StartsWithTheFirstOrderWaveletAtCoefficientTwo) {
  EXPECT_EQ(F->Caption(), "Individual Daubechies Wavelets");
  EXPECT_EQ(F->ClientWidth(), 618);
  EXPECT_EQ(F->ClientHeight(), 538);
  EXPECT_EQ(F->SBarOrder->Position(), 1);
  EXPECT_EQ(F->SBarCoeff->Position(), 2);
  EXPECT_EQ(F->NLabOrder->DisplayText(), "1");
  EXPECT_EQ(F->NLabCoeff->DisplayText(), "2");
  EXPECT_EQ(F->DWT1->Size(), 1024u);
  EXPECT_EQ(KX()->GridStyle(), gsNone);
  EXPECT_EQ(KX()->MouseAction(), maNone);
  const std::vector<double> expected = unitWavelet(1, 2);
  expectChartShows(expected);
  expectCurveDrawnThrough(expected);
  // The chart fills the form below the top panel.
  EXPECT_EQ(KX()->Top() + KX()->Height(), F->ClientHeight());
  EXPECT_EQ(KX()->Width(), F->ClientWidth());
  demo_testing::WriteSnapshot(F.get(), "scaledecomp_form");
}

TEST_F(ScaledecompTest, EitherScrollBarRedrawsAtOnce) {
  // Coefficient by a click on the right arrow of its bar, order by keys.
  SendClick(F->SBarCoeff, F->SBarCoeff->Width() - 4, F->SBarCoeff->Height() / 2);
  ASSERT_EQ(F->SBarCoeff->Position(), 3);
  EXPECT_EQ(F->NLabCoeff->DisplayText(), "3");
  expectChartShows(unitWavelet(1, 3));
  expectCurveDrawnThrough(unitWavelet(1, 3));

  SendKey(F->SBarOrder, VK_RIGHT);
  SendKey(F->SBarOrder, VK_RIGHT);
  SendKey(F->SBarOrder, VK_RIGHT);
  ASSERT_EQ(F->SBarOrder->Position(), 4);
  EXPECT_EQ(F->NLabOrder->DisplayText(), "4");
  EXPECT_EQ(F->DWT1->Order(), 4);
  expectChartShows(unitWavelet(4, 3));
  expectCurveDrawnThrough(unitWavelet(4, 3));
  demo_testing::WriteSnapshot(F.get(), "scaledecomp_order4");

  // The last coefficient is the narrowest wavelet; the first, the coarsest
  // approximation, is a constant 1/32 over the whole signal.
  SendKey(F->SBarCoeff, VK_END);
  ASSERT_EQ(F->SBarCoeff->Position(), 1024);
  expectChartShows(unitWavelet(4, 1024));
  SendKey(F->SBarCoeff, VK_RIGHT);
  EXPECT_EQ(F->SBarCoeff->Position(), 1024);
  SendKey(F->SBarCoeff, VK_HOME);
  ASSERT_EQ(F->SBarCoeff->Position(), 1);
  expectChartShows(unitWavelet(4, 1));
  TkxChartItem it;
  KX()->GetItem(700, it);
  EXPECT_NEAR(it.Y1, 1.0 / 32, 1e-12);
}

TEST_F(ScaledecompTest, EveryOrderTheBarOffersDraws) {
  SendKey(F->SBarOrder, VK_LEFT);
  EXPECT_EQ(F->SBarOrder->Position(), 1);
  for (int32_t order = 2; order <= 30; ++order) {
    SCOPED_TRACE(order);
    SendKey(F->SBarOrder, VK_RIGHT);
    ASSERT_EQ(F->SBarOrder->Position(), order);
    expectChartShows(unitWavelet(order, 2));
  }
  // The bar stops at 30, the highest order the wavelet takes.
  SendKey(F->SBarOrder, VK_RIGHT);
  EXPECT_EQ(F->SBarOrder->Position(), 30);
  EXPECT_EQ(F->DWT1->Order(), 30);
  expectCurveDrawnThrough(unitWavelet(30, 2));
}

TEST_F(ScaledecompTest, ExitClosesTheForm) {
  ASSERT_TRUE(F->Visible());
  SendClick(F->BButExit, 10, 10);
  EXPECT_FALSE(F->Visible());
}

// Every caption shows whole in the desktop's smoothed font.
TEST_F(ScaledecompTest, CaptionsFitTheirControls) {
  EXPECT_EQ(demo_testing::ClippedCaptions(F.get()), std::vector<std::string>());
}

} // namespace
} // namespace zyr
