/*
 * Tests for the TProgBar widget, mostly by reading painted pixels. The fixture puts a bar of the
 * default 300 x 28 size on a form, and plain() removes frames and text so every inner pixel is bar
 * or ground. Tests check the defaults, the frame lines, the bar's extent in each direction, how
 * the 1024-entry colour table maps onto the bar, grid lines, the value text and its placement and
 * rotation, property clamping, Assign and the background picture. A derived fixture drives the
 * auto-increment through a TTestTimerService whose clock moves only when Advance is called, and
 * collects exceptions that reach the application's handler.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_ProgBar.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// The default end colours of the bar and the default ground colour, as the Defaults test confirms.
constexpr TColor kBlue = 0xFF0000, kRed = 0x0000FF, kSilver = 0xC0C0C0;

// Entry i of the default colour table: entry 0 is kBlue, 1023 is kRed, and entry 512 lies just
// past the middle.
TColor tableColor(int32_t i) { return InterpolateColor(kBlue, kRed, i / 1023.0); }

struct ProgBarFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TProgBar *Bar = nullptr;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Form->SetColor(0x00FF00);
    Bar = new TProgBar(Form.get());
    Bar->SetName("Bar");
    Bar->SetParent(Form.get());
    Bar->SetLeft(10);
    Bar->SetTop(10);
    // Black text, so text pixels can be found by exact colour.
    Bar->Font()->SetColor(0x000000);
  }

  // No frames and no text: every pixel of the inner area is bar or ground.
  void plain() {
    Bar->SetFrameStyleInner(fsNone);
    Bar->SetFrameStyleOuter(fsNone);
    Bar->SetTextVisible(false);
  }

  struct Box {
    // Starts as an empty box: the first hit overwrites Left/Top (1 << 30) and Right/Bottom (-1);
    // with Count 0 the other fields mean nothing.
    int32_t Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1, Count = 0;
  };
  // Bounding box of the pixels of Ink inside (x0, y0)-(x1, y1), both ends
  // included.
  Box inkBox(TColor Ink, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Box b;
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        if (ControlPixel(Bar, x, y) == Ink) {
          b.Left = std::min(b.Left, x);
          b.Right = std::max(b.Right, x);
          b.Top = std::min(b.Top, y);
          b.Bottom = std::max(b.Bottom, y);
          ++b.Count;
        }
    return b;
  }
};

// ---- the default bar -------------------------------------------------------------------

TEST_F(ProgBarFixture, Defaults) {
  EXPECT_EQ(Bar->Width(), 300);
  EXPECT_EQ(Bar->Height(), 28);
  EXPECT_EQ(Bar->Value(), 10);
  EXPECT_EQ(Bar->Min(), 0);
  EXPECT_EQ(Bar->Max(), 100);
  EXPECT_EQ(Bar->Direction(), dirRightward);
  EXPECT_EQ(Bar->ColorMin(), kBlue);
  EXPECT_EQ(Bar->ColorMax(), kRed);
  EXPECT_EQ(Bar->ColorMapMode(), cgmStretch);
  EXPECT_EQ(Bar->StartInterval(), 1500);
  EXPECT_EQ(Bar->RepeatInterval(), 700);
  EXPECT_EQ(Bar->AutoIncStep(), 1);
  // The text anchor defaults to (14, 14), half the default height.
  EXPECT_EQ(Bar->TextPosX(), 14);
  EXPECT_EQ(Bar->TextPosY(), 14);
  EXPECT_EQ(Bar->TextAlignment(), taCenter);
  // The middle entry matches plain interpolation, so the default table runs from ColorMin to
  // ColorMax.
  EXPECT_EQ(Bar->BarColors(512), tableColor(512));
}

TEST_F(ProgBarFixture, DefaultPicture) {
  // The default layout: a raised outer frame of two lines at each edge, a silver margin, a lowered
  // inner frame from (4, 4), and the inner area of columns 4 to 295. Value 10 of 0..100 fills 10 %
  // of 292 columns, 29 of them (4 to 32), so 32 is blue and 33 silver.
  const struct {
    int32_t X, Y;
    TColor Color;
  } px[] = {
      // bar (4, 4, 33, 24) inside the inner frame, right of the text
      {25, 6, kBlue},
      {32, 6, kBlue},
      {32, 21, kBlue},
      {33, 21, kSilver},
      {150, 14, kSilver},
      // raised outer frame: white top/left inside grey, black bottom/right
      {0, 14, 0x808080},
      {1, 14, 0xFFFFFF},
      {150, 0, 0x808080},
      {150, 1, 0xFFFFFF},
      {150, 26, 0x808080},
      {150, 27, 0x000000},
      {298, 14, 0x808080},
      {299, 14, 0x000000},
      {0, 27, kSilver},
      {299, 0, kSilver},
      {2, 2, kSilver},
      // lowered inner frame around (4, 4)-(296, 24): black top/left
      {4, 14, 0x808080},
      {5, 14, 0x000000},
      {150, 4, 0x808080},
      {150, 5, 0x000000},
      {150, 22, 0x808080},
      {150, 23, 0xFFFFFF},
      {294, 14, 0x808080},
      {295, 14, 0xFFFFFF},
      {4, 23, kSilver},
      {295, 4, kSilver},
      {297, 14, kSilver},
  };
  for (const auto &p : px)
    EXPECT_EQ(ControlPixel(Bar, p.X, p.Y), p.Color) << p.X << "," << p.Y;
  // "10" in black, centred at (14, 14).
  const Box t = inkBox(0x000000, 6, 6, 32, 21);
  // Searches black pixels inside the bar, where the text "10" is drawn around (14, 14).
  ASSERT_GT(t.Count, 10);
  EXPECT_NEAR((t.Left + t.Right) / 2.0, 14, 1.5);
  EXPECT_NEAR((t.Top + t.Bottom) / 2.0, 14, 2.0);
  // Shrinks the form around the bar before the picture is written.
  Form->SetBounds(0, 0, 320, 48);
  WriteSnapshot(Form.get(), "progbar_default", 3);
}

// ---- geometry ------------------------------------------------------------------------------

TEST_F(ProgBarFixture, DirectionsTable) {
  plain();
  // 25 % of 292 columns is 73, of 20 rows (4 to 23) is 5; leftward the bar runs from column 223 up
  // to 296.
  Bar->SetValue(25); // 73 of 292 columns, 5 of 20 rows
  const struct {
    TDirection Dir;
    TRect Bar;
  } cases[] = {{dirRightward, TRect(4, 4, 77, 24)},
               {dirLeftward, TRect(223, 4, 296, 24)},
               {dirDownward, TRect(4, 4, 296, 9)},
               {dirUpward, TRect(4, 19, 296, 24)}};
  for (const auto &c : cases) {
    Bar->SetDirection(c.Dir);
    // With plain() only the bar is blue, so the box of all blue pixels is the bar.
    const Box b = inkBox(kBlue, 0, 0, 299, 27);
    EXPECT_EQ(TRect(b.Left, b.Top, b.Right + 1, b.Bottom + 1), c.Bar) << int(c.Dir);
    // The count equals the box's area, so the bar is one solid rectangle.
    EXPECT_EQ(b.Count, c.Bar.Width() * c.Bar.Height()) << int(c.Dir);
  }
}

// Line k of the bar gets entry Round(k * 1023 / n). cgmStretch uses the bar's own length as n: 50
// gives 146 columns and Round(145 * 1023 / 146) = 1016. cgmCover uses the full 292: Round(145 *
// 1023 / 292) = 508. cgmMove counts back from the bar's end with the full length: 1023 - 508 = 515
// at the start, 1023 at the end.
TEST_F(ProgBarFixture, GradientMappingsTable) {
  plain();
  Bar->SetShowColorGradient(true);
  const struct {
    TColorMapping Mode;
    double Value;
    int32_t LastX, FirstIx, LastIx;
  } cases[] = {
      {cgmStretch, 100, 295, 0, 1019}, {cgmStretch, 50, 149, 0, 1016},
      {cgmCover, 100, 295, 0, 1019},   {cgmCover, 50, 149, 0, 508},
      {cgmMove, 100, 295, 4, 1023},    {cgmMove, 50, 149, 515, 1023},
  };
  for (const auto &c : cases) {
    Bar->SetColorMapMode(c.Mode);
    Bar->SetValue(c.Value);
    for (int32_t y : {4, 14, 23}) {
      // Checked on three rows, so each column is one colour top to bottom.
      EXPECT_EQ(ControlPixel(Bar, 4, y), tableColor(c.FirstIx)) << int(c.Mode) << " " << c.Value;
      EXPECT_EQ(ControlPixel(Bar, c.LastX, y), tableColor(c.LastIx))
          << int(c.Mode) << " " << c.Value;
    }
    // The column after the bar's end is ground.
    EXPECT_EQ(ControlPixel(Bar, c.LastX + 1, 14), kSilver);
  }
  // The same bar upward: line k counts from the bottom.
  Bar->SetDirection(dirUpward);
  Bar->SetColorMapMode(cgmMove);
  Bar->SetValue(100);
  EXPECT_EQ(ControlPixel(Bar, 100, 23), tableColor(1023 - 972)); // Round(19*1023/20) = 972
  EXPECT_EQ(ControlPixel(Bar, 100, 4), kRed);
}

TEST_F(ProgBarFixture, GridUpwardEveryFivePixelsToTheBarTop) {
  plain();
  Bar->SetDirection(dirUpward);
  Bar->SetGridDist(5);
  Bar->SetColorGrid(0x00FFFF);
  const struct {
    double Value;
    std::vector<int32_t> Lines; // rows H - MB - 1, - 6, ... down to the bar's top
    int32_t Top;
  } cases[] = {{100, {23, 18, 13, 8}, 4}, {50, {23, 18}, 14}, {10, {23}, 22}};
  for (const auto &c : cases) {
    Bar->SetValue(c.Value);
    for (int32_t y = 0; y < 28; ++y) {
      const bool line = std::find(c.Lines.begin(), c.Lines.end(), y) != c.Lines.end();
      // Rows that are not grid lines are blue inside the bar and silver elsewhere.
      const TColor want = line ? TColor(0x00FFFF) : y >= c.Top && y < 24 ? kBlue : kSilver;
      EXPECT_EQ(ControlPixel(Bar, 150, y), want) << c.Value << " row " << y;
    }
    // A line covers columns 4 to 295, not column 3 outside the inner area.
    EXPECT_EQ(ControlPixel(Bar, 3, 23), kSilver); // lines span the inner width only
    EXPECT_EQ(ControlPixel(Bar, 4, 23), 0x00FFFF);
    EXPECT_EQ(ControlPixel(Bar, 295, 23), 0x00FFFF);
  }
  // Rightward the lines start at the inner area's left edge and reach one
  // past the bar's end.
  Bar->SetDirection(dirRightward);
  Bar->SetValue(10); // bar 4..32, lines at 4, 9, .., 29 (34 > 33)
  // Line at 29, bar colour at 30, and ground at 34, past the bar.
  EXPECT_EQ(ControlPixel(Bar, 29, 10), 0x00FFFF);
  EXPECT_EQ(ControlPixel(Bar, 30, 10), kBlue);
  EXPECT_EQ(ControlPixel(Bar, 34, 10), kSilver);
}

TEST_F(ProgBarFixture, ValueBelowMin) {
  plain();
  // -10 % of 292 columns is 29 columns counted left from column 4, i.e. -25 to 3, so with no
  // frames the visible part 0 to 3 is blue.
  Bar->SetValue(-10); // 29 columns the other way: -25..3
  EXPECT_EQ(ControlPixel(Bar, 0, 14), kBlue);
  EXPECT_EQ(ControlPixel(Bar, 3, 14), kBlue);
  EXPECT_EQ(ControlPixel(Bar, 4, 14), kSilver);
  Bar->SetColorMargin(0x808000);
  Bar->SetShowColorGradient(true);
  // With the gradient on, the part below the base shows ColorMargin instead of the bar colour.
  EXPECT_EQ(ControlPixel(Bar, 0, 14), 0x808000);
  EXPECT_EQ(ControlPixel(Bar, 4, 14), kSilver);
  Bar->SetShowColorGradient(false);
  Bar->SetDirection(dirUpward);
  // -50 % of 20 rows is 10 rows below the base row 24, i.e. 24 to 33, clipped to the control's 28
  // rows.
  Bar->SetValue(-50); // 10 rows below the base: 24..33
  EXPECT_EQ(ControlPixel(Bar, 100, 24), kBlue);
  EXPECT_EQ(ControlPixel(Bar, 100, 27), kBlue);
  EXPECT_EQ(ControlPixel(Bar, 100, 23), kSilver);
}

// Extreme values clamp the bar to the bitmap and its surroundings: the
// picture matches a bar just past the edge, without overflow.
TEST_F(ProgBarFixture, ExtremeValuesPaintCleanly) {
  plain();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double Min, Max, Value;
    bool Gradient;
    // Column 1 lies in the left margin, column 298 in the right margin and column 150 in the
    // middle; the middle is expected to match the right margin in every case.
    bool LeftBar, RightBar; // bar colour at (1, 14) and at (298, 14)
  } cases[] = {
      {0, 0, 10, false, false, false}, // an empty range: an empty bar
      {5, 5, 5, true, false, false},
      {0, 100, 1e300, false, false, true}, // the bar runs over the right margin
      {0, 100, 1e300, true, false, true},
      {0, 100, -1e300, false, true, false}, // the other way, over the left margin
      {0, 100, -1e300, true, false, false}, // a gradient of negative length is not drawn
      {0, 100, inf, false, false, true},
      {0, 100, nan, false, false, false},
      {0, 100, nan, true, false, false},
      {-1e308, 1e308, 1e308, false, false, false}, // the range overflows to infinity
  };
  for (const auto &c : cases) {
    Bar->SetRange(c.Min, c.Max);
    Bar->SetValue(c.Value);
    Bar->SetShowColorGradient(c.Gradient);
    // Every case must paint the same way under all three mappings.
    for (TColorMapping m : {cgmCover, cgmStretch, cgmMove}) {
      Bar->SetColorMapMode(m);
      EXPECT_EQ(ControlPixel(Bar, 1, 14) != kSilver, c.LeftBar) << c.Value << " " << int(m);
      EXPECT_EQ(ControlPixel(Bar, 298, 14) != kSilver, c.RightBar) << c.Value << " " << int(m);
      EXPECT_EQ(ControlPixel(Bar, 150, 14) != kSilver, c.RightBar) << c.Value << " " << int(m);
    }
  }
  // The value text of such values is drawn as well.
  Bar->SetTextVisible(true);
  Bar->SetValue(nan);
  Bar->SetValue(1e300);
  Bar->SetTextDecPlaces(10);
  FlushPaint(Bar);
}

// ---- value text --------------------------------------------------------------------------

TEST_F(ProgBarFixture, ValueTextTable) {
  std::string seen;
  // The handler receives the formatted text before drawing; the test records what it was given.
  Bar->OnShowValue = [&](TObject *Sender, std::string &Text) {
    EXPECT_EQ(Sender, Bar);
    seen = Text;
  };
  const struct {
    int32_t Dec;
    double Value;
    std::string Text;
  } cases[] = {
      {0, 10, "10"},
      {0, 12.5, "13"},
      {2, 12.5, "12.50"},
      {10, 0.25, "0.2500000000"},
      {-1, 12.5, " 1.3E+01"},
      {-1, -12.5, "-1.3E+01"},
      {-1, 1e150, "********"}, // the exponent needs three digits
      {-2, 12.5, " 1.3E+0001"},
      {-2, 1e150, " 1.0E+0150"},
  };
  for (const auto &c : cases) {
    Bar->SetTextDecPlaces(c.Dec);
    Bar->SetValue(c.Value);
    // Cleared first, so a paint that never calls the handler leaves an empty string and fails.
    seen.clear();
    Bar->Repaint();
    FlushPaint(Bar);
    EXPECT_EQ(seen, c.Text) << c.Dec << " " << c.Value;
  }
}

TEST_F(ProgBarFixture, ShowValueReplacesTheText) {
  plain();
  Bar->SetTextVisible(true);
  Bar->SetValue(0);
  Bar->SetTextPosX(150);
  // The handler's text replaces the value; the wide text, centred by default, is drawn around
  // TextPosX 150.
  Bar->OnShowValue = [](TObject *, std::string &Text) { Text = "8888888888"; };
  Bar->Repaint();
  const Box wide = inkBox(0x000000, 4, 4, 295, 23);
  // Clearing the text in the handler draws no text at all.
  Bar->OnShowValue = [](TObject *, std::string &Text) { Text.clear(); };
  Bar->Repaint();
  EXPECT_EQ(inkBox(0x000000, 4, 4, 295, 23).Count, 0);
  ASSERT_GT(wide.Count, 0);
  EXPECT_GT(wide.Right - wide.Left, 50);
  EXPECT_NEAR((wide.Left + wide.Right) / 2.0, 150, 1.5);
}

TEST_F(ProgBarFixture, TextAlignmentAnchors) {
  plain();
  Bar->SetTextVisible(true);
  Bar->SetValue(0);
  Bar->SetTextPosX(150);
  Bar->OnShowValue = [](TObject *, std::string &Text) { Text = "HHHH"; };
  // Left-justified text starts at the anchor and right-justified text ends there, each within 3
  // pixels.
  Bar->SetTextAlignment(taLeftJustify);
  const Box l = inkBox(0x000000, 0, 0, 299, 27);
  Bar->SetTextAlignment(taRightJustify);
  const Box r = inkBox(0x000000, 0, 0, 299, 27);
  ASSERT_GT(l.Count, 0);
  ASSERT_GT(r.Count, 0);
  EXPECT_NEAR(l.Left, 150, 3);  // the text starts at the anchor
  EXPECT_NEAR(r.Right, 150, 3); // or ends there
}

TEST_F(ProgBarFixture, TextAngle90ReadsUpwardsAroundTheAnchor) {
  // A tall 60 x 200 bar leaves room for vertical text centred on (30, 100).
  Bar->SetBounds(10, 10, 60, 200);
  plain();
  Bar->SetTextVisible(true);
  Bar->SetValue(0);
  Bar->SetTextPosX(30);
  Bar->SetTextPosY(100);
  // The heavy "HHHH" at the start and the light dots at the end tell which way the text reads.
  Bar->OnShowValue = [](TObject *, std::string &Text) { Text = "HHHH...."; };
  const struct {
    int32_t Angle;
    bool Upright, HeavyBelow;
  } cases[] = {{90, true, true}, {270, true, false}};
  for (const auto &c : cases) {
    Bar->SetTextAngle(c.Angle);
    const Box b = inkBox(0x000000, 0, 0, 59, 199);
    ASSERT_GT(b.Count, 0) << c.Angle;
    // The ink is more than three times taller than wide, so the text is vertical.
    EXPECT_GT(b.Bottom - b.Top, 3 * (b.Right - b.Left)) << c.Angle;
    const double midY = (b.Top + b.Bottom) / 2.0;
    EXPECT_NEAR((b.Left + b.Right) / 2.0, 30, 2.5) << c.Angle;
    EXPECT_NEAR(midY, 100, 2.5) << c.Angle;
    // "HHHH" carries most of the ink; reading upwards it lies below the
    // anchor.
    const Box below = inkBox(0x000000, 0, 101, 59, 199);
    // At 90 the text reads upwards, so its start "HHHH" lies below the anchor; at 270 it lies
    // above.
    EXPECT_EQ(below.Count * 2 > b.Count, c.HeavyBelow) << c.Angle;
  }
  Form->SetBounds(0, 0, 80, 220);
  WriteSnapshot(Form.get(), "progbar_text90", 2);
}

// ---- properties ---------------------------------------------------------------------------

TEST_F(ProgBarFixture, ClampsTable) {
  // Intervals below 10 are raised to 10, including negative ones.
  Bar->SetRepeatInterval(3);
  EXPECT_EQ(Bar->RepeatInterval(), 10);
  Bar->SetStartInterval(-4);
  EXPECT_EQ(Bar->StartInterval(), 10);
  // Property numbers: 0 TextAngle, 1 TextDecPlaces, 2 TextPosX, 3 TextPosY.
  const struct {
    int Prop;
    int32_t In, Stored;
  } cases[] = {{0, 400, 360},  {0, -1, 0}, {1, -3, -2},  {1, 11, 10},
               {2, 1000, 300}, {2, -3, 0}, {3, 1000, 28}};
  for (const auto &c : cases) {
    TProgBar &b = *Bar;
    switch (c.Prop) {
    case 0:
      b.SetTextAngle(c.In);
      EXPECT_EQ(b.TextAngle(), c.Stored);
      break;
    case 1:
      b.SetTextDecPlaces(c.In);
      EXPECT_EQ(b.TextDecPlaces(), c.Stored);
      break;
    case 2:
      b.SetTextPosX(c.In);
      EXPECT_EQ(b.TextPosX(), c.Stored);
      break;
    default:
      b.SetTextPosY(c.In);
      EXPECT_EQ(b.TextPosY(), c.Stored);
      break;
    }
  }
  // A zero step is replaced by 1; a negative step is kept, so the bar can count down.
  Bar->SetAutoIncStep(0);
  EXPECT_EQ(Bar->AutoIncStep(), 1);
  Bar->SetAutoIncStep(-2.5);
  EXPECT_EQ(Bar->AutoIncStep(), -2.5);
}

TEST_F(ProgBarFixture, SetRangeOrdersTheEnds) {
  // Ends given in the wrong order are swapped, for negative ranges as well.
  Bar->SetRange(100, 0);
  EXPECT_EQ(Bar->Min(), 0);
  EXPECT_EQ(Bar->Max(), 100);
  Bar->SetRange(-3, -7);
  EXPECT_EQ(Bar->Min(), -7);
  EXPECT_EQ(Bar->Max(), -3);
}

TEST_F(ProgBarFixture, BarColorsTable) {
  plain();
  Bar->SetShowColorGradient(true);
  Bar->SetColorMapMode(cgmCover);
  Bar->SetValue(100);
  // Column 150 is line 146 of the bar: entry Round(146 * 1023 / 292) = 512.
  EXPECT_EQ(ControlPixel(Bar, 150, 10), tableColor(512));
  // Writing an entry is read back at once and shown after the repaint.
  Bar->SetBarColors(512, 0x00FF00);
  EXPECT_EQ(Bar->BarColors(512), 0x00FF00);
  Bar->Repaint();
  EXPECT_EQ(ControlPixel(Bar, 150, 10), 0x00FF00);
  // Outside 0..1023: reads 0, writes ignored.
  Bar->SetBarColors(-1, 0x123456);
  Bar->SetBarColors(1024, 0x123456);
  EXPECT_EQ(Bar->BarColors(-1), 0);
  EXPECT_EQ(Bar->BarColors(1024), 0);
  // Entry 1023 still holds ColorMax after the writes around it.
  EXPECT_EQ(Bar->GetBarColorElem(1023), kRed);
  // A new end colour rebuilds the entries between the two ends.
  Bar->SetBarColors(0, 0x000000);
  Bar->SetColorMax(0xFFFFFF);
  EXPECT_EQ(Bar->BarColors(512), InterpolateColor(0x000000, 0xFFFFFF, 512 / 1023.0));
  EXPECT_EQ(Bar->ColorMin(), 0x000000);
  EXPECT_EQ(Bar->ColorMax(), 0xFFFFFF);
}

TEST_F(ProgBarFixture, ColorSchemeSetsTheFrameLines) {
  // csSystem draws the outer raised frame from system colours, while the bottom/right outer line
  // stays black.
  Bar->SetColorScheme(csSystem);
  EXPECT_EQ(ControlPixel(Bar, 0, 14), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ControlPixel(Bar, 1, 14), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(ControlPixel(Bar, 299, 14), 0x000000);
  Bar->SetColorScheme(csBWG);
  EXPECT_EQ(ControlPixel(Bar, 0, 14), 0x808080);
}

TEST_F(ProgBarFixture, FrameStylesTable) {
  Bar->SetFrameStyleInner(fsNone);
  Bar->SetTextVisible(false);
  // Inner frame and text are off and the margin is green, so every pixel a frame does not paint
  // reads M.
  Bar->SetColorMargin(0x00FF00);
  const TColor G = 0x808080, Wt = 0xFFFFFF, M = 0x00FF00;
  const struct {
    TFrameStyle Style;
    TColor TopLeft0, TopLeft1, Bottom0, Bottom1; // (0,14),(1,14),(150,27),(150,26)
    TColor Corner;                               // (0, 27)
  } cases[] = {
      {fsNone, M, M, M, M, M},
      {fsSimple, G, M, G, M, G},
      {fsEmbossed, Wt, G, G, Wt, M},
      {fsEngraved, G, Wt, Wt, G, M},
  };
  for (const auto &c : cases) {
    Bar->SetFrameStyleOuter(c.Style);
    EXPECT_EQ(ControlPixel(Bar, 0, 14), c.TopLeft0) << int(c.Style);
    EXPECT_EQ(ControlPixel(Bar, 1, 14), c.TopLeft1) << int(c.Style);
    EXPECT_EQ(ControlPixel(Bar, 150, 27), c.Bottom0) << int(c.Style);
    EXPECT_EQ(ControlPixel(Bar, 150, 26), c.Bottom1) << int(c.Style);
    EXPECT_EQ(ControlPixel(Bar, 0, 27), c.Corner) << int(c.Style);
  }
}

TEST_F(ProgBarFixture, BackgroundPicture) {
  plain();
  Bar->SetValue(0);
  const std::string dir = ::testing::TempDir();
  const std::string file = dir + "/progbar_bkg.png";
  {
    TBitmap pic(8, 8);
    pic.Canvas()->Brush()->SetColor(0x0080FF);
    pic.Canvas()->FillRect(TRect(0, 0, 8, 8));
    pic.SaveToFile(file);
  }
  // An 8 x 8 picture fills the inner area at (150, 14) but not the margin at (2, 14).
  Bar->SetBackGroundImg(file);
  EXPECT_EQ(Bar->BackGroundImg(), file);
  EXPECT_EQ(ControlPixel(Bar, 150, 14), 0x0080FF);
  EXPECT_EQ(ControlPixel(Bar, 2, 14), kSilver);
  // An unreadable file changes nothing.
  Bar->SetBackGroundImg(dir + "/no_such_picture.png");
  EXPECT_EQ(Bar->BackGroundImg(), file);
  EXPECT_EQ(ControlPixel(Bar, 150, 14), 0x0080FF);

  // A copy owns its own picture.
  auto *copy = new TProgBar(Form.get());
  copy->SetParent(Form.get());
  copy->SetTop(100);
  copy->Assign(Bar);
  Bar->SetBackGroundImg("");
  EXPECT_EQ(Bar->BackGroundImg(), "");
  EXPECT_EQ(ControlPixel(Bar, 150, 14), kSilver);
  // The fixture's pointer now refers to the copy.
  delete Bar;
  Bar = copy;
  std::filesystem::remove(file);
  Bar->Repaint();
  EXPECT_EQ(Bar->BackGroundImg(), file);
  EXPECT_EQ(ControlPixel(Bar, 150, 14), 0x0080FF);
}

TEST_F(ProgBarFixture, AssignCopiesTheListedSettings) {
  TTestTimerService svc;
  // A second bar, never shown, serves only as the source for Assign.
  auto *src = new TProgBar(Form.get());
  src->SetRange(-5, 50);
  src->SetValue(20);
  src->SetDirection(dirLeftward);
  src->SetBarColors(7, 0x010203);
  src->SetMarginLeft(9);
  src->SetTextAngle(45);
  src->SetTextDecPlaces(3);
  src->SetColorScheme(csSystem);
  src->SetAutoIncStep(5);
  src->SetRepeatInterval(100);
  src->OnShowValue = [](TObject *, std::string &Text) { Text = "x"; };
  src->Font()->SetSize(20);
  Bar->Assign(src);
  EXPECT_EQ(Bar->Min(), -5);
  EXPECT_EQ(Bar->Max(), 50);
  EXPECT_EQ(Bar->Value(), 20);
  EXPECT_EQ(Bar->Direction(), dirLeftward);
  EXPECT_EQ(Bar->BarColors(7), 0x010203);
  EXPECT_EQ(Bar->MarginLeft(), 9);
  EXPECT_EQ(Bar->TextAngle(), 45);
  EXPECT_EQ(Bar->TextDecPlaces(), 3);
  EXPECT_EQ(Bar->ColorScheme(), csSystem);
  EXPECT_TRUE(bool(Bar->OnShowValue));
  // Not copied: the automatic increment and the font.
  EXPECT_EQ(Bar->AutoIncStep(), 1);
  EXPECT_EQ(Bar->RepeatInterval(), 700);
  EXPECT_NE(Bar->Font()->Size(), 20);
}

// ---- automatic increment ---------------------------------------------------------------

struct ProgBarTimer : ProgBarFixture {
  // Its clock moves only when Advance is called, so tick times are exact.
  TTestTimerService Svc;
  std::vector<std::string> Errors;

  void SetUp() override {
    ProgBarFixture::SetUp();
    // Exceptions reaching the application handler, e.g. from a timer tick, are collected so tests
    // can check them.
    Application()->OnException = [this](TObject *, const std::exception &E) {
      Errors.push_back(E.what());
    };
  }
  // Removes the handler, which holds the fixture's this, before the fixture goes away.
  void TearDown() override { Application()->OnException = nullptr; }
};

TEST_F(ProgBarTimer, StartThenRepeatPhasesPastMax) {
  std::vector<uint64_t> ticks;
  Bar->SetOnAutoInc([&](TObject *Sender) {
    EXPECT_EQ(Sender, Bar);
    ticks.push_back(Svc.Now());
  });
  // With AutoInc off no timer is active.
  EXPECT_EQ(Svc.ActiveCount(), 0); // AutoInc off: nothing runs
  Bar->SetAutoInc(true);
  // The first increment comes after StartInterval (1500 ms), not a millisecond before.
  Svc.Advance(1499);
  EXPECT_EQ(Bar->Value(), 10);
  Svc.Advance(1);
  EXPECT_EQ(Bar->Value(), 11);
  Svc.Advance(1400);
  // Then every RepeatInterval (700 ms): ticks at 1500, 2200 and 2900.
  EXPECT_EQ(ticks, (std::vector<uint64_t>{1500, 2200, 2900}));
  EXPECT_EQ(Svc.Intervals(), std::vector<uint32_t>{700});
  // 100 more ticks take the value from 13 to 113, past Max.
  Svc.Advance(700 * 100);
  EXPECT_EQ(Bar->Value(), 113); // not limited to Max
  // The bar runs over the right margin; the frames are drawn over it.
  EXPECT_EQ(ControlPixel(Bar, 297, 14), kBlue);
  EXPECT_EQ(ControlPixel(Bar, 299, 14), 0x000000);
  Bar->SetAutoInc(false);
  EXPECT_EQ(Svc.ActiveCount(), 0);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(ProgBarTimer, IntervalChangesSwitchPhases) {
  Bar->SetAutoInc(true);
  Svc.Advance(1000);
  // 1000 ms into the start phase, a new repeat interval switches to the repeat phase, so the next
  // tick comes 100 ms later.
  Bar->SetRepeatInterval(100); // straight to the repeat phase
  Svc.Advance(100);
  EXPECT_EQ(Bar->Value(), 11);
  // A new start interval restarts the start phase: the tick comes 300 ms later.
  Bar->SetStartInterval(300); // back to the start phase
  Svc.Advance(299);
  EXPECT_EQ(Bar->Value(), 11);
  Svc.Advance(1);
  EXPECT_EQ(Bar->Value(), 12);
  EXPECT_EQ(Svc.Intervals(), std::vector<uint32_t>{100});
  // Two ticks of -0.5 in 200 ms take the value from 12 to 11.
  Bar->SetAutoIncStep(-0.5);
  Svc.Advance(200);
  EXPECT_EQ(Bar->Value(), 11);
}

TEST_F(ProgBarTimer, NoTimerWhileDesigning) {
  // In design mode enabling AutoInc or changing the interval starts no timer.
  Bar->SetDesigning(true);
  Bar->SetAutoInc(true);
  Bar->SetRepeatInterval(50);
  EXPECT_EQ(Svc.ActiveCount(), 0);
}

TEST_F(ProgBarTimer, RefusedTimerRaises) {
  Svc.SetRefuse(true);
  // Refusing the timer when AutoInc is switched on raises EZYRProgBar with the bar's name in the
  // message.
  try {
    Bar->SetAutoInc(true);
    FAIL() << "no exception";
  } catch (const EZYRProgBar &e) {
    EXPECT_EQ(e.Message(), "Component \"Bar\": no timer available");
  }
  Svc.SetRefuse(false);
  Bar->SetAutoInc(false);
  Bar->SetAutoInc(true);
  // Refused when the repeat phase starts: the tick's error goes to the
  // application's handler and the loop carries on.
  Svc.RefuseNext(1);
  Svc.Advance(1500);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "Component \"Bar\": no timer available");
  EXPECT_EQ(Svc.ActiveCount(), 0);
}

TEST_F(ProgBarTimer, TickErrorsGoToTheApplication) {
  // The handler throws on each tick; both ticks (1500 and 2200 ms) are reported, and the value
  // still reaches 12, so the exception does not undo the increment.
  Bar->OnAutoInc = [](TObject *) { throw EZYRError("tick failed"); };
  Bar->SetAutoInc(true);
  Svc.Advance(1500 + 700);
  EXPECT_EQ(Errors, (std::vector<std::string>{"tick failed", "tick failed"}));
  EXPECT_EQ(Bar->Value(), 12);
}

TEST_F(ProgBarFixture, Snapshot) {
  Form->SetBounds(0, 0, 420, 330);
  // Deletes the fixture's bar so only the six bars below appear in the picture.
  delete Bar;
  const struct {
    TDirection Dir;
    bool Gradient;
    TColorMapping Map;
    double Value;
    int32_t Grid, Angle;
    TRect Bounds;
  } looks[] = {
      {dirRightward, false, cgmStretch, 10, 0, 0, TRect(10, 10, 310, 38)},
      {dirRightward, true, cgmStretch, 70, 0, 0, TRect(10, 48, 310, 76)},
      {dirLeftward, true, cgmCover, 55, 6, 0, TRect(10, 86, 310, 114)},
      {dirRightward, true, cgmMove, 40, 0, 0, TRect(10, 124, 310, 152)},
      {dirUpward, true, cgmStretch, 80, 5, 90, TRect(330, 10, 370, 310)},
      {dirDownward, true, cgmCover, 60, 0, 270, TRect(375, 10, 410, 310)},
  };
  for (const auto &l : looks) {
    auto *b = new TProgBar(Form.get());
    b->SetParent(Form.get());
    b->SetBounds(l.Bounds.Left, l.Bounds.Top, l.Bounds.Width(), l.Bounds.Height());
    b->SetDirection(l.Dir);
    b->SetShowColorGradient(l.Gradient);
    b->SetColorMapMode(l.Map);
    b->SetValue(l.Value);
    b->SetGridDist(l.Grid);
    b->SetTextAngle(l.Angle);
    // Rotated text is placed at the middle of the tall bars.
    if (l.Angle != 0) {
      b->SetTextPosX(l.Bounds.Width() / 2);
      b->SetTextPosY(l.Bounds.Height() / 2);
    }
  }
  // Cleared so nothing later refers to the bar deleted above.
  Bar = nullptr;
  EXPECT_FALSE(WriteSnapshot(Form.get(), "progbar").empty());
}

} // namespace
