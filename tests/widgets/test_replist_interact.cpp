// The report list view driven by mouse and key events: sorting by header
// clicks, selecting rows, toggling check marks, auto-sizing columns from a
// header border, in-place editing, and the selection and column-width
// operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_TestSupport.h"
#include "snapshot.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Opens the protected handlers to the tests that call them directly, and
// counts the paints that draw.
class ProbeView : public TReportListView {
public:
  using TReportListView::TReportListView;
  using TReportListView::MouseDown;
  int Paints = 0;
  void Paint() override {
    if (!SuppressPaint())
      ++Paints;
    TReportListView::Paint();
  }
};

// Row r of column 1 holds Names[r - 1]; column 2 the row number as text.
const std::vector<std::string> kNames = {"delta", "alpha", "echo",  "bravo",
                                         "golf",  "hotel", "charlie", "foxtrot"};

struct InteractFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  ProbeView *V = nullptr;
  int SelChanges = 0;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 480, 320);
    V = new ProbeView(Form.get());
    V->SetParent(Form.get());
    V->SetBounds(0, 0, 440, 280);
    V->SetScrollBars(ssNone);
    V->SetNrOfRows(int32_t(kNames.size()));
    for (int32_t r = 1; r <= V->NrOfRows(); ++r) {
      V->SetElem(1, r, kNames[size_t(r - 1)]);
      V->SetElem(2, r, std::to_string(r));
    }
    V->OnSelectedChange = [this](TObject *) { ++SelChanges; };
  }

  // Cell of data column Col (shown in display column Col), data row Row.
  TRect Cell(int32_t Col, int32_t Row) const {
    return V->CellRect(Col - 1, V->CountHeadRows() + Row - 1);
  }
  TRect HeaderCell(int32_t Col) const {
    return V->CellRect(Col - 1, V->CommonHeaderVisible() ? 1 : 0);
  }
  // Clicks Dx pixels right of the cell's left edge, half-way down.
  void ClickCell(int32_t Col, int32_t Row, TShiftState Shift = {}, int32_t Dx = 30) {
    const TRect R = Cell(Col, Row);
    SendClick(V, R.Left + Dx, (R.Top + R.Bottom) / 2, mbLeft, Shift);
  }
  void ClickHeader(int32_t Col, int32_t X) {
    const TRect R = HeaderCell(Col);
    SendClick(V, X, (R.Top + R.Bottom) / 2);
  }
  std::set<int32_t> Selected() const {
    std::set<int32_t> s;
    for (int32_t r = 1; r <= V->NrOfRows(); ++r)
      if (V->RowSelected(r))
        s.insert(r);
    return s;
  }
  std::vector<std::string> Column(int32_t Col) const {
    std::vector<std::string> v;
    for (int32_t r = 1; r <= V->NrOfRows(); ++r)
      v.push_back(V->Elem(Col, r));
    return v;
  }
  // Data row of the grid's current row.
  int32_t CurrentRow() const { return V->Row() - V->CountHeadRows() + 1; }
  int32_t WidestName() const {
    int32_t w = 0;
    for (const std::string &n : kNames)
      w = std::max(w, TextWidth(n));
    return w;
  }
  int32_t TextWidth(const std::string &s) const {
    V->Canvas()->SetFont(V->Font());
    return V->Canvas()->TextWidth(s);
  }
};

// ---- sorting by header clicks --------------------------------------------------------------

TEST_F(InteractFixture, HeaderClicksSortDescendingThenAscendingOnAnyColumn) {
  std::vector<TCursor> during;
  V->OnBeforeSortExchange = [&](TObject *, const std::string &, std::string &) {
    during.push_back(Screen()->Cursor());
  };
  const TRect h1 = HeaderCell(1), h2 = HeaderCell(2);
  ClickHeader(1, (h1.Left + h1.Right) / 2);
  EXPECT_EQ(V->LastSortColumn(), 1);
  EXPECT_FALSE(V->LastSortOrder());
  EXPECT_EQ(Column(1).front(), "hotel");
  EXPECT_EQ(Column(1).back(), "alpha");
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(during.front(), crHourGlass);
  EXPECT_EQ(Screen()->Cursor(), crDefault);

  // The next click, on another column, sorts ascending.
  ClickHeader(2, (h2.Left + h2.Right) / 2);
  EXPECT_EQ(V->LastSortColumn(), 2);
  EXPECT_TRUE(V->LastSortOrder());
  EXPECT_EQ(Column(2), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));

  // Within 4 pixels of either border the click is for sizing: no sort.
  const std::vector<std::string> before = Column(1);
  for (const int32_t x : {h1.Left + 1, h1.Left + 4, h1.Right - 4, h1.Right - 1, h2.Left + 3}) {
    ClickHeader(1, x);
    EXPECT_EQ(V->LastSortColumn(), 2) << x;
  }
  // Just outside the slack it sorts (descending again).
  ClickHeader(1, h1.Left + 5);
  EXPECT_EQ(V->LastSortColumn(), 1);
  EXPECT_FALSE(V->LastSortOrder());
  EXPECT_NE(Column(1), before);

  V->SetSortEnabled(false);
  ClickHeader(2, (h2.Left + h2.Right) / 2);
  EXPECT_EQ(V->LastSortColumn(), 1);
}

