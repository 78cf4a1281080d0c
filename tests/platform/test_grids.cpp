// Grids driven through the test support: layout and hit tests, cell drawing
// read back from the pixels, selection by mouse and keyboard, scrolling,
// fixed lines and in-place editing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Grids.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

// Each test gets a fresh 600 x 400 form. Add owns and parents every control on it, and no test
// deletes a control itself.
struct GridFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 600, 400);
  }
  // With the default 400 x 200 size, a 5 x 5 grid of 65-pixel columns and 25-pixel rows (325 x
  // 125) fits without scroll bars, which the layout and mouse tests rely on.
  template <typename T> T *Add(int w = 400, int h = 200) {
    auto *g = new T(Form.get());
    g->SetParent(Form.get());
    g->SetBounds(10, 10, w, h);
    return g;
  }
  // Centre of a cell in client coordinates.
  static TPoint Centre(TCustomGrid *g, int c, int r) {
    // Integer midpoint. Cell (1,1), with rect (65,25,129,49), gives (97,37), well clear of the
    // grid lines.
    const TRect R = g->CellRect(c, r);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  static void Click(TCustomGrid *g, int c, int r, TShiftState s = {}) {
    const TPoint p = Centre(g, c, r);
    // The click goes through SendClick, so the grid's own mouse handling decides what gets
    // selected.
    SendClick(g, p.X, p.Y, mbLeft, s);
  }
};

// Records what the grid asks to draw and paints each cell in its own colour.
class ProbeGrid : public TCustomGrid {
public:
  using TCustomGrid::TCustomGrid;
  // One DrawCell request as the grid made it, kept so a test can compare its rectangle and state
  // with CellRect.
  struct Call {
    int Col, Row;
    TRect Rect;
    TGridDrawState State;
  };
  std::vector<Call> Calls;
  // A column adds 0x10 and a row adds 0x1000, so each cell in these small grids gets its own
  // colour and a pixel shows which cell painted it.
  static TColor CellColor(int c, int r) { return TColor(0x102030 + c * 0x10 + r * 0x1000); }
  // Returns the first call recorded for the cell, or null if the cell was never drawn. The pointer
  // points into Calls, so recording more calls can invalidate it.
  const Call *Find(int c, int r) const {
    for (const Call &k : Calls)
      if (k.Col == c && k.Row == r)
        return &k;
    return nullptr;
  }

protected:
  // The call is recorded before filling, so it is kept even where the grid later draws over part
  // of the fill.
  void DrawCell(int32_t ACol, int32_t ARow, const TRect &ARect, TGridDrawState AState) override {
    Calls.push_back({ACol, ARow, ARect, AState});
    Canvas()->Brush()->SetColor(CellColor(ACol, ARow));
    Canvas()->FillRect(ARect);
  }
};

using GridLayout = GridFixture;

TEST_F(GridLayout, CellRectsFollowWidthsHeightsAndLines) {
  auto *g = Add<TDrawGrid>();
  EXPECT_EQ(g->ColCount(), 5);
  EXPECT_EQ(g->RowCount(), 5);
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(g->FixedRows(), 1);
  // 64 x 24 cells with one-pixel lines after each.
  EXPECT_EQ(g->CellRect(0, 0), TRect(0, 0, 64, 24));
  // Column 2 starts after two 64-pixel columns and their lines, at 2 x 65 = 130, and ends at 194.
  // Row 1 runs from 25 to 49.
  EXPECT_EQ(g->CellRect(2, 1), TRect(130, 25, 194, 49));
  g->SetColWidths(1, 30);
  g->SetRowHeights(1, 10);
  // With column 1 at 30 and row 1 at 10, column 2 starts at 65 + 31 = 96 and row 2 starts at 25 +
  // 11 = 36.
  EXPECT_EQ(g->CellRect(2, 2), TRect(96, 36, 160, 60));
  // Out of range: no rectangle, width 0, setting ignored.
  EXPECT_TRUE(g->CellRect(9, 1).IsEmpty());
  EXPECT_EQ(g->ColWidths(-1), 0);
  // Column 7 does not exist, so the width is dropped and no columns are added.
  g->SetColWidths(7, 99);
  EXPECT_EQ(g->ColCount(), 5);
  // DefaultColWidth resets every column.
  g->SetDefaultColWidth(40);
  EXPECT_EQ(g->ColWidths(1), 40);
  // Column 1 now starts at 41, which is one 40-pixel column plus its line.
  EXPECT_EQ(g->CellRect(1, 0), TRect(41, 0, 81, 24));
}

