// The transform kernels: the self-sorting passes of 16 to kStockhamMax
// points and the four-step form above. This header is compiled once for
// each processor level, by a source that names the level's namespace in
// ZYR_FFT_ISA and includes it (ZYR_fourier_avx512.cpp, ZYR_fourier_avx2.cpp,
// ZYR_fourier_generic.cpp); the build gives each of those sources the
// instruction set of its level, and the component picks one set of kernels
// for the processor when it first transforms. Everything here has internal
// linkage but the level's TFourierKernels, and no function of the standard
// library is called, so that no code for a newer processor is shared with
// the others. The butterflies are plain loops over split real and
// imaginary arrays, which the compiler vectorises, or vector-extension
// code on kLanes transforms side by side.
#pragma once

#ifndef ZYR_FFT_ISA
#error "define ZYR_FFT_ISA (the namespace of the processor level) before including this header"
#endif

#include "numerics/ZYR_fourier_p.h"

namespace zyr {
namespace fourier {
namespace {

#define ZYR_FFT_INLINE inline __attribute__((always_inline))
// Passes that serve several callers are compiled once, not into each.
#define ZYR_FFT_NOINLINE __attribute__((noinline))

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
// Shared by both directions (they differ in the first and last pass only).
template <int R>
ZYR_FFT_NOINLINE void StockhamMiddleRuns(const double *xr, const double *xi, double *yr, double *yi,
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
  const TStockhamPlan &p = StockhamPlan(n);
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
    double *const cr = ar, *const ci = ai;
    ar = br;
    ai = bi;
    br = cr;
    bi = ci;
  }
  if (p.Last == 8) {
    StockhamLast8<Swap>(ar, ai, x, n, w, scale);
  } else {
    const size_t e = 2 * Ns;
    StockhamLast4<Swap>(ar, ai, x, x + e, x + 2 * e, x + 3 * e, n, w, scale);
  }
}

void StockhamTransform(double *x, size_t n, int direction, const double *w, double *ar, double *ai, double *br, double *bi) {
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

// The lane vectors only pass between functions inlined into one another,
// so the calling convention for such 64-byte arguments never applies; GCC
// notes its change all the same where the processor level has no 512-bit
// registers, and no pragma silences that note, so the build turns it off
// for the sources of those levels (numerics/CMakeLists.txt).
typedef double TLanes __attribute__((vector_size(kLanes * sizeof(double))));
#if defined(__clang__)
#define ZYR_SHUFFLE(a, b, ...) __builtin_shufflevector(a, b, __VA_ARGS__)
#else
typedef long long TLaneIndex __attribute__((vector_size(kLanes * sizeof(long long))));
#define ZYR_SHUFFLE(a, b, ...) __builtin_shuffle(a, b, TLaneIndex{__VA_ARGS__})
#endif

ZYR_FFT_INLINE TLanes LoadLanes(const double *p) {
  TLanes v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
ZYR_FFT_INLINE void StoreLanes(double *p, TLanes v) { __builtin_memcpy(p, &v, sizeof v); }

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
// multiplied by the twiddle rows w of StockhamTwiddles; the first pass
// (First: Ns = 1) has no twiddles. One copy for each radix and pair of
// ends, however many transforms call it: the pass is long enough that the
// call does not count, and src and dst come by value, so that the compiler
// sees that the stores do not change them.
template <int R, bool First, class Src, class Dst>
ZYR_FFT_NOINLINE void LanePass(const Src src, const Dst dst, size_t m, size_t NsR,
                               const double *w) {
  const size_t Ns = First ? 1 : NsR;
  const size_t q = m / R;
  for (size_t b = 0; b < q; b += Ns)
    for (size_t k = 0; k < Ns; ++k) {
      TLanes xr[R], xi[R];
      for (int j = 0; j < R; ++j)
        src.Load(b + k + size_t(j) * q, xr[j], xi[j]);
      if (!First)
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

template <bool First, class Src, class Dst>
ZYR_FFT_INLINE void LanePassR(int radix, const Src &src, const Dst &dst, size_t m, size_t Ns,
                              const double *w) {
  if (radix == 8)
    LanePass<8, First>(src, dst, m, Ns, w);
  else
    LanePass<4, First>(src, dst, m, Ns, w);
}

// kLanes transforms of m >= 16 points (sign +i) from src into dst through
// the work buffers a and b, with the passes of StockhamPlan(m) and the rows
// w of StockhamTwiddles(m).
template <class Src, class Dst>
ZYR_FFT_INLINE void LaneTransform(const Src &src, const Dst &dst, size_t m,
                                  const TStockhamPlan &p, const double *w, TLaneArrays a,
                                  TLaneArrays b) {
  LanePassR<true>(p.First, src, a, m, 1, nullptr);
  size_t Ns = size_t(p.First);
  for (int j = 0; j < p.Count; ++j) {
    LanePassR<false>(p.Middle[j], a, b, m, Ns, w);
    w += 2 * size_t(p.Middle[j] - 1) * Ns;
    Ns *= size_t(p.Middle[j]);
    const TLaneArrays c = a;
    a = b;
    b = c;
  }
  LanePassR<false>(p.Last, a, dst, m, Ns, w);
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

template <int Swap, bool Ahead, bool ColumnsAhead>
ZYR_FFT_INLINE void FourStepPasses(double *x, size_t n, double *t, const TFourStepLayout &f,
                                   double scale) {
  const size_t n1 = f.n1, n2 = f.n2;
  const TStockhamPlan &p1 = StockhamPlan(n1), &p2 = StockhamPlan(n2);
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

void FourStepTransform(double *x, size_t n, int direction, double *t, const TFourStepLayout &f) {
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

#undef ZYR_SHUFFLE
#undef ZYR_FFT_INLINE
#undef ZYR_FFT_NOINLINE

} // namespace

namespace ZYR_FFT_ISA {
extern const TFourierKernels Kernels{&StockhamTransform, &FourStepTransform};
}

} // namespace fourier
} // namespace zyr
