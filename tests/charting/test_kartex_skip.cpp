// Chart paint of long series of which a part lies off the drawn area: the
// paint passes over runs of points lying wholly beyond one edge without
// converting them, and the picture is exactly that of converting every
// point (lines entering and leaving the area, lines crossing it between
// points on either side, gaps, x running back, marks, logarithmic and
// reversed axes, each layer's own range, wide and dashed pens, a canvas
// larger than the chart area).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
constexpr double Inf = std::numeric_limits<double>::infinity();

double Noise(int I) { return SeriesNoise(I); }

// A line of N points through Point(i), from a move-to item.
void AddLine(TKartex &K, int N, const std::function<void(int, double &, double &)> &Point) {
  double x = 0, y = 0;
  Point(0, x, y);
  K.AddMoveToItem(x, y);
  for (int i = 1; i < N; ++i) {
    Point(i, x, y);
    K.AddLineToItem(x, y);
  }
}

struct Case {
  const char *Name;
  // Items and ranges of the chart (280 x 200, chart area 211 x 141).
  std::function<void(TKartex &)> Fill;
  // The chart area drawn onto another bitmap instead of the chart's own
  // paint: 1 a larger one at an offset, 2 one of 120 x 80 taking chart-area
  // pixels 30..149 x 20..99.
  int Offset = 0;
};