TEST_F(InteractFixture, HeaderClickKeepsTheSelectionOnTheSameStoredRow) {
  V->SetCommonHeaderVisible(true);
  ASSERT_EQ(V->CountHeadRows(), 2);
  ClickCell(1, 5); // "golf"
  ASSERT_EQ(V->Elem(1, CurrentRow()), "golf");
  for (int i = 0; i < 2; ++i) {
    const TRect h = HeaderCell(1);
    ClickHeader(1, (h.Left + h.Right) / 2);
    EXPECT_EQ(V->Elem(1, CurrentRow()), "golf") << i;
    EXPECT_EQ(Selected(), std::set<int32_t>{CurrentRow()});
  }
  // Descending, then ascending: golf is 7th of the 8 sorted names.
  EXPECT_EQ(CurrentRow(), 7);
  // A click on the common header sorts nothing.
  SendClick(V, 100, 5);
  EXPECT_EQ(CurrentRow(), 7);
  EXPECT_TRUE(V->LastSortOrder());
}

TEST_F(InteractFixture, HourglassIsRestoredWhenASortHandlerRaises) {
  V->OnBeforeSortExchange = [](TObject *, const std::string &, std::string &) {
    throw std::runtime_error("handler failed");
  };
  const TRect h = HeaderCell(1);
  EXPECT_THROW(V->MouseDown(mbLeft, TShiftState{ssLeft}, (h.Left + h.Right) / 2, h.Top + 5),
               std::runtime_error);
  EXPECT_EQ(Screen()->Cursor(), crDefault);
}

// ---- selecting rows ----------------------------------------------------------------------

struct SelStep {
  int32_t Row;
  TShiftState Shift;
  std::set<int32_t> Expected;
};

