// The colour scale: a colour legend. A bar filled with the colours of a
// colour table between two values (ColorLow, ColorHigh), an axis scale beside
// it that labels the values, a caption and a crosshair line. It tells which
// colour belongs to a value, reports the value under the mouse and lets the
// user move the crosshair or pan and stretch the colour range by mouse.
//
// The control draws into an off-screen bitmap and copies it onto its
// canvas; the axis is an owned TScale that never paints on its own and is
// rendered into that bitmap on every paint. Setters paint at once.
#pragma once

#include "platform/ZYP_Published.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "base/ZYR_zyrbase_settings.h"
#include "base/ZYR_zyrcolors.h"
#include "charting/ZYR_Scale.h"
#include "charting/zyrcharting_export.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

inline namespace colorscale_enums {
Q_NAMESPACE_EXPORT(ZYRCHARTING_EXPORT)

// csoHorizontal: the bar lies horizontally with the axis (sctXT) below it;
// csoVertical: the bar stands upright with the axis (sctYL) to its right.
enum THuerampOrientation : uint8_t { csoHorizontal, csoVertical };
Q_ENUM_NS(THuerampOrientation)

} // namespace colorscale_enums

// Every mouse move: whether the mouse is over the bar and the axis value at
// its position (x of a horizontal scale, y of a vertical one).
using TMouseMoveInColorScaleEvent =
    std::function<void(TObject *Sender, bool InScale, TShiftState Shift, double rMousePos)>;

// Published: every setting below, always written.
class ZYRCHARTING_EXPORT TColorScale : public TCustomControl {
  Q_OBJECT
  ZYR_PROP(COLOR, CaptionColor)
  ZYR_PROP(INT, CaptionPosX)
  ZYR_PROP(INT, CaptionPosY)
  ZYR_PROP(INT, CaptionSize)
  ZYR_PROP_SET(CaptionStyle, TFontStyles, zyr::graphics_enums::TFontStyle)
  ZYR_PROP(DOUBLE, ColorHigh)
  ZYR_PROP(DOUBLE, ColorLow)
  ZYR_PROP(COLOR, ColorOfScale)
  ZYR_PROP_ENUM(ColorScheme, zyr::zyrbase_enums::TColorScheme)
  ZYR_PROP(COLOR, ColorSclBkgd)
  ZYR_PROP_OBJECT(CrossHair, zyr::TCrossHair)
  ZYR_PROP(BOOL, ExtendColors)
  ZYR_PROP_ENUM(FrameStyle, zyr::zyrbase_enums::TFrameStyle)
  ZYR_PROP(BOOL, FramedColorScale)
  ZYR_PROP(INT, MarginTop)
  ZYR_PROP(INT, MarginBottom)
  ZYR_PROP(INT, MarginLeft)
  ZYR_PROP(INT, MarginRight)
  ZYR_PROP(INT, MinTicks)
  ZYR_PROP_ENUM(MouseAction, zyr::zyrbase_enums::TMouseActMode)
  ZYR_PROP_ENUM(Orientation, zyr::colorscale_enums::THuerampOrientation)
  ZYR_PROP(DOUBLE, ScaleRangeLow)
  ZYR_PROP(DOUBLE, ScaleRangeHigh)

public:
  // The caption (the control's text) is always written.
  Q_INVOKABLE bool qtStoredCaption() const { return true; }

  // After bar, axis and caption are drawn, with the canvas of the image.
  using TRenderEvent = std::function<void(TObject *Sender, TCanvas *Canvas)>;

  // 300 x 75 pixels, horizontal, colours -10 .. 10 on an axis -10 .. 10.
  explicit TColorScale(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TColorScale)
  ~TColorScale() override;

  // From another TColorScale: its settings, events, axis settings and colour
  // table (not its size or position); then paints. Other sources: the
  // inherited Assign.
  void Assign(const TPersistent *Source) override;
  // Inherited, then the axis is laid out beside the bar.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  // Colour of a value: ColorLow gives entry 1 of the table, ColorHigh entry
  // Size, values beyond them the end colours; a colour range of no width
  // (and a value that is not a number) gives the middle entry.
  TColor ValueToColor(double Value) const;
  // Axis range and colour range at once; equal ends become low - 1 and
  // high + 1. Ends that are not finite numbers are ignored.
  void SetRange(double Low, double High);
  // The owned colour table; filling it repaints the control.
  TColorArray *ColorArray() const { return FColorArray.get(); }

