#include "numerics/ZYR_fourier.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "numerics/ZYR_fourier_p.h"

namespace zyr {

EZYRFourierError::~EZYRFourierError() = default;

namespace {

using namespace fourier;

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr uint32_t kMaxSpectrumSize = 1u << 23;

// Distance between the starts of the work arrays: n values and 64 more
// (512 bytes), so that arrays of a power-of-2 size do not start at the same
// offset within a page, where the caches would hold the same positions of
// all of them in one set.
size_t WorkStride(size_t n) { return n + 64; }

bool IsValidSize(uint32_t size) {
  return size != 0 && (size & (size - 1)) == 0 && size <= kMaxSpectrumSize;
}

// The kernels of 16 points and more for this processor: with AVX-512 (32
// vector registers), with AVX2 and fused multiply-add, or the baseline;
// picked once.
const TFourierKernels &Kernels() {
#if defined(ZYR_FFT_MULTI_ISA)
  static const TFourierKernels &kernels = __builtin_cpu_supports("x86-64-v4")   ? avx512::Kernels
                                          : __builtin_cpu_supports("x86-64-v3") ? avx2::Kernels
                                                                                : generic::Kernels;
  return kernels;
#else
  return generic::Kernels;
#endif
}

#define ZYR_FFT_INLINE inline __attribute__((always_inline))

// One block of a radix-4 pass: the four quarters r0/i0 .. r3/i3 of L
// points each, twiddles w1 = exp(+i 2 pi k / 2L) and w2 = exp(+i 2 pi k / 4L).
ZYR_FFT_INLINE void Radix4Block(double *__restrict r0, double *__restrict i0, double *__restrict r1,
                                double *__restrict i1, double *__restrict r2, double *__restrict i2,
                                double *__restrict r3, double *__restrict i3,
                                const double *__restrict w1r, const double *__restrict w1i,
                                const double *__restrict w2r, const double *__restrict w2i,
                                size_t L) {
  for (size_t k = 0; k < L; ++k) {
    // stage L: (a0, a1) and (a2, a3) with w1
    const double t1r = w1r[k] * r1[k] - w1i[k] * i1[k], t1i = w1r[k] * i1[k] + w1i[k] * r1[k];
    const double t3r = w1r[k] * r3[k] - w1i[k] * i3[k], t3i = w1r[k] * i3[k] + w1i[k] * r3[k];
    const double b0r = r0[k] + t1r, b0i = i0[k] + t1i;
    const double b1r = r0[k] - t1r, b1i = i0[k] - t1i;
    const double b2r = r2[k] + t3r, b2i = i2[k] + t3i;
    const double b3r = r2[k] - t3r, b3i = i2[k] - t3i;
    // stage 2L: (b0, b2) with w2, (b1, b3) with i w2
    const double u2r = w2r[k] * b2r - w2i[k] * b2i, u2i = w2r[k] * b2i + w2i[k] * b2r;
    const double u3r = -(w2r[k] * b3i + w2i[k] * b3r), u3i = w2r[k] * b3r - w2i[k] * b3i;
    r0[k] = b0r + u2r;
    i0[k] = b0i + u2i;
    r2[k] = b0r - u2r;
    i2[k] = b0i - u2i;
    r1[k] = b1r + u3r;
    i1[k] = b1i + u3i;
    r3[k] = b1r - u3r;
    i3[k] = b1i - u3i;
  }
}

// Two radix-2 stages at once: half-lengths L and 2L over len points, sign
// +i. tw holds exp(+i pi k / L) at index L + k.
ZYR_FFT_INLINE void Radix4Pass(double *re, double *im, size_t len, size_t L, const double *twr,
                               const double *twi) {
  for (size_t b = 0; b < len; b += 4 * L) {
    double *r0 = re + b, *i0 = im + b;
    Radix4Block(r0, i0, r0 + L, i0 + L, r0 + 2 * L, i0 + 2 * L, r0 + 3 * L, i0 + 3 * L, twr + L,
                twi + L, twr + 2 * L, twi + 2 * L, L);
  }
}

// The first two stages (twiddles 1 and i) over groups of 4 points.
ZYR_FFT_INLINE void FirstRadix4Pass(double *__restrict re, double *__restrict im, size_t len) {
  for (size_t b = 0; b < len; b += 4) {
    const double b0r = re[b] + re[b + 1], b0i = im[b] + im[b + 1];
    const double b1r = re[b] - re[b + 1], b1i = im[b] - im[b + 1];
    const double b2r = re[b + 2] + re[b + 3], b2i = im[b + 2] + im[b + 3];
    const double b3r = re[b + 2] - re[b + 3], b3i = im[b + 2] - im[b + 3];
    re[b] = b0r + b2r;
    im[b] = b0i + b2i;
    re[b + 2] = b0r - b2r;
    im[b + 2] = b0i - b2i;
    re[b + 1] = b1r - b3i; // b1 + i b3
    im[b + 1] = b1i + b3r;
    re[b + 3] = b1r + b3i;
    im[b + 3] = b1i - b3r;
  }
}

// The first stage alone (twiddle 1), when the number of stages is odd.
ZYR_FFT_INLINE void FirstRadix2Pass(double *__restrict re, double *__restrict im, size_t len) {
  for (size_t b = 0; b < len; b += 2) {
    const double ar = re[b], ai = im[b], br = re[b + 1], bi = im[b + 1];
    re[b] = ar + br;
    im[b] = ai + bi;
    re[b + 1] = ar - br;
    im[b + 1] = ai - bi;
  }
}

// Next value of a counter that runs in bit-reversed order over n = 2^bits.
inline size_t NextReversed(size_t j, size_t n) {
  size_t m = n >> 1;
  while (m >= 1 && (j & m) != 0) {
    j ^= m;
    m >>= 1;
  }
  return j | m;
}

// Copies the n interleaved points of x into the split arrays in bit-reversed
// order.
void BitReversedCopy(const double *__restrict x, double *__restrict re, double *__restrict im,
                     size_t n) {
  for (size_t i = 0, j = 0; i < n; ++i, j = NextReversed(j, n)) {
    re[j] = x[2 * i];
    im[j] = x[2 * i + 1];
  }
}

// In-place radix-2 decimation in time with sign +i on n = 2, 4 or 8
// bit-reversed points in split arrays, its stages grouped into radix-4
// passes.
void Butterflies(double *__restrict re, double *__restrict im, size_t n,
                 const double *__restrict twr, const double *__restrict twi) {
  bool oddStages = false;
  for (size_t m = n; m > 1; m >>= 1)
    oddStages = !oddStages;
  if (oddStages)
    FirstRadix2Pass(re, im, n);
  else
    FirstRadix4Pass(re, im, n);
  for (size_t L = oddStages ? 2 : 4; 4 * L <= n; L *= 4)
    Radix4Pass(re, im, n, L, twr, twi);
}

// Twiddle values of the middle and last passes of the plan.
size_t StockhamTwiddleCount(size_t n) {
  const TStockhamPlan &p = StockhamPlan(n);
  size_t count = 2 * size_t(p.Last - 1) * (n / size_t(p.Last)), Ns = size_t(p.First);
  for (int j = 0; j < p.Count; ++j) {
    count += 2 * size_t(p.Middle[j] - 1) * Ns;
    Ns *= size_t(p.Middle[j]);
  }
  return count;
}

// The twiddle rows of the passes, one pass after the other, from tw
// (exp(+i pi k / L) at index L + k): a radix-R pass with runs of Ns points
// has 2 (R - 1) rows of Ns values, w_m = exp(+i 2 pi m k / R Ns) =
// exp(+i pi m k / L) with L = R Ns / 2, mirrored past pi (m k < 2L).
void StockhamTwiddles(const double *twr, const double *twi, size_t n, double *w) {
  const TStockhamPlan &p = StockhamPlan(n);
  size_t Ns = size_t(p.First);
  for (int j = 0; j <= p.Count; ++j) {
    const size_t R = size_t(j < p.Count ? p.Middle[j] : p.Last), L = R * Ns / 2;
    for (size_t m = 1; m < R; ++m)
      for (size_t k = 0; k < Ns; ++k) {
        const size_t e = m * k;
        w[(2 * m - 2) * Ns + k] = e < L ? twr[L + e] : -twr[e];
        w[(2 * m - 1) * Ns + k] = e < L ? twi[L + e] : -twi[e];
      }
    w += 2 * (R - 1) * Ns;
    Ns *= R;
  }
}

TFourStepLayout FourStepLayout(size_t n) {
  TFourStepLayout f;
  int s = 0;
  while ((size_t(1) << s) < n)
    ++s;
  // The columns take the longer factor where s is odd, up to 2^18 points;
  // from 2^19 points on the rows take 4096 points and the columns the rest
  // (few rows of x to gather per group of columns, few pages per pass;
  // each choice measured the fastest for its size).
  f.n1 = s >= 19 ? n >> 12 : size_t(1) << ((s + 1) / 2);
  f.n2 = n / f.n1;
  // 64 values more per group, so that the groups do not start at the same
  // place within a page (see WorkStride).
  f.GroupStride = SlotValues(f.n2) + 64;
  size_t at = 0;
  // Each part aligned to 64 bytes and 9 cache lines past the end of the
  // one before, so that the parts do not start at the same place of a page.
  auto take = [&at](size_t count) {
    const size_t start = at;
    at += (count + kLanes - 1) / kLanes * kLanes + 9 * kLanes;
    return start;
  };
  f.Twr = take(n);
  f.Twi = take(n);
  f.WorkRe = take(f.n1 / kLanes * f.GroupStride);
  f.WorkIm = take(f.n1 / kLanes * f.GroupStride);
  for (size_t &b : f.Buf)
    b = take(SlotValues(f.n1 > f.n2 ? f.n1 : f.n2));
  f.Rows1 = take(StockhamTwiddleCount(f.n1));
  f.Rows2 = take(StockhamTwiddleCount(f.n2));
  f.LaneRe = take(SlotValues(f.n1));
  f.LaneIm = take(SlotValues(f.n1));
  f.ColRe = take(n / kLanes);
  f.ColIm = take(n / kLanes);
  f.Total = at;
  return f;
}

// The tables of the four-step form, from the twiddles of the largest stage
// (t[n / 2 + e] = exp(+i 2 pi e / n)): the passes' rows for n1 and n2 points,
// the lane table exp(+i 2 pi l k1 / n), l < kLanes, and the column table
// exp(+i 2 pi g k1 / n) for every group of columns g (a multiple of kLanes).
void FourStepTables(double *t, size_t n, const TFourStepLayout &f) {
  const double *twr = t + f.Twr, *twi = t + f.Twi;
  StockhamTwiddles(twr, twi, f.n1, t + f.Rows1);
  StockhamTwiddles(twr, twi, f.n2, t + f.Rows2);
  for (size_t k = 0; k < f.n1; ++k)
    for (size_t l = 0; l < kLanes; ++l) {
      const size_t e = l * k; // < kLanes n1 <= n / 2
      t[f.LaneRe + Slot(k) + l] = twr[n / 2 + e];
      t[f.LaneIm + Slot(k) + l] = twi[n / 2 + e];
    }
  // exp(+i 2 pi e / n) for e = hi 2^lg + lo (< n) as the product of
  // exp(+i 2 pi lo / n) and exp(+i pi hi / L), L = n / 2^(lg + 1).
  int lg = 0;
  while ((size_t(1) << (2 * lg)) < n)
    ++lg;
  const size_t L = n >> (lg + 1), loMask = (size_t(1) << lg) - 1;
  double *cr = t + f.ColRe, *ci = t + f.ColIm;
  for (size_t g = 0; g < f.n2; g += kLanes)
    for (size_t k = 0; k < f.n1; ++k, ++cr, ++ci) {
      const size_t e = g * k, lo = e & loMask, hi = e >> lg; // g k < n
      const double ar = twr[n / 2 + lo], ai = twi[n / 2 + lo];
      const double br = hi < L ? twr[L + hi] : -twr[hi], bi = hi < L ? twi[L + hi] : -twi[hi];
      *cr = ar * br - ai * bi;
      *ci = ar * bi + ai * br;
    }
}


} // namespace

TFastFourier::TFastFourier(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  SetSpectrumSize(256);
}

TFastFourier::~TFastFourier() = default;

void TFastFourier::SetSpectrumSize(uint32_t size) {
  if (!IsValidSize(size))
    RaiseError<EZYRFourierError>(this, "data length must be power of 2");
  try {
    TLineVector data(2 * size_t(size), 0.0);
    std::vector<double> weights(size, 1.0);
    FData.swap(data);
    FWeights.swap(weights);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRFourierError>(this, "not enough memory on heap");
  }
  FSpectrumSize = size;
  FTwiddles.clear();
  FTwiddles.shrink_to_fit();
  computeWeights();
}

void TFastFourier::SetWeightingWindow(TFastFourierWgtWin window) {
  if (window > fwUserDef)
    return;
  FWeightingWindow = window;
  computeWeights();
}

// Periodic (DFT-even) windows: x = 2j/N - 1 runs over [-1, 1) with the peak
// at x = 0 (point N/2 + 1); a one-point window is 1.
void TFastFourier::computeWeights() {
  if (FWeightingWindow == fwUserDef)
    return;
  const size_t n = FSpectrumSize;
  for (size_t j = 0; j < n; ++j) {
    if (n == 1) {
      FWeights[j] = 1.0;
      continue;
    }
    const double x = 2.0 * double(j) / double(n) - 1.0;
    const double c1 = std::cos(kPi * x), c2 = std::cos(2 * kPi * x), c3 = std::cos(3 * kPi * x);
    double w = 1.0;
    switch (FWeightingWindow) {
    case fwRectangle: w = 1.0; break;
    case fwTriangle: w = 1.0 - std::fabs(x); break;
    case fwCos2: w = 0.5 + 0.5 * c1; break; // cos^2(pi x / 2)
    case fwGauss: {
      const double alpha = 2.5; // edge value exp(-alpha^2 / 2) = 0.044
      w = std::exp(-0.5 * (alpha * x) * (alpha * x));
      break;
    }
    case fwHamming: w = 0.54 + 0.46 * c1; break;
    case fwBlackman: w = 0.42 + 0.5 * c1 + 0.08 * c2; break;
    case fwBlkmHarris: w = 0.35875 + 0.48829 * c1 + 0.14128 * c2 + 0.01168 * c3; break;
    case fwBlkmNuttall: w = 0.3635819 + 0.4891775 * c1 + 0.1365995 * c2 + 0.0106411 * c3; break;
    case fwUserDef: break;
    }
    FWeights[j] = w;
  }
}

double TFastFourier::GetReal(int32_t ix) const {
  if (ix < 1 || uint32_t(ix) > FSpectrumSize)
    return 0.0;
  return FData[2 * size_t(ix) - 2];
}

double TFastFourier::GetImag(int32_t ix) const {
  if (ix < 1 || uint32_t(ix) > FSpectrumSize)
    return 0.0;
  return FData[2 * size_t(ix) - 1];
}

void TFastFourier::SetReal(int32_t ix, double value) {
  if (ix >= 1 && uint32_t(ix) <= FSpectrumSize)
    FData[2 * size_t(ix) - 2] = value;
}

void TFastFourier::SetImag(int32_t ix, double value) {
  if (ix >= 1 && uint32_t(ix) <= FSpectrumSize)
    FData[2 * size_t(ix) - 1] = value;
}

double TFastFourier::GetMagnitude(int32_t ix) const {
  if (ix < 1 || uint32_t(ix) > FSpectrumSize)
    return 0.0;
  return std::hypot(FData[2 * size_t(ix) - 2], FData[2 * size_t(ix) - 1]);
}

double TFastFourier::Weight(int32_t ix) const {
  if (ix < 1 || uint32_t(ix) > FSpectrumSize)
    return 0.0;
  return FWeights[size_t(ix) - 1];
}

void TFastFourier::SetWeight(int32_t ix, double value) {
  if (ix < 1 || uint32_t(ix) > FSpectrumSize)
    return;
  FWeightingWindow = fwUserDef;
  FWeights[size_t(ix) - 1] = value;
}

void TFastFourier::ApplyWeightingWindow() {
  for (size_t j = 0; j < FSpectrumSize; ++j) {
    FData[2 * j] *= FWeights[j];
    FData[2 * j + 1] *= FWeights[j];
  }
}

void TFastFourier::ClearData() { std::fill(FData.begin(), FData.end(), 0.0); }

void TFastFourier::ensureTwiddles() {
  const size_t n = FSpectrumSize;
  if (n < 2 || !FTwiddles.empty())
    return;
  const bool fourStep = n > kStockhamMax;
  const TFourStepLayout f = fourStep ? FourStepLayout(n) : TFourStepLayout();
  try {
    // The self-sorting passes need two pairs of work arrays and their own
    // twiddle rows, the bit-reversed ones one pair; the four-step form its
    // own layout.
    const bool stockham = n >= 16 && !fourStep;
    FTwiddles.assign(fourStep   ? f.Total
                     : stockham ? 2 * n + 4 * WorkStride(n) + StockhamTwiddleCount(n)
                                : 2 * n + 2 * WorkStride(n),
                     0.0);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRFourierError>(this, "not enough memory on heap");
  }
  // Layout: real parts of the twiddles, imaginary parts, then the split
  // work arrays (real, imaginary), n values each; the four-step form as
  // FourStepLayout places them.
  double *t = FTwiddles.data();
  double *twr = t + f.Twr;
  double *twi = fourStep ? t + f.Twi : twr + n;
  // Largest stage, half-length h = n/2: exp(+i pi k / h) for k < h, computed
  // in the first octant and mirrored, so every entry is within about one
  // unit of the last place.
  const size_t h = n / 2;
  const double step = kPi / double(h);
  for (size_t k = 0; k < h; ++k) {
    size_t r = k <= h / 2 ? k : h - k; // angle folded to [0, pi/2]
    double c, s;
    if (4 * r <= h) {
      c = std::cos(double(r) * step);
      s = std::sin(double(r) * step);
    } else {
      c = std::sin(double(h / 2 - r) * step);
      s = std::cos(double(h / 2 - r) * step);
    }
    twr[h + k] = k > h / 2 ? -c : c;
    twi[h + k] = s;
  }
  // Smaller stages: exp(i pi k / L) = exp(i pi 2k / 2L).
  for (size_t L = h / 2; L >= 1; L /= 2)
    for (size_t k = 0; k < L; ++k) {
      twr[L + k] = twr[2 * L + 2 * k];
      twi[L + k] = twi[2 * L + 2 * k];
    }
  if (fourStep)
    FourStepTables(t, n, f);
  else if (n >= 16)
    StockhamTwiddles(twr, twi, n, twi + n + 4 * WorkStride(n));
}

void TFastFourier::Transform(int32_t direction) {
  const size_t n = FSpectrumSize;
  if (n < 2)
    return; // one point is its own transform, also divided by N = 1
  ensureTwiddles();
  double *x = FData.data();
  if (n > kStockhamMax) {
    Kernels().FourStep(x, n, direction, FTwiddles.data(), FourStepLayout(n));
    return;
  }
  double *twr = FTwiddles.data(), *twi = twr + n;
  const size_t stride = WorkStride(n);
  double *re = twi + n, *im = re + stride;
  if (n >= 16) {
    double *re2 = im + stride, *im2 = re2 + stride; // then the passes' twiddle rows
    Kernels().Stockham(x, n, direction, im2 + stride, re, im, re2, im2);
    return;
  }
  BitReversedCopy(x, re, im, n);
  // The inverse (sign -i) is the forward transform with real and imaginary
  // parts exchanged on the way in and out: F-(x) = swap(F+(swap(x))).
  if (direction < 0)
    Butterflies(im, re, n, twr, twi);
  else
    Butterflies(re, im, n, twr, twi);
  if (direction < 0) {
    const double scale = 1.0 / double(n); // exact: n is a power of 2
    for (size_t i = 0; i < n; ++i) {
      x[2 * i] = re[i] * scale;
      x[2 * i + 1] = im[i] * scale;
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      x[2 * i] = re[i];
      x[2 * i + 1] = im[i];
    }
  }
}

} // namespace zyr
