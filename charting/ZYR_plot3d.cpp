// The 3D surface plot: life cycle, settings, view state, colours and the
// mouse actions. Painting and the cell search are in ZYR_plot3d_render.cpp.
#include "charting/ZYR_plot3d.h"

#include <algorithm>
#include <cmath>

namespace zyr {

namespace {

constexpr double DegToRad = 3.14159265358979323846 / 180.0;
constexpr double MinMagnification = 0.1;
constexpr double MaxMagnification = 5.0;

// An angle in degrees brought into 0..360: above 360 by the fractional part
// of v/360 (720 gives 0), below 0 the same plus 360 (-360 gives 360).
double wrapAngle(double v) {
  if (v > 360)
    v = Frac(v / 360) * 360;
  if (v < 0)
    v = Frac(v / 360) * 360 + 360;
  return v;
}

// One turn up or down, once: a drag step moves by less than a turn.
double wrapDragAngle(double v) {
  if (v > 360)
    v -= 360;
  if (v < 0)
    v += 360;
  return v;
}

uint8_t channel(TColor c, int shift) { return uint8_t((uint32_t(c) >> shift) & 0xFF); }

// Channels of Low and High mixed with weight t (0..1), each rounded.
TColor mixColors(TColor Low, TColor High, double t) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double lo = channel(Low, shift), hi = channel(High, shift);
    const int64_t v = std::clamp<int64_t>(Round(t * (hi - lo) + lo), 0, 255);
    result |= uint32_t(v) << shift;
  }
  return TColor(result);
}

} // namespace

// ---- life cycle -----------------------------------------------------------------

TPlot3D::TPlot3D(TComponent *AOwner) : TCustomControl(AOwner) {
  FSuppressPaint = true;
  FBitmap = std::make_unique<TBitmap>();
  FSurfaceMatrix = new TMatrix(this);
  FScreenX = new TIntMatrix(this);
  FScreenY = new TIntMatrix(this);
  FDrawOrder = new TIntMatrix(this);
  FColorArray = new TColorArray(this);
  SetBounds(Left(), Top(), 650, 500);
  SetSizeKind(skDrawing);
  SetMinimumDrawSize(160, 120);
  recenter();
  calcZMapping();
  FBitmap->SetSize(std::max(0, Width() - 2), std::max(0, Height() - 2));
  FSurfaceMatrix->OnChange = [this](TObject *) { surfaceChanged(); };
  calcRotationMatrix();
  setCubeCorners();
  FSuppressPaint = false;
}

TPlot3D::~TPlot3D() {
  // The owned matrices go with the component list after this body; their
  // changes must not reach the half-destroyed control.
  FSurfaceMatrix->OnChange = nullptr;
}

void TPlot3D::surfaceChanged() {
  if (FSuppressPaint)
    return;
  setCubeCorners();
  const int32_t n = FSurfaceMatrix->NrOfColumns(), m = FSurfaceMatrix->NrOfRows();
  for (TIntMatrix *g : {FScreenX, FScreenY, FDrawOrder})
    if (g->NrOfColumns() != n || g->NrOfRows() != m) {
      g->Resize(n, m);
      FGridsValid = false;
    }
}

void TPlot3D::setCubeCorners() {
  for (int32_t c = 0; c < 8; ++c) {
    FCube[c][0] = (c & 4) != 0 ? 150 : -150;
    FCube[c][1] = (c & 2) != 0 ? 150 : -150;
    FCube[c][2] = (c & 1) != 0 ? 150 : -150;
  }
}

void TPlot3D::recenter() {
  FCentX = Width() / 2;
  FCentY = Height() / 2;
}

void TPlot3D::Loaded() {
  TCustomControl::Loaded();
  if (FAutoCenter)
    recenter();
}

void TPlot3D::Resize() {
  if (FAutoCenter)
    recenter();
  TCustomControl::Resize();
}

// ---- geometry -------------------------------------------------------------------

