#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "geo/ZYR_geobasics.h"

using namespace zyr;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

bool isSphere(TEllipsoid e) { return EllipsoidAxes[e].a == EllipsoidAxes[e].b; }

TEllipsoid ell(int i) { return TEllipsoid(i); }

// The transverse Mercator with the UTM scale 0.9996 and no false origin:
// GeographicLib's exact projection on an ellipsoid of the table, the closed
// form on a sphere.
class ReferenceTM {
public:
  explicit ReferenceTM(TEllipsoid e) : r_(EllipsoidAxes[e].a) {
    const TEllipsoidAxes ax = EllipsoidAxes[e];
    if (!isSphere(e))
      exact_ = std::make_unique<GeographicLib::TransverseMercatorExact>(
          ax.a, (ax.a - ax.b) / ax.a, 0.9996);
  }
  // Degrees in, metres out.
  void Forward(double lon0, double lat, double lon, double &x, double &y) const {
    if (exact_) {
      exact_->Forward(lon0, lat, lon, x, y);
      return;
    }
    const double phi = lat * kDeg, l = (lon - lon0) * kDeg;
    x = 0.9996 * r_ * std::atanh(std::cos(phi) * std::sin(l));
    y = 0.9996 * r_ * std::atan2(std::tan(phi), std::cos(l));
  }

private:
  double r_;
  std::unique_ptr<GeographicLib::TransverseMercatorExact> exact_;
};

// Degrees from a to b the short way round (a longitude of 180 is -180).
double lonDiff(double a, double b) { return std::remainder(b - a, 360.0); }

} // namespace

// ---- the ellipsoid table -------------------------------------------------------

TEST(Ellipsoids, TableRowsKeepTheirPlaceTextsAndAxes) {
  struct Row {
    TEllipsoid e;
    int ordinal;
    const char *ident, *name;
    double a, b;
  };
  const Row rows[] = {
      {gelWGS84, 0, "gelWGS84", "WGS 1984", 6378137, 6356752.314245},
      {gelClrk80RGS, 4, "gelClrk80RGS", "Clarke 1880 RGS", 6378249.145, 6356514.86955},
      {gelEver30Ind, 14, "gelEver30Ind", "Everest 1830 (India 1937 adj.)", 6377276.3452,
       6356075.4133},
      {gelSphere, 26, "gelSphere", "Normal Sphere", 6370997, 6370997},
      {gelAuthSph, 32, "gelAuthSph", "Authalic Sphere", 6371000, 6371000},
      {gelClrk80intfoot, 41, "gelClrk80intfoot", "Clarke 1880 (international foot)",
       6378306.3696, 6356571.996},
      {gelInt24AuthSph, 51, "gelInt24AuthSph", "International 1924 Authalic Sphere", 6371228,
       6371228},
      {gelPopVisSphere, 55, "gelPopVisSphere", "Popular Visualisation Sphere", 6378137, 6378137},
      {gelPZ90, 56, "gelPZ90", "PZ-90", 6378136, 6356751.361746},
      {gelNahrwan29, 60, "gelNahrwan29", "Nahrwan 1929", 6378300.782, 6356566.42744},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.ident);
    EXPECT_EQ(int(r.e), r.ordinal);
    EXPECT_STREQ(EllipsoidIdents[r.e], r.ident);
    EXPECT_STREQ(EllipsoidNames[r.e], r.name);
    EXPECT_EQ(EllipsoidAxes[r.e].a, r.a);
    EXPECT_EQ(EllipsoidAxes[r.e].b, r.b);
  }
  EXPECT_EQ(EllipsoidCount, 61);
  EXPECT_EQ(sizeof(TEllipsoid), 1u);
  EXPECT_EQ(int(hemiNorth), 0);
  EXPECT_EQ(int(hemiSouth), 1);
}

