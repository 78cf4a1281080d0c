// Types of the controls' interface: virtual key codes, shift states and
// mouse buttons, alignment, style elements and colours, size kinds, and the
// signatures of the input events. Included by ZYP_Controls.h, which is the
// header to include.
#pragma once

#include <QtCore/qobjectdefs.h>

#include <cstdint>
#include <functional>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_Types.h"

namespace zyr {

// ---- virtual key codes ----------------------------------------------------------
// Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).

constexpr uint16_t VK_LBUTTON = 0x01;
constexpr uint16_t VK_RBUTTON = 0x02;
constexpr uint16_t VK_CANCEL = 0x03;
constexpr uint16_t VK_MBUTTON = 0x04;
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_CLEAR = 0x0C;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_PAUSE = 0x13;
constexpr uint16_t VK_CAPITAL = 0x14;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_SELECT = 0x29;
constexpr uint16_t VK_PRINT = 0x2A;
constexpr uint16_t VK_EXECUTE = 0x2B;
constexpr uint16_t VK_SNAPSHOT = 0x2C;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_HELP = 0x2F;
constexpr uint16_t VK_LWIN = 0x5B;
constexpr uint16_t VK_RWIN = 0x5C;
constexpr uint16_t VK_APPS = 0x5D;
constexpr uint16_t VK_NUMPAD0 = 0x60;
constexpr uint16_t VK_NUMPAD1 = 0x61;
constexpr uint16_t VK_NUMPAD2 = 0x62;
constexpr uint16_t VK_NUMPAD3 = 0x63;
constexpr uint16_t VK_NUMPAD4 = 0x64;
constexpr uint16_t VK_NUMPAD5 = 0x65;
constexpr uint16_t VK_NUMPAD6 = 0x66;
constexpr uint16_t VK_NUMPAD7 = 0x67;
constexpr uint16_t VK_NUMPAD8 = 0x68;
constexpr uint16_t VK_NUMPAD9 = 0x69;
constexpr uint16_t VK_MULTIPLY = 0x6A;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SEPARATOR = 0x6C;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E;
constexpr uint16_t VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70;
constexpr uint16_t VK_F2 = 0x71;
constexpr uint16_t VK_F3 = 0x72;
constexpr uint16_t VK_F4 = 0x73;
constexpr uint16_t VK_F5 = 0x74;
constexpr uint16_t VK_F6 = 0x75;
constexpr uint16_t VK_F7 = 0x76;
constexpr uint16_t VK_F8 = 0x77;
constexpr uint16_t VK_F9 = 0x78;
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F11 = 0x7A;
constexpr uint16_t VK_F12 = 0x7B;
constexpr uint16_t VK_NUMLOCK = 0x90;
constexpr uint16_t VK_SCROLL = 0x91;
constexpr uint16_t VK_OEM_1 = 0xBA;      // ;:
constexpr uint16_t VK_OEM_PLUS = 0xBB;   // =+
constexpr uint16_t VK_OEM_COMMA = 0xBC;  // ,<
constexpr uint16_t VK_OEM_MINUS = 0xBD;  // -_
constexpr uint16_t VK_OEM_PERIOD = 0xBE; // .>
constexpr uint16_t VK_OEM_2 = 0xBF;      // /?
constexpr uint16_t VK_OEM_3 = 0xC0;      // `~
constexpr uint16_t VK_OEM_4 = 0xDB;      // [{
constexpr uint16_t VK_OEM_5 = 0xDC;      // backslash |
constexpr uint16_t VK_OEM_6 = 0xDD;      // ]}
constexpr uint16_t VK_OEM_7 = 0xDE;      // '"

// Answers of GetDlgCode: which keys a focused control wants for itself
// instead of the form's navigation (Tab moves the focus otherwise).
constexpr uint32_t DLGC_WANTARROWS = 0x0001;
constexpr uint32_t DLGC_WANTTAB = 0x0002;
constexpr uint32_t DLGC_WANTALLKEYS = 0x0004;
constexpr uint32_t DLGC_WANTCHARS = 0x0080;

// ---- input and layout types ---------------------------------------------------------

inline namespace controls_enums {
Q_NAMESPACE_EXPORT(ZYRPLATFORM_EXPORT)

enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
Q_ENUM_NS(TShiftStateItem)

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

// The elements of a self-drawn control whose colours come from the active
// style (the widget's palette) while visual styles are active: the font,
// the client area and the border. Elements left out keep the control's own
// colour properties.
enum TStyleElement : uint8_t { seFont, seClient, seBorder };
Q_ENUM_NS(TStyleElement)

} // namespace controls_enums
using TShiftState = TSet<TShiftStateItem>;

using TStyleElements = TSet<TStyleElement>;

// Colours of the active style, as a self-drawn control uses them.
enum TStyleColor : uint8_t {
  scWindow,        // the area around fields and boxes
  scWindowText,    // text on scWindow
  scBase,          // the inside of fields, boxes, lists and dials
  scText,          // text on scBase
  scButton,        // button faces and fixed grid cells
  scButtonText,    // text on scButton
  scBorder,        // frames and grid lines
  scBorderDark,    // shadowed frame edges
  scBorderLight,   // lit frame edges
  scHighlight,     // selected items
  scHighlightText, // text on scHighlight
};

// What a control is, for the Qt layouts it is placed in: one-line controls
// keep their height and shrink in width down to their minimum, drawing
// controls take what room the layout gives, free controls keep Qt's default
// policy.
enum TSizeKind : uint8_t { skFree, skOneLine, skDrawing };

using TMouseEvent = std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TObject *Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TKeyEvent = std::function<void(TObject *Sender, uint16_t &Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject *Sender, char &Key)>;
// MousePos is in screen coordinates; set Handled to stop the default
// handling (the up/down events and the parent).
using TMouseWheelEvent = std::function<void(TObject *Sender, TShiftState Shift, int32_t WheelDelta,
                                            TPoint MousePos, bool &Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject *Sender, TShiftState Shift, TPoint MousePos, bool &Handled)>;
using TCanResizeEvent =
    std::function<void(TObject *Sender, int32_t &NewWidth, int32_t &NewHeight, bool &Resize)>;

} // namespace zyr
