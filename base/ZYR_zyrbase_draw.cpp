/*
 * Draws frames, point marks and printer output on platform canvases. DrawFrame picks four of its
 * colours from a per-style table for bevel frames, or draws a plain rectangle in Color5.
 * DrawMarkOnCanvas draws mark types 0..51 as small shapes in the pen colour through drawSymbol,
 * with plus, cross and checker marks set pixel by pixel from 7 x 7 patterns on screen and drawn as
 * lines on a printer, and types 52..255 as one character centred on the point. CreateMarkAsBitmap
 * renders a mark into a new bitmap the same way. The remaining helpers size fonts, check installed
 * fonts and copy a bitmap to the printer.
 */
#include <algorithm>
#include <array>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Printers.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// A line from (X0, Y0) to (X1, Y1) without its end point, leaving the pen
// position at the end point.
void lineTo(TCanvas *c, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  c->MoveTo(X0, Y0);
  c->LineTo(X1, Y1);
}

} // namespace

// ---- frames ------------------------------------------------------------------------

void SchemeFrameColors(TColorScheme Scheme, TColor &Shadow, TColor &Highlight) {
  // csBWG uses fixed grey and white; any other scheme takes the system's button shadow and
  // highlight colours.
  if (Scheme == csBWG) {
    Shadow = 0x808080;
    Highlight = 0xFFFFFF;
  } else {
    Shadow = clBtnShadow;
    Highlight = clBtnHighlight;
  }
}

// Each side starts where the previous one ended and leaves out its own end point, so every corner
// pixel is drawn exactly once.
void DrawRectangle(TCanvas *Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  if (Canvas == nullptr)
    return;
  lineTo(Canvas, Left, Top, Left, Bottom);
  lineTo(Canvas, Left, Bottom, Right, Bottom);
  lineTo(Canvas, Right, Bottom, Right, Top);
  lineTo(Canvas, Right, Top, Left, Top);
}

void DrawFrame(TCanvas *Canvas, TFrameStyle FrameStyle, int32_t Left, int32_t Top, int32_t Right,
               int32_t Bottom, TColor Color1, TColor Color2, TColor Color3, TColor Color4,
               TColor Color5) {
  // fsNone draws nothing; fsSimple draws a one-colour rectangle in Color5, leaving Color1..Color4
  // unused.
  if (Canvas == nullptr || FrameStyle == fsNone)
    return;
  TPen *pen = Canvas->Pen();
  if (FrameStyle == fsSimple) {
    pen->SetColor(Color5);
    DrawRectangle(Canvas, Left, Top, Right, Bottom);
    return;
  }
  // Colours of the outer top/left (a), outer bottom/right (b), inner
  // top/left (c) and inner bottom/right (d) edges.
  const TColor colors[4] = {Color1, Color2, Color3, Color4};
  static constexpr uint8_t choice[6][4] = {
      {0, 0, 0, 0}, {0, 0, 0, 0}, // fsNone, fsSimple: not bevels
      {3, 1, 4, 2},               // fsLowered
      {1, 4, 2, 3},               // fsRaised
      {1, 3, 3, 1},               // fsEmbossed
      {3, 1, 1, 3},               // fsEngraved
  };
  // Keeps the ordinal inside the six rows of choice.
  if (FrameStyle > fsEngraved)
    return;
  const uint8_t *ch = choice[FrameStyle];
  const int32_t L = Left, T = Top, R = Right, B = Bottom;
  // LineTo leaves out its end point; the paths are laid out so that every
  // corner pixel is drawn once.
  pen->SetColor(colors[ch[0] - 1]);
  lineTo(Canvas, L, B, L, T);
  // Running to R + 1 ends the top edge on (R, T), so the right edge starts at T + 1.
  lineTo(Canvas, L, T, R + 1, T);
  pen->SetColor(colors[ch[1] - 1]);
  lineTo(Canvas, R, T + 1, R, B);
  // Running to L - 1 takes the bottom edge through column L.
  lineTo(Canvas, R, B, L - 1, B);
  pen->SetColor(colors[ch[2] - 1]);
  // The inner edges repeat the outer ones one pixel further in.
  lineTo(Canvas, L + 1, B - 1, L + 1, T + 1);
  lineTo(Canvas, L + 1, T + 1, R, T + 1);
  pen->SetColor(colors[ch[3] - 1]);
  lineTo(Canvas, R - 1, T + 2, R - 1, B - 1);
  lineTo(Canvas, R - 1, B - 1, L, B - 1);
}

// ---- marks ----------------------------------------------------------------------------

