// The report list view: sizes, coordinates, settings, rows, check marks,
// copying and the hooks from the data into the view's events.
#include <algorithm>

#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_replist_p.h"

namespace zyr {

// The grid starts at 5 by 5 with one fixed header row, so the data get ColCount columns but
// RowCount - 1 rows: 5 columns by 4 rows. The store's texts are then cleared, and the per-column
// arrays are sized to the data's column count.
TReportListView::TReportListView(TComponent *AOwner)
    : TCustomDrawGrid(AOwner), FRLData(std::make_unique<TRLData>(nullptr)) {
  SetDefaultDrawing(false);
  SetFixedCols(0);
  SetFixedRows(1);
  SetColCount(5);
  SetRowCount(5);
  TCustomDrawGrid::SetDefaultRowHeight(20);
  FRLData->SetNrCols(ColCount());
  FRLData->SetNrRows(RowCount() - 1);
  FRLData->Strings->Clear();
  resetColumnArrays(NrOfColumns(), false);
  // The view is connected to its data only after the data's size is set. Assign calls hookData
  // again after it copies another view's data.
  hookData();
  SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goColSizing, goRowSelect,
                          goThumbTracking});
  headerHeights();
  // Scrolls to grid row 1, the first row under the single fixed row.
  TCustomDrawGrid::SetTopRow(1);
}

TReportListView::~TReportListView() = default;

// Routes the data's events to the view's own handlers, with the view as sender instead of the data
// or its store. Each lambda tests the view's handler at call time, so a handler set later still
// takes effect.
void TReportListView::hookData() {
  // Every change in the store marks the view changed and repaints it. While FSuppressPaint is set,
  // repaint does nothing, which is why batch operations set that flag.
  FRLData->Strings->OnChange = [this](TObject *) {
    changed();
    repaint();
  };
  // The store and the data both report progress through this one lambda. A caller of the view
  // therefore sees a single OnPercentDone stream whichever of the two does the work.
  auto perc = [this](TObject *, int32_t p) {
    if (OnPercentDone)
      OnPercentDone(this, p);
  };
  FRLData->Strings->OnPercentDone = perc;
  FRLData->OnPercentDone = perc;
  // The sort keys reach the view through the data's event, which sortData
  // sets; the source's handler (after Assign) would lead to another view.
  FRLData->OnBeforeSortExchange = nullptr;
  // The cell text goes by reference, so the view's handler can change what is written for cell (c,
  // r).
  FRLData->OnBeforeHTMLExport = [this](TObject *, std::string &Text, int32_t c, int32_t r) {
    if (OnBeforeHTMLExport)
      OnBeforeHTMLExport(this, Text, c, r);
  };
}

// Paint is skipped while painting is suppressed. Callers save the flag, set it, do their work,
// restore it and then repaint once.
void TReportListView::repaint() {
  if (!FSuppressPaint)
    Paint();
}

// Once the window handle exists, any suppression is lifted and the view paints.
void TReportListView::HandleCreated() {
  TCustomDrawGrid::HandleCreated();
  if (FSuppressPaint) {
    FSuppressPaint = false;
    repaint();
  }
}

void TReportListView::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  TCustomDrawGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
  repaint();
}

void TReportListView::SetSuppressPaint(bool Value) {
  FSuppressPaint = Value;
  if (!Value)
    repaint();
}

// Shared by the colour properties, which pass the field itself. Only the column-header colour,
// found by comparing addresses, is also pushed to the grid's fixed-cell colour. With
// OnlyWhenChanged and an equal value, neither repaint nor changeSetup runs.
void TReportListView::setColor(TColor &Field, TColor Value, bool OnlyWhenChanged) {
  if (OnlyWhenChanged && Field == Value)
    return;
  Field = Value;
  if (&Field == &FColHdColor)
    SetFixedColor(Value);
  repaint();
  changeSetup();
}

// Unlike setColor, this always repaints and reports a setup change, even when the value does not
// change.
void TReportListView::setInt(int32_t &Field, int32_t Value) {
  Field = Value;
  repaint();
  changeSetup();
}

void TReportListView::SetHighLightBold(bool Value) {
  FHiLgtBold = Value;
  repaint();
  changeSetup();
}

void TReportListView::SetEnabled(bool Value) {
  FEnabled = Value;
  TCustomDrawGrid::SetEnabled(Value);
  repaint();
}

