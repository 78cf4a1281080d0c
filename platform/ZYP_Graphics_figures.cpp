// The canvas's fills and figures: FillRect, FrameRect and FloodFill with the
// brush; Polygon, Rectangle, RoundRect and the ellipse family (Ellipse,
// Arc, Pie, Chord) with the pen's outline and the brush's inside.
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Graphics_canvas_p.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace zyr {

// ---- fills with the brush ----

void TCanvas::FillRect(const TRect &R) {
  QPainter *p = prepare();
  if (p == nullptr || R.IsEmpty() || FBrush.Style() == bsClear)
    return;
  useFill(p);
  p->fillRect(QRect(R.Left, R.Top, R.Width(), R.Height()), d->brush);
}

void TCanvas::FrameRect(const TRect &R) {
  QPainter *p = prepare();
  if (p == nullptr || R.IsEmpty() || FBrush.Style() == bsClear)
    return;
  useFill(p);
  const QBrush &b = d->brush;
  const int w = R.Width(), h = R.Height();
  p->fillRect(QRect(R.Left, R.Top, w, 1), b);
  if (h > 1)
    p->fillRect(QRect(R.Left, R.Bottom - 1, w, 1), b);
  if (h > 2) {
    p->fillRect(QRect(R.Left, R.Top + 1, 1, h - 2), b);
    if (w > 1)
      p->fillRect(QRect(R.Right - 1, R.Top + 1, 1, h - 2), b);
  }
}

void TCanvas::FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle FillStyle) {
  QPainter *p = prepare();
  QImage *img = TargetImage();
  if (p == nullptr || img == nullptr || FBrush.Style() == bsClear)
    return;
  TRect clip;
  if (!deviceClip(clip))
    return;
  const int sx = X + FOrigin.X, sy = Y + FOrigin.Y;
  if (!clip.Contains(TPoint(sx, sy)))
    return;
  const QRgb ref = toQRgb(Color) & 0xFFFFFFu;
  // 32-bit pixels are read straight from their rows (QImage::pixel per
  // pixel was most of the time of a fill); through the const image, so that
  // the painter's image is not detached.
  const QImage *cimg = img;
  const bool direct =
      cimg->format() == QImage::Format_RGB32 || cimg->format() == QImage::Format_ARGB32;
  // At a pixel ratio other than 1 a canvas pixel is read at its centre.
  const double ratio = FSurface->Ratio();
  auto inside = [&](int x, int y) {
    if (ratio != 1) {
      const QPoint c = DevicePixelAt(x, y, ratio);
      x = std::min(c.x(), cimg->width() - 1);
      y = std::min(c.y(), cimg->height() - 1);
    }
    const QRgb v = (direct ? reinterpret_cast<const QRgb *>(cimg->constScanLine(y))[x]
                           : cimg->pixel(x, y)) &
                   0xFFFFFFu;
    return FillStyle == fsSurface ? v == ref : v != ref;
  };
  if (!inside(sx, sy))
    return;
  const int cw = clip.Width(), ch = clip.Height();
  std::vector<uint8_t> seen(size_t(cw) * size_t(ch), 0);
  struct Span {
    int x, y;
  };
  std::vector<Span> stack{{sx, sy}};
  std::vector<QRect> spans;
  while (!stack.empty()) {
    const Span s = stack.back();
    stack.pop_back();
    uint8_t *row = &seen[size_t(s.y - clip.Top) * size_t(cw)];
    if (row[s.x - clip.Left] || !inside(s.x, s.y))
      continue;
    int l = s.x, r = s.x;
    while (l - 1 >= clip.Left && !row[l - 1 - clip.Left] && inside(l - 1, s.y))
      --l;
    while (r + 1 < clip.Right && !row[r + 1 - clip.Left] && inside(r + 1, s.y))
      ++r;
    for (int x = l; x <= r; ++x)
      row[x - clip.Left] = 1;
    spans.emplace_back(l - FOrigin.X, s.y - FOrigin.Y, r - l + 1, 1);
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < clip.Top || ny >= clip.Bottom)
        continue;
      const uint8_t *nrow = &seen[size_t(ny - clip.Top) * size_t(cw)];
      bool inRun = false;
      for (int x = l; x <= r; ++x) {
        const bool ok = !nrow[x - clip.Left] && inside(x, ny);
        if (ok && !inRun)
          stack.push_back({x, ny});
        inRun = ok;
      }
    }
  }
  (void)ch;
  useFill(p);
  for (const QRect &s : spans)
    p->fillRect(s, d->brush);
}

