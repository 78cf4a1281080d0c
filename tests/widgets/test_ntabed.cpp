// The numeric table editor: layout and properties, an outside table, the
// drawn cells read back as texts and pixels, input by mouse and keys, and
// sorting.
#include <gtest/gtest.h>

#include <QVariant>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ZYR_stringl.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_TestSupport.h"
#include "ntabed_events.h"
#include "snapshot.h"
#include "widgets/ZYR_ntabed.h"

using namespace zyr;
using zyr::widget_testing::EventCounts;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Counts the paints that draw.
class CountingEd : public TNTabEd {
public:
  using TNTabEd::TNTabEd;
  // Counts only the paints that run while SuppressPaint is off; the base Paint still runs every
  // time.
  int Paints = 0;
  void Paint() override {
    if (!SuppressPaint())
      ++Paints;
    TNTabEd::Paint();
  }
};

// A 520 by 280 editor without scroll bars on a 560 by 320 form that is not shown. Tests that need
// real input call ShowAndActivate themselves. Ev counts the editor's events from hook time on;
// tests that want a fresh count reset Ev and hook it again.
struct NTabEdFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  CountingEd *E = nullptr;
  EventCounts Ev;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 560, 320);
    E = new CountingEd(Form.get());
    E->SetParent(Form.get());
    E->SetBounds(0, 0, 520, 280);
    E->SetScrollBars(ssNone);
    Ev.Hook(E);
  }

  // The paints that ran, after the pending one (gathered from every
  // repaint asked since the last) ran as the event loop runs it.
  int PaintsDone() {
    // FlushPaint runs the pending paint now, so Paints is current when it is read.
    FlushPaint(E);
    return E->Paints;
  }
  // A visible attribute row adds a fixed grid column, so table column c sits at grid column c + 1.
  // By default Cell(1, 1) is CellRect(2, 1); with the attribute row hidden it is CellRect(1, 1).
  int32_t ColOff() const { return E->AttribRowVisible() ? 1 : 0; }
  int32_t RowOff() const { return E->AttribColVisible() ? 1 : 0; }
  // Grid rectangle of table cell (c, r).
  TRect Cell(int32_t c, int32_t r) { return E->CellRect(c + ColOff(), r + RowOff()); }
  TColor Px(int32_t x, int32_t y) { return ControlPixel(E, x, y); }
  // Scans R row by row as a half-open rectangle (Right and Bottom are excluded) and counts the
  // pixels that Pred accepts.
  int Count(const TRect &R, const std::function<bool(TColor)> &Pred) {
    int n = 0;
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x)
        n += Pred(Px(x, y)) ? 1 : 0;
    return n;
  }
  int CountColor(const TRect &R, TColor c) {
    return Count(R, [c](TColor p) { return p == c; });
  }
  // Pixels that differ from the cell's background (its bottom-right pixel).
  int Ink(const TRect &R) {
    // Taking the bottom-right pixel as the background works only while the text never reaches that
    // corner.
    const TColor bg = Px(R.Right - 1, R.Bottom - 1);
    return Count(R, [bg](TColor p) { return p != bg; });
  }
  // The texts of the data cells as drawn in one paint.
  std::map<std::pair<int32_t, int32_t>, std::string> DrawnTexts() {
    std::map<std::pair<int32_t, int32_t>, std::string> texts;
    // Saves the handler, installs one that records each data cell's final text by table
    // coordinates, and calls Paint directly so it runs now. The old handler is put back
    // afterwards.
    auto saved = E->OnBeforeRenderCell;
    E->OnBeforeRenderCell = [&](TObject *, int32_t c, int32_t r, std::string &Text, TColor &,
                                TColor &, TFontStyles &) { texts[{c, r}] = Text; };
    E->Paint();
    E->OnBeforeRenderCell = saved;
    return texts;
  }
  // A cell that was not drawn reads as an empty string, because the map's operator[] inserts one.
  std::string Drawn(int32_t c, int32_t r) { return DrawnTexts()[{c, r}]; }
  // True when the corner shows Text as the editor draws it: rendered the
  // same way into a bitmap and compared pixel by pixel (inside the grid's
  // raised edge of fixed cells).
  bool CornerShows(const std::string &Text) {
    // CellRect(0, 0) is the grid's top-left fixed cell, the corner.
    const TRect r = E->CellRect(0, 0);
    TBitmap ref(r.Width(), r.Height());
    TCanvas *k = ref.Canvas();
    k->SetFont(E->Font());
    k->Font()->SetColor(E->ColorNormal());
    k->Font()->SetStyle(TFontStyles());
    k->Brush()->SetColor(clWindow);
    // The reference text goes at (3, 2) in ColorNormal on a clWindow background in the plain
    // style. If the editor draws the corner with another offset, colour or font, some pixel
    // differs and the result is false.
    k->TextRect(TRect(0, 0, r.Width(), r.Height()), 3, 2, Text);
    // The outer one-pixel frame is skipped, so only the inside of the cell is compared.
    for (int32_t y = 1; y < r.Height() - 1; ++y)
      for (int32_t x = 1; x < r.Width() - 1; ++x)
        if (k->Pixels(x, y) != Px(r.Left + x, r.Top + y))
          return false;
    return true;
  }
  // Centre of table cell (c, r).
  TPoint Centre(int32_t c, int32_t r) {
    const TRect R = Cell(c, r);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  void Click(int32_t c, int32_t r) {
    const TPoint p = Centre(c, r);
    SendClick(E, p.X, p.Y);
  }
  // Types Text into the cell's in-place editor and ends with Enter.
  void TypeAndEnter(const std::string &Text) {
    SendText(E, Text);
    // A failed ASSERT returns only from this helper; the calling test goes on without a failure of
    // its own.
    ASSERT_NE(E->InplaceEditor(), nullptr);
    SendKey(E->InplaceEditor(), VK_RETURN);
  }
};

// ---- construction and layout -------------------------------------------------------------

TEST_F(NTabEdFixture, ConstructionState) {
  // By default a 3 by 4 table fills a 5 by 5 grid: 2 fixed columns plus 3 data columns, and 1
  // heading row plus 4 data rows. ColWidths(-1) reads the attribute column, grid column 1.
  EXPECT_EQ(E->NrOfColumns(), 3);
  EXPECT_EQ(E->NrOfRows(), 4);
  EXPECT_EQ(E->ColCount(), 5);
  EXPECT_EQ(E->FixedCols(), 2);
  EXPECT_EQ(E->RowCount(), 5);
  EXPECT_EQ(E->FixedRows(), 1);
  EXPECT_TRUE(E->AttribRowVisible());
  EXPECT_FALSE(E->AttribColVisible());
  EXPECT_EQ(E->ColWidths(0), 80);
  EXPECT_EQ(E->ColWidths(-1), 32);
  for (int32_t c = 1; c <= 3; ++c) {
    EXPECT_EQ(E->ColName(c), "C-" + std::to_string(c));
    EXPECT_EQ(E->Precision(c), 3);
  }
  for (int32_t r = 1; r <= 4; ++r)
    EXPECT_EQ(E->RowName(r), "R-" + std::to_string(r));
  // Column 4 lies past the table, so it has an empty name and precision 0.
  EXPECT_EQ(E->ColName(4), "");
  EXPECT_EQ(E->Precision(4), 0);
  EXPECT_FALSE(E->DataReadOnly());
  EXPECT_TRUE(E->Options().Contains(goEditing));
  EXPECT_FALSE(E->ExternalDataAssigned());
  EXPECT_FALSE(E->SuppressPaint());
  EXPECT_EQ(E->LeftCol(), 1);
  EXPECT_EQ(E->TopRow(), 1);
}

