// Painting of self-drawn controls: the retained image and its canvas, how it
// follows the control's size, pictures shown without a copy, Invalidate and
// Update, and the paint that draws a control and its graphic children.
#include "platform/ZYP_Controls.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cstring>

#include "platform/ZYP_Controls_image_p.h"
#include "platform/ZYP_Controls_p.h"
#include "platform/ZYP_Graphics_canvas_p.h"

namespace zyr {

// ---- the retained image -----------------------------------------------------------------

void TControl::EnableCanvas() {
  if (FImage)
    return;
  FImage = std::make_unique<Image>();
  FImage->Surface.SetImage(&FImage->Img);
  FImage->Surface.OnDirty = [this] {
    if (!FImage->InPaint)
      update();
  };
  FImage->Canvas.SetSurface(&FImage->Surface);
  FImage->Canvas.Font()->Assign(&FFont);
  FImage->Canvas.Brush()->SetColor(FColor);
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  retarget();
}

bool TControl::HasImage() const { return FImage && FImage->Own; }

int64_t TControl::RetainedImageBytes() const {
  return FImage && FImage->Own ? static_cast<int64_t>(FImage->Img.sizeInBytes()) : 0;
}

TCanvas *TControl::ControlCanvas() {
  if (!FImage)
    return nullptr;
  fitImage();
  return &FImage->Canvas;
}

// A graphic control draws into its parent's image when the parent keeps one;
// anywhere else (a plain Qt widget, a native control) it keeps its own.
void TControl::retarget() {
  if (!FImage)
    return;
  Image &m = *FImage;
  const bool graphic = dynamic_cast<TGraphicControl *>(this) != nullptr;
  if (graphic && FParent != nullptr && FParent->HasImage()) {
    m.Own = false;
    m.Surface.End();
    m.Img = QImage();
    m.Canvas.SetSurface(&FParent->FImage->Surface);
    m.Canvas.SetOrigin(Left(), Top());
    m.Canvas.SetDeviceClip(BoundsRect());
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground, true);
  } else {
    m.Own = true;
    m.Canvas.SetSurface(&m.Surface);
    m.Canvas.SetOrigin(0, 0);
    m.Canvas.ClearDeviceClip();
    m.NeedsPaint = true;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
  }
}

double TControl::PixelRatio() const {
  const double r = devicePixelRatioF();
  return r > 0 ? r : 1.0;
}

namespace {
// Whether Img is the image of a control of size S at Ratio.
bool fits(const QImage &Img, const QSize &S, double Ratio) {
  return Img.devicePixelRatio() == Ratio &&
         Img.size() == QSize(DeviceExtent(S.width(), Ratio), DeviceExtent(S.height(), Ratio));
}
} // namespace

// The own image follows the control's size and the pixel ratio of its
// screen when somebody draws or shows it, not at every size change: a
// control that never draws into its own image (an axis embedded in a
// chart, resized with it) then holds no pixels.
void TControl::fitImage() {
  if (!FImage || !FImage->Own)
    return;
  const QSize s(std::max(0, width()), std::max(0, height()));
  const double r = PixelRatio();
  Image &m = *FImage;
  if (fits(m.Img, s, r) || (s.isEmpty() && m.Img.isNull()))
    return;
  m.Surface.End();
  QImage n(DeviceExtent(s.width(), r), DeviceExtent(s.height(), r), QImage::Format_RGB32);
  if (!n.isNull()) {
    n.setDevicePixelRatio(r);
    n.fill(QtColor(FColor));
    if (!m.Img.isNull()) {
      QPainter p(&n);
      p.drawImage(0, 0, m.Img);
    }
  }
  m.Img.swap(n);
  m.Spare = QImage();
  m.NeedsPaint = true;
}

