// Drawing of single chart items onto a canvas, with the drawing state kept
// across the items of a pass (applied canvas settings, current point,
// pending polyline, duplicate-mark grid).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "base/ZYR_zyrbase_draw.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"
#include "charting/ZYR_kartex_pixels_p.h"

namespace zyr {

namespace {

std::function<void(const TPoint *, int)> &polylineHook() {
  static std::function<void(const TPoint *, int)> h;
  return h;
}

constexpr double kxPi = 3.14159265358979323846;

int32_t clampPx(int64_t v) { return int32_t(std::clamp<int64_t>(v, -kxClampPx, kxClampPx)); }

// Of the two values the larger grows by 1 (the first when equal), so that a
// shape excluding its right and bottom edge covers both end pixels.
void widen(int32_t &a, int32_t &b) {
  if (b > a)
    ++b;
  else
    ++a;
}

// Whether x and y of point 1 (First) or point 2 are pixel values under a
// coordinate mode; undefined modes are world coordinates.
void pixelAxes(uint8_t Mode, bool First, bool &XPix, bool &YPix) {
  switch (Mode) {
  case 1: XPix = YPix = true; break;
  case 2: XPix = YPix = !First; break;
  case 3: XPix = YPix = First; break;
  case 4:
    XPix = true;
    YPix = false;
    break;
  case 5:
    XPix = false;
    YPix = true;
    break;
  default: XPix = YPix = false; break;
  }
}

bool overlaps(double lo, double hi, double a, double b) {
  return hi >= std::min(a, b) && lo <= std::max(a, b);
}

template <typename T, typename F> void applyOnce(bool &Known, T &Applied, T Value, F Set) {
  if (!Known || Applied != Value) {
    Set();
    Applied = Value;
    Known = true;
  }
}

} // namespace

void SetKartexPolylineHook(std::function<void(const TPoint *, int)> Hook) {
  polylineHook() = std::move(Hook);
}

void TCustomKartex::ResetDrawingState(int32_t Left, int32_t Top) {
  TKxDrawState &d = FDraw;
  d.Canvas = nullptr;
  d.KnownPenColor = d.KnownPenStyle = d.KnownBrushColor = d.KnownFontColor = d.KnownPenWidth =
      false;
  d.Cur = TPoint(Left, Top);
  d.PolyCount = 0;
  d.RunLen = 0;
  d.LineBroken = false;
  forgetPassFacts();
  if (FAvoidDuplicateMarks) {
    d.DupDist = std::clamp(FMinDupMarkDist, 1, 3);
    d.DupCols = std::max(0, Width()) + 2 * d.DupDist;
    d.DupRows = std::max(0, Height()) + 2 * d.DupDist;
    d.DupGrid.assign(size_t(d.DupCols) * size_t(d.DupRows), -1);
  }
}

void TCustomKartex::forgetPassFacts() {
  FDraw.StampBoundsKnown = false;
  for (TKxDrawState::TLayerFacts &f : FDraw.Layers)
    f.Known = false;
}

const TCustomKartex::TKxDrawState::TLayerFacts &TCustomKartex::takeLayerFacts(int32_t Layer) {
  const size_t k = size_t(std::clamp(Layer, 1, int32_t(kxLayers)));
  TKxDrawState::TLayerFacts &f = FDraw.Layers[k];
  const TScaleProps &xs = *FScalePropsX[k - 1];
  const TScaleProps &ys = *FScalePropsY[k - 1];
  f.LinearX = !xs.Logarithmic();
  f.LinearY = !ys.Logarithmic();
  f.FactX = double(FScaleFactX[k]);
  f.OffsetX = double(FOffsetX[k]);
  f.AnchorX = double(FAnchorX[k]);
  f.FactY = double(FScaleFactY[k]);
  f.OffsetY = double(FOffsetY[k]);
  f.AnchorY = double(FAnchorY[k]);
  kxPixelSlack(f.FactX, f.OffsetX, f.AnchorX, f.SlackX0, f.SlackX1);
  kxPixelSlack(f.FactY, f.OffsetY, f.AnchorY, f.SlackY0, f.SlackY1);
  f.LoX = std::min(xs.RangeLow(), xs.RangeHigh());
  f.HiX = std::max(xs.RangeLow(), xs.RangeHigh());
  f.LoY = std::min(ys.RangeLow(), ys.RangeHigh());
  f.HiY = std::max(ys.RangeLow(), ys.RangeHigh());
  f.Known = true;
  return f;
}

inline void TCustomKartex::passWorldToPixel(int32_t Layer, const TKxDrawState::TLayerFacts &f,
                                            double X, double Y, int32_t &PX, int32_t &PY) {
  if (f.LinearX && f.LinearY &&
      kxLinearPixelFastDouble(X, f.FactX, f.OffsetX, f.AnchorX, f.SlackX0, f.SlackX1, PX) &&
      kxLinearPixelFastDouble(Y, f.FactY, f.OffsetY, f.AnchorY, f.SlackY0, f.SlackY1, PY))
    return;
  WorldToPixel(Layer, X, Y, PX, PY);
}

void TCustomKartex::CompletePolyline(TCanvas *ACanvas) {
  TKxDrawState &d = FDraw;
  flushColumnRun(ACanvas);
  if (d.PolyCount == 0)
    return;
  if (polylineHook())
    polylineHook()(d.Poly.data(), d.PolyCount);
  ACanvas->Polyline(d.Poly.data(), d.PolyCount);
  kxCleanVectorState();
  d.Cur = d.Poly[size_t(d.PolyCount - 1)];
  ACanvas->MoveTo(d.Cur.X, d.Cur.Y);
  d.PolyCount = 0;
}

void TCustomKartex::appendPolylinePoint(int32_t X, int32_t Y, TCanvas *ACanvas) {
  TKxDrawState &d = FDraw;
  if (d.PolyCount > 0 && d.Poly[size_t(d.PolyCount - 1)] == TPoint(X, Y))
    return; // a segment of no length draws nothing
  d.Poly[size_t(d.PolyCount++)] = TPoint(X, Y);
  if (d.PolyCount == int32_t(d.Poly.size())) {
    CompletePolyline(ACanvas);
    d.Poly[0] = TPoint(X, Y);
    d.PolyCount = 1;
  }
}

// A vertical segment covers its start pixel and the pixels up to its end,
// not the end itself, so the run p0, p1, .., pk of one column covers every
// pixel between its lowest and highest point except pk when pk lies
// outside the range of p0 .. pk-1. The points put in its place end at pk
// and cover exactly the same pixels.
void TCustomKartex::flushColumnRun(TCanvas *ACanvas) {
  TKxDrawState &d = FDraw;
  if (d.RunLen == 0)
    return;
  const int32_t x = d.Poly[size_t(d.PolyCount - 1)].X;
  const int32_t pk = d.RunLast;
  const int32_t lo = std::min(d.RunMin, pk), hi = std::max(d.RunMax, pk);
  d.RunLen = 0;
  if (pk < d.RunMin || pk > d.RunMax) {
    appendPolylinePoint(x, pk < d.RunMin ? hi : lo, ACanvas);
  } else if (pk == hi) {
    appendPolylinePoint(x, hi, ACanvas);
    appendPolylinePoint(x, lo, ACanvas);
  } else {
    appendPolylinePoint(x, lo, ACanvas);
    appendPolylinePoint(x, hi, ACanvas);
  }
  appendPolylinePoint(x, pk, ACanvas);
}

void TCustomKartex::breakLine(TCanvas *ACanvas) {
  CompletePolyline(ACanvas);
  FDraw.LineBroken = true;
}

inline void TCustomKartex::polylinePoint(int32_t X, int32_t Y, bool Columns, TCanvas *ACanvas) {
  TKxDrawState &d = FDraw;
  if (d.LineBroken) {
    // The first point after a gap: the line starts here.
    d.LineBroken = false;
    d.Cur = TPoint(X, Y);
    ACanvas->MoveTo(X, Y);
    return;
  }
  if (d.PolyCount == 0) {
    d.RunLen = 0;
    d.Poly[size_t(d.PolyCount++)] = d.Cur;
  }
  if (Columns) {
    const TPoint &p0 = d.Poly[size_t(d.PolyCount - 1)];
    if (X == p0.X) {
      d.Cur = TPoint(X, Y);
      // A segment of no length draws nothing.
      if (Y == (d.RunLen == 0 ? p0.Y : d.RunLast))
        return;
      if (d.RunLen == 0) {
        d.RunMin = d.RunMax = p0.Y;
      } else {
        d.RunMin = std::min(d.RunMin, d.RunLast);
        d.RunMax = std::max(d.RunMax, d.RunLast);
      }
      d.RunLast = Y;
      ++d.RunLen;
      return;
    }
  }
  flushColumnRun(ACanvas);
  appendPolylinePoint(X, Y, ACanvas);
  // The relative kinds measure from the last point given.
  d.Cur = TPoint(X, Y);
}

namespace {

bool columnRunsAllowed(TCanvas *ACanvas) {
  const TPen &pen = *ACanvas->Pen();
  return pen.Style() == psSolid && pen.Width() <= 1 && pen.Mode() == pmCopy;
}

} // namespace

void TCustomKartex::AddPolylinePoint(int32_t X, int32_t Y, TCanvas *ACanvas) {
  polylinePoint(X, Y, columnRunsAllowed(ACanvas), ACanvas);
}

inline void TCustomKartex::runMark(TCanvas *ACanvas, uint8_t MarkType,
                                   const TKxDrawState::TLayerFacts &f, int32_t Layer, double X,
                                   double Y, int64_t DX, int64_t DY) {
  if (!(X >= f.LoX && X <= f.HiX && Y >= f.LoY && Y <= f.HiY))
    return;
  int32_t px = 0, py = 0;
  passWorldToPixel(Layer, f, X, Y, px, py);
  const int32_t x = clampPx(px + DX), y = clampPx(py + DY);
  if (!stampMark(ACanvas, MarkType, x, y))
    DrawMarkOnCanvas(ACanvas, MarkType, x, y);
  FDraw.KnownFontColor = false;
}

bool TCustomKartex::drawsOn(TCanvas *ACanvas, int32_t Layer, uint8_t ItemClass, int32_t LineWidth,
                            TColor Color, TPenStyle PenStyle, const std::array<bool, 256> &Classes,
                            bool BlackWhite) const {
  const TKxDrawState &d = FDraw;
  return d.Canvas == ACanvas && d.KnownPenWidth && d.KnownPenColor && d.KnownPenStyle &&
         LayerVisible(Layer) && Classes[ItemClass] && LineWidth == d.PenWidth &&
         (BlackWhite ? TColor(0) : Color) == d.PenColor && PenStyle == d.PenStyle;
}

bool TCustomKartex::lineOn(TColor FillColor) const {
  return FDraw.KnownBrushColor && FillColor == FDraw.BrushColor;
}

bool TCustomKartex::markOn(int32_t MarkType) const {
  return FDraw.PolyCount == 0 && FDraw.RunLen == 0 && !FAvoidDuplicateMarks && MarkType >= 1 &&
         MarkType <= 51;
}

int32_t TCustomKartex::renderRun(TCanvas *ACanvas, const TkxChartItem *Items, int32_t From,
                                 int32_t Count, int32_t Layer, const std::array<bool, 256> &Classes,
                                 bool BlackWhite, int32_t Left, int32_t Top) {
  const int32_t layer = std::clamp(Layer, 1, int32_t(kxLayers));
  const int64_t dx = int64_t(Left) - FMarginLeft, dy = int64_t(Top) - FMarginTop;
  kxCleanVectorState();
  int32_t i = From;
  for (; i < Count; ++i) {
    const TkxChartItem &it = Items[i];
    if (it.CoordMode != 0 || it.Layer != Layer ||
        !drawsOn(ACanvas, it.Layer, it.ItemClass, it.LineWidth, it.Color, it.PenStyle, Classes,
                 BlackWhite))
      break;
    const TKxDrawState::TLayerFacts &f = passLayer(layer);
    if (it.Kind == kxi_LineTo) {
      if (!lineOn(it.FillColor))
        break;
      if (std::isnan(it.X1) || std::isnan(it.Y1)) {
        breakLine(ACanvas);
        continue;
      }
      int32_t px = 0, py = 0;
      passWorldToPixel(layer, f, it.X1, it.Y1, px, py);
      AddPolylinePoint(clampPx(px + dx), clampPx(py + dy), ACanvas);
    } else if (it.Kind == kxi_Mark) {
      if (!markOn(it.MarkType))
        break;
      runMark(ACanvas, uint8_t(it.MarkType), f, layer, it.X1, it.Y1, dx, dy);
    } else {
      break;
    }
  }
  return i;
}

// Points J.. (pixels known) that stay in the column of the last pending
// point, taken into its held-back run as polylinePoint takes them one by
// one: the run's range gains every point but the latest, except points
// equal to the latest at the end (polylinePoint skips a point equal to
// the one before); only whether the run is empty counts of its length.
int32_t TCustomKartex::columnStretch(const int32_t *PX, const int32_t *PY, const uint8_t *Ok,
                                     int32_t J, int32_t M) {
  TKxDrawState &d = FDraw;
  if (d.PolyCount == 0)
    return J;
  const TPoint p0 = d.Poly[size_t(d.PolyCount - 1)];
  const int32_t cx = p0.X;
  // Ok nullptr: every pixel of the batch is certain.
  int32_t k = J;
  if (Ok == nullptr)
    k = kxColumnEnd(PX, J, M, cx);
  else
    while (k < M && Ok[k] && PX[k] == cx)
      ++k;
  if (k == J)
    return J;
  const int32_t fin = PY[k - 1];
  int32_t t = k - 1;
  while (t > J && PY[t - 1] == fin)
    --t;
  const int32_t before = d.RunLen == 0 ? p0.Y : d.RunLast;
  if (t > J || fin != before) {
    int32_t lo = d.RunLen == 0 ? p0.Y : std::min(d.RunMin, d.RunLast);
    int32_t hi = d.RunLen == 0 ? p0.Y : std::max(d.RunMax, d.RunLast);
    kxValueRange(PY, J, t, lo, hi);
    d.RunMin = lo;
    d.RunMax = hi;
    d.RunLast = fin;
    d.RunLen = 1;
  }
  d.Cur = TPoint(cx, fin);
  return k;
}

// Positions of a sprite of one value gathered over a window of pixel
// columns, one bit a row for each column, and written when the window
// moves on or the run ends: where many positions share the columns, as the
// union of the sprite's pixels at all of them, found a column at a time
// from the bits of the columns the sprite reaches (each pixel written
// once); otherwise sprite by sprite. Every position was wholly inside the
// stamping bounds, and every pixel gets the one value, so the pixels are
// those of stamping each mark in turn.
struct TCustomKartex::TKxMarkUnion {
  static constexpr int32_t Cols = 64;
  // The sprite: its offsets, and by column (dx - MinDX) the rows (dy) of
  // its pixels.
  int32_t MinDX = 0, MaxDX = 0;
  std::vector<std::vector<int32_t>> Rows;
  std::vector<int64_t> Offset;
  uint32_t Value = 0;
  uint8_t *Bits = nullptr;
  int64_t Stride = 0;
  int32_t Words = 0; // bit words a column
  // The window's first column and the range of columns holding positions
  // (relative; empty when Hi < Lo).
  int32_t Base = 0, Lo = Cols, Hi = -1;
  std::vector<uint64_t> Set, Out;
  std::array<uint8_t, Cols> Used{};

