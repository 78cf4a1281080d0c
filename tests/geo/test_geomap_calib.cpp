#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "geo/ZYR_geobasics.h"
#include "geo/ZYR_geomap.h"
#include "numerics/ZYR_matrix.h"
#include "platform/ZYP_Graphics.h"

#include "geomap_test_access.h"

using namespace zyr;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kW = 1000, kH = 800;

struct Pos {
  double Lat, Long;
};
using Generator = std::function<Pos(int32_t x, int32_t y)>;

// A blank BMP map of kW x kH pixels, written once.
const std::string &MapImageFile() {
  struct File {
    std::string name = testing::TempDir() + "zyr_geomap_calib_" + std::to_string(::getpid()) + ".bmp";
    File() {
      TBitmap b(kW, kH);
      b.SetPixelFormat(pf15bit); // two bytes a pixel
      b.SaveToFile(name);
    }
    ~File() { std::remove(name.c_str()); }
  };
  static File f;
  return f.name;
}

// A map control named "GM" on an image of kW x kH pixels.
class GeoMapCalib : public ::testing::Test {
protected:
  GeoMapCalib() : map(new TGeoMap(&owner)) {
    map->SetName("GM");
    map->LoadMapImage(MapImageFile());
  }

  // Sets the model, then adds one point per pixel with its position from
  // gen (the point version of AddCalibPoint).
  void calibrate(TCalibModel model, const std::vector<TPoint> &pixels, const Generator &gen) {
    map->SetCalibModel(model);
    for (const TPoint &p : pixels) {
      const Pos g = gen(p.X, p.Y);
      ASSERT_TRUE(map->AddCalibPoint(p.X, p.Y, g.Lat, g.Long));
    }
  }

  // Both pixel conversions are valid and within tol of gen over a grid of
  // pixels inside the calibrated area.
  void expectForward(const Generator &gen, double tol) {
    for (int32_t x = 50; x < kW; x += 150)
      for (int32_t y = 40; y < kH; y += 120) {
        bool v1 = false, v2 = false;
        const Pos g = gen(x, y);
        EXPECT_NEAR(map->PixelToLatitude(x, y, v1), g.Lat, tol) << x << "," << y;
        EXPECT_NEAR(map->PixelToLongitude(TPoint(x, y), v2), g.Long, tol) << x << "," << y;
        EXPECT_TRUE(v1 && v2) << x << "," << y;
      }
  }

  // LatLongToPixel of gen(x, y) comes back to (x, y) within tol pixels.
  void expectInverse(const Generator &gen, double tol) {
    for (int32_t x = 50; x < kW; x += 150)
      for (int32_t y = 40; y < kH; y += 120) {
        const Pos g = gen(x, y);
        int32_t px = -1, py = -1;
        ASSERT_TRUE(map->LatLongToPixel(g.Lat, g.Long, px, py)) << x << "," << y;
        EXPECT_LE(std::abs(px - x), tol) << x << "," << y;
        EXPECT_LE(std::abs(py - y), tol) << x << "," << y;
      }
  }

  // Raises EZYRGeoMapError; returns its message.
  template <class F> static std::string raised(F f) {
    try {
      f();
    } catch (const EZYRGeoMapError &e) {
      return e.Message();
    }
    return "(nothing raised)";
  }

  TComponent owner{nullptr};
  TGeoMap *map; // freed by owner
};

const std::vector<TPoint> kSpread = {{0, 0},     {1000, 0},  {0, 800},   {1000, 800},
                                     {300, 200}, {600, 700}, {850, 350}, {120, 520},
                                     {480, 90},  {730, 610}, {510, 430}, {260, 760}};

// ---- models recovered from known transforms --------------------------------------------

TEST_F(GeoMapCalib, EquirectRecoversAnAffineMap) {
  const Generator affine = [](int32_t x, int32_t y) {
    return Pos{52.5 - 0.004 * y + 0.0003 * x, 8.25 + 0.006 * x + 0.0002 * y};
  };
  calibrate(cmEquiRect, {{0, 0}, {1000, 0}, {0, 800}, {700, 300}}, affine);
  expectForward(affine, 1e-9);
  expectInverse(affine, 0); // exact to rounding
  // Corners in the order top-left, bottom-left, bottom-right, top-right.
  const std::array<TPoint, 4> corners{TPoint(0, 0), TPoint(0, kH), TPoint(kW, kH), TPoint(kW, 0)};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(map->CalibData().Corners[i].Lat, affine(corners[i].X, corners[i].Y).Lat, 1e-9);
    EXPECT_NEAR(map->CalibData().Corners[i].Long, affine(corners[i].X, corners[i].Y).Long, 1e-9);
  }
}

// Pixels of a UTM map in zone 32 north, 25 m per pixel, north up; the
// generator goes through UTMToLatLong.
constexpr double kE0 = 640000, kN0 = 5400000, kStep = 25;
Pos utmPos(int32_t x, int32_t y) {
  Pos p;
  UTMToLatLong(32, false, gelWGS84, kE0 + kStep * x, kN0 - kStep * y, p.Lat, p.Long);
  return p;
}

// Calibrates under cmUTM the way a host does: writes the record (northing
// and easting per pixel, the zone) and sets the model.
void calibrateUTM(TGeoMap &map, const std::vector<TPoint> &pixels) {
  TCalibData d = map.CalibData();
  d.UTMZone = 32;
  d.UTMSouth = false;
  d.NumCalibPoints = int32_t(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i)
    d.CalibPoints[i] =
        TCalibPoint{kN0 - kStep * pixels[i].Y, kE0 + kStep * pixels[i].X, pixels[i].X, pixels[i].Y};
  map.SetCalibData(d);
  map.SetCalibModel(cmUTM);
}