void TPlot3D::calcRotationMatrix() {
  const double a = FViewAngle[0] * DegToRad, c = FViewAngle[2] * DegToRad;
  const double sa = std::sin(a), ca = std::cos(a), sc = std::sin(c), cc = std::cos(c);
  const double r[3][3] = {{cc, -sc, 0}, {ca * sc, ca * cc, -sa}, {sa * sc, sa * cc, ca}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      FRot[i][j] = std::fabs(r[i][j]) < 1e-6 ? 0.0 : r[i][j];
}

void TPlot3D::calcZMapping() {
  FZFactor = 300 / (FRange[5] - FRange[4]);
  FZOffset = -150 - FRange[4] * FZFactor;
}

double TPlot3D::gridModelX(int32_t ix) const {
  const int32_t n = FSurfaceMatrix->NrOfColumns();
  const double f = n > 1 ? 300.0 / (n - 1) : 1.0;
  return f * (ix - n / 2.0 - 0.5);
}

double TPlot3D::gridModelY(int32_t iy) const {
  const int32_t m = FSurfaceMatrix->NrOfRows();
  const double f = m > 1 ? 300.0 / (m - 1) : 1.0;
  return f * (iy - m / 2.0 - 0.5);
}

namespace {
// A projected coordinate as a pixel. Far-off and undefined values (heights
// that are not numbers, huge stretch factors) are held to +-30000 so that
// drawing stays bounded.
int32_t toPixel(double v) {
  constexpr double Limit = 30000;
  if (!(v > -Limit))
    return -int32_t(Limit);
  if (v > Limit)
    return int32_t(Limit);
  return int32_t(Round(v));
}
} // namespace

TPoint TPlot3D::project(double X, double Y, double Z) const {
  const double x = FScaleFact[0] * X, y = FScaleFact[1] * Y, z = FScaleFact[2] * Z;
  return TPoint(
      toPixel((x * FRot[0][0] + y * FRot[0][1] + z * FRot[0][2]) * FMagnification + FCentX),
      toPixel((x * FRot[1][0] + y * FRot[1][1] + z * FRot[1][2]) * FMagnification + FCentY));
}

// ---- colours and labels ------------------------------------------------------------

TColor TPlot3D::CalcColor(double z) const {
  if (std::isnan(z))
    z = FColorScaleLow; // a missing height takes the low end
  z = std::clamp(z, FColorScaleLow, FColorScaleHigh);
  const double t = (z - FColorScaleLow) / (FColorScaleHigh - FColorScaleLow);
  switch (FColorCodingMode) {
  case ccmThreeColors:
    if (t < 0.5)
      return mixColors(ColorToRGB(FColorLow), ColorToRGB(FColorMid), 2 * t);
    return mixColors(ColorToRGB(FColorMid), ColorToRGB(FColorHigh), 2 * (t - 0.5));
  case ccmColorArray: return FColorArray->ColorElem(int32_t(Round(t * FColorArray->Size())));
  case ccmTwoColors:
  default: return mixColors(ColorToRGB(FColorLow), ColorToRGB(FColorHigh), t);
  }
}

int32_t TPlot3D::AutoDecPlaces(int32_t DecPlaces, double High, double Low) {
  if (DecPlaces != -2)
    return DecPlaces;
  const double d = std::fabs(High - Low);
  if (!std::isfinite(d) || d >= 1e6 || d <= 1e-4)
    return -2;
  if (d >= 100)
    return 0;
  return int32_t(2 - Round(std::log(d) / 2.5));
}

// ---- painting switches and ranges ------------------------------------------------------

void TPlot3D::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint)
    return;
  FSuppressPaint = Value;
  if (!Value) {
    surfaceChanged();
    paintPlot();
  }
}

void TPlot3D::SetRange(double XLow, double XHigh, double YLow, double YHigh, double ZLow,
                       double ZHigh) {
  const double v[6] = {XLow, XHigh, YLow, YHigh, ZLow, ZHigh};
  for (int i = 0; i < 6; i += 2) {
    FRange[i] = v[i];
    FRange[i + 1] = v[i + 1];
    if (v[i] == v[i + 1]) {
      FRange[i] -= 0.5;
      FRange[i + 1] += 0.5;
    }
  }
  calcZMapping();
  paintPlot();
}

