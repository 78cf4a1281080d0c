// Keyboard input of window controls: the focus and the tab order, key
// handlers with the form's key preview, and the dispatch of Qt's key and
// focus events to them, also those of a native control's inner widget.
#include "platform/ZYP_Controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

#include "platform/ZYP_Controls_p.h"
#include "platform/ZYP_Forms.h"

namespace zyr {

// ---- focus and keys ---------------------------------------------------------------------------

void TWinControl::SetFocus() {
  if (FInner != nullptr)
    FInner->setFocus(Qt::OtherFocusReason);
  else
    setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return FInner != nullptr ? FInner->hasFocus() : hasFocus(); }

bool TWinControl::CanFocus() const {
  for (const TControl *c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled())
      return false;
    if (c->isWindow())
      break;
  }
  return true;
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  QWidget *w = FInner != nullptr ? FInner : this;
  if (FInner != nullptr)
    w->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
  else
    w->setFocusPolicy(Value ? Qt::TabFocus : Qt::NoFocus);
}

std::vector<TControl *> TWinControl::tabList() const {
  std::vector<TControl *> v;
  for (TControl *c : FControls)
    if (dynamic_cast<TWinControl *>(c) != nullptr)
      v.push_back(c);
  return v;
}

int32_t TWinControl::TabOrder() const {
  if (Parent() == nullptr)
    return -1;
  const auto v = Parent()->tabList();
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : int32_t(it - v.begin());
}

void TWinControl::SetTabOrder(int32_t Value) {
  TWinControl *p = Parent();
  if (p == nullptr)
    return;
  auto v = p->tabList();
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end())
    return;
  v.erase(it);
  Value = std::clamp<int32_t>(Value, 0, int32_t(v.size()));
  v.insert(v.begin() + Value, this);
  // The tab order is the order of the window children in the control
  // list; graphic controls keep their places around them.
  std::vector<TControl *> all;
  size_t k = 0;
  for (TControl *c : p->FControls)
    all.push_back(dynamic_cast<TWinControl *>(c) != nullptr ? v[k++] : c);
  p->FControls = all;
  for (size_t i = 1; i < v.size(); ++i)
    QWidget::setTabOrder(v[i - 1], v[i]);
}

void TWinControl::SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop) {
  if (CurControl == this && Parent() == nullptr && parentWidget() != nullptr) {
    // The topmost platform control in a plain Qt widget: the next one is
    // the next in Qt's focus chain.
    focusNextPrevChild(GoForward);
    return;
  }
  auto v = tabList();
  if (v.empty())
    return;
  const int n = int(v.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (v[size_t(i)] == CurControl)
      start = i;
  for (int step = 1; step <= n; ++step) {
    int i = start < 0 ? (GoForward ? step - 1 : n - step)
                      : (start + (GoForward ? step : -step) + n * 2) % n;
    auto *w = static_cast<TWinControl *>(v[size_t(i)]);
    if (w == CurControl)
      continue;
    if (w->CanFocus() && (!CheckTabStop || w->TabStop())) {
      w->SetFocus();
      return;
    }
  }
}

void TWinControl::KeyDown(uint16_t &Key, TShiftState Shift) {
  if (OnKeyDown)
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t &Key, TShiftState Shift) {
  if (OnKeyUp)
    OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char &Key) {
  if (OnKeyPress)
    OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
  if (OnEnter)
    OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit)
    OnExit(this);
}

