// The calibration of TGeoMap: editing the calibration input, the six model
// fits and the conversions between image pixels and geographic positions.
#include "geo/ZYR_geomap.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>

#include "numerics/ZYR_math2.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
// Sphere of the resolution: radius 6378000 m and its circumference.
constexpr double kEarthRadius = 6378000.0;
constexpr double kCircumference = 40074155.889191404;

// (1, u, v) or (1, u, v, u^2, u v, v^2).
template <size_t N> std::array<double, N> basis(double u, double v) {
  if constexpr (N == 3)
    return {1.0, u, v};
  else
    return {1.0, u, v, u * u, u * v, v * v};
}

template <size_t N> double dot(const std::array<double, N> &k, double u, double v) {
  const std::array<double, N> b = basis<N>(u, v);
  double s = 0;
  for (size_t i = 0; i < N; ++i)
    s += k[i] * b[i];
  return s;
}

// Least squares of Design against Target on a copy of Design whose
// columns were divided by Scale (so that powers of pixel coordinates and of
// degrees meet the solver at like magnitudes). False when the solve fails,
// when the system is singular (the points leave the coefficients
// undetermined) or when a coefficient is not finite.
template <size_t N>
bool solveCopy(const TMatrix &Design, const std::array<double, N> &Scale,
               const std::vector<double> &Target, std::array<double, N> &Coef) {
  TMatrix a(nullptr);
  a.CopyFromMatrix(&Design);
  const int32_t m = int32_t(Target.size());
  TVector b(nullptr), x(nullptr);
  b.Resize(m);
  x.Resize(int32_t(N));
  for (int32_t i = 0; i < m; ++i)
    b.SetVal(i + 1, Target[size_t(i)]);
  bool singular = false;
  if (!LeastSquaresSVD(&a, &b, &x, nullptr, singular) || singular)
    return false;
  for (size_t i = 0; i < N; ++i) {
    Coef[i] = x.GetVal(int32_t(i) + 1) / Scale[i];
    if (!std::isfinite(Coef[i]))
      return false;
  }
  return true;
}

// The rows basis(u_i, v_i), each column divided by its largest magnitude
// (kept in Scale; 1 for a column of zeros).
template <size_t N>
void scaledDesign(const std::vector<double> &U, const std::vector<double> &V, TMatrix &Design,
                  std::array<double, N> &Scale) {
  const int32_t m = int32_t(U.size());
  Design.Resize(int32_t(N), m);
  Scale.fill(0);
  std::vector<std::array<double, N>> rows;
  for (int32_t i = 0; i < m; ++i) {
    rows.push_back(basis<N>(U[size_t(i)], V[size_t(i)]));
    for (size_t c = 0; c < N; ++c)
      Scale[c] = std::max(Scale[c], std::fabs(rows.back()[c]));
  }
  for (double &s : Scale)
    if (!(s > 0) || !std::isfinite(s))
      s = 1;
  for (int32_t i = 0; i < m; ++i)
    for (size_t c = 0; c < N; ++c)
      Design.SetVal(int32_t(c) + 1, i + 1, rows[size_t(i)][c] / Scale[c]);
}

// Fits Fwd1, Fwd2 (basis of the pixel to the two values of each point) and
// Inv1, Inv2 (basis of the two values to x and y), each solve on its own
// copy of the design matrix. False, the outputs unchanged, when the points
// cannot determine all four (fewer than N, repeated, or on one line or
// curve of the basis, or values that are not finite).
template <size_t N>
bool fitForwardInverse(const TCalibData &D, std::array<double, N> &Fwd1,
                       std::array<double, N> &Fwd2, std::array<double, N> &Inv1,
                       std::array<double, N> &Inv2) {
  const int32_t m = D.NumCalibPoints;
  if (m < int32_t(N))
    return false;
  std::vector<double> first, second, xs, ys;
  for (int32_t i = 0; i < m; ++i) {
    const TCalibPoint &p = D.CalibPoints[size_t(i)];
    if (!std::isfinite(p.Lat) || !std::isfinite(p.Long))
      return false;
    first.push_back(p.Lat);
    second.push_back(p.Long);
    xs.push_back(p.X);
    ys.push_back(p.Y);
  }
  TMatrix fwd(nullptr), inv(nullptr);
  std::array<double, N> fwdScale, invScale;
  scaledDesign(xs, ys, fwd, fwdScale);
  scaledDesign(first, second, inv, invScale);
  std::array<double, N> f1{}, f2{}, i1{}, i2{};
  if (!solveCopy(fwd, fwdScale, first, f1) || !solveCopy(fwd, fwdScale, second, f2) ||
      !solveCopy(inv, invScale, xs, i1) || !solveCopy(inv, invScale, ys, i2))
    return false;
  Fwd1 = f1;
  Fwd2 = f2;
  Inv1 = i1;
  Inv2 = i2;
  return true;
}

