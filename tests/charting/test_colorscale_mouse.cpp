// Colour scale: the mouse. The value under the mouse, dragging the
// crosshair, and panning or stretching the colour range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colorscale_support.h"

using namespace zyr;
using namespace zyr::colorscale_testing;

namespace {

// Horizontal 300 x 75 (bar 268 wide from x 16) or vertical 75 x 300 (bar
// 270 high from y 8), set for colour dragging.
std::unique_ptr<TColorScale> dragScale(THuerampOrientation o) {
  auto s = o == csoHorizontal ? MakeColorScale(o, 300, 75) : MakeColorScale(o, 75, 300);
  s->SetMouseAction(maZoomPanColors);
  return s;
}

} // namespace

TEST(ColorScaleMouse, PressPositionChoosesTheEndThatMoves) {
  struct Case {
    THuerampOrientation O;
    int32_t Press; // x (horizontal) or y (vertical)
    bool LowMoves, HighMoves;
  };
  // Horizontal: W 268, low end below 16 + 113, high end above 16 + 155.
  // Vertical: H 270, high end above 8 + 113, low end below 8 + 157.
  const std::vector<Case> cases = {
      {csoHorizontal, 20, true, false},   {csoHorizontal, 128, true, false},
      {csoHorizontal, 129, true, true},   {csoHorizontal, 150, true, true},
      {csoHorizontal, 171, true, true},   {csoHorizontal, 172, false, true},
      {csoHorizontal, 280, false, true},  {csoVertical, 10, false, true},
      {csoVertical, 120, false, true},    {csoVertical, 121, true, true},
      {csoVertical, 165, true, true},     {csoVertical, 166, true, false},
      {csoVertical, 270, true, false},
  };
  for (const Case &c : cases) {
    auto s = dragScale(c.O);
    const bool h = c.O == csoHorizontal;
    const int32_t x = h ? c.Press : 40, y = h ? 30 : c.Press;
    SendMouseDown(s.get(), mbLeft, {}, x, y);
    // 27 pixels right (or up): a tenth of the bar in values.
    SendMouseMove(s.get(), {}, h ? x + 27 : x, h ? y : y - 27);
    const std::string what = std::to_string(int(c.O)) + " at " + std::to_string(c.Press);
    const double dv = h ? 20.0 * 27 / 268 : 20.0 * 27 / 270;
    EXPECT_DOUBLE_EQ(s->ColorLow(), c.LowMoves ? -10 - dv : -10) << what;
    EXPECT_DOUBLE_EQ(s->ColorHigh(), c.HighMoves ? 10 - dv : 10) << what;
    EXPECT_EQ(s->ScaleRangeLow(), s->ColorLow()) << what;
    EXPECT_EQ(s->ScaleRangeHigh(), s->ColorHigh()) << what;
    EXPECT_EQ(AxisOf(*s)->RangeLow(), s->ColorLow()) << what;
    EXPECT_EQ(AxisOf(*s)->RangeHigh(), s->ColorHigh()) << what;
    SendMouseUp(s.get(), mbLeft, {}, h ? x + 27 : x, h ? y : y - 27);
  }
}

TEST(ColorScaleMouse, DraggingTheMiddleByTheBarPansByOneSpanAndReportsOnRelease) {
  for (THuerampOrientation o : {csoHorizontal, csoVertical}) {
    auto s = dragScale(o);
    int zoomPans = 0;
    s->OnZoomPan = [&](TObject *Sender) {
      EXPECT_EQ(Sender, s.get());
      ++zoomPans;
    };
    const bool h = o == csoHorizontal;
    const int32_t x = h ? 150 : 40, y = h ? 30 : 143;
    SendMouseDown(s.get(), mbLeft, {}, x, y);
    // Halfway first: the range follows the mouse on every move.
    SendMouseMove(s.get(), {}, h ? x + 134 : x, h ? y : y - 135);
    EXPECT_DOUBLE_EQ(s->ColorLow(), -20) << int(o);
    EXPECT_DOUBLE_EQ(s->ColorHigh(), 0) << int(o);
    // The whole bar, also beyond the control: both ends one span lower.
    SendMouseMove(s.get(), {}, h ? x + 268 : x, h ? y : y - 270);
    EXPECT_DOUBLE_EQ(s->ColorLow(), -30) << int(o);
    EXPECT_DOUBLE_EQ(s->ColorHigh(), -10) << int(o);
    EXPECT_DOUBLE_EQ(s->ScaleRangeLow(), -30) << int(o);
    EXPECT_DOUBLE_EQ(s->ScaleRangeHigh(), -10) << int(o);
    EXPECT_EQ(zoomPans, 0);
    // The bar shows the new range at once: its high end now lies where -10
    // did before, with the last entry.
    const int32_t last = h ? 300 - 16 - 1 : 8;
    EXPECT_EQ(EntryOf(h ? Px(*s, last - 1, 30) : Px(*s, 40, last + 1)), 1000 - 4) << int(o);
    SendMouseUp(s.get(), mbLeft, {}, h ? x + 268 : x, h ? y : y - 270);
    EXPECT_EQ(zoomPans, 1);
    // Moves after the release change nothing.
    SendMouseMove(s.get(), {}, x, y);
    EXPECT_DOUBLE_EQ(s->ColorLow(), -30) << int(o);
  }
}

