// Filling a table editor of 10^5 rows x 5 columns from code, value by value
// through SetElem without SuppressPaint, on a shown form; the events that
// follow (the one gathered paint) run before the clock stops. Beside it a
// QTableWidget of the same size filled the same way (a new item per cell on
// the first fill, setData on a refill). The first fill is meant to be run in
// a fresh process, one program run per side:
//   bench_ntabed_fill --benchmark_filter=FirstFill_TNTabEd
//   bench_ntabed_fill --benchmark_filter=FirstFill_QTableWidget
// The refills alternate in one process.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_ntabed.h"

namespace {

struct Editor : TableEditorOnForm {
  Editor() {
    Form.Show();
    zyr::Application()->ProcessMessages();
  }
  void Fill(double Offset) {
    E->Redimension(kFillCols, kFillRows);
    for (int32_t r = 1; r <= kFillRows; ++r)
      for (int32_t c = 1; c <= kFillCols; ++c)
        E->SetElem(c, r, NTabEdFillValue(c, r, Offset));
    zyr::Application()->ProcessMessages();
  }
};

// The peer behind the same interface as the editor.
struct Widget {
  void *T = MakeQtFillTable();
  ~Widget() { FreeQtFillTable(T); }
  void Fill(double Offset) { FillQtFillTable(T, Offset); }
};

template <class T> void FirstFill(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<T>();
    state.ResumeTiming();
    t->Fill(0);
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
}

template <class T> void Refill(benchmark::State &state) {
  T t;
  t.Fill(0);
  double offset = 0;
  for (auto _ : state)
    t.Fill(offset += 1);
}

void BM_FirstFill_TNTabEd(benchmark::State &state) { FirstFill<Editor>(state); }
void BM_FirstFill_QTableWidget(benchmark::State &state) { FirstFill<Widget>(state); }
void BM_Refill_TNTabEd(benchmark::State &state) { Refill<Editor>(state); }
void BM_Refill_QTableWidget(benchmark::State &state) { Refill<Widget>(state); }

} // namespace

BENCHMARK(BM_FirstFill_TNTabEd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFill_QTableWidget)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refill_TNTabEd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refill_QTableWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refill_TNTabEd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refill_QTableWidget)->Unit(benchmark::kMillisecond);
