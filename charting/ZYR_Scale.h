// The axis scale: maps a numeric range onto pixels along one edge of a
// rectangle (linearly or by the natural logarithm), plans the ticks, draws
// the base line, the ticks, their labels (numbers, user texts, times,
// dates) and a caption, and records the values of the ticks it drew so that
// other components can draw grid lines at them.
//
// Placed on a form the scale paints itself. An owner that embeds it (the
// chart, the colour scale) sets SuppressPaint and Embedded, gives it a
// canvas with SetRenderTarget and calls ForcePaint whenever it paints.
//
// Tick planning needs no canvas: PlanTicks returns the ticks, their pixel
// positions and label texts for the current settings, and DrawnTicks what
// the last drawing drew (with the texts the label handler left).
#pragma once

#include "platform/ZYP_Published.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "charting/zyrcharting_export.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

inline namespace scale_enums {
Q_NAMESPACE_EXPORT(ZYRCHARTING_EXPORT)

// Where the caption is anchored: at the top or left margin, at the middle
// of the axis, at the bottom or right margin.
enum TScaleUnitAnchor : uint8_t { uaSclTopLft, uaSclCenter, uaSclBotRgt };
Q_ENUM_NS(TScaleUnitAnchor)

} // namespace scale_enums

// Fired once for every drawn tick; (ChartX, ChartY) is the tick's point on
// the base line in the canvas drawn on.
using TScaleTickDrawnEvent =
    std::function<void(TObject *Sender, TCanvas *Canvas, TScaleType ScaleType,
                       double CurrentTickPos, int32_t ChartX, int32_t ChartY)>;
// Fired for every label (and date line) just before it is measured and
// drawn; the handler may change the text.
using TBeforeTickLabelEvent = std::function<void(TObject *Sender, TScaleType ScaleType,
                                                 double CurrentTickPos, std::string &TickLabel)>;
using TScaleRenderedEvent = std::function<void(TObject *Sender, TCanvas *Canvas)>;

// Capacity of the tick-value list (NumTicks, GetTickPos).
constexpr int32_t MaxRecordedTicks = 250;

// How a drawing labels its ticks.
enum TScaleTickKind : uint8_t {
  tkNone,     // nothing to draw (no extent, equal range ends, an unusable range)
  tkNumeric,  // linear ticks with numeric labels
  tkLog,      // ticks at 1, 2, 5 (labelled) and 3, 4, 6..9 times each decade
  tkTime,     // ftTime: values in seconds, labels [-]hh:nn:ss[.zzz]
  tkDateTime, // ftDateTime: values in days since 1899-12-30
  tkMessage   // a date/time range that cannot be labelled: Message instead of ticks
};

// One tick, in drawing order.
struct TScaleTick {
  double Value = 0;
  // Pixel along the axis (x of a horizontal scale, y of a vertical one),
  // from ValueToPixel.
  int32_t Pos = 0;
  // Pixels from the base line; the end pixel is not drawn.
  int32_t Length = 0;
  // Carries a label (which may be empty).
  bool Labelled = false;
  // Goes into the tick-value list while it has room.
  bool Recorded = false;
  // The label text; in DrawnTicks as the label handler left it.
  std::string Text;
  // A date line under (or beside) a time label of the date/time axis.
  bool HasDateLine = false;
  std::string DateText;
};

struct TScaleTickPlan {
  TScaleTickKind Kind = tkNone;
  // Decimal places of numeric labels (AutoDecPlaces of the axis drawn).
  int32_t Decimals = 0;
  std::vector<TScaleTick> Ticks;
  // tkMessage: the lines written instead of ticks (one line on horizontal
  // scales) and the pixel along the axis they are centred on.
  std::vector<std::string> Message;
  int32_t MessagePos = 0;
};

