// TNumLab: a read-only display of one number: a left text, a framed box
// with the value in one of fifteen display formats, and a right text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Published.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

inline namespace numlab_enums {
Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)

enum TDisplay : uint8_t {
  dtFloat,     // general format, at most Precision significant digits
  dtFixP,      // Precision decimals
  dtExp,       // scientific, Precision digits
  dtHex,       // hexadecimal, the last min(Precision, 8) digits
  dtZeroInt,   // integer zero-padded to Precision digits
  dtInt,       // integer
  dtDateTime,  // FormatDateTime with DTFormat
  dtState,     // StateText instead of the value
  dtBin,       // binary, the last min(Precision, 32) digits
  dtOct,       // octal, the last min(Precision, 12) digits
  dtDeg,       // degrees
  dtDegMin,    // degrees and minutes
  dtDegMinSec, // degrees, minutes and seconds
  dtEEng,      // engineering form with an SI prefix letter
  dtEEngNoDP   // the same, the letter in place of the decimal point
};
Q_ENUM_NS(TDisplay)

} // namespace numlab_enums

// Rewrites the finished text before it is shown.
using TBeforeDisplayEvent = std::function<void(TObject *Sender, std::string &Text)>;

// Angle x in degrees as text with Decimals (clamped to 0..8) decimals:
// Kind 0 "12.50°"; Kind 1 degrees and minutes "12° 30.00'" ("-0° 30.00'"
// for -0.5); Kind 2 degrees, minutes and seconds "1° 15' 45.0\"". The
// last field is rounded half up and padded with blanks to Decimals + 3
// characters.
ZYRWIDGETS_EXPORT std::string DegreeString(int32_t Kind, int32_t Decimals, double x);

class ZYRWIDGETS_EXPORT TNumLab : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_ENUM_DEF(Alignment, zyr::types_enums::TAlignment, taCenter)
  ZYR_PROP_DEF(COLOR, ColorLabBakG, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorLabText, 0x000000)
  ZYR_PROP_DEF(COLOR, ColorOutBakG, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorOutText, 0x000000)
  ZYR_PROP_ENUM_DEF(ColorScheme, zyr::zyrbase_enums::TColorScheme, csBWG)
  ZYR_PROP_DEF(BOOL, Comma, false)
  ZYR_PROP_ENUM_DEF(DisplayType, zyr::numlab_enums::TDisplay, dtFixP)
  ZYR_PROP_DEF(STR, DTFormat, std::string("mmm-dd, yyyy"))
  ZYR_PROP_DEF(BOOL, Empty, false)
  ZYR_PROP_DEF(BOOL, ForcePlusSign, false)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsLowered)
  ZYR_PROP_DEF(INT, LabelWidth, 80)
  ZYR_PROP_DEF(INT, LeftSpace, 35)
  ZYR_PROP_DEF(STR, LeftText, std::string())
  ZYR_PROP_ENUM_DEF(LeftTextAlignment, zyr::types_enums::TAlignment, taRightJustify)
  ZYR_PROP_DEF(STR, OverflowIndicator, std::string("*********"))
  ZYR_PROP_DEF(INT, Precision, 2)
  ZYR_PROP_DEF(STR, RightText, std::string())
  ZYR_PROP_ENUM_DEF(RightTextAlignment, zyr::types_enums::TAlignment, taLeftJustify)
  ZYR_PROP_DEF(STR, StateText, std::string("undefined"))
  ZYR_PROP_DEF(BOOL, Transparent, false)
  ZYR_PROP_DEF(DOUBLE, Value, 0.0)