// A point outside the cells gives -1 for both column and row, even when only one coordinate is
// out, as at (-1,5).
TEST_F(GridLayout, MouseCoordFindsTheCellAndItsLine) {
  auto *g = Add<TDrawGrid>();
  struct Case {
    int X, Y, Col, Row;
  } cases[] = {
      {0, 0, 0, 0},     {63, 23, 0, 0},  {64, 24, 0, 0}, // the line belongs to the cell before it
      {65, 25, 1, 1},   {200, 60, 3, 2}, {-1, 5, -1, -1}, {399, 5, -1, -1}, // right of the cells
      {5, 199, -1, -1},                                                     // below the cells
  };
  for (const Case &k : cases) {
    int c = 0, r = 0;
    // For example, (200,60) lies past columns 0 to 2 (195 pixels with lines) and rows 0 to 1 (50
    // pixels), so it is cell (3,2).
    g->MouseToCell(k.X, k.Y, c, r);
    EXPECT_EQ(c, k.Col) << k.X << "," << k.Y;
    EXPECT_EQ(r, k.Row) << k.X << "," << k.Y;
  }
}

TEST_F(GridLayout, FixedCountsStayBelowTheCounts) {
  auto *g = Add<TDrawGrid>();
  // A fixed count must stay below its count, so 5 fixed columns out of 5 and 6 fixed rows out of 5
  // are both refused.
  EXPECT_THROW(g->SetFixedCols(5), EInvalidGridOperation);
  EXPECT_THROW(g->SetFixedRows(6), EInvalidGridOperation);
  g->SetFixedCols(2);
  EXPECT_EQ(g->Col(), 2); // the current cell leaves the fixed columns
  g->SetColCount(2);      // fewer columns take fixed ones along
  // Two columns leave room for at most one fixed column, and the current cell moves to column 1,
  // the only scrolling column.
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(g->Col(), 1);
  // A row count of 0 is raised to 1, and one row leaves no room for a fixed row.
  g->SetRowCount(0);
  EXPECT_EQ(g->RowCount(), 1);
  EXPECT_EQ(g->FixedRows(), 0);
}

using GridDrawing = GridFixture;

// Column 2 and row 2 are resized so that non-default sizes are checked too.
TEST_F(GridDrawing, DrawCellPaintsWhereCellRectSays) {
  auto *g = Add<ProbeGrid>(300, 150);
  g->SetColWidths(2, 40);
  g->SetRowHeights(2, 30);
  // FlushPaint makes the grid paint now, so Calls and the pixels can be read.
  FlushPaint(g);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const TRect R = g->CellRect(c, r);
      // This skips cells that are scrolled out, which have an empty rect, and cells cut off at the
      // 300 x 150 edge, whose far corner lies outside the control.
      if (R.IsEmpty() || R.Right > 300 || R.Bottom > 150)
        continue;
      const ProbeGrid::Call *k = g->Find(c, r);
      ASSERT_NE(k, nullptr) << c << "," << r;
      EXPECT_EQ(k->Rect, R);
      const TColor want = ProbeGrid::CellColor(c, r);
      // Fixed cells get a raised one-pixel edge over what DrawCell drew.
      const int in = c < 1 || r < 1 ? 1 : 0;
      if (in == 1) {
        EXPECT_EQ(ControlPixel(g, R.Left, R.Top), ColorToRGB(clBtnHighlight));
      }
      EXPECT_EQ(ControlPixel(g, R.Left + in, R.Top + in), want) << c << "," << r;
      EXPECT_EQ(ControlPixel(g, R.Right - 1 - in, R.Bottom - 1 - in), want) << c << "," << r;
      // The grid line right of the cell is not the cell's.
      EXPECT_NE(ControlPixel(g, R.Right, R.Top), want) << c << "," << r;
    }
  // Fixed cells are drawn as fixed; the current cell as selected.
  ASSERT_NE(g->Find(0, 2), nullptr);
  EXPECT_TRUE(g->Find(0, 2)->State.Contains(gdFixed));
  EXPECT_TRUE(g->Find(2, 0)->State.Contains(gdFixed));
  EXPECT_FALSE(g->Find(2, 2)->State.Contains(gdFixed));
  // Cell (1,1) is the current cell of a new grid, so it is the one drawn selected.
  EXPECT_TRUE(g->Find(1, 1)->State.Contains(gdSelected));
  EXPECT_FALSE(g->Find(2, 1)->State.Contains(gdSelected));
}

