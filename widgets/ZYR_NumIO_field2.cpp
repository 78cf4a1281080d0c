// TNumIO2: data, value handling, keyboard and mouse. Painting is in
// ZYR_NumIO_paint.cpp.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ZYR_zyrbase_draw.h"
#include "base/ZYR_dstruct.h"
#include "base/ZYR_stringl_numfmt.h"
#include "platform/ZYP_Clipbrd.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_NumIO_p.h"

namespace zyr {

EZYRNumIO2Error::~EZYRNumIO2Error() = default;

namespace {

constexpr uint32_t kBeep = 0xFFFF; // the simple system beep

// The character a key types into the field, 0 for none.
char keyChar(uint16_t Key, bool Shifted) {
  // Shift with 4, 5 or 6 gives '$', '%' or '&', the prefixes that the dynamic format reads as hex,
  // binary and octal. For example, Shift+5 types '%'.
  if (Shifted && Key >= '4' && Key <= '6')
    return "$%&"[Key - '4'];
  // Letter keys arrive as uppercase codes, and only A to F are passed through, as hex digits. The
  // validity check in KeyDown later rejects them in formats without hex.
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'F'))
    return char(Key);
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)
    return char('0' + (Key - VK_NUMPAD0));
  switch (Key) {
  case VK_ADD:
  case VK_OEM_PLUS:
    return '+';
  case VK_SUBTRACT:
  case VK_OEM_MINUS:
    return '-';
  // The keypad decimal key and the comma key both type ','. Whether the field accepts a comma is
  // decided later by the separator mode in CheckValidity.
  case VK_DECIMAL:
  case VK_OEM_COMMA:
    return ',';
  case VK_OEM_PERIOD:
    return '.';
  default:
    return 0;
  }
}

// The separator character of a setting other than dsBoth.
char sepChar(TDecPSep Sep) {
  // Any setting other than dsSystem and dsComma yields '.'. SetDecPlaceSep calls this only for
  // settings other than dsBoth. dsSystem reads FormatSettings at the moment of the call.
  return Sep == dsSystem ? FormatSettings.DecimalSeparator : Sep == dsComma ? ',' : '.';
}

} // namespace

// ---- creation ------------------------------------------------------------------------

TNumIO2::TNumIO2(TComponent *AOwner) : TCustomControl(AOwner) {
  EnableCanvas();
  SetTabStop(true);
  // Tab, the arrows and every character key are the field's own; Tab moves
  // the focus from the key handler.
  SetWantKeys(DLGC_WANTTAB | DLGC_WANTARROWS | DLGC_WANTCHARS);
  // Calls the base directly, so FButHeight is not clamped here. The default height of 28 already
  // lies above the 18-pixel floor that SetBounds enforces.
  TCustomControl::SetBounds(Left(), Top(), 160, 28);
  SetSizeKind(skOneLine);
  SetMinimumDrawSize(60, 28);
  // Starts the caret timer at once. Construction raises EZYRNumIO2Error if the timer service
  // cannot supply one.
  UpdateTimer();
}

// Clears the shared FAlive flag first, then releases the caret timer, whose callback captures
// this.
TNumIO2::~TNumIO2() {
  *FAlive = false;
  FCaretTimer.reset();
}

// Assigns and repaints only on a real change, so the setters that use it skip the repaint when
// given the value they already hold.
template <typename T> void TNumIO2::setAndRepaint(T &Field, const T &Value) {
  if (Field == Value)
    return;
  Field = Value;
  Repaint();
}

// ---- caret timer ---------------------------------------------------------------------

void TNumIO2::UpdateTimer() {
  // The old timer is dropped before a new one is made, so at most one caret timer belongs to the
  // field. Every restart begins the blink with the caret shown.
  FCaretTimer.reset();
  FCaretVisib = true;
  // Any exception from a tick goes to the application's handler instead of escaping into the timer
  // service.
  FCaretTimer = TimerService().CreateTimer(500, [this]() {
    try {
      CaretTimerEvent();
    } catch (...) {
      Application()->HandleException(this);
    }
  });
  // The old timer is already gone at this point, so a failure leaves the field with no caret timer
  // at all.
  if (!FCaretTimer)
    RaiseError<EZYRNumIO2Error>(this, "no timer available");
  Repaint();
}

// The caret blinks only while the field is focused. On a tick without focus the timer stops itself
// and the caret stays hidden until FocusGained, Click or SetReadOnly(false) starts a new timer.
void TNumIO2::CaretTimerEvent() {
  if (Focused()) {
    FCaretVisib = !FCaretVisib;
  } else {
    FCaretTimer.reset(); // allowed inside its own tick
    FCaretVisib = false;
  }
  Repaint();
}

