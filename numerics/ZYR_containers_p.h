// Index ranges and order statistics shared by the numeric containers
// (vector, matrix and the data table built on them).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "numerics/ZYR_math1.h"

namespace zyr {

// Runs Alloc, turning a failed allocation (std::bad_alloc, or a size beyond
// what a std::vector can hold) into E with Sender's message for Problem.
template <typename E, typename F>
void AllocOrRaise(const TObject *Sender, const std::string &Problem, F &&Alloc) {
  try {
    Alloc();
  } catch (const std::bad_alloc &) {
    RaiseError<E>(Sender, Problem);
  } catch (const std::length_error &) {
    RaiseError<E>(Sender, Problem);
  }
}

// Resizes column-major storage (columns contiguous, Stride cells each) of
// OldCols columns to NewCols x NewRows, each at least 1: the overlapping
// cells keep their places, new cells are 0, Stride becomes max(1, NewRows).
// Raises std::bad_alloc or std::length_error with Data and Stride unchanged.
template <typename T>
void ResizeColumns(std::vector<T> &Data, size_t &Stride, int32_t OldCols, int32_t NewCols,
                   int32_t NewRows) {
  const size_t cols = size_t(std::max(NewCols, 1));
  const size_t stride = size_t(std::max(NewRows, 1));
  std::vector<T> data(cols * stride, T(0));
  const size_t keepCols = std::min(cols, size_t(std::max(OldCols, 1)));
  const size_t keepRows = std::min(stride, Stride);
  for (size_t c = 0; c < keepCols; ++c)
    std::copy_n(Data.begin() + std::ptrdiff_t(c * Stride), keepRows,
                data.begin() + std::ptrdiff_t(c * stride));
  Data.swap(data);
  Stride = stride;
}

// Normalises the 1-based index range Low..High of a dimension of N elements:
// both 0 mean 1..N; otherwise a bound of 0 or less becomes 1, one above N
// becomes N, and reversed bounds are exchanged. Returns the number of
// indices in the range, 0 when the dimension is empty (N <= 0).
inline int32_t NormalizeRange(int32_t &Low, int32_t &High, int32_t N) {
  if (N <= 0) {
    Low = 1;
    High = 0;
    return 0;
  }
  if (Low == 0 && High == 0) {
    Low = 1;
    High = N;
    return N;
  }
  if (Low < 1)
    Low = 1;
  if (Low > N)
    Low = N;
  if (High < 1)
    High = 1;
  if (High > N)
    High = N;
  if (High < Low) {
    const int32_t t = Low;
    Low = High;
    High = t;
  }
  return High - Low + 1;
}

// Sorts Values ascending (SortArray, so ProcStat advances per pass) and
// gives the quartiles by the (n + 1) q rule: r = (n + 1) q, k = integer part,
// f = fraction; k = 0 gives the smallest value, k >= n the largest,
// otherwise X(k) + f (X(k+1) - X(k)) with X 1-based. One value gives itself
// three times; no values leave the results alone.
inline void QuartilesOfValues(TDoubleArray &Values, double &Q1, double &Median, double &Q3) {
  const size_t n = Values.size();
  if (n == 0)
    return;
  SortArray(Values, true);
  if (n == 1) {
    Q1 = Median = Q3 = Values[0];
    return;
  }
  auto at = [&](double q) {
    const double r = double(n + 1) * q;
    const size_t k = size_t(r);
    const double f = r - double(k);
    if (k == 0)
      return Values[0];
    if (k >= n)
      return Values[n - 1];
    return Values[k - 1] + f * (Values[k] - Values[k - 1]);
  };
  Q1 = at(0.25);
  Median = at(0.5);
  Q3 = at(0.75);
}

} // namespace zyr
