// In-place editing of grid cells: TInplaceEdit, TInplaceEditList and the
// grid's side of it (opening and closing the editor, storing the text).
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QString>
#include <algorithm>

#include "platform/ZYP_Grids.h"

namespace zyr {

// ---- TInplaceEdit --------------------------------------------------------------------------

TInplaceEdit::TInplaceEdit(TCustomGrid *AGrid) : TCustomEdit(AGrid), FGrid(AGrid) {
  // The editor stays hidden until ShowEditor places and shows it through layoutEditor.
  SetVisible(false);
  // Tab never stops here; the grid keeps the tab stop.
  SetTabStop(false);
  // Arrow keys and Tab must reach KeyDown so it can pass navigation keys on to the grid.
  SetWantKeys(DLGC_WANTARROWS | DLGC_WANTTAB);
  // The cell gives the editor its size; no frame of its own.
  SetAutoSize(false);
  SetBorderStyle(bsNone);
}

// When the grid's editor is destroyed, the grid's pointer is cleared and editor mode is turned
// off, so the grid never uses a freed editor.
TInplaceEdit::~TInplaceEdit() {
  if (FGrid != nullptr && FGrid->FInplaceEdit == this) {
    FGrid->FInplaceEdit = nullptr;
    FGrid->FEditorMode = false;
  }
}

// FOriginal is kept so that Escape in the grid's KeyPress can restore it. Selecting all makes
// typing replace the text, and clearing Modified keeps updateText from storing text that was not
// changed.
void TInplaceEdit::UpdateContents(int32_t ACol, int32_t ARow) {
  FEditMask = FGrid->GetEditMask(ACol, ARow);
  FOriginal = FGrid->GetEditText(ACol, ARow);
  SetText(FOriginal);
  SelectAll();
  SetModified(false);
}

// Keys the base handler consumed (set to 0) are not forwarded to the grid.
void TInplaceEdit::KeyDown(uint16_t &Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  if (Key == 0)
    return;
  // The length is counted in QString characters, not UTF-8 bytes, so it can be compared with
  // SelStart.
  const int32_t len = int32_t(QString::fromStdString(Text()).size());
  bool toGrid = false;
  switch (Key) {
  case VK_UP:
  case VK_DOWN:
  case VK_PRIOR:
  case VK_NEXT:
  case VK_TAB: toGrid = true; break;
  // Left leaves the cell only when the caret is at the start with no selection, and Right only at
  // the end. For example, with the text "abc" and the caret at 3, Right moves to the next cell.
  case VK_LEFT: toGrid = SelLength() == 0 && SelStart() == 0; break;
  case VK_RIGHT: toGrid = SelLength() == 0 && SelStart() >= len; break;
  case VK_HOME:
  // Ctrl+Home and Ctrl+End go to the grid, while plain Home and End move the caret in the text.
  case VK_END: toGrid = Shift.Contains(ssCtrl); break;
  default: break;
  }
  if (toGrid) {
    FGrid->KeyDown(Key, Shift);
    // Clearing Key stops the edit control from handling the key a second time.
    Key = 0;
  }
}

void TInplaceEdit::KeyPress(char &Key) {
  TCustomEdit::KeyPress(Key);
  // Enter, Escape (27) and Tab go to the grid's KeyPress, which stores or cancels the edit.
  if (Key == '\r' || Key == 27 || Key == '\t') {
    FGrid->KeyPress(Key);
    Key = 0;
  }
}

void TInplaceEdit::DoExit() {
  TCustomEdit::DoExit();
  // Focus left the cell: the text is kept as if Enter had been pressed.
  FGrid->updateText();
}

// ---- TInplaceEditList ----------------------------------------------------------------------

TInplaceEditList::TInplaceEditList(TCustomGrid *AGrid)
    : TInplaceEdit(AGrid), FItems(std::make_unique<TStringList>()) {}

// FList is created without a parent in DropDown, so the editor deletes it here.
TInplaceEditList::~TInplaceEditList() { delete FList; }

void TInplaceEditList::SetEditStyle(TEditStyle Value) {
  // Leaving the pick-list style closes an open list without taking its item.
  if (Value != esPickList && FListVisible)
    CloseUp(false);
  FEditStyle = Value;
}

void TInplaceEditList::SetPickListIndex(int32_t Value) {
  // An index outside the items becomes -1. For example, with 5 items, the value 5 gives -1.
  FPickIndex = Value >= 0 && Value < FItems->Count() ? Value : -1;
  if (FList != nullptr)
    FList->setCurrentRow(FPickIndex);
}

void TInplaceEditList::DropDown() {
  if (FEditStyle != esPickList || FListVisible)
    return;
  // The items are fetched again at every drop-down, so with no OnGetPickListItems handler the list
  // is empty.
  FItems->Clear();
  if (OnGetPickListItems)
    OnGetPickListItems(Grid()->Col(), Grid()->Row(), FItems.get());
  FPickIndex = FItems->IndexOf(Text());
  // The popup list is created once, on the first drop-down, and reused afterwards.
  if (FList == nullptr) {
    FList = new QListWidget();
    FList->setWindowFlags(Qt::Popup);
    // A click or an activation takes the item under it and accepts it.
    QObject::connect(FList, &QListWidget::itemClicked, FList, [this](QListWidgetItem *) {
      FPickIndex = FList->currentRow();
      CloseUp(true);
    });
    QObject::connect(FList, &QListWidget::itemActivated, FList, [this](QListWidgetItem *) {
      FPickIndex = FList->currentRow();
      CloseUp(true);
    });
  }
  FList->clear();
  for (int i = 0; i < FItems->Count(); ++i)
    FList->addItem(QString::fromStdString(FItems->Strings(i)));
  FList->setCurrentRow(FPickIndex);
  // The list shows between 1 and FDropDownRows rows. For example, with FDropDownRows 8 and 3 items
  // it shows 3 rows; with no items it shows 1.
  const int rows = std::max(1, std::min(FDropDownRows, FItems->Count()));
  const int rowH = std::max(1, FList->sizeHintForRow(0));
  // The popup opens just under the editor, in global coordinates, and is at least 60 pixels wide.
  const QPoint below = mapToGlobal(QPoint(0, height()));
  FList->setGeometry(below.x(), below.y(), std::max(width(), 60),
                     rows * rowH + 2 * FList->frameWidth());
  FListVisible = true;
  FList->show();
}

void TInplaceEditList::CloseUp(bool Accept) {
  // Once the list is closed, further calls do nothing.
  if (!FListVisible)
    return;
  FListVisible = false;
  if (FList != nullptr)
    FList->hide();
  // Setting Modified makes updateText store the picked text when the edit ends.
  if (Accept && FPickIndex >= 0 && FPickIndex < FItems->Count()) {
    SetText(FItems->Strings(FPickIndex));
    SelectAll();
    SetModified(true);
  }
}

void TInplaceEditList::KeyDown(uint16_t &Key, TShiftState Shift) {
  if (FEditStyle == esPickList) {
    // F4 or Alt+Down opens the list, or closes it without accepting if it is already open.
    if (Key == VK_F4 || (Key == VK_DOWN && Shift.Contains(ssAlt))) {
      if (FListVisible)
        CloseUp(false);
      else
        DropDown();
      Key = 0;
      return;
    }
    // While the list is open, Up and Down move the highlight and stop at the ends. For example,
    // from index -1, Down gives 0 and Up also gives 0.
    if (FListVisible && (Key == VK_UP || Key == VK_DOWN)) {
      const int n = FItems->Count();
      if (n > 0)
        SetPickListIndex(std::clamp(FPickIndex + (Key == VK_UP ? -1 : 1), 0, n - 1));
      // The key is consumed even when the list is empty, so the grid does not move the current
      // cell.
      Key = 0;
      return;
    }
  }
  TInplaceEdit::KeyDown(Key, Shift);
}

void TInplaceEditList::KeyPress(char &Key) {
  // With the list open, Enter accepts and Escape cancels it; the key stops here and does not close
  // the editor.
  if (FListVisible && (Key == '\r' || Key == 27)) {
    CloseUp(Key == '\r');
    Key = 0;
    return;
  }
  TInplaceEdit::KeyPress(Key);
}

void TInplaceEditList::DoExit() {
  // The list is closed unless focus moved into the popup list itself.
  if (FListVisible && (FList == nullptr || !FList->isActiveWindow()))
    CloseUp(false);
  TInplaceEdit::DoExit();
}

// ---- TCustomGrid: editing ------------------------------------------------------------------

std::string TCustomGrid::GetEditText(int32_t, int32_t) { return std::string(); }

std::string TCustomGrid::GetEditMask(int32_t, int32_t) { return std::string(); }

void TCustomGrid::SetEditText(int32_t, int32_t, const std::string &) {}

// By default every cell uses the simple edit style.
TEditStyle TCustomGrid::GetEditStyle(int32_t, int32_t) { return esSimple; }

// Called once, on the first ShowEditor; a derived grid can return a TInplaceEditList instead.
TInplaceEdit *TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

// Editing needs goEditing without goRowSelect, and the current cell must lie outside the fixed
// rows and columns.
bool TCustomGrid::CanEditShow() {
  return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) &&
         FCurrent.X >= FFixedCols && FCurrent.Y >= FFixedRows;
}

