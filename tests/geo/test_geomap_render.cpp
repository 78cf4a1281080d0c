// Rendering of the map control: the empty map, the image through the
// cache, the graticules of the models, the UTM grid, the calibration
// crosses and the mouse trace.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "geo/ZYR_geomap.h"
#include "geomap_test_access.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kGrat = 0xFF0000;  // blue
constexpr TColor kCross = 0x0000FF; // red

std::string TempName(const std::string &tag) {
  return testing::TempDir() + "zyr_georender_" + std::to_string(::getpid()) + "_" + tag;
}

// A map of W x H pixels: white, or a checker of Cell-pixel squares (black
// where (x / Cell + y / Cell) is odd).
std::string MapImage(const std::string &tag, int32_t w, int32_t h, int32_t cell = 0) {
  const std::string name = TempName(tag + ".bmp");
  TBitmap b(w, h);
  b.SetPixelFormat(pf24bit);
  TCanvas *c = b.Canvas();
  c->Brush()->SetColor(0xFFFFFF);
  c->FillRect(TRect(0, 0, w, h));
  if (cell > 0) {
    c->Brush()->SetColor(0);
    for (int32_t y = 0; y < h; y += cell)
      for (int32_t x = 0; x < w; x += cell)
        if ((x / cell + y / cell) % 2 == 1)
          c->FillRect(TRect(x, y, x + cell, y + cell));
  }
  b.SaveToFile(name);
  return name;
}

class Render : public testing::Test {
protected:
  Render() {
    map->SetName("GM");
    map->SetColorBackGnd(kSilver);
    map->SetColorGraticule(kGrat);
    map->SetColorCalibPoints(kCross);
  }
  ~Render() override {
    for (const std::string &f : files)
      std::remove(f.c_str());
  }
  void Load(const std::string &tag, int32_t w, int32_t h, int32_t cell = 0) {
    files.push_back(MapImage(tag, w, h, cell));
    map->LoadMapImage(files.back());
  }
  // Linear calibration: latitude Lat0 - y * LatSpan / 800, longitude
  // Long0 + x * LongSpan / 1000.
  void EquiRect(double lat0, double latSpan, double long0, double longSpan) {
    map->SetCalibModel(cmEquiRect);
    ASSERT_TRUE(map->AddCalibPoint(0, 0, lat0, long0));
    ASSERT_TRUE(map->AddCalibPoint(1000, 0, lat0, long0 + longSpan));
    ASSERT_TRUE(map->AddCalibPoint(0, 800, lat0 - latSpan, long0));
  }
  TColor Pixel(int32_t x, int32_t y) {
    return TGeoMapTestAccess::WorkCanvas(*map)->Pixels(x, y);
  }
  // Rows of column x (1 .. H-2) whose pixel is near colour c, runs merged
  // to their first row.
  std::vector<int32_t> RowsOf(int32_t x, TColor c) {
    std::vector<int32_t> rows;
    for (int32_t y = 1; y < map->Height() - 1; ++y)
      if (Near(Pixel(x, y), c) && (rows.empty() || rows.back() + 1 < y || !Near(Pixel(x, y - 1), c)))
        rows.push_back(y);
    return rows;
  }
  // Writes the rendered view to $ZYR_SNAPSHOT_DIR/<name>.png when set.
  void Snapshot(const std::string &name) {
    if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR")) {
      TBitmap shot(map->Width(), map->Height());
      shot.Canvas()->CopyRect(TRect(0, 0, map->Width(), map->Height()),
                              TGeoMapTestAccess::WorkCanvas(*map),
                              TRect(0, 0, map->Width(), map->Height()));
      shot.SaveToFile(std::string(dir) + "/" + name + ".png");
    }
  }
  int CountOf(TColor c) {
    int n = 0;
    for (int32_t y = 1; y < map->Height() - 1; ++y)
      for (int32_t x = 1; x < map->Width() - 1; ++x)
        n += Near(Pixel(x, y), c) ? 1 : 0;
    return n;
  }

  TComponent owner{nullptr};
  TGeoMap *map = new TGeoMap(&owner);
  std::vector<std::string> files;
};

