// The axis scale: settings, life cycle, value/pixel transform and painting.
// Tick planning is in ZYR_Scale_ticks.cpp, the renderers in
// ZYR_Scale_render.cpp.
#include "charting/ZYR_Scale.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_zyrbase_draw.h"

namespace zyr {

namespace {

constexpr double MaxPixel = 2147483647.0;

bool isHorizontal(TScaleType t) { return t == sctXB || t == sctXT; }

// ln(a / b) for a, b > 0, precise also for close a and b: ln a - ln b keeps
// only the absolute precision of the logarithms (4e-15 near ln 1e9).
double lnRatio(double a, double b) {
  const double r = a / b;
  if (r > 0.5 && r < 2)
    return std::log1p((a - b) / b); // a - b is exact here
  if (std::isnormal(r))
    return std::log(r);
  return std::log(a) - std::log(b);
}

} // namespace

// ---- life cycle -----------------------------------------------------------------

TScale::TScale(TComponent *AOwner) : TCustomControl(AOwner) {
  FSuppressPaint = true;
  FDateFormat = std::make_unique<TDTLabel>();
  SetBounds(Left(), Top(), 400, 400);
  SetSizeKind(skDrawing);
  ResetToDefault();
}

TScale::~TScale() {
  if (FDateFormat)
    FDateFormat->SetOwnerChange(nullptr);
}

void TScale::ResetToDefault() {
  FSuppressPaint = true;
  FInitialising = true;
  SetText(std::string());
  FCaptionPosX = 4;
  FCaptionPosY = 4;
  FCaptionAlignment = taCenter;
  FCaptionAnchor = uaSclTopLft;
  FColorBackGnd = clBtnFace;
  FColorScale = clBlack;
  FColorScheme = csBWG;
  FColorDark = clBlack;
  FColorShadow = 0x808080;
  FColorHighlight = 0xFFFFFF;
  // The defaults go into the date format silently; a host's handler stays.
  FDateFormat->SetOwnerChange(nullptr);
  TNotifyEvent hostDates = std::move(FDateFormat->OnChange);
  FDateFormat->OnChange = nullptr;
  FDateFormat->SetTimeFormat(tfHHMMSS);
  FDateFormat->SetDateSeparator('-');
  FDateFormat->SetTimeSeparator(':');
  FDateFormat->SetYearLength(ylYYYY);
  FDateFormat->SetMonthName(true);
  FDateFormat->SetDateForTime(dtOnePerDay);
  FDateFormat->SetDateOrder(doDDMMYY);
  FDateFormat->OnChange = std::move(hostDates);
  FDecPlaces = -2;
  FFrameStyle = fsLowered;
  FLabelType = ftNum;
  FLogarithmic = false;
  FMarginTop = FMarginBottom = FMarginLeft = FMarginRight = 20;
  FMinTicks = 3;
  FRangeLow = 0;
  FRangeHigh = 100;
  FScaleType = sctXB;
  FShortTicks = true;
  FShowBaseLine = true;
  FTransparent = false;
  FUserTickText.clear();
  OnScaleTickDrawn = nullptr;
  OnBeforeTickLabel = nullptr;
  OnBeforeScaleRendered = nullptr;
  OnAfterScaleRendered = nullptr;
  FRenderCanvas = nullptr;
  FRenderOffsetX = 0;
  FRenderOffsetY = 0;
  FEmbedded = false;
  setTransform(0, 0, 1, 1, false, false); // factor 1, offset 0
  FDateFormat->SetOwnerChange([this](TObject *) { dateFormatChanged(); });
  CalcTransform();
}

void TScale::CreateWnd() {
  FWndCreated = true;
  SetSuppressPaint(false);
}

void TScale::SetParent(TWinControl *AParent) {
  TCustomControl::SetParent(AParent);
  if (!FWndCreated && AParent != nullptr)
    CreateWnd();
}

void TScale::Loaded() {
  TCustomControl::Loaded();
  CalcTransform();
  FInitialising = false;
  repaintStep();
}

void TScale::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  CalcTransform();
  repaintStep();
}

void TScale::TextChanged() { repaintStep(); }

void TScale::dateFormatChanged() { repaintStep(); }

