// TMatrix: dense doubles, columns contiguous.
#include "numerics/ZYR_matrix.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_univconst.h"
#include "numerics/ZYR_containers_p.h"

namespace zyr {

namespace {
// Message for every allocation failure raised through AllocOrRaise in this file.
const char *const kNoMemory = "not enough memory on heap";
}

EZYRMatrixError::~EZYRMatrixError() = default;

TMatrix::TMatrix(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  // One zero cell matches the default 1 x 1 size with FStride 1.
  AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] { FData.assign(1, 0.0); });
}

TMatrix::~TMatrix() = default;

void TMatrix::Assign(const TPersistent *Source) {
  auto *src = dynamic_cast<const TMatrix *>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (src == this)
    return;
  // The data is copied before any size field, so a failed allocation raises with the size fields
  // still consistent with the old storage.
  AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] { FData = src->FData; });
  FNrOfColumns = src->FNrOfColumns;
  FNrOfRows = src->FNrOfRows;
  FStride = src->FStride;
  FDataID = src->FDataID;
  OnChange = src->OnChange;
  OnSortExchange = src->OnSortExchange;
  OnCalcDistance = src->OnCalcDistance;
}

void TMatrix::AssignTo(TPersistent *Dest) const {
  if (auto *dst = dynamic_cast<TMatrix *>(Dest))
    dst->Assign(this);
  else
    TComponent::AssignTo(Dest);
}

void TMatrix::CopyFromMatrix(const TMatrix *Source) {
  if (Source == nullptr)
    return;
  const int32_t nc = Source->NrOfColumns();
  const int32_t nr = Source->NrOfRows();
  // Resize fires OnChange itself, and each SetVal below fires again, before the final changed().
  Resize(nc, nr);
  // Through the bounds-checked accessors: a handler may resize either side.
  for (int32_t c = 1; c <= nc; ++c)
    for (int32_t r = 1; r <= nr; ++r)
      SetVal(c, r, Source->GetVal(c, r));
  changed();
}

void TMatrix::SetNrOfColumns(int32_t Value) { Resize(std::max(Value, 0), FNrOfRows); }

void TMatrix::SetNrOfRows(int32_t Value) { Resize(FNrOfColumns, std::max(Value, 0)); }

bool TMatrix::Resize(int32_t NrColumns, int32_t NrRows) {
  NrColumns = std::max(NrColumns, 0);
  NrRows = std::max(NrRows, 0);
  // An unchanged size returns without an event.
  if (NrColumns == FNrOfColumns && NrRows == FNrOfRows)
    return true;
  AllocOrRaise<EZYRMatrixError>(
      this, kNoMemory, [&] { ResizeColumns(FData, FStride, FNrOfColumns, NrColumns, NrRows); });
  // The counts change only after ResizeColumns succeeded, so a raise keeps the old size.
  FNrOfColumns = NrColumns;
  FNrOfRows = NrRows;
  changed();
  return true;
}

void TMatrix::Fill(double Value) {
  std::fill(FData.begin(), FData.end(), Value);
  changed();
}

void TMatrix::MinMax(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow, double &Min,
                     double &Max) const {
  // With these sentinels a caller can tell an empty region from a real result.
  Min = double(uc_MaxReal);
  Max = -double(uc_MaxReal);
  // NormalizeRange rewrites the bounds into a valid 1-based range and returns its length; 0 in
  // either dimension means nothing to scan.
  if (NormalizeRange(LowCol, HighCol, FNrOfColumns) == 0 ||
      NormalizeRange(LowRow, HighRow, FNrOfRows) == 0)
    return;
  for (int32_t c = LowCol; c <= HighCol; ++c) {
    const double *col = FData.data() + size_t(c - 1) * FStride;
    // r runs 0-based, so rows LowRow..HighRow map to offsets LowRow-1..HighRow-1.
    for (int32_t r = LowRow - 1; r < HighRow; ++r) {
      const double x = col[r];
      if (x < Min)
        Min = x;
      if (x > Max)
        Max = x;
    }
  }
}

void TMatrix::MeanVar(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                      double &Mean, double &Variance) const {
  Mean = 0.0;
  Variance = 1.0;
  const int32_t nc = NormalizeRange(LowCol, HighCol, FNrOfColumns);
  const int32_t nr = NormalizeRange(LowRow, HighRow, FNrOfRows);
  // The product is taken in double so large regions cannot overflow int32.
  const double n = double(nc) * double(nr);
  if (n == 0)
    return;
  double sum = 0.0;
  for (int32_t c = LowCol; c <= HighCol; ++c) {
    const double *col = FData.data() + size_t(c - 1) * FStride;
    for (int32_t r = LowRow - 1; r < HighRow; ++r)
      sum += col[r];
  }
  Mean = sum / n;
  // One or two values keep the default variance 1.0.
  if (n <= 2)
    return;
  // Deviations from the mean (two passes): the textbook sum-of-squares
  // form loses every digit when the values share a large offset. The
  // second term corrects the rounding error of the mean.
  double sumD = 0.0, sumD2 = 0.0;
  for (int32_t c = LowCol; c <= HighCol; ++c) {
    const double *col = FData.data() + size_t(c - 1) * FStride;
    for (int32_t r = LowRow - 1; r < HighRow; ++r) {
      const double d = col[r] - Mean;
      sumD += d;
      sumD2 += d * d;
    }
  }
  // Example: 1e9+1, 1e9+2, 1e9+3 give mean 1e9+2, deviations -1, 0, 1, sumD 0 and sumD2 2, so the
  // variance is (2 - 0) / 2 = 1.
  Variance = (sumD2 - sumD * sumD / n) / (n - 1);
  // Rounding can push the difference slightly below zero.
  if (Variance < 0)
    Variance = 0.0;
}

