// The chart's items: the adders, the item queries, clearing and showing.
#include <algorithm>
#include <cmath>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

// ---- appending ---------------------------------------------------------------------------------

// A record of the adders' defaults (every field not set is zero), stored
// by storeItem: to the annotation list with its coordinate mode, or to the
// data list (always world coordinates) and its share. The list grows by
// AllocSize items when full.
TkxChartItem TCustomKartex::newItem(uint8_t Kind) const {
  TkxChartItem it;
  it.Kind = Kind;
  it.Layer = FActiveLayer;
  it.ItemClass = FClassDefault;
  it.Color = FDataColor;
  it.PenStyle = FPenStyle;
  it.Tag = FItemTag;
  it.LineWidth = FLineWidth;
  return it;
}

void TCustomKartex::storeItem(TkxChartItem &It, uint8_t Mode) {
  if (FAnnotationMode) {
    It.CoordMode = Mode;
    FAnnotations.Append(It, FAllocSize);
    return;
  }
  It.CoordMode = 0;
  FData->Append(It, FAllocSize);
  PropagateItems();
}

// The adders of one or two points; move-to items take no fill colour,
// rectangles take RectTransparent.
void TCustomKartex::addPoints(uint8_t Kind, uint8_t Mode, double X1, double Y1, double X2,
                              double Y2) {
  TkxChartItem it = newItem(Kind);
  it.X1 = X1;
  it.Y1 = Y1;
  it.X2 = X2;
  it.Y2 = Y2;
  if (Kind != kxi_MoveTo)
    it.FillColor = FFillColor;
  if (Kind == kxi_Rect)
    it.Transparent = FRectTransparent;
  storeItem(it, Mode);
}

void TCustomKartex::AddMoveToItem(uint8_t Mode, double X, double Y) {
  addPoints(kxi_MoveTo, Mode, X, Y, 0, 0);
}

void TCustomKartex::AddLineToItem(uint8_t Mode, double X, double Y) {
  // A point of the series being filled goes straight to its points.
  if (!FAnnotationMode &&
      FData->AppendPoint(kxi_LineTo, FActiveLayer, FClassDefault, FDataColor, FFillColor, FPenStyle,
                         FItemTag, FLineWidth, 0, X, Y, FAllocSize)) {
    PropagateItems();
    return;
  }
  addPoints(kxi_LineTo, Mode, X, Y, 0, 0);
}

void TCustomKartex::AddRectItem(uint8_t Mode, double X1, double Y1, double X2, double Y2) {
  addPoints(kxi_Rect, Mode, X1, Y1, X2, Y2);
}

void TCustomKartex::AddLineItem(uint8_t Mode, double X1, double Y1, double X2, double Y2) {
  addPoints(kxi_Line, Mode, X1, Y1, X2, Y2);
}

void TCustomKartex::AddMarkItem(uint8_t MarkType, double X, double Y) {
  if (!FAnnotationMode &&
      FData->AppendPoint(kxi_Mark, FActiveLayer, FClassDefault, FDataColor, 0, FPenStyle, FItemTag,
                         FLineWidth, MarkType, X, Y, FAllocSize)) {
    PropagateItems();
    return;
  }
  TkxChartItem it = newItem(kxi_Mark);
  it.X1 = X;
  it.Y1 = Y;
  it.MarkType = MarkType;
  storeItem(it, 0);
}

void TCustomKartex::AddItem(const TkxChartItem &Item) {
  TkxChartItem it = Item;
  storeItem(it, Item.CoordMode);
}

// ---- reading
// -------------------------------------------------------------------------------------

int32_t TCustomKartex::KindCount(int32_t Kind) const {
  return Kind >= 1 && Kind <= kxItemKinds ? FData->KindCount()[size_t(Kind)] : 0;
}

void TCustomKartex::GetItem(int32_t Index, TkxChartItem &Item) const { Item = FData->Item(Index); }

void TCustomKartex::GetAnnotationItem(int32_t Index, TkxChartItem &Item) const {
  Item = FAnnotations.Item(Index);
}

std::string TCustomKartex::LongText(int32_t Index) const {
  return Index >= 1 && Index <= kxLongTexts ? FLongTexts[size_t(Index - 1)] : std::string();
}

