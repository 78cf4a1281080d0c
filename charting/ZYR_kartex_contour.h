// The contour plot: a chart that shows a function z = f(x, y) which the host
// supplies pivot by pivot. A regular grid of pivots is laid over layer 1's
// x and y ranges; OnEstimateZVal gives the z value (and a mask byte) of
// each pivot, and the grid is painted into the chart-area bitmap as iso
// dots (the levels IsoLow, IsoLow + IsoDist, ... where they cross the grid)
// or as a colour surface, with or without bilinear interpolation. Masked
// pivots are left out, painted over or inverted. The chart's items,
// annotations and text labels are drawn on top; an attached TColorScale
// serves as a legend that follows the colour table and the iso range.
//
// Estimating and painting the grid is the expensive part: it runs only when
// the re-render flag is set (by the setters below, range and size changes,
// Recalculate, colour-table and label changes). Otherwise a paint reuses
// the chart-area bitmap of the last pass, so moving a crosshair costs no
// estimation.
#pragma once

#include "platform/ZYP_Published.h"

#include <cstdint>
#include <functional>
#include <memory>

#include "base/ZYR_dstruct_bits.h"
#include "base/ZYR_zyrcolors.h"
#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_kartex.h"
#include "numerics/ZYR_matrix.h"

namespace zyr {

class TColorScale;

inline namespace contour_enums {
Q_NAMESPACE_EXPORT(ZYRCHARTING_EXPORT)

// How the grid is painted: coloured iso dots, iso dots in ColorArray[1],
// an interpolated colour surface, one colour per pivot cell, and one colour
// per pivot cell with the cells below IsoLow left unpainted.
enum TContourPlotMode : uint8_t {
  cpmDots,
  cpmMonoDots,
  cpmColorSurface,
  cpmColorSurfNoIp,
  cpmColorSurfNoIpTransp
};
Q_ENUM_NS(TContourPlotMode)

} // namespace contour_enums

// Asked for each pivot: x, y its world position, pivx 1..NumPivotsX and
// pivy 1..NumPivotsY its indices. z comes in as 0, Mask as the pivot's
// stored mask: 0 normal, 1 cell not painted, 2..254 cell painted over in
// MaskColors[Mask], 255 cell inverted after painting.
using TEstimateZValEvent = std::function<void(TObject *Sender, double x, double y, int32_t pivx,
                                              int32_t pivy, double &z, uint8_t &Mask)>;

//
// Published: its own settings, always written (PivotResolution never: it
// follows from the pivot counts, and reading it would replace them), then
// the chart's settings it shows, with the chart's stream defaults.
class ZYRCHARTING_EXPORT TContourPlot : public TCustomKartex {
  Q_OBJECT
  ZYR_PROP_ENUM(PlotMode, zyr::contour_enums::TContourPlotMode)
  ZYR_PROP(INT, NumPivotsX)
  ZYR_PROP(INT, NumPivotsY)
  ZYR_PROP_NOSTORE(INT, PivotResolution)
  ZYR_PROP(DOUBLE, IsoLow)
  ZYR_PROP(DOUBLE, IsoHigh)
  ZYR_PROP(DOUBLE, IsoDist)
  ZYR_PROP(BOOL, Enabled)
  ZYR_PROP_REF(AttachedColorScale, zyr::TColorScale)
  ZYR_PROP(BOOL, Isometric)
  ZYR_PROP_DEF(COLOR, ChartColor, clWhite)
  ZYR_PROP_DEF(COLOR, ChartFrameColor, clBlack)
  ZYR_PROP_DEF(INT, MarginLeft, 50)
  ZYR_PROP_DEF(INT, MarginRight, 20)
  ZYR_PROP_DEF(INT, MarginTop, 20)
  ZYR_PROP_DEF(INT, MarginBottom, 40)
  ZYR_PROP_DEF(INT, ShadowWidth, 0)
  ZYR_PROP_OBJECT(ScaleX, zyr::TScalePropsHoriz)
  ZYR_PROP_OBJECT(ScaleY, zyr::TScalePropsVert)
  ZYR_PROP_OBJECT(CrossHair, zyr::TCrossHair)
  ZYR_PROP(DOUBLE, PanGridDx)
  ZYR_PROP(DOUBLE, PanGridDy)
  ZYR_PROP(DOUBLE, PanGridOffsX)
  ZYR_PROP(DOUBLE, PanGridOffsY)
  ZYR_PROP(INT, CaptionPosX)
  ZYR_PROP(INT, CaptionPosY)
  ZYR_PROP_ENUM(CaptionAlignment, zyr::types_enums::TAlignment)
  ZYR_PROP_ENUM(CaptionAnchorHoriz, zyr::kartex_enums::TCaptionAnchorHoriz)
  ZYR_PROP_ENUM(CaptionAnchorVert, zyr::kartex_enums::TCaptionAnchorVert)
  ZYR_PROP(INT, CaptionTrim)
  ZYR_PROP(INT, ClassDefault)
  ZYR_PROP_ENUM(MouseAction, zyr::zyrbase_enums::TMouseActMode)
  ZYR_PROP(BOOL, MouseCursorFixed)
  ZYR_PROP(COLOR, MouseTraceColor)
  ZYR_PROP(BOOL, MouseTraceInvert)
  ZYR_PROP_ENUM(ShadowStyle, zyr::zyrbase_enums::TShadowStyle)
  ZYR_PROP(COLOR, ShadowColor)
  ZYR_PROP(COLOR, ShadowBakColor)
  ZYR_PROP_OBJECT(TextFont, zyr::TFont)
  ZYR_PROP_SET(TextFontStyle, TFontStyles, zyr::graphics_enums::TFontStyle)
  ZYR_PROP_ENUM(TextBkStyle, zyr::kartex_enums::TTextBkg)
  ZYR_PROP_DEF(COLOR, TextBkColor, clSilver)
  ZYR_PROP_ENUM(TextAlignment, zyr::types_enums::TAlignment)
  ZYR_PROP_DEF(COLOR, WindColor, clBtnFace)

public:
  // The plot's Enabled (whether the host is asked for values) stands in
  // for the control's in the form resource, and is always written.
  Q_INVOKABLE bool qtStoredEnabled() const { return true; }

