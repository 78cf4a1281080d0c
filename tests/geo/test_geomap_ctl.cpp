// The map control: properties, the map image, the view, the mouse modes
// and copying.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Jpeg.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

// Builds a temporary file path. The process id keeps files from concurrent test runs apart, and
// the tag keeps files within one run apart.
std::string TempName(const std::string &tag) {
  return testing::TempDir() + "zyr_geomapctl_" + std::to_string(::getpid()) + "_" + tag;
}

// A map in four colours: red top-left, lime top-right, blue bottom-left,
// yellow bottom-right.
std::unique_ptr<TBitmap> QuadrantMap(int32_t w, int32_t h) {
  // QuadrantMap splits the map with integer halves of w and h. Every size used in this file is
  // even, so the four quadrants are the same size.
  auto b = std::make_unique<TBitmap>(w, h);
  // The bitmap is set to 24-bit before drawing, so the saved files are 24-bit images.
  b->SetPixelFormat(pf24bit);
  TCanvas *c = b->Canvas();
  const struct {
    TRect r;
    TColor col;
  } parts[] = {{TRect(0, 0, w / 2, h / 2), clRed},
               {TRect(w / 2, 0, w, h / 2), clLime},
               {TRect(0, h / 2, w / 2, h), clBlue},
               {TRect(w / 2, h / 2, w, h), clYellow}};
  for (const auto &p : parts) {
    c->Brush()->SetColor(p.col);
    c->FillRect(p.r);
  }
  return b;
}

void WriteBytes(const std::string &path, const std::vector<uint8_t> &d) {
  // fmCreate creates the file even when d is empty. An empty vector therefore gives a zero-length
  // file, which the "empty JPEG" case needs.
  TFileStream f(path, fmCreate);
  if (!d.empty())
    f.Write(d.data(), int64_t(d.size()));
}

std::vector<uint8_t> ReadBytes(const std::string &path) {
  TFileStream f(path, fmOpenRead);
  // Seeking to soEnd returns the file length, which sizes the buffer. The stream must then be
  // rewound before reading.
  std::vector<uint8_t> d(size_t(f.Seek(0, soEnd)));
  f.Seek(0, soBeginning);
  f.Read(d.data(), int64_t(d.size()));
  return d;
}

// Map files written once for all tests.
struct MapFiles {
  std::string bmp = TempName("map.bmp");      // 1000 x 800
  std::string jpg = TempName("map.jpg");      // 600 x 300
  std::string small = TempName("small.bmp");  // 200 x 100
  // Each map is drawn from QuadrantMap, so a known colour sits in each corner. The JPEG is lossy
  // at quality 95, so its colours are checked with a tolerance.
  MapFiles() {
    QuadrantMap(1000, 800)->SaveToFile(bmp);
    QuadrantMap(200, 100)->SaveToFile(small);
    TFileStream f(jpg, fmCreate);
    EncodeJpegForTests(*QuadrantMap(600, 300), f, 95);
  }
  // Removes the files when the static instance is destroyed at program exit.
  ~MapFiles() {
    std::remove(bmp.c_str());
    std::remove(jpg.c_str());
    std::remove(small.c_str());
  }
};

const MapFiles &Files() {
  // The function-local static writes the files on the first call to Files() only, and later tests
  // reuse them.
  static MapFiles f;
  return f;
}

// Writes what the control shows to $ZYR_SNAPSHOT_DIR/<name>.png when set.
void Snapshot(TControl *c, const std::string &name) {
  // Without the environment variable, nothing is written, so snapshots never affect a test result.
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR")) {
    TBitmap shot;
    ControlImage(c, shot);
    shot.SaveToFile(std::string(dir) + "/" + name + ".png");
  }
}

bool Near(TColor a, TColor b, int tol = 10) {
  // Compares the three 8-bit channels at shifts 0, 8 and 16 separately. One channel off by more
  // than tol fails the whole match; bits above 24 are ignored.
  for (int s = 0; s < 24; s += 8)
    if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tol)
      return false;
  return true;
}

class GeoMapCtl : public testing::Test {
protected:
  // Each test gets a fresh control with no parent, sized 500 x 400 by default.
  std::unique_ptr<TGeoMap> map = std::make_unique<TGeoMap>(nullptr);
};

// ---- properties ----

TEST_F(GeoMapCtl, ConstructionGivesTheDefaults) {
  EXPECT_EQ(map->Width(), 500);
  EXPECT_EQ(map->Height(), 400);
  EXPECT_EQ(map->Magnification(), 1.0);
  EXPECT_EQ(map->Pan(), TPoint(0, 0));
  EXPECT_TRUE(map->AllowPan());
  EXPECT_EQ(map->MouseAction(), maPan);
  EXPECT_TRUE(map->AntiAlias());
  EXPECT_DOUBLE_EQ(map->CacheMagLimit(), 2.0 / 3.0);
  EXPECT_EQ(map->ColorBackGnd(), TColor(0xC0C0C0));
  EXPECT_EQ(map->ColorGraticule(), TColor(0xFF0000));
  EXPECT_EQ(map->ColorCalibPoints(), TColor(0x0000FF));
  EXPECT_EQ(map->ColorFrame(), TColor(0));
  EXPECT_TRUE(map->ConfinePanToMapImage());
  EXPECT_EQ(map->EmptyMsg(), "GeoMap: empty");
  EXPECT_EQ(map->FrameStyle(), fsSimple);
  EXPECT_EQ(map->GratLineDist(), 0.0);
  EXPECT_EQ(map->UTMGridDist(), 0);
  EXPECT_EQ(map->MouseTraceColor(), TColor(0xFFFFFF));
  EXPECT_TRUE(map->MouseTraceInvert());
  EXPECT_EQ(map->ShowGraticule(), sgNone);
  EXPECT_FALSE(map->SuppressPaint());
  EXPECT_EQ(map->CalibModel(), cmUndefined);
  EXPECT_EQ(map->MapFileName(), "");
  EXPECT_EQ(map->MapWidth(), 0);
  EXPECT_EQ(map->MapHeight(), 0);
  EXPECT_TRUE(map->MouseTrace().empty());
  // The starting view is history entry 1.
  EXPECT_EQ(map->ViewHistoryIndex(), 2);
  EXPECT_EQ(map->ViewHistory(1).Magnification, 1.0);
  EXPECT_EQ(map->ViewHistory(2).Magnification, 0.0);
}

