// Axis scale: settings and their corrections, the value/pixel transform.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "scale_support.h"

using namespace zyr;
using namespace zyr::scale_testing;

// ---- settings -------------------------------------------------------------------------

TEST(ScaleSettings, DefaultsOfANewScale) {
  TScale s(nullptr);
  EXPECT_EQ(s.Width(), 400);
  EXPECT_EQ(s.Height(), 400);
  EXPECT_TRUE(s.SuppressPaint());
  EXPECT_FALSE(s.Embedded());
  EXPECT_EQ(s.RangeLow(), 0);
  EXPECT_EQ(s.RangeHigh(), 100);
  EXPECT_EQ(s.DecPlaces(), -2);
  EXPECT_EQ(s.MinTicks(), 3);
  EXPECT_EQ(s.MarginLeft(), 20);
  EXPECT_EQ(s.ScaleType(), sctXB);
  EXPECT_EQ(s.LabelType(), ftNum);
  EXPECT_EQ(s.FrameStyle(), fsLowered);
  EXPECT_TRUE(s.ShortTicks());
  EXPECT_EQ(s.CaptionPosX(), 4);
  EXPECT_EQ(s.CaptionAlignment(), taCenter);
  EXPECT_EQ(s.DateFormat()->DateSeparator(), '-');
  EXPECT_EQ(s.DateFormat()->TimeSeparator(), ':');
  EXPECT_EQ(s.DateFormat()->YearLength(), ylYYYY);
  EXPECT_TRUE(s.DateFormat()->MonthName());
  EXPECT_EQ(s.DateFormat()->DateForTime(), dtOnePerDay);
  EXPECT_EQ(s.DateFormat()->DateOrder(), doDDMMYY);
  EXPECT_EQ(s.NumTicks(), 0);
  EXPECT_EQ(s.GetTickPos(1), 0);
}

TEST(ScaleSettings, OutOfRangeValuesAreCorrected) {
  TScale s(nullptr);
  struct Case {
    int32_t set, dec, min;
  } cases[] = {{-7, -3, 2}, {20, 12, 10}, {1, 1, 2}, {15, 12, 10}, {0, 0, 0}, {-2, -2, 2}};
  for (const Case &c : cases) {
    s.SetDecPlaces(c.set);
    s.SetMinTicks(c.set);
    EXPECT_EQ(s.DecPlaces(), c.dec) << c.set;
    EXPECT_EQ(s.MinTicks(), c.min) << c.set;
  }
  s.SetMarginTop(-5);
  s.SetMarginBottom(-1);
  s.SetMarginLeft(-100);
  s.SetMarginRight(7);
  EXPECT_EQ(s.MarginTop(), 0);
  EXPECT_EQ(s.MarginBottom(), 0);
  EXPECT_EQ(s.MarginLeft(), 0);
  EXPECT_EQ(s.MarginRight(), 7);
}

TEST(ScaleSettings, EqualRangeEndsAreMadeDifferent) {
  TScale s(nullptr);
  s.SetRangeLow(5);
  s.SetRangeHigh(5);
  EXPECT_EQ(s.RangeLow(), 6);
  EXPECT_EQ(s.RangeHigh(), 5);

  s.SetRange(0, 10);
  s.SetRangeHigh(5);
  s.SetRangeLow(5);
  EXPECT_EQ(s.RangeLow(), 5);
  EXPECT_EQ(s.RangeHigh(), 6);

  s.SetRange(3, 3);
  EXPECT_EQ(s.RangeLow(), 3);
  EXPECT_EQ(s.RangeHigh(), 4);

  // Ends that are not numbers are refused one by one, and ignored as a pair.
  EXPECT_THROW(s.SetRangeLow(std::nan("")), ERangeError);
  EXPECT_THROW(s.SetRangeHigh(INFINITY), ERangeError);
  s.SetRange(0, -INFINITY);
  EXPECT_EQ(s.RangeLow(), 3);
  EXPECT_EQ(s.RangeHigh(), 4);
}

TEST(ScaleSettings, LabelTypeSideEffects) {
  TScale s(nullptr);
  s.SetLogarithmic(true); // accepted while initialising
  EXPECT_TRUE(s.Logarithmic());
  s.SetLabelType(ftDateTime);
  EXPECT_FALSE(s.Logarithmic());
  s.SetDecPlaces(-1);
  s.SetLabelType(ftTime);
  EXPECT_EQ(s.DecPlaces(), 4);
}

