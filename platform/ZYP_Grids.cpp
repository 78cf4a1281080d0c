#include "platform/ZYP_Grids.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

EInvalidGridOperation::~EInvalidGridOperation() = default;

namespace {
// Colour of the lines between scrolling cells (fixed cells: black).
constexpr TColor kLineColor = clSilver;

// Restores a flag when the scope ends, also by an exception.
struct FlagGuard {
  bool &Flag;
  explicit FlagGuard(bool &f) : Flag(f) { Flag = true; }
  ~FlagGuard() { Flag = false; }
};
} // namespace

// ---- TInplaceEdit ---------------------------------------------------------------------

TInplaceEdit::TInplaceEdit(TCustomGrid *AGrid) : TCustomEdit(AGrid), FGrid(AGrid) {
  SetVisible(false);
  SetTabStop(false);
  SetWantKeys(DLGC_WANTARROWS | DLGC_WANTTAB);
  if (auto *le = qobject_cast<QLineEdit *>(InnerWidget()))
    le->setFrame(false);
}

TInplaceEdit::~TInplaceEdit() {
  if (FGrid != nullptr && FGrid->FInplaceEdit == this) {
    FGrid->FInplaceEdit = nullptr;
    FGrid->FEditorMode = false;
  }
}

void TInplaceEdit::UpdateContents(int32_t ACol, int32_t ARow) {
  FOriginal = FGrid->GetEditText(ACol, ARow);
  SetText(FOriginal);
  SelectAll();
  SetModified(false);
}

void TInplaceEdit::KeyDown(uint16_t &Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  if (Key == 0)
    return;
  const int32_t len = int32_t(QString::fromStdString(Text()).size());
  bool toGrid = false;
  switch (Key) {
  case VK_UP:
  case VK_DOWN:
  case VK_PRIOR:
  case VK_NEXT:
  case VK_TAB: toGrid = true; break;
  case VK_LEFT: toGrid = SelLength() == 0 && SelStart() == 0; break;
  case VK_RIGHT: toGrid = SelLength() == 0 && SelStart() >= len; break;
  case VK_HOME:
  case VK_END: toGrid = Shift.Contains(ssCtrl); break;
  default: break;
  }
  if (toGrid) {
    FGrid->KeyDown(Key, Shift);
    Key = 0;
  }
}

