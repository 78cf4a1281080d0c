// Repainting one page of a large report list beside QTableView.
#pragma once

#include <cstdint>

// The peer: a QTableView over a QStandardItemModel of Rows x Cols texts
// (the same as the list's), 800 x 600, scrolled to the middle row.
void *MakeQtTable(int32_t Rows, int32_t Cols);
// Renders the table into an image of its size.
void RenderQtTable(void *Table);
void FreeQtTable(void *Table);
