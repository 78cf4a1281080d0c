// Chart control: the paint pipeline read at the pixels the geometry gives
// (control bitmap, chart-area bitmap, screen), the item passes and their
// filters, the chart-area redraw of ShowItems and paints asked for while
// painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

constexpr TColor White = AreaChart::Chart, Yellow = AreaChart::Wind, Blue = AreaChart::Frame,
                 Red = 0x0000FF, Green = 0x00FF00, Magenta = 0xFF00FF;

struct Fixture : AreaChart {
  // A text annotation (kind 7) in world coordinates of layer 1.
  TkxChartItem Text(double X, double Y, const std::string &S, TColor Color) {
    TkxChartItem it;
    it.Kind = kxi_Text;
    it.X1 = X;
    it.Y1 = Y;
    it.Color = Color;
    it.FillColor = White;
    it.ParamA = 14;
    it.Layer = 1;
    it.Text.Assign(S);
    return it;
  }
};

// Writes a bitmap as PNG into the folder named by ZYR_SNAPSHOT_DIR, when
// set, to look at it.
void snapshot(TBitmap &b, const std::string &Name) {
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    b.SaveToFile(std::string(dir) + "/" + Name + ".png");
}

} // namespace

TEST(KartexPipeline, ControlAndChartAreaAtTheirPlaces) {
  Fixture t;
  t.k->SetDataColor(Red);
  t.k->AddMoveToItem(20.0, 20.0);
  t.k->AddLineToItem(100.0, 20.0);
  t.k->ShowItems();
  t.k->Paint();
  snapshot(*t.k->ControlBitmap(), "kartex_pipeline");

  TBitmap &area = t.Area();
  EXPECT_EQ(area.Width(), 211);
  EXPECT_EQ(area.Height(), 141);
  EXPECT_EQ(area.PixelFormat(), pf32bit);
  // The chart frame runs around the chart area's outermost pixels.
  for (const TPoint p : {TPoint(0, 0), TPoint(210, 0), TPoint(0, 140), TPoint(210, 140),
                         TPoint(105, 0), TPoint(0, 70), TPoint(210, 70), TPoint(105, 140)})
    EXPECT_EQ(t.AreaPx(p.X, p.Y), Blue) << p.X << "," << p.Y;
  EXPECT_EQ(t.AreaPx(1, 1), White);
  EXPECT_EQ(t.AreaPx(60, 120), Red); // the line at world y 20

  // The same pixels in the control bitmap at (MarginLeft, MarginTop) and on
  // the screen; the window colour outside.
  Reader ctrl(*t.k->ControlBitmap());
  const struct {
    int X, Y;
    TColor C;
  } spots[] = {{50, 20, Blue}, {260, 160, Blue},   {51, 21, White}, {110, 140, Red},
               {5, 5, Yellow}, {270, 100, Yellow}, {5, 100, Yellow}};
  for (const auto &s : spots) {
    EXPECT_EQ(ctrl(s.X, s.Y), s.C) << s.X << "," << s.Y;
    EXPECT_EQ(ControlPixel(t.k.get(), s.X, s.Y), s.C) << "screen " << s.X << "," << s.Y;
  }
}

TEST(KartexPipeline, AnnotationTextsOnTop) {
  for (bool onTop : {true, false}) {
    Fixture t;
    t.k->AnnotationTextsOnTop = onTop;
    t.k->SetAnnotationMode(true);
    t.k->AddItem(t.Text(50, 70, "WWWW", Red)); // added before the rectangle
    t.k->SetDataColor(Green);
    t.k->SetFillColor(Green);
    t.k->AddRectItem(40.0, 30.0, 170.0, 110.0);
    t.k->Paint();
    snapshot(t.Area(), onTop ? "kartex_texts_on_top" : "kartex_texts_below");
    EXPECT_GT(CountColor(t.Area(), Green), 5000) << onTop;
    if (onTop)
      EXPECT_GT(CountColor(t.Area(), Red), 20);
    else
      EXPECT_EQ(CountColor(t.Area(), Red), 0);
  }
}

