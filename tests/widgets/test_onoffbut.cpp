/*
 * Tests for the TOnOffBut widget, checked through painted pixels, resource sheets and simulated
 * mouse input. The fixture puts one 100 x 50 checkbox-style button on a form whose colour differs
 * from the button's background, so a pixel shows whether the form or the button painted it. Every
 * button made by add counts its OnClick calls in the shared Clicks field. Tests set properties and
 * then compare pixels from ControlPixel or ControlImage with glyph offsets computed from LeftSpace
 * and TopSpace. The group fixture adds two more buttons on the same form and one on a second form,
 * all in group 1, so it can check that a group only spans one parent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Resources.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_onoffbut.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Differs from kBack, so one pixel tells whether the form shows through (transparency) or the
// button drew its own background.
constexpr TColor kParent = 0x00FF00; // the form's colour
constexpr TColor kBack = 0x0000FF;   // the buttons' background

// Each test gets a fresh 420 x 320 form with Btn at (10, 10); Clicks is shared by every button
// that add creates.
struct OnOffFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TOnOffBut *Btn = nullptr;
  int Clicks = 0;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 420, 320);
    Form->SetColor(kParent);
    Btn = add(Form.get(), 10, 10);
  }

  // Every button is 100 x 50 with no frame and a kBack background; the centring checks such as
  // (100 - gw) / 2 depend on that fixed size. The fixture keeps only the raw pointer and never
  // deletes it.
  TOnOffBut *add(TWinControl *Parent, int32_t X, int32_t Y) {
    auto *b = new TOnOffBut(Parent);
    b->SetParent(Parent);
    b->SetBounds(X, Y, 100, 50);
    b->SetColorBackgnd(kBack);
    b->SetFrameStyle(fsNone);
    b->SetButtonStyle(oobsCheckbox);
    // The lambda captures the fixture, so clicks on any button made here add to the same counter,
    // which tests compare before and after a simulated click.
    b->OnClick = [this](TObject *) { ++Clicks; };
    return b;
  }

  // Where the glyph's pixel (0, 0) is shown.
  TPoint glyphOrigin(TOnOffBut *b) const { return TPoint(b->LeftSpace() + 1, b->TopSpace() + 1); }

  // A point inside the glyph of b (for clicks).
  TPoint glyphCentre(TOnOffBut *b) const {
    // The checkbox glyph is 16 x 16 (half its 32 x 32 sheet) and is shown from LeftSpace + 1, so
    // offset 8 lands near its middle.
    return TPoint(b->LeftSpace() + 8, b->TopSpace() + 8);
  }

  // The button is whatever SendClick uses by default; the right-button case passes mbRight
  // explicitly.
  void click(TOnOffBut *b, TPoint p) { SendClick(b, p.X, p.Y); }
};

// ---- glyphs ---------------------------------------------------------------------------------

TEST(OnOffButPictures, EveryStyleSheetHasTheSizeOfTheTable) {
  // Each sheet holds four glyphs in a 2 x 2 grid, so the glyph shown is half the sheet in each
  // direction, e.g. the bulb's 78 x 98 sheet gives 39 x 49.
  const struct {
    TOnOffButStyle Style;
    int32_t W, H;
  } table[] = {
      {oobsCheckbox, 32, 32},    {oobsRadioBut, 28, 28},       {oobsSlideTB, 36, 60},
      {oobsSlideLR, 60, 36},     {oobsColSlideTB, 36, 60},     {oobsColSlideLR, 60, 36},
      {oobsLedRedGreen, 28, 28}, {oobsArrowTopRgt, 50, 50},    {oobsArrowUpDown, 50, 50},
      {oobsArrowLeftRight, 50, 50}, {oobsTrafficLPed, 62, 62}, {oobsBeveledLed, 34, 34},
      {oobsSmileyYellow, 36, 36}, {oobsSmileyRedGrn, 36, 36},  {oobsBulb, 78, 98},
      {oobsButLamp, 98, 48},     {oobsHDLeft, 96, 32},         {oobsHDRight, 96, 32},
      {oobsUser1, 48, 48},       {oobsUser2, 48, 48},          {oobsUser3, 48, 48},
      {oobsUser4, 48, 48},       {oobsUser5, 48, 48},
  };
  // oobsUser maps to an empty name, so it has no sheet to load and is left out of the table below.
  EXPECT_STREQ(OnOffButResNames[oobsUser], "");
  for (const auto &t : table) {
    SCOPED_TRACE(OnOffButResNames[t.Style]);
    TBitmap sheet;
    // ASSERT_NO_THROW returns from the test as soon as one resource fails to load, so the size
    // checks never read an empty bitmap.
    ASSERT_NO_THROW(sheet.LoadFromResourceName(OnOffButResNames[t.Style]));
    EXPECT_EQ(sheet.Width(), t.W);
    EXPECT_EQ(sheet.Height(), t.H);
  }
}

// For every style and state, the button shows the matching quadrant of the
// style's sheet pixel for pixel, with the key colour replaced by the
// background.
TEST_F(OnOffFixture, EveryStateShowsItsQuadrant) {
  // Walks the styles by integer value from oobsCheckbox to oobsUser5 inclusive, loading each sheet
  // again for comparison.
  for (int s = oobsCheckbox; s <= oobsUser5; ++s) {
    const auto style = TOnOffButStyle(s);
    SCOPED_TRACE(OnOffButResNames[style]);
    Btn->SetButtonStyle(style);
    TBitmap sheet;
    sheet.LoadFromResourceName(OnOffButResNames[style]);
    // Quadrant size: the checkbox's 32 x 32 sheet gives gw = gh = 16.
    const int32_t gw = sheet.Width() / 2, gh = sheet.Height() / 2;
    // AutoCenter places a glyph of half the sheet's size in the middle.
    EXPECT_EQ(Btn->LeftSpace(), (100 - gw) / 2);
    // Integer division: the checkbox gives (100 - 16) / 2 = 42 and (50 - 16) / 2 = 17; the bulb's
    // 49-row glyph gives (50 - 49) / 2 = 0.
    EXPECT_EQ(Btn->TopSpace(), (50 - gh) / 2);
    for (int on = 0; on < 2; ++on)
      for (int en = 0; en < 2; ++en) {
        // All four on/enabled combinations are painted and checked for each style.
        Btn->SetOnOff(on == 1);
        Btn->SetEnabled(en == 1);
        TBitmap shown;
        ControlImage(Btn, shown);
        // On reads the left column of quadrants and off the right; enabled reads the top row and
        // disabled the bottom. For the checkbox, off and disabled starts at (16, 16).
        const int32_t qx = on ? 0 : gw, qy = en ? 0 : gh;
        int wrong = 0, glyphPixels = 0;
        for (int32_t y = 0; y < gh; ++y)
          for (int32_t x = 0; x < gw; ++x) {
            // Glyph pixel (x, y) is drawn one pixel right and below the spaces; points that would
            // fall outside the 100 x 50 control are skipped, not counted as wrong.
            const int32_t cx = Btn->LeftSpace() + 1 + x, cy = Btn->TopSpace() + 1 + y;
            if (cx < 0 || cy < 0 || cx >= 100 || cy >= 50)
              continue;
            const TColor p = sheet.Canvas()->Pixels(qx + x, qy + y);
            // Transparency is off, so key-colour pixels of the sheet must show the button's
            // background.
            const TColor want = p == OnOffButKeyColor ? kBack : p;
            // Counting the non-key pixels proves each quadrant has real content, so wrong == 0 is
            // not reached by comparing only background.
            glyphPixels += p == OnOffButKeyColor ? 0 : 1;
            wrong += shown.Canvas()->Pixels(cx, cy) == want ? 0 : 1;
          }
        EXPECT_EQ(wrong, 0) << "on " << on << " enabled " << en;
        EXPECT_GT(glyphPixels, 0);
      }
    Btn->SetEnabled(true);
  }
}

TEST_F(OnOffFixture, CheckboxShowsTheTickOnlyWhenOn) {
  // Same centring as above: (100 - 16) div 2 = 42, (50 - 16) div 2 = 17.
  ASSERT_EQ(Btn->LeftSpace(), 42); // (100 - 16) div 2
  ASSERT_EQ(Btn->TopSpace(), 17);
  const TPoint o = glyphOrigin(Btn);
  // Counts black pixels in the 12 x 12 inside of the box (glyph offsets 2 to 13), where the tick
  // is drawn.
  const auto blackInBox = [&] {
    int n = 0;
    for (int32_t y = 2; y < 14; ++y)
      for (int32_t x = 2; x < 14; ++x)
        n += ControlPixel(Btn, o.X + x, o.Y + y) == 0x000000 ? 1 : 0;
    return n;
  };
  // The fixture never calls SetOnOff, so a new button starts on.
  EXPECT_TRUE(Btn->OnOff());
  EXPECT_GT(blackInBox(), 12);
  EXPECT_EQ(ControlPixel(Btn, o.X + 1, o.Y + 1), 0x808080); // the box's edge
  EXPECT_EQ(ControlPixel(Btn, o.X + 0, o.Y + 0), kBack);    // key colour outside it
  Btn->SetOnOff(false);
  EXPECT_EQ(blackInBox(), 0);
  // With the tick gone, the middle of the box is white.
  EXPECT_EQ(ControlPixel(Btn, o.X + 7, o.Y + 7), 0xFFFFFF);
  EXPECT_EQ(ControlPixel(Btn, o.X + 1, o.Y + 1), 0x808080);
}

// A disabled text is drawn grey with a white copy one pixel to the right and below; the test
// checks this by the extents of the two colours.
TEST_F(OnOffFixture, DisabledTextsAreEngraved) {
  Btn->SetLeftText("HH");
  Btn->SetLeftTextAlignment(taLeftJustify);
  // Counts a colour in the strip left of the glyph, where the left-justified text lies.
  const auto count = [this](TColor c) {
    int n = 0;
    for (int32_t x = 0; x < Btn->LeftSpace(); ++x)
      for (int32_t y = 0; y < 50; ++y)
        n += ControlPixel(Btn, x, y) == c ? 1 : 0;
    return n;
  };
  EXPECT_GT(count(0x000000), 0);
  EXPECT_EQ(count(0x808080), 0);
  Btn->SetEnabled(false);
  EXPECT_EQ(count(0x000000), 0);
  EXPECT_GT(count(0x808080), 0);
  EXPECT_GT(count(0xFFFFFF), 0);
  // Rightmost column and lowest row of each colour, -1 if it never appears.
  int32_t greyRight = -1, whiteRight = -1, greyBottom = -1, whiteBottom = -1;
  for (int32_t x = 0; x < Btn->LeftSpace(); ++x)
    for (int32_t y = 0; y < 50; ++y) {
      const TColor p = ControlPixel(Btn, x, y);
      if (p == 0x808080) {
        greyRight = std::max(greyRight, x);
        greyBottom = std::max(greyBottom, y);
      }
      if (p == 0xFFFFFF) {
        whiteRight = std::max(whiteRight, x);
        whiteBottom = std::max(whiteBottom, y);
      }
    }
  // White ends exactly one column and one row past grey, so the white copy is offset by (1, 1).
  EXPECT_EQ(whiteRight, greyRight + 1);
  EXPECT_EQ(whiteBottom, greyBottom + 1);
}

// With AutoCenter off the spaces stay as set after the resize to 200 x 80, so the glyph is drawn
// from (61, 31) and the text positions can be given in fixed numbers.
TEST_F(OnOffFixture, TextPlaces) {
  Btn->SetAutoCenter(false);
  Btn->SetBounds(10, 10, 200, 80);
  Btn->SetLeftSpace(60);
  Btn->SetTopSpace(30);
  TBitmap probe(1, 1);
  probe.Canvas()->SetFont(Btn->Font());
  // Width of the text in the button's font, a lower bound for where right-justified text can
  // start.
  const int32_t tw = probe.Canvas()->TextWidth("HH");
  // Leftmost and rightmost black column of the texts in a band of rows.
  const auto ink = [this](int32_t y0, int32_t y1, int32_t x0, int32_t x1) {
    int32_t lo = -1, hi = -1;
    for (int32_t x = x0; x < x1; ++x)
      for (int32_t y = y0; y < y1; ++y)
        if (ControlPixel(Btn, x, y) == 0x000000) {
          if (lo < 0)
            lo = x;
          hi = x;
        }
    return std::make_pair(lo, hi);
  };
  Btn->SetLeftText("HH"); // right-justified: ends 3 pixels left of LeftSpace
  // Rows 30 to 47 cover the glyph's row band; columns up to 59 stay left of it.
  auto [lo, hi] = ink(30, 48, 0, 60);
  // The last ink column lies between 54 and 56, i.e. 3 pixels left of LeftSpace give or take the
  // letter's own margins.
  EXPECT_LE(hi, 60 - 3 - 1);
  EXPECT_GE(hi, 60 - 3 - 3);
  EXPECT_GE(lo, 60 - tw - 3);
  Btn->SetLeftText("");
  Btn->SetRightText("HH"); // left-justified: starts 4 pixels right of the glyph
  // Starts at column 77 so the glyph (columns 61 to 76) is not mistaken for text.
  std::tie(lo, hi) = ink(30, 48, 77, 200);
  EXPECT_GE(lo, 60 + 16 + 4);
  EXPECT_LE(lo, 60 + 16 + 4 + 2);
  Btn->SetRightText("");
  Btn->SetTopText("HH"); // centred over the glyph, above it
  std::tie(lo, hi) = ink(0, 30, 0, 200);
  // The ink's middle is within 2 pixels of 68, the glyph's centre (60 + 16 / 2).
  EXPECT_NEAR((lo + hi) / 2.0, 60 + 8, 2.0);
}

TEST_F(OnOffFixture, TransparentLetsTheParentThroughTheKeyColour) {
  Btn->SetFrameStyle(fsLowered);
  const TPoint o = glyphOrigin(Btn);
  // Read before transparency is switched on, so the frame can be shown to be unchanged by it.
  const TColor frameCorner = ControlPixel(Btn, 0, 0);
  Btn->SetTransparent(true);
  FlushPaint(Btn);
  // (90, 25) lies right of the glyph and inside the frame, so it is plain background, now showing
  // the form.
  EXPECT_EQ(ControlPixel(Btn, 90, 25), kParent);           // background
  // Glyph pixel (0, 0) is key colour, as the checkbox test shows; here it lets the form's colour
  // through instead of showing kBack.
  EXPECT_EQ(ControlPixel(Btn, o.X, o.Y), kParent);         // key colour of the glyph
  EXPECT_EQ(ControlPixel(Btn, o.X + 1, o.Y + 1), 0x808080); // the glyph stays opaque
  EXPECT_EQ(ControlPixel(Btn, o.X + 3, o.Y + 3), 0xFFFFFF);
  EXPECT_EQ(ControlPixel(Btn, 0, 0), frameCorner);          // and so does the frame
  Btn->SetLeftText("HH");
  Btn->SetLeftTextAlignment(taLeftJustify);
  // Text on a transparent button is still drawn black; the rows at the very top and bottom, where
  // the frame lies, are left out.
  int dark = 0;
  for (int32_t x = 0; x < Btn->LeftSpace(); ++x)
    for (int32_t y = 2; y < 48; ++y)
      dark += ControlPixel(Btn, x, y) == 0x000000 ? 1 : 0;
  EXPECT_GT(dark, 0);
  Btn->SetTransparent(false);
  // Switching transparency off brings back the button's own background.
  EXPECT_EQ(ControlPixel(Btn, 90, 25), kBack);
}

// ---- user glyphs and copying ------------------------------------------------------------------

TEST_F(OnOffFixture, UserGlyphsAreCutAsASheet) {
  Btn->SetButtonStyle(oobsUser);
  // The built-in user glyphs: 20 x 20, a circle when on, a cross when off.
  EXPECT_EQ(Btn->LeftSpace(), 40);
  // (50 - 20) / 2 = 15, as (100 - 20) / 2 = 40 for the 20-pixel built-in user glyph.
  EXPECT_EQ(Btn->TopSpace(), 15);
  TPoint o = glyphOrigin(Btn);
  EXPECT_EQ(ControlPixel(Btn, o.X + 5, o.Y + 10), 0x000000);  // circle's left edge
  EXPECT_EQ(ControlPixel(Btn, o.X + 10, o.Y + 10), 0xFFFFFF); // its inside
  Btn->SetOnOff(false);
  EXPECT_EQ(ControlPixel(Btn, o.X + 10, o.Y + 10), 0x000000); // the crossing
  EXPECT_EQ(ControlPixel(Btn, o.X + 5, o.Y + 10), 0xFFFFFF);

  // A 10 x 6 sheet of four colours and some key colour gives 5 x 3 glyphs.
  TBitmap sheet(10, 6);
  // The quadrants follow the sheet layout: top-left on and enabled, top-right off and enabled,
  // bottom-left on and disabled, bottom-right off and disabled, as the states table below expects.
  const TColor quad[2][2] = {{0x00FFFF, 0xFF0000}, {0xFF00FF, 0x008000}}; // [row][col]
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 10; ++x)
      sheet.Canvas()->SetPixels(x, y, quad[y / 3][x / 5]);
  // A single key-colour pixel at the sheet's corner becomes pixel (0, 0) of the on-and-enabled
  // glyph, which the last check expects to show kBack.
  sheet.Canvas()->SetPixels(0, 0, OnOffButKeyColor);
  Btn->SetUserGlyph(&sheet);
  // The 5 x 3 glyph is centred: (100 - 5) / 2 = 47 and (50 - 3) / 2 = 23.
  EXPECT_EQ(Btn->LeftSpace(), (100 - 5) / 2);
  EXPECT_EQ(Btn->TopSpace(), (50 - 3) / 2);
  o = glyphOrigin(Btn);
  const struct {
    bool On, Enabled;
    TColor Colour;
  } states[] = {{true, true, 0x00FFFF}, {false, true, 0xFF0000},
                {true, false, 0xFF00FF}, {false, false, 0x008000}};
  for (const auto &s : states) {
    Btn->SetOnOff(s.On);
    Btn->SetEnabled(s.Enabled);
    // (2, 1) lies inside every 5 x 3 glyph and away from the key-colour corner.
    EXPECT_EQ(ControlPixel(Btn, o.X + 2, o.Y + 1), s.Colour) << s.On << s.Enabled;
  }
  Btn->SetOnOff(true);
  Btn->SetEnabled(true);
  EXPECT_EQ(ControlPixel(Btn, o.X, o.Y), kBack);
}

TEST_F(OnOffFixture, LoadUserGlyphReadsPicturesAndKeepsTheGlyphsOnErrors) {
  Btn->SetButtonStyle(oobsUser);
  const TPoint o = glyphOrigin(Btn);
  // A pixel of the built-in user glyph, kept to show that the failed loads below leave the glyphs
  // as they were.
  const TColor before = ControlPixel(Btn, o.X + 5, o.Y + 10);
  const std::string dir = ::testing::TempDir();
  const std::string missing = dir + "zyr_onoff_missing_glyph.png";
  // Removes any leftover file, so loading it must fail with EFOpenError.
  std::remove(missing.c_str());
  EXPECT_THROW(Btn->LoadUserGlyph(missing), EFOpenError);
  const std::string junk = dir + "zyr_onoff_junk_glyph.bmp";
  {
    TFileStream f(junk, fmCreate);
    // 22 bytes that begin with the BMP signature but hold no bitmap; loading them must raise
    // EInvalidGraphic.
    f.Write("BM not a bitmap at all", 22);
  }
  EXPECT_THROW(Btn->LoadUserGlyph(junk), EInvalidGraphic);
  TBitmap tiny(1, 5);
  // A 1 x 5 sheet gives glyphs of zero width, and it is refused.
  EXPECT_THROW(Btn->SetUserGlyph(&tiny), EInvalidGraphic);
  // After all three failures the spaces still fit the 20-pixel built-in glyphs.
  EXPECT_EQ(Btn->LeftSpace(), 40);
  EXPECT_EQ(ControlPixel(Btn, o.X + 5, o.Y + 10), before);

  const std::string png = dir + "zyr_onoff_glyph.png";
  // An 8 x 8 sheet gives 4 x 4 glyphs centred at (100 - 4) / 2 = 48 and (50 - 4) / 2 = 23; only
  // the top-left quadrant, the on-and-enabled glyph, is filled, so (50, 24) is glyph pixel (1, 0).
  TBitmap sheet(8, 8);
  sheet.Canvas()->Brush()->SetColor(0x0080FF);
  sheet.Canvas()->FillRect(TRect(0, 0, 4, 4));
  sheet.SaveToFile(png);
  Btn->LoadUserGlyph(png);
  EXPECT_EQ(Btn->LeftSpace(), 48);
  EXPECT_EQ(ControlPixel(Btn, 50, 24), 0x0080FF);
  std::remove(junk.c_str());
  std::remove(png.c_str());
}

TEST_F(OnOffFixture, AssignCopiesLookAndGlyphs) {
  Btn->SetButtonStyle(oobsUser);
  TBitmap sheet(12, 12);
  sheet.Canvas()->Brush()->SetColor(0x123456);
  sheet.Canvas()->FillRect(TRect(0, 0, 12, 12));
  Btn->SetUserGlyph(&sheet);
  Btn->SetLeftText("L");
  Btn->SetRightText("R");
  Btn->SetFrameStyle(fsRaised);
  Btn->SetColorText(0xFF0000);
  Btn->SetOnOff(false);
  // The copy is made by add, so it starts from the fixture's defaults, and Assign must overwrite
  // the style, texts, frame, colours, user sheet and state.
  TOnOffBut *copy = add(Form.get(), 10, 100);
  copy->Assign(Btn);
  EXPECT_EQ(copy->ButtonStyle(), oobsUser);
  EXPECT_EQ(copy->LeftText(), "L");
  EXPECT_FALSE(copy->OnOff());
  TBitmap a, b;
  ControlImage(Btn, a);
  ControlImage(copy, b);
  // Comparing both 100 x 50 images pixel for pixel covers what the property checks do not, such as
  // the copied user glyph sheet.
  int differ = 0;
  for (int32_t y = 0; y < 50; ++y)
    for (int32_t x = 0; x < 100; ++x)
      differ += a.Canvas()->Pixels(x, y) == b.Canvas()->Pixels(x, y) ? 0 : 1;
  EXPECT_EQ(differ, 0);
}

// ---- groups and the mouse -----------------------------------------------------------------------

struct OnOffGroup : OnOffFixture {
  // Second form, so that a button with the same group index can sit on another parent.
  std::unique_ptr<TForm> Other;
  TOnOffBut *B[3] = {};
  TOnOffBut *Elsewhere = nullptr;

  void SetUp() override {
    OnOffFixture::SetUp();
    B[0] = Btn;
    B[1] = add(Form.get(), 10, 70);
    B[2] = add(Form.get(), 10, 130);
    Other = std::make_unique<TForm>(nullptr);
    Other->SetBounds(0, 0, 200, 100);
    Elsewhere = add(Other.get(), 10, 10);
    // Every button starts off and in group 1.
    for (TOnOffBut *b : {B[0], B[1], B[2], Elsewhere}) {
      b->SetOnOff(false);
      b->SetGroupIndex(1);
    }
    // Elsewhere is on while the three buttons on the main form are off, which is only possible
    // because it has another parent.
    Elsewhere->SetOnOff(true);
  }
  // On/off states of the three buttons on the main form, top to bottom.
  std::vector<bool> states() const { return {B[0]->OnOff(), B[1]->OnOff(), B[2]->OnOff()}; }
};

TEST_F(OnOffGroup, SwitchingOneOnSwitchesTheOthersOff) {
  B[0]->SetOnOff(true);
  EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
  // A click on B[2]'s glyph switches it on, and the group switches B[0] off.
  click(B[2], glyphCentre(B[2]));
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
  B[1]->SetOnOff(true);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
  // The box of a button switched off by its group shows it.
  const TPoint o = glyphOrigin(B[2]);
  int black = 0;
  for (int32_t y = 2; y < 14; ++y)
    for (int32_t x = 2; x < 14; ++x)
      black += ControlPixel(B[2], o.X + x, o.Y + y) == 0x000000 ? 1 : 0;
  EXPECT_EQ(black, 0);
  // The same index on another parent is never touched.
  EXPECT_TRUE(Elsewhere->OnOff());
  // With AllowAllOff, clicking the one that is on switches it off.
  click(B[1], glyphCentre(B[1]));
  EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
}

TEST_F(OnOffGroup, WithoutAllowAllOffTheOneThatIsOnStaysOn) {
  B[0]->SetOnOff(true);
  // Setting AllowAllOff on one member changes it for the group's buttons on the same parent, as
  // the next checks show.
  B[0]->SetAllowAllOff(false);
  // The group takes the setting; the other parent's button does not.
  EXPECT_FALSE(B[1]->AllowAllOff());
  EXPECT_FALSE(B[2]->AllowAllOff());
  EXPECT_TRUE(Elsewhere->AllowAllOff());
  // Resets the shared counter so only the next click is counted.
  Clicks = 0;
  click(B[0], glyphCentre(B[0]));
  EXPECT_TRUE(B[0]->OnOff());
  EXPECT_EQ(Clicks, 1); // the release still reports the click
  B[0]->SetOnOff(false);
  // The group does not allow all buttons off, so switching off the only one that is on is refused.
  EXPECT_TRUE(B[0]->OnOff());
  // Clicking another member still moves the on state to it.
  click(B[1], glyphCentre(B[1]));
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(Elsewhere->OnOff());
  // Outside a group the setting does not hold a button on.
  Elsewhere->SetGroupIndex(0);
  Elsewhere->SetAllowAllOff(false);
  Elsewhere->SetOnOff(false);
  EXPECT_FALSE(Elsewhere->OnOff());
}

TEST_F(OnOffFixture, SpeedButtonIsOnOnlyWhilePressed) {
  Btn->SetOnOff(true);
  // Switching to speed-button mode turns the button off although it was on.
  Btn->SetMode(oobmSpeedBut);
  EXPECT_FALSE(Btn->OnOff());
  const TPoint c = glyphCentre(Btn);
  const TPoint o = glyphOrigin(Btn);
  // While the button is held down it is on and shows the tick, but no click has been reported.
  SendMouseDown(Btn, mbLeft, {}, c.X, c.Y);
  EXPECT_TRUE(Btn->OnOff());
  EXPECT_EQ(ControlPixel(Btn, o.X + 7, o.Y + 10), 0x000000); // the tick shows
  EXPECT_EQ(Clicks, 0);
  // Releasing over the glyph turns it off and reports one click.
  SendMouseUp(Btn, mbLeft, {}, c.X, c.Y);
  EXPECT_FALSE(Btn->OnOff());
  EXPECT_EQ(ControlPixel(Btn, o.X + 7, o.Y + 10), 0xFFFFFF);
  EXPECT_EQ(Clicks, 1);
  // Released after leaving the glyph: off again, but no click.
  SendMouseDown(Btn, mbLeft, {}, c.X, c.Y);
  // (3, 3) lies outside the glyph, so the following release turns the button off without a click.
  SendMouseMove(Btn, {}, 3, 3);
  SendMouseUp(Btn, mbLeft, {}, 3, 3);
  EXPECT_FALSE(Btn->OnOff());
  EXPECT_EQ(Clicks, 1);
}

TEST_F(OnOffFixture, MouseActionDecidesWhereClicksCount) {
  Btn->SetLeftText("Left");
  ASSERT_TRUE(Btn->OnOff());
  // By default only clicks inside the glyph toggle the button and fire OnClick.
  EXPECT_EQ(Btn->MouseAction(), oomaFocused);
  click(Btn, TPoint(10, 25)); // on the left text
  EXPECT_TRUE(Btn->OnOff());
  EXPECT_EQ(Clicks, 0);
  // Column LeftSpace is the glyph's border; its pixels start at LeftSpace + 1.
  click(Btn, TPoint(Btn->LeftSpace(), 25)); // the glyph's border counts as outside
  EXPECT_TRUE(Btn->OnOff());
  click(Btn, glyphCentre(Btn));
  EXPECT_FALSE(Btn->OnOff());
  EXPECT_EQ(Clicks, 1);
  // With oomaPlain a left click anywhere on the control toggles it and counts.
  Btn->SetMouseAction(oomaPlain);
  click(Btn, TPoint(10, 25));
  EXPECT_TRUE(Btn->OnOff());
  EXPECT_EQ(Clicks, 2);
  // A right-button click neither toggles nor counts.
  SendClick(Btn, 10, 25, mbRight);
  EXPECT_TRUE(Btn->OnOff());
  EXPECT_EQ(Clicks, 2);
  // With oomaNone even a click on the glyph does nothing.
  Btn->SetMouseAction(oomaNone);
  click(Btn, glyphCentre(Btn));
  EXPECT_TRUE(Btn->OnOff());
  EXPECT_EQ(Clicks, 2);
}

TEST_F(OnOffFixture, SpacesAreLimitedOrCentred) {
  // With AutoCenter the glyph is centred instead.
  Btn->SetTopSpace(5);
  // With AutoCenter on the value set is replaced by the centred 17.
  EXPECT_EQ(Btn->TopSpace(), 17);
  Btn->SetLeftSpace(3);
  EXPECT_EQ(Btn->LeftSpace(), 42);
  Btn->SetAutoCenter(false);
  // Without AutoCenter a value past the control is clamped to its height (50) or width (100).
  Btn->SetTopSpace(500);
  EXPECT_EQ(Btn->TopSpace(), 50);
  Btn->SetLeftSpace(500);
  EXPECT_EQ(Btn->LeftSpace(), 100);
  Btn->SetTopSpace(-3);
  // A negative value is not taken: TopSpace keeps the 50 it had.
  EXPECT_EQ(Btn->TopSpace(), 50);
  Btn->SetTopSpace(4);
  EXPECT_EQ(Btn->TopSpace(), 4);
  // Resizing moves the glyph only with AutoCenter.
  Btn->SetBounds(10, 10, 140, 60);
  // With AutoCenter off the resize to 140 x 60 leaves TopSpace at 4.
  EXPECT_EQ(Btn->TopSpace(), 4);
  Btn->SetAutoCenter(true);
  // Turning AutoCenter on centres at once: (140 - 16) / 2 = 62.
  EXPECT_EQ(Btn->LeftSpace(), 62);
  Btn->SetBounds(10, 10, 60, 40);
  // After the resize to 60 x 40: (60 - 16) / 2 = 22 and (40 - 16) / 2 = 12.
  EXPECT_EQ(Btn->LeftSpace(), 22);
  EXPECT_EQ(Btn->TopSpace(), 12);
}

TEST_F(OnOffFixture, SnapshotOfSeveralStyles) {
  Form->SetColor(clBtnFace);
  Form->SetBounds(0, 0, 560, 430);
  Btn->SetColorBackgnd(clBtnFace);
  Btn->SetFrameStyle(fsLowered);
  Btn->SetLeftText("Pump");
  const struct {
    TOnOffButStyle Style;
    bool On, Enabled;
    const char *Text;
  } rows[] = {
      {oobsRadioBut, true, true, "Radio"},     {oobsColSlideLR, false, true, "Valve"},
      {oobsLedRedGreen, true, true, "Power"},  {oobsArrowUpDown, false, true, "Lift"},
      {oobsTrafficLPed, true, true, "Walk"},   {oobsBeveledLed, true, false, "Ready"},
      {oobsSmileyYellow, false, true, "Mood"}, {oobsBulb, true, true, "Light"},
      {oobsButLamp, true, true, "Start"},      {oobsHDLeft, true, true, "Disk"},
      {oobsSlideTB, true, true, "Gate"},       {oobsUser1, false, false, "Main"},
  };
  // Starts at 1 because cell 0 (top left) belongs to Btn; i % 4 picks the column and i / 4 the row
  // of 135 x 105 cells, so the 12 extra buttons plus Btn fill four rows.
  int32_t i = 1;
  for (const auto &r : rows) {
    TOnOffBut *b = add(Form.get(), 10 + (i % 4) * 135, 10 + (i / 4) * 105);
    b->SetColorBackgnd(clBtnFace);
    b->SetFrameStyle(fsLowered);
    b->SetBounds(b->Left(), b->Top(), 130, 100);
    b->SetButtonStyle(r.Style);
    b->SetOnOff(r.On);
    b->SetEnabled(r.Enabled);
    b->SetBottomText(r.Text);
    ++i;
  }
  Btn->SetBounds(10, 10, 130, 100);
  WriteSnapshot(Form.get(), "onoffbut_styles", 2);
}

} // namespace
