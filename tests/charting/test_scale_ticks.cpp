// Axis scale: tick planning (linear and logarithmic), automatic decimal
// places and the tick-value list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scale_support.h"

using namespace zyr;
using namespace zyr::scale_testing;

// A 0..100 range on a 440-pixel bottom axis gives labelled ticks every 20 and short ticks every 5.
// The plan lists every short tick first and then the labelled ones, so values such as 20 appear
// twice: once at index 4 and again at index 22.
TEST(ScaleTicks, LinearRangeGivesNiceLongAndShortTicks) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetRange(0, 100);
  const TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(p.Kind, tkNumeric);
  EXPECT_EQ(p.Decimals, 0);
  EXPECT_EQ(Values(p, true), (std::vector<double>{0, 20, 40, 60, 80, 100}));
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
  // 21 short ticks every 5, then the 6 long ones.
  ASSERT_EQ(p.Ticks.size(), 27u);
  // The first 21 entries are the short pass 0, 5, ..., 100. Each is unlabelled and 4 pixels long
  // on this horizontal axis.
  for (size_t i = 0; i < 21; ++i) {
    EXPECT_DOUBLE_EQ(p.Ticks[i].Value, 5.0 * double(i));
    EXPECT_EQ(p.Ticks[i].Length, 4);
    EXPECT_FALSE(p.Ticks[i].Labelled);
  }
  // Each tick's Pos equals ValueToPixel of its value, so the plan and the transform agree.
  // Labelled ticks on a bottom axis are 7 pixels long.
  for (const TScaleTick &t : p.Ticks) {
    EXPECT_EQ(t.Pos, s->ValueToPixel(t.Value));
    if (t.Labelled) {
      EXPECT_EQ(t.Length, 7);
    }
  }
  EXPECT_EQ(p.Ticks[22].Pos, 100); // 20 -> 20 + 20 x 399/100 = 99.8
}

// A left axis running from 10 down to -10, with short ticks switched off, steps by 5. The labels
// carry one decimal place.
TEST(ScaleTicks, DescendingAndVerticalAxes) {
  auto s = MakeScale(sctYL, 60, 440);
  s->SetRange(10, -10);
  s->SetShortTicks(false);
  const TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(Values(p, false), (std::vector<double>{10, 5, 0, -5, -10}));
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"10.0", "5.0", "0.0", "-5.0", "-10.0"}));
  for (const TScaleTick &t : p.Ticks)
    EXPECT_EQ(t.Length, 6);
  EXPECT_EQ(p.Ticks.front().Pos, 419); // a descending vertical axis has its low end at the top
  EXPECT_EQ(p.Ticks.back().Pos, 20);
}

// Painting stores tick values in the scale's tick list. The expected counts show which ticks each
// axis type records with and without short ticks.
TEST(ScaleTicks, TickListRecordsWhatEachRendererRecords) {
  struct Case {
    TScaleType type;
    bool shortTicks;
    size_t count;
  } cases[] = {
      {sctXB, true, 21}, // short ticks only
      {sctXB, false, 6}, // long ticks
      {sctYL, true, 27}, // short ticks, then the long ones again
      {sctYR, false, 6},
  };
  for (const Case &c : cases) {
    auto s = MakeScale(c.type, 440, 440);
    s->SetRange(0, 100);
    s->SetShortTicks(c.shortTicks);
    TBitmap b(440, 440);
    s->SetRenderTarget(b.Canvas(), 0, 0);
    s->ForcePaint();
    const std::vector<double> rec = Recorded(*s);
    EXPECT_EQ(rec.size(), c.count) << int(c.type) << c.shortTicks;
    // In the 27-entry list, entry 20 is the last short tick (100). Entries 21..26 repeat the
    // labelled ticks, starting again at 0.
    if (c.count == 27) {
      EXPECT_EQ(rec[20], 100);
      EXPECT_EQ(rec[21], 0);
      EXPECT_EQ(rec[26], 100);
    }
    // GetTickPos returns 0 both for index 0 and for one past the count. The list is therefore read
    // from 1, and out-of-range reads give 0.
    EXPECT_EQ(s->GetTickPos(0), 0);
    EXPECT_EQ(s->GetTickPos(int32_t(c.count) + 1), 0);
  }
}

