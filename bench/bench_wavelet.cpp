// Full forward Daubechies wavelet transform (all levels, periodic signal
// extension) of 2^16 values: TWavelet1D (extended precision) beside GSL's
// gsl_wavelet_transform_forward (double precision). GSL names the filter by
// its taps, 2 x the order. Both transforms are orthonormal, so repeating
// them on their own output keeps the values in range.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "numerics/ZYR_wavelet.h"

#ifdef ZYR_HAVE_GSL
#include <gsl/gsl_wavelet.h>
#endif

namespace {

constexpr uint32_t kSize = 1u << 16;
constexpr int kLevels = 16;

std::vector<double> RandomSignal() {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> v(kSize);
  for (double &x : v)
    x = dist(rng);
  return v;
}

void BM_ZyrWavelet(benchmark::State &state) {
  zyr::TWavelet1D wl(nullptr);
  wl.SetSize(kSize);
  wl.SetOrder(int32_t(state.range(0)));
  const std::vector<double> data = RandomSignal();
  for (uint32_t i = 0; i < kSize; ++i)
    wl.SetElem(int(i + 1), data[i]);
  for (auto _ : state) {
    wl.TransformSteps(kLevels, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kSize));
}
BENCHMARK(BM_ZyrWavelet)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

#ifdef ZYR_HAVE_GSL
void BM_GslWavelet(benchmark::State &state) {
  gsl_wavelet *w = gsl_wavelet_alloc(gsl_wavelet_daubechies, size_t(2 * state.range(0)));
  gsl_wavelet_workspace *work = gsl_wavelet_workspace_alloc(kSize);
  std::vector<double> data = RandomSignal();
  for (auto _ : state) {
    gsl_wavelet_transform_forward(w, data.data(), 1, kSize, work);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kSize));
  gsl_wavelet_workspace_free(work);
  gsl_wavelet_free(w);
}
BENCHMARK(BM_GslWavelet)->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
