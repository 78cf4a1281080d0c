// The table editor beside QTableView over QStandardItemModel of doubles.
#pragma once

#include <cstdint>

#include "platform/ZYP_Forms.h"
#include "widgets/ZYR_ntabed.h"

// A table editor of 800 x 600 on a form of 820 x 620, counting its
// OnChange reports.
struct TableEditorOnForm {
  zyr::TForm Form{nullptr};
  zyr::TNTabEd *E = nullptr;
  int Changes = 0;
  TableEditorOnForm() {
    Form.SetBounds(0, 0, 820, 620);
    E = new zyr::TNTabEd(&Form);
    E->SetParent(&Form);
    E->SetBounds(0, 0, 800, 600);
    E->OnChange = [this](zyr::TObject *) { ++Changes; };
  }
};

// The peer: a QTableView over a QStandardItemModel of Rows x Cols doubles,
// 800 x 600, scrolled to the middle row.
void *MakeQtDoubleTable(int32_t Rows, int32_t Cols);
// Renders the table into an image of its size.
void RenderQtDoubleTable(void *Table);
// Stores a new double into every item (the view attached, as on screen).
void FillQtDoubleTable(void *Table, double Offset);
void FreeQtDoubleTable(void *Table);

// The fill benchmark: 10^5 rows x 5 columns, the value of (Col, Row)
// (1-based) on a fill with Offset.
constexpr int32_t kFillRows = 100000, kFillCols = 5;
inline double NTabEdFillValue(int32_t Col, int32_t Row, double Offset) {
  return Offset + Row * 0.001 + Col;
}
// The peer: a shown QTableWidget of 800 x 600, filled with a new item per
// cell the first time and setData after, then the events run.
void *MakeQtFillTable();
void FillQtFillTable(void *Table, double Offset);
void FreeQtFillTable(void *Table);
