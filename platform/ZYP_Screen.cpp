#include "platform/ZYP_Screen.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace zyr {

TScreen::TScreen() : TComponent(nullptr) {}
TScreen::~TScreen() = default;

int32_t TScreen::Width() const {
  const QScreen *s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->geometry().width() : 0;
}

int32_t TScreen::Height() const {
  const QScreen *s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->geometry().height() : 0;
}

TStringList *TScreen::Fonts() {
  if (!FFonts) {
    FFonts = std::make_unique<TStringList>();
    for (const QString &f : QFontDatabase::families())
      FFonts->Add(f.toStdString());
    FFonts->SetSorted(true);
  }
  return FFonts.get();
}

bool TScreen::IsOutlineFont(const std::string &Family) const {
  const QString f = QString::fromStdString(Family);
  return QFontDatabase::families().contains(f, Qt::CaseInsensitive) &&
         QFontDatabase::isSmoothlyScalable(f);
}

namespace {
TScreen *gScreen = nullptr;
void freeScreen() {
  delete gScreen;
  gScreen = nullptr;
}
} // namespace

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
