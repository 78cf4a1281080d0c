// Painting of the report list view: data cells (colours by state, password
// masking, texts cut with "...", check boxes and radio marks), the common
// header band, the column headers with the sort arrow, the empty-list
// message and the inter-row line.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_replist_p.h"

namespace zyr {

namespace {

using replist::CharCount;
using replist::CutToChars;
using replist::FirstCharLen;

// Fixed colours for bevels and sort arrows. They follow neither the visual style nor the view's
// colour fields.
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kGrey = 0x808080;
constexpr TColor kBlack = 0x000000;

// Keeps every piece, empty ones too, so the result always has one more entry than there are
// separators. For example, "a\n\nb" gives "a", "" and "b", and an empty text gives one empty
// piece.
std::vector<std::string> splitAt(const std::string &s, char sep) {
  std::vector<std::string> v;
  size_t from = 0;
  for (;;) {
    const size_t at = s.find(sep, from);
    v.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos)
      return v;
    from = at + 1;
  }
}

// The last n characters of s.
std::string lastChars(const std::string &s, size_t n) {
  // Works in characters so that a multi-byte character is never split. For example, "abcdef" with
  // n 2 gives all 6, and the first 4 characters take 4 bytes, so the result is "ef".
  const size_t all = CharCount(s);
  return n >= all ? s : s.substr(CutToChars(s, all - n).size());
}

// Rounds halves to the even neighbour.
int32_t roundEven(double v) { return int32_t(std::nearbyint(v)); }

// This width is used for alignment. An italic font adds 2 pixels to the measured width.
int32_t textW(TCanvas *C, const std::string &s) {
  return C->TextWidth(s) + (C->Font()->Style().Contains(fsItalic) ? 2 : 0);
}

// Returns the left x for text of width w in R. For R from 10 to 110 and w 31: right alignment
// gives 79 and centring gives 60 - 15 = 45. Every other alignment gives 10.
int32_t alignedX(TAlignment A, const TRect &R, int32_t w) {
  switch (A) {
  case taRightJustify:
    return R.Right - w;
  case taCenter:
    return (R.Left + R.Right) / 2 - w / 2;
  default:
    return R.Left;
  }
}

// Draws a polyline from the first point through the rest. Points must hold at least one point,
// because the first one is read without a check. The pen keeps Color afterwards.
void line(TCanvas *C, TColor Color, std::initializer_list<TPoint> Points) {
  C->Pen()->SetColor(Color);
  auto p = Points.begin();
  C->MoveTo(p->X, p->Y);
  for (++p; p != Points.end(); ++p)
    C->LineTo(p->X, p->Y);
}

// White on the top and left, grey inside the bottom and right.
void raisedEdge(TCanvas *C, const TRect &R) {
  // The white stroke runs up the outer left edge and along the top. The grey stroke runs one pixel
  // inside, along the bottom and up the right.
  line(C, kWhite, {{R.Left, R.Bottom - 1}, {R.Left, R.Top}, {R.Right, R.Top}});
  line(C, kGrey, {{R.Left + 1, R.Bottom - 1}, {R.Right - 1, R.Bottom - 1}, {R.Right - 1, R.Top}});
}

// Line i (0-based) of a text block starting at y Top with line height h,
// drawn inside [Left, Right): the first line's clip is the whole rectangle,
// the others a strip of height h cut at Bottom.
TRect lineClip(const TRect &Whole, int32_t Top, int32_t i, int32_t h) {
  if (i == 0)
    return Whole;
  return TRect(Whole.Left, std::min(Top + i * h, Whole.Bottom), Whole.Right,
               std::min(Top + (i + 1) * h, Whole.Bottom));
}

} // namespace

