// The 3D surface plot: shows the values of a matrix as a shaded surface
// inside a bounding cube, seen under two view angles that the user turns by
// dragging with the mouse.
//
// Element (column ix, row iy) of SurfaceMatrix is the height over grid point
// (ix, iy): columns run along x, rows along y. The grid always fills the
// cube (model coordinates -150..150 on every axis); RangeXLow..RangeYHigh only
// label the x and y axes, RangeZLow..RangeZHigh map the heights onto the
// cube.
//
// Every paint draws the whole scene into an off-screen bitmap in painter's
// order (far cells first) and records, per grid point, the pixel it was
// drawn at and the sequence number of the cell drawn from it; the cell under
// the mouse is found from these grids.
#pragma once

#include "platform/ZYP_Published.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "base/ZYR_zyrcolors.h"
#include "charting/zyrcharting_export.h"
#include "numerics/ZYR_matrix.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

inline namespace plot3d_enums {
Q_NAMESPACE_EXPORT(ZYRCHARTING_EXPORT)

enum TColorCodingMode : uint8_t { ccmTwoColors, ccmThreeColors, ccmColorArray };
Q_ENUM_NS(TColorCodingMode)

enum TMeshKind : uint8_t { mkMesh, mkWaterfallHorz, mkWaterfallVert, mkWaterfallDiag, mkGrid };
Q_ENUM_NS(TMeshKind)

} // namespace plot3d_enums
// Axis of a tick label: 0 x axis, 1 y axis, 2 z axis.
using TP3ScaleKind = uint8_t;

// Fired during every drag step with the values about to be used; the
// references are the control's own centre, angles (degrees) and
// magnification, so a handler's changes take effect directly.
using TMouseActionEvent =
    std::function<void(TObject *Sender, int32_t &CenterX, int32_t &CenterY, double &RotXAngle,
                       double &RotZAngle, double &Magnification, TShiftState Shift)>;
// Fired before a cell is drawn; quad holds the pixel corners P1..P4 of cell
// (CellX, CellY). The handler may change the colour, or draw the cell
// itself and set Handled.
using TBeforeRenderPolygonEvent =
    std::function<void(TObject *Sender, TCanvas *Canvas, bool &Handled, int32_t CellX,
                       int32_t CellY, const TQuad &quad, TColor &color)>;
// Fired before a tick label is written; (ChartX, ChartY) is the tick's base
// on the axis.
using Tp3BeforeDrawScaleLabelEvent =
    std::function<void(TObject *Sender, TCanvas *Canvas, TP3ScaleKind ScaleType,
                       std::string &CurrentTickLabel, int32_t ChartX, int32_t ChartY)>;
// Fired on every mouse move: the cell under the mouse (1-based column and
// row of its first corner) or OverPlot false with 0 and 0.
using TMouseMoveOverPlotEvent = std::function<void(TObject *Sender, bool OverPlot,
                                                   TShiftState Shift, int32_t MouseCellX,
                                                   int32_t MouseCellY)>;

