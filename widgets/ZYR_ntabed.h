// The numeric table editor TNTabEd: a grid that shows and edits one
// TDataTable (Data) with its cell states, names, attributes, decimal places
// per column, scale types and nominal identifiers, following every change
// of the table through the table's events.
//
// Grid layout: grid row 0 holds the column names and grid column 0 the row
// names; grid column 1 shows the row attributes while AttribRowVisible,
// grid row 1 the column attributes while AttribColVisible. Table column c
// is grid column c + FColOffset, table row r grid row r + FRowOffset. The
// editor's own interface takes table indices (1-based, column first),
// except where it says "grid".
//
// "Repaint" here means Paint at once. Nothing is drawn and no change event
// fires while SuppressPaint or the editor's own suppression (held around
// its bulk operations) is on; the change events withheld under
// SuppressPaint fire once each when it is switched off.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "numerics/ZYR_datatable.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_Memo.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

class ZYRWIDGETS_EXPORT EZYRNTabedError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRNTabedError() override;
};

// Called for every data cell drawn (table coordinates); the handler may
// change the text, both colours and the font style.
using TBeforeRenderCellEvent =
    std::function<void(TObject *Sender, int32_t colix, int32_t rowix, std::string &Text,
                       TColor &ColorText, TColor &ColorBakg, TFontStyles &FontStyles)>;
// Just before one of the editor's context menus opens; the handler may
// change the menu.
using TBeforePopupEvent = std::function<void(TObject *Sender, TPopupMenu *PMenu)>;

class ZYRWIDGETS_EXPORT TNTabEd : public TCustomGrid {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, AutoAdvance, true)
  ZYR_PROP_ENUM_DEF(AutoAdvanceDir, zyr::zyrbase_enums::TOrientation, orVert)
  ZYR_PROP_DEF(BOOL, AttribRowVisible, true)
  ZYR_PROP_DEF(BOOL, AttribColVisible, false)
  ZYR_PROP_DEF(BOOL, BlockInternalPopup, false)
  ZYR_PROP_DEF(BOOL, CommentEditingAllowed, true)
  ZYR_PROP_DEF(STR, Comment, std::string())
  ZYR_PROP_DEF(COLOR, ColorBackground, clWindow)
  ZYR_PROP_DEF(COLOR, ColorFixed, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorNormal, 0x002000)
  ZYR_PROP_DEF(COLOR, ColorSelected, 0x404040)
  ZYR_PROP_DEF(COLOR, ColorMarkedA, 0x0000FF)
  ZYR_PROP_DEF(COLOR, ColorMarkedB, 0xFF0000)
  ZYR_PROP_DEF(COLOR, ColorMarkedBoth, 0xCC00BB)
  ZYR_PROP_DEF(COLOR, ColorRangeSelFG, 0x80552C)
  ZYR_PROP_DEF(COLOR, ColorRangeSelBG, 0xF8E8E0)
  ZYR_PROP_DEF(INT, DefaultColWidth, 64)
  ZYR_PROP_DEF(BOOL, BoldMarks, true)
  ZYR_PROP_DEF(BOOL, BoldSelHeads, true)
  ZYR_PROP_DEF(BOOL, ClipboardUseFullPrec, true)
  ZYR_PROP_DEF(INT, NomEditDropDownCount, 8)
  ZYR_PROP_DEF(INT, NrOfColumns, 3)
  ZYR_PROP_DEF(INT, NrOfRows, 4)
  ZYR_PROP(INT, LeftCol)
  ZYR_PROP(INT, TopRow)
  ZYR_PROP_DEF(INT, NumWidth, 1)
  ZYR_PROP_DEF(BOOL, DataReadOnly, false)
  ZYR_PROP_DEF(BOOL, OptimizeRowHeight, false)
  // The grid's own, published here.
  ZYR_PROP_DEF(INT, DefaultRowHeight, 24)
  ZYR_PROP_ENUM_DEF(DrawingStyle, zyr::inherited_enums::TGridDrawingStyle, gdsThemed)
  ZYR_PROP_DEF(COLOR, GradientStartColor, clWhite)
  ZYR_PROP_DEF(COLOR, GradientEndColor, clBtnFace)
  // The grid's options with editing on, as the editor starts: a form that
  // switches editing off stores it.
  ZYR_PROP_SET_DEF(Options, TGridOptions, zyr::grids_enums::TGridOption,
                   (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                 goRangeSelect, goEditing}))
  // The grid's own, read only: the scrolling columns and rows it shows whole.
  Q_PROPERTY(int VisibleColCount READ VisibleColCount STORED false)
  Q_PROPERTY(int VisibleRowCount READ VisibleRowCount STORED false)

