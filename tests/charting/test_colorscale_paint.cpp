// Colour scale: the pixels of the bar, its extensions, outline, crosshair,
// caption and axis in both orientations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "colorscale_support.h"
#include "platform/ZYP_Forms.h"

using namespace zyr;
using namespace zyr::colorscale_testing;

namespace {

// Writes the control's image to $ZYR_SNAPSHOT_DIR/<Name>.png when that
// folder is given, so that a person can look at it.
void snapshot(TColorScale &s, const std::string &name) {
  const char *dir = std::getenv("ZYR_SNAPSHOT_DIR");
  if (dir == nullptr)
    return;
  TBitmap b;
  ControlImage(&s, b);
  b.SaveToFile(std::string(dir) + "/" + name + ".png");
  // Four times as large, pixel for pixel, to judge single pixels.
  TBitmap big(b.Width() * 4, b.Height() * 4);
  big.Canvas()->SetStretchBltMode(COLORONCOLOR);
  big.Canvas()->StretchDraw(TRect(0, 0, big.Width(), big.Height()), &b);
  big.SaveToFile(std::string(dir) + "/" + name + "_x4.png");
}

// The entry a bar pixel at F along the axis must show: the value there
// relative to the colour range, in table entries, rounded (halves to
// even) and held to 1..N. C and D are the pixels of ColorLow and ColorHigh.
int32_t entryAtPixel(int32_t F, int32_t C, int32_t D, int32_t N) {
  if (C == D)
    return N / 2;
  const double p = double(F - C) / double(D - C) * N;
  return int32_t(Round(std::clamp(p, 1.0, double(N))));
}

// Pixels of the bar along its axis with the rows (or columns) across it.
struct BarGeometry {
  bool Horiz;
  int32_t First, Last;     // along the axis
  int32_t Across0, Across1; // across it, both included
};

BarGeometry barOf(TColorScale &s) {
  if (s.Orientation() == csoHorizontal)
    return {true, s.MarginLeft(), s.Width() - s.MarginRight() - 1, s.MarginTop(),
            s.Height() - s.MarginBottom() - 1};
  return {false, s.MarginTop(), s.Height() - s.MarginBottom() - 1, s.MarginLeft(),
          s.Width() - s.MarginRight() - 1};
}

TColor barPx(TColorScale &s, const BarGeometry &g, int32_t Along, int32_t Across) {
  return g.Horiz ? Px(s, Along, Across) : Px(s, Across, Along);
}

} // namespace

TEST(ColorScalePixels, EachBarLineShowsTheEntryOfItsValue) {
  struct Case {
    THuerampOrientation O;
    int32_t W, H, N;
    double Low, High;
  };
  const std::vector<Case> cases = {
      {csoHorizontal, 300, 75, 1000, -10, 10}, {csoHorizontal, 300, 75, 7, -10, 10},
      {csoHorizontal, 250, 60, 1000, -4, 7.5}, {csoVertical, 75, 300, 1000, -10, 10},
      {csoVertical, 75, 300, 7, -10, 10},      {csoVertical, 60, 250, 1000, -4, 7.5},
  };
  for (const Case &c : cases) {
    auto s = MakeColorScale(c.O, c.W, c.H, c.N);
    s->SetFramedColorScale(false);
    s->SetColorLow(c.Low);
    s->SetColorHigh(c.High);
    const BarGeometry g = barOf(*s);
    const int32_t cp = AxisOf(*s)->ValueToPixel(c.Low), dp = AxisOf(*s)->ValueToPixel(c.High);
    const int32_t lo = std::min(cp, dp), hi = std::max(cp, dp);
    const int32_t mid = (g.Across0 + g.Across1) / 2;
    int painted = 0;
    for (int32_t f = g.First; f <= g.Last; ++f) {
      const TColor at = barPx(*s, g, f, mid);
      if (f < lo || f > hi) {
        ASSERT_EQ(at, s->ColorSclBkgd()) << int(c.O) << " " << c.N << " at " << f;
        continue;
      }
      ASSERT_EQ(EntryOf(at), entryAtPixel(f, cp, dp, c.N)) << int(c.O) << " " << c.N << " at " << f;
      // The whole line across the bar, and nothing beyond it.
      ASSERT_EQ(barPx(*s, g, f, g.Across0), at) << f;
      ASSERT_EQ(barPx(*s, g, f, g.Across1), at) << f;
      ASSERT_EQ(barPx(*s, g, f, g.Across0 - 1), s->ColorSclBkgd()) << f;
      ++painted;
    }
    EXPECT_EQ(painted, hi - lo + 1);
    // ColorLow is the first entry, ColorHigh the last; a vertical bar has
    // its higher values higher up.
    EXPECT_EQ(EntryOf(barPx(*s, g, cp, mid)), 1);
    EXPECT_EQ(EntryOf(barPx(*s, g, dp, mid)), c.N);
    if (c.O == csoVertical)
      EXPECT_LT(dp, cp);
    else
      EXPECT_GT(dp, cp);
  }
}

