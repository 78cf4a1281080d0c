// TDataTable: storage, size, cells, names, setup, structure and the
// whole-table operations.
#include "numerics/ZYR_datatable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/ZYR_stringl.h"
#include "numerics/ZYR_containers_p.h"
#include "numerics/ZYR_datatable_p.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// The message for every failed allocation while resizing storage or creating a column's identifier
// list, raised as EZYRDataTableError through AllocOrRaise.
const char *const kNoMemory = "not enough memory on heap";
const char *const kInitFailed = "failed to initialize (out of memory)";

// Default names are 1-based and built from the index with strff(…, 1, 0), so column 3 is "C-"
// followed by 3. Clear and resizeStorage give these names, while resetRow and resetColumn give an
// empty name.
std::string defaultColName(int32_t Col) { return "C-" + strff(Col, 1, 0); }
std::string defaultRowName(int32_t Row) { return "R-" + strff(Row, 1, 0); }

// Exchanges mark A ($40) and mark B ($80), keeping the other bits.
uint8_t exchangedMarks(uint8_t State) {
  return uint8_t((State & 0x3F) | ((State & dtsMarkA) << 1) | ((State & dtsMarkB) >> 1));
}

} // namespace

EZYRDataTableError::~EZYRDataTableError() = default;

// ---- lifecycle ------------------------------------------------------------------

TDataTable::TDataTable(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  // The table starts with one column and one row: every per-column and per-row array holds one
  // entry, and the state array holds one byte. An allocation or matrix failure during this setup
  // is raised as EZYRDataTableError.
  try {
    FOwnData = std::make_unique<TMatrix>(nullptr);
    FData = FOwnData.get();
    FColAttrib.assign(1, 0);
    FRowAttrib.assign(1, 0);
    FColSetup.resize(1);
    FCellState.assign(1, 0);
    FColNames.assign(1, defaultColName(1));
    FRowNames.assign(1, defaultRowName(1));
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRDataTableError>(this, kInitFailed);
  } catch (const EZYRMatrixError &) {
    RaiseError<EZYRDataTableError>(this, kInitFailed);
  }
  // This runs after the try block, so the table receives the own matrix's change and sort events
  // from the start.
  hookMatrix();
}

// The hooks and free notification are removed only from an attached foreign matrix, since it can
// outlive the table. The own matrix is released by FOwnData.
TDataTable::~TDataTable() {
  if (FAttached) {
    unhookMatrix();
    RemoveFreeNotification(FData);
  }
}

void TDataTable::hookMatrix() {
  // OnChange is routed to matrixChanged. Sort swaps go to sortExchange, so that cell states, names
  // and attributes follow the rows or columns the matrix exchanges.
  FData->OnChange = [this](TObject *) { matrixChanged(); };
  FData->OnSortExchange = [this](TObject *, uint8_t ExchgWhat, int32_t Index1, int32_t Index2,
                                 int32_t First, int32_t Last) {
    sortExchange(ExchgWhat, Index1, Index2, First, Last);
  };
}

void TDataTable::unhookMatrix() {
  FData->OnChange = nullptr;
  FData->OnSortExchange = nullptr;
}

// The matrix has already changed size at this point, so only the table's own arrays follow it
// (SkipMatrix true). OnResize fires only when a dimension differs, but OnChange fires on every
// change.
void TDataTable::matrixChanged() {
  // An attached matrix may be resized by its owner: follow it.
  const int32_t oldCols = FNrOfColumns, oldRows = FNrOfRows;
  if (FData->NrOfColumns() != oldCols || FData->NrOfRows() != oldRows) {
    resizeStorage(FData->NrOfColumns(), FData->NrOfRows(), true);
    if (OnResize)
      OnResize(this, oldCols, oldRows, FNrOfColumns, FNrOfRows);
  }
  fire(OnChange, this);
}

