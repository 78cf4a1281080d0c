// The scientific chart control: 16 layers of items, each layer with its own
// x and y axis (a TScale drawn onto the chart's bitmap) and its own
// world-to-pixel transform, four crosshairs, 30 text labels, a caption and a
// drop shadow.
//
// The axes are set through settings objects (TScalePropsHoriz for x,
// TScalePropsVert for y): every change notifies the chart, which copies the
// settings into the scales (SyncScale) and repaints. StandardLayout applies
// one of seven ready-made arrangements of margins, caption and axes.
//
// Repaint rule: a setter of a look-related property stores the value and
// paints at once when AutoRedraw is on or the control is being designed; an
// operation that changes many things suppresses painting meanwhile and puts
// SuppressPaint back afterwards, also when an exception leaves it.
//
// The chart's settings and item classes have headers of their own, all
// included here: ZYR_kartex_types.h (error class, sizes, enumerations),
// ZYR_kartex_items.h (item records and their storage),
// ZYR_kartex_scaleprops.h (text label, axis settings),
// ZYR_kartex_jointlayers.h and ZYR_kartex_background.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "charting/ZYR_Scale.h"
#include "charting/ZYR_kartex_background.h"
#include "charting/ZYR_kartex_items.h"
#include "charting/ZYR_kartex_jointlayers.h"
#include "charting/ZYR_kartex_scaleprops.h"
#include "charting/ZYR_kartex_types.h"
#include "charting/zyrcharting_export.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

// ---- events ----------------------------------------------------------------------------

class TCustomKartex;
class TTextLabel;

using TMouseMoveInChartEvent = std::function<void(TObject *Sender, bool InChart, TShiftState Shift,
                                                  double rMousePosX, double rMousePosY)>;
using TCrossHairMoveEvent = std::function<void(TObject *Sender, TCrossHair *WhichCrossHair)>;
using TBeforeCrossHMoveEvent = std::function<void(TObject *Sender, TCrossHair *WhichCrossHair,
                                                  int32_t dx, int32_t dy, bool &AllowMove)>;
using TTextLabelMoveEvent = std::function<void(TObject *Sender, TTextLabel *WhichTextLabel)>;
using TBeforeRenderCItemEvent =
    std::function<void(TObject *Sender, TkxChartItem &ChartItem, int32_t Index, bool IsAnnotation)>;
using TBeforeRenderTextEvent =
    std::function<void(TObject *Sender, std::string &Text, int32_t Index, bool IsAnnotation)>;

// ---- the chart -------------------------------------------------------------------------------

class ZYRCHARTING_EXPORT TCustomKartex : public TCustomControl {
  // The published charts (TKartex, TContourPlot, TBoxPlot) each publish
  // their own choice of the settings below.
  Q_OBJECT

public:
  // The chart's caption (the control's text) is always written: it has
  // no stream default (the box plot's own caption differs from the
  // control's empty one).
  Q_INVOKABLE bool qtStoredCaption() const { return true; }

  // The chart's render events (OnBeforeRenderData, OnDataRendered,
  // OnScalesRendered): Top and Left are what to subtract from a control
  // pixel to get the position on Canvas. A type of the chart, since the
  // other controls' render events of this name take only Sender and Canvas.
  using TRenderEvent =
      std::function<void(TObject *Sender, TCanvas *Canvas, int32_t Top, int32_t Left)>;

  // 280 x 200 pixels, every default of InitDefaults; painting suppressed
  // until the window exists (a descendant clears it then).
  explicit TCustomKartex(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCustomKartex)
  ~TCustomKartex() override;

  // From another chart: its settings, items, layers, crosshairs, labels and
  // events (not the mouse trace nor the pan grid); every owned object keeps
  // notifying this chart. Then re-synchronises and paints.
  void Assign(const TPersistent *Source) override;
  // Synchronises the scales, ends the loading phase of the axis settings,
  // computes the transforms and paints.
  void Loaded() override;
  // Holds the size to at least the margins and the shadow plus 80 x 20
  // pixels and lays the axes out for it. Painting stays suppressed while the
  // size changes (also for resizes by the window system).
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  // The first parent gives the control its window: CreateWnd.
  void SetParent(TWinControl *AParent) override;
  // Every setting to its default (see the header of each property).
  void InitDefaults();

  // ---- painting ----
  bool SuppressPaint() const { return FSuppressPaint; }
  // Setting the current value does nothing; clearing it paints once.
  virtual void SetSuppressPaint(bool Value);
  // Plain store.
  bool AutoRedraw() const { return FAutoRedraw; }
  void SetAutoRedraw(bool Value) { FAutoRedraw = Value; }
  // Paints when AutoRedraw is on or the control is being designed (the
  // owner's handler of the crosshairs, text labels, background and joined
  // layers; their OnChange is the host's).
  void RepaintOnChange(TObject *Sender);
  // The frame pass: window colour, shadow, outline, caption, the 32 axes
  // (each synchronised and forced to paint onto the control bitmap), then
  // OnScalesRendered.
  void RenderFrame(TCanvas *ACanvas);
  // Fills (Left, Top) - (Left + Width, Top + Height) of ACanvas with the
  // chart background: the picture of BackGroundImg, or ChartColor and the
  // coloured area. (Left, Top) is where the chart area's origin lies on
  // ACanvas. A picture that cannot be loaded gives the plain ChartColor and
  // clears BackGroundImg's Name.
  virtual void RenderBackground(TCanvas *ACanvas, int32_t Left, int32_t Top, int32_t Width,
                                int32_t Height);
  // RenderData onto the bitmap's canvas.
  virtual void RenderDataToBitmap(TBitmap *Bitmap, int32_t Left, int32_t Top, bool BlackWhite,
                                  bool NoGrid);
  // The chart area's contents with its origin at (Left, Top) of ACanvas:
  // OnBeforeRenderData (the canvas's pen and brush colours restored after
  // it), the grid (unless NoGrid or gsNone), the item passes, the text
  // labels, OnDataRendered and the chart frame. BlackWhite draws the items
  // in black, white and silver.
  virtual void RenderData(TCanvas *ACanvas, int32_t Left, int32_t Top, bool BlackWhite,
                          bool NoGrid);
  // The four crosshairs onto Bitmap, control positions shifted by (-DX,
  // -DY).
  void RenderCrossHairs(int32_t DX, int32_t DY, TBitmap *Bitmap);
  // The mouse trace onto Bitmap with the chart area's origin at (Left, Top).
  void RenderMouseTrace(int32_t Left, int32_t Top, TBitmap *Bitmap);
  // A picture of the whole control (window colour, shadow, caption, axes,
  // chart area; never the mouse trace) onto the clipboard as a bitmap,
  // with the crosshairs when WithCrossHairs. BlackOnWhite draws it in a
  // black-on-white colour set (window, chart area and axes; grid,
  // crosshairs, labels and background keep theirs). Colours, SuppressPaint
  // and what the control shows are as before on every exit; the screen is
  // not repainted.
  void CopyToClipboard(bool BlackOnWhite) { CopyToClipboard(BlackOnWhite, false); }
  void CopyToClipboard(bool BlackOnWhite, bool WithCrossHairs);
  // The crosshairs onto Bitmap, then Bitmap onto ACanvas at (DX, DY).
  void ShowBitmap(int32_t DX, int32_t DY, TBitmap *Bitmap, TCanvas *ACanvas);
  // The chart's background settings (owned); the setter copies the given
  // object's settings and follows the repaint rule.
  TBakGndImg *BackGroundImg() const { return FBackGroundImg.get(); }
  void SetBackGroundImg(const TBakGndImg *Value);
  // The control bitmap (Width x Height after a paint) and the chart-area
  // bitmap (32 bits per pixel).
  // The chart's bitmaps; a paint that range changes asked for and that has
  // not run yet runs first.
  TBitmap *ControlBitmap() const;
  TBitmap *ChartAreaBitmap() const;

