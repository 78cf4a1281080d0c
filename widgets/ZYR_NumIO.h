// Numeric input: TNumIO, a one-line edit that accepts only texts forming a
// number of its input format within its range, and the binary, octal and
// hexadecimal scanners, digit tests and digit-string builders that the
// numeric fields share; TNumIO2, a numeric field that draws itself, with
// spin buttons and a gauge.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_Timers.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

inline namespace numio_enums {
Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)

// Input formats of the numeric fields; the order is stored in forms.
enum TInFormat : uint8_t {
  itExp,      // floating point with optional exponent
  itFloat,    // floating point without exponent
  itFixPoint, // fixed number of decimals
  itInt,      // signed decimal integer
  itHex,      // hexadecimal
  itOct,      // octal
  itBin,      // binary
  itDynamic   // "$" hexadecimal, "%" binary, "&" octal, else as itExp
};
Q_ENUM_NS(TInFormat)

} // namespace numio_enums

// ---- unit routines ------------------------------------------------------------------
// The scanners read from the 1-based position Pos (blanks skipped while Pos
// is before the last character) and leave Pos on the first character not
// taken. Values accumulate in 32 bits and wrap.
ZYRWIDGETS_EXPORT int32_t ScanBinDigits(const std::string &Text, int32_t &Pos);
ZYRWIDGETS_EXPORT int32_t ScanOctDigits(const std::string &Text, int32_t &Pos);
// True when the text is not empty and every character is a binary, octal
// or hexadecimal digit (either case).
ZYRWIDGETS_EXPORT bool IsBinString(const std::string &Text);
ZYRWIDGETS_EXPORT bool IsOctString(const std::string &Text);
ZYRWIDGETS_EXPORT bool IsHexString(const std::string &Text);
// [sign] digits [separator digits], where every part may be missing ("-",
// "." and "1." pass); SepMode 1 ".", 2 ",", 3 either, 0 the system's
// separator (FormatSettings.DecimalSeparator "." gives 1, else 2).
ZYRWIDGETS_EXPORT bool IsValidFixPointString(const std::string &Text, int32_t SepMode);
// The lowest Count digits of Value, most significant first, leading zeros
// kept: octal with Count clamped to 1..11, binary with Count 1..32.
ZYRWIDGETS_EXPORT std::string OctDigitString(uint32_t Value, int32_t Count);
ZYRWIDGETS_EXPORT std::string BinDigitString(uint32_t Value, int32_t Count);

// Separator mode of the scanners (1 ".", 2 ",", 3 either) for a TDecPSep;
// dsSystem follows FormatSettings.DecimalSeparator.
ZYRWIDGETS_EXPORT int32_t DecPSepMode(TDecPSep Sep);

// ---- TNumIO -------------------------------------------------------------------------

// Every change of the text is checked against the input format, the
// decimal separator and the range [RangeLow, RangeHigh] (0 always passes,
// so "-" or "0." can be typed on the way to any number). An accepted text
// is remembered and fires OnChange; a rejected one is replaced at once by
// the last accepted text, the caret going back one place, with a beep when
// Beep is on. Texts set while the field is loading (csLoading) are taken
// as they are, without OnChange; in the designer nothing is checked.
// A TNumIO made in code has the range 0..0: it refuses every typed number
// but 0 until SetRangeLow and SetRangeHigh give it a range.
class ZYRWIDGETS_EXPORT TNumIO : public TCustomEdit {
  Q_OBJECT
  // In the order the form stores them (RangeHigh is read before RangeLow);
  // a range bound of 0 is not stored, so a field made at run time, whose
  // range is 0..0, reads it back.
  ZYR_PROP(BOOL, Beep)
  ZYR_PROP_ENUM(DecPlaceSep, zyr::zyrbase_enums::TDecPSep)
  ZYR_PROP(INT, FixPointDecPlaces)
  ZYR_PROP_ENUM(InputFormat, zyr::numio_enums::TInFormat)
  ZYR_PROP_DEF(DOUBLE, RangeHigh, 0.0)
  ZYR_PROP_DEF(DOUBLE, RangeLow, 0.0)
  // The edit's own settings it shows; the text is stored as Text only.
  ZYR_PROP_DEF(BOOL, AutoSelect, true)
  ZYR_PROP_DEF(BOOL, AutoSize, true)
  ZYR_PROP_DEF(BOOL, HideSelection, true)
  ZYR_PROP_DEF(BOOL, ReadOnly, false)
  // The number's digits, no text for people.
  ZYR_PROP_DEF(PLAIN, Text, std::string())
  ZYR_PROP_NOSTORE(STR, Caption)

public:
  explicit TNumIO(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TNumIO)
  ~TNumIO() override;