TEST_F(GeoMapCtl, SettersClampIntoTheirRanges) {
  const struct {
    const char *what;
    // Each case sets a value and reads it back, so the clamped value is what gets compared.
    std::function<double(TGeoMap &, double)> set; // sets, returns the value read back
    double in, out;
  } cases[] = {
      {"Magnification", [](TGeoMap &m, double v) { m.SetMagnification(v); return m.Magnification(); }, 0.01, 0.1},
      {"Magnification", [](TGeoMap &m, double v) { m.SetMagnification(v); return m.Magnification(); }, 20, 10},
      {"Magnification", [](TGeoMap &m, double v) { m.SetMagnification(v); return m.Magnification(); }, 2.5, 2.5},
      {"GratLineDist", [](TGeoMap &m, double v) { m.SetGratLineDist(v); return m.GratLineDist(); }, -1, 0},
      {"GratLineDist", [](TGeoMap &m, double v) { m.SetGratLineDist(v); return m.GratLineDist(); }, 90, 60},
      {"GratLineDist", [](TGeoMap &m, double v) { m.SetGratLineDist(v); return m.GratLineDist(); }, 0.5, 0.5},
      {"UTMGridDist", [](TGeoMap &m, double v) { m.SetUTMGridDist(int32_t(v)); return double(m.UTMGridDist()); }, 20000000, 10000000},
      {"UTMGridDist", [](TGeoMap &m, double v) { m.SetUTMGridDist(int32_t(v)); return double(m.UTMGridDist()); }, -5, 0},
      {"UTMGridDist", [](TGeoMap &m, double v) { m.SetUTMGridDist(int32_t(v)); return double(m.UTMGridDist()); }, 1000, 1000},
      {"CacheMagLimit", [](TGeoMap &m, double v) { m.SetCacheMagLimit(v); return m.CacheMagLimit(); }, 1, 2.0 / 3.0},
      {"CacheMagLimit", [](TGeoMap &m, double v) { m.SetCacheMagLimit(v); return m.CacheMagLimit(); }, -1, 0},
      {"CacheMagLimit", [](TGeoMap &m, double v) { m.SetCacheMagLimit(v); return m.CacheMagLimit(); }, 0.5, 0.5},
  };
  for (const auto &c : cases) {
    // A fresh map per case keeps clamping from an earlier case out of the next one.
    TGeoMap m(nullptr);
    EXPECT_DOUBLE_EQ(c.set(m, c.in), c.out) << c.what << " := " << c.in;
  }
}

TEST_F(GeoMapCtl, AllowPanSwitchesTheMouseActionBetweenNoneAndPan) {
  // maZoomWind is not a pan mode, so AllowPan reads false even though it was never switched off.
  map->SetMouseAction(maZoomWind);
  EXPECT_FALSE(map->AllowPan());
  map->SetAllowPan(false);
  EXPECT_EQ(map->MouseAction(), maNone);
  map->SetAllowPan(true);
  EXPECT_EQ(map->MouseAction(), maPan);
  EXPECT_TRUE(map->AllowPan());
}

TEST_F(GeoMapCtl, SuppressPaintKeepsTheShownImageUntilCleared) {
  // Silver is the default background colour 0xC0C0C0, shown where there is no map.
  FlushPaint(map.get());
  EXPECT_TRUE(Near(ControlPixel(map.get(), 20, 20), clSilver));
  map->SetSuppressPaint(true);
  map->SetColorBackGnd(clRed);
  map->Invalidate();
  FlushPaint(map.get());
  // While painting is suppressed, the earlier silver image stays even though the background is now
  // red.
  EXPECT_FALSE(Near(ControlPixel(map.get(), 20, 20), clRed)); // nothing rendered
  map->SetSuppressPaint(false);
  EXPECT_TRUE(Near(ControlPixel(map.get(), 20, 20), clRed));
}

// ---- the map image ----

TEST_F(GeoMapCtl, BmpAndJpegMapsLoadWithProgressAndResetThePan) {
  const struct {
    std::string file;
    int32_t w, h;
  } cases[] = {{Files().bmp, 1000, 800}, {Files().jpg, 600, 300}};
  for (const auto &c : cases) {
    TGeoMap m(nullptr);
    m.CenterOnMapPixel(TPoint(0, 0));
    // Counts every progress callback and notes whether the psEnding stage was reached.
    int stages = 0;
    bool ended = false;
    m.OnDataLoading = [&](TObject *, TProgressStage s, uint8_t, bool, const TRect &,
                          const std::string &) {
      ++stages;
      ended = ended || s == psEnding;
    };
    // The small map is loaded first, so the control replaces an existing map in each case.
    m.LoadMapImage(Files().small);
    m.CenterOnMapPixel(TPoint(150, 80)); // no pan left on a 200 x 100 map
    m.LoadMapImage(c.file);
    EXPECT_EQ(m.MapFileName(), c.file);
    EXPECT_EQ(m.MapWidth(), c.w);
    EXPECT_EQ(m.MapHeight(), c.h);
    EXPECT_EQ(m.Pan(), TPoint(0, 0));
    EXPECT_GT(stages, 0) << c.file;
    EXPECT_TRUE(ended) << c.file;
  }
}