// True when the points (X[i], Y[i]) lie on one straight line (a single
// point or all repeated included): the distance of every point from the
// line through the first and the point farthest from it is within a
// rounding error of their spread.
bool onOneLine(const std::vector<double> &X, const std::vector<double> &Y) {
  size_t far = 0;
  double farDist = 0;
  for (size_t i = 1; i < X.size(); ++i) {
    const double d = std::hypot(X[i] - X[0], Y[i] - Y[0]);
    if (d > farDist) {
      farDist = d;
      far = i;
    }
  }
  if (!(farDist > 0))
    return true;
  const double ux = (X[far] - X[0]) / farDist, uy = (Y[far] - Y[0]) / farDist;
  for (size_t i = 1; i < X.size(); ++i)
    if (std::fabs((X[i] - X[0]) * uy - (Y[i] - Y[0]) * ux) > 1e-9 * farDist)
      return false;
  return true;
}

// The straight line through the points by least squares (slope K,
// intercept D); raises the fit's own error when it is degenerate.
void linFit(const std::vector<double> &X, const std::vector<double> &Y, double &K, double &D) {
  TCurveFit fit(nullptr);
  for (size_t i = 0; i < X.size(); ++i)
    fit.AddPoint(X[i], Y[i]);
  double quality;
  fit.CalcLinFit(K, D, quality);
}

// Angle of the pixel seen from the apex, arctan((x - x0) / (y - y0)); on
// the apex row +-pi/2 by the side, 0 at the apex itself.
double apexAngle(double X, double Y, double X0, double Y0) {
  const double dx = X - X0, dy = Y - Y0;
  if (dy == 0)
    return dx > 0 ? kPi / 2 : (dx < 0 ? -kPi / 2 : 0.0);
  return std::atan(dx / dy);
}

// Miller's stretched latitude ln tan(pi/4 + 0.4 lat), lat in degrees.
double millerOrdinate(double Lat) { return std::log(std::tan(0.4 * Lat * kDegToRad + kPi / 4)); }

// Rounds a pixel coordinate; false when it is no finite int32 value.
bool toPixel(double V, int32_t &P) {
  if (!std::isfinite(V) || V < double(std::numeric_limits<int32_t>::min()) ||
      V > double(std::numeric_limits<int32_t>::max()))
    return false;
  P = int32_t(Round(V));
  return true;
}

} // namespace

// ---- properties ----------------------------------------------------------------------

void TGeoMap::SetCalibModel(TCalibModel Value) {
  FCalibModel = Value;
  Recalibrate();
}

void TGeoMap::SetCalibData(const TCalibData &Value) {
  FCalibData = Value;
  FCalibData.NumGratLines = std::clamp(FCalibData.NumGratLines, 0, MaxGratLines);
  FCalibData.NumCalibPoints = std::clamp(FCalibData.NumCalibPoints, 0, MaxCalibPoints);
  for (TGratLine &line : FCalibData.GratLines)
    line.NumPoints = std::clamp(line.NumPoints, 0, MaxGratLinePoints);
}

void TGeoMap::SetUTMZone(int32_t Value) {
  if (Value >= 1 && Value <= 60)
    FCalibData.UTMZone = Value;
}

// ---- editing ---------------------------------------------------------------------------

void TGeoMap::RaiseWrongAddVersion() const {
  throw EZYRGeoMapError(ComponentErrorText(
      *this, "current calibration model does not support this version of AddCalibPoint"));
}

