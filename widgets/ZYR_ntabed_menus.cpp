// The table editor's context menus and the commands they run: marks, empty
// states, selection, headings, precision and the line structure; the
// heading and comment editors.
#include <algorithm>
#include <cmath>

#include "base/ZYR_stringl.h"
#include "numerics/ZYR_datatable_p.h"
#include "platform/ZYP_Resources.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_ntabed_p.h"

namespace zyr {

namespace {
// Captions read or set through caption and setCaption are cut to this many characters.
constexpr int32_t kCaptionLen = 50;
// Captions of the four sub-items under each mark and unmark item. Their order matches the Extent
// values 0 to 3 of markCommand.
const char *const kExtentCaptions[4] = {"Range", "Column", "Row", "All"};
// Item numbers of the data menu.
enum : int32_t { kPaste = 8, kReadOnly = 9 };
} // namespace

// ---- building ----------------------------------------------------------------------------

TMenuItem *TNTabEd::addItem(TMenuItem *Parent, int32_t Index, const std::string &Name,
                            const std::string &Caption, void (TNTabEd::*Command)(TObject *)) {
  auto *item = new TMenuItem(nullptr); // freed by its parent item
  item->SetName(Name);
  item->SetCaption(Caption);
  // A null Command leaves OnClick unset. Data items 1 to 4 are built this way and only open their
  // sub-menus.
  if (Command != nullptr)
    item->OnClick = [this, Command](TObject *Sender) { (this->*Command)(Sender); };
  Parent->Add(item);
  // FMenuItems is indexed by Index: 1 to 12 are the data menu, 13 to 17 the heading menu, and 18
  // to 33 the mark and unmark sub-items, four per parent.
  FMenuItems[size_t(Index)] = item;
  return item;
}

void TNTabEd::buildMenus() {
  using Cmd = void (TNTabEd::*)(TObject *);
  // Both popups are created with this editor as their owner.
  FPopupD = new TPopupMenu(this);
  FPopupD->SetName("PopupDTAction");
  FPopupH = new TPopupMenu(this);
  FPopupH->SetName("PopupHTAction");
  // Rows follow data items 1 to 4 (mark A, mark B, unmark A, unmark B); columns follow the extents
  // range, column, row and all.
  static const Cmd kExtent[4][4] = {
      {&TNTabEd::PopupMenuClickMarkARange, &TNTabEd::PopupMenuClickMarkAColumn,
       &TNTabEd::PopupMenuClickMarkARow, &TNTabEd::PopupMenuClickMarkAAll},
      {&TNTabEd::PopupMenuClickMarkBRange, &TNTabEd::PopupMenuClickMarkBColumn,
       &TNTabEd::PopupMenuClickMarkBRow, &TNTabEd::PopupMenuClickMarkBAll},
      {&TNTabEd::PopupMenuClickUnMarkARange, &TNTabEd::PopupMenuClickUnMarkAColumn,
       &TNTabEd::PopupMenuClickUnMarkARow, &TNTabEd::PopupMenuClickUnMarkAAll},
      {&TNTabEd::PopupMenuClickUnMarkBRange, &TNTabEd::PopupMenuClickUnMarkBColumn,
       &TNTabEd::PopupMenuClickUnMarkBRow, &TNTabEd::PopupMenuClickUnMarkBAll}};
  static const char *const kSubNames[4] = {"M1It", "M2It", "U1It", "U2It"};
  static const char *const kData[12] = {"Mark as type A", "Mark as type B", "Unmark type A",
                                        "Unmark type B", "Unmark All", "Clear", "Copy", "Paste",
                                        "Data Read-Only", "Extract from Clipboard", "Select All",
                                        "Toggle Empty State"};
  static const Cmd kDataCmd[12] = {nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   &TNTabEd::PopupMenuClickUnMarkAll,
                                   &TNTabEd::PopupMenuClickClear,
                                   &TNTabEd::PopupMenuClickCopy,
                                   &TNTabEd::PopupMenuClickPaste,
                                   &TNTabEd::PopupMenuClickEdit,
                                   &TNTabEd::PopupMenuClickExtClip,
                                   &TNTabEd::PopupMenuClickSelAll,
                                   &TNTabEd::PopupMenuClickEmptyCells};
  // Item i lands in FMenuItems[i], so kPaste and kReadOnly name the "Paste" and "Data Read-Only"
  // entries. Sub-item j of item i goes to slot 17 + 4*(i-1) + j; for example "Unmark type B" /
  // "All" is 17 + 12 + 4 = 33.
  for (int32_t i = 1; i <= 12; ++i) {
    TMenuItem *item =
        addItem(FPopupD->Items(), i, "DIt" + std::to_string(i), kData[i - 1], kDataCmd[i - 1]);
    if (i <= 4)
      for (int32_t j = 1; j <= 4; ++j)
        addItem(item, 17 + 4 * (i - 1) + j, kSubNames[i - 1] + std::to_string(j),
                kExtentCaptions[j - 1], kExtent[i - 1][j - 1]);
  }
  // Paste starts disabled. SetPopupDMask and openDataMenu enable it only once a copy is available.
  FMenuItems[kPaste]->SetEnabled(false);
  static const char *const kHead[5] = {"Edit Heading", "Change Precision", "Select..",
                                       "Insert..", "Delete.."};
  static const Cmd kHeadCmd[5] = {&TNTabEd::PopupMenuClickChangeID,
                                  &TNTabEd::PopupMenuClickPrecision,
                                  &TNTabEd::PopupMenuClickSelectCol,
                                  &TNTabEd::PopupMenuClickInsertCol,
                                  &TNTabEd::PopupMenuClickDeleteCol};
  // Heading items take slots 13 to 17. openHeadingMenu later rebinds slots 15 to 17 to row or
  // column commands.
  for (int32_t i = 1; i <= 5; ++i)
    addItem(FPopupH->Items(), 12 + i, "HIt" + std::to_string(i), kHead[i - 1], kHeadCmd[i - 1]);

  // The heading editor is a hidden child edit, which PopupMenuClickChangeID shows over the clicked
  // heading.
  FHeadEdit = new TEdit(this);
  FHeadEdit->SetVisible(false);
  FHeadEdit->SetParent(this);
  // Enter applies and Escape discards. Key is set to 0 so the edit does not go on to handle the
  // key itself.
  FHeadEdit->OnKeyPress = [this](TObject *, char &Key) {
    if (Key == '\r' || Key == 27) {
      const bool apply = Key == '\r';
      Key = 0;
      closeHeadingEditor(apply);
    }
  };
  // The comment box works the same way: it stays hidden until openCommentEditor, and Enter (store)
  // or Escape (discard) closes it.
  FCommentMemo = new TMemo(this);
  FCommentMemo->SetVisible(false);
  FCommentMemo->SetParent(this);
  FCommentMemo->OnKeyPress = [this](TObject *, char &Key) {
    if (Key == '\r' || Key == 27) {
      const bool apply = Key == '\r';
      Key = 0;
      closeCommentEditor(apply);
    }
  };
}

// ---- masks and captions --------------------------------------------------------------------

void TNTabEd::SetPopupDMask(int32_t Value) {
  FPopupDMask = Value;
  // Bit i-1 of Value enables data item i. For example, 0x0FFF enables all twelve, and 0x0FF7
  // enables all but item 4, "Unmark type B".
  for (int32_t i = 1; i <= 12; ++i) {
    bool on = (Value & (1 << (i - 1))) != 0;
    // Nothing to paste before the first copy.
    if (i == kPaste)
      on = on && FDataCopyAvail && !FReadOnly;
    FMenuItems[size_t(i)]->SetEnabled(on);
  }
  ChangedSetup();
}

void TNTabEd::SetPopupHMask(int32_t Value) {
  FPopupHMask = Value;
  // Bit i-1 of Value enables heading item i (slot 12 + i). openHeadingMenu narrows items 2, 4 and
  // 5 further each time the menu opens.
  for (int32_t i = 1; i <= 5; ++i)
    FMenuItems[size_t(12 + i)]->SetEnabled((Value & (1 << (i - 1))) != 0);
  ChangedSetup();
}

// Gives an empty name for ix outside Lo..Hi; otherwise gives the caption of slot Base + ix, cut to
// kCaptionLen.
TDTNameStr TNTabEd::caption(int32_t ix, int32_t Lo, int32_t Hi, int32_t Base) const {
  if (ix < Lo || ix > Hi)
    return TDTNameStr();
  return LeftChars(FMenuItems[size_t(Base + ix)]->Caption(), kCaptionLen);
}

void TNTabEd::setCaption(int32_t ix, int32_t Lo, int32_t Hi, int32_t Base,
                         const TDTNameStr &Value) {
  if (ix >= Lo && ix <= Hi)
    FMenuItems[size_t(Base + ix)]->SetCaption(LeftChars(Value, kCaptionLen));
}

void TNTabEd::SetPopupMCaptions(int32_t ix, const TDTNameStr &Value) {
  // For ix 1 to 4, the same caption goes to extent ix under both "Mark as type A" (slots 18 to 21)
  // and "Mark as type B" (slots 22 to 25); for example, ix 2 renames slots 19 and 23. An ix out of
  // range changes nothing.
  setCaption(ix, 1, 4, 17, Value);
  setCaption(ix, 1, 4, 21, Value);
}

void TNTabEd::SetPopupUCaptions(int32_t ix, const TDTNameStr &Value) {
  // Same as SetPopupMCaptions, for the unmark sub-menus: slots 26 to 29 (type A) and 30 to 33
  // (type B).
  setCaption(ix, 1, 4, 25, Value);
  setCaption(ix, 1, 4, 29, Value);
}

// ---- opening -----------------------------------------------------------------------------

void TNTabEd::contextClick(const TGridCoord &Cell, int32_t X, int32_t Y) {
  // A popup menu assigned to the control takes precedence over the built-in menus and opens at the
  // click. FContextAnswered tells DoContextPopup that this click has already been answered.
  if (TPopupMenu *own = PopupMenu()) {
    const TPoint p = ClientToScreen(TPoint(X, Y));
    FContextAnswered = true;
    own->SetPopupComponent(this);
    own->Popup(p.X, p.Y);
    return;
  }
  // Negative coordinates mean the click hit no cell.
  if (FBlockIntPopup || Cell.X < 0 || Cell.Y < 0)
    return;
  if (Cell.X == 0 && Cell.Y == 0) {
    if (FCommEdAllowed) {
      FContextAnswered = true;
      openCommentEditor();
    }
    return;
  }
  // Data cells open the data menu. Other cells open the heading menu only if they lie right of the
  // row-heading columns or below the column-heading rows, so a cell such as (0, 1) with one
  // attribute line opens nothing.
  if (isDataCell(Cell.X, Cell.Y)) {
    FContextAnswered = true;
    openDataMenu(X, Y);
  } else if (Cell.X > FColOffset || Cell.Y > FRowOffset) {
    FContextAnswered = true;
    openHeadingMenu();
  }
}

bool TNTabEd::DoContextPopup(TPoint MousePos) {
  // The request of a right click arrives after the press that answered it;
  // the menu key's request (-1, -1) never follows a press.
  const bool answered = FContextAnswered;
  // The flag is cleared on every request, so one answered click can swallow at most one later
  // request.
  FContextAnswered = false;
  if (answered && MousePos != TPoint(-1, -1))
    return true;
  return TCustomGrid::DoContextPopup(MousePos);
}

void TNTabEd::openDataMenu(int32_t X, int32_t Y) {
  // The read-only item's glyph shows a checked or an empty box, following FReadOnly.
  TBitmap *glyph = FMenuItems[kReadOnly]->Bitmap();
  glyph->LoadFromResourceName(FReadOnly ? "CHECKEDBOX" : "EMPTYBOX");
  glyph->SetTransparent(true); // the corners' colour is left out
  // Paste follows the read-only state only when a copy exists and mask bit kPaste-1 allows it.
  // Otherwise it keeps the state SetPopupDMask left.
  if (FDataCopyAvail && (FPopupDMask & (1 << (kPaste - 1))) != 0)
    FMenuItems[kPaste]->SetEnabled(!FReadOnly);
  // Handlers can still change the items here, before the menu shows.
  if (OnBeforePopup)
    OnBeforePopup(this, FPopupD);
  // The menu opens 10 px right of and 20 px above the click, converted to screen coordinates.
  const TPoint p = ClientToScreen(TPoint(X + 10, Y - 20));
  FPopupD->Popup(p.X, p.Y);
}

void TNTabEd::openHeadingMenu() {
  // True for a column heading (right of the row headings), false for a row heading.
  const bool column = FClickedCell.X > FColOffset;
  // "Change Precision" applies only to columns. With its mask bit clear, it stays disabled as
  // SetPopupHMask left it.
  if ((FPopupHMask & 2) != 0)
    FMenuItems[14]->SetEnabled(column);
  FMenuItems[15]->SetEnabled((FPopupHMask & 4) != 0);
  // Insert and delete are also disabled while the data are read-only.
  FMenuItems[16]->SetEnabled((FPopupHMask & 8) != 0 && !FReadOnly);
  FMenuItems[17]->SetEnabled((FPopupHMask & 16) != 0 && !FReadOnly);
  using Cmd = void (TNTabEd::*)(TObject *);
  const char *const captions[2][3] = {{"Select Row", "Insert Row", "Delete Row"},
                                      {"Select Column", "Insert Column", "Delete Column"}};
  const Cmd commands[2][3] = {{&TNTabEd::PopupMenuClickSelectRow, &TNTabEd::PopupMenuClickInsertRow,
                               &TNTabEd::PopupMenuClickDeleteRow},
                              {&TNTabEd::PopupMenuClickSelectCol, &TNTabEd::PopupMenuClickInsertCol,
                               &TNTabEd::PopupMenuClickDeleteCol}};
  // On each opening, slots 15 to 17 get the row or the column caption and command, indexed by
  // column (0 for row, 1 for column). The same three items thus serve both kinds of heading.
  for (int32_t i = 0; i < 3; ++i) {
    TMenuItem *item = FMenuItems[size_t(15 + i)];
    item->SetCaption(captions[column][i]);
    const Cmd cmd = commands[column][i];
    item->OnClick = [this, cmd](TObject *Sender) { (this->*cmd)(Sender); };
  }
  popupHeadingMenuAtCell();
}

void TNTabEd::frameClickedCell() {
  const TRect r = CellRect(FClickedCell.X, FClickedCell.Y);
  // No frame is drawn when CellRect is empty for the clicked cell.
  if (r.IsEmpty())
    return;
  // A paint still pending would draw over the frame.
  Update();
  TCanvas *k = Canvas();
  const TPenMode mode = k->Pen()->Mode();
  const TBrushStyle style = k->Brush()->Style();
  // pmNot inverts the pixels under the pen, so drawing the same rectangle twice restores them. The
  // old pen mode and brush style are put back for later drawing.
  k->Pen()->SetMode(pmNot);
  k->Brush()->SetStyle(bsClear);
  k->Rectangle(r);
  k->Pen()->SetMode(mode);
  k->Brush()->SetStyle(style);
}

void TNTabEd::popupHeadingMenuAtCell() {
  const TRect r = CellRect(FClickedCell.X, FClickedCell.Y);
  // The frame marks the heading while its menu is open.
  frameClickedCell();
  if (OnBeforePopup)
    OnBeforePopup(this, FPopupH);
  const TPoint p = ClientToScreen(TPoint(r.Left + 20, r.Top + 20));
  FPopupH->Popup(p.X, p.Y);
  // The frame is drawn a second time, which takes it away again.
  frameClickedCell();
}

// ---- marks and states ----------------------------------------------------------------------

void TNTabEd::changeStates(const TGridRect &Block, uint8_t Set, uint8_t Clear, uint8_t Toggle) {
  {
    // Both guards count up here and down at the end of the block, so repaint and ChangedCellStates
    // below run once, after the guards are gone.
    InternalSuppress hold(this);
    TableMute mute(this);
    for (int32_t c = Block.Left; c <= Block.Right; ++c)
      for (int32_t r = Block.Top; r <= Block.Bottom; ++r) {
        const uint8_t s = Data->GetCellState(c, r);
        // Set is applied first, then Clear, then Toggle, so a bit in both Set and Clear ends up
        // cleared. For example, toggling dtsEmpty on a cell holding only dtsMarkA gives dtsMarkA |
        // dtsEmpty.
        Data->SetCellState(c, r, uint8_t(((s | Set) & ~Clear) ^ Toggle));
      }
  }
  repaint();
  ChangedCellStates();
}

// Extent: 0 range, 1 the selected columns, 2 the selected rows, 3 all.
void TNTabEd::markCommand(uint8_t Bit, bool Value, int Extent) {
  // Starts from the selection in table coordinates; extents 1 to 3 widen it. For example, columns
  // 2 to 3 and rows 4 to 5 with Extent 1 become columns 2 to 3 and rows 1 to NrOfRows().
  TGridRect b = tableSelection();
  if (Extent == 1 || Extent == 3) {
    b.Top = 1;
    b.Bottom = NrOfRows();
  }
  if (Extent == 2 || Extent == 3) {
    b.Left = 1;
    b.Right = NrOfColumns();
  }
  // Value true sets Bit and false clears it; nothing is toggled.
  changeStates(b, Value ? Bit : 0, Value ? 0 : Bit, 0);
}

// Each use defines one handler, PopupMenuClick<Name>. The sixteen uses match the kExtent table of
// buildMenus.
#define ZYR_NTE_MARK(Name, Bit, Value, Extent)                                                   \
  void TNTabEd::PopupMenuClick##Name(TObject *) { markCommand(Bit, Value, Extent); }
ZYR_NTE_MARK(MarkARange, dtsMarkA, true, 0)
ZYR_NTE_MARK(MarkAColumn, dtsMarkA, true, 1)
ZYR_NTE_MARK(MarkARow, dtsMarkA, true, 2)
ZYR_NTE_MARK(MarkAAll, dtsMarkA, true, 3)
ZYR_NTE_MARK(MarkBRange, dtsMarkB, true, 0)
ZYR_NTE_MARK(MarkBColumn, dtsMarkB, true, 1)
ZYR_NTE_MARK(MarkBRow, dtsMarkB, true, 2)
ZYR_NTE_MARK(MarkBAll, dtsMarkB, true, 3)
ZYR_NTE_MARK(UnMarkARange, dtsMarkA, false, 0)
ZYR_NTE_MARK(UnMarkAColumn, dtsMarkA, false, 1)
ZYR_NTE_MARK(UnMarkARow, dtsMarkA, false, 2)
ZYR_NTE_MARK(UnMarkAAll, dtsMarkA, false, 3)
ZYR_NTE_MARK(UnMarkBRange, dtsMarkB, false, 0)
ZYR_NTE_MARK(UnMarkBColumn, dtsMarkB, false, 1)
ZYR_NTE_MARK(UnMarkBRow, dtsMarkB, false, 2)
ZYR_NTE_MARK(UnMarkBAll, dtsMarkB, false, 3)
#undef ZYR_NTE_MARK

void TNTabEd::PopupMenuClickUnMarkAll(TObject *) {
  {
    InternalSuppress hold(this);
    TableMute mute(this);
    // Uses the same guard bracketing as changeStates, with the table doing the unmarking.
    Data->UnmarkAllCells();
  }
  repaint();
  ChangedCellStates();
}

// Sets every selected cell to 0 and its state to 0, which also removes the marks and the empty and
// not-a-number states.
void TNTabEd::PopupMenuClickClear(TObject *) {
  const TGridRect b = tableSelection();
  {
    InternalSuppress hold(this);
    TableMute mute(this);
    for (int32_t c = b.Left; c <= b.Right; ++c)
      for (int32_t r = b.Top; r <= b.Bottom; ++r) {
        Data->SetElem(c, r, 0.0);
        Data->SetCellState(c, r, 0);
      }
  }
  repaint();
  // OnPaste is fired for a clear as well.
  if (OnPaste)
    OnPaste(this);
  ChangedData();
  ChangedCellStates();
}

void TNTabEd::PopupMenuClickEmptyCells(TObject *) {
  // Toggle only: in a mixed selection each cell flips on its own, so empty cells become filled and
  // filled ones become empty.
  changeStates(tableSelection(), 0, 0, dtsEmpty);
}

// The "Data Read-Only" item flips the editor's read-only mode.
void TNTabEd::PopupMenuClickEdit(TObject *) { SetDataReadOnly(!FReadOnly); }

// ---- selection -----------------------------------------------------------------------------

void TNTabEd::PopupMenuClickSelAll(TObject *) {
  // Grid coordinates: from the first data column and row up to the grid's last column and row.
  SetSelection(TGridRect{FColOffset + 1, FRowOffset + 1, ColCount() - 1, RowCount() - 1});
  repaint();
  ChangedSelection();
}

void TNTabEd::PopupMenuClickSelectCol(TObject *) {
  // Clicks on row headings have no column to select.
  if (FClickedCell.X <= FColOffset)
    return;
  SetSelection(TGridRect{FClickedCell.X, FRowOffset + 1, FClickedCell.X, RowCount() - 1});
  repaint();
  ChangedSelection();
}

void TNTabEd::PopupMenuClickSelectRow(TObject *) {
  // Likewise, clicks on column headings have no row to select.
  if (FClickedCell.Y <= FRowOffset)
    return;
  SetSelection(TGridRect{FColOffset + 1, FClickedCell.Y, ColCount() - 1, FClickedCell.Y});
  repaint();
  ChangedSelection();
}

// ---- structure -----------------------------------------------------------------------------

void TNTabEd::lineCommand(bool Column, bool Insert) {
  // Turns the grid index of the clicked heading into a table index.
  const int32_t ix = Column ? FClickedCell.X - FColOffset : FClickedCell.Y - FRowOffset;
  const int32_t count = Column ? NrOfColumns() : NrOfRows();
  // Headings out of range are ignored. Deleting is refused when only one line is left, so the
  // table keeps at least one column and one row.
  if (ix < 1 || ix > count || (!Insert && count < 2))
    return;
  {
    InternalSuppress hold(this);
    if (!Insert) {
      Column ? RemoveColumn(ix) : RemoveRow(ix);
    } else {
      TableMute mute(this);
      Column ? InsertColumn(ix) : InsertRow(ix);
      // The new line is named "(...)".
      Column ? Data->SetColName(ix, "(...)") : Data->SetRowName(ix, "(...)");
    }
  }
  // Insertion reports ChangedHeading and repaints; deletion reports ChangedSetup.
  if (Insert) {
    ChangedHeading();
    repaint();
  } else {
    ChangedSetup();
  }
}

void TNTabEd::PopupMenuClickInsertCol(TObject *) { lineCommand(true, true); }
void TNTabEd::PopupMenuClickInsertRow(TObject *) { lineCommand(false, true); }
void TNTabEd::PopupMenuClickDeleteCol(TObject *) { lineCommand(true, false); }
void TNTabEd::PopupMenuClickDeleteRow(TObject *) { lineCommand(false, false); }

// ---- headings ------------------------------------------------------------------------------

void TNTabEd::PopupMenuClickPrecision(TObject *) {
  const int32_t c = FClickedCell.X - FColOffset;
  if (c < 1 || c > NrOfColumns())
    return;
  // Each click takes one decimal place off, and a negative value wraps to 10. Starting from 2
  // places, the steps are 1, 0, -1, then 10.
  const int32_t d = Precision(c);
  SetPrecision(c, d >= 0 ? d - 1 : 10);
  // Opened again so that the user can step on.
  popupHeadingMenuAtCell();
  ChangedLayout();
}

void TNTabEd::PopupMenuClickChangeID(TObject *) {
  const TGridCoord g = FClickedCell;
  // Negative cells and the corner block (both indexes inside the offsets) have no heading to edit.
  if (g.X < 0 || g.Y < 0 || (g.X <= FColOffset && g.Y <= FRowOffset))
    return;
  const TRect r = CellRect(g.X, g.Y);
  std::string text;
  if (g.X > FColOffset) {
    const int32_t c = g.X - FColOffset;
    // With one attribute line (FRowOffset == 1), row 1 of a column heading is the attribute, shown
    // as a number, and row 0 is the name. Row headings follow the same rule with FColOffset.
    text = FRowOffset == 1 && g.Y == 1 ? std::to_string(Data->GetColAttrib(c)) : Data->GetColName(c);
  } else {
    const int32_t row = g.Y - FRowOffset;
    text = FColOffset == 1 && g.X == 1 ? std::to_string(Data->GetRowAttrib(row))
                                       : Data->GetRowName(row);
  }
  // The edit keeps its own size and sits 30 px right of and 5 px below the cell's top left corner.
  FHeadEdit->SetBounds(r.Left + 30, r.Top + 5, FHeadEdit->Width(), FHeadEdit->Height());
  FHeadEdit->SetText(text);
  FHeadEdit->Show();
  FHeadEdit->SetFocus();
  // While this flag is set, MouseDown ignores grid clicks, so FClickedCell stays on the cell being
  // edited until closeHeadingEditor runs.
  FHeadEdActive = true;
}

void TNTabEd::closeHeadingEditor(bool Apply) {
  // Closing a second time does nothing.
  if (!FHeadEdActive)
    return;
  FHeadEdit->Hide();
  FHeadEdActive = false;
  Invalidate();
  // Escape hides the edit without storing or reporting anything.
  if (!Apply)
    return;
  const TGridCoord g = FClickedCell;
  const bool column = g.X > FColOffset;
  // Uses the same attribute test as PopupMenuClickChangeID, on the same FClickedCell.
  const bool attrib = column ? FRowOffset == 1 && g.Y == 1 : FColOffset == 1 && g.X == 1;
  const int32_t ix = column ? g.X - FColOffset : g.Y - FRowOffset;
  const std::string text = FHeadEdit->Text();
  if (attrib) {
    // A comma is accepted as the decimal separator, as in cell editing.
    std::string t = Trim(text);
    std::replace(t.begin(), t.end(), ',', '.');
    double v = 0;
    int code = 1;
    if (!t.empty())
      Val(t, v, code);
    // Text that is not a number leaves the attribute unchanged and skips ChangedHeading.
    if (code != 0 || std::isnan(v))
      return;
    // Clamped to 0..255 and rounded to the nearest integer: "300" gives 255, "-4" gives 0 and
    // "2,6" gives 3. Under the default rounding mode, "12.5" gives 12.
    const int32_t a = int32_t(std::nearbyint(std::clamp(v, 0.0, 255.0)));
    {
      TableMute mute(this);
      if (column)
        Data->SetColAttrib(ix, a);
      else
        Data->SetRowAttrib(ix, a);
    }
    repaint();
    ChangedAttrib();
  } else {
    // The table keeps the first 50 characters.
    if (column)
      SetColName(ix, text);
    else
      SetRowName(ix, text);
  }
  // Reached for names and for valid attributes alike.
  ChangedHeading();
}

// ---- comment -------------------------------------------------------------------------------

void TNTabEd::openCommentEditor() {
  // The box starts right of the row-heading column, runs to 20 px short of the right edge (its
  // width never goes negative) and is 80 px tall at the top.
  const int32_t left = TCustomGrid::ColWidths(0);
  FCommentMemo->SetBounds(left, 0, std::max(0, Width() - left - 20), 80);
  FCommentMemo->SetText(Data->Comment());
  FCommentMemo->SetColor(kCommentBrush);
  FCommentMemo->Font()->SetColor(kCommentFont);
  FCommentMemo->Show();
  FCommentMemo->SetFocus();
  // This flag lets MouseDown close the box on a corner click and lets drawCorner show "Comment:".
  FCommentActive = true;
  // The corner says "Comment:" while the box is open.
  redrawCorner();
}

void TNTabEd::closeCommentEditor(bool Apply) {
  if (!FCommentActive)
    return;
  // Only Apply stores the text, under TableMute, and reports ChangedData. Escape and corner clicks
  // drop the edits.
  if (Apply) {
    {
      TableMute mute(this);
      Data->SetFComment(FCommentMemo->Text());
    }
    ChangedData();
  }
  FCommentMemo->Hide();
  FCommentActive = false;
  redrawCorner();
}

} // namespace zyr
