/*
 * Shows slides FMin..FMax as a grid of square thumbnails that scrolls vertically by whole or
 * partial rows. FFirstThumbIx is the scroll position: its integer part is the first slide of the
 * top row and its fraction is how far that row is scrolled out of view. Paint draws into an
 * off-screen bitmap, asking OnImageRequest for each visible slide, and keeps a copy in FLastImage.
 * MouseMove draws a focus frame on the slide under the pointer and erases the old one by copying
 * from that copy. Selection is a bit field indexed by n - FMin, resized whenever Min or Max
 * changes.
 */
#include "widgets/ZYR_Thumbnails.h"

#include <algorithm>
#include <climits>

#include "base/ZYR_zyrbase_draw.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {
// The grid starts this many pixels from the left and top edges; bands of
// the same height hide partly scrolled slides at the top and bottom.
constexpr int32_t kEdge = 10;
} // namespace

TThumbnails::TThumbnails(TComponent *AOwner)
    : TGraphicControl(AOwner), FSelectedSlide(std::make_unique<TBitFld>(nullptr)) {
  SetBounds(0, 0, 260, 400);
  SetSizeKind(skDrawing);
}

TThumbnails::~TThumbnails() = default;

// The shared setter: repaints only when the value actually changes.
template <typename T> void TThumbnails::setAndPaint(T &Field, const T &Value) {
  if (Field == Value)
    return;
  Field = Value;
  Repaint();
}

// ---- properties -------------------------------------------------------------------------

void TThumbnails::SetColorBackGnd(TColor Value) { setAndPaint(FColorBackGnd, Value); }
void TThumbnails::SetColorCover(TColor Value) { setAndPaint(FColorCover, Value); }
void TThumbnails::SetColorSelected(TColor Value) { setAndPaint(FColorSelected, Value); }
void TThumbnails::SetColorFocus(TColor Value) { setAndPaint(FColorFocus, Value); }
void TThumbnails::SetColorMark(TColor Value) { setAndPaint(FColorMark, Value); }
void TThumbnails::SetFrameStyle(TFrameStyle Value) { setAndPaint(FFrameStyle, Value); }
void TThumbnails::SetOuterFrameStyle(TFrameStyle Value) { setAndPaint(FOuterFrameStyle, Value); }
void TThumbnails::SetInnerFrameStyle(TFrameStyle Value) { setAndPaint(FInnerFrameStyle, Value); }
void TThumbnails::SetAntiAlias(bool Value) { setAndPaint(FAntiAlias, Value); }

void TThumbnails::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme)
    return;
  FColorScheme = Value;
  SchemeFrameColors(Value, FColShadow, FColHighlight);
  Repaint();
}

void TThumbnails::SetSlideSize(int32_t Value) {
  // At least 50, then at most Width, so a control narrower than 50 px wins: Width 40 gives 40.
  Value = std::max<int32_t>(Value, 50);
  Value = std::min<int32_t>(Value, Width());
  setAndPaint(FThumbBaseSize, Value);
}

void TThumbnails::SetSlideDistance(int32_t Value) {
  setAndPaint(FSlideDistance, std::clamp<int32_t>(Value, 0, 100));
}

void TThumbnails::SetSlideMargin(int32_t Value) {
  setAndPaint(FSlideMargin, std::clamp<int32_t>(Value, 0, 100));
}

void TThumbnails::SetFocusLinewidth(int32_t Value) {
  setAndPaint(FFocusLineWidth, std::clamp<int32_t>(Value, 0, 10));
}

void TThumbnails::resizeSelection() {
  // Counted in 64 bits: with Min = INT32_MIN + 1 and Max = 1 the span is 2^31 + 1, beyond int, so
  // the size is capped.
  const int64_t n = int64_t(FMax) - FMin + 1;
  FSelectedSlide->SetSize(int32_t(std::min<int64_t>(n, INT32_MAX - 8)));
}

void TThumbnails::keepScrollInRange() {
  // The grid starts with a slide that exists.
  if (FFirstThumbIx < FMin || FFirstThumbIx > FMax)
    SetFirstThumbIdx(FFirstThumbIx);
}

void TThumbnails::SetMin(int32_t Value) {
  // Min - 1 (no slide selected) stays a number.
  Value = std::clamp(Value, INT32_MIN + 1, FMax);
  if (Value == FMin)
    return;
  FMin = Value;
  resizeSelection();
  keepScrollInRange();
  Repaint();
}