TEST(ColorScaleMouse, StretchingOneEndUsesTheRangeOfTheMoment) {
  auto s = dragScale(csoHorizontal);
  SendMouseDown(s.get(), mbLeft, {}, 280, 30); // the high end
  SendMouseMove(s.get(), {}, 280 - 67, 30);     // a quarter bar left: +5
  EXPECT_DOUBLE_EQ(s->ColorHigh(), 15);
  EXPECT_DOUBLE_EQ(s->ColorLow(), -10);
  // The shift is measured in the range now shown (25 wide).
  SendMouseMove(s.get(), {}, 280 - 134, 30);
  EXPECT_DOUBLE_EQ(s->ColorHigh(), 10 + 25.0 / 2);
  SendMouseUp(s.get(), mbLeft, {}, 280 - 134, 30);
}

TEST(ColorScaleMouse, NoColourDragWithoutItsModeTheLeftButtonOrABar) {
  struct Case {
    const char *What;
    TMouseActMode Mode;
    TMouseButton Button;
    int32_t Width;
  };
  const std::vector<Case> cases = {
      {"no mouse action", maNone, mbLeft, 300},
      {"crosshair mode", maDragCrossH, mbLeft, 300},
      {"right button", maZoomPanColors, mbRight, 300},
      // Margins 16 and 16 on a control 32 wide leave no bar.
      {"bar of no width", maZoomPanColors, mbLeft, 32},
      {"bar of negative width", maZoomPanColors, mbLeft, 20},
  };
  for (const Case &c : cases) {
    auto s = MakeColorScale(csoHorizontal, 300, 75);
    s->SetMouseAction(c.Mode);
    s->SetBounds(0, 0, c.Width, 75);
    int zoomPans = 0;
    s->OnZoomPan = [&](TObject *) { ++zoomPans; };
    SendMouseDown(s.get(), c.Button, {}, 10, 30);
    SendMouseMove(s.get(), {}, 60, 30);
    SendMouseMove(s.get(), {}, 90, 30);
    EXPECT_EQ(s->ColorLow(), -10) << c.What;
    EXPECT_EQ(s->ColorHigh(), 10) << c.What;
    EXPECT_EQ(AxisOf(*s)->RangeLow(), -10) << c.What;
    SendMouseUp(s.get(), c.Button, {}, 90, 30);
    EXPECT_EQ(zoomPans, c.Mode == maZoomPanColors && c.Button == mbLeft ? 1 : 0) << c.What;
  }
}

TEST(ColorScaleMouse, CrosshairDragArmsFirstThenFollowsWithinTheAxisRange) {
  for (THuerampOrientation o : {csoHorizontal, csoVertical}) {
    auto s = o == csoHorizontal ? MakeColorScale(o, 300, 75) : MakeColorScale(o, 75, 300);
    s->SetMouseAction(maDragCrossH);
    s->CrossHair()->SetMode(chBoth);
    s->CrossHair()->SetLineType(psSolid);
    s->CrossHair()->SetColor(clLime);
    int moves = 0;
    s->OnCrossHairMove = [&](TObject *Sender) {
      EXPECT_EQ(Sender, s.get());
      ++moves;
    };
    const bool h = o == csoHorizontal;
    auto to = [&](int32_t along) {
      SendMouseMove(s.get(), {}, h ? along : 40, h ? 30 : along);
    };
    const std::string what = std::to_string(int(o));
    SendMouseDown(s.get(), mbLeft, {}, h ? 100 : 40, h ? 30 : 100);
    to(120); // arms only
    EXPECT_EQ(s->CrossHair()->PosX(), 0) << what;
    EXPECT_EQ(moves, 0) << what;
    to(150);
    const double v = AxisOf(*s)->PixelToValue(150);
    EXPECT_DOUBLE_EQ(s->CrossHair()->PosX(), v) << what;
    EXPECT_DOUBLE_EQ(s->CrossHair()->PosY(), v) << what;
    EXPECT_EQ(moves, 1) << what;
    // The line is drawn at the new place.
    EXPECT_EQ(h ? Px(*s, 150, 30) : Px(*s, 30, 150), clLime) << what;
    // Beyond the bar the position stays at the axis's ends.
    to(-40);
    EXPECT_EQ(s->CrossHair()->PosX(), h ? -10 : 10) << what;
    to(400);
    EXPECT_EQ(s->CrossHair()->PosX(), h ? 10 : -10) << what;
    EXPECT_EQ(moves, 3) << what;
    SendMouseUp(s.get(), mbLeft, {}, h ? 400 : 40, h ? 30 : 400);

    // A new press: the first move arms again.
    SendMouseDown(s.get(), mbLeft, {}, h ? 100 : 40, h ? 30 : 100);
    to(160);
    EXPECT_EQ(moves, 3) << what;
    to(170);
    EXPECT_DOUBLE_EQ(s->CrossHair()->PosX(), AxisOf(*s)->PixelToValue(170)) << what;
    // Mode chOff stops the drag.
    s->CrossHair()->SetMode(chOff);
    to(180);
    s->CrossHair()->SetMode(chBoth);
    to(190); // armed anew only
    EXPECT_DOUBLE_EQ(s->CrossHair()->PosX(), AxisOf(*s)->PixelToValue(170)) << what;
    EXPECT_EQ(moves, 4) << what;
    SendMouseUp(s.get(), mbLeft, {}, h ? 190 : 40, h ? 30 : 190);
    // Moves without a button never drag.
    to(200);
    to(210);
    EXPECT_EQ(moves, 4) << what;
  }
}