  // ---- published settings ----
  // Caption is the control's text (written at CaptionPosX, CaptionPosY).
  TColor CaptionColor() const { return FCaptionColor; }
  void SetCaptionColor(TColor Value);
  int32_t CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int32_t Value);
  int32_t CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int32_t Value);
  // Points.
  int32_t CaptionSize() const { return FCaptionSize; }
  void SetCaptionSize(int32_t Value);
  TFontStyles CaptionStyle() const { return FCaptionStyle; }
  void SetCaptionStyle(TFontStyles Value);
  // Values of the first and the last colour of the table. Setting one
  // beyond the other moves the other along.
  double ColorHigh() const { return FColorHigh; }
  void SetColorHigh(double Value);
  double ColorLow() const { return FColorLow; }
  void SetColorLow(double Value);
  // Axis and bar frame.
  TColor ColorOfScale() const { return FColorOfScale; }
  void SetColorOfScale(TColor Value);
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // The control's background.
  TColor ColorSclBkgd() const { return FColorSclBkgd; }
  void SetColorSclBkgd(TColor Value);
  // The owned crosshair; every change made to it repaints. SetCrossHair
  // copies the given settings.
  TCrossHair *CrossHair() const { return FCrossHair.get(); }
  void SetCrossHair(const TCrossHair *Value);
  // Fill the bar beyond ColorLow and ColorHigh with the end colours.
  bool ExtendColors() const { return FExtendColors; }
  void SetExtendColors(bool Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // An outline in ColorOfScale around the bar.
  bool FramedColorScale() const { return FFramedColorScale; }
  void SetFramedColorScale(bool Value);
  // The bar's distance from the control's edges. No lower limit; limited
  // from above so that the bar keeps at least one pixel.
  int32_t MarginTop() const { return FMarginTop; }
  void SetMarginTop(int32_t Value);
  int32_t MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int32_t Value);
  int32_t MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int32_t Value);
  int32_t MarginRight() const { return FMarginRight; }
  void SetMarginRight(int32_t Value);
  // The axis's; set values are clamped to 2..10.
  int32_t MinTicks() const;
  void SetMinTicks(int32_t Value);
  // maDragCrossH and maZoomPanColors are acted on; other modes do nothing.
  TMouseActMode MouseAction() const { return FMouseAction; }
  void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }
  THuerampOrientation Orientation() const { return FOrientation; }
  void SetOrientation(THuerampOrientation Value);
  // The axis range. Setting one end to the value of the other makes the
  // other end that value plus 1; both then read the axis's range.
  double ScaleRangeLow() const { return FScaleRangeLow; }
  void SetScaleRangeLow(double Value);
  double ScaleRangeHigh() const { return FScaleRangeHigh; }
  void SetScaleRangeHigh(double Value);

  // After a crosshair drag step.
  TNotifyEvent OnCrossHairMove;
  TRenderEvent OnDataRendered;
  TMouseMoveInColorScaleEvent OnMouseMoveInScale;
  // At the end of a colour drag.
  TZoomPanEvent OnZoomPan;

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Paint() override;
  void TextChanged() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
  void layout();
  void paintScale();
  void drawBar(TCanvas *C, int32_t W, int32_t H);
  void drawCrossHair(TCanvas *C, int32_t W, int32_t H);
  // Stores an axis range end through the axis's rule, then mirrors the
  // axis's range.
  void mirrorAxisRange();
  // Bar extent along the axis: width of a horizontal, height of a vertical
  // bar.
  int32_t barLength() const;
  // The axis value at the mouse position (x or y by orientation).
  double valueAt(int32_t X, int32_t Y) const;
  void dragColors(int32_t X, int32_t Y);

  TFrameStyle FFrameStyle = fsLowered;
  TColor FCaptionColor = clBlack;
  int32_t FCaptionPosX = 10;
  int32_t FCaptionPosY = 10;
  int32_t FCaptionSize = 12;
  TFontStyles FCaptionStyle;
  double FScaleRangeLow = -10;
  double FScaleRangeHigh = 10;
  std::unique_ptr<TCrossHair> FCrossHair;
  bool FExtendColors = false;
  bool FCrossHairArmed = false;
  int32_t FMarginTop = 8;
  int32_t FMarginBottom = 22;
  int32_t FMarginLeft = 16;
  int32_t FMarginRight = 16;
  TMouseActMode FMouseAction = maNone;
  int32_t FMouseDownX = 0;
  int32_t FMouseDownY = 0;
  double FDownRangeLow = 0;
  double FDownRangeHigh = 0;
  // 0 both ends, 1 the low end, 2 the high end.
  uint8_t FDragMode = 0;
  bool FFramedColorScale = true;
  double FColorLow = -10;
  double FColorHigh = 10;
  THuerampOrientation FOrientation = csoHorizontal;
  TColor FColorSclBkgd = clSilver;
  TColor FColorOfScale = clBlack;
  TColor FColorDark = clBlack;
  TColor FColorShadow = 0x808080;
  TColor FColorHighlight = 0xFFFFFF;
  TColorScheme FColorScheme = csBWG;
  // Owned through the component tree (this control is its owner); freed
  // first by the destructor.
  TScale *FScale = nullptr;
  std::unique_ptr<TBitmap> FBitmap;
  std::unique_ptr<TColorArray> FColorArray;
  bool FInOwnPaint = false;
};

} // namespace zyr