TEST(ScaleSettings, LogarithmicAfterLoadingNeedsAPositiveRange) {
  TScale s(nullptr);
  s.SetRange(0, 100);
  s.SetLogarithmic(true); // still initialising: accepted on any range
  EXPECT_TRUE(s.Logarithmic());
  s.SetLogarithmic(false);
  s.Loaded();

  s.SetLogarithmic(true);
  EXPECT_FALSE(s.Logarithmic()); // RangeLow 0
  s.SetRange(1e-101, 10);
  s.SetLogarithmic(true);
  EXPECT_FALSE(s.Logarithmic());
  s.SetRange(1e-100, 10);
  s.SetLogarithmic(true);
  EXPECT_TRUE(s.Logarithmic());
  s.SetLogarithmic(false);
  s.SetLabelType(ftDateTime);
  s.SetLogarithmic(true);
  EXPECT_FALSE(s.Logarithmic());
}

TEST(ScaleSettings, ColorSchemeSetsTheFrameColours) {
  TScale s(nullptr);
  s.SetColorScheme(csSystem);
  EXPECT_EQ(s.ColorScheme(), csSystem);
  s.SetColorScheme(csBWG);
  EXPECT_EQ(s.ColorScheme(), csBWG);
}

TEST(ScaleSettings, DateFormatIsCopiedAndItsChangesRepaint) {
  auto s = MakeScale(sctXB, 200, 60);
  TBitmap b(200, 60);
  s->SetRenderTarget(b.Canvas(), 0, 0);
  s->SetSuppressPaint(false);
  int renders = 0;
  s->OnAfterScaleRendered = [&](TObject *, TCanvas *) { ++renders; };
  TDTLabel other;
  other.SetDateSeparator('/');
  other.SetYearLength(ylYY);
  s->SetDateFormat(&other);
  EXPECT_NE(s->DateFormat(), &other);
  EXPECT_EQ(s->DateFormat()->DateSeparator(), '/');
  EXPECT_EQ(s->DateFormat()->YearLength(), ylYY);
  EXPECT_EQ(renders, 1);
  s->DateFormat()->SetTimeFormat(tfAMPM);
  EXPECT_EQ(renders, 2);
}

TEST(ScaleSettings, AssignCopiesSettingsAndTicksButNotTheRenderCanvas) {
  auto a = MakeScale(sctYR, 300, 200);
  TBitmap b(300, 200);
  a->SetRange(-5, 5);
  a->SetMinTicks(7);
  a->SetDecPlaces(3);
  a->SetMarginLeft(11);
  a->SetCaption("volts");
  a->SetScaleInscript("&V");
  a->SetUserTickText("a|b");
  a->SetLabelType(ftUserText);
  a->SetRenderTarget(b.Canvas(), 3, 4);
  a->SetEmbedded(true);
  a->DateFormat()->SetDateOrder(doYYMMDD);
  int fired = 0;
  a->OnBeforeTickLabel = [&](TObject *, TScaleType, double, std::string &) { ++fired; };
  a->ForcePaint();
  ASSERT_GT(a->NumTicks(), 0);

  TScale c(nullptr);
  c.Assign(a.get());
  EXPECT_EQ(c.ScaleType(), sctYR);
  EXPECT_EQ(c.RangeLow(), -5);
  EXPECT_EQ(c.RangeHigh(), 5);
  EXPECT_EQ(c.MinTicks(), 7);
  EXPECT_EQ(c.DecPlaces(), 3);
  EXPECT_EQ(c.MarginLeft(), 11);
  EXPECT_EQ(c.Caption(), "volts");
  EXPECT_EQ(c.ScaleInscript(), "&V");
  EXPECT_EQ(c.UserTickText(), "a|b");
  EXPECT_EQ(c.LabelType(), ftUserText);
  EXPECT_EQ(c.DateFormat()->DateOrder(), doYYMMDD);
  EXPECT_TRUE(c.Embedded());
  EXPECT_EQ(c.RenderCanvas(), nullptr);
  EXPECT_EQ(c.RenderOffsetX(), 3);
  EXPECT_EQ(c.RenderOffsetY(), 4);
  EXPECT_EQ(c.TransformFactor(), a->TransformFactor());
  EXPECT_EQ(c.TransformOffset(), a->TransformOffset());
  ASSERT_EQ(c.NumTicks(), a->NumTicks());
  for (int32_t i = 1; i <= c.NumTicks(); ++i)
    EXPECT_EQ(c.GetTickPos(i), a->GetTickPos(i));
  ASSERT_TRUE(c.OnBeforeTickLabel);

  // AssignTo hands a scale destination to its Assign.
  TScale d(nullptr);
  a->SetMinTicks(4);
  d.Assign(static_cast<TPersistent *>(a.get()));
  EXPECT_EQ(d.MinTicks(), 4);

  // Other sources are refused by the inherited Assign.
  TDTLabel other;
  EXPECT_THROW(c.Assign(&other), EConvertError);
}

