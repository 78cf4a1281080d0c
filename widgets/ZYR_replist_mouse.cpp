// The report list view and the mouse: sorting by a click on a column
// header, auto-sizing a column by a double click on a header border,
// toggling check marks, selecting rows, and the wheel.
#include <algorithm>

#include "platform/ZYP_Screen.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_replist_p.h"

namespace zyr {

namespace {

// A click this close (pixels) to a header cell's left or right edge is
// meant for the column border (sizing, auto-sizing), not for sorting.
constexpr int32_t kBorderSlack = 4;
// A click less than this many pixels right of a check cell's left edge
// hits its check mark.
constexpr int32_t kCheckHit = 18;

// The screen cursor shows Shape while it lives, also when a handler raises.
class ScreenCursorHold {
public:
  explicit ScreenCursorHold(TCursor Shape) : FOld(Screen()->Cursor()) { Screen()->SetCursor(Shape); }
  ~ScreenCursorHold() { Screen()->SetCursor(FOld); }
  ScreenCursorHold(const ScreenCursorHold &) = delete;
  ScreenCursorHold &operator=(const ScreenCursorHold &) = delete;

private:
  TCursor FOld;
};

} // namespace

void TReportListView::setEditing(bool On) {
  TGridOptions o = Options();
  if (On)
    o.Include(goEditing);
  else
    o.Exclude(goEditing);
  SetOptions(o);
}

bool TReportListView::CanEditShow() {
  return Options().Contains(goEditing) && TCustomDrawGrid::Col() >= FixedCols() &&
         TCustomDrawGrid::Row() >= FixedRows() && currentDataRow() > 0;
}

void TReportListView::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  FLastMousePosX = X;
  FLastMousePosY = Y;
  TCustomDrawGrid::MouseMove(Shift, X, Y);
}

void TReportListView::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // A press is where the mouse is, whether a move was reported before it.
  FLastMousePosX = X;
  FLastMousePosY = Y;
  TCustomDrawGrid::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || X <= 0 || Y <= 0 || X >= GridWidth() || Y >= GridHeight())
    return;
  const TGridCoord g = MouseCoord(X, Y);
  if (g.X < 0 || g.Y < 0)
    return;
  if (g.Y == colHeaderRow()) {
    // The second press of a double click does not sort again: after an
    // auto-size it lies inside the widened column, away from the border.
    if (FSortEnabled && !Shift.Contains(ssDouble))
      headerClick(g.X, X);
    return;
  }
  if (g.Y < CountHeadRows())
    return;

  PaintHold hold(*this);
  const int32_t c = dataCol(g.X);
  const int32_t r = g.Y - CountHeadRows() + 1;
  const bool usable = inRow(r) && RowEnabled(r);
  const bool edit = ColumnEditable(c) && usable;
  setEditing(edit);
  // The grid moves whole rows; the editor goes over the clicked cell.
  if (edit && TCustomDrawGrid::Row() == g.Y && TCustomDrawGrid::Col() != g.X)
    SetSelection(TGridRect{g.X, g.Y, g.X, g.Y});
  if (usable && FRLData->ColumnCheckMode(c) != cmNone && !FROCheckMarks &&
      X - CellRect(g.X, g.Y).Left < kCheckHit &&
      (replist::CharCount(FRLData->Strings->Elem(c, r)) > 1 || FShowEmptyCBx))
    toggleCheck(c, r);
  selectByClick(currentDataRow(), Shift);
}

void TReportListView::headerClick(int32_t GCol, int32_t X) {
  const TRect R = CellRect(GCol, colHeaderRow());
  if (X - R.Left <= kBorderSlack || R.Right - X <= kBorderSlack)
    return;
  ScreenCursorHold hourglass(crHourGlass);
  HideEditor();
  TStringArray &S = *FRLData->Strings;
  const int32_t cur = currentDataRow();
  const int32_t stored = cur > 0 ? S.GetSortOrder(cur) : -1;
  FRLData->SetSortToggle(!FRLData->SortToggle());
  Sort(dataCol(GCol), SecondarySortColumn(), FRLData->SortToggle());
  for (int32_t r = 1; stored > 0 && r <= NrOfRows(); ++r)
    if (S.GetSortOrder(r) == stored) {
      const int32_t g = CountHeadRows() + r - 1;
      SetSelection(TGridRect{FixedCols(), g, FixedCols(), g});
      break;
    }
}

