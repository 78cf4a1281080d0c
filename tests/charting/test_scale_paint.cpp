// Axis scale: pixels. A scale drawn on its own, embedded in an owner's
// canvas, and placed on a form.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "scale_support.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;
using namespace zyr::scale_testing;

namespace {

using testing_graphics::Reader;

// Pixels of a colour other than Background inside R.
int inkIn(TBitmap &b, const TRect &R, TColor Background) {
  Reader px(b);
  int n = 0;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x)
      n += px(x, y) != Background;
  return n;
}

TSize textSize(TScale &s, const std::string &text) {
  TBitmap m(10, 10);
  m.Canvas()->Font()->Assign(s.Font());
  return m.Canvas()->TextExtent(text);
}

// A white bitmap as the owner's canvas.
std::unique_ptr<TBitmap> whiteBitmap(int w, int h) {
  auto b = std::make_unique<TBitmap>(w, h);
  b->Canvas()->Brush()->SetColor(clWhite);
  b->Canvas()->FillRect(TRect(0, 0, w, h));
  return b;
}

std::unique_ptr<TScale> redScale(TScaleType type, int w, int h) {
  auto s = MakeScale(type, w, h);
  s->SetFrameStyle(fsNone);
  s->SetColorBackGnd(clWhite);
  s->SetColorScale(clRed);
  return s;
}

} // namespace

TEST(ScalePixels, HorizontalScaleOnABitmap) {
  auto s = redScale(sctXB, 440, 60);
  auto b = whiteBitmap(440, 60);
  s->SetRenderTarget(b->Canvas(), 0, 0);
  s->ForcePaint();
  Reader px(*b);
  const int y = 39; // Height - MarginBottom - 1
  for (int x = 20; x <= 419; ++x)
    ASSERT_EQ(px(x, y), clRed) << x;
  EXPECT_EQ(px(19, y), clWhite);
  EXPECT_EQ(px(420, y), clWhite);
  // Long tick at 20 (x 100): 7 pixels up from the base line, the end left out.
  ASSERT_EQ(s->ValueToPixel(20), 100);
  for (int r = y - 6; r <= y; ++r)
    EXPECT_EQ(px(100, r), clRed) << r;
  EXPECT_EQ(px(100, y - 7), clWhite);
  // Short tick at 5 (x 40): 4 pixels.
  ASSERT_EQ(s->ValueToPixel(5), 40);
  for (int r = y - 3; r <= y; ++r)
    EXPECT_EQ(px(40, r), clRed) << r;
  EXPECT_EQ(px(40, y - 4), clWhite);
  EXPECT_EQ(px(42, y - 1), clWhite);

  // The label "20" is centred over its tick, its bottom 7 pixels above the
  // base line; beside it there is nothing.
  const TSize t = textSize(*s, "20");
  const int left = 100 - t.cx / 2, top = y - t.cy - 7;
  EXPECT_GT(inkIn(*b, TRect(left, top, left + t.cx, top + t.cy), clWhite), 0);
  EXPECT_EQ(inkIn(*b, TRect(left - 12, top, left, top + t.cy), clWhite), 0);
  EXPECT_EQ(inkIn(*b, TRect(left + t.cx, top, left + t.cx + 12, top + t.cy), clWhite), 0);
  EXPECT_EQ(inkIn(*b, TRect(0, 0, 440, top), clWhite), 0);
  // The first label starts at x 2 at the latest; "100" ends inside the control.
  EXPECT_GT(inkIn(*b, TRect(2, top, 20 + textSize(*s, "0").cx, top + t.cy), clWhite), 0);
  EXPECT_EQ(inkIn(*b, TRect(438, 0, 440, 60), clWhite), 0);
}