TEST(KartexPipeline, DataOnTopOrder) {
  // A data line crossing an annotation rectangle shows only with DataOnTop.
  for (bool onTop : {false, true}) {
    Fixture t;
    t.k->DataOnTop = onTop;
    t.k->SetDataColor(Red);
    t.k->AddLineItem(10.0, 70.0, 200.0, 70.0);
    t.k->SetAnnotationMode(true);
    t.k->SetDataColor(Green);
    t.k->SetFillColor(Green);
    t.k->AddRectItem(40.0, 30.0, 170.0, 110.0);
    t.k->Paint();
    EXPECT_EQ(t.AreaPx(100, 70), onTop ? Red : Green) << onTop;
    EXPECT_EQ(t.AreaPx(20, 70), Red) << onTop;
  }
}

TEST(KartexPipeline, PassFilters) {
  // Data line (red) and annotation line (green) in class 3 on layer 1 and
  // a data line (magenta) on layer 2; each case hides some of them.
  struct Case {
    const char *Name;
    void (*Hide)(TKartex &);
    bool RedShown, GreenShown, MagentaShown;
  };
  const Case cases[] = {
      {"nothing hidden", [](TKartex &) {}, true, true, true},
      {"ShowAnnotations off", [](TKartex &k) { k.ShowAnnotations = false; }, true, false, true},
      {"data class 3", [](TKartex &k) { k.SetDataClassVisible(3, false); }, false, true, true},
      {"annotation class 3", [](TKartex &k) { k.SetAnnotationClassVisible(3, false); }, true, false,
       true},
      {"layer 2", [](TKartex &k) { k.SetLayerVisible(2, false); }, true, true, false},
      // The class tables do not bring annotations back.
      {"annotations off, classes on",
       [](TKartex &k) {
         k.ShowAnnotations = false;
         k.SetAnnotationClassVisible(3, true);
       },
       true, false, true},
  };
  for (const Case &c : cases) {
    Fixture t;
    t.k->SetRange(2, 0, 0, 210, 140);
    t.k->SetClassDefault(3);
    t.k->SetDataColor(Red);
    t.k->AddLineItem(10.0, 100.0, 200.0, 100.0);
    t.k->SetAnnotationMode(true);
    t.k->SetDataColor(Green);
    t.k->AddLineItem(10.0, 70.0, 200.0, 70.0);
    t.k->SetAnnotationMode(false);
    t.k->SetClassDefault(0);
    t.k->SetActiveLayer(2);
    t.k->SetDataColor(Magenta);
    t.k->AddLineItem(10.0, 40.0, 200.0, 40.0);
    t.k->SetActiveLayer(1);
    c.Hide(*t.k);
    t.k->Paint();
    EXPECT_EQ(t.AreaPx(100, 40) == Red, c.RedShown) << c.Name;
    EXPECT_EQ(t.AreaPx(100, 70) == Green, c.GreenShown) << c.Name;
    EXPECT_EQ(t.AreaPx(100, 100) == Magenta, c.MagentaShown) << c.Name;
  }
}

TEST(KartexPipeline, BeforeRenderChartItemChangesTheDrawnCopyOnly) {
  Fixture t;
  t.k->SetDataColor(Red);
  t.k->AddLineItem(10.0, 70.0, 200.0, 70.0);
  t.k->SetAnnotationMode(true);
  t.k->AddLineItem(10.0, 30.0, 200.0, 30.0);
  std::vector<std::pair<int32_t, bool>> seen;
  t.k->OnBeforeRenderChartItem = [&](TObject *Sender, TkxChartItem &Item, int32_t Index,
                                     bool IsAnnotation) {
    EXPECT_EQ(Sender, t.k.get());
    seen.emplace_back(Index, IsAnnotation);
    Item.Color = IsAnnotation ? Magenta : Green;
  };
  t.k->Paint();
  EXPECT_EQ(t.AreaPx(100, 70), Green);
  EXPECT_EQ(t.AreaPx(100, 110), Magenta);
  EXPECT_EQ(CountColor(t.Area(), Red), 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(0, false));
  EXPECT_EQ(seen[1], std::make_pair(0, true));
  TkxChartItem stored;
  t.k->GetItem(0, stored);
  EXPECT_EQ(stored.Color, Red);
  t.k->GetAnnotationItem(0, stored);
  EXPECT_EQ(stored.Color, Red);
}

