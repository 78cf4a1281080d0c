/*
 * Shows text as a grid of square dots, like a dot-matrix display, and can scroll it on a timer.
 * Each character code 0..255 has up to 32 row masks of 32 columns plus its leftmost and rightmost
 * used column. These come from a built-in table when the font name is "default", and otherwise are
 * sampled from glyphs rendered in the control's font. Paint turns the UTF-8 text into those codes,
 * draws each set bit as a dot, fills the gaps, and adds a frame. scrollTimerEvent changes the
 * scroll offsets added to PosX and PosY, and wraps them when looping.
 */
#include "widgets/ZYR_RasterLab.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/ZYR_zyrbase_draw.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

// One 14-byte entry per code 32..255: the leftmost and rightmost used column, then twelve row
// masks.
extern const uint8_t kRasterLabFont[224 * 14];

EZYRRasterLabError::~EZYRRasterLabError() = default;

namespace {

// The 8-bit code of each character of a UTF-8 text; characters outside
// the Latin set, and control characters, become 0 (a blank).
std::vector<uint8_t> latinCodes(const std::string &Text) {
  // Gives one code per decoded character, so the result can be shorter than the text's byte count:
  // "é" takes two bytes and gives one code, 233. The euro sign gets 128, the code under which
  // CreateBitFont renders it; other code points 128..159 and anything above 255 give 0.
  std::vector<uint8_t> codes;
  codes.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    char32_t cp = 0;
    size_t n = Utf8SequenceAt(Text, i, cp);
    // An invalid sequence consumes one byte and stands for U+FFFD, which then becomes 0, so
    // decoding always moves forward.
    if (n == 0) {
      n = 1;
      cp = 0xFFFD;
    }
    i += n;
    if (cp == 0x20AC)
      codes.push_back(128);
    else if ((cp >= 32 && cp <= 127) || (cp >= 160 && cp <= 255))
      codes.push_back(uint8_t(cp));
    else
      codes.push_back(0);
  }
  return codes;
}

// Bounds every field can take so that a host-made matrix cannot make the
// drawing read outside the rows or shift by 32 or more.
int32_t clampCol(int32_t c) { return std::clamp<int32_t>(c, 0, 31); }

// Codes 0..31, which neither way of building fills, take the space's width
// and no dots.
void blankControlCodes(TRDCharMatrix &M) {
  // Must run after code 32 is filled, since its extents are copied.
  for (int c = 0; c < 32; ++c) {
    M.LeftMostBit[c] = M.LeftMostBit[32];
    M.RightMostBit[c] = M.RightMostBit[32];
    std::memset(M.BitData[c], 0, sizeof M.BitData[c]);
  }
}

} // namespace

TRasterLab::TRasterLab(TComponent *AOwner) : TGraphicControl(AOwner) {
  SetBounds(Left(), Top(), 400, 68);
  SetSizeKind(skOneLine);
  Font()->SetName("default");
  Font()->SetSize(8);
  // The font name "default" set just above makes this build the matrix from the built-in table,
  // not from rendered glyphs.
  FCMat = CreateBitFont(Font());
}

TRasterLab::~TRasterLab() = default;

std::string TRasterLab::ClassName() const { return "TRasterLab"; }

// ---- the character matrix --------------------------------------------------------------

