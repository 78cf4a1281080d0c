// 3D plot: settings and their limits, which setters repaint, colour coding
// and the mouse actions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plot3d_support.h"

using namespace zyr;
using namespace zyr::plot3d_testing;

namespace {

// One setter call on a fresh plot and the getter that reads the result back, with the value
// expected after the control has clamped, wrapped or rejected it.
struct PropertyCase {
  const char *what;
  std::function<void(TPlot3D &)> set;
  std::function<double(const TPlot3D &)> get;
  double expected;
};

// Counts paints through the render event (a paint always renders).
struct PaintCounter {
  int count = 0;
  // Replaces any OnDataRendered handler already set. The lambda captures this, so the counter must
  // stay alive as long as the plot can render.
  explicit PaintCounter(TPlot3D &p) {
    p.OnDataRendered = [this](TObject *, TCanvas *) { ++count; };
  }
};

} // namespace

// CentX and CentY are half of 650 x 500 because AutoCenter is on by default. The "CentX under
// AutoCenter" case below shows a set centre being ignored while it is on.
TEST(Plot3DSettings, DefaultsOfANewPlot) {
  TPlot3D p(nullptr);
  EXPECT_EQ(p.Width(), 650);
  EXPECT_EQ(p.Height(), 500);
  EXPECT_EQ(p.CentX(), 325);
  EXPECT_EQ(p.CentY(), 250);
  EXPECT_EQ(p.ViewAngleX(), 60);
  EXPECT_EQ(p.ViewAngleZ(), 15);
  EXPECT_EQ(p.Magnification(), 1.0);
  EXPECT_EQ(p.DecPlaceZ(), -2);
  EXPECT_EQ(p.MouseAction(), maRotate);
  EXPECT_EQ(p.MeshKind(), mkMesh);
  EXPECT_EQ(p.BoundBoxStyle(), bbFaces);
  EXPECT_EQ(p.ColorCodingMode(), ccmTwoColors);
  EXPECT_EQ(p.ColorHigh(), TColor(0x00FFFF));
  EXPECT_EQ(p.ColorCubeFaceHigh(), TColor(0xFEEEEE));
  EXPECT_EQ(p.CaptionZ(), "Z");
  EXPECT_EQ(p.RangeZLow(), -1);
  EXPECT_FALSE(p.SuppressPaint());
  EXPECT_EQ(p.SurfaceMatrix()->NrOfColumns(), 1);
  EXPECT_GT(p.ColorArray()->Size(), 1);
}