TEST_F(GridDrawing, DefaultDrawingFillsByStateAndOnDrawCellSeesEveryCell) {
  auto *g = Add<TDrawGrid>(300, 150);
  g->SetFixedColor(clAqua);
  g->SetColor(clWhite);
  // The selection {2,2,3,2} covers columns 2 to 3 of row 2. The starting cell (1,1) is no longer
  // selected and shows Color.
  g->SetSelection({2, 2, 3, 2});
  int calls = 0;
  // This handler only counts calls and paints nothing, so the pixels show the grid's default fill.
  g->OnDrawCell = [&](TObject *Sender, int32_t, int32_t, const TRect &, TGridDrawState) {
    EXPECT_EQ(Sender, g);
    ++calls;
  };
  FlushPaint(g);
  EXPECT_GT(calls, 0);
  const TColor highlight = ColorToRGB(clHighlight);
  struct Case {
    int Col, Row;
    TColor Want;
  } cases[] = {{0, 0, clAqua},    {0, 2, clAqua},    {2, 0, clAqua}, {1, 1, clWhite},
               {2, 2, highlight}, {3, 2, highlight}, {2, 3, clWhite}};
  for (const Case &k : cases) {
    // Cell centres are sampled, away from the lines and the fixed-cell edges.
    const TPoint p = Centre(g, k.Col, k.Row);
    EXPECT_EQ(ControlPixel(g, p.X, p.Y), k.Want) << k.Col << "," << k.Row;
  }
}

TEST_F(GridDrawing, StringGridDrawsItsTextInTheCell) {
  auto *g = Add<TStringGrid>(300, 150);
  g->SetColor(clWhite);
  g->Font()->SetColor(clBlack);
  g->SetCells(2, 2, "WWW");
  // Cell (9,9) lies outside the 5 x 5 grid, so the text is dropped and reading the cell gives an
  // empty string.
  g->SetCells(9, 9, "ignored");
  EXPECT_EQ(g->Cells(2, 2), "WWW");
  EXPECT_EQ(g->Cells(9, 9), "");
  FlushPaint(g);
  // Counts the non-white pixels inside a cell's rectangle. On a white background with a black
  // font, this measures how much text was drawn there.
  auto dark = [&](int c, int r) {
    const TRect R = g->CellRect(c, r);
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x)
        n += ControlPixel(g, x, y) != clWhite;
    return n;
  };
  EXPECT_GT(dark(2, 2), 10);
  // Zero in the neighbouring cells shows that the text stayed inside its own cell.
  EXPECT_EQ(dark(3, 2), 0);
  EXPECT_EQ(dark(2, 3), 0);
}

using GridSelection = GridFixture;

TEST_F(GridSelection, ClickSelectsAScrollingCellOnly) {
  auto *g = Add<TDrawGrid>();
  Click(g, 3, 2);
  EXPECT_EQ(g->Col(), 3);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Selection(), (TGridRect{3, 2, 3, 2}));
  Click(g, 0, 3); // fixed column: nothing
  Click(g, 2, 0); // fixed row: nothing
  EXPECT_EQ(g->Col(), 3);
  EXPECT_EQ(g->Row(), 2);
  // Shift-click extends the block from the current cell.
  Click(g, 1, 4, {ssShift});
  // The anchor (3,2) and the clicked cell (1,4) are ordered into Left 1, Top 2, Right 3, Bottom 4.
  EXPECT_EQ(g->Selection(), (TGridRect{1, 2, 3, 4}));
  // Without range selection it only moves.
  g->SetOptions(g->Options() - TGridOptions{goRangeSelect});
  Click(g, 2, 3, {ssShift});
  EXPECT_EQ(g->Selection(), (TGridRect{2, 3, 2, 3}));
}

TEST_F(GridSelection, DraggingSelectsABlock) {
  auto *g = Add<TDrawGrid>();
  TPoint a = Centre(g, 1, 1), b = Centre(g, 3, 3);
  SendMouseDown(g, mbLeft, {}, a.X, a.Y);
  SendMouseMove(g, {ssLeft}, b.X, b.Y);
  SendMouseUp(g, mbLeft, {}, b.X, b.Y);
  // The press at (1,1) and the release at (3,3) bound the block, and the current cell follows the
  // mouse to column 3.
  EXPECT_EQ(g->Selection(), (TGridRect{1, 1, 3, 3}));
  EXPECT_EQ(g->Col(), 3);
  // Moving afterwards without a button changes nothing.
  a = Centre(g, 2, 2);
  SendMouseMove(g, {}, a.X, a.Y);
  EXPECT_EQ(g->Selection(), (TGridRect{1, 1, 3, 3}));
}

TEST_F(GridSelection, OnSelectCellCanRefuseACell) {
  auto *g = Add<TDrawGrid>();
  g->OnSelectCell = [](TObject *, int32_t ACol, int32_t, bool &CanSelect) {
    // Only column 2 is refused. The handler is asked for clicks and keys alike.
    CanSelect = ACol != 2;
  };
  Click(g, 2, 2);
  EXPECT_EQ(g->Col(), 1);
  SendKey(g, VK_RIGHT);
  // The Right arrow would reach column 2 and is refused too. It does not skip ahead to column 3.
  EXPECT_EQ(g->Col(), 1);
  Click(g, 3, 2);
  EXPECT_EQ(g->Col(), 3);
  EXPECT_EQ(g->Row(), 2);
}

