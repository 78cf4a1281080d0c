// TMatrix: distances between rows (the rows are the objects, the columns
// their variables).
#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/ZYR_containers_p.h"
#include "numerics/ZYR_matrix.h"

namespace zyr {

namespace {
const char *const kNoMemory = "not enough memory on heap";
}

double TMatrix::RowDistance(int32_t Row1, int32_t Row2, TDistMode Mode) const {
  if (Row1 < 1 || Row1 > FNrOfRows || Row2 < 1 || Row2 > FNrOfRows)
    return 0.0;
  if (Mode == dmUserDefined) {
    double d = 0.0;
    if (OnCalcDistance)
      OnCalcDistance(const_cast<TMatrix *>(this), Row1, Row2, d);
    return d;
  }
  const double *p = FData.data() + (Row1 - 1);
  const double *q = FData.data() + (Row2 - 1);
  double sum = 0.0;
  // Binary counts: both present, present in one row only.
  double both = 0.0, one = 0.0;
  for (int32_t c = 0; c < FNrOfColumns; ++c) {
    const size_t ix = size_t(c) * FStride;
    const double x = p[ix], y = q[ix];
    switch (Mode) {
    case dmManhattan: sum += std::fabs(x - y); break;
    case dmEuclidean:
    case dmSqrEuclidean: sum += (x - y) * (x - y); break;
    default: {
      const bool px = x != 0.0, py = y != 0.0;
      if (px && py)
        both += 1.0;
      else if (px || py)
        one += 1.0;
    }
    }
  }
  switch (Mode) {
  case dmManhattan:
  case dmSqrEuclidean: return sum;
  case dmEuclidean: return std::sqrt(sum);
  case dmJaccard: return both + one > 0 ? one / (both + one) : 0.0;
  case dmDice: return both + one > 0 ? one / (2.0 * both + one) : 0.0;
  default: return 0.0; // not a measure
  }
}

void TMatrix::CalcDistanceMatrix(TDistMode Mode, TMatrix *Dist) const {
  if (Dist == nullptr)
    return;
  const int32_t n = FNrOfRows;
  const size_t stride = size_t(std::max(n, 1));
  std::vector<double> d;
  AllocOrRaise<EZYRMatrixError>(Dist, kNoMemory, [&] { d.assign(stride * stride, 0.0); });
  // RowDistance checks the rows on every call, so a user-defined handler
  // that resizes this matrix makes the remaining distances 0, not a fault.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = i + 1; j <= n; ++j) {
      const double x = RowDistance(i, j, Mode);
      d[size_t(j - 1) * stride + size_t(i - 1)] = x;
      d[size_t(i - 1) * stride + size_t(j - 1)] = x;
    }
  Dist->Resize(n, n);
  // Dist's own OnChange may have resized it again; then it keeps that.
  if (Dist->FNrOfColumns == n && Dist->FNrOfRows == n)
    Dist->FData.swap(d);
  Dist->changed();
}

} // namespace zyr
