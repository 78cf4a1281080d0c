// Colour scale: defaults, the value-to-colour mapping, the settings and
// their painting, the margins and the axis laid out beside the bar, Assign.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "colorscale_support.h"

using namespace zyr;
using namespace zyr::colorscale_testing;

namespace {

// Counts the paints of a colour scale (each one fires OnDataRendered).
struct Painted {
  // Number of OnDataRendered calls seen since the counter was attached; starts at zero, so any
  // later value is the number of paints caused by the steps in between.
  int Count = 0;
  // Replaces whatever OnDataRendered handler the scale had, and the handler keeps a pointer to
  // this counter, so a Painted must stay alive for as long as the scale may paint.
  explicit Painted(TColorScale &s) {
    s.OnDataRendered = [this](TObject *, TCanvas *) { ++Count; };
  }
};

} // namespace

// A scale built without an owner, read back before any setter runs; the other tests rely on these
// values as their starting point.
TEST(ColorScale, Defaults) {
  TColorScale s(nullptr);
  EXPECT_EQ(s.Width(), 300);
  EXPECT_EQ(s.Height(), 75);
  EXPECT_EQ(s.Caption(), "");
  EXPECT_EQ(s.CaptionColor(), clBlack);
  EXPECT_EQ(s.CaptionPosX(), 10);
  EXPECT_EQ(s.CaptionPosY(), 10);
  EXPECT_EQ(s.CaptionSize(), 12);
  EXPECT_TRUE(s.CaptionStyle() == TFontStyles{fsBold});
  EXPECT_EQ(s.ColorLow(), -10);
  EXPECT_EQ(s.ColorHigh(), 10);
  EXPECT_EQ(s.ColorOfScale(), clBlack);
  EXPECT_EQ(s.ColorScheme(), csBWG);
  EXPECT_EQ(s.ColorSclBkgd(), clSilver);
  EXPECT_FALSE(s.ExtendColors());
  EXPECT_EQ(s.FrameStyle(), fsLowered);
  EXPECT_TRUE(s.FramedColorScale());
  EXPECT_EQ(s.MarginTop(), 8);
  EXPECT_EQ(s.MarginBottom(), 22);
  EXPECT_EQ(s.MarginLeft(), 16);
  EXPECT_EQ(s.MarginRight(), 16);
  EXPECT_EQ(s.MinTicks(), 3);
  EXPECT_EQ(s.MouseAction(), maNone);
  EXPECT_EQ(s.Orientation(), csoHorizontal);
  EXPECT_EQ(s.ScaleRangeLow(), -10);
  EXPECT_EQ(s.ScaleRangeHigh(), 10);
  // A table of 1000 entries; the value-to-colour cases below map -10 .. 10 onto it.
  EXPECT_EQ(s.ColorArray()->Size(), 1000);

  // The crosshair starts at 0, 0 in both modes, which the crosshair drag checks use as their "not
  // moved yet" state.
  const TCrossHair *ch = s.CrossHair();
  EXPECT_EQ(ch->PosX(), 0);
  EXPECT_EQ(ch->PosY(), 0);
  EXPECT_EQ(ch->Color(), clRed);
  EXPECT_EQ(ch->Mode(), chBoth);
  EXPECT_EQ(ch->LineType(), psDot);
  EXPECT_EQ(ch->LineWid(), 1);

  // The axis: owned, embedded, drawn only by the colour scale, below the bar.
  const TScale *a = AxisOf(s);
  // ASSERT rather than EXPECT, because every following line dereferences the axis.
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Owner(), &s);
  EXPECT_EQ(a->Name(), "ColorScale");
  EXPECT_TRUE(a->SuppressPaint());
  EXPECT_TRUE(a->Embedded());
  EXPECT_TRUE(a->Transparent());
  EXPECT_EQ(a->FrameStyle(), fsNone);
  EXPECT_EQ(a->ScaleType(), sctXT);
  EXPECT_EQ(a->RangeLow(), -10);
  EXPECT_EQ(a->RangeHigh(), 10);
  // The axis covers the whole control, not just the bar, so its margins decide where it draws.
  EXPECT_EQ(a->Width(), 300);
  EXPECT_EQ(a->Height(), 75);
  // Axis top margin is Height - MarginBottom = 75 - 22 = 53, which puts the axis in the strip
  // under the bar.
  EXPECT_EQ(a->MarginTop(), 75 - 22);
  EXPECT_EQ(a->MarginLeft(), 16);
  EXPECT_EQ(a->MarginRight(), 16);
}

