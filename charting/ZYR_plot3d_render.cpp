// The 3D surface plot: painting (background, cube, surface cells in
// painter's order, axes, frame) and the search for the cell under the mouse
// in the grids the last paint recorded.
#include <algorithm>
#include <cmath>

#include "base/ZYR_stringl_numfmt.h"
#include "base/ZYR_zyrbase_draw.h"
#include "charting/ZYR_plot3d.h"
#include "numerics/ZYR_math1.h"

namespace zyr {

namespace {

constexpr double DegToRad = 3.14159265358979323846 / 180.0;

// Cube corner c lies at x = 150 when bit 2 is set, y = 150 for bit 1,
// z = 150 for bit 0, else at -150.
double cornerSign(int32_t c, int32_t bit) { return (c & bit) != 0 ? 1.0 : -1.0; }

// Corners of each face in polygon order (faces z+, y+, z-, y-, x+, x-).
constexpr int32_t FaceCorners[6][4] = {{1, 5, 7, 3}, {2, 3, 7, 6}, {2, 6, 4, 0},
                                       {0, 4, 5, 1}, {4, 5, 7, 6}, {0, 1, 3, 2}};
// The three faces through each corner, in drawing order.
constexpr int32_t CornerFaces[8][3] = {{5, 3, 2}, {0, 3, 5}, {1, 2, 5}, {0, 1, 5},
                                       {3, 4, 2}, {0, 3, 4}, {1, 2, 4}, {0, 4, 1}};
// The three corners joined to each corner by an edge.
constexpr int32_t CornerNeighbours[8][3] = {{1, 2, 4}, {0, 3, 5}, {0, 3, 6}, {1, 2, 7},
                                            {0, 5, 6}, {1, 4, 7}, {2, 4, 7}, {3, 5, 6}};

constexpr int32_t TickLength = 8;
constexpr size_t MaxLabelLength = 14;
// More ticks than any tick plan gives; ends the loop should the plan's
// step be lost in the precision of the range ends.
constexpr int32_t MaxTicks = 10000;

// low + (high - low) x Shade div 200 per channel, truncating.
TColor shadeColor(TColor Low, TColor High, int32_t Shade) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t lo = int32_t((uint32_t(Low) >> shift) & 0xFF);
    const int32_t hi = int32_t((uint32_t(High) >> shift) & 0xFF);
    result |= uint32_t(std::clamp(lo + (hi - lo) * Shade / 200, 0, 255)) << shift;
  }
  return TColor(result);
}

void line(TCanvas *Canvas, const TPoint &P, const TPoint &Q) {
  Canvas->MoveTo(P.X, P.Y);
  Canvas->LineTo(Q.X, Q.Y);
}

} // namespace

double TPlot3D::cornerDepth(int32_t c) const {
  return cornerSign(c, 4) * FRot[2][0] + cornerSign(c, 2) * FRot[2][1] +
         cornerSign(c, 1) * FRot[2][2];
}

TPoint TPlot3D::cornerPixel(int32_t c) const {
  return project(FCube[c][0], FCube[c][1], FCube[c][2]);
}

// ---- Paint ------------------------------------------------------------------------

void TPlot3D::Paint() { paintPlot(); }