void TDataTable::AttachDataMatrix(TMatrix *Matrix) {
  if (Matrix == FData)
    return;
  if (Matrix == nullptr) {
    if (!FAttached)
      return;
    // Detaching copies the foreign matrix's values into the own matrix before switching, so the
    // table keeps its contents.
    FOwnData->CopyFromMatrix(FData); // the own matrix is unhooked: no events
    unhookMatrix();
    RemoveFreeNotification(FData);
    FData = FOwnData.get();
    FAttached = false;
    hookMatrix();
    return;
  }
  const int32_t oldCols = FNrOfColumns, oldRows = FNrOfRows;
  // The table's storage is resized to the new matrix first. If that raises, nothing else has
  // happened yet, and the table stays on its previous matrix.
  resizeStorage(Matrix->NrOfColumns(), Matrix->NrOfRows(), true);
  unhookMatrix();
  // The previous foreign matrix loses its free notification. If the own matrix was in use, it is
  // shrunk instead, because its values are no longer read.
  if (FAttached)
    RemoveFreeNotification(FData);
  else
    shrinkOwnMatrix();
  FData = Matrix;
  FAttached = true;
  // This lets Notification learn when the attached matrix is destroyed, so the table can fall back
  // to its own matrix.
  FreeNotification(Matrix);
  hookMatrix();
  if (OnResize && (oldCols != FNrOfColumns || oldRows != FNrOfRows))
    OnResize(this, oldCols, oldRows, FNrOfColumns, FNrOfRows);
  fire(OnChange, this);
}

void TDataTable::shrinkOwnMatrix() {
  // Kept while a matrix is attached, so that the table always has one to
  // fall back on; as small as it gets.
  try {
    FOwnData->Resize(0, 0);
  } catch (const EZYRMatrixError &) {
    // keeps its size: only memory is lost
  }
}

void TDataTable::Notification(TComponent *AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove || !FAttached || AComponent != FData)
    return;
  // The attached matrix is going away and can no longer be read: back to
  // the own matrix, at the table's size and holding 0. Nothing may escape
  // from here; without memory for that size the table shrinks to the
  // matrix's size instead.
  const int32_t oldCols = FNrOfColumns, oldRows = FNrOfRows;
  FData = FOwnData.get();
  FAttached = false;
  try {
    // The own matrix was shrunk to the minimum on attach, so it must grow back to the table's
    // size.
    FData->Resize(FNrOfColumns, FNrOfRows);
  } catch (const EZYRMatrixError &) {
    try {
      // If that growth failed, the table takes the size the own matrix kept instead. SkipMatrix is
      // true because that matrix already has this size.
      resizeStorage(FData->NrOfColumns(), FData->NrOfRows(), true);
    } catch (const EZYRDataTableError &) {
      // Sizes differ; every access checks both, so this stays safe.
    }
  }
  // The values of the destroyed matrix are lost, so the table now reads 0 in every cell.
  FData->Fill(0.0);
  hookMatrix();
  if (OnResize && (oldCols != FNrOfColumns || oldRows != FNrOfRows))
    OnResize(this, oldCols, oldRows, FNrOfColumns, FNrOfRows);
  fire(OnChange, this);
}

// ---- size -------------------------------------------------------------------------