// A read-only field never gets a caret timer.
void TNumIO2::FocusGained() {
  if (!FReadOnly)
    UpdateTimer();
}

void TNumIO2::Click() {
  // Focus comes first, so the first tick of the restarted timer finds the field focused and keeps
  // blinking.
  SetFocus();
  if (!FReadOnly)
    UpdateTimer();
  TCustomControl::Click();
}

void TNumIO2::SetReadOnly(bool Value) {
  if (Value == FReadOnly)
    return;
  FReadOnly = Value;
  // Turning read-only on stops the blink and hides the caret. Turning it off starts a fresh timer.
  if (Value) {
    FCaretTimer.reset();
    FCaretVisib = false;
    Repaint();
  } else {
    UpdateTimer();
  }
}

// OnChange fires only from here. Keyboard edits, spin clicks and finished gauge presses reach it;
// SetText and SetValue do not.
void TNumIO2::Changed() {
  if (OnChange)
    OnChange(this);
}

// ---- sizes -------------------------------------------------------------------------------

void TNumIO2::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // The height never goes below 18 pixels, and the button is never taller than the control. For
  // example, a requested height of 10 becomes 18, and FButHeight is cut to at most 18.
  AHeight = std::max(18, AHeight);
  FButHeight = std::min(FButHeight, AHeight);
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TNumIO2::SetButHeight(int32_t Value) {
  // The value is clamped to between 18 and the current height. For example, 40 on a 28-pixel
  // control gives 28.
  setAndRepaint(FButHeight, std::min(std::max(18, Value), Height()));
}

void TNumIO2::SetButWidth(int32_t Value) {
  setAndRepaint(FButWidth, std::clamp<int32_t>(Value, 8, 50));
}

void TNumIO2::SetButSpace(int32_t Value) {
  setAndRepaint(FButSpace, std::clamp<int32_t>(Value, 0, 50));
}

void TNumIO2::SetGaugeHeight(int32_t Value) {
  // Keeps 18 pixels above the gauge and its top margin for the text row, but the floor of 3 wins
  // when room is short. For example, with height 28 and top margin 5, a request of 10 gives 5.
  Value = std::min(Value, Height() - FGaugeTopMarg - 18);
  setAndRepaint(FGaugeHeight, std::max(3, Value));
}

void TNumIO2::SetGaugeLeftMargin(int32_t Value) {
  // Keeps the gauge's current width inside the control and never lets the margin go negative.
  Value = std::min(Value, Width() - FGaugeWidth);
  setAndRepaint(FGaugeLeftMarg, std::max(0, Value));
}

void TNumIO2::SetGaugeTopMargin(int32_t Value) {
  Value = std::min(Value, Height() - FGaugeHeight - 18);
  setAndRepaint(FGaugeTopMarg, std::max(0, Value));
}

void TNumIO2::SetGaugeWidth(int32_t Value) {
  // The floor of 10 is applied first and the room right of the margin last, so a narrow control
  // can end up with a gauge under 10 pixels wide.
  Value = std::max(10, Value);
  setAndRepaint(FGaugeWidth, std::min(Value, Width() - FGaugeLeftMarg));
}

void TNumIO2::SetLeftSpace(int32_t Value) {
  // A negative value is ignored rather than clamped. A value wider than the control is cut to
  // Width().
  if (Value < 0)
    return;
  setAndRepaint(FLeftSpace, std::min(Value, Width()));
}

void TNumIO2::SetTextBoxWidth(int32_t Value) {
  // The range is symmetric, so negative widths are allowed within MaxExtent.
  CheckPixels("TextBoxWidth", Value, -MaxExtent, MaxExtent);
  setAndRepaint(FTextBoxWidth, Value);
}

// ---- plain settings ------------------------------------------------------------------