namespace {

// One row of a 7 x 7 pattern: '#' marks a pixel; the leftmost column (-3)
// is bit 6, the rightmost (+3) bit 0.
constexpr uint8_t row(const char (&s)[8]) {
  // Built at compile time; e.g. "..###.." gives binary 0011100, 0x1C.
  uint8_t v = 0;
  for (int i = 0; i < 7; ++i)
    v = uint8_t((v << 1) | (s[i] == '#' ? 1 : 0));
  return v;
}

using Pattern = std::array<uint8_t, 7>; // rows y-3 .. y+3

// The plus patterns are 3, 5 and 7 pixels across, and the cross patterns likewise.
constexpr Pattern kSmallPlus{row("......."), row("......."), row("...#..."), row("..###.."),
                             row("...#..."), row("......."), row(".......")};
constexpr Pattern kMediumPlus{row("......."), row("...#..."), row("...#..."), row(".#####."),
                              row("...#..."), row("...#..."), row(".......")};
constexpr Pattern kLargePlus{row("...#..."), row("...#..."), row("...#..."), row("#######"),
                             row("...#..."), row("...#..."), row("...#...")};
constexpr Pattern kSmallCross{row("......."), row("......."), row("..#.#.."), row("...#..."),
                              row("..#.#.."), row("......."), row(".......")};
constexpr Pattern kMediumCross{row("......."), row(".#...#."), row("..#.#.."), row("...#..."),
                               row("..#.#.."), row(".#...#."), row(".......")};
constexpr Pattern kLargeCross{row("#.....#"), row(".#...#."), row("..#.#.."), row("...#..."),
                              row("..#.#.."), row(".#...#."), row("#.....#")};
constexpr Pattern kChecker{row("#.#.#.#"), row(".#.#.#."), row("#.#.#.#"), row(".#.#.#."),
                           row("#.#.#.#"), row(".#.#.#."), row("#.#.#.#")};

// Only marked pixels are set, so the rest of the 7 x 7 square keeps what lay beneath.
void drawPattern(TCanvas *c, const Pattern &p, int32_t x, int32_t y, TColor color) {
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = p[size_t(r)];
    for (int col = 0; col < 7; ++col)
      if (bits & (0x40u >> col))
        c->SetPixels(x + col - 3, y + r - 3, color);
  }
}

// Draws with coordinates relative to the mark's centre.
struct At {
  TCanvas *c;
  int32_t x, y;
  // Offsets are added to the centre before lineTo, so end points are left out here too.
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    lineTo(c, x + x1, y + y1, x + x2, y + y2);
  }
  // Polyline through n points by MoveTo and LineTo.
  template <int n> void path(const int32_t (&xy)[n][2]) const {
    for (int i = 1; i < n; ++i)
      lineTo(c, x + xy[i - 1][0], y + xy[i - 1][1], x + xy[i][0], y + xy[i][1]);
  }
  template <int n> void polygon(const int32_t (&xy)[n][2]) const {
    TPoint pts[n];
    for (int i = 0; i < n; ++i)
      pts[i] = TPoint(x + xy[i][0], y + xy[i][1]);
    c->Polygon(pts, n);
  }
  void rect(int32_t l, int32_t t, int32_t r, int32_t b) const {
    c->Rectangle(x + l, y + t, x + r, y + b);
  }
  void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) const {
    c->Ellipse(x + l, y + t, x + r, y + b);
  }
  // Sets the centre pixel in the pen colour directly, not through a line.
  void pixel() const { c->SetPixels(x, y, c->Pen()->Color()); }
  // Filled shapes take the pen colour as brush colour (with the brush's
  // style); open ones are drawn on a clear brush, which is solid afterwards.
  void filled() const { c->Brush()->SetColor(c->Pen()->Color()); }
  void open() const { c->Brush()->SetStyle(bsClear); }
  void closeOpen() const { c->Brush()->SetStyle(bsSolid); }
};

// UTF-8 text of the character marks, built once.
const std::string &markText(uint8_t MarkType) {
  // Built once on first use; 200..209 map to the digits '0'..'9' (205 gives "5"), every other code
  // to its Latin-1 character in UTF-8.
  static const std::array<std::string, 256> texts = [] {
    std::array<std::string, 256> t;
    for (int i = 0; i < 256; ++i) {
      if (i >= 200 && i <= 209)
        t[size_t(i)] = std::string(1, char('0' + i - 200));
      else
        t[size_t(i)] = Latin1ToUtf8(std::string(1, char(i)));
    }
    return t;
  }();
  return texts[MarkType];
}