// ---- Assign -----------------------------------------------------------------------

void TScale::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TScale *>(Source);
  if (s == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  if (s == this)
    return;
  FFrameStyle = s->FFrameStyle;
  FColorBackGnd = s->FColorBackGnd;
  FColorScale = s->FColorScale;
  FColorDark = s->FColorDark;
  FColorShadow = s->FColorShadow;
  FColorHighlight = s->FColorHighlight;
  FColorScheme = s->FColorScheme;
  OnScaleTickDrawn = s->OnScaleTickDrawn;
  OnBeforeTickLabel = s->OnBeforeTickLabel;
  OnBeforeScaleRendered = s->OnBeforeScaleRendered;
  OnAfterScaleRendered = s->OnAfterScaleRendered;
  FLogarithmic = s->FLogarithmic;
  FAnchorValue = s->FAnchorValue;
  FAnchorPixel = s->FAnchorPixel;
  FExtent = s->FExtent;
  FSpan = s->FSpan;
  FSpanHalved = s->FSpanHalved;
  FTransformLog = s->FTransformLog;
  FRangeLow = s->FRangeLow;
  FRangeHigh = s->FRangeHigh;
  FShortTicks = s->FShortTicks;
  FNumTicks = s->FNumTicks;
  FTickPos = s->FTickPos;
  FMinTicks = s->FMinTicks;
  FDecPlaces = s->FDecPlaces;
  FShowBaseLine = s->FShowBaseLine;
  FTransparent = s->FTransparent;
  FLabelType = s->FLabelType;
  FDateFormat->Assign(s->FDateFormat.get());
  FMarginTop = s->FMarginTop;
  FMarginBottom = s->FMarginBottom;
  FMarginLeft = s->FMarginLeft;
  FMarginRight = s->FMarginRight;
  FCaptionPosX = s->FCaptionPosX;
  FCaptionPosY = s->FCaptionPosY;
  FCaptionAlignment = s->FCaptionAlignment;
  FCaptionAnchor = s->FCaptionAnchor;
  FUserTickText = s->FUserTickText;
  FScaleInscript = s->FScaleInscript;
  FRenderOffsetX = s->FRenderOffsetX;
  FRenderOffsetY = s->FRenderOffsetY;
  FScaleType = s->FScaleType;
  FEmbedded = s->FEmbedded;
  FSuppressPaint = s->FSuppressPaint;
  // The caption last: storing it repaints once with everything in place.
  if (Text() != s->Text())
    SetText(s->Text());
  else
    repaintStep();
}

void TScale::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TScale *>(Dest))
    d->Assign(this);
  else
    TCustomControl::AssignTo(Dest);
}

// ---- settings ----------------------------------------------------------------------

void TScale::SetCaptionPosX(int32_t Value) {
  FCaptionPosX = Value;
  repaintStep();
}

void TScale::SetCaptionPosY(int32_t Value) {
  FCaptionPosY = Value;
  repaintStep();
}

void TScale::SetCaptionAlignment(TAlignment Value) {
  FCaptionAlignment = Value;
  repaintStep();
}

void TScale::SetCaptionAnchor(TScaleUnitAnchor Value) {
  FCaptionAnchor = Value;
  repaintStep();
}

void TScale::SetColorBackGnd(TColor Value) {
  if (AssignIfChanged(FColorBackGnd, Value))
    repaintStep();
}

void TScale::SetColorScale(TColor Value) {
  if (AssignIfChanged(FColorScale, Value))
    repaintStep();
}

void TScale::SetColorScheme(TColorScheme Value) {
  if (!AssignIfChanged(FColorScheme, Value))
    return;
  SchemeFrameColors(Value, FColorShadow, FColorHighlight);
  repaintStep();
}

void TScale::SetDateFormat(const TDTLabel *Value) {
  if (Value != nullptr && Value != FDateFormat.get())
    FDateFormat->Assign(Value);
  repaintStep();
}

void TScale::SetDecPlaces(int32_t Value) {
  FDecPlaces = std::clamp(Value, -3, 12);
  CalcTransform();
  repaintStep();
}

void TScale::SetFrameStyle(TFrameStyle Value) {
  if (AssignIfChanged(FFrameStyle, Value))
    repaintStep();
}

