// The numeric table editor's commands: copy, paste and the numbers read
// from the clipboard text, the two context menus picked through the
// scripted dialogs, and the heading and comment editors.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ZYR_stringl.h"
#include "platform/ZYP_Clipbrd.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Resources.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "ntabed_events.h"
#include "snapshot.h"
#include "widgets/ZYR_ntabed.h"

using namespace zyr;
using zyr::widget_testing::EventCounts;
using zyr::widget_testing::WriteSnapshot;

namespace {

// Fixture that builds a 560 x 320 form holding the editor at 520 x 280 without scroll bars. The
// editor is created with the form as owner and is never deleted here. TearDown expects
// Dialogs.Pending() to be zero, so every answer a test queues with PickMenuItem or CloseMenu must
// be used by a menu the test really opens.
struct NTabEdMenus : ::testing::Test {
  std::unique_ptr<TForm> Form;
  TNTabEd *E = nullptr;
  // Counters for the editor's events; tests reset them with Ev = EventCounts() just before the
  // step they measure.
  EventCounts Ev;
  TScriptedDialogs Dialogs;

  // Ev.Hook runs last, so the calls made while building the form cannot reach the counters.
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 560, 320);
    E = new TNTabEd(Form.get());
    E->SetParent(Form.get());
    E->SetBounds(0, 0, 520, 280);
    E->SetScrollBars(ssNone);
    Form->Show();
    Ev.Hook(E);
  }
  void TearDown() override { EXPECT_EQ(Dialogs.Pending(), 0); }

  // Offsets between table and grid coordinates: grid column = table column + ColOff() and grid row
  // = table row + RowOff(). Each is 1 while the matching attribute line is visible and 0
  // otherwise. For example, with ColOff() 1, table column 2 is grid column 3.
  int32_t ColOff() const { return E->AttribRowVisible() ? 1 : 0; }
  int32_t RowOff() const { return E->AttribColVisible() ? 1 : 0; }
  // Selects table cells (c1, r1)..(c2, r2).
  void Select(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    // SetSelection takes grid coordinates, so the offsets are added to both corners.
    E->SetSelection(TGridRect{c1 + ColOff(), r1 + RowOff(), c2 + ColOff(), r2 + RowOff()});
  }
  // The inverse of Select. It gives the selection in table coordinates so it can be compared with
  // rectangles written as table cells.
  TGridRect TableSel() const {
    TGridRect s = E->Selection();
    return TGridRect{s.Left - ColOff(), s.Top - RowOff(), s.Right - ColOff(),
                     s.Bottom - RowOff()};
  }
  // Right click on grid cell (gc, gr).
  void RightClickGrid(int32_t gc, int32_t gr) {
    // Presses and releases the right button at the cell's centre without shift keys; a menu opens
    // from this pair.
    const TRect R = E->CellRect(gc, gr);
    SendMouseDown(E, mbRight, {}, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    SendMouseUp(E, mbRight, {}, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  void RightClickData(int32_t c, int32_t r) { RightClickGrid(c + ColOff(), r + RowOff()); }
  // Right click on a data cell picking the item at CaptionPath.
  void Pick(int32_t c, int32_t r, const std::vector<std::string> &CaptionPath) {
    Dialogs.PickMenuItem(CaptionPath);
    RightClickData(c, r);
  }
  void PickHeading(int32_t gc, int32_t gr, const std::vector<std::string> &CaptionPath) {
    Dialogs.PickMenuItem(CaptionPath);
    RightClickGrid(gc, gr);
  }
  // The entry of the last menu shown whose path is Path.
  TMenuEntryRecord Entry(const std::string &Path) {
    for (const TMenuEntryRecord &e : Dialogs.Last(dkPopupMenu).MenuEntries)
      if (e.Path == Path)
        return e;
    ADD_FAILURE() << "no menu entry " << Path;
    return TMenuEntryRecord();
  }
  // SetElem takes column then row, so the values 1..4 run along row 1 and then row 2.
  void Fill2x2() {
    E->SetElem(1, 1, 1);
    E->SetElem(2, 1, 2);
    E->SetElem(1, 2, 3);
    E->SetElem(2, 2, 4);
  }
};

// ---- copy and paste -------------------------------------------------------------------------

TEST_F(NTabEdMenus, CopyWritesTheBlockAsText) {
  Fill2x2();
  // Precision 0 and the short clipboard format give whole numbers. Each row starts with a space,
  // cells are joined by tabs and each row ends with CR LF.
  E->SetPrecision(1, 0);
  E->SetPrecision(2, 0);
  E->SetClipboardUseFullPrec(false);
  Select(1, 1, 2, 2);
  E->PopupMenuClickCopy(nullptr);
  EXPECT_EQ(Clipboard()->AsText(), " 1\t2\r\n 3\t4\r\n");

  // With full precision each value is written as strff(x, 22, -1). Empty and NaN cells are both
  // written as ####.
  E->SetClipboardUseFullPrec(true);
  E->SetElem(2, 1, 0.125);
  E->SetIsEmpty(1, 2, true);
  E->SetCellState(2, 2, dtsNaN);
  E->PopupMenuClickCopy(nullptr);
  EXPECT_EQ(Clipboard()->AsText(), " " + strff(1, 22, -1) + "\t" + strff(0.125, 22, -1) +
                                       "\r\n ####\t####\r\n");
  // The buffer keeps values and states of the block.
  ASSERT_TRUE(E->DataCopyAvail());
  EXPECT_EQ(E->DataCopy()->NrOfColumns(), 2);
  EXPECT_EQ(E->DataCopy()->GetElem(2, 1), 0.125);
  EXPECT_EQ(E->DataCopy()->GetCellState(2, 2), dtsNaN);
  EXPECT_EQ(E->DataCopy()->GetCellState(1, 2), dtsEmpty);
}

TEST_F(NTabEdMenus, PasteIsEnabledOnlyAfterACopyAndWhileWritable) {
  // Answers the previous menu with CloseMenu, opens the data menu again and reads whether Paste is
  // enabled. Three conditions are checked below: a copy must exist, the data must not be
  // read-only, and bit 7 of PopupDMask must be set.
  auto pasteEnabled = [&] {
    Dialogs.CloseMenu();
    RightClickData(1, 1);
    return Entry("Paste").Enabled;
  };
  EXPECT_FALSE(pasteEnabled());
  // 0x7FFFFFFF sets bits 0..30.
  E->SetPopupDMask(0x7FFFFFFF); // the mask alone does not enable it
  EXPECT_FALSE(pasteEnabled());
  Select(1, 1, 1, 1);
  Pick(1, 1, {"Copy"});
  EXPECT_TRUE(pasteEnabled());
  E->SetDataReadOnly(true);
  EXPECT_FALSE(pasteEnabled());
  E->SetDataReadOnly(false);
  E->SetPopupDMask(0x7FFFFFFF & ~(1 << 7));
  EXPECT_FALSE(pasteEnabled());
}

TEST_F(NTabEdMenus, PasteWritesValuesAndStatesAndSelectsTheBlock) {
  Fill2x2();
  E->SetElemMarkedA(2, 2, true);
  Select(1, 1, 2, 2);
  E->PopupMenuClickCopy(nullptr);
  // Paste takes the block from the editor's own copy buffer. If it read the clipboard, "77" would
  // land in (2, 3).
  Clipboard()->SetAsText("77"); // Paste never reads the clipboard
  Select(2, 3, 2, 3);
  Ev = EventCounts();
  E->PopupMenuClickPaste(nullptr);
  // The 2 x 2 block lands with its top-left corner at the selected cell (2, 3). The dtsMarkA state
  // copied from (2, 2) ends up at (3, 4).
  EXPECT_EQ(E->Elem(2, 3), 1);
  EXPECT_EQ(E->Elem(3, 3), 2);
  EXPECT_EQ(E->Elem(2, 4), 3);
  EXPECT_EQ(E->Elem(3, 4), 4);
  EXPECT_EQ(E->CellState(3, 4), dtsMarkA);
  EXPECT_EQ(TableSel(), (TGridRect{2, 3, 3, 4}));
  EXPECT_EQ(Ev.Change, 1);
  EXPECT_EQ(Ev.States, 1);
  EXPECT_EQ(Ev.Paste, 1);
  EXPECT_EQ(Ev.Selection, 1);
  // At the table's edge the rest is dropped and the selection limited.
  Select(3, 4, 3, 4);
  E->PopupMenuClickPaste(nullptr);
  EXPECT_EQ(E->Elem(3, 4), 1);
  EXPECT_EQ(TableSel(), (TGridRect{3, 4, 3, 4}));
}

// ---- extract from the clipboard --------------------------------------------------------------

TEST_F(NTabEdMenus, ExtractWritesNumbersFromTheSelection) {
  E->SetCellState(2, 2, dtsNaN);
  // The comma is read as a decimal separator, giving 1.5. The tab starts the next column, so 2
  // goes to (3, 2).
  Clipboard()->SetAsText("1,5\t2");
  Select(2, 2, 2, 2);
  Ev = EventCounts();
  E->PopupMenuClickExtClip(nullptr);
  EXPECT_EQ(E->Elem(2, 2), 1.5);
  EXPECT_EQ(E->Elem(3, 2), 2);
  EXPECT_EQ(E->CellState(2, 2), dtsNaN); // values only
  EXPECT_EQ(TableSel(), (TGridRect{2, 2, 3, 2}));
  EXPECT_EQ(Ev.Change, 1);
  EXPECT_EQ(Ev.Paste, 1);
  EXPECT_EQ(Ev.States, 0);

  // A text without numbers changes nothing.
  Clipboard()->SetAsText("abc - x");
  Ev = EventCounts();
  E->PopupMenuClickExtClip(nullptr);
  EXPECT_EQ(Ev.Change + Ev.Paste, 0);
  EXPECT_EQ(E->Elem(2, 2), 1.5);
}

TEST_F(NTabEdMenus, CopiedBlockWithEmptyCellsExtractsInPlace) {
  E->SetNrOfColumns(3);
  E->SetNrOfRows(3);
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t r = 1; r <= 3; ++r)
      E->SetElem(c, r, 10 * c + r);
  E->SetIsEmpty(1, 1, true);
  E->SetIsEmpty(2, 2, true);
  E->SetCellState(3, 2, dtsNaN);
  Select(1, 1, 3, 3);
  // Copy puts the block on the clipboard as text, with #### for the two empty cells and the NaN
  // cell. Extracting keeps those placeholders' positions: the other six values return to their own
  // cells, and those three keep the 0 written by Fill.
  E->PopupMenuClickCopy(nullptr);
  E->Fill(0);
  E->PopupMenuClickExtClip(nullptr);
  // Indexed [row - 1][column - 1]. The zeros sit at (1,1), (2,2) and (3,2).
  const double expected[3][3] = {{0, 21, 31}, {12, 0, 0}, {13, 23, 33}};
  for (int32_t r = 1; r <= 3; ++r)
    for (int32_t c = 1; c <= 3; ++c)
      EXPECT_EQ(E->Elem(c, r), expected[r - 1][c - 1]) << c << "," << r;
  EXPECT_EQ(TableSel(), (TGridRect{1, 1, 3, 3}));
}

TEST_F(NTabEdMenus, ClipMatrixSize) {
  struct Case {
    std::string Text;
    bool Result;
    int32_t Cols, Rows;
  };
  // When no number is found, the result is false and both sizes are still set to 1, overwriting
  // the -1 start values. #### counts as a cell, and numbers with exponents are found inside
  // letters.
  const Case cases[] = {
      {"1 2 3", true, 3, 1},
      {"no numbers here", false, 1, 1},
      {"", false, 1, 1},
      {" 1\t2\r\n 3\r\n", true, 2, 2},
      {"1\n2\n3", true, 1, 3},                  // line feeds alone end rows too
      {"\r\n\r\n 5\t6\r\n", true, 2, 1},        // lines before the first cell
      {" ####\t####\r\n ####\t7\r\n", true, 2, 2},
      {"1 - 2", true, 2, 1},                    // a lone sign is no number
      {"x1e3y 2.5e-2", true, 2, 1},
  };
  for (const Case &c : cases) {
    Clipboard()->SetAsText(c.Text);
    int32_t cols = -1, rows = -1;
    EXPECT_EQ(E->GetClipMatrixSize(cols, rows), c.Result) << c.Text;
    EXPECT_EQ(cols, c.Cols) << c.Text;
    EXPECT_EQ(rows, c.Rows) << c.Text;
  }
  // A copied 3 x 4 block.
  Select(1, 1, 3, 4);
  E->PopupMenuClickCopy(nullptr);
  int32_t cols = 0, rows = 0;
  EXPECT_TRUE(E->GetClipMatrixSize(cols, rows));
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(rows, 4);
}

// ---- menus ------------------------------------------------------------------------------------

TEST_F(NTabEdMenus, MenuNamesAndItems) {
  EXPECT_EQ(E->DataMenu()->Name(), "PopupDTAction");
  EXPECT_EQ(E->HeadingMenu()->Name(), "PopupHTAction");
  // The data menu has twelve items, DIt1..DIt12. Only the first four have submenus, four items
  // each, named with the prefixes M1It, M2It, U1It and U2It.
  TMenuItem *d = E->DataMenu()->Items();
  ASSERT_EQ(d->Count(), 12);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(d->Items(i)->Name(), "DIt" + std::to_string(i + 1));
  const char *sub[4] = {"M1It", "M2It", "U1It", "U2It"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(d->Items(i)->Count(), 4);
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(d->Items(i)->Items(j)->Name(), sub[i] + std::to_string(j + 1));
  }
  EXPECT_EQ(d->Items(9)->Caption(), "Extract from Clipboard");
  TMenuItem *h = E->HeadingMenu()->Items();
  ASSERT_EQ(h->Count(), 5);
  EXPECT_EQ(h->Items(4)->Name(), "HIt5");
  // Caption indices start at 1: PopupHCaptions(1) is "Edit Heading" and (2) is "Change Precision".
  EXPECT_EQ(E->PopupDMask(), 0x7FFFFFFF);
  EXPECT_EQ(E->PopupHCaptions(2), "Change Precision");
}

TEST_F(NTabEdMenus, MasksEnableItemsAndReportSetup) {
  Ev = EventCounts();
  // Here bit 0 turns off "Mark as type A" and bit 5 turns off "Clear". Each of the two mask
  // setters raises Setup once.
  E->SetPopupDMask(0x7FFFFFFF & ~((1 << 5) | (1 << 0)));
  E->SetPopupHMask(~(1 << 0));
  EXPECT_EQ(Ev.Setup, 2);
  Dialogs.CloseMenu();
  RightClickData(1, 1);
  EXPECT_FALSE(Entry("Mark as type A").Enabled);
  EXPECT_FALSE(Entry("Clear").Enabled);
  EXPECT_TRUE(Entry("Copy").Enabled);
  Dialogs.CloseMenu();
  RightClickGrid(2, 0);
  EXPECT_FALSE(Entry("Edit Heading").Enabled);
  EXPECT_TRUE(Entry("Change Precision").Enabled);
}

TEST_F(NTabEdMenus, Captions) {
  // An M caption changes the same submenu item under both Mark menus (items 0 and 1). The first
  // Unmark menu keeps "Column".
  E->SetPopupMCaptions(2, "Whole column");
  EXPECT_EQ(E->PopupMCaptions(2), "Whole column");
  EXPECT_EQ(E->DataMenu()->Items()->Items(0)->Items(1)->Caption(), "Whole column");
  EXPECT_EQ(E->DataMenu()->Items()->Items(1)->Items(1)->Caption(), "Whole column");
  EXPECT_EQ(E->DataMenu()->Items()->Items(2)->Items(1)->Caption(), "Column");
  // A U caption sets the fourth submenu item of the Unmark menus.
  E->SetPopupUCaptions(4, "Everything");
  EXPECT_EQ(E->DataMenu()->Items()->Items(3)->Items(3)->Caption(), "Everything");
  // Indices 13 and 0 lie outside 1..12. Setting them changes nothing, and reading 13 gives an
  // empty string.
  E->SetPopupDCaptions(13, "x");
  E->SetPopupDCaptions(0, "x");
  EXPECT_EQ(E->PopupDCaptions(13), "");
  EXPECT_EQ(E->PopupHCaptions(1), "Edit Heading");
  // Captions are cut to 50 characters.
  E->SetPopupDCaptions(7, std::string(60, 'c'));
  EXPECT_EQ(E->PopupDCaptions(7), std::string(50, 'c'));
  // Characters, not bytes: 49 letters and a two-byte one stay whole.
  E->SetPopupDCaptions(7, std::string(49, 'c') + "\xC3\xA4" + "x");
  EXPECT_EQ(E->PopupDCaptions(7), std::string(49, 'c') + "\xC3\xA4");
}

TEST_F(NTabEdMenus, RowHeadingMenuAndColumnHeadingMenu) {
  Dialogs.CloseMenu();
  // Grid column 0 holds the row names. On a row heading, "Change Precision" is disabled, but it is
  // enabled on a column heading.
  RightClickGrid(0, 2); // the name of table row 2
  EXPECT_EQ(Dialogs.Last(dkPopupMenu).Text, "PopupHTAction");
  EXPECT_FALSE(Entry("Change Precision").Enabled);
  EXPECT_TRUE(Entry("Select Row").Enabled);
  EXPECT_TRUE(Entry("Insert Row").Enabled);
  EXPECT_TRUE(Entry("Delete Row").Enabled);
  // The heading menu opens 20 pixels right of and below the cell's top-left corner, not at the
  // click. The position is converted to screen coordinates.
  const TRect cell = E->CellRect(0, 2);
  const TPoint p = E->ClientToScreen(TPoint(cell.Left + 20, cell.Top + 20));
  EXPECT_EQ(Dialogs.Last(dkPopupMenu).X, p.X);
  EXPECT_EQ(Dialogs.Last(dkPopupMenu).Y, p.Y);

  // Read-only data disables inserting and deleting columns, while selecting and precision stay
  // enabled.
  E->SetDataReadOnly(true);
  Dialogs.CloseMenu();
  RightClickGrid(3, 0); // the name of table column 2
  EXPECT_TRUE(Entry("Change Precision").Enabled);
  EXPECT_TRUE(Entry("Select Column").Enabled);
  EXPECT_FALSE(Entry("Insert Column").Enabled);
  EXPECT_FALSE(Entry("Delete Column").Enabled);
}

TEST_F(NTabEdMenus, BlockedOrReplacedMenus) {
  // While blocked, right clicks on data and heading cells open no menu at all.
  E->SetBlockInternalPopup(true);
  RightClickData(1, 1);
  RightClickGrid(0, 1);
  EXPECT_EQ(Dialogs.AskedCount(dkPopupMenu), 0);
  E->SetBlockInternalPopup(false);
  // A menu set with SetPopupMenu replaces both internal menus. The item has no owner and is added
  // to the menu's Items.
  auto *own = new TPopupMenu(Form.get());
  own->SetName("OwnMenu");
  auto *item = new TMenuItem(nullptr);
  item->SetCaption("Own");
  own->Items()->Add(item);
  E->SetPopupMenu(own);
  Dialogs.CloseMenu();
  RightClickData(1, 1);
  Dialogs.CloseMenu();
  RightClickGrid(0, 1);
  ASSERT_EQ(Dialogs.AskedCount(dkPopupMenu), 2);
  EXPECT_EQ(Dialogs.Last(dkPopupMenu).Text, "OwnMenu");
  // After the menu is destroyed, the editor falls back to its own data menu.
  delete own; // the editor forgets it
  Dialogs.CloseMenu();
  RightClickData(1, 1);
  EXPECT_EQ(Dialogs.Last(dkPopupMenu).Text, "PopupDTAction");
}

TEST_F(NTabEdMenus, BeforePopupCanChangeTheMenu) {
  std::vector<TPopupMenu *> seen;
  // The handler runs before each menu is shown and receives the editor and the menu. Here it hides
  // the first item, so hidden items are left out of the recorded entries.
  E->OnBeforePopup = [&](TObject *Sender, TPopupMenu *PMenu) {
    EXPECT_EQ(Sender, E);
    seen.push_back(PMenu);
    PMenu->Items()->Items(0)->SetVisible(false);
  };
  Dialogs.CloseMenu();
  RightClickData(1, 1);
  EXPECT_EQ(Dialogs.Last(dkPopupMenu).MenuEntries.front().Path, "Mark as type B");
  // The data menu opens 10 pixels right of and 20 pixels above the click point, given in screen
  // coordinates.
  const TRect cell = E->CellRect(1 + ColOff(), 1 + RowOff());
  const TPoint click((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  const TPoint at = E->ClientToScreen(TPoint(click.X + 10, click.Y - 20));
  EXPECT_EQ(Dialogs.Last(dkPopupMenu).X, at.X);
  EXPECT_EQ(Dialogs.Last(dkPopupMenu).Y, at.Y);
  Dialogs.CloseMenu();
  RightClickGrid(0, 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], E->DataMenu());
  EXPECT_EQ(seen[1], E->HeadingMenu());
}

TEST_F(NTabEdMenus, ReadOnlyGlyphFollowsTheState) {
  TBitmap checked, empty;
  checked.LoadFromResourceName("CHECKEDBOX");
  empty.LoadFromResourceName("EMPTYBOX");
  auto same = [](TBitmap &a, TBitmap &b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
      return false;
    for (int32_t y = 0; y < a.Height(); ++y)
      for (int32_t x = 0; x < a.Width(); ++x)
        if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y))
          return false;
    return true;
  };
  // The menu is recorded with the state before the pick, so it shows the empty box; the pick then
  // turns read-only on. The next menu shows the checked box.
  Dialogs.PickMenuItem({"Data Read-Only"});
  RightClickData(1, 1);
  ASSERT_TRUE(Entry("Data Read-Only").Glyph);
  EXPECT_TRUE(same(*Entry("Data Read-Only").Glyph, empty));
  EXPECT_TRUE(E->DataReadOnly());
  Dialogs.CloseMenu();
  RightClickData(1, 1);
  EXPECT_TRUE(same(*Entry("Data Read-Only").Glyph, checked));
  EXPECT_FALSE(same(checked, empty));
  // Both glyphs side by side, for a person to look at.
  EXPECT_TRUE(Entry("Data Read-Only").Glyph->Transparent());
  // Draws each 16 x 16 glyph scaled to 128 x 128 on a 320 x 160 sheet and saves it as a PNG.
  TBitmap sheet(320, 160);
  checked.SetTransparent(true);
  empty.SetTransparent(true);
  checked.Draw(sheet.Canvas(), TRect(16, 16, 144, 144));
  empty.Draw(sheet.Canvas(), TRect(176, 16, 304, 144));
  sheet.SaveToFile(std::string(ZYR_SNAPSHOT_DIR) + "/ntabed_glyphs.png");
}