TEST_F(GeoMapCalib, UTMRecoversTheGridAndCrossesAZoneBoundary) {
  calibrateUTM(*map, {{0, 0}, {1000, 0}, {0, 800}, {1000, 800}, {400, 300}});
  // The map reaches from about 10.9 to 11.3 degrees east; the check also
  // runs beyond 12 degrees east, where the positions lie in zone 33.
  expectForward(utmPos, 1e-9);
  expectInverse(utmPos, 0);
  int32_t zone;
  double e, n;
  bool sawZone33 = false;
  for (int32_t x = 3000; x <= 9000; x += 1500) {
    const Pos g = utmPos(x, 400);
    LatLongToUTM(gelWGS84, g.Lat, g.Long, zone, e, n);
    sawZone33 = sawZone33 || zone == 33;
    int32_t px = -1, py = -1;
    ASSERT_TRUE(map->LatLongToPixel(g.Lat, g.Long, px, py));
    EXPECT_LE(std::abs(px - x), 1) << g.Long;
    EXPECT_LE(std::abs(py - 400), 1) << g.Long;
  }
  EXPECT_TRUE(sawZone33);
}

// A quadratic map; its quadratic part reaches kNonlin of the linear part
// over the image.
constexpr double kNonlin = 0.01;
Pos quadPos(int32_t x, int32_t y) {
  const double u = x / 1000.0, v = y / 1000.0;
  return Pos{47.0 - 0.8 * v + 0.1 * u + kNonlin * (0.5 * u * u - 0.3 * u * v + 0.4 * v * v),
             11.0 + 1.2 * u + 0.05 * v + kNonlin * (0.6 * u * v - 0.2 * u * u + 0.3 * v * v)};
}

TEST_F(GeoMapCalib, BiquadraticRecoversAQuadraticMap) {
  // The inverse of a quadratic map is not quadratic: its remainder is of
  // second order in the nonlinearity, a few hundredths of a pixel here,
  // plus half a pixel of rounding.
  const double inverseTol = 0.5 + 4 * kNonlin * kNonlin * kW;
  for (size_t n : {size_t(6), kSpread.size()}) {
    SCOPED_TRACE(n);
    map->ClearCalibration();
    calibrate(cmBiquadraticPn, std::vector<TPoint>(kSpread.begin(), kSpread.begin() + long(n)),
              quadPos);
    expectForward(quadPos, 1e-9);
    expectInverse(quadPos, std::floor(inverseTol));
  }
}

// Miller cylindrical: x = e21 lambda + e22, y = e11 ln tan(pi/4 + 0.4 lat) + e12.
constexpr double kE21 = 2400, kE22 = 300, kE11 = -3000, kE12 = 2900;
Pos millerPos(int32_t x, int32_t y) {
  return Pos{(std::atan(std::exp((y - kE12) / kE11)) - kPi / 4) * 2.5 * 180 / kPi,
             (x - kE22) / kE21 * 180 / kPi};
}

TEST_F(GeoMapCalib, MillerRecoversTheMillerFormula) {
  calibrate(cmMillerCylindrical, {{0, 0}, {1000, 800}, {300, 500}, {900, 100}}, millerPos);
  expectForward(millerPos, 1e-9);
  expectInverse(millerPos, 0);
}

// An equidistant conic with its apex above the image on a whole pixel.
constexpr double kX0 = 512, kY0 = -2400;
Pos conicPos(int32_t x, int32_t y) {
  const double r = std::hypot(x - kX0, y - kY0);
  return Pos{62.0 - 0.004 * r, 10.0 + 35.0 * std::atan((x - kX0) / (y - kY0))};
}

TEST_F(GeoMapCalib, ConicFindsTheApexOfAnEquidistantConic) {
  calibrate(cmConicConformal, {{0, 0}, {1000, 0}, {0, 800}, {1000, 800}, {500, 400}, {250, 650}},
            conicPos);
  expectForward(conicPos, 1e-6);
  expectInverse(conicPos, 1);
}

TEST_F(GeoMapCalib, ConicLongitudeOnTheApexRowIsValid) {
  // Apex on the row y = -2400: arctan of +-infinity, 0 at the apex itself.
  calibrate(cmConicConformal, {{0, 0}, {1000, 0}, {0, 800}, {1000, 800}, {500, 400}, {250, 650}},
            conicPos);
  const struct {
    int32_t x;
    double theta;
  } cases[] = {{1500, kPi / 2}, {-700, -kPi / 2}, {512, 0}};
  for (const auto &c : cases) {
    bool valid = false;
    const double lng = map->PixelToLongitude(c.x, -2400, valid);
    EXPECT_TRUE(valid);
    EXPECT_NEAR(lng, 10.0 + 35.0 * c.theta, 1e-6) << c.x;
  }
}

TEST_F(GeoMapCalib, ConicRoundTripHoldsAcrossTheEquatorWithTheApexAbove) {
  // An equidistant conic with its apex at (600, -3000), north up; the map
  // spans 12 N (row 0 under the apex) to 6 S (row 1800).
  const Generator across = [](int32_t x, int32_t y) {
    const double r = std::hypot(x - 600.0, y + 3000.0);
    return Pos{42.0 - 0.01 * r, 10.0 + 50.0 * std::atan((x - 600.0) / (y + 3000.0))};
  };
  calibrate(cmConicConformal, {{0, 0}, {1200, 0}, {0, 1800}, {1200, 1800}, {600, 900}, {300, 1500}},
            across);
  int wrong = 0, total = 0;
  for (int32_t x = 0; x <= 1200; x += 50)
    for (int32_t y = 0; y <= 1800; y += 100) {
      ++total;
      bool v1 = false, v2 = false;
      const double lat = map->PixelToLatitude(x, y, v1), lng = map->PixelToLongitude(x, y, v2);
      ASSERT_TRUE(v1 && v2);
      EXPECT_NEAR(lat, across(x, y).Lat, 1e-6);
      int32_t px = -1, py = -1;
      ASSERT_TRUE(map->LatLongToPixel(lat, lng, px, py));
      wrong += px != x || py != y;
    }
  EXPECT_EQ(total, 475);
  EXPECT_EQ(wrong, 0);
  // A southern map with the apex below it (south up would be odd; this is
  // a map of the southern hemisphere with the cone's apex toward the south
  // pole): the round trip holds there too.
  map->ClearCalibration();
  const Generator south = [](int32_t x, int32_t y) {
    const double r = std::hypot(x - 500.0, y - 3500.0);
    return Pos{-70.0 + 0.012 * r, 140.0 - 40.0 * std::atan((x - 500.0) / (y - 3500.0))};
  };
  calibrate(cmConicConformal, {{0, 0}, {1000, 0}, {0, 800}, {1000, 800}, {500, 400}}, south);
  for (int32_t x = 0; x <= 1000; x += 100)
    for (int32_t y = 0; y <= 800; y += 100) {
      const Pos g = south(x, y);
      int32_t px = -1, py = -1;
      ASSERT_TRUE(map->LatLongToPixel(g.Lat, g.Long, px, py));
      EXPECT_LE(std::abs(px - x) + std::abs(py - y), 1) << x << "," << y;
    }
}

