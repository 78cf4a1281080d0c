// Pixel pictures of the canvas's pens: dash patterns along paths, one-pixel
// outlines of every shape drawn each pixel once, pen modes on fills, wide
// pens centred on their lines, and lines far outside the target.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Graphics.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;
using namespace zyr::testing_graphics;

// The expected pictures keep one row a line.
// clang-format off

namespace {

std::string Rows(std::initializer_list<const char *> rows) {
  std::string s;
  for (const char *r : rows)
    s += std::string(r) + "\n";
  return s;
}

const TPixelFormat kFormats[] = {pf32bit, pf24bit, pf16bit};

TBitmap *Make(std::unique_ptr<TBitmap> &b, TPixelFormat pf, int w, int h) {
  b = std::make_unique<TBitmap>();
  b->SetPixelFormat(pf);
  b->SetSize(w, h);
  Clear(*b);
  return b.get();
}

} // namespace

// A dotted polyline carries its pattern over the vertices: one-pixel steps
// stay dotted, and the phase runs on round a corner. LineTo starts afresh.
TEST(Pictures, DashPatternRunsAlongAPolyline) {
  struct Case {
    const char *name;
    std::function<void(TCanvas *)> draw;
    std::string picture;
  };
  const Case cases[] = {
      {"one-pixel steps",
       [](TCanvas *c) {
         std::vector<TPoint> pts;
         for (int x = 0; x <= 12; ++x)
           pts.emplace_back(x, 1);
         c->Polyline(pts.data(), int(pts.size()));
       },
       Rows({"..............", "###...###.....", ".............."})},
      {"round a corner",
       [](TCanvas *c) {
         const TPoint pts[] = {{0, 0}, {4, 0}, {4, 4}, {1, 4}};
         c->Polyline(pts, 4);
       },
       Rows({"###...........", "..............", "....#.........", "....#........."})},
      {"LineTo restarts",
       [](TCanvas *c) {
         c->MoveTo(0, 2);
         for (int x = 1; x <= 8; ++x)
           c->LineTo(x, 2);
       },
       Rows({"..............", "..............", "########......"})},
  };
  for (TPixelFormat pf : kFormats)
    for (const Case &k : cases) {
      SCOPED_TRACE(::testing::Message() << k.name << ", format " << int(pf));
      std::unique_ptr<TBitmap> b;
      TCanvas *c = Make(b, pf, 14, k.picture.size() / 15)->Canvas();
      c->Pen()->SetStyle(psDot);
      c->Brush()->SetStyle(bsClear);
      k.draw(c);
      EXPECT_EQ(Picture(*b, clBlack), k.picture);
    }
}

// Dotted Rectangle and Ellipse outlines use the pattern of lines, with the
// phase running round the figure clockwise from the top left (rectangle)
// or counter-clockwise from the right end (ellipse).
TEST(Pictures, DottedShapeOutlines) {
  TBitmap b(9, 7);
  Clear(b);
  TCanvas *c = b.Canvas();
  c->Pen()->SetStyle(psDot);
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(0, 0, 8, 6);
  EXPECT_EQ(Picture(b, clBlack), Rows({"###...##.", // 0 1 2 . . . 6 7
                                       ".......#.",
                                       ".........",
                                       ".........",
                                       "#........",
                                       "##...###.",
                                       "........."}));
  Clear(b);
  c->Ellipse(0, 0, 9, 7);
  EXPECT_EQ(Picture(b, clBlack), Rows({"..##.....", // from (8, 3) upwards: on on on off ...
                                       ".#.....#.",
                                       "........#",
                                       "........#",
                                       "........#",
                                       ".#.....#.",
                                       "..##....."}));
}