TRDCharMatrix TRasterLab::CreateBitFont(const TFont *Font) {
  TRDCharMatrix M;
  // Zeroing first means rows past the font height, unfilled codes, and FontHeight and FontWidth of
  // a rendered font all start at 0.
  std::memset(&M, 0, sizeof M);
  if (Font == nullptr || LowerCase(Font->Name()) == "default") {
    M.FontHeight = 12;
    M.FontWidth = 7;
    for (int c = 32; c < 256; ++c) {
      // The entry for code c starts at byte 14 * (c - 32); code 65, for example, reads bytes
      // 462..475.
      const uint8_t *e = kRasterLabFont + 14 * (c - 32);
      M.LeftMostBit[c] = e[0];
      M.RightMostBit[c] = e[1];
      for (int r = 0; r < 12; ++r)
        M.BitData[c][r] = e[2 + r];
    }
    blankControlCodes(M);
    return M;
  }
  // Each glyph is drawn at 0,0 and only its top-left 32 x 32 pixels are sampled, so ink beyond
  // that is lost.
  TBitmap bmp(65, 65);
  TCanvas *k = bmp.Canvas();
  k->SetFont(Font);
  // Every pixel that is not white becomes a dot: sampled from smoothed
  // glyphs, their grey edges would make every stroke a dot wider.
  k->Font()->SetQuality(fqNonAntialiased);
  for (int c = 32; c < 256; ++c) {
    k->Pen()->SetColor(0xFFFFFF);
    k->Brush()->SetStyle(bsSolid);
    k->Brush()->SetColor(0xFFFFFF);
    // Each code starts on an all-white bitmap, so earlier glyphs leave no dots behind.
    k->Rectangle(0, 0, 100, 100);
    // Code 128 is rendered as the character latinCodes maps to 128; every other code goes through
    // Latin-1.
    const std::string ch = c == 128 ? std::string("\xE2\x82\xAC") : Latin1ToUtf8(std::string(1, char(c)));
    k->TextOut(0, 0, ch);
    // left starts above right, so a glyph with no ink ends with left > right, which the pass after
    // the loop detects.
    int left = 31, right = 0;
    for (int y = 0; y < 32; ++y) {
      uint32_t mask = 0;
      // Each pixel shifts the mask right and then sets the top bit, so after 32 steps column x
      // lands in bit x: column 0 in bit 0, column 31 in bit 31.
      for (int x = 0; x < 32; ++x) {
        mask >>= 1;
        if (ColorToRGB(k->Pixels(x, y)) != 0xFFFFFF) {
          mask |= 0x80000000u;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
      M.BitData[c][y] = mask;
      // Over all glyphs, FontHeight becomes the lowest inked row plus one, and FontWidth the
      // widest inked span.
      if (mask != 0 && y + 1 > M.FontHeight)
        M.FontHeight = y + 1;
    }
    M.LeftMostBit[c] = uint8_t(left);
    M.RightMostBit[c] = uint8_t(right);
    if (left <= right)
      M.FontWidth = std::max(M.FontWidth, right - left + 1);
  }
  M.LeftMostBit[32] = 0;
  // The space gets half the widest glyph's width: when FontWidth is 9, its columns are 0..4.
  M.RightMostBit[32] = uint8_t(M.FontWidth / 2);
  // Blank glyphs (no dot at all) take the space's width.
  for (int c = 33; c < 256; ++c)
    if (M.LeftMostBit[c] > M.RightMostBit[c]) {
      M.LeftMostBit[c] = 0;
      M.RightMostBit[c] = M.RightMostBit[32];
    }
  blankControlCodes(M);
  return M;
}

// Unlike FontChanged, a matrix set here does not trigger AutoHeight or AutoCenter.
void TRasterLab::SetCharMatrix(const TRDCharMatrix &Value) {
  FCMat = Value;
  paintNow();
}

void TRasterLab::FontChanged() {
  FCMat = CreateBitFont(Font());
  if (FAutoHeight)
    AdjustAutoHeight();
  if (FAutoCenter)
    AdjustAutoCenter();
  paintNow();
}

// ---- drawing -----------------------------------------------------------------------------

int32_t TRasterLab::PaintChar(TCanvas *Canvas, const TRDCharMatrix &CMat, int32_t X, int32_t Y,
                              uint8_t Ch, int32_t DotSize, int32_t DotSpacing, TColor ColorOn,
                              TColor /*ColorOff*/, TColor /*ColorBak*/, bool FixedPitch) {
  // Extents are clamped to 0..31 because they index bits of a 32-bit row, and a shift of 32 or
  // more is undefined.
  int32_t first = clampCol(CMat.LeftMostBit[Ch]), last = clampCol(CMat.RightMostBit[Ch]);
  // Fixed pitch draws columns 0..FontWidth-1, so a glyph keeps its place in the cell instead of
  // being pulled left to its first dot.
  if (FixedPitch) {
    first = 0;
    last = clampCol(CMat.FontWidth - 1);
  }
  const int32_t p = DotSize + DotSpacing;
  if (last < first)
    return 0;
  const int32_t rows = std::clamp<int32_t>(CMat.FontHeight, 0, 32);
  Canvas->Pen()->SetColor(ColorOn);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(ColorOn);
  for (int32_t r = 0; r < rows; ++r) {
    // Shifting by first puts the first drawn column in bit 0.
    const uint32_t row = CMat.BitData[Ch][r] >> first;
    for (int32_t col = first; col <= last; ++col) {
      if (((row >> (col - first)) & 1u) == 0)
        continue;
      const int32_t x = X + (col - first) * p, y = Y + r * p;
      if (DotSize == 1)
        Canvas->SetPixels(x, y, ColorOn);
      else
        Canvas->Rectangle(x, y, x + DotSize, y + DotSize);
    }
  }
  // Returns the width in pixels of the drawn columns: DotSize 2 and spacing 1 give a step of 3, so
  // a glyph using columns 1..5 returns 15.
  return (last - first + 1) * p;
}

void TRasterLab::PaintString(TCanvas *Canvas, const TRDCharMatrix &CMat, int32_t X, int32_t Y,
                             const std::string &Text, int32_t DotSize, int32_t DotSpacing,
                             TColor ColorOn, TColor ColorOff, TColor ColorBak,
                             TRDBlockMode BlockMode, bool Proportional, int32_t &BitLength) {
  const int32_t p = DotSize + DotSpacing;
  int32_t x = X;
  // Acts only in rdbmOn. It fills a band one pixel narrower than a step, just left of x, with the
  // background colour over the control's full height, so character cells stay apart.
  const auto gap = [&] {
    if (BlockMode != rdbmOn)
      return;
    Canvas->Pen()->SetColor(ColorBak);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(ColorBak);
    Canvas->Rectangle(x - DotSize - DotSpacing, 0, x - 1, Height());
  };
  gap();
  for (uint8_t ch : latinCodes(Text)) {
    const int32_t w = PaintChar(Canvas, CMat, x, Y, ch, DotSize, DotSpacing, ColorOn, ColorOff,
                                ColorBak, !Proportional);
    // The proportional advance is the glyph's width plus one empty step; the fixed advance is
    // FontWidth steps plus one, whatever the glyph.
    x += Proportional ? w + p : p * CMat.FontWidth + p;
    gap();
  }
  // The extra 1 makes BitLength one more than the total advance.
  BitLength = x - X + 1;
}

int32_t TRasterLab::CalcTextBitLength(const std::string &Text) const {
  const int32_t p = pitch();
  int32_t sum = 0;
  for (uint8_t ch : latinCodes(Text))
    sum += FProportional ? p * (FCMat.RightMostBit[ch] - FCMat.LeftMostBit[ch] + 2)
                         : p * FCMat.FontWidth + p;
  return sum;
}

// Frame thickness in pixels, which AdjustAutoHeight and AdjustAutoCenter allow for.
int32_t TRasterLab::border() const {
  switch (FFrameStyle) {
  case fsNone:
    return 0;
  case fsEmbossed:
  case fsEngraved:
    return 2;
  default:
    return 1;
  }
}

// With a one-pixel frame, a pitch of 3 and FontHeight 12, the height becomes 37.
void TRasterLab::AdjustAutoHeight() { SetHeight(border() + pitch() * FCMat.FontHeight); }

void TRasterLab::AdjustAutoCenter() {
  // Width 400, a text length of 200 and a one-pixel frame give PosX 102.
  FXPos = (Width() - CalcTextBitLength(FLabText)) / 2 + border() + 1;
}

void TRasterLab::paintNow() { Repaint(); }

void TRasterLab::Paint() {
  TCanvas *screen = Canvas();
  if (screen == nullptr || !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  const int32_t W = Width(), H = Height();
  if (W <= 0 || H <= 0)
    return;
  const int32_t p = pitch();
  TBitmap bmp(W, H, PixelRatio());
  TCanvas *c = bmp.Canvas();
  c->SetFont(Font());
  // In any block mode but off, the label is filled with the dot-off colour and the gaps between
  // dots are then drawn in the background colour; with block mode off, the background fills
  // everything.
  const TColor fill = FCharBlockMode != rdbmOff ? FColorDotOff : FColorLabBakG;
  c->Pen()->SetColor(fill);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(fill);
  if (FFrameStyle != fsNone)
    c->Rectangle(1, 1, W - 1, H - 1);
  else
    c->Rectangle(0, 0, W, H);
  // Gap lines are phased on position modulo the pitch so they fall between dots. With pitch 3,
  // spacing 1 and a y position of 1, the horizontal lines land on rows 0, 3 and 6, just above the
  // dot rows at 1, 4 and 7.
  if (FCharBlockMode != rdbmOff && FDotSpacing > 0) {
    c->Pen()->SetColor(FColorLabBakG);
    for (int32_t b = 0; b <= H / p + 1; ++b)
      for (int32_t i = 1; i <= FDotSpacing; ++i) {
        const int32_t y = (FYPos + FScrollPosY) % p + b * p - FDotSpacing - 1 + i;
        c->MoveTo(0, y);
        c->LineTo(W, y);
      }
    for (int32_t b = 0; b <= W / p + 1; ++b)
      for (int32_t i = 1; i <= FDotSpacing; ++i) {
        const int32_t x = (FXPos + FScrollPosX) % p + b * p - FDotSpacing - 1 + i;
        c->MoveTo(x, 0);
        c->LineTo(x, H);
      }
  }
  // PaintString writes the drawn length into FTextBitLength as it paints.
  PaintString(c, FCMat, FXPos + FScrollPosX, FYPos + FScrollPosY, FLabText, FDotSize, FDotSpacing,
              FColorDotOn, FColorDotOff, FColorLabBakG, FCharBlockMode, FProportional,
              FTextBitLength);
  const auto poly = [&](TColor col, std::initializer_list<TPoint> pts) {
    c->Pen()->SetColor(col);
    auto it = pts.begin();
    c->MoveTo(it->X, it->Y);
    for (++it; it != pts.end(); ++it)
      c->LineTo(it->X, it->Y);
  };
  const TColor B = FColBlackLine, G = FColGrayLine, Wh = FColWhiteLine;
  const auto greyBox = [&] { poly(G, {{0, 0}, {W - 2, 0}, {W - 2, H - 2}, {0, H - 2}, {0, 0}}); };
  // The frame is drawn last, over any dots that reach the edge.
  switch (FFrameStyle) {
  case fsSimple:
    poly(G, {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {0, 0}});
    break;
  // Lowered and raised swap the dark and light lines and both add a grey box one pixel in from the
  // bottom and right.
  case fsLowered:
    poly(B, {{1, H - 3}, {1, 1}, {W - 2, 1}});
    poly(Wh, {{2, H - 1}, {W - 1, H - 1}, {W - 1, 0}});
    greyBox();
    break;
  case fsRaised:
    poly(Wh, {{1, H - 3}, {1, 1}, {W - 2, 1}});
    poly(B, {{0, H - 1}, {W - 1, H - 1}, {W - 1, 0}});
    greyBox();
    break;
  case fsEmbossed:
  case fsEngraved: {
    // Embossed draws grey on the box offset by one and white on the box at 0; engraved swaps the
    // two colours.
    const TColor inner = FFrameStyle == fsEmbossed ? G : Wh;
    const TColor outer = FFrameStyle == fsEmbossed ? Wh : G;
    poly(inner, {{1, 1}, {W - 1, 1}, {W - 1, H - 1}, {1, H - 1}, {1, 1}});
    poly(outer, {{0, 0}, {W - 2, 0}, {W - 2, H - 2}, {0, H - 2}, {0, 0}});
    break;
  }
  default:
    break;
  }
  screen->Draw(0, 0, &bmp);
}

// ---- properties ----------------------------------------------------------------------------

void TRasterLab::SetText(const std::string &Value) {
  if (Value == FLabText)
    return;
  FLabText = Value;
  if (FAutoCenter)
    AdjustAutoCenter();
  paintNow();
}

// Each setter generated here stores and repaints only when the value changed.
#define ZYR_RASTERLAB_SETTER(Name, Field, Type)                                                    \
  void TRasterLab::Set##Name(Type Value) {                                                       \
    if (Value == Field)                                                                          \
      return;                                                                                    \
    Field = Value;                                                                               \
    paintNow();                                                                                  \
  }
ZYR_RASTERLAB_SETTER(ColorDotOn, FColorDotOn, TColor)
ZYR_RASTERLAB_SETTER(ColorDotOff, FColorDotOff, TColor)
ZYR_RASTERLAB_SETTER(ColorLabBakG, FColorLabBakG, TColor)
ZYR_RASTERLAB_SETTER(FrameStyle, FFrameStyle, TFrameStyle)
ZYR_RASTERLAB_SETTER(CharBlockMode, FCharBlockMode, TRDBlockMode)
ZYR_RASTERLAB_SETTER(Proportional, FProportional, bool)
#undef ZYR_RASTERLAB_SETTER

void TRasterLab::setPos(const char *Name, int32_t &Field, int32_t Value) {
  // The value is checked against -MaxExtent..MaxExtent before the comparison and store.
  CheckPixels(Name, Value, -MaxExtent, MaxExtent);
  if (Value == Field)
    return;
  Field = Value;
  paintNow();
}

void TRasterLab::SetPosX(int32_t Value) { setPos("PosX", FXPos, Value); }
void TRasterLab::SetPosY(int32_t Value) { setPos("PosY", FYPos, Value); }

void TRasterLab::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme)
    return;
  FColorScheme = Value;
  SchemeFrameColors(Value, FColGrayLine, FColWhiteLine);
  // The scheme sets only grey and white, so black is reset on every scheme change.
  FColBlackLine = 0x000000;
  paintNow();
}

