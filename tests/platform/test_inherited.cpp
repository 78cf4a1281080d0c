// The properties every control inherits, through sent events: anchors and
// constraints on a resized form, hints after a rest, the context popup by
// the right button and by the menu key, drag and drop with its events in
// order, reading order, edits selecting on focus, grid fixed-cell styles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/qt_host.h"

using namespace zyr;
using zyr::qt_host::DarkPalette;
using zyr::qt_host::LightPalette;

namespace {

struct Inherited : ::testing::Test {
  std::unique_ptr<TForm> Form;
  std::vector<std::string> Log;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(40, 40, 400, 300);
  }
  template <class T> T *Add(int32_t L, int32_t T_, int32_t W, int32_t H, TWinControl *P = nullptr) {
    auto *c = new T(Form.get());
    c->SetParent(P != nullptr ? P : Form.get());
    c->SetBounds(L, T_, W, H);
    return c;
  }
  // What the window system delivers: a mouse event at the window, which
  // Qt passes to the widget under it (and turns a right press into a
  // context menu request).
  void WindowMouse(QEvent::Type Type, TControl *C, int32_t X, int32_t Y, Qt::MouseButton B,
                   Qt::MouseButtons Held) {
    QWindow *w = C->window()->windowHandle();
    ASSERT_NE(w, nullptr);
    const QPoint g = C->mapToGlobal(QPoint(X, Y));
    const QPointF local = QPointF(w->mapFromGlobal(g));
    QMouseEvent e(Type, local, local, QPointF(g), B, Held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
};

// ---- anchors and constraints ----

TEST_F(Inherited, AnchoredAndConstrainedChildrenFollowTheResizedForm) {
  struct Case {
    TAnchors Anchors;
    TRect After; // for the form's client area going from 400x300 to 500x360
  };
  // Each child starts at (100, 50, 80 x 40): 220 from the right, 210 from
  // the bottom; its centre at 140/400 and 70/300.
  const std::vector<Case> cases = {
      {{akLeft, akTop}, Bounds(100, 50, 80, 40)},
      {{akRight, akBottom}, Bounds(200, 110, 80, 40)},
      {{akLeft, akTop, akRight}, Bounds(100, 50, 180, 40)},
      {{akLeft, akTop, akRight, akBottom}, Bounds(100, 50, 180, 100)},
      {{}, Bounds(135, 64, 80, 40)}, // centre 175/500, 84/360
  };
  ShowAndActivate(Form.get());
  Form->SetClientWidth(400);
  Form->SetClientHeight(300);
  std::vector<TControl *> kids;
  for (const Case &c : cases) {
    auto *k = Add<TPanel>(100, 50, 80, 40);
    k->SetAnchors(c.Anchors);
    kids.push_back(k);
  }
  // A stretching child that may not grow past 150 x 60.
  auto *limited = Add<TPanel>(10, 10, 100, 30);
  limited->SetAnchors({akLeft, akTop, akRight, akBottom});
  limited->Constraints()->SetMaxWidth(150);
  limited->Constraints()->SetMaxHeight(60);

  ResizeAsWindowSystem(Form.get(), Form->Width() + 100, Form->Height() + 60);
  ASSERT_EQ(Form->ClientWidth(), 500);
  ASSERT_EQ(Form->ClientHeight(), 360);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(kids[i]->BoundsRect(), cases[i].After) << "case " << i;
  EXPECT_EQ(limited->BoundsRect(), Bounds(10, 10, 150, 60));

  // Back to the first size: every child returns to where it was.
  ResizeAsWindowSystem(Form.get(), Form->Width() - 100, Form->Height() - 60);
  for (TControl *k : kids)
    EXPECT_EQ(k->BoundsRect(), Bounds(100, 50, 80, 40));
  EXPECT_EQ(limited->BoundsRect(), Bounds(10, 10, 100, 30));

  // A child moved by the program keeps its new distances.
  kids[1]->SetLeft(300);
  ResizeAsWindowSystem(Form.get(), Form->Width() + 10, Form->Height());
  EXPECT_EQ(kids[1]->Left(), 310);
}

TEST_F(Inherited, ConstraintsBoundSetBoundsAndQtLayouts) {
  auto *p = Add<TPanel>(0, 0, 100, 100);
  p->Constraints()->SetMinWidth(50);
  p->Constraints()->SetMaxWidth(120);
  p->Constraints()->SetMinHeight(20);
  p->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(p->Width(), 50);
  EXPECT_EQ(p->Height(), 20);
  p->SetWidth(500);
  EXPECT_EQ(p->Width(), 120);
  p->SetHeight(900); // no maximum height
  EXPECT_EQ(p->Height(), 900);
  EXPECT_EQ(p->minimumSize(), QSize(50, 20));
  EXPECT_EQ(p->maximumSize(), QSize(120, QWIDGETSIZE_MAX));
  // A maximum below the minimum is raised to it; 0 lifts the limit.
  p->Constraints()->SetMaxWidth(30);
  EXPECT_EQ(p->Constraints()->MaxWidth(), 50);
  p->Constraints()->SetMaxWidth(0);
  p->SetWidth(500);
  EXPECT_EQ(p->Width(), 500);
  // Tightening the limits resizes the control at once.
  p->Constraints()->SetMaxHeight(40);
  EXPECT_EQ(p->Height(), 40);

  // In a Qt layout: the layout keeps the limits too.
  auto *host = Add<TPanel>(0, 0, 400, 300);
  auto *narrow = new TPanel(Form.get());
  narrow->Constraints()->SetMaxWidth(120);
  auto *tall = new TPanel(Form.get());
  tall->Constraints()->SetMinHeight(150);
  PlaceInBoxLayout(host, {narrow, tall});
  ShowAndActivate(Form.get());
  ResizeAsWindowSystem(host, 400, 320);
  EXPECT_LE(narrow->Width(), 120);
  EXPECT_GE(tall->Height(), 150);
}

// ---- hints ----

// Notes the tool-tip event that Qt sends to a control when the mouse has
// rested on it. The event is handled (a hint shown or not) within the
// processEvents call that delivers it.
struct ToolTipAsked : QObject {
  explicit ToolTipAsked(QWidget *C) : Target(C) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~ToolTipAsked() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject *O, QEvent *E) override {
    if (E->type() == QEvent::ToolTip && O->isWidgetType() &&
        (O == Target || Target->isAncestorOf(static_cast<QWidget *>(O))))
      Seen = true;
    return false;
  }
  QWidget *Target;
  bool Seen = false;
};

TEST_F(Inherited, HintShowsAfterARestOnlyWithShowHint) {
  auto *shown = Add<TPanel>(10, 10, 100, 50);
  auto *silent = Add<TPanel>(10, 100, 100, 50);
  shown->SetHint("Shown hint");
  silent->SetHint("Silent hint");
  silent->SetShowHint(false); // no longer taken from the form
  EXPECT_FALSE(shown->ShowHint());
  Form->SetShowHint(true);
  EXPECT_TRUE(shown->ShowHint());
  EXPECT_TRUE(shown->ParentShowHint());
  EXPECT_FALSE(silent->ShowHint());
  EXPECT_FALSE(silent->ParentShowHint());
  ShowAndActivate(Form.get());

  // A rest of the mouse on C: Qt asks C for its hint (a tool-tip event)
  // once the mouse has rested there a while. The test waits for that
  // question to be answered, not for a time: then a hint shows or none
  // will. A hint shown before is gone first (it hides after a delay).
  auto rest = [&](TControl *C) {
    QToolTip::hideText();
    while (QToolTip::isVisible())
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ToolTipAsked asked(C);
    WindowMouse(QEvent::MouseMove, C, 20, 20, Qt::NoButton, Qt::NoButton);
    while (!asked.Seen)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  EXPECT_EQ(rest(shown), "Shown hint");
  EXPECT_EQ(rest(silent), "");
  // Parent's ShowHint turned off: the child follows while ParentShowHint.
  Form->SetShowHint(false);
  EXPECT_EQ(rest(shown), "");
  QToolTip::hideText();
}

// ---- context popup ----

TEST_F(Inherited, ContextPopupByRightClickAndMenuKey) {
  TScriptedDialogs dialogs;
  auto *c = Add<TCustomControl>(20, 20, 100, 60);
  auto *menu = new TPopupMenu(Form.get());
  menu->SetName("Menu1");
  c->SetPopupMenu(menu);
  bool handle = true;
  std::vector<TPoint> at;
  c->OnContextPopup = [&](TObject *S, TPoint P, bool &Handled) {
    EXPECT_EQ(S, c);
    EXPECT_FALSE(Handled);
    at.push_back(P);
    Handled = handle;
  };
  ShowAndActivate(Form.get());
  c->SetTabStop(true);
  c->SetFocus();
  auto menuKey = [&] {
    QWindow *w = Form->windowHandle();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Menu, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
  };
  auto rightClick = [&](int X, int Y) {
    WindowMouse(QEvent::MouseButtonPress, c, X, Y, Qt::RightButton, Qt::RightButton);
    WindowMouse(QEvent::MouseButtonRelease, c, X, Y, Qt::RightButton, Qt::NoButton);
  };

  // Handled: the menu stays closed.
  rightClick(30, 25);
  menuKey();
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], TPoint(30, 25));
  EXPECT_EQ(at[1], TPoint(-1, -1));
  EXPECT_EQ(dialogs.AskedCount(dkPopupMenu), 0);

