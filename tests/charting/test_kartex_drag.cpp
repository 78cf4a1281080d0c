// Chart mouse interaction: crosshair and label drags, the mouse trace, the
// mouse box, double clicks, cursors and the per-move event.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kartex_support.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// TColor value compared against the trace colour read back from the chart area.
constexpr TColor Red = 0x0000FF;

// A painting chart of 500 x 400 (chart area (50, 20) - (480, 360)) whose
// layer 1 runs 0..100 both ways.
struct DragChart {
  ChartForm f;
  // Created without an owner; the support setup at construction places it on the form at 500 x 400
  // with the given mouse mode.
  std::unique_ptr<PaintableKartex> k = std::make_unique<PaintableKartex>(nullptr);
  explicit DragChart(TMouseActMode Mode) { SetUpMouseChart(f, *k, 500, 400, Mode); }
  // Control pixel of a layer-1 world point: world (50, 50) lands at 50 + 430 * 0.5 = 265 across
  // and 20 + 340 * 0.5 = 190 down.
  TPoint Pixel(double X, double Y) { return Layer1Pixel(*k, X, Y); }
  // Sets crosshair N to the given mode at control pixel (PX, PY) and returns it, so tests can
  // compare its world position before and after a drag.
  TCrossHair &CrossHair(int N, TCrossHMode Mode, int PX, int PY) {
    return PlaceCrossHair(*k, N, Mode, PX, PY);
  }
};

} // namespace

TEST(KartexCrossHairDrag, NearestLineTakesTheCrossHair) {
  DragChart d(maDragCrossH);
  TCrossHair &one = d.CrossHair(1, chHoriz, 200, 100);
  TCrossHair &two = d.CrossHair(2, chVert, 300, 250);
  std::vector<std::string> seen;
  d.k->OnBeforeCrossHairMove = [&](TObject *, TCrossHair *c, int32_t dx, int32_t dy, bool &) {
    seen.push_back("before " + std::to_string(c == &two ? 2 : 1) + " " + std::to_string(dx) + " " +
                   std::to_string(dy));
  };
  d.k->OnCrossHairMove = [&](TObject *, TCrossHair *c) {
    seen.push_back(std::string("moved ") + (c == &two ? "2" : "1"));
  };
  // Crosshair 1's world position, kept to show that dragging crosshair 2 leaves it alone.
  const double oneX = one.PosX(), oneY = one.PosY();
  // The press is 5 columns from the vertical line of crosshair 2 and 50 rows from the horizontal
  // line of crosshair 1, and the squared distances decide. The before-move offsets are press minus
  // crosshair: 305 - 300 = 5 and 150 - 250 = -100.
  SendMouseDown(d.k.get(), mbLeft, {}, 305, 150);
  // 25 (columns) < 2500 (rows): crosshair 2, chosen by the press, which
  // does not move it.
  EXPECT_EQ(seen, std::vector<std::string>{"before 2 5 -100"});
  EXPECT_EQ(d.Pixel(two.PosX(), two.PosY()), TPoint(300, 250));
  SendMouseMove(d.k.get(), {}, 340, 160);
  EXPECT_EQ(d.Pixel(two.PosX(), two.PosY()), TPoint(340, 160));
  EXPECT_EQ(seen.back(), "moved 2");
  EXPECT_EQ(one.PosX(), oneX);
  EXPECT_EQ(one.PosY(), oneY);
  // The chart shows it at once.
  EXPECT_EQ(ControlPixel(d.k.get(), 340, 300), clRed);
  SendMouseUp(d.k.get(), mbLeft, {}, 340, 160);
  // A move without the button ends the drag.
  SendMouseMove(d.k.get(), {}, 200, 200);
  // After the release, a move without the button leaves crosshair 2 where the drag left it.
  EXPECT_EQ(d.Pixel(two.PosX(), two.PosY()), TPoint(340, 160));
}