void TInplaceEdit::KeyPress(char &Key) {
  TCustomEdit::KeyPress(Key);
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

// ---- TInplaceEditList -------------------------------------------------------------------

TInplaceEditList::TInplaceEditList(TCustomGrid *AGrid)
    : TInplaceEdit(AGrid), FItems(std::make_unique<TStringList>()) {}

TInplaceEditList::~TInplaceEditList() { delete FList; }

void TInplaceEditList::SetEditStyle(TEditStyle Value) {
  if (Value != esPickList && FListVisible)
    CloseUp(false);
  FEditStyle = Value;
}

void TInplaceEditList::SetPickListIndex(int32_t Value) {
  FPickIndex = Value >= 0 && Value < FItems->Count() ? Value : -1;
  if (FList != nullptr)
    FList->setCurrentRow(FPickIndex);
}

void TInplaceEditList::DropDown() {
  if (FEditStyle != esPickList || FListVisible)
    return;
  FItems->Clear();
  if (OnGetPickListItems)
    OnGetPickListItems(Grid()->Col(), Grid()->Row(), FItems.get());
  FPickIndex = FItems->IndexOf(Text());
  if (FList == nullptr) {
    FList = new QListWidget();
    FList->setWindowFlags(Qt::Popup);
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
  const int rows = std::max(1, std::min(FDropDownRows, FItems->Count()));
  const int rowH = std::max(1, FList->sizeHintForRow(0));
  const QPoint below = mapToGlobal(QPoint(0, height()));
  FList->setGeometry(below.x(), below.y(), std::max(width(), 60),
                     rows * rowH + 2 * FList->frameWidth());
  FListVisible = true;
  FList->show();
}

void TInplaceEditList::CloseUp(bool Accept) {
  if (!FListVisible)
    return;
  FListVisible = false;
  if (FList != nullptr)
    FList->hide();
  if (Accept && FPickIndex >= 0 && FPickIndex < FItems->Count()) {
    SetText(FItems->Strings(FPickIndex));
    SelectAll();
    SetModified(true);
  }
}

void TInplaceEditList::KeyDown(uint16_t &Key, TShiftState Shift) {
  if (FEditStyle == esPickList) {
    if (Key == VK_F4 || (Key == VK_DOWN && Shift.Contains(ssAlt))) {
      if (FListVisible)
        CloseUp(false);
      else
        DropDown();
      Key = 0;
      return;
    }
    if (FListVisible && (Key == VK_UP || Key == VK_DOWN)) {
      const int n = FItems->Count();
      if (n > 0)
        SetPickListIndex(std::clamp(FPickIndex + (Key == VK_UP ? -1 : 1), 0, n - 1));
      Key = 0;
      return;
    }
  }
  TInplaceEdit::KeyDown(Key, Shift);
}

void TInplaceEditList::KeyPress(char &Key) {
  if (FListVisible && (Key == '\r' || Key == 27)) {
    CloseUp(Key == '\r');
    Key = 0;
    return;
  }
  TInplaceEdit::KeyPress(Key);
}

void TInplaceEditList::DoExit() {
  if (FListVisible && (FList == nullptr || !FList->isActiveWindow()))
    CloseUp(false);
  TInplaceEdit::DoExit();
}

// ---- TCustomGrid ------------------------------------------------------------------------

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
      if (FSettingBars)
        return;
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
  for (QScrollBar *b : {FVBar, FHBar})
    QObject::disconnect(b, nullptr, b, nullptr);
  if (FInplaceEdit != nullptr)
    FInplaceEdit->FGrid = nullptr;
}

// ---- layout ----

void TCustomGrid::SetColCount(int32_t Value) {
  Value = std::max(1, Value);
  const int32_t oldC = ColCount();
  if (Value == oldC)
    return;
  FColWidths.resize(size_t(Value), FDefaultColWidth);
  if (FFixedCols >= Value)
    FFixedCols = Value - 1;
  FCurrent.X = std::clamp(FCurrent.X, FFixedCols, Value - 1);
  FAnchor.X = std::clamp(FAnchor.X, FFixedCols, Value - 1);
  SizeChanged(oldC, RowCount());
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SetRowCount(int32_t Value) {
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
  if (Value < 0 || Value == FFixedCols)
    return;
  if (Value >= ColCount())
    throw EInvalidGridOperation("Fixed column count must be less than column count");
  FFixedCols = Value;
  FCurrent.X = std::max(FCurrent.X, Value);
  FAnchor.X = std::max(FAnchor.X, Value);
  // Scrolling restarts at the first scrolling column.
  FTopLeft.X = Value;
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

void TCustomGrid::SetDefaultColWidth(int32_t Value) {
  FDefaultColWidth = std::max(0, Value);
  std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int32_t Value) {
  FDefaultRowHeight = std::max(0, Value);
  std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
  setTopLeft(FTopLeft.X, FTopLeft.Y);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

int32_t TCustomGrid::ColWidths(int32_t Index) const {
  return Index >= 0 && Index < ColCount() ? FColWidths[size_t(Index)] : 0;
}

void TCustomGrid::SetColWidths(int32_t Index, int32_t Value) {
  if (Index < 0 || Index >= ColCount())
    return;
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
  FRowHeights[size_t(Index)] = std::max(0, Value);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int32_t Value) {
  FGridLineWidth = std::max(0, Value);
  updateScrollBars();
  layoutEditor();
  Invalidate();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (Value == FFixedColor)
    return;
  FFixedColor = Value;
  Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == FOptions)
    return;
  FOptions = Value;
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

void TCustomGrid::SetDefaultDrawing(bool Value) {
  if (Value == FDefaultDrawing)
    return;
  FDefaultDrawing = Value;
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars)
    return;
  FScrollBars = Value;
  updateScrollBars();
  Invalidate();
}

TRect TCustomGrid::ClientRect() const {
  const int32_t w = Width() - (FVBar != nullptr && !FVBar->isHidden() ? FVBar->width() : 0);
  const int32_t h = Height() - (FHBar != nullptr && !FHBar->isHidden() ? FHBar->height() : 0);
  return TRect(0, 0, std::max(0, w), std::max(0, h));
}

int32_t TCustomGrid::fixedWidth() const {
  int32_t x = 0;
  for (int32_t c = 0; c < FFixedCols; ++c)
    x += FColWidths[size_t(c)] + FGridLineWidth;
  return x;
}

int32_t TCustomGrid::fixedHeight() const {
  int32_t y = 0;
  for (int32_t r = 0; r < FFixedRows; ++r)
    y += FRowHeights[size_t(r)] + FGridLineWidth;
  return y;
}

int32_t TCustomGrid::colX(int32_t ACol) const {
  if (ACol < 0 || ACol >= ColCount())
    return -1;
  int32_t x = 0;
  if (ACol < FFixedCols) {
    for (int32_t c = 0; c < ACol; ++c)
      x += FColWidths[size_t(c)] + FGridLineWidth;
    return x;
  }
  if (ACol < FTopLeft.X)
    return -1;
  x = fixedWidth();
  for (int32_t c = FTopLeft.X; c < ACol; ++c)
    x += FColWidths[size_t(c)] + FGridLineWidth;
  return x;
}

int32_t TCustomGrid::rowY(int32_t ARow) const {
  if (ARow < 0 || ARow >= RowCount())
    return -1;
  int32_t y = 0;
  if (ARow < FFixedRows) {
    for (int32_t r = 0; r < ARow; ++r)
      y += FRowHeights[size_t(r)] + FGridLineWidth;
    return y;
  }
  if (ARow < FTopLeft.Y)
    return -1;
  y = fixedHeight();
  for (int32_t r = FTopLeft.Y; r < ARow; ++r)
    y += FRowHeights[size_t(r)] + FGridLineWidth;
  return y;
}

int32_t TCustomGrid::maxLeftCol() const {
  const int32_t avail = ClientRect().Width() - fixedWidth();
  int32_t used = 0;
  int32_t c = ColCount() - 1;
  while (c > FFixedCols) {
    used += FColWidths[size_t(c)] + FGridLineWidth;
    if (used + FColWidths[size_t(c - 1)] + FGridLineWidth > avail)
      break;
    --c;
  }
  return std::max(c, FFixedCols);
}

int32_t TCustomGrid::maxTopRow() const {
  const int32_t avail = ClientRect().Height() - fixedHeight();
  int32_t used = 0;
  int32_t r = RowCount() - 1;
  while (r > FFixedRows) {
    used += FRowHeights[size_t(r)] + FGridLineWidth;
    if (used + FRowHeights[size_t(r - 1)] + FGridLineWidth > avail)
      break;
    --r;
  }
  return std::max(r, FFixedRows);
}

void TCustomGrid::setTopLeft(int32_t ACol, int32_t ARow) {
  ACol = std::clamp(ACol, FFixedCols, std::max(FFixedCols, maxLeftCol()));
  ARow = std::clamp(ARow, FFixedRows, std::max(FFixedRows, maxTopRow()));
  if (ACol == FTopLeft.X && ARow == FTopLeft.Y)
    return;
  FTopLeft = {ACol, ARow};
  updateScrollBars();
  layoutEditor();
  Invalidate();
  TopLeftChanged();
}

void TCustomGrid::SetLeftCol(int32_t Value) { setTopLeft(Value, FTopLeft.Y); }
void TCustomGrid::SetTopRow(int32_t Value) { setTopLeft(FTopLeft.X, Value); }

bool TCustomGrid::ScrollByWheel(int32_t Notches) {
  const int32_t old = FTopLeft.Y;
  const int64_t lines = std::max(1, QApplication::wheelScrollLines());
  const int64_t want = std::clamp<int64_t>(int64_t(old) + Notches * lines, INT32_MIN, INT32_MAX);
  setTopLeft(FTopLeft.X, int32_t(want));
  return FTopLeft.Y != old;
}

void TCustomGrid::scrollInView(int32_t ACol, int32_t ARow) {
  int32_t left = FTopLeft.X;
  int32_t top = FTopLeft.Y;
  if (ACol >= FFixedCols) {
    if (ACol < left) {
      left = ACol;
    } else {
      const int32_t avail = ClientRect().Width() - fixedWidth();
      int32_t used = 0;
      for (int32_t c = ACol; c >= left; --c) {
        used += FColWidths[size_t(c)] + FGridLineWidth;
        if (used > avail) {
          left = std::min(c + 1, ACol);
          break;
        }
      }
    }
  }
  if (ARow >= FFixedRows) {
    if (ARow < top) {
      top = ARow;
    } else {
      const int32_t avail = ClientRect().Height() - fixedHeight();
      int32_t used = 0;
      for (int32_t r = ARow; r >= top; --r) {
        used += FRowHeights[size_t(r)] + FGridLineWidth;
        if (used > avail) {
          top = std::min(r + 1, ARow);
          break;
        }
      }
    }
  }
  setTopLeft(left, top);
}

int32_t TCustomGrid::VisibleColCount() const {
  const int32_t avail = ClientRect().Width() - fixedWidth();
  int32_t used = 0;
  int32_t n = 0;
  for (int32_t c = FTopLeft.X; c < ColCount(); ++c) {
    used += FColWidths[size_t(c)] + FGridLineWidth;
    if (used > avail)
      break;
    ++n;
  }
  return std::max(1, n);
}

int32_t TCustomGrid::VisibleRowCount() const {
  const int32_t avail = ClientRect().Height() - fixedHeight();
  int32_t used = 0;
  int32_t n = 0;
  for (int32_t r = FTopLeft.Y; r < RowCount(); ++r) {
    used += FRowHeights[size_t(r)] + FGridLineWidth;
    if (used > avail)
      break;
    ++n;
  }
  return std::max(1, n);
}

int32_t TCustomGrid::GridWidth() const {
  int32_t x = fixedWidth();
  for (int32_t c = FTopLeft.X; c < ColCount() && x < ClientRect().Width(); ++c)
    x += FColWidths[size_t(c)] + FGridLineWidth;
  return std::min(x, ClientRect().Width());
}

int32_t TCustomGrid::GridHeight() const {
  int32_t y = fixedHeight();
  for (int32_t r = FTopLeft.Y; r < RowCount() && y < ClientRect().Height(); ++r)
    y += FRowHeights[size_t(r)] + FGridLineWidth;
  return std::min(y, ClientRect().Height());
}

TRect TCustomGrid::CellRect(int32_t ACol, int32_t ARow) const {
  const int32_t x = colX(ACol);
  const int32_t y = rowY(ARow);
  const TRect cr = ClientRect();
  if (x < 0 || y < 0 || x >= cr.Right || y >= cr.Bottom)
    return TRect();
  return TRect(x, y, x + FColWidths[size_t(ACol)], y + FRowHeights[size_t(ARow)]);
}

TGridCoord TCustomGrid::MouseCoord(int32_t X, int32_t Y) const {
  const TGridCoord none{-1, -1};
  if (!ClientRect().Contains(TPoint(X, Y)))
    return none;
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
  const int32_t c = find(X, FFixedCols, FTopLeft.X, FColWidths, FGridLineWidth);
  const int32_t r = find(Y, FFixedRows, FTopLeft.Y, FRowHeights, FGridLineWidth);
  if (c < 0 || r < 0)
    return none;
  return {c, r};
}

void TCustomGrid::MouseToCell(int32_t X, int32_t Y, int32_t &ACol, int32_t &ARow) const {
  const TGridCoord g = MouseCoord(X, Y);
  ACol = g.X;
  ARow = g.Y;
}

void TCustomGrid::InvalidateCell(int32_t, int32_t) {
  // The retained image is redrawn as a whole.
  Invalidate();
}

void TCustomGrid::updateScrollBars() {
  if (FVBar == nullptr || FHBar == nullptr || FSettingBars)
    return;
  FlagGuard guard(FSettingBars);
  const bool allowV = FScrollBars == ssVertical || FScrollBars == ssBoth;
  const bool allowH = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
  const int32_t ext = FVBar->sizeHint().width();
  const int32_t hext = FHBar->sizeHint().height();
  const bool wasV = !FVBar->isHidden();
  const bool wasH = !FHBar->isHidden();
  // Each bar takes room from the other's direction: settle in two rounds.
  for (int round = 0; round < 2; ++round) {
    const bool needV = allowV && maxTopRow() > FFixedRows;
    const bool needH = allowH && maxLeftCol() > FFixedCols;
    FVBar->resize(ext, FVBar->height());
    FHBar->resize(FHBar->width(), hext);
    FVBar->setVisible(needV);
    FHBar->setVisible(needH);
  }
  const bool v = !FVBar->isHidden();
  const bool h = !FHBar->isHidden();
  FVBar->setGeometry(Width() - ext, 0, ext, std::max(0, Height() - (h ? hext : 0)));
  FHBar->setGeometry(0, Height() - hext, std::max(0, Width() - (v ? ext : 0)), hext);
  FVBar->setRange(FFixedRows, std::max(FFixedRows, maxTopRow()));
  FVBar->setPageStep(VisibleRowCount());
  FVBar->setValue(FTopLeft.Y);
  FHBar->setRange(FFixedCols, std::max(FFixedCols, maxLeftCol()));
  FHBar->setPageStep(VisibleColCount());
  FHBar->setValue(FTopLeft.X);
  if (v != wasV || h != wasH)
    Invalidate();
}

void TCustomGrid::Resize() {
  TCustomControl::Resize();
  updateScrollBars();
  setTopLeft(FTopLeft.X, FTopLeft.Y); // re-clamped against the new size
  updateScrollBars();
  layoutEditor();
}

// ---- current cell and selection ----

TGridRect TCustomGrid::Selection() const {
  TGridRect r;
  r.Left = std::min(FAnchor.X, FCurrent.X);
  r.Right = std::max(FAnchor.X, FCurrent.X);
  r.Top = std::min(FAnchor.Y, FCurrent.Y);
  r.Bottom = std::max(FAnchor.Y, FCurrent.Y);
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
  QPointer<QWidget> alive(this);
  if (!SelectCell(ACol, ARow) || !alive)
    return;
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

// ---- virtual hooks ----

void TCustomGrid::DrawCell(int32_t, int32_t, const TRect &, TGridDrawState) {}
bool TCustomGrid::SelectCell(int32_t, int32_t) { return true; }
std::string TCustomGrid::GetEditText(int32_t, int32_t) { return std::string(); }
void TCustomGrid::SetEditText(int32_t, int32_t, const std::string &) {}
TEditStyle TCustomGrid::GetEditStyle(int32_t, int32_t) { return esSimple; }
TInplaceEdit *TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

bool TCustomGrid::CanEditShow() {
  return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) &&
         FCurrent.X >= FFixedCols && FCurrent.Y >= FFixedRows;
}

void TCustomGrid::TopLeftChanged() {}
void TCustomGrid::SizeChanged(int32_t, int32_t) {}

uint32_t TCustomGrid::GetDlgCode() const {
  uint32_t code = TCustomControl::GetDlgCode() | DLGC_WANTARROWS;
  if (FOptions.Contains(goTabs))
    code |= DLGC_WANTTAB;
  return code;
}

// ---- editing ----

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
  if (auto *list = dynamic_cast<TInplaceEditList *>(FInplaceEdit))
    list->SetEditStyle(GetEditStyle(FCurrent.X, FCurrent.Y));
  const bool hadFocus = Focused();
  if (!FEditorMode) {
    FEditorMode = true;
    FInplaceEdit->UpdateContents(FCurrent.X, FCurrent.Y);
  }
  layoutEditor();
  if (hadFocus && FInplaceEdit->CanFocus())
    FInplaceEdit->SetFocus();
  Invalidate();
}

void TCustomGrid::HideEditor() {
  if (!FEditorMode)
    return;
  updateText();
  if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing))
    return;
  FEditorMode = false;
  if (FInplaceEdit != nullptr) {
    if (auto *list = dynamic_cast<TInplaceEditList *>(FInplaceEdit))
      list->CloseUp(false);
    const bool hadFocus = FInplaceEdit->Focused();
    FInplaceEdit->Hide();
    if (hadFocus && CanFocus())
      SetFocus();
  }
  Invalidate();
}

