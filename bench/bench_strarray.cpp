// Sorting a string array of 10^5 rows by one column, with and without a
// secondary column and a sort-key event.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "base/ZYR_dstruct_strarray.h"

using namespace zyr;

namespace {

// Column 1 holds at most 5000 distinct names over 10^5 rows, so ties are many and a secondary
// column has work to do.
void fill(TStringArray &a, int32_t n) {
  a.Resize(2, n);
  uint32_t x = 2463534242u;
  for (int32_t r = 1; r <= n; ++r) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    a.SetString(1, r, "Name " + std::to_string(x % 5000));
    a.SetString(2, r, std::to_string(x % 977));
  }
}

// range(1) selects column 2 as the secondary key (0 means none); range(2) installs an empty
// OnBeforeSortExchange handler, so that case adds only the cost of calling the event.
void BM_SortRows(benchmark::State &state) {
  const int32_t n = int32_t(state.range(0));
  const bool secondary = state.range(1) != 0;
  const bool keyEvent = state.range(2) != 0;
  TStringArray a(nullptr);
  fill(a, n);
  if (keyEvent)
    a.OnBeforeSortExchange = [](TObject *, const std::string &, std::string &) {};
  for (auto _ : state) {
    // UnSort before each Sort, so that no iteration starts from an array that is already sorted.
    a.UnSort();
    a.Sort(1, secondary ? 2 : 0, true);
  }
  // Items are rows, so items_per_second is rows sorted per second.
  state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_SortRows)
    ->Args({100000, 0, 0})
    ->Args({100000, 1, 0})
    ->Args({100000, 1, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