TEST(ColorScaleMouse, CrosshairDragOnADescendingAxisStaysInItsRange) {
  auto s = MakeColorScale(csoHorizontal, 300, 75);
  s->SetMouseAction(maDragCrossH);
  s->CrossHair()->SetMode(chBoth);
  s->SetScaleRangeLow(5);
  s->SetScaleRangeHigh(-5);
  SendMouseDown(s.get(), mbLeft, {}, 100, 30);
  SendMouseMove(s.get(), {}, 110, 30);
  SendMouseMove(s.get(), {}, -50, 30);
  EXPECT_EQ(s->CrossHair()->PosX(), 5);
  SendMouseMove(s.get(), {}, 500, 30);
  EXPECT_EQ(s->CrossHair()->PosX(), -5);
  SendMouseUp(s.get(), mbLeft, {}, 500, 30);
}

TEST(ColorScaleMouse, EveryMoveReportsTheValueAndWhetherItIsOverTheBar) {
  struct Case {
    THuerampOrientation O;
    int32_t X, Y;
    bool InScale;
  };
  // Horizontal 300 x 75: the bar 16 .. 284 by 8 .. 53 (edges included);
  // vertical 75 x 300: 16 .. 59 by 8 .. 278.
  const std::vector<Case> cases = {
      {csoHorizontal, 16, 8, true},    {csoHorizontal, 284, 53, true},
      {csoHorizontal, 15, 30, false},  {csoHorizontal, 285, 30, false},
      {csoHorizontal, 150, 7, false},  {csoHorizontal, 150, 54, false},
      {csoHorizontal, 150, 30, true},  {csoVertical, 16, 8, true},
      {csoVertical, 59, 278, true},    {csoVertical, 15, 100, false},
      {csoVertical, 60, 100, false},   {csoVertical, 30, 7, false},
      {csoVertical, 30, 279, false},   {csoVertical, 30, 150, true},
  };
  for (const Case &c : cases) {
    auto s = c.O == csoHorizontal ? MakeColorScale(c.O, 300, 75) : MakeColorScale(c.O, 75, 300);
    int calls = 0, plainMoves = 0;
    bool in = !c.InScale;
    double value = 1e300;
    TShiftState shift;
    s->OnMouseMove = [&](TObject *, TShiftState, int32_t, int32_t) {
      EXPECT_EQ(calls, 0); // the inherited handling comes first
      ++plainMoves;
    };
    s->OnMouseMoveInScale = [&](TObject *Sender, bool InScale, TShiftState Shift, double V) {
      EXPECT_EQ(Sender, s.get());
      ++calls;
      in = InScale;
      shift = Shift;
      value = V;
    };
    SendMouseMove(s.get(), TShiftState{ssShift}, c.X, c.Y);
    const std::string what = std::to_string(int(c.O)) + " " + std::to_string(c.X) + "," +
                             std::to_string(c.Y);
    EXPECT_EQ(calls, 1) << what;
    EXPECT_EQ(plainMoves, 1) << what;
    EXPECT_EQ(in, c.InScale) << what;
    EXPECT_TRUE(shift.Contains(ssShift)) << what;
    EXPECT_DOUBLE_EQ(value, AxisOf(*s)->PixelToValue(c.O == csoHorizontal ? c.X : c.Y)) << what;
  }
  // The value runs with the axis: -10 at the bar's first column, 10 at its
  // last; on a vertical bar 10 at the top.
  auto h = MakeColorScale(csoHorizontal, 300, 75);
  double v = 0;
  h->OnMouseMoveInScale = [&](TObject *, bool, TShiftState, double V) { v = V; };
  SendMouseMove(h.get(), {}, 16, 30);
  EXPECT_DOUBLE_EQ(v, -10);
  SendMouseMove(h.get(), {}, 283, 30);
  EXPECT_DOUBLE_EQ(v, 10);
  auto vert = MakeColorScale(csoVertical, 75, 300);
  vert->OnMouseMoveInScale = [&](TObject *, bool, TShiftState, double V) { v = V; };
  SendMouseMove(vert.get(), {}, 30, 8);
  EXPECT_DOUBLE_EQ(v, 10);
}