void TNumIO2::SetAlignment(TAlignment Value) { setAndRepaint(FAlignment, Value); }
void TNumIO2::SetAutoSize(bool Value) { setAndRepaint(FAutoSize, Value); }
void TNumIO2::SetButVisible(bool Value) { setAndRepaint(FButVisible, Value); }
void TNumIO2::SetBut3D(bool Value) { setAndRepaint(FBut3D, Value); }
void TNumIO2::SetButColor(TColor Value) { setAndRepaint(FButColor, Value); }
void TNumIO2::SetColorBoxBG(TColor Value) { setAndRepaint(FColorBoxBG, Value); }
void TNumIO2::SetColorBoxText(TColor Value) { setAndRepaint(FColorBoxText, Value); }
void TNumIO2::SetColorOutBG(TColor Value) { setAndRepaint(FColorOutBG, Value); }
void TNumIO2::SetColorOutText(TColor Value) { setAndRepaint(FColorOutText, Value); }
void TNumIO2::SetFrameStyle(TFrameStyle Value) { setAndRepaint(FFrameStyle, Value); }
void TNumIO2::SetGaugeColor(TColor Value) { setAndRepaint(FGaugeColor, Value); }
void TNumIO2::SetGaugeColorBg(TColor Value) { setAndRepaint(FGaugeColorBg, Value); }
void TNumIO2::SetGaugeColorFrame(TColor Value) { setAndRepaint(FGaugeColorFrm, Value); }
void TNumIO2::SetGaugeFrameStyle(TFrameStyle Value) { setAndRepaint(FGaugeFrameSt, Value); }
void TNumIO2::SetGaugeVisible(bool Value) { setAndRepaint(FGaugeVisib, Value); }
void TNumIO2::SetHideSelection(bool Value) { setAndRepaint(FHideSel, Value); }
void TNumIO2::SetLeftText(const std::string &Value) { setAndRepaint(FLeftText, Value); }
void TNumIO2::SetLeftTextAlignment(TAlignment Value) { setAndRepaint(FLTAlignment, Value); }
void TNumIO2::SetRightText(const std::string &Value) { setAndRepaint(FRightText, Value); }
void TNumIO2::SetRightTextAlignment(TAlignment Value) { setAndRepaint(FRTAlignment, Value); }

void TNumIO2::SetColorWarnBG(TColor Value) {
  // Unlike the setters above, this repaints even when the color is the same.
  FColorWarnBG = Value;
  Repaint();
}

void TNumIO2::SetColorWarnText(TColor Value) {
  FColorWarnTxt = Value;
  Repaint();
}

void TNumIO2::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme)
    return;
  FColorScheme = Value;
  // The gray and white frame lines follow the scheme, and the black line is reset to black each
  // time.
  SchemeFrameColors(Value, FColGrayLine, FColWhiteLine);
  FColBlackLine = 0x000000;
  Repaint();
}

void TNumIO2::EnabledChanged() {
  TCustomControl::EnabledChanged();
  Repaint();
}

void TNumIO2::SetRangeHigh(double Value) {
  // Keeps the minimum at or below the maximum by pulling the other bound along. For example, a
  // range of 0..100 followed by SetRangeHigh(-5) gives -5..-5. The current value is not clamped;
  // OutOfRange reports it.
  FMaximum = Value;
  if (FMinimum > Value)
    FMinimum = Value;
  Repaint();
}

void TNumIO2::SetRangeLow(double Value) {
  FMinimum = Value;
  if (FMaximum < Value)
    FMaximum = Value;
  Repaint();
}

// ---- buffer and value ----------------------------------------------------------------

bool TNumIO2::CheckValidity(const std::string &Text) const {
  // The separator setting becomes the mode that every decimal validator receives, so it decides
  // which of '.' and ',' pass.
  const uint8_t mode = uint8_t(DecPSepMode(FDecPSep));
  switch (FInputFormat) {
  case itExp:
    return IsValidFPString(Text, true, mode);
  case itFloat:
    return IsValidFixPointString(Text, mode);
  case itFixPoint: {
    // Exactly FixPointDecPlaces decimals after the separator (the fixed-point
    // test lets only the mode's separators through, at most one).
    if (!IsValidFixPointString(Text, mode))
      return false;
    const size_t p = Text.find_first_of(".,");
    // Worked example with FDecP = 2: in "12,34" the separator is at index 2, so pos is 3, which
    // equals 5 - 2. Without a separator pos is 0, so only a text of exactly FDecP characters
    // passes.
    const int32_t pos = p == std::string::npos ? 0 : int32_t(p) + 1;
    return pos == int32_t(Text.size()) - FDecP;
  }
  case itInt:
    return IsDecimalIntString(Text);
  case itHex:
    return IsHexString(Text);
  case itOct:
    return IsOctString(Text);
  case itBin:
    return IsBinString(Text);
  default: // itDynamic
    // Here the empty text is invalid. SetText and KeyDown accept it before calling. The prefix
    // chooses the base, so "$1F" is checked as the hex text "1F".
    if (Text.empty())
      return false;
    switch (Text[0]) {
    case '$':
      return IsHexString(Text.substr(1));
    case '%':
      return IsBinString(Text.substr(1));
    case '&':
      return IsOctString(Text.substr(1));
    default:
      return IsValidFPString(Text, true, mode);
    }
  }
}

