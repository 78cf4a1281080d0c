// The table editor's input: in-place editing of values (with pick lists in
// Nominal and Ordinal columns), keys, wheel and mouse, and the switching of
// the grid's editing option by clicks.
#include <algorithm>
#include <cmath>

#include "base/ZYR_stringl.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_ntabed_p.h"

namespace zyr {

namespace {
bool isNominalType(uint8_t ScaleType) {
  return ScaleType == mstNominal || ScaleType == mstOrdinal;
}
} // namespace

// ---- in-place editing ---------------------------------------------------------------

std::string TNTabEd::editText(int32_t c, int32_t r) const {
  const double v = Data->GetElem(c, r);
  if (isNominalType(Data->GetMScaleType(c))) {
    if (v >= 1 && v <= MaxNominalIDs) {
      std::string id = Data->GetNominalID(c, int32_t(v));
      if (!id.empty())
        return id;
    }
    if (std::abs(v) < 1e15)
      return std::to_string(int64_t(v));
  }
  const int8_t dec = c >= 1 && c <= int32_t(FDecP.size()) ? FDecP[size_t(c - 1)] : 3;
  return FormatData(v, FNumWidth, dec);
}

std::string TNTabEd::GetEditText(int32_t ACol, int32_t ARow) {
  std::string value = editText(ACol - FColOffset, ARow - FRowOffset);
  if (OnGetEditText)
    OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TNTabEd::SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) {
  const int32_t c = ACol - FColOffset;
  const int32_t r = ARow - FRowOffset;
  // A number stored makes the cell a plain number (marks cleared); a text
  // that is none marks the cell "not a number" and keeps the value.
  bool ok = false;
  double v = 0;
  if (isNominalType(Data->GetMScaleType(c))) {
    const int32_t k = Data->OrdinalOfNominalID(c, Value, true);
    if (k > 0) {
      v = k;
      ok = true;
    } else if (IsValidDecInt(Value)) {
      int code = 0;
      Val(Value, v, code);
      ok = code == 0;
    }
  } else {
    std::string s = Value;
    std::replace(s.begin(), s.end(), ',', '.');
    s = Trim(s);
    int code = 1;
    if (!s.empty())
      Val(s, v, code);
    // Infinite results (exponents beyond the range of a double) are no
    // number the table can hold.
    ok = code == 0 && std::isfinite(v);
  }
  if (ok) {
    Data->SetElem(c, r, v);
    Data->SetCellState(c, r, 0);
  } else {
    Data->SetCellState(c, r, dtsNaN);
  }
  TCustomGrid::SetEditText(ACol, ARow, Value);
  if (OnSetEditText)
    OnSetEditText(this, ACol, ARow, Value);
}

TEditStyle TNTabEd::GetEditStyle(int32_t ACol, int32_t ARow) {
  (void)ARow;
  return isNominalType(Data->GetMScaleType(ACol - FColOffset)) ? esPickList : esSimple;
}

TInplaceEdit *TNTabEd::CreateEditor() {
  auto *ed = new TInplaceEditList(this);
  ed->SetDropDownRows(FDropdownCount);
  ed->OnGetPickListItems = [this](int32_t ACol, int32_t, TStringList *Items) {
    // The column's identifiers in the order of their ordinals.
    Items->Clear();
    const int32_t c = ACol - FColOffset;
    for (int32_t i = 1; i <= MaxNominalIDs; ++i) {
      const std::string id = Data->GetNominalID(c, i);
      if (!id.empty())
        Items->Add(id);
    }
  };
  return ed;
}

// ---- keys, wheel and mouse -----------------------------------------------------------------

void TNTabEd::KeyPress(char &Key) {
  const char typed = Key;
  TCustomGrid::KeyPress(Key);
  if (typed == '\r' && FAutoAdvance) {
    uint16_t k = FAutoAdvDir == orVert ? VK_DOWN : VK_RIGHT;
    KeyDown(k, TShiftState());
  }
  if (typed == 27 && InplaceEditor() != nullptr) {
    setEditing(false);
    HideEditor();
  }
}

void TNTabEd::KeyDown(uint16_t &Key, TShiftState Shift) {
  TCustomGrid::KeyDown(Key, Shift);
  ChangedSelection();
  redrawCorner();
}

bool TNTabEd::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return wheelStep(TCustomControl::DoMouseWheelDown(Shift, MousePos) || ScrollByWheel(1));
}

bool TNTabEd::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return wheelStep(TCustomControl::DoMouseWheelUp(Shift, MousePos) || ScrollByWheel(-1));
}

bool TNTabEd::wheelStep(bool Done) {
  redrawCorner();
  ChangedSelection();
  Invalidate();
  return Done;
}

void TNTabEd::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomGrid::MouseMove(Shift, X, Y);
  if (Selection() != FOldSel)
    ChangedSelection();
}

void TNTabEd::TopLeftChanged() {
  TCustomGrid::TopLeftChanged();
  if (Selection() != FOldSel)
    ChangedSelection();
  if (OnTopLeftChanged)
    OnTopLeftChanged(this);
}

void TNTabEd::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // The heading editor takes no clicks on the grid while it is open; a
  // click on the corner closes the comment editor unsaved.
  FContextAnswered = false;
  if (FHeadEdActive)
    return;
  const TGridCoord clicked = MouseCoord(X, Y);
  if (FCommentActive && clicked.X == 0 && clicked.Y == 0) {
    FContextAnswered = Button == mbRight;
    closeCommentEditor(false);
    return;
  }
  // A click on another cell than the one before selects it first; the
  // second click on the same cell opens the editor.
  const TGridCoord previous = MouseCoord(FLastClickX, FLastClickY);
  if (previous != clicked)
    setEditing(false);
  TCustomGrid::MouseDown(Button, Shift, X, Y);
  Invalidate();
  if (X <= 0 || X >= GridWidth() || Y <= 0 || Y >= GridHeight())
    return;
  FLastClickX = X;
  FLastClickY = Y;
  FClickedCell = clicked;
  if (isDataCell(clicked.X, clicked.Y)) {
    if (clicked == previous && !FReadOnly)
      setEditing(true);
    if (Button == mbLeft)
      redrawCorner();
  }
  if (Button == mbRight)
    contextClick(clicked, X, Y);
}

void TNTabEd::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomGrid::MouseUp(Button, Shift, X, Y);
  if (!FReadOnly)
    setEditing(true);
}

uint32_t TNTabEd::GetDlgCode() const { return TCustomGrid::GetDlgCode() | DLGC_WANTTAB; }

} // namespace zyr