bool TGeoMap::AddCalibPoint(uint8_t LineType, double Value, int32_t X, int32_t Y) {
  if (FCalibModel != cmParabolicIp)
    RaiseWrongAddVersion();
  TCalibData &d = FCalibData;
  TGratLine *line = nullptr;
  for (int32_t i = 0; i < d.NumGratLines && line == nullptr; ++i)
    if (d.GratLines[size_t(i)].LineType == LineType && d.GratLines[size_t(i)].Value == Value)
      line = &d.GratLines[size_t(i)];
  if (line == nullptr && d.NumGratLines < MaxGratLines) {
    line = &d.GratLines[size_t(d.NumGratLines++)];
    *line = TGratLine();
    line->LineType = LineType;
    line->Value = Value;
  }
  bool stored = false;
  if (line != nullptr && line->NumPoints < MaxGratLinePoints) {
    line->Points[size_t(line->NumPoints++)] = TPoint(X, Y);
    stored = true;
  }
  Refit();
  return stored;
}

bool TGeoMap::AddCalibPoint(int32_t X, int32_t Y, double Lat, double Long) {
  if (FCalibModel < cmBiquadraticPn || FCalibModel > cmEquiRect)
    RaiseWrongAddVersion();
  return AppendCalibPoint(TCalibPoint{Lat, Long, X, Y});
}

bool TGeoMap::AppendCalibPoint(const TCalibPoint &Point) {
  bool stored = false;
  if (FCalibData.NumCalibPoints < MaxCalibPoints) {
    FCalibData.CalibPoints[size_t(FCalibData.NumCalibPoints++)] = Point;
    try {
      FitModel();
    } catch (...) {
      // A point that leaves the model undetermined is not taken.
      FCalibData.CalibPoints[size_t(--FCalibData.NumCalibPoints)] = TCalibPoint();
      Invalidate();
      throw;
    }
    CalcCornersAndResolution();
    stored = true;
  }
  Invalidate();
  return stored;
}

bool TGeoMap::RemoveCalibPoint(int32_t X, int32_t Y) {
  // A removal after which the points no longer determine the model (the
  // rest repeat or lie on one line) is not made: the calibration, its fit
  // and the undo store stay as they were, so that what is kept can be
  // saved and read back.
  const TCalibData before = FCalibData;
  TFitState fitBefore;
  fitBefore.CopyFrom(FFit);
  try {
    return removeNearestCalibPoint(X, Y);
  } catch (...) {
    FCalibData = before;
    FFit.CopyFrom(fitBefore);
    Invalidate();
    throw;
  }
}

bool TGeoMap::removeNearestCalibPoint(int32_t X, int32_t Y) {
  TCalibData &d = FCalibData;
  auto dist2 = [X, Y](const TPoint &p) {
    const double dx = double(p.X) - X, dy = double(p.Y) - Y;
    return dx * dx + dy * dy;
  };
  bool removed = false;
  double best = std::numeric_limits<double>::max();
  if (FCalibModel >= cmBiquadraticPn && FCalibModel <= cmUTM) {
    int32_t found = -1;
    for (int32_t i = 0; i < d.NumCalibPoints; ++i) {
      const TCalibPoint &p = d.CalibPoints[size_t(i)];
      const double dd = dist2(TPoint(p.X, p.Y));
      if (dd < best) {
        best = dd;
        found = i;
      }
    }
    if (found >= 0) {
      FFit.HeldCalibPoint = d.CalibPoints[size_t(found)];
      FFit.CalibPointHeld = true;
      d.CalibPoints[size_t(found)] = d.CalibPoints[size_t(d.NumCalibPoints - 1)];
      d.CalibPoints[size_t(--d.NumCalibPoints)] = TCalibPoint();
      removed = true;
    }
  } else if (FCalibModel == cmParabolicIp) {
    int32_t foundLine = -1, foundPoint = -1;
    for (int32_t l = 0; l < d.NumGratLines; ++l) {
      const TGratLine &line = d.GratLines[size_t(l)];
      for (int32_t i = 0; i < line.NumPoints; ++i) {
        const double dd = dist2(line.Points[size_t(i)]);
        if (dd < best) {
          best = dd;
          foundLine = l;
          foundPoint = i;
        }
      }
    }
    if (foundLine >= 0) {
      TGratLine &line = d.GratLines[size_t(foundLine)];
      FFit.HeldLineType = line.LineType;
      FFit.HeldLineValue = line.Value;
      FFit.HeldGratPoint = line.Points[size_t(foundPoint)];
      FFit.GratPointHeld = true;
      line.Points[size_t(foundPoint)] = line.Points[size_t(line.NumPoints - 1)];
      line.Points[size_t(--line.NumPoints)] = TPoint();
      if (line.NumPoints == 0) {
        line = d.GratLines[size_t(d.NumGratLines - 1)];
        d.GratLines[size_t(--d.NumGratLines)] = TGratLine();
      }
      removed = true;
    }
  }
  Refit();
  return removed;
}

