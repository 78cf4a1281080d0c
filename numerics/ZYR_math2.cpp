#include "numerics/ZYR_math2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "numerics/ZYR_containers_p.h"
#include "numerics/ZYR_math2_p.h"

namespace zyr {

EZYRMath2Error::~EZYRMath2Error() = default;

namespace detail {

double *TMath2Work::Get(size_t Count) {
  if (Count <= kLocal)
    return FLocal;
  if (FHeap.size() < Count)
    AllocOrRaise<EZYRMath2Error>(nullptr, "not enough memory on heap",
                                 [&] { FHeap.resize(Count); });
  return FHeap.data();
}

namespace {

// One step of a long computation: true when the host asks to stop.
inline bool stepAndTestAbort() {
  ProcStat += 1.0;
  if (MathFeedBackProc != nullptr)
    MathFeedBackProc(ProcStat);
  return AbortMathProc;
}

// sqrt(a^2 + b^2) without rescaling: the decomposition's rotations stay
// far from overflow for data of ordinary magnitude.
inline double hyp(double a, double b) { return std::sqrt(a * a + b * b); }
inline double withSignOf(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }
// Whether x is negligible beside the norm estimate: exact comparison on
// purpose (x vanishes in the sum).
inline bool negligible(double x, double anorm) { return std::fabs(x) + anorm == anorm; }

// Plane rotation of the columns p and q (first Rows entries of each).
inline void rotate(double *colP, double *colQ, int32_t Rows, double c, double s) {
  for (int32_t r = 0; r < Rows; ++r) {
    const double y = colP[r];
    const double z = colQ[r];
    colP[r] = y * c + z * s;
    colQ[r] = z * c - y * s;
  }
}

} // namespace

// Golub-Reinsch: Householder bidiagonalisation, accumulation of the right
// and left transformations, then implicitly shifted QR sweeps on the
// bidiagonal form. Rows beyond m (a wide matrix) behave as zero rows whose
// writes are dropped, which keeps U diag(w) V^T = A for m < n as well.
TSvdOutcome SvdDecompose(double *a, int32_t m, int32_t n, double *w, double *v, double *rv1,
                         double *tmp, double *q) {
  const size_t lda = size_t(m);
  const size_t ldv = size_t(n);
  auto A = [&](int32_t r, int32_t c) -> double & { return a[size_t(c) * lda + size_t(r)]; };
  auto V = [&](int32_t r, int32_t c) -> double & { return v[size_t(c) * ldv + size_t(r)]; };
  auto col = [&](int32_t c) { return a + size_t(c) * lda; };
  auto vcol = [&](int32_t c) { return v + size_t(c) * ldv; };

  double g = 0.0, scale = 0.0, anorm = 0.0, s, f, h;
  int32_t l = 0;
  // Householder reduction to bidiagonal form.
  for (int32_t i = 0; i < n; ++i) {
    if (stepAndTestAbort())
      return svdAborted;
    l = i + 1;
    rv1[i] = scale * g;
    g = s = scale = 0.0;
    if (i < m) {
      double *ci = col(i);
      for (int32_t k = i; k < m; ++k)
        scale += std::fabs(ci[k]);
      if (scale != 0.0) {
        for (int32_t k = i; k < m; ++k) {
          ci[k] /= scale;
          s += ci[k] * ci[k];
        }
        f = ci[i];
        g = -withSignOf(std::sqrt(s), f);
        h = f * g - s;
        ci[i] = f - g;
        for (int32_t j = l; j < n; ++j) {
          double *cj = col(j);
          s = 0.0;
          for (int32_t k = i; k < m; ++k)
            s += ci[k] * cj[k];
          f = s / h;
          for (int32_t k = i; k < m; ++k)
            cj[k] += f * ci[k];
        }
        for (int32_t k = i; k < m; ++k)
          ci[k] *= scale;
      }
    }
    w[i] = scale * g;
    g = s = scale = 0.0;
    if (i < m && i != n - 1) {
      for (int32_t k = l; k < n; ++k)
        scale += std::fabs(A(i, k));
      if (scale != 0.0) {
        for (int32_t k = l; k < n; ++k) {
          A(i, k) /= scale;
          s += A(i, k) * A(i, k);
        }
        f = A(i, l);
        g = -withSignOf(std::sqrt(s), f);
        h = f * g - s;
        A(i, l) = f - g;
        for (int32_t k = l; k < n; ++k)
          rv1[k] = A(i, k) / h;
        // Rows l..m-1 each take (row . row i) rv1; done column by column
        // (the same sums in the same order) to walk contiguous storage.
        for (int32_t j = l; j < m; ++j)
          tmp[j] = 0.0;
        for (int32_t k = l; k < n; ++k) {
          const double aik = A(i, k);
          const double *ck = col(k);
          for (int32_t j = l; j < m; ++j)
            tmp[j] += ck[j] * aik;
        }
        for (int32_t k = l; k < n; ++k) {
          const double r = rv1[k];
          double *ck = col(k);
          for (int32_t j = l; j < m; ++j)
            ck[j] += tmp[j] * r;
        }
        for (int32_t k = l; k < n; ++k)
          A(i, k) *= scale;
      }
    }
    anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
  }

  // Accumulation of the right-hand transformations into V.
  for (int32_t i = n - 1; i >= 0; --i) {
    if (stepAndTestAbort())
      return svdAborted;
    if (i < n - 1) {
      if (g != 0.0) {
        for (int32_t k = l; k < n; ++k)
          tmp[k] = A(i, k);
        double *vi = vcol(i);
        for (int32_t j = l; j < n; ++j)
          vi[j] = (tmp[j] / tmp[l]) / g;
        for (int32_t j = l; j < n; ++j) {
          double *vj = vcol(j);
          s = 0.0;
          for (int32_t k = l; k < n; ++k)
            s += tmp[k] * vj[k];
          for (int32_t k = l; k < n; ++k)
            vj[k] += s * vi[k];
        }
      }
      for (int32_t j = l; j < n; ++j)
        V(i, j) = V(j, i) = 0.0;
    }
    V(i, i) = 1.0;
    g = rv1[i];
    l = i;
  }

  // Accumulation of the left-hand transformations into A (becoming U).
  for (int32_t i = n - 1; i >= 0; --i) {
    if (stepAndTestAbort())
      return svdAborted;
    if (i >= m)
      continue; // a zero row beyond the matrix: nothing to keep
    l = i + 1;
    g = w[i];
    for (int32_t j = l; j < n; ++j)
      A(i, j) = 0.0;
    double *ci = col(i);
    if (g != 0.0) {
      g = 1.0 / g;
      for (int32_t j = l; j < n; ++j) {
        double *cj = col(j);
        s = 0.0;
        for (int32_t k = l; k < m; ++k)
          s += ci[k] * cj[k];
        f = (s / ci[i]) * g;
        for (int32_t k = i; k < m; ++k)
          cj[k] += f * ci[k];
      }
      for (int32_t j = i; j < m; ++j)
        ci[j] *= g;
    } else {
      for (int32_t j = i; j < m; ++j)
        ci[j] = 0.0;
    }
    ci[i] += 1.0;
  }

  // Diagonalisation of the bidiagonal form. For a tall matrix the left
  // rotations go into the n x n matrix Q, and U takes U Q once at the end:
  // rotating the n columns of Q is far cheaper than rotating m rows of U.
  const bool deferLeft = q != nullptr && m > 2 * n;
  double *uRot = a;
  int32_t uRows = m;
  if (deferLeft) {
    std::fill(q, q + ldv * ldv, 0.0);
    for (int32_t i = 0; i < n; ++i)
      q[size_t(i) * ldv + size_t(i)] = 1.0;
    uRot = q;
    uRows = n;
  }
  auto ucol = [&](int32_t c) { return uRot + size_t(c) * size_t(uRows); };
  auto applyDeferred = [&] {
    if (!deferLeft)
      return;
    for (int32_t r = 0; r < m; ++r) {
      for (int32_t i = 0; i < n; ++i)
        tmp[i] = A(r, i);
      for (int32_t j = 0; j < n; ++j) {
        const double *qj = q + size_t(j) * ldv;
        double sum = 0.0;
        for (int32_t i = 0; i < n; ++i)
          sum += tmp[i] * qj[i];
        A(r, j) = sum;
      }
    }
  };
  TSvdOutcome outcome = svdConverged;
  for (int32_t k = n - 1; k >= 0; --k) {
    if (stepAndTestAbort()) {
      applyDeferred();
      return svdAborted;
    }
    for (int32_t its = 1; its <= 30; ++its) {
      bool flag = true;
      int32_t nm = 0;
      // rv1[0] is always 0, so the search ends at l = 0 at the latest.
      for (l = k; l >= 0; --l) {
        nm = l - 1;
        if (negligible(rv1[l], anorm)) {
          flag = false;
          break;
        }
        if (negligible(w[nm], anorm))
          break;
      }
      double c, x, y, z;
      if (flag) {
        // Cancellation of rv1[l] when w[l-1] is negligible.
        c = 0.0;
        s = 1.0;
        for (int32_t i = l; i <= k; ++i) {
          f = s * rv1[i];
          rv1[i] = c * rv1[i];
          if (negligible(f, anorm))
            break;
          g = w[i];
          h = hyp(f, g);
          w[i] = h;
          h = 1.0 / h;
          c = g * h;
          s = -f * h;
          rotate(ucol(nm), ucol(i), uRows, c, s);
        }
      }
      z = w[k];
      if (l == k) {
        if (z < 0.0) {
          w[k] = -z;
          double *vk = vcol(k);
          for (int32_t j = 0; j < n; ++j)
            vk[j] = -vk[j];
        }
        break;
      }
      // The last permitted sweep still runs; the value stays unconverged.
      if (its == 30)
        outcome = svdNoConvergence;
      x = w[l];
      nm = k - 1;
      y = w[nm];
      g = rv1[nm];
      h = rv1[k];
      f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
      g = hyp(f, 1.0);
      f = ((x - z) * (x + z) + h * ((y / (f + withSignOf(g, f))) - h)) / x;
      c = s = 1.0;
      for (int32_t j = l; j <= nm; ++j) {
        const int32_t i = j + 1;
        g = rv1[i];
        y = w[i];
        h = s * g;
        g = c * g;
        z = hyp(f, h);
        rv1[j] = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        rotate(vcol(j), vcol(i), n, c, s);
        z = hyp(f, h);
        w[j] = z;
        if (z != 0.0) {
          z = 1.0 / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        rotate(ucol(j), ucol(i), uRows, c, s);
      }
      rv1[l] = 0.0;
      rv1[k] = f;
      w[k] = x;
    }
  }
  applyDeferred();
  return outcome;
}

void SvdBackSubstitute(const double *u, int32_t m, int32_t n, const double *v, const double *w,
                       const double *b, double *x, double *stdErr, double *tmp) {
  for (int32_t i = 0; i < n; ++i) {
    double t = 0.0;
    if (w[i] != 0.0) {
      const double *ui = u + size_t(i) * size_t(m);
      for (int32_t r = 0; r < m; ++r)
        t += ui[r] * b[r];
      t /= w[i];
    }
    tmp[i] = t;
  }
  // Column by column of V: each x(j) still sums over i in ascending order.
  for (int32_t j = 0; j < n; ++j)
    x[j] = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double *vi = v + size_t(i) * size_t(n);
    const double t = tmp[i];
    for (int32_t j = 0; j < n; ++j)
      x[j] += vi[j] * t;
  }
  if (stdErr == nullptr)
    return;
  for (int32_t j = 0; j < n; ++j)
    stdErr[j] = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    if (w[i] == 0.0)
      continue;
    const double *vi = v + size_t(i) * size_t(n);
    const double w2 = w[i] * w[i];
    for (int32_t j = 0; j < n; ++j)
      stdErr[j] += vi[j] * vi[j] / w2;
  }
  for (int32_t j = 0; j < n; ++j)
    stdErr[j] = std::sqrt(stdErr[j]);
}

bool LeastSquaresRaw(double *a, int32_t m, int32_t n, const double *b, double *x, double *stdErr,
                     bool &Singular, TMath2Work &Work) {
  Singular = false;
  const size_t nn = size_t(n);
  double *v = Work.Get(2 * nn * nn + 3 * nn + size_t(std::max(m, n)));
  double *w = v + nn * nn;
  double *rv1 = w + nn;
  double *q = rv1 + nn;
  double *tmp = q + nn * nn;
  if (SvdDecompose(a, m, n, w, v, rv1, tmp, q) != svdConverged)
    return false;
  double wmax = 0.0;
  for (int32_t i = 0; i < n; ++i)
    wmax = std::max(wmax, w[i]);
  // Exact zeros count as well: a zero matrix has wmax = 0.
  const double thresh = 1e-14 * wmax;
  for (int32_t i = 0; i < n; ++i)
    if (w[i] < thresh || w[i] == 0.0) {
      w[i] = 0.0;
      Singular = true;
    }
  SvdBackSubstitute(a, m, n, v, w, b, x, stdErr, rv1);
  return true;
}

} // namespace detail

