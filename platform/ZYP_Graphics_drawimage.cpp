// The canvas's image drawing: CopyRect, Draw, StretchDraw and DrawImage with
// the copy mode (GDI ternary raster operations), stretch mode, mirroring and
// transparency; DrawWithInset's one-pass copy.
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Graphics_canvas_p.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zyr {

namespace {
// The device pixel where canvas pixel (X, Y) starts at ratio R.
QPoint devicePoint(int X, int Y, double R) {
  if (R == 1)
    return QPoint(X, Y);
  return QPoint(int(std::floor(X * R + 1e-9)), int(std::floor(Y * R + 1e-9)));
}
// The device pixels that R (canvas pixels) covers at ratio Ratio.
QRect deviceRect(const TRect &R, double Ratio) {
  const QPoint a = devicePoint(R.Left, R.Top, Ratio), b = devicePoint(R.Right, R.Bottom, Ratio);
  return QRect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
}
} // namespace

void TCanvas::CopyRect(const TRect &Dest, TCanvas *Canvas, const TRect &Source) {
  if (Canvas == nullptr)
    return;
  QImage *src = Canvas->TargetImage();
  if (src == nullptr || src->isNull())
    return;
  const TRect s(Source.Left + Canvas->FOrigin.X, Source.Top + Canvas->FOrigin.Y,
                Source.Right + Canvas->FOrigin.X, Source.Bottom + Canvas->FOrigin.Y);
  DrawImage(Dest, *src, s);
}

void TCanvas::Draw(int32_t X, int32_t Y, TGraphic *Graphic) {
  if (Graphic == nullptr || Graphic->Empty())
    return;
  Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
}

void TCanvas::DrawWithInset(int32_t X, int32_t Y, TBitmap *Picture, TBitmap *Inset, int32_t IX,
                            int32_t IY) {
  if (Picture == nullptr)
    return;
  TCanvas *pc = Picture->Canvas();
  QImage *pi = pc->TargetImage(), *ti = TargetImage();
  const QImage *ii = Inset != nullptr ? Inset->Image() : nullptr;
  // Both copies plain and whole, between three distinct images.
  const bool plain = ii != nullptr && pc->DrawCopiesAll(IX, IY, Inset) && DrawCopiesAll(X, Y, Picture) &&
                     pi->constBits() != ti->constBits() && pi->constBits() != ii->constBits() &&
                     ti->constBits() != ii->constBits();
  if (!plain) {
    pc->Draw(IX, IY, Inset);
    Draw(X, Y, Picture);
    return;
  }
  // Device pixels from here on (the three images have one ratio).
  const double r = ratio();
  const QPoint io = devicePoint(IX + pc->FOrigin.X, IY + pc->FOrigin.Y, r);
  const QPoint so = devicePoint(X + FOrigin.X, Y + FOrigin.Y, r);
  const QRect inset(io, ii->size());
  const QRect shown(so, pi->size());
  pc->prepare();
  prepare();
  const size_t rowBytes = size_t(pi->width()) * 4, insetBytes = size_t(ii->width()) * 4;
  for (int y = 0; y < pi->height(); ++y) {
    uchar *row = pi->scanLine(y);
    if (y >= inset.top() && y <= inset.bottom())
      std::memcpy(row + size_t(inset.left()) * 4, ii->constScanLine(y - inset.top()), insetBytes);
    std::memcpy(ti->scanLine(shown.top() + y) + size_t(shown.left()) * 4, row, rowBytes);
  }
}

bool TCanvas::DrawCopiesAll(int32_t X, int32_t Y, TBitmap *Picture) const {
  const QImage *ti = TargetImage();
  const QImage *pi = Picture != nullptr ? Picture->Image() : nullptr;
  if (ti == nullptr || pi == nullptr || pi->isNull() || pi->format() != ti->format() ||
      (pi->format() != QImage::Format_RGB32 &&
       pi->format() != QImage::Format_ARGB32_Premultiplied) ||
      Picture->Transparent() || FCopyMode != cmSrcCopy ||
      pi->devicePixelRatio() != ti->devicePixelRatio())
    return false;
  const double r = ti->devicePixelRatio();
  TRect clip, cut;
  if (r == 1) {
    const TRect shown = Bounds(X + FOrigin.X, Y + FOrigin.Y, pi->width(), pi->height());
    return deviceClip(clip) && IntersectRect(cut, clip, shown) && cut == shown;
  }
  // At another ratio: the picture's device pixels fall on whole device
  // pixels of the target, all inside the clip's.
  const double dx = (X + FOrigin.X) * r, dy = (Y + FOrigin.Y) * r;
  if (dx != std::floor(dx) || dy != std::floor(dy) || !deviceClip(clip))
    return false;
  const QRect dc = DeviceCover(clip, r).intersected(ti->rect());
  return dc.contains(QRect(QPoint(int(dx), int(dy)), pi->size()));
}

void TCanvas::StretchDraw(const TRect &R, TGraphic *Graphic) {
  if (Graphic == nullptr || Graphic->Empty())
    return;
  Graphic->Draw(this, R);
}

namespace {

// dest := rop(P, S, D) bit by bit for a GDI ternary raster operation.
inline uint32_t rop3Value(uint8_t rop, uint32_t P, uint32_t S, uint32_t D) {
  switch (rop) {
  case 0xCC: return S;
  case 0x88: return S & D;
  case 0xEE: return S | D;
  case 0x66: return S ^ D;
  case 0x33: return ~S;
  case 0x44: return S & ~D;
  case 0x11: return ~(S | D);
  case 0xBB: return ~S | D;
  case 0x55: return ~D;
  case 0x00: return 0;
  case 0xFF: return 0xFFFFFFFFu;
  case 0xF0: return P;
  case 0x5A: return P ^ D;
  case 0xC0: return P & S;
  default: break;
  }
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (rop & (1u << i))
      r |= ((i & 4) ? P : ~P) & ((i & 2) ? S : ~S) & ((i & 1) ? D : ~D);
  return r;
}

} // namespace

// Combines Src (already of Dest's size) into the target image pixel by pixel.
void TCanvas::rop3(const TRect &Dest, const QImage &Src, uint8_t rop) {
  QImage *img = TargetImage();
  TRect clip, area;
  if (!deviceClip(clip))
    return;
  TRect dd(Dest.Left + FOrigin.X, Dest.Top + FOrigin.Y, Dest.Right + FOrigin.X,
           Dest.Bottom + FOrigin.Y);
  if (!IntersectRect(area, clip, dd))
    return;
  QImage s =
      Src.format() == QImage::Format_RGB32 ? Src : Src.convertToFormat(QImage::Format_RGB32);
  const double r = ratio();
  if (r != 1) {
    // The same operation on the device pixels of the area; Src at the
    // device size of Dest.
    const QRect dr = deviceRect(dd, r), ar = deviceRect(area, r).intersected(img->rect());
    if (s.size() != dr.size())
      s = s.scaled(dr.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    dd = TRect(dr.left(), dr.top(), dr.left() + dr.width(), dr.top() + dr.height());
    area = TRect(ar.left(), ar.top(), ar.left() + ar.width(), ar.top() + ar.height());
  }
  const uint32_t P = FBrush.Style() == bsClear ? 0u : toQRgb(FBrush.Color()) & 0xFFFFFFu;
  const bool direct = img->format() == QImage::Format_RGB32;
  for (int y = area.Top; y < area.Bottom; ++y) {
    const QRgb *srow = reinterpret_cast<const QRgb *>(s.constScanLine(y - dd.Top));
    if (direct) {
      QRgb *drow = reinterpret_cast<QRgb *>(img->scanLine(y));
      for (int x = area.Left; x < area.Right; ++x)
        drow[x] =
            0xFF000000u |
            (rop3Value(rop, P, srow[x - dd.Left] & 0xFFFFFFu, drow[x] & 0xFFFFFFu) & 0xFFFFFFu);
    } else {
      for (int x = area.Left; x < area.Right; ++x)
        img->setPixel(x, y,
                      0xFF000000u | (rop3Value(rop, P, srow[x - dd.Left] & 0xFFFFFFu,
                                               img->pixel(x, y) & 0xFFFFFFu) &
                                     0xFFFFFFu));
    }
  }
}

namespace {
// R with its corners ordered; true when that swapped left and right (or top
// and bottom, in Y).
TRect ordered(const TRect &R, bool &X, bool &Y) {
  X = R.Right < R.Left;
  Y = R.Bottom < R.Top;
  return TRect(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
               std::max(R.Top, R.Bottom));
}
} // namespace

void TCanvas::DrawImage(const TRect &DestRect, const QImage &Image, const TRect &SourceRect,
                        bool Transparent, TColor TransparentRGB) {
  QPainter *p = prepare();
  // A rectangle given right to left (bottom to top) mirrors the picture;
  // reversed in both source and destination it cancels out.
  bool dx, dy, sx, sy;
  const TRect Dest = ordered(DestRect, dx, dy), Source = ordered(SourceRect, sx, sy);
  const bool mirrorX = dx != sx, mirrorY = dy != sy;
  if (p == nullptr || Dest.IsEmpty() || Source.IsEmpty() || Image.isNull())
    return;
  const QRect dst(Dest.Left, Dest.Top, Dest.Width(), Dest.Height());
  // Source in the image's device pixels.
  const double ir = Image.devicePixelRatio();
  QRect srcRect = ir == 1 ? QRect(Source.Left, Source.Top, Source.Width(), Source.Height())
                          : deviceRect(Source, ir);
  const QImage *src = &Image;
  QImage tmp;
  QImage *target = TargetImage();
  const bool same =
      target != nullptr && (&Image == target || Image.constBits() == target->constBits());
  if (same || Transparent || mirrorX || mirrorY) {
    tmp = Image.copy(srcRect);
    if (mirrorX || mirrorY)
      tmp = tmp.mirrored(mirrorX, mirrorY);
    srcRect = QRect(0, 0, tmp.width(), tmp.height());
    src = &tmp;
  }
  if (Transparent) {
    tmp = tmp.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = toQRgb(TransparentRGB) & 0xFFFFFFu;
    for (int y = 0; y < tmp.height(); ++y) {
      QRgb *row = reinterpret_cast<QRgb *>(tmp.scanLine(y));
      for (int x = 0; x < tmp.width(); ++x)
        if ((row[x] & 0xFFFFFFu) == key)
          row[x] = 0;
    }
  }
  const bool stretch = dst.width() != Source.Width() || dst.height() != Source.Height();
  const bool smooth = stretch && FStretchMode == HALFTONE;
  const uint8_t rop = uint8_t((FCopyMode >> 16) & 0xFF);
  if (rop == 0xCC || Transparent || target == nullptr) {
    d->setComp(p, Transparent ? QPainter::CompositionMode_SourceOver
                              : QPainter::CompositionMode_Source);
    if (smooth)
      p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (ir == 1 && ratio() == 1)
      p->drawImage(dst, *src, srcRect);
    else
      p->drawImage(QRectF(dst), *src, QRectF(srcRect));
    if (smooth)
      p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    return;
  }
  QImage piece = src->copy(srcRect);
  if (stretch)
    piece = piece.scaled(deviceRect(Dest, ratio()).size(), Qt::IgnoreAspectRatio,
                         smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
  rop3(Dest, piece, rop);
}

} // namespace zyr
