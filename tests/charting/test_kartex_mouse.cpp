// Chart mouse interaction: pan, zoom drag, zoom window, rubber band and
// selection driven by the platform's mouse events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// A painting chart of the given size whose layer 1 runs 0..100 both ways.
struct MouseChart {
  // Declared before k, so the form exists when SetUpMouseChart parents the chart to it. Members
  // are destroyed in reverse order, so the chart goes before its form.
  ChartForm f;
  std::unique_ptr<PaintableKartex> k = std::make_unique<PaintableKartex>(nullptr);
  // Handler calls in the order they arrive. The figure events also carry the layer number, so a
  // rubber band on layer 1 reads "rubberband 1".
  std::vector<std::string> events;
  MouseChart(int W, int H, TMouseActMode Mode) {
    SetUpMouseChart(f, *k, W, H, Mode);
    // The handlers are set after SetUpMouseChart, so nothing raised during setup is recorded.
    k->OnZoomPan = [this](TObject *) { events.push_back("zoompan"); };
    k->OnRubberBand = [this](TObject *, int32_t L, double, double, double, double) {
      events.push_back("rubberband " + std::to_string(L));
    };
    k->OnSelectRect = [this](TObject *, int32_t L, double, double, double, double) {
      events.push_back("select " + std::to_string(L));
    };
  }
  // Current range of layer L's scale, read from the chart, not cached. Layer 1 by default.
  double LoX(int L = 1) { return k->LayerScalePropsX(L)->RangeLow(); }
  double HiX(int L = 1) { return k->LayerScalePropsX(L)->RangeHigh(); }
  double LoY(int L = 1) { return k->LayerScalePropsY(L)->RangeLow(); }
  double HiY(int L = 1) { return k->LayerScalePropsY(L)->RangeHigh(); }
  // Press at (X, Y), the first move there, a move by (DX, DY), release.
  void Drag(int X, int Y, int DX, int DY, bool Release = true) {
    SendMouseDown(k.get(), mbLeft, {}, X, Y);
    SendMouseMove(k.get(), {}, X, Y);
    SendMouseMove(k.get(), {}, X + DX, Y + DY);
    if (Release)
      SendMouseUp(k.get(), mbLeft, {}, X + DX, Y + DY);
  }
};

} // namespace

// The chart area is 500 x 340 pixels for 0..100, so 5 pixels per unit in x and 3.4 in y. A drag of
// 50 right shifts x by 10 against the mouse, giving -10..90. A drag of 34 down raises y by 10,
// giving 10..110. maPanHoriz ignores DY and maPanVert ignores DX.
TEST(KartexMousePan, ModesMoveTheWindowWithTheMouse) {
  // Chart area 500 x 340 pixels.
  struct Case {
    TMouseActMode Mode;
    int DX, DY;
    double LoX, HiX, LoY, HiY;
  } cases[] = {{maPan, 50, 0, -10, 90, 0, 100},
               {maPan, -50, 34, 10, 110, 10, 110},
               {maPanHoriz, 50, 34, -10, 90, 0, 100},
               {maPanVert, 50, 34, 0, 100, 10, 110}};
  for (const Case &c : cases) {
    MouseChart m(570, 400, c.Mode);
    // Release must add exactly one entry to the zoom history.
    const int history = m.k->ZoomHistoryIndex();
    m.Drag(200, 200, c.DX, c.DY, false);
    EXPECT_NEAR(m.LoX(), c.LoX, 1e-9) << int(c.Mode);
    EXPECT_NEAR(m.HiX(), c.HiX, 1e-9) << int(c.Mode);
    EXPECT_NEAR(m.LoY(), c.LoY, 1e-9) << int(c.Mode);
    EXPECT_NEAR(m.HiY(), c.HiY, 1e-9) << int(c.Mode);
    EXPECT_EQ(m.events, std::vector<std::string>{"zoompan"});
    // Each move computes from the start: moving back restores the range.
    SendMouseMove(m.k.get(), {ssLeft}, 200, 200);
    EXPECT_NEAR(m.LoX(), 0, 1e-9);
    SendMouseUp(m.k.get(), mbLeft, {}, 200, 200);
    // The history grows on release even though the range ends where it began.
    EXPECT_EQ(m.k->ZoomHistoryIndex(), history + 1);
  }
}

