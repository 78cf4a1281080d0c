// The report list view: coordinates with header rows, sizes, rows, check
// counts, reading through the view, and its painting read back as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Counts the paints that draw.
class CountingView : public TReportListView {
public:
  using TReportListView::TReportListView;
  // Counts only the calls made while painting is not suppressed; the base Paint still runs on
  // every call.
  int Paints = 0;
  void Paint() override {
    if (!SuppressPaint())
      ++Paints;
    TReportListView::Paint();
  }
};

struct ViewFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  CountingView *V = nullptr;

  // Every pixel position in these tests rests on this fixed geometry: a 420 x 220 view at the
  // form's origin, with no scroll bars taking space.
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 460, 260);
    V = new CountingView(Form.get());
    V->SetParent(Form.get());
    V->SetBounds(0, 0, 420, 220);
    V->SetScrollBars(ssNone);
  }

  TColor Px(int32_t x, int32_t y) { return ControlPixel(V, x, y); }
  // The cell rectangle of data column Col (display column = data column
  // here), data row Row.
  TRect Cell(int32_t Col, int32_t Row) {
    // CellRect takes zero-based grid indices and data rows follow the head rows; with two head
    // rows, data row 1 is grid row 2.
    return V->CellRect(Col - 1, V->CountHeadRows() + Row - 1);
  }
  // Pixels of colour c in [R.Left, R.Right) x [R.Top, R.Bottom).
  int Count(TColor c, const TRect &R) {
    int n = 0;
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x)
        n += Px(x, y) == c;
    return n;
  }
  // A background pixel of the cell, right of any text.
  TColor Bg(int32_t Col, int32_t Row) {
    const TRect r = Cell(Col, Row);
    // Three pixels in from the bottom-right corner stays clear of grid lines and of left-aligned
    // text.
    return Px(r.Right - 3, r.Bottom - 3);
  }
};

TEST_F(ViewFixture, NewViewAndHeaderRows) {
  // A new view starts with 5 columns named C-1 to C-5 and 4 data rows.
  EXPECT_EQ(V->NrOfColumns(), 5);
  EXPECT_EQ(V->ColCount(), 5);
  for (int32_t c = 1; c <= 5; ++c)
    EXPECT_EQ(V->Header(c), "C-" + std::to_string(c));
  EXPECT_EQ(V->NrOfRows(), 4);
  EXPECT_FALSE(V->CommonHeaderVisible());
  EXPECT_TRUE(V->ColumnHeadersVisible());
  EXPECT_EQ(V->FixedRows(), 1);
  EXPECT_EQ(V->RowHeights(0), 20);
  EXPECT_FALSE(V->SuppressPaint()); // it has a parent

  struct Case {
    bool common, cols;
    int32_t h, row0;
  };
  // The two heights differ, so row 0's height shows which header holds the top row: 30 for the
  // common header, 25 for the column headers, and 20 (a plain data row) when neither is shown.
  V->SetCommonHeaderHeight(30);
  V->SetColumnHeadersHeight(25);
  for (const Case k : {Case{true, true, 2, 30}, Case{true, false, 1, 30}, Case{false, false, 0, 20},
                       Case{false, true, 1, 25}}) {
    V->SetCommonHeaderVisible(k.common);
    V->SetColumnHeadersVisible(k.cols);
    EXPECT_EQ(V->CountHeadRows(), k.h);
    EXPECT_EQ(V->FixedRows(), k.h);
    // The grid's row count is always the head rows plus the 4 data rows.
    EXPECT_EQ(V->RowCount(), k.h + 4);
    EXPECT_EQ(V->RowHeights(0), k.row0) << k.common << k.cols;
  }
  // Out-of-range heights are clamped: 500 becomes 127 and 1 becomes 8.
  V->SetColumnHeadersHeight(500);
  EXPECT_EQ(V->ColumnHeadersHeight(), 127);
  V->SetColumnHeadersHeight(1);
  EXPECT_EQ(V->ColumnHeadersHeight(), 8);
}