void TGeoMap::UndoRemoveCalibPoint() {
  if (FCalibModel == cmParabolicIp) {
    if (FFit.GratPointHeld) {
      FFit.GratPointHeld = false;
      AddCalibPoint(FFit.HeldLineType, FFit.HeldLineValue, FFit.HeldGratPoint.X,
                    FFit.HeldGratPoint.Y);
    }
  } else if (FCalibModel >= cmBiquadraticPn && FCalibModel <= cmUTM) {
    if (FFit.CalibPointHeld) {
      // Stored directly, so the point comes back under cmUTM too, whose
      // points the point version of AddCalibPoint does not take. A point
      // the model refuses stays held.
      AppendCalibPoint(FFit.HeldCalibPoint);
      FFit.CalibPointHeld = false;
    }
  }
}

void TGeoMap::ClearCalibration() {
  TCalibData &d = FCalibData;
  d.NumGratLines = 0;
  for (TGratLine &line : d.GratLines)
    line.NumPoints = 0;
  d.Corners.fill(TLatLong());
  d.Resolution = 0;
  d.UTMZone = -1;
  d.UTMSouth = false;
  d.Ellipsoid = gelWGS84;
  FFit.LineTable->Resize(5, 1);
  FFit.LineTable->Fill(0);
  FFit.LineFitted.assign(1, false);
  d.CalibPoints.fill(TCalibPoint());
  d.NumCalibPoints = 0;
  FFit.B1.fill(0);
  FFit.B2.fill(0);
  FFit.A1.fill(0);
  FFit.A2.fill(0);
  FFit.C1.fill(0);
  FFit.C2.fill(0);
  FFit.D1.fill(0);
  FFit.D2.fill(0);
  // The Miller and conic coefficients stay, but no longer convert: they
  // belong to the map calibrated before.
  FFit.FittedModel = cmUndefined;
  Invalidate();
}

void TGeoMap::Recalibrate() { Refit(); }

void TGeoMap::Refit() {
  FitGraticuleLines();
  FitModel();
  CalcCornersAndResolution();
  Invalidate();
}

static int32_t MinCalibPoints(TCalibModel Model) {
  switch (Model) {
  case cmBiquadraticPn: return 6;
  case cmConicConformal:
  case cmMillerCylindrical:
  case cmEquiRect:
  case cmUTM: return 3;
  default: return 0;
  }
}

void TGeoMap::FitModel() {
  if (MinCalibPoints(FCalibModel) == 0)
    return; // the graticule has its own fit; cmUndefined none
  if (FCalibData.NumCalibPoints < MinCalibPoints(FCalibModel)) {
    // Too few points yet: no fit (the coefficients stay, unused).
    FFit.FittedModel = cmUndefined;
    return;
  }
  // Each fit replaces its coefficients only when it succeeds, and raises
  // otherwise, so that the earlier calibration stays.
  switch (FCalibModel) {
  case cmBiquadraticPn: FitBiquadraticCalib(); break;
  case cmConicConformal: FitConicConformalCalib(); break;
  case cmMillerCylindrical: FitMillerCalib(); break;
  default: FitLinearCalib(); break;
  }
  FFit.FittedModel = FCalibModel;
}

// ---- fits ------------------------------------------------------------------------------

