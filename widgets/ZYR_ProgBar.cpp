/*
 * Draws a progress bar into an off-screen bitmap on every Paint, copies it to the control's
 * canvas, and runs an optional auto-increment timer. Setters store a field and call Repaint, most
 * of them only when the value changed. Paint reads every field afresh, so the only drawing state
 * kept between paints is the colour table and the loaded background bitmap. The colour table's two
 * ends come from ColorMin and ColorMax, and its inner entries are rebuilt from them. The timer
 * runs in two phases: startTimer(true) waits StartInterval, and the first tick switches to
 * RepeatInterval before adding AutoIncStep.
 */
#include "widgets/ZYR_ProgBar.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_stringl_numfmt.h"
#include "base/ZYR_zyrbase_draw.h"
#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_System.h"
#include "widgets/ZYR_comptimer_p.h"

namespace zyr {

EZYRProgBar::~EZYRProgBar() = default;

namespace {

// Index of the last colour-table entry, 1023 for the 1024-entry table; entry 0 and this one are
// the two ends that ColorMin and ColorMax set.
constexpr int32_t kLastColor = TProgBar::BarColorCount - 1;

// Pixel extent E of a bar whose base lies at Base on an axis of Size
// pixels, clamped so that the bar's end stays within the bitmap widened by
// its own size on both sides (-Size .. 2 Size), then rounded. Beyond that
// range the picture no longer changes; not a number gives an empty bar.
int32_t barExtent(double E, int32_t Base, int32_t Size, bool TowardsLower) {
  if (std::isnan(E))
    return 0;
  // The end lies at Base + E, or at Base - E for bars growing towards 0.
  const double lo = TowardsLower ? double(Base) - 2.0 * Size : -double(Size) - Base;
  const double hi = TowardsLower ? double(Base) + Size : 2.0 * Size - Base;
  return int32_t(Round(std::clamp(E, lo, hi)));
}

// A colour table index, clamped into 0..1023.
int32_t colorIndex(double X) {
  // std::clamp would pass NaN through unchanged, so NaN is caught first and maps to entry 0; any
  // other value, however far outside the table, rounds into 0..1023.
  if (std::isnan(X))
    return 0;
  return int32_t(Round(std::clamp(X, 0.0, double(kLastColor))));
}

} // namespace

TProgBar::TProgBar(TComponent *AOwner) : TGraphicControl(AOwner), FBackGround(10, 10) {
  EnableCanvas();
  // Both ends are set before rebuildColors, which interpolates entries 1..1022 between them.
  FBarColors[0] = 0xFF0000;
  FBarColors[kLastColor] = 0x0000FF;
  rebuildColors();
  SetBounds(Left(), Top(), 300, 28);
  SetSizeKind(skOneLine);
}

// The timer's callback calls DoTimer on this bar, so the timer is released before the other
// members.
TProgBar::~TProgBar() { FTimer.reset(); }

// Comparing first means an unchanged value costs no paint; a NaN double never compares equal, so
// setting NaN repaints every time.
template <typename T> void TProgBar::setAndRepaint(T &Field, const T &Value) {
  if (Field == Value)
    return;
  Field = Value;
  Repaint();
}

// ---- value --------------------------------------------------------------------------

void TProgBar::SetValue(double Value) { setAndRepaint(FValue, Value); }
// Neither setter reorders the two ends. With Min above Max, the fraction Paint computes rises as
// Value falls: Min 100, Max 0 and Value 10 give 0.9.
void TProgBar::SetMin(double Value) { setAndRepaint(FMin, Value); }
void TProgBar::SetMax(double Value) { setAndRepaint(FMax, Value); }

// Repaints even when the range is unchanged.
void TProgBar::SetRange(double AMin, double AMax) {
  FMin = std::min(AMin, AMax);
  FMax = std::max(AMin, AMax);
  Repaint();
}

// ---- timer ---------------------------------------------------------------------------

void TProgBar::startTimer(bool StartPhase) {
  // The phase is stored before the old timer is dropped, so that on its first tick DoTimer knows
  // whether to switch to the repeat interval.
  FStartPhase = StartPhase;
  FTimer.reset();
  const int32_t ms = StartPhase ? FStartInterval : FRepeatInterval;
  // With AutoInc off, or a non-positive interval, the bar is left with no timer; the setters keep
  // both intervals at 10 or more.
  if (ms <= 0 || !FAutoInc)
    return;
  FTimer = StartControlTimer<EZYRProgBar>(this, ms, [this] { DoTimer(); });
}

void TProgBar::InitTimer() { startTimer(true); }
void TProgBar::UpdateTimer() { startTimer(false); }

void TProgBar::DoTimer() {
  // The first tick replaces the start-phase timer with one at RepeatInterval, so every later tick
  // comes RepeatInterval milliseconds apart.
  if (FStartPhase)
    UpdateTimer();
  // Value is raised and repainted before OnAutoInc runs, so the handler sees the new value.
  AutoIncEvent();
  // A copy: the handler may free the bar, and with it OnAutoInc.
  const TNotifyEvent handler = OnAutoInc;
  if (handler)
    handler(this);
}

void TProgBar::AutoIncEvent() {
  // There is no clamp to Max: from the default 10 with step 1, five ticks reach 15. Past Max, the
  // bar reaches beyond the inner area up to barExtent's limit.
  FValue += FAutoIncStep;
  Repaint();
}

void TProgBar::SetAutoInc(bool Value) {
  if (Value == FAutoInc)
    return;
  FAutoInc = Value;
  // At design time the flag is only stored. Otherwise InitTimer starts the start phase when
  // AutoInc is switched on, and only drops the timer when it is switched off.
  if (!designing())
    InitTimer();
}

void TProgBar::SetAutoIncStep(double Value) {
  if (Value != 0)
    FAutoIncStep = Value;
}

void TProgBar::SetStartInterval(int32_t Value) {
  // Values under 10 are raised to 10 before the comparison, so setting 3 while the interval is
  // already 10 does nothing. A real change restarts the timer from the start phase.
  Value = std::max<int32_t>(Value, 10);
  if (Value == FStartInterval)
    return;
  FStartInterval = Value;
  if (!designing())
    InitTimer();
}

void TProgBar::SetRepeatInterval(int32_t Value) {
  Value = std::max<int32_t>(Value, 10);
  if (Value == FRepeatInterval)
    return;
  FRepeatInterval = Value;
  // A change restarts the timer in the repeat phase, so the next tick comes after the new
  // interval.
  if (!designing())
    UpdateTimer();
}

void TProgBar::SetOnAutoInc(TNotifyEvent Value) {
  // There is no comparison here, so each call outside design time restarts the repeat-phase timer
  // when AutoInc is on.
  OnAutoInc = std::move(Value);
  if (!designing())
    UpdateTimer();
}

// ---- colours and look -----------------------------------------------------------------

void TProgBar::rebuildColors() {
  // Entry i gets the mix at i / 1023 between the ends; entry 512, for instance, sits at about
  // 0.5005. The ends themselves are left alone.
  for (int32_t i = 1; i < kLastColor; ++i)
    FBarColors[size_t(i)] =
        InterpolateColor(FBarColors[0], FBarColors[kLastColor], double(i) / kLastColor);
}

void TProgBar::SetColorMin(TColor Value) {
  FBarColors[0] = Value;
  rebuildColors();
  Repaint();
}

void TProgBar::SetColorMax(TColor Value) {
  FBarColors[kLastColor] = Value;
  rebuildColors();
  Repaint();
}

TColor TProgBar::BarColors(int32_t Ix) const {
  return Ix >= 0 && Ix <= kLastColor ? FBarColors[size_t(Ix)] : TColor(0);
}

void TProgBar::SetBarColors(int32_t Ix, TColor Value) {
  if (Ix >= 0 && Ix <= kLastColor)
    FBarColors[size_t(Ix)] = Value;
}

void TProgBar::SetColorBackGnd(TColor Value) { setAndRepaint(FColorBackGnd, Value); }
void TProgBar::SetColorGrid(TColor Value) { setAndRepaint(FColorGrid, Value); }
void TProgBar::SetColorMargin(TColor Value) { setAndRepaint(FColorMargin, Value); }
void TProgBar::SetColorMapMode(TColorMapping Value) { setAndRepaint(FColorMapMode, Value); }
void TProgBar::SetDirection(TDirection Value) { setAndRepaint(FDirection, Value); }
void TProgBar::SetFrameStyleInner(TFrameStyle Value) { setAndRepaint(FFrameStyleInner, Value); }
void TProgBar::SetFrameStyleOuter(TFrameStyle Value) { setAndRepaint(FFrameStyleOuter, Value); }
void TProgBar::setPixels(const char *Name, int32_t &Field, int32_t Value, int32_t Low) {
  // The range check comes first, so a refused value is neither stored nor painted.
  CheckPixels(Name, Value, Low, MaxExtent);
  setAndRepaint(Field, Value);
}
// Below 2 no grid is drawn, whatever the value.
void TProgBar::SetGridDist(int32_t Value) { setPixels("GridDist", FGridDist, Value, INT32_MIN); }
void TProgBar::SetMarginBottom(int32_t Value) {
  // Margins may go down to -MaxExtent, which moves that edge of the inner area outside the
  // control.
  setPixels("MarginBottom", FMarginBottom, Value, -MaxExtent);
}
void TProgBar::SetMarginLeft(int32_t Value) {
  setPixels("MarginLeft", FMarginLeft, Value, -MaxExtent);
}
void TProgBar::SetMarginRight(int32_t Value) {
  setPixels("MarginRight", FMarginRight, Value, -MaxExtent);
}
void TProgBar::SetMarginTop(int32_t Value) { setPixels("MarginTop", FMarginTop, Value, -MaxExtent); }
void TProgBar::SetShowColorGradient(bool Value) { setAndRepaint(FShowColorGradient, Value); }
void TProgBar::SetTextAlignment(TAlignment Value) { setAndRepaint(FTextAlignment, Value); }

void TProgBar::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme)
    return;
  FColorScheme = Value;
  // Only the grey and white frame lines follow the scheme; the black line keeps its colour.
  SchemeFrameColors(Value, FColGrayLine, FColWhiteLine);
  Repaint();
}

