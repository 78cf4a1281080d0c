// The canvas's one-pixel lines, rasterised by the canvas itself: exact
// pixels, clipped before stepping, dash patterns run on along a path,
// written straight into 32- and 24-bit images (through the painter point
// by point on other images); LineTo and Polyline.
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_GraphicsTest_p.h"
#include "platform/ZYP_Graphics_canvas_p.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define ZYP_WIDE_SPANS 1
#include <immintrin.h>
#endif

namespace zyr {

namespace canvas_detail {

const QVector<qreal> &dashPattern(TPenStyle s) {
  // Dash lengths of one-pixel pens, in pixels (as the classic system draws
  // them).
  static const QVector<qreal> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
      dashDotDot{9, 3, 3, 3, 3, 3};
  switch (s) {
  case psDash: return dash;
  case psDot: return dot;
  case psDashDot: return dashDot;
  default: return dashDotDot;
  }
}

} // namespace canvas_detail

namespace {

using i128 = __int128;

i128 floorDiv(i128 a, i128 b) { // b > 0
  i128 q = a / b;
  if (a % b != 0 && a < 0)
    --q;
  return q;
}
i128 ceilDiv(i128 a, i128 b) { return -floorDiv(-a, b); } // b > 0

// Dash lengths of a one-pixel pen as integers; count 0 for a solid pen.
struct IntDash {
  int len[6] = {};
  int count = 0;
  int64_t period = 1;
  explicit IntDash(TPenStyle style) {
    if (style < psDash || style > psDashDotDot)
      return;
    period = 0;
    for (qreal v : dashPattern(style)) {
      len[count++] = int(v);
      period += int64_t(v);
    }
  }
  bool dashed() const { return count > 0; }
  // Whether pixel Phase of the pattern is ink.
  bool on(int64_t Phase) const {
    if (count == 0)
      return true;
    int64_t r = Phase % period;
    for (int k = 0; k < count; ++k) {
      if (r < len[k])
        return k % 2 == 0;
      r -= len[k];
    }
    return true;
  }
};

// The pixels of a one-pixel segment from a to b without b: one per step of
// the major axis (n = max(|dx|, |dy|) steps), the minor coordinate being the
// line's exact value rounded half up:
//   major(i) = amaj + step * i,
//   minor(i) = amin + floor((2 * dmin * i + n) / (2 * n)),   0 <= i < n.
// That depends on the line alone, so a segment and its reverse cover the
// same pixels but for their ends, and a clipped segment the same pixels
// inside the clip as the whole one. Coordinates are 64-bit surface
// coordinates (int32 points plus the origin); the products below need 128.
struct Segment {
  bool xMajor = true;
  int64_t amaj = 0, amin = 0, n = 0, step = 1, inc = 0, twoN = 0;
  int64_t i0 = 0, i1 = 0; // the steps inside the clip
};

// Sets up a -> b and narrows the steps to those whose pixel lies in clip
// (surface coordinates, right and bottom excluded); false when none does.
bool clipSegment(int64_t ax, int64_t ay, int64_t bx, int64_t by, const TRect &clip, Segment &s) {
  const int64_t dx = bx - ax, dy = by - ay;
  s.xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t dmaj = s.xMajor ? dx : dy, dmin = s.xMajor ? dy : dx;
  s.amaj = s.xMajor ? ax : ay;
  s.amin = s.xMajor ? ay : ax;
  s.n = std::llabs(dmaj);
  if (s.n == 0)
    return false;
  s.step = dmaj > 0 ? 1 : -1;
  s.twoN = 2 * s.n;
  s.inc = 2 * dmin;
  if (ax >= clip.Left && ax < clip.Right && ay >= clip.Top && ay < clip.Bottom && bx >= clip.Left &&
      bx < clip.Right && by >= clip.Top && by < clip.Bottom) {
    // Inside with both ends (most segments): so is every pixel between.
    s.i0 = 0;
    s.i1 = s.n;
    return true;
  }
  const int64_t lo = s.xMajor ? clip.Left : clip.Top, hi = s.xMajor ? clip.Right : clip.Bottom;
  const int64_t mlo = s.xMajor ? clip.Top : clip.Left, mhi = s.xMajor ? clip.Bottom : clip.Right;
  // major coordinate in [lo, hi)
  i128 i0 = s.step > 0 ? i128(lo) - s.amaj : i128(s.amaj) - hi + 1;
  i128 i1 = s.step > 0 ? i128(hi) - s.amaj : i128(s.amaj) - lo + 1;
  i0 = std::max<i128>(i0, 0);
  i1 = std::min<i128>(i1, s.n);
  // minor coordinate in [mlo, mhi): floor((inc * i + n) / 2n) in [L, H)
  const i128 L = i128(mlo) - s.amin, H = i128(mhi) - s.amin;
  if (s.inc == 0) {
    if (L > 0 || H <= 0)
      return false;
  } else if (s.inc > 0) {
    // inc * i + n >= 2n * L  and  inc * i + n < 2n * H
    i0 = std::max(i0, ceilDiv(i128(s.twoN) * L - s.n, s.inc));
    i1 = std::min(i1, ceilDiv(i128(s.twoN) * H - s.n, s.inc));
  } else {
    const i128 u = -i128(s.inc);
    // u * i <= n - 2n * L  and  u * i > n - 2n * H
    i1 = std::min(i1, floorDiv(i128(s.n) - i128(s.twoN) * L, u) + 1);
    i0 = std::max(i0, floorDiv(i128(s.n) - i128(s.twoN) * H, u) + 1);
  }
  if (i0 >= i1)
    return false;
  s.i0 = int64_t(i0);
  s.i1 = int64_t(i1);
  return true;
}

// Quotient and remainder of (inc * i0 + n) / 2n: the minor coordinate's
// offset at the first clipped step and the error term stepped from there.
inline void startStep(const Segment &s, int64_t &q, int64_t &r) {
  if (s.i0 == 0) {
    q = 0;
    r = s.n;
    return;
  }
  const i128 x0 = i128(s.inc) * s.i0 + s.n;
  q = int64_t(floorDiv(x0, s.twoN));
  r = int64_t(x0 - i128(q) * s.twoN);
}

// Calls plot(x, y, i) for the clipped steps of s in order.
template <typename F> void walkSegment(const Segment &s, F &&plot) {
  int64_t q, r;
  startStep(s, q, r);
  int64_t mn = s.amin + q, mj = s.amaj + s.step * s.i0;
  for (int64_t i = s.i0; i < s.i1; ++i) {
    if (s.xMajor)
      plot(mj, mn, i);
    else
      plot(mn, mj, i);
    mj += s.step;
    r += s.inc;
    if (r >= s.twoN) {
      r -= s.twoN;
      ++mn;
    } else if (r < 0) {
      r += s.twoN;
      --mn;
    }
  }
}

// The unclipped steps of a -> b (the reference the clipped paths must
// match; used for tests only).
template <typename F> void walkWhole(const QPoint &a, const QPoint &b, F &&plot) {
  const TRect all(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                  std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
  Segment s;
  if (clipSegment(a.x(), a.y(), b.x(), b.y(), all, s)) {
    s.i0 = 0;
    s.i1 = s.n;
    walkSegment(s, plot);
  }
}

std::atomic<bool> directThinLines{true};

// Pixels of the images written directly: each pixel d becomes
// ((d & keep) ^ flip) on its 24 colour bits.
struct Rgb32 {
  static constexpr int bytes = 4;
  static void apply(uint8_t *p, uint32_t keep, uint32_t flip) {
    auto *v = reinterpret_cast<uint32_t *>(p);
    *v = ((*v & keep) ^ flip) | 0xFF000000u;
  }
};
struct Bgr24 { // bytes B, G, R
  static constexpr int bytes = 3;
  static void apply(uint8_t *p, uint32_t keep, uint32_t flip) {
    const uint32_t v = ((uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]) & keep) ^ flip;
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
  }
};

struct DirectTarget {
  uint8_t *bits;
  int64_t stride; // bytes per line
  TRect clip;     // surface coordinates
};

// The clipped pixels of a -> b written into the image; with a dash pattern
// only the pixels whose state is Ink (phase counted from Phase at a).
template <typename Px, bool Dashed>
void directSegment(const DirectTarget &t, int64_t ax, int64_t ay, int64_t bx, int64_t by,
                   const IntDash &dash, int64_t Phase, bool Ink, uint32_t keep, uint32_t flip) {
  Segment s;
  if (!clipSegment(ax, ay, bx, by, t.clip, s))
    return;
  int64_t q, r;
  startStep(s, q, r);
  const int64_t mn = s.amin + q, mj = s.amaj + s.step * s.i0;
  const int64_t x = s.xMajor ? mj : mn, y = s.xMajor ? mn : mj;
  uint8_t *at = t.bits + y * t.stride + x * Px::bytes;
  const int64_t sMaj = s.xMajor ? s.step * Px::bytes : s.step * t.stride;
  const int64_t sMin = s.xMajor ? t.stride : Px::bytes;
  const int64_t count = s.i1 - s.i0;
  int k = 0, left = 0;
  if constexpr (Dashed) {
    int64_t ph = (Phase + s.i0) % dash.period;
    while (ph >= dash.len[k])
      ph -= dash.len[k++];
    left = int(dash.len[k] - ph);
  }
  for (int64_t i = 0; i < count; ++i) {
    if (!Dashed || (k % 2 == 0) == Ink)
      Px::apply(at, keep, flip);
    at += sMaj;
    r += s.inc;
    if (r >= s.twoN) {
      r -= s.twoN;
      at += sMin;
    } else if (r < 0) {
      r += s.twoN;
      at -= sMin;
    }
    if constexpr (Dashed) {
      if (--left == 0) {
        if (++k == dash.count)
          k = 0;
        left = dash.len[k];
      }
    }
  }
}

// The pixels of one-pixel lines that all get one value (a solid pen
// copying its colour), gathered as one run of rows per pixel column over a
// window of columns and written row by row when the lines move past the
// window or end. Every pixel gets the same value whatever the order, so
// the result is that of writing each segment in turn; a column's runs are
// merged where they touch, and a run apart from the column's run is
// written at once. Rows written one after the other in one image row
// instead of down a column: the image's rows lie pages apart, so a column
// touches a page and a cache line per pixel.
class SpanWriter {
public:
  SpanWriter(const DirectTarget &T, uint32_t Value) : t(T), value(Value | 0xFF000000u) {
    lo.fill(kEmptyLo);
    hi.fill(kEmptyHi);
  }
  ~SpanWriter() { flush(); }
  SpanWriter(const SpanWriter &) = delete;
  SpanWriter &operator=(const SpanWriter &) = delete;

