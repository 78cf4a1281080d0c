// Chart control: drawing single items onto a bitmap.
#include <gtest/gtest.h>

#include <vector>

#include "charting/ZYR_kartex_p.h"
#include "kartex_support.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// TColor values are 0xBBGGRR, so 0x0000FF is red and 0xFF0000 blue.
constexpr TColor White = 0xFFFFFF, Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00,
                 Dark = 0x404040, Light = 0xE0E0E0;

// A chart of 570 x 200 (chart area 500 x 140) whose layer 1 maps world
// (x, y) to chart-area pixel (x, 140 - y); items drawn onto a white bitmap
// of the chart area's size at origin (0, 0) unless a test says otherwise.
struct Fixture {
  std::unique_ptr<TKartex> k = std::make_unique<TKartex>(nullptr);
  TBitmap bmp{500, 140};
  TLongTextArray texts;
  std::vector<std::vector<TPoint>> polys;
  Fixture() {
    k->SetBounds(0, 0, 570, 200);
    k->Scale1X()->SetRangeHigh(500);
    k->Scale1X()->SetRangeLow(0);
    k->Scale1Y()->SetRangeHigh(140);
    k->Scale1Y()->SetRangeLow(0);
    // Clear also resets the chart's drawing state, so each drawing pass starts from current point
    // (0, 0).
    Clear();
    // The hook records every polyline the chart emits as a copied point list; the destructor
    // removes it again.
    SetKartexPolylineHook(
        [this](const TPoint *p, int n) { polys.emplace_back(p, p + n); });
  }
  ~Fixture() { SetKartexPolylineHook(nullptr); }
  void Clear() {
    bmp.Canvas()->Brush()->SetStyle(bsSolid);
    bmp.Canvas()->Brush()->SetColor(White);
    bmp.Canvas()->FillRect(TRect(0, 0, bmp.Width(), bmp.Height()));
    k->ResetDrawingState(0, 0);
  }
  void Draw(TkxChartItem it, bool BW = false, int32_t Left = 0, int32_t Top = 0) {
    // The 7 and true given here reach OnBeforeRenderText as the index and annotation flag.
    k->RenderItem(bmp.Canvas(), it, 7, true, texts, BW, Left, Top);
  }
  // Line-to items are batched; End flushes the polyline still pending.
  void End() { k->CompletePolyline(bmp.Canvas()); }
  TColor Px(int x, int y) { return Reader(bmp)(x, y); }
  int Count(TColor c) { return CountColor(bmp, c); }
};

// Defaults: red pen, blue fill, width 1, layer 1 and coordinate mode 1, which the coordinate-mode
// test shows reads X1 and Y1 as chart-area pixels.
TkxChartItem item(uint8_t Kind, double X1, double Y1, double X2 = 0, double Y2 = 0,
                  TColor Color = Red, uint8_t Mode = 1) {
  TkxChartItem it;
  it.Kind = Kind;
  it.X1 = X1;
  it.Y1 = Y1;
  it.X2 = X2;
  it.Y2 = Y2;
  it.Color = Color;
  it.FillColor = Blue;
  it.LineWidth = 1;
  it.Layer = 1;
  it.CoordMode = Mode;
  return it;
}

} // namespace

TEST(KartexItemRender, LineToItemsBatchIntoPolylinesOf200Points) {
  Fixture f;
  // 1000 line-tos in pixel mode; with the pass's current point that makes 1001 points.
  for (int i = 0; i < 1000; ++i)
    f.Draw(item(kxi_LineTo, i % 400, 10 + (i % 7), 0, 0, Red, 1));
  f.End();
  // Batches hold 200 points and each starts on the previous one's last point: five full batches
  // cover 200 + 4 * 199 = 996 points, and the sixth holds the shared end plus the remaining 5.
  ASSERT_EQ(f.polys.size(), 6u);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(f.polys[i].size(), 200u);
  EXPECT_EQ(f.polys[5].size(), 6u); // 1001 points, 5 shared ends
  for (size_t i = 1; i < 6; ++i) {
    EXPECT_EQ(f.polys[i].front().X, f.polys[i - 1].back().X);
    EXPECT_EQ(f.polys[i].front().Y, f.polys[i - 1].back().Y);
  }
  EXPECT_EQ(f.polys[0].front().X, 0); // the current point of the pass
  // More than 300 red pixels shows the polylines were drawn, not only recorded.
  EXPECT_GT(f.Count(Red), 300);
}

