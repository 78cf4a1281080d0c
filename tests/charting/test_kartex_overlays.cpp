// Chart overlays: text labels and crosshairs read from the chart's bitmaps,
// and the picture CopyToClipboard puts on the clipboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "kartex_support.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// Distinct colours for border, box, shadow and text. Each part of a label or crosshair can then be
// found by counting or bounding its colour in a bitmap.
constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0x800080, Ink = 0x008000;

// Does nothing unless ZYR_SNAPSHOT_DIR is set.
void snapshot(TBitmap &b, const std::string &Name) {
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"))
    b.SaveToFile(std::string(dir) + "/" + Name + ".png");
}

// Label 1 of the chart at control pixel (X, Y), red border, green box,
// text in Ink.
TTextLabel &placeLabel(TKartex &k, int X, int Y, const std::string &Caption, TTxtLblMode Mode) {
  // The label belongs to the chart and the reference stays valid as long as it does. tlamNone
  // means PosX and PosY are control pixels.
  TTextLabel &l = *k.TextLabel(1);
  // Auto-redraw is off while the settings change, so ShowItems draws the label once, with all of
  // them in place.
  k.SetAutoRedraw(false);
  l.SetAttachToData(tlamNone);
  l.SetPosX(X);
  l.SetPosY(Y);
  l.SetColorBorder(Red);
  l.SetColorBkg(Green);
  l.Font()->SetColor(Ink);
  l.SetCaption(Caption);
  l.SetMode(Mode);
  l.SetVisible(true);
  l.SetAlignment(taLeftJustify);
  k.SetAutoRedraw(true);
  k.ShowItems();
  return l;
}

// A scratch canvas with the label's font copied in. Only TextExtent is used, so the 10 x 10 size
// does not matter.
TSize measure(TTextLabel &l, const std::string &Text) {
  TBitmap m(10, 10);
  m.Canvas()->Font()->Assign(l.Font());
  return m.Canvas()->TextExtent(Text);
}

// Crosshair N (1..4) of layer 1 in a solid pen.
TCrossHair &crossHair(TKartex &k, int N, TColor Color, double X, double Y, TCrossHMode Mode) {
  // N must be 1..4; it indexes this four-slot array.
  TCrossHair *c[] = {k.CrossHair1(), k.CrossHair2(), k.CrossHair3(), k.CrossHair4()};
  TCrossHair &ch = *c[N - 1];
  ch.SetLayer(1);
  ch.SetLineType(psSolid);
  ch.SetColor(Color);
  ch.SetPos(X, Y);
  ch.SetMode(Mode);
  return ch;
}

} // namespace

// The chart area's top-left is control (50, 20), so control (150, 100) is area (100, 80).
// Transparent means no green fill. The inside between border and text keeps the chart colour.
TEST(KartexLabels, TransparentBoxDrawsBorderAndTextOnly) {
  AreaChart a;
  TTextLabel &l = placeLabel(*a.k, 150, 100, "Wq", tlBox);
  l.SetAlignment(taLeftJustify);
  l.SetTransparent(true);
  a.k->ShowItems();
  snapshot(a.Area(), "label_box_transparent");
  const TSize t = measure(l, "Wq");
  // Bottom-left of the text at area (100, 80); box 4 pixels wider each
  // side, 2 below and above.
  const TRect want(100 - 4, 80 - t.cy - 2, 100 + t.cx + 4, 80 + 2);
  EXPECT_EQ(BoundsOf(a.Area(), Red), want);
  EXPECT_EQ(CountColor(a.Area(), Green), 0);
  EXPECT_GT(CountColor(a.Area(), Ink), 0);
  // The inside between border and text keeps the chart colour.
  EXPECT_EQ(a.AreaPx(want.Left + 2, want.Top + 2), AreaChart::Chart);

  l.SetTransparent(false);
  a.k->ShowItems();
  // With transparency off, the same inside pixel takes the green box colour.
  EXPECT_EQ(a.AreaPx(want.Left + 2, want.Top + 2), Green);
}

