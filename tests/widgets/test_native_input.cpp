// Controls over a Qt widget take the input a Qt program or its tests send to
// the control itself (QTest addresses the widget it is given): clicks and
// keys reach the widget inside, which reacts as when the window system
// delivers them, and a click focuses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_DateTimePicker.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Memo.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

// Each test gets a fresh 400 by 300 form, shown and activated, with the focus parked on an edit in
// its lower-right corner. A control passes its Focused check only if the click moved the focus
// there.
struct NativeInput : ::testing::Test {
  std::unique_ptr<TForm> Form;
  // A control the focus starts on, so that a click has to move it.
  TEdit *Other = nullptr;

  // SetUp stops the test if the parked edit cannot take the focus, because every later Focused
  // check would then prove nothing.
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Other = Place(new TEdit(Form.get()), 300, 260, 80, 24);
    ShowAndActivate(Form.get());
    Other->SetFocus();
    ASSERT_TRUE(Other->Focused());
  }

  // Parents C to the form and sets its bounds, then returns the same pointer, so creating and
  // placing a control fit in one expression.
  template <class T> T *Place(T *C, int32_t X, int32_t Y, int32_t W, int32_t H) {
    C->SetParent(Form.get());
    C->SetBounds(X, Y, W, H);
    return C;
  }

  // A click at (X, Y) of the control (its centre when X is negative).
  static void Click(TControl *C, int32_t X = -1, int32_t Y = -1) {
    // A default-constructed QPoint makes QTest click the widget's centre; any other point is in
    // the control's own coordinates.
    QTest::mouseClick(C, Qt::LeftButton, Qt::NoModifier, X < 0 ? QPoint() : QPoint(X, Y));
  }
};

// The mouse click must fire OnClick once and focus the button. Space on the now focused button
// must fire it a second time.
TEST_F(NativeInput, ButtonClickedByMouseAndSpace) {
  auto *b = Place(new TButton(Form.get()), 10, 10, 80, 25);
  int clicks = 0;
  b->OnClick = [&](TObject *) { ++clicks; };
  Click(b);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b->Focused());
  QTest::keyClick(b, Qt::Key_Space);
  EXPECT_EQ(clicks, 2);
}

TEST_F(NativeInput, CheckBoxToggledByMouseAndSpace) {
  auto *c = Place(new TCheckBox(Form.get()), 10, 10, 120, 20);
  c->SetCaption("Check");
  // The click lands near the left edge and in the middle of the 20-pixel height.
  Click(c, 8, 10);
  EXPECT_TRUE(c->Checked());
  EXPECT_TRUE(c->Focused());
  QTest::keyClick(c, Qt::Key_Space);
  EXPECT_FALSE(c->Checked());
}

