// The canvas's internals shared by its sources, ZYP_Graphics_*.cpp (not
// installed).
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ZYP_Graphics.h"

namespace zyr {

namespace canvas_detail {

enum PainterPen : uint8_t { ppUnknown, ppLine, ppBack, ppText, ppNone };
enum PainterBrush : uint8_t { pbUnknown, pbCanvas, pbNone };

inline QRgb toQRgb(TColor c) {
  const uint32_t v = uint32_t(ColorToRGB(c));
  return 0xFF000000u | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}
inline QColor toQColor(TColor c) { return QColor::fromRgb(toQRgb(c)); }
inline TColor fromQRgb(QRgb v) {
  return TColor(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

// True when s is not plain ASCII.
inline bool needsUtf8(const std::string &s) {
  for (unsigned char ch : s)
    if (ch >= 0x80)
      return true;
  return false;
}

// Dash lengths of one-pixel pens of a dashed style, in pixels.
const QVector<qreal> &dashPattern(TPenStyle s);

// Canvas pixels of an image extent of Device device pixels at ratio Ratio
// (images of a ratio are made Ceil(n * Ratio) device pixels long).
inline int LogicalExtent(int Device, double Ratio) {
  return Ratio == 1 ? Device : int(std::floor(Device / Ratio + 1e-9));
}
// Device pixels of n canvas pixels at Ratio, rounded up.
inline int DeviceExtent(int n, double Ratio) {
  return Ratio == 1 ? n : int(std::ceil(n * Ratio - 1e-9));
}
// The device pixels that canvas rectangle R touches at Ratio (a device pixel
// partly inside counts), not clipped to any image.
inline QRect DeviceCover(const TRect &R, double Ratio) {
  if (Ratio == 1)
    return QRect(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height()));
  const int l = int(std::floor(R.Left * Ratio)), t = int(std::floor(R.Top * Ratio));
  return QRect(l, t, std::max(0, DeviceExtent(R.Right, Ratio) - l),
               std::max(0, DeviceExtent(R.Bottom, Ratio) - t));
}
// The device pixel at the centre of canvas pixel (X, Y).
inline QPoint DevicePixelAt(int X, int Y, double Ratio) {
  return QPoint(int(std::floor((X + 0.5) * Ratio)), int(std::floor((Y + 0.5) * Ratio)));
}

// Coordinates the toolkit's stroker handles without overflow.
constexpr int kSafeCoordinate = 1 << 22;

inline bool allSafe(const QPoint *pts, int Count) {
  for (int k = 0; k < Count; ++k)
    if (std::abs(pts[k].x()) > kSafeCoordinate || std::abs(pts[k].y()) > kSafeCoordinate)
      return false;
  return true;
}

// Wide pens and fills are centred on the line through the pixel centres:
// the painter is moved by this much (pixels) while they are drawn.
constexpr qreal kPixelCentre = 0.5;

} // namespace canvas_detail

using namespace canvas_detail;

struct TCanvas::Impl {
  // realised tools
  uint32_t penVer = 0, brushVer = 0, fontVer = 0, penBrushVer = 0;
  QPen linePen{Qt::NoPen};
  QPen backPen{Qt::NoPen}; // dash gaps in the brush colour
  bool hasBack = false;
  bool penVisible = true;
  bool wide = false;
  int width = 1;
  QPainter::CompositionMode penComp = QPainter::CompositionMode_SourceOver;
  QBrush brush;
  QBrush shapeBrush; // the brush as the pen mode combines it in shapes
  QColor brushColour;
  QPen textPen;
  QFont font;
  std::optional<QFontMetrics> fm;
  int ascent = 0, height = 0;
  // What the toolkit's font was made from: a font assigned again, or one
  // whose colour alone changed, keeps it, its metrics and the widths
  // measured in it (short texts: labels measured again on every paint).
  struct FontKey {
    std::string name;
    int32_t height = 0;
    TFontStyles style;
    TFontPitch pitch = fpDefault;
    TFontQuality quality = fqDefault;
    bool operator==(const FontKey &o) const {
      return height == o.height && style == o.style && pitch == o.pitch && quality == o.quality &&
             name == o.name;
    }
  } fontKey;
  std::unordered_map<std::string, int> widths;
  double angle = 0; // degrees, counter-clockwise

  // what the painter holds now (valid while the canvas owns the surface state)
  PainterPen painterPen = ppUnknown;
  PainterBrush painterBrush = pbUnknown;
  uint32_t painterFontVer = 0;
  int comp = -1;

  // text: two buffers, so that the text waiting for its width (pen position)
  // is never shared with the one being written
  QString text[2];
  int textIndex = 0;
  bool pending = false;
  int pendingX = 0, pendingY = 0;

  std::vector<QPoint> pts;
  std::vector<QPoint> ring;        // the last ellipse's outline pixels
  QRectF ringRect;                 // and the rectangle they were made for
  std::vector<QPoint> inked, gaps; // pixels of one-pixel lines
  std::vector<QRect> rects;        // and their blocks at a pixel ratio other than 1
  std::vector<QPointF> fpts;       // a path at a pixel ratio other than 1
  // A figure's outline under a pen mode other than copy: each pixel is
  // written once however often the outline passes it.
  bool oncePerPixel = false;
  QPen pointPen;                   // the line colour without dashes
  // One-pixel lines written into a 32-bit image: each pixel d becomes
  // ((d & keep) ^ flip) | 0xFF000000, for the ink and for the dash gaps.
  uint32_t inkKeep = 0, inkFlip = 0, gapKeep = 0, gapFlip = 0;

  void invalidate() {
    painterPen = ppUnknown;
    painterBrush = pbUnknown;
    painterFontVer = 0;
    comp = -1;
  }
  void setComp(QPainter *p, QPainter::CompositionMode m) {
    if (comp != int(m)) {
      p->setCompositionMode(m);
      comp = int(m);
    }
  }
  const QString &toQ(const std::string &s) {
    textIndex ^= 1;
    QString &q = text[textIndex];
    if (needsUtf8(s)) {
      q = QString::fromUtf8(s.data(), qsizetype(s.size()));
    } else {
      q.resize(qsizetype(s.size()));
      QChar *d = q.data();
      for (size_t i = 0; i < s.size(); ++i)
        d[i] = QLatin1Char(s[i]);
    }
    return q;
  }
};

} // namespace zyr