  // ---- layers and transforms ----
  // 1..16; other values ignored; repaint rule.
  int32_t ActiveLayer() const { return FActiveLayer; }
  void SetActiveLayer(int32_t Value);
  // Which layers mouse pan and zoom move. False (getter) and ignored
  // (setter) outside 1..16; no paint.
  bool MouseAffectsLayer(int32_t Layer) const;
  void SetMouseAffectsLayer(int32_t Layer, bool Value);
  // Only visible layers are drawn. False / ignored outside 1..16; repaint
  // rule.
  bool LayerVisible(int32_t Layer) const;
  void SetLayerVisible(int32_t Layer, bool Value);
  // The axis settings of a layer; layer 1's outside 1..16.
  TScalePropsHoriz *LayerScalePropsX(int32_t Layer) const;
  TScalePropsVert *LayerScalePropsY(int32_t Layer) const;
  // Recomputes the transforms of all layers from the ranges, margins, shadow
  // and size (nothing while loading). EZYRKartexError "Logarithmic axis
  // must not be negative." for a logarithmic range with an end <= 0 (the
  // layers before it keep their new transforms).
  virtual void CalcScaleFactors();
  // World to control pixels through the layer's transform (layer held to
  // 1..16): x = MarginLeft + (WX - RangeLow) * kx, y = bottom row of the
  // chart area + (WY - RangeLow) * ky (ln of the values on a logarithmic
  // axis; values <= 1e-100 there go to the edge of the control on the low
  // side). Clamped to +-2147483647; NaN gives -2147483647.
  void WorldToPixel(int32_t Layer, double WX, double WY, int32_t &PX, int32_t &PY) const;
  // The exact inverse of WorldToPixel (before rounding); layer held to
  // 1..16.
  void PixelToWorld(int32_t Layer, int32_t PX, int32_t PY, double &WX, double &WY) const;
  // Sets the x and y range of a layer (1..16, others ignored) with painting
  // suppressed (restored through its writer, so a painting chart paints
  // once): an axis that follows another layer keeps its range; every layer
  // joined to this one then takes its controller's ranges (with a zoom
  // snapshot). Clamp cuts the range at PanLimits (a pan keeps its span).
  void SetLayerRange(int32_t Layer, bool PushHistory, long double LoX, long double LoY,
                     long double HiX, long double HiY, bool Clamp);
  // SetLayerRange after widening an empty span (logarithmic: by a factor
  // 1.1 each way; linear: by MinRange) and, when Isometric, fitting y
  // around its centre.
  void SetLayerRangeAdjusted(int32_t Layer, bool PushHistory, long double LoX, long double LoY,
                             long double HiX, long double HiY, bool Clamp);
  // Limits of mouse pan and zoom (world units of each layer); all four 0:
  // no limit.
  void SetPanLimits(long double LoX, long double LoY, long double HiX, long double HiY);
  std::array<long double, 4> PanLimits() const { return FPanLimits; } // LoX, LoY, HiX, HiY
  // Equal world units per pixel in x and y (with the pixel aspect): true
  // fits every layer's y range around its centre, takes a zoom snapshot
  // and repaints; false only stores.
  bool Isometric() const { return FIsometric; }
  void SetIsometric(bool Value);

  // ---- zoom history: 16 slots of the ranges of all 16 layers ----
  // Snapshot of every layer into the next slot (nothing while loading).
  void PushZoomHistory();
  // Empties the history, then one snapshot into slot 1.
  void ResetZoomHistory();
  // Steps back to the snapshot before the latest and applies it to all
  // layers (no new snapshot), then paints as SetRange does. False, with
  // nothing changed, when no older snapshot is left.
  bool ZoomBack();
  // Slot (1..16) that the next snapshot fills.
  int32_t ZoomHistoryIndex() const { return FZoomHistoryIndex; }
  // A stored snapshot; zeros outside layer 1..16 or slot 1..16.
  TkxZoomRect ZoomHistory(int32_t Layer, int32_t Slot) const;

  // ---- automatic scaling ----
  // Extent of the layer's data items with Margin per cent of the span added
  // on each side and at least MinSpanPct per cent of the centre as span;
  // all 0 for a layer without items. Annotations do not count, nor items
  // with a coordinate that is not a number (they are not drawn either; such
  // a point of a line is a gap).
  void GetLayerExtent(int32_t Layer, double Margin, double MinSpanPct, double &MinX, double &MinY,
                      double &MaxX, double &MaxY) const;
  // The joins, the owned settings of who follows whom.
  TJointLayers *JointLayers() const { return FJointLayers.get(); }
  // Copies the given joins (without applying their ranges); repaint rule.
  void SetJointLayers(const TJointLayers *Value);
  // Pixels per world unit (per unit of ln on logarithmic axes) of a layer;
  // negative for y. 0 outside 1..16.
  long double ScaleFactorX(int32_t Layer) const;
  long double ScaleFactorY(int32_t Layer) const;
  // The screen's pixel aspect.
  int32_t AspectX() const { return FAspectX; }
  int32_t AspectY() const { return FAspectY; }

  // ---- axes, layouts, crosshairs ----
  // Copies a settings object into its scale, placing the axis line
  // ScalePos pixels outside the chart area on the settings' side.
  void SyncScale(TScale *Scale, const TScaleProps *Settings);
  // Never stored: reads kxl_X1Bottom_Y1Left unless Assign copied another
  // value. The writer applies the layout's margins, caption and axes.
  TkxLayout StandardLayout() const { return FStandardLayout; }
  void SetStandardLayout(TkxLayout Value);
  TScalePropsHoriz *Scale1X() const { return LayerScalePropsX(1); }
  TScalePropsHoriz *Scale2X() const { return LayerScalePropsX(2); }
  TScalePropsHoriz *Scale3X() const { return LayerScalePropsX(3); }
  TScalePropsHoriz *Scale4X() const { return LayerScalePropsX(4); }
  TScalePropsVert *Scale1Y() const { return LayerScalePropsY(1); }
  TScalePropsVert *Scale2Y() const { return LayerScalePropsY(2); }
  TScalePropsVert *Scale3Y() const { return LayerScalePropsY(3); }
  TScalePropsVert *Scale4Y() const { return LayerScalePropsY(4); }
  // Copy the given settings (no notification); paints only when designed.
  void SetScale1X(const TScalePropsHoriz *Value) { setScaleProps(FScalePropsX[0].get(), Value); }
  void SetScale2X(const TScalePropsHoriz *Value) { setScaleProps(FScalePropsX[1].get(), Value); }
  void SetScale3X(const TScalePropsHoriz *Value) { setScaleProps(FScalePropsX[2].get(), Value); }
  void SetScale4X(const TScalePropsHoriz *Value) { setScaleProps(FScalePropsX[3].get(), Value); }
  void SetScale1Y(const TScalePropsVert *Value) { setScaleProps(FScalePropsY[0].get(), Value); }
  void SetScale2Y(const TScalePropsVert *Value) { setScaleProps(FScalePropsY[1].get(), Value); }
  void SetScale3Y(const TScalePropsVert *Value) { setScaleProps(FScalePropsY[2].get(), Value); }
  void SetScale4Y(const TScalePropsVert *Value) { setScaleProps(FScalePropsY[3].get(), Value); }
  TCrossHair *CrossHair1() const { return FCrossHairs[0].get(); }
  TCrossHair *CrossHair2() const { return FCrossHairs[1].get(); }
  TCrossHair *CrossHair3() const { return FCrossHairs[2].get(); }
  TCrossHair *CrossHair4() const { return FCrossHairs[3].get(); }
  // Take the given crosshair's values; repaint rule.
  void SetCrossHair1(const TCrossHair *Value) { setCrossHair(0, Value); }
  void SetCrossHair2(const TCrossHair *Value) { setCrossHair(1, Value); }
  void SetCrossHair3(const TCrossHair *Value) { setCrossHair(2, Value); }
  void SetCrossHair4(const TCrossHair *Value) { setCrossHair(3, Value); }
  // Text label 1..30; EZYRKartexError "invalid index into TextLabel array"
  // (component message) for other indices.
  TTextLabel *TextLabel(int32_t Index) const;