struct TControlInput {
  // The form that sees c's keys before c (key preview), else nullptr.
  static TWinControl *previewer(TWinControl *c) {
    TWinControl *top = c;
    while (top->Parent() != nullptr)
      top = top->Parent();
    return top != c && top->PreviewsKeys() ? top : nullptr;
  }
  // Key up, seen first by a previewing form; Key 0 stops it.
  static void keyUp(TWinControl *c, uint16_t &key, TShiftState s) {
    QPointer<QWidget> alive(c);
    if (TWinControl *form = key != 0 ? previewer(c) : nullptr)
      form->KeyUp(key, s);
    if (key != 0 && alive)
      c->KeyUp(key, s);
  }
  // A key release: false when it is left to Qt (Tab moving the focus);
  // stopped is set when a handler set the key to 0.
  static bool keyRelease(TWinControl *c, QKeyEvent *ke, bool &stopped) {
    stopped = false;
    const uint16_t vk = VKFromQtKey(ke->key(), ke->modifiers());
    if (vk == VK_TAB && (c->GetDlgCode() & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) == 0)
      return false;
    uint16_t key = vk;
    keyUp(c, key, ShiftFromQt(ke->modifiers(), Qt::NoButton));
    stopped = key == 0 && vk != 0;
    return true;
  }
  // A gain or loss of the focus; moves into and out of the window or a
  // popup are no entering or leaving.
  static void focusChanged(TWinControl *c, QFocusEvent *fe) {
    const bool in = fe->type() == QEvent::FocusIn;
    if (in)
      c->FocusGained();
    const auto r = fe->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
      if (in)
        c->DoEnter();
      else
        c->DoExit();
    }
  }
  // Key down and the characters it types; false when the key is left to
  // Qt (Tab moving the focus).
  static bool keyPress(TWinControl *c, QKeyEvent *ke, bool &dropped, QString &replaced) {
    dropped = false;
    const uint16_t vk = VKFromQtKey(ke->key(), ke->modifiers());
    const bool navMods = (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    if (vk == VK_TAB && !navMods && (c->GetDlgCode() & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) == 0)
      return false;
    const TShiftState s = ShiftFromQt(ke->modifiers(), Qt::NoButton);
    uint16_t key = vk;
    QPointer<QWidget> alive(c);
    if (TWinControl *form = key != 0 ? previewer(c) : nullptr) {
      QPointer<QWidget> formAlive(form);
      form->KeyDown(key, s);
      if (!alive || !formAlive)
        return true;
    }
    if (key != 0)
      c->KeyDown(key, s);
    if (!alive)
      return true;
    if (key == 0 && vk != 0) {
      dropped = true;
      return true;
    }
    const QString t = ke->text();
    replaced = t;
    for (int i = 0; i < replaced.size(); ++i) {
      const char16_t u = replaced[i].unicode();
      if (u == 0 || u == 127 || u > 255)
        continue;
      char ch = char(uint8_t(u));
      if (TWinControl *form = previewer(c)) {
        form->KeyPress(ch);
        if (!alive)
          return true;
      }
      if (ch != 0)
        c->KeyPress(ch);
      if (!alive)
        return true;
      if (ch == 0) {
        replaced.remove(i, 1);
        --i;
      } else {
        replaced[i] = QChar(char16_t(uint8_t(ch)));
      }
    }
    if (!t.isEmpty() && replaced.isEmpty())
      dropped = true;
    return true;
  }
};

namespace {

bool isKeyEvent(QEvent::Type t) {
  return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

bool isMouseEvent(QEvent::Type t) {
  return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
         t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
}

// What the inner widget of a native control left unhandled: Qt hands it to
// the control next (a key event as the same object, a mouse event as a
// copy with the same time and place), which passes it on to its parents and
// does not send it back.
struct TLeftInput {
  const QWidget *Control = nullptr;
  const QEvent *Key = nullptr;
  QEvent::Type Type = QEvent::None;
  quint64 Time = 0;
  QPointF Global;
};
TLeftInput gLeft;

bool isLeftInput(const QWidget *Control, const QEvent *e) {
  if (gLeft.Control != Control || gLeft.Type != e->type())
    return false;
  if (isKeyEvent(e->type()))
    return gLeft.Key == e;
  const auto *me = static_cast<const QMouseEvent *>(e);
  return gLeft.Time == me->timestamp() && gLeft.Global == me->globalPosition();
}

// The widget inside a native control that a mouse press went to: the
// release and the moves of that press go there too.
QPointer<QWidget> gPressTarget;

// The control whose input is being sent on to its inner widget: what comes
// back to it meanwhile goes on to its parents.
const QWidget *gForwardingFor = nullptr;

struct TForwarding {
  const QWidget *Saved;
  explicit TForwarding(const QWidget *Control) : Saved(gForwardingFor) { gForwardingFor = Control; }
  ~TForwarding() { gForwardingFor = Saved; }
  TForwarding(const TForwarding &) = delete;
  TForwarding &operator=(const TForwarding &) = delete;
};

// Input sent to the control itself (Qt's test tools and programs address
// it so) goes to the Qt widget Inner it wraps, as the window system's input
// does. False: e is no such input.
bool forwardToInner(QWidget *Control, QWidget *Inner, QEvent *e) {
  const QEvent::Type t = e->type();
  if (isLeftInput(Control, e)) {
    gLeft = TLeftInput();
    return false;
  }
  if (gForwardingFor == Control)
    return false;
  const TForwarding forwarding(Control);
  const auto inside = [Inner](const QWidget *W) {
    return W != nullptr && (W == Inner || Inner->isAncestorOf(W));
  };
  if (isKeyEvent(t)) {
    // To the widget inside that has the focus (a radio button of a group,
    // say), as the window system sends keys.
    QWidget *target = QApplication::focusWidget();
    if (!inside(target))
      target = Inner->focusWidget();
    if (!inside(target))
      target = Inner;
    QCoreApplication::sendEvent(target, e);
    e->accept();
    return true;
  }
  if (!isMouseEvent(t))
    return false;
  auto *me = static_cast<QMouseEvent *>(e);
  QWidget *target = nullptr;
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && inside(gPressTarget))
    target = gPressTarget;
  if (t == QEvent::MouseButtonRelease)
    gPressTarget = nullptr;
  if (target == nullptr) {
    QWidget *c = Inner->childAt(Inner->mapFrom(Control, me->position().toPoint()));
    target = c != nullptr ? c : Inner;
  }
  if (t == QEvent::MouseButtonPress) {
    gPressTarget = target;
    // A user's press focuses the widget clicked, or the nearest one above
    // it that takes the focus by click.
    if (e->spontaneous())
      for (QWidget *w = target; inside(w); w = w->parentWidget())
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
          w->setFocus(Qt::MouseFocusReason);
          break;
        }
  }
  const QPointF local = target->mapFrom(Control, me->position());
  QMouseEvent copy(t, local, local, me->globalPosition(), me->button(), me->buttons(),
                   me->modifiers(), me->pointingDevice());
  copy.setTimestamp(me->timestamp());
  QCoreApplication::sendEvent(target, &copy);
  e->accept();
  return true;
}

