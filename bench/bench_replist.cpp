// The report list's data with 10^5 rows x 6 columns: saving and loading its
// XML file and sorting one column, beside the same data in a
// QStandardItemModel written with QXmlStreamWriter, loaded with
// QXmlStreamReader (from the same file) and sorted with its sort
// (bench_replist_qt.cpp).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench_replist.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;
using namespace replist_bench;

namespace {

std::string scratch(const char *name) {
  return std::string("/tmp/zyr_bench_replist_") + name + ".xml";
}

void fillList(TRLData &d) {
  d.SetNrCols(kCols);
  d.SetNrRows(kRows);
  uint32_t x = kSeed;
  std::string t[kCols];
  for (int32_t r = 1; r <= kRows; ++r) {
    RowTexts(x, t);
    for (int32_t c = 1; c <= kCols; ++c)
      d.SetElem(c, r, t[c - 1]);
  }
}

// A replist file of the table, written by the list.
void writeFile(const std::string &file) {
  TRLData d(nullptr);
  fillList(d);
  d.SaveAsXMLFile(file, "bench");
}

void BM_RepList_Save(benchmark::State &state) {
  TRLData d(nullptr);
  fillList(d);
  for (auto _ : state)
    d.SaveAsXMLFile(scratch("ours"), "bench");
  std::remove(scratch("ours").c_str());
}

void BM_RepList_Load(benchmark::State &state) {
  writeFile(scratch("load"));
  TRLData e(nullptr);
  for (auto _ : state)
    benchmark::DoNotOptimize(e.LoadFromXMLFile(scratch("load"), "bench"));
  if (e.NrOfRows() != kRows)
    state.SkipWithError("not read");
  std::remove(scratch("load").c_str());
}

void BM_RepList_Sort(benchmark::State &state) {
  TRLData d(nullptr);
  fillList(d);
  for (auto _ : state) {
    d.UnSort(); // the stored order, random by column 1
    d.Sort(1, 0, true);
  }
}

void BM_QtModel_Save(benchmark::State &state) {
  TQtPeer m;
  m.Fill();
  for (auto _ : state)
    m.Save(scratch("qt"));
  std::remove(scratch("qt").c_str());
}

void BM_QtModel_Load(benchmark::State &state) {
  writeFile(scratch("qtload"));
  TQtPeer m;
  int rows = 0;
  for (auto _ : state)
    rows = m.Load(scratch("qtload"));
  if (rows != kRows)
    state.SkipWithError("not read");
  std::remove(scratch("qtload").c_str());
}

// The sorted model is kept for every repetition and never destroyed: after
// a sort, the model's destructor (Qt 6.4) takes minutes, which would be
// spent once per repetition outside the timing.
TQtPeer &SortedPeer() {
  static TQtPeer *m = [] {
    auto *p = new TQtPeer;
    p->Fill();
    return p;
  }();
  return *m;
}

void BM_QtModel_Sort(benchmark::State &state) {
  TQtPeer &m = SortedPeer();
  for (auto _ : state) {
    state.PauseTiming();
    m.Sort(5); // random by column 0, as our stored order is by column 1
    state.ResumeTiming();
    m.Sort(0);
  }
}

} // namespace

BENCHMARK(BM_RepList_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtModel_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepList_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtModel_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepList_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtModel_Sort)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