void TNumIO2::SetText(const std::string &Value) {
  // The empty text is always accepted, while an invalid text is dropped silently and the buffer
  // stays. Caret and selection return to the start, and OnChange does not fire.
  if (!Value.empty() && !CheckValidity(Value))
    return;
  FInBuffer = Value;
  FCaretPos = FSelBegin = FSelEnd = 0;
  Repaint();
}

double TNumIO2::Value() const {
  const std::string &b = FInBuffer;
  // An empty buffer reads as 0 in every format.
  if (b.empty())
    return 0;
  int32_t pos = 1;
  const auto based = [&pos](const std::string &digits, TInFormat Fmt) -> double {
    // pos starts each scan at 1. The hex result passes through int32_t, so it is read as a signed
    // 32-bit number.
    pos = 1;
    switch (Fmt) {
    case itHex:
      return int32_t(ScanHexInString(digits, pos));
    case itOct:
      return ScanOctDigits(digits, pos);
    default:
      return ScanBinDigits(digits, pos);
    }
  };
  switch (FInputFormat) {
  case itInt: {
    if (!IsDecimalIntString(b))
      return 0;
    // Saturated at the 32-bit limits, whatever the number of digits.
    const bool negative = b[0] == '-';
    int64_t v = 0;
    // Each step caps the sum at 2^32, so the 64-bit value cannot overflow for any digit count. For
    // example, "-99999999999" caps at 2^32, is negated to -2^32, and is clamped to the int32
    // minimum.
    for (char c : b) {
      if (c >= '0' && c <= '9')
        v = std::min<int64_t>(v * 10 + (c - '0'), int64_t(1) << 32);
    }
    if (negative)
      v = -v;
    return double(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max()));
  }
  case itHex:
  case itOct:
  case itBin:
    return based(b, FInputFormat);
  case itDynamic:
    if (b[0] == '$')
      return based(b.substr(1), itHex);
    if (b[0] == '%')
      return based(b.substr(1), itBin);
    if (b[0] == '&')
      return based(b.substr(1), itOct);
    // A dynamic text without a prefix is read like the decimal formats.
    return ScanFloatInString(b, true, 3, pos);
  default: // itExp, itFloat, itFixPoint
    return ScanFloatInString(b, true, 3, pos);
  }
}

void TNumIO2::SetValue(double x) {
  std::string s;
  switch (FInputFormat) {
  case itExp:
    s = strff(x, FSigDig + 6, -2);
    break;
  case itInt:
  case itDynamic:
    // The value is rounded to the nearest integer. For example, -0.3 rounds to -0.0, which the
    // addition turns into 0, giving "0".
    s = strff(std::nearbyint(x) + 0.0, 1, 0); // + 0.0: no "-0"
    break;
  case itHex:
    // Each based format gets a fixed digit count: 8 hex, 11 octal or 32 binary digits, each count
    // reaching at least 32 bits.
    s = FormatHexDigits(numio_detail::RoundedLow32(x), 8);
    break;
  case itOct:
    s = OctDigitString(numio_detail::RoundedLow32(x), 11);
    break;
  case itBin:
    s = BinDigitString(numio_detail::RoundedLow32(x), 32);
    break;
  default: // itFloat, itFixPoint
    s = strff(x, 1, FDecP);
  }
  // Decimal texts take the field's own separator, so that they stay valid.
  if ((FInputFormat == itExp || FInputFormat == itFloat || FInputFormat == itFixPoint) &&
      DecPSepMode(FDecPSep) == 2)
    s = ReplaceCharInString(s, '.', ',');
  FInBuffer = s;
  // Caret and selection stay, kept within the new text.
  const int32_t n = int32_t(s.size());
  // OnChange is not fired here. Callers that edit on the user's behalf call Changed themselves.
  FCaretPos = std::min(FCaretPos, n);
  FSelBegin = std::min(FSelBegin, n);
  FSelEnd = std::min(FSelEnd, n);
  Repaint();
}

int32_t TNumIO2::IntegerValue() const {
  const double v = Value();
  // The range test is written negated, so NaN raises too, as does a value such as 3e9.
  if (!(v <= 2147483647.0 && v >= -2147483648.0))
    RaiseError<EZYRNumIO2Error>(this, "integer overflow");
  return int32_t(Round(v));
}

bool TNumIO2::OutOfRange() const {
  const double v = Value();
  // Both bounds are inclusive. NaN never counts as out of range, because both comparisons are
  // false for it.
  return v < FMinimum || v > FMaximum;
}