TEST_F(GeoMapCtl, MapImageRequestRedirectsTheFileButKeepsTheRequestedName) {
  std::string asked;
  map->OnMapImageRequest = [&](TObject *, std::string &name) {
    asked = name;
    name = Files().jpg;
  };
  // The requested path does not exist. Only the name rewritten by the handler is opened, yet
  // MapFileName keeps the name that was asked for.
  map->LoadMapImage("/nowhere/ordnance.bmp");
  EXPECT_EQ(asked, "/nowhere/ordnance.bmp");
  EXPECT_EQ(map->MapFileName(), "/nowhere/ordnance.bmp");
  EXPECT_EQ(map->MapWidth(), 600);
}

TEST_F(GeoMapCtl, AMissingFileGivesTheEmptyMap) {
  map->LoadMapImage(Files().bmp);
  // The map loaded before is dropped, not kept, when the new file cannot be opened.
  map->LoadMapImage(TempName("missing.bmp"));
  EXPECT_EQ(map->MapFileName(), "");
  EXPECT_EQ(map->MapWidth(), 0);
  EXPECT_EQ(map->MapHeight(), 0);
}

// Header bytes of a BMP of w x h at 24 bits without any pixel data.
std::vector<uint8_t> BmpHeader(uint32_t w, uint32_t h) {
  // Builds 54 bytes that a BMP reader parses for its size. No pixel rows follow, so refusing the
  // file from its header is the only way to avoid a read error.
  std::vector<uint8_t> d(54, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      d[at + i] = uint8_t(v >> (8 * i));
  };
  d[0] = 'B';
  d[1] = 'M';
  // put32 writes little-endian, so byte 18 gets the low byte of the width.
  put32(2, 54 + 3 * w * h);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  d[26] = 1;
  d[28] = 24;
  return d;
}

// A JPEG start and frame header of w x h, then the end: no pixel data.
std::vector<uint8_t> JpegHeader(uint16_t w, uint16_t h) {
  return {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, uint8_t(h >> 8), uint8_t(h),
          uint8_t(w >> 8), uint8_t(w), 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
}

TEST_F(GeoMapCtl, OversizedImagesAreRefusedFromTheHeaderAndTheMapStays) {
  const struct {
    std::string ext;
    std::vector<uint8_t> data;
  } cases[] = {{".bmp", BmpHeader(6165, 6165)},
               {".jpg", JpegHeader(6165, 6165)},
               // 46341 x 46341 overflows a 32-bit product.
               {".bmp", BmpHeader(46341, 46341)}};
  map->LoadMapImage(Files().small);
  // At magnification 4 the 200 x 100 map shows 125 x 100 pixels. Centring on x 150 wants pan x
  // 87.5, which is confined to 200 - 125 = 75. Y stays 0 because the map exactly fills the height,
  // so the pan is (75, 0).
  map->SetMagnification(4);
  map->CenterOnMapPixel(TPoint(150, 80));
  const TPoint pan = map->Pan();
  ASSERT_NE(pan, TPoint(0, 0));
  for (const auto &c : cases) {
    const std::string f = TempName("huge" + c.ext);
    WriteBytes(f, c.data);
    try {
      map->LoadMapImage(f);
      ADD_FAILURE() << "no error for " << c.ext;
    } catch (const EZYRGeoMapError &e) {
      const std::string msg = e.Message();
      // Only the BMP headers are 54 bytes long. Their byte 18 holds the width's low byte, which is
      // 0x05 for 46341 (0xB505) and 0x15 for 6165. 6165 x 6165 = 38007225 is just over the limit.
      const std::string n = c.data.size() == 54 && c.data[18] == 0x05 ? "46341" : "6165";
      EXPECT_NE(msg.find("Cannot use map image, maximum of 38000000 pixels exceeded"),
                std::string::npos)
          << msg;
      const std::string tail = "(size of map is " + n + " x " + n + ")";
      // The message must end with the size taken from the header.
      EXPECT_EQ(msg.substr(msg.size() - tail.size()), tail) << msg;
    }
    std::remove(f.c_str());
    EXPECT_EQ(map->MapFileName(), Files().small);
    EXPECT_EQ(map->MapWidth(), 200);
    EXPECT_EQ(map->MapHeight(), 100);
    // After each refusal, the earlier map, its size and the pan must all be unchanged.
    EXPECT_EQ(map->Pan(), pan);
  }
}

TEST_F(GeoMapCtl, DamagedOrForeignFilesRaiseAndChangeNothing) {
  const std::vector<uint8_t> bmp = ReadBytes(Files().small);
  const std::vector<uint8_t> jpg = ReadBytes(Files().jpg);
  std::vector<uint8_t> badBmp = bmp;
  // Byte 28 is where BmpHeader puts the bit depth, 24. It is overwritten here with a depth the
  // reader does not know.
  badBmp[28] = 13; // no such bit depth
  std::vector<uint8_t> noFrame = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xD9};
  const struct {
    const char *what;
    std::string ext;
    std::vector<uint8_t> data;
  } cases[] = {
      {"truncated BMP", ".bmp", std::vector<uint8_t>(bmp.begin(), bmp.begin() + bmp.size() / 2)},
      {"BMP of unknown depth", ".bmp", badBmp},
      {"BMP header only", ".bmp", std::vector<uint8_t>(bmp.begin(), bmp.begin() + 20)},
      {"truncated JPEG", ".jpg", std::vector<uint8_t>(jpg.begin(), jpg.begin() + jpg.size() / 2)},
      {"JPEG without a frame", ".jpeg", noFrame},
      {"text named BMP", ".bmp", {'h', 'e', 'l', 'l', 'o'}},
      {"empty JPEG", ".jpg", {}},
      {"real image, other extension", ".png", bmp},
  };
  map->LoadMapImage(Files().jpg);
  // On the 600 x 300 map, centring on (400, 200) wants pan (150, 0). X is confined to 600 - 500 =
  // 100, so the pan is (100, 0).
  map->CenterOnMapPixel(TPoint(400, 200));
  const TPoint pan = map->Pan();
  ASSERT_NE(pan, TPoint(0, 0));
  for (const auto &c : cases) {
    const std::string f = TempName("bad" + c.ext);
    WriteBytes(f, c.data);
    EXPECT_THROW(map->LoadMapImage(f), EZYRGeoMapError) << c.what;
    std::remove(f.c_str());
    EXPECT_EQ(map->MapFileName(), Files().jpg) << c.what;
    EXPECT_EQ(map->MapWidth(), 600) << c.what;
    EXPECT_EQ(map->MapHeight(), 300) << c.what;
    EXPECT_EQ(map->Pan(), pan) << c.what;
  }
  // The image itself is the earlier one too.
  map->SetMagnification(1);
  map->CenterOnMapPixel(TPoint(0, 0));
  // Back at pan (0, 0), control pixel (50, 50) lies in the red top-left quadrant of the JPEG. The
  // wider tolerance of 24 allows for the lossy encoding.
  EXPECT_TRUE(Near(ControlPixel(map.get(), 50, 50), clRed, 24));
}