TEST(KartexItemRender, PenChangesEndThePendingPolyline) {
  Fixture f;
  // Colour change: the second polyline starts at the last point of the first.
  f.Draw(item(kxi_MoveTo, 10, 10));
  f.Draw(item(kxi_LineTo, 50, 10));
  f.Draw(item(kxi_LineTo, 50, 50));
  // The green line-to ends the three-point red polyline and starts a new one at (50, 50).
  f.Draw(item(kxi_LineTo, 90, 50, 0, 0, Green));
  f.End();
  ASSERT_EQ(f.polys.size(), 2u);
  EXPECT_EQ(f.polys[0].size(), 3u);
  EXPECT_EQ(f.polys[1].size(), 2u);
  EXPECT_EQ(f.polys[1][0].X, 50);
  EXPECT_EQ(f.polys[1][0].Y, 50);
  EXPECT_EQ(f.Px(30, 10), Red);
  EXPECT_EQ(f.Px(70, 50), Green);

  // A width change completes; a line-rel starts at the pending line-to point.
  f.polys.clear();
  f.Clear();
  f.Draw(item(kxi_MoveTo, 10, 10));
  f.Draw(item(kxi_LineTo, 40, 10));
  // The relative line (0, 20) starts at the pending point (40, 10), giving (40, 30).
  f.Draw(item(kxi_LineRel, 0, 20));
  TkxChartItem wide = item(kxi_LineTo, 80, 30);
  wide.LineWidth = 3;
  // Width 3 ends the three-point polyline; the wide one starts at (40, 30).
  f.Draw(wide);
  f.End();
  ASSERT_EQ(f.polys.size(), 2u);
  ASSERT_EQ(f.polys[0].size(), 3u);
  EXPECT_EQ(f.polys[0][2].X, 40);
  EXPECT_EQ(f.polys[0][2].Y, 30);
  EXPECT_EQ(f.polys[1][0].X, 40);

  // A pixel vector is the first segment of a new pending polyline.
  f.polys.clear();
  f.Clear();
  f.Draw(item(kxi_LineTo, 40, 10));
  // In mode 0 world (100, 100) maps to pixel (100, 40) on the 140-high area, and (5, -3) is a
  // pixel offset from there.
  TkxChartItem v = item(kxi_PixelVector, 100, 100, 5, -3, Red, 0);
  f.Draw(v);
  // The relative line adds 10 pixels to the vector's end, from 105 to 115.
  f.Draw(item(kxi_LineRel, 10, 0));
  f.End();
  ASSERT_EQ(f.polys.size(), 2u);
  ASSERT_EQ(f.polys[1].size(), 3u);
  EXPECT_EQ(f.polys[1][0].X, 100);
  EXPECT_EQ(f.polys[1][0].Y, 40);
  EXPECT_EQ(f.polys[1][1].X, 105);
  EXPECT_EQ(f.polys[1][2].X, 115);
}

TEST(KartexItemRender, ItemsAfterAMarkUseTheirOwnFontAndBrush) {
  Fixture f;
  TkxChartItem t = item(kxi_Text, 100, 40, 0, 0, Blue);
  t.Text.Assign("MMM");
  t.ParamA = 12;
  t.LineWidth = 0; // the short text
  t.FillColor = White;
  f.Draw(t);
  TkxChartItem m = item(kxi_Mark, 200, 40, 0, 0, Red);
  m.MarkType = 65; // a character mark writes in the pen colour
  f.Draw(m);
  TkxChartItem r = item(kxi_Rect, 300, 20, 340, 60, Red);
  r.FillColor = Green;
  // The same text drawn again at y 100, after the mark and rectangle, must set its own font colour
  // and brush.
  f.Draw(r);
  t.Y1 = 100;
  f.Draw(t);
  EXPECT_EQ(f.Px(320, 40), Green);
  const TRect blue = BoundsOf(f.bmp, Blue);
  EXPECT_GT(blue.Bottom, 95); // the second text is blue too
  EXPECT_EQ(BoundsOf(f.bmp, Red).Top < 90, true);
  Reader px(f.bmp);
  // The second text's region holds no red, so it did not take over the mark's pen colour.
  for (int y = 85; y < 120; ++y)
    for (int x = 80; x < 160; ++x)
      ASSERT_NE(px(x, y), Red) << x << "," << y;
}