void TNumIO2::SetInputFormat(TInFormat Value) {
  if (Value == FInputFormat)
    return;
  // The value is read under the old format and written under the new one. For example, a hex
  // buffer of "0000000A" becomes "10" under itInt.
  const double v = this->Value();
  FInputFormat = Value;
  SetValue(v);
}

void TNumIO2::SetFixPointDecPlaces(int32_t Value) {
  // Zero and negative counts are ignored, and counts above 15 are stored as 15. The buffer is then
  // reformatted with the new count.
  if (Value <= 0 || Value == FDecP)
    return;
  const double v = this->Value();
  FDecP = std::min(Value, 15);
  SetValue(v);
}

void TNumIO2::SetSignificantDigits(int32_t Value) {
  if (Value <= 0 || Value == FSigDig)
    return;
  const double v = this->Value();
  FSigDig = std::min(Value, 15);
  SetValue(v);
}

void TNumIO2::SetDecPlaceSep(TDecPSep Value) {
  if (Value == FDecPSep)
    return;
  // Switching to dsBoth rewrites nothing, since both separators are accepted then. Leaving dsBoth
  // maps both '.' and ',' to the new character, so "1,5" becomes "1.5" under a period setting.
  if (Value != dsBoth) {
    const char to = sepChar(Value);
    if (FDecPSep == dsBoth) {
      FInBuffer = ReplaceCharInString(ReplaceCharInString(FInBuffer, '.', to), ',', to);
    } else {
      const char from = sepChar(FDecPSep);
      if (from != to)
        FInBuffer = ReplaceCharInString(FInBuffer, from, to);
    }
  }
  FDecPSep = Value;
  Repaint();
}

void TNumIO2::SetSelBegin(int32_t n) {
  n = std::clamp<int32_t>(n, 0, int32_t(FInBuffer.size()));
  // Also moves the caret to n, and pushes the end up where needed, so that begin never exceeds
  // end.
  FSelBegin = FCaretPos = n;
  FSelEnd = std::max(FSelEnd, n);
  Repaint();
}

void TNumIO2::SetSelEnd(int32_t n) {
  n = std::clamp<int32_t>(n, 0, int32_t(FInBuffer.size()));
  // Also moves the caret to n, and pulls the begin down where needed, so that begin never exceeds
  // end.
  FSelEnd = FCaretPos = n;
  FSelBegin = std::min(FSelBegin, n);
  Repaint();
}

// ---- keyboard ------------------------------------------------------------------------

void TNumIO2::deleteSelection(bool &Changed) {
  const int32_t n = int32_t(FInBuffer.size());
  // Both ends are clamped to the text, with the end never before the begin, so stale or swapped
  // indices erase nothing outside the buffer.
  const int32_t b = std::clamp(FSelBegin, 0, n);
  const int32_t e = std::clamp(FSelEnd, b, n);
  FInBuffer.erase(size_t(b), size_t(e - b));
  FSelBegin = b;
  // The buffer is empty only after erasing everything from 0. In that case it is refilled with the
  // format's zero text, for example "00000000" in itHex, and the caret goes to 0.
  if (FInBuffer.empty())
    SetValue(0); // the format's text for 0
  FCaretPos = FSelEnd = FSelBegin;
  Changed = true;
}

void TNumIO2::insertText(const std::string &Text) {
  // The text is not checked here; KeyDown validates the whole buffer afterwards and rolls back.
  // The selection is left untouched.
  const int32_t at = std::clamp<int32_t>(FCaretPos, 0, int32_t(FInBuffer.size()));
  FInBuffer.insert(size_t(at), Text);
  FCaretPos = at + int32_t(Text.size());
}

