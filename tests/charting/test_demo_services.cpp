// Charts driven as the demonstration programs drive them, through the
// calls they use: three charts showing one item list whose ranges follow
// crosshairs dragged by mouse, a chart with two auto-scaled layers, and the
// box plot's clipboard copy and hidden paint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "charting/ZYR_boxplot.h"
#include "kartex_support.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00AA00;

void snapshot(TControl *C, const std::string &Name) {
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR")) {
    TBitmap b;
    ControlImage(C, b);
    b.SaveToFile(std::string(dir) + "/" + Name + ".png");
  }
}

// The curve of the shared list: one period every 250 x units.
double curve(double X) { return std::sin(X * 2 * M_PI / 250); }

// Whether column PX of the control shows Color within Slack rows of PY.
bool showsNear(TControl *C, int32_t PX, int32_t PY, TColor Color, int32_t Slack = 2) {
  for (int32_t y = PY - Slack; y <= PY + Slack; ++y)
    if (ControlPixel(C, PX, y) == Color)
      return true;
  return false;
}

TPoint pixelOf(TKartex &k, int32_t Layer, double X, double Y) {
  int32_t px = 0, py = 0;
  k.WorldToPixel(Layer, X, Y, px, py);
  return TPoint(px, py);
}

} // namespace

// An overview chart owns 1000 items (a move-to and 999 line-to items along
// a sine); two detail charts show the same list. Dragging crosshair 1 of
// the overview moves the x range of detail chart 1, crosshair 2 that of
// detail chart 2, as a program's OnCrossHairMove does.
TEST(DemoServicesChart, SharedItemsWithCrossHairDrivenRanges) {
  ChartForm f;
  auto overview = f.Add(), detail1 = f.Add(), detail2 = f.Add();
  for (TKartex *k : {overview.get(), detail1.get(), detail2.get()}) {
    k->SetBounds(0, 0, 400, 250);
    k->SetChartColor(clWhite);
    k->SetStandardLayout(kxl_X1Bottom_Y1Left);
  }
  overview->SetCaption("Overview");
  overview->ClearItems();
  overview->SetDataColor(Red);
  overview->SetLineWidth(1);
  for (int32_t i = 0; i < 1000; ++i) {
    overview->SetItemTag(i);
    overview->SetClassDefault(i < 500 ? 1 : 2);
    if (i == 0)
      overview->AddMoveToItem(i, curve(i)); // (Integer, Double)
    else
      overview->AddLineToItem(i, curve(i));
  }
  overview->SetRange(1, 0, -1.5, 999, 1.5);
  overview->ShowItems();
  detail1->SetUseDataOf(overview.get());
  detail2->SetUseDataOf(overview.get());
  ASSERT_EQ(detail1->UseDataOf(), overview.get());
  EXPECT_EQ(overview->ItemCount(), 1000);
  EXPECT_EQ(detail1->ItemCount(), 1000);
  EXPECT_EQ(detail2->ItemCount(), 1000);
  // Outside annotation mode the integer overloads store world points.
  TkxChartItem item;
  detail2->GetItem(250, item);
  EXPECT_EQ(item.Kind, kxi_LineTo);
  EXPECT_EQ(item.CoordMode, 0);
  EXPECT_DOUBLE_EQ(item.X1, 250);
  EXPECT_EQ(item.Tag, 250);

  detail1->SetRange(1, 0, -1.5, 100, 1.5);
  detail2->SetRange(1, 0, -1.5, 100, 1.5);
  std::vector<std::string> moved;
  overview->OnCrossHairMove = [&](TObject *Sender, TCrossHair *Which) {
    ASSERT_EQ(Sender, overview.get());
    TKartex *target = Which == overview->CrossHair1() ? detail1.get() : detail2.get();
    moved.push_back(Which == overview->CrossHair1() ? "1" : "2");
    target->SetRange(1, Which->PosX() - 50, -1.5, Which->PosX() + 50, 1.5);
  };
  for (TCrossHair *c : {overview->CrossHair1(), overview->CrossHair2()}) {
    c->SetLayer(1);
    c->SetColor(Green);
    c->SetMode(chVert);
  }
  overview->CrossHair1()->SetPos(200, 0);
  overview->CrossHair2()->SetPos(700, 0);
  overview->SetMouseAction(maDragCrossH);

  // Drag crosshair 1 from x 200 to the pixel of x 400, crosshair 2 from
  // 700 to the pixel of x 800.
  const auto drag = [&](double From, double To) {
    const TPoint a = pixelOf(*overview, 1, From, 0), b = pixelOf(*overview, 1, To, 0);
    SendMouseDown(overview.get(), mbLeft, {ssLeft}, a.X + 1, a.Y);
    SendMouseMove(overview.get(), {ssLeft}, a.X + 1, a.Y);
    SendMouseMove(overview.get(), {ssLeft}, b.X, b.Y);
    SendMouseUp(overview.get(), mbLeft, {ssLeft}, b.X, b.Y);
    SendMouseMove(overview.get(), {}, b.X, b.Y);
  };
  drag(200, 400);
  drag(700, 800);
  EXPECT_EQ(moved, (std::vector<std::string>{"1", "2"}));
  const double c1 = overview->CrossHair1()->PosX(), c2 = overview->CrossHair2()->PosX();
  // One pixel of the overview is 999 / chart width world units.
  EXPECT_NEAR(c1, 400, 5);
  EXPECT_NEAR(c2, 800, 5);
  EXPECT_DOUBLE_EQ(detail1->Scale1X()->RangeLow(), c1 - 50);
  EXPECT_DOUBLE_EQ(detail1->Scale1X()->RangeHigh(), c1 + 50);
  EXPECT_DOUBLE_EQ(detail2->Scale1X()->RangeLow(), c2 - 50);
  EXPECT_DOUBLE_EQ(detail2->Scale1X()->RangeHigh(), c2 + 50);
  // Each detail chart shows the shared curve over its new range: at a
  // quarter and at three quarters of its width the red line passes the
  // curve's value there.
  for (TKartex *k : {detail1.get(), detail2.get()}) {
    const double lo = k->Scale1X()->RangeLow();
    for (double x : {lo + 25, lo + 75}) {
      const TPoint p = pixelOf(*k, 1, x, curve(x));
      EXPECT_TRUE(showsNear(k, p.X, p.Y, Red)) << k->Scale1X()->RangeLow() << " at " << x;
      const TPoint off = pixelOf(*k, 1, x, -curve(x));
      if (std::abs(off.Y - p.Y) > 6) {
        EXPECT_FALSE(showsNear(k, off.X, off.Y, Red)) << x;
      }
    }
  }
  snapshot(overview.get(), "demo_shared_overview");
  snapshot(detail1.get(), "demo_shared_detail1");

  // The item under the crosshair, of any class, and its tag.
  double distance = 0;
  const int32_t near = overview->FindClosestItem(kxi_AnyKind, 255, c1, curve(c1), distance);
  ASSERT_GE(near, 0);
  overview->GetItem(near, item);
  EXPECT_EQ(item.Tag, near);
  EXPECT_NEAR(near, c1, 2);
  EXPECT_LT(distance, 2);
  // Class 1 holds only x 0..499: the nearest of them to x 800 is 499.
  EXPECT_EQ(overview->FindClosestItem(kxi_AnyKind, 1, 800, curve(800), distance), 499);

  // Removing a class through one chart of the share empties it for all;
  // ShowItems through a detail chart repaints the others.
  EXPECT_EQ(detail2->RemoveItemsOfClass(2), 500);
  EXPECT_EQ(overview->ItemCount(), 500);
  EXPECT_EQ(detail1->ItemCount(), 500);
  detail2->SetDataColor(Blue);
  detail2->SetClassDefault(3);
  detail2->AddLineItem(0, 0.5, 999, 0.5);
  detail2->ShowItems();
  EXPECT_EQ(overview->ItemCount(), 501);
  for (TKartex *k : {overview.get(), detail1.get()}) {
    const TPoint p = pixelOf(*k, 1, (k->Scale1X()->RangeLow() + k->Scale1X()->RangeHigh()) / 2,
                             0.5);
    EXPECT_EQ(ControlPixel(k, p.X, p.Y), Blue);
  }
  // Detail 2 (x 750 .. 850) no longer has the curve, only the new line.
  const TPoint gone = pixelOf(*detail2, 1, 775, curve(775));
  EXPECT_FALSE(showsNear(detail2.get(), gone.X, gone.Y, Red));
  overview->ClearItems();
  EXPECT_EQ(detail1->ItemCount(), 0);
}

