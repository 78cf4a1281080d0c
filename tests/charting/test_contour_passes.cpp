// When the contour plot asks the host again: progress and the message loop,
// paints asked for meanwhile, a plot freed by a handler, the re-render flag
// after zoom, pan and resize, and Enabled.
#include <gtest/gtest.h>

#include <vector>

#include "contour_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::contour_testing;

namespace {

// Splits the progress values into runs that rise (a value below the one
// before starts a new run).
std::vector<std::vector<int32_t>> risingRuns(const std::vector<int32_t> &v) {
  std::vector<std::vector<int32_t>> runs;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i == 0 || v[i] < v[i - 1])
      runs.emplace_back();
    runs.back().push_back(v[i]);
  }
  return runs;
}

} // namespace

TEST(ContourPasses, ProgressRisesThroughEstimationSurfaceAndMasks) {
  PlotOnForm f;
  f.P->SetNumPivotsX(250); // a step every 2 columns
  f.P->SetNumPivotsY(3);
  std::vector<int32_t> seen;
  int askedAtFirstSurfaceStep = -1;
  f.P->OnProgress = [&](TObject *Sender, int32_t Percent) {
    EXPECT_EQ(Sender, f.P.get());
    if (!seen.empty() && Percent < seen.back() && askedAtFirstSurfaceStep < 0)
      askedAtFirstSurfaceStep = f.Asked;
    seen.push_back(Percent);
  };
  f.Asked = 0;
  f.P->Recalculate();
  const auto runs = risingRuns(seen);
  ASSERT_EQ(runs.size(), 2u);
  // Estimation: Round(100 ix / 250) for ix = 2, 4, .., 250.
  ASSERT_EQ(runs[0].size(), 125u);
  EXPECT_EQ(runs[0].front(), 1);
  EXPECT_EQ(runs[0].back(), 100);
  // The surface (cells of columns 1..249: 124 steps, 70 -> 85), then the
  // masks (columns 1..250: 125 steps, 85 -> 100).
  ASSERT_EQ(runs[1].size(), 124u + 125u);
  EXPECT_EQ(runs[1].front(), 70);
  EXPECT_EQ(runs[1][123], 85);
  EXPECT_EQ(runs[1][124], 85);
  EXPECT_EQ(runs[1].back(), 100);
  // Every pivot was asked for before the surface was painted.
  EXPECT_EQ(askedAtFirstSurfaceStep, 250 * 3);
  EXPECT_EQ(f.Asked, 250 * 3);
}

TEST(ContourPasses, PaintsAskedForDuringThePassStartNoSecondEstimation) {
  PlotOnForm f;
  f.P->SetNumPivotsX(20);
  f.P->SetNumPivotsY(10);
  f.P->SetPlotMode(cpmColorSurfNoIp);
  f.Z = [](double, double, int32_t, int32_t) { return 1.0; };
  const TColor top = f.P->ColorArray()->ColorElem(1000);
  int progressCalls = 0;
  f.P->OnProgress = [&](TObject *, int32_t) {
    ++progressCalls;
    // Directly, and through the window system while the message loop runs.
    f.P->Paint();
    f.P->Invalidate();
  };
  f.Asked = 0;
  f.P->Recalculate();
  EXPECT_GT(progressCalls, 20);
  EXPECT_EQ(f.Asked, 20 * 10);
  ProcessPendingEvents();
  EXPECT_EQ(f.Asked, 20 * 10);
  // The running pass shows its result.
  EXPECT_EQ(f.AreaPx(f.Area().Width() / 2, f.Area().Height() / 2), top);
  EXPECT_EQ(ControlPixel(f.P.get(), f.P->MarginLeft() + 30, f.P->MarginTop() + 30), top);
}

TEST(ContourPasses, AChangeDuringThePassIsRenderedAfterIt) {
  PlotOnForm f;
  f.P->SetNumPivotsX(20);
  f.P->SetNumPivotsY(10);
  bool once = true;
  f.P->OnProgress = [&](TObject *, int32_t) {
    if (once) {
      once = false;
      f.P->SetIsoDist(0.3); // sets the flag and asks for a paint
    }
  };
  f.Asked = 0;
  f.P->Recalculate();
  EXPECT_EQ(f.Asked, 2 * 20 * 10);
  // The plot counts changed while the message loop ran: the grid is asked
  // for again at the new size.
  once = true;
  f.P->OnProgress = [&](TObject *, int32_t) {
    if (once) {
      once = false;
      f.P->SetNumPivotsX(7);
    }
  };
  f.Asked = 0;
  f.P->Recalculate();
  EXPECT_EQ(f.P->NumPivotsX(), 7);
  EXPECT_EQ(f.Asked, 7 * 10);
}