void TNumIO2::KeyDown(uint16_t &Key, TShiftState Shift) {
  // The base runs first; when it sets Key to 0, the key is dropped.
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0)
    return;
  // Shift and Ctrl are also tracked in flags that KeyUp clears, and these are combined with the
  // passed shift state.
  if (Key == VK_SHIFT || Key == VK_CONTROL) {
    (Key == VK_SHIFT ? FKeyShifted : FKeyCntrl) = true;
    return;
  }
  const bool ctrl = FKeyCntrl || Shift.Contains(ssCtrl);
  const bool shifted = FKeyShifted || Shift.Contains(ssShift);
  if (Key == VK_TAB && !ctrl) {
    // The window's tab order: Tab to the next control, Shift+Tab back;
    // a read-only field is left the same way.
    focusNextPrevChild(!shifted);
    return;
  }
  // A read-only field still lets Tab through (handled above) and Ctrl+C; every other key is
  // ignored.
  if (FReadOnly && !(ctrl && Key == 'C'))
    return;
  // These snapshots let an edit that yields an invalid text be undone below.
  const std::string oldBuffer = FInBuffer;
  const int32_t oldCaret = FCaretPos;
  bool changed = false;
  const int32_t len = int32_t(FInBuffer.size());
  const bool hasSel = FSelEnd > FSelBegin;
  const auto beep = [this]() {
    if (FBeep)
      MessageBeep(kBeep);
  };
  const auto selected = [this]() {
    const int32_t n = int32_t(FInBuffer.size());
    const int32_t b = std::clamp(FSelBegin, 0, n);
    return FInBuffer.substr(size_t(b), size_t(std::clamp(FSelEnd, b, n) - b));
  };
  if (ctrl) {
    switch (Key) {
    case 'C':
      if (hasSel)
        Clipboard()->SetAsText(selected());
      break;
    case 'V':
      // Paste inserts at the caret without removing the selection. The whole result is checked
      // below, so an invalid paste is reverted with a beep.
      if (Clipboard()->HasFormat(CF_TEXT)) {
        insertText(Clipboard()->AsText());
        changed = true;
      }
      break;
    case 'X':
      // Cut copies the selection to the clipboard even when it is empty, and then erases it.
      Clipboard()->SetAsText(selected());
      deleteSelection(changed);
      break;
    default:
      beep();
    }
  } else {
    switch (Key) {
    case VK_BACK:
      if (hasSel) {
        deleteSelection(changed);
      } else if (FCaretPos > 0 && FCaretPos <= len) {
        FInBuffer.erase(size_t(FCaretPos - 1), 1);
        --FCaretPos;
        changed = true;
      }
      break;
    case VK_END:
      FCaretPos = len;
      break;
    case VK_HOME:
      FCaretPos = 0;
      break;
    case VK_LEFT:
    // Up and Down move the caret like Left and Right; they never step the value.
    case VK_UP:
      if (FCaretPos > 0)
        --FCaretPos;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (FCaretPos < len)
        ++FCaretPos;
      break;
    case VK_DELETE:
      if (hasSel) {
        deleteSelection(changed);
      } else if (FCaretPos < len) {
        FInBuffer.erase(size_t(FCaretPos), 1);
        changed = true;
      }
      break;
    default: {
      const char ch = keyChar(Key, shifted);
      if (ch == 0) {
        beep();
        break;
      }
      if (hasSel) {
        // A typed character replaces the selection, just as in an ordinary edit box.
        const int32_t b = std::clamp(FSelBegin, 0, len);
        FInBuffer.erase(size_t(b), size_t(std::clamp(FSelEnd, b, len) - b));
        FCaretPos = FSelEnd = FSelBegin = b;
      }
      insertText(std::string(1, ch));
      changed = true;
    }
    }
  }
  // Signs alone and the empty text are texts being typed.
  if (!FInBuffer.empty() && FInBuffer != "-" && FInBuffer != "+" && !CheckValidity(FInBuffer)) {
    // Text and caret are restored, but the selection is not. For example, typing 'A' into "12"
    // under itInt gives "12A", which fails the integer test, so the buffer returns to "12" with a
    // beep.
    FInBuffer = oldBuffer;
    FCaretPos = oldCaret;
    changed = false;
    beep();
  }
  const int32_t n = int32_t(FInBuffer.size());
  // n - FDecP - 1 is the separator's index. For example, with "12,34" and FDecP 2 the limit is 2,
  // so a caret at 3 selects "3" and the next digit replaces it. A caret at the end selects
  // nothing.
  if (FInputFormat == itFixPoint && FCaretPos > n - FDecP - 1) {
    // Inside the decimals typing overwrites: the next character is selected.
    FSelBegin = FCaretPos;
    FSelEnd = std::min(FCaretPos + 1, n);
  } else {
    // Otherwise the selection collapses onto its end, not onto the caret.
    FSelBegin = FSelEnd;
  }
  // The caret is shown on every key, so it does not blink out while typing.
  FCaretVisib = true;
  if (changed)
    Changed();
  Repaint();
}

void TNumIO2::KeyUp(uint16_t &Key, TShiftState Shift) {
  if (Key == VK_SHIFT)
    FKeyShifted = false;
  else if (Key == VK_CONTROL)
    FKeyCntrl = false;
  TCustomControl::KeyUp(Key, Shift);
}

// ---- mouse ---------------------------------------------------------------------------------

int32_t TNumIO2::gaugeRows() const {
  // These are the bottom rows taken by the gauge, its top margin and one more pixel; with the
  // gauge hidden the text row reaches the bottom.
  return FGaugeVisib ? FGaugeHeight + FGaugeTopMarg + 1 : 0;
}