TEST_F(Render, WithoutAMapOnlyBackgroundMessageTraceAndFrameShow) {
  map->SetColorFrame(0xFF0000);
  map->SetMouseAction(maDrawMTrace);
  map->SetMouseTraceColor(0x00FF00);
  map->SetMouseTraceInvert(false);
  map->SetShowGraticule(sgPointsAndLines);
  SendMouseDown(map, mbLeft, {}, 100, 200);
  SendMouseMove(map, {}, 100, 200);
  SendMouseMove(map, {}, 300, 200);
  SendMouseUp(map, mbLeft, {}, 300, 200);
  map->Invalidate();
  EXPECT_TRUE(Near(ControlPixel(map, 200, 200), 0x00FF00));
  EXPECT_TRUE(Near(ControlPixel(map, 250, 300), kSilver));
  EXPECT_EQ(ControlPixel(map, 0, 0), TColor(0));
  EXPECT_EQ(ControlPixel(map, 499, 250), TColor(0));
  int message = 0, other = 0;
  for (int32_t y = 1; y < 399; ++y)
    for (int32_t x = 1; x < 499; ++x) {
      const TColor p = ControlPixel(map, x, y);
      if (Near(p, kSilver) || (y == 200 && x >= 100 && x <= 300))
        continue;
      if (x >= 10 && x < 200 && y >= 10 && y < 30)
        ++message;
      else
        ++other;
    }
  EXPECT_GT(message, 20);
  EXPECT_EQ(other, 0);
}

TEST_F(Render, TheCacheIsBuiltOnceBelowTheLimitAndRebuiltForANewSetting) {
  Load("cache", 400, 300);
  TBitmap *cache = TGeoMapTestAccess::Cache(*map);
  map->SetMagnification(0.5);
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(TGeoMapTestAccess::CacheMag(*map), 0.5);
  EXPECT_EQ(cache->Width(), 200);
  EXPECT_EQ(cache->Height(), 150);
  // A mark in the cache shows on the next paint: it was not rebuilt.
  cache->Canvas()->SetPixels(50, 40, 0x0000FF);
  TGeoMapTestAccess::Render(*map);
  EXPECT_TRUE(Near(Pixel(50, 40), 0x0000FF));
  map->SetAntiAlias(false);
  TGeoMapTestAccess::Render(*map);
  EXPECT_TRUE(Near(Pixel(50, 40), 0xFFFFFF));
  // At 1 the image is drawn directly; the cache stays as it was.
  cache->Canvas()->SetPixels(50, 40, 0x0000FF);
  map->SetMagnification(1);
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(TGeoMapTestAccess::CacheMag(*map), 0.5);
  EXPECT_TRUE(Near(Pixel(50, 40), 0xFFFFFF));
  EXPECT_TRUE(Near(Pixel(100, 80), 0xFFFFFF));
  // A new image empties the cache's mark.
  Load("cache2", 300, 300);
  map->SetMagnification(0.5);
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(cache->Width(), 150);
}

TEST_F(Render, CheckerSquaresLandWherePanAndMagnificationPutThem) {
  Load("checker", 800, 600, 40);
  map->SetAntiAlias(false);
  map->SetConfinePanToMapImage(false);
  for (double mag : {0.25, 1.0, 3.0}) {
    map->SetMagnification(mag);
    map->CenterOnMapPixel(TPoint(400, 300));
    TGeoMapTestAccess::Render(*map);
    const TPoint pan = map->Pan();
    int checked = 0;
    for (int32_t cy = 20; cy < 600; cy += 40)
      for (int32_t cx = 20; cx < 800; cx += 40) {
        const TPoint p = map->MapPixelToClientPos(TPoint(cx, cy));
        if (p.X < 2 || p.Y < 2 || p.X > 497 || p.Y > 397)
          continue;
        const TColor want = ((cx / 40 + cy / 40) % 2 == 1) ? 0 : 0xFFFFFF;
        EXPECT_TRUE(Near(Pixel(p.X, p.Y), want, 40))
            << "mag " << mag << " pan " << pan.X << "," << pan.Y << " square at " << cx << ","
            << cy;
        ++checked;
      }
    EXPECT_GT(checked, 0);
  }
}