// ---- transform ------------------------------------------------------------------------

// A 440-pixel axis with margins of 20 has the extent 399: 20 .. 419.
TEST(ScaleTransform, LinearAxesOfBothOrientations) {
  struct Case {
    TScaleType type;
    double low, high, value;
    int32_t pixel;
  } cases[] = {
      {sctXB, 0, 399, 0, 20},    {sctXB, 0, 399, 399, 419}, {sctXB, 0, 399, 100, 120},
      {sctXT, 0, 399, 0.5, 20},  {sctXT, 0, 399, 1.5, 22}, // halves to even
      {sctXB, 399, 0, 399, 20},  {sctXB, 399, 0, 0, 419},  // reversed range
      {sctYL, 0, 399, 399, 20},  {sctYL, 0, 399, 0, 419},  // higher values higher up
      {sctYR, 399, 0, 399, 419}, {sctYR, 399, 0, 0, 20},   // reversed vertical
      {sctXB, -1, 1, 0, 220},    {sctYL, -1, 1, 0, 220},
  };
  for (const Case &c : cases) {
    auto s = MakeScale(c.type, 440, 440);
    s->SetRange(c.low, c.high);
    EXPECT_EQ(s->ValueToPixel(c.value), c.pixel)
        << int(c.type) << " " << c.low << ".." << c.high << " at " << c.value;
    EXPECT_NEAR(s->PixelToValue(s->ValueToPixel(c.value)), c.value,
                std::fabs(c.high - c.low) / 399.0);
  }
}

TEST(ScaleTransform, MarginsMoveTheAxis) {
  auto s = MakeScale(sctXB, 440, 100);
  s->SetRange(0, 100);
  s->SetMarginLeft(40);
  s->SetMarginRight(0);
  EXPECT_EQ(s->ValueToPixel(0), 40);
  EXPECT_EQ(s->ValueToPixel(100), 439);
  auto v = MakeScale(sctYR, 100, 300);
  v->SetRange(0, 100);
  v->SetMarginTop(50);
  v->SetMarginBottom(49);
  EXPECT_EQ(v->ValueToPixel(100), 50);
  EXPECT_EQ(v->ValueToPixel(0), 250);
}

TEST(ScaleTransform, WithoutExtentEveryValueMapsToTheMiddle) {
  auto h = MakeScale(sctXB, 41, 100);
  auto v = MakeScale(sctYL, 100, 30);
  for (TScale *s : {h.get(), v.get()}) {
    s->SetRange(0, 1000);
    EXPECT_EQ(s->TransformFactor(), 0);
    for (double x : {-1e9, 0.0, 500.0, 1e9})
      EXPECT_EQ(s->ValueToPixel(x), s == h.get() ? 20 : 15);
    EXPECT_EQ(s->PixelToValue(3), 500); // the middle of the range
  }
}