TEST_F(InteractFixture, MultiSelectionByClicks) {
  V->SetRowSelectMode(2);
  SelChanges = 0;
  const std::vector<SelStep> steps = {
      {3, {}, {3}},
      {6, {ssShift}, {3, 4, 5, 6}},
      {4, {ssCtrl}, {3, 5, 6}},
      {2, {}, {2}},
      // Ctrl+click moves the anchor too; a range then runs upwards from it.
      {7, {ssCtrl}, {2, 7}},
      {5, {ssShift}, {2, 5, 6, 7}},
      // Anchor 7 is selected; Ctrl+click on it deselects it, and a Shift
      // range then takes its (cleared) bit.
      {7, {ssCtrl}, {2, 5, 6}},
      {5, {ssShift}, {2}},
  };
  int clicks = 0;
  for (const SelStep &s : steps) {
    ClickCell(3, s.Row, s.Shift);
    ++clicks;
    EXPECT_EQ(Selected(), s.Expected) << "after row " << s.Row;
    EXPECT_EQ(SelChanges, clicks);
  }
  // Without Ctrl for multi-selection every plain click toggles.
  V->SetUseCtrlForMultiSel(false);
  for (const SelStep &s : std::vector<SelStep>{{2, {}, {}}, {5, {}, {5}}, {8, {}, {5, 8}}}) {
    ClickCell(3, s.Row);
    EXPECT_EQ(Selected(), s.Expected) << "toggle row " << s.Row;
  }
  // A release right of the cells deselects every row.
  const int before = SelChanges;
  const int32_t right = V->GridWidth() + 10;
  ASSERT_LT(right, V->Width());
  SendClick(V, right, Cell(1, 3).Top + 5);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(SelChanges, before + 1);
  // Below the cells only the left button deselects.
  const int32_t below = V->GridHeight() + 10;
  ASSERT_LT(below, V->Height());
  ClickCell(2, 4);
  SendClick(V, 50, below, mbRight);
  EXPECT_EQ(Selected(), std::set<int32_t>{4});
  SendClick(V, 50, below);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(InteractFixture, SingleAndNoSelectionModes) {
  ASSERT_EQ(V->RowSelectMode(), 1);
  ClickCell(2, 3);
  ClickCell(2, 5, {ssCtrl});
  EXPECT_EQ(Selected(), std::set<int32_t>{5});
  ClickCell(2, 6, {ssShift});
  EXPECT_EQ(Selected(), std::set<int32_t>{6});
  // A release right of the cells changes nothing outside mode 2.
  SendClick(V, V->GridWidth() + 10, Cell(1, 3).Top + 5);
  EXPECT_EQ(Selected(), std::set<int32_t>{6});

  V->SetRowSelectMode(0);
  EXPECT_TRUE(Selected().empty());
  SelChanges = 0;
  ClickCell(2, 4);
  ClickCell(2, 7, {ssCtrl});
  SendKey(V, VK_DOWN);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(SelChanges, 0);
}

TEST_F(InteractFixture, CursorKeysSelectTheNewCurrentRow) {
  std::vector<uint16_t> keys;
  V->OnCursorKeyAction = [&](TObject *, uint16_t k) { keys.push_back(k); };
  V->SetRowSelectMode(2);
  ClickCell(1, 3);
  ClickCell(1, 6, {ssCtrl});
  ASSERT_EQ(Selected(), (std::set<int32_t>{3, 6}));
  ASSERT_EQ(CurrentRow(), 6);
  SelChanges = 0;
  struct Step {
    uint16_t Key;
    int32_t Row;
  };
  const int32_t last = V->NrOfRows();
  for (const Step s : {Step{VK_DOWN, 7}, Step{VK_UP, 6}, Step{VK_NEXT, last},
                       Step{VK_HOME, last}, Step{VK_PRIOR, 1}, Step{VK_RIGHT, 1}}) {
    keys.clear();
    SendKey(V, s.Key);
    EXPECT_EQ(CurrentRow(), s.Row) << s.Key;
    EXPECT_EQ(Selected(), std::set<int32_t>{s.Row}) << s.Key;
    EXPECT_EQ(keys, std::vector<uint16_t>{s.Key});
  }
  EXPECT_EQ(SelChanges, 6);
  // Other keys select nothing.
  keys.clear();
  SendKey(V, VK_F5);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(SelChanges, 6);
}

TEST_F(InteractFixture, EnterAdvancesWithAutoAdvance) {
  std::vector<uint16_t> keys;
  V->OnCursorKeyAction = [&](TObject *, uint16_t k) { keys.push_back(k); };
  ClickCell(1, 2);
  SendKey(V, VK_RETURN);
  EXPECT_EQ(CurrentRow(), 2);
  EXPECT_TRUE(keys.empty());
  V->SetAutoAdvance(true);
  SendKey(V, VK_RETURN);
  EXPECT_EQ(CurrentRow(), 3);
  EXPECT_EQ(Selected(), std::set<int32_t>{3});
  EXPECT_EQ(keys, std::vector<uint16_t>{VK_DOWN});

  // In an editable column the first typed character opens the editor and
  // stays in it; Enter stores the text and moves on.
  V->SetColumnEditable(1, true);
  ClickCell(1, 3);
  SendText(V, "z");
  ASSERT_TRUE(V->EditorMode());
  EXPECT_EQ(CurrentRow(), 3);
  SendText(V->InplaceEditor(), "ulu");
  SendKey(V->InplaceEditor(), VK_RETURN);
  EXPECT_EQ(V->Elem(1, 3), "zulu");
  EXPECT_EQ(CurrentRow(), 4);
  // Escape drops an edit and stays.
  SendText(V, "q");
  ASSERT_TRUE(V->EditorMode());
  SendKey(V->InplaceEditor(), VK_ESCAPE);
  EXPECT_FALSE(V->EditorMode());
  EXPECT_EQ(CurrentRow(), 4);
  EXPECT_EQ(V->Elem(1, 4), "bravo");
}

TEST_F(InteractFixture, WheelOnlyFiresTheEvents) {
  std::vector<std::string> log;
  V->OnMouseWheelDown = [&](TObject *, TShiftState, TPoint, bool &Handled) {
    log.push_back("down");
    Handled = true;
  };
  V->OnMouseWheelUp = [&](TObject *, TShiftState, TPoint, bool &) { log.push_back("up"); };
  ClickCell(1, 2);
  const int32_t top = V->TopRow();
  EXPECT_TRUE(SendMouseWheel(V, -120, {}, 50, 50));
  EXPECT_FALSE(SendMouseWheel(V, 120, {}, 50, 50));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(CurrentRow(), 2);
  EXPECT_EQ(V->TopRow(), top);
}

// ---- check marks ---------------------------------------------------------------------------

TEST_F(InteractFixture, RadioClickChecksOneCellAndClearsTheOthers) {
  V->SetColumnCheckMode(3, cmRadio);
  for (int32_t r = 1; r <= V->NrOfRows(); ++r)
    V->SetElem(3, r, "opt" + std::to_string(r));
  V->SetElemChecked(3, 2, true);
  const TRect R = Cell(3, 5);
  // The centre of the radio dot is unmarked before the click.
  const TColor before = ControlPixel(V, R.Left + 9, R.Top + 9);
  ClickCell(3, 5, {}, 10);
  EXPECT_EQ(V->FirstCheckedElemInCol(3), 5);
  EXPECT_EQ(V->Data()->CountCheckedElemsInCol(3), 1);
  // The dot is drawn in the selected row's text colour now.
  EXPECT_EQ(ControlPixel(V, R.Left + 9, R.Top + 9), V->ColorSelectedRowText());
  EXPECT_NE(before, V->ColorSelectedRowText());
  // 18 pixels or more right of the edge: no toggle.
  ClickCell(3, 6, {}, 18);
  EXPECT_EQ(V->FirstCheckedElemInCol(3), 5);
  // A second click on the checked radio cell leaves it checked.
  ClickCell(3, 5, {}, 10);
  EXPECT_TRUE(V->ElemChecked(3, 5));
  WriteSnapshot(V, "replist_radio_clicked", 2);
}

TEST_F(InteractFixture, ChecksThatMustNotChange) {
  V->SetColumnCheckMode(3, cmBox);
  V->SetElem(3, 1, "one");
  V->SetElem(3, 2, "two");
  int changes = 0;
  V->OnCheckedChange = [&](TObject *, bool &, int32_t, int32_t) { ++changes; };
  // Read-only marks.
  V->SetCheckMarksReadOnly(true);
  ClickCell(3, 1, {}, 8);
  EXPECT_FALSE(V->ElemChecked(3, 1));
  V->SetCheckMarksReadOnly(false);
  // A disabled row.
  V->SetRowEnabled(2, false);
  ClickCell(3, 2, {}, 8);
  EXPECT_FALSE(V->ElemChecked(3, 2));
  // An empty cell without empty boxes shown; with them, it gets its mark.
  V->SetShowEmptyCheckBoxes(false);
  ClickCell(3, 4, {}, 8);
  EXPECT_EQ(V->Data()->Strings->Elem(3, 4), "");
  EXPECT_EQ(changes, 0);
  V->SetShowEmptyCheckBoxes(true);
  ClickCell(3, 4, {}, 8);
  EXPECT_EQ(V->Data()->Strings->Elem(3, 4), "X");
  EXPECT_EQ(changes, 1);
}

TEST_F(InteractFixture, BoxEventsVetoAndReportTheOppositeState) {
  V->SetColumnCheckMode(3, cmBox);
  V->SetElem(3, 1, "one");
  struct Call {
    bool State;
    int32_t Col, Row;
  };
  std::vector<Call> before, after;
  bool veto = false;
  V->OnBeforeCheckedChange = [&](TObject *, bool &State, int32_t c, int32_t r) {
    before.push_back({State, c, r});
    if (veto)
      State = !State;
  };
  V->OnCheckedChange = [&](TObject *, bool &State, int32_t c, int32_t r) {
    after.push_back({State, c, r});
    State = true; // a copy: no effect
  };
  ClickCell(3, 1, {}, 8);
  EXPECT_TRUE(V->ElemChecked(3, 1));
  ASSERT_EQ(before.size(), 1u);
  EXPECT_TRUE(before[0].State);
  EXPECT_EQ(before[0].Col, 3);
  EXPECT_EQ(before[0].Row, 1);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_FALSE(after[0].State); // checked now, reported as false
  ClickCell(3, 1, {}, 8);
  EXPECT_FALSE(V->ElemChecked(3, 1));
  EXPECT_TRUE(after[1].State);
  // The veto keeps the cell as it is.
  veto = true;
  ClickCell(3, 1, {}, 8);
  EXPECT_FALSE(V->ElemChecked(3, 1));
  EXPECT_EQ(V->Data()->Strings->Elem(3, 1), " one");
}

// ---- double clicks, editing, widths --------------------------------------------------------

TEST_F(InteractFixture, DoubleClickOnAHeaderBorderFitsTheColumn) {
  int dbl = 0;
  V->OnDblClick = [&](TObject *) { ++dbl; };
  const std::string longText = "a considerably longer text than fits";
  V->SetElem(2, 4, longText);
  const int32_t want = TextWidth(longText) + 10;
  ASSERT_GT(want, V->ColWidths(2));
  struct Hit {
    const char *What;
    int32_t X; // relative to the header cells of columns 2 and 3
  };
  const TRect h2 = HeaderCell(2);
  const TRect h3 = HeaderCell(3);
  for (const Hit h : {Hit{"right edge of 2", h2.Right - 2}, Hit{"on the line", h2.Right},
                      Hit{"left edge of 3", h3.Left + 3}}) {
    V->SetColWidths(2, 64);
    SendDblClick(V, h.X, (h2.Top + h2.Bottom) / 2);
    EXPECT_EQ(V->ColWidths(2), want) << h.What;
    EXPECT_EQ(V->ColWidths(3), 64) << h.What;
  }
  EXPECT_EQ(dbl, 0);
  // The second press, inside the widened column now, sorted nothing.
  EXPECT_EQ(V->LastSortColumn(), -1);
  // A column of width 0 passes its border on to the column before it.
  V->SetColWidths(2, 64);
  V->SetColWidths(3, 0);
  const TRect h4 = HeaderCell(4);
  SendDblClick(V, h4.Left + 2, (h4.Top + h4.Bottom) / 2);
  EXPECT_EQ(V->ColWidths(2), want);
  EXPECT_EQ(V->ColWidths(3), 0);
  EXPECT_EQ(dbl, 0);
  // In a data cell the event fires.
  const TRect d = Cell(1, 3);
  SendDblClick(V, d.Left + 20, d.Top + 5);
  EXPECT_EQ(dbl, 1);
}

TEST_F(InteractFixture, DoubleClickEditsAnEditableColumnAndKeepsTheCheck) {
  int dbl = 0;
  V->OnDblClick = [&](TObject *) { ++dbl; };
  std::vector<std::pair<int32_t, std::string>> stored;
  V->OnSetEditText = [&](TObject *, int32_t, int32_t r, const std::string &t) {
    stored.push_back({r, t});
  };
  V->SetColumnCheckMode(3, cmBox);
  V->SetElem(3, 2, "abc");
  V->SetElemChecked(3, 2, true);
  V->SetColumnEditable(3, true);
  // Not editable: only the event.
  TRect R = Cell(2, 2);
  SendDblClick(V, R.Left + 30, R.Top + 5);
  EXPECT_FALSE(V->EditorMode());
  EXPECT_EQ(dbl, 1);

  R = Cell(3, 2);
  SendDblClick(V, R.Left + 30, R.Top + 5);
  EXPECT_EQ(dbl, 2);
  ASSERT_TRUE(V->EditorMode());
  EXPECT_EQ(V->InplaceEditor()->Left(), R.Left);
  EXPECT_EQ(V->InplaceEditor()->Top(), R.Top);
  EXPECT_EQ(V->InplaceEditor()->Text(), "abc");
  EXPECT_TRUE(V->ElemChecked(3, 2)); // the clicks were right of the mark
  SendText(V->InplaceEditor(), "new text");
  WriteSnapshot(V, "replist_inplace_editor", 2);
  SendKey(V->InplaceEditor(), VK_RETURN);
  EXPECT_FALSE(V->EditorMode());
  EXPECT_EQ(V->Data()->Strings->Elem(3, 2), "Xnew text");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].first, 2);
  EXPECT_EQ(stored[0].second, "new text");

  // An unchanged edit stores nothing; an unchecked cell keeps its blank.
  V->SetElem(3, 5, "plain");
  R = Cell(3, 5);
  SendDblClick(V, R.Left + 30, R.Top + 5);
  ASSERT_TRUE(V->EditorMode());
  SendKey(V->InplaceEditor(), VK_RETURN);
  EXPECT_EQ(stored.size(), 1u);
  SendDblClick(V, R.Left + 30, R.Top + 5);
  SendText(V->InplaceEditor(), "edited");
  V->HideEditor();
  EXPECT_EQ(V->Data()->Strings->Elem(3, 5), " edited");

  // A disabled row opens no editor.
  V->SetRowEnabled(6, false);
  R = Cell(3, 6);
  SendDblClick(V, R.Left + 30, R.Top + 5);
  EXPECT_FALSE(V->EditorMode());
}

