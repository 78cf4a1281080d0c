// The canvas's lines through the painter: pens wider than one pixel
// (centred on the pixel centres, round ends and joins) and one-pixel pens on
// vector devices (the printer), with paths too far out for the toolkit's
// stroker clipped segment by segment.
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Graphics_canvas_p.h"

#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cstdlib>

namespace zyr {

namespace {

// Liang-Barsky: the part of a -> b inside r; false when none.
bool clipLineF(QPointF &a, QPointF &b, const QRectF &r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0)
        return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1)
      return false;
  }
  const QPointF a0 = a;
  a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
  b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
  return true;
}

} // namespace

// Draws the path with the painter's pen: whole while its coordinates suit
// the toolkit's stroker, otherwise segment by segment, each clipped to the
// canvas's clip grown by Grow pixels (joins of such far paths are lost).
void TCanvas::drawPathSafely(QPainter *p, const QPoint *pts, int Count, bool Closed, double Grow) {
  if (allSafe(pts, Count)) {
    if (Closed)
      p->drawPolygon(pts, Count);
    else if (Count == 1)
      p->drawPoint(pts[0]);
    else
      p->drawPolyline(pts, Count);
    return;
  }
  TRect clip;
  if (!deviceClip(clip))
    return;
  const QRectF r(clip.Left - FOrigin.X - Grow, clip.Top - FOrigin.Y - Grow, clip.Width() + 2 * Grow,
                 clip.Height() + 2 * Grow);
  const int n = Closed ? Count + 1 : Count;
  for (int k = 1; k < n; ++k) {
    QPointF a(pts[k - 1]), b(pts[k % Count]);
    if (clipLineF(a, b, r))
      p->drawLine(QLineF(a, b));
  }
}

// Wide pens through the painter, centred on the pixel centres.
void TCanvas::strokeWide(QPainter *p, const QPoint *pts, int Count, bool Closed) {
  p->translate(kPixelCentre, kPixelCentre);
  drawPathSafely(p, pts, Count, Closed, double(d->width) + 2);
  p->translate(-kPixelCentre, -kPixelCentre);
}

// One-pixel pens on a vector device (the printer): lines, not pixels; the
// toolkit runs the dash pattern along the path.
void TCanvas::strokeVector(QPainter *p, const QPoint *pts, int Count, bool Closed) {
  Impl &m = *d;
  if (m.hasBack) {
    p->setPen(m.backPen);
    drawPathSafely(p, pts, Count, Closed, 1);
  }
  p->setPen(m.linePen);
  drawPathSafely(p, pts, Count, Closed, 1);
}

} // namespace zyr
