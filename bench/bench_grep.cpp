// TGrep on a 1 MB text: a plain search, a search that ends at the last
// character, and expressions whose repetitions would make a backtracking
// search exponential or quadratic.
#include <benchmark/benchmark.h>

#include <string>

#include "base/ZYR_stringl.h"

namespace {

using zyr::TGrep;

std::string textOf(size_t n) {
  std::string t;
  t.reserve(n);
  for (size_t i = 0; t.size() < n; ++i)
    t += "Lorem ipsum dolor sit amet " + std::to_string(i) + ", ";
  t.resize(n);
  return t;
}

void run(benchmark::State &state, const std::string &expr, const std::string &text) {
  TGrep g(nullptr);
  g.SetRegExp(expr);
  int32_t pos = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(g.MatchString(text, pos));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_LiteralAtEnd(benchmark::State &state) {
  run(state, "THE END$", textOf(1 << 20) + "THE END");
}

void BM_SetRepetitionAtEnd(benchmark::State &state) {
  run(state, "[0-9]+x$", textOf(1 << 20) + "123x");
}

void BM_NestedStarsNoMatch(benchmark::State &state) {
  std::string e;
  for (int i = 0; i < 30; ++i)
    e += "a*";
  run(state, e + "b", std::string(1 << 20, 'a'));
}

void BM_DotStarsNoMatch(benchmark::State &state) {
  run(state, ".*.*.*.*x", std::string(1 << 20, 'y'));
}

} // namespace

BENCHMARK(BM_LiteralAtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetRepetitionAtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedStarsNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DotStarsNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
