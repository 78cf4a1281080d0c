/*
 * Implements the map view control TGeoMap. The constructor builds three bitmaps: the loaded image,
 * a full-colour work surface and a 15-bit cache. It also reserves landmark storage and pushes the
 * first view onto the history. Most property setters store a bounded value and call Changed, which
 * only invalidates the control, so painting happens later. Assign copies another map's whole
 * state, including the fit coefficients through TFitState::CopyFrom, and ends with one repaint
 * request; AssignTo reaches the same code from the other side.
 */
#include "geo/ZYR_geomap.h"

#include <algorithm>
#include <new>

#include "numerics/ZYR_matrix.h"

namespace zyr {

EZYRGeoMapError::~EZYRGeoMapError() = default;

// The line table starts as a 5-by-1 matrix, in the argument order of TMatrix::Resize, and
// LineFitted holds a single false flag.
TGeoMap::TFitState::TFitState() : LineTable(std::make_unique<TMatrix>(nullptr)) {
  LineTable->Resize(5, 1);
  LineFitted.assign(1, false);
}

TGeoMap::TFitState::~TFitState() = default;

// Copies the matrix contents into this state's own TMatrix instead of sharing the source's, so
// both states stay independent. A field added to TFitState must also be copied here, or Assign
// leaves it stale.
void TGeoMap::TFitState::CopyFrom(const TFitState &Source) {
  LineTable->CopyFromMatrix(Source.LineTable.get());
  LineFitted = Source.LineFitted;
  B1 = Source.B1;
  B2 = Source.B2;
  A1 = Source.A1;
  A2 = Source.A2;
  C1 = Source.C1;
  C2 = Source.C2;
  D1 = Source.D1;
  D2 = Source.D2;
  E11 = Source.E11;
  E12 = Source.E12;
  E21 = Source.E21;
  E22 = Source.E22;
  X0 = Source.X0;
  Y0 = Source.Y0;
  F3 = Source.F3;
  F4 = Source.F4;
  F5 = Source.F5;
  F6 = Source.F6;
  ConicSide = Source.ConicSide;
  FittedModel = Source.FittedModel;
  GratPointHeld = Source.GratPointHeld;
  HeldLineType = Source.HeldLineType;
  HeldLineValue = Source.HeldLineValue;
  HeldGratPoint = Source.HeldGratPoint;
  CalibPointHeld = Source.CalibPointHeld;
  HeldCalibPoint = Source.HeldCalibPoint;
}

namespace {

// The cache holds 15 bits per pixel, half the size of full colour (it may
// hold up to 2/3 x 2/3 of a 38000000-pixel image). The work bitmap, the
// size of the control, is full colour: drawing onto a 15-bit surface costs
// the painter several times as much on every paint.
std::unique_ptr<TBitmap> MakeViewBitmap(TPixelFormat Format) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(Format);
  return b;
}

} // namespace

void TGeoMap::ReserveLandMarks(size_t Count) { ReserveLandMarks(FLandMarks, Count); }

// std::vector::reserve never shrinks, and it leaves the list unchanged when it throws. A failure
// therefore reaches the caller as EZYRGeoMapError with the list as it was.
void TGeoMap::ReserveLandMarks(std::vector<TLandMark> &List, size_t Count) const {
  try {
    List.reserve(Count);
  } catch (const std::exception &) { // bad_alloc, or length_error beyond max_size
    throw EZYRGeoMapError(ComponentErrorText(*this, "insufficient memory"));
  }
}

// The trace buffer is reserved for MaxMouseTracePoints, so appending up to that many points does
// not reallocate. FViewIndex is set to 1 before PushViewHistory records the starting view.
TGeoMap::TGeoMap(TComponent *AOwner)
    : TCustomControl(AOwner), FImage(std::make_unique<TBitmap>()), FWork(MakeViewBitmap(pf32bit)),
      FCache(MakeViewBitmap(pf15bit)) {
  SetBounds(Left(), Top(), 500, 400);
  SetSizeKind(skDrawing);
  ReserveLandMarks(1000);
  FClassVisible.fill(true);
  FDefaultCaption.CapSize = 8;
  FDefaultCaption.CapFontName = "MS Sans Serif";
  FDefaultCaption.CapFgColor = 0;
  FDefaultCaption.CapBgColor = 0xFFFFFF;
  FDefaultCaption.CapTransp = true;
  FDefaultCaption.CapDy = 8;
  FDefaultCaption.CapHAlign = 2;
  FTrace.reserve(MaxMouseTracePoints);
  FViewIndex = 1;
  PushViewHistory();
}

TGeoMap::~TGeoMap() = default;

// ---- properties ----

void TGeoMap::Changed() { Invalidate(); }

void TGeoMap::SetAntiAlias(bool Value) {
  FAntiAlias = Value;
  Changed();
}

// A repaint is requested only while the magnification is below 2/3, the upper end of the limit's
// range.
void TGeoMap::SetCacheMagLimit(double Value) {
  FCacheMagLimit = std::clamp(Value, 0.0, 2.0 / 3.0);
  if (FMagnification < 2.0 / 3.0)
    Changed();
}

void TGeoMap::SetColorBackGnd(TColor Value) {
  FColorBackGnd = Value;
  Changed();
}