void TReportListView::toggleCheck(int32_t Col, int32_t Row) {
  bool state = !FRLData->ElemChecked(Col, Row);
  if (OnBeforeCheckedChange)
    OnBeforeCheckedChange(this, state, Col, Row);
  // In a radio column the click always checks (and clears the others).
  FRLData->SetElemChecked(Col, Row, FRLData->ColumnCheckMode(Col) == cmRadio ? true : state);
  if (OnCheckedChange) {
    bool old = !state;
    OnCheckedChange(this, old, Col, Row);
  }
}

void TReportListView::selectByClick(int32_t Row, TShiftState Shift) {
  TStringArray &S = *FRLData->Strings;
  switch (FRowSelectMode) {
  case 1:
    setAllRowBits(rlaSelected, false);
    if (Row > 0)
      S.SetRowAttrib(Row, S.RowAttrib(Row) | rlaSelected);
    break;
  case 2:
    if (Shift.Contains(ssShift)) {
      const uint8_t bit = S.RowAttrib(FSelectAnchor) & rlaSelected;
      const int32_t from = std::clamp(std::min(FSelectAnchor, Row), 1, std::max(NrOfRows(), 1));
      const int32_t to = std::min(std::max(FSelectAnchor, Row), NrOfRows());
      for (int32_t r = from; r <= to; ++r)
        S.SetRowAttrib(r, uint8_t((S.RowAttrib(r) & ~rlaSelected) | bit));
    } else {
      FSelectAnchor = Row;
      if (Shift.Contains(ssCtrl) || !FCtrlForMultiSel) {
        if (Row > 0)
          S.SetRowAttrib(Row, S.RowAttrib(Row) ^ rlaSelected);
      } else {
        setAllRowBits(rlaSelected, false);
        if (Row > 0)
          S.SetRowAttrib(Row, S.RowAttrib(Row) | rlaSelected);
      }
    }
    break;
  default: return;
  }
  selectedChanged();
}

void TReportListView::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomDrawGrid::MouseUp(Button, Shift, X, Y);
  if (FRowSelectMode == 2 && (X >= GridWidth() || (Button == mbLeft && Y >= GridHeight()))) {
    {
      PaintHold hold(*this);
      setAllRowBits(rlaSelected, false);
    }
    selectedChanged();
  }
}

bool TReportListView::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return TCustomControl::DoMouseWheelDown(Shift, MousePos) || ScrollByWheel(1);
}

bool TReportListView::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return TCustomControl::DoMouseWheelUp(Shift, MousePos) || ScrollByWheel(-1);
}

void TReportListView::DblClick() {
  const int32_t X = FLastMousePosX, Y = FLastMousePosY;
  const int32_t hr = colHeaderRow();
  const TGridCoord g = MouseCoord(X, Y);
  if (hr < 0 || Y >= GridHeight() || g.X < 0 || g.Y != hr) {
    TCustomDrawGrid::DblClick();
    return;
  }
  const TRect R = CellRect(g.X, hr);
  int32_t col = -1;
  if (R.Right - X <= kBorderSlack)
    col = g.X;
  else if (X - R.Left <= kBorderSlack)
    col = std::max(g.X - 1, 0);
  if (col < 0)
    return;
  // A column of width 0 cannot be seen: the border belongs to the one before.
  while (col > 0 && TCustomDrawGrid::ColWidths(col) == 0)
    --col;
  AutoColWidth(dataCol(col), true, 0);
}

} // namespace zyr