// ---- value to colour ---------------------------------------------------------------------

TEST(ColorScale, ValueToColorPicksTheEntryOfTheValue) {
  // Horizontal 300 x 75 with 1000 table entries, and the default colour range -10 .. 10.
  auto s = MakeColorScale(csoHorizontal, 300, 75, 1000);
  struct Case {
    double Value;
    int32_t Entry;
  };
  // Entries count from 1: 0 gives (0 + 10) / 20 * 1000 = 500 and 5 gives 15 / 20 * 1000 = 750.
  // Values at or past an end, infinities included, clamp to 1 or 1000, and NaN falls to the middle
  // entry 500.
  const std::vector<Case> cases = {
      {0, 500},
      {-10, 1},
      {-50, 1},
      {10, 1000},
      {99, 1000},
      {5, 750},
      {-9.99, 1},
      {9.99, 1000},
      {std::numeric_limits<double>::infinity(), 1000},
      {-std::numeric_limits<double>::infinity(), 1},
      {std::numeric_limits<double>::quiet_NaN(), 500},
  };
  // The value goes into the failure message so a failing case can be told apart from the rest.
  for (const Case &c : cases)
    EXPECT_EQ(EntryOf(s->ValueToColor(c.Value)), c.Entry) << c.Value;

  // Halves go to the even entry: 16 entries over -8 .. 8 give the entry
  // v + 8 before rounding.
  FillIndexed(*s->ColorArray(), 16);
  // SetRange moves the colour ends as well as the axis, so the table of 16 now spans -8 .. 8.
  s->SetRange(-8, 8);
  // Worked: -6.5 gives 1.5, rounded to 2; -5.5 gives 2.5, also 2; 1.5 gives 9.5, rounded to 10;
  // -7.5 gives 0.5, rounded to 0 and then raised to the first entry 1; -6.75 gives 1.25, so 1.
  const std::vector<Case> halves = {{-6.5, 2}, {-5.5, 2}, {0.5, 8},   {1.5, 10},
                                    {7.5, 16}, {-7.5, 1}, {-6.25, 2}, {-6.75, 1}};
  for (const Case &c : halves)
    EXPECT_EQ(EntryOf(s->ValueToColor(c.Value)), c.Entry) << c.Value;

  // A table of one entry answers with it everywhere.
  FillIndexed(*s->ColorArray(), 1);
  // With one entry both a far value and the middle land on entry 1.
  EXPECT_EQ(EntryOf(s->ValueToColor(-100)), 1);
  EXPECT_EQ(EntryOf(s->ValueToColor(0)), 1);
}

// Pushing one colour end past the other drags the other end along, and a collapsed range maps
// every value to the middle entry.
TEST(ColorScale, ColourEndsPushEachOtherAndAZeroRangeGivesTheMiddle) {
  struct Case {
    const char *What;
    std::function<void(TColorScale &)> Set;
    double Low, High;
  };
  // Worked: SetColorLow(20) against a high of 10 leaves both ends at 20, and SetColorHigh(-30)
  // leaves both at -30. NaN and infinity throw ERangeError and keep -10 .. 10.
  const std::vector<Case> cases = {
      {"low above high", [](TColorScale &s) { s.SetColorLow(20); }, 20, 20},
      {"high below low", [](TColorScale &s) { s.SetColorHigh(-30); }, -30, -30},
      {"low inside", [](TColorScale &s) { s.SetColorLow(3); }, 3, 10},
      {"high inside", [](TColorScale &s) { s.SetColorHigh(-3); }, -10, -3},
      {"low equal to high", [](TColorScale &s) { s.SetColorLow(10); }, 10, 10},
      {"not a number",
       [](TColorScale &s) { EXPECT_THROW(s.SetColorLow(std::nan("")), ERangeError); }, -10, 10},
      {"infinite",
       [](TColorScale &s) {
         EXPECT_THROW(s.SetColorHigh(std::numeric_limits<double>::infinity()), ERangeError);
       },
       -10, 10},
  };
  for (const Case &c : cases) {
    auto s = MakeColorScale(csoHorizontal, 300, 75, 1000);
    // A fresh scale for each case, so one case's ends never carry into the next.
    c.Set(*s);
    EXPECT_EQ(s->ColorLow(), c.Low) << c.What;
    EXPECT_EQ(s->ColorHigh(), c.High) << c.What;
    // Only a collapsed range is probed, from -1e9 to 1e9; each probe must give entry 500 of 1000.
    if (c.Low == c.High) {
      for (double v : {-1e9, 0.0, 20.0, 1e9})
        EXPECT_EQ(EntryOf(s->ValueToColor(v)), 500) << c.What << " " << v;
    }
  }
}