// Maps x linearly onto the range, then snaps to the nearest pivot if there are any. For example,
// margin 10, width 100 and range 0..50 give x = 60 → f = 0.5 → 25.
double TNumIO2::gaugeValue(int32_t x) const {
  // A gauge squeezed to no width by a narrow control reads as its start.
  const double f = FGaugeWidth > 0 ? double(x - FGaugeLeftMarg) / FGaugeWidth : 0;
  double v = FMinimum + f * (FMaximum - FMinimum);
  if (!ButtonPivots.empty())
    v = ButtonPivots[size_t(IndexOfNearestArrayValue(v, ButtonPivots))];
  return std::clamp(v, FMinimum, FMaximum);
}

void TNumIO2::spinClick(bool Up) {
  // Without pivots the value steps by FButIncrem and is clamped to the range. With pivots it moves
  // to a neighbouring pivot.
  double v = Value();
  if (ButtonPivots.empty()) {
    v = std::clamp(v + (Up ? FButIncrem : -FButIncrem), FMinimum, FMaximum);
  } else {
    // The tolerance is one unit in the last fixed-point decimal. A value more than this past the
    // nearest pivot, against the direction of travel, lands on that pivot; otherwise it moves one
    // pivot on. For example, with pivots 1, 2, 5, FDecP 2 and value 3, down gives 2 and up gives
    // 5.
    const double t = std::pow(10.0, -FDecP);
    int32_t i = IndexOfNearestArrayValue(v, ButtonPivots);
    const double p = ButtonPivots[size_t(i)];
    if (!Up && !(v > p + t) && i > 0)
      --i;
    if (Up && !(v < p - t) && i < int32_t(ButtonPivots.size()) - 1)
      ++i;
    v = ButtonPivots[size_t(i)];
  }
  // Changed fires even when clamping or the last pivot left the value as it was.
  SetValue(v);
  Changed();
}

