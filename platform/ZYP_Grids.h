// Grids: TCustomGrid (the cell layout, selection, scrolling, keyboard and
// mouse navigation and in-place editing without any cell content),
// TCustomDrawGrid/TDrawGrid (cells drawn by OnDrawCell) and TStringGrid
// (a text per cell).
//
// The grid draws itself with its Canvas: Paint prepares the canvas for each
// visible cell (brush and font by the cell's state, background filled when
// DefaultDrawing is on) and calls DrawCell, so descendants and OnDrawCell
// paint cells pixel by pixel. Grid lines are GridLineWidth pixels to the
// right of and below every cell; CellRect leaves them out.
//
// Cell coordinates are 0-based (column, row); the first FixedCols columns
// and FixedRows rows stay in place while the rest scrolls.
//
// In-place editing: with goEditing, F2, Enter, typing a character or a click
// on the current cell opens an edit box over the cell, filled from
// GetEditText. The edited text is stored through SetEditText when the edit
// is ended (Enter, moving to another cell, HideEditor); Escape drops it.
// A double click on the current cell with goEditing opens the editor too.
#pragma once

#include <QtCore/qobjectdefs.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_StdCtrls.h"

class QScrollBar;
class QListWidget;

namespace zyr {

inline namespace grids_enums {
Q_NAMESPACE_EXPORT(ZYRPLATFORM_EXPORT)

enum TGridOption : uint8_t {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking
};
Q_ENUM_NS(TGridOption)

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)

} // namespace grids_enums
using TGridOptions = TSet<TGridOption>;

enum TGridDrawStateItem : uint8_t { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;

enum TEditStyle : uint8_t { esSimple, esEllipsis, esPickList };

struct TGridCoord {
  int32_t X = 0;
  int32_t Y = 0;
  constexpr bool operator==(const TGridCoord &o) const { return X == o.X && Y == o.Y; }
  constexpr bool operator!=(const TGridCoord &o) const { return !(*this == o); }
};

// A block of cells; Right and Bottom are included (Left..Right, Top..Bottom).
struct TGridRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  constexpr bool operator==(const TGridRect &o) const {
    return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
  }
  constexpr bool operator!=(const TGridRect &o) const { return !(*this == o); }
  constexpr bool Contains(int32_t ACol, int32_t ARow) const {
    return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom;
  }
};

class TCustomGrid;

using TDrawCellEvent = std::function<void(TObject *Sender, int32_t ACol, int32_t ARow,
                                          const TRect &Rect, TGridDrawState State)>;
using TSelectCellEvent =
    std::function<void(TObject *Sender, int32_t ACol, int32_t ARow, bool &CanSelect)>;
using TGetEditEvent =
    std::function<void(TObject *Sender, int32_t ACol, int32_t ARow, std::string &Value)>;
using TSetEditEvent =
    std::function<void(TObject *Sender, int32_t ACol, int32_t ARow, const std::string &Value)>;
// A row (column) dragged from FromIndex to ToIndex with goRowMoving
// (goColMoving).
using TMovedEvent = std::function<void(TObject *Sender, int32_t FromIndex, int32_t ToIndex)>;
// Fills Items with the choices of the pick list for the cell.
using TOnGetPickListItems = std::function<void(int32_t ACol, int32_t ARow, TStringList *Items)>;

// A grid operation that the grid's state does not allow (fixed lines that
// leave no scrolling cell).
class ZYRPLATFORM_EXPORT EInvalidGridOperation : public Exception {
public:
  using Exception::Exception;
  ~EInvalidGridOperation() override;
};

// ---- in-place editors --------------------------------------------------------------

// The edit box over the current cell. Up, Down, Page Up/Down, Tab, Enter and
// Escape go to the grid; Left and Right go to the grid at the ends of the
// text.
class ZYRPLATFORM_EXPORT TInplaceEdit : public TCustomEdit {
  Q_OBJECT

public:
  explicit TInplaceEdit(TCustomGrid *AGrid);
  ~TInplaceEdit() override;
  TCustomGrid *Grid() const { return FGrid; }
  // The mask the grid's GetEditMask gave for the cell being edited (empty:
  // none). Kept for the program: the edit does not enforce it.
  const std::string &EditMask() const { return FEditMask; }

protected:
  void KeyDown(uint16_t &Key, TShiftState Shift) override;
  void KeyPress(char &Key) override;
  void DoExit() override;
  // Called by the grid before it shows the editor at (ACol, ARow).
  virtual void UpdateContents(int32_t ACol, int32_t ARow);

private:
  friend class TCustomGrid;
  TCustomGrid *FGrid;
  std::string FOriginal;
  std::string FEditMask;
};