// ---- settings and their painting ----------------------------------------------------------

TEST(ColorScale, SettersPaintOnlyWhenTheValueChanges) {
  // Same writes the value the scale already holds by default; Changed writes a different one.
  struct Case {
    const char *What;
    std::function<void(TColorScale &)> Same, Changed;
  };
  // Each Same value matches the default checked in Defaults, so the first call of each pair
  // changes nothing.
  const std::vector<Case> cases = {
      {"Caption", [](TColorScale &s) { s.SetCaption(""); },
       [](TColorScale &s) { s.SetCaption("x"); }},
      {"CaptionColor", [](TColorScale &s) { s.SetCaptionColor(clBlack); },
       [](TColorScale &s) { s.SetCaptionColor(clRed); }},
      {"CaptionPosX", [](TColorScale &s) { s.SetCaptionPosX(10); },
       [](TColorScale &s) { s.SetCaptionPosX(11); }},
      {"CaptionPosY", [](TColorScale &s) { s.SetCaptionPosY(10); },
       [](TColorScale &s) { s.SetCaptionPosY(11); }},
      {"CaptionSize", [](TColorScale &s) { s.SetCaptionSize(12); },
       [](TColorScale &s) { s.SetCaptionSize(9); }},
      {"CaptionStyle", [](TColorScale &s) { s.SetCaptionStyle(TFontStyles{fsBold}); },
       [](TColorScale &s) { s.SetCaptionStyle(TFontStyles{fsItalic}); }},
      {"ColorOfScale", [](TColorScale &s) { s.SetColorOfScale(clBlack); },
       [](TColorScale &s) { s.SetColorOfScale(clNavy); }},
      {"ColorScheme", [](TColorScale &s) { s.SetColorScheme(csBWG); },
       [](TColorScale &s) { s.SetColorScheme(csSystem); }},
      {"ColorSclBkgd", [](TColorScale &s) { s.SetColorSclBkgd(clSilver); },
       [](TColorScale &s) { s.SetColorSclBkgd(clWhite); }},
      {"ExtendColors", [](TColorScale &s) { s.SetExtendColors(false); },
       [](TColorScale &s) { s.SetExtendColors(true); }},
      {"FrameStyle", [](TColorScale &s) { s.SetFrameStyle(fsLowered); },
       [](TColorScale &s) { s.SetFrameStyle(fsRaised); }},
      {"FramedColorScale", [](TColorScale &s) { s.SetFramedColorScale(true); },
       [](TColorScale &s) { s.SetFramedColorScale(false); }},
      {"MarginTop", [](TColorScale &s) { s.SetMarginTop(8); },
       [](TColorScale &s) { s.SetMarginTop(9); }},
      {"MarginBottom", [](TColorScale &s) { s.SetMarginBottom(22); },
       [](TColorScale &s) { s.SetMarginBottom(20); }},
      {"MarginLeft", [](TColorScale &s) { s.SetMarginLeft(16); },
       [](TColorScale &s) { s.SetMarginLeft(3); }},
      {"MarginRight", [](TColorScale &s) { s.SetMarginRight(16); },
       [](TColorScale &s) { s.SetMarginRight(3); }},
      {"MinTicks", [](TColorScale &s) { s.SetMinTicks(3); },
       [](TColorScale &s) { s.SetMinTicks(6); }},
      {"Orientation", [](TColorScale &s) { s.SetOrientation(csoHorizontal); },
       [](TColorScale &s) { s.SetOrientation(csoVertical); }},
  };
  for (const Case &c : cases) {
    TColorScale s(nullptr);
    // The counter is attached after construction, so paints during construction are not counted.
    Painted p(s);
    c.Same(s);
    EXPECT_EQ(p.Count, 0) << c.What;
    c.Changed(s);
    // Exactly one paint per real change, with none before it for the unchanged write.
    EXPECT_EQ(p.Count, 1) << c.What;
  }
}

