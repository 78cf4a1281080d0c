// One-pixel lines written straight into a 32-bit image must give exactly the
// pixels that drawing them point by point through the painter gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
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
  TPixelFormat format;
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
  std::uniform_int_distribution<int> px(-25, kW + 25), py(-25, kH + 25), near(-6, 6),
      far(-4000, 4000);
  for (int i = 0; i < 1500; ++i) {
    if (i % 7 == 0)
      c->MoveTo(px(rng), py(rng));
    if (i % 11 == 5) {
      c->LineTo(far(rng), far(rng)); // far outside: clipped on both axes
    } else if (i % 3 == 0) {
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

// The clipped lines (written directly into 32- and 24-bit images, as
// clipped points on other formats) give exactly the pixels of the whole
// lines drawn point by point through the painter.
TEST(CanvasLines, ClippedPixelsEqualTheWholeLinesThroughThePainter) {
  std::vector<LineCase> cases;
  for (TPixelFormat format : {pf32bit, pf24bit, pf16bit})
    for (TPenMode mode : {pmCopy, pmXor, pmNotXor, pmNot}) {
      if (format != pf32bit && mode != pmCopy)
        continue; // the painter combines only 32-bit pixels
      for (bool clipped : {false, true}) {
        cases.push_back({format, mode, psSolid, bsSolid, clipped});
        for (TPenStyle style : {psDash, psDot, psDashDot, psDashDotDot})
          for (TBrushStyle brush : {bsSolid, bsClear})
            cases.push_back({format, mode, style, brush, clipped});
      }
    }
  uint32_t seed = 1;
  for (const LineCase &s : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "format " << int(s.format) << ", mode " << int(s.mode) << ", style "
                 << int(s.style) << ", brush " << int(s.brush) << ", clipped " << s.clipped);
    auto make = [&] {
      auto b = std::make_unique<TBitmap>();
      b->SetPixelFormat(s.format);
      b->SetSize(kW, kH);
      Noise(*b, seed);
      return b;
    };
    auto direct = make(), painter = make(), untouched = make();
    {
      DirectLines off(false);
      DrawSegments(painter->Canvas(), s, seed + 1);
    }
    DrawSegments(direct->Canvas(), s, seed + 1);
    seed += 2;
    Reader a(*direct), b(*painter), u(*untouched);
    int differ = 0, changed = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        differ += a(x, y) != b(x, y);
        changed += b(x, y) != u(x, y);
      }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(changed, kW * kH / 20); // the lines did draw something
  }
}

// Dense polylines as a chart of many points draws them (several points,
// repeated ones too, in one pixel column before the next; jumps; ends
// inside and beyond a column's other points), each alone on a clean
// image: the direct writes give exactly the pixels of the painter.
TEST(CanvasLines, PolylinesDenseInAColumnEqualThePainter) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> px(-5, kW + 5), py(-5, kH + 5), near(-6, 6);
  int drawn = 0;
  for (int round = 0; round < 400; ++round) {
    const TPixelFormat format = round % 2 ? pf24bit : pf32bit;
    const bool clipped = round % 3 == 0;
    std::vector<TPoint> pts{TPoint(px(rng), py(rng))};
    const int n = 2 + int(rng() % 40);
    for (int j = 0; j < n; ++j) {
      const TPoint &p = pts.back();
      const int dx = rng() % 6 == 0 ? int(rng() % 3) - 1 : 0;
      pts.emplace_back(p.X + dx, rng() % 9 == 0 ? py(rng) : p.Y + near(rng) / (1 + int(rng() % 3)));
    }
    TBitmap direct, painter;
    for (TBitmap *b : {&direct, &painter}) {
      b->SetPixelFormat(format);
      b->SetSize(kW, kH);
      TCanvas *c = b->Canvas();
      c->Brush()->SetColor(clWhite);
      c->FillRect(TRect(0, 0, kW, kH));
      c->Pen()->SetColor(0x3CA5F0);
      if (clipped) {
        c->SetOrigin(3, -2);
        c->SetClipRect(TRect(2, 5, 50, 40));
      }
    }
    {
      DirectLines off(false);
      painter.Canvas()->Polyline(pts.data(), int(pts.size()));
    }
    direct.Canvas()->Polyline(pts.data(), int(pts.size()));
    const std::string a = Picture(direct, 0x3CA5F0), b = Picture(painter, 0x3CA5F0);
    ASSERT_EQ(a, b) << "round " << round;
    drawn += a.find('#') != std::string::npos;
  }
  EXPECT_GT(drawn, 300);
}