// An in-place editor that can show a pick list below the cell (EditStyle
// esPickList): F4 or Alt+Down opens it, Up and Down move in it, Enter takes
// the item into the text, Escape closes it.
class ZYRPLATFORM_EXPORT TInplaceEditList : public TInplaceEdit {
  Q_OBJECT

public:
  explicit TInplaceEditList(TCustomGrid *AGrid);
  ~TInplaceEditList() override;

  TEditStyle EditStyle() const { return FEditStyle; }
  void SetEditStyle(TEditStyle Value);
  // Rows the open list shows at most (at least 1).
  int32_t DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(int32_t Value) { FDropDownRows = Value < 1 ? 1 : Value; }
  // The choices, filled by OnGetPickListItems when the list opens.
  TStringList *PickListItems() { return FItems.get(); }
  // The highlighted item of the open list (0-based; -1 none).
  int32_t PickListIndex() const { return FPickIndex; }
  void SetPickListIndex(int32_t Value);
  bool ListVisible() const { return FListVisible; }
  // Opens the list (only with esPickList).
  void DropDown();
  // Closes the list; Accept takes the highlighted item into the text.
  void CloseUp(bool Accept);

  TOnGetPickListItems OnGetPickListItems;

protected:
  void KeyDown(uint16_t &Key, TShiftState Shift) override;
  void KeyPress(char &Key) override;
  void DoExit() override;

private:
  TEditStyle FEditStyle = esSimple;
  int32_t FDropDownRows = 7;
  std::unique_ptr<TStringList> FItems;
  int32_t FPickIndex = -1;
  bool FListVisible = false;
  QListWidget *FList = nullptr;
};

// ---- TCustomGrid -------------------------------------------------------------------------

class ZYRPLATFORM_EXPORT TCustomGrid : public TCustomControl {
  Q_OBJECT
  ZYR_PROP_DEF(INT, ColCount, 5)
  ZYR_PROP_DEF(INT, RowCount, 5)
  ZYR_PROP_DEF(INT, FixedCols, 1)
  ZYR_PROP_DEF(INT, FixedRows, 1)
  ZYR_PROP_DEF(INT, DefaultColWidth, 64)
  ZYR_PROP_DEF(INT, DefaultRowHeight, 24)
  ZYR_PROP_DEF(INT, GridLineWidth, 1)
  ZYR_PROP_DEF(COLOR, FixedColor, clBtnFace)
  ZYR_PROP_SET_DEF(Options, TGridOptions, zyr::grids_enums::TGridOption,
                   (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                 goRangeSelect}))
  ZYR_PROP_DEF(BOOL, DefaultDrawing, true)
  ZYR_PROP_ENUM_DEF(ScrollBars, zyr::grids_enums::TScrollStyle, ssBoth)
  ZYR_PROP_ENUM_DEF(DrawingStyle, zyr::inherited_enums::TGridDrawingStyle, gdsThemed)
  ZYR_PROP_DEF(COLOR, GradientStartColor, clWhite)
  ZYR_PROP_DEF(COLOR, GradientEndColor, clBtnFace)
  ZYR_PROP_ENUM_DEF(BorderStyle, zyr::forms_enums::TFormBorderStyle, bsNone)

