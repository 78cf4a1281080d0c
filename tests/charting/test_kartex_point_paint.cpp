// Chart paint of long point series kept compact: the picture and the
// polylines handed to the canvas equal those of the same items kept as
// records, whatever vector width converts the points, on data that takes
// every branch of the compact paint (many points a pixel column, columns
// split across batches, points without a position, points off the area
// or far beyond it, values on half pixels, x running back, marks on top
// of each other).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "charting/ZYR_kartex_p.h"
#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A point of a series: index I of N.
using Shape = std::function<void(int I, int N, double &X, double &Y)>;

double Noise(int I) { return SeriesNoise(I); }

struct Case {
  const char *Name;
  int N;
  Shape Point;
};

// The chart's layer 1 maps world (x, y) to chart-area pixel (x, 140 - y)
// exactly, so y = k + 0.5 lies on a half pixel.
const Case Cases[] = {
    {"dense sine, about 100 points a column", 20001,
     [](int i, int n, double &x, double &y) {
       x = i * 210.0 / n;
       y = 70 + 60 * std::sin(i * 0.0031) + 4 * Noise(i);
     }},
    {"noise over the whole height", 30003,
     [](int i, int n, double &x, double &y) {
       x = i * 210.0 / n;
       y = 140 * Noise(i);
     }},
    {"walk with runs of equal pixels and points without a position", 25007,
     [](int i, int n, double &x, double &y) {
       x = i * 210.0 / n;
       y = 70 + 50 * std::sin(i * 0.0004) + std::floor(Noise(i / 7) * 3);
       // Gaps at the start, inside and at the end of batches of 256, and
       // two in a row.
       if (i == 1 || i == 255 || i == 256 || i == 2000 || i == 2001 || i % 4099 == 17)
         (i % 2 ? x : y) = NaN;
     }},
    {"points off the area and far beyond it", 12000,
     [](int i, int n, double &x, double &y) {
       x = i * 240.0 / n - 15;
       y = 70 + 90 * std::sin(i * 0.01);
       if (i % 997 < 5)
         y = (i % 2 ? 1e12 : -3e15);
       if (i % 1499 == 3)
         x = 1e300;
     }},
    {"values on half pixels", 9000,
     [](int i, int n, double &x, double &y) {
       x = (i / 40) + (i % 3 == 0 ? 0.5 : 0.25);
       y = 20 + (i % 97) + (i % 5 == 0 ? 0.5 : 0.0);
     }},
    {"x running back and forth", 15000,
     [](int i, int n, double &x, double &y) {
       x = 100 + 90 * std::sin(i * 0.002) + 0.3 * Noise(i);
       y = 70 + 60 * std::cos(i * 0.0013) + 2 * Noise(i + 7);
     }},
    {"along the edges of the area (marks partly outside)", 16000,
     [](int i, int n, double &x, double &y) {
       // Dense columns within a mark's reach of the left edge (the one
       // wholly inside first), then bands along the top and bottom edges
       // (plus marks are drawn 3 above the point, discs 3 below).
       const int q = i % 4000;
       if (i < 4000) {
         x = 3 - q / 1000;
         y = 10.3 + q % 1000 * 0.1197;
       } else {
         x = q * 210.0 / 4000;
         y = i < 8000 ? 134 + 3 * Noise(i) : i < 12000 ? 3 + 3 * Noise(i) : 3.5 * Noise(i);
       }
     }},
    {"a short series (fewer than a vector's points)", 3,
     [](int i, int, double &x, double &y) {
       x = 10 + i;
       y = 30 + 40 * i;
     }},
};

// Paints the case's series as lines (move-to, line-to items) and as plus
// marks and disc marks in two colours over parts of them; returns the chart-area
// pixels and collects the polylines handed to the canvas.
// Skip: whether runs of compact points off the area are passed over (their
// lines then hand the canvas fewer points, the pixels the same).
std::vector<TColor> PaintCase(const Case &C, bool Compact, std::vector<std::vector<TPoint>> &Lines,
                              bool Skip = false) {
  AreaChart t;
  t.k->SetAutoRedraw(false);
  SetKartexCompactItems(Compact);
  double x = 0, y = 0;
  t.k->SetDataColor(0x0000FF);
  C.Point(0, C.N, x, y);
  t.k->AddMoveToItem(x, y);
  for (int i = 1; i < C.N; ++i) {
    C.Point(i, C.N, x, y);
    t.k->AddLineToItem(x, y);
  }
  t.k->SetDataColor(0x00AA00);
  // Marks over the first 60 % of the series, the line alone after them.
  for (int i = 0; i < C.N * 2 / 5; i += 3) {
    C.Point(i, C.N, x, y);
    t.k->AddMarkItem(2, x, y + 3);
  }
  t.k->SetDataColor(0xAA00AA);
  for (int i = C.N * 3 / 10 + 1; i < C.N * 3 / 5; i += 7) {
    C.Point(i, C.N, x, y);
    t.k->AddMarkItem(24, x, y - 3);
  }
  SetKartexCompactItems(true);
  Lines.clear();
  SetKartexPolylineHook([&](const TPoint *P, int N) { Lines.emplace_back(P, P + N); });
  SetKartexSkipOffArea(Skip);
  t.k->Paint();
  SetKartexSkipOffArea(true);
  SetKartexPolylineHook(nullptr);
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"); dir && Compact)
    t.Area().SaveToFile(std::string(dir) + "/kartex_point_paint_" +
                        std::to_string(&C - Cases) + ".png");
  return Pixels(t.Area());
}

} // namespace

TEST(KartexPointPaint, CompactSeriesDrawAsRecordsAtEveryVectorWidth) {
  for (const Case &c : Cases) {
    std::vector<std::vector<TPoint>> want, got;
    const std::vector<TColor> records = PaintCase(c, false, want);
    ASSERT_FALSE(want.empty()) << c.Name;
    for (int width = 2; width >= 0; --width) {
      const int used = SetKartexWidestPixels(width);
      if (used != width)
        continue; // the processor has no such registers
      const std::vector<TColor> compact = PaintCase(c, true, got);
      std::vector<std::vector<TPoint>> fewer;
      const std::vector<TColor> skipped = PaintCase(c, true, fewer, true);
      SetKartexWidestPixels(2);
      const std::string w = std::string(c.Name) + ", vector width " + std::to_string(width);
      EXPECT_EQ(compact, records) << w;
      EXPECT_EQ(skipped, records) << w << ", runs off the area passed over";
      ASSERT_EQ(got.size(), want.size()) << w;
      for (size_t l = 0; l < got.size(); ++l) {
        ASSERT_EQ(got[l].size(), want[l].size()) << w << ", polyline " << l;
        for (size_t q = 0; q < got[l].size(); ++q)
          ASSERT_TRUE(got[l][q] == want[l][q]) << w << ", polyline " << l << " point " << q;
      }
    }
  }
  SetKartexWidestPixels(2);
}