// Rows below CountHeadRows() are header rows. The inherited drawing runs after the cell is filled
// and gets the same inset text rectangle as the cell text.
void TReportListView::DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect,
                               TGridDrawState AState) {
  if (ARow >= CountHeadRows())
    drawDataCell(ACol, ARow, ARect);
  else
    drawHeaderCell(ACol, ARow, ARect);
  TCustomDrawGrid::DrawCell(ACol, ARow, TRect(ARect.Left + 4, ARect.Top + 2, ARect.Right - 6, ARect.Bottom),
                            AState);
}

// GCol is mapped through ColumnOrder, 1-based, to a data column. GRow becomes a 1-based data row:
// with 2 head rows, grid row 2 is data row 1.
void TReportListView::drawDataCell(int32_t GCol, int32_t GRow, const TRect &R) {
  TCanvas *C = Canvas();
  const int32_t H = CountHeadRows();
  const int32_t c = ColumnOrder(GCol + 1);
  const int32_t r = GRow - H + 1;
  const bool fixedCol = GCol < FixedCols();
  C->SetFont(Font());
  // Grid rows past the data show an empty text. A password column always shows six asterisks,
  // whatever the stored length.
  const std::string stored = inRow(r) ? FRLData->Strings->Elem(c, r) : std::string();
  std::string text = ColumnIsPwd(c) ? std::string("******") : stored;

  // With visual styles the plain rows take the style's list colours (the
  // shaded ones its window colour), the headers its button colours.
  TColor font = StyledColor(seFont, scText, FColorNormal);
  // Rows are shaded in bands of FRowColPattern rows, and the first band is shaded. With 3, the
  // first three data rows are shaded, the next three plain, and so on. 0 turns shading off.
  TColor bg = (FRowColPattern > 0 && ((GRow - H) / FRowColPattern) % 2 == 0)
                  ? StyledColor(seClient, scWindow, FRColorShaded)
                  : StyledColor(seClient, scBase, FRColorNormal);
  TColor pen = bg;
  TFontStyles styles;
  const uint8_t ra = inRow(r) ? FRLData->Strings->RowAttrib(r) : 0;
  const bool rowDisabled = (ra & rlaDisabled) != 0;
  // Priority of colours: a disabled row wins over everything. Otherwise the selection colours
  // apply, and highlighting overrides them. FHiLgtRow or FHiLgtColumn at 0 means no highlight.
  // None of these colours apply while the view is disabled.
  if (FEnabled) {
    auto take = [&](TColor b, TColor f) {
      bg = pen = b;
      font = f;
    };
    if (rowDisabled) {
      take(FDisabledBkgdColor, FDisabledTextColor);
    } else {
      const bool rs = (ra & rlaSelected) != 0;
      const bool cs = ColumnSelected(c);
      if (rs && cs)
        take(FSelBothColor, FSelBothTextColor);
      else if (cs)
        take(FSelColColor, FSelColTextColor);
      else if (rs)
        take(FSelRowColor, FSelRowTextColor);
      if ((FHiLgtRow > 0 && r == FHiLgtRow) || (FHiLgtColumn > 0 && c == FHiLgtColumn)) {
        take(FHiLgtColor, FHiLgtTextColor);
        if (FHiLgtBold)
          styles.Include(fsBold);
      }
    }
  }
  // Fixed columns always get the button colour for background and pen, over selection and
  // highlight. They keep the chosen font colour.
  if (fixedCol)
    bg = pen = StyledColor(seBorder, scButton, FColHdColor);
  if (!FEnabled)
    font = clInactiveCaption;
  // The handler sees and may change every chosen value and the text. The cutting below still
  // applies to the text it returns.
  if (OnBeforeRenderCell)
    OnBeforeRenderCell(this, c, r, pen, bg, font, styles, text);
  C->Font()->SetStyle(styles);
  C->Font()->SetColor(font);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(bg);

  // k reserves 16 pixels for the check box or radio mark.
  const TCheckMode mode = FRLData->ColumnCheckMode(c);
  const int32_t k = mode != cmNone ? 16 : 0;
  const int32_t W = TCustomDrawGrid::ColWidths(GCol);
  // The width is measured without the first character, in every mode.
  const std::string rest = text.substr(FirstCharLen(text));
  const int32_t w = C->TextWidth(rest);
  const TAlignment align = ColumnAlignment(c);
  // For a text that is too wide, n estimates how many characters fit, less 4 for the dots. For
  // example, 20 characters with W 100, k 0 and w 182 give 20 * 91 / 182 - 4 = 6, so 6 characters
  // plus "...". Right alignment keeps the first character, then the dots and the last n
  // characters.
  if (W - 9 - k < w && w > 0) {
    const size_t len = CharCount(text);
    const size_t n = size_t(std::max(1, roundEven(double(len) * (W - 9 - k) / w - 4)));
    text = align == taRightJustify ? text.substr(0, FirstCharLen(text)) + "..." + lastChars(text, n)
                                   : CutToChars(text, n) + "...";
  }

  // When grid lines are off, the fill grows by one pixel into the line gap. This applies only to
  // non-fixed cells below the fixed rows.
  TRect fill = R;
  if (!fixedCol && GRow >= FixedRows()) {
    if (!Options().Contains(goVertLine))
      ++fill.Right;
    if (!Options().Contains(goHorzLine))
      ++fill.Bottom;
  }
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  // The rectangle's outline is drawn in the background colour, so the whole fill is one colour.
  C->Pen()->SetColor(bg);
  C->Rectangle(fill);
  C->Pen()->SetColor(pen);

  TRect tr(R.Left + 4, R.Top + 2, R.Right - 6, R.Bottom);
  if (mode == cmNone) {
    C->TextRect(tr, alignedX(align, tr, textW(C, text)), tr.Top - 1, text);
  } else if (CharCount(text) > 1 || FShowEmptyCBx) {
    tr.Left += 16;
    // The mark follows the stored check character, also under a password mask.
    const bool checked = !stored.empty() && stored[0] != ' ';
    const std::string shown = text.substr(FirstCharLen(text));
    C->TextRect(tr, alignedX(align, tr, textW(C, shown)), tr.Top - 1, shown);
    const int32_t L = R.Left, T = R.Top;
    // With FROCheckMarks no frame is drawn, only the mark. The frame is 11 by 11 pixels at offset
    // 4.
    if (!FROCheckMarks) {
      // A disabled row frames in its pen colour, which is the disabled background unless the
      // handler changed it.
      TColor framePen = rowDisabled ? pen : clBtnShadow;
      if (!FEnabled)
        framePen = clInactiveCaption;
      C->Pen()->SetColor(ColorToRGB(framePen));
      if (mode == cmRadio)
        C->Ellipse(L + 4, T + 4, L + 15, T + 15);
      else
        C->Rectangle(L + 4, T + 4, L + 15, T + 15);
    }
    if (checked) {
      const TColor mark = ColorToRGB(FEnabled ? font : clInactiveCaption);
      // The radio mark is five short rows, 3 pixels wide at the ends and 5 wide in the middle,
      // forming a small filled dot.
      if (mode == cmRadio) {
        line(C, mark, {{L + 8, T + 7}, {L + 11, T + 7}});
        for (int32_t i = 0; i < 3; ++i)
          line(C, mark, {{L + 7, T + 8 + i}, {L + 12, T + 8 + i}});
        line(C, mark, {{L + 8, T + 11}, {L + 11, T + 11}});
      } else {
        // The check mark is two strokes, each three pixels thick: one down to the right from
        // (6,8), then one up to the right from (8,10) to (13,5).
        for (int32_t i = 0; i < 3; ++i)
          line(C, mark, {{L + 6, T + 8 + i}, {L + 9, T + 11 + i}});
        for (int32_t i = 0; i < 3; ++i)
          line(C, mark, {{L + 8, T + 10 + i}, {L + 13, T + 5 + i}});
      }
    }
  }
  if (fixedCol)
    raisedEdge(C, fill);
}