// The models that convert through calibration points, with a set of
// points that determines each.
void calibrateFully(TGeoMap &map, TCalibModel model, const std::vector<TPoint> &pixels,
                    const Generator &gen);

TEST_F(GeoMapCalib, PointModelsConvertOnlyWithAFitForTheCurrentMap) {
  const Generator gen = [](int32_t x, int32_t y) {
    return Pos{48.41 - 0.001 * y, 11.0 + 0.0015 * x};
  };
  for (TCalibModel model :
       {cmBiquadraticPn, cmConicConformal, cmMillerCylindrical, cmEquiRect, cmUTM}) {
    SCOPED_TRACE(int(model));
    TGeoMap m(nullptr);
    m.LoadMapImage(MapImageFile());
    bool valid = true;
    int32_t x = -1, y = -1;
    auto expectInvalid = [&](const char *when) {
      valid = true;
      EXPECT_EQ(m.PixelToLatitude(300, 200, valid), 0.0) << when;
      EXPECT_FALSE(valid) << when;
      valid = true;
      EXPECT_EQ(m.PixelToLongitude(300, 200, valid), 0.0) << when;
      EXPECT_FALSE(valid) << when;
      EXPECT_FALSE(m.LatLongToPixel(48.2, 11.45, x, y)) << when;
    };
    m.SetCalibModel(model);
    expectInvalid("without points");
    calibrateFully(m, model, kSpread, gen);
    m.PixelToLatitude(300, 200, valid);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(m.LatLongToPixel(48.2, 11.45, x, y));
    // A new image: cleared, the old map's coefficients no longer convert.
    m.LoadMapImage(MapImageFile());
    m.ClearCalibration();
    expectInvalid("after clearing");
    m.SetCalibModel(model); // a refit without points does not bring them back
    expectInvalid("after the refit");
  }
}

void calibrateFully(TGeoMap &map, TCalibModel model, const std::vector<TPoint> &pixels,
                    const Generator &gen) {
  if (model != cmUTM) {
    map.SetCalibModel(model);
    for (const TPoint &p : pixels) {
      const Pos g = gen(p.X, p.Y);
      map.AddCalibPoint(p.X, p.Y, g.Lat, g.Long);
    }
    return;
  }
  TCalibData d = map.CalibData();
  d.UTMZone = 32;
  d.NumCalibPoints = int32_t(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i)
    d.CalibPoints[i] = TCalibPoint{5400000.0 - 25 * pixels[i].Y, 640000.0 + 25 * pixels[i].X,
                                   pixels[i].X, pixels[i].Y};
  map.SetCalibData(d);
  map.SetCalibModel(cmUTM);
}

TEST_F(GeoMapCalib, PointSetsThatCannotDetermineTheModelAreRefused) {
  const Generator gen = [](int32_t x, int32_t y) {
    return Pos{48.0 - 0.001 * y + 0.0001 * x, 11.0 + 0.0015 * x};
  };
  // Positions on one straight line of the map (lat + long / 2 constant)
  // from pixels that are not on one line.
  const Generator onMapLine = [](int32_t x, int32_t y) {
    return Pos{48.0 - 0.001 * (x + y), 11.0 + 0.002 * (x + y)};
  };
  const Generator oneLatitude = [](int32_t x, int32_t) { return Pos{48.0, 11.0 + 0.0015 * x}; };
  const std::vector<TPoint> row = {{100, 300}, {400, 300}, {900, 300}};
  const std::vector<TPoint> column = {{300, 100}, {300, 400}, {300, 700}};
  const std::vector<TPoint> diagonal = {{100, 100}, {200, 200}, {300, 300}, {700, 700}};
  const std::vector<TPoint> repeated = {{100, 300}, {100, 300}, {100, 300}};
  const std::vector<TPoint> triangle = {{100, 300}, {400, 100}, {900, 600}};
  const std::vector<TPoint> six = {{300, 200}, {600, 700}, {850, 350},
                                   {120, 520}, {480, 90},  {730, 610}};
  // Six points on one hyperbola (x y = 60000) leave the biquadratic
  // polynomial open.
  const std::vector<TPoint> hyperbola = {{100, 600}, {200, 300}, {300, 200},
                                         {600, 100}, {150, 400}, {400, 150}};
  const struct {
    TCalibModel model;
    std::vector<TPoint> points;
    const char *problem; // nullptr: too few, not converting but not raised
    Generator positions = nullptr; // empty: gen
  } cases[] = {
      {cmBiquadraticPn, {{300, 200}}, nullptr},
      {cmBiquadraticPn, {{300, 200}, {600, 700}, {850, 350}, {120, 520}, {480, 90}}, nullptr},
      {cmBiquadraticPn, hyperbola, "biquadratic calibration"},
      {cmBiquadraticPn,
       {{300, 200}, {600, 700}, {850, 350}, {120, 520}, {480, 90}, {480, 90}},
       "biquadratic calibration"},
      {cmEquiRect, {{300, 200}, {600, 700}}, nullptr},
      {cmEquiRect, row, "equirectangular calibration"},
      {cmEquiRect, repeated, "equirectangular calibration"},
      {cmUTM, row, "UTM calibration"},
      {cmMillerCylindrical, {{100, 300}, {100, 500}, {100, 700}}, "Miller cylindrical calibration"},
      {cmMillerCylindrical, {{10, 10}, {20, 900}}, nullptr},
      {cmConicConformal, repeated, "conic conformal calibration"},
      {cmConicConformal, {{10, 10}, {20, 900}}, nullptr},
      // On one line in the image, or on the map, or repeated: refused by
      // every model.
      {cmConicConformal, row, "conic conformal calibration"},
      {cmConicConformal, column, "conic conformal calibration"},
      {cmConicConformal, diagonal, "conic conformal calibration"},
      {cmConicConformal, triangle, "conic conformal calibration", onMapLine},
      {cmConicConformal, triangle, "conic conformal calibration", oneLatitude},
      {cmEquiRect, diagonal, "equirectangular calibration"},
      {cmEquiRect, triangle, "equirectangular calibration", onMapLine},
      {cmUTM, repeated, "UTM calibration"},
      {cmBiquadraticPn, six, "biquadratic calibration", onMapLine},
      {cmMillerCylindrical, repeated, "Miller cylindrical calibration"},
      {cmMillerCylindrical, row, "Miller cylindrical calibration"},
      {cmMillerCylindrical, triangle, "Miller cylindrical calibration", oneLatitude},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(CalibModelNames[c.model]) + " " + std::to_string(c.points.size()));
    TGeoMap m(nullptr);
    m.SetName("GM");
    m.LoadMapImage(MapImageFile());
    std::string message;
    try {
      calibrateFully(m, c.model, c.points, c.positions ? c.positions : gen);
    } catch (const EZYRGeoMapError &e) {
      message = e.Message();
    }
    if (c.problem == nullptr) {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find("Component \"GM\": the calibration points do not determine the " +
                             std::string(c.problem)),
                std::string::npos)
          << message;
      EXPECT_EQ(message.find("CalcLinFit"), std::string::npos);
    }
    bool valid = true;
    m.PixelToLatitude(300, 200, valid);
    EXPECT_FALSE(valid);
    valid = true;
    m.PixelToLongitude(300, 200, valid);
    EXPECT_FALSE(valid);
    int32_t x, y;
    EXPECT_FALSE(m.LatLongToPixel(48.0, 11.5, x, y));
    EXPECT_FALSE(m.LatLongToPixel(46.0, 11.0, x, y));
  }
}