TEST_F(ViewFixture, RowsInsertRemove) {
  V->SetElem(1, 1, "a");
  V->SetElem(1, 2, "b");
  V->Sort(1, 0, false);
  // Position 0 inserts nothing and returns 0; a position past the end appends. Here 4 + 5 = 9
  // lands as row 5.
  EXPECT_EQ(V->InsertRow(0), 0);
  EXPECT_EQ(V->NrOfRows(), 4);
  EXPECT_EQ(V->InsertRow(V->NrOfRows() + 5), 5);
  EXPECT_EQ(V->NrOfRows(), 5);
  EXPECT_EQ(V->RowCount(), 6);
  EXPECT_EQ(V->LastSortColumn(), -1);
  // Adding a row returned the list to stored order (a, b, ...); insert at 2.
  V->Sort(1, 0, true);
  EXPECT_EQ(V->InsertRow(2), 2);
  EXPECT_EQ(V->NrOfRows(), 6);
  EXPECT_EQ(V->LastSortColumn(), -1);
  // Rows 1 and 2 are empty and "b" ends up in row 6, so the insert counted positions in the
  // ascending display order. That order puts the empty cells before "a" and "b".
  EXPECT_EQ(V->Elem(1, 1), "");
  EXPECT_EQ(V->Elem(1, 2), "");
  EXPECT_EQ(V->Elem(1, 6), "b");

  // With the common header shown there are two fixed rows. Removing the only data row leaves one
  // empty grid row after them, which is why RowCount is 3 while NrOfRows is 0.
  V->SetNrOfRows(1);
  V->SetCommonHeaderVisible(true);
  V->SetElem(2, 1, "x");
  V->RemoveRow(1);
  EXPECT_EQ(V->NrOfRows(), 0);
  EXPECT_EQ(V->RowCount(), 3);
  EXPECT_EQ(V->FixedRows(), 2);
  EXPECT_EQ(V->Elem(2, 1), "");
  V->RemoveRow(1); // nothing left: ignored
  EXPECT_EQ(V->NrOfRows(), 0);
}

TEST_F(ViewFixture, MoreColumnsKeepSettingsAndTakeTheLastWidth) {
  V->SetColumnAlignment(2, taRightJustify);
  V->SetColumnIsPwd(3, true);
  V->SetColWidths(5, 77);
  // Added columns copy the last column's width (77) but take default alignment and their own
  // position in the column order. Settings of the existing columns are kept.
  V->SetNrOfColumns(7);
  EXPECT_EQ(V->ColCount(), 7);
  EXPECT_EQ(V->ColumnAlignment(2), taRightJustify);
  EXPECT_TRUE(V->ColumnIsPwd(3));
  EXPECT_EQ(V->ColWidths(6), 77);
  EXPECT_EQ(V->ColWidths(7), 77);
  EXPECT_EQ(V->ColumnAlignment(7), taLeftJustify);
  EXPECT_EQ(V->ColumnOrder(7), 7);
  // Zero columns is clamped to one.
  V->SetNrOfColumns(0);
  EXPECT_EQ(V->NrOfColumns(), 1);
  EXPECT_EQ(V->ColCount(), 1);
}

TEST_F(ViewFixture, CheckCountsSkipDisabledRows) {
  V->SetColumnCheckMode(1, cmBox);
  for (int32_t r = 1; r <= 4; ++r)
    V->SetElemChecked(1, r, true);
  V->SetRowEnabled(2, false);
  // The data count includes the disabled row 2; the view's own count skips it, giving 3.
  EXPECT_EQ(V->Data()->CountCheckedElemsInCol(1), 4);
  EXPECT_EQ(V->CountCheckedElemsInCol(1), 3);
  // Column 2 has no check mode, and row 9 lies past the 4 rows; both read as unchecked.
  EXPECT_FALSE(V->ElemChecked(2, 1)); // no check mode
  EXPECT_FALSE(V->ElemChecked(1, 9));
}