TEST(ContourPasses, PlotFreedByAHandlerEndsThePass) {
  enum Where { InProgress, InEstimate, InSurfaceProgress, InBeforeRender };
  for (Where w : {InProgress, InEstimate, InSurfaceProgress, InBeforeRender}) {
    PlotOnForm f;
    f.P->SetNumPivotsX(30);
    f.P->SetNumPivotsY(5);
    PaintableContour *plot = f.P.get();
    int progress = 0;
    f.P->OnProgress = [&](TObject *, int32_t Percent) {
      ++progress;
      if ((w == InProgress && Percent >= 50) || (w == InSurfaceProgress && progress > 31))
        f.P.reset();
    };
    f.P->OnEstimateZVal = [&](TObject *, double, double, int32_t ix, int32_t, double &,
                              uint8_t &) {
      if (w == InEstimate && ix == 3)
        f.P.reset();
    };
    f.P->OnBeforeRenderData = [&](TObject *, TCanvas *, int32_t, int32_t) {
      if (w == InBeforeRender)
        f.P.reset();
    };
    plot->Recalculate();
    EXPECT_EQ(f.P, nullptr) << w;
    ProcessPendingEvents();
  }
}

TEST(ContourPasses, MousePanWithAHostHandlerRendersTheNewRange) {
  PlotOnForm f;
  f.P->SetBounds(0, 0, 400, 300);
  f.P->SetNumPivotsX(10);
  f.P->SetNumPivotsY(10);
  f.P->SetMouseAction(maPan);
  int zoomPans = 0;
  f.P->OnZoomPan = [&](TObject *) { ++zoomPans; };
  double firstX = 0;
  f.Z = [&](double x, double, int32_t ix, int32_t iy) {
    if (ix == 1 && iy == 1)
      firstX = x;
    return 0.0;
  };
  f.P->Recalculate();
  ASSERT_EQ(firstX, -5.2);
  f.Asked = 0;
  SendMouseDown(f.P.get(), mbLeft, {}, 200, 150);
  SendMouseMove(f.P.get(), {}, 200, 150);
  SendMouseMove(f.P.get(), {}, 150, 150);
  SendMouseUp(f.P.get(), mbLeft, {}, 150, 150);
  ControlPixel(f.P.get(), 0, 0);
  EXPECT_GT(zoomPans, 0);
  ASSERT_GT(f.P->ScaleX()->RangeLow(), -5.2);
  EXPECT_GT(f.Asked, 0);
  EXPECT_DOUBLE_EQ(firstX, f.P->ScaleX()->RangeLow());
  // Nothing changed since: a paint asks nothing.
  f.Asked = 0;
  f.P->Paint();
  EXPECT_EQ(f.Asked, 0);
}

TEST(ContourPasses, ResizeWithAHostHandlerRendersAgain) {
  PlotOnForm f;
  f.P->SetNumPivotsX(10);
  f.P->SetNumPivotsY(10);
  int resizes = 0;
  int askedWhenResized = -1;
  f.P->OnResize = [&](TObject *) {
    ++resizes;
    askedWhenResized = f.Asked;
  };
  f.Asked = 0;
  f.P->SetBounds(0, 0, 350, 260);
  ControlPixel(f.P.get(), 0, 0);
  EXPECT_GT(resizes, 0);
  EXPECT_EQ(askedWhenResized, 0);
  EXPECT_EQ(f.Asked, 100);
  EXPECT_EQ(f.Area().Width(), f.P->ChartAreaWidth());
}

TEST(ContourPasses, ACrossHairMoveAsksNothing) {
  PlotOnForm f;
  f.P->SetNumPivotsX(10);
  f.P->SetNumPivotsY(10);
  f.Asked = 0;
  const int paints = f.Paints;
  f.P->CrossHair()->SetMode(chBoth);
  f.P->CrossHair()->SetPosX(1);
  EXPECT_GT(f.Paints, paints);
  EXPECT_EQ(f.Asked, 0);
}