// Two layers, each fitted to its own items: layer 1 left, layer 2 on the
// right-hand axis (kxl_X1Bottom_Y2Both).
TEST(DemoServicesChart, TwoLayersEachAutoScaled) {
  ChartForm f;
  auto k = f.Add();
  k->SetBounds(0, 0, 400, 300);
  k->SetChartColor(clWhite);
  k->SetStandardLayout(kxl_X1Bottom_Y2Both);
  EXPECT_EQ(k->MarginLeft(), 50);
  EXPECT_EQ(k->MarginRight(), 50);
  EXPECT_TRUE(k->Scale1Y()->Visible());
  EXPECT_TRUE(k->Scale2Y()->Visible());
  EXPECT_EQ(k->Scale2Y()->ScaleLocation(), slRight);
  k->Scale1Y()->SetCaption("Pressure");
  k->Scale2Y()->SetCaption("Flow");
  k->Scale2Y()->SetColorScale(Green);
  k->Scale2Y()->SetShortTicks(false);
  k->Scale1X()->SetLabelType(ftNum);
  k->SetGridStyle(gsNone);

  k->ClearItems();
  k->SetActiveLayer(1);
  k->SetDataColor(Red);
  k->AddMoveToItem(0.0, 100.0);
  k->AddLineToItem(10.0, 0.0);
  k->SetActiveLayer(2);
  k->SetDataColor(Blue);
  k->AddLineItem(0, -1, 10, 1);
  k->AddMarkItem(3, 5, 0);
  k->SetActiveLayer(17); // ignored
  EXPECT_EQ(k->ActiveLayer(), 2);
  TkxChartItem item;
  k->GetItem(2, item);
  EXPECT_EQ(item.Layer, 2);

  k->AutoScaleLayer(1, 10);
  k->AutoScaleLayer(2, 0);
  k->ShowItems();
  EXPECT_DOUBLE_EQ(k->Scale1X()->RangeLow(), -1);
  EXPECT_DOUBLE_EQ(k->Scale1X()->RangeHigh(), 11);
  EXPECT_DOUBLE_EQ(k->Scale1Y()->RangeLow(), -10);
  EXPECT_DOUBLE_EQ(k->Scale1Y()->RangeHigh(), 110);
  EXPECT_DOUBLE_EQ(k->Scale2X()->RangeLow(), 0);
  EXPECT_DOUBLE_EQ(k->Scale2X()->RangeHigh(), 10);
  EXPECT_DOUBLE_EQ(k->Scale2Y()->RangeLow(), -1);
  EXPECT_DOUBLE_EQ(k->Scale2Y()->RangeHigh(), 1);
  // Layer 2's line runs corner to corner of the chart area, layer 1's
  // falls across it.
  const int32_t L = k->MarginLeft(), T = k->MarginTop();
  const int32_t W = k->ChartAreaWidth(), H = k->ChartAreaHeight();
  EXPECT_EQ(pixelOf(*k, 2, 0, -1), TPoint(L, T + H - 1));
  EXPECT_EQ(pixelOf(*k, 2, 10, 1), TPoint(L + W - 1, T));
  const TPoint mid1 = pixelOf(*k, 1, 2.5, 75), mid2 = pixelOf(*k, 2, 2.5, -0.5);
  EXPECT_TRUE(showsNear(k.get(), mid1.X, mid1.Y, Red));
  EXPECT_TRUE(showsNear(k.get(), mid2.X, mid2.Y, Blue));
  // The right-hand axis is drawn in its colour right of the chart area
  // only.
  TBitmap img;
  ControlImage(k.get(), img);
  int elsewhere = 0, rightOfArea = 0;
  testing_graphics::Reader px(img);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (px(x, y) == Green)
        ++(x >= L + W ? rightOfArea : elsewhere);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_GT(rightOfArea, 10); // the ticks
  snapshot(k.get(), "demo_two_layers");

  // All layers at once, then y only: x ranges stay.
  k->AutoScaleLayer(0, 0);
  EXPECT_DOUBLE_EQ(k->Scale1Y()->RangeLow(), 0);
  EXPECT_DOUBLE_EQ(k->Scale1Y()->RangeHigh(), 100);
  k->SetRange(1, -5, 0, 20, 100);
  k->AutoScaleLayerY(2, 50);
  EXPECT_DOUBLE_EQ(k->Scale2Y()->RangeLow(), -2);
  EXPECT_DOUBLE_EQ(k->Scale2Y()->RangeHigh(), 2);
  EXPECT_DOUBLE_EQ(k->Scale1X()->RangeLow(), -5);
  EXPECT_DOUBLE_EQ(k->Scale2X()->RangeHigh(), 10);

  // A program writing an end onto the other keeps MinRange between them.
  k->Scale1Y()->SetRangeHigh(0);
  EXPECT_DOUBLE_EQ(k->Scale1Y()->RangeHigh(), 0);
  EXPECT_DOUBLE_EQ(k->Scale1Y()->RangeLow(), -k->Scale1Y()->MinRange());
  k->Scale1Y()->SetRangeLow(7);
  k->Scale1Y()->SetRangeHigh(9);
  EXPECT_DOUBLE_EQ(k->Scale1Y()->RangeLow(), 7);
  EXPECT_DOUBLE_EQ(k->Scale1Y()->RangeHigh(), 9);
  // In annotation mode the integer overload stores pixels.
  k->SetAnnotationMode(true);
  k->AddMoveToItem(10, 20);
  k->SetAnnotationMode(false);
  k->GetAnnotationItem(0, item);
  EXPECT_EQ(item.CoordMode, 1);
  k->AddMoveToItem(10, 20);
  k->GetItem(k->ItemCount() - 1, item);
  EXPECT_EQ(item.CoordMode, 0);
  EXPECT_EQ(item.Layer, 2);
}