TEST_F(GeoMapCalib, ARefusedPointSetKeepsTheEarlierCalibration) {
  const Generator gen = [](int32_t x, int32_t y) {
    return Pos{48.0 - 0.001 * y + 0.0001 * x, 11.0 + 0.0015 * x};
  };
  calibrate(cmEquiRect, {{100, 300}, {400, 300}, {500, 700}, {900, 300}}, gen);
  bool valid = false;
  const double lat = map->PixelToLatitude(250, 250, valid);
  ASSERT_TRUE(valid);
  // A repeated point added: refused, not stored.
  map->ClearCalibration();
  calibrate(cmEquiRect, {{100, 300}, {400, 300}}, gen);
  EXPECT_THROW(map->AddCalibPoint(400, 300, 48.5, 11.6), EZYRGeoMapError);
  EXPECT_EQ(map->CalibData().NumCalibPoints, 2);
  ASSERT_TRUE(map->AddCalibPoint(500, 700, gen(500, 700).Lat, gen(500, 700).Long));
  ASSERT_TRUE(map->AddCalibPoint(900, 300, gen(900, 300).Lat, gen(900, 300).Long));
  // Removing the one point off the row would leave three on it: refused,
  // the four points and their fit kept, nothing held for undo.
  EXPECT_THROW(map->RemoveCalibPoint(500, 700), EZYRGeoMapError);
  EXPECT_EQ(map->CalibData().NumCalibPoints, 4);
  EXPECT_EQ(map->CalibData().CalibPoints[2].Y, 700);
  EXPECT_NEAR(map->PixelToLatitude(250, 250, valid), lat, 1e-9);
  EXPECT_TRUE(valid);
  EXPECT_NO_THROW(map->UndoRemoveCalibPoint());
  EXPECT_EQ(map->CalibData().NumCalibPoints, 4);
  // After a removal that was made, a refused one keeps the point held:
  // undo still brings it back.
  ASSERT_TRUE(map->RemoveCalibPoint(900, 300));
  ASSERT_TRUE(map->AddCalibPoint(700, 300, gen(700, 300).Lat, gen(700, 300).Long));
  EXPECT_THROW(map->RemoveCalibPoint(500, 700), EZYRGeoMapError);
  EXPECT_EQ(map->CalibData().NumCalibPoints, 4);
  map->UndoRemoveCalibPoint();
  ASSERT_EQ(map->CalibData().NumCalibPoints, 5);
  EXPECT_EQ(map->CalibData().CalibPoints[4].X, 900);
}

TEST_F(GeoMapCalib, ResolutionTakesTheLongWayBeyondHalfTheGlobe) {
  // Equirectangular maps of the equator whose middle row spans a given
  // number of degrees: the distance along the row is that part of the
  // circumference of the 6378000 m sphere.
  for (double span : {1.0, 90.0, 179.0, 200.0, 270.0, 359.0}) {
    SCOPED_TRACE(span);
    map->ClearCalibration();
    const Generator gen = [span](int32_t x, int32_t y) {
      return Pos{(400 - y) * 0.001, -100 + span * x / kW};
    };
    calibrate(cmEquiRect, {{0, 0}, {1000, 0}, {0, 800}}, gen);
    EXPECT_NEAR(map->CalibData().Resolution, 2 * kPi * 6378000 * span / 360 / kW, 1e-6);
  }
  EXPECT_NEAR(2 * kPi * 6378000 / 360 / kW, 111.3, 0.05);
}

// ---- graticule lines ---------------------------------------------------------------------

// Meridians 10 and 11 degrees east at x = 100 and 900; parallels 51 and 50
// degrees north bending down by 25 pixels towards the image edges.
struct GratPoint {
  uint8_t type;
  double value;
  int32_t x, y;
};
const std::vector<GratPoint> kGraticule = {{0, 10, 100, 0}, {0, 10, 100, 400}, {0, 10, 100, 800},
                                           {0, 11, 900, 0}, {0, 11, 900, 400}, {0, 11, 900, 800},
                                           {1, 51, 0, 125}, {1, 51, 500, 100}, {1, 51, 1000, 125},
                                           {1, 50, 0, 725}, {1, 50, 500, 700}, {1, 50, 1000, 725}};