  // The clipped pixels of a -> b without b (surface coordinates): the
  // rows of each column the segment passes as one run.
  void segment(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    Segment s;
    if (!clipSegment(ax, ay, bx, by, t.clip, s))
      return;
    if (!s.xMajor && s.inc == 0) { // vertical
      const int64_t first = s.amaj + s.step * s.i0, last = s.amaj + s.step * (s.i1 - 1);
      add(s.amin, std::min(first, last), std::max(first, last));
      return;
    }
    if (!s.xMajor) {
      steepColumns(s);
      return;
    }
    bool open = false;
    int64_t column = 0, from = 0, to = 0;
    walkSegment(s, [&](int64_t x, int64_t y, int64_t) {
      if (open && x == column) {
        to = y;
        return;
      }
      if (open)
        add(column, std::min(from, to), std::max(from, to));
      open = true;
      column = x;
      from = to = y;
    });
    if (open)
      add(column, std::min(from, to), std::max(from, to));
  }

  void flush() {
    if (used1 <= used0)
      return;
    int32_t top = kEmptyLo, bottom = kEmptyHi;
    for (int32_t c = used0; c < used1; ++c) {
      top = std::min(top, lo[size_t(c)]);
      bottom = std::max(bottom, hi[size_t(c)]);
    }
    if (!writeRows(top, bottom)) {
      for (int64_t y = top; y <= bottom; ++y) {
        uint32_t *row = reinterpret_cast<uint32_t *>(t.bits + y * t.stride) + base;
        for (int32_t c = used0; c < used1; ++c)
          if (lo[size_t(c)] <= y && y <= hi[size_t(c)])
            row[c] = value;
      }
    }
    std::fill(lo.begin() + used0, lo.begin() + used1, kEmptyLo);
    std::fill(hi.begin() + used0, hi.begin() + used1, kEmptyHi);
    used0 = kCols;
    used1 = 0;
  }

private:
  static constexpr int32_t kCols = 64;
  static constexpr int32_t kEmptyLo = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kEmptyHi = std::numeric_limits<int32_t>::min();

