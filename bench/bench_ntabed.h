// The table editor beside QTableView over QStandardItemModel of doubles.
#pragma once

#include <cstdint>

// The peer: a QTableView over a QStandardItemModel of Rows x Cols doubles,
// 800 x 600, scrolled to the middle row.
void *MakeQtDoubleTable(int32_t Rows, int32_t Cols);
// Renders the table into an image of its size.
void RenderQtDoubleTable(void *Table);
// Stores a new double into every item (the view attached, as on screen).
void FillQtDoubleTable(void *Table, double Offset);
void FreeQtDoubleTable(void *Table);