  // ---- geometry ----
  // Pixels; the margin setters lay the axes out again and follow the
  // repaint rule. LRim, RRim, TRim, BRim are second names.
  int32_t MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int32_t Value);
  int32_t MarginRight() const { return FMarginRight; }
  void SetMarginRight(int32_t Value);
  int32_t MarginTop() const { return FMarginTop; }
  void SetMarginTop(int32_t Value);
  int32_t MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int32_t Value);
  int32_t LRim() const { return FMarginLeft; }
  void SetLRim(int32_t Value) { SetMarginLeft(Value); }
  int32_t RRim() const { return FMarginRight; }
  void SetRRim(int32_t Value) { SetMarginRight(Value); }
  int32_t TRim() const { return FMarginTop; }
  void SetTRim(int32_t Value) { SetMarginTop(Value); }
  int32_t BRim() const { return FMarginBottom; }
  void SetBRim(int32_t Value) { SetMarginBottom(Value); }
  // Held to 0..32; shrinks the chart area on the right and at the bottom.
  int32_t ShadowWidth() const { return FShadowWidth; }
  void SetShadowWidth(int32_t Value);
  TShadowStyle ShadowStyle() const { return FShadowStyle; }
  void SetShadowStyle(TShadowStyle Value);
  TColor ShadowColor() const { return FShadowColor; }
  void SetShadowColor(TColor Value);
  TColor ShadowBakColor() const { return FShadowBakColor; }
  void SetShadowBakColor(TColor Value);
  // Width and height of the chart area in pixels (never negative): the
  // chart-area bitmap's size.
  int32_t ChartAreaWidth() const;
  int32_t ChartAreaHeight() const;

  // ---- caption ----
  // The caption is the control's text; repaint rule.
  int32_t CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int32_t Value);
  int32_t CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int32_t Value);
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TCaptionAnchorHoriz CaptionAnchorHoriz() const { return FCaptionAnchorHoriz; }
  void SetCaptionAnchorHoriz(TCaptionAnchorHoriz Value);
  TCaptionAnchorVert CaptionAnchorVert() const { return FCaptionAnchorVert; }
  void SetCaptionAnchorVert(TCaptionAnchorVert Value);
  // Per cent of the chart width a caption may take (longer ones are cut and
  // end in "..."); 0 never cuts, other values are held to 5..100.
  int32_t CaptionTrim() const { return FCaptionTrim; }
  void SetCaptionTrim(int32_t Value);

  // ---- colours and looks (store and repaint rule) ----
  TColor ChartFrameColor() const { return FChartFrameColor; }
  void SetChartFrameColor(TColor Value);
  TColor ChartColor() const { return FChartColor; }
  void SetChartColor(TColor Value);
  TColor WindColor() const { return FWindColor; }
  void SetWindColor(TColor Value);
  TColor GridColor() const { return FGridColor; }
  void SetGridColor(TColor Value);
  GridStyleType GridStyle() const { return FGridStyle; }
  void SetGridStyle(GridStyleType Value);
  // Values below -3 are ignored.
  double GridDx() const { return FGridDx; }
  void SetGridDx(double Value);
  double GridDy() const { return FGridDy; }
  void SetGridDy(double Value);
  TAlignment TextAlignment() const { return FTextAlignment; }
  void SetTextAlignment(TAlignment Value);

  // ---- settings of new items (plain stores) ----
  TColor DataColor() const { return FDataColor; }
  void SetDataColor(TColor Value) { FDataColor = Value; }
  TPenStyle PenStyle() const { return FPenStyle; }
  void SetPenStyle(TPenStyle Value) { FPenStyle = Value; }
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor Value) { FFillColor = Value; }
  TColor TextBkColor() const { return FFillColor; }
  void SetTextBkColor(TColor Value) { FFillColor = Value; }
  uint8_t LineWidth() const { return FLineWidth; }
  void SetLineWidth(uint8_t Value) { FLineWidth = Value; }
  // 0..254; 255 (any class) is ignored.
  uint8_t ClassDefault() const { return FClassDefault; }
  void SetClassDefault(uint8_t Value);
  int32_t ItemTag() const { return FItemTag; }
  void SetItemTag(int32_t Value) { FItemTag = Value; }
  // Growth step of the item lists: 1..1000000, other values ignored.
  int32_t AllocSize() const { return FAllocSize; }
  void SetAllocSize(int32_t Value);
  bool AnnotationMode() const { return FAnnotationMode; }
  void SetAnnotationMode(bool Value) { FAnnotationMode = Value; }
  bool RectTransparent() const { return FRectTransparent; }
  void SetRectTransparent(bool Value) { FRectTransparent = Value; }
  bool DataClassVisible(uint8_t Class) const { return FDataClassVisible[Class]; }
  void SetDataClassVisible(uint8_t Class, bool Value) { FDataClassVisible[Class] = Value; }
  bool AnnotationClassVisible(uint8_t Class) const { return FAnnotationClassVisible[Class]; }
  void SetAnnotationClassVisible(uint8_t Class, bool Value) {
    FAnnotationClassVisible[Class] = Value;
  }
  // Copies the given font into the chart's own text font.
  TFont *TextFont() const { return FTextFont.get(); }
  void SetTextFont(const TFont *Value);
  TFontStyles TextFontStyle() const { return FTextFont->Style(); }
  void SetTextFontStyle(TFontStyles Value) { FTextFont->SetStyle(Value); }
  TTextBkg TextBkStyle() const { return FTextBkStyle; }
  void SetTextBkStyle(TTextBkg Value) { FTextBkStyle = Value; }

  // ---- items ----
  // Data items in use (of the share, when sharing), annotation items in
  // use, and the data list's capacity (whole AllocSize blocks).
  int32_t ItemCount() const { return FData->Count(); }
  int32_t AnnotationCount() const { return FAnnotations.Count(); }
  int32_t ItemCapacity() const { return FData->Capacity(); }
  // Data items of a kind 1..23; 0 for other kinds.
  int32_t KindCount(int32_t Kind) const;
  // Appends a record filled by the host (for kinds without an adder) as
  // the adders do: to the annotation list in AnnotationMode, else to the
  // data list with CoordMode 0.
  void AddItem(const TkxChartItem &Item);
  // Annotation item Index (0-based); a zeroed item outside the list.
  void GetAnnotationItem(int32_t Index, TkxChartItem &Item) const;
  // Texts 1..50 of text items whose LineWidth selects one; "" / ignored
  // outside.
  std::string LongText(int32_t Index) const;
  void SetLongText(int32_t Index, const std::string &Value);
  std::string AnnotationLongText(int32_t Index) const;
  void SetAnnotationLongText(int32_t Index, const std::string &Value);

  // ---- data sharing ----
  // The chart whose data list this chart shows (nullptr: its own). Writing
  // another chart joins its share (its owner's, when it uses one); writing
  // nullptr leaves the share, keeping a copy of the items. Refusals are
  // information boxes and change nothing: sharing with itself, a chart
  // that others use, a fifth user of one owner.
  TCustomKartex *UseDataOf() const { return FUseDataOf; }
  void SetUseDataOf(TCustomKartex *Value);
  // Charts showing this chart's data (0-based; nullptr outside).
  int32_t DataUserCount() const { return int32_t(FDataUsers.size()); }
  TCustomKartex *DataUser(int32_t Index) const;

  // ---- render switches and duplicate marks ----
  bool DataOnTop = false;
  bool AnnotationTextsOnTop = true;
  bool ShowAnnotations = true;
  // Marks of a symbol within MinDupMarkDist pixels (both directions) of
  // the same symbol drawn in this pass are left out. A new value is stored
  // and painted at once; the distance is held to 1..3.
  bool AvoidDuplicateMarks() const { return FAvoidDuplicateMarks; }
  void SetAvoidDuplicateMarks(bool Value);
  int32_t MinDupMarkDist() const { return FMinDupMarkDist; }
  void SetMinDupMarkDist(int32_t Value);

  // ---- item rendering ----
  // Starts a pass of RenderItem on a canvas: every applied canvas setting
  // counts as unknown, the current point is (Left, Top), nothing is
  // pending, the layers' transforms and ranges are taken afresh when next
  // needed (a pass assumes they stay, but for changes made in the chart's
  // handlers), and the duplicate-mark grid is emptied when
  // AvoidDuplicateMarks is on.
  void ResetDrawingState(int32_t Left, int32_t Top);
  // Draws one item; (Left, Top) is the chart area's origin on the canvas.
  // Index and IsAnnotation go to OnBeforeRenderText; LongTexts is the
  // long-text table of the item's list. Line-to and line-rel items are
  // collected into a pending polyline: call CompletePolyline at the end of
  // a pass.
  void RenderItem(TCanvas *ACanvas, TkxChartItem &Item, int32_t Index, bool IsAnnotation,
                  const TLongTextArray &LongTexts, bool BlackWhite, int32_t Left, int32_t Top);
  // Draws the pending points as one polyline; the canvas pen and the
  // current point go to the last of them.
  void CompletePolyline(TCanvas *ACanvas);
  // Appends a point (after the current point when nothing is pending);
  // 200 pending points are drawn and the next polyline starts at the last.
  // With a solid copy pen of one pixel, points that stay in the column of
  // the last pending point are held back and replaced by the few that cover
  // the same pixels.
  void AddPolylinePoint(int32_t X, int32_t Y, TCanvas *ACanvas);
  // Lines are the pieces between line feeds. LineHeight is the height of
  // the whole text + 1, TotalHeight NLines x LineHeight, MaxWidth the widest
  // line's width (the whole text's when that is 0).
  void MeasureText(const std::string &Text, TCanvas *ACanvas, int32_t &NLines, int32_t &LineHeight,
                   int32_t &TotalHeight, int32_t &MaxWidth);

  // ---- mouse (plain stores) ----
  TMouseActMode MouseAction() const { return FMouseAction; }
  void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }
  bool MouseCursorFixed() const { return FMouseCursorFixed; }
  void SetMouseCursorFixed(bool Value) { FMouseCursorFixed = Value; }
  TColor MouseTraceColor() const { return FMouseTraceColor; }
  void SetMouseTraceColor(TColor Value) { FMouseTraceColor = Value; }
  bool MouseTraceInvert() const { return FMouseTraceInvert; }
  void SetMouseTraceInvert(bool Value) { FMouseTraceInvert = Value; }
  double PanGridDx() const { return FPanGridDx; }
  void SetPanGridDx(double Value) { FPanGridDx = Value; }
  double PanGridDy() const { return FPanGridDy; }
  void SetPanGridDy(double Value) { FPanGridDy = Value; }
  double PanGridOffsX() const { return FPanGridOffsX; }
  void SetPanGridOffsX(double Value) { FPanGridOffsX = Value; }
  double PanGridOffsY() const { return FPanGridOffsY; }
  void SetPanGridOffsY(double Value) { FPanGridOffsY = Value; }
  // The host arms the mouse box with msFirstCorner and resets it after
  // reading the corners: Left, Top = press corner (X1, Y1), Right, Bottom =
  // release corner (X2, Y2), control pixels.
  TMouseBoxState MouseBoxState() const { return FMouseBoxState; }
  void SetMouseBoxState(TMouseBoxState Value) { FMouseBoxState = Value; }
  TRect MouseBox() const { return FMouseBox; }
  // The recorded mouse trace (at most 5000 points).
  int32_t MouseTraceCount() const { return int32_t(FMouseTrace.size()); }
  // Point Index (0-based); a zeroed point outside.
  TkxTracePoint MouseTracePoint(int32_t Index) const {
    return Index >= 0 && Index < MouseTraceCount() ? FMouseTrace[size_t(Index)] : TkxTracePoint();
  }
  int32_t MouseX() const { return FMouseX; }
  int32_t MouseY() const { return FMouseY; }
  double MouseWorldX() const { return FMouseWorldX; }
  double MouseWorldY() const { return FMouseWorldY; }
  TZoomState ZoomState() const { return FZoomState; }

  // ---- events (Sender is the chart) ----
  TMouseMoveInChartEvent OnMouseMoveInChart;
  TZoomPanEvent OnZoomPan;
  TSelectRectEvent OnSelectRect;
  TSelectRectEvent OnRubberBand;
  TCrossHairMoveEvent OnCrossHairMove;
  TBeforeCrossHMoveEvent OnBeforeCrossHairMove;
  TTextLabelMoveEvent OnTextLabelMove;
  // Passed on from every axis scale with the chart as Sender.
  TScaleTickDrawnEvent OnScaleTickDrawn;
  TBeforeTickLabelEvent OnBeforeTickLabel;
  TRenderEvent OnBeforeRenderData;
  TRenderEvent OnDataRendered;
  TRenderEvent OnScalesRendered;
  TBeforeRenderCItemEvent OnBeforeRenderChartItem;
  TBeforeRenderTextEvent OnBeforeRenderText;

