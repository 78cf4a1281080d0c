// Straight-line and parabola fits, and the great-circle distance.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ZYR_univconst.h"
#include "numerics/ZYR_math2.h"

namespace zyr {

namespace {

constexpr int32_t kGrowRows = 1000;
constexpr double kExtreme = 1.7e308;
constexpr long double kTiny = 1e-30L;

// 1/x, or 1.7e38 in place of the reciprocal of a value that is nearly 0.
long double recip(long double x) { return std::fabs(x) <= kTiny ? uc_MaxReal : 1.0L / x; }

} // namespace

struct TCurveFit::Centred {
  long double n = 0, mx = 0, my = 0;
  long double Su = 0, Sv = 0, Suu = 0, Svv = 0, Suv = 0, Su2v = 0, Su3 = 0, Su4 = 0;
};

TCurveFit::TCurveFit(TComponent *AOwner)
    : TNonVisualComponent(AOwner), FData(new TMatrix(nullptr)) {
  FData->Resize(2, kGrowRows);
  Init();
}

TCurveFit::~TCurveFit() = default;

void TCurveFit::Init() {
  FNumData = 0;
  FSums = TCurveFitSums();
  FDomainFlags = 0;
  FMinX = FMinY = kExtreme;
  FMaxX = FMaxY = -kExtreme;
  FData->Fill(0.0);
}

int32_t TCurveFit::AddPoint(double X, double Y) {
  FMinX = std::min(FMinX, X);
  FMaxX = std::max(FMaxX, X);
  FMinY = std::min(FMinY, Y);
  FMaxY = std::max(FMaxY, Y);

  const long double x = X, y = Y;
  TCurveFitSums &s = FSums;
  const long double x2 = x * x, y2 = y * y;
  s.X += x;
  s.Y += y;
  s.X2 += x2;
  s.Y2 += y2;
  s.X3 += x2 * x;
  s.Y3 += y2 * y;
  s.X4 += x2 * x2;
  s.Y4 += y2 * y2;
  s.XY += x * y;
  s.X2Y += x2 * y;
  s.XY2 += x * y2;
  s.XmY += x - y;
  s.XmY2 += (x - y) * (x - y);

  const long double rx = recip(x), ry = recip(y), rxy = recip(x * y);
  if (std::fabs(x) <= kTiny)
    FDomainFlags |= cfXNearZero;
  if (std::fabs(y) <= kTiny)
    FDomainFlags |= cfYNearZero;
  s.InvX += rx;
  s.InvX2 += rx * rx;
  s.YdX += y * rx;
  s.InvY += ry;
  s.InvY2 += ry * ry;
  s.XdY += x * ry;
  s.InvXY += rxy;

  if (x > 0) {
    const long double lx = std::log(x);
    s.LnX += lx;
    s.LnX2 += lx * lx;
    s.YLnX += y * lx;
    s.XLnX += x * lx;
    s.Y2LnX += y2 * lx;
    if (y != 0)
      s.LnXdY += lx / y;
    else
      FDomainFlags |= cfYNearZero;
    if (y > 0)
      s.LnXLnY += lx * std::log(y);
  } else {
    FDomainFlags |= cfXNotPositive;
  }
  if (y > 0) {
    const long double ly = std::log(y);
    s.LnY += ly;
    s.LnY2 += ly * ly;
    s.YLnY += y * ly;
    s.XLnY += x * ly;
    s.X2LnY += x2 * ly;
    if (x != 0)
      s.LnYdX += ly / x;
    else
      FDomainFlags |= cfYNearZero;
  } else {
    FDomainFlags |= cfYNotPositive;
  }

  ++FNumData;
  if (FData->NrOfRows() < FNumData)
    FData->Resize(2, FData->NrOfRows() + kGrowRows);
  FData->SetVal(1, FNumData, X);
  FData->SetVal(2, FNumData, Y);
  return FNumData;
}

TCurveFit::Centred TCurveFit::centred() const {
  Centred c;
  c.n = FNumData;
  double mx = 0, my = 0, var = 0;
  FData->MeanVar(1, 1, 1, FNumData, mx, var);
  FData->MeanVar(2, 1, 2, FNumData, my, var);
  c.mx = mx;
  c.my = my;
  for (int32_t r = 1; r <= FNumData; ++r) {
    const long double u = FData->GetVal(1, r) - c.mx;
    const long double v = FData->GetVal(2, r) - c.my;
    const long double u2 = u * u;
    c.Su += u;
    c.Sv += v;
    c.Suu += u2;
    c.Svv += v * v;
    c.Suv += u * v;
    c.Su2v += u2 * v;
    c.Su3 += u2 * u;
    c.Su4 += u2 * u2;
  }
  return c;
}

void TCurveFit::CalcLinFit(double &K, double &D, double &FitQuality) const {
  K = D = FitQuality = 0.0;
  if (FNumData < 2)
    throw EZYRMath2Error("CalcLinFit: not enough data points");
  const Centred s = centred();
  const long double c = s.n * s.Suu - s.Su * s.Su;
  // All x equal: the centred x may still differ from 0 by the rounding of
  // their mean, so the extremes decide.
  if (c <= 0 || FMinX == FMaxX)
    throw EZYRMath2Error("CalcLinFit: slope is infinite");
  const long double k = (s.n * s.Suv - s.Su * s.Sv) / c;
  // Intercept of the centred line; the quality uses it (Sv is 0 up to
  // rounding, which the uncentred intercept would magnify).
  const long double dc = (s.Suu * s.Sv - s.Su * s.Suv) / c;
  K = double(k);
  D = double(dc - k * s.mx + s.my);
  const long double f = s.Svv - s.Sv * s.Sv / s.n;
  FitQuality = f != 0 ? double((s.Sv * dc + k * s.Suv - s.Sv * s.Sv / s.n) / f) : 1.0;
}

void TCurveFit::CalcParabolFit(double &K0, double &K1, double &K2, double &FitQuality) const {
  K0 = K1 = K2 = FitQuality = 0.0;
  if (FNumData < 3)
    throw EZYRMath2Error("CalcParabolFit: not enough data points");
  const Centred s = centred();
  // The normal equations' determinant a h - c^2 (a = n Suu - Su^2, c = n Su3
  // - Suu Su, h = n Su4 - Suu^2) cancels when the x nearly take two values:
  // for x = 0, 1, 1 + 1e-7 it is 1e-14 of a h, below what the sums resolve.
  // The same solution, free of that cancellation: with p = u - mean u and
  // q = u^2 - mean u^2, a = n Spp, c = n Spq, h = n Sqq; the part r = q -
  // (Spq / Spp) p of q that p does not explain gives a h - c^2 = n^2 Spp Srr,
  // and the curvature is c2 = Srw / Srr, where w is the part of v that the
  // straight line does not explain (Srw = Srv, but free of v's own size).
  long double c1 = 0, c2 = 0;
  if (FMinX != FMaxX) { // all x equal: only the mean is determined
    const long double n = s.n, mu = s.Su / n, mu2 = s.Suu / n, mv = s.Sv / n;
    long double Spp = 0, Spq = 0, Sqq = 0, Spv = 0;
    for (int32_t r = 1; r <= FNumData; ++r) {
      const long double u = FData->GetVal(1, r) - s.mx, v = FData->GetVal(2, r) - s.my;
      const long double p = u - mu, q = u * u - mu2;
      Spp += p * p;
      Spq += p * q;
      Sqq += q * q;
      Spv += p * (v - mv);
    }
    const long double beta = Spq / Spp, slope = Spv / Spp;
    long double Srr = 0, Srw = 0;
    for (int32_t r = 1; r <= FNumData; ++r) {
      const long double u = FData->GetVal(1, r) - s.mx, v = FData->GetVal(2, r) - s.my;
      const long double p = u - mu;
      const long double rq = (u * u - mu2) - beta * p, w = (v - mv) - slope * p;
      Srr += rq * rq;
      Srw += rq * w;
    }
    // Singular when the determinant vanishes against its terms (Srr / Sqq =
    // (a h - c^2) / a h) up to the rounding of the sums: the x then take two
    // values, and every parabola through the two means fits equally.
    const long double tol = 8 * n * std::numeric_limits<long double>::epsilon();
    if (Srr > tol * tol * Sqq)
      c2 = Srw / Srr;
    c1 = slope - beta * c2;
  }
  const long double c0 = (s.Sv - c1 * s.Su - c2 * s.Suu) / s.n;
  K2 = double(c2);
  K1 = double(c1 - 2 * c2 * s.mx);
  K0 = double(c2 * s.mx * s.mx - c1 * s.mx + c0 + s.my);
  const long double w = s.Svv - s.Sv * s.Sv / s.n;
  FitQuality =
      w != 0 ? double((s.Sv * c0 + c1 * s.Suv + c2 * s.Su2v - s.Sv * s.Sv / s.n) / w) : 1.0;
}

double GreatCircleDistance(double Lat1, double Long1, double Lat2, double Long2, double Radius) {
  // The law of cosines, R arccos(cos Lat1 cos Lat2 cos dLong + sin Lat1 sin
  // Lat2), loses half the digits near 0 (0.13 m for equal positions on the
  // earth); hav(d / R) = hav(dLat) + cos Lat1 cos Lat2 hav(dLong) is the same
  // angle without that loss.
  const double rad = M_PI / 180.0;
  const double sLat = std::sin((Lat2 - Lat1) * rad / 2);
  const double sLong = std::sin((Long2 - Long1) * rad / 2);
  double h = sLat * sLat + std::cos(Lat1 * rad) * std::cos(Lat2 * rad) * sLong * sLong;
  h = std::clamp(h, 0.0, 1.0);
  return Radius * 2.0 * std::atan2(std::sqrt(h), std::sqrt(1.0 - h));
}

} // namespace zyr
