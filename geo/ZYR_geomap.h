// TGeoMap: a control that shows a raster map image and relates its pixels
// to geographic positions through one of six calibration models.
//
// Pixels are those of the map image at its own size: x to the right, y
// downward, origin at the top-left pixel. Latitudes and longitudes are
// decimal degrees, north and east positive; lengths are metres.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "geo/ZYR_geobasics.h"
#include "geo/zyrgeo_export.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_TextFile.h"
#include "platform/ZYP_Types.h"

namespace zyr {

class TMatrix;
class TStream;

// Raised by TGeoMap with the component prefix: Component "Name": problem.
class ZYRGEO_EXPORT EZYRGeoMapError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRGeoMapError() override;
};

inline namespace geomap_enums {
Q_NAMESPACE_EXPORT(ZYRGEO_EXPORT)

// cmParabolicIp interpolates between graticule lines drawn on the map; the
// other models are fitted to calibration points.
enum TCalibModel : uint8_t {
  cmParabolicIp,
  cmBiquadraticPn,
  cmConicConformal,
  cmMillerCylindrical,
  cmEquiRect,
  cmUTM,
  cmUndefined
};
Q_ENUM_NS(TCalibModel)

// Which reference lines the map shows over the image.
enum TShowGrat : uint8_t {
  sgNone,
  sgPoints,
  sgLines,
  sgPointsAndLines,
  sgUTMGrid,
  sgPointsAndUTMGrid
};
Q_ENUM_NS(TShowGrat)

} // namespace geomap_enums

// Limits of the calibration record.
inline constexpr int32_t MaxGratLines = 25;
inline constexpr int32_t MaxGratLinePoints = 10;
inline constexpr int32_t MaxCalibPoints = 200;

// A graticule line: LineType 0 is a meridian (Value its longitude), 1 a
// parallel (Value its latitude). Points[0 .. NumPoints-1] are image pixels
// clicked on the line.
struct TGratLine {
  uint8_t LineType = 0;
  double Value = 0;
  int32_t NumPoints = 0;
  std::array<TPoint, MaxGratLinePoints> Points{};
};