TEST_F(GridSelection, KeysMoveTheCurrentCell) {
  auto *g = Add<TDrawGrid>(400, 300);
  // Six columns and six rows all fit in 400 x 300, so no step below scrolls. goTabs lets Tab move
  // between cells.
  g->SetColCount(6);
  g->SetRowCount(6);
  g->SetOptions(g->Options() + TGridOptions{goTabs});
  struct Step {
    uint16_t Key;
    TShiftState Shift;
    int Col, Row;
  } steps[] = {
      {VK_RIGHT, {}, 2, 1},      {VK_DOWN, {}, 2, 2}, {VK_LEFT, {}, 1, 2},
      {VK_LEFT, {}, 1, 2}, // stops at the fixed column
      {VK_UP, {}, 1, 1},         {VK_UP, {}, 1, 1},   {VK_END, {}, 5, 1},
      {VK_RIGHT, {}, 5, 1},      {VK_HOME, {}, 1, 1}, {VK_END, {ssCtrl}, 5, 5},
      {VK_HOME, {ssCtrl}, 1, 1}, {VK_TAB, {}, 2, 1},  {VK_TAB, {ssShift}, 1, 1},
      {VK_TAB, {ssShift}, 1, 1},                     // nothing before the first cell
      {VK_END, {}, 5, 1},        {VK_TAB, {}, 1, 2}, // wraps to the next row
      {VK_NEXT, {}, 1, 5},
  };
  // Starting from (1,1): End and Home move along the row, with Ctrl they reach (5,5) or (1,1), and
  // Page Down from row 2 stops at row 5, the last.
  for (const Step &s : steps) {
    SendKey(g, s.Key, s.Shift);
    EXPECT_EQ(g->Col(), s.Col) << "key " << s.Key;
    EXPECT_EQ(g->Row(), s.Row) << "key " << s.Key;
    // Without Shift, every move collapses the selection to the current cell.
    EXPECT_EQ(g->Selection(), (TGridRect{s.Col, s.Row, s.Col, s.Row}));
  }
  // Shift with arrows extends the selection.
  SendKey(g, VK_UP, {ssShift});
  SendKey(g, VK_RIGHT, {ssShift});
  // From (1,5), Shift+Up makes (1,4) current with (1,5) kept as the anchor. Shift+Right then moves
  // to (2,4), giving columns 1 to 2 and rows 4 to 5.
  EXPECT_EQ(g->Selection(), (TGridRect{1, 4, 2, 5}));
  SendKey(g, VK_RIGHT);
  // A plain Right from (2,4) moves to (3,4) and drops the block.
  EXPECT_EQ(g->Selection(), (TGridRect{3, 4, 3, 4}));
}

TEST_F(GridSelection, TabIsLeftToTheFormWithoutGoTabs) {
  auto *g = Add<TDrawGrid>();
  // Without goTabs the grid does not ask for Tab in its dialog code, so Tab does not move the
  // current cell.
  EXPECT_EQ(g->GetDlgCode() & DLGC_WANTTAB, 0u);
  SendKey(g, VK_TAB);
  EXPECT_EQ(g->Col(), 1);
  g->SetOptions(g->Options() + TGridOptions{goTabs});
  EXPECT_NE(g->GetDlgCode() & DLGC_WANTTAB, 0u);
}

// A grid without goTabs, and its cell editor, pass Tab and Shift+Tab on to
// the controls around them.
TEST_F(GridSelection, TabAndShiftTabLeaveAGridWithoutGoTabs) {
  // The edits are created before and after the grid. The test expects Shift+Tab to reach the first
  // edit and Tab the second.
  auto *before = new TEdit(Form.get());
  before->SetParent(Form.get());
  before->SetBounds(10, 220, 80, 24);
  auto *g = new TStringGrid(Form.get());
  g->SetParent(Form.get());
  g->SetBounds(10, 10, 400, 200);
  g->SetOptions(g->Options() + TGridOptions{goEditing});
  auto *after = new TEdit(Form.get());
  after->SetParent(Form.get());
  after->SetBounds(100, 220, 80, 24);
  ShowAndActivate(Form.get());
  for (const bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "in the cell editor" : "on the grid");
    for (const bool back : {false, true}) {
      g->SetFocus();
      if (editing) {
        g->SetEditorMode(true);
        ASSERT_TRUE(g->EditorMode());
      }
      // In the editing pass the editor is opened first and the keys go to it instead of the grid.
      TWinControl *keys = editing ? static_cast<TWinControl *>(g->InplaceEditor()) : g;
      ASSERT_NE(keys, nullptr);
      ASSERT_TRUE(keys->Focused());
      SendKey(keys, VK_TAB, back ? TShiftState{ssShift} : TShiftState{});
      EXPECT_TRUE((back ? before : after)->Focused()) << (back ? "Shift+Tab" : "Tab");
      // In all four cases the current cell stays at (1,1), because Tab moved the focus, not the
      // cell.
      EXPECT_EQ(g->Col(), 1);
      EXPECT_EQ(g->Row(), 1);
    }
  }
}

