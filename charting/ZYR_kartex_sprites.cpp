// Marks stamped straight into the chart-area bitmap: each symbol is drawn
// once per pen and brush into a small bitmap, the pixels it sets are kept,
// and every mark of that kind writes those pixels. The result equals the
// symbol drawn on the canvas; only the per-mark drawing cost goes.
#include <algorithm>
#include <cstring>

#include "base/ZYR_zyrbase_draw.h"
#include "charting/ZYR_kartex.h"

namespace zyr {

namespace {

// Half the side of the scratch bitmap: room for every symbol. Wider pens
// than one pixel do not give the same pixels at every position (their
// edges fall between pixels): such marks are drawn on the canvas.
constexpr int32_t kReach = 12;
constexpr int32_t kMaxPen = 1;
// Sprites kept per pass (pens and brushes change rarely within one).
constexpr size_t kMaxSprites = 16;

uint32_t pixelAt(TBitmap &B, int32_t X, int32_t Y) {
  uint32_t v;
  std::memcpy(&v, B.ScanLine(Y) + 4 * X, 4);
  return v;
}

} // namespace

bool TCustomKartex::stampMark(TCanvas *ACanvas, uint8_t MarkType, int32_t X, int32_t Y) {
  TBitmap *b = FDraw.Bitmap;
  if (MarkType < 1 || MarkType > 51 || b == nullptr)
    return false;
  // Within the bitmap and the canvas's clipping rectangle, found once per
  // pass unless a host handler runs between the items.
  TRect &r = FDraw.StampBounds;
  if (!FDraw.StampBoundsKnown || FDraw.StampCanvas != ACanvas || FDraw.StampBitmap != b) {
    FDraw.StampUsable =
        b->Canvas() == ACanvas && b->PixelRatio() == 1 &&
        (b->PixelFormat() == pf32bit || b->PixelFormat() == pfDevice) &&
        !b->Empty() && !ACanvas->IsPrinterCanvas() && ACanvas->Origin() == TPoint(0, 0);
    if (FDraw.StampUsable) {
      r = ACanvas->ClipRect();
      r.Left = std::max(r.Left, 0);
      r.Top = std::max(r.Top, 0);
      r.Right = std::min(r.Right, b->Width());
      r.Bottom = std::min(r.Bottom, b->Height());
      FDraw.StampBits = b->ScanLine(0);
      FDraw.StampStride = b->BytesPerLine();
    }
    FDraw.StampBitmap = b;
    FDraw.StampCanvas = ACanvas;
    FDraw.StampBoundsKnown = true;
  }
  if (!FDraw.StampUsable)
    return false;
  const TPen &pen = *ACanvas->Pen();
  const TBrush &brush = *ACanvas->Brush();
  if (pen.Mode() != pmCopy || pen.Width() > kMaxPen)
    return false;

  TKxMarkSprite *sp = nullptr;
  const auto fits = [&](const TKxMarkSprite &k) {
    return k.MarkType == MarkType && k.PenColor == pen.Color() && k.PenWidth == pen.Width() &&
           k.PenStyle == pen.Style() && k.BrushColor == brush.Color() &&
           k.BrushStyle == brush.Style();
  };
  if (FDraw.LastSprite < FMarkSprites.size() && fits(FMarkSprites[FDraw.LastSprite]))
    sp = &FMarkSprites[FDraw.LastSprite];
  for (size_t i = 0; sp == nullptr && i < FMarkSprites.size(); ++i)
    if (fits(FMarkSprites[i])) {
      sp = &FMarkSprites[i];
      FDraw.LastSprite = i;
    }
  if (sp == nullptr) {
    if (FMarkSprites.size() >= kMaxSprites)
      FMarkSprites.erase(FMarkSprites.begin());
    TKxMarkSprite k;
    k.MarkType = MarkType;
    k.PenColor = pen.Color();
    k.PenWidth = pen.Width();
    k.PenStyle = pen.Style();
    k.BrushColor = brush.Color();
    k.BrushStyle = brush.Style();
    // Drawn on two backgrounds: the pixels that come out equal are the
    // ones the symbol sets.
    const int32_t side = 2 * kReach + 1;
    TBitmap scratch[2];
    const TColor grounds[2] = {0x000000, 0xFFFFFF};
    for (int i = 0; i < 2; ++i) {
      TBitmap &s = scratch[i];
      s.SetPixelFormat(b->PixelFormat());
      s.SetSize(side, side);
      TCanvas &c = *s.Canvas();
      c.Brush()->SetStyle(bsSolid);
      c.Brush()->SetColor(grounds[i]);
      c.FillRect(TRect(0, 0, side, side));
      c.Pen()->SetColor(k.PenColor);
      c.Pen()->SetWidth(k.PenWidth);
      c.Pen()->SetStyle(k.PenStyle);
      c.Pen()->SetMode(pmCopy);
      c.Brush()->SetColor(k.BrushColor);
      c.Brush()->SetStyle(k.BrushStyle);
      DrawMarkOnCanvas(&c, MarkType, kReach, kReach);
      c.EndPaint();
    }
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x) {
        const uint32_t v = pixelAt(scratch[0], x, y);
        if (v == pixelAt(scratch[1], x, y)) {
          k.DX.push_back(x - kReach);
          k.DY.push_back(y - kReach);
          k.Value.push_back(v);
        }
      }
    if (!k.DX.empty()) {
      k.MinDX = *std::min_element(k.DX.begin(), k.DX.end());
      k.MaxDX = *std::max_element(k.DX.begin(), k.DX.end());
      k.MinDY = *std::min_element(k.DY.begin(), k.DY.end());
      k.MaxDY = *std::max_element(k.DY.begin(), k.DY.end());
    }
    FMarkSprites.push_back(std::move(k));
    sp = &FMarkSprites.back();
    FDraw.LastSprite = FMarkSprites.size() - 1;
  }

  uint8_t *bits = FDraw.StampBits;
  const int64_t stride = FDraw.StampStride;
  const size_t n = sp->Value.size();
  if (X + sp->MinDX >= r.Left && X + sp->MaxDX < r.Right && Y + sp->MinDY >= r.Top &&
      Y + sp->MaxDY < r.Bottom) {
    // Wholly inside: no test per pixel.
    if (sp->Stride != stride) {
      sp->Stride = stride;
      sp->Offset.resize(n);
      for (size_t i = 0; i < n; ++i)
        sp->Offset[i] = int64_t(sp->DY[i]) * (stride / 4) + sp->DX[i];
    }
    uint32_t *centre = reinterpret_cast<uint32_t *>(bits + int64_t(Y) * stride) + X;
    const int64_t *off = sp->Offset.data();
    const uint32_t *val = sp->Value.data();
    for (size_t i = 0; i < n; ++i)
      centre[off[i]] = val[i];
  } else {
    for (size_t i = 0; i < n; ++i) {
      const int32_t px = X + sp->DX[i], py = Y + sp->DY[i];
      if (px < r.Left || px >= r.Right || py < r.Top || py >= r.Bottom)
        continue;
      std::memcpy(bits + int64_t(py) * stride + 4 * int64_t(px), &sp->Value[i], 4);
    }
  }
  // As after the symbol drawn on the canvas: the brush keeps its colour
  // and is solid.
  if (brush.Style() != bsSolid)
    ACanvas->Brush()->SetColor(brush.Color());
  return true;
}

} // namespace zyr
