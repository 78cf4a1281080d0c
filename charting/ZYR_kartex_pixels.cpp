// Conversion of batches of chart points to canvas pixels for the paint:
// the two-lane form and the forms for wider registers, and the scans of
// pixel columns the item loop makes over a converted batch.
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define ZYR_KX_WIDE 1
#include <immintrin.h>
#endif

#include "charting/ZYR_kartex_p.h"
#include "charting/ZYR_kartex_pixels_p.h"

namespace zyr {

namespace {

// The widest vector form the paint may use (test hook; 2: any).
int &widestAllowed() {
  static int w = 2;
  return w;
}

// Canvas pixels of up to kxBatch points (x, y pairs) on linear axes
// through the double-precision form (see kxLinearPixelFastDouble), moved
// by (DX, DY) and held to +-kxClampPx: Ok[j] false where that form is not
// certain (or the point is NaN); then PX and PY are 0. In[j]: whether the
// point lies in the layer's ranges.
void linearPixels(const double *XY, int32_t N, const TKxLinearAxes &F, double DX, double DY,
                  int32_t *PX, int32_t *PY, uint8_t *Ok, uint8_t *In) {
  constexpr double Lim = kxClampPx;
#if defined(__SSE2__)
  // x in the low lane, y in the high lane of one register.
  const __m128d f = _mm_set_pd(F.fy, F.fx), o = _mm_set_pd(F.oy, F.ox), a = _mm_set_pd(F.ay, F.ax),
                s0 = _mm_set_pd(F.sy0, F.sx0), s1 = _mm_set_pd(F.sy1, F.sx1),
                d = _mm_set_pd(DY, DX);
  const __m128d shift = _mm_set1_pd(0x1.8p52), half = _mm_set1_pd(0.5), big = _mm_set1_pd(0x1p30),
                lo = _mm_set1_pd(-Lim), hi = _mm_set1_pd(Lim);
  const __m128d absMask = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFLL));
  const __m128d rangeLo = _mm_set_pd(F.loY, F.loX), rangeHi = _mm_set_pd(F.hiY, F.hiX);
  for (int32_t j = 0; j < N; ++j) {
    const __m128d v = _mm_loadu_pd(XY + 2 * j);
    const __m128d e = _mm_add_pd(o, _mm_mul_pd(_mm_sub_pd(v, a), f));
    const __m128d r = _mm_sub_pd(_mm_add_pd(e, shift), shift);
    const __m128d slack = _mm_add_pd(s0, _mm_mul_pd(s1, _mm_and_pd(v, absMask)));
    const __m128d okv =
        _mm_and_pd(_mm_cmplt_pd(_mm_and_pd(e, absMask), big),
                   _mm_cmplt_pd(_mm_and_pd(_mm_sub_pd(e, r), absMask), _mm_sub_pd(half, slack)));
    const bool ok = _mm_movemask_pd(okv) == 3;
    const __m128d c = _mm_min_pd(_mm_max_pd(_mm_add_pd(r, d), lo), hi);
    const __m128i q = _mm_cvttpd_epi32(_mm_and_pd(c, okv));
    PX[j] = _mm_cvtsi128_si32(q);
    PY[j] = _mm_cvtsi128_si32(_mm_srli_si128(q, 4));
    Ok[j] = ok;
    In[j] = _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(v, rangeLo), _mm_cmple_pd(v, rangeHi))) == 3;
  }
#else
  constexpr double Shift = 0x1.8p52;
  for (int32_t j = 0; j < N; ++j) {
    const double x = XY[2 * j], y = XY[2 * j + 1];
    const double ex = F.ox + (x - F.ax) * F.fx, ey = F.oy + (y - F.ay) * F.fy;
    const double rx = (ex + Shift) - Shift, ry = (ey + Shift) - Shift;
    const bool ok =
        std::fabs(ex) < 0x1p30 && std::fabs(ex - rx) < 0.5 - (F.sx0 + F.sx1 * std::fabs(x)) &&
        std::fabs(ey) < 0x1p30 && std::fabs(ey - ry) < 0.5 - (F.sy0 + F.sy1 * std::fabs(y));
    PX[j] = ok ? int32_t(std::clamp(rx + DX, -Lim, Lim)) : 0;
    PY[j] = ok ? int32_t(std::clamp(ry + DY, -Lim, Lim)) : 0;
    Ok[j] = ok;
    In[j] = x >= F.loX && x <= F.hiX && y >= F.loY && y <= F.hiY;
  }
#endif
}

#if defined(ZYR_KX_WIDE)