protected:
  friend class TJointLayers;
  // The contour plot runs its own paint around the chart's steps.
  friend class TContourPlot;
  void AssignTo(TPersistent *Dest) const override;
  // The mouse: pan, zoom, figures, drags, trace and mouse box by
  // MouseAction. Every press ends what an earlier press left and starts the
  // drag of the present MouseAction at the press position; the drag ends
  // with the left button's release or a move without it. The press that
  // completes a double click starts nothing and fires no OnMouseDown. A move
  // arriving while one is handled is dropped; each move ends with
  // OnMouseMoveInChart.
  void DblClick() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Leaves the share of a chart that is going away.
  void Notification(TComponent *AComponent, TOperation Operation) override;

  // ---- adders (the public ones are TKartex's); none paints ----
  // Mode is the coordinate mode stored in the annotation list; the data
  // list always stores world coordinates (mode 0).
  void AddMoveToItem(double X, double Y) { AddMoveToItem(0, X, Y); }
  void AddMoveToItem(int32_t X, int32_t Y) { AddMoveToItem(1, double(X), double(Y)); }
  void AddMoveToItem(int32_t X, double Y) { AddMoveToItem(4, double(X), Y); }
  void AddMoveToItem(uint8_t Mode, double X, double Y);
  void AddLineToItem(double X, double Y) { AddLineToItem(0, X, Y); }
  void AddLineToItem(int32_t X, double Y) { AddLineToItem(4, double(X), Y); }
  void AddLineToItem(uint8_t Mode, double X, double Y);
  void AddMarkItem(uint8_t MarkType, double X, double Y);
  void AddRectItem(double X1, double Y1, double X2, double Y2) { AddRectItem(0, X1, Y1, X2, Y2); }
  void AddRectItem(uint8_t Mode, double X1, double Y1, double X2, double Y2);
  void AddLineItem(double X1, double Y1, double X2, double Y2) { AddLineItem(0, X1, Y1, X2, Y2); }
  void AddLineItem(uint8_t Mode, double X1, double Y1, double X2, double Y2);
  // Empties the data list of the share (annotations, long texts and class
  // tables stay) and this chart's mouse trace.
  void ClearItems();
  // Shows the items after adding: this chart (with AutoRedraw only the
  // chart area is drawn again and copied to the screen, without the mouse
  // trace; otherwise a full paint), then the other charts of the share by
  // the repaint rule.
  void ShowItems();
  // Data item Index (0-based); a zeroed item (kind 0) outside the list.
  void GetItem(int32_t Index, TkxChartItem &Item) const;
  // Index of the data item of the kind (10 any, 11 any but move-to) and
  // class (255 any) whose first point lies nearest to (X, Y) in pixels of
  // the active layer, -1 when none qualifies; Distance in pixels (about
  // 1.3038e154 for none). Ties keep the lower index.
  int32_t FindClosestItem(uint8_t Kind, uint8_t ItemClass, double X, double Y,
                          bool OnlyVisibleLayers, double &Distance) const;
  int32_t FindClosestItem(uint8_t Kind, uint8_t ItemClass, double X, double Y,
                          double &Distance) const {
    return FindClosestItem(Kind, ItemClass, X, Y, false, Distance);
  }
  // Removes the data items of a class, keeping the others in order;
  // returns how many went. Capacity unchanged, nothing painted.
  int32_t RemoveItemsOfClass(uint8_t ItemClass);
  // Gives the charts of the share this chart's list (they hold one storage).
  void PropagateItems() {
    if (FUseDataOf != nullptr || !FDataUsers.empty())
      propagateShare();
  }

  // ---- ranges ----
  // Stores a layer's ranges (1..16) as they come, after PanLimits clamping
  // when Clamp: a span under 0.99 MinRange leaves its axis, a logarithmic
  // axis takes only ends >= 1e-100. Snapshot when PushHistory and an end
  // was stored; then the transforms.
  void ApplyLayerRange(int32_t Layer, bool PushHistory, long double LoX, long double LoY,
                       long double HiX, long double HiY, bool Clamp);
  // Layer 0: every layer; 1..16 that layer; others ignored. The range is
  // adjusted (SetLayerRangeAdjusted) and pushed to the history; then a
  // paint by the repaint rule unless loading.
  void SetRange(int32_t Layer, long double LoX, long double LoY, long double HiX, long double HiY);
  // Fits a layer (1..16) to its data items with Margin per cent on each
  // side (equal ends widened by 1; Isometric fits y) through SetLayerRange;
  // layer 0 fits every layer, each joined axis to the union of the visible
  // layers that follow it. Then a paint by the repaint rule.
  void AutoScaleLayer(int32_t Layer, double Margin, double MinSpanPct);
  void AutoScaleLayer(int32_t Layer, double Margin) { AutoScaleLayer(Layer, Margin, 0); }
  // The same for y only (the x ranges stay); a single layer also switches
  // Isometric off (stored only).
  void AutoScaleLayerY(int32_t Layer, double Margin, double MinSpanPct);
  void AutoScaleLayerY(int32_t Layer, double Margin) { AutoScaleLayerY(Layer, Margin, 0); }

  // The window exists (first parent or first paint by the window system).
  // This class keeps painting suppressed; descendants clear it.
  virtual void CreateWnd();
  // Nothing while invisible (and not designed), loading or suppressed;
  // otherwise the frame pass onto the control bitmap, the chart area
  // (background, data, mouse trace) into its bitmap and onto the control
  // bitmap, then the crosshairs, and the control bitmap onto the screen. A
  // paint asked for while one runs (by a handler or a setter it calls) is
  // not nested: it runs once after the running one. An exception from a
  // handler ends the paint and leaves nothing pending.
  void Paint() override;
  // The text labels 30 down to 1 onto ACanvas with the chart area's origin
  // at (Left, Top).
  void RenderTextLabels(TCanvas *ACanvas, int32_t Left, int32_t Top);
  // The layer whose transform places a text label attached to world
  // coordinates (drawing and dragging it): the label's own.
  virtual int32_t TextLabelLayer(const TCustomTextLabel &L) const { return L.Layer(); }
  // Whether later paints show the chart-area bitmap again without drawing
  // it anew (then nothing but the data may be drawn into it).
  virtual bool KeepsChartArea() const { return false; }
  bool PaintCoversImage() const override;
  // Made when a paint lets the control go of the control bitmap's pixels
  // (UnsharePicture): should the paint end by an exception (a handler's),
  // the control shows the control bitmap again (the last picture, but for
  // what the paint drew so far), not the pixels it let go of. Alive, when
  // given, tells whether the control still exists then.
  class ShownOnError {
  public:
    explicit ShownOnError(TCustomKartex &K, const bool *Alive = nullptr);
    ~ShownOnError();
    ShownOnError(const ShownOnError &) = delete;
    ShownOnError &operator=(const ShownOnError &) = delete;

  private:
    TCustomKartex &FK;
    const bool *FAlive;
    int FPending;
  };
  // The grid of the active layer's axes onto ACanvas (chart-area origin at
  // (Left, Top)); at most 1000 lines per direction and 1000 points.
  void RenderGrid(TCanvas *ACanvas, int32_t Left, int32_t Top);
  // The caption changed: repaint rule.
  void TextChanged() override;
  // The owner's handler of the 32 axis settings and their date formats:
  // synchronises every scale, re-applies every layer's range, paints.
  void ScalePropsChanged(TObject *Sender);
  void RepaintRule();
  bool WndCreated() const { return FWndCreated; }

  // Runs Body with painting suppressed and puts SuppressPaint back: through
  // its writer (ThroughWriter, a chart that painted paints once) or
  // directly. An exception restores it directly, without painting.
  template <typename F> void WithPaintSuppressed(bool ThroughWriter, F &&Body) {
    const bool saved = FSuppressPaint;
    SetSuppressPaint(true);
    try {
      Body();
    } catch (...) {
      FSuppressPaint = saved;
      throw;
    }
    if (ThroughWriter)
      SetSuppressPaint(saved);
    else
      FSuppressPaint = saved;
  }

  // ---- state (declaration order of the chart's data) ----
  // items
  std::shared_ptr<TKxItemStore> FData;
  TKxItemStore FAnnotations;
  int32_t FAllocSize = 1000;
  bool FDragInProgress = false;
  // The MouseAction of the left press still held (maNone: none). Moves act
  // only while it is the present MouseAction.
  TMouseActMode FDragAction = maNone;
  // Where the drag was last applied (the press at first): a move to the
  // same pixel changes nothing.
  TPoint FDragAt;
  struct PanStart {
    int32_t X = 0, Y = 0;
    double LoX = 0, LoY = 0, HiX = 0, HiY = 0;
  };
  std::array<PanStart, kxLayers + 1> FPanStart{};
  TLongTextArray FLongTexts;
  TLongTextArray FAnnotationLongTexts;
  bool FAnnotationMode = false;
  bool FRectTransparent = false;
  TZoomState FZoomState = zsNormal;
  TkxLayout FStandardLayout = kxl_X1Bottom_Y1Left;
  double FPanGridDx = 1.0, FPanGridDy = 1.0, FPanGridOffsX = 0.0, FPanGridOffsY = 0.0;
  TMouseBoxState FMouseBoxState = msNormal;
  int32_t FMouseX = 0, FMouseY = 0;
  bool FInMouseMoveMsg = false;
  TRect FMouseBox;
  std::vector<TkxTracePoint> FMouseTrace;
  TColor FMouseTraceColor = 0xFFFFFF;
  bool FMouseTraceInvert = true;
  int32_t FDragStartX = 0, FDragStartY = 0, FDragCurX = 0, FDragCurY = 0;
  TCustomKartex *FUseDataOf = nullptr;
  std::vector<TCustomKartex *> FDataUsers;
  std::array<bool, 256> FDataClassVisible{};
  std::array<bool, 256> FAnnotationClassVisible{};
  std::array<bool, kxLayers + 1> FLayerVisible{};
  // bitmaps: pixel aspect, chart area, control
  std::unique_ptr<TBitmap> FAspectBmp;
  std::unique_ptr<TBitmap> FChartBmp;
  std::unique_ptr<TBitmap> FCtrlBmp;
  std::unique_ptr<TJointLayers> FJointLayers;
  std::unique_ptr<TBakGndImg> FBackGroundImg;
  // The last picture loaded for the background.
  std::unique_ptr<TBitmap> FPictureBmp;
  int32_t FItemTag = 0;
  GridStyleType FGridStyle = gsNone;
  TColor FGridColor = clBlack;
  double FGridDx = 0.0, FGridDy = 0.0;
  int32_t FMarginLeft = 50, FMarginRight = 20, FMarginTop = 20, FMarginBottom = 40;
  int32_t FShadowWidth = 0;
  TShadowStyle FShadowStyle = ssFlying;
  TColor FShadowColor = clGrayText, FShadowBakColor = clBtnFace;
  TMouseActMode FMouseAction = maNone;
  bool FDblClicked = false;
  TColor FDataColor = clBlack, FChartFrameColor = clBlack, FFillColor = clSilver,
         FChartColor = clWhite;
  TPenStyle FPenStyle = psSolid;
  TColor FWindColor = clBtnFace;
  uint8_t FLineWidth = 1;
  int32_t FCaptionPosX = 0, FCaptionPosY = -16;
  TAlignment FCaptionAlignment = taRightJustify;
  TCaptionAnchorHoriz FCaptionAnchorHoriz = cahChartRight;
  TCaptionAnchorVert FCaptionAnchorVert = cavChartTop;
  int32_t FCaptionTrim = 100;
  uint8_t FClassDefault = 0;
  int32_t FActiveLayer = 1;
  std::array<bool, kxLayers + 1> FMouseAffectsLayer{};
  // transform of each layer (index 1..16): pixel = offset + (world - anchor)
  // * factor, world and anchor as ln on logarithmic axes
  std::array<long double, kxLayers + 1> FScaleFactX{}, FOffsetX{}, FAnchorX{};
  std::array<long double, kxLayers + 1> FScaleFactY{}, FOffsetY{}, FAnchorY{};
  double FMouseWorldX = 0, FMouseWorldY = 0;
  bool FMouseCursorFixed = true;
  std::array<std::unique_ptr<TCrossHair>, 4> FCrossHairs;
  std::array<std::unique_ptr<TTextLabel>, kxTextLabels> FTextLabels;
  std::array<TScale *, kxLayers> FScaleX{}, FScaleY{}; // owned through the component tree
  std::array<std::unique_ptr<TScalePropsHoriz>, kxLayers> FScalePropsX;
  std::array<std::unique_ptr<TScalePropsVert>, kxLayers> FScalePropsY;
  bool FAvoidDuplicateMarks = false;
  int32_t FMinDupMarkDist = 1;
  // What RenderItem last gave the canvas (Known* false: unknown), the
  // current point and the pending polyline (canvas pixels), and the
  // duplicate-mark grid ((Width + 2d) x (Height + 2d) mark types, -1 empty).
  struct TKxDrawState {
    TCanvas *Canvas = nullptr;
    bool KnownPenColor = false, KnownPenStyle = false, KnownBrushColor = false,
         KnownFontColor = false, KnownPenWidth = false;
    TColor PenColor = 0, BrushColor = 0, FontColor = 0;
    TPenStyle PenStyle = psSolid;
    int32_t PenWidth = 1;
    TPoint Cur;
    std::array<TPoint, 200> Poly{};
    int32_t PolyCount = 0;
    // Points after the last pending one in the same pixel column, held back
    // as their count, the range of all but the latest, and the latest y.
    int32_t RunLen = 0, RunMin = 0, RunMax = 0, RunLast = 0;
    // A line point that was not a number ended the line: the next point
    // of a line starts it again (see breakLine).
    bool LineBroken = false;
    std::vector<int32_t> DupGrid;
    int32_t DupCols = 0, DupRows = 0, DupDist = 1;
    // The bitmap whose canvas RenderDataToBitmap draws on (nullptr
    // otherwise): marks are stamped straight into its pixels.
    TBitmap *Bitmap = nullptr;
    // Where marks may be stamped (bitmap and clipping rectangle); not known
    // at the start of a pass and after a host handler ran.
    bool StampBoundsKnown = false;
    // Whether the bitmap and canvas allow stamping (found with the bounds),
    // and the bitmap and canvas they were found for.
    bool StampUsable = false;
    TBitmap *StampBitmap = nullptr;
    TCanvas *StampCanvas = nullptr;
    TRect StampBounds;
    uint8_t *StampBits = nullptr;
    int64_t StampStride = 0;
    // The sprite of the last stamped mark (index into FMarkSprites).
    size_t LastSprite = 0;
    // Per layer (1..16), for the items of a pass: the transform in double
    // precision (linear axes) and the ranges; taken when first needed and
    // forgotten with the stamp bounds.
    struct TLayerFacts {
      bool Known = false, LinearX = false, LinearY = false;
      double FactX = 0, OffsetX = 0, AnchorX = 0, FactY = 0, OffsetY = 0, AnchorY = 0;
      double SlackX0 = 0, SlackX1 = 0, SlackY0 = 0, SlackY1 = 0; // see kxPixelSlack
      double LoX = 0, HiX = 0, LoY = 0, HiY = 0;                 // ranges, low <= high
    };
    std::array<TLayerFacts, kxLayers + 1> Layers{};
  };
  // The pixels one mark symbol sets with one pen and brush, as offsets from
  // its centre and values in the bitmap's own 32-bit layout.
  struct TKxMarkSprite {
    uint8_t MarkType = 0;
    TColor PenColor = 0, BrushColor = 0;
    int32_t PenWidth = 0;
    TPenStyle PenStyle = psSolid;
    TBrushStyle BrushStyle = bsSolid;
    std::vector<int32_t> DX, DY;
    std::vector<uint32_t> Value;
    // Extent of the offsets, and the offsets in pixels of a bitmap of
    // Stride bytes per row.
    int32_t MinDX = 0, MaxDX = 0, MinDY = 0, MaxDY = 0;
    int64_t Stride = 0;
    std::vector<int64_t> Offset;
  };
  std::vector<TKxMarkSprite> FMarkSprites;
  // Draws a symbol mark (1..51) onto the drawing state's bitmap through its
  // sprite when the canvas allows it (32 bits per pixel, copy pen, no
  // origin shift); false: draw it on the canvas.
  bool stampMark(TCanvas *ACanvas, uint8_t MarkType, int32_t X, int32_t Y);
  // The marks of one compact block being stamped: the last position, and
  // for a sprite of one value the rows stamped in the present column.
  struct TKxMarkUnion;
  struct TKxMarkRun {
    bool Stamped = false, Checked = false, OneValue = false;
    int32_t LastX = 0, LastY = 0, Column = 0;
    std::array<uint64_t, 64> Seen{}; // rows 0..4095
    // Positions of a sprite of one value gathered by pixel column, written
    // as the union of their pixels (nullptr: stamped one by one).
    std::shared_ptr<TKxMarkUnion> Union;
  };
  // Marks of a batch of points (world XY, canvas pixels PX, PY where Ok;
  // In: whether each lies in the layer's ranges, nullptr: not known)
  // drawn as renderItem draws them: those in the layer's ranges, stamped
  // where the canvas allows, a mark that would stamp only pixels stamped
  // already in this run left out.
  void markBatch(TCanvas *ACanvas, uint8_t MarkType, const double *XY, const int32_t *PX,
                 const int32_t *PY, const uint8_t *Ok, const uint8_t *In, int32_t M,
                 const TKxDrawState::TLayerFacts &Facts, int32_t Layer, int64_t DX, int64_t DY,
                 TKxMarkRun &Run);
  // Forgets what a pass took from the canvas and the chart (a host handler
  // ran, or another pass begins).
  void forgetPassFacts();
  const TKxDrawState::TLayerFacts &passLayer(int32_t Layer) {
    const TKxDrawState::TLayerFacts &f = FDraw.Layers[size_t(std::clamp(Layer, 1, kxLayers))];
    return f.Known ? f : takeLayerFacts(Layer);
  }
  const TKxDrawState::TLayerFacts &takeLayerFacts(int32_t Layer);
  // RenderItem; the item is only read.
  void renderItem(TCanvas *ACanvas, const TkxChartItem &Item, int32_t Index, bool IsAnnotation,
                  const TLongTextArray &LongTexts, bool BlackWhite, int32_t Left, int32_t Top);
  // WorldToPixel through the pass's facts of the layer.
  void passWorldToPixel(int32_t Layer, const TKxDrawState::TLayerFacts &Facts, double X, double Y,
                        int32_t &PX, int32_t &PY);
  // A gap in a line (a point that is not a number): the pending polyline
  // is drawn, so the line ends at the point before the gap, and the next
  // point of a line (line-to or line-rel) only starts it again. A move
  // starts anew anyway and closes the gap.
  void breakLine(TCanvas *ACanvas);
  TKxDrawState FDraw;
  int32_t FSelectedCrossHair = 0, FSelectedLabel = 0;
  bool FAutoRedraw = true;
  std::unique_ptr<TFont> FTextFont;
  TTextBkg FTextBkStyle = tbClear;
  TAlignment FTextAlignment = taCenter;
  int32_t FAspectX = 36, FAspectY = 36;
  bool FIsometric = false;
  // zoom history: [layer 1..16][slot 1..16]; snapshots stored (at most 16)
  std::array<std::array<TkxZoomRect, kxZoomHistorySlots + 1>, kxLayers + 1> FZoomHistory{};
  int32_t FZoomHistoryIndex = 1;
  int32_t FZoomHistoryValid = 0;
  std::array<long double, 4> FPanLimits{}; // LoX, LoY, HiX, HiY
  bool FSuppressPaint = true;
  // Axis-setting notifications held back while a layout is applied.
  int32_t FScaleChangesHeld = 0;
  bool FScaleChangePending = false;
  // A paint (or the chart-area redraw) is running; a paint was asked for
  // meanwhile.
  bool FPainting = false;
  bool FPaintPending = false;
  // A range change asked for a paint that has not run yet (see
  // paintLater); every full paint clears it.
  mutable bool FPaintDue = false;