void TThumbnails::SetMax(int32_t Value) {
  // Max is never below 1.
  Value = std::max<int32_t>(Value, 1);
  if (Value == FMax)
    return;
  FMax = Value;
  resizeSelection();
  keepScrollInRange();
  Repaint();
}

void TThumbnails::SetSlideSelectMode(TSlideSelectMode Value) {
  if (Value == FSlideSelectMode)
    return;
  FSlideSelectMode = Value;
  // Any change of mode drops every selection.
  FSelectedSlide->Clear();
  Repaint();
}

void TThumbnails::SetFirstThumbIdx(double Value) {
  double x = Value;
  if (!(x >= FMin)) // NaN too
    x = FMin;
  if (x > FMax)
    x = FMax;
  // The first slide of the row that holds x.
  const int64_t c = int64_t(FNumSldX) * (Trunc(x - 1) / FNumSldX) + 1;
  // The stored value is that slide plus the fraction of a row by which x lies past it. With 4
  // slides per row and x = 6.5: Trunc(5.5) / 4 = 1, so c = 5 and the stored value is 5 + 1.5 / 4 =
  // 5.375, a top row starting at slide 5 and scrolled three eighths of a row.
  const double stored = double(c) + (x - double(c)) / FNumSldX;
  if (stored == FFirstThumbIx)
    return;
  FFirstThumbIx = stored;
  Repaint();
}

// ---- selection ---------------------------------------------------------------------------

int32_t TThumbnails::bitOf(int64_t n) const {
  // Past int's range the bit lies outside every bit field: -1 is ignored.
  const int64_t ix = n - FMin;
  return ix <= INT32_MAX ? int32_t(ix) : -1;
}

bool TThumbnails::SlideSelected(int32_t n) const {
  // Numbers outside Min..Max are never selected.
  return n >= FMin && n <= FMax && FSelectedSlide->GetBit(bitOf(n));
}

void TThumbnails::SetSlideSelected(int32_t n, bool Value) {
  // Out of range the call does nothing, not even a repaint.
  if (n < FMin || n > FMax)
    return;
  FSelectedSlide->SetBit(bitOf(n), Value);
  Repaint();
}

void TThumbnails::ResetAllSelections() {
  FSelectedSlide->Clear();
  Repaint();
}

int32_t TThumbnails::FirstSelectedSlide() const {
  // FirstTrueBit gives -1 when none is set.
  return FMin + FSelectedSlide->FirstTrueBit();
}

int32_t TThumbnails::NumSlidesSelected() const { return FSelectedSlide->CountTrueBits(); }

// ---- geometry ----------------------------------------------------------------------------

int32_t TThumbnails::CalcSlideIndex(int32_t XPos, int32_t YPos) const {
  // Returns 0 for the edge bands, a gap between slides, a column past the last one, or a number
  // outside Min..Max. s is the distance between slide origins and span is one slide with its
  // margins.
  const int32_t s = pitch();
  const int32_t span = FThumbBaseSize + 2 * FSlideMargin;
  if (XPos < kEdge || XPos > Width() - kEdge || YPos < kEdge || YPos > Height() - kEdge)
    return 0;
  const int32_t k = (XPos - kEdge) / s;
  if (XPos < s * k + kEdge || XPos > s * k + kEdge + span || k + 1 > FNumSldX)
    return 0;
  // o is how far the top row is scrolled out of view in pixels; adding it maps YPos onto the
  // unscrolled grid.
  const int32_t o = int32_t(Round(Frac(FFirstThumbIx) * s));
  const int32_t r = (YPos + o - FSlideDistance - kEdge) / s;
  const int32_t f = s * r + FSlideDistance - o + kEdge;
  // With s = 100, FSlideDistance = 10, o = 30 and YPos = 95: r = 105 / 100 = 1, f = 100 + 10 - 30
  // + 10 = 90, so 95 falls in row 1 if it is no further than span below 90.
  if (YPos < f || YPos > f + span)
    return 0;
  const int64_t n = Trunc(FFirstThumbIx) + int64_t(FNumSldX) * r + k;
  return n >= FMin && n <= FMax ? int32_t(n) : 0;
}

void TThumbnails::CalcSlidePos(int32_t SldNum, int32_t &XPos, int32_t &YPos) const {
  const int32_t s = pitch();
  // The inverse of CalcSlideIndex: row and column relative to the first slide shown, with the same
  // origin formula Paint uses.
  const int64_t rel = int64_t(SldNum) - Trunc(FFirstThumbIx);
  const int64_t row = rel / FNumSldX;
  const int64_t col = rel % FNumSldX;
  XPos = int32_t(s * col + kEdge);
  YPos = int32_t(s * row + FSlideDistance - Round(Frac(FFirstThumbIx) * s) + kEdge);
}

