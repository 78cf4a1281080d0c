#include "numerics/ZYR_fourier.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <new>

namespace zyr {

EZYRFourierError::~EZYRFourierError() = default;

namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr uint32_t kMaxSpectrumSize = 1u << 23;
// Largest size transformed by the self-sorting passes alone; larger sizes
// take the four-step form (n1 x n2 transforms of at least 32 points, kLanes
// side by side).
constexpr size_t kStockhamMax = 1u << 9;

// Distance between the starts of the work arrays: n values and 64 more
// (512 bytes), so that arrays of a power-of-2 size do not start at the same
// offset within a page, where the caches would hold the same positions of
// all of them in one set.
size_t WorkStride(size_t n) { return n + 64; }

bool IsValidSize(uint32_t size) {
  return size != 0 && (size & (size - 1)) == 0 && size <= kMaxSpectrumSize;
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
// The butterflies are written as plain loops over split real and imaginary
// arrays; the compiler vectorises them, and the loader picks once the copy
// for the processor: with AVX-512 (32 vector registers), with AVX2 and
// fused multiply-add, or the baseline.
#define ZYR_FFT_CLONES                                                                             \
  __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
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

// ---- self-sorting (Stockham) radix-4 for the sizes that fit the cache ----
//
// Each pass reads four streams a quarter of the data apart and writes runs
// of Ns points, from one buffer into another, so no bit reversal is needed
// and every loop runs over consecutive points. The first pass reads the
// interleaved data, the last writes them back (scaled); the passes between
// run on split real/imaginary arrays. The interleaved data are reached
// through one pointer (real part at 2i + Swap, imaginary part at 2i + 1 -
// Swap), so that the compiler loads and stores them as pairs.

// Radix-4 butterfly with sign +i on x0..x3 (x1..x3 already multiplied by
// their twiddles): y0 = a + c, y1 = b + i d, y2 = a - c, y3 = b - i d with
// a, b = x0 +- x2 and c, d = x1 +- x3.
// T: one value (double) or a vector of lanes (TLanes).
template <class T> struct TCplx4T {
  T r0, i0, r1, i1, r2, i2, r3, i3;
};
using TCplx4 = TCplx4T<double>;
template <class T>
ZYR_FFT_INLINE TCplx4T<T> Butterfly4(T x0r, T x0i, T x1r, T x1i, T x2r, T x2i, T x3r, T x3i) {
  const T ar = x0r + x2r, ai = x0i + x2i, br = x0r - x2r, bi = x0i - x2i;
  const T cr = x1r + x3r, ci = x1i + x3i, dr = x1r - x3r, di = x1i - x3i;
  return {ar + cr, ai + ci, br - di, bi + dr, ar - cr, ai - ci, br + di, bi - dr};
}

// The first pass (Ns = 1, no twiddles) from the interleaved data x into the
// split arrays y: y[4j + m] from x[j + m' q].
template <int Swap>
ZYR_FFT_INLINE void StockhamFirst(const double *__restrict x, double *__restrict yr,
                                  double *__restrict yi, size_t n) {
  const size_t q = n / 4;
  for (size_t j = 0; j < q; ++j) {
    const double *a = x + 2 * j;
    const TCplx4 t = Butterfly4(a[Swap], a[1 - Swap], a[2 * q + Swap], a[2 * q + 1 - Swap],
                                a[4 * q + Swap], a[4 * q + 1 - Swap], a[6 * q + Swap],
                                a[6 * q + 1 - Swap]);
    yr[4 * j] = t.r0;
    yi[4 * j] = t.i0;
    yr[4 * j + 1] = t.r1;
    yi[4 * j + 1] = t.i1;
    yr[4 * j + 2] = t.r2;
    yi[4 * j + 2] = t.i2;
    yr[4 * j + 3] = t.r3;
    yi[4 * j + 3] = t.i3;
  }
}

// Radix-8 butterfly with sign +i on x0..x7 (x1..x7 already multiplied by
// their twiddles): two 4-point transforms of the even and the odd inputs,
// the odd one turned by exp(+i pi m / 4).
template <class T> struct TCplx8T {
  T r[8], i[8];
};
using TCplx8 = TCplx8T<double>;
template <class T> ZYR_FFT_INLINE TCplx8T<T> Butterfly8(const T (&xr)[8], const T (&xi)[8]) {
  const double h = 0.70710678118654752440; // sqrt(1/2)
  const TCplx4T<T> E = Butterfly4(xr[0], xi[0], xr[2], xi[2], xr[4], xi[4], xr[6], xi[6]);
  const TCplx4T<T> O = Butterfly4(xr[1], xi[1], xr[3], xi[3], xr[5], xi[5], xr[7], xi[7]);
  const T o1r = h * (O.r1 - O.i1), o1i = h * (O.r1 + O.i1); // (1 + i) / sqrt 2
  const T o2r = -O.i2, o2i = O.r2;                           // i
  const T o3r = -h * (O.r3 + O.i3), o3i = h * (O.r3 - O.i3); // (-1 + i) / sqrt 2
  return {{E.r0 + O.r0, E.r1 + o1r, E.r2 + o2r, E.r3 + o3r, E.r0 - O.r0, E.r1 - o1r, E.r2 - o2r,
           E.r3 - o3r},
          {E.i0 + O.i0, E.i1 + o1i, E.i2 + o2i, E.i3 + o3i, E.i0 - O.i0, E.i1 - o1i, E.i2 - o2i,
           E.i3 - o3i}};
}

// The first pass for an odd number of stages (Ns = 1, radix 8): y[8j + m]
// from x[j + m' n / 8].
template <int Swap>
ZYR_FFT_INLINE void StockhamFirst8(const double *__restrict x, double *__restrict yr,
                                   double *__restrict yi, size_t n) {
  const size_t e = n / 4; // stream m starts at x + m e (interleaved: 2 n / 8)
  for (size_t j = 0; j < n / 8; ++j) {
    const double *a = x + 2 * j;
    double vr[8], vi[8];
    for (int m = 0; m < 8; ++m) {
      vr[m] = a[m * e + Swap];
      vi[m] = a[m * e + 1 - Swap];
    }
    const TCplx8 t = Butterfly8(vr, vi);
    double *r = yr + 8 * j, *i = yi + 8 * j;
    for (int m = 0; m < 8; ++m) {
      r[m] = t.r[m];
      i[m] = t.i[m];
    }
  }
}

// The radix-8 butterfly of the points k + m q of the split arrays (xr,
// xi), point m times w_m = w[(2m - 2) Ns + k] + i w[(2m - 1) Ns + k].
ZYR_FFT_INLINE TCplx8 TwiddledButterfly8(const double *xr, const double *xi, size_t k, size_t q,
                                         const double *w, size_t Ns) {
  double vr[8], vi[8];
  vr[0] = xr[k];
  vi[0] = xi[k];
  for (int m = 1; m < 8; ++m) {
    const double wr = w[(2 * m - 2) * Ns + k], wi = w[(2 * m - 1) * Ns + k];
    const double pr = xr[k + m * q], pi = xi[k + m * q];
    vr[m] = wr * pr - wi * pi;
    vi[m] = wr * pi + wi * pr;
  }
  return Butterfly8(vr, vi);
}

// One radix-8 middle pass: the eight input streams q = n / 8 apart into
// runs of 8 Ns points. w holds 14 rows of Ns values: the real and imaginary
// parts of w_m = exp(+i 2 pi m k / 8Ns), m = 1..7. The outputs of a block
// never overlap its inputs (two different buffers).
template <size_t NsC>
ZYR_FFT_INLINE void StockhamMiddle8(const double *__restrict xr, const double *__restrict xi,
                                    double *__restrict yr, double *__restrict yi, size_t n,
                                    size_t NsR, const double *__restrict w) {
  const size_t Ns = NsC != 0 ? NsC : NsR;
  const size_t q = n / 8;
  for (size_t b = 0; b < q; b += Ns) {
    const double *ar = xr + b, *ai = xi + b;
    double *cr = yr + 8 * b, *ci = yi + 8 * b;
#pragma GCC ivdep
    for (size_t k = 0; k < Ns; ++k) {
      const TCplx8 t = TwiddledButterfly8(ar, ai, k, q, w, Ns);
      for (int m = 0; m < 8; ++m) {
        cr[m * Ns + k] = t.r[m];
        ci[m * Ns + k] = t.i[m];
      }
    }
  }
}

// Twiddled inputs of one butterfly: stream m of the split arrays (xr, xi)
// at k + m q, times w_m = w[(2m - 2) Ns + k] + i w[(2m - 1) Ns + k].
#define ZYR_STOCKHAM_INPUTS                                                                        \
  const double w1r = w[k], w1i = w[Ns + k], w2r = w[2 * Ns + k], w2i = w[3 * Ns + k];              \
  const double w3r = w[4 * Ns + k], w3i = w[5 * Ns + k];                                           \
  const double a1r = xr[k + q], a1i = xi[k + q], a2r = xr[k + 2 * q], a2i = xi[k + 2 * q];         \
  const double a3r = xr[k + 3 * q], a3i = xi[k + 3 * q];                                           \
  const TCplx4 t = Butterfly4(xr[k], xi[k], w1r * a1r - w1i * a1i, w1r * a1i + w1i * a1r,          \
                              w2r * a2r - w2i * a2i, w2r * a2i + w2i * a2r,                        \
                              w3r * a3r - w3i * a3i, w3r * a3i + w3i * a3r)

// One block of a middle pass: Ns points of each of the four input streams
// into the four output runs y0..y3 of Ns points of the split arrays. w holds
// six rows of Ns values: w1 = exp(+i 2 pi k / 4Ns), w2 = w1^2 and w3 = w1^3,
// real and imaginary parts. The outputs have a pointer each, so that the
// compiler sees that they do not overlap; reads need no such proof. NsC:
// Ns known when compiling (0: not).
template <size_t NsC>
ZYR_FFT_INLINE void StockhamBlock(const double *__restrict xr, const double *__restrict xi,
                                  size_t q, double *__restrict y0r, double *__restrict y0i,
                                  double *__restrict y1r, double *__restrict y1i,
                                  double *__restrict y2r, double *__restrict y2i,
                                  double *__restrict y3r, double *__restrict y3i, size_t NsR,
                                  const double *__restrict w) {
  const size_t Ns = NsC != 0 ? NsC : NsR;
  for (size_t k = 0; k < Ns; ++k) {
    ZYR_STOCKHAM_INPUTS;
    y0r[k] = t.r0;
    y0i[k] = t.i0;
    y1r[k] = t.r1;
    y1i[k] = t.i1;
    y2r[k] = t.r2;
    y2i[k] = t.i2;
    y3r[k] = t.r3;
    y3i[k] = t.i3;
  }
}

template <size_t NsC>
ZYR_FFT_INLINE void StockhamMiddle(const double *xr, const double *xi, double *yr, double *yi,
                                   size_t n, size_t Ns, const double *w) {
  const size_t q = n / 4;
  for (size_t b = 0; b < q; b += Ns) {
    double *y = yr + 4 * b, *z = yi + 4 * b;
    StockhamBlock<NsC>(xr + b, xi + b, q, y, z, y + Ns, z + Ns, y + 2 * Ns, z + 2 * Ns,
                       y + 3 * Ns, z + 3 * Ns, Ns, w);
  }
}

// The last radix-4 pass (one block, Ns = n / 4) into the interleaved data,
// scaled.
template <int Swap>
ZYR_FFT_INLINE void StockhamLast4(const double *__restrict xr, const double *__restrict xi,
                                  double *__restrict y0, double *__restrict y1,
                                  double *__restrict y2, double *__restrict y3, size_t n,
                                  const double *__restrict w, double scale) {
  const size_t q = n / 4, Ns = q;
  for (size_t k = 0; k < Ns; ++k) {
    ZYR_STOCKHAM_INPUTS;
    y0[2 * k + Swap] = t.r0 * scale;
    y0[2 * k + 1 - Swap] = t.i0 * scale;
    y1[2 * k + Swap] = t.r1 * scale;
    y1[2 * k + 1 - Swap] = t.i1 * scale;
    y2[2 * k + Swap] = t.r2 * scale;
    y2[2 * k + 1 - Swap] = t.i2 * scale;
    y3[2 * k + Swap] = t.r3 * scale;
    y3[2 * k + 1 - Swap] = t.i3 * scale;
  }
}
#undef ZYR_STOCKHAM_INPUTS

// The last pass as a radix-8 one (one block, Ns = n / 8) into the
// interleaved data, scaled; w: the 14 rows of StockhamMiddle8.
template <int Swap>
ZYR_FFT_INLINE void StockhamLast8(const double *__restrict xr, const double *__restrict xi,
                                  double *__restrict y, size_t n, const double *__restrict w,
                                  double scale) {
  const size_t q = n / 8, Ns = q;
#pragma GCC ivdep
  for (size_t k = 0; k < Ns; ++k) {
    const TCplx8 t = TwiddledButterfly8(xr, xi, k, q, w, Ns);
    for (int m = 0; m < 8; ++m) {
      y[2 * (m * Ns + k) + Swap] = t.r[m] * scale;
      y[2 * (m * Ns + k) + 1 - Swap] = t.i[m] * scale;
    }
  }
}

// The passes of a size n = 2^s (s >= 4): a first pass of radix 4 or 8, the
// middle passes (radix 8 as far as they go, then radix 4) and a last pass
// of radix 4 or 8; as few passes as possible, each reading and writing all
// the data once.
struct TStockhamPlan {
  int First = 4, Last = 4;
  int Middle[12] = {};
  int Count = 0; // of middle passes
};

TStockhamPlan StockhamPlan(size_t n) {
  int s = 0;
  while ((size_t(1) << s) < n)
    ++s;
  // Middle stages m as 3 a + 2 b with a + b the least: b = 0, 1 or 2.
  auto passes = [](int m, int &a, int &b) {
    b = m % 3 == 0 ? 0 : m % 3 == 2 ? 1 : 2;
    a = (m - 2 * b) / 3;
    return m >= 2 * b ? a + b : 1000;
  };
  // First and last pass: radix 8 first on ties (it leaves longer runs),
  // the last one radix 8 only where that saves a pass.
  TStockhamPlan p;
  int best = 1000, a = 0, b = 0;
  for (int last : {4, 8})
    for (int first : {8, 4}) {
      int ta, tb;
      const int count = passes(s - (first == 8 ? 3 : 2) - (last == 8 ? 3 : 2), ta, tb);
      if (count < best) {
        best = count;
        p.First = first;
        p.Last = last;
        a = ta;
        b = tb;
      }
    }
  while (a-- > 0)
    p.Middle[p.Count++] = 8;
  while (b-- > 0)
    p.Middle[p.Count++] = 4;
  return p;
}

// Twiddle values of the middle and last passes of the plan.
size_t StockhamTwiddleCount(size_t n) {
  const TStockhamPlan p = StockhamPlan(n);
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
  const TStockhamPlan p = StockhamPlan(n);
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

// A middle pass of radix R; the shortest runs with their length known to
// the compiler: no loop set-up for each of their many blocks.
template <int R, size_t NsC>
ZYR_FFT_INLINE void StockhamMiddlePass(const double *xr, const double *xi, double *yr, double *yi,
                                       size_t n, size_t Ns, const double *w) {
  if constexpr (R == 8)
    StockhamMiddle8<NsC>(xr, xi, yr, yi, n, Ns, w);
  else
    StockhamMiddle<NsC>(xr, xi, yr, yi, n, Ns, w);
}
template <int R>
ZYR_FFT_INLINE void StockhamMiddleRuns(const double *xr, const double *xi, double *yr, double *yi,
                                       size_t n, size_t Ns, const double *w) {
  switch (Ns) {
  case 4: StockhamMiddlePass<R, 4>(xr, xi, yr, yi, n, Ns, w); break;
  case 8: StockhamMiddlePass<R, 8>(xr, xi, yr, yi, n, Ns, w); break;
  case 16: StockhamMiddlePass<R, 16>(xr, xi, yr, yi, n, Ns, w); break;
  case 32: StockhamMiddlePass<R, 32>(xr, xi, yr, yi, n, Ns, w); break;
  case 64: StockhamMiddlePass<R, 64>(xr, xi, yr, yi, n, Ns, w); break;
  default: StockhamMiddlePass<R, 0>(xr, xi, yr, yi, n, Ns, w); break;
  }
}

// The whole transform, sign +i, of the interleaved data x (real and
// imaginary parts exchanged on the way in and out when Swap is 1), through
// the work arrays a and b; w: the rows of StockhamTwiddles; n >= 16. The
// last pass has Ns = n / 4 (radix 4) or n / 8 (radix 8).
template <int Swap>
ZYR_FFT_INLINE void StockhamPasses(double *x, size_t n, const double *w, double *ar, double *ai,
                                   double *br, double *bi, double scale) {
  const TStockhamPlan p = StockhamPlan(n);
  size_t Ns = size_t(p.First);
  if (Ns == 4)
    StockhamFirst<Swap>(x, ar, ai, n);
  else
    StockhamFirst8<Swap>(x, ar, ai, n);
  for (int j = 0; j < p.Count; ++j) {
    const size_t R = size_t(p.Middle[j]);
    if (R == 8)
      StockhamMiddleRuns<8>(ar, ai, br, bi, n, Ns, w);
    else
      StockhamMiddleRuns<4>(ar, ai, br, bi, n, Ns, w);
    w += 2 * (R - 1) * Ns;
    Ns *= R;
    std::swap(ar, br);
    std::swap(ai, bi);
  }
  if (p.Last == 8) {
    StockhamLast8<Swap>(ar, ai, x, n, w, scale);
  } else {
    const size_t e = 2 * Ns;
    StockhamLast4<Swap>(ar, ai, x, x + e, x + 2 * e, x + 3 * e, n, w, scale);
  }
}

ZYR_FFT_CLONES void StockhamTransform(double *x, size_t n, int direction, const double *w,
                                      double *ar, double *ai, double *br, double *bi) {
  // The inverse (sign -i) is the forward transform with real and imaginary
  // parts exchanged on the way in and out, divided by n (exact: a power of 2).
  if (direction < 0)
    StockhamPasses<1>(x, n, w, ar, ai, br, bi, 1.0 / double(n));
  else
    StockhamPasses<0>(x, n, w, ar, ai, br, bi, 1.0);
}

// ---- four-step form for 1024 points and more ----
//
// n = n1 n2 points, input index j = j1 n2 + j2, output index k = k1 + n1 k2:
//   X[k1 + n1 k2] = sum_j2 exp(+i 2 pi j2 k2 / n2) exp(+i 2 pi j2 k1 / n)
//                   sum_j1 x[j1 n2 + j2] exp(+i 2 pi j1 k1 / n1).
// Column pass: kLanes neighbouring columns j2 at a time are read from x
// (runs of kLanes points) and transformed side by side in buffers that stay
// in the cache, one lane per column; the results, times exp(+i 2 pi j2 k1 /
// n), go to the work arrays, which hold the rows k1 in groups of kLanes
// with the columns j2 one after the other (an 8 x 8 transposition per
// block). Row pass: each group of kLanes rows is transformed side by side
// and written into x at k1 + n1 k2, again runs of kLanes points. So each
// point crosses memory twice each way, and every butterfly works on whole
// vectors of lanes that share their twiddle factor.

constexpr size_t kLanes = 8;
// Smallest size whose passes ask the cache ahead for the next group's data.
constexpr size_t kAheadMin = size_t(1) << 16;
// The lane vectors only pass between functions inlined into one another,
// so the calling convention for them (which the compiler warns about when
// the baseline copy has no 512-bit registers) never applies.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
typedef double TLanes __attribute__((vector_size(kLanes * sizeof(double))));
#if defined(__clang__)
#define ZYR_SHUFFLE(a, b, ...) __builtin_shufflevector(a, b, __VA_ARGS__)
#else
typedef long long TLaneIndex __attribute__((vector_size(kLanes * sizeof(long long))));
#define ZYR_SHUFFLE(a, b, ...) __builtin_shuffle(a, b, TLaneIndex{__VA_ARGS__})
#endif

ZYR_FFT_INLINE TLanes LoadLanes(const double *p) {
  TLanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
ZYR_FFT_INLINE void StoreLanes(double *p, TLanes v) { std::memcpy(p, &v, sizeof v); }

// Where point p of kLanes transforms side by side starts: one spare point
// after every 64, so that points a power of 2 apart (the streams of a pass)
// do not all fall into the same few sets of the cache.
ZYR_FFT_INLINE size_t Slot(size_t p) { return (p + (p >> 6)) * kLanes; }
// Values taken by m points of kLanes transforms with their spare points.
size_t SlotValues(size_t m) { return Slot(m) + kLanes; }

// kLanes transforms side by side in split arrays: point p of lane l at
// re[Slot(p) + l], im[Slot(p) + l].
struct TLaneArrays {
  double *re, *im;
  ZYR_FFT_INLINE void Load(size_t p, TLanes &r, TLanes &i) const {
    r = LoadLanes(re + Slot(p));
    i = LoadLanes(im + Slot(p));
  }
  ZYR_FFT_INLINE void Store(size_t p, TLanes r, TLanes i) const {
    StoreLanes(re + Slot(p), r);
    StoreLanes(im + Slot(p), i);
  }
};

// kLanes transforms side by side in rows of interleaved points: point p of
// lane l at x[p stride + 2 l] (real part) and x[p stride + 2 l + 1], the
// two exchanged when Swap is 1; stored values are multiplied by scale.
// With Ahead, each access to a row also asks the cache for the next 2
// kLanes values of the row (three lines at most), which the next group of
// transforms takes: rows far apart are beyond what the processor's own
// prefetching foresees, when the data do not stay in the cache.
template <int Swap, bool Ahead> struct TLaneRows {
  double *x;
  size_t stride;
  double scale;
  ZYR_FFT_INLINE void Load(size_t p, TLanes &r, TLanes &i) const {
    if (Ahead) {
      __builtin_prefetch(x + p * stride + 2 * kLanes);
      __builtin_prefetch(x + p * stride + 3 * kLanes);
      __builtin_prefetch(x + p * stride + 4 * kLanes - 1);
    }
    const TLanes u = LoadLanes(x + p * stride), v = LoadLanes(x + p * stride + kLanes);
    const TLanes even = ZYR_SHUFFLE(u, v, 0, 2, 4, 6, 8, 10, 12, 14);
    const TLanes odd = ZYR_SHUFFLE(u, v, 1, 3, 5, 7, 9, 11, 13, 15);
    r = Swap ? odd : even;
    i = Swap ? even : odd;
  }
  ZYR_FFT_INLINE void Store(size_t p, TLanes r, TLanes i) const {
    const TLanes a = (Swap ? i : r) * scale, b = (Swap ? r : i) * scale;
    if (Ahead) {
      __builtin_prefetch(x + p * stride + 2 * kLanes, 1);
      __builtin_prefetch(x + p * stride + 3 * kLanes, 1);
      __builtin_prefetch(x + p * stride + 4 * kLanes - 1, 1);
    }
    StoreLanes(x + p * stride, ZYR_SHUFFLE(a, b, 0, 8, 1, 9, 2, 10, 3, 11));
    StoreLanes(x + p * stride + kLanes, ZYR_SHUFFLE(a, b, 4, 12, 5, 13, 6, 14, 7, 15));
  }
};

// Stores point p of lane l times exp(+i 2 pi (j0 + l) p / n), the product
// of c[p] = exp(+i 2 pi j0 p / n) and the lane table a[Slot(p) + l] =
// exp(+i 2 pi l p / n).
struct TTwiddledLanes {
  TLaneArrays out;
  const double *cr, *ci, *ar, *ai;
  ZYR_FFT_INLINE void Store(size_t p, TLanes r, TLanes i) const {
    const TLanes tr = LoadLanes(ar + Slot(p)), ti = LoadLanes(ai + Slot(p));
    const TLanes wr = cr[p] * tr - ci[p] * ti, wi = cr[p] * ti + ci[p] * tr;
    out.Store(p, wr * r - wi * i, wr * i + wi * r);
  }
};

// One self-sorting pass of radix R over kLanes transforms of m points:
// inputs k + b + j q (q = m / R), outputs R b + k + j Ns, the inputs j >= 1
// multiplied by the twiddle rows w of StockhamTwiddles (none: Ns = 1).
template <int R, class Src, class Dst>
ZYR_FFT_INLINE void LanePass(const Src &src, const Dst &dst, size_t m, size_t Ns,
                             const double *w) {
  const size_t q = m / R;
  for (size_t b = 0; b < q; b += Ns)
    for (size_t k = 0; k < Ns; ++k) {
      TLanes xr[R], xi[R];
      for (int j = 0; j < R; ++j)
        src.Load(b + k + size_t(j) * q, xr[j], xi[j]);
      if (w != nullptr)
        for (int j = 1; j < R; ++j) {
          const double wr = w[size_t(2 * j - 2) * Ns + k], wi = w[size_t(2 * j - 1) * Ns + k];
          const TLanes tr = wr * xr[j] - wi * xi[j];
          xi[j] = wr * xi[j] + wi * xr[j];
          xr[j] = tr;
        }
      if constexpr (R == 8) {
        const TCplx8T<TLanes> t = Butterfly8(xr, xi);
        for (int j = 0; j < 8; ++j)
          dst.Store(R * b + k + size_t(j) * Ns, t.r[j], t.i[j]);
      } else {
        const TCplx4T<TLanes> t =
            Butterfly4(xr[0], xi[0], xr[1], xi[1], xr[2], xi[2], xr[3], xi[3]);
        dst.Store(R * b + k, t.r0, t.i0);
        dst.Store(R * b + k + Ns, t.r1, t.i1);
        dst.Store(R * b + k + 2 * Ns, t.r2, t.i2);
        dst.Store(R * b + k + 3 * Ns, t.r3, t.i3);
      }
    }
}

template <class Src, class Dst>
ZYR_FFT_INLINE void LanePassR(int radix, const Src &src, const Dst &dst, size_t m, size_t Ns,
                              const double *w) {
  if (radix == 8)
    LanePass<8>(src, dst, m, Ns, w);
  else
    LanePass<4>(src, dst, m, Ns, w);
}

// kLanes transforms of m >= 16 points (sign +i) from src into dst through
// the work buffers a and b, with the passes of StockhamPlan(m) and the rows
// w of StockhamTwiddles(m).
template <class Src, class Dst>
ZYR_FFT_INLINE void LaneTransform(const Src &src, const Dst &dst, size_t m,
                                  const TStockhamPlan &p, const double *w, TLaneArrays a,
                                  TLaneArrays b) {
  LanePassR(p.First, src, a, m, 1, nullptr);
  size_t Ns = size_t(p.First);
  for (int j = 0; j < p.Count; ++j) {
    LanePassR(p.Middle[j], a, b, m, Ns, w);
    w += 2 * size_t(p.Middle[j] - 1) * Ns;
    Ns *= size_t(p.Middle[j]);
    std::swap(a, b);
  }
  LanePassR(p.Last, a, dst, m, Ns, w);
}

// The block (kLanes points of kLanes lanes) s transposed into d: lane l of
// point a to lane a of point l, in three rounds of pairwise shuffles.
ZYR_FFT_INLINE void TransposeLanes(const double *__restrict s, double *__restrict d) {
  TLanes v[8], u[8];
  for (int a = 0; a < 8; ++a)
    v[a] = LoadLanes(s + a * kLanes);
  for (int a = 0; a < 8; a += 2) { // 1 x 1 blocks of rows a, a + 1
    u[a] = ZYR_SHUFFLE(v[a], v[a + 1], 0, 8, 2, 10, 4, 12, 6, 14);
    u[a + 1] = ZYR_SHUFFLE(v[a], v[a + 1], 1, 9, 3, 11, 5, 13, 7, 15);
  }
  for (int a = 0; a < 8; a += 4) // 2 x 2 blocks of rows a, a + 2
    for (int c = 0; c < 2; ++c) {
      v[a + c] = ZYR_SHUFFLE(u[a + c], u[a + c + 2], 0, 1, 8, 9, 4, 5, 12, 13);
      v[a + c + 2] = ZYR_SHUFFLE(u[a + c], u[a + c + 2], 2, 3, 10, 11, 6, 7, 14, 15);
    }
  for (int c = 0; c < 4; ++c) { // 4 x 4 blocks of rows c, c + 4
    StoreLanes(d + c * kLanes, ZYR_SHUFFLE(v[c], v[c + 4], 0, 1, 2, 3, 8, 9, 10, 11));
    StoreLanes(d + (c + 4) * kLanes, ZYR_SHUFFLE(v[c], v[c + 4], 4, 5, 6, 7, 12, 13, 14, 15));
  }
}

// Where the four-step form keeps its parts within the twiddle vector:
// offsets in doubles from a start aligned to 64 bytes, each part aligned.
struct TFourStepLayout {
  size_t n1 = 0, n2 = 0;
  size_t GroupStride = 0; // between the groups of kLanes rows in the work arrays
  size_t Twr = 0, Twi = 0, WorkRe = 0, WorkIm = 0, Buf[4] = {}, Rows1 = 0, Rows2 = 0;
  size_t LaneRe = 0, LaneIm = 0, ColRe = 0, ColIm = 0, Total = 0;
};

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
  f.Total = at + kLanes; // room to align the start
  return f;
}

// The first value of v aligned to 64 bytes.
double *AlignedStart(double *v) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(v);
  return v + ((64 - a % 64) % 64) / sizeof(double);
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

template <int Swap, bool Ahead, bool ColumnsAhead>
ZYR_FFT_INLINE void FourStepPasses(double *x, size_t n, double *t, const TFourStepLayout &f,
                                   double scale) {
  const size_t n1 = f.n1, n2 = f.n2;
  const TStockhamPlan p1 = StockhamPlan(n1), p2 = StockhamPlan(n2);
  const TLaneArrays a{t + f.Buf[0], t + f.Buf[1]}, b{t + f.Buf[2], t + f.Buf[3]};
  // The column transforms end in the buffer their last pass does not read.
  const TLaneArrays z = p1.Count % 2 == 0 ? b : a;
  const double *cr = t + f.ColRe, *ci = t + f.ColIm;
  double *workRe = t + f.WorkRe, *workIm = t + f.WorkIm;
  for (size_t g = 0; g < n2; g += kLanes, cr += n1, ci += n1) {
    LaneTransform(TLaneRows<Swap, ColumnsAhead>{x + 2 * g, 2 * n2, 1.0},
                  TTwiddledLanes{z, cr, ci, t + f.LaneRe, t + f.LaneIm}, n1, p1, t + f.Rows1, a,
                  b);
    for (size_t h = 0; h < n1 / kLanes; ++h) {
      const size_t from = Slot(h * kLanes), to = h * f.GroupStride + Slot(g);
      // Ask ahead for the block of the next group of columns (the next
      // one written to these rows), as for the rows of x.
      const size_t next = h * f.GroupStride + Slot(g + kLanes);
      for (size_t c = 0; Ahead && c < kLanes * kLanes; c += kLanes) {
        __builtin_prefetch(workRe + next + c, 1);
        __builtin_prefetch(workIm + next + c, 1);
      }
      TransposeLanes(z.re + from, workRe + to);
      TransposeLanes(z.im + from, workIm + to);
    }
  }
  for (size_t h = 0; h < n1 / kLanes; ++h)
    LaneTransform(TLaneArrays{workRe + h * f.GroupStride, workIm + h * f.GroupStride},
                  TLaneRows<Swap, Ahead>{x + 2 * h * kLanes, 2 * n1, scale}, n2, p2, t + f.Rows2, a,
                  b);
}

ZYR_FFT_CLONES void FourStepTransform(double *x, size_t n, int direction, double *t,
                                      const TFourStepLayout &f) {
  // Asking the cache ahead pays where the data (16 n bytes, and as much
  // again in the work arrays) no longer fit the second-level cache.
  const bool ahead = n >= kAheadMin;
  // The column pass asks ahead for the next parts of its n1 rows of x only
  // where they fit the first-level cache (n1 runs of 128 bytes, 32 KiB at
  // most): the rows lie a multiple of 4 KiB apart, so beyond that the parts
  // asked for push one another out before they are used (measured slower).
  const bool columns = ahead && f.n1 <= 256;
  const double scale = direction < 0 ? 1.0 / double(n) : 1.0;
  if (direction < 0) {
    if (columns)
      FourStepPasses<1, true, true>(x, n, t, f, scale);
    else if (ahead)
      FourStepPasses<1, true, false>(x, n, t, f, scale);
    else
      FourStepPasses<1, false, false>(x, n, t, f, scale);
  } else {
    if (columns)
      FourStepPasses<0, true, true>(x, n, t, f, scale);
    else if (ahead)
      FourStepPasses<0, true, false>(x, n, t, f, scale);
    else
      FourStepPasses<0, false, false>(x, n, t, f, scale);
  }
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
  double *t = fourStep ? AlignedStart(FTwiddles.data()) : FTwiddles.data();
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
    FourStepTransform(x, n, direction, AlignedStart(FTwiddles.data()), FourStepLayout(n));
    return;
  }
  double *twr = FTwiddles.data(), *twi = twr + n;
  const size_t stride = WorkStride(n);
  double *re = twi + n, *im = re + stride;
  if (n >= 16) {
    double *re2 = im + stride, *im2 = re2 + stride; // then the passes' twiddle rows
    StockhamTransform(x, n, direction, im2 + stride, re, im, re2, im2);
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