class GeoMapGraticule : public GeoMapCalib {
protected:
  void addAll(const std::vector<GratPoint> &pts) {
    map->SetCalibModel(cmParabolicIp);
    for (const GratPoint &p : pts)
      ASSERT_TRUE(map->AddCalibPoint(p.type, p.value, p.x, p.y));
  }
};

TEST_F(GeoMapGraticule, TwoMeridiansAndTwoParallelsConvertBothWays) {
  addAll(kGraticule);
  EXPECT_EQ(map->CalibData().NumGratLines, 4);
  const struct {
    int32_t x, y;
    double lat, lng;
  } cases[] = {{500, 400, 50.5, 10.5},
               {0, 425, 50.5, 9.875},
               {100, 116, 51.0, 10.0},
               {900, 716, 50.0, 11.0}};
  for (const auto &c : cases) {
    bool v1 = false, v2 = false;
    EXPECT_NEAR(map->PixelToLatitude(c.x, c.y, v1), c.lat, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(map->PixelToLongitude(c.x, c.y, v2), c.lng, 1e-9) << c.x << "," << c.y;
    EXPECT_TRUE(v1 && v2);
  }
  int32_t x = -1, y = -1;
  ASSERT_TRUE(map->LatLongToPixel(50.5, 10.5, x, y));
  EXPECT_EQ(x, 500);
  EXPECT_EQ(y, 400);
}

TEST_F(GeoMapGraticule, OneParallelLeavesASingleZeroRow) {
  std::vector<GratPoint> pts;
  for (const GratPoint &p : kGraticule)
    if (!(p.type == 1 && p.value == 50))
      pts.push_back(p);
  addAll(pts);
  EXPECT_EQ(map->CalibData().NumGratLines, 3);
  const TMatrix &t = TGeoMapTestAccess::LineTable(*map);
  ASSERT_EQ(t.NrOfRows(), 1);
  ASSERT_EQ(t.NrOfColumns(), 5);
  for (int32_t c = 1; c <= 5; ++c)
    EXPECT_EQ(t.GetVal(c, 1), 0.0);
  bool v1 = true, v2 = true;
  EXPECT_EQ(map->PixelToLatitude(500, 400, v1), 0.0);
  EXPECT_EQ(map->PixelToLongitude(500, 400, v2), 0.0);
  EXPECT_FALSE(v1 || v2);
  int32_t x = -7, y = -7;
  EXPECT_FALSE(map->LatLongToPixel(50.5, 10.5, x, y));
}

TEST_F(GeoMapGraticule, LineIsFoundByTypeAndExactValue) {
  map->SetCalibModel(cmParabolicIp);
  const double v = 50.1;
  ASSERT_TRUE(map->AddCalibPoint(1, v, 0, 10));
  ASSERT_TRUE(map->AddCalibPoint(1, v, 10, 10));                      // joins line 1
  ASSERT_TRUE(map->AddCalibPoint(1, std::nextafter(v, 60.0), 0, 20)); // line 2
  ASSERT_TRUE(map->AddCalibPoint(0, v, 5, 5));                        // meridian: line 3
  const TCalibData &d = map->CalibData();
  ASSERT_EQ(d.NumGratLines, 3);
  EXPECT_EQ(d.GratLines[0].NumPoints, 2);
  EXPECT_EQ(d.GratLines[0].Points[1], TPoint(10, 10));
  EXPECT_EQ(d.GratLines[1].NumPoints, 1);
  EXPECT_EQ(d.GratLines[1].Value, std::nextafter(v, 60.0));
  EXPECT_EQ(d.GratLines[2].LineType, 0);
}

TEST_F(GeoMapGraticule, CoincidingParallelsGiveInvalidNotNaN) {
  // The second parallel lies on the pixels of the first one.
  std::vector<GratPoint> pts = kGraticule;
  for (GratPoint &p : pts)
    if (p.type == 1 && p.value == 50)
      p.y -= 600;
  addAll(pts);
  bool valid = true;
  const double lat = map->PixelToLatitude(500, 400, valid);
  EXPECT_FALSE(valid);
  EXPECT_EQ(lat, 0.0);
  EXPECT_NEAR(map->PixelToLongitude(500, 400, valid), 10.5, 1e-9);
  EXPECT_TRUE(valid);
}

TEST_F(GeoMapGraticule, LinesOfFewPointsHoldZerosAndAreNotInterpolated) {
  addAll(kGraticule);
  bool valid;
  const double before = map->PixelToLatitude(500, 390, valid);
  // A parallel of two points right at the pixel: too few to fit.
  ASSERT_TRUE(map->AddCalibPoint(1, 80.0, 400, 390));
  ASSERT_TRUE(map->AddCalibPoint(1, 80.0, 600, 390));
  const TMatrix &t = TGeoMapTestAccess::LineTable(*map);
  ASSERT_EQ(t.NrOfRows(), 5);
  EXPECT_EQ(t.GetVal(1, 5), 1.0);
  EXPECT_EQ(t.GetVal(2, 5), 80.0);
  for (int32_t c = 3; c <= 5; ++c)
    EXPECT_EQ(t.GetVal(c, 5), 0.0);
  EXPECT_EQ(map->PixelToLatitude(500, 390, valid), before);
  EXPECT_TRUE(valid);
  int32_t x, y;
  ASSERT_TRUE(map->LatLongToPixel(79.0, 10.5, x, y));
  // Extrapolated from the 50 and 51 degree parallels, not the 80 one.
  EXPECT_LT(y, -2000);
}

// ---- editing table ---------------------------------------------------------------------

TEST_F(GeoMapGraticule, EleventhPointOfALineAndTwentySixthLineAreDropped) {
  map->SetCalibModel(cmParabolicIp);
  for (int32_t i = 0; i < 10; ++i)
    ASSERT_TRUE(map->AddCalibPoint(0, 5.0, 100, i * 10));
  EXPECT_FALSE(map->AddCalibPoint(0, 5.0, 100, 200));
  EXPECT_EQ(map->CalibData().GratLines[0].NumPoints, 10);
  for (int32_t l = 1; l < 25; ++l)
    ASSERT_TRUE(map->AddCalibPoint(1, double(l), 0, l * 10));
  EXPECT_FALSE(map->AddCalibPoint(1, 99.0, 0, 0));
  EXPECT_EQ(map->CalibData().NumGratLines, 25);
}

TEST_F(GeoMapCalib, TwoHundredFirstPointIsDropped) {
  map->SetCalibModel(cmEquiRect);
  // Row by row, the second row first: three points of one row alone would
  // not determine the model.
  ASSERT_TRUE(map->AddCalibPoint(0, 80, 49.0, 8.0));
  for (int32_t i = 0; i < 200; ++i)
    if (i != 20) {
      ASSERT_TRUE(map->AddCalibPoint(i % 20 * 50, i / 20 * 80, 50.0 - i / 20, 8.0 + i % 20));
    }
  EXPECT_FALSE(map->AddCalibPoint(1, 1, 0.0, 0.0));
  EXPECT_EQ(map->CalibData().NumCalibPoints, 200);
  EXPECT_EQ(map->CalibData().CalibPoints[199].X, 950);
}

std::vector<TPoint> pixelsOf(const TCalibData &d) {
  std::vector<TPoint> r;
  for (int32_t i = 0; i < d.NumCalibPoints; ++i)
    r.emplace_back(d.CalibPoints[size_t(i)].X, d.CalibPoints[size_t(i)].Y);
  return r;
}

TEST_F(GeoMapCalib, RemovalTakesTheNearestFirstAndUndoAppends) {
  for (TCalibModel model : {cmEquiRect, cmUTM}) {
    SCOPED_TRACE(int(model));
    map->ClearCalibration();
    calibrateUTM(*map, {{0, 0}, {10, 0}, {20, 0}, {30, 50}});
    map->SetCalibModel(model);
    // (5, 0) is as near to the first as to the second point.
    ASSERT_TRUE(map->RemoveCalibPoint(5, 0));
    EXPECT_EQ(pixelsOf(map->CalibData()), (std::vector<TPoint>{{30, 50}, {10, 0}, {20, 0}}));
    EXPECT_EQ(map->CalibData().CalibPoints[3].X, 0); // the freed slot is cleared
    map->UndoRemoveCalibPoint();
    EXPECT_EQ(pixelsOf(map->CalibData()),
              (std::vector<TPoint>{{30, 50}, {10, 0}, {20, 0}, {0, 0}}));
    EXPECT_EQ(map->CalibData().CalibPoints[3].Lat, kN0); // all four fields
    map->UndoRemoveCalibPoint();                         // only the last removal is held
    EXPECT_EQ(map->CalibData().NumCalibPoints, 4);
  }
}

TEST_F(GeoMapGraticule, RemovingTheOnlyPointOfALineRemovesTheLine) {
  addAll(kGraticule);
  map->AddCalibPoint(1, 30.0, 300, 300); // line 5, one point
  map->AddCalibPoint(1, 20.0, 600, 600); // line 6
  ASSERT_TRUE(map->RemoveCalibPoint(301, 302));
  const TCalibData &d = map->CalibData();
  ASSERT_EQ(d.NumGratLines, 5);
  EXPECT_EQ(d.GratLines[4].Value, 20.0); // the last line took the slot
  map->UndoRemoveCalibPoint();
  ASSERT_EQ(d.NumGratLines, 6);
  EXPECT_EQ(d.GratLines[5].Value, 30.0);
  EXPECT_EQ(d.GratLines[5].Points[0], TPoint(300, 300));
  // A point of a longer line: the line's last point takes its slot.
  ASSERT_TRUE(map->RemoveCalibPoint(100, 0));
  EXPECT_EQ(d.GratLines[0].NumPoints, 2);
  EXPECT_EQ(d.GratLines[0].Points[0], TPoint(100, 800));
  map->SetCalibModel(cmUndefined);
  EXPECT_FALSE(map->RemoveCalibPoint(900, 0));
  EXPECT_EQ(d.GratLines[1].NumPoints, 3);
}

TEST_F(GeoMapCalib, WrongAddVersionRaisesAndChangesNothing) {
  const std::string msg =
      "Component \"GM\": current calibration model does not support this version of "
      "AddCalibPoint";
  map->SetCalibModel(cmEquiRect);
  map->AddCalibPoint(10, 10, 50.0, 8.0);
  for (int m = cmParabolicIp; m <= cmUndefined; ++m) {
    SCOPED_TRACE(m);
    map->SetCalibModel(TCalibModel(m));
    const bool pointVersion = m >= cmBiquadraticPn && m <= cmEquiRect;
    if (!pointVersion) {
      EXPECT_EQ(raised([&] { map->AddCalibPoint(1, 2, 3.0, 4.0); }), msg);
      EXPECT_EQ(map->CalibData().NumCalibPoints, 1);
    }
    if (m != cmParabolicIp) {
      EXPECT_EQ(raised([&] { map->AddCalibPoint(uint8_t(1), 2.0, 3, 4); }), msg);
      EXPECT_EQ(map->CalibData().NumGratLines, 0);
    }
  }
}

// ---- clearing and degenerate input ------------------------------------------------------

TEST_F(GeoMapCalib, ClearingAndTheZoneSetter) {
  EXPECT_EQ(map->UTMZone(), 0);
  map->SetUTMHemisphere(hemiSouth);
  EXPECT_TRUE(map->CalibData().UTMSouth);
  map->ClearCalibration();
  EXPECT_EQ(map->UTMZone(), -1);
  EXPECT_EQ(map->UTMHemisphere(), hemiNorth);
  const struct {
    int32_t value, expected;
  } cases[] = {{0, -1}, {-1, -1}, {61, -1}, {60, 60}, {1, 1}, {0, 1}};
  for (const auto &c : cases) {
    map->SetUTMZone(c.value);
    EXPECT_EQ(map->UTMZone(), c.expected) << c.value;
  }
}

TEST_F(GeoMapCalib, UndefinedModelConvertsNothing) {
  calibrate(cmEquiRect, {{0, 0}, {1000, 0}, {0, 800}}, [](int32_t x, int32_t y) {
    return Pos{50.0 - y * 0.001, 8.0 + x * 0.001};
  });
  map->SetCalibModel(cmUndefined);
  bool valid = true;
  EXPECT_EQ(map->PixelToLatitude(10, 10, valid), 0.0);
  EXPECT_FALSE(valid);
  valid = true;
  EXPECT_EQ(map->PixelToLongitude(TPoint(10, 10), valid), 0.0);
  EXPECT_FALSE(valid);
  int32_t x = 17, y = 23;
  EXPECT_FALSE(map->LatLongToPixel(50, 8, x, y));
  EXPECT_EQ(x, 17);
  EXPECT_EQ(y, 23);
  EXPECT_EQ(map->CalibData().Resolution, 0.0);
}

TEST_F(GeoMapCalib, MillerWithTwoPointsKeepsItsCoefficientsButDoesNotConvert) {
  calibrate(cmMillerCylindrical, {{0, 0}, {1000, 800}, {300, 500}}, millerPos);
  bool valid = false;
  const double lat = map->PixelToLatitude(200, 200, valid);
  ASSERT_TRUE(valid);
  EXPECT_NEAR(lat, millerPos(200, 200).Lat, 1e-9);
  // The coefficients survive clearing, but belong to the map before: the
  // conversions are invalid, also with two new points.
  map->ClearCalibration();
  int32_t x = 0, y = 0;
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(map->PixelToLatitude(200, 200, valid), 0.0) << n;
    EXPECT_FALSE(valid) << n;
    map->PixelToLongitude(200, 200, valid);
    EXPECT_FALSE(valid) << n;
    EXPECT_FALSE(map->LatLongToPixel(lat, 5.0, x, y)) << n;
    if (n < 2) {
      ASSERT_TRUE(map->AddCalibPoint(10 + 500 * n, 10 + 700 * n, 10.0 + 30 * n, 10.0 + 20 * n));
    }
  }
  // A fresh control has no Miller coefficients: both conversions invalid.
  TGeoMap fresh(nullptr);
  fresh.SetCalibModel(cmMillerCylindrical);
  fresh.PixelToLatitude(1, 1, valid);
  EXPECT_FALSE(valid);
  fresh.PixelToLongitude(1, 1, valid);
  EXPECT_FALSE(valid);
}

