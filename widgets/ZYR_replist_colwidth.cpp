// The report list view's column layout: the order of the data columns on
// screen and the widths of the columns, set by hand or fitted to their
// texts.
#include <algorithm>
#include <string>

#include "widgets/ZYR_replist.h"

namespace zyr {

namespace {

// Widest line of a text whose lines are separated by line feeds.
int32_t widestLine(TCanvas *C, const std::string &Text) {
  // Each piece between line feeds is measured on its own and the widest wins. A text without line
  // feeds is a single piece, and an empty text measures as one empty piece.
  int32_t w = 0;
  size_t from = 0;
  for (;;) {
    const size_t at = Text.find('\n', from);
    // For the last piece the length stays npos, so substr takes the rest of the text. For "ab\ncd"
    // the pieces are [0,2) and then everything from 3 to the end.
    w = std::max(w, C->TextWidth(Text.substr(from, at == std::string::npos ? at : at - from)));
    if (at == std::string::npos)
      return w;
    from = at + 1;
  }
}

} // namespace

// Order lists 1-based data column numbers by display position, and they are stored 0-based. A size
// mismatch returns false and changes nothing. Out-of-range entries make the result false, but the
// valid entries are still written.
bool TReportListView::SetColumnOrder(const std::vector<int32_t> &Order) {
  if (int32_t(Order.size()) != NrOfColumns() || FColOrder.size() != Order.size())
    return false;
  bool ok = true;
  for (size_t i = 0; i < Order.size(); ++i) {
    if (inCol(Order[i]))
      FColOrder[i] = Order[i] - 1;
    else
      ok = false;
  }
  return ok;
}

// Maps a 1-based data column to its 0-based display position by linear search, or returns -1. With
// FColOrder {2,0,1}, column 1 is found at position 1.
int32_t TReportListView::gridColOf(int32_t Col) const {
  for (size_t d = 0; d < FColOrder.size(); ++d)
    if (FColOrder[d] == Col - 1)
      return int32_t(d);
  return -1;
}

int32_t TReportListView::ColWidths(int32_t i) const {
  const int32_t d = inCol(i) ? gridColOf(i) : -1;
  return d < 0 ? 0 : TCustomDrawGrid::ColWidths(d);
}

void TReportListView::SetColWidths(int32_t i, int32_t Width) {
  if (!inCol(i))
    return;
  TCustomDrawGrid::SetColWidths(gridColOf(i), Width);
  changeSetup();
}

// Returns 10 when the column is invalid or there is no canvas. Otherwise the cell width is the
// widest cell, plus 16 for a check column, plus 2 for italic. It is compared with the widest
// header line, plus 13 on the last sorted column, and then 10 is added. A 50-wide cell in a check
// column with a 40-wide header on the sort column gives max(66, 53) + 10 = 76.
int32_t TReportListView::DetermineMaxColWidth(int32_t Col, bool IncludeHeader) {
  TCanvas *C = Canvas();
  if (!inCol(Col) || C == nullptr)
    return 10;
  C->SetFont(Font());
  const int32_t italic = C->Font()->Style().Contains(fsItalic) ? 2 : 0;
  const int32_t check = FRLData->ColumnCheckMode(Col) != cmNone ? 16 : 0;
  const TStringArray &S = *FRLData->Strings;
  int32_t widest = 0;
  for (int32_t r = 1; r <= NrOfRows(); ++r)
    widest = std::max(widest, C->TextWidth(S.Elem(Col, r)));
  int32_t w = widest + check + italic;
  if (IncludeHeader)
    w = std::max(w, widestLine(C, FRLData->Header(Col)) +
                        (Col == FRLData->LastSortColumn() ? 13 : 0) + italic);
  return w + 10;
}

void TReportListView::AutoColWidth(int32_t Col, bool IncludeHeader, int32_t Extra) {
  // The width is never less than 4, even with a negative Extra.
  SetColWidths(Col, std::max(DetermineMaxColWidth(Col, IncludeHeader) + Extra, 4));
}

void TReportListView::AutoColWidth(int32_t Col, bool IncludeHeader, int32_t Maximum,
                                   int32_t Extra) {
  // Maximum is applied last, so it wins even when it is below the floor of 4.
  SetColWidths(Col, std::min(Maximum, std::max(DetermineMaxColWidth(Col, IncludeHeader) + Extra, 4)));
}

// The column gets the client width left after all other columns and RightMargin, with a floor of
// 16. Client 500, margin 20 and others 300 give 180. changeSetup runs even for an invalid column.
void TReportListView::ExpandColWidth(int32_t Col, int32_t RightMargin) {
  const int32_t target = inCol(Col) ? gridColOf(Col) : -1;
  if (target >= 0) {
    int32_t others = 0;
    for (int32_t d = 0; d < ColCount(); ++d)
      if (d != target)
        others += TCustomDrawGrid::ColWidths(d);
    TCustomDrawGrid::SetColWidths(target,
                                  std::max(ClientRect().Width() - RightMargin - others, 16));
  }
  changeSetup();
}

// Every other column is fitted first, because the expanding column takes the width they leave. An
// invalid ExpandCol means all columns are fitted and only changeSetup follows.
void TReportListView::FitAllColWidths(int32_t ExpandCol, bool IncludeHeader,
                                      int32_t RightMargin, int32_t Maximum, int32_t Extra) {
  PaintHold hold(*this);
  for (int32_t c = 1; c <= NrOfColumns(); ++c)
    if (c != ExpandCol)
      AutoColWidth(c, IncludeHeader, Maximum, Extra);
  ExpandColWidth(ExpandCol, RightMargin);
}

} // namespace zyr