TEST(Plot3DSettings, ClampsWrapsAndRejects) {
  // The cases trace these rules. X 725 wraps to 5 and -30 to 330, but 360 is kept. Z 720 gives 0
  // and -360 gives 360. Magnification is held to 0.1 .. 5, DecPlace to -2 .. 12 and MinTick to 2
  // .. 20. A range end set equal to the other end moves one unit away: low 1 against high 1 gives
  // 0. A colour-scale end that would cross or meet the other end is refused and the default is
  // kept. Without AutoCenter the centre is held to 2 x 650 = 1300 and -500.
  const std::vector<PropertyCase> cases = {
      {"ViewAngleX 725", [](TPlot3D &p) { p.SetViewAngleX(725); },
       [](const TPlot3D &p) { return p.ViewAngleX(); }, 5},
      {"ViewAngleX -30", [](TPlot3D &p) { p.SetViewAngleX(-30); },
       [](const TPlot3D &p) { return p.ViewAngleX(); }, 330},
      {"ViewAngleX 360", [](TPlot3D &p) { p.SetViewAngleX(360); },
       [](const TPlot3D &p) { return p.ViewAngleX(); }, 360},
      {"ViewAngleZ 720", [](TPlot3D &p) { p.SetViewAngleZ(720); },
       [](const TPlot3D &p) { return p.ViewAngleZ(); }, 0},
      {"ViewAngleZ -360", [](TPlot3D &p) { p.SetViewAngleZ(-360); },
       [](const TPlot3D &p) { return p.ViewAngleZ(); }, 360},
      {"Magnification 10", [](TPlot3D &p) { p.SetMagnification(10); },
       [](const TPlot3D &p) { return p.Magnification(); }, 5.0},
      {"Magnification 0", [](TPlot3D &p) { p.SetMagnification(0); },
       [](const TPlot3D &p) { return p.Magnification(); }, 0.1},
      {"DecPlaceZ -5", [](TPlot3D &p) { p.SetDecPlaceZ(-5); },
       [](const TPlot3D &p) { return p.DecPlaceZ(); }, -2},
      {"DecPlaceX 13", [](TPlot3D &p) { p.SetDecPlaceX(13); },
       [](const TPlot3D &p) { return p.DecPlaceX(); }, 12},
      {"MinTickX 1", [](TPlot3D &p) { p.SetMinTickX(1); },
       [](const TPlot3D &p) { return p.MinTickX(); }, 2},
      {"MinTickZ 25", [](TPlot3D &p) { p.SetMinTickZ(25); },
       [](const TPlot3D &p) { return p.MinTickZ(); }, 20},
      {"RangeZLow := RangeZHigh 1", [](TPlot3D &p) { p.SetRangeZLow(1); },
       [](const TPlot3D &p) { return p.RangeZLow(); }, 0},
      {"RangeXHigh := RangeXLow -1", [](TPlot3D &p) { p.SetRangeXHigh(-1); },
       [](const TPlot3D &p) { return p.RangeXHigh(); }, 0},
      {"ColorScaleHigh below Low", [](TPlot3D &p) { p.SetColorScaleHigh(-5); },
       [](const TPlot3D &p) { return p.ColorScaleHigh(); }, 100},
      {"ColorScaleHigh equal to Low", [](TPlot3D &p) { p.SetColorScaleHigh(0); },
       [](const TPlot3D &p) { return p.ColorScaleHigh(); }, 100},
      {"ColorScaleLow above High", [](TPlot3D &p) { p.SetColorScaleLow(101); },
       [](const TPlot3D &p) { return p.ColorScaleLow(); }, 0},
      {"ColorScaleLow accepted", [](TPlot3D &p) { p.SetColorScaleLow(99); },
       [](const TPlot3D &p) { return p.ColorScaleLow(); }, 99},
      {"CentX under AutoCenter", [](TPlot3D &p) { p.SetCentX(17); },
       [](const TPlot3D &p) { return p.CentX(); }, 325},
      {"CentX without AutoCenter",
       [](TPlot3D &p) {
         // AutoCenter must be turned off first, or SetCentX is ignored as in the case before.
         p.SetAutoCenter(false);
         p.SetCentX(5000);
       },
       [](const TPlot3D &p) { return p.CentX(); }, 1300},
      {"CentY without AutoCenter",
       [](TPlot3D &p) {
         p.SetAutoCenter(false);
         p.SetCentY(-5000);
       },
       [](const TPlot3D &p) { return p.CentY(); }, -500},
      {"ScaleFactY unlimited", [](TPlot3D &p) { p.SetScaleFactY(-7.5); },
       [](const TPlot3D &p) { return p.ScaleFactY(); }, -7.5},
  };
  // Each case gets its own plot, so no case sees another's setting.
  for (const PropertyCase &c : cases) {
    TPlot3D p(nullptr);
    c.set(p);
    EXPECT_NEAR(c.get(p), c.expected, 1e-9) << c.what;
  }
}