  // Not handled: the menu opens, where the click was or for the key at the
  // middle of the control.
  handle = false;
  dialogs.CloseMenu();
  dialogs.CloseMenu();
  rightClick(40, 35);
  ASSERT_EQ(dialogs.AskedCount(dkPopupMenu), 1);
  TPoint g = c->ClientToScreen(TPoint(40, 35));
  EXPECT_EQ(dialogs.Last(dkPopupMenu).X, g.X);
  EXPECT_EQ(dialogs.Last(dkPopupMenu).Y, g.Y);
  EXPECT_EQ(menu->PopupComponent(), c);
  menuKey();
  ASSERT_EQ(dialogs.AskedCount(dkPopupMenu), 2);
  g = c->ClientToScreen(TPoint(50, 30));
  EXPECT_EQ(dialogs.Last(dkPopupMenu).X, g.X);
  EXPECT_EQ(at.size(), 4u);

  // A freed menu is forgotten.
  delete menu;
  EXPECT_EQ(c->PopupMenu(), nullptr);
  rightClick(40, 35);
  EXPECT_EQ(dialogs.AskedCount(dkPopupMenu), 2);
}

// ---- drag and drop ----

struct DragCase : Inherited {
  TPanel *Source = nullptr;
  TPanel *Target = nullptr;
  TPanel *Refuser = nullptr;
  TDragObject Carried;
  bool UseObject = false;

