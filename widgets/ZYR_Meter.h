// TMeter: an analog panel meter. A circular scale (90 to 360 degrees of
// arc) with major and short ticks and labels, optional coloured bands for
// the low, normal and high ranges, a needle pointing at Value (and a second
// one at ValueSec), a caption, two limit-watch lamps and a frame. The meter
// tells the host when a new value lies below, within or above the threshold
// band, and reports the scale value under the mouse.
//
// Every setter that changes the picture paints the meter at once (Paint is
// called directly, so the control is redrawn synchronously on its canvas).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Published.h"
#include "widgets/ZYR_Meter_geometry.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

// The shape and colours of a needle. Every setter that stores a new value
// calls Changed, which fires OnChange (the owning meter repaints).
class ZYRWIDGETS_EXPORT TNeedleLayout : public TPersistent {
  Q_GADGET
  ZYR_PROP_DEF(INT, HeadSize, 20)
  ZYR_PROP_DEF(INT, HeadAngle, 30)
  ZYR_PROP_DEF(INT, HeadMidLeng, 20)
  ZYR_PROP_DEF(INT, Thickness, 0)
  ZYR_PROP_DEF(COLOR, ColorBody, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorOutline, 0x000000)
  ZYR_PROP_DEF(INT, PercentNeedleLength, 100)
  ZYR_PROP_DEF(INT, ShadowDx, 0)
  ZYR_PROP_DEF(INT, ShadowDy, 0)
  ZYR_PROP_DEF(COLOR, ShadowColor, 0x808080)
  // Stored while it differs from the value the layout was made with.
  ZYR_PROP_DEF(BOOL, Visible, FDefaultVisible)

public:
  // AVisible: Visible at creation, which a form resource does not store.
  explicit TNeedleLayout(bool AVisible = true);
  ~TNeedleLayout() override;
  // From another TNeedleLayout: the eleven settings (not OnChange); then
  // Changed.
  void Assign(const TPersistent *Source) override;
  void Changed();

