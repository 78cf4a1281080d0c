// The colour scale demonstration, driven through its form's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "base/ZYR_zyrcolors.h"
#include "demo_testing.h"
#include "hueramp/mainfrm.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr::hueramp {
namespace {

using demo_testing::CountPixels;

// Exact colour read wherever the scale paints no bar; the start, margin and extend-colour checks
// compare pixels to it by equality, with no tolerance.
constexpr TColor ScaleBackground = 0xE3E3E3;

using demo_testing::ChannelDistance;
using demo_testing::ClickItem;

// Each test gets its own form, built and shown in SetUp and deleted in TearDown, so orientation,
// margins and colours changed by one test start from the form's defaults in the next.
class HuerampTest : public ::testing::Test {
protected:
  void SetUp() override {
    // No owner is passed, so the delete in TearDown is what frees the form.
    F = new TForm1(nullptr);
    // The form is shown and activated before any test sends input or reads pixels.
    ShowAndActivate(F);
  }
  void TearDown() override { delete F; }
  // A point inside the colour bar at a fraction of its length.
  TPoint InBar(double Fraction) const {
    // At the start size, l = 16 and r = 377 - 16 = 361, so InBar(0.2) gives x = 16 + int(0.2 *
    // 345) = 85 and y = (8 + 65 - 25) / 2 = 24, the middle of the bar's height. Fraction always
    // runs along x, even when the scale is vertical.
    TColorScale *s = F->CS1;
    const int32_t l = s->MarginLeft(), r = s->Width() - s->MarginRight();
    return TPoint(l + int32_t(Fraction * (r - l)),
                  (s->MarginTop() + s->Height() - s->MarginBottom()) / 2);
  }
  // Reads the rendered control at the point InBar computes.
  TColor BarPixel(double Fraction) const {
    const TPoint p = InBar(Fraction);
    return ControlPixel(F->CS1, p.X, p.Y);
  }
  // At the start size this is 289 * 33 = 9537 pixels, all of which the mouse test expects in one
  // colour.
  int32_t ImageArea() const { return F->Image1->Width() * F->Image1->Height(); }
  TForm1 *F = nullptr;
};

TEST_F(HuerampTest, StartShowsTheHorizontalScaleAndTheHint) {
  EXPECT_EQ(F->Caption(), "ColorScale Sample Application");
  EXPECT_EQ(F->ClientWidth(), 547);
  EXPECT_EQ(F->ClientHeight(), 419);
  EXPECT_EQ(F->BorderStyle(), bsDialog);
  TColorScale *s = F->CS1;
  EXPECT_EQ(s->Width(), 377);
  EXPECT_EQ(s->Height(), 65);
  EXPECT_EQ(s->Orientation(), csoHorizontal);
  EXPECT_EQ(s->ScaleRangeLow(), -6);
  EXPECT_EQ(s->ScaleRangeHigh(), 6);
  EXPECT_EQ(s->ColorLow(), -5);
  EXPECT_EQ(s->ColorHigh(), 5);
  EXPECT_FALSE(s->ExtendColors());
  EXPECT_TRUE(s->FramedColorScale());
  EXPECT_EQ(s->FrameStyle(), fsNone);
  EXPECT_EQ(s->MarginTop(), 8);
  EXPECT_EQ(s->MarginBottom(), 25);
  EXPECT_EQ(s->MarginLeft(), 16);
  EXPECT_EQ(s->MarginRight(), 16);
  EXPECT_EQ(F->Image1->Width(), 289);
  EXPECT_EQ(F->Image1->Height(), 33);
  EXPECT_TRUE(F->SButExit->Flat());
  // The bar: colours from -5 to 5 on the -6 .. 6 axis, nothing beyond.
  EXPECT_LE(ChannelDistance(BarPixel(0.2), s->ValueToColor(-3.6)), 8);
  // 0.98 of the length sits near 5.76 on the -6 .. 6 axis, past ColorHigh 5, and ExtendColors is
  // off, so the background shows.
  EXPECT_EQ(BarPixel(0.98), ScaleBackground);
  // Mirror case: 0.02 lies near -5.76, below ColorLow -5.
  EXPECT_EQ(BarPixel(0.02), ScaleBackground);
  // The image holds the hint in black on white.
  const int32_t ink = CountPixels(F->Image1, clBlack);
  // More than 100 black pixels means hint text was drawn, not a blank image.
  EXPECT_GT(ink, 100);
  // White must cover more than half of the 9537 pixels.
  EXPECT_GT(CountPixels(F->Image1, clWhite), ImageArea() / 2);
  // No black falls in the strip x 0 .. 8, so the text starts inset from the left edge.
  EXPECT_EQ(CountPixels(F->Image1, clBlack, TRect(0, 0, 9, 33)), 0);
  demo_testing::WriteSnapshot(F, "hueramp_start");
}

TEST_F(HuerampTest, OrientationGivesItsFixedSize) {
  // Items are radio-group indices. Vertical is clicked again after horizontal, which checks both
  // switches and that returning to vertical gives 120 x 357 again.
  const struct {
    int32_t Item;
    int32_t W, H;
    THuerampOrientation O;
  } cases[] = {{1, 120, 357, csoVertical}, {0, 377, 65, csoHorizontal}, {1, 120, 357, csoVertical}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Item);
    // Whatever the size before.
    F->CS1->SetBounds(F->CS1->Left(), F->CS1->Top(), 200, 150);
    // Because the size was just reset to 200 x 150, the expected size can only come from the
    // orientation click.
    ClickItem(F->RGOrientation, c.Item);
    EXPECT_EQ(F->CS1->Width(), c.W);
    EXPECT_EQ(F->CS1->Height(), c.H);
    EXPECT_EQ(F->CS1->Orientation(), c.O);
  }
  // Vertical: the bar stands upright, low values at the bottom.
  TColorScale *s = F->CS1;
  // Ten pixels inside the left margin, on the bar.
  const int32_t x = s->MarginLeft() + 10;
  const int32_t bottom = s->Height() - s->MarginBottom();
  const int32_t len = bottom - s->MarginTop();
  // At 120 x 357 with margins 8 and 25, bottom = 332, len = 324 and len / 5 = 64. So y = 268 is a
  // fifth of the way up and should show -3.6, and y = 72 is a fifth down and should show 3.6.
  EXPECT_LE(ChannelDistance(ControlPixel(s, x, bottom - len / 5), s->ValueToColor(-3.6)), 8);
  EXPECT_LE(ChannelDistance(ControlPixel(s, x, s->MarginTop() + len / 5), s->ValueToColor(3.6)), 8);
  // The two ends must differ by more than 100, so a bar of a single colour cannot pass both checks
  // above.
  EXPECT_GT(ChannelDistance(s->ValueToColor(-3.6), s->ValueToColor(3.6)), 100);
  demo_testing::WriteSnapshot(F, "hueramp_vertical");
}

