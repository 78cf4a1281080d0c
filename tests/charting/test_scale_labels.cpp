// Axis scale: label texts of the numeric, time and date/time axes, user
// texts, inscriptions, the messages of unusable date/time ranges and the
// label events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ZYP_SysUtils.h"
#include "scale_support.h"

using namespace zyr;
using namespace zyr::scale_testing;

namespace {

// Returns the text of the first labelled tick whose value lies within 1e-9 of v, so ticks reached
// by repeated adding of a step still match exact literals; unlabelled short ticks are skipped even
// when they sit on v.
std::string labelAt(const TScaleTickPlan &p, double v) {
  for (const TScaleTick &t : p.Ticks)
    if (t.Labelled && std::fabs(t.Value - v) < 1e-9)
      return t.Text;
  // When no labelled tick matches, the failure message shows this marker instead of an empty
  // string, which would look like an empty label.
  return "<no tick>";
}

} // namespace

TEST(ScaleLabels, ZeroRule) {
  struct Case {
    double low, high;
    int32_t dec;
    // The expected text of the tick at 0, compared character for character, so the leading space
    // of the exponent case is part of what is checked.
    const char *zero;
  } cases[] = {
      {-1e-16, 100, -2, "0"}, // the first tick is 0 exactly
      {0, 200000, -1, "0.0"}, // beyond 100000: "0.0" for non-zero decimals
      {0, 200000, 0, "0"},       {0, 200000, 3, "0.0"},
      {0, 1000, -1, " 0.0E+00"}, // within 100000: the formatted zero
      {-0.5, 0.5, -2, "0.00"},
  };
  for (const Case &c : cases) {
    // Each case starts from a fresh scale, so the decimal setting of one case cannot carry into
    // the next.
    auto s = MakeScale(sctXB, 440, 60);
    s->SetRange(c.low, c.high);
    s->SetDecPlaces(c.dec);
    // The streamed range and decimal setting name the failing case in the gtest output.
    EXPECT_EQ(labelAt(s->PlanTicks(), 0), c.zero) << c.low << ".." << c.high << " " << c.dec;
  }
  // A tick a rounding error away from 0 counts as 0.
  auto s = MakeScale(sctXB, 440, 60);
  // Labels at index 5 and 6 are "-0.05" and "0.00", so labelled ticks run from -0.3 every 0.05.
  // The sixth tick is reached by adding steps and is expected as "0.00", with no minus sign from a
  // tiny residue.
  s->SetRange(-0.3, 0.3);
  s->SetMinTicks(10);
  const TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(Texts(p)[5], "-0.05");
  EXPECT_EQ(Texts(p)[6], "0.00");
}

