// Substructure search: the 30 queries of tests/chem/data/substruct_queries.sdf
// in every structure of the SD files of rdkit-data that the table reads
// (up to 63 atoms), bond types compared. TCTab::SearchSubStruc alone and
// behind SumForContained as a screen, beside RDKit's SubstructMatch with the
// query molecule and no fingerprint screen (librdkit-dev; without it only
// the library's side runs). The figure is the time per query/structure pair.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_rdkit_data.h"
#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_TextFile.h"

#ifdef ZYR_HAVE_RDKIT
#include <GraphMol/FileParsers/MolSupplier.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/ROMol.h>
#include <GraphMol/Substruct/SubstructMatch.h>
#endif

using namespace zyr;

namespace {

const std::string QueryFile = std::string(ZYR_CHEM_TEST_DATA) + "/substruct_queries.sdf";

struct TSet {
  std::vector<std::unique_ptr<TCTab>> Queries, Structures;
#ifdef ZYR_HAVE_RDKIT
  std::vector<std::unique_ptr<RDKit::ROMol>> RQueries, RStructures;
#endif
};

#ifdef ZYR_HAVE_RDKIT
// Unsanitised, with the property cache and (for structures) the ring
// information the matcher reads, as the reference table was made.
void prepare(RDKit::ROMol &M, bool Rings) {
  M.updatePropertyCache(false);
  if (Rings)
    RDKit::MolOps::fastFindRings(M);
}
#endif

// Reads a file record by record on both sides; keeps the records both read.
void readFile(const std::string &Name, std::vector<std::unique_ptr<TCTab>> &Own
#ifdef ZYR_HAVE_RDKIT
              ,
              std::vector<std::unique_ptr<RDKit::ROMol>> &Peer, bool Rings
#endif
) {
  TextFile f(Name);
  f.Reset();
  TProps props;
#ifdef ZYR_HAVE_RDKIT
  RDKit::SDMolSupplier sup(Name, false, false);
#endif
  while (!f.Eof()) {
    auto t = std::make_unique<TCTab>(nullptr);
    const bool ok = t->ReadFromMDLSDFile(f, props);
#ifdef ZYR_HAVE_RDKIT
    if (sup.atEnd())
      break;
    std::unique_ptr<RDKit::ROMol> m(sup.next());
    if (!ok || !m)
      continue;
    prepare(*m, Rings);
    Peer.push_back(std::move(m));
#else
    if (!ok)
      continue;
#endif
    Own.push_back(std::move(t));
  }
}

const TSet &benchSet() {
  static const TSet set = [] {
    TSet s;
#ifdef ZYR_HAVE_RDKIT
    readFile(QueryFile, s.Queries, s.RQueries, false);
    for (const char *src : bench::RDKitSDFiles)
      readFile(src, s.Structures, s.RStructures, true);
#else
    readFile(QueryFile, s.Queries);
    for (const char *src : bench::RDKitSDFiles)
      readFile(src, s.Structures);
#endif
    return s;
  }();
  return set;
}

void setPairs(benchmark::State &State, int64_t Pairs, int64_t Hits) {
  State.counters["pairs"] = double(Pairs) / double(State.iterations());
  State.counters["hits"] = double(Hits) / double(State.iterations());
  State.counters["per pair"] =
      benchmark::Counter(double(Pairs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void own(benchmark::State &State, bool Screen) {
  const TSet &s = benchSet();
  if (s.Queries.empty() || s.Structures.empty()) {
    State.SkipWithError("queries or rdkit-data missing");
    return;
  }
  int64_t pairs = 0, hits = 0;
  AtFlagType marks;
  for (auto _ : State)
    for (const auto &t : s.Structures)
      for (const auto &q : s.Queries) {
        ++pairs;
        if (Screen && !t->SumForContained(*q))
          continue;
        hits += t->SearchSubStruc(*q, marks, true) ? 1 : 0;
      }
  setPairs(State, pairs, hits);
}

void BM_TCTab_SearchSubStruc(benchmark::State &State) { own(State, false); }
void BM_TCTab_SumForContained_SearchSubStruc(benchmark::State &State) { own(State, true); }
BENCHMARK(BM_TCTab_SearchSubStruc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TCTab_SumForContained_SearchSubStruc)->Unit(benchmark::kMillisecond);

#ifdef ZYR_HAVE_RDKIT
void BM_RDKit_SubstructMatch(benchmark::State &State) {
  const TSet &s = benchSet();
  if (s.RQueries.empty() || s.RStructures.empty()) {
    State.SkipWithError("queries or rdkit-data missing");
    return;
  }
  int64_t pairs = 0, hits = 0;
  RDKit::MatchVectType match;
  for (auto _ : State)
    for (const auto &m : s.RStructures)
      for (const auto &q : s.RQueries) {
        ++pairs;
        hits += RDKit::SubstructMatch(*m, *q, match) ? 1 : 0;
      }
  setPairs(State, pairs, hits);
}
BENCHMARK(BM_RDKit_SubstructMatch)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
