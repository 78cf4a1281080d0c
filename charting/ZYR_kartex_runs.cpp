// The fast ways of an item pass: the pending polyline (points of one pixel
// column held back as a run, gaps where a point is not a number), runs of
// alike line-to and mark records, and compact blocks read straight from
// their points, their marks stamped a batch or a pixel column at a time.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "base/ZYR_zyrbase_draw.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_draw_p.h"
#include "charting/ZYR_kartex_p.h"
#include "charting/ZYR_kartex_pixels_p.h"

namespace zyr {

namespace {

bool skipOffArea = true;

std::function<void(const TPoint *, int)> &polylineHook() {
  static std::function<void(const TPoint *, int)> h;
  return h;
}

} // namespace

void SetKartexSkipOffArea(bool Value) { skipOffArea = Value; }

void SetKartexPolylineHook(std::function<void(const TPoint *, int)> Hook) {
  polylineHook() = std::move(Hook);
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
  const int32_t x = kxClampPixel(px + DX), y = kxClampPixel(py + DY);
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
      if (!std::isfinite(it.X1) || !std::isfinite(it.Y1)) {
        breakLine(ACanvas);
        continue;
      }
      int32_t px = 0, py = 0;
      passWorldToPixel(layer, f, it.X1, it.Y1, px, py);
      AddPolylinePoint(kxClampPixel(px + dx), kxClampPixel(py + dy), ACanvas);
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
      x = kxClampPixel(x + DX);
      y = kxClampPixel(y + DY);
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
      if (Run.OneValue && Run.Union == nullptr && !sp.Value.empty() && sp.Stride == d.StampStride &&
          d.StampBounds.Bottom <= 1 << 16 && sp.MinDY > -64 && sp.MaxDY < 64)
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
  const TKxLinearAxes axes{f.FactX, f.OffsetX, f.AnchorX, f.SlackX0, f.SlackX1,
                           f.FactY, f.OffsetY, f.AnchorY, f.SlackY0, f.SlackY1,
                           f.LoX,   f.HiX,     f.LoY,     f.HiY};
  const int64_t dx = int64_t(Left) - FMarginLeft, dy = int64_t(Top) - FMarginTop;
  kxCleanVectorState();
  const bool fast = f.LinearX && f.LinearY && f.FactX != 0 && f.FactY != 0;
  const bool columns = columnRunsAllowed(ACanvas);
  int32_t px[kxBatch], py[kxBatch];
  uint8_t ok[kxBatch], in[kxBatch];
  const uint8_t mark = uint8_t(sh.MarkType);
  TKxMarkRun marks;
  static_assert(kxBatch == TKxItemBlock::BoxPoints, "a batch is a run of one extent");
  const bool boxed = skipOffArea && size_t(B.Boxes.size()) == size_t(n + kxBatch - 1) / kxBatch;
  // Lines: a thin solid line copying its colour draws a segment's pixels
  // alone, each pixel lying within the box of the segment's two ends
  // (whatever the canvas clips). Points of a run lying wholly on the far
  // side of one edge of the drawing area draw nothing between them; only
  // the run's first and last point are given, for the segments to the
  // points before and after it. Pixels are bounded through the transform
  // of the run's extent, which never decreases or never increases along
  // each linear axis.
  const bool lineSkip = boxed && line && columns && fast;
  const TRect clip = lineSkip ? ACanvas->ClipRect() : TRect();
  const auto pixelOf = [&](double X, double Y, int32_t &CX, int32_t &CY) {
    int32_t qx = 0, qy = 0;
    passWorldToPixel(layer, f, X, Y, qx, qy);
    CX = kxClampPixel(qx + dx);
    CY = kxClampPixel(qy + dy);
  };
  const auto offArea = [&](const TKxPointsBox &Box) {
    if (!line)
      // A mark is drawn only when its point lies in the layer's ranges.
      return Box.MaxX < f.LoX || Box.MinX > f.HiX || Box.MaxY < f.LoY || Box.MinY > f.HiY;
    if (!lineSkip || !Box.Finite)
      return false;
    int32_t x0, y0, x1, y1;
    pixelOf(Box.MinX, Box.MinY, x0, y0);
    pixelOf(Box.MaxX, Box.MaxY, x1, y1);
    // One pixel to spare on each side.
    return std::max(x0, x1) < clip.Left - 1 || std::min(x0, x1) > clip.Right ||
           std::max(y0, y1) < clip.Top - 1 || std::min(y0, y1) > clip.Bottom;
  };
  // A batch lies within one run of a kept extent (the first one may start
  // inside it).
  for (int32_t k = From, m = 0; k < n; k += m) {
    m = std::min(kxBatch - k % kxBatch, n - k);
    const double *xy = B.XY.data() + 2 * size_t(k);
    if (boxed && offArea(B.Boxes[size_t(k / kxBatch)])) {
      if (line) {
        int32_t qx, qy;
        pixelOf(xy[0], xy[1], qx, qy);
        polylinePoint(qx, qy, columns, ACanvas);
        if (m > 1) {
          pixelOf(xy[2 * m - 2], xy[2 * m - 1], qx, qy);
          polylinePoint(qx, qy, columns, ACanvas);
        }
      }
      continue;
    }
    const unsigned all =
        fast ? kxBatchPixels(xy, m, axes, double(dx), double(dy), px, py, ok, in) : 0;
    const bool certain = all & kxAllCertain;
    if (!fast)
      std::fill(ok, ok + m, uint8_t(0));
    if (line) {
      for (int32_t j = 0; j < m;) {
        if (!ok[j]) {
          const double wx = xy[2 * j], wy = xy[2 * j + 1];
          ++j;
          if (!std::isfinite(wx) || !std::isfinite(wy)) {
            breakLine(ACanvas);
            continue;
          }
          int32_t qx = 0, qy = 0;
          passWorldToPixel(layer, f, wx, wy, qx, qy);
          polylinePoint(kxClampPixel(qx + dx), kxClampPixel(qy + dy), columns, ACanvas);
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
          markBatch(ACanvas, mark, xy + 2 * j, px + j, py + j, ok + j, in + j, e - j, f, layer, dx,
                    dy, marks);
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

} // namespace zyr