TEST(KartexPipeline, RenderEventsGetTheCanvasOffsetsAndKeepColours) {
  Fixture t;
  int order = 0, before = 0, after = 0;
  t.k->OnBeforeRenderData = [&](TObject *, TCanvas *Canvas, int32_t Top, int32_t Left) {
    before = ++order;
    EXPECT_EQ(Canvas, t.Area().Canvas());
    EXPECT_EQ(Top, 20);
    EXPECT_EQ(Left, 50);
    Canvas->Pen()->SetColor(Magenta);
    Canvas->Brush()->SetColor(Magenta);
    Canvas->Rectangle(100, 60, 110, 70);
  };
  t.k->OnDataRendered = [&](TObject *, TCanvas *Canvas, int32_t Top, int32_t Left) {
    after = ++order;
    // A control pixel (x, y) lies at (x - Left, y - Top) on the canvas.
    Canvas->SetPixels(150 - Left, 90 - Top, Green);
  };
  t.k->Paint();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(t.AreaPx(105, 65), Magenta);
  EXPECT_EQ(t.AreaPx(120, 50), White);
  EXPECT_EQ(t.AreaPx(150 - 50, 90 - 20), Green);
  EXPECT_EQ(t.AreaPx(t.Area().Width() - 1, 5), Blue);
  EXPECT_EQ(t.Area().Canvas()->Pen()->Color(), Blue); // the frame's pen
}

TEST(KartexPipeline, DuplicateMarkSettingsStoreAndPaint) {
  Fixture t;
  const struct {
    int32_t Value, Stored;
    bool Paints;
  } cases[] = {{7, 3, true}, {3, 3, false}, {0, 1, true}, {-5, 1, true}, {2, 2, true}};
  for (const auto &c : cases) {
    const int before = t.paints[t.k.get()];
    t.k->SetMinDupMarkDist(c.Value);
    EXPECT_EQ(t.k->MinDupMarkDist(), c.Stored) << c.Value;
    EXPECT_EQ(t.paints[t.k.get()] - before, c.Paints ? 1 : 0) << c.Value;
  }
  // Paints even with AutoRedraw off, only on a change.
  t.k->SetAutoRedraw(false);
  int before = t.paints[t.k.get()];
  t.k->SetAvoidDuplicateMarks(true);
  EXPECT_TRUE(t.k->AvoidDuplicateMarks());
  EXPECT_EQ(t.paints[t.k.get()], before + 1);
  t.k->SetAvoidDuplicateMarks(true);
  EXPECT_EQ(t.paints[t.k.get()], before + 1);
}

