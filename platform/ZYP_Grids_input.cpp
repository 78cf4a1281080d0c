// Grid input: keyboard navigation and typing, selecting and sizing lines with
// the mouse, double click, focus.
#include <QPointer>
#include <QString>
#include <algorithm>

#include "platform/ZYP_Grids.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// Gives the focus to the next (previous) widget of the window's focus chain
// that lies outside Grid; Grid's own in-place editor is passed over.
void focusPastGrid(QWidget *Grid, bool Forward) {
  // The loop ends without moving focus when the chain ends or comes back round to Grid.
  QWidget *w = Grid;
  for (;;) {
    w = Forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == nullptr || w == Grid)
      return;
    // As Qt's own Tab: a widget that passes its focus on is no stop.
    if (!Grid->isAncestorOf(w) && w->window() == Grid->window() && w->focusProxy() == nullptr &&
        (w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled() &&
        w->isVisibleTo(w->window())) {
      w->setFocus(Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

} // namespace

// ---- keyboard ----

uint32_t TCustomGrid::GetDlgCode() const {
  // Arrow keys always reach the grid; Tab reaches it only with goTabs.
  uint32_t code = TCustomControl::GetDlgCode() | DLGC_WANTARROWS;
  if (FOptions.Contains(goTabs))
    code |= DLGC_WANTTAB;
  return code;
}

void TCustomGrid::KeyDown(uint16_t &Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0)
    return;
  // extend is true only when Shift is held and goRangeSelect is set; MoveColRow receives its
  // negation.
  const bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
  const bool ctrl = Shift.Contains(ssCtrl);
  const int32_t c = FCurrent.X;
  const int32_t r = FCurrent.Y;
  switch (Key) {
  case VK_UP: MoveColRow(c, r - 1, !extend); break;
  case VK_DOWN: MoveColRow(c, r + 1, !extend); break;
  case VK_LEFT:
    // With goRowSelect, Left and Right scroll the columns instead of moving the current cell.
    if (FOptions.Contains(goRowSelect))
      SetLeftCol(LeftCol() - 1);
    else
      MoveColRow(c - 1, r, !extend);
    break;
  case VK_RIGHT:
    if (FOptions.Contains(goRowSelect))
      SetLeftCol(LeftCol() + 1);
    else
      MoveColRow(c + 1, r, !extend);
    break;
  // PageUp and PageDown move by the number of visible rows.
  case VK_PRIOR: MoveColRow(c, r - VisibleRowCount(), !extend); break;
  case VK_NEXT: MoveColRow(c, r + VisibleRowCount(), !extend); break;
  // Home goes to the first scrolling column, and Ctrl+Home also to the first scrolling row; End
  // and Ctrl+End go to the last column and last row.
  case VK_HOME: MoveColRow(FFixedCols, ctrl ? FFixedRows : r, !extend); break;
  case VK_END: MoveColRow(ColCount() - 1, ctrl ? RowCount() - 1 : r, !extend); break;
  case VK_TAB:
    // With goTabs Tab and Shift+Tab move between the cells. Without it
    // they move the focus on (a derived grid or the cell editor may ask for
    // them all the same); Ctrl+Tab and Ctrl+Shift+Tab always do.
    if (Shift.Contains(ssAlt))
      break;
    // Alt+Tab is ignored. Ctrl+Tab, or Tab without goTabs, moves the focus out of the grid.
    if (ctrl || !FOptions.Contains(goTabs))
      focusPastGrid(this, !Shift.Contains(ssShift));
    else if (Shift.Contains(ssShift)) {
      // Shift+Tab wraps to the last column of the previous row and does nothing at the first
      // scrolling cell.
      if (c > FFixedCols)
        MoveColRow(c - 1, r, true);
      else if (r > FFixedRows)
        MoveColRow(ColCount() - 1, r - 1, true);
    } else {
      // Tab wraps to the first scrolling column of the next row. For example, with 5 columns and 1
      // fixed, (4,2) goes to (1,3).
      if (c < ColCount() - 1)
        MoveColRow(c + 1, r, true);
      else if (r < RowCount() - 1)
        MoveColRow(FFixedCols, r + 1, true);
    }
    break;
  case VK_F2:
    if (FOptions.Contains(goEditing)) {
      ShowEditor();
      // F2 puts the caret at the end of the text instead of leaving it all selected.
      if (FEditorMode && FInplaceEdit != nullptr)
        FInplaceEdit->SetSelStart(int32_t(QString::fromStdString(FInplaceEdit->Text()).size()));
    }
    break;
  default: break;
  }
}

void TCustomGrid::KeyPress(char &Key) {
  TCustomControl::KeyPress(Key);
  if (Key == 0)
    return;
  const uint8_t k = uint8_t(Key);
  // Enter closes the editor and stores its text; with goAlwaysShowEditor it only stores. When no
  // editor is open, Enter opens one.
  if (k == 13) {
    if (FEditorMode) {
      if (FOptions.Contains(goAlwaysShowEditor))
        updateText();
      else
        HideEditor();
      Key = 0;
    } else if (FOptions.Contains(goEditing) && CanEditShow()) {
      ShowEditor();
      Key = 0;
    }
    return;
  }
  if (k == 27) {
    // Escape closes the pick list, restores FOriginal and clears Modified, so HideEditor's
    // updateText stores nothing.
    if (FEditorMode && FInplaceEdit != nullptr) {
      if (auto *list = dynamic_cast<TInplaceEditList *>(FInplaceEdit))
        list->CloseUp(false);
      FInplaceEdit->SetText(FInplaceEdit->FOriginal);
      FInplaceEdit->SelectAll();
      FInplaceEdit->SetModified(false);
      HideEditor();
      Key = 0;
    }
    return;
  }
  // A printable character other than DEL (127) starts or continues editing. The char is taken as
  // Latin-1 and converted to UTF-8.
  if (k >= 32 && k != 127 && FOptions.Contains(goEditing) && CanEditShow()) {
    const std::string typed = Latin1ToUtf8(std::string(1, Key));
    // A key typed with the editor closed replaces the cell text with that character and puts the
    // caret after it.
    if (!FEditorMode) {
      ShowEditor();
      if (FEditorMode && FInplaceEdit != nullptr) {
        FInplaceEdit->SetText(typed);
        FInplaceEdit->SetSelStart(int32_t(QString::fromStdString(typed).size()));
        FInplaceEdit->SetModified(true);
      }
    } else if (FInplaceEdit != nullptr) {
      // With the editor open, the character replaces the editor's selection.
      FInplaceEdit->SetSelText(typed);
      FInplaceEdit->SetModified(true);
    }
    Key = 0;
  }
}

// ---- mouse ----

int32_t TCustomGrid::sizingLine(int32_t X, int32_t Y, bool &IsCol) const {
  // Within 3 pixels of a line in the fixed band: that line's column (row).
  constexpr int32_t slack = 3;
  const int32_t b = borderWidth();
  // Sizing works only in the fixed header band. For example, with colX 50, width 64 and a grid
  // line of 1, the edge is at 114 and X from 111 to 118 hits it.
  if (FOptions.Contains(goColSizing) && Y < b + fixedHeight()) {
    for (int32_t c = 0; c < ColCount(); ++c) {
      const int32_t x = colX(c);
      // Columns whose colX is negative are skipped.
      if (x < 0)
        continue;
      // The first match wins, and columns are checked before rows, so in the corner fixed cell a
      // column line takes precedence.
      const int32_t edge = x + FColWidths[size_t(c)];
      if (X >= edge - slack && X <= edge + FGridLineWidth + slack) {
        IsCol = true;
        return c;
      }
    }
  }
  if (FOptions.Contains(goRowSizing) && X < b + fixedWidth()) {
    for (int32_t r = 0; r < RowCount(); ++r) {
      const int32_t y = rowY(r);
      if (y < 0)
        continue;
      const int32_t edge = y + FRowHeights[size_t(r)];
      if (Y >= edge - slack && Y <= edge + FGridLineWidth + slack) {
        IsCol = false;
        return r;
      }
    }
  }
  return -1;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // Event handlers reached from here may destroy the grid; alive is checked before members are
  // used afterwards.
  QPointer<QWidget> alive(this);
  // The grid does not take focus while its editor has it, so a click does not pull focus out of
  // the editor.
  if (!Focused() && !(FInplaceEdit != nullptr && FInplaceEdit->Focused()) && CanFocus())
    SetFocus();
  if (Button == mbLeft)
    FDownCell = MouseCoord(X, Y);
  // The press of a double click does not start sizing, moving or selecting.
  if (Button == mbLeft && !Shift.Contains(ssDouble)) {
    bool isCol = false;
    const int32_t line = sizingLine(X, Y, isCol);
    if (line >= 0) {
      FGridState = isCol ? gsColSizing : gsRowSizing;
      FSizingIndex = line;
      // FSizingPos holds the line's start edge, so MouseMove sets the size to X - FSizingPos. For
      // example, colX 50 and the mouse at 130 give a width of 80.
      FSizingPos = isCol ? colX(line) : rowY(line);
    } else if (startRowMove(X, Y)) {
    } else {
      const TGridCoord g = MouseCoord(X, Y);
      if (g.X >= FFixedCols && g.Y >= FFixedRows) {
        // Pressing on the current cell with goEditing collapses the selection to that cell and
        // opens the editor.
        if (g.X == FCurrent.X && g.Y == FCurrent.Y && FOptions.Contains(goEditing) &&
            !Shift.Contains(ssShift)) {
          const TGridRect old = Selection();
          FAnchor = FCurrent;
          selectionChanged(old);
          ShowEditor();
        } else {
          FocusCell(g.X, g.Y, !Shift.Contains(ssShift));
          if (alive && FOptions.Contains(goRangeSelect))
            FGridState = gsSelecting;
        }
      }
    }
  }
  if (alive)
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  switch (FGridState) {
  case gsSelecting: {
    // If the button was released with no MouseUp arriving, selecting ends here.
    if (!Shift.Contains(ssLeft)) {
      FGridState = gsNormal;
      break;
    }
    // Past the edges the selection follows the nearest cell.
    const TRect cr = ClientRect();
    const TGridCoord g =
        MouseCoord(std::clamp(X, cr.Left, cr.Left + std::max(0, GridWidth() - 1)),
                   std::clamp(Y, cr.Top, cr.Top + std::max(0, GridHeight() - 1)));
    int32_t c = g.X;
    int32_t r = g.Y;
    // Past the right edge, the column just after the visible ones is used, capped at the last
    // column. For example, LeftCol 3 with 5 visible gives 8.
    if (X >= cr.Right)
      c = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
    if (Y >= cr.Bottom)
      r = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
    // Over the fixed columns, the column before LeftCol is used when there is one that can scroll.
    if (X < cr.Left + fixedWidth() && LeftCol() > FFixedCols)
      c = LeftCol() - 1;
    if (Y < cr.Top + fixedHeight() && TopRow() > FFixedRows)
      r = TopRow() - 1;
    if (c >= 0 && r >= 0)
      FocusCell(c, r, false);
    break;
  }
  case gsColSizing: SetColWidths(FSizingIndex, X - FSizingPos); break;
  case gsRowSizing: SetRowHeights(FSizingIndex, Y - FSizingPos); break;
  case gsRowMoving: trackRowMove(Y); break;
  default: break;
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // The dragged row is dropped where the button is released.
  if (Button == mbLeft && FGridState == gsRowMoving)
    endRowMove(Y);
  // Every left-button release ends sizing, selecting or moving.
  if (Button == mbLeft)
    FGridState = gsNormal;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::DblClick() {
  // The press before the double click made its cell current (unless
  // SelectCell refused it); an editor only opens over that cell.
  if (FDownCell == FCurrent && FCurrent.X >= FFixedCols && FCurrent.Y >= FFixedRows &&
      !FEditorMode && CanEditShow())
    ShowEditor();
  TCustomControl::DblClick();
}

// ---- row moving ----

// With goRowMoving a press on a scrolling row's fixed cell takes that row;
// it is dropped where the button is released (above the first or below the
// last row: there).
bool TCustomGrid::startRowMove(int32_t X, int32_t Y) {
  // Only presses left of the fixed-column edge can take a row.
  if (!FOptions.Contains(goRowMoving) || X >= ClientRect().Left + fixedWidth())
    return false;
  const TGridCoord g = MouseCoord(X, Y);
  if (g.Y < FFixedRows || g.X < 0)
    return false;
  // FMoveFrom and FMoveTo start equal, so a release without movement moves nothing.
  FGridState = gsRowMoving;
  FMoveFrom = g.Y;
  FMoveTo = g.Y;
  return true;
}

void TCustomGrid::trackRowMove(int32_t Y) {
  const TRect cr = ClientRect();
  const int32_t x = cr.Left;
  // Y is clamped into the client area so MouseCoord finds a row even when the mouse is outside.
  const TGridCoord g = MouseCoord(x, std::clamp(Y, cr.Top, std::max(cr.Top, cr.Bottom - 1)));
  if (Y < cr.Top + fixedHeight())
    FMoveTo = TopRow();
  else if (g.Y >= FFixedRows)
    FMoveTo = g.Y;
  else if (Y >= cr.Top + GridHeight())
    FMoveTo = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1);
}

void TCustomGrid::endRowMove(int32_t Y) {
  trackRowMove(Y);
  const int32_t from = FMoveFrom;
  const int32_t to = FMoveTo;
  // The state is reset before MoveRow, so handlers that run during the move see no drag in
  // progress.
  FMoveFrom = FMoveTo = -1;
  FGridState = gsNormal;
  if (from != to)
    MoveRow(from, to);
}

void TCustomGrid::MoveRow(int32_t FromIndex, int32_t ToIndex) {
  const int32_t n = RowCount();
  // Fixed rows can neither be moved nor be a target, and out-of-range indices are ignored.
  if (FromIndex == ToIndex || FromIndex < FFixedRows || ToIndex < FFixedRows ||
      FromIndex >= n || ToIndex >= n)
    return;
  // The editor is hidden first, so its text is stored under the row's old index.
  if (FEditorMode)
    HideEditor();
  auto &h = FRowHeights;
  // The row height moves with the row, using the same erase-then-insert order as
  // TStringGrid::RowMoved.
  const int32_t height = h[size_t(FromIndex)];
  h.erase(h.begin() + FromIndex);
  h.insert(h.begin() + ToIndex, height);
  // RowMoved is virtual, so a derived grid moves its own row data here.
  RowMoved(FromIndex, ToIndex);
  updateScrollBars();
  Invalidate();
}

void TCustomGrid::RowMoved(int32_t, int32_t) {}

// ---- focus ----

void TCustomGrid::DoEnter() {
  TCustomControl::DoEnter();
  // With goAlwaysShowEditor, the editor opens as soon as the grid gets the focus.
  if (FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor))
    ShowEditor();
  Invalidate();
}

void TCustomGrid::DoExit() {
  TCustomControl::DoExit();
  Invalidate();
}

} // namespace zyr
