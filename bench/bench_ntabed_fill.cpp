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

#include <QApplication>
#include <QTableWidget>
#include <memory>

#include "bench_ntabed.h"

namespace {

constexpr int32_t kRows = 100000, kCols = 5;

double Value(int32_t Col, int32_t Row, double Offset) { return Offset + Row * 0.001 + Col; }

struct Editor : TableEditorOnForm {
  Editor() {
    Form.Show();
    QApplication::processEvents();
  }
  void Fill(double Offset) {
    E->Redimension(kCols, kRows);
    for (int32_t r = 1; r <= kRows; ++r)
      for (int32_t c = 1; c <= kCols; ++c)
        E->SetElem(c, r, Value(c, r, Offset));
    QApplication::processEvents();
  }
};

struct Widget {
  QTableWidget Table;
  Widget() {
    Table.resize(800, 600);
    Table.show();
    QApplication::processEvents();
  }
  void Fill(double Offset) {
    Table.setRowCount(kRows);
    Table.setColumnCount(kCols);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const double v = Value(c + 1, r + 1, Offset);
        if (QTableWidgetItem *item = Table.item(r, c)) {
          item->setData(Qt::DisplayRole, v);
        } else {
          item = new QTableWidgetItem;
          item->setData(Qt::DisplayRole, v);
          Table.setItem(r, c, item);
        }
      }
    QApplication::processEvents();
  }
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