public:
  explicit TCustomGrid(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCustomGrid)
  ~TCustomGrid() override;

  // ---- layout ----
  // At least 1; FixedCols shrinks when it would leave no scrolling column.
  // More than TControl::MaxPixels cells in all raise ERangeError naming
  // the property.
  int32_t ColCount() const { return int32_t(FColWidths.size()); }
  void SetColCount(int32_t Value);
  int32_t RowCount() const { return int32_t(FRowHeights.size()); }
  void SetRowCount(int32_t Value);
  // EInvalidGridOperation when not below ColCount (RowCount); negative
  // values are ignored.
  int32_t FixedCols() const { return FFixedCols; }
  void SetFixedCols(int32_t Value);
  int32_t FixedRows() const { return FFixedRows; }
  void SetFixedRows(int32_t Value);
  // Setting a default size gives every column (row) that size.
  int32_t DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int32_t Value);
  int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int32_t Value);
  // Pixels without the grid line; 0 outside the grid, setting outside is
  // ignored, negative widths count as 0.
  int32_t ColWidths(int32_t Index) const;
  void SetColWidths(int32_t Index, int32_t Value);
  int32_t RowHeights(int32_t Index) const;
  void SetRowHeights(int32_t Index, int32_t Value);
  int32_t GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int32_t Value);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor Value);
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions Value);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value);
  // Which scroll bars appear when the cells do not fit (default ssBoth).
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  TRect ClientRect() const override;

  // ---- current cell, selection and scrolling ----
  int32_t Col() const { return FCurrent.X; }
  void SetCol(int32_t Value);
  int32_t Row() const { return FCurrent.Y; }
  void SetRow(int32_t Value);
  // The selected block (the current cell alone without goRangeSelect).
  TGridRect Selection() const;
  // Selects the block; Col and Row become its bottom-right cell. Clamped
  // to the scrolling cells; SelectCell is not asked.
  void SetSelection(const TGridRect &Value);
  // First scrolling column (row) shown; clamped so that the grid shows as
  // many cells as it can.
  int32_t LeftCol() const { return FTopLeft.X; }
  void SetLeftCol(int32_t Value);
  int32_t TopRow() const { return FTopLeft.Y; }
  void SetTopRow(int32_t Value);
  // Scrolling columns (rows) fully visible from LeftCol (TopRow); at least 1.
  int32_t VisibleColCount() const;
  int32_t VisibleRowCount() const;
  // Width and height of the drawn cells (lines included), at most the
  // client area.
  int32_t GridWidth() const;
  int32_t GridHeight() const;

  // The cell's rectangle in client coordinates, grid lines left out; an
  // empty rectangle when the cell is not shown.
  TRect CellRect(int32_t ACol, int32_t ARow) const;
  // The cell under a client point; (-1, -1) off the cells (also on the
  // scroll bars).
  TGridCoord MouseCoord(int32_t X, int32_t Y) const;
  void MouseToCell(int32_t X, int32_t Y, int32_t &ACol, int32_t &ARow) const;

  void InvalidateCell(int32_t ACol, int32_t ARow);
  void InvalidateGrid() { Invalidate(); }

  // ---- editing ----
  bool EditorMode() const { return FEditorMode; }
  void SetEditorMode(bool Value);
  // Opens the editor on the current cell (only with goEditing, on a
  // scrolling cell).
  void ShowEditor();
  // Stores a changed text through SetEditText and closes the editor (with
  // goAlwaysShowEditor the editor stays open).
  void HideEditor();
  // nullptr until the editor was first shown.
  TInplaceEdit *InplaceEditor() const { return FInplaceEdit; }

  uint32_t GetDlgCode() const override;

protected:
  // Raises ERangeError naming the property and its value when a grid of
  // Cols by Rows would hold more than TControl::MaxPixels cells; for
  // descendants that must refuse a size before they change anything else.
  void CheckCells(const char *Property, int32_t Value, int64_t Cols, int64_t Rows) const;
  // Draws one cell; the canvas brush and font are prepared (and, with
  // DefaultDrawing, the background filled). Default: nothing.
  virtual void DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState);
  // Whether the cell may become the current one. Default: true.
  virtual bool SelectCell(int32_t ACol, int32_t ARow);
  virtual std::string GetEditText(int32_t ACol, int32_t ARow);
  virtual void SetEditText(int32_t ACol, int32_t ARow, const std::string &Value);
  virtual TEditStyle GetEditStyle(int32_t ACol, int32_t ARow);
  // The editor shown by ShowEditor; the grid owns it. Default: TInplaceEdit.
  virtual TInplaceEdit *CreateEditor();
  virtual bool CanEditShow();
  // After LeftCol or TopRow changed.
  virtual void TopLeftChanged();
  // After the number of columns or rows changed.
  virtual void SizeChanged(int32_t OldColCount, int32_t OldRowCount);

  void Paint() override;
  void Resize() override;
  void KeyDown(uint16_t &Key, TShiftState Shift) override;
  void KeyPress(char &Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Keeps the wheel event's angle delta for the handlers below.
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) override;
  // Move the current row down (up) by one per whole notch (120 units of
  // angle delta) turned, unless a handler took the wheel; smaller turns
  // add up.
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  // Scrolls the view the wheel's way (Notches > 0: down) as Qt's views
  // do: the system's lines per 120 units of the angle delta of the wheel
  // event being handled (Notches whole notches outside one), parts of a
  // row adding up over the events of one direction, at most a page per
  // event; the current cell stays. True when the view moved or keeps a part
  // of a row to move on (at an end the wheel is left to the parent).
  bool ScrollByWheel(int32_t Notches);
  void DoEnter() override;
  void DoExit() override;
  void FontChanged() override;
  // Opens the editor when the double-clicked cell is the current one and
  // CanEditShow allows, then fires OnDblClick.
  void DblClick() override;

  // Makes (ACol, ARow) current (clamped to the scrolling cells) if
  // SelectCell allows; MoveAnchor false extends the selection (with
  // goRangeSelect). Show scrolls the cell into view.
  void FocusCell(int32_t ACol, int32_t ARow, bool MoveAnchor, bool Show = true);
  // Moves the current cell by whole cells (keyboard navigation).
  void MoveColRow(int32_t ACol, int32_t ARow, bool MoveAnchor, bool Show = true);