  // A steep segment (rows the major axis, at least one column step): the
  // runs of walkSegment's pixels column by column, each run's length found
  // from the error term at once instead of a row at a time (a steep line
  // at a pixel ratio of 2 has twice the rows, twice).
  void steepColumns(const Segment &s) {
    int64_t q, r;
    startStep(s, q, r);
    int64_t x = s.amin + q, y = s.amaj + s.step * s.i0;
    const int64_t dx = s.inc > 0 ? 1 : -1, u = s.inc > 0 ? s.inc : -s.inc;
    for (int64_t i = s.i0; i < s.i1;) {
      // Steps in this column: until the error term leaves [0, 2n).
      // 0 < u < 2n, 0 <= r < 2n: no overflow where 2n does not.
      const int64_t k = s.inc > 0 ? (s.twoN - r + u - 1) / u : r / u + 1;
      const int64_t count = std::min(k, s.i1 - i);
      const int64_t last = y + s.step * (count - 1);
      add(x, std::min(y, last), std::max(y, last));
      i += count;
      y += s.step * count;
      r = s.inc > 0 ? r + u * k - s.twoN : r - u * k + s.twoN;
      x += dx;
    }
  }

  // Rows Lo .. Hi (inside the clip) of column X (inside the clip).
  void add(int64_t X, int64_t Lo, int64_t Hi) {
    if (X < base || X >= base + kCols) {
      flush();
      // The window starts at the column when the lines go right, ends at
      // it when they go left.
      base = X < base ? std::max<int64_t>(X - kCols + 1, t.clip.Left) : X;
    }
    const size_t c = size_t(X - base);
    int32_t &l = lo[c], &h = hi[c];
    if (l != kEmptyLo && (Lo > int64_t(h) + 1 || Hi < int64_t(l) - 1)) {
      // Apart from the column's run: that run is written now.
      uint8_t *p = t.bits + int64_t(l) * t.stride + X * 4;
      for (int64_t y = l; y <= h; ++y, p += t.stride)
        *reinterpret_cast<uint32_t *>(p) = value;
      l = kEmptyLo;
      h = kEmptyHi;
    }
    l = int32_t(std::min<int64_t>(l, Lo));
    h = int32_t(std::max<int64_t>(h, Hi));
    used0 = std::min(used0, int32_t(c));
    used1 = std::max(used1, int32_t(c) + 1);
  }