TEST(ColorScalePixels, ExtendColorsFillsTheBarBeyondTheColourRange) {
  for (THuerampOrientation o : {csoHorizontal, csoVertical}) {
    auto s = o == csoHorizontal ? MakeColorScale(o, 300, 75, 50) : MakeColorScale(o, 75, 300, 50);
    s->SetFramedColorScale(false);
    s->SetColorLow(-4);
    s->SetColorHigh(6);
    const BarGeometry g = barOf(*s);
    const int32_t cp = AxisOf(*s)->ValueToPixel(-4), dp = AxisOf(*s)->ValueToPixel(6);
    const int32_t mid = (g.Across0 + g.Across1) / 2;
    // Beyond ColorLow (left or below) and ColorHigh (right or above).
    const int32_t belowLow = o == csoHorizontal ? g.First : g.Last;
    const int32_t aboveHigh = o == csoHorizontal ? g.Last : g.First;
    EXPECT_EQ(barPx(*s, g, belowLow, mid), s->ColorSclBkgd());
    EXPECT_EQ(barPx(*s, g, aboveHigh, mid), s->ColorSclBkgd());

    s->SetExtendColors(true);
    for (int32_t f = g.First; f <= g.Last; ++f) {
      const int32_t entry = EntryOf(barPx(*s, g, f, mid));
      const bool lowSide = o == csoHorizontal ? f < cp : f > cp;
      const bool highSide = o == csoHorizontal ? f > dp : f < dp;
      if (lowSide)
        ASSERT_EQ(entry, 1) << int(o) << " at " << f;
      else if (highSide)
        ASSERT_EQ(entry, 50) << int(o) << " at " << f;
      else
        ASSERT_EQ(entry, entryAtPixel(f, cp, dp, 50)) << int(o) << " at " << f;
      ASSERT_EQ(barPx(*s, g, f, g.Across0), barPx(*s, g, f, g.Across1)) << f;
    }
  }
}

TEST(ColorScalePixels, AColourRangeBeyondTheBarKeepsTheColoursOfTheValues) {
  // ColorHigh far beyond the axis: the bar's last column shows the value
  // there, even with ExtendColors.
  auto s = MakeColorScale(csoHorizontal, 300, 75, 1000);
  s->SetFramedColorScale(false);
  s->SetExtendColors(true);
  s->SetColorLow(-10);
  s->SetColorHigh(30);
  const int32_t last = 300 - 16 - 1;
  EXPECT_EQ(EntryOf(Px(*s, last, 30)), 500);
  // The whole colour range on one pixel: the middle entry there.
  s->SetColorLow(2);
  s->SetColorHigh(2);
  const int32_t p = AxisOf(*s)->ValueToPixel(2);
  EXPECT_EQ(EntryOf(Px(*s, p, 30)), 500);
  EXPECT_EQ(EntryOf(Px(*s, p - 1, 30)), 1);
  EXPECT_EQ(EntryOf(Px(*s, p + 1, 30)), 1000);
}

TEST(ColorScalePixels, ADescendingAxisLeavesTheBarEmpty) {
  for (THuerampOrientation o : {csoHorizontal, csoVertical}) {
    auto s = o == csoHorizontal ? MakeColorScale(o, 300, 75) : MakeColorScale(o, 75, 300);
    s->SetFramedColorScale(false);
    s->SetExtendColors(true);
    s->SetScaleRangeLow(10);
    s->SetScaleRangeHigh(-10);
    ASSERT_GT(s->ScaleRangeLow(), s->ScaleRangeHigh());
    const BarGeometry g = barOf(*s);
    for (int32_t f = g.First; f <= g.Last; ++f)
      for (int32_t a = g.Across0; a <= g.Across1; a += 7)
        ASSERT_EQ(barPx(*s, g, f, a), s->ColorSclBkgd()) << int(o) << " " << f << "," << a;
  }
}