void TProgBar::SetBackGroundImg(const std::string &Value) {
  // An empty name clears only the name. The last picture stays in FBackGround, but Paint draws it
  // only while the name is non-empty.
  if (Value.empty()) {
    FBackGroundImg.clear();
  } else {
    try {
      // Loading into a local bitmap means a failed load throws before FBackGround or the name is
      // touched.
      TBitmap loaded;
      loaded.LoadFromFile(Value);
      FBackGround.Assign(&loaded);
      FBackGroundImg = Value;
    } catch (const std::exception &) {
      // An unreadable picture leaves the bar as it was.
    }
  }
  // Repaints in every case, including after a failed load.
  Repaint();
}

void TProgBar::SetTextAngle(int32_t Value) {
  FTextAngle = std::clamp<int32_t>(Value, 0, 360);
  Repaint();
}

void TProgBar::SetTextDecPlaces(int32_t Value) {
  FTextDecPlaces = std::clamp<int32_t>(Value, -2, 10);
  Repaint();
}

void TProgBar::SetTextPosX(int32_t Value) {
  // std::max keeps the upper bound at 0 or more, so a negative Width cannot put clamp's upper
  // bound below its lower one.
  FTextPosX = std::clamp<int32_t>(Value, 0, std::max<int32_t>(Width(), 0));
  Repaint();
}

