// Nearest neighbours of a point among the rows of a matrix, and estimates
// of a quantity at the point from them.
#include <algorithm>
#include <cmath>

#include "base/ZYR_univconst.h"
#include "numerics/ZYR_containers_p.h"
#include "numerics/ZYR_math1.h"
#include "numerics/ZYR_math2.h"
#include "numerics/ZYR_math2_p.h"

namespace zyr {

namespace {

constexpr int32_t kMaxNeighbors = 100;

// The k nearest rows, nearest first, into Rows/Dists (k entries each); see
// FindNearestNeighbors.
void nearestRows(int32_t k, const TMatrix &Data, int32_t FirstRow, int32_t LastRow,
                 const TVector *Point, const TNNDistFunc &DistFunc, int32_t *Rows, double *Dists) {
  std::fill(Dists, Dists + k, double(uc_MaxReal));
  std::fill(Rows, Rows + k, 0);
  if (k <= 0)
    return;
  const size_t count = size_t(k);
  double &last = Dists[k - 1];
  auto consider = [&](int32_t r, double d) {
    // Beyond the k-th entry: SortIntoArray would refuse it as well.
    if (d > last)
      return;
    const int32_t p = SortIntoArray(Dists, count, d, true, true);
    if (p != -1)
      InsertIntoArray(Rows, count, r, p);
  };
  if (DistFunc) {
    for (int32_t r = FirstRow; r <= LastRow; ++r)
      consider(r, DistFunc(r));
    return;
  }
  // Rows outside Data would read as points at the origin.
  FirstRow = std::max(FirstRow, 1);
  LastRow = std::min(LastRow, Data.NrOfRows());
  const int32_t q = Point->NrOfElem();
  double pt[16];
  const bool smallPoint = q <= 16;
  if (smallPoint)
    for (int32_t j = 1; j <= q; ++j)
      pt[j - 1] = Point->GetVal(j);
  // Squared distances beyond this bound have a root beyond the k-th
  // distance for certain (the factor covers the rounding of both sides), so
  // most rows need no root.
  auto boundOfSquares = [&] { return last * last * (1.0 + 4e-15); };
  double limit = boundOfSquares();
  for (int32_t r = FirstRow; r <= LastRow; ++r) {
    double sum = 0.0;
    for (int32_t j = 1; j <= q; ++j) {
      const double diff = Data.GetVal(j, r) - (smallPoint ? pt[j - 1] : Point->GetVal(j));
      sum += diff * diff;
    }
    if (sum > limit)
      continue;
    consider(r, std::sqrt(sum));
    limit = boundOfSquares();
  }
}

} // namespace

void FindNearestNeighbors(int32_t k, const TMatrix *Data, int32_t FirstRow, int32_t LastRow,
                          const TVector *Point, TMatrix *NNList, const TNNDistFunc &DistFunc) {
  if (Data == nullptr || NNList == nullptr || (Point == nullptr && !DistFunc))
    return;
  k = std::min({k, kMaxNeighbors, Data->NrOfRows()});
  if (k <= 0)
    return;
  int32_t rows[kMaxNeighbors];
  double dists[kMaxNeighbors];
  nearestRows(k, *Data, FirstRow, LastRow, Point, DistFunc, rows, dists);
  for (int32_t i = 1; i <= k; ++i) {
    NNList->SetVal(1, i, double(rows[i - 1]));
    NNList->SetVal(2, i, dists[i - 1]);
  }
}

void NearestNeighborEstimate(const TMatrix *Data, const TVector *Values, int32_t k,
                             uint8_t Weighting, double Smoothing, const TVector *Point,
                             double &Estimate, double &MeanDist) {
  if (Data == nullptr || Values == nullptr || Point == nullptr)
    throw EZYRMath2Error("NearestNeighborEstimate: no data");
  k = std::min({k, kMaxNeighbors, Data->NrOfRows()});
  if (k < 1)
    throw EZYRMath2Error("NearestNeighborEstimate: no neighbours");
  int32_t rows[kMaxNeighbors];
  double dists[kMaxNeighbors];
  nearestRows(k, *Data, 1, Data->NrOfRows(), Point, TNNDistFunc(), rows, dists);

  double sumDist = 0.0;
  for (int32_t i = 0; i < k; ++i)
    sumDist += dists[i];
  MeanDist = sumDist / k;
  const double md = MeanDist == 0.0 ? 0.001 : MeanDist;

  switch (Weighting) {
  case 0: {
    // exp(-(S d / md)^2), each weight divided by that of the nearest
    // neighbour: the same weighted mean, but large smoothing factors no
    // longer drive every weight to 0 (and the estimate to 0 / 0).
    const double a = Smoothing / md;
    const double d0 = a * dists[0];
    double sw = 0.0, swv = 0.0;
    for (int32_t i = 0; i < k; ++i) {
      const double di = a * dists[i];
      const double wi = std::exp(-(di - d0) * (di + d0));
      sw += wi;
      swv += wi * Values->GetVal(rows[i]);
    }
    Estimate = swv / sw;
    break;
  }
  case 1: {
    double sum = 0.0;
    for (int32_t i = 0; i < k; ++i)
      sum += Values->GetVal(rows[i]);
    Estimate = sum / k;
    break;
  }
  case 2: {
    TDoubleArray values(size_t(k), 0.0);
    for (int32_t i = 0; i < k; ++i)
      values[size_t(i)] = Values->GetVal(rows[i]);
    double q1 = 0, median = 0, q3 = 0;
    QuartilesOfValues(values, q1, median, q3);
    Estimate = median;
    break;
  }
  case 3: {
    double sw = 0.0, swv = 0.0;
    for (int32_t i = 0; i < k; ++i) {
      const double wi = 1.0 - dists[i] / md / Smoothing;
      if (wi > 0.0) {
        sw += wi;
        swv += wi * Values->GetVal(rows[i]);
      }
    }
    Estimate = sw > 0.0 ? swv / sw : 0.0;
    break;
  }
  case 4: {
    // Terms 1, x(1)..x(q), x(1)^2..x(q)^2, x(a) x(b) for a < b.
    const int32_t q = Data->NrOfColumns();
    const int32_t nt = 1 + 2 * q + q * (q - 1) / 2;
    detail::TMath2Work work, solverWork;
    double *design = work.Get(size_t(k) * size_t(nt) + size_t(k) + 2 * size_t(nt) + size_t(q));
    double *b = design + size_t(k) * size_t(nt);
    double *coef = b + k;
    double *terms = coef + nt;
    double *x = terms + nt;
    auto fillTerms = [&](double *t, size_t stride) {
      size_t c = 0;
      t[c++ * stride] = 1.0;
      for (int32_t a = 0; a < q; ++a)
        t[c++ * stride] = x[a];
      for (int32_t a = 0; a < q; ++a)
        t[c++ * stride] = x[a] * x[a];
      for (int32_t a = 0; a < q; ++a)
        for (int32_t bb = a + 1; bb < q; ++bb)
          t[c++ * stride] = x[a] * x[bb];
    };
    for (int32_t i = 0; i < k; ++i) {
      for (int32_t a = 0; a < q; ++a)
        x[a] = Data->GetVal(a + 1, rows[i]);
      fillTerms(design + i, size_t(k)); // row i of a column-major k x nt matrix
      b[i] = Values->GetVal(rows[i]);
    }
    bool singular = false;
    if (!detail::LeastSquaresRaw(design, k, nt, b, coef, nullptr, singular, solverWork)) {
      Estimate = 0.0;
      break;
    }
    for (int32_t a = 0; a < q; ++a)
      x[a] = Point->GetVal(a + 1);
    fillTerms(terms, 1);
    double est = 0.0;
    for (int32_t c = 0; c < nt; ++c)
      est += coef[c] * terms[c];
    Estimate = est;
    break;
  }
  default: break;
  }
}

} // namespace zyr
