// TNumIO2: painting. Everything is drawn into an off-screen bitmap of the
// control's size and copied to the control at the end.
#include <algorithm>
#include <cmath>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_System.h"
#include "widgets/ZYR_NumIO.h"

namespace zyr {

namespace {

// Fixed colours for disabled drawing: kGrey for greyed text, arrows and the gauge bar, kWhite for
// the offset copy of embossed text, kDisabledBox as the box fill of a disabled control.
constexpr TColor kGrey = 0x808080;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kDisabledBox = 0xC0C0C0;

// Draws a polyline through Points in Color; Points must hold at least one point, since the first
// is dereferenced unchecked, and a single point only moves the pen.
void line(TCanvas *C, TColor Color, std::initializer_list<TPoint> Points) {
  C->Pen()->SetColor(Color);
  auto p = Points.begin();
  C->MoveTo(p->X, p->Y);
  for (++p; p != Points.end(); ++p)
    C->LineTo(p->X, p->Y);
}

// A framed area: its rectangle (Left, Top) to (Right, Bottom), right and
// bottom edges excluded, filled with Fill and outlined by Style, then the
// bevel lines: inner ones along the top and left inside it, outer ones along
// the bottom and right just outside it. SimpleColor is the outline of
// fsSimple; fsNone outlines in the fill colour.
void framedArea(TCanvas *C, TFrameStyle Style, int32_t Left, int32_t Top, int32_t Right,
                int32_t Bottom, TColor Fill, TColor SimpleColor, TColor Grey, TColor White,
                TColor Black) {
  // The defaults are the fsLowered look (grey outline, black inner bevel, white outer bevel); each
  // case overrides only what differs from it.
  TColor outline = Grey, inner = Black, outer = White;
  switch (Style) {
  case fsNone:
    outline = Fill;
    break;
  case fsSimple:
    outline = SimpleColor;
    break;
  case fsRaised:
    inner = White;
    outer = Black;
    break;
  case fsEmbossed:
    outline = White;
    inner = outer = Grey;
    break;
  case fsEngraved:
    inner = outer = White;
    break;
  default: // fsLowered
    break;
  }
  C->Pen()->SetColor(outline);
  // With Fill == clNone the brush is cleared so only the outline is drawn, which lets the gauge
  // frame go over the bar without hiding it.
  C->Brush()->SetStyle(Fill == clNone ? bsClear : bsSolid);
  if (Fill != clNone)
    C->Brush()->SetColor(Fill);
  C->Rectangle(Left, Top, Right, Bottom);
  // The brush is set back to solid so that later drawing does not inherit bsClear.
  C->Brush()->SetStyle(bsSolid);
  if (Style == fsNone || Style == fsSimple)
    return;
  // The inner bevel runs one pixel inside the outline; for (10, 0)-(90, 20) it goes (11, 18) to
  // (11, 1) to (89, 1), and the outer one runs (11, 20) to (90, 20) to (90, 0), on the excluded
  // edges.
  line(C, inner, {{Left + 1, Bottom - 2}, {Left + 1, Top + 1}, {Right - 1, Top + 1}});
  line(C, outer, {{Left + 1, Bottom}, {Right, Bottom}, {Right, Top}});
}

} // namespace

void TNumIO2::Paint() {
  TCanvas *screen = Canvas();
  // Nothing is drawn without a canvas or a window handle, or when hidden at run time; hidden
  // controls still paint at design time.
  if (screen == nullptr || !HandleAllocated() ||
      !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  const int32_t W = Width(), H = Height();
  const bool enabled = Enabled();
  TBitmap bmp(W, H, PixelRatio());
  TCanvas *c = bmp.Canvas();
  c->SetFont(Font());
  const int32_t g = gaugeRows();
  // ty centres one line of text, measured by the font's height for a fixed sample string, in the
  // height above the g gauge rows.
  const int32_t ty = (H - g - c->TextHeight("(8g]}\xC3\x9C\xC3\x84\xC2\xA7")) / 2;

  if (FAutoSize) {
    // The new height takes effect after this paint and causes one more.
    const int32_t h = c->TextHeight("E0") + 6;
    if (h != H) {
      // The queued call may run after this control is gone, so it holds only a weak pointer to
      // FAlive and sets the height only while that flag exists and is true.
      std::weak_ptr<bool> alive = FAlive;
      QueueCall([this, alive, h]() {
        const auto a = alive.lock();
        if (a && *a)
          SetHeight(h);
      });
    }
  }

  // With visual styles: the style's window colours around the box, its
  // list colours inside.
  const TColor outBG = StyledColor(seClient, scWindow, FColorOutBG);
  // The whole bitmap is first filled with the outer background, so any area not drawn later shows
  // it.
  c->Pen()->SetColor(outBG);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(outBG);
  c->Rectangle(0, 0, W, H);

  // Side texts; disabled ones embossed: white one pixel off, grey on top.
  const auto sideText = [&](int32_t x, const std::string &text) {
    if (enabled) {
      c->Brush()->SetStyle(bsSolid);
      c->Brush()->SetColor(outBG);
      c->Font()->SetColor(StyledColor(seFont, scWindowText, FColorOutText));
    } else {
      c->Brush()->SetStyle(bsClear);
      c->Font()->SetColor(kWhite);
      c->TextOut(x + 1, ty + 1, text);
      c->Font()->SetColor(kGrey);
    }
    c->TextOut(x, ty, text);
    // Leaves the brush solid after a disabled bsClear draw so later fills paint.
    c->Brush()->SetStyle(bsSolid);
  };
  const int32_t LS = FLeftSpace, TBW = FTextBoxWidth;
  const int32_t lw = c->TextWidth(FLeftText);
  // Left text x: 7 from the edge, right-justified to end 5 pixels before LeftSpace, or centred in
  // LeftSpace; LS 35 and lw 20 centred give 7.
  sideText(FLTAlignment == taLeftJustify    ? 7
           : FLTAlignment == taRightJustify ? LS - lw - 5
                                            : (LS - lw) / 2,
           FLeftText);

  if (FButVisible)
    paintSpinButtons(c);
  // bb is the spin buttons' width plus their gap, 0 when they are hidden, so the right text starts
  // after both the box and the buttons.
  const int32_t bb = FButVisible ? FButWidth + FButSpace : 0;

  const int32_t rw = c->TextWidth(FRightText);
  const int32_t right = LS + bb + TBW;
  // Right text x: 7 past that end, right-justified to end 6 pixels before the control's right
  // edge, or centred in what is left plus one.
  sideText(FRTAlignment == taLeftJustify    ? right + 7
           : FRTAlignment == taRightJustify ? W - rw - 6
                                            : (W - (right + rw)) / 2 + right + 1,
           FRightText);

  if (FGaugeVisib)
    paintGauge(c, g);
  paintBox(c, g, ty);

  // The finished bitmap is copied in one step, so a half-drawn state never reaches the screen.
  screen->SetCopyMode(cmSrcCopy);
  screen->Draw(0, 0, &bmp);
}

// hb rounds half the button height down, so an odd FButHeight loses a row: 21 gives hb 10, the
// outer rectangle over rows 0..18 and the divider at row 9.
void TNumIO2::paintSpinButtons(TCanvas *C) {
  const int32_t x0 = FLeftSpace + FTextBoxWidth + FButSpace;
  const int32_t bw = FButWidth, hb = FButHeight / 2;
  C->Pen()->SetColor(kGrey);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FButColor);
  C->Rectangle(x0, 0, x0 + bw + 1, 2 * hb - 1);
  line(C, kGrey, {{x0, hb - 1}, {x0 + bw, hb - 1}});
  // FBut3D adds white highlights along the top and left of each half and a black shadow along the
  // bottom and right.
  if (FBut3D) {
    line(C, kWhite, {{x0 + 1, 2 * hb - 3}, {x0 + 1, hb}, {x0 + bw, hb}});
    line(C, kWhite, {{x0 + 1, hb - 2}, {x0 + 1, 1}, {x0 + bw, 1}});
    line(C, 0x000000, {{x0 + 1, 2 * hb - 1}, {x0 + bw + 1, 2 * hb - 1}, {x0 + bw + 1, 1}});
  }
  // Arrows of three rows: 2, 4 and 6 pixels, pointing up and down.
  const TColor arrow = Enabled() ? TColor(0x000000) : kGrey;
  // Arrow row k spans xc - k to xc + 2 + k; with hb 10 and q 5 the up arrow widens down rows 4, 5,
  // 6 and the down arrow widens up rows 15, 14, 13.
  const int32_t xc = x0 + bw / 2, q = hb / 2;
  for (int32_t k = 0; k < 3; ++k) {
    line(C, arrow, {{xc - k, q - 1 + k}, {xc + 2 + k, q - 1 + k}});
    line(C, arrow, {{xc - k, hb + q - k}, {xc + 2 + k, hb + q - k}});
  }
}

// The gauge lies in the bottom g rows, offset by its top and left margins.
void TNumIO2::paintGauge(TCanvas *C, int32_t g) {
  const int32_t Y1 = Height() - g + FGaugeTopMarg, Y2 = Y1 + FGaugeHeight;
  const int32_t L = FGaugeLeftMarg, R = L + FGaugeWidth;
  // With fsNone the outline takes the background colour, so no frame line shows.
  C->Pen()->SetColor(FGaugeFrameSt == fsNone ? FGaugeColorBg : FGaugeColorFrm);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(FGaugeColorBg);
  C->Rectangle(L, Y1, R, Y2);
  double f = 1;
  // f is Value's share of Minimum..Maximum clamped to 0..1, so out-of-range values give an empty
  // or full bar and equal limits a full one; Value 25 in 0..100 with width 80 fills 20 pixels.
  if (FMaximum != FMinimum)
    f = std::clamp((Value() - FMinimum) / (FMaximum - FMinimum), 0.0, 1.0);
  const TColor bar = Enabled() ? FGaugeColor : kGrey;
  C->Pen()->SetColor(bar);
  C->Brush()->SetColor(bar);
  C->Rectangle(L, Y1, L + int32_t(Round(FGaugeWidth * f)), Y2);
  if (FGaugeFrameSt != fsNone)
    framedArea(C, FGaugeFrameSt, L, Y1, R, Y2, clNone, FGaugeColorFrm, FColGrayLine,
               FColWhiteLine, FColBlackLine);
}

void TNumIO2::paintBox(TCanvas *C, int32_t g, int32_t ty) {
  const int32_t LS = FLeftSpace, TBW = FTextBoxWidth, H = Height();
  const bool enabled = Enabled();
  const bool out = OutOfRange();
  // A disabled box is grey, an out-of-range one takes the low 24 bits of the warning colour,
  // otherwise the styled base colour.
  const TColor fill = !enabled ? kDisabledBox
                      : out    ? TColor(FColorWarnBG & 0xFFFFFF)
                               : StyledColor(seClient, scBase, FColorBoxBG);
  // Bevelled styles make the box one row shorter because their outer bevel is drawn on the Bottom
  // row, just outside the rectangle.
  const bool flat = FFrameStyle == fsNone || FFrameStyle == fsSimple;
  framedArea(C, FFrameStyle, LS, 0, LS + TBW + 2, flat ? H - g : H - g - 1, fill, FColGrayLine,
             FColGrayLine, FColWhiteLine, FColBlackLine);

  // The number, clipped to the inside of the box.
  C->Font()->SetColor(!enabled ? kGrey
                      : out    ? FColorWarnTxt
                               : StyledColor(seFont, scText, FColorBoxText));
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(fill);
  const int32_t tw = C->TextWidth(FInBuffer);
  // cw is the width of the text before the caret; FCaretPos is clamped into 0..size so a stale
  // position cannot index past the buffer.
  const int32_t cw = C->TextWidth(
      FInBuffer.substr(0, size_t(std::clamp<int32_t>(FCaretPos, 0, int32_t(FInBuffer.size())))));
  int32_t x, cx;
  // x is the text's left edge and cx the caret's offset from LS, one pixel left of the character
  // boundary; right-justified with TBW 80, tw 30 and cw 10 gives x = LS + 48 and cx = 57.
  switch (FAlignment) {
  case taLeftJustify:
    x = LS + 4;
    cx = cw + 3;
    break;
  case taRightJustify:
    x = LS + TBW - tw - 2;
    cx = TBW + cw - tw - 3;
    break;
  default:
    x = LS + (TBW - tw) / 2 + 2;
    cx = cw + (TBW - tw) / 2 + 1;
  }
  // The clip rectangle keeps long text inside the frame instead of over it.
  C->TextRect(TRect(LS + 3, 2, LS + TBW - 1, H - g - 3), x, ty, FInBuffer);

  if (FCaretVisib && cx > 0 && cx < TBW)
    line(C, 0x000000, {{LS + cx, 3}, {LS + cx, H - g - 3}});

  // The selection is inverted in place by copying its rectangle onto itself with cmDstInvert,
  // clamped to the box; the copy mode is restored so the final copy is a plain one.
  if (FSelEnd > FSelBegin && (Focused() || !FHideSel)) {
    const int32_t x1 = std::clamp(CharPosToXCoords(FSelBegin), LS, LS + TBW);
    const int32_t x2 = std::clamp(CharPosToXCoords(FSelEnd), LS, LS + TBW);
    const TRect r(x1, 3, x2, H - g - 3);
    C->SetCopyMode(cmDstInvert);
    C->CopyRect(r, C, r);
    C->SetCopyMode(cmSrcCopy);
  }
}

} // namespace zyr