// Catches enabled changes that reach the control without going through SetEnabled. FEnabled then
// follows the control's state, and the view repaints only when the state really differs.
void TReportListView::EnabledChanged() {
  TCustomDrawGrid::EnabledChanged();
  if (FEnabled != TControl::Enabled()) {
    FEnabled = TControl::Enabled();
    repaint();
  }
}

// ---- sizes -------------------------------------------------------------------------------

void TReportListView::resetColumnArrays(int32_t Count, bool KeepOld) {
  // The arrays always hold at least one entry, even for zero columns. With KeepOld, existing
  // entries stay and new ones are left-justified, not editable and not passwords. FColOrder is
  // reset to the identity order in both cases, so display position i shows column i.
  const size_t n = size_t(std::max(Count, 1));
  if (!KeepOld) {
    FColAlignment.assign(n, taLeftJustify);
    FColumnEditable.assign(n, false);
    FColumnIsPwd.assign(n, false);
  } else {
    FColAlignment.resize(n, taLeftJustify);
    FColumnEditable.resize(n, false);
    FColumnIsPwd.resize(n, false);
  }
  FColOrder.resize(n);
  for (size_t i = 0; i < n; ++i)
    FColOrder[i] = int32_t(i);
}

// With both headers visible, grid row 0 takes the common header height and row 1 the column header
// height. Otherwise row 0 takes whichever header is visible, or the default height if none is, and
// row 1 goes back to the default height.
void TReportListView::headerHeights() {
  const int32_t drh = DefaultRowHeight();
  if (FComHdVis && FColHdVis) {
    SetRowHeights(0, FComHdHgt);
    if (NrOfRows() >= 2)
      SetRowHeights(1, FColHdHgt);
  } else {
    SetRowHeights(0, FComHdVis ? FComHdHgt : FColHdVis ? FColHdHgt : drh);
    if (NrOfRows() >= 2)
      SetRowHeights(1, drh);
  }
}

// The grid always keeps at least one body row. For example, 2 head rows with 0 data rows give 3
// grid rows, of which 2 are fixed.
void TReportListView::applyRows() {
  const int32_t H = CountHeadRows();
  const int32_t rows = H + std::max(NrOfRows(), 1);
  // Fixed rows must stay below the row count at every step.
  if (FixedRows() >= rows)
    SetFixedRows(0);
  SetRowCount(rows);
  SetFixedRows(H);
  headerHeights();
}

void TReportListView::SetNrOfRows(int32_t n) {
  FRLData->SetNrRows(n);
  // The selection moves to cell (0, 0) before the row count changes, so it no longer refers to
  // rows that may be removed.
  SetSelection(TGridRect{0, 0, 0, 0});
  applyRows();
  repaint();
  changeSetup();
}

// The width of the old last column is read before the change. It is then given to that column and
// to every added one. Example: 3 columns with the last 80 wide, grown to 5, give columns 2, 3 and
// 4 a width of 80. When shrinking, the loop does not run.
void TReportListView::SetNrOfColumns(int32_t n) {
  const int32_t oldCount = ColCount();
  const int32_t w = TCustomDrawGrid::ColWidths(oldCount - 1);
  FRLData->SetNrCols(n);
  // Fixed columns must stay below the column count, so they drop to 0 before SetColCount.
  // applyFixedColumn then sets them back.
  if (FixedCols() >= NrOfColumns())
    SetFixedCols(0);
  SetColCount(NrOfColumns());
  applyFixedColumn();
  for (int32_t c = oldCount - 1; c < NrOfColumns(); ++c)
    TCustomDrawGrid::SetColWidths(c, w);
  resetColumnArrays(NrOfColumns(), true);
  // The view scrolls back to the first body row. The per-column arrays keep old entries, but the
  // column order is reset.
  TCustomDrawGrid::SetTopRow(FixedRows());
  repaint();
  changeSetup();
}

void TReportListView::SetCommonHeaderVisible(bool Value) {
  // Returns early when unchanged. Otherwise the number of head rows changes, so applyRows rebuilds
  // the fixed rows and their heights.
  if (Value == FComHdVis)
    return;
  FComHdVis = Value;
  applyRows();
  changed();
  repaint();
}

void TReportListView::SetColumnHeadersVisible(bool Value) {
  if (Value == FColHdVis)
    return;
  FColHdVis = Value;
  applyRows();
  changed();
  repaint();
}