TEST(KartexMousePan, JoinedLayersFollowFromThePress) {
  MouseChart m(570, 400, maPan);
  m.k->SetRange(2, 0, 0, 1, 1);
  m.k->JointLayers()->SetXControlledBy(2, 1);
  // A press alone changes no range, so no zoompan fires yet.
  SendMouseDown(m.k.get(), mbLeft, {}, 250, 200);
  EXPECT_TRUE(m.events.empty());
  // The first move already moves, by its whole way from the press.
  SendMouseMove(m.k.get(), {}, 300, 200);
  EXPECT_NEAR(m.LoX(), -10, 1e-9);
  EXPECT_NEAR(m.LoX(2), -10, 1e-9);
  EXPECT_NEAR(m.HiX(2), 90, 1e-9);
  EXPECT_EQ(m.events, std::vector<std::string>{"zoompan"});
  // Outside the chart area nothing moves.
  SendMouseMove(m.k.get(), {}, 560, 200);
  EXPECT_NEAR(m.LoX(), -10, 1e-9);
  SendMouseUp(m.k.get(), mbLeft, {}, 300, 200);
}

// Start at 2.3..102.3. Dragging 50 pixels left shifts x by +10, to 12.3..112.3. With a step of 5
// the low end lands on 10 and the width of 100 is kept, giving 110. With a step of 0 no snapping
// happens.
TEST(KartexMousePan, GridSnapsTheLowEnd) {
  for (double step : {5.0, 0.0}) {
    MouseChart m(570, 400, maPanGrid);
    m.k->SetRange(1, 2.3, 0, 102.3, 100);
    m.k->SetPanGridDx(step);
    m.Drag(200, 200, -50, 0);
    EXPECT_NEAR(m.LoX(), step > 0 ? 10 : 12.3, 1e-9) << step;
    EXPECT_NEAR(m.HiX(), step > 0 ? 110 : 112.3, 1e-9) << step;
    EXPECT_NEAR(m.LoY(), 0, 1e-9);
  }
}

// Dragging 100 pixels right narrows x from 0..100 to 10..90 around the centre 50, and y stays put.
// The next move, measured from the press, goes 0 across and 100 down. It restores x and widens y
// to -12.5..112.5 around the same centre.
TEST(KartexMouseZoom, DragScalesAroundTheSavedCentre) {
  MouseChart m(500, 400, maZoomDrag);
  const int history = m.k->ZoomHistoryIndex();
  m.Drag(200, 200, 100, 0, false);
  EXPECT_NEAR(m.LoX(), 10, 1e-9);
  EXPECT_NEAR(m.HiX(), 90, 1e-9);
  EXPECT_NEAR(m.LoY(), 0, 1e-9);
  SendMouseMove(m.k.get(), {ssLeft}, 200, 300);
  EXPECT_NEAR(m.LoX(), 0, 1e-9);
  EXPECT_NEAR(m.LoY(), -12.5, 1e-9);
  EXPECT_NEAR(m.HiY(), 112.5, 1e-9);
  SendMouseUp(m.k.get(), mbLeft, {}, 200, 300);
  EXPECT_EQ(m.k->ZoomHistoryIndex(), history + 1);
  EXPECT_EQ(m.events.size(), 2u);
}

// The world corners are computed before the drag, from the press and release pixels. maZoomWind
// takes the top pixel's world y, which is the larger one, as LoY, so the y axis ends up
// descending. maZoomWindPos puts the smaller value low.
TEST(KartexMouseZoom, WindowTurnsYOverAtPositionKeepsOrder) {
  for (TMouseActMode mode : {maZoomWind, maZoomWindPos}) {
    MouseChart m(500, 400, mode);
    double wx1, wy1, wx2, wy2;
    m.k->PixelToWorld(1, 100, 60, wx1, wy1);
    m.k->PixelToWorld(1, 300, 260, wx2, wy2);
    m.Drag(100, 60, 200, 200);
    EXPECT_NEAR(m.LoX(), wx1, 1e-9);
    EXPECT_NEAR(m.HiX(), wx2, 1e-9);
    if (mode == maZoomWind) {
      EXPECT_NEAR(m.LoY(), wy1, 1e-9);
      EXPECT_GT(m.LoY(), m.HiY());
    } else {
      EXPECT_NEAR(m.LoY(), wy2, 1e-9);
      EXPECT_LT(m.LoY(), m.HiY());
    }
    EXPECT_EQ(m.events, std::vector<std::string>{"zoompan"});
    EXPECT_EQ(m.k->ZoomState(), zsNormal);
  }
}

