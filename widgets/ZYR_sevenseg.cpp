/*
 * Shows the caption as seven-segment characters. Six segment pictures from resources are coloured
 * by flood fill and combined per character in the design-size DigImg. Each result is scaled into
 * ImgCache, a strip of 21 cells, one per cache character. Paint copies the cell of each caption
 * character, plus the point cell's corner for a following point, into an off-screen bitmap and
 * draws that to the control. Changes of colour, digit count, margin, spacing or size rebuild the
 * cache; frame settings only repaint.
 */
#include "widgets/ZYR_sevenseg.h"

#include <algorithm>
#include <vector>

#include "base/ZYR_zyrbase_draw.h"
#include "platform/ZYP_Resources.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

// Two literals, so the hex escape ends before "ABCDEF", whose letters would otherwise be read as
// further hex digits.
const char *const TSevenSeg::CacheChars = "0123456789-+:\xC2\xB0" "ABCDEF.";

namespace {

constexpr char32_t kDegree = 0xB0;
// The cache characters as code points; character k (1-based) is cell k.
constexpr char32_t kCache[21] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-',
                                 '+', ':', kDegree, 'A', 'B', 'C', 'D', 'E', 'F', '.'};
// Cache width in cells; the last, index 20, holds the ".", whose corner Paint reuses for every
// point.
constexpr int32_t kCacheCount = 21;

// Top left corner of each place in the design cell: 1..7 the segments
// (top, upper left, upper right, middle, lower left, lower right, bottom),
// 8 the decimal point, 9 the plus sign, 10 the colon, 11 the degree sign.
struct TPlace {
  int32_t X, Y;
};
constexpr TPlace kPlaces[12] = {{0, 0},     {94, 0},    {37, 23},  {244, 23},
                                {57, 197},  {0, 220},   {207, 220}, {20, 394},
                                {269, 394}, {57, 120},  {122, 121}, {150, 0}};

// Segments of rows 0..16: the digits, minus and A..F (b and d in their
// lower-case forms).
constexpr int8_t kSegments[17][7] = {
    {1, 2, 3, 5, 6, 7}, {3, 6},          {1, 3, 4, 5, 7},    {1, 3, 4, 6, 7},
    {2, 3, 4, 6},       {1, 2, 4, 6, 7}, {1, 2, 4, 5, 6, 7}, {1, 3, 6},
    {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 6, 7}, {4},          {1, 2, 3, 4, 5, 6},
    {2, 4, 5, 6, 7},    {1, 2, 5, 7},    {3, 4, 5, 6, 7},    {1, 2, 4, 5, 7},
    {1, 2, 4, 5}};

std::unique_ptr<TBitmap> loadSegment(const char *Name) {
  auto b = std::make_unique<TBitmap>();
  b->LoadFromResourceName(Name);
  b->SetPixelFormat(pf32bit);
  return b;
}

// Flood-fills the area of the colour at (X, Y) with Color.
void fillFrom(TBitmap &B, int32_t X, int32_t Y, TColor Color) {
  TCanvas *c = B.Canvas();
  const TColor here = c->Pixels(X, Y);
  // Nothing to do when the area has the colour already or the pixel cannot be read. fsSurface
  // fills only the connected area of the starting colour, so later calls recolour the same shape.
  if (here == Color || here == CLR_INVALID)
    return;
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color);
  c->FloodFill(X, Y, here, fsSurface);
}

// The caption as code points; a byte that starts no valid UTF-8 sequence
// stands for itself as an unknown character.
std::vector<char32_t> codePoints(const std::string &s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const size_t n = Utf8SequenceAt(s, i, cp);
    out.push_back(n == 0 ? char32_t(0xFFFD) : cp);
    // A byte that decodes to nothing still advances by one, so the loop always ends.
    i += n == 0 ? 1 : n;
  }
  return out;
}

// A comma counts as a decimal point, so "3,5" shows like "3.5".
bool isPoint(char32_t c) { return c == '.' || c == ','; }

} // namespace

// ---- construction ---------------------------------------------------------------------