  std::string name(TObject *O) const {
    if (O == nullptr)
      return "nil";
    if (O == &Carried)
      return "object";
    return dynamic_cast<TComponent *>(O)->Name();
  }
  void SetUp() override {
    Inherited::SetUp();
    Source = Add<TPanel>(10, 10, 100, 100);
    Source->SetName("Source");
    Target = Add<TPanel>(200, 10, 100, 100);
    Target->SetName("Target");
    Refuser = Add<TPanel>(200, 150, 100, 100);
    Refuser->SetName("Refuser");
    Source->SetDragMode(dmAutomatic);
    Source->OnStartDrag = [this](TObject *S, TDragObject *&Obj) {
      Log.push_back("start " + name(S));
      if (UseObject)
        Obj = &Carried;
    };
    for (TPanel *p : {Source, Target, Refuser})
      p->OnDragOver = [this](TObject *S, TObject *Src, int32_t X, int32_t Y, TDragState St,
                             bool &Accept) {
        static const char *states[] = {"enter", "leave", "move"};
        Log.push_back("over " + name(S) + " " + states[St] + " " + std::to_string(X) + "," +
                      std::to_string(Y) + " from " + name(Src));
        Accept = S == Target;
      };
    Target->OnDragDrop = [this](TObject *S, TObject *Src, int32_t X, int32_t Y) {
      Log.push_back("drop " + name(S) + " " + std::to_string(X) + "," + std::to_string(Y) +
                    " from " + name(Src));
    };
    Source->OnEndDrag = [this](TObject *S, TObject *T, int32_t X, int32_t Y) {
      Log.push_back("end " + name(S) + " " + name(T) + " " + std::to_string(X) + "," +
                    std::to_string(Y));
    };
    ShowAndActivate(Form.get());
  }
  // The pointer, with the left button held, at (X, Y) of C.
  void MoveHeld(TControl *C, int32_t X, int32_t Y) {
    WindowMouse(QEvent::MouseMove, C, X, Y, Qt::NoButton, Qt::LeftButton);
  }
  std::string cursorShape() const {
    const QCursor *c = QGuiApplication::overrideCursor();
    if (c == nullptr)
      return "none";
    if (c->shape() == Screen()->QtCursor(crDrag).shape())
      return "drag";
    if (c->shape() == Screen()->QtCursor(crNoDrop).shape())
      return "nodrop";
    return "other";
  }
};