TEST(KartexPipeline, ShowItemsRedrawsTheChartAreaAlone) {
  Fixture t;
  t.k->Paint();
  // A pixel drawn onto the control in the margin, and one in the chart area.
  t.k->Canvas()->SetPixels(10, 10, Magenta);
  t.k->Canvas()->SetPixels(120, 90, Magenta);
  const int before = t.paints[t.k.get()];
  t.k->SetDataColor(Red);
  t.k->AddLineItem(10.0, 70.0, 200.0, 70.0);
  t.k->ShowItems();
  EXPECT_EQ(t.paints[t.k.get()], before); // no frame pass
  EXPECT_EQ(ControlPixel(t.k.get(), 10, 10), Magenta);
  EXPECT_EQ(ControlPixel(t.k.get(), 120, 90), Red); // world (70, 70)
  EXPECT_EQ(ControlPixel(t.k.get(), 120, 91), White);
  // The control bitmap still holds the last full picture.
  EXPECT_EQ(Reader(*t.k->ControlBitmap())(120, 90), White);

  // A full paint covers the margin again.
  t.k->Paint();
  EXPECT_EQ(ControlPixel(t.k.get(), 10, 10), Yellow);
  // Without AutoRedraw ShowItems paints the whole control.
  t.k->Canvas()->SetPixels(10, 10, Magenta);
  t.k->SetAutoRedraw(false);
  t.k->ShowItems();
  EXPECT_EQ(t.paints[t.k.get()], before + 2);
  EXPECT_EQ(ControlPixel(t.k.get(), 10, 10), Yellow);
}

TEST(KartexPipeline, ClearItemsClearsTheChartAreaWithoutShowing) {
  Fixture t;
  t.k->SetDataColor(Red);
  t.k->AddLineItem(10.0, 70.0, 200.0, 70.0);
  t.k->ShowItems();
  ASSERT_EQ(t.AreaPx(100, 70), Red);
  t.k->ClearItems();
  EXPECT_EQ(t.AreaPx(100, 70), White);
  EXPECT_EQ(ControlPixel(t.k.get(), 150, 90), Red); // the screen keeps it
}

TEST(KartexPipeline, PaintAskedForWhilePaintingRunsOnceAfterwards) {
  Fixture t;
  int depth = 0, maxDepth = 0;
  int changes = 0;
  t.k->OnBeforeRenderData = [&](TObject *, TCanvas *, int32_t, int32_t) {
    maxDepth = std::max(maxDepth, ++depth);
  };
  // Writing a look property from a handler asks for a paint every time.
  t.k->OnDataRendered = [&](TObject *, TCanvas *, int32_t, int32_t) {
    ++changes;
    t.k->SetChartColor(changes % 2 ? Green : Magenta);
    --depth;
  };
  const int before = t.paints[t.k.get()];
  t.k->Paint();
  EXPECT_EQ(maxDepth, 1);
  // The running paint and one after it; the one asked for by that is
  // dropped.
  EXPECT_EQ(t.paints[t.k.get()] - before, 2);
  EXPECT_EQ(t.AreaPx(100, 70), Green); // drawn by the second paint
}

TEST(KartexPipeline, ExceptionFromAHandlerLeavesNoPaintBehind) {
  Fixture t;
  bool raise = true;
  t.k->OnDataRendered = [&](TObject *, TCanvas *, int32_t, int32_t) {
    if (raise)
      throw std::runtime_error("host failure");
  };
  EXPECT_THROW(t.k->Paint(), std::runtime_error);
  raise = false;
  const int before = t.paints[t.k.get()];
  t.k->SetChartColor(Green);
  EXPECT_EQ(t.paints[t.k.get()], before + 1);
  EXPECT_EQ(t.AreaPx(100, 70), Green);
}

