// The peer side of bench_ntabed_fill: a shown QTableWidget filled item by
// item.
#include <QApplication>
#include <QTableWidget>

#include "bench_ntabed.h"

namespace {

// Shown and given its events at construction, so a timed first fill pays for filling a widget
// already on screen, not for the first show.
struct QtFillTable {
  QTableWidget Table;
  QtFillTable() {
    Table.resize(800, 600);
    Table.show();
    QApplication::processEvents();
  }
  void Fill(double Offset) {
    // On a refill the counts stay the same and the items remain, so only setData runs below; on
    // the first fill each cell gets a new item, owned by the table.
    Table.setRowCount(kFillRows);
    Table.setColumnCount(kFillCols);
    for (int r = 0; r < kFillRows; ++r)
      for (int c = 0; c < kFillCols; ++c) {
        // NTabEdFillValue takes 1-based indices like the editor, so both sides store the same
        // numbers.
        const double v = NTabEdFillValue(c + 1, r + 1, Offset);
        if (QTableWidgetItem *item = Table.item(r, c)) {
          item->setData(Qt::DisplayRole, v);
        } else {
          item = new QTableWidgetItem;
          item->setData(Qt::DisplayRole, v);
          Table.setItem(r, c, item);
        }
      }
    // The gathered repaint runs here, inside the timed fill.
    QApplication::processEvents();
  }
};

} // namespace

void *MakeQtFillTable() { return new QtFillTable; }
void FillQtFillTable(void *Table, double Offset) { static_cast<QtFillTable *>(Table)->Fill(Offset); }
void FreeQtFillTable(void *Table) { delete static_cast<QtFillTable *>(Table); }
