// Filled curved figures on a bitmap of a device pixel ratio other than 1:
// with a solid brush and a one-pixel pen of the same colour, every device
// pixel inside the figure takes the colour, wherever the figure's centre
// and edges fall between device pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "platform/ZYP_Graphics.h"

using namespace zyr;

namespace {
enum TFigure { fgEllipse, fgUpperPie, fgLowerPie, fgUpperChord };
const char *const kFigureNames[] = {"ellipse", "upper half pie", "lower half pie",
                                    "upper half chord"};
} // namespace

TEST(PixelRatioFigures, FilledCurvesHaveNoOpenDevicePixels) {
  constexpr TColor kGrey = 0x808080;
  constexpr int32_t W = 200, H = 200;
  for (double r : {1.0, 1.25, 1.5, 2.0})
    for (TFigure f : {fgEllipse, fgUpperPie, fgLowerPie, fgUpperChord})
      for (int32_t cy : {100, 101, 102, 103})
        for (int32_t s : {24, 25, 60}) {
          SCOPED_TRACE("ratio " + std::to_string(r) + ", " + kFigureNames[f] + ", centre row " +
                       std::to_string(cy) + ", radius " + std::to_string(s));
          const int32_t cx = 100;
          TBitmap b(W, H, r);
          TCanvas *c = b.Canvas();
          c->Brush()->SetColor(clWhite);
          c->FillRect(TRect(0, 0, W, H));
          c->Pen()->SetColor(kGrey);
          c->Brush()->SetColor(kGrey);
          const int32_t l = cx - s, t = cy - s, rr = cx + s, bb = cy + s;
          switch (f) {
          case fgEllipse: c->Ellipse(l, t, rr, bb); break;
          case fgUpperPie: c->Pie(l, t, rr, bb, W, cy, 0, cy); break;
          case fgLowerPie: c->Pie(l, t, rr, bb, 0, cy, W, cy); break;
          case fgUpperChord: c->Chord(l, t, rr, bb, W, cy, 0, cy); break;
          }
          c->EndPaint();
          const QImage &img = *b.Image();
          // Device pixels whose centres lie 2 pixels inside the figure.
          int open = 0;
          for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
              const double dx = (x + 0.5) / r - cx, dy = (y + 0.5) / r - cy;
              const bool half = f == fgEllipse || (f == fgLowerPie ? dy > 0 : dy < 0);
              if (half && dx * dx + dy * dy < (s - 2.0) * (s - 2.0) &&
                  (img.pixel(x, y) & 0xFFFFFF) != kGrey)
                ++open;
            }
          EXPECT_EQ(open, 0);
        }
}