// ---- painting ----------------------------------------------------------------------------

void TThumbnails::drawFrame(TCanvas *C, TFrameStyle Style, int32_t L, int32_t T, int32_t R,
                            int32_t B) const {
  DrawFrame(C, Style, L, T, R, B, FColHighlight, 0xC0C0C0, FColShadow, 0x000000, 0x000000);
}

void TThumbnails::drawSlide(TCanvas *C, int32_t n, int32_t x0, int32_t y0, TBitmap &Buffer) {
  const int32_t b = FThumbBaseSize, m = FSlideMargin;
  const int32_t x1 = x0 + b + 2 * m, y1 = y0 + b + 2 * m;
  // The handler may change how and mark and fill Buffer; without one, each slide shows the
  // numbered placeholder.
  TImageRequestProcessing how = irpShowEmpty;
  int32_t mark = -1;
  if (OnImageRequest)
    OnImageRequest(this, n, how, mark, Buffer);
  // Every mode except irpShowNothing gets the cover (FColorSelected when the slide is selected)
  // and the outer frame.
  if (how != irpShowNothing) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(SlideSelected(n) ? FColorSelected : FColorCover);
    C->FillRect(TRect(x0, y0, x1 + 1, y1 + 1));
    drawFrame(C, FOuterFrameStyle, x0, y0, x1, y1);
  }
  if (how == irpShowEmpty) {
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    C->Brush()->SetColor(clWhite);
    // The placeholder is a white card inside the margin, 20 px shorter at the top and bottom, with
    // the slide number centred on it.
    C->Rectangle(x0 + m, y0 + m + 20, x1 - m, y1 - m - 20);
    const std::string text = IntToStr(n);
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(clBlack);
    C->TextOut((x0 + x1) / 2 - C->TextWidth(text) / 2, (y0 + y1) / 2 - C->TextHeight(text) / 2,
               text);
    C->Brush()->SetStyle(bsSolid);
  } else if (how == irpShowSlide && Buffer.Width() > 0 && Buffer.Height() > 0) {
    const int32_t w = Buffer.Width(), h = Buffer.Height();
    TRect r;
    // The picture is scaled to fit a b x b square with its aspect ratio kept: the longer side
    // fills b and the other is centred. With w = 200, h = 100 and b = 80, h2 = 40 and the picture
    // starts 20 px below the top margin.
    if (h > w) {
      const auto w2 = int32_t(Round(double(w) * b / h));
      r.Left = x0 + m + (b - w2) / 2;
      r.Top = y0 + m;
      r.Right = r.Left + w2;
      r.Bottom = y1 - m;
    } else {
      const auto h2 = int32_t(Round(double(h) * b / w));
      r.Left = x0 + m;
      r.Top = y0 + m + (b - h2) / 2;
      r.Right = x1 - m;
      r.Bottom = r.Top + h2;
    }
    C->SetStretchBltMode(FAntiAlias ? HALFTONE : COLORONCOLOR);
    C->SetCopyMode(cmSrcCopy);
    C->StretchDraw(r, &Buffer);
    // Around the picture, on the margin: a bevel is two lines wide.
    const int32_t k = FInnerFrameStyle == fsSimple ? 1 : 2;
    // The inner frame sits k pixels outside the picture; the right and bottom coordinates are
    // inclusive, hence the -1.
    drawFrame(C, FInnerFrameStyle, r.Left - k, r.Top - k, r.Right - 1 + k, r.Bottom - 1 + k);
  }
  // A mark of -1 means the slide has no mark.
  if (mark != -1) {
    C->Pen()->SetColor(FColorMark);
    DrawMarkOnCanvas(C, uint8_t(mark), x0 + 10, y0 + 12);
  }
  // Called last, so whatever the handler draws lies over the slide.
  if (OnSlideRendered)
    OnSlideRendered(this, C, x0, y0, n);
}

