// The plain QPainter side of the map rendering benchmark.
#include <QImage>
#include <QPainter>

#include <cmath>
#include <map>

#include "bench/bench_geomap.h"

namespace geomap_bench {

namespace {
// Builds the whole generated map on the first call and keeps it in a function-local static, so
// both draw functions read one shared image and later calls do not rebuild it.
const QImage &Source() {
  static const QImage image = [] {
    QImage im(kMapWidth, kMapHeight, QImage::Format_RGB32);
    for (int y = 0; y < kMapHeight; ++y) {
      auto *line = reinterpret_cast<QRgb *>(im.scanLine(y));
      for (int x = 0; x < kMapWidth; ++x) {
        const uint32_t c = MapColor(x, y);
        // MapColor packs red in the low byte and blue in bits 16..23, while qRgb takes red, green
        // and blue as separate arguments, so the bytes are taken apart here.
        line[x] = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
      }
    }
    return im;
  }();
  return image;
}
} // namespace

void PlainDraw(double Mag, int X0, int Y0, bool Smooth) {
  // The target is static and reused by every call, so no allocation of the view falls inside the
  // timing.
  static QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
  const QImage &src = Source();
  QPainter p(&view);
  p.setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
  const QRectF source(X0, Y0, kViewWidth / Mag, kViewHeight / Mag);
  // Clipping to the map keeps a view that reaches past the edge from reading outside the image;
  // the target is offset by the same amount, e.g. X0 = -100 at Mag 1 gives clipped left 0 and
  // target left 100.
  const QRectF clipped = source.intersected(QRectF(0, 0, kMapWidth, kMapHeight));
  const QRectF target((clipped.left() - X0) * Mag, (clipped.top() - Y0) * Mag,
                      clipped.width() * Mag, clipped.height() * Mag);
  p.drawImage(target, src, clipped);
}

void PlainDrawScaledCopy(double Mag, int X0, int Y0) {
  // Keyed by the exact Mag: operator[] makes a null image on the first call for a Mag, which is
  // then scaled once below.
  static std::map<double, QImage> copies;
  QImage &copy = copies[Mag];
  if (copy.isNull())
    copy = Source().scaled(int(std::lround(kMapWidth * Mag)), int(std::lround(kMapHeight * Mag)),
                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  static QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
  QPainter p(&view);
  // The view's corner in the scaled copy, e.g. X0 = 2200 at Mag 0.25 gives ox = 550.
  const int ox = int(std::lround(X0 * Mag)), oy = int(std::lround(Y0 * Mag));
  const QRect source = QRect(ox, oy, kViewWidth, kViewHeight).intersected(copy.rect());
  // Subtracting the offset puts the part at its place in the view, non-zero only when the view
  // begins left of or above the copy.
  p.drawImage(source.topLeft() - QPoint(ox, oy), copy, source);
}

} // namespace geomap_bench
