// ReplaceStringInString over texts of 100,000 to 1,600,000 characters, one
// occurrence in every two or four characters (by letter case), in both
// letter-case modes: the time per character stays about the same as the text
// grows (one pass).
#include <benchmark/benchmark.h>

#include <string>

#include "base/ZYR_stringl.h"

namespace {

std::string textOf(size_t n) {
  std::string t;
  t.reserve(n);
  while (t.size() < n)
    t += t.size() % 4 ? "ab" : "Ab";
  return t;
}

void BM_Replace(benchmark::State &state, bool ignoreCase) {
  const std::string text = textOf(size_t(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(zyr::ReplaceStringInString(text, "a", "xy", ignoreCase));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ReplaceCaseSensitive(benchmark::State &state) { BM_Replace(state, false); }
void BM_ReplaceIgnoringCase(benchmark::State &state) { BM_Replace(state, true); }

} // namespace

BENCHMARK(BM_ReplaceCaseSensitive)
    ->RangeMultiplier(4)
    ->Range(100000, 1600000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplaceIgnoringCase)
    ->RangeMultiplier(4)
    ->Range(100000, 1600000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