void TCustomGrid::SetEditorMode(bool Value) {
  if (Value)
    ShowEditor();
  else
    HideEditor();
}

void TCustomGrid::ShowEditor() {
  if (!CanEditShow())
    return;
  if (FInplaceEdit == nullptr) {
    FInplaceEdit = CreateEditor();
    FInplaceEdit->SetParent(this);
  }
  // The style is set again at every show, because the current cell may have changed.
  if (auto *list = dynamic_cast<TInplaceEditList *>(FInplaceEdit))
    list->SetEditStyle(GetEditStyle(FCurrent.X, FCurrent.Y));
  // Focus is read before layoutEditor shows the editor.
  const bool hadFocus = Focused();
  // Contents are loaded only when editor mode starts, so calling ShowEditor again keeps text the
  // user has typed.
  if (!FEditorMode) {
    FEditorMode = true;
    FInplaceEdit->UpdateContents(FCurrent.X, FCurrent.Y);
  }
  layoutEditor();
  // The editor takes the focus only if the grid had it.
  if (hadFocus && FInplaceEdit->CanFocus())
    FInplaceEdit->SetFocus();
  Invalidate();
}

void TCustomGrid::HideEditor() {
  if (!FEditorMode)
    return;
  // The text is stored first; with goAlwaysShowEditor and goEditing, the editor then stays open.
  updateText();
  if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing))
    return;
  FEditorMode = false;
  if (FInplaceEdit != nullptr) {
    if (auto *list = dynamic_cast<TInplaceEditList *>(FInplaceEdit))
      list->CloseUp(false);
    // If the editor had the focus, the grid takes it back so keyboard navigation keeps working.
    const bool hadFocus = FInplaceEdit->Focused();
    FInplaceEdit->Hide();
    if (hadFocus && CanFocus())
      SetFocus();
  }
  Invalidate();
}

void TCustomGrid::updateText() {
  // Nothing is stored unless the text was modified. FUpdatingText blocks a second store made from
  // inside SetEditText.
  if (!FEditorMode || FInplaceEdit == nullptr || FUpdatingText || !FInplaceEdit->Modified())
    return;
  // No second store while SetEditText runs (it may move focus out of the editor).
  const QScopedValueRollback<bool> guard(FUpdatingText, true);
  const std::string text = FInplaceEdit->Text();
  // FOriginal takes the stored text, so a later Escape goes back to it and not to the older text.
  FInplaceEdit->FOriginal = text;
  // Modified is cleared before SetEditText, so a focus change inside it finds nothing left to
  // store.
  FInplaceEdit->SetModified(false);
  SetEditText(FCurrent.X, FCurrent.Y, text);
}

void TCustomGrid::layoutEditor() {
  if (FInplaceEdit == nullptr || !FEditorMode)
    return;
  const TRect r = CellRect(FCurrent.X, FCurrent.Y);
  // An empty cell rectangle hides the editor, but editor mode stays on.
  if (r.IsEmpty()) {
    FInplaceEdit->Hide();
    return;
  }
  FInplaceEdit->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  FInplaceEdit->Show();
}

} // namespace zyr