void TDataTable::resizeStorage(int32_t NrColumns, int32_t NrRows, bool SkipMatrix) {
  // Negative sizes count as 0. At least one cell per column is still kept, because ResizeColumns
  // uses a stride of max(NrRows, 1).
  NrColumns = std::max(NrColumns, 0);
  NrRows = std::max(NrRows, 0);
  const size_t nc = size_t(NrColumns), nr = size_t(NrRows);
  // More values than an array of doubles can address: refused before any
  // allocation is tried.
  if (double(std::max<size_t>(nc, 1)) * double(std::max<size_t>(nr, 1)) * sizeof(double) >
      double(PTRDIFF_MAX))
    RaiseError<EZYRDataTableError>(this, kNoMemory);
  // Everything that can fail comes first; the commit below cannot fail
  // (default names are short enough to need no allocation of their own).
  std::vector<uint8_t> states;
  // The new states are built in a copy, with the stride as a local. If anything fails, FCellState
  // and FStateStride stay as they were.
  size_t stride = FStateStride;
  AllocOrRaise<EZYRDataTableError>(this, kNoMemory, [&] {
    states = FCellState; // a byte per cell, next to the matrix's eight
    ResizeColumns(states, stride, FNrOfColumns, NrColumns, NrRows);
    // Capacity is reserved here so that the resize and push_back calls in the commit below need no
    // further allocation for the arrays themselves.
    FColAttrib.reserve(nc);
    FRowAttrib.reserve(nr);
    FColSetup.reserve(nc);
    FColNames.reserve(nc);
    FRowNames.reserve(nr);
  });
  // The matrix is resized after every table allocation has succeeded but before the commit. A
  // matrix failure therefore leaves the table unchanged. The mute keeps the matrix from firing
  // OnChange during the resize.
  if (!SkipMatrix) {
    MatrixMute mute(FData);
    FData->Resize(NrColumns, NrRows);
  }
  FCellState.swap(states);
  FStateStride = stride;
  FColAttrib.resize(nc, 0);
  FRowAttrib.resize(nr, 0);
  FColSetup.resize(nc);
  // Names of kept items keep their text. New items get default names, and resize truncates the
  // list when it shrinks. For example, going from 2 to 4 columns adds "C-3" and "C-4".
  for (size_t c = FColNames.size(); c < nc; ++c)
    FColNames.push_back(defaultColName(int32_t(c + 1)));
  FColNames.resize(nc);
  for (size_t r = FRowNames.size(); r < nr; ++r)
    FRowNames.push_back(defaultRowName(int32_t(r + 1)));
  FRowNames.resize(nr);
  FNrOfColumns = NrColumns;
  FNrOfRows = NrRows;
}

void TDataTable::Resize(int32_t NrColumns, int32_t NrRows) {
  // The early return means OnResize fires only on a real change in size. Resize itself never fires
  // OnChange.
  NrColumns = std::max(NrColumns, 0);
  NrRows = std::max(NrRows, 0);
  if (NrColumns == FNrOfColumns && NrRows == FNrOfRows)
    return;
  const int32_t oldCols = FNrOfColumns, oldRows = FNrOfRows;
  resizeStorage(NrColumns, NrRows, false);
  if (OnResize)
    OnResize(this, oldCols, oldRows, FNrOfColumns, FNrOfRows);
}

void TDataTable::SetNrOfColumns(int32_t Value) { Resize(Value, FNrOfRows); }

void TDataTable::SetNrOfRows(int32_t Value) { Resize(FNrOfColumns, Value); }

// ---- values and states ---------------------------------------------------------------

double TDataTable::GetElem(int32_t Col, int32_t Row) const {
  // A cell outside the table reads 0 instead of raising an error.
  if (!validCell(Col, Row))
    return 0.0;
  // In a Nominal-type column the stored value is returned after Round, and the stored value itself
  // is left as it is.
  const double v = FData->GetVal(Col, Row);
  // Beyond 2^53 every double is an integer already.
  if (isNominal(FColSetup[size_t(Col - 1)].MScaleType) && std::fabs(v) < 9.0e15)
    return double(Round(v));
  return v;
}

void TDataTable::storeValue(int32_t Col, int32_t Row, double Value) {
  // The matrix is muted so that it adds no OnChange of its own. Callers decide which table events
  // to fire.
  MatrixMute mute(FData);
  FData->SetVal(Col, Row, Value);
}

void TDataTable::SetElem(int32_t Col, int32_t Row, double Value) {
  if (!validCell(Col, Row))
    return;
  // OnChange fires even when Value equals the stored value.
  storeValue(Col, Row, Value);
  fire(OnChange, this);
}

uint8_t TDataTable::GetCellState(int32_t Col, int32_t Row) const {
  return validCell(Col, Row) ? state(Col, Row) : 0;
}

void TDataTable::SetCellState(int32_t Col, int32_t Row, uint8_t State) {
  // OnChangeCellState fires only when the state byte actually changes.
  if (!validCell(Col, Row) || state(Col, Row) == State)
    return;
  state(Col, Row) = State;
  fire(OnChangeCellState, this);
}

void TDataTable::UnmarkAllCells() {
  // Both mark bits are cleared in every byte, and the event fires even when no cell was marked.
  for (uint8_t &s : FCellState)
    s &= uint8_t(~(dtsMarkA | dtsMarkB));
  fire(OnChangeCellState, this);
}

// ---- names, attributes, setup -----------------------------------------------------------