private:
  // The record an adder fills (zeroed; Kind, Layer, ItemClass, Tag, Color,
  // PenStyle and LineWidth set) and its storing into the list it goes to.
  TkxChartItem newItem(uint8_t Kind) const;
  void storeItem(TkxChartItem &It, uint8_t Mode);
  void addPoints(uint8_t Kind, uint8_t Mode, double X1, double Y1, double X2, double Y2);
  void propagateShare();
  // Takes this chart out of its share: a user leaves its owner keeping a
  // copy of the items; an owner's users each keep a copy.
  void leaveShare();
  void leaveOwner(bool KeepCopy);
  // Fits every layer's y range around its centre to the x range (through
  // the settings' range writers).
  void isometricRefit();
  // The y half-span that makes a layer of x span Span isometric; 0 for an
  // empty chart area.
  long double isometricHalfSpan(long double Span) const;
  // Paint by the repaint rule unless loading (after a range operation).
  void rangePaint();
  // A paint gathered with the others asked for before the event loop runs;
  // and the paint run now when one is due (before the bitmaps are read).
  void paintLater();
  void paintIfDue() const;
  // AutoScaleLayer / AutoScaleLayerY for all layers: extents merged into
  // the controllers of the visible layers; x only when DoX.
  void autoScaleAll(bool DoX, double Margin, double MinSpanPct);
  void setScaleProps(TScaleProps *Own, const TScaleProps *Value);
  void setCrossHair(int Index, const TCrossHair *Value);
  // Stores a margin or the shadow width and lays the axes out again
  // (Refit: the isometric fit first).
  void setMargin(const char *Property, int32_t &Field, int32_t Value, bool Refit);
  template <typename T> void setLook(T &Field, T Value);
  void sizeChartBitmap();
  // One pass over an item list: Texts 0 all items, 1 all but the text
  // kinds (7, 16), 2 only those; then the pending polyline.
  void renderPass(TCanvas *ACanvas, bool Annotations, int Texts, bool BlackWhite, int32_t Left,
                  int32_t Top);
  // Records From.. of a block (Count in all) drawn as renderItem draws them,
  // for as long as they are line-to or mark items in world coordinates of
  // Layer, of a visible class, whose pen (and, for line-to, brush) the
  // canvas holds already: the common case of long point series, without
  // the general set-up per item. Returns the first record not drawn.
  int32_t renderRun(TCanvas *ACanvas, const TkxChartItem *Items, int32_t From, int32_t Count,
                    int32_t Layer, const std::array<bool, 256> &Classes, bool BlackWhite,
                    int32_t Left, int32_t Top);
  // Items From.. of a compact block drawn as renderItem draws them, read
  // straight from its points, when the canvas holds their pen and brush
  // already; returns the first item (of the block) not drawn: From when the
  // general way must draw the next one.
  int32_t renderCompact(TCanvas *ACanvas, const TKxItemBlock &B, int32_t From,
                        const std::array<bool, 256> &Classes, bool BlackWhite, int32_t Left,
                        int32_t Top);
  // Whether items of this layer, class and pen draw on with the canvas's
  // present settings (line-to items: also the brush; marks: nothing
  // pending, no duplicate test, a symbol 1..51).
  bool drawsOn(TCanvas *ACanvas, int32_t Layer, uint8_t ItemClass, int32_t LineWidth, TColor Color,
               TPenStyle PenStyle, const std::array<bool, 256> &Classes, bool BlackWhite) const;
  bool lineOn(TColor FillColor) const;
  // Points J..M-1 of a batch (canvas pixels; Ok false: not known) that stay
  // in the column of the last pending point, taken into its held-back run;
  // returns the first point not taken (solid one-pixel copy pen only).
  int32_t columnStretch(const int32_t *PX, const int32_t *PY, const uint8_t *Ok, int32_t J,
                        int32_t M);
  bool markOn(int32_t MarkType) const;
  // A point of the pending polyline; Columns: the pen is solid, copy mode
  // and at most one pixel wide, so points of one pixel column may be
  // held back as a column run.
  void polylinePoint(int32_t X, int32_t Y, bool Columns, TCanvas *ACanvas);
  // A mark of a run at world (X, Y) of a layer: drawn when in its ranges.
  void runMark(TCanvas *ACanvas, uint8_t MarkType, const TKxDrawState::TLayerFacts &Facts,
               int32_t Layer, double X, double Y, int64_t DX, int64_t DY);
  // The chart-area bitmap drawn again (background and data) and shown at
  // (MarginLeft, MarginTop) with the crosshairs: ShowItems with AutoRedraw.
  void showChartArea();
  // The paint steps after the checks.
  void paintOnce();
  // Background, items and mouse trace into the chart-area bitmap Area.
  void renderChartArea(TBitmap *Area);
  // Whether a handler of the host runs during a paint (and may look at
  // the bitmaps meanwhile).
  bool hostSeesPaint() const;
  // Whether a crosshair is drawn over the shown picture.
  bool crossHairsShown() const;
  // RenderFrame leaving Covered (control pixels the caller paints over
  // afterwards, say the chart area) unfilled by the window colour.
  void renderFrame(TCanvas *ACanvas, const TRect &Covered);
  // Runs Body as a paint: a paint asked for meanwhile runs once after it
  // (and one asked for by that paint is dropped); an exception leaves
  // nothing pending.
  void guardedPaint(const std::function<void()> &Body);
  // The pending polyline: a point appended, and the held-back run of a
  // column turned into pending points.
  void appendPolylinePoint(int32_t X, int32_t Y, TCanvas *ACanvas);
  void flushColumnRun(TCanvas *ACanvas);
  // The checks of Paint: invisible and not designed, loading, suppressed.
  bool paintSkipped() const;
  // World point of the active layer on a canvas whose chart-area origin is
  // at (Left, Top).
  TPoint worldToCanvas(double WX, double WY, int32_t Left, int32_t Top) const;
  // SyncScale of both axes of every layer, the chart's size and the scale
  // margins that follow the chart's margins and shadow.
  void layoutScales();
  void installScaleEvents(TScale *Scale);
  // The chart area in control pixels, borders included.
  TRect chartAreaBounds() const;
  bool inChartArea(int32_t X, int32_t Y) const;
  void clampToChartArea(int32_t &X, int32_t &Y) const;
  // A line or rectangle in xor on the control's image (a second call
  // removes it).
  void xorFigure(bool Line, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // Start position and ranges of every layer for a drag.
  void recordPanStart(int32_t X, int32_t Y);
  // The steps of a mouse move after the re-entrancy guard.
  void mouseMoveSteps(TShiftState Shift, int32_t X, int32_t Y);
  // Whether a move with the left button held continues the drag of the
  // present MouseAction.
  bool dragHeld(bool LeftHeld) const { return LeftHeld && FDragAction == FMouseAction; }
  // Ends the drag of the last press (not a figure being drawn).
  void endDrag();
  // Removes a figure still drawn (drawn for the press FDragAction holds),
  // without its action.
  void dropFigure();
  // One move of a pan or zoom drag.
  void dragRangeStep(bool LeftHeld, int32_t X, int32_t Y);
  // Release of a rubber band, zoom window or selection rectangle.
  void releaseFigure(TMouseButton Button);
  // Chooses the crosshair nearest to (X, Y) and asks OnBeforeCrossHairMove;
  // true (and the drag started) when the move is allowed.
  bool chooseCrossHair(int32_t X, int32_t Y);
  void crossHairDragStep(bool LeftHeld, int32_t X, int32_t Y);
  // Chooses the visible label nearest to (X, Y) and starts its drag.
  void chooseLabel(int32_t X, int32_t Y);
  void labelDragStep(bool LeftHeld, int32_t X, int32_t Y);
  // A trace point at the mouse (clamped to the chart area) and its segment.
  void traceStep(int32_t X, int32_t Y);
  void showModeCursor(int32_t X, int32_t Y);
  // Control pixel of a text label's anchor by its AttachToData.
  TPoint labelPixel(const TCustomTextLabel &L) const;
  // The colours a black-on-white copy changes, stored and written back
  // directly (no setter, no paint; the scales synchronised).
  struct TKxColorStore {
    TColor Wind = 0, ChartFrame = 0, Chart = 0, Font = 0, Shadow = 0, ShadowBak = 0;
    std::array<TColor, kxLayers> ScaleX{}, FontX{}, ScaleY{}, FontY{};
  };
  void saveColorStore(TKxColorStore &S) const;
  void loadColorStore(const TKxColorStore &S);
  bool FWndCreated = false;
};