public:
  // 3 columns x 4 rows of 0, names "C-n" and "R-n", 3 decimals per column,
  // the row-attribute column shown, the column-attribute row hidden.
  // EZYRNTabedError "failed to initialize table editor (out of memory)".
  explicit TNTabEd(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TNTabEd)
  // Frees Data when it is the editor's own; an outside table stays alive
  // with every handler the editor put on it removed.
  ~TNTabEd() override;

  // The table shown. Programs read and change it directly; replace it only
  // through AssignAnotherDataMatrix.
  TDataTable *Data = nullptr;

  // ---- layout ----
  int32_t NrOfColumns() const { return Data->NrOfColumns(); }
  void SetNrOfColumns(int32_t Value);
  int32_t NrOfRows() const { return Data->NrOfRows(); }
  void SetNrOfRows(int32_t Value);
  // Both counts in one resize of the table. A table whose grid (a column
  // and row per cell, and the headings) would hold more than
  // TControl::MaxPixels cells raises ERangeError before anything changes.
  void Redimension(int32_t NrCols, int32_t NrRows);
  bool AttribRowVisible() const { return FColOffset >= 1; }
  void SetAttribRowVisible(bool Value);
  bool AttribColVisible() const { return FRowOffset >= 1; }
  void SetAttribColVisible(bool Value);
  // Every column takes Value; then the row-name column 80 pixels and the
  // row-attribute column its own width.
  void SetDefaultColWidth(int32_t Value);
  // Index >= 1: table column; 0: the row names; negative: the row
  // attributes (0 while hidden; setting it while hidden does nothing).
  int32_t ColWidths(int32_t Index) const;
  void SetColWidths(int32_t Index, int32_t Value);
  // Table column (row) shown first after the fixed lines; the setter clamps
  // to 1..NrOfColumns (NrOfRows).
  int32_t LeftCol() const { return TCustomGrid::LeftCol() - FColOffset; }
  void SetLeftCol(int32_t Value);
  int32_t TopRow() const { return TCustomGrid::TopRow() - FRowOffset; }
  void SetTopRow(int32_t Value);
  // Field width given to the number formatting: 1..20, others ignored.
  int32_t NumWidth() const { return FNumWidth; }
  void SetNumWidth(int32_t Value);
  bool OptimizeRowHeight() const { return FOptRowHeight; }
  void SetOptimizeRowHeight(bool Value);
  // Sets the row's height to the text height of the font + Addon + 2 (at
  // least 8) and returns it. RowNr >= 1: table row; 0: the name row;
  // negative: the attribute row (only while shown).
  int32_t AutoRowHeight(int32_t RowNr, int32_t Addon);
  // Sets the column's width to its widest text + Addon + 8 (at least 4)
  // and returns it; ColNr as in ColWidths (-1 the attribute column).
  int32_t AutoColWidth(int32_t ColNr, bool IncludeHeader, int32_t Addon);

  // ---- behaviour ----
  bool AutoAdvance() const { return FAutoAdvance; }
  void SetAutoAdvance(bool Value) { FAutoAdvance = Value; }
  TOrientation AutoAdvanceDir() const { return FAutoAdvDir; }
  void SetAutoAdvanceDir(TOrientation Value) { FAutoAdvDir = Value; }
  bool DataReadOnly() const { return FReadOnly; }
  void SetDataReadOnly(bool Value);
  bool BlockInternalPopup() const { return FBlockIntPopup; }
  void SetBlockInternalPopup(bool Value) { FBlockIntPopup = Value; }
  bool CommentEditingAllowed() const { return FCommEdAllowed; }
  void SetCommentEditingAllowed(bool Value) { FCommEdAllowed = Value; }
  bool ClipboardUseFullPrec() const { return FClipUseFullPrec; }
  void SetClipboardUseFullPrec(bool Value) { FClipUseFullPrec = Value; }
  // Rows of the pick list of Nominal and Ordinal columns.
  int32_t NomEditDropDownCount() const { return FDropdownCount; }
  void SetNomEditDropDownCount(int32_t Value);
  bool SuppressPaint() const { return FSuppressPaint; }
  void SetSuppressPaint(bool Value);
  // The table's comment; control characters are dropped.
  std::string Comment() const { return Data->Comment(); }
  void SetComment(const std::string &Value);

  // ---- colours and styles ----
  TColor ColorBackground() const { return FColorBkgnd; }
  void SetColorBackground(TColor Value);
  TColor ColorFixed() const { return FColorFixed; }
  void SetColorFixed(TColor Value);
