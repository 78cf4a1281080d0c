// Grid scrolling: the first scrolling column and row shown (LeftCol, TopRow),
// the scroll bars, and the mouse wheel.
#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>

#include "platform/ZYP_Grids.h"

namespace zyr {

// ---- LeftCol and TopRow ----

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

void TCustomGrid::TopLeftChanged() {}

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

// ---- scroll bars ----

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars)
    return;
  FScrollBars = Value;
  updateScrollBars();
  Invalidate();
}

void TCustomGrid::updateScrollBars() {
  if (FVBar == nullptr || FHBar == nullptr || FSettingBars)
    return;
  // The bars' valueChanged must not scroll while they are set up here.
  const QScopedValueRollback<bool> guard(FSettingBars, true);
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
  const int32_t b = borderWidth(); // inside the frame
  FVBar->setGeometry(Width() - b - ext, b, ext, std::max(0, Height() - 2 * b - (h ? hext : 0)));
  FHBar->setGeometry(b, Height() - b - hext, std::max(0, Width() - 2 * b - (v ? ext : 0)), hext);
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

// ---- mouse wheel ----

bool TCustomGrid::ScrollByWheel(int32_t Notches) {
  const int32_t old = FTopLeft.Y;
  const int64_t lines = std::max(1, QApplication::wheelScrollLines());
  const int64_t want = std::clamp<int64_t>(int64_t(old) + Notches * lines, INT32_MIN, INT32_MAX);
  setTopLeft(FTopLeft.X, int32_t(want));
  return FTopLeft.Y != old;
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

} // namespace zyr
