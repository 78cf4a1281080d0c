// Graphics in memory: TGraphic's common part, TBitmap (size, pixel formats,
// scan lines, transparency, pixels drawn in place into another bitmap) and
// TPicture. Their files are read and written in ZYP_Graphics_imagefiles.cpp.
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Graphics_canvas_p.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>

#include "platform/ZYP_Jpeg.h"

namespace zyr {

// ---- graphics ----------------------------------------------------------------------------

TGraphic::~TGraphic() = default;

// Changed fires only when AssignIfChanged reports that the flag moved, so setting the same value
// again notifies nobody.
void TGraphic::SetTransparent(bool v) {
  if (AssignIfChanged(FTransparent, v))
    Changed();
}

void TGraphic::Changed() {
  if (OnChange)
    OnChange(this);
}

void TGraphic::Progress(TProgressStage Stage, uint8_t Percent) {
  // The handler always gets the whole graphic as the rectangle, an empty message and no redraw
  // request.
  if (OnProgress)
    OnProgress(this, Stage, Percent, false, TRect(0, 0, Width(), Height()), std::string());
}

// ---- bitmap ---------------------------------------------------------------------------------

namespace {

// pfDevice, pf32bit and any other value map to RGB32, so switching between pfDevice and pf32bit
// converts no pixels.
QImage::Format qtFormat(TPixelFormat pf) {
  switch (pf) {
  case pf15bit: return QImage::Format_RGB555;
  case pf16bit: return QImage::Format_RGB16;
  case pf24bit: return QImage::Format_BGR888;
  default: return QImage::Format_RGB32;
  }
}

} // namespace

// FSurface keeps FImage's pointer, so code below reassigns *FImage rather than FImage, and the
// canvas's surface stays valid.
TBitmap::TBitmap() : FImage(std::make_unique<QImage>()), FSurface(FImage.get()) {
  FCanvas.SetSurface(&FSurface);
}

TBitmap::TBitmap(int32_t AWidth, int32_t AHeight) : TBitmap() { SetSize(AWidth, AHeight); }

TBitmap::TBitmap(int32_t AWidth, int32_t AHeight, double ARatio) : TBitmap() {
  SetPixelRatio(ARatio);
  SetSize(AWidth, AHeight);
}

// Detaching the canvas first means its own release later touches no surface.
TBitmap::~TBitmap() { FCanvas.SetSurface(nullptr); }

int32_t TBitmap::Width() const { return FWidth; }
int32_t TBitmap::Height() const { return FHeight; }

// Negative sizes clamp to zero. The painter must end before the image is replaced, and
// ownsItsPixels drops any drawn-into or borrowed state, so remake copies that view into fresh
// memory of the bitmap's own.
void TBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (AWidth == FWidth && AHeight == FHeight)
    return;
  FSurface.End();
  ownsItsPixels();
  FWidth = AWidth;
  FHeight = AHeight;
  remake();
  Changed();
}

// A new image of the bitmap's size and ratio, white, with the old picture
// at its top left.
void TBitmap::remake() {
  if (FWidth == 0 || FHeight == 0) {
    *FImage = QImage();
    return;
  }
  // Each extent rounds up: 7 canvas pixels at ratio 1.5 are ceil(10.5) = 11 device pixels.
  const int w = DeviceExtent(FWidth, FRatio), h = DeviceExtent(FHeight, FRatio);
  QImage n(w, h, qtFormat(FPixelFormat));
  if (n.isNull())
    throw EOutOfMemory("Out of memory for a bitmap of " + std::to_string(w) + " x " +
                       std::to_string(h) + " pixels");
  n.setDevicePixelRatio(FRatio);
  n.fill(Qt::white);
  if (!FImage->isNull()) {
    QPainter q(&n);
    // Source mode copies the old pixels exactly over the white instead of blending them; a smaller
    // new size crops them.
    q.setCompositionMode(QPainter::CompositionMode_Source);
    q.drawImage(0, 0, *FImage);
  }
  *FImage = std::move(n);
}