void TCustomKartex::SetLongText(int32_t Index, const std::string &Value) {
  if (Index >= 1 && Index <= kxLongTexts)
    FLongTexts[size_t(Index - 1)] = Value;
}

std::string TCustomKartex::AnnotationLongText(int32_t Index) const {
  return Index >= 1 && Index <= kxLongTexts ? FAnnotationLongTexts[size_t(Index - 1)]
                                            : std::string();
}

void TCustomKartex::SetAnnotationLongText(int32_t Index, const std::string &Value) {
  if (Index >= 1 && Index <= kxLongTexts)
    FAnnotationLongTexts[size_t(Index - 1)] = Value;
}

// Every item is measured in pixels of the active layer (whatever its own
// layer), rounded as WorldToPixel rounds.
int32_t TCustomKartex::FindClosestItem(uint8_t Kind, uint8_t ItemClass, double X, double Y,
                                       bool OnlyVisibleLayers, double &Distance) const {
  double best = 1.7e308;
  int32_t result = -1;
  const TKxItemStore &d = *FData;
  if (Kind != 0 && d.Count() > 0) {
    const size_t k = size_t(FActiveLayer);
    const TScaleProps &xs = *FScalePropsX[k - 1];
    const TScaleProps &ys = *FScalePropsY[k - 1];
    const bool logX = xs.Logarithmic(), logY = ys.Logarithmic();
    const long double fx = FScaleFactX[k], ox = FOffsetX[k], ax = FAnchorX[k];
    const long double fy = FScaleFactY[k], oy = FOffsetY[k], ay = FAnchorY[k];
    const long double belowX = xs.RangeHigh() >= xs.RangeLow() ? 0.0L : (long double)Width();
    const long double belowY = ys.RangeHigh() >= ys.RangeLow() ? (long double)Height() : 0.0L;
    const double px0 = kxToPixel(kxAxisPixel(X, logX, fx, ox, ax, belowX));
    const double py0 = kxToPixel(kxAxisPixel(Y, logY, fy, oy, ay, belowY));
    d.ForEachItem([&](const TkxChartItem &it, int32_t i) {
      const bool kindOk = Kind == kxi_AnyKind || it.Kind == Kind ||
                          (Kind == kxi_AnyButMoveTo && it.Kind != kxi_MoveTo);
      if (!kindOk || (ItemClass != 255 && it.ItemClass != ItemClass) ||
          (OnlyVisibleLayers && !LayerVisible(it.Layer)))
        return;
      const double dx = kxToPixel(kxAxisPixel(it.X1, logX, fx, ox, ax, belowX)) - px0;
      const double dy = kxToPixel(kxAxisPixel(it.Y1, logY, fy, oy, ay, belowY)) - py0;
      const double dd = dx * dx + dy * dy;
      if (dd < best) {
        best = dd;
        result = i;
      }
    });
  }
  Distance = std::sqrt(best);
  return result;
}

// ---- changing the list
// -----------------------------------------------------------------------------

int32_t TCustomKartex::RemoveItemsOfClass(uint8_t ItemClass) {
  const int32_t removed = FData->RemoveClass(ItemClass);
  PropagateItems();
  return removed;
}

void TCustomKartex::ClearItems() {
  sizeChartBitmap();
  // The chart area shows the bare background until the next paint; inside
  // a running paint that paint draws it.
  if (!FPainting)
    guardedPaint([this] {
      TBitmap *area = FChartBmp.get();
      area->GiveBack(); // all drawn anew
      RenderBackground(area->Canvas(), 0, 0, area->Width(), area->Height());
    });
  FData->Clear();
  FMouseTrace.clear();
  PropagateItems();
}

void TCustomKartex::ShowItems() {
  if (Visible()) {
    PropagateItems();
    if (FAutoRedraw)
      showChartArea();
    else
      Paint();
  }
  // Copies: a paint handler may change the share meanwhile.
  std::vector<TCustomKartex *> others;
  if (FUseDataOf != nullptr) {
    others.push_back(FUseDataOf);
    others.insert(others.end(), FUseDataOf->FDataUsers.begin(), FUseDataOf->FDataUsers.end());
  }
  others.insert(others.end(), FDataUsers.begin(), FDataUsers.end());
  for (TCustomKartex *k : others)
    k->RepaintOnChange(this);
}

} // namespace zyr