void TProgBar::SetTextPosY(int32_t Value) {
  FTextPosY = std::clamp<int32_t>(Value, 0, std::max<int32_t>(Height(), 0));
  Repaint();
}

void TProgBar::SetTextVisible(bool Value) {
  FTextVisible = Value;
  Repaint();
}

// ---- painting ------------------------------------------------------------------------------

std::string TProgBar::valueText() const {
  // -1 asks for the two-digit exponent, which strff gives for -2, and -2
  // for the four-digit one, which strff gives for -1.
  const int32_t d = FTextDecPlaces == -1 ? -2 : FTextDecPlaces == -2 ? -1 : FTextDecPlaces;
  return strff(FValue, 1, d);
}

// Draws Style on the rectangle L,T..R,B with its lines kept within R-1 and B-1; fsNone draws
// nothing.
void TProgBar::drawFrame(TCanvas *C, TFrameStyle Style, int32_t L, int32_t T, int32_t R,
                         int32_t B) {
  if (Style == fsNone)
    return;
  C->Brush()->SetStyle(bsClear);
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  const auto rect = [C](TColor Pen, int32_t l, int32_t t, int32_t r, int32_t b) {
    C->Pen()->SetColor(Pen);
    C->Rectangle(l, t, r, b);
  };
  switch (Style) {
  case fsSimple: rect(FColGrayLine, L, T, R, B); return;
  case fsLowered:
  case fsRaised: {
    // Lowered puts the dark line on the top and left edges and the light line on the bottom and
    // right; raised swaps them. A grey box one pixel in from the bottom right finishes both.
    const bool lowered = Style == fsLowered;
    C->Pen()->SetColor(lowered ? FColBlackLine : FColWhiteLine);
    C->MoveTo(L + 1, B - 3);
    C->LineTo(L + 1, T + 1);
    C->LineTo(R - 1, T + 1);
    C->Pen()->SetColor(lowered ? FColWhiteLine : FColBlackLine);
    C->MoveTo(L + 1, B - 1);
    C->LineTo(R - 1, B - 1);
    C->LineTo(R - 1, T);
    rect(FColGrayLine, L, T, R - 1, B - 1);
    break;
  }
  case fsEmbossed:
    rect(FColGrayLine, L + 1, T + 1, R, B);
    rect(FColWhiteLine, L, T, R - 1, B - 1);
    break;
  case fsEngraved:
    rect(FColWhiteLine, L + 1, T + 1, R, B);
    rect(FColGrayLine, L, T, R - 1, B - 1);
    break;
  default: return;
  }
  // Reached by the lowered, raised, embossed and engraved styles, but not fsSimple, which returns
  // earlier. The bottom-left and top-right corner pixels, where the edge colours meet, are set
  // back to the margin colour.
  C->SetPixels(L, B - 1, FColorMargin);
  C->SetPixels(R - 1, T, FColorMargin);
}