TEST(ScaleLabels, ZeroDecimalsLeaveFractionsEmpty) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetRange(0, 1);
  s->SetMinTicks(4); // ticks every 0.2
  // With no decimals only whole values keep a text: the fractional ticks stay in the list as empty
  // strings, so Texts still has six entries.
  s->SetDecPlaces(0);
  EXPECT_EQ(Texts(s->PlanTicks()), (std::vector<std::string>{"0", "", "", "", "", "1"}));
  // The same scale relabelled with one decimal gives all six texts, so the plan follows the
  // current setting.
  s->SetDecPlaces(1);
  EXPECT_EQ(Texts(s->PlanTicks()),
            (std::vector<std::string>{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
}

TEST(ScaleLabels, LongTextsAreCutBeforeTheInscription) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetRange(10, 11);
  s->SetDecPlaces(12);
  s->SetMinTicks(2);
  EXPECT_EQ(Texts(s->PlanTicks()).front(), "10.00000000000"); // 15 characters cut to 14
  // The inscription is applied after the cut: 14 number characters plus "%" give 15.
  s->SetScaleInscript("&%");
  EXPECT_EQ(Texts(s->PlanTicks()).front(), "10.00000000000%");
}

// The first "&" takes the number and a second one stays literal ("a20b&c"); without "&" the number
// follows the text ("x = 20"), and an empty inscription leaves the bare number.
TEST(ScaleLabels, Inscriptions) {
  struct Case {
    const char *inscript, *label20;
  } cases[] = {
      {"&%", "20%"}, {"x = ", "x = 20"}, {"(&) s", "(20) s"}, {"", "20"}, {"a&b&c", "a20b&c"}};
  for (const Case &c : cases) {
    auto s = MakeScale(sctXB, 440, 60);
    s->SetRange(0, 100);
    s->SetMinTicks(4);
    s->SetScaleInscript(c.inscript);
    EXPECT_EQ(labelAt(s->PlanTicks(), 20), c.label20) << c.inscript;
  }
  // An empty label stays empty.
  auto s = MakeScale(sctXB, 440, 60);
  s->SetRange(0, 1);
  s->SetMinTicks(4);
  s->SetDecPlaces(0);
  s->SetScaleInscript("&%");
  // Only non-empty labels get the inscription: the ends become "0%" and "1%" while the four
  // fractional ticks stay empty.
  EXPECT_EQ(Texts(s->PlanTicks()), (std::vector<std::string>{"0%", "", "", "", "", "1%"}));
}

// Texts split at '|' go to the long ticks in order; once they run out the last entry repeats
// ("A|B" gives B three times), and a trailing '|' makes that last entry empty.
TEST(ScaleLabels, UserTexts) {
  struct Case {
    const char *texts;
    std::vector<std::string> labels;
  } cases[] = {
      {"A|B", {"A", "B", "B", "B", "B"}},
      {"A|B|", {"A", "B", "", "", ""}},
      {"Mon|Tue|Wed", {"Mon", "Tue", "Wed", "Wed", "Wed"}},
      {"", {"", "", "", "", ""}},
  };
  for (const Case &c : cases) {
    auto s = MakeScale(sctXB, 440, 60);
    s->SetRange(0, 4);
    s->SetMinTicks(4); // five long ticks 0..4
    s->SetLabelType(ftUserText);
    s->SetUserTickText(c.texts);
    // "never" occurs in no expected label, so user texts are shown without the inscription.
    s->SetScaleInscript("never");
    EXPECT_EQ(Texts(s->PlanTicks()), c.labels) << c.texts;
  }
}

TEST(ScaleLabels, NoFiguresDrawsTicksWithoutLabels) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLabelType(ftNoFigs);
  const TScaleTickPlan p = s->PlanTicks();
  // The default scale still plans 27 ticks while Texts comes back empty: ticks are kept, labels
  // dropped.
  EXPECT_EQ(p.Ticks.size(), 27u);
  EXPECT_TRUE(Texts(p).empty());
}

// ---- time axis ------------------------------------------------------------------------

TEST(ScaleLabels, TimeAxis) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLabelType(ftTime);
  s->SetRange(0, 10); // r = 3.33 s: 2 s steps with 4 short intervals
  TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(p.Kind, tkTime);
  EXPECT_EQ(Texts(p), (std::vector<std::string>{" 00:00:00", " 00:00:02", " 00:00:04", " 00:00:06",
                                                " 00:00:08", " 00:00:10"}));
  // Unlabelled ticks are the short ones; shorts[1] being 0.5 gives a short spacing of a quarter of
  // the 2 s step.
  std::vector<double> shorts;
  for (const TScaleTick &t : p.Ticks)
    if (!t.Labelled)
      shorts.push_back(t.Value);
  ASSERT_EQ(shorts.size(), 21u);
  EXPECT_DOUBLE_EQ(shorts[1], 0.5);

  // 3000 s is 00:50:00; ticks follow at 3300, 3600 and 3900, and 4200 lies past 4000, which leaves
  // four labels.
  s->SetRange(3000, 4000); // 5 minute steps
  EXPECT_EQ(Texts(s->PlanTicks()),
            (std::vector<std::string>{" 00:50:00", " 00:55:00", " 01:00:00", " 01:05:00"}));
  s->SetRange(-0.5, 0); // 0.05 s steps with milliseconds
  s->SetMinTicks(6);
  p = s->PlanTicks();
  // Negative times carry '-' where positive ones carry a space, so labels of either sign start in
  // the same column.
  EXPECT_EQ(labelAt(p, -0.25), "-00:00:00.250");
  EXPECT_EQ(labelAt(p, 0), " 00:00:00.000");
  // 360000 s is 100 hours, so the hour field widens to three digits.
  s->SetRange(360000, 360000 + 7200); // hours beyond two digits keep them all
  s->SetMinTicks(3);
  EXPECT_EQ(Texts(s->PlanTicks()).front(), " 100:00:00");
  // Time labels take no user text or inscription.
  s->SetScaleInscript("&s");
  // The "&s" inscription leaves the time text unchanged.
  EXPECT_EQ(Texts(s->PlanTicks()).front(), " 100:00:00");
}

