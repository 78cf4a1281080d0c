// Range changes of a chart gathered into one paint: several SetRange calls
// (each layer's range, say) paint once when the event loop reaches the
// shown chart, and whoever reads the chart's picture before that gets the
// picture of the new ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

constexpr int kLayers = 10;

// A chart of 300 x 220 with a line on each of 10 layers.
void Fill(TKartex &K) {
  K.SetBounds(0, 0, 300, 220);
  K.SetWindColor(0x00FFFF);
  K.SetChartColor(0xFFFFFF);
  for (int l = 1; l <= kLayers; ++l) {
    K.SetActiveLayer(l);
    K.SetDataColor(TColor(0x1F0000 * (l % 8) + 0x20 * l));
    K.AddMoveToItem(0.0, 0.0);
    for (int i = 1; i < 2000; ++i)
      K.AddLineToItem(double(i), l + std::sin(i * 0.01 * l));
  }
  K.ShowItems();
}

// The ranges the tests set: layer l shows x 100 l .. 100 l + 800.
void SetRanges(TKartex &K) {
  for (int l = 1; l <= kLayers; ++l)
    K.SetRange(l, 100.0 * l, 0, 100.0 * l + 800, kLayers + 2);
}

// The picture of the same chart painted once with the ranges set while
// nothing repaints.
std::vector<TColor> Reference() {
  ChartForm f;
  auto k = std::make_unique<PaintableKartex>(nullptr);
  k->SetParent(f.Form.get());
  k->SetAutoRedraw(false);
  Fill(*k);
  SetRanges(*k);
  k->Paint();
  return Pixels(*k->ControlBitmap());
}

// The chart of Fill on a shown form, its paints counted from now on.
struct ShownChart {
  ChartForm f;
  std::unique_ptr<TKartex> k;
  PaintCounter paints;
  ShownChart() {
    f.Form->SetBounds(0, 0, 320, 240);
    k = f.Add();
    Fill(*k);
    f.Form->Show();
    ProcessPendingEvents();
    paints.Watch(*k);
  }
  int Paints() const { return paints[k.get()]; }
};

} // namespace

TEST(KartexGatheredPaint, RangeChangesOfAShownChartPaintOnce) {
  const std::vector<TColor> want = Reference();
  ShownChart c;
  TKartex *k = c.k.get();
  SetRanges(*k);
  EXPECT_EQ(c.Paints(), 0) << "painted before the event loop ran";
  ProcessPendingEvents();
  EXPECT_EQ(c.Paints(), 1);
  EXPECT_EQ(Pixels(*k->ControlBitmap()), want);
  TBitmap shown;
  ControlImage(k, shown);
  EXPECT_EQ(Pixels(shown), want);
  EXPECT_EQ(c.Paints(), 1);
  // A range set and set back before the events run: again one paint.
  k->SetRange(3, 0, 0, 500, 5);
  k->SetRange(3, 100.0 * 3, 0, 100.0 * 3 + 800, kLayers + 2);
  ProcessPendingEvents();
  EXPECT_EQ(c.Paints(), 2);
  EXPECT_EQ(Pixels(*k->ControlBitmap()), want);
}

// The picture is there when read before the event loop runs, whether the
// chart is shown or not; the paint is not done twice.
TEST(KartexGatheredPaint, PictureReadBeforeTheEventsShowsTheNewRanges) {
  const std::vector<TColor> want = Reference();
  for (bool show : {true, false}) {
    ChartForm f;
    f.Form->SetBounds(0, 0, 320, 240);
    auto k = f.Add();
    Fill(*k);
    if (show)
      f.Form->Show();
    ProcessPendingEvents();
    PaintCounter paints;
    paints.Watch(*k);
    SetRanges(*k);
    EXPECT_EQ(Pixels(*k->ControlBitmap()), want) << "shown " << show;
    EXPECT_EQ(paints[k.get()], 1) << "shown " << show;
    ProcessPendingEvents();
    EXPECT_EQ(paints[k.get()], 1) << "shown " << show;
    TBitmap image;
    ControlImage(k.get(), image);
    EXPECT_EQ(Pixels(image), want) << "shown " << show;
  }
}

// All 16 layers' ranges at once (layer 0): one paint, not one a layer.
TEST(KartexGatheredPaint, AllLayersAtOncePaintOnce) {
  ShownChart c;
  c.k->SetRange(0, 200, 0, 1000, kLayers + 2);
  EXPECT_EQ(c.Paints(), 0);
  ProcessPendingEvents();
  EXPECT_EQ(c.Paints(), 1);
}

// A crosshair drag over linked charts (the details' ranges set from
// OnCrossHairMove, each layer's own): a move paints the overview once and
// each detail once, when the events run; the details show the ranges.
TEST(KartexGatheredPaint, CrossHairDragPaintsEachChartOnceAMove) {
  ChartForm f;
  f.Form->SetBounds(0, 0, 640, 520);
  auto over = f.Add(), detail = f.Add();
  Fill(*over);
  detail->SetBounds(0, 240, 300, 220);
  detail->SetUseDataOf(over.get());
  over->SetRange(0, 0, 0, 2000, kLayers + 2);
  over->SetMouseAction(maDragCrossH);
  PlaceCrossHair(*over, 1, chVert, 100, 100);
  PlaceCrossHair(*over, 2, chVert, 200, 100);
  over->OnCrossHairMove = [&](TObject *, TCrossHair *) {
    for (int l = 1; l <= kLayers; ++l)
      detail->SetRange(l, over->CrossHair1()->PosX(), 0, over->CrossHair2()->PosX(), kLayers + 2);
  };
  f.Form->Show();
  ProcessPendingEvents();
  PaintCounter paints;
  paints.Watch(*over);
  paints.Watch(*detail);
  const TPoint at = Layer1Pixel(*over, over->CrossHair1()->PosX(), 5);
  SendMouseDown(over.get(), mbLeft, {ssLeft}, at.X, at.Y);
  ProcessPendingEvents();
  const int overBefore = paints[over.get()], detailBefore = paints[detail.get()];
  SendMouseMove(over.get(), {ssLeft}, at.X + 7, at.Y);
  EXPECT_EQ(paints[over.get()], overBefore + 1);
  EXPECT_EQ(paints[detail.get()], detailBefore);
  ProcessPendingEvents();
  EXPECT_EQ(paints[over.get()], overBefore + 1);
  EXPECT_EQ(paints[detail.get()], detailBefore + 1);
  SendMouseUp(over.get(), mbLeft, {}, at.X + 7, at.Y);
  // The detail's picture is that of its ranges painted directly.
  auto ref = std::make_unique<PaintableKartex>(nullptr);
  ref->SetParent(f.Form.get());
  ref->SetBounds(320, 240, 300, 220);
  ref->SetUseDataOf(over.get());
  ref->SetAutoRedraw(false);
  for (int l = 1; l <= kLayers; ++l)
    ref->SetRange(l, detail->LayerScalePropsX(l)->RangeLow(), 0,
                  detail->LayerScalePropsX(l)->RangeHigh(), kLayers + 2);
  ref->Paint();
  EXPECT_NE(detail->Scale1X()->RangeLow(), 0);
  EXPECT_EQ(Pixels(*detail->ControlBitmap()), Pixels(*ref->ControlBitmap()));
}
