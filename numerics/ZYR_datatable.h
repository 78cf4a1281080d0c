// TDataTable: a table of measurements, NrOfColumns variables by NrOfRows
// objects, with a state byte per cell, names and attributes per row and
// column, a measurement scale type and nominal identifiers per column, and a
// free comment. The values live in a TMatrix (DataMatrix). Statistics over
// regions and the reader of ASC data files belong to the same class.
//
// Indices are 1-based, columns first. Getters give 0 (values, states,
// attributes, scale types) or an empty text (names, identifiers) outside the
// table; setters ignore indices outside the table and then fire nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/zyrnumerics_export.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class ZYRNUMERICS_EXPORT EZYRDataTableError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRDataTableError() override;
};

using TDataTableResizeEvent = std::function<void(
    TObject *Sender, int32_t OldColumns, int32_t OldRows, int32_t NewColumns, int32_t NewRows)>;

// Row and column names hold at most this many characters.
inline constexpr int32_t MaxDTNameLeng = 50;
// Nominal identifiers per column (1..MaxNominalIDs), each of at most
// MaxNominalIDLeng characters.
inline constexpr int32_t MaxNominalIDs = 150;
inline constexpr int32_t MaxNominalIDLeng = 10;

// Cell state bits. $04..$20 have no meaning here and are kept as stored.
inline constexpr uint8_t dtsNaN = 0x01;   // not a number ("NAN" in ASC files)
inline constexpr uint8_t dtsEmpty = 0x02; // empty ("###" in ASC files)
inline constexpr uint8_t dtsMarkA = 0x40;
inline constexpr uint8_t dtsMarkB = 0x80;

// Measurement scale types of a column, indexing MScaleTypeNames. Nominal
// and ordinal columns hold identifiers and read as integers; the statistics
// use interval and ratio columns only.
enum : uint8_t { mstUnknown, mstNominal, mstOrdinal, mstInterval, mstRatio };
inline constexpr std::array<const char *, 5> MScaleTypeNames{"Unknown", "Nominal", "Ordinal",
                                                             "Interval", "Ratio"};

// Element names of the table's XML form.
inline constexpr std::array<const char *, 15> DataTableXmlElementNames{
    "datatable", "/datatable", "comment",   "size", "colnames",
    "rownames",  "colattrib",  "rowattrib", "col",  "row",
    "datacells", "cell",       "vardef",    "idf",  "invalid"};

// A name of up to MaxDTNameLeng characters.
using TDTNameStr = std::string;

class ZYRNUMERICS_EXPORT TDataTable : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(STR, Comment, std::string())
  ZYR_PROP_DEF(INT, NrOfColumns, 1)
  ZYR_PROP_DEF(INT, NrOfRows, 1)

