#include "numerics/ZYR_fourier.h"

#include <cmath>
#include <new>
#include <utility>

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

void BitReverse(double *x, size_t n) {
  size_t j = 0;
  for (size_t i = 0; i < n; ++i) {
    if (j > i) {
      std::swap(x[2 * i], x[2 * j]);
      std::swap(x[2 * i + 1], x[2 * j + 1]);
    }
    size_t m = n >> 1;
    while (m >= 1 && (j & m) != 0) {
      j ^= m;
      m >>= 1;
    }
    j |= m;
  }
}

// First stage (half-length 1, twiddle 1) over len points.
void Radix2Pass(double *x, size_t len) {
  for (size_t b = 0; b < len; b += 2) {
    double *p = x + 2 * b;
    const double ar = p[0], ai = p[1], br = p[2], bi = p[3];
    p[0] = ar + br;
    p[1] = ai + bi;
    p[2] = ar - br;
    p[3] = ai - bi;
  }
}

// Two radix-2 stages at once: half-lengths L and 2L over len points.
// tw holds exp(+i pi k / L) at complex index L + k; the inverse conjugates.
template <bool Inverse> void Radix4Pass(double *x, size_t len, size_t L, const double *tw) {
  const double sgn = Inverse ? -1.0 : 1.0;
  const double *w1t = tw + 2 * L; // exp(+i 2 pi k / 2L)
  const double *w2t = tw + 4 * L; // exp(+i 2 pi k / 4L)
  for (size_t b = 0; b < len; b += 4 * L) {
    double *p0 = x + 2 * b;
    double *p1 = p0 + 2 * L;
    double *p2 = p1 + 2 * L;
    double *p3 = p2 + 2 * L;
    for (size_t k = 0; k < L; ++k) {
      const double w1r = w1t[2 * k], w1i = sgn * w1t[2 * k + 1];
      const double w2r = w2t[2 * k], w2i = sgn * w2t[2 * k + 1];
      const double a0r = p0[2 * k], a0i = p0[2 * k + 1];
      const double a1r = p1[2 * k], a1i = p1[2 * k + 1];
      const double a2r = p2[2 * k], a2i = p2[2 * k + 1];
      const double a3r = p3[2 * k], a3i = p3[2 * k + 1];
      // stage L: (a0, a1) and (a2, a3) with w1
      const double t1r = w1r * a1r - w1i * a1i, t1i = w1r * a1i + w1i * a1r;
      const double t3r = w1r * a3r - w1i * a3i, t3i = w1r * a3i + w1i * a3r;
      const double b0r = a0r + t1r, b0i = a0i + t1i;
      const double b1r = a0r - t1r, b1i = a0i - t1i;
      const double b2r = a2r + t3r, b2i = a2i + t3i;
      const double b3r = a2r - t3r, b3i = a2i - t3i;
      // stage 2L: (b0, b2) with w2, (b1, b3) with w2 times +i (forward) or -i
      const double u2r = w2r * b2r - w2i * b2i, u2i = w2r * b2i + w2i * b2r;
      const double v3r = w2r * b3r - w2i * b3i, v3i = w2r * b3i + w2i * b3r;
      const double u3r = -sgn * v3i, u3i = sgn * v3r;
      p0[2 * k] = b0r + u2r;
      p0[2 * k + 1] = b0i + u2i;
      p2[2 * k] = b0r - u2r;
      p2[2 * k + 1] = b0i - u2i;
      p1[2 * k] = b1r + u3r;
      p1[2 * k + 1] = b1i + u3i;
      p3[2 * k] = b1r - u3r;
      p3[2 * k + 1] = b1i - u3i;
    }
  }
}

// In-place radix-2 decimation in time on bit-reversed data, its stages
// paired into radix-4 passes.
template <bool Inverse> void Butterflies(double *x, size_t n, const double *tw) {
  size_t firstL = 1;
  bool oddStages = false;
  for (size_t m = n; m > 1; m >>= 1)
    oddStages = !oddStages;
  if (oddStages)
    firstL = 2;
  const size_t block = n < kBlockPoints ? n : kBlockPoints;
  for (size_t b = 0; b < n; b += block) {
    double *xb = x + 2 * b;
    if (oddStages)
      Radix2Pass(xb, block);
    for (size_t L = firstL; 4 * L <= block; L *= 4)
      Radix4Pass<Inverse>(xb, block, L, tw);
  }
  size_t L = firstL;
  while (4 * L <= block)
    L *= 4;
  for (; 4 * L <= n; L *= 4)
    Radix4Pass<Inverse>(x, n, L, tw);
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
    FTwiddles.assign(2 * n, 0.0);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRFourierError>(this, "not enough memory on heap");
  }
  double *tw = FTwiddles.data();
  // Largest stage, half-length h = n/2: exp(+i pi k / h) for k < h, computed
  // in the first octant and mirrored so every entry is correctly rounded
  // to within one unit of the last place.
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
    if (k > h / 2)
      c = -c;
    tw[2 * (h + k)] = c;
    tw[2 * (h + k) + 1] = s;
  }
  // Smaller stages: exp(i pi k / L) = exp(i pi 2k / 2L).
  for (size_t L = h / 2; L >= 1; L /= 2)
    for (size_t k = 0; k < L; ++k) {
      tw[2 * (L + k)] = tw[2 * (2 * L + 2 * k)];
      tw[2 * (L + k) + 1] = tw[2 * (2 * L + 2 * k) + 1];
    }
}

void TFastFourier::Transform(int32_t direction) {
  const size_t n = FSpectrumSize;
  if (n < 2)
    return; // one point is its own transform, also divided by N = 1
  ensureTwiddles();
  double *x = FData.data();
  BitReverse(x, n);
  if (direction < 0) {
    Butterflies<true>(x, n, FTwiddles.data());
    const double scale = 1.0 / double(n); // exact: n is a power of 2
    for (size_t i = 0; i < 2 * n; ++i)
      x[i] *= scale;
  } else {
    Butterflies<false>(x, n, FTwiddles.data());
  }
}

} // namespace zyr
