// The colour scale: settings, layout of the axis beside the bar, the
// value-to-colour mapping, painting and the mouse.
#include "charting/ZYR_ColorScale.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_zyrbase_draw.h"

namespace zyr {

// ---- life cycle -----------------------------------------------------------------

TColorScale::TColorScale(TComponent *AOwner) : TCustomControl(AOwner) {
  FCaptionStyle = TFontStyles{fsBold};
  FColorArray = std::make_unique<TColorArray>(nullptr);
  FColorArray->OnChange = [this](TObject *) { paintScale(); };
  FBitmap = std::make_unique<TBitmap>();
  FCrossHair = std::make_unique<TCrossHair>();
  FCrossHair->SetPosX(0);
  FCrossHair->SetPosY(0);
  FCrossHair->SetColor(clRed);
  FCrossHair->SetMode(chBoth);
  FCrossHair->SetLineType(psDot);
  FCrossHair->SetLineWid(1);
  // Not used by the colour scale; a layer the crosshair takes (1..16), so
  // that a form resource gives back what it was written with.
  FCrossHair->SetLayer(1);
  FCrossHair->SetOwnerChange([this](TObject *) { paintScale(); });

  auto *axis = new TScale(this);
  axis->SetSuppressPaint(true);
  axis->SetEmbedded(true);
  axis->SetRenderTarget(FBitmap->Canvas(), 0, 0);
  axis->SetName("ColorScale");
  axis->SetBounds(0, 0, 300, 75);
  axis->SetFrameStyle(fsNone);
  axis->SetTransparent(true);
  axis->SetScaleType(sctXT);
  axis->SetRangeLow(-10);
  axis->SetRangeHigh(10);
  FScale = axis;
  SetBounds(Left(), Top(), 300, 75);
  SetSizeKind(skDrawing);
}

TColorScale::~TColorScale() {
  // The owned objects must not call back into a half-destroyed control.
  FCrossHair->SetOwnerChange(nullptr);
  FColorArray->OnChange = nullptr;
  delete FScale;
  FScale = nullptr;
}

void TColorScale::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  layout();
}

// The axis covers the whole control; its base line runs along the bar's
// lower edge (horizontal) or right edge (vertical) and its extent is the
// bar's.
void TColorScale::layout() {
  if (FScale == nullptr)
    return;
  const int32_t w = Width(), h = Height();
  if (FOrientation == csoVertical) {
    FScale->SetScaleType(sctYL);
    FScale->SetBounds(FScale->Left(), FScale->Top(), w, h);
    FScale->SetMarginLeft(w - FMarginRight);
    FScale->SetMarginTop(FMarginTop);
    FScale->SetMarginBottom(FMarginBottom);
  } else {
    FScale->SetScaleType(sctXT);
    FScale->SetBounds(0, FScale->Top(), w, h);
    FScale->SetMarginTop(h - FMarginBottom);
    FScale->SetMarginLeft(FMarginLeft);
    FScale->SetMarginRight(FMarginRight);
  }
}

// ---- Assign -----------------------------------------------------------------------

void TColorScale::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TColorScale *>(Source);
  if (s == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  if (s == this)
    return;
  FFrameStyle = s->FFrameStyle;
  FColorDark = s->FColorDark;
  FColorShadow = s->FColorShadow;
  FColorHighlight = s->FColorHighlight;
  FColorScheme = s->FColorScheme;
  OnDataRendered = s->OnDataRendered;
  FCaptionColor = s->FCaptionColor;
  FCaptionPosX = s->FCaptionPosX;
  FCaptionPosY = s->FCaptionPosY;
  FCaptionSize = s->FCaptionSize;
  FCaptionStyle = s->FCaptionStyle;
  FScaleRangeLow = s->FScaleRangeLow;
  FScaleRangeHigh = s->FScaleRangeHigh;
  FCrossHair->Assign(s->FCrossHair.get());
  FExtendColors = s->FExtendColors;
  FMarginTop = s->FMarginTop;
  FMarginBottom = s->FMarginBottom;
  FMarginLeft = s->FMarginLeft;
  FMarginRight = s->FMarginRight;
  FMouseAction = s->FMouseAction;
  FDragMode = s->FDragMode;
  FFramedColorScale = s->FFramedColorScale;
  FColorLow = s->FColorLow;
  FColorHigh = s->FColorHigh;
  FOrientation = s->FOrientation;
  FColorSclBkgd = s->FColorSclBkgd;
  FColorOfScale = s->FColorOfScale;
  OnMouseMoveInScale = s->OnMouseMoveInScale;
  OnCrossHairMove = s->OnCrossHairMove;
  OnZoomPan = s->OnZoomPan;
  FScale->Assign(s->FScale);
  // The axis keeps drawing into this control's image.
  FScale->SetRenderTarget(FBitmap->Canvas(), 0, 0);
  FColorArray->Assign(s->FColorArray.get());
  // The source's axis was laid out for the source's size.
  layout();
  // The caption last: storing it paints once with everything in place.
  if (Text() != s->Text())
    SetText(s->Text());
  else
    paintScale();
}

