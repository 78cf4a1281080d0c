// The chart's ranges: joined layers, applying and propagating a range,
// PanLimits, the isometric fit, the zoom history and automatic scaling.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

// ---- TJointLayers ------------------------------------------------------------------------------

TJointLayers::TJointLayers(TCustomKartex *Chart) : FChart(Chart) { Reset(); }
TJointLayers::~TJointLayers() = default;

void TJointLayers::Reset() {
  for (auto &axis : FControlledBy)
    for (int32_t i = 0; i <= kxLayers; ++i)
      axis[size_t(i)] = i;
}

void TJointLayers::Assign(const TPersistent *Source) {
  const auto *s = dynamic_cast<const TJointLayers *>(Source);
  if (s == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  FControlledBy = s->FControlledBy;
}

void TJointLayers::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TJointLayers *>(Dest))
    d->Assign(this);
  else
    TPersistent::AssignTo(Dest);
}

int32_t TJointLayers::XControlledBy(int32_t Layer) const {
  return kxValidLayer(Layer) ? FControlledBy[0][size_t(Layer)] : 0;
}

int32_t TJointLayers::YControlledBy(int32_t Layer) const {
  return kxValidLayer(Layer) ? FControlledBy[1][size_t(Layer)] : 0;
}

void TJointLayers::join(int Axis, int32_t Layer, int32_t Value) {
  if (!kxValidLayer(Layer))
    return;
  auto &ctl = FControlledBy[size_t(Axis)];
  if (!kxValidLayer(Value))
    throw EZYRKartexError("Destination layer " + std::to_string(Value) + " is out of range");
  if (Value == Layer) {
    ctl[size_t(Layer)] = Layer;
    return;
  }
  if (ctl[size_t(Value)] != Value)
    throw EZYRKartexError("Destination layer " + std::to_string(Value) + " is already joined");
  std::string followers;
  for (int32_t j = 1; j <= kxLayers; ++j)
    if (j != Layer && ctl[size_t(j)] == Layer)
      followers += (followers.empty() ? "" : ", ") + std::to_string(j);
  if (!followers.empty())
    throw EZYRKartexError("Layer " + std::to_string(Layer) + " is joined by other layers (" +
                          followers + ")");
  ctl[size_t(Layer)] = Value;
  if (FChart != nullptr) {
    const TScaleProps &x = *FChart->LayerScalePropsX(Axis == 0 ? Value : Layer);
    const TScaleProps &y = *FChart->LayerScalePropsY(Axis == 1 ? Value : Layer);
    FChart->ApplyLayerRange(Layer, false, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh(),
                            false);
  }
  Changed();
}

void TJointLayers::Changed() {
  if (FOwnerChange)
    FOwnerChange(this);
  if (OnChange)
    OnChange(this);
}

void TCustomKartex::SetJointLayers(const TJointLayers *Value) {
  if (Value != nullptr && Value != FJointLayers.get())
    FJointLayers->Assign(Value);
  RepaintRule();
}

// ---- applying a range
// ----------------------------------------------------------------------------

namespace {

// Clamps one axis's pair against its limits. A pan (Panning) keeps the span
// S taken before clamping; a zoom is cut off at the limit.
void clampPair(long double &Lo, long double &Hi, long double LimLo, long double LimHi,
               bool Panning) {
  const long double s = Hi - Lo;
  if (Lo < LimLo) {
    Lo = LimLo;
    if (Panning)
      Hi = Lo + s;
  }
  if (Lo > LimHi) {
    Lo = LimHi;
    if (Panning)
      Hi = Lo + s;
  }
  if (Hi < LimLo) {
    Hi = LimLo;
    if (Panning)
      Lo = Hi - s;
  }
  if (Hi > LimHi) {
    Hi = LimHi;
    if (Panning)
      Lo = Hi - s;
  }
}

// A range given with equal ends is widened: by a factor 1.1 each way on a
// logarithmic axis, by MinRange on a linear one.
void widenEmpty(const TScaleProps &p, long double &Lo, long double &Hi) {
  if (Lo != Hi)
    return;
  if (p.Logarithmic()) {
    Lo /= 1.1L;
    Hi *= 1.1L;
  } else {
    Lo -= p.MinRange() / 2;
    Hi += p.MinRange() / 2;
  }
}

} // namespace

