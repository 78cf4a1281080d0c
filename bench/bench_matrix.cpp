// Element access of the numeric containers and random insertion into the
// sparse integer matrix.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"

using namespace zyr;

namespace {

std::vector<std::pair<int32_t, int32_t>> randomPositions(size_t n, int32_t maxCol, int32_t maxRow) {
  std::mt19937 gen(4711);
  std::uniform_int_distribution<int32_t> col(1, maxCol), row(1, maxRow);
  std::vector<std::pair<int32_t, int32_t>> pos(n);
  for (auto &p : pos)
    p = {col(gen), row(gen)};
  return pos;
}

// n random positions in a 10^4 x 10^4 index space (nearly all distinct),
// inserted into an empty sparse matrix.
void BM_IntMatrixSparseRandomInsert(benchmark::State &state) {
  const auto pos = randomPositions(size_t(state.range(0)), 10000, 10000);
  for (auto _ : state) {
    TIntMatrix m(nullptr);
    m.SetSparse(true);
    int32_t v = 0;
    for (const auto &p : pos)
      m.SetVal(p.first, p.second, ++v);
    benchmark::DoNotOptimize(m.NrOfTriples());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IntMatrixSparseRandomInsert)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Reference: the same insertions into one flat array kept sorted by moving
// its tail (what a plain sorted triple list does), to show the quadratic
// growth that the chunked list avoids.
void BM_FlatSortedArrayInsert(benchmark::State &state) {
  struct Triple {
    int32_t col, row, value;
  };
  const auto pos = randomPositions(size_t(state.range(0)), 10000, 10000);
  for (auto _ : state) {
    std::vector<Triple> list;
    int32_t v = 0;
    for (const auto &p : pos) {
      auto it = std::lower_bound(list.begin(), list.end(), p, [](const Triple &t, const auto &q) {
        return t.col < q.first || (t.col == q.first && t.row < q.second);
      });
      if (it != list.end() && it->col == p.first && it->row == p.second)
        it->value = ++v;
      else
        list.insert(it, Triple{p.first, p.second, ++v});
    }
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlatSortedArrayInsert)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Random reads from a sparse matrix of 10^5 triples.
void BM_IntMatrixSparseRandomGet(benchmark::State &state) {
  TIntMatrix m(nullptr);
  m.SetSparse(true);
  for (const auto &p : randomPositions(100000, 10000, 10000))
    m.SetVal(p.first, p.second, 1);
  const auto probe = randomPositions(1 << 16, 10000, 10000);
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto &p : probe)
      sum += m.GetVal(p.first, p.second);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(probe.size()));
}
BENCHMARK(BM_IntMatrixSparseRandomGet);

// Column-first sweep over a 1000 x 1000 TMatrix: read, then write with no
// OnChange handler assigned.
void BM_MatrixGetVal(benchmark::State &state) {
  TMatrix m(nullptr);
  m.Resize(1000, 1000);
  for (auto _ : state) {
    double sum = 0;
    for (int32_t c = 1; c <= 1000; ++c)
      for (int32_t r = 1; r <= 1000; ++r)
        sum += m.GetVal(c, r);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_MatrixGetVal);

void BM_MatrixSetVal(benchmark::State &state) {
  TMatrix m(nullptr);
  m.Resize(1000, 1000);
  for (auto _ : state) {
    for (int32_t c = 1; c <= 1000; ++c)
      for (int32_t r = 1; r <= 1000; ++r)
        m.SetVal(c, r, double(r));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_MatrixSetVal);

void BM_VectorGetVal(benchmark::State &state) {
  TVector v(nullptr);
  v.Resize(1 << 20);
  for (auto _ : state) {
    double sum = 0;
    for (int32_t i = 1; i <= (1 << 20); ++i)
      sum += v.GetVal(i);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_VectorGetVal);

// Quartiles of a 1000 x 100 region (sorted by the comb sort of SortArray).
void BM_MatrixQuartiles(benchmark::State &state) {
  TMatrix m(nullptr);
  m.Resize(1000, 100);
  std::mt19937 gen(1);
  std::uniform_real_distribution<double> u(0, 1);
  for (int32_t c = 1; c <= 1000; ++c)
    for (int32_t r = 1; r <= 100; ++r)
      m.SetVal(c, r, u(gen));
  for (auto _ : state) {
    double q1, med, q3;
    m.Quartiles(0, 0, 0, 0, q1, med, q3);
    benchmark::DoNotOptimize(med);
  }
}
BENCHMARK(BM_MatrixQuartiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
