// The chart's layers: addressing, the world-to-pixel transforms, copying
// the axis settings into the scales and the standard layouts.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

namespace {

// Gives a local name to kxValidLayer.
bool validLayer(int32_t Layer) { return kxValidLayer(Layer); }
// Out-of-range layers take the nearest valid one: 0 becomes 1, 20 becomes kxLayers.
size_t heldLayer(int32_t Layer) { return size_t(std::clamp(Layer, 1, kxLayers)); }

// Only these six properties are compared; a difference in any other font setting goes unseen.
bool sameFont(const TFont &a, const TFont &b) {
  return a.Name() == b.Name() && a.Height() == b.Height() && a.Color() == b.Color() &&
         a.Style() == b.Style() && a.Orientation() == b.Orientation() && a.Pitch() == b.Pitch();
}

} // namespace

// ---- addressing ------------------------------------------------------------------------------

void TCustomKartex::SetActiveLayer(int32_t Value) {
  // An invalid layer is ignored silently, with no repaint.
  if (!validLayer(Value))
    return;
  FActiveLayer = Value;
  RepaintRule();
}

bool TCustomKartex::MouseAffectsLayer(int32_t Layer) const {
  // These flag arrays are indexed by the layer number itself, while the scale property arrays
  // below are indexed by Layer - 1.
  return validLayer(Layer) && FMouseAffectsLayer[size_t(Layer)];
}

void TCustomKartex::SetMouseAffectsLayer(int32_t Layer, bool Value) {
  if (validLayer(Layer))
    FMouseAffectsLayer[size_t(Layer)] = Value;
}

bool TCustomKartex::LayerVisible(int32_t Layer) const {
  return validLayer(Layer) && FLayerVisible[size_t(Layer)];
}

void TCustomKartex::SetLayerVisible(int32_t Layer, bool Value) {
  if (!validLayer(Layer))
    return;
  FLayerVisible[size_t(Layer)] = Value;
  RepaintRule();
}

TScalePropsHoriz *TCustomKartex::LayerScalePropsX(int32_t Layer) const {
  // An invalid layer falls back to layer 1's properties rather than failing.
  return FScalePropsX[validLayer(Layer) ? size_t(Layer - 1) : 0].get();
}

TScalePropsVert *TCustomKartex::LayerScalePropsY(int32_t Layer) const {
  return FScalePropsY[validLayer(Layer) ? size_t(Layer - 1) : 0].get();
}

long double TCustomKartex::ScaleFactorX(int32_t Layer) const {
  // An invalid layer gives 0.
  return validLayer(Layer) ? FScaleFactX[size_t(Layer)] : 0;
}

long double TCustomKartex::ScaleFactorY(int32_t Layer) const {
  return validLayer(Layer) ? FScaleFactY[size_t(Layer)] : 0;
}

// ---- transforms ------------------------------------------------------------------------------

// Each axis maps its low end onto the chart area's low edge (the left column,
// the bottom row) and counts pixels from there: a narrow range far from zero
// keeps its precision, and both ends land exactly on the edges.
void TCustomKartex::CalcScaleFactors() {
  // While the component is loading, the factors are left as they are.
  if (ComponentState().Contains(csLoading))
    return;
  // The shadow is taken out of the usable width and height.
  const long double w = Width() - FMarginLeft - FMarginRight - FShadowWidth;
  const long double h = Height() - FMarginTop - FMarginBottom - FShadowWidth;
  const long double bottom = Height() - FMarginBottom - FShadowWidth;
  // Factor (pixels per unit) and anchor (the low end, as ln on a
  // logarithmic axis) of an axis of Extent pixels.
  const auto axis = [](const TScaleProps &p, long double Extent, long double &Factor,
                       long double &Anchor) {
    const long double lo = p.RangeLow(), hi = p.RangeHigh();
    if (p.Logarithmic()) {
      if (hi <= 0 || lo <= 0)
        throw EZYRKartexError("Logarithmic axis must not be negative.");
      Anchor = std::log(lo);
      // Example: a range of 1 to 1000 over 300 pixels gives anchor 0 and about 43.4 pixels per
      // natural-log unit.
      Factor = Extent / (std::log(hi) - Anchor);
    } else {
      Anchor = lo;
      // Example: a range of 0 to 10 over 200 pixels gives 20 pixels per unit; a reversed range
      // gives a negative factor.
      Factor = Extent / (hi - lo);
    }
  };
  for (int32_t i = 1; i <= kxLayers; ++i) {
    const size_t k = size_t(i);
    // With no usable width, the factor is 0 and the offset sits at the middle of the control, so
    // every value maps to the centre column.
    if (w > 0) {
      axis(*FScalePropsX[k - 1], w, FScaleFactX[k], FAnchorX[k]);
      FOffsetX[k] = FMarginLeft;
    } else {
      FScaleFactX[k] = 0;
      FAnchorX[k] = 0;
      FOffsetX[k] = Width() / 2.0L;
    }
    if (h > 0) {
      // The negative extent makes values grow upward from the bottom row. Example: a range of 0 to
      // 10, 100 pixels high, with the bottom row at 160, puts 10 at row 60.
      axis(*FScalePropsY[k - 1], -h, FScaleFactY[k], FAnchorY[k]);
      FOffsetY[k] = bottom;
    } else {
      FScaleFactY[k] = 0;
      FAnchorY[k] = 0;
      FOffsetY[k] = Height() / 2.0L;
    }
  }
}

