// Chart control: joined layers, range changes, PanLimits, the zoom history,
// the isometric fit and automatic scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kartex_support.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

struct Range {
  double LoX, LoY, HiX, HiY;
};

Range rangeOf(const TCustomKartex &k, int32_t Layer) {
  const TScaleProps &x = *k.LayerScalePropsX(Layer);
  const TScaleProps &y = *k.LayerScalePropsY(Layer);
  return {x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh()};
}

void expectRange(const TCustomKartex &k, int32_t Layer, Range r, double Tol = 1e-12) {
  SCOPED_TRACE("layer " + std::to_string(Layer));
  const Range got = rangeOf(k, Layer);
  EXPECT_NEAR(got.LoX, r.LoX, Tol);
  EXPECT_NEAR(got.HiX, r.HiX, Tol);
  EXPECT_NEAR(got.LoY, r.LoY, Tol);
  EXPECT_NEAR(got.HiY, r.HiY, Tol);
}

// A chart whose layers 1..4 have distinct ranges: layer i x 0..10 i,
// y -i..i.
std::unique_ptr<TKartex> layeredChart() {
  auto k = std::make_unique<TKartex>(nullptr);
  for (int32_t i = 1; i <= 4; ++i)
    k->SetLayerRange(i, false, 0, -i, 10 * i, i, false);
  return k;
}

std::string joinError(const std::function<void()> &Join) {
  try {
    Join();
  } catch (const EZYRKartexError &e) {
    return e.what();
  }
  return "no error";
}

} // namespace

// ---- joins -----------------------------------------------------------------------------------

TEST(KartexJoins, JoiningTakesTheControllersRangeAtOnce) {
  auto k = layeredChart();
  TJointLayers &j = *k->JointLayers();
  for (int32_t i = 1; i <= kxLayers; ++i) {
    EXPECT_EQ(j.XControlledBy(i), i);
    EXPECT_EQ(j.YControlledBy(i), i);
  }
  j.SetL02xControlledBy(1);
  EXPECT_EQ(j.L02xControlledBy(), 1);
  expectRange(*k, 2, {0, -2, 10, 2}); // x from layer 1, y its own
  j.SetL04yControlledBy(3);
  expectRange(*k, 4, {0, -3, 40, 3});

  // A controlled axis keeps its range; the other axis moves.
  k->SetLayerRange(2, false, 100, 5, 200, 6, false);
  expectRange(*k, 2, {0, 5, 10, 6});
  // Moving the controller moves its followers by the same world amount.
  k->SetLayerRange(1, false, 3, -1, 13, 1, false);
  expectRange(*k, 2, {3, 5, 13, 6});
  expectRange(*k, 1, {3, -1, 13, 1});

  // Freeing a layer keeps its range.
  j.SetL02xControlledBy(2);
  EXPECT_EQ(j.L02xControlledBy(), 2);
  expectRange(*k, 2, {3, 5, 13, 6});
  k->SetLayerRange(2, false, 100, 5, 200, 6, false);
  expectRange(*k, 2, {100, 5, 200, 6});
  expectRange(*k, 1, {3, -1, 13, 1});
}