public:
  explicit TNumLab(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TNumLab)
  ~TNumLab() override;

  // Alignment of the value in the box (taCenter).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Box background and value text; background and texts outside the box.
  TColor ColorLabBakG() const { return FColorLabBakG; }
  void SetColorLabBakG(TColor Value);
  TColor ColorLabText() const { return FColorLabText; }
  void SetColorLabText(TColor Value);
  TColor ColorOutBakG() const { return FColorOutBakG; }
  void SetColorOutBakG(TColor Value);
  TColor ColorOutText() const { return FColorOutText; }
  void SetColorOutText(TColor Value);
  // Stored with the grey and white line colours it selects; the frame is
  // always drawn in $FFFFFF, $C0C0C0, $808080 and black.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // "," as decimal separator (not for dtHex, dtDateTime, dtState, dtBin).
  bool Comma() const { return FComma; }
  void SetComma(bool Value);
  TDisplay DisplayType() const { return FDisplayType; }
  void SetDisplayType(TDisplay Value);
  // Format of dtDateTime ("mmm-dd, yyyy").
  const std::string &DTFormat() const { return FDtFormat; }
  void SetDTFormat(const std::string &Value);
  // The box shows no value.
  bool Empty() const { return FEmpty; }
  void SetEmpty(bool Value);
  // "+" before positive values (not for dtHex, dtDateTime, dtState, dtBin).
  bool ForcePlusSign() const { return FPlusSign; }
  void SetForcePlusSign(bool Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // Width of the box (80); no limits.
  int32_t LabelWidth() const { return FLabWidth; }
  void SetLabelWidth(int32_t Value);
  // Width of the left-text area (35); negative values are ignored, values
  // above Width become Width.
  int32_t LeftSpace() const { return FLeftSpace; }
  void SetLeftSpace(int32_t Value);
  const std::string &LeftText() const { return FLeftText; }
  void SetLeftText(const std::string &Value);
  TAlignment LeftTextAlignment() const { return FLTAlignment; }
  void SetLeftTextAlignment(TAlignment Value);
  // Shown in place of a text wider than LabelWidth - 6 (nine "*").
  const std::string &OverflowIndicator() const { return FOverFlowIndi; }
  void SetOverflowIndicator(const std::string &Value);
  // Digits or decimals by format (2); negative values are ignored, values
  // above 15 become 15.
  int32_t Precision() const { return FDecP; }
  void SetPrecision(int32_t Value);
  const std::string &RightText() const { return FRightText; }
  void SetRightText(const std::string &Value);
  TAlignment RightTextAlignment() const { return FRTAlignment; }
  void SetRightTextAlignment(TAlignment Value);
  // Text of dtState ("undefined"); clipped at the box, never replaced.
  const std::string &StateText() const { return FStateText; }
  void SetStateText(const std::string &Value);
  // The parent's drawing shows through: the label's image is combined with
  // it by AND, so its white parts leave the parent's pixels.
  bool Transparent() const { return FTransParent; }
  void SetTransparent(bool Value);
  double Value() const { return FLabValue; }
  // Repaints only when the value changes.
  void SetValue(double Value);

  // 0 left of LeftSpace, 1 over the box, 2 right of it; set by every move.
  int32_t MouseAreaCode() const { return FMouseAreaCode; }

  // The text the box shows for the current settings: the value in its
  // format, finished by Comma and ForcePlusSign, passed through
  // OnBeforeDisplay, and the overflow indicator when it is wider than
  // LabelWidth - 6 in the label's font. Empty when Empty is on.
  std::string DisplayText();

  // From another TNumLab: the sizes, texts, frame, alignments, overflow
  // indicator, value, state text, Transparent, colours, colour scheme and
  // display type (not Comma, ForcePlusSign, DTFormat, Enabled or the event).
  void Assign(const TPersistent *Source) override;

  TBeforeDisplayEvent OnBeforeDisplay;

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Paint() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void EnabledChanged() override;

private:
  // The value in its format, before finishing.
  std::string valueText() const;
  // valueText finished; Measure is a canvas with the label's font.
  std::string finishedText(TCanvas *Measure);
  template <typename T> void setAndRepaint(T &Field, const T &Value);

  int32_t FLeftSpace = 35;
  bool FEmpty = false;
  int32_t FLabWidth = 80;
  int32_t FDecP = 2;
  bool FComma = false;
  bool FPlusSign = false;
  bool FTransParent = false;
  std::string FLeftText, FRightText;
  TFrameStyle FFrameStyle = fsLowered;
  std::string FStateText = "undefined";
  TAlignment FAlignment = taCenter;
  TAlignment FLTAlignment = taRightJustify;
  TAlignment FRTAlignment = taLeftJustify;
  int32_t FMouseAreaCode = 0;
  std::string FOverFlowIndi = "*********";
  double FLabValue = 0;
  bool FEnabled = true;
  TColor FColorLabBakG = clBtnFace;
  TColor FColorLabText = 0x000000;
  TColor FColorOutBakG = clBtnFace;
  TColor FColorOutText = 0x000000;
  TColor FColBlackLine = 0x000000;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  TColorScheme FColorScheme = csBWG;
  TDisplay FDisplayType = dtFixP;
  std::string FDtFormat = "mmm-dd, yyyy";
};

} // namespace zyr