  // Pixels from the tip back to the barbs.
  int32_t HeadSize() const { return FShape.HeadSize; }
  void SetHeadSize(int32_t Value);
  // Degrees between the barbs, clamped into 0..180.
  int32_t HeadAngle() const { return FShape.HeadAngle; }
  void SetHeadAngle(int32_t Value);
  // Pixels from the tip back to where the shaft meets the head.
  int32_t HeadMidLeng() const { return FShape.HeadMidLeng; }
  void SetHeadMidLeng(int32_t Value);
  // Pixels across the shaft; 0 draws the shaft as a line.
  int32_t Thickness() const { return FShape.Thickness; }
  void SetThickness(int32_t Value);
  TColor ColorBody() const { return FColorBody; }
  void SetColorBody(TColor Value);
  TColor ColorOutline() const { return FColorOutline; }
  void SetColorOutline(TColor Value);
  // Percent of the scale radius less 4 pixels, clamped into 0..100.
  int32_t PercentNeedleLength() const { return FShape.PercentLength; }
  void SetPercentNeedleLength(int32_t Value);
  // The shadow lies ShadowDx pixels left of and ShadowDy pixels above the
  // needle; it is drawn when either is not 0.
  int32_t ShadowDx() const { return FShadowDx; }
  void SetShadowDx(int32_t Value);
  int32_t ShadowDy() const { return FShadowDy; }
  void SetShadowDy(int32_t Value);
  TColor ShadowColor() const { return FShadowColor; }
  void SetShadowColor(TColor Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  const TNeedleShape &Shape() const { return FShape; }

  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  template <typename T> void store(T &Field, T Value);
  TNeedleShape FShape;
  TColor FColorBody = 0xC0C0C0;
  TColor FColorOutline = 0x000000;
  int32_t FShadowDx = 0;
  int32_t FShadowDy = 0;
  TColor FShadowColor = 0x808080;
  bool FVisible = true;
  bool FDefaultVisible = true;
};

// Before the meter draws its needle; a handler that draws its own sets
// NeedleDrawn, and the meter then draws none.
using TBeforeDrawNeedleEvent =
    std::function<void(TObject *Sender, TCanvas *Canvas, bool &NeedleDrawn)>;
// Before each scale label is drawn with its top left at (ChartX, ChartY);
// the handler may change the text, and an empty text draws no label (the
// tick stays).
using TmtBeforeDrawScaleLabelEvent =
    std::function<void(TObject *Sender, TCanvas *Canvas, std::string &CurrentTickLabel,
                       int32_t ChartX, int32_t ChartY)>;
// After everything but the frame is drawn.
using TMeterRenderedEvent = std::function<void(TObject *Sender, TCanvas *Canvas)>;
// The scale value under the mouse; WithinRange false (and MeterValue 0)
// when the mouse's direction from the centre lies outside the sweep.
using TMouseMoveInMeterEvent =
    std::function<void(TObject *Sender, bool WithinRange, TShiftState Shift, double MeterValue)>;

class ZYRWIDGETS_EXPORT TMeter : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(INT, AnchorSize, 24)
  ZYR_PROP_DEF(BOOL, AnchorCovered, true)
  ZYR_PROP_DEF(PLAIN, AnchorImage, std::string())
  ZYR_PROP_DEF(PLAIN, BackGroundImg, std::string())
  ZYR_PROP_ENUM_DEF(BkgndFillMode, zyr::zyrbase_enums::TBkgFill, bfSimple)
  ZYR_PROP_DEF(STR, Caption, std::string())
  ZYR_PROP_DEF(COLOR, ColorBakG, 0xFFFFFF)
  ZYR_PROP_DEF(COLOR, ColorCover, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorScale, 0x800000)
  ZYR_PROP_ENUM_DEF(ColorScheme, zyr::zyrbase_enums::TColorScheme, csBWG)
  ZYR_PROP_DEF(COLOR, ColorSclBkLow, 0x00FF00)
  ZYR_PROP_DEF(COLOR, ColorSclBkNorm, 0x0080FF)
  ZYR_PROP_DEF(COLOR, ColorSclBkHigh, 0x0000FF)
  ZYR_PROP_OBJECT(FontCaption, zyr::TFont)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsRaised)
  ZYR_PROP_DEF(BOOL, LimWatchHighOn, true)
  ZYR_PROP_DEF(BOOL, LimWatchLowOn, true)
  ZYR_PROP_DEF(COLOR, LimWatchActColor, 0x0000FF)
  ZYR_PROP_DEF(COLOR, LimWatchPsvColor, 0x808080)
  // Range, thresholds and values are stored as given while loading (Loaded
  // clamps Value), so their order here does not matter.
  ZYR_PROP_DEF(BOOL, Logarithmic, false)
  ZYR_PROP_DEF(DOUBLE, ThresholdLow, 0.0)
  ZYR_PROP_DEF(DOUBLE, ThresholdHigh, 1.0)
  ZYR_PROP_DEF(DOUBLE, MeterMinValue, 0.0)
  ZYR_PROP_DEF(DOUBLE, MeterMaxValue, 1.0)
  ZYR_PROP_DEF(INT, MeterDecPlaces, 1)
  ZYR_PROP_DEF(INT, MeterNrTicks, 3)
  ZYR_PROP_ENUM_DEF(MeterLayout, zyr::meter_enums::TMeterLayout, mlCirc90)
  ZYR_PROP_DEF(BOOL, MeterShortTicks, true)
  ZYR_PROP_DEF(BOOL, MeterScaleLine, true)
  ZYR_PROP_OBJECT(NeedleLayout, zyr::TNeedleLayout)
  ZYR_PROP_OBJECT(NeedleLayoutSec, zyr::TNeedleLayout)
  ZYR_PROP_DEF(INT, RimBottom, 10)
  ZYR_PROP_DEF(INT, RimTop, 8)
  ZYR_PROP_DEF(INT, RimSide, 10)
  ZYR_PROP_DEF(DOUBLE, ScaleBkWidth, 0.0)
  ZYR_PROP_DEF(BOOL, ScaleBkVisible, false)
  ZYR_PROP_DEF(BOOL, ScaleVisible, true)
  ZYR_PROP_DEF(DOUBLE, Value, 0.0)
  ZYR_PROP_DEF(DOUBLE, ValueSec, 0.0)