TEST_F(Render, CalibrationLineStepsFollowTheCornerSpan) {
  Load("white", 1000, 800);
  map->SetMagnification(0.5); // the whole image in view
  map->SetShowGraticule(sgLines);
  const struct {
    double span, dist;
    std::vector<double> lats;
  } cases[] = {{0.35, 0, {49.9, 49.8, 49.7}},
               {2.5, 0, {49, 48}},
               {2.5, 0.25, {49.75, 49.5, 49.25, 49, 48.75, 48.5, 48.25, 48, 47.75}}};
  for (const auto &k : cases) {
    map->ClearCalibration();
    EquiRect(50, k.span, 10, 1);
    map->SetGratLineDist(k.dist);
    TGeoMapTestAccess::Render(*map);
    Snapshot("geomap_parallels_" + std::to_string(int(k.span * 100)) + "_" +
             std::to_string(int(k.dist * 100)));
    const std::vector<int32_t> rows = RowsOf(300, kGrat); // between meridians
    ASSERT_EQ(rows.size(), k.lats.size()) << "span " << k.span << " dist " << k.dist;
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_NEAR(rows[i], (50 - k.lats[i]) * 800 / k.span * 0.5, 1.01) << k.lats[i];
  }
}

TEST_F(Render, DegenerateSpansAndTinyStepsDrawNoLines) {
  Load("white", 1000, 800);
  map->SetMagnification(0.5);
  map->SetShowGraticule(sgLines);
  map->SetCalibModel(cmEquiRect);
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(map->AddCalibPoint(100 * i, 50 * i, 47.0, 8.0)); // one position everywhere
  EXPECT_THROW(map->AddCalibPoint(200, 100, 47.0, 8.0), EZYRGeoMapError); // refused
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(CountOf(kGrat), 0);
  map->ClearCalibration();
  EquiRect(50, 0.35, 10, 1);
  map->SetGratLineDist(1e-9);
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(CountOf(kGrat), 0);
}

TEST_F(Render, PointsAndLinesShowOnlyWhereTheModelHasThem) {
  Load("white", 1000, 800);
  map->SetCalibModel(cmBiquadraticPn);
  const TPoint pts[5] = {{100, 100}, {400, 100}, {100, 300}, {400, 300}, {250, 200}};
  for (const TPoint &p : pts)
    ASSERT_TRUE(map->AddCalibPoint(p.X, p.Y, 50 - p.Y / 800.0, 10 + p.X / 1000.0));
  map->SetShowGraticule(sgPointsAndLines);
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(CountOf(kGrat), 0); // 5 points: no lines
  EXPECT_TRUE(Near(Pixel(250, 200), kCross));

  map->ClearCalibration();
  EquiRect(50, 0.35, 10, 1);
  map->SetShowGraticule(sgPointsAndUTMGrid);
  TGeoMapTestAccess::Render(*map);
  EXPECT_EQ(CountOf(kGrat), 0);
  EXPECT_EQ(CountOf(kCross), 0);
}

TEST_F(Render, TheUTMGridFollowsTheCalibrationAndStaysOnTheImage) {
  // 28.75 m a pixel in zone 32: a northing span of 23000 m over 800 rows.
  Load("utm", 1000, 800);
  map->SetCalibModel(cmUTM);
  map->SetUTMZone(32);
  TCalibData d = map->CalibData();
  const TPoint px[4] = {{0, 0}, {1000, 0}, {0, 800}, {1000, 800}};
  for (const TPoint &p : px)
    d.CalibPoints[size_t(d.NumCalibPoints++)] =
        TCalibPoint{5300000 - 28.75 * p.Y, 400000 + 28.75 * p.X, p.X, p.Y};
  map->SetCalibData(d);
  map->Recalibrate();
  map->SetMagnification(0.5);
  map->SetShowGraticule(sgUTMGrid);
  TGeoMapTestAccess::Render(*map);
  Snapshot("geomap_utm_grid");
  // Northing lines every 2000 m, where the calibration puts them.
  const std::vector<int32_t> rows = RowsOf(250, kGrat);
  std::vector<double> want;
  for (double n = 5300000; n > 5277000; n -= 2000)
    want.push_back((5300000 - n) / 28.75 * 0.5);
  ASSERT_EQ(rows.size(), want.size() - (want.front() < 1 ? 1 : 0));
  for (size_t i = 0; i < rows.size(); ++i) {
    const double expected = want[i + want.size() - rows.size()];
    EXPECT_NEAR(rows[i], expected, 1.01);
  }
  // Easting lines: along row 300 at every 2000 m.
  for (double e = 402000; e < 428750; e += 2000) {
    const double x = (e - 400000) / 28.75 * 0.5;
    bool found = false;
    for (int32_t dx = -1; dx <= 1; ++dx)
      found = found || Near(Pixel(int32_t(std::lround(x)) + dx, 300), kGrat);
    EXPECT_TRUE(found) << e;
  }

  // At magnification 1 the 1000 x 800 image overfills the control; a
  // smaller view of it (magnification 0.25) leaves the grid inside the
  // image's 250 x 200 pixels.
  map->SetMagnification(0.25);
  TGeoMapTestAccess::Render(*map);
  int outside = 0;
  for (int32_t y = 1; y < 399; ++y)
    for (int32_t x = 1; x < 499; ++x)
      if ((x > 251 || y > 201) && Near(Pixel(x, y), kGrat))
        ++outside;
  EXPECT_EQ(outside, 0);
  EXPECT_GT(CountOf(kGrat), 100);
}