TEST(KartexItemRender, RectanglesCoverBothCornersAndDegenerateToAPixel) {
  Fixture f;
  TkxChartItem r = item(kxi_Rect, 10, 10, 20, 30);
  r.FillColor = Red;
  // Both corners are included: pixels 10..20 by 10..30, which puts the bounds at 21 and 31.
  f.Draw(r);
  const TRect b = BoundsOf(f.bmp, Red);
  EXPECT_EQ(b.Left, 10);
  EXPECT_EQ(b.Top, 10);
  EXPECT_EQ(b.Right, 21);
  EXPECT_EQ(b.Bottom, 31);
  f.Clear();
  // Corners a fraction of a pixel apart round onto (50, 50), and that single pixel is still
  // painted.
  f.Draw(item(kxi_Rect, 50, 50, 50.2, 49.8, Green));
  EXPECT_EQ(f.Count(Green), 1);
  EXPECT_EQ(f.Px(50, 50), Green);
}

TEST(KartexItemRender, FramedRectangleEdgesByFrameStyle) {
  struct Case {
    TFrameStyle Style;
    TColor Left, LeftIn, Right, RightIn;
  };
  const TColor C = Green;
  // Raised has a light left and dark right edge, Lowered the reverse; Embossed and Engraved add an
  // inner line of the opposite colour; with fsNone the left edge is body colour and column 100
  // stays white.
  const Case cases[] = {
      {fsRaised, Light, C, Dark, C},     {fsLowered, Dark, C, Light, C},
      {fsEmbossed, Light, Dark, Dark, Light}, {fsEngraved, Dark, Light, Light, Dark},
      {fsNone, C, C, White, C},
  };
  for (const Case &cs : cases) {
    Fixture f;
    TkxChartItem r = item(kxi_FramedRect, 100, 80, 20, 20);
    r.FillColor = C;
    r.FrameDarkColor = Dark;
    r.FrameLightColor = Light;
    r.FrameStyle = cs.Style;
    f.Draw(r);
    // x1 20, x2 100; y2 20 (top), y1 80 (bottom)
    EXPECT_EQ(f.Px(20, 50), cs.Left) << int(cs.Style);
    EXPECT_EQ(f.Px(21, 50), cs.LeftIn) << int(cs.Style);
    EXPECT_EQ(f.Px(100, 50), cs.Right) << int(cs.Style);
    EXPECT_EQ(f.Px(99, 50), cs.RightIn) << int(cs.Style);
    EXPECT_EQ(f.Px(60, 50), C);
  }
  // Black and white: the body is silver.
  Fixture f;
  TkxChartItem r = item(kxi_FramedRect, 100, 80, 20, 20);
  f.Draw(r, true);
  EXPECT_EQ(f.Px(60, 50), TColor(0xC0C0C0));
}

