// TFastFourier::Transform beside FFTW (estimate plans, in place, the same
// +i sign). Each side transforms its own copy of the same random data; the
// data are restored, outside the timing, every kRestore transforms so that
// they cannot grow beyond the range of doubles.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "numerics/ZYR_fourier.h"

#ifdef ZYR_HAVE_FFTW
#include <fftw3.h>
#endif

namespace {

constexpr int kRestore = 8;

std::vector<double> RandomData(size_t n) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> v(2 * n);
  for (double &x : v)
    x = dist(rng);
  return v;
}

void Load(zyr::TFastFourier &fft, const std::vector<double> &v) {
  for (size_t j = 0; j < v.size() / 2; ++j) {
    fft.SetReal(int(j + 1), v[2 * j]);
    fft.SetImag(int(j + 1), v[2 * j + 1]);
  }
}

void BM_ZyrTransform(benchmark::State &state) {
  const size_t n = size_t(state.range(0));
  const std::vector<double> data = RandomData(n);
  zyr::TFastFourier fft(nullptr);
  fft.SetSpectrumSize(uint32_t(n));
  Load(fft, data);
  fft.Transform(1); // builds the twiddle factors once, as a plan would
  Load(fft, data);
  int count = 0;
  for (auto _ : state) {
    fft.Transform(1);
    benchmark::ClobberMemory();
    if (++count % kRestore == 0) {
      state.PauseTiming();
      Load(fft, data);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_ZyrTransform)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

#ifdef ZYR_HAVE_FFTW
void BM_FftwTransform(benchmark::State &state) {
  const size_t n = size_t(state.range(0));
  const std::vector<double> data = RandomData(n);
  fftw_complex *buf = fftw_alloc_complex(n);
  // FFTW_BACKWARD is the +i sign of TFastFourier's forward transform.
  fftw_plan plan = fftw_plan_dft_1d(int(n), buf, buf, FFTW_BACKWARD, FFTW_ESTIMATE);
  std::copy(data.begin(), data.end(), &buf[0][0]);
  int count = 0;
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::ClobberMemory();
    if (++count % kRestore == 0) {
      state.PauseTiming();
      std::copy(data.begin(), data.end(), &buf[0][0]);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
  fftw_destroy_plan(plan);
  fftw_free(buf);
}
BENCHMARK(BM_FftwTransform)
    ->Arg(1 << 10)
    ->Arg(1 << 16)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