// Both figure modes raise their own event, then zoompan, and leave the range alone.
TEST(KartexMouseFigures, EventsThenZoomPanAndCancellation) {
  struct Case {
    TMouseActMode Mode;
    std::string Event;
  } cases[] = {{maRubberBand, "rubberband 1"}, {maSelectRect, "select 1"}};
  for (const Case &c : cases) {
    MouseChart m(500, 400, c.Mode);
    m.Drag(100, 60, 120, 80);
    EXPECT_EQ(m.events, (std::vector<std::string>{c.Event, "zoompan"}));
    EXPECT_NEAR(m.LoX(), 0, 1e-12); // nothing zoomed

    // The right button removes the figure and fires nothing.
    m.events.clear();
    TBitmap before, during, after;
    ControlImage(m.k.get(), before);
    SendMouseDown(m.k.get(), mbLeft, {}, 100, 60);
    SendMouseMove(m.k.get(), {}, 220, 140);
    ControlImage(m.k.get(), during);
    if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
      during.SaveToFile(std::string(dir) + "/figure_" + std::to_string(int(c.Mode)) + ".png");
    EXPECT_NE(testing_graphics::Picture(during, clBlack),
              testing_graphics::Picture(before, clBlack));
    // The right button pressed during the drag cancels it. Its release restores the pre-drag
    // picture, and the following left release fires nothing.
    SendMouseUp(m.k.get(), mbRight, {ssLeft}, 220, 140);
    ControlImage(m.k.get(), after);
    EXPECT_EQ(testing_graphics::Picture(after, clBlack),
              testing_graphics::Picture(before, clBlack));
    SendMouseUp(m.k.get(), mbLeft, {}, 220, 140);
    EXPECT_TRUE(m.events.empty());

    // No width: nothing.
    m.Drag(100, 60, 0, 80);
    EXPECT_TRUE(m.events.empty());
    EXPECT_EQ(m.k->ZoomState(), zsNormal);
  }
}

TEST(KartexMouseFigures, PressOutsideTheChartAreaStartsNothing) {
  MouseChart m(500, 400, maRubberBand);
  // A press at (10, 10) misses the chart area, so the release inside it at (200, 200) has nothing
  // to finish.
  SendMouseDown(m.k.get(), mbLeft, {}, 10, 10);
  EXPECT_EQ(m.k->ZoomState(), zsNormal);
  SendMouseUp(m.k.get(), mbLeft, {}, 200, 200);
  EXPECT_TRUE(m.events.empty());
}

namespace {
// The handlers called directly, to see what they raise.
class DirectKartex : public TKartex {
public:
  using TKartex::TKartex;
  using TCustomKartex::MouseDown;
  using TCustomKartex::MouseMove;
  using TCustomKartex::MouseUp;
};
} // namespace

// DirectKartex exposes the protected mouse handlers, so the error reaches the test directly rather
// than through the platform's event dispatch.
TEST(KartexMousePan, LogarithmicEndAtZeroRaisesAndLeavesPaintingOn) {
  ChartForm f;
  DirectKartex k(nullptr);
  // While loading, a logarithmic axis keeps an end at 0; the transform
  // cannot be made when loading ends.
  k.SetLoading(true);
  k.Scale1X()->SetRangeLow(0);
  k.Scale1X()->SetRangeHigh(100);
  k.Scale1X()->SetLogarithmic(true);
  // Loaded throws, but the logarithmic axis keeps its low end at 0. The checks after this rely on
  // that.
  EXPECT_THROW(k.Loaded(), EZYRKartexError);
  k.SetParent(f.Form.get());
  ASSERT_TRUE(k.Scale1X()->Logarithmic());
  ASSERT_EQ(k.Scale1X()->RangeLow(), 0);
  PaintCounter paints;
  paints.Watch(k);
  k.SetMouseAction(maPan);
  // As in Drag, the press is followed by a zero move. The error comes on the first move that
  // actually shifts the range.
  k.MouseDown(mbLeft, {ssLeft}, 200, 100);
  k.MouseMove({ssLeft}, 200, 100);
  const bool before = k.SuppressPaint();
  try {
    k.MouseMove({ssLeft}, 210, 100);
    ADD_FAILURE() << "no error";
  } catch (const EZYRKartexError &e) {
    EXPECT_STREQ(e.what(), "Logarithmic axis must not be negative.");
  }
  // The failing pan must leave paint suppression as it found it, and off.
  EXPECT_EQ(k.SuppressPaint(), before);
  ASSERT_FALSE(k.SuppressPaint());
  const int n = paints[&k];
  // Repairing the range must cause at least one more paint, which shows painting was not left
  // blocked.
  k.Scale1X()->SetRangeLow(1);
  EXPECT_GT(paints[&k], n);
}