// Unlike the plain settings, the range setters paint even when they write the value already held,
// and so do edits made through the owned crosshair and colour table.
TEST(ColorScale, RangeSettersAndOwnedObjectsAlwaysPaint) {
  // Every range case writes the current default (-10 or 10); the crosshair case hands the scale
  // its own crosshair.
  const std::vector<std::pair<const char *, std::function<void(TColorScale &)>>> cases = {
      {"ColorLow", [](TColorScale &s) { s.SetColorLow(-10); }},
      {"ColorHigh", [](TColorScale &s) { s.SetColorHigh(10); }},
      {"ScaleRangeLow", [](TColorScale &s) { s.SetScaleRangeLow(-10); }},
      {"ScaleRangeHigh", [](TColorScale &s) { s.SetScaleRangeHigh(10); }},
      {"SetRange", [](TColorScale &s) { s.SetRange(-10, 10); }},
      {"CrossHair", [](TColorScale &s) { s.SetCrossHair(s.CrossHair()); }},
      {"crosshair changed", [](TColorScale &s) { s.CrossHair()->SetColor(clBlue); }},
      {"colour table changed", [](TColorScale &s) { s.ColorArray()->SetColorElem(5, clBlue); }},
  };
  for (const auto &c : cases) {
    TColorScale s(nullptr);
    Painted p(s);
    c.second(s);
    // At least one paint is required, so more than one per call also passes.
    EXPECT_GE(p.Count, 1) << c.first;
  }
}

TEST(ColorScale, ColorSchemeSetsTheFrameColours) {
  // A raised frame draws the highlight colour on its top-left edge.
  auto s = MakeColorScale(csoHorizontal, 300, 75);
  s->SetFrameStyle(fsRaised);
  // Column 0 at row 30 lies on the left frame edge, which a raised frame draws in the highlight
  // colour.
  const TColor bwg = Px(*s, 0, 30);
  EXPECT_EQ(bwg, clWhite);
  s->SetColorScheme(csSystem);
  // Pixels read back as RGB, so the system colour is converted before comparing.
  EXPECT_EQ(Px(*s, 0, 30), ColorToRGB(clBtnHighlight));
  // Switching back restores white, so the scheme is not a one-way change.
  s->SetColorScheme(csBWG);
  EXPECT_EQ(Px(*s, 0, 30), clWhite);
}

TEST(ColorScale, MinTicksIsClampedAndGivenToTheAxis) {
  // Values are clamped into 2 .. 10: 1, 0 and -4 become 2, 11 and 1000 become 10, and 2, 7 and 10
  // stay as given.
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 2}, {11, 10}, {0, 2},   {-4, 2},
                                                          {2, 2}, {7, 7},   {10, 10}, {1000, 10}};
  for (const auto &c : cases) {
    TColorScale s(nullptr);
    s.SetMinTicks(c.first);
    EXPECT_EQ(s.MinTicks(), c.second) << c.first;
    // The axis receives the clamped value, not the one passed in.
    EXPECT_EQ(AxisOf(s)->MinTicks(), c.second) << c.first;
  }
}

