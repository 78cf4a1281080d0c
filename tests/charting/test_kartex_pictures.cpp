// Chart control: the three pictures a chart keeps - the control as shown,
// its control bitmap and its chart-area bitmap - each hold their own
// pixels through every order of paints, redraws of the chart area and a
// host drawing on any one of them. The control may show the control
// bitmap's pixels without a copy of its own; whatever is drawn on one of
// the three afterwards must change that one alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kartex_support.h"
#include "contour_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;
using zyr::testing_graphics::PutPixels;
using zyr::testing_graphics::DrawnOver;

namespace {

constexpr TColor Magenta = 0xFF00FF, Teal = 0x808000, Olive = 0x008080, Navy = 0x800000;

// What a host or the window system does to a chart.
enum Step {
  sPaint,       // Paint
  sRepaint,     // the window system's repaint (Invalidate, then the image is asked for)
  sDrawControl, // a host draws on the control's canvas (margin and chart area)
  sDrawBitmap,  // ... on the control bitmap's canvas
  sPokeBitmap,  // ... into the control bitmap's pixels through ScanLine
  sDrawArea,    // ... on the chart-area bitmap's canvas
  sShowItems,   // an item added and shown (AutoRedraw: the chart area alone)
  sClearItems,  // the list cleared (the chart-area bitmap alone)
  sCrossHair,   // a crosshair shown or moved (a full paint)
  sResize,      // the control resized (then painted)
};

const char *stepName(Step S) {
  static const char *names[] = {"Paint",     "Repaint",    "DrawControl", "DrawBitmap",
                                "PokeBitmap", "DrawArea",   "ShowItems",   "ClearItems",
                                "CrossHair", "Resize"};
  return names[S];
}

struct Pictures {
  std::vector<TColor> Control, Bitmap, Area;
};

// "" for equal pictures; otherwise how many pixels differ and the first.
std::string differences(const std::vector<TColor> &A, const std::vector<TColor> &B, int W) {
  if (A.size() != B.size())
    return "sizes " + std::to_string(A.size()) + " / " + std::to_string(B.size());
  size_t n = 0, first = 0;
  for (size_t i = A.size(); i-- > 0;)
    if (A[i] != B[i]) {
      ++n;
      first = i;
    }
  if (n == 0)
    return "";
  char s[128];
  std::snprintf(s, sizeof s, "%zu pixels, first (%d, %d): %06X / %06X", n, int(first % size_t(W)),
                int(first / size_t(W)), unsigned(A[first]), unsigned(B[first]));
  return s;
}

Pictures picturesOf(TCustomKartex &K) {
  TBitmap shown;
  ControlImage(&K, shown);
  return {Pixels(shown), Pixels(*K.ControlBitmap()), Pixels(*K.ChartAreaBitmap())};
}

// The same strokes on a canvas and on a copy of what it drew on.
void scribble(TCanvas &C, int N) {
  C.Pen()->SetMode(pmCopy);
  C.Pen()->SetStyle(psSolid);
  C.Pen()->SetWidth(1);
  C.Pen()->SetColor(N % 2 ? Magenta : Teal);
  C.MoveTo(3 + N, 2);
  C.LineTo(260 - N, 190);
  C.Brush()->SetStyle(bsSolid);
  C.Brush()->SetColor(N % 2 ? Olive : Navy);
  C.FillRect(TRect(5 + N, 100, 90 + N, 108));
}

std::vector<TColor> scribbled(const std::vector<TColor> &Px, int W, int H, int N) {
  return DrawnOver(Px, W, H, [N](TCanvas &C) { scribble(C, N); });
}

// Two charts alike: K, on which the steps run, and Ref, which gets the
// same data but never a host's drawing, so that its full paints tell what
// K's must hold. One of them has a handler that runs during its paints
// (a host may look at the bitmaps then), the other none: a paint that no
// host sees may draw otherwise, but not other pixels.
struct Pair {
  AreaChart A, B;
  PaintableKartex &K = *A.k, &Ref = *B.k;
  int Items = 0, Scribbles = 0, Moves = 0;
  explicit Pair(bool HandlerOnK) { (HandlerOnK ? Ref : K).OnScalesRendered = nullptr; }

  template <typename F> void both(F Fn) {
    Fn(K);
    Fn(Ref);
  }