// A 1..1000 logarithmic axis has three decades. MinTicks decides whether only the decade starts
// are labelled, or the 1-2-5 ticks as well.
TEST(ScaleTicks, LogarithmicDecadesAndTheirSubdivisions) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetRange(1, 1000);
  s->SetLogarithmic(true);
  s->SetMinTicks(3); // D = 3: decades only
  TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(p.Kind, tkLog);
  EXPECT_EQ(Values(p, false), (std::vector<double>{1, 10, 100, 1000}));
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"1", "10", "100", "1000"}));

  s->SetMinTicks(4); // 4 > 3.5: 2 and 5 labelled, 3, 4, 6..9 short
  p = s->PlanTicks();
  EXPECT_EQ(Values(p, true), (std::vector<double>{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}));
  std::vector<double> unlabelled;
  for (const TScaleTick &t : p.Ticks)
    if (!t.Labelled) {
      unlabelled.push_back(t.Value);
      EXPECT_EQ(t.Length, 4);
    } else {
      EXPECT_EQ(t.Length, 7);
    }
  // The short ticks are 3, 4 and 6..9 times each decade start. They are compared within a relative
  // 1e-9 of each expected value.
  const std::vector<double> expect{3,  4,  6,  7,   8,   9,   30,  40,  60,
                                   70, 80, 90, 300, 400, 600, 700, 800, 900};
  ASSERT_EQ(unlabelled.size(), expect.size());
  for (size_t i = 0; i < expect.size(); ++i)
    EXPECT_NEAR(unlabelled[i], expect[i], 1e-9 * expect[i]);
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"1", "2", "5", "10", "20", "50", "100", "200",
                                                "500", "1000"}));

  // Without short ticks, only the ten labelled 1-2-5 ticks remain.
  s->SetShortTicks(false);
  EXPECT_EQ(s->PlanTicks().Ticks.size(), 10u);

  // Vertical logarithmic ticks are all 6 pixels long.
  s->SetScaleType(sctYL);
  s->SetShortTicks(true);
  for (const TScaleTick &t : s->PlanTicks().Ticks)
    EXPECT_EQ(t.Length, 6);
}

TEST(ScaleTicks, LogarithmicLabelForms) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLogarithmic(true);
  s->SetMinTicks(3);
  s->SetRange(0.01, 10);
  // With the scale's initial decimal setting, decade labels print without trailing zeros, even
  // though AutoDecPlaces gives 3 for 0.01..10.
  EXPECT_EQ(Texts(s->PlanTicks()), (std::vector<std::string>{"0.01", "0.1", "1", "10"}));
  s->SetDecPlaces(-3); // decade exponents; 2x and 5x unlabelled texts
  EXPECT_EQ(Texts(s->PlanTicks()), (std::vector<std::string>{"-2", "-1", "0", "1"}));
  // With ten ticks under -3, each decade start shows its exponent and the two ticks between them
  // carry empty text.
  s->SetMinTicks(10);
  EXPECT_EQ(Texts(s->PlanTicks()),
            (std::vector<std::string>{"-2", "", "", "-1", "", "", "0", "", "", "1"}));
  s->SetDecPlaces(2); // a setting other than -2 keeps its zeros
  s->SetMinTicks(3);
  EXPECT_EQ(Texts(s->PlanTicks()), (std::vector<std::string>{"0.01", "0.10", "1.00", "10.00"}));
  // A setting of -1 writes scientific notation: a leading blank, one decimal and a signed
  // two-digit exponent.
  s->SetDecPlaces(-1);
  EXPECT_EQ(Texts(s->PlanTicks()),
            (std::vector<std::string>{" 1.0E-02", " 1.0E-01", " 1.0E+00", " 1.0E+01"}));
}

// 1..5 spans less than one decade, so the plan uses numeric steps of 1. Pixels still come from the
// logarithmic transform: 1 lands at 20 and 5 at 419.
TEST(ScaleTicks, LogarithmicRangeUnderADecadeFallsBackToLinear) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetRange(1, 5);
  s->SetLogarithmic(true);
  const TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(p.Kind, tkNumeric);
  EXPECT_EQ(Values(p, true), (std::vector<double>{1, 2, 3, 4, 5}));
  // Still placed by the logarithmic transform.
  EXPECT_EQ(p.Ticks.back().Pos, 419);
  EXPECT_EQ(p.Ticks.back().Pos, s->ValueToPixel(5));
  EXPECT_EQ(s->ValueToPixel(1), 20);
  EXPECT_EQ(s->PlanTicks().Ticks.size(), Values(p, false).size());
}

TEST(ScaleTicks, AutomaticDecimalPlaces) {
  struct Case {
    bool log;
    double low, high;
    int32_t setting, expect;
  } cases[] = {
      {false, 0, 1, -2, 2},       {false, 0, 10, -2, 1},    {false, 0, 50, -2, 0},
      {false, 0, 0.1, -2, 3},     {false, 0, 0.5, -2, 2},   {false, 0, 100, -2, 0},
      {false, 0, 1e6, -2, -1},    {false, 0, 1e-4, -2, -1}, {false, 5, -5, -3, 1},
      {false, 0, 1, 3, 3},        {false, 0, 1, -1, -1},    {false, 0, 1, 0, 0},
      {true, 1, 1000, -2, 0},     {true, 0.01, 10, -2, 3},  {true, 1, 1e7, -2, -1},
      {true, 1e-9, 1e-4, -2, -1}, {true, 1, 1000, -3, -3},  {true, 1, 1000, 2, 2},
      {true, 1, 5, -2, 1}, // under a decade: the linear rule (r = 4)
  };
  for (const Case &c : cases) {
    auto s = MakeScale(sctXB, 440, 60);
    s->SetRange(c.low, c.high);
    s->SetLogarithmic(c.log);
    s->SetDecPlaces(c.setting);
    EXPECT_EQ(s->AutoDecPlaces(), c.expect)
        << c.log << " " << c.low << ".." << c.high << " " << c.setting;
  }
}