// An axis end set onto the other pushes that other end one unit away; the colour range stays
// untouched throughout.
TEST(ColorScale, ScaleRangeFollowsTheAxisRuleForEqualEnds) {
  struct Case {
    const char *What;
    std::function<void(TColorScale &)> Set;
    double Low, High;
  };
  // Worked: low 10 onto high 10 makes high 11; high -10 onto low -10 makes low -9. NaN and
  // -INFINITY throw ERangeError and leave -10 .. 10.
  const std::vector<Case> cases = {
      {"low onto high", [](TColorScale &s) { s.SetScaleRangeLow(10); }, 10, 11},
      {"high onto low", [](TColorScale &s) { s.SetScaleRangeHigh(-10); }, -9, -10},
      {"low", [](TColorScale &s) { s.SetScaleRangeLow(-3); }, -3, 10},
      {"high", [](TColorScale &s) { s.SetScaleRangeHigh(4); }, -10, 4},
      {"not a number",
       [](TColorScale &s) { EXPECT_THROW(s.SetScaleRangeLow(std::nan("")), ERangeError); }, -10,
       10},
      {"infinite",
       [](TColorScale &s) { EXPECT_THROW(s.SetScaleRangeHigh(-INFINITY), ERangeError); }, -10,
       10},
  };
  for (const Case &c : cases) {
    TColorScale s(nullptr);
    c.Set(s);
    EXPECT_EQ(s.ScaleRangeLow(), c.Low) << c.What;
    EXPECT_EQ(s.ScaleRangeHigh(), c.High) << c.What;
    // The scale's range and its axis's range must agree after every case.
    EXPECT_EQ(AxisOf(s)->RangeLow(), c.Low) << c.What;
    EXPECT_EQ(AxisOf(s)->RangeHigh(), c.High) << c.What;
    // The colour range is a setting of its own.
    EXPECT_EQ(s.ColorLow(), -10) << c.What;
    EXPECT_EQ(s.ColorHigh(), 10) << c.What;
  }
}

// SetRange writes the axis range and the colour range together.
TEST(ColorScale, SetRangeSetsAxisAndColoursAndWidensEqualEnds) {
  struct Case {
    double Low, High, WantLow, WantHigh;
  };
  // Worked: equal ends 3, 3 are widened to 2 .. 4; 5, -5 keeps its descending order; ends 0.002
  // apart stay as given.
  const std::vector<Case> cases = {
      {0, 50, 0, 50}, {3, 3, 2, 4}, {5, -5, 5, -5}, {-1e-3, 1e-3, -1e-3, 1e-3}};
  for (const Case &c : cases) {
    TColorScale s(nullptr);
    s.SetRange(c.Low, c.High);
    EXPECT_EQ(s.ScaleRangeLow(), c.WantLow);
    EXPECT_EQ(s.ScaleRangeHigh(), c.WantHigh);
    EXPECT_EQ(s.ColorLow(), c.WantLow);
    EXPECT_EQ(s.ColorHigh(), c.WantHigh);
    EXPECT_EQ(AxisOf(s)->RangeLow(), c.WantLow);
    EXPECT_EQ(AxisOf(s)->RangeHigh(), c.WantHigh);
  }
  // No EXPECT_THROW here: SetRange with NaN or infinity must return normally and leave both ranges
  // at -10 .. 10.
  TColorScale s(nullptr);
  s.SetRange(std::nan(""), 4);
  s.SetRange(1, std::numeric_limits<double>::infinity());
  EXPECT_EQ(s.ColorLow(), -10);
  EXPECT_EQ(s.ColorHigh(), 10);
  EXPECT_EQ(AxisOf(s)->RangeLow(), -10);
}

// ---- margins and layout -----------------------------------------------------------------------

