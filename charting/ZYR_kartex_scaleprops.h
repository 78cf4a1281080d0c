// The chart's text label and the axis settings of its layers (TScaleProps,
// TScalePropsHoriz for x, TScalePropsVert for y), which the chart copies
// into its scales.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "charting/ZYR_Scale.h"
#include "charting/zyrcharting_export.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Published.h"

namespace zyr {

inline namespace scaleprops_enums {
Q_NAMESPACE_EXPORT(ZYRCHARTING_EXPORT)

// Side of the chart area an axis lies on.
enum TScaleLocationHoriz : uint8_t { slTop, slBottom };
Q_ENUM_NS(TScaleLocationHoriz)

enum TScaleLocationVert : uint8_t { slLeft, slRight };
Q_ENUM_NS(TScaleLocationVert)

} // namespace scaleprops_enums

// ---- text label ---------------------------------------------------------------------------

class ZYRCHARTING_EXPORT TTextLabel : public TCustomTextLabel {
  Q_GADGET
  ZYR_PROP(DOUBLE, PosX)
  ZYR_PROP(DOUBLE, PosY)
  ZYR_PROP(INT, Layer)
  ZYR_PROP(INT, ShadowDx)
  ZYR_PROP(INT, ShadowDy)
  ZYR_PROP(COLOR, ColorShadow)
  ZYR_PROP_ENUM(Alignment, zyr::types_enums::TAlignment)
  ZYR_PROP_ENUM(VerticalAlignment, zyr::zyrbase_enums::TVerticalAlignment)
  ZYR_PROP_ENUM(AttachToData, zyr::zyrbase_enums::TTxtLblAttachMode)
  ZYR_PROP(COLOR, ColorBkg)
  ZYR_PROP(COLOR, ColorBorder)
  ZYR_PROP(BOOL, Transparent)
  ZYR_PROP_OBJECT(Font, zyr::TFont)
  ZYR_PROP(STR, Caption)
  ZYR_PROP_ENUM(Mode, zyr::zyrbase_enums::TTxtLblMode)
  ZYR_PROP(BOOL, Visible)

public:
  ~TTextLabel() override;
};

// ---- axis settings -------------------------------------------------------------------------

// The settings of one axis of a layer: its range (the range the layer's
// transform uses) and its looks. Every writer ends with Changed unless
// noted, which fires the owning chart's handler (SetOwnerChange), then the
// host's OnChange; Assign copies silently.
//
// Published, all always written. LabelType comes before DecPlaces, so that
// ftTime, which sets DecPlaces to 4, does not overwrite the places read.
// While the form loads (the loading phase) Logarithmic is taken before the
// ranges it needs.
class ZYRCHARTING_EXPORT TScaleProps : public TPersistent {
  Q_GADGET
  ZYR_PROP(STR, Caption)
  ZYR_PROP(INT, CaptionPosX)
  ZYR_PROP(INT, CaptionPosY)
  ZYR_PROP_ENUM(CaptionAlignment, zyr::types_enums::TAlignment)
  ZYR_PROP_ENUM(CaptionAnchor, zyr::scale_enums::TScaleUnitAnchor)
  ZYR_PROP(COLOR, ColorScale)
  ZYR_PROP_OBJECT(DateFormat, zyr::TDTLabel)
  ZYR_PROP_ENUM(LabelType, zyr::zyrbase_enums::TFigType)
  ZYR_PROP(INT, DecPlaces)
  ZYR_PROP_OBJECT(Font, zyr::TFont)
  ZYR_PROP(BOOL, Logarithmic)
  ZYR_PROP(INT, MinTicks)
  ZYR_PROP(DOUBLE, MinRange)
  ZYR_PROP(DOUBLE, RangeLow)
  ZYR_PROP(DOUBLE, RangeHigh)
  ZYR_PROP(BOOL, ShortTicks)
  ZYR_PROP(STR, ScaleInscript)
  ZYR_PROP(INT, ScalePos)
  ZYR_PROP(STR, UserTickText)
  ZYR_PROP(BOOL, Visible)

public:
  TScaleProps();
  ~TScaleProps() override;
  // From any TScaleProps: everything but ScaleLocation and OnChange, without
  // notification. Anything else: the inherited Assign.
  void Assign(const TPersistent *Source) override;
  // Every field to its default (loading phase included); creates nothing
  // anew; fires nothing.
  void ResetToDefault();
  void Changed();

