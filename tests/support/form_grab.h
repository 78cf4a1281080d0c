// grab() and render() of controls placed on a shown form, compared with the
// form's own picture: one control of every visual class the form reader
// knows (the library's and the platform's), each in a cell of a grid on the
// form, every pixel of its grab equal to the form's pixel where it stands.
// Shared by the test programs of the libraries that register controls.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr::form_grab {

// The form's colour: none of the controls' defaults, so that a grab
// showing only a background differs from the form where a control stands.
constexpr TColor kFormColor = TColor(0x0080D0F0);

// The picture Qt's tools get of W, drawn over the form's colour: a
// grab() (Render false) or a render() into an image (Render true). Qt
// leaves transparent what a widget does not paint (a check box over its
// parent); there the form's colour shows, as on the form.
inline QImage Picture(QWidget *W, bool Render) {
  QImage over(W->size(), QImage::Format_ARGB32_Premultiplied);
  over.fill(Qt::transparent);
  if (Render) {
    W->render(&over);
  } else {
    const QImage g = W->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&over);
    p.drawImage(0, 0, g);
  }
  QImage out(W->size(), QImage::Format_RGB32);
  out.fill(QColor(kFormColor & 0xFF, (kFormColor >> 8) & 0xFF, (kFormColor >> 16) & 0xFF));
  QPainter p(&out);
  p.drawImage(0, 0, over);
  p.end();
  return out;
}

// Pixels of A and B that differ (images of one size); the first one in First.
inline int Differences(const QImage &A, const QImage &B, QPoint &First) {
  if (A.size() != B.size())
    return A.width() * A.height() + 1;
  int n = 0;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x)
      if (A.pixel(x, y) != B.pixel(x, y) && n++ == 0)
        First = QPoint(x, y);
  return n;
}

struct TPlaced {
  std::string QtName;
  TControl *Control;
};

// One control of every registered visual class (forms aside) on Form, six
// to a row in cells of 230 x 150 pixels; a class with a Caption gets one
// with ink in it. Returns the controls in class-name order.
inline std::vector<TPlaced> PlaceEveryControl(TForm &Form) {
  std::vector<TPlaced> placed;
  const std::vector<std::string> names = RegisteredComponentClasses();
  int i = 0;
  for (const std::string &name : names) {
    const QMetaObject *meta = FindComponentClass(name);
    if (meta == nullptr || meta->inherits(&TCustomForm::staticMetaObject))
      continue;
    TComponent *comp = CreateComponent(name, &Form);
    auto *c = dynamic_cast<TControl *>(comp);
    if (c == nullptr)
      continue; // no window of its own: owned by the form, freed with it
    c->SetParent(&Form);
    c->SetAlign(alNone); // a splitter comes aligned to the left edge
    c->SetBounds(10 + (i % 6) * 240, 10 + (i / 6) * 160, 230, 150);
    const int caption = c->metaObject()->indexOfProperty("Caption");
    if (caption >= 0 && c->metaObject()->property(caption).isWritable())
      c->setProperty("Caption", QVariant(QString("Ag 12 xy")));
    placed.push_back({name, c});
    ++i;
  }
  return placed;
}

// A class whose picture Qt's own widget draws differently depending on
// where in the target it stands: the same Qt widget at the same place in a
// plain QWidget shows as many differences between its grab and its
// parent's, and the control may show no more than that.
struct TQtPeer {
  std::string Reason;
  std::function<QWidget *()> Make;
};

// The platform's exceptions (every library's test places the platform's
// controls too).
inline std::map<std::string, TQtPeer> PlatformExceptions() {
  return {{"zyr::TScrollBar",
           {"the style draws a scroll bar's arrows antialiased at the offset in the target",
            [] { return new QScrollBar(Qt::Horizontal); }}}};
}

// Differences between a grab (or render) of the peer at Where in a plain
// QWidget of HostSize and the host's own grab there.
inline int PeerDifferences(const TQtPeer &Peer, const QRect &Where, const QSize &HostSize,
                           bool Render) {
  QWidget host;
  host.resize(HostSize);
  QWidget *w = Peer.Make();
  w->setParent(&host);
  w->setGeometry(Where);
  host.show();
  ProcessPendingEvents();
  QPoint first;
  return Differences(Picture(&host, false).copy(Where), Picture(w, Render), first);
}

// Every control's grab() and render() equal the shown form's picture where
// the control stands, pixel for pixel; a class in Exceptions (by default
// the platform's) may differ as much as its plain Qt peer does. The form's
// picture, and the pictures that differ (the form's part and the
// control's side by side), go to Dir when given (a path relative to the
// working folder: the build tree under ctest).
inline void CheckGrabEqualsForm(const std::string &Dir = std::string(),
                                const std::map<std::string, TQtPeer> &Exceptions =
                                    PlatformExceptions()) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 10 + 6 * 240, 10);
  form.SetColor(kFormColor);
  const std::vector<TPlaced> placed = PlaceEveryControl(form);
  ASSERT_FALSE(placed.empty());
  form.SetBounds(0, 0, 10 + 6 * 240, 10 + int32_t((placed.size() + 5) / 6) * 160);
  form.Show();
  ProcessPendingEvents();
  const QImage whole = Picture(&form, false);
  if (!Dir.empty()) {
    QDir().mkpath(QString::fromStdString(Dir));
    whole.save(QString::fromStdString(Dir) + "/form.png");
  }
  // Each control stands where it was put, none over another.
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(placed[i].Control->geometry().intersects(placed[j].Control->geometry()))
          << placed[i].QtName << " over " << placed[j].QtName;
  for (const TPlaced &p : placed) {
    SCOPED_TRACE(p.QtName);
    const auto peer = Exceptions.find(p.QtName);
    TControl *c = p.Control;
    ASSERT_TRUE(c->isVisible());
    const QRect where(c->mapTo(&form, QPoint(0, 0)), c->size());
    const QImage expected = whole.copy(where);
    for (bool render : {false, true}) {
      const QImage got = Picture(c, render);
      QPoint first;
      const int n = Differences(expected, got, first);
      const int allowed = peer == Exceptions.end()
                              ? 0
                              : PeerDifferences(peer->second, where, whole.size(), render);
      EXPECT_LE(n, allowed) << (render ? "render()" : "grab()") << ": first at " << first.x()
                            << "," << first.y();
      if (n != 0 && !Dir.empty()) {
        QImage both(where.width() * 2 + 4, where.height(), QImage::Format_RGB32);
        both.fill(Qt::white);
        QPainter k(&both);
        k.drawImage(0, 0, expected);
        k.drawImage(where.width() + 4, 0, got);
        k.end();
        QDir().mkpath(QString::fromStdString(Dir));
        QString file = QString::fromStdString(p.QtName).replace("::", "_");
        both.save(QString::fromStdString(Dir) + "/" + file + (render ? "_render" : "_grab") +
                  ".png");
      }
    }
  }
}

} // namespace zyr::form_grab
