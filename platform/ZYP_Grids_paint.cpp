// Grid painting: cell backgrounds, grid lines, the focus rectangle and the
// calls of DrawCell (fixed cells are filled by ZYP_Grids_styles.cpp).
#include "platform/ZYP_Grids.h"

namespace zyr {

namespace {
// Colour of the lines between scrolling cells (fixed cells: black).
constexpr TColor kLineColor = clSilver;
} // namespace

void TCustomGrid::SetFixedColor(TColor Value) {
  if (Value == FFixedColor)
    return;
  // Only a repaint is needed, since Paint and fillFixedCell read the colour each time.
  FFixedColor = Value;
  Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
  if (Value == FDefaultDrawing)
    return;
  // With default drawing off, Paint still draws grid lines but leaves backgrounds, fixed edges and
  // the focus rectangle to DrawCell.
  FDefaultDrawing = Value;
  Invalidate();
}

void TCustomGrid::FontChanged() {
  TCustomControl::FontChanged();
  Invalidate();
}

// The coordinates are not used.
void TCustomGrid::InvalidateCell(int32_t, int32_t) {
  // The retained image is redrawn as a whole.
  Invalidate();
}

// Paint calls this for every cell it reaches, after the background and before the fixed edges and
// focus rectangle; here it draws nothing.
void TCustomGrid::DrawCell(int32_t, int32_t, const TRect &, TGridDrawState) {}

void TCustomGrid::drawFixedEdge(const TRect &R) {
  if (R.IsEmpty())
    return;
  TCanvas *k = Canvas();
  k->Brush()->SetStyle(bsSolid);
  // classicFixed is false for the gradient style and for the themed style while styles are active;
  // both get the flat edge.
  if (!classicFixed()) {
    // Flat: one line at the bottom and the right in the border colour.
    k->Brush()->SetColor(StyleColor(scBorder));
    // Both lines lie one pixel inside R, at its bottom and right.
    k->FillRect(TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    k->FillRect(TRect(R.Right - 1, R.Top, R.Right, R.Bottom));
    return;
  }
  // Classic raised look: highlight on the top and left, shadow on the bottom and right.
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
  // The whole control, frame and bar corner included, is filled before the cells are drawn over
  // it.
  k->FillRect(TRect(0, 0, Width(), Height()));
  const TGridRect sel = Selection();
  // Focus in the inplace editor still marks the current cell as focused.
  const bool focused = Focused() || (FInplaceEdit != nullptr && FInplaceEdit->Focused());
  const int32_t lw = FGridLineWidth;
  const bool fixed3D = FOptions.Contains(goFixedVertLine) || FOptions.Contains(goFixedHorzLine);

  // Fixed lines first, then the scrolling ones from TopRow (LeftCol).
  int32_t y = cr.Top;
  // Rows start at 0 when rows are fixed and at TopRow otherwise; after the last fixed row the
  // index jumps to TopRow. Drawing stops once a row starts at or past the client bottom, so the
  // last row drawn can run past it.
  for (int32_t r = FFixedRows > 0 ? 0 : FTopLeft.Y; r < RowCount() && y < cr.Bottom;) {
    const int32_t h = FRowHeights[size_t(r)];
    int32_t x = cr.Left;
    for (int32_t c = FFixedCols > 0 ? 0 : FTopLeft.X; c < ColCount() && x < cr.Right;) {
      const int32_t w = FColWidths[size_t(c)];
      const TRect rect(x, y, x + w, y + h);
      // A cell in a fixed column or a fixed row is fixed, and fixed cells are never selected or
      // focused.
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
        // When a line option is off, the strip is filled with the background, so the line width
        // stays as a gap.
        k->Brush()->SetColor(vLine ? line : bg);
        // The vertical strip reaches lw lower than the cell to cover the crossing with the
        // horizontal strip.
        k->FillRect(TRect(rect.Right, rect.Top, rect.Right + lw, rect.Bottom + lw));
        k->Brush()->SetColor(hLine ? line : bg);
        k->FillRect(TRect(rect.Left, rect.Bottom, rect.Right, rect.Bottom + lw));
      }
      k->SetFont(Font());
      k->Pen()->SetStyle(psSolid);
      k->Pen()->SetMode(pmCopy);
      k->Brush()->SetStyle(bsSolid);
      k->Brush()->SetColor(isFixed ? FFixedColor : Color());
      // A selected cell that has the focus is highlighted only with goDrawFocusSelected or
      // goRowSelect; otherwise it keeps normal colours and gets the focus rectangle.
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
      // pmNot inverts the pixels, so the dotted rectangle shows on any background; it is skipped
      // in editor mode and with row selection.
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
      // After the last fixed column the index jumps to LeftCol, skipping scrolled-out columns;
      // with no fixed columns c starts at LeftCol and never returns to 0.
      if (++c == FFixedCols)
        c = FTopLeft.X;
    }
    y += h + lw;
    if (++r == FFixedRows)
      r = FTopLeft.Y;
  }
  // The frame is drawn last, over any cell that reaches the edge.
  drawBorder();
}

// The one-pixel frame of BorderStyle bsSingle, in the style's border colour.
void TCustomGrid::drawBorder() {
  if (FBorderStyle != bsSingle)
    return;
  TCanvas *k = Canvas();
  k->Brush()->SetStyle(bsSolid);
  k->Brush()->SetColor(StyleColor(scBorder));
  k->FrameRect(TRect(0, 0, Width(), Height()));
}

} // namespace zyr