TEST_F(GridSelection, SetSelectionIsClampedToTheScrollingCells) {
  auto *g = Add<TDrawGrid>();
  // Column 0 and row -3 are raised to the first scrolling column and row, and column 9 is lowered
  // to 4. The current cell becomes the bottom-right corner, (4,2).
  g->SetSelection({0, -3, 9, 2});
  EXPECT_EQ(g->Selection(), (TGridRect{1, 1, 4, 2}));
  EXPECT_EQ(g->Col(), 4);
  EXPECT_EQ(g->Row(), 2);
}

using GridScrolling = GridFixture;

TEST_F(GridScrolling, KeysScrollTheCurrentCellIntoViewAndFixedLinesStay) {
  auto *g = Add<TDrawGrid>(200, 100);
  // With no scroll bars, the whole 200 x 100 area holds cells, which keeps the row arithmetic
  // below exact.
  g->SetScrollBars(ssNone);
  g->SetRowCount(50);
  g->SetColCount(20);
  int topLeftChanges = 0;
  g->OnTopLeftChanged = [&](TObject *) { ++topLeftChanges; };
  // 100 pixels: the fixed row and three rows of 25 fit.
  EXPECT_EQ(g->VisibleRowCount(), 3);
  for (int i = 0; i < 5; ++i)
    SendKey(g, VK_DOWN);
  // Five Down presses from row 1 reach row 6. To keep row 6 in view, the top row becomes 6 - 3 + 1
  // = 4.
  EXPECT_EQ(g->Row(), 6);
  EXPECT_EQ(g->TopRow(), 4);
  EXPECT_GT(topLeftChanges, 0);
  EXPECT_EQ(g->CellRect(1, 0), TRect(65, 0, 129, 24)); // fixed row stays on top
  // Row 4, the top scrolling row, sits just under the fixed row, from 25 to 49.
  EXPECT_EQ(g->CellRect(1, 4), TRect(65, 25, 129, 49));
  EXPECT_TRUE(g->CellRect(1, 3).IsEmpty()); // scrolled out
  // Fixed row drawn at the top; clicking there selects nothing.
  int c, r;
  // The point (70,30) is in the first scrolling row on screen, which is now row 4 rather than row
  // 1.
  g->MouseToCell(70, 30, c, r);
  EXPECT_EQ(r, 4);
  // TopRow is clamped so the last rows fill the grid.
  g->SetTopRow(1000);
  // With 50 rows and 3 visible, the highest top row is 50 - 3 = 47, which shows rows 47 to 49.
  EXPECT_EQ(g->TopRow(), 47);
  g->SetTopRow(-5);
  EXPECT_EQ(g->TopRow(), 1);
  SendKey(g, VK_END);
  EXPECT_EQ(g->Col(), 19);
  EXPECT_GT(g->LeftCol(), 1);
  const TRect last = g->CellRect(19, g->Row());
  EXPECT_FALSE(last.IsEmpty());
  // End scrolls the columns so that column 19 ends inside the 200-pixel width.
  EXPECT_LE(last.Right, 200);
}

TEST_F(GridScrolling, WheelMovesTheCurrentRowUnlessAHandlerTakesIt) {
  auto *g = Add<TDrawGrid>();
  // A negative delta of one notch moves one row down, and the call reports that it was handled.
  EXPECT_TRUE(SendMouseWheel(g, -120, {}, 100, 50));
  EXPECT_EQ(g->Row(), 2);
  EXPECT_TRUE(SendMouseWheel(g, 120, {}, 100, 50));
  EXPECT_EQ(g->Row(), 1);
  // A handler that sets Handled takes the turn, and the grid's own row move is skipped.
  g->OnMouseWheelDown = [](TObject *, TShiftState, TPoint, bool &Handled) { Handled = true; };
  SendMouseWheel(g, -120, {}, 100, 50);
  EXPECT_EQ(g->Row(), 1);
}