// Row 0 with FComHdVis set is the common header band. Every other header row is drawn as a column
// header.
void TReportListView::drawHeaderCell(int32_t GCol, int32_t GRow, const TRect &R) {
  TCanvas *C = Canvas();
  C->SetFont(Font());
  C->Brush()->SetStyle(bsSolid);
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);

  if (FComHdVis && GRow == 0) {
    // The band over all visible columns; every cell of the row draws all of it.
    int32_t o = 0;
    // o is the rightmost edge of any visible cell in the row. The band always starts at x 0, so
    // painting any one cell of the row repaints the whole band.
    for (int32_t g = 0; g < ColCount(); ++g) {
      const TRect cr = CellRect(g, GRow);
      if (!cr.IsEmpty())
        o = std::max(o, cr.Right);
    }
    const TRect band(0, R.Top, o, R.Bottom);
    C->Font()->SetColor(StyledColor(seFont, scButtonText, FComHdTxtColor));
    C->Brush()->SetColor(StyledColor(seBorder, scButton, FComHdColor));
    C->FillRect(band);
    const std::string &all = FRLData->CommonHeader();
    const int32_t h = C->TextHeight(all);
    const std::vector<std::string> lines = splitAt(all, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
      const int32_t w = textW(C, lines[i]);
      // Left alignment puts the text at 4, right alignment at o - w - 6, and anything else centres
      // it on o / 2.
      const int32_t x = FHeaderAlignment == taLeftJustify    ? 4
                        : FHeaderAlignment == taRightJustify ? o - w - 6
                                                             : o / 2 - w / 2;
      C->TextRect(lineClip(band, R.Top + 2, int32_t(i), h), x, R.Top + 2 + int32_t(i) * h,
                  lines[i]);
    }
    line(C, kWhite, {{0, R.Bottom - 1}, {0, R.Top}, {o, R.Top}});
    line(C, kGrey, {{1, R.Bottom - 1}, {o - 1, R.Bottom - 1}, {o - 1, R.Top}});
    // A black line closes the band at its right end, one pixel past the grey edge.
    line(C, kBlack, {{o, R.Bottom - 1}, {o, R.Top - 1}});
    return;
  }

  // The column-header row.
  const int32_t c = ColumnOrder(GCol + 1);
  C->Font()->SetColor(StyledColor(seFont, scButtonText, FColHdTxtColor));
  C->Brush()->SetColor(StyledColor(seBorder, scButton, FColHdColor));
  C->FillRect(R);
  const TRect tr(R.Left + 4, R.Top + 2, R.Right - 6, R.Bottom);
  const std::string name = FRLData->Header(c);
  const bool sorted = c == FRLData->LastSortColumn();
  // A sorted column reserves 13 pixels for the arrow.
  const int32_t a = sorted ? 13 : 0;
  const int32_t h = C->TextHeight(name);
  const int32_t W = TCustomDrawGrid::ColWidths(GCol);
  const TAlignment align = ColumnAlignment(c);
  const std::vector<std::string> lines = splitAt(name, '\n');
  int32_t arrowC = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string s = lines[i];
    const int32_t full = C->TextWidth(s);
    // This cut reserves 3 characters, not 4, and measures the full line. For example, 12
    // characters with W 80, a 13 and full 96 give 12 * 58 / 96 - 3 = 4.25, so 4 characters plus
    // "...".
    if (W - a - 9 < full && full > 0) {
      const int32_t n =
          std::max(1, roundEven(double(CharCount(s)) * (W - a - 9) / full - 3));
      s = CutToChars(s, size_t(n)) + "...";
    }
    const int32_t w = textW(C, s);
    C->TextRect(lineClip(R, tr.Top, int32_t(i), h), alignedX(align, tr, w),
                tr.Top + int32_t(i) * h, s);
    // The arrow's x comes from the first line only: 10 pixels after the text, or 12 before it for
    // right-aligned text.
    if (i == 0)
      arrowC = align == taLeftJustify    ? w + 10
               : align == taRightJustify ? tr.Width() - w - 12
                                         : tr.Width() / 2 + w / 2 + 10;
  }
  if (sorted) {
    // The cap at W - 12 keeps the arrow inside the cell when the text is wide.
    const int32_t Cx = tr.Left + std::min(arrowC, W - 12);
    const int32_t Ey = tr.Top + h / 2;
    // A true sort order draws a triangle with its apex up: a grey left side, a white right side
    // and a white base. False draws it with the apex down.
    if (FRLData->LastSortOrder()) {
      line(C, kGrey, {{Cx - 4, Ey + 3}, {Cx, Ey - 3}});
      line(C, kWhite, {{Cx, Ey - 3}, {Cx + 4, Ey + 3}, {Cx - 4, Ey + 3}});
    } else {
      line(C, kWhite, {{Cx + 4, Ey - 3}, {Cx, Ey + 3}});
      line(C, kGrey, {{Cx, Ey + 3}, {Cx - 4, Ey - 3}, {Cx + 4, Ey - 3}});
    }
  }
  raisedEdge(C, R);
}