bool TGeoMap::FitGraticuleLines() {
  const TCalibData &d = FCalibData;
  TMatrix &t = *FFit.LineTable;
  t.Resize(5, d.NumGratLines);
  FFit.LineFitted.assign(size_t(d.NumGratLines), false);
  int32_t meridians = 0, parallels = 0;
  for (int32_t l = 0; l < d.NumGratLines; ++l) {
    const TGratLine &line = d.GratLines[size_t(l)];
    const int32_t row = l + 1;
    t.SetVal(1, row, line.LineType == 1 ? 1.0 : 0.0);
    t.SetVal(2, row, line.Value);
    double k0 = 0, k1 = 0, k2 = 0;
    if (line.NumPoints >= 3) {
      TCurveFit fit(nullptr);
      for (int32_t i = 0; i < line.NumPoints; ++i) {
        const TPoint &p = line.Points[size_t(i)];
        if (line.LineType == 1)
          fit.AddPoint(p.X, p.Y);
        else
          fit.AddPoint(p.Y, p.X);
      }
      double quality;
      fit.CalcParabolFit(k0, k1, k2, quality);
      FFit.LineFitted[size_t(l)] = true;
      ++(line.LineType == 1 ? parallels : meridians);
    }
    t.SetVal(3, row, k0);
    t.SetVal(4, row, k1);
    t.SetVal(5, row, k2);
  }
  if (meridians >= 2 && parallels >= 2)
    return true;
  t.Resize(5, 1);
  t.Fill(0);
  FFit.LineFitted.assign(1, false);
  return false;
}

void TGeoMap::RaiseUndetermined(const std::string &Reason) const {
  static const char *const titles[7] = {"graticule",          "biquadratic",     "conic conformal",
                                        "Miller cylindrical", "equirectangular", "UTM",
                                        "undefined"};
  throw EZYRGeoMapError(
      ComponentErrorText(*this, std::string("the calibration points do not determine the ") +
                                    titles[FCalibModel <= cmUndefined ? FCalibModel : cmUndefined] +
                                    " calibration: " + Reason));
}

static const char *const kOnOneLine =
    "they repeat or lie on one straight line, in the image or on the map";

void TGeoMap::FitLinearCalib() {
  if (!fitForwardInverse(FCalibData, FFit.B1, FFit.B2, FFit.A1, FFit.A2))
    RaiseUndetermined(kOnOneLine);
}

void TGeoMap::FitBiquadraticCalib() {
  if (!fitForwardInverse(FCalibData, FFit.C1, FFit.C2, FFit.D1, FFit.D2))
    RaiseUndetermined("they repeat or lie on one curve of second degree, in the image or on "
                      "the map");
}

void TGeoMap::FitMillerCalib() {
  const TCalibData &d = FCalibData;
  std::vector<double> lambda, m, xs, ys;
  for (int32_t i = 0; i < d.NumCalibPoints; ++i) {
    const TCalibPoint &p = d.CalibPoints[size_t(i)];
    lambda.push_back(p.Long * kDegToRad);
    m.push_back(millerOrdinate(p.Lat));
    xs.push_back(p.X);
    ys.push_back(p.Y);
    if (!std::isfinite(lambda.back()) || !std::isfinite(m.back()))
      RaiseUndetermined("a latitude or longitude lies outside the projection");
  }
  double e21, e22, e11, e12;
  try {
    linFit(lambda, xs, e21, e22);
  } catch (const EZYRError &) {
    RaiseUndetermined("all points have the same longitude");
  }
  try {
    linFit(m, ys, e11, e12);
  } catch (const EZYRError &) {
    RaiseUndetermined("all points have the same latitude");
  }
  if (e21 == 0 || e11 == 0 || !std::isfinite(e21 + e22 + e11 + e12))
    RaiseUndetermined("all points lie on one row or one column of the image");
  FFit.E21 = e21;
  FFit.E22 = e22;
  FFit.E11 = e11;
  FFit.E12 = e12;
}

bool TGeoMap::EvaluateConicApex(double X0, double Y0, double &Residual1, double &Residual2,
                                double &F3, double &F4, double &F5, double &F6) const {
  const TCalibData &d = FCalibData;
  const int32_t n = d.NumCalibPoints;
  if (n < 3)
    return false;
  std::vector<double> r, lat, theta, lng;
  for (int32_t i = 0; i < n; ++i) {
    const TCalibPoint &p = d.CalibPoints[size_t(i)];
    r.push_back(std::hypot(p.X - X0, p.Y - Y0));
    lat.push_back(p.Lat);
    if (p.Y != Y0) {
      theta.push_back(apexAngle(p.X, p.Y, X0, Y0));
      lng.push_back(p.Long);
    }
  }
  double f3, f4, f5, f6;
  linFit(r, lat, f3, f4);
  linFit(theta, lng, f5, f6);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < r.size(); ++i)
    s1 += std::pow(lat[i] - f3 * r[i] - f4, 2);
  for (size_t i = 0; i < theta.size(); ++i)
    s2 += std::pow(lng[i] - f5 * theta[i] - f6, 2);
  Residual1 = std::sqrt(s1 / n);
  Residual2 = std::sqrt(s2 / n);
  F3 = f3;
  F4 = f4;
  F5 = f5;
  F6 = f6;
  return true;
}