// The grid's own column and row counts, set through Qt past the table's
// size, leave the table as it was; the cells beyond it are drawn empty.
TEST_F(NTabEdFixture, GridLinesPastTheTableAreEmpty) {
  for (int32_t c = 1; c <= 3; ++c)
    E->SetElem(c, 1, 88888);
  // setProperty writes the Qt properties directly rather than going through the table's setters; a
  // true return means the property was written.
  ASSERT_TRUE(E->setProperty("ColCount", 1000000));
  ASSERT_TRUE(E->setProperty("RowCount", 9));
  EXPECT_EQ(E->NrOfColumns(), 3);
  EXPECT_EQ(E->NrOfRows(), 4);
  PaintsDone();
  // The background is sampled 3 pixels inside cell (4, 1), a column past the table.
  const TColor back = Px(Cell(4, 1).Left + 3, Cell(4, 1).Top + 3);
  // Column 3 holds 88888, so its cell must show ink.
  EXPECT_GT(Count(Cell(3, 1), [back](TColor p) { return p != back; }), 10) << "a value shown";
  EXPECT_EQ(Count(Cell(4, 1), [back](TColor p) { return p != back; }), 0);
  // Row 6 lies past the table's 4 rows but within the grid's 9.
  EXPECT_EQ(Count(Cell(1, 6), [back](TColor p) { return p != back; }), 0);
  // Nor has such a row an attribute to show (inside the heading's edges).
  const auto inside = [this](int32_t Row) {
    const TRect r = E->CellRect(1, Row);
    return TRect(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3);
  };
  // Grid column 1 is the attribute column here. Row 7 is past the table and shows a bare heading,
  // while row 4, the last table row, shows its attribute value of 0.
  const TColor fixed = Px(inside(7).Left, inside(7).Top);
  EXPECT_EQ(Count(inside(7), [fixed](TColor p) { return p != fixed; }), 0);
  EXPECT_GT(Count(inside(4), [fixed](TColor p) { return p != fixed; }), 5) << "its 0";
  WriteSnapshot(E, "ntabed_past_table", 1);
  // End in a grid of a million columns must still leave the table at 3 columns.
  SendKey(E, VK_END);
  PaintsDone();
  EXPECT_EQ(E->NrOfColumns(), 3);
}

// A table whose grid would hold more cells than the largest control has
// pixels is refused before the table changes: its size, values and the
// grid stay, and nothing is reported.
TEST_F(NTabEdFixture, ATableTheGridCannotShowIsRefusedWhole) {
  // The value is written through Data, not through the editor.
  E->Data->SetElem(2, 1, 8.5);
  // The counters are copied so that Setup and Layout can be compared after the refused changes.
  const EventCounts before = Ev;
  // Each row pairs a change with a text that its ERangeError message must contain.
  const struct {
    const char *Label;
    std::function<void()> Change;
    const char *Named;
  } rows[] = {
      {"columns", [&] { E->SetNrOfColumns(INT32_MAX); }, "NrOfColumns 2147483647"},
      {"rows", [&] { E->SetNrOfRows(20000000); }, "NrOfRows 20000000"},
      {"both", [&] { E->Redimension(10000, 10000); }, "NrOfColumns 10000"},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(r.Label);
    // If nothing is thrown, ADD_FAILURE records it, but the loop still checks that the size, a
    // value and the grid stayed.
    try {
      r.Change();
      ADD_FAILURE() << "taken";
    } catch (const ERangeError &e) {
      EXPECT_NE(std::string(e.what()).find(r.Named), std::string::npos) << e.what();
    }
    EXPECT_EQ(E->NrOfColumns(), 3);
    EXPECT_EQ(E->NrOfRows(), 4);
    EXPECT_EQ(E->ColCount(), 5);
    EXPECT_EQ(E->Elem(2, 1), 8.5);
  }
  EXPECT_EQ(Ev.Setup, before.Setup);
  EXPECT_EQ(Ev.Layout, before.Layout);
  // The same value set through the Qt property is refused with a false return.
  EXPECT_FALSE(E->setProperty("NrOfColumns", QVariant(INT32_MAX)));
  EXPECT_EQ(E->NrOfColumns(), 3);
  // A large but acceptable size goes through: ColCount 1002 is 1000 data columns plus the 2 fixed
  // ones.
  E->Redimension(1000, 2000);
  EXPECT_EQ(E->ColCount(), 1002);
}

TEST_F(NTabEdFixture, AttributeLinesShiftOffsetsAndWidths) {
  E->SetColWidths(1, 50);
  E->SetColWidths(2, 60);
  E->SetColWidths(3, 70);
  // The counters are reset after the widths are set, so only the visibility switches are counted.
  Ev = EventCounts();
  Ev.Hook(E);

  // Setting the same value sends no layout event, and grid column 1 keeps its 32.
  E->SetAttribRowVisible(true); // already shown
  EXPECT_EQ(Ev.Layout, 0);
  EXPECT_EQ(E->TCustomGrid::ColWidths(1), 32);

  // Hiding the attribute column sends one layout event. The data widths 50, 60 and 70 (40 + 10 *
  // c) move to grid columns 1 to 3.
  E->SetAttribRowVisible(false);
  EXPECT_EQ(Ev.Layout, 1);
  EXPECT_EQ(E->ColCount(), 4);
  EXPECT_EQ(E->FixedCols(), 1);
  EXPECT_EQ(E->ColWidths(-1), 0);
  for (int32_t c = 1; c <= 3; ++c) {
    EXPECT_EQ(E->ColWidths(c), 40 + 10 * c);
    EXPECT_EQ(E->TCustomGrid::ColWidths(c), 40 + 10 * c);
  }
  // While the attribute column is hidden its width write is dropped, so showing it again gives 32,
  // not 99.
  E->SetColWidths(-1, 99); // hidden: nothing
  E->SetAttribRowVisible(true);
  EXPECT_EQ(E->ColCount(), 5);
  EXPECT_EQ(E->FixedCols(), 2);
  EXPECT_EQ(E->ColWidths(-1), 32);
  for (int32_t c = 1; c <= 3; ++c)
    EXPECT_EQ(E->TCustomGrid::ColWidths(c + 1), 40 + 10 * c);

  E->SetRowHeights(0, 30);
  const int layout = Ev.Layout;
  E->SetAttribColVisible(false); // already hidden
  EXPECT_EQ(Ev.Layout, layout);
  // Showing the attribute column adds a heading row, so both offsets are now 1 and Cell(1, 1) is
  // grid cell (2, 2).
  E->SetAttribColVisible(true);
  EXPECT_EQ(Ev.Layout, layout + 1);
  EXPECT_EQ(E->RowCount(), 6);
  EXPECT_EQ(E->FixedRows(), 2);
  EXPECT_EQ(E->RowHeights(1), 30);
  EXPECT_EQ(Cell(1, 1), E->CellRect(2, 2));
  E->SetAttribColVisible(false);
  EXPECT_EQ(E->RowCount(), 5);
  EXPECT_EQ(E->FixedRows(), 1);
}