namespace {

// Column-major copy of the first m rows of the first n columns (cells
// beyond the matrix read as 0).
void pullMatrix(const TMatrix &M, int32_t m, int32_t n, double *Dest) {
  for (int32_t c = 1; c <= n; ++c)
    for (int32_t r = 1; r <= m; ++r)
      *Dest++ = M.GetVal(c, r);
}

void pushMatrix(const double *Src, int32_t m, int32_t n, TMatrix &M) {
  for (int32_t c = 1; c <= n; ++c)
    for (int32_t r = 1; r <= m; ++r)
      M.SetVal(c, r, *Src++);
}

void pullVector(const TVector &Vec, double *Dest, int32_t Count) {
  for (int32_t i = 1; i <= Count; ++i)
    *Dest++ = Vec.GetVal(i);
}

void pushVector(const double *Src, int32_t Count, TVector &Vec) {
  for (int32_t i = 1; i <= Count; ++i)
    Vec.SetVal(i, *Src++);
}

} // namespace

bool CalcSVD(TMatrix *A, TMatrix *V, TVector *W) {
  if (A == nullptr || V == nullptr || W == nullptr)
    return false;
  const int32_t m = A->NrOfRows(), n = A->NrOfColumns();
  const size_t mn = size_t(m) * size_t(n), nn = size_t(n) * size_t(n);
  detail::TMath2Work work;
  double *a = work.Get(mn + 2 * nn + 2 * size_t(n) + size_t(std::max(m, n)));
  double *v = a + mn;
  double *w = v + nn;
  double *rv1 = w + n;
  double *q = rv1 + n;
  double *tmp = q + nn;
  pullMatrix(*A, m, n, a);
  // V and W start from the caller's values, so that what an abort leaves
  // untouched reads as before.
  pullMatrix(*V, n, n, v);
  pullVector(*W, w, n);
  const detail::TSvdOutcome outcome = detail::SvdDecompose(a, m, n, w, v, rv1, tmp, q);
  pushMatrix(a, m, n, *A);
  pushMatrix(v, n, n, *V);
  pushVector(w, n, *W);
  return outcome == detail::svdConverged;
}

