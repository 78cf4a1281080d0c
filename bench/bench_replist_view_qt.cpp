// The peer side of bench_replist_view: QTableView rendered offscreen.
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

#include <string>

#include "bench_replist_view.h"

namespace {
struct QtTable {
  QStandardItemModel Model;
  QTableView View;
  QImage Image{800, 600, QImage::Format_ARGB32_Premultiplied};
};
} // namespace

void *MakeQtTable(int32_t Rows, int32_t Cols) {
  auto *t = new QtTable;
  t->Model.setRowCount(Rows);
  t->Model.setColumnCount(Cols);
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Cols; ++c)
      t->Model.setItem(r, c,
                       new QStandardItem(QString::fromStdString("r" + std::to_string(r + 1) + " c" +
                                                                std::to_string(c + 1))));
  t->View.setModel(&t->Model);
  t->View.verticalHeader()->setDefaultSectionSize(20);
  t->View.resize(800, 600);
  t->View.scrollTo(t->Model.index(Rows / 2, 0), QAbstractItemView::PositionAtTop);
  return t;
}

void RenderQtTable(void *Table) {
  auto *t = static_cast<QtTable *>(Table);
  t->View.render(&t->Image);
}

void ResizeQtColumn(void *Table, int32_t Col, bool AllRows) {
  auto *t = static_cast<QtTable *>(Table);
  t->View.horizontalHeader()->setResizeContentsPrecision(AllRows ? -1 : 1000);
  t->View.resizeColumnToContents(Col);
}

void FreeQtTable(void *Table) { delete static_cast<QtTable *>(Table); }