// The current row moves one row per whole notch (120 units) turned:
// smaller turns (a touchpad's) add up, a turn the other way starts afresh,
// a turn of three notches in one event moves three rows.
TEST_F(GridScrolling, WheelMovesTheCurrentRowByWholeNotches) {
  auto *g = Add<TDrawGrid>();
  g->SetRowCount(50);
  // Seven turns of 15 add up to 105, short of a notch.
  for (int k = 0; k < 7; ++k)
    SendMouseWheel(g, -15, {}, 100, 50);
  EXPECT_EQ(g->Row(), 1);
  // The eighth turn makes 120, which moves one row.
  SendMouseWheel(g, -15, {}, 100, 50);
  EXPECT_EQ(g->Row(), 2);
  // A single event of -360 is three notches and moves from row 2 to row 5.
  SendMouseWheel(g, -360, {}, 100, 50);
  EXPECT_EQ(g->Row(), 5);
  SendMouseWheel(g, 80, {}, 100, 50);
  SendMouseWheel(g, -80, {}, 100, 50);
  EXPECT_EQ(g->Row(), 5);
  SendMouseWheel(g, -40, {}, 100, 50);
  // The turns are not simply summed. If +80 and -80 had cancelled to 0, the -40 would not move the
  // row. Because the reversal kept -80, adding -40 gives -120, which is one row down.
  EXPECT_EQ(g->Row(), 6);
  SendMouseWheel(g, 240, {}, 100, 50);
  // Two notches up move the row from 6 to 4.
  EXPECT_EQ(g->Row(), 4);
}

TEST_F(GridScrolling, ScrollBarsTakeRoomFromTheClientArea) {
  auto *g = Add<TDrawGrid>(200, 100);
  // 5 x 5 cells of 64 x 24 overflow both ways.
  EXPECT_LT(g->ClientRect().Right, 200);
  EXPECT_LT(g->ClientRect().Bottom, 100);
  g->SetRowCount(2);
  g->SetColCount(2);
  // A 2 x 2 grid takes 130 x 50 and fits, so neither bar is shown.
  EXPECT_EQ(g->ClientRect(), TRect(0, 0, 200, 100));
  g->SetRowCount(40);
  // Forty rows need only a vertical bar. The two columns still fit the narrowed width, so there is
  // no horizontal bar.
  EXPECT_LT(g->ClientRect().Right, 200);
  EXPECT_EQ(g->ClientRect().Bottom, 100);
  g->SetScrollBars(ssNone);
  EXPECT_EQ(g->ClientRect(), TRect(0, 0, 200, 100));
}

TEST_F(GridScrolling, ColumnsAreSizedByDraggingInTheFixedRow) {
  auto *g = Add<TDrawGrid>();
  g->SetOptions(g->Options() + TGridOptions{goColSizing});
  const int edge = g->CellRect(1, 0).Right; // 129
  SendMouseDown(g, mbLeft, {}, edge, 10);
  SendMouseMove(g, {ssLeft}, edge + 20, 10);
  SendMouseUp(g, mbLeft, {}, edge + 20, 10);
  // Dragging column 1's right edge 20 pixels to the right widens it from 64 to 84.
  EXPECT_EQ(g->ColWidths(1), 84);
  EXPECT_EQ(g->Col(), 1); // no cell was selected
  // Without goColSizing the same drag does nothing.
  g->SetOptions(g->Options() - TGridOptions{goColSizing});
  SendMouseDown(g, mbLeft, {}, g->CellRect(1, 0).Right, 10);
  SendMouseMove(g, {ssLeft}, 300, 10);
  SendMouseUp(g, mbLeft, {}, 300, 10);
  EXPECT_EQ(g->ColWidths(1), 84);
}

using GridEditing = GridFixture;

// Records each OnSetEditText call in order, so tests can check how often an edit was stored and
// with what cell and text.
struct EditLog {
  struct Entry {
    int Col, Row;
    std::string Value;
  };
  std::vector<Entry> Set;
  // Attach replaces any handler the grid had. The lambda keeps a pointer to this log, so the log
  // must outlive the grid's editing.
  void Attach(TCustomDrawGrid *g) {
    g->OnSetEditText = [this](TObject *, int32_t c, int32_t r, const std::string &v) {
      Set.push_back({c, r, v});
    };
  }
};

