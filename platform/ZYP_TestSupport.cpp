/*
 * Simulates user input, layout, window activation and pixel reading for controls by sending Qt
 * events with QCoreApplication::sendEvent, so handlers have run when each call returns. The mouse
 * functions share two pieces of state: the widget under the pointer (gHover, for enter and leave
 * events) and the buttons held (gButtons). Each mouse and key event goes through the capture
 * control and the Qt widget inside native controls to find its target. Functions that send several
 * events guard the control with a QPointer and stop once a handler has destroyed it. The pixel
 * functions read a control's retained image where it has one and otherwise grab the widget.
 */
#include "platform/ZYP_TestSupport.h"

#include <cmath>
#include <algorithm>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/ZYP_Controls_p.h"
#include "platform/ZYP_Graphics_canvas_p.h"
#include "platform/ZYP_Forms.h"

namespace zyr {

namespace {
// A QPointer clears itself when the widget is destroyed, so no Leave is ever sent to a deleted
// widget.
QPointer<QWidget> gHover;
// A press or double-click press adds its button and a release removes it. The state persists
// across calls and controls.
Qt::MouseButtons gButtons;

// Native controls take their input in the Qt widget inside them, which
// fills the control (same coordinates).
QWidget *inputTarget(TControl *c) {
  // A control without a focus proxy takes its input itself.
  QWidget *p = c->focusProxy();
  return p != nullptr ? p : c;
}

// Sends Leave to the old widget and Enter to the new one only when the hovered widget changes;
// repeated moves over one widget send neither.
void hoverTo(QWidget *w, const QPointF &local, const QPointF &global) {
  if (gHover == w)
    return;
  if (gHover) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(gHover, &leave);
  }
  gHover = w;
  if (w != nullptr) {
    QEnterEvent enter(local, local, global);
    QCoreApplication::sendEvent(w, &enter);
  }
}

// Where a mouse event at (X, Y) of Control goes: the control holding the
// capture, if any, else Control.
QWidget *mouseTarget(TControl *Control, int32_t X, int32_t Y, QPointF &local, QPointF &global) {
  // The point is made global from Control and then mapped into the capture holder. Example:
  // Control at global (100, 100) and point (5, 5) give global (105, 105); a capture control at
  // global (90, 100) receives local (15, 5).
  global = QPointF(Control->mapToGlobal(QPoint(X, Y)));
  TControl *cap = TControl::CaptureControl();
  TControl *dest = cap != nullptr ? cap : Control;
  local = QPointF(dest->mapFromGlobal(global.toPoint()));
  return inputTarget(dest);
}

// What the window system does on a press before the widget sees it:
// activates the window and focuses the widget or its nearest parent that
// takes the focus by click.
void giveClickFocus(QWidget *w) {
  QWidget *win = w->window();
  if (win->isVisible() && !win->isActiveWindow()) {
    win->activateWindow();
    QApplication::setActiveWindow(win);
  }
  for (QWidget *f = w; f != nullptr; f = f->parentWidget()) {
    if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
      f->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (f->isWindow())
      return;
  }
}

void sendMouse(QEvent::Type type, TControl *Control, Qt::MouseButton b, TShiftState Shift,
               int32_t X, int32_t Y) {
  if (Control == nullptr)
    return;
  QPointF local, global;
  QWidget *t = mouseTarget(Control, X, Y, local, global);
  // While a control holds the capture, the hovered widget is left unchanged.
  if (TControl::CaptureControl() == nullptr)
    hoverTo(t, local, global);
  // Updated before the event is built, so a press event's button state includes its button and a
  // release's excludes it.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
    gButtons |= b;
  else if (type == QEvent::MouseButtonRelease)
    gButtons &= ~Qt::MouseButtons(b);
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    // Giving the focus can run OnExit and OnEnter handlers that destroy the target, so the event
    // is dropped in that case.
    QPointer<QWidget> alive(t);
    giveClickFocus(t);
    if (!alive)
      return;
  }
  QMouseEvent e(type, local, local, global, b, gButtons, QtModifiers(Shift));
  QCoreApplication::sendEvent(t, &e);
}

// Ctrl with a letter gives its control character: Ctrl+C is 'C' - 'A' + 1 = 3. Without Shift a
// letter is lowered by adding 32, so 'A' types 'a'. Shifted digits and Ctrl or Alt with
// non-letters type nothing.
QString keyText(uint16_t Key, TShiftState Shift) {
  const bool shift = Shift.Contains(ssShift);
  if (Key >= 'A' && Key <= 'Z') {
    if (Shift.Contains(ssCtrl))
      return QString(QChar(char16_t(Key - 'A' + 1)));
    return QString(QChar(char16_t(shift ? Key : Key + 32)));
  }
  if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt))
    return QString();
  if (Key >= '0' && Key <= '9')
    return shift ? QString() : QString(QChar(char16_t(Key)));
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)
    return QString(QChar(char16_t('0' + Key - VK_NUMPAD0)));
  switch (Key) {
  case VK_SPACE: return QStringLiteral(" ");
  case VK_RETURN: return QStringLiteral("\r");
  case VK_ESCAPE: return QString(QChar(char16_t(27)));
  case VK_BACK: return QStringLiteral("\b");
  case VK_TAB: return QStringLiteral("\t");
  case VK_ADD: return QStringLiteral("+");
  case VK_SUBTRACT: return QStringLiteral("-");
  case VK_MULTIPLY: return QStringLiteral("*");
  case VK_DIVIDE: return QStringLiteral("/");
  case VK_DECIMAL: return QStringLiteral(".");
  default: return QString();
  }
}