void TThumbnails::Paint() {
  TCanvas *screen = Canvas();
  // FIsWorking blocks re-entry: SetFirstThumbIdx below, or any handler, may call Repaint while
  // this paint is running.
  if (screen == nullptr || FIsWorking || !(Visible() || ComponentState().Contains(csDesigning)))
    return;
  FIsWorking = true;
  try {
    const int32_t W = Width(), H = Height();
    // All drawing goes to this bitmap, which reaches the screen in one copy.
    TBitmap bmp(W, H, PixelRatio());
    TCanvas *C = bmp.Canvas();
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColorBackGnd);
    C->FillRect(TRect(0, 0, W, H));

    const int32_t s = pitch();
    // Always at least one column; FNumSldY adds one row for the partly visible row at the bottom.
    const int32_t nx = std::max<int32_t>(1, (W - 2 * kEdge + FSlideDistance) / s);
    FNumSldY = H / s + 1;
    // A new column count changes which slide opens each row, so the position is re-aligned; its
    // Repaint is blocked by FIsWorking.
    if (nx != FNumSldX) {
      FNumSldX = nx;
      SetFirstThumbIdx(FFirstThumbIx); // re-aligned to the new row length
    }
    // OnFirstImageRequest and OnLastImageRequest bracket all the image requests of one paint.
    if (OnFirstImageRequest)
      OnFirstImageRequest(this);
    TBitmap buffer;
    const int64_t first = Trunc(FFirstThumbIx);
    const auto shift = int32_t(Round(Frac(FFirstThumbIx) * s));
    // A grid scrolled by part of a row shows the top of one more row above
    // the bottom band.
    const int32_t rows = FNumSldY + (shift > 0 ? 1 : 0);
    for (int32_t i = 1; i <= FNumSldX; ++i)
      for (int32_t j = 1; j <= rows; ++j) {
        // Slides run row by row: with 4 columns and first = 5, column 3 of row 2 holds 5 + 4 + 2 =
        // 11.
        const int64_t n = first + int64_t(FNumSldX) * (j - 1) + i - 1;
        if (n < FMin || n > FMax)
          continue;
        const int32_t x0 = (i - 1) * s + kEdge;
        const int32_t y0 = (j - 1) * s + FSlideDistance - shift + kEdge;
        drawSlide(C, int32_t(n), x0, y0, buffer);
      }
    if (OnLastImageRequest)
      OnLastImageRequest(this);

    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColorBackGnd);
    // Painted over the slides, so rows cut off at the top and bottom are hidden.
    C->FillRect(TRect(0, 0, W, kEdge));
    C->FillRect(TRect(0, H - kEdge, W, H));
    drawFrame(C, FFrameStyle, 0, 0, W - 2, H - 2);
    screen->SetCopyMode(cmSrcCopy);
    screen->Draw(0, 0, &bmp);
    // FLastImage holds no focus frame; focusFrame copies from it to erase one.
    FLastImage.Assign(&bmp);
    // The mouse is still over the focused slide: its frame stays.
    if (FFocusLineWidth > 0)
      HiLite(FLastHiLite);
  } catch (...) {
    // Cleared before rethrowing, so a failing handler does not block every later paint.
    FIsWorking = false;
    throw;
  }
  FIsWorking = false;
}

void TThumbnails::focusFrame(int32_t n, bool Draw) {
  // 0 and numbers outside Min..Max have no frame.
  if (n < FMin || n > FMax || n == 0)
    return;
  TCanvas *C = Canvas();
  if (C == nullptr)
    return;
  const int32_t W = Width(), H = Height();
  const int32_t b = FThumbBaseSize, m = FSlideMargin;
  int32_t x = 0, y = 0;
  CalcSlidePos(n, x, y);
  // The frame lies 2 px inside the slide's outer edge; top and bottom are clipped to stay inside
  // the control's frame.
  const int32_t left = x + 2;
  const int32_t top = std::max(y + 2, 2);
  const int32_t right = x + 2 * m + b - 2;
  const int32_t bottom = std::min(y + 2 * m + b - 2, H - 3);
  if (Draw) {
    C->Pen()->SetColor(FColorFocus);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    // FFocusLineWidth nested rectangles, each one pixel further in.
    for (int32_t i = 1; i <= FFocusLineWidth; ++i)
      DrawRectangle(C, left + i - 1, top + i - 1, right - i + 1, bottom - i + 1);
  } else if (FLastImage.Width() == W && FLastImage.Height() == H) {
    // The slide as the last paint left it: a frame wider than the margin
    // leaves the picture intact.
    const TRect r(left, top, right + 1, bottom + 1);
    C->SetCopyMode(cmSrcCopy);
    C->CopyRect(r, FLastImage.Canvas(), r);
  } else {
    // After a resize FLastImage no longer matches the control, so a full repaint is requested
    // instead.
    Invalidate();
    return;
  }
  // The bands hide what reaches into them.
  const TRect bands[2] = {TRect(2, 2, W - 2, kEdge), TRect(2, H - kEdge, W - 2, H - 2)};
  // The bands are restored afterwards, so a frame on a partly scrolled slide does not show in
  // them.
  for (const TRect &r : bands)
    if (FLastImage.Width() == W && FLastImage.Height() == H) {
      C->CopyRect(r, FLastImage.Canvas(), r);
    } else {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(FColorBackGnd);
      C->FillRect(r);
    }
}