// ---- figures ----

namespace {

// While it lives, a figure's outline writes each of its pixels once under
// pen modes other than copy (where writing a pixel twice is not the same as
// once).
template <class Impl> struct OncePerPixel {
  Impl &m;
  OncePerPixel(Impl &M, TPenMode Mode) : m(M) { m.oncePerPixel = Mode != pmCopy; }
  ~OncePerPixel() { m.oncePerPixel = false; }
  OncePerPixel(const OncePerPixel &) = delete;
  OncePerPixel &operator=(const OncePerPixel &) = delete;
};

} // namespace

// A closed outline with the current pen: one-pixel pens through the
// canvas's own line code (each pixel once), others through the painter.
void TCanvas::strokeClosed(QPainter *p, std::vector<QPoint> &pts) {
  Impl &m = *d;
  if (pts.empty() || !m.penVisible)
    return;
  if (m.wide) {
    strokeWide(p, pts.data(), int(pts.size()), true);
    return;
  }
  if (FSurface->FImage == nullptr) {
    strokeVector(p, pts.data(), int(pts.size()), true);
    return;
  }
  pts.push_back(pts.front());
  {
    OncePerPixel once(m, FPen.Mode());
    strokePath(p, pts.data(), int(pts.size()), pts.size() == 2);
  }
  pts.pop_back();
}

// Fills the polygon through the pixel centres of pts with the brush as the
// pen mode combines it.
void TCanvas::fillShape(QPainter *p, const std::vector<QPoint> &pts) {
  Impl &m = *d;
  if (FBrush.Style() == bsClear || pts.size() < 3)
    return;
  p->setPen(Qt::NoPen);
  p->setBrush(m.shapeBrush);
  m.painterPen = ppUnknown;
  m.painterBrush = pbUnknown;
  p->translate(kPixelCentre, kPixelCentre);
  p->drawPolygon(pts.data(), int(pts.size()), Qt::OddEvenFill);
  p->translate(-kPixelCentre, -kPixelCentre);
}

namespace {
// Images whose pixels the figure code can compare (32 bits each).
bool comparable(const QImage *img) {
  return img != nullptr && img->devicePixelRatio() == 1 && (img->format() == QImage::Format_RGB32 ||
                            img->format() == QImage::Format_ARGB32 ||
                            img->format() == QImage::Format_ARGB32_Premultiplied);
}

// Whether a filled figure needs its pixels written once each: a pen mode
// other than copy, a brush and a one-pixel pen.
bool oncePerPixel(TPenMode Mode, TBrushStyle Brush, bool PenVisible, bool Wide) {
  return Mode != pmCopy && Brush != bsClear && PenVisible && !Wide;
}

// A filled figure under a pen mode other than copy: each of its pixels is
// written once, as with a copy pen (under xor a pixel written twice would
// cancel out). The outline goes first; the fill then leaves out the pixels
// the outline changed. Img is the canvas's image, Origin its origin in it,
// Pts the figure's outline points (canvas coordinates).
// False (nothing drawn) unless Wanted and the image can be compared.
template <class Stroke, class Fill>
bool strokeThenFillOnce(bool Wanted, QPainter *p, QImage *img, const QPoint &Origin,
                        const std::vector<QPoint> &Pts, Stroke stroke, Fill fill) {
  if (!Wanted || !comparable(img))
    return false;
  QRect b;
  for (const QPoint &q : Pts)
    b |= QRect(q + Origin, QSize(1, 1));
  b = b.adjusted(-1, -1, 1, 1).intersected(img->rect());
  if (b.isEmpty()) {
    stroke();
    return true;
  }
  const QImage before = img->copy(b);
  stroke();
  std::vector<QRect> outline;
  for (int y = b.top(); y <= b.bottom(); ++y) {
    const auto *now = reinterpret_cast<const QRgb *>(img->constScanLine(y));
    const auto *was = reinterpret_cast<const QRgb *>(before.constScanLine(y - b.top()));
    int run = -1;
    for (int x = b.left(); x <= b.right() + 1; ++x) {
      const bool changed = x <= b.right() && now[x] != was[x - b.left()];
      if (changed && run < 0)
        run = x;
      else if (!changed && run >= 0) {
        outline.emplace_back(run - Origin.x(), y - Origin.y(), x - run, 1);
        run = -1;
      }
    }
  }
  QRegion outside;
  outside.setRects(outline.data(), int(outline.size()));
  p->save();
  p->setClipRegion(QRegion(b.translated(-Origin)) - outside, Qt::IntersectClip);
  fill();
  p->restore();
  return true;
}
} // namespace