void sendKey(QEvent::Type type, TControl *Control, uint16_t Key, TShiftState Shift) {
  if (Control == nullptr)
    return;
  bool keypad = false;
  // QtKeyFromVK also reports keypad keys, which get Qt::KeypadModifier.
  const int qk = QtKeyFromVK(Key, keypad);
  Qt::KeyboardModifiers m = QtModifiers(Shift);
  if (keypad)
    m |= Qt::KeypadModifier;
  QKeyEvent e(type, qk, m, keyText(Key, Shift));
  QCoreApplication::sendEvent(inputTarget(Control), &e);
}
} // namespace

void SendMouseDown(TControl *Control, TMouseButton Button, TShiftState Shift, int32_t X,
                   int32_t Y) {
  sendMouse(QEvent::MouseButtonPress, Control, QtButton(Button), Shift, X, Y);
}

void SendMouseMove(TControl *Control, TShiftState Shift, int32_t X, int32_t Y) {
  sendMouse(QEvent::MouseMove, Control, Qt::NoButton, Shift, X, Y);
}

void SendMouseUp(TControl *Control, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  sendMouse(QEvent::MouseButtonRelease, Control, QtButton(Button), Shift, X, Y);
}

// The release is skipped if the press destroyed the control.
void SendClick(TControl *Control, int32_t X, int32_t Y, TMouseButton Button, TShiftState Shift) {
  QPointer<TControl> c(Control);
  SendMouseDown(Control, Button, Shift, X, Y);
  if (c)
    SendMouseUp(Control, Button, Shift, X, Y);
}

// Qt reports a double click as press, release, double-click press and release, and this sends the
// same sequence.
void SendDblClick(TControl *Control, int32_t X, int32_t Y, TMouseButton Button, TShiftState Shift) {
  QPointer<TControl> c(Control);
  SendClick(Control, X, Y, Button, Shift);
  if (c)
    sendMouse(QEvent::MouseButtonDblClick, Control, QtButton(Button), Shift, X, Y);
  if (c)
    SendMouseUp(Control, Button, Shift, X, Y);
}

bool SendMouseWheel(TControl *Control, int32_t WheelDelta, TShiftState Shift, int32_t X,
                    int32_t Y) {
  if (Control == nullptr)
    return false;
  const QPointF global(Control->mapToGlobal(QPoint(X, Y)));
  // An unhandled wheel goes on to the parents, as the window system's does.
  for (QWidget *w = inputTarget(Control); w != nullptr;) {
    const QPointF pos(w->mapFromGlobal(global.toPoint()));
    QWheelEvent e(pos, global, QPoint(), QPoint(0, WheelDelta), gButtons, QtModifiers(Shift),
                  Qt::NoScrollPhase, false);
    e.setAccepted(false);
    QPointer<QWidget> alive(w);
    QCoreApplication::sendEvent(w, &e);
    if (e.isAccepted())
      return true;
    if (!alive || w->isWindow())
      break;
    w = w->parentWidget();
  }
  return false;
}

void SendKeyDown(TControl *Control, uint16_t Key, TShiftState Shift) {
  sendKey(QEvent::KeyPress, Control, Key, Shift);
}

void SendKeyUp(TControl *Control, uint16_t Key, TShiftState Shift) {
  sendKey(QEvent::KeyRelease, Control, Key, Shift);
}

void SendKey(TControl *Control, uint16_t Key, TShiftState Shift) {
  QPointer<TControl> c(Control);
  SendKeyDown(Control, Key, Shift);
  if (c)
    SendKeyUp(Control, Key, Shift);
}

void SendKeyPress(TControl *Control, char Key) {
  if (Control == nullptr)
    return;
  // Casting through uint8_t keeps Latin-1 characters above 127 from turning negative.
  const QChar ch{char16_t(uint8_t(Key))};
  int qk;
  switch (uint8_t(Key)) {
  case 13: qk = Qt::Key_Return; break;
  case 27: qk = Qt::Key_Escape; break;
  case 8: qk = Qt::Key_Backspace; break;
  case 9: qk = Qt::Key_Tab; break;
  // Other characters use their upper-case code as the key, with Shift for upper case: 'a' sends
  // Qt::Key_A with no modifier, 'A' sends Qt::Key_A with Shift.
  default: qk = ch.toUpper().unicode(); break;
  }
  const Qt::KeyboardModifiers m = ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
  QPointer<TControl> c(Control);
  QKeyEvent down(QEvent::KeyPress, qk, m, QString(ch));
  QCoreApplication::sendEvent(inputTarget(Control), &down);
  if (!c)
    return;
  QKeyEvent up(QEvent::KeyRelease, qk, m, QString(ch));
  QCoreApplication::sendEvent(inputTarget(Control), &up);
}