TEST_F(DragCase, DropOnAcceptingControlFiresEventsInOrder) {
  ASSERT_NE(Screen()->QtCursor(crDrag).shape(), Screen()->QtCursor(crNoDrop).shape());
  WindowMouse(QEvent::MouseButtonPress, Source, 50, 50, Qt::LeftButton, Qt::LeftButton);
  MoveHeld(Source, 51, 51); // within the threshold: no drag yet
  EXPECT_FALSE(Source->Dragging());
  EXPECT_TRUE(Log.empty());
  MoveHeld(Source, 70, 50);
  EXPECT_TRUE(Source->Dragging());
  EXPECT_EQ(cursorShape(), "nodrop");
  MoveHeld(Refuser, 5, 5);
  EXPECT_EQ(cursorShape(), "nodrop");
  MoveHeld(Target, 10, 20);
  EXPECT_EQ(cursorShape(), "drag");
  MoveHeld(Target, 30, 40);
  WindowMouse(QEvent::MouseButtonRelease, Target, 30, 40, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(Source->Dragging());
  EXPECT_EQ(cursorShape(), "none");
  const std::vector<std::string> want = {
      "start Source",
      "over Source enter 70,50 from Source",
      "over Source leave 195,145 from Source",
      "over Refuser enter 5,5 from Source",
      "over Refuser leave 10,-120 from Source",
      "over Target enter 10,20 from Source",
      "over Target move 30,40 from Source",
      "drop Target 30,40 from Source",
      "end Source Target 30,40",
  };
  EXPECT_EQ(Log, want);
}

TEST_F(DragCase, EscapeOrARefusingControlCancels) {
  UseObject = true;
  // Escape while over an accepting control.
  WindowMouse(QEvent::MouseButtonPress, Source, 50, 50, Qt::LeftButton, Qt::LeftButton);
  MoveHeld(Target, 10, 10);
  ASSERT_TRUE(Source->Dragging());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(Form->windowHandle(), &esc);
  EXPECT_FALSE(Source->Dragging());
  EXPECT_EQ(cursorShape(), "none");
  WindowMouse(QEvent::MouseButtonRelease, Target, 10, 10, Qt::LeftButton, Qt::NoButton);
  std::vector<std::string> want = {
      "start Source",
      "over Target enter 10,10 from object",
      "over Target leave 10,10 from object",
      "end Source nil 0,0",
  };
  EXPECT_EQ(Log, want);

  // Released over a control that refuses: no drop.
  Log.clear();
  UseObject = false;
  // A manual control that starts its drag itself, at once on the press.
  Source->SetDragMode(dmManual);
  Source->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int32_t, int32_t) {
    Source->BeginDrag(true);
  };
  WindowMouse(QEvent::MouseButtonPress, Source, 60, 30, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(Source->Dragging());
  MoveHeld(Refuser, 5, 5);
  WindowMouse(QEvent::MouseButtonRelease, Refuser, 5, 5, Qt::LeftButton, Qt::NoButton);
  want = {"start Source", "over Source enter 60,30 from Source",
          "over Source leave 195,145 from Source", "over Refuser enter 5,5 from Source",
          "over Refuser leave 5,5 from Source", "end Source nil 0,0"};
  EXPECT_EQ(Log, want);

  // A manual control starts nothing; one of the docking kind is dragged
  // itself and fires none of the drag events on its way.
  Log.clear();
  Source->OnMouseDown = nullptr;
  WindowMouse(QEvent::MouseButtonPress, Source, 50, 50, Qt::LeftButton, Qt::LeftButton);
  MoveHeld(Target, 10, 10);
  WindowMouse(QEvent::MouseButtonRelease, Target, 10, 10, Qt::LeftButton, Qt::NoButton);
  Source->SetDragKind(dkDock);
  Source->BeginDrag(true);
  EXPECT_TRUE(Source->Dragging());
  MoveHeld(Target, 10, 10);
  Source->EndDrag(false);
  EXPECT_FALSE(Source->Dragging());
  EXPECT_TRUE(Log.empty());
}

// ---- reading order ----

TEST_F(Inherited, RightToLeftMirrorsCaptions) {
  auto *label = Add<TLabel>(10, 10, 200, 20);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 200, 20);
  label->SetCaption("WWW");
  label->Font()->SetColor(clBlack);
  label->SetColor(clWhite);
  label->SetTransparent(false);
  auto *panel = Add<TPanel>(10, 40, 200, 30);
  panel->SetAlignment(taLeftJustify);
  panel->SetCaption("WWW");
  panel->SetColor(clWhite);
  auto *grid = Add<TStringGrid>(10, 80, 200, 60);
  grid->SetCells(1, 1, "WWW");
  grid->SetColor(clWhite);
  ShowAndActivate(Form.get());

  // Dark pixels in the left and the right quarter of a row band.
  auto ink = [](TControl *C, int y0, int y1, int x0, int x1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const TColor p = ControlPixel(C, x, y);
        if ((p & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100)
          ++n;
      }
    return n;
  };
  const TRect cell = grid->CellRect(1, 1);
  struct Probe {
    TControl *C;
    int y0, y1, leftX0, leftX1, rightX0, rightX1;
  };
  const std::vector<Probe> probes = {
      {label, 2, 18, 0, 50, 150, 200},
      {panel, 6, 24, 2, 50, 150, 198},
      {grid, cell.Top + 3, cell.Bottom - 3, cell.Left + 1, cell.Left + 20, cell.Right - 20,
       cell.Right - 1},
  };
  for (const Probe &p : probes) {
    EXPECT_GT(ink(p.C, p.y0, p.y1, p.leftX0, p.leftX1), 10) << p.C->ClassName();
    EXPECT_EQ(ink(p.C, p.y0, p.y1, p.rightX0, p.rightX1), 0) << p.C->ClassName();
  }
  Form->SetBiDiMode(bdRightToLeft);
  FlushPaint(Form.get());
  for (const Probe &p : probes) {
    EXPECT_TRUE(p.C->ParentBiDiMode());
    EXPECT_EQ(p.C->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(p.C->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(ink(p.C, p.y0, p.y1, p.leftX0, p.leftX1), 0) << p.C->ClassName();
    EXPECT_GT(ink(p.C, p.y0, p.y1, p.rightX0, p.rightX1), 10) << p.C->ClassName();
  }
  TBitmap shot;
  GrabControl(Form.get(), shot);
  shot.SaveToFile("/tmp/q2-rtl.png");
  // Reading order alone keeps the alignment.
  label->SetBiDiMode(bdRightToLeftReadingOnly);
  FlushPaint(Form.get());
  EXPECT_FALSE(label->ParentBiDiMode());
  EXPECT_GT(ink(label, 2, 18, 0, 50), 10);
}

// ---- edits ----

TEST_F(Inherited, AutoSelectSelectsTheTextOnFocus) {
  auto *first = Add<TEdit>(10, 10, 100, 24);
  auto *edit = Add<TEdit>(10, 40, 100, 24);
  edit->SetText("12.5");
  ShowAndActivate(Form.get());
  EXPECT_TRUE(edit->AutoSelect());
  struct Case {
    bool AutoSelect;
    bool ByTab;
    int32_t Selected;
  };
  for (const Case &c : std::vector<Case>{{true, false, 4}, {true, true, 4}, {false, false, 0},
                                         {false, true, 0}}) {
    first->SetFocus();
    edit->SetSelStart(1);
    edit->SetSelLength(0);
    edit->SetAutoSelect(c.AutoSelect);
    if (c.ByTab)
      SendKey(first, VK_TAB);
    else
      edit->SetFocus();
    ProcessPendingEvents();
    ASSERT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelLength(), c.Selected) << c.AutoSelect << c.ByTab;
  }
}

// ---- stored look ----

TEST_F(Inherited, LookPropertiesKeepDefaultsFollowTheParentAndShapeNativeFrames) {
  auto *panel = Add<TPanel>(0, 0, 200, 200);
  auto *tree = Add<TTreeView>(10, 10, 100, 100, panel);
  for (TControl *c : {static_cast<TControl *>(panel), static_cast<TControl *>(tree)}) {
    EXPECT_EQ(c->Anchors(), (TAnchors{akLeft, akTop}));
    EXPECT_TRUE(c->Ctl3D());
    EXPECT_TRUE(c->ParentCtl3D());
    EXPECT_FALSE(c->DoubleBuffered());
    EXPECT_EQ(c->BevelKind(), bkNone);
    EXPECT_EQ(c->BiDiMode(), bdLeftToRight);
    EXPECT_TRUE(c->ParentBiDiMode());
    EXPECT_EQ(c->DragMode(), dmManual);
    EXPECT_EQ(c->DragKind(), dkDrag);
    EXPECT_EQ(c->DragCursor(), crDrag);
    EXPECT_TRUE(c->ParentShowHint());
  }
  auto *frame = qobject_cast<QFrame *>(tree->focusProxy());
  ASSERT_NE(frame, nullptr);
  const QFrame::Shadow sunken = frame->frameShadow();
  // Ctl3D of the form reaches the tree through the panel: a flat frame.
  Form->SetCtl3D(false);
  EXPECT_FALSE(tree->Ctl3D());
  EXPECT_EQ(frame->frameShadow(), QFrame::Plain);
  tree->SetCtl3D(true);
  EXPECT_FALSE(tree->ParentCtl3D());
  EXPECT_EQ(frame->frameShadow(), sunken);
  struct Case {
    TBevelKind Kind;
    int Style;
  };
  for (const Case &c : std::vector<Case>{{bkFlat, QFrame::Box | QFrame::Plain},
                                         {bkSoft, QFrame::Panel | QFrame::Sunken},
                                         {bkTile, QFrame::Panel | QFrame::Raised},
                                         {bkNone, QFrame::StyledPanel | QFrame::Sunken}}) {
    tree->SetBevelKind(c.Kind);
    EXPECT_EQ(frame->frameStyle(), c.Style) << int(c.Kind);
  }
}

// ---- grid drawing styles ----

TEST_F(Inherited, GridFixedCellsDrawnClassicThemedOrGradient) {
  auto *g = Add<TStringGrid>(10, 10, 330, 130);
  EXPECT_EQ(g->DrawingStyle(), gdsThemed);
  g->SetFixedColor(clAqua);
  g->SetGradientStartColor(clWhite);
  g->SetGradientEndColor(TColor(0x000080)); // dark red
  ShowAndActivate(Form.get());
  const TRect fixed = g->CellRect(1, 0);
  const int cx = (fixed.Left + fixed.Right) / 2;
  struct Case {
    TGridDrawingStyle Style;
    bool DarkPalette;
    TColor Middle;  // in the middle of a fixed cell
    TColor TopLeft; // its first pixel
  };
  g->setPalette(DarkPalette());
  const TColor darkButton = g->StyleColor(scButton);
  g->setPalette(LightPalette());
  const std::vector<Case> cases = {
      {gdsClassic, false, clAqua, ColorToRGB(clBtnHighlight)},
      {gdsClassic, true, clAqua, ColorToRGB(clBtnHighlight)},
      {gdsThemed, false, clAqua, ColorToRGB(clBtnHighlight)},
      {gdsThemed, true, darkButton, darkButton},
      {gdsGradient, false, TColor(0), clWhite},
  };
  for (const Case &c : cases) {
    g->setPalette(c.DarkPalette ? DarkPalette() : LightPalette());
    g->SetDrawingStyle(c.Style);
    FlushPaint(g);
    const TColor mid = ControlPixel(g, cx, (fixed.Top + fixed.Bottom) / 2);
    if (c.Style == gdsGradient) {
      // Between the two colours, darker towards the bottom.
      const TColor top = ControlPixel(g, cx, fixed.Top + 1);
      const TColor low = ControlPixel(g, cx, fixed.Bottom - 3);
      EXPECT_GT(top & 0xFF, mid & 0xFF);
      EXPECT_GT(mid & 0xFF, low & 0xFF);
      EXPECT_GT((top >> 8) & 0xFF, 0xE0u);
      EXPECT_LT((low >> 8) & 0xFF, 0x30u);
      EXPECT_EQ(ControlPixel(g, cx, fixed.Top), clWhite);
    } else {
      EXPECT_EQ(mid, c.Middle) << int(c.Style) << c.DarkPalette;
      EXPECT_EQ(ControlPixel(g, fixed.Left, fixed.Top), c.TopLeft) << int(c.Style);
    }
    if (c.Style == gdsGradient || (c.Style == gdsThemed && c.DarkPalette)) {
      TBitmap shot;
      GrabControl(g, shot);
      shot.SaveToFile(c.Style == gdsGradient ? "/tmp/q2-grid-gradient.png"
                                             : "/tmp/q2-grid-themed.png");
    }
  }
}

} // namespace
