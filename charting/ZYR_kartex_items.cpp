// The chart's items: the adders, the item queries, clearing and showing.
#include <algorithm>
#include <cmath>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

// ---- appending ---------------------------------------------------------------------------------

// The list grows by AllocSize zeroed records when full (its capacity is the
// vector's length); the vector's own memory grows geometrically, so long
// runs of appends copy each record a bounded number of times.
TkxChartItem &TCustomKartex::newItem(uint8_t Kind) {
  TKxItemStore::TContent &s = (FAnnotationMode ? FAnnotations : *FData).Change();
  if (size_t(s.Count) == s.Items.size())
    s.Items.resize(s.Items.size() + size_t(FAllocSize));
  TkxChartItem &it = s.Items[size_t(s.Count)];
  // Records past the count may hold removed items: every field not set
  // is zero.
  it = TkxChartItem();
  it.Kind = Kind;
  it.Layer = FActiveLayer;
  it.ItemClass = FClassDefault;
  it.Color = FDataColor;
  it.PenStyle = FPenStyle;
  it.Tag = FItemTag;
  it.LineWidth = FLineWidth;
  return it;
}

void TCustomKartex::commitItem(uint8_t Kind, uint8_t Mode) {
  if (FAnnotationMode) {
    TKxItemStore::TContent &a = FAnnotations.Change();
    a.Items[size_t(a.Count)].CoordMode = Mode;
    ++a.Count;
    return;
  }
  TKxItemStore::TContent &d = FData->Change();
  ++d.Count;
  if (Kind >= 1 && Kind <= kxItemKinds)
    ++d.KindCount[Kind];
  PropagateItems();
}

// The adders of one or two points; move-to items take no fill colour,
// rectangles take RectTransparent.
void TCustomKartex::addPoints(uint8_t Kind, uint8_t Mode, double X1, double Y1, double X2,
                              double Y2) {
  TkxChartItem &it = newItem(Kind);
  it.X1 = X1;
  it.Y1 = Y1;
  it.X2 = X2;
  it.Y2 = Y2;
  if (Kind != kxi_MoveTo)
    it.FillColor = FFillColor;
  if (Kind == kxi_Rect)
    it.Transparent = FRectTransparent;
  commitItem(Kind, Mode);
}

void TCustomKartex::AddMoveToItem(uint8_t Mode, double X, double Y) {
  addPoints(kxi_MoveTo, Mode, X, Y, 0, 0);
}

void TCustomKartex::AddLineToItem(uint8_t Mode, double X, double Y) {
  addPoints(kxi_LineTo, Mode, X, Y, 0, 0);
}

void TCustomKartex::AddRectItem(uint8_t Mode, double X1, double Y1, double X2, double Y2) {
  addPoints(kxi_Rect, Mode, X1, Y1, X2, Y2);
}

void TCustomKartex::AddLineItem(uint8_t Mode, double X1, double Y1, double X2, double Y2) {
  addPoints(kxi_Line, Mode, X1, Y1, X2, Y2);
}

void TCustomKartex::AddMarkItem(uint8_t MarkType, double X, double Y) {
  TkxChartItem &it = newItem(kxi_Mark);
  it.X1 = X;
  it.Y1 = Y;
  it.MarkType = MarkType;
  commitItem(kxi_Mark, 0);
}

void TCustomKartex::AddItem(const TkxChartItem &Item) {
  TkxChartItem &it = newItem(Item.Kind);
  it = Item;
  if (!FAnnotationMode)
    it.CoordMode = 0;
  commitItem(Item.Kind, Item.CoordMode);
}

// ---- plain runs ------------------------------------------------------------------------------------

namespace {

// Shorter stretches are left to the item-by-item way: a run costs more to
// find than a few records cost to read.
constexpr int32_t kxMinPlainRun = 16;

bool plainItem(const TkxChartItem &It) {
  return It.CoordMode == 0 &&
         (It.Kind == kxi_LineTo || (It.Kind == kxi_Mark && It.MarkType >= 1 && It.MarkType <= 51));
}

bool drawsAlike(const TkxChartItem &A, const TkxChartItem &B) {
  return A.Kind == B.Kind && A.CoordMode == B.CoordMode && A.Layer == B.Layer &&
         A.ItemClass == B.ItemClass && A.LineWidth == B.LineWidth && A.Color == B.Color &&
         A.PenStyle == B.PenStyle &&
         (A.Kind == kxi_LineTo ? A.FillColor == B.FillColor : A.MarkType == B.MarkType);
}

} // namespace

