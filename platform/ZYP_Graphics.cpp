#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_GraphicsTest_p.h"
#include "platform/ZYP_Graphics_canvas_p.h"
#include "platform/ZYP_Graphics_p.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/ZYP_Jpeg.h"

namespace zyr {

// ---- colours -------------------------------------------------------------------

namespace {

// Colours of the classic desktop scheme, used before the application exists
// and for indices the palette has no role for.
constexpr uint32_t kClassic[31] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

TColor fromQColor(const QColor &c) {
  return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

} // namespace

TColor ColorToRGB(TColor Color) {
  if (Color >= 0)
    return Color;
  const int index = Color & 0xFF;
  if (QGuiApplication::instance() == nullptr || index > 30)
    return index <= 30 ? TColor(kClassic[index]) : clBlack;
  const QPalette pal = QGuiApplication::palette();
  using P = QPalette;
  auto role = [&](P::ColorRole r, P::ColorGroup g = P::Active) {
    return fromQColor(pal.color(g, r));
  };
  switch (index) {
  case 0: return role(P::Window);          // scroll bar
  case 1: return role(P::Dark);            // desktop
  case 2: return role(P::Highlight);       // active caption
  case 3: return role(P::Mid);             // inactive caption
  case 4: return role(P::Window);          // menu
  case 5: return role(P::Base);            // window
  case 6: return role(P::Shadow);          // window frame
  case 7: return role(P::WindowText);      // menu text
  case 8: return role(P::Text);            // window text
  case 9: return role(P::HighlightedText); // caption text
  case 10: return role(P::Window);         // active border
  case 11: return role(P::Window);         // inactive border
  case 12: return role(P::Mid);            // application work space
  case 13: return role(P::Highlight);
  case 14: return role(P::HighlightedText);
  case 15: return role(P::Button);            // button face
  case 16: return role(P::Dark);              // button shadow
  case 17: return role(P::Text, P::Disabled); // grey text
  case 18: return role(P::ButtonText);
  case 19: return role(P::WindowText, P::Inactive);
  case 20: return role(P::Light);    // button highlight
  case 21: return role(P::Shadow);   // 3-D dark shadow
  case 22: return role(P::Midlight); // 3-D light
  case 23: return role(P::ToolTipText);
  case 24: return role(P::ToolTipBase);
  case 26: return role(P::Link); // hot light
  case 27: return role(P::Highlight);
  case 28: return role(P::Mid);
  case 29: return role(P::Highlight); // menu highlight
  case 30: return role(P::Window);    // menu bar
  default: return TColor(kClassic[index]);
  }
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0)
    return -1;
  const int64_t p = int64_t(a) * b;
  const int64_t half = (c < 0 ? -int64_t(c) : int64_t(c)) / 2;
  int64_t q;
  if ((p < 0) != (c < 0))
    q = (p - (c < 0 ? -half : half)) / c;
  else
    q = (p + (c < 0 ? -half : half)) / c;
  return int32_t(q);
}

// ---- errors -------------------------------------------------------------------------

EInvalidGraphic::~EInvalidGraphic() = default;
EInvalidGraphicOperation::~EInvalidGraphicOperation() = default;

// ---- pens, brushes, fonts -------------------------------------------------------------

TGraphicsObject::~TGraphicsObject() = default;

void TGraphicsObject::Changed() {
  ++FVersion;
  if (OnChange)
    OnChange(this);
}

TPen::TPen() = default;
TPen::~TPen() = default;

void TPen::Assign(const TPersistent *Source) {
  if (auto *p = dynamic_cast<const TPen *>(Source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}
void TPen::SetColor(TColor c) {
  if (AssignIfChanged(FColor, c))
    Changed();
}
void TPen::SetWidth(int32_t w) {
  if (w < 0)
    w = 0;
  if (AssignIfChanged(FWidth, w))
    Changed();
}
void TPen::SetStyle(TPenStyle s) {
  if (AssignIfChanged(FStyle, s))
    Changed();
}
void TPen::SetMode(TPenMode m) {
  if (AssignIfChanged(FMode, m))
    Changed();
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::Assign(const TPersistent *Source) {
  if (auto *b = dynamic_cast<const TBrush *>(Source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}
void TBrush::SetColor(TColor c) {
  if (c != FColor || FStyle == bsClear) {
    FColor = c;
    if (FStyle == bsClear)
      FStyle = bsSolid;
    Changed();
  }
}
void TBrush::SetStyle(TBrushStyle s) {
  if (AssignIfChanged(FStyle, s))
    Changed();
}

TFont::TFont() {
  if (QGuiApplication::instance() != nullptr) {
    const QFont f = QGuiApplication::font();
    FName = f.family().toStdString();
    if (f.pointSize() > 0)
      FHeight = -MulDiv(f.pointSize(), FPixelsPerInch, 72);
    else if (f.pixelSize() > 0)
      FHeight = -f.pixelSize();
  } else {
    FName = "Sans Serif";
  }
}
TFont::~TFont() = default;

void TFont::Assign(const TPersistent *Source) {
  if (auto *f = dynamic_cast<const TFont *>(Source)) {
    FName = f->FName;
    if (f->FPixelsPerInch != FPixelsPerInch)
      FHeight = -MulDiv(f->Size(), FPixelsPerInch, 72);
    else
      FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FOrientation = f->FOrientation;
    FPitch = f->FPitch;
    FQuality = f->FQuality;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}
void TFont::SetName(const std::string &n) {
  if (!n.empty() && n != FName) {
    FName = n;
    Changed();
  }
}
int32_t TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }
void TFont::SetSize(int32_t points) { SetHeight(-MulDiv(points, FPixelsPerInch, 72)); }
void TFont::SetHeight(int32_t pixels) {
  if (AssignIfChanged(FHeight, pixels))
    Changed();
}
void TFont::SetPixelsPerInch(int32_t ppi) {
  if (ppi > 0 && ppi != FPixelsPerInch) {
    FPixelsPerInch = ppi;
    Changed();
  }
}
void TFont::SetColor(TColor c) {
  if (AssignIfChanged(FColor, c))
    Changed();
}
void TFont::SetStyle(TFontStyles s) {
  if (AssignIfChanged(FStyle, s))
    Changed();
}
void TFont::SetOrientation(int32_t tenths) {
  if (AssignIfChanged(FOrientation, tenths))
    Changed();
}
void TFont::SetPitch(TFontPitch p) {
  if (AssignIfChanged(FPitch, p))
    Changed();
}
void TFont::SetQuality(TFontQuality q) {
  if (AssignIfChanged(FQuality, q))
    Changed();
}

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

// The area drawing may touch, in surface coordinates.
bool TCanvas::deviceClip(TRect &r) const {
  r = TRect(-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF);
  if (FSurface != nullptr) {
    if (FSurface->FImage != nullptr)
      r = TRect(0, 0, FSurface->FImage->width(), FSurface->FImage->height());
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

QFont MakeQFont(const TFont &F) {
  QFont f(QString::fromStdString(F.Name()));
  // fqDefault leaves the strategy unset, so that it comes from the
  // application font (the desktop's choice) when the text is drawn.
  if (F.Quality() == fqAntialiased)
    f.setStyleStrategy(QFont::PreferAntialias);
  else if (F.Quality() == fqNonAntialiased)
    f.setStyleStrategy(QFont::NoAntialias);
  const TFontStyles st = F.Style();
  f.setBold(st.Contains(fsBold));
  f.setItalic(st.Contains(fsItalic));
  f.setUnderline(st.Contains(fsUnderline));
  f.setStrikeOut(st.Contains(fsStrikeOut));
  if (F.Pitch() == fpFixed) {
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  }
  int h = F.Height();
  if (h < 0) {
    f.setPixelSize(std::max(1, -h));
  } else if (h > 0) {
    // A cell height: scale the em size so that ascent + descent fit it.
    f.setPixelSize(h);
    const int cell = QFontMetrics(f).height();
    if (cell > 0 && cell != h)
      f.setPixelSize(std::max(1, int(std::lround(double(h) * h / cell))));
  } else {
    f.setPixelSize(
        std::max(1, MulDiv(QGuiApplication::instance() ? QGuiApplication::font().pointSize() : 9,
                           F.PixelsPerInch(), 72)));
  }
  return f;
}

void TCanvas::realizeFont() {
  Impl &m = *d;
  if (m.fontVer == FFont.Version() && m.fm)
    return;
  if (m.pending)
    resolvePenPos();
  m.fontVer = FFont.Version();
  const QFont f = MakeQFont(FFont);
  m.font = f;
  m.fm.emplace(f);
  m.ascent = m.fm->ascent();
  m.height = m.fm->height();
  m.angle = FFont.Orientation() / 10.0;
  m.textPen = QPen(toQColor(FFont.Color()));
}

void TCanvas::useText(QPainter *p) {
  Impl &m = *d;
  realizeFont();
  if (m.painterFontVer != m.fontVer) {
    p->setFont(m.font);
    m.painterFontVer = m.fontVer;
    if (m.painterPen == ppText)
      m.painterPen = ppUnknown;
  }
  if (m.painterPen != ppText) {
    p->setPen(m.textPen);
    m.painterPen = ppText;
  }
  if (m.brushVer != FBrush.Version())
    realizeBrush();
  m.setComp(p, QPainter::CompositionMode_SourceOver);
}

void TCanvas::resolvePenPos() {
  Impl &m = *d;
  if (!m.pending)
    return;
  m.pending = false;
  FPenPos = TPoint(m.pendingX + m.fm->horizontalAdvance(m.text[m.textIndex]), m.pendingY);
}

TPoint TCanvas::PenPos() {
  resolvePenPos();
  return FPenPos;
}

void TCanvas::MoveTo(int32_t X, int32_t Y) {
  d->pending = false;
  FPenPos = TPoint(X, Y);
}

void TCanvas::FillRect(const TRect &R) {
  QPainter *p = prepare();
  if (p == nullptr || R.IsEmpty() || FBrush.Style() == bsClear)
    return;
  useFill(p);
  p->fillRect(QRect(R.Left, R.Top, R.Width(), R.Height()), d->brush);
}

void TCanvas::FrameRect(const TRect &R) {
  QPainter *p = prepare();
  if (p == nullptr || R.IsEmpty() || FBrush.Style() == bsClear)
    return;
  useFill(p);
  const QBrush &b = d->brush;
  const int w = R.Width(), h = R.Height();
  p->fillRect(QRect(R.Left, R.Top, w, 1), b);
  if (h > 1)
    p->fillRect(QRect(R.Left, R.Bottom - 1, w, 1), b);
  if (h > 2) {
    p->fillRect(QRect(R.Left, R.Top + 1, 1, h - 2), b);
    if (w > 1)
      p->fillRect(QRect(R.Right - 1, R.Top + 1, 1, h - 2), b);
  }
}

void TCanvas::FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle FillStyle) {
  QPainter *p = prepare();
  QImage *img = TargetImage();
  if (p == nullptr || img == nullptr || FBrush.Style() == bsClear)
    return;
  TRect clip;
  if (!deviceClip(clip))
    return;
  const int sx = X + FOrigin.X, sy = Y + FOrigin.Y;
  if (!clip.Contains(TPoint(sx, sy)))
    return;
  const QRgb ref = toQRgb(Color) & 0xFFFFFFu;
  // 32-bit pixels are read straight from their rows (QImage::pixel per
  // pixel was most of the time of a fill); through the const image, so that
  // the painter's image is not detached.
  const QImage *cimg = img;
  const bool direct =
      cimg->format() == QImage::Format_RGB32 || cimg->format() == QImage::Format_ARGB32;
  auto inside = [&](int x, int y) {
    const QRgb v = (direct ? reinterpret_cast<const QRgb *>(cimg->constScanLine(y))[x]
                           : cimg->pixel(x, y)) &
                   0xFFFFFFu;
    return FillStyle == fsSurface ? v == ref : v != ref;
  };
  if (!inside(sx, sy))
    return;
  const int cw = clip.Width(), ch = clip.Height();
  std::vector<uint8_t> seen(size_t(cw) * size_t(ch), 0);
  struct Span {
    int x, y;
  };
  std::vector<Span> stack{{sx, sy}};
  std::vector<QRect> spans;
  while (!stack.empty()) {
    const Span s = stack.back();
    stack.pop_back();
    uint8_t *row = &seen[size_t(s.y - clip.Top) * size_t(cw)];
    if (row[s.x - clip.Left] || !inside(s.x, s.y))
      continue;
    int l = s.x, r = s.x;
    while (l - 1 >= clip.Left && !row[l - 1 - clip.Left] && inside(l - 1, s.y))
      --l;
    while (r + 1 < clip.Right && !row[r + 1 - clip.Left] && inside(r + 1, s.y))
      ++r;
    for (int x = l; x <= r; ++x)
      row[x - clip.Left] = 1;
    spans.emplace_back(l - FOrigin.X, s.y - FOrigin.Y, r - l + 1, 1);
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < clip.Top || ny >= clip.Bottom)
        continue;
      const uint8_t *nrow = &seen[size_t(ny - clip.Top) * size_t(cw)];
      bool inRun = false;
      for (int x = l; x <= r; ++x) {
        const bool ok = !nrow[x - clip.Left] && inside(x, ny);
        if (ok && !inRun)
          stack.push_back({x, ny});
        inRun = ok;
      }
    }
  }
  (void)ch;
  useFill(p);
  for (const QRect &s : spans)
    p->fillRect(s, d->brush);
}

TColor TCanvas::Pixels(int32_t X, int32_t Y) {
  if (FSurface == nullptr)
    throw EInvalidGraphicOperation("Canvas does not allow drawing");
  QImage *img = FSurface->FImage;
  if (img == nullptr || img->isNull())
    return CLR_INVALID;
  const int x = X + FOrigin.X, y = Y + FOrigin.Y;
  if (FHasDeviceClip || FHasUserClip) {
    TRect clip;
    if (!deviceClip(clip) || !clip.Contains(TPoint(x, y)))
      return CLR_INVALID;
  } else if (x < 0 || y < 0 || x >= img->width() || y >= img->height()) {
    return CLR_INVALID;
  }
  return fromQRgb(img->pixel(x, y));
}

void TCanvas::SetPixels(int32_t X, int32_t Y, TColor Color) {
  if (FSurface == nullptr)
    throw EInvalidGraphicOperation("Canvas does not allow drawing");
  QImage *img = FSurface->FImage;
  const int x = X + FOrigin.X, y = Y + FOrigin.Y;
  if (img == nullptr) {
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

// ---- text ----

namespace {
TTextObserver gTextObserver;

// Reports a text drawn on an image to the test observer: its colour and
// the most frequent other colour in Cell (device coordinates).
void observeText(const QImage *img, QRect Cell, const std::string &Text, TColor Font) {
  if (img == nullptr || img->isNull())
    return;
  Cell = Cell.intersected(img->rect());
  const QRgb ink = qRgb(GetRValue(Font), GetGValue(Font), GetBValue(Font)) & 0xFFFFFFu;
  std::vector<std::pair<QRgb, int>> counts;
  for (int y = Cell.top(); y <= Cell.bottom(); ++y)
    for (int x = Cell.left(); x <= Cell.right(); ++x) {
      const QRgb c = img->pixel(x, y) & 0xFFFFFFu;
      if (c == ink)
        continue;
      auto it = std::find_if(counts.begin(), counts.end(), [c](auto &e) { return e.first == c; });
      if (it == counts.end())
        counts.emplace_back(c, 1);
      else
        ++it->second;
    }
  if (counts.empty())
    return;
  const auto best = std::max_element(counts.begin(), counts.end(),
                                     [](auto &a, auto &b) { return a.second < b.second; });
  const QRgb b = best->first;
  gTextObserver(Text, Font, int32_t(RGB(uint8_t(qRed(b)), uint8_t(qGreen(b)), uint8_t(qBlue(b)))));
}
} // namespace

void SetTextObserver(TTextObserver Observer) { gTextObserver = std::move(Observer); }

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string &Text) {
  QPainter *p = prepare();
  if (p == nullptr) {
    realizeFont();
    d->toQ(Text);
    d->pending = true;
    d->pendingX = X;
    d->pendingY = Y;
    return;
  }
  useText(p);
  Impl &m = *d;
  const QString &s = m.toQ(Text);
  const bool opaque = FBrush.Style() == bsSolid;
  const uint32_t ha = FTextAlign & 6u, va = FTextAlign & 24u;
  int w = -1;
  if (opaque || ha != TA_LEFT)
    w = m.fm->horizontalAdvance(s);
  const int dx = ha == TA_RIGHT ? -w : ha == TA_CENTER ? -(w / 2) : 0;
  const int dy = va == TA_BASELINE ? -m.ascent : va == TA_BOTTOM ? -m.height : 0;
  if (m.angle == 0) {
    if (opaque && w > 0)
      p->fillRect(QRect(X + dx, Y + dy, w, m.height), m.brushColour);
    p->drawText(QPoint(X + dx, Y + dy + m.ascent), s);
  } else {
    const QTransform saved = p->transform();
    p->translate(X, Y);
    p->rotate(-m.angle);
    if (opaque && w > 0)
      p->fillRect(QRect(dx, dy, w, m.height), m.brushColour);
    p->drawText(QPoint(dx, dy + m.ascent), s);
    p->setTransform(saved);
  }
  if (gTextObserver) {
    const int tw = w >= 0 ? w : m.fm->horizontalAdvance(s);
    QTransform t = p->transform();
    if (m.angle != 0)
      t = QTransform(t).translate(X, Y).rotate(-m.angle).translate(-X, -Y);
    const QRect cell = t.mapRect(QRect(X + dx, Y + dy, tw, m.height));
    observeText(FSurface != nullptr ? FSurface->FImage : nullptr, cell, Text,
                ColorToRGB(FFont.Color()));
  }
  if (w >= 0) {
    m.pending = false;
    FPenPos = TPoint(X + w, Y);
  } else {
    // The width is measured only when the pen position is asked for.
    m.pending = true;
    m.pendingX = X;
    m.pendingY = Y;
  }
}

void TCanvas::TextRect(const TRect &R, int32_t X, int32_t Y, const std::string &Text) {
  QPainter *p = prepare();
  if (p == nullptr)
    return;
  useText(p);
  Impl &m = *d;
  const QString &s = m.toQ(Text);
  m.pending = false;
  const QRect r(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height()));
  p->save();
  p->setClipRect(r, Qt::IntersectClip);
  if (FBrush.Style() == bsSolid)
    p->fillRect(r, m.brushColour);
  const uint32_t ha = FTextAlign & 6u, va = FTextAlign & 24u;
  const int w = ha != TA_LEFT ? m.fm->horizontalAdvance(s) : 0;
  const int dx = ha == TA_RIGHT ? -w : ha == TA_CENTER ? -(w / 2) : 0;
  const int dy = va == TA_BASELINE ? -m.ascent : va == TA_BOTTOM ? -m.height : 0;
  p->drawText(QPoint(X + dx, Y + dy + m.ascent), s);
  if (gTextObserver) {
    const int tw = m.fm->horizontalAdvance(s);
    const QRect cell =
        p->transform().mapRect(QRect(X + dx, Y + dy, tw, m.height).intersected(r));
    observeText(FSurface != nullptr ? FSurface->FImage : nullptr, cell, Text,
                ColorToRGB(FFont.Color()));
  }
  p->restore();
}

int32_t TCanvas::TextWidth(const std::string &Text) { return TextExtent(Text).cx; }
int32_t TCanvas::TextHeight(const std::string &Text) { return TextExtent(Text).cy; }

TSize TCanvas::TextExtent(const std::string &Text) {
  realizeFont();
  if (d->pending)
    resolvePenPos();
  const QString &s = d->toQ(Text);
  return TSize(d->fm->horizontalAdvance(s), d->height);
}

// ---- images ----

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
  const TRect inset = Bounds(IX + pc->FOrigin.X, IY + pc->FOrigin.Y, ii->width(), ii->height());
  const TRect shown = Bounds(X + FOrigin.X, Y + FOrigin.Y, pi->width(), pi->height());
  pc->prepare();
  prepare();
  const size_t rowBytes = size_t(pi->width()) * 4, insetBytes = size_t(ii->width()) * 4;
  for (int y = 0; y < pi->height(); ++y) {
    uchar *row = pi->scanLine(y);
    if (y >= inset.Top && y < inset.Bottom)
      std::memcpy(row + size_t(inset.Left) * 4, ii->constScanLine(y - inset.Top), insetBytes);
    std::memcpy(ti->scanLine(shown.Top + y) + size_t(shown.Left) * 4, row, rowBytes);
  }
}

bool TCanvas::DrawCopiesAll(int32_t X, int32_t Y, TBitmap *Picture) const {
  const QImage *ti = TargetImage();
  const QImage *pi = Picture != nullptr ? Picture->Image() : nullptr;
  if (ti == nullptr || pi == nullptr || pi->isNull() || pi->format() != ti->format() ||
      (pi->format() != QImage::Format_RGB32 &&
       pi->format() != QImage::Format_ARGB32_Premultiplied) ||
      Picture->Transparent() || FCopyMode != cmSrcCopy)
    return false;
  const TRect shown = Bounds(X + FOrigin.X, Y + FOrigin.Y, pi->width(), pi->height());
  TRect clip, r;
  return deviceClip(clip) && IntersectRect(r, clip, shown) && r == shown;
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
  const TRect dd(Dest.Left + FOrigin.X, Dest.Top + FOrigin.Y, Dest.Right + FOrigin.X,
                 Dest.Bottom + FOrigin.Y);
  if (!IntersectRect(area, clip, dd))
    return;
  const QImage s =
      Src.format() == QImage::Format_RGB32 ? Src : Src.convertToFormat(QImage::Format_RGB32);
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
  QRect srcRect(Source.Left, Source.Top, Source.Width(), Source.Height());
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
  const bool stretch = dst.size() != srcRect.size();
  const bool smooth = stretch && FStretchMode == HALFTONE;
  const uint8_t rop = uint8_t((FCopyMode >> 16) & 0xFF);
  if (rop == 0xCC || Transparent || target == nullptr) {
    d->setComp(p, Transparent ? QPainter::CompositionMode_SourceOver
                              : QPainter::CompositionMode_Source);
    if (smooth)
      p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(dst, *src, srcRect);
    if (smooth)
      p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    return;
  }
  QImage piece = src->copy(srcRect);
  if (stretch)
    piece = piece.scaled(dst.size(), Qt::IgnoreAspectRatio,
                         smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
  rop3(Dest, piece, rop);
}

// ---- graphics ----------------------------------------------------------------------------

TGraphic::~TGraphic() = default;

void TGraphic::LoadFromFile(const std::string &FileName) {
  TFileStream fs(FileName, fmOpenRead);
  LoadFromStream(fs);
}

namespace {
// The whole encoded image is made first, so that a refusal or an encoder
// failure leaves the file untouched; then it replaces the file in one step.
void saveEncoded(const std::string &FileName, const std::function<void(TStream &)> &Encode) {
  TMemoryStream encoded;
  Encode(encoded);
  TFileStream fs(FileName, fmCreate);
  encoded.SaveToStream(fs);
  fs.Close();
}
} // namespace

void TGraphic::SaveToFile(const std::string &FileName) {
  if (Empty())
    throw EInvalidGraphicOperation("Cannot save an empty image");
  saveEncoded(FileName, [this](TStream &s) { SaveToStream(s); });
}

void TGraphic::SetTransparent(bool v) {
  if (AssignIfChanged(FTransparent, v))
    Changed();
}

void TGraphic::Changed() {
  if (OnChange)
    OnChange(this);
}

void TGraphic::Progress(TProgressStage Stage, uint8_t Percent) {
  if (OnProgress)
    OnProgress(this, Stage, Percent, false, TRect(0, 0, Width(), Height()), std::string());
}

// ---- bitmap ---------------------------------------------------------------------------------

namespace {

QImage::Format qtFormat(TPixelFormat pf) {
  switch (pf) {
  case pf15bit: return QImage::Format_RGB555;
  case pf16bit: return QImage::Format_RGB16;
  case pf24bit: return QImage::Format_BGR888;
  default: return QImage::Format_RGB32;
  }
}

std::vector<uint8_t> readRest(TStream &Stream) {
  const int64_t n = Stream.Size() - Stream.Position();
  std::vector<uint8_t> buf(size_t(std::max<int64_t>(0, n)));
  if (!buf.empty())
    Stream.ReadBuffer(buf.data(), int64_t(buf.size()));
  return buf;
}

} // namespace

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()), FSurface(FImage.get()) {
  FCanvas.SetSurface(&FSurface);
}

TBitmap::TBitmap(int32_t AWidth, int32_t AHeight) : TBitmap() { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap() { FCanvas.SetSurface(nullptr); }

int32_t TBitmap::Width() const { return FWidth; }
int32_t TBitmap::Height() const { return FHeight; }

void TBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (AWidth == FWidth && AHeight == FHeight)
    return;
  FSurface.End();
  ownsItsPixels();
  FWidth = AWidth;
  FHeight = AHeight;
  if (AWidth == 0 || AHeight == 0) {
    *FImage = QImage();
  } else {
    QImage n(AWidth, AHeight, qtFormat(FPixelFormat));
    if (n.isNull())
      throw EOutOfMemory("Out of memory for a bitmap of " + std::to_string(AWidth) + " x " +
                         std::to_string(AHeight) + " pixels");
    n.fill(Qt::white);
    if (!FImage->isNull()) {
      QPainter q(&n);
      q.setCompositionMode(QPainter::CompositionMode_Source);
      q.drawImage(0, 0, *FImage);
    }
    *FImage = std::move(n);
  }
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat pf) {
  if (pf == FPixelFormat)
    return;
  if (pf != pfDevice && pf != pf15bit && pf != pf16bit && pf != pf24bit && pf != pf32bit)
    throw EInvalidGraphicOperation("Unsupported pixel format");
  FSurface.End();
  const QImage::Format f = qtFormat(pf);
  if (!FImage->isNull() && FImage->format() != f) {
    *FImage = FImage->convertToFormat(f);
    ownsItsPixels();
  }
  FPixelFormat = pf;
  Changed();
}

uint8_t *TBitmap::ScanLine(int32_t Row) {
  if (Row < 0 || Row >= FHeight || FImage->isNull())
    throw EInvalidGraphicOperation("Scan line index out of range");
  return FImage->scanLine(Row);
}

int32_t TBitmap::BytesPerLine() const {
  if (FImage->isNull())
    return 0;
  // Borrowed pixels are copied on the way to a writable scan line, into
  // rows of their own length.
  if (FBorrowed)
    return int32_t((int64_t(FImage->width()) * FImage->depth() + 31) / 32 * 4);
  return int32_t(FImage->bytesPerLine());
}

// After the pixels were replaced by pixels of the bitmap's own.
void TBitmap::ownsItsPixels() {
  FOwn.reset();
  FInPlace = false;
  FBorrowed = false;
}

bool TBitmap::partOf(TBitmap *Source, const TRect &Part) const {
  const QImage *s = Source != nullptr ? Source->FImage.get() : nullptr;
  TRect r;
  return s != nullptr && Source != this && !s->isNull() && !Part.IsEmpty() &&
         s->format() == qtFormat(FPixelFormat) && s->depth() == 32 &&
         IntersectRect(r, Part, TRect(0, 0, s->width(), s->height())) && r == Part;
}

void TBitmap::DrawInto(TBitmap *Source, const TRect &Part) {
  if (!partOf(Source, Part))
    throw EInvalidGraphicOperation("No part of a bitmap to draw into");
  GiveBack();
  FSurface.End();
  Source->FSurface.End();
  QImage &s = *Source->FImage;
  // scanLine gives the source memory of its own, unshared, first.
  FOwn = std::make_unique<QImage>();
  FOwn->swap(*FImage);
  *FImage = QImage(s.scanLine(Part.Top) + size_t(Part.Left) * 4, Part.Width(), Part.Height(),
                   s.bytesPerLine(), s.format());
  FWidth = Part.Width();
  FHeight = Part.Height();
  FInPlace = true;
}

namespace {
void releaseKept(void *Kept) { delete static_cast<QImage *>(Kept); }
} // namespace

void TBitmap::Borrow(TBitmap *Source, const TRect &Part) {
  if (!partOf(Source, Part))
    throw EInvalidGraphicOperation("No part of a bitmap to borrow");
  FSurface.End();
  Source->FSurface.End();
  // The source's memory stays alive and unchanged as long as the rows
  // below are read: a write to the source copies them first.
  auto *kept = new QImage(*Source->FImage);
  QImage view(kept->constScanLine(Part.Top) + size_t(Part.Left) * 4, Part.Width(), Part.Height(),
              kept->bytesPerLine(), kept->format(), releaseKept, kept);
  if (!FInPlace) {
    FOwn = std::make_unique<QImage>();
    FOwn->swap(*FImage);
  }
  FImage->swap(view);
  FWidth = Part.Width();
  FHeight = Part.Height();
  FInPlace = true;
  FBorrowed = true;
}

void TBitmap::GiveBack() {
  if (!FInPlace)
    return;
  FSurface.End();
  const QSize size = FImage->size();
  if (FOwn && FOwn->size() == size && FOwn->format() == FImage->format() && FOwn->isDetached())
    FImage->swap(*FOwn);
  else
    *FImage = QImage(size, FImage->format());
  ownsItsPixels();
  if (FImage->isNull() && !size.isEmpty())
    throw EOutOfMemory("Out of memory for a bitmap of " + std::to_string(size.width()) + " x " +
                       std::to_string(size.height()) + " pixels");
}

TColor TBitmap::TransparentColor() {
  if (FTransparentMode == tmFixed)
    return FTransparentColor;
  if (FImage->isNull())
    return clDefault;
  return fromQRgb(FImage->pixel(0, FHeight - 1));
}

void TBitmap::SetTransparentColor(TColor c) {
  FTransparentColor = c;
  FTransparentMode = c == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode m) {
  if (AssignIfChanged(FTransparentMode, m))
    Changed();
}

void TBitmap::setImageData(const QImage &img) {
  FSurface.End();
  ownsItsPixels();
  if (img.isNull()) {
    *FImage = QImage();
    FWidth = FHeight = 0;
  } else {
    const QImage::Format f = qtFormat(FPixelFormat);
    // A deep copy: the image must not share memory with anything while a
    // painter draws into it.
    *FImage = img.format() == f ? img.copy() : img.convertToFormat(f);
    if (FImage->isNull())
      throw EOutOfMemory("Out of memory for a bitmap of " + std::to_string(img.width()) + " x " +
                         std::to_string(img.height()) + " pixels");
    FWidth = FImage->width();
    FHeight = FImage->height();
  }
}

void TBitmap::SetImage(const QImage &Image) {
  setImageData(Image);
  Changed();
}

void TBitmap::Assign(const TPersistent *Source) {
  if (Source == nullptr) {
    setImageData(QImage());
    Changed();
    return;
  }
  if (auto *b = dynamic_cast<const TBitmap *>(Source)) {
    if (b == this)
      return;
    const_cast<TBitmap *>(b)->FSurface.End();
    FSurface.End();
    FPixelFormat = b->FPixelFormat;
    *FImage = b->FImage->copy();
    ownsItsPixels();
    FWidth = b->FWidth;
    FHeight = b->FHeight;
    FTransparent = b->FTransparent;
    FTransparentColor = b->FTransparentColor;
    FTransparentMode = b->FTransparentMode;
    Changed();
    return;
  }
  if (auto *pic = dynamic_cast<const TPicture *>(Source)) {
    Assign(pic->Graphic());
    return;
  }
  if (auto *g = dynamic_cast<const TGraphic *>(Source)) {
    if (auto *j = dynamic_cast<const TJPEGImage *>(g)) {
      setImageData(j->Bitmap() != nullptr && j->Bitmap()->Image() != nullptr ? *j->Bitmap()->Image()
                                                                             : QImage());
      Changed();
      return;
    }
    FSurface.End();
    *FImage = QImage();
    ownsItsPixels();
    FWidth = FHeight = 0;
    SetSize(g->Width(), g->Height());
    const TCopyMode cm = FCanvas.CopyMode();
    FCanvas.SetCopyMode(cmSrcCopy);
    const_cast<TGraphic *>(g)->Draw(&FCanvas, TRect(0, 0, FWidth, FHeight));
    FCanvas.SetCopyMode(cm);
    FSurface.End();
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

namespace {

uint32_t le32(const std::vector<uint8_t> &d, size_t at) {
  return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
         uint32_t(d[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t> &d, size_t at) { return uint16_t(d[at] | d[at + 1] << 8); }
uint32_t be32(const std::vector<uint8_t> &d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 |
         uint32_t(d[at + 3]);
}

// The pixel count a BMP file's header gives, after checking that the file
// holds all the pixel data the header announces (the toolkit's reader would
// otherwise leave the missing rows as they came from memory); -1 when not.
int64_t bmpPixels(const std::vector<uint8_t> &d) {
  if (d.size() < 26)
    return -1;
  const uint64_t off = le32(d, 10), hdr = le32(d, 14);
  int64_t w, h;
  uint32_t bpp, compression = 0, sizeImage = 0;
  if (hdr == 12) { // core header: 16-bit sizes
    w = le16(d, 18);
    h = le16(d, 20);
    bpp = le16(d, 24);
  } else if (hdr >= 40 && d.size() >= 38) {
    w = int32_t(le32(d, 18));
    h = int32_t(le32(d, 22));
    bpp = le16(d, 28);
    compression = le32(d, 30);
    sizeImage = le32(d, 34);
  } else {
    return -1;
  }
  if (h < 0)
    h = -h; // rows stored top down
  if (w <= 0 || h <= 0)
    return -1;
  uint64_t need;
  switch (compression) {
  case 0:   // plain rows
  case 3:   // bit fields
  case 6: { // bit fields with alpha
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
      return -1;
    const uint64_t stride = (uint64_t(w) * bpp + 31) / 32 * 4;
    need = off + stride * uint64_t(h);
    break;
  }
  case 1: // run-length coded: the header must give the coded size
  case 2:
    if (sizeImage == 0)
      return -1;
    need = off + sizeImage;
    break;
  default: return -1;
  }
  if (need > d.size())
    return -1;
  return w * h;
}

// The pixel count of a PNG file's header; -1 when it has none. A PNG side
// is at most 2^31 - 1 pixels; larger header values are no image.
int64_t pngPixels(const std::vector<uint8_t> &d) {
  if (d.size() < 24)
    return -1;
  const int64_t w = be32(d, 16), h = be32(d, 20);
  constexpr int64_t kMaxSide = 0x7fffffff;
  return w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ? -1 : w * h;
}

// Images up to this many pixels (the largest map image) load whatever the
// toolkit's default allocation limit is.
constexpr int64_t kLargeImagePixels = 38000000;

// Decodes the data; for an image of at most kLargeImagePixels the
// toolkit's allocation limit is raised to what it needs (4 bytes a pixel)
// for this read only.
QImage decodeImage(const std::vector<uint8_t> &data, const char *fmt, int64_t pixels) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char *>(data.data()), qsizetype(data.size()));
  QBuffer buf;
  buf.setData(bytes);
  buf.open(QIODevice::ReadOnly);
  QImageReader reader(&buf, fmt);
  const int limit = QImageReader::allocationLimit(); // MB, 0 = none
  // Only images up to kLargeImagePixels are weighed: a header may claim
  // up to 2^62 pixels, whose byte count does not fit 64 bits.
  const bool large = pixels <= kLargeImagePixels;
  const int64_t needMB = large ? pixels * 4 / (1 << 20) + 1 : 0;
  const bool raise = limit > 0 && large && needMB > limit;
  if (raise)
    QImageReader::setAllocationLimit(int(needMB));
  QImage img = reader.read();
  if (raise)
    QImageReader::setAllocationLimit(limit);
  return img;
}

} // namespace

void TBitmap::LoadFromStream(TStream &Stream) {
  const std::vector<uint8_t> data = readRest(Stream);
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  const char *fmt = nullptr;
  int64_t pixels = -1;
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') {
    fmt = "BMP";
    pixels = bmpPixels(data);
  } else if (data.size() >= 8 && std::equal(png, png + 8, data.begin())) {
    fmt = "PNG";
    pixels = pngPixels(data);
  }
  if (fmt == nullptr || pixels < 0)
    throw EInvalidGraphic("Bitmap image is not valid");
  Progress(psStarting, 0);
  const QImage img = decodeImage(data, fmt, pixels);
  if (img.isNull())
    throw EInvalidGraphic("Bitmap image is not valid");
  setImageData(img);
  Progress(psEnding, 100);
  Changed();
}

void TBitmap::SaveToStream(TStream &Stream) { SaveToStream(Stream, bffBMP); }

void TBitmap::SaveToStream(TStream &Stream, TBitmapFileFormat Format) {
  FSurface.End();
  if (FImage->isNull())
    throw EInvalidGraphicOperation("Cannot save an empty bitmap");
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  // BMP files hold 24 bits per pixel here, whatever the format in memory.
  const QImage out = Format == bffBMP && FImage->format() != QImage::Format_BGR888
                         ? FImage->convertToFormat(QImage::Format_RGB888)
                         : *FImage;
  if (!out.save(&buf, Format == bffPNG ? "PNG" : "BMP"))
    throw EInvalidGraphic("Cannot write the bitmap");
  Stream.WriteBuffer(bytes.constData(), bytes.size());
}

void TBitmap::SaveToFile(const std::string &FileName) {
  std::string ext;
  const size_t dot = FileName.find_last_of('.');
  if (dot != std::string::npos && FileName.find('/', dot) == std::string::npos)
    ext = FileName.substr(dot);
  for (char &c : ext)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  saveEncoded(FileName, [&](TStream &s) { SaveToStream(s, ext == ".png" ? bffPNG : bffBMP); });
}

void TBitmap::Draw(TCanvas *ACanvas, const TRect &R) {
  if (ACanvas == nullptr || FImage->isNull())
    return;
  ACanvas->DrawImage(R, *FImage, TRect(0, 0, FWidth, FHeight), FTransparent,
                     FTransparent ? ColorToRGB(TransparentColor()) : 0);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto b = std::make_unique<TBitmap>();
  b->Assign(this);
  return b;
}

// ---- picture -------------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::setOwned(std::unique_ptr<TGraphic> g) {
  FGraphic = std::move(g);
  if (FGraphic)
    FGraphic->OnProgress = [this](TObject *, TProgressStage st, uint8_t pc, bool redraw,
                                  const TRect &r, const std::string &msg) {
      if (OnProgress)
        OnProgress(this, st, pc, redraw, r, msg);
    };
  if (OnChange)
    OnChange(this);
}

void TPicture::SetGraphic(const TGraphic *Value) {
  setOwned(Value != nullptr ? Value->Clone() : nullptr);
}

void TPicture::Assign(const TPersistent *Source) {
  if (Source == nullptr) {
    setOwned(nullptr);
    return;
  }
  if (auto *p = dynamic_cast<const TPicture *>(Source)) {
    if (p != this)
      SetGraphic(p->Graphic());
    return;
  }
  if (auto *g = dynamic_cast<const TGraphic *>(Source)) {
    SetGraphic(g);
    return;
  }
  TPersistent::Assign(Source);
}

void TPicture::AssignTo(TPersistent *Dest) const {
  if (auto *g = dynamic_cast<TGraphic *>(Dest)) {
    g->Assign(FGraphic.get());
    return;
  }
  TPersistent::AssignTo(Dest);
}

TBitmap *TPicture::Bitmap() {
  if (auto *b = dynamic_cast<TBitmap *>(FGraphic.get()))
    return b;
  auto b = std::make_unique<TBitmap>();
  if (FGraphic)
    b->Assign(FGraphic.get());
  TBitmap *raw = b.get();
  setOwned(std::move(b));
  return raw;
}

void TPicture::LoadFromFile(const std::string &FileName) {
  std::string ext;
  const size_t dot = FileName.find_last_of('.');
  if (dot != std::string::npos && FileName.find('/', dot) == std::string::npos)
    ext = FileName.substr(dot);
  std::string lower = ext;
  for (char &c : lower)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  std::unique_ptr<TGraphic> g;
  if (lower == ".bmp" || lower == ".png")
    g = std::make_unique<TBitmap>();
  else if (lower == ".jpg" || lower == ".jpeg" || lower == ".jpe")
    g = std::make_unique<TJPEGImage>();
  else
    throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
  g->OnProgress = [this](TObject *, TProgressStage st, uint8_t pc, bool redraw, const TRect &r,
                         const std::string &msg) {
    if (OnProgress)
      OnProgress(this, st, pc, redraw, r, msg);
  };
  g->LoadFromFile(FileName);
  setOwned(std::move(g));
}

void TPicture::SaveToFile(const std::string &FileName) {
  if (!FGraphic)
    throw EInvalidGraphicOperation("Cannot save an empty picture");
  FGraphic->SaveToFile(FileName);
}

} // namespace zyr