void TCustomKartex::ApplyLayerRange(int32_t Layer, bool PushHistory, long double LoX,
                                    long double LoY, long double HiX, long double HiY, bool Clamp) {
  if (!kxValidLayer(Layer))
    return;
  const auto &lim = FPanLimits;
  if (Clamp && (lim[0] != 0 || lim[1] != 0 || lim[2] != 0 || lim[3] != 0)) {
    const TMouseActMode m = FMouseAction;
    clampPair(LoX, HiX, lim[0], lim[2], m == maPan || m == maPanHoriz || m == maPanGrid);
    clampPair(LoY, HiY, lim[1], lim[3], m == maPan || m == maPanVert || m == maPanGrid);
  }
  // Stores one axis's range as the range rules allow; true when an end
  // was stored.
  const auto storeRange = [](TScaleProps &p, long double Lo, long double Hi) {
    if (0.99L * p.MinRange() > std::fabs(Hi - Lo))
      return false;
    if (!p.Logarithmic()) {
      p.FRangeLow = double(Lo);
      p.FRangeHigh = double(Hi);
      return true;
    }
    bool stored = false;
    if (Lo >= kxLogFloor) {
      p.FRangeLow = double(Lo);
      stored = true;
    }
    if (Hi >= kxLogFloor) {
      p.FRangeHigh = double(Hi);
      stored = true;
    }
    return stored;
  };
  const size_t k = size_t(Layer - 1);
  const bool xStored = storeRange(*FScalePropsX[k], LoX, HiX);
  const bool yStored = storeRange(*FScalePropsY[k], LoY, HiY);
  SyncScale(FScaleX[k], FScalePropsX[k].get());
  SyncScale(FScaleY[k], FScalePropsY[k].get());
  if (PushHistory && (xStored || yStored))
    PushZoomHistory();
  CalcScaleFactors();
}

void TCustomKartex::SetLayerRange(int32_t Layer, bool PushHistory, long double LoX, long double LoY,
                                  long double HiX, long double HiY, bool Clamp) {
  if (!kxValidLayer(Layer))
    return;
  const bool suppressed = FSuppressPaint;
  WithPaintSuppressed(false, [&] {
    const TJointLayers &j = *FJointLayers;
    const size_t k = size_t(Layer - 1);
    // A controlled axis cannot be moved on its own.
    if (j.XControlledBy(Layer) != Layer) {
      LoX = FScalePropsX[k]->RangeLow();
      HiX = FScalePropsX[k]->RangeHigh();
    }
    if (j.YControlledBy(Layer) != Layer) {
      LoY = FScalePropsY[k]->RangeLow();
      HiY = FScalePropsY[k]->RangeHigh();
    }
    ApplyLayerRange(Layer, PushHistory, LoX, LoY, HiX, HiY, Clamp);
    for (int32_t i = 1; i <= kxLayers; ++i) {
      if (i == Layer || (j.XControlledBy(i) != Layer && j.YControlledBy(i) != Layer))
        continue;
      const TScaleProps &x = *LayerScalePropsX(j.XControlledBy(i));
      const TScaleProps &y = *LayerScalePropsY(j.YControlledBy(i));
      ApplyLayerRange(i, true, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh(), false);
    }
  });
  // Where painting was allowed, the chart paints once (gathered).
  if (!suppressed)
    paintLater();
}

long double TCustomKartex::isometricHalfSpan(long double Span) const {
  const int32_t w = ChartAreaWidth(), h = ChartAreaHeight();
  if (w <= 0)
    return 0;
  return Span * h / w * FAspectY / FAspectX / 2;
}

void TCustomKartex::SetLayerRangeAdjusted(int32_t Layer, bool PushHistory, long double LoX,
                                          long double LoY, long double HiX, long double HiY,
                                          bool Clamp) {
  if (!kxValidLayer(Layer))
    return;
  widenEmpty(*FScalePropsX[size_t(Layer - 1)], LoX, HiX);
  widenEmpty(*FScalePropsY[size_t(Layer - 1)], LoY, HiY);
  if (FIsometric && ChartAreaWidth() > 0) {
    const long double c = (LoY + HiY) / 2, r = isometricHalfSpan(HiX - LoX);
    HiY = c + r;
    LoY = c - r;
  }
  SetLayerRange(Layer, PushHistory, LoX, LoY, HiX, HiY, Clamp);
}