  const std::string &Caption() const { return FCaption; }
  void SetCaption(const std::string &Value);
  int32_t CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int32_t Value);
  int32_t CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int32_t Value);
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  TColor ColorScale() const { return FColorScale; }
  void SetColorScale(TColor Value);
  // Owned; SetDateFormat copies the given object's values.
  TDTLabel *DateFormat() const { return FDateFormat.get(); }
  void SetDateFormat(const TDTLabel *Value);
  // Held to -3..12.
  int32_t DecPlaces() const { return FDecPlaces; }
  void SetDecPlaces(int32_t Value);
  // Owned; changes made to it notify like a property change.
  TFont *Font() const { return FFont.get(); }
  void SetFont(const TFont *Value);
  // After the loading phase true is stored only for a range with both ends
  // at least 1e-100 and labels other than date/time.
  bool Logarithmic() const { return FLogarithmic; }
  void SetLogarithmic(bool Value);
  // ftDateTime also switches Logarithmic off, ftTime sets DecPlaces 4.
  TFigType LabelType() const { return FLabelType; }
  void SetLabelType(TFigType Value);
  int32_t MinTicks() const { return FMinTicks; }
  void SetMinTicks(int32_t Value);
  // Smallest allowed span; values <= 1e-100 are ignored; a narrower range
  // is widened around its centre.
  double MinRange() const { return FMinRange; }
  void SetMinRange(double Value);
  // An end closer than MinRange to the other end moves the other end to
  // keep that distance; a logarithmic axis refuses ends below 1e-100.
  double RangeLow() const { return FRangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const { return FRangeHigh; }
  void SetRangeHigh(double Value);
  bool ShortTicks() const { return FShortTicks; }
  void SetShortTicks(bool Value);
  const std::string &ScaleInscript() const { return FScaleInscript; }
  void SetScaleInscript(const std::string &Value);
  // Pixels between the chart area and the axis line; kept apart for the
  // horizontal and the vertical scale types.
  int32_t ScalePos() const;
  void SetScalePos(int32_t Value);
  const std::string &UserTickText() const { return FUserTickText; }
  void SetUserTickText(const std::string &Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // sctXB: above the chart area, sctXT below, sctYL right of it, sctYR left.
  TScaleType ScaleType() const { return FScaleType; }
  void SetScaleType(TScaleType Value);

  // The loading phase: from construction until the owning chart's Loaded.
  bool Loading() const { return FLoading; }
  void EndLoading() { FLoading = false; }

  void SetOwnerChange(TNotifyEvent Value) { FOwnerChange = std::move(Value); }
  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent *Dest) const override;

  TNotifyEvent FOwnerChange;

  friend class TCustomKartex;
  std::string FCaption;
  int32_t FCaptionPosX = 0;
  int32_t FCaptionPosY = 0;
  TAlignment FCaptionAlignment = taCenter;
  TScaleUnitAnchor FCaptionAnchor = uaSclTopLft;
  TColor FColorScale = clBlack;
  std::unique_ptr<TDTLabel> FDateFormat;
  int32_t FDecPlaces = -2;
  bool FLogarithmic = false;
  TFigType FLabelType = ftNum;
  std::unique_ptr<TFont> FFont;
  int32_t FMinTicks = 3;
  bool FLoading = true;
  double FRangeLow = 0.0;
  double FRangeHigh = 1.0;
  bool FShortTicks = true;
  std::string FScaleInscript;
  TScaleType FScaleType = sctXT;
  int32_t FPosVert = 0;
  int32_t FPosHoriz = 0;
  double FMinRange = 1e-10;
  std::string FUserTickText;
  bool FVisible = false;
};

class ZYRCHARTING_EXPORT TScalePropsHoriz : public TScaleProps {
  Q_GADGET
  ZYR_PROP_ENUM(ScaleLocation, zyr::scaleprops_enums::TScaleLocationHoriz)

public:
  TScalePropsHoriz();
  ~TScalePropsHoriz() override;
  // ScaleLocation slBottom, then the common defaults.
  void ResetToDefault();
  // slTop sets the scale type sctXB, slBottom sctXT.
  TScaleLocationHoriz ScaleLocation() const { return FScaleLocation; }
  void SetScaleLocation(TScaleLocationHoriz Value);

private:
  TScaleLocationHoriz FScaleLocation = slBottom;
};

class ZYRCHARTING_EXPORT TScalePropsVert : public TScaleProps {
  Q_GADGET
  ZYR_PROP_ENUM(ScaleLocation, zyr::scaleprops_enums::TScaleLocationVert)

public:
  TScalePropsVert();
  ~TScalePropsVert() override;
  // ScaleLocation slLeft, then the common defaults.
  void ResetToDefault();
  // slLeft sets the scale type sctYR, slRight sctYL.
  TScaleLocationVert ScaleLocation() const { return FScaleLocation; }
  void SetScaleLocation(TScaleLocationVert Value);

private:
  TScaleLocationVert FScaleLocation = slLeft;
};

} // namespace zyr
