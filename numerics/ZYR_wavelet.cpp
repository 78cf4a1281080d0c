#include "numerics/ZYR_wavelet.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace zyr {

EZYRWaveletError::~EZYRWaveletError() = default;

namespace {

constexpr int32_t kMaxOrder = 30;
constexpr uint32_t kMaxSize = 1u << 23;

// Orders 1..30, 2N values each, order after order.
constexpr long double kDaubechies[] = {
#include "numerics/ZYR_daubfilters.inc"
};
static_assert(sizeof(kDaubechies) / sizeof(kDaubechies[0]) == kMaxOrder * (kMaxOrder + 1),
              "one filter of 2N taps per order 1..30");

bool IsValidSize(uint32_t size) {
  return size != 0 && (size & (size - 1)) == 0 && size <= kMaxSize;
}

// Index within a block of n values that the position v (which may lie far
// before the start when the block is shorter than the filter) stands for;
// -1 when it contributes nothing.
ptrdiff_t Fold(ptrdiff_t v, ptrdiff_t n, TWLSigExtMode mode) {
  if (v >= 0)
    return v;
  switch (mode) {
  case wseZeroPad: return -1;
  case wseSymmetric: {
    // Mirrored about the start and, beyond a whole block, about its end:
    // the extension has period 2n.
    ptrdiff_t u = v % (2 * n);
    if (u < 0)
      u += 2 * n;
    return u < n ? u : 2 * n - 1 - u;
  }
  case wseWrap:
  default: {
    ptrdiff_t u = v % n;
    return u < 0 ? u + n : u;
  }
  }
}

} // namespace

TWavelet1D::TWavelet1D(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  SetSize(256);
  SetOrder(2);
}

TWavelet1D::~TWavelet1D() = default;

void TWavelet1D::SetSize(uint32_t size) {
  if (!IsValidSize(size))
    RaiseError<EZYRWaveletError>(this, "data length must be power of 2");
  try {
    std::vector<long double> data(size, 0.0L);
    std::vector<long double> work(size, 0.0L);
    FData.swap(data);
    FWork.swap(work);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRWaveletError>(this, "not enough memory on heap");
  }
  FSize = size;
}

void TWavelet1D::SetOrder(int32_t order) {
  if (order < 1 || order > kMaxOrder)
    RaiseError<EZYRWaveletError>(this, "invalid order of Daubechies wavelet family");
  FOrder = order;
  const size_t taps = 2 * size_t(order);
  const size_t first = size_t(order) * size_t(order - 1); // 2 (1 + ... + (N-1))
  FLowPass.assign(kDaubechies + first, kDaubechies + first + taps);
  FHighPass.resize(taps);
  for (size_t m = 0; m < taps; ++m)
    FHighPass[m] = (m % 2 == 0 ? 1 : -1) * FLowPass[taps - 1 - m];
}

void TWavelet1D::SetSignalExtMode(TWLSigExtMode mode) {
  if (mode <= wseSymmetric)
    FSignalExtMode = mode;
}

void TWavelet1D::SetWaveletFamily(TWaveletFamily family) {
  if (family == wlfDaubechies)
    FWaveletFamily = family;
}

long double TWavelet1D::LowPass(int32_t j) const {
  return j >= 0 && size_t(j) < FLowPass.size() ? FLowPass[size_t(j)] : 0.0L;
}

long double TWavelet1D::HighPass(int32_t j) const {
  return j >= 0 && size_t(j) < FHighPass.size() ? FHighPass[size_t(j)] : 0.0L;
}

double TWavelet1D::GetElem(int32_t ix) const {
  if (ix < 1 || uint32_t(ix) > FSize)
    return 0.0;
  return double(FData[size_t(ix) - 1]);
}

void TWavelet1D::SetElem(int32_t ix, double value) {
  if (ix >= 1 && uint32_t(ix) <= FSize)
    FData[size_t(ix) - 1] = value;
}

void TWavelet1D::ClearData() { std::fill(FData.begin(), FData.end(), 0.0L); }

// One step over the leading block of n values (n a power of 2, 2..Size).
// Output k of each half reads the positions 2k + 2 - 2N .. 2k + 1; only the
// first few outputs reach before the start and need the signal extension.
void TWavelet1D::step(size_t n, bool inverse) {
  const size_t half = n / 2;
  const ptrdiff_t taps = ptrdiff_t(FLowPass.size());
  const long double *h = FLowPass.data();
  const long double *g = FHighPass.data();
  long double *x = FData.data();
  long double *t = FWork.data();
  std::fill(t, t + n, 0.0L);
  for (size_t k = 0; k < half; ++k) {
    const ptrdiff_t base = ptrdiff_t(2 * k) + 2 - taps;
    if (!inverse) {
      long double a = 0.0L, d = 0.0L;
      if (base >= 0) {
        // even and odd taps in separate sums (taps is even): four
        // independent chains keep the extended-precision unit busy
        const long double *xv = x + base;
        long double a1 = 0.0L, d1 = 0.0L;
        for (ptrdiff_t j = 0; j < taps; j += 2) {
          a += h[j] * xv[j];
          d += g[j] * xv[j];
          a1 += h[j + 1] * xv[j + 1];
          d1 += g[j + 1] * xv[j + 1];
        }
        a += a1;
        d += d1;
      } else {
        for (ptrdiff_t j = 0; j < taps; ++j) {
          const ptrdiff_t v = Fold(base + j, ptrdiff_t(n), FSignalExtMode);
          if (v >= 0) {
            a += h[j] * x[v];
            d += g[j] * x[v];
          }
        }
      }
      t[k] = a;
      t[half + k] = d;
    } else {
      const long double xa = x[k], xd = x[half + k];
      if (base >= 0) {
        long double *tv = t + base;
        for (ptrdiff_t j = 0; j < taps; ++j)
          tv[j] += h[j] * xa + g[j] * xd;
      } else {
        for (ptrdiff_t j = 0; j < taps; ++j) {
          const ptrdiff_t v = Fold(base + j, ptrdiff_t(n), FSignalExtMode);
          if (v >= 0)
            t[v] += h[j] * xa + g[j] * xd;
        }
      }
    }
  }
  std::copy(t, t + n, x);
}

void TWavelet1D::SingleStep(bool inverse) {
  if (FSize >= 2)
    step(FSize, inverse);
}

void TWavelet1D::TransformSteps(int32_t count, bool inverse) {
  if (count < 1)
    count = 1;
  int32_t done = 0;
  if (!inverse) {
    for (size_t n = FSize; n > 1 && done < count; n /= 2, ++done)
      step(n, false);
  } else {
    for (size_t n = 2; n <= FSize && done < count; n *= 2, ++done)
      step(n, true);
  }
}

} // namespace zyr