TEST(KartexCrossHairDrag, RefusedMoveAsksAgainOnEveryMove) {
  DragChart d(maDragCrossH);
  TCrossHair &one = d.CrossHair(1, chBoth, 200, 100);
  int asked = 0;
  bool allow = false;
  // Counts every query and answers with whatever `allow` holds at that moment.
  d.k->OnBeforeCrossHairMove = [&](TObject *, TCrossHair *, int32_t, int32_t, bool &Allow) {
    ++asked;
    Allow = allow;
  };
  // The press asks first, then every move while refused.
  SendMouseDown(d.k.get(), mbLeft, {}, 205, 105);
  SendMouseMove(d.k.get(), {}, 205, 105);
  SendMouseMove(d.k.get(), {}, 250, 150);
  // One query for the press and one for each of the two refused moves.
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(d.Pixel(one.PosX(), one.PosY()), TPoint(200, 100));
  allow = true;
  // The move that is allowed moves at once.
  SendMouseMove(d.k.get(), {}, 250, 150);
  EXPECT_EQ(d.Pixel(one.PosX(), one.PosY()), TPoint(250, 150));
  SendMouseMove(d.k.get(), {}, 260, 160);
  // Still 4: once a move has been allowed, later moves in the same drag do not ask again.
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(d.Pixel(one.PosX(), one.PosY()), TPoint(260, 160));
  SendMouseUp(d.k.get(), mbLeft, {}, 260, 160);
}

TEST(KartexLabelDrag, NearestVisibleLabelMoves) {
  DragChart d(maDragLabel);
  struct LabelAt {
    int X, Y;
    bool Visible;
    TTxtLblAttachMode Attach;
  } labels[] = {
      {100, 100, true, tlamNone}, {300, 200, true, tlamNone}, {310, 190, false, tlamNone}};
  for (int i = 0; i < 3; ++i) {
    TTextLabel &l = *d.k->TextLabel(i + 1);
    l.SetAttachToData(labels[i].Attach);
    l.SetPosX(labels[i].X);
    l.SetPosY(labels[i].Y);
    l.SetCaption("L");
    l.SetMode(tlBox);
    l.SetVisible(labels[i].Visible);
  }
  TTextLabel *moved = nullptr;
  d.k->OnTextLabelMove = [&](TObject *, TTextLabel *l) { moved = l; };
  SendMouseDown(d.k.get(), mbLeft, {}, 310, 190);
  EXPECT_EQ(moved, nullptr); // the press chooses, the moves move
  SendMouseMove(d.k.get(), {}, 320, 210);
  EXPECT_EQ(moved, d.k->TextLabel(2));
  EXPECT_EQ(d.k->TextLabel(2)->PosX(), 320);
  EXPECT_EQ(d.k->TextLabel(2)->PosY(), 210);
  // The hidden label keeps its position even though it was closest to the press.
  EXPECT_EQ(d.k->TextLabel(3)->PosX(), 310);
  SendMouseUp(d.k.get(), mbLeft, {}, 320, 210);
  // The drag ends with a move without the button, not with the release.
  SendMouseMove(d.k.get(), {}, 320, 210);

  // A label attached to the data takes world coordinates.
  d.k->TextLabel(1)->SetAttachToData(tlamBoth);
  d.k->TextLabel(1)->SetPosX(10);
  d.k->TextLabel(1)->SetPosY(90);
  // With world attachment the label's position is compared in pixels through the layer-1 mapping;
  // the Y check allows half a unit because the pixel row rounds the world value.
  const TPoint at = d.Pixel(10, 90);
  SendMouseDown(d.k.get(), mbLeft, {}, at.X, at.Y);
  SendMouseMove(d.k.get(), {}, at.X, at.Y);
  SendMouseMove(d.k.get(), {}, at.X + 43, at.Y);
  EXPECT_EQ(moved, d.k->TextLabel(1));
  EXPECT_EQ(d.Pixel(d.k->TextLabel(1)->PosX(), 90).X, at.X + 43);
  EXPECT_NEAR(d.k->TextLabel(1)->PosY(), 90, 0.5);
  SendMouseUp(d.k.get(), mbLeft, {}, at.X + 43, at.Y);
}

TEST(KartexMouseClicks, DoubleClickPressStartsNothing) {
  DragChart d(maRubberBand);
  int downs = 0, ups = 0, dbl = 0;
  d.k->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int32_t, int32_t) { ++downs; };
  d.k->OnMouseUp = [&](TObject *, TMouseButton, TShiftState, int32_t, int32_t) { ++ups; };
  // Armed between the clicks: a press that counted would take the corner.
  d.k->OnDblClick = [&](TObject *) {
    ++dbl;
    d.k->SetMouseBoxState(msFirstCorner);
  };
  SendDblClick(d.k.get(), 200, 200);
  EXPECT_EQ(dbl, 1);
  // One press and two releases reach the handlers: the press that belongs to the double click is
  // not reported, and the box state and zoom state show it started nothing.
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(d.k->MouseBoxState(), msFirstCorner);
  EXPECT_EQ(d.k->ZoomState(), zsNormal);
}

