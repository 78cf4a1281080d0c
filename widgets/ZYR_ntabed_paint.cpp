// The table editor's drawing: data cells with their states, marks and
// selection, the heading lines, and the position text in the corner.
#include <algorithm>
#include <cmath>

#include "base/ZYR_stringl.h"
#include "widgets/ZYR_ntabed_p.h"

namespace zyr {

namespace {
constexpr TColor kCornerBrush = clWindow;
} // namespace

void TNTabEd::Paint() {
  if (suppressed())
    return;
  TCustomGrid::Paint();
  fitRowHeight();
}

// The row height the font needs, while OptimizeRowHeight is on: set by each
// paint, and at once where the font or the setting changes (the paint that
// follows is gathered, the height is read at once).
void TNTabEd::fitRowHeight() {
  if (!FOptRowHeight || suppressed())
    return;
  const int32_t h = AutoRowHeight(-1, 2);
  if (h != DefaultRowHeight())
    SetDefaultRowHeight(h);
}

std::string TNTabEd::cellText(int32_t c, int32_t r) const {
  // The grid's own counts, set through the grid, can reach past the table:
  // such cells are empty.
  if (c < 1 || c > Data->NrOfColumns() || r < 1 || r > Data->NrOfRows())
    return std::string();
  const uint8_t s = Data->GetCellState(c, r);
  if ((s & dtsEmpty) != 0)
    return std::string();
  if ((s & dtsNaN) != 0)
    return "-nan-";
  const uint8_t st = Data->GetMScaleType(c);
  if (st == mstNominal || st == mstOrdinal) {
    const double v = Data->GetElem(c, r); // already rounded in these columns
    if (v >= 1 && v <= MaxNominalIDs) {
      std::string id = Data->GetNominalID(c, int32_t(v));
      if (!id.empty())
        return id;
    }
    // Far outside the integers the number is shown as it is.
    const bool integral = std::abs(v) < 1e15;
    return std::string(MScaleTypeNames[st]) + ":" +
           (integral ? std::to_string(int64_t(v)) : FormatData(v, 1, -1));
  }
  return FormatData(Data->GetElem(c, r), FNumWidth, Precision(c));
}

void TNTabEd::DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState) {
  TCanvas *k = Canvas();
  if (!isDataCell(ACol, ARow)) {
    if (ACol == 0 && ARow == 0)
      drawCorner(ARect);
    else
      drawHeadingCell(ACol, ARow, ARect);
    return;
  }
  const int32_t c = ACol - FColOffset;
  const int32_t r = ARow - FRowOffset;
  std::string text = cellText(c, r);
  const uint8_t marks = Data->GetCellState(c, r) & (dtsMarkA | dtsMarkB);
  const bool selected = AState.Contains(gdSelected);
  TColor fg = FColorNormal;
  TFontStyles style = Font()->Style();
  switch (marks) {
  case dtsMarkA: fg = FColorMarked1; break;
  case dtsMarkB: fg = FColorMarked2; break;
  case dtsMarkA | dtsMarkB: fg = FColorMarkedBoth; break;
  default: fg = selected ? FColorRngSelFG : StyledColor(seFont, scText, FColorNormal); break;
  }
  if (marks != 0 && FBoldMarks)
    style.Include(fsBold);
  TColor bg = selected ? FColorRngSelBG : k->Brush()->Color();
  if (OnBeforeRenderCell)
    OnBeforeRenderCell(this, c, r, text, fg, bg, style);
  k->Brush()->SetStyle(bsSolid);
  k->Brush()->SetColor(bg);
  k->Font()->SetStyle(style);
  k->Font()->SetColor(fg);
  k->TextRect(ARect, ARect.Left + 2, ARect.Top + 1, text);
}

void TNTabEd::drawHeadingCell(int32_t ACol, int32_t ARow, TRect R) {
  TCanvas *k = Canvas();
  if (R.Height() > 0) {
    ++R.Top;
    --R.Bottom;
  }
  if (R.Width() > 0) {
    ++R.Left;
    --R.Right;
  }
  const TGridRect sel = Selection();
  // Heading colours: the heading of the selection's top row (left column)
  // stands out.
  auto headingColours = [&](bool Current) {
    if (Current) {
      k->Font()->SetColor(StyledColor(seFont, scButtonText, FColorSelected));
      if (FBoldSelHeads) {
        TFontStyles bold = Font()->Style();
        bold.Include(fsBold);
        k->Font()->SetStyle(bold);
      }
    } else {
      k->Font()->SetColor(StyledColor(seFont, scButtonText, FColorNormal));
    }
  };
  const bool attribRow = FRowOffset == 1 && ARow == 1;
  if (ARow > FRowOffset) {
    R.Right -= 2;
    headingColours(ARow == sel.Top);
    const int32_t r = ARow - FRowOffset;
    if (ACol == 0)
      k->TextRect(R, R.Left + 2, R.Top, Data->GetRowName(r));
    else // a row past the table has no attribute
      k->TextRect(R, R.Left + 2, R.Top + 1,
                  r <= Data->NrOfRows() ? std::to_string(Data->GetRowAttrib(r)) : "");
  } else if (attribRow) {
    R.Right -= 2;
    if (ACol > FColOffset) {
      headingColours(ACol == sel.Left);
      const int32_t c = ACol - FColOffset;
      k->TextRect(R, R.Left + 2, R.Top + 1,
                  c <= Data->NrOfColumns() ? std::to_string(Data->GetColAttrib(c)) : "");
    } else if (ACol == 0) {
      k->TextRect(R, R.Left + 2, R.Top + 1, "Attribute");
    } else {
      k->FillRect(R);
    }
  } else if (ACol > FColOffset) {
    R.Right -= 2;
    headingColours(ACol == sel.Left);
    k->TextRect(R, R.Left + 2, R.Top + 1, Data->GetColName(ACol - FColOffset));
  } else {
    k->TextRect(R, R.Left + 2, R.Top + 1, "Attrib");
  }
  k->Font()->SetStyle(Font()->Style());
}

void TNTabEd::drawCorner(const TRect &R) {
  TCanvas *k = Canvas();
  if (FCommentActive) {
    k->Font()->SetColor(kCommentFont);
    k->Font()->SetStyle(TFontStyles());
    k->Brush()->SetStyle(bsSolid);
    k->Brush()->SetColor(kCommentBrush);
    k->TextRect(R, R.Left + 3, R.Top + 2, "Comment:");
    return;
  }
  const TGridRect sel = Selection();
  k->Font()->SetColor(StyledColor(seFont, scText, FColorNormal));
  k->Font()->SetStyle(TFontStyles());
  k->Brush()->SetStyle(bsSolid);
  k->Brush()->SetColor(kCornerBrush);
  k->TextRect(R, R.Left + 3, R.Top + 2,
              std::to_string(sel.Left - FColOffset) + ":" + std::to_string(sel.Top - FRowOffset));
}

void TNTabEd::redrawCorner() {
  if (suppressed())
    return;
  const TRect r = CellRect(0, 0);
  if (!r.IsEmpty()) {
    Canvas()->SetFont(Font());
    drawCorner(r);
  }
  Invalidate();
}

void TNTabEd::FontChanged() {
  TCustomGrid::FontChanged();
  Canvas()->SetFont(Font());
  fitRowHeight();
  repaint();
}

} // namespace zyr