TEST_F(HuerampTest, ColourValuesAndRangeFollowTheirBars) {
  TColorScale *s = F->CS1;
  // The rows run in order on one form, each starting from the state the previous row left. A bar
  // position is ten times the colour value, e.g. position 51 gives 5.1.
  const struct {
    TScrollBar *Bar;
    uint16_t Key;
    int32_t Position;
    double Low, High; // ColorLow, ColorHigh afterwards
  } colours[] = {
      {F->SBarColorLow, VK_HOME, -100, -10, 5},
      {F->SBarHighcolor, VK_RIGHT, 51, -10, 5.1},
      // The low value may exceed the high one: the scale moves the high
      // value along.
      {F->SBarColorLow, VK_END, 60, 6, 6},
      {F->SBarHighcolor, VK_HOME, -60, -6, -6},
      {F->SBarHighcolor, VK_END, 100, -6, 10},
      {F->SBarColorLow, VK_LEFT, 59, 5.9, 10},
  };
  // Home and End show that the low bar ends at 60 and the high bar begins at -60. In the last row
  // the low bar was still at 60, even though ColorLow had been pulled down to -6, so Left gives 59
  // and 5.9.
  for (const auto &c : colours) {
    SCOPED_TRACE(c.Bar->Name() + " " + std::to_string(c.Position));
    SendKey(c.Bar, c.Key);
    // ASSERT stops the test on a wrong position, because every later row depends on it.
    ASSERT_EQ(c.Bar->Position(), c.Position);
    // 5.1 and 5.9 have no exact binary form, so these use EXPECT_DOUBLE_EQ's few-ulp tolerance.
    EXPECT_DOUBLE_EQ(s->ColorLow(), c.Low);
    EXPECT_DOUBLE_EQ(s->ColorHigh(), c.High);
  }
  // A range bar's position maps straight to the integer end. The high bar bottoms out at 1 and the
  // low bar tops out at 0, so the low end stays below the high end.
  const struct {
    TScrollBar *Bar;
    uint16_t Key;
    int32_t Position;
    double Low, High; // ScaleRangeLow, ScaleRangeHigh afterwards
  } ranges[] = {
      {F->SBarHighRange, VK_END, 20, -6, 20},
      {F->SBarLowRange, VK_HOME, -20, -20, 20},
      {F->SBarHighRange, VK_HOME, 1, -20, 1},
      {F->SBarLowRange, VK_END, 0, 0, 1},
  };
  for (const auto &c : ranges) {
    SCOPED_TRACE(c.Bar->Name() + " " + std::to_string(c.Position));
    SendKey(c.Bar, c.Key);
    ASSERT_EQ(c.Bar->Position(), c.Position);
    EXPECT_EQ(s->ScaleRangeLow(), c.Low);
    EXPECT_EQ(s->ScaleRangeHigh(), c.High);
  }
}