TEST(Ellipsoids, IdentsAndNamesAreDistinctAndAxesPlausible) {
  std::set<std::string> idents, names;
  int spheres = 0;
  for (int i = 0; i < EllipsoidCount; ++i) {
    idents.insert(EllipsoidIdents[i]);
    names.insert(EllipsoidNames[i]);
    EXPECT_EQ(std::string(EllipsoidIdents[i]).rfind("gel", 0), 0u) << i;
    // Semi-major axis not shorter than the semi-minor one, both near 6371 km.
    EXPECT_GE(EllipsoidAxes[i].a, EllipsoidAxes[i].b) << i;
    EXPECT_GT(EllipsoidAxes[i].b, 6.35e6) << i;
    EXPECT_LT(EllipsoidAxes[i].a, 6.38e6) << i;
    spheres += isSphere(ell(i));
  }
  EXPECT_EQ(idents.size(), 61u);
  EXPECT_EQ(names.size(), 61u);
  EXPECT_EQ(spheres, 4);
}

// ---- zones and bands ---------------------------------------------------------------

TEST(UTMZone, BordersAndExceptions) {
  struct Case {
    double lat, lon;
    int zone;
    char band;
  };
  const Case cases[] = {
      {-80, 0, 31, 'C'},       {84, 0, 31, 'X'},         {84.0001, 0, 0, ' '},
      {-80.0001, 0, 0, ' '},   {-72, 0, 31, 'D'},        {-72.000001, 0, 31, 'C'},
      {-32.000001, 0, 31, 'H'}, {-32, 0, 31, 'J'},  {-24, 0, 31, 'K'},        {0, 0, 31, 'N'},
      {-0.000001, 0, 31, 'M'}, {8, 0, 31, 'P'},          {72, 0, 31, 'X'},
      {71.999, 0, 31, 'W'},    {48, -180, 1, 'U'},       {48, 179.999, 60, 'U'},
      {48, 180, 0, ' '},       {48, -180.0001, 0, ' '},  {48, -174, 2, 'U'},
      {48, -174.000001, 1, 'U'}, {60, 5, 32, 'V'},       {60, 2, 31, 'V'},
      {60, 3, 32, 'V'},        {60, 2.999999, 31, 'V'},  {60, 12, 33, 'V'},
      {55.999, 5, 31, 'U'},    {64, 5, 31, 'W'},         {75, 10, 33, 'X'},
      {75, 41.9, 37, 'X'},     {75, 42, 38, 'X'},        {75, 0, 31, 'X'},
      {75, -0.000001, 30, 'X'}, {75, 8.999, 31, 'X'},    {75, 9, 33, 'X'},
      {75, 21, 35, 'X'},       {75, 33, 37, 'X'},        {71, 10, 32, 'W'},
  };
  for (const Case &c : cases) {
    int32_t zone = -1;
    char band = '?';
    UTMZoneOf(c.lat, c.lon, zone, band);
    EXPECT_EQ(zone, c.zone) << c.lat << ", " << c.lon;
    EXPECT_EQ(band, c.band) << c.lat << ", " << c.lon;
  }
}

TEST(UTMZone, NaNIsOutOfRange) {
  const double nan = std::nan("");
  for (auto [lat, lon] : {std::pair{nan, 10.0}, std::pair{48.0, nan}}) {
    int32_t zone = -1;
    char band = '?';
    UTMZoneOf(lat, lon, zone, band);
    EXPECT_EQ(zone, 0);
    EXPECT_EQ(band, ' ');
  }
}

