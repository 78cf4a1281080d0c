// The canvas keeps the toolkit's font while only its colour changes (or
// the same font is assigned again) and the widths of short texts measured
// in it: a width or font kept from an earlier font is never used for
// another.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ZYP_Graphics.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;
using testing_graphics::Reader;

// A canvas measures a text in the font it has now: a width kept from an
// earlier font is never given for another one, and a font whose colour
// alone changed draws in the new colour.
TEST(CanvasKeptText, MeasuresAndDrawsInTheFontItHasNow) {
  TBitmap kept(200, 40);
  TCanvas &c = *kept.Canvas();
  const std::string text = "12.375";
  const auto freshExtent = [&](const TFont &F) {
    TBitmap b(10, 10);
    b.Canvas()->Font()->Assign(&F);
    return b.Canvas()->TextExtent(text);
  };
  c.Font()->SetName("DejaVu Sans");
  c.Font()->SetSize(9);
  (void)c.TextExtent(text);
  const std::vector<std::function<void(TFont &)>> steps = {
      [](TFont &f) { f.SetSize(20); },
      [](TFont &f) { f.SetStyle(TFontStyles{fsBold}); },
      [](TFont &f) { f.SetName("DejaVu Serif"); },
      [](TFont &f) { f.SetPitch(fpFixed); },
      [](TFont &f) { f.SetColor(clRed); },
      [](TFont &f) { f.SetSize(9); },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i](*c.Font());
    const TSize want = freshExtent(*c.Font());
    const TSize got = c.TextExtent(text);
    EXPECT_EQ(got.cx, want.cx) << "step " << i;
    EXPECT_EQ(got.cy, want.cy) << "step " << i;
  }
  // Drawn after a change of colour alone: the new colour.
  c.Brush()->SetColor(clWhite);
  c.FillRect(TRect(0, 0, 200, 40));
  c.Brush()->SetStyle(bsClear);
  c.Font()->SetColor(clBlack);
  c.TextOut(2, 2, "MMMM");
  c.Font()->SetColor(clBlue);
  c.TextOut(100, 2, "MMMM");
  Reader px(kept);
  int black = 0, blue = 0, blackRight = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      black += px(x, y) == clBlack && x < 100;
      blackRight += px(x, y) == clBlack && x >= 100;
      blue += px(x, y) == clBlue;
    }
  EXPECT_GT(black, 20);
  EXPECT_GT(blue, 20);
  EXPECT_EQ(blackRight, 0);
}