TEST_F(Render, ParabolasCrossesAndTraceStrokes) {
  Load("white", 1000, 800);
  map->SetCalibModel(cmParabolicIp);
  // y = 100 + 0.0002 (x - 500)^2 through three points of a parallel.
  ASSERT_TRUE(map->AddCalibPoint(1, 50.0, 0, 150));
  ASSERT_TRUE(map->AddCalibPoint(1, 50.0, 500, 100));
  ASSERT_TRUE(map->AddCalibPoint(1, 50.0, 1000, 150));
  map->SetShowGraticule(sgPointsAndLines);
  TGeoMapTestAccess::Render(*map);
  Snapshot("geomap_parabola");
  for (int32_t x : {50, 150, 250, 350, 450}) {
    const double y = 100 + 0.0002 * (x - 500.0) * (x - 500.0);
    bool found = false;
    for (int32_t dy = -1; dy <= 1; ++dy)
      found = found || Near(Pixel(x, int32_t(std::lround(y)) + dy), kGrat);
    EXPECT_TRUE(found) << x;
  }
  // The cross at (500, 100) is outside the 500-wide view; the one at (0,
  // 150) is half in it: its right half.
  EXPECT_TRUE(Near(Pixel(5, 150), kCross));   // the horizontal stroke
  EXPECT_TRUE(Near(Pixel(8, 150), kCross));   // diamond of radius 8
  EXPECT_TRUE(Near(Pixel(9, 150), 0xFFFFFF)); // diamond of radius 9
  EXPECT_TRUE(Near(Pixel(10, 150), kCross));  // diamond of radius 10
  EXPECT_TRUE(Near(Pixel(4, 154), kCross));   // on the diamond of radius 8
  EXPECT_TRUE(Near(Pixel(5, 155), kCross));   // radius 10

  // Trace: an ended stroke is not joined to the next; an inverted one XORs.
  map->SetShowGraticule(sgNone);
  map->SetMouseAction(maDrawMTrace);
  map->SetMouseTraceColor(0x00FF00);
  map->SetMouseTraceInvert(false);
  SendMouseDown(map, mbLeft, {}, 100, 300);
  SendMouseMove(map, {}, 100, 300);
  SendMouseMove(map, {}, 200, 300);
  SendMouseUp(map, mbLeft, {}, 200, 300);
  map->SetMouseTraceInvert(true);
  map->SetMouseTraceColor(0xFFFFFF);
  SendMouseDown(map, mbLeft, {}, 300, 250);
  SendMouseMove(map, {}, 300, 250);
  SendMouseMove(map, {}, 300, 350);
  SendMouseUp(map, mbLeft, {}, 300, 350);
  TGeoMapTestAccess::Render(*map);
  EXPECT_TRUE(Near(Pixel(150, 300), 0x00FF00));
  EXPECT_TRUE(Near(Pixel(250, 275), 0xFFFFFF)); // no join from (200,300) to (300,250)
  EXPECT_TRUE(Near(Pixel(300, 280), 0x000000)); // white XOR white
}

} // namespace