bool TMatrix::Quartiles(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                        double &Q1, double &Median, double &Q3) const {
  Q1 = Median = Q3 = 0.0;
  const int32_t nc = NormalizeRange(LowCol, HighCol, FNrOfColumns);
  const int32_t nr = NormalizeRange(LowRow, HighRow, FNrOfRows);
  if (nc == 0 || nr == 0)
    return false;
  TDoubleArray work;
  AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] {
    // Reserving first keeps the inserts from reallocating, and a bad_alloc here is turned into
    // EZYRMatrixError.
    work.reserve(size_t(nc) * size_t(nr));
    for (int32_t c = LowCol; c <= HighCol; ++c) {
      auto col = FData.begin() + size_t(c - 1) * FStride;
      // The half-open range col+(LowRow-1) .. col+HighRow holds exactly rows LowRow..HighRow.
      work.insert(work.end(), col + (LowRow - 1), col + HighRow);
    }
  });
  QuartilesOfValues(work, Q1, Median, Q3);
  return true;
}

void TMatrix::StandardizeColumns(TVector *Means, TVector *StdDevs) {
  for (int32_t i = 1; i <= FNrOfColumns; ++i) {
    double m = 0.0, v = 1.0;
    // A column with fewer than three rows keeps v = 1.0, so its values are only centred.
    MeanVar(i, 1, i, FNrOfRows, m, v);
    if (v > 0 && FNrOfRows > 0) {
      const double s = std::sqrt(v);
      double *col = FData.data() + size_t(i - 1) * FStride;
      for (int32_t r = 0; r < FNrOfRows; ++r)
        col[r] = (col[r] - m) / s;
    }
    if (Means != nullptr)
      Means->SetVal(i, m);
    if (StdDevs != nullptr)
      StdDevs->SetVal(i, std::sqrt(v));
  }
  changed();
}

void TMatrix::CopyColToVector(TVector *Vec, int32_t Col, int32_t LowRow, int32_t HighRow) const {
  if (Vec == nullptr)
    return;
  int32_t n = NormalizeRange(LowRow, HighRow, FNrOfRows);
  // With no columns Col becomes 1, and GetVal then yields 0 for every row.
  Col = std::clamp(Col, 1, std::max(FNrOfColumns, 1));
  if (n > Vec->NrOfElem()) {
    n = Vec->NrOfElem();
    // Example: rows 1..10 into a 4-element Vec become rows 1..4.
    HighRow = LowRow + n - 1;
  }
  Vec->Fill(0.0);
  // GetVal, not the storage: Vec's handler may change this matrix.
  for (int32_t i = LowRow; i <= HighRow; ++i)
    Vec->SetVal(i - LowRow + 1, GetVal(Col, i));
}

void TMatrix::CopySubMatrix(const TMatrix *Source, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                            int32_t HighRow, int32_t DestCol, int32_t DestRow) {
  if (Source == nullptr)
    return;
  // Clamped to the source, not the region rule: 0 for both bounds is just
  // row or column 1.
  auto clampPair = [](int32_t &lo, int32_t &hi, int32_t n) {
    lo = std::clamp(lo, 1, std::max(n, 1));
    hi = std::clamp(hi, 1, std::max(n, 1));
    if (hi < lo)
      std::swap(lo, hi);
    // False when Source is empty in that dimension, which skips the copy.
    return n > 0;
  };
  const bool cols = clampPair(LowCol, HighCol, Source->NrOfColumns());
  const bool rows = clampPair(LowRow, HighRow, Source->NrOfRows());
  if (cols && rows) {
    const int32_t nc = HighCol - LowCol + 1;
    const int32_t nr = HighRow - LowRow + 1;
    // Copying within this matrix reads from a snapshot, so that overlapping
    // regions do not read values already overwritten.
    std::vector<double> snapshot;
    if (Source == this)
      AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] {
        snapshot.reserve(size_t(nc) * size_t(nr));
        for (int32_t c = LowCol; c <= HighCol; ++c)
          for (int32_t r = LowRow; r <= HighRow; ++r)
            snapshot.push_back(GetVal(c, r));
      });
    for (int32_t i = 0; i < nc; ++i) {
      // The 64-bit sum keeps DestCol plus the offset from overflowing near INT32_MAX.
      const int64_t dc = int64_t(DestCol) + i;
      if (dc < 1 || dc > FNrOfColumns)
        continue;
      for (int32_t j = 0; j < nr; ++j) {
        const int64_t dr = int64_t(DestRow) + j;
        if (dr < 1 || dr > FNrOfRows)
          continue;
        // The snapshot was filled column by column, so element (i, j) sits at i*nr + j.
        const double x = Source == this ? snapshot[size_t(i) * size_t(nr) + size_t(j)]
                                        : Source->GetVal(LowCol + i, LowRow + j);
        SetVal(int32_t(dc), int32_t(dr), x);
      }
    }
  }
  // Fires even when nothing was copied.
  changed();
}

} // namespace zyr
