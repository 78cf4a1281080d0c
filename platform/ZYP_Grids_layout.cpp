// Grid layout: the number and sizes of columns and rows, the fixed ones, and
// where each cell lies in the client area.
#include <QScrollBar>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ZYP_Grids.h"
#include "platform/ZYP_Controls_inherited_p.h"

namespace zyr {

// ---- columns and rows ----

// The grid keeps a size per column and row (a string grid a text per
// cell): more cells than a control has pixels at most are refused before
// any of it is made.
void TCustomGrid::CheckCells(const char *Property, int32_t Value, int64_t Cols,
                             int64_t Rows) const {
  // Cols and Rows arrive as int64_t, so the product of two counts up to int's largest cannot
  // overflow; for example, 100000 by 100000 gives 10^10 cells, which is compared with MaxPixels.
  if (Cols * Rows > TControl::MaxPixels)
    throw ERangeError("Component \"" + Name() + "\": " + Property + " " + std::to_string(Value) +
                      " is too large (" + std::to_string(Cols) + " by " + std::to_string(Rows) +
                      " cells, at most " + std::to_string(TControl::MaxPixels) + ")");
}

namespace {
// A sum of column widths or row heights (each up to int's largest) as a
// position in pixels: beyond int's range it stays at the end of it.
int32_t wholePixels(int64_t V) {
  // The clamp is done in int64_t before the narrowing cast, so a sum such as 3000000000 becomes
  // INT32_MAX instead of wrapping to a negative position.
  return int32_t(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
}
} // namespace

void TCustomGrid::SetColCount(int32_t Value) {
  // The check is made with the count already raised to 1, so a Value of 0 or less is tested as one
  // column, while the message still shows the Value that was given.
  CheckCells("ColCount", Value, std::max(1, Value), RowCount());
  // At least one column always remains; SetColCount(-5) gives 1.
  Value = std::max(1, Value);
  const int32_t oldC = ColCount();
  if (Value == oldC)
    return;
  // resize keeps the widths of the columns that stay, gives new columns the current default width,
  // and drops the widths of removed trailing columns.
  FColWidths.resize(size_t(Value), FDefaultColWidth);
  // At least one scrolling column must remain, so the fixed columns are cut to Value - 1; with a
  // single column no column is fixed.
  if (FFixedCols >= Value)
    FFixedCols = Value - 1;
  // The current cell and the anchor are pulled into the scrolling columns that remain; for
  // example, current column 9 becomes 4 when 10 columns shrink to 5.
  FCurrent.X = std::clamp(FCurrent.X, FFixedCols, Value - 1);
  FAnchor.X = std::clamp(FAnchor.X, FFixedCols, Value - 1);
  // SizeChanged receives the old counts after the widths are already resized; in this class it
  // does nothing.
  SizeChanged(oldC, RowCount());
  // setTopLeft re-clamps LeftCol against the new count and updates on a move; the updateScrollBars
  // after it covers a shrink or growth that leaves LeftCol where it was but changes the bar's
  // range.
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SetRowCount(int32_t Value) {
  // As for columns: the new row count is checked at 1 or more against the current column count.
  CheckCells("RowCount", Value, ColCount(), std::max(1, Value));
  Value = std::max(1, Value);
  const int32_t oldR = RowCount();
  if (Value == oldR)
    return;
  FRowHeights.resize(size_t(Value), FDefaultRowHeight);
  if (FFixedRows >= Value)
    FFixedRows = Value - 1;
  FCurrent.Y = std::clamp(FCurrent.Y, FFixedRows, Value - 1);
  FAnchor.Y = std::clamp(FAnchor.Y, FFixedRows, Value - 1);
  SizeChanged(ColCount(), oldR);
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SetFixedCols(int32_t Value) {
  // A negative value and the current value are ignored silently, while a value that would leave no
  // scrolling column throws.
  if (Value < 0 || Value == FFixedCols)
    return;
  if (Value >= ColCount())
    throw EInvalidGridOperation("Fixed column count must be less than column count");
  FFixedCols = Value;
  // A current cell or anchor inside the new fixed area moves onto the first scrolling column;
  // going from 0 to 2 fixed columns moves current column 1 to 2.
  FCurrent.X = std::max(FCurrent.X, Value);
  FAnchor.X = std::max(FAnchor.X, Value);
  // Scrolling restarts at the first scrolling column.
  FTopLeft.X = Value;
  // FTopLeft.X already holds the clamped first scrolling column, so this call only re-clamps; when
  // nothing moves it returns early, and the bars, editor and repaint are handled below.
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SetFixedRows(int32_t Value) {
  if (Value < 0 || Value == FFixedRows)
    return;
  if (Value >= RowCount())
    throw EInvalidGridOperation("Fixed row count must be less than row count");
  FFixedRows = Value;
  FCurrent.Y = std::max(FCurrent.Y, Value);
  FAnchor.Y = std::max(FAnchor.Y, Value);
  FTopLeft.Y = Value;
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

// Widths, heights and line widths past the largest control are refused, so
// that a cell's edges stay within int's range; below 0 they are 0.
void TCustomGrid::SetDefaultColWidth(int32_t Value) {
  // The lower bound INT32_MIN lets any negative value through, and the next line raises it to 0;
  // only the upper bound MaxExtent can refuse a value.
  CheckPixels("DefaultColWidth", Value, INT32_MIN, MaxExtent);
  FDefaultColWidth = std::max(0, Value);
  // Setting the default overwrites every column's width, including widths set one by one through
  // SetColWidths.
  std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int32_t Value) {
  CheckPixels("DefaultRowHeight", Value, INT32_MIN, MaxExtent);
  FDefaultRowHeight = std::max(0, Value);
  std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

int32_t TCustomGrid::ColWidths(int32_t Index) const {
  // An index outside the columns reads as 0 instead of failing.
  return Index >= 0 && Index < ColCount() ? FColWidths[size_t(Index)] : 0;
}

void TCustomGrid::SetColWidths(int32_t Index, int32_t Value) {
  // An index outside the columns is ignored before the width is checked, so a bad width at a bad
  // index does not throw.
  if (Index < 0 || Index >= ColCount())
    return;
  CheckPixels("ColWidths", Value, INT32_MIN, MaxExtent);
  FColWidths[size_t(Index)] = std::max(0, Value);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

int32_t TCustomGrid::RowHeights(int32_t Index) const {
  return Index >= 0 && Index < RowCount() ? FRowHeights[size_t(Index)] : 0;
}

void TCustomGrid::SetRowHeights(int32_t Index, int32_t Value) {
  if (Index < 0 || Index >= RowCount())
    return;
  CheckPixels("RowHeights", Value, INT32_MIN, MaxExtent);
  FRowHeights[size_t(Index)] = std::max(0, Value);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int32_t Value) {
  CheckPixels("GridLineWidth", Value, INT32_MIN, MaxExtent);
  FGridLineWidth = std::max(0, Value);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SizeChanged(int32_t, int32_t) {}

// ---- geometry ----

TRect TCustomGrid::ClientRect() const {
  // Inside the frame, left of and above the scroll bars.
  const int32_t b = borderWidth();
  // A scroll bar takes room only when it exists and is not hidden; updateScrollBars decides its
  // visibility.
  const int32_t w = Width() - 2 * b - (FVBar != nullptr && !FVBar->isHidden() ? FVBar->width() : 0);
  const int32_t h =
      Height() - 2 * b - (FHBar != nullptr && !FHBar->isHidden() ? FHBar->height() : 0);
  // Too little room gives an empty rectangle at the inner edge of the frame, never one with Right
  // left of Left.
  return TRect(b, b, b + std::max(0, w), b + std::max(0, h));
}

int32_t TCustomGrid::fixedWidth() const {
  int64_t x = 0;
  // Each fixed column adds its width plus one grid line; two fixed columns 64 wide with line width
  // 1 give 130.
  for (int32_t c = 0; c < FFixedCols; ++c)
    x += int64_t(FColWidths[size_t(c)]) + FGridLineWidth;
  return wholePixels(x);
}

int32_t TCustomGrid::fixedHeight() const {
  int64_t y = 0;
  for (int32_t r = 0; r < FFixedRows; ++r)
    y += int64_t(FRowHeights[size_t(r)]) + FGridLineWidth;
  return wholePixels(y);
}

int32_t TCustomGrid::colX(int32_t ACol) const {
  if (ACol < 0 || ACol >= ColCount())
    return -1;
  // Positions are in control coordinates, starting inside the frame.
  int64_t x = borderWidth();
  // Fixed columns lie at the left whatever the scroll position.
  if (ACol < FFixedCols) {
    for (int32_t c = 0; c < ACol; ++c)
      x += int64_t(FColWidths[size_t(c)]) + FGridLineWidth;
    return wholePixels(x);
  }
  // A scrolling column left of LeftCol is scrolled out of view and reports -1, the same value as
  // an index out of range.
  if (ACol < FTopLeft.X)
    return -1;
  x += fixedWidth();
  for (int32_t c = FTopLeft.X; c < ACol; ++c)
    x += int64_t(FColWidths[size_t(c)]) + FGridLineWidth;
  return wholePixels(x);
}

int32_t TCustomGrid::rowY(int32_t ARow) const {
  if (ARow < 0 || ARow >= RowCount())
    return -1;
  int64_t y = borderWidth();
  if (ARow < FFixedRows) {
    for (int32_t r = 0; r < ARow; ++r)
      y += int64_t(FRowHeights[size_t(r)]) + FGridLineWidth;
    return wholePixels(y);
  }
  if (ARow < FTopLeft.Y)
    return -1;
  y += fixedHeight();
  for (int32_t r = FTopLeft.Y; r < ARow; ++r)
    y += int64_t(FRowHeights[size_t(r)]) + FGridLineWidth;
  return wholePixels(y);
}

int32_t TCustomGrid::VisibleColCount() const {
  // avail can be negative when the fixed columns fill the client area; the first column then
  // exceeds it and n stays 0.
  const int64_t avail = int64_t(ClientRect().Width()) - fixedWidth();
  int64_t used = 0;
  int32_t n = 0;
  for (int32_t c = FTopLeft.X; c < ColCount(); ++c) {
    used += int64_t(FColWidths[size_t(c)]) + FGridLineWidth;
    // A column counts only when it fits whole, line included, so a partly shown column at the
    // right edge is left out.
    if (used > avail)
      break;
    ++n;
  }
  // The count is never below 1, even when nothing fits, so it stays usable as a bar's page step.
  return std::max(1, n);
}

int32_t TCustomGrid::VisibleRowCount() const {
  const int64_t avail = int64_t(ClientRect().Height()) - fixedHeight();
  int64_t used = 0;
  int32_t n = 0;
  for (int32_t r = FTopLeft.Y; r < RowCount(); ++r) {
    used += int64_t(FRowHeights[size_t(r)]) + FGridLineWidth;
    if (used > avail)
      break;
    ++n;
  }
  return std::max(1, n);
}

int32_t TCustomGrid::GridWidth() const {
  int64_t x = fixedWidth();
  // Summing stops once the client width is reached, so a long grid is not added up past what can
  // be seen.
  for (int32_t c = FTopLeft.X; c < ColCount() && x < ClientRect().Width(); ++c)
    x += int64_t(FColWidths[size_t(c)]) + FGridLineWidth;
  // A grid narrower than the client area yields its real extent; a wider one yields the client
  // width.
  return int32_t(std::min<int64_t>(x, ClientRect().Width()));
}

int32_t TCustomGrid::GridHeight() const {
  int64_t y = fixedHeight();
  for (int32_t r = FTopLeft.Y; r < RowCount() && y < ClientRect().Height(); ++r)
    y += int64_t(FRowHeights[size_t(r)]) + FGridLineWidth;
  return int32_t(std::min<int64_t>(y, ClientRect().Height()));
}

TRect TCustomGrid::CellRect(int32_t ACol, int32_t ARow) const {
  const int32_t x = colX(ACol);
  const int32_t y = rowY(ARow);
  const TRect cr = ClientRect();
  // A cell whose left or top edge lies outside the client area gives an empty rectangle; a cell
  // that starts inside but runs past the edge keeps its full size.
  if (x < 0 || y < 0 || x >= cr.Right || y >= cr.Bottom)
    return TRect();
  // The rectangle leaves out the grid lines, which lie to its right and below it.
  return TRect(x, y, x + FColWidths[size_t(ACol)], y + FRowHeights[size_t(ARow)]);
}

TGridCoord TCustomGrid::MouseCoord(int32_t X, int32_t Y) const {
  const TGridCoord none{-1, -1};
  // Points on the frame or the scroll bars lie outside ClientRect and hit no cell.
  if (!ClientRect().Contains(TPoint(X, Y)))
    return none;
  // find walks the fixed cells, then the scrolling cells from first, each taking its size plus a
  // line, and returns the first whose running end lies past p; a point on a grid line belongs to
  // the cell before it.
  auto find = [](int32_t p, int32_t fixed, int32_t first, const std::vector<int32_t> &sizes,
                 int32_t line) {
    int32_t pos = 0;
    for (int32_t i = 0; i < fixed; ++i) {
      pos += sizes[size_t(i)] + line;
      if (p < pos)
        return i;
    }
    for (int32_t i = first; i < int32_t(sizes.size()); ++i) {
      pos += sizes[size_t(i)] + line;
      if (p < pos)
        return i;
    }
    return int32_t(-1);
  };
  const int32_t c = find(X - borderWidth(), FFixedCols, FTopLeft.X, FColWidths, FGridLineWidth);
  const int32_t r = find(Y - borderWidth(), FFixedRows, FTopLeft.Y, FRowHeights, FGridLineWidth);
  // A point in the empty area past the last column or row gives (-1, -1).
  if (c < 0 || r < 0)
    return none;
  return {c, r};
}

// ---- frame ----

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  // The style is checked before the equality test.
  CheckControlBorderStyle(Value, "a grid");
  if (Value == FBorderStyle)
    return;
  FBorderStyle = Value;
  // The border width moves ClientRect, so the bars are laid out again before setTopLeft clamps
  // against the new area.
  updateScrollBars();
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  layoutEditor();
  Invalidate();
}

void TCustomGrid::MouseToCell(int32_t X, int32_t Y, int32_t &ACol, int32_t &ARow) const {
  // Outside any cell both outputs are -1.
  const TGridCoord g = MouseCoord(X, Y);
  ACol = g.X;
  ARow = g.Y;
}

} // namespace zyr
