// Grid scrolling: the first scrolling column and row shown (LeftCol, TopRow),
// the scroll bars, and the mouse wheel.
#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ZYP_Grids.h"

namespace zyr {

// ---- LeftCol and TopRow ----

int32_t TCustomGrid::maxLeftCol() const {
  // avail is the room left for scrolling columns.
  const int64_t avail = int64_t(ClientRect().Width()) - fixedWidth();
  int64_t used = 0;
  int32_t c = ColCount() - 1;
  while (c > FFixedCols) {
    used += int64_t(FColWidths[size_t(c)]) + FGridLineWidth;
    if (used + FColWidths[size_t(c - 1)] + int64_t(FGridLineWidth) > avail)
      break;
    --c;
  }
  // The result is never below the first scrolling column.
  return std::max(c, FFixedCols);
}

int32_t TCustomGrid::maxTopRow() const {
  const int64_t avail = int64_t(ClientRect().Height()) - fixedHeight();
  int64_t used = 0;
  int32_t r = RowCount() - 1;
  while (r > FFixedRows) {
    used += int64_t(FRowHeights[size_t(r)]) + FGridLineWidth;
    if (used + FRowHeights[size_t(r - 1)] + int64_t(FGridLineWidth) > avail)
      break;
    --r;
  }
  return std::max(r, FFixedRows);
}

void TCustomGrid::setTopLeft(int32_t ACol, int32_t ARow) {
  // The inner max keeps the range valid when maxLeftCol is below the first scrolling column.
  ACol = std::clamp(ACol, FFixedCols, std::max(FFixedCols, maxLeftCol()));
  ARow = std::clamp(ARow, FFixedRows, std::max(FFixedRows, maxTopRow()));
  // With no move nothing happens, so TopLeftChanged fires only on a real move.
  if (ACol == FTopLeft.X && ARow == FTopLeft.Y)
    return;
  FTopLeft = {ACol, ARow};
  updateScrollBars();
  layoutEditor();
  Invalidate();
  // TopLeftChanged comes after the bars, editor and repaint; here it does nothing.
  TopLeftChanged();
}

void TCustomGrid::SetLeftCol(int32_t Value) { setTopLeft(Value, FTopLeft.Y); }

void TCustomGrid::SetTopRow(int32_t Value) { setTopLeft(FTopLeft.X, Value); }

void TCustomGrid::TopLeftChanged() {}

// Only LeftCol and TopRow change; a target in a fixed column or row leaves that axis alone.
void TCustomGrid::scrollInView(int32_t ACol, int32_t ARow) {
  int32_t left = FTopLeft.X;
  int32_t top = FTopLeft.Y;
  if (ACol >= FFixedCols) {
    if (ACol < left) {
      left = ACol;
    } else {
      const int32_t avail = ClientRect().Width() - fixedWidth();
      int32_t used = 0;
      // Widths are summed from the target leftwards; when they pass avail, LeftCol becomes the
      // column after the one that broke it, but never past the target, so a cell wider than the
      // view lands at the left. If the loop ends without passing avail, the cell fits and left
      // stays.
      for (int32_t c = ACol; c >= left; --c) {
        used += int64_t(FColWidths[size_t(c)]) + FGridLineWidth;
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
        used += int64_t(FRowHeights[size_t(r)]) + FGridLineWidth;
        if (used > avail) {
          top = std::min(r + 1, ARow);
          break;
        }
      }
    }
  }
  // setTopLeft then clamps the result to maxLeftCol and maxTopRow.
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
  // Nothing is done before both bars exist, and FSettingBars stops a nested call.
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
    // A bar is needed only when the view can scroll past the first scrolling row or column.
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
  // Each bar sits inside the frame, shortened by the other bar when it is shown.
  FVBar->setGeometry(Width() - b - ext, b, ext, std::max(0, Height() - 2 * b - (h ? hext : 0)));
  FHBar->setGeometry(b, Height() - b - hext, std::max(0, Width() - 2 * b - (v ? ext : 0)), hext);
  // Ranges are in cell indices, so a bar's value is TopRow or LeftCol itself and its page is the
  // number of whole cells shown.
  FVBar->setRange(FFixedRows, std::max(FFixedRows, maxTopRow()));
  FVBar->setPageStep(VisibleRowCount());
  FVBar->setValue(FTopLeft.Y);
  FHBar->setRange(FFixedCols, std::max(FFixedCols, maxLeftCol()));
  FHBar->setPageStep(VisibleColCount());
  FHBar->setValue(FTopLeft.X);
  // A bar appearing or vanishing moves the client area, so the cells are repainted.
  if (v != wasV || h != wasH)
    Invalidate();
}

void TCustomGrid::Resize() {
  // The bars go first so that setTopLeft clamps against the new client area; they are laid out
  // again because the clamp can change what the bars need.
  TCustomControl::Resize();
  updateScrollBars();
  setTopLeft(FTopLeft.X, FTopLeft.Y); // re-clamped against the new size
  updateScrollBars();
  layoutEditor();
}

// ---- mouse wheel ----

namespace {

// One notch of the wheel in units of the angle delta (eighths of a degree).
constexpr int32_t kWheelNotch = 120;

// The turn of the wheel event Delta (0: none) the way of Direction
// (positive: down) in angle units, positive down; Notches whole notches
// when no event of that way is being handled.
int64_t wheelUnits(int32_t Delta, int32_t Notches) {
  // The event's own delta is used when it points the way of Notches (a negative delta is down);
  // for example, delta -60 with Notches 1 gives 60, half a notch. Otherwise whole notches of 120
  // are used.
  if (Delta != 0 && (Delta < 0) == (Notches > 0))
    return -int64_t(Delta);
  return int64_t(Notches) * kWheelNotch;
}

} // namespace

bool TCustomGrid::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  // FWheelDelta holds the event's delta only during the base call and is restored afterwards.
  const QScopedValueRollback<int32_t> during(FWheelDelta, WheelDelta);
  return TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos);
}