// The forms of linearPixels for wider registers, four points (AVX-512) or
// two (AVX2) a step, x and y in alternate lanes, the same operations in the
// same order as the two-lane form, a product and a sum never contracted
// into one rounding (fp-contract off), so every value is that form's.
// They write PX and PY only and return kxAllCertain when every point's
// pixel is certain, kxAllInRange when every point lies in the layer's
// ranges; otherwise the values of PX and PY are of no use and the batch is
// converted again through the two-lane form, which tells each point.
// Points are asked for this many bytes before they are used, into the
// second-level cache (which keeps more reads in flight than the first): a
// batch is one page of points, and the processor's own read-ahead stops at
// the end of a page, so without this every batch would begin by waiting
// on memory (asking past the end of the points is harmless: it never
// faults).
constexpr int kxPrefetchAhead = 8192;

// The points From .. N - 1 (fewer than a vector's) of a wide conversion
// through the two-lane form; All (what the wide form found) less what
// they fail.
unsigned tailPixels(const double *XY, int32_t From, int32_t N, const TKxLinearAxes &F, double DX,
                    double DY, int32_t *PX, int32_t *PY, unsigned All) {
  uint8_t ok[8], in[8];
  for (int32_t j = From; j < N; j += 8) {
    const int32_t m = std::min(8, N - j);
    linearPixels(XY + 2 * j, m, F, DX, DY, PX + j, PY + j, ok, in);
    for (int32_t q = 0; q < m; ++q) {
      if (!ok[q])
        All &= ~kxAllCertain;
      if (!in[q])
        All &= ~kxAllInRange;
    }
  }
  return All;
}

// The compiler's own AVX-512 headers start some results from an undefined
// register value, which it then takes for an uninitialised variable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
__attribute__((target("avx512f,avx512vl,avx2"), optimize("fp-contract=off"))) unsigned
linearPixels512(const double *XY, int32_t N, const TKxLinearAxes &F, double DX, double DY,
                int32_t *PX, int32_t *PY) {
  constexpr double Lim = kxClampPx;
  const __m512d f = _mm512_setr_pd(F.fx, F.fy, F.fx, F.fy, F.fx, F.fy, F.fx, F.fy);
  const __m512d o = _mm512_setr_pd(F.ox, F.oy, F.ox, F.oy, F.ox, F.oy, F.ox, F.oy);
  const __m512d a = _mm512_setr_pd(F.ax, F.ay, F.ax, F.ay, F.ax, F.ay, F.ax, F.ay);
  const __m512d s0 = _mm512_setr_pd(F.sx0, F.sy0, F.sx0, F.sy0, F.sx0, F.sy0, F.sx0, F.sy0);
  const __m512d s1 = _mm512_setr_pd(F.sx1, F.sy1, F.sx1, F.sy1, F.sx1, F.sy1, F.sx1, F.sy1);
  const __m512d d = _mm512_setr_pd(DX, DY, DX, DY, DX, DY, DX, DY);
  const __m512d rangeLo =
      _mm512_setr_pd(F.loX, F.loY, F.loX, F.loY, F.loX, F.loY, F.loX, F.loY);
  const __m512d rangeHi =
      _mm512_setr_pd(F.hiX, F.hiY, F.hiX, F.hiY, F.hiX, F.hiY, F.hiX, F.hiY);
  const __m512d shift = _mm512_set1_pd(0x1.8p52), half = _mm512_set1_pd(0.5),
                big = _mm512_set1_pd(0x1p30), lo = _mm512_set1_pd(-Lim),
                hi = _mm512_set1_pd(Lim);
  const __m512i absMask = _mm512_set1_epi64(0x7FFFFFFFFFFFFFFFLL);
  // x0 y0 x1 y1 .. to x0 x1 x2 x3 y0 y1 y2 y3
  const __m256i split = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  __mmask8 ok = 0xFF, in = 0xFF;
  const int32_t whole = N & ~3;
  for (int32_t j = 0; j < whole; j += 4) {
    _mm_prefetch(reinterpret_cast<const char *>(XY + 2 * j) + kxPrefetchAhead, _MM_HINT_T1);
    const __m512d v = _mm512_loadu_pd(XY + 2 * j);
    const __m512d e = _mm512_add_pd(o, _mm512_mul_pd(_mm512_sub_pd(v, a), f));
    const __m512d r = _mm512_sub_pd(_mm512_add_pd(e, shift), shift);
    const __m512d av = _mm512_castsi512_pd(_mm512_and_si512(_mm512_castpd_si512(v), absMask));
    const __m512d slack = _mm512_add_pd(s0, _mm512_mul_pd(s1, av));
    const __m512d ae = _mm512_castsi512_pd(_mm512_and_si512(_mm512_castpd_si512(e), absMask));
    const __m512d er = _mm512_castsi512_pd(
        _mm512_and_si512(_mm512_castpd_si512(_mm512_sub_pd(e, r)), absMask));
    ok &= _mm512_cmp_pd_mask(ae, big, _CMP_LT_OQ) &
          _mm512_cmp_pd_mask(er, _mm512_sub_pd(half, slack), _CMP_LT_OQ);
    in &= _mm512_cmp_pd_mask(v, rangeLo, _CMP_GE_OQ) & _mm512_cmp_pd_mask(v, rangeHi, _CMP_LE_OQ);
    const __m512d c = _mm512_min_pd(_mm512_max_pd(_mm512_add_pd(r, d), lo), hi);
    const __m256i q = _mm256_permutevar8x32_epi32(_mm512_cvttpd_epi32(c), split);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(PX + j), _mm256_castsi256_si128(q));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(PY + j), _mm256_extracti128_si256(q, 1));
  }
  unsigned all = (ok == 0xFF ? kxAllCertain : 0) | (in == 0xFF ? kxAllInRange : 0);
  return tailPixels(XY, whole, N, F, DX, DY, PX, PY, all);
}

