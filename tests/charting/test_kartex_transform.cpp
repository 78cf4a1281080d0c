// Chart control: the world-to-pixel transforms of the layers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "charting/ZYR_kartex_p.h"
#include "kartex_support.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// A chart of Width 570 (chart area x 50..550) and the default height
// (chart area y 20..160), x and y range of layer 1 set.
std::unique_ptr<TKartex> chart570(double LoX, double HiX, double LoY, double HiY) {
  auto k = std::make_unique<TKartex>(nullptr);
  k->SetBounds(0, 0, 570, 200);
  k->Scale1X()->SetRangeHigh(HiX);
  k->Scale1X()->SetRangeLow(LoX);
  k->Scale1Y()->SetRangeHigh(HiY);
  k->Scale1Y()->SetRangeLow(LoY);
  return k;
}

TPoint toPixel(const TKartex &k, int32_t Layer, double X, double Y) {
  TPoint p;
  k.WorldToPixel(Layer, X, Y, p.X, p.Y);
  return p;
}

} // namespace

TEST(KartexTransform, LinearAxesMapTheRangeOntoTheChartArea) {
  auto k = chart570(0, 100, -10, 10);
  struct Case {
    double X, Y;
    int32_t PX, PY;
  };
  const Case cases[] = {
      {0, -10, 50, 160},
      {100, 10, 550, 20},
      {50, 0, 300, 90},
      {-100, 30, -450, -120},
      // Exact halves round to the even pixel: 52.5, 156.5 and 57.5, 149.5.
      {0.5, -9.5, 52, 156},
      {1.5, -8.5, 58, 150},
  };
  for (const Case &c : cases) {
    const TPoint p = toPixel(*k, 1, c.X, c.Y);
    EXPECT_EQ(p.X, c.PX) << c.X;
    EXPECT_EQ(p.Y, c.PY) << c.Y;
    // The inverse gives the world point back before rounding: a pixel on
    // the grid maps to its exact world value.
    double wx, wy;
    k->PixelToWorld(1, c.PX, c.PY, wx, wy);
    const TPoint back = toPixel(*k, 1, wx, wy);
    EXPECT_EQ(back.X, c.PX);
    EXPECT_EQ(back.Y, c.PY);
  }
  double wx, wy;
  k->PixelToWorld(1, 300, 90, wx, wy);
  EXPECT_DOUBLE_EQ(wx, 50);
  EXPECT_NEAR(wy, 0, 1e-12);
  // Layers are held to 1..16 both ways.
  EXPECT_EQ(toPixel(*k, 0, 100, 10).X, 550);
  EXPECT_EQ(toPixel(*k, 99, 0, 0).X, toPixel(*k, 16, 0, 0).X);
  k->PixelToWorld(-5, 300, 90, wx, wy);
  EXPECT_DOUBLE_EQ(wx, 50);
}

TEST(KartexTransform, ReversedAndOtherLayers) {
  auto k = chart570(0, 100, 0, 1);
  k->LayerScalePropsX(7)->SetRangeHigh(-100);
  k->LayerScalePropsX(7)->SetRangeLow(100);
  EXPECT_EQ(toPixel(*k, 7, 100, 0).X, 50);
  EXPECT_EQ(toPixel(*k, 7, -100, 0).X, 550);
  EXPECT_EQ(toPixel(*k, 7, 0, 0).X, 300);
  EXPECT_EQ(toPixel(*k, 1, 0, 0).X, 50);
  // Shadow and margins move the edges.
  k->SetShadowWidth(10);
  EXPECT_EQ(toPixel(*k, 1, 100, 1).X, 540);
  EXPECT_EQ(toPixel(*k, 1, 100, 0).Y, 150);
  EXPECT_EQ(toPixel(*k, 1, 100, 1).Y, 20);
}

TEST(KartexTransform, NarrowRangeFarFromZeroEndsOnTheEdges) {
  const double lo = 1.7e9, hi = 1.7e9 + 1e-5;
  auto k = chart570(lo, hi, 1.7e9, 1.7e9 + 1e-5);
  EXPECT_EQ(toPixel(*k, 1, lo, lo), TPoint(50, 160));
  EXPECT_EQ(toPixel(*k, 1, hi, hi), TPoint(550, 20));
  EXPECT_EQ(toPixel(*k, 1, lo + 0.5e-5, lo + 0.5e-5), TPoint(300, 90));
  double wx, wy;
  k->PixelToWorld(1, 50, 160, wx, wy);
  EXPECT_EQ(wx, lo);
  EXPECT_EQ(wy, lo);
  k->PixelToWorld(1, 550, 20, wx, wy);
  EXPECT_EQ(wx, hi);
  EXPECT_EQ(wy, hi);
}