TEST_F(ViewFixture, LoadThroughTheViewPaintsOnce) {
  TReportListView src(nullptr);
  src.SetNrOfColumns(3);
  src.SetNrOfRows(7);
  src.SetElem(3, 7, "last");
  // The source view writes the XML that the fixture's view then loads.
  const std::string path = ::testing::TempDir() + "replist_view_load.xml";
  src.SaveAsXMLFile(path, "v");
  V->Paints = 0;
  ASSERT_TRUE(V->LoadFromXMLFile(path, "v"));
  // A load paints exactly once and leaves suppression off. The 8 grid rows are the 7 loaded rows
  // plus one header row.
  EXPECT_EQ(V->Paints, 1);
  EXPECT_FALSE(V->SuppressPaint());
  EXPECT_EQ(V->ColCount(), 3);
  EXPECT_EQ(V->RowCount(), 8);
  EXPECT_EQ(V->Elem(3, 7), "last");

  V->SetSuppressPaint(true);
  V->Paints = 0;
  ASSERT_TRUE(V->LoadFromXMLFile(path, "v"));
  // With suppression on, the load paints nothing and leaves suppression on.
  EXPECT_EQ(V->Paints, 0);
  EXPECT_TRUE(V->SuppressPaint());
  std::remove(path.c_str());
}

TEST_F(ViewFixture, RowPatternShading) {
  V->SetNrOfRows(6);
  struct Case {
    int32_t pattern;
    std::vector<bool> shaded; // rows 1..6
  };
  // Pattern n shades runs of n rows, starting with a shaded run. Pattern 2 gives rows 1-2 shaded,
  // 3-4 plain and 5-6 shaded; pattern 0 shades none.
  for (const Case &k : {Case{2, {true, true, false, false, true, true}},
                        Case{1, {true, false, true, false, true, false}},
                        Case{0, {false, false, false, false, false, false}}}) {
    V->SetRowColPattern(k.pattern);
    for (int32_t r = 1; r <= 6; ++r)
      EXPECT_EQ(Bg(2, r), k.shaded[size_t(r - 1)] ? V->ColorBkgdShaded() : V->ColorBkgdNormal())
          << "pattern " << k.pattern << " row " << r;
  }
}

TEST_F(ViewFixture, ColourPrecedence) {
  V->SetRowColPattern(0);
  V->SetColorSelectedCol(0x00AA00);
  V->SetColorSelectedBoth(0xAA0000);
  struct Case {
    bool disabled, highlight, rowSel, colSel;
    TColor expect;
  };
  const TColor dis = V->ColorDisabledBkgd(), hi = V->ColorHigh(), rs = V->ColorSelectedRow();
  // The cases run from strongest to weakest colour: disabled row, highlighted row, row and column
  // both selected, selected column, selected row, then plain background.
  for (const Case k : {Case{true, true, true, true, dis}, Case{false, true, true, true, hi},
                       Case{false, false, true, true, 0xAA0000}, Case{false, false, false, true, 0x00AA00},
                       Case{false, false, true, false, rs},
                       Case{false, false, false, false, V->ColorBkgdNormal()}}) {
    // Every flag is set on each pass, so no state carries over from the case before.
    V->SetRowEnabled(2, !k.disabled);
    V->SetHighLightRow(k.highlight ? 2 : 0);
    V->SetRowSelected(2, k.rowSel);
    V->SetColumnSelected(3, k.colSel);
    EXPECT_EQ(Bg(3, 2), k.expect) << k.disabled << k.highlight << k.rowSel << k.colSel;
  }
}

TEST_F(ViewFixture, DisabledViewDrawsInactiveCaptionTexts) {
  V->SetElem(1, 1, "WWWW");
  const TRect r = Cell(1, 1);
  EXPECT_GT(Count(V->ColorText(), r), 0);
  V->SetEnabled(false);
  // Disabling the view draws its text in the inactive caption colour instead of the text colour.
  EXPECT_EQ(Count(V->ColorText(), r), 0);
  EXPECT_GT(Count(ColorToRGB(clInactiveCaption), r), 0);
  // Enabling through the base control class reaches the view too, and its text returns to the text
  // colour.
  static_cast<TControl *>(V)->SetEnabled(true); // through the control
  EXPECT_TRUE(V->Enabled());
  EXPECT_GT(Count(V->ColorText(), r), 0);
}

