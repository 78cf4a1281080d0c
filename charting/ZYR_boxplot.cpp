/*
 * Implements the label template and the box plot's life cycle, table handling, statistics and
 * settings. The plot shows either an own table of generated values or a host's table. A call to
 * UseDataTable, a host freeing its table, CreateWnd, clearing SuppressPaint and any OnChange of
 * the table or the label template all lead to TableChanged. TableChanged does nothing while
 * painting is suppressed; otherwise it runs CalcStatistics, refreshes the label captions and then
 * BuildBoxItems. BuildBoxItems reads the statistics as they stand, so they must be computed first.
 * Look setters store a changed value, rebuild and paint.
 */
#include "charting/ZYR_boxplot.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_stringl_numfmt.h"
#include "numerics/ZYR_math1.h"

namespace zyr {

namespace {
// Largest mark type setSymbol accepts; a larger value leaves the symbol as it was.
constexpr uint8_t kMaxMarkType = 51;
// Row count of the own table the constructor fills with Gaussian values.
constexpr int32_t kOwnTableRows = 100;
} // namespace

// ---- TBoxPlotLabel ----------------------------------------------------------------------------

TBoxPlotLabel::TBoxPlotLabel() {
  FPosition = 8;
  FColorBkg = 0xC0C0C0;
  FColorBrd = clBlack;
  FColorShadow = 0x808080;
  FFont->SetColor(clBlack);
  FXShadow = 3;
  FYShadow = 2;
  FTransPar = false;
}

TBoxPlotLabel::~TBoxPlotLabel() = default;

// Position is copied only from another TBoxPlotLabel; everything else is left to the base class's
// Assign.
void TBoxPlotLabel::Assign(const TPersistent *Source) {
  if (const auto *s = dynamic_cast<const TBoxPlotLabel *>(Source))
    FPosition = s->FPosition;
  TCustomTextLabel::Assign(Source);
}

void TBoxPlotLabel::SetPosition(int32_t Value) {
  // An unchanged value fires no OnChange, so the plot is not rebuilt.
  if (Value == FPosition)
    return;
  FPosition = Value;
  Changed();
}

// ---- TBoxPlot: life ---------------------------------------------------------------------------

TBoxPlot::TBoxPlot(TComponent *AOwner) : TCustomKartex(AOwner) {
  // Kept on until CreateWnd, so TableChanged ignores everything that changes during construction.
  FSuppressPaint = true;
  FMinima = std::make_unique<TVector>(nullptr);
  FMaxima = std::make_unique<TVector>(nullptr);
  FMeans = std::make_unique<TVector>(nullptr);
  FQuartiles = std::make_unique<TMatrix>(nullptr);
  FPercentiles = std::make_unique<TMatrix>(nullptr);
  // The own table must exist before the captions below read its column names.
  createOwnTable(kOwnTableRows);
  // Sized for the own table's single column until CalcStatistics resizes them.
  FQuartiles->Resize(1, 3);
  FPercentiles->Resize(1, 2);
  FLabels = std::make_unique<TBoxPlotLabel>();
  // Before the labels, which sit Position pixels below the chart area.
  SetMarginBottom(24);
  // Each text label is preset from the template. Label i sits at x = i in world units, which is
  // column i. Its y is in pixels: with a height of 200, MarginBottom 24 and Position 8 it is 200 -
  // 24 - 8 = 168.
  for (int32_t i = 1; i <= kxTextLabels; ++i) {
    TTextLabel *L = TextLabel(i);
    L->SetPosX(i);
    L->SetPosY(Height() - FMarginBottom - FLabels->Position());
    L->SetCaption(ProcessHexChars(FTable->GetColName(i)));
    L->SetAttachToData(tlamXOnly);
    L->SetColorBkg(FLabels->ColorBkg());
    L->SetColorBorder(FLabels->ColorBorder());
    L->Font()->SetColor(FLabels->Font()->Color());
    L->SetVisible(FLabels->Visible());
    L->SetTransparent(FLabels->Transparent());
    L->SetAlignment(taCenter);
    L->SetVerticalAlignment(vaBottom);
  }
  // Any change to the template, such as SetPosition, rebuilds through TableChanged.
  FLabels->OnChange = [this](TObject *Sender) { TableChanged(Sender); };
  Scale1X()->SetVisible(false);
  // Layer 1 gets x 0 .. 2, which centres the single own column at x = 1, and y -1 .. 1.
  TCustomKartex::SetRange(1, 0, -1, 2, 1);
  SetCaption("BoxPlot");
}

// Handlers that capture this are cleared, so they no longer call into the plot being destroyed. A
// host's table is unhooked but not freed.
TBoxPlot::~TBoxPlot() {
  unhookTable();
  if (FOwnTable)
    FOwnTable->OnChange = nullptr;
  FLabels->OnChange = nullptr;
}

// Frees any previous own table and makes the new one the table shown.
void TBoxPlot::createOwnTable(int32_t Rows) {
  FOwnTable = std::make_unique<TDataTable>(nullptr);
  FOwnTable->Resize(1, Rows);
  for (int32_t r = 1; r <= Rows; ++r)
    FOwnTable->SetElem(1, r, GaussRandom());
  // With no rows the column count is set to 0, so columnCount gives 0 and no statistics or boxes
  // are made.
  if (Rows == 0)
    FOwnTable->SetNrOfColumns(0);
  FTable = FOwnTable.get();
  FExternalTable = false;
  FTable->OnChange = [this](TObject *Sender) { TableChanged(Sender); };
}

void TBoxPlot::unhookTable() {
  // Only a host's table is unhooked; the own table's handler goes away with FOwnTable.
  if (FExternalTable && FTable != nullptr) {
    FTable->OnChange = nullptr;
    FTable->RemoveFreeNotification(this);
  }
}

void TBoxPlot::UseDataTable(TDataTable *Table) {
  // The same table again does nothing, not even a rebuild.
  if (Table == FTable)
    return;
  unhookTable();
  // The own table is freed in every case; a null Table then makes a fresh, empty one.
  FOwnTable.reset();
  if (Table == nullptr) {
    createOwnTable(0);
  } else {
    FTable = Table;
    FExternalTable = true;
    // Lets Notification learn when the host frees this table.
    FTable->FreeNotification(this);
    FTable->OnChange = [this](TObject *Sender) { TableChanged(Sender); };
  }
  TableChanged(this);
}

void TBoxPlot::Notification(TComponent *AComponent, TOperation Operation) {
  TCustomKartex::Notification(AComponent, Operation);
  // Reacts only when the freed component is the host table being shown. That table is not
  // unhooked, since it is going away.
  if (Operation == opRemove && FExternalTable && AComponent == FTable) {
    // The host freed its table: fall back to an empty table of our own.
    FTable = nullptr;
    createOwnTable(0);
    TableChanged(this);
  }
}

void TBoxPlot::CreateWnd() {
  TCustomKartex::CreateWnd();
  // SetSuppressPaint(false) already runs TableChanged when painting was suppressed. The call after
  // it rebuilds even when it was not.
  SetSuppressPaint(false);
  TableChanged(this);
}

void TBoxPlot::Paint() { TCustomKartex::Paint(); }

// Stores the flag directly instead of going through the chart's writer. Clearing it recomputes
// through TableChanged, whose BuildBoxItems puts suppression back through the chart's writer.
void TBoxPlot::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint)
    return;
  FSuppressPaint = Value;
  if (!Value)
    TableChanged(this);
}