TEST_F(GeoMapCtl, ClearMapEmptiesImageCalibrationAndTraceButKeepsTheView) {
  map->LoadMapImage(Files().bmp);
  map->SetCalibModel(cmEquiRect);
  ASSERT_TRUE(map->AddCalibPoint(0, 0, 50.0, 10.0));
  map->SetMagnification(2);
  map->CenterOnMapPixel(TPoint(500, 400));
  const TPoint pan = map->Pan();
  map->SetMouseAction(maDrawMTrace);
  // A short trace stroke is drawn so ClearMap has a trace to remove.
  SendMouseDown(map.get(), mbLeft, {}, 10, 10);
  SendMouseMove(map.get(), {}, 20, 20);
  SendMouseUp(map.get(), mbLeft, {}, 20, 20);
  ASSERT_FALSE(map->MouseTrace().empty());
  map->ClearMap();
  EXPECT_EQ(map->MapFileName(), "");
  EXPECT_EQ(map->MapWidth(), 0);
  EXPECT_EQ(map->CalibModel(), cmUndefined);
  EXPECT_EQ(map->CalibData().NumCalibPoints, 0);
  EXPECT_TRUE(map->MouseTrace().empty());
  // ClearMap must leave the magnification and pan as they were, even with no image left.
  EXPECT_EQ(map->Magnification(), 2.0);
  EXPECT_EQ(map->Pan(), pan);
}

// ---- painting ----

TEST_F(GeoMapCtl, PaintShowsTheImageAtItsMagnificationOnTheBackground) {
  // At pan (0, 0), control pixel (x, y) shows map pixel (x / mag, y / mag). For example, at mag 2,
  // point (350, 150) shows map pixel (175, 75), which is yellow. At mag 0.5, point (120, 20) shows
  // map x 240, past the 200-pixel map, so silver.
  map->LoadMapImage(Files().small); // 200 x 100
  const struct {
    double mag;
    int32_t x, y;
    TColor want;
  } cases[] = {
      {1, 50, 20, clRed},      {1, 150, 20, clLime},   {1, 50, 80, clBlue},
      {1, 150, 80, clYellow},  {1, 300, 50, clSilver}, {1, 50, 200, clSilver},
      {2, 150, 60, clRed},     {2, 250, 60, clLime},   {2, 350, 150, clYellow},
      {2, 450, 50, clSilver},  {0.5, 40, 20, clRed},   {0.5, 60, 40, clYellow},
      {0.5, 120, 20, clSilver},
  };
  for (const auto &c : cases) {
    map->SetMagnification(c.mag);
    const TColor got = ControlPixel(map.get(), c.x, c.y);
    EXPECT_TRUE(Near(got, c.want)) << "mag " << c.mag << " at " << c.x << "," << c.y << ": "
                                   << std::hex << got;
  }
  // The simple frame in ColorFrame (black).
  EXPECT_EQ(ControlPixel(map.get(), 0, 0), TColor(0));
  EXPECT_EQ(ControlPixel(map.get(), 499, 399), TColor(0));
  Snapshot(map.get(), "geomap_view");
}

TEST_F(GeoMapCtl, WithoutAMapTheEmptyMessageIsWrittenInTheFrameColour) {
  map->SetColorFrame(clBlue);
  FlushPaint(map.get());
  // At (10, 10), and nowhere else.
  auto blueIn = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // Counts pixels within 60 of blue. The text is anti-aliased, so exact matches would be too
    // few.
    int blue = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        blue += Near(ControlPixel(map.get(), x, y), clBlue, 60) ? 1 : 0;
    return blue;
  };
  // The message is drawn below and right of (10, 10). The area left of x 10, the rows above y 10
  // and the middle of the control must stay free of blue.
  EXPECT_GT(blueIn(10, 10, 200, 30), 20);
  EXPECT_EQ(blueIn(0, 1, 10, 30), 0);
  EXPECT_EQ(blueIn(10, 1, 200, 10), 0);
  EXPECT_EQ(blueIn(150, 150, 350, 250), 0);
  map->SetEmptyMsg("");
  // An empty EmptyMsg draws no text at all.
  EXPECT_EQ(blueIn(10, 10, 200, 30), 0);
  map->SetEmptyMsg("GeoMap: empty");
  Snapshot(map.get(), "geomap_empty");
}

// ---- the view ----

TEST_F(GeoMapCtl, CenteringIsConfinedToTheImage) {
  // The pan is the map pixel at the top-left of the control, kept within 0 .. map size - control
  // size / mag. Centring on (500, 400) at mag 2 shows 250 x 200 pixels, giving pan (375, 300). At
  // 0.4 the whole map fits, so the pan stays (0, 0).
  map->LoadMapImage(Files().bmp); // 1000 x 800 in 500 x 400
  const struct {
    TPoint at;
    double mag;
    TPoint pan;
  } cases[] = {
      {{0, 0}, 1, {0, 0}},         {{500, 400}, 1, {250, 200}}, {{1000, 800}, 1, {500, 400}},
      {{5000, -70}, 1, {500, 0}},  {{500, 400}, 2, {375, 300}}, {{500, 400}, 0.4, {0, 0}},
  };
  for (const auto &c : cases) {
    map->SetMagnification(c.mag);
    map->CenterOnMapPixel(c.at);
    EXPECT_EQ(map->Pan(), c.pan) << c.at.X << "," << c.at.Y << " at " << c.mag;
  }
}

