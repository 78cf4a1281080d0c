// Element access of the numeric containers and random insertion into the
// sparse integer matrix.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"
#include "platform/ZYP_TextFile.h"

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

// Sorting the 10^5 rows of a 4-column matrix by a column of random values,
// with a listener that moves one byte per cell along as the data table does
// with its cell states.
void BM_MatrixSortRows(benchmark::State &state) {
  const int32_t rows = int32_t(state.range(0));
  std::mt19937 gen(2);
  std::uniform_real_distribution<double> u(0, 1);
  TMatrix src(nullptr);
  src.Resize(4, rows);
  for (int32_t c = 1; c <= 4; ++c)
    for (int32_t r = 1; r <= rows; ++r)
      src.SetVal(c, r, u(gen));
  std::vector<uint8_t> states(size_t(4) * size_t(rows));
  TMatrix m(nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    m.CopyFromMatrix(&src);
    m.OnSortExchange = [&](TObject *, uint8_t, int32_t i1, int32_t i2, int32_t first,
                           int32_t last) {
      for (int32_t c = first; c <= last; ++c)
        std::swap(states[size_t(c - 1) * size_t(rows) + size_t(i1 - 1)],
                  states[size_t(c - 1) * size_t(rows) + size_t(i2 - 1)]);
    };
    state.ResumeTiming();
    m.SortRows(2, true, 0, 0, 0, 0);
    benchmark::DoNotOptimize(states.data());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_MatrixSortRows)->Arg(100000)->Unit(benchmark::kMillisecond);

// Euclidean distance matrix of 1000 rows of 10 columns.
void BM_MatrixDistanceMatrix(benchmark::State &state) {
  TMatrix m(nullptr), d(nullptr);
  m.Resize(10, 1000);
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(0, 1);
  for (int32_t c = 1; c <= 10; ++c)
    for (int32_t r = 1; r <= 1000; ++r)
      m.SetVal(c, r, u(gen));
  for (auto _ : state) {
    m.CalcDistanceMatrix(dmEuclidean, &d);
    benchmark::DoNotOptimize(d.GetVal(1, 2));
  }
}
BENCHMARK(BM_MatrixDistanceMatrix)->Unit(benchmark::kMillisecond);

// Writing a 300 x 300 matrix of random values as XML and reading it back.
void BM_MatrixXmlRoundTrip(benchmark::State &state) {
  TMatrix m(nullptr), back(nullptr);
  m.Resize(300, 300);
  std::mt19937 gen(4);
  std::uniform_real_distribution<double> u(-1e6, 1e6);
  for (int32_t c = 1; c <= 300; ++c)
    for (int32_t r = 1; r <= 300; ++r)
      m.SetVal(c, r, u(gen));
  const std::string name = "/tmp/zyr_bench_matrix_" + std::to_string(::getpid()) + ".xml";
  for (auto _ : state) {
    TextFile f(name);
    f.Rewrite();
    m.WriteToOpenXMLFile(f, false, "b", 1);
    f.Close();
    f.Reset();
    benchmark::DoNotOptimize(back.ReadFromOpenXMLFile(f, ""));
    f.Close();
  }
  std::remove(name.c_str());
  state.SetItemsProcessed(state.iterations() * 90000);
}
BENCHMARK(BM_MatrixXmlRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