TEST(ScalePixels, VerticalScaleOnABitmap) {
  auto s = redScale(sctYL, 80, 440);
  s->SetShortTicks(false);
  auto b = whiteBitmap(80, 440);
  s->SetRenderTarget(b->Canvas(), 0, 0);
  s->ForcePaint();
  Reader px(*b);
  for (int y = 20; y <= 419; ++y)
    ASSERT_EQ(px(20, y), clRed) << y;
  EXPECT_EQ(px(20, 19), clWhite);
  EXPECT_EQ(px(20, 420), clWhite);
  const int p = s->ValueToPixel(20);
  ASSERT_EQ(p, 339);
  for (int x = 20; x <= 25; ++x)
    EXPECT_EQ(px(x, p), clRed) << x;
  EXPECT_EQ(px(26, p), clWhite);
  const TSize t = textSize(*s, "20"), zero = textSize(*s, "0");
  const int top = p - zero.cy / 2;
  EXPECT_GT(inkIn(*b, TRect(28, top, 28 + t.cx, top + zero.cy), clWhite), 0);
  EXPECT_EQ(inkIn(*b, TRect(21, top, 28, top + zero.cy), clWhite) -
                inkIn(*b, TRect(21, p, 26, p + 1), clWhite),
            0);

  // The right-hand scale mirrors it: ticks to the left, labels ending 8 left.
  auto r = redScale(sctYR, 80, 440);
  r->SetShortTicks(false);
  auto c = whiteBitmap(80, 440);
  r->SetRenderTarget(c->Canvas(), 0, 0);
  r->ForcePaint();
  Reader pr(*c);
  const int x = 80 - 20 - 1;
  EXPECT_EQ(pr(x, 20), clRed);
  EXPECT_EQ(pr(x - 5, p), clRed);
  EXPECT_EQ(pr(x - 6, p), clWhite);
  EXPECT_GT(inkIn(*c, TRect(x - 8 - t.cx, top, x - 8, top + zero.cy), clWhite), 0);
  EXPECT_EQ(
      inkIn(*c, TRect(x - 7, 0, x, 440), clWhite) - inkIn(*c, TRect(x - 5, 0, x, 440), clWhite), 0);
}

TEST(ScalePixels, EmbeddedScaleDrawsOnlyOnForcePaintAtTheOffset) {
  auto s = redScale(sctXB, 440, 60);
  auto b = whiteBitmap(500, 130);
  s->SetTransparent(true);
  s->SetEmbedded(true);
  s->SetSuppressPaint(true);
  s->SetRenderTarget(b->Canvas(), 30, 50);
  s->SetRangeHigh(200);
  s->SetMinTicks(4);
  s->SetCaption("volts");
  EXPECT_EQ(inkIn(*b, TRect(0, 0, 500, 130), clWhite), 0);
  EXPECT_EQ(s->NumTicks(), 0);

  s->ForcePaint();
  EXPECT_TRUE(s->SuppressPaint());
  Reader px(*b);
  const int y = 50 + 39;       // across the axis the offset counts ...
  EXPECT_EQ(px(20, y), clRed); // ... along it not
  EXPECT_EQ(px(419, y), clRed);
  EXPECT_EQ(px(19, y), clWhite);
  EXPECT_EQ(px(420, y), clWhite);
  EXPECT_EQ(px(s->ValueToPixel(100), y - 6), clRed);
  EXPECT_EQ(px(s->ValueToPixel(100), y - 7), clWhite);
  EXPECT_EQ(inkIn(*b, TRect(0, 0, 500, y - 30), clWhite), 0); // nothing above the labels
  EXPECT_GT(s->NumTicks(), 0);
  // Transparent: no background was painted.
  EXPECT_EQ(inkIn(*b, TRect(0, y + 1, 500, 130), clWhite),
            inkIn(*b, TRect(0, y + 1, 500, y + 30), clWhite));

  // Turning painting on and off again draws only while it is on.
  auto c = whiteBitmap(500, 130);
  s->SetRenderTarget(c->Canvas(), 0, 0);
  s->SetShortTicks(false);
  EXPECT_EQ(inkIn(*c, TRect(0, 0, 500, 130), clWhite), 0);
}