TEST(KartexItemRender, Bar3DSideFaceFollowsTheAngle) {
  struct Case {
    int32_t Angle;
    int SideX; // a pixel inside the side face, row 90
    int EmptyX;
  };
  // Angle 30 puts the side face right of the front (x 158 filled, x 95 empty); angle 120 puts it
  // on the left.
  const Case cases[] = {{30, 158, 95}, {120, 95, 158}};
  for (const Case &cs : cases) {
    Fixture f;
    // World mode: x 100..150 and y 20..80 map to rows 60..120, so row 90 crosses the front.
    TkxChartItem b = item(kxi_Bar3D, 100, 20, 150, 80, Red, 0);
    b.ParamA = cs.Angle;
    b.ParamB = 20;
    f.Draw(b);
    EXPECT_EQ(f.Px(cs.SideX, 90), Blue) << cs.Angle;
    EXPECT_EQ(f.Px(cs.EmptyX, 90), White) << cs.Angle;
    EXPECT_EQ(f.Px(125, 90), Blue); // front
    EXPECT_EQ(f.Px(100, 90), Red);  // front edges
    EXPECT_EQ(f.Px(150, 90), Red);
  }
}

TEST(KartexItemRender, MarksAndErrorBarsOutsideTheRange) {
  Fixture f;
  f.bmp.SetSize(570, 200);
  f.Clear();
  TkxChartItem m = item(kxi_Mark, -10, 70, 0, 0, Red, 0);
  m.MarkType = 3;
  f.Draw(m, false, 50, 20); // pixel (40, 90) is on the bitmap
  // The mark's x of -10 lies left of the x range, so nothing is drawn although its pixel (40, 90)
  // is on the bitmap.
  EXPECT_EQ(f.Count(Red), 0);
  TkxChartItem e = item(kxi_ErrorBar, -10, 70, 0, 20, Red, 0);
  e.ParamA = 1; // horizontal, reaching x = 10
  e.MarkType = 3;
  f.Draw(e, false, 50, 20);
  // The bar is drawn from the out-of-range centre at pixel 40 into the range; pixel 55 is world x
  // 5.
  EXPECT_EQ(f.Px(55, 90), Red);
  EXPECT_EQ(f.Px(40, 90), Red);
  const int n = f.Count(Red);
  e.Y2 = 5;
  e.Y1 = 30;
  f.Draw(e, false, 50, 20);
  // A shorter bar at another height adds no red pixels.
  EXPECT_EQ(f.Count(Red), n);
}

TEST(KartexItemRender, DuplicateMarksAreLeftOut) {
  struct Case {
    int32_t Type2;
    int Dx;
    int32_t Left;
    bool Suppressed;
  };
  const Case cases[] = {
      {3, 1, 0, true},    // the same symbol one pixel off
      {3, 2, 0, false},   // two pixels off with d = 1
      {7, 0, 0, false},   // another symbol at the same place
      {3, 1, 400, false}, // outside the grid: drawn without the test
  };
  for (const Case &cs : cases) {
    Fixture f;
    // The bitmap is big enough that the mark at Left 400, pixel x 600, still lands on it.
    f.bmp.SetSize(1000, 400);
    // Duplicate suppression is on with a minimum distance of 1.
    f.k->SetAvoidDuplicateMarks(true);
    f.k->SetMinDupMarkDist(1);
    auto mark = [&](int32_t Type, int x) {
      TkxChartItem m = item(kxi_Mark, 200 + x, 70, 0, 0, Red, 0);
      m.MarkType = Type;
      f.Draw(m, false, cs.Left, 0);
    };
    f.Clear();
    mark(3, 0);
    const int one = f.Count(Red);
    mark(cs.Type2, cs.Dx);
    // Suppression means the second mark added no red pixels.
    EXPECT_EQ(f.Count(Red) == one, cs.Suppressed) << cs.Type2 << " " << cs.Dx << " " << cs.Left;
  }
}