// The chart-area bitmap outlives a pass: the crosshairs drawn when
// ShowItems shows it must not stay in it once they move.
TEST(ContourPasses, AMovedCrossHairLeavesNoGhost) {
  constexpr TColor Ink = 0x123456;
  for (bool drag : {false, true}) {
    PlotOnForm f;
    // Chart area 350 x 260 at (50, 20): world (x, y) on control pixel
    // (50 + x, 280 - y).
    f.P->SetBounds(0, 0, 420, 320);
    f.P->SetRange(0, 0, 350, 260);
    TCrossHair &ch = *f.P->CrossHair();
    ch.SetColor(Ink);
    ch.SetLineType(psSolid);
    ch.SetPos(200, 50);
    ch.SetMode(chBoth);
    f.P->Recalculate();
    f.P->AddMarkItem(3, 100, 100);
    f.P->ShowItems();
    ASSERT_EQ(ControlPixel(f.P.get(), 250, 100), Ink);
    const int asked = f.Asked;
    if (drag) {
      f.P->SetMouseAction(maDragCrossH);
      SendMouseDown(f.P.get(), mbLeft, {}, 250, 230);
      SendMouseMove(f.P.get(), {}, 350, 80);
      SendMouseUp(f.P.get(), mbLeft, {}, 350, 80);
    } else {
      ch.SetPos(300, 200);
    }
    EXPECT_EQ(f.Asked, asked) << drag; // still no estimation
    EXPECT_EQ(ControlPixel(f.P.get(), 350, 150), Ink) << drag;
    EXPECT_EQ(ControlPixel(f.P.get(), 120, 80), Ink) << drag;
    for (int y = 30; y < 270; y += 7)
      EXPECT_NE(ControlPixel(f.P.get(), 250, y), Ink) << drag << " row " << y;
    for (int x = 60; x < 390; x += 7)
      EXPECT_NE(ControlPixel(f.P.get(), x, 230), Ink) << drag << " column " << x;
    // A paint from scratch draws the same.
    f.P->Recalculate();
    EXPECT_NE(ControlPixel(f.P.get(), 250, 100), Ink) << drag;
  }
}

TEST(ContourPasses, DisabledGivesZerosKeepsMasksAndAsksNobody) {
  PlotOnForm f;
  f.P->SetNumPivotsX(4);
  f.P->SetNumPivotsY(3);
  f.Z = [](double, double, int32_t ix, int32_t iy) { return ix * 10.0 + iy; };
  f.Masks[{2, 2}] = 3;
  f.Masks[{4, 1}] = 255;
  f.P->Recalculate();
  ASSERT_EQ(f.P->ZGrid()->GetVal(3, 2), 32.0);
  // Changing only Enabled repaints without asking the host.
  f.Asked = 0;
  const int paints = f.Paints;
  f.P->SetEnabled(false);
  EXPECT_EQ(f.Paints, paints + 1);
  EXPECT_EQ(f.Asked, 0);
  EXPECT_EQ(f.P->ZGrid()->GetVal(3, 2), 32.0);
  // The next estimation takes it.
  f.P->Recalculate();
  EXPECT_EQ(f.Asked, 0);
  for (int32_t ix = 1; ix <= 4; ++ix)
    for (int32_t iy = 1; iy <= 3; ++iy)
      EXPECT_EQ(f.P->ZGrid()->GetVal(ix, iy), 0.0) << ix << " " << iy;
  EXPECT_EQ(f.P->MaskGrid()->GetByte(2, 2), 3);
  EXPECT_EQ(f.P->MaskGrid()->GetByte(4, 1), 255);
  EXPECT_EQ(f.P->MaskGrid()->GetByte(1, 1), 0);
  f.P->SetEnabled(true);
  EXPECT_EQ(f.Asked, 0);
  f.P->Recalculate();
  EXPECT_EQ(f.Asked, 12);
}

TEST(ContourPasses, ExceptionFromTheHostPassesAndLeavesTheFlagSet) {
  PlotOnForm f;
  f.P->SetNumPivotsX(5);
  f.P->SetNumPivotsY(5);
  bool fail = true;
  f.Z = [&](double, double, int32_t ix, int32_t) -> double {
    if (fail && ix == 3)
      throw EZYRError("host failed");
    return 0;
  };
  EXPECT_THROW(f.P->Recalculate(), EZYRError);
  fail = false;
  f.Asked = 0;
  f.P->Paint();
  EXPECT_EQ(f.Asked, 25);
}
