// The peer side of bench_replist_view: QTableView rendered offscreen.

#include <string>

#include "bench_replist_view.h"
#include "bench_table_qt.h"

// Texts are 1-based like the list's, e.g. r = 0, c = 2 gives "r1 c3"; the caller owns the table
// and must release it with FreeQtTable.
void *MakeQtTable(int32_t Rows, int32_t Cols) {
  auto *t = new QtTable;
  t->Model.setRowCount(Rows);
  t->Model.setColumnCount(Cols);
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Cols; ++c)
      t->Model.setItem(r, c,
                       new QStandardItem(QString::fromStdString("r" + std::to_string(r + 1) + " c" +
                                                                std::to_string(c + 1))));
  t->Show(20);
  return t;
}

void RenderQtTable(void *Table) { static_cast<QtTable *>(Table)->Render(); }

void ResizeQtColumn(void *Table, int32_t Col, bool AllRows) {
  auto *t = static_cast<QtTable *>(Table);
  // -1 measures every row; 1000 measures only a sample of rows.
  t->View.horizontalHeader()->setResizeContentsPrecision(AllRows ? -1 : 1000);
  t->View.resizeColumnToContents(Col);
}

void FreeQtTable(void *Table) { delete static_cast<QtTable *>(Table); }