void TProgBar::Paint() {
  TCanvas *screen = Canvas();
  if (screen == nullptr || !(Visible() || designing()))
    return;
  // Lh and Lv are the inner lengths that the fraction f scales. With W = 300 and margins of 4, Lh
  // = 292, and the defaults Min 0, Max 100 and Value 10 give f = 0.1.
  const int32_t W = Width(), H = Height();
  const int32_t ML = FMarginLeft, MR = FMarginRight, MT = FMarginTop, MB = FMarginBottom;
  const int32_t Lh = W - ML - MR, Lv = H - MT - MB;
  const TRect inner(ML, MT, W - MR, H - MB);
  // An empty range gives an empty bar.
  const double f = FMax == FMin ? 0.0 : (FValue - FMin) / (FMax - FMin);

  // Everything is drawn into this bitmap and copied to the screen at the end, so the screen never
  // shows a half-drawn bar.
  TBitmap bmp(W, H, PixelRatio());
  TCanvas *c = bmp.Canvas();
  const auto fill = [c](TColor Color, const TRect &R) {
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(Color);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color);
    c->Rectangle(R);
  };
  // With visual styles: the margin in the style's window colour, the
  // track in its list colour, the value text in its text colour.
  const TColor back = StyledColor(seClient, scBase, FColorBackGnd);
  // The whole control is filled with the margin colour first, then the inner area with the track
  // colour.
  fill(StyledColor(seClient, scWindow, FColorMargin), TRect(0, 0, W, H));
  fill(back, inner);
  if (!FBackGroundImg.empty()) {
    try {
      c->StretchDraw(inner, &FBackGround);
    } catch (const std::exception &) {
      // If the stretched draw throws, the inner area is refilled so that no partly drawn picture
      // remains.
      fill(back, inner);
    }
  }

  // The bar's rectangle and its pixel lines, counted from the base.
  const bool vertical = FDirection == dirUpward || FDirection == dirDownward;
  TRect bar = inner;
  // Each case moves only the bar's far edge; the base edge stays on the inner area's margin.
  // Rightward with f = 0.1: Lh * f = 29.2 rounds to 29, so bar.Right = 33.
  switch (FDirection) {
  case dirUpward: bar.Top = H - MB - barExtent(Lv * f, H - MB, H, true); break;
  case dirDownward: bar.Bottom = MT + barExtent(Lv * f, MT, H, false); break;
  case dirLeftward: bar.Left = W - MR - barExtent(Lh * f, W - MR, W, true); break;
  case dirRightward: bar.Right = ML + barExtent(Lh * f, ML, W, false); break;
  }
  // n is the bar's length in pixel lines. It is negative when Value is below Min, and the gradient
  // loop then draws nothing.
  const int32_t n = vertical ? bar.Bottom - bar.Top : bar.Right - bar.Left;
  if (!FShowColorGradient) {
    // A bar below Min reaches out from the base the other way.
    const TRect r(std::min(bar.Left, bar.Right), std::min(bar.Top, bar.Bottom),
                  std::max(bar.Left, bar.Right), std::max(bar.Top, bar.Bottom));
    if (r.Right > r.Left && r.Bottom > r.Top)
      fill(FBarColors[0], r);
  } else {
    // L is the inner length, the span over which cgmCover and cgmMove lay the whole table.
    const double L = vertical ? Lv : Lh;
    // cgmMove shifts the table so that the bar's last line gets entry 1023.
    const double endShift = FColorMapMode == cgmMove && n > 0 && L != 0
                                ? kLastColor - double(Round((n - 1) * double(kLastColor) / L))
                                : 0.0;
    // Under cgmMove with n = 29 and L = 292, the last line's index rounds to 98, so endShift = 925
    // and that line gets 98 + 925 = 1023.
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    for (int32_t k = 0; k < n; ++k) {
      // cgmStretch spreads the table over the bar's n lines, so with n = 29 the last line gets
      // about 988. The other modes step by 1023 / L per line, so under cgmCover a short bar shows
      // only the start of the table.
      const double i =
          FColorMapMode == cgmStretch ? double(k) * kLastColor / n : double(k) * kLastColor / L;
      // colorIndex keeps every shifted index within 0..1023, including when a bar past Max makes
      // endShift negative.
      c->Pen()->SetColor(FBarColors[size_t(colorIndex(double(Round(i)) + endShift))]);
      switch (FDirection) {
      case dirUpward:
        c->MoveTo(bar.Left, bar.Bottom - k - 1);
        c->LineTo(bar.Right, bar.Bottom - k - 1);
        break;
      case dirDownward:
        c->MoveTo(bar.Left, bar.Top + k);
        c->LineTo(bar.Right, bar.Top + k);
        break;
      case dirLeftward:
        c->MoveTo(bar.Right - k - 1, bar.Top);
        c->LineTo(bar.Right - k - 1, bar.Bottom);
        break;
      case dirRightward:
        c->MoveTo(bar.Left + k, bar.Top);
        c->LineTo(bar.Left + k, bar.Bottom);
        break;
      }
    }
  }

  // GridDist of 1 or less draws no grid. Lines run across the whole inner width or height, but
  // only from the base to the bar's end.
  if (FGridDist > 1) {
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(FColorGrid);
    const auto hline = [&](int32_t y) {
      c->MoveTo(ML, y);
      c->LineTo(W - MR, y);
    };
    const auto vline = [&](int32_t x) {
      c->MoveTo(x, MT);
      c->LineTo(x, H - MB);
    };
    switch (FDirection) {
    case dirUpward:
      // Upward starts on the base's last pixel row, H - MB - 1, and steps towards bar.Top; the
      // other directions start on the base edge itself.
      for (int32_t y = H - MB - 1; y >= bar.Top; y -= FGridDist)
        hline(y);
      break;
    case dirDownward:
      for (int32_t y = MT; y <= bar.Bottom; y += FGridDist)
        hline(y);
      break;
    case dirLeftward:
      for (int32_t x = W - MR; x >= bar.Left; x -= FGridDist)
        vline(x);
      break;
    case dirRightward:
      for (int32_t x = ML; x <= bar.Right; x += FGridDist)
        vline(x);
      break;
    }
  }

  // The inner frame is drawn before the outer one, and both over the bar and the grid.
  drawFrame(c, FFrameStyleInner, ML, MT, W - MR, H - MB);
  drawFrame(c, FFrameStyleOuter, 0, 0, W, H);

  if (FTextVisible) {
    c->SetFont(Font());
    c->Font()->SetColor(StyledColor(seFont, scText, Font()->Color()));
    c->Font()->SetOrientation(FTextAngle * 10);
    c->Brush()->SetStyle(bsClear);
    std::string text = valueText();
    // The handler may rewrite the text; width and height are measured afterwards, so alignment
    // follows the changed text.
    if (OnShowValue)
      OnShowValue(this, text);
    const int32_t w2 = c->TextWidth(text) / 2, h2 = c->TextHeight(text) / 2;
    const double a = FTextAngle * M_PI / 180.0, sa = std::sin(a), ca = std::cos(a);
    // Offsets of the text cell's top left from the anchor, along the text.
    const int32_t along = FTextAlignment == taLeftJustify    ? 0
                          : FTextAlignment == taRightJustify ? 2 * w2
                                                             : w2;
    // The cell's top-left corner is the anchor moved back along the rotated text by along, and
    // across it by half the height. At angle 0 with taCenter, X = TextPosX - w2 and Y = TextPosY -
    // h2, which centres the text on the anchor. At 90 degrees, X = TextPosX - h2 and Y = TextPosY
    // + along.
    const int32_t X = FTextPosX + int32_t(Round(-along * ca - h2 * sa));
    const int32_t Y = FTextPosY + int32_t(Round(along * sa - h2 * ca));
    c->TextOut(X, Y, text);
  }

  // Source copy makes the bitmap replace what is on screen instead of blending with it.
  screen->SetCopyMode(cmSrcCopy);
  screen->Draw(0, 0, &bmp);
}