#pragma GCC diagnostic pop

__attribute__((target("avx2"), optimize("fp-contract=off"))) unsigned linearPixels256(const double *XY, int32_t N,
                                                         const TKxLinearAxes &F, double DX,
                                                         double DY, int32_t *PX, int32_t *PY) {
  constexpr double Lim = kxClampPx;
  const __m256d f = _mm256_setr_pd(F.fx, F.fy, F.fx, F.fy);
  const __m256d o = _mm256_setr_pd(F.ox, F.oy, F.ox, F.oy);
  const __m256d a = _mm256_setr_pd(F.ax, F.ay, F.ax, F.ay);
  const __m256d s0 = _mm256_setr_pd(F.sx0, F.sy0, F.sx0, F.sy0);
  const __m256d s1 = _mm256_setr_pd(F.sx1, F.sy1, F.sx1, F.sy1);
  const __m256d d = _mm256_setr_pd(DX, DY, DX, DY);
  const __m256d rangeLo = _mm256_setr_pd(F.loX, F.loY, F.loX, F.loY);
  const __m256d rangeHi = _mm256_setr_pd(F.hiX, F.hiY, F.hiX, F.hiY);
  const __m256d shift = _mm256_set1_pd(0x1.8p52), half = _mm256_set1_pd(0.5),
                big = _mm256_set1_pd(0x1p30), lo = _mm256_set1_pd(-Lim),
                hi = _mm256_set1_pd(Lim);
  const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFFLL));
  const __m256i split = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  __m256d ok = _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), in = ok;
  // Two points: their four pixel values as int32, the checks into ok and
  // in.
#define ZYR_KX_TWO(At, Q)                                                                          \
  do {                                                                                             \
    const __m256d v = _mm256_loadu_pd(At);                                                         \
    const __m256d e = _mm256_add_pd(o, _mm256_mul_pd(_mm256_sub_pd(v, a), f));                     \
    const __m256d r = _mm256_sub_pd(_mm256_add_pd(e, shift), shift);                               \
    const __m256d slack = _mm256_add_pd(s0, _mm256_mul_pd(s1, _mm256_and_pd(v, absMask)));        \
    ok = _mm256_and_pd(ok, _mm256_and_pd(_mm256_cmp_pd(_mm256_and_pd(e, absMask), big, _CMP_LT_OQ), \
                                         _mm256_cmp_pd(_mm256_and_pd(_mm256_sub_pd(e, r), absMask), \
                                                       _mm256_sub_pd(half, slack), _CMP_LT_OQ)));   \
    in = _mm256_and_pd(in, _mm256_and_pd(_mm256_cmp_pd(v, rangeLo, _CMP_GE_OQ),                    \
                                         _mm256_cmp_pd(v, rangeHi, _CMP_LE_OQ)));                  \
    Q = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(_mm256_add_pd(r, d), lo), hi));            \
  } while (false)
  const int32_t whole = N & ~3;
  for (int32_t j = 0; j < whole; j += 4) {
    _mm_prefetch(reinterpret_cast<const char *>(XY + 2 * j) + kxPrefetchAhead, _MM_HINT_T1);
    __m128i q0, q1;
    ZYR_KX_TWO(XY + 2 * j, q0);
    ZYR_KX_TWO(XY + 2 * j + 4, q1);
    const __m256i q = _mm256_permutevar8x32_epi32(_mm256_set_m128i(q1, q0), split);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(PX + j), _mm256_castsi256_si128(q));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(PY + j), _mm256_extracti128_si256(q, 1));
  }