void TCustomKartex::rangePaint() {
  if ((FAutoRedraw || ComponentState().Contains(csDesigning)) &&
      !ComponentState().Contains(csLoading))
    paintLater();
}

// Range changes come in bursts (each layer's range, the charts of a linked
// drag on every mouse move): their paints are gathered into one, run when
// the event loop reaches the shown chart (Qt's update()), or at once when
// the chart's picture is read before that.
void TCustomKartex::paintLater() {
  FPaintDue = true;
  Invalidate();
}

void TCustomKartex::paintIfDue() const {
  // Not from inside a paint (a host's handler reading the picture): that
  // paint shows the ranges already.
  if (!FPaintDue || FPainting)
    return;
  // The chart is never a constant object; reading its picture completes it.
  auto &self = const_cast<TCustomKartex &>(*this);
  // A shown chart: the window system's paint, now (it does not run again).
  if (self.isVisible())
    self.Update();
  if (FPaintDue)
    self.Paint();
}

TBitmap *TCustomKartex::ControlBitmap() const {
  paintIfDue();
  return FCtrlBmp.get();
}

TBitmap *TCustomKartex::ChartAreaBitmap() const {
  paintIfDue();
  return FChartBmp.get();
}

void TCustomKartex::SetRange(int32_t Layer, long double LoX, long double LoY, long double HiX,
                             long double HiY) {
  if (Layer == 0) {
    for (int32_t i = 1; i <= kxLayers; ++i)
      SetLayerRangeAdjusted(i, true, LoX, LoY, HiX, HiY, false);
  } else if (kxValidLayer(Layer)) {
    SetLayerRangeAdjusted(Layer, true, LoX, LoY, HiX, HiY, false);
  } else {
    return;
  }
  rangePaint();
}

void TCustomKartex::SetPanLimits(long double LoX, long double LoY, long double HiX,
                                 long double HiY) {
  FPanLimits = {LoX, LoY, HiX, HiY};
}

// ---- isometric scaling
// ------------------------------------------------------------------------------

// Through the range writers: the MinRange rules apply and each write
// notifies the chart.
void TCustomKartex::isometricRefit() {
  if (ChartAreaWidth() <= 0)
    return;
  for (size_t k = 0; k < size_t(kxLayers); ++k) {
    TScaleProps &x = *FScalePropsX[k];
    TScaleProps &y = *FScalePropsY[k];
    const long double c = ((long double)y.RangeHigh() + y.RangeLow()) / 2;
    const long double r = isometricHalfSpan((long double)x.RangeHigh() - x.RangeLow());
    if (!std::isfinite(double(c + r)) || !std::isfinite(double(c - r)))
      continue; // no finite range fits: the layer keeps its own
    y.SetRangeHigh(double(c + r));
    y.SetRangeLow(double(c - r));
  }
}

void TCustomKartex::SetIsometric(bool Value) {
  FIsometric = Value;
  if (!Value)
    return;
  WithPaintSuppressed(false, [&] {
    isometricRefit();
    PushZoomHistory();
  });
  RepaintRule();
}

// ---- zoom history
// ----------------------------------------------------------------------------------

void TCustomKartex::PushZoomHistory() {
  if (ComponentState().Contains(csLoading))
    return;
  const size_t s = size_t(FZoomHistoryIndex);
  for (size_t i = 1; i <= size_t(kxLayers); ++i) {
    const TScaleProps &x = *FScalePropsX[i - 1];
    const TScaleProps &y = *FScalePropsY[i - 1];
    FZoomHistory[i][s] = {x.RangeLow(), y.RangeHigh(), x.RangeHigh(), y.RangeLow()};
  }
  FZoomHistoryIndex = FZoomHistoryIndex % kxZoomHistorySlots + 1;
  FZoomHistoryValid = std::min(FZoomHistoryValid + 1, kxZoomHistorySlots);
}

void TCustomKartex::ResetZoomHistory() {
  for (auto &layer : FZoomHistory)
    layer.fill(TkxZoomRect());
  FZoomHistoryIndex = 1;
  FZoomHistoryValid = 0;
  PushZoomHistory();
}

TkxZoomRect TCustomKartex::ZoomHistory(int32_t Layer, int32_t Slot) const {
  if (!kxValidLayer(Layer) || Slot < 1 || Slot > kxZoomHistorySlots)
    return TkxZoomRect();
  return FZoomHistory[size_t(Layer)][size_t(Slot)];
}