  // Positions whose sprite lies wholly inside the stamping bounds: x in
  // BoxX0 .. BoxX1 - 1, y in BoxY0 .. BoxY1 - 1.
  int32_t BoxX0 = 0, BoxX1 = 0, BoxY0 = 0, BoxY1 = 0;

  TKxMarkUnion(const TKxMarkSprite &Sp, uint8_t *B, int64_t S, const TRect &Bounds)
      : MinDX(Sp.MinDX), MaxDX(Sp.MaxDX), Offset(Sp.Offset), Value(Sp.Value.front()), Bits(B),
        Stride(S), Words((Bounds.Bottom + 63) / 64), BoxX0(Bounds.Left - Sp.MinDX),
        BoxX1(Bounds.Right - Sp.MaxDX), BoxY0(Bounds.Top - Sp.MinDY),
        BoxY1(Bounds.Bottom - Sp.MaxDY) {
    Rows.resize(size_t(MaxDX - MinDX + 1));
    for (size_t i = 0; i < Sp.DX.size(); ++i)
      Rows[size_t(Sp.DX[i] - MinDX)].push_back(Sp.DY[i]);
    Set.assign(size_t(Cols) * size_t(Words), 0);
    Out.assign(size_t(Words), 0);
  }

  // X's column in the window of Cols columns, the gathered ones written
  // out first when X lies outside it (the window then starts at X).
  int32_t windowColumn(int32_t X) {
    if (Hi >= Lo && (X < Base || X >= Base + Cols))
      flush();
    if (Hi < Lo)
      Base = X;
    return X - Base;
  }

