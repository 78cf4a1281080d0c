// Mouse input of controls: the capture, clicks, button and move handlers,
// the wheel, entering and leaving, and the dispatch of Qt's mouse events to
// them (drag and drop is in ZYP_Controls_drag.cpp).
#include "platform/ZYP_Controls.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include "platform/ZYP_Controls_inherited_p.h"
#include "platform/ZYP_Controls_p.h"

namespace zyr {

namespace {
// Only the left, right and middle buttons have a TMouseButton. For any other button this answers
// false, and handleInput then returns false for that press or release, so Qt handles it as it
// normally would.
bool buttonFromQt(Qt::MouseButton b, TMouseButton &out) {
  switch (b) {
  case Qt::LeftButton: out = mbLeft; return true;
  case Qt::RightButton: out = mbRight; return true;
  case Qt::MiddleButton: out = mbMiddle; return true;
  default: return false;
  }
}

// The control the mouse is captured by: it gets the moves and the release.
QPointer<TControl> gCapture;
} // namespace

// ---- mouse --------------------------------------------------------------------------------

bool TControl::MouseCapture() const { return gCapture == this; }

// Taking the capture replaces whichever control held it. Letting go clears it only when this
// control is the holder, so one control cannot drop another's capture.
void TControl::SetMouseCapture(bool Value) {
  if (Value)
    gCapture = this;
  else if (gCapture == this)
    gCapture = nullptr;
}

// This is null when no control holds the capture, and also when the holder was destroyed, because
// gCapture is a QPointer.
TControl *TControl::CaptureControl() { return gCapture.data(); }

void TControl::Click() {
  if (OnClick)
    OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick)
    OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown)
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseMove)
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp)
    OnMouseUp(this, Button, Shift, X, Y);
}

// OnMouseWheel gets the first say. Only when it leaves handled false does the sign pick a
// direction: -120 goes to DoMouseWheelDown and +120 to DoMouseWheelUp. A delta of 0 stays
// unhandled.
bool TControl::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheel)
    OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  if (!handled) {
    if (WheelDelta < 0)
      handled = DoMouseWheelDown(Shift, MousePos);
    else if (WheelDelta > 0)
      handled = DoMouseWheelUp(Shift, MousePos);
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelDown)
    OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelUp)
    OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::MouseEnter() {
  if (OnMouseEnter)
    OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave)
    OnMouseLeave(this);
}

// Answers true when a control handler consumed the event. Enter and Leave always answer false, so
// Qt's own handling of them still runs after MouseEnter or MouseLeave.
bool TControl::handleInput(QEvent *e) {
  switch (e->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    auto *me = static_cast<QMouseEvent *>(e);
    TMouseButton b;
    if (!buttonFromQt(me->button(), b))
      return false;
    // OR-ing in button() makes the pressed button part of the state whatever buttons() reports, so
    // a left press always carries ssLeft.
    TShiftState s = ShiftFromQt(me->modifiers(), me->buttons() | me->button());
    const QPoint p = me->position().toPoint();
    // Each handled press takes the capture, and the release of the last button gives it back.
    gCapture = this;
    // If a handler called below destroys the control, alive turns null and the steps after it are
    // skipped.
    QPointer<QWidget> alive(this);
    if (e->type() == QEvent::MouseButtonDblClick) {
      s.Include(ssDouble);
      // Only a left double click raises DblClick. A double click with any handled button still
      // reaches MouseDown, with ssDouble set.
      if (b == mbLeft)
        DblClick();
    } else if (b == mbLeft && FClickEvents) {
      // Marks a left press that may become a Click when it is released. FClickEvents gates this.
      FClicked = true;
    }
    // The press point of a drag (an automatic one starts waiting here).
    if (alive)
      TInheritedOps::mousePressed(this, me);
    if (alive)
      MouseDown(b, s, p.x(), p.y());
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto *me = static_cast<QMouseEvent *>(e);
    TMouseButton b;
    if (!buttonFromQt(me->button(), b))
      return false;
    const TShiftState s = ShiftFromQt(me->modifiers(), me->buttons() & ~me->button());
    const QPoint p = me->position().toPoint();
    // The capture ends only when no button is left down. Releasing right while left is still held
    // keeps it.
    if ((me->buttons() & ~me->button()) == Qt::NoButton && gCapture == this)
      gCapture = nullptr;
    QPointer<QWidget> alive(this);
    if (b == mbLeft && FClicked) {
      FClicked = false;
      // FClicked is reset either way, but a Click fires only for a release inside the client rect.
      // Dragging off the control and releasing there cancels it.
      if (ClientRect().Contains(TPoint(p.x(), p.y())))
        Click();
    }
    if (alive)
      MouseUp(b, s, p.x(), p.y());
    return true;
  }
  case QEvent::MouseMove: {
    auto *me = static_cast<QMouseEvent *>(e);
    const QPoint p = me->position().toPoint();
    MouseMove(ShiftFromQt(me->modifiers(), me->buttons()), p.x(), p.y());
    return true;
  }
  case QEvent::Wheel: {
    auto *we = static_cast<QWheelEvent *>(e);
    // A purely horizontal scroll, with angleDelta (120, 0), gives 120 here and so counts as wheel
    // up.
    int delta = we->angleDelta().y();
    if (delta == 0)
      delta = we->angleDelta().x();
    // The wheel passes global coordinates, while the button and move handlers get coordinates
    // local to the control.
    const QPoint g = we->globalPosition().toPoint();
    const bool handled =
        DoMouseWheel(ShiftFromQt(we->modifiers(), we->buttons()), delta, TPoint(g.x(), g.y()));
    // An unhandled wheel is left unaccepted, which lets Qt pass it on to the parent widget.
    e->setAccepted(handled);
    return handled;
  }
  case QEvent::Enter: MouseEnter(); return false;
  case QEvent::Leave: MouseLeave(); return false;
  default: return false;
  }
}

} // namespace zyr
