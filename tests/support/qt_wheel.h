// The mouse wheel as Qt's own views take it: how many rows a QTableWidget
// scrolls for a run of wheel events, the reference for the grids that
// scroll on the wheel. Shared by the test programs of the libraries that
// own such grids.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <vector>

#include "platform/ZYP_TestSupport.h"

namespace zyr::qt_wheel {

// The runs of wheel events compared: angle deltas (120 a notch, negative
// turns down), one event each.
struct TWheelRun {
  const char *Name;
  std::vector<int> Deltas;
};

inline const std::vector<TWheelRun> &WheelRuns() {
  static const std::vector<TWheelRun> runs = {
      {"EightTouchpadStepsDown", std::vector<int>(8, -15)},
      {"OneNotchDown", {-120}},
      {"ThreeNotchesInOneEventDown", {-360}},
      {"EightTouchpadStepsUp", std::vector<int>(8, 15)},
      {"ThreeNotchesInOneEventUp", {360}},
      {"FiveStepsDownThenTwoUp", {-30, -30, -30, -30, -30, 30, 30}},
  };
  return runs;
}

// Sends one wheel event of Delta to W at its middle, as the window system
// would; true when W took it.
inline bool SendWheel(QWidget *W, int Delta) {
  const QPointF at(W->width() / 2.0, W->height() / 2.0);
  QWheelEvent e(at, W->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  e.setAccepted(false);
  QApplication::sendEvent(W, &e);
  return e.isAccepted();
}

// Rows a QTableWidget of 1000 rows that shows Page whole rows scrolls for
// Deltas, from its row 500 on (down positive).
inline int QtTableWheelRows(const std::vector<int> &Deltas, int Page) {
  QTableWidget t(1000, 2);
  t.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t.verticalHeader()->setDefaultSectionSize(20);
  t.show();
  QScrollBar *bar = t.verticalScrollBar();
  for (int h = 40; h < 2000 && bar->pageStep() != Page; h += 2) {
    t.resize(300, h);
    ProcessPendingEvents();
  }
  EXPECT_EQ(bar->pageStep(), Page);
  bar->setValue(500);
  for (int d : Deltas)
    SendWheel(t.viewport(), d);
  return bar->value() - 500;
}

} // namespace zyr::qt_wheel