TEST_F(HuerampTest, MouseOverTheScaleFillsTheImage) {
  // At the start size these points are x = 16 + int(0.3 * 345) = 119 and x = 16 + int(0.75 * 345)
  // = 274, both at y = 24.
  const TPoint a = InBar(0.3), b = InBar(0.75);
  SendMouseMove(F->CS1, {}, a.X, a.Y);
  const TColor first = ControlPixel(F->Image1, 5, 5);
  // Counting every image pixel in the sampled colour shows the whole image was filled, not just a
  // spot.
  EXPECT_EQ(CountPixels(F->Image1, first), ImageArea());
  // Within 4 of the bar pixel under the cursor, so the image takes the colour at the mouse
  // position.
  EXPECT_LE(ChannelDistance(first, ControlPixel(F->CS1, a.X, a.Y)), 4);
  SendMouseMove(F->CS1, {}, b.X, b.Y);
  const TColor second = ControlPixel(F->Image1, 5, 5);
  EXPECT_EQ(CountPixels(F->Image1, second), ImageArea());
  EXPECT_LE(ChannelDistance(second, ControlPixel(F->CS1, b.X, b.Y)), 4);
  // The two points lie far apart on the ramp, so a handler that ignored the position would fail
  // here.
  EXPECT_GT(ChannelDistance(first, second), 100);
  // Over the axis below the bar, and off to the left: the last colour stays.
  SendMouseMove(F->CS1, {}, b.X, F->CS1->Height() - 5);
  SendMouseMove(F->CS1, {}, 3, 3);
  EXPECT_EQ(CountPixels(F->Image1, second), ImageArea());
  demo_testing::WriteSnapshot(F, "hueramp_mouse");
}

TEST_F(HuerampTest, RandomColoursGiveANewContinuousRampOnEveryClick) {
  // Elements are read by 1-based index up to Size(), as ColorElem(n) for the last one shows.
  TColorArray *arr = F->CS1->ColorArray();
  const int32_t n = arr->Size();
  const uint32_t seeds[] = {12345, 777};
  // Holds the ramp's first colour, so that each seeded click must change it.
  TColor previous = arr->ColorElem(1);
  for (uint32_t seed : seeds) {
    SCOPED_TRACE(seed);
    // Drawing three colours and then resetting the seed tells the test which colours the click's
    // handler gets, provided it draws three in this order.
    RandSeed = seed;
    const TColor c1 = RandomColor(), c2 = RandomColor(), c3 = RandomColor();
    RandSeed = seed;
    SendClick(F->ButChangeColors, 10, 10);
    // The ramp starts one step into its first segment.
    EXPECT_LE(ChannelDistance(arr->ColorElem(1), c1), 1);
    // The ramp must end exactly on the third colour.
    EXPECT_EQ(arr->ColorElem(n), c3);
    // (n + 1) / 2 is the middle element, e.g. 51 for n = 101, and it must be within 1 of c2.
    EXPECT_LE(ChannelDistance(arr->ColorElem((n + 1) / 2), c2), 1);
    EXPECT_NE(arr->ColorElem(1), previous);
    previous = arr->ColorElem(1);
    // Finds the largest per-channel jump between neighbouring elements over the whole array.
    int step = 0;
    for (int32_t i = 2; i <= n; ++i)
      step = std::max(step, ChannelDistance(arr->ColorElem(i - 1), arr->ColorElem(i)));
    // No step above 2 means the ramp runs smoothly through c1, c2 and c3 with no jump.
    EXPECT_LE(step, 2);
    // The bar shows the new ramp.
    EXPECT_LE(ChannelDistance(BarPixel(0.2), F->CS1->ValueToColor(-3.6)), 8);
  }
  // Without a fixed seed each click still draws new colours.
  SendClick(F->ButChangeColors, 10, 10);
  // RandSeed is not reset here, so the click continues the sequence from where the last seeded
  // click left off.
  EXPECT_NE(arr->ColorElem(1), previous);
}