// Published: the settings below, always written. While a form is read,
// a low end (RangeXLow, ..., ColorScaleLow) is taken also where the high
// end, still the default, would refuse or change it; the high end read
// next puts the pair right.
class ZYRCHARTING_EXPORT TPlot3D : public TCustomControl {
  Q_OBJECT
  ZYR_PROP(BOOL, AutoCenter)
  ZYR_PROP_ENUM(BoundBoxStyle, zyr::zyrbase_enums::TBoundingBox)
  ZYR_PROP(STR, CaptionX)
  ZYR_PROP(STR, CaptionY)
  ZYR_PROP(STR, CaptionZ)
  ZYR_PROP(INT, CentX)
  ZYR_PROP(INT, CentY)
  ZYR_PROP(COLOR, ColorFrame)
  ZYR_PROP(COLOR, ColorBakGnd)
  ZYR_PROP(BOOL, ColorCodeAvg)
  ZYR_PROP_ENUM(ColorCodingMode, zyr::plot3d_enums::TColorCodingMode)
  ZYR_PROP(COLOR, ColorCubeFrame)
  ZYR_PROP(COLOR, ColorCubeHidLin)
  ZYR_PROP(COLOR, ColorCubeFaceLow)
  ZYR_PROP(COLOR, ColorCubeFaceHigh)
  ZYR_PROP(COLOR, ColorXCoords)
  ZYR_PROP(COLOR, ColorYCoords)
  ZYR_PROP(COLOR, ColorZCoords)
  ZYR_PROP(COLOR, ColorMesh)
  ZYR_PROP(COLOR, ColorHigh)
  ZYR_PROP(COLOR, ColorMid)
  ZYR_PROP(COLOR, ColorLow)
  ZYR_PROP(DOUBLE, ColorScaleLow)
  ZYR_PROP(DOUBLE, ColorScaleHigh)
  ZYR_PROP_ENUM(ColorScheme, zyr::zyrbase_enums::TColorScheme)
  ZYR_PROP(INT, DecPlaceX)
  ZYR_PROP(INT, DecPlaceY)
  ZYR_PROP(INT, DecPlaceZ)
  ZYR_PROP_ENUM(FrameStyle, zyr::zyrbase_enums::TFrameStyle)
  ZYR_PROP(INT, LabDistX)
  ZYR_PROP(INT, LabDistY)
  ZYR_PROP(INT, LabDistZ)
  ZYR_PROP(BOOL, MeshVisible)
  ZYR_PROP_ENUM(MeshKind, zyr::plot3d_enums::TMeshKind)
  ZYR_PROP(DOUBLE, Magnification)
  ZYR_PROP_ENUM(MouseAction, zyr::zyrbase_enums::TMouseActMode)
  ZYR_PROP(INT, MinTickX)
  ZYR_PROP(INT, MinTickY)
  ZYR_PROP(INT, MinTickZ)
  ZYR_PROP(DOUBLE, RangeXLow)
  ZYR_PROP(DOUBLE, RangeXHigh)
  ZYR_PROP(DOUBLE, RangeYLow)
  ZYR_PROP(DOUBLE, RangeYHigh)
  ZYR_PROP(DOUBLE, RangeZLow)
  ZYR_PROP(DOUBLE, RangeZHigh)
  ZYR_PROP(DOUBLE, ScaleFactX)
  ZYR_PROP(DOUBLE, ScaleFactY)
  ZYR_PROP(DOUBLE, ScaleFactZ)
  ZYR_PROP(DOUBLE, ViewAngleX)
  ZYR_PROP(DOUBLE, ViewAngleZ)
  ZYR_PROP(BOOL, VisibleXCoords)
  ZYR_PROP(BOOL, VisibleYCoords)
  ZYR_PROP(BOOL, VisibleZCoords)

public:
  // Sender and the canvas drawn on (the chart's render event of the same
  // name has four arguments).
  using TRenderEvent = std::function<void(TObject *Sender, TCanvas *Canvas)>;

  // 650 x 500 pixels, centred, a 1 x 1 surface, painting allowed.
  explicit TPlot3D(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TPlot3D)
  ~TPlot3D() override;
  // Sizes set while loading fire no resize: re-centres under AutoCenter.
  void Loaded() override;

  // ---- data ----
  // The heights. The host resizes and fills it; every change resets the
  // cube and resizes the recorded grids (unless painting is suppressed),
  // but does not paint: the host repaints.
  TMatrix *SurfaceMatrix() const { return FSurfaceMatrix; }
  // The colour table of ccmColorArray.
  TColorArray *ColorArray() const { return FColorArray; }
  // Recorded by the last paint, per grid point: pixel x, pixel y and the
  // sequence number of the cell drawn from it.
  const TIntMatrix *ScreenGridX() const { return FScreenX; }
  const TIntMatrix *ScreenGridY() const { return FScreenY; }
  const TIntMatrix *DrawOrderGrid() const { return FDrawOrder; }

