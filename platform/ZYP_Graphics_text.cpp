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
#include <cstdint>
#include <utility>
#include <vector>

namespace zyr {

namespace {

// A text longer than two pieces is measured and drawn a piece at a time:
// Qt lays a text out as one line at a cost that grows faster than its
// length (a caption of megabytes took minutes), while pieces cost in
// proportion, and only the pieces that reach the surface are drawn. The
// joins lose no more than the kerning of a pair of characters.
constexpr qsizetype kTextPiece = 1024;

// The end of the piece of S that starts at From, never inside a surrogate
// pair.
qsizetype pieceEnd(const QString &S, qsizetype From) {
  qsizetype e = std::min(S.size(), From + kTextPiece);
  if (e < S.size() && S.at(e).isLowSurrogate())
    --e;
  return e;
}

// The width of S in the font of Fm.
int advance(const QFontMetrics &Fm, const QString &S) {
  if (S.size() <= 2 * kTextPiece)
    return Fm.horizontalAdvance(S);
  qint64 w = 0;
  for (qsizetype i = 0; i < S.size();) {
    const qsizetype e = pieceEnd(S, i);
    w += Fm.horizontalAdvance(S.mid(i, e - i));
    i = e;
  }
  return int(std::clamp<qint64>(w, INT32_MIN, INT32_MAX));
}

// The part of the painter's coordinates that reaches its surface, widened by
// Margin (a glyph may reach beyond its advance).
QRectF reachable(QPainter *P, qreal Margin) {
  const QPaintDevice *dev = P->device();
  const qreal dpr = std::max<qreal>(1, dev->devicePixelRatioF());
  const QRectF all(0, 0, dev->width() * dpr, dev->height() * dpr);
  return P->deviceTransform().inverted().mapRect(all).adjusted(-Margin, -Margin, Margin, Margin);
}

// Draws S from its left end at X with its baseline at BaseY (painter
// coordinates); a long text only where it reaches Visible.
void drawText(QPainter *P, const QFontMetrics &Fm, int X, int BaseY, const QString &S,
              const QRectF &Visible) {
  if (S.size() <= 2 * kTextPiece) {
    P->drawText(QPoint(X, BaseY), S);
    return;
  }
  if (BaseY + Fm.descent() < Visible.top() || BaseY - Fm.ascent() > Visible.bottom())
    return;
  qreal x = X;
  for (qsizetype i = 0; i < S.size() && x <= Visible.right();) {
    const qsizetype e = pieceEnd(S, i);
    const QString piece = S.mid(i, e - i);
    const int w = Fm.horizontalAdvance(piece);
    if (x + w >= Visible.left())
      P->drawText(QPointF(x, BaseY), piece);
    x += w;
    i = e;
  }
}

} // namespace

void TCanvas::realizeFont() {
  Impl &m = *d;
  if (m.fontVer == FFont.Version() && m.fm)
    return;
  if (m.pending)
    resolvePenPos();
  const uint32_t was = m.fontVer;
  m.fontVer = FFont.Version();
  m.angle = FFont.Orientation() / 10.0;
  m.textPen = QPen(toQColor(FFont.Color()));
  Impl::FontKey key{FFont.Name(), FFont.Height(), FFont.Style(), FFont.Pitch(), FFont.Quality()};
  // A height of 0 takes the application's font size, which may change.
  if (m.fm && key.height != 0 && key == m.fontKey) {
    // The same toolkit font: the painter keeps it, and takes the text pen
    // anew for the colour.
    if (m.painterFontVer == was) {
      m.painterFontVer = m.fontVer;
      if (m.painterPen == ppText)
        m.painterPen = ppUnknown;
    }
    return;
  }
  m.fontKey = std::move(key);
  m.widths.clear();
  const QFont f = MakeQFont(FFont);
  m.font = f;
  m.fm.emplace(f);
  m.ascent = m.fm->ascent();
  m.height = m.fm->height();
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
  FPenPos = TPoint(m.pendingX + advance(*m.fm, m.text[m.textIndex]), m.pendingY);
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
    w = advance(*m.fm, s);
  const int dx = ha == TA_RIGHT ? -w : ha == TA_CENTER ? -(w / 2) : 0;
  const int dy = va == TA_BASELINE ? -m.ascent : va == TA_BOTTOM ? -m.height : 0;
  if (m.angle == 0) {
    if (opaque && w > 0)
      p->fillRect(QRect(X + dx, Y + dy, w, m.height), m.brushColour);
    drawText(p, *m.fm, X + dx, Y + dy + m.ascent, s, reachable(p, m.height));
  } else {
    const QTransform saved = p->transform();
    p->translate(X, Y);
    p->rotate(-m.angle);
    if (opaque && w > 0)
      p->fillRect(QRect(dx, dy, w, m.height), m.brushColour);
    drawText(p, *m.fm, dx, dy + m.ascent, s, reachable(p, m.height));
    p->setTransform(saved);
  }
  if (gTextObserver) {
    const int tw = w >= 0 ? w : advance(*m.fm, s);
    QTransform t = p->deviceTransform();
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
  const int w = ha != TA_LEFT ? advance(*m.fm, s) : 0;
  const int dx = ha == TA_RIGHT ? -w : ha == TA_CENTER ? -(w / 2) : 0;
  const int dy = va == TA_BASELINE ? -m.ascent : va == TA_BOTTOM ? -m.height : 0;
  drawText(p, *m.fm, X + dx, Y + dy + m.ascent, s,
           reachable(p, m.height).intersected(QRectF(r).adjusted(-m.height, 0, m.height, 0)));
  if (gTextObserver) {
    const int tw = advance(*m.fm, s);
    const QRect cell =
        p->deviceTransform().mapRect(QRect(X + dx, Y + dy, tw, m.height).intersected(r));
    observeText(FSurface != nullptr ? FSurface->FImage : nullptr, cell, Text,
                ColorToRGB(FFont.Color()));
  }
  p->restore();
}

int32_t TCanvas::TextWidth(const std::string &Text) { return TextExtent(Text).cx; }
int32_t TCanvas::TextHeight(const std::string &) {
  // One line: the font's height, whatever the text.
  realizeFont();
  if (d->pending)
    resolvePenPos();
  return d->height;
}

TSize TCanvas::TextExtent(const std::string &Text) {
  realizeFont();
  if (d->pending)
    resolvePenPos();
  Impl &m = *d;
  // Short texts (labels, captions) are kept with their widths in the font
  // they were measured in: asked for again on every paint. Each is a few
  // dozen bytes; a full table starts anew.
  constexpr size_t kKeptLength = 64, kKeptTexts = 512;
  if (Text.size() > kKeptLength)
    return TSize(advance(*m.fm, m.toQ(Text)), m.height);
  const auto it = m.widths.find(Text);
  if (it != m.widths.end())
    return TSize(it->second, m.height);
  const int w = advance(*m.fm, m.toQ(Text));
  if (m.widths.size() >= kKeptTexts)
    m.widths.clear();
  m.widths.emplace(Text, w);
  return TSize(w, m.height);
}

} // namespace zyr