TEST_F(InteractFixture, KeysReachTheEditorOnlyOnEditableEnabledCells) {
  V->SetColumnEditable(1, true);
  V->SetRowEnabled(5, false);
  ClickCell(1, 4);
  struct Step {
    uint16_t Key;
    int32_t Row;
    bool Opens;
  };
  for (const Step s : {Step{VK_DOWN, 5, false}, Step{VK_DOWN, 6, true}}) {
    SendKey(V, s.Key);
    ASSERT_EQ(CurrentRow(), s.Row);
    SendKey(V, VK_F2);
    EXPECT_EQ(V->EditorMode(), s.Opens) << s.Row;
    V->HideEditor();
  }
  // Without header rows the first data row is grid row 0, and editable.
  V->SetColumnHeadersVisible(false);
  ClickCell(1, 2);
  SendKey(V, VK_UP);
  ASSERT_EQ(CurrentRow(), 1);
  SendKey(V, VK_F2);
  ASSERT_TRUE(V->EditorMode());
  EXPECT_EQ(V->InplaceEditor()->Text(), "delta");
}

TEST_F(InteractFixture, EditTextGoesThroughTheColumnOrder) {
  ASSERT_TRUE(V->SetColumnOrder({2, 1, 3, 4, 5}));
  V->SetColumnEditable(1, true); // shown in grid column 1
  std::string got;
  V->OnGetEditText = [&](TObject *, int32_t c, int32_t r, std::string &t) {
    got = std::to_string(c) + "/" + std::to_string(r) + ":" + t;
  };
  const TRect R = V->CellRect(1, V->CountHeadRows() + 3 - 1);
  SendClick(V, R.Left + 20, R.Top + 5);
  SendClick(V, R.Left + 20, R.Top + 5);
  ASSERT_TRUE(V->EditorMode());
  EXPECT_EQ(got, "1/3:echo");
}