TEST(ColorScalePixels, FrameAroundTheBarAndAxisBaseLine) {
  for (THuerampOrientation o : {csoHorizontal, csoVertical}) {
    auto s = o == csoHorizontal ? MakeColorScale(o, 300, 75) : MakeColorScale(o, 75, 300);
    s->SetColorOfScale(clNavy);
    const int32_t W = s->Width(), H = s->Height();
    const int32_t L = 16, T = 8, R = W - 16, B = H - 22; // the bar's outer edges
    // The outline: left and right edge, top and bottom edge. A horizontal
    // bar's bottom edge is the axis's base line, a vertical bar's right edge.
    const int32_t right = o == csoHorizontal ? R - 1 : R;
    const int32_t bottom = o == csoHorizontal ? B : B - 1;
    for (int32_t y = T; y <= bottom; ++y) {
      ASSERT_EQ(Px(*s, L, y), clNavy) << y;
      ASSERT_EQ(Px(*s, right, y), clNavy) << y;
    }
    for (int32_t x = L; x <= right; ++x) {
      ASSERT_EQ(Px(*s, x, T), clNavy) << x;
      ASSERT_EQ(Px(*s, x, bottom), clNavy) << x;
    }
    EXPECT_EQ(Px(*s, L - 1, T + 5), s->ColorSclBkgd());
    EXPECT_EQ(Px(*s, L + 5, T - 1), s->ColorSclBkgd());
    EXPECT_GE(EntryOf(Px(*s, L + 1, T + 1)), 1);

    // Without the outline the bar's edge pixels show colours; the axis
    // still draws its base line beside the bar.
    s->SetFramedColorScale(false);
    EXPECT_GE(EntryOf(Px(*s, L, T)), 1);
    if (o == csoHorizontal) {
      EXPECT_EQ(Px(*s, 150, B), clNavy);
      EXPECT_GE(EntryOf(Px(*s, 150, B - 1)), 1);
    } else {
      EXPECT_EQ(Px(*s, R, 150), clNavy);
      EXPECT_GE(EntryOf(Px(*s, R - 1, 150)), 1);
    }
  }
}

TEST(ColorScalePixels, AxisTicksAndLabelsBesideTheBar) {
  // Ticks of the axis point away from the bar and its labels lie beyond
  // them: below a horizontal bar, right of a vertical one.
  auto h = MakeColorScale(csoHorizontal, 300, 75);
  const int32_t x0 = AxisOf(*h)->ValueToPixel(0);
  const int32_t base = 75 - 22;
  for (int32_t y = base; y < base + 7; ++y)
    EXPECT_EQ(Px(*h, x0, y), clBlack) << y;
  int ink = 0;
  for (int32_t y = base + 7; y < 73; ++y)
    for (int32_t x = x0 - 10; x <= x0 + 10; ++x)
      ink += Px(*h, x, y) != h->ColorSclBkgd();
  EXPECT_GT(ink, 5);

  auto v = MakeColorScale(csoVertical, 75, 300);
  const int32_t y0 = AxisOf(*v)->ValueToPixel(0);
  const int32_t xb = 75 - 16;
  for (int32_t x = xb; x < xb + 6; ++x)
    EXPECT_EQ(Px(*v, x, y0), clBlack) << x;
  ink = 0;
  for (int32_t x = xb + 8; x < 73; ++x)
    for (int32_t y = y0 - 5; y <= y0 + 5; ++y)
      ink += Px(*v, x, y) != v->ColorSclBkgd();
  EXPECT_GT(ink, 5);
}

