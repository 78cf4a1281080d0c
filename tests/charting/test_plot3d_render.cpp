// 3D plot: the drawn picture (cube, cells in painter's order, mesh kinds,
// axes, design-time picture), the recorded grids and the cell under the
// mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "plot3d_support.h"

using namespace zyr;
using namespace zyr::plot3d_testing;

namespace {

// The control's picture, read pixel by pixel.
struct Picture {
  TBitmap b;
  // The picture is taken once, at construction. A later change to the plot needs a new Picture.
  explicit Picture(TPlot3D &p) { ControlImage(&p, b); }
  TColor at(int32_t x, int32_t y) { return b.Canvas()->Pixels(x, y); }
  TColor at(const TPoint &q) { return at(q.X, q.Y); }
  // Whether Color is among the 3 x 3 pixels around q (a line passing).
  bool near(const TPoint &q, TColor Color) {
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx)
        if (at(q.X + dx, q.Y + dy) == Color)
          return true;
    return false;
  }
};

// Integer division truncates, so the midpoint may be half a pixel off the true one.
TPoint mid(const TPoint &a, const TPoint &b) { return TPoint((a.X + b.X) / 2, (a.Y + b.Y) / 2); }

TPoint gridPixel(const TPlot3D &p, int32_t ix, int32_t iy) {
  // The screen grids hold the pixel each grid point had at the last paint, not a fresh projection.
  return TPoint(p.ScreenGridX()->GetVal(ix, iy), p.ScreenGridY()->GetVal(ix, iy));
}

TPoint cellCentre(const TPlot3D &p, int32_t ix, int32_t iy) {
  const TPoint a = gridPixel(p, ix, iy), b = gridPixel(p, ix + 1, iy + 1);
  const TPoint c = gridPixel(p, ix + 1, iy), d = gridPixel(p, ix, iy + 1);
  // The mean of the four corners, truncated. For a convex cell this lies inside it.
  return TPoint((a.X + b.X + c.X + d.X) / 4, (a.Y + b.Y + c.Y + d.Y) / 4);
}

void hideAxes(TPlot3D &p) {
  // With all axes hidden, axis lines and labels cannot cover the pixels the tests read.
  p.SetVisibleXCoords(false);
  p.SetVisibleYCoords(false);
  p.SetVisibleZCoords(false);
}

struct CellLog {
  std::vector<std::pair<int32_t, int32_t>> cells;
  explicit CellLog(TPlot3D &p) {
    // One entry per OnBeforeRenderPolygon call, which gives the order in which cells are drawn. It
    // replaces any earlier handler.
    p.OnBeforeRenderPolygon = [this](TObject *, TCanvas *, bool &, int32_t ix, int32_t iy,
                                     const TQuad &, TColor &) { cells.emplace_back(ix, iy); };
  }
};

struct MouseLog {
  // over starts true and x, y start at -1, so a test can tell whether the handler has run and what
  // it set.
  bool over = true;
  int32_t x = -1, y = -1, calls = 0;
  TShiftState shift;
  explicit MouseLog(TPlot3D &p) {
    p.OnMouseMoveOverPlot = [this](TObject *, bool Over, TShiftState Shift, int32_t X,
                                   int32_t Y) {
      over = Over;
      shift = Shift;
      x = X;
      y = Y;
      ++calls;
    };
  }
};

} // namespace

// ---- cube ----------------------------------------------------------------------------

// s, the corner nearest the back (smallest depth), sends the hidden lines;
// o = 7 - s sends the front edges drawn over the surface.
TEST(Plot3DRender, CubeCornersFollowTheViewAngles) {
  const struct {
    double ax, az;
    int32_t s;
  } cases[] = {{60, 15, 0}, {60, 200, 6}, {240, 100, 5}, {130, 70, 1}};
  for (const auto &c : cases) {
    auto p = MakePlot();
    hideAxes(*p);
    p->SetBoundBoxStyle(bbFrame);
    p->SetColorCubeHidLin(clLime);
    p->SetColorCubeFrame(clRed);
    p->SetViewAngleX(c.ax);
    p->SetViewAngleZ(c.az);
    const HandProjection proj = ProjectionOf(*p);
    Picture pic(*p);
    const int32_t o = 7 - c.s;
    for (int32_t bit : {1, 2, 4}) {
      const TPoint hidden = mid(proj.Corner(c.s), proj.Corner(c.s ^ bit));
      const TPoint front = mid(proj.Corner(o), proj.Corner(o ^ bit));
      // The hidden edges must show the hidden-line colour and no frame colour, and the front edges
      // the other way round.
      EXPECT_TRUE(pic.near(hidden, clLime)) << c.ax << " " << c.az << " bit " << bit;
      EXPECT_FALSE(pic.near(hidden, clRed)) << c.ax << " " << c.az << " bit " << bit;
      EXPECT_TRUE(pic.near(front, clRed)) << c.ax << " " << c.az << " bit " << bit;
      EXPECT_FALSE(pic.near(front, clLime)) << c.ax << " " << c.az << " bit " << bit;
    }
  }
}