TEST_F(ViewFixture, CheckFramesTicksAndDots) {
  V->SetRowColPattern(0);
  V->SetColumnCheckMode(1, cmBox);
  V->SetColumnCheckMode(2, cmRadio);
  V->SetElem(1, 1, "a");
  V->SetElemChecked(1, 1, true);
  V->SetElem(1, 2, "b"); // unchecked
  V->SetElem(2, 1, "c");
  V->SetElemChecked(2, 1, true);
  const TColor frame = ColorToRGB(clBtnShadow), ink = V->ColorText(), bg = V->ColorBkgdNormal();
  // Offsets are measured from the cell's top-left corner.
  auto at = [&](int32_t c, int32_t r, int32_t dx, int32_t dy) {
    const TRect R = Cell(c, r);
    return Px(R.Left + dx, R.Top + dy);
  };
  struct Case {
    const char *what;
    int32_t c, r, dx, dy;
    TColor expect;
  };
  const std::vector<Case> shown = {
      {"box frame corner", 1, 1, 4, 4, frame},   {"tick start", 1, 1, 6, 8, ink},
      {"tick long stroke", 1, 1, 12, 6, ink},    {"unchecked frame", 1, 2, 4, 4, frame},
      {"unchecked inside", 1, 2, 7, 9, bg},      {"radio top", 2, 1, 9, 4, frame},
      {"radio dot", 2, 1, 9, 9, ink},            {"radio dot top", 2, 1, 8, 7, ink},
      {"empty cell frame", 1, 3, 4, 4, frame}};
  for (const Case &k : shown)
    EXPECT_EQ(at(k.c, k.r, k.dx, k.dy), k.expect) << k.what;
  // Hiding empty check boxes drops only the frame of a cell without text. An unchecked cell that
  // has text keeps its frame.
  V->SetShowEmptyCheckBoxes(false);
  EXPECT_EQ(at(1, 3, 4, 4), bg) << "empty cell without frame";
  EXPECT_EQ(at(1, 2, 4, 4), frame) << "a cell with text keeps its frame";
  // Read-only check marks lose their frame, but the tick is still drawn.
  V->SetCheckMarksReadOnly(true);
  EXPECT_EQ(at(1, 1, 4, 4), bg) << "no frame";
  EXPECT_EQ(at(1, 1, 6, 8), ink) << "the tick stays";
}

TEST_F(ViewFixture, PasswordCheckCellFollowsItsCheckCharacter) {
  V->SetRowColPattern(0);
  V->SetColumnCheckMode(1, cmBox);
  V->SetColumnIsPwd(1, true);
  V->SetElem(1, 1, "secret");
  V->SetElem(1, 2, "secret");
  V->SetElemChecked(1, 2, true);
  const TRect r1 = Cell(1, 1), r2 = Cell(1, 2);
  // In a password box column, the tick's first pixel is background in the unchecked row and text
  // colour in the checked row. The masked text does not cover the check state.
  EXPECT_EQ(Px(r1.Left + 6, r1.Top + 8), V->ColorBkgdNormal());
  EXPECT_EQ(Px(r2.Left + 6, r2.Top + 8), V->ColorText());
}