private:
  friend class TInplaceEdit;
  friend class TInplaceEditList;
  // What a press of the left button started, until its release.
  enum TGridState : uint8_t { gsNormal, gsSelecting, gsColSizing, gsRowSizing, gsRowMoving };
  // Layout (ZYP_Grids_layout.cpp): client x (y) of a column's (row's) left
  // (top) edge, -1 outside the grid or before LeftCol (TopRow); the width
  // (height) of the fixed columns (rows) with their lines.
  int32_t colX(int32_t ACol) const;
  int32_t rowY(int32_t ARow) const;
  int32_t fixedWidth() const;
  int32_t fixedHeight() const;
  // Scrolling (ZYP_Grids_scroll.cpp).
  int32_t maxLeftCol() const;
  int32_t maxTopRow() const;
  void setTopLeft(int32_t ACol, int32_t ARow);
  void scrollInView(int32_t ACol, int32_t ARow);
  void updateScrollBars();
  // In-place editing (ZYP_Grids_editor.cpp).
  void layoutEditor();
  void updateText();
  // Painting (ZYP_Grids_paint.cpp).
  void drawFixedEdge(const TRect &R);
  // Mouse input (ZYP_Grids_input.cpp).
  int32_t sizingLine(int32_t X, int32_t Y, bool &IsCol) const;
  // Selection (ZYP_Grids.cpp).
  void selectionChanged(const TGridRect &OldSel);

  std::vector<int32_t> FColWidths;
  std::vector<int32_t> FRowHeights;
  int32_t FFixedCols = 1;
  int32_t FFixedRows = 1;
  int32_t FDefaultColWidth = 64;
  int32_t FDefaultRowHeight = 24;
  int32_t FGridLineWidth = 1;
  TColor FFixedColor = clBtnFace;
  TGridOptions FOptions;
  bool FDefaultDrawing = true;
  TScrollStyle FScrollBars = ssBoth;
  TGridCoord FCurrent{1, 1};
  TGridCoord FAnchor{1, 1};
  TGridCoord FTopLeft{1, 1};
  TInplaceEdit *FInplaceEdit = nullptr;
  bool FEditorMode = false;
  bool FUpdatingText = false;
  TGridState FGridState = gsNormal;
  int32_t FSizingIndex = -1;
  int32_t FSizingPos = 0;
  QScrollBar *FVBar = nullptr;
  QScrollBar *FHBar = nullptr;
  bool FSettingBars = false;
  // The cell of the last left-button press ((-1, -1) off the cells).
  TGridCoord FDownCell{-1, -1};
  // The wheel: the angle delta of the event being handled (0 outside
  // one), the rows turned but not yet scrolled and the units turned but not
  // yet moved as notches (both signed: positive down).
  int32_t FWheelDelta = 0;
  double FWheelRows = 0;
  int32_t FWheelUnits = 0;
  // Whole notches of the current wheel event the way of Direction (1
  // down, -1 up); its remainder is kept for the next event.
  int32_t wheelNotches(int32_t Direction);

  // ---- how fixed cells are drawn (ZYP_Grids_styles.cpp) ----
public:
  // gdsThemed (the default) draws the classic look while the control has
  // the style's standard palette, the active style's button colour with a
  // flat edge under a palette of the host program's own.
  TGridDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TGridDrawingStyle Value);
  // The gradient of gdsGradient, from the top of a fixed cell to its bottom.
  TColor GradientStartColor() const { return FGradientStartColor; }
  void SetGradientStartColor(TColor Value);
  TColor GradientEndColor() const { return FGradientEndColor; }
  void SetGradientEndColor(TColor Value);