TDTNameStr TDataTable::GetColName(int32_t Col) const {
  return validCol(Col) ? FColNames[size_t(Col - 1)] : TDTNameStr();
}

void TDataTable::SetColName(int32_t Col, const TDTNameStr &Name) {
  if (!validCol(Col))
    return;
  // LeftChars cuts the name to its first MaxDTNameLeng characters.
  FColNames[size_t(Col - 1)] = LeftChars(Name, MaxDTNameLeng);
  fire(OnChangeNames, this);
}

TDTNameStr TDataTable::GetRowName(int32_t Row) const {
  return validRow(Row) ? FRowNames[size_t(Row - 1)] : TDTNameStr();
}

void TDataTable::SetRowName(int32_t Row, const TDTNameStr &Name) {
  if (!validRow(Row))
    return;
  FRowNames[size_t(Row - 1)] = LeftChars(Name, MaxDTNameLeng);
  fire(OnChangeNames, this);
}

int32_t TDataTable::GetColAttrib(int32_t Col) const {
  return validCol(Col) ? FColAttrib[size_t(Col - 1)] : 0;
}

void TDataTable::SetColAttrib(int32_t Col, int32_t Value) {
  if (!validCol(Col))
    return;
  FColAttrib[size_t(Col - 1)] = Value;
  fire(OnChangeAttrib, this);
}

int32_t TDataTable::GetRowAttrib(int32_t Row) const {
  return validRow(Row) ? FRowAttrib[size_t(Row - 1)] : 0;
}

void TDataTable::SetRowAttrib(int32_t Row, int32_t Value) {
  if (!validRow(Row))
    return;
  FRowAttrib[size_t(Row - 1)] = Value;
  fire(OnChangeAttrib, this);
}

uint8_t TDataTable::GetMScaleType(int32_t Col) const {
  return validCol(Col) ? FColSetup[size_t(Col - 1)].MScaleType : 0;
}

void TDataTable::SetMScaleType(int32_t Col, uint8_t Value) {
  if (!validCol(Col))
    return;
  FColSetup[size_t(Col - 1)].MScaleType = Value;
  fire(OnChangeSetup, this);
}

std::string TDataTable::GetNominalID(int32_t Col, int32_t Ix) const {
  if (!validCol(Col) || Ix < 1 || Ix > MaxNominalIDs)
    return std::string();
  const TColumnSetup &setup = FColSetup[size_t(Col - 1)];
  // A column's identifier list is created only when it first receives a non-empty identifier.
  // Until then, every index reads empty.
  if (!isNominal(setup.MScaleType) || setup.NominalIDs.empty())
    return std::string();
  return setup.NominalIDs[size_t(Ix - 1)];
}

// This stores the identifier without checking the scale type. An empty identifier for a column
// that has no list allocates nothing.
void TDataTable::setNominalIDRaw(int32_t Col, int32_t Ix, const std::string &ID) {
  std::vector<std::string> &ids = FColSetup[size_t(Col - 1)].NominalIDs;
  if (ids.empty()) {
    if (ID.empty())
      return;
    AllocOrRaise<EZYRDataTableError>(this, kNoMemory, [&] { ids.resize(MaxNominalIDs); });
  }
  ids[size_t(Ix - 1)] = ID;
}

void TDataTable::SetNominalID(int32_t Col, int32_t Ix, const std::string &ID) {
  if (!validCol(Col) || Ix < 1 || Ix > MaxNominalIDs)
    return;
  const std::string id = LeftChars(ID, MaxNominalIDLeng);
  // An empty identifier is stored whatever the scale type, which clears the slot. A non-empty one
  // is stored only in a nominal column. OnChangeSetup fires in both cases.
  if (id.empty() || isNominal(FColSetup[size_t(Col - 1)].MScaleType))
    setNominalIDRaw(Col, Ix, id);
  fire(OnChangeSetup, this);
}