TEST_F(HuerampTest, MarginsFrameStylesAndCheckBoxesReachTheScale) {
  TColorScale *s = F->CS1;
  // Each row pairs a bar and a key with a member-function pointer that reads the same margin from
  // the scale, so one loop checks all four.
  const struct {
    TScrollBar *Bar;
    uint16_t Key;
    int32_t (TColorScale::*Get)() const;
    int32_t Expected;
  } margins[] = {{F->SBarLeftM, VK_HOME, &TColorScale::MarginLeft, 0},
                 {F->SBarRM, VK_END, &TColorScale::MarginRight, 100},
                 {F->SBarTM, VK_RIGHT, &TColorScale::MarginTop, 9},
                 {F->SBarBM, VK_LEFT, &TColorScale::MarginBottom, 24}};
  for (const auto &c : margins) {
    SCOPED_TRACE(c.Bar->Name());
    SendKey(c.Bar, c.Key);
    EXPECT_EQ(c.Bar->Position(), c.Expected);
    // The margin must equal the bar position unchanged. Home takes left to 0 and End takes right
    // to 100. One arrow step moves top from 8 to 9 and bottom from 25 to 24.
    EXPECT_EQ((s->*c.Get)(), c.Expected);
  }
  // The bar ends 100 pixels before the right edge now.
  const int32_t y = (9 + s->Height() - 24) / 2;
  // y = (9 + 65 - 24) / 2 = 25. With width 377, x = 317 falls in the last 100 pixels, which is now
  // margin.
  EXPECT_EQ(ControlPixel(s, s->Width() - 60, y), ScaleBackground);
  // x = 237 lies inside the bar, which now runs from 0 to 277.
  EXPECT_NE(ControlPixel(s, s->Width() - 140, y), ScaleBackground);

  // Styles are clicked out of order, so each result must come from its own click; item i is
  // expected to give TFrameStyle(i).
  for (int32_t i : {5, 2, 3, 1, 4, 0}) {
    ClickItem(F->RGFrame, i);
    EXPECT_EQ(s->FrameStyle(), TFrameStyle(i));
  }

  // Extended colours fill the bar beyond ColorHigh with the last colour.
  const TColor beyond = BarPixel(0.98);
  // With margins 0 and 100, 0.98 gives x = int(0.98 * 277) = 271, which is still beyond ColorHigh,
  // so it shows background while ExtendColors is off.
  EXPECT_EQ(beyond, ScaleBackground);
  // The box starts unchecked, so one click turns extension on.
  SendClick(F->CboxExtendColors, 5, 9);
  EXPECT_TRUE(s->ExtendColors());
  // The same pixel must now equal the array's last colour exactly.
  EXPECT_EQ(BarPixel(0.98), s->ColorArray()->ColorElem(s->ColorArray()->Size()));
  EXPECT_TRUE(s->FramedColorScale());
  // FramedColorScale starts true, so one click turns it off.
  SendClick(F->CBoxFramedColors, 5, 9);
  EXPECT_FALSE(s->FramedColorScale());
}

TEST_F(HuerampTest, ExitClosesTheForm) {
  SendClick(F->SButExit, 10, 10);
  // Visible being false is the sign that the button closed the form.
  EXPECT_FALSE(F->Visible());
}

// Every caption shows whole in the desktop's smoothed font.
TEST_F(HuerampTest, CaptionsFitTheirControls) {
  // ClippedCaptions lists captions that do not fit, so an empty list passes.
  EXPECT_EQ(demo_testing::ClippedCaptions(F), std::vector<std::string>());
}

} // namespace
} // namespace zyr::hueramp
