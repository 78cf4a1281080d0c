// The table editor in a plain Qt program: a QMainWindow holding a QLineEdit,
// a QScrollArea around the editor and another QLineEdit. Wheel turns and keys
// arrive as the window system delivers them (spontaneous events that Qt
// passes on to the parents when they are ignored); the first visible row is
// read through TopRow. Context requests come through the window (QTest), so
// Qt makes its own context-menu event after the right press.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "widgets/ZYR_ntabed.h"

using namespace zyr;

namespace {

// Fixture that places the editor between two line edits inside a scroll area. The editor's fixed
// height of 240 plus 900 pixels of spacing gives the area room to scroll. The area takes no focus,
// so Tab moves Before, the editor, After in the order set explicitly.
struct NTabEdInQt : ::testing::Test {
  QMainWindow Win;
  QLineEdit *Before = nullptr;
  QLineEdit *After = nullptr;
  QScrollArea *Area = nullptr;
  // The editor is owned by this unique_ptr, not by Qt. TearDown takes it out of the widget tree so
  // that only the unique_ptr deletes it.
  std::unique_ptr<TNTabEd> E{new TNTabEd(nullptr)};

  void SetUp() override {
    auto *central = new QWidget(&Win);
    auto *row = new QHBoxLayout(central);
    Before = new QLineEdit(central);
    Area = new QScrollArea(central);
    After = new QLineEdit(central);
    Area->setFocusPolicy(Qt::NoFocus);
    Area->setWidgetResizable(true);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    E->setFixedHeight(240);
    column->addWidget(E.get());
    column->addSpacing(900); // room for the scroll area to move
    Area->setWidget(inner);
    row->addWidget(Before);
    row->addWidget(Area, 1);
    row->addWidget(After);
    Win.setCentralWidget(central);
    QWidget::setTabOrder(Before, E.get());
    QWidget::setTabOrder(E.get(), After);
    // 3 columns and 1000 rows, so the editor has rows to scroll.
    E->Redimension(3, 1000);
    Win.resize(700, 420);
    Win.show();
    QApplication::setActiveWindow(&Win);
    // Keys are sent to the focus widget, so the window must be active before any test step.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Win));
    ProcessPendingEvents();
  }
  void TearDown() override { E->setParent(nullptr); }