// A pixel of known position: latitude and longitude in degrees, or under
// cmUTM the northing and the easting in metres (in that order) in the zone
// and hemisphere of the calibration record.
struct TCalibPoint {
  double Lat = 0;
  double Long = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

// A geographic position in degrees.
struct TLatLong {
  double Lat = 0;
  double Long = 0;
};

// The calibration of a map image. The arrays count from 0: GratLines[0] is
// the first line, CalibPoints[NumCalibPoints - 1] the last point.
struct TCalibData {
  std::string MapFile; // the map image the calibration belongs to
  std::string Caption;
  // Positions of the image corners top-left (pixel 0,0), bottom-left (0,H),
  // bottom-right (W,H), top-right (W,0).
  std::array<TLatLong, 4> Corners{};
  double Resolution = 0;    // m per pixel along the middle row; 0 = unknown
  int32_t NumGratLines = 0; // 0 .. MaxGratLines
  std::array<TGratLine, MaxGratLines> GratLines{};
  int32_t NumCalibPoints = 0; // 0 .. MaxCalibPoints
  std::array<TCalibPoint, MaxCalibPoints> CalibPoints{};
  int32_t UTMZone = 0; // 1..60; -1 after clearing
  bool UTMSouth = false;
  TEllipsoid Ellipsoid = gelWGS84;
};

// The caption of a landmark.
struct TLMTextProperties {
  std::string CapText; // at most 80 characters; empty = no caption
  int32_t CapSize = 0; // points
  std::string CapFontName;
  TFontStyles CapFontStyle;
  TColor CapFgColor = 0;
  TColor CapBgColor = 0;
  bool CapTransp = false;
  int32_t CapDx = 0; // pixel offset from the landmark
  int32_t CapDy = 0;
  int32_t CapDir = 0;    // degrees, counter-clockwise
  uint8_t CapHAlign = 0; // 0 left, 1 right, 2 centre
  uint8_t CapVAlign = 0; // 0 top, 1 centre, 2 bottom
};

// Ranges of the landmark fields the landmark reader takes (a file with a
// value outside them is refused): pixel lengths (Size, Leng, CapDx, CapDy)
// within +-MaxLandmarkPixels, CapSize within +-MaxCaptionSize points,
// CapDir within +-MaxCaptionAngle degrees, Lat -90..90, Long -360..360.
// Drawing takes any value, clamping the pixel lengths and the caption size
// into their ranges (a symbol of 10000 pixels' radius is larger than any
// view, and drawing one costs in proportion to its size).
inline constexpr int32_t MaxLandmarkPixels = 10000;
inline constexpr int32_t MaxCaptionSize = 1000;
inline constexpr int32_t MaxCaptionAngle = 360;

// A symbol at a geographic position.
struct TLandMark {
  double Lat = 0;
  double Long = 0;
  double Alti = 0;
  uint8_t Class = 0;
  int32_t UserTag = 0;
  uint8_t Element = 0; // symbol kind 0..9
  int32_t Size = 0;    // radius in pixels
  TColor ColorFg = 0;
  TColor ColorBg = 0;
  bool Transp = false;
  int32_t Dir = 0;  // degrees clockwise from up
  int32_t Leng = 0; // arrow length in pixels
  TLMTextProperties TextProps;
  std::string ID; // at most 15 characters
  double Date = 0;
};

// 0: a landmark is about to be added; 1: about to be removed.
using TLandMarkAction = uint8_t;

// Symbol kinds of TLandMark::Element.
inline constexpr int32_t NumLandmarkKinds = 10;
// The kinds' names in landmark files, by Element.
extern ZYRGEO_EXPORT const char *const LandmarkKindNames[NumLandmarkKinds];
// Model names in calibration files, by TCalibModel.
extern ZYRGEO_EXPORT const char *const CalibModelNames[7];

// Draws landmark symbol Element at (X, Y): Size is the radius in pixels,
// Dir the direction in degrees clockwise from up (triangle and arrows), Leng
// the arrow length in pixels. ColorFg draws the outline, ColorBg fills (and
// draws the halo of the plus and the cross) unless Transp. Kind 9 draws
// nothing; a kind above 9 draws a small plus in ColorFg.
ZYRGEO_EXPORT void DrawLandmarkSymbol(TCanvas *Canvas, int32_t X, int32_t Y, bool Transp,
                                      int32_t Leng, int32_t Dir, int32_t Size, TColor ColorBg,
                                      TColor ColorFg, uint8_t Element);
// Writes the caption of a landmark at client position P (nothing for an
// empty text or an alignment above 2). Leaves the canvas's font and brush
// as the caption set them.
ZYRGEO_EXPORT void DrawLandmarkCaption(TCanvas *Canvas, TPoint P, const TLMTextProperties &Props);
// True when P lies strictly inside the quadrilateral C1 C2 C3 C4 (either
// winding): on the same side of all four edges, on none of them.
ZYRGEO_EXPORT bool PointInQuadrilateral(const TLatLong &C1, const TLatLong &C2, const TLatLong &C3,
                                        const TLatLong &C4, const TLatLong &P);

// Writes the calibration element (CR LF line ends) to F, open for writing:
// the declaration when WithHeader, then the element of id ID. Texts are
// written with &quot; &lt; &gt; &amp; for the four characters that would
// break the element.
ZYRGEO_EXPORT void WriteCalibDataToOpenXMLFile(TextFile &F, bool WithHeader, const std::string &ID,
                                               TCalibModel Model, const TCalibData &CalibData);

using TMapImgRequestEvent = std::function<void(TObject *Sender, std::string &FileName)>;
using TDrawLandMarkEvent = std::function<void(TObject *Sender, bool &Handled, TCanvas *Canvas,
                                              TPoint APoint, const TLandMark &LandMarkData)>;
using TLandMarkActionEvent = std::function<void(
    TObject *Sender, bool &Allowed, TLandMarkAction Action, const TLandMark &LandMarkData)>;

// Largest map image accepted, in pixels (width x height).
inline constexpr int64_t MaxMapImagePixels = 38000000;
// Entries of the view history and points of the mouse trace.
inline constexpr int32_t ViewHistorySize = 16;
inline constexpr int32_t MaxMouseTracePoints = 5000;

class ZYRGEO_EXPORT TGeoMap : public TCustomControl {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, AllowPan, true)
  ZYR_PROP_DEF(BOOL, AntiAlias, true)
  ZYR_PROP_ENUM_DEF(CalibModel, zyr::geomap_enums::TCalibModel, cmUndefined)
  ZYR_PROP_DEF(DOUBLE, CacheMagLimit, 2.0 / 3.0)
  ZYR_PROP_DEF(COLOR, ColorBackGnd, 0xC0C0C0)
  ZYR_PROP_DEF(COLOR, ColorGraticule, 0xFF0000)
  ZYR_PROP_DEF(COLOR, ColorCalibPoints, 0x0000FF)
  ZYR_PROP_DEF(COLOR, ColorFrame, 0)
  ZYR_PROP_DEF(BOOL, ConfinePanToMapImage, true)
  ZYR_PROP_DEF(STR, EmptyMsg, std::string("GeoMap: empty"))
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsSimple)
  ZYR_PROP_DEF(DOUBLE, GratLineDist, 0.0)
  ZYR_PROP_DEF(INT, UTMGridDist, 0)
  ZYR_PROP_DEF(INT, UTMZone, 0)
  ZYR_PROP_ENUM_DEF(UTMHemisphere, zyr::geobasics_enums::THemisphere, hemiNorth)
  ZYR_PROP_ENUM_DEF(MouseAction, zyr::zyrbase_enums::TMouseActMode, maPan)
  ZYR_PROP_DEF(COLOR, MouseTraceColor, 0xFFFFFF)
  ZYR_PROP_DEF(BOOL, MouseTraceInvert, true)
  ZYR_PROP_ENUM_DEF(ShowGraticule, zyr::geomap_enums::TShowGrat, sgNone)