void TCanvas::Polygon(const TPoint *Points, int Count) {
  QPainter *p = prepare();
  if (p == nullptr || Points == nullptr || Count < 2)
    return;
  if (FPen.Mode() == pmNop)
    return;
  usePen(p, false);
  Impl &m = *d;
  m.pts.resize(size_t(Count));
  for (int i = 0; i < Count; ++i)
    m.pts[size_t(i)] = QPoint(Points[i].X, Points[i].Y);
  if (strokeThenFillOnce(oncePerPixel(FPen.Mode(), FBrush.Style(), m.penVisible, m.wide), p, FSurface->FImage, QPoint(FOrigin.X, FOrigin.Y),
                         m.pts, [&] { strokeClosed(p, m.pts); }, [&] { fillShape(p, m.pts); }))
    return;
  fillShape(p, m.pts);
  usePen(p, false);
  strokeClosed(p, m.pts);
}

namespace {
inline void normalise(int32_t &a, int32_t &b) {
  if (b < a)
    std::swap(a, b);
}

// The rectangle of the outermost pixel centres of a shape in (X1, Y1, X2,
// Y2); inside-frame pens move it in by half their width.
QRectF shapeRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int width, bool inside) {
  QRectF r(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1);
  if (inside && width > 1) {
    const qreal h = (width - 1) / 2.0;
    r.adjust(h, h, -h, -h);
  }
  return r;
}