// Each case draws in the current pen colour; filled cases change the brush colour, open cases the
// brush style.
void drawSymbol(TCanvas *Canvas, uint8_t MarkType, int32_t X, int32_t Y) {
  const At m{Canvas, X, Y};
  // Marks 1..6 and 18 are drawn as lines on a printer canvas and as pixel patterns elsewhere.
  const bool printer = Canvas->IsPrinterCanvas();
  // The pen colour is read once for the pixel patterns.
  const TColor pc = Canvas->Pen()->Color();
  switch (MarkType) {
  case 0: m.pixel(); break;
  case 1:
    if (printer) {
      // The end points are left out, so this plus spans x - 2..x + 1 and y - 2..y + 1.
      m.line(-2, 0, 2, 0);
      m.line(0, -2, 0, 2);
    } else {
      drawPattern(Canvas, kSmallPlus, X, Y, pc);
    }
    break;
  case 2:
    if (printer) {
      m.line(-3, 0, 3, 0);
      m.line(0, -3, 0, 3);
    } else {
      drawPattern(Canvas, kMediumPlus, X, Y, pc);
    }
    break;
  case 3:
    if (printer) {
      m.line(-4, 0, 4, 0);
      m.line(0, -4, 0, 4);
    } else {
      drawPattern(Canvas, kLargePlus, X, Y, pc);
    }
    break;
  case 4:
    if (printer) {
      m.line(-2, -2, 2, 2);
      m.line(-2, 2, 2, -2);
    } else {
      drawPattern(Canvas, kSmallCross, X, Y, pc);
    }
    break;
  case 5:
    if (printer) {
      m.line(-3, -3, 3, 3);
      m.line(-3, 3, 3, -3);
    } else {
      drawPattern(Canvas, kMediumCross, X, Y, pc);
    }
    break;
  case 6:
    if (printer) {
      m.line(-4, -4, 4, 4);
      m.line(-4, 4, 4, -4);
    } else {
      drawPattern(Canvas, kLargeCross, X, Y, pc);
    }
    break;
  case 7:
    m.filled();
    m.rect(-1, -1, 2, 2);
    break;
  case 8:
    m.filled();
    m.rect(-2, -2, 3, 3);
    break;
  case 9:
    m.filled();
    m.rect(-3, -3, 4, 4);
    break;
  // The path returns to its start, whose pixel the first segment drew, so the outline is closed.
  case 10: m.path({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}); break;
  case 11: m.path({{-2, -2}, {-2, 2}, {2, 2}, {2, -2}, {-2, -2}}); break;
  case 12: m.path({{-3, -3}, {-3, 3}, {3, 3}, {3, -3}, {-3, -3}}); break;
  case 13:
    m.path({{-3, 0}, {0, 3}, {3, 0}, {0, -3}, {-3, 0}});
    // Adds the centre dot that tells this diamond from mark 19.
    m.pixel();
    break;
  case 14:
    m.filled();
    m.polygon({{-2, 0}, {0, 2}, {2, 0}, {0, -2}});
    break;
  case 15:
    m.filled();
    m.polygon({{-3, 0}, {0, 3}, {3, 0}, {0, -3}});
    break;
  case 16:
    // Open shapes are drawn on a clear brush, leaving the inside unpainted.
    m.open();
    m.ellipse(-2, -2, 3, 3);
    m.closeOpen();
    break;
  case 17:
    m.open();
    m.ellipse(-3, -3, 4, 4);
    m.closeOpen();
    break;
  case 18:
    if (printer) {
      for (int32_t i = -3; i <= 3; ++i)
        for (int32_t k = -3; k <= 3; ++k)
          if (((i + k) & 1) == 0)
            m.line(i, k, i, k);
    } else {
      drawPattern(Canvas, kChecker, X, Y, pc);
    }
    break;
  case 19: m.path({{-3, 0}, {0, 3}, {3, 0}, {0, -3}, {-3, 0}}); break;
  case 20:
    m.line(0, 0, -3, 3);
    m.line(0, 0, 3, 3);
    break;
  case 21:
    m.line(0, 0, -4, 4);
    m.line(0, 0, 4, 4);
    break;
  case 22:
    m.line(0, 0, -3, -3);
    m.line(0, 0, 3, -3);
    break;
  case 23:
    m.line(0, 0, -4, -4);
    m.line(0, 0, 4, -4);
    break;
  case 24:
    m.filled();
    m.ellipse(-3, -3, 4, 4);
    break;
  case 25:
    // A bold cross: three parallel strokes per diagonal; the printer's
    // strokes end one pixel earlier.
    if (printer) {
      m.line(-3, -3, 3, 3);
      m.line(-3, -2, 2, 3);
      m.line(-2, -3, 3, 2);
      m.line(-3, 3, 3, -3);
      m.line(-3, 2, 2, -3);
      m.line(-2, 3, 3, -2);
    } else {
      m.line(-3, -3, 4, 4);
      m.line(-3, -2, 3, 4);
      m.line(-2, -3, 4, 3);
      m.line(-3, 3, 4, -4);
      m.line(-3, 2, 3, -4);
      m.line(-2, 3, 4, -3);
    }
    break;
  case 26:
    m.filled();
    m.ellipse(-2, -2, 3, 3);
    break;
  case 27:
    m.open();
    m.ellipse(-2, -2, 2, 2);
    m.closeOpen();
    break;
  case 28:
    m.filled();
    m.ellipse(-2, -2, 2, 2);
    break;
  case 29:
    m.filled();
    m.polygon({{-2, 0}, {0, 2}, {2, 0}});
    break;
  case 30:
    m.filled();
    m.polygon({{-3, 0}, {0, 3}, {3, 0}});
    break;
  case 31:
    m.open();
    m.polygon({{-2, 0}, {0, 2}, {2, 0}});
    m.closeOpen();
    break;
  case 32:
    m.open();
    m.polygon({{-3, 0}, {0, 3}, {3, 0}});
    m.closeOpen();
    break;
  case 33:
    m.open();
    m.polygon({{-4, -3}, {0, 4}, {4, -3}});
    m.closeOpen();
    break;
  case 34:
    m.filled();
    m.polygon({{-4, -3}, {0, 4}, {4, -3}});
    break;
  case 35:
    m.open();
    m.polygon({{-4, 3}, {0, -4}, {4, 3}});
    m.closeOpen();
    break;
  case 36:
    m.filled();
    m.polygon({{-4, 3}, {0, -4}, {4, 3}});
    break;
  case 37:
    m.line(-3, 0, 4, 0);
    // The upward stroke ends at -8, so it covers y - 7..y.
    m.line(0, 0, 0, -8);
    break;
  case 38:
    m.line(-3, -2, 4, -2);
    m.line(-3, 2, 4, 2);
    m.line(0, -2, 0, 2);
    break;
  case 39:
    m.open();
    m.ellipse(-3, -3, 4, 4);
    m.closeOpen();
    // The crosshair lines are drawn after closeOpen, over the circle's outline.
    m.line(-3, 0, 4, 0);
    m.line(0, -3, 0, 4);
    break;
  case 40:
    m.open();
    m.polygon({{3, -2}, {-2, 0}, {3, 2}});
    m.closeOpen();
    break;
  case 41:
    m.filled();
    m.polygon({{3, -2}, {-2, 0}, {3, 2}});
    break;
  case 42:
    m.open();
    m.polygon({{4, -3}, {-3, 0}, {4, 3}});
    m.closeOpen();
    break;
  case 43:
    m.filled();
    m.polygon({{4, -3}, {-3, 0}, {4, 3}});
    break;
  case 44:
    m.open();
    m.polygon({{-3, -2}, {2, 0}, {-3, 2}});
    m.closeOpen();
    break;
  case 45:
    m.filled();
    m.polygon({{-3, -2}, {2, 0}, {-3, 2}});
    break;
  case 46:
    m.open();
    m.polygon({{-4, -3}, {3, 0}, {-4, 3}});
    m.closeOpen();
    break;
  case 47:
    m.filled();
    m.polygon({{-4, -3}, {3, 0}, {-4, 3}});
    break;
  case 48:
    m.open();
    m.rect(-3, -3, 4, 4);
    m.closeOpen();
    m.line(-3, 0, 4, 0);
    m.line(0, -3, 0, 4);
    break;
  case 49:
    m.open();
    m.rect(-2, -2, 3, 3);
    m.closeOpen();
    m.line(-4, 0, 5, 0);
    m.line(0, -4, 0, 5);
    break;
  case 50:
    // Line-only marks; the brush style is set solid as after the open marks.
    Canvas->Brush()->SetStyle(bsSolid);
    m.line(-4, 0, 5, 0);
    m.line(0, -4, 0, 5);
    m.line(-3, -3, 4, 4);
    m.line(-3, 3, 4, -4);
    break;
  case 51:
    Canvas->Brush()->SetStyle(bsSolid);
    m.line(-4, 0, 5, 0);
    m.line(0, -4, 0, 5);
    m.line(-1, -3, 2, -3);
    m.line(-1, 3, 2, 3);
    m.line(-3, -1, -3, 2);
    m.line(3, -1, 3, 2);
    break;
  default: break;
  }
}

} // namespace

