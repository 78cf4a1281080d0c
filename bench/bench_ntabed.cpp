// The table editor with 10^5 rows x 10 columns, 800 x 600: one repaint of
// the visible page scrolled to the middle, and storing every value under
// SuppressPaint (with the one repaint and report at its end), beside a
// QTableView over a QStandardItemModel of the same doubles.
#include <benchmark/benchmark.h>

#include "bench_ntabed.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Forms.h"
#include "widgets/ZYR_ntabed.h"

namespace {

constexpr int32_t kRows = 100000, kCols = 10;

struct Editor : TableEditorOnForm {
  Editor() {
    E->SetDefaultRowHeight(24);
    E->SetSuppressPaint(true);
    E->Redimension(kCols, kRows);
    Fill(0);
    E->SetTopRow(kRows / 2);
    E->SetSuppressPaint(false);
  }
  void Fill(double Offset) {
    for (int32_t r = 1; r <= kRows; ++r)
      for (int32_t c = 1; c <= kCols; ++c)
        E->SetElem(c, r, Offset + (r - 1) * 0.001 + (c - 1));
  }
};

void BM_NTabEdRepaint(benchmark::State &state) {
  Editor ed;
  for (auto _ : state)
    ed.E->Paint();
}

void BM_NTabEdFillSuppressed(benchmark::State &state) {
  Editor ed;
  double offset = 0;
  for (auto _ : state) {
    ed.E->SetSuppressPaint(true);
    ed.Fill(offset += 1);
    ed.E->SetSuppressPaint(false);
  }
  state.counters["reports"] = double(ed.Changes) / double(state.iterations() + 1);
}

void BM_QTableViewRender(benchmark::State &state) {
  void *t = MakeQtDoubleTable(kRows, kCols);
  for (auto _ : state)
    RenderQtDoubleTable(t);
  FreeQtDoubleTable(t);
}

void BM_QStandardItemModelFill(benchmark::State &state) {
  void *t = MakeQtDoubleTable(kRows, kCols);
  double offset = 0;
  for (auto _ : state)
    FillQtDoubleTable(t, offset += 1);
  FreeQtDoubleTable(t);
}

} // namespace

BENCHMARK(BM_NTabEdRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableViewRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NTabEdFillSuppressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QStandardItemModelFill)->Unit(benchmark::kMillisecond);