// Published: the settings below, always written (NumTicks, read only,
// is not). LabelType comes before DecPlaces, so that ftTime, which sets
// DecPlaces to 4, does not overwrite the places read; Logarithmic is taken
// before the range it needs until Loaded.
class ZYRCHARTING_EXPORT TScale : public TCustomControl {
  Q_OBJECT
  ZYR_PROP(INT, CaptionPosX)
  ZYR_PROP(INT, CaptionPosY)
  ZYR_PROP_ENUM(CaptionAlignment, zyr::types_enums::TAlignment)
  ZYR_PROP_ENUM(CaptionAnchor, zyr::scale_enums::TScaleUnitAnchor)
  ZYR_PROP(COLOR, ColorBackGnd)
  ZYR_PROP(COLOR, ColorScale)
  ZYR_PROP_ENUM(ColorScheme, zyr::zyrbase_enums::TColorScheme)
  ZYR_PROP_OBJECT(DateFormat, zyr::TDTLabel)
  ZYR_PROP_ENUM(LabelType, zyr::zyrbase_enums::TFigType)
  ZYR_PROP(INT, DecPlaces)
  ZYR_PROP_ENUM(FrameStyle, zyr::zyrbase_enums::TFrameStyle)
  ZYR_PROP(BOOL, Logarithmic)
  ZYR_PROP(INT, MarginTop)
  ZYR_PROP(INT, MarginBottom)
  ZYR_PROP(INT, MarginLeft)
  ZYR_PROP(INT, MarginRight)
  ZYR_PROP(INT, MinTicks)
  ZYR_PROP(DOUBLE, RangeLow)
  ZYR_PROP(DOUBLE, RangeHigh)
  ZYR_PROP(STR, ScaleInscript)
  ZYR_PROP_ENUM(ScaleType, zyr::zyrbase_enums::TScaleType)
  ZYR_PROP(BOOL, ShortTicks)
  ZYR_PROP(BOOL, ShowBaseLine)
  ZYR_PROP(BOOL, Transparent)
  ZYR_PROP(STR, UserTickText)

public:
  // The caption (the control's text) is always written.
  Q_INVOKABLE bool qtStoredCaption() const { return true; }

  // Painting suppressed until the control gets its window (a parent); size
  // 400 x 400; defaults of ResetToDefault.
  explicit TScale(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TScale)
  ~TScale() override;

  // From another TScale: its settings, transform, events, tick list, render
  // offsets (not the render canvas), Embedded and SuppressPaint; then
  // repaints. Other sources: the inherited Assign.
  void Assign(const TPersistent *Source) override;
  void Loaded() override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  // The first parent gives the control its window: CreateWnd.
  void SetParent(TWinControl *AParent) override;

  // Every setting to its default (ScaleInscript and the tick list
  // excepted), events cleared, no render canvas, not embedded, painting
  // suppressed, initialising until Loaded. Paints nothing.
  void ResetToDefault();

  // ---- painting ----
  // Setting the current value does nothing; clearing it repaints.
  bool SuppressPaint() const { return FSuppressPaint; }
  void SetSuppressPaint(bool Value);
  // Paints once even while painting is suppressed (the flag is restored).
  void ForcePaint();
  bool Embedded() const { return FEmbedded; }
  void SetEmbedded(bool Value);
  // The canvas painted on (nullptr: the control's own) and where the scale
  // lies on it. Draws nothing.
  void SetRenderTarget(TCanvas *Canvas, int32_t OffsetX, int32_t OffsetY);
  TCanvas *RenderCanvas() const { return FRenderCanvas; }
  int32_t RenderOffsetX() const { return FRenderOffsetX; }
  int32_t RenderOffsetY() const { return FRenderOffsetY; }

  // ---- transform ----
  void SetRange(double Low, double High);
  void CalcTransform();
  // Pixel along the axis; clamped to -2147483647..2147483647.
  int32_t ValueToPixel(double Value) const;
  // Value at a pixel along the axis; on a scale without extent the middle
  // of the range.
  double PixelToValue(int32_t Pixel) const;
  // Pixels per value unit (per unit of ln(value) when logarithmic) and the
  // pixel of value 0 (of ln(value) = 0).
  double TransformFactor() const;
  double TransformOffset() const;
  // The anchor of the transform: the pixel of the range end the axis starts
  // from (MarginLeft on horizontal scales, MarginTop on vertical ones) and
  // that end's value (RangeLow, RangeHigh). ValueToPixel measures from it,
  // AnchorPixel + (v - AnchorValue) x factor (ln v - ln AnchorValue when
  // logarithmic), which keeps full precision for a range far from 0, where
  // factor x v + offset would cancel.
  double TransformAnchorValue() const { return FAnchorValue; }
  double TransformAnchorPixel() const { return FAnchorPixel; }