  // The rows written sixteen columns a store where the processor allows.
  bool writeRows(int32_t Top, int32_t Bottom);

  const DirectTarget &t;
  uint32_t value;
  int64_t base = std::numeric_limits<int64_t>::min() / 2;
  int32_t used0 = kCols, used1 = 0; // columns holding runs: used0 .. used1 - 1
  std::array<int32_t, kCols> lo, hi;
};

#if defined(ZYP_WIDE_SPANS)
__attribute__((target("avx512f"))) void writeRows512(uint8_t *Bits, int64_t Stride, int64_t Base,
                                                     const int32_t *Lo, const int32_t *Hi,
                                                     int32_t Used0, int32_t Used1, int32_t Top,
                                                     int32_t Bottom, uint32_t Value) {
  const int32_t g0 = Used0 / 16, g1 = (Used1 + 15) / 16;
  const __m512i v = _mm512_set1_epi32(int32_t(Value));
  __m512i los[4], his[4];
  __mmask16 live[4];
  for (int32_t g = g0; g < g1; ++g) {
    los[g] = _mm512_loadu_si512(Lo + 16 * g);
    his[g] = _mm512_loadu_si512(Hi + 16 * g);
    // Columns outside Used0 .. Used1 - 1 hold the empty run (lo > hi).
    live[g] = _mm512_cmple_epi32_mask(los[g], his[g]);
  }
  for (int32_t y = Top; y <= Bottom; ++y) {
    const __m512i row = _mm512_set1_epi32(y);
    uint32_t *p = reinterpret_cast<uint32_t *>(Bits + int64_t(y) * Stride) + Base;
    for (int32_t g = g0; g < g1; ++g) {
      const __mmask16 m = _mm512_mask_cmple_epi32_mask(live[g], los[g], row) &
                          _mm512_cmpge_epi32_mask(his[g], row);
      _mm512_mask_storeu_epi32(p + 16 * g, m, v);
    }
  }
}
#endif

std::atomic<bool> wideRows{true};

bool SpanWriter::writeRows(int32_t Top, int32_t Bottom) {
#if defined(ZYP_WIDE_SPANS)
  static const bool wide = __builtin_cpu_supports("avx512f");
  if (wide && wideRows.load(std::memory_order_relaxed)) {
    writeRows512(t.bits, t.stride, base, lo.data(), hi.data(), used0, used1, Top, Bottom, value);
    return true;
  }
#endif
  return false;
}

// Number of pixels (steps) of a -> b.
inline int64_t stepsOf(const QPoint &a, const QPoint &b) {
  return std::max(std::llabs(int64_t(b.x()) - a.x()), std::llabs(int64_t(b.y()) - a.y()));
}

} // namespace

// Fills the canvas pixels Pixels (canvas coordinates) with Colour.
void fillPixels(QPainter *p, const std::vector<QPoint> &Pixels, const QColor &Colour,
                std::vector<QRect> &Rects) {
  Rects.clear();
  Rects.reserve(Pixels.size());
  for (const QPoint &q : Pixels)
    Rects.emplace_back(q, QSize(1, 1));
  p->setBrush(Colour);
  p->drawRects(Rects.data(), int(Rects.size()));
}

void SetWideThinLineRows(bool On) { wideRows.store(On, std::memory_order_relaxed); }
void SetDirectThinLines(bool On) { directThinLines.store(On, std::memory_order_relaxed); }
bool DirectThinLines() { return directThinLines.load(std::memory_order_relaxed); }

// One-pixel pens: each segment leaves out its end point, so every inner
// vertex is drawn once (xor figures stay exact), and the dash pattern runs
// on along the whole path; with a solid brush the gaps show the brush
// colour. EndPoint adds the last point (arcs include it).
void TCanvas::strokePath(QPainter *p, const QPoint *pts, int Count, bool EndPoint) {
  Impl &m = *d;
  if (Count < 1)
    return;
  if (m.wide) {
    strokeWide(p, pts, Count, false);
    return;
  }
  QImage *img = FSurface->FImage;
  if (img == nullptr) {
    strokeVector(p, pts, Count, false);
    return;
  }
  const IntDash dash(FPen.Style());
  // At a whole pixel ratio K (2, 3) undashed lines are written straight into
  // the image as K parallel device lines of the scaled segment, side by side
  // across its major axis: one pixel of the canvas wide, with the device's
  // detail along a slanted line. At other ratios (1.5, 1.25) solid lines in
  // copy mode are written the same way, as the nearest whole number of
  // device lines (two at 1.5), each canvas coordinate at the first device
  // pixel whose centre lies in that canvas pixel: every such line is
  // equally wide, where lines one and a half device pixels wide would be
  // one or two by where they fall. Lines that combine with the pixels
  // below (xor and the like) keep whole canvas pixels, where the device
  // lines of neighbouring canvas pixels may overlap.
  const double ratio = FSurface->Ratio();
  const bool scaled = ratio != 1;
  const bool wholeRatio = ratio == 2 || ratio == 3;
  const bool fraction = scaled && !wholeRatio && !dash.dashed() && !m.oncePerPixel &&
                        m.penComp == QPainter::CompositionMode_SourceOver;
  const bool directable =
      (img->format() == QImage::Format_RGB32 || img->format() == QImage::Format_BGR888) &&
      p->device() == img && img->isDetached() && directThinLines.load(std::memory_order_relaxed) &&
      !m.oncePerPixel;
  if (fraction && !directable && allSafe(pts, Count)) {
    strokeScaled(p, pts, Count, EndPoint);
    return;
  }
  const bool direct = directable && (!scaled || (!dash.dashed() && (wholeRatio || fraction)));
  // Device lines side by side, and the device coordinate of a canvas one.
  const int k = std::max(1, int(std::lround(ratio)));
  const auto dev = [wholeRatio, ratio](int64_t v) -> int64_t {
    return wholeRatio ? int64_t(ratio) * v : int64_t(std::ceil(double(v) * ratio - 0.5));
  };
  TRect clip;
  if (!deviceClip(clip))
    return; // nothing visible
  const int64_t ox = FOrigin.X, oy = FOrigin.Y;
  // The end point as a one-step segment from it (to a neighbour that
  // exists in 32 bits).
  const QPoint last = pts[Count - 1];
  const QPoint after(last.x() < std::numeric_limits<int>::max() ? last.x() + 1 : last.x() - 1,
                     last.y());
  if (direct) {
    // The image is not shared, so bits() does not copy it: the painter and
    // these writes go to the same memory.
    const auto devClip = [&dev](int64_t v) {
      return int32_t(std::clamp<int64_t>(dev(v), std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
    };
    const TRect dclip = !scaled ? clip
                                : TRect(devClip(clip.Left), devClip(clip.Top),
                                        devClip(clip.Right), devClip(clip.Bottom));
    const DirectTarget t{img->bits(), img->bytesPerLine(), dclip};
    auto run = [&](bool Ink, uint32_t keep, uint32_t flip) {
      int64_t phase = 0;
      const bool rgb32 = img->format() == QImage::Format_RGB32;
      // Pixels of one value: gathered by column and written by rows.
      std::optional<SpanWriter> spans;
      if (rgb32 && !dash.dashed() && keep == 0)
        spans.emplace(t, flip);
      // Surface coordinates (64 bits: the origin may move a point past 32).
      auto line1 = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        if (spans) {
          spans->segment(ax, ay, bx, by);
        } else if (rgb32) {
          if (dash.dashed())
            directSegment<Rgb32, true>(t, ax, ay, bx, by, dash, phase, Ink, keep, flip);
          else
            directSegment<Rgb32, false>(t, ax, ay, bx, by, dash, phase, Ink, keep, flip);
        } else if (dash.dashed()) {
          directSegment<Bgr24, true>(t, ax, ay, bx, by, dash, phase, Ink, keep, flip);
        } else {
          directSegment<Bgr24, false>(t, ax, ay, bx, by, dash, phase, Ink, keep, flip);
        }
      };
      auto line = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        if (!scaled) {
          line1(ax, ay, bx, by);
          return;
        }
        const bool xMajor = std::llabs(bx - ax) >= std::llabs(by - ay);
        const int64_t dax = dev(ax), day = dev(ay), dbx = dev(bx), dby = dev(by);
        for (int i = 0; i < k; ++i) {
          if (xMajor)
            line1(dax, day + i, dbx, dby + i);
          else
            line1(dax + i, day, dbx + i, dby);
        }
      };
      auto seg = [&](const QPoint &a, const QPoint &b) {
        line(a.x() + ox, a.y() + oy, b.x() + ox, b.y() + oy);
        phase = (phase + stepsOf(a, b)) % dash.period;
      };
      if (dash.dashed() || keep != 0) {
        for (int k = 1; k < Count; ++k)
          seg(pts[k - 1], pts[k]);
      } else {
        // Each pixel gets the same value however often it is written, so
        // consecutive segments within one pixel column (a dense polyline
        // goes up and down many times there) are written as the one span
        // they cover: every pixel between their lowest and highest point,
        // less the last point when it lies beyond all the others (as the
        // end of the last segment it is left out).
        int k = 1;
        while (k < Count) {
          const QPoint &a = pts[k - 1];
          if (pts[k].x() != a.x()) {
            seg(a, pts[k]);
            ++k;
            continue;
          }
          int lo = a.y(), hi = a.y(), end = a.y();
          for (; k < Count && pts[k].x() == a.x(); ++k) {
            if (pts[k].y() == end)
              continue; // a segment of no length
            lo = std::min(lo, end);
            hi = std::max(hi, end);
            end = pts[k].y();
          }
          int64_t from = lo, to = hi; // inclusive
          if (end > hi)
            to = int64_t(end) - 1;
          else if (end < lo)
            from = int64_t(end) + 1;
          else if (lo == hi)
            continue; // no segment of any length
          line(a.x() + ox, from + oy, a.x() + ox, to + 1 + oy);
        }
      }
      if (EndPoint)
        seg(last, after);
    };
    // As through the painter: all gaps first, then all ink.
    if (dash.dashed() && m.hasBack)
      run(false, m.gapKeep, m.gapFlip);
    run(true, m.inkKeep, m.inkFlip);
    return;
  }
  // Other images: the pixels as points through the painter (canvas
  // coordinates: the painter holds the origin); clipped first unless this
  // is the reference drawing of the tests.
  m.inked.clear();
  m.gaps.clear();
  const bool whole = !directThinLines.load(std::memory_order_relaxed);
  int64_t phase = 0;
  auto seg = [&](const QPoint &a, const QPoint &b) {
    auto plot = [&](int64_t x, int64_t y, int64_t i) {
      if (dash.on(phase + i))
        m.inked.emplace_back(int(x - (whole ? 0 : ox)), int(y - (whole ? 0 : oy)));
      else if (m.hasBack)
        m.gaps.emplace_back(int(x - (whole ? 0 : ox)), int(y - (whole ? 0 : oy)));
    };
    if (whole) {
      walkWhole(a, b, plot);
    } else {
      Segment s;
      if (clipSegment(a.x() + ox, a.y() + oy, b.x() + ox, b.y() + oy, clip, s))
        walkSegment(s, plot);
    }
    phase = (phase + stepsOf(a, b)) % dash.period;
  };
  for (int k = 1; k < Count; ++k)
    seg(pts[k - 1], pts[k]);
  if (EndPoint)
    seg(last, after);
  if (m.oncePerPixel) {
    const auto less = [](const QPoint &a, const QPoint &b) {
      return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    };
    for (std::vector<QPoint> *v : {&m.inked, &m.gaps}) {
      std::sort(v->begin(), v->end(), less);
      v->erase(std::unique(v->begin(), v->end()), v->end());
    }
  }
  if (scaled) {
    // Each canvas pixel as its whole block of device pixels.
    p->setPen(Qt::NoPen);
    if (!m.gaps.empty())
      fillPixels(p, m.gaps, m.backPen.color(), m.rects);
    fillPixels(p, m.inked, m.pointPen.color(), m.rects);
    p->setPen(m.linePen);
    p->setBrush(Qt::NoBrush);
    m.painterBrush = pbNone;
    return;
  }
  if (!m.gaps.empty()) {
    p->setPen(m.backPen);
    p->drawPoints(m.gaps.data(), int(m.gaps.size()));
  }
  p->setPen(m.pointPen);
  p->drawPoints(m.inked.data(), int(m.inked.size()));
  p->setPen(m.linePen);
}

// One-pixel solid pens in copy mode on an image of a pixel ratio other than
// 1: a line one canvas pixel wide through the pixel centres, drawn by the
// painter at device resolution (a slanted line keeps the device's detail, a
// level or upright one covers whole canvas pixels). As with the canvas's
// own lines the end point is left out (unless EndPoint): the path stops one
// step before it, and square ends reach the outer edges of the pixels.
void TCanvas::strokeScaled(QPainter *p, const QPoint *pts, int Count, bool EndPoint) {
  Impl &m = *d;
  std::vector<QPointF> &path = m.fpts;
  path.clear();
  for (int k = 0; k < Count; ++k)
    if (path.empty() || QPointF(pts[k]) != path.back())
      path.emplace_back(pts[k]);
  if (!EndPoint) {
    if (path.size() < 2)
      return; // a line of no length draws nothing
    const QPointF b = path.back(), a = path[path.size() - 2];
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double n = std::max(std::abs(dx), std::abs(dy));
    path.back() = QPointF(b.x() - dx / n, b.y() - dy / n);
    if (n <= 1)
      path.pop_back();
  }
  const QColor c = m.pointPen.color();
  if (path.size() == 1) {
    p->fillRect(QRectF(path[0], QSizeF(1, 1)), c);
    return;
  }
  QPen pen(c, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  p->setPen(pen);
  p->translate(kPixelCentre, kPixelCentre);
  p->drawPolyline(path.data(), int(path.size()));
  p->translate(-kPixelCentre, -kPixelCentre);
  p->setPen(m.linePen);
}

void TCanvas::LineTo(int32_t X, int32_t Y) {
  QPainter *p = prepare();
  if (d->pending)
    resolvePenPos();
  if (p != nullptr) {
    usePen(p, false);
    if (d->penVisible) {
      const QPoint ab[2] = {QPoint(FPenPos.X, FPenPos.Y), QPoint(X, Y)};
      strokePath(p, ab, 2, false);
    }
  }
  FPenPos = TPoint(X, Y);
}

void TCanvas::Polyline(const TPoint *Points, int Count) {
  QPainter *p = prepare();
  if (p == nullptr || Points == nullptr || Count < 2)
    return;
  usePen(p, false);
  Impl &m = *d;
  if (!m.penVisible)
    return;
  m.pts.resize(size_t(Count));
  for (int i = 0; i < Count; ++i)
    m.pts[size_t(i)] = QPoint(Points[i].X, Points[i].Y);
  strokePath(p, m.pts.data(), Count, false);
}

} // namespace zyr