// New columns copy the precision of the last existing column (7 from column 3). The single
// SetNrOfColumns call sends one Setup event.
TEST_F(NTabEdFixture, NewColumnsTakeTheLastDecimals) {
  E->SetPrecision(3, 7);
  E->SetNrOfColumns(5);
  EXPECT_EQ(E->ColCount(), 7);
  EXPECT_EQ(E->Precision(4), 7);
  EXPECT_EQ(E->Precision(5), 7);
  EXPECT_EQ(E->Precision(1), 3);
  EXPECT_EQ(Ev.Setup, 1);
  // Columns added by the table itself follow the same rule.
  E->Data->SetNrOfColumns(6);
  EXPECT_EQ(E->Precision(6), 7);
  EXPECT_EQ(E->ColCount(), 8);
  // A first column of a table that had none gets 3.
  E->Data->SetNrOfColumns(0);
  E->Data->SetNrOfColumns(2);
  EXPECT_EQ(E->Precision(1), 3);
  EXPECT_EQ(E->Precision(2), 3);
  EXPECT_EQ(E->ColCount(), 4);
  EXPECT_EQ(E->FixedCols(), 2);
}

TEST_F(NTabEdFixture, PrecisionIsClamped) {
  const struct {
    int32_t In;
    int8_t Stored;
  } cases[] = {{-5, -1}, {-1, -1}, {0, 0}, {9, 9}, {10, 10}, {25, 10}};
  for (const auto &t : cases) {
    E->SetPrecision(2, t.In);
    EXPECT_EQ(E->Precision(2), t.Stored) << t.In;
  }
  const int layout = Ev.Layout;
  // Columns 0 and 4 lie outside the 3-column table: the writes are dropped, no layout event is
  // sent, and column 0 reads 0.
  E->SetPrecision(0, 5);
  E->SetPrecision(4, 5);
  EXPECT_EQ(E->Precision(0), 0);
  EXPECT_EQ(Ev.Layout, layout);
}

TEST_F(NTabEdFixture, NumWidthOutsideIsIgnoredButReported) {
  // 0, 21 and -3 lie outside 1 to 20. NumWidth reads 1 after each of them, yet every attempt still
  // sends a layout event.
  for (int32_t w : {0, 21, -3}) {
    const int before = Ev.Layout;
    E->SetNumWidth(w);
    EXPECT_EQ(E->NumWidth(), 1);
    EXPECT_EQ(Ev.Layout, before + 1);
  }
  E->SetNumWidth(20);
  EXPECT_EQ(E->NumWidth(), 20);
}

TEST_F(NTabEdFixture, InsertAndRemoveLines) {
  // One row gives RowCount 2, because the heading row is added.
  E->Redimension(3, 1);
  EXPECT_EQ(E->RowCount(), 2);
  E->RemoveRow(1);
  EXPECT_EQ(E->NrOfRows(), 1);
  // With n rows, index n + 2 is ignored while n + 1 appends.
  E->InsertRow(3); // n + 2
  EXPECT_EQ(E->NrOfRows(), 1);
  E->Data->SetElem(2, 1, 8.5);
  E->InsertRow(2); // n + 1 appends
  EXPECT_EQ(E->NrOfRows(), 2);
  EXPECT_EQ(E->RowCount(), 3);
  EXPECT_EQ(E->Elem(2, 1), 8.5);
  // Inserting at 1 pushes the old row 1 down, so 8.5 moves to row 2.
  E->InsertRow(1);
  EXPECT_EQ(E->Elem(2, 2), 8.5);
  EXPECT_FALSE(E->SuppressPaint());
  // Decimals travel with inserted, removed and mirrored columns.
  E->SetPrecision(1, 5);
  E->SetPrecision(3, 1);
  // Inserting at column 1 shifts the precisions: column 1's 5 moves to column 2 and column 3's 1
  // moves to column 4.
  E->InsertColumn(1);
  EXPECT_EQ(E->NrOfColumns(), 4);
  EXPECT_EQ(E->Precision(2), 5);
  EXPECT_EQ(E->Precision(4), 1);
  // Removing column 2 (precision 5) moves the former column 4 to column 3 with its precision of 1.
  E->RemoveColumn(2);
  EXPECT_EQ(E->Precision(3), 1);
  EXPECT_EQ(E->NrOfColumns(), 3);
  // Mirroring reverses the column order, so column 3's precision of 1 comes first.
  E->MirrorColumns();
  EXPECT_EQ(E->Precision(1), 1);
  EXPECT_EQ(E->ColCount(), 5);
}

TEST_F(NTabEdFixture, SuppressPaintReportsOnceWhenSwitchedOff) {
  E->SetSuppressPaint(true);
  // The paint count is taken after suppression is on, so it serves as the baseline.
  const int paints = PaintsDone();
  for (int32_t r = 1; r <= 4; ++r)
    for (int32_t c = 1; c <= 3; ++c)
      E->SetElem(c, r, c * 10 + r);
  E->SetColName(1, "x");
  E->SetNrOfRows(50);
  EXPECT_EQ(Ev.Change + Ev.Heading + Ev.Setup, 0);
  EXPECT_EQ(PaintsDone(), paints);
  E->SetSuppressPaint(false);
  // Switching suppression off sends exactly one event of each kind that happened, plus one paint;
  // RowCount 51 is 50 rows plus the heading.
  EXPECT_EQ(Ev.Change, 1);
  EXPECT_EQ(Ev.Heading, 1);
  EXPECT_EQ(Ev.Setup, 1);
  EXPECT_EQ(PaintsDone(), paints + 1);
  EXPECT_EQ(E->RowCount(), 51);
}

// Values set from code, before and after the form is shown, are drawn in
// one paint when the event loop runs (or the picture is asked for), not
// once per value; the picture then shows every value.
TEST_F(NTabEdFixture, ValuesSetFromCodeAreGatheredIntoOnePaint) {
  auto fill = [&](double Base) {
    for (int32_t r = 1; r <= 4; ++r)
      for (int32_t c = 1; c <= 3; ++c)
        E->SetElem(c, r, Base + c * 10 + r);
  };
  // The test watches cell (2, 3); before keeps a copy of its pixels.
  const TRect cell = Cell(2, 3);
  TBitmap before(cell.Width(), cell.Height());
  auto keep = [&] {
    for (int32_t y = 0; y < cell.Height(); ++y)
      for (int32_t x = 0; x < cell.Width(); ++x)
        before.Canvas()->SetPixels(x, y, Px(cell.Left + x, cell.Top + y));
  };
  auto changed = [&] {
    int n = 0;
    for (int32_t y = 0; y < cell.Height(); ++y)
      for (int32_t x = 0; x < cell.Width(); ++x)
        n += before.Canvas()->Pixels(x, y) != Px(cell.Left + x, cell.Top + y) ? 1 : 0;
    return n;
  };

  // Not shown yet: nothing is drawn until the picture is asked for.
  keep();
  int paints = E->Paints;
  fill(0);
  EXPECT_EQ(E->Paints, paints);
  // Each of the 12 SetElem calls sends its own Change event, but none of them paints.
  EXPECT_EQ(Ev.Change, 12);
  EXPECT_GT(changed(), 0); // reading the picture ran the one paint
  EXPECT_EQ(E->Paints, paints + 1);
  // The drawn value is 0 + 2 * 10 + 3 = 23, shown with the default 3 decimals.
  EXPECT_EQ(Drawn(2, 3), "23.000");

  // Shown: one paint when the event loop runs.
  Form->Show();
  ProcessPendingEvents();
  keep();
  paints = E->Paints;
  fill(100);
  EXPECT_EQ(E->Paints, paints);
  ProcessPendingEvents();
  EXPECT_EQ(E->Paints, paints + 1);
  EXPECT_GT(changed(), 0);
  EXPECT_EQ(E->Paints, paints + 1);
  // The drawn value is 100 + 23 = 123.
  EXPECT_EQ(Drawn(2, 3), "123.000");
}