// tlsimple fills the box but draws no border, tlOff draws nothing at all, and only tlShadow paints
// the blue offset copy.
TEST(KartexLabels, ModesDrawTheirBoxes) {
  struct Case {
    TTxtLblMode Mode;
    bool Border, Box, Shadow;
  } cases[] = {{tlsimple, false, true, false},
               {tlBox, true, true, false},
               {tlUnderline, true, true, false},
               {tlShadow, true, true, true},
               {tlOff, false, false, false}};
  for (const Case &c : cases) {
    AreaChart a;
    TTextLabel &l = placeLabel(*a.k, 150, 100, "Wq", c.Mode);
    l.SetColorShadow(Blue);
    l.SetShadowDx(5);
    l.SetShadowDy(5);
    a.k->ShowItems();
    EXPECT_EQ(CountColor(a.Area(), Red) > 0, c.Border) << int(c.Mode);
    EXPECT_EQ(CountColor(a.Area(), Green) > 0, c.Box) << int(c.Mode);
    EXPECT_EQ(CountColor(a.Area(), Blue) > 0, c.Shadow) << int(c.Mode);
    EXPECT_EQ(CountColor(a.Area(), Ink) > 0, c.Mode != tlOff) << int(c.Mode);
    if (c.Mode == tlUnderline) {
      // The underline is the only red: one row at the text's bottom.
      const TRect r = BoundsOf(a.Area(), Red);
      // For tlUnderline the red bounds are a single row at area y 80, the text's baseline.
      EXPECT_EQ(r.Top, 80);
      EXPECT_EQ(r.Bottom, 81);
    }
  }
}

// Right-justified, bottom-aligned text with two lines. The shorter second line ends where the
// first ends and starts w2 - w1 pixels further right.
TEST(KartexLabels, SecondLineFlushRight) {
  AreaChart a;
  TTextLabel &l = placeLabel(*a.k, 150, 100, "WW\nW", tlsimple);
  l.SetAlignment(taRightJustify);
  l.SetVerticalAlignment(vaBottom);
  a.k->ShowItems();
  snapshot(a.Area(), "label_two_lines");
  const int h = measure(l, "WW\nW").cy;
  const int w2 = measure(l, "WW").cx, w1 = measure(l, "W").cx;
  // The block's bottom-left lies at area (100 - w2, 80); two rows of h.
  Reader px(a.Area());
  // Leftmost and rightmost ink columns in rows y0..y1. It starts with Left 1000 and Right -1, so
  // rows with no ink give Left > Right and the ASSERTs below fail.
  auto inkCols = [&](int y0, int y1) {
    TRect r(1000, 0, -1, 0);
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < a.Area().Width(); ++x)
        if (px(x, y) == Ink) {
          r.Left = std::min(r.Left, x);
          r.Right = std::max(r.Right, x + 1);
        }
    return r;
  };
  // Rows are taken upward from the bottom anchor at area y 80, each h pixels high.
  const TRect first = inkCols(80 - 2 * h, 80 - h), second = inkCols(80 - h, 80);
  ASSERT_LT(first.Left, first.Right);
  ASSERT_LT(second.Left, second.Right);
  EXPECT_NEAR(second.Right, first.Right, 1);
  EXPECT_NEAR(second.Left - first.Left, w2 - w1, 1);
  EXPECT_LE(first.Right, 100);
}

TEST(KartexLabels, HiddenLayerSkipsEvenUnattached) {
  AreaChart a;
  TTextLabel &l = placeLabel(*a.k, 150, 100, "Wq", tlBox);
  l.SetLayer(2);
  // No ShowItems follows, so hiding or showing the layer redraws by itself. A label on a hidden
  // layer is skipped even when it is not attached to data.
  a.k->SetLayerVisible(2, false);
  EXPECT_EQ(CountColor(a.Area(), Red), 0);
  a.k->SetLayerVisible(2, true);
  EXPECT_GT(CountColor(a.Area(), Red), 0);
  l.SetVisible(false);
  EXPECT_EQ(CountColor(a.Area(), Red), 0);
}

TEST(KartexLabels, AttachedToDataFollowsTheRange) {
  AreaChart a;
  TTextLabel &l = placeLabel(*a.k, 0, 0, "Wq", tlBox);
  l.SetAlignment(taLeftJustify);
  l.SetAttachToData(tlamBoth);
  // With tlamBoth, world (40, 30) maps to area pixel (40, 110).
  l.SetPosX(40);
  l.SetPosY(30); // area pixel (40, 110)
  const TSize t = measure(l, "Wq");
  EXPECT_EQ(BoundsOf(a.Area(), Red).Left, 40 - 4);
  EXPECT_EQ(BoundsOf(a.Area(), Red).Bottom, 110 + 2);
  // x from the data, y in control pixels (area row 100 - 20).
  l.SetAttachToData(tlamXOnly);
  l.SetPosY(100);
  EXPECT_EQ(BoundsOf(a.Area(), Red), TRect(36, 80 - t.cy - 2, 40 + t.cx + 4, 82));
}