#define ZYR_NTE_COLOR(Name, Field)                                                             \
  TColor Name() const { return Field; }                                                        \
  void Set##Name(TColor Value) { setLayoutColor(Field, Value); }
  ZYR_NTE_COLOR(ColorNormal, FColorNormal)
  ZYR_NTE_COLOR(ColorSelected, FColorSelected)
  ZYR_NTE_COLOR(ColorMarkedA, FColorMarked1)
  ZYR_NTE_COLOR(ColorMarkedB, FColorMarked2)
  ZYR_NTE_COLOR(ColorMarkedBoth, FColorMarkedBoth)
  ZYR_NTE_COLOR(ColorRangeSelFG, FColorRngSelFG)
  ZYR_NTE_COLOR(ColorRangeSelBG, FColorRngSelBG)
#undef ZYR_NTE_COLOR
  bool BoldMarks() const { return FBoldMarks; }
  void SetBoldMarks(bool Value);
  bool BoldSelHeads() const { return FBoldSelHeads; }
  void SetBoldSelHeads(bool Value);

  // ---- cells (table coordinates) ----
  double Elem(int32_t ACol, int32_t ARow) const { return Data->GetElem(ACol, ARow); }
  void SetElem(int32_t ACol, int32_t ARow, double Value) { Data->SetElem(ACol, ARow, Value); }
  uint8_t CellState(int32_t ACol, int32_t ARow) const { return Data->GetCellState(ACol, ARow); }
  void SetCellState(int32_t ACol, int32_t ARow, uint8_t Value);
  bool ElemMarkedA(int32_t ACol, int32_t ARow) const;
  void SetElemMarkedA(int32_t ACol, int32_t ARow, bool Value);
  bool ElemMarkedB(int32_t ACol, int32_t ARow) const;
  void SetElemMarkedB(int32_t ACol, int32_t ARow, bool Value);
  bool IsNumber(int32_t ACol, int32_t ARow) const;
  bool IsEmpty(int32_t ACol, int32_t ARow) const;
  // Reports the state change without repainting.
  void SetIsEmpty(int32_t ACol, int32_t ARow, bool Value);

  // ---- headings ----
  TDTNameStr ColName(int32_t ColNr) const { return Data->GetColName(ColNr); }
  void SetColName(int32_t ColNr, const TDTNameStr &Value) { Data->SetColName(ColNr, Value); }
  TDTNameStr RowName(int32_t RowNr) const { return Data->GetRowName(RowNr); }
  void SetRowName(int32_t RowNr, const TDTNameStr &Value) { Data->SetRowName(RowNr, Value); }
  // The low byte of the table's attribute (the grid shows the full one).
  uint8_t ColAttrib(int32_t ColNr) const { return uint8_t(Data->GetColAttrib(ColNr)); }
  void SetColAttrib(int32_t ColNr, uint8_t Value) { Data->SetColAttrib(ColNr, Value); }
  uint8_t RowAttrib(int32_t RowNr) const { return uint8_t(Data->GetRowAttrib(RowNr)); }
  void SetRowAttrib(int32_t RowNr, uint8_t Value) { Data->SetRowAttrib(RowNr, Value); }
  // Decimal places of a column, -1..10 (-1: exponent form); 0 outside.
  int8_t Precision(int32_t ColNr) const;
  void SetPrecision(int32_t ColNr, int32_t Value);
  int32_t FindColIndex(const TDTNameStr &ColID) const;
  int32_t FindRowIndex(const TDTNameStr &RowID) const;

  // ---- structure ----
  void InsertRow(int32_t ix);
  void InsertColumn(int32_t ix);
  void RemoveRow(int32_t ix);
  void RemoveColumn(int32_t ix);
  void MirrorColumns();
  void MirrorRows();
  // Values 0, default names, attributes 0, 3 decimals per column.
  void Clear();
  void Fill(double Value) { Data->DataMatrix()->Fill(Value); }
  // Switches SuppressPaint off at the end, whatever it was before.
  int32_t FillMarkedCells(double Value, uint8_t Statemask);
  void InvertCellStates(uint8_t StateMask);
  void ExchangeMarkings();
  void MarkAllElemsA();
  void MarkAllElemsB();
  void UnMarkAllElems();
  int32_t NrOfMarkedDataA() const;
  int32_t NrOfMarkedDataB() const;
  bool IfRowMarked(int32_t row) const;
  bool IfColumnMarked(int32_t col) const;
  bool IfAnyMarked() const;

  // ---- sorting over the block LowCol..HighCol x LowRow..HighRow ----
  // The block follows the table's region rule (both bounds 0: the whole
  // dimension). Cells that hold no number sort last. With IncludeHeaders
  // the names, attributes, scale types and decimal places travel with the
  // columns (names and attributes with the rows).
  void SortCols(int32_t SortRowIx, bool Ascending, int32_t LowCol, int32_t LowRow,
                int32_t HighCol, int32_t HighRow, bool IncludeHeaders);
  void SortRows(int32_t SortColIx, bool Ascending, int32_t LowCol, int32_t LowRow,
                int32_t HighCol, int32_t HighRow, bool IncludeHeaders);
  // By attribute (by name); the headers always travel.
  void SortColAttributes(bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                         int32_t HighRow);
  void SortRowAttributes(bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                         int32_t HighRow);
  // Names compared byte by byte, or with ASCII letters of either case equal.
  void SortColNames(bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                    int32_t HighRow);
  void SortColNames(bool Ascending, bool IgnoreCase, int32_t LowCol, int32_t LowRow,
                    int32_t HighCol, int32_t HighRow);
  void SortRowNames(bool Ascending, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                    int32_t HighRow);
  void SortRowNames(bool Ascending, bool IgnoreCase, int32_t LowCol, int32_t LowRow,
                    int32_t HighCol, int32_t HighRow);

  // ---- other tables ----
  // Shows NewDTab (not owned) in place of the current table: an own table
  // is freed, the handlers move from an outside one to NewDTab. When an
  // outside table is destroyed first, the editor goes back to a table of
  // its own of the same size, holding 0. nullptr is ignored.
  void AssignAnotherDataMatrix(TDataTable *NewDTab);
  bool ExternalDataAssigned() const { return FExtMatAssigned; }
  // Size, values, states, names, attributes, scale types and identifiers
  // of ExtTab's table.
  void CopyContentsFrom(const TNTabEd *ExtTab);
  // The cell states alone; false (nothing copied) unless the sizes match.
  bool CopyCellStatesFrom(const TNTabEd *ExtTab);

  // ---- context menus ----
  // The data menu "PopupDTAction" (right click on a data cell) and the
  // heading menu "PopupHTAction" (right click on a name or attribute cell).
  TPopupMenu *DataMenu() const { return FPopupD; }
  TPopupMenu *HeadingMenu() const { return FPopupH; }
  // Bit i-1 enables item i (12 data items, 5 heading items); 0x7FFFFFFF
  // at creation. "Paste" stays disabled until a copy exists.
  int32_t PopupDMask() const { return FPopupDMask; }
  void SetPopupDMask(int32_t Value);
  int32_t PopupHMask() const { return FPopupHMask; }
  void SetPopupHMask(int32_t Value);
  // Item captions (at most 50 characters): data items 1..12, heading items
  // 1..5; both mark submenus (M) or both unmark submenus (U) items 1..4,
  // read from the type-A submenu. Outside the range: read empty, write
  // ignored.
  TDTNameStr PopupDCaptions(int32_t ix) const { return caption(ix, 1, 12, 0); }
  void SetPopupDCaptions(int32_t ix, const TDTNameStr &Value) { setCaption(ix, 1, 12, 0, Value); }
  TDTNameStr PopupHCaptions(int32_t ix) const { return caption(ix, 1, 5, 12); }
  void SetPopupHCaptions(int32_t ix, const TDTNameStr &Value) { setCaption(ix, 1, 5, 12, Value); }
  TDTNameStr PopupMCaptions(int32_t ix) const { return caption(ix, 1, 4, 17); }
  void SetPopupMCaptions(int32_t ix, const TDTNameStr &Value);
  TDTNameStr PopupUCaptions(int32_t ix) const { return caption(ix, 1, 4, 25); }
  void SetPopupUCaptions(int32_t ix, const TDTNameStr &Value);
  // PopupMenu (inherited): a menu of the program's own; a right click
  // opens it in place of the editor's menus.

  // ---- commands (each also reachable through the menus) ----
  // Marks A or B set or cleared on the selected range, on every row of the
  // selected columns, on every column of the selected rows, or everywhere.
  void PopupMenuClickMarkARange(TObject *Sender);
  void PopupMenuClickMarkAColumn(TObject *Sender);
  void PopupMenuClickMarkARow(TObject *Sender);
  void PopupMenuClickMarkAAll(TObject *Sender);
  void PopupMenuClickMarkBRange(TObject *Sender);
  void PopupMenuClickMarkBColumn(TObject *Sender);
  void PopupMenuClickMarkBRow(TObject *Sender);
  void PopupMenuClickMarkBAll(TObject *Sender);
  void PopupMenuClickUnMarkARange(TObject *Sender);
  void PopupMenuClickUnMarkAColumn(TObject *Sender);
  void PopupMenuClickUnMarkARow(TObject *Sender);
  void PopupMenuClickUnMarkAAll(TObject *Sender);
  void PopupMenuClickUnMarkBRange(TObject *Sender);
  void PopupMenuClickUnMarkBColumn(TObject *Sender);
  void PopupMenuClickUnMarkBRow(TObject *Sender);
  void PopupMenuClickUnMarkBAll(TObject *Sender);
  void PopupMenuClickUnMarkAll(TObject *Sender);
  // Selected cells: value 0 and a plain number.
  void PopupMenuClickClear(TObject *Sender);
  // Selected cells: the empty state toggled.
  void PopupMenuClickEmptyCells(TObject *Sender);
  // The selected block into the copy buffer and, as text (lines ended by
  // CR LF, cells led by a blank or a TAB, "####" for cells without a
  // number), onto the clipboard.
  void PopupMenuClickCopy(TObject *Sender);
  // The copy buffer (never the clipboard) at the selection's top-left cell.
  void PopupMenuClickPaste(TObject *Sender);
  // The numbers of the clipboard text at the selection's top-left cell.
  void PopupMenuClickExtClip(TObject *Sender);
  void PopupMenuClickEdit(TObject *Sender);
  void PopupMenuClickSelAll(TObject *Sender);
  // Opens the heading editor on the clicked cell.
  void PopupMenuClickChangeID(TObject *Sender);
  // Steps the clicked column's decimals 10, 9, .., 0, -1, 10 and opens the
  // heading menu again.
  void PopupMenuClickPrecision(TObject *Sender);
  void PopupMenuClickSelectCol(TObject *Sender);
  void PopupMenuClickSelectRow(TObject *Sender);
  // A new line before the clicked one, named "(...)".
  void PopupMenuClickInsertCol(TObject *Sender);
  void PopupMenuClickInsertRow(TObject *Sender);
  void PopupMenuClickDeleteCol(TObject *Sender);
  void PopupMenuClickDeleteRow(TObject *Sender);
  // Columns and rows of the block that PopupMenuClickExtClip would fill
  // from the clipboard text; false with 1 x 1 when it holds no number.
  bool GetClipMatrixSize(int32_t &NCols, int32_t &NRows);
  // The copy buffer and whether it holds a copy.
  const TDataTable *DataCopy() const { return FDataCopy.get(); }
  bool DataCopyAvail() const { return FDataCopyAvail; }
  // The in-place editors of headings and of the comment (hidden while not
  // in use).
  TEdit *HeadingEditor() const { return FHeadEdit; }
  TMemo *CommentEditor() const { return FCommentMemo; }
  bool HeadingEditorActive() const { return FHeadEdActive; }
  bool CommentEditorActive() const { return FCommentActive; }

  // ---- change reports (each fires only while nothing suppresses it) ----
  void ChangedData();
  void ChangedSetup();
  void ChangedHeading();
  void ChangedAttrib();
  void ChangedLayout();
  void ChangedCellStates();
  void ChangedSelection();

  // ---- events ----
  TNotifyEvent OnChange;
  TNotifyEvent OnChangeSetup;
  TNotifyEvent OnHeadingChanged;
  TNotifyEvent OnAttributeChanged;
  TNotifyEvent OnLayoutChanged;
  TNotifyEvent OnCellStateChanged;
  TNotifyEvent OnSelectionChanged;
  // After the grid scrolled; not suppressed.
  TNotifyEvent OnTopLeftChanged;
  // After the commands that paste or clear blocks; not suppressed.
  TNotifyEvent OnPaste;
  TOnPercentDoneEvent OnPercentDone;
  TBeforePopupEvent OnBeforePopup;
  TBeforeRenderCellEvent OnBeforeRenderCell;
  // Grid coordinates.
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;

  void Paint() override;
  uint32_t GetDlgCode() const override;