TEST(KartexJoins, RefusedJoinsChangeNothing) {
  auto k = layeredChart();
  TJointLayers &j = *k->JointLayers();
  j.SetL02xControlledBy(1);
  j.SetL03yControlledBy(2);
  j.SetL04yControlledBy(2);
  struct Case {
    std::function<void()> Join;
    const char *Message;
  };
  const Case cases[] = {
      {[&] { j.SetL03xControlledBy(2); }, "Destination layer 2 is already joined"},
      {[&] { j.SetL01xControlledBy(4); }, "Layer 1 is joined by other layers (2)"},
      {[&] { j.SetL02yControlledBy(1); }, "Layer 2 is joined by other layers (3, 4)"},
      {[&] { j.SetL05yControlledBy(0); }, "Destination layer 0 is out of range"},
      {[&] { j.SetL05yControlledBy(17); }, "Destination layer 17 is out of range"},
      {[&] { j.SetXControlledBy(7, -3); }, "Destination layer -3 is out of range"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(joinError(c.Join), c.Message);
    for (int32_t i = 1; i <= kxLayers; ++i) {
      EXPECT_EQ(j.XControlledBy(i), i == 2 ? 1 : i) << c.Message;
      EXPECT_EQ(j.YControlledBy(i), i == 3 || i == 4 ? 2 : i) << c.Message;
    }
    expectRange(*k, 1, {0, -1, 10, 1});
    expectRange(*k, 5, {0, 0, 1, 1});
  }
}

TEST(KartexJoins, OnChangeAndAssign) {
  TJointLayers j(nullptr);
  int changes = 0;
  j.OnChange = [&](TObject *) { ++changes; };
  j.SetL02xControlledBy(1);
  EXPECT_EQ(changes, 1);
  j.SetL02xControlledBy(2); // freeing: no notification
  EXPECT_EQ(changes, 1);
  j.SetL09yControlledBy(16);
  EXPECT_EQ(changes, 2);

  // The chart copies the joins without taking the given object's handler.
  TKartex k(nullptr);
  k.SetJointLayers(&j);
  EXPECT_EQ(k.JointLayers()->L09yControlledBy(), 16);
  k.JointLayers()->SetL03xControlledBy(4);
  EXPECT_EQ(changes, 2);
  // Assign between charts copies the joins; each keeps its own chart.
  TKartex other(nullptr);
  other.Assign(&k);
  EXPECT_EQ(other.JointLayers()->L09yControlledBy(), 16);
  other.LayerScalePropsY(16)->SetRangeHigh(50);
  EXPECT_EQ(other.LayerScalePropsY(9)->RangeHigh(), 50);
  EXPECT_EQ(k.LayerScalePropsY(9)->RangeHigh(), 1);
}

// ---- SetRange and the history ------------------------------------------------------------------

TEST(KartexRange, SetRangeWidensAnEmptySpan) {
  TKartex k(nullptr);
  k.SetRange(0, 0, 0, 0, 0);
  for (int32_t i = 1; i <= kxLayers; ++i)
    expectRange(k, i, {-5e-11, -5e-11, 5e-11, 5e-11}, 1e-24);

  TKartex log(nullptr);
  log.Scale1X()->SetRangeLow(1);
  log.Scale1X()->SetRangeHigh(100);
  log.Scale1X()->SetLogarithmic(true);
  ASSERT_TRUE(log.Scale1X()->Logarithmic());
  log.SetRange(1, 10, 1, 10, 2);
  expectRange(log, 1, {10 / 1.1, 1, 11, 2});
  expectRange(log, 2, {0, 0, 1, 1}); // other layers untouched
  // Layers outside 0..16 are ignored.
  log.SetRange(17, 5, 5, 6, 6);
  log.SetRange(-1, 5, 5, 6, 6);
  expectRange(log, 16, {0, 0, 1, 1});
}

TEST(KartexRange, SpansBelowMinRangeAndLogarithmicEndsAreRefused) {
  TKartex k(nullptr);
  k.Scale1X()->SetMinRange(1);
  // 0.99 is the limit: a span of 0.99 is taken, 0.98 is not.
  k.SetLayerRange(1, false, 5, 0, 5.98, 2, false);
  expectRange(k, 1, {0, 0, 1, 2});
  k.SetLayerRange(1, false, 5, 0, 5.99, 2, false);
  expectRange(k, 1, {5, 0, 5.99, 2}, 1e-9);

  k.Scale1Y()->SetRangeLow(1);
  k.Scale1Y()->SetRangeHigh(10);
  k.Scale1Y()->SetLogarithmic(true);
  ASSERT_TRUE(k.Scale1Y()->Logarithmic());
  // Each end on its own: an end below 1e-100 is left as it was.
  k.SetLayerRange(1, false, 5, -3, 6, 1000, false);
  expectRange(k, 1, {5, 1, 6, 1000}, 1e-9);
  k.SetLayerRange(1, false, 5, 0.5, 6, 0, false);
  expectRange(k, 1, {5, 0.5, 6, 1000}, 1e-9);
}

TEST(KartexRange, PanLimitsCutAZoomAndKeepThePansSpan) {
  struct Case {
    TMouseActMode Mode;
    Range Asked, Got;
  };
  const Case cases[] = {
      // A zoom reaching past the limits is cut off there.
      {maZoom, {-20, 10, 50, 90}, {0, 10, 50, 90}},
      {maZoom, {60, -5, 130, 120}, {60, 0, 100, 100}},
      {maNone, {-50, -50, 150, 150}, {0, 0, 100, 100}},
      // A pan stops at the limit with its span.
      {maPan, {-20, 10, 30, 60}, {0, 10, 50, 60}},
      {maPan, {80, 70, 130, 120}, {50, 50, 100, 100}},
      {maPanGrid, {-20, -10, 30, 40}, {0, 0, 50, 50}},
      // Panning in x only cuts a y range; panning in y only an x range.
      {maPanHoriz, {-20, -10, 30, 40}, {0, 0, 50, 40}},
      {maPanVert, {-20, -10, 30, 40}, {0, 0, 30, 50}},
      // A window wider than the limits: cut on both sides (zoom), or
      // placed at the upper limit with its span (pan).
      {maZoom, {-10, 0, 110, 1}, {0, 0, 100, 1}},
      {maPanHoriz, {-10, 0, 110, 1}, {-20, 0, 100, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.Mode));
    TKartex k(nullptr);
    k.SetPanLimits(0, 0, 100, 100);
    k.SetMouseAction(c.Mode);
    k.SetLayerRange(1, false, c.Asked.LoX, c.Asked.LoY, c.Asked.HiX, c.Asked.HiY, true);
    expectRange(k, 1, c.Got);
    // Without Clamp the limits do not apply.
    k.SetLayerRange(1, false, c.Asked.LoX, c.Asked.LoY, c.Asked.HiX, c.Asked.HiY, false);
    expectRange(k, 1, c.Asked);
  }
  // All four limits 0: no limit.
  TKartex k(nullptr);
  k.SetPanLimits(0, 0, 100, 100);
  k.SetPanLimits(0, 0, 0, 0);
  k.SetLayerRange(1, false, -20, -30, 150, 160, true);
  expectRange(k, 1, {-20, -30, 150, 160});
}

TEST(KartexHistory, SnapshotsFillSixteenSlotsAndWrap) {
  TKartex k(nullptr);
  // Construction leaves one snapshot of the defaults in slot 1.
  EXPECT_EQ(k.ZoomHistoryIndex(), 2);
  EXPECT_EQ(k.ZoomHistory(1, 1).HiX, 1);
  EXPECT_EQ(k.ZoomHistory(1, 2).HiX, 0);
  // Each SetRange on one layer takes one snapshot of all layers.
  for (int n = 1; n <= 16; ++n)
    k.SetRange(1, n, -n, 10 + n, n);
  // The 17th snapshot went to slot 1.
  EXPECT_EQ(k.ZoomHistoryIndex(), 2);
  const TkxZoomRect s1 = k.ZoomHistory(1, 1);
  EXPECT_EQ(s1.LoX, 16);
  EXPECT_EQ(s1.HiY, 16);
  EXPECT_EQ(s1.HiX, 26);
  EXPECT_EQ(s1.LoY, -16);
  EXPECT_EQ(k.ZoomHistory(1, 2).LoX, 1);
  EXPECT_EQ(k.ZoomHistory(7, 2).HiX, 1); // other layers recorded alike
  EXPECT_EQ(k.ZoomHistory(0, 1).HiX, 0);
  EXPECT_EQ(k.ZoomHistory(1, 17).HiX, 0);

  // No snapshot without PushHistory or when nothing was stored.
  k.SetLayerRange(1, false, 0, 0, 5, 5, false);
  EXPECT_EQ(k.ZoomHistoryIndex(), 2);
  k.Scale1X()->SetMinRange(100);
  k.Scale1Y()->SetMinRange(100);
  k.SetLayerRange(1, true, 0, 0, 5, 5, false);
  EXPECT_EQ(k.ZoomHistoryIndex(), 2);

  k.ResetZoomHistory();
  EXPECT_EQ(k.ZoomHistoryIndex(), 2);
  EXPECT_EQ(k.ZoomHistory(1, 3).HiX, 0);
}

TEST(KartexHistory, ZoomBackStepsThroughValidSnapshots) {
  TKartex k(nullptr);
  EXPECT_FALSE(k.ZoomBack()); // only the snapshot of the current ranges
  k.SetRange(1, 0, 0, 10, 10);
  k.SetRange(2, 2, 2, 5, 5);
  EXPECT_TRUE(k.ZoomBack());
  expectRange(k, 2, {0, 0, 1, 1});
  expectRange(k, 1, {0, 0, 10, 10});
  EXPECT_EQ(k.ZoomHistoryIndex(), 3);
  EXPECT_TRUE(k.ZoomBack());
  expectRange(k, 1, {0, 0, 1, 1});
  EXPECT_FALSE(k.ZoomBack());
  expectRange(k, 1, {0, 0, 1, 1});
  // A new snapshot overwrites the ones stepped back over.
  k.SetRange(1, 7, 7, 8, 8);
  EXPECT_EQ(k.ZoomHistoryIndex(), 3);
  EXPECT_TRUE(k.ZoomBack());
  EXPECT_FALSE(k.ZoomBack());

  // After a wrap, at most 15 steps back.
  for (int n = 1; n <= 20; ++n)
    k.SetRange(1, n, n, n + 1, n + 1);
  int steps = 0;
  while (k.ZoomBack())
    ++steps;
  EXPECT_EQ(steps, 15);
  expectRange(k, 1, {5, 5, 6, 6});
}

// ---- isometric ---------------------------------------------------------------------------------

TEST(KartexIsometric, FitsYToTheChartAreaAndFollowsItsSize) {
  TKartex k(nullptr); // chart area 211 x 141 pixels
  k.SetLayerRange(1, false, 0, 10, 211, 20, false);
  k.SetLayerRange(3, false, 0, 0, 422, 2, false);
  const int32_t index = k.ZoomHistoryIndex();
  k.SetIsometric(true);
  EXPECT_TRUE(k.Isometric());
  expectRange(k, 1, {0, 15 - 70.5, 211, 15 + 70.5}, 1e-9);
  expectRange(k, 3, {0, 1 - 141, 422, 1 + 141}, 1e-9);
  EXPECT_EQ(k.ZoomHistoryIndex(), index + 1);
  // Equal world units per pixel of the chart-area bitmap.
  EXPECT_NEAR((rangeOf(k, 1).HiY - rangeOf(k, 1).LoY) / 141, 1.0, 1e-12);

  // Resizing and margins fit again; the shadow does not.
  k.SetBounds(0, 0, 280 + 211, 200);
  expectRange(k, 1, {0, 15 - 35.25, 211, 15 + 35.25}, 1e-9);
  k.SetMarginTop(20 + 141);
  EXPECT_NEAR(rangeOf(k, 1).HiY - rangeOf(k, 1).LoY, 0, 1e-9 + 1e-10);
  k.SetMarginTop(20);
  k.SetShadowWidth(10);
  expectRange(k, 1, {0, 15 - 35.25, 211, 15 + 35.25}, 1e-9);

  // Switching off only stores; SetRange fits y while it is on.
  k.SetIsometric(false);
  k.SetRange(1, 0, 0, 100, 1);
  expectRange(k, 1, {0, 0, 100, 1});
}

// ---- auto-scaling -------------------------------------------------------------------------------

TEST(KartexAutoScale, MarginsAndEmptySpans) {
  TKartex k(nullptr);
  for (int x = 0; x <= 100; x += 10)
    k.AddMarkItem(1, x, 5);
  k.AutoScaleLayer(1, 10);
  expectRange(k, 1, {-10, 4, 110, 6});
  // An empty layer.
  k.SetActiveLayer(2);
  k.AutoScaleLayer(2, 0);
  expectRange(k, 2, {-1, -1, 1, 1});

  // A logarithmic axis adds the margin as a factor.
  TKartex log(nullptr);
  log.Scale1X()->SetRangeLow(1);
  log.Scale1X()->SetRangeHigh(100);
  log.Scale1X()->SetLogarithmic(true);
  log.AddLineItem(1, 0, 100, 3);
  log.AutoScaleLayer(1, 10);
  EXPECT_NEAR(rangeOf(log, 1).LoX, std::pow(10.0, -0.2), 1e-12);
  EXPECT_NEAR(rangeOf(log, 1).HiX, 100 * std::pow(10.0, 0.2), 1e-9);
  EXPECT_NEAR(rangeOf(log, 1).LoY, -0.3, 1e-12);
}

TEST(KartexAutoScale, ExtentOfEachKind) {
  TKartex k(nullptr);
  TkxChartItem it;
  it.Layer = 1;
  struct Case {
    uint8_t Kind;
    Range Extent; // of X1 = 10, Y1 = 20, X2 = 3, Y2 = 4
  };
  const Case cases[] = {
      {kxi_Mark, {10, 20, 10, 20}},        {kxi_Line, {3, 4, 10, 20}},
      {kxi_Rect, {3, 4, 10, 20}},          {kxi_Arrow, {3, 4, 10, 20}},
      {kxi_Ellipse, {7, 16, 13, 24}},      {kxi_Arc, {7, 16, 13, 24}},
      {kxi_OffsetText, {10, 20, 10, 20}},  {kxi_MoveRel, {0, 0, 0, 0}},
      {kxi_LineRel, {0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.Kind));
    k.ClearItems();
    it.Kind = c.Kind;
    it.X1 = 10;
    it.Y1 = 20;
    it.X2 = 3;
    it.Y2 = 4;
    k.AddItem(it);
    it.Layer = 2; // another layer's item is not counted
    it.X1 = 1000;
    k.AddItem(it);
    it.Layer = 1;
    double MinX, MinY, MaxX, MaxY;
    k.GetLayerExtent(1, 0, 0, MinX, MinY, MaxX, MaxY);
    EXPECT_EQ(MinX, c.Extent.LoX);
    EXPECT_EQ(MinY, c.Extent.LoY);
    EXPECT_EQ(MaxX, c.Extent.HiX);
    EXPECT_EQ(MaxY, c.Extent.HiY);
  }
  // Minimum span: 50 % of the centre 10 around a point at 10.
  k.ClearItems();
  k.AddMarkItem(1, 10, 10);
  double MinX, MinY, MaxX, MaxY;
  k.GetLayerExtent(1, 0, 50, MinX, MinY, MaxX, MaxY);
  EXPECT_EQ(MinX, 5);
  EXPECT_EQ(MaxX, 15);
  // Annotations are not data.
  k.SetAnnotationMode(true);
  k.AddMarkItem(1, 500, 500);
  k.GetLayerExtent(1, 0, 0, MinX, MinY, MaxX, MaxY);
  EXPECT_EQ(MaxX, 10);
}

TEST(KartexAutoScale, AllLayersMergeIntoTheirControllers) {
  TKartex k(nullptr);
  k.JointLayers()->SetL02xControlledBy(1);
  k.JointLayers()->SetL03yControlledBy(1);
  k.SetActiveLayer(1);
  k.AddLineItem(0, 0, 10, 1);
  k.SetActiveLayer(2);
  k.AddLineItem(20, 100, 30, 101);
  k.SetActiveLayer(3);
  k.AddLineItem(-5, -50, -4, -40);
  k.SetActiveLayer(4); // not visible: its extent joins nobody
  k.AddLineItem(1000, 1000, 2000, 2000);
  k.JointLayers()->SetL04xControlledBy(1);
  k.SetLayerVisible(4, false);
  k.AutoScaleLayer(0, 0);
  expectRange(k, 1, {0, -50, 30, 1});
  expectRange(k, 2, {0, 100, 30, 101});
  expectRange(k, 3, {-5, -50, -4, 1});
  expectRange(k, 4, {0, 1000, 30, 2000});
  expectRange(k, 5, {-1, -1, 1, 1});

  // y only: x ranges stay, y follows the same merge.
  k.SetLayerRange(1, false, 7, 0, 8, 1, false);
  k.AutoScaleLayerY(0, 0);
  expectRange(k, 1, {7, -50, 8, 1});
  expectRange(k, 3, {-5, -50, -4, 1});
}

TEST(KartexAutoScale, SingleLayerYKeepsXAndEndsIsometric) {
  TKartex k(nullptr);
  k.SetLayerRange(1, false, 3, 0, 4, 1, false);
  k.SetIsometric(true);
  k.AddMarkItem(1, 100, 10);
  k.AddMarkItem(1, 200, 30);
  k.AutoScaleLayerY(1, 10);
  EXPECT_FALSE(k.Isometric());
  expectRange(k, 1, {3, 8, 4, 32});
}

TEST(KartexAutoScale, PaintsOnceAndRestoresSuppressPaintOnErrors) {
  ChartForm f;
  auto k = f.Add();
  PaintCounter paints;
  paints.Watch(*k);
  k->AddMarkItem(1, 3, 4);
  k->AutoScaleLayer(1, 0);
  // The range's paint and the auto-scaler's are gathered into one, run
  // when the picture is read (or the event loop reaches the shown chart).
  EXPECT_EQ(paints[k.get()], 0);
  (void)k->ControlBitmap();
  EXPECT_EQ(paints[k.get()], 1);
  k->SetAutoRedraw(false);
  k->AutoScaleLayer(0, 5);
  EXPECT_EQ(paints[k.get()], 1);
  k->SetRange(0, 1, 1, 2, 2);
  // SetLayerRange asks for a paint through SuppressPaint, also without
  // AutoRedraw (16 layers): one, gathered.
  (void)k->ControlBitmap();
  (void)k->ControlBitmap();
  EXPECT_EQ(paints[k.get()], 2);

  // A logarithmic axis at 0 (taken while loading) makes the transform
  // raise; painting is allowed again afterwards.
  k->Scale2Y()->SetRangeLow(0);
  EXPECT_THROW(k->Scale2Y()->SetLogarithmic(true), EZYRKartexError);
  for (auto op : {std::function<void()>([&] { k->SetRange(1, 0, 0, 5, 5); }),
                  std::function<void()>([&] { k->AutoScaleLayer(1, 0); }),
                  std::function<void()>([&] { k->AutoScaleLayer(0, 0); }),
                  std::function<void()>([&] { k->AutoScaleLayerY(1, 0); })}) {
    EXPECT_THROW(op(), EZYRKartexError);
    EXPECT_FALSE(k->SuppressPaint());
  }
}