TEST(KartexPipeline, ColumnRunsOfAPolylineCoverTheSamePixels) {
  // Random polylines that stay several points in one pixel column, drawn
  // through the item renderer (line-to items in pixels) and, as reference,
  // as one canvas polyline of all points: the pictures are equal.
  Fixture t;
  TLongTextArray texts;
  uint32_t seed = 12345;
  const auto rnd = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(n));
  };
  // Low columns make the last run end on its highest or lowest pixel often.
  for (int round = 0; round < 400; ++round) {
    const int n = 2 + rnd(round % 2 ? 400 : 30);
    const int perColumn = 1 + rnd(12);
    const int height = round % 2 ? 3 + rnd(60) : 2 + rnd(4);
    std::vector<TPoint> pts;
    std::string listed;
    for (int i = 0; i < n; ++i) {
      const int x = 5 + i / perColumn + (rnd(9) == 0 ? rnd(3) : 0);
      const int y = 5 + rnd(height);
      pts.emplace_back(x, y);
      listed += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
    TBitmap ours(220, 80), ref(220, 80);
    for (TBitmap *b : {&ours, &ref}) {
      b->Canvas()->Brush()->SetColor(White);
      b->Canvas()->FillRect(TRect(0, 0, 220, 80));
      b->Canvas()->Pen()->SetColor(Red);
    }
    ref.Canvas()->Polyline(pts.data(), int(pts.size()));
    t.k->ResetDrawingState(0, 0);
    for (size_t i = 0; i < pts.size(); ++i) {
      TkxChartItem it;
      it.Kind = i == 0 ? kxi_MoveTo : kxi_LineTo;
      it.X1 = pts[i].X;
      it.Y1 = pts[i].Y;
      it.Color = Red;
      it.FillColor = White;
      it.LineWidth = 1;
      it.Layer = 1;
      it.CoordMode = 1;
      t.k->RenderItem(ours.Canvas(), it, int32_t(i), true, texts, false, 0, 0);
    }
    t.k->CompletePolyline(ours.Canvas());
    ASSERT_EQ(testing_graphics::Picture(ours, Red), testing_graphics::Picture(ref, Red))
        << "round " << round << ":" << listed;
  }
}

TEST(KartexPipeline, MarksInTheChartAreaBitmapEqualMarksOnTheCanvas) {
  // Every symbol in several pens and colours, also cut by the bitmap's
  // edges, drawn by the chart into its chart-area bitmap and, as
  // reference, with DrawMarkOnCanvas onto a canvas of the same size.
  Fixture t;
  struct Pen {
    TColor Color;
    int32_t Width;
    TPenStyle Style;
  };
  const Pen pens[] = {
      {Red, 1, psSolid}, {Green, 2, psSolid}, {Magenta, 1, psDot}, {0x123456, 3, psSolid}};
  int round = 0;
  for (const Pen &p : pens) {
    t.k->ClearItems();
    t.k->SetDataColor(p.Color);
    t.k->SetLineWidth(uint8_t(p.Width));
    t.k->SetPenStyle(p.Style);
    std::vector<TPoint> at;
    for (int type = 1; type <= 51; ++type) {
      // Inside, and across the left, top, right and bottom edges.
      const TPoint spots[] = {{15 + (type % 13) * 15, 15 + (type / 13) * 25},
                              {1, 5 + type * 2},
                              {5 + type * 4, 139},
                              {209, 7 + type}};
      for (const TPoint &s : spots) {
        t.k->AddMarkItem(uint8_t(type), s.X, 140 - s.Y);
        at.push_back(s);
      }
    }
    t.k->ShowItems();
    TBitmap ref(211, 141);
    ref.Canvas()->Brush()->SetColor(White);
    ref.Canvas()->FillRect(TRect(0, 0, 211, 141));
    ref.Canvas()->Pen()->SetColor(p.Color);
    ref.Canvas()->Pen()->SetWidth(p.Width);
    ref.Canvas()->Pen()->SetStyle(p.Style);
    for (size_t i = 0; i < at.size(); ++i)
      DrawMarkOnCanvas(ref.Canvas(), uint8_t(1 + i / 4), at[i].X, at[i].Y);
    // The chart frame is not part of the reference.
    TBitmap ours(211, 141);
    ours.Assign(&t.Area());
    ours.Canvas()->Pen()->SetColor(White);
    ref.Canvas()->Pen()->SetColor(White);
    ref.Canvas()->Pen()->SetStyle(psSolid);
    ref.Canvas()->Pen()->SetWidth(1);
    ours.Canvas()->Pen()->SetWidth(1);
    for (TBitmap *b : {&ours, &ref}) {
      b->Canvas()->Brush()->SetStyle(bsClear);
      b->Canvas()->Rectangle(0, 0, 211, 141);
    }
    if (round++ == 0)
      snapshot(ours, "kartex_marks");
    ASSERT_EQ(testing_graphics::Picture(ours, p.Color), testing_graphics::Picture(ref, p.Color))
        << "pen " << p.Width << " style " << int(p.Style);
  }
}