TEST_F(NTabEdFixture, FillMarkedCellsEndsWithSuppressPaintOff) {
  E->SetElemMarkedA(1, 1, true);
  E->SetElemMarkedB(2, 3, true);
  E->SetCellState(3, 4, dtsEmpty);
  E->SetSuppressPaint(true);
  Ev = EventCounts();
  Ev.Hook(E);
  // Both mark flags pick cells (1, 1) and (2, 3), so 2 cells are filled. The empty-state cell (3,
  // 4) stays 0, the marks stay, suppression ends and a single Change event is sent.
  EXPECT_EQ(E->FillMarkedCells(4.5, dtsMarkA | dtsMarkB), 2);
  EXPECT_FALSE(E->SuppressPaint());
  EXPECT_EQ(Ev.Change, 1);
  EXPECT_EQ(E->Elem(1, 1), 4.5);
  EXPECT_EQ(E->Elem(2, 3), 4.5);
  EXPECT_EQ(E->Elem(3, 4), 0);
  EXPECT_TRUE(E->ElemMarkedB(2, 3));
}

TEST_F(NTabEdFixture, CellSettersReportOnce) {
  int paints = PaintsDone();
  // Setting the empty state sends a States event but no repaint.
  E->SetIsEmpty(2, 2, true);
  EXPECT_EQ(Ev.States, 1);
  EXPECT_EQ(PaintsDone(), paints); // no repaint
  EXPECT_TRUE(E->IsEmpty(2, 2));
  EXPECT_FALSE(E->IsNumber(2, 2));

  paints = PaintsDone();
  E->SetElemMarkedA(1, 1, true);
  EXPECT_EQ(PaintsDone(), paints + 1);
  // Marking sends an event and a repaint each time, even when the mark is unchanged or the cell
  // lies outside the table, so States reaches 2, 3 and then 4.
  E->SetElemMarkedA(1, 1, true); // unchanged: still reported and repainted
  EXPECT_EQ(Ev.States, 3);
  EXPECT_EQ(PaintsDone(), paints + 2);
  EXPECT_TRUE(E->ElemMarkedA(1, 1));
  E->SetElemMarkedA(9, 9, true); // outside: reported all the same
  EXPECT_EQ(Ev.States, 4);

  E->SetColName(2, "Mass");
  E->SetRowAttrib(3, 200);
  E->SetElem(1, 2, 3.5);
  EXPECT_EQ(Ev.Heading, 1);
  EXPECT_EQ(Ev.Attrib, 1);
  EXPECT_EQ(Ev.Change, 1);
  EXPECT_EQ(E->FindColIndex("Mass"), 2);
  // Column lookup is case sensitive, and 0 means no match.
  EXPECT_EQ(E->FindColIndex("mass"), 0);
  EXPECT_EQ(E->FindRowIndex("R-4"), 4);
  EXPECT_EQ(E->FindRowIndex(""), 0);

  // Data keeps 1000, but the editor returns only its low byte: 1000 & 0xFF = 232.
  E->Data->SetRowAttrib(1, 1000); // the byte, as the editor reads it
  EXPECT_EQ(E->RowAttrib(1), uint8_t(1000 & 0xFF));
  E->SetComment("a\tb\nc");
  // The tab and the newline are dropped from the comment, and a second Change event is sent.
  EXPECT_EQ(E->Comment(), "abc");
  EXPECT_EQ(Ev.Change, 2);
  EXPECT_EQ(Ev.Setup, 0);
}

TEST_F(NTabEdFixture, MarkOperations) {
  E->MarkAllElemsA();
  EXPECT_EQ(Ev.States, 1);
  // All 3 by 4 = 12 cells are marked A; ExchangeMarkings then swaps the A and B marks.
  EXPECT_EQ(E->NrOfMarkedDataA(), 12);
  EXPECT_EQ(E->NrOfMarkedDataB(), 0);
  E->ExchangeMarkings();
  EXPECT_EQ(E->NrOfMarkedDataB(), 12);
  E->UnMarkAllElems();
  EXPECT_FALSE(E->IfAnyMarked());
  E->SetElemMarkedB(2, 3, true);
  // With only (2, 3) marked B, row 3 and column 2 report a mark; column 0 is not a table column.
  EXPECT_TRUE(E->IfRowMarked(3));
  EXPECT_FALSE(E->IfRowMarked(2));
  EXPECT_TRUE(E->IfColumnMarked(2));
  EXPECT_FALSE(E->IfColumnMarked(0));
  EXPECT_TRUE(E->IfAnyMarked());
  // No cell had mark A, so inverting A marks all 12 cells. Clear then removes the marks and leaves
  // precision at 3.
  E->InvertCellStates(dtsMarkA);
  EXPECT_EQ(E->NrOfMarkedDataA(), 12);
  E->Clear();
  EXPECT_EQ(E->NrOfMarkedDataA(), 0);
  EXPECT_EQ(E->Precision(1), 3);
}

TEST_F(NTabEdFixture, AutomaticSizes) {
  E->SetRowName(2, "a rather long row name");
  // Sizing column 0 fits the long row name, which must come out wider than the sample text plus 8.
  const int32_t w = E->AutoColWidth(0, true, 0);
  EXPECT_EQ(E->ColWidths(0), w);
  EXPECT_GT(w, E->Canvas()->TextWidth("999:9999") + 8);
  // The last row counts.
  E->SetAttribColVisible(true);
  E->SetElem(2, 4, 123456789.0);
  const int32_t wide = E->AutoColWidth(2, false, 0);
  // The width is the text width of the formatted value plus 8 pixels.
  EXPECT_EQ(wide, E->Canvas()->TextWidth(FormatData(123456789.0, 1, 3)) + 8);
  EXPECT_EQ(E->ColWidths(2), wide);
  const int32_t h = E->AutoRowHeight(3, 4);
  // With the attribute column shown, table row 3 is grid row 4.
  EXPECT_EQ(E->RowHeights(3 + 1), h);
  EXPECT_GE(h, 8);

  E->SetOptimizeRowHeight(true);
  // The optimized row height is the text height of a sample with ascenders and descenders, plus 4.
  EXPECT_EQ(E->DefaultRowHeight(), E->Canvas()->TextHeight("9GMg") + 4);
}