void TCustomKartex::WorldToPixel(int32_t Layer, double WX, double WY, int32_t &PX,
                                 int32_t &PY) const {
  // Layers are clamped, not rejected, so out-of-range layers use the nearest layer's transform.
  const size_t k = heldLayer(Layer);
  const TScaleProps &xs = *FScalePropsX[k - 1];
  const TScaleProps &ys = *FScalePropsY[k - 1];
  const bool xAscending = xs.RangeHigh() >= xs.RangeLow();
  const bool yAscending = ys.RangeHigh() >= ys.RangeLow();
  PX = kxAxisToPixel(WX, xs.Logarithmic(), FScaleFactX[k], FOffsetX[k], FAnchorX[k],
                     xAscending ? 0.0L : (long double)Width());
  PY = kxAxisToPixel(WY, ys.Logarithmic(), FScaleFactY[k], FOffsetY[k], FAnchorY[k],
                     yAscending ? (long double)Height() : 0.0L);
}

// On an empty chart area the factor is 0 and the result is infinite or not
// a number: callers convert positions inside a non-empty area only.
void TCustomKartex::PixelToWorld(int32_t Layer, int32_t PX, int32_t PY, double &WX,
                                 double &WY) const {
  const size_t k = heldLayer(Layer);
  // Inverts the forward mapping. Example: anchor 0, factor 20 and offset 50 turn PX 150 into 5,
  // which is then exponentiated on a logarithmic axis.
  const long double u = FAnchorX[k] + (PX - FOffsetX[k]) / FScaleFactX[k];
  const long double v = FAnchorY[k] + (PY - FOffsetY[k]) / FScaleFactY[k];
  WX = double(FScalePropsX[k - 1]->Logarithmic() ? std::exp(u) : u);
  WY = double(FScalePropsY[k - 1]->Logarithmic() ? std::exp(v) : v);
}

// ---- axis settings into scales ------------------------------------------------------------------

void TCustomKartex::SyncScale(TScale *Scale, const TScaleProps *Settings) {
  // A null scale or null settings leaves everything unchanged.
  if (Scale == nullptr || Settings == nullptr)
    return;
  const TScaleProps &p = *Settings;
  Scale->SetScaleType(p.ScaleType());
  const int32_t pos = p.ScalePos();
  switch (p.ScaleType()) {
  case sctXB: Scale->SetMarginBottom(pos + Height() - FMarginTop - 1); break;
  case sctXT: Scale->SetMarginTop(pos + Height() - FMarginBottom - FShadowWidth); break;
  case sctYL: Scale->SetMarginLeft(pos + Width() - FMarginRight - FShadowWidth); break;
  case sctYR: Scale->SetMarginRight(pos + Width() - FMarginLeft - 1); break;
  }
  // Every paint brings the scales up to date: a setting that already holds
  // is not stored again (each store has the scale work out its transform).
  // (Numbers by their bits: -0 is stored over 0.) The label type is
  // always stored: it resets the decimal places of a time axis.
  const auto put = [Scale](auto Now, auto Value, auto Setter) {
    bool same;
    if constexpr (std::is_same_v<decltype(Now), double>)
      same = std::memcmp(&Now, &Value, sizeof Now) == 0;
    else
      same = Now == Value;
    if (!same)
      (Scale->*Setter)(Value);
  };
  // A range end that is no finite number (the chart's own range writers
  // take it) leaves the axis where it was.
  if (std::isfinite(p.RangeLow()))
    put(Scale->RangeLow(), p.RangeLow(), &TScale::SetRangeLow);
  if (std::isfinite(p.RangeHigh()))
    put(Scale->RangeHigh(), p.RangeHigh(), &TScale::SetRangeHigh);
  // Visibility and caption are stored every time, without a comparison.
  Scale->SetVisible(p.Visible());
  Scale->SetText(p.Caption());
  put(Scale->CaptionPosX(), p.CaptionPosX(), &TScale::SetCaptionPosX);
  put(Scale->CaptionPosY(), p.CaptionPosY(), &TScale::SetCaptionPosY);
  put(Scale->CaptionAlignment(), p.CaptionAlignment(), &TScale::SetCaptionAlignment);
  put(Scale->CaptionAnchor(), p.CaptionAnchor(), &TScale::SetCaptionAnchor);
  put(Scale->ColorScale(), p.ColorScale(), &TScale::SetColorScale);
  put(Scale->DecPlaces(), p.DecPlaces(), &TScale::SetDecPlaces);
  put(Scale->Logarithmic(), p.Logarithmic(), &TScale::SetLogarithmic);
  Scale->SetLabelType(p.LabelType());
  put(Scale->ShortTicks(), p.ShortTicks(), &TScale::SetShortTicks);
  put(Scale->MinTicks(), p.MinTicks(), &TScale::SetMinTicks);
  put(Scale->ScaleInscript(), p.ScaleInscript(), &TScale::SetScaleInscript);
  put(Scale->UserTickText(), p.UserTickText(), &TScale::SetUserTickText);
  // Assigning a font makes the control rebuild its toolkit font: only on a
  // change.
  if (!sameFont(*Scale->Font(), *p.Font()))
    Scale->SetFont(p.Font());
  // The date format is assigned on every call.
  Scale->DateFormat()->Assign(p.DateFormat());
}

