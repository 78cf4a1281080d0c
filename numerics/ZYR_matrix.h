// Two-dimensional numeric containers with 1-based indices, always given
// column first: TMatrix of doubles and TIntMatrix of 32-bit integers (dense,
// or sparse as sorted triples).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "numerics/ZYR_vector.h"
#include "numerics/zyrnumerics_export.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class TextFile;

class ZYRNUMERICS_EXPORT EZYRMatrixError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRMatrixError() override;
};

// Supplies the user-defined distance between two rows.
using TOnCalcDistanceEvent =
    std::function<void(TObject *Sender, int32_t Row1, int32_t Row2, double &Distance)>;

// Distance measures between two rows, in the order of MatDistanceNames.
// Jaccard and Dice treat the values as binary data (non-zero = present) and
// give 1 - coefficient, so that every measure is 0 for equal rows.
enum TDistMode : uint8_t {
  dmJaccard,
  dmManhattan,
  dmEuclidean,
  dmSqrEuclidean,
  dmDice,
  dmUserDefined
};

// Names of the distance measures between rows; the last one is the measure
// that OnCalcDistance supplies.
inline constexpr std::array<const char *, 6> MatDistanceNames{
    "Jaccard coefficient", "Manhattan",        "Euclidean",
    "squared Euclidean",   "Dice coefficient", "user defined"};
// Element names of the matrix XML form.
inline constexpr std::array<const char *, 8> MatXmlElementNames{
    "numcols", "numrows", "numplanes", "numtimeslots", "cell", "matrix", "/matrix", "invalidtag"};

namespace detail {
// Offset of (Col, Row) in column-major storage with Stride cells per
// column; false outside 1..NCols x 1..NRows. Unsigned arithmetic: 0 and
// negative indices wrap beyond every valid one.
inline bool CellOffset(int32_t Col, int32_t Row, int32_t NCols, int32_t NRows, size_t Stride,
                       size_t &Offset) {
  const uint32_t c = uint32_t(Col) - 1u;
  const uint32_t r = uint32_t(Row) - 1u;
  if (c >= uint32_t(NCols) || r >= uint32_t(NRows))
    return false;
  Offset = size_t(c) * Stride + r;
  return true;
}
} // namespace detail

// ---- TMatrix -------------------------------------------------------------------
//
// Regions (LowCol, LowRow, HighCol, HighRow) are normalised per dimension:
// both bounds 0 mean the whole range; otherwise a bound of 0 or less becomes
// 1, one above the size becomes the size, and reversed bounds are exchanged.
// Statistics use the sample variance (divisor n - 1), reported as 1.0 for
// fewer than three values.
class ZYRNUMERICS_EXPORT TMatrix : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, NrOfColumns, 1)
  ZYR_PROP_DEF(INT, NrOfRows, 1)
  ZYR_PROP_DEF(STR, DataID, std::string())