// Dot size and spacing change the pitch, so height and centring are recomputed before painting.
void TRasterLab::afterDotChange() {
  if (FAutoHeight)
    AdjustAutoHeight();
  if (FAutoCenter)
    AdjustAutoCenter();
  paintNow();
}

void TRasterLab::SetDotSize(int32_t Value) {
  // Clamped to 1..32 before the comparison, so 0 behaves as 1.
  Value = std::clamp<int32_t>(Value, 1, 32);
  if (Value == FDotSize)
    return;
  FDotSize = Value;
  afterDotChange();
}

void TRasterLab::SetDotSpacing(int32_t Value) {
  Value = std::clamp<int32_t>(Value, 0, 3);
  if (Value == FDotSpacing)
    return;
  FDotSpacing = Value;
  afterDotChange();
}

void TRasterLab::SetAutoHeight(bool Value) {
  if (Value == FAutoHeight)
    return;
  FAutoHeight = Value;
  if (Value)
    AdjustAutoHeight();
  paintNow();
}

void TRasterLab::SetAutoCenter(bool Value) {
  if (Value == FAutoCenter)
    return;
  FAutoCenter = Value;
  if (Value)
    AdjustAutoCenter();
  else
    FXPos = 1;
  paintNow();
}

// ---- scrolling -------------------------------------------------------------------------------