void TScale::SetLabelType(TFigType Value) {
  FLabelType = Value;
  if (Value == ftDateTime)
    FLogarithmic = false;
  else if (Value == ftTime)
    FDecPlaces = 4;
  repaintStep();
}

void TScale::SetLogarithmic(bool Value) {
  if (!Value || FInitialising ||
      (FRangeLow >= 1e-100 && FRangeHigh >= 1e-100 && FLabelType != ftDateTime))
    FLogarithmic = Value;
  CalcTransform();
  repaintStep();
}

void TScale::SetMarginTop(int32_t Value) {
  FMarginTop = std::max(0, Value);
  CalcTransform();
  repaintStep();
}

void TScale::SetMarginBottom(int32_t Value) {
  FMarginBottom = std::max(0, Value);
  CalcTransform();
  repaintStep();
}

void TScale::SetMarginLeft(int32_t Value) {
  FMarginLeft = std::max(0, Value);
  CalcTransform();
  repaintStep();
}

void TScale::SetMarginRight(int32_t Value) {
  FMarginRight = std::max(0, Value);
  CalcTransform();
  repaintStep();
}

void TScale::SetMinTicks(int32_t Value) {
  FMinTicks = Value == 0 ? 0 : std::clamp(Value, 2, 10);
  repaintStep();
}

// A range end that is not a finite number is refused (ERangeError): no
// axis can be planned or drawn on it.
void TScale::SetRangeLow(double Value) {
  CheckFinite("RangeLow", Value);
  FRangeLow = Value;
  if (FRangeHigh == Value)
    FRangeHigh = Value + 1;
  CalcTransform();
  repaintStep();
}

void TScale::SetRangeHigh(double Value) {
  CheckFinite("RangeHigh", Value);
  FRangeHigh = Value;
  if (FRangeLow == Value)
    FRangeLow = Value + 1;
  CalcTransform();
  repaintStep();
}

void TScale::SetRange(double Low, double High) {
  if (!std::isfinite(Low) || !std::isfinite(High))
    return;
  FRangeLow = Low;
  FRangeHigh = Low == High ? Low + 1 : High;
  CalcTransform();
  repaintStep();
}

void TScale::SetScaleInscript(const std::string &Value) {
  FScaleInscript = Value;
  repaintStep();
}

void TScale::SetScaleType(TScaleType Value) {
  if (!AssignIfChanged(FScaleType, Value))
    return;
  CalcTransform();
  repaintStep();
}

void TScale::SetShortTicks(bool Value) {
  if (AssignIfChanged(FShortTicks, Value))
    repaintStep();
}

void TScale::SetShowBaseLine(bool Value) {
  FShowBaseLine = Value;
  repaintStep();
}

void TScale::SetTransparent(bool Value) {
  FTransparent = Value;
  repaintStep();
}

void TScale::SetUserTickText(const std::string &Value) {
  FUserTickText = Value;
  repaintStep();
}

void TScale::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint)
    return;
  FSuppressPaint = Value;
  if (!Value)
    repaintStep();
}

void TScale::SetEmbedded(bool Value) {
  if (AssignIfChanged(FEmbedded, Value))
    repaintStep();
}

void TScale::SetRenderTarget(TCanvas *Canvas, int32_t OffsetX, int32_t OffsetY) {
  FRenderCanvas = Canvas;
  FRenderOffsetX = OffsetX;
  FRenderOffsetY = OffsetY;
}

// ---- transform ----------------------------------------------------------------------

void TScale::setTransform(double AnchorValue, double AnchorPixel, double Extent, double Span,
                          bool SpanHalved, bool Log) {
  FAnchorValue = AnchorValue;
  FAnchorPixel = AnchorPixel;
  FExtent = Extent;
  FSpan = Span;
  FSpanHalved = SpanHalved;
  FTransformLog = Log;
}