void TBitmap::SetPixelRatio(double Ratio) {
  // NaN fails Ratio > 0, so NaN, zero, negative ratios and ratios above 16 all become 1.
  if (!(Ratio > 0) || Ratio > 16)
    Ratio = 1;
  if (Ratio == FRatio)
    return;
  FSurface.End();
  ownsItsPixels();
  FRatio = Ratio;
  remake();
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat pf) {
  if (pf == FPixelFormat)
    return;
  if (pf != pfDevice && pf != pf15bit && pf != pf16bit && pf != pf24bit && pf != pf32bit)
    throw EInvalidGraphicOperation("Unsupported pixel format");
  FSurface.End();
  const QImage::Format f = qtFormat(pf);
  // A null image only records the format; remake uses it later. The converted image is new memory,
  // so any in-place view ends here.
  if (!FImage->isNull() && FImage->format() != f) {
    *FImage = FImage->convertToFormat(f);
    ownsItsPixels();
  }
  FPixelFormat = pf;
  Changed();
}

// Row counts device rows: at ratio 2 a bitmap 10 high has 20 scan lines. The non-const scanLine
// makes the image's data its own first, copying shared or borrowed pixels.
uint8_t *TBitmap::ScanLine(int32_t Row) {
  if (Row < 0 || Row >= FImage->height() || FImage->isNull())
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

// Part must lie wholly inside the source's canvas extent. Part (5,5,20,20) on a 10 x 10 source
// intersects as (5,5,10,10), which differs from Part, so the test fails. The source must also be
// another, non-null, 32-bit bitmap in this bitmap's format.
bool TBitmap::partOf(TBitmap *Source, const TRect &Part) const {
  const QImage *s = Source != nullptr ? Source->FImage.get() : nullptr;
  TRect r;
  return s != nullptr && Source != this && !s->isNull() && !Part.IsEmpty() &&
         s->format() == qtFormat(FPixelFormat) && s->depth() == 32 &&
         IntersectRect(r, Part, TRect(0, 0, Source->FWidth, Source->FHeight)) && r == Part;
}

// GiveBack ends any earlier view first. The bitmap's own image is parked in FOwn for GiveBack to
// reuse, and the new QImage wraps the source's rows without owning them, so drawing here writes
// straight into the source.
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
  // At ratio 1.5, Part (1,1,3,3) covers device pixels from floor(1.5) = 1 to ceil(4.5) = 5, a 4 x
  // 4 block.
  const QRect dp = DeviceCover(Part, Source->FRatio).intersected(s.rect());
  *FImage = QImage(s.scanLine(dp.top()) + size_t(dp.left()) * 4, dp.width(), dp.height(),
                   s.bytesPerLine(), s.format());
  FImage->setDevicePixelRatio(Source->FRatio);
  FRatio = Source->FRatio;
  FWidth = Part.Width();
  FHeight = Part.Height();
  FInPlace = true;
}

namespace {
// Qt calls this when the last copy of the borrowed view goes, which drops the extra reference held
// on the source's data.
void releaseKept(void *Kept) { delete static_cast<QImage *>(Kept); }
} // namespace