// A pixel coordinate held to the range of int: an ellipse far outside any
// bitmap (centre or size near the ends of int32) keeps its shape where it
// can and is never drawn where it cannot.
int heldPx(double v) { return int(std::clamp(v, double(INT_MIN), double(INT_MAX))); }
int heldPx(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// The outline pixels of the ellipse through the pixel centres of r,
// counter-clockwise on the screen from its right end.
void ellipseRing(const QRectF &r, std::vector<QPoint> &ring) {
  const double cx = r.center().x(), cy = r.center().y();
  const double a = r.width() / 2, b = r.height() / 2;
  // 2 * centre: mirroring maps pixel x to sx - x.
  const int64_t sx = std::llround(std::clamp(2 * cx, -0x1p62, 0x1p62)),
                sy = std::llround(std::clamp(2 * cy, -0x1p62, 0x1p62));
  ring.clear();
  // the quadrant from the right end (t = 0) to the top (t = pi / 2)
  const int steps = std::max(4, int(std::ceil(std::max(a, b) * 4)));
  for (int i = 0; i <= steps; ++i) {
    const double t = M_PI / 2 * i / steps;
    const QPoint q(heldPx(std::floor(cx + a * std::cos(t) + 0.5)),
                   heldPx(std::floor(cy - b * std::sin(t) + 0.5)));
    if (!ring.empty() && ring.back() == q)
      continue;
    while (ring.size() >= 2) {
      const QPoint &o = ring[ring.size() - 2];
      if (std::abs(o.x() - q.x()) > 1 || std::abs(o.y() - q.y()) > 1)
        break;
      ring.pop_back(); // a corner between o and q
    }
    ring.push_back(q);
  }
  const size_t n = ring.size();
  // A mirrored point can fall on one already there only next to an axis,
  // that is next to where the quadrants meet: the last few points added and
  // the first few of the ring are all it has to be compared with. (With
  // the centre on a pixel edge the end pixels of one axis pair up: without
  // this, those would come twice and cancel out under xor.)
  auto add = [&](const QPoint &q) {
    const size_t m = ring.size(), w = std::min<size_t>(m, 4);
    for (size_t k = 0; k < w; ++k)
      if (ring[m - 1 - k] == q || ring[k] == q)
        return;
    ring.push_back(q);
  };
  for (size_t k = n; k-- > 0;) // top to left
    add(QPoint(heldPx(sx - ring[k].x()), ring[k].y()));
  for (size_t k = 0; k < n; ++k) // left to bottom
    add(QPoint(heldPx(sx - ring[k].x()), heldPx(sy - ring[k].y())));
  for (size_t k = n; k-- > 0;) // bottom to right
    add(QPoint(ring[k].x(), heldPx(sy - ring[k].y())));
}

// Pixels along the ellipse through the pixel centres of r, counter-clockwise
// on the screen from parameter t1 over span (radians): neighbours touch
// (8-connected), no pixel comes twice and none sits in the corner between
// two diagonal neighbours, so a one-pixel outline through them has no
// doubled pixels. One quadrant is computed and mirrored, so the outline is
// symmetric about both axes.
// Ring and RingRect keep the last ellipse's pixels: one of the same size
// (a chart's marks) is the same ring moved.
void ellipsePixels(const QRectF &r, double t1, double span, std::vector<QPoint> &out,
                   std::vector<QPoint> &ring, QRectF &RingRect) {
  const double cx = r.center().x(), cy = r.center().y();
  const double a = r.width() / 2, b = r.height() / 2;
  const double dx = r.x() - RingRect.x(), dy = r.y() - RingRect.y();
  if (!ring.empty() && r.size() == RingRect.size() && dx == std::round(dx) &&
      dy == std::round(dy) && std::abs(dx) < 1e9 && std::abs(dy) < 1e9) {
    const QPoint by{int(dx), int(dy)};
    for (QPoint &q : ring)
      q += by;
  } else {
    ellipseRing(r, ring);
  }
  RingRect = r;
  // The part from t1 over span, in ring order.
  const double full = 2 * M_PI;
  if (t1 == 0 && span >= full) { // a whole ellipse: the ring from its right end
    out.insert(out.end(), ring.begin(), ring.end());
    return;
  }
  auto offset = [&](const QPoint &q) {
    double t = std::atan2(-(q.y() - cy) / std::max(b, 0.5), (q.x() - cx) / std::max(a, 0.5)) - t1;
    t = std::fmod(t, full);
    return t < 0 ? t + full : t;
  };
  size_t first = 0;
  double best = full;
  for (size_t k = 0; k < ring.size(); ++k) {
    const double o = offset(ring[k]);
    if (o < best) {
      best = o;
      first = k;
    }
  }
  const double eps = 1e-9;
  for (size_t j = 0; j < ring.size(); ++j) {
    const QPoint &q = ring[(first + j) % ring.size()];
    if (span < full - eps && offset(q) > span + eps)
      break;
    out.push_back(q);
  }
}
} // namespace

// The painter for a shape in (X1, Y1, X2, Y2), its corners put in order
// and held within 2^24 pixels of the origin (far outside any canvas, so
// that sizes stay within int's range); nullptr when nothing is drawn (no
// target, an empty rectangle, pmNop).
QPainter *TCanvas::shapeStart(int32_t &X1, int32_t &Y1, int32_t &X2, int32_t &Y2) {
  QPainter *p = prepare();
  if (p == nullptr || FPen.Mode() == pmNop)
    return nullptr;
  constexpr int32_t reach = 1 << 24;
  for (int32_t *v : {&X1, &Y1, &X2, &Y2})
    *v = std::clamp(*v, -reach, reach);
  normalise(X1, X2);
  normalise(Y1, Y2);
  return X2 - X1 <= 0 || Y2 - Y1 <= 0 ? nullptr : p;
}

