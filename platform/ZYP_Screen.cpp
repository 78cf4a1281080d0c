/*
 * Maps the screen object onto Qt. Size comes from the primary screen, and the font list is read
 * once into a sorted string list. Cursor indices become Qt cursors: negative indices through a
 * fixed table of shapes, positive ones through images registered in FCursors. A cursor other than
 * crDefault is shown by pushing one application override cursor, which is popped before the next
 * change or at destruction. TCustomForm keeps FForms current through addForm and removeForm.
 * Screen() creates the single instance lazily and has Qt delete it when the application object
 * goes away.
 */
#include "platform/ZYP_Screen.h"

#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

struct TScreen::CursorImage {
  QCursor Cursor;
  TPoint HotSpot;
};

TScreen::TScreen() : TComponent(nullptr) {}

// Only a cursor other than crDefault pushed an override, so only then is there one to pop; without
// the application object there is no override stack left to touch.
TScreen::~TScreen() {
  if (FCursor != crDefault && QGuiApplication::instance() != nullptr)
    QGuiApplication::restoreOverrideCursor();
}

int32_t TScreen::Width() const {
  const QScreen *s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->geometry().width() : 0;
}

int32_t TScreen::Height() const {
  const QScreen *s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->geometry().height() : 0;
}

// Built on first call only: families installed later do not appear. Sorting is switched on after
// all names are added.
TStringList *TScreen::Fonts() {
  if (!FFonts) {
    FFonts = std::make_unique<TStringList>();
    for (const QString &f : QFontDatabase::families())
      FFonts->Add(f.toStdString());
    FFonts->SetSorted(true);
  }
  return FFonts.get();
}

// The case-insensitive membership test comes first, so a name that is not installed gives false
// whatever the scalability query would say.
bool TScreen::IsOutlineFont(const std::string &Family) const {
  const QString f = QString::fromStdString(Family);
  return QFontDatabase::families().contains(f, Qt::CaseInsensitive) &&
         QFontDatabase::isSmoothlyScalable(f);
}

// ---- cursors -------------------------------------------------------------------

namespace {
// Sets known to false for every index the table lacks (all positive indices, crDefault excepted,
// and unlisted negatives such as -5) and then returns the arrow, so callers can tell a real shape
// from the fallback.
Qt::CursorShape builtInShape(TCursor c, bool &known) {
  known = true;
  switch (c) {
  case crDefault:
  case crArrow: return Qt::ArrowCursor;
  case crNone: return Qt::BlankCursor;
  case crCross: return Qt::CrossCursor;
  case crIBeam: return Qt::IBeamCursor;
  case crSizeNESW: return Qt::SizeBDiagCursor;
  case crSizeNS: return Qt::SizeVerCursor;
  case crSizeNWSE: return Qt::SizeFDiagCursor;
  case crSizeWE: return Qt::SizeHorCursor;
  case crUpArrow: return Qt::UpArrowCursor;
  case crHourGlass:
  case crSQLWait: return Qt::WaitCursor;
  case crDrag: return Qt::DragCopyCursor;
  case crMultiDrag: return Qt::DragMoveCursor;
  case crNoDrop:
  case crNo: return Qt::ForbiddenCursor;
  case crHSplit: return Qt::SplitHCursor;
  case crVSplit: return Qt::SplitVCursor;
  case crAppStart: return Qt::BusyCursor;
  case crHelp: return Qt::WhatsThisCursor;
  case crHandPoint: return Qt::PointingHandCursor;
  case crSizeAll: return Qt::SizeAllCursor;
  default: known = false; return Qt::ArrowCursor;
  }
}
} // namespace

// Each change pops the override pushed for the old value before pushing one for the new, so this
// object never has more than one entry on Qt's override stack. For example, going from crHourGlass
// to crIBeam pops the wait cursor and pushes the I-beam; going back to crDefault only pops.
void TScreen::SetCursor(TCursor Value) {
  if (Value == FCursor)
    return;
  if (FCursor != crDefault)
    QGuiApplication::restoreOverrideCursor();
  FCursor = Value;
  if (FCursor != crDefault)
    QGuiApplication::setOverrideCursor(QtCursor(FCursor));
}