bool TCustomGrid::ScrollByWheel(int32_t Notches) {
  if (Notches == 0)
    return false;
  const int64_t units = wheelUnits(FWheelDelta, Notches);
  // One notch with 3 wheel lines gives 3.0 rows; a half notch gives 1.5.
  const double rows =
      double(units) / kWheelNotch * double(std::max(1, QApplication::wheelScrollLines()));
  // A turn the other way starts afresh.
  if ((FWheelRows < 0 && rows > 0) || (FWheelRows > 0 && rows < 0))
    FWheelRows = 0;
  FWheelRows += rows;
  const double page = double(std::max(1, VisibleRowCount()));
  // Whole rows are taken, at most one page, truncated toward zero: 2.5 moves 2 rows.
  const int32_t step = int32_t(std::clamp(FWheelRows, -page, page));
  // Only the fraction is kept, so rows past a page in one event are dropped.
  FWheelRows -= std::trunc(FWheelRows);
  const int32_t old = FTopLeft.Y;
  if (step == 0) {
    // Less than a row so far: kept while the view can still move that way.
    const bool room = FWheelRows > 0 ? old < std::max(FFixedRows, maxTopRow()) : old > FFixedRows;
    if (!room)
      FWheelRows = 0;
    return room;
  }
  // The sum is computed in 64 bits and clamped before setTopLeft clamps it to the rows.
  setTopLeft(FTopLeft.X, int32_t(std::clamp<int64_t>(int64_t(old) + step, INT32_MIN, INT32_MAX)));
  // A turn that cannot move the view keeps no remainder.
  if (FTopLeft.Y == old)
    FWheelRows = 0;
  return FTopLeft.Y != old;
}

// Units add up per direction and whole notches are returned, with the remainder carried: two half
// notches give 0, then 1. A negative sum keeps a negative remainder, so up turns add up the same
// way.
int32_t TCustomGrid::wheelNotches(int32_t Direction) {
  const int64_t units = wheelUnits(FWheelDelta, Direction);
  if ((FWheelUnits < 0 && units > 0) || (FWheelUnits > 0 && units < 0))
    FWheelUnits = 0;
  const int64_t sum = std::clamp<int64_t>(FWheelUnits + units, INT32_MIN, INT32_MAX);
  FWheelUnits = int32_t(sum % kWheelNotch);
  return int32_t(sum / kWheelNotch);
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // The base handler comes first; otherwise the current row moves by the whole notches, and the
  // event always counts as handled.
  if (TCustomControl::DoMouseWheelDown(Shift, MousePos))
    return true;
  if (const int32_t n = wheelNotches(1))
    MoveColRow(FCurrent.X, int32_t(std::clamp<int64_t>(int64_t(FCurrent.Y) + n, 0, INT32_MAX)),
               true);
  return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (TCustomControl::DoMouseWheelUp(Shift, MousePos))
    return true;
  // Going up, n is negative, so the current row moves up.
  if (const int32_t n = wheelNotches(-1))
    MoveColRow(FCurrent.X, int32_t(std::clamp<int64_t>(int64_t(FCurrent.Y) + n, 0, INT32_MAX)),
               true);
  return true;
}

} // namespace zyr