  // The chart with layer 1 only (-5.2 .. 5.2 both ways), pivots every 5
  // pixels of the chart area, the colour surface from -1 to 1 in steps of
  // 0.1; painting starts when the window exists.
  explicit TContourPlot(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TContourPlot)
  ~TContourPlot() override;

  // From another TContourPlot: plot mode, both grids, colour tables, pivot
  // counts, iso levels (IsoHigh kept above IsoLow), the re-render flag,
  // OnEstimateZVal and OnProgress; then the chart's Assign; then paints.
  // Enabled and AttachedColorScale stay. Other sources: the chart's Assign.
  void Assign(const TPersistent *Source) override;

  // ---- the grid ----
  // 2..1000; every write rebuilds both grids (z 0, every mask 0), sets the
  // re-render flag and paints.
  int32_t NumPivotsX() const { return FNumPivotsX; }
  void SetNumPivotsX(int32_t Value);
  int32_t NumPivotsY() const { return FNumPivotsY; }
  void SetNumPivotsY(int32_t Value);
  // The grid's density: writing R (held to 10..5000) gives R div 5 + 1
  // pivots along the chart area's longer side and proportionally fewer
  // across (each count held to 2..1000); reads 5 x the larger count.
  int32_t PivotResolution() const;
  void SetPivotResolution(int32_t Value);
  // The z values and masks of the last estimation (column ix, row iy).
  const TMatrix *ZGrid() const { return FZGrid.get(); }
  const TByteMatrix *MaskGrid() const { return FMaskGrid.get(); }

