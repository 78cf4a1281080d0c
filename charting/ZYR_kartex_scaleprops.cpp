// The axis settings of the chart's layers and the text label class.
#include <algorithm>
#include <cmath>

#include "charting/ZYR_kartex.h"

namespace zyr {

EZYRKartexError::~EZYRKartexError() = default;
TTextLabel::~TTextLabel() = default;

namespace {

// Smallest range end a logarithmic axis accepts.
constexpr double LogFloor = 1e-100;

} // namespace

// ---- TScaleProps ---------------------------------------------------------------------

TScaleProps::TScaleProps() { ResetToDefault(); }

// The font's handler calls Changed on this object, so it is cleared here; otherwise the font,
// destroyed only after this body ends, could still call back into this object.
TScaleProps::~TScaleProps() {
  if (FFont)
    FFont->OnChange = nullptr;
}

// The date format and font are created only on the first call; later resets copy the defaults into
// the same objects. No Changed is fired anywhere in the reset.
void TScaleProps::ResetToDefault() {
  if (!FDateFormat)
    FDateFormat = std::make_unique<TDTLabel>();
  if (!FFont)
    FFont = std::make_unique<TFont>();
  FCaption.clear();
  FCaptionPosX = 0;
  FCaptionPosY = 0;
  FCaptionAlignment = taCenter;
  FCaptionAnchor = uaSclTopLft;
  FColorScale = clBlack;
  // Defaults are copied in: Assign fires nothing, so the owner hears of no
  // change while the object is reset.
  TDTLabel dates;
  dates.SetTimeFormat(tfHHMMSS);
  dates.SetDateSeparator('-');
  dates.SetTimeSeparator(':');
  dates.SetYearLength(ylYYYY);
  dates.SetMonthName(true);
  dates.SetDateForTime(dtOnePerDay);
  dates.SetDateOrder(doDDMMYY);
  FDateFormat->Assign(&dates);
  FDecPlaces = -2;
  FLogarithmic = false;
  FLabelType = ftNum;
  // The handler is detached while the default font is copied in, so no change is reported halfway
  // through the reset. It is then attached again, so later edits to the font reach Changed.
  FFont->OnChange = nullptr;
  const TFont defaults;
  FFont->Assign(&defaults);
  FFont->OnChange = [this](TObject *) { Changed(); };
  FMinTicks = 3;
  // While FLoading is true, SetLogarithmic turns the log axis on without checking the range ends
  // or the label type.
  FLoading = true;
  FRangeLow = 0.0;
  FRangeHigh = 1.0;
  FShortTicks = true;
  FScaleInscript.clear();
  FScaleType = sctXT;
  FPosVert = 0;
  FPosHoriz = 0;
  FMinRange = 1e-10;
  FUserTickText.clear();
  FVisible = false;
}

// The owner is told first, then the public handler; either may be empty.
void TScaleProps::Changed() {
  if (FOwnerChange)
    FOwnerChange(this);
  if (OnChange)
    OnChange(this);
}

// A source of another type goes to the base class, and copying from itself does nothing. Assign
// fires no Changed of its own, and it copies FLoading too.
void TScaleProps::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TScaleProps *>(Source);
  if (s == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this)
    return;
  FCaption = s->FCaption;
  FCaptionPosX = s->FCaptionPosX;
  FCaptionPosY = s->FCaptionPosY;
  FCaptionAlignment = s->FCaptionAlignment;
  FCaptionAnchor = s->FCaptionAnchor;
  FColorScale = s->FColorScale;
  FDateFormat->Assign(s->FDateFormat.get());
  // The current font handler is saved, removed during the copy and restored, so copying the font
  // fires nothing.
  const TNotifyEvent fontChange = FFont->OnChange;
  FFont->OnChange = nullptr;
  FFont->Assign(s->FFont.get());
  FFont->OnChange = fontChange;
  FDecPlaces = s->FDecPlaces;
  FLogarithmic = s->FLogarithmic;
  FLabelType = s->FLabelType;
  FMinTicks = s->FMinTicks;
  FLoading = s->FLoading;
  FRangeLow = s->FRangeLow;
  FRangeHigh = s->FRangeHigh;
  FShortTicks = s->FShortTicks;
  FScaleInscript = s->FScaleInscript;
  FScaleType = s->FScaleType;
  FPosVert = s->FPosVert;
  FPosHoriz = s->FPosHoriz;
  FMinRange = s->FMinRange;
  FUserTickText = s->FUserTickText;
  FVisible = s->FVisible;
}

void TScaleProps::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TScaleProps *>(Dest))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}

void TScaleProps::SetCaption(const std::string &Value) {
  FCaption = Value;
  Changed();
}

void TScaleProps::SetCaptionPosX(int32_t Value) {
  FCaptionPosX = Value;
  Changed();
}

void TScaleProps::SetCaptionPosY(int32_t Value) {
  FCaptionPosY = Value;
  Changed();
}

void TScaleProps::SetCaptionAlignment(TAlignment Value) {
  FCaptionAlignment = Value;
  Changed();
}

void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor Value) {
  FCaptionAnchor = Value;
  Changed();
}

void TScaleProps::SetColorScale(TColor Value) {
  FColorScale = Value;
  Changed();
}

// A null value or the object's own date format copies nothing, but Changed still fires.
void TScaleProps::SetDateFormat(const TDTLabel *Value) {
  if (Value != nullptr && Value != FDateFormat.get())
    FDateFormat->Assign(Value);
  Changed();
}

