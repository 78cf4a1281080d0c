// SD file reading: TCTab::ReadFromMDLSDFile record by record beside RDKit's
// SDMolSupplier without and with sanitising (librdkit-dev; without it only
// the library's side runs). The file is the SD files of rdkit-data joined
// and repeated to 1950 records; the figure is records per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench_rdkit_data.h"
#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_TextFile.h"

#ifdef ZYR_HAVE_RDKIT
#include <GraphMol/FileParsers/MolSupplier.h>
#include <GraphMol/ROMol.h>
#endif

using namespace zyr;

namespace {

// Writes the joined file once; empty when rdkit-data is missing.
const std::string &benchFile() {
  static const std::string name = [] {
    std::string all;
    for (const char *s : bench::RDKitSDFiles) {
      std::ifstream in(s, std::ios::binary);
      if (!in)
        return std::string();
      std::stringstream b;
      b << in.rdbuf();
      all += b.str();
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / "zyr_bench_molread.sdf").string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << all << all;
    return path;
  }();
  return name;
}

void setRate(benchmark::State &state, int64_t records) {
  state.counters["records"] = double(records) / double(state.iterations());
  state.counters["records/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsRate);
}

void BM_TCTab_SDFile(benchmark::State &state) {
  if (benchFile().empty()) {
    state.SkipWithError("rdkit-data is not installed");
    return;
  }
  int64_t records = 0;
  for (auto _ : state) {
    TextFile f(benchFile());
    f.Reset();
    TCTab t(nullptr);
    TProps props;
    while (!f.Eof()) {
      benchmark::DoNotOptimize(t.ReadFromMDLSDFile(f, props));
      ++records;
    }
  }
  setRate(state, records);
}
BENCHMARK(BM_TCTab_SDFile)->Unit(benchmark::kMillisecond);

#ifdef ZYR_HAVE_RDKIT
void rdkit(benchmark::State &state, bool sanitize) {
  if (benchFile().empty()) {
    state.SkipWithError("rdkit-data is not installed");
    return;
  }
  int64_t records = 0;
  for (auto _ : state) {
    RDKit::SDMolSupplier sup(benchFile(), sanitize, false);
    while (!sup.atEnd()) {
      std::unique_ptr<RDKit::ROMol> m(sup.next());
      benchmark::DoNotOptimize(m.get());
      ++records;
    }
  }
  setRate(state, records);
}
void BM_RDKit_SDMolSupplier_Unsanitised(benchmark::State &state) { rdkit(state, false); }
void BM_RDKit_SDMolSupplier_Sanitised(benchmark::State &state) { rdkit(state, true); }
BENCHMARK(BM_RDKit_SDMolSupplier_Unsanitised)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RDKit_SDMolSupplier_Sanitised)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