// ---- commands -------------------------------------------------------------------------------

TEST_F(NTabEdMenus, MarkAndUnmarkOnEveryExtent) {
  struct Case {
    std::vector<std::string> Path;
    uint8_t Bit;
    std::vector<std::pair<int32_t, int32_t>> Cells; // the cells changed
  };
  // Selection: columns 2..3, row 2 (of 3 x 4).
  const std::vector<Case> cases = {
      {{"Mark as type A", "Range"}, dtsMarkA, {{2, 2}, {3, 2}}},
      {{"Mark as type B", "Column"}, dtsMarkB,
       {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
      {{"Mark as type A", "Row"}, dtsMarkA, {{1, 2}, {2, 2}, {3, 2}}},
  };
  for (const Case &c : cases) {
    E->UnMarkAllElems();
    Select(2, 2, 3, 2);
    Ev = EventCounts();
    Pick(2, 2, c.Path);
    EXPECT_EQ(Ev.States, 1);
    // Counts cells with any state bit. This proves that nothing outside the listed cells was
    // marked.
    int marked = 0;
    for (int32_t col = 1; col <= 3; ++col)
      for (int32_t r = 1; r <= 4; ++r)
        marked += E->CellState(col, r) != 0;
    EXPECT_EQ(marked, int(c.Cells.size())) << c.Path[0] << " " << c.Path[1];
    for (const auto &cell : c.Cells)
      EXPECT_EQ(E->CellState(cell.first, cell.second), c.Bit) << c.Path[1];
  }
  // All, then unmark on each extent.
  Pick(1, 1, {"Mark as type A", "All"});
  Pick(1, 1, {"Mark as type B", "All"});
  EXPECT_EQ(E->NrOfMarkedDataA(), 12);
  Select(2, 2, 3, 2);
  Pick(2, 2, {"Unmark type A", "Range"});
  // Unmarking A on the two-cell range leaves 12 - 2 = 10 A marks. Unmarking A on columns 2..3 then
  // clears 8 cells in all, leaving 4.
  EXPECT_EQ(E->NrOfMarkedDataA(), 10);
  Pick(2, 2, {"Unmark type A", "Column"});
  EXPECT_EQ(E->NrOfMarkedDataA(), 4);
  Pick(2, 2, {"Unmark type B", "Row"});
  // Unmarking B on row 2 clears its three cells, leaving 12 - 3 = 9.
  EXPECT_EQ(E->NrOfMarkedDataB(), 9);
  Pick(2, 2, {"Unmark type B", "All"});
  EXPECT_EQ(E->NrOfMarkedDataB(), 0);
  Pick(2, 2, {"Unmark type A", "All"});
  EXPECT_EQ(E->NrOfMarkedDataA(), 0);
  E->MarkAllElemsA();
  Ev = EventCounts();
  Pick(2, 2, {"Unmark All"});
  EXPECT_FALSE(E->IfAnyMarked());
  EXPECT_EQ(Ev.States, 1);
}

TEST_F(NTabEdMenus, ClearAndToggleEmpty) {
  Fill2x2();
  E->SetElemMarkedB(1, 1, true);
  E->SetCellState(2, 1, dtsNaN);
  Select(1, 1, 2, 1);
  Ev = EventCounts();
  // Clear zeroes both the values and the states in the selection. It raises Paste, Change and
  // States once each.
  Pick(1, 1, {"Clear"});
  EXPECT_EQ(Ev.Paste, 1);
  EXPECT_EQ(Ev.Change, 1);
  EXPECT_EQ(Ev.States, 1);
  EXPECT_EQ(E->Elem(1, 1), 0);
  EXPECT_EQ(E->Elem(2, 1), 0);
  EXPECT_EQ(E->CellState(1, 1), 0);
  EXPECT_EQ(E->CellState(2, 1), 0);
  EXPECT_EQ(E->Elem(1, 2), 3); // outside the selection
  E->SetElemMarkedA(2, 1, true);
  Ev = EventCounts();
  // Toggling sets the empty flag and keeps the other state bits, so (2, 1) becomes dtsEmpty |
  // dtsMarkA. A second toggle removes the flag.
  Pick(1, 1, {"Toggle Empty State"});
  EXPECT_EQ(E->CellState(1, 1), dtsEmpty);
  EXPECT_EQ(E->CellState(2, 1), dtsEmpty | dtsMarkA);
  EXPECT_EQ(Ev.States, 1);
  Pick(1, 1, {"Toggle Empty State"});
  EXPECT_EQ(E->CellState(1, 1), 0);
}

TEST_F(NTabEdMenus, TableHandlerComesBackWhenACommandRaises) {
  // Clear raises OnPaste, so this handler's exception passes out of the command.
  E->OnPaste = [](TObject *) { throw std::runtime_error("handler failed"); };
  Select(1, 1, 1, 1);
  EXPECT_THROW(E->PopupMenuClickClear(nullptr), std::runtime_error);
  Ev = EventCounts();
  // A change made straight on the table must still be counted. This shows the editor is again
  // linked to its table's events after the throw.
  E->Data->SetElem(2, 2, 5); // reaches the editor's events again
  EXPECT_EQ(Ev.Change, 1);
}

TEST_F(NTabEdMenus, SelectionCommands) {
  Ev = EventCounts();
  Pick(1, 1, {"Select All"});
  // The default table has 3 columns and 4 rows.
  EXPECT_EQ(TableSel(), (TGridRect{1, 1, 3, 4}));
  EXPECT_EQ(Ev.Selection, 1);
  PickHeading(2 + ColOff(), 0, {"Select Column"});
  EXPECT_EQ(TableSel(), (TGridRect{2, 1, 2, 4}));
  PickHeading(0, 3 + RowOff(), {"Select Row"});
  EXPECT_EQ(TableSel(), (TGridRect{1, 3, 3, 3}));
}

TEST_F(NTabEdMenus, InsertAndDeleteThroughTheHeadingMenu) {
  E->SetElem(1, 1, 7);
  Ev = EventCounts();
  // Inserting before column 1 adds a column named "(...)". The old column 1 moves to position 2
  // and keeps its name and its value 7. The Heading event is raised once.
  PickHeading(1 + ColOff(), 0, {"Insert Column"});
  EXPECT_EQ(E->NrOfColumns(), 4);
  EXPECT_EQ(E->ColName(1), "(...)");
  EXPECT_EQ(E->ColName(2), "C-1");
  EXPECT_EQ(E->Elem(2, 1), 7);
  EXPECT_EQ(Ev.Heading, 1);
  PickHeading(0, 2 + RowOff(), {"Insert Row"});
  EXPECT_EQ(E->NrOfRows(), 5);
  EXPECT_EQ(E->RowName(2), "(...)");
  // Deleting the inserted row brings back the old row 2 with its name "R-2".
  PickHeading(0, 2 + RowOff(), {"Delete Row"});
  EXPECT_EQ(E->NrOfRows(), 4);
  EXPECT_EQ(E->RowName(2), "R-2");
  E->SetNrOfColumns(1);
  Ev = EventCounts();
  // The last remaining column cannot be deleted: the count stays 1 and Setup is not raised.
  PickHeading(1 + ColOff(), 0, {"Delete Column"});
  EXPECT_EQ(E->NrOfColumns(), 1);
  EXPECT_EQ(Ev.Setup, 0);
}

TEST_F(NTabEdMenus, PrecisionStepsAndReopensTheMenu) {
  struct Case {
    int32_t Before, After;
  };
  // Each pick lowers the column's precision by one. From -1 it wraps to 10. Each step raises
  // Layout twice.
  for (const Case c : {Case{0, -1}, Case{-1, 10}, Case{10, 9}, Case{3, 2}}) {
    E->SetPrecision(2, c.Before);
    Ev = EventCounts();
    // After the command the heading menu opens again. Answers are used in order: the first menu
    // picks, and the reopened menu takes the CloseMenu answer.
    Dialogs.PickMenuItem({"Change Precision"});
    Dialogs.CloseMenu(); // the menu opened again
    RightClickGrid(2 + ColOff(), 0);
    EXPECT_EQ(E->Precision(2), c.After) << c.Before;
    EXPECT_EQ(Ev.Layout, 2);
  }
  // Stepping on from the menu opened again.
  E->SetPrecision(1, 1);
  const int opened = Dialogs.AskedCount(dkPopupMenu);
  // Two picks step precision 1 to 0 and then to -1. With the final close, three menus are opened.
  Dialogs.PickMenuItem({"Change Precision"});
  Dialogs.PickMenuItem({"Change Precision"});
  Dialogs.CloseMenu();
  RightClickGrid(1 + ColOff(), 0);
  EXPECT_EQ(E->Precision(1), -1);
  EXPECT_EQ(Dialogs.AskedCount(dkPopupMenu), opened + 3);
}

TEST_F(NTabEdMenus, HeadingFrameIsDrawnAndTakenAway) {
  E->Paint();
  const TRect r = E->CellRect(0, 2);
  const TColor before = ControlPixel(E, r.Left + 4, r.Top);
  TColor during = before;
  // The pixel is sampled while the menu is up, because the frame around the clicked heading exists
  // only then. After the menu closes, the pixel must be back to its old colour.
  E->OnBeforePopup = [&](TObject *, TPopupMenu *) { during = ControlPixel(E, r.Left + 4, r.Top); };
  Dialogs.CloseMenu();
  RightClickGrid(0, 2);
  EXPECT_NE(during, before);
  EXPECT_EQ(ControlPixel(E, r.Left + 4, r.Top), before);
}

// ---- heading and comment editors -------------------------------------------------------------

TEST_F(NTabEdMenus, AttributeEditor) {
  E->SetAttribColVisible(true);
  struct Case {
    std::string Text;
    int32_t Stored;
  };
  // Values are clamped to 0..255 and rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4.
  // "abc" is rejected: 17 stays and no Attrib event is raised.
  const Case cases[] = {{"300", 255}, {"-4", 0}, {"2.5", 2}, {"3.5", 4}, {"17", 17}, {"abc", 17}};
  for (const Case &c : cases) {
    Ev = EventCounts();
    PickHeading(2 + ColOff(), 1, {"Edit Heading"}); // the attribute row
    ASSERT_TRUE(E->HeadingEditorActive());
    EXPECT_TRUE(E->HeadingEditor()->Visible());
    E->HeadingEditor()->SetText(c.Text);
    // Return commits the text and both closes and hides the editor.
    SendKey(E->HeadingEditor(), VK_RETURN);
    EXPECT_FALSE(E->HeadingEditorActive());
    EXPECT_FALSE(E->HeadingEditor()->Visible());
    EXPECT_EQ(E->Data->GetColAttrib(2), c.Stored) << c.Text;
    EXPECT_EQ(Ev.Attrib, c.Text == "abc" ? 0 : 1) << c.Text;
  }
  // The row attribute, shown in the editor first.
  E->SetRowAttrib(3, 9);
  // The editor opens holding the current attribute, placed 30 pixels right of and 5 pixels below
  // the cell's top-left corner.
  PickHeading(1, 3 + RowOff(), {"Edit Heading"});
  EXPECT_EQ(E->HeadingEditor()->Text(), "9");
  const TRect cell = E->CellRect(1, 3 + RowOff());
  EXPECT_EQ(E->HeadingEditor()->Left(), cell.Left + 30);
  EXPECT_EQ(E->HeadingEditor()->Top(), cell.Top + 5);
  E->HeadingEditor()->SetText("1000");
  SendKey(E->HeadingEditor(), VK_RETURN);
  EXPECT_EQ(E->RowAttrib(3), 255);
}

TEST_F(NTabEdMenus, NameEditor) {
  PickHeading(2 + ColOff(), 0, {"Edit Heading"});
  EXPECT_EQ(E->HeadingEditor()->Text(), "C-2");
  // Clicks on the grid are ignored while the editor is open.
  const TRect other = E->CellRect(1 + ColOff(), 3);
  const TGridRect sel = E->Selection();
  // While the heading editor is open, a left click elsewhere on the grid leaves the selection
  // unchanged.
  SendClick(E, other.Left + 3, other.Top + 3);
  EXPECT_EQ(E->Selection(), sel);
  Ev = EventCounts();
  // Names are cut to 50 characters, counting the two-byte letter as one, so "nnn" is dropped. One
  // commit raises Heading twice.
  E->HeadingEditor()->SetText(std::string(49, 'n') + "\xC3\xA4" + "nnn");
  SendKey(E->HeadingEditor(), VK_RETURN);
  EXPECT_EQ(E->ColName(2), std::string(49, 'n') + "\xC3\xA4");
  EXPECT_EQ(Ev.Heading, 2);
  // Escape drops the text.
  PickHeading(0, 1 + RowOff(), {"Edit Heading"});
  EXPECT_EQ(E->HeadingEditor()->Text(), "R-1");
  E->HeadingEditor()->SetText("gone");
  SendKey(E->HeadingEditor(), VK_ESCAPE);
  EXPECT_FALSE(E->HeadingEditorActive());
  EXPECT_EQ(E->RowName(1), "R-1");
  // Nothing on the fixed corner.
  E->PopupMenuClickChangeID(nullptr); // the clicked cell is still row 1's name
  EXPECT_TRUE(E->HeadingEditorActive());
  SendKey(E->HeadingEditor(), VK_ESCAPE);
}

TEST_F(NTabEdMenus, CommentEditor) {
  E->SetComment("old");
  // A right click on the corner opens the comment editor directly and no menu is asked.
  RightClickGrid(0, 0);
  ASSERT_TRUE(E->CommentEditorActive());
  TMemo *m = E->CommentEditor();
  EXPECT_TRUE(m->Visible());
  EXPECT_EQ(m->Text(), "old");
  // The memo starts at the right edge of column 0, ends 20 pixels short of the editor's right
  // edge, and is 80 pixels tall. The corner cell is painted in the memo's colour.
  EXPECT_EQ(m->Left(), E->ColWidths(0));
  EXPECT_EQ(m->Width(), E->Width() - E->ColWidths(0) - 20);
  EXPECT_EQ(m->Height(), 80);
  EXPECT_EQ(m->Color(), TColor(0x808000));
  const TRect corner0 = E->CellRect(0, 0);
  EXPECT_EQ(ControlPixel(E, corner0.Right - 3, corner0.Bottom - 3), TColor(0x808000));
  WriteSnapshot(E, "ntabed_comment");
  Ev = EventCounts();
  m->SetText("first line\nsecond");
  // Return commits the text and raises Change once.
  SendKey(m, VK_RETURN);
  EXPECT_FALSE(E->CommentEditorActive());
  EXPECT_FALSE(m->Visible());
  // The table itself drops the line break.
  EXPECT_EQ(E->Data->Comment(), "first linesecond");
  EXPECT_EQ(Ev.Change, 1);
  // A click on the corner closes it unsaved.
  RightClickGrid(0, 0);
  m->SetText("dropped");
  const TRect corner = E->CellRect(0, 0);
  // A left click on the corner closes the comment editor without storing "dropped".
  SendClick(E, corner.Left + 3, corner.Top + 3);
  EXPECT_FALSE(E->CommentEditorActive());
  EXPECT_EQ(E->Data->Comment(), "first linesecond");
  // Not while comment editing is off.
  E->SetCommentEditingAllowed(false);
  RightClickGrid(0, 0);
  EXPECT_FALSE(E->CommentEditorActive());
}

TEST_F(NTabEdMenus, SnapshotWithMarksAndSelection) {
  // A 4 x 4 table. The values c * 1.5 + r make each cell's value distinct.
  E->SetNrOfColumns(4);
  for (int32_t c = 1; c <= 4; ++c)
    for (int32_t r = 1; r <= 4; ++r)
      E->SetElem(c, r, c * 1.5 + r);
  Select(1, 1, 4, 4);
  // With all sixteen cells selected, Row marks every row. The later steps then unmark A and mark B
  // in (2..3, 2..3) and toggle empty in (3..4, 3..4).
  Pick(1, 1, {"Mark as type A", "Row"}); // all four rows
  Select(2, 2, 3, 3);
  Pick(2, 2, {"Unmark type A", "Range"});
  Pick(2, 2, {"Mark as type B", "Range"});
  Select(3, 3, 4, 4);
  Pick(3, 3, {"Toggle Empty State"});
  E->Paint();
  WriteSnapshot(E, "ntabed_commands", 2);
  const TRect marked = E->CellRect(1 + ColOff(), 1);
  // Counts pixels of cell (1, 1)'s grid rectangle that show ColorMarkedA. More than five is taken
  // as proof that the mark colour is drawn.
  int red = 0;
  for (int32_t y = marked.Top; y < marked.Bottom; ++y)
    for (int32_t x = marked.Left; x < marked.Right; ++x)
      red += ControlPixel(E, x, y) == E->ColorMarkedA();
  EXPECT_GT(red, 5);
  // The last selection (3..4, 3..4) covers this cell, so its bottom-right corner shows the
  // range-selection background.
  const TRect sel = E->CellRect(4 + ColOff(), 3);
  EXPECT_EQ(ControlPixel(E, sel.Right - 2, sel.Bottom - 2), E->ColorRangeSelBG());
}

TEST(NTabEdResources, GlyphsLoadAndUnknownNamesRaise) {
  // Resource names are matched regardless of case, so "emptybox" loads the same 16 x 16 glyph.
  for (const char *name : {"CHECKEDBOX", "EMPTYBOX", "emptybox"}) {
    TBitmap b;
    b.LoadFromResourceName(name);
    EXPECT_EQ(b.Width(), 16) << name;
    EXPECT_EQ(b.Height(), 16) << name;
  }
  TBitmap b;
  try {
    b.LoadFromResourceName("NOSUCHBOX");
    FAIL() << "no error";
  } catch (const EResNotFound &e) {
    EXPECT_STREQ(e.what(), "Resource NOSUCHBOX not found");
  }
}

} // namespace