// The published chart. Stream defaults: the margins 50, 20, 20, 40 (left,
// right, top, bottom; LRim, RRim, TRim, BRim the same), DataColor,
// ChartFrameColor and GridColor clBlack, PenStyle psSolid, FillColor
// (TextBkColor) clSilver, ChartColor clWhite, WindColor clBtnFace,
// LineWidth 1, ShadowWidth 0; every other setting is always written but
// StandardLayout, never written (a layout only sets other settings, which
// are written one by one).
class ZYRCHARTING_EXPORT TKartex : public TCustomKartex {
  Q_OBJECT
  ZYR_PROP(INT, AllocSize)
  ZYR_PROP(BOOL, AutoRedraw)
  ZYR_PROP(BOOL, AvoidDuplicateMarks)
  ZYR_PROP(INT, MinDupMarkDist)
  ZYR_PROP_DEF(INT, MarginLeft, 50)
  ZYR_PROP_DEF(INT, LRim, 50)
  ZYR_PROP_DEF(INT, MarginRight, 20)
  ZYR_PROP_DEF(INT, RRim, 20)
  ZYR_PROP_DEF(INT, MarginTop, 20)
  ZYR_PROP_DEF(INT, TRim, 20)
  ZYR_PROP_DEF(INT, MarginBottom, 40)
  ZYR_PROP_DEF(INT, BRim, 40)
  ZYR_PROP_OBJECT(BackGroundImg, zyr::TBakGndImg)
  ZYR_PROP(INT, ClassDefault)
  ZYR_PROP_ENUM(GridStyle, zyr::kartex_enums::GridStyleType)
  ZYR_PROP(DOUBLE, GridDx)
  ZYR_PROP(DOUBLE, GridDy)
  ZYR_PROP(BOOL, Isometric)
  ZYR_PROP_DEF(COLOR, DataColor, clBlack)
  ZYR_PROP_ENUM_DEF(PenStyle, zyr::graphics_enums::TPenStyle, psSolid)
  ZYR_PROP_DEF(COLOR, ChartFrameColor, clBlack)
  ZYR_PROP_DEF(COLOR, FillColor, clSilver)
  ZYR_PROP_DEF(COLOR, TextBkColor, clSilver)
  ZYR_PROP_DEF(COLOR, ChartColor, clWhite)
  ZYR_PROP_DEF(COLOR, WindColor, clBtnFace)
  ZYR_PROP_DEF(COLOR, GridColor, clBlack)
  ZYR_PROP_OBJECT(JointLayers, zyr::TJointLayers)
  ZYR_PROP_DEF(INT, LineWidth, 1)
  ZYR_PROP(INT, CaptionPosX)
  ZYR_PROP(INT, CaptionPosY)
  ZYR_PROP_ENUM(CaptionAlignment, zyr::types_enums::TAlignment)
  ZYR_PROP_ENUM(CaptionAnchorHoriz, zyr::kartex_enums::TCaptionAnchorHoriz)
  ZYR_PROP_ENUM(CaptionAnchorVert, zyr::kartex_enums::TCaptionAnchorVert)
  ZYR_PROP(INT, CaptionTrim)
  ZYR_PROP(COLOR, MouseTraceColor)
  ZYR_PROP(BOOL, MouseTraceInvert)
  ZYR_PROP_OBJECT(CrossHair1, zyr::TCrossHair)
  ZYR_PROP_OBJECT(CrossHair2, zyr::TCrossHair)
  ZYR_PROP_OBJECT(CrossHair3, zyr::TCrossHair)
  ZYR_PROP_OBJECT(CrossHair4, zyr::TCrossHair)
  ZYR_PROP_ENUM(MouseAction, zyr::zyrbase_enums::TMouseActMode)
  ZYR_PROP(BOOL, MouseCursorFixed)
  ZYR_PROP(DOUBLE, PanGridDx)
  ZYR_PROP(DOUBLE, PanGridDy)
  ZYR_PROP(DOUBLE, PanGridOffsX)
  ZYR_PROP(DOUBLE, PanGridOffsY)
  ZYR_PROP_OBJECT(Scale1X, zyr::TScalePropsHoriz)
  ZYR_PROP_OBJECT(Scale2X, zyr::TScalePropsHoriz)
  ZYR_PROP_OBJECT(Scale3X, zyr::TScalePropsHoriz)
  ZYR_PROP_OBJECT(Scale4X, zyr::TScalePropsHoriz)
  ZYR_PROP_OBJECT(Scale1Y, zyr::TScalePropsVert)
  ZYR_PROP_OBJECT(Scale2Y, zyr::TScalePropsVert)
  ZYR_PROP_OBJECT(Scale3Y, zyr::TScalePropsVert)
  ZYR_PROP_OBJECT(Scale4Y, zyr::TScalePropsVert)
  Q_PROPERTY(zyr::kartex_enums::TkxLayout StandardLayout READ qtGetStandardLayout WRITE
                 qtSetStandardLayout STORED false)
  ZYR_PROP_ENUM_ACCESS_(StandardLayout, zyr::kartex_enums::TkxLayout)
  ZYR_PROP_DEF(INT, ShadowWidth, 0)
  ZYR_PROP_ENUM(ShadowStyle, zyr::zyrbase_enums::TShadowStyle)
  ZYR_PROP(COLOR, ShadowColor)
  ZYR_PROP(COLOR, ShadowBakColor)
  ZYR_PROP_REF(UseDataOf, zyr::TCustomKartex)
  ZYR_PROP_OBJECT(TextFont, zyr::TFont)
  ZYR_PROP_SET(TextFontStyle, TFontStyles, zyr::graphics_enums::TFontStyle)
  ZYR_PROP_ENUM(TextBkStyle, zyr::kartex_enums::TTextBkg)
  ZYR_PROP_ENUM(TextAlignment, zyr::types_enums::TAlignment)

public:

  explicit TKartex(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TKartex)
  ~TKartex() override;

  using TCustomKartex::ClearItems;
  using TCustomKartex::FindClosestItem;
  using TCustomKartex::GetItem;
  using TCustomKartex::RemoveItemsOfClass;
  using TCustomKartex::SetRange;
  using TCustomKartex::ShowItems;
  void AddMoveToItem(double X, double Y) { TCustomKartex::AddMoveToItem(X, Y); }
  void AddMoveToItem(int32_t X, int32_t Y) { TCustomKartex::AddMoveToItem(X, Y); }
  void AddMoveToItem(int32_t X, double Y) { TCustomKartex::AddMoveToItem(X, Y); }
  void AddLineToItem(double X, double Y) { TCustomKartex::AddLineToItem(X, Y); }
  void AddLineToItem(int32_t X, double Y) { TCustomKartex::AddLineToItem(X, Y); }
  void AddMarkItem(uint8_t MarkType, double X, double Y) {
    TCustomKartex::AddMarkItem(MarkType, X, Y);
  }
  void AddRectItem(double X1, double Y1, double X2, double Y2) {
    TCustomKartex::AddRectItem(X1, Y1, X2, Y2);
  }
  void AddLineItem(double X1, double Y1, double X2, double Y2) {
    TCustomKartex::AddLineItem(X1, Y1, X2, Y2);
  }
  void AutoScaleLayer(int32_t Layer, double Margin) {
    TCustomKartex::AutoScaleLayer(Layer, Margin);
  }
  void AutoScaleLayerY(int32_t Layer, double Margin) {
    TCustomKartex::AutoScaleLayerY(Layer, Margin);
  }

protected:
  // Painting starts (SuppressPaint cleared without painting).
  void CreateWnd() override;
};

} // namespace zyr

// The contour plot lives in this unit.
#include "charting/ZYR_kartex_contour.h"