// The latest snapshot (slot index - 1) shows the current ranges; stepping
// back makes the one before it the latest.
bool TCustomKartex::ZoomBack() {
  if (FZoomHistoryValid < 2)
    return false;
  --FZoomHistoryValid;
  FZoomHistoryIndex = (FZoomHistoryIndex + kxZoomHistorySlots - 2) % kxZoomHistorySlots + 1;
  const size_t s = size_t((FZoomHistoryIndex + kxZoomHistorySlots - 2) % kxZoomHistorySlots + 1);
  WithPaintSuppressed(false, [&] {
    for (int32_t i = 1; i <= kxLayers; ++i) {
      const TkxZoomRect &r = FZoomHistory[size_t(i)][s];
      ApplyLayerRange(i, false, r.LoX, r.LoY, r.HiX, r.HiY, false);
    }
  });
  rangePaint();
  return true;
}

// ---- automatic scaling
// --------------------------------------------------------------------------------

namespace {

// Margin per cent of the span on each side; on a logarithmic axis the span
// is counted in ln (from 1 when the low end is not above 0).
// A bound computed in long double, held to the doubles: extents near the
// largest double (items at +-1e308) must not overflow to infinities.
double toBound(long double V) {
  constexpr long double Big = std::numeric_limits<double>::max();
  return std::isnan(V) ? double(V) : double(std::clamp(V, -Big, Big));
}

void addMargin(bool Log, double Margin, double &Min, double &Max) {
  if (Log) {
    const long double L = Min > 0 ? std::log((long double)Max / Min) : std::log((long double)Max);
    Max = toBound(Max * std::exp(L * Margin / 100));
    Min = toBound(Min * std::exp(-L * Margin / 100));
  } else {
    const long double d = ((long double)Max - Min) * Margin / 100;
    Min = toBound(Min - d);
    Max = toBound(Max + d);
  }
}

// At least MinSpanPct per cent of the centre as span.
void addMinSpan(double MinSpanPct, double &Min, double &Max) {
  const long double e = MinSpanPct * ((long double)Max + Min) / 2 / 100;
  if (e > std::fabs((long double)Max - Min)) {
    Min = toBound(Min - e);
    Max = toBound(Max + e);
  }
}

void widenByOne(double &Min, double &Max) {
  if (Min == Max) {
    Min -= 1;
    Max += 1;
  }
}

struct Extent {
  double MinX, MinY, MaxX, MaxY;
};

} // namespace

void TCustomKartex::GetLayerExtent(int32_t Layer, double Margin, double MinSpanPct, double &MinX,
                                   double &MinY, double &MaxX, double &MaxY) const {
  MinX = MinY = 1.7e308;
  MaxX = MaxY = -1.7e308;
  const auto take = [&](double x, double y) {
    // A point that is not a finite number (NaN, an infinity) is a gap, not
    // a position.
    if (!std::isfinite(x) || !std::isfinite(y))
      return;
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
  };
  bool any = false;
  const TKxItemStore &d = *FData;
  d.ForEachItem([&](const TkxChartItem &it, int32_t) {
    if (it.Layer != Layer)
      return;
    any = true;
    if (kxItemLeftOut(it))
      return;
    if (it.Kind != kxi_MoveRel && it.Kind != kxi_LineRel)
      take(it.X1, it.Y1);
    switch (it.Kind) {
    case kxi_Line:
    case kxi_Rect:
    case kxi_FramedRect:
    case kxi_OffsetLine:
    case kxi_Bar3D:
    case kxi_Arrow:
    case kxi_DoubleArrow: take(it.X2, it.Y2); break;
    case kxi_Ellipse:
    case kxi_Arc:
      take(toBound((long double)it.X1 - it.X2), toBound((long double)it.Y1 - it.Y2));
      take(toBound((long double)it.X1 + it.X2), toBound((long double)it.Y1 + it.Y2));
      break;
    default: break;
    }
  });
  if (!any) {
    MinX = MinY = MaxX = MaxY = 0;
  } else if (MinX > MaxX) {
    // Only relative items: they add no position; the layer counts as
    // having items at no extent.
    MinX = MinY = MaxX = MaxY = 0;
  } else {
    const size_t k = size_t(std::clamp(Layer, 1, kxLayers) - 1);
    addMargin(FScalePropsX[k]->Logarithmic(), Margin, MinX, MaxX);
    addMargin(FScalePropsY[k]->Logarithmic(), Margin, MinY, MaxY);
  }
  addMinSpan(MinSpanPct, MinX, MaxX);
  addMinSpan(MinSpanPct, MinY, MaxY);
}

