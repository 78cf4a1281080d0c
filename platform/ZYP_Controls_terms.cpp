// Translation between Qt's input terms and the controls' classic ones: Qt
// keys and VK_ codes, modifiers and buttons and TShiftState, TColor and QColor.
#include "platform/ZYP_Controls_p.h"

namespace zyr {

namespace {
// The tables are searched in order and the first match wins. Where one code has several partners,
// the entry order decides which one is returned.
struct KeyPair {
  int Qt;
  uint16_t VK;
};
// Keys whose codes differ between the two worlds (letters and digits are
// the same numbers in both).
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Printer, VK_PRINT},
    {Qt::Key_Execute, VK_EXECUTE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
};
// Keypad keys other than the digits.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},       {Qt::Key_Comma, VK_SEPARATOR},
    {Qt::Key_Minus, VK_SUBTRACT},    {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};
} // namespace

// The keypad check runs first so that Key_Plus with KeypadModifier gives VK_ADD, not VK_OEM_PLUS.
// For example, Key_5 on the keypad gives VK_NUMPAD0 + 5. Keypad keys missing from kKeypad, such as
// Enter, fall through to the general cases.
uint16_t VKFromQtKey(int QtKey, Qt::KeyboardModifiers Mods) {
  if (Mods & Qt::KeypadModifier) {
    if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9)
      return uint16_t(VK_NUMPAD0 + (QtKey - Qt::Key_0));
    for (const KeyPair &k : kKeypad)
      if (k.Qt == QtKey)
        return k.VK;
  }
  // Qt's letter and digit keys use the same ASCII values as the VK codes, so Key_A is 0x41 in
  // both.
  if ((QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) || (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9))
    return uint16_t(QtKey);
  // Both ranges are contiguous, so Key_F13 maps to VK_F1 + 12.
  if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24)
    return uint16_t(VK_F1 + (QtKey - Qt::Key_F1));
  // Shifted characters share their key's code: Key_Colon and Key_Semicolon both give VK_OEM_1.
  for (const KeyPair &k : kKeys)
    if (k.Qt == QtKey)
      return k.VK;
  return 0;
}

// For a code listed under several Qt keys, the first entry wins. VK_TAB gives Key_Tab, and
// VK_OEM_1 gives Key_Semicolon.
int QtKeyFromVK(uint16_t Key, bool &Keypad) {
  Keypad = false;
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
    return Key;
  // The offset 23 makes F24 the last, matching the Key_F1 to Key_F24 range above.
  if (Key >= VK_F1 && Key <= VK_F1 + 23)
    return Qt::Key_F1 + (Key - VK_F1);
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) {
    Keypad = true;
    return Qt::Key_0 + (Key - VK_NUMPAD0);
  }
  // Every keypad code sets Keypad, so the caller can add Qt::KeypadModifier.
  for (const KeyPair &k : kKeypad)
    if (k.VK == Key) {
      Keypad = true;
      return k.Qt;
    }
  for (const KeyPair &k : kKeys)
    if (k.VK == Key)
      return k.Qt;
  return Qt::Key_unknown;
}

// Only Shift, Alt and Control are read; Meta and the keypad flag are dropped. ssDouble is never
// set here, because the double-click handler adds it.
TShiftState ShiftFromQt(Qt::KeyboardModifiers Mods, Qt::MouseButtons Buttons) {
  TShiftState s;
  if (Mods & Qt::ShiftModifier)
    s.Include(ssShift);
  if (Mods & Qt::AltModifier)
    s.Include(ssAlt);
  if (Mods & Qt::ControlModifier)
    s.Include(ssCtrl);
  if (Buttons & Qt::LeftButton)
    s.Include(ssLeft);
  if (Buttons & Qt::RightButton)
    s.Include(ssRight);
  if (Buttons & Qt::MiddleButton)
    s.Include(ssMiddle);
  return s;
}

Qt::KeyboardModifiers QtModifiers(TShiftState Shift) {
  Qt::KeyboardModifiers m;
  if (Shift.Contains(ssShift))
    m |= Qt::ShiftModifier;
  if (Shift.Contains(ssAlt))
    m |= Qt::AltModifier;
  if (Shift.Contains(ssCtrl))
    m |= Qt::ControlModifier;
  return m;
}

Qt::MouseButtons QtButtons(TShiftState Shift) {
  Qt::MouseButtons b;
  if (Shift.Contains(ssLeft))
    b |= Qt::LeftButton;
  if (Shift.Contains(ssRight))
    b |= Qt::RightButton;
  if (Shift.Contains(ssMiddle))
    b |= Qt::MiddleButton;
  return b;
}

// mbLeft and any value not listed both map to LeftButton.
Qt::MouseButton QtButton(TMouseButton Button) {
  switch (Button) {
  case mbRight: return Qt::RightButton;
  case mbMiddle: return Qt::MiddleButton;
  default: return Qt::LeftButton;
  }
}

// QColor built from three components is fully opaque.
QColor QtColor(TColor Color) {
  const TColor c = ColorToRGB(Color);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace zyr