  // TopRow counts grid rows including fixed ones; subtracting FixedRows() and adding 1 gives the
  // table row, which is 1 at the top.
  int32_t FirstVisibleRow() const { return E->TopRow() - E->FixedRows() + 1; }
  int AreaPos() const { return Area->verticalScrollBar()->value(); }
  // A wheel turn over the middle of the editor: Delta eighths of a degree,
  // given also as pixels for a smooth (touchpad) step.
  void Wheel(int Delta, bool Smooth) {
    const QPoint at(E->width() / 3, E->height() / 2);
    // The angle delta is always Delta. A smooth step also carries Delta as pixels, while a notch
    // carries an empty pixel delta. No buttons, modifiers or scroll phase are set.
    QWheelEvent ev(QPointF(at), QPointF(E->mapToGlobal(at)), Smooth ? QPoint(0, Delta) : QPoint(),
                   QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marked as spontaneous so that Qt passes the event on to the parent widgets if the editor
    // ignores it. It is sent straight to the editor, not through the window.
    QSpontaneKeyEvent::setSpontaneous(&ev);
    qApp->notify(E.get(), &ev);
  }
  void Key(int QtKey, Qt::KeyboardModifiers Mods) {
    // Sending to the focus widget lets keys reach the cell editor once typing has opened it.
    QWidget *f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, Qt::Key(QtKey), Mods);
  }
};

// ---- the wheel ---------------------------------------------------------------------------------

enum class Start { Top, Middle, Bottom };

struct WheelCase {
  const char *Name;
  Start From;
  int Steps;
  int Delta; // per step; negative turns down
  bool Smooth;
};

// 120 is one full notch. Eight smooth steps of 15 add up to the same total angle as one notch.
const WheelCase kWheelCases[] = {
    {"OneNotchDownAtTop", Start::Top, 1, -120, false},
    {"ThreeNotchesDownAtTop", Start::Top, 3, -120, false},
    {"EightSmoothStepsDownAtTop", Start::Top, 8, -15, true},
    {"OneNotchUpAtTop", Start::Top, 1, 120, false},
    {"EightSmoothStepsUpAtTop", Start::Top, 8, 15, true},
    {"OneNotchDownInTheMiddle", Start::Middle, 1, -120, false},
    {"ThreeNotchesUpInTheMiddle", Start::Middle, 3, 120, false},
    {"EightSmoothStepsUpInTheMiddle", Start::Middle, 8, 15, true},
    {"OneNotchDownAtBottom", Start::Bottom, 1, -120, false},
    {"EightSmoothStepsDownAtBottom", Start::Bottom, 8, -15, true},
    {"ThreeNotchesUpAtBottom", Start::Bottom, 3, 120, false},
};

struct NTabEdWheel : NTabEdInQt, ::testing::WithParamInterface<WheelCase> {};

TEST_P(NTabEdWheel, ScrollsTheRowsAndLeavesTheEndsToTheScrollArea) {
  const WheelCase &w = GetParam();
  EXPECT_EQ(FirstVisibleRow(), 1);
  // Each start is applied through SetTopRow, and the value actually taken is read back before the
  // turn.
  E->SetTopRow(w.From == Start::Top ? 1 : w.From == Start::Middle ? 500 : 1000);
  const int32_t top = E->TopRow();
  const int32_t current = E->Row();
  QScrollBar *bar = Area->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 100);
  // The scroll area starts halfway, so a turn passed on to it can move it either way.
  bar->setValue(bar->maximum() / 2);
  const int area = AreaPos();
  for (int k = 0; k < w.Steps; ++k)
    Wheel(w.Delta, w.Smooth);
  const bool down = w.Delta < 0;
  // At an end the editor cannot scroll and leaves the turn to the scroll area. Turning up at the
  // top or down at the bottom must therefore leave TopRow unchanged and move the area instead.
  const bool atEnd = (w.From == Start::Top && !down) || (w.From == Start::Bottom && down);
  EXPECT_EQ(E->Row(), current); // the current cell stays where it was
  if (atEnd) {
    EXPECT_EQ(E->TopRow(), top);
    if (down)
      EXPECT_GT(AreaPos(), area);
    else
      EXPECT_LT(AreaPos(), area);
    return;
  }
  // When the editor does scroll, the turn is not passed on and the area stays put.
  EXPECT_EQ(AreaPos(), area);
  const int32_t lines = std::max(1, QApplication::wheelScrollLines());
  // Rows per notch come from the application setting, at least 1. Downward counts as positive. For
  // example, 3 notches down with 3 lines per notch allow TopRow + 9.
  const int32_t most = w.Steps * lines * (down ? 1 : -1);
  if (w.Smooth) {
    // However the small steps are counted, the rows move the wheel's way,
    // no further than as many whole notches.
    if (down) {
      EXPECT_GT(E->TopRow(), top);
      EXPECT_LE(E->TopRow(), top + most);
    } else {
      EXPECT_LT(E->TopRow(), top);
      EXPECT_GE(E->TopRow(), top + most);
    }
  } else {
    EXPECT_EQ(E->TopRow(), top + most);
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, NTabEdWheel, ::testing::ValuesIn(kWheelCases),
                         [](const ::testing::TestParamInfo<WheelCase> &i) {
                           return std::string(i.param.Name);
                         });

// ---- Tab and Ctrl+Tab ------------------------------------------------------------------------

// Without goTabs the editor does not use Tab: Tab and Shift+Tab move the
// focus on and back, as Ctrl+Tab and Ctrl+Shift+Tab do, also from the open
// cell editor.
TEST_F(NTabEdInQt, TabAndCtrlTabMoveTheFocusOnAndBack) {
  struct Step {
    const char *What;
    int QtKey;
    Qt::KeyboardModifiers Mods;
    int Focus; // 0 Before, 1 the editor, 2 After
  };
  // Ctrl+Shift+Tab is sent below both as Backtab and as Tab with modifiers. Both forms must move
  // the focus backwards.
  const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                              ctrl = Qt::ControlModifier,
                              ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  const Step steps[] = {
      {"Tab into the editor", Qt::Key_Tab, none, 1},
      {"Tab out", Qt::Key_Tab, none, 2},
      {"Shift+Tab back in", Qt::Key_Backtab, shift, 1},
      {"Shift+Tab out backwards", Qt::Key_Backtab, shift, 0},
      {"Tab in", Qt::Key_Tab, none, 1},
      {"Ctrl+Tab out", Qt::Key_Tab, ctrl, 2},
      {"Shift+Tab back in", Qt::Key_Backtab, shift, 1},
      {"Ctrl+Shift+Tab out backwards", Qt::Key_Backtab, ctrlShift, 0},
      {"Tab in again", Qt::Key_Tab, none, 1},
      {"Ctrl+Shift+Tab as Tab with modifiers", Qt::Key_Tab, ctrlShift, 0},
      {"Tab in once more", Qt::Key_Tab, none, 1},
      {"Typing opens the cell editor", Qt::Key_7, none, 1},
      {"Ctrl+Tab out of the cell editor", Qt::Key_Tab, ctrl, 2},
      {"Shift+Tab back in", Qt::Key_Backtab, shift, 1},
      {"Typing opens the cell editor again", Qt::Key_8, none, 1},
      {"Tab out of the cell editor", Qt::Key_Tab, none, 2},
  };
  Before->setFocus();
  ProcessPendingEvents();
  ASSERT_EQ(QApplication::focusWidget(), Before);
  const QWidget *places[] = {Before, E.get(), After};
  for (const Step &s : steps) {
    SCOPED_TRACE(s.What);
    Key(s.QtKey, s.Mods);
    ProcessPendingEvents();
    QWidget *f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    // While the cell editor is open, the focus sits in a child of the editor, so any descendant
    // counts as the editor.
    if (s.Focus == 1)
      EXPECT_TRUE(f == E.get() || E->isAncestorOf(f)) << f->metaObject()->className();
    else
      EXPECT_EQ(f, places[s.Focus]) << f->metaObject()->className();
  }
}

// ---- one menu per context request ------------------------------------------------------------

struct NTabEdContext : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TNTabEd *E = nullptr;
  TPopupMenu *FormMenu = nullptr;
  TPopupMenu *OwnMenu = nullptr;
  TScriptedDialogs Dialogs;

