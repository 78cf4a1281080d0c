// makemap: draws the synthetic sample map of landcal and writes its files.
//
//   makemap DATA_FOLDER
//
// The map is 1200 x 900 pixels in a Mercator projection of 40..50 N and
// 5..20 E: sea, land shapes, rivers and a graticule every 2 degrees. Written
// into DATA_FOLDER: map.bmp, map.jpg, map.xml (a biquadratic calibration of
// 8 graticule crossings, id "myDataID", map name "map.bmp" relative to the
// folder) and landmarks.xml (twelve landmarks, two of each of the six
// symbol kinds the program offers, with captions). A fixed seed makes every
// run write the same pictures.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Jpeg.h"

namespace {

using namespace zyr;

constexpr int32_t W = 1200;
constexpr int32_t H = 900;
constexpr double LatS = 40, LatN = 50, LongW = 5, LongE = 20;
constexpr double Pi = 3.14159265358979323846;

double MercY(double Lat) { return std::log(std::tan(Pi / 4 + Lat * Pi / 360)); }

// Image pixel of a position (real valued).
void Project(double Lat, double Long, double &X, double &Y) {
  X = (Long - LongW) / (LongE - LongW) * W;
  Y = (MercY(LatN) - MercY(Lat)) / (MercY(LatN) - MercY(LatS)) * H;
}

// A small deterministic generator (the same numbers on every platform).
struct TRand {
  uint64_t S = 0x2545F4914F6CDD1DULL;
  double Next() { // 0 .. 1
    S = S * 6364136223846793005ULL + 1442695040888963407ULL;
    return double(S >> 11) / double(1ULL << 53);
  }
};

// An island or coast: a closed polygon round (Cx, Cy) whose radius varies
// smoothly with a few random harmonics.
std::vector<TPoint> Blob(TRand &R, double Cx, double Cy, double Rx, double Ry) {
  double amp[5], ph[5];
  for (int k = 0; k < 5; ++k) {
    amp[k] = 0.25 * R.Next() / (k + 1);
    ph[k] = 2 * Pi * R.Next();
  }
  std::vector<TPoint> p;
  for (int i = 0; i < 180; ++i) {
    double t = 2 * Pi * i / 180, f = 1;
    for (int k = 0; k < 5; ++k)
      f += amp[k] * std::sin((k + 2) * t + ph[k]);
    f += 0.03 * (R.Next() - 0.5);
    p.emplace_back(int32_t(Cx + Rx * f * std::cos(t)), int32_t(Cy + Ry * f * std::sin(t)));
  }
  return p;
}

// A river: a meandering line from (X, Y) going roughly in direction Dir
// (radians).
std::vector<TPoint> River(TRand &R, double X, double Y, double Dir, int Steps) {
  std::vector<TPoint> p;
  for (int i = 0; i < Steps; ++i) {
    p.emplace_back(int32_t(X), int32_t(Y));
    Dir += 0.5 * (R.Next() - 0.5);
    X += 6 * std::sin(Dir);
    Y += 6 * std::cos(Dir);
  }
  return p;
}

void DrawMap(TBitmap &B) {
  TCanvas *c = B.Canvas();
  TRand rnd;
  c->Brush()->SetColor(0xE8C89A); // sea, light blue (0xBBGGRR)
  c->FillRect(TRect(0, 0, W, H));
  // Land: a large mainland and islands; hills as darker patches inside.
  struct TShape {
    double X, Y, Rx, Ry;
  };
  const TShape land[] = {{420, 380, 380, 300}, {960, 250, 170, 150}, {1010, 700, 150, 110},
                         {180, 790, 110, 70},  {760, 820, 80, 50}};
  c->Pen()->SetColor(0x3C6E3C);
  c->Pen()->SetWidth(2);
  c->Brush()->SetColor(0x9CD6B4);
  for (const TShape &s : land) {
    auto p = Blob(rnd, s.X, s.Y, s.Rx, s.Ry);
    c->Polygon(p.data(), int(p.size()));
  }
  c->Pen()->SetWidth(1);
  c->Pen()->SetColor(0x70A0C0);
  c->Brush()->SetColor(0x88C0D8); // hills
  const TShape hills[] = {{380, 330, 90, 60}, {520, 460, 70, 50}, {960, 240, 50, 40}};
  for (const TShape &s : hills) {
    auto p = Blob(rnd, s.X, s.Y, s.Rx, s.Ry);
    c->Polygon(p.data(), int(p.size()));
  }
  c->Pen()->SetColor(0xC08040); // rivers
  c->Pen()->SetWidth(3);
  const double rivers[][4] = {{380, 330, 0.4, 70}, {520, 460, 2.6, 45}, {300, 420, -0.8, 50},
                              {960, 240, -2.4, 30}};
  for (const auto &r : rivers) {
    auto p = River(rnd, r[0], r[1], r[2], int(r[3]));
    c->Polyline(p.data(), int(p.size()));
  }
  // Lakes.
  c->Pen()->SetWidth(1);
  c->Pen()->SetColor(0xC08040);
  c->Brush()->SetColor(0xE8C89A);
  c->Ellipse(600, 250, 660, 285);
  c->Ellipse(250, 520, 290, 560);
  // The graticule: every 2 degrees, with its degree values at the border.
  c->Pen()->SetColor(0x303030);
  c->Pen()->SetWidth(1);
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetName("DejaVu Sans");
  c->Font()->SetSize(9);
  c->Font()->SetColor(0x202020);
  for (int lon = 6; lon < 20; lon += 2) {
    double x, y;
    Project(LatS, lon, x, y);
    c->MoveTo(int32_t(std::lround(x)), 0);
    c->LineTo(int32_t(std::lround(x)), H);
    c->TextOut(int32_t(x) + 3, 3, std::to_string(lon) + " E");
  }
  for (int lat = 42; lat < 50; lat += 2) {
    double x, y;
    Project(lat, LongW, x, y);
    c->MoveTo(0, int32_t(std::lround(y)));
    c->LineTo(W, int32_t(std::lround(y)));
    c->TextOut(3, int32_t(y) - 15, std::to_string(lat) + " N");
  }
  c->Brush()->SetStyle(bsSolid);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makemap DATA_FOLDER\n");
    return 2;
  }
  zyr::InitApplication(argc, argv, true);
  const std::string dir = std::string(argv[1]) + "/";
  zyr::TBitmap bmp(W, H);
  bmp.SetPixelFormat(zyr::pf24bit);
  DrawMap(bmp);
  bmp.SaveToFile(dir + "map.bmp");
  {
    zyr::TFileStream f(dir + "map.jpg", zyr::fmCreate);
    zyr::EncodeJpegForTests(bmp, f, 85);
    f.Close();
  }