TEST_F(GeoMapCtl, PixelConversionsAreInverseAtOneAndRoundOtherwise) {
  map->LoadMapImage(Files().bmp);
  map->CenterOnMapPixel(TPoint(400, 300));
  for (int32_t x = -3; x < 600; x += 37) {
    const TPoint p(x, x / 2);
    EXPECT_EQ(map->ClientPosToMapPixel(map->MapPixelToClientPos(p)), p);
    EXPECT_EQ(map->MapPixelToClientPos(map->ClientPosToMapPixel(p)), p);
  }
  map->SetMagnification(1.5);
  // The pan taken at 1.5 is reused at mag 2. That relies on SetMagnification leaving the pan where
  // it is.
  const TPoint pan = map->Pan();
  // 1 / 1.5 = 0.67 rounds to 1, which maps back to 1.5, a half rounding to
  // the even 2; 3 / 1.5 = 2 exactly.
  EXPECT_EQ(map->ClientPosToMapPixel(TPoint(1, 3)), TPoint(pan.X + 1, pan.Y + 2));
  EXPECT_EQ(map->MapPixelToClientPos(TPoint(pan.X + 1, pan.Y + 2)), TPoint(2, 3));
  // Halves go to the even neighbour: 0.75 / 1.5 .. 3 / 1.5 -> 0.5 -> 0, 2.5 -> 2.
  map->SetMagnification(2);
  EXPECT_EQ(map->ClientPosToMapPixel(TPoint(1, 5)), TPoint(pan.X + 0, pan.Y + 2));
  // 3 / 2 = 1.5 rounds to 2 and 7 / 2 = 3.5 to 4, both halves going to the even neighbour.
  EXPECT_EQ(map->ClientPosToMapPixel(TPoint(3, 7)), TPoint(pan.X + 2, pan.Y + 4));
}

// ---- mouse ----

// Press at a, moves through the points, release at the last one.
void Drag(TControl *c, TPoint a, const std::vector<TPoint> &moves, TMouseButton b = mbLeft,
          TShiftState s = {}) {
  SendMouseDown(c, b, s, a.X, a.Y);
  for (const TPoint &p : moves)
    SendMouseMove(c, s, p.X, p.Y);
  // With no moves, the release happens at the press point.
  const TPoint e = moves.empty() ? a : moves.back();
  SendMouseUp(c, b, s, e.X, e.Y);
}

TEST_F(GeoMapCtl, PanDragsMoveTheViewFireZoomPanAndRecordTheView) {
  map->LoadMapImage(Files().bmp); // 1000 x 800 in 500 x 400: pan 0..500, 0..400
  // The pan moves opposite to the drag, by the drag distance divided by the magnification. At mag
  // 1, dragging from (200, 200) to (150, 170) gives pan (250 + 50, 200 + 30) = (300, 230).
  map->CenterOnMapPixel(TPoint(500, 400)); // pan (250, 200)
  const struct {
    TMouseActMode mode;
    double mag;
    TPoint to;
    TPoint pan;
  } cases[] = {
      {maPan, 1, {150, 170}, {300, 230}},
      {maPanHoriz, 1, {150, 170}, {300, 200}},
      {maPanVert, 1, {150, 170}, {250, 230}},
      {maPan, 2, {150, 170}, {275, 215}},
      {maPan, 1, {0, 0}, {450, 400}},     // confined at the bottom
      {maPan, 1, {500, 400}, {0, 0}},     // confined at the top-left
  };
  for (const auto &c : cases) {
    map->SetMagnification(c.mag);
    map->SetMagnification(1);
    // Each case restarts at mag 1, pan (250, 200). The final SetMagnification keeps that pan, so
    // at mag 2 the drag of (-50, -30) becomes (+25, +15), giving (275, 215).
    map->CenterOnMapPixel(TPoint(500, 400));
    map->SetMagnification(c.mag);
    map->SetMouseAction(c.mode);
    int zoomPans = 0;
    map->OnZoomPan = [&](TObject *) { ++zoomPans; };
    const int32_t index = map->ViewHistoryIndex();
    // The first move repeats the press point, so the whole distance is covered by the second move.
    Drag(map.get(), {200, 200}, {{200, 200}, c.to});
    EXPECT_EQ(map->Pan(), c.pan) << int(c.mode) << " " << c.mag;
    EXPECT_EQ(zoomPans, 1);
    const auto &rec = map->ViewHistory(index);
    EXPECT_EQ(TPoint(rec.PanX, rec.PanY), c.pan);
    EXPECT_EQ(rec.Magnification, c.mag);
    // The index advances by one on each release and wraps from 16 back to 1.
    EXPECT_EQ(map->ViewHistoryIndex(), index % 16 + 1);
  }
  // A press without a drag changes nothing but is recorded.
  map->OnZoomPan = nullptr;
  map->SetMouseAction(maNone);
  const TPoint pan = map->Pan();
  const int32_t index = map->ViewHistoryIndex();
  Drag(map.get(), {100, 100}, {{200, 200}, {10, 10}});
  EXPECT_EQ(map->Pan(), pan);
  EXPECT_EQ(map->ViewHistoryIndex(), index); // maNone records nothing
}