TEST(ScaleLabels, TimeAxisDeclinesLongRanges) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLabelType(ftTime);
  s->SetRange(0, 400000); // the step would be a day: numeric labels
  TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(p.Kind, tkNumeric);
  EXPECT_EQ(Texts(p).back(), "400000.0000"); // ftTime set DecPlaces 4
  s->SetRange(0, 0.002);                     // below a millisecond per tick
  EXPECT_EQ(s->PlanTicks().Kind, tkNumeric);
  // Back on 0..10 the kind returns to tkTime, so the numeric fallback depends on the current
  // range, not on earlier plans.
  s->SetMinTicks(0); // counts as the default density
  s->SetRange(0, 10);
  EXPECT_EQ(s->PlanTicks().Kind, tkTime);
}

TEST(ScaleLabels, TimeAxisRecordsLikeTheNumericAxis) {
  for (TScaleType type : {sctXB, sctYL}) {
    auto s = MakeScale(type, 440, 440);
    s->SetLabelType(ftTime);
    s->SetRange(0, 10);
    // NumTicks is filled by painting, so a render target and ForcePaint come before it is read;
    // the two orientations give different counts.
    TBitmap b(440, 440);
    s->SetRenderTarget(b.Canvas(), 0, 0);
    s->ForcePaint();
    EXPECT_EQ(s->NumTicks(), type == sctXB ? 21 : 27);
  }
}

// ---- date/time axis -------------------------------------------------------------------

TEST(ScaleLabels, DaysOfAFiveDayRange) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLabelType(ftDateTime);
  const double d0 = EncodeDate(2024, 3, 4);
  s->SetRange(d0, d0 + 5);
  TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(p.Kind, tkDateTime);
  // Values with false lists every tick, labelled or not; with true only the labelled ones, as the
  // next tests use it.
  EXPECT_EQ(Values(p, false), (std::vector<double>{d0, d0 + 1, d0 + 2, d0 + 3, d0 + 4, d0 + 5}));
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"04-Mar-2024", "05-Mar-2024", "06-Mar-2024",
                                                "07-Mar-2024", "08-Mar-2024", "09-Mar-2024"}));
  struct Case {
    TDateOrder order;
    TYearLength year;
    bool monthName;
    char sep;
    const char *first;
  } cases[] = {
      {doMMDDYY, ylYYYY, true, '-', "Mar-04-2024"},
      {doYYMMDD, ylYY, false, '/', "24/03/04"},
      {doDDMMYY, ylNone, false, '.', "04.03."},
      {doYYMMDD, ylNone, true, '-', "-Mar-04"},
  };
  // The date format keeps its settings across cases, so each case sets all four fields. ylNone
  // drops the year and leaves its separator: trailing in "04.03.", leading in "-Mar-04".
  for (const Case &c : cases) {
    s->DateFormat()->SetDateOrder(c.order);
    s->DateFormat()->SetYearLength(c.year);
    s->DateFormat()->SetMonthName(c.monthName);
    s->DateFormat()->SetDateSeparator(c.sep);
    EXPECT_EQ(Texts(s->PlanTicks()).front(), c.first);
  }
}

