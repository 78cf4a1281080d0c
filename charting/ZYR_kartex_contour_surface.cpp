// The contour plot's surface: the estimated grid written straight into the
// 32-bit pixels of the chart-area bitmap as iso dots or colour cells, then
// the masked pivots combined in through three work bitmaps.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

namespace {

// Subdivisions of a cell for iso dots, and at most for colour cells.
constexpr int32_t kDotSteps = 5;
constexpr int32_t kMaxSubCells = 5;

// A colour as the bitmap stores it: bytes blue, green, red, 255.
uint32_t pixelValue(TColor Color) {
  const uint32_t v = uint32_t(ColorToRGB(Color));
  return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// Round of a value in 0 .. 2^31: to nearest, halves to even. Adding and
// taking away 1.5 x 2^52 rounds in the current rounding mode, which the
// library never changes from to-nearest; cheaper than a library call.
inline int32_t roundIndex(double r) {
  constexpr double Shift = 0x1.8p52;
  return int32_t((r + Shift) - Shift);
}

// The pixels of the target bitmap, taken afresh after every host handler
// (which may resize the bitmap or draw on its canvas).
struct PixelTarget {
  TBitmap *B = nullptr;
  uint8_t *Bits = nullptr;
  int64_t Stride = 0;
  int64_t W = 0, H = 0;
  // A bitmap of a pixel ratio other than 1: R device pixels per pixel, DW x
  // DH device pixels; each pixel is written as its block of device pixels.
  double R = 1;
  int64_t DW = 0, DH = 0;
  void take() {
    B->Canvas()->EndPaint();
    W = B->Width();
    H = B->Height();
    R = B->PixelRatio();
    DW = int64_t(std::ceil(double(W) * R - 1e-9));
    DH = int64_t(std::ceil(double(H) * R - 1e-9));
    Bits = W > 0 && H > 0 ? B->ScanLine(0) : nullptr;
    Stride = B->BytesPerLine();
  }
  void put(int64_t X, int64_t Y, uint32_t V) {
    if (R != 1) {
      fill(X, X, Y, Y, V);
      return;
    }
    if (X >= 0 && X < W && Y >= 0 && Y < H)
      std::memcpy(Bits + Y * Stride + 4 * X, &V, 4);
  }
  // The device pixels from pixel A to pixel B (inclusive) along an axis of
  // N pixels and D device pixels.
  void device(int64_t &A, int64_t &B1, int64_t N, int64_t D) const {
    const int64_t b = B1 == N - 1 ? D : int64_t(std::floor(double(B1 + 1) * R + 1e-9));
    A = int64_t(std::floor(double(A) * R + 1e-9));
    B1 = std::min(b, D) - 1;
  }
  // Every pixel with X0 <= x <= X1 and Y0 <= y <= Y1 (none when reversed),
  // clipped to the bitmap.
  void fill(int64_t X0, int64_t X1, int64_t Y0, int64_t Y1, uint32_t V) {
    X0 = std::max<int64_t>(X0, 0);
    Y0 = std::max<int64_t>(Y0, 0);
    X1 = std::min<int64_t>(X1, W - 1);
    Y1 = std::min<int64_t>(Y1, H - 1);
    if (X0 > X1 || Y0 > Y1)
      return;
    if (R != 1) {
      device(X0, X1, W, DW);
      device(Y0, Y1, H, DH);
    }
    for (int64_t y = Y0; y <= Y1; ++y) {
      auto *row = reinterpret_cast<uint32_t *>(Bits + y * Stride);
      std::fill(row + X0, row + X1 + 1, V);
    }
  }
};

// One axis of layer 1's transform, giving bitmap pixels (WorldToPixel less
// the margin plus the bitmap's offset). A linear axis goes through the
// double-precision form where it certainly gives the same pixel.
struct AxisMap {
  bool Log = false;
  long double Factor = 0, Offset = 0, Anchor = 0, Below = 0;
  int64_t Shift = 0;
  double F = 0, O = 0, A = 0, S0 = 0, S1 = 0;
  void prepare() {
    F = double(Factor);
    O = double(Offset);
    A = double(Anchor);
    kxPixelSlack(F, O, A, S0, S1);
  }
  int64_t operator()(double V) const {
    int32_t p;
    if (!Log && kxLinearPixelFastDouble(V, F, O, A, S0, S1, p))
      return int64_t(p) + Shift;
    return int64_t(kxToPixel(kxAxisPixel(V, Log, Factor, Offset, Anchor, Below))) + Shift;
  }
};

// The pixel positions a column (or row) of cells needs along its axis.
struct CellSpan {
  int64_t P1 = 0, P2 = 0; // the cell's low and high end
  int32_t Sub = 1;        // sub-cells of a colour cell
  std::array<int64_t, kMaxSubCells + 1> SubEdge{};
  std::array<int64_t, kDotSteps + 1> DotLine{}; // the dot lines k = 0 .. 5
  int64_t C1 = 0, C2 = 0;                       // the centred cell's ends, ordered
};

} // namespace

bool TContourPlot::RenderSurface(TBitmap *Bitmap, int32_t Left, int32_t Top) {
  const std::shared_ptr<bool> alive = FAlive;
  if (Bitmap->PixelFormat() != pf32bit && Bitmap->PixelFormat() != pfDevice)
    Bitmap->SetPixelFormat(pf32bit);
  PixelTarget t;
  t.B = Bitmap;
  t.take();

  const int32_t nx = FNumPivotsX, ny = FNumPivotsY;
  const int32_t step = std::max(1, nx / 100);
  const TScaleProps &sx = *LayerScalePropsX(1), &sy = *LayerScalePropsY(1);
  const double xL = sx.RangeLow(), xH = sx.RangeHigh(), yL = sy.RangeLow(), yH = sy.RangeHigh();
  const double DX = (xH - xL) / (nx - 1), DY = (yH - yL) / (ny - 1);
  AxisMap mx, my;
  mx.Log = sx.Logarithmic();
  mx.Factor = FScaleFactX[1];
  mx.Offset = FOffsetX[1];
  mx.Anchor = FAnchorX[1];
  mx.Below = xH >= xL ? 0.0L : (long double)Width();
  mx.Shift = int64_t(Left) - FMarginLeft;
  my.Log = sy.Logarithmic();
  my.Factor = FScaleFactY[1];
  my.Offset = FOffsetY[1];
  my.Anchor = FAnchorY[1];
  my.Below = yH >= yL ? (long double)Height() : 0.0L;
  my.Shift = int64_t(Top) - FMarginTop;
  mx.prepare();
  my.prepare();

  // Pixel positions per column and per row of cells.
  const auto spans = [](int32_t N, double Low, double High, double D, const AxisMap &m) {
    std::vector<CellSpan> s(size_t(N) + 1);
    for (int32_t i = 1; i <= N; ++i) {
      CellSpan &c = s[size_t(i)];
      const double v0 = Low + (High - Low) * (i - 1) / (N - 1);
      c.P1 = m(v0);
      c.P2 = m(v0 + D);
      c.Sub = int32_t(std::clamp<int64_t>(std::llabs(c.P1 - c.P2), 1, kMaxSubCells));
      for (int32_t k = 0; k <= c.Sub; ++k)
        c.SubEdge[size_t(k)] = m(v0 + k * D / c.Sub);
      for (int32_t k = 0; k <= kDotSteps; ++k)
        c.DotLine[size_t(k)] = m(v0 + k * D / kDotSteps);
      c.C1 = m(v0 - D / 2);
      c.C2 = m(v0 + D / 2);
      if (c.C1 > c.C2)
        std::swap(c.C1, c.C2);
    }
    return s;
  };
  const std::vector<CellSpan> cols = spans(nx, xL, xH, DX, mx);
  const std::vector<CellSpan> rows = spans(ny, yL, yH, DY, my);

  // The colour table as pixel values; entry 0 repeats entry 1 (the
  // table's reader holds indices to 1..Size).
  const int32_t S = FColorArray->Size();
  std::vector<uint32_t> lut(size_t(S) + 1);
  for (int32_t i = 1; i <= S; ++i)
    lut[size_t(i)] = pixelValue(FColorArray->ColorElem(i));
  lut[0] = lut[1];
  const double lo = FIsoLow, span = FIsoHigh - FIsoLow;
  // Index of a value on the table, for the colour cells: 1 up to IsoLow.
  const auto surfaceIndex = [&](double v) {
    if (!(v > lo))
      return 1;
    double r = (v - lo) / span * S;
    if (!(r <= S))
      r = S;
    return r >= 0 ? roundIndex(r) : 0;
  };

  const TMatrix &Z = *FZGrid;
  const TByteMatrix &M = *FMaskGrid;
  const bool interpolating = FPlotMode <= cpmColorSurface;
  const auto progress = [&](int32_t Base, int32_t ix) {
    if (ix % step != 0 || !OnProgress)
      return true;
    OnProgress(this, int32_t(Round(15.0 * ix / nx)) + Base);
    if (!*alive)
      return false;
    t.take();
    return true;
  };

  // ---- phase 1: the cells by mode ----
  if (interpolating) {
    // The levels IsoLow + k IsoDist, k = 0 .. n - 1.
    const double dist = FIsoDist;
    const double nLevels = dist > 0 ? std::nearbyint(span / dist) : 0;
    const int64_t n = nLevels > 0 ? int64_t(std::min(nLevels, 0x1p50)) : 0;
    const bool mono = FPlotMode == cpmMonoDots;
    const double perDist = n > 0 ? 1 / dist : 0;
    // Colour of level k (ColorArray[1] for mono dots); a table when the
    // levels are few enough.
    const auto levelColor = [&](int64_t k) {
      if (mono)
        return lut[1];
      const double Q = lo + k * dist;
      double r = (Q - lo) * S / span;
      r = r >= 1 ? std::min<double>(r, S) : 1;
      return lut[size_t(roundIndex(r))];
    };
    std::vector<uint32_t> levelColors(size_t(std::min<int64_t>(n, 1 << 16)));
    for (size_t k = 0; k < levelColors.size(); ++k)
      levelColors[k] = levelColor(int64_t(k));
    // The first level above a (n when none): the arithmetic's guess,
    // corrected by the levels themselves (a few steps; where the spacing
    // is below the precision of the levels the callers check each level).
    const auto firstAbove = [&](double a) -> int64_t {
      const double f = (a - lo) * perDist;
      if (!(f < double(n)))
        return n;
      int64_t k = f < 0 ? 0 : int64_t(f) + 1;
      for (int i = 0; i < 4 && k > 0 && lo + (k - 1) * dist > a; ++i)
        --k;
      for (int i = 0; i < 4 && k < n && lo + k * dist <= a; ++i)
        ++k;
      return k;
    };
    // Whether a level lies strictly between a and b; k0 the first.
    const auto anyBetween = [&](double a, double b, int64_t &k0) {
      if (!(a < b) || n == 0)
        return false;
      k0 = firstAbove(a);
      return k0 < n && lo + k0 * dist < b;
    };
    // Calls Dot(Q, colour) for every level strictly between A and B. A
    // line that crosses more levels than it could show in pixels visits
    // an even selection of them.
    const auto crossings = [&](double A, double B, int64_t Pixels, auto &&Dot) {
      const double a = std::min(A, B), b = std::max(A, B);
      int64_t k0 = 0;
      if (!anyBetween(a, b, k0))
        return;
      const double g = (b - lo) * perDist;
      const int64_t k1 = g >= double(n - 1) ? n - 1 : int64_t(g) + 1;
      const int64_t most = 64 + 4 * Pixels;
      const int64_t stride = k1 - k0 + 1 > most ? (k1 - k0 + 1) / most + 1 : 1;
      for (int64_t k = k0; k <= k1; k += stride) {
        const double Q = lo + k * dist;
        if (Q <= a)
          continue;
        if (Q >= b)
          break;
        Dot(Q, size_t(k) < levelColors.size() ? levelColors[size_t(k)] : levelColor(k));
      }
    };
    // Colour indices of the pivots of the current and the next column.
    std::vector<uint32_t> colorHere(size_t(ny) + 2), colorNext(size_t(ny) + 2);
    const auto columnColors = [&](int32_t ix, std::vector<uint32_t> &out) {
      for (int32_t iy = 1; iy <= ny; ++iy)
        out[size_t(iy)] = lut[size_t(surfaceIndex(Z.GetVal(ix, iy)))];
    };
    if (FPlotMode == cpmColorSurface)
      columnColors(1, colorNext);
    for (int32_t ix = 1; ix <= nx - 1; ++ix) {
      if (!progress(70, ix))
        return false;
      const CellSpan &cx = cols[size_t(ix)];
      const double X0 = xL + (xH - xL) * (ix - 1) / (nx - 1);
      if (FPlotMode == cpmColorSurface) {
        std::swap(colorHere, colorNext);
        columnColors(ix + 1, colorNext);
      }
      for (int32_t iy = 1; iy <= ny - 1; ++iy) {
        const uint8_t mask = M.GetByte(ix, iy);
        if (mask != 0 && mask != 255)
          continue;
        const CellSpan &cy = rows[size_t(iy)];
        const double z00 = Z.GetVal(ix, iy), z10 = Z.GetVal(ix + 1, iy);
        const double z01 = Z.GetVal(ix, iy + 1), z11 = Z.GetVal(ix + 1, iy + 1);
        if (FPlotMode == cpmColorSurface) {
          const uint32_t c00 = colorHere[size_t(iy)];
          if (c00 == colorNext[size_t(iy)] && c00 == colorHere[size_t(iy) + 1] &&
              c00 == colorNext[size_t(iy) + 1]) {
            t.fill(cx.P1, cx.P2, cy.P2, cy.P1, c00);
            continue;
          }
          for (int32_t i = 0; i < cx.Sub; ++i) {
            const double A = z00 + (z10 - z00) * i / cx.Sub;
            const double B = z01 + (z11 - z01) * i / cx.Sub;
            for (int32_t j = 0; j < cy.Sub; ++j) {
              const double v = A + (B - A) * j / cy.Sub;
              t.fill(cx.SubEdge[size_t(i)], cx.SubEdge[size_t(i) + 1], cy.SubEdge[size_t(j) + 1],
                     cy.SubEdge[size_t(j)], lut[size_t(surfaceIndex(v))]);
            }
          }
          continue;
        }
        // Every value of the cell lies between its corners' values.
        int64_t k0 = 0;
        if (!anyBetween(std::min(std::min(z00, z10), std::min(z01, z11)),
                        std::max(std::max(z00, z10), std::max(z01, z11)), k0))
          continue;
        const double Y0 = yL + (yH - yL) * (iy - 1) / (ny - 1);
        // Lines of constant x (not the right edge, the next cell's left).
        for (int32_t k = 0; k < kDotSteps; ++k) {
          const double A = z00 + (z10 - z00) * k / kDotSteps;
          const double B = z01 + (z11 - z01) * k / kDotSteps;
          const int64_t px = cx.DotLine[size_t(k)];
          crossings(A, B, std::llabs(cy.P2 - cy.P1), [&](double Q, uint32_t Color) {
            t.put(px, my(Y0 + (Q - A) / (B - A) * DY), Color);
          });
        }
        // Lines of constant y, both edges included.
        for (int32_t k = 0; k <= kDotSteps; ++k) {
          const double A = z00 + (z01 - z00) * k / kDotSteps;
          const double B = z10 + (z11 - z10) * k / kDotSteps;
          const int64_t py = cy.DotLine[size_t(k)];
          crossings(A, B, std::llabs(cx.P2 - cx.P1), [&](double Q, uint32_t Color) {
            t.put(mx(X0 + (Q - A) / (B - A) * DX), py, Color);
          });
        }
      }
    }
  } else {
    const bool transparent = FPlotMode == cpmColorSurfNoIpTransp;
    for (int32_t ix = 1; ix <= nx; ++ix) {
      if (!progress(70, ix))
        return false;
      const CellSpan &cx = cols[size_t(ix)];
      for (int32_t iy = 1; iy <= ny; ++iy) {
        const uint8_t mask = M.GetByte(ix, iy);
        if (mask != 0 && mask != 255)
          continue;
        const double z = Z.GetVal(ix, iy);
        int32_t i = 0;
        if (z >= lo) {
          double r = (z - lo) / span * S;
          if (!(r <= S))
            r = S;
          i = r >= 0 ? roundIndex(r) : 0;
        }
        if (i == 0 && transparent)
          continue;
        const CellSpan &cy = rows[size_t(iy)];
        t.fill(cx.C1, cx.C2, cy.C1, cy.C2, lut[size_t(i)]);
      }
    }
  }

  // ---- phase 2: masks ----
  // Three layers of the target's size, made when the first masked pivot
  // needs them: AND (white, black where a colour goes), colour (black,
  // the mask colours) and inversion (black, white where mask 255 inverts).
  std::unique_ptr<TBitmap> andLayer, colorLayer, invLayer;
  const auto layer = [&](TColor Ground) {
    auto b = std::make_unique<TBitmap>();
    b->SetPixelFormat(pf32bit);
    b->SetSize(int32_t(t.W), int32_t(t.H));
    TCanvas &c = *b->Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(Ground);
    c.Pen()->SetMode(pmCopy);
    c.FillRect(TRect(0, 0, b->Width(), b->Height()));
    return b;
  };
  const auto box = [](TBitmap &B, const TRect &R, TColor Color) {
    B.Canvas()->Brush()->SetColor(Color);
    B.Canvas()->FillRect(R);
  };
  for (int32_t ix = 1; ix <= nx; ++ix) {
    if (!progress(85, ix))
      return false;
    const CellSpan &cx = cols[size_t(ix)];
    for (int32_t iy = 1; iy <= ny; ++iy) {
      const uint8_t mask = M.GetByte(ix, iy);
      if (mask < 2)
        continue;
      if (!andLayer) {
        andLayer = layer(clWhite);
        colorLayer = layer(clBlack);
        invLayer = layer(clBlack);
      }
      // Both corners included: the larger ones moved out by one pixel.
      const CellSpan &cy = rows[size_t(iy)];
      const auto clip = [](int64_t v) {
        return int32_t(std::clamp<int64_t>(v, -1, int64_t(INT32_MAX) - 1));
      };
      const TRect r(clip(cx.C1), clip(cy.C1), clip(cx.C2) + 1, clip(cy.C2) + 1);
      if (mask == 255) {
        box(*invLayer, r, clWhite);
      } else {
        box(*andLayer, r, clBlack);
        box(*colorLayer, r, FMaskColors->ColorElem(mask));
      }
    }
  }
  if (andLayer) {
    TCanvas &c = *Bitmap->Canvas();
    const TCopyMode saved = c.CopyMode();
    c.SetCopyMode(cmSrcAnd);
    c.Draw(0, 0, andLayer.get());
    c.SetCopyMode(cmSrcPaint);
    c.Draw(0, 0, colorLayer.get());
    c.SetCopyMode(cmSrcInvert);
    c.Draw(0, 0, invLayer.get());
    c.SetCopyMode(saved);
  }
  return true;
}

} // namespace zyr