TEST_F(ViewFixture, TwoLineHeaderAndSortArrow) {
  V->SetColumnHeadersHeight(44);
  V->SetHeader(1, "Top\nBottom");
  V->SetColWidths(1, 120);
  const TRect R = V->CellRect(0, 0);
  const int32_t mid = R.Top + 2 + V->Canvas()->TextHeight("Top");
  V->Canvas()->SetFont(V->Font());
  // The font is set before measuring so that h matches the header's two-line text.
  const int32_t h = V->Canvas()->TextHeight("Top\nBottom");
  const TRect upper(R.Left + 2, R.Top + 2, R.Right - 2, R.Top + 2 + h);
  const TRect lower(R.Left + 2, R.Top + 2 + h, R.Right - 2, R.Bottom - 2);
  // Colour 0 is black. Both the upper band and the lower band must hold name pixels.
  EXPECT_GT(Count(0, upper), 0);
  EXPECT_GT(Count(0, lower), 0) << "second line of the name";
  (void)mid;

  // The arrow's horizontal side: 8 pixels of one colour in one row, white
  // at the bottom for an ascending sort, grey at the top for a descending.
  auto longestRun = [&](TColor c, int32_t &row) {
    int best = 0;
    for (int32_t y = R.Top + 2; y < R.Bottom - 2; ++y) {
      int run = 0;
      for (int32_t x = R.Left + 2; x < R.Right - 2; ++x) {
        run = Px(x, y) == c ? run + 1 : 0;
        if (run > best) {
          best = run;
          row = y;
        }
      }
    }
    return best;
  };
  int32_t yw = 0, yg = 0;
  // Before any sort no white run reaches 7 pixels, so no arrow is drawn.
  EXPECT_LT(longestRun(0xFFFFFF, yw), 7) << "no arrow before sorting";
  V->Sort(1, 0, true);
  EXPECT_GE(longestRun(0xFFFFFF, yw), 8);
  EXPECT_GE(longestRun(0x808080, yg), 1);
  // Up: the apex (grey side's top) lies above the white base.
  int32_t topGrey = R.Bottom;
  // The outer loop stops at the first row that holds grey at x of at least R.Left + 30; that row
  // is the apex.
  for (int32_t y = R.Top + 2; y < R.Bottom - 2 && topGrey == R.Bottom; ++y)
    for (int32_t x = R.Left + 30; x < R.Right - 2; ++x)
      if (Px(x, y) == 0x808080) {
        topGrey = y;
        break;
      }
  // The grey side stops one pixel below the apex, which the white side draws.
  EXPECT_EQ(yw - topGrey, 5);
  V->Sort(1, 0, false);
  // Descending flips the arrow, so the long horizontal side is now grey and white no longer forms
  // a run of 7.
  EXPECT_GE(longestRun(0x808080, yg), 8) << "down: grey top side";
  EXPECT_LT(longestRun(0xFFFFFF, yw), 7);
  WriteSnapshot(V, "replist_sorted_header", 3);
}