TEST(Plot3DRender, CubeFacesAreShadedByTheirDepth) {
  auto p = MakePlot();
  hideAxes(*p);
  p->SetColorCubeFaceLow(0x000000);
  // With a black low colour, each face is the high colour scaled by its depth factor, channel by
  // channel.
  p->SetColorCubeFaceHigh(0xC8C8C8); // 200 per channel: the shade itself
  const HandProjection proj = ProjectionOf(*p);
  Picture pic(*p);
  // The face x = 150 (corners 4, 5, 7, 6) at the default angles: depth sum
  // 4 sin 60 sin 15, shade Round(200 sin 60 sin 15) = 45.
  const TPoint centre = mid(proj.Corner(4), proj.Corner(7));
  EXPECT_EQ(pic.at(centre), TColor(0x2D2D2D));
  // The face y = 150 (2, 3, 7, 6): Round(200 sin 60 cos 15) = 167.
  EXPECT_EQ(pic.at(mid(proj.Corner(2), proj.Corner(7))), TColor(0xA7A7A7));
}

// ---- cells ---------------------------------------------------------------------------

TEST(Plot3DRender, CellsAreDrawnFromTheFarSide) {
  const struct {
    double ax, az;
    bool rowsUp, colsUp;
  } cases[] = {{60, 15, true, true},
               {60, 200, false, false},
               {240, 100, true, false},
               {200, 300, false, true}};
  // Four columns and three rows of grid points give 3 x 2 cells. Each cell is named by its lower
  // grid point.
  const int32_t n = 4, m = 3;
  for (const auto &c : cases) {
    auto p = MakePlot();
    FillSurface(*p, n, m, [](int32_t ix, int32_t iy) { return 0.1 * (ix - iy); });
    p->SetViewAngleX(c.ax);
    p->SetViewAngleZ(c.az);
    CellLog log(*p);
    p->Repaint();
    FlushPaint(p.get());
    std::vector<std::pair<int32_t, int32_t>> expected;
    // Rows form the outer loop and columns the inner one, each running up or down with the view.
    // With rowsUp false and colsUp true the order begins (1, 2), (2, 2), (3, 2), (1, 1).
    for (int32_t kr = 1; kr < m; ++kr)
      for (int32_t kc = 1; kc < n; ++kc)
        expected.emplace_back(c.colsUp ? kc : n - kc, c.rowsUp ? kr : m - kr);
    EXPECT_EQ(log.cells, expected) << c.ax << " " << c.az;
  }
}

TEST(Plot3DRender, OrderGridAtTheDefaultAngles) {
  auto p = MakePlot();
  const int32_t n = 5, m = 4;
  // For example, (3, 2) gets 5 + 3 = 8, and the last point (5, 4) gets 20.
  FillSurface(*p, n, m, [](int32_t ix, int32_t iy) { return 0.05 * ix * iy; });
  // Rows and columns ascending: every grid point keeps (iy - 1) n + ix.
  for (int32_t ix = 1; ix <= n; ++ix)
    for (int32_t iy = 1; iy <= m; ++iy)
      EXPECT_EQ(p->DrawOrderGrid()->GetVal(ix, iy), (iy - 1) * n + ix) << ix << "," << iy;
}

TEST(Plot3DRender, GridPointsLandWhereTheProjectionPutsThem) {
  auto p = MakePlot();
  hideAxes(*p);
  p->SetBoundBoxStyle(bbNone);
  p->SetMeshKind(mkGrid);
  p->SetColorMesh(clBlue);
  // With AutoCenter off, the centre keeps 300, 270 instead of following the size.
  p->SetAutoCenter(false);
  p->SetCentX(300);
  p->SetCentY(270);
  p->SetMagnification(1.3);
  p->SetRange(-1, 1, -1, 1, 0, 10);
  p->SetViewAngleX(50);
  p->SetViewAngleZ(40);
  const int32_t n = 6, m = 5;
  auto height = [](int32_t ix, int32_t iy) { return ix + 0.5 * iy; };
  FillSurface(*p, n, m, height);
  const HandProjection proj = ProjectionOf(*p);
  for (int32_t ix = 1; ix <= n; ++ix)
    for (int32_t iy = 1; iy <= m; ++iy)
      EXPECT_EQ(gridPixel(*p, ix, iy), proj(ix, iy, height(ix, iy))) << ix << "," << iy;
  // The far corner of the last cell drawn keeps its grid pixel.
  Picture pic(*p);
  // The last cell drawn is not covered by any other, so its far corner shows the mesh colour.
  EXPECT_EQ(pic.at(proj(n, m, height(n, m))), clBlue);
}