TEST(ScaleLabels, WeeksWithDailyShortTicks) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLabelType(ftDateTime);
  const double d0 = EncodeDate(2024, 1, 1);
  s->SetRange(d0 + 0.5, d0 + 60); // g = 19.8 days: 14-day steps, weekly short ticks
  const TScaleTickPlan p = s->PlanTicks();
  const std::vector<double> longs = Values(p, true);
  EXPECT_EQ(longs, (std::vector<double>{d0 + 14, d0 + 28, d0 + 42, d0 + 56}));
  // Weekly short ticks run d0+7 .. d0+56, eight values; the range starts at d0+0.5, so d0 itself
  // has no tick.
  EXPECT_EQ(Values(p, false).front(), d0 + 7);
  EXPECT_EQ(Values(p, false).size(), 8u);
}

TEST(ScaleLabels, HoursWithDateLines) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLabelType(ftDateTime);
  const double d0 = EncodeDate(2024, 3, 4);
  s->SetRange(d0, d0 + 1); // g = 8 h: 8-hour steps, 2-hour short ticks
  TScaleTickPlan p = s->PlanTicks();
  // 13 ticks are 0 .. 24 h every 2 h, with four labelled every 8 h. By default only the two
  // midnights carry a date line.
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"00:00", "08:00", "16:00", "00:00"}));
  EXPECT_EQ(p.Ticks.size(), 13u);
  std::vector<std::string> dates;
  for (const TScaleTick &t : p.Ticks)
    if (t.HasDateLine)
      dates.push_back(t.DateText);
  EXPECT_EQ(dates, (std::vector<std::string>{"04-Mar-2024", "05-Mar-2024"}));

  // With dtAllTicks the date line also appears on Ticks[4], the 08:00 tick, and ylNone shortens
  // the date to "04-Mar".
  s->DateFormat()->SetDateForTime(dtAllTicks);
  s->DateFormat()->SetYearLength(ylNone);
  p = s->PlanTicks();
  EXPECT_EQ(p.Ticks[0].DateText, "04-Mar");
  EXPECT_TRUE(p.Ticks[4].HasDateLine);
  s->DateFormat()->SetDateForTime(dtNone);
  for (const TScaleTick &t : s->PlanTicks().Ticks)
    EXPECT_FALSE(t.HasDateLine);

  // from is the start as a fraction of a day after d0, span the range length in days; the span
  // selects minute, hour or second steps, and the format gives the text.
  struct Case {
    TTimeFormat format;
    double from, span;
    const char *label;
  } cases[] = {
      {tfHHMMSS, 13.0 / 24, 1.0 / 24, "13:00"}, // minutes
      {tfHHhMM, 13.0 / 24, 1.0 / 24 / 60 * 30, "13h00"},
      {tfAMPM, 13.0 / 24, 1.0 / 24 / 60 * 30, "1:00pm"},
      {tfHHhMM, 12.0 / 24, 1.0 / 4, "12h"}, // hours
      {tfHHhMM, 13.0 / 24, 1.0 / 4, "14h"}, // the next multiple of 2 hours
      {tfAMPM, 0, 1.0 / 4, "12am"},
      {tfHHMMSS, 13.0 / 24, 30.0 / 86400, "13:00:00"}, // seconds
      {tfHHhMM, 13.0 / 24, 30.0 / 86400, "13h00:00"},
      {tfAMPM, 13.0 / 24, 30.0 / 86400, "1:00.00pm"},
  };
  // The time format persists from case to case, while each case sets its own range.
  for (const Case &c : cases) {
    s->DateFormat()->SetTimeFormat(c.format);
    s->SetRange(d0 + c.from, d0 + c.from + c.span);
    EXPECT_EQ(Texts(s->PlanTicks()).front(), c.label) << c.label;
  }
}