void TReportListView::SetCommonHeaderHeight(int32_t Value) {
  // The height is clamped to 8 through 127, so 200 becomes 127 and 0 becomes 8.
  FComHdHgt = std::clamp(Value, 8, 127);
  headerHeights();
  changed();
  repaint();
}

void TReportListView::SetColumnHeadersHeight(int32_t Value) {
  FColHdHgt = std::clamp(Value, 8, 127);
  headerHeights();
  changed();
  repaint();
}

void TReportListView::SetDefaultColWidth(int32_t Value) {
  TCustomDrawGrid::SetDefaultColWidth(Value);
  repaint();
  changeSetup();
}

void TReportListView::SetDefaultRowHeight(int32_t Value) {
  TCustomDrawGrid::SetDefaultRowHeight(Value);
  // Header rows shown at the default height follow the new default.
  headerHeights();
  repaint();
  changeSetup();
}

// t is a 1-based data row; the grid row is t + H - 1. The result is clamped between the first and
// last data rows, and int64 avoids overflow for very large t. Example: H = 2 with 10 rows gives
// row 2 for t = 1 and row 11 for t = 50. With no rows, it gives row H.
void TReportListView::SetTopRow(int32_t t) {
  const int32_t H = CountHeadRows();
  const int64_t row = std::clamp<int64_t>(int64_t(t) + H - 1, H, std::max(H, H + NrOfRows() - 1));
  TCustomDrawGrid::SetTopRow(int32_t(row));
}

// c is clamped to the column count and kept right of the fixed columns, then made 0-based.
// Example: one fixed column with c = 1 gives max(1, 2) - 1 = 1.
void TReportListView::SetLeftCol(int32_t c) {
  c = std::min(c, NrOfColumns());
  TCustomDrawGrid::SetLeftCol(std::max(c, FixedCols() + 1) - 1);
}

// The first column is fixed only when at least one other column remains to scroll.
void TReportListView::applyFixedColumn() {
  SetFixedCols(FFixedColOne && ColCount() > 1 ? 1 : 0);
}

void TReportListView::SetFixedFirstColumn(bool Value) {
  FFixedColOne = Value;
  applyFixedColumn();
  changed();
  repaint();
}

// In every mode but 2, the selected flag is cleared on each row. Painting is suppressed meanwhile
// because each attribute change fires the store's OnChange and would repaint. Mode 0 also removes
// the grid selection. OnSelectedChange fires in every mode.
void TReportListView::SetRowSelectMode(int32_t m) {
  FRowSelectMode = m;
  if (m != 2) {
    const bool sp = FSuppressPaint;
    FSuppressPaint = true;
    for (int32_t r = 1; r <= NrOfRows(); ++r)
      FRLData->Strings->SetRowAttrib(r, FRLData->Strings->RowAttrib(r) & uint8_t(~rlaSelected));
    FSuppressPaint = sp;
  }
  if (m == 0)
    SetSelection(TGridRect{-1, -1, -1, -1});
  if (OnSelectedChange)
    OnSelectedChange(this);
  repaint();
}

// ---- texts and settings ------------------------------------------------------------------

void TReportListView::SetCommonHeader(const std::string &Value) {
  // Compares with the data's header, which is where the text is kept.
  if (Value == FRLData->CommonHeader())
    return;
  FRLData->SetCommonHeader(Value);
  changed();
  repaint();
}

void TReportListView::SetCommonHeaderAlignment(TAlignment Value) {
  if (Value == FHeaderAlignment)
    return;
  FHeaderAlignment = Value;
  changed();
  repaint();
}

void TReportListView::SetEmptyMessage(const std::string &Value) {
  if (Value == FEmptyMsg)
    return;
  FEmptyMsg = Value;
  repaint();
  changeSetup();
}

void TReportListView::SetSecondarySortColumn(int32_t Value) {
  // Accepted values run from -1 to the column count; others are ignored without a notice.
  if (Value < -1 || Value > NrOfColumns())
    return;
  FRLData->SetLastSortColumnSec(Value);
  changeSetup();
}

void TReportListView::SetCheckMarksReadOnly(bool Value) {
  if (Value == FROCheckMarks)
    return;
  FROCheckMarks = Value;
  repaint();
}

void TReportListView::SetShowEmptyCheckBoxes(bool Value) {
  if (Value == FShowEmptyCBx)
    return;
  FShowEmptyCBx = Value;
  repaint();
}