void TColorScale::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TColorScale *>(Dest))
    d->Assign(this);
  else
    TCustomControl::AssignTo(Dest);
}

// ---- settings ----------------------------------------------------------------------

void TColorScale::TextChanged() { paintScale(); }

void TColorScale::SetCaptionColor(TColor Value) {
  if (AssignIfChanged(FCaptionColor, Value))
    paintScale();
}

void TColorScale::SetCaptionPosX(int32_t Value) {
  if (AssignIfChanged(FCaptionPosX, Value))
    paintScale();
}

void TColorScale::SetCaptionPosY(int32_t Value) {
  if (AssignIfChanged(FCaptionPosY, Value))
    paintScale();
}

void TColorScale::SetCaptionSize(int32_t Value) {
  if (AssignIfChanged(FCaptionSize, Value))
    paintScale();
}

void TColorScale::SetCaptionStyle(TFontStyles Value) {
  if (AssignIfChanged(FCaptionStyle, Value))
    paintScale();
}

// A colour end that is not a finite number is refused (ERangeError): no
// colour can be mapped from it.
void TColorScale::SetColorHigh(double Value) {
  CheckFinite("ColorHigh", Value);
  FColorHigh = Value;
  if (FColorHigh < FColorLow)
    FColorLow = FColorHigh;
  paintScale();
}

void TColorScale::SetColorLow(double Value) {
  CheckFinite("ColorLow", Value);
  FColorLow = Value;
  if (FColorLow > FColorHigh)
    FColorHigh = FColorLow;
  paintScale();
}

void TColorScale::SetColorOfScale(TColor Value) {
  if (AssignIfChanged(FColorOfScale, Value))
    paintScale();
}

void TColorScale::SetColorScheme(TColorScheme Value) {
  if (!AssignIfChanged(FColorScheme, Value))
    return;
  SchemeFrameColors(Value, FColorShadow, FColorHighlight);
  paintScale();
}

void TColorScale::SetColorSclBkgd(TColor Value) {
  if (AssignIfChanged(FColorSclBkgd, Value))
    paintScale();
}

void TColorScale::SetCrossHair(const TCrossHair *Value) {
  if (Value != nullptr && Value != FCrossHair.get())
    FCrossHair->Assign(Value);
  paintScale();
}

void TColorScale::SetExtendColors(bool Value) {
  if (AssignIfChanged(FExtendColors, Value))
    paintScale();
}

void TColorScale::SetFrameStyle(TFrameStyle Value) {
  if (AssignIfChanged(FFrameStyle, Value))
    paintScale();
}

void TColorScale::SetFramedColorScale(bool Value) {
  if (AssignIfChanged(FFramedColorScale, Value))
    paintScale();
}

namespace {

// Writing the current value does nothing; otherwise the margin takes the
// value, at most Limit. True when it was written.
bool writeMargin(const char *Name, int32_t &Margin, int32_t Value, int32_t Limit) {
  CheckPixels(Name, Value, -TControl::MaxExtent, TControl::MaxExtent);
  if (Value == Margin)
    return false;
  Margin = std::min(Value, Limit);
  return true;
}

} // namespace

// Each margin leaves the bar at least one pixel; the axis margin that
// depends on it follows.
void TColorScale::SetMarginTop(int32_t Value) {
  if (!writeMargin("MarginTop", FMarginTop, Value, Height() - FMarginBottom - 1))
    return;
  if (FOrientation == csoVertical)
    FScale->SetMarginTop(FMarginTop);
  paintScale();
}

