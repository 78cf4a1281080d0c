#include "geo/ZYR_geobasics.h"

#include <array>
#include <cmath>
#include <limits>

namespace zyr {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kUTMScale = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthing = 10000000.0;

// What the series need of one ellipsoid, computed once from its axes.
struct TSeriesConst {
  double A0;              // ((a + b) / 2) (1 + n^2/4 + n^4/64)
  double a2b;             // a^2 / b: N = a2b / sqrt(1 + nu2)
  double e2;              // second eccentricity squared, (a^2 - b^2) / b^2
  double c2, c4, c6, c8;  // meridian arc: sin 2phi .. sin 8phi
  double d2, d4, d6, d8;  // footpoint latitude: sin 2y' .. sin 8y'
};

TSeriesConst makeSeriesConst(const TEllipsoidAxes &ax) {
  const double a = ax.a, b = ax.b;
  const double n = (a - b) / (a + b); // 0 for a sphere
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
  TSeriesConst k;
  k.A0 = ((a + b) / 2) * (1 + n2 / 4 + n4 / 64);
  k.a2b = a * a / b;
  k.e2 = (a * a - b * b) / (b * b);
  k.c2 = -3 * n / 2 + 9 * n3 / 16 - 3 * n5 / 32;
  k.c4 = 15 * n2 / 16 - 15 * n4 / 32;
  k.c6 = -35 * n3 / 48 + 105 * n5 / 256;
  k.c8 = 315 * n4 / 512;
  k.d2 = 3 * n / 2 - 27 * n3 / 32 + 269 * n5 / 512;
  k.d4 = 21 * n2 / 16 - 55 * n4 / 32;
  k.d6 = 151 * n3 / 96 - 417 * n5 / 128;
  k.d8 = 1097 * n4 / 512;
  return k;
}

// nullptr for an ellipsoid outside the table.
const TSeriesConst *seriesConst(TEllipsoid e) {
  static const std::array<TSeriesConst, EllipsoidCount> table = [] {
    std::array<TSeriesConst, EllipsoidCount> t{};
    for (int i = 0; i < EllipsoidCount; ++i)
      t[size_t(i)] = makeSeriesConst(EllipsoidAxes[i]);
    return t;
  }();
  return unsigned(e) < unsigned(EllipsoidCount) ? &table[e] : nullptr;
}

// k1 sin 2u + k2 sin 4u + k3 sin 6u + k4 sin 8u from s = sin u, c = cos u,
// by the double-angle identities (one sine and cosine for all four terms).
double sinSeries(double s, double c, double k1, double k2, double k3, double k4) {
  const double s2 = 2 * s * c, c2 = c * c - s * s;
  const double s4 = 2 * s2 * c2, c4 = c2 * c2 - s2 * s2;
  const double s6 = s4 * c2 + c4 * s2;
  const double s8 = 2 * s4 * c4;
  return k1 * s2 + k2 * s4 + k3 * s6 + k4 * s8;
}

double meridianArc(const TSeriesConst &k, double phi, double s, double c) {
  return k.A0 * (phi + sinSeries(s, c, k.c2, k.c4, k.c6, k.c8));
}

double footpoint(const TSeriesConst &k, double y) {
  const double yp = y / k.A0;
  return yp + sinSeries(std::sin(yp), std::cos(yp), k.d2, k.d4, k.d6, k.d8);
}

// The terms both series take from one latitude: its sine and cosine, powers
// of its tangent, nu^2 = e2 cos^2 and the radius of curvature in the prime
// vertical N = a^2 / (b sqrt(1 + nu^2)).
struct TLatTerms {
  double s, c, t, t2, t4, t6, nu2, N;
};

TLatTerms latTerms(const TSeriesConst &k, double phi) {
  TLatTerms r;
  r.s = std::sin(phi);
  r.c = std::cos(phi);
  r.t = r.s / r.c;
  r.t2 = r.t * r.t;
  r.t4 = r.t2 * r.t2;
  r.t6 = r.t4 * r.t2;
  r.nu2 = k.e2 * r.c * r.c;
  r.N = k.a2b / std::sqrt(1 + r.nu2);
  return r;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

void UTMZoneOf(double Lat, double Long, int32_t &Zone, char &Band) {
  Zone = 0;
  Band = ' ';
  // Written so that NaN is out of range too.
  if (!(Lat >= -80 && Lat <= 84) || !(Long >= -180 && Long < 180))
    return;
  // Whole degrees first: floor(Lat + 80) could round up across a band
  // border where floor(Lat) + 80 cannot.
  const int32_t ilat = int32_t(std::floor(Lat));
  const int32_t ilon = int32_t(std::floor(Long));
  int32_t k = (ilat + 80) / 8;
  if (k >= 6) // no band I
    ++k;
  if (k >= 12) // no band O
    ++k;
  if (k >= 21)
    k = 21; // X covers 72..84
  Band = char('C' + k);
  Zone = (ilon + 180) / 6 + 1;
  if (Band == 'V' && Long >= 3 && Long < 12)
    Zone = 32;
  if (Band == 'X' && Long >= 0 && Long < 42)
    Zone = (ilon + 3) / 12 * 2 + 31;
}

double MeridianArcLength(TEllipsoid Ellipsoid, double Phi) {
  const TSeriesConst *k = seriesConst(Ellipsoid);
  if (!k)
    return kNaN;
  return meridianArc(*k, Phi, std::sin(Phi), std::cos(Phi));
}

double UTMCentralMeridian(int32_t Zone) {
  if (Zone <= 0 || Zone > 60)
    return 0;
  return (6.0 * Zone - 183.0) * kDegToRad;
}

double FootpointLatitude(TEllipsoid Ellipsoid, double y) {
  const TSeriesConst *k = seriesConst(Ellipsoid);
  return k ? footpoint(*k, y) : kNaN;
}

void LatLongToTM(TEllipsoid Ellipsoid, double Phi, double Lambda, double Lambda0, double &x,
                 double &y) {
  const TSeriesConst *k = seriesConst(Ellipsoid);
  if (!k) {
    x = y = kNaN;
    return;
  }
  const TLatTerms p = latTerms(*k, Phi);
  const double t = p.t, t2 = p.t2, t4 = p.t4, t6 = p.t6, nu2 = p.nu2, N = p.N;
  // The series in u = l cos phi: l^j cos^j phi = u^j.
  const double u = (Lambda - Lambda0) * p.c, u2 = u * u;
  const double x3 = (1 - t2 + nu2) / 6;
  const double x5 = (5 - 18 * t2 + t4 + 14 * nu2 - 58 * t2 * nu2) / 120;
  const double x7 = (61 - 479 * t2 + 179 * t4 - t6) / 5040;
  x = N * u * (1 + u2 * (x3 + u2 * (x5 + u2 * x7)));
  const double y4 = (5 - t2 + 9 * nu2 + 4 * nu2 * nu2) / 24;
  const double y6 = (61 - 58 * t2 + t4 + 270 * nu2 - 330 * t2 * nu2) / 720;
  const double y8 = (1385 - 3111 * t2 + 543 * t4 - t6) / 40320;
  y = meridianArc(*k, Phi, p.s, p.c) + N * t * u2 * (0.5 + u2 * (y4 + u2 * (y6 + u2 * y8)));
}

void TMToLatLong(TEllipsoid Ellipsoid, double x, double y, double Lambda0, double &Phi,
                 double &Lambda) {
  const TSeriesConst *k = seriesConst(Ellipsoid);
  if (!k) {
    Phi = Lambda = kNaN;
    return;
  }
  const double pf = footpoint(*k, y);
  const TLatTerms f = latTerms(*k, pf);
  const double cf = f.c, tf = f.t, tf2 = f.t2, tf4 = f.t4, tf6 = f.t6, nf2 = f.nu2, Nf = f.N;
  // The series in X = x / Nf: x^j / Nf^j = X^j.
  const double X = x / Nf, X2 = X * X;
  const double p2 = (-1 - nf2) / 2;
  const double p4 =
      (5 + 3 * tf2 + 6 * nf2 - 6 * tf2 * nf2 - 3 * nf2 * nf2 - 9 * tf2 * nf2 * nf2) / 24;
  const double p6 = (-61 - 90 * tf2 - 45 * tf4 - 107 * nf2 + 162 * tf2 * nf2) / 720;
  const double p8 = (1385 + 3633 * tf2 + 4095 * tf4 + 1575 * tf6) / 40320;
  Phi = pf + tf * X2 * (p2 + X2 * (p4 + X2 * (p6 + X2 * p8)));
  const double l3 = (-1 - 2 * tf2 - nf2) / 6;
  const double l5 = (5 + 28 * tf2 + 24 * tf4 + 6 * nf2 + 8 * tf2 * nf2) / 120;
  const double l7 = (-61 - 662 * tf2 - 1320 * tf4 - 720 * tf6) / 5040;
  Lambda = Lambda0 + X / cf * (1 + X2 * (l3 + X2 * (l5 + X2 * l7)));
}

void UTMToLatLong(int32_t Zone, bool South, TEllipsoid Ellipsoid, double Easting,
                  double Northing, double &Lat, double &Long) {
  Lat = Long = kNaN;
  // Zone 0 is the Greenwich meridian's, as LatLongToUTM gives it beyond the
  // zones' latitudes.
  if (Zone < 0 || Zone > 60 || !std::isfinite(Easting) || !std::isfinite(Northing))
    return;
  const double x = (Easting - kFalseEasting) / kUTMScale;
  if (South)
    Northing -= kFalseNorthing;
  const double y = Northing / kUTMScale;
  // Beyond the meridian arc from the equator to a pole (A0 pi/2: the sine
  // terms vanish there) the footpoint is no latitude any more.
  const TSeriesConst *k = seriesConst(Ellipsoid);
  if (k == nullptr || !(std::fabs(y) <= k->A0 * kPi / 2))
    return;
  double phi, lambda;
  TMToLatLong(Ellipsoid, x, y, UTMCentralMeridian(Zone), phi, lambda);
  if (!(std::fabs(phi) <= kPi / 2) || !std::isfinite(lambda))
    return;
  Lat = phi / kDegToRad;
  Long = lambda / kDegToRad;
}

void LatLongToUTM(TEllipsoid Ellipsoid, double Lat, double Long, int32_t &Zone, double &Easting,
                  double &Northing) {
  char band;
  UTMZoneOf(Lat, Long, Zone, band);
  LatLongToUTMInZone(Ellipsoid, Lat, Long, Zone, false, Easting, Northing);
  if (Northing < 0)
    Northing += kFalseNorthing;
}

void LatLongToUTMInZone(TEllipsoid Ellipsoid, double Lat, double Long, int32_t Zone, bool South,
                        double &Easting, double &Northing) {
  double x, y;
  LatLongToTM(Ellipsoid, Lat * kDegToRad, Long * kDegToRad, UTMCentralMeridian(Zone), x, y);
  Easting = kUTMScale * x + kFalseEasting;
  Northing = kUTMScale * y + (South ? kFalseNorthing : 0.0);
}

} // namespace zyr