void TRasterLab::SetScrollMode(TRDScrollMode Value) {
  if (Value == FScrollMode)
    return;
  FScrollMode = Value;
  // At design time the mode is stored without starting a timer. Switching to off clears both
  // offsets so the text shows at its set position; any other mode repaints only from the first
  // tick on.
  if (!ComponentState().Contains(csDesigning)) {
    FScrTimerEnabled = Value != rdsmOff;
    UpdateTimer();
  }
  if (Value == rdsmOff) {
    FScrollPosX = 0;
    FScrollPosY = 0;
    paintNow();
  }
}

void TRasterLab::SetScrollInterval(int32_t Value) {
  Value = std::max<int32_t>(Value, 10);
  if (Value == FScrollIv)
    return;
  FScrollIv = Value;
  // Unlike SetScrollMode, this and the setters below call UpdateTimer at design time too.
  UpdateTimer();
}

void TRasterLab::SetScrollIncrement(int32_t Value) {
  CheckPixels("ScrollIncrement", Value, -MaxExtent, MaxExtent);
  // Only the size counts, since the mode sets the direction: -5 becomes 5 and 0 becomes 1.
  Value = Value == 0 ? 1 : std::abs(Value);
  if (Value == FScrollInc)
    return;
  FScrollInc = Value;
  UpdateTimer();
}