TEST(ScaleLabels, HundredthsOfASecondOnVerticalScalesOnly) {
  const double t0 = EncodeDate(2024, 3, 4) + 13.0 / 24;
  auto v = MakeScale(sctYL, 60, 440);
  v->SetLabelType(ftDateTime);
  // 0.3 s split into 0.1 s ticks needs hundredths, which the vertical scale shows.
  v->SetRange(t0, t0 + 0.3 / 86400); // 0.1 s per tick
  TScaleTickPlan p = v->PlanTicks();
  EXPECT_EQ(p.Kind, tkDateTime);
  EXPECT_EQ(Texts(p).front(), "13:00:00.00");
  EXPECT_EQ(Texts(p)[1], "13:00:00.10");

  auto h = MakeScale(sctXB, 440, 60);
  h->SetLabelType(ftDateTime);
  h->SetRange(t0, t0 + 0.3 / 86400);
  p = h->PlanTicks();
  // The same range on a horizontal scale gives a one-line message and no ticks.
  EXPECT_EQ(p.Kind, tkMessage);
  EXPECT_EQ(p.Message, std::vector<std::string>{"DateTime range is below 1 second"});
  EXPECT_TRUE(p.Ticks.empty());

  // 0.02 s is below what even the vertical scale labels, and its message is split into one word or
  // pair of words per line.
  v->SetRange(t0, t0 + 0.02 / 86400);
  p = v->PlanTicks();
  EXPECT_EQ(p.Kind, tkMessage);
  EXPECT_EQ(p.Message, (std::vector<std::string>{"DateTime", "range is", "below 1", "second"}));
}

TEST(ScaleLabels, MonthsAndYears) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLabelType(ftDateTime);
  s->SetRange(EncodeDate(2024, 1, 15), EncodeDate(2024, 12, 31)); // 3-month steps
  TScaleTickPlan p = s->PlanTicks();
  // Monthly short ticks run from 1 Feb, the first month start after 15 Jan, to 1 Dec, which makes
  // 11.
  EXPECT_EQ(Values(p, false).front(), EncodeDate(2024, 2, 1));
  EXPECT_EQ(Values(p, false).size(), 11u);
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"Apr-2024", "Jul-2024", "Oct-2024"}));
  s->SetShortTicks(false); // first month m with m mod 3 = 1 after January
  EXPECT_EQ(Values(s->PlanTicks(), false),
            (std::vector<double>{EncodeDate(2024, 4, 1), EncodeDate(2024, 7, 1),
                                 EncodeDate(2024, 10, 1)}));
  // doYYMMDD puts the year first in month labels as well.
  s->DateFormat()->SetDateOrder(doYYMMDD);
  EXPECT_EQ(Texts(s->PlanTicks()).front(), "2024-Apr");

  s->SetShortTicks(true);
  s->SetRange(EncodeDate(2000, 1, 1), EncodeDate(2100, 1, 1)); // 20-year steps, short every 10
  p = s->PlanTicks();
  // Short ticks every 10 years from 2000 to 2100 make 11.
  EXPECT_EQ(Values(p, false).size(), 11u);
  EXPECT_EQ(Texts(p), (std::vector<std::string>{"2000", "2020", "2040", "2060", "2080", "2100"}));
  s->DateFormat()->SetYearLength(ylYY);
  // ylYY shortens the second label, 2020, to two digits.
  EXPECT_EQ(Texts(s->PlanTicks())[1], "20");
  s->DateFormat()->SetYearLength(ylYYYY);
  s->SetRange(EncodeDate(2000, 1, 2), EncodeDate(2100, 1, 1)); // starts one step later
  // 2000-01-01 now lies before the range, so the first tick is the short one at 2010.
  EXPECT_EQ(Values(s->PlanTicks(), false).front(), EncodeDate(2010, 1, 1));
  s->SetRange(EncodeDate(800, 1, 1), EncodeDate(1100, 1, 1));
  EXPECT_EQ(Texts(s->PlanTicks()).front(), "800"); // no leading zeros
}

