// The peer of the grid benchmarks: a QTableView over a QStandardItemModel,
// rendered offscreen into an 800 x 600 image.
#pragma once

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

struct QtTable {
  QStandardItemModel Model;
  QTableView View;
  QImage Image{800, 600, QImage::Format_ARGB32_Premultiplied};

  // Shows the model with rows RowHeight pixels high, scrolled so that its
  // middle row is at the top.
  void Show(int RowHeight) {
    View.setModel(&Model);
    View.verticalHeader()->setDefaultSectionSize(RowHeight);
    View.resize(800, 600);
    View.scrollTo(Model.index(Model.rowCount() / 2, 0), QAbstractItemView::PositionAtTop);
  }
  void Render() { View.render(&Image); }
};