public:
  // The map's render events (OnBeforeRenderData, OnDataRendered), with the
  // canvas of the map image. A type of the map, since the chart's render
  // event of this name also takes the canvas's offset.
  using TRenderEvent = std::function<void(TObject *Sender, TCanvas *Canvas)>;

  explicit TGeoMap(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TGeoMap)
  ~TGeoMap() override;

  // Copies another TGeoMap: image, view, calibration, landmarks,
  // properties and mouse state, but neither the events nor the mouse trace.
  void Assign(const TPersistent *Source) override;

  // ---- properties ----

  // True while MouseAction is maPan; false sets maNone, true maPan.
  bool AllowPan() const { return FMouseAction == maPan; }
  void SetAllowPan(bool Value) { FMouseAction = Value ? maPan : maNone; }
  // Halftone (true) or nearest-pixel (false) stretching.
  bool AntiAlias() const { return FAntiAlias; }
  void SetAntiAlias(bool Value);
  // Magnification below which the pre-scaled cache is used: 0 .. 2/3 (in
  // device pixels: on a screen of pixel ratio 2, below half of it).
  double CacheMagLimit() const { return FCacheMagLimit; }
  void SetCacheMagLimit(double Value);
  TColor ColorBackGnd() const { return FColorBackGnd; }
  void SetColorBackGnd(TColor Value);
  TColor ColorGraticule() const { return FColorGraticule; }
  void SetColorGraticule(TColor Value);
  TColor ColorCalibPoints() const { return FColorCalibPoints; }
  void SetColorCalibPoints(TColor Value);
  // The frame and the colour of EmptyMsg.
  TColor ColorFrame() const { return FColorFrame; }
  void SetColorFrame(TColor Value);
  // When set, the pan keeps the view on the image (confined at once).
  bool ConfinePanToMapImage() const { return FConfinePan; }
  void SetConfinePanToMapImage(bool Value);
  const std::string &EmptyMsg() const { return FEmptyMsg; }
  void SetEmptyMsg(const std::string &Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // Graticule spacing in degrees, 0 .. 60 (0: none).
  double GratLineDist() const { return FGratLineDist; }
  void SetGratLineDist(double Value);
  // UTM grid spacing in metres, 0 .. 10000000 (0: none).
  int32_t UTMGridDist() const { return FUTMGridDist; }
  void SetUTMGridDist(int32_t Value);
  TMouseActMode MouseAction() const { return FMouseAction; }
  void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }
  TColor MouseTraceColor() const { return FMouseTraceColor; }
  void SetMouseTraceColor(TColor Value) { FMouseTraceColor = Value; }
  // Trace segments drawn inverted (XOR) instead of in their colour.
  bool MouseTraceInvert() const { return FMouseTraceInvert; }
  void SetMouseTraceInvert(bool Value) { FMouseTraceInvert = Value; }
  TShowGrat ShowGraticule() const { return FShowGraticule; }
  void SetShowGraticule(TShowGrat Value);

  // Screen pixels per image pixel, 0.1 .. 10; no history, no OnZoomPan.
  double Magnification() const { return FMagnification; }
  void SetMagnification(double Value);
  // While set, Paint draws nothing; clearing it repaints.
  bool SuppressPaint() const { return FSuppressPaint; }
  void SetSuppressPaint(bool Value);
  // Image pixel of the last mouse-button press.
  TPoint MouseDownPos() const { return FMouseDownPos; }

  // ---- map image and view ----

  // Reads a BMP (".bmp") or JPEG (".jpg", ".jpeg") map image. A missing
  // file leaves no map. EZYRGeoMapError for another extension, an image
  // above MaxMapImagePixels and unreadable data; the earlier map, its name,
  // size and the pan stay then.
  void LoadMapImage(const std::string &FileName);
  // Back to no map: calibration, trace and image gone; view kept.
  void ClearMap();
  // The name the last image was requested under ("" = no map) and its size.
  const std::string &MapFileName() const { return FImageFile; }
  int32_t MapWidth() const { return FImageWidth; }
  int32_t MapHeight() const { return FImageHeight; }
  // Image pixel shown at the top-left corner of the control.
  TPoint Pan() const { return TPoint(FPanX, FPanY); }
  void CenterOnMapPixel(TPoint P);
  TPoint ClientPosToMapPixel(TPoint P) const;
  TPoint MapPixelToClientPos(TPoint P) const;

  // One recorded view.
  struct TViewEntry {
    int32_t PanX = 0;
    int32_t PanY = 0;
    double Magnification = 0;
  };
  // Entry 1 .. ViewHistorySize of the ring; the index of the next one.
  const TViewEntry &ViewHistory(int32_t Index) const;
  int32_t ViewHistoryIndex() const { return FViewIndex; }
  // The mouse trace: image pixels; Flag bit 0 ends a stroke, bit 1 draws
  // inverted.
  const std::vector<TColoredPoint> &MouseTrace() const { return FTrace; }
  // The landmarks in list order.
  const std::vector<TLandMark> &LandMarks() const { return FLandMarks; }

  // ---- events ----
  TProgressEvent OnDataLoading;
  TMapImgRequestEvent OnMapImageRequest;
  TRenderEvent OnBeforeRenderData;
  TRenderEvent OnDataRendered;
  TDrawLandMarkEvent OnDrawLandmark;
  TLandMarkActionEvent OnLandMarkAction;
  TZoomPanEvent OnZoomPan;
  TOnRubberBandActionEvent OnBeginRubberBand;
  TOnRubberBandActionEvent OnContinueRubberBand;
  TOnRubberBandActionEvent OnEndRubberBand;
  TSelectRectEvent OnSelectRect;

  // ---- calibration ----

  TCalibModel CalibModel() const { return FCalibModel; }
  // Stores the model and refits, also when it is unchanged.
  void SetCalibModel(TCalibModel Value);
  const TCalibData &CalibData() const { return FCalibData; }
  // Replaces the record without refitting (call Recalibrate afterwards).
  // Counts outside their ranges are clamped into them.
  void SetCalibData(const TCalibData &Value);
  int32_t UTMZone() const { return FCalibData.UTMZone; }
  // Takes 1..60 and ignores anything else; no refit.
  void SetUTMZone(int32_t Value);
  THemisphere UTMHemisphere() const { return FCalibData.UTMSouth ? hemiSouth : hemiNorth; }
  void SetUTMHemisphere(THemisphere Value) { FCalibData.UTMSouth = Value == hemiSouth; }

  // The graticule version (cmParabolicIp only, else EZYRGeoMapError): adds
  // pixel (X, Y) to the line of this type and exactly this value, creating
  // the line when there is none. False when the point was dropped (25 other
  // lines or 10 points on the line). Refits.
  bool AddCalibPoint(uint8_t LineType, double Value, int32_t X, int32_t Y);
  // The same for a line type given as int (a literal 0 or 1), which the
  // point version would otherwise match as well.
  bool AddCalibPoint(int32_t LineType, double Value, int32_t X, int32_t Y) {
    return AddCalibPoint(uint8_t(LineType), Value, X, Y);
  }
  // The point version (cmBiquadraticPn, cmConicConformal,
  // cmMillerCylindrical, cmEquiRect only, else EZYRGeoMapError): appends
  // the point and fits the model; false when 200 points are present. A
  // point with which the points cannot determine the model (repeated, on
  // one line, ...) is not taken: EZYRGeoMapError naming the problem, the
  // calibration as it was. Below the points a model needs (6 biquadratic,
  // 3 the others) the point is taken and the conversions stay invalid.
  bool AddCalibPoint(int32_t X, int32_t Y, double Lat, double Long);
  // Removes the point nearest to (X, Y) (the first of equally near ones)
  // and keeps it for UndoRemoveCalibPoint; the last point takes its slot.
  // A graticule line losing its only point is removed, the last line
  // taking its slot. False when nothing was removed. Refits: below the
  // points the model needs the conversions become invalid; when the points
  // left cannot determine the model (they repeat or lie on one line),
  // EZYRGeoMapError naming the problem, and nothing is removed (the
  // calibration, its fit and the point held for undo as they were).
  bool RemoveCalibPoint(int32_t X, int32_t Y);
  // Appends the point of the last removal again at the end of its list.
  void UndoRemoveCalibPoint();
  // Empties the record (UTMZone -1, gelWGS84) and the line table, zeroes
  // the linear and biquadratic coefficients; the Miller and conic
  // coefficients, CalibModel, MapFile and Caption stay. No model converts
  // afterwards until it is fitted again.
  void ClearCalibration();
  // Fits the graticule lines and the current model again, then the corners
  // and the resolution. Points that cannot determine the model raise
  // EZYRGeoMapError and leave the earlier fit (as does SetCalibModel, after
  // its change).
  void Recalibrate();

  // ---- landmarks ----

  // Appends a landmark (ID cut to 15 characters) with the default caption
  // properties, unless OnLandMarkAction refuses it; repaints.
  // EZYRGeoMapError "insufficient memory" when the list cannot grow (the
  // list is then as it was).
  void AddLandmark(uint8_t Element, uint8_t Class, double Lat, double Long, double Alti,
                   const std::string &ID, double Date, int32_t UserTag, TColor ColorFg,
                   TColor ColorBg, int32_t Size, bool Transp, int32_t Dir, int32_t Leng);
  // Removes the landmark of class Class (-1, or anything outside 0..255:
  // any class) nearest to (Lat, Long) in degrees, the first of equally near
  // ones, unless OnLandMarkAction refuses; the last landmark takes its
  // slot. Clears the emphasis; repaints.
  void RemoveLandmark(int32_t Class, double Lat, double Long);
  int32_t NumLandmarks() const { return int32_t(FLandMarks.size()); }
  // Whether landmarks of class 0..255 are drawn (false outside).
  bool LandmarkClassVisible(int32_t Class) const;
  void SetLandmarkClassVisible(int32_t Class, bool Value);
  // Above this many landmarks in view, a random share of them is drawn.
  int32_t LandmarkThinningLimit() const { return FThinningLimit; }
  void SetLandmarkThinningLimit(int32_t Value) { FThinningLimit = Value; }
  // The landmark drawn again in the emphasis colours: 1-based, 0 = none.
  int32_t EmphasizedLandmark() const { return FEmphasized; }
  void SetEmphasizedLandmark(int32_t Value) { FEmphasized = Value; }
  TColor EmphasisColorFg() const { return FEmphColorFg; }
  void SetEmphasisColorFg(TColor Value) { FEmphColorFg = Value; }
  TColor EmphasisColorBg() const { return FEmphColorBg; }
  void SetEmphasisColorBg(TColor Value) { FEmphColorBg = Value; }
  bool EmphasisTransp() const { return FEmphTransp; }
  void SetEmphasisTransp(bool Value) { FEmphTransp = Value; }
  // The caption properties new landmarks get.
  const TLMTextProperties &DefaultCaption() const { return FDefaultCaption; }
  void SetDefaultCaption(const TLMTextProperties &Value) { FDefaultCaption = Value; }

  // ---- files ----
  // Writing raises the platform's EInOutError when the file cannot be
  // written. With WithHeader (always in SaveCalibration and SaveLandmarks)
  // the file is written in UTF-8 and its XML declaration says so; without
  // it the element goes into the host's file in Latin-1. Readers take the
  // texts as UTF-8 when such a declaration precedes the element, else as
  // Latin-1. Reading with an empty ID takes the first element of its kind;
  // otherwise the id is compared without regard to case. A reader that does
  // not find its element, or finds it cut short by the end of the input,
  // returns false and changes nothing; one that finds it malformed (a
  // number that does not read or lies outside its range, a quoted value
  // left open) raises EZYRGeoMapError naming the element and changes
  // nothing.

  // Writes the calibration (after CalcCornersAndResolution, with the map
  // image's name as MapFile; without a map the name MapFile holds).
  void WriteCalibToOpenXMLFile(TextFile &F, bool WithHeader, const std::string &ID);
  // Creates or overwrites FileName with the declaration and the calibration.
  void SaveCalibration(const std::string &FileName, const std::string &ID);
  // Reads a calibration from the text file F (FromTextFile) or from Stream,
  // from the current position; the map image named in it is loaded as given.
  // The result is that of the graticule line fit. A malformed element
  // raises EZYRGeoMapError and changes nothing: a bad line type, a point
  // count that differs from the points given, more than MaxGratLines lines,
  // MaxGratLinePoints points on a line or MaxCalibPoints points, a number
  // that does not read or lies outside its range (latitudes -90..90,
  // longitudes -360..360 except under cmUTM, zone 1..60), a map image that
  // cannot be read, points that cannot determine the model. A map image
  // that is not there (moved away, renamed) is no error: the calibration is
  // taken without a map, so the control shows EmptyMsg, MapFileName is
  // empty and CalibData.MapFile still names the missing image (a save
  // without a map keeps that name).
  bool ReadCalibFromOpenXMLFile(bool FromTextFile, TextFile *F, const std::string &ID,
                                TStream *Stream);
  bool ReadCalibFromOpenTextFile(TextFile &F, const std::string &ID);
  // False when FileName is no readable file. A relative map image name is
  // looked for beside FileName first, then as given; MapFileName and a
  // later save keep it as the file gives it.
  bool LoadCalibration(const std::string &FileName, const std::string &ID);
  // Writes the landmarks in list order.
  void WriteLandmarksToOpenXMLFile(TextFile &F, bool WithHeader, const std::string &ID);
  void SaveLandmarks(const std::string &FileName, const std::string &ID);
  // Replaces all landmarks by those of the element (no OnLandMarkAction).
  bool ReadLandmarksFromOpenXMLFile(TextFile &F, const std::string &ID);
  bool LoadLandmarks(const std::string &FileName, const std::string &ID);

  // ---- conversions (never raise) ----

  // Valid is false where the model cannot convert, among them every point
  // model without a fit of its own since the calibration was last cleared;
  // the result is 0 then.
  double PixelToLatitude(int32_t X, int32_t Y, bool &Valid) const;
  double PixelToLatitude(TPoint P, bool &Valid) const { return PixelToLatitude(P.X, P.Y, Valid); }
  double PixelToLongitude(int32_t X, int32_t Y, bool &Valid) const;
  double PixelToLongitude(TPoint P, bool &Valid) const { return PixelToLongitude(P.X, P.Y, Valid); }
  // The pixel of a position, rounded; false (X and Y unchanged under
  // cmUndefined) when the model gives no pixel.
  bool LatLongToPixel(double Lat, double Long, int32_t &X, int32_t &Y) const;
  // Recomputes CalibData().Corners and CalibData().Resolution from the
  // current model and the image size.
  void CalcCornersAndResolution();