void TColorScale::SetMarginBottom(int32_t Value) {
  if (!writeMargin("MarginBottom", FMarginBottom, Value, Height() - FMarginTop - 1))
    return;
  if (FOrientation == csoVertical)
    FScale->SetMarginBottom(FMarginBottom);
  else
    FScale->SetMarginTop(Height() - FMarginBottom);
  paintScale();
}

void TColorScale::SetMarginLeft(int32_t Value) {
  if (!writeMargin("MarginLeft", FMarginLeft, Value, Width() - FMarginRight - 1))
    return;
  if (FOrientation == csoHorizontal)
    FScale->SetMarginLeft(FMarginLeft);
  paintScale();
}

void TColorScale::SetMarginRight(int32_t Value) {
  if (!writeMargin("MarginRight", FMarginRight, Value, Width() - FMarginLeft - 1))
    return;
  if (FOrientation == csoVertical)
    FScale->SetMarginLeft(Width() - FMarginRight);
  else
    FScale->SetMarginRight(FMarginRight);
  paintScale();
}

int32_t TColorScale::MinTicks() const { return FScale->MinTicks(); }

void TColorScale::SetMinTicks(int32_t Value) {
  if (Value == FScale->MinTicks())
    return;
  FScale->SetMinTicks(std::clamp(Value, 2, 10));
  paintScale();
}

void TColorScale::SetOrientation(THuerampOrientation Value) {
  if (!AssignIfChanged(FOrientation, Value))
    return;
  layout();
  paintScale();
}

void TColorScale::mirrorAxisRange() {
  FScaleRangeLow = FScale->RangeLow();
  FScaleRangeHigh = FScale->RangeHigh();
}

void TColorScale::SetScaleRangeLow(double Value) {
  CheckFinite("ScaleRangeLow", Value);
  FScale->SetRangeLow(Value);
  mirrorAxisRange();
  paintScale();
}

void TColorScale::SetScaleRangeHigh(double Value) {
  CheckFinite("ScaleRangeHigh", Value);
  FScale->SetRangeHigh(Value);
  mirrorAxisRange();
  paintScale();
}

void TColorScale::SetRange(double Low, double High) {
  if (!std::isfinite(Low) || !std::isfinite(High))
    return;
  if (Low == High) {
    Low -= 1;
    High += 1;
  }
  FScaleRangeLow = Low;
  FColorLow = Low;
  FScaleRangeHigh = High;
  FColorHigh = High;
  FScale->SetRange(Low, High);
  paintScale();
}

// ---- value to colour ------------------------------------------------------------------

TColor TColorScale::ValueToColor(double Value) const {
  const int32_t n = FColorArray->Size();
  double p = FColorHigh != FColorLow ? (Value - FColorLow) * n / (FColorHigh - FColorLow) : n / 2.0;
  if (std::isnan(p))
    p = n / 2.0;
  p = std::clamp(p, 1.0, double(n));
  return FColorArray->ColorElem(int32_t(Round(p)));
}

// ---- painting -----------------------------------------------------------------------

void TColorScale::Paint() { paintScale(); }

void TColorScale::paintScale() {
  if (!Visible() && !ComponentState().Contains(csDesigning))
    return;
  if (FInOwnPaint || FScale == nullptr)
    return; // a handler changed a setting while the control draws
  struct Guard {
    bool &f;
    explicit Guard(bool &flag) : f(flag) { f = true; }
    ~Guard() { f = false; }
  } guard(FInOwnPaint);

  const int32_t w = Width(), h = Height();
  FBitmap->SetPixelRatio(PixelRatio());
  FBitmap->SetSize(w, h);
  if (w <= 0 || h <= 0)
    return;
  TCanvas *bc = FBitmap->Canvas();
  bc->Pen()->SetStyle(psSolid);
  bc->Pen()->SetWidth(1);
  // With visual styles: the style's window colour around the bar, its
  // window text colour for the caption (the axis does the same).
  const TColor back = StyledColor(seClient, scWindow, FColorSclBkgd);
  bc->Pen()->SetColor(back);
  bc->Brush()->SetStyle(bsSolid);
  bc->Brush()->SetColor(back);
  bc->FillRect(TRect(0, 0, w, h));

  drawBar(bc, w, h);

  FScale->Font()->Assign(Font());
  FScale->SetColorScale(FColorOfScale);
  FScale->ForcePaint();

  const std::string caption = Text();
  bc->Font()->Assign(Font());
  bc->Font()->SetSize(FCaptionSize);
  bc->Font()->SetStyle(FCaptionStyle);
  bc->Font()->SetColor(StyledColor(seFont, scWindowText, FCaptionColor));
  bc->Brush()->SetStyle(bsClear);
  if (!caption.empty())
    bc->TextOut(FCaptionPosX, FCaptionPosY, caption);

  if (OnDataRendered)
    OnDataRendered(this, bc);

  drawCrossHair(bc, w, h);

  DrawFrame(bc, FFrameStyle, 0, 0, w - 1, h - 1, FColorHighlight, clSilver, FColorShadow,
            FColorDark, FColorDark);
  if (TCanvas *target = Canvas())
    target->Draw(0, 0, FBitmap.get());
}