void TScale::CalcTransform() {
  if (ComponentState().Contains(csLoading) || FRangeHigh == FRangeLow)
    return;
  const bool horiz = horizontal();
  const double n = horiz ? double(Width()) - FMarginLeft - FMarginRight - 1
                         : double(Height()) - FMarginTop - FMarginBottom - 1;
  if (n <= 0) {
    setTransform(0, (horiz ? Width() : Height()) / 2, 0, 1, false, FLogarithmic);
    return;
  }
  // Horizontal axes run from RangeLow at MarginLeft, vertical ones from
  // RangeHigh at MarginTop (downwards, so higher values lie higher up).
  const double from = horiz ? FRangeLow : FRangeHigh, to = horiz ? FRangeHigh : FRangeLow;
  const double pixel = horiz ? FMarginLeft : FMarginTop;
  if (!FLogarithmic) {
    const double span = to - from;
    if (std::isfinite(span))
      setTransform(from, pixel, n, span, false, false);
    else // e.g. -1e308 .. 1e308
      setTransform(from, pixel, n, to / 2 - from / 2, true, false);
  } else if (FRangeLow > 0 && FRangeHigh > 0) {
    setTransform(from, pixel, n, lnRatio(to, from), false, true);
  }
  // A logarithmic range with an end <= 0 keeps the previous transform.
}

double TScale::TransformFactor() const {
  if (FExtent == 0)
    return 0;
  return FSpanHalved ? FExtent / FSpan / 2 : FExtent / FSpan;
}

double TScale::TransformOffset() const {
  if (FExtent == 0)
    return FAnchorPixel;
  const double a = FTransformLog ? std::log(FAnchorValue) : FAnchorValue;
  return FAnchorPixel - a * TransformFactor();
}

double TScale::axisFraction(double Value) const {
  if (FLogarithmic && FTransformLog)
    return lnRatio(Value, FAnchorValue) / FSpan;
  // Also a transform kept from the other kind of axis (while loading, or for
  // a logarithmic range with an end <= 0): applied to ln v or v as it is.
  const double x = FLogarithmic ? std::log(Value) : Value;
  const double a = FTransformLog ? std::log(FAnchorValue) : FAnchorValue;
  return (FSpanHalved ? x / 2 - a / 2 : x - a) / FSpan;
}

int32_t TScale::ValueToPixel(double Value) const {
  if (FLogarithmic && !(Value > 1e-100)) {
    // Below the logarithm's reach: the control's edge on the low side.
    const bool ascending = FRangeHigh >= FRangeLow;
    if (isHorizontal(FScaleType))
      return ascending ? 0 : Width();
    return ascending ? Height() : 0;
  }
  double p = FAnchorPixel + FExtent * axisFraction(Value);
  if (std::isnan(p))
    return 0;
  p = std::clamp(p, -MaxPixel, MaxPixel);
  return int32_t(Round(p));
}

double TScale::PixelToValue(int32_t Pixel) const {
  if (FExtent == 0) {
    if (FLogarithmic && FRangeLow > 0 && FRangeHigh > 0)
      return std::sqrt(FRangeLow) * std::sqrt(FRangeHigh);
    return FRangeLow + (FRangeHigh - FRangeLow) / 2;
  }
  const double t = (Pixel - FAnchorPixel) / FExtent;
  if (FLogarithmic && FTransformLog) {
    const double e = t * FSpan, r = std::exp(e);
    return std::isnormal(r) ? FAnchorValue * r : std::exp(std::log(FAnchorValue) + e);
  }
  const double a = FTransformLog ? std::log(FAnchorValue) : FAnchorValue;
  const double x = FSpanHalved ? 2 * (a / 2 + t * FSpan) : a + t * FSpan;
  return FLogarithmic ? std::exp(x) : x;
}

double TScale::GetTickPos(int32_t Index) const {
  if (Index < 1 || Index > FNumTicks || Index > int32_t(FTickPos.size()))
    return 0;
  return FTickPos[size_t(Index - 1)];
}

void TScale::record(double Value) {
  if (FNumTicks < MaxRecordedTicks && FNumTicks < int32_t(FTickPos.size()))
    FTickPos[size_t(FNumTicks++)] = Value;
}

// ---- painting -----------------------------------------------------------------------

// The step every setter ends with: an opaque or embedded scale paints at
// once; a transparent one on a form lets its parent draw the background
// first.
void TScale::repaintStep() {
  if (!FTransparent || FEmbedded)
    paintScale();
  else
    Invalidate();
}