public:
  // 1 x 1 holding 0. EZYRMatrixError "not enough memory on heap" when the
  // storage cannot be allocated.
  explicit TMatrix(TComponent *AOwner);
  ~TMatrix() override;

  // From another TMatrix: size, DataID, values and the three handlers;
  // fires nothing. Other sources go to the inherited Assign.
  void Assign(const TPersistent *Source) override;
  // Resizes to Source's size and copies every value through SetVal, then
  // fires OnChange once more. DataID and handlers stay. Nothing for nullptr.
  void CopyFromMatrix(const TMatrix *Source);

  int32_t NrOfColumns() const { return FNrOfColumns; }
  int32_t NrOfRows() const { return FNrOfRows; }
  // Negative counts become 0.
  void SetNrOfColumns(int32_t Value);
  void SetNrOfRows(int32_t Value);
  // Negative counts become 0; a count of 0 leaves the matrix empty in that
  // dimension. Values in the surviving part keep their places, new cells
  // are 0, OnChange fires unless the size stays the same. Always true.
  // EZYRMatrixError "not enough memory on heap" when the storage cannot be
  // allocated (size and values are kept then).
  bool Resize(int32_t NrColumns, int32_t NrRows);

  const std::string &DataID() const { return FDataID; }
  void SetDataID(const std::string &Value) { FDataID = Value; }

  double GetVal(int32_t Col, int32_t Row) const {
    size_t ix;
    return detail::CellOffset(Col, Row, FNrOfColumns, FNrOfRows, FStride, ix) ? FData[ix] : 0.0;
  }
  // Stores and fires OnChange; ignored (no event) outside the matrix.
  void SetVal(int32_t Col, int32_t Row, double Value) {
    size_t ix;
    if (!detail::CellOffset(Col, Row, FNrOfColumns, FNrOfRows, FStride, ix))
      return;
    FData[ix] = Value;
    if (OnChange)
      OnChange(this);
  }
  // Every element takes Value; one OnChange.
  void Fill(double Value);

  // Smallest and largest value of the region; Min starts at 1.7e38 and Max
  // at -1.7e38, so an empty region leaves them there.
  void MinMax(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow, double &Min,
              double &Max) const;
  // Mean and sample variance of the region (variance 1.0 for fewer than
  // three values, never negative). An empty region gives mean 0.
  void MeanVar(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow, double &Mean,
               double &Variance) const;
  // Quartiles of the region by the (n + 1) q rule with linear interpolation
  // (positions below 1 give the smallest, at or beyond n the largest value).
  // False, with all three 0, for an empty region. EZYRMatrixError "not
  // enough memory on heap" when no work copy fits.
  bool Quartiles(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow, double &Q1,
                 double &Median, double &Q3) const;
  // Per column: with mean m and variance v of the whole column, v > 0 turns
  // every value x into (x - m) / sqrt(v). Means(i) and StdDevs(i) receive m
  // and sqrt(v) when given (through SetVal, so they must be large enough).
  // One OnChange at the end.
  void StandardizeColumns(TVector *Means, TVector *StdDevs);

  // Fills Vec with 0, then copies rows LowRow..HighRow (normalised like a
  // region, shortened to Vec's size) of column Col (clamped to the columns)
  // into elements 1, 2, ... Nothing for nullptr.
  void CopyColToVector(TVector *Vec, int32_t Col, int32_t LowRow, int32_t HighRow) const;
  // Copies the region of Source (each bound clamped to 1..size of Source,
  // reversed bounds exchanged) through SetVal so that (LowCol, LowRow) lands
  // on (DestCol, DestRow); targets outside this matrix are skipped. Fires
  // OnChange once more at the end. Source may be this matrix, also with
  // overlapping regions. Nothing for nullptr.
  void CopySubMatrix(const TMatrix *Source, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                     int32_t HighRow, int32_t DestCol, int32_t DestRow);

  // Sorting. The region (LowCol, LowRow, HighCol, HighRow) follows the
  // region rule; only its cells move. The sort is stable, NaN keys go last
  // in either direction, and it works by exchanges: after each exchange of
  // two columns OnSortExchange fires with ExchgWhat = smSortCols (1), the two
  // columns and first..last the rows of the region; after each exchange of
  // two rows with smSortRows (2), the two rows and the columns of the
  // region. One OnChange at the end when anything moved. A handler that
  // resizes the matrix stops the sort.
  static constexpr uint8_t smSortCols = 1;
  static constexpr uint8_t smSortRows = 2;
  // Orders the region's columns by their values in row SortRow; nothing
  // when SortRow lies outside the region's rows.
  void SortCols(int32_t SortRow, bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                int32_t HighRow);
  // Orders the region's rows by their values in column SortCol; nothing
  // when SortCol lies outside the region's columns.
  void SortRows(int32_t SortCol, bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                int32_t HighRow);

  // Distance between rows Row1 and Row2 over all columns (x and y their
  // values, n present when non-zero):
  //   dmJaccard       (b + c) / (a + b + c)    a: both present, b, c: one
  //   dmDice          (b + c) / (2a + b + c)   (0 when no value is present)
  //   dmManhattan     sum |x - y|
  //   dmEuclidean     sqrt(sum (x - y)^2)
  //   dmSqrEuclidean  sum (x - y)^2
  //   dmUserDefined   what OnCalcDistance puts into Distance (starting at 0;
  //                   0 when it is not assigned)
  // 0 when a row lies outside the matrix (the handler is not called then).
  double RowDistance(int32_t Row1, int32_t Row2, TDistMode Mode) const;
  // Resizes Dist to NrOfRows x NrOfRows and fills it with the distances of
  // all pairs of rows: 0 on the diagonal, each pair computed once and stored
  // at (i, j) and (j, i). Dist may be this matrix. Dist fires OnChange once
  // at the end (and on its resize). Nothing for nullptr. EZYRMatrixError
  // "not enough memory on heap" when the result does not fit.
  void CalcDistanceMatrix(TDistMode Mode, TMatrix *Dist) const;

  // XML form, in the library's component convention (ZYR_streams_xmlconv.h):
  //   <matrix sig="ZyrKitSet" vers="1.0" id="ID">
  //     <numcols val=2 />  <numrows val=3 />
  //     <numplanes val=1 />  <numtimeslots val=1 />
  //     <cell col=1 row=1 val=0.25 />   one per cell, column by column
  //   </matrix>
  // Values are written in the shortest form that reads back to the same
  // double ("nan", "inf" and "-inf" included), independent of the locale.
  void WriteToOpenXMLFile(TextFile &F, bool CreateHeader, const std::string &ID,
                          int32_t Indent) const;
  // Reads the element (the first one, or the one whose id equals ID without
  // regard to case) from the current line on. True, with one OnChange, when
  // it was read to its closing tag and is complete: numcols and numrows
  // given, numplanes and numtimeslots 1 where given, every cell exactly once
  // within the size, every number readable. Otherwise false and the matrix
  // is unchanged. Storage is allocated only once the cells have been read;
  // a size with an empty dimension is accepted up to kMaxXMLEmptyExtent in
  // the other one (the storage it keeps is not backed by data).
  bool ReadFromOpenXMLFile(TextFile &F, const std::string &ID);
  static constexpr int32_t kMaxXMLEmptyExtent = 1 << 20;

  TNotifyEvent OnChange;
  // Fired after a sorting operation exchanged two columns (ExchgWhat 1,
  // first..last the rows) or two rows (first..last the columns).
  TSortExchgEvent OnSortExchange;
  TOnCalcDistanceEvent OnCalcDistance;

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  void changed() {
    if (OnChange)
      OnChange(this);
  }
  // Exchanges two columns (rows First..Last) or two rows (columns
  // First..Last) of the storage; indices 1-based and valid.
  void exchangeCols(int32_t C1, int32_t C2, int32_t First, int32_t Last);
  void exchangeRows(int32_t R1, int32_t R2, int32_t First, int32_t Last);
  // Applies the order Order (Order[k]: 0-based offset of the line that goes
  // to offset k) to lines Low.. by exchanges, firing OnSortExchange after
  // each; false when a handler resized the matrix.
  bool applyOrder(const std::vector<int32_t> &Order, bool Columns, int32_t Low, int32_t First,
                  int32_t Last);

  int32_t FNrOfColumns = 1;
  int32_t FNrOfRows = 1;
  // Rows allocated per column: max(1, NrOfRows). Columns are contiguous.
  size_t FStride = 1;
  std::string FDataID;
  std::vector<double> FData;
};

