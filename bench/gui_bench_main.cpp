// The main of the benchmarks that need the offscreen application and no
// report of their own.
#include <benchmark/benchmark.h>

#include "platform/ZYP_Application.h"

int main(int argc, char **argv) {
  zyr::InitTestApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