void TPlot3D::paintPlot() {
  if (FSuppressPaint || !Visible() || FInPaint)
    return; // a handler changed a setting while the plot draws: no second paint
  const int32_t w = Width(), h = Height();
  if (w <= 0 || h <= 0)
    return;
  struct Guard {
    bool &f;
    explicit Guard(bool &flag) : f(flag) { f = true; }
    ~Guard() { f = false; }
  } guard(FInPaint);

  FBitmap->SetPixelRatio(PixelRatio());
  FBitmap->SetSize(w, h);
  TCanvas *c = FBitmap->Canvas();
  c->Font()->Assign(Font());
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetMode(pmCopy);
  c->Pen()->SetWidth(1);
  c->Brush()->SetStyle(bsSolid);
  c->Pen()->SetColor(FColorBakGnd);
  c->Brush()->SetColor(FColorBakGnd);
  c->FillRect(TRect(0, 0, w, h));
  if (ComponentState().Contains(csDesigning)) {
    const TColor bk = ColorToRGB(FColorBakGnd);
    const int32_t r = bk & 0xFF, g = (bk >> 8) & 0xFF, b = (bk >> 16) & 0xFF;
    c->Font()->SetColor(r * r + g * g + b * b > 50000 ? clBlack : clWhite);
    c->Brush()->SetStyle(bsClear);
    c->TextOut(10, 10, "Plot3D");
  } else {
    RenderPlot3D(c);
  }
  DrawFrame(c, FFrameStyle, 0, 0, w - 1, h - 1, 0xFFFFFF, 0xC0C0C0, 0x808080, clBlack, FColorFrame);
  Canvas()->Draw(0, 0, FBitmap.get());
}

// ---- RenderPlot3D ------------------------------------------------------------------

void TPlot3D::RenderPlot3D(TCanvas *Canvas) {
  // s: the corner with the smallest depth (the first on ties); o opposite.
  int32_t s = 0;
  for (int32_t c = 1; c < 8; ++c)
    if (cornerDepth(c) < cornerDepth(s))
      s = c;
  const int32_t o = 7 - s;

  drawCube(Canvas, o, s);
  drawSurface(Canvas);
  if (FBoundBoxStyle != bbNone) {
    Canvas->Pen()->SetColor(FColorCubeFrame);
    for (int32_t nb : CornerNeighbours[o])
      line(Canvas, cornerPixel(o), cornerPixel(nb));
  }
  drawAxes(Canvas, o);
  if (OnDataRendered)
    OnDataRendered(this, Canvas);
}

void TPlot3D::drawCube(TCanvas *Canvas, int32_t o, int32_t s) {
  if (FBoundBoxStyle == bbNone)
    return;
  Canvas->Pen()->SetColor(FColorCubeFrame);
  const TColor low = ColorToRGB(FColorCubeFaceLow), high = ColorToRGB(FColorCubeFaceHigh);
  for (int32_t f : CornerFaces[o]) {
    TPoint pts[4];
    double h = 0;
    for (int i = 0; i < 4; ++i) {
      pts[i] = cornerPixel(FaceCorners[f][i]);
      h += cornerDepth(FaceCorners[f][i]);
    }
    if (FBoundBoxStyle == bbFrame) {
      Canvas->Brush()->SetStyle(bsClear);
    } else {
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Brush()->SetColor(shadeColor(low, high, int32_t(Round(50 * h))));
    }
    Canvas->Polygon(pts, 4);
  }
  Canvas->Pen()->SetColor(FColorCubeHidLin);
  for (int32_t nb : CornerNeighbours[s])
    line(Canvas, cornerPixel(s), cornerPixel(nb));
}