void TControl::ShowPicture(TBitmap *Picture) {
  if (FImage && FImage->Own && Picture != nullptr) {
    // The first picture at a new size, shown without a copy: the image of
    // that size is not filled (every page of it touched) only to be set
    // aside as the spare the next paint takes back.
    Image &m = *FImage;
    const QSize s(std::max(0, width()), std::max(0, height()));
    const double r = PixelRatio();
    if (!fits(m.Img, s, r) && Picture->Width() == s.width() && Picture->Height() == s.height() &&
        Picture->PixelRatio() == r && !s.isEmpty()) {
      m.Surface.End();
      QImage former;
      former.swap(m.Img);
      m.Img = QImage(DeviceExtent(s.width(), r), DeviceExtent(s.height(), r), QImage::Format_RGB32);
      if (!m.Img.isNull())
        m.Img.setDevicePixelRatio(r);
      if (!m.Img.isNull() && m.Canvas.DrawCopiesAll(0, 0, Picture)) {
        m.Spare = QImage();
        m.NeedsPaint = true;
      } else {
        m.Img.swap(former); // made as ever below
      }
    }
  }
  TCanvas *c = ControlCanvas();
  if (c == nullptr || Picture == nullptr)
    return;
  Image &m = *FImage;
  if (!m.Own || Picture->Image()->size() != m.Img.size() ||
      Picture->PixelRatio() != m.Img.devicePixelRatio() || !c->DrawCopiesAll(0, 0, Picture)) {
    c->Draw(0, 0, Picture);
    return;
  }
  // A painter open on either image would make the assignment a deep copy.
  Picture->Canvas()->EndPaint();
  m.Surface.End();
  if (m.Img.isDetached())
    m.Spare.swap(m.Img);
  m.Img = *Picture->Image();
  m.Surface.MarkDirty();
}

void TControl::UnsharePicture(const TRect &Stale) {
  if (!FImage || !FImage->Own || FImage->Img.isNull() || FImage->Img.isDetached())
    return;
  Image &m = *FImage;
  m.Surface.End();
  QImage shared;
  shared.swap(m.Img);
  if (m.Spare.size() == shared.size() && m.Spare.format() == shared.format() &&
      m.Spare.isDetached())
    m.Img.swap(m.Spare);
  else
    m.Img = QImage(shared.size(), shared.format());
  m.Spare = QImage();
  if (m.Img.isNull()) {
    m.Img = shared.copy();
    return;
  }
  m.Img.setDevicePixelRatio(shared.devicePixelRatio());
  // The rows and the parts of rows outside Stale (device pixels; a device
  // pixel Stale touches counts as inside).
  const QRect stale = DeviceCover(Stale, shared.devicePixelRatio());
  const int w = shared.width(), h = shared.height();
  const int l = std::clamp(stale.left(), 0, w), r = std::clamp(stale.left() + stale.width(), l, w);
  const int t = std::clamp(stale.top(), 0, h), b = std::clamp(stale.top() + stale.height(), t, h);
  const size_t px = shared.depth() / 8;
  for (int y = 0; y < h; ++y) {
    const uchar *from = shared.constScanLine(y);
    uchar *to = m.Img.scanLine(y);
    if (y < t || y >= b || l == r) {
      std::memcpy(to, from, size_t(w) * px);
      continue;
    }
    std::memcpy(to, from, size_t(l) * px);
    std::memcpy(to + size_t(r) * px, from + size_t(r) * px, size_t(w - r) * px);
  }
}

// ---- painting -----------------------------------------------------------------------------

void TControl::Paint() {}

bool TControl::paintPending() const { return FImage && FImage->Own && FImage->NeedsPaint; }

void TControl::Invalidate() {
  if (FImage && !FImage->Own) {
    if (FParent != nullptr)
      FParent->Invalidate();
    return;
  }
  if (FImage)
    FImage->NeedsPaint = true;
  update();
}