TEST(ColorScalePixels, CrosshairLineAcrossTheBar) {
  for (THuerampOrientation o : {csoHorizontal, csoVertical}) {
    for (TCrossHMode mode : {chHoriz, chVert, chBoth, chCrossBox, chBox}) {
      auto s = o == csoHorizontal ? MakeColorScale(o, 300, 75) : MakeColorScale(o, 75, 300);
      TCrossHair ch;
      ch.SetPosX(o == csoHorizontal ? 2.5 : -3);
      ch.SetPosY(o == csoHorizontal ? -3 : 2.5);
      ch.SetColor(clLime);
      ch.SetMode(mode);
      ch.SetLineType(psSolid);
      ch.SetLineWid(1);
      s->SetCrossHair(&ch);
      const BarGeometry g = barOf(*s);
      const int32_t at = AxisOf(*s)->ValueToPixel(2.5);
      // From one pixel inside the outline to the bar's last pixel across.
      for (int32_t a = g.Across0 + 1; a <= g.Across1; ++a)
        ASSERT_EQ(barPx(*s, g, at, a), clLime) << int(o) << " " << int(mode) << " " << a;
      EXPECT_NE(barPx(*s, g, at, g.Across0), clLime);
      EXPECT_NE(barPx(*s, g, at, g.Across1 + 1), clLime);
      EXPECT_NE(barPx(*s, g, at - 1, g.Across0 + 5), clLime);
      EXPECT_NE(barPx(*s, g, at + 1, g.Across0 + 5), clLime);
    }
  }
  // Mode chOff draws nothing; a dotted line leaves gaps in white.
  auto s = MakeColorScale(csoHorizontal, 300, 75);
  s->CrossHair()->SetColor(clLime);
  s->CrossHair()->SetPosX(1);
  const int32_t x = AxisOf(*s)->ValueToPixel(1);
  for (int32_t y = 9; y <= 52; ++y)
    ASSERT_NE(Px(*s, x, y), clLime) << y;
  s->CrossHair()->SetMode(chBoth);
  int lime = 0, white = 0;
  for (int32_t y = 9; y <= 52; ++y) {
    lime += Px(*s, x, y) == clLime;
    white += Px(*s, x, y) == clWhite;
  }
  EXPECT_GT(lime, 10);
  EXPECT_GT(white, 10);
  EXPECT_EQ(lime + white, 52 - 9 + 1);
}

TEST(ColorScalePixels, CaptionInItsColourAtItsPosition) {
  auto s = MakeColorScale(csoVertical, 120, 300);
  const TColor ink = 0x2060A0;
  s->SetCaptionColor(ink);
  s->SetCaptionPosX(30);
  s->SetCaptionPosY(100);
  s->SetCaptionSize(14);
  s->SetCaption("Heat");
  TBitmap m(10, 10);
  m.Canvas()->Font()->Assign(s->Font());
  m.Canvas()->Font()->SetSize(14);
  m.Canvas()->Font()->SetStyle(TFontStyles{fsBold});
  const TSize t = m.Canvas()->TextExtent("Heat");
  int inside = 0, outside = 0;
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 120; ++x) {
      const bool in = x >= 30 && x < 30 + t.cx && y >= 100 && y < 100 + t.cy;
      (in ? inside : outside) += Px(*s, x, y) == ink;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  s->SetCaption("");
  inside = 0;
  for (int32_t y = 100; y < 100 + t.cy; ++y)
    for (int32_t x = 30; x < 30 + t.cx; ++x)
      inside += Px(*s, x, y) == ink;
  EXPECT_EQ(inside, 0);
}

TEST(ColorScalePixels, DataRenderedComesAfterBarAxisAndCaptionAndBeforeCrosshair) {
  auto s = MakeColorScale(csoHorizontal, 300, 75);
  s->CrossHair()->SetMode(chBoth);
  s->CrossHair()->SetLineType(psSolid);
  s->CrossHair()->SetColor(clLime);
  const int32_t x = AxisOf(*s)->ValueToPixel(0);
  TObject *sender = nullptr;
  TColor barSeen = 0, crossSeen = 0, axisSeen = 0;
  s->OnDataRendered = [&](TObject *Sender, TCanvas *C) {
    sender = Sender;
    barSeen = C->Pixels(100, 30);
    crossSeen = C->Pixels(x, 30);
    axisSeen = C->Pixels(x, 75 - 22 + 2);
    C->SetPixels(200, 20, clFuchsia);
  };
  s->SetCaption("drawn");
  EXPECT_EQ(sender, s.get());
  EXPECT_GE(EntryOf(barSeen), 1);
  EXPECT_NE(crossSeen, clLime);
  EXPECT_EQ(axisSeen, clBlack);
  // What the handler drew stays in the image; the crosshair is on top.
  EXPECT_EQ(Px(*s, 200, 20), clFuchsia);
  EXPECT_EQ(Px(*s, x, 30), clLime);
}