TEST_F(GridEditing, TypingOpensTheEditorAndEnterStoresTheText) {
  auto *g = Add<TStringGrid>();
  g->SetOptions(g->Options() + TGridOptions{goEditing});
  EditLog log;
  log.Attach(g);
  Click(g, 2, 3);
  EXPECT_FALSE(g->EditorMode());
  // Typing on the grid opens the editor with that character as its text, and nothing is stored
  // yet.
  SendText(g, "4");
  ASSERT_TRUE(g->EditorMode());
  ASSERT_NE(g->InplaceEditor(), nullptr);
  EXPECT_EQ(g->InplaceEditor()->Text(), "4");
  EXPECT_TRUE(log.Set.empty());
  SendText(g->InplaceEditor(), "2.5");
  EXPECT_EQ(g->InplaceEditor()->Text(), "42.5");
  // Enter closes the editor and stores its text with exactly one OnSetEditText call carrying the
  // final value.
  SendKey(g->InplaceEditor(), VK_RETURN);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_EQ(g->Cells(2, 3), "42.5");
  ASSERT_EQ(log.Set.size(), 1u);
  EXPECT_EQ(log.Set[0].Col, 2);
  EXPECT_EQ(log.Set[0].Row, 3);
  EXPECT_EQ(log.Set[0].Value, "42.5");
  // The editor lies over the cell.
  const TRect R = g->CellRect(2, 3);
  EXPECT_EQ(g->InplaceEditor()->Left(), R.Left);
  EXPECT_EQ(g->InplaceEditor()->Top(), R.Top);
  EXPECT_EQ(g->InplaceEditor()->Width(), R.Width());
}

TEST_F(GridEditing, EscapeDropsTheEditAndF2KeepsTheText) {
  auto *g = Add<TStringGrid>();
  g->SetOptions(g->Options() + TGridOptions{goEditing});
  EditLog log;
  log.Attach(g);
  g->SetCells(1, 1, "old");
  // F2 opens the editor on the current cell (1,1) with the cell's text, and typed text goes after
  // it.
  SendKey(g, VK_F2);
  ASSERT_TRUE(g->EditorMode());
  EXPECT_EQ(g->InplaceEditor()->Text(), "old");
  SendText(g->InplaceEditor(), "er");
  EXPECT_EQ(g->InplaceEditor()->Text(), "older");
  // Escape closes the editor without storing: the cell keeps "old" and no event fires.
  SendKey(g->InplaceEditor(), VK_ESCAPE);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_EQ(g->Cells(1, 1), "old");
  EXPECT_TRUE(log.Set.empty());
  // Enter on the grid opens the editor too; leaving it unchanged stores nothing.
  SendKey(g, VK_RETURN);
  EXPECT_TRUE(g->EditorMode());
  // Closing an editor with unchanged text fires no OnSetEditText.
  SendKey(g->InplaceEditor(), VK_RETURN);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_TRUE(log.Set.empty());
}

TEST_F(GridEditing, MovingToAnotherCellStoresTheEditAndKeepsEditing) {
  auto *g = Add<TStringGrid>();
  g->SetOptions(g->Options() + TGridOptions{goEditing});
  EditLog log;
  log.Attach(g);
  g->SetCells(1, 2, "below");
  SendText(g, "x");
  // Down in the editor stores "x" into (1,1), moves to row 2 and reopens the editor there with
  // that cell's text.
  SendKey(g->InplaceEditor(), VK_DOWN);
  EXPECT_EQ(g->Cells(1, 1), "x");
  ASSERT_EQ(log.Set.size(), 1u);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_TRUE(g->EditorMode());
  EXPECT_EQ(g->InplaceEditor()->Text(), "below");
  // A click elsewhere stores nothing more (nothing was typed).
  Click(g, 3, 3);
  EXPECT_EQ(log.Set.size(), 1u);
  // HideEditor stores a pending edit.
  g->InplaceEditor()->SetText("typed");
  g->HideEditor();
  EXPECT_EQ(g->Cells(3, 3), "typed");
  EXPECT_EQ(log.Set.size(), 2u);
}

TEST_F(GridEditing, ClickOnTheCurrentCellOpensTheEditor) {
  auto *g = Add<TStringGrid>();
  g->SetOptions(g->Options() + TGridOptions{goEditing});
  // The first click only makes (2,2) current. A click on the cell that is already current opens
  // the editor.
  Click(g, 2, 2);
  EXPECT_FALSE(g->EditorMode());
  Click(g, 2, 2);
  EXPECT_TRUE(g->EditorMode());
}