  // ---- painting ----
  bool SuppressPaint() const { return FSuppressPaint; }
  // Clearing it runs the surface change handling and paints.
  void SetSuppressPaint(bool Value);
  // Each pair with equal ends becomes (Low - 0.5, High + 0.5); the ends are
  // not put in order. Paints.
  void SetRange(double XLow, double XHigh, double YLow, double YHigh, double ZLow, double ZHigh);
  // Draws the plot (cube, surface, axes) onto Canvas and records the grids.
  void RenderPlot3D(TCanvas *Canvas);
  // One axis from pixel A (value Low) to pixel B (value High); Axis 0 x,
  // 1 y, 2 z.
  void DrawAxis(TCanvas *Canvas, int32_t Axis, double Low, double High, TPoint A, TPoint B);

  // ---- geometry and colours ----
  // The colour of height z under ColorCodingMode and the colour scale range.
  TColor CalcColor(double z) const;
  // Decimal places of axis labels: DecPlaces unless it is -2; for -2 chosen
  // from |High - Low| (-2, exponent form, for spans of at least 1e6 or at
  // most 1e-4).
  static int32_t AutoDecPlaces(int32_t DecPlaces, double High, double Low);

  // ---- published settings ----
  bool AutoCenter() const { return FAutoCenter; }
  void SetAutoCenter(bool Value);
  TBoundingBox BoundBoxStyle() const { return FBoundBoxStyle; }
  void SetBoundBoxStyle(TBoundingBox Value) { changeAndPaint(FBoundBoxStyle, Value); }
  const std::string &CaptionX() const { return FCaption[0]; }
  void SetCaptionX(const std::string &Value) { changeAndPaint(FCaption[0], Value); }
  const std::string &CaptionY() const { return FCaption[1]; }
  void SetCaptionY(const std::string &Value) { changeAndPaint(FCaption[1], Value); }
  const std::string &CaptionZ() const { return FCaption[2]; }
  void SetCaptionZ(const std::string &Value) { changeAndPaint(FCaption[2], Value); }
  // Pixel position of the cube centre. Under AutoCenter writing either
  // re-centres instead (no paint); otherwise clamped to -Width..2 Width
  // (-Height..2 Height).
  int32_t CentX() const { return FCentX; }
  void SetCentX(int32_t Value);
  int32_t CentY() const { return FCentY; }
  void SetCentY(int32_t Value);
  TColor ColorFrame() const { return FColorFrame; }
  void SetColorFrame(TColor Value) { storeAndPaint(FColorFrame, Value); }
  TColor ColorBakGnd() const { return FColorBakGnd; }
  void SetColorBakGnd(TColor Value) { storeAndPaint(FColorBakGnd, Value); }
  // Colour a cell by the mean of its corners instead of their maximum.
  bool ColorCodeAvg() const { return FColorCodeAvg; }
  void SetColorCodeAvg(bool Value) { changeAndPaint(FColorCodeAvg, Value); }
  TColorCodingMode ColorCodingMode() const { return FColorCodingMode; }
  void SetColorCodingMode(TColorCodingMode Value) { changeAndPaint(FColorCodingMode, Value); }
  TColor ColorCubeFrame() const { return FColorCubeFrame; }
  void SetColorCubeFrame(TColor Value) { storeAndPaint(FColorCubeFrame, Value); }
  TColor ColorCubeHidLin() const { return FColorCubeHidLin; }
  void SetColorCubeHidLin(TColor Value) { storeAndPaint(FColorCubeHidLin, Value); }
  TColor ColorCubeFaceLow() const { return FColorCubeFaceLow; }
  void SetColorCubeFaceLow(TColor Value) { storeAndPaint(FColorCubeFaceLow, Value); }
  TColor ColorCubeFaceHigh() const { return FColorCubeFaceHigh; }
  void SetColorCubeFaceHigh(TColor Value) { storeAndPaint(FColorCubeFaceHigh, Value); }
  TColor ColorXCoords() const { return FColorCoords[0]; }
  void SetColorXCoords(TColor Value) { storeAndPaint(FColorCoords[0], Value); }
  TColor ColorYCoords() const { return FColorCoords[1]; }
  void SetColorYCoords(TColor Value) { storeAndPaint(FColorCoords[1], Value); }
  TColor ColorZCoords() const { return FColorCoords[2]; }
  void SetColorZCoords(TColor Value) { storeAndPaint(FColorCoords[2], Value); }
  TColor ColorMesh() const { return FColorMesh; }
  void SetColorMesh(TColor Value) { storeAndPaint(FColorMesh, Value); }
  TColor ColorHigh() const { return FColorHigh; }
  void SetColorHigh(TColor Value) { storeAndPaint(FColorHigh, Value); }
  TColor ColorMid() const { return FColorMid; }
  void SetColorMid(TColor Value) { storeAndPaint(FColorMid, Value); }
  TColor ColorLow() const { return FColorLow; }
  void SetColorLow(TColor Value) { storeAndPaint(FColorLow, Value); }
  // The heights mapped onto the colours; High is accepted only above Low
  // and Low only below High.
  double ColorScaleLow() const { return FColorScaleLow; }
  void SetColorScaleLow(double Value);
  double ColorScaleHigh() const { return FColorScaleHigh; }
  void SetColorScaleHigh(double Value);
  // Stored and repainted; the drawn colours do not depend on it.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value) { changeAndPaint(FColorScheme, Value); }
  // -2..12; -2 chooses the decimals from the axis range (AutoDecPlaces).
  int32_t DecPlaceX() const { return FDecPlace[0]; }
  void SetDecPlaceX(int32_t Value) { setDecPlace(0, Value); }
  int32_t DecPlaceY() const { return FDecPlace[1]; }
  void SetDecPlaceY(int32_t Value) { setDecPlace(1, Value); }
  int32_t DecPlaceZ() const { return FDecPlace[2]; }
  void SetDecPlaceZ(int32_t Value) { setDecPlace(2, Value); }
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value) { changeAndPaint(FFrameStyle, Value); }
  // Distance in pixels of the axis captions from their axes, at most the
  // largest control either way.
  int32_t LabDistX() const { return FLabDist[0]; }
  void SetLabDistX(int32_t Value) { setLabDist(0, Value); }
  int32_t LabDistY() const { return FLabDist[1]; }
  void SetLabDistY(int32_t Value) { setLabDist(1, Value); }
  int32_t LabDistZ() const { return FLabDist[2]; }
  void SetLabDistZ(int32_t Value) { setLabDist(2, Value); }
  // Outline of the cells in ColorMesh (mkMesh only; the other kinds always
  // draw their mesh lines).
  bool MeshVisible() const { return FMeshVisible; }
  void SetMeshVisible(bool Value) { changeAndPaint(FMeshVisible, Value); }
  TMeshKind MeshKind() const { return FMeshKind; }
  void SetMeshKind(TMeshKind Value) { changeAndPaint(FMeshKind, Value); }
  // 0.1..5.0.
  double Magnification() const { return FMagnification; }
  void SetMagnification(double Value);
  // maRotate, maRotXOnly, maRotZOnly, maZoom, maPan and maRotAndZoom act;
  // other values do nothing.
  TMouseActMode MouseAction() const { return FMouseAction; }
  void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }
  // Intervals asked of the tick planner, 2..20.
  int32_t MinTickX() const { return FMinTick[0]; }
  void SetMinTickX(int32_t Value) { setMinTick(0, Value); }
  int32_t MinTickY() const { return FMinTick[1]; }
  void SetMinTickY(int32_t Value) { setMinTick(1, Value); }
  int32_t MinTickZ() const { return FMinTick[2]; }
  void SetMinTickZ(int32_t Value) { setMinTick(2, Value); }
  // Axis ranges; an end set equal to the other end moves 1 away from it.
  double RangeXLow() const { return FRange[0]; }
  void SetRangeXLow(double Value) { setRangeEnd(0, Value); }
  double RangeXHigh() const { return FRange[1]; }
  void SetRangeXHigh(double Value) { setRangeEnd(1, Value); }
  double RangeYLow() const { return FRange[2]; }
  void SetRangeYLow(double Value) { setRangeEnd(2, Value); }
  double RangeYHigh() const { return FRange[3]; }
  void SetRangeYHigh(double Value) { setRangeEnd(3, Value); }
  double RangeZLow() const { return FRange[4]; }
  void SetRangeZLow(double Value) { setRangeEnd(4, Value); }
  double RangeZHigh() const { return FRange[5]; }
  void SetRangeZHigh(double Value) { setRangeEnd(5, Value); }
  // Stretch factors of the projection, without limits.
  double ScaleFactX() const { return FScaleFact[0]; }
  void SetScaleFactX(double Value) { setScaleFact(0, Value); }
  double ScaleFactY() const { return FScaleFact[1]; }
  void SetScaleFactY(double Value) { setScaleFact(1, Value); }
  double ScaleFactZ() const { return FScaleFact[2]; }
  void SetScaleFactZ(double Value) { setScaleFact(2, Value); }
  // Degrees; above 360 and below 0 wrapped into 0..360 (360 stays).
  double ViewAngleX() const { return FViewAngle[0]; }
  void SetViewAngleX(double Value) { setViewAngle(0, Value); }
  double ViewAngleZ() const { return FViewAngle[2]; }
  void SetViewAngleZ(double Value) { setViewAngle(2, Value); }
  bool VisibleXCoords() const { return FVisibleCoords[0]; }
  void SetVisibleXCoords(bool Value) { storeAndPaint(FVisibleCoords[0], Value); }
  bool VisibleYCoords() const { return FVisibleCoords[1]; }
  void SetVisibleYCoords(bool Value) { storeAndPaint(FVisibleCoords[1], Value); }
  bool VisibleZCoords() const { return FVisibleCoords[2]; }
  void SetVisibleZCoords(bool Value) { storeAndPaint(FVisibleCoords[2], Value); }

  // ---- events ----
  TRenderEvent OnDataRendered;
  TMouseActionEvent OnMouseAction;
  TBeforeRenderPolygonEvent OnBeforeRenderPolygon;
  Tp3BeforeDrawScaleLabelEvent OnBeforeDrawScaleLabel;
  TMouseMoveOverPlotEvent OnMouseMoveOverPlot;
  TZoomPanEvent OnZoomPan;