TSevenSeg::TSevenSeg(TComponent *AOwner) : TGraphicControl(AOwner) {
  EnableCanvas();
  DigImg = std::make_unique<TBitmap>(DesignWidth, DesignHeight);
  DigImg->SetPixelFormat(pf32bit);
  ImgCache = std::make_unique<TBitmap>();
  ImgCache->SetPixelFormat(pf32bit);
  SegVert = loadSegment("SEGVERT");
  SegHorz = loadSegment("SEGHORZ");
  SegDot = loadSegment("SEGDOT");
  SegPlus = loadSegment("SEGPLUS");
  SegColon = loadSegment("SEGCOLON");
  SegDeg = loadSegment("SEGDEG");
  SetText("8.8.8.8.");
  // The cache is built once, for this size.
  FWidth = 216;
  FHeight = 76;
  SetBounds(Left(), Top(), 216, 76);
  SetSizeKind(skOneLine);
  SetMinimumDrawSize(80, 76);
  CreateImageCache();
}

TSevenSeg::~TSevenSeg() = default;

// ---- settings ---------------------------------------------------------------------------

void TSevenSeg::rebuild() {
  // Used by every setting that changes colours or cell geometry: the cache first, then the picture
  // from it.
  CreateImageCache();
  Repaint();
}

void TSevenSeg::SetColorBackGnd(TColor Value) {
  if (Value == FColorBakG)
    return;
  FColorBakG = Value;
  rebuild();
}

void TSevenSeg::SetColorText(TColor Value) {
  if (Value == FColorTxt)
    return;
  FColorTxt = Value;
  rebuild();
}

void TSevenSeg::SetNumDigits(int32_t Value) {
  // Values outside 1..32 are ignored, not clamped; at least one digit keeps cellWidth from
  // dividing by zero.
  if (Value == FNumDigits || Value < 1 || Value > 32)
    return;
  FNumDigits = Value;
  rebuild();
}

void TSevenSeg::SetMargin(int32_t Value) {
  // A negative margin would make the cells larger than the control without
  // bound.
  Value = std::max(0, std::min(Value, Height() / 2 - 1));
  // The bound keeps at least two rows for the cells. At height 76 the margin stops at 37, leaving
  // 76 - 74 = 2. At height 1 the bound is -1, and the margin becomes 0.
  if (Value == FMargin)
    return;
  FMargin = Value;
  rebuild();
}

void TSevenSeg::SetInterDigDist(int32_t Value) {
  Value = std::clamp(Value, 0, 255);
  if (Value == FInterDigDist)
    return;
  FInterDigDist = Value;
  rebuild();
}

void TSevenSeg::SetFrameStyle(TFrameStyle Value) {
  if (Value == FFrameStyle)
    return;
  FFrameStyle = Value;
  Invalidate();
}

void TSevenSeg::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme)
    return;
  FColorScheme = Value;
  SchemeFrameColors(Value, FColGrayLine, FColWhiteLine);
  Invalidate();
}

void TSevenSeg::TextChanged() {
  TGraphicControl::TextChanged();
  // The cache holds every drawable character, so a new caption only needs a repaint.
  Repaint();
}

void TSevenSeg::Resize() {
  ProcessResize();
  TGraphicControl::Resize();
}

void TSevenSeg::ProcessResize() {
  if (Width() == FWidth && Height() == FHeight)
    return;
  FWidth = Width();
  FHeight = Height();
  rebuild();
}

// ---- composing the characters ----------------------------------------------------------

void TSevenSeg::ColorizeSegments(TColor Color) {
  Color = ColorToRGB(Color);
  // Pure white would be lost. CreateDigit ANDs the pictures onto a white cell and then turns the
  // white around them into background, so a white segment would vanish; 0xFEFEFE stays apart from
  // that white.
  if (Color == 0xFFFFFF)
    Color = 0xFEFEFE;
  // Fills start from fixed points: the centre of the simple pictures, two points 18 pixels in from
  // opposite corners for the colon, and x 25 at mid height for the degree sign.
  for (TBitmap *b : {SegVert.get(), SegHorz.get(), SegDot.get(), SegPlus.get()})
    fillFrom(*b, b->Width() / 2, b->Height() / 2, Color);
  fillFrom(*SegColon, 18, SegColon->Height() - 18, Color);
  fillFrom(*SegColon, SegColon->Width() - 18, 18, Color);
  fillFrom(*SegDeg, 25, SegDeg->Height() / 2, Color);
  for (TBitmap *b : {SegVert.get(), SegHorz.get(), SegDot.get(), SegPlus.get(), SegColon.get(),
                     SegDeg.get()})
    b->Canvas()->EndPaint();
}