void TControl::Update() {
  if (FImage && !FImage->Own) {
    if (FParent != nullptr)
      FParent->Update();
    return;
  }
  if (paintPending() && isVisible()) {
    renderImage();
    update();
  }
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// Background in Color, Paint, then the graphic children on top, in z-order.
void TControl::renderImage() {
  Image &m = *FImage;
  ControlCanvas();
  m.NeedsPaint = false;
  if (m.Img.isNull())
    return;
  struct InPaint {
    Image &m;
    explicit InPaint(Image &im) : m(im) { m.InPaint = true; }
    ~InPaint() {
      m.Surface.End();
      m.Surface.ClearDirty();
      m.InPaint = false;
    }
  } guard(m);
  m.Canvas.ClearClipRect();
  QPainter *p = PaintCoversImage() ? nullptr : m.Canvas.Painter();
  if (p != nullptr) {
    p->save();
    p->setClipping(false);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->fillRect(QRect(0, 0, width() + 1, height() + 1), QtColor(FColor));
    p->restore();
  }
  Paint();
  paintGraphicChildren();
}

void TControl::paintGraphicChildren() {
  auto *self = dynamic_cast<TWinControl *>(this);
  if (self == nullptr)
    return;
  const std::vector<TControl *> kids = self->FControls;
  for (TControl *c : kids) {
    if (!c->FVisible || !c->FImage || c->FImage->Own)
      continue;
    c->FImage->Canvas.ClearClipRect();
    c->Paint();
  }
}

namespace {
// The paint events of controls being handled now (nested when a control's
// grab() or render() is called from a paint).
int toolkitPaintDepth = 0;

struct ToolkitPaint {
  ToolkitPaint() { ++toolkitPaintDepth; }
  ~ToolkitPaint() { --toolkitPaintDepth; }
  ToolkitPaint(const ToolkitPaint &) = delete;
  ToolkitPaint &operator=(const ToolkitPaint &) = delete;
};

// Draws Part (in the image's own pixels, not its device pixels) of Img at
// (0, 0), device pixel for device pixel where the ratios agree.
void drawPart(QPainter &P, const QImage &Img, const QRect &Part) {
  const double r = Img.devicePixelRatio();
  if (r == 1) {
    P.drawImage(QPoint(0, 0), Img, Part);
    return;
  }
  P.drawImage(QRectF(0, 0, Part.width(), Part.height()), Img,
              QRectF(Part.x() * r, Part.y() * r, Part.width() * r, Part.height() * r));
}
} // namespace

bool InToolkitPaint() { return toolkitPaintDepth > 0; }

void TControl::paintEvent(QPaintEvent *e) {
  const ToolkitPaint painting;
  if (!FImage) {
    // A native control is transparent over its parent where its Qt widgets
    // leave gaps (a check box's row, a button's rounded corners): on the
    // form the parent's picture shows there, so a grab() or render() of the
    // control alone starts from that picture too.
    TPoint off;
    if (const QImage *img = FParent != nullptr && FParent->HasImage()
                                ? FParent->RenderedImage(off)
                                : nullptr) {
      QPainter p(this);
      drawPart(p, *img, QRect(off.X + Left(), off.Y + Top(), width(), height()));
    }
    QWidget::paintEvent(e);
    return;
  }
  if (!FImage->Own) {
    // On screen the parent's image has shown these pixels already; grab()
    // and render() of this control alone need them drawn here.
    TPoint off;
    if (const QImage *img = RenderedImage(off)) {
      QPainter p(this);
      drawPart(p, *img, QRect(off.X, off.Y, width(), height()));
    }
    return;
  }
  if (FImage->NeedsPaint || !fits(FImage->Img, size(), PixelRatio()))
    renderImage();
  FImage->Surface.End();
  FImage->Surface.ClearDirty();
  QPainter p(this);
  const QImage &img = FImage->Img;
  const double r = img.devicePixelRatio();
  const QTransform t = p.deviceTransform();
  if (r != 1 && t.m11() == r && t.m22() == r && t.m12() == 0 && t.m21() == 0) {
    // Device pixel for device pixel: without the painter's scale the toolkit
    // copies the rows as they are (with it, it takes its slower path for
    // scaled images).
    p.scale(1 / r, 1 / r);
    p.drawImage(QRectF(0, 0, img.width(), img.height()), img, QRectF(img.rect()));
    return;
  }
  p.drawImage(0, 0, img);
}

QImage *TControl::RenderedImage(TPoint &Offset) {
  Offset = TPoint();
  if (!FImage)
    return nullptr;
  if (!FImage->Own) {
    if (FParent == nullptr)
      return nullptr;
    QImage *img = FParent->RenderedImage(Offset);
    Offset.X += Left();
    Offset.Y += Top();
    return img;
  }
  ControlCanvas();
  if (FImage->NeedsPaint) {
    renderImage();
    update();
  }
  FImage->Surface.End();
  return &FImage->Img;
}

} // namespace zyr
