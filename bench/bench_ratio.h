// The console report of a benchmark program, keeping the real and the CPU
// time of every run by name so that main can print ratios between the
// library and its peer (CPU time is the steadier one on a shared machine).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zyr_bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> times, cpuTimes;
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs) {
      times[r.benchmark_name()] = r.GetAdjustedRealTime();
      cpuTimes[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace zyr_bench