void TSevenSeg::CreateDigit(char32_t Ch, bool WithDot) {
  TCanvas *c = DigImg->Canvas();
  c->SetCopyMode(cmSrcCopy);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(0xFFFFFF);
  c->FillRect(TRect(0, 0, DesignWidth, DesignHeight));
  // Pictures are ANDed in: their shapes land, their white leaves the cell.
  c->SetCopyMode(cmSrcAnd);
  const auto put = [c](int Place, TBitmap *Picture) {
    c->Draw(kPlaces[Place].X, kPlaces[Place].Y, Picture);
  };
  // Rows 0..9 are the digits, 10 the minus, and 11..16 A..F, also reached from ASCII a..f. For
  // example 'c' gives row 13, segments 1, 2, 5, 7: top, upper left, lower left, bottom. A lone
  // point draws only the decimal point, and other characters leave the cell blank.
  int row = -1;
  const char32_t u = UpperLatin1Char(Ch);
  if (Ch >= '0' && Ch <= '9')
    row = int(Ch - '0');
  else if (Ch == '-')
    row = 10;
  else if (Ch < 128 && u >= 'A' && u <= 'F')
    row = 11 + int(u - 'A');
  else if (isPoint(Ch))
    WithDot = true;
  else if (Ch == '+')
    put(9, SegPlus.get());
  else if (Ch == ':')
    put(10, SegColon.get());
  else if (Ch == kDegree)
    put(11, SegDeg.get());
  // Rows with fewer than seven segments are padded with zeros, which are skipped; segments 1, 4
  // and 7 are horizontal.
  if (row >= 0)
    for (int8_t seg : kSegments[row])
      if (seg > 0)
        put(seg, seg == 1 || seg == 4 || seg == 7 ? SegHorz.get() : SegVert.get());
  if (WithDot)
    put(8, SegDot.get());
  c->SetCopyMode(cmSrcCopy);
  // Turns the white connected to the top left corner into the background colour.
  fillFrom(*DigImg, 1, 1, ColorToRGB(FColorBakG));
  c->EndPaint();
}

int32_t TSevenSeg::cellWidth(int32_t W) const {
  // Example: width 216, margin 4, four digits and spacing 6 give (216 - 8) / 4 - 6 = 46.
  return (W - 2 * FMargin) / FNumDigits - FInterDigDist;
}

void TSevenSeg::CreateImageCache() {
  const int32_t cw = cellWidth(Width());
  const int32_t ch = Height() - 2 * FMargin;
  // With no room for a cell the cache is emptied, and its cell size is recorded as 0 by 0.
  if (cw <= 0 || ch <= 0) {
    ImgCache->SetSize(0, 0);
    FCacheCW = FCacheCH = 0;
    return;
  }
  ImgCache->SetPixelRatio(PixelRatio());
  ImgCache->SetSize(cw * kCacheCount, ch);
  TCanvas *c = ImgCache->Canvas();
  c->SetCopyMode(cmSrcCopy);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(FColorBakG);
  c->FillRect(TRect(0, 0, cw * kCacheCount, ch));
  ColorizeSegments(FColorTxt);
  c->SetStretchBltMode(HALFTONE);
  for (int32_t k = 0; k < kCacheCount; ++k) {
    CreateDigit(kCache[k], false);
    c->CopyRect(TRect(cw * k, 0, cw * (k + 1), ch), DigImg->Canvas(),
                TRect(0, 0, DesignWidth, DesignHeight));
  }
  c->EndPaint();
  // Recorded so Paint can tell whether the cache still fits the current cell size.
  FCacheCW = cw;
  FCacheCH = ch;
}

// ---- painting ------------------------------------------------------------------------------

