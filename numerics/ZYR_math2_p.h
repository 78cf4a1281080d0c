// Kernels of the decomposition and the least-squares solver on plain
// column-major arrays, shared by the public routines that take matrices and
// by the local fits of the nearest-neighbour estimate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zyr::detail {

// Scratch memory of one computation: a small buffer on the stack covers the
// many small systems; larger ones go to the heap.
class TMath2Work {
public:
  // Count doubles, not initialised; valid until the next Get.
  double *Get(size_t Count);

private:
  static constexpr size_t kLocal = 1024;
  double FLocal[kLocal];
  std::vector<double> FHeap;
};

enum TSvdOutcome : uint8_t { svdConverged, svdNoConvergence, svdAborted };

// Decomposes the m x n matrix a (column-major, m rows per column) in place
// into U diag(w) V^T: a becomes U, v (n x n, column-major) and w (n) are
// outputs; rv1 and tmp are scratch of n and max(m, n) doubles, q scratch
// of n x n doubles (or null) that speeds up tall matrices. Drives the
// processing hooks: ProcStat + 1 per step of the four n-step phases.
TSvdOutcome SvdDecompose(double *a, int32_t m, int32_t n, double *w, double *v, double *rv1,
                         double *tmp, double *q);

// x = V diag(1/w) U^T b (1/w taken as 0 where w is 0); stdErr, when not
// null, the standard errors of x. tmp holds n doubles. x may alias b only
// when m <= n.
void SvdBackSubstitute(const double *u, int32_t m, int32_t n, const double *v, const double *w,
                       const double *b, double *x, double *stdErr, double *tmp);

// Least squares of the m x n system a x = b on raw arrays (a overwritten by
// U; x of n, stdErr of n or null). False when the decomposition fails.
bool LeastSquaresRaw(double *a, int32_t m, int32_t n, const double *b, double *x, double *stdErr,
                     bool &Singular, TMath2Work &Work);

} // namespace zyr::detail