protected:
  void DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState) override;
  std::string GetEditText(int32_t ACol, int32_t ARow) override;
  void SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) override;
  TEditStyle GetEditStyle(int32_t ACol, int32_t ARow) override;
  TInplaceEdit *CreateEditor() override;
  void TopLeftChanged() override;
  void KeyDown(uint16_t &Key, TShiftState Shift) override;
  void KeyPress(char &Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // The wheel scrolls the rows (the current cell stays); at the first or
  // last row it is left to the parent.
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  // A context request that follows a right click which already opened a
  // menu or the comment editor (or closed it) opens nothing more.
  bool DoContextPopup(TPoint MousePos) override;
  void FontChanged() override;
  void Notification(TComponent *AComponent, TOperation Operation) override;

private:
  // Menu item table: 1..12 data menu, 13..17 heading menu, 18..21 and
  // 22..25 the mark submenus (A, B), 26..29 and 30..33 the unmark ones.
  static constexpr int32_t kMenuItems = 33;
  void buildMenus();
  TMenuItem *addItem(TMenuItem *Parent, int32_t Index, const std::string &Name,
                     const std::string &Caption, void (TNTabEd::*Command)(TObject *));
  TDTNameStr caption(int32_t ix, int32_t Lo, int32_t Hi, int32_t Base) const;
  void setCaption(int32_t ix, int32_t Lo, int32_t Hi, int32_t Base, const TDTNameStr &Value);
  // Right click at (X, Y) on grid cell Cell: the menu that belongs there.
  void contextClick(const TGridCoord &Cell, int32_t X, int32_t Y);
  void openDataMenu(int32_t X, int32_t Y);
  void openHeadingMenu();
  // The heading menu at the clicked cell, with the cell framed meanwhile.
  void popupHeadingMenuAtCell();
  void frameClickedCell();
  // The selection in table coordinates.
  TGridRect tableSelection() const;
  // Sets Set and clears Clear in every cell of the block (table
  // coordinates); reports once.
  void changeStates(const TGridRect &Block, uint8_t Set, uint8_t Clear, uint8_t Toggle);
  void markCommand(uint8_t Bit, bool Value, int Extent);
  // Selects the grid block from (Left, Top) over Cols x Rows, limited to
  // the table.
  void selectBlock(int32_t Left, int32_t Top, int32_t Cols, int32_t Rows);
  // Walks the clipboard text: Place(n, k, Value, IsNumber) for every cell.
  // False when no number was read.
  template <class F> static bool scanClipText(const std::string &Text, F &&Place);
  bool clipMatrixSize(const std::string &Text, int32_t &NCols, int32_t &NRows) const;
  // Inserts (named "(...)") or deletes the clicked column or row.
  void lineCommand(bool Column, bool Insert);
  void closeHeadingEditor(bool Apply);
  void openCommentEditor();
  void closeCommentEditor(bool Apply);

  // Holds the editor's own suppression for its lifetime.
  class InternalSuppress;
  // Switches SuppressPaint on for its lifetime, then back to what it was.
  class PaintSuppress;
  // Keeps the table's reporting events from reaching the editor's events
  // for its lifetime (the caller reports once itself).
  class TableMute;
  enum TChangeKind : uint8_t { ckData, ckSetup, ckHeading, ckAttrib, ckLayout, ckCellStates };

  bool suppressed() const { return FSuppressPaint || FInternSuppPaint > 0; }
  void repaint();
  void fitRowHeight();
  void report(TChangeKind Kind, const TNotifyEvent &Event);
  void hookTable(TDataTable *Table);
  void unhookTable(TDataTable *Table);
  void tableResized(int32_t OldColumns, int32_t NewColumns, int32_t NewRows);
  // ColCount, RowCount and the fixed lines from the table's size.
  void applyGridSize();
  void checkShown(const char *Property, int32_t Value, int64_t Cols, int64_t Rows) const;
  void resizeDecimals(int32_t OldColumns, int32_t NewColumns);
  void setLayoutColor(TColor &Field, TColor Value);
  // Shows or hides the column of row attributes (Rows false) or the row of
  // column attributes (Rows true).
  void setAttribLine(bool Rows, bool Value);
  void setBit(int32_t ACol, int32_t ARow, uint8_t Bit, bool Value);
  void markAll(uint8_t Set, uint8_t Clear);
  int32_t countMarked(uint8_t Bit) const;
  bool isDataCell(int32_t ACol, int32_t ARow) const {
    return ACol > FColOffset && ARow > FRowOffset;
  }
  // The texts of a data cell as drawn and as edited.
  std::string cellText(int32_t c, int32_t r) const;
  std::string editText(int32_t c, int32_t r) const;
  void drawHeadingCell(int32_t ACol, int32_t ARow, TRect R);
  void drawCorner(const TRect &R);
  // Redraws the position text of the corner at once and invalidates.
  void redrawCorner();
  // After a wheel step: the corner, the selection report and a repaint;
  // returns Done.
  bool wheelStep(bool Done);
  void setEditing(bool Value);
  // Sorting: orders the lines Low..High of one dimension by Keys (one per
  // line, NaN last) inside the block; see ZYR_ntabed_sort.cpp.
  void sortLines(bool Columns, std::vector<double> Keys, int32_t KeyLine, bool Ascending,
                 int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                 bool WithHeaders);
  void sortByValues(bool Columns, int32_t KeyIx, bool Ascending, int32_t LowCol, int32_t LowRow,
                    int32_t HighCol, int32_t HighRow, bool WithHeaders);
  void sortByNames(bool Columns, bool Ascending, bool IgnoreCase, int32_t LowCol, int32_t LowRow,
                   int32_t HighCol, int32_t HighRow);
  void sortByAttributes(bool Columns, bool Ascending, int32_t LowCol, int32_t LowRow,
                        int32_t HighCol, int32_t HighRow);
  void tableSortExchange(uint8_t ExchgWhat, int32_t Index1, int32_t Index2);

  std::unique_ptr<TDataTable> FOwnData;
  TPopupMenu *FPopupD = nullptr;
  TPopupMenu *FPopupH = nullptr;
  std::array<TMenuItem *, kMenuItems + 1> FMenuItems{};
  int32_t FPopupDMask = 0x7FFFFFFF;
  int32_t FPopupHMask = 0x7FFFFFFF;
  std::unique_ptr<TDataTable> FDataCopy;
  bool FDataCopyAvail = false;
  TEdit *FHeadEdit = nullptr;
  bool FHeadEdActive = false;
  TMemo *FCommentMemo = nullptr;
  bool FCommentActive = false;
  bool FAutoAdvance = true;
  TOrientation FAutoAdvDir = orVert;
  TGridRect FOldSel{-1, -1, -1, -1};
  int32_t FClassColWidth = 32;
  bool FOptRowHeight = false;
  int32_t FColOffset = 1;
  int32_t FRowOffset = 0;
  std::vector<int8_t> FDecP;
  bool FClipUseFullPrec = true;
  bool FExtMatAssigned = false;
  int32_t FNumWidth = 1;
  bool FSortIncludeHd = false;
  bool FSuppressPaint = false;
  int32_t FInternSuppPaint = 0;
  int32_t FTableMute = 0;
  // Change kinds withheld while SuppressPaint was on (bit per TChangeKind).
  uint8_t FPending = 0;
  bool FBlockIntPopup = false;
  bool FCommEdAllowed = true;
  bool FReadOnly = false;
  TColor FColorBkgnd = clWindow;
  TColor FColorFixed = clBtnFace;
  TColor FColorNormal = 0x002000;
  TColor FColorMarked1 = 0x0000FF;
  TColor FColorMarked2 = 0xFF0000;
  TColor FColorMarkedBoth = 0xCC00BB;
  TColor FColorSelected = 0x404040;
  TColor FColorRngSelFG = 0x80552C;
  TColor FColorRngSelBG = 0xF8E8E0;
  bool FBoldSelHeads = true;
  bool FBoldMarks = true;
  int32_t FDropdownCount = 8;
  // The last click inside the grid (client coordinates; -1 none yet) and
  // the grid cell it hit.
  int32_t FLastClickX = -1;
  int32_t FLastClickY = -1;
  TGridCoord FClickedCell{-1, -1};
  // The last right click opened a menu or the comment editor, or closed
  // that editor: the context request it makes is answered.
  bool FContextAnswered = false;
  // While a sort runs: the saved values of the key line, exchanged along.
  std::vector<double> *FSortKeySave = nullptr;
  int32_t FSortKeyLow = 0;
  bool FSortMoved = false;
};

} // namespace zyr