void TSevenSeg::Paint() {
  TCanvas *screen = Canvas();
  if (screen == nullptr || !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  const int32_t W = Width(), H = Height();
  if (W <= 0 || H <= 0)
    return;
  TBitmap bmp(W, H, PixelRatio());
  TCanvas *c = bmp.Canvas();
  c->SetFont(Font());
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(FColorBakG);
  c->FillRect(TRect(0, 0, W, H));
  const int32_t cw = cellWidth(W);
  const int32_t ch = H - 2 * FMargin;
  // A cache copied from another display or built for other settings.
  if (cw > 0 && ch > 0 &&
      (cw != FCacheCW || ch != FCacheCH || ImgCache->PixelRatio() != PixelRatio()))
    CreateImageCache();

  const std::string caption = Caption();
  if (cw > 0 && ch > 0 && !caption.empty()) {
    TCanvas *cache = ImgCache->Canvas();
    c->SetCopyMode(cmSrcCopy);
    const std::vector<char32_t> text = codePoints(caption);
    size_t i = 0;
    // Each cell takes one character and a point right after it; a point with nothing before it
    // gets a blank cell with its point. With four digits, "12.5" gives '1', '2' with a point, '5',
    // then an empty fourth cell; text beyond FNumDigits cells is dropped.
    for (int32_t j = 1; j <= FNumDigits && i < text.size(); ++j) {
      char32_t chr = ' ';
      bool dot = false;
      if (isPoint(text[i])) {
        dot = true;
        ++i;
      } else {
        chr = text[i++];
        if (i < text.size() && isPoint(text[i])) {
          dot = true;
          ++i;
        }
      }
      // Upper case, so a..f find their cells; other letters find none.
      if (chr >= 'a' && chr <= 'z')
        chr -= 'a' - 'A';
      // Example: spacing 6, cell width 46 and margin 4 put the third cell at 2 * (6 + 46) + 4 =
      // 108.
      const int32_t x0 = (j - 1) * (FInterDigDist + cw) + FMargin;
      const char32_t *at = std::find(kCache, kCache + kCacheCount, chr);
      // Characters not in the cache, including the blank of a lone point, draw nothing and leave
      // the background.
      if (at != kCache + kCacheCount) {
        const int32_t k = int32_t(at - kCache);
        c->CopyRect(TRect(x0, FMargin, x0 + cw, H - FMargin), cache,
                    TRect(cw * k, 0, cw * (k + 1), ch));
      }
      if (dot) {
        // The lower right sixth of the "." cell holds the point.
        const int32_t dx = (5 * cw) / 6, dy = (5 * ch) / 6;
        c->CopyRect(TRect(x0 + dx, dy + FMargin, x0 + cw, H - FMargin), cache,
                    TRect(dx + 20 * cw, dy, 21 * cw, ch));
      }
    }
  }

  DrawFrame(c, FFrameStyle, 0, 0, W - 1, H - 1, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000,
            0x000000);
  screen->SetCopyMode(cmSrcCopy);
  screen->Draw(0, 0, &bmp);
}

// ---- copying ---------------------------------------------------------------------------

void TSevenSeg::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TSevenSeg *>(Source);
  if (s == nullptr) {
    TGraphicControl::Assign(Source);
    return;
  }
  // Copies the settings, the pictures, the cache and its cell size, so nothing is rebuilt here;
  // Paint rebuilds the cache if it does not fit this control.
  FColorBakG = s->FColorBakG;
  FColorTxt = s->FColorTxt;
  FNumDigits = s->FNumDigits;
  FFrameStyle = s->FFrameStyle;
  FColorScheme = s->FColorScheme;
  FColBlackLine = s->FColBlackLine;
  FColGrayLine = s->FColGrayLine;
  FColWhiteLine = s->FColWhiteLine;
  FMargin = s->FMargin;
  FInterDigDist = s->FInterDigDist;
  DigImg->Assign(s->DigImg.get());
  SegHorz->Assign(s->SegHorz.get());
  SegVert->Assign(s->SegVert.get());
  SegDot->Assign(s->SegDot.get());
  SegPlus->Assign(s->SegPlus.get());
  SegColon->Assign(s->SegColon.get());
  SegDeg->Assign(s->SegDeg.get());
  ImgCache->Assign(s->ImgCache.get());
  FCacheCW = s->FCacheCW;
  FCacheCH = s->FCacheCH;
  SetText(s->Caption());
  Invalidate();
}

void TSevenSeg::AssignTo(TPersistent *Dest) const {
  // A TSevenSeg destination copies through its own Assign; any other goes to the inherited
  // handling.
  if (auto *d = dynamic_cast<TSevenSeg *>(Dest))
    d->Assign(this);
  else
    TGraphicControl::AssignTo(Dest);
}

} // namespace zyr
