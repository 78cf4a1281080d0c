// Controls on a screen of a device pixel ratio other than 1. The ratio is
// the test program's (QT_SCALE_FACTOR, set per CTest entry: 1, 1.5, 2); the
// checks hold at each of them. Shared by the test programs of the libraries
// that register controls.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/support/form_grab.h"

namespace zyr::pixel_ratio {

// The ratio of the test program's screen.
inline double ScreenRatio() { return qApp->devicePixelRatio(); }

// Device pixels of n pixels at ratio r, as Qt sizes a grab.
inline int DeviceSize(int n, double r) { return int(std::ceil(n * r - 1e-9)); }

// At ratio 2: the aligned 2 x 2 blocks of device pixels of G that are not of
// one colour. A picture drawn at 96 dpi and enlarged has none; text and
// slanted lines drawn at the device's resolution have many.
inline int MixedBlocks(const QImage &G) {
  const QImage g = G.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y + 1 < g.height(); y += 2)
    for (int x = 0; x + 1 < g.width(); x += 2) {
      const QRgb a = g.pixel(x, y);
      if (g.pixel(x + 1, y) != a || g.pixel(x, y + 1) != a || g.pixel(x + 1, y + 1) != a)
        ++n;
    }
  return n;
}

// True in the CTest entries that run a program on two screens, of ratio 1
// and 2 (tests/support/two_screens.json, ZYR_TWO_SCREENS set); elsewhere
// the tests that move a window between them have nothing to do.
inline bool OnTwoScreens() { return std::getenv("ZYR_TWO_SCREENS") != nullptr; }

// Moves the window of Top to screen Index (0: ratio 1, 1: ratio 2) as a
// user drags it there; false when there is no such screen.
inline bool MoveToScreen(QWidget &Top, int Index) {
  const QList<QScreen *> screens = QGuiApplication::screens();
  if (Index >= screens.size() || Top.windowHandle() == nullptr)
    return false;
  QScreen *s = screens[Index];
  Top.windowHandle()->setScreen(s);
  Top.move(s->geometry().topLeft() + QPoint(20, 20));
  ProcessPendingEvents();
  return Top.screen() == s;
}

// A file name part for ratio r ("1", "1_5", "2").
inline std::string RatioName(double r) {
  std::string s = std::to_string(r);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.')
    s.pop_back();
  for (char &c : s)
    if (c == '.')
      c = '_';
  return s;
}

// The platform's controls that draw no text and no slanted line in their
// default state (every library's test places them too).
inline std::map<std::string, std::string> PlatformFlat() {
  return {{"zyr::TImage", "no picture: the background alone"},
          {"zyr::TPageControl", "no pages: a plain face"},
          {"zyr::TTabSheet", "a page without controls: a plain face"},
          {"zyr::TSplitter", "a plain bar"}};
}

// One control of every registered visual class on a shown form (as the
// grab test places them): each control's grab() is at the device size; at
// ratio 2 every control but those in Flat (class name -> why it draws no
// text or slanted line in its default state) has detail of single device
// pixels, and its grab shows what the form shows where it stands (at 1.5
// the controls stand between device pixels, so only the sizes are
// compared). The form's picture goes to Dir/form_<ratio>.png.
inline void CheckEveryControlAtScreenRatio(const std::string &Dir,
                                           const std::map<std::string, std::string> &Flat) {
  const double r = ScreenRatio();
  TForm form(nullptr);
  form.SetBounds(0, 0, 10 + 6 * 240, 10);
  form.SetColor(form_grab::kFormColor);
  const std::vector<form_grab::TPlaced> placed = form_grab::PlaceEveryControl(form);
  ASSERT_FALSE(placed.empty());
  form.SetBounds(0, 0, 10 + 6 * 240, 10 + int32_t((placed.size() + 5) / 6) * 160);
  form.Show();
  ProcessPendingEvents();
  const QImage whole = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(whole.width(), DeviceSize(form.width(), r));
  if (!Dir.empty()) {
    QDir().mkpath(QString::fromStdString(Dir));
    whole.save(QString::fromStdString(Dir + "/form_" + RatioName(r) + ".png"));
  }
  for (const form_grab::TPlaced &p : placed) {
    SCOPED_TRACE(p.QtName);
    TControl *c = p.Control;
    const QImage g = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(g.width(), DeviceSize(c->width(), r));
    EXPECT_EQ(g.height(), DeviceSize(c->height(), r));
    if (r != 2)
      continue;
    if (Flat.find(p.QtName) == Flat.end() && PlatformFlat().count(p.QtName) == 0) {
      EXPECT_GT(MixedBlocks(g), 0) << "a 96-dpi picture enlarged";
    }
    // Qt leaves transparent what a native control does not paint: compared
    // where the control paints.
    const QPoint at = c->mapTo(&form, QPoint(0, 0)) * 2;
    const QImage there = whole.copy(QRect(at, g.size()));
    const QImage raw = c->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Qt's scroll bars inside a control draw their arrows antialiased at
    // the offset in the target (see PlatformExceptions): left out.
    QRegion bars;
    for (QScrollBar *b : c->findChildren<QScrollBar *>())
      if (b->isVisible())
        bars += QRect(b->mapTo(c, QPoint(0, 0)) * 2, b->size() * 2);
    int differ = 0;
    QPoint first;
    for (int y = 0; y < g.height(); ++y)
      for (int x = 0; x < g.width(); ++x)
        if (qAlpha(raw.pixel(x, y)) == 255 && g.pixel(x, y) != there.pixel(x, y) &&
            !bars.contains(QPoint(x, y)) && differ++ == 0)
          first = QPoint(x, y);
    const auto peer = form_grab::PlatformExceptions().count(p.QtName);
    if (peer == 0) {
      EXPECT_EQ(differ, 0) << "the grab differs from the form, first at " << first.x() << ","
                           << first.y();
    }
    if (differ != 0 && !Dir.empty()) {
      QImage both(g.width() * 2 + 4, g.height(), QImage::Format_RGB32);
      both.fill(Qt::white);
      QPainter k(&both);
      k.drawImage(0, 0, there);
      k.drawImage(g.width() + 4, 0, g);
      k.end();
      QString file = QString::fromStdString(p.QtName).replace("::", "_");
      both.save(QString::fromStdString(Dir) + "/" + file + "_grab_" +
                QString::fromStdString(RatioName(r)) + ".png");
    }
  }
}

} // namespace zyr::pixel_ratio