// Rectangle(l, t, r, b): the outline runs through columns l and r-1 and
// rows t and b-1, clockwise from the top left; a wide pen is centred on it.
void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  QPainter *p = shapeStart(X1, Y1, X2, Y2);
  if (p == nullptr)
    return;
  const int w = X2 - X1, h = Y2 - Y1;
  usePen(p, false);
  Impl &m = *d;
  if (!m.penVisible) {
    // Without a pen the fill is one pixel smaller to the right and bottom.
    if (FBrush.Style() != bsClear && w > 1 && h > 1)
      p->fillRect(QRect(X1, Y1, w - 1, h - 1), m.shapeBrush);
    return;
  }
  if (FBrush.Style() != bsClear && w > 2 && h > 2)
    p->fillRect(QRect(X1 + 1, Y1 + 1, w - 2, h - 2), m.shapeBrush);
  int l = X1, t = Y1, r = X2 - 1, b = Y2 - 1;
  if (m.wide && FPen.Style() == psInsideFrame) {
    const int half = (m.width - 1) / 2;
    l += half;
    t += half;
    r -= m.width - 1 - half;
    b -= m.width - 1 - half;
    if (r < l || b < t) {
      p->fillRect(QRect(X1, Y1, w, h), m.linePen.color());
      return;
    }
  }
  m.pts.clear();
  if (!m.wide && (l == r || t == b)) {
    // One pixel wide or high: a line including its end.
    const QPoint ab[2] = {QPoint(l, t), QPoint(r, b)};
    strokePath(p, ab, 2, true);
    return;
  }
  m.pts = {QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b)};
  strokeClosed(p, m.pts);
}

void TCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3) {
  QPainter *p = shapeStart(X1, Y1, X2, Y2);
  if (p == nullptr)
    return;
  usePen(p, true);
  const QRectF r = shapeRect(X1, Y1, X2, Y2, d->width, FPen.Style() == psInsideFrame);
  p->drawRoundedRect(r, std::abs(X3) / 2.0, std::abs(Y3) / 2.0);
}

void TCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  drawArcKind(3, X1, Y1, X2, Y2, 0, 0, 0, 0);
}