  bool Beep() const { return FBeep; }
  void SetBeep(bool Value) { FBeep = Value; }
  TDecPSep DecPlaceSep() const { return FDecPSep; }
  // A change forgets the last accepted text and checks the text again.
  void SetDecPlaceSep(TDecPSep Value);
  // Decimals of itFixPoint, 1..8 (values outside are clamped); the text is
  // neither checked nor reformatted.
  int32_t FixPointDecPlaces() const { return FFixPDecPl; }
  void SetFixPointDecPlaces(int32_t Value);
  TInFormat InputFormat() const { return FInFormat; }
  // A change forgets the last accepted text and checks the text again.
  void SetInputFormat(TInFormat Value);
  // The range; a bound set beyond the other swaps them (RangeLow 20 with
  // RangeHigh 10 gives 10..20). Each call forgets the last accepted text
  // and checks the text again (while a form is read, the bound is stored
  // alone). Created at run time both are 0; in the
  // designer they are -1.7e308 and 1.7e308.
  double RangeHigh() const { return FMaximum; }
  void SetRangeHigh(double Value);
  double RangeLow() const { return FMinimum; }
  void SetRangeLow(double Value);
  // Read from a form, the bounds are put in order.
  void Loaded() override;

  // The text as a number ("," read as "."; an invalid text gives 0).
  double Value() const;
  // Writes x by the input format, unchecked: itFloat 8 decimals, itFixPoint
  // FixPointDecPlaces decimals, itInt none, itHex/itOct/itBin the digits of
  // the rounded value's low 32 bits (at least 8, as many as it needs),
  // itExp/itDynamic the exponent form with a two-digit exponent.
  void SetValue(double Value);

  // Reads Text by the input format and separator setting: true when the
  // whole text is a number or the beginning of one ("-", "1.", "$", "1e-"),
  // with its value in Value. An empty text gives false and leaves Value.
  bool ConvertNumString(const std::string &Text, double &Value) const;
  // Shows Text without checking it and without OnChange.
  void SetEditText(const std::string &Text);

  // From another TNumIO: InputFormat, Beep, the range and DecPlaceSep (not
  // FixPointDecPlaces, not the text).
  void Assign(const TPersistent *Source) override;

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Change() override;

private:
  bool convert(std::string Text, double &Value, int32_t SepMode) const;
  void textSettingsChanged();

  TInFormat FInFormat = itDynamic;
  int32_t FFixPDecPl = 2;
  std::string FOldText;
  bool FInternalChg = false;
  bool FBeep = false;
  double FMinimum = 0;
  double FMaximum = 0;
  TDecPSep FDecPSep = dsSystem;
};

// ---- TNumIO2 ------------------------------------------------------------------------

class ZYRWIDGETS_EXPORT EZYRNumIO2Error : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRNumIO2Error() override;
};

// Fired on every drag step over the gauge, with the value reached.
using TOnGaugeChangeEvent =
    std::function<void(TObject *Sender, TShiftState Shift, double GaugeValue)>;

