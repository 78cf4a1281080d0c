// The grids' core: TCustomGrid's construction, options, current cell and
// selection. The rest of the grid is spread by topic:
//   ZYP_Grids_layout.cpp  column and row sizes, fixed cells, cell geometry
//   ZYP_Grids_scroll.cpp  LeftCol/TopRow, the scroll bars, the mouse wheel
//   ZYP_Grids_paint.cpp   cells, grid lines and the focus rectangle
//   ZYP_Grids_styles.cpp  how fixed cells are filled (DrawingStyle)
//   ZYP_Grids_editor.cpp  the in-place editors and the grid's editing
//   ZYP_Grids_input.cpp   keyboard and mouse, focus
//   ZYP_Grids_cells.cpp   TCustomDrawGrid, TDrawGrid, TStringGrid
#include "platform/ZYP_Grids.h"

#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "platform/ZYP_Forms.h"

namespace zyr {

// Sets up a grid and keeps its current cell and selection consistent. The selection is stored as
// two cells: FAnchor is the fixed end and FCurrent the moving end, and Selection derives the block
// from them on each call. SetCol, SetRow and MoveColRow all go through FocusCell, which asks
// SelectCell, saves pending editor text through updateText, then moves the ends, scrolls,
// refreshes the editor and repaints. SetSelection writes both ends directly, without asking
// SelectCell. Scroll bar moves feed setTopLeft.
EInvalidGridOperation::~EInvalidGridOperation() = default;

// ---- TCustomGrid ---------------------------------------------------------------------------

TCustomGrid::TCustomGrid(TComponent *AOwner) : TCustomControl(AOwner) {
  SetSizeKind(skDrawing);
  FColWidths.assign(5, FDefaultColWidth);
  FRowHeights.assign(5, FDefaultRowHeight);
  FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  SetColor(clWindow);
  SetTabStop(true);
  FVBar = new QScrollBar(Qt::Vertical, this);
  FHBar = new QScrollBar(Qt::Horizontal, this);
  for (QScrollBar *b : {FVBar, FHBar}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setTracking(false);
    b->hide();
    QObject::connect(b, &QScrollBar::valueChanged, b, [this](int) {
      // Values that change while FSettingBars is on are skipped, so the grid's own bar updates do
      // not call setTopLeft again.
      if (FSettingBars)
        return;
      // Exceptions are not left to leave the Qt slot; they go to the application's handler
      // instead.
      try {
        setTopLeft(FHBar->value(), FVBar->value());
      } catch (...) {
        Application()->HandleException(this);
      }
    });
  }
  SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() {
  // The lambdas capture this, so they are cut off before the grid is torn down while its child
  // bars still exist.
  for (QScrollBar *b : {FVBar, FHBar})
    QObject::disconnect(b, nullptr, b, nullptr);
  // The editor's back pointer is cleared so it no longer refers to the grid being destroyed.
  if (FInplaceEdit != nullptr)
    FInplaceEdit->FGrid = nullptr;
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == FOptions)
    return;
  FOptions = Value;
  // When goEditing is dropped mid-edit, the text is stored first. Focus returns to the grid only
  // if the editor held it.
  if (!Value.Contains(goEditing) && FEditorMode) {
    updateText();
    FEditorMode = false;
    if (FInplaceEdit != nullptr) {
      const bool hadFocus = FInplaceEdit->Focused();
      FInplaceEdit->Hide();
      if (hadFocus && CanFocus())
        SetFocus();
    }
  }
  // Row selection pins both ends to the first scrolling column.
  if (Value.Contains(goRowSelect)) {
    FAnchor.X = FFixedCols;
    FCurrent.X = FFixedCols;
  }
  FVBar->setTracking(Value.Contains(goThumbTracking));
  FHBar->setTracking(Value.Contains(goThumbTracking));
  if (Value.Contains(goEditing) && Value.Contains(goAlwaysShowEditor) && Focused())
    ShowEditor();
  Invalidate();
}

// ---- current cell and selection ----

TGridRect TCustomGrid::Selection() const {
  TGridRect r;
  r.Left = std::min(FAnchor.X, FCurrent.X);
  r.Right = std::max(FAnchor.X, FCurrent.X);
  r.Top = std::min(FAnchor.Y, FCurrent.Y);
  r.Bottom = std::max(FAnchor.Y, FCurrent.Y);
  // With goRowSelect the block spans every scrolling column whatever the ends hold. With 1 fixed
  // column and 5 columns, that is Left 1 and Right 4.
  if (FOptions.Contains(goRowSelect)) {
    r.Left = FFixedCols;
    r.Right = ColCount() - 1;
  }
  return r;
}

void TCustomGrid::SetSelection(const TGridRect &Value) {
  const TGridRect old = Selection();
  auto cx = [this](int32_t c) { return std::clamp(c, FFixedCols, ColCount() - 1); };
  auto cy = [this](int32_t r) { return std::clamp(r, FFixedRows, RowCount() - 1); };
  updateText();
  // Each end is ordered, then clamped. For example, {Left 3, Top 0, Right 1, Bottom 2} with 1
  // fixed column and 1 fixed row gives Anchor (1,1) and Current (3,2).
  FAnchor = {cx(std::min(Value.Left, Value.Right)), cy(std::min(Value.Top, Value.Bottom))};
  FCurrent = {cx(std::max(Value.Left, Value.Right)), cy(std::max(Value.Top, Value.Bottom))};
  if (FEditorMode && FInplaceEdit != nullptr)
    FInplaceEdit->UpdateContents(FCurrent.X, FCurrent.Y);
  layoutEditor();
  selectionChanged(old);
}

void TCustomGrid::selectionChanged(const TGridRect &OldSel) {
  (void)OldSel;
  Invalidate();
}

void TCustomGrid::SetCol(int32_t Value) {
  if (Value >= FFixedCols && Value < ColCount())
    FocusCell(Value, FCurrent.Y, true);
}

void TCustomGrid::SetRow(int32_t Value) {
  if (Value >= FFixedRows && Value < RowCount())
    FocusCell(FCurrent.X, Value, true);
}

void TCustomGrid::FocusCell(int32_t ACol, int32_t ARow, bool MoveAnchor, bool Show) {
  ACol = std::clamp(ACol, FFixedCols, ColCount() - 1);
  ARow = std::clamp(ARow, FFixedRows, RowCount() - 1);
  if (FOptions.Contains(goRowSelect))
    ACol = FFixedCols;
  const bool extend = !MoveAnchor && FOptions.Contains(goRangeSelect);
  // On the same cell, only a non-extending move collapses the anchor onto it.
  if (ACol == FCurrent.X && ARow == FCurrent.Y) {
    if (!extend && (FAnchor.X != ACol || FAnchor.Y != ARow)) {
      const TGridRect old = Selection();
      FAnchor = FCurrent;
      selectionChanged(old);
    }
    if (Show)
      scrollInView(ACol, ARow);
    return;
  }
  // SelectCell may run handler code that destroys the grid; the QPointer reveals that before any
  // member is touched.
  QPointer<QWidget> alive(this);
  if (!SelectCell(ACol, ARow) || !alive)
    return;
  // Pending text is stored while FCurrent still names the old cell.
  updateText();
  const TGridRect old = Selection();
  FCurrent = {ACol, ARow};
  if (!extend)
    FAnchor = FCurrent;
  if (Show)
    scrollInView(ACol, ARow);
  if (FEditorMode && FInplaceEdit != nullptr)
    FInplaceEdit->UpdateContents(ACol, ARow);
  layoutEditor();
  selectionChanged(old);
}

void TCustomGrid::MoveColRow(int32_t ACol, int32_t ARow, bool MoveAnchor, bool Show) {
  FocusCell(ACol, ARow, MoveAnchor, Show);
}

// Every cell is accepted by default.
bool TCustomGrid::SelectCell(int32_t, int32_t) { return true; }

} // namespace zyr