// Long polylines over many pixel columns as charts of dense series draw
// them (many points a column over the whole height, steep and shallow
// segments between columns, runs that touch and runs apart in one column,
// the path running right, left and back, leaving the image on every
// side), with a solid copying pen on a 32-bit image: the direct writes
// give exactly the pixels of the painter.
TEST(CanvasLines, LongPolylinesOverManyColumnsEqualThePainter) {
  constexpr int W = 333, H = 150;
  struct Case {
    const char *name;
    std::function<TPoint(int, std::mt19937 &)> point;
  };
  const Case cases[] = {
      {"noise over the whole height, eight points a column",
       [](int i, std::mt19937 &r) { return TPoint(i / 8, int(r() % (H + 20)) - 10); }},
      {"two bands a column joined by steep segments",
       [](int i, std::mt19937 &r) {
         return TPoint(i / 6, i % 2 ? 10 + int(r() % 20) : 100 + int(r() % 20));
       }},
      {"a slow wave, one point a column or fewer",
       [](int i, std::mt19937 &) { return TPoint(i * 3 / 2, int(70 + 60 * std::sin(i * 0.05))); }},
      {"running right, then left, then right again",
       [](int i, std::mt19937 &r) {
         const int x = i < 1500 ? i / 5 : i < 3000 ? 600 - i / 5 : i / 5 - 600;
         return TPoint(x, int(r() % H));
       }},
      {"jumps far left and right",
       [](int i, std::mt19937 &r) {
         return TPoint(i % 50 == 0 ? int(r() % W) : 140 + (i % 50) * 2 + int(r() % 3),
                       int(r() % H));
       }},
  };
  for (const Case &c : cases)
    for (int form = 0; form < 4; ++form) {
      // Clipped or not; rows written by wide stores or pixel by pixel.
      const bool clipped = form % 2, wide = form < 2;
      SetWideThinLineRows(wide);
      std::mt19937 rng(7);
      std::vector<TPoint> pts;
      for (int i = 0; i < 4500; ++i)
        pts.push_back(c.point(i, rng));
      TBitmap direct, painter;
      for (TBitmap *b : {&direct, &painter}) {
        b->SetPixelFormat(pf32bit);
        b->SetSize(W, H);
        TCanvas *k = b->Canvas();
        k->Brush()->SetColor(clWhite);
        k->FillRect(TRect(0, 0, W, H));
        k->Pen()->SetColor(0x3CA5F0);
        if (clipped) {
          k->SetOrigin(-9, 4);
          k->SetClipRect(TRect(5, 7, W - 70, H - 11));
        }
      }
      {
        DirectLines off(false);
        painter.Canvas()->Polyline(pts.data(), int(pts.size()));
      }
      direct.Canvas()->Polyline(pts.data(), int(pts.size()));
      SetWideThinLineRows(true);
      Reader a(direct), b(painter);
      int differ = 0, inked = 0;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          differ += a(x, y) != b(x, y);
          inked += b(x, y) != clWhite;
        }
      EXPECT_EQ(differ, 0) << c.name << (clipped ? ", clipped" : "")
                           << (wide ? "" : ", pixel by pixel");
      EXPECT_GT(inked, W) << c.name;
      if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR"); dir && form == 0)
        direct.SaveToFile(std::string(dir) + "/long_polyline_" + std::to_string(&c - cases) +
                          ".png");
    }
}