TEST(ColorScale, MarginsKeepOneBarPixelAndTheAxisFollows) {
  enum Which { Top, Bottom, Left, Right };
  // One margin setter per case, with the value stored and the axis margins expected after it.
  struct Case {
    THuerampOrientation O;
    Which M;
    int32_t Value, Stored;
    // The axis margins afterwards: top, bottom, left, right (-1: not checked).
    int32_t AxisTop, AxisBottom, AxisLeft, AxisRight;
  };
  // Horizontal 300 x 75, vertical 75 x 300; margins 8, 22, 16, 16.
  const std::vector<Case> cases = {
      {csoHorizontal, Top, 100, 75 - 22 - 1, 53, -1, 16, 16},
      {csoHorizontal, Top, 30, 30, 53, -1, 16, 16},
      {csoHorizontal, Top, -6, -6, 53, -1, 16, 16},
      {csoHorizontal, Bottom, 80, 75 - 8 - 1, 75 - 66, -1, 16, 16},
      {csoHorizontal, Bottom, 10, 10, 65, -1, 16, 16},
      {csoHorizontal, Left, 400, 300 - 16 - 1, 53, -1, 283, 16},
      {csoHorizontal, Left, 40, 40, 53, -1, 40, 16},
      {csoHorizontal, Right, 290, 300 - 16 - 1, 53, -1, 16, 283},
      {csoHorizontal, Right, 50, 50, 53, -1, 16, 50},
      {csoVertical, Top, 290, 300 - 22 - 1, 277, 22, 59, -1},
      {csoVertical, Top, 40, 40, 40, 22, 59, -1},
      {csoVertical, Bottom, 300, 300 - 8 - 1, 8, 291, 59, -1},
      {csoVertical, Bottom, 10, 10, 8, 10, 59, -1},
      {csoVertical, Left, 70, 75 - 16 - 1, 8, 22, 59, -1},
      {csoVertical, Right, 30, 30, 8, 22, 45, -1},
      {csoVertical, Right, 80, 75 - 16 - 1, 8, 22, 75 - 58, -1},
  };
  // Worked: horizontal top 100 is cut to 75 - 22 - 1 = 52, leaving one bar row, while the axis top
  // stays at 75 - 22 = 53. Bottom 80 is cut to 75 - 8 - 1 = 66, so the axis top becomes 9. A
  // negative top of -6 is stored unchanged. Vertically the axis sits right of the bar, so right 30
  // gives axis left 75 - 30 = 45.
  for (const Case &c : cases) {
    auto s = c.O == csoHorizontal ? MakeColorScale(csoHorizontal, 300, 75)
                                  : MakeColorScale(csoVertical, 75, 300);
    switch (c.M) {
    case Top: s->SetMarginTop(c.Value); break;
    case Bottom: s->SetMarginBottom(c.Value); break;
    case Left: s->SetMarginLeft(c.Value); break;
    case Right: s->SetMarginRight(c.Value); break;
    }
    // Ordered as the Which enum, so got[c.M] is the margin just set.
    const int32_t got[] = {s->MarginTop(), s->MarginBottom(), s->MarginLeft(), s->MarginRight()};
    const std::string what =
        std::to_string(int(c.O)) + "/" + std::to_string(int(c.M)) + "/" + std::to_string(c.Value);
    EXPECT_EQ(got[c.M], c.Stored) << what;
    const TScale *a = AxisOf(*s);
    EXPECT_EQ(a->MarginTop(), c.AxisTop) << what;
    // -1 marks an axis margin the case leaves unchecked.
    if (c.AxisBottom >= 0) {
      EXPECT_EQ(a->MarginBottom(), c.AxisBottom) << what;
    }
    EXPECT_EQ(a->MarginLeft(), c.AxisLeft) << what;
    if (c.AxisRight >= 0) {
      EXPECT_EQ(a->MarginRight(), c.AxisRight) << what;
    }
    // However far a margin goes, the bar keeps a pixel in the control.
    EXPECT_GE(s->Width() - s->MarginLeft() - s->MarginRight(), 1) << what;
    EXPECT_GE(s->Height() - s->MarginTop() - s->MarginBottom(), 1) << what;
  }
}

// A top margin of 200 is cut to 52, leaving the bar a single row at y 52.
TEST(ColorScale, TheLastBarPixelLeftByAMarginIsPainted) {
  auto s = MakeColorScale(csoHorizontal, 300, 75);
  // With no frame drawn, the row above the bar should show the plain background colour.
  s->SetFramedColorScale(false);
  s->SetMarginTop(200);
  ASSERT_EQ(s->MarginTop(), 52);
  EXPECT_GE(EntryOf(Px(*s, 150, 52)), 1);
  EXPECT_EQ(Px(*s, 150, 51), s->ColorSclBkgd());
}