namespace {

// A box plot on a form of two columns with known statistics.
struct BoxOnForm {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TDataTable T{nullptr};
  std::unique_ptr<TBoxPlot> P;
  BoxOnForm() {
    T.Resize(2, 9);
    for (int32_t r = 1; r <= 9; ++r) {
      T.SetElem(1, r, r);
      T.SetElem(2, r, 2 * r);
    }
    P = std::make_unique<TBoxPlot>(nullptr);
    P->SetParent(Form.get());
    P->SetBounds(0, 0, 360, 260);
    P->UseDataTable(&T);
    P->SetColorBody(0x00C0FF);
    P->SetColorMean(Blue);
    P->SetChartColor(0xF0FFF0);
    P->AutoScale(10);
  }
  ~BoxOnForm() { P->UseDataTable(nullptr); }
};

} // namespace

// The box plot as a program sets it up: a host table, looks, a colour per
// column from OnBeforeBoxDraw, then the other orientation; the mouse
// reports world positions.
TEST(DemoServicesBoxPlot, HostTableLooksColumnColoursAndMouse) {
  constexpr TColor Orange = 0x00A5FF, Body = 0xDDDDDD;
  BoxOnForm f;
  TBoxPlot &P = *f.P;
  int drawn = 0;
  P.OnBeforeBoxDraw = [&](TObject *Sender, int32_t Column, TColor &ColorLines, TColor &ColorBody,
                          TColor &ColorMinMax, TColor &Color90Perc, TColor &ColorMean,
                          TColor &ColorMedian) {
    EXPECT_EQ(Sender, &P);
    ++drawn;
    if (Column == 2)
      ColorBody = Orange;
  };
  P.SetColorBody(Body);
  P.SetBoxWidth(0.6);
  P.SetShow90Perc(true);
  P.SetSymbol90Perc(3);
  P.SetShowMinMax(true);
  P.SetSymbolMean(0); // a line
  P.SetGridStyle(bpgsLines);
  P.SetGridColor(Green);
  P.Scale1Y()->SetShortTicks(false);
  P.Labels()->SetVisible(false);
  P.CrossHair1()->SetMode(chOff);
  P.SetMouseAction(maNone);
  drawn = 0;
  P.ShowBoxes();
  EXPECT_EQ(drawn, 2);
  EXPECT_EQ(P.SymbolMean(), 0);
  EXPECT_FALSE(P.TextLabel(1)->Visible());
  EXPECT_EQ(P.GridStyle(), bpgsLines);
  const auto at = [&](double X, double Y) {
    int32_t px = 0, py = 0;
    P.WorldToPixel(1, X, Y, px, py);
    return ControlPixel(&P, px, py);
  };
  // Column 1: 1..9 (box 2.5 .. 7.5), column 2: 2..18 (box 5 .. 15).
  EXPECT_EQ(at(1.2, 3.5), Body);
  EXPECT_EQ(at(2.2, 12), Orange);
  EXPECT_EQ(at(1.4, 3.5), TColor(0xF0FFF0)); // outside box width 0.6
  snapshot(&P, "demo_boxplot_vertical");

  // The other orientation: ranges swapped, the boxes lie along x.
  const double loY = P.Scale1Y()->RangeLow(), hiY = P.Scale1Y()->RangeHigh();
  P.SetOrientation(bpltHorizontal);
  EXPECT_DOUBLE_EQ(P.Scale1X()->RangeLow(), loY);
  EXPECT_DOUBLE_EQ(P.Scale1X()->RangeHigh(), hiY);
  EXPECT_DOUBLE_EQ(P.Scale1Y()->RangeHigh(), 3);
  EXPECT_EQ(at(12, 2.2), Orange);
  EXPECT_EQ(at(3.5, 1.2), Body);
  snapshot(&P, "demo_boxplot_horizontal");

  std::vector<double> mouse;
  P.OnMouseMoveInChart = [&](TObject *, bool InChart, TShiftState, double X, double Y) {
    mouse = {InChart ? 1.0 : 0.0, X, Y};
  };
  int32_t px = 0, py = 0;
  P.WorldToPixel(1, 10, 2, px, py);
  SendMouseMove(&P, {}, px, py);
  ASSERT_EQ(mouse.size(), 3u);
  EXPECT_EQ(mouse[0], 1.0);
  EXPECT_NEAR(mouse[1], 10, 0.2);
  EXPECT_NEAR(mouse[2], 2, 0.05);
}