void TGeoMap::FitConicConformalCalib() {
  const TCalibData &d = FCalibData;
  int32_t minX = FImageWidth, minY = FImageHeight, maxX = 0, maxY = 0;
  double sumY = 0;
  std::vector<double> xs, ys, lats, longs;
  for (int32_t i = 0; i < d.NumCalibPoints; ++i) {
    const TCalibPoint &p = d.CalibPoints[size_t(i)];
    if (!std::isfinite(p.Lat) || !std::isfinite(p.Long))
      RaiseUndetermined("a latitude or longitude is not finite");
    xs.push_back(p.X);
    ys.push_back(p.Y);
    lats.push_back(p.Lat);
    longs.push_back(p.Long);
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
    sumY += p.Y;
  }
  // Points on one line leave the apex open: along the line of pixels any
  // apex on it (and its mirror images) fits them alike.
  if (onOneLine(xs, ys) || onOneLine(lats, longs))
    RaiseUndetermined(kOnOneLine);
  // Wide intermediates: the pixels of a host-written record are arbitrary.
  int64_t cx = (int64_t(maxX) + minX) / 2, cy = (int64_t(maxY) + minY) / 2;
  double best = 1e10;
  bool improved = false;
  double bx0 = 0, by0 = 0, bf3 = 0, bf4 = 0, bf5 = 0, bf6 = 0;
  for (int64_t step = 1000000; step > 0; step /= 2) {
    for (int64_t q = -2; q <= 2; ++q)
      for (int64_t i = -2; i <= 2; ++i) {
        const double x0 = double(cx + q * step), y0 = double(cy + i * step);
        double r1, r2, f3, f4, f5, f6;
        try {
          if (!EvaluateConicApex(x0, y0, r1, r2, f3, f4, f5, f6))
            continue;
        } catch (const EZYRError &) {
          // A degenerate candidate (all points at one distance or angle,
          // or none off the apex row) cannot be the apex.
          continue;
        }
        const double cost = r1 * r1 + r2 * r2;
        if (cost < best && std::isfinite(f3 + f4 + f5 + f6)) {
          best = cost;
          improved = true;
          bx0 = x0;
          by0 = y0;
          bf3 = f3;
          bf4 = f4;
          bf5 = f5;
          bf6 = f6;
        }
      }
    if (improved) {
      cx = int64_t(Round(bx0));
      cy = int64_t(Round(by0));
    }
  }
  if (!improved || bf3 == 0 || bf5 == 0)
    RaiseUndetermined("no apex fits them (points repeated, or all at one latitude or longitude)");
  FFit.X0 = bx0;
  FFit.Y0 = by0;
  FFit.F3 = bf3;
  FFit.F4 = bf4;
  FFit.F5 = bf5;
  FFit.F6 = bf6;
  // The side of the apex the map lies on: arctan folds the two together.
  FFit.ConicSide = sumY / d.NumCalibPoints >= by0 ? 1 : -1;
}

void TGeoMap::CalcCornersAndResolution() {
  const int32_t w = FImageWidth, h = FImageHeight;
  const std::array<TPoint, 4> corners{TPoint(0, 0), TPoint(0, h), TPoint(w, h), TPoint(w, 0)};
  bool v1, v2; // the validity flags are ignored here
  for (size_t i = 0; i < 4; ++i)
    PixelToLatLong(corners[i].X, corners[i].Y, FCalibData.Corners[i].Lat, v1,
                   FCalibData.Corners[i].Long, v2);
  if (w < 1) {
    FCalibData.Resolution = 0;
    return;
  }
  double lat1, long1, lat2, long2;
  PixelToLatLong(0, h / 2, lat1, v1, long1, v2);
  PixelToLatLong(w, h / 2, lat2, v1, long2, v2);
  double dist = GreatCircleDistance(lat1, long1, lat2, long2, kEarthRadius);
  const double span = long2 - long1;
  if (span > 360)
    dist += kCircumference;
  else if (span > 180)
    dist = kCircumference - dist; // the long way round
  FCalibData.Resolution = dist / w;
}

