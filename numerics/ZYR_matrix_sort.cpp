// TMatrix: sorting columns and rows by exchanges that listeners can follow.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "numerics/ZYR_containers_p.h"
#include "numerics/ZYR_matrix.h"

namespace zyr {

namespace {

const char *const kNoMemory = "not enough memory on heap";

// Offsets 0..n-1 of Keys in stable sorted order; NaN keys last in either
// direction (they would break the ordering the sort relies on).
std::vector<int32_t> sortedOrder(const std::vector<double> &Keys, bool Ascending) {
  std::vector<int32_t> order(Keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    const double x = Keys[size_t(a)];
    const double y = Keys[size_t(b)];
    if (std::isnan(x) || std::isnan(y))
      return !std::isnan(x) && std::isnan(y);
    return Ascending ? x < y : y < x;
  });
  return order;
}

} // namespace

void TMatrix::exchangeCols(int32_t C1, int32_t C2, int32_t First, int32_t Last) {
  double *a = FData.data() + size_t(C1 - 1) * FStride;
  double *b = FData.data() + size_t(C2 - 1) * FStride;
  std::swap_ranges(a + (First - 1), a + Last, b + (First - 1));
}

void TMatrix::exchangeRows(int32_t R1, int32_t R2, int32_t First, int32_t Last) {
  for (int32_t c = First; c <= Last; ++c) {
    double *col = FData.data() + size_t(c - 1) * FStride;
    std::swap(col[R1 - 1], col[R2 - 1]);
  }
}

bool TMatrix::applyOrder(const std::vector<int32_t> &Order, bool Columns, int32_t Low,
                         int32_t First, int32_t Last) {
  const size_t n = Order.size();
  // at[k]: the original offset of the line now at offset k; where[o]: the
  // offset where original line o now stands.
  std::vector<int32_t> at, where;
  AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] {
    at.resize(n);
    where.resize(n);
  });
  std::iota(at.begin(), at.end(), 0);
  std::iota(where.begin(), where.end(), 0);
  const int32_t cols = FNrOfColumns, rows = FNrOfRows;
  const size_t stride = FStride;
  bool moved = false;
  // Each exchange puts the wanted line at offset k for good, so there are
  // at most n - 1 of them.
  for (size_t k = 0; k < n; ++k) {
    const int32_t j = where[size_t(Order[k])];
    if (size_t(j) == k)
      continue;
    const int32_t i1 = Low + int32_t(k), i2 = Low + j;
    if (Columns)
      exchangeCols(i1, i2, First, Last);
    else
      exchangeRows(i1, i2, First, Last);
    moved = true;
    const int32_t other = at[k];
    std::swap(at[k], at[size_t(j)]);
    where[size_t(at[k])] = int32_t(k);
    where[size_t(other)] = j;
    if (OnSortExchange) {
      OnSortExchange(this, Columns ? smSortCols : smSortRows, i1, i2, First, Last);
      // A handler that changed the shape leaves nothing to sort safely.
      if (FNrOfColumns != cols || FNrOfRows != rows || FStride != stride)
        break;
    }
  }
  return moved;
}

void TMatrix::SortCols(int32_t SortRow, bool Ascending, int32_t LowCol, int32_t LowRow,
                       int32_t HighCol, int32_t HighRow) {
  const int32_t nc = NormalizeRange(LowCol, HighCol, FNrOfColumns);
  if (nc < 2 || NormalizeRange(LowRow, HighRow, FNrOfRows) == 0 || SortRow < LowRow ||
      SortRow > HighRow)
    return;
  std::vector<int32_t> order;
  AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] {
    std::vector<double> keys(static_cast<size_t>(nc));
    for (int32_t c = LowCol; c <= HighCol; ++c)
      keys[size_t(c - LowCol)] = FData[size_t(c - 1) * FStride + size_t(SortRow - 1)];
    order = sortedOrder(keys, Ascending);
  });
  if (applyOrder(order, /*Columns=*/true, LowCol, LowRow, HighRow))
    changed();
}

void TMatrix::SortRows(int32_t SortCol, bool Ascending, int32_t LowCol, int32_t LowRow,
                       int32_t HighCol, int32_t HighRow) {
  const int32_t nr = NormalizeRange(LowRow, HighRow, FNrOfRows);
  if (nr < 2 || NormalizeRange(LowCol, HighCol, FNrOfColumns) == 0 || SortCol < LowCol ||
      SortCol > HighCol)
    return;
  std::vector<int32_t> order;
  AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] {
    const double *col = FData.data() + size_t(SortCol - 1) * FStride;
    order = sortedOrder(std::vector<double>(col + (LowRow - 1), col + HighRow), Ascending);
  });
  if (applyOrder(order, /*Columns=*/false, LowRow, LowCol, HighCol))
    changed();
}

} // namespace zyr