// kind 0 arc, 1 pie, 2 chord, 3 ellipse.
void TCanvas::drawArcKind(int kind, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3,
                          int32_t Y3, int32_t X4, int32_t Y4) {
  QPainter *p = shapeStart(X1, Y1, X2, Y2);
  if (p == nullptr)
    return;
  usePen(p, false);
  Impl &m = *d;
  // Angles are ellipse parameters, counter-clockwise on the screen.
  const QRectF r = shapeRect(X1, Y1, X2, Y2, m.width, FPen.Style() == psInsideFrame);
  const double cx = r.center().x(), cy = r.center().y();
  const double a = r.width() / 2, b = r.height() / 2;
  auto param = [&](int32_t x, int32_t y) {
    return std::atan2(-(y - cy) / std::max(b, 0.5), (x - cx) / std::max(a, 0.5));
  };
  double t1 = 0, span = 2 * M_PI;
  if (kind != 3 && !(X3 == X4 && Y3 == Y4)) {
    t1 = param(X3, Y3);
    span = param(X4, Y4) - t1;
    while (span <= 0)
      span += 2 * M_PI;
  } else if (kind != 3) {
    t1 = param(X3, Y3);
  }
  m.pts.clear();
  if (kind == 1)
    m.pts.emplace_back(int(std::floor(cx + 0.5)), int(std::floor(cy + 0.5)));
  ellipsePixels(r, t1, span, m.pts, m.ring, m.ringRect);
  const bool full = kind == 3 || span >= 2 * M_PI;
  // At a pixel ratio other than 1 a solid one-pixel pen in a copying mode
  // strokes the curve itself through the painter, one pixel of the canvas
  // wide with the device's detail (the fill keeps the canvas's pixels).
  const bool curve = FSurface->FImage != nullptr && ratio() != 1 && m.penVisible && !m.wide &&
                     (FPen.Style() == psSolid || FPen.Style() == psInsideFrame) &&
                     m.penComp == QPainter::CompositionMode_SourceOver && a < kSafeCoordinate &&
                     b < kSafeCoordinate && std::abs(cx) < kSafeCoordinate &&
                     std::abs(cy) < kSafeCoordinate;
  const auto strokeCurve = [&] {
    std::vector<QPointF> &c = m.fpts;
    c.clear();
    if (kind == 1)
      c.emplace_back(std::floor(cx + 0.5), std::floor(cy + 0.5));
    // About one device pixel per step.
    const int n = std::clamp(int(std::ceil(std::max(a, b) * ratio() * span)), 8, 1 << 16);
    for (int i = 0; i <= n; ++i) {
      const double t = t1 + span * i / n;
      c.emplace_back(cx + a * std::cos(t), cy - b * std::sin(t));
    }
    p->setPen(QPen(m.pointPen.color(), 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    // A solid brush fills the curve's own outline as well: the fill of the
    // canvas's pixels ends half a canvas pixel inside, and between it and
    // the finer curve (a pie's slanted radii) device pixels would stay open.
    const bool fillCurve = kind != 0 && FBrush.Style() == bsSolid;
    p->setBrush(fillCurve ? m.shapeBrush : QBrush(Qt::NoBrush));
    m.painterBrush = fillCurve ? pbUnknown : pbNone;
    p->translate(kPixelCentre, kPixelCentre);
    if (kind != 0 || full)
      p->drawPolygon(c.data(), int(c.size()));
    else
      p->drawPolyline(c.data(), int(c.size()));
    p->translate(-kPixelCentre, -kPixelCentre);
    p->setPen(m.linePen);
  };
  if (kind != 0) {
    if (strokeThenFillOnce(oncePerPixel(FPen.Mode(), FBrush.Style(), m.penVisible, m.wide), p, FSurface->FImage, QPoint(FOrigin.X, FOrigin.Y),
                           m.pts, [&] { strokeClosed(p, m.pts); }, [&] { fillShape(p, m.pts); }))
      return;
    fillShape(p, m.pts);
    usePen(p, false);
    if (!m.penVisible)
      return;
    if (m.wide && kind == 3) {
      p->translate(kPixelCentre, kPixelCentre);
      p->setBrush(Qt::NoBrush);
      m.painterBrush = pbNone;
      p->drawEllipse(r);
      p->translate(-kPixelCentre, -kPixelCentre);
      return;
    }
    if (curve) {
      strokeCurve();
      return;
    }
    strokeClosed(p, m.pts);
    return;
  }
  if (!m.penVisible)
    return;
  if (curve) {
    strokeCurve();
    return;
  }
  if (m.wide) {
    strokeWide(p, m.pts.data(), int(m.pts.size()), false);
    return;
  }
  if (FSurface->FImage == nullptr) {
    strokeVector(p, m.pts.data(), int(m.pts.size()), false);
    return;
  }
  // The arc includes its end; a full one closes on its start.
  if (full) {
    strokeClosed(p, m.pts);
  } else {
    OncePerPixel once(m, FPen.Mode());
    strokePath(p, m.pts.data(), int(m.pts.size()), true);
  }
}

void TCanvas::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                  int32_t X4, int32_t Y4) {
  drawArcKind(0, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}
void TCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                  int32_t X4, int32_t Y4) {
  drawArcKind(1, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}
void TCanvas::Chord(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                    int32_t X4, int32_t Y4) {
  drawArcKind(2, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

} // namespace zyr