TEST_F(GeoMapCtl, UnconfinedPanGoesBeyondTheImageUntilConfinementReturns) {
  map->LoadMapImage(Files().bmp); // pan 0..500, 0..400
  map->SetConfinePanToMapImage(false);
  // Without confinement, dragging by (-200, -300) from pan (0, 0) gives (200, 300), past the 400
  // limit in y. The next drag of (+500, +400) goes negative.
  Drag(map.get(), {300, 300}, {{300, 300}, {100, 0}});
  EXPECT_EQ(map->Pan(), TPoint(200, 300));
  Drag(map.get(), {0, 0}, {{0, 0}, {500, 400}});
  EXPECT_EQ(map->Pan(), TPoint(-300, -100));
  map->SetConfinePanToMapImage(true);
  // Switching confinement back on moves the pan straight into range.
  EXPECT_EQ(map->Pan(), TPoint(0, 0));
}

TEST_F(GeoMapCtl, ViewHistoryWrapsAfterSixteenEntries) {
  map->LoadMapImage(Files().bmp);
  // Each drag moves one pixel left, so each release adds 1 to PanX. Release k writes slot k + 1
  // until slot 16, then wraps to 1, so release 20 lands in slot 5. Slot 6 was last written by
  // release 5.
  for (int i = 0; i < 20; ++i)
    Drag(map.get(), {200, 200}, {{200, 200}, {199, 200}});
  // Entry 1 at construction, then 20 releases: 21 entries, the index at 6.
  EXPECT_EQ(map->ViewHistoryIndex(), 6);
  EXPECT_EQ(map->ViewHistory(5).PanX, 20);
  EXPECT_EQ(map->ViewHistory(6).PanX, 5);
}

TEST_F(GeoMapCtl, ZoomWindowSetsTheMagnificationFromItsLongerSide) {
  map->LoadMapImage(Files().bmp);
  map->SetMouseAction(maZoomWind);
  const struct {
    TPoint a, b;
    double mag;
    TPoint pan;
  } cases[] = {
      // 200 x 50: from the width, 500 / 200.
      {{100, 100}, {300, 150}, 2.5, {100, 45}},
      // 50 x 200 dragged upward: from the height, 400 / 200.
      {{150, 300}, {100, 100}, 2.0, {0, 100}},
  };
  for (const auto &c : cases) {
    // Each case starts from mag 1 and pan (0, 0). There, client points equal map pixels.
    map->SetMagnification(1);
    map->CenterOnMapPixel(TPoint(0, 0));
    int zoomPans = 0;
    map->OnZoomPan = [&](TObject *) { ++zoomPans; };
    Drag(map.get(), c.a, {c.b});
    EXPECT_DOUBLE_EQ(map->Magnification(), c.mag);
    // The window's centre stays in the middle of the view. For the first case, centre (200, 125)
    // at 2.5 shows 200 x 160 pixels, so the pan is (100, 45). For the second, centre (125, 200) at
    // 2 gives (0, 100).
    EXPECT_EQ(map->Pan(), c.pan);
    EXPECT_EQ(zoomPans, 1);
  }
  // A right release cancels.
  map->SetMagnification(1);
  map->CenterOnMapPixel(TPoint(0, 0));
  SendMouseDown(map.get(), mbLeft, {}, 10, 10);
  SendMouseMove(map.get(), {}, 200, 100);
  // A right press and release while the left button is held abandon the zoom window. The later
  // left release then changes nothing.
  SendMouseDown(map.get(), mbRight, {}, 200, 100);
  SendMouseUp(map.get(), mbRight, {}, 200, 100);
  SendMouseUp(map.get(), mbLeft, {}, 200, 100);
  EXPECT_EQ(map->Magnification(), 1.0);
}

TEST_F(GeoMapCtl, ZoomWindowIsDrawnInXorAndErased) {
  map->LoadMapImage(Files().small);
  map->SetMouseAction(maZoomWind);
  FlushPaint(map.get());
  // Pixel (300, 150) is background, since the 200 x 100 map ends before it. XOR-drawing the window
  // edge turns that colour into its inverse.
  const TColor before = ControlPixel(map.get(), 300, 150);
  SendMouseDown(map.get(), mbLeft, {}, 250, 100);
  SendMouseMove(map.get(), {}, 350, 200);
  const TColor drawn = ControlPixel(map.get(), 300, 100);
  EXPECT_TRUE(Near(drawn, before ^ 0xFFFFFF, 16)) << std::hex << drawn;
  SendMouseMove(map.get(), {}, 400, 300);
  EXPECT_TRUE(Near(ControlPixel(map.get(), 300, 100), drawn)); // still an edge
  // Moving the mouse XORs the old rectangle away before drawing the new one. The old bottom edge
  // at y 200 therefore returns to the background colour.
  EXPECT_TRUE(Near(ControlPixel(map.get(), 300, 200), before)); // the old edge is gone
  SendMouseDown(map.get(), mbRight, {}, 400, 300);
  SendMouseUp(map.get(), mbRight, {}, 400, 300);
  EXPECT_TRUE(Near(ControlPixel(map.get(), 300, 100), before));
  SendMouseUp(map.get(), mbLeft, {}, 400, 300);
}

TEST_F(GeoMapCtl, ZoomDragScalesAroundTheCentre) {
  map->LoadMapImage(Files().bmp);
  map->CenterOnMapPixel(TPoint(500, 400)); // pan (250, 200)
  map->SetMouseAction(maZoomDrag);
  int zoomPans = 0;
  map->OnZoomPan = [&](TObject *) { ++zoomPans; };
  // 40 up: f = 1 + 40 / 400 = 1.1; the centre pixel (500, 400) stays.
  Drag(map.get(), {250, 200}, {{250, 200}, {250, 160}});
  EXPECT_DOUBLE_EQ(map->Magnification(), 1.1);
  // At 1.1 the control shows 500 / 1.1 = 454.5 by 400 / 1.1 = 363.6 pixels. Half of those round to
  // 227 and 182, and the pan keeps map pixel (500, 400) in the centre.
  EXPECT_EQ(map->Pan(), TPoint(250 + 250 - 227, 200 + 200 - 182));
  EXPECT_EQ(zoomPans, 1);
  // The record just written is the slot before the current index, wrapping from 1 back to 16.
  const auto &rec = map->ViewHistory(map->ViewHistoryIndex() == 1 ? 16 : map->ViewHistoryIndex() - 1);
  EXPECT_DOUBLE_EQ(rec.Magnification, 1.1);
  // 100 to the left: f = 1 - 0.05 * 100 / 500 = 0.99.
  Drag(map.get(), {250, 200}, {{250, 200}, {150, 200}});
  // Zoom factors multiply onto the current magnification rather than replacing it.
  EXPECT_DOUBLE_EQ(map->Magnification(), 1.1 * 0.99);
}