TEST(KartexItemRender, ArrowHeads) {
  Fixture f;
  // No head length: a plain line.
  TkxChartItem a = item(kxi_Arrow, 10, 10, 80, 40);
  // Without a head length (ParamA 0) the arrow paints exactly the pixels of a plain line.
  f.Draw(a);
  const int plain = f.Count(Red);
  f.Clear();
  f.Draw(item(kxi_Line, 10, 10, 80, 40));
  EXPECT_EQ(f.Count(Red), plain);
  // Pointing down (phi = pi): barbs at (103, 71) and (97, 71).
  struct Case {
    bool Open;
    TColor Inside;
  };
  for (const Case cs : {Case{false, Blue}, Case{true, White}}) {
    f.Clear();
    // Pixel mode from (100, 20) down to (100, 80), with a head length of 10.
    TkxChartItem d = item(kxi_Arrow, 100, 20, 100, 80);
    d.ParamA = 10;
    // A transparent head stays open: its inside remains white instead of the blue fill.
    d.Transparent = cs.Open;
    f.Draw(d);
    // (101, 77) lies on the head near the tip, and (101, 74) inside it.
    EXPECT_EQ(f.Px(101, 77), Red);
    EXPECT_EQ(f.Px(101, 74), cs.Inside);
    if (!cs.Open) {
      EXPECT_EQ(f.Px(103, 71), Red);
      EXPECT_EQ(f.Px(97, 71), Red);
    }
    // The head spans x 97..103, so the right bound is 104; the shaft starts at row 20.
    const TRect b = BoundsOf(f.bmp, Red);
    EXPECT_EQ(b.Left, 97);
    EXPECT_EQ(b.Right, 104);
    EXPECT_EQ(b.Top, 20);
  }
}

TEST(KartexItemRender, ArcCoversTheQuarterFromItsAngles) {
  Fixture f;
  TkxChartItem a = item(kxi_Arc, 250, 70, 100, 40, Red, 0);
  a.ParamA = 0;
  a.ParamB = 157079633; // pi / 2
  // ParamB holds the end angle times 1e8; with centre (250, 70) and radii 100 and 40 the quarter
  // runs from (350, 70) up to (250, 30), right of x 249 and above row 72.
  f.Draw(a);
  const TRect b = BoundsOf(f.bmp, Red);
  EXPECT_GE(b.Left, 249);
  EXPECT_LE(b.Bottom, 72);
  EXPECT_NEAR(b.Right, 351, 2);
  EXPECT_NEAR(b.Top, 30, 2);
}

TEST(KartexItemRender, MultiLineTextsAlignAndBox) {
  struct Case {
    int32_t Align;
    bool RightEdges; // else left edges of both lines agree
  };
  for (const Case cs : {Case{1, true}, Case{0, false}}) {
    Fixture f;
    TkxChartItem t = item(kxi_Text, 200, 70, 0, 0, Red);
    t.Text.Assign("B\nBB");
    t.ParamA = 14;
    t.LineWidth = 0;
    // ParamB 1 draws a box in the fill colour behind the text.
    t.ParamB = 1;
    t.FillColor = Green;
    // MarkType carries the alignment here: 1 ends the lines at x, 0 starts them at x.
    t.MarkType = cs.Align;
    f.Draw(t);
    int32_t n, lh, th, w;
    // MeasureText gives the line count, the line height and the widest line's width w.
    f.k->MeasureText("B\nBB", f.bmp.Canvas(), n, lh, th, w);
    EXPECT_EQ(n, 2);
    // The first line's top lies half a line height above y 70.
    const int y = 70 - lh / 2;
    const int x = cs.Align == 1 ? 200 - w : 200;
    TRect box = BoundsOf(f.bmp, Green);
    // The box extends 4 pixels beyond the text on each side and 2 above and below.
    EXPECT_EQ(box.Left, x - 4);
    EXPECT_EQ(box.Right, x + w + 4);
    EXPECT_EQ(box.Top, y - 2);
    EXPECT_EQ(box.Bottom, y + 2 * lh + 2);
    // Ink of each line.
    Reader px(f.bmp);
    int lo[2] = {9999, 9999}, hi[2] = {-1, -1};
    for (int k = 0; k < 2; ++k)
      for (int yy = y + k * lh; yy < y + (k + 1) * lh; ++yy)
        for (int xx = 0; xx < 500; ++xx)
          if (px(xx, yy) == Red) {
            lo[k] = std::min(lo[k], xx);
            hi[k] = std::max(hi[k], xx);
          }
    ASSERT_GE(hi[0], 0);
    // Right-aligned, "B" and "BB" end in the same column and "B" starts further right;
    // left-aligned, the reverse.
    if (cs.RightEdges) {
      EXPECT_EQ(hi[0], hi[1]);
      EXPECT_GT(lo[0], lo[1]);
    } else {
      EXPECT_EQ(lo[0], lo[1]);
      EXPECT_LT(hi[0], hi[1]);
    }
  }
}