  // ---- levels and colours ----
  // IsoLow is the lowest iso level and the value of colour 1, IsoHigh the
  // value of the last colour; IsoHigh stays above IsoLow (writing one end
  // at or beyond the other moves the other to one unit beyond). IsoDist is
  // the spacing of the levels: n = Round((IsoHigh - IsoLow) / IsoDist)
  // levels, none when IsoDist <= 0. A value that is not a finite number,
  // and an end that leaves no finite number for the other end beyond it,
  // raise ERangeError.
  double IsoLow() const { return FIsoLow; }
  void SetIsoLow(double Value);
  double IsoHigh() const { return FIsoHigh; }
  void SetIsoHigh(double Value);
  double IsoDist() const { return FIsoDist; }
  void SetIsoDist(double Value);
  TContourPlotMode PlotMode() const { return FPlotMode; }
  // Values beyond cpmColorSurfNoIpTransp are ignored.
  void SetPlotMode(TContourPlotMode Value);
  // The colours of levels and surface (owned; 1000 colours at creation).
  // Every change updates the attached colour scale and repaints.
  TColorArray *ColorArray() const { return FColorArray.get(); }
  // The colours of mask values 2..254 (owned, 255 entries): 2..17 the 16
  // basic colours (black, maroon, green, olive, navy, purple, teal, grey,
  // silver, red, lime, yellow, blue, fuchsia, aqua, white), the rest a ramp
  // from black over blue, green, red and yellow to white.
  TColorArray *MaskColors() const { return FMaskColors.get(); }

  // False: the host is not asked and every z is 0 (masks keep their
  // values), from the next estimation on. Writing it repaints without
  // estimating. The control itself stays enabled.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);

  // The legend kept in step (not owned): IsoLow, IsoHigh and ColorArray
  // changes copy the colour table into it and set its range to IsoLow ..
  // IsoHigh. Attaching copies nothing. Forgotten when it is freed.
  TColorScale *AttachedColorScale() const { return FAttachedColorScale; }
  void SetAttachedColorScale(TColorScale *Value);

  // ---- operations ----
  // Layer 1's ranges (through the chart's SetRange), re-rendered.
  void SetRange(long double LoX, long double LoY, long double HiX, long double HiY);
  // Asks the host again for every pivot and paints: call it when the
  // function changed.
  void Recalculate();
  // The chart's ShowItems; the items are drawn with the surface, so it is
  // rendered again.
  void ShowItems();

  // The data area: when the re-render flag is set, or the target is not
  // the chart-area bitmap (a copy), OnBeforeRenderData, the estimation, the
  // surface, the chart's items and the text labels (placed by layer 1);
  // then OnDataRendered and the chart-area frame. The flag is cleared by a
  // pass into the chart-area bitmap (unless something asked for another
  // pass meanwhile). A pass started while one runs (from a handler or the
  // message loop) draws no surface. Painting a bitmap that is not 32 bits
  // per pixel converts it to 32 bits.
  void RenderDataToBitmap(TBitmap *Bitmap, int32_t Left, int32_t Top, bool BlackWhite,
                          bool NoGrid) override;
  // Clearing it sets the re-render flag and paints.
  void SetSuppressPaint(bool Value) override;
  // The chart's transforms; a change of layer 1's transform or of the
  // chart area's size sets the re-render flag.
  void CalcScaleFactors() override;

  // ---- looks that the surface depends on: store, re-render, paint ----
  void SetChartColor(TColor Value);
  void SetChartFrameColor(TColor Value);
  void SetMarginLeft(int32_t Value);
  void SetMarginRight(int32_t Value);
  void SetMarginTop(int32_t Value);
  void SetMarginBottom(int32_t Value);
  void SetShadowWidth(int32_t Value);

  // Layer 1's axis settings and crosshair 1.
  TScalePropsHoriz *ScaleX() const { return Scale1X(); }
  void SetScaleX(const TScalePropsHoriz *Value) { SetScale1X(Value); }
  TScalePropsVert *ScaleY() const { return Scale1Y(); }
  void SetScaleY(const TScalePropsVert *Value) { SetScale1Y(Value); }
  TCrossHair *CrossHair() const { return CrossHair1(); }
  void SetCrossHair(const TCrossHair *Value) { SetCrossHair1(Value); }

  // The chart's item operations, for annotating the plot.
  using TCustomKartex::AddLineItem;
  using TCustomKartex::AddLineToItem;
  using TCustomKartex::AddMarkItem;
  using TCustomKartex::AddMoveToItem;
  using TCustomKartex::AddRectItem;
  using TCustomKartex::ClearItems;
  using TCustomKartex::FindClosestItem;
  using TCustomKartex::GetItem;
  using TCustomKartex::RemoveItemsOfClass;