// ---- mouse -------------------------------------------------------------------------------

void TThumbnails::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // Focus tracking is off when the frame width is 0.
  if (FFocusLineWidth <= 0)
    return;
  const int32_t n = CalcSlideIndex(X, Y);
  // Acts only when the slide under the pointer changes; 0, for no slide, counts as a slide.
  if (n == FLastHiLite)
    return;
  ResetLastHiLite();
  HiLite(n);
  FLastHiLite = n;
  if (OnFocusChange)
    OnFocusChange(this);
}

void TThumbnails::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // Only the left button counts; a release reported at (-1, -1) is ignored.
  if (Button != mbLeft || (X == -1 && Y == -1))
    return;
  const int32_t n = CalcSlideIndex(X, Y);
  // In single mode each click clears the selection and then selects the slide hit, if any; a click
  // on a gap leaves nothing selected.
  if (FSlideSelectMode == ssmSingle) {
    FSelectedSlide->Clear();
    if (n != 0)
      FSelectedSlide->SetBit(bitOf(n), true);
    Repaint();
  } else if (FSlideSelectMode == ssmMultiple) {
    // In multiple mode a hit toggles that slide and a gap changes nothing.
    if (n != 0) {
      FSelectedSlide->ToggleBit(bitOf(n));
      Repaint();
    }
  }
  // Fired after the selection update in every mode, with 0 when no slide was hit.
  if (OnImageClick)
    OnImageClick(this, X, Y, n);
}

void TThumbnails::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  // The second press of a double click (DblClick has run before).
  if (Button == mbLeft && Shift.Contains(ssDouble) && OnImageDblClick)
    OnImageDblClick(this, X, Y, CalcSlideIndex(X, Y));
}

// ---- copying -----------------------------------------------------------------------------

void TThumbnails::Assign(const TPersistent *Source) {
  const auto *src = dynamic_cast<const TThumbnails *>(Source);
  if (src == nullptr) {
    TGraphicControl::Assign(Source);
    return;
  }
  FFrameStyle = src->FFrameStyle;
  FOuterFrameStyle = src->FOuterFrameStyle;
  FInnerFrameStyle = src->FInnerFrameStyle;
  FColorBackGnd = src->FColorBackGnd;
  FColorScheme = src->FColorScheme;
  FColShadow = src->FColShadow;
  FColHighlight = src->FColHighlight;
  FFirstThumbIx = src->FFirstThumbIx;
  FMin = src->FMin;
  FMax = src->FMax;
  // The bit field takes its size for the new range before the remaining fields are copied.
  resizeSelection();
  FNumSldX = src->FNumSldX;
  FNumSldY = src->FNumSldY;
  FThumbBaseSize = src->FThumbBaseSize;
  FSlideDistance = src->FSlideDistance;
  FSlideMargin = src->FSlideMargin;
  OnImageRequest = src->OnImageRequest;
  OnImageClick = src->OnImageClick;
  OnImageDblClick = src->OnImageDblClick;
  OnFocusChange = src->OnFocusChange;
  OnFirstImageRequest = src->OnFirstImageRequest;
  OnLastImageRequest = src->OnLastImageRequest;
  FAntiAlias = src->FAntiAlias;
  FColorCover = src->FColorCover;
  FColorSelected = src->FColorSelected;
  FColorFocus = src->FColorFocus;
  FLastHiLite = src->FLastHiLite;
  FFocusLineWidth = src->FFocusLineWidth;
  Repaint();
}

void TThumbnails::AssignTo(TPersistent *Dest) const {
  // Copying into another TThumbnails runs that control's Assign.
  if (auto *dst = dynamic_cast<TThumbnails *>(Dest))
    dst->Assign(this);
  else
    TGraphicControl::AssignTo(Dest);
}

} // namespace zyr