TEST_F(GeoMapCtl, SelectionReportsPixelsOrDegrees) {
  map->LoadMapImage(Files().bmp);
  map->SetMouseAction(maSelectRect);
  struct Sel {
    int32_t layer;
    double v[4];
  };
  std::vector<Sel> got;
  std::vector<TPoint> begun;
  map->OnSelectRect = [&](TObject *, int32_t layer, double a, double b, double c, double d) {
    got.push_back(Sel{layer, {a, b, c, d}});
  };
  map->OnBeginRubberBand = [&](TObject *, const TPoint &p) { begun.push_back(p); };
  // Uncalibrated, the rectangle comes back on layer 0 in map pixels, with press corner first. At
  // mag 1 and pan 0, these match the client points.
  Drag(map.get(), {10, 20}, {{60, 50}, {110, 70}});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].layer, 0);
  EXPECT_EQ(std::vector<double>(got[0].v, got[0].v + 4), (std::vector<double>{10, 20, 110, 70}));
  EXPECT_EQ(begun, std::vector<TPoint>{TPoint(10, 20)});
  // Calibrated: 1000 pixels are 1 degree of longitude, 800 one of latitude.
  map->SetCalibModel(cmEquiRect);
  ASSERT_TRUE(map->AddCalibPoint(0, 0, 50.0, 10.0));
  ASSERT_TRUE(map->AddCalibPoint(1000, 0, 50.0, 11.0));
  ASSERT_TRUE(map->AddCalibPoint(0, 800, 49.0, 10.0));
  // Dragged back the other way, so the first reported corner is the press point (110, 70), giving
  // longitude 10.110.
  Drag(map.get(), {110, 70}, {{10, 20}});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].layer, 1);
  EXPECT_NEAR(got[1].v[0], 10.110, 1e-9); // longitude of the first corner
  EXPECT_NEAR(got[1].v[1], 50 - 70 / 800.0, 1e-9);
  EXPECT_NEAR(got[1].v[2], 10.010, 1e-9);
  EXPECT_NEAR(got[1].v[3], 50 - 20 / 800.0, 1e-9);
}

TEST_F(GeoMapCtl, RubberBandBeginsContinuesWithCtrlAndEnds) {
  map->SetMouseAction(maRubberBand);
  map->SetMagnification(2);
  std::vector<std::string> log;
  auto note = [&](const char *what) {
    // Each callback logs its event with the map pixel it received. At mag 2 and pan 0, client (10,
    // 10) arrives as (5, 5).
    return [&log, what](TObject *, const TPoint &p) {
      log.push_back(std::string(what) + " " + std::to_string(p.X) + "," + std::to_string(p.Y));
    };
  };
  map->OnBeginRubberBand = note("begin");
  map->OnContinueRubberBand = note("continue");
  map->OnEndRubberBand = note("end");
  // The image pixel of the press is known when OnMouseDown fires.
  map->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int32_t, int32_t) {
    log.push_back("down at " + std::to_string(map->MouseDownPos().X) + "," +
                  std::to_string(map->MouseDownPos().Y));
  };
  FlushPaint(map.get());
  const TColor bg = ControlPixel(map.get(), 30, 10);
  // A plain click begins the band. A click with Ctrl continues it, and a later plain click ends
  // it.
  SendClick(map.get(), 10, 10);
  SendMouseMove(map.get(), {}, 50, 10);
  EXPECT_TRUE(Near(ControlPixel(map.get(), 30, 10), bg ^ 0xFFFFFF, 16));
  SendClick(map.get(), 50, 10, mbLeft, TShiftState{ssCtrl});
  SendMouseMove(map.get(), {}, 50, 60);
  EXPECT_TRUE(Near(ControlPixel(map.get(), 30, 10), bg ^ 0xFFFFFF, 16)); // the first leg stays
  EXPECT_TRUE(Near(ControlPixel(map.get(), 50, 30), bg ^ 0xFFFFFF, 16));
  SendClick(map.get(), 80, 80);
  EXPECT_TRUE(Near(ControlPixel(map.get(), 50, 30), bg)); // the open leg erased
  // The log shows each rubber-band event before the OnMouseDown of the same press.
  EXPECT_EQ(log, (std::vector<std::string>{"begin 5,5", "down at 5,5", "continue 25,5",
                                           "down at 25,5", "end 40,40", "down at 40,40"}));
}