  void add(int32_t X, int32_t Y) {
    const int32_t c = windowColumn(X);
    Set[size_t(c) * size_t(Words) + (size_t(Y) >> 6)] |= uint64_t(1) << (Y & 63);
    Used[size_t(c)] = 1;
    Lo = std::min(Lo, c);
    Hi = std::max(Hi, c);
  }

  // The positions (X, Ys[0 .. N)) of one pixel column that lie in the box;
  // the indices of the others go to Outside (their count returned). -1:
  // the column is outside the box (nothing taken).
  int32_t takeColumn(int32_t X, const int32_t *Ys, int32_t N, int32_t *Outside) {
    if (X < BoxX0 || X >= BoxX1)
      return -1;
    int32_t lo = Ys[0], hi = Ys[0];
    kxValueRange(Ys, 1, N, lo, hi);
    const int32_t c = windowColumn(X);
    uint64_t *w = Set.data() + size_t(c) * size_t(Words);
    int32_t out = 0;
    if (hi - lo < 64 && lo >= BoxY0 && hi < BoxY1) {
      // Within 64 rows (a slowly moving series): the bits gathered in a
      // register from row lo, then put in place; each position setting a
      // bit in memory would wait for the one before when both fall in the
      // same word.
      uint64_t acc = 0;
      for (int32_t i = 0; i < N; ++i)
        acc |= uint64_t(1) << (Ys[i] - lo);
      const int32_t shift = lo & 63;
      const size_t k = size_t(lo) >> 6;
      w[k] |= acc << shift;
      if (shift != 0 && (acc >> (64 - shift)) != 0)
        w[k + 1] |= acc >> (64 - shift);
    } else {
      for (int32_t i = 0; i < N; ++i) {
        const int32_t y = Ys[i];
        if (y >= BoxY0 && y < BoxY1)
          w[uint32_t(y) >> 6] |= uint64_t(1) << (y & 63);
        else
          Outside[out++] = i;
      }
    }
    Used[size_t(c)] = 1;
    Lo = std::min(Lo, c);
    Hi = std::max(Hi, c);
    return out;
  }

  // Out |= In moved down by Dy rows (up for Dy < 0); |Dy| < 64.
  void orShifted(const uint64_t *In, int32_t Dy) {
    const int32_t n = Words;
    if (Dy == 0) {
      for (int32_t w = 0; w < n; ++w)
        Out[size_t(w)] |= In[w];
    } else if (Dy > 0) {
      Out[0] |= In[0] << Dy;
      for (int32_t w = 1; w < n; ++w)
        Out[size_t(w)] |= (In[w] << Dy) | (In[w - 1] >> (64 - Dy));
    } else {
      const int32_t e = -Dy;
      for (int32_t w = 0; w + 1 < n; ++w)
        Out[size_t(w)] |= (In[w] >> e) | (In[w + 1] << (64 - e));
      Out[size_t(n - 1)] |= In[n - 1] >> e;
    }
  }