void TBoxPlot::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  TCustomKartex::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Skips until the label template exists.
  if (!FLabels)
    return;
  const bool saved = FSuppressPaint;
  // Holds painting off while the labels and the axis change. Restoring through SetSuppressPaint
  // then rebuilds once if painting was on.
  FSuppressPaint = true;
  placeLabels();
  if (FOrientation == bpltVertical)
    showValueAxis();
  SetSuppressPaint(saved);
}

// ---- statistics -------------------------------------------------------------------------------

void TBoxPlot::CalcStatistics() {
  // Sizes every result to the column count, then fills column i from rows 1 .. NrOfRows of that
  // column.
  const int32_t n = columnCount();
  FMinima->Resize(n);
  FMaxima->Resize(n);
  FMeans->Resize(n);
  FQuartiles->Resize(n, 3);
  FPercentiles->Resize(n, 2);
  const int32_t rows = FTable->NrOfRows();
  for (int32_t i = 1; i <= n; ++i) {
    double lo = 0, hi = 0;
    // MinMax returns how many numbers it found. With none, the column keeps the minimum and
    // maximum it had.
    if (FTable->MinMax(i, 1, i, rows, lo, hi) > 0) {
      FMinima->SetVal(i, lo);
      FMaxima->SetVal(i, hi);
    }
    double q1 = 0, med = 0, q3 = 0;
    int32_t num = 0;
    FTable->Quartiles(i, 1, i, rows, q1, med, q3, num);
    FQuartiles->SetVal(i, 1, q1);
    FQuartiles->SetVal(i, 2, med);
    FQuartiles->SetVal(i, 3, q3);
    // The arguments 10 and 90 are per cent: column 1 of FPercentiles holds the 10th percentile,
    // column 2 the 90th.
    FPercentiles->SetVal(i, 1, FTable->Percentile(10, i, 1, i, rows, num));
    FPercentiles->SetVal(i, 2, FTable->Percentile(90, i, 1, i, rows, num));
    double mean = 0, var = 0;
    FTable->MeanVar(i, 1, i, rows, mean, var);
    FMeans->SetVal(i, mean);
  }
}