// Cells from the far side to the near one: the loops run up or down by the
// view angles, and every cell's corners record their pixel and the cell's
// sequence number.
void TPlot3D::drawSurface(TCanvas *Canvas) {
  const int32_t n = FSurfaceMatrix->NrOfColumns(), m = FSurfaceMatrix->NrOfRows();
  for (TIntMatrix *g : {FScreenX, FScreenY, FDrawOrder})
    if (g->NrOfColumns() != n || g->NrOfRows() != m)
      g->Resize(n, m);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(FColorHigh);
  Canvas->Pen()->SetColor(FColorMesh);

  // Every grid point's pixel, once: the cells share their corners.
  for (int32_t ix = 1; ix <= n; ++ix) {
    const double x = gridModelX(ix);
    for (int32_t iy = 1; iy <= m; ++iy) {
      const TPoint p = project(x, gridModelY(iy), modelZ(FSurfaceMatrix->GetVal(ix, iy)));
      FScreenX->SetVal(ix, iy, p.X);
      FScreenY->SetVal(ix, iy, p.Y);
    }
  }

  const double ax = FViewAngle[0], az = FViewAngle[2];
  const bool rowsUp = (ax > 180) != (az < 90 || az > 270);
  const bool colsUp = (ax > 180) == (az > 180);
  for (int32_t kr = 1; kr <= m - 1; ++kr) {
    const int32_t iy = rowsUp ? kr : m - kr;
    for (int32_t kc = 1; kc <= n - 1; ++kc) {
      const int32_t ix = colsUp ? kc : n - kc;
      const int32_t cx[4] = {ix, ix + 1, ix + 1, ix};
      const int32_t cy[4] = {iy, iy, iy + 1, iy + 1};
      const int32_t order[4] = {(kr - 1) * n + kc, (kr - 1) * n + kc + 1, kr * n + kc + 1,
                                kr * n + kc};
      TQuad quad;
      double zmax = 0, zsum = 0;
      for (int i = 0; i < 4; ++i) {
        quad[i] = TPoint(FScreenX->GetVal(cx[i], cy[i]), FScreenY->GetVal(cx[i], cy[i]));
        FDrawOrder->SetVal(cx[i], cy[i], order[i]);
        const double z = FSurfaceMatrix->GetVal(cx[i], cy[i]);
        zmax = i == 0 ? z : std::max(zmax, z);
        zsum += z;
      }
      TColor color = CalcColor(FColorCodeAvg ? zsum / 4 : zmax);
      bool handled = false;
      if (OnBeforeRenderPolygon)
        OnBeforeRenderPolygon(this, Canvas, handled, ix, iy, quad, color);
      if (handled)
        continue;
      Canvas->Brush()->SetColor(color);
      if (!FMeshVisible)
        Canvas->Pen()->SetColor(color);
      if (FMeshKind == mkMesh) {
        Canvas->Polygon(quad.data(), 4);
        continue;
      }
      Canvas->Pen()->SetColor(color);
      Canvas->Polygon(quad.data(), 4);
      Canvas->Pen()->SetColor(FColorMesh);
      switch (FMeshKind) {
      case mkWaterfallHorz:
        line(Canvas, quad[0], quad[3]);
        line(Canvas, quad[2], quad[1]);
        break;
      case mkWaterfallVert:
        line(Canvas, quad[0], quad[1]);
        line(Canvas, quad[2], quad[3]);
        break;
      case mkWaterfallDiag: line(Canvas, quad[0], quad[2]); break;
      case mkGrid:
        for (const TPoint &p : quad)
          Canvas->SetPixels(p.X, p.Y, FColorMesh);
        break;
      default: break;
      }
    }
  }
  FGridsValid = true;
}

// x and y axes along the edges of the plane z opposite to corner o, the z
// axis up the outermost vertical edge.
void TPlot3D::drawAxes(TCanvas *Canvas, int32_t o) {
  if (FVisibleCoords[0]) {
    int32_t a = o ^ 1, b = a ^ 4;
    if (FCube[a][0] > FCube[b][0])
      std::swap(a, b);
    DrawAxis(Canvas, 0, FRange[0], FRange[1], cornerPixel(a), cornerPixel(b));
  }
  if (FVisibleCoords[1]) {
    int32_t a = o ^ 1, b = a ^ 2;
    if (FCube[a][1] > FCube[b][1])
      std::swap(a, b);
    DrawAxis(Canvas, 1, FRange[2], FRange[3], cornerPixel(a), cornerPixel(b));
  }
  if (FVisibleCoords[2]) {
    int32_t a = 0;
    double best = 0;
    for (int32_t c = 0; c < 8; ++c) {
      const double v = cornerSign(c, 4) * FRot[0][0] + cornerSign(c, 2) * FRot[0][1] +
                       cornerSign(c, 1) * FRot[0][2];
      if (c == 0 || v > best) {
        best = v;
        a = c;
      }
    }
    DrawAxis(Canvas, 2, FRange[4], FRange[5], cornerPixel(a), cornerPixel(a ^ 1));
  }
}

// ---- DrawAxis ------------------------------------------------------------------------

