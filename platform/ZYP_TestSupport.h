// Driving controls from tests without Qt: mouse and key input in the
// controls' own terms, pending events, and the pixels a control shows.
//
// Input goes to the control as the window system would send it: mouse
// positions are in the control's client coordinates; while a button is held
// (mouse capture) moves and releases go to the control that got the press,
// with the position translated into its coordinates. Key input goes to the
// control (native controls: to the Qt widget inside them), whether it has
// the focus or not.
//
// Part of the test-support library (zyr::testsupport), which test programs
// link besides the libraries they test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/zyrtestsupport_export.h"

namespace zyr {

// ---- mouse ----
// Shift gives the modifier keys (ssShift, ssCtrl, ssAlt); the buttons held
// follow from the events sent (the button pressed is included).
ZYRTESTSUPPORT_EXPORT void SendMouseDown(TControl *Control, TMouseButton Button, TShiftState Shift,
                                         int32_t X, int32_t Y);
ZYRTESTSUPPORT_EXPORT void SendMouseMove(TControl *Control, TShiftState Shift, int32_t X,
                                         int32_t Y);
ZYRTESTSUPPORT_EXPORT void SendMouseUp(TControl *Control, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y);
// A press also gives the focus as a real click does: to the control under
// the mouse (native controls: their Qt widget) or its nearest parent that
// takes the focus by click, activating its window; OnEnter and OnExit fire.
//
// Press and release at one point.
ZYRTESTSUPPORT_EXPORT void SendClick(TControl *Control, int32_t X, int32_t Y,
                                     TMouseButton Button = mbLeft, TShiftState Shift = {});
// Press, release, the double-click press and its release.
ZYRTESTSUPPORT_EXPORT void SendDblClick(TControl *Control, int32_t X, int32_t Y,
                                        TMouseButton Button = mbLeft, TShiftState Shift = {});
// A wheel turn of WheelDelta (120 per notch, positive away from the user)
// at (X, Y); true when a control handled it.
ZYRTESTSUPPORT_EXPORT bool SendMouseWheel(TControl *Control, int32_t WheelDelta, TShiftState Shift,
                                          int32_t X, int32_t Y);

// ---- keyboard ----
// Key down of a VK_ code; a key that types a character (letters, digits,
// space, Enter, Escape, Backspace, Tab, keypad operators) also gives its
// KeyPress, as on the original platform. Letters type lower case unless
// ssShift is given; with ssCtrl they type the control character.
ZYRTESTSUPPORT_EXPORT void SendKeyDown(TControl *Control, uint16_t Key, TShiftState Shift = {});
ZYRTESTSUPPORT_EXPORT void SendKeyUp(TControl *Control, uint16_t Key, TShiftState Shift = {});
// Down and up.
ZYRTESTSUPPORT_EXPORT void SendKey(TControl *Control, uint16_t Key, TShiftState Shift = {});
// Types one character (Latin-1 code): key down with the character, key up.
ZYRTESTSUPPORT_EXPORT void SendKeyPress(TControl *Control, char Key);
// Types each character of a UTF-8 text.
ZYRTESTSUPPORT_EXPORT void SendText(TControl *Control, const std::string &Text);

// ---- geometry the toolkit makes ----
// Makes Host the controls' parent and lays them out one below the other in
// a Qt box layout on it, as a Qt program places widgets: from then on the
// layout gives them their position and size whenever Host's size changes.
ZYRTESTSUPPORT_EXPORT void PlaceInBoxLayout(TWinControl *Host,
                                            const std::vector<TControl *> &Controls);
// Resizes the control's widget as the window system does when the user
// drags a window's edge (not through SetBounds) and runs the events this
// causes.
ZYRTESTSUPPORT_EXPORT void ResizeAsWindowSystem(TControl *Control, int32_t Width, int32_t Height);

// ---- focus, events, pixels ----
// Shows the control's window (on the offscreen platform nothing appears),
// makes it the active window and processes the events this causes.
ZYRTESTSUPPORT_EXPORT void ShowAndActivate(TControl *Control);
// Runs the events waiting now (paint requests, queued calls, timers due).
ZYRTESTSUPPORT_EXPORT void ProcessPendingEvents();
// Runs a pending Paint of the control (or of its parent, for a graphic
// control) without waiting for the event loop.
ZYRTESTSUPPORT_EXPORT void FlushPaint(TControl *Control);
// The colour the control shows at (X, Y) of its client area, after pending
// paints ran; CLR_INVALID outside it. Self-drawn controls are read from
// their retained image (graphic controls: their part of the parent's),
// native controls from a grab of the widget.
ZYRTESTSUPPORT_EXPORT TColor ControlPixel(TControl *Control, int32_t X, int32_t Y);
// What the control shows, children included (a grab of the widget), copied
// into Dest (resized to the control's size).
ZYRTESTSUPPORT_EXPORT void GrabControl(TControl *Control, TBitmap &Dest);
// The control's retained image (after pending paints), copied into Dest;
// for native controls the same as GrabControl.
ZYRTESTSUPPORT_EXPORT void ControlImage(TControl *Control, TBitmap &Dest);

// ---- the desktop ----
// How the desktop draws text, i.e. what fonts of quality fqDefault get
// (fqDefault here: the font library's own default, smoothed as a rule).
// The test programs start with fqNonAntialiased, so glyph pixels repeat.
ZYRTESTSUPPORT_EXPORT void SetDesktopFontQuality(TFontQuality Q);

} // namespace zyr
