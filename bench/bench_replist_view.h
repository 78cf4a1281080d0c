// Repainting one page of a large report list beside QTableView.
#pragma once

#include <cstdint>

// The peer: a QTableView over a QStandardItemModel of Rows x Cols texts
// (the same as the list's), 800 x 600, scrolled to the middle row.
void *MakeQtTable(int32_t Rows, int32_t Cols);
// Renders the table into an image of its size.
void RenderQtTable(void *Table);
void FreeQtTable(void *Table);
// resizeColumnToContents of column Col (0-based); AllRows measures every row
// (the report list's auto-size does), otherwise Qt's default sample of rows.
void ResizeQtColumn(void *Table, int32_t Col, bool AllRows);
