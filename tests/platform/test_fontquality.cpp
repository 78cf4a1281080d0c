#include <gtest/gtest.h>

#include <set>

#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_TestSupport.h"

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

// Two colours: every pixel fully inked or untouched.
static bool sharp(size_t Colours) { return Colours == 2; }
static bool smoothed(size_t Colours) { return Colours > 4; }

// fqDefault follows the desktop (smoothed on a usual one, sharp on the
// tests' own); the other two qualities hold on either desktop.
TEST(FontQuality, DefaultFollowsTheDesktopTheOthersAreFixed) {
  struct Restore {
    ~Restore() { SetDesktopFontQuality(fqNonAntialiased); }
  } restore;
  for (TFontQuality desktop : {fqDefault, fqNonAntialiased, fqAntialiased}) {
    SetDesktopFontQuality(desktop);
    for (int32_t tenths : {0, 300}) {
      SCOPED_TRACE(::testing::Message() << "desktop " << int(desktop) << ", angle " << tenths);
      const size_t byDefault = textColours(fqDefault, tenths);
      if (desktop == fqNonAntialiased)
        EXPECT_TRUE(sharp(byDefault)) << byDefault;
      else
        EXPECT_TRUE(smoothed(byDefault)) << byDefault;
      EXPECT_TRUE(smoothed(textColours(fqAntialiased, tenths)));
      EXPECT_TRUE(sharp(textColours(fqNonAntialiased, tenths)));
    }
  }
}

TEST(FontQuality, AssignCopiesTheQuality) {
  for (TFontQuality q : {fqAntialiased, fqNonAntialiased}) {
    TFont a, b;
    a.SetQuality(q);
    b.Assign(&a);
    EXPECT_EQ(b.Quality(), q);
  }
}