int32_t TDataTable::OrdinalOfNominalID(int32_t Col, const std::string &NomID,
                                       bool IgnoreCase) const {
  // The key is cut to MaxNominalIDLeng characters, just as stored identifiers are, so an over-long
  // query can still match. The result is the 1-based index of the first match, or 0. For example,
  // with "Red" at 1 and "red" at 2, IgnoreCase finds 1.
  const std::string id = LeftChars(NomID, MaxNominalIDLeng);
  if (!validCol(Col) || id.empty())
    return 0;
  const TColumnSetup &setup = FColSetup[size_t(Col - 1)];
  if (!isNominal(setup.MScaleType))
    return 0;
  const std::string key = IgnoreCase ? LowerCase(id) : id;
  for (size_t i = 0; i < setup.NominalIDs.size(); ++i) {
    const std::string &s = setup.NominalIDs[i];
    if ((IgnoreCase ? LowerCase(s) : s) == key)
      return int32_t(i + 1);
  }
  return 0;
}

void TDataTable::SetFComment(const std::string &Value) {
  FComment = RemoveControlChars(Value);
  fire(OnChangeSetup, this);
}

// ---- structure ---------------------------------------------------------------------------
//
// Items move through the setters, so each move fires its own events; the
// matrix is muted so that it adds none.

void TDataTable::moveRow(int32_t Src, int32_t Dst) {
  // Values are read with GetVal and not GetElem, so a Nominal column moves its unrounded values.
  SetRowAttrib(Dst, GetRowAttrib(Src));
  SetRowName(Dst, GetRowName(Src));
  for (int32_t c = 1; c <= FNrOfColumns; ++c) {
    SetElem(c, Dst, FData->GetVal(c, Src));
    SetCellState(c, Dst, GetCellState(c, Src));
  }
}

void TDataTable::resetRow(int32_t Row) {
  // The row gets an empty name, not a default one.
  SetRowAttrib(Row, 0);
  SetRowName(Row, TDTNameStr());
  for (int32_t c = 1; c <= FNrOfColumns; ++c) {
    SetElem(c, Row, 0.0);
    SetCellState(c, Row, 0);
  }
}

void TDataTable::moveColumn(int32_t Src, int32_t Dst) {
  SetColAttrib(Dst, GetColAttrib(Src));
  SetColName(Dst, GetColName(Src));
  SetMScaleType(Dst, GetMScaleType(Src));
  // Identifiers of a column that is not Nominal or Ordinal read empty and
  // so are not carried along.
  for (int32_t i = 1; i <= MaxNominalIDs; ++i)
    SetNominalID(Dst, i, GetNominalID(Src, i));
  for (int32_t r = 1; r <= FNrOfRows; ++r) {
    SetElem(Dst, r, FData->GetVal(Src, r));
    SetCellState(Dst, r, GetCellState(Src, r));
  }
}

void TDataTable::resetColumn(int32_t Col) {
  SetColAttrib(Col, 0);
  SetColName(Col, TDTNameStr());
  // The scale type is reset first. Clearing the identifiers still works afterwards, because
  // SetNominalID stores empty identifiers for any scale type.
  SetMScaleType(Col, mstInterval);
  for (int32_t i = 1; i <= MaxNominalIDs; ++i)
    SetNominalID(Col, i, std::string());
  for (int32_t r = 1; r <= FNrOfRows; ++r) {
    SetElem(Col, r, 0.0);
    SetCellState(Col, r, 0);
  }
}

// The operations that InsertRow/RemoveRow and InsertColumn/RemoveColumn
// share, on the rows or on the columns.
struct TDataTable::TAxis {
  // Pointers to members that let insertItem and removeItem work on rows or columns alike.
  int32_t TDataTable::*Count;
  void (TDataTable::*SetCount)(int32_t);
  void (TDataTable::*Move)(int32_t, int32_t);
  void (TDataTable::*Reset)(int32_t);
};
const TDataTable::TAxis TDataTable::kRows{&TDataTable::FNrOfRows, &TDataTable::SetNrOfRows,
                                          &TDataTable::moveRow, &TDataTable::resetRow};
const TDataTable::TAxis TDataTable::kColumns{&TDataTable::FNrOfColumns, &TDataTable::SetNrOfColumns,
                                             &TDataTable::moveColumn, &TDataTable::resetColumn};