TEST(UTMZone, AgreesWithGeographicLibOnAFineGrid) {
  // -80 <= lat < 84 (at 84 the reference turns to the polar system),
  // -180 <= lon < 180, 0.05 degrees apart.
  long mismatches = 0;
  for (int i = 0; i < 164 * 20; ++i) {
    const double lat = (i - 1600) / 20.0;
    for (int j = 0; j < 360 * 20; ++j) {
      const double lon = (j - 3600) / 20.0;
      int32_t zone;
      char band;
      UTMZoneOf(lat, lon, zone, band);
      const int ref = GeographicLib::UTMUPS::StandardZone(lat, lon);
      if (zone != ref && ++mismatches <= 5)
        ADD_FAILURE() << lat << ", " << lon << ": " << zone << " against " << ref;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(UTMZone, CentralMeridians) {
  EXPECT_DOUBLE_EQ(UTMCentralMeridian(1), -177 * kDeg);
  EXPECT_DOUBLE_EQ(UTMCentralMeridian(31), 3 * kDeg);
  EXPECT_DOUBLE_EQ(UTMCentralMeridian(32), 9 * kDeg);
  EXPECT_DOUBLE_EQ(UTMCentralMeridian(60), 177 * kDeg);
  for (int z : {0, -1, 61, 1000})
    EXPECT_EQ(UTMCentralMeridian(z), 0) << z;
}

// ---- meridian arc and footpoint ---------------------------------------------------

TEST(MeridianArc, MatchesGeodesicDistanceOnEveryEllipsoid) {
  for (int i = 0; i < EllipsoidCount; ++i) {
    const TEllipsoidAxes ax = EllipsoidAxes[i];
    const GeographicLib::Geodesic g(ax.a, (ax.a - ax.b) / ax.a);
    for (double lat : {-89.0, -60.0, -33.9, -1.0, 0.0, 0.5, 30.0, 48.0, 75.0, 84.0, 90.0}) {
      double s12;
      g.Inverse(0, 0, lat, 0, s12);
      const double m = MeridianArcLength(ell(i), lat * kDeg);
      EXPECT_NEAR(m, std::copysign(s12, lat), 1e-4) << EllipsoidIdents[i] << " " << lat;
      EXPECT_NEAR(FootpointLatitude(ell(i), m), lat * kDeg, 1e-12)
          << EllipsoidIdents[i] << " " << lat;
    }
  }
}

TEST(MeridianArc, SpheresAreExact) {
  for (TEllipsoid e : {gelSphere, gelAuthSph, gelInt24AuthSph, gelPopVisSphere}) {
    const double r = EllipsoidAxes[e].a;
    for (double phi : {-1.4, -0.3, 0.0, 0.7, 1.5}) {
      EXPECT_NEAR(MeridianArcLength(e, phi), r * phi, 1e-8 * r) << EllipsoidIdents[e];
      EXPECT_NEAR(FootpointLatitude(e, r * phi), phi, 1e-14) << EllipsoidIdents[e];
    }
  }
}

// ---- UTM: reference points -------------------------------------------------------

TEST(UTM, ReferencePointsToTheMillimetre) {
  struct Case {
    double lat, lon;
    int zone;
    double e, n;
  };
  const Case cases[] = {
      {48, 11, 32, 649187.875, 5318235.614},
      {-33.9, 18.4, 34, 259583.222, 6245888.045},
      {0, 3, 31, 500000, 0},
  };
  for (const Case &c : cases) {
    int32_t zone;
    double e, n;
    LatLongToUTM(gelWGS84, c.lat, c.lon, zone, e, n);
    EXPECT_EQ(zone, c.zone);
    EXPECT_NEAR(e, c.e, 0.0005) << c.lat << ", " << c.lon;
    EXPECT_NEAR(n, c.n, 0.0005) << c.lat << ", " << c.lon;
  }
}

TEST(UTM, AGivenZoneProjectsPositionsOfTheNeighbouringZones) {
  // Forced into the zone west of their own, as a map calibrated in one zone
  // needs beyond its edge.
  struct Case {
    double lat, lon;
    int zone;
    bool south;
  };
  const Case cases[] = {{48, 13.5, 32, false}, {-33.9, 25.0, 34, true}, {60.2, 5.5, 31, false}};
  for (const Case &c : cases) {
    int refZone;
    bool northp;
    double x, y, gamma, k;
    GeographicLib::UTMUPS::Forward(c.lat, c.lon, refZone, northp, x, y, gamma, k, c.zone);
    ASSERT_EQ(refZone, c.zone);
    double e, n;
    LatLongToUTMInZone(gelWGS84, c.lat, c.lon, c.zone, c.south, e, n);
    EXPECT_NEAR(e, x, 0.01) << c.lat << ", " << c.lon;
    EXPECT_NEAR(n, y, 0.01) << c.lat << ", " << c.lon;
  }
  // In its own zone the same as LatLongToUTM.
  int32_t zone;
  double e1, n1, e2, n2;
  LatLongToUTM(gelWGS84, -12.5, 130.8, zone, e1, n1);
  LatLongToUTMInZone(gelWGS84, -12.5, 130.8, zone, true, e2, n2);
  EXPECT_EQ(e1, e2);
  EXPECT_EQ(n1, n2);
}

TEST(UTM, JustSouthOfTheEquatorTheFalseNorthingApplies) {
  int32_t zone;
  double e, n;
  LatLongToUTM(gelWGS84, -0.0001, 3, zone, e, n);
  EXPECT_EQ(zone, 31);
  EXPECT_LT(n, 10000000.0);
  EXPECT_GT(n, 10000000.0 - 12); // 0.0001 degrees are about 11 m
  double lat, lon;
  UTMToLatLong(zone, true, gelWGS84, e, n, lat, lon);
  EXPECT_NEAR(lat, -0.0001, 1e-12);
  EXPECT_NEAR(lon, 3, 1e-12);
}

TEST(UTM, OutsideTheZonesConvertsAboutGreenwich) {
  for (double lat : {84.5, -85.0}) {
    int32_t zone = -1;
    double e, n;
    LatLongToUTM(gelWGS84, lat, 1.5, zone, e, n);
    EXPECT_EQ(zone, 0);
    // Near the meridian the same map as the zones' series about it gives.
    double x, y;
    LatLongToTM(gelWGS84, lat * kDeg, 1.5 * kDeg, 0, x, y);
    EXPECT_NEAR(e, 0.9996 * x + 500000, 1e-4);
    EXPECT_NEAR(n, 0.9996 * y + (y < 0 ? 10000000 : 0), 1e-4);
    // Zone 0 converts back about the same meridian.
    double lat2 = 0, lon2 = 0;
    UTMToLatLong(0, lat < 0, gelWGS84, e, n, lat2, lon2);
    EXPECT_NEAR(lat2, lat, 1e-9);
    EXPECT_NEAR(lon2, 1.5, 1e-9);
  }
  int32_t zone = -1;
  double e, n;
  LatLongToUTM(gelWGS84, std::nan(""), 10, zone, e, n);
  EXPECT_EQ(zone, 0);
}

// Beyond the zones' latitudes LatLongToUTM gives zone 0, a transverse
// Mercator projection about the Greenwich meridian, and UTMToLatLong takes
// zone 0 back: both agree with the exact projection up to the poles, here
// up to 12 degrees of longitude from the meridian and just past the zones'
// latitudes. Measured: eastings and northings at most 6 nm off; back,
// positions at most 7 nm off.
TEST(UTM, ZoneZeroConvertsBothWaysUpToThePoles) {
  const GeographicLib::TransverseMercatorExact exact(
      EllipsoidAxes[gelWGS84].a,
      (EllipsoidAxes[gelWGS84].a - EllipsoidAxes[gelWGS84].b) / EllipsoidAxes[gelWGS84].a,
      0.9996);
  double worstMetres = 0, worstBack = 0;
  constexpr double kMetresPerDegree = 111320; // along a meridian, about
  for (double lat : {84.0001, 85.0, 86.5, 88.0, 89.5, 89.999, 90.0, -80.0001, -81.0, -83.5, -86.0,
                     -88.5, -89.999, -90.0}) {
    for (double lon : {-12.0, -7.25, -3.0, 0.0, 0.5, 2.0, 6.0, 9.75, 12.0}) {
      SCOPED_TRACE(std::to_string(lat) + ", " + std::to_string(lon));
      int32_t zone = -1;
      double e, n;
      LatLongToUTM(gelWGS84, lat, lon, zone, e, n);
      EXPECT_EQ(zone, 0);
      double x, y;
      exact.Forward(0, lat, lon, x, y);
      x += 500000;
      if (lat < 0)
        y += 10000000;
      EXPECT_NEAR(e, x, 1e-6);
      EXPECT_NEAR(n, y, 1e-6);
      worstMetres = std::max({worstMetres, std::abs(e - x), std::abs(n - y)});
      // Back from the exact coordinates and from its own.
      for (const auto &[east, north] : {std::pair(x, y), std::pair(e, n)}) {
        double lat2 = NAN, lon2 = NAN;
        UTMToLatLong(0, lat < 0, gelWGS84, east, north, lat2, lon2);
        ASSERT_FALSE(std::isnan(lat2) || std::isnan(lon2));
        // The distance from the position in metres (at a pole any
        // longitude is the position).
        const double dn = (lat2 - lat) * kMetresPerDegree;
        const double de = (lon2 - lon) * kMetresPerDegree * std::cos(lat * kDeg);
        const double off = std::hypot(dn, de);
        EXPECT_LT(off, 1e-6) << lat2 << ", " << lon2;
        worstBack = std::max(worstBack, off);
      }
    }
  }
  std::printf("zone 0: %.3g m forward, %.3g m back\n", worstMetres, worstBack);
}

// Zone 0 around both poles at every longitude, up to 180 degrees from the
// Greenwich meridian (past the pole), on every ellipsoid: latitudes 80..90
// north and south by whole degrees, longitudes -180..180 by 5 degrees.
// Forward beside the exact projection; back to the position from its
// coordinates and from our own. Measured: at most 13 nm off forward, and
// 5.0e-12 degrees back.
TEST(UTM, ZoneZeroAgreesWithTheExactProjectionAroundBothPoles) {
  constexpr double kMetres = 1e-6, kDegrees = 1e-10;
  long failures = 0, zoneZero = 0;
  double worstMetres = 0, worstDegrees = 0;
  const auto check = [&](bool ok, const std::string &what) {
    if (!ok && ++failures <= 10)
      ADD_FAILURE() << what;
  };
  std::vector<double> lats;
  for (int d = 80; d <= 90; ++d)
    lats.insert(lats.end(), {double(d), -double(d)});
  for (int i = 0; i < EllipsoidCount; ++i) {
    const TEllipsoid e = ell(i);
    const ReferenceTM reference(e);
    for (const double lat : lats) {
      const bool south = lat < 0;
      for (int lonStep = -36; lonStep <= 36; ++lonStep) {
        const double lon = 5.0 * lonStep;
        const std::string where = std::string(EllipsoidIdents[i]) + " " + std::to_string(lat) +
                                  ", " + std::to_string(lon);
        double x, y;
        reference.Forward(0, lat, lon, x, y);
        x += 500000;
        if (south)
          y += 10000000;
        double east = NAN, north = NAN;
        LatLongToUTMInZone(e, lat, lon, 0, south, east, north);
        const double off = std::max(std::abs(east - x), std::abs(north - y));
        check(off <= kMetres, where + ": forward " + std::to_string(off) + " m off");
        worstMetres = std::max(worstMetres, off);
        // Outside the zones LatLongToUTM gives zone 0 and the same figures.
        int32_t zone = -1;
        double e2 = NAN, n2 = NAN;
        LatLongToUTM(e, lat, lon, zone, e2, n2);
        if (zone == 0) {
          ++zoneZero;
          check(e2 == east && n2 == north, where + ": LatLongToUTM differs");
        }
        for (const auto &[fromE, fromN] : {std::pair(x, y), std::pair(east, north)}) {
          double lat2 = NAN, lon2 = NAN;
          UTMToLatLong(0, south, e, fromE, fromN, lat2, lon2);
          // At a pole every longitude is the position.
          const double dlon = std::abs(lat) == 90 ? 0 : std::abs(lonDiff(lon, lon2));
          const double back = std::max(std::abs(lat2 - lat), dlon);
          check(back <= kDegrees,
                where + ": back at " + std::to_string(lat2) + ", " + std::to_string(lon2));
          worstDegrees = std::max(worstDegrees, back);
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
  // 85..90 N and 81..90 S at every longitude; longitude 180 (outside the
  // zones) at 80..84 N and at 80 S.
  EXPECT_EQ(zoneZero, EllipsoidCount * (16 * 73 + 6));
  std::printf("zone 0 around the poles: %.3g m forward, %.3g degrees back\n", worstMetres,
              worstDegrees);
}

TEST(UTM, AnEllipsoidOutsideTheTableGivesNaN) {
  const TEllipsoid bad = TEllipsoid(61);
  double x, y, lat, lon;
  int32_t zone;
  LatLongToUTM(bad, 48, 11, zone, x, y);
  EXPECT_EQ(zone, 32);
  EXPECT_TRUE(std::isnan(x) && std::isnan(y));
  UTMToLatLong(32, false, bad, 649187.875, 5318235.614, lat, lon);
  EXPECT_TRUE(std::isnan(lat) && std::isnan(lon));
  EXPECT_TRUE(std::isnan(MeridianArcLength(TEllipsoid(255), 0.5)));
  EXPECT_TRUE(std::isnan(FootpointLatitude(TEllipsoid(255), 1000)));
}

// ---- UTM: accuracy on every ellipsoid ---------------------------------------------

namespace {

struct Probe {
  double lat, lon;
};

// Points across the standard zones (longitude offsets from -3 to +3 degrees
// about the central meridians of several zones) and across the widened
// zones 32V and 31X..37X.
std::vector<Probe> accuracyProbes() {
  std::vector<Probe> p;
  const double offsets[] = {-3, -2.2, -1.1, -0.3, 0, 0.4, 1.7, 2.6, 2.999999};
  int k = 0;
  for (int lat10 = -800; lat10 <= 840; lat10 += 20) {
    const double lat = lat10 / 10.0;
    for (double off : offsets) {
      // Zones 2, 13, 24, ... so that several central meridians are used,
      // away from the Norwegian and Svalbard exceptions.
      const int zone = 2 + 11 * (k++ % 5);
      p.push_back({lat, 6.0 * zone - 183 + off});
    }
  }
  for (double lat : {56.0, 58.5, 60.0, 62.0, 63.999})
    for (double lon : {3.0, 4.0, 5.5, 8.0, 11.999})
      p.push_back({lat, lon});
  for (double lat : {72.0, 74.0, 78.0, 81.0, 84.0})
    for (double lon : {0.0, 2.0, 8.999, 9.0, 14.0, 20.999, 21.0, 27.0, 32.999, 33.0, 37.0, 41.999})
      p.push_back({lat, lon});
  return p;
}

} // namespace

// Measured: at most 0.016 mm off, round trips within 1.1e-10 degrees in the
// standard zones and 9.7e-9 in the widened ones, alike on every ellipsoid.
TEST(UTM, AgreesWithExactTransverseMercatorOnEveryEllipsoid) {
  const std::vector<Probe> probes = accuracyProbes();
  int widenedProbes = 0;
  for (int i = 0; i < EllipsoidCount; ++i) {
    const TEllipsoid e = ell(i);
    const ReferenceTM reference(e);
    for (const Probe &p : probes) {
      int32_t zone;
      double east, north;
      LatLongToUTM(e, p.lat, p.lon, zone, east, north);
      ASSERT_GE(zone, 1);
      const double lon0 = 6.0 * zone - 183;
      double x, y;
      reference.Forward(lon0, p.lat, p.lon, x, y);
      x += 500000;
      if (y < 0)
        y += 10000000;
      ASSERT_FALSE(std::isnan(east) || std::isnan(north)) << p.lat << ", " << p.lon;
      EXPECT_NEAR(east, x, 0.001) << EllipsoidIdents[i] << " " << p.lat << ", " << p.lon;
      EXPECT_NEAR(north, y, 0.001) << EllipsoidIdents[i] << " " << p.lat << ", " << p.lon;

      double lat, lon;
      UTMToLatLong(zone, p.lat < 0, e, east, north, lat, lon);
      const bool widened = std::abs(p.lon - lon0) > 3;
      widenedProbes += widened;
      const double err = std::max(std::abs(lat - p.lat), std::abs(lon - p.lon));
      EXPECT_LE(err, widened ? 2e-8 : 1e-9)
          << EllipsoidIdents[i] << " " << p.lat << ", " << p.lon << " -> " << lat << ", " << lon;
    }
  }
  EXPECT_GT(widenedProbes, 20 * EllipsoidCount);
}

// The Mercator series on the sphere reduce without dividing by zero.
TEST(UTM, SpheresRoundTripWithoutNaN) {
  for (TEllipsoid e : {gelSphere, gelAuthSph, gelInt24AuthSph, gelPopVisSphere}) {
    for (double lat : {-80.0, -45.0, 0.0, 30.0, 84.0}) {
      double x, y, phi, lambda;
      LatLongToTM(e, lat * kDeg, 2 * kDeg, 0, x, y);
      TMToLatLong(e, x, y, 0, phi, lambda);
      EXPECT_NEAR(phi / kDeg, lat, 1e-9) << EllipsoidIdents[e];
      EXPECT_NEAR(lambda / kDeg, 2, 1e-9) << EllipsoidIdents[e];
    }
  }
}

TEST(UTM, WhatIsNoPositionIsRefusedWithNaN) {
  const struct {
    int32_t zone;
    bool south;
    double easting, northing;
  } refused[] = {
      {32, false, 500000, 20000000},  // beyond the north pole
      {32, true, 500000, -5000000},   // beyond the south pole
      {32, false, 500000, -10010000}, // the arc to the pole is about 10002 km
      {61, false, 500000, 5000000},   {-5, false, 500000, 5000000},
      {-1, true, 500000, 5000000},    {32, false, std::nan(""), 5000000},
      {32, false, 500000, INFINITY},
      // Zone 0 beyond the equator on the far side of a pole (the half
      // meridian is about 20004 km).
      {0, false, 500000, 20000000},   {0, true, 500000, -10010000},
      {0, false, 500000, -20000000},  {0, true, std::nan(""), 5000000},
  };
  for (const auto &c : refused) {
    double lat = 0, lon = 0;
    UTMToLatLong(c.zone, c.south, gelWGS84, c.easting, c.northing, lat, lon);
    EXPECT_TRUE(std::isnan(lat) && std::isnan(lon)) << c.zone << " " << c.northing << " " << lat;
  }
  // Up to the poles and across the equator it converts.
  for (const double lat : {89.999, 84.0, 0.001, -0.001, -80.0, -89.999}) {
    double e, n, lat2 = 0, lon2 = 0;
    LatLongToUTMInZone(gelWGS84, lat, 9.0, 32, lat < 0, e, n);
    UTMToLatLong(32, lat < 0, gelWGS84, e, n, lat2, lon2);
    EXPECT_NEAR(lat2, lat, 1e-9) << lat;
    EXPECT_NEAR(lon2, 9.0, 1e-9) << lat;
  }
  // In zone 0 past the pole down the opposite meridian, as far as its
  // equator.
  for (const auto &[lat, lon] : {std::pair(0.001, 180.0), std::pair(-0.001, -180.0),
                                 std::pair(30.0, 179.0), std::pair(-60.0, -170.0)}) {
    double e, n, lat2 = NAN, lon2 = NAN;
    LatLongToUTMInZone(gelWGS84, lat, lon, 0, lat < 0, e, n);
    UTMToLatLong(0, lat < 0, gelWGS84, e, n, lat2, lon2);
    EXPECT_NEAR(lat2, lat, 1e-9) << lat << ", " << lon;
    EXPECT_NEAR(lonDiff(lon, lon2), 0, 1e-9) << lat << ", " << lon << " -> " << lon2;
  }
  // A northern northing below the equator is a southern position.
  double lat = 0, lon = 0;
  UTMToLatLong(32, false, gelWGS84, 500000, -110.6, lat, lon);
  EXPECT_NEAR(lat, -0.001, 1e-5);
}