void DrawMarkOnCanvas(TCanvas *Canvas, uint8_t MarkType, int32_t X, int32_t Y) {
  if (Canvas == nullptr)
    return;
  if (MarkType >= 52) {
    // Types 52..255 are text in the pen colour on a clear brush. Example: an extent of 8 x 14 at
    // (100, 50) starts the text at (96, 43).
    const std::string &text = markText(MarkType);
    Canvas->Font()->SetColor(Canvas->Pen()->Color());
    Canvas->Brush()->SetStyle(bsClear);
    const TSize ext = Canvas->TextExtent(text);
    Canvas->TextOut(X - ext.cx / 2, Y - ext.cy / 2, text);
    return;
  }
  // Filled marks overwrite the brush colour with the pen colour; it is put back after drawing.
  const TColor savedBrush = Canvas->Brush()->Color();
  drawSymbol(Canvas, MarkType, X, Y);
  // As with any colour set on it, a clear brush becomes solid here.
  Canvas->Brush()->SetColor(savedBrush);
}

std::unique_ptr<TBitmap> CreateMarkAsBitmap(uint8_t MarkType, TColor MarkColor, TColor BkColor,
                                            int32_t Size) {
  // Size is clamped to 0..255; side = 2 * Size + 7 and the centre sits at Size + 3, e.g. Size 2
  // gives an 11 x 11 bitmap centred at (5, 5). The caller owns the returned bitmap.
  Size = std::clamp(Size, 0, 255);
  const int32_t side = 2 * Size + 7;
  auto bmp = std::make_unique<TBitmap>(side, side);
  TCanvas *c = bmp->Canvas();
  // The background rectangle is drawn with pen and brush both in BkColor, so its outline matches
  // the fill; the pen then switches to MarkColor, which the mark takes.
  c->Pen()->SetColor(BkColor);
  c->Brush()->SetColor(BkColor);
  c->Brush()->SetStyle(bsSolid);
  c->Rectangle(0, 0, side, side);
  c->Pen()->SetColor(MarkColor);
  DrawMarkOnCanvas(c, MarkType, Size + 3, Size + 3);
  return bmp;
}