void TPlot3D::DrawAxis(TCanvas *Canvas, int32_t Axis, double Low, double High, TPoint A, TPoint B) {
  const bool valid = Axis >= 0 && Axis <= 2;
  const TColor color = valid ? FColorCoords[size_t(Axis)] : clBlack;
  SetCanvasFontSizeScaled(Canvas, 8);
  Canvas->Pen()->SetColor(color);
  Canvas->Font()->SetColor(color);
  Canvas->Brush()->SetStyle(bsClear);
  const int32_t decimals = AutoDecPlaces(valid ? FDecPlace[size_t(Axis)] : -2, High, Low);
  const double ax = FViewAngle[0], az = FViewAngle[2];
  // Ticks point up (labels above them) when the view shows the plot from
  // below the axis plane.
  const bool ticksUp = (ax > 90 && ax <= 180) || ax > 270;

  long double first = 0, step = 0;
  uint16_t nShort = 0;
  if (std::isfinite(Low) && std::isfinite(High))
    CalcNiceTicks(Low, High, valid ? FMinTick[size_t(Axis)] : 3, first, step, nShort);
  if (step != 0 && (step > 0) != (High > Low)) {
    // Unit spacing (MinTick 0) is 1 in either direction: turned along a
    // falling axis, from the first multiple at Low or beyond it.
    step = -step;
    first = std::ceil((long double)Low / step - 0.001L) * step;
  }
  if (step != 0 && std::isfinite(double(step)) && std::isfinite(double(first))) {
    const double vFirst = double(first), dStep = double(step);
    const double dir = High > Low ? 1 : -1;
    const int32_t th = Canvas->TextHeight("0");
    const int32_t J = ax > 180 ? -1 : 1;
    const double phi = az * DegToRad;
    for (int32_t k = 0; k < MaxTicks; ++k) {
      const double v = vFirst + k * dStep;
      const double t = (v - Low) / (High - Low);
      const TPoint T(A.X + int32_t(Round(t * (B.X - A.X))), A.Y + int32_t(Round(t * (B.Y - A.Y))));
      TPoint E;
      int32_t dy;
      if (Axis == 2) {
        E = TPoint(T.X + TickLength, T.Y);
        dy = -th / 2;
      } else if (ticksUp) {
        E = TPoint(T.X, T.Y - TickLength);
        dy = -th;
      } else {
        E = TPoint(T.X, T.Y + TickLength);
        dy = 0;
      }
      line(Canvas, T, E);

      std::string text;
      if (std::fabs(v / (High - Low)) < 1e-14) {
        if (std::fabs(High - Low) <= 100000)
          text = strff(0, 1, decimals);
        else
          text = decimals != 0 ? "0.0" : "0";
      } else {
        text = strff(v, 1, decimals);
      }
      if (text.size() > MaxLabelLength)
        text.resize(MaxLabelLength);
      if (OnBeforeDrawScaleLabel)
        OnBeforeDrawScaleLabel(this, Canvas, TP3ScaleKind(Axis), text, T.X, T.Y);

      const int32_t w2 = Canvas->TextWidth(text) / 2;
      if (Axis == 0) {
        const int32_t shift = J * int32_t(Round(std::sin(phi) * w2));
        Canvas->TextOut(az <= 90 || az > 270 ? E.X - w2 - shift : E.X - w2 + shift, E.Y + dy, text);
      } else if (Axis == 1) {
        const int32_t shift = J * int32_t(Round(std::cos(phi) * w2));
        Canvas->TextOut(az > 180 ? E.X - w2 - shift : E.X - w2 + shift, E.Y + dy, text);
      } else {
        Canvas->TextOut(E.X + 3, E.Y + dy, text);
      }
      // Go on while the next tick lies no further than a thousandth of a
      // step beyond High.
      if (!(dir * 0.001 * dStep >= ((k + 1) * dStep + vFirst - High) * dir))
        break;
    }
  }

  // Caption.
  const double dx = B.X - A.X, dyAxis = B.Y - A.Y;
  const double L = std::sqrt(dx * dx + dyAxis * dyAxis);
  if (!valid || L <= 0)
    return;
  const TPoint M((A.X + B.X) / 2, (A.Y + B.Y) / 2);
  if (Axis == 2) {
    Canvas->TextOut(A.X + FLabDist[2], M.Y - 8, FCaption[2]);
    return;
  }
  const double D = (ticksUp ? 1 : -1) * double(FLabDist[size_t(Axis)]);
  const int32_t u = int32_t(Round(D * dyAxis / L)), w = int32_t(Round(D * dx / L));
  const bool plus = Axis == 0 ? (az <= 90 || az > 270) : az > 180;
  const TPoint centre = plus ? TPoint(M.X + u, M.Y - w) : TPoint(M.X - u, M.Y + w);
  const std::string &caption = FCaption[size_t(Axis)];
  Canvas->TextOut(centre.X - Canvas->TextWidth(caption) / 2,
                  centre.Y - Canvas->TextHeight(caption) / 2, caption);
}