protected:
  void Paint() override;
  // Re-centres under AutoCenter, then fires OnResize.
  void Resize() override;
  // The inherited handling, the drag actions, then the cell search.
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

private:
  // Pixel of model point (X, Y, Z), cube units -150..150.
  TPoint project(double X, double Y, double Z) const;
  // Model x of grid column ix, model y of grid row iy, model z of height z.
  double gridModelX(int32_t ix) const;
  double gridModelY(int32_t iy) const;
  double modelZ(double z) const { return z * FZFactor + FZOffset; }
  void paintPlot();
  void surfaceChanged();
  void calcRotationMatrix();
  void calcZMapping();
  void setCubeCorners();
  void recenter();
  void dragStep(TShiftState Shift, int32_t X, int32_t Y);
  void rotateStep(TShiftState Shift, int32_t X, int32_t Y, bool Limited);
  void zoomStep(TShiftState Shift, int32_t Y);
  void findCellUnderMouse(TShiftState Shift, int32_t X, int32_t Y);
  void drawCube(TCanvas *Canvas, int32_t o, int32_t s);
  void drawSurface(TCanvas *Canvas);
  void drawAxes(TCanvas *Canvas, int32_t o);
  double cornerDepth(int32_t c) const;
  TPoint cornerPixel(int32_t c) const;

  template <typename T> void storeAndPaint(T &Field, T Value) {
    Field = Value;
    paintPlot();
  }
  template <typename T> void changeAndPaint(T &Field, const T &Value) {
    if (AssignIfChanged(Field, Value))
      paintPlot();
  }
  void finishRotation(TShiftState Shift);
  void setDecPlace(int32_t i, int32_t Value);
  void setLabDist(int32_t i, int32_t Value);
  void setMinTick(int32_t i, int32_t Value);
  void setRangeEnd(int32_t i, double Value);
  void setScaleFact(int32_t i, double Value);
  void setViewAngle(int32_t i, double Value);

  TMatrix *FSurfaceMatrix = nullptr;
  TIntMatrix *FScreenX = nullptr;
  TIntMatrix *FScreenY = nullptr;
  TIntMatrix *FDrawOrder = nullptr;
  TColorArray *FColorArray = nullptr;
  std::unique_ptr<TBitmap> FBitmap;

  // Angles about x, y (always 0) and z, degrees, and the limits of maRotate.
  std::array<double, 3> FViewAngle{60, 0, 15};
  std::array<double, 3> FRotLimitLow{0, 0, 0};
  std::array<double, 3> FRotLimitHigh{360, 360, 360};
  double FRot[3][3] = {};
  double FMagnification = 1.0;
  int32_t FCentX = 0;
  int32_t FCentY = 0;
  // RangeZLow..RangeZHigh onto -150..150.
  double FZFactor = 150;
  double FZOffset = 0;
  double FCube[8][3] = {};

  // Drag start, recorded while no button is down.
  int32_t FStartMouseX = 0;
  int32_t FStartMouseY = 0;
  double FStartMagnification = 1.0;
  double FStartAngleX = 60;
  double FStartAngleZ = 15;
  int32_t FStartCentX = 0;
  int32_t FStartCentY = 0;

  bool FSuppressPaint = true;
  bool FInPaint = false;
  // The grids hold what a paint recorded for the current surface size.
  bool FGridsValid = false;

  bool FAutoCenter = true;
  TBoundingBox FBoundBoxStyle = bbFaces;
  std::array<std::string, 3> FCaption{"X", "Y", "Z"};
  TColor FColorFrame = clBlack;
  TColor FColorBakGnd = clWhite;
  bool FColorCodeAvg = false;
  TColorCodingMode FColorCodingMode = ccmTwoColors;
  TColor FColorCubeFrame = 0x404040;
  TColor FColorCubeHidLin = 0xB0B0B0;
  TColor FColorCubeFaceLow = 0xC0C0C0;
  TColor FColorCubeFaceHigh = 0xFEEEEE;
  std::array<TColor, 3> FColorCoords{0x0000FF, 0xFF0000, 0x000000};
  TColor FColorMesh = clBlack;
  TColor FColorHigh = 0x00FFFF;
  TColor FColorMid = 0xFF0000;
  TColor FColorLow = 0x000000;
  double FColorScaleLow = 0;
  double FColorScaleHigh = 100;
  TColorScheme FColorScheme = csSystem;
  std::array<int32_t, 3> FDecPlace{1, 1, -2};
  TFrameStyle FFrameStyle = fsLowered;
  std::array<int32_t, 3> FLabDist{40, 40, 20};
  bool FMeshVisible = true;
  TMeshKind FMeshKind = mkMesh;
  TMouseActMode FMouseAction = maRotate;
  std::array<int32_t, 3> FMinTick{3, 3, 3};
  // XLow, XHigh, YLow, YHigh, ZLow, ZHigh.
  std::array<double, 6> FRange{-1, 1, -1, 1, -1, 1};
  std::array<double, 3> FScaleFact{1.0, 1.0, 1.0};
  std::array<bool, 3> FVisibleCoords{true, true, true};
};

} // namespace zyr