// ---- an outside table ----------------------------------------------------------------------

TEST_F(NTabEdFixture, OutsideTableEventsAndLifetime) {
  auto ext = std::make_unique<TDataTable>(nullptr);
  ext->Resize(5, 6);
  E->SetPrecision(3, 6);
  E->AssignAnotherDataMatrix(ext.get());
  EXPECT_TRUE(E->ExternalDataAssigned());
  EXPECT_EQ(E->Data, ext.get());
  // The outside table has 5 columns and 6 rows, giving a 7 by 7 grid. Its columns 4 and 5 take
  // column 3's precision of 6.
  EXPECT_EQ(E->ColCount(), 7);
  EXPECT_EQ(E->RowCount(), 7);
  EXPECT_EQ(E->Precision(5), 6);
  Ev = EventCounts();
  Ev.Hook(E);

  const struct {
    const char *What;
    std::function<void()> Change;
    // A pointer to a member picks the counter that each change must raise by one.
    int EventCounts::*Event;
  } cases[] = {
      {"value", [&] { ext->SetElem(2, 2, 7.25); }, &EventCounts::Change},
      {"name", [&] { ext->SetColName(1, "Mass"); }, &EventCounts::Heading},
      {"state", [&] { ext->SetCellState(1, 1, dtsMarkA); }, &EventCounts::States},
      {"attribute", [&] { ext->SetRowAttrib(2, 5); }, &EventCounts::Attrib},
      {"setup", [&] { ext->SetMScaleType(2, mstNominal); }, &EventCounts::Setup},
  };
  for (const auto &t : cases) {
    // Ev.*(t.Event) reads the counter that this case picked.
    const int before = Ev.*(t.Event);
    const int paints = PaintsDone();
    t.Change();
    EXPECT_EQ(Ev.*(t.Event), before + 1) << t.What;
    EXPECT_EQ(PaintsDone(), paints + 1) << t.What;
  }
  // Cell (1, 2) of the outside table was never set, so it draws 0 with 3 decimals.
  EXPECT_EQ(Drawn(1, 2), "0.000");

  // The editor goes; the table stays and its events reach nothing freed.
  delete E;
  // E is set to null, so nothing later touches the freed editor.
  E = nullptr;
  ext->SetElem(1, 1, 2.0);
  ext->SetColName(1, "after");
  ext->SetNrOfColumns(8);
  ext->SetCellState(1, 1, 0);
  EXPECT_EQ(ext->GetElem(1, 1), 2.0);
  // After the editor is gone, the table's OnChange handler must be empty.
  EXPECT_FALSE(ext->OnChange);
}

TEST_F(NTabEdFixture, OutsideTableGoneFirstAndReassigned) {
  auto a = std::make_unique<TDataTable>(nullptr);
  auto b = std::make_unique<TDataTable>(nullptr);
  a->Resize(4, 2);
  b->Resize(2, 3);
  E->AssignAnotherDataMatrix(a.get());
  E->AssignAnotherDataMatrix(b.get());
  // Assigning a second table clears the first table's handler and sets the new table's.
  EXPECT_FALSE(a->OnChange); // handlers moved
  EXPECT_TRUE(b->OnChange);
  // ColCount 4 is b's 2 columns plus the 2 fixed ones.
  EXPECT_EQ(E->ColCount(), 4);
  a->SetElem(1, 1, 3.0);
  EXPECT_EQ(Ev.Change, 0);
  // Destroying the assigned table makes the editor go back to a table of its own with b's size.
  b.reset();
  // Back to a table of its own of the same size.
  EXPECT_FALSE(E->ExternalDataAssigned());
  EXPECT_EQ(E->NrOfColumns(), 2);
  EXPECT_EQ(E->NrOfRows(), 3);
  E->SetElem(2, 3, 1.5);
  EXPECT_EQ(E->Elem(2, 3), 1.5);
  EXPECT_GE(Ev.Change, 1);
}

TEST_F(NTabEdFixture, CopyFromAnotherEditor) {
  TNTabEd other(nullptr);
  other.Redimension(2, 5);
  other.SetElem(2, 5, 9.5);
  other.SetColName(2, "Y");
  other.SetRowAttrib(5, 3);
  other.SetCellState(1, 2, dtsNaN | dtsMarkB);
  E->CopyContentsFrom(&other);
  EXPECT_EQ(E->NrOfColumns(), 2);
  EXPECT_EQ(E->NrOfRows(), 5);
  EXPECT_EQ(E->RowCount(), 6);
  EXPECT_EQ(E->Elem(2, 5), 9.5);
  EXPECT_EQ(E->ColName(2), "Y");
  EXPECT_EQ(E->RowAttrib(5), 3);
  EXPECT_EQ(E->CellState(1, 2), dtsNaN | dtsMarkB);
  // Copying the whole contents sends a single Change event.
  EXPECT_EQ(Ev.Change, 1);

  other.SetCellState(1, 2, dtsEmpty);
  // Cell states copy only between tables of the same size. After the source shrinks to 4 rows, the
  // copy returns false and leaves the states unchanged; a null source also returns false.
  EXPECT_TRUE(E->CopyCellStatesFrom(&other));
  EXPECT_EQ(E->CellState(1, 2), dtsEmpty);
  other.SetNrOfRows(4);
  other.SetCellState(1, 1, dtsMarkA);
  EXPECT_FALSE(E->CopyCellStatesFrom(&other));
  EXPECT_EQ(E->CellState(1, 1), 0);
  EXPECT_FALSE(E->CopyCellStatesFrom(nullptr));
}

// ---- drawing -------------------------------------------------------------------------------

TEST_F(NTabEdFixture, CellTexts) {
  E->Redimension(4, 5);
  TDataTable *d = E->Data;
  d->SetCellState(1, 1, dtsNaN | dtsEmpty);
  d->SetElem(1, 1, 5);
  d->SetCellState(1, 2, dtsNaN);
  d->SetElem(1, 3, 1234.5678);
  E->SetPrecision(2, -1);
  E->SetPrecision(3, 9);
  E->SetPrecision(4, 10);
  for (int32_t c = 2; c <= 4; ++c)
    d->SetElem(c, 1, 1234.5678);
  E->SetNrOfColumns(5);
  d->SetMScaleType(5, mstNominal);
  d->SetNominalID(5, 1, "red");
  d->SetNominalID(5, 2, "green");
  d->SetElem(5, 1, 2);
  d->SetElem(5, 2, 0);
  d->SetElem(5, 3, 151);
  d->SetElem(5, 4, 3); // no identifier 3

  auto t = DrawnTexts();
  // The empty state hides the value 5. A not-a-number cell shows "-nan-", and precision 3 rounds
  // 1234.5678 to 1234.568.
  EXPECT_EQ((t[{1, 1}]), "");
  EXPECT_EQ((t[{1, 2}]), "-nan-");
  EXPECT_EQ((t[{1, 3}]), "1234.568");
  for (int32_t c = 2; c <= 4; ++c)
    EXPECT_NE((t[{c, 1}].find_first_of("eE")), std::string::npos) << c << ": " << t[{c, 1}];
  // Code 2 shows its identifier. Codes without an identifier (0, 151 and 3) show "Nominal:"
  // followed by the number.
  EXPECT_EQ((t[{5, 1}]), "green");
  EXPECT_EQ((t[{5, 2}]), "Nominal:0");
  EXPECT_EQ((t[{5, 3}]), "Nominal:151");
  EXPECT_EQ((t[{5, 4}]), "Nominal:3");
  // The empty cell shows no ink; the not-a-number cell does.
  E->SetCol(2 + ColOff()); // the selection away from the cells read
  EXPECT_EQ(Ink(Cell(1, 1)), 0);
  EXPECT_GT(Ink(Cell(1, 2)), 10);
}