TEST(ScalePixels, OpaqueEmbeddedScaleIsCopiedAtTheOffsetWithItsFrame) {
  auto s = MakeScale(sctXT, 200, 50);
  s->SetColorBackGnd(clYellow);
  s->SetColorScale(clBlue);
  s->SetFrameStyle(fsSimple);
  s->SetEmbedded(true);
  auto b = whiteBitmap(300, 120);
  s->SetRenderTarget(b->Canvas(), 40, 30);
  s->ForcePaint();
  Reader px(*b);
  EXPECT_EQ(px(39, 29), clWhite);
  EXPECT_EQ(px(40, 30), clBlack); // the frame's corner
  EXPECT_EQ(px(40 + 199, 30 + 49), clBlack);
  EXPECT_EQ(px(40 + 200, 30 + 49), clWhite);
  EXPECT_EQ(px(40 + 5, 30 + 5), clYellow);
  // Base line of the top scale at MarginTop, ticks pointing down.
  EXPECT_EQ(px(40 + 20, 30 + 20), clBlue);
  EXPECT_EQ(px(40 + 179, 30 + 20), clBlue);
  EXPECT_EQ(px(40 + 180, 30 + 20), clYellow);
  EXPECT_EQ(px(40 + 20, 30 + 26), clBlue);
  EXPECT_EQ(px(40 + 20, 30 + 27), clYellow);
}

TEST(ScalePixels, BaseLineCanBeHidden) {
  auto s = redScale(sctXB, 440, 60);
  s->SetShowBaseLine(false);
  auto b = whiteBitmap(440, 60);
  s->SetRenderTarget(b->Canvas(), 0, 0);
  s->ForcePaint();
  Reader px(*b);
  EXPECT_EQ(px(30, 39), clWhite);
  EXPECT_EQ(px(40, 39), clRed); // the short tick at 5
}

TEST(ScalePixels, CaptionAnchorsAndAlignment) {
  struct Case {
    TScaleUnitAnchor anchor;
    TAlignment align;
  } cases[] = {{uaSclTopLft, taLeftJustify},
               {uaSclCenter, taCenter},
               {uaSclBotRgt, taRightJustify},
               {uaSclCenter, taRightJustify}};
  for (const Case &c : cases) {
    auto s = redScale(sctXB, 440, 70);
    s->SetMarginBottom(30);
    s->SetCaption("Volts");
    s->SetCaptionAnchor(c.anchor);
    s->SetCaptionAlignment(c.align);
    auto b = whiteBitmap(440, 70);
    s->SetRenderTarget(b->Canvas(), 0, 0);
    s->ForcePaint();
    const int y = 70 - 30 - 1 + 4; // base line + CaptionPosY
    int x = c.anchor == uaSclTopLft ? 20 : c.anchor == uaSclCenter ? 20 + 400 / 2 : 440 - 20;
    x += 4;
    const TSize t = textSize(*s, "Volts");
    if (c.align == taCenter)
      x -= t.cx / 2;
    else if (c.align == taRightJustify)
      x -= t.cx;
    EXPECT_GT(inkIn(*b, TRect(x, y, x + t.cx, y + t.cy), clWhite), 0) << int(c.anchor);
    EXPECT_EQ(inkIn(*b, TRect(0, y, x, 70), clWhite), 0) << int(c.anchor);
    EXPECT_EQ(inkIn(*b, TRect(x + t.cx, y, 440, 70), clWhite), 0) << int(c.anchor);
  }
  // Vertical: beside the base line at the top margin.
  auto v = redScale(sctYL, 100, 300);
  v->SetCaption("V");
  v->SetCaptionAlignment(taLeftJustify);
  v->SetCaptionPosX(-18);
  v->SetCaptionPosY(-20);
  auto b = whiteBitmap(100, 300);
  v->SetRenderTarget(b->Canvas(), 0, 0);
  v->ForcePaint();
  const TSize t = textSize(*v, "V");
  EXPECT_GT(inkIn(*b, TRect(2, 0, 2 + t.cx, t.cy), clWhite), 0);
}

