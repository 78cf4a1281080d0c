// LeastSquaresSVD beside Eigen's JacobiSVD (and BDCSVD for the large
// system), each solving the same random system in the least-squares sense;
// and NearestNeighborEstimate over a 250 x 250 grid from 1000 scattered
// points (k = 10, Gaussian and local quadratic weighting).
//
// LeastSquaresSVD overwrites its matrix with U, so our side loads A again
// (m n SetVal calls) in every iteration: that copy is part of its figures.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "numerics/ZYR_math2.h"

#ifdef ZYR_HAVE_EIGEN
#include <Eigen/SVD>
#endif

namespace {

// Column-major m x n values and m right-hand sides.
struct System {
  int m, n;
  std::vector<double> a, b;
};

System RandomSystem(int m, int n) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  System s{m, n, std::vector<double>(size_t(m) * size_t(n)), std::vector<double>(size_t(m))};
  for (double &x : s.a)
    x = dist(rng);
  for (double &x : s.b)
    x = dist(rng);
  return s;
}

void BM_ZyrLeastSquaresSVD(benchmark::State &state) {
  const System s = RandomSystem(int(state.range(0)), int(state.range(1)));
  zyr::TMatrix a(nullptr);
  zyr::TVector b(nullptr), x(nullptr);
  a.Resize(s.n, s.m);
  b.Resize(s.m);
  x.Resize(s.n);
  for (int r = 1; r <= s.m; ++r)
    b.SetVal(r, s.b[size_t(r - 1)]);
  bool singular = false;
  for (auto _ : state) {
    const double *src = s.a.data();
    for (int c = 1; c <= s.n; ++c)
      for (int r = 1; r <= s.m; ++r)
        a.SetVal(c, r, *src++);
    if (!zyr::LeastSquaresSVD(&a, &b, &x, nullptr, singular))
      state.SkipWithError("no convergence");
    benchmark::DoNotOptimize(x.GetVal(1));
  }
  // The peers of each size: JacobiSVD, and for the large system BDCSVD,
  // Eigen's solver for large matrices.
  state.SetLabel(s.m * s.n > 10000 ? "peers: Eigen JacobiSVD, BDCSVD" : "peer: Eigen JacobiSVD");
}
BENCHMARK(BM_ZyrLeastSquaresSVD)
    ->Args({10, 3})
    ->Args({100, 6})
    ->Args({200, 200})
    ->Unit(benchmark::kMicrosecond);

#ifdef ZYR_HAVE_EIGEN
template <typename Solver>
void EigenLeastSquares(benchmark::State &state, const char *Name) {
  const System s = RandomSystem(int(state.range(0)), int(state.range(1)));
  const Eigen::Map<const Eigen::MatrixXd> a(s.a.data(), s.m, s.n);
  const Eigen::Map<const Eigen::VectorXd> b(s.b.data(), s.m);
  Eigen::VectorXd x(s.n);
  for (auto _ : state) {
    Solver svd(a, Eigen::ComputeThinU | Eigen::ComputeThinV);
    x = svd.solve(b);
    benchmark::DoNotOptimize(x.data());
  }
  state.SetLabel(std::string("peer: Eigen ") + Name + ", thin U and V, solve");
}

void BM_EigenJacobiSVD(benchmark::State &state) {
  EigenLeastSquares<Eigen::JacobiSVD<Eigen::MatrixXd>>(state, "JacobiSVD");
}
BENCHMARK(BM_EigenJacobiSVD)
    ->Args({10, 3})
    ->Args({100, 6})
    ->Args({200, 200})
    ->Unit(benchmark::kMicrosecond);

void BM_EigenBDCSVD(benchmark::State &state) {
  EigenLeastSquares<Eigen::BDCSVD<Eigen::MatrixXd>>(state, "BDCSVD");
}
BENCHMARK(BM_EigenBDCSVD)->Args({200, 200})->Unit(benchmark::kMicrosecond);
#endif

// 1000 points in the unit square with a smooth value each; estimates on a
// 250 x 250 grid over the square.
void BM_ZyrNearestNeighborGrid(benchmark::State &state) {
  const uint8_t weighting = uint8_t(state.range(0));
  constexpr int kPoints = 1000, kGrid = 250, k = 10;
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> dist(0.0, 1.0);
  zyr::TMatrix data(nullptr);
  zyr::TVector values(nullptr), point(nullptr);
  data.Resize(2, kPoints);
  values.Resize(kPoints);
  point.Resize(2);
  for (int r = 1; r <= kPoints; ++r) {
    const double x = dist(rng), y = dist(rng);
    data.SetVal(1, r, x);
    data.SetVal(2, r, y);
    values.SetVal(r, std::sin(6 * x) * std::cos(4 * y));
  }
  for (auto _ : state) {
    double sum = 0, est = 0, meanDist = 0;
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        point.SetVal(1, i / double(kGrid - 1));
        point.SetVal(2, j / double(kGrid - 1));
        zyr::NearestNeighborEstimate(&data, &values, k, weighting, 1.0, &point, est, meanDist);
        sum += est;
      }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kGrid * kGrid);
}
BENCHMARK(BM_ZyrNearestNeighborGrid)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