  void run(Step S) {
    SCOPED_TRACE(stepName(S));
    const Pictures before = picturesOf(K);
    const int W = K.Width(), H = K.Height();
    const int aw = K.ChartAreaBitmap()->Width(), ah = K.ChartAreaBitmap()->Height();
    switch (S) {
    case sPaint:
    case sRepaint:
    case sCrossHair:
    case sResize:
      if (S == sPaint)
        both([](PaintableKartex &k) { k.Paint(); });
      if (S == sRepaint)
        both([](PaintableKartex &k) { k.Invalidate(); });
      if (S == sCrossHair) {
        ++Moves;
        both([&](PaintableKartex &k) {
          PlaceCrossHair(k, 1, Moves % 2 ? chBoth : chCrossBox, 60 + 9 * Moves, 40 + 5 * Moves);
        });
      }
      if (S == sResize)
        both([&](PaintableKartex &k) {
          k.SetBounds(0, 0, W == 280 ? 300 : 280, H == 200 ? 190 : 200);
          k.Paint();
        });
      {
        const Pictures now = picturesOf(K), ref = picturesOf(Ref);
        const int w = K.Width(), a = K.ChartAreaBitmap()->Width();
        EXPECT_EQ(differences(now.Control, now.Bitmap, w), "");
        EXPECT_EQ(differences(now.Bitmap, ref.Bitmap, w), "");
        EXPECT_EQ(differences(now.Area, ref.Area, a), "");
      }
      return;
    case sDrawControl:
    case sDrawBitmap:
    case sPokeBitmap:
    case sDrawArea: {
      Pictures want = before;
      const int n = Scribbles++;
      if (S == sDrawControl) {
        scribble(*K.Canvas(), n);
        want.Control = scribbled(before.Control, W, H, n);
      } else if (S == sDrawBitmap) {
        scribble(*K.ControlBitmap()->Canvas(), n);
        want.Bitmap = scribbled(before.Bitmap, W, H, n);
      } else if (S == sPokeBitmap) {
        // Bytes B, G, R of pixel (x, 7) of a 32-bit bitmap.
        uint8_t *row = K.ControlBitmap()->ScanLine(7);
        for (int x = 0; x < W; x += 3) {
          row[4 * x] = 0x12;
          row[4 * x + 1] = 0x34;
          row[4 * x + 2] = 0x56;
          want.Bitmap[size_t(7 * W + x)] = 0x123456;
        }
      } else {
        scribble(*K.ChartAreaBitmap()->Canvas(), n);
        want.Area = scribbled(before.Area, aw, ah, n);
      }
      const Pictures now = picturesOf(K);
      EXPECT_EQ(differences(now.Control, want.Control, W), "");
      EXPECT_EQ(differences(now.Bitmap, want.Bitmap, W), "");
      EXPECT_EQ(differences(now.Area, want.Area, aw), "");
      return;
    }
    case sShowItems: {
      ++Items;
      both([&](PaintableKartex &k) {
        k.SetDataColor(Items % 2 ? 0x0000FF : 0x00A000);
        k.AddLineItem(5.0, 10.0 * Items, 200.0, 140.0 - 7.0 * Items);
        k.ShowItems();
      });
      const Pictures now = picturesOf(K), ref = picturesOf(Ref);
      EXPECT_EQ(differences(now.Area, ref.Area, aw), "");
      EXPECT_EQ(differences(now.Bitmap, before.Bitmap, W), "");
      // The control: the new chart area at its place, the rest as before.
      const int ml = K.MarginLeft(), mt = K.MarginTop();
      std::vector<TColor> want = before.Control;
      for (int y = 0; y < ah; ++y)
        for (int x = 0; x < aw; ++x)
          if (ml + x < W && mt + y < H)
            want[size_t(mt + y) * size_t(W) + size_t(ml + x)] = now.Area[size_t(y * aw + x)];
      EXPECT_EQ(differences(now.Control, want, W), "");
      return;
    }
    case sClearItems: {
      both([](PaintableKartex &k) { k.ClearItems(); });
      const Pictures now = picturesOf(K), ref = picturesOf(Ref);
      EXPECT_EQ(differences(now.Area, ref.Area, aw), "");
      EXPECT_EQ(differences(now.Bitmap, before.Bitmap, W), "");
      EXPECT_EQ(differences(now.Control, before.Control, W), "");
      return;
    }
    }
  }
};

} // namespace