// A numeric field that draws everything itself: from left to right a left
// text, a framed box holding the number being edited, optionally a pair of
// spin buttons, and a right text; optionally a gauge below them that shows
// and sets where the value lies in [RangeLow, RangeHigh]. Every key press
// edits the field's own buffer and is taken back when the buffer is no
// longer valid for the input format; a value outside the range is shown in
// the warning colours. The caret blinks every 500 ms while the field has
// the focus. Setters repaint at once.
class ZYRWIDGETS_EXPORT TNumIO2 : public TCustomControl {
  Q_OBJECT
  ZYR_PROP_ENUM_DEF(Alignment, zyr::types_enums::TAlignment, taCenter)
  ZYR_PROP_DEF(BOOL, AutoSize, false)
  ZYR_PROP_DEF(BOOL, Beep, false)
  ZYR_PROP_DEF(BOOL, ButVisible, false)
  ZYR_PROP_DEF(BOOL, But3D, true)
  ZYR_PROP_DEF(INT, ButHeight, 28)
  ZYR_PROP_DEF(INT, ButWidth, 18)
  ZYR_PROP_DEF(DOUBLE, ButIncrem, 1.0)
  ZYR_PROP_DEF(INT, ButSpace, 3)
  ZYR_PROP_DEF(COLOR, ButColor, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorBoxBG, 0xFFFFFF)
  ZYR_PROP_DEF(COLOR, ColorBoxText, 0x000000)
  ZYR_PROP_DEF(COLOR, ColorOutBG, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorOutText, 0x000000)
  ZYR_PROP_ENUM_DEF(ColorScheme, zyr::zyrbase_enums::TColorScheme, csBWG)
  ZYR_PROP_DEF(COLOR, ColorWarnBG, TColor(0x6088FFF0))
  ZYR_PROP_DEF(COLOR, ColorWarnText, 0x0000FF)
  ZYR_PROP_ENUM_DEF(DecPlaceSep, zyr::zyrbase_enums::TDecPSep, dsBoth)
  ZYR_PROP_DEF(INT, FixPointDecPlaces, 2)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  ZYR_PROP_DEF(COLOR, GaugeColor, 0x800000)
  ZYR_PROP_DEF(COLOR, GaugeColorBg, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, GaugeColorFrame, 0x808080)
  ZYR_PROP_DEF(INT, GaugeHeight, 8)
  ZYR_PROP_ENUM_DEF(GaugeFrameStyle, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  ZYR_PROP_DEF(INT, GaugeLeftMargin, 35)
  ZYR_PROP_DEF(INT, GaugeTopMargin, 3)
  ZYR_PROP_DEF(BOOL, GaugeVisible, false)
  ZYR_PROP_DEF(INT, GaugeWidth, 82)
  ZYR_PROP_DEF(BOOL, HideSelection, true)
  ZYR_PROP_ENUM_DEF(InputFormat, zyr::numio_enums::TInFormat, itFloat)
  ZYR_PROP_DEF(INT, LeftSpace, 35)
  ZYR_PROP_DEF(STR, LeftText, std::string())
  ZYR_PROP_ENUM_DEF(LeftTextAlignment, zyr::types_enums::TAlignment, taRightJustify)
  ZYR_PROP_DEF(DOUBLE, RangeHigh, 1000.0)
  ZYR_PROP_DEF(DOUBLE, RangeLow, 0.0)
  ZYR_PROP_DEF(BOOL, ReadOnly, false)
  ZYR_PROP_DEF(STR, RightText, std::string())
  ZYR_PROP_ENUM_DEF(RightTextAlignment, zyr::types_enums::TAlignment, taLeftJustify)
  ZYR_PROP_DEF(INT, SignificantDigits, 6)
  ZYR_PROP_DEF(STR, Text, std::string())
  ZYR_PROP_DEF(INT, TextBoxWidth, 80)
  ZYR_PROP_DEF(DOUBLE, Value, 0.0)
  // The buffer is stored as Text and Value only.
  ZYR_PROP_NOSTORE(STR, Caption)

public:
  // Raises EZYRNumIO2Error "no timer available" when the caret timer is
  // refused.
  explicit TNumIO2(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TNumIO2)
  ~TNumIO2() override;

  // Alignment of the number in the box (taCenter).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // When on, each paint makes Height the font's height of "E0" plus 6 (the
  // size changes after that paint, which causes one more).
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // A simple system beep on every rejected edit or unknown key.
  bool Beep() const { return FBeep; }
  void SetBeep(bool Value) { FBeep = Value; }

  // ---- spin buttons, right of the box ----
  bool ButVisible() const { return FButVisible; }
  void SetButVisible(bool Value);
  bool But3D() const { return FBut3D; }
  void SetBut3D(bool Value);
  // 18..Height (28).
  int32_t ButHeight() const { return FButHeight; }
  void SetButHeight(int32_t Value);
  // 8..50 (18).
  int32_t ButWidth() const { return FButWidth; }
  void SetButWidth(int32_t Value);
  // Step of the buttons when ButtonPivots is empty (1).
  double ButIncrem() const { return FButIncrem; }
  void SetButIncrem(double Value) { FButIncrem = Value; }
  // Gap between box and buttons, 0..50 (3).
  int32_t ButSpace() const { return FButSpace; }
  void SetButSpace(int32_t Value);
  TColor ButColor() const { return FButColor; }
  void SetButColor(TColor Value);

  // ---- colours ----
  TColor ColorBoxBG() const { return FColorBoxBG; }
  void SetColorBoxBG(TColor Value);
  TColor ColorBoxText() const { return FColorBoxText; }
  void SetColorBoxText(TColor Value);
  TColor ColorOutBG() const { return FColorOutBG; }
  void SetColorOutBG(TColor Value);
  TColor ColorOutText() const { return FColorOutText; }
  void SetColorOutText(TColor Value);
  // csBWG: grey $808080 and white lines; csSystem: the system's button
  // shadow and highlight. The black line is always $000000.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // Box fill of a value out of range ($6088FFF0; drawn with its RGB part).
  TColor ColorWarnBG() const { return FColorWarnBG; }
  void SetColorWarnBG(TColor Value);
  // Number colour of a value out of range ($0000FF).
  TColor ColorWarnText() const { return FColorWarnTxt; }
  void SetColorWarnText(TColor Value);

  // The accepted decimal separator (dsBoth); a change rewrites the
  // separators in the buffer.
  TDecPSep DecPlaceSep() const { return FDecPSep; }
  void SetDecPlaceSep(TDecPSep Value);
  // Decimals of itFloat and itFixPoint, 1..15 (2); 0 and negative values
  // are ignored. The value is written again with them.
  int32_t FixPointDecPlaces() const { return FDecP; }
  void SetFixPointDecPlaces(int32_t Value);
  // Frame of the box (fsLowered).
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);