TEST(KartexTransform, LogarithmicAxes) {
  auto k = chart570(1, 1000, 1, 100);
  k->Scale1X()->SetLogarithmic(true);
  k->Scale1Y()->SetLogarithmic(true);
  ASSERT_TRUE(k->Scale1X()->Logarithmic());
  EXPECT_EQ(toPixel(*k, 1, 1, 1), TPoint(50, 160));
  EXPECT_EQ(toPixel(*k, 1, 10, 10), TPoint(217, 90)); // a third / a half
  EXPECT_EQ(toPixel(*k, 1, 1000, 100), TPoint(550, 20));
  double wx, wy;
  k->PixelToWorld(1, 550, 90, wx, wy);
  EXPECT_NEAR(wx, 1000, 1e-9);
  EXPECT_NEAR(wy, 10, 1e-12);
  // Values a logarithm cannot take go to the control's edge on the low side.
  EXPECT_EQ(toPixel(*k, 1, 0, 0), TPoint(0, 200));
  EXPECT_EQ(toPixel(*k, 1, -5, 1e-101), TPoint(0, 200));
  k->Scale1X()->SetRangeLow(5000); // reversed
  k->Scale1Y()->SetRangeLow(500);
  EXPECT_EQ(toPixel(*k, 1, 0, 0), TPoint(570, 0));
}

TEST(KartexTransform, HugeValuesAndNaNAreHeld) {
  auto k = chart570(0, 100, 0, 100);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(toPixel(*k, 1, 1e300, -1e300), TPoint(2147483647, 2147483647));
  EXPECT_EQ(toPixel(*k, 1, -1e300, 1e300), TPoint(-2147483647, -2147483647));
  EXPECT_EQ(toPixel(*k, 1, inf, -inf), TPoint(2147483647, 2147483647));
  EXPECT_EQ(toPixel(*k, 1, nan, nan), TPoint(-2147483647, -2147483647));
}

TEST(KartexTransform, EmptyChartAreaMapsToTheMiddle) {
  TKartex k(nullptr);
  k.SetMarginLeft(300); // wider than the control
  k.SetMarginTop(250);
  EXPECT_EQ(k.ChartAreaWidth(), 0);
  EXPECT_EQ(k.ChartAreaHeight(), 0);
  for (double v : {-1e9, 0.0, 0.5, 1e9})
    EXPECT_EQ(toPixel(k, 1, v, v), TPoint(140, 100)) << v;
  EXPECT_EQ(k.ScaleFactorX(1), 0);
  EXPECT_EQ(k.ScaleFactorY(1), 0);
}

TEST(KartexTransform, LogarithmicEndAtOrBelowZeroRaises) {
  for (bool suppressed : {false, true}) {
    ChartForm f;
    auto k = f.Add();
    k->SetSuppressPaint(suppressed);
    PaintCounter paints;
    paints.Watch(*k);
    // While the axis settings are loading, logarithmic is taken as it
    // comes; the transform then finds the end at 0.
    try {
      k->Scale1X()->SetLogarithmic(true);
      ADD_FAILURE() << "no exception";
    } catch (const EZYRKartexError &e) {
      EXPECT_STREQ(e.what(), "Logarithmic axis must not be negative.");
    }
    EXPECT_EQ(k->SuppressPaint(), suppressed);
    EXPECT_EQ(paints[k.get()], 0);
    // Raised again by every transform computation until the range is mended.
    EXPECT_THROW(k->SetMarginLeft(60), EZYRKartexError);
    EXPECT_EQ(k->SuppressPaint(), suppressed);
    EXPECT_THROW(k->SetBounds(0, 0, 300, 220), EZYRKartexError);
    EXPECT_EQ(k->SuppressPaint(), suppressed);
    EXPECT_THROW(k->SetStandardLayout(kxl_X1Bottom_Y2Left), EZYRKartexError);
    EXPECT_EQ(k->SuppressPaint(), suppressed);
    k->Scale1X()->SetRangeLow(1);
    k->Scale1X()->SetRangeHigh(10);
    EXPECT_EQ(k->SuppressPaint(), suppressed);
    EXPECT_EQ(toPixel(*k, 1, 10, 0).X, 300 - 20);
  }
}