void TScaleProps::SetDecPlaces(int32_t Value) {
  // Out-of-range values are pulled in, for example 20 becomes 12 and -5 becomes -3.
  FDecPlaces = std::clamp(Value, -3, 12);
  Changed();
}

void TScaleProps::SetFont(const TFont *Value) {
  if (Value != nullptr && Value != FFont.get()) {
    FFont->OnChange = nullptr;
    FFont->Assign(Value);
    FFont->OnChange = [this](TObject *) { Changed(); };
  }
  Changed();
}

// False is always taken. True is taken only while loading, or when both range ends are at least
// LogFloor and the labels are not date-time. Otherwise the flag keeps its value, yet Changed fires
// anyway.
void TScaleProps::SetLogarithmic(bool Value) {
  if (!Value)
    FLogarithmic = false;
  else if (FLoading ||
           (FRangeLow >= LogFloor && FRangeHigh >= LogFloor && FLabelType != ftDateTime))
    FLogarithmic = true;
  Changed();
}

// Date-time labels switch the log axis off, and time labels force 4 decimal places.
void TScaleProps::SetLabelType(TFigType Value) {
  FLabelType = Value;
  if (Value == ftDateTime)
    FLogarithmic = false;
  else if (Value == ftTime)
    FDecPlaces = 4;
  Changed();
}

void TScaleProps::SetMinTicks(int32_t Value) {
  FMinTicks = Value;
  Changed();
}

// A value not above LogFloor is dropped without notice. A range narrower than the new minimum is
// widened about its centre, for example 2 .. 2.5 with Value 1 becomes 1.75 .. 2.75. Changed fires
// only in that case.
void TScaleProps::SetMinRange(double Value) {
  CheckFinite("MinRange", Value);
  if (!(Value > LogFloor))
    return;
  const double centre = (FRangeLow + FRangeHigh) / 2;
  FMinRange = Value;
  if (std::fabs(FRangeHigh - FRangeLow) >= Value)
    return;
  FRangeLow = centre - Value / 2;
  FRangeHigh = centre + Value / 2;
  Changed();
}

// A low closer to the high than FMinRange moves the high to low + FMinRange, for example low 1
// with FMinRange 1e-10 gives a high of 1 + 1e-10. Otherwise a log axis drops a value below
// LogFloor. Since the test uses fabs, a low above the high passes when the gap is at least
// FMinRange.
void TScaleProps::SetRangeLow(double Value) {
  CheckFinite("RangeLow", Value);
  if (std::fabs(FRangeHigh - Value) < FMinRange) {
    FRangeLow = Value;
    FRangeHigh = Value + FMinRange;
  } else if (!FLogarithmic || Value >= LogFloor) {
    FRangeLow = Value;
  }
  Changed();
}

// This mirrors SetRangeLow, with the low moved to Value - FMinRange.
void TScaleProps::SetRangeHigh(double Value) {
  CheckFinite("RangeHigh", Value);
  if (std::fabs(FRangeLow - Value) < FMinRange) {
    FRangeHigh = Value;
    FRangeLow = Value - FMinRange;
  } else if (!FLogarithmic || Value >= LogFloor) {
    FRangeHigh = Value;
  }
  Changed();
}

void TScaleProps::SetShortTicks(bool Value) {
  FShortTicks = Value;
  Changed();
}

void TScaleProps::SetScaleInscript(const std::string &Value) {
  FScaleInscript = Value;
  Changed();
}

// sctXB and sctXT read the horizontal position; every other type reads the vertical one.
int32_t TScaleProps::ScalePos() const {
  return (FScaleType == sctXB || FScaleType == sctXT) ? FPosHoriz : FPosVert;
}

// The value is written to the field chosen by the current scale type, so a later change of type
// makes ScalePos read the other field.
void TScaleProps::SetScalePos(int32_t Value) {
  CheckPixels("ScalePos", Value, -TControl::MaxExtent, TControl::MaxExtent);
  if (FScaleType == sctXB || FScaleType == sctXT)
    FPosHoriz = Value;
  else
    FPosVert = Value;
  Changed();
}

void TScaleProps::SetUserTickText(const std::string &Value) {
  FUserTickText = Value;
  Changed();
}

void TScaleProps::SetVisible(bool Value) {
  FVisible = Value;
  Changed();
}

void TScaleProps::SetScaleType(TScaleType Value) {
  FScaleType = Value;
  Changed();
}

// ---- the two orientations --------------------------------------------------------------

TScalePropsHoriz::TScalePropsHoriz() { ResetToDefault(); }
TScalePropsHoriz::~TScalePropsHoriz() = default;

// The base reset sets sctXT, the type that SetScaleLocation gives for slBottom.
void TScalePropsHoriz::ResetToDefault() {
  FScaleLocation = slBottom;
  TScaleProps::ResetToDefault();
}

// slTop gives sctXB, and every other location gives sctXT.
void TScalePropsHoriz::SetScaleLocation(TScaleLocationHoriz Value) {
  FScaleLocation = Value;
  FScaleType = Value == slTop ? sctXB : sctXT;
  Changed();
}

TScalePropsVert::TScalePropsVert() { ResetToDefault(); }
TScalePropsVert::~TScalePropsVert() = default;

void TScalePropsVert::ResetToDefault() {
  FScaleLocation = slLeft;
  TScaleProps::ResetToDefault();
}

// slLeft gives sctYR, and every other location gives sctYL.
void TScalePropsVert::SetScaleLocation(TScaleLocationVert Value) {
  FScaleLocation = Value;
  FScaleType = Value == slLeft ? sctYR : sctYL;
  Changed();
}

} // namespace zyr