TEST(ColorScalePixels, BackgroundControlFrameAndTableChanges) {
  auto s = MakeColorScale(csoHorizontal, 300, 75);
  EXPECT_EQ(Px(*s, 5, 5), clSilver);
  // The lowered frame: shadow outside, black inside at the top left.
  EXPECT_EQ(Px(*s, 0, 40), 0x808080);
  EXPECT_EQ(Px(*s, 1, 40), clBlack);
  s->SetFrameStyle(fsNone);
  EXPECT_EQ(Px(*s, 0, 40), clSilver);
  s->SetColorSclBkgd(clWhite);
  EXPECT_EQ(Px(*s, 5, 5), clWhite);
  // Filling the table shows at once.
  s->ColorArray()->Fill(clFuchsia);
  EXPECT_EQ(Px(*s, 150, 30), clFuchsia);
}

TEST(ColorScalePixels, AnInvisibleColourScaleDoesNotPaint) {
  auto s = MakeColorScale(csoHorizontal, 300, 75);
  int paints = 0;
  s->OnDataRendered = [&](TObject *, TCanvas *) { ++paints; };
  s->SetVisible(false);
  s->SetColorLow(0);
  s->ColorArray()->Fill(clRed);
  EXPECT_EQ(paints, 0);
  s->SetVisible(true);
  s->SetColorLow(1);
  EXPECT_EQ(paints, 1);
}

TEST(ColorScaleSnapshot, BothOrientationsAsAUserSeesThem) {
  auto h = std::make_unique<TColorScale>(nullptr);
  h->SetBounds(0, 0, 360, 90);
  h->SetCaption("Temperature");
  h->SetCaptionPosY(2);
  h->SetMarginTop(24);
  h->SetColorLow(-5);
  h->SetColorHigh(6);
  h->SetExtendColors(true);
  h->CrossHair()->SetPosX(2.5);
  snapshot(*h, "colorscale_horizontal");

  auto v = std::make_unique<TColorScale>(nullptr);
  v->SetOrientation(csoVertical);
  v->SetBounds(0, 0, 90, 300);
  v->SetMarginLeft(10);
  v->SetMarginRight(50);
  v->SetMarginTop(30);
  v->SetMarginBottom(12);
  v->SetCaption("Depth");
  v->SetCaptionPosX(6);
  v->SetCaptionPosY(6);
  v->CrossHair()->SetPosY(-4);
  snapshot(*v, "colorscale_vertical");
  // The rainbow table: violet at the low end, dark red at the high end.
  EXPECT_EQ(Px(*h, 30, 40), h->ColorArray()->ColorElem(1));
  EXPECT_EQ(Px(*h, 340, 40), h->ColorArray()->ColorElem(1000));
  const int32_t c = AxisOf(*v)->ValueToPixel(-10), d = AxisOf(*v)->ValueToPixel(10);
  EXPECT_EQ(Px(*v, 20, 286), v->ColorArray()->ColorElem(entryAtPixel(286, c, d, 1000)));
  EXPECT_EQ(Px(*v, 20, 31), v->ColorArray()->ColorElem(entryAtPixel(31, c, d, 1000)));
}

TEST(ColorScalePixels, OnAFormItShowsItsImageAndRepaintsWhenAsked) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 340, 120);
  form.SetColor(clWhite);
  auto *s = new TColorScale(&form);
  s->SetParent(&form);
  s->SetBounds(20, 10, 300, 75);
  FillIndexed(*s->ColorArray(), 1000);
  s->CrossHair()->SetMode(chOff);
  ShowAndActivate(&form);
  TBitmap shot;
  GrabControl(&form, shot);
  const int32_t x = AxisOf(*s)->ValueToPixel(0);
  const int32_t want = entryAtPixel(x, 16, 300 - 16 - 1, 1000);
  EXPECT_EQ(EntryOf(shot.Canvas()->Pixels(20 + x, 10 + 30)), want);
  EXPECT_EQ(shot.Canvas()->Pixels(20 + 5, 10 + 5), clSilver);
  EXPECT_EQ(shot.Canvas()->Pixels(5, 5), clWhite);
  // A paint the platform asks for draws the same image.
  s->Invalidate();
  FlushPaint(s);
  EXPECT_EQ(EntryOf(ControlPixel(s, x, 30)), want);
}