TEST_F(InteractFixture, ColumnOrderAndWidths) {
  int setups = 0;
  V->OnChangeSetup = [&](TObject *) { ++setups; };
  EXPECT_FALSE(V->SetColumnOrder({2, 1, 3, 4}));
  EXPECT_FALSE(V->SetColumnOrder({2, 1, 3, 4, 5, 6}));
  for (int32_t d = 1; d <= 5; ++d)
    EXPECT_EQ(V->ColumnOrder(d), d);
  // An entry out of range leaves its display column and gives false.
  EXPECT_FALSE(V->SetColumnOrder({3, 1, 9, 4, 5}));
  EXPECT_EQ(V->ColumnOrder(1), 3);
  EXPECT_EQ(V->ColumnOrder(2), 1);
  EXPECT_EQ(V->ColumnOrder(3), 3);
  ASSERT_TRUE(V->SetColumnOrder({3, 1, 2, 4, 5}));
  EXPECT_EQ(setups, 0);
  // A width belongs to the data column, wherever it is shown.
  V->SetColWidths(2, 90);
  EXPECT_EQ(V->TCustomDrawGrid::ColWidths(2), 90);
  EXPECT_EQ(V->ColWidths(2), 90);
  EXPECT_EQ(V->ColWidths(0), 0);
  EXPECT_EQ(V->ColWidths(6), 0);
  EXPECT_EQ(setups, 1);
  V->SetColWidths(6, 50);
  EXPECT_EQ(setups, 1);
  // Auto-sizing never goes below 4 pixels, the maximum caps it.
  V->AutoColWidth(1, false, -500);
  EXPECT_EQ(V->ColWidths(1), 4);
  V->AutoColWidth(1, false, 0);
  EXPECT_EQ(V->ColWidths(1), WidestName() + 10);
  V->AutoColWidth(1, false, 30, 0);
  EXPECT_EQ(V->ColWidths(1), 30);
  // Expanding fills the client width, never below 16 pixels.
  setups = 0;
  V->ExpandColWidth(4, 20);
  int32_t sum = 0;
  for (int32_t c = 1; c <= 5; ++c)
    sum += V->ColWidths(c);
  EXPECT_EQ(sum, V->ClientRect().Width() - 20);
  V->ExpandColWidth(4, 5000);
  EXPECT_EQ(V->ColWidths(4), 16);
  V->ExpandColWidth(9, 0);
  EXPECT_EQ(setups, 3);
}