// ---- copying ------------------------------------------------------------------------------

void TProgBar::Assign(const TPersistent *Source) {
  // A source that is not a TProgBar goes to the base class.
  const auto *s = dynamic_cast<const TProgBar *>(Source);
  if (s == nullptr) {
    TGraphicControl::Assign(Source);
    return;
  }
  FFrameStyleOuter = s->FFrameStyleOuter;
  FFrameStyleInner = s->FFrameStyleInner;
  FValue = s->FValue;
  FColorMargin = s->FColorMargin;
  FColBlackLine = s->FColBlackLine;
  FColGrayLine = s->FColGrayLine;
  FColWhiteLine = s->FColWhiteLine;
  FColorScheme = s->FColorScheme;
  FMax = s->FMax;
  FMin = s->FMin;
  FDirection = s->FDirection;
  FBarColors = s->FBarColors;
  // Skipped when the source is this bar, so the bitmap is never assigned to itself.
  if (&FBackGround != &s->FBackGround)
    FBackGround.Assign(&s->FBackGround);
  FColorBackGnd = s->FColorBackGnd;
  FShowColorGradient = s->FShowColorGradient;
  FColorGrid = s->FColorGrid;
  FGridDist = s->FGridDist;
  FColorMapMode = s->FColorMapMode;
  FMarginBottom = s->FMarginBottom;
  FMarginLeft = s->FMarginLeft;
  FMarginRight = s->FMarginRight;
  FMarginTop = s->FMarginTop;
  FBackGroundImg = s->FBackGroundImg;
  FTextPosX = s->FTextPosX;
  FTextPosY = s->FTextPosY;
  FTextDecPlaces = s->FTextDecPlaces;
  FTextAngle = s->FTextAngle;
  FTextAlignment = s->FTextAlignment;
  OnShowValue = s->OnShowValue;
  FTextVisible = s->FTextVisible;
  Repaint();
}

// Copying into another TProgBar runs that bar's Assign with this one as the source.
void TProgBar::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TProgBar *>(Dest))
    d->Assign(this);
  else
    TGraphicControl::AssignTo(Dest);
}

} // namespace zyr