#undef ZYR_KX_TWO
  unsigned all = (_mm256_movemask_pd(ok) == 15 ? kxAllCertain : 0) |
                 (_mm256_movemask_pd(in) == 15 ? kxAllInRange : 0);
  return tailPixels(XY, whole, N, F, DX, DY, PX, PY, all);
}

// The first K >= J (K <= M) with PX[K] != X.
__attribute__((target("avx2"))) int32_t columnEnd256(const int32_t *PX, int32_t J, int32_t M,
                                                    int32_t X) {
  const __m256i c = _mm256_set1_epi32(X);
  int32_t k = J;
  for (; k + 8 <= M; k += 8) {
    const __m256i eq =
        _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(PX + k)), c);
    const unsigned other = ~unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(eq))) & 0xFFu;
    if (other != 0)
      return k + __builtin_ctz(other);
  }
  while (k < M && PX[k] == X)
    ++k;
  return k;
}

// Lo and Hi widened to the values of V[From .. To).
__attribute__((target("avx2"))) void valueRange256(const int32_t *V, int32_t From, int32_t To,
                                                   int32_t &Lo, int32_t &Hi) {
  int32_t q = From;
  if (To - From >= 8) {
    __m256i lo = _mm256_set1_epi32(Lo), hi = _mm256_set1_epi32(Hi);
    for (; q + 8 <= To; q += 8) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(V + q));
      lo = _mm256_min_epi32(lo, v);
      hi = _mm256_max_epi32(hi, v);
    }
    __m128i l = _mm_min_epi32(_mm256_castsi256_si128(lo), _mm256_extracti128_si256(lo, 1));
    __m128i h = _mm_max_epi32(_mm256_castsi256_si128(hi), _mm256_extracti128_si256(hi, 1));
    l = _mm_min_epi32(l, _mm_shuffle_epi32(l, 0x4E));
    h = _mm_max_epi32(h, _mm_shuffle_epi32(h, 0x4E));
    l = _mm_min_epi32(l, _mm_shuffle_epi32(l, 0xB1));
    h = _mm_max_epi32(h, _mm_shuffle_epi32(h, 0xB1));
    Lo = _mm_cvtsi128_si32(l);
    Hi = _mm_cvtsi128_si32(h);
  }
  for (; q < To; ++q) {
    Lo = std::min(Lo, V[q]);
    Hi = std::max(Hi, V[q]);
  }
}

// 2: AVX-512, 1: AVX2, 0: neither (or held lower by the test hook).
int wideLevel() {
  static const int level = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")
                               ? 2
                           : __builtin_cpu_supports("avx2") ? 1
                                                            : 0;
  return std::min(level, widestAllowed());
}
#endif

} // namespace

int SetKartexWidestPixels(int Level) {
  widestAllowed() = std::clamp(Level, 0, 2);
#if defined(ZYR_KX_WIDE)
  return wideLevel();
#else
  return 0;
#endif
}

int32_t kxColumnEnd(const int32_t *PX, int32_t J, int32_t M, int32_t X) {
#if defined(ZYR_KX_WIDE)
  if (wideLevel() > 0)
    return columnEnd256(PX, J, M, X);
#endif
  int32_t k = J;
  while (k < M && PX[k] == X)
    ++k;
  return k;
}

void kxValueRange(const int32_t *V, int32_t From, int32_t To, int32_t &Lo, int32_t &Hi) {
#if defined(ZYR_KX_WIDE)
  if (wideLevel() > 0) {
    valueRange256(V, From, To, Lo, Hi);
    return;
  }
#endif
  for (int32_t q = From; q < To; ++q) {
    Lo = std::min(Lo, V[q]);
    Hi = std::max(Hi, V[q]);
  }
}

unsigned kxBatchPixels(const double *XY, int32_t N, const TKxLinearAxes &F, double DX, double DY,
                       int32_t *PX, int32_t *PY, uint8_t *Ok, uint8_t *In) {
#if defined(ZYR_KX_WIDE)
  const int level = wideLevel();
  if (level > 0) {
    const unsigned all = level == 2 ? linearPixels512(XY, N, F, DX, DY, PX, PY)
                                    : linearPixels256(XY, N, F, DX, DY, PX, PY);
    if (all == (kxAllCertain | kxAllInRange)) {
      std::memset(Ok, 1, size_t(N));
      std::memset(In, 1, size_t(N));
      return all;
    }
  }
#endif
  linearPixels(XY, N, F, DX, DY, PX, PY, Ok, In);
  const auto every = [N](const uint8_t *V) {
    return std::all_of(V, V + N, [](uint8_t v) { return v != 0; });
  };
  return (every(Ok) ? kxAllCertain : 0) | (every(In) ? kxAllInRange : 0);
}

} // namespace zyr