void TCustomKartex::ScalePropsChanged(TObject *) {
  // While changes are held, they are only remembered; the holder makes one call once it releases
  // them.
  if (FScaleChangesHeld > 0) {
    FScaleChangePending = true;
    return;
  }
  // Every scale and every layer range is updated with painting suppressed, and the chart then
  // paints once.
  WithPaintSuppressed(false, [&] {
    for (int i = 0; i < kxLayers; ++i) {
      SyncScale(FScaleX[size_t(i)], FScalePropsX[size_t(i)].get());
      SyncScale(FScaleY[size_t(i)], FScalePropsY[size_t(i)].get());
    }
    for (int32_t i = 1; i <= kxLayers; ++i) {
      const TScaleProps &x = *FScalePropsX[size_t(i - 1)];
      const TScaleProps &y = *FScalePropsY[size_t(i - 1)];
      SetLayerRange(i, false, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh(), false);
    }
  });
  Paint();
}

void TCustomKartex::setScaleProps(TScaleProps *Own, const TScaleProps *Value) {
  // A null Value leaves the settings unchanged; a repaint follows only at design time.
  if (Value != nullptr)
    Own->Assign(Value);
  if (ComponentState().Contains(csDesigning))
    Paint();
}

// ---- standard layouts
// ------------------------------------------------------------------------------