TEST(KartexCrossHairs, FirstIsOnTop) {
  AreaChart a;
  TCustomKartex &k = *a.k;
  // Both crosshairs sit at the same point. Drawing order puts crosshair 1 over crosshair 2, so no
  // blue shows until crosshair 1 is turned off.
  crossHair(*a.k, 2, Blue, 100, 70, chBoth);
  crossHair(*a.k, 1, Red, 100, 70, chBoth);
  TBitmap &c = *k.ControlBitmap();
  snapshot(c, "crosshairs");
  // World (100, 70): control pixel (150, 90).
  EXPECT_EQ(Reader(c)(150, 60), Red);
  EXPECT_EQ(Reader(c)(120, 90), Red);
  EXPECT_EQ(CountColor(c, Blue), 0);
  // ControlPixel reads the screen, which must match the control bitmap.
  EXPECT_EQ(ControlPixel(&k, 120, 90), Red);
  k.CrossHair1()->SetMode(chOff);
  EXPECT_EQ(Reader(c)(120, 90), Blue);
}

// A line is drawn only if its full width lies inside the chart area. Column 51 would reach column
// 50, the edge, so it is dropped. Column 259 would reach 260, so it is dropped too. Rows 21 and
// 159 follow the same rule.
TEST(KartexCrossHairs, InsideTestsPerDirection) {
  // Line width 3: half width 1. The chart area's left edge is column 50,
  // top row 20, right column 260, bottom row 160.
  struct Case {
    int PX, PY;
    bool Vert, Horiz;
  } cases[] = {{52, 90, true, true},   {51, 90, false, true},  {258, 90, true, true},
               {259, 90, false, true}, {150, 22, true, true},  {150, 21, true, false},
               {150, 158, true, true}, {150, 159, true, false}};
  for (const Case &c : cases) {
    AreaChart a;
    TCustomKartex &k = *a.k;
    double wx = 0, wy = 0;
    // The crosshair is placed at the layer 1 world point of the test pixel, so it lands on exactly
    // that pixel.
    k.PixelToWorld(1, c.PX, c.PY, wx, wy);
    k.CrossHair1()->SetLineWid(3);
    crossHair(*a.k, 1, Red, wx, wy, chBoth);
    TBitmap &b = *k.ControlBitmap();
    const TRect r = BoundsOf(b, Red);
    // A direction counts as drawn when the red extent in it exceeds 100 pixels, which a small mark
    // cannot reach.
    const bool vert = r.Bottom - r.Top > 100, horiz = r.Right - r.Left > 100;
    EXPECT_EQ(vert, c.Vert) << c.PX << "," << c.PY;
    EXPECT_EQ(horiz, c.Horiz) << c.PX << "," << c.PY;
    if (c.Horiz) {
      EXPECT_EQ(Reader(b)(100, c.PY), Red);
    }
  }
}

TEST(KartexCrossHairs, BoxModesNeedBothDirections) {
  AreaChart a;
  TCustomKartex &k = *a.k;
  crossHair(*a.k, 1, Red, 100, 70, chBox);
  // A 9 x 9 frame around control pixel (150, 90).
  EXPECT_EQ(BoundsOf(*k.ControlBitmap(), Red), TRect(146, 86, 155, 95));
  k.CrossHair1()->SetMode(chCrossBox);
  // chCrossBox spans 27 pixels, 137..164.
  EXPECT_EQ(BoundsOf(*k.ControlBitmap(), Red), TRect(137, 77, 164, 104));
  EXPECT_EQ(Reader(*k.ControlBitmap())(148, 88), clBlack);
  // Box modes need both lines inside the area. Here y is above it, so nothing red is drawn.
  k.CrossHair1()->SetPos(100, 200); // above the chart area
  EXPECT_EQ(CountColor(*k.ControlBitmap(), Red), 0);
}

// ---- clipboard ---------------------------------------------------------------------------

