// The grids with cell content: TCustomDrawGrid and TDrawGrid (cells by
// events) and TStringGrid (a text per cell).
#include "platform/ZYP_Grids.h"

namespace zyr {

// ---- TCustomDrawGrid / TDrawGrid ----------------------------------------------------------

TCustomDrawGrid::TCustomDrawGrid(TComponent *AOwner) : TCustomGrid(AOwner) {}

TCustomDrawGrid::~TCustomDrawGrid() = default;

// Only the OnDrawCell handler draws here, so a TDrawGrid without one paints no cell content of its
// own.
void TCustomDrawGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect,
                               TGridDrawState AState) {
  if (OnDrawCell)
    OnDrawCell(this, ACol, ARow, ARect, AState);
}

// can starts true, so every cell may be selected unless an OnSelectCell handler sets it to false.
bool TCustomDrawGrid::SelectCell(int32_t ACol, int32_t ARow) {
  bool can = true;
  if (OnSelectCell)
    OnSelectCell(this, ACol, ARow, can);
  return can;
}

// The value is empty unless OnGetEditText fills it through its reference parameter.
std::string TCustomDrawGrid::GetEditText(int32_t ACol, int32_t ARow) {
  std::string value;
  if (OnGetEditText)
    OnGetEditText(this, ACol, ARow, value);
  return value;
}

// Empty by default, so a cell has no edit mask unless OnGetEditMask sets one.
std::string TCustomDrawGrid::GetEditMask(int32_t ACol, int32_t ARow) {
  std::string value;
  if (OnGetEditMask)
    OnGetEditMask(this, ACol, ARow, value);
  return value;
}

// A draw grid holds no cell data, so it only reports the move; TStringGrid moves its texts before
// calling this.
void TCustomDrawGrid::RowMoved(int32_t FromIndex, int32_t ToIndex) {
  if (OnRowMoved)
    OnRowMoved(this, FromIndex, ToIndex);
}

void TCustomDrawGrid::SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) {
  if (OnSetEditText)
    OnSetEditText(this, ACol, ARow, Value);
}

// The base grid handles the scroll first, then OnTopLeftChanged is raised.
void TCustomDrawGrid::TopLeftChanged() {
  TCustomGrid::TopLeftChanged();
  if (OnTopLeftChanged)
    OnTopLeftChanged(this);
}

TDrawGrid::TDrawGrid(TComponent *AOwner) : TCustomDrawGrid(AOwner) {}

TDrawGrid::~TDrawGrid() = default;

// ---- TStringGrid ---------------------------------------------------------------------------

TStringGrid::TStringGrid(TComponent *AOwner) : TDrawGrid(AOwner) {
  // FCells is indexed row first, as FCells[row][col]: one vector per row, each holding ColCount()
  // empty strings.
  FCells.assign(size_t(RowCount()), std::vector<std::string>(size_t(ColCount())));
}

TStringGrid::~TStringGrid() = default;

std::string TStringGrid::Cells(int32_t ACol, int32_t ARow) const {
  // A read outside the stored rows and columns gives an empty string instead of failing.
  if (ACol < 0 || ARow < 0 || ARow >= int32_t(FCells.size()) ||
      ACol >= int32_t(FCells[size_t(ARow)].size()))
    return std::string();
  return FCells[size_t(ARow)][size_t(ACol)];
}

void TStringGrid::SetCells(int32_t ACol, int32_t ARow, const std::string &Value) {
  // A write outside the stored cells is dropped and nothing is repainted.
  if (ACol < 0 || ARow < 0 || ARow >= int32_t(FCells.size()) ||
      ACol >= int32_t(FCells[size_t(ARow)].size()))
    return;
  FCells[size_t(ARow)][size_t(ACol)] = Value;
  // Only the changed cell is repainted.
  InvalidateCell(ACol, ARow);
}

void TStringGrid::SizeChanged(int32_t OldColCount, int32_t OldRowCount) {
  TDrawGrid::SizeChanged(OldColCount, OldRowCount);
  // Resizing keeps every text at its row and column; new cells are empty and cells past the new
  // size are lost. For example, going from 3x3 to 4 columns and 2 rows drops row 2 and adds an
  // empty fourth cell to each remaining row.
  FCells.resize(size_t(RowCount()));
  for (auto &row : FCells)
    row.resize(size_t(ColCount()));
}

void TStringGrid::RowMoved(int32_t FromIndex, int32_t ToIndex) {
  // The row is taken out and then inserted at ToIndex in the shortened vector. For example, rows A
  // B C D E with FromIndex 1 and ToIndex 3 become A C D B E, which matches the height move in
  // MoveRow. MoveRow checks both indices before it calls RowMoved.
  std::vector<std::string> row = std::move(FCells[size_t(FromIndex)]);
  FCells.erase(FCells.begin() + FromIndex);
  FCells.insert(FCells.begin() + ToIndex, std::move(row));
  // The texts are moved before the event is raised, so an OnRowMoved handler sees the new order.
  TDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TStringGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState) {
  // The default text is painted first, and the base call below raises OnDrawCell, which can draw
  // over it.
  if (DefaultDrawing()) {
    const std::string t = Cells(ACol, ARow);
    // Right-to-left reading order puts the text at the cell's right side.
    const int32_t x = DrawAlignment(taLeftJustify) == taRightJustify
                          ? ARect.Right - 2 - Canvas()->TextWidth(t)
                          : ARect.Left + 2;
    // The text starts 2 pixels inside the cell and TextRect clips it to ARect. For example, with
    // Right 100 and a text 30 pixels wide, right alignment gives x = 68.
    Canvas()->TextRect(ARect, x, ARect.Top + 2, t);
  }
  TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

std::string TStringGrid::GetEditText(int32_t ACol, int32_t ARow) {
  // The stored text is the starting value, and an OnGetEditText handler may replace it.
  std::string value = Cells(ACol, ARow);
  if (OnGetEditText)
    OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TStringGrid::SetEditText(int32_t ACol, int32_t ARow, const std::string &Value) {
  // The text is stored before the base call raises OnSetEditText, so the handler sees the new cell
  // text.
  SetCells(ACol, ARow, Value);
  TDrawGrid::SetEditText(ACol, ARow, Value);
}

} // namespace zyr