void TReportListView::SetInterRowIndicatorPos(int32_t Value) {
  if (Value == FInterRowIndi)
    return;
  FInterRowIndi = Value;
  repaint();
}

// ---- array properties --------------------------------------------------------------------

std::string TReportListView::Elem(int32_t Col, int32_t Row) const {
  // Only text changed by OnReadCell is cut to 255; text without a handler is returned whole.
  std::string t = FRLData->Elem(Col, Row);
  if (OnReadCell) {
    OnReadCell(const_cast<TReportListView *>(this), Col, Row, t);
    t = replist::CutToChars(t, 255);
  }
  return t;
}

bool TReportListView::ElemChecked(int32_t Col, int32_t Row) const {
  // Cells outside the grid, and columns whose check mode is cmNone, count as unchecked without
  // asking the data.
  if (!inCol(Col) || !inRow(Row) || FRLData->ColumnCheckMode(Col) == cmNone)
    return false;
  return FRLData->ElemChecked(Col, Row);
}

void TReportListView::SetElemChecked(int32_t Col, int32_t Row, bool Checked) {
  FRLData->SetElemChecked(Col, Row, Checked);
}

// The data's conversion error is raised again with the cell position and the raw text from the
// store.
long double TReportListView::AsNumber(int32_t Col, int32_t Row) const {
  try {
    return FRLData->AsNumber(Col, Row);
  } catch (const EZYRDStructError &) {
    throw EZYRDStructError("Class TReportListView: invalid numeric string: [" +
                           std::to_string(Col) + "," + std::to_string(Row) +
                           "]: " + FRLData->Strings->Elem(Col, Row));
  }
}

void TReportListView::SetHeader(int32_t Col, const std::string &Name) {
  if (!inCol(Col))
    return;
  FRLData->SetColName(Col, Name);
  changed();
  repaint();
}

void TReportListView::SetColumnFormat(int32_t Col, const std::string &Format) {
  if (!inCol(Col))
    return;
  FRLData->SetColumnFormat(Col, Format);
  changed();
  repaint();
}

void TReportListView::SetIsCheckedColumn(int32_t Col, bool Value) {
  if (!inCol(Col))
    return;
  FRLData->SetCheckedCol(Col, Value);
  changed();
  repaint();
}

void TReportListView::SetColumnCheckMode(int32_t Col, TCheckMode Mode) {
  if (!inCol(Col))
    return;
  FRLData->SetColCheckMode(Col, Mode);
  changed();
  repaint();
}

TAlignment TReportListView::ColumnAlignment(int32_t Col) const {
  // Col is 1-based and the vectors are 0-based. Out-of-range columns get the default value here
  // and are ignored by the setters.
  return inCol(Col) ? FColAlignment[size_t(Col - 1)] : taLeftJustify;
}

void TReportListView::SetColumnAlignment(int32_t Col, TAlignment Value) {
  if (!inCol(Col) || FColAlignment[size_t(Col - 1)] == Value)
    return;
  FColAlignment[size_t(Col - 1)] = Value;
  changed();
  repaint();
}

bool TReportListView::ColumnIsPwd(int32_t Col) const {
  return inCol(Col) && FColumnIsPwd[size_t(Col - 1)];
}

void TReportListView::SetColumnIsPwd(int32_t Col, bool Value) {
  if (!inCol(Col) || FColumnIsPwd[size_t(Col - 1)] == Value)
    return;
  FColumnIsPwd[size_t(Col - 1)] = Value;
  changed();
  repaint();
}

bool TReportListView::ColumnEditable(int32_t Col) const {
  return inCol(Col) && FColumnEditable[size_t(Col - 1)];
}

void TReportListView::SetColumnEditable(int32_t Col, bool Value) {
  if (inCol(Col))
    FColumnEditable[size_t(Col - 1)] = Value;
}

// Maps a 1-based display position to a 1-based column, or 0 when out of range.
int32_t TReportListView::ColumnOrder(int32_t Display) const {
  if (Display < 1 || Display > int32_t(FColOrder.size()))
    return 0;
  return FColOrder[size_t(Display - 1)] + 1;
}

bool TReportListView::ColumnSelected(int32_t Col) const {
  return inCol(Col) && (FRLData->Strings->ColAttrib(Col) & rlaSelected) != 0;
}

