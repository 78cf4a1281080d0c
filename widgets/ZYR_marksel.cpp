/*
 * Lays out and paints a picker for 52 mark symbols, numbered 0 to 51, in a grid of columns and
 * rows. layoutMarks, run at each Paint, gives every visible mark a place in the grid. Paint draws
 * all marks into an off-screen bitmap, while hiLite draws the highlight under the pointer straight
 * onto the screen and so has to be redone after each repaint. Mouse handlers remember the pointer
 * position and find the nearest reachable mark; on a left release or double click they select it
 * and fire the matching event.
 */
#include "widgets/ZYR_marksel.h"

#include "base/ZYR_zyrbase_draw.h"

namespace zyr {

namespace {
constexpr int32_t kMarks = 52;
} // namespace

TMarkSel::TMarkSel(TComponent *AOwner) : TGraphicControl(AOwner) {
  FMarkVis.fill(true);
  SetBounds(Left(), Top(), 236, 178);
  SetSizeKind(skOneLine);
}

TMarkSel::~TMarkSel() = default;

// Unchanged values cause no repaint.
template <typename T> void TMarkSel::setAndRepaint(T &Field, const T &Value) {
  if (Field == Value)
    return;
  Field = Value;
  Repaint();
}

void TMarkSel::SetNrOfColumns(int32_t Value) {
  // Values outside 1..51 are ignored rather than clamped; layoutMarks divides by this count.
  if (Value >= 1 && Value <= 51)
    setAndRepaint(FNrCols, Value);
}

void TMarkSel::SetNrOfRows(int32_t Value) {
  if (Value >= 1 && Value <= 51)
    setAndRepaint(FNrRows, Value);
}

void TMarkSel::SetColorBackGnd(TColor Value) { setAndRepaint(FColorBG, Value); }
void TMarkSel::SetColorMarks(TColor Value) { setAndRepaint(FColorFG, Value); }
void TMarkSel::SetColorSelBG(TColor Value) { setAndRepaint(FColorSelBG, Value); }
void TMarkSel::SetColorSelFG(TColor Value) { setAndRepaint(FColorSelFG, Value); }
void TMarkSel::SetColorHiLiteBG(TColor Value) { setAndRepaint(FColorHiLite, Value); }
void TMarkSel::SetColorHiLiteSymbol(TColor Value) { setAndRepaint(FColorHiSymb, Value); }
void TMarkSel::SetFrameStyle(TFrameStyle Value) { setAndRepaint(FFrameStyle, Value); }

void TMarkSel::SetSelected(int32_t Value) {
  // -1 matches no mark, so nothing is drawn as selected.
  if (Value >= -1 && Value <= 51)
    setAndRepaint(FSelected, Value);
}

void TMarkSel::SetShowZeroAsCross(bool Value) {
  FZeroAsCross = Value;
  Invalidate();
}

void TMarkSel::EnabledChanged() {
  FEnabled = Enabled();
  Invalidate();
}

bool TMarkSel::MarkVisible(int32_t ix) const {
  // An index outside 0..51 reports mark 0's visibility.
  return ix < 0 || ix > 51 ? FMarkVis[0] : FMarkVis[size_t(ix)];
}

void TMarkSel::SetMarkVisible(int32_t ix, bool Value) {
  // Mark 0 is excluded here, as it is by ShowAllMarks and HideAllMarks, so it stays visible.
  if (ix < 1 || ix > 51)
    return;
  FMarkVis[size_t(ix)] = Value;
  Repaint();
}

void TMarkSel::ShowAllMarks() {
  for (int32_t i = 1; i < kMarks; ++i)
    FMarkVis[size_t(i)] = true;
  Repaint();
}

void TMarkSel::HideAllMarks() {
  for (int32_t i = 1; i < kMarks; ++i)
    FMarkVis[size_t(i)] = false;
  Repaint();
}

// ---- layout and drawing ---------------------------------------------------------------

void TMarkSel::layoutMarks() {
  // Example: width 236 with 8 columns gives cells 29 pixels wide and a margin of 14, so the tenth
  // visible mark (k = 9) sits at x = 14 + 29 = 43 in the second row.
  FMarkDistHorz = (Width() - 4) / FNrCols;
  FMarkDistVert = (Height() - 4) / FNrRows;
  FMarkMarginHorz = FMarkDistHorz / 2;
  FMarkMarginVert = FMarkDistVert / 2;
  int32_t k = 0;
  for (int32_t i = 0; i < kMarks; ++i) {
    FMarkInGrid[size_t(i)] = false;
    if (!FMarkVis[size_t(i)])
      continue;
    // Hidden marks take no place; the visible ones fill the grid row by row in index order.
    FMarkCoords[size_t(i)] = TPoint(FMarkMarginHorz + FMarkDistHorz * (k % FNrCols),
                                    FMarkMarginVert + FMarkDistVert * (k / FNrCols));
    // Places beyond the grid lie outside the control: such marks are
    // neither shown nor reachable by the pointer.
    FMarkInGrid[size_t(i)] = k < FNrCols * FNrRows;
    ++k;
  }
}

void TMarkSel::drawSymbol(TCanvas *C, int32_t Mark, TColor Color) const {
  C->Pen()->SetColor(Color);
  if (Mark == 0 && FZeroAsCross) {
    // The cross spans the first cell, which is where mark 0 lands, since it is counted first and
    // these setters do not hide it.
    const int32_t dh = FMarkDistHorz, dv = FMarkDistVert;
    C->MoveTo(4, 4);
    C->LineTo(dh + 1, dv + 1);
    C->MoveTo(4, dv);
    C->LineTo(dh + 1, 3);
    return;
  }
  const TPoint &p = FMarkCoords[size_t(Mark)];
  DrawMarkOnCanvas(C, uint8_t(Mark), p.X + 2, p.Y + 2);
}

void TMarkSel::Paint() {
  const int32_t W = Width(), H = Height();
  // A disabled control uses fixed greys instead of the chosen colours.
  const TColor selFG = FEnabled ? FColorSelFG : 0x808080;
  const TColor selBG = FEnabled ? FColorSelBG : 0xDEDEDE;
  // With visual styles: marks in the style's text colour on its list colour.
  const TColor fg = FEnabled ? StyledColor(seFont, scText, FColorFG) : 0x808080;
  const TColor bg = FEnabled ? StyledColor(seClient, scBase, FColorBG) : 0xC0C0C0;
  {
    TBitmap bmp(W, H, PixelRatio());
    TCanvas *c = bmp.Canvas();
    c->Pen()->SetColor(bg);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Brush()->SetColor(bg);
    c->Brush()->SetStyle(bsSolid);
    c->Rectangle(0, 0, W, H);
    c->Pen()->SetColor(fg);
    // Laid out at each paint so that a changed size, grid or visibility takes effect.
    layoutMarks();
    const int32_t hd = FMarkDistHorz / 2, vd = FMarkDistVert / 2;
    for (int32_t i = 0; i < kMarks; ++i) {
      if (!FMarkVis[size_t(i)])
        continue;
      const TPoint &p = FMarkCoords[size_t(i)];
      TColor symbol = fg;
      if (i == FSelected) {
        c->Pen()->SetColor(selFG);
        c->Brush()->SetColor(selBG);
        // The selection cell is centred on the mark's place plus 3 and is about one cell wide and
        // high.
        c->Rectangle(p.X + 3 - hd, p.Y + 3 - vd, p.X + 3 + hd, p.Y + 3 + vd);
        symbol = selFG;
      } else {
        c->Brush()->SetColor(bg);
      }
      drawSymbol(c, i, symbol);
    }
    DrawFrame(c, FFrameStyle, 0, 0, W - 1, H - 1, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000, fg);
    Canvas()->Draw(0, 0, &bmp);
  }
  if (OnPaint)
    OnPaint(this);
}

// ---- pointer ------------------------------------------------------------------------------

int32_t TMarkSel::nearestMark(int32_t X, int32_t Y) const {
  int32_t best = 0;
  int64_t bestDist = -1;
  for (int32_t i = 0; i < kMarks; ++i) {
    if (!FMarkVis[size_t(i)] || !FMarkInGrid[size_t(i)])
      continue;
    // Squared distances in 64 bits cannot overflow for int coordinates. Ties keep the lower index,
    // and 0 is returned when no mark is reachable.
    const int64_t dx = FMarkCoords[size_t(i)].X - X, dy = FMarkCoords[size_t(i)].Y - Y;
    const int64_t d = dx * dx + dy * dy;
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

void TMarkSel::hiLite(int32_t Mark) {
  TCanvas *c = Canvas();
  const int32_t hd = FMarkDistHorz / 2, vd = FMarkDistVert / 2;
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetMode(pmCopy);
  c->Brush()->SetStyle(bsSolid);
  const int32_t last = FLastHiLite;
  // Restores the previous mark's cell in its selected or plain colours before the new one is
  // highlighted.
  if (last >= 0 && last < kMarks && FMarkVis[size_t(last)]) {
    const TPoint &p = FMarkCoords[size_t(last)];
    const bool sel = last == FSelected;
    c->Pen()->SetColor(sel ? FColorSelFG : FColorBG);
    c->Brush()->SetColor(sel ? FColorSelBG : FColorBG);
    c->Rectangle(p.X + 3 - hd, p.Y + 3 - vd, p.X + 3 + hd, p.Y + 3 + vd);
    drawSymbol(c, last, sel ? FColorSelFG : FColorFG);
  }
  const TPoint &p = FMarkCoords[size_t(Mark)];
  c->Pen()->SetColor(FColorHiLite);
  c->Brush()->SetColor(FColorHiLite);
  // Drawn one pixel inside the selection cell on each side, so the edge of a selected mark's cell
  // stays visible.
  c->Rectangle(p.X + 4 - hd, p.Y + 4 - vd, p.X + 2 + hd, p.Y + 2 + vd);
  drawSymbol(c, Mark, FColorHiSymb);
  FLastHiLite = Mark;
}

void TMarkSel::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // Positions are stored because DblClick receives none and selects at the last one recorded.
  FMousePos = TPoint(X, Y);
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TMarkSel::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  FMousePos = TPoint(X, Y);
  TGraphicControl::MouseMove(Shift, X, Y);
  const int32_t m = nearestMark(X, Y);
  // Only a change of the nearest mark redraws, so moving within a cell draws nothing.
  if (m != FLastHiLite)
    hiLite(m);
}

void TMarkSel::pick(int32_t X, int32_t Y, const TMarkClickEvent &Event) {
  if (X == -1 && Y == -1)
    return;
  const int32_t m = nearestMark(X, Y);
  // Stored directly, so the handler already sees the new selection. Repaint then wipes the
  // highlight, which hiLite draws again.
  FSelected = m;
  if (Event)
    Event(this, X, Y, m);
  Repaint();
  hiLite(m);
}

void TMarkSel::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  FMousePos = TPoint(X, Y);
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft)
    pick(X, Y, OnMarkClick);
}

void TMarkSel::DblClick() {
  TGraphicControl::DblClick();
  pick(FMousePos.X, FMousePos.Y, OnMarkDblClick);
}

} // namespace zyr