TEST(KartexPipeline, SeriesOfLineToAndMarkItemsDrawAsItemByItem) {
  // Long mixed series (line-to, move-to and mark items on two layers, pens
  // and brushes that change now and then, a hidden class, pixel
  // coordinates, marks outside the range, far points) drawn as the paint
  // draws them, and item by item through a host handler that changes
  // nothing: the chart-area pictures are equal, in colour and in black
  // and white.
  Fixture t;
  t.k->SetAutoRedraw(false);
  t.k->SetRange(2, -10, -20, 230, 160);
  t.k->SetDataClassVisible(3, false);
  const TColor colours[] = {Red, Green, Magenta};
  uint32_t seed = 777;
  const auto rnd = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(n));
  };
  // A walk over the x range, several points per pixel column, with jumps
  // and points outside the range.
  double y = 70;
  for (int i = 0; i < 3000; ++i) {
    TkxChartItem it;
    const int k = rnd(100);
    it.Kind = k < 2 ? kxi_MoveTo : k < 85 ? kxi_LineTo : kxi_Mark;
    y = std::clamp(y + (rnd(21) - 10) / 4.0, -10.0, 150.0);
    if (rnd(100) == 0)
      y = rnd(160) - 10;
    it.X1 = i / 13.0 - 5 + rnd(3) / 7.0;
    it.Y1 = rnd(1000) == 0 ? 1e12 : y;
    it.Layer = (i / 250) % 4 == 3 ? 2 : 1;
    it.ItemClass = rnd(15) == 0 ? 3 : 0;
    it.Color = colours[rnd(100) == 0 ? rnd(3) : (i / 600) % 3];
    it.FillColor = rnd(60) == 0 ? Green : White;
    it.LineWidth = rnd(80) == 0 ? 2 : 1;
    it.PenStyle = rnd(80) == 0 ? psDot : psSolid;
    it.MarkType = rnd(3) == 0 ? 24 : 2;
    t.k->AddItem(it);
    if (rnd(100) == 0)
      t.k->AddLineToItem(int32_t(it.X1 + 3), y); // x in pixels
  }
  TBitmap runs, single, packed;
  TBitmap runsBW(211, 141), singleBW(211, 141);
  t.k->Paint();
  runs.Assign(&t.Area());
  t.k->RenderDataToBitmap(&runsBW, 0, 0, true, false);
  // Painted again, the unchanged list is drawn alike.
  t.k->Paint();
  packed.Assign(&t.Area());
  int handled = 0;
  t.k->OnBeforeRenderChartItem = [&](TObject *, TkxChartItem &, int32_t, bool) { ++handled; };
  t.k->Paint();
  single.Assign(&t.Area());
  t.k->RenderDataToBitmap(&singleBW, 0, 0, true, false);
  ASSERT_GT(handled, 2500);
  snapshot(runs, "kartex_item_series");
  const auto differing = [](TBitmap &a, TBitmap &b) {
    Reader pa(a), pb(b);
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        n += pa(x, y) != pb(x, y);
    return n;
  };
  EXPECT_EQ(differing(runs, single), 0);
  EXPECT_EQ(differing(packed, single), 0);
  EXPECT_EQ(differing(runsBW, singleBW), 0);
  EXPECT_GT(CountColor(runs, Red), 1000);
  EXPECT_GT(CountColor(runs, Green), 300);
  EXPECT_GT(CountColor(runs, Magenta), 300);
  EXPECT_GT(CountColor(runsBW, clBlack), 1000);
}