void TCustomGrid::updateText() {
  if (!FEditorMode || FInplaceEdit == nullptr || FUpdatingText || !FInplaceEdit->Modified())
    return;
  FlagGuard guard(FUpdatingText);
  const std::string text = FInplaceEdit->Text();
  FInplaceEdit->FOriginal = text;
  FInplaceEdit->SetModified(false);
  SetEditText(FCurrent.X, FCurrent.Y, text);
}

void TCustomGrid::layoutEditor() {
  if (FInplaceEdit == nullptr || !FEditorMode)
    return;
  const TRect r = CellRect(FCurrent.X, FCurrent.Y);
  if (r.IsEmpty()) {
    FInplaceEdit->Hide();
    return;
  }
  FInplaceEdit->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  FInplaceEdit->Show();
}

// ---- painting ----

void TCustomGrid::drawFixedEdge(const TRect &R) {
  if (R.IsEmpty())
    return;
  TCanvas *k = Canvas();
  k->Brush()->SetStyle(bsSolid);
  if (!classicFixed()) {
    // Flat: one line at the bottom and the right in the border colour.
    k->Brush()->SetColor(StyleColor(scBorder));
    k->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    k->FillRect(TRect(R.Right - 1, R.Top, R.Right, R.Bottom));
    return;
  }
  k->Brush()->SetColor(clBtnHighlight);
  k->FillRect(TRect(R.Left, R.Top, R.Right, R.Top + 1));
  k->FillRect(TRect(R.Left, R.Top, R.Left + 1, R.Bottom));
  k->Brush()->SetColor(clBtnShadow);
  k->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
  k->FillRect(TRect(R.Right - 1, R.Top, R.Right, R.Bottom));
}

