// The canvas's text: the font realised for the painter, TextOut and TextRect
// with the text alignment, text measures and the pen position after a text.
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_GraphicsTest_p.h"
#include "platform/ZYP_Graphics_canvas_p.h"
#include "platform/ZYP_Graphics_p.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <utility>
#include <vector>

namespace zyr {

void TCanvas::realizeFont() {
  Impl &m = *d;
  if (m.fontVer == FFont.Version() && m.fm)
    return;
  if (m.pending)
    resolvePenPos();
  m.fontVer = FFont.Version();
  const QFont f = MakeQFont(FFont);
  m.font = f;
  m.fm.emplace(f);
  m.ascent = m.fm->ascent();
  m.height = m.fm->height();
  m.angle = FFont.Orientation() / 10.0;
  m.textPen = QPen(toQColor(FFont.Color()));
}

void TCanvas::useText(QPainter *p) {
  Impl &m = *d;
  realizeFont();
  if (m.painterFontVer != m.fontVer) {
    p->setFont(m.font);
    m.painterFontVer = m.fontVer;
    if (m.painterPen == ppText)
      m.painterPen = ppUnknown;
  }
  if (m.painterPen != ppText) {
    p->setPen(m.textPen);
    m.painterPen = ppText;
  }
  if (m.brushVer != FBrush.Version())
    realizeBrush();
  m.setComp(p, QPainter::CompositionMode_SourceOver);
}

void TCanvas::resolvePenPos() {
  Impl &m = *d;
  if (!m.pending)
    return;
  m.pending = false;
  FPenPos = TPoint(m.pendingX + m.fm->horizontalAdvance(m.text[m.textIndex]), m.pendingY);
}

namespace {
TTextObserver gTextObserver;

// Reports a text drawn on an image to the test observer: its colour and
// the most frequent other colour in Cell (device coordinates).
void observeText(const QImage *img, QRect Cell, const std::string &Text, TColor Font) {
  if (img == nullptr || img->isNull())
    return;
  Cell = Cell.intersected(img->rect());
  const QRgb ink = qRgb(GetRValue(Font), GetGValue(Font), GetBValue(Font)) & 0xFFFFFFu;
  std::vector<std::pair<QRgb, int>> counts;
  for (int y = Cell.top(); y <= Cell.bottom(); ++y)
    for (int x = Cell.left(); x <= Cell.right(); ++x) {
      const QRgb c = img->pixel(x, y) & 0xFFFFFFu;
      if (c == ink)
        continue;
      auto it = std::find_if(counts.begin(), counts.end(), [c](auto &e) { return e.first == c; });
      if (it == counts.end())
        counts.emplace_back(c, 1);
      else
        ++it->second;
    }
  if (counts.empty())
    return;
  const auto best = std::max_element(counts.begin(), counts.end(),
                                     [](auto &a, auto &b) { return a.second < b.second; });
  const QRgb b = best->first;
  gTextObserver(Text, Font, int32_t(RGB(uint8_t(qRed(b)), uint8_t(qGreen(b)), uint8_t(qBlue(b)))));
}
} // namespace

void SetTextObserver(TTextObserver Observer) { gTextObserver = std::move(Observer); }

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string &Text) {
  QPainter *p = prepare();
  if (p == nullptr) {
    realizeFont();
    d->toQ(Text);
    d->pending = true;
    d->pendingX = X;
    d->pendingY = Y;
    return;
  }
  useText(p);
  Impl &m = *d;
  const QString &s = m.toQ(Text);
  const bool opaque = FBrush.Style() == bsSolid;
  const uint32_t ha = FTextAlign & 6u, va = FTextAlign & 24u;
  int w = -1;
  if (opaque || ha != TA_LEFT)
    w = m.fm->horizontalAdvance(s);
  const int dx = ha == TA_RIGHT ? -w : ha == TA_CENTER ? -(w / 2) : 0;
  const int dy = va == TA_BASELINE ? -m.ascent : va == TA_BOTTOM ? -m.height : 0;
  if (m.angle == 0) {
    if (opaque && w > 0)
      p->fillRect(QRect(X + dx, Y + dy, w, m.height), m.brushColour);
    p->drawText(QPoint(X + dx, Y + dy + m.ascent), s);
  } else {
    const QTransform saved = p->transform();
    p->translate(X, Y);
    p->rotate(-m.angle);
    if (opaque && w > 0)
      p->fillRect(QRect(dx, dy, w, m.height), m.brushColour);
    p->drawText(QPoint(dx, dy + m.ascent), s);
    p->setTransform(saved);
  }
  if (gTextObserver) {
    const int tw = w >= 0 ? w : m.fm->horizontalAdvance(s);
    QTransform t = p->transform();
    if (m.angle != 0)
      t = QTransform(t).translate(X, Y).rotate(-m.angle).translate(-X, -Y);
    const QRect cell = t.mapRect(QRect(X + dx, Y + dy, tw, m.height));
    observeText(FSurface != nullptr ? FSurface->FImage : nullptr, cell, Text,
                ColorToRGB(FFont.Color()));
  }
  if (w >= 0) {
    m.pending = false;
    FPenPos = TPoint(X + w, Y);
  } else {
    // The width is measured only when the pen position is asked for.
    m.pending = true;
    m.pendingX = X;
    m.pendingY = Y;
  }
}

void TCanvas::TextRect(const TRect &R, int32_t X, int32_t Y, const std::string &Text) {
  QPainter *p = prepare();
  if (p == nullptr)
    return;
  useText(p);
  Impl &m = *d;
  const QString &s = m.toQ(Text);
  m.pending = false;
  const QRect r(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height()));
  p->save();
  p->setClipRect(r, Qt::IntersectClip);
  if (FBrush.Style() == bsSolid)
    p->fillRect(r, m.brushColour);
  const uint32_t ha = FTextAlign & 6u, va = FTextAlign & 24u;
  const int w = ha != TA_LEFT ? m.fm->horizontalAdvance(s) : 0;
  const int dx = ha == TA_RIGHT ? -w : ha == TA_CENTER ? -(w / 2) : 0;
  const int dy = va == TA_BASELINE ? -m.ascent : va == TA_BOTTOM ? -m.height : 0;
  p->drawText(QPoint(X + dx, Y + dy + m.ascent), s);
  if (gTextObserver) {
    const int tw = m.fm->horizontalAdvance(s);
    const QRect cell =
        p->transform().mapRect(QRect(X + dx, Y + dy, tw, m.height).intersected(r));
    observeText(FSurface != nullptr ? FSurface->FImage : nullptr, cell, Text,
                ColorToRGB(FFont.Color()));
  }
  p->restore();
}

int32_t TCanvas::TextWidth(const std::string &Text) { return TextExtent(Text).cx; }
int32_t TCanvas::TextHeight(const std::string &Text) { return TextExtent(Text).cy; }

TSize TCanvas::TextExtent(const std::string &Text) {
  realizeFont();
  if (d->pending)
    resolvePenPos();
  const QString &s = d->toQ(Text);
  return TSize(d->fm->horizontalAdvance(s), d->height);
}

} // namespace zyr