  zyr::TGeoMap gm(nullptr);
  // Loaded by its bare name so that the calibration names it relative to
  // its own folder.
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  gm.LoadMapImage("map.bmp");
  gm.SetCalibModel(zyr::cmBiquadraticPn);
  // Eight graticule crossings spread over the map.
  const int pts[8][2] = {{42, 6},  {42, 12}, {42, 18}, {46, 8},
                         {46, 16}, {48, 6},  {48, 12}, {48, 18}};
  for (const auto &p : pts) {
    double x, y;
    Project(p[0], p[1], x, y);
    gm.AddCalibPoint(int32_t(std::lround(x)), int32_t(std::lround(y)), double(p[0]),
                     double(p[1]));
  }
  gm.SaveCalibration("map.xml", "myDataID");

  // Twelve landmarks: kinds 0..5 (cross, square, triangle, circle, arrow
  // from, arrow to), each twice.
  struct TMark {
    double Lat, Long;
    uint8_t Kind;
    const char *Caption;
    zyr::TColor Fg, Bg;
  };
  const TMark marks[12] = {
      {45.2, 9.0, 0, "Harbour", 0x0000FF, 0xFFFFFF},
      {43.1, 7.4, 0, "Lighthouse", 0x0000C0, 0xFFFFFF},
      {46.8, 11.3, 1, "Mill", 0x800000, 0x00FFFF},
      {48.6, 16.5, 1, "Station", 0x800000, 0xFFFFFF},
      {44.6, 10.8, 2, "Summit", 0x004080, 0x00C0FF},
      {41.9, 17.0, 2, "Ridge", 0x004080, 0x00FFFF},
      {47.4, 8.2, 3, "Well", 0xFF0000, 0xFFFFFF},
      {42.8, 15.8, 3, "Spring", 0xFF0000, 0xFFFF00},
      {45.9, 12.6, 4, "Ford", 0x008000, 0xC0FFC0},
      {44.0, 6.3, 4, "Pass", 0x008000, 0xFFFFFF},
      {47.9, 13.9, 5, "Ferry", 0x800080, 0xFFC0FF},
      {40.8, 11.5, 5, "Cape", 0x800080, 0xFFFFFF},
  };
  zyr::TLMTextProperties cap = gm.DefaultCaption();
  cap.CapSize = 9;
  cap.CapFontName = "DejaVu Sans";
  cap.CapFgColor = 0x000000;
  cap.CapBgColor = 0xFFFFFF;
  cap.CapTransp = false;
  cap.CapDx = 10;
  cap.CapDy = -18;
  for (int i = 0; i < 12; ++i) {
    const TMark &m = marks[i];
    cap.CapText = m.Caption;
    gm.SetDefaultCaption(cap);
    // Dates: days of 2024 (days since 1899-12-30).
    gm.AddLandmark(m.Kind, 0, m.Lat, m.Long, 0, "SAMPLE", 45292 + 20 * i, i + 1, m.Fg, m.Bg, 9,
                   false, 30 * i, 28);
  }
  gm.SaveLandmarks("landmarks.xml", "");
  return 0;
}