void TCustomGrid::Paint() {
  TCanvas *k = Canvas();
  const TRect cr = ClientRect();
  k->Brush()->SetStyle(bsSolid);
  k->Brush()->SetColor(Color());
  k->FillRect(TRect(0, 0, Width(), Height()));
  const TGridRect sel = Selection();
  const bool focused = Focused() || (FInplaceEdit != nullptr && FInplaceEdit->Focused());
  const int32_t lw = FGridLineWidth;
  const bool fixed3D = FOptions.Contains(goFixedVertLine) || FOptions.Contains(goFixedHorzLine);

  // Fixed lines first, then the scrolling ones from TopRow (LeftCol).
  int32_t y = 0;
  for (int32_t r = FFixedRows > 0 ? 0 : FTopLeft.Y; r < RowCount() && y < cr.Bottom;) {
    const int32_t h = FRowHeights[size_t(r)];
    int32_t x = 0;
    for (int32_t c = FFixedCols > 0 ? 0 : FTopLeft.X; c < ColCount() && x < cr.Right;) {
      const int32_t w = FColWidths[size_t(c)];
      const TRect rect(x, y, x + w, y + h);
      const bool isFixed = c < FFixedCols || r < FFixedRows;
      TGridDrawState state;
      if (isFixed) {
        state.Include(gdFixed);
      } else {
        if (sel.Contains(c, r))
          state.Include(gdSelected);
        if (focused && c == FCurrent.X && r == FCurrent.Y)
          state.Include(gdFocused);
      }
      // Grid lines right of and below the cell.
      if (lw > 0) {
        const bool vLine =
            isFixed ? FOptions.Contains(goFixedVertLine) : FOptions.Contains(goVertLine);
        const bool hLine =
            isFixed ? FOptions.Contains(goFixedHorzLine) : FOptions.Contains(goHorzLine);
        const TColor bg = isFixed ? FFixedColor : Color();
        const TColor line = isFixed ? clBlack : kLineColor;
        k->Brush()->SetStyle(bsSolid);
        k->Brush()->SetColor(vLine ? line : bg);
        k->FillRect(TRect(rect.Right, rect.Top, rect.Right + lw, rect.Bottom + lw));
        k->Brush()->SetColor(hLine ? line : bg);
        k->FillRect(TRect(rect.Left, rect.Bottom, rect.Right, rect.Bottom + lw));
      }
      k->SetFont(Font());
      k->Pen()->SetStyle(psSolid);
      k->Pen()->SetMode(pmCopy);
      k->Brush()->SetStyle(bsSolid);
      k->Brush()->SetColor(isFixed ? FFixedColor : Color());
      const bool highlight =
          state.Contains(gdSelected) &&
          (!state.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected) ||
           FOptions.Contains(goRowSelect));
      if (highlight) {
        k->Brush()->SetColor(clHighlight);
        k->Font()->SetColor(clHighlightText);
      }
      if (FDefaultDrawing && isFixed)
        fillFixedCell(rect);
      else if (FDefaultDrawing)
        k->FillRect(rect);
      DrawCell(c, r, rect, state);
      if (FDefaultDrawing && isFixed && fixed3D)
        drawFixedEdge(rect);
      if (FDefaultDrawing && state.Contains(gdFocused) && !FEditorMode &&
          !FOptions.Contains(goRowSelect)) {
        k->Brush()->SetStyle(bsClear);
        k->Pen()->SetStyle(psDot);
        k->Pen()->SetMode(pmNot);
        k->Rectangle(rect);
        k->Pen()->SetStyle(psSolid);
        k->Pen()->SetMode(pmCopy);
        k->Brush()->SetStyle(bsSolid);
      }
      x += w + lw;
      if (++c == FFixedCols)
        c = FTopLeft.X;
    }
    y += h + lw;
    if (++r == FFixedRows)
      r = FTopLeft.Y;
  }
}