TEST_F(NativeInput, RadioGroupChosenByMouseAndArrows) {
  auto *g = Place(new TRadioGroup(Form.get()), 10, 10, 150, 110);
  for (const char *s : {"One", "Two", "Three"})
    g->Items()->Add(s);
  int clicks = 0;
  g->OnClick = [&](TObject *) { ++clicks; };
  // ItemIndex counts from zero, so ItemRect(1) is the second item. The click lands 6 pixels inside
  // its left edge, halfway down.
  const TRect r = g->ItemRect(1);
  Click(g, r.Left + 6, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(g->ItemIndex(), 1);
  // The focus may sit on the group itself or on one of its child widgets; either counts.
  EXPECT_TRUE(g->Focused() || g->isAncestorOf(QApplication::focusWidget()));
  QTest::keyClick(g, Qt::Key_Down);
  EXPECT_EQ(g->ItemIndex(), 2);
  // Two clicks are counted: one from the mouse choice and one from the arrow key's change.
  EXPECT_EQ(clicks, 2);
}

TEST_F(NativeInput, EditTakesClickAndTyping) {
  auto *e = Place(new TEdit(Form.get()), 10, 10, 120, 24);
  Click(e);
  EXPECT_TRUE(e->Focused());
  QTest::keyClicks(e, "abc");
  EXPECT_EQ(e->Text(), "abc");
  QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_EQ(e->Text(), "ab");
}

TEST_F(NativeInput, MemoTakesClickAndTyping) {
  auto *m = Place(new TMemo(Form.get()), 10, 10, 150, 80);
  Click(m);
  EXPECT_TRUE(m->Focused());
  QTest::keyClicks(m, "hi");
  EXPECT_EQ(m->Text(), "hi");
}

TEST_F(NativeInput, ComboBoxOpensOnClickAndStepsOnArrows) {
  auto *c = Place(new TComboBox(Form.get()), 10, 10, 120, 24);
  // This box uses the list-only style, and the test expects a click on it to open the list.
  c->SetStyle(csDropDownList);
  for (const char *s : {"a", "b", "c"})
    c->Items()->Add(s);
  c->SetItemIndex(0);
  Click(c);
  EXPECT_TRUE(c->DroppedDown());
  // The list is closed and the events drained before SetFocus, so the Down key reaches the box
  // itself.
  c->SetDroppedDown(false);
  ProcessPendingEvents();
  c->SetFocus();
  QTest::keyClick(c, Qt::Key_Down);
  EXPECT_EQ(c->ItemIndex(), 1);
  // An editable box takes typed text.
  auto *e = Place(new TComboBox(Form.get()), 10, 50, 120, 24);
  e->SetFocus();
  QTest::keyClicks(e, "xy");
  EXPECT_EQ(e->Text(), "xy");
}

TEST_F(NativeInput, ScrollBarMovesOnClickAndArrows) {
  auto *s = Place(new TScrollBar(Form.get()), 10, 10, 200, 18);
  s->SetParams(50, 0, 100);
  s->SetLargeChange(10);
  Click(s, 150, 9); // the track right of the thumb
  EXPECT_GT(s->Position(), 50);
  EXPECT_TRUE(s->Focused());
  const int32_t at = s->Position();
  QTest::keyClick(s, Qt::Key_Left);
  // The Left arrow must take exactly one step off the position reached by the track click.
  EXPECT_EQ(s->Position(), at - 1);
}

TEST_F(NativeInput, TreeViewSelectsByClickAndArrows) {
  auto *t = Place(new TTreeView(Form.get()), 10, 10, 150, 120);
  TTreeNode *a = t->Items()->Add(nullptr, "Alpha");
  TTreeNode *b = t->Items()->Add(nullptr, "Beta");
  TTreeNode *c = t->Items()->Add(nullptr, "Gamma");
  // Pending events are run so the new items are laid out; the ASSERT stops the test if Beta still
  // has no width to click on.
  ProcessPendingEvents();
  const TRect rb = b->DisplayRect(true);
  ASSERT_GT(rb.Width(), 0);
  Click(t, (rb.Left + rb.Right) / 2, (rb.Top + rb.Bottom) / 2);
  EXPECT_EQ(t->Selected(), b);
  EXPECT_TRUE(t->Focused());
  QTest::keyClick(t, Qt::Key_Down);
  EXPECT_EQ(t->Selected(), c);
  QTest::keyClick(t, Qt::Key_Up);
  // Two Up presses from Gamma go back past Beta to Alpha.
  QTest::keyClick(t, Qt::Key_Up);
  EXPECT_EQ(t->Selected(), a);
}

TEST_F(NativeInput, DateTimePickerStepsOnArrows) {
  auto *d = Place(new TDateTimePicker(Form.get()), 10, 10, 150, 24);
  d->SetDateTime(EncodeDate(2024, 5, 10));
  // The click lands 10 pixels from the left edge; the test then checks only that Up changed the
  // value, not which field changed.
  Click(d, 10, 12);
  EXPECT_TRUE(d->Focused());
  const TDateTime before = d->DateTime();
  QTest::keyClick(d, Qt::Key_Up);
  EXPECT_NE(d->DateTime(), before);
}

} // namespace