TEST(KartexItemRender, LongTextsAndTheTextEvent) {
  Fixture f;
  f.texts[2] = "BBBBBB";
  TkxChartItem t = item(kxi_Text, 100, 70, 0, 0, Red);
  t.Text.Assign("B");
  t.ParamA = 12;
  // A nonzero LineWidth takes the text from the long-text array: 3 picks the entry at index 2
  // instead of the short text.
  t.LineWidth = 3;
  std::string seen;
  int32_t idx = -1;
  bool ann = false;
  f.k->OnBeforeRenderText = [&](TObject *, std::string &s, int32_t i, bool a) {
    seen = s;
    idx = i;
    ann = a;
  };
  f.Draw(t);
  EXPECT_EQ(seen, "BBBBBB");
  // The event gets the index and annotation flag the fixture passes to RenderItem.
  EXPECT_EQ(idx, 7);
  EXPECT_TRUE(ann);
  const TRect longInk = BoundsOf(f.bmp, Red);
  // The host's text is drawn instead.
  f.Clear();
  // The handler may replace the text; the long text's ink is more than three times as wide as the
  // one-letter replacement.
  f.k->OnBeforeRenderText = [](TObject *, std::string &s, int32_t, bool) { s = "B"; };
  f.Draw(t);
  const TRect shortInk = BoundsOf(f.bmp, Red);
  EXPECT_GT(longInk.Right - longInk.Left, 3 * (shortInk.Right - shortInk.Left));
  // Black and white: black on white.
  f.Clear();
  f.k->OnBeforeRenderText = nullptr;
  // ParamB 1 asks for a box; in black-and-white mode neither the red text nor the blue box colour
  // appears, only black ink.
  t.ParamB = 1;
  t.FillColor = Blue;
  f.Draw(t, true);
  EXPECT_EQ(f.Count(Red), 0);
  EXPECT_EQ(f.Count(Blue), 0);
  EXPECT_GT(f.Count(0x000000), 10);
}

TEST(KartexItemRender, CoordinateModesOfThePointKinds) {
  // x range 0..250: world x 30 is pixel 60; world y 30 is pixel 110.
  struct Case {
    uint8_t Mode;
    int X, Y;
  };
  // Modes 0, 2 and 9 read both coordinates as world, 1 and 3 as pixels, 4 takes x as pixel and y
  // as world, 5 the opposite.
  const Case cases[] = {{0, 60, 110}, {1, 30, 30}, {2, 60, 110}, {3, 30, 30},
                        {4, 30, 110}, {5, 60, 30},  {9, 60, 110}};
  for (const Case &cs : cases) {
    Fixture f;
    // The x range 0..250 over 500 pixels doubles x, so world 30 is pixel 60, while world y 30 is
    // row 140 - 30 = 110.
    f.k->Scale1X()->SetRangeHigh(250);
    f.Draw(item(kxi_MoveTo, 30, 30, 0, 0, Red, cs.Mode));
    // The relative line gives the polyline a second point, so the move-to appears as its first
    // point.
    f.Draw(item(kxi_LineRel, 5, 0));
    f.End();
    ASSERT_EQ(f.polys.size(), 1u);
    EXPECT_EQ(f.polys[0][0].X, cs.X) << int(cs.Mode);
    EXPECT_EQ(f.polys[0][0].Y, cs.Y) << int(cs.Mode);
    // Rectangles read the undefined modes 4 and 5 as world coordinates.
    f.Clear();
    f.Draw(item(kxi_Rect, 30, 30, 30, 30, Green, cs.Mode));
    const bool world = cs.Mode == 0 || cs.Mode >= 4;
    EXPECT_EQ(f.Px(world ? 60 : 30, world ? 110 : 30), Green) << int(cs.Mode);
  }
}
