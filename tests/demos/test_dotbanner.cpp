// The dot-matrix banner and its control panel.
#include <gtest/gtest.h>

#include <memory>

#include "control.h"
#include "demo_testing.h"
#include "mainfrm.h"
#include "platform/ZYP_DateUtils.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr {
namespace {

using demo_testing::CountPixels;

// Each test gets a fresh set of banner forms: B is the banner window, P is its set-up panel taken
// from B, and the banner is shown and activated before the test body runs.
class DotbannerTest : public ::testing::Test {
protected:
  void SetUp() override {
    B = CreateBannerForms();
    P = B->Panel;
    ShowAndActivate(B);
  }
  void TearDown() override {
    // A test may script the font dialog's answer through this static hook, so it is cleared here;
    // otherwise the scripted answer would still be set in later tests.
    TFontDialog::Answer = nullptr;
    delete B;
  }
  // The raster label that draws the banner text in dots.
  TRasterLab *Lab() const { return B->RLab1; }
  // 2026-03-05 at the given time of day.
  static TDateTime At(uint16_t H, uint16_t M, uint16_t S) {
    // A day count plus the fraction of the day; for example At(12, 0, 0) is the date plus 0.5.
    return EncodeDate(2026, 3, 5) + EncodeTime(H, M, S, 0);
  }
  TFrmMain *B = nullptr;
  TFrmControl *P = nullptr;
};

// The item index of RGPlaceHolder picks how "<dat>" is replaced. Item 1 gives the percent of the
// day with four decimals, matches case-insensitively and replaces only the first occurrence. Item
// 2 gives hh:mm:ss and item 3 gives the date and time with two spaces between them. Items 0 and
// -1, and a tag without its closing '>', leave the text unchanged.
TEST_F(DotbannerTest, PlaceHolderKinds) {
  // The test clock is fixed at noon, so half the day is gone and item 1 reads "50.0000".
  TTestClock clock(At(12, 0, 0));
  const struct {
    int32_t Kind;
    std::string Text, Expected;
  } cases[] = {
      {1, "<dat>% of the day is gone", "50.0000% of the day is gone"},
      {1, "<DAT>% of the day", "50.0000% of the day"},
      {1, "a <dAt> b <dat> c", "a 50.0000 b <dat> c"},
      {1, "no place holder", "no place holder"},
      {1, "<dat", "<dat"},
      {0, "<dat>% of the day is gone", "<dat>% of the day is gone"},
      {-1, "<dat>% of the day is gone", "<dat>% of the day is gone"},
      {2, "now <dat>", "now 12:00:00"},
      {3, "<dat>!", "2026-Mar-05  12:00:00!"},
  };
  for (const auto &c : cases) {
    P->RGPlaceHolder->SetItemIndex(c.Kind);
    EXPECT_EQ(P->ApplyPlaceHolder(c.Text), c.Expected) << c.Kind << " " << c.Text;
  }
  // 06:00:00.5 is 21600.5 of 86400 seconds, that is 25.000578%, which rounds to "25.0006" at four
  // decimals.
  clock.SetValue(At(6, 0, 0) + 0.5 / 86400.0);
  P->RGPlaceHolder->SetItemIndex(1);
  EXPECT_EQ(P->ApplyPlaceHolder("<dat>"), "25.0006");
  // The last second of the year: the month abbreviation is "Dec" and the time does not roll over
  // into the next day.
  clock.SetValue(EncodeDate(2026, 12, 31) + EncodeTime(23, 59, 59, 0));
  P->RGPlaceHolder->SetItemIndex(3);
  EXPECT_EQ(P->ApplyPlaceHolder("<dat>"), "2026-Dec-31  23:59:59");
}

// The label starts with its own text, with no replacement done; one call of the timer handler
// writes the replaced text into it.
TEST_F(DotbannerTest, TimerTickShowsTheReplacedTextInLitDots) {
  EXPECT_EQ(B->Caption(), "Right-click into panel to set up parameters");
  EXPECT_EQ(FormStyle(B), fsStayOnTop);
  EXPECT_EQ(B->ClientWidth(), 731);
  EXPECT_EQ(B->ClientHeight(), 44);
  EXPECT_EQ(Lab()->Text(), "<pctday>% of the day is gone");
  EXPECT_FALSE(P->Visible());
  TTestClock clock(At(12, 0, 0));
  // The handler is called directly, so one tick runs without waiting for the timer.
  B->Timer1Timer(B->Timer1);
  EXPECT_EQ(Lab()->Text(), "50.0000% of the day is gone");
  // clLime is the colour of lit dots here; 500 is only a lower bound on their pixel count.
  const int32_t lit = CountPixels(Lab(), clLime);
  EXPECT_GT(lit, 500);
  // A shorter text lights fewer dots; an empty one none.
  P->EdText->SetText("<dat>");
  EXPECT_EQ(Lab()->Text(), "50.0000");
  EXPECT_LT(CountPixels(Lab(), clLime), lit);
  EXPECT_GT(CountPixels(Lab(), clLime), 0);
  P->EdText->SetText("");
  EXPECT_EQ(CountPixels(Lab(), clLime), 0);
  // With no text, no dot is lit, but the unlit dots are still drawn in 0x404040 across the label.
  EXPECT_GT(CountPixels(Lab(), TColor(0x404040)), 500);
  P->EdText->SetText("<dat>% of the day is gone");
  // Scrolling is turned off and the text is placed at x = 2, so the snapshot shows the text at a
  // fixed place.
  Lab()->SetScrollMode(rdsmOff);
  Lab()->SetPosX(2);
  demo_testing::WriteSnapshot(B, "dotbanner_noon");
}

// The label's automatic height leaves a band of the window below it; the
// band shows the banner's background colour, also after a change of it.
TEST_F(DotbannerTest, BandBelowTheLabelInTheBannersBackground) {
  // h is the label's bottom edge in client coordinates; the assert makes sure the band below it
  // has at least one row.
  const int32_t h = Lab()->Top() + Lab()->Height();
  ASSERT_LT(h, B->ClientHeight());
  const TRect band(0, h, B->ClientWidth(), B->ClientHeight());
  // area counts every pixel of the band, so equal counts mean the whole band is in that one
  // colour.
  const int32_t area = band.Width() * band.Height();
  EXPECT_EQ(CountPixels(B, clBlack, band), area);
  // The test calls the change handler itself right after setting the colour.
  P->CSelBg->SetSelColor(clNavy);
  P->CSelBgChange(P->CSelBg);
  EXPECT_EQ(CountPixels(B, clNavy, band), area);
}

// Item i of RGDotSize gives a dot size of i + 1, and item i of RGDotSpacing gives a spacing of i.
TEST_F(DotbannerTest, DotSizeAndSpacingGroups) {
  const struct {
    TRadioGroup *Group;
    int32_t Index;
    // A pointer to a const getter, so one table can check both label properties.
    int32_t (TRasterLab::*Get)() const;
    int32_t Expected;
  } cases[] = {{P->RGDotSize, 0, &TRasterLab::DotSize, 1},
               {P->RGDotSize, 4, &TRasterLab::DotSize, 5},
               {P->RGDotSize, 7, &TRasterLab::DotSize, 8},
               {P->RGDotSpacing, 0, &TRasterLab::DotSpacing, 0},
               {P->RGDotSpacing, 3, &TRasterLab::DotSpacing, 3}};
  for (const auto &c : cases) {
    c.Group->SetItemIndex(c.Index);
    EXPECT_EQ((Lab()->*c.Get)(), c.Expected) << c.Group->Name() << " " << c.Index;
  }
}

// Item i of each group picks entry i of these tables: the scroll interval in ms and the scroll
// increment.
TEST_F(DotbannerTest, SpeedAndStepTables) {
  const int32_t intervals[6] = {10, 20, 50, 100, 200, 500};
  const int32_t steps[6] = {1, 2, 3, 5, 7, 24};
  for (int32_t i = 5; i >= 0; --i) {
    P->RGScrollSpeed->SetItemIndex(i);
    EXPECT_EQ(Lab()->ScrollInterval(), intervals[i]) << i;
    P->RGScrollStep->SetItemIndex(i);
    EXPECT_EQ(Lab()->ScrollIncrement(), steps[i]) << i;
  }
}

TEST_F(DotbannerTest, ScrollModes) {
  const TRDScrollMode modes[5] = {rdsmOff, rdsmLeft, rdsmRight, rdsmDown, rdsmUp};
  // Item 0 is left out of this loop because it is checked below, after the text has been moved.
  for (int32_t i = 4; i >= 1; --i) {
    P->RGScroll->SetItemIndex(i);
    EXPECT_EQ(Lab()->ScrollMode(), modes[i]) << i;
  }
  Lab()->SetPosX(37);
  Lab()->SetPosY(5);
  // Turning scrolling off also resets PosX and PosY to 0.
  P->RGScroll->SetItemIndex(0);
  EXPECT_EQ(Lab()->ScrollMode(), rdsmOff);
  EXPECT_EQ(Lab()->PosX(), 0);
  EXPECT_EQ(Lab()->PosY(), 0);
  // Item 5 also turns scrolling off and sets the label's height to 100.
  P->RGScroll->SetItemIndex(5);
  EXPECT_EQ(Lab()->ScrollMode(), rdsmOff);
  EXPECT_EQ(Lab()->Height(), 100);
}

TEST_F(DotbannerTest, RadioGroupAnswersMouseClicks) {
  const TRect r = P->RGScroll->ItemRect(1);
  ASSERT_GT(r.Width(), 0);
  ShowAndActivate(P);
  // The click lands 6 px in from the left edge of item 1 and halfway down it, which selects that
  // item.
  SendClick(P->RGScroll, r.Left + 6, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(P->RGScroll->ItemIndex(), 1);
  EXPECT_EQ(int(Lab()->ScrollMode()), int(rdsmLeft));
}

TEST_F(DotbannerTest, ColoursFrameBlocksAndProportional) {
  P->CSelDotFg->SetSelColor(clRed);
  P->CSelDotFgChange(P->CSelDotFg);
  P->CSelDotBg->SetSelColor(clNavy);
  P->CSelDotBgChange(P->CSelDotBg);
  P->CSelBg->SetSelColor(clWhite);
  P->CSelBgChange(P->CSelBg);
  EXPECT_EQ(Lab()->ColorDotOn(), clRed);
  EXPECT_EQ(Lab()->ColorDotOff(), clNavy);
  EXPECT_EQ(Lab()->ColorLabBakG(), clWhite);
  EXPECT_GT(CountPixels(Lab(), clRed), 0);
  // With red as the lit colour, no clLime pixel remains anywhere on the label.
  EXPECT_EQ(CountPixels(Lab(), clLime), 0);

  for (int32_t i = 0; i < 6; ++i) {
    P->RGFrameStyle->SetItemIndex(i);
    EXPECT_EQ(Lab()->FrameStyle(), TFrameStyle(i));
  }
  // In the order 2, 0, 1, each index differs from the one set before it.
  for (int32_t i : {2, 0, 1}) {
    P->ComboBlockMode->SetItemIndex(i);
    P->ComboBlockModeChange(P->ComboBlockMode);
    EXPECT_EQ(Lab()->CharBlockMode(), TRDBlockMode(i));
  }
  EXPECT_FALSE(Lab()->Proportional());
  P->CBoxProportional->SetChecked(true);
  EXPECT_TRUE(Lab()->Proportional());
}

TEST_F(DotbannerTest, FontButtons) {
  // The scripted dialog returns true, so the font chosen in it is applied to the label.
  TFontDialog::Answer = [](TFontDialog &D) {
    D.Font()->SetName("DejaVu Sans");
    D.Font()->SetSize(14);
    return true;
  };
  SendClick(P->BButFont, 10, 10);
  EXPECT_EQ(Lab()->Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(Lab()->Font()->Size(), 14);
  // This time the dialog returns false, so the name "Other" set inside it is not applied.
  TFontDialog::Answer = [](TFontDialog &D) {
    D.Font()->SetName("Other");
    return false;
  };
  SendClick(P->BButFont, 10, 10);
  EXPECT_EQ(Lab()->Font()->Name(), "DejaVu Sans");
  SendClick(P->BButDefaultFont, 10, 10);
  EXPECT_EQ(Lab()->Font()->Name(), "default");
}

// A left click leaves the panel hidden. A right click shows it and makes the banner's border
// sizeable. The close button hides only the panel.
TEST_F(DotbannerTest, RightClickShowsPanelAndSizeableBorder) {
  EXPECT_EQ(B->BorderStyle(), bsDialog);
  SendClick(Lab(), 20, 10, mbLeft);
  EXPECT_FALSE(P->Visible());
  SendClick(Lab(), 20, 10, mbRight);
  EXPECT_TRUE(P->Visible());
  EXPECT_EQ(B->BorderStyle(), bsSizeable);
  EXPECT_TRUE(P->CSelDotFg->ColorEditAllowed(1));
  demo_testing::WriteSnapshot(P, "dotbanner_panel");
  SendClick(P->BButCloseUI, 10, 10);
  EXPECT_FALSE(P->Visible());
  EXPECT_TRUE(B->Visible());
}

TEST_F(DotbannerTest, LeftDragMovesTheText) {
  // A move with no button held leaves the text at its starting PosX of 2.
  SendMouseMove(Lab(), {}, 50, 20);
  EXPECT_EQ(Lab()->PosX(), 2);
  SendMouseDown(Lab(), mbLeft, {}, 10, 5);
  SendMouseMove(Lab(), {}, 40, 12);
  // While the left button is held, the text's position follows the pointer exactly, with no offset
  // from the point where the button was pressed.
  EXPECT_EQ(Lab()->PosX(), 40);
  EXPECT_EQ(Lab()->PosY(), 12);
  SendMouseUp(Lab(), mbLeft, {}, 40, 12);
  // After the button is released, moves no longer shift the text.
  SendMouseMove(Lab(), {}, 70, 3);
  EXPECT_EQ(Lab()->PosX(), 40);
}

// The banner's own timer: every 500 ms the text is rebuilt, so a time
// place holder keeps counting; the text scrolls to the right meanwhile.
TEST(DotbannerTimer, TicksEveryHalfSecondAndScrolls) {
  // Timers only fire when Advance is called. After 499 ms the text has not been replaced yet, but
  // the scroll position has already changed. At 500 ms the tick writes the time from item 2.
  TTestTimerService timers;
  TTestClock clock(EncodeDate(2026, 3, 5) + EncodeTime(12, 0, 0, 0));
  std::unique_ptr<TFrmMain> b(CreateBannerForms());
  ShowAndActivate(b.get());
  b->Panel->RGPlaceHolder->SetItemIndex(2);
  EXPECT_EQ(b->Timer1->Interval(), 500u);
  const int32_t x0 = b->RLab1->ScrollPosX();
  timers.Advance(499);
  EXPECT_EQ(b->RLab1->Text(), "<pctday>% of the day is gone");
  EXPECT_NE(b->RLab1->ScrollPosX(), x0);
  timers.Advance(1);
  EXPECT_EQ(b->RLab1->Text(), "12:00:00% of the day is gone");
  // The clock moves on one second and the next 500 ms tick shows it.
  clock.SetValue(clock.Value() + EncodeTime(0, 0, 1, 0));
  timers.Advance(500);
  EXPECT_EQ(b->RLab1->Text(), "12:00:01% of the day is gone");
}

// Every caption shows whole in the desktop's smoothed font.
TEST_F(DotbannerTest, CaptionsFitTheirControls) {
  // Both the banner and its panel are expected to give an empty list.
  EXPECT_EQ(demo_testing::ClippedCaptions(B), std::vector<std::string>());
  EXPECT_EQ(demo_testing::ClippedCaptions(P), std::vector<std::string>());
}

} // namespace
} // namespace zyr
