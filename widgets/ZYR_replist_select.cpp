// The report list view's selection state: the selected and disabled bits
// of the row and column attributes, the helpers that set them and the
// queries that count them, and the cell under a point.
#include <algorithm>
#include <exception>

#include "widgets/ZYR_replist.h"

namespace zyr {

// Holds painting for its lifetime and remembers how many exceptions were in flight at the start.
TReportListView::PaintHold::PaintHold(TReportListView &V)
    : FV(V), FOld(V.FSuppressPaint), FExceptions(std::uncaught_exceptions()) {
  V.FSuppressPaint = true;
}

TReportListView::PaintHold::~PaintHold() {
  // An inner hold restores true, so painting stays held until the outermost hold ends.
  FV.FSuppressPaint = FOld;
  // Painting runs handlers (OnBeforeRenderCell); none while unwinding.
  if (std::uncaught_exceptions() == FExceptions)
    FV.repaint();
}

int32_t TReportListView::currentDataRow() const {
  // Converts the grid's current row to a data row. A header row or a row past the data gives 0.
  const int32_t r = TCustomDrawGrid::Row() - CountHeadRows() + 1;
  return inRow(r) ? r : 0;
}

void TReportListView::setAllRowBits(uint8_t Bits, bool Set) {
  // Only attributes that change are written.
  TStringArray &S = *FRLData->Strings;
  for (int32_t r = 1; r <= NrOfRows(); ++r) {
    const uint8_t a = S.RowAttrib(r);
    const uint8_t b = Set ? uint8_t(a | Bits) : uint8_t(a & ~Bits);
    if (a != b)
      S.SetRowAttrib(r, b);
  }
}

void TReportListView::setAllColBits(uint8_t Bits, bool Set) {
  TStringArray &S = *FRLData->Strings;
  for (int32_t c = 1; c <= NrOfColumns(); ++c) {
    const uint8_t a = S.ColAttrib(c);
    const uint8_t b = Set ? uint8_t(a | Bits) : uint8_t(a & ~Bits);
    if (a != b)
      S.SetColAttrib(c, b);
  }
}

void TReportListView::SelectRow(int32_t Row) {
  {
    PaintHold hold(*this);
    // Clears every row's selection first, so a Row outside the data simply deselects all.
    // selectedChanged runs after the hold ends and the view repaints.
    setAllRowBits(rlaSelected, false);
    if (inRow(Row))
      FRLData->Strings->SetRowAttrib(Row, FRLData->Strings->RowAttrib(Row) | rlaSelected);
  }
  selectedChanged();
}

void TReportListView::SelectColumn(int32_t Col) {
  {
    PaintHold hold(*this);
    setAllColBits(rlaSelected, false);
    if (inCol(Col))
      FRLData->Strings->SetColAttrib(Col, FRLData->Strings->ColAttrib(Col) | rlaSelected);
  }
  selectedChanged();
}

// Each generated method changes the bits on every row or column under one hold, then reports the
// change once.
#define ZYR_RLV_ALL_BITS(Name, Fn, Bits, Set)                                                  \
  void TReportListView::Name() {                                                               \
    {                                                                                          \
      PaintHold hold(*this);                                                                   \
      Fn(Bits, Set);                                                                           \
    }                                                                                          \
    selectedChanged();                                                                         \
  }
ZYR_RLV_ALL_BITS(SelectAllRows, setAllRowBits, rlaSelected, true)
ZYR_RLV_ALL_BITS(DeselectAllRows, setAllRowBits, rlaSelected, false)
ZYR_RLV_ALL_BITS(SelectAllColumns, setAllColBits, rlaSelected, true)
ZYR_RLV_ALL_BITS(DeselectAllColumns, setAllColBits, rlaSelected, false)
ZYR_RLV_ALL_BITS(EnableAllRows, setAllRowBits, rlaDisabled, false)
ZYR_RLV_ALL_BITS(DisableAllRows, setAllRowBits, rlaDisabled, true)
#undef ZYR_RLV_ALL_BITS

void TReportListView::CenterScrollAndSelect(int32_t Row) {
  // SelectRow's own hold nests in this one, so a single repaint follows the scroll and the new
  // selection.
  PaintHold hold(*this);
  SelectRow(Row);
  if (!inRow(Row))
    return;
  const int32_t v = VisibleRowCount();
  const int32_t n = NrOfRows();
  // Puts the row in the middle. Near the end the last page is shown instead, and never above row
  // 1. For example, with 10 visible rows and 100 rows, row 50 gives 45 and row 98 gives 91.
  SetTopRow(std::max(1, Row > n - v / 2 ? n - v + 1 : Row - v / 2));
  const int32_t g = CountHeadRows() + Row - 1;
  // With row selection the grid shows the whole row for its first cell,
  // which stays the current one (as after a click or a key).
  const int32_t right = Options().Contains(goRowSelect) ? FixedCols() : ColCount() - 1;
  SetSelection(TGridRect{FixedCols(), g, right, g});
}

int32_t TReportListView::FirstSelectedRow() const {
  // Only the first selected row is looked at. When it is disabled the result is 0, even if a later
  // selected row is enabled.
  for (int32_t r = 1; r <= NrOfRows(); ++r)
    if (RowSelected(r))
      return RowEnabled(r) ? r : 0;
  return 0;
}

int32_t TReportListView::FirstSelectedColumn() const {
  for (int32_t c = 1; c <= NrOfColumns(); ++c)
    if (ColumnSelected(c))
      return c;
  return 0;
}

int32_t TReportListView::NumSelectedRows() const {
  int32_t n = 0;
  for (int32_t r = 1; r <= NrOfRows(); ++r)
    n += RowSelected(r);
  return n;
}

int32_t TReportListView::NumSelectedColumns() const {
  int32_t n = 0;
  for (int32_t c = 1; c <= NrOfColumns(); ++c)
    n += ColumnSelected(c);
  return n;
}

int32_t TReportListView::NumEnabledRows() const {
  int32_t n = 0;
  for (int32_t r = 1; r <= NrOfRows(); ++r)
    n += RowEnabled(r);
  return n;
}

TGridCoord TReportListView::MouseCell(int32_t X, int32_t Y) const {
  const TGridCoord g = MouseCoord(X, Y);
  // A point outside the cells gives (0, 0).
  if (g.X < 0 || g.Y < 0)
    return TGridCoord{0, 0};
  // The column is the grid column plus 1, without ColumnOrder mapping. The row is a data row, with
  // -1 for the row given by colHeaderRow() and -2 for the common header band.
  int32_t row = g.Y - CountHeadRows() + 1;
  if (g.Y == colHeaderRow())
    row = -1;
  else if (FComHdVis && g.Y == 0)
    row = -2;
  return TGridCoord{g.X + 1, row};
}

} // namespace zyr