  // ---- gauge, below the texts ----
  TColor GaugeColor() const { return FGaugeColor; }
  void SetGaugeColor(TColor Value);
  TColor GaugeColorBg() const { return FGaugeColorBg; }
  void SetGaugeColorBg(TColor Value);
  TColor GaugeColorFrame() const { return FGaugeColorFrm; }
  void SetGaugeColorFrame(TColor Value);
  TFrameStyle GaugeFrameStyle() const { return FGaugeFrameSt; }
  void SetGaugeFrameStyle(TFrameStyle Value);
  // 3..Height - GaugeTopMargin - 18 (8).
  int32_t GaugeHeight() const { return FGaugeHeight; }
  void SetGaugeHeight(int32_t Value);
  // 0..Width - GaugeWidth (35).
  int32_t GaugeLeftMargin() const { return FGaugeLeftMarg; }
  void SetGaugeLeftMargin(int32_t Value);
  // 0..Height - GaugeHeight - 18 (3).
  int32_t GaugeTopMargin() const { return FGaugeTopMarg; }
  void SetGaugeTopMargin(int32_t Value);
  bool GaugeVisible() const { return FGaugeVisib; }
  void SetGaugeVisible(bool Value);
  // 10..Width - GaugeLeftMargin (82).
  int32_t GaugeWidth() const { return FGaugeWidth; }
  void SetGaugeWidth(int32_t Value);

