// Translation between Qt's input terms and the controls' classic ones,
// shared by the controls and the test drivers (the drivers live in a
// library of their own, hence the exports).
#pragma once

#include <QColor>
#include <Qt>

#include "platform/ZYP_Controls.h"

namespace zyr {

// VK_ code of a Qt key (0 when it has none); keypad keys give the VK_NUMPAD
// and operator codes.
uint16_t VKFromQtKey(int QtKey, Qt::KeyboardModifiers Mods);
// The Qt key of a VK_ code (Qt::Key_unknown when none); Keypad is set for
// the keypad codes.
ZYRPLATFORM_EXPORT int QtKeyFromVK(uint16_t Key, bool &Keypad);
TShiftState ShiftFromQt(Qt::KeyboardModifiers Mods, Qt::MouseButtons Buttons);
ZYRPLATFORM_EXPORT Qt::KeyboardModifiers QtModifiers(TShiftState Shift);
Qt::MouseButtons QtButtons(TShiftState Shift);
ZYRPLATFORM_EXPORT Qt::MouseButton QtButton(TMouseButton Button);
QColor QtColor(TColor Color);
// True while a control handles a paint event of the toolkit (its own or
// one that grab() or render() sends).
bool InToolkitPaint();

} // namespace zyr