TEST_F(NTabEdFixture, MarkColoursBoldAndSelection) {
  // Column 1 is widened to 90 so that 8888.888 fits.
  E->SetColWidths(1, 90);
  for (int32_t r = 1; r <= 4; ++r)
    E->SetElem(1, r, 8888.888);
  E->SetCol(3 + ColOff()); // current cell (3, 1)
  E->SetCellState(1, 2, dtsMarkA);
  E->SetCellState(1, 3, dtsMarkB);
  E->SetCellState(1, 4, dtsMarkA | dtsMarkB);
  // Each mark draws its text in its own colour, and the unmarked cell (1, 1) uses ColorNormal.
  EXPECT_GT(CountColor(Cell(1, 2), E->ColorMarkedA()), 5);
  EXPECT_EQ(CountColor(Cell(1, 2), E->ColorMarkedB()), 0);
  EXPECT_GT(CountColor(Cell(1, 3), E->ColorMarkedB()), 5);
  EXPECT_GT(CountColor(Cell(1, 4), E->ColorMarkedBoth()), 5);
  EXPECT_GT(CountColor(Cell(1, 1), E->ColorNormal()), 5);
  EXPECT_EQ(CountColor(Cell(1, 1), E->ColorMarkedA()), 0);
  // The selected cell: its own background and text colour.
  const TRect sel = Cell(3, 1);
  // A pixel 3 inside the selected cell's bottom-right shows ColorRangeSelBG, while its neighbour
  // shows the window colour.
  EXPECT_EQ(Px(sel.Right - 3, sel.Bottom - 3), E->ColorRangeSelBG());
  EXPECT_EQ(Px(Cell(2, 1).Right - 3, Cell(2, 1).Bottom - 3), ColorToRGB(clWindow));

  const int bold = Ink(Cell(1, 2));
  E->SetBoldMarks(false);
  const int plain = Ink(Cell(1, 2));
  // Bold marked text needs more than 5 pixels more ink than plain text; with bold off, marked and
  // unmarked text ink the same.
  EXPECT_GT(bold, plain + 5);
  EXPECT_EQ(Ink(Cell(1, 1)), Ink(Cell(1, 2))); // unmarked text, same ink
  WriteSnapshot(E, "ntabed_marks", 2);
}

TEST_F(NTabEdFixture, BeforeRenderCellOverrides) {
  E->SetCol(1 + ColOff());
  E->SetRow(1);
  const TColor green = 0x00A000, yellow = 0x00FFFF;
  E->OnBeforeRenderCell = [&](TObject *Sender, int32_t c, int32_t r, std::string &Text,
                              TColor &Fg, TColor &Bg, TFontStyles &Style) {
    EXPECT_EQ(Sender, E);
    if (c == 2 && r == 3) {
      Text = "WWW";
      Fg = green;
      Bg = yellow;
      Style.Include(fsBold);
    }
  };
  // Paint is called directly, so the handler runs now.
  E->Paint();
  const TRect r = Cell(2, 3);
  // Bg fills the cell and Fg draws the text; the neighbouring cell (2, 2) gets none of the
  // override.
  EXPECT_EQ(Px(r.Right - 2, r.Bottom - 2), yellow);
  EXPECT_GT(CountColor(r, green), 10);
  EXPECT_EQ(CountColor(Cell(2, 2), green), 0);
}

TEST_F(NTabEdFixture, CornerFollowsTheArrowKeys) {
  ShowAndActivate(Form.get());
  EXPECT_TRUE(CornerShows("1:1"));
  EXPECT_FALSE(CornerShows("1:2"));
  // The corner shows column:row in table coordinates, and each arrow key sends a selection event.
  SendKey(E, VK_DOWN);
  EXPECT_TRUE(CornerShows("1:2"));
  SendKey(E, VK_RIGHT);
  EXPECT_TRUE(CornerShows("2:2"));
  EXPECT_EQ(Ev.Selection, 2);
  SendKey(E, VK_UP);
  SendKey(E, VK_UP); // at the top: nothing moves, still reported
  EXPECT_TRUE(CornerShows("2:1"));
  EXPECT_EQ(Ev.Selection, 4);
  // The wheel scrolls the rows, not the selection (all rows are shown here,
  // so the turn is left to the parent); the step is still reported.
  EXPECT_FALSE(SendMouseWheel(E, -120, {}, Centre(1, 1).X, Centre(1, 1).Y));
  EXPECT_TRUE(CornerShows("2:1"));
  EXPECT_EQ(Ev.Selection, 5);
}

TEST_F(NTabEdFixture, HeadingsAndSnapshot) {
  E->SetAttribColVisible(true);
  E->Redimension(4, 6);
  for (int32_t c = 1; c <= 4; ++c)
    for (int32_t r = 1; r <= 6; ++r)
      E->SetElem(c, r, c * 100.0 + r / 8.0);
  E->SetColAttrib(2, 7);
  E->SetRowName(2, "sample");
  E->SetCellState(3, 2, dtsNaN);
  E->SetCellState(3, 3, dtsEmpty);
  E->SetCellState(1, 4, dtsMarkA);
  E->SetCellState(2, 5, dtsMarkB);
  E->SetCellState(4, 6, dtsMarkA | dtsMarkB);
  E->SetPrecision(4, -1);
  // SetSelection takes grid coordinates, hence the offsets.
  E->SetSelection(TGridRect{1 + ColOff(), 1 + RowOff(), 2 + ColOff(), 2 + RowOff()});
  // The heading of the selection's left column in the selected-heading
  // colour, the others in the normal one.
  const TRect h1 = E->CellRect(1 + ColOff(), 0);
  const TRect h3 = E->CellRect(3 + ColOff(), 0);
  EXPECT_GT(CountColor(h1, E->ColorSelected()), 5);
  EXPECT_EQ(CountColor(h3, E->ColorSelected()), 0);
  EXPECT_GT(CountColor(h3, E->ColorNormal()), 5);
  // "Attribute" in the attribute row, "Attrib" above the attribute column.
  EXPECT_GT(Ink(E->CellRect(0, 1)), Ink(E->CellRect(1, 0)));
  EXPECT_GT(Ink(E->CellRect(1, 0)), 5);
  WriteSnapshot(E, "ntabed_cells", 2);
}

// ---- input ---------------------------------------------------------------------------------

