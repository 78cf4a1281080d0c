// Figure outlines drawn with an xor pen light exactly the pixels the same
// figure lights with a copy pen: no pixel is written twice (it would cancel
// out, and drawing the figure again to erase it would leave a mark).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ZYP_Graphics.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;
using namespace zyr::testing_graphics;

namespace {

struct Figure {
  const char *Name;
  std::function<void(TCanvas *)> Draw;
};

const Figure kFigures[] = {
    {"Ellipse", [](TCanvas *c) { c->Ellipse(1, 1, 14, 11); }},
    {"EllipseWide", [](TCanvas *c) { c->Ellipse(2, 1, 27, 14); }},
    {"EllipseTall", [](TCanvas *c) { c->Ellipse(3, 0, 12, 19); }},
    {"EllipseSmall", [](TCanvas *c) { c->Ellipse(4, 4, 8, 7); }},
    {"Circle", [](TCanvas *c) { c->Ellipse(1, 1, 18, 18); }},
    {"Arc", [](TCanvas *c) { c->Arc(1, 1, 14, 11, 14, 6, 1, 6); }},
    {"ArcShort", [](TCanvas *c) { c->Arc(1, 1, 20, 17, 20, 0, 0, 0); }},
    {"ArcLong", [](TCanvas *c) { c->Arc(2, 2, 25, 15, 0, 17, 25, 17); }},
    {"ArcFull", [](TCanvas *c) { c->Arc(1, 1, 14, 11, 14, 6, 14, 6); }},
    {"Chord", [](TCanvas *c) { c->Chord(1, 1, 14, 11, 14, 6, 1, 6); }},
    {"ChordSlanted", [](TCanvas *c) { c->Chord(2, 1, 26, 17, 26, 0, 2, 17); }},
    {"ChordShort", [](TCanvas *c) { c->Chord(1, 1, 20, 17, 20, 0, 0, 0); }},
    {"Pie", [](TCanvas *c) { c->Pie(1, 1, 14, 11, 14, 6, 1, 6); }},
    {"PieSlanted", [](TCanvas *c) { c->Pie(2, 1, 26, 17, 26, 0, 2, 17); }},
    {"Rectangle", [](TCanvas *c) { c->Rectangle(1, 1, 14, 11); }},
    {"Polygon",
     [](TCanvas *c) {
       const TPoint p[] = {{1, 1}, {20, 3}, {12, 16}, {3, 9}};
       c->Polygon(p, 4);
     }},
    {"Polyline",
     [](TCanvas *c) {
       const TPoint p[] = {{1, 1}, {20, 3}, {12, 16}, {3, 9}, {1, 1}};
       c->Polyline(p, 5);
     }},
};

// The figure drawn black on white with the given pen mode (xor: a white pen,
// which turns white black), as a picture of its black pixels.
std::string Draw(const Figure &F, TPenMode Mode, TBrushStyle Brush, int Width) {
  TBitmap bmp(30, 20);
  Clear(bmp);
  TCanvas *c = bmp.Canvas();
  c->Pen()->SetWidth(Width);
  c->Pen()->SetMode(Mode);
  c->Pen()->SetColor(Mode == pmXor ? clWhite : clBlack);
  c->Brush()->SetColor(Mode == pmXor ? clWhite : clBlack);
  c->Brush()->SetStyle(Brush); // after the colour, which makes a brush solid
  F.Draw(c);
  return Picture(bmp, clBlack);
}

} // namespace

TEST(CanvasXor, EveryFigureOutlineLightsTheSamePixelsAsWithACopyPen) {
  for (const Figure &f : kFigures) {
    SCOPED_TRACE(f.Name);
    const std::string copy = Draw(f, pmCopy, bsClear, 1);
    ASSERT_NE(copy.find('#'), std::string::npos);
    EXPECT_EQ(Draw(f, pmXor, bsClear, 1), copy);
  }
}

TEST(CanvasXor, EllipseOutlinesOfEverySmallSizeLightEachPixelOnce) {
  for (int w = 4; w <= 26; ++w)
    for (int h = 4; h <= 18; ++h) {
      const Figure f{"", [w, h](TCanvas *c) { c->Ellipse(1, 1, 1 + w, 1 + h); }};
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
      EXPECT_EQ(Draw(f, pmXor, bsClear, 1), Draw(f, pmCopy, bsClear, 1));
    }
}