void TGeoMap::SetColorGraticule(TColor Value) {
  FColorGraticule = Value;
  Changed();
}

void TGeoMap::SetColorCalibPoints(TColor Value) {
  FColorCalibPoints = Value;
  Changed();
}

void TGeoMap::SetColorFrame(TColor Value) {
  FColorFrame = Value;
  Changed();
}

// Turning confinement on pulls the current pan back at once; turning it off leaves the pan as it
// is and requests no repaint.
void TGeoMap::SetConfinePanToMapImage(bool Value) {
  FConfinePan = Value;
  if (Value)
    ConfinePan();
}

void TGeoMap::SetEmptyMsg(const std::string &Value) {
  FEmptyMsg = Value;
  Changed();
}

void TGeoMap::SetFrameStyle(TFrameStyle Value) {
  if (Value == FFrameStyle)
    return;
  FFrameStyle = Value;
  Changed();
}

void TGeoMap::SetGratLineDist(double Value) {
  // NaN is kept out as well: it would pass both comparisons of a clamp.
  FGratLineDist = Value > 0 ? std::min(Value, 60.0) : 0.0;
  Changed();
}

void TGeoMap::SetUTMGridDist(int32_t Value) {
  // For example, -1 becomes 0 and 20000000 becomes 10000000.
  FUTMGridDist = std::clamp(Value, 0, 10000000);
  Changed();
}

void TGeoMap::SetShowGraticule(TShowGrat Value) {
  if (Value == FShowGraticule)
    return;
  FShowGraticule = Value;
  Changed();
}

void TGeoMap::SetMagnification(double Value) {
  // For example, 25 becomes 10, and 0.05 or NaN becomes 0.1, since NaN fails the comparison.
  FMagnification = Value > 0.1 ? std::min(Value, 10.0) : 0.1;
  Changed();
}

// Setting the same value returns early, and only switching suppression off asks for a repaint.
void TGeoMap::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint)
    return;
  FSuppressPaint = Value;
  if (!Value)
    Changed();
}

// ---- copying ----

void TGeoMap::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TGeoMap *>(Source);
  // A source that is not a TGeoMap goes to the base class, and assigning a map to itself changes
  // nothing and requests no repaint.
  if (s == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  if (s == this)
    return;
  FWork->Assign(s->FWork.get());
  FCache->Assign(s->FCache.get());
  FCacheMag = s->FCacheMag;
  FCacheAntiAlias = s->FCacheAntiAlias;
  FCacheMagLimit = s->FCacheMagLimit;
  // The capacity in whole blocks of 1000 landmarks.
  ReserveLandMarks((s->FLandMarks.size() + 999) / 1000 * 1000);
  FLandMarks = s->FLandMarks;
  FClassVisible = s->FClassVisible;
  FThinningLimit = s->FThinningLimit;
  FEmphasized = s->FEmphasized;
  FEmphColorFg = s->FEmphColorFg;
  FEmphColorBg = s->FEmphColorBg;
  FEmphTransp = s->FEmphTransp;
  FDefaultCaption = s->FDefaultCaption;
  FColorBackGnd = s->FColorBackGnd;
  FColorGraticule = s->FColorGraticule;
  FColorCalibPoints = s->FColorCalibPoints;
  FColorFrame = s->FColorFrame;
  FFrameStyle = s->FFrameStyle;
  FEmptyMsg = s->FEmptyMsg;
  FImageFile = s->FImageFile;
  FImageWidth = s->FImageWidth;
  FImageHeight = s->FImageHeight;
  FMagnification = s->FMagnification;
  FPanX = s->FPanX;
  FPanY = s->FPanY;
  FMouseDownPos = s->FMouseDownPos;
  FDragStart = s->FDragStart;
  FDragPanX = s->FDragPanX;
  FDragPanY = s->FDragPanY;
  FDragging = s->FDragging;
  FZoomWindOpen = s->FZoomWindOpen;
  FSelecting = s->FSelecting;
  FRubberActive = s->FRubberActive;
  FRectA = s->FRectA;
  FRectB = s->FRectB;
  FLineA = s->FLineA;
  FLineB = s->FLineB;
  FShowGraticule = s->FShowGraticule;
  FCalibModel = s->FCalibModel;
  FSuppressPaint = s->FSuppressPaint;
  FConfinePan = s->FConfinePan;
  FMouseAction = s->FMouseAction;
  FAntiAlias = s->FAntiAlias;
  FGratLineDist = s->FGratLineDist;
  FUTMGridDist = s->FUTMGridDist;
  FCalibData = s->FCalibData;
  FFit.CopyFrom(s->FFit); // line table, coefficients and both undo stores
  FHistory = s->FHistory;
  FViewIndex = s->FViewIndex;
  FImage->Assign(s->FImage.get());
  Changed();
}

void TGeoMap::AssignTo(TPersistent *Dest) const {
  // A TGeoMap destination copies from this map through its own Assign, and any other destination
  // goes to the base class.
  if (auto *d = dynamic_cast<TGeoMap *>(Dest)) {
    d->Assign(this);
    return;
  }
  TCustomControl::AssignTo(Dest);
}

} // namespace zyr