void TReportListView::SetColumnSelected(int32_t Col, bool Value) {
  if (!inCol(Col))
    return;
  const uint8_t a = FRLData->Strings->ColAttrib(Col);
  // Only the rlaSelected bit changes; other attribute bits stay.
  FRLData->Strings->SetColAttrib(Col, Value ? uint8_t(a | rlaSelected) : uint8_t(a & ~rlaSelected));
  if (OnSelectedChange)
    OnSelectedChange(this);
  repaint();
}

bool TReportListView::RowSelected(int32_t Row) const {
  return inRow(Row) && (FRLData->Strings->RowAttrib(Row) & rlaSelected) != 0;
}

void TReportListView::SetRowSelected(int32_t Row, bool Value) {
  if (!inRow(Row))
    return;
  const uint8_t a = FRLData->Strings->RowAttrib(Row);
  FRLData->Strings->SetRowAttrib(Row, Value ? uint8_t(a | rlaSelected) : uint8_t(a & ~rlaSelected));
  if (OnSelectedChange)
    OnSelectedChange(this);
  repaint();
}

bool TReportListView::RowEnabled(int32_t Row) const {
  return inRow(Row) && (FRLData->Strings->RowAttrib(Row) & rlaDisabled) == 0;
}

void TReportListView::SetRowEnabled(int32_t Row, bool Value) {
  if (!inRow(Row))
    return;
  const uint8_t a = FRLData->Strings->RowAttrib(Row);
  // The flag is inverted: enabling clears rlaDisabled. Enabled changes also fire OnSelectedChange.
  FRLData->Strings->SetRowAttrib(Row, Value ? uint8_t(a & ~rlaDisabled) : uint8_t(a | rlaDisabled));
  if (OnSelectedChange)
    OnSelectedChange(this);
  repaint();
}

// ---- rows --------------------------------------------------------------------------------

int32_t TReportListView::AddRow() {
  // Returns the new row's number, which equals the new row count.
  HideEditor();
  SetNrOfRows(NrOfRows() + 1);
  return NrOfRows();
}

// A Row inside the list is inserted there. A Row past the end appends and returns the new last
// row. A Row below 1 adds nothing and is returned as given. Sort columns are forgotten in all
// three cases.
int32_t TReportListView::InsertRow(int32_t Row) {
  HideEditor();
  const bool sp = FSuppressPaint;
  FSuppressPaint = true;
  if (Row >= 1 && Row <= NrOfRows()) {
    FRLData->Strings->InsertRow(Row); // the store grows by one row
    SetNrOfRows(NrOfRows() + 1);
  } else if (Row > NrOfRows()) {
    SetNrOfRows(NrOfRows() + 1);
    Row = NrOfRows();
  }
  FRLData->ForgetSortColumns();
  FSuppressPaint = sp;
  repaint();
  return Row;
}

void TReportListView::RemoveRow(int32_t Row) {
  if (!inRow(Row))
    return;
  HideEditor();
  const bool sp = FSuppressPaint;
  FSuppressPaint = true;
  // The data shrink first; applyRows then fits the grid's rows to them.
  FRLData->RemoveRow(Row);
  applyRows();
  changeSetup();
  FSuppressPaint = sp;
  repaint();
}

void TReportListView::RemoveEmptyRows() {
  HideEditor();
  const bool sp = FSuppressPaint;
  FSuppressPaint = true;
  FRLData->RemoveEmptyRows();
  applyRows();
  changeSetup();
  FSuppressPaint = sp;
  repaint();
}

void TReportListView::Fill(const std::string &Text) {
  HideEditor();
  const bool sp = FSuppressPaint;
  FSuppressPaint = true;
  FRLData->Fill(Text);
  FSuppressPaint = sp;
  repaint();
}

void TReportListView::Clear() {
  HideEditor();
  FRLData->Clear();
  resetColumnArrays(NrOfColumns(), false);
  repaint();
}

void TReportListView::sortData(int32_t Col, int32_t SecCol, bool Ascending) {
  // Only with a handler: without one the data compare the texts directly.
  if (OnBeforeSortExchange)
    FRLData->OnBeforeSortExchange = [this](TObject *, const std::string &In, std::string &Out) {
      // Tested again at each call, since this lambda stays installed on the data after the sort.
      if (OnBeforeSortExchange)
        OnBeforeSortExchange(this, In, Out);
    };
  else
    FRLData->OnBeforeSortExchange = nullptr;
  FRLData->Sort(Col, SecCol, Ascending);
}