TEST_F(InteractFixture, FitAllColWidthsPaintsOnce) {
  V->SetHeader(3, "A header wider than its texts");
  const int paints = V->Paints;
  V->FitAllColWidths(5, true, 10, 1000, 2);
  EXPECT_EQ(V->Paints, paints + 1);
  EXPECT_EQ(V->ColWidths(1), WidestName() + 12);
  EXPECT_EQ(V->ColWidths(3), TextWidth("A header wider than its texts") + 12);
  int32_t sum = 0;
  for (int32_t c = 1; c <= 5; ++c)
    sum += V->ColWidths(c);
  EXPECT_EQ(sum, V->ClientRect().Width() - 10);
}

TEST_F(InteractFixture, DetermineMaxColWidthAddsMarksArrowsAndSlant) {
  V->SetElem(4, 1, "text");
  const int32_t t = TextWidth("text");
  V->SetHeader(4, "name that is long\nx");
  const int32_t hd = TextWidth("name that is long");
  struct Case {
    const char *What;
    TCheckMode Mode;
    bool Sorted, Header;
    int32_t Want;
  };
  for (const Case k : {Case{"plain", cmNone, false, false, t + 10},
                       Case{"check", cmBox, false, false, 0},
                       Case{"header", cmNone, false, true, hd + 10},
                       Case{"sorted header", cmNone, true, true, hd + 13 + 10}}) {
    V->SetColumnCheckMode(4, k.Mode);
    if (k.Sorted)
      V->Sort(4, 0, true);
    else
      V->UnSort();
    const int32_t want = k.Mode == cmBox ? TextWidth(" text") + 16 + 10 : k.Want;
    EXPECT_EQ(V->DetermineMaxColWidth(4, k.Header), want) << k.What;
  }
  // An italic font adds 2 pixels to the texts.
  TFontStyles italic;
  italic.Include(fsItalic);
  V->Font()->SetStyle(italic);
  EXPECT_EQ(V->DetermineMaxColWidth(4, false), TextWidth("text") + 2 + 10);
  EXPECT_EQ(V->DetermineMaxColWidth(0, true), 10);
  EXPECT_EQ(V->DetermineMaxColWidth(6, false), 10);
}