// The handling of e by Inner, the Qt widget inside Control, run from
// Control's event filter so that what Inner leaves is known to come from it
// (see forwardToInner). Returns the filter's result: e is done with.
bool passToInner(QWidget *Control, QWidget *Inner, QEvent *e) {
  QPointer<QWidget> alive(Control);
  gLeft = TLeftInput();
  if (!static_cast<QObject *>(Inner)->event(e))
    e->ignore();
  if (alive && Control->isEnabled() && !e->isAccepted() && !Inner->isWindow() &&
      !(isMouseEvent(e->type()) && Inner->testAttribute(Qt::WA_NoMousePropagation))) {
    gLeft = TLeftInput();
    gLeft.Control = Control;
    gLeft.Type = e->type();
    if (isKeyEvent(e->type())) {
      gLeft.Key = e;
    } else {
      const auto *me = static_cast<const QMouseEvent *>(e);
      gLeft.Time = me->timestamp();
      gLeft.Global = me->globalPosition();
    }
  }
  return true;
}

} // namespace

bool TWinControl::handleInput(QEvent *e) {
  // Input of native controls arrives at the inner widget (eventFilter);
  // what it leaves propagates here and is not handled twice.
  if (FInner != nullptr) {
    if (e->type() == QEvent::Wheel)
      return TControl::handleInput(e);
    return forwardToInner(this, FInner, e);
  }
  switch (e->type()) {
  case QEvent::KeyPress: {
    bool dropped;
    QString text;
    if (!TControlInput::keyPress(this, static_cast<QKeyEvent *>(e), dropped, text))
      return false;
    e->accept();
    return true;
  }
  case QEvent::KeyRelease: {
    bool stopped;
    return TControlInput::keyRelease(this, static_cast<QKeyEvent *>(e), stopped);
  }
  case QEvent::FocusIn:
  case QEvent::FocusOut:
    TControlInput::focusChanged(this, static_cast<QFocusEvent *>(e));
    return false;
  default: return TControl::handleInput(e);
  }
}

bool TWinControl::eventFilter(QObject *Watched, QEvent *e) {
  if (Watched != FInner || FInner == nullptr)
    return QWidget::eventFilter(Watched, e);
  try {
    // The context popup (a right click, the menu key) comes before the
    // inner widget's own handling.
    if ((e->type() == QEvent::ContextMenu || e->type() == QEvent::KeyPress) && isEnabled() &&
        inheritedEvent(e))
      return true;
    // No input while disabled (the inner widget then drops it as well).
    if (!isEnabled() && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease))
      return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
      auto *ke = static_cast<QKeyEvent *>(e);
      bool dropped;
      QString text;
      QPointer<QWidget> alive(this);
      if (!TControlInput::keyPress(this, ke, dropped, text))
        return alive ? passToInner(this, FInner, e) : true;
      if (!alive || dropped)
        return true;
      if (text != ke->text()) {
        // The handler changed the character: the inner widget gets the new one.
        QKeyEvent k2(QEvent::KeyPress, text.isEmpty() ? 0 : int(text[0].toUpper().unicode()),
                     ke->modifiers(), text, ke->isAutoRepeat());
        FInner->removeEventFilter(this);
        {
          const TForwarding forwarding(this);
          QCoreApplication::sendEvent(FInner, &k2);
        }
        if (alive && FInner != nullptr)
          FInner->installEventFilter(this);
        return true;
      }
      return passToInner(this, FInner, e);
    }
    case QEvent::KeyRelease: {
      bool stopped;
      QPointer<QWidget> alive(this);
      if (TControlInput::keyRelease(this, static_cast<QKeyEvent *>(e), stopped) && stopped)
        return true;
      return alive ? passToInner(this, FInner, e) : true;
    }
    case QEvent::ShortcutOverride:
      return passToInner(this, FInner, e);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      TControlInput::focusChanged(this, static_cast<QFocusEvent *>(e));
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // The inner widget fills the control: coordinates are the same.
      if (isEnabled()) {
        QPointer<QWidget> alive(this);
        TControl::handleInput(e);
        if (!alive)
          return true;
      }
      return passToInner(this, FInner, e);
    default: return false;
    }
  } catch (...) {
    Application()->HandleException(this);
    return true;
  }
}

} // namespace zyr
