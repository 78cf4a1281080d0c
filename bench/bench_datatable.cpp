// Loading an ASC data file into a TDataTable, and the table's statistics.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "numerics/ZYR_datatable.h"

using namespace zyr;

namespace {

// An ASC file of 10 columns and Rows rows, with row attributes and names.
std::string writeAscFile(int Rows) {
  // The process id in the name keeps two runs at once from writing the same file.
  const std::string name = "/tmp/zyr_bench_asc_" + std::to_string(::getpid()) + ".asc";
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  // The header gives a title, the column count 10, the row count and a line of four flags,
  // followed by a line of quoted column names.
  out << "benchmark table\r\n10\r\n" << Rows << "\r\nTRUE TRUE TRUE FALSE\r\n";
  for (int c = 1; c <= 10; ++c)
    out << "\"column " << c << "\" ";
  out << "\r\n";
  for (int r = 1; r <= Rows; ++r) {
    // Each row starts with its number and the name R<r>, then ten values.
    out << r << " R" << r;
    for (int c = 1; c <= 10; ++c)
      out << ' ' << (r * 7919 % 1000) * 0.125 + c;
    out << "\r\n";
  }
  return name;
}

void BM_ReadFromASCFile(benchmark::State &state) {
  const int rows = int(state.range(0));
  const std::string file = writeAscFile(rows);
  TDataTable t(nullptr);
  for (auto _ : state)
    benchmark::DoNotOptimize(t.ReadFromASCFile(file));
  // Each read counts as rows x 10 cells.
  state.SetItemsProcessed(int64_t(state.iterations()) * rows * 10);
  std::remove(file.c_str());
}
BENCHMARK(BM_ReadFromASCFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Quartiles(benchmark::State &state) {
  const int rows = int(state.range(0));
  TDataTable t(nullptr);
  t.Resize(10, rows);
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= rows; ++r)
      t.SetElem(c, r, double(r * 7919 % 100003) + c);
  double q1, med, q3;
  int32_t n;
  for (auto _ : state)
    benchmark::DoNotOptimize(t.Quartiles(0, 0, 0, 0, q1, med, q3, n));
  state.SetItemsProcessed(int64_t(state.iterations()) * rows * 10);
}
BENCHMARK(BM_Quartiles)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