// With MinTicks 0, spacing can shrink to whole units. The cases below check that tick counts stay
// bounded for ranges up to 1e15, including ones running downward.
TEST(ScaleTicks, UnitSpacingOnAWideRangeStaysBounded) {
  auto s = MakeScale(sctYL, 60, 440);
  s->SetMinTicks(0);
  s->SetRange(0, 10); // unit spacing with 5 short intervals
  TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(Values(p, true).size(), 11u);
  EXPECT_DOUBLE_EQ(p.Ticks[1].Value, 0.2);
  // Falling: the same units from the low end down.
  s->SetRange(10.5, 0);
  p = s->PlanTicks();
  std::vector<double> falling = Values(p, true);
  ASSERT_EQ(falling.size(), 11u);
  // The top tick is 10, the last whole unit at or below 10.5.
  EXPECT_EQ(falling.front(), 10);
  EXPECT_EQ(falling.back(), 0);

  // For each range, both the short and the labelled counts stay within MaxRecordedTicks + 2. At
  // least 10 labels appear, and the last labelled value equals the high end, including -1e12 below
  // the low end 0.
  for (double high : {1e3, 1e9, 1e15, -1e12}) {
    s->SetRange(0, high);
    p = s->PlanTicks();
    size_t shorts = 0, longs = 0;
    for (const TScaleTick &t : p.Ticks)
      (t.Labelled ? longs : shorts) += 1;
    EXPECT_LE(shorts, size_t(MaxRecordedTicks) + 2) << high;
    EXPECT_LE(longs, size_t(MaxRecordedTicks) + 2) << high;
    EXPECT_GE(longs, 10u) << high;
    EXPECT_EQ(p.Ticks.front().Value, 0);
    EXPECT_EQ(Values(p, true).back(), high) << high;
    TBitmap b(60, 440);
    s->SetRenderTarget(b.Canvas(), 0, 0);
    s->ForcePaint();
    EXPECT_LE(s->NumTicks(), MaxRecordedTicks);
  }
}

// The axis covers 301 decades. The draw callback fires once for each, while the tick list keeps
// only the first 250. Entry 250 is therefore 1e-150 times 10^249 = 1e99, and entry 251 reads 0.
TEST(ScaleTicks, TickListHoldsAt250Values) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetRange(1e-150, 1e150); // 301 decade ticks
  s->SetLogarithmic(true);
  TBitmap b(440, 60);
  s->SetRenderTarget(b.Canvas(), 0, 0);
  int drawn = 0;
  s->OnScaleTickDrawn = [&](TObject *, TCanvas *, TScaleType, double, int32_t, int32_t) {
    ++drawn;
  };
  s->ForcePaint();
  EXPECT_EQ(drawn, 301);
  EXPECT_EQ(s->NumTicks(), 250);
  EXPECT_NEAR(s->GetTickPos(250), 1e99, 1e85);
  EXPECT_EQ(s->GetTickPos(251), 0);
}

// Ends of ±1e300 still give ticks. A logarithmic scale with a negative low end plans nothing
// (tkNone), while the smallest positive double as low end still gives log ticks that end at 1.
TEST(ScaleTicks, NothingIsPlannedWithoutAUsableRange) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetRange(1e300, -1e300); // still finite; planned without overflow trouble
  EXPECT_FALSE(s->PlanTicks().Ticks.empty());
  s->SetRange(-5, 50);
  s->SetLogarithmic(true); // accepted while initialising
  EXPECT_EQ(s->PlanTicks().Kind, tkNone);
  // The smallest positive double as the low end (accepted while initialising).
  s->SetRange(5e-324, 1);
  EXPECT_EQ(s->PlanTicks().Kind, tkLog);
  EXPECT_EQ(Values(s->PlanTicks(), true).back(), 1);
  // Equal ends that stay equal after adding 1.
  s->SetLogarithmic(false);
  // Doubles near 1e17 are 16 apart, so 1e17 + 1 rounds back to 1e17. The range stays empty and no
  // ticks are planned.
  s->SetRange(1e17, 1e17);
  EXPECT_EQ(s->RangeHigh(), s->RangeLow());
  EXPECT_TRUE(s->PlanTicks().Ticks.empty());
}
