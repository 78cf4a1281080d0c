// Principal components of matrix columns: eigenvectors of their covariance
// or correlation matrix by cyclic Jacobi rotations.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "numerics/ZYR_containers_p.h"
#include "numerics/ZYR_math2.h"

namespace zyr {

namespace {

// Result of the last successful CalcPrincComp: p axes of p components each
// (axis-major), and the variance along each axis.
struct TPrincCompResult {
  int32_t p = 0;
  std::vector<double> axes;
  std::vector<double> variances;
};
TPrincCompResult gPrincComp;

// Eigenvalues (into d) and eigenvectors (columns of z, p x p column-major)
// of the symmetric matrix s (p x p column-major, destroyed). False when the
// off-diagonal part does not vanish within 100 sweeps.
bool jacobiEigen(std::vector<double> &s, int32_t p, std::vector<double> &d,
                 std::vector<double> &z) {
  const size_t n = size_t(p);
  auto S = [&](size_t r, size_t c) -> double & { return s[c * n + r]; };
  z.assign(n * n, 0.0);
  for (size_t i = 0; i < n; ++i)
    z[i * n + i] = 1.0;
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0, diag = 0.0;
    for (size_t c = 0; c < n; ++c) {
      diag += S(c, c) * S(c, c);
      for (size_t r = 0; r < c; ++r)
        off += S(r, c) * S(r, c);
    }
    if (off <= 1e-30 * diag || off == 0.0) {
      d.resize(n);
      for (size_t i = 0; i < n; ++i)
        d[i] = S(i, i);
      return true;
    }
    for (size_t pp = 0; pp + 1 < n; ++pp)
      for (size_t q = pp + 1; q < n; ++q) {
        const double apq = S(pp, q);
        if (apq == 0.0)
          continue;
        // Rotation angle that zeroes S(pp, q).
        const double theta = (S(q, q) - S(pp, pp)) / (2.0 * apq);
        const double t =
            (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double sn = t * c;
        for (size_t k = 0; k < n; ++k) {
          const double skp = S(k, pp), skq = S(k, q);
          S(k, pp) = c * skp - sn * skq;
          S(k, q) = sn * skp + c * skq;
        }
        for (size_t k = 0; k < n; ++k) {
          const double spk = S(pp, k), sqk = S(q, k);
          S(pp, k) = c * spk - sn * sqk;
          S(q, k) = sn * spk + c * sqk;
        }
        for (size_t k = 0; k < n; ++k) {
          const double zkp = z[pp * n + k], zkq = z[q * n + k];
          z[pp * n + k] = c * zkp - sn * zkq;
          z[q * n + k] = sn * zkp + c * zkq;
        }
      }
  }
  return false;
}

// Determinant of the p x p matrix m (column-major, destroyed) by Gaussian
// elimination with partial pivoting.
double determinant(std::vector<double> m, int32_t p) {
  const size_t n = size_t(p);
  double det = 1.0;
  for (size_t c = 0; c < n; ++c) {
    size_t piv = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(m[c * n + r]) > std::fabs(m[c * n + piv]))
        piv = r;
    if (m[c * n + piv] == 0.0)
      return 0.0;
    if (piv != c) {
      for (size_t k = 0; k < n; ++k)
        std::swap(m[k * n + c], m[k * n + piv]);
      det = -det;
    }
    det *= m[c * n + c];
    for (size_t r = c + 1; r < n; ++r) {
      const double f = m[c * n + r] / m[c * n + c];
      for (size_t k = c; k < n; ++k)
        m[k * n + r] -= f * m[k * n + c];
    }
  }
  return det;
}

} // namespace

bool CalcPrincComp(const TMatrix *Data, int32_t LowCol, int32_t HighCol, int32_t LowRow,
                   int32_t HighRow, int32_t Mode) {
  gPrincComp = TPrincCompResult();
  if (Data == nullptr || (Mode != 1 && Mode != 2))
    return false;
  const int32_t p = NormalizeRange(LowCol, HighCol, Data->NrOfColumns());
  const int32_t nr = NormalizeRange(LowRow, HighRow, Data->NrOfRows());
  if (p < 1 || nr < 2)
    return false;
  const size_t n = size_t(p);

  // Centred columns, then the covariance (or correlation) matrix.
  std::vector<double> cols(n * size_t(nr));
  for (int32_t c = 0; c < p; ++c) {
    double *col = cols.data() + size_t(c) * size_t(nr);
    double mean = 0.0;
    for (int32_t r = 0; r < nr; ++r)
      mean += col[r] = Data->GetVal(LowCol + c, LowRow + r);
    mean /= nr;
    for (int32_t r = 0; r < nr; ++r)
      col[r] -= mean;
  }
  std::vector<double> cov(n * n);
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b <= a; ++b) {
      const double *ca = cols.data() + a * size_t(nr), *cb = cols.data() + b * size_t(nr);
      const double s = std::inner_product(ca, ca + nr, cb, 0.0) / (nr - 1);
      cov[a * n + b] = cov[b * n + a] = s;
    }
  if (Mode == 2) {
    std::vector<double> sd(n);
    for (size_t a = 0; a < n; ++a)
      sd[a] = cov[a * n + a] > 0 ? std::sqrt(cov[a * n + a]) : 1.0;
    for (size_t a = 0; a < n; ++a)
      for (size_t b = 0; b < n; ++b)
        cov[a * n + b] /= sd[a] * sd[b];
  }

  std::vector<double> values, vectors;
  if (!jacobiEigen(cov, p, values, vectors))
    return false;

  // Axes by falling variance; each with its largest component positive,
  // then one turned if need be so that the axes form a rotation.
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t x, size_t y) { return values[x] > values[y]; });
  TPrincCompResult res;
  res.p = p;
  res.axes.resize(n * n);
  res.variances.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const double *src = vectors.data() + order[i] * n;
    double *dst = res.axes.data() + i * n;
    size_t big = 0;
    for (size_t k = 1; k < n; ++k)
      if (std::fabs(src[k]) > std::fabs(src[big]))
        big = k;
    const double sign = src[big] < 0 ? -1.0 : 1.0;
    for (size_t k = 0; k < n; ++k)
      dst[k] = sign * src[k];
    res.variances[i] = values[order[i]];
  }
  if (determinant(res.axes, p) < 0) {
    // Turning an axis without variance (up to rounding) would leave the
    // projection of the data mirrored: planar data given in three columns.
    const double tiny = 1e-12 * std::max(res.variances[0], 0.0);
    size_t flip = n - 1;
    while (flip > 0 && !(res.variances[flip] > tiny))
      --flip;
    double *axis = res.axes.data() + flip * n;
    for (size_t k = 0; k < n; ++k)
      axis[k] = -axis[k];
  }
  gPrincComp = std::move(res);
  return true;
}

double GetEigenResult(int32_t Axis, int32_t Variable) {
  const int32_t p = gPrincComp.p;
  if (Axis < 1 || Axis > p || Variable < 0 || Variable > p)
    return 0.0;
  if (Variable == 0)
    return gPrincComp.variances[size_t(Axis - 1)];
  return gPrincComp.axes[size_t(Axis - 1) * size_t(p) + size_t(Variable - 1)];
}

} // namespace zyr