public:
  // A 1 x 1 table: value 0, state 0, names C-1 and R-1, attributes 0, the
  // column Interval without identifiers, empty comment, its own value
  // matrix. EZYRDataTableError "failed to initialize (out of memory)" when
  // the storage cannot be allocated.
  explicit TDataTable(TComponent *AOwner);
  // Frees the value matrix unless it is attached from outside; an attached
  // one is only unhooked (OnChange and OnSortExchange cleared).
  ~TDataTable() override;

  // ---- size ----
  int32_t NrOfColumns() const { return FNrOfColumns; }
  int32_t NrOfRows() const { return FNrOfRows; }
  // Negative counts count as 0. Everything in the surviving part keeps its
  // place; new columns are "C-n", Interval, attribute 0, without
  // identifiers; new rows "R-n", attribute 0; new cells 0 with state 0.
  // Only OnResize fires (once, and not when the size stays). Raises
  // EZYRDataTableError "not enough memory on heap" (or the matrix's own
  // error) when the storage cannot grow; the table is unchanged then.
  void SetNrOfColumns(int32_t Value);
  void SetNrOfRows(int32_t Value);
  void Resize(int32_t NrColumns, int32_t NrRows);

  // ---- values and states ----
  // The value; rounded (halves to even) in Nominal and Ordinal columns.
  double GetElem(int32_t Col, int32_t Row) const;
  // Stores the value and fires OnChange. The cell state stays as it is.
  void SetElem(int32_t Col, int32_t Row, double Value);
  // The cell holds a number: neither dtsNaN nor dtsEmpty is set (true
  // outside the table, where the state reads 0).
  bool GetIsNumber(int32_t Col, int32_t Row) const {
    return (GetCellState(Col, Row) & (dtsNaN | dtsEmpty)) == 0;
  }
  uint8_t GetCellState(int32_t Col, int32_t Row) const;
  // OnChangeCellState fires only when the state differs from the stored one.
  void SetCellState(int32_t Col, int32_t Row, uint8_t State);
  // Clears both marks of every cell; one OnChangeCellState.
  void UnmarkAllCells();

  // ---- names, attributes, column setup ----
  TDTNameStr GetColName(int32_t Col) const;
  // Cut to MaxDTNameLeng characters; OnChangeNames.
  void SetColName(int32_t Col, const TDTNameStr &Name);
  TDTNameStr GetRowName(int32_t Row) const;
  void SetRowName(int32_t Row, const TDTNameStr &Name);
  int32_t GetColAttrib(int32_t Col) const;
  // OnChangeAttrib, also when the value stays.
  void SetColAttrib(int32_t Col, int32_t Value);
  int32_t GetRowAttrib(int32_t Row) const;
  void SetRowAttrib(int32_t Row, int32_t Value);
  uint8_t GetMScaleType(int32_t Col) const;
  // Stored unchecked; OnChangeSetup. A column keeps its identifiers when it
  // changes type; they are only visible while it is Nominal or Ordinal.
  void SetMScaleType(int32_t Col, uint8_t Value);
  // Identifier Ix (1..MaxNominalIDs) of a Nominal or Ordinal column; empty
  // otherwise.
  std::string GetNominalID(int32_t Col, int32_t Ix) const;
  // ID cut to MaxNominalIDLeng characters. Nothing happens for a bad Col or
  // Ix. A non-empty ID is stored only in a Nominal or Ordinal column, an
  // empty one in any column; OnChangeSetup fires in both cases, also when
  // the ID was refused.
  void SetNominalID(int32_t Col, int32_t Ix, const std::string &ID);
  // The first Ix whose identifier equals NomID (cut to MaxNominalIDLeng;
  // ASCII case ignored when IgnoreCase); 0 for none, an empty NomID, a bad
  // Col or a column that is not Nominal or Ordinal.
  int32_t OrdinalOfNominalID(int32_t Col, const std::string &NomID, bool IgnoreCase) const;

  const std::string &Comment() const { return FComment; }
  // Drops every character below code 32; OnChangeSetup.
  void SetFComment(const std::string &Value);
  void SetComment(const std::string &Value) { SetFComment(Value); }

  // ---- structure ----
  // Ix in 1..NrOfRows + 1, otherwise nothing happens. Rows from Ix on move
  // down by one through the setters (firing their events as they go); row
  // Ix becomes attribute 0, empty name, values 0, states 0. OnResize for
  // the growth, OnChangeSetup at the end.
  void InsertRow(int32_t Ix);
  // Nothing unless Ix is in 1..NrOfRows and there are at least 2 rows. The
  // rows below move up through the setters, the last row goes (OnResize),
  // then OnChangeSetup.
  void RemoveRow(int32_t Ix);
  // As InsertRow for columns; a moved column takes its attribute, name,
  // scale type, identifiers (empty unless Nominal or Ordinal), values and
  // states. Column Ix becomes Interval without name and identifiers.
  void InsertColumn(int32_t Ix);
  void RemoveColumn(int32_t Ix);

  // ---- whole-table operations ----
  // Keeps the size; every value and state 0, default names, attributes 0,
  // every column Interval without identifiers, empty comment. Fires
  // OnChange, OnChangeCellState, OnChangeAttrib, OnChangeNames and
  // OnChangeSetup once each.
  void Clear();
  // Reverse the order of the columns (rows): values, states, names,
  // attributes (and column setups) move together. One event of each kind
  // that the moved items concern; nothing for fewer than two columns (rows).
  void MirrorColumns();
  void MirrorRows();
  // Every cell state XOR StateMask; one OnChangeCellState.
  void InvertCellStates(uint8_t StateMask);
  // Exchanges mark A and mark B in every cell; one OnChangeCellState.
  void ExchangeMarkings();
  // Stores Value in every cell whose state shares a bit with StateMask and
  // makes it a number (clears dtsNaN and dtsEmpty, keeps the marks).
  // Returns the number of cells filled; one OnChange (and one
  // OnChangeCellState when a state changed) when any was filled.
  int32_t FillMarkedCells(double Value, uint8_t StateMask);

  // ---- value matrix ----
  // The matrix holding the values. Changing it fires the table's OnChange;
  // its sorting operations exchange the table's states (and, with
  // SortWithNames, names, attributes and setups) along.
  TMatrix *DataMatrix() const { return FData; }
  // Makes Matrix the value matrix without taking it over: the table takes
  // the matrix's size (new items get their defaults, OnResize fires), hooks
  // its OnChange and OnSortExchange and fires OnChange. The table never
  // frees an attached matrix; when the matrix is destroyed first, the table
  // goes back to a matrix of its own of the same size, holding 0. nullptr
  // gives the table a matrix of its own again (holding the current values).
  void AttachDataMatrix(TMatrix *Matrix);
  bool MatrixAttached() const { return FAttached; }

  bool SortWithNames() const { return FSortWithNames; }
  void SetSortWithNames(bool Value) { FSortWithNames = Value; }

  // ---- ASC data files ----
  // Loads the whole table from an ASC data file. Result: 0 read completely;
  // -1..-4 the header reader's codes; -5 a row attribute could not be read,
  // -6 a value (or a column count beyond what the file can hold); -8 no such
  // file (nothing changes, no event). A file that fails (-1..-6, or a
  // malformed variable-type line, which raises the platform's
  // EConvertError) leaves the table as it was: values, cell states, names,
  // attributes, column setups and comment, also in an attached matrix.
  // OnResize is held back while reading; at the end OnChange,
  // OnChangeCellState, OnChangeAttrib, OnChangeNames, OnChangeSetup and
  // OnResize (old and new size, equal after a failure) fire, also after a
  // failure (before the EConvertError is raised again).
  int32_t ReadFromASCFile(const std::string &FileName);

  // ---- statistics over regions (LowCol, LowRow, HighCol, HighRow) ----
  // The region follows the containers' rule (both bounds 0: the whole
  // dimension; otherwise clamped to 1..N, reversed bounds exchanged). Only
  // cells holding a number in Interval and Ratio columns take part, visited
  // column by column; the matrix value counts (not rounded).
  int32_t CountNumData(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow) const;
  // Min starts at 1.7e38 and Max at -1.7e38 and stay there without data.
  int32_t MinMax(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow, double &Min,
                 double &Max) const;
  // Mean (0 without data) and sample variance (divisor n - 1; 1.0 for fewer
  // than three values), computed from the deviations from the mean so that
  // it is never negative.
  int32_t MeanVar(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow, double &Mean,
                  double &Variance) const;
  // Quartiles by the (n + 1) q rule (all 0 without data, the value itself
  // for one); NumData receives n. Always true. EZYRDataTableError "not
  // enough memory on heap" when the work copy cannot be allocated.
  bool Quartiles(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow, double &Q1,
                 double &Median, double &Q3, int32_t &NumData) const;
  // The Prob-th percentile (Prob clamped to 0..100) by the (n - 1) rule:
  // r = Prob (n - 1) / 100 between the sorted values X(k + 1) and X(k + 2);
  // 0 without data. NumData receives n.
  double Percentile(double Prob, int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                    int32_t &NumData) const;

  // ---- events ----
  TNotifyEvent OnChange;          // values
  TNotifyEvent OnChangeSetup;     // comment, scale types, identifiers, structure
  TNotifyEvent OnChangeNames;     // row or column names
  TNotifyEvent OnChangeCellState; // cell states
  TNotifyEvent OnChangeAttrib;    // row or column attributes
  // Progress of long operations; for the table's users, fired by nothing here.
  TOnPercentDoneEvent OnPercentDone;
  TDataTableResizeEvent OnResize;
  // Passed on after the value matrix exchanged two columns or rows in a sort
  // and the table exchanged its own items, with the table as Sender.
  TSortExchgEvent OnSortExchange;