void TCustomKartex::AutoScaleLayer(int32_t Layer, double Margin, double MinSpanPct) {
  if (Layer == 0) {
    autoScaleAll(true, Margin, MinSpanPct);
  } else if (kxValidLayer(Layer)) {
    double MinX, MinY, MaxX, MaxY;
    GetLayerExtent(Layer, Margin, MinSpanPct, MinX, MinY, MaxX, MaxY);
    widenByOne(MinX, MaxX);
    widenByOne(MinY, MaxY);
    long double loY = MinY, hiY = MaxY;
    if (FIsometric && ChartAreaWidth() > 0) {
      const long double c = (loY + hiY) / 2, r = isometricHalfSpan((long double)MaxX - MinX);
      hiY = c + r;
      loY = c - r;
    }
    SetLayerRange(Layer, true, MinX, loY, MaxX, hiY, false);
  } else {
    return;
  }
  rangePaint();
}

void TCustomKartex::AutoScaleLayerY(int32_t Layer, double Margin, double MinSpanPct) {
  if (Layer == 0) {
    autoScaleAll(false, Margin, MinSpanPct);
  } else if (kxValidLayer(Layer)) {
    FIsometric = false;
    double MinX, MinY, MaxX, MaxY;
    GetLayerExtent(Layer, Margin, MinSpanPct, MinX, MinY, MaxX, MaxY);
    widenByOne(MinY, MaxY);
    const TScaleProps &x = *FScalePropsX[size_t(Layer - 1)];
    SetLayerRange(Layer, true, x.RangeLow(), MinY, x.RangeHigh(), MaxY, false);
  } else {
    return;
  }
  rangePaint();
}

void TCustomKartex::autoScaleAll(bool DoX, double Margin, double MinSpanPct) {
  std::array<Extent, kxLayers + 1> e{};
  for (int32_t i = 1; i <= kxLayers; ++i) {
    Extent &x = e[size_t(i)];
    GetLayerExtent(i, 0, 0, x.MinX, x.MinY, x.MaxX, x.MaxY);
  }
  const TJointLayers &j = *FJointLayers;
  for (int32_t i = 1; i <= kxLayers; ++i) {
    if (!FLayerVisible[size_t(i)])
      continue;
    const Extent &own = e[size_t(i)];
    const int32_t cx = j.XControlledBy(i), cy = j.YControlledBy(i);
    if (DoX && cx != i) {
      e[size_t(cx)].MinX = std::min(e[size_t(cx)].MinX, own.MinX);
      e[size_t(cx)].MaxX = std::max(e[size_t(cx)].MaxX, own.MaxX);
    }
    if (cy != i) {
      e[size_t(cy)].MinY = std::min(e[size_t(cy)].MinY, own.MinY);
      e[size_t(cy)].MaxY = std::max(e[size_t(cy)].MaxY, own.MaxY);
    }
  }
  for (int32_t i = 1; i <= kxLayers; ++i) {
    Extent &x = e[size_t(i)];
    widenByOne(x.MinX, x.MaxX);
    widenByOne(x.MinY, x.MaxY);
    if (Margin > 0) {
      addMargin(FScalePropsX[size_t(i - 1)]->Logarithmic(), Margin, x.MinX, x.MaxX);
      addMargin(FScalePropsY[size_t(i - 1)]->Logarithmic(), Margin, x.MinY, x.MaxY);
      addMinSpan(MinSpanPct, x.MinX, x.MaxX);
      addMinSpan(MinSpanPct, x.MinY, x.MaxY);
    }
  }
  WithPaintSuppressed(false, [&] {
    for (int32_t i = 1; i <= kxLayers; ++i) {
      const Extent &ex = e[size_t(j.XControlledBy(i))];
      const Extent &ey = e[size_t(j.YControlledBy(i))];
      const TScaleProps &x = *FScalePropsX[size_t(i - 1)];
      const long double loX = DoX ? ex.MinX : x.RangeLow();
      const long double hiX = DoX ? ex.MaxX : x.RangeHigh();
      ApplyLayerRange(i, false, loX, ey.MinY, hiX, ey.MaxY, true);
    }
  });
}

} // namespace zyr