private:
  // ---- frame and row moving (ZYP_Grids_layout.cpp, ZYP_Grids_input.cpp) ----
public:
  // bsSingle draws a one-pixel frame around the grid, inside which the
  // client rectangle and the cells lie; bsNone (the default here) leaves
  // the cells to the control's edge.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

protected:
  // Moves row FromIndex to ToIndex (scrolling rows only; the rows between
  // shift by one), then calls RowMoved. Out of range: nothing.
  void MoveRow(int32_t FromIndex, int32_t ToIndex);
  // After a row was moved; the row heights moved with it.
  virtual void RowMoved(int32_t FromIndex, int32_t ToIndex);
  // The mask for the cell's in-place edit, asked each time it opens.
  // Default: empty.
  virtual std::string GetEditMask(int32_t ACol, int32_t ARow);

private:
  // Pixels of the frame on each side (0 or 1).
  int32_t borderWidth() const { return FBorderStyle == bsSingle ? 1 : 0; }
  void drawBorder();
  bool startRowMove(int32_t X, int32_t Y);
  void trackRowMove(int32_t Y);
  void endRowMove(int32_t Y);
  TBorderStyle FBorderStyle = bsNone;
  // While a row is dragged: the row taken and the row it would go to.
  int32_t FMoveFrom = -1;
  int32_t FMoveTo = -1;

private:
  // Fills a fixed cell and leaves the brush for the cell's text.
  void fillFixedCell(const TRect &R);
  bool classicFixed() const;
  TGridDrawingStyle FDrawingStyle = gdsThemed;
  TColor FGradientStartColor = clWhite;
  TColor FGradientEndColor = clBtnFace;
};

// ---- TCustomDrawGrid / TDrawGrid ----------------------------------------------------------

class ZYRPLATFORM_EXPORT TCustomDrawGrid : public TCustomGrid {
  Q_OBJECT

public:
  explicit TCustomDrawGrid(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCustomDrawGrid)
  ~TCustomDrawGrid() override;

  // Called for every cell drawn, after the grid prepared it.
  TDrawCellEvent OnDrawCell;
  // May refuse a cell as the current one.
  TSelectCellEvent OnSelectCell;
  // May change the text the editor starts with.
  TGetEditEvent OnGetEditText;
  // The edited text of a cell, when the edit ends.
  TSetEditEvent OnSetEditText;
  TNotifyEvent OnTopLeftChanged;
  // Asked for the in-place edit's mask before the edit opens on a cell.
  TGetEditEvent OnGetEditMask;
  // A row was dragged to another place (goRowMoving).
  TMovedEvent OnRowMoved;

protected:
  std::string GetEditMask(int32_t ACol, int32_t ARow) override;
  void RowMoved(int32_t FromIndex, int32_t ToIndex) override;
  void DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState) override;
  bool SelectCell(int32_t ACol, int32_t ARow) override;
  std::string GetEditText(int32_t ACol, int32_t ARow) override;
  void SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) override;
  void TopLeftChanged() override;
};

class ZYRPLATFORM_EXPORT TDrawGrid : public TCustomDrawGrid {
  Q_OBJECT

public:
  explicit TDrawGrid(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TDrawGrid)
  ~TDrawGrid() override;
};

// ---- TStringGrid -------------------------------------------------------------------------

// A text per cell (UTF-8), drawn at (Left + 2, Top + 2) of the cell with
// DefaultDrawing, and edited in place.
class ZYRPLATFORM_EXPORT TStringGrid : public TDrawGrid {
  Q_OBJECT

public:
  explicit TStringGrid(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TStringGrid)
  ~TStringGrid() override;

  // Empty outside the grid; setting outside is ignored.
  std::string Cells(int32_t ACol, int32_t ARow) const;
  void SetCells(int32_t ACol, int32_t ARow, const std::string &Value);

protected:
  void DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState) override;
  std::string GetEditText(int32_t ACol, int32_t ARow) override;
  void SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) override;
  void SizeChanged(int32_t OldColCount, int32_t OldRowCount) override;
  // The texts move with the row.
  void RowMoved(int32_t FromIndex, int32_t ToIndex) override;

private:
  // Row by row; each row holds ColCount texts.
  std::vector<std::vector<std::string>> FCells;
};

} // namespace zyr
