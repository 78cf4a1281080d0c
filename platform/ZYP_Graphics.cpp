// Colours, pens, brushes and fonts. The canvas and the images are in the
// other ZYP_Graphics_*.cpp: canvas (surface, state, tools, pixels), text,
// thinlines (the one-pixel line rasteriser), widelines (wide pens and
// vector devices), figures (fills, rectangles, ellipses, polygons),
// drawimage (CopyRect, Draw and raster operations), bitmap (TGraphic,
// TBitmap, TPicture) and imagefiles (BMP and PNG files, pictures by name).
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Graphics_p.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace zyr {

// ---- colours -------------------------------------------------------------------

namespace {

// Colours of the classic desktop scheme, used before the application exists
// and for indices the palette has no role for.
constexpr uint32_t kClassic[31] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

TColor fromQColor(const QColor &c) {
  return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

} // namespace

TColor ColorToRGB(TColor Color) {
  if (Color >= 0)
    return Color;
  const int index = Color & 0xFF;
  if (QGuiApplication::instance() == nullptr || index > 30)
    return index <= 30 ? TColor(kClassic[index]) : clBlack;
  return PaletteColorToRGB(QGuiApplication::palette(), Color);
}

TColor PaletteColorToRGB(const QPalette &pal, TColor Color) {
  if (Color >= 0)
    return Color;
  const int index = Color & 0xFF;
  if (index > 30)
    return clBlack;
  using P = QPalette;
  auto role = [&](P::ColorRole r, P::ColorGroup g = P::Active) {
    return fromQColor(pal.color(g, r));
  };
  switch (index) {
  case 0: return role(P::Window);          // scroll bar
  case 1: return role(P::Dark);            // desktop
  case 2: return role(P::Highlight);       // active caption
  case 3: return role(P::Mid);             // inactive caption
  case 4: return role(P::Window);          // menu
  case 5: return role(P::Base);            // window
  case 6: return role(P::Shadow);          // window frame
  case 7: return role(P::WindowText);      // menu text
  case 8: return role(P::Text);            // window text
  case 9: return role(P::HighlightedText); // caption text
  case 10: return role(P::Window);         // active border
  case 11: return role(P::Window);         // inactive border
  case 12: return role(P::Mid);            // application work space
  case 13: return role(P::Highlight);
  case 14: return role(P::HighlightedText);
  case 15: return role(P::Button);            // button face
  case 16: return role(P::Dark);              // button shadow
  case 17: return role(P::Text, P::Disabled); // grey text
  case 18: return role(P::ButtonText);
  case 19: return role(P::WindowText, P::Inactive);
  case 20: return role(P::Light);    // button highlight
  case 21: return role(P::Shadow);   // 3-D dark shadow
  case 22: return role(P::Midlight); // 3-D light
  case 23: return role(P::ToolTipText);
  case 24: return role(P::ToolTipBase);
  case 26: return role(P::Link); // hot light
  case 27: return role(P::Highlight);
  case 28: return role(P::Mid);
  case 29: return role(P::Highlight); // menu highlight
  case 30: return role(P::Window);    // menu bar
  default: return TColor(kClassic[index]);
  }
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0)
    return -1;
  const int64_t p = int64_t(a) * b;
  const int64_t half = (c < 0 ? -int64_t(c) : int64_t(c)) / 2;
  int64_t q;
  if ((p < 0) != (c < 0))
    q = (p - (c < 0 ? -half : half)) / c;
  else
    q = (p + (c < 0 ? -half : half)) / c;
  return int32_t(q);
}

// ---- errors -------------------------------------------------------------------------

EInvalidGraphic::~EInvalidGraphic() = default;
EInvalidGraphicOperation::~EInvalidGraphicOperation() = default;

// ---- pens, brushes, fonts -------------------------------------------------------------

TGraphicsObject::~TGraphicsObject() = default;

void TGraphicsObject::Changed() {
  ++FVersion;
  if (OnChange)
    OnChange(this);
}

TPen::TPen() = default;
TPen::~TPen() = default;

void TPen::Assign(const TPersistent *Source) {
  if (auto *p = dynamic_cast<const TPen *>(Source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}
void TPen::SetColor(TColor c) {
  if (AssignIfChanged(FColor, c))
    Changed();
}
void TPen::SetWidth(int32_t w) {
  if (w < 0)
    w = 0;
  if (AssignIfChanged(FWidth, w))
    Changed();
}
void TPen::SetStyle(TPenStyle s) {
  if (AssignIfChanged(FStyle, s))
    Changed();
}
void TPen::SetMode(TPenMode m) {
  if (AssignIfChanged(FMode, m))
    Changed();
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::Assign(const TPersistent *Source) {
  if (auto *b = dynamic_cast<const TBrush *>(Source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}
void TBrush::SetColor(TColor c) {
  if (c != FColor || FStyle == bsClear) {
    FColor = c;
    if (FStyle == bsClear)
      FStyle = bsSolid;
    Changed();
  }
}
void TBrush::SetStyle(TBrushStyle s) {
  if (AssignIfChanged(FStyle, s))
    Changed();
}

TFont::TFont() {
  if (QGuiApplication::instance() != nullptr) {
    const QFont f = QGuiApplication::font();
    FName = f.family().toStdString();
    if (f.pointSize() > 0)
      FHeight = -MulDiv(f.pointSize(), FPixelsPerInch, 72);
    else if (f.pixelSize() > 0)
      FHeight = -f.pixelSize();
  } else {
    FName = "Sans Serif";
  }
}
TFont::~TFont() = default;

void TFont::Assign(const TPersistent *Source) {
  if (auto *f = dynamic_cast<const TFont *>(Source)) {
    FName = f->FName;
    if (f->FPixelsPerInch != FPixelsPerInch)
      FHeight = -MulDiv(f->Size(), FPixelsPerInch, 72);
    else
      FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FOrientation = f->FOrientation;
    FPitch = f->FPitch;
    FQuality = f->FQuality;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}
void TFont::SetName(const std::string &n) {
  if (!n.empty() && n != FName) {
    FName = n;
    Changed();
  }
}
int32_t TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }
void TFont::SetSize(int32_t points) {
  // The size must give a height a control can show.
  const int64_t most = int64_t(MaxPixelExtent) * 72 / FPixelsPerInch;
  if (points < -most || points > most)
    throw ERangeError("Size " + std::to_string(points) + " is out of range (" +
                      std::to_string(-most) + ".." + std::to_string(most) + " points)");
  SetHeight(-MulDiv(points, FPixelsPerInch, 72));
}
void TFont::SetHeight(int32_t pixels) {
  CheckPixels("Height", pixels, -MaxPixelExtent, MaxPixelExtent);
  if (AssignIfChanged(FHeight, pixels))
    Changed();
}
void TFont::SetPixelsPerInch(int32_t ppi) {
  if (ppi > 0 && ppi != FPixelsPerInch) {
    FPixelsPerInch = ppi;
    Changed();
  }
}
void TFont::SetColor(TColor c) {
  if (AssignIfChanged(FColor, c))
    Changed();
}
void TFont::SetStyle(TFontStyles s) {
  if (AssignIfChanged(FStyle, s))
    Changed();
}
void TFont::SetOrientation(int32_t tenths) {
  if (AssignIfChanged(FOrientation, tenths))
    Changed();
}
void TFont::SetPitch(TFontPitch p) {
  if (AssignIfChanged(FPitch, p))
    Changed();
}
void TFont::SetQuality(TFontQuality q) {
  if (AssignIfChanged(FQuality, q))
    Changed();
}

// The Qt form of a font, for the canvas and for controls that draw with Qt.
QFont MakeQFont(const TFont &F) {
  QFont f(QString::fromStdString(F.Name()));
  // fqDefault leaves the strategy unset, so that it comes from the
  // application font (the desktop's choice) when the text is drawn.
  if (F.Quality() == fqAntialiased)
    f.setStyleStrategy(QFont::PreferAntialias);
  else if (F.Quality() == fqNonAntialiased)
    f.setStyleStrategy(QFont::NoAntialias);
  const TFontStyles st = F.Style();
  f.setBold(st.Contains(fsBold));
  f.setItalic(st.Contains(fsItalic));
  f.setUnderline(st.Contains(fsUnderline));
  f.setStrikeOut(st.Contains(fsStrikeOut));
  if (F.Pitch() == fpFixed) {
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  }
  int h = F.Height();
  if (h < 0) {
    f.setPixelSize(std::max(1, -h));
  } else if (h > 0) {
    // A cell height: scale the em size so that ascent + descent fit it.
    f.setPixelSize(h);
    const int cell = QFontMetrics(f).height();
    if (cell > 0 && cell != h)
      f.setPixelSize(std::max(1, int(std::lround(double(h) * h / cell))));
  } else {
    f.setPixelSize(
        std::max(1, MulDiv(QGuiApplication::instance() ? QGuiApplication::font().pointSize() : 9,
                           F.PixelsPerInch(), 72)));
  }
  return f;
}

bool AssignQFont(TFont &F, const QFont &Q) {
  TFont t;
  t.SetPixelsPerInch(F.PixelsPerInch());
  t.Assign(&F);
  if (!Q.family().isEmpty())
    t.SetName(Q.family().toStdString());
  const int px = Q.pixelSize() > 0 ? Q.pixelSize()
                                   : int(std::lround(Q.pointSizeF() * F.PixelsPerInch() / 72.0));
  if (px > 0)
    t.SetHeight(-std::min(px, MaxPixelExtent));
  TFontStyles st;
  if (Q.bold())
    st.Include(fsBold);
  if (Q.italic())
    st.Include(fsItalic);
  if (Q.underline())
    st.Include(fsUnderline);
  if (Q.strikeOut())
    st.Include(fsStrikeOut);
  t.SetStyle(st);
  if (Q.fixedPitch())
    t.SetPitch(fpFixed);
  else if (t.Pitch() == fpFixed)
    t.SetPitch(fpDefault);
  if (Q.styleStrategy() & QFont::NoAntialias)
    t.SetQuality(fqNonAntialiased);
  else if (Q.styleStrategy() & QFont::PreferAntialias)
    t.SetQuality(fqAntialiased);
  else
    t.SetQuality(fqDefault);
  if (t.Name() == F.Name() && t.Height() == F.Height() && t.Style().Bits() == F.Style().Bits() &&
      t.Pitch() == F.Pitch() && t.Quality() == F.Quality())
    return false;
  F.Assign(&t);
  return true;
}

} // namespace zyr