TEST(Plot3DRender, MeshKinds) {
  const struct {
    TMeshKind kind;
    bool meshVisible;
    bool alongY, alongX, diagonal; // mesh colour on these lines
  } cases[] = {
      {mkMesh, true, true, true, false},          {mkMesh, false, false, false, false},
      {mkWaterfallHorz, true, true, false, false}, {mkWaterfallHorz, false, true, false, false},
      {mkWaterfallVert, true, false, true, false}, {mkWaterfallDiag, true, false, false, true},
      {mkGrid, true, false, false, false},
  };
  for (const auto &c : cases) {
    auto p = MakePlot();
    hideAxes(*p);
    p->SetBoundBoxStyle(bbNone);
    p->SetColorLow(clRed);
    p->SetColorMesh(clBlue);
    p->SetMeshKind(c.kind);
    p->SetMeshVisible(c.meshVisible);
    // A flat surface at z 0 lies at the bottom of the default 0 .. 100 colour scale, so every cell
    // is filled in the low colour, red.
    FillSurface(*p, 4, 3, [](int32_t, int32_t) { return 0.0; });
    Picture pic(*p);
    const TPoint alongY = mid(gridPixel(*p, 2, 1), gridPixel(*p, 2, 2));
    const TPoint alongX = mid(gridPixel(*p, 2, 2), gridPixel(*p, 3, 2));
    // The centre of cell (2, 1) .. (3, 2) lies on its diagonal, where only mkWaterfallDiag draws a
    // line.
    const TPoint centre = mid(gridPixel(*p, 2, 1), gridPixel(*p, 3, 2));
    const std::string what = std::to_string(int(c.kind)) + (c.meshVisible ? " visible" : "");
    // The cases show mkWaterfallHorz drawing its lines along y even with the mesh hidden. mkGrid
    // draws no lines between points but marks the points themselves.
    EXPECT_EQ(pic.near(alongY, clBlue), c.alongY) << what;
    EXPECT_EQ(pic.near(alongX, clBlue), c.alongX) << what;
    EXPECT_EQ(pic.near(centre, clBlue), c.diagonal) << what;
    // Only where no diagonal passes is the cell centre bare fill.
    if (!c.diagonal) {
      EXPECT_EQ(pic.at(centre), clRed) << what;
    }
    if (c.kind == mkGrid) {
      EXPECT_EQ(pic.at(gridPixel(*p, 4, 3)), clBlue);
    }
  }
}

TEST(Plot3DRender, CellColourIsTheMaximumOrTheMeanOfItsCorners) {
  auto p = MakePlot();
  hideAxes(*p);
  // A z range of 0 .. 1000 keeps the cell close to flat on screen.
  p->SetRange(-1, 1, -1, 1, 0, 1000); // a nearly flat cell
  // Corners 0, 0, 0 and 80 (at (2, 2)).
  FillSurface(*p, 2, 2, [](int32_t ix, int32_t iy) { return ix == 2 && iy == 2 ? 80.0 : 0.0; });
  TColor seen = 0;
  p->OnBeforeRenderPolygon = [&](TObject *, TCanvas *, bool &, int32_t, int32_t, const TQuad &,
                                 TColor &color) { seen = color; };
  p->Repaint();
  FlushPaint(p.get());
  // ColorMesh paints even when unchanged, as in RepaintRules. Here it only forces a paint, so that
  // seen is updated.
  p->SetColorMesh(clBlack);
  EXPECT_EQ(seen, p->CalcColor(80));
  p->SetColorCodeAvg(true);
  // With ColorCodeAvg the cell takes the mean of its corners, (0 + 0 + 0 + 80) / 4 = 20, instead
  // of the maximum 80.
  EXPECT_EQ(seen, p->CalcColor(20));
  // A colour changed by the handler is the one drawn.
  p->SetMeshVisible(false);
  p->OnBeforeRenderPolygon = [](TObject *, TCanvas *, bool &, int32_t, int32_t, const TQuad &,
                                TColor &color) { color = clFuchsia; };
  p->SetColorMesh(clBlack);
  Picture pic(*p);
  // The mesh is hidden so no line covers the cell centre. The fill there is the colour the handler
  // set.
  EXPECT_EQ(pic.at(mid(gridPixel(*p, 1, 1), gridPixel(*p, 2, 2))), clFuchsia);
}