TEST(ScaleLabels, YearTicksEndAt9999) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLabelType(ftDateTime);
  // 3000000 lies past 9999-12-31; the year ticks stop at that date instead of following the range.
  s->SetRange(EncodeDate(9000, 1, 1), 3000000);
  const TScaleTickPlan p = s->PlanTicks();
  ASSERT_FALSE(p.Ticks.empty());
  EXPECT_EQ(p.Ticks.back().Value, EncodeDate(9999, 12, 31));
  EXPECT_FALSE(p.Ticks.back().Labelled); // 9999 is no multiple of the long step
  s->SetShortTicks(false);
  // Without short ticks the last tick is labelled "9999".
  EXPECT_EQ(Texts(s->PlanTicks()).back(), "9999");
  s->SetShortTicks(true);
  // Uses p from the plan with short ticks: values rise strictly, so the stop at 9999-12-31 adds no
  // duplicate tick.
  for (size_t i = 1; i < p.Ticks.size(); ++i)
    EXPECT_GT(p.Ticks[i].Value, p.Ticks[i - 1].Value);
  // Days and hours beyond 9999-12-31 have no labels either.
  s->SetRange(EncodeDate(9999, 12, 29), EncodeDate(9999, 12, 31) + 3);
  // Daily ticks stop at the last day.
  EXPECT_EQ(Values(s->PlanTicks(), false).back(), EncodeDate(9999, 12, 31));
  s->SetRange(EncodeDate(9999, 12, 31) + 0.5, EncodeDate(9999, 12, 31) + 1.5);
  // Sub-day ticks stay below the start of the day after 9999-12-31.
  for (const TScaleTick &t : s->PlanTicks().Ticks)
    EXPECT_LT(t.Value, EncodeDate(9999, 12, 31) + 1);
  // A range lying wholly past the end gives no ticks at all.
  s->SetRange(2999000, 3000000);
  EXPECT_TRUE(s->PlanTicks().Ticks.empty());
  const double end = EncodeDate(9999, 12, 31) + 1;
  for (double span : {1e-3, 0.5, 20.0, 200.0, 2000.0}) {
    s->SetRange(end - 1e-11, end + span); // the low end rounds into the year 10000
    EXPECT_TRUE(s->PlanTicks().Ticks.empty()) << span;
  }
}

TEST(ScaleLabels, NegativeDatesCountBackFrom1899) {
  auto s = MakeScale(sctXB, 440, 60);
  s->SetLabelType(ftDateTime);
  s->SetRange(-1.25, -0.75); // 1899-12-28 18:00 .. 1899-12-29 06:00
  const TScaleTickPlan p = s->PlanTicks();
  EXPECT_EQ(Texts(p).front(), "18:00");
  // -1.25 counts back from day 0, so the first tick's date text is 28 Dec 1899.
  EXPECT_EQ(p.Ticks.front().DateText, "28-Dec-1899");
}

TEST(ScaleLabels, InvalidDateRanges) {
  struct Case {
    double low, high;
  } cases[] = {{10, 5}, {-693594, 0}, {0, 3000001}};
  for (const Case &c : cases) {
    for (TScaleType type : {sctXB, sctXT, sctYL, sctYR}) {
      auto s = MakeScale(type, 440, 440);
      s->SetLabelType(ftDateTime);
      s->SetRange(c.low, c.high);
      const TScaleTickPlan p = s->PlanTicks();
      EXPECT_EQ(p.Kind, tkMessage);
      EXPECT_TRUE(p.Ticks.empty());
      // Horizontal scales show the message on one line, vertical ones one word per line.
      if (type == sctXB || type == sctXT)
        EXPECT_EQ(p.Message, std::vector<std::string>{"invalid DateTime scale"});
      else
        EXPECT_EQ(p.Message, (std::vector<std::string>{"invalid", "DateTime", "scale"}));
      // The message sits at the pixel of the middle value; for 10..5 that is the pixel of 7.5.
      EXPECT_EQ(p.MessagePos, s->ValueToPixel((c.low + c.high) / 2));
    }
  }
}

// ---- label events ---------------------------------------------------------------------

TEST(ScaleLabels, TheLabelHandlerChangesTheDrawnText) {
  auto s = MakeScale(sctXB, 440, 60);
  TBitmap b(440, 60);
  s->SetRenderTarget(b.Canvas(), 0, 0);
  std::vector<double> asked;
  s->OnBeforeTickLabel = [&](TObject *Sender, TScaleType type, double v, std::string &text) {
    EXPECT_EQ(Sender, s.get());
    EXPECT_EQ(type, sctXB);
    asked.push_back(v);
    // The handler edits the text in place; the drawn label is whatever it leaves.
    text = "<" + text + ">";
  };
  s->ForcePaint();
  // The default scale asks for the long ticks 0 .. 100 every 20.
  EXPECT_EQ(asked, (std::vector<double>{0, 20, 40, 60, 80, 100}));
  EXPECT_EQ(Texts(s->DrawnTicks()).front(), "<0>");
  // PlanTicks fires no event, so its texts keep the unchanged "0".
  EXPECT_EQ(Texts(s->PlanTicks()).front(), "0"); // planning fires nothing

  // Date lines are offered to the handler too.
  asked.clear();
  s->SetLabelType(ftDateTime);
  s->SetRange(EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 5));
  s->ForcePaint();
  // Four time labels plus the two date lines of 4 and 5 March make six calls.
  EXPECT_EQ(asked.size(), 4u + 2u);
  EXPECT_EQ(s->DrawnTicks().Ticks.front().DateText, "<04-Mar-2024>");
}