namespace {

struct ChartRow {
  int32_t Left, Right, Top, Bottom, CaptionX, CaptionY;
  TAlignment Alignment;
  TCaptionAnchorHoriz AnchorH;
  TCaptionAnchorVert AnchorV;
};

// One axis of a layout: location (slTop/slBottom or slLeft/slRight),
// caption offset, alignment and anchor, distance from the chart area,
// visibility.
struct AxisCell {
  uint8_t Location;
  int32_t CaptionX, CaptionY;
  TAlignment Alignment;
  TScaleUnitAnchor Anchor;
  int32_t Pos;
  bool Visible;
};

struct LayoutRow {
  ChartRow Chart;
  AxisCell X[4];
  AxisCell Y[4];
};

// Hidden placeholders for axes that a layout does not use.
constexpr AxisCell HX{slBottom, 10, 100, taCenter, uaSclCenter, 0, false};
constexpr AxisCell HY{slLeft, 10, 100, taRightJustify, uaSclTopLft, 0, false};
constexpr AxisCell X1Std{slBottom, 0, 22, taCenter, uaSclCenter, 0, true};
constexpr AxisCell YLeft0{slLeft, 0, -23, taRightJustify, uaSclTopLft, 0, true};
constexpr AxisCell YLeft50{slLeft, 0, -23, taRightJustify, uaSclTopLft, 50, true};
constexpr AxisCell YLeft100{slLeft, 0, -23, taRightJustify, uaSclTopLft, 100, true};
constexpr AxisCell YLeft150{slLeft, 0, -23, taRightJustify, uaSclTopLft, 150, true};
constexpr AxisCell YRight0{slRight, 0, -23, taLeftJustify, uaSclTopLft, 0, true};

constexpr ChartRow Standard{50, 20, 20, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop};
// The left margin grows with the number of left axes, which stand 50 pixels apart (positions 0,
// 50, 100, 150): 100 for two, 150 for three, 200 for four.
constexpr ChartRow LeftAxes(int32_t Left, int32_t Bottom) {
  return {Left, 20, 24, Bottom, 0, -16, taRightJustify, cahChartRight, cavChartTop};
}

// Indexed by TkxLayout.
constexpr LayoutRow Layouts[] = {
    {Standard,
     {X1Std, HX, HX, HX},
     {{slLeft, 0, -16, taLeftJustify, uaSclTopLft, 0, true}, HY, HY, HY}},
    {LeftAxes(100, 40), {X1Std, HX, HX, HX}, {YLeft0, YLeft50, HY, HY}},
    {LeftAxes(150, 40), {X1Std, HX, HX, HX}, {YLeft0, YLeft50, YLeft100, HY}},
    {LeftAxes(200, 40), {X1Std, HX, HX, HX}, {YLeft0, YLeft50, YLeft100, YLeft150}},
    {{50, 50, 24, 40, 0, -20, taCenter, cahChartCenter, cavChartTop},
     {X1Std, HX, HX, HX},
     {YLeft0, YRight0, HY, HY}},
    {LeftAxes(100, 70),
     {{slBottom, -20, 7, taRightJustify, uaSclTopLft, 0, true},
      {slBottom, -20, 7, taRightJustify, uaSclTopLft, 30, true},
      HX,
      HX},
     {YLeft0, YLeft50, HY, HY}},
    {{50, 50, 64, 40, 0, -60, taCenter, cahChartCenter, cavChartTop},
     {{slBottom, 0, 20, taCenter, uaSclCenter, 0, true},
      {slTop, 0, -40, taCenter, uaSclCenter, 0, true},
      HX,
      HX},
     {{slLeft, 0, -40, taRightJustify, uaSclTopLft, 0, true},
      {slRight, 0, -40, taLeftJustify, uaSclTopLft, 0, true},
      {slLeft, 0, -23, taRightJustify, uaSclTopLft, 0, false},
      {slLeft, 0, -23, taRightJustify, uaSclTopLft, 0, false}}},
};

// The location is not set here, because horizontal and vertical axes take different location
// types; applyLayout sets it with a cast.
void applyCell(TScaleProps &p, const AxisCell &c) {
  p.SetCaptionPosX(c.CaptionX);
  p.SetCaptionPosY(c.CaptionY);
  p.SetCaptionAlignment(c.Alignment);
  p.SetCaptionAnchor(c.Anchor);
  p.SetScalePos(c.Pos);
  p.SetVisible(c.Visible);
}

// Sets the margins and caption, then the first four layers' axes from the row, and hides the axes
// of every layer from 5 to kxLayers.
void applyLayout(TCustomKartex &k, const LayoutRow &row) {
  k.SetMarginLeft(row.Chart.Left);
  k.SetMarginRight(row.Chart.Right);
  k.SetMarginTop(row.Chart.Top);
  k.SetMarginBottom(row.Chart.Bottom);
  k.SetCaptionPosX(row.Chart.CaptionX);
  k.SetCaptionPosY(row.Chart.CaptionY);
  k.SetCaptionAlignment(row.Chart.Alignment);
  k.SetCaptionAnchorHoriz(row.Chart.AnchorH);
  k.SetCaptionAnchorVert(row.Chart.AnchorV);
  for (size_t i = 0; i < 4; ++i) {
    TScalePropsHoriz &x = *k.LayerScalePropsX(int32_t(i) + 1);
    x.SetScaleLocation(TScaleLocationHoriz(row.X[i].Location));
    applyCell(x, row.X[i]);
    TScalePropsVert &y = *k.LayerScalePropsY(int32_t(i) + 1);
    y.SetScaleLocation(TScaleLocationVert(row.Y[i].Location));
    applyCell(y, row.Y[i]);
  }
  for (size_t i = 4; i < size_t(kxLayers); ++i) {
    k.LayerScalePropsX(int32_t(i) + 1)->SetVisible(false);
    k.LayerScalePropsY(int32_t(i) + 1)->SetVisible(false);
  }
}

} // namespace

void TCustomKartex::SetStandardLayout(TkxLayout Value) {
  // A value past the table is ignored.
  if (size_t(Value) >= std::size(Layouts))
    return;
  const LayoutRow &row = Layouts[size_t(Value)];
  WithPaintSuppressed(true, [&] {
    // The axis writers below notify once, at the end.
    ++FScaleChangesHeld;
    FScaleChangePending = false;
    // If a writer throws, the hold count is still restored, so later changes are not held forever.
    try {
      applyLayout(*this, row);
    } catch (...) {
      --FScaleChangesHeld;
      throw;
    }
    --FScaleChangesHeld;
    // Only the outermost hold sends the one collected notification, and only when some writer
    // reported a change.
    if (FScaleChangePending && FScaleChangesHeld == 0) {
      FScaleChangePending = false;
      ScalePropsChanged(this);
    }
    // Every scale is synced afterwards, whether or not a change was pending.
    for (size_t i = 0; i < size_t(kxLayers); ++i) {
      SyncScale(FScaleX[i], FScalePropsX[i].get());
      SyncScale(FScaleY[i], FScalePropsY[i].get());
    }
  });
}

} // namespace zyr