void TDataTable::insertItem(const TAxis &Axis, int32_t Ix) {
  // Ix may be n + 1 to append. The int64 comparison and the INT32_MAX check keep n + 1 from
  // overflowing. Items move from the end backwards so that none is overwritten before it has
  // moved. For example, with n 3 and Ix 2, item 3 moves to 4 and item 2 moves to 3, then item 2 is
  // reset.
  const int32_t n = this->*Axis.Count;
  if (Ix < 1 || int64_t(Ix) > int64_t(n) + 1 || n == INT32_MAX)
    return;
  {
    MatrixMute mute(FData);
    (this->*Axis.SetCount)(n + 1);
    for (int32_t i = n + 1; i > Ix; --i)
      (this->*Axis.Move)(i - 1, i);
    (this->*Axis.Reset)(Ix);
  }
  fire(OnChangeSetup, this);
}

void TDataTable::removeItem(const TAxis &Axis, int32_t Ix) {
  // The last remaining item is never removed. For example, with n 4 and Ix 2, item 3 moves to 2
  // and item 4 moves to 3, and then the count becomes 3.
  const int32_t n = this->*Axis.Count;
  if (Ix < 1 || Ix > n || n < 2)
    return;
  {
    MatrixMute mute(FData);
    for (int32_t i = Ix; i < n; ++i)
      (this->*Axis.Move)(i + 1, i);
    (this->*Axis.SetCount)(n - 1);
  }
  fire(OnChangeSetup, this);
}

void TDataTable::InsertRow(int32_t Ix) { insertItem(kRows, Ix); }
void TDataTable::RemoveRow(int32_t Ix) { removeItem(kRows, Ix); }
void TDataTable::InsertColumn(int32_t Ix) { insertItem(kColumns, Ix); }
void TDataTable::RemoveColumn(int32_t Ix) { removeItem(kColumns, Ix); }

// ---- sorting ---------------------------------------------------------------------------

void TDataTable::sortExchange(uint8_t ExchgWhat, int32_t Index1, int32_t Index2, int32_t First,
                              int32_t Last) {
  // ExchgWhat 1 swaps columns Index1 and Index2, and any other value swaps rows. Cell states are
  // swapped only within First..Last of the other axis, clipped to the table. Names, attributes and
  // setup are swapped only when FSortWithNames is set.
  if (ExchgWhat == 1) {
    if (validCol(Index1) && validCol(Index2)) {
      const size_t a = size_t(Index1 - 1), b = size_t(Index2 - 1);
      if (FSortWithNames) {
        std::swap(FColAttrib[a], FColAttrib[b]);
        std::swap(FColSetup[a], FColSetup[b]);
        std::swap(FColNames[a], FColNames[b]);
      }
      for (int32_t r = std::max(First, 1); r <= std::min(Last, FNrOfRows); ++r)
        std::swap(state(Index1, r), state(Index2, r));
    }
  } else if (validRow(Index1) && validRow(Index2)) {
    const size_t a = size_t(Index1 - 1), b = size_t(Index2 - 1);
    if (FSortWithNames) {
      std::swap(FRowAttrib[a], FRowAttrib[b]);
      std::swap(FRowNames[a], FRowNames[b]);
    }
    for (int32_t c = std::max(First, 1); c <= std::min(Last, FNrOfColumns); ++c)
      std::swap(state(c, Index1), state(c, Index2));
  }
  // The exchange is passed on even when an index lies outside the table.
  if (OnSortExchange)
    OnSortExchange(this, ExchgWhat, Index1, Index2, First, Last);
}

// ---- whole-table operations ------------------------------------------------------------

void TDataTable::Clear() {
  {
    // Every value, state, attribute, setup and comment is reset and every name goes back to its
    // default. Each of the five events then fires once.
    MatrixMute mute(FData);
    FData->Fill(0.0);
  }
  std::fill(FCellState.begin(), FCellState.end(), uint8_t(0));
  std::fill(FColAttrib.begin(), FColAttrib.end(), 0);
  std::fill(FRowAttrib.begin(), FRowAttrib.end(), 0);
  for (TColumnSetup &s : FColSetup)
    s = TColumnSetup();
  for (size_t c = 0; c < FColNames.size(); ++c)
    FColNames[c] = defaultColName(int32_t(c + 1));
  for (size_t r = 0; r < FRowNames.size(); ++r)
    FRowNames[r] = defaultRowName(int32_t(r + 1));
  FComment.clear();
  fire(OnChange, this);
  fire(OnChangeCellState, this);
  fire(OnChangeAttrib, this);
  fire(OnChangeNames, this);
  fire(OnChangeSetup, this);
}

