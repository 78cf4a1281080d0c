// The peer side of bench_ntabed: QTableView over doubles, rendered offscreen.

#include "bench_ntabed.h"
#include "bench_table_qt.h"

// Cell (r, c), 0-based, gets r * 0.001 + c, the value the editor's Fill(0) stores at (c + 1, r +
// 1).
void *MakeQtDoubleTable(int32_t Rows, int32_t Cols) {
  auto *t = new QtTable;
  t->Model.setRowCount(Rows);
  t->Model.setColumnCount(Cols);
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Cols; ++c) {
      auto *item = new QStandardItem;
      item->setData(r * 0.001 + c, Qt::DisplayRole);
      t->Model.setItem(r, c, item);
    }
  t->Show(24);
  return t;
}

void RenderQtDoubleTable(void *Table) { static_cast<QtTable *>(Table)->Render(); }

void FillQtDoubleTable(void *Table, double Offset) {
  auto *t = static_cast<QtTable *>(Table);
  // Sizes are read back from the model, and MakeQtDoubleTable created an item in every cell, so
  // item(r, c) finds one. For example, Offset 2, r = 3, c = 1 gives 3.003, as the editor's Fill(2)
  // does at (2, 4).
  const int rows = t->Model.rowCount(), cols = t->Model.columnCount();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      t->Model.item(r, c)->setData(Offset + r * 0.001 + c, Qt::DisplayRole);
}

void FreeQtDoubleTable(void *Table) { delete static_cast<QtTable *>(Table); }
