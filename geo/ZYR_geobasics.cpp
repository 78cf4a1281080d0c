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

// What Make computes from the axes, for every ellipsoid of the table once;
// nullptr for an ellipsoid outside the table.
template <class T, T (*Make)(const TEllipsoidAxes &)>
const T *perEllipsoid(TEllipsoid e) {
  static const std::array<T, EllipsoidCount> table = [] {
    std::array<T, EllipsoidCount> t{};
    for (int i = 0; i < EllipsoidCount; ++i)
      t[size_t(i)] = Make(EllipsoidAxes[i]);
    return t;
  }();
  return unsigned(e) < unsigned(EllipsoidCount) ? &table[e] : nullptr;
}

const TSeriesConst *seriesConst(TEllipsoid e) {
  return perEllipsoid<TSeriesConst, makeSeriesConst>(e);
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

// Zone 0 (and any zone outside 1..60) is a transverse Mercator about the
// Greenwich meridian that must hold at every longitude: beyond the zones'
// latitudes every position lies within about 1,100 km of that meridian,
// but up to 180 degrees of longitude away from it. The series above in
// powers of the longitude difference fail there; Krueger's series in the
// third flattening n hold to a few nanometres within about 4,000 km of the
// central meridian, on both sides of the pole. Their coefficients are
// complete to n^6.
struct TKruegerConst {
  double A;         // rectifying radius, ((a + b) / 2) (1 + n^2/4 + n^4/64 + n^6/256)
  double chi[6];    // latitude to conformal latitude: sin 2phi .. sin 12phi
  double phi[6];    // conformal latitude to latitude: sin 2chi .. sin 12chi
  double alpha[6];  // conformal sphere to the plane: sin 2zeta' .. sin 12zeta'
  double beta[6];   // the plane to the conformal sphere: sin 2zeta .. sin 12zeta
};

TKruegerConst makeKruegerConst(const TEllipsoidAxes &ax) {
  const double a = ax.a, b = ax.b;
  const double n = (a - b) / (a + b); // 0 for a sphere: every sum vanishes
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
  TKruegerConst k;
  k.A = ((a + b) / 2) * (1 + n2 / 4 + n4 / 64 + n6 / 256);
  k.chi[0] = -2 * n + 2 * n2 / 3 + 4 * n3 / 3 - 82 * n4 / 45 + 32 * n5 / 45 + 4642 * n6 / 4725;
  k.chi[1] = 5 * n2 / 3 - 16 * n3 / 15 - 13 * n4 / 9 + 904 * n5 / 315 - 1522 * n6 / 945;
  k.chi[2] = -26 * n3 / 15 + 34 * n4 / 21 + 8 * n5 / 5 - 12686 * n6 / 2835;
  k.chi[3] = 1237 * n4 / 630 - 12 * n5 / 5 - 24832 * n6 / 14175;
  k.chi[4] = -734 * n5 / 315 + 109598 * n6 / 31185;
  k.chi[5] = 444337 * n6 / 155925;
  k.phi[0] = 2 * n - 2 * n2 / 3 - 2 * n3 + 116 * n4 / 45 + 26 * n5 / 45 - 2854 * n6 / 675;
  k.phi[1] = 7 * n2 / 3 - 8 * n3 / 5 - 227 * n4 / 45 + 2704 * n5 / 315 + 2323 * n6 / 945;
  k.phi[2] = 56 * n3 / 15 - 136 * n4 / 35 - 1262 * n5 / 105 + 73814 * n6 / 2835;
  k.phi[3] = 4279 * n4 / 630 - 332 * n5 / 35 - 399572 * n6 / 14175;
  k.phi[4] = 4174 * n5 / 315 - 144838 * n6 / 6237;
  k.phi[5] = 601676 * n6 / 22275;
  k.alpha[0] = n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288 + 7891 * n6 / 37800;
  k.alpha[1] = 13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 - 1983433 * n6 / 1935360;
  k.alpha[2] = 61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 + 167603 * n6 / 181440;
  k.alpha[3] = 49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600;
  k.alpha[4] = 34729 * n5 / 80640 - 3418889 * n6 / 1995840;
  k.alpha[5] = 212378941 * n6 / 319334400;
  k.beta[0] = n / 2 - 2 * n2 / 3 + 37 * n3 / 96 - n4 / 360 - 81 * n5 / 512 + 96199 * n6 / 604800;
  k.beta[1] = n2 / 48 + n3 / 15 - 437 * n4 / 1440 + 46 * n5 / 105 - 1118711 * n6 / 3870720;
  k.beta[2] = 17 * n3 / 480 - 37 * n4 / 840 - 209 * n5 / 4480 + 5569 * n6 / 90720;
  k.beta[3] = 4397 * n4 / 161280 - 11 * n5 / 504 - 830251 * n6 / 7257600;
  k.beta[4] = 4583 * n5 / 161280 - 108847 * n6 / 3991680;
  k.beta[5] = 20648693 * n6 / 638668800;
  return k;
}

const TKruegerConst *kruegerConst(TEllipsoid e) {
  return perEllipsoid<TKruegerConst, makeKruegerConst>(e);
}

// k[0] sin 2u + .. + k[5] sin 12u from s = sin u, c = cos u (Clenshaw's
// recurrence on 2 cos 2u).
double sinSeries6(const double (&k)[6], double s, double c) {
  const double m = 2 * (c - s) * (c + s);
  double b1 = 0, b2 = 0;
  for (int j = 5; j >= 0; --j) {
    const double b = k[j] + m * b1 - b2;
    b2 = b1;
    b1 = b;
  }
  return b1 * 2 * s * c;
}

// The same sum for the complex u = xi + i eta, from s2 = sin 2xi,
// c2 = cos 2xi, sh2 = sinh 2eta, ch2 = cosh 2eta: re + i im.
void sinSeries6(const double (&k)[6], double s2, double c2, double sh2, double ch2, double &re,
                double &im) {
  const double mr = 2 * c2 * ch2, mi = -2 * s2 * sh2; // 2 cos 2u
  double b1r = 0, b1i = 0, b2r = 0, b2i = 0;
  for (int j = 5; j >= 0; --j) {
    const double br = k[j] + mr * b1r - mi * b1i - b2r;
    const double bi = mr * b1i + mi * b1r - b2i;
    b2r = b1r;
    b2i = b1i;
    b1r = br;
    b1i = bi;
  }
  const double sr = s2 * ch2, si = c2 * sh2; // sin 2u
  re = b1r * sr - b1i * si;
  im = b1r * si + b1i * sr;
}

// Taylor's series to d^8 of sin d and cos d - 1 (Sign 1), or of sinh d and
// cosh d - 1 (Sign -1); exact to rounding for |d| < 0.05.
// (Products with the reciprocals: divisions would cost more than the rest.)
inline void smallSinCos(double d, double Sign, double &sn, double &cm1) {
  const double q = Sign * d * d;
  sn = d * (1 - q * (1.0 / 6) * (1 - q * (1.0 / 20) * (1 - q * (1.0 / 42))));
  cm1 = -q * 0.5 * (1 - q * (1.0 / 12) * (1 - q * (1.0 / 30) * (1 - q * (1.0 / 56))));
}

// sin(u + d) and cos(u + d) from s = sin u, c = cos u: the series' small
// corrections to an angle without another sine and cosine.
inline void sinCosPlus(double u, double s, double c, double d, double &sd, double &cd) {
  if (!(std::fabs(d) < 0.05)) {
    sd = std::sin(u + d);
    cd = std::cos(u + d);
    return;
  }
  double sn, cm1;
  smallSinCos(d, 1, sn, cm1);
  sd = s + (s * cm1 + c * sn);
  cd = c + (c * cm1 - s * sn);
}

// Latitude and longitude (radians) to the plane about the Greenwich
// meridian, scale 1, no false origin. Beyond 90 degrees of longitude the
// northing runs past the pole (up to A pi at the equator opposite).
void greenwichForward(const TKruegerConst &k, double phi, double lambda, double &x, double &y) {
  const double s = std::sin(phi), c = std::cos(phi);
  double sc, cc; // sin and cos of the conformal latitude chi
  sinCosPlus(phi, s, c, sinSeries6(k.chi, s, c), sc, cc);
  const double sl = std::sin(lambda), cl = std::cos(lambda);
  // The spherical transverse Mercator of the conformal sphere, zeta' =
  // xi' + i eta': tan xi' = tan chi / cos lambda, tanh eta' = cos chi
  // sin lambda; 1 / cosh eta' = hypot(sin chi, cos chi cos lambda).
  const double p = cc * cl, q = cc * sl;
  const double r2 = 1 / (sc * sc + p * p); // cosh^2 eta'
  // atanh q = log1p(2q / (1 - q)) / 2, as the library computes it.
  const double xip = std::atan2(sc, p), etap = 0.5 * std::log1p(2 * q / (1 - q));
  // sin 2xi', cos 2xi', sinh 2eta', cosh 2eta' without further functions.
  const double s2 = 2 * sc * p * r2, c2 = (p - sc) * (p + sc) * r2;
  const double sh2 = 2 * q * r2, ch2 = (1 + q * q) * r2;
  double re, im;
  sinSeries6(k.alpha, s2, c2, sh2, ch2, re, im);
  y = k.A * (xip + re);
  x = k.A * (etap + im);
}

// The plane about the Greenwich meridian (scale 1, no false origin) to
// latitude and longitude (radians, longitude in -pi..pi).
void greenwichInverse(const TKruegerConst &k, double x, double y, double &phi, double &lambda) {
  const double xi = y / k.A, eta = x / k.A;
  const double s1 = std::sin(xi), c1 = std::cos(xi);
  // sinh eta and cosh eta from one exponential, exact near 0 as well.
  const double em = std::expm1(eta);
  const double sh1 = em * (em + 2) / (2 * (em + 1)), ch1 = sh1 + 1 / (em + 1);
  const double s2 = 2 * s1 * c1, c2 = (c1 - s1) * (c1 + s1);
  const double sh2 = 2 * sh1 * ch1, ch2 = ch1 * ch1 + sh1 * sh1;
  double re, im;
  sinSeries6(k.beta, s2, c2, sh2, ch2, re, im);
  // xi' = xi - re, eta' = eta - im: their sines and sinh from those of xi
  // and eta.
  double sx, cx, sh;
  sinCosPlus(xi, s1, c1, -re, sx, cx);
  if (std::fabs(im) < 0.05) {
    double shd, chm1;
    smallSinCos(im, -1, shd, chm1);
    sh = sh1 + (sh1 * chm1 - ch1 * shd);
  } else {
    sh = std::sinh(eta - im);
  }
  // On the conformal sphere: tan chi = sin xi' / hypot(sinh eta', cos xi'),
  // tan lambda = sinh eta' / cos xi'; cosh eta' = hypot of all three.
  const double r = std::sqrt(sh * sh + cx * cx), sech = 1 / std::sqrt(1 + sh * sh);
  const double chi = std::atan2(sx, r);
  phi = chi + sinSeries6(k.phi, sx * sech, r * sech);
  lambda = std::atan2(sh, cx);
}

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
  double phi, lambda;
  if (Zone == 0) {
    // About Greenwich the northing runs past the pole down the opposite
    // meridian, as far as the equator there (A pi).
    const TKruegerConst *g = kruegerConst(Ellipsoid);
    if (g == nullptr || !(std::fabs(y) <= g->A * kPi))
      return;
    greenwichInverse(*g, x, y, phi, lambda);
  } else {
    // Beyond the meridian arc from the equator to a pole (A0 pi/2: the sine
    // terms vanish there) the footpoint is no latitude any more.
    const TSeriesConst *k = seriesConst(Ellipsoid);
    if (k == nullptr || !(std::fabs(y) <= k->A0 * kPi / 2))
      return;
    TMToLatLong(Ellipsoid, x, y, UTMCentralMeridian(Zone), phi, lambda);
  }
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
  if (Zone >= 1 && Zone <= 60) {
    LatLongToTM(Ellipsoid, Lat * kDegToRad, Long * kDegToRad, UTMCentralMeridian(Zone), x, y);
  } else if (const TKruegerConst *g = kruegerConst(Ellipsoid)) {
    greenwichForward(*g, Lat * kDegToRad, Long * kDegToRad, x, y);
  } else {
    x = y = kNaN;
  }
  Easting = kUTMScale * x + kFalseEasting;
  Northing = kUTMScale * y + (South ? kFalseNorthing : 0.0);
}

} // namespace zyr