// Index 0 and negative indices belong to the built-in shapes and are never replaced. An empty
// image registers nothing and leaves any earlier registration in place.
void TScreen::SetCursorImage(TCursor Index, const TBitmap &Image, const TBitmap *Mask, int32_t HotX,
                             int32_t HotY) {
  if (Index <= 0 || Image.Empty())
    return;
  // Ends painting on the bitmap first, so that the pixels read below include drawing still in
  // progress on its canvas.
  const_cast<TBitmap &>(Image).Canvas()->EndPaint();
  QImage img = Image.Image()->convertToFormat(QImage::Format_ARGB32);
  QImage mask;
  if (Mask != nullptr && !Mask->Empty()) {
    const_cast<TBitmap *>(Mask)->Canvas()->EndPaint();
    mask = Mask->Image()->convertToFormat(QImage::Format_RGB32);
  }
  // Transparent pixels are set to 0, which clears the alpha as well. With a mask, a grey of 128 or
  // more (white) makes a pixel transparent, and so does any pixel outside a smaller mask. Without
  // a mask, only pure white RGB counts, whatever its alpha.
  for (int y = 0; y < img.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      bool transparent;
      if (!mask.isNull())
        transparent = x >= mask.width() || y >= mask.height() || qGray(mask.pixel(x, y)) >= 128;
      else
        transparent = (line[x] & 0xFFFFFF) == 0xFFFFFF;
      if (transparent)
        line[x] = 0;
    }
  }
  auto ci = std::make_shared<CursorImage>();
  // Clamped into the image: for a 16×16 image, HotX 20 becomes 15 and HotY -3 becomes 0.
  ci->HotSpot = TPoint(std::clamp(HotX, 0, img.width() - 1), std::clamp(HotY, 0, img.height() - 1));
  ci->Cursor = QCursor(QPixmap::fromImage(img), ci->HotSpot.X, ci->HotSpot.Y);
  // Assigning to the map entry replaces an earlier registration at the same index.
  FCursors[Index] = std::move(ci);
}

bool TScreen::HasCursor(TCursor Index) const {
  bool known;
  builtInShape(Index, known);
  return known || FCursors.count(Index) != 0;
}

TPoint TScreen::CursorHotSpot(TCursor Index) const {
  auto it = FCursors.find(Index);
  return it == FCursors.end() ? TPoint(-1, -1) : it->second->HotSpot;
}

// Registered images win over the built-in table. Anything unknown falls back to the arrow through
// builtInShape.
QCursor TScreen::QtCursor(TCursor Index) const {
  auto it = FCursors.find(Index);
  if (it != FCursors.end())
    return it->second->Cursor;
  bool known;
  return QCursor(builtInShape(Index, known));
}

// ---- forms -------------------------------------------------------------------------

TCustomForm *TScreen::Forms(int32_t Index) const {
  if (Index < 0 || Index >= int32_t(FForms.size()))
    return nullptr;
  return FForms[size_t(Index)];
}

// Matches Qt's active window against the forms. Any window that is no form, or no active window at
// all, gives nullptr.
TCustomForm *TScreen::ActiveForm() const {
  QWidget *w = QApplication::activeWindow();
  for (TCustomForm *f : FForms)
    if (static_cast<QWidget *>(f) == w)
      return f;
  return nullptr;
}

void TScreen::addForm(TCustomForm *F) { FForms.push_back(F); }

void TScreen::removeForm(TCustomForm *F) {
  // Removes every occurrence of F; a form not in the list leaves it unchanged.
  FForms.erase(std::remove(FForms.begin(), FForms.end(), F), FForms.end());
}

namespace {
TScreen *gScreen = nullptr;
void freeScreen() {
  delete gScreen;
  gScreen = nullptr;
}
} // namespace

// The post routine runs when the application object is destroyed. It deletes the screen and clears
// the pointer, so a later call with a new application object makes a fresh one.
TScreen *Screen() {
  if (gScreen == nullptr) {
    if (QGuiApplication::instance() == nullptr)
      throw Exception("The application object does not exist");
    gScreen = new TScreen();
    qAddPostRoutine(freeScreen);
  }
  return gScreen;
}

} // namespace zyr