void TKxItemStore::Clear() {
  TContent &d = Change();
  d.Count = 0;
  TKxItemContainer().swap(d.Items);
  d.KindCount.fill(0);
  FRuns = TKxPlainRuns();
}

const TKxPlainRuns *TKxItemStore::PlainRuns() const {
  if (FRuns.Generation == FGeneration)
    return &FRuns;
  if (FAskedGeneration != FGeneration) {
    FAskedGeneration = FGeneration;
    return nullptr;
  }
  FRuns.Runs.clear();
  FRuns.XY.clear();
  const int32_t n = std::min<int32_t>(FContent.Count, int32_t(FContent.Items.size()));
  const TkxChartItem *items = FContent.Items.data();
  for (int32_t i = 0; i < n;) {
    int32_t e = i + 1;
    if (plainItem(items[i]))
      while (e < n && drawsAlike(items[e], items[i]))
        ++e;
    if (e - i >= kxMinPlainRun) {
      const TkxChartItem &it = items[i];
      TKxPlainRun r;
      r.Start = i;
      r.End = e;
      r.Point = int32_t(FRuns.XY.size() / 2);
      r.Layer = it.Layer;
      r.LineWidth = it.LineWidth;
      r.MarkType = it.MarkType;
      r.Color = it.Color;
      r.FillColor = it.FillColor;
      r.PenStyle = it.PenStyle;
      r.Kind = it.Kind;
      r.ItemClass = it.ItemClass;
      FRuns.Runs.push_back(r);
      for (int32_t k = i; k < e; ++k) {
        FRuns.XY.push_back(items[k].X1);
        FRuns.XY.push_back(items[k].Y1);
      }
    }
    i = e;
  }
  FRuns.Generation = FGeneration;
  return &FRuns;
}

// ---- reading -------------------------------------------------------------------------------------

int32_t TCustomKartex::KindCount(int32_t Kind) const {
  return Kind >= 1 && Kind <= kxItemKinds ? FData->KindCount()[size_t(Kind)] : 0;
}

namespace {

void copyItem(const TKxItemStore &List, int32_t Index, TkxChartItem &Item) {
  if (Index >= 0 && Index < List.Count())
    Item = List.Items()[size_t(Index)];
  else
    Item = TkxChartItem();
}

} // namespace

void TCustomKartex::GetItem(int32_t Index, TkxChartItem &Item) const {
  copyItem(*FData, Index, Item);
}

void TCustomKartex::GetAnnotationItem(int32_t Index, TkxChartItem &Item) const {
  copyItem(FAnnotations, Index, Item);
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
    const TkxChartItem *items = d.Items().data();
    for (int32_t i = 0; i < d.Count(); ++i) {
      const TkxChartItem &it = items[i];
      const bool kindOk = Kind == kxi_AnyKind || it.Kind == Kind ||
                          (Kind == kxi_AnyButMoveTo && it.Kind != kxi_MoveTo);
      if (!kindOk || (ItemClass != 255 && it.ItemClass != ItemClass) ||
          (OnlyVisibleLayers && !LayerVisible(it.Layer)))
        continue;
      const double dx = kxToPixel(kxAxisPixel(it.X1, logX, fx, ox, ax, belowX)) - px0;
      const double dy = kxToPixel(kxAxisPixel(it.Y1, logY, fy, oy, ay, belowY)) - py0;
      const double dd = dx * dx + dy * dy;
      if (dd < best) {
        best = dd;
        result = i;
      }
    }
  }
  Distance = std::sqrt(best);
  return result;
}

// ---- changing the list -----------------------------------------------------------------------------

int32_t TCustomKartex::RemoveItemsOfClass(uint8_t ItemClass) {
  TKxItemStore::TContent &d = FData->Change();
  int32_t kept = 0;
  for (int32_t i = 0; i < d.Count; ++i) {
    const TkxChartItem &it = d.Items[size_t(i)];
    if (it.ItemClass == ItemClass) {
      if (it.Kind >= 1 && it.Kind <= kxItemKinds)
        --d.KindCount[it.Kind];
    } else {
      if (kept != i)
        d.Items[size_t(kept)] = it;
      ++kept;
    }
  }
  const int32_t removed = d.Count - kept;
  d.Count = kept;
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