// ---- TIntMatrix ----------------------------------------------------------------
//
// Dense: a full NrOfColumns x NrOfRows array; reads outside give 0, writes
// outside are ignored. Sparse: (column, row, value) triples ordered by
// column, then row, at most one per position; a read of a position without
// a triple gives 0; a write at column and row of at least 1 adds or replaces
// a triple and grows NrOfColumns/NrOfRows to the largest indices stored.
class TIntTripleList;

class ZYRNUMERICS_EXPORT TIntMatrix : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, NrOfColumns, 1)
  ZYR_PROP_DEF(INT, NrOfRows, 1)
  ZYR_PROP_DEF(STR, DataID, std::string())

public:
  // Dense 1 x 1 holding 0. EZYRMatrixError "not enough memory on heap" when
  // the storage cannot be allocated.
  explicit TIntMatrix(TComponent *AOwner);
  ~TIntMatrix() override;

  int32_t NrOfColumns() const { return FNrOfColumns; }
  int32_t NrOfRows() const { return FNrOfRows; }
  // Negative counts become 0, then Resize.
  void SetNrOfColumns(int32_t Value);
  void SetNRows(int32_t Value);
  void SetNrOfRows(int32_t Value) { SetNRows(Value); }
  // Negative counts become 0. The same size: false, nothing changes.
  // Dense: the surviving values keep their places, new cells are 0,
  // OnChange fires, true; EZYRMatrixError "not enough memory on heap" when
  // the storage cannot be allocated (size and values are kept then).
  // Sparse: takes the new size and drops the triples outside it, without
  // an event; false.
  bool Resize(int32_t NrColumns, int32_t NrRows);

  const std::string &DataID() const { return FDataID; }
  void SetDataID(const std::string &Value) { FDataID = Value; }

  // Switching to sparse turns the non-zero elements into triples; switching
  // back to dense stores the triples into a NrOfColumns x NrOfRows array.
  // EZYRMatrixError "not enough memory on heap" when the new form does not
  // fit (the matrix stays as it was). Fires nothing.
  bool Sparse() const { return FSparse; }
  void SetSparse(bool Value);

  int32_t GetVal(int32_t Col, int32_t Row) const {
    if (FSparse)
      return sparseGetVal(Col, Row);
    size_t ix;
    return detail::CellOffset(Col, Row, FNrOfColumns, FNrOfRows, FStride, ix) ? FData[ix] : 0;
  }
  // Fires OnChange after a store. A stored 0 in sparse mode keeps its
  // triple.
  void SetVal(int32_t Col, int32_t Row, int32_t Value) {
    if (FSparse) {
      sparseSetVal(Col, Row, Value);
      return;
    }
    size_t ix;
    if (!detail::CellOffset(Col, Row, FNrOfColumns, FNrOfRows, FStride, ix))
      return;
    FData[ix] = Value;
    if (OnChange)
      OnChange(this);
  }

  // Sparse mode: the number of triples and triple Index (1-based, in their
  // order); false, leaving the arguments alone, for an index outside
  // 1..NrOfTriples. Dense mode has no triples.
  int32_t NrOfTriples() const;
  bool GetTriple(int32_t Index, int32_t &Col, int32_t &Row, int32_t &Value) const;

  TNotifyEvent OnChange;
  // Published for conversion and sorting operations; nothing here fires them.
  TOnPercentDoneEvent OnPercentDone;
  TSortExchgEvent OnSortExchange;

private:
  int32_t sparseGetVal(int32_t Col, int32_t Row) const;
  void sparseSetVal(int32_t Col, int32_t Row, int32_t Value);

  int32_t FNrOfColumns = 1;
  int32_t FNrOfRows = 1;
  size_t FStride = 1; // max(1, NrOfRows) in dense mode
  std::string FDataID;
  bool FSparse = false;
  std::vector<int32_t> FData; // dense storage, columns contiguous
  std::unique_ptr<TIntTripleList> FTriples;
  // Bounding box of the stored triples; empty (low above high) until the
  // first triple.
  int32_t FMinCol = INT32_MAX;
  int32_t FMaxCol = INT32_MIN;
  int32_t FMinRow = INT32_MAX;
  int32_t FMaxRow = INT32_MIN;
};

} // namespace zyr
