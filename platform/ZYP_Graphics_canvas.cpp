// The paint surface and the canvas's state: target, origin and clip, the
// painter's pen and brush as the tools and pen mode give them, the pen
// position and single pixels.
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Graphics_canvas_p.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>

namespace zyr {

// ---- paint surface ---------------------------------------------------------------------

TPaintSurface::TPaintSurface() = default;
TPaintSurface::TPaintSurface(QImage *Image) : FImage(Image) {}
TPaintSurface::~TPaintSurface() { endPainter(); }

void TPaintSurface::endPainter() {
  if (FPainter && FPainter->isActive())
    FPainter->end();
  FStateOwner = nullptr;
}

void TPaintSurface::SetImage(QImage *Image) {
  endPainter();
  FImage = Image;
  FDevice = nullptr;
  FKeepOpen = false;
}

void TPaintSurface::SetDevice(QPaintDevice *Device, bool KeepOpen) {
  endPainter();
  FImage = nullptr;
  FDevice = Device;
  FKeepOpen = KeepOpen;
}

double TPaintSurface::Ratio() const {
  return FImage != nullptr && !FImage->isNull() ? FImage->devicePixelRatio() : 1.0;
}

bool TPaintSurface::Active() const { return FPainter && FPainter->isActive(); }

void TPaintSurface::End() {
  if (!FKeepOpen)
    endPainter();
}

QPainter *TPaintSurface::Painter() {
  if (FPainter && FPainter->isActive())
    return FPainter.get();
  QPaintDevice *dev = FImage != nullptr ? static_cast<QPaintDevice *>(FImage) : FDevice;
  if (dev == nullptr || (FImage != nullptr && FImage->isNull()))
    return nullptr;
  if (!FPainter)
    FPainter = std::make_unique<QPainter>();
  if (!FPainter->begin(dev))
    return nullptr;
  FPainter->setRenderHint(QPainter::Antialiasing, false);
  FPainter->setRenderHint(QPainter::TextAntialiasing, false);
  FPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  FStateOwner = nullptr;
  return FPainter.get();
}

// ---- canvas ---------------------------------------------------------------------------------

namespace {

QPainter::CompositionMode penComposition(TPenMode m) {
  switch (m) {
  case pmNot: return QPainter::RasterOp_NotDestination;
  case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
  case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
  case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
  case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
  case pmMerge: return QPainter::RasterOp_SourceOrDestination;
  case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
  case pmMask: return QPainter::RasterOp_SourceAndDestination;
  case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
  case pmXor: return QPainter::RasterOp_SourceXorDestination;
  case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
  default: return QPainter::CompositionMode_SourceOver; // black, white, copy, not copy
  }
}

// A colour as a pen mode draws it: the modes that ignore the destination
// become plain colours.
QColor modeColour(TPenMode m, TColor c) {
  switch (m) {
  case pmBlack: return QColor(0, 0, 0);
  case pmWhite: return QColor(255, 255, 255);
  case pmNotCopy: return QColor::fromRgb(~toQRgb(c) | 0xFF000000u);
  default: return toQColor(c);
  }
}

QColor penColour(const TPen &pen) { return modeColour(pen.Mode(), pen.Color()); }

// A pen mode's raster op with the source s fixed, as a function of the
// destination d: every bit of the result is 0, 1, the bit of d or its
// inverse, so the result is (d & keep) ^ flip.
uint32_t rasterOp(QPainter::CompositionMode m, uint32_t s, uint32_t d) {
  switch (m) {
  case QPainter::RasterOp_NotDestination: return ~d;
  case QPainter::RasterOp_SourceOrNotDestination: return s | ~d;
  case QPainter::RasterOp_SourceAndNotDestination: return s & ~d;
  case QPainter::RasterOp_NotSourceOrDestination: return ~s | d;
  case QPainter::RasterOp_NotSourceAndDestination: return ~s & d;
  case QPainter::RasterOp_SourceOrDestination: return s | d;
  case QPainter::RasterOp_NotSourceAndNotDestination: return ~s & ~d;
  case QPainter::RasterOp_SourceAndDestination: return s & d;
  case QPainter::RasterOp_NotSourceOrNotDestination: return ~s | ~d;
  case QPainter::RasterOp_SourceXorDestination: return s ^ d;
  case QPainter::RasterOp_NotSourceXorDestination: return ~(s ^ d);
  default: return s; // an opaque colour over the destination
  }
}

void opMasks(QPainter::CompositionMode m, uint32_t s, uint32_t &keep, uint32_t &flip) {
  const uint32_t r0 = rasterOp(m, s, 0), r1 = rasterOp(m, s, ~0u);
  keep = (r0 ^ r1) & 0x00FFFFFFu;
  flip = r0 & 0x00FFFFFFu;
}

} // namespace

TCanvas::TCanvas() : d(std::make_unique<Impl>()) {}

TCanvas::~TCanvas() { releaseState(); }

// Makes the next drawing call re-apply origin, clip and tools.
void TCanvas::releaseState() {
  if (FSurface != nullptr && FSurface->FStateOwner == this)
    FSurface->FStateOwner = nullptr;
}

void TCanvas::SetSurface(TPaintSurface *Surface) {
  releaseState();
  FSurface = Surface;
}

void TCanvas::SetOrigin(int32_t X, int32_t Y) {
  FOrigin = TPoint(X, Y);
  releaseState();
}

void TCanvas::SetDeviceClip(const TRect &R) {
  FDeviceClip = R;
  FHasDeviceClip = true;
  releaseState();
}

void TCanvas::ClearDeviceClip() {
  FHasDeviceClip = false;
  releaseState();
}

void TCanvas::SetClipRect(const TRect &R) {
  FUserClip = R;
  FHasUserClip = true;
  releaseState();
}

void TCanvas::ClearClipRect() {
  FHasUserClip = false;
  releaseState();
}

QImage *TCanvas::TargetImage() const { return FSurface ? FSurface->FImage : nullptr; }

double TCanvas::ratio() const { return FSurface != nullptr ? FSurface->Ratio() : 1.0; }

// The area drawing may touch, in surface coordinates.
bool TCanvas::deviceClip(TRect &r) const {
  r = TRect(-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF);
  if (FSurface != nullptr) {
    if (FSurface->FImage != nullptr)
      r = TRect(0, 0, LogicalExtent(FSurface->FImage->width(), FSurface->Ratio()),
                LogicalExtent(FSurface->FImage->height(), FSurface->Ratio()));
    else if (FSurface->FDevice != nullptr)
      r = TRect(0, 0, FSurface->FDevice->width(), FSurface->FDevice->height());
  }
  if (FHasDeviceClip && !IntersectRect(r, r, FDeviceClip))
    return false;
  if (FHasUserClip) {
    const TRect u(FUserClip.Left + FOrigin.X, FUserClip.Top + FOrigin.Y,
                  FUserClip.Right + FOrigin.X, FUserClip.Bottom + FOrigin.Y);
    if (!IntersectRect(r, r, u))
      return false;
  }
  return !r.IsEmpty();
}

TRect TCanvas::ClipRect() const {
  TRect r;
  if (!deviceClip(r))
    return TRect();
  return TRect(r.Left - FOrigin.X, r.Top - FOrigin.Y, r.Right - FOrigin.X, r.Bottom - FOrigin.Y);
}

void TCanvas::applyClip(QPainter *p) {
  if (!FHasDeviceClip && !FHasUserClip) {
    p->setClipping(false);
    return;
  }
  TRect r;
  if (!deviceClip(r))
    r = TRect(FOrigin.X, FOrigin.Y, FOrigin.X, FOrigin.Y);
  p->setClipRect(QRect(r.Left - FOrigin.X, r.Top - FOrigin.Y, r.Width(), r.Height()));
}

void TCanvas::activate(QPainter *p) {
  p->setTransform(QTransform::fromTranslate(FOrigin.X, FOrigin.Y));
  applyClip(p);
  d->invalidate();
  FSurface->FStateOwner = this;
}

QPainter *TCanvas::prepare() {
  TPaintSurface *s = FSurface;
  if (s == nullptr || (s->FImage == nullptr && s->FDevice == nullptr))
    throw EInvalidGraphicOperation("Canvas does not allow drawing");
  QPainter *p = s->Painter();
  if (p == nullptr)
    return nullptr;
  if (s->FStateOwner != this)
    activate(p);
  s->MarkDirty();
  return p;
}

QPainter *TCanvas::Painter() {
  QPainter *p = prepare();
  if (p != nullptr)
    FSurface->FStateOwner = nullptr; // the caller may change anything
  return p;
}

void TCanvas::EndPaint() {
  if (FSurface)
    FSurface->End();
}

// Turns the brush into its Qt form after a change.
void TCanvas::realizeBrush() {
  Impl &m = *d;
  m.brushVer = FBrush.Version();
  m.brushColour = toQColor(FBrush.Color());
  switch (FBrush.Style()) {
  case bsSolid: m.brush = QBrush(m.brushColour); break;
  case bsClear: m.brush = QBrush(Qt::NoBrush); break;
  case bsHorizontal: m.brush = QBrush(m.brushColour, Qt::HorPattern); break;
  case bsVertical: m.brush = QBrush(m.brushColour, Qt::VerPattern); break;
  case bsFDiagonal: m.brush = QBrush(m.brushColour, Qt::FDiagPattern); break;
  case bsBDiagonal: m.brush = QBrush(m.brushColour, Qt::BDiagPattern); break;
  case bsCross: m.brush = QBrush(m.brushColour, Qt::CrossPattern); break;
  case bsDiagCross: m.brush = QBrush(m.brushColour, Qt::DiagCrossPattern); break;
  }
  if (m.painterBrush == pbCanvas)
    m.painterBrush = pbUnknown;
}

// Realises pen and brush (when changed) and puts the line pen into the
// painter, with the canvas brush or none.
void TCanvas::usePen(QPainter *p, bool withBrush) {
  Impl &m = *d;
  if (m.brushVer != FBrush.Version())
    realizeBrush();
  if (m.penVer != FPen.Version() || m.penBrushVer != FBrush.Version()) {
    m.penVer = FPen.Version();
    m.penBrushVer = FBrush.Version();
    const QColor c = penColour(FPen);
    m.width = std::max(1, int(FPen.Width()));
    m.wide = m.width > 1;
    m.penVisible = FPen.Style() != psClear && FPen.Mode() != pmNop;
    m.hasBack = false;
    if (!m.penVisible) {
      m.linePen = QPen(Qt::NoPen);
    } else if (m.wide) {
      // Wide GDI pens are solid whatever the style, with round ends and joins.
      m.linePen = QPen(c, m.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    } else {
      m.linePen = QPen(c, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
      m.linePen.setCosmetic(true);
      m.pointPen = m.linePen;
      if (FPen.Style() >= psDash && FPen.Style() <= psDashDotDot) {
        m.linePen.setDashPattern(dashPattern(FPen.Style()));
        // With a solid brush the gaps show the brush colour (opaque
        // background mode).
        if (FBrush.Style() == bsSolid) {
          m.hasBack = true;
          m.backPen = QPen(toQColor(FBrush.Color()), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
          m.backPen.setCosmetic(true);
        }
      }
    }
    // Shapes fill with the brush combined by the pen mode, like the pen.
    m.shapeBrush = m.brush;
    if (m.shapeBrush.style() != Qt::NoBrush)
      m.shapeBrush.setColor(modeColour(FPen.Mode(), FBrush.Color()));
    if (m.painterBrush == pbCanvas)
      m.painterBrush = pbUnknown;
    m.penComp = penComposition(FPen.Mode());
    opMasks(m.penComp, c.rgb(), m.inkKeep, m.inkFlip);
    opMasks(m.penComp, m.hasBack ? m.backPen.color().rgb() : 0u, m.gapKeep, m.gapFlip);
    if (m.painterPen == ppLine || m.painterPen == ppBack)
      m.painterPen = ppUnknown;
  }
  if (m.painterPen != ppLine) {
    p->setPen(m.linePen);
    m.painterPen = ppLine;
  }
  m.setComp(p, m.penComp);
  if (withBrush) {
    if (m.painterBrush != pbCanvas) {
      p->setBrush(m.shapeBrush);
      m.painterBrush = pbCanvas;
    }
  } else if (m.painterBrush != pbNone) {
    p->setBrush(Qt::NoBrush);
    m.painterBrush = pbNone;
  }
}

// Brush realised; copy mode for fills.
void TCanvas::useFill(QPainter *p) {
  if (d->brushVer != FBrush.Version())
    realizeBrush();
  d->setComp(p, QPainter::CompositionMode_SourceOver);
}

// ---- pen position ----

TPoint TCanvas::PenPos() {
  resolvePenPos();
  return FPenPos;
}

void TCanvas::MoveTo(int32_t X, int32_t Y) {
  d->pending = false;
  FPenPos = TPoint(X, Y);
}

// ---- pixels ----

TColor TCanvas::Pixels(int32_t X, int32_t Y) {
  if (FSurface == nullptr)
    throw EInvalidGraphicOperation("Canvas does not allow drawing");
  QImage *img = FSurface->FImage;
  if (img == nullptr || img->isNull())
    return CLR_INVALID;
  const int x = X + FOrigin.X, y = Y + FOrigin.Y;
  const double r = FSurface->Ratio();
  if (FHasDeviceClip || FHasUserClip) {
    TRect clip;
    if (!deviceClip(clip) || !clip.Contains(TPoint(x, y)))
      return CLR_INVALID;
  } else if (x < 0 || y < 0 || x >= LogicalExtent(img->width(), r) ||
             y >= LogicalExtent(img->height(), r)) {
    return CLR_INVALID;
  }
  if (r != 1) {
    // The device pixel at the centre of the canvas pixel.
    const QPoint c = DevicePixelAt(x, y, r);
    if (!img->rect().contains(c))
      return CLR_INVALID;
    return fromQRgb(img->pixel(c));
  }
  return fromQRgb(img->pixel(x, y));
}

void TCanvas::SetPixels(int32_t X, int32_t Y, TColor Color) {
  if (FSurface == nullptr)
    throw EInvalidGraphicOperation("Canvas does not allow drawing");
  QImage *img = FSurface->FImage;
  const int x = X + FOrigin.X, y = Y + FOrigin.Y;
  if (img == nullptr || (!img->isNull() && FSurface->Ratio() != 1)) {
    // Through the painter: at a pixel ratio other than 1 the whole block of
    // device pixels of the canvas pixel.
    QPainter *p = prepare();
    if (p == nullptr)
      return;
    d->setComp(p, QPainter::CompositionMode_SourceOver);
    p->fillRect(QRect(X, Y, 1, 1), toQColor(Color));
    return;
  }
  if (img->isNull())
    return;
  if (FHasDeviceClip || FHasUserClip) {
    TRect clip;
    if (!deviceClip(clip) || !clip.Contains(TPoint(x, y)))
      return;
  } else if (x < 0 || y < 0 || x >= img->width() || y >= img->height()) {
    return;
  }
  // Written straight into the image: the painter, if open, draws into the
  // same memory and holds no copy of it.
  if (img->format() == QImage::Format_RGB32 || img->format() == QImage::Format_ARGB32)
    reinterpret_cast<QRgb *>(img->scanLine(y))[x] = toQRgb(Color);
  else
    img->setPixel(x, y, toQRgb(Color));
  FSurface->MarkDirty();
}

} // namespace zyr