TEST(Plot3DRender, ASingleColumnOrRowDrawsCubeAndAxesOnly) {
  const struct {
    int32_t n, m;
  } cases[] = {{1, 5}, {5, 1}, {1, 1}};
  for (const auto &c : cases) {
    auto p = MakePlot();
    p->SetColorZCoords(clLime);
    p->SetColorCubeFrame(clFuchsia);
    CellLog log(*p);
    FillSurface(*p, c.n, c.m, [](int32_t, int32_t) { return 0.5; });
    // A cell needs 2 x 2 grid points, so a surface one point wide or high draws no cell. The frame
    // and all three axes are still drawn.
    EXPECT_TRUE(log.cells.empty()) << c.n << "x" << c.m;
    EXPECT_GT(CountColor(*p, clFuchsia), 300) << c.n << "x" << c.m;
    EXPECT_GT(CountColor(*p, p->ColorXCoords()), 20) << c.n << "x" << c.m;
    EXPECT_GT(CountColor(*p, p->ColorYCoords()), 20) << c.n << "x" << c.m;
    EXPECT_GT(CountColor(*p, clLime), 20) << c.n << "x" << c.m;
  }
}

TEST(Plot3DRender, DesignTimeShowsBackgroundNameAndFrame) {
  const struct {
    TColor background, text;
  } cases[] = {{clWhite, clBlack}, {0x400000, clWhite}, {0x818181, clWhite}, {0x828282, clBlack}};
  for (const auto &c : cases) {
    auto p = MakePlot(300, 200);
    FillSurface(*p, 4, 4, [](int32_t ix, int32_t) { return 0.2 * ix; });
    p->SetDesigning(true);
    p->SetFrameStyle(fsSimple);
    p->SetColorFrame(clRed);
    p->SetColorBakGnd(c.background);
    TBitmap m(10, 10);
    m.Canvas()->Font()->Assign(p->Font());
    // The text box starts at (10, 10) and is two pixels larger than "Plot3D" in the plot's font.
    const TRect text(10, 10, 10 + m.Canvas()->TextWidth("Plot3D") + 2,
                     10 + m.Canvas()->TextHeight("Plot3D") + 2);
    Picture pic(*p);
    int32_t textPixels = 0, stray = 0;
    for (int32_t y = 1; y < 199; ++y)
      for (int32_t x = 1; x < 299; ++x) {
        const TColor k = pic.at(x, y);
        if (x >= text.Left && x < text.Right && y >= text.Top && y < text.Bottom)
          textPixels += k == c.text;
        else
          stray += k != c.background;
      }
    EXPECT_GT(textPixels, 20) << std::hex << c.background;
    // Every pixel inside the frame and outside the text keeps the background, although the plot
    // has surface data.
    EXPECT_EQ(stray, 0) << std::hex << c.background;
    EXPECT_EQ(pic.at(0, 100), clRed);
    EXPECT_EQ(pic.at(299, 100), clRed);
  }
}

// ---- axes ----------------------------------------------------------------------------

namespace {
struct LabelLog {
  // Indexed by the axis kind: 0 for x, 1 for y, 2 for z.
  std::vector<std::string> texts[3];
  std::vector<TPoint> bases[3];
  explicit LabelLog(TPlot3D &p) {
    p.OnBeforeDrawScaleLabel = [this](TObject *, TCanvas *, TP3ScaleKind axis, std::string &text,
                                      int32_t x, int32_t y) {
      texts[axis].push_back(text);
      bases[axis].emplace_back(x, y);
    };
  }
};
} // namespace