  TEstimateZValEvent OnEstimateZVal;
  // 0..100 while the grid is estimated (the message loop runs once every
  // NumPivotsX div 100 columns, at least once per column, except in a paint
  // the toolkit asked for: see TApplication::ProcessMessages), then about
  // 70 to 85 while the surface and 85 to 100 while the masks are painted.
  TOnPercentDoneEvent OnProgress;

protected:
  void AssignTo(TPersistent *Dest) const override;
  // Painting starts (with the re-render flag set).
  void CreateWnd() override;
  // Nothing while invisible (and not designed), loading or suppressed;
  // otherwise the frame pass, the chart area (background only when the
  // re-render flag is set, then RenderDataToBitmap), the crosshairs and the
  // picture onto the screen. No mouse trace. A paint asked for while one
  // runs shows the last picture and runs once after it (without a second
  // estimation unless something changed); a plot freed meanwhile ends the
  // paint without touching its memory.
  void Paint() override;
  // The size changed: re-render flag, then OnResize.
  void Resize() override;
  void Notification(TComponent *AComponent, TOperation Operation) override;
  // Labels attached to world coordinates are placed by layer 1.
  int32_t TextLabelLayer(const TCustomTextLabel &) const override { return 1; }
  // The surface stays in the chart-area bitmap between passes.
  bool KeepsChartArea() const override { return true; }
  bool PaintCoversImage() const override;

  // Asks the host for every pivot (column by column), with progress and
  // the message loop. False when the pass must end: the plot was freed, or
  // the pivot counts changed meanwhile.
  bool EstimateGrid();
  // Paints the grid into the bitmap's pixels by PlotMode, then the masks;
  // (Left, Top) is the chart area's origin on the bitmap. False when the
  // plot was freed by a progress handler.
  bool RenderSurface(TBitmap *Bitmap, int32_t Left, int32_t Top);

private:
  // Layer 1's transform and the chart area's size: what the surface's
  // pixels depend on.
  struct TGeometry {
    long double FX = 0, OX = 0, AX = 0, FY = 0, OY = 0, AY = 0;
    bool LogX = false, LogY = false;
    int32_t W = -1, H = -1;
    bool operator==(const TGeometry &o) const {
      return FX == o.FX && OX == o.OX && AX == o.AX && FY == o.FY && OY == o.OY && AY == o.AY &&
             LogX == o.LogX && LogY == o.LogY && W == o.W && H == o.H;
    }
    bool operator!=(const TGeometry &o) const { return !(*this == o); }
  };
  TGeometry currentGeometry() const;
  // Sets the re-render flag (and counts the request, so that a pass
  // running meanwhile leaves it set).
  void invalidateSurface();
  void rebuildGrids();
  void updateAttachedScale();
  // The steps of Paint after the checks; false when the plot was freed.
  bool paintOnce();
  // The last picture onto the screen again (a paint that cannot run now).
  void showLastPicture();
  // The data-area frame in ChartFrameColor.
  void drawAreaFrame(TCanvas &C, int32_t Left, int32_t Top);
  bool showEstimateProgress(int32_t PercentDone);

  std::unique_ptr<TColorArray> FColorArray;
  std::unique_ptr<TColorArray> FMaskColors;
  std::unique_ptr<TMatrix> FZGrid;
  std::unique_ptr<TByteMatrix> FMaskGrid;
  int32_t FNumPivotsX = 2, FNumPivotsY = 2;
  double FIsoLow = -1.0, FIsoHigh = 1.0, FIsoDist = 0.1;
  bool FEnabled = true;
  TContourPlotMode FPlotMode = cpmColorSurface;
  TColorScale *FAttachedColorScale = nullptr;
  bool FReRender = true;
  uint64_t FReRenderRequests = 0;
  // The geometry of the last pass into the chart-area bitmap.
  TGeometry FPassGeometry;
  // A pass (estimation and surface) is running.
  bool FBusy = false;
  // False once the plot is being destroyed; held by the running pass.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace zyr