TEST(KartexMouseTrace, StrokesAndTheirPicture) {
  DragChart d(maDrawMTrace);
  d.k->SetMouseTraceInvert(false);
  d.k->SetMouseTraceColor(Red);
  // A stroke sends a press at the first point, a move to every point including the first, and a
  // release at the last.
  auto stroke = [&](std::vector<TPoint> pts) {
    SendMouseDown(d.k.get(), mbLeft, {}, pts[0].X, pts[0].Y);
    for (const TPoint &p : pts)
      SendMouseMove(d.k.get(), {}, p.X, p.Y);
    SendMouseUp(d.k.get(), mbLeft, {}, pts.back().X, pts.back().Y);
  };
  stroke({{100, 100}, {200, 100}});
  stroke({{200, 200}, {300, 200}});
  ASSERT_EQ(d.k->MouseTraceCount(), 4);
  // Indices start at 0: point 1 ends the first stroke and has flag bit 1, while point 2 starts the
  // second stroke without it.
  EXPECT_EQ(d.k->MouseTracePoint(1).Flags, 1);
  EXPECT_EQ(d.k->MouseTracePoint(2).Flags, 0);
  EXPECT_EQ(d.k->MouseTracePoint(2).Color, Red);
  // Drawn while moving, and again by a paint; never joined across strokes.
  EXPECT_EQ(ControlPixel(d.k.get(), 150, 100), Red);
  d.k->Paint();
  TBitmap &area = *d.k->ChartAreaBitmap();
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    area.SaveToFile(std::string(dir) + "/trace.png");
  Reader px(area);
  // The area bitmap is offset by the chart area's corner (50, 20): control (150, 100) on the first
  // stroke becomes (100, 80). Control (200, 150), which would lie on a line joining the two
  // strokes, becomes (150, 130) and must stay ChartColor.
  EXPECT_EQ(px(100, 80), Red);
  EXPECT_EQ(px(200, 180), Red);
  EXPECT_EQ(px(150, 130), d.k->ChartColor());
  // The strokes run from control column 100 to 300, which becomes 50 to 250, on rows 100 and 200,
  // which become 80 and 180.
  EXPECT_EQ(BoundsOf(area, Red), TRect(50, 80, 250, 181));
  // Clearing the items empties the trace.
  d.k->ClearItems();
  EXPECT_EQ(d.k->MouseTraceCount(), 0);
}

TEST(KartexMouseTrace, InvertedSegmentsAndTheLimit) {
  DragChart d(maDrawMTrace);
  d.k->SetChartColor(clWhite);
  // Default: white in xor, which shows black on the white chart.
  SendMouseDown(d.k.get(), mbLeft, {}, 100, 100);
  SendMouseMove(d.k.get(), {}, 100, 100);
  SendMouseMove(d.k.get(), {}, 200, 100);
  // Flag value 2 marks a segment drawn inverted, the default mode here.
  EXPECT_EQ(d.k->MouseTracePoint(1).Flags, 2);
  d.k->Paint();
  EXPECT_EQ(Reader(*d.k->ChartAreaBitmap())(100, 80), clBlack);
  // The trace already holds 2 points, and these 4999 moves would make 5001, so this runs past the
  // 5000-point limit.
  for (int i = 2; i < 5001; ++i)
    SendMouseMove(d.k.get(), {}, 100 + i % 300, 100 + i % 200);
  EXPECT_EQ(d.k->MouseTraceCount(), 5000);
  const TkxTracePoint last = d.k->MouseTracePoint(4999);
  SendMouseMove(d.k.get(), {}, 400, 300);
  // A move at the limit neither adds a point nor overwrites the last one.
  EXPECT_EQ(d.k->MouseTraceCount(), 5000);
  EXPECT_EQ(d.k->MouseTracePoint(4999).X, last.X);
  SendMouseUp(d.k.get(), mbLeft, {}, 400, 300);
  // The release still marks the last stored point as a stroke end even at the limit.
  EXPECT_EQ(d.k->MouseTracePoint(4999).Flags & 1, 1);
}

