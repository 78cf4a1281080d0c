// TFastFourier::Transform beside FFTW's best plans, complex double, the same
// +i sign for the forward transform, both directions; the inverse includes
// the division by N on both sides (TFastFourier divides; FFTW does not, so
// its side scales the result).
//
// FFTW is planned with FFTW_MEASURE before timing (planning tries the
// algorithms and keeps the fastest; the plans are cached as wisdom, so the
// repetitions plan quickly), once transforming in place and once from one
// buffer into another; the README compares with the faster of the two.
// TFastFourier builds its twiddle factors once before timing, as a plan is
// built. Each side transforms its own copy of the same random data; the
// data are restored, outside the timing, every kRestore transforms so that
// they stay within the range of doubles.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// Sizes 2^10 .. 2^20.
void Sizes(benchmark::internal::Benchmark *b) {
  for (int e = 10; e <= 20; ++e)
    b->Arg(int64_t(1) << e);
  b->Unit(benchmark::kMicrosecond);
}

// Arg: the number of points; direction +1 (forward) or -1 (inverse).
void ZyrTransform(benchmark::State &state, int direction) {
  const size_t n = size_t(state.range(0));
  const std::vector<double> data = RandomData(n);
  zyr::TFastFourier fft(nullptr);
  fft.SetSpectrumSize(uint32_t(n));
  Load(fft, data);
  fft.Transform(direction); // builds the twiddle factors once, as a plan would
  Load(fft, data);
  int count = 0;
  for (auto _ : state) {
    fft.Transform(direction);
    benchmark::ClobberMemory();
    if (++count % kRestore == 0) {
      state.PauseTiming();
      Load(fft, data);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
void BM_ZyrForward(benchmark::State &state) { ZyrTransform(state, 1); }
void BM_ZyrInverse(benchmark::State &state) { ZyrTransform(state, -1); }
BENCHMARK(BM_ZyrForward)->Apply(Sizes);
BENCHMARK(BM_ZyrInverse)->Apply(Sizes);

#ifdef ZYR_HAVE_FFTW
// inPlace: one buffer; otherwise from an input buffer into an output buffer
// (the input is restored as on the other side, though the plan keeps it).
void FftwTransform(benchmark::State &state, int direction, bool inPlace) {
  const size_t n = size_t(state.range(0));
  const std::vector<double> data = RandomData(n);
  fftw_complex *in = fftw_alloc_complex(n);
  fftw_complex *out = inPlace ? in : fftw_alloc_complex(n);
  // FFTW_BACKWARD is the +i sign of TFastFourier's forward transform.
  const int sign = direction > 0 ? FFTW_BACKWARD : FFTW_FORWARD;
  fftw_plan plan = fftw_plan_dft_1d(int(n), in, out, sign, FFTW_MEASURE);
  std::copy(data.begin(), data.end(), &in[0][0]); // planning overwrote it
  const double scale = 1.0 / double(n);
  double *o = &out[0][0];
  int count = 0;
  for (auto _ : state) {
    fftw_execute(plan);
    if (direction < 0)
      for (size_t i = 0; i < 2 * n; ++i)
        o[i] *= scale;
    benchmark::ClobberMemory();
    if (++count % kRestore == 0) {
      state.PauseTiming();
      std::copy(data.begin(), data.end(), &in[0][0]);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
  fftw_destroy_plan(plan);
  if (!inPlace)
    fftw_free(out);
  fftw_free(in);
}
void BM_FftwForwardInPlace(benchmark::State &state) { FftwTransform(state, 1, true); }
void BM_FftwForwardOutOfPlace(benchmark::State &state) { FftwTransform(state, 1, false); }
void BM_FftwInverseInPlace(benchmark::State &state) { FftwTransform(state, -1, true); }
void BM_FftwInverseOutOfPlace(benchmark::State &state) { FftwTransform(state, -1, false); }
BENCHMARK(BM_FftwForwardInPlace)->Apply(Sizes);
BENCHMARK(BM_FftwForwardOutOfPlace)->Apply(Sizes);
BENCHMARK(BM_FftwInverseInPlace)->Apply(Sizes);
BENCHMARK(BM_FftwInverseOutOfPlace)->Apply(Sizes);
#endif

} // namespace

BENCHMARK_MAIN();
