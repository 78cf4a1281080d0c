// The raw QPainter side of the 3D plot benchmark: the cells the plot draws,
// filled with Qt directly.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include "bench/bench_plot3d.h"

namespace plot3d_bench {

namespace {
QColor toQt(uint32_t c) {
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
} // namespace

void RawPaint(const Quads &q) {
  static QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(0, 0, kWidth, kHeight, toQt(q.background));
  QPen pen(toQt(q.pen), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setCosmetic(true);
  p.setPen(pen);
  QPoint pts[4];
  for (size_t c = 0; c < q.colors.size(); ++c) {
    p.setBrush(toQt(q.colors[c]));
    for (int i = 0; i < 4; ++i)
      pts[i] = QPoint(q.points[c * 8 + size_t(i) * 2], q.points[c * 8 + size_t(i) * 2 + 1]);
    p.drawPolygon(pts, 4, Qt::OddEvenFill);
  }
}

} // namespace plot3d_bench