TEST(DemoServicesBoxPlot, ClipboardHoldsThePlotInColourOrBlackOnWhite) {
  BoxOnForm f;
  TBoxPlot &P = *f.P;
  int32_t bx = 0, by = 0;
  P.WorldToPixel(1, 1.1, 3.5, bx, by); // inside box 1 (Q1 2.5 .. Q3 7.5)
  int32_t ax = 0, ay = 0;
  P.WorldToPixel(1, 0.5, 0.5, ax, ay); // chart area beside the boxes
  const TColor shownBody = ControlPixel(&P, bx, by);
  EXPECT_EQ(shownBody, TColor(0x00C0FF));
  P.CrossHair1()->SetMode(chBoth);
  P.CrossHair1()->SetColor(Green);
  P.CrossHair1()->SetPos(1.5, 5);

  P.CopyToClipboard(false);
  auto colour = ClipboardBitmap();
  ASSERT_EQ(colour->Width(), P.Width());
  ASSERT_EQ(colour->Height(), P.Height());
  testing_graphics::Reader c(*colour);
  EXPECT_EQ(c(bx, by), TColor(0x00C0FF));
  EXPECT_EQ(c(ax, ay), TColor(0xF0FFF0));
  EXPECT_EQ(CountColor(*colour, Green), 0); // no crosshairs in the copy

  P.CopyToClipboard(true);
  auto bw = ClipboardBitmap();
  ASSERT_EQ(bw->Width(), P.Width());
  ASSERT_EQ(bw->Height(), P.Height());
  testing_graphics::Reader b(*bw);
  EXPECT_EQ(b(bx, by), TColor(0xC0C0C0)); // fills silver
  EXPECT_EQ(b(ax, ay), clWhite);
  EXPECT_EQ(b(1, 1), clWhite);
  EXPECT_EQ(CountColor(*bw, TColor(0x00C0FF)), 0);
  EXPECT_EQ(CountColor(*bw, Blue), 0); // the mean mark in black
  EXPECT_EQ(CountColor(*bw, TColor(0xF0FFF0)), 0);
  // The plot on screen keeps its colours.
  EXPECT_EQ(ControlPixel(&P, bx, by), shownBody);
  EXPECT_EQ(P.ColorBody(), TColor(0x00C0FF));
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    bw->SaveToFile(std::string(dir) + "/demo_boxplot_clipboard_bw.png");
}

namespace {
class PaintableBoxPlot : public TBoxPlot {
public:
  using TBoxPlot::Paint;
  using TBoxPlot::TBoxPlot;
};
} // namespace

TEST(DemoServicesBoxPlot, PaintDoesNothingWhileHiddenOrLoading) {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  PaintableBoxPlot P(nullptr);
  P.SetParent(form.get());
  int paints = 0;
  P.OnScalesRendered = [&](TObject *, TCanvas *, int32_t, int32_t) { ++paints; };
  P.Paint();
  EXPECT_EQ(paints, 1);
  P.SetVisible(false);
  paints = 0;
  P.Paint();
  P.SetShowMean(false); // a setter paints too
  EXPECT_EQ(paints, 0);
  P.SetVisible(true);
  P.SetLoading(true);
  P.Paint();
  EXPECT_EQ(paints, 0);
  P.SetLoading(false);
  P.Paint();
  EXPECT_EQ(paints, 1);
}