bool SVDBackSubst(const TMatrix *U, const TMatrix *V, const TVector *W, const TVector *B,
                  TVector *X, TVector *StdErr) {
  if (U == nullptr || V == nullptr || W == nullptr || B == nullptr || X == nullptr)
    return false;
  const int32_t m = U->NrOfRows(), n = U->NrOfColumns();
  const size_t mn = size_t(m) * size_t(n), nn = size_t(n) * size_t(n);
  detail::TMath2Work work;
  double *u = work.Get(mn + nn + 4 * size_t(n) + size_t(m));
  double *v = u + mn;
  double *w = v + nn;
  double *x = w + n;
  double *se = x + n;
  double *tmp = se + n;
  double *b = tmp + n;
  pullMatrix(*U, m, n, u);
  pullMatrix(*V, n, n, v);
  pullVector(*W, w, n);
  pullVector(*B, b, m);
  detail::SvdBackSubstitute(u, m, n, v, w, b, x, StdErr != nullptr ? se : nullptr, tmp);
  pushVector(x, n, *X);
  if (StdErr != nullptr)
    pushVector(se, n, *StdErr);
  return true;
}

bool LeastSquaresSVD(TMatrix *A, const TVector *B, TVector *X, TVector *StdErr, bool &Singular) {
  Singular = false;
  if (A == nullptr || B == nullptr || X == nullptr)
    return false;
  const int32_t m = A->NrOfRows(), n = A->NrOfColumns();
  const size_t mn = size_t(m) * size_t(n);
  detail::TMath2Work work, solverWork;
  double *a = work.Get(mn + size_t(m) + 2 * size_t(n));
  double *b = a + mn;
  double *x = b + m;
  double *se = x + n;
  pullMatrix(*A, m, n, a);
  pullVector(*B, b, m);
  const bool ok = detail::LeastSquaresRaw(a, m, n, b, x, StdErr != nullptr ? se : nullptr, Singular,
                                          solverWork);
  // A holds U afterwards, also when the decomposition stopped early.
  pushMatrix(a, m, n, *A);
  if (!ok)
    return false;
  pushVector(x, n, *X);
  if (StdErr != nullptr)
    pushVector(se, n, *StdErr);
  return true;
}

} // namespace zyr