TEST(ScaleTransform, LogarithmicMapping) {
  auto s = MakeScale(sctXB, 440, 100);
  s->SetRange(1, 1000);
  s->SetLogarithmic(true);
  EXPECT_EQ(s->ValueToPixel(1), 20);
  EXPECT_EQ(s->ValueToPixel(10), 153);
  EXPECT_EQ(s->ValueToPixel(100), 286);
  EXPECT_EQ(s->ValueToPixel(1000), 419);
  EXPECT_NEAR(s->PixelToValue(153), 10, 0.1);
  // Values beyond the logarithm's reach: the low edge of the control.
  EXPECT_EQ(s->ValueToPixel(0), 0);
  EXPECT_EQ(s->ValueToPixel(-5), 0);
  s->SetRange(1000, 1);
  EXPECT_EQ(s->ValueToPixel(1000), 20);
  EXPECT_EQ(s->ValueToPixel(0), 440);

  auto v = MakeScale(sctYL, 100, 440);
  v->SetRange(1, 1000);
  v->SetLogarithmic(true);
  EXPECT_EQ(v->ValueToPixel(1000), 20);
  EXPECT_EQ(v->ValueToPixel(10), 286);
  EXPECT_EQ(v->ValueToPixel(1e-200), 440);

  // A range reaching 0 keeps the previous transform.
  const double f = v->TransformFactor(), o = v->TransformOffset();
  v->SetRange(0, 50);
  EXPECT_EQ(v->TransformFactor(), f);
  EXPECT_EQ(v->TransformOffset(), o);
}

TEST(ScaleTransform, PixelsAreClampedToThe32BitRange) {
  auto s = MakeScale(sctXB, 441, 100);
  s->SetRange(0, 400); // factor 1, offset 20
  EXPECT_EQ(s->TransformFactor(), 1);
  EXPECT_EQ(s->ValueToPixel(1e300), 2147483647);
  EXPECT_EQ(s->ValueToPixel(-1e300), -2147483647);
  EXPECT_EQ(s->ValueToPixel(2147483600.0), 2147483620);
  EXPECT_EQ(s->ValueToPixel(2147483640.0), 2147483647);
}

// Ranges far from 0 and very narrow ones: factor x v + offset would cancel
// (1.7e9 .. 1.7e9 + 1e-5 put its ends at 16 and 376). Width and height 400
// with margins of 20 give the extent 359: 20 .. 379.
TEST(ScaleTransform, NarrowRangesFarFromZeroMapTheirEndsToTheMargins) {
  struct Case {
    TScaleType type;
    bool log;
    double low, high;
  } cases[] = {
      {sctXB, false, 1.7e9, 1.7e9 + 1e-5},           // Unix seconds, a 10 us zoom
      {sctXB, false, 45000, 45000 + 1e-11},          // days
      {sctYL, false, 1.7e9, 1.7e9 + 1e-5},           //
      {sctXT, false, 1.7e9 + 1e-5, 1.7e9},           // reversed
      {sctYR, false, -2e15, -2e15 + 0.5},            //
      {sctXB, false, 1e300, 1e300 * (1 + 1e-13)},    //
      {sctXB, true, 1e9, 1e9 * (1 + 1e-12)},         // ln 1e9 alone is only good to 4e-15
      {sctYL, true, 3e-90, 3e-90 * (1 + 1e-12)},     //
      {sctXB, false, -1e308, 1e308},                 // the width overflows
      {sctYL, false, -1.7e308, 1.7e308},             //
      {sctXB, false, 0, 5e-324},                     // the narrowest width
      {sctXB, true, 2e-100, 1e300},                  // nearly the widest logarithmic range
  };
  for (const Case &c : cases) {
    auto s = MakeScale(c.type, 400, 400);
    s->SetRange(c.low, c.high);
    s->SetLogarithmic(c.log);
    const bool horiz = c.type == sctXB || c.type == sctXT;
    // The low end lies left (horizontal) or at the bottom (vertical).
    const int32_t lowPix = horiz ? 20 : 379, highPix = horiz ? 379 : 20;
    const std::string what = std::to_string(int(c.type)) + (c.log ? " log " : " ") +
                             testing::PrintToString(c.low) + " .. " +
                             testing::PrintToString(c.high);
    EXPECT_EQ(s->ValueToPixel(c.low), lowPix) << what;
    EXPECT_EQ(s->ValueToPixel(c.high), highPix) << what;
    // The middle of the range in the middle of the axis.
    const double mid = c.log ? std::sqrt(c.low) * std::sqrt(c.high) : c.low / 2 + c.high / 2;
    if (mid != c.low && mid != c.high) {
      EXPECT_NEAR(s->ValueToPixel(mid), 199.5, 0.5) << what;
    }
    // The inverse gives the ends back within a few units in the last place
    // (of the logarithm, when logarithmic).
    const double lnr = std::fabs(c.high - c.low) < c.low ? std::log1p((c.high - c.low) / c.low)
                                                         : std::log(c.high) - std::log(c.low);
    const double tol = 4 * std::numeric_limits<double>::epsilon() * (c.log ? 1 + lnr : 1);
    EXPECT_NEAR(s->PixelToValue(lowPix), c.low, tol * std::fabs(c.low) + 5e-324) << what;
    EXPECT_NEAR(s->PixelToValue(highPix), c.high, tol * std::fabs(c.high) + 5e-324) << what;
    const double perPixel =
        c.log ? mid * std::expm1(std::fabs(lnr) / 359) : std::fabs(c.high / 2 - c.low / 2) / 179.5;
    EXPECT_NEAR(s->PixelToValue(200), mid, perPixel + tol * std::fabs(mid) + 5e-324) << what;
  }
}