// ---- conversions ------------------------------------------------------------------------

bool TGeoMap::NearestTwoLines(uint8_t LineType, const std::function<double(int32_t)> &Dist,
                              int32_t &Nearest, int32_t &Second) const {
  const TMatrix &t = *FFit.LineTable;
  double d1 = 1e20, d2 = 1e20;
  Nearest = Second = 0;
  for (int32_t row = 1; row <= t.NrOfRows(); ++row) {
    const size_t i = size_t(row) - 1;
    if (i >= FFit.LineFitted.size() || !FFit.LineFitted[i] || t.GetVal(1, row) != double(LineType))
      continue;
    const double dd = Dist(row);
    if (dd < d1) {
      d2 = d1;
      Second = Nearest;
      d1 = dd;
      Nearest = row;
    } else if (dd < d2) {
      d2 = dd;
      Second = row;
    }
  }
  return Nearest != 0 && Second != 0;
}

bool TGeoMap::GraticuleValueAt(uint8_t LineType, int32_t X, int32_t Y, double &Value) const {
  const TMatrix &t = *FFit.LineTable;
  // A parallel gives y over x, a meridian x over y.
  const double along = LineType == 1 ? X : Y, across = LineType == 1 ? Y : X;
  auto curve = [&t, along](int32_t row) {
    return t.GetVal(3, row) + t.GetVal(4, row) * along + t.GetVal(5, row) * along * along;
  };
  // Both conversions need two fitted lines of each type.
  int32_t nearest, second;
  auto none = [](int32_t) { return 0.0; };
  if (!NearestTwoLines(0, none, nearest, second) || !NearestTwoLines(1, none, nearest, second) ||
      !NearestTwoLines(
          LineType, [&](int32_t row) { return std::fabs(across - curve(row)); }, nearest, second))
    return false;
  const double c1 = curve(second), c2 = curve(nearest);
  if (c2 == c1)
    return false; // the two curves meet at this pixel
  const double vs = t.GetVal(2, second), vn = t.GetVal(2, nearest);
  Value = (vn - vs) * (across - c1) / (c2 - c1) + vs;
  return std::isfinite(Value);
}

void TGeoMap::PixelToLatLong(int32_t X, int32_t Y, double &Lat, bool &LatValid, double &Long,
                             bool &LongValid) const {
  const TFitState &f = FFit;
  Lat = Long = 0;
  // The point models convert only with a fit of the current model.
  LatValid = LongValid = FCalibModel == cmParabolicIp || f.FittedModel == FCalibModel;
  switch (LatValid ? FCalibModel : cmUndefined) {
  case cmParabolicIp:
    LatValid = GraticuleValueAt(1, X, Y, Lat);
    LongValid = GraticuleValueAt(0, X, Y, Long);
    break;
  case cmBiquadraticPn:
    Lat = dot(f.C1, X, Y);
    Long = dot(f.C2, X, Y);
    break;
  case cmConicConformal:
    Lat = f.F3 * std::hypot(X - f.X0, Y - f.Y0) + f.F4;
    Long = f.F5 * apexAngle(X, Y, f.X0, f.Y0) + f.F6;
    break;
  case cmMillerCylindrical:
    LatValid = f.E11 != 0;
    if (LatValid)
      Lat = (std::atan(std::exp((Y - f.E12) / f.E11)) - kPi / 4) * 143.2394487827058;
    LongValid = f.E21 != 0;
    if (LongValid)
      Long = (X - f.E22) / f.E21 / kDegToRad;
    break;
  case cmEquiRect:
    Lat = dot(f.B1, X, Y);
    Long = dot(f.B2, X, Y);
    break;
  case cmUTM:
    UTMToLatLong(FCalibData.UTMZone, FCalibData.UTMSouth, FCalibData.Ellipsoid, dot(f.B2, X, Y),
                 dot(f.B1, X, Y), Lat, Long);
    break;
  default: LatValid = LongValid = false; break;
  }
  if (!LatValid || !std::isfinite(Lat)) {
    LatValid = false;
    Lat = 0;
  }
  if (!LongValid || !std::isfinite(Long)) {
    LongValid = false;
    Long = 0;
  }
}

