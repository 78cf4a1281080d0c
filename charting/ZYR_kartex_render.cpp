// The frame pass of the chart's paint: window colour, shadow, outline,
// caption and axes onto the control bitmap.
#include <algorithm>

#include "base/ZYR_zyrbase_draw.h"
#include "charting/ZYR_kartex.h"

namespace zyr {

// Paints the frame of the control bitmap in a fixed order. It fills the window colour, leaving out
// any covered rectangle, then draws the shadow and outline, then places the trimmed caption by its
// anchors. Last, it re-syncs every layer's X scales and then its Y scales and forces each to paint
// before calling OnScalesRendered. RenderFrame passes an all-zero rectangle, so the whole control
// is filled.
void TCustomKartex::RenderFrame(TCanvas *ACanvas) { renderFrame(ACanvas, TRect(0, 0, 0, 0)); }

void TCustomKartex::renderFrame(TCanvas *ACanvas, const TRect &Covered) {
  const int32_t W = Width(), H = Height(), SW = FShadowWidth;
  FCtrlBmp->SetSize(W, H);
  TCanvas &c = *ACanvas;
  c.Pen()->SetStyle(psSolid);
  c.Pen()->SetMode(pmCopy);
  c.Pen()->SetWidth(1);
  c.Pen()->SetColor(FWindColor);
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(FWindColor);
  // Covered is held to the control's bounds; an empty or inverted result, such as the all-zero
  // rectangle, fills the whole area with one Rectangle.
  const TRect skip(std::clamp(Covered.Left, 0, W), std::clamp(Covered.Top, 0, H),
                   std::clamp(Covered.Right, 0, W), std::clamp(Covered.Bottom, 0, H));
  if (skip.Left >= skip.Right || skip.Top >= skip.Bottom) {
    c.Rectangle(0, 0, W, H);
  } else {
    // The four strips around the covered rectangle.
    c.FillRect(TRect(0, 0, W, skip.Top));
    c.FillRect(TRect(0, skip.Bottom, W, H));
    c.FillRect(TRect(0, skip.Top, skip.Left, skip.Bottom));
    c.FillRect(TRect(skip.Right, skip.Top, W, skip.Bottom));
  }

  if (SW > 0) {
    c.Pen()->SetColor(FShadowBakColor);
    c.Brush()->SetColor(FShadowBakColor);
    // The corner squares left uncovered beside the two shadow strips take the shadow's background
    // colour.
    c.Rectangle(W - SW, 0, W, SW);
    c.Rectangle(0, H - SW, SW, H);
    c.Brush()->SetColor(FShadowColor);
    // A flying shadow is a pair of straight strips offset by its width; a
    // box shadow starts slanted from the control's corners.
    const bool flying = FShadowStyle == ssFlying;
    c.Pen()->SetColor(flying ? FShadowColor : clBlack);
    // f sets where each strip begins. With SW=4 and H=100, a flying bottom strip starts at (3,96),
    // straight under its far end; a box strip starts at (0,96) and so slants.
    const int32_t f = flying ? SW - 1 : 0;
    const TPoint bottom[4] = {{f, H - SW}, {SW - 1, H - 1}, {W - 1, H - 1}, {W - SW, H - SW}};
    const TPoint right[4] = {{W - SW, H - SW}, {W - 1, H - 1}, {W - 1, SW - 1}, {W - SW, f}};
    c.Polygon(bottom, 4);
    c.Polygon(right, 4);
    c.Pen()->SetColor(clBlack);
    // Outlines the area left of and above the shadow.
    c.MoveTo(0, 0);
    c.LineTo(W - SW, 0);
    c.LineTo(W - SW, H - SW);
    c.LineTo(0, H - SW);
    c.LineTo(0, 0);
  }

  c.Brush()->SetStyle(bsClear);
  c.Font()->Assign(Font());
  if (c.IsPrinterCanvas())
    SetCanvasFontSizeScaled(&c, Font()->Size());

  std::string s = Text();
  int32_t w = c.TextWidth(s);
  if (FCaptionTrim != 0) {
    // The width allowed is FCaptionTrim per cent of the space between the margins. With a width of
    // 400, SW=0, both margins 50 and a trim of 50, limit is 150 px.
    const int32_t limit =
        int32_t(Round((FCtrlBmp->Width() - SW - FMarginLeft - FMarginRight) * 0.01 * FCaptionTrim));
    if (w > limit) {
      // Bytes kept scale with the width ratio, less 2 for the ellipsis: 60 bytes at w=300 with
      // limit 150 gives 28.
      int64_t n = w > 0 ? Round(double(s.size()) * limit / w) - 2 : 0;
      // Never cut inside a multi-byte character.
      while (n > 0 && n < int64_t(s.size()) && (uint8_t(s[size_t(n)]) & 0xC0) == 0x80)
        --n;
      s = n > 0 ? s.substr(0, size_t(n)) + "..." : std::string("...");
      w = c.TextWidth(s);
    }
  }
  int32_t x = FCaptionPosX;
  switch (FCaptionAnchorHoriz) {
  case cahControlLeft: break;
  case cahChartLeft: x += FMarginLeft; break;
  case cahChartCenter: x += FMarginLeft + (W - FMarginLeft - FMarginRight - SW) / 2; break;
  case cahChartRight: x += W - FMarginRight - SW; break;
  case cahControlRight: x += W; break;
  }
  int32_t y = FCaptionPosY;
  switch (FCaptionAnchorVert) {
  case cavControlTop: break;
  case cavChartTop: y += FMarginTop; break;
  case cavChartCenter: y += FMarginTop + (H - FMarginTop - FMarginBottom - SW) / 2; break;
  case cavChartBottom: y += H - FMarginBottom; break;
  case cavControlBottom: y += H; break;
  }
  c.SetTextAlign(TA_LEFT | TA_TOP);
  if (!s.empty()) {
    switch (FCaptionAlignment) {
    case taLeftJustify: c.TextOut(x, y, s); break;
    // Alignment is left/top, so right and centre alignment shift x by the measured width.
    case taRightJustify: c.TextOut(x - w, y, s); break;
    case taCenter: c.TextOut(x - w / 2, y, s); break;
    }
  }

  // Scale factors are recomputed before the scales paint, so they draw against the current size
  // and ranges.
  CalcScaleFactors();
  for (int i = 0; i < kxLayers; ++i) {
    SyncScale(FScaleX[size_t(i)], FScalePropsX[size_t(i)].get());
    FScaleX[size_t(i)]->ForcePaint();
  }
  for (int i = 0; i < kxLayers; ++i) {
    SyncScale(FScaleY[size_t(i)], FScalePropsY[size_t(i)].get());
    FScaleY[size_t(i)]->ForcePaint();
  }
  if (OnScalesRendered)
    OnScalesRendered(this, FCtrlBmp->Canvas(), 0, 0);
}

} // namespace zyr