TEST_F(GridEditing, DoubleClickOpensTheEditorOnItsCellAndFiresOnDblClick) {
  auto *g = Add<TStringGrid>();
  int dbl = 0;
  g->OnDblClick = [&](TObject *) { ++dbl; };
  g->SetCells(3, 2, "text");
  // Without goEditing only the event.
  TPoint p = Centre(g, 3, 2);
  SendDblClick(g, p.X, p.Y);
  EXPECT_EQ(dbl, 1);
  EXPECT_FALSE(g->EditorMode());
  g->SetOptions(g->Options() + TGridOptions{goEditing});
  p = Centre(g, 2, 3);
  // With goEditing, a double click makes (2,3) current and opens the editor placed on it.
  SendDblClick(g, p.X, p.Y);
  EXPECT_EQ(dbl, 2);
  ASSERT_TRUE(g->EditorMode());
  EXPECT_EQ(g->Col(), 2);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->InplaceEditor()->Left(), g->CellRect(2, 3).Left);
  g->HideEditor();
  // A cell that SelectCell refuses does not get the editor.
  g->OnSelectCell = [](TObject *, int32_t c, int32_t, bool &can) { can = c != 4; };
  p = Centre(g, 4, 1);
  SendDblClick(g, p.X, p.Y);
  // The event still fires for the refused cell, but the current cell and the editor stay as they
  // were.
  EXPECT_EQ(dbl, 3);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_EQ(g->Col(), 2);
}

TEST_F(GridEditing, WithoutGoEditingNothingOpensAndRemovingItCloses) {
  auto *g = Add<TStringGrid>();
  // Without goEditing, neither typing nor F2 opens an editor, and the cell stays empty.
  SendText(g, "a");
  SendKey(g, VK_F2);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_EQ(g->Cells(1, 1), "");
  g->SetOptions(g->Options() + TGridOptions{goEditing});
  SendText(g, "a");
  ASSERT_TRUE(g->EditorMode());
  // Removing goEditing while the editor is open closes it and stores its text.
  g->SetOptions(g->Options() - TGridOptions{goEditing});
  EXPECT_FALSE(g->EditorMode());
  EXPECT_EQ(g->Cells(1, 1), "a"); // the edit was kept
}

TEST_F(GridEditing, OnGetEditTextSetsTheStartingText) {
  auto *g = Add<TDrawGrid>();
  g->SetOptions(g->Options() + TGridOptions{goEditing});
  // The handler's text becomes the editor's starting value. Column 3 with row 1, which SetCol
  // leaves unchanged, gives "3:1".
  g->OnGetEditText = [](TObject *, int32_t c, int32_t r, std::string &v) {
    v = std::to_string(c) + ":" + std::to_string(r);
  };
  g->SetCol(3);
  g->SetEditorMode(true);
  ASSERT_TRUE(g->EditorMode());
  EXPECT_EQ(g->InplaceEditor()->Text(), "3:1");
}

// A grid whose column 2 offers a pick list.
class PickGrid : public TStringGrid {
public:
  using TStringGrid::TStringGrid;

protected:
  // Column 2 gets a pick list and every other column a plain editor. The editor's style is checked
  // again when it opens on another column.
  TEditStyle GetEditStyle(int32_t ACol, int32_t) override {
    return ACol == 2 ? esPickList : esSimple;
  }
  // Supplies the list editor the grid uses: three visible rows and the same three items for every
  // cell.
  TInplaceEdit *CreateEditor() override {
    auto *e = new TInplaceEditList(this);
    e->SetDropDownRows(3);
    e->OnGetPickListItems = [](int32_t, int32_t, TStringList *Items) {
      Items->Add("red");
      Items->Add("green");
      Items->Add("blue");
    };
    return e;
  }
};

TEST_F(GridEditing, PickListItemIsTakenIntoTheCell) {
  auto *g = Add<PickGrid>();
  g->SetOptions(g->Options() + TGridOptions{goEditing});
  g->SetCol(2);
  g->SetCells(2, 1, "green");
  g->SetEditorMode(true);
  auto *e = dynamic_cast<TInplaceEditList *>(g->InplaceEditor());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->EditStyle(), esPickList);
  SendKey(e, VK_F4);
  ASSERT_TRUE(e->ListVisible());
  EXPECT_EQ(e->PickListItems()->Count(), 3);
  // F4 opens the list, and its index starts on the item matching the text, "green" at 1.
  EXPECT_EQ(e->PickListIndex(), 1); // the current text
  SendKey(e, VK_DOWN);
  SendKey(e, VK_DOWN); // stays on the last item
  // Enter with the list open takes "blue" into the editor and closes only the list. A second Enter
  // stores it in the cell.
  SendKey(e, VK_RETURN);
  EXPECT_FALSE(e->ListVisible());
  EXPECT_EQ(e->Text(), "blue");
  EXPECT_TRUE(g->EditorMode());
  SendKey(e, VK_RETURN);
  EXPECT_EQ(g->Cells(2, 1), "blue");
  // A simple column has no list.
  g->SetCol(1);
  g->SetEditorMode(true);
  // The same editor object serves column 1, now with the plain style, so F4 opens no list.
  EXPECT_EQ(e->EditStyle(), esSimple);
  SendKey(e, VK_F4);
  EXPECT_FALSE(e->ListVisible());
}

} // namespace