void TPlot3D::setRangeEnd(int32_t i, double Value) {
  static const char *const names[6] = {"RangeXLow", "RangeXHigh", "RangeYLow",
                                       "RangeYHigh", "RangeZLow",  "RangeZHigh"};
  CheckFinite(names[i], Value);
  const int32_t other = i ^ 1;
  if ((i & 1) == 0 && Value == FRange[other] && ComponentState().Contains(csLoading)) {
    // A form is read: the low end arrives before its high end, which may
    // still be the default one. Keep the low end; the high end moves out of
    // the way until its own value follows.
    FRange[other] = Value + 1;
  } else if (Value == FRange[other])
    Value = (i & 1) == 0 ? FRange[other] - 1 : FRange[other] + 1;
  FRange[i] = Value;
  calcZMapping();
  paintPlot();
}

// ---- settings --------------------------------------------------------------------------

void TPlot3D::setViewAngle(int32_t i, double Value) {
  CheckFinite(i == 0 ? "ViewAngleX" : i == 1 ? "ViewAngleY" : "ViewAngleZ", Value);
  if (Value == FViewAngle[i])
    return;
  FViewAngle[i] = wrapAngle(Value);
  calcRotationMatrix();
  paintPlot();
}

void TPlot3D::SetMagnification(double Value) {
  CheckFinite("Magnification", Value);
  FMagnification = std::clamp(Value, MinMagnification, MaxMagnification);
  paintPlot();
}

void TPlot3D::setMinTick(int32_t i, int32_t Value) {
  if (Value == FMinTick[i])
    return;
  FMinTick[i] = std::clamp(Value, 2, 20);
  paintPlot();
}

void TPlot3D::setDecPlace(int32_t i, int32_t Value) {
  FDecPlace[i] = std::clamp(Value, -2, 12);
  paintPlot();
}

void TPlot3D::setLabDist(int32_t i, int32_t Value) {
  static const char *const names[] = {"LabDistX", "LabDistY", "LabDistZ"};
  CheckPixels(names[i], Value, -MaxExtent, MaxExtent);
  changeAndPaint(FLabDist[i], Value);
}

void TPlot3D::setScaleFact(int32_t i, double Value) {
  FScaleFact[i] = Value;
  paintPlot();
}

void TPlot3D::SetColorScaleLow(double Value) {
  CheckFinite("ColorScaleLow", Value);
  if (!(Value < FColorScaleHigh) && !std::isnan(Value) && ComponentState().Contains(csLoading))
    // A form is read: the low end arrives before its high end, which may
    // still be the default one; that moves out of the way until its own
    // value follows.
    FColorScaleHigh = Value + std::max(1.0, std::abs(Value));
  if (!(Value < FColorScaleHigh))
    return;
  FColorScaleLow = Value;
  paintPlot();
}

void TPlot3D::SetColorScaleHigh(double Value) {
  CheckFinite("ColorScaleHigh", Value);
  if (!(Value > FColorScaleLow))
    return;
  FColorScaleHigh = Value;
  paintPlot();
}

void TPlot3D::SetCentX(int32_t Value) {
  if (FAutoCenter) {
    recenter();
    return;
  }
  if (Value == FCentX)
    return;
  // A document holds the centre as it was, which a later resize may have
  // left outside today's clamp: it is taken as written while loading.
  FCentX = ComponentState().Contains(csLoading) ? Value
                                                    : std::clamp(Value, -Width(), 2 * Width());
  paintPlot();
}

void TPlot3D::SetCentY(int32_t Value) {
  if (FAutoCenter) {
    recenter();
    return;
  }
  if (Value == FCentY)
    return;
  // A document holds the centre as it was, which a later resize may have
  // left outside today's clamp: it is taken as written while loading.
  FCentY = ComponentState().Contains(csLoading) ? Value
                                                    : std::clamp(Value, -Height(), 2 * Height());
  paintPlot();
}