// Equal ends are widened by 0.5 each way: 0, 0 becomes -0.5 .. 0.5 and 5, 5 becomes 4.5 .. 5.5.
// Distinct ends are stored as given, even in descending order.
TEST(Plot3DSettings, SetRangeWidensEqualEndsAndKeepsTheirOrder) {
  TPlot3D p(nullptr);
  p.SetRange(0, 0, 1, 2, 5, 5);
  EXPECT_EQ(p.RangeXLow(), -0.5);
  EXPECT_EQ(p.RangeXHigh(), 0.5);
  EXPECT_EQ(p.RangeYLow(), 1);
  EXPECT_EQ(p.RangeYHigh(), 2);
  EXPECT_EQ(p.RangeZLow(), 4.5);
  EXPECT_EQ(p.RangeZHigh(), 5.5);
  p.SetRange(3, -3, 0, 1, 10, 0);
  EXPECT_EQ(p.RangeXLow(), 3);
  EXPECT_EQ(p.RangeXHigh(), -3);
}

TEST(Plot3DSettings, AutoCenterFollowsTheSizeBeforeTheHostHears) {
  TPlot3D p(nullptr);
  p.SetAutoCenter(false);
  p.SetCentX(10);
  EXPECT_EQ(p.CentX(), 10);
  p.SetAutoCenter(true); // turning it on re-centres
  EXPECT_EQ(p.CentX(), 325);
  int32_t seenX = -1, seenY = -1;
  // The handler reads the centre, which proves that the re-centring has already happened when
  // OnResize fires.
  p.OnResize = [&](TObject *) {
    seenX = p.CentX();
    seenY = p.CentY();
  };
  // 301 / 2 gives 150: the centre is the integer half of the size.
  p.SetBounds(0, 0, 400, 301);
  EXPECT_EQ(seenX, 200);
  EXPECT_EQ(seenY, 150);
  p.SetAutoCenter(false);
  p.SetBounds(0, 0, 200, 200);
  EXPECT_EQ(p.CentX(), 200); // kept without AutoCenter

  // A size set while loading (no resize event) counts once loaded.
  TPlot3D q(nullptr);
  // While loading, SetBounds raises no resize event. Loaded() applies the size afterwards, giving
  // 300 / 2 and 100 / 2.
  q.SetLoading(true);
  q.SetBounds(0, 0, 300, 100);
  q.Loaded();
  EXPECT_EQ(q.CentX(), 150);
  EXPECT_EQ(q.CentY(), 50);
}

// Which setters paint: "store and paint" always, "when changed" only on a
// change, and the re-centring ones never.
TEST(Plot3DSettings, RepaintRules) {
  struct Case {
    const char *what;
    std::function<void(TPlot3D &)> set;
    int paints;
  };
  // ColorMesh, VisibleZCoords and DecPlaceY paint even when unchanged. CaptionX, MeshKind,
  // ViewAngleX and MinTickY paint only on a change. CentX, AutoCenter, turning SuppressPaint on
  // and resizing the surface paint nothing. Setters called while suppressed are held back, and
  // turning suppression off paints once.
  const std::vector<Case> cases = {
      {"ColorMesh unchanged", [](TPlot3D &p) { p.SetColorMesh(p.ColorMesh()); }, 1},
      {"VisibleZCoords unchanged", [](TPlot3D &p) { p.SetVisibleZCoords(true); }, 1},
      {"CaptionX unchanged", [](TPlot3D &p) { p.SetCaptionX("X"); }, 0},
      {"CaptionX changed", [](TPlot3D &p) { p.SetCaptionX("Time"); }, 1},
      {"MeshKind unchanged", [](TPlot3D &p) { p.SetMeshKind(mkMesh); }, 0},
      {"ColorScheme changed", [](TPlot3D &p) { p.SetColorScheme(csBWG); }, 1},
      {"ViewAngleX unchanged", [](TPlot3D &p) { p.SetViewAngleX(60); }, 0},
      {"ViewAngleX changed", [](TPlot3D &p) { p.SetViewAngleX(61); }, 1},
      {"MinTickY unchanged", [](TPlot3D &p) { p.SetMinTickY(3); }, 0},
      {"DecPlaceY unchanged", [](TPlot3D &p) { p.SetDecPlaceY(1); }, 1},
      {"ColorScaleHigh rejected", [](TPlot3D &p) { p.SetColorScaleHigh(-1); }, 0},
      {"CentX under AutoCenter", [](TPlot3D &p) { p.SetCentX(3); }, 0},
      {"AutoCenter changed", [](TPlot3D &p) { p.SetAutoCenter(false); }, 0},
      {"SetRange", [](TPlot3D &p) { p.SetRange(0, 1, 0, 1, 0, 1); }, 1},
      {"RangeYLow", [](TPlot3D &p) { p.SetRangeYLow(-2); }, 1},
      {"SuppressPaint on", [](TPlot3D &p) { p.SetSuppressPaint(true); }, 0},
      {"surface values", [](TPlot3D &p) { p.SurfaceMatrix()->Resize(4, 4); }, 0},
      {"while suppressed",
       [](TPlot3D &p) {
         p.SetSuppressPaint(true);
         p.SetColorLow(clRed);
         p.SetViewAngleZ(100);
       },
       0},
      {"suppressed, then allowed",
       [](TPlot3D &p) {
         p.SetSuppressPaint(true);
         p.SetColorLow(clRed);
         p.SetSuppressPaint(false);
       },
       1},
  };
  for (const Case &c : cases) {
    TPlot3D p(nullptr);
    // The counter is attached before the setter runs, so the count covers only that call.
    PaintCounter paints(p);
    c.set(p);
    EXPECT_EQ(paints.count, c.paints) << c.what;
  }
}