  // ---- ticks ----
  // Entries of the tick-value list filled by the last drawing.
  int32_t NumTicks() const { return FNumTicks; }
  // The Index-th (1-based) recorded tick value; 0 outside 1..NumTicks.
  double GetTickPos(int32_t Index) const;
  // The ticks the current settings give, without drawing and without
  // events.
  TScaleTickPlan PlanTicks() const;
  // The ticks of the last drawing (label texts after OnBeforeTickLabel).
  const TScaleTickPlan &DrawnTicks() const { return FDrawn; }
  // Decimal places of numeric labels: the setting, or for -2 (and -3 on a
  // linear axis) chosen from the range; on a logarithmic axis spanning a
  // decade or more by the logarithmic rule.
  int32_t AutoDecPlaces() const;

  // ---- published settings ----
  // Caption is the control's text.
  int32_t CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int32_t Value);
  int32_t CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int32_t Value);
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  TColor ColorBackGnd() const { return FColorBackGnd; }
  void SetColorBackGnd(TColor Value);
  TColor ColorScale() const { return FColorScale; }
  void SetColorScale(TColor Value);
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // The owned date format; changes made to it repaint the scale (through its
  // owner slot: its OnChange is the host's). SetDateFormat copies the given
  // object's values.
  TDTLabel *DateFormat() const { return FDateFormat.get(); }
  void SetDateFormat(const TDTLabel *Value);
  // -3..12; -1 exponent form, -2 automatic, -3 automatic (decade exponents
  // on a logarithmic axis).
  int32_t DecPlaces() const { return FDecPlaces; }
  void SetDecPlaces(int32_t Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  TFigType LabelType() const { return FLabelType; }
  void SetLabelType(TFigType Value);
  // After loading, true is accepted only for a range with both ends at
  // least 1e-100 and not on a date/time axis.
  bool Logarithmic() const { return FLogarithmic; }
  void SetLogarithmic(bool Value);
  // Never negative.
  int32_t MarginTop() const { return FMarginTop; }
  void SetMarginTop(int32_t Value);
  int32_t MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int32_t Value);
  int32_t MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int32_t Value);
  int32_t MarginRight() const { return FMarginRight; }
  void SetMarginRight(int32_t Value);
  // 0 (unit spacing) or 2..10.
  int32_t MinTicks() const { return FMinTicks; }
  void SetMinTicks(int32_t Value);
  // Equal ends are made different: the other end becomes the value plus 1.
  double RangeLow() const { return FRangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const { return FRangeHigh; }
  void SetRangeHigh(double Value);
  // Put around every numeric label: the part before the first "&", the
  // label, the part after it; without "&" a prefix.
  const std::string &ScaleInscript() const { return FScaleInscript; }
  void SetScaleInscript(const std::string &Value);
  TScaleType ScaleType() const { return FScaleType; }
  void SetScaleType(TScaleType Value);
  bool ShortTicks() const { return FShortTicks; }
  void SetShortTicks(bool Value);
  bool ShowBaseLine() const { return FShowBaseLine; }
  void SetShowBaseLine(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // Labels of ftUserText, separated by "|".
  const std::string &UserTickText() const { return FUserTickText; }
  void SetUserTickText(const std::string &Value);

  TScaleTickDrawnEvent OnScaleTickDrawn;
  TBeforeTickLabelEvent OnBeforeTickLabel;
  TScaleRenderedEvent OnBeforeScaleRendered;
  TScaleRenderedEvent OnAfterScaleRendered;

protected:
  void AssignTo(TPersistent *Dest) const override;
  // The control has its window: painting starts.
  void CreateWnd();
  void Paint() override;
  void TextChanged() override;
  // Draw the ticks, labels and caption with the base line at X (vertical
  // scales) or Y (horizontal ones) of Canvas.
  void RenderVertScale(TCanvas *Canvas, int32_t X);
  void RenderHorizScale(TCanvas *Canvas, int32_t Y);

private:
  bool horizontal() const { return FScaleType == sctXB || FScaleType == sctXT; }
  void repaintStep();
  void paintScale();
  void renderScale(TCanvas *Canvas, int32_t dx, int32_t dy);
  void renderTicks(TCanvas *Canvas, int32_t Across);
  void drawTicks(TCanvas *Canvas, int32_t Across, TScaleTickPlan &Plan);
  void drawMessage(TCanvas *Canvas, int32_t Across, const TScaleTickPlan &Plan);
  void drawCaption(TCanvas *Canvas, int32_t Across);
  void record(double Value);
  void dateFormatChanged();

  // planning (ZYR_Scale_ticks.cpp)
  void planNumeric(TScaleTickPlan &Plan) const;
  void planLog(TScaleTickPlan &Plan) const;
  bool planTime(TScaleTickPlan &Plan) const;
  void planDateTime(TScaleTickPlan &Plan) const;
  int32_t linearDecPlaces() const;
  int32_t logDecPlaces() const;
  bool logTicksApply() const;
  int32_t effectiveMinTicks() const;
  std::string finishNumericLabel(std::string Text, int32_t LabelNo) const;
  TScaleTick makeTick(double Value, bool Long) const;
  // (v - anchor) / span: 0 at the anchor, 1 at the other end of the range.
  double axisFraction(double Value) const;
  void setTransform(double AnchorValue, double AnchorPixel, double Extent, double Span,
                    bool SpanHalved, bool Log);

  TFrameStyle FFrameStyle = fsLowered;
  TColor FColorScale = clBlack;
  TColor FColorBackGnd = clBtnFace;
  TColor FColorDark = clBlack;
  TColor FColorShadow = 0x808080;
  TColor FColorHighlight = 0xFFFFFF;
  TColorScheme FColorScheme = csBWG;
  bool FLogarithmic = false;
  // The transform: the value FAnchorValue lies at the pixel FAnchorPixel,
  // FExtent pixels further the value FSpan further (in ln units when
  // FTransformLog; FSpan / 2 and values halved when the span itself
  // overflows). FExtent 0: every value at the anchor pixel.
  double FAnchorValue = 0;
  double FAnchorPixel = 0;
  double FExtent = 1;
  double FSpan = 1;
  bool FSpanHalved = false;
  bool FTransformLog = false;
  double FRangeHigh = 100;
  double FRangeLow = 0;
  bool FShortTicks = true;
  int32_t FNumTicks = 0;
  int32_t FMinTicks = 3;
  int32_t FDecPlaces = -2;
  bool FInitialising = true;
  bool FShowBaseLine = true;
  bool FTransparent = false;
  TFigType FLabelType = ftNum;
  std::unique_ptr<TDTLabel> FDateFormat;
  int32_t FMarginTop = 20;
  int32_t FMarginBottom = 20;
  int32_t FMarginRight = 20;
  int32_t FMarginLeft = 20;
  bool FEmbedded = false;
  int32_t FCaptionPosX = 4;
  int32_t FCaptionPosY = 4;
  TAlignment FCaptionAlignment = taCenter;
  TScaleUnitAnchor FCaptionAnchor = uaSclTopLft;
  std::string FUserTickText;
  std::string FScaleInscript;
  TDoubleArray FTickPos;
  TCanvas *FRenderCanvas = nullptr;
  int32_t FRenderOffsetX = 0;
  int32_t FRenderOffsetY = 0;
  TScaleType FScaleType = sctXB;
  bool FSuppressPaint = true;
  bool FWndCreated = false;
  bool FInOwnPaint = false;
  TScaleTickPlan FDrawn;
  std::unique_ptr<TBitmap> FBuffer;
  // The last numeric or logarithmic plan and every setting it was made
  // from (doubles by their bits): a paint with the same settings takes it
  // instead of formatting the labels again.
  struct PlanInputs {
    double RangeLow = 0, RangeHigh = 0, AnchorValue = 0, AnchorPixel = 0, Extent = 0, Span = 0;
    bool SpanHalved = false, TransformLog = false, Logarithmic = false, ShortTicks = false;
    int32_t MinTicks = 0, DecPlaces = 0, Width = 0, Height = 0;
    TFigType LabelType = ftNum;
    TScaleType ScaleType = sctXB;
    std::string UserTickText, ScaleInscript;
    bool operator==(const PlanInputs &O) const;
  };
  PlanInputs planInputs() const;
  TScaleTickPlan planAnew() const;
  mutable PlanInputs FPlanInputs;
  mutable TScaleTickPlan FPlanKept;
  mutable bool FPlanIsKept = false;
};

} // namespace zyr