// ---- printer helpers --------------------------------------------------------------------

void SetCanvasFontSizeScaled(TCanvas *Canvas, int32_t Size) {
  // Size is applied while the font's PixelsPerInch equals the screen's, and the font's own value
  // is put back afterwards; when both already match it is set directly.
  if (Canvas == nullptr)
    return;
  TFont *f = Canvas->Font();
  const int32_t screen = Screen()->PixelsPerInch();
  const int32_t own = f->PixelsPerInch();
  if (own != screen) {
    f->SetPixelsPerInch(screen);
    f->SetSize(Size);
    f->SetPixelsPerInch(own);
  } else {
    f->SetSize(Size);
  }
}

// Searches the screen's font list case-insensitively and stops at the first match; an uninstalled
// name throws EZYRError before any outline test.
bool FontIsTrueType(const std::string &FontName) {
  TStringList *fonts = Screen()->Fonts();
  bool installed = false;
  for (int i = 0; i < fonts->Count() && !installed; ++i)
    installed = SameText(fonts->Strings(i), FontName);
  if (!installed)
    throw EZYRError("FontIsTrueType: font \"" + FontName + "\" is not installed");
  return Screen()->IsOutlineFont(FontName);
}

// Nothing is printed for a null or empty bitmap. The bitmap is copied unscaled, w x h pixels with
// its top-left at printer coordinates (X, Y).
void PrintBitmap(TBitmap *Bitmap, int32_t X, int32_t Y) {
  if (Bitmap == nullptr || Bitmap->Empty())
    return;
  TCanvas *pc = Printer()->Canvas();
  const int32_t w = Bitmap->Width(), h = Bitmap->Height();
  Bitmap->Canvas()->EndPaint(); // the image is read as a whole
  // A plain copy whatever copy mode the printer canvas was left in.
  const TCopyMode saved = pc->CopyMode();
  pc->SetCopyMode(cmSrcCopy);
  // The saved copy mode is restored whether CopyRect returns or throws; the exception goes on to
  // the caller.
  try {
    pc->CopyRect(Bounds(X, Y, w, h), Bitmap->Canvas(), Rect(0, 0, w, h));
  } catch (...) {
    pc->SetCopyMode(saved);
    throw;
  }
  pc->SetCopyMode(saved);
}

} // namespace zyr