// The colour bar: one pen line per column (horizontal) or row (vertical),
// in the entry of the value at that pixel; beyond ColorLow and ColorHigh
// the end entries when ExtendColors is set; the outline.
void TColorScale::drawBar(TCanvas *C, int32_t W, int32_t H) {
  const int32_t n = FColorArray->Size();
  const int32_t c = FScale->ValueToPixel(FColorLow);
  const int32_t d = FScale->ValueToPixel(FColorHigh);
  const bool horiz = FOrientation == csoHorizontal;
  const int32_t first = horiz ? FMarginLeft : FMarginTop;
  const int32_t last = horiz ? W - FMarginRight - 1 : H - FMarginBottom - 1;
  const int32_t b = std::clamp(c, first, std::max(first, last));
  const int32_t e = std::clamp(d, first, std::max(first, last));
  // Both colour ends on one pixel: the middle entry, as ValueToColor gives
  // for a range of no width.
  auto entryAt = [&](int32_t f) {
    if (c == d)
      return FColorArray->ColorElem(n / 2);
    const double p = (double(f) - c) / (double(d) - c) * n;
    return FColorArray->ColorElem(int32_t(Round(std::clamp(p, 1.0, double(n)))));
  };
  // One line across the bar at position f along it.
  auto across = [&](int32_t f, TColor colour) {
    C->Pen()->SetColor(colour);
    if (horiz) {
      C->MoveTo(f, FMarginTop);
      C->LineTo(f, H - FMarginBottom);
    } else {
      C->MoveTo(FMarginLeft, f);
      C->LineTo(W - FMarginRight, f);
    }
  };
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  if (horiz) {
    if (e >= b)
      for (int32_t f = b; f <= e; ++f)
        across(f, entryAt(f));
  } else if (b >= e) {
    for (int32_t f = b; f >= e; --f)
      across(f, entryAt(f));
  }

  // Only the pixels strictly beyond the colour range: an end limited to the
  // bar keeps the colour of its own value.
  if (FExtendColors && (horiz ? e >= b : b >= e)) {
    const TColor lowColour = FColorArray->ColorElem(1);
    const TColor highColour = FColorArray->ColorElem(n);
    if (horiz) {
      for (int32_t f = FMarginLeft; f < b; ++f)
        across(f, lowColour);
      for (int32_t f = e + 1; f < W - FMarginRight; ++f)
        across(f, highColour);
    } else {
      for (int32_t f = b + 1; f < H - FMarginBottom; ++f)
        across(f, lowColour);
      for (int32_t f = FMarginTop; f < e; ++f)
        across(f, highColour);
    }
  }

  if (FFramedColorScale) {
    C->Pen()->SetColor(FColorOfScale);
    C->Brush()->SetStyle(bsClear);
    if (horiz)
      C->Rectangle(FMarginLeft, FMarginTop, W - FMarginRight, H - FMarginBottom + 1);
    else
      C->Rectangle(FMarginLeft, FMarginTop, W - FMarginRight + 1, H - FMarginBottom);
    C->Brush()->SetStyle(bsSolid);
  }
}