// The view is read-only: constScanLine does not copy. If the bitmap already shows a view, FOwn
// keeps the image it owned before rather than that view.
void TBitmap::Borrow(TBitmap *Source, const TRect &Part) {
  if (!partOf(Source, Part))
    throw EInvalidGraphicOperation("No part of a bitmap to borrow");
  FSurface.End();
  Source->FSurface.End();
  // The source's memory stays alive and unchanged as long as the rows
  // below are read: a write to the source copies them first.
  auto *kept = new QImage(*Source->FImage);
  const QRect dp = DeviceCover(Part, Source->FRatio).intersected(kept->rect());
  QImage view(kept->constScanLine(dp.top()) + size_t(dp.left()) * 4, dp.width(), dp.height(),
              kept->bytesPerLine(), kept->format(), releaseKept, kept);
  view.setDevicePixelRatio(Source->FRatio);
  FRatio = Source->FRatio;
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

// FOwn is reused only if it matches the view's device size and format and shares its data with
// nothing. Otherwise a new image of that size is made, and its pixels are not filled here.
void TBitmap::GiveBack() {
  if (!FInPlace)
    return;
  FSurface.End();
  const QSize size = FImage->size();
  const double ratio = FImage->devicePixelRatio();
  if (FOwn && FOwn->size() == size && FOwn->format() == FImage->format() && FOwn->isDetached())
    FImage->swap(*FOwn);
  else
    *FImage = QImage(size, FImage->format());
  FImage->setDevicePixelRatio(ratio);
  ownsItsPixels();
  // The state is reset before the throw, so a failed allocation leaves a null, owned image.
  if (FImage->isNull() && !size.isEmpty())
    throw EOutOfMemory("Out of memory for a bitmap of " + std::to_string(size.width()) + " x " +
                       std::to_string(size.height()) + " pixels");
}

// Auto mode reads the bottom-left device pixel; an empty bitmap yields clDefault.
TColor TBitmap::TransparentColor() {
  if (FTransparentMode == tmFixed)
    return FTransparentColor;
  if (FImage->isNull())
    return clDefault;
  return fromQRgb(FImage->pixel(0, FImage->height() - 1));
}

void TBitmap::SetTransparentColor(TColor c) {
  FTransparentColor = c;
  // Passing clDefault switches back to auto mode.
  FTransparentMode = c == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode m) {
  if (AssignIfChanged(FTransparentMode, m))
    Changed();
}

// Callers fire Changed themselves. The size comes from the image and its ratio: 15 device pixels
// at 1.5 give floor(10) = 10 canvas pixels.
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
    FRatio = FImage->devicePixelRatio();
    FWidth = LogicalExtent(FImage->width(), FRatio);
    FHeight = LogicalExtent(FImage->height(), FRatio);
  }
}

void TBitmap::SetImage(const QImage &Image) {
  setImageData(Image);
  Changed();
}

// A null source clears the bitmap, and assigning a bitmap to itself does nothing.
void TBitmap::Assign(const TPersistent *Source) {
  if (Source == nullptr) {
    setImageData(QImage());
    Changed();
    return;
  }
  if (auto *b = dynamic_cast<const TBitmap *>(Source)) {
    if (b == this)
      return;
    // Ending the source's painter lets its pending drawing land before the deep copy.
    const_cast<TBitmap *>(b)->FSurface.End();
    FSurface.End();
    FPixelFormat = b->FPixelFormat;
    *FImage = b->FImage->copy();
    ownsItsPixels();
    FRatio = b->FRatio;
    FWidth = b->FWidth;
    FHeight = b->FHeight;
    FTransparent = b->FTransparent;
    FTransparentColor = b->FTransparentColor;
    FTransparentMode = b->FTransparentMode;
    Changed();
    return;
  }
  // A picture forwards its graphic; an empty picture arrives as null and clears.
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
    // Zeroing the size first forces SetSize to remake, even at the old size, into a white image
    // with nothing copied.
    FWidth = FHeight = 0;
    SetSize(g->Width(), g->Height());
    const TCopyMode cm = FCanvas.CopyMode();
    FCanvas.SetCopyMode(cmSrcCopy);
    // Other graphics are painted in source copy mode, and the caller's copy mode is restored
    // afterwards. Transparency settings are not copied on this path.
    const_cast<TGraphic *>(g)->Draw(&FCanvas, TRect(0, 0, FWidth, FHeight));
    FCanvas.SetCopyMode(cm);
    FSurface.End();
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TBitmap::Draw(TCanvas *ACanvas, const TRect &R) {
  if (ACanvas == nullptr || FImage->isNull())
    return;
  // The key colour passed along only matters when FTransparent is set, so 0 is passed otherwise.
  ACanvas->DrawImage(R, *FImage, TRect(0, 0, FWidth, FHeight), FTransparent,
                     FTransparent ? ColorToRGB(TransparentColor()) : 0);
}

// Assign gives the clone its own copy of the pixels.
std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto b = std::make_unique<TBitmap>();
  b->Assign(this);
  return b;
}

// ---- picture -------------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

// The graphic's progress reaches this picture's OnProgress with the picture as sender. OnChange
// fires even when the graphic is cleared.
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
  // The graphic is cloned, so the caller keeps ownership of Value.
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

// A graphic that is not a bitmap is replaced by a bitmap drawn from it, and the old graphic is
// destroyed. The returned pointer stays owned by the picture until its graphic is replaced again.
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

} // namespace zyr