TEST(KartexMouseBox, CornersAndCancel) {
  DragChart d(maNone);
  TBitmap before, after;
  ControlImage(d.k.get(), before);
  d.k->SetMouseBoxState(msFirstCorner);
  SendMouseDown(d.k.get(), mbLeft, {}, 100, 100);
  EXPECT_EQ(d.k->MouseBoxState(), msRectDraw);
  // Column 600 is past the area's right edge of 480; only the drawing is clamped, and MouseBox
  // keeps 600.
  SendMouseMove(d.k.get(), {}, 600, 150); // drawn clamped to the chart area
  SendMouseUp(d.k.get(), mbLeft, {}, 600, 150);
  EXPECT_EQ(d.k->MouseBoxState(), msFinished);
  const TRect box = d.k->MouseBox();
  EXPECT_EQ(box, TRect(100, 100, 600, 150));
  ControlImage(d.k.get(), after);
  // Once the box is finished, the control's black pixels match the picture taken before the box
  // was started.
  EXPECT_EQ(testing_graphics::Picture(after, clBlack), testing_graphics::Picture(before, clBlack));

  // The right button cancels, at the press or at the release.
  d.k->SetMouseBoxState(msFirstCorner);
  SendMouseDown(d.k.get(), mbRight, {}, 100, 100);
  EXPECT_EQ(d.k->MouseBoxState(), msNormal);
  SendMouseUp(d.k.get(), mbRight, {}, 100, 100);
  d.k->SetMouseBoxState(msFirstCorner);
  SendMouseDown(d.k.get(), mbLeft, {}, 100, 100);
  SendMouseMove(d.k.get(), {}, 200, 150);
  // The right button released while the left is held also cancels, and MouseBox keeps the previous
  // box.
  SendMouseUp(d.k.get(), mbRight, {ssLeft}, 200, 150);
  EXPECT_EQ(d.k->MouseBoxState(), msNormal);
  EXPECT_EQ(d.k->MouseBox(), box);
}

TEST(KartexMouseCursor, PerModeInsideTheChartArea) {
  struct Case {
    TMouseActMode Mode;
    bool Fixed;
    int X, Y;
    TCursor Want;
  } cases[] = {{maNone, false, 200, 200, crCross},
               {maPan, false, 200, 200, 1},
               {maPanGrid, false, 200, 200, 1},
               {maZoomWind, false, 200, 200, 2},
               {maZoomDrag, false, 200, 200, 3},
               {maZoomWindPos, false, 200, 200, 4},
               {maSelectRect, false, 200, 200, crDefault},
               {maPan, false, 10, 200, crDefault},
               {maPan, true, 200, 200, crDefault}};
  for (const Case &c : cases) {
    DragChart d(c.Mode);
    d.k->SetMouseCursorFixed(c.Fixed);
    // Starting from the hourglass shows that each move really sets the cursor, including the cases
    // that expect crDefault.
    Screen()->SetCursor(crHourGlass);
    // Column 10 lies left of the chart area at 50, so that case expects crDefault.
    SendMouseMove(d.k.get(), {}, c.X, c.Y);
    EXPECT_EQ(Screen()->Cursor(), c.Want) << int(c.Mode) << " " << c.X;
    Screen()->SetCursor(crDefault);
  }
}

TEST(KartexMouseMoveInChart, FollowsEveryMoveOnceAndDropsNestedMoves) {
  DragChart d(maPan);
  std::vector<std::string> seen;
  d.k->OnMouseMoveInChart = [&](TObject *, bool InChart, TShiftState, double X, double Y) {
    seen.push_back(std::string(InChart ? "in " : "out ") + std::to_string(int(std::lround(X))) +
                   " " + std::to_string(int(std::lround(Y))));
  };
  d.k->OnMouseMove = [&](TObject *, TShiftState, int32_t X, int32_t) {
    seen.push_back("move");
    if (X == 265)
      SendMouseMove(d.k.get(), {}, 50, 20); // arrives while the first is handled
  };
  SendMouseMove(d.k.get(), {}, 265, 190); // world (50, 50)
  // Column 495 is past the area's right edge of 480, so it is reported as out: (495 - 50) / 430 *
  // 100 = 103.5, which rounds to 103.
  SendMouseMove(d.k.get(), {}, 495, 190);
  EXPECT_EQ(seen, (std::vector<std::string>{"move", "in 50 50", "move", "out 103 50"}));
  // MouseWorldX keeps the last position inside the chart, while MouseX follows the raw control
  // column of the last move.
  EXPECT_NEAR(d.k->MouseWorldX(), 50, 0.5);
  EXPECT_EQ(d.k->MouseX(), 495);
}