// Every crosshair mode but chOff draws the same line across the bar at the
// crosshair's value.
void TColorScale::drawCrossHair(TCanvas *C, int32_t W, int32_t H) {
  if (FCrossHair->Mode() == chOff)
    return;
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clWhite);
  C->Pen()->SetColor(FCrossHair->Color());
  C->Pen()->SetWidth(FCrossHair->LineWid());
  C->Pen()->SetStyle(FCrossHair->LineType());
  const int32_t w = FCrossHair->LineWid() / 2;
  if (FOrientation == csoHorizontal) {
    const int32_t x = FScale->ValueToPixel(FCrossHair->PosX());
    C->MoveTo(x, FMarginTop + w + 1);
    C->LineTo(x, H - FMarginBottom - w);
  } else {
    const int32_t y = FScale->ValueToPixel(FCrossHair->PosY());
    C->MoveTo(FMarginLeft + w + 1, y);
    C->LineTo(W - FMarginRight - w, y);
  }
  C->Pen()->SetWidth(1);
  C->Pen()->SetStyle(psSolid);
}

// ---- mouse ------------------------------------------------------------------------------

int32_t TColorScale::barLength() const {
  return FOrientation == csoHorizontal ? Width() - FMarginLeft - FMarginRight
                                       : Height() - FMarginTop - FMarginBottom;
}

double TColorScale::valueAt(int32_t X, int32_t Y) const {
  return FScale->PixelToValue(FOrientation == csoHorizontal ? X : Y);
}

void TColorScale::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || FMouseAction != maZoomPanColors)
    return;
  FMouseDownX = X;
  FMouseDownY = Y;
  FDownRangeLow = FScale->RangeLow();
  FDownRangeHigh = FScale->RangeHigh();
  // Below 42 % of the bar the press grabs one end, above 58 % the other,
  // in between both.
  const int32_t len = barLength();
  const int32_t lo = int32_t(Round(0.42 * len)), hi = int32_t(Round(0.58 * len));
  if (FOrientation == csoHorizontal) {
    if (X < FMarginLeft + lo)
      FDragMode = 1;
    else if (X > FMarginLeft + hi)
      FDragMode = 2;
    else
      FDragMode = 0;
  } else {
    if (Y < FMarginTop + lo)
      FDragMode = 2;
    else if (Y > FMarginTop + hi)
      FDragMode = 1;
    else
      FDragMode = 0;
  }
}

void TColorScale::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const bool left = Shift.Contains(ssLeft);
  if (FMouseAction == maDragCrossH) {
    if (!left || FCrossHair->Mode() == chOff) {
      FCrossHairArmed = false;
    } else if (!FCrossHairArmed) {
      FCrossHairArmed = true;
    } else {
      const double lo = std::min(FScale->RangeLow(), FScale->RangeHigh());
      const double hi = std::max(FScale->RangeLow(), FScale->RangeHigh());
      const double v = std::clamp(valueAt(X, Y), lo, hi);
      FCrossHair->SetPos(v, v); // its change paints
      if (OnCrossHairMove)
        OnCrossHairMove(this);
    }
  } else if (FMouseAction == maZoomPanColors && left) {
    dragColors(X, Y);
  }

  const bool inScale = X >= FMarginLeft && X <= Width() - FMarginRight && Y >= FMarginTop &&
                       Y <= Height() - FMarginBottom;
  if (OnMouseMoveInScale)
    OnMouseMoveInScale(this, inScale, Shift, valueAt(X, Y));
}

// Pans the colour range with the mouse (both ends) or stretches it at the
// grabbed end, by the mouse's distance from the press in bar lengths.
void TColorScale::dragColors(int32_t X, int32_t Y) {
  const int32_t len = barLength();
  if (len <= 0)
    return; // a bar of no extent has no value per pixel
  const double span = FScale->RangeHigh() - FScale->RangeLow();
  const double dv = FOrientation == csoHorizontal ? span * (X - FMouseDownX) / len
                                                  : span * (FMouseDownY - Y) / len;
  double low = FScale->RangeLow(), high = FScale->RangeHigh();
  if (FDragMode != 2)
    low = FDownRangeLow - dv;
  if (FDragMode != 1)
    high = FDownRangeHigh - dv;
  FColorLow = low;
  FColorHigh = high;
  FScale->SetRange(low, high);
  mirrorAxisRange();
  paintScale();
}

void TColorScale::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  FCrossHairArmed = false;
  if (FMouseAction == maZoomPanColors && OnZoomPan)
    OnZoomPan(this);
}

} // namespace zyr