void TNumIO2::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  const int32_t g = gaugeRows();
  const int32_t H = Height();
  if (!FReadOnly)
    FCaretVisib = true;
  // A press on the text row above the gauge places the caret and clears the selection.
  if (Y > 0 && Y < H - g) {
    // Kept within the buffer: the estimate can pass its end.
    FCaretPos = std::min(XCoordsToCharPos(X), int32_t(FInBuffer.size()));
    FSelBegin = FSelEnd = FCaretPos;
    Repaint();
  }
  // A gauge press sets the value at once, while OnChange waits for MouseUp through FValueChanged.
  if (FGaugeVisib && Y > H - g && X >= FGaugeLeftMarg && X <= FGaugeLeftMarg + FGaugeWidth) {
    SetValue(gaugeValue(X));
    FValueChanged = true;
  }
  // The spin button lies after the left space, the text box and the spacing. Its upper half steps
  // up; for example, with FButHeight 28, Y from 1 to 14 steps up and Y from 15 to 27 steps down.
  const int32_t x0 = FLeftSpace + FTextBoxWidth + FButSpace;
  if (FButVisible && X > x0 && X < x0 + FButWidth && Y > 0 && Y < FButHeight)
    spinClick(Y <= FButHeight / 2);
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TNumIO2::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // The area code is 0 left of the text box, 1 over it, and 2 to its right.
  FMouseAreaCode = X > FLeftSpace + FTextBoxWidth ? 2 : X > FLeftSpace ? 1 : 0;
  const int32_t g = gaugeRows();
  const int32_t H = Height();
  if (Shift.Contains(ssLeft)) {
    if (Y > 0 && Y < H - g) {
      // Dragging right of the selection's begin moves its end; dragging left moves its begin. The
      // setters clamp k to the text and move the caret.
      const int32_t k = XCoordsToCharPos(X);
      if (k > FSelBegin)
        SetSelEnd(k);
      else
        SetSelBegin(k);
    }
    // One pixel of slack on each side, compared with MouseDown, lets a drag reach the range's
    // ends. OnGaugeChange fires on every move, while OnChange waits for MouseUp.
    if (FGaugeVisib && Y > H - g && X >= FGaugeLeftMarg - 1 &&
        X <= FGaugeLeftMarg + FGaugeWidth + 1) {
      const double v = gaugeValue(X);
      SetValue(v);
      FValueChanged = true;
      if (OnGaugeChange)
        OnGaugeChange(this, Shift, v);
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TNumIO2::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // OnChange fires once per gauge press or drag, not once per move.
  if (FValueChanged) {
    FValueChanged = false;
    Changed();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- caret index and pixels ------------------------------------------------------------

TCanvas *TNumIO2::measure() {
  TCanvas *c = Canvas();
  // Measuring with the control's own font keeps pixel positions in step with the painted text.
  c->SetFont(Font());
  return c;
}

// Gives the pixel x of the boundary before character n, offset by the alignment. For example,
// right-justified with text width 40, box 100, left space 20 and prefix width 10: 10 + 20 + 100 -
// 40 - 2 = 88.
int32_t TNumIO2::CharPosToXCoords(int32_t n) {
  TCanvas *c = measure();
  const int32_t w = c->TextWidth(FInBuffer);
  const int32_t wp =
      c->TextWidth(FInBuffer.substr(0, size_t(std::clamp<int32_t>(n, 0, int32_t(FInBuffer.size())))));
  switch (FAlignment) {
  case taLeftJustify:
    return wp + FLeftSpace + 4;
  case taRightJustify:
    return wp + FLeftSpace + FTextBoxWidth - w - 2;
  default:
    return wp + FLeftSpace + (FTextBoxWidth - w) / 2 + 2;
  }
}

int32_t TNumIO2::XCoordsToCharPos(int32_t x) {
  if (FInBuffer.empty())
    return 0;
  const int32_t w = measure()->TextWidth(FInBuffer);
  // The text is treated as having equal-width characters of a pixels (at least 1), and adding a /
  // 2 rounds to the nearer boundary. For example, "1234" 32 pixels wide, left-aligned, no left
  // space and x = 20 gives c = 17 and (17 + 4) / 8 = 2.
  const int32_t a = std::max(1, w / int32_t(FInBuffer.size()));
  int32_t c;
  switch (FAlignment) {
  case taLeftJustify:
    c = x - FLeftSpace - 3;
    break;
  case taRightJustify:
    c = x + w - FLeftSpace - FTextBoxWidth + 3;
    break;
  default:
    c = x - FLeftSpace - (FTextBoxWidth - w) / 2 - 1;
  }
  c = std::max(0, c);
  // The result can pass the text's length, so MouseDown and the selection setters clamp it.
  return (std::min(c, w) + a / 2) / a;
}

// ---- copying -------------------------------------------------------------------------------

void TNumIO2::Assign(const TPersistent *Source) {
  // Copies text, caret, selection, range, formats and colors straight into the fields, without the
  // setters' clamping. Button and gauge settings and the caret timer are left as they are. Any
  // other source goes to the base.
  const auto *s = dynamic_cast<const TNumIO2 *>(Source);
  if (s == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  FLeftSpace = s->FLeftSpace;
  FTextBoxWidth = s->FTextBoxWidth;
  FDecP = s->FDecP;
  FSigDig = s->FSigDig;
  FLeftText = s->FLeftText;
  FRightText = s->FRightText;
  FFrameStyle = s->FFrameStyle;
  FAlignment = s->FAlignment;
  FLTAlignment = s->FLTAlignment;
  FRTAlignment = s->FRTAlignment;
  FColorBoxBG = s->FColorBoxBG;
  FColorBoxText = s->FColorBoxText;
  FColorOutBG = s->FColorOutBG;
  FColorOutText = s->FColorOutText;
  FColBlackLine = s->FColBlackLine;
  FColGrayLine = s->FColGrayLine;
  FColWhiteLine = s->FColWhiteLine;
  FColorScheme = s->FColorScheme;
  FInputFormat = s->FInputFormat;
  FInBuffer = s->FInBuffer;
  FCaretPos = s->FCaretPos;
  FCaretVisib = s->FCaretVisib;
  FMouseAreaCode = s->FMouseAreaCode;
  FColorWarnBG = s->FColorWarnBG;
  FColorWarnTxt = s->FColorWarnTxt;
  FSelBegin = s->FSelBegin;
  FSelEnd = s->FSelEnd;
  FDecPSep = s->FDecPSep;
  FKeyShifted = s->FKeyShifted;
  FKeyCntrl = s->FKeyCntrl;
  FHideSel = s->FHideSel;
  FMaximum = s->FMaximum;
  FMinimum = s->FMinimum;
  FOnlineCheck = s->FOnlineCheck;
  FBeep = s->FBeep;
  FReadOnly = s->FReadOnly;
  FAutoSize = s->FAutoSize;
  Repaint();
}

void TNumIO2::AssignTo(TPersistent *Dest) const {
  // A TNumIO2 destination pulls the values through its own Assign; any other destination goes to
  // the base.
  if (auto *d = dynamic_cast<TNumIO2 *>(Dest))
    d->Assign(this);
  else
    TCustomControl::AssignTo(Dest);
}

} // namespace zyr