// The anchored transform keeps its older faces: the offset is still the
// pixel of value 0, Assign carries the anchor, and a logarithmic range with
// an end <= 0 keeps the whole previous mapping.
TEST(ScaleTransform, AnchorIsCopiedAndKeptWithTheTransform) {
  auto s = MakeScale(sctXB, 400, 100);
  s->SetRange(-50, 50);
  EXPECT_DOUBLE_EQ(s->TransformOffset(), 20 + 359.0 / 2);
  EXPECT_DOUBLE_EQ(s->TransformFactor(), 3.59);
  EXPECT_EQ(s->TransformAnchorValue(), -50);
  EXPECT_EQ(s->TransformAnchorPixel(), 20);

  s->SetRange(1.7e9, 1.7e9 + 1e-5);
  TScale c(nullptr);
  c.SetBounds(0, 0, 50, 50); // no extent of its own
  c.Assign(s.get());
  EXPECT_EQ(c.TransformAnchorValue(), 1.7e9);
  EXPECT_EQ(c.TransformFactor(), s->TransformFactor());
  EXPECT_EQ(c.TransformOffset(), s->TransformOffset());
  EXPECT_EQ(c.ValueToPixel(1.7e9 + 1e-5), 379);
  EXPECT_EQ(c.ValueToPixel(1.7e9 + 5e-6), s->ValueToPixel(1.7e9 + 5e-6));

  auto v = MakeScale(sctYL, 100, 400);
  v->SetRange(1e9, 1e9 * (1 + 1e-12));
  v->SetLogarithmic(true);
  const double mid = 1e9 * (1 + 0.5e-12);
  const int32_t before = v->ValueToPixel(mid);
  v->SetRange(0, 1e9);
  EXPECT_EQ(v->ValueToPixel(mid), before);
  EXPECT_EQ(v->TransformAnchorValue(), 1e9 * (1 + 1e-12));
}

// The widest range still spreads its ticks over the axis and labels them:
// one pixel for all of them (factor 0) drew every label on top of the others.
TEST(ScaleTransform, TicksOfARangeWhoseWidthOverflowsAreSpread) {
  for (TScaleType type : {sctXB, sctYL}) {
    auto s = MakeScale(type, 400, 400);
    s->SetRange(-1e308, 1e308);
    const TScaleTickPlan plan = s->PlanTicks();
    std::vector<int32_t> pos;
    for (const TScaleTick &t : plan.Ticks)
      if (t.Labelled)
        pos.push_back(t.Pos);
    ASSERT_GE(pos.size(), 3u);
    for (size_t i = 1; i < pos.size(); ++i)
      EXPECT_GE(std::abs(pos[i] - pos[i - 1]), 20) << int(type) << " tick " << i;
    // Only the tick at 0 (up to the ticks' rounding, 1e-14 of the width) is
    // labelled as zero: a value divided by the infinite width made every
    // label "0.0".
    const std::vector<double> values = Values(plan, true);
    const std::vector<std::string> texts = Texts(plan);
    int zeros = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i] == "0.0", std::fabs(values[i]) < 2e294) << texts[i] << " at " << values[i];
      zeros += texts[i] == "0.0";
    }
    EXPECT_EQ(zeros, 1);
  }
}