public:
  // 297 x 209 pixels, range 0..1, thresholds 0 and 1, a 90 degree scale
  // (R 175, centre (148, 191)).
  explicit TMeter(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TMeter)
  ~TMeter() override;

  // Inherited, then Value clamped into the range (ValueSec is not), both
  // images reloaded from their files (a file that fails clears its name),
  // paint.
  void Loaded() override;
  // Inherited, then the layout recomputed.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  // Qt layouts: the meter asks for the height at which its scale fills the
  // width (MeterHeightForWidth), never below its minimum size hint.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int AWidth) const override;

  // ---- range and values ----
  // Not a finite number, or one that leaves no finite number for the
  // other end beyond it: ERangeError. Below 1e-100 on a logarithmic
  // scale: ignored. While loading the value is stored alone. Otherwise Max
  // moves to Min + 1 when Min reaches it, and Value, ValueSec and both
  // thresholds are raised to Min.
  double MeterMinValue() const { return FGeo.Min; }
  void SetMeterMinValue(double Value);
  // The same rules; Min moves to Max - 1 (Max / 10 on a logarithmic scale
  // where that is not above 0) and values above Max are lowered to it.
  double MeterMaxValue() const { return FGeo.Max; }
  void SetMeterMaxValue(double Value);
  // Taken only when Min and Max both exceed 1e-100 (else false); stored as
  // given while loading.
  bool Logarithmic() const { return FGeo.Logarithmic; }
  void SetLogarithmic(bool Value);
  // Clamped into the range (not a number gives Min). The limit-watch states
  // are cleared; when NeedleLayout is visible, a value at or above
  // ThresholdHigh sets the overflow state and fires OnOverFlow, else one at
  // or below ThresholdLow sets the underflow state and fires OnUnderFlow,
  // else OnNormalRange fires. Setting the current value does nothing.
  double Value() const { return FValue; }
  void SetValue(double Value);
  // The same for the second needle, judged while NeedleLayoutSec is visible
  // (otherwise the states are cleared and nothing more happens).
  double ValueSec() const { return FValueSec; }
  void SetValueSec(double Value);
  // Not a number: ERangeError. Clamped into the range; ThresholdHigh
  // follows when below it. The underflow state becomes
  // ThresholdLow >= Value (OnUnderFlow when set).
  double ThresholdLow() const { return FThresholdLow; }
  void SetThresholdLow(double Value);
  // Not a number: ERangeError. Clamped into the range; ThresholdLow
  // follows when above it. The overflow state becomes
  // ThresholdHigh <= Value (OnOverFlow when set).
  double ThresholdHigh() const { return FThresholdHigh; }
  void SetThresholdHigh(double Value);
  // The limit-watch states shown by the lamps.
  bool OverFlow() const { return FOverFlow; }
  bool UnderFlow() const { return FUnderFlow; }

  // ---- scale ----
  TMeterLayout MeterLayout() const { return FMeterLayout; }
  void SetMeterLayout(TMeterLayout Value);
  // Label decimals, clamped into 0..4.
  int32_t MeterDecPlaces() const { return FMeterDecPlaces; }
  void SetMeterDecPlaces(int32_t Value);
  // Wanted number of major intervals, clamped into 2..21.
  int32_t MeterNrTicks() const { return FMeterNrTicks; }
  void SetMeterNrTicks(int32_t Value);
  bool MeterShortTicks() const { return FMeterShortTicks; }
  void SetMeterShortTicks(bool Value);
  bool MeterScaleLine() const { return FMeterScaleLine; }
  void SetMeterScaleLine(bool Value);
  bool ScaleVisible() const { return FScaleVisible; }
  void SetScaleVisible(bool Value);
  // Bands behind the scale in three colours split at the thresholds.
  bool ScaleBkVisible() const { return FScaleBkVisible; }
  void SetScaleBkVisible(bool Value);
  // Radial width of the bands in percent of R, clamped into 0..100 (not a
  // number gives 0); the bands always reach 4 pixels beyond the arc.
  double ScaleBkWidth() const { return FScaleBkWidth; }
  void SetScaleBkWidth(double Value);
  // Pixels (not checked).
  int32_t RimTop() const { return FRimTop; }
  void SetRimTop(int32_t Value);
  int32_t RimBottom() const { return FRimBottom; }
  void SetRimBottom(int32_t Value);
  int32_t RimSide() const { return FRimSide; }
  void SetRimSide(int32_t Value);

  // ---- look ----
  // Radius of the needle anchor in pixels.
  int32_t AnchorSize() const { return FAnchorSize; }
  void SetAnchorSize(int32_t Value);
  bool AnchorCovered() const { return FAnchorCovered; }
  void SetAnchorCovered(bool Value);
  // A picture file (BMP or PNG) centred on the needle's base when
  // AnchorCovered; its black pixels let the picture beneath show. A name
  // that is not an existing file, or a file that cannot be read, clears the
  // property (nothing is raised).
  const std::string &AnchorImage() const { return FAnchorImage; }
  void SetAnchorImage(const std::string &Value);
  // A picture file (BMP or PNG) drawn as the background by BkgndFillMode.
  // A name that is not an existing file clears the property; a file that
  // cannot be read raises EInvalidGraphic (or the file error) with the name
  // already stored.
  const std::string &BackGroundImg() const { return FBackGroundImg; }
  void SetBackGroundImg(const std::string &Value);
  TBkgFill BkgndFillMode() const { return FBkgndFillMode; }
  void SetBkgndFillMode(TBkgFill Value);
  // Unit text drawn a third of R above the centre in FontCaption.
  const std::string &Caption() const { return FCaption; }
  void SetCaption(const std::string &Value);
  TColor ColorBakG() const { return FColorBakG; }
  void SetColorBakG(TColor Value);
  // Rims and anchor.
  TColor ColorCover() const { return FColorCover; }
  void SetColorCover(TColor Value);
  // Arc and ticks.
  TColor ColorScale() const { return FColorScale; }
  void SetColorScale(TColor Value);
  // Frame lines: grey and white for csBWG, the button shadow and highlight
  // colours for csSystem.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  TColor ColorSclBkLow() const { return FColorSclBkLow; }
  void SetColorSclBkLow(TColor Value);
  TColor ColorSclBkNorm() const { return FColorSclBkNorm; }
  void SetColorSclBkNorm(TColor Value);
  TColor ColorSclBkHigh() const { return FColorSclBkHigh; }
  void SetColorSclBkHigh(TColor Value);
  // The caption's font (Font is the labels'). Setting copies the settings.
  TFont *FontCaption() { return &FFontCaption; }
  const TFont *FontCaption() const { return &FFontCaption; }
  void SetFontCaption(const TFont *Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // The lamps: high at the top right, low at the top left.
  bool LimWatchHighOn() const { return FLimWatchHighOn; }
  void SetLimWatchHighOn(bool Value);
  bool LimWatchLowOn() const { return FLimWatchLowOn; }
  void SetLimWatchLowOn(bool Value);
  TColor LimWatchActColor() const { return FLimWatchActColor; }
  void SetLimWatchActColor(TColor Value);
  TColor LimWatchPsvColor() const { return FLimWatchPsvColor; }
  void SetLimWatchPsvColor(TColor Value);
  // The owned needle layouts; setting copies the settings. The main needle
  // is drawn whatever NeedleLayout's Visible says (a host hides it through
  // OnBeforeDrawNeedle); the second is drawn while NeedleLayoutSec is
  // visible.
  TNeedleLayout *NeedleLayout() { return FNeedleLayout.get(); }
  const TNeedleLayout *NeedleLayout() const { return FNeedleLayout.get(); }
  void SetNeedleLayout(const TNeedleLayout *Value);
  TNeedleLayout *NeedleLayoutSec() { return FNeedleLayoutSec.get(); }
  const TNeedleLayout *NeedleLayoutSec() const { return FNeedleLayoutSec.get(); }
  void SetNeedleLayoutSec(const TNeedleLayout *Value);

  // ---- geometry ----
  int32_t OriginX() const { return FGeo.Layout.CX; }
  int32_t OriginY() const { return FGeo.Layout.CY; }
  double ScaleRadius() const { return FGeo.Layout.Radius; }
  // Sweep in degrees of the current layout.
  int32_t ScaleSweep() const { return FGeo.Layout.Sweep; }
  // The scale's current geometry (layout and range).
  const TMeterGeometry &Geometry() const { return FGeo; }
  // Recomputes sweep, radius and centre from the size, layout and rims.
  void CalcMeterLayoutParams();
  // Degrees clockwise from straight down of Value clamped into the range.
  double CalcNeedleAngle(double Value) const { return FGeo.NeedleAngle(Value); }
  void ConvertToPixelCoords(double Value, double PctRadius, int32_t &X, int32_t &Y) const {
    FGeo.PixelCoords(Value, PctRadius, X, Y);
  }
  bool ConvertPixelToValue(int32_t XPos, int32_t YPos, double &MeterValue) const {
    return FGeo.PixelToValue(XPos, YPos, MeterValue);
  }

  TBeforeDrawNeedleEvent OnBeforeDrawNeedle;
  TmtBeforeDrawScaleLabelEvent OnBeforeDrawScaleLabel;
  TMeterRenderedEvent OnMeterRendered;
  TMouseMoveInMeterEvent OnMouseMoveInMeter;
  TNotifyEvent OnNormalRange;
  TNotifyEvent OnOverFlow;
  TNotifyEvent OnUnderFlow;

protected:
  void Paint() override;
  // Inherited (OnMouseMove), then OnMouseMoveInMeter.
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  // Answer to a needle layout's OnChange: repaint.
  void StyleChanged(TObject *Sender);
  void DoOverFlowEvent();
  void DoUnderFlowEvent();
  void DoNormalRangeEvent();

private:
  template <typename T> void setAndPaint(T &Field, const T &Value);
  bool loading() const { return ComponentState().Contains(csLoading); }
  // The rules the range ends and thresholds share: a value that is not a
  // number (FiniteOnly: not finite) raises ERangeError naming the setting
  // Name; one below 1e-100 on a logarithmic scale is ignored; while
  // loading it is stored alone; an unchanged one is ignored. True when
  // Value is to be taken.
  bool acceptSetting(const char *Name, double &Field, double Value, bool FiniteOnly);
  // Loading, equality and clamping of Value and ValueSec, clearing the
  // limit-watch states; true when Field took a new value outside loading.
  bool acceptValue(double &Field, double Value);
  // The limit-watch tests of a new value, with their events.
  void judge(double Value);
  void setRim(const char *Name, int32_t &Field, int32_t Value);
  void copyNeedleLayout(TNeedleLayout &Own, const TNeedleLayout *Value);
  bool loadAnchorImage();
  // ---- painting (ZYR_Meter_paint.cpp) ----
  // The dial's colour and the text colour: the style's while it is active
  // (StyleElements), else ColorBakG and the fonts' own.
  TColor dialColor() const { return StyledColor(seClient, scBase, FColorBakG); }
  TColor textColor(const TFont *F) const { return StyledColor(seFont, scText, F->Color()); }
  // Own for the scale and needle lines, unless the palette gave the face
  // and Own stands out from it by less than 3:1: then the palette's text
  // colour (or black or white, whichever stands out more).
  TColor lineColor(TColor Own) const;
  void paintBackground(TCanvas *C);
  void paintBands(TCanvas *C);
  void paintScale(TCanvas *C);
  void paintCaption(TCanvas *C);
  void paintNeedle(TCanvas *C, double Val, const TNeedleLayout &N);
  void paintRims(TCanvas *C);
  void paintAnchor(TCanvas *C);
  void paintLamps(TCanvas *C);
  void paintFrame(TCanvas *C);

  // The layout and the range: Min, Max and Logarithmic live here.
  TMeterGeometry FGeo;
  double FValue = 0;
  double FValueSec = 0;
  double FThresholdLow = 0;
  double FThresholdHigh = 1;
  bool FOverFlow = false;
  bool FUnderFlow = false;

  int32_t FAnchorSize = 24;
  bool FAnchorCovered = true;
  std::string FAnchorImage;
  std::string FBackGroundImg;
  TBkgFill FBkgndFillMode = bfSimple;
  std::string FCaption;
  TColor FColorBakG = 0xFFFFFF;
  TColor FColorCover = clBtnFace;
  TColor FColorScale = 0x800000;
  TColorScheme FColorScheme = csBWG;
  TColor FColorSclBkLow = 0x00FF00;
  TColor FColorSclBkNorm = 0x0080FF;
  TColor FColorSclBkHigh = 0x0000FF;
  TFrameStyle FFrameStyle = fsRaised;
  bool FLimWatchHighOn = true;
  bool FLimWatchLowOn = true;
  TColor FLimWatchActColor = 0x0000FF;
  TColor FLimWatchPsvColor = 0x808080;
  int32_t FMeterDecPlaces = 1;
  int32_t FMeterNrTicks = 3;
  TMeterLayout FMeterLayout = mlCirc90;
  bool FMeterShortTicks = true;
  bool FMeterScaleLine = true;
  int32_t FRimBottom = 10;
  int32_t FRimTop = 8;
  int32_t FRimSide = 10;
  double FScaleBkWidth = 0;
  bool FScaleBkVisible = false;
  bool FScaleVisible = true;

  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  TFont FFontCaption;
  std::unique_ptr<TNeedleLayout> FNeedleLayout;
  std::unique_ptr<TNeedleLayout> FNeedleLayoutSec;
  TBitmap FBackGround;
  TBitmap FAnchorBmp;
  TBitmap FAnchorMask;
  bool FPainting = false;
};

} // namespace zyr