TEST_F(NTabEdFixture, ClicksSelectThenEdit) {
  ShowAndActivate(Form.get());
  // The first click on a cell only selects it; a second click on the selected cell opens the
  // editor.
  Click(2, 3);
  EXPECT_EQ(E->Col(), 2 + ColOff());
  EXPECT_EQ(E->Row(), 3);
  EXPECT_FALSE(E->EditorMode());
  EXPECT_TRUE(CornerShows("2:3"));
  Click(2, 3);
  EXPECT_TRUE(E->EditorMode());
  // A click on another cell closes the editor and only selects.
  Click(1, 1);
  EXPECT_FALSE(E->EditorMode());
  // Typing opens the editor.
  SendText(E, "4");
  EXPECT_TRUE(E->EditorMode());
  // Escape closes the editor and leaves the value unchanged. From then on the test expects
  // goEditing to be out of Options until SetDataReadOnly(false) puts it back.
  SendKey(E->InplaceEditor(), VK_ESCAPE);
  EXPECT_FALSE(E->EditorMode());
  EXPECT_FALSE(E->Options().Contains(goEditing));
  EXPECT_EQ(E->Elem(1, 1), 0);

  // Switching to read-only sends one Setup event; after that, neither double clicks nor typing
  // open an editor.
  E->SetDataReadOnly(true);
  EXPECT_EQ(Ev.Setup, 1);
  Click(3, 2);
  Click(3, 2);
  EXPECT_FALSE(E->EditorMode());
  SendText(E, "5");
  EXPECT_FALSE(E->EditorMode());
  E->SetDataReadOnly(false);
  EXPECT_TRUE(E->Options().Contains(goEditing));
}

TEST_F(NTabEdFixture, TypedValues) {
  ShowAndActivate(Form.get());
  E->SetCellState(2, 1, dtsMarkA | dtsNaN);
  E->SetElem(2, 2, 6.5);
  Click(2, 1);
  // The comma is read as a decimal point, so 1,5 becomes 1.5. Entering clears the marks and the
  // NaN state and moves down one row.
  TypeAndEnter("1,5");
  EXPECT_EQ(E->Elem(2, 1), 1.5);
  EXPECT_EQ(E->CellState(2, 1), 0); // marks cleared
  EXPECT_EQ(E->Row(), 2);           // advanced down
  EXPECT_EQ(E->Col(), 2 + ColOff());
  // Letters: not a number, the value stays.
  TypeAndEnter("abc");
  EXPECT_EQ(E->CellState(2, 2), dtsNaN);
  EXPECT_EQ(E->Elem(2, 2), 6.5);
  EXPECT_EQ(Drawn(2, 2), "-nan-");
  // Surrounding spaces are dropped and the exponent is read, so the value is 2000. 1e999 overflows
  // a double, so the cell gets the NaN state and keeps 0.
  TypeAndEnter(" 2e3 ");
  EXPECT_EQ(E->Elem(2, 3), 2000);
  TypeAndEnter("1e999");
  EXPECT_EQ(E->CellState(2, 4), dtsNaN);
  EXPECT_EQ(E->Elem(2, 4), 0);

  // With horizontal advance, Enter moves from (1, 1) to (2, 1); with advance off, the cursor stays
  // where it is.
  E->SetAutoAdvanceDir(orHoriz);
  Click(1, 1);
  TypeAndEnter("-7");
  EXPECT_EQ(E->Elem(1, 1), -7);
  EXPECT_EQ(E->Col(), 2 + ColOff());
  EXPECT_EQ(E->Row(), 1);
  E->SetAutoAdvance(false);
  TypeAndEnter("3");
  EXPECT_EQ(E->Col(), 2 + ColOff());
}

TEST_F(NTabEdFixture, NominalColumnsEditByIdentifier) {
  ShowAndActivate(Form.get());
  TDataTable *d = E->Data;
  d->SetMScaleType(1, mstNominal);
  for (const auto &[i, id] : std::vector<std::pair<int32_t, std::string>>{
           {1, "red"}, {2, "green"}, {4, "blue"}})
    d->SetNominalID(1, i, id);
  std::vector<std::string> texts;
  E->OnSetEditText = [&](TObject *, int32_t, int32_t, const std::string &V) {
    texts.push_back(V);
  };
  Click(1, 1);
  // Identifiers match without regard to case, so GREEN gives code 2. A bare number is taken as a
  // code, and unknown text sets NaN but keeps the old value. OnSetEditText receives the raw typed
  // text.
  TypeAndEnter("GREEN");
  EXPECT_EQ(E->Elem(1, 1), 2);
  EXPECT_EQ(E->CellState(1, 1), 0);
  TypeAndEnter("7");
  EXPECT_EQ(E->Elem(1, 2), 7);
  E->SetElem(1, 3, 4);
  TypeAndEnter("violet");
  EXPECT_EQ(E->CellState(1, 3), dtsNaN);
  EXPECT_EQ(E->Elem(1, 3), 4);
  EXPECT_EQ(texts, (std::vector<std::string>{"GREEN", "7", "violet"}));

  // The pick list holds the identifiers in order; the edit starts with the
  // cell's identifier.
  E->SetNomEditDropDownCount(3);
  Click(1, 1);
  Click(1, 1);
  auto *list = dynamic_cast<TInplaceEditList *>(E->InplaceEditor());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->EditStyle(), esPickList);
  EXPECT_EQ(list->Text(), "green");
  EXPECT_EQ(list->DropDownRows(), 3);
  list->DropDown();
  ASSERT_EQ(list->PickListItems()->Count(), 3);
  EXPECT_EQ(list->PickListItems()->Strings(0), "red");
  EXPECT_EQ(list->PickListItems()->Strings(2), "blue");
  list->CloseUp(false);
  // A numeric column edits plainly.
  Click(2, 1);
  Click(2, 1);
  EXPECT_EQ(dynamic_cast<TInplaceEditList *>(E->InplaceEditor())->EditStyle(), esSimple);
  EXPECT_EQ(E->InplaceEditor()->Text(), "0.000");
}

TEST_F(NTabEdFixture, DraggingAndScrollingReportTheSelection) {
  ShowAndActivate(Form.get());
  E->Redimension(12, 40);
  int topLeft = 0;
  E->OnTopLeftChanged = [&](TObject *) { ++topLeft; };
  Ev = EventCounts();
  Ev.Hook(E);
  const TPoint a = Centre(1, 1), b = Centre(2, 3);
  SendMouseDown(E, mbLeft, {}, a.X, a.Y);
  // A move that stays in the same cell reports nothing; reaching a new cell reports one selection
  // event, and the corner keeps the anchor 1:1.
  SendMouseMove(E, {ssLeft}, a.X + 1, a.Y); // same cell: nothing new
  const int before = Ev.Selection;
  SendMouseMove(E, {ssLeft}, b.X, b.Y);
  SendMouseUp(E, mbLeft, {}, b.X, b.Y);
  EXPECT_EQ(Ev.Selection, before + 1);
  EXPECT_EQ(E->Selection(), (TGridRect{1 + ColOff(), 1, 2 + ColOff(), 3}));
  EXPECT_TRUE(CornerShows("1:1"));

  E->SetTopRow(20);
  EXPECT_EQ(E->TopRow(), 20);
  // Scrolling to row 20 fires OnTopLeftChanged once.
  EXPECT_EQ(topLeft, 1);
  E->SetTopRow(0); // clamped to the first row
  EXPECT_EQ(E->TopRow(), 1);
  E->SetLeftCol(5);
  EXPECT_EQ(E->LeftCol(), 5);
  // LeftCol works in table columns, while the grid's own LeftCol is offset by ColOff; -3 is
  // clamped to 1.
  EXPECT_EQ(E->TCustomGrid::LeftCol(), 5 + ColOff());
  E->SetLeftCol(-3);
  EXPECT_EQ(E->LeftCol(), 1);
}