TEST_F(GeoMapCalib, ConicSearchSkipsDegenerateApexes) {
  // Points on one row leave the apex open: refused, nothing converts.
  const std::vector<TPoint> row = {{100, 300}, {500, 300}, {900, 300}};
  map->SetCalibModel(cmConicConformal);
  ASSERT_TRUE(map->AddCalibPoint(100, 300, conicPos(100, 300).Lat, conicPos(100, 300).Long));
  ASSERT_TRUE(map->AddCalibPoint(500, 300, conicPos(500, 300).Lat, conicPos(500, 300).Long));
  EXPECT_THROW(map->AddCalibPoint(900, 300, conicPos(900, 300).Lat, conicPos(900, 300).Long),
               EZYRGeoMapError);
  bool valid = true;
  EXPECT_EQ(map->PixelToLatitude(500, 300, valid), 0.0);
  EXPECT_FALSE(valid);
  // With fewer than three points the search does not run.
  map->ClearCalibration();
  const double before = map->PixelToLongitude(700, 700, valid);
  ASSERT_TRUE(map->AddCalibPoint(1, 1, 10.0, 10.0));
  ASSERT_TRUE(map->AddCalibPoint(5, 9, 20.0, 20.0));
  EXPECT_EQ(map->PixelToLongitude(700, 700, valid), before);
  // Three points on one pixel: no apex fits, the refit raises the line
  // fit's error and keeps the coefficients.
  map->ClearCalibration();
  map->AddCalibPoint(40, 40, 1.0, 1.0);
  map->AddCalibPoint(40, 40, 2.0, 2.0);
  EXPECT_THROW(map->AddCalibPoint(40, 40, 3.0, 3.0), EZYRError);
  EXPECT_EQ(map->PixelToLongitude(700, 700, valid), before);
}