TEST_F(ViewFixture, EmptyMessageInTwoCentredLines) {
  V->SetNrOfRows(0);
  V->SetColorEmptyMsg(0x0000FF);
  // "|" splits the message into the two lines.
  V->SetEmptyMessage("No rows|at all");
  // minX starts far above any pixel x, so the first red pixel replaces it.
  int32_t first = -1, last = -1, gaps = 0, minX = 1 << 20, maxX = -1;
  bool prev = false;
  for (int32_t y = 0; y < V->Height(); ++y) {
    bool any = false;
    for (int32_t x = 0; x < V->Width(); ++x)
      if (Px(x, y) == 0x0000FF) {
        any = true;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    if (any && first < 0)
      first = y;
    if (any)
      last = y;
    // Counts each change from a row holding red to one without, the row after the last line
    // included.
    if (prev && !any)
      ++gaps;
    prev = any;
  }
  ASSERT_GE(first, 0);
  // The message starts below the header row, is centred across within 3 pixels, and its middle
  // lies within one text height of the view's middle.
  EXPECT_GT(first, V->RowHeights(0));
  EXPECT_GE(gaps, 1);
  EXPECT_NEAR((minX + maxX) / 2, V->Width() / 2, 3);
  EXPECT_NEAR((first + last) / 2, V->Height() / 2, V->Canvas()->TextHeight("N"));
  WriteSnapshot(V, "replist_empty");
}

TEST_F(ViewFixture, InterRowLine) {
  V->SetNrOfRows(8);
  V->SetInterRowIndicatorWidth(1);
  struct Case {
    bool common;
    int32_t pos, y;
  };
  // Each head row here is 20 pixels and each data row 21 apart, so the line for position p lies at
  // the top of data row p. Worked case: common header on, p = 3 gives 40 + 2 x 21 = 82.
  for (const Case k : {Case{false, 2, 20 + 21}, Case{false, 1, 20}, Case{true, 3, 40 + 42}}) {
    V->SetCommonHeaderVisible(k.common);
    V->SetInterRowIndicatorPos(k.pos);
    EXPECT_EQ(Px(300, k.y), V->InterRowIndicatorColor()) << k.pos;
    // Three pixels lower is past the 1-pixel line.
    EXPECT_NE(Px(300, k.y + 3), V->InterRowIndicatorColor()) << k.pos;
    // Resetting to 0 keeps one case's line from showing in the next.
    V->SetInterRowIndicatorPos(0);
  }
}

TEST_F(ViewFixture, PopulatedSnapshot) {
  V->SetNrOfColumns(4);
  V->SetNrOfRows(7);
  V->SetCommonHeaderVisible(true);
  V->SetCommonHeader("Sample run\nsecond line");
  V->SetCommonHeaderHeight(36);
  V->SetHeader(1, "OK");
  V->SetHeader(2, "Name");
  V->SetHeader(3, "Value");
  V->SetHeader(4, "Pick");
  V->SetColumnCheckMode(1, cmBox);
  V->SetColumnCheckMode(4, cmRadio);
  V->SetColumnAlignment(3, taRightJustify);
  V->SetColWidths(2, 150);
  V->SetColWidths(3, 60);
  const char *names[] = {"alpha", "beta", "gamma with a very long name", "delta", "epsilon",
                         "zeta", "eta"};
  for (int32_t r = 1; r <= 7; ++r) {
    V->SetElem(1, r, "");
    V->SetElemChecked(1, r, r % 2 == 1);
    V->SetElem(2, r, names[r - 1]);
    // Growing numbers up to 9 digits fill the narrow right-justified column.
    V->SetElem(3, r, std::to_string(r * 123456789LL));
    V->SetElem(4, r, "p");
  }
  V->SetElemChecked(4, 3, true);
  V->SetRowSelected(2, true);
  V->SetRowEnabled(5, false);
  V->SetHighLightRow(6);
  // Sorting by name moves "zeta" (stored row 6) to display row 7 and "gamma..." to row 6.
  V->Sort(2, 0, true);
  V->SetInterRowIndicatorPos(4);
  WriteSnapshot(V, "replist_populated", 2);
  // The highlight stays on display row 6 after that sort.
  EXPECT_EQ(Bg(2, 6), V->ColorHigh());
}

struct FilterCase {
  const char *text;
  std::vector<int32_t> cols;
  bool matchCase;
  TFilterMode mode;
  std::vector<std::string> shown; // column 1 of the rows shown, display order
};

TEST_F(ViewFixture, FilterAndSortModes) {
  V->SetNrOfColumns(2);
  V->SetNrOfRows(4);
  const char *rows[4][2] = {{"apple", "red"}, {"banana", "yellow"}, {"cherry", "red"}, {"Date", "brown"}};
  for (int32_t r = 1; r <= 4; ++r)
    for (int32_t c = 1; c <= 2; ++c)
      V->SetElem(c, r, rows[r - 1][c - 1]);
  auto shownRows = [&] {
    std::vector<std::string> v;
    for (int32_t r = 1; r <= V->NrOfRows(); ++r)
      if (V->RowShown(r))
        v.push_back(V->Elem(1, r));
    return v;
  };
  // Simple mode matches case-insensitively across all columns unless matchCase is set or columns
  // are listed. In boolean mode two bare words match no row here, and unbalanced brackets still
  // match "red". A grep pattern that does not compile shows nothing, and empty text shows every
  // row.
  const std::vector<FilterCase> cases = {
      {"RED", {}, false, fmSimple, {"apple", "cherry"}},
      {"RED", {}, true, fmSimple, {}},
      {"red", {1}, false, fmSimple, {}},
      {"red AND NOT cherry", {}, false, fmBoolean, {"apple"}},
      {"(banana OR date) AND NOT brown", {}, false, fmBoolean, {"banana"}},
      {"red yellow", {}, false, fmBoolean, {}},
      {"((red", {}, false, fmBoolean, {"apple", "cherry"}},
      {"^[bc]", {1}, false, fmGrep, {"banana", "cherry"}},
      {"^D", {}, true, fmGrep, {"Date"}},
      {"[", {}, false, fmGrep, {}},
      {"", {}, false, fmSimple, {"apple", "banana", "cherry", "Date"}},
  };
  for (const FilterCase &k : cases) {
    // Sort column 0 leaves the order alone. The count returned equals the rows shown.
    const int32_t n = V->FilterAndSort(k.text, k.cols, k.matchCase, k.mode, 0, true);
    EXPECT_EQ(shownRows(), k.shown) << k.text;
    EXPECT_EQ(n, int32_t(k.shown.size())) << k.text;
  }
  EXPECT_EQ(V->NrOfRows(), 4) << "the data keep every row";

  EXPECT_EQ(V->FilterAndSort("e", {1}, false, fmSimple, 1, false), 3);
  // Descending by column 1 puts "Date" first, so the sort ignores case (d > c > a).
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"Date", "cherry", "apple"}));
  WriteSnapshot(V, "replist_filtered", 2);
  EXPECT_EQ(V->LastSortColumn(), 1);

  // The handler's own result joined by AND, then by OR.
  V->OnBeforeFilter = [&](TObject *, int32_t Row, bool &Found, TLogicOp &) {
    Found = V->Elem(1, Row) != "apple";
  };
  V->FilterAndSort("red", {}, false, fmSimple, 1, true);
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"cherry"}));
  // With Op set to OR, a row shows if it is red or is banana.
  V->OnBeforeFilter = [&](TObject *, int32_t Row, bool &Found, TLogicOp &Op) {
    Found = V->Elem(1, Row) == "banana";
    Op = loOR;
  };
  V->FilterAndSort("red", {}, false, fmSimple, 1, true);
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"apple", "banana", "cherry"}));
}