  // Show the selection also while the field has no focus when off (on).
  bool HideSelection() const { return FHideSel; }
  void SetHideSelection(bool Value);
  // A change keeps the value: it is read under the old format and written
  // under the new one (itFloat).
  TInFormat InputFormat() const { return FInputFormat; }
  void SetInputFormat(TInFormat Value);
  // Width of the left-text area, where the box starts (35); negative values
  // are ignored, values above Width become Width.
  int32_t LeftSpace() const { return FLeftSpace; }
  void SetLeftSpace(int32_t Value);
  const std::string &LeftText() const { return FLeftText; }
  void SetLeftText(const std::string &Value);
  TAlignment LeftTextAlignment() const { return FLTAlignment; }
  void SetLeftTextAlignment(TAlignment Value);
  // The range (0..1000). A bound set beyond the other one moves that one
  // along: RangeLow 500 with RangeHigh 100 gives 500..500.
  double RangeHigh() const { return FMaximum; }
  void SetRangeHigh(double Value);
  double RangeLow() const { return FMinimum; }
  void SetRangeLow(double Value);
  // Only Ctrl+C passes; the caret is hidden and stops blinking.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  const std::string &RightText() const { return FRightText; }
  void SetRightText(const std::string &Value);
  TAlignment RightTextAlignment() const { return FRTAlignment; }
  void SetRightTextAlignment(TAlignment Value);
  // Digits of the itExp text, 1..15 (6); written again like
  // FixPointDecPlaces.
  int32_t SignificantDigits() const { return FSigDig; }
  void SetSignificantDigits(int32_t Value);
  // The buffer. A non-empty text that fails CheckValidity is ignored;
  // otherwise caret and selection go to 0.
  std::string Text() const override { return FInBuffer; }
  void SetText(const std::string &Value) override;
  // Width of the box (80); no limits.
  int32_t TextBoxWidth() const { return FTextBoxWidth; }
  void SetTextBoxWidth(int32_t Value);

  // The buffer read by the input format: itExp/itFloat/itFixPoint and
  // decimal itDynamic texts by the floating-point scanner (either
  // separator; what was read before a stray character counts); itInt as a
  // 32-bit integer, saturated at its limits; itHex/itOct/itBin and the
  // prefixed itDynamic texts ("$", "%", "&") by their base's scanner as
  // signed 32-bit values. An empty buffer gives 0.
  double Value() const;
  // Writes x by the input format without validating it or firing OnChange:
  // itExp in SignificantDigits digits with a two-digit exponent;
  // itFloat/itFixPoint with FixPointDecPlaces decimals; itInt/itDynamic the
  // rounded integer; itHex 8, itOct 11, itBin 32 digits of its low 32 bits.
  // Decimal texts take the field's separator ("," in comma mode).
  void SetValue(double x);
  // Value rounded (halves to even); EZYRNumIO2Error "integer overflow"
  // beyond the 32-bit range.
  int32_t IntegerValue() const;
  // 0 left of LeftSpace, 1 over the box and 2 right of it; set by moves.
  int32_t MouseAreaCode() const { return FMouseAreaCode; }
  // The selection of the buffer, 0-based, end exclusive. Each setter clamps
  // to the buffer, puts the caret there and moves the other end along when
  // it would cross.
  int32_t SelBegin() const { return FSelBegin; }
  void SetSelBegin(int32_t n);
  int32_t SelEnd() const { return FSelEnd; }
  void SetSelEnd(int32_t n);

  // True when Text is valid for the input format and separator setting
  // (itFixPoint: exactly FixPointDecPlaces decimals).
  bool CheckValidity(const std::string &Text) const;
  // Value below RangeLow or above RangeHigh.
  bool OutOfRange() const;
  // Pixel column of caret index n and the caret index nearest to column x,
  // measured with the field's font.
  int32_t CharPosToXCoords(int32_t n);
  int32_t XCoordsToCharPos(int32_t x);

