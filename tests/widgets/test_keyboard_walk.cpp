// Tab and Shift+Tab, sent as the window system sends them (to the widget
// with the focus), pass through the table editor and a radio group: the
// editor without goTabs lets them go on, the radio group is one stop whose
// arrow keys choose.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <memory>

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"
#include "widgets/ZYR_ntabed.h"

using namespace zyr;

namespace {

void press(int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
  QWidget *f = QApplication::focusWidget();
  ASSERT_NE(f, nullptr);
  QKeyEvent down(QEvent::KeyPress, Key, Mods);
  QApplication::sendEvent(f, &down);
  QKeyEvent up(QEvent::KeyRelease, Key, Mods);
  QApplication::sendEvent(QApplication::focusWidget(), &up);
}

void tab() { press(Qt::Key_Tab); }
void backTab() { press(Qt::Key_Backtab, Qt::ShiftModifier); }

bool holdsFocus(TWinControl *C) {
  QWidget *f = QApplication::focusWidget();
  return f != nullptr && (f == C || C->isAncestorOf(f));
}

struct KeyboardWalk : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TEdit *Before = nullptr;
  TEdit *After = nullptr;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 520, 360);
    Before = edit(300);
  }
  TEdit *edit(int32_t Top) {
    auto *e = new TEdit(Form.get());
    e->SetParent(Form.get());
    e->SetBounds(10, Top, 80, 24);
    return e;
  }
  void Walk(TWinControl *Middle) {
    After = edit(330);
    ShowAndActivate(Form.get());
    Before->SetFocus();
    tab();
    EXPECT_TRUE(holdsFocus(Middle)) << "Tab into it";
    tab();
    EXPECT_TRUE(holdsFocus(After)) << "Tab out of it";
    backTab();
    EXPECT_TRUE(holdsFocus(Middle)) << "Shift+Tab into it";
    backTab();
    EXPECT_TRUE(holdsFocus(Before)) << "Shift+Tab out of it";
  }
};

TEST_F(KeyboardWalk, TableEditorWithoutGoTabsLetsTabGoOn) {
  auto *t = new TNTabEd(Form.get());
  t->SetParent(Form.get());
  t->SetBounds(10, 10, 400, 200);
  ASSERT_FALSE(t->Options().Contains(goTabs));
  Walk(t);
  // The same from its open cell editor.
  t->SetFocus();
  t->SetEditorMode(true);
  if (t->EditorMode()) {
    tab();
    EXPECT_TRUE(holdsFocus(After)) << "Tab out of the cell editor";
  }
}

TEST_F(KeyboardWalk, RadioGroupIsOneStopAndItsArrowsChoose) {
  auto *g = new TRadioGroup(Form.get());
  g->SetParent(Form.get());
  g->SetBounds(10, 10, 150, 110);
  for (const char *s : {"One", "Two", "Three"})
    g->Items()->Add(s);
  g->SetItemIndex(1);
  int clicks = 0;
  g->OnClick = [&](TObject *) { ++clicks; };
  Walk(g);
  // The stop is the chosen button; Up and Down choose and move the focus.
  tab();
  ASSERT_TRUE(holdsFocus(g));
  EXPECT_EQ(QApplication::focusWidget()->mapTo(g, QPoint(0, 0)),
            QPoint(g->ItemRect(1).Left, g->ItemRect(1).Top));
  press(Qt::Key_Up);
  EXPECT_EQ(g->ItemIndex(), 0);
  press(Qt::Key_Up); // round to the last
  EXPECT_EQ(g->ItemIndex(), 2);
  press(Qt::Key_Down);
  EXPECT_EQ(g->ItemIndex(), 0);
  EXPECT_EQ(clicks, 3);
  // The focus follows the choice, and the group stays one stop.
  EXPECT_EQ(QApplication::focusWidget()->mapTo(g, QPoint(0, 0)),
            QPoint(g->ItemRect(0).Left, g->ItemRect(0).Top));
  tab();
  EXPECT_TRUE(holdsFocus(After));
  backTab();
  EXPECT_TRUE(holdsFocus(g));
  backTab();
  EXPECT_TRUE(holdsFocus(Before));
}

} // namespace
