/*
 * Draws a colour gradient control. Setters store a value and invalidate. Paint renders everything
 * through DrawGradient into an off-screen bitmap of the control's size, copies it to the screen in
 * one step and then fires OnPaint. Colours are kept both as the pair in effect and as the stored
 * originals, which ColorFlipped maps onto the two ends.
 */
#include "widgets/ZYR_gradfl.h"

#include <algorithm>

#include "base/ZYR_zyrbase_draw.h"

namespace zyr {

TGradFill::TGradFill(TComponent *AOwner) : TGraphicControl(AOwner) {
  EnableCanvas();
  SetBounds(Left(), Top(), 121, 121);
  SetSizeKind(skDrawing);
}

TGradFill::~TGradFill() = default;

void TGradFill::SetNrColors(int32_t Value) {
  FNrColors = std::clamp<int32_t>(Value, 1, 255);
  Invalidate();
}

void TGradFill::SetFillType(TGradType Value) {
  FGradType = Value;
  Invalidate();
}

void TGradFill::SetColorFirst(TColor Value) {
  FColorFirst = Value;
  (FColorsFlipped ? FColLastOrg : FColFirstOrg) = Value;
  Invalidate();
}

void TGradFill::SetColorLast(TColor Value) {
  FColorLast = Value;
  (FColorsFlipped ? FColFirstOrg : FColLastOrg) = Value;
  Invalidate();
}

void TGradFill::SetColorFlipped(bool Value) {
  FColorsFlipped = Value;
  FColorFirst = Value ? FColLastOrg : FColFirstOrg;
  FColorLast = Value ? FColFirstOrg : FColLastOrg;
  Invalidate();
}

void TGradFill::SetFrameStyle(TFrameStyle Value) {
  FFrameStyle = Value;
  Invalidate();
}

void TGradFill::SetGridMode(TGridMode Value) {
  FGridMode = Value;
  Invalidate();
}

void TGradFill::SetGridColor(TColor Value) {
  FGridColor = Value;
  Invalidate();
}

void TGradFill::DrawGradient(TBitmap *Bmp) {
  if (Bmp == nullptr)
    return;
  TCanvas *c = Bmp->Canvas();
  const int32_t N = FNrColors, W = Bmp->Width(), H = Bmp->Height();
  const TColor first = ColorToRGB(FColorFirst), last = ColorToRGB(FColorLast);
  const int32_t c0[3] = {GetRValue(first), GetGValue(first), GetBValue(first)};
  const int32_t d[3] = {GetRValue(last) - c0[0], GetGValue(last) - c0[1], GetBValue(last) - c0[2]};
  const bool horiz = FGradType == gtHoriz || FGradType == gtMidBandHoriz;
  const bool midBand = FGradType == gtMidBandHoriz || FGradType == gtMidBandVert;
  const int32_t h = N / 2;
  c->Pen()->SetStyle(psClear);
  c->Brush()->SetStyle(bsSolid);
  for (int32_t k = 0; k < N; ++k) {
    // Steps of d towards ColorLast: k of N, or (mid bands) k of h out to
    // band h and back again beyond it.
    int32_t num = k, den = N;
    // Mid-band example with N = 16, h = 8: bands 0..8 get 0/8 up to 8/8 of d and reach ColorLast
    // at band 8, then bands 9..15 get 6/8 down to 0/8.
    if (midBand) {
      num = k <= h ? k : N - k - 1;
      den = h;
    }
    uint8_t rgb[3];
    for (int i = 0; i < 3; ++i)
      rgb[i] = uint8_t(N == 1 ? c0[i] : c0[i] + MulDiv(num, d[i], den));
    c->Brush()->SetColor(RGB(rgb[0], rgb[1], rgb[2]));
    // Edges at k*H/N let neighbouring bands share borders and end exactly at H; for example H =
    // 160, N = 16 gives 10-pixel bands. Bands left empty when N exceeds the size are skipped.
    const TRect band = horiz ? TRect(0, MulDiv(k, H, N), W, MulDiv(k + 1, H, N))
                             : TRect(MulDiv(k, W, N), 0, MulDiv(k + 1, W, N), H);
    if (band.Right > band.Left && band.Bottom > band.Top)
      c->FillRect(band);
  }
  c->Pen()->SetStyle(psSolid);
  if (FGridMode != gmNone) {
    // The band borders are the divisions of the bitmap into N equal parts
    // along the band direction; the other direction gets the same division.
    c->Pen()->SetColor(FGridColor);
    c->Pen()->SetWidth(1);
    for (int32_t k = 1; k < N; ++k) {
      if (FGridMode == gmHoriz || FGridMode == gmBoth) {
        const int32_t y = MulDiv(k, H, N);
        c->MoveTo(0, y);
        c->LineTo(W, y);
      }
      if (FGridMode == gmVert || FGridMode == gmBoth) {
        const int32_t x = MulDiv(k, W, N);
        c->MoveTo(x, 0);
        c->LineTo(x, H);
      }
    }
  }
  DrawFrame(c, FFrameStyle, 0, 0, Width() - 1, Height() - 1, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000,
            0x000000);
}

void TGradFill::Paint() {
  TCanvas *screen = Canvas();
  if (screen == nullptr || !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  {
    // Scoped so the bitmap is released before OnPaint draws over the finished screen.
    TBitmap bmp(Width(), Height(), PixelRatio());
    DrawGradient(&bmp);
    screen->SetCopyMode(cmSrcCopy);
    screen->Draw(0, 0, &bmp);
  }
  if (OnPaint)
    OnPaint(this);
}

} // namespace zyr