TEST(KartexTransform, LoadedChartRefusesLogarithmicOnARangeFromZero) {
  TKartex k(nullptr);
  k.Loaded();
  k.Scale1X()->SetLogarithmic(true);
  EXPECT_FALSE(k.Scale1X()->Logarithmic());
  k.Scale1X()->SetRangeLow(0.1);
  k.Scale1X()->SetLogarithmic(true);
  EXPECT_TRUE(k.Scale1X()->Logarithmic());
  EXPECT_EQ(toPixel(k, 1, 1, 0).X, 260);
  EXPECT_EQ(toPixel(k, 1, std::sqrt(0.1), 0).X, (50 + 260) / 2);
}

TEST(KartexTransform, LoadingTakesLogarithmicBeforeItsRange) {
  TKartex k(nullptr);
  k.SetLoading(true);
  // As a form resource may give them: logarithmic first, the range later.
  k.Scale1X()->SetLogarithmic(true);
  k.Scale1X()->SetRangeLow(1);
  k.Scale1X()->SetRangeHigh(100);
  EXPECT_TRUE(k.Scale1X()->Logarithmic());
  EXPECT_TRUE(k.Scale1X()->Loading());
  k.Loaded();
  EXPECT_FALSE(k.Scale1X()->Loading());
  EXPECT_FALSE(k.LayerScalePropsY(16)->Loading());
  EXPECT_EQ(toPixel(k, 1, 10, 0).X, (50 + 260) / 2);
  // After loading the check applies.
  k.Scale1Y()->SetLogarithmic(true);
  EXPECT_FALSE(k.Scale1Y()->Logarithmic());
}

// The double-precision path of the transform gives the pixel of the long
// double one for every value it accepts: random transforms and values, and
// values on and beside half pixels, where it must leave the rounding (halves
// to even) to the long double form.
TEST(KartexTransform, DoublePathGivesTheLongDoublePixel) {
  struct Axis {
    long double Factor, Offset, Anchor;
  };
  std::vector<Axis> axes = {{1, 0, 0}, {-1, 160, 0}, {0.1L, 50, -3}, {1e-7L, 20, 1e9L},
                            {3.0L / 7, 50, 1.0L / 3}, {-1080.0L / 2.4L, 1100, -1.2L},
                            {1e12L, 50, 1e-12L}};
  uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return double(seed >> 11) * 0x1p-53; // 0 .. 1
  };
  for (int i = 0; i < 40; ++i)
    axes.push_back({(long double)std::ldexp(next() - 0.5, int(next() * 40) - 20) / 3,
                    (long double)(next() * 2000) + 0.1L, (long double)std::ldexp(next(), 20) / 7});
  int checked = 0, fast = 0;
  for (const Axis &a : axes) {
    std::vector<double> values;
    for (int i = 0; i < 500; ++i) {
      // Values whose pixel lies in -1000 .. 3000, and far outside.
      const long double pixel = -1000 + next() * 4000;
      values.push_back(double(a.Anchor + (pixel - a.Offset) / a.Factor));
      values.push_back(double(a.Anchor + (pixel * 1e6L - a.Offset) / a.Factor));
    }
    for (int k = -3; k <= 3; ++k) {
      // The value of half pixel k + 0.5 and its neighbours.
      const double half = double(a.Anchor + (k + 0.5L - a.Offset) / a.Factor);
      values.push_back(half);
      values.push_back(std::nextafter(half, -INFINITY));
      values.push_back(std::nextafter(half, INFINITY));
    }
    for (double v : {0.0, -0.0, 1e300, -1e300, double(INFINITY), double(-INFINITY), double(NAN)})
      values.push_back(v);
    for (double v : values) {
      const int32_t expected = kxToPixel(kxAxisPixel(v, false, a.Factor, a.Offset, a.Anchor, 0));
      int32_t p = 0;
      fast += kxLinearPixelFast(v, a.Factor, a.Offset, a.Anchor, p);
      ASSERT_EQ(kxAxisToPixel(v, false, a.Factor, a.Offset, a.Anchor, 0), expected)
          << "v " << v << " factor " << double(a.Factor) << " offset " << double(a.Offset)
          << " anchor " << double(a.Anchor);
      ++checked;
    }
  }
  // Nearly every value of the pixel range takes the double path.
  EXPECT_GT(fast, checked / 3);
  // Exactly half a pixel: left to the long double rounding, halves to even.
  int32_t p = 7;
  EXPECT_FALSE(kxLinearPixelFast(2.5, 1, 0, 0, p));
  EXPECT_EQ(p, 7);
  EXPECT_EQ(kxAxisToPixel(2.5, false, 1, 0, 0, 0), 2);
  EXPECT_EQ(kxAxisToPixel(3.5, false, 1, 0, 0, 0), 4);
  EXPECT_FALSE(kxLinearPixelFast(1, 0, 5, 0, p)); // zero factor
}
