// One repaint of the visible page of a report list view with 10^5 rows x 6
// columns, 800 x 600, scrolled to the middle, beside a QTableView over a
// QStandardItemModel with the same texts rendered into an image of that size.
// Also fitting a column of 10^5 rows to its texts (AutoColWidth) beside
// QTableView::resizeColumnToContents on the same data.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_replist_view.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_Forms.h"
#include "widgets/ZYR_replist.h"

namespace {

constexpr int32_t kRows = 100000, kCols = 6;

// A filled list of kRows x kCols on its form, 800 x 600, scrolled to the middle.
zyr::TReportListView *MakeList(zyr::TForm &form) {
  form.SetBounds(0, 0, 820, 620);
  auto *v = new zyr::TReportListView(&form);
  v->SetSuppressPaint(true);
  v->SetNrOfColumns(kCols);
  v->SetNrOfRows(kRows);
  for (int32_t r = 1; r <= kRows; ++r)
    for (int32_t c = 1; c <= kCols; ++c)
      v->SetElem(c, r, "r" + std::to_string(r) + " c" + std::to_string(c));
  v->SetParent(&form);
  v->SetBounds(0, 0, 800, 600);
  v->SetTopRow(kRows / 2);
  v->SetSuppressPaint(false);
  return v;
}

void BM_ReportListViewRepaint(benchmark::State &state) {
  zyr::TForm form(nullptr);
  zyr::TReportListView *v = MakeList(form);
  for (auto _ : state)
    v->Paint();
}

void BM_ReportListViewAutoColWidth(benchmark::State &state) {
  zyr::TForm form(nullptr);
  zyr::TReportListView *v = MakeList(form);
  for (auto _ : state) {
    v->SetColWidths(3, 20);
    v->AutoColWidth(3, true, 0);
  }
  state.counters["width"] = v->ColWidths(3);
}

void BM_QTableViewResizeColumnToContents(benchmark::State &state) {
  void *t = MakeQtTable(kRows, kCols);
  const bool allRows = state.range(0) != 0;
  for (auto _ : state)
    ResizeQtColumn(t, 2, allRows);
  FreeQtTable(t);
}

void BM_QTableViewRender(benchmark::State &state) {
  void *t = MakeQtTable(kRows, kCols);
  for (auto _ : state)
    RenderQtTable(t);
  FreeQtTable(t);
}

} // namespace

BENCHMARK(BM_ReportListViewRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableViewRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportListViewAutoColWidth)->Unit(benchmark::kMillisecond);
// 1: every row (the same work as AutoColWidth); 0: Qt's default sample.
BENCHMARK(BM_QTableViewResizeColumnToContents)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