// ---- selection helpers ---------------------------------------------------------------------

TEST_F(InteractFixture, SelectionHelpersAndQueries) {
  // Each helper paints once and fires OnSelectedChange once.
  auto once = [this](const char *What, auto Helper) {
    const int paints = V->Paints, changes = SelChanges;
    Helper();
    EXPECT_EQ(V->Paints, paints + 1) << What;
    EXPECT_EQ(SelChanges, changes + 1) << What;
  };
  once("SelectAllRows", [this] { V->SelectAllRows(); });
  EXPECT_EQ(V->NumSelectedRows(), 8);
  once("SelectRow", [this] { V->SelectRow(4); });
  EXPECT_EQ(Selected(), std::set<int32_t>{4});
  EXPECT_EQ(V->FirstSelectedRow(), 4);
  V->SetRowEnabled(4, false);
  EXPECT_EQ(V->FirstSelectedRow(), 0); // the first selected row is disabled
  EXPECT_EQ(V->NumEnabledRows(), 7);
  once("DisableAllRows", [this] { V->DisableAllRows(); });
  EXPECT_EQ(V->NumEnabledRows(), 0);
  once("EnableAllRows", [this] { V->EnableAllRows(); });
  EXPECT_EQ(V->NumEnabledRows(), 8);
  EXPECT_EQ(V->NumSelectedRows(), 1); // the bits are apart
  once("DeselectAllRows", [this] { V->DeselectAllRows(); });
  EXPECT_EQ(V->FirstSelectedRow(), 0);
  once("SelectColumn", [this] { V->SelectColumn(3); });
  EXPECT_EQ(V->FirstSelectedColumn(), 3);
  EXPECT_EQ(V->NumSelectedColumns(), 1);
  once("SelectAllColumns", [this] { V->SelectAllColumns(); });
  EXPECT_EQ(V->NumSelectedColumns(), 5);
  once("SelectColumn again", [this] { V->SelectColumn(2); });
  EXPECT_EQ(V->NumSelectedColumns(), 1);
  once("DeselectAllColumns", [this] { V->DeselectAllColumns(); });
  EXPECT_EQ(V->FirstSelectedColumn(), 0);
  // Out of range: the others are still deselected.
  V->SelectAllRows();
  once("SelectRow(0)", [this] { V->SelectRow(0); });
  EXPECT_EQ(V->NumSelectedRows(), 0);
}