TEST(KartexPictures, EachPictureKeepsItsPixelsThroughEveryOrderOfChanges) {
  const std::vector<std::vector<Step>> orders = {
      {sPaint, sDrawControl, sDrawBitmap, sDrawArea, sPaint, sDrawBitmap, sDrawControl, sPaint},
      {sPaint, sShowItems, sShowItems, sDrawControl, sPaint, sShowItems, sClearItems, sRepaint},
      {sCrossHair, sShowItems, sDrawControl, sCrossHair, sShowItems, sPaint, sCrossHair},
      {sRepaint, sDrawArea, sShowItems, sPokeBitmap, sRepaint, sResize, sShowItems, sPaint},
      {sPaint, sPokeBitmap, sShowItems, sDrawBitmap, sShowItems, sRepaint, sDrawControl, sRepaint},
      {sShowItems, sResize, sDrawControl, sShowItems, sResize, sCrossHair, sDrawBitmap, sPaint},
      {sPaint, sPaint, sClearItems, sDrawControl, sDrawControl, sShowItems, sPaint, sPaint},
  };
  for (size_t i = 0; i < 2 * orders.size(); ++i) {
    const bool handler = i >= orders.size();
    SCOPED_TRACE("order " + std::to_string(i % orders.size()) +
                 (handler ? ", handler on the chart" : ", handler on the reference"));
    Pair p(handler);
    // A diagonal, a line and marks reaching past the chart area (which
    // must stay out of the margins), many marks in few columns.
    p.both([](PaintableKartex &k) {
      k.AddMoveToItem(0.0, 0.0);
      k.AddLineToItem(210.0, 140.0);
      k.SetDataColor(0x0080FF);
      k.AddLineItem(-60.0, 30.0, 400.0, 170.0);
      for (int j = 0; j < 60; ++j)
        k.AddMarkItem(uint8_t(1 + j % 5), (j % 7) * 35.0, j * 2.5);
      k.Paint();
    });
    for (Step s : orders[i % orders.size()]) {
      p.run(s);
      if (::testing::Test::HasFailure())
        return;
    }
    if (i == 2)
      if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR")) {
        TBitmap shown;
        ControlImage(&p.K, shown);
        shown.SaveToFile(std::string(dir) + "/kartex_pictures_control.png");
        p.K.ControlBitmap()->SaveToFile(std::string(dir) + "/kartex_pictures_bitmap.png");
      }
  }
}

// A repaint whose paint is skipped (painting suppressed) shows the last
// picture only when it is of the control's size; otherwise the control's
// colour, not what was drawn there before.
TEST(KartexPictures, ASkippedRepaintOfAnotherSizeShowsTheControlColour) {
  AreaChart t;
  t.k->Paint();
  const TColor color = ColorToRGB(t.k->Color());
  t.k->SetSuppressPaint(true);
  for (int w : {330, 250}) {
    SCOPED_TRACE(w);
    t.k->SetBounds(0, 0, w, 240);
    TBitmap shown;
    ControlImage(t.k.get(), shown);
    ASSERT_EQ(shown.Width(), w);
    EXPECT_EQ(Reader(shown)(w - 5, 230), color);
    // Drawn over, then repainted.
    TCanvas &c = *t.k->Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Magenta);
    c.FillRect(TRect(0, 0, w, 240));
    t.k->Invalidate();
    ControlImage(t.k.get(), shown);
    Reader px(shown);
    EXPECT_EQ(px(w - 5, 230), color);
    EXPECT_EQ(px(10, 225), color);
  }
}

// The contour plot ends its paint the same way.
TEST(KartexPictures, ContourPlotPicturesStayApart) {
  using namespace zyr::contour_testing;
  UnitPlot t(cpmColorSurface);
  t.Z = [](double x, double y, int32_t, int32_t) { return (x + y) / 30; };
  t.P->Paint();
  const int W = t.P->Width(), H = t.P->Height();
  Pictures p = picturesOf(*t.P);
  ASSERT_EQ(differences(p.Control, p.Bitmap, W), "");
  scribble(*t.P->Canvas(), 0);
  Pictures q = picturesOf(*t.P);
  EXPECT_EQ(differences(q.Bitmap, p.Bitmap, W), "");
  EXPECT_EQ(differences(q.Control, scribbled(p.Control, W, H, 0), W), "");
  scribble(*t.P->ControlBitmap()->Canvas(), 1);
  Pictures r = picturesOf(*t.P);
  EXPECT_EQ(differences(r.Control, q.Control, W), "");
  EXPECT_EQ(differences(r.Bitmap, scribbled(p.Bitmap, W, H, 1), W), "");
  t.P->Paint();
  Pictures s = picturesOf(*t.P);
  EXPECT_EQ(differences(s.Control, s.Bitmap, W), "");
  EXPECT_EQ(differences(s.Bitmap, p.Bitmap, W), "");
}