TEST(ScalePixels, DateTimeMessagesAreCentredOnTheRange) {
  auto s = redScale(sctXB, 440, 60);
  s->SetLabelType(ftDateTime);
  s->SetRange(10, 5);
  auto b = whiteBitmap(440, 60);
  s->SetRenderTarget(b->Canvas(), 0, 0);
  s->ForcePaint();
  const TSize t = textSize(*s, "invalid DateTime scale");
  const int p0 = s->ValueToPixel(7.5), left = p0 - t.cx / 2, top = 39 + 7;
  EXPECT_GT(inkIn(*b, TRect(left, top, left + t.cx, top + t.cy), clWhite), 0);
  EXPECT_EQ(inkIn(*b, TRect(0, 0, 440, 39), clWhite), 0); // no ticks
  EXPECT_EQ(s->NumTicks(), 0);

  auto v = redScale(sctYR, 120, 400);
  v->SetLabelType(ftDateTime);
  v->SetRange(10, 5);
  auto c = whiteBitmap(120, 400);
  v->SetRenderTarget(c->Canvas(), 0, 0);
  v->ForcePaint();
  const int x = 120 - 20 - 1, q = v->ValueToPixel(7.5), h = textSize(*v, "T").cy;
  const TSize w = textSize(*v, "DateTime");
  EXPECT_GT(inkIn(*c, TRect(x - 2 - w.cx, q, x - 2, q + h), clWhite), 0);
  EXPECT_GT(inkIn(*c, TRect(x - 2 - textSize(*v, "invalid").cx, q - h, x - 2, q), clWhite), 0);
  EXPECT_EQ(inkIn(*c, TRect(0, 0, 120, q - h), clWhite) -
                inkIn(*c, TRect(x, 0, x + 1, q - h), clWhite),
            0);
}

TEST(ScalePixels, ScaleOnAFormPaintsItself) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 500, 200);
  auto *s = new TScale(&form);
  s->SetBounds(10, 10, 440, 60);
  s->SetFrameStyle(fsNone);
  s->SetColorBackGnd(clWhite);
  EXPECT_TRUE(s->SuppressPaint());
  s->SetParent(&form); // its window exists now
  EXPECT_FALSE(s->SuppressPaint());
  EXPECT_EQ(ControlPixel(s, 20, 39), clBlack);
  EXPECT_EQ(ControlPixel(s, 19, 39), clWhite);
  s->SetColorScale(clRed);
  EXPECT_EQ(ControlPixel(s, 20, 39), clRed);
  s->SetMarginBottom(10);
  EXPECT_EQ(ControlPixel(s, 20, 49), clRed);
  EXPECT_EQ(ControlPixel(s, 30, 39), clWhite);

  // Suppressed painting keeps the picture until it is turned on again.
  s->SetSuppressPaint(true);
  s->SetMarginBottom(20);
  EXPECT_EQ(ControlPixel(s, 30, 49), clRed);
  s->SetSuppressPaint(false);
  EXPECT_EQ(ControlPixel(s, 30, 39), clRed);
  EXPECT_EQ(ControlPixel(s, 30, 49), clWhite);
}

// A scale that a Qt layout sizes keeps its transform and its picture in step
// with the width it is given, through every resize of the window.
TEST(ScalePixels, ScaleInAQtLayoutFollowsEveryResize) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 60);
  auto *s = new TScale(&form);
  s->SetScaleType(sctXB);
  s->SetFrameStyle(fsNone);
  s->SetColorBackGnd(clWhite);
  s->SetRange(0, 1000);
  PlaceInBoxLayout(&form, {s});
  ShowAndActivate(&form);
  for (int32_t w : {578, 800, 300}) {
    SCOPED_TRACE(w);
    ResizeAsWindowSystem(&form, w, 60);
    ASSERT_EQ(s->Width(), w);
    const int32_t last = w - s->MarginRight() - 1;
    EXPECT_EQ(s->ValueToPixel(0), s->MarginLeft());
    EXPECT_EQ(s->ValueToPixel(1000), last);
    // The axis line (the row with ink at the left margin) ends at the
    // pixel of 1000.
    int32_t row = -1;
    for (int32_t y = 0; y < s->Height() && row < 0; ++y)
      if (ControlPixel(s, s->MarginLeft(), y) == clBlack &&
          ControlPixel(s, s->MarginLeft() + 5, y) == clBlack)
        row = y;
    ASSERT_GE(row, 0);
    EXPECT_EQ(ControlPixel(s, last, row), clBlack);
    EXPECT_EQ(ControlPixel(s, last + 1, row), clWhite);
    if (w == 578) {
      TBitmap b;
      ControlImage(s, b);
      b.SaveToFile("/tmp/zyr_scale_in_layout.png");
    }
  }
}