// A text wider than its column: the cell shows what the same font draws for
// the cut text ("first n characters..." or "first character...last n").
TEST_F(ViewFixture, CutTextsMatchTheirDrawing) {
  V->SetRowColPattern(0);
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  V->SetColWidths(1, 70);
  V->SetColWidths(2, 70);
  V->SetColumnAlignment(2, taRightJustify);
  V->SetElem(1, 1, text);
  V->SetElem(2, 1, text);
  TBitmap ref(70, 30);
  TCanvas *C = ref.Canvas();
  C->SetFont(V->Font());
  C->Font()->SetColor(V->ColorText());
  // w measures 25 of the 26 letters. The assert below makes sure the text is too wide for 61
  // pixels, so it must be cut.
  const int32_t w = C->TextWidth(text.substr(1));
  ASSERT_GT(w, 70 - 9);
  // Scales 26 characters by the ratio of 61 pixels to w, subtracts 4 and keeps at least 1. The cut
  // strings below use this n for their kept characters.
  const int n = std::max(1, int(std::nearbyint(26.0 * (70 - 9) / w - 4)));
  struct Case {
    int32_t col;
    std::string shown;
    bool right;
  };
  for (const Case &k : {Case{1, text.substr(0, size_t(n)) + "...", false},
                        Case{2, "A..." + text.substr(26 - size_t(n)), true}}) {
    const TRect R = Cell(k.col, 1);
    C->Brush()->SetColor(V->ColorBkgdNormal());
    C->FillRect(TRect(0, 0, 70, 30));
    // The reference text area is inset 4 px left, 2 px top and 6 px right, and is drawn one pixel
    // above its top. The view's cell must match it pixel for pixel.
    const TRect tr(4, 2, R.Width() - 6, R.Height());
    const int32_t x = k.right ? tr.Right - C->TextWidth(k.shown) : tr.Left;
    C->TextRect(tr, x, tr.Top - 1, k.shown);
    int differ = 0, ink = 0;
    for (int32_t y = 0; y < R.Height(); ++y)
      for (int32_t xx = 0; xx < R.Width(); ++xx) {
        const TColor want = C->Pixels(xx, y);
        differ += Px(R.Left + xx, R.Top + y) != want;
        // Counting ink proves the reference drew something, so a match between two blank areas
        // cannot pass.
        ink += want == V->ColorText();
      }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(differ, 0) << k.shown;
  }
}