TEST_F(GeoMapCalib, HostWrittenNonsenseNeitherCrashesNorRaisesInConversions) {
  // Counts beyond the tables, NaN and huge values: every model refits and
  // converts without leaving the tables.
  TCalibData d;
  d.NumGratLines = 1000;
  d.NumCalibPoints = -5;
  for (TGratLine &l : d.GratLines) {
    l.NumPoints = 99;
    l.LineType = 1;
    l.Value = std::numeric_limits<double>::quiet_NaN();
  }
  map->SetCalibData(d);
  EXPECT_EQ(map->CalibData().NumGratLines, 25);
  EXPECT_EQ(map->CalibData().NumCalibPoints, 0);
  EXPECT_EQ(map->CalibData().GratLines[0].NumPoints, 10);
  d = TCalibData();
  d.NumCalibPoints = 4;
  d.CalibPoints[0] = TCalibPoint{1e300, -1e300, INT32_MAX, INT32_MIN};
  d.CalibPoints[1] = TCalibPoint{std::nan(""), 5, 3, 4};
  d.CalibPoints[2] = TCalibPoint{1, 2, -INT32_MAX, 7};
  d.CalibPoints[3] = TCalibPoint{3, 4, 0, INT32_MAX};
  for (int m = cmParabolicIp; m <= cmUndefined; ++m) {
    map->SetCalibData(d);
    try {
      map->SetCalibModel(TCalibModel(m));
    } catch (const EZYRError &) {
      // a degenerate straight-line fit may raise from the refit
    }
    bool valid;
    int32_t x, y;
    EXPECT_NO_THROW({
      map->PixelToLatitude(5, 5, valid);
      map->PixelToLongitude(5, 5, valid);
      map->LatLongToPixel(1e308, -1e308, x, y);
      map->LatLongToPixel(45, 9, x, y);
    }) << m;
  }
}

} // namespace

// ---- removals, saved and read back ------------------------------------------------------

namespace {

// What a calibration holds and how it converts at a few pixels.
struct CalibState {
  TCalibModel model = cmUndefined;
  std::vector<std::vector<double>> points; // calibration points and fitted lines' points
  int32_t total = 0; // every point, of any line
  std::vector<bool> valid;
  std::vector<double> values;