TEST(ColorScale, SetBoundsAndOrientationLayTheAxisOut) {
  auto s = MakeColorScale(csoHorizontal, 300, 75);
  // Left 5, top 7, width 400, height 100; the axis takes the new size and its top margin becomes
  // 100 - 22 = 78.
  s->SetBounds(5, 7, 400, 100);
  const TScale *a = AxisOf(*s);
  EXPECT_EQ(a->ScaleType(), sctXT);
  EXPECT_EQ(a->Width(), 400);
  EXPECT_EQ(a->Height(), 100);
  EXPECT_EQ(a->MarginTop(), 100 - 22);
  EXPECT_EQ(a->MarginLeft(), 16);
  EXPECT_EQ(a->MarginRight(), 16);
  // The colour ends lie on the bar's first and last column.
  EXPECT_EQ(a->ValueToPixel(-10), 16);
  EXPECT_EQ(a->ValueToPixel(10), 400 - 16 - 1);

  // Vertical: the axis becomes sctYL with left margin 400 - 16 = 384, placing it to the right of
  // the bar.
  s->SetOrientation(csoVertical);
  EXPECT_EQ(a->ScaleType(), sctYL);
  EXPECT_EQ(a->MarginLeft(), 400 - 16);
  EXPECT_EQ(a->MarginTop(), 8);
  EXPECT_EQ(a->MarginBottom(), 22);
  // Higher values higher up: ColorHigh on the bar's first row.
  EXPECT_EQ(a->ValueToPixel(10), 8);
  EXPECT_EQ(a->ValueToPixel(-10), 100 - 22 - 1);

  // Resizing while vertical moves the axis to 80 - 16 = 64 and -10 to row 250 - 22 - 1 = 227.
  s->SetBounds(0, 0, 80, 250);
  EXPECT_EQ(a->Width(), 80);
  EXPECT_EQ(a->Height(), 250);
  EXPECT_EQ(a->MarginLeft(), 80 - 16);
  EXPECT_EQ(a->ValueToPixel(-10), 250 - 22 - 1);

  // Back to horizontal: axis top 250 - 22 = 228, and 10 maps to column 80 - 16 - 1 = 63.
  s->SetOrientation(csoHorizontal);
  EXPECT_EQ(a->ScaleType(), sctXT);
  EXPECT_EQ(a->MarginTop(), 250 - 22);
  EXPECT_EQ(a->MarginLeft(), 16);
  EXPECT_EQ(a->ValueToPixel(10), 80 - 16 - 1);
}

// ---- Assign -----------------------------------------------------------------------------------

