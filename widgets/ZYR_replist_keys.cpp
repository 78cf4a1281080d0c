// The report list view and the keyboard: cursor keys select the current
// row, Enter advances, and the in-place editor reads and writes cells
// through the column order and the check characters.
#include "widgets/ZYR_replist.h"

namespace zyr {

void TReportListView::KeyDown(uint16_t &Key, TShiftState Shift) {
  TCustomDrawGrid::KeyDown(Key, Shift);
  if (Key < VK_PRIOR || Key > VK_DOWN)
    return;
  const uint16_t key = Key;
  // Without row selection (mode 0) the keys only move the current row.
  if (FRowSelectMode != 0) {
    PaintHold hold(*this);
    setAllRowBits(rlaSelected, false);
    const int32_t r = currentDataRow();
    if (r > 0)
      FRLData->Strings->SetRowAttrib(r, FRLData->Strings->RowAttrib(r) | rlaSelected);
  }
  if (OnCursorKeyAction)
    OnCursorKeyAction(this, key);
  if (FRowSelectMode != 0)
    selectedChanged();
}

void TReportListView::KeyPress(char &Key) {
  const char typed = Key;
  TCustomDrawGrid::KeyPress(Key);
  // Enter advances whether or not the grid took it (closing the editor);
  // other keys the grid took (a first typed character, Escape) do not.
  if (FAutoAdvance && typed == '\r') {
    uint16_t down = VK_DOWN;
    KeyDown(down, TShiftState{});
  }
}

bool TReportListView::SelectCell(int32_t ACol, int32_t ARow) {
  const int32_t r = ARow - CountHeadRows() + 1;
  setEditing(ARow >= CountHeadRows() && ColumnEditable(dataCol(ACol)) && RowEnabled(r));
  return TCustomDrawGrid::SelectCell(ACol, ARow);
}

std::string TReportListView::GetEditText(int32_t ACol, int32_t ARow) {
  const int32_t r = ARow - CountHeadRows() + 1;
  std::string text = FRLData->GetElem(dataCol(ACol), r);
  if (OnGetEditText)
    OnGetEditText(this, ACol, r, text);
  return text;
}

void TReportListView::SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) {
  const int32_t c = dataCol(ACol);
  const int32_t r = ARow - CountHeadRows() + 1;
  if (!inRow(r) || !inCol(c))
    return;
  TStringArray &S = *FRLData->Strings;
  if (FRLData->ColumnCheckMode(c) != cmNone) {
    const std::string old = S.Elem(c, r);
    S.SetElem(c, r, (old.empty() || old[0] == ' ' ? " " : "X") + Value);
  } else {
    S.SetElem(c, r, Value);
  }
  if (OnSetEditText)
    OnSetEditText(this, ACol, r, Value);
}

void TReportListView::TopLeftChanged() {
  Invalidate();
  TCustomDrawGrid::TopLeftChanged();
}

} // namespace zyr
