#include "numerics/ZYR_fourier.h"

#include <cmath>
#include <new>

namespace zyr {

EZYRFourierError::~EZYRFourierError() = default;

namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr uint32_t kMaxSpectrumSize = 1u << 23;
// Points per cache block: the stages that stay within a block of this many
// points (64 KiB of data) run block by block while it sits in the cache.
constexpr size_t kBlockPoints = 1u << 12;

bool IsValidSize(uint32_t size) {
  return size != 0 && (size & (size - 1)) == 0 && size <= kMaxSpectrumSize;
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
// The butterflies are written as plain loops over split real and imaginary
// arrays; the compiler vectorises them, and on processors with AVX2 the
// four-wide copy runs (chosen once by the loader).
#define ZYR_FFT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZYR_FFT_CLONES
#endif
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
// order. Large sizes go through 16 x 16 tiles: index bits [a | m | b] go to
// [rev b | rev m | rev a], so a tile reads 16 runs of 16 points and writes
// 16 runs of 16 points instead of scattering single points over memory.
void BitReversedCopy(const double *__restrict x, double *__restrict re, double *__restrict im,
                     size_t n) {
  constexpr int t = 4;
  constexpr size_t T = size_t(1) << t;
  int lg = 0;
  while ((size_t(1) << lg) < n)
    ++lg;
  if (lg < 2 * t) {
    for (size_t i = 0, j = 0; i < n; ++i, j = NextReversed(j, n)) {
      re[j] = x[2 * i];
      im[j] = x[2 * i + 1];
    }
    return;
  }
  size_t rt[T];
  for (size_t a = 0, ra = 0; a < T; ++a, ra = NextReversed(ra, T))
    rt[a] = ra;
  const size_t middle = size_t(1) << (lg - 2 * t);
  const int high = lg - t;
  double br[T * T], bi[T * T];
  for (size_t m = 0, rm = 0; m < middle; ++m, rm = NextReversed(rm, middle)) {
    for (size_t a = 0; a < T; ++a) {
      const double *src = x + 2 * ((a << high) | (m << t));
      for (size_t b = 0; b < T; ++b) {
        br[b * T + rt[a]] = src[2 * b];
        bi[b * T + rt[a]] = src[2 * b + 1];
      }
    }
    for (size_t b = 0; b < T; ++b) {
      const size_t dst = (rt[b] << high) | (rm << t);
      for (size_t c = 0; c < T; ++c) {
        re[dst + c] = br[b * T + c];
        im[dst + c] = bi[b * T + c];
      }
    }
  }
}

// In-place radix-2 decimation in time with sign +i on n >= 2 bit-reversed
// points in split arrays, its stages paired into radix-4 passes. The stages
// that stay within a cache block run block by block.
ZYR_FFT_CLONES void Butterflies(double *__restrict re, double *__restrict im, size_t n,
                                const double *__restrict twr, const double *__restrict twi) {
  bool oddStages = false;
  for (size_t m = n; m > 1; m >>= 1)
    oddStages = !oddStages;
  const size_t firstL = oddStages ? 2 : 4; // half-length after the first pass
  const size_t block = n < kBlockPoints ? n : kBlockPoints;
  for (size_t b = 0; b < n; b += block) {
    if (oddStages)
      FirstRadix2Pass(re + b, im + b, block);
    else
      FirstRadix4Pass(re + b, im + b, block);
    for (size_t L = firstL; 4 * L <= block; L *= 4)
      Radix4Pass(re + b, im + b, block, L, twr, twi);
  }
  size_t L = firstL;
  while (4 * L <= block)
    L *= 4;
  for (; 4 * L <= n; L *= 4)
    Radix4Pass(re, im, n, L, twr, twi);
}

} // namespace

TFastFourier::TFastFourier(TComponent *AOwner) : TComponent(AOwner) { SetSpectrumSize(256); }

TFastFourier::~TFastFourier() = default;

void TFastFourier::SetSpectrumSize(uint32_t size) {
  if (!IsValidSize(size))
    RaiseError<EZYRFourierError>(this, "data length must be power of 2");
  try {
    std::vector<double> data(2 * size_t(size), 0.0);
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
  try {
    FTwiddles.assign(4 * n, 0.0);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRFourierError>(this, "not enough memory on heap");
  }
  // Layout: real parts of the twiddles, imaginary parts, then the split
  // work arrays (real, imaginary), n values each.
  double *twr = FTwiddles.data();
  double *twi = twr + n;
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
}

void TFastFourier::Transform(int32_t direction) {
  const size_t n = FSpectrumSize;
  if (n < 2)
    return; // one point is its own transform, also divided by N = 1
  ensureTwiddles();
  double *x = FData.data();
  double *twr = FTwiddles.data(), *twi = twr + n;
  double *re = twi + n, *im = re + n;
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