// Vertical and logarithmic scales fire the tick-drawn event before the label handler; linear
// horizontal scales fire them the other way round.
TEST(ScaleLabels, TickEventOrderPerAxis) {
  struct Case {
    TScaleType type;
    bool log;
    bool eventBeforeLabel;
  } cases[] = {
      {sctYL, false, true},  {sctYR, false, true}, {sctXB, false, false},
      {sctXT, false, false}, {sctXB, true, true},  {sctYL, true, true},
  };
  for (const Case &c : cases) {
    auto s = MakeScale(c.type, 440, 440);
    s->SetRange(1, 1000);
    s->SetLogarithmic(c.log);
    s->SetShortTicks(false);
    TBitmap b(440, 440);
    // Offset 5, 7 lets the test check that the cross-axis coordinate includes it.
    s->SetRenderTarget(b.Canvas(), 5, 7);
    std::string order;
    s->OnBeforeTickLabel = [&](TObject *, TScaleType, double, std::string &) { order += "L"; };
    s->OnScaleTickDrawn = [&](TObject *, TCanvas *cv, TScaleType, double v, int32_t x, int32_t y) {
      order += "T";
      EXPECT_EQ(cv, b.Canvas());
      const bool horiz = c.type == sctXB || c.type == sctXT;
      EXPECT_EQ(horiz ? x : y, s->ValueToPixel(v));
      // The base line sits at the offset plus 20 from the top or left, or plus the size minus 21
      // from the bottom or right.
      const int32_t across = c.type == sctXB   ? 7 + 440 - 21
                             : c.type == sctXT ? 7 + 20
                             : c.type == sctYL ? 5 + 20
                                               : 5 + 440 - 21;
      EXPECT_EQ(horiz ? y : x, across);
    };
    s->SetTransparent(true);
    s->SetEmbedded(true);
    s->ForcePaint();
    ASSERT_GE(order.size(), 4u);
    // Only the first two ticks are checked, as four events.
    EXPECT_EQ(order.substr(0, 4), c.eventBeforeLabel ? "TLTL" : "LTLT") << int(c.type) << c.log;
  }
}

TEST(ScaleLabels, RenderEventsBracketTheDrawing) {
  auto s = MakeScale(sctXB, 200, 60);
  TBitmap b(200, 60);
  s->SetRenderTarget(b.Canvas(), 0, 0);
  std::string order;
  s->OnBeforeScaleRendered = [&](TObject *, TCanvas *c) {
    order += "B";
    EXPECT_EQ(c, b.Canvas());
  };
  s->OnScaleTickDrawn = [&](TObject *, TCanvas *, TScaleType, double, int32_t, int32_t) {
    // Collapses consecutive tick events into one 't', so the string shows only the order of
    // Before, ticks and After.
    if (order.back() != 't')
      order += "t";
  };
  TCanvas *after = nullptr;
  s->OnAfterScaleRendered = [&](TObject *, TCanvas *c) {
    order += "A";
    after = c;
  };
  s->ForcePaint();
  EXPECT_EQ(order, "BtA");
  EXPECT_NE(after, b.Canvas()); // an opaque scale draws into its own bitmap first
  order.clear();
  // Transparent and embedded, the scale draws straight onto the target, so After receives that
  // canvas.
  s->SetTransparent(true);
  s->SetEmbedded(true);
  s->ForcePaint();
  EXPECT_EQ(order, "BtA");
  EXPECT_EQ(after, b.Canvas());
}
