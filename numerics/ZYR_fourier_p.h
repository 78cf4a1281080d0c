// Shared by the FFT component (ZYR_fourier.cpp) and its transform kernels,
// which are compiled once for each processor level (ZYR_fourier_avx512.cpp,
// ZYR_fourier_avx2.cpp, ZYR_fourier_generic.cpp; see
// ZYR_fourier_kernels_p.h). Types and the kernels' entry points are shared;
// the helper functions have internal linkage, so that no copy compiled for
// a newer processor can stand in for the baseline one at link time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zyr {
namespace fourier {

// Largest size transformed by the self-sorting passes alone; larger sizes
// take the four-step form (n1 x n2 transforms of at least 32 points, kLanes
// side by side).
constexpr size_t kStockhamMax = 1u << 9;
// Transforms the four-step form runs side by side (one vector of doubles
// with AVX-512).
constexpr size_t kLanes = 8;
// Smallest size whose passes ask the cache ahead for the next group's data.
constexpr size_t kAheadMin = size_t(1) << 16;

// Where the four-step form keeps its parts within the twiddle vector:
// offsets in doubles from a start aligned to 64 bytes, each part aligned.
struct TFourStepLayout {
  size_t n1 = 0, n2 = 0;
  size_t GroupStride = 0; // between the groups of kLanes rows in the work arrays
  size_t Twr = 0, Twi = 0, WorkRe = 0, WorkIm = 0, Buf[4] = {}, Rows1 = 0, Rows2 = 0;
  size_t LaneRe = 0, LaneIm = 0, ColRe = 0, ColIm = 0, Total = 0;
};

// The transforms of one processor level.
struct TFourierKernels {
  // The self-sorting passes, 16 to kStockhamMax points: x interleaved, w
  // the rows of StockhamTwiddles, (ar, ai) and (br, bi) two pairs of work
  // arrays of n values each.
  void (*Stockham)(double *x, size_t n, int direction, const double *w, double *ar, double *ai,
                   double *br, double *bi);
  // The four-step form above kStockhamMax points: t the start (aligned to
  // 64 bytes) of the parts placed by f, with their tables filled.
  void (*FourStep)(double *x, size_t n, int direction, double *t, const TFourStepLayout &f);
};

namespace generic {
extern const TFourierKernels Kernels; // any processor
}
namespace avx2 {
extern const TFourierKernels Kernels; // x86-64-v3: AVX2 and fused multiply-add
}
namespace avx512 {
extern const TFourierKernels Kernels; // x86-64-v4: AVX-512
}

namespace {

// The passes of a size n = 2^s (s >= 4): a first pass of radix 4 or 8, the
// middle passes (radix 8 as far as they go, then radix 4) and a last pass
// of radix 4 or 8; as few passes as possible, each reading and writing all
// the data once.
struct TStockhamPlan {
  int First = 4, Last = 4;
  int Middle[12] = {};
  int Count = 0; // of middle passes
};

constexpr TStockhamPlan MakeStockhamPlan(int s) {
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
  for (int last = 4; last <= 8; last += 4)
    for (int first = 8; first >= 4; first -= 4) {
      int ta = 0, tb = 0;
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

// The plans of every size 2^4 .. 2^23, made when compiling: a transform of
// a few points spends no time choosing its passes.
struct TStockhamPlans {
  TStockhamPlan Plan[24] = {};
  constexpr TStockhamPlans() {
    for (int s = 4; s < 24; ++s)
      Plan[s] = MakeStockhamPlan(s);
  }
};
constexpr TStockhamPlans kStockhamPlans;

inline const TStockhamPlan &StockhamPlan(size_t n) {
  return kStockhamPlans.Plan[__builtin_ctzll(n)]; // n = 2^s, 16 <= n < 2^24
}

// Where point p of kLanes transforms side by side starts: one spare point
// after every 64, so that points a power of 2 apart (the streams of a pass)
// do not all fall into the same few sets of the cache.
inline size_t Slot(size_t p) { return (p + (p >> 6)) * kLanes; }
// Values taken by m points of kLanes transforms with their spare points.
inline size_t SlotValues(size_t m) { return Slot(m) + kLanes; }

} // namespace
} // namespace fourier
} // namespace zyr