void TReportListView::Paint() {
  // Nothing is painted while painting is held or while the view has no canvas.
  if (FSuppressPaint || Canvas() == nullptr)
    return;
  TCustomDrawGrid::Paint();
  paintAfterGrid();
}

void TReportListView::paintAfterGrid() {
  TCanvas *C = Canvas();
  const int32_t H = CountHeadRows();
  // hh is the total height of the head rows, where the data area starts.
  int32_t hh = 0;
  for (int32_t g = 0; g < H; ++g)
    hh += RowHeights(g);
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Brush()->SetStyle(bsSolid);
  // An empty list clears everything below the head rows to the client colour. The message is then
  // split into lines at "|".
  if (NrOfRows() == 0) {
    const TColor empty = StyledColor(seClient, scBase, Color());
    C->Pen()->SetColor(empty);
    C->Brush()->SetColor(empty);
    C->Rectangle(0, hh, Width(), Height());
    if (!FEmptyMsg.empty()) {
      C->SetFont(Font());
      C->Font()->SetColor(StyledColor(seFont, scText, FColorEmptyMsg));
      const std::vector<std::string> lines = splitAt(FEmptyMsg, '|');
      const int32_t h = C->TextHeight(FEmptyMsg);
      // For example, with hh 20, 2 lines, h 16 and Height 212, y0 is -12. The lines start at -12 +
      // (212 + 12 - 16) / 2 - 2 = 90 and 106.
      const int32_t y0 = hh - int32_t(lines.size()) * h;
      for (size_t i = 0; i < lines.size(); ++i)
        C->TextOut((Width() - C->TextWidth(lines[i])) / 2,
                   y0 + (Height() - y0 - h) / 2 + int32_t(i) * h - 2, lines[i]);
    }
  }
  const int32_t p = FInterRowIndi;
  const int32_t top = TCustomDrawGrid::TopRow(); // a grid row
  // FInterRowIndi is a data row position, and 0 turns it off. It is drawn from the row at the top
  // of the view down to NrOfRows() + 1, the gap below the last row.
  if (p != 0 && p >= top - H + 1 && p <= NrOfRows() + 1) {
    // Assumes every data row is the default height plus one pixel of grid line. With 1 head row
    // and top row 1, p 3 gives hh + 2 * (DefaultRowHeight() + 1), the top of data row 3.
    const int32_t y = (H + p - top - 1) * (DefaultRowHeight() + 1) + hh;
    C->Pen()->SetColor(FInterRowColor);
    C->Pen()->SetWidth(FInterRowWidth);
    C->MoveTo(0, y);
    C->LineTo(Width(), y);
    C->Pen()->SetWidth(1);
  }
}

} // namespace zyr