// The view's HTML export hands each text to the view's own event.
TEST_F(ViewFixture, HtmlExportPassesTextsThroughTheViewsEvent) {
  V->SetNrOfColumns(1);
  V->SetNrOfRows(1);
  V->SetElem(1, 1, "plain");
  int calls = 0;
  V->OnBeforeHTMLExport = [&](TObject *Sender, std::string &Text, int32_t, int32_t Row) {
    // The view passes itself as sender. Only the text with Row 1 is rewritten, so the name "t" is
    // left as it is.
    EXPECT_EQ(Sender, V);
    ++calls;
    if (Row == 1)
      Text = "changed";
  };
  const std::string path = ::testing::TempDir() + "replist_view.html";
  V->ExportHTMLTable(path, 1, 1, 1, 1, {}, 1, 1, 1, 0, true, "t", "", "");
  std::FILE *f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Reads at most 4096 bytes of the exported file.
  std::string html(4096, '\0');
  html.resize(std::fread(&html[0], 1, html.size(), f));
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(calls, 2); // the name and the cell
  EXPECT_NE(html.find("changed"), std::string::npos);
  EXPECT_EQ(html.find("plain"), std::string::npos);
}

} // namespace

// FixedFirstColumn stays in force whatever the column count did meanwhile:
// the first column stays put while the others scroll.
TEST_F(ViewFixture, FixedFirstColumnFollowsTheColumnCount) {
  V->SetFixedFirstColumn(true);
  V->SetNrOfColumns(1);
  EXPECT_TRUE(V->FixedFirstColumn());
  // The flag is kept with one column, but nothing is fixed until there are more columns.
  EXPECT_EQ(V->FixedCols(), 0); // a single column cannot be fixed
  V->SetNrOfColumns(4);
  EXPECT_TRUE(V->FixedFirstColumn());
  EXPECT_EQ(V->FixedCols(), 1);
  // Four columns of 200 pixels in a view of 420: scrolled to the last one,
  // the first still stands at the left edge, drawn as a fixed cell.
  for (int32_t c = 1; c <= 4; ++c)
    V->SetColWidths(c, 200);
  V->SetNrOfRows(3);
  V->SetElem(1, 1, "first");
  // The view numbers columns from 1 and the grid from 0, so the view's column 4 is the grid's left
  // column 3.
  V->SetLeftCol(4);
  EXPECT_EQ(V->TCustomDrawGrid::LeftCol(), 3);
  const TRect first = Cell(1, 1);
  EXPECT_EQ(first.Left, 0);
  EXPECT_EQ(first.Width(), 200);
  // Column 4 follows right after the fixed first column and one grid line, with columns 2 and 3
  // scrolled out.
  EXPECT_EQ(Cell(4, 1).Left, first.Right + V->GridLineWidth());
  // A click on the first column does not make it the current cell.
  SendClick(V, 50, first.Top + 3);
  // A click inside the fixed column leaves the current grid column at 1 or more, never at the
  // fixed column 0.
  EXPECT_GE(V->Col(), 1);
  V->SetFixedFirstColumn(false);
  EXPECT_EQ(V->FixedCols(), 0);
  V->SetNrOfColumns(3);
  // Once the flag is off, a later change of the column count does not fix the first column again.
  EXPECT_EQ(V->FixedCols(), 0);
}