void TScale::ForcePaint() {
  const bool saved = FSuppressPaint;
  FSuppressPaint = false;
  try {
    repaintStep();
  } catch (...) {
    FSuppressPaint = saved;
    throw;
  }
  FSuppressPaint = saved;
}

// Called by the platform when the control's image is rendered. A control
// shown by the toolkit without SetParent (say, in a Qt layout) has its
// window now.
void TScale::Paint() {
  if (!FWndCreated && HandleAllocated()) {
    FWndCreated = true;
    FSuppressPaint = false;
  }
  paintScale();
}

void TScale::paintScale() {
  if (ComponentState().Contains(csLoading) || FSuppressPaint)
    return;
  if (!Visible() && !(ComponentState().Contains(csDesigning) && !FEmbedded))
    return;
  if (FInOwnPaint)
    return; // a handler changed a setting while the scale draws
  struct Guard {
    bool &f;
    explicit Guard(bool &flag) : f(flag) { f = true; }
    ~Guard() { f = false; }
  } guard(FInOwnPaint);

  TCanvas *target = FRenderCanvas;
  int32_t dx = FRenderOffsetX, dy = FRenderOffsetY;
  if (target == nullptr) {
    target = Canvas();
    dx = dy = 0;
  }
  if (target == nullptr)
    return;
  // With visual styles the labels take the style's window text colour, and
  // so do the ticks and the base line in the default black (a colour of
  // their own, as a chart's layers have, stays).
  const TColor text = StyledColor(seFont, scWindowText, Font()->Color());
  const TColor ink = FColorScale == clBlack ? StyledColor(seFont, scWindowText, clBlack)
                                            : FColorScale;
  target->Font()->Assign(Font());
  target->Font()->SetColor(text);
  if (OnBeforeScaleRendered)
    OnBeforeScaleRendered(this, target);

  if (FTransparent) {
    target->Pen()->SetColor(ink);
    renderScale(target, dx, dy);
    if (OnAfterScaleRendered)
      OnAfterScaleRendered(this, target);
    return;
  }

  const int32_t w = Width(), h = Height();
  if (w <= 0 || h <= 0)
    return;
  if (!FBuffer)
    FBuffer = std::make_unique<TBitmap>();
  FBuffer->SetPixelRatio(PixelRatio());
  FBuffer->SetSize(w, h);
  TCanvas *bc = FBuffer->Canvas();
  const TColor back = StyledColor(seClient, scWindow, FColorBackGnd);
  bc->Pen()->SetColor(back);
  bc->Brush()->SetStyle(bsSolid);
  bc->Brush()->SetColor(back);
  bc->FillRect(TRect(0, 0, w, h));
  bc->Font()->Assign(Font());
  bc->Font()->SetColor(text);
  bc->Pen()->SetColor(ink);
  renderScale(bc, 0, 0);
  if (OnAfterScaleRendered)
    OnAfterScaleRendered(this, bc);
  DrawFrame(bc, FFrameStyle, 0, 0, w - 1, h - 1, FColorHighlight, clSilver, FColorShadow, clBlack,
            clBlack);
  target->Draw(dx, dy, FBuffer.get());
}

// Ticks, labels and caption, then the base line. Only the position across
// the axis follows the offset (dx, dy); positions along it come from the
// transform.
void TScale::renderScale(TCanvas *Canvas, int32_t dx, int32_t dy) {
  const int32_t w = Width(), h = Height();
  int32_t across = 0;
  switch (FScaleType) {
  case sctXB: across = dy + h - FMarginBottom - 1; break;
  case sctXT: across = dy + FMarginTop; break;
  case sctYL: across = dx + FMarginLeft; break;
  case sctYR: across = dx + w - FMarginRight - 1; break;
  }
  if (horizontal())
    RenderHorizScale(Canvas, across);
  else
    RenderVertScale(Canvas, across);
  if (!FShowBaseLine)
    return;
  // The line covers both end pixels of the axis.
  if (horizontal()) {
    Canvas->MoveTo(FMarginLeft, across);
    Canvas->LineTo(w - FMarginRight, across);
  } else {
    Canvas->MoveTo(across, FMarginTop);
    Canvas->LineTo(across, h - FMarginBottom);
  }
}

} // namespace zyr