TEST(ColorScale, AssignCopiesSettingsTableAndAxisAndKeepsItsOwnSize) {
  // The source differs from the target in orientation, size and table size (40 entries).
  auto src = MakeColorScale(csoVertical, 90, 320, 40);
  src->SetCaption("Depth");
  src->SetCaptionColor(clNavy);
  src->SetCaptionPosX(3);
  src->SetCaptionPosY(4);
  src->SetCaptionSize(9);
  src->SetCaptionStyle(TFontStyles{fsItalic});
  src->SetColorScheme(csSystem);
  src->SetFrameStyle(fsRaised);
  src->SetExtendColors(true);
  src->SetFramedColorScale(false);
  src->SetMarginTop(12);
  src->SetMarginBottom(14);
  src->SetMarginLeft(6);
  src->SetMarginRight(40);
  src->SetMouseAction(maZoomPanColors);
  src->SetColorSclBkgd(clWhite);
  src->SetColorOfScale(clNavy);
  src->SetScaleRangeLow(-20);
  src->SetScaleRangeHigh(30);
  src->SetColorLow(-5);
  src->SetColorHigh(25);
  src->SetMinTicks(6);
  src->CrossHair()->SetPosY(7);
  // The handler counts into a local, so a call through the copy shows whether the handler itself
  // was copied.
  int zoomPans = 0;
  src->OnZoomPan = [&](TObject *) { ++zoomPans; };

  // The target keeps its own 300 x 75 size through Assign.
  auto dst = MakeColorScale(csoHorizontal, 300, 75);
  dst->Assign(src.get());
  EXPECT_EQ(dst->Caption(), "Depth");
  EXPECT_EQ(dst->CaptionColor(), clNavy);
  EXPECT_EQ(dst->CaptionPosX(), 3);
  EXPECT_EQ(dst->CaptionPosY(), 4);
  EXPECT_EQ(dst->CaptionSize(), 9);
  EXPECT_TRUE(dst->CaptionStyle() == TFontStyles{fsItalic});
  EXPECT_EQ(dst->ColorScheme(), csSystem);
  EXPECT_EQ(dst->FrameStyle(), fsRaised);
  EXPECT_TRUE(dst->ExtendColors());
  EXPECT_FALSE(dst->FramedColorScale());
  EXPECT_EQ(dst->MarginTop(), 12);
  EXPECT_EQ(dst->MarginBottom(), 14);
  EXPECT_EQ(dst->MarginLeft(), 6);
  EXPECT_EQ(dst->MarginRight(), 40);
  EXPECT_EQ(dst->MouseAction(), maZoomPanColors);
  EXPECT_EQ(dst->ColorSclBkgd(), clWhite);
  EXPECT_EQ(dst->ColorOfScale(), clNavy);
  EXPECT_EQ(dst->ScaleRangeLow(), -20);
  EXPECT_EQ(dst->ScaleRangeHigh(), 30);
  EXPECT_EQ(dst->ColorLow(), -5);
  EXPECT_EQ(dst->ColorHigh(), 25);
  EXPECT_EQ(dst->MinTicks(), 6);
  EXPECT_EQ(dst->Orientation(), csoVertical);
  EXPECT_EQ(dst->CrossHair()->PosY(), 7);
  EXPECT_TRUE(dst->ColorArray()->IsEqual(src->ColorArray()));
  ASSERT_TRUE(dst->OnZoomPan);
  // Calling the copied handler raises the source's counter, so the same callable was copied
  // across.
  dst->OnZoomPan(dst.get());
  EXPECT_EQ(zoomPans, 1);
  // The size stays; the axis is laid out for it and still draws into this
  // control: the bar's top row (ColorHigh 25 on an axis -20 .. 30 lies
  // below it, extended) and the axis base line at x = Width - MarginRight.
  EXPECT_EQ(dst->Width(), 300);
  EXPECT_EQ(dst->Height(), 75);
  // Right margin 40 puts the axis base line at 300 - 40 = 260, which is drawn in ColorOfScale
  // (navy).
  EXPECT_EQ(AxisOf(*dst)->MarginLeft(), 300 - 40);
  // Vertical axis -20 .. 30 over rows 12 .. 75 - 14 - 1 = 60.
  EXPECT_EQ(AxisOf(*dst)->ValueToPixel(30), 12);
  EXPECT_EQ(AxisOf(*dst)->ValueToPixel(-20), 75 - 14 - 1);
  // Row 12 stands for 30, above ColorHigh 25; with ExtendColors on it still takes the last entry,
  // 40.
  EXPECT_EQ(EntryOf(Px(*dst, 100, 12)), 40);
  EXPECT_EQ(Px(*dst, 260, 30), clNavy);
  // Changing the copy leaves the original alone.
  dst->ColorArray()->SetColorElem(1, clRed);
  EXPECT_EQ(EntryOf(src->ColorArray()->ColorElem(1)), 1);
}

TEST(ColorScale, AssignFromSomethingElseIsRefused) {
  TColorScale s(nullptr);
  TColorArray a(nullptr);
  // Assigning from a colour table throws EConvertError; so does giving a colour scale to a plain
  // axis.
  EXPECT_THROW(s.Assign(&a), EConvertError);
  TScale axis(nullptr);
  EXPECT_THROW(axis.Assign(&s), EConvertError);
  // The refused Assign leaves the scale's 1000-entry table in place.
  EXPECT_EQ(s.ColorArray()->Size(), 1000);
}
