#include <gtest/gtest.h>

#include <set>

#include "platform/ZYP_Graphics.h"

using namespace zyr;

// Counts the colours of a text drawn black on white with the given quality.
static size_t textColours(TFontQuality Q, int32_t Tenths) {
  TBitmap b(120, 120);
  TCanvas *c = b.Canvas();
  c->Brush()->SetColor(0xFFFFFF);
  c->FillRect(TRect(0, 0, 120, 120));
  c->Font()->SetName("Arial");
  c->Font()->SetSize(14);
  c->Font()->SetColor(0);
  c->Font()->SetOrientation(Tenths);
  c->Font()->SetQuality(Q);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(20, 60, "Wavy");
  std::set<TColor> seen;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x)
      seen.insert(c->Pixels(x, y));
  return seen.size();
}

TEST(FontQuality, AntialiasedLettersHaveSmoothedEdgesDefaultOnesDoNot) {
  for (int32_t tenths : {0, 300}) {
    EXPECT_EQ(textColours(fqDefault, tenths), 2u) << tenths;
    EXPECT_GT(textColours(fqAntialiased, tenths), 4u) << tenths;
  }
  TFont a, b;
  a.SetQuality(fqAntialiased);
  b.Assign(&a);
  EXPECT_EQ(b.Quality(), fqAntialiased);
}