  void flush() {
    if (Hi < Lo)
      return;
    int64_t count = 0;
    for (int32_t c = Lo; c <= Hi; ++c)
      for (int32_t w = 0; w < Words; ++w)
        count += __builtin_popcountll(Set[size_t(c) * size_t(Words) + size_t(w)]);
    const int64_t reach = int64_t(Hi - Lo + 1 + MaxDX - MinDX);
    // The union costs about the sprite's pixels times the words of every
    // column it reaches, stamping the sprite's pixels at every position.
    if (count <= 2 * reach * Words) {
      // Few positions: sprite by sprite.
      for (int32_t c = Lo; c <= Hi; ++c)
        for (int32_t w = 0; w < Words; ++w)
          for (uint64_t m = Set[size_t(c) * size_t(Words) + size_t(w)]; m != 0; m &= m - 1) {
            const int64_t y = int64_t(w) * 64 + __builtin_ctzll(m);
            uint32_t *centre = reinterpret_cast<uint32_t *>(Bits + y * Stride) + (Base + c);
            for (int64_t o : Offset)
              centre[o] = Value;
          }
    } else {
      for (int32_t oc = Lo + MinDX; oc <= Hi + MaxDX; ++oc) {
        std::fill(Out.begin(), Out.end(), 0);
        bool any = false;
        for (int32_t dx = MinDX; dx <= MaxDX; ++dx) {
          const int32_t src = oc - dx;
          if (src < Lo || src > Hi || !Used[size_t(src)])
            continue;
          const uint64_t *in = Set.data() + size_t(src) * size_t(Words);
          for (int32_t dy : Rows[size_t(dx - MinDX)]) {
            orShifted(in, dy);
            any = true;
          }
        }
        if (!any)
          continue;
        uint8_t *column = Bits + int64_t(Base + oc) * 4;
        for (int32_t w = 0; w < Words; ++w)
          for (uint64_t m = Out[size_t(w)]; m != 0; m &= m - 1) {
            const int64_t y = int64_t(w) * 64 + __builtin_ctzll(m);
            *reinterpret_cast<uint32_t *>(column + y * Stride) = Value;
          }
      }
    }
    for (int32_t c = Lo; c <= Hi; ++c) {
      std::fill_n(Set.begin() + ptrdiff_t(c) * Words, Words, 0);
      Used[size_t(c)] = 0;
    }
    Lo = Cols;
    Hi = -1;
  }
};

void TCustomKartex::markBatch(TCanvas *ACanvas, uint8_t MarkType, const double *XY,
                              const int32_t *PX, const int32_t *PY, const uint8_t *Ok,
                              const uint8_t *In, int32_t M, const TKxDrawState::TLayerFacts &F,
                              int32_t Layer, int64_t DX, int64_t DY, TKxMarkRun &Run) {
  TKxDrawState &d = FDraw;
  for (int32_t j = 0; j < M; ++j) {
    if (In != nullptr && !In[j])
      continue;
    const double wx = XY[2 * j], wy = XY[2 * j + 1];
    if (In == nullptr && !(wx >= F.LoX && wx <= F.HiX && wy >= F.LoY && wy <= F.HiY))
      continue;
    int32_t x = PX[j], y = PY[j];
    if (!Ok[j]) {
      passWorldToPixel(Layer, F, wx, wy, x, y);
      x = clampPx(x + DX);
      y = clampPx(y + DY);
    }
    d.KnownFontColor = false;
    if (Run.Stamped) {
      // Stamps write fixed values: a mark where the one before was stamped
      // (same sprite, nothing drawn between) changes no pixel; with a
      // sprite of one value neither does one at any position stamped
      // before in the run.
      if (x == Run.LastX && y == Run.LastY)
        continue;
      if (Run.Union != nullptr) {
        const TKxMarkSprite &sp = FMarkSprites[d.LastSprite];
        const TRect &r = d.StampBounds;
        if (sp.Stride == d.StampStride && d.StampBits == Run.Union->Bits &&
            x + sp.MinDX >= r.Left && x + sp.MaxDX < r.Right && y + sp.MinDY >= r.Top &&
            y + sp.MaxDY < r.Bottom) {
          Run.Union->add(x, y);
          Run.LastX = x;
          Run.LastY = y;
          continue;
        }
      }
      if (Run.OneValue && y >= 0 && y < 4096) {
        if (x != Run.Column) {
          Run.Seen.fill(0);
          Run.Column = x;
        }
        uint64_t &w = Run.Seen[size_t(y) >> 6];
        const uint64_t bit = uint64_t(1) << (y & 63);
        if (w & bit)
          continue;
        w |= bit;
      }
      const TKxMarkSprite &sp = FMarkSprites[d.LastSprite];
      const TRect &r = d.StampBounds;
      if (sp.Stride == d.StampStride && x + sp.MinDX >= r.Left && x + sp.MaxDX < r.Right &&
          y + sp.MinDY >= r.Top && y + sp.MaxDY < r.Bottom) {
        // Wholly inside, the sprite's offsets made for this bitmap: what
        // stampMark writes, without its checks.
        uint32_t *centre =
            reinterpret_cast<uint32_t *>(d.StampBits + int64_t(y) * d.StampStride) + x;
        const int64_t *off = sp.Offset.data();
        const uint32_t *val = sp.Value.data();
        for (size_t i = 0, n = sp.Value.size(); i < n; ++i)
          centre[off[i]] = val[i];
        Run.LastX = x;
        Run.LastY = y;
        continue;
      }
    }
    Run.Stamped = stampMark(ACanvas, MarkType, x, y);
    if (!Run.Stamped) {
      DrawMarkOnCanvas(ACanvas, MarkType, x, y);
    } else {
      const TKxMarkSprite &sp = FMarkSprites[d.LastSprite];
      if (!Run.Checked) {
        Run.Checked = true;
        Run.OneValue = std::adjacent_find(sp.Value.begin(), sp.Value.end(),
                                          std::not_equal_to<uint32_t>()) == sp.Value.end();
        Run.Column = x;
        Run.Seen.fill(0);
        if (y >= 0 && y < 4096)
          Run.Seen[size_t(y) >> 6] |= uint64_t(1) << (y & 63);
      }
      // The sprite's offsets are made for the bitmap at its first stamp
      // wholly inside.
      if (Run.OneValue && Run.Union == nullptr && !sp.Value.empty() &&
          sp.Stride == d.StampStride && d.StampBounds.Bottom <= 1 << 16 && sp.MinDY > -64 &&
          sp.MaxDY < 64)
        Run.Union = std::make_shared<TKxMarkUnion>(sp, d.StampBits, d.StampStride, d.StampBounds);
    }
    Run.LastX = x;
    Run.LastY = y;
  }
}

int32_t TCustomKartex::renderCompact(TCanvas *ACanvas, const TKxItemBlock &B, int32_t From,
                                     const std::array<bool, 256> &Classes, bool BlackWhite,
                                     int32_t Left, int32_t Top) {
  const TkxChartItem &sh = B.Shape;
  const int32_t n = B.Count();
  if (From >= n || !drawsOn(ACanvas, sh.Layer, sh.ItemClass, sh.LineWidth, sh.Color, sh.PenStyle,
                            Classes, BlackWhite))
    return From;
  const bool line = sh.Kind == kxi_LineTo;
  if (line ? !lineOn(sh.FillColor) : sh.Kind != kxi_Mark || !markOn(sh.MarkType))
    return From;
  const int32_t layer = std::clamp(sh.Layer, 1, int32_t(kxLayers));
  const TKxDrawState::TLayerFacts f = passLayer(layer);
  const TKxLinearAxes axes{f.FactX,   f.OffsetX, f.AnchorX, f.SlackX0, f.SlackX1, f.FactY, f.OffsetY,
                        f.AnchorY, f.SlackY0, f.SlackY1, f.LoX,     f.HiX,     f.LoY,   f.HiY};
  const int64_t dx = int64_t(Left) - FMarginLeft, dy = int64_t(Top) - FMarginTop;
  kxCleanVectorState();
  const bool fast = f.LinearX && f.LinearY && f.FactX != 0 && f.FactY != 0;
  const bool columns = columnRunsAllowed(ACanvas);
  int32_t px[kxBatch], py[kxBatch];
  uint8_t ok[kxBatch], in[kxBatch];
  const uint8_t mark = uint8_t(sh.MarkType);
  TKxMarkRun marks;
  for (int32_t k = From; k < n; k += kxBatch) {
    const int32_t m = std::min(kxBatch, n - k);
    const double *xy = B.XY.data() + 2 * size_t(k);
    const unsigned all = fast ? kxBatchPixels(xy, m, axes, double(dx), double(dy), px, py, ok, in) : 0;
    const bool certain = all & kxAllCertain;
    if (!fast)
      std::fill(ok, ok + m, uint8_t(0));
    if (line) {
      for (int32_t j = 0; j < m;) {
        if (!ok[j]) {
          const double wx = xy[2 * j], wy = xy[2 * j + 1];
          ++j;
          if (std::isnan(wx) || std::isnan(wy)) {
            breakLine(ACanvas);
            continue;
          }
          int32_t qx = 0, qy = 0;
          passWorldToPixel(layer, f, wx, wy, qx, qy);
          polylinePoint(clampPx(qx + dx), clampPx(qy + dy), columns, ACanvas);
          continue;
        }
        // After a gap nothing is pending: the stretch takes nothing and
        // the point starts the line again.
        if (columns)
          j = columnStretch(px, py, certain ? nullptr : ok, j, m);
        if (j < m && ok[j]) {
          polylinePoint(px[j], py[j], columns, ACanvas);
          ++j;
        }
      }
    } else if (marks.Union != nullptr && marks.Stamped && all == (kxAllCertain | kxAllInRange)) {
      // Marks of one value in sorted columns: a column's positions taken
      // at once where all lie inside.
      FDraw.KnownFontColor = false;
      int32_t outside[kxBatch];
      for (int32_t j = 0; j < m;) {
        const int32_t e = kxColumnEnd(px, j + 1, m, px[j]);
        const int32_t n = e - j >= 4 ? marks.Union->takeColumn(px[j], py + j, e - j, outside) : -1;
        if (n < 0) {
          markBatch(ACanvas, mark, xy + 2 * j, px + j, py + j, ok + j, in + j, e - j, f, layer,
                    dx, dy, marks);
        } else {
          // Marks reaching out of the bounds, one by one.
          for (int32_t q = 0; q < n; ++q) {
            const int32_t i = j + outside[q];
            markBatch(ACanvas, mark, xy + 2 * i, px + i, py + i, ok + i, in + i, 1, f, layer, dx,
                      dy, marks);
          }
          marks.LastX = px[e - 1];
          marks.LastY = py[e - 1];
        }
        j = e;
      }
    } else {
      markBatch(ACanvas, mark, xy, px, py, ok, fast ? in : nullptr, m, f, layer, dx, dy, marks);
    }
  }
  if (marks.Union != nullptr)
    marks.Union->flush();
  return n;
}

void TCustomKartex::MeasureText(const std::string &Text, TCanvas *ACanvas, int32_t &NLines,
                                int32_t &LineHeight, int32_t &TotalHeight, int32_t &MaxWidth) {
  NLines = 0;
  MaxWidth = 0;
  size_t start = 0;
  for (;;) {
    const size_t lf = Text.find('\n', start);
    const size_t end = lf == std::string::npos ? Text.size() : lf;
    ++NLines;
    MaxWidth = std::max(MaxWidth, ACanvas->TextWidth(Text.substr(start, end - start)));
    if (lf == std::string::npos)
      break;
    start = lf + 1;
  }
  LineHeight = ACanvas->TextHeight(Text) + 1;
  TotalHeight = NLines * LineHeight;
  if (MaxWidth == 0)
    MaxWidth = ACanvas->TextWidth(Text);
}

void TCustomKartex::RenderItem(TCanvas *ACanvas, TkxChartItem &Item, int32_t Index,
                               bool IsAnnotation, const TLongTextArray &LongTexts, bool BlackWhite,
                               int32_t Left, int32_t Top) {
  renderItem(ACanvas, Item, Index, IsAnnotation, LongTexts, BlackWhite, Left, Top);
}

void TCustomKartex::renderItem(TCanvas *ACanvas, const TkxChartItem &Item, int32_t Index,
                               bool IsAnnotation, const TLongTextArray &LongTexts, bool BlackWhite,
                               int32_t Left, int32_t Top) {
  TKxDrawState &d = FDraw;
  TCanvas &c = *ACanvas;
  if (d.Canvas != ACanvas) {
    // Another canvas: nothing of it is known.
    d.Canvas = ACanvas;
    d.KnownPenColor = d.KnownPenStyle = d.KnownBrushColor = d.KnownFontColor = d.KnownPenWidth =
        false;
    d.PolyCount = 0;
    d.RunLen = 0;
    d.LineBroken = false;
    forgetPassFacts();
  }
  const uint8_t kind = Item.Kind;
  if (kind != kxi_Text && kind != kxi_OffsetText &&
      (!d.KnownPenWidth || d.PenWidth != Item.LineWidth)) {
    CompletePolyline(ACanvas);
    c.Pen()->SetWidth(Item.LineWidth);
    d.PenWidth = Item.LineWidth;
    d.KnownPenWidth = true;
  }
  if (kind == 0 || kind == kxi_AnyKind || kind == kxi_AnyButMoveTo || kind > kxi_HorizLine)
    return;
  if (kind != kxi_LineTo && kind != kxi_LineRel)
    CompletePolyline(ACanvas);

  const TColor P = BlackWhite ? TColor(0x000000) : Item.Color;
  const TColor F = BlackWhite ? TColor(0xFFFFFF) : Item.FillColor;
  const TColor B = BlackWhite ? TColor(0xC0C0C0) : Item.FillColor;
  const int32_t layer = std::clamp(Item.Layer, 1, int32_t(kxLayers));

  // Each setting goes to the canvas only when it differs from the applied
  // one (or that is unknown).
  auto penColor = [&](TColor v) {
    applyOnce(d.KnownPenColor, d.PenColor, v, [&] { c.Pen()->SetColor(v); });
  };
  auto penStyle = [&](TPenStyle v) {
    applyOnce(d.KnownPenStyle, d.PenStyle, v, [&] { c.Pen()->SetStyle(v); });
  };
  auto brushColor = [&](TColor v) {
    applyOnce(d.KnownBrushColor, d.BrushColor, v, [&] { c.Brush()->SetColor(v); });
  };
  auto fontColor = [&](TColor v) {
    applyOnce(d.KnownFontColor, d.FontColor, v, [&] { c.Font()->SetColor(v); });
  };
  auto fill = [&](bool Clear) { c.Brush()->SetStyle(Clear ? bsClear : bsSolid); };
  // Canvas position of a value pair, unclamped; pixel values are relative
  // to the chart area's origin.
  auto canvasPt = [&](double X, double Y, bool XPix, bool YPix, int64_t &OX, int64_t &OY) {
    int32_t px = 0, py = 0;
    if (!XPix || !YPix)
      passWorldToPixel(layer, passLayer(layer), X, Y, px, py);
    OX = XPix ? int64_t(Left) + kxToPixel(X) : int64_t(px) - FMarginLeft + Left;
    OY = YPix ? int64_t(Top) + kxToPixel(Y) : int64_t(py) - FMarginTop + Top;
  };
  auto point = [&](double X, double Y, uint8_t Mode, bool First) {
    bool xp, yp;
    pixelAxes(Mode, First, xp, yp);
    int64_t x, y;
    canvasPt(X, Y, xp, yp, x, y);
    return TPoint(clampPx(x), clampPx(y));
  };
  auto world = [&](double X, double Y) { return point(X, Y, 0, true); };
  // The single pixel of a shape whose two points coincide.
  auto degenerate = [&](const TPoint &a, const TPoint &b, TColor Color) {
    if (a.X != b.X || a.Y != b.Y)
      return false;
    c.SetPixels(a.X, a.Y, Color);
    return true;
  };
  auto line = [&](const TPoint &a, const TPoint &b) {
    c.MoveTo(a.X, a.Y);
    c.LineTo(b.X, b.Y);
  };
  auto rect = [&](TPoint a, TPoint b) {
    widen(a.X, b.X);
    widen(a.Y, b.Y);
    c.Rectangle(a.X, a.Y, b.X, b.Y);
  };
  auto markFont = [&]() {
    if (Item.MarkType > 51 && c.IsPrinterCanvas())
      SetCanvasFontSizeScaled(&c, Item.ParamA);
  };
  auto afterMark = [&]() {
    // The symbol sets the font colour and brush style itself.
    d.KnownFontColor = false;
  };
  // Modes 4 and 5 are not defined for kinds of two points read by mode
  // alone: read as world coordinates.
  const uint8_t mode = Item.CoordMode;
  const uint8_t mode03 = mode <= 3 ? mode : 0;

  switch (kind) {
  case kxi_Mark: {
    const bool pix = mode != 0;
    if (pix) {
      if (!(Item.X1 >= 0 && Item.X1 <= Width() - FMarginRight - FMarginLeft && Item.Y1 >= 0 &&
            Item.Y1 <= Height() - FMarginBottom - FMarginTop))
        return;
    } else {
      const TKxDrawState::TLayerFacts &f = passLayer(layer);
      if (!(Item.X1 >= f.LoX && Item.X1 <= f.HiX && Item.Y1 >= f.LoY && Item.Y1 <= f.HiY))
        return;
    }
    penColor(P);
    penStyle(Item.PenStyle);
    const TPoint m = point(Item.X1, Item.Y1, pix ? 1 : 0, true);
    if (FAvoidDuplicateMarks && !d.DupGrid.empty()) {
      const int32_t dd = d.DupDist;
      // Only marks whose whole neighbourhood lies in the grid are tested.
      if (m.X >= 0 && m.Y >= 0 && m.X + 2 * dd < d.DupCols && m.Y + 2 * dd < d.DupRows) {
        const int32_t mt = Item.MarkType;
        auto cell = [&](int32_t cx, int32_t cy) -> int32_t & {
          return d.DupGrid[size_t(cy) * size_t(d.DupCols) + size_t(cx)];
        };
        if (cell(m.X + dd, m.Y + dd) == mt)
          return;
        for (int32_t j = -dd; j <= dd; ++j)
          for (int32_t i = -dd; i <= dd; ++i)
            cell(m.X + dd + i, m.Y + dd + j) = mt;
      }
    }
    markFont();
    if (!stampMark(&c, uint8_t(Item.MarkType), m.X, m.Y))
      DrawMarkOnCanvas(&c, uint8_t(Item.MarkType), m.X, m.Y);
    afterMark();
    break;
  }
  case kxi_Line:
  case kxi_OffsetLine: {
    penColor(P);
    penStyle(Item.PenStyle);
    brushColor(Item.FillColor);
    TPoint a, b;
    if (kind == kxi_Line) {
      a = point(Item.X1, Item.Y1, mode03, true);
      b = point(Item.X2, Item.Y2, mode03, false);
    } else {
      int64_t x, y;
      canvasPt(Item.X1, Item.Y1, false, false, x, y);
      a = TPoint(clampPx(x + Item.ParamA), clampPx(y + Item.ParamB));
      canvasPt(Item.X2, Item.Y2, false, false, x, y);
      b = TPoint(clampPx(x + Item.ParamA), clampPx(y + Item.ParamB));
    }
    if (!degenerate(a, b, P))
      line(a, b);
    break;
  }
  case kxi_LineTo:
  case kxi_LineRel: {
    if (std::isnan(Item.X1) || std::isnan(Item.Y1)) {
      breakLine(ACanvas);
      break;
    }
    if (!d.KnownPenColor || d.PenColor != P || !d.KnownPenStyle || d.PenStyle != Item.PenStyle ||
        !d.KnownBrushColor || d.BrushColor != Item.FillColor) {
      CompletePolyline(ACanvas);
      penColor(P);
      penStyle(Item.PenStyle);
      brushColor(Item.FillColor);
    }
    if (kind == kxi_LineTo) {
      const TPoint p = point(Item.X1, Item.Y1, mode, true);
      AddPolylinePoint(p.X, p.Y, ACanvas);
    } else {
      AddPolylinePoint(d.Cur.X + kxToPixel(Item.X1), d.Cur.Y + kxToPixel(Item.Y1), ACanvas);
    }
    break;
  }
  case kxi_MoveTo:
  case kxi_MoveRel: {
    if (std::isnan(Item.X1) || std::isnan(Item.Y1)) {
      breakLine(ACanvas);
      break;
    }
    d.LineBroken = false;
    d.Cur = kind == kxi_MoveTo ? point(Item.X1, Item.Y1, mode, true)
                               : TPoint(d.Cur.X + kxToPixel(Item.X1), d.Cur.Y + kxToPixel(Item.Y1));
    c.MoveTo(d.Cur.X, d.Cur.Y);
    break;
  }
  case kxi_Rect:
  case kxi_Ellipse:
  case kxi_PixelBox: {
    penColor(P);
    brushColor(B);
    penStyle(Item.PenStyle);
    fill(Item.Transparent);
    TPoint a, b;
    if (kind == kxi_Rect) {
      a = point(Item.X1, Item.Y1, mode03, true);
      b = point(Item.X2, Item.Y2, mode03, false);
    } else if (kind == kxi_Ellipse) {
      a = world(Item.X1 - Item.X2, Item.Y1 + Item.Y2);
      b = world(Item.X1 + Item.X2, Item.Y1 - Item.Y2);
    } else {
      int64_t x, y;
      canvasPt(Item.X1, Item.Y1, false, false, x, y);
      a = TPoint(clampPx(x - Item.ParamA), clampPx(y - Item.ParamB));
      b = TPoint(clampPx(x + Item.ParamA), clampPx(y + Item.ParamB));
    }
    if (degenerate(a, b, P))
      break;
    if (kind == kxi_Ellipse) {
      widen(a.X, b.X);
      widen(a.Y, b.Y);
      c.Ellipse(a.X, a.Y, b.X, b.Y);
    } else {
      rect(a, b);
    }
    break;
  }
  case kxi_FramedRect: {
    const TColor C = B;
    penStyle(Item.PenStyle);
    penColor(C);
    brushColor(C);
    fill(false);
    const TPoint a = point(Item.X1, Item.Y1, mode03, true);
    const TPoint b = point(Item.X2, Item.Y2, mode03, false);
    if (degenerate(a, b, C))
      break;
    // x1 left, y1 bottom.
    const int32_t x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
    const int32_t y1 = std::max(a.Y, b.Y), y2 = std::min(a.Y, b.Y);
    c.Rectangle(x1, y1, x2, y2);
    const TFrameStyle fs = Item.FrameStyle;
    if (fs == fsRaised || fs == fsLowered) {
      const bool raised = fs == fsRaised;
      penColor(raised ? Item.FrameLightColor : Item.FrameDarkColor);
      c.MoveTo(x1, y1);
      c.LineTo(x1, y2);
      c.LineTo(x2, y2);
      penColor(raised ? Item.FrameDarkColor : Item.FrameLightColor);
      c.LineTo(x2, y1);
      c.LineTo(x1, y1);
    } else if (fs == fsEmbossed || fs == fsEngraved) {
      const bool embossed = fs == fsEmbossed;
      penColor(embossed ? Item.FrameDarkColor : Item.FrameLightColor);
      c.MoveTo(x1 + 1, y1);
      c.LineTo(x1 + 1, y2 + 1);
      c.LineTo(x2, y2 + 1);
      c.LineTo(x2, y1);
      c.LineTo(x1 + 1, y1);
      penColor(embossed ? Item.FrameLightColor : Item.FrameDarkColor);
      c.MoveTo(x1, y1 - 1);
      c.LineTo(x1, y2);
      c.LineTo(x2 - 1, y2);
      c.LineTo(x2 - 1, y1 - 1);
      c.LineTo(x1, y1 - 1);
    }
    break;
  }
  case kxi_Bar3D: {
    penColor(P);
    brushColor(B);
    fill(false);
    penStyle(Item.PenStyle);
    const TPoint a = world(Item.X1, Item.Y1), b = world(Item.X2, Item.Y2);
    // x1 left, y1 top.
    int32_t x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
    int32_t y1 = std::min(a.Y, b.Y), y2 = std::max(a.Y, b.Y);
    const double ang = Item.ParamA * kxPi / 180.0;
    const int32_t dx = int32_t(kxToPixel(std::cos(ang) * Item.ParamB));
    const int32_t dy = -int32_t(kxToPixel(std::sin(ang) * Item.ParamB));
    if (Item.ParamA > 90)
      std::swap(x1, x2); // the side face goes to the left
    const TPoint top[4] = {{x1, y1}, {x1 + dx, y1 + dy}, {x2 + dx, y1 + dy}, {x2, y1}};
    const TPoint side[4] = {{x2 + dx, y1 + dy}, {x2, y1}, {x2, y2}, {x2 + dx, y2 + dy}};
    c.Polygon(top, 4);
    c.Polygon(side, 4);
    rect(TPoint(x1, y1), TPoint(x2, y2));
    break;
  }
  case kxi_Text:
  case kxi_OffsetText: {
    fontColor(P);
    c.Font()->SetName(FTextFont->Name());
    c.Font()->SetStyle(FTextFont->Style());
    if (c.IsPrinterCanvas())
      SetCanvasFontSizeScaled(&c, Item.ParamA);
    else
      c.Font()->SetSize(Item.ParamA);
    brushColor(F);
    fill(Item.ParamB == 0);
    TPoint at;
    if (kind == kxi_Text) {
      at = point(Item.X1, Item.Y1, mode, true);
    } else {
      int64_t x, y;
      canvasPt(Item.X1, Item.Y1, false, false, x, y);
      at = TPoint(clampPx(x + kxToPixel(Item.X2)), clampPx(y + kxToPixel(Item.Y2)));
    }
    std::string text = Item.LineWidth >= 1 && Item.LineWidth <= kxLongTexts
                           ? LongTexts[size_t(Item.LineWidth - 1)]
                           : Item.Text.Str();
    if (OnBeforeRenderText) {
      OnBeforeRenderText(this, text, Index, IsAnnotation);
      forgetPassFacts();
    }
    int32_t n, lh, th, wmax;
    MeasureText(text, &c, n, lh, th, wmax);
    int32_t x = at.X, y = at.Y - lh / 2;
    const int32_t align = Item.MarkType;
    if (align == 1)
      x -= wmax;
    else if (align == 2)
      x -= wmax / 2;
    c.SetTextAlign(TA_LEFT | TA_TOP);
    if (n == 1) {
      c.TextOut(x, y, text);
      break;
    }
    if (Item.ParamB != 0) {
      penColor(F);
      c.Rectangle(x - 4, y - 2, x + wmax + 4, y + n * lh + 2);
    }
    size_t start = 0;
    for (int32_t k = 0; k < n; ++k) {
      const size_t lf = text.find('\n', start);
      const size_t end = lf == std::string::npos ? text.size() : lf;
      const std::string piece = text.substr(start, end - start);
      int32_t dk = 0;
      if (align == 1 || align == 2) {
        const int32_t wk = c.TextWidth(piece);
        dk = align == 1 ? wmax - wk : (wmax - wk) / 2;
      }
      c.TextOut(x + dk, y + k * lh, piece);
      start = end + 1;
    }
    break;
  }
  case kxi_Arrow:
  case kxi_DoubleArrow: {
    penColor(P);
    brushColor(B);
    penStyle(Item.PenStyle);
    fill(Item.Transparent);
    const TPoint a = point(Item.X1, Item.Y1, mode, true);
    const TPoint b = point(Item.X2, Item.Y2, mode, false);
    if (degenerate(a, b, P))
      break;
    line(a, b);
    const int32_t h = Item.ParamA;
    if (h <= 0)
      break;
    double phi;
    if (a.X == b.X)
      phi = b.Y > a.Y ? kxPi : 2 * kxPi;
    else
      phi =
          std::atan(double(b.Y - a.Y) / double(b.X - a.X)) + (b.X < a.X ? 3 * kxPi / 2 : kxPi / 2);
    // Sign -1: the head at point 2, +1: at point 1 (pointing back).
    auto head = [&](const TPoint &tip, int32_t sign) {
      TPoint pts[3] = {tip, {}, {}};
      const double barb[2] = {phi + kxPi / 9, phi - kxPi / 9};
      for (int k = 0; k < 2; ++k) {
        pts[k + 1] = TPoint(tip.X + sign * int32_t(kxToPixel(std::sin(barb[k]) * h)),
                            tip.Y - sign * int32_t(kxToPixel(std::cos(barb[k]) * h)));
      }
      if (Item.Transparent) {
        line(tip, pts[1]);
        line(tip, pts[2]);
      } else {
        c.Polygon(pts, 3);
      }
    };
    if (kind == kxi_DoubleArrow)
      head(a, +1);
    head(b, -1);
    break;
  }
  case kxi_ErrorBar: {
    const double lo = std::fabs(Item.X2), hi = std::fabs(Item.Y2);
    const TScaleProps *sx = LayerScalePropsX(layer);
    const TScaleProps *sy = LayerScalePropsY(layer);
    if (!overlaps(Item.X1 - lo, Item.X1 + hi, sx->RangeLow(), sx->RangeHigh()) ||
        !overlaps(Item.Y1 - lo, Item.Y1 + hi, sy->RangeLow(), sy->RangeHigh()))
      return;
    penColor(P);
    penStyle(Item.PenStyle);
    brushColor(Item.FillColor);
    const TPoint ctr = world(Item.X1, Item.Y1);
    markFont();
    const bool vertical = Item.ParamA == 0;
    const TPoint ends[2] = {vertical ? world(Item.X1, Item.Y1 - lo) : world(Item.X1 - lo, Item.Y1),
                            vertical ? world(Item.X1, Item.Y1 + hi) : world(Item.X1 + hi, Item.Y1)};
    for (const TPoint &e : ends) {
      line(ctr, e);
      if (vertical)
        line(TPoint(e.X - 3, e.Y), TPoint(e.X + 4, e.Y));
      else
        line(TPoint(e.X, e.Y - 3), TPoint(e.X, e.Y + 4));
    }
    DrawMarkOnCanvas(&c, uint8_t(Item.MarkType), ctr.X, ctr.Y);
    afterMark();
    break;
  }
  case kxi_Arc: {
    penColor(P);
    penStyle(Item.PenStyle);
    TPoint a = world(Item.X1 - Item.X2, Item.Y1 - Item.Y2);
    TPoint b = world(Item.X1 + Item.X2, Item.Y1 + Item.Y2);
    const TPoint ctr = world(Item.X1, Item.Y1);
    if (degenerate(a, b, P))
      break;
    widen(a.X, b.X);
    widen(a.Y, b.Y);
    // The radial points lie far out so that the angle keeps its precision;
    // they are not clamped.
    const double a1 = Item.ParamA * 1e-8, a2 = Item.ParamB * 1e-8;
    c.Arc(a.X, a.Y, b.X, b.Y, ctr.X + int32_t(kxToPixel(std::cos(a1) * 1e8)),
          ctr.Y + int32_t(kxToPixel(-std::sin(a1) * 1e8)),
          ctr.X + int32_t(kxToPixel(std::cos(a2) * 1e8)),
          ctr.Y + int32_t(kxToPixel(-std::sin(a2) * 1e8)));
    break;
  }
  case kxi_PixelVector: {
    penColor(P);
    penStyle(Item.PenStyle);
    brushColor(Item.FillColor);
    const TPoint s = world(Item.X1, Item.Y1);
    const TPoint e(s.X + kxToPixel(Item.X2), s.Y + kxToPixel(Item.Y2));
    if (degenerate(s, e, P))
      break;
    d.Cur = s;
    d.LineBroken = false;
    AddPolylinePoint(e.X, e.Y, ACanvas);
    break;
  }
  case kxi_VertLine:
  case kxi_HorizLine: {
    penColor(P);
    penStyle(Item.PenStyle);
    brushColor(Item.FillColor);
    const uint8_t m = mode == 1 || mode == 3 ? 1 : 0;
    if (kind == kxi_VertLine) {
      const int32_t x = point(Item.X1, 0, m, true).X;
      line(TPoint(x, Top), TPoint(x, Top + Height() - FMarginBottom - FMarginTop));
    } else {
      const int32_t y = point(0, Item.Y1, m, true).Y;
      line(TPoint(Left, y), TPoint(Left + Width() - FMarginLeft - FMarginRight, y));
    }
    break;
  }
  default: break;
  }
}

} // namespace zyr