void TRasterLab::SetScrollLoop(bool Value) {
  FScrollLoop = Value;
  paintNow();
}

void TRasterLab::SetOnScrollTimer(TNotifyEvent Value) {
  FOnScrollTimer = std::move(Value);
  UpdateTimer();
}

void TRasterLab::SetOnScrollLoopRestart(TNotifyEvent Value) { FOnScrLoopRestart = std::move(Value); }

void TRasterLab::UpdateTimer() {
  // The old timer is dropped first, so at most one runs. A zero interval, mode off or a cleared
  // enable flag each leave none.
  FTimer.reset();
  if (FScrollIv <= 0 || FScrollMode == rdsmOff || !FScrTimerEnabled)
    return;
  // Exceptions from a tick go to the application's handler instead of out of the timer callback.
  FTimer = TimerService().CreateTimer(uint32_t(FScrollIv), [this] {
    try {
      DoTimer();
    } catch (...) {
      Application()->HandleException(this);
    }
  });
  // A refused timer throws and leaves FTimer empty.
  if (!FTimer)
    throw EZYRRasterLabError(ComponentErrorText(*this, "no timer available"));
}

void TRasterLab::DoTimer() {
  // The offsets move and the label repaints before OnScrollTimer runs.
  scrollTimerEvent();
  if (FOnScrollTimer)
    FOnScrollTimer(this);
}

