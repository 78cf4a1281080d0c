// The keyboard's walk through a form: Tab and Shift+Tab, sent as the window
// system sends them (to the widget that has the focus), must reach every
// control that takes the focus from the keyboard once each, in the form's
// tab order, and come back round; no control keeps the focus (a grid, say).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr::demo_testing {

// A control the keyboard stops at: shown, enabled, a tab stop; a radio
// group with items is one stop.
inline bool IsTabStop(TWinControl *C) {
  if (!C->CanFocus() || !C->isVisibleTo(C->window()))
    return false;
  if (auto *g = dynamic_cast<TRadioGroup *>(C))
    return g->Items()->Count() > 0;
  return C->TabStop();
}

// The stops inside Parent, each window control's children after it, the
// children of a parent in their TabOrder.
inline void CollectTabStops(TWinControl *Parent, std::vector<TWinControl *> &Stops) {
  std::vector<TWinControl *> kids;
  for (int32_t i = 0; i < Parent->ControlCount(); ++i)
    if (auto *w = dynamic_cast<TWinControl *>(Parent->Controls(i)))
      kids.push_back(w);
  std::stable_sort(kids.begin(), kids.end(), [](TWinControl *A, TWinControl *B) {
    return A->TabOrder() < B->TabOrder();
  });
  for (TWinControl *k : kids) {
    if (IsTabStop(k))
      Stops.push_back(k);
    if (!dynamic_cast<TRadioGroup *>(k))
      CollectTabStops(k, Stops);
  }
}

// The name of the stop that holds the focus widget (or the class of what
// holds it when that is no stop).
inline std::string FocusOwner(const std::vector<TWinControl *> &Stops) {
  QWidget *f = QApplication::focusWidget();
  if (f == nullptr)
    return "(nothing)";
  for (QWidget *w = f; w != nullptr; w = w->parentWidget())
    for (TWinControl *s : Stops)
      if (s == w)
        return s->Name();
  return std::string("(") + f->metaObject()->className() + ")";
}

// One Tab (Shift+Tab when Back) as a keyboard gives it.
inline void PressTab(bool Back) {
  QWidget *f = QApplication::focusWidget();
  if (f == nullptr)
    return;
  const int key = Back ? Qt::Key_Backtab : Qt::Key_Tab;
  const Qt::KeyboardModifiers mods = Back ? Qt::ShiftModifier : Qt::NoModifier;
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(f, &press);
  if (QWidget *g = QApplication::focusWidget()) {
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(g, &release);
  }
}

// Walks Form with Tab and then with Shift+Tab from its first stop; each
// walk must visit every stop once, in order, and come back to the first.
inline void CheckTabWalk(TWinControl *Form) {
  std::vector<TWinControl *> stops;
  CollectTabStops(Form, stops);
  if (stops.size() < 2)
    return; // nothing to walk through (buttons without focus, say)
  std::vector<std::string> names;
  for (TWinControl *s : stops)
    names.push_back(s->Name());
  stops.front()->SetFocus();
  ASSERT_EQ(FocusOwner(stops), names.front());
  for (const bool back : {false, true}) {
    std::vector<std::string> expected, seen;
    const size_t n = names.size();
    for (size_t i = 1; i <= n; ++i)
      expected.push_back(names[back ? (n - i) % n : i % n]);
    for (size_t i = 0; i < n; ++i) {
      PressTab(back);
      seen.push_back(FocusOwner(stops));
    }
    EXPECT_EQ(seen, expected) << Form->Name() << (back ? " Shift+Tab" : " Tab");
    if (seen != expected) {
      stops.front()->SetFocus();
    }
  }
}

} // namespace zyr::demo_testing