void TReportListView::Sort(int32_t Col, int32_t SecCol, bool Ascending) {
  sortData(Col, SecCol, Ascending);
  repaint();
}

void TReportListView::UnSort() {
  FRLData->UnSort();
  repaint();
}

// ---- check marks -------------------------------------------------------------------------

void TReportListView::SetAllCheckmarksOfCol(int32_t Col, bool Checked) {
  // The same as the three-argument form over all rows, disabled ones included.
  SetAllCheckmarksOfCol(Col, Checked, false);
}

void TReportListView::SetAllCheckmarksOfCol(int32_t Col, bool Checked, bool EnabledRowsOnly) {
  const bool sp = FSuppressPaint;
  FSuppressPaint = true;
  FRLData->SetAllCheckmarksOfColIntern(Col, Checked, EnabledRowsOnly);
  FSuppressPaint = sp;
  repaint();
}

void TReportListView::InvertAllCheckmarksOfCol(int32_t Col) { InvertAllCheckmarksOfCol(Col, false); }

void TReportListView::InvertAllCheckmarksOfCol(int32_t Col, bool EnabledRowsOnly) {
  const bool sp = FSuppressPaint;
  FSuppressPaint = true;
  FRLData->InvertAllCheckmarksOfColIntern(Col, EnabledRowsOnly);
  FSuppressPaint = sp;
  repaint();
}

// Only enabled rows count; each true test adds 1.
int32_t TReportListView::CountCheckedElemsInCol(int32_t Col) const {
  int32_t n = 0;
  for (int32_t r = 1; r <= NrOfRows(); ++r)
    n += RowEnabled(r) && ElemChecked(Col, r);
  return n;
}

// ---- files -------------------------------------------------------------------------------

namespace {
// Runs Read with painting suppressed, then fits the grid to the data and
// paints once (unless painting was suppressed before).
template <class F> auto readThenAdjust(TReportListView &V, bool &Suppress, F Read) {
  // Setting the column and row counts to their current values fits the grid, the per-column arrays
  // and the header rows to whatever Read left in the data. The flag is restored before the
  // caller's single repaint.
  const bool sp = Suppress;
  Suppress = true;
  auto result = Read();
  V.SetNrOfColumns(V.NrOfColumns());
  V.SetNrOfRows(V.NrOfRows());
  Suppress = sp;
  return result;
}
} // namespace

// The grid is fitted to the data whether or not the read succeeds.
bool TReportListView::LoadFromXMLFile(const std::string &FName, const std::string &ID) {
  const bool ok = readThenAdjust(*this, FSuppressPaint,
                                 [&] { return FRLData->LoadFromXMLFile(FName, ID); });
  repaint();
  return ok;
}

bool TReportListView::ReadFromOpenXMLFile(TextFile &F, const std::string &ID) {
  const bool ok = readThenAdjust(*this, FSuppressPaint,
                                 [&] { return FRLData->ReadFromOpenXMLFile(F, ID); });
  repaint();
  return ok;
}

bool TReportListView::ReadFromXMLStream(TStream &Stream, const std::string &ID) {
  const bool ok = readThenAdjust(*this, FSuppressPaint,
                                 [&] { return FRLData->ReadFromXMLStream(Stream, ID); });
  repaint();
  return ok;
}

bool TReportListView::ReadFromXMLString(const std::string &XMLText, const std::string &ID) {
  const bool ok = readThenAdjust(*this, FSuppressPaint,
                                 [&] { return FRLData->ReadFromXMLString(XMLText, ID); });
  repaint();
  return ok;
}

// Returns the number of rows taken from the data's import, which excludes a header line.
int32_t TReportListView::ImportCSV(const std::string &FName, TCSVDelimiters Delimiter,
                                   bool HeaderLine) {
  const int32_t n = readThenAdjust(*this, FSuppressPaint, [&] {
    return FRLData->ImportCSV(FName, Delimiter, HeaderLine);
  });
  repaint();
  return n;
}

int32_t TReportListView::LoadLinesFromFile(int32_t Col, int32_t FirstRow,
                                           const std::string &FName) {
  const int32_t n = readThenAdjust(*this, FSuppressPaint, [&] {
    return FRLData->LoadLinesFromFile(Col, FirstRow, FName);
  });
  repaint();
  return n;
}

// ---- copying -----------------------------------------------------------------------------