TEST_F(GeoMapCtl, TraceKeepsFiveThousandPointsAndEndsStrokesOnRelease) {
  map->SetMouseAction(maDrawMTrace);
  map->SetMouseTraceColor(clRed);
  map->SetMouseTraceInvert(false);
  FlushPaint(map.get());
  SendMouseDown(map.get(), mbLeft, {}, 10, 10);
  // The press and a move onto the same point give one trace point, not two.
  SendMouseMove(map.get(), {}, 10, 10);
  SendMouseMove(map.get(), {}, 100, 10);
  EXPECT_TRUE(Near(ControlPixel(map.get(), 50, 10), clRed));
  SendMouseUp(map.get(), mbLeft, {}, 100, 10);
  ASSERT_EQ(map->MouseTrace().size(), 2u);
  // After the release, the stroke's last point carries flag bit 1 and the first carries none. The
  // point keeps the colour the trace was drawn in.
  EXPECT_EQ(map->MouseTrace()[0].Flag, 0);
  EXPECT_EQ(map->MouseTrace()[1].Flag, 1);
  EXPECT_EQ(map->MouseTrace()[1].Color, clRed);
  // The next stroke does not join the last one.
  const TColor gap = ControlPixel(map.get(), 100, 50);
  SendMouseDown(map.get(), mbLeft, {}, 100, 100);
  SendMouseMove(map.get(), {}, 100, 100);
  // No line is drawn from the first stroke's end at (100, 10) to the new press at (100, 100).
  EXPECT_EQ(ControlPixel(map.get(), 100, 50), gap);
  map->SetMouseTraceInvert(true);
  // Points 4 .. 5001 (the trace holds 3): the 5001st is dropped.
  for (int i = 4; i <= 5001; ++i)
    SendMouseMove(map.get(), {}, 100 + i % 300, 100 + (i / 300));
  SendMouseUp(map.get(), mbLeft, {}, 0, 0);
  ASSERT_EQ(map->MouseTrace().size(), 5000u);
  const TColoredPoint &last = map->MouseTrace().back();
  // The last kept point is from i = 5000: x = 100 + 5000 % 300 = 300, y = 100 + 16 = 116.
  EXPECT_EQ(last.X, 100 + 5000 % 300);
  EXPECT_EQ(last.Y, 100 + 5000 / 300);
  // Bit 2 appears on this stroke, which was drawn after MouseTraceInvert was switched on.
  EXPECT_EQ(last.Flag, 2 | 1);
}

// ---- copying ----

TEST_F(GeoMapCtl, AssignCopiesMapViewCalibrationAndPropertiesButNoEventsOrTrace) {
  map->LoadMapImage(Files().bmp);
  map->SetCalibModel(cmEquiRect);
  ASSERT_TRUE(map->AddCalibPoint(0, 0, 50.0, 10.0));
  ASSERT_TRUE(map->AddCalibPoint(1000, 0, 50.0, 11.0));
  ASSERT_TRUE(map->AddCalibPoint(0, 800, 49.0, 10.0));
  map->SetMagnification(2);
  // At mag 2 the view is 250 x 200 pixels. Centring on (600, 500) gives pan (475, 400), so the
  // middle of the control is in the yellow quadrant.
  map->CenterOnMapPixel(TPoint(600, 500));
  map->SetColorBackGnd(clRed);
  map->SetEmptyMsg("none");
  map->SetGratLineDist(5);
  map->SetUTMGridDist(1000);
  map->SetFrameStyle(fsLowered);
  map->SetShowGraticule(sgLines);
  map->SetAntiAlias(false);
  map->OnZoomPan = [](TObject *) {};
  map->SetMouseAction(maDrawMTrace);
  Drag(map.get(), {10, 10}, {{10, 10}, {20, 20}});
  ASSERT_EQ(map->MouseTrace().size(), 2u);
  // The trace colour is changed only on the source. The copy must still show the default 0xFFFFFF.
  map->SetMouseTraceColor(clLime);

  TGeoMap copy(nullptr);
  copy.Assign(map.get());
  EXPECT_EQ(copy.MapFileName(), Files().bmp);
  EXPECT_EQ(copy.MapWidth(), 1000);
  EXPECT_EQ(copy.Magnification(), 2.0);
  EXPECT_EQ(copy.Pan(), map->Pan());
  EXPECT_EQ(copy.ColorBackGnd(), clRed);
  EXPECT_EQ(copy.EmptyMsg(), "none");
  EXPECT_EQ(copy.GratLineDist(), 5.0);
  EXPECT_EQ(copy.UTMGridDist(), 1000);
  EXPECT_EQ(copy.FrameStyle(), fsLowered);
  EXPECT_EQ(copy.ShowGraticule(), sgLines);
  EXPECT_FALSE(copy.AntiAlias());
  EXPECT_EQ(copy.MouseAction(), maDrawMTrace);
  EXPECT_EQ(copy.CalibModel(), cmEquiRect);
  EXPECT_EQ(copy.CalibData().NumCalibPoints, 3);
  EXPECT_EQ(copy.ViewHistoryIndex(), map->ViewHistoryIndex());
  bool v = false;
  // Map pixel x 500 is halfway across one degree from 10, so 10.5. The copied calibration must
  // work, not just be counted.
  EXPECT_NEAR(copy.PixelToLongitude(500, 400, v), 10.5, 1e-9);
  EXPECT_TRUE(v);
  // Event handlers are not copied, so OnZoomPan on the copy is empty.
  EXPECT_FALSE(copy.OnZoomPan);
  EXPECT_TRUE(copy.MouseTrace().empty());
  EXPECT_EQ(copy.MouseTraceColor(), TColor(0xFFFFFF));
  // The image came along: the copy shows the lower-right (yellow) quadrant.
  EXPECT_TRUE(Near(ControlPixel(&copy, 250, 200), clYellow));

  // Anything but a map cannot take a map.
  TFont font;
  EXPECT_THROW(font.Assign(map.get()), EConvertError);
}

TEST_F(GeoMapCtl, ResolutionOfADegreeWideImageAtTheEquator) {
  const std::string f = TempName("equator.bmp");
  // The 1000 x 500 image spans one degree of longitude and half a degree of latitude, centred on
  // the equator.
  QuadrantMap(1000, 500)->SaveToFile(f);
  map->LoadMapImage(f);
  std::remove(f.c_str());
  map->SetCalibModel(cmEquiRect);
  ASSERT_TRUE(map->AddCalibPoint(0, 0, 0.25, 0.0));
  ASSERT_TRUE(map->AddCalibPoint(1000, 0, 0.25, 1.0));
  ASSERT_TRUE(map->AddCalibPoint(0, 500, -0.25, 0.0));
  // A degree of longitude at the equator is about 111.3 km. Spread over 1000 pixels, that is about
  // 111.3 m each, the value expected here.
  EXPECT_NEAR(map->CalibData().Resolution, 111.3, 0.05);
}

} // namespace