// ---- the cell under the mouse -------------------------------------------------------

namespace {
// Sign of the side of (mx, my) to the edge P -> Q: +1 on it or to its
// right in pixel coordinates, -1 to its left.
inline int edgeSide(int64_t px, int64_t py, int64_t qx, int64_t qy, int64_t mx, int64_t my) {
  return (qx - px) * (my - py) - (qy - py) * (mx - px) >= 0 ? 1 : -1;
}
} // namespace

// A cell contains the mouse when the mouse lies on one side of all four of
// its edges (ix, iy) -> (ix, iy+1) -> (ix+1, iy+1) -> (ix+1, iy) -> (ix, iy)
// and within the cell's bounding box: a cell drawn as a single pixel or a
// line (every edge of zero length or on one line) would otherwise contain
// every point. Of the cells containing it, the one whose corner (ix, iy)
// holds the greatest drawing-order number wins (the first of equal ones).
void TPlot3D::findCellUnderMouse(TShiftState Shift, int32_t X, int32_t Y) {
  if (!OnMouseMoveOverPlot)
    return; // nobody asks
  bool found = false;
  int32_t bestX = 0, bestY = 0, bestOrder = 0;
  if (FGridsValid) {
    const int32_t n = FScreenX->NrOfColumns(), m = FScreenX->NrOfRows();
    for (int32_t ix = 1; ix <= n - 1; ++ix) {
      // Corners (ix, iy) and (ix + 1, iy); each row's far corners are the
      // next row's near ones.
      int64_t ax = FScreenX->GetVal(ix, 1), ay = FScreenY->GetVal(ix, 1);
      int64_t dx = FScreenX->GetVal(ix + 1, 1), dy = FScreenY->GetVal(ix + 1, 1);
      for (int32_t iy = 1; iy <= m - 1; ++iy) {
        const int64_t bx = FScreenX->GetVal(ix, iy + 1), by = FScreenY->GetVal(ix, iy + 1);
        const int64_t cx = FScreenX->GetVal(ix + 1, iy + 1), cy = FScreenY->GetVal(ix + 1, iy + 1);
        const bool inBox = X >= std::min(std::min(ax, bx), std::min(cx, dx)) &&
                           X <= std::max(std::max(ax, bx), std::max(cx, dx)) &&
                           Y >= std::min(std::min(ay, by), std::min(cy, dy)) &&
                           Y <= std::max(std::max(ay, by), std::max(cy, dy));
        if (inBox) {
          const int s = edgeSide(ax, ay, bx, by, X, Y);
          if (edgeSide(bx, by, cx, cy, X, Y) == s && edgeSide(cx, cy, dx, dy, X, Y) == s &&
              edgeSide(dx, dy, ax, ay, X, Y) == s) {
            const int32_t order = FDrawOrder->GetVal(ix, iy);
            if (!found || order > bestOrder) {
              found = true;
              bestOrder = order;
              bestX = ix;
              bestY = iy;
            }
          }
        }
        ax = bx;
        ay = by;
        dx = cx;
        dy = cy;
      }
    }
  }
  OnMouseMoveOverPlot(this, found, Shift, bestX, bestY);
}

} // namespace zyr