void SendText(TControl *Control, const std::string &Text) {
  QPointer<TControl> c(Control);
  const QString s = QString::fromStdString(Text);
  // Works over UTF-16 units and checks before each one that the control still exists.
  for (QChar ch : s) {
    if (!c)
      return;
    if (ch.unicode() < 256) {
      SendKeyPress(Control, char(uint8_t(ch.unicode())));
    } else {
      // Characters beyond Latin-1 are sent only as a key press with Qt::Key_unknown and the text;
      // no release follows.
      QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(inputTarget(Control), &down);
    }
  }
}

void PlaceInBoxLayout(TWinControl *Host, const std::vector<TControl *> &Controls) {
  if (Host == nullptr)
    return;
  // Zero margins and spacing make the controls fill Host with no gaps. Null entries are skipped.
  auto *box = new QVBoxLayout(Host);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  for (TControl *c : Controls)
    if (c != nullptr) {
      c->SetParent(Host);
      box->addWidget(c);
    }
  // Activating the layout and processing events applies the geometry before the function returns.
  box->activate();
  QCoreApplication::processEvents();
}

void ResizeAsWindowSystem(TControl *Control, int32_t Width, int32_t Height) {
  if (Control == nullptr)
    return;
  // Negative sizes are clamped to 0. resize bypasses SetBounds, and the posted resize events are
  // then delivered and processed.
  Control->resize(std::max(0, Width), std::max(0, Height));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

void ShowAndActivate(TControl *Control) {
  if (Control == nullptr)
    return;
  QWidget *w = Control->window();
  // A form is shown through its own Show; other windows through QWidget::show.
  if (auto *f = dynamic_cast<TCustomForm *>(w))
    f->Show();
  else
    w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  QCoreApplication::processEvents();
}

void ProcessPendingEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

void FlushPaint(TControl *Control) {
  if (Control == nullptr)
    return;
  TPoint off;
  // Called only for its side effect of running the pending paint; the image and offset are
  // discarded.
  Control->RenderedImage(off);
}

TColor ControlPixel(TControl *Control, int32_t X, int32_t Y) {
  // The range check is in the control's logical pixels.
  if (Control == nullptr || X < 0 || Y < 0 || X >= Control->Width() || Y >= Control->Height())
    return CLR_INVALID;
  TPoint off;
  QImage grabbed;
  const QImage *img = Control->RenderedImage(off);
  // Without a retained image, the grab is already just the control, so it has no offset.
  if (img == nullptr) {
    grabbed = Control->grab().toImage();
    img = &grabbed;
    off = TPoint();
  }
  // At a pixel ratio other than 1: the device pixel at the pixel's centre.
  const QPoint c = DevicePixelAt(X + off.X, Y + off.Y, img->devicePixelRatio());
  const int x = c.x(), y = c.y();
  if (x < 0 || y < 0 || x >= img->width() || y >= img->height())
    return CLR_INVALID;
  // The alpha channel is dropped; only red, green and blue reach the TColor.
  const QRgb p = img->pixel(x, y);
  return RGB(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)));
}

void GrabControl(TControl *Control, TBitmap &Dest) {
  if (Control == nullptr)
    return;
  Dest.SetImage(Control->grab().toImage());
}

void ControlImage(TControl *Control, TBitmap &Dest) {
  if (Control == nullptr)
    return;
  TPoint off;
  const QImage *img = Control->RenderedImage(off);
  if (img == nullptr) {
    GrabControl(Control, Dest);
    return;
  }
  const double r = img->devicePixelRatio();
  // At ratio 1 the control's rectangle is cut straight out of the retained image at its offset.
  if (r == 1) {
    Dest.SetImage(img->copy(off.X, off.Y, Control->Width(), Control->Height()));
    return;
  }
  // The device pixels of the control, in a bitmap of the image's ratio.
  Dest.SetImage(img->copy(int(std::floor(off.X * r)), int(std::floor(off.Y * r)),
                          DeviceExtent(Control->Width(), r), DeviceExtent(Control->Height(), r)));
}

// ---- the desktop ----

void SetDesktopFontQuality(TFontQuality Q) {
  // fqAntialiased and fqNonAntialiased map to their style strategies and every other quality maps
  // to PreferDefault. The change is made on the application's default font.
  QFont f = QApplication::font();
  f.setStyleStrategy(Q == fqAntialiased      ? QFont::PreferAntialias
                     : Q == fqNonAntialiased ? QFont::NoAntialias
                                             : QFont::PreferDefault);
  QApplication::setFont(f);
}

} // namespace zyr