TEST_F(InteractFixture, CenterScrollAndSelect) {
  V->SetNrOfRows(60);
  const int32_t v = V->VisibleRowCount();
  ASSERT_GT(v, 4);
  int topChanges = 0;
  V->OnTopLeftChanged = [&](TObject *) { ++topChanges; };
  struct Case {
    int32_t Row, Top;
  };
  for (const Case k : {Case{30, 30 - v / 2}, Case{58, 60 - v + 1}, Case{2, 1}}) {
    V->CenterScrollAndSelect(k.Row);
    EXPECT_EQ(V->TopRow(), k.Top) << k.Row;
    EXPECT_EQ(CurrentRow(), k.Row);
    EXPECT_EQ(Selected(), std::set<int32_t>{k.Row});
    const TGridRect sel = V->Selection();
    EXPECT_EQ(sel.Top, V->CountHeadRows() + k.Row - 1);
    EXPECT_EQ(sel.Bottom, sel.Top);
    EXPECT_EQ(sel.Left, 0);
    EXPECT_EQ(sel.Right, V->ColCount() - 1);
  }
  EXPECT_EQ(topChanges, 3);
  // Out of range: every row deselected, nothing scrolled.
  V->CenterScrollAndSelect(61);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(V->TopRow(), 1);
}

TEST_F(InteractFixture, MouseCellOnHeaderRowsAndData) {
  V->SetCommonHeaderVisible(true);
  struct Case {
    const char *What;
    TRect R;
    TGridCoord Want;
  };
  const TRect common = V->CellRect(2, 0);
  for (const Case k : {Case{"common header", common, {3, -2}},
                       Case{"column header", HeaderCell(2), {2, -1}},
                       Case{"data", Cell(4, 3), {4, 3}}}) {
    EXPECT_EQ(V->MouseCell(k.R.Left + 5, k.R.Top + 5), k.Want) << k.What;
  }
  EXPECT_EQ(V->MouseCell(V->GridWidth() + 5, 30), (TGridCoord{0, 0}));
  EXPECT_EQ(V->MouseCell(-3, 30), (TGridCoord{0, 0}));
}

TEST_F(InteractFixture, SnapshotAfterInteraction) {
  V->SetCommonHeaderVisible(true);
  V->SetCommonHeader("Interaction");
  V->SetRowSelectMode(2);
  V->SetColumnCheckMode(3, cmBox);
  for (int32_t r = 1; r <= V->NrOfRows(); ++r)
    V->SetElem(3, r, "item " + std::to_string(r));
  const TRect h = HeaderCell(1);
  ClickHeader(1, (h.Left + h.Right) / 2);
  ClickCell(1, 2);
  ClickCell(1, 4, {ssShift});
  ClickCell(3, 3, {ssCtrl}, 8);
  ClickCell(3, 6, {ssCtrl}, 8);
  SendDblClick(V, HeaderCell(3).Right - 1, h.Top + 5);
  const std::string path = WriteSnapshot(V, "replist_interaction", 2);
  EXPECT_FALSE(path.empty());
  EXPECT_EQ(Selected(), (std::set<int32_t>{2, 4, 6}));
  EXPECT_EQ(V->Data()->CountCheckedElemsInCol(3), 2);
}

} // namespace