// Every one-pixel outline covers each of its pixels once: drawn with xor
// it shows exactly the pixels drawn in copy mode (no holes), and drawn
// twice it erases itself. Polygon vertices are all drawn.
TEST(Pictures, XorOutlinesDrawEachPixelOnceAndEraseThemselves) {
  // Convex: segments meeting at a sharp vertex share pixels by their own
  // geometry, which xor shows whatever the rasteriser.
  const TPoint poly[] = {{2, 2}, {17, 4}, {16, 14}, {9, 16}, {3, 12}};
  struct Case {
    const char *name;
    TPenStyle style;
    std::function<void(TCanvas *)> draw;
  };
  const Case cases[] = {
      {"Rectangle", psSolid, [](TCanvas *c) { c->Rectangle(2, 3, 17, 14); }},
      {"dotted Rectangle", psDot, [](TCanvas *c) { c->Rectangle(2, 3, 17, 14); }},
      {"thin Rectangle", psSolid, [](TCanvas *c) { c->Rectangle(2, 3, 3, 14); }},
      {"Ellipse", psSolid, [](TCanvas *c) { c->Ellipse(1, 2, 18, 15); }},
      {"dotted Ellipse", psDot, [](TCanvas *c) { c->Ellipse(1, 1, 17, 16); }},
      {"small Ellipse", psSolid, [](TCanvas *c) { c->Ellipse(5, 5, 8, 7); }},
      {"Polygon", psSolid, [&](TCanvas *c) { c->Polygon(poly, 5); }},
      {"dash-dot Polygon", psDashDot, [&](TCanvas *c) { c->Polygon(poly, 5); }},
      {"Arc", psSolid, [](TCanvas *c) { c->Arc(1, 1, 18, 16, 18, 2, 1, 14); }},
      {"full Arc", psSolid, [](TCanvas *c) { c->Arc(1, 1, 18, 16, 18, 8, 18, 8); }},
      {"Chord", psSolid, [](TCanvas *c) { c->Chord(1, 1, 18, 16, 18, 2, 1, 14); }},
      {"Pie", psSolid, [](TCanvas *c) { c->Pie(1, 1, 18, 16, 1, 2, 18, 14); }},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    TBitmap b(20, 18);
    TCanvas *c = b.Canvas();
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetStyle(k.style);
    Clear(b);
    k.draw(c);
    const std::string copy = Picture(b, clBlack);
    EXPECT_GT(CountColor(b, clBlack), 4);
    Clear(b);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clWhite); // white on white gives black
    k.draw(c);
    EXPECT_EQ(Picture(b, clBlack), copy);
    k.draw(c);
    EXPECT_EQ(CountColor(b, clWhite), 20 * 18);
  }
  TBitmap b(20, 18);
  Clear(b);
  b.Canvas()->Polygon(poly, 5);
  for (const TPoint &v : poly)
    EXPECT_EQ(b.Canvas()->Pixels(v.X, v.Y), clBlack) << v.X << "," << v.Y;
}

// The pen modes that ignore the destination apply to the brush of shapes
// as to the pen; the others combine the brush with the destination.
TEST(Pictures, PenModeAppliesToTheFillOfShapes) {
  const TColor bg = 0x30A050, brush = 0x0000FF;
  struct Case {
    TPenMode mode;
    TColor fill;
  };
  const Case modes[] = {{pmCopy, brush},          {pmBlack, clBlack},   {pmWhite, clWhite},
                        {pmNotCopy, 0xFFFF00},    {pmXor, brush ^ bg},  {pmNot, 0xFFFFFF & ~bg},
                        {pmMask, brush & bg},     {pmMerge, brush | bg}};
  const TPoint tri[] = {{2, 2}, {14, 2}, {8, 14}};
  const std::pair<const char *, std::function<void(TCanvas *)>> shapes[] = {
      {"Rectangle", [](TCanvas *c) { c->Rectangle(2, 2, 15, 15); }},
      {"Ellipse", [](TCanvas *c) { c->Ellipse(2, 2, 15, 15); }},
      {"Polygon", [&](TCanvas *c) { c->Polygon(tri, 3); }},
      {"Chord", [](TCanvas *c) { c->Chord(2, 2, 15, 15, 15, 9, 2, 9); }},
  };
  for (const auto &shape : shapes)
    for (const Case &k : modes) {
      SCOPED_TRACE(::testing::Message() << shape.first << ", mode " << int(k.mode));
      TBitmap b(17, 17);
      Clear(b, bg);
      TCanvas *c = b.Canvas();
      c->Brush()->SetColor(brush);
      c->Pen()->SetStyle(psClear);
      c->Pen()->SetMode(k.mode);
      shape.second(c);
      EXPECT_EQ(c->Pixels(8, 6), k.fill);
      EXPECT_EQ(c->Pixels(0, 0), bg);
    }
}

// A wide pen is centred on the line through the pixel centres: width 3
// reaches one pixel beyond the one-pixel outline on every side.
TEST(Pictures, WidePensAreCentredOnTheLine) {
  TBitmap b(13, 13);
  Clear(b);
  TCanvas *c = b.Canvas();
  c->Pen()->SetWidth(3);
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(1, 1, 11, 11);
  EXPECT_EQ(Picture(b, clBlack), Rows({"############.",
                                       "############.",
                                       "############.",
                                       "###......###.",
                                       "###......###.",
                                       "###......###.",
                                       "###......###.",
                                       "###......###.",
                                       "###......###.",
                                       "############.",
                                       "############.",
                                       "############.",
                                       "............."}));
  Clear(b);
  c->MoveTo(3, 6);
  c->LineTo(9, 6);
  c->MoveTo(6, 1);
  c->LineTo(6, 3);
  // Lines include their ends, with round caps of radius 1.5.
  EXPECT_EQ(Picture(b, clBlack), Rows({".....###.....",
                                       ".....###.....",
                                       ".....###.....",
                                       ".....###.....",
                                       ".....###.....",
                                       "..#########..",
                                       "..#########..",
                                       "..#########..",
                                       ".............",
                                       ".............",
                                       ".............",
                                       ".............",
                                       "............."}));
}
// clang-format on