void TDataTable::MirrorColumns() {
  // Column a exchanges with column n + 1 − a. For example, with n 5 the pairs are 1↔5 and 2↔4, and
  // column 3 stays in place.
  const int32_t n = FNrOfColumns;
  if (n < 2)
    return;
  {
    MatrixMute mute(FData);
    for (int32_t a = 1, b = n; a < b; ++a, --b)
      for (int32_t r = 1; r <= FNrOfRows; ++r) {
        const double x = FData->GetVal(a, r);
        FData->SetVal(a, r, FData->GetVal(b, r));
        FData->SetVal(b, r, x);
      }
  }
  // States are stored column by column, so a whole block of FStateStride bytes swaps at once.
  for (int32_t a = 0, b = n - 1; a < b; ++a, --b)
    std::swap_ranges(FCellState.begin() + std::ptrdiff_t(size_t(a) * FStateStride),
                     FCellState.begin() + std::ptrdiff_t(size_t(a + 1) * FStateStride),
                     FCellState.begin() + std::ptrdiff_t(size_t(b) * FStateStride));
  std::reverse(FColAttrib.begin(), FColAttrib.end());
  std::reverse(FColSetup.begin(), FColSetup.end());
  std::reverse(FColNames.begin(), FColNames.end());
  fire(OnChange, this);
  fire(OnChangeCellState, this);
  fire(OnChangeAttrib, this);
  fire(OnChangeNames, this);
  fire(OnChangeSetup, this);
}

// Column setups are untouched here, so OnChangeSetup does not fire.
void TDataTable::MirrorRows() {
  const int32_t n = FNrOfRows;
  if (n < 2)
    return;
  {
    MatrixMute mute(FData);
    for (int32_t c = 1; c <= FNrOfColumns; ++c)
      for (int32_t a = 1, b = n; a < b; ++a, --b) {
        const double x = FData->GetVal(c, a);
        FData->SetVal(c, a, FData->GetVal(c, b));
        FData->SetVal(c, b, x);
      }
  }
  for (int32_t c = 0; c < FNrOfColumns; ++c) {
    auto col = FCellState.begin() + std::ptrdiff_t(size_t(c) * FStateStride);
    // Only the first n bytes of each column are reversed, where n is the row count.
    std::reverse(col, col + n);
  }
  std::reverse(FRowAttrib.begin(), FRowAttrib.end());
  std::reverse(FRowNames.begin(), FRowNames.end());
  fire(OnChange, this);
  fire(OnChangeCellState, this);
  fire(OnChangeAttrib, this);
  fire(OnChangeNames, this);
}

void TDataTable::InvertCellStates(uint8_t StateMask) {
  for (uint8_t &s : FCellState)
    s ^= StateMask;
  fire(OnChangeCellState, this);
}

void TDataTable::ExchangeMarkings() {
  for (uint8_t &s : FCellState)
    s = exchangedMarks(s);
  fire(OnChangeCellState, this);
}

int32_t TDataTable::FillMarkedCells(double Value, uint8_t StateMask) {
  // A cell is filled when any bit of StateMask is set in its state. The NaN and Empty flags of
  // each filled cell are cleared. The matrix is muted, so at most one OnChange fires, and the
  // count of filled cells is returned.
  int32_t filled = 0;
  bool statesChanged = false;
  {
    MatrixMute mute(FData);
    for (int32_t c = 1; c <= FNrOfColumns; ++c)
      for (int32_t r = 1; r <= FNrOfRows; ++r) {
        uint8_t &s = state(c, r);
        if ((s & StateMask) == 0)
          continue;
        FData->SetVal(c, r, Value);
        ++filled;
        if (s & (dtsNaN | dtsEmpty)) {
          s &= uint8_t(~(dtsNaN | dtsEmpty));
          statesChanged = true;
        }
      }
  }
  if (filled > 0)
    fire(OnChange, this);
  if (statesChanged)
    fire(OnChangeCellState, this);
  return filled;
}

} // namespace zyr