// ---- input ----

void TCustomGrid::KeyDown(uint16_t &Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0)
    return;
  const bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
  const bool ctrl = Shift.Contains(ssCtrl);
  const int32_t c = FCurrent.X;
  const int32_t r = FCurrent.Y;
  switch (Key) {
  case VK_UP: MoveColRow(c, r - 1, !extend); break;
  case VK_DOWN: MoveColRow(c, r + 1, !extend); break;
  case VK_LEFT:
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
  case VK_PRIOR: MoveColRow(c, r - VisibleRowCount(), !extend); break;
  case VK_NEXT: MoveColRow(c, r + VisibleRowCount(), !extend); break;
  case VK_HOME: MoveColRow(FFixedCols, ctrl ? FFixedRows : r, !extend); break;
  case VK_END: MoveColRow(ColCount() - 1, ctrl ? RowCount() - 1 : r, !extend); break;
  case VK_TAB:
    if (FOptions.Contains(goTabs) && !ctrl && !Shift.Contains(ssAlt)) {
      if (Shift.Contains(ssShift)) {
        if (c > FFixedCols)
          MoveColRow(c - 1, r, true);
        else if (r > FFixedRows)
          MoveColRow(ColCount() - 1, r - 1, true);
      } else {
        if (c < ColCount() - 1)
          MoveColRow(c + 1, r, true);
        else if (r < RowCount() - 1)
          MoveColRow(FFixedCols, r + 1, true);
      }
    }
    break;
  case VK_F2:
    if (FOptions.Contains(goEditing)) {
      ShowEditor();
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
  if (k >= 32 && k != 127 && FOptions.Contains(goEditing) && CanEditShow()) {
    const std::string typed = Latin1ToUtf8(std::string(1, Key));
    if (!FEditorMode) {
      ShowEditor();
      if (FEditorMode && FInplaceEdit != nullptr) {
        FInplaceEdit->SetText(typed);
        FInplaceEdit->SetSelStart(int32_t(QString::fromStdString(typed).size()));
        FInplaceEdit->SetModified(true);
      }
    } else if (FInplaceEdit != nullptr) {
      FInplaceEdit->SetSelText(typed);
      FInplaceEdit->SetModified(true);
    }
    Key = 0;
  }
}

int32_t TCustomGrid::sizingLine(int32_t X, int32_t Y, bool &IsCol) const {
  // Within 3 pixels of a line in the fixed band: that line's column (row).
  constexpr int32_t slack = 3;
  if (FOptions.Contains(goColSizing) && Y < fixedHeight()) {
    for (int32_t c = 0; c < ColCount(); ++c) {
      const int32_t x = colX(c);
      if (x < 0)
        continue;
      const int32_t edge = x + FColWidths[size_t(c)];
      if (X >= edge - slack && X <= edge + FGridLineWidth + slack) {
        IsCol = true;
        return c;
      }
    }
  }
  if (FOptions.Contains(goRowSizing) && X < fixedWidth()) {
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
  QPointer<QWidget> alive(this);
  if (!Focused() && !(FInplaceEdit != nullptr && FInplaceEdit->Focused()) && CanFocus())
    SetFocus();
  if (Button == mbLeft)
    FDownCell = MouseCoord(X, Y);
  if (Button == mbLeft && !Shift.Contains(ssDouble)) {
    bool isCol = false;
    const int32_t line = sizingLine(X, Y, isCol);
    if (line >= 0) {
      FGridState = isCol ? gsColSizing : gsRowSizing;
      FSizingIndex = line;
      FSizingPos = isCol ? colX(line) : rowY(line);
    } else {
      const TGridCoord g = MouseCoord(X, Y);
      if (g.X >= FFixedCols && g.Y >= FFixedRows) {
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
    if (!Shift.Contains(ssLeft)) {
      FGridState = gsNormal;
      break;
    }
    // Past the edges the selection follows the nearest cell.
    const TRect cr = ClientRect();
    const TGridCoord g = MouseCoord(std::clamp(X, 0, std::max(0, GridWidth() - 1)),
                                    std::clamp(Y, 0, std::max(0, GridHeight() - 1)));
    int32_t c = g.X;
    int32_t r = g.Y;
    if (X >= cr.Right)
      c = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
    if (Y >= cr.Bottom)
      r = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
    if (X < fixedWidth() && LeftCol() > FFixedCols)
      c = LeftCol() - 1;
    if (Y < fixedHeight() && TopRow() > FFixedRows)
      r = TopRow() - 1;
    if (c >= 0 && r >= 0)
      FocusCell(c, r, false);
    break;
  }
  case gsColSizing: SetColWidths(FSizingIndex, X - FSizingPos); break;
  case gsRowSizing: SetRowHeights(FSizingIndex, Y - FSizingPos); break;
  default: break;
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (Button == mbLeft)
    FGridState = gsNormal;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  if (TCustomControl::DoMouseWheelDown(Shift, MousePos))
    return true;
  MoveColRow(FCurrent.X, FCurrent.Y + 1, true);
  return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (TCustomControl::DoMouseWheelUp(Shift, MousePos))
    return true;
  MoveColRow(FCurrent.X, FCurrent.Y - 1, true);
  return true;
}

void TCustomGrid::DblClick() {
  // The press before the double click made its cell current (unless
  // SelectCell refused it); an editor only opens over that cell.
  if (FDownCell == FCurrent && FCurrent.X >= FFixedCols && FCurrent.Y >= FFixedRows &&
      !FEditorMode && CanEditShow())
    ShowEditor();
  TCustomControl::DblClick();
}

void TCustomGrid::DoEnter() {
  TCustomControl::DoEnter();
  if (FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor))
    ShowEditor();
  Invalidate();
}

void TCustomGrid::DoExit() {
  TCustomControl::DoExit();
  Invalidate();
}

void TCustomGrid::FontChanged() {
  TCustomControl::FontChanged();
  Invalidate();
}

// ---- TCustomDrawGrid / TDrawGrid ----------------------------------------------------------

TCustomDrawGrid::TCustomDrawGrid(TComponent *AOwner) : TCustomGrid(AOwner) {}
TCustomDrawGrid::~TCustomDrawGrid() = default;

void TCustomDrawGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect,
                               TGridDrawState AState) {
  if (OnDrawCell)
    OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TCustomDrawGrid::SelectCell(int32_t ACol, int32_t ARow) {
  bool can = true;
  if (OnSelectCell)
    OnSelectCell(this, ACol, ARow, can);
  return can;
}

std::string TCustomDrawGrid::GetEditText(int32_t ACol, int32_t ARow) {
  std::string value;
  if (OnGetEditText)
    OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TCustomDrawGrid::SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) {
  if (OnSetEditText)
    OnSetEditText(this, ACol, ARow, Value);
}

void TCustomDrawGrid::TopLeftChanged() {
  TCustomGrid::TopLeftChanged();
  if (OnTopLeftChanged)
    OnTopLeftChanged(this);
}

TDrawGrid::TDrawGrid(TComponent *AOwner) : TCustomDrawGrid(AOwner) {}
TDrawGrid::~TDrawGrid() = default;

// ---- TStringGrid ---------------------------------------------------------------------------

TStringGrid::TStringGrid(TComponent *AOwner) : TDrawGrid(AOwner) {
  FCells.assign(size_t(RowCount()), std::vector<std::string>(size_t(ColCount())));
}

TStringGrid::~TStringGrid() = default;

std::string TStringGrid::Cells(int32_t ACol, int32_t ARow) const {
  if (ACol < 0 || ARow < 0 || ARow >= int32_t(FCells.size()) ||
      ACol >= int32_t(FCells[size_t(ARow)].size()))
    return std::string();
  return FCells[size_t(ARow)][size_t(ACol)];
}

void TStringGrid::SetCells(int32_t ACol, int32_t ARow, const std::string &Value) {
  if (ACol < 0 || ARow < 0 || ARow >= int32_t(FCells.size()) ||
      ACol >= int32_t(FCells[size_t(ARow)].size()))
    return;
  FCells[size_t(ARow)][size_t(ACol)] = Value;
  InvalidateCell(ACol, ARow);
}

void TStringGrid::SizeChanged(int32_t OldColCount, int32_t OldRowCount) {
  TDrawGrid::SizeChanged(OldColCount, OldRowCount);
  FCells.resize(size_t(RowCount()));
  for (auto &row : FCells)
    row.resize(size_t(ColCount()));
}

void TStringGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState) {
  if (DefaultDrawing()) {
    const std::string t = Cells(ACol, ARow);
    // Right-to-left reading order puts the text at the cell's right side.
    const int32_t x = DrawAlignment(taLeftJustify) == taRightJustify
                          ? ARect.Right - 2 - Canvas()->TextWidth(t)
                          : ARect.Left + 2;
    Canvas()->TextRect(ARect, x, ARect.Top + 2, t);
  }
  TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

std::string TStringGrid::GetEditText(int32_t ACol, int32_t ARow) {
  std::string value = Cells(ACol, ARow);
  if (OnGetEditText)
    OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TStringGrid::SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) {
  SetCells(ACol, ARow, Value);
  TDrawGrid::SetEditText(ACol, ARow, Value);
}

} // namespace zyr