protected:
  void AssignTo(TPersistent *Dest) const override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Draws the view into the work bitmap (sized to the control).
  void RenderMap();
  // The landmark pass of rendering onto Canvas (the work bitmap's): the
  // visible landmarks, thinned to about LandmarkThinningLimit of those in
  // view; then the emphasised one, drawn after OnDataRendered.
  void DrawLandmarks(TCanvas *Canvas);
  void DrawEmphasizedLandmark(TCanvas *Canvas);
  // The steps of RenderMap: the image (through the cache below
  // CacheMagLimit), the graticule of the model with the UTM grid and the
  // calibration crosses, and the mouse trace.
  void RenderImage(TCanvas *C);
  void DrawGraticule(TCanvas *C);
  void DrawCalibLines(TCanvas *C);
  void DrawUTMGrid(TCanvas *C);
  void DrawCalibCross(TCanvas *C, TPoint P);
  void DrawMouseTrace(TCanvas *C);

private:
  friend struct TGeoMapTestAccess;

  // Asks for a repaint (Paint draws nothing while SuppressPaint is set).
  void Changed();
  // Room for Count landmarks; EZYRGeoMapError "insufficient memory".
  void ReserveLandMarks(size_t Count);
  // The same for a list that is not the control's.
  void ReserveLandMarks(std::vector<TLandMark> &List, size_t Count) const;
  // Appends to List; a full list grows to twice its room (whole 1000s).
  void AppendLandmark(std::vector<TLandMark> &List, const TLandMark &L) const;
  // Client position of a landmark; false when the calibration gives none.
  bool LandmarkClientPos(const TLandMark &L, TPoint &P) const;
  bool InClient(TPoint P) const;
  // Client position of image pixel (X, Y), rounded to the pixel first and
  // kept within +-1e6.
  TPoint ClientOf(double X, double Y) const;
  // The map image as it was before a load that may still be undone.
  struct TMapImageState {
    std::unique_ptr<TBitmap> Image;
    std::string File;
    int32_t Width = 0, Height = 0, PanX = 0, PanY = 0;
    bool Held = false;
  };
  // LoadMapImage reading FileName (after OnMapImageRequest) and recording
  // it as RecordedName. Previous, when given, takes the image replaced (or
  // given up for a file that is not there), for RestoreImage.
  void LoadImage(const std::string &FileName, const std::string &RecordedName,
                 TMapImageState *Previous);
  void RestoreImage(TMapImageState &State);
  // Moves the image, its name, size and the pan into State for RestoreImage.
  void keepImage(TMapImageState &State);
  // The calibration reader; MapFolder, when not empty, is where a relative
  // map image name is looked for first (the name is kept as given).
  bool ReadCalib(TextFile *F, TStream *Stream, const std::string &ID,
                 const std::string &MapFolder);
  void ConfinePan();
  void PushViewHistory();
  void FireZoomPan();
  bool Inside(int32_t X, int32_t Y) const;
  // The XOR drawings on the control's canvas; drawing one again erases it.
  void XorLine(TPoint A, TPoint B);
  void XorRect(TPoint A, TPoint B, bool Dotted);

  // The fitted state, recomputed from the record by the fits.
  struct TFitState {
    TFitState();
    ~TFitState();
    TFitState(const TFitState &) = delete;
    TFitState &operator=(const TFitState &) = delete;
    void CopyFrom(const TFitState &Source);

    // One row per graticule line: type, value, k0, k1, k2 (a parallel is
    // y = k0 + k1 x + k2 x^2, a meridian x = k0 + k1 y + k2 y^2); one row
    // of zeros when the graticule fit failed.
    std::unique_ptr<TMatrix> LineTable;
    // Whether each row of LineTable holds a fitted parabola (3+ points);
    // the other rows hold zero coefficients and are never interpolated.
    std::vector<bool> LineFitted;
    // (1, x, y) to latitude-or-northing (B1) and longitude-or-easting (B2);
    // (1, first, second) to x (A1) and y (A2).
    std::array<double, 3> B1{}, B2{}, A1{}, A2{};
    // (1, x, y, x^2, x y, y^2) to latitude (C1) and longitude (C2);
    // (1, lat, long, lat^2, lat long, long^2) to x (D1) and y (D2).
    std::array<double, 6> C1{}, C2{}, D1{}, D2{};
    // Miller: y = E11 m + E12, m = ln tan(pi/4 + 0.4 lat); x = E21 lambda +
    // E22, lambda the longitude in radians.
    double E11 = 0, E12 = 0, E21 = 0, E22 = 0;
    // Conic: apex (X0, Y0) in pixels; latitude = F3 r + F4 with r the pixel
    // distance from the apex; longitude = F5 theta + F6 with
    // theta = arctan((x - X0) / (y - Y0)).
    double X0 = 0, Y0 = 0, F3 = 0, F4 = 0, F5 = 0, F6 = 0;
    // 1 when the calibration points lie below the apex (y > Y0), -1 above.
    int32_t ConicSide = 1;
    // The model the coefficients were fitted for since the calibration was
    // last cleared; cmUndefined: none. The point models convert only while
    // it is the current model.
    TCalibModel FittedModel = cmUndefined;
    // One-level undo stores with their held flags.
    bool GratPointHeld = false;
    uint8_t HeldLineType = 0;
    double HeldLineValue = 0;
    TPoint HeldGratPoint;
    bool CalibPointHeld = false;
    TCalibPoint HeldCalibPoint;
  };

  // RemoveCalibPoint's removal and refit, which may raise after the change.
  bool removeNearestCalibPoint(int32_t X, int32_t Y);
  // Fits the graticule lines with 3+ points; true when at least two
  // meridians and two parallels were fitted.
  bool FitGraticuleLines();
  // The model fits: each replaces its coefficients when the calibration
  // points determine the model and raises EZYRGeoMapError naming the
  // problem otherwise, the coefficients unchanged.
  void FitLinearCalib();
  void FitBiquadraticCalib();
  void FitMillerCalib();
  void FitConicConformalCalib();
  [[noreturn]] void RaiseUndetermined(const std::string &Reason) const;
  // Straight-line fits of latitude over the distance from the apex and of
  // longitude over the angle; false (outputs unchanged) with fewer than 3
  // points. Raises the straight-line fit's error when one is degenerate.
  bool EvaluateConicApex(double X0, double Y0, double &Residual1, double &Residual2, double &F3,
                         double &F4, double &F5, double &F6) const;
  // The fit of the current model alone: none (conversions invalid) with
  // fewer points than the model needs (6 biquadratic, 3 the others);
  // EZYRGeoMapError, the earlier fit kept, for points that cannot
  // determine it.
  void FitModel();
  // FitGraticuleLines, FitModel, CalcCornersAndResolution, repaint.
  void Refit();
  // Appends a calibration point (false when full), fits the model and the
  // corners and repaints.
  bool AppendCalibPoint(const TCalibPoint &Point);
  [[noreturn]] void RaiseWrongAddVersion() const;

  // Both pixel conversions; a coordinate that is not valid is 0.
  void PixelToLatLong(int32_t X, int32_t Y, double &Lat, bool &LatValid, double &Long,
                      bool &LongValid) const;
  // Interpolation between the two graticule lines of one type nearest to
  // the pixel; false when fewer than two fitted lines of each type exist or
  // the two curves meet there.
  bool GraticuleValueAt(uint8_t LineType, int32_t X, int32_t Y, double &Value) const;
  // The pixel where the meridian and the parallel interpolated between the
  // nearest lines by value meet; false when no such lines exist or the
  // iteration runs away.
  bool GraticulePixel(double Lat, double Long, double &X, double &Y) const;
  // The fitted lines of the type with the smallest and the second smallest
  // Dist(row) (row of the line table; earlier rows win ties); false when
  // fewer than two such lines exist.
  bool NearestTwoLines(uint8_t LineType, const std::function<double(int32_t)> &Dist,
                       int32_t &Nearest, int32_t &Second) const;

  TCalibModel FCalibModel = cmUndefined;
  TCalibData FCalibData;
  TFitState FFit;
  // Size of the map image in pixels.
  int32_t FImageWidth = 0;
  int32_t FImageHeight = 0;

  std::unique_ptr<TBitmap> FImage;
  std::unique_ptr<TBitmap> FWork;
  std::unique_ptr<TBitmap> FCache;
  double FCacheMag = 0; // magnification the cache was built for; 0 = stale
  bool FCacheAntiAlias = true;
  std::string FImageFile;

  bool FAntiAlias = true;
  double FCacheMagLimit = 2.0 / 3.0;
  TColor FColorBackGnd = 0xC0C0C0;
  TColor FColorGraticule = 0xFF0000;
  TColor FColorCalibPoints = 0x0000FF;
  TColor FColorFrame = 0;
  bool FConfinePan = true;
  std::string FEmptyMsg = "GeoMap: empty";
  TFrameStyle FFrameStyle = fsSimple;
  double FGratLineDist = 0;
  int32_t FUTMGridDist = 0;
  TMouseActMode FMouseAction = maPan;
  TColor FMouseTraceColor = 0xFFFFFF;
  bool FMouseTraceInvert = true;
  TShowGrat FShowGraticule = sgNone;
  double FMagnification = 1;
  bool FSuppressPaint = false;

  int32_t FPanX = 0;
  int32_t FPanY = 0;
  std::array<TViewEntry, ViewHistorySize> FHistory{};
  int32_t FViewIndex = 1;

  // Mouse state; corners and line ends in client coordinates.
  TPoint FMouseDownPos;
  TPoint FDragStart;
  int32_t FDragPanX = 0;
  int32_t FDragPanY = 0;
  bool FDragging = false;
  bool FZoomWindOpen = false;
  bool FSelecting = false;
  bool FRubberActive = false;
  TPoint FRectA, FRectB;
  TPoint FLineA, FLineB;

  std::vector<TColoredPoint> FTrace;
  std::vector<TLandMark> FLandMarks;
  // Landmark display state.
  std::array<bool, 256> FClassVisible;
  int32_t FThinningLimit = 20000;
  int32_t FEmphasized = 0;
  TColor FEmphColorFg = 0xFF0000;
  TColor FEmphColorBg = 0x00FFFF;
  bool FEmphTransp = false;
  TLMTextProperties FDefaultCaption;
};

} // namespace zyr
