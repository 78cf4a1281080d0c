// The raw QPainter side of the canvas benchmark: the same drawing as the
// TCanvas side, done with Qt directly, so the two can be compared.
#include "bench/canvas_bench.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace canvas_bench {

namespace {
// Holds one image of the target's format with a painter begun on it for the image's whole life, so
// no draw call pays for begin or end; the width 0 cosmetic pen and the antialiasing switched off
// keep every line one pixel wide.
struct Raw {
  QImage image;
  QPainter painter;
  QPen pen{QColor(0, 0, 0), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
  QFont font;
  int ascent = 0;
  QString buf;
  explicit Raw(Target t)
      : image(kWidth, kHeight, t == t24 ? QImage::Format_BGR888 : QImage::Format_RGB32) {
    image.fill(Qt::white);
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(QColor(0, 0, 255));
    font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(12);
    painter.setFont(font);
    // Cached so that a text's top-left y can be turned into the baseline y that drawText takes.
    ascent = QFontMetrics(font).ascent();
  }
};
// Index 0 is the 32-bit image and index 1 the 24-bit one. Each is made once by RawSetUp, and raw
// points at the last one chosen; every draw function below uses raw and ignores its own Target.
Raw *raws[2] = {nullptr, nullptr};
Raw *raw = nullptr;
} // namespace

void RawSetUp(Target t) {
  Raw *&r = raws[t == t24 ? 1 : 0];
  if (r == nullptr)
    r = new Raw(t);
  raw = r;
}

void RawLines(Target) {
  QPainter &p = raw->painter;
  const std::vector<int32_t> &w = Data().walk;
  // Starting at 2 joins each point to the one before it: the walk's 10^6 + 1 points give 10^6
  // lines.
  for (size_t i = 2; i + 1 < w.size(); i += 2)
    p.drawLine(QPoint(w[i - 2], w[i - 1]), QPoint(w[i], w[i + 1]));
}

void RawFarLines(Target) {
  QPainter &p = raw->painter;
  const std::vector<int32_t> &f = Data().far;
  for (size_t i = 0; i + 3 < f.size(); i += 4)
    p.drawLine(QPoint(f[i], f[i + 1]), QPoint(f[i + 2], f[i + 3]));
}

void RawRects(Target) {
  QPainter &p = raw->painter;
  const std::vector<int32_t> &r = Data().rects;
  // For example, l 10 and r 20 give width 9, so the outline is drawn from x 10 to x 19.
  for (size_t i = 0; i + 3 < r.size(); i += 4)
    p.drawRect(QRect(r[i], r[i + 1], r[i + 2] - r[i] - 1, r[i + 3] - r[i + 1] - 1));
}

void RawTexts(Target) {
  QPainter &p = raw->painter;
  const Workload &d = Data();
  for (size_t i = 0; i + 1 < d.texts.size(); i += 2) {
    // Labels are taken in turn and start again from the first when they run out.
    const std::string &s = d.labels[(i / 2) % d.labels.size()];
    raw->buf = QString::fromLatin1(s.data(), qsizetype(s.size()));
    p.drawText(QPoint(d.texts[i], d.texts[i + 1] + raw->ascent), raw->buf);
  }
}

void RawCentredText(const std::string &Text) {
  QPainter &p = raw->painter;
  raw->buf = QString::fromLatin1(Text.data(), qsizetype(Text.size()));
  const int w = QFontMetrics(raw->font).horizontalAdvance(raw->buf);
  // For example, a width of 61 gives x = 500 - 30 = 470; the text's top, not its middle, lies on
  // the centre row.
  p.drawText(QPoint(kWidth / 2 - w / 2, kHeight / 2 + raw->ascent), raw->buf);
}

} // namespace canvas_bench