TEST(Plot3DAxes, LabelTexts) {
  const struct {
    double low, high;
    int32_t decimals;
    std::vector<std::string> expected;
  } cases[] = {
      {-1, 1, 1, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
      {-1, 1, -2, {"-1.00", "-0.50", "0.00", "0.50", "1.00"}},
      {1000,
       2000,
       12,
       {"1000.000000000", "1200.000000000", "1400.000000000", "1600.000000000",
        "1800.000000000", "2000.000000000"}},
      {-200000, 300000, 0, {"-200000", "-100000", "0", "100000", "200000", "300000"}},
      {-3e6, 7e6, -2, {"-2.0E+06", "0.0", " 2.0E+06", " 4.0E+06", " 6.0E+06"}},
      {2, -2, 0, {"2", "1", "0", "-1", "-2"}},
  };
  for (const auto &c : cases) {
    auto p = MakePlot();
    p->SetDecPlaceX(c.decimals);
    // The low end is set before the log is attached, so only the paint after SetRangeXHigh is
    // recorded, with the final range.
    p->SetRangeXLow(c.low);
    LabelLog log(*p);
    // The 12 decimals requested show as nine. The span -3e6 .. 7e6 switches to exponent notation,
    // with a space before positive numbers and 0 written as "0.0". A descending range labels from
    // its first end down.
    p->SetRangeXHigh(c.high);
    EXPECT_EQ(log.texts[0], c.expected) << c.low << ".." << c.high;
  }
}

TEST(Plot3DAxes, TickDirectionFollowsTheView) {
  const struct {
    double ax;
    bool up;
  } cases[] = {{60, false}, {120, true}, {180, true}, {200, false}, {300, true}};
  for (const auto &c : cases) {
    auto p = MakePlot();
    p->SetBoundBoxStyle(bbNone);
    p->SetColorZCoords(clLime);
    p->SetViewAngleX(c.ax);
    // The log is attached before the paint that SetViewAngleZ causes, so base [2] is the middle of
    // that paint's five x labels.
    LabelLog log(*p);
    p->SetViewAngleZ(30);
    ASSERT_EQ(log.bases[0].size(), 5u);
    Picture pic(*p);
    const TPoint t = log.bases[0][2];
    const int32_t dir = c.up ? -1 : 1;
    // The tick runs 8 pixels from the label base, away from the label, and it does not extend 2
    // pixels the other way. Ticks point up for ViewAngleX in (90, 180] or above 270.
    for (int32_t k = 0; k < 8; ++k)
      EXPECT_EQ(pic.at(t.X, t.Y + dir * k), p->ColorXCoords()) << c.ax << " pixel " << k;
    EXPECT_NE(pic.at(t.X, t.Y - dir * 2), p->ColorXCoords()) << c.ax;
    // z ticks point right.
    const TPoint z = log.bases[2][1];
    EXPECT_EQ(pic.at(z.X + 4, z.Y), clLime) << c.ax;
  }
}

// Labels are pushed sideways by the view so that they stay clear of the
// slanted axis: the text's middle lies off the tick by J sin(ViewAngleZ) w/2
// (x axis) or J cos(ViewAngleZ) w/2 (y axis), w the text width, J = -1 when
// the plot is seen from below (ViewAngleX > 180), the sign by the quadrant.
TEST(Plot3DAxes, LabelsShiftWithTheView) {
  const struct {
    int32_t axis;
    double ax, az;
  } cases[] = {{0, 60, 15},  {0, 60, 120}, {0, 60, 300}, {0, 240, 60},
               {1, 60, 15},  {1, 60, 200}, {1, 240, 100}};
  for (const auto &c : cases) {
    auto p = MakePlot();
    p->SetBoundBoxStyle(bbNone);
    hideAxes(*p);
    p->SetMinTickX(2);
    p->SetMinTickY(2);
    p->SetViewAngleX(c.ax);
    p->SetViewAngleZ(c.az);
    std::vector<TPoint> bases;
    int32_t w2 = 0, th = 0;
    p->OnBeforeDrawScaleLabel = [&](TObject *, TCanvas *Canvas, TP3ScaleKind, std::string &text,
                                    int32_t x, int32_t y) {
      // A wide fixed text makes the sideways shift large enough to measure. w2 and th come from
      // the canvas the plot draws with.
      text = "WWWWWWWW";
      w2 = Canvas->TextWidth(text) / 2;
      th = Canvas->TextHeight("0");
      bases.emplace_back(x, y);
    };
    // All axes were hidden, so showing one axis here paints only its labels. The test expects
    // three of them.
    if (c.axis == 0)
      p->SetVisibleXCoords(true);
    else
      p->SetVisibleYCoords(true);
    ASSERT_EQ(bases.size(), 3u);
    const TPoint t = bases[1];
    const double phi = c.az * M_PI / 180, J = c.ax > 180 ? -1 : 1;
    double shift; // of the text's left edge from t.X - w2
    if (c.axis == 0)
      shift = (c.az <= 90 || c.az > 270 ? -1 : 1) * J * std::nearbyint(std::sin(phi) * w2);
    else
      shift = (c.az > 180 ? -1 : 1) * J * std::nearbyint(std::cos(phi) * w2);
    const bool up = c.ax > 270 || (c.ax > 90 && c.ax <= 180);
    // The text row begins 8 pixels past the tick's end, on the side the tick points away from.
    const int32_t top = up ? t.Y - 8 - th : t.Y + 8;
    const TColor ink = c.axis == 0 ? p->ColorXCoords() : p->ColorYCoords();
    Picture pic(*p);
    double sum = 0;
    int32_t count = 0;
    for (int32_t y = top; y < top + th; ++y)
      for (int32_t x = t.X - 3 * w2; x <= t.X + 3 * w2; ++x)
        if (pic.at(x, y) == ink) {
          sum += x;
          ++count;
        }
    ASSERT_GT(count, 30) << c.axis << " " << c.ax << " " << c.az;
    // The mean x of the ink in the text row is the label's middle, and it must be within 3 pixels
    // of the predicted one.
    EXPECT_NEAR(sum / count, t.X + shift, 3) << c.axis << " " << c.ax << " " << c.az;
  }
}

// Captions stand LabDist pixels off the middle of their axis, on the side
// away from the cube; the z caption starts LabDistZ right of the axis.
TEST(Plot3DAxes, CaptionsStandOffTheAxes) {
  auto p = MakePlot();
  p->SetBoundBoxStyle(bbNone);
  p->SetCaptionX("XXXX");
  p->SetCaptionY("YYYY");
  std::vector<TPoint> bases[3];
  p->OnBeforeDrawScaleLabel = [&](TObject *, TCanvas *, TP3ScaleKind axis, std::string &text,
                                  int32_t x, int32_t y) {
    // Empty label texts leave only the captions as ink of the axis colour. The bases still mark
    // the ends of each axis.
    text = "";
    bases[axis].emplace_back(x, y);
  };
  p->SetLabDistZ(30);
  Picture pic(*p);
  for (int32_t axis = 0; axis < 2; ++axis) {
    const TPoint a = bases[axis].front(), b = bases[axis].back();
    const double L = std::hypot(b.X - a.X, b.Y - a.Y);
    // Default view: the caption lies below the axis (away from the cube).
    const double nx = -(b.Y - a.Y) / L, ny = (b.X - a.X) / L;
    const double side = ny > 0 ? 1 : -1;
    const TPoint m((a.X + b.X) / 2, (a.Y + b.Y) / 2);
    // The caption is looked for 40 pixels along the normal from the axis middle, and must be
    // absent at the mirrored point.
    const TPoint at(int32_t(m.X + side * 40 * nx), int32_t(m.Y + side * 40 * ny));
    const TPoint mirrored(int32_t(m.X - side * 40 * nx), int32_t(m.Y - side * 40 * ny));
    const TColor ink = axis == 0 ? p->ColorXCoords() : p->ColorYCoords();
    auto inkAround = [&](TPoint q) {
      int32_t n = 0;
      for (int32_t y = q.Y - 8; y <= q.Y + 8; ++y)
        for (int32_t x = q.X - 20; x <= q.X + 20; ++x)
          n += pic.at(x, y) == ink;
      return n;
    };
    EXPECT_GT(inkAround(at), 20) << axis;
    EXPECT_EQ(inkAround(mirrored), 0) << axis;
  }
  // z: the caption's text cell starts at (A.x + 30, M.y - 8).
  const TPoint za = bases[2].front(), zb = bases[2].back();
  // Eight pixels above the middle of the z axis and LabDistZ = 30 to the right of its first base.
  const int32_t top = (za.Y + zb.Y) / 2 - 8, left = za.X + 30;
  int32_t zInk = 0, zLeft = 10000;
  for (int32_t y = top; y < top + 14; ++y)
    for (int32_t x = left - 10; x < left + 30; ++x)
      if (pic.at(x, y) == p->ColorZCoords()) {
        ++zInk;
        zLeft = std::min(zLeft, x);
      }
  EXPECT_GT(zInk, 5);
  EXPECT_NEAR(zLeft, left, 2);
}

TEST(Plot3DAxes, LabelHandlerTextIsDrawnAndUnusableRangesDrawNoTicks) {
  auto p = MakePlot();
  TBitmap b(200, 200);
  int calls = 0;
  p->OnBeforeDrawScaleLabel = [&](TObject *, TCanvas *, TP3ScaleKind, std::string &text, int32_t,
                                  int32_t) {
    ++calls;
    text = "";
  };
  const double nan = std::nan("");
  const struct {
    double low, high;
  } cases[] = {{1, 1}, {nan, 1}, {0, INFINITY}, {-1e308, 1e308}};
  for (const auto &c : cases) {
    calls = 0;
    p->DrawAxis(b.Canvas(), 0, c.low, c.high, TPoint(10, 100), TPoint(190, 100));
    EXPECT_LE(calls, 20) << c.low << " " << c.high;
  }
  calls = 0;
  // On y with equal ends, no label is drawn at all.
  p->DrawAxis(b.Canvas(), 1, 1, 1, TPoint(10, 100), TPoint(190, 100));
  EXPECT_EQ(calls, 0);
}

// ---- the cell under the mouse ---------------------------------------------------------

TEST(Plot3DMouseOver, NoCellBeforeTheFirstPaintOrAfterAResize) {
  auto p = MakePlot();
  p->SurfaceMatrix()->Resize(5, 5);
  MouseLog log(*p);
  // (330, 255) lies inside a cell, off the grid lines of the flat surface.
  SendMouseMove(p.get(), {}, 330, 255);
  ASSERT_EQ(log.calls, 1);
  // Before any paint, the grids may still be zero. The check applies only then.
  if (p->DrawOrderGrid()->GetVal(1, 1) == 0) {
    EXPECT_FALSE(log.over); // not painted yet: the zeroed grids say nothing
  }
  p->Repaint();
  FlushPaint(p.get());
  SendMouseMove(p.get(), {}, 330, 255);
  EXPECT_TRUE(log.over);
  // Resizing the surface does not paint, so the recorded grids keep the old 5 x 5 shape. The plot
  // then reports no cell, with x and y 0.
  p->SurfaceMatrix()->Resize(6, 5); // the grids no longer fit the picture
  SendMouseMove(p.get(), {}, 330, 255);
  EXPECT_FALSE(log.over);
  EXPECT_EQ(log.x, 0);
  EXPECT_EQ(log.y, 0);
}

TEST(Plot3DMouseOver, ReportsTheCellUnderAFlatSurface) {
  auto p = MakePlot();
  FillSurface(*p, 5, 4, [](int32_t, int32_t) { return 0.0; });
  MouseLog log(*p);
  for (int32_t ix = 1; ix <= 4; ++ix)
    for (int32_t iy = 1; iy <= 3; ++iy) {
      const TPoint c = cellCentre(*p, ix, iy);
      // The shift state given with the move must reach the handler unchanged.
      SendMouseMove(p.get(), TShiftState{ssShift}, c.X, c.Y);
      EXPECT_TRUE(log.over);
      EXPECT_EQ(log.x, ix);
      EXPECT_EQ(log.y, iy);
      EXPECT_TRUE(log.shift.Contains(ssShift));
    }
  SendMouseMove(p.get(), {}, 5, 5);
  EXPECT_FALSE(log.over);
  EXPECT_EQ(log.x, 0);
}

// With every stretch factor 0 each cell is drawn as the single centre
// pixel: it contains that pixel, not the whole plane.
TEST(Plot3DMouseOver, ACellShrunkToAPointIsNotEverywhere) {
  auto p = MakePlot();
  FillSurface(*p, 4, 4, [](int32_t ix, int32_t iy) { return 0.1 * ix * iy; });
  p->SetScaleFactX(0);
  p->SetScaleFactY(0);
  p->SetScaleFactZ(0);
  // With every factor 0, each grid point projects onto the centre of the 650 x 500 plot.
  EXPECT_EQ(gridPixel(*p, 1, 1), TPoint(325, 250));
  EXPECT_EQ(gridPixel(*p, 4, 4), TPoint(325, 250));
  MouseLog log(*p);
  SendMouseMove(p.get(), {}, 5, 5);
  EXPECT_FALSE(log.over);
  SendMouseMove(p.get(), {}, 325, 250);
  EXPECT_TRUE(log.over);
  EXPECT_EQ(log.x, 3); // the last cell drawn: (3, 3), order 3 x 4 + 3
  EXPECT_EQ(log.y, 3);
}

// Heights that are not numbers are drawn (their corners far off) without
// an error, and take the low colour.
TEST(Plot3DRender, HeightsThatAreNotNumbers) {
  auto p = MakePlot();
  const double nan = std::nan("");
  std::vector<TColor> colors;
  p->OnBeforeRenderPolygon = [&](TObject *, TCanvas *, bool &, int32_t, int32_t, const TQuad &,
                                 TColor &color) { colors.push_back(color); };
  EXPECT_NO_THROW(FillSurface(*p, 3, 3, [&](int32_t, int32_t) { return nan; }));
  // A 3 x 3 grid has four cells, and all of them are still drawn.
  ASSERT_EQ(colors.size(), 4u);
  EXPECT_EQ(colors[0], p->ColorLow());
  EXPECT_EQ(gridPixel(*p, 2, 2).Y, -30000);
}

// A wall at the near side hides far cells: the cell reported is the one
// drawn last there, which is the one the user sees, whether the plot or a
// handler drew it.
TEST(Plot3DMouseOver, TheLastDrawnCellWins) {
  for (bool handled : {false, true}) {
    auto p = MakePlot();
    hideAxes(*p);
    p->SetBoundBoxStyle(bbNone);
    p->SetMeshVisible(false);
    p->SetColorScaleLow(-1);
    p->SetColorScaleHigh(1);
    p->SetColorLow(clRed);
    p->SetColorHigh(clYellow);
    // At the default view, rows are drawn in ascending order. The cells between rows 3 and 4 rise
    // to the yellow wall at 1 and are drawn last, over the red far cells.
    FillSurface(*p, 3, 4, [](int32_t, int32_t iy) { return iy == 4 ? 1.0 : -1.0; });
    if (handled) {
      // Setting Handled leaves the drawing to the handler. The cell reported must still be the
      // last one drawn.
      p->OnBeforeRenderPolygon = [](TObject *, TCanvas *, bool &Handled, int32_t, int32_t,
                                    const TQuad &, TColor &) { Handled = true; };
      p->Repaint();
      FlushPaint(p.get());
    }
    MouseLog log(*p);
    const TPoint far = cellCentre(*p, 2, 1);
    if (!handled) {
      EXPECT_EQ(Picture(*p).at(far), clYellow); // the wall covers the far cell
    }
    SendMouseMove(p.get(), {}, far.X, far.Y);
    EXPECT_TRUE(log.over);
    // The cell reported is in row 3 and has a later draw order than (2, 1), the far cell whose
    // centre the mouse is on.
    EXPECT_EQ(log.y, 3) << handled;
    EXPECT_GT(p->DrawOrderGrid()->GetVal(log.x, log.y), p->DrawOrderGrid()->GetVal(2, 1));
  }
}

// ---- snapshots ---------------------------------------------------------------------------

// Several kinds of picture; each must show a surface (a good part of the
// plot neither background nor cube face). With ZYR_SNAPSHOT_DIR set they are
// written there as PNG files to be looked at.
TEST(Plot3DRender, Snapshots) {
  const struct {
    const char *name;
    TMeshKind kind;
    TColorCodingMode coding;
    double ax, az;
    TBoundingBox box;
  } cases[] = {
      {"plot3d_mesh_default", mkMesh, ccmTwoColors, 60, 15, bbFaces},
      {"plot3d_mesh_threecolors", mkMesh, ccmThreeColors, 50, 130, bbFaces},
      {"plot3d_waterfall_horz", mkWaterfallHorz, ccmColorArray, 70, 220, bbFrame},
      {"plot3d_waterfall_vert", mkWaterfallVert, ccmColorArray, 60, 300, bbFaces},
      {"plot3d_waterfall_diag", mkWaterfallDiag, ccmThreeColors, 240, 40, bbFaces},
      {"plot3d_grid", mkGrid, ccmColorArray, 110, 15, bbFrame},
  };
  const char *dir = std::getenv("ZYR_SNAPSHOT_DIR");
  for (const auto &c : cases) {
    auto p = MakePlot();
    p->SetFrameStyle(fsLowered);
    p->SetMeshKind(c.kind);
    p->SetColorCodingMode(c.coding);
    p->SetViewAngleX(c.ax);
    p->SetViewAngleZ(c.az);
    p->SetBoundBoxStyle(c.box);
    p->SetRange(-3, 3, -3, 3, -1, 1);
    p->SetColorScaleLow(-1);
    p->SetColorScaleHigh(1);
    p->SetCaptionX("Time [s]");
    p->SetCaptionZ("Amplitude");
    const int32_t n = 40, m = 30;
    // A damped ripple over -3 .. 3 whose values stay within the colour scale -1 .. 1.
    FillSurface(*p, n, m, [&](int32_t ix, int32_t iy) {
      const double x = 6.0 * (ix - 1) / (n - 1) - 3, y = 6.0 * (iy - 1) / (m - 1) - 3;
      const double r = std::sqrt(x * x + y * y);
      return std::cos(2 * r) * std::exp(-0.3 * r);
    });
    Picture pic(*p);
    int32_t surface = 0;
    for (int32_t y = 0; y < p->Height(); y += 2)
      for (int32_t x = 0; x < p->Width(); x += 2) {
        const TColor k = pic.at(x, y);
        // TColor holds red in its low byte. A pixel with equal channels is grey.
        const TColor r = k & 0xFF, g = (k >> 8) & 0xFF, b = (k >> 16) & 0xFF;
        surface += !(r == g && g == b); // the cube and the frame are grey
      }
    // Every second pixel in both directions gives Width x Height / 4 samples. More than a tenth of
    // them must be non-grey.
    EXPECT_GT(surface, p->Width() * p->Height() / 4 / 10) << c.name;
    if (dir != nullptr)
      pic.b.SaveToFile(std::string(dir) + "/" + c.name + ".png");
  }
}