TEST(Plot3DSettings, SurfaceChangesResizeTheRecordedGridsUnlessSuppressed) {
  TPlot3D p(nullptr);
  // Resize takes columns and then rows. The order grid and both screen grids follow the surface's
  // shape.
  p.SurfaceMatrix()->Resize(7, 4);
  EXPECT_EQ(p.DrawOrderGrid()->NrOfColumns(), 7);
  EXPECT_EQ(p.ScreenGridX()->NrOfRows(), 4);
  p.SetSuppressPaint(true);
  // While painting is suppressed the recorded grids keep their old 7 x 4 shape. They are reshaped
  // to 3 x 9 only when painting is allowed again.
  p.SurfaceMatrix()->Resize(3, 9);
  EXPECT_EQ(p.ScreenGridY()->NrOfColumns(), 7);
  p.SetSuppressPaint(false);
  EXPECT_EQ(p.ScreenGridY()->NrOfColumns(), 3);
  EXPECT_EQ(p.ScreenGridY()->NrOfRows(), 9);
}

// ---- colours -------------------------------------------------------------------------

TEST(Plot3DColors, ThreeColorsOverTheScale) {
  // The scale defaults to 0 .. 100, with the mid colour at 50. At 25 each channel is the mean of
  // low and mid, for example (0x10 + 0x80) / 2 = 0x48, giving 0x486078. At 75 the mean of mid and
  // high gives 0xB8C0C8. Values outside 0 .. 100 take the end colours.
  TPlot3D p(nullptr);
  p.SetColorCodingMode(ccmThreeColors);
  p.SetColorLow(0x102030);
  p.SetColorMid(0x80A0C0);
  p.SetColorHigh(0xF0E0D0);
  const struct {
    double z;
    TColor expected;
  } cases[] = {{50, 0x80A0C0}, {-20, 0x102030}, {0, 0x102030}, {300, 0xF0E0D0},
               {100, 0xF0E0D0}, {25, 0x486078}, {75, 0xB8C0C8}};
  for (const auto &c : cases)
    EXPECT_EQ(p.CalcColor(c.z), c.expected) << c.z;
}