namespace {

// Long series that the paint packs: line-to items in two colours, a block
// of class 5 in between, plus marks and disc marks; Shift moves every y
// (same items, other points).
void AddSeries(TKartex &k, double Shift) {
  k.SetClassDefault(0);
  k.SetDataColor(0x0000FF);
  k.AddMoveToItem(0.0, 20 + Shift);
  for (int i = 1; i < 150; ++i)
    k.AddLineToItem(i * 0.7, 20 + Shift + 15 * std::sin(i / 9.0));
  k.SetClassDefault(5);
  for (int i = 150; i < 200; ++i)
    k.AddLineToItem(i * 0.7, 60 + Shift + (i % 7));
  k.SetClassDefault(0);
  k.SetDataColor(0x00AA00);
  for (int i = 200; i < 300; ++i)
    k.AddLineToItem(i * 0.7, 40 + Shift + 10 * std::cos(i / 5.0));
  k.SetDataColor(0xAA00AA);
  for (int i = 0; i < 40; ++i)
    k.AddMarkItem(uint8_t(i < 20 ? 2 : 24), 5 + i * 5, 100 + Shift + (i % 3) * 6);
}

} // namespace

TEST(KartexPipeline, CompactSeriesFollowEveryChangeOfTheList) {
  // The paint reads the long series of a list from their compact storage.
  // After each kind of change (refilled, a class removed, copied in by
  // Assign, annotations copied in, the shared list changed through its
  // owner) the first, second and third paint show what the list holds now:
  // the picture drawn item by item through a host handler.
  Fixture t;
  // Sources of Assign: the same items as t's and annotations of the same
  // kinds, at other points.
  Fixture other, other2;
  for (Fixture *o : {&other, &other2}) {
    const double s = o == &other ? 1 : -1;
    AddSeries(*o->k, 25 * s);
    o->k->SetAnnotationMode(true);
    AddSeries(*o->k, -15 * s);
    o->k->SetAnnotationMode(false);
  }
  Fixture viewer; // shows t's list
  viewer.k->SetUseDataOf(t.k.get());
  AddSeries(*t.k, 0);

  const auto itemByItem = [](Fixture &f) {
    f.k->OnBeforeRenderChartItem = [](TObject *, TkxChartItem &, int32_t, bool) {};
    f.k->Paint();
    f.k->OnBeforeRenderChartItem = nullptr;
    return Pixels(f.Area());
  };
  const auto packTwice = [](Fixture &f) {
    f.k->Paint();
    f.k->Paint();
  };
  struct Change {
    const char *Name;
    std::function<void()> Apply;
  };
  const Change changes[] = {
      {"refilled",
       [&] {
         t.k->ClearItems();
         AddSeries(*t.k, 12);
       }},
      {"class removed", [&] { EXPECT_EQ(t.k->RemoveItemsOfClass(5), 50); }},
      {"appended", [&] { AddSeries(*t.k, -8); }},
      {"assigned", [&] { t.k->Assign(other.k.get()); }},
      {"assigned again", [&] { t.k->Assign(other2.k.get()); }},
      // Not a change of the list: the compact series are drawn only where
      // their class is shown.
      {"class hidden", [&] { t.k->SetDataClassVisible(0, false); }},
  };
  std::vector<TColor> before = itemByItem(t);
  for (const Change &c : changes) {
    packTwice(t);
    packTwice(viewer);
    c.Apply();
    const std::vector<TColor> want = itemByItem(t);
    ASSERT_NE(want, before) << c.Name << ": the change shows";
    before = want;
    for (int paint = 1; paint <= 3; ++paint) {
      t.k->Paint();
      EXPECT_EQ(Pixels(t.Area()), want) << c.Name << ", paint " << paint;
    }
    // The chart sharing the list sees the change as well.
    const std::vector<TColor> wantShared = itemByItem(viewer);
    for (int paint = 1; paint <= 3; ++paint) {
      viewer.k->Paint();
      EXPECT_EQ(Pixels(viewer.Area()), wantShared) << c.Name << ", sharing chart, paint " << paint;
    }
  }
  snapshot(t.Area(), "kartex_compact_series");
}