// Layer 1 runs 0..210 in x and 0..140 in y unless a case sets otherwise.
const Case Cases[] = {
    {"sorted x, a tenth in range",
     [](TKartex &K) {
       K.SetRange(1, 40000, -2, 50000, 2);
       AddLine(K, 100000, [](int i, double &x, double &y) {
         x = i;
         y = std::sin(i * 0.001) + 0.3 * Noise(i);
       });
     }},
    {"x running back and forth, leaving and entering the range",
     [](TKartex &K) {
       K.SetRange(1, -10, -2, 10, 2);
       AddLine(K, 60000, [](int i, double &x, double &y) {
         x = 100 * std::sin(i * 0.0005) + Noise(i);
         y = 1.5 * std::cos(i * 0.0031);
       });
     }},
    {"gaps inside runs off the area and at their edges",
     [](TKartex &K) {
       K.SetRange(1, 20000, -2, 21000, 2);
       AddLine(K, 40000, [](int i, double &x, double &y) {
         x = i;
         y = std::sin(i * 0.01);
         const bool edgeGap = (i / 256) % 3 == 0 && (i % 256 == 0 || i % 256 == 1 || i % 256 == 255);
         if (edgeGap || i % 5000 == 77 || i == 20001 || i == 20999)
           (i % 2 ? x : y) = NaN;
         if (i % 3001 == 5)
           y = Inf;
       });
     }},
    {"runs above and below the area, joined by segments through it",
     [](TKartex &K) {
       K.SetRange(1, 0, 0, 210, 140);
       // 512 line-to points a step (the move-to before them): whole runs
       // far above, then far below, then inside.
       AddLine(K, 8193, [](int i, double &x, double &y) {
         x = i * 210.0 / 8192;
         const int band = ((i + 511) / 512) % 3;
         y = band == 0 ? 500 + 50 * Noise(i) : band == 1 ? -400 - 50 * Noise(i) : 70 + 60 * Noise(i);
       });
     }},
    {"runs left and right of the area, crossing it between them",
     [](TKartex &K) {
       K.SetRange(1, 0, 0, 210, 140);
       // Runs of 256 line-to points, then of 300 (a run off the area next
       // to one that is not).
       AddLine(K, 6001, [](int i, double &x, double &y) {
         const int run = i <= 3072 ? (i + 255) / 256 : i / 300;
         x = run % 2 ? 400 + 100 * Noise(i) : -300 - 100 * Noise(i);
         y = 70 + 65 * std::sin(i * 0.37);
       });
     }},
    {"points far beyond the area and at the pixel limit",
     [](TKartex &K) {
       K.SetRange(1, 0, 0, 210, 140);
       AddLine(K, 20000, [](int i, double &x, double &y) {
         x = i < 10000 ? -1e12 + i : i - 10000 - 5000;
         y = i % 700 < 300 ? 1e300 : 70 + 60 * std::sin(i * 0.01);
       });
     }},
    {"runs ending just outside each edge",
     [](TKartex &K) {
       K.SetRange(1, 0, 0, 210, 140);
       AddLine(K, 16385, [](int i, double &x, double &y) {
         const int side = ((i + 255) / 256) % 5;
         // Half of the runs a pixel or two beyond the edge, half reaching it.
         const double d = ((i + 255) / 256) % 2 ? 1.5 + 2 * Noise(i) : 0.3 + 3 * Noise(i);
         x = side == 0 ? -d : side == 1 ? 210 + d : i * 210.0 / 16384;
         y = side == 2 ? -d : side == 3 ? 140 + d : 70 + 60 * Noise(i + 3);
       });
     }},
    {"reversed ranges",
     [](TKartex &K) {
       K.SetRange(1, 31000, 2, 30000, -2);
       AddLine(K, 70000, [](int i, double &x, double &y) {
         x = i;
         y = std::sin(i * 0.002) + 0.5 * Noise(i);
       });
     }},
    {"logarithmic x",
     [](TKartex &K) {
       K.SetRange(1, 100, -2, 200, 2);
       K.Scale1X()->SetLogarithmic(true);
       AddLine(K, 30000, [](int i, double &x, double &y) {
         x = 1 + i * 0.05;
         y = std::sin(i * 0.003);
       });
       K.SetDataColor(0x00AA00);
       for (int i = 0; i < 30000; i += 3)
         K.AddMarkItem(2, 1 + i * 0.05, std::cos(i * 0.003));
     }},
    {"marks, some runs in range",
     [](TKartex &K) {
       K.SetRange(1, 10000, -1, 11000, 1);
       for (int i = 0; i < 40000; ++i)
         K.AddMarkItem(i % 2 ? 2 : 24, i, 1.2 * std::sin(i * 0.01));
       K.SetDataColor(0xAA00AA);
       for (int i = 0; i < 40000; ++i)
         K.AddMarkItem(5, i * 0.5 + 5000, i % 256 < 3 ? NaN : 0.5 * Noise(i));
       // Runs of 256 marks around the range's ends, a few just inside.
       K.SetDataColor(0x008080);
       for (int i = 0; i < 4096; ++i) {
         const double edge = (i / 256) % 2 ? 10000 : 11000, d = Noise(i) * 2 - 1.7;
         K.AddMarkItem(2, edge == 10000 ? edge + d : edge - d, 0.2);
       }
     }},
    {"each layer its own range",
     [](TKartex &K) {
       K.SetRange(1, 1000, -2, 1500, 2);
       K.SetRange(2, 0, -5, 100000, 5);
       K.SetRange(3, 70000, 0, 72000, 4);
       for (int l = 1; l <= 3; ++l) {
         K.SetActiveLayer(l);
         K.SetDataColor(TColor(0x400000 * l + 0x40 * (4 - l)));
         AddLine(K, 100000, [l](int i, double &x, double &y) {
           x = i;
           y = l + std::sin(i * 0.0013 * l) + 0.2 * Noise(i * l);
         });
       }
     }},
    {"a wide pen and a dashed pen",
     [](TKartex &K) {
       K.SetRange(1, 5000, -2, 6000, 2);
       K.SetLineWidth(3);
       AddLine(K, 20000, [](int i, double &x, double &y) {
         x = i;
         y = std::sin(i * 0.004);
       });
       K.SetLineWidth(1);
       K.SetPenStyle(psDash);
       K.SetDataColor(0x00AA00);
       AddLine(K, 20000, [](int i, double &x, double &y) {
         x = i;
         y = std::cos(i * 0.004);
       });
     }},
    {"onto a smaller canvas cutting the area: runs up to its edges",
     [](TKartex &K) {
       K.SetRange(1, 0, 0, 210, 140);
       // Canvas column 0 and row 0 are chart-area pixel 30 and 20; canvas
       // column 119 and row 79 are 149 and 99. Runs of 256 line-to points
       // within three pixels beyond each canvas edge, some reaching it,
       // between runs across the canvas.
       AddLine(K, 16385, [](int i, double &x, double &y) {
         const int run = (i + 255) / 256, side = run % 6;
         const double d = 3 * Noise(i) - (run % 4 == 1 ? 0.4 : 0);
         x = side == 0 ? 30 - d : side == 1 ? 149 + d : 30 + 119 * Noise(i + 1);
         y = side == 2 ? 140 - (20 - d) : side == 3 ? 140 - (99 + d) : 140 - (20 + 79 * Noise(i + 2));
       });
     },
     2},
    {"onto a larger canvas at an offset: what lies beyond the range shows",
     [](TKartex &K) {
       K.SetRange(1, 1000, -1, 1100, 1);
       AddLine(K, 30000, [](int i, double &x, double &y) {
         x = i * 0.1;
         y = 1.5 * std::sin(i * 0.002);
       });
       for (int i = 0; i < 30000; i += 5)
         K.AddMarkItem(24, i * 0.1, std::cos(i * 0.002));
     },
     1},
};