// Handlers running during a paint see what they saw before: in the frame
// pass the last chart area in both bitmaps, after the items the new chart
// area in its bitmap and still the last one in the control bitmap (inside
// the chart area's frame, which the frame pass and the area draw over).
TEST(KartexPictures, HandlersDuringAPaintSeeTheBitmapsAsBefore) {
  for (bool frame : {true, false}) {
    SCOPED_TRACE(frame ? "scales rendered" : "data rendered");
    AreaChart t;
    PaintableKartex &k = *t.k;
    k.OnScalesRendered = nullptr;
    k.AddLineItem(0.0, 0.0, 210.0, 140.0);
    k.Paint();
    TBitmap area, whole;
    area.Assign(k.ChartAreaBitmap());
    whole.Assign(k.ControlBitmap());
    TBitmap seenArea, seenWhole;
    const auto look = [&](TObject *, TCanvas *, int32_t, int32_t) {
      seenArea.Assign(k.ChartAreaBitmap());
      seenWhole.Assign(k.ControlBitmap());
    };
    (frame ? k.OnScalesRendered : k.OnDataRendered) = look;
    k.SetAutoRedraw(false);
    k.SetDataColor(0x0000FF);
    k.AddLineItem(0.0, 140.0, 210.0, 0.0);
    k.Paint();
    const int aw = area.Width(), ah = area.Height(), ml = k.MarginLeft(), mt = k.MarginTop();
    ASSERT_EQ(seenArea.Width(), aw);
    Reader a(area), w(whole), sa(seenArea), sw(seenWhole), now(*k.ChartAreaBitmap());
    int areaOff = 0, wholeOff = 0;
    for (int y = 1; y < ah - 1; ++y)
      for (int x = 1; x < aw - 1; ++x) {
        areaOff += sa(x, y) != (frame ? a(x, y) : now(x, y));
        wholeOff += sw(ml + x, mt + y) != w(ml + x, mt + y);
      }
    EXPECT_EQ(areaOff, 0);
    EXPECT_EQ(wholeOff, 0);
    // The new line is in the area after the paint, so the two differ.
    EXPECT_NE(Pixels(*k.ChartAreaBitmap()), Pixels(area));
  }
}

// A handler's exception ends the paint; the control then shows the control
// bitmap, not pixels it had let go of for the paint.
TEST(KartexPictures, AfterAHandlersExceptionTheControlShowsTheControlBitmap) {
  for (bool frame : {true, false}) {
    SCOPED_TRACE(frame ? "scales rendered" : "data rendered");
    AreaChart t;
    PaintableKartex &k = *t.k;
    k.AddLineItem(0.0, 0.0, 210.0, 140.0);
    k.Paint();
    (frame ? k.OnScalesRendered : k.OnDataRendered) = [](TObject *, TCanvas *, int32_t, int32_t) {
      throw std::runtime_error("host");
    };
    k.SetAutoRedraw(false);
    k.AddLineItem(0.0, 140.0, 210.0, 0.0);
    EXPECT_THROW(k.Paint(), std::runtime_error);
    TBitmap shown;
    ControlImage(&k, shown);
    EXPECT_EQ(differences(Pixels(shown), Pixels(*k.ControlBitmap()), k.Width()), "");
  }
}

TEST(KartexPictures, AfterAnExceptionTheContourPlotShowsItsControlBitmap) {
  using namespace zyr::contour_testing;
  UnitPlot t(cpmColorSurface);
  t.Z = [](double x, double y, int32_t, int32_t) { return (x + y) / 30; };
  t.P->Paint();
  t.Z = [](double, double, int32_t, int32_t) -> double { throw std::runtime_error("host"); };
  // Drawn anew with the new levels (the setting paints, or the paint).
  EXPECT_THROW(
      {
        t.P->SetIsoHigh(12);
        t.P->Paint();
      },
      std::runtime_error);
  // Read from the control's canvas: asking for its image would paint.
  std::vector<TColor> shown;
  for (int y = 0; y < t.P->Height(); ++y)
    for (int x = 0; x < t.P->Width(); ++x)
      shown.push_back(t.P->Canvas()->Pixels(x, y));
  EXPECT_EQ(differences(shown, Pixels(*t.P->ControlBitmap()), t.P->Width()), "");
}
