// TGeoMap: painting the view (background, map image, empty message,
// frame) and the XOR drawings of the mouse modes.
#include <algorithm>
#include <cmath>

#include "base/ZYR_zyrbase_draw.h"
#include "geo/ZYR_geomap.h"

namespace zyr {

void TGeoMap::Paint() {
  if (FSuppressPaint)
    return;
  RenderMap();
  TCanvas *c = Canvas();
  const TRect r(0, 0, Width(), Height());
  c->SetCopyMode(cmSrcCopy);
  c->CopyRect(r, FWork->Canvas(), r);
}

void TGeoMap::RenderMap() {
  const int32_t w = Width(), h = Height();
  if (FWork->Width() < w || FWork->Height() < h)
    FWork->SetSize(std::max(w, FWork->Width()), std::max(h, FWork->Height()));
  TCanvas *c = FWork->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(FColorBackGnd);
  c->FillRect(TRect(0, 0, w, h));
  const bool haveMap = !FImageFile.empty() && !ComponentState().Contains(csDesigning) &&
                       FImageWidth > 0 && FImageHeight > 0;
  if (haveMap) {
    // The image part in view, clipped to the image, and where it lands.
    const double m = FMagnification;
    const int32_t sx0 = std::max(FPanX, 0), sy0 = std::max(FPanY, 0);
    const int32_t sx1 = std::min(FImageWidth, FPanX + int32_t(std::ceil(w / m)));
    const int32_t sy1 = std::min(FImageHeight, FPanY + int32_t(std::ceil(h / m)));
    if (sx1 > sx0 && sy1 > sy0) {
      const TRect src(sx0, sy0, sx1, sy1);
      const TRect dst(int32_t(std::lround((sx0 - FPanX) * m)), int32_t(std::lround((sy0 - FPanY) * m)),
                      int32_t(std::lround((sx1 - FPanX) * m)), int32_t(std::lround((sy1 - FPanY) * m)));
      c->SetStretchBltMode(FAntiAlias ? HALFTONE : COLORONCOLOR);
      c->SetCopyMode(cmSrcCopy);
      c->CopyRect(dst, FImage->Canvas(), src);
    }
    DrawLandmarks(c);
    if (OnDataRendered)
      OnDataRendered(this, c);
    DrawEmphasizedLandmark(c);
  } else {
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(FColorFrame);
    const TSize ts = c->TextExtent(FEmptyMsg);
    c->TextOut((w - ts.cx) / 2, (h - ts.cy) / 2, FEmptyMsg);
    c->Brush()->SetStyle(bsSolid);
  }
  DrawFrame(c, FFrameStyle, 0, 0, w - 1, h - 1, clWhite, 0xC0C0C0, 0x808080, 0, FColorFrame);
}

void TGeoMap::XorLine(TPoint A, TPoint B) {
  TCanvas *c = Canvas();
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);
  c->Pen()->SetStyle(psSolid);
  c->MoveTo(A.X, A.Y);
  c->LineTo(B.X, B.Y);
  c->Pen()->SetMode(pmCopy);
}

void TGeoMap::XorRect(TPoint A, TPoint B, bool Dotted) {
  TCanvas *c = Canvas();
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clWhite);
  c->Pen()->SetStyle(Dotted ? psDot : psSolid);
  c->Brush()->SetStyle(bsClear);
  c->Rectangle(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X) + 1,
               std::max(A.Y, B.Y) + 1);
  c->Pen()->SetMode(pmCopy);
  c->Pen()->SetStyle(psSolid);
  c->Brush()->SetStyle(bsSolid);
}

} // namespace zyr
