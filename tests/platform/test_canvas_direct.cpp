// One-pixel lines written straight into a 32-bit image must give exactly the
// pixels that drawing them point by point through the painter gives.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_GraphicsTest_p.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;
using namespace zyr::testing_graphics;

namespace {

constexpr int kW = 61, kH = 47;

// Turns the direct path on or off for the scope.
struct DirectLines {
  explicit DirectLines(bool on) { SetDirectThinLines(on); }
  ~DirectLines() { SetDirectThinLines(true); }
};

void Noise(TBitmap &b, uint32_t seed) {
  std::mt19937 rng(seed);
  Reader px(b);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      px.k.SetPixels(x, y, TColor(rng() & 0xFFFFFF));
}

struct LineCase {
  TPenMode mode;
  TPenStyle style;
  TBrushStyle brush;
  bool clipped; // origin moved and a clip rectangle set
};

// The same random segments (LineTo chains leaving the image on every side,
// and self-crossing polylines) on c.
void DrawSegments(TCanvas *c, const LineCase &s, uint32_t seed) {
  c->Pen()->SetColor(0x3CA5F0);
  c->Pen()->SetMode(s.mode);
  c->Pen()->SetStyle(s.style);
  c->Brush()->SetColor(0x5A0F96);
  c->Brush()->SetStyle(s.brush);
  if (s.clipped) {
    c->SetOrigin(7, -5);
    c->SetClipRect(TRect(3, 9, 41, 38));
  } else {
    c->SetOrigin(0, 0);
    c->ClearClipRect();
  }
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> px(-25, kW + 25), py(-25, kH + 25), near(-6, 6);
  for (int i = 0; i < 1500; ++i) {
    if (i % 7 == 0)
      c->MoveTo(px(rng), py(rng));
    if (i % 3 == 0) {
      const TPoint p = c->PenPos();
      c->LineTo(p.X + near(rng), p.Y + near(rng)); // short, often zero or 45 degrees
    } else {
      c->LineTo(px(rng), py(rng));
    }
  }
  for (int i = 0; i < 100; ++i) {
    TPoint pts[6];
    for (TPoint &p : pts)
      p = TPoint(px(rng), py(rng));
    c->Polyline(pts, 6);
  }
}

} // namespace

TEST(CanvasLines, DirectPixelsEqualThePainterPath) {
  std::vector<LineCase> cases;
  for (TPenMode mode : {pmCopy, pmXor, pmNotXor, pmNot})
    for (bool clipped : {false, true}) {
      cases.push_back({mode, psSolid, bsSolid, clipped});
      for (TPenStyle style : {psDash, psDot, psDashDot, psDashDotDot})
        for (TBrushStyle brush : {bsSolid, bsClear})
          cases.push_back({mode, style, brush, clipped});
    }
  uint32_t seed = 1;
  for (const LineCase &s : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(s.mode) << ", style " << int(s.style)
                                      << ", brush " << int(s.brush) << ", clipped " << s.clipped);
    TBitmap direct(kW, kH), painter(kW, kH);
    Noise(direct, seed);
    Noise(painter, seed);
    {
      DirectLines off(false);
      DrawSegments(painter.Canvas(), s, seed + 1);
    }
    DrawSegments(direct.Canvas(), s, seed + 1);
    seed += 2;
    Reader a(direct), b(painter);
    int differ = 0, changed = 0;
    TBitmap untouched(kW, kH);
    Noise(untouched, seed - 2);
    Reader u(untouched);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        differ += a(x, y) != b(x, y);
        changed += b(x, y) != u(x, y);
      }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(changed, kW * kH / 20); // the lines did draw something
  }
}