  // The menu's single item carries the menu's name as its caption; the menu is owned by the given
  // component.
  static TPopupMenu *MakeMenu(TComponent *Owner, const char *Name) {
    auto *m = new TPopupMenu(Owner);
    m->SetName(Name);
    auto *item = new TMenuItem(nullptr);
    item->SetCaption(Name);
    m->Items()->Add(item);
    return m;
  }
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 560, 320);
    FormMenu = MakeMenu(Form.get(), "FormMenu");
    OwnMenu = MakeMenu(Form.get(), "OwnMenu");
    Form->SetPopupMenu(FormMenu);
    E = new TNTabEd(Form.get());
    E->SetParent(Form.get());
    E->SetBounds(0, 0, 520, 280);
    ShowAndActivate(Form.get());
    E->SetFocus();
    ProcessPendingEvents();
  }
  // A right click on grid cell (gc, gr) through the window.
  void RightClick(int32_t gc, int32_t gr) {
    const TRect r = E->CellRect(gc, gr);
    // Converts the cell's centre to window coordinates, because the click is sent to the window
    // handle rather than to the editor.
    const QPoint at = E->mapTo(E->window(), QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    QTest::mouseClick(E->window()->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    ProcessPendingEvents();
  }
};

TEST_F(NTabEdContext, EachRequestOpensOneMenu) {
  enum Where { DataCell, HeadingCell, Corner };
  struct Case {
    const char *What;
    bool Blocked;
    bool Own;
    Where At;
    const char *Opens; // nullptr: no menu
  };
  // Blocking the internal menus leaves the form's menu to show. A corner click opens only the
  // comment editor, and the next corner click closes it again, with no menu either time.
  const Case cases[] = {
      {"data cell: the data menu", false, false, DataCell, "PopupDTAction"},
      {"heading: the heading menu", false, false, HeadingCell, "PopupHTAction"},
      {"corner: the comment editor only", false, false, Corner, nullptr},
      {"corner again: closes the comment editor", false, false, Corner, nullptr},
      {"blocked: the form's menu", true, false, DataCell, "FormMenu"},
      {"blocked heading: the form's menu", true, false, HeadingCell, "FormMenu"},
      {"own menu on a data cell", false, true, DataCell, "OwnMenu"},
      {"own menu on a heading", false, true, HeadingCell, "OwnMenu"},
      {"data cell again", false, false, DataCell, "PopupDTAction"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.What);
    E->SetBlockInternalPopup(c.Blocked);
    E->SetPopupMenu(c.Own ? OwnMenu : nullptr);
    const size_t asked = Dialogs.Asked().size();
    const int menus = Dialogs.AskedCount(dkPopupMenu);
    // A close answer is queued only when a menu should open. Pending() being zero afterwards shows
    // that exactly that menu used it.
    if (c.Opens != nullptr)
      Dialogs.CloseMenu();
    switch (c.At) {
    // The data cell is the first one past the fixed columns and rows; the heading cell is in grid
    // row 0 of that column.
    case DataCell: RightClick(E->FixedCols() + 1, E->FixedRows() + 1); break;
    case HeadingCell: RightClick(E->FixedCols() + 1, 0); break;
    case Corner: RightClick(0, 0); break;
    }
    EXPECT_EQ(Dialogs.Pending(), 0);
    EXPECT_EQ(Dialogs.AskedCount(dkPopupMenu), menus + (c.Opens != nullptr ? 1 : 0));
    // Counting every dialog asked, not only menus, shows that nothing beyond the one expected menu
    // was opened.
    EXPECT_EQ(Dialogs.Asked().size(), asked + (c.Opens != nullptr ? 1 : 0));
    if (c.Opens != nullptr && Dialogs.AskedCount(dkPopupMenu) > 0) {
      EXPECT_EQ(Dialogs.Last(dkPopupMenu).Text, c.Opens);
    }
  }
}

} // namespace