TEST(Plot3DColors, TwoColorsRoundEachChannelHalfToEven) {
  TPlot3D p(nullptr);
  p.SetColorLow(0x000000);
  // blue 10, green 11, red 5
  p.SetColorHigh(0x0A0B05);
  // z 25: 2.5 -> 2, 2.75 -> 3, 1.25 -> 1; z 50: 5, 5.5 -> 6, 2.5 -> 2;
  // z 70: 7, 7.7 -> 8, 3.5 -> 4.
  EXPECT_EQ(p.CalcColor(25), TColor(0x020301));
  EXPECT_EQ(p.CalcColor(50), TColor(0x050602));
  EXPECT_EQ(p.CalcColor(70), TColor(0x070804));
  // Falling channels too.
  p.SetColorLow(0xFF00FF);
  p.SetColorHigh(0x00FF00);
  EXPECT_EQ(p.CalcColor(50), TColor(0x808080)); // 127.5 -> 128 each way
}

TEST(Plot3DColors, ColorArrayPicksTheRoundedEntry) {
  TPlot3D p(nullptr);
  p.SetColorCodingMode(ccmColorArray);
  // With ColorScaleLow at its default of 0 and eight entries, each unit of z is one entry. The
  // entry is z rounded half to even and then held to 1 .. 8, as the cases show.
  p.SetColorScaleHigh(8); // t = z / 8, exact in binary
  p.ColorArray()->Resize(8);
  for (int32_t i = 1; i <= 8; ++i)
    p.ColorArray()->SetColorElem(i, TColor(i * 0x10));
  const struct {
    double z;
    int32_t entry;
  } cases[] = {{3.4, 3},  {3.6, 4}, {2.5, 2} /* half to even */, {3.5, 4},
               {0.4, 1} /* entry 0 held to 1 */, {-1, 1}, {8, 8}, {20, 8}};
  for (const auto &c : cases)
    EXPECT_EQ(p.CalcColor(c.z), TColor(c.entry * 0x10)) << c.z;
}

