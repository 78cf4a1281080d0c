// The Fourier synthesis demonstration, driven through its scroll bars and
// preset buttons and compared with the FFT component called directly.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "demo_testing.h"
#include "harmonix/umainfrm.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr {
namespace {

using demo_testing::CountPixels;
using harmonix::TForm1;

struct Preset {
  const char *Button;
  std::array<int32_t, 8> Real; // bars 1..8
  std::array<int32_t, 7> Imag; // bars 10..16
};

const Preset Presets[] = {
    {"Square", {0, -100, 0, 33, 0, -20, 0, 16}, {0, 0, 0, 0, 0, 0, 0}},
    {"Saw Tooth", {0, 0, 0, 0, 0, 0, 0, 0}, {-64, -32, -21, -16, -13, -11, -9}},
    {"Half Sine", {-32, -50, -21, 0, 4, 0, -2, 0}, {0, 0, 0, 0, 0, 0, 0}},
    {"Triangle", {0, 0, 0, 0, 0, 0, 0, 0}, {-81, 0, 9, 0, -3, 0, 2}},
    {"Reset", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
};

// The 256-point signal of the bar positions, straight from the FFT
// component: a bar at p gives -p / 100 x 256.
std::vector<double> synthesis(const std::array<int32_t, 8> &Real,
                              const std::array<int32_t, 7> &Imag) {
  TFastFourier fft(nullptr);
  fft.SetSpectrumSize(256);
  for (int32_t i = 1; i <= 8; ++i)
    fft.SetReal(i, -Real[size_t(i - 1)] / 100.0 * 256);
  for (int32_t i = 2; i <= 8; ++i)
    fft.SetImag(i, -Imag[size_t(i - 2)] / 100.0 * 256);
  fft.InverseTransform();
  std::vector<double> v(256);
  for (int32_t i = 1; i <= 256; ++i)
    v[size_t(i - 1)] = fft.GetReal(i);
  return v;
}

class HarmonixTest : public ::testing::Test {
protected:
  void SetUp() override {
    F = demo_testing::StartForm<TForm1>();
    // Every item rebuild ends with one rendering of the chart's data.
    F->Kartex1->OnDataRendered = [this](TObject *, TCanvas *, int32_t, int32_t) { ++Renders; };
    // Every change event of a bar is counted, then handled as the form does.
    for (int32_t n = 1; n <= 16; ++n)
      if (TScrollBar *bar = F->ScrollBar(n)) {
        TNotifyEvent handler = bar->OnChange;
        bar->OnChange = [this, handler](TObject *S) {
          ++Changes;
          handler(S);
        };
      }
  }
  TKartex *KX() const { return F->Kartex1; }
  TButton *ButtonOf(const std::string &Caption) const {
    for (TButton *b : {F->BButSquare, F->BButSaw, F->BButHalfSine, F->BButTriangle, F->BButReset})
      if (b->Caption() == Caption)
        return b;
    return nullptr;
  }
  // The chart holds a move-to at (1, s[1]) and line-tos at (i, s[(i - 1)
  // mod 256 + 1]) for i = 1..512 in the data colour.
  void expectTwoPeriodsOf(const std::vector<double> &Signal) {
    ASSERT_EQ(KX()->ItemCount(), 513);
    TkxChartItem it;
    KX()->GetItem(0, it);
    EXPECT_EQ(it.Kind, kxi_MoveTo);
    EXPECT_EQ(it.X1, 1);
    EXPECT_EQ(it.Y1, Signal[0]);
    for (int32_t i = 1; i <= 512; ++i) {
      KX()->GetItem(i, it);
      ASSERT_EQ(it.Kind, kxi_LineTo) << i;
      ASSERT_EQ(it.X1, i);
      ASSERT_EQ(it.Y1, Signal[size_t((i - 1) % 256)]) << i;
      ASSERT_EQ(it.Color, TColor(0x800000)) << i;
    }
  }

  std::unique_ptr<TForm1> F;
  int32_t Renders = 0;
  int32_t Changes = 0;
};

TEST_F(HarmonixTest, ChartStaysEmptyUntilTheFirstChange) {
  EXPECT_EQ(F->Caption(), "Fourier Synthesis by Inverse FFT");
  EXPECT_EQ(F->ClientWidth(), 656);
  EXPECT_EQ(F->ClientHeight(), 445);
  EXPECT_TRUE(F->PlottingEnabled);
  EXPECT_EQ(KX()->ItemCount(), 0);
  EXPECT_EQ(F->ScrollBar(9), nullptr);
  EXPECT_EQ(F->ScrollBar(17), nullptr);
  for (int32_t n : {1, 8, 10, 16}) {
    ASSERT_NE(F->ScrollBar(n), nullptr) << n;
    EXPECT_EQ(F->ScrollBar(n)->Kind(), sbVertical) << n;
    EXPECT_EQ(F->ScrollBar(n)->Min(), -100) << n;
    EXPECT_EQ(F->ScrollBar(n)->Max(), 100) << n;
    EXPECT_EQ(F->ScrollBar(n)->Position(), 0) << n;
  }
  EXPECT_EQ(KX()->Scale1X()->RangeHigh(), 500);
  EXPECT_EQ(KX()->Scale1Y()->RangeLow(), -5);
  EXPECT_EQ(KX()->GridStyle(), gsDotLines);
  EXPECT_EQ(KX()->MouseAction(), maZoomDrag);
  EXPECT_EQ(CountPixels(KX(), TColor(0x800000)), 0);
  demo_testing::WriteSnapshot(F.get(), "harmonix_empty");
}

TEST_F(HarmonixTest, EachPresetSetsItsBarsAndDrawsItsSynthesisOnce) {
  for (const Preset &p : Presets) {
    SCOPED_TRACE(p.Button);
    TButton *b = ButtonOf(p.Button);
    ASSERT_NE(b, nullptr);
    Renders = 0;
    SendClick(b, 10, 10);
    EXPECT_EQ(Renders, 1);
    for (int32_t i = 1; i <= 8; ++i)
      EXPECT_EQ(F->ScrollBar(i)->Position(), p.Real[size_t(i - 1)]) << i;
    for (int32_t i = 10; i <= 16; ++i)
      EXPECT_EQ(F->ScrollBar(i)->Position(), p.Imag[size_t(i - 10)]) << i;
    expectTwoPeriodsOf(synthesis(p.Real, p.Imag));
  }
}

TEST_F(HarmonixTest, APresetMovingAllFifteenBarsDrawsOnce) {
  // Every bar one step down (to 1) by keys: each change draws.
  int32_t bars = 0;
  for (int32_t n = 1; n <= 16; ++n)
    if (TScrollBar *bar = F->ScrollBar(n)) {
      SendKey(bar, VK_DOWN);
      ASSERT_EQ(bar->Position(), 1) << n;
      ++bars;
    }
  EXPECT_EQ(bars, 15);
  EXPECT_EQ(Changes, 15);
  EXPECT_EQ(Renders, 15);
  Changes = Renders = 0;
  SendClick(F->BButReset, 10, 10);
  EXPECT_EQ(Changes, 15);
  EXPECT_EQ(Renders, 1);
  EXPECT_TRUE(F->PlottingEnabled);
}

TEST_F(HarmonixTest, OnlyTheFirstBarGivesAConstant) {
  // Up three steps: the zero frequency at +3% of 256, a constant 0.03.
  for (int32_t k = 0; k < 3; ++k)
    SendKey(F->ScrollBar(1), VK_UP);
  ASSERT_EQ(F->ScrollBar(1)->Position(), -3);
  EXPECT_EQ(Renders, 3);
  const std::vector<double> signal = synthesis({-3, 0, 0, 0, 0, 0, 0, 0}, {});
  expectTwoPeriodsOf(signal);
  TkxChartItem it;
  for (int32_t i = 0; i <= 512; ++i) {
    KX()->GetItem(i, it);
    ASSERT_NEAR(it.Y1, 0.03, 1e-12) << i;
  }
}

TEST_F(HarmonixTest, ThumbUpMakesTheCoefficientPositive) {
  // Point 2 at +10% of 256: a cosine of amplitude 0.1 over one period.
  for (int32_t k = 0; k < 10; ++k)
    SendKey(F->ScrollBar(2), VK_UP);
  TkxChartItem first, half;
  KX()->GetItem(1, first);
  KX()->GetItem(129, half);
  EXPECT_NEAR(first.Y1, 0.1, 1e-12);
  EXPECT_NEAR(half.Y1, -0.1, 1e-12);
  // The imaginary part of point 2 (bar 10) up as well: a sine joins in,
  // with the sign the inverse transform gives it.
  for (int32_t k = 0; k < 10; ++k)
    SendKey(F->ScrollBar(10), VK_UP);
  expectTwoPeriodsOf(synthesis({0, -10, 0, 0, 0, 0, 0, 0}, {-10, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HarmonixTest, CurveRepeatsAfter256PointsOverXFrom1To512) {
  SendClick(F->BButHalfSine, 10, 10);
  TkxChartItem a, b;
  KX()->GetItem(1, a);
  EXPECT_EQ(a.X1, 1);
  KX()->GetItem(512, b);
  EXPECT_EQ(b.X1, 512);
  for (int32_t i = 1; i <= 256; ++i) {
    KX()->GetItem(i, a);
    KX()->GetItem(i + 256, b);
    ASSERT_EQ(a.Y1, b.Y1) << i;
  }
  demo_testing::WriteSnapshot(F.get(), "harmonix_halfsine");
}

TEST_F(HarmonixTest, ResetDrawsAFlatZeroLine) {
  SendClick(F->BButTriangle, 10, 10);
  SendClick(F->BButReset, 10, 10);
  TkxChartItem it;
  for (int32_t i = 0; i <= 512; ++i) {
    KX()->GetItem(i, it);
    ASSERT_EQ(it.Y1, 0) << i;
  }
  // On screen: data-coloured pixels only on the row of y = 0.
  int32_t px = 0, py = 0;
  KX()->WorldToPixel(1, 100, 0, px, py);
  const TRect area(KX()->MarginLeft(), KX()->MarginTop(), KX()->Width() - KX()->MarginRight() - 10,
                   KX()->Height() - KX()->MarginBottom() - 10);
  const int32_t all = CountPixels(KX(), TColor(0x800000), area);
  EXPECT_GT(all, 300);
  EXPECT_EQ(CountPixels(KX(), TColor(0x800000), TRect(area.Left, py, area.Right, py + 1)), all);
}

TEST_F(HarmonixTest, ExitClosesTheForm) {
  SendClick(F->BButExit, 10, 10);
  EXPECT_FALSE(F->Visible());
}

// Every caption shows whole in the desktop's smoothed font.
TEST_F(HarmonixTest, CaptionsFitTheirControls) {
  EXPECT_EQ(demo_testing::ClippedCaptions(F.get()), std::vector<std::string>());
}

} // namespace
} // namespace zyr