TEST_F(NTabEdFixture, DefaultColWidthKeepsTheFixedColumns) {
  // The default width changes only the data columns; the fixed columns keep 80 and 32, and one
  // layout event is sent.
  E->SetDefaultColWidth(50);
  EXPECT_EQ(E->ColWidths(0), 80);
  EXPECT_EQ(E->ColWidths(-1), 32);
  EXPECT_EQ(E->ColWidths(1), 50);
  EXPECT_EQ(E->ColWidths(3), 50);
  EXPECT_EQ(Ev.Layout, 1);
  E->SetColWidths(-1, 40); // while shown: kept as the attribute column's width
  E->SetAttribRowVisible(false);
  E->SetAttribRowVisible(true);
  EXPECT_EQ(E->ColWidths(-1), 40);
}

// ---- sorting -------------------------------------------------------------------------------

struct NTabEdSort : NTabEdFixture {
  // Row attributes are 9, 8, 7 and 6 for rows 1 to 4, and cell (2, 2), which holds 10, is marked
  // A.
  void SetUp() override {
    NTabEdFixture::SetUp();
    // Column 1 holds 3, 1, 2, 4 downwards; column 2 10 x that.
    const double v[] = {3, 1, 2, 4};
    for (int32_t r = 1; r <= 4; ++r) {
      E->SetElem(1, r, v[r - 1]);
      E->SetElem(2, r, 10 * v[r - 1]);
      E->SetRowAttrib(r, uint8_t(10 - r));
    }
    E->SetCellState(2, 2, dtsMarkA);
    Ev = EventCounts();
    Ev.Hook(E);
  }
  std::vector<double> Column(int32_t c) {
    std::vector<double> out;
    for (int32_t r = 1; r <= E->NrOfRows(); ++r)
      out.push_back(E->Elem(c, r));
    return out;
  }
  std::vector<std::string> RowNames() {
    std::vector<std::string> out;
    for (int32_t r = 1; r <= E->NrOfRows(); ++r)
      out.push_back(E->RowName(r));
    return out;
  }
};

TEST_F(NTabEdSort, SortRowsMovesNamesWithHeaders) {
  // This sorts rows by column 1 ascending over the whole table, and the last argument true moves
  // the row names along. Old row 2 (value 1, attribute 8) becomes row 1, and its mark follows to
  // (2, 1). One Change event is sent.
  E->SortRows(1, true, 0, 0, 0, 0, true);
  EXPECT_EQ(Column(1), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(Column(2), (std::vector<double>{10, 20, 30, 40}));
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"R-2", "R-3", "R-1", "R-4"}));
  EXPECT_EQ(E->RowAttrib(1), 8);
  EXPECT_TRUE(E->ElemMarkedA(2, 1)); // the state went with its value
  EXPECT_EQ(Ev.Change, 1);
  // With the last argument false, the row names stay where they are.
  E->SortRows(1, false, 0, 0, 0, 0, false);
  EXPECT_EQ(Column(1), (std::vector<double>{4, 3, 2, 1}));
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"R-2", "R-3", "R-1", "R-4"}));
  // Cells without a number go last; a block sorts only its own rows.
  E->SetCellState(1, 1, dtsEmpty);
  // As the results show, the block covers column 1, rows 1 to 3. Before the sort, column 1 holds 4
  // (empty), 3, 2, 1; the sort gives 2, 3, then the empty 4 last. Row 4 and column 2 stay, and the
  // empty state travels with its value.
  E->SortRows(1, true, 1, 1, 1, 3, false);
  EXPECT_EQ(Column(1), (std::vector<double>{2, 3, 4, 1}));
  EXPECT_EQ(E->CellState(1, 3), dtsEmpty);
  EXPECT_EQ(Column(2), (std::vector<double>{40, 30, 20, 10}));
}

TEST_F(NTabEdSort, SortColsMovesDecimalsOnlyWithHeaders) {
  E->SetElem(3, 1, 0.5);
  E->SetPrecision(1, 1);
  E->SetPrecision(3, 6);
  // Without headers only the values move, giving 0.5, 3, 30; names and precisions stay in place.
  E->SortCols(1, true, 0, 0, 0, 0, false); // row 1: 3, 30, 0.5
  EXPECT_EQ(E->Elem(1, 1), 0.5);
  EXPECT_EQ(E->Elem(3, 1), 30);
  EXPECT_EQ(E->Precision(1), 1);
  EXPECT_EQ(E->ColName(1), "C-1");
  // With headers, the column holding 30 comes first and takes its name C-3 and precision 6 along.
  // Its row 2 holds 10.
  E->SortCols(1, false, 0, 0, 0, 0, true); // 30, 3, 0.5
  EXPECT_EQ(E->Elem(1, 1), 30);
  EXPECT_EQ(E->ColName(1), "C-3");
  EXPECT_EQ(E->Precision(1), 6);
  EXPECT_EQ(E->Precision(3), 1);
  EXPECT_EQ(E->Elem(1, 2), 10 * 1.0); // the whole column moved
}

TEST_F(NTabEdSort, SortByAttributesAndNames) {
  // Ascending attributes reverse the rows: values 3, 1, 2, 4 become 4, 2, 1, 3.
  E->SortRowAttributes(true, 0, 0, 0, 0); // attributes 9, 8, 7, 6
  EXPECT_EQ(Column(1), (std::vector<double>{4, 2, 1, 3}));
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"R-4", "R-3", "R-2", "R-1"}));
  EXPECT_EQ(E->RowAttrib(1), 6);
  // Sorting by name brings back the order R-1 to R-4 and the original values.
  E->SortRowNames(true, 0, 0, 0, 0);
  EXPECT_EQ(Column(1), (std::vector<double>{3, 1, 2, 4}));

  E->SetColName(1, "beta");
  E->SetColName(2, "Alpha");
  E->SetColName(3, "gamma");
  E->SetPrecision(2, 5);
  E->SortColNames(true, 0, 0, 0, 0); // byte order: "Alpha" "beta" "gamma"
  EXPECT_EQ(E->ColName(1), "Alpha");
  EXPECT_EQ(E->Precision(1), 5);
  // The Alpha column's values and its precision of 5 moved to column 1 with its name.
  EXPECT_EQ(Column(1), (std::vector<double>{30, 10, 20, 40}));
  E->SetColName(1, "delta");
  E->SortColNames(false, true, 0, 0, 0, 0); // gamma delta beta
  EXPECT_EQ(E->ColName(1), "gamma");
  EXPECT_EQ(E->ColName(2), "delta");
  E->SetColAttrib(1, 2);
  E->SetColAttrib(2, 1);
  E->SetColAttrib(3, 3);
  // The attributes 2, 1, 3 order the columns delta, gamma, beta, so delta's values come first.
  E->SortColAttributes(true, 0, 0, 0, 0);
  EXPECT_EQ(E->ColName(1), "delta");
  EXPECT_EQ(Column(1), (std::vector<double>{30, 10, 20, 40}));
}

} // namespace