// Pixels of the case's picture, with or without passing over runs off the
// area; Points counts the polyline points handed to the canvas.
std::vector<TColor> PaintCase(const Case &C, bool Skip, size_t &Points) {
  ChartForm f;
  auto k = std::make_unique<PaintableKartex>(nullptr);
  k->SetParent(f.Form.get());
  k->SetAutoRedraw(false);
  k->SetBounds(0, 0, 280, 200);
  k->SetWindColor(0x00FFFF);
  k->SetChartColor(0xFFFFFF);
  k->SetChartFrameColor(0xFF0000);
  k->SetDataColor(0x0000FF);
  C.Fill(*k);
  Points = 0;
  SetKartexSkipOffArea(Skip);
  SetKartexPolylineHook([&](const TPoint *, int N) { Points += size_t(N); });
  TBitmap big;
  if (C.Offset != 0) {
    const int w = C.Offset == 1 ? 700 : 120, h = C.Offset == 1 ? 560 : 80;
    big.SetSize(w, h);
    big.Canvas()->Brush()->SetColor(clWhite);
    big.Canvas()->FillRect(TRect(0, 0, w, h));
    if (C.Offset == 1)
      k->RenderDataToBitmap(&big, 240, 200, false, false);
    else
      k->RenderDataToBitmap(&big, -30, -20, false, false);
  } else {
    k->Paint();
  }
  SetKartexPolylineHook(nullptr);
  SetKartexSkipOffArea(true);
  TBitmap &shown = C.Offset != 0 ? big : *k->ControlBitmap();
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"); dir && Skip)
    shown.SaveToFile(std::string(dir) + "/kartex_skip_" + std::to_string(&C - Cases) + ".png");
  return Pixels(shown);
}

} // namespace

TEST(KartexSkipOffArea, PictureEqualsConvertingEveryPoint) {
  size_t skippedAny = 0;
  for (const Case &c : Cases) {
    size_t all = 0, some = 0;
    const std::vector<TColor> want = PaintCase(c, false, all);
    const std::vector<TColor> got = PaintCase(c, true, some);
    EXPECT_EQ(got, want) << c.Name;
    if (std::getenv("ZYR_SKIP_COUNTS"))
      std::printf("%s: %zu of %zu points\n", c.Name, some, all);
    EXPECT_LE(some, all) << c.Name;
    skippedAny += some < all;
  }
  // The cases do pass over runs of points (lines with fewer points).
  EXPECT_GE(skippedAny, 10u);
}

// The line of a tenth of 10^5 sorted points hands the canvas about a tenth
// of the points (those of the runs the area shows, two of every other
// run); the picture is the same.
TEST(KartexSkipOffArea, SortedSeriesConvertsTheRunsInRangeOnly) {
  size_t all = 0, some = 0;
  const std::vector<TColor> want = PaintCase(Cases[0], false, all);
  const std::vector<TColor> got = PaintCase(Cases[0], true, some);
  EXPECT_EQ(got, want);
  EXPECT_LT(some, all / 3);
}