namespace {

// The colours CopyToClipboard may swap for black on white. Each one must be back afterwards, and
// operator== compares all eight.
struct ColorSet {
  TColor Wind, Chart, Frame, Font, Shadow, ShadowBak, Scale, ScaleFont;
  bool operator==(const ColorSet &o) const {
    return Wind == o.Wind && Chart == o.Chart && Frame == o.Frame && Font == o.Font &&
           Shadow == o.Shadow && ShadowBak == o.ShadowBak && Scale == o.Scale &&
           ScaleFont == o.ScaleFont;
  }
};

// Besides the chart's own colours, this reads layer 3's y scale colour and layer 1's x font
// colour, which the tests set beforehand.
ColorSet colors(TKartex &k) {
  return {k.WindColor(),
          k.ChartColor(),
          k.ChartFrameColor(),
          k.Font()->Color(),
          k.ShadowColor(),
          k.ShadowBakColor(),
          k.LayerScalePropsY(3)->ColorScale(),
          k.LayerScalePropsX(1)->Font()->Color()};
}

} // namespace

TEST(KartexClipboard, BlackOnWhiteLeavesEverythingAsItWas) {
  // Runs with paint suppression both off and on, since CopyToClipboard must leave either state as
  // it was.
  for (bool suppressed : {false, true}) {
    AreaChart a;
    TKartex &k = *a.k;
    k.SetShadowWidth(6);
    k.Scale1X()->SetVisible(true);
    k.LayerScalePropsY(3)->SetColorScale(Blue);
    k.LayerScalePropsX(1)->Font()->SetColor(Red);
    k.SetSuppressPaint(suppressed);
    const ColorSet before = colors(k);
    TBitmap shown;
    ControlImage(&k, shown);

    k.CopyToClipboard(true);

    EXPECT_TRUE(colors(k) == before);
    EXPECT_EQ(k.SuppressPaint(), suppressed);
    TBitmap after;
    ControlImage(&k, after);
    // The picture on screen must be unchanged by the copy.
    EXPECT_EQ(testing_graphics::Picture(after, AreaChart::Wind),
              testing_graphics::Picture(shown, AreaChart::Wind));
    auto clipPtr = ClipboardBitmap();
    TBitmap &clip = *clipPtr;
    snapshot(clip, "clipboard_bw");
    // The clipboard image has the size of the whole control, so control coordinates apply to it.
    ASSERT_EQ(clip.Width(), k.Width());
    ASSERT_EQ(clip.Height(), k.Height());
    Reader px(clip);
    EXPECT_EQ(px(1, 1), clWhite);                           // window
    EXPECT_EQ(px(100, 60), clWhite);                        // chart area
    EXPECT_EQ(px(50, 20), clBlack);                         // chart frame
    // The shadow in the copy has a fixed colour, checked inside the bottom-right band.
    EXPECT_EQ(px(k.Width() - 2, k.Height() - 2), 0xC0C0C0); // shadow
    // Neither the window colour nor the red x-font colour survives into the black-on-white copy.
    EXPECT_EQ(CountColor(clip, AreaChart::Wind), 0);
    EXPECT_EQ(CountColor(clip, Red), 0);
  }
}

TEST(KartexClipboard, CrossHairsOnlyWhenAsked) {
  AreaChart a;
  TKartex &k = *a.k;
  crossHair(k, 1, Red, 100, 70, chBoth);
  // The second argument includes the crosshairs. With false as the first, the chart's own colours
  // are kept, hence the window colour at (1, 1).
  k.CopyToClipboard(false, true);
  auto withPtr = ClipboardBitmap();
  TBitmap &with = *withPtr;
  EXPECT_EQ(Reader(with)(150, 60), Red);
  EXPECT_EQ(Reader(with)(1, 1), AreaChart::Wind);
  k.CopyToClipboard(false);
  auto withoutPtr = ClipboardBitmap();
  TBitmap &without = *withoutPtr;
  EXPECT_EQ(CountColor(without, Red), 0);
  // Without crosshairs, the crosshair pixel shows the chart colour beneath.
  EXPECT_EQ(Reader(without)(150, 60), AreaChart::Chart);
}

TEST(KartexClipboard, RaisingHandlerRestoresColoursAndSuppression) {
  AreaChart a;
  TKartex &k = *a.k;
  const ColorSet before = colors(k);
  // The exception from this handler propagates out of CopyToClipboard. The colours and paint
  // suppression must still be restored.
  k.OnDataRendered = [](TObject *, TCanvas *, int32_t, int32_t) {
    throw std::runtime_error("host");
  };
  EXPECT_THROW(k.CopyToClipboard(true, true), std::runtime_error);
  EXPECT_TRUE(colors(k) == before);
  EXPECT_FALSE(k.SuppressPaint());
}