  explicit CalibState(TGeoMap &m) {
    model = m.CalibModel();
    const TCalibData &d = m.CalibData();
    total = d.NumCalibPoints;
    for (int32_t l = 0; l < d.NumGratLines; ++l)
      total += d.GratLines[size_t(l)].NumPoints;
    for (int32_t i = 0; i < d.NumCalibPoints; ++i) {
      const TCalibPoint &p = d.CalibPoints[size_t(i)];
      points.push_back({p.Lat, p.Long, double(p.X), double(p.Y)});
    }
    // Graticule lines of fewer than three points are not fitted, and a
    // calibration file drops them.
    for (int32_t l = 0; l < d.NumGratLines; ++l) {
      const TGratLine &g = d.GratLines[size_t(l)];
      for (int32_t i = 0; i < (g.NumPoints >= 3 ? g.NumPoints : 0); ++i)
        points.push_back({double(g.LineType), g.Value, double(g.Points[size_t(i)].X),
                          double(g.Points[size_t(i)].Y)});
    }
    for (const TPoint p : {TPoint(300, 200), TPoint(700, 600), TPoint(450, 350)}) {
      bool v1 = false, v2 = false;
      values.push_back(m.PixelToLatitude(p, v1));
      values.push_back(m.PixelToLongitude(p, v2));
      valid.push_back(v1);
      valid.push_back(v2);
    }
  }
  // The same points; conversions equally valid and, where valid, equal
  // within Tol (a calibration read back has its positions at 5 decimals).
  void expectSame(const CalibState &o, double Tol, const std::string &When) const {
    EXPECT_EQ(model, o.model) << When;
    ASSERT_EQ(points.size(), o.points.size()) << When;
    for (size_t i = 0; i < points.size(); ++i)
      for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(points[i][k], o.points[i][k], 1e-5) << When << " point " << i;
    EXPECT_EQ(valid, o.valid) << When;
    for (size_t i = 0; i < values.size(); ++i)
      if (valid[i] && o.valid[i]) {
        EXPECT_NEAR(values[i], o.values[i], Tol) << When << " conversion " << i;
      }
  }
};

} // namespace

// Every model: the points are removed one after another (also the ones
// whose removal would leave points that cannot determine the model, which
// is refused and changes nothing), and after each attempt the calibration
// is saved and read back as it is.
TEST_F(GeoMapGraticule, RemovalsHappenWholeOrNotAtAllAndWhatIsSavedReadsBack) {
  const Generator gen = [](int32_t x, int32_t y) {
    return Pos{48.0 - 0.001 * y + 0.0001 * x, 11.0 + 0.0015 * x};
  };
  // Four points of which the three left after removing (100, 500) lie on
  // one row; for the biquadratic model six on one hyperbola (x y = 60000)
  // and one off it.
  const std::vector<TPoint> four = {{100, 100}, {500, 100}, {100, 500}, {900, 100}};
  const std::vector<TPoint> fourOrder = {{100, 500}, {900, 100}, {100, 500}, {500, 100},
                                         {100, 100}};
  const std::vector<TPoint> seven = {{100, 600}, {200, 300}, {300, 200}, {600, 100},
                                     {150, 400}, {500, 500}, {400, 150}};
  const std::vector<TPoint> sevenOrder = {{500, 500}, {100, 600}, {500, 500}, {300, 200},
                                          {600, 100}, {150, 400}, {400, 150}, {200, 300}};
  std::vector<TPoint> gratOrder;
  for (const GratPoint &p : kGraticule)
    gratOrder.emplace_back(p.x, p.y);
  const struct {
    TCalibModel model;
    const std::vector<TPoint> *points, *order;
    int refusals;
  } cases[] = {
      {cmParabolicIp, nullptr, &gratOrder, 0},
      {cmBiquadraticPn, &seven, &sevenOrder, 1},
      {cmConicConformal, &four, &fourOrder, 1},
      {cmMillerCylindrical, &four, &fourOrder, 1},
      {cmEquiRect, &four, &fourOrder, 1},
      {cmUTM, &four, &fourOrder, 1},
  };
  const std::string file = testing::TempDir() + "zyr_geomap_removals_" +
                           std::to_string(::getpid()) + ".xml";
  for (const auto &c : cases) {
    SCOPED_TRACE(CalibModelNames[c.model]);
    map->ClearCalibration();
    if (c.model == cmParabolicIp)
      addAll(kGraticule);
    else
      calibrateFully(*map, c.model, *c.points, gen);
    ASSERT_TRUE(CalibState(*map).valid[0]);
    int refusals = 0;
    for (size_t step = 0; step < c.order->size(); ++step) {
      const std::string when = "removal " + std::to_string(step + 1);
      const TPoint at = (*c.order)[step];
      const CalibState before(*map);
      bool removed = false, raised = false;
      try {
        removed = map->RemoveCalibPoint(at.X, at.Y);
      } catch (const EZYRGeoMapError &e) {
        raised = true;
        EXPECT_NE(e.Message().find("the calibration points do not determine"), std::string::npos)
            << when << ": " << e.Message();
      }
      const CalibState after(*map);
      if (raised) {
        ++refusals;
        EXPECT_EQ(after.total, before.total) << when;
        after.expectSame(before, 0, when + " (refused)");
      } else {
        EXPECT_TRUE(removed) << when;
        EXPECT_EQ(after.total + 1, before.total) << when;
      }
      // An honest answer: valid exactly when there are the points the model
      // needs (for the graticule, two meridians and two parallels).
      const TCalibData &d = map->CalibData();
      const int32_t needed = c.model == cmBiquadraticPn ? 6 : 3;
      if (c.model != cmParabolicIp) {
        EXPECT_EQ(after.valid[0], d.NumCalibPoints >= needed) << when;
      }
      // Saved and read back as it is.
      map->SaveCalibration(file, "r");
      TGeoMap back(&owner);
      back.SetName("Back");
      try {
        back.LoadCalibration(file, "r");
      } catch (const EZYRGeoMapError &e) {
        ADD_FAILURE() << when << ": " << e.Message();
      }
      CalibState(back).expectSame(after, 1e-4, when + " read back");
    }
    EXPECT_EQ(refusals, c.refusals);
    // Everything removed in the end.
    EXPECT_EQ(map->CalibData().NumCalibPoints, 0);
    EXPECT_EQ(map->CalibData().NumGratLines, 0);
  }
  std::remove(file.c_str());
}