void TRasterLab::DoScrLoopRestart() {
  if (FOnScrLoopRestart)
    FOnScrLoopRestart(this);
}

void TRasterLab::scrollTimerEvent() {
  // fullHeight is the text's height in pixels, the vertical counterpart of FTextBitLength.
  const int32_t fullHeight = FCMat.FontHeight * pitch();
  // The width the next paint gives, so that a label not painted yet (hidden,
  // or its paint still pending) wraps at the right place too.
  FTextBitLength = CalcTextBitLength(FLabText) + 1;
  // Without the loop the text moves on out of sight, and stops the largest
  // control's extent past it: however long it runs, the place stays an int.
  const int64_t farX = int64_t(FTextBitLength) + MaxExtent;
  const int64_t farY = int64_t(fullHeight) + MaxExtent;
  // Adds in 64 bits and clamps to ±Far before narrowing, so repeated steps cannot overflow.
  const auto move = [](int32_t &Pos, int32_t By, int64_t Far) {
    Pos = int32_t(std::clamp<int64_t>(int64_t(Pos) + By, -Far, Far));
  };
  switch (FScrollMode) {
  case rdsmOff:
    // Runs when a tick arrives while the mode is off: clears the enable flag and both offsets.
    FScrTimerEnabled = false;
    FScrollPosX = 0;
    FScrollPosY = 0;
    break;
  case rdsmLeft:
    move(FScrollPosX, -FScrollInc, farX);
    // When looping left, once the whole text has left the left edge it restarts at the right edge:
    // with Width 400 and length 201, an offset of -202 jumps to 400.
    if (FScrollLoop && FScrollPosX < -FTextBitLength) {
      FScrollPosX = Width();
      DoScrLoopRestart();
    }
    break;
  case rdsmRight:
    move(FScrollPosX, FScrollInc, farX);
    if (FScrollLoop && FScrollPosX > Width()) {
      // Looping right restarts one text length left of 0, so the text enters again from the left.
      FScrollPosX = -FTextBitLength;
      DoScrLoopRestart();
    }
    break;
  // Vertical scrolling works the same way, with fullHeight and Height() in place of the text
  // length and Width().
  case rdsmDown:
    move(FScrollPosY, FScrollInc, farY);
    if (FScrollLoop && FScrollPosY > Height()) {
      FScrollPosY = -fullHeight;
      DoScrLoopRestart();
    }
    break;
  case rdsmUp:
    move(FScrollPosY, -FScrollInc, farY);
    if (FScrollLoop && FScrollPosY < -fullHeight) {
      FScrollPosY = Height();
      DoScrLoopRestart();
    }
    break;
  }
  paintNow();
}

// ---- copying ------------------------------------------------------------------------------------

void TRasterLab::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TRasterLab *>(Source);
  if (s == nullptr) {
    TGraphicControl::Assign(Source);
    return;
  }
  // Copies only the frame style, text, background and dot-on colours, frame lines and scheme. Dot
  // size, spacing, dot-off colour, positions, scrolling, Font and the character matrix stay as
  // they were, and AutoCenter is not reapplied to the new text.
  FFrameStyle = s->FFrameStyle;
  FLabText = s->FLabText;
  FColorLabBakG = s->FColorLabBakG;
  FColorDotOn = s->FColorDotOn;
  FColBlackLine = s->FColBlackLine;
  FColGrayLine = s->FColGrayLine;
  FColWhiteLine = s->FColWhiteLine;
  FColorScheme = s->FColorScheme;
  paintNow();
}

// Copying into another TRasterLab runs that label's Assign with this one as the source.
void TRasterLab::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TRasterLab *>(Dest))
    d->Assign(this);
  else
    TGraphicControl::AssignTo(Dest);
}

} // namespace zyr
