// The table editor: construction, the table's events, the grid layout,
// properties, structure and mark operations and the change reports.
#include <algorithm>
#include <new>
#include <stdexcept>

#include "base/ZYR_stringl.h"
#include "widgets/ZYR_ntabed_p.h"

namespace zyr {

// Defined out of line so that the class's virtual table is emitted in this file.
EZYRNTabedError::~EZYRNTabedError() = default;

namespace {
const char *const kNoMemory = "not enough memory on heap";
constexpr int32_t kRowNameWidth = 80;
// Decimal places given to every column at creation and on Clear, and to a new column when the
// editor has no decimals to copy.
constexpr int8_t kNewDecimals = 3;
} // namespace

// The grid starts with two fixed columns, row names and row attributes, matching FColOffset 1. The
// table takes the grid's remaining columns and every row but the name row. The suppression keeps
// this setup from painting or reporting.
TNTabEd::TNTabEd(TComponent *AOwner) : TCustomGrid(AOwner) {
  InternalSuppress hold(this);
  SetFixedCols(2);
  TCustomGrid::SetColWidths(1, FClassColWidth);
  TCustomGrid::SetColWidths(0, kRowNameWidth);
  FOwnData = std::make_unique<TDataTable>(nullptr);
  Data = FOwnData.get();
  Data->Resize(ColCount() - 2, RowCount() - 1);
  Data->DataMatrix()->Fill(0.0);
  try {
    FDecP.assign(size_t(Data->NrOfColumns()), kNewDecimals);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRNTabedError>(this, "failed to initialize table editor (out of memory)");
  }
  // The table is hooked only after its first resize, so that resize does not reach tableResized;
  // FDecP is filled directly instead.
  hookTable(Data);
  SetColor(FColorBkgnd);
  SetFixedColor(FColorFixed);
  TGridOptions opts = Options();
  opts.Include(goEditing);
  SetOptions(opts);
  Canvas()->SetFont(Font());
  buildMenus();
}

TNTabEd::~TNTabEd() {
  // An open edit is dropped: nothing may be stored while the editor goes.
  if (InplaceEditor() != nullptr)
    InplaceEditor()->SetModified(false);
  // Only an outside table is unhooked and loses its free notification, so it no longer calls into
  // or notifies the editor that is going. The editor's own table is freed by FOwnData.
  if (FExtMatAssigned) {
    unhookTable(Data);
    RemoveFreeNotification(Data);
  }
  // Data is cleared before the own table is freed, so it never points at a freed table.
  Data = nullptr;
  FOwnData.reset();
}

// ---- the table's events --------------------------------------------------------------

void TNTabEd::hookTable(TDataTable *Table) {
  // Each reporting event repaints and reports, unless the editor's own
  // setter is at work and reports once itself.
  auto reporter = [this](TChangeKind Kind, TNotifyEvent TNTabEd::*Event) {
    // Event is a member pointer that is read when the table fires, so a handler the program
    // assigns after hooking is still reached. FTableMute above 0 means a TableMute is held and its
    // caller reports once itself.
    return [this, Kind, Event](TObject *) {
      if (FTableMute > 0)
        return;
      repaint();
      report(Kind, this->*Event);
    };
  };
  Table->OnChange = reporter(ckData, &TNTabEd::OnChange);
  Table->OnChangeSetup = reporter(ckSetup, &TNTabEd::OnChangeSetup);
  Table->OnChangeNames = reporter(ckHeading, &TNTabEd::OnHeadingChanged);
  Table->OnChangeAttrib = reporter(ckAttrib, &TNTabEd::OnAttributeChanged);
  Table->OnChangeCellState = reporter(ckCellStates, &TNTabEd::OnCellStateChanged);
  // Progress is passed on with the editor as sender; no suppression applies to it.
  Table->OnPercentDone = [this](TObject *, int32_t PercentDone) {
    if (OnPercentDone)
      OnPercentDone(this, PercentDone);
  };
  // Only the column counts are used; the grid takes its row count from the table in applyGridSize.
  Table->OnResize = [this](TObject *, int32_t OldColumns, int32_t, int32_t NewColumns,
                           int32_t NewRows) { tableResized(OldColumns, NewColumns, NewRows); };
  Table->OnSortExchange = [this](TObject *, uint8_t ExchgWhat, int32_t Index1, int32_t Index2,
                                 int32_t, int32_t) { tableSortExchange(ExchgWhat, Index1, Index2); };
}

// Clears every handler that hookTable set.
void TNTabEd::unhookTable(TDataTable *Table) {
  Table->OnChange = nullptr;
  Table->OnChangeSetup = nullptr;
  Table->OnChangeNames = nullptr;
  Table->OnChangeAttrib = nullptr;
  Table->OnChangeCellState = nullptr;
  Table->OnPercentDone = nullptr;
  Table->OnResize = nullptr;
  Table->OnSortExchange = nullptr;
}

void TNTabEd::tableResized(int32_t OldColumns, int32_t NewColumns, int32_t NewRows) {
  (void)NewRows;
  // The width of the last grid column is read before the grid resizes. Example: 3 columns grow to
  // 5 with FColOffset 1. Grid columns 4..6 take that width: 4 is the old last column, and 5 and 6
  // are new. When the table shrinks, the loop does not run.
  const int32_t w = TCustomGrid::ColWidths(ColCount() - 1);
  resizeDecimals(OldColumns, NewColumns);
  applyGridSize();
  for (int32_t g = OldColumns + FColOffset; g <= NewColumns + FColOffset; ++g)
    if (g > FColOffset)
      TCustomGrid::SetColWidths(g, w);
  repaint();
}

void TNTabEd::resizeDecimals(int32_t OldColumns, int32_t NewColumns) {
  (void)OldColumns;
  // New columns copy the last column's decimals; a first column gets 3.
  const int8_t last = FDecP.empty() ? kNewDecimals : FDecP.back();
  // The fill value is read before the resize. Example: {2, 5} grown to 4 columns gives {2, 5, 5,
  // 5}. A negative count empties the vector.
  try {
    FDecP.resize(size_t(std::max(NewColumns, 0)), last);
  } catch (const std::bad_alloc &) {
    // A bad_alloc and a length_error both leave FDecP unchanged and raise the same editor error.
    RaiseError<EZYRNTabedError>(this, kNoMemory);
  } catch (const std::length_error &) {
    RaiseError<EZYRNTabedError>(this, kNoMemory);
  }
}

// Each count is the table's count, plus the attribute line when it is shown, plus the name line.
// Example: 0 columns with FColOffset 1 gives ColCount 2, and min(2, 1) leaves only 1 fixed column.
void TNTabEd::applyGridSize() {
  SetColCount(Data->NrOfColumns() + FColOffset + 1);
  SetRowCount(Data->NrOfRows() + FRowOffset + 1);
  // A table without columns (rows) leaves the grid no room for every
  // fixed line: the grid keeps as many as it can.
  SetFixedCols(std::min(1 + FColOffset, ColCount() - 1));
  SetFixedRows(std::min(1 + FRowOffset, RowCount() - 1));
}

void TNTabEd::Notification(TComponent *AComponent, TOperation Operation) {
  TCustomGrid::Notification(AComponent, Operation);
  // The base grid is notified first. Only the removal of the outside table shown in Data goes on
  // from here.
  if (Operation != opRemove || !FExtMatAssigned || AComponent != Data)
    return;
  // The outside table is going (only its component part is left): back to
  // a table of the editor's own, of the size the grid shows, holding 0.
  const int32_t cols = std::max(0, ColCount() - FColOffset - 1);
  const int32_t rows = std::max(0, RowCount() - FRowOffset - 1);
  FExtMatAssigned = false;
  try {
    FOwnData = std::make_unique<TDataTable>(nullptr);
    FOwnData->Resize(cols, rows);
  } catch (const std::exception &) {
    FOwnData = std::make_unique<TDataTable>(nullptr);
  }
  Data = FOwnData.get();
  // The table that is going is not unhooked: only its component part is left.
  hookTable(Data);
  // An open edit belonged to the table that is gone: dropped, not stored.
  if (InplaceEditor() != nullptr)
    InplaceEditor()->SetModified(false);
  HideEditor();
  try {
    resizeDecimals(int32_t(FDecP.size()), Data->NrOfColumns());
  } catch (const EZYRNTabedError &) {
    // Nothing may leave a destructor's notification: the decimals keep
    // their old count and the getters stay within it.
  }
  applyGridSize();
  repaint();
  // One setup report after the grid has been rebuilt around the new table.
  ChangedSetup();
}

// ---- painting and reports ----------------------------------------------------------------

// Changes are gathered into one paint: it runs when the shown control's
// turn comes in the event loop, or when somebody asks for its picture. A
// bulk load of 10^5 rows then paints once, not once per value.
void TNTabEd::repaint() {
  if (!suppressed())
    Invalidate();
}

void TNTabEd::report(TChangeKind Kind, const TNotifyEvent &Event) {
  // Under the editor's own suppression a report is dropped, not withheld: the operation that holds
  // it reports afterwards. Under SuppressPaint its kind is remembered instead; for example
  // ckLayout (4) sets bit 0x10.
  if (FInternSuppPaint > 0)
    return;
  if (FSuppressPaint) {
    FPending |= uint8_t(1u << Kind);
    return;
  }
  if (Event)
    Event(this);
}

void TNTabEd::ChangedData() { report(ckData, OnChange); }
void TNTabEd::ChangedSetup() { report(ckSetup, OnChangeSetup); }
void TNTabEd::ChangedHeading() { report(ckHeading, OnHeadingChanged); }
void TNTabEd::ChangedAttrib() { report(ckAttrib, OnAttributeChanged); }
void TNTabEd::ChangedLayout() { report(ckLayout, OnLayoutChanged); }
void TNTabEd::ChangedCellStates() { report(ckCellStates, OnCellStateChanged); }

void TNTabEd::ChangedSelection() {
  // The selection is recorded even while reports are suppressed.
  FOldSel = Selection();
  if (!suppressed() && OnSelectionChanged)
    OnSelectionChanged(this);
}

void TNTabEd::SetSuppressPaint(bool Value) {
  // Setting the same value returns early, so pending reports are never flushed twice.
  if (Value == FSuppressPaint)
    return;
  FSuppressPaint = Value;
  if (Value)
    return;
  repaint();
  // What was withheld is reported once per kind, in a fixed order.
  const uint8_t pending = FPending;
  FPending = 0;
  // The array must follow the order of TChangeKind, because k indexes both.
  const TNotifyEvent TNTabEd::*events[] = {&TNTabEd::OnChange,         &TNTabEd::OnChangeSetup,
                                           &TNTabEd::OnHeadingChanged, &TNTabEd::OnAttributeChanged,
                                           &TNTabEd::OnLayoutChanged,  &TNTabEd::OnCellStateChanged};
  for (uint8_t k = ckData; k <= ckCellStates; ++k)
    if ((pending & (1u << k)) != 0)
      report(TChangeKind(k), this->*events[k]);
}

// ---- layout ---------------------------------------------------------------------------

// A table the grid cannot show (a column and row per cell, and the
// headings) is refused before the table changes.
void TNTabEd::checkShown(const char *Property, int32_t Value, int64_t Cols, int64_t Rows) const {
  // Negative counts count as 0. The sums use int64_t so that column + offset + 1 cannot overflow
  // before the check.
  CheckCells(Property, Value, std::max<int64_t>(Cols, 0) + FColOffset + 1,
             std::max<int64_t>(Rows, 0) + FRowOffset + 1);
}

void TNTabEd::SetNrOfColumns(int32_t Value) {
  // The size is checked first, so a refused size changes neither the table nor the grid.
  checkShown("NrOfColumns", Value, Value, NrOfRows());
  {
    InternalSuppress hold(this);
    // The resize handler's repaint and reports are held, so the change paints once and reports one
    // setup change below.
    Data->SetNrOfColumns(Value); // the resize handler adjusts the grid
  }
  repaint();
  ChangedSetup();
}

void TNTabEd::SetNrOfRows(int32_t Value) {
  checkShown("NrOfRows", Value, NrOfColumns(), Value);
  {
    InternalSuppress hold(this);
    Data->SetNrOfRows(Value);
  }
  repaint();
  ChangedSetup();
}

void TNTabEd::Redimension(int32_t NrCols, int32_t NrRows) {
  // Both counts are checked under the property name NrOfColumns.
  checkShown("NrOfColumns", NrCols, NrCols, NrRows);
  {
    InternalSuppress hold(this);
    Data->Resize(NrCols, NrRows);
  }
  ChangedSetup();
  repaint();
}

void TNTabEd::setAttribLine(bool Rows, bool Value) {
  // offset points at FRowOffset for the attribute row and at FColOffset for the attribute column.
  int32_t &offset = Rows ? FRowOffset : FColOffset;
  // Returns early when the line is already in the requested state.
  if (Value == (offset >= 1))
    return;
  auto count = [&] { return Rows ? RowCount() : ColCount(); };
  auto size = [&](int32_t g) { return Rows ? RowHeights(g) : TCustomGrid::ColWidths(g); };
  auto setSize = [&](int32_t g, int32_t v) {
    if (Rows)
      SetRowHeights(g, v);
    else
      TCustomGrid::SetColWidths(g, v);
  };
  {
    InternalSuppress hold(this);
    // The lines behind the attribute line keep their sizes as they move.
    if (Value) {
      offset = 1;
      if (Rows)
        SetRowCount(Data->NrOfRows() + 2);
      else
        SetColCount(Data->NrOfColumns() + 2);
      for (int32_t g = count() - 1; g >= 2; --g)
        setSize(g, size(g - 1));
      setSize(1, Rows ? RowHeights(0) : FClassColWidth);
    } else {
      offset = 0;
      // Hiding moves sizes from front to back while the last line still exists; applyGridSize then
      // drops it. Example: with 3 columns, grid columns 1..3 take the widths of 2..4, and ColCount
      // falls from 5 to 4.
      for (int32_t g = 1; g <= count() - 2; ++g)
        setSize(g, size(g + 1));
    }
    applyGridSize();
  }
  repaint();
  ChangedLayout();
}

void TNTabEd::SetAttribRowVisible(bool Value) { setAttribLine(false, Value); }
void TNTabEd::SetAttribColVisible(bool Value) { setAttribLine(true, Value); }

void TNTabEd::SetDefaultColWidth(int32_t Value) {
  // The base setter gives every column Value, so the name and attribute columns are restored
  // afterwards.
  TCustomGrid::SetDefaultColWidth(Value);
  TCustomGrid::SetColWidths(0, kRowNameWidth);
  if (AttribRowVisible())
    TCustomGrid::SetColWidths(1, FClassColWidth);
  ChangedLayout();
}

int32_t TNTabEd::ColWidths(int32_t Index) const {
  if (Index < 0)
    return AttribRowVisible() ? TCustomGrid::ColWidths(1) : 0;
  if (Index == 0)
    return TCustomGrid::ColWidths(0);
  // Returns 0 for a column past the table's end.
  return Index <= NrOfColumns() ? TCustomGrid::ColWidths(Index + FColOffset) : 0;
}

void TNTabEd::SetColWidths(int32_t Index, int32_t Value) {
  if (Index < 0) {
    if (AttribRowVisible()) {
      FClassColWidth = Value;
      TCustomGrid::SetColWidths(1, Value);
    }
  } else if (Index == 0) {
    TCustomGrid::SetColWidths(0, Value);
  } else if (Index <= NrOfColumns()) {
    TCustomGrid::SetColWidths(Index + FColOffset, Value);
  }
  ChangedLayout();
}

namespace {
// Table column or row Value (1..Count, any int held there) as a grid index.
int32_t gridLine(int32_t Value, int32_t Offset, int32_t Count) {
  // The sum uses int64_t so any int can be passed; Count is at least 1 so the range is never
  // empty. Example: Value 0, Offset 1, Count 3 gives clamp(1, 2, 4) = 2, the grid index of table
  // column 1.
  return int32_t(std::clamp<int64_t>(int64_t(Value) + Offset, int64_t(Offset) + 1,
                                     int64_t(Offset) + std::max(1, Count)));
}
} // namespace

void TNTabEd::SetLeftCol(int32_t Value) {
  TCustomGrid::SetLeftCol(gridLine(Value, FColOffset, NrOfColumns()));
}

void TNTabEd::SetTopRow(int32_t Value) {
  TCustomGrid::SetTopRow(gridLine(Value, FRowOffset, NrOfRows()));
  // Invalidates even while suppression is on.
  Invalidate();
}

void TNTabEd::SetNumWidth(int32_t Value) {
  if (Value >= 1 && Value <= 20) {
    FNumWidth = Value;
    repaint();
  }
  // Layout is reported even when Value is refused.
  ChangedLayout();
}

void TNTabEd::SetOptimizeRowHeight(bool Value) {
  if (Value == FOptRowHeight)
    return;
  FOptRowHeight = Value;
  fitRowHeight();
  repaint();
}

int32_t TNTabEd::AutoRowHeight(int32_t RowNr, int32_t Addon) {
  Canvas()->SetFont(Font());
  // The height comes from one fixed sample text in the current font. A table row past NrOfRows is
  // left unchanged, but h is still returned.
  const int32_t h = std::max(8, Canvas()->TextHeight("9GMg\xC3\x9C$\xC2\xA7[{|") + Addon + 2);
  if (RowNr >= 1) {
    if (RowNr <= NrOfRows())
      SetRowHeights(RowNr + FRowOffset, h);
  } else if (RowNr == 0) {
    SetRowHeights(0, h);
  } else if (AttribColVisible()) {
    SetRowHeights(1, h);
  }
  return h;
}

int32_t TNTabEd::AutoColWidth(int32_t ColNr, bool IncludeHeader, int32_t Addon) {
  TCanvas *k = Canvas();
  k->SetFont(Font());
  int32_t w = 0;
  auto widest = [&](const std::string &Text) { w = std::max(w, k->TextWidth(Text)); };
  // -1 measures a fixed text only. Any other negative ColNr measures nothing, yet SetColWidths
  // still treats it as the attribute column.
  if (ColNr == -1) {
    widest(IncludeHeader ? "Attrib" : "255");
  } else if (ColNr == 0) {
    widest("999:9999");
    for (int32_t r = 1; r <= NrOfRows(); ++r)
      widest(Data->GetRowName(r));
  } else if (ColNr >= 1 && ColNr <= NrOfColumns()) {
    if (IncludeHeader)
      widest(Data->GetColName(ColNr));
    widest(std::to_string(Data->GetColAttrib(ColNr)));
    // Values are measured as they are formatted for display, with this column's decimals and
    // NumWidth.
    const int32_t dec = Precision(ColNr);
    for (int32_t r = 1; r <= NrOfRows(); ++r)
      widest(FormatData(Data->GetElem(ColNr, r), FNumWidth, dec));
  }
  // Example: a widest text of 40 with Addon 2 gives a width of 50.
  const int32_t width = std::max(4, w + Addon + 8);
  SetColWidths(ColNr, width);
  return width;
}

// ---- behaviour ---------------------------------------------------------------------------

void TNTabEd::setEditing(bool Value) {
  TGridOptions opts = Options();
  if (Value)
    opts.Include(goEditing);
  else
    opts.Exclude(goEditing);
  SetOptions(opts);
}

void TNTabEd::SetDataReadOnly(bool Value) {
  if (Value == FReadOnly)
    return;
  FReadOnly = Value;
  // The open editor is hidden before editing is switched off.
  if (Value)
    HideEditor();
  setEditing(!Value);
  ChangedSetup();
}

void TNTabEd::SetNomEditDropDownCount(int32_t Value) {
  FDropdownCount = Value;
  // The count is stored for later lists; it is applied now only when the current in-place editor
  // is a list.
  if (auto *list = dynamic_cast<TInplaceEditList *>(InplaceEditor()))
    list->SetDropDownRows(Value);
}

void TNTabEd::SetComment(const std::string &Value) {
  {
    // The table's own change report is muted, so the single ChangedData below is the only report.
    // Nothing is repainted.
    TableMute mute(this);
    Data->SetFComment(Value);
  }
  ChangedData();
}

// ---- colours ----------------------------------------------------------------------------

void TNTabEd::SetColorBackground(TColor Value) {
  FColorBkgnd = Value;
  SetColor(Value);
}

void TNTabEd::SetColorFixed(TColor Value) {
  FColorFixed = Value;
  SetFixedColor(Value);
}

void TNTabEd::setLayoutColor(TColor &Field, TColor Value) {
  // Reports the layout change even when the colour is unchanged.
  Field = Value;
  repaint();
  ChangedLayout();
}

void TNTabEd::SetBoldMarks(bool Value) {
  if (Value == FBoldMarks)
    return;
  FBoldMarks = Value;
  repaint();
  ChangedLayout();
}

void TNTabEd::SetBoldSelHeads(bool Value) {
  if (Value == FBoldSelHeads)
    return;
  FBoldSelHeads = Value;
  repaint();
  ChangedLayout();
}

// ---- cells -------------------------------------------------------------------------------

void TNTabEd::SetCellState(int32_t ACol, int32_t ARow, uint8_t Value) {
  {
    TableMute mute(this);
    // The table's cell-state report is muted; the editor repaints and reports once itself.
    Data->SetCellState(ACol, ARow, Value);
  }
  repaint();
  ChangedCellStates();
}

bool TNTabEd::ElemMarkedA(int32_t ACol, int32_t ARow) const {
  return (Data->GetCellState(ACol, ARow) & dtsMarkA) != 0;
}

bool TNTabEd::ElemMarkedB(int32_t ACol, int32_t ARow) const {
  return (Data->GetCellState(ACol, ARow) & dtsMarkB) != 0;
}

bool TNTabEd::IsNumber(int32_t ACol, int32_t ARow) const {
  // A cell counts as a number only when neither its NaN bit nor its empty bit is set.
  return (Data->GetCellState(ACol, ARow) & (dtsNaN | dtsEmpty)) == 0;
}

bool TNTabEd::IsEmpty(int32_t ACol, int32_t ARow) const {
  return (Data->GetCellState(ACol, ARow) & dtsEmpty) != 0;
}

void TNTabEd::setBit(int32_t ACol, int32_t ARow, uint8_t Bit, bool Value) {
  TableMute mute(this);
  const uint8_t s = Data->GetCellState(ACol, ARow);
  // Read-modify-write leaves the other bits alone. Example: state 0b0110 with Bit 0b0010 cleared
  // gives 0b0100.
  Data->SetCellState(ACol, ARow, Value ? uint8_t(s | Bit) : uint8_t(s & ~Bit));
}

void TNTabEd::SetElemMarkedA(int32_t ACol, int32_t ARow, bool Value) {
  setBit(ACol, ARow, dtsMarkA, Value);
  repaint();
  ChangedCellStates();
}

void TNTabEd::SetElemMarkedB(int32_t ACol, int32_t ARow, bool Value) {
  setBit(ACol, ARow, dtsMarkB, Value);
  repaint();
  ChangedCellStates();
}

void TNTabEd::SetIsEmpty(int32_t ACol, int32_t ARow, bool Value) {
  setBit(ACol, ARow, dtsEmpty, Value);
  // Only reports, with no repaint.
  ChangedCellStates();
}

int8_t TNTabEd::Precision(int32_t ColNr) const {
  // Checked against FDecP's size rather than NrOfColumns, because FDecP keeps its old length after
  // a failed resize.
  return ColNr >= 1 && ColNr <= int32_t(FDecP.size()) ? FDecP[size_t(ColNr - 1)] : 0;
}

void TNTabEd::SetPrecision(int32_t ColNr, int32_t Value) {
  if (ColNr < 1 || ColNr > int32_t(FDecP.size()))
    return;
  // Example: 15 is stored as 10, and -7 as -1.
  FDecP[size_t(ColNr - 1)] = int8_t(std::clamp(Value, -1, 10));
  repaint();
  ChangedLayout();
}

int32_t TNTabEd::FindColIndex(const TDTNameStr &ColID) const {
  // Returns the first match; 0 means not found, since column indices start at 1.
  for (int32_t c = 1; c <= NrOfColumns(); ++c)
    if (Data->GetColName(c) == ColID)
      return c;
  return 0;
}

int32_t TNTabEd::FindRowIndex(const TDTNameStr &RowID) const {
  for (int32_t r = 1; r <= NrOfRows(); ++r)
    if (Data->GetRowName(r) == RowID)
      return r;
  return 0;
}

// ---- structure ------------------------------------------------------------------------------

void TNTabEd::InsertRow(int32_t ix) {
  // ix may be NrOfRows + 1, which appends a row.
  if (ix < 1 || ix > NrOfRows() + 1)
    return;
  // The table's reports are withheld while the guard lives; they fire once each when it ends,
  // unless SuppressPaint was already on.
  PaintSuppress hold(this);
  Data->InsertRow(ix);
}

void TNTabEd::InsertColumn(int32_t ix) {
  if (ix < 1 || ix > NrOfColumns() + 1)
    return;
  PaintSuppress hold(this);
  Data->InsertColumn(ix);
  // The resize appended the new column's decimals (those of the last
  // column): they move to the inserted column, the others move along.
  if (int32_t(FDecP.size()) >= ix)
    std::rotate(FDecP.begin() + (ix - 1), FDecP.end() - 1, FDecP.end());
}

void TNTabEd::RemoveRow(int32_t ix) {
  // At least one row always remains.
  if (ix < 1 || ix > NrOfRows() || NrOfRows() < 2)
    return;
  // An open edit is closed before the cells move, so its cell is not mixed up with the next row.
  HideEditor();
  PaintSuppress hold(this);
  Data->RemoveRow(ix);
}

void TNTabEd::RemoveColumn(int32_t ix) {
  if (ix < 1 || ix > NrOfColumns() || NrOfColumns() < 2)
    return;
  HideEditor();
  PaintSuppress hold(this);
  // The decimals of the columns behind move along with them.
  FDecP.erase(FDecP.begin() + (ix - 1));
  FDecP.push_back(FDecP.back());
  Data->RemoveColumn(ix);
}

void TNTabEd::MirrorColumns() {
  PaintSuppress hold(this);
  Data->MirrorColumns();
  // The decimals travel with their columns.
  std::reverse(FDecP.begin(), FDecP.end());
}

void TNTabEd::MirrorRows() {
  PaintSuppress hold(this);
  Data->MirrorRows();
}

void TNTabEd::Clear() {
  PaintSuppress hold(this);
  Data->Clear(); // names every column "C-i" and every row "R-j"
  std::fill(FDecP.begin(), FDecP.end(), kNewDecimals);
  // Resetting the decimals is not a table change, so it is reported here.
  ChangedLayout();
}

int32_t TNTabEd::FillMarkedCells(double Value, uint8_t Statemask) {
  // The field is set directly, so pending reports from before are not flushed yet.
  FSuppressPaint = true;
  int32_t n = 0;
  try {
    n = Data->FillMarkedCells(Value, Statemask);
  } catch (...) {
    // On an exception, SuppressPaint goes off without flushing; pending bits stay recorded.
    FSuppressPaint = false;
    throw;
  }
  FSuppressPaint = true; // a handler may have switched it: off reports below
  SetSuppressPaint(false);
  return n;
}

void TNTabEd::InvertCellStates(uint8_t StateMask) {
  {
    TableMute mute(this);
    // The table's report is muted; one repaint and one report follow.
    Data->InvertCellStates(StateMask);
  }
  repaint();
  ChangedCellStates();
}

void TNTabEd::ExchangeMarkings() {
  {
    TableMute mute(this);
    Data->ExchangeMarkings();
  }
  repaint();
  ChangedCellStates();
}

void TNTabEd::markAll(uint8_t Set, uint8_t Clear) {
  {
    // Both guards are held: the editor's suppression drops the per-cell repaints, and TableMute
    // stops the table's per-cell reports.
    InternalSuppress hold(this);
    TableMute mute(this);
    for (int32_t c = 1; c <= NrOfColumns(); ++c)
      for (int32_t r = 1; r <= NrOfRows(); ++r)
        Data->SetCellState(c, r, uint8_t((Data->GetCellState(c, r) | Set) & ~Clear));
  }
  repaint();
  ChangedCellStates();
}

void TNTabEd::MarkAllElemsA() { markAll(dtsMarkA, 0); }
void TNTabEd::MarkAllElemsB() { markAll(dtsMarkB, 0); }
void TNTabEd::UnMarkAllElems() { markAll(0, dtsMarkA | dtsMarkB); }

int32_t TNTabEd::countMarked(uint8_t Bit) const {
  int32_t n = 0;
  for (int32_t c = 1; c <= NrOfColumns(); ++c)
    for (int32_t r = 1; r <= NrOfRows(); ++r)
      n += (Data->GetCellState(c, r) & Bit) != 0;
  return n;
}

int32_t TNTabEd::NrOfMarkedDataA() const { return countMarked(dtsMarkA); }
int32_t TNTabEd::NrOfMarkedDataB() const { return countMarked(dtsMarkB); }

bool TNTabEd::IfRowMarked(int32_t row) const {
  // A row outside the table counts as unmarked.
  if (row < 1 || row > NrOfRows())
    return false;
  for (int32_t c = 1; c <= NrOfColumns(); ++c)
    if ((Data->GetCellState(c, row) & (dtsMarkA | dtsMarkB)) != 0)
      return true;
  return false;
}

bool TNTabEd::IfColumnMarked(int32_t col) const {
  if (col < 1 || col > NrOfColumns())
    return false;
  for (int32_t r = 1; r <= NrOfRows(); ++r)
    if ((Data->GetCellState(col, r) & (dtsMarkA | dtsMarkB)) != 0)
      return true;
  return false;
}

bool TNTabEd::IfAnyMarked() const {
  // Stops at the first row that holds a mark.
  for (int32_t r = 1; r <= NrOfRows(); ++r)
    if (IfRowMarked(r))
      return true;
  return false;
}

} // namespace zyr