void TBoxPlot::TableChanged(TObject *) {
  if (FSuppressPaint)
    return;
  CalcStatistics();
  // Captions are set with painting suppressed, and the flag is restored directly rather than
  // through the writer, so nothing paints before BuildBoxItems.
  WithPaintSuppressed(false, [this] {
    // Only the first kxTextLabels columns get a caption.
    const int32_t n = std::min(columnCount(), kxTextLabels);
    for (int32_t i = 1; i <= n; ++i)
      TextLabel(i)->SetCaption(ProcessHexChars(FTable->GetColName(i)));
  });
  BuildBoxItems();
}

// ---- ranges -----------------------------------------------------------------------------------

void TBoxPlot::SetRange(long double LoX, long double LoY, long double HiX, long double HiY) {
  // Always layer 1. The chart's SetRange adjusts the range and pushes a zoom snapshot.
  TCustomKartex::SetRange(1, LoX, LoY, HiX, HiY);
}

void TBoxPlot::AutoScale(double Margin) {
  // Recomputed first, so the scale never rests on stale minima and maxima.
  CalcStatistics();
  const int32_t n = columnCount();
  double lo = 0, hi = 0;
  for (int32_t i = 1; i <= n; ++i) {
    // The first column seeds lo and hi; with no columns both stay 0.
    lo = i == 1 ? FMinima->GetVal(i) : std::min(lo, FMinima->GetVal(i));
    hi = i == 1 ? FMaxima->GetVal(i) : std::max(hi, FMaxima->GetVal(i));
  }
  // Example: minima down to -2, maxima up to 3, Margin 10. Then d = 5 * 10 / 100 = 0.5, so the
  // value axis runs -2.5 .. 3.5. With 3 columns the column axis runs 0 .. 4.
  const double d = std::fabs(hi - lo) * Margin / 100.0;
  if (FOrientation == bpltVertical)
    SetRange(0, lo - d, n + 1, hi + d);
  else
    SetRange(lo - d, 0, hi + d, n + 1);
}

// ---- setters ----------------------------------------------------------------------------------

void TBoxPlot::SetGridStyle(TBoxPlotGridStyle Value) {
  if (Value > bpgsDotLines)
    return;
  setLook(FBoxGridStyle, Value);
}

void TBoxPlot::SetBoxWidth(double Value) {
  // Example: -0.2 becomes 0, 1.5 becomes 1, and 0.3 stays.
  if (!(Value >= 0))
    Value = 0; // also not a number
  if (Value > 1)
    Value = 1;
  setLook(FBoxWidth, Value);
}

void TBoxPlot::setSymbol(uint8_t &Field, uint8_t Value) {
  if (Value > kMaxMarkType)
    return;
  setLook(Field, Value);
}

void TBoxPlot::SetLabels(const TBoxPlotLabel *Value) {
  if (Value != nullptr && Value != FLabels.get()) {
    // The copy's own OnChange would rebuild half-way.
    TNotifyEvent keep = FLabels->OnChange;
    FLabels->OnChange = nullptr;
    FLabels->Assign(Value);
    FLabels->OnChange = keep;
  }
  // Rebuilds and paints even when Value is null or is the template itself.
  BuildBoxItems();
  Paint();
}

void TBoxPlot::SetOrientation(TBoxPlotOrientation Value) {
  if (Value == FOrientation || Value > bpltVertical)
    return;
  FOrientation = Value;
  const bool saved = FSuppressPaint;
  FSuppressPaint = true;
  // The ranges are read before the swap: the old x range becomes the y range and the other way
  // round, so the value axis keeps its span.
  const long double loX = Scale1X()->RangeLow(), hiX = Scale1X()->RangeHigh();
  const long double loY = Scale1Y()->RangeLow(), hiY = Scale1Y()->RangeHigh();
  try {
    SetRange(loY, loX, hiY, hiX);
    showValueAxis();
    placeLabels();
    BuildBoxItems();
  } catch (...) {
    // On failure the flag is restored directly, without painting.
    FSuppressPaint = saved;
    throw;
  }
  // Restored through the writer; if painting was on, this recomputes through TableChanged.
  SetSuppressPaint(saved);
}

void TBoxPlot::showValueAxis() {
  Scale1X()->SetVisible(FOrientation == bpltHorizontal);
  Scale1Y()->SetVisible(FOrientation == bpltVertical);
}

} // namespace zyr