// A count of 0 or more is returned as given. -2 asks for a count chosen from the span: 1 gives 2,
// 10 gives 1, 0.01 gives 4, and 150 or 99 give 0. Spans as large as 1e6 or as small as 5e-5 keep
// -2. The order of high and low does not matter.
TEST(Plot3DColors, AutoDecPlacesOfTheLabels) {
  const struct {
    int32_t dec;
    double high, low;
    int32_t expected;
  } cases[] = {{3, 1, 0, 3},     {-2, 2e6, 0, -2}, {-2, 0, 1e6, -2},   {-2, 5e-5, 0, -2},
               {-2, 150, 0, 0},  {-2, 1, 0, 2},    {-2, 50, 40, 1},    {-2, 0.01, 0, 4},
               {-2, 0, 99, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(TPlot3D::AutoDecPlaces(c.dec, c.high, c.low), c.expected)
        << c.dec << " " << c.high << " " << c.low;
}

// ---- mouse ----------------------------------------------------------------------------

namespace {

// The angles, magnification and centre shift expected after one drag, with the number of OnZoomPan
// events it fires. dCentX and dCentY are measured from the centre before the drag.
struct DragCase {
  const char *what;
  TMouseActMode mode;
  TMouseButton button;
  TPoint from, to;
  double angleX, angleZ, magnification;
  int32_t dCentX, dCentY;
  int zoomPans;
};

// Moves without a button (the drag start), presses, drags, releases.
void drag(TPlot3D &p, TMouseButton button, TPoint from, TPoint to) {
  SendMouseMove(&p, {}, from.X, from.Y);
  SendMouseDown(&p, button, {}, from.X, from.Y);
  SendMouseMove(&p, {}, to.X, to.Y);
  SendMouseUp(&p, button, {}, to.X, to.Y);
}

} // namespace

// The cases show a vertical drag of the whole height turning ViewAngleX by 360 degrees and a
// horizontal drag of the whole width turning ViewAngleZ by 360. Up and left add. maRotXOnly turns
// X the other way. Results below 0 wrap: 60 - 180 becomes 240, and 15 - 180 becomes 195. Zoom and
// pan fire OnZoomPan once, rotation never. Under maRotAndZoom the right button zooms. A drag
// ending outside the control changes nothing.
TEST(Plot3DMouse, DragSteps) {
  // 640 x 500: a quarter of the width is 160 pixels, half the height 250.
  const std::vector<DragCase> cases = {
      {"rotate up by half the height", maRotate, mbLeft, {300, 300}, {300, 50}, 240, 15, 1, 0, 0, 0},
      {"rotate left by a quarter width", maRotate, mbLeft, {300, 300}, {140, 300}, 60, 105, 1, 0, 0, 0},
      {"rotate down wraps below 0", maRotate, mbLeft, {300, 100}, {300, 350}, 240, 15, 1, 0, 0, 0},
      {"rotate right wraps below 0", maRotate, mbLeft, {100, 300}, {420, 300}, 60, 195, 1, 0, 0, 0},
      {"right button does not rotate", maRotate, mbRight, {300, 300}, {300, 50}, 60, 15, 1, 0, 0, 0},
      {"x only turns the other way", maRotXOnly, mbLeft, {300, 100}, {300, 225}, 150, 15, 1, 0, 0, 0},
      {"z only", maRotZOnly, mbLeft, {300, 100}, {140, 0}, 60, 105, 1, 0, 0, 0},
      {"zoom in", maZoom, mbLeft, {300, 300}, {300, 200}, 60, 15, 1.49, 0, 0, 1},
      {"zoom out to the limit", maZoom, mbLeft, {300, 0}, {300, 500}, 60, 15, 0.1, 0, 0, 1},
      {"pan", maPan, mbLeft, {300, 300}, {330, 280}, 60, 15, 1, 30, -20, 1},
      {"rotate-and-zoom, left", maRotAndZoom, mbLeft, {300, 300}, {140, 50}, 240, 105, 1, 0, 0, 0},
      {"rotate-and-zoom, right", maRotAndZoom, mbRight, {300, 300}, {300, 200}, 60, 15, 1.49, 0, 0, 1},
      {"outside the control", maPan, mbLeft, {300, 300}, {700, 280}, 60, 15, 1, 0, 0, 0},
      {"no action", maNone, mbLeft, {300, 300}, {100, 100}, 60, 15, 1, 0, 0, 0},
  };
  for (const DragCase &c : cases) {
    // A fresh 640 x 500 plot for each case, so the expected angles start from the defaults 60 and
    // 15.
    auto p = MakePlot(640, 500);
    p->SetMouseAction(c.mode);
    int zoomPans = 0, actions = 0;
    p->OnZoomPan = [&](TObject *) { ++zoomPans; };
    p->OnMouseAction = [&](TObject *, int32_t &, int32_t &, double &, double &, double &,
                           TShiftState) { ++actions; };
    const int32_t cx = p->CentX(), cy = p->CentY();
    drag(*p, c.button, c.from, c.to);
    EXPECT_NEAR(p->ViewAngleX(), c.angleX, 1e-9) << c.what;
    EXPECT_NEAR(p->ViewAngleZ(), c.angleZ, 1e-9) << c.what;
    EXPECT_NEAR(p->Magnification(), c.magnification, 1e-9) << c.what;
    EXPECT_EQ(p->CentX() - cx, c.dCentX) << c.what;
    EXPECT_EQ(p->CentY() - cy, c.dCentY) << c.what;
    EXPECT_EQ(zoomPans, c.zoomPans) << c.what;
    // OnMouseAction is expected exactly once when the case's values differ from the defaults, and
    // never when the drag changed nothing.
    const bool moved = c.angleX != 60 || c.angleZ != 15 || c.magnification != 1 ||
                       c.dCentX != 0 || c.dCentY != 0;
    EXPECT_EQ(actions, moved ? 1 : 0) << c.what;
  }
}

TEST(Plot3DMouse, RotationIsHeldToTheLimitsOnlyByMaRotate) {
  // From 350 a drag up by 0.45 of the height adds 162: 512 - 360 = 152.
  for (TMouseActMode mode : {maRotate, maRotAndZoom}) {
    auto p = MakePlot(640, 500);
    p->SetMouseAction(mode);
    p->SetViewAngleX(350);
    drag(*p, mbLeft, {300, 400}, {300, 175});
    EXPECT_NEAR(p->ViewAngleX(), 152, 1e-9);
  }
  // A handler may leave an angle far beyond a turn; the next step wraps it
  // once (1011.125 - 360) and only maRotate holds it to 0..360.
  const struct {
    TMouseActMode mode;
    double expected;
  } cases[] = {{maRotate, 360}, {maRotAndZoom, 651.125}};
  for (const auto &c : cases) {
    auto p = MakePlot(640, 500);
    p->SetMouseAction(c.mode);
    p->SetViewAngleZ(10);
    p->OnMouseAction = [](TObject *, int32_t &, int32_t &, double &, double &RotZ, double &,
                          TShiftState) { RotZ += 1000; };
    drag(*p, mbLeft, {300, 300}, {299, 300}); // +0.5625 degrees, then +1000
    // The handler's value is stored as it is: 10 + 0.5625 + 1000, with no wrapping in the step
    // that called it.
    EXPECT_NEAR(p->ViewAngleZ(), 1010.5625, 1e-9);
    p->OnMouseAction = nullptr;
    // Without the handler, the next step adds 0.5625 to reach 1011.125. Wrapping subtracts 360
    // once, and then only maRotate holds the angle to 360.
    drag(*p, mbLeft, {300, 300}, {299, 300});
    EXPECT_NEAR(p->ViewAngleZ(), c.expected, 1e-9) << int(c.mode);
  }
}

TEST(Plot3DMouse, HandlerValuesTakeEffect) {
  auto p = MakePlot(640, 500);
  FillSurface(*p, 3, 3, [](int32_t ix, int32_t iy) { return 0.1 * ix * iy; });
  TQuad firstCell{};
  bool seen = false;
  // Set before the drag so that it records the quad of grid point (1, 1) from the paint the drag
  // causes.
  p->OnBeforeRenderPolygon = [&](TObject *, TCanvas *, bool &, int32_t ix, int32_t iy,
                                 const TQuad &q, TColor &) {
    if (ix == 1 && iy == 1) {
      firstCell = q;
      seen = true;
    }
  };
  double seenZ = 0;
  p->OnMouseAction = [&](TObject *, int32_t &cx, int32_t &cy, double &rx, double &rz,
                         double &mag, TShiftState) {
    seenZ = rz;
    rx = 30;
    rz = 200;
    mag = 2;
    cx = 100;
    cy = 120;
  };
  drag(*p, mbLeft, {300, 300}, {140, 300});
  // 15 + 90 for a 160-pixel drag to the left. The handler gets the step's result before it
  // overwrites it.
  EXPECT_NEAR(seenZ, 105, 1e-9); // the handler saw the step's own values
  EXPECT_EQ(p->ViewAngleX(), 30);
  EXPECT_EQ(p->ViewAngleZ(), 200);
  EXPECT_EQ(p->Magnification(), 2);
  EXPECT_EQ(p->CentX(), 100);
  // The paint of the step used them: grid point (1, 1) as projected by hand.
  ASSERT_TRUE(seen);
  HandProjection proj = ProjectionOf(*p);
  EXPECT_EQ(proj.cx, 100);
  EXPECT_EQ(proj.cy, 120);
  // Corner 0 of the quad of cell (1, 1) is grid point (1, 1) at its height 0.1 x 1 x 1. It must
  // match the projection built from the handler's centre, angles and magnification.
  EXPECT_EQ(firstCell[0], proj(1, 1, 0.1));
}