  // Restarts the caret blinking in its visible phase (500 ms).
  void UpdateTimer();

  // From another TNumIO2: the box, texts, alignments, colours and colour
  // scheme, input format, buffer, caret, selection, separator, range,
  // Beep, ReadOnly, AutoSize and HideSelection; not the spin buttons, the
  // gauge, Enabled, ButtonPivots or the events.
  void Assign(const TPersistent *Source) override;

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  // When not empty, the spin buttons and the gauge move the value only onto
  // these values (given in ascending order by the host).
  TDoubleArray ButtonPivots;

  TNotifyEvent OnChange;
  TOnGaugeChangeEvent OnGaugeChange;

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Paint() override;
  void Changed();
  void CaretTimerEvent();
  void KeyDown(uint16_t &Key, TShiftState Shift) override;
  void KeyUp(uint16_t &Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void Click() override;
  void FocusGained() override;
  void EnabledChanged() override;

private:
  template <typename T> void setAndRepaint(T &Field, const T &Value);
  // Rows taken by the gauge below the texts (0 when hidden).
  int32_t gaugeRows() const;
  // Value of the gauge at column x, snapped to a pivot, within the range.
  double gaugeValue(int32_t x) const;
  void spinClick(bool Up);
  void deleteSelection(bool &Changed);
  void insertText(const std::string &Text);
  // The font's canvas for measuring texts.
  TCanvas *measure();
  void paintSpinButtons(TCanvas *C);
  void paintGauge(TCanvas *C, int32_t g);
  void paintBox(TCanvas *C, int32_t g, int32_t ty);

  int32_t FLeftSpace = 35;
  int32_t FTextBoxWidth = 80;
  bool FValueChanged = false;
  int32_t FDecP = 2;
  int32_t FSigDig = 6;
  int32_t FButWidth = 18;
  int32_t FButSpace = 3;
  double FButIncrem = 1.0;
  bool FButVisible = false;
  bool FBut3D = true;
  int32_t FButHeight = 28;
  TColor FButColor = 0xC0C0C0;
  TSystemTimerPtr FCaretTimer;
  std::string FInBuffer;
  int32_t FCaretPos = 0;
  bool FCaretVisib = true;
  bool FGaugeVisib = false;
  int32_t FGaugeHeight = 8;
  int32_t FGaugeWidth = 82;
  int32_t FGaugeLeftMarg = 35;
  int32_t FGaugeTopMarg = 3;
  TColor FGaugeColor = 0x800000;
  TColor FGaugeColorBg = 0xC0C0C0;
  TColor FGaugeColorFrm = 0x808080;
  TFrameStyle FGaugeFrameSt = fsLowered;
  std::string FLeftText, FRightText;
  TFrameStyle FFrameStyle = fsLowered;
  TAlignment FAlignment = taCenter;
  TAlignment FLTAlignment = taRightJustify;
  TAlignment FRTAlignment = taLeftJustify;
  int32_t FMouseAreaCode = 0;
  TColor FColorBoxBG = 0xFFFFFF;
  TColor FColorBoxText = 0x000000;
  TColor FColorOutBG = clBtnFace;
  TColor FColorOutText = 0x000000;
  TColor FColBlackLine = 0x000000;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  TColor FColorWarnBG = TColor(0x6088FFF0);
  TColor FColorWarnTxt = 0x0000FF;
  TColorScheme FColorScheme = csBWG;
  int32_t FSelBegin = 0;
  int32_t FSelEnd = 0;
  TDecPSep FDecPSep = dsBoth;
  TInFormat FInputFormat = itFloat;
  bool FKeyShifted = false;
  bool FKeyCntrl = false;
  bool FHideSel = true;
  double FMaximum = 1000;
  double FMinimum = 0;
  bool FOnlineCheck = true;
  bool FBeep = false;
  bool FReadOnly = false;
  bool FAutoSize = false;
  // Cleared on destruction, so a height change queued by a paint finds out.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace zyr
