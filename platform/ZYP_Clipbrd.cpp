/*
 * Wraps Qt's application clipboard for text and images; every call reaches it through board(),
 * which throws when no QGuiApplication exists. Assign unwraps a TPicture to its graphic, turns any
 * other TGraphic into a temporary TBitmap, and puts the bitmap's image on the clipboard. AssignTo
 * reads the clipboard image back into a TBitmap or a TPicture's bitmap. Clipboard() creates one
 * shared instance on first use.
 */
#include "platform/ZYP_Clipbrd.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace zyr {

namespace {
QClipboard *board() {
  if (QGuiApplication::instance() == nullptr)
    throw Exception("The application object does not exist");
  return QGuiApplication::clipboard();
}
} // namespace

TClipboard::TClipboard() = default;
TClipboard::~TClipboard() = default;

std::string TClipboard::AsText() const { return board()->text().toStdString(); }

void TClipboard::SetAsText(const std::string &Text) {
  // The explicit length keeps any bytes after an embedded NUL.
  board()->setText(QString::fromUtf8(Text.data(), qsizetype(Text.size())));
}

// Only CF_TEXT and CF_BITMAP are known; any other format number gives false.
bool TClipboard::HasFormat(uint16_t Format) const {
  const QMimeData *m = board()->mimeData();
  if (m == nullptr)
    return false;
  if (Format == CF_TEXT)
    return m->hasText();
  if (Format == CF_BITMAP)
    return m->hasImage();
  return false;
}

void TClipboard::Clear() { board()->clear(); }

void TClipboard::Assign(const TPersistent *Source) {
  if (auto *p = dynamic_cast<const TPicture *>(Source)) {
    Assign(p->Graphic());
    return;
  }
  if (auto *b = dynamic_cast<const TBitmap *>(Source)) {
    // The canvas's painting is ended before its image is copied; the cast is needed because Source
    // is const.
    const_cast<TBitmap *>(b)->Canvas()->EndPaint();
    board()->setImage(b->Image()->copy());
    return;
  }
  if (auto *g = dynamic_cast<const TGraphic *>(Source)) {
    // The graphic is drawn into a temporary bitmap, and the recursive call then takes the TBitmap
    // branch.
    TBitmap tmp;
    tmp.Assign(g);
    Assign(&tmp);
    return;
  }
  TPersistent::Assign(Source);
}

void TClipboard::AssignTo(TPersistent *Dest) const {
  TBitmap *bmp = dynamic_cast<TBitmap *>(Dest);
  TPicture *pic = dynamic_cast<TPicture *>(Dest);
  if (bmp == nullptr && pic == nullptr) {
    TPersistent::AssignTo(Dest);
    return;
  }
  const QImage img = board()->image();
  if (img.isNull())
    throw EInvalidGraphic("The clipboard holds no bitmap");
  if (pic != nullptr)
    bmp = pic->Bitmap();
  // The RGB32 conversion drops any alpha channel.
  bmp->SetImage(img.convertToFormat(QImage::Format_RGB32));
}

namespace {
TClipboard *gClipboard = nullptr;
void freeClipboard() {
  delete gClipboard;
  gClipboard = nullptr;
}
} // namespace

TClipboard *Clipboard() {
  if (gClipboard == nullptr) {
    if (QGuiApplication::instance() == nullptr)
      throw Exception("The application object does not exist");
    gClipboard = new TClipboard();
    // freeClipboard runs when the application object is destroyed and resets the pointer, so a
    // later call can create a new instance.
    qAddPostRoutine(freeClipboard);
  }
  return gClipboard;
}

} // namespace zyr