// Lines reaching far outside the target (as a zoomed chart maps far points
// to +-2147483647) draw only their visible pixels, exactly, on every
// target format and through an origin and clip.
TEST(CanvasLines, FarLinesDrawTheirVisiblePixelsExactly) {
  constexpr int32_t M = 2147483647;
  // The pixel row of x on the line from (-M, 0) to (M, 9), by the stepping
  // rule: row = floor((2 * 9 * i + n) / (2 * n)) with i = x + M, n = 2M.
  auto shallowRow = [](int x) {
    const __int128 n = 2 * __int128(M), i = __int128(x) + M;
    return int((2 * 9 * i + n) / (2 * n));
  };
  struct Case {
    const char *name;
    std::function<void(TCanvas *)> draw;
    std::function<bool(int, int)> ink; // expected pixels of the 100 x 10 target
  };
  const Case cases[] = {
      {"horizontal to 600000000",
       [](TCanvas *c) {
         c->MoveTo(0, 5);
         c->LineTo(600000000, 5);
       },
       [](int, int y) { return y == 5; }},
      {"diagonal through the whole plane",
       [](TCanvas *c) {
         c->MoveTo(-M, -M);
         c->LineTo(M, M);
       },
       [](int x, int y) { return x == y; }},
      {"vertical, reversed",
       [](TCanvas *c) {
         c->MoveTo(50, M);
         c->LineTo(50, -M);
       },
       [](int x, int) { return x == 50; }},
      {"shallow across",
       [](TCanvas *c) {
         c->MoveTo(-M, 0);
         c->LineTo(M, 9);
       },
       [&](int x, int y) { return y == shallowRow(x); }},
      {"polyline of far vertices",
       [](TCanvas *c) {
         const TPoint pts[] = {{-2000000000, 2}, {2000000000, 2}, {2000000000, 7}, {-M, 7}};
         c->Polyline(pts, 4);
       },
       [](int, int y) { return y == 2 || y == 7; }},
  };
  for (TPixelFormat format : {pf32bit, pf24bit, pf16bit})
    for (bool clipped : {false, true})
      for (const Case &k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << k.name << ", format " << int(format) << ", clipped " << clipped);
        TBitmap b;
        b.SetPixelFormat(format);
        b.SetSize(100, 10);
        Clear(b);
        TCanvas *c = b.Canvas();
        TRect visible(0, 0, 100, 10);
        if (clipped) {
          // Canvas (0, 0) at surface (3, -2): the same lines, moved.
          c->SetOrigin(3, -2);
          c->SetClipRect(TRect(10, 3, 60, 8));
          visible = TRect(13, 1, 63, 6);
        }
        k.draw(c);
        Reader px(b);
        int wrong = 0;
        for (int y = 0; y < 10; ++y)
          for (int x = 0; x < 100; ++x) {
            const bool inside = visible.Contains(TPoint(x, y));
            const bool expect = inside && k.ink(x - (clipped ? 3 : 0), y + (clipped ? 2 : 0));
            wrong += (px(x, y) == clBlack) != expect;
          }
        EXPECT_EQ(wrong, 0);
      }
}