void TReportListView::Assign(const TPersistent *Source) {
  // A source that is not a report list view goes to the grid's own Assign.
  const auto *s = dynamic_cast<const TReportListView *>(Source);
  if (s == nullptr) {
    TCustomDrawGrid::Assign(Source);
    return;
  }
  FAutoAdvance = s->FAutoAdvance;
  FLastMousePosX = s->FLastMousePosX;
  FLastMousePosY = s->FLastMousePosY;
  // Handlers are copied as they are, so both views then call the same functions.
  OnChange = s->OnChange;
  OnChangeSetup = s->OnChangeSetup;
  OnSelectedChange = s->OnSelectedChange;
  FSelectAnchor = s->FSelectAnchor;
  FRowSelectMode = s->FRowSelectMode;
  FSortEnabled = s->FSortEnabled;
  FEnabled = s->FEnabled;
  OnCheckedChange = s->OnCheckedChange;
  OnBeforeCheckedChange = s->OnBeforeCheckedChange;
  OnGetEditText = s->OnGetEditText;
  OnSetEditText = s->OnSetEditText;
  FSelRowColor = s->FSelRowColor;
  FSelRowTextColor = s->FSelRowTextColor;
  FSelColColor = s->FSelColColor;
  FSelColTextColor = s->FSelColTextColor;
  FSelBothColor = s->FSelBothColor;
  FSelBothTextColor = s->FSelBothTextColor;
  FHiLgtColor = s->FHiLgtColor;
  FHiLgtTextColor = s->FHiLgtTextColor;
  FColorNormal = s->FColorNormal;
  FRColorNormal = s->FRColorNormal;
  FRColorShaded = s->FRColorShaded;
  FColHdColor = s->FColHdColor;
  FColHdTxtColor = s->FColHdTxtColor;
  FComHdColor = s->FComHdColor;
  FComHdTxtColor = s->FComHdTxtColor;
  FDisabledTextColor = s->FDisabledTextColor;
  FDisabledBkgdColor = s->FDisabledBkgdColor;
  FColorEmptyMsg = s->FColorEmptyMsg;
  FEmptyMsg = s->FEmptyMsg;
  FHiLgtRow = s->FHiLgtRow;
  FHiLgtColumn = s->FHiLgtColumn;
  FHiLgtBold = s->FHiLgtBold;
  // The source's suppression state is copied here and is what is restored after the data copy.
  FSuppressPaint = s->FSuppressPaint;
  FRowColPattern = s->FRowColPattern;
  FHeaderAlignment = s->FHeaderAlignment;
  FComHdVis = s->FComHdVis;
  FColHdVis = s->FColHdVis;
  FComHdHgt = s->FComHdHgt;
  FColHdHgt = s->FColHdHgt;
  FShowEmptyCBx = s->FShowEmptyCBx;
  FROCheckMarks = s->FROCheckMarks;
  OnBeforeFilter = s->OnBeforeFilter;
  OnBeforeRenderCell = s->OnBeforeRenderCell;
  OnCursorKeyAction = s->OnCursorKeyAction;
  OnReadCell = s->OnReadCell;
  OnBeforeSortExchange = s->OnBeforeSortExchange;
  OnBeforeHTMLExport = s->OnBeforeHTMLExport;
  OnPercentDone = s->OnPercentDone;
  OnMouseWheelDown = s->OnMouseWheelDown;
  OnMouseWheelUp = s->OnMouseWheelUp;
  FInterRowIndi = s->FInterRowIndi;
  FInterRowColor = s->FInterRowColor;
  FInterRowWidth = s->FInterRowWidth;
  const bool sp = FSuppressPaint;
  FSuppressPaint = true;
  // hookData must follow the data copy, so that the data's events lead to this view again.
  FRLData->Assign(s->FRLData.get());
  hookData();
  // As in SetNrOfColumns, fixed columns drop before the column count changes. The first-column
  // setting is applied only after the rows are rebuilt.
  if (FixedCols() >= NrOfColumns())
    SetFixedCols(0);
  SetColCount(NrOfColumns());
  applyRows();
  FFixedColOne = s->FFixedColOne;
  applyFixedColumn();
  SetFixedColor(FColHdColor);
  // The column arrays, order included, are taken from the source last, replacing what the size
  // changes left.
  FColAlignment = s->FColAlignment;
  FColumnIsPwd = s->FColumnIsPwd;
  FColumnEditable = s->FColumnEditable;
  FColOrder = s->FColOrder;
  FSuppressPaint = sp;
  repaint();
}

} // namespace zyr
