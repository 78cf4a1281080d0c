// The plain QPainter side of the map rendering benchmark.
#include <QImage>
#include <QPainter>

#include "bench/bench_geomap.h"

namespace geomap_bench {

namespace {
const QImage &Source() {
  static const QImage image = [] {
    QImage im(kMapWidth, kMapHeight, QImage::Format_RGB32);
    for (int y = 0; y < kMapHeight; ++y) {
      auto *line = reinterpret_cast<QRgb *>(im.scanLine(y));
      for (int x = 0; x < kMapWidth; ++x) {
        const uint32_t c = MapColor(x, y);
        line[x] = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
      }
    }
    return im;
  }();
  return image;
}
} // namespace

void PlainDraw(double Mag, int X0, int Y0, bool Smooth) {
  static QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
  const QImage &src = Source();
  QPainter p(&view);
  p.setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
  const QRectF source(X0, Y0, kViewWidth / Mag, kViewHeight / Mag);
  const QRectF clipped = source.intersected(QRectF(0, 0, kMapWidth, kMapHeight));
  const QRectF target((clipped.left() - X0) * Mag, (clipped.top() - Y0) * Mag,
                      clipped.width() * Mag, clipped.height() * Mag);
  p.drawImage(target, src, clipped);
}

} // namespace geomap_bench