double TGeoMap::PixelToLatitude(int32_t X, int32_t Y, bool &Valid) const {
  double lat, lng;
  bool longValid;
  PixelToLatLong(X, Y, lat, Valid, lng, longValid);
  return lat;
}

double TGeoMap::PixelToLongitude(int32_t X, int32_t Y, bool &Valid) const {
  double lat, lng;
  bool latValid;
  PixelToLatLong(X, Y, lat, latValid, lng, Valid);
  return lng;
}

bool TGeoMap::GraticulePixel(double Lat, double Long, double &X, double &Y) const {
  const TMatrix &t = *FFit.LineTable;
  // The two fitted lines of a type whose values are nearest to v, their
  // coefficients interpolated linearly in the value.
  auto interpolated = [&](uint8_t type, double v, std::array<double, 3> &k) {
    int32_t nearest, second;
    if (!NearestTwoLines(
            type, [&](int32_t row) { return std::fabs(v - t.GetVal(2, row)); }, nearest, second))
      return false;
    const double vn = t.GetVal(2, nearest), vs = t.GetVal(2, second);
    if (vn == vs)
      return false;
    for (int32_t c = 0; c < 3; ++c) {
      const double kn = t.GetVal(c + 3, nearest), ks = t.GetVal(c + 3, second);
      k[size_t(c)] = (kn - ks) * (v - vs) / (vn - vs) + ks;
    }
    return true;
  };
  std::array<double, 3> p{}, m{};
  if (t.NrOfRows() <= 3 || !interpolated(1, Lat, p) || !interpolated(0, Long, m))
    return false;
  double x = 500, y = 0;
  for (int iter = 0; iter < 15; ++iter) {
    y = p[0] + p[1] * x + p[2] * x * x;
    x = m[0] + m[1] * y + m[2] * y * y;
    if (std::fabs(x) > 50000 && std::fabs(y) > 50000)
      return false;
  }
  X = x;
  Y = y;
  return true;
}

bool TGeoMap::LatLongToPixel(double Lat, double Long, int32_t &X, int32_t &Y) const {
  const TFitState &f = FFit;
  double x = 0, y = 0;
  if (FCalibModel != cmParabolicIp && f.FittedModel != FCalibModel)
    return false;
  switch (FCalibModel) {
  case cmParabolicIp:
    if (!GraticulePixel(Lat, Long, x, y))
      return false;
    break;
  case cmBiquadraticPn:
    x = dot(f.D1, Lat, Long);
    y = dot(f.D2, Lat, Long);
    break;
  case cmConicConformal: {
    if (f.F3 == 0 || f.F5 == 0)
      return false;
    // On the side of the apex where the map lies, whatever the hemisphere.
    const double t = std::tan((Long - f.F6) / f.F5), r = (Lat - f.F4) / f.F3;
    const double dy = r / std::sqrt(1 + t * t);
    int32_t py;
    if (!toPixel(f.Y0 + f.ConicSide * dy, py))
      return false;
    y = py;
    x = t * (y - f.Y0) + f.X0;
    break;
  }
  case cmMillerCylindrical:
    x = Long * kDegToRad * f.E21 + f.E22;
    y = millerOrdinate(Lat) * f.E11 + f.E12;
    break;
  case cmEquiRect:
    x = dot(f.A1, Lat, Long);
    y = dot(f.A2, Lat, Long);
    break;
  case cmUTM: {
    // In the zone and hemisphere the calibration was fitted in, also for
    // positions beyond the zone's edges.
    double easting, northing;
    if (FCalibData.UTMZone < 1 || FCalibData.UTMZone > 60)
      return false;
    LatLongToUTMInZone(FCalibData.Ellipsoid, Lat, Long, FCalibData.UTMZone, FCalibData.UTMSouth,
                       easting, northing);
    x = dot(f.A1, northing, easting);
    y = dot(f.A2, northing, easting);
    break;
  }
  default: return false;
  }
  int32_t px, py;
  if (!toPixel(x, px) || !toPixel(y, py))
    return false;
  X = px;
  Y = py;
  return true;
}

} // namespace zyr