void TPlot3D::SetAutoCenter(bool Value) {
  if (Value == FAutoCenter)
    return;
  FAutoCenter = Value;
  if (Value)
    recenter();
}

// ---- mouse --------------------------------------------------------------------------

void TPlot3D::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  dragStep(Shift, X, Y);
  findCellUnderMouse(Shift, X, Y);
}

void TPlot3D::dragStep(TShiftState Shift, int32_t X, int32_t Y) {
  const bool left = Shift.Contains(ssLeft), right = Shift.Contains(ssRight);
  if (!left && !right) {
    FStartMouseX = X;
    FStartMouseY = Y;
    FStartCentX = FCentX;
    FStartCentY = FCentY;
    FStartMagnification = FMagnification;
    FStartAngleX = FViewAngle[0];
    FStartAngleZ = FViewAngle[2];
    return;
  }
  const int32_t w = Width(), h = Height();
  if (X < 0 || X > w || Y < 0 || Y > h || w <= 0 || h <= 0)
    return;
  switch (FMouseAction) {
  case maRotate:
    if (left)
      rotateStep(Shift, X, Y, true);
    break;
  case maRotAndZoom:
    if (left)
      rotateStep(Shift, X, Y, false);
    else if (right)
      zoomStep(Shift, Y);
    break;
  case maRotXOnly:
    if (left) {
      FViewAngle[0] = wrapDragAngle(FStartAngleX + double(Y - FStartMouseY) * 360 / h);
      finishRotation(Shift);
    }
    break;
  case maRotZOnly:
    if (left) {
      FViewAngle[2] = wrapDragAngle(FStartAngleZ + double(FStartMouseX - X) * 360 / w);
      finishRotation(Shift);
    }
    break;
  case maZoom:
    if (left)
      zoomStep(Shift, Y);
    break;
  case maPan:
    if (left) {
      FCentX = FStartCentX + X - FStartMouseX;
      FCentY = FStartCentY + Y - FStartMouseY;
      if (OnMouseAction)
        OnMouseAction(this, FCentX, FCentY, FViewAngle[0], FViewAngle[2], FMagnification, Shift);
      if (OnZoomPan)
        OnZoomPan(this);
      paintPlot();
    }
    break;
  default: break;
  }
}

void TPlot3D::rotateStep(TShiftState Shift, int32_t X, int32_t Y, bool Limited) {
  FViewAngle[2] = wrapDragAngle(FStartAngleZ + double(FStartMouseX - X) * 360 / Width());
  FViewAngle[0] = wrapDragAngle(FStartAngleX + double(FStartMouseY - Y) * 360 / Height());
  if (Limited)
    for (int i = 0; i < 3; ++i)
      FViewAngle[i] = std::clamp(FViewAngle[i], FRotLimitLow[i], FRotLimitHigh[i]);
  finishRotation(Shift);
}

// The y angle stays 0; the handler sees the new angles before they are used.
void TPlot3D::finishRotation(TShiftState Shift) {
  FViewAngle[1] = 0;
  if (OnMouseAction)
    OnMouseAction(this, FCentX, FCentY, FViewAngle[0], FViewAngle[2], FMagnification, Shift);
  calcRotationMatrix();
  paintPlot();
}

void TPlot3D::zoomStep(TShiftState Shift, int32_t Y) {
  const double step =
      (MaxMagnification - MinMagnification) * double(FStartMouseY - Y) / Height() / 2;
  FMagnification = std::clamp(FStartMagnification + step, MinMagnification, MaxMagnification);
  if (OnMouseAction)
    OnMouseAction(this, FCentX, FCentY, FViewAngle[0], FViewAngle[2], FMagnification, Shift);
  if (OnZoomPan)
    OnZoomPan(this);
  paintPlot();
}

} // namespace zyr