// An inset drawn into a picture and the picture shown on a canvas in one
// call give the pixels of the two Draw calls, in both bitmaps, whether the
// rows are copied straight (plain copies) or not (clips, origins, an inset
// reaching out of the picture, transparency, raster operations, formats).
TEST(CanvasCopies, DrawWithInsetGivesThePixelsOfTwoDraws) {
  struct Case {
    const char *name;
    int32_t ix, iy, x, y;
    std::function<void(TBitmap &picture, TBitmap &inset, TBitmap &shown)> setUp;
  };
  const std::vector<Case> cases = {
      {"plain", 5, 7, 0, 0, [](TBitmap &, TBitmap &, TBitmap &) {}},
      {"shown moved", 5, 7, 6, 3, [](TBitmap &, TBitmap &, TBitmap &) {}},
      {"inset at the corner", 0, 0, 0, 0, [](TBitmap &, TBitmap &, TBitmap &) {}},
      {"inset at the far corner", 20, 18, 0, 0, [](TBitmap &, TBitmap &, TBitmap &) {}},
      {"inset reaching out", 30, -4, 0, 0, [](TBitmap &, TBitmap &, TBitmap &) {}},
      {"shown reaching out", 5, 7, 20, -3, [](TBitmap &, TBitmap &, TBitmap &) {}},
      {"picture origin", 5, 7, 0, 0,
       [](TBitmap &p, TBitmap &, TBitmap &) { p.Canvas()->SetOrigin(2, 3); }},
      {"shown origin", 5, 7, 1, 1,
       [](TBitmap &, TBitmap &, TBitmap &s) { s.Canvas()->SetOrigin(4, -1); }},
      {"picture clipped", 5, 7, 0, 0,
       [](TBitmap &p, TBitmap &, TBitmap &) { p.Canvas()->SetClipRect(TRect(8, 9, 30, 20)); }},
      {"shown clipped", 5, 7, 0, 0,
       [](TBitmap &, TBitmap &, TBitmap &s) { s.Canvas()->SetClipRect(TRect(3, 2, 44, 35)); }},
      {"shown clip holding it", 5, 7, 2, 2,
       [](TBitmap &, TBitmap &, TBitmap &s) { s.Canvas()->SetClipRect(TRect(1, 1, 49, 39)); }},
      {"transparent inset", 5, 7, 0, 0,
       [](TBitmap &, TBitmap &i, TBitmap &) {
         i.SetTransparent(true);
         i.SetTransparentColor(clRed);
       }},
      {"xor onto the shown", 5, 7, 0, 0,
       [](TBitmap &, TBitmap &, TBitmap &s) { s.Canvas()->SetCopyMode(cmSrcInvert); }},
      {"inset of another format", 5, 7, 0, 0,
       [](TBitmap &, TBitmap &i, TBitmap &) { i.SetPixelFormat(pf24bit); }},
  };
  auto fill = [](TBitmap &b, uint32_t seed) {
    std::mt19937 rng(seed);
    Reader px(b);
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        px.k.SetPixels(x, y, (rng() & 7) == 0 ? clRed : TColor(rng() & 0xFFFFFF));
  };
  auto same = [](TBitmap &a, TBitmap &b) {
    Reader pa(a), pb(b);
    int wrong = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        wrong += pa(x, y) != pb(x, y);
    return wrong;
  };
  for (TPixelFormat format : {pf32bit, pf24bit})
    for (const Case &k : cases) {
      SCOPED_TRACE(::testing::Message() << k.name << ", format " << int(format));
      TBitmap p[2], in[2], s[2];
      for (int i = 0; i < 2; ++i) {
        for (TBitmap *b : {&p[i], &in[i], &s[i]})
          b->SetPixelFormat(format);
        p[i].SetSize(40, 30);
        in[i].SetSize(20, 12);
        s[i].SetSize(50, 40);
        fill(p[i], 1);
        fill(in[i], 2);
        fill(s[i], 3);
        k.setUp(p[i], in[i], s[i]);
      }
      p[0].Canvas()->Draw(k.ix, k.iy, &in[0]);
      s[0].Canvas()->Draw(k.x, k.y, &p[0]);
      s[1].Canvas()->DrawWithInset(k.x, k.y, &p[1], &in[1], k.ix, k.iy);
      EXPECT_EQ(same(p[0], p[1]), 0);
      EXPECT_EQ(same(s[0], s[1]), 0);
      // The shown picture is the picture with its inset (when it lands).
      if (std::string(k.name) == "plain") {
        Reader ps(s[1]), pi(in[1]);
        EXPECT_EQ(ps(5, 7), pi(0, 0));
        EXPECT_EQ(ps(24, 18), pi(19, 11));
      }
    }
}