protected:
  void Notification(TComponent *AComponent, TOperation Operation) override;

private:
  struct TColumnSetup {
    uint8_t MScaleType = mstInterval;
    // Empty until an identifier is stored, then MaxNominalIDs entries.
    std::vector<std::string> NominalIDs;
  };
  // Takes the matrix's OnChange aside while alive and puts it back after.
  class MatrixMute;

  static bool isNominal(uint8_t ScaleType) {
    return ScaleType == mstNominal || ScaleType == mstOrdinal;
  }
  bool validCol(int32_t Col) const { return Col >= 1 && Col <= FNrOfColumns; }
  bool validRow(int32_t Row) const { return Row >= 1 && Row <= FNrOfRows; }
  bool validCell(int32_t Col, int32_t Row) const { return validCol(Col) && validRow(Row); }
  uint8_t &state(int32_t Col, int32_t Row) {
    return FCellState[size_t(Col - 1) * FStateStride + size_t(Row - 1)];
  }
  uint8_t state(int32_t Col, int32_t Row) const {
    return FCellState[size_t(Col - 1) * FStateStride + size_t(Row - 1)];
  }
  static void fire(const TNotifyEvent &Event, TObject *Sender) {
    if (Event)
      Event(Sender);
  }
  // Stores into the matrix without its own OnChange.
  void storeValue(int32_t Col, int32_t Row, double Value);
  // Resizes every per-item array (and the matrix unless SkipMatrix) without
  // any event; strong guarantee.
  void resizeStorage(int32_t NrColumns, int32_t NrRows, bool SkipMatrix);
  void hookMatrix();
  void shrinkOwnMatrix();
  void unhookMatrix();
  void matrixChanged();
  void sortExchange(uint8_t ExchgWhat, int32_t Index1, int32_t Index2, int32_t First, int32_t Last);
  int32_t readASCBody(const std::string &FileName);
  void applyVarTypeLine(const std::string &Line);
  void setNominalIDRaw(int32_t Col, int32_t Ix, const std::string &ID);
  // Moves column Src (row Src) onto column Dst (row Dst) through the setters.
  void moveColumn(int32_t Src, int32_t Dst);
  struct TAxis;
  static const TAxis kRows, kColumns;
  void insertItem(const TAxis &Axis, int32_t Ix);
  void removeItem(const TAxis &Axis, int32_t Ix);
  void moveRow(int32_t Src, int32_t Dst);
  void resetColumn(int32_t Col);
  void resetRow(int32_t Row);
  // Calls Visit(value) for every value that the statistics take into
  // account in the region; returns their number.
  template <typename F>
  int32_t forEachNumber(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                        F &&Visit) const;
  TDoubleArray collectNumbers(int32_t LowCol, int32_t LowRow, int32_t HighCol,
                              int32_t HighRow) const;

  // FData is FOwnData's matrix unless one is attached; the own one stays
  // (shrunk) while another is attached.
  TMatrix *FData = nullptr;
  std::unique_ptr<TMatrix> FOwnData;
  bool FAttached = false;
  bool FSortWithNames = false;
  int32_t FNrOfColumns = 1;
  int32_t FNrOfRows = 1;
  std::string FComment;
  std::vector<int32_t> FColAttrib;
  std::vector<int32_t> FRowAttrib;
  std::vector<TColumnSetup> FColSetup;
  // Column-major, FStateStride = max(1, NrOfRows) bytes per column.
  std::vector<uint8_t> FCellState;
  size_t FStateStride = 1;
  std::vector<TDTNameStr> FColNames;
  std::vector<TDTNameStr> FRowNames;
};

} // namespace zyr
