// The report list demonstration, driven through its form's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "demo_testing.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"
#include "ureplist.h"

namespace zyr {
namespace {

namespace fs = std::filesystem;
using demo_testing::CountPixels;

class RowsheetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test starts from a fresh scratch directory and one shown form; `TearDown` deletes both,
    // so no file or form carries over between tests.
    Dir = demo_testing::ScratchDir("rowsheet");
    F = NewForm();
  }
  void TearDown() override {
    // `Forms` owns every form `NewForm` made, including `F` and any second form a test opens.
    // Forms are created with a null owner, so nothing else deletes them.
    for (TForm1 *f : Forms)
      delete f;
    // Removes the scratch directory with everything the tests saved into it, such as data.xml and
    // again.xml.
    fs::remove_all(Dir);
  }
  // A form as the program starts it: read from its document (which loads
  // it) and shown.
  TForm1 *NewForm() {
    // A null owner leaves deletion to `TearDown` through `Forms`.
    auto *f = new TForm1(nullptr);
    ShowAndActivate(f);
    Forms.push_back(f);
    return f;
  }
  // Joins a bare file name onto the scratch directory, so "data.txt" becomes `Dir`/data.txt.
  std::string Path(const std::string &Name) const { return (Dir / Name).string(); }
  // Reads data rows 1 to `NrOfRows()` of the 1-based column `Col`, top to bottom as currently
  // shown. The vector is empty when the list has no rows.
  std::vector<std::string> Column(TForm1 *f, int32_t Col) const {
    std::vector<std::string> v;
    for (int32_t r = 1; r <= f->RL1->NrOfRows(); ++r)
      v.push_back(f->RL1->Elem(Col, r));
    return v;
  }
  // The centre of a cell of the list (data column, grid row).
  TPoint CellCentre(int32_t Col, int32_t GridRow) const {
    // `CellRect` is given `Col - 1` while the grid row passes unchanged. Grid row 0 is the header
    // row (see the sort test), and data rows follow the head rows. Integer division rounds down,
    // e.g. Left 10 and Right 71 give X 40.
    const TRect r = F->RL1->CellRect(Col - 1, GridRow);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  fs::path Dir;
  TForm1 *F = nullptr;
  std::vector<TForm1 *> Forms;
  // Holds queued answers for the colour, file and message dialogs, and records what each dialog
  // was asked. `Pending()` of 0 means every queued answer was used.
  TScriptedDialogs Dialogs;
};

// The reference-to-array parameter fixes the table size at 20 at compile time. Entries are
// compared by content, not by pointer.
bool inTable(const char *const (&Table)[20], const std::string &S) {
  return std::any_of(std::begin(Table), std::end(Table), [&](const char *t) { return S == t; });
}

// Every row: its number, entries of the four tables, a date of the range.
void expectSampleRows(TReportListView *RL, int32_t From, int32_t To) {
  for (int32_t r = From; r <= To; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    // Column 1 must be the row number as text, e.g. row 7 holds "7".
    EXPECT_EQ(RL->Elem(1, r), std::to_string(r));
    EXPECT_TRUE(inTable(SampleFirstNames, RL->Elem(2, r)));
    EXPECT_TRUE(inTable(SampleLastNames, RL->Elem(3, r)));
    EXPECT_TRUE(inTable(SampleCities, RL->Elem(4, r)));
    EXPECT_TRUE(inTable(SampleCountries, RL->Elem(5, r)));
    const std::string d = RL->Elem(6, r);
    // `ASSERT` returns from `expectSampleRows` itself, so rows after a malformed date go
    // unchecked.
    ASSERT_EQ(d.size(), 10u) << d;
    // Plain string comparison orders these dates correctly only because the length is fixed at 10
    // and fields are zero-padded, e.g. "1995-07-03" falls between the bounds.
    EXPECT_GE(d, "1990-01-01");
    EXPECT_LE(d, "2009-12-28");
    // Characters 8-9 are the day and 5-6 the month.
    EXPECT_LE(std::stoi(d.substr(8, 2)), 28);
    EXPECT_GE(std::stoi(d.substr(5, 2)), 1);
    EXPECT_LE(std::stoi(d.substr(5, 2)), 12);
  }
}

// Each of the four tables must hold 20 non-empty, distinct entries, none longer than its limit in
// bytes: 10, 12, 20 and 20.
TEST(RowsheetTables, EntriesKeepTheirLengthLimits) {
  const struct {
    // The arrays decay to pointers here, so the loop below relies on each table having exactly 20
    // entries.
    const char *const *Table;
    size_t MaxLength;
  } tables[] = {{SampleFirstNames, 10}, {SampleLastNames, 12}, {SampleCities, 20},
                {SampleCountries, 20}};
  for (const auto &t : tables) {
    std::set<std::string> distinct;
    for (int i = 0; i < 20; ++i) {
      const std::string s = t.Table[i];
      EXPECT_FALSE(s.empty());
      EXPECT_LE(s.size(), t.MaxLength) << s;
      distinct.insert(s);
    }
    // A duplicate collapses in the set, leaving fewer than 20.
    EXPECT_EQ(distinct.size(), 20u);
  }
}

TEST_F(RowsheetTest, StartShowsTwentyFiveNumberedRowsInSixColumns) {
  EXPECT_EQ(F->Caption(), "Report List View");
  EXPECT_EQ(F->ClientWidth(), 838);
  EXPECT_EQ(F->ClientHeight(), 503);
  ASSERT_EQ(F->RL1->NrOfRows(), 25);
  ASSERT_EQ(F->RL1->NrOfColumns(), 6);
  const char *heads[6] = {"Cust.No.", "First Name", "Last Name", "City", "Country",
                          "Expiration Date"};
  for (int32_t c = 1; c <= 6; ++c)
    EXPECT_EQ(F->RL1->Header(c), heads[c - 1]);
  EXPECT_EQ(F->RL1->ColumnFormat(1), "[i][60]0001");
  EXPECT_EQ(F->RL1->ColumnFormat(5), "[l][200]$request$");
  EXPECT_EQ(F->RL1->ColumnFormat(6), "[dyyyy-MM-dd][120]");
  expectSampleRows(F->RL1, 1, 25);
  // The selectors show the list's colours.
  EXPECT_EQ(F->CSText->SelColor(), F->RL1->ColorText());
  EXPECT_EQ(F->CSBkg1->SelColor(), clWhite);
  EXPECT_EQ(F->CSBkg2->SelColor(), TColor(0xEAECE3));
  demo_testing::WriteSnapshot(F, "rowsheet_start");
}

TEST_F(RowsheetTest, RowsAlternateTheTwoBackgroundsAndFollowTheSelectors) {
  // Row pattern 1: normal and shaded rows take turns.
  EXPECT_GT(CountPixels(F->RL1, TColor(0xEAECE3)), 2000);
  EXPECT_GT(CountPixels(F->RL1, clWhite), 2000);
  F->CSBkg2->SetSelColor(clYellow);
  // The test calls the change handler itself after setting the selector.
  F->CSBkg2Change(F->CSBkg2);
  EXPECT_EQ(F->RL1->ColorBkgdShaded(), clYellow);
  EXPECT_GT(CountPixels(F->RL1, clYellow), 2000);
  // No pixel of the old shade left shows every shaded row was repainted, not only some.
  EXPECT_EQ(CountPixels(F->RL1, TColor(0xEAECE3)), 0);
  // Pattern 0: no shaded rows.
  F->SBarRowPat->SetPosition(0);
  EXPECT_EQ(F->RL1->RowColPattern(), 0);
  EXPECT_EQ(CountPixels(F->RL1, clYellow), 0);
}

TEST_F(RowsheetTest, ColourSelectorsSetTheListColours) {
  // Pairs each selector with its form handler and the list getter it should change, through member
  // pointers. The loop sets teal, calls the handler via `->*`, and reads the colour back.
  struct Case {
    TColSel *Sel;
    void (TForm1::*Handler)(TObject *);
    TColor (TReportListView::*Get)() const;
  } cases[] = {{F->CSText, &TForm1::CSTextChange, &TReportListView::ColorText},
               {F->CSBkg1, &TForm1::CSBkg1Change, &TReportListView::ColorBkgdNormal},
               {F->CSBkg2, &TForm1::CSBkg2Change, &TReportListView::ColorBkgdShaded}};
  for (const Case &c : cases) {
    c.Sel->SetSelColor(clTeal);
    (F->*c.Handler)(c.Sel);
    EXPECT_EQ((F->RL1->*c.Get)(), clTeal) << c.Sel->Name();
  }
}

TEST_F(RowsheetTest, ColourDialogButtonsSetSelectorAndList) {
  // Each queued answer is consumed by the next colour dialog. `SpeedButton1` drives the normal
  // background and `SpeedButton2` the shaded one.
  Dialogs.AcceptColor(clAqua);
  SendClick(F->SpeedButton1, 5, 5);
  EXPECT_EQ(F->CSBkg1->SelColor(), clAqua);
  EXPECT_EQ(F->RL1->ColorBkgdNormal(), clAqua);
  Dialogs.AcceptColor(clFuchsia);
  SendClick(F->SpeedButton2, 5, 5);
  EXPECT_EQ(F->CSBkg2->SelColor(), clFuchsia);
  EXPECT_EQ(F->RL1->ColorBkgdShaded(), clFuchsia);
  // Cancelled: nothing changes.
  Dialogs.CancelColor();
  SendClick(F->SpeedButton1, 5, 5);
  EXPECT_EQ(F->RL1->ColorBkgdNormal(), clAqua);
  EXPECT_EQ(Dialogs.Pending(), 0);
}

TEST_F(RowsheetTest, AddCustomersAppendsNumberedRows) {
  // Each click appends 100 rows, 25 → 125 → 225. The second check covers only rows 126 to 225,
  // showing numbering continues.
  SendClick(F->BButAddRow, 10, 10);
  ASSERT_EQ(F->RL1->NrOfRows(), 125);
  expectSampleRows(F->RL1, 1, 125);
  SendClick(F->BButAddRow, 10, 10);
  ASSERT_EQ(F->RL1->NrOfRows(), 225);
  expectSampleRows(F->RL1, 126, 225);
}

TEST_F(RowsheetTest, HeaderClickSortsAndUnsortRestoresTheOrder) {
  const auto before = Column(F, 1);
  const auto cities = Column(F, 4);
  // Grid row 0 of column 4 is the City header.
  const TPoint h = CellCentre(4, 0);
  SendClick(F->RL1, h.X, h.Y);
  EXPECT_EQ(F->RL1->LastSortColumn(), 4);
  const auto sorted = Column(F, 4);
  // Either direction counts as sorted.
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()) ||
              std::is_sorted(sorted.rbegin(), sorted.rend()));
  // If sorting left the order unchanged, the unsort checks below would prove nothing.
  ASSERT_NE(Column(F, 1), before) << "the sample rows happened to be sorted by city";
  SendClick(F->BButUnsort, 10, 10);
  EXPECT_EQ(Column(F, 1), before);
  EXPECT_EQ(Column(F, 4), cities);
}

TEST_F(RowsheetTest, CheckedColumnButtonSwitchesColumnOne) {
  // Each click toggles the button, and the list's check-box column follows it.
  SendClick(F->SBCheckedCol1, 10, 10);
  EXPECT_TRUE(F->SBCheckedCol1->Down());
  EXPECT_TRUE(F->RL1->IsCheckedColumn(1));
  SendClick(F->SBCheckedCol1, 10, 10);
  EXPECT_FALSE(F->SBCheckedCol1->Down());
  EXPECT_FALSE(F->RL1->IsCheckedColumn(1));
}

TEST_F(RowsheetTest, GridLineBoxesSwitchTheGridOptions) {
  EXPECT_FALSE(F->RL1->Options().Contains(goVertLine));
  EXPECT_FALSE(F->RL1->Options().Contains(goHorzLine));
  // One box is switched by a mouse click and the others by `SetChecked`; both paths must update
  // the grid options. Row selection stays on throughout.
  SendClick(F->CBVertLines, 5, 8);
  EXPECT_TRUE(F->CBVertLines->Checked());
  EXPECT_TRUE(F->RL1->Options().Contains(goVertLine));
  F->CBHorzLines->SetChecked(true);
  EXPECT_TRUE(F->RL1->Options().Contains(goHorzLine));
  F->CBVertLines->SetChecked(false);
  EXPECT_FALSE(F->RL1->Options().Contains(goVertLine));
  EXPECT_TRUE(F->RL1->Options().Contains(goHorzLine));
  EXPECT_TRUE(F->RL1->Options().Contains(goRowSelect));
}

TEST_F(RowsheetTest, SavingUnderTxtNameWritesXmlThatLoadsBack) {
  SendClick(F->SBCheckedCol1, 10, 10);
  // Row 3 checked and row 4 unchecked must both survive the round trip.
  F->RL1->SetElemChecked(1, 3, true);
  Dialogs.AcceptFile(Path("data.txt"));
  SendClick(F->ButStoreXML, 10, 10);
  EXPECT_EQ(Dialogs.Last(dkSaveDialog).Filter, "XML Files|*.xml");
  // Saving under a .txt name writes a file with the .xml extension and no .txt file.
  EXPECT_TRUE(fs::exists(Dir / "data.xml"));
  EXPECT_FALSE(fs::exists(Dir / "data.txt"));

  TForm1 *G = NewForm(); // other random rows, no check-box column
  ASSERT_FALSE(G->RL1->IsCheckedColumn(1));
  Dialogs.AcceptFile(Path("data.xml"));
  SendClick(G->BButLoadXML, 10, 10);
  // No message dialog means the load succeeded.
  EXPECT_EQ(Dialogs.AskedCount(dkMessageDlg), 0);
  ASSERT_EQ(G->RL1->NrOfRows(), 25);
  for (int32_t c = 1; c <= 6; ++c) {
    EXPECT_EQ(G->RL1->Header(c), F->RL1->Header(c));
    EXPECT_EQ(G->RL1->ColumnFormat(c), F->RL1->ColumnFormat(c));
    EXPECT_EQ(Column(G, c), Column(F, c)) << "column " << c;
  }
  EXPECT_TRUE(G->RL1->IsCheckedColumn(1));
  EXPECT_TRUE(G->RL1->ElemChecked(1, 3));
  EXPECT_FALSE(G->RL1->ElemChecked(1, 4));
  EXPECT_TRUE(G->SBCheckedCol1->Down());
}

TEST_F(RowsheetTest, FileWithoutReportListShowsTheMessage) {
  {
    std::ofstream o(Path("other.xml"));
    o << "<?xml version=\"1.0\"?>\n<notes><note>nothing here</note></notes>\n";
  }
  SendClick(F->SBCheckedCol1, 10, 10); // down, column 1 checked
  Dialogs.AcceptFile(Path("other.xml"));
  Dialogs.AnswerMessage(mrOk);
  SendClick(F->BButLoadXML, 10, 10);
  ASSERT_EQ(Dialogs.AskedCount(dkMessageDlg), 1);
  const TDialogRecord &m = Dialogs.Last(dkMessageDlg);
  EXPECT_EQ(m.Text, "could not read report list from selected file");
  EXPECT_EQ(m.DlgType, mtError);
  EXPECT_EQ(m.Buttons, TMsgDlgButtons{mbOK});
  // After the failed load the button must still match the list's column 1, whatever that state is.
  EXPECT_EQ(F->SBCheckedCol1->Down(), F->RL1->IsCheckedColumn(1));
  // Cancelled: no message, the button still matches the list.
  Dialogs.CancelFile();
  SendClick(F->BButLoadXML, 10, 10);
  EXPECT_EQ(Dialogs.AskedCount(dkMessageDlg), 1);
  EXPECT_EQ(F->SBCheckedCol1->Down(), F->RL1->IsCheckedColumn(1));
  EXPECT_EQ(Dialogs.Pending(), 0);
}

TEST_F(RowsheetTest, ShippedCustomerFileLoadsAndWritesBackTheSame) {
  // The fixture lives in the source tree at a path given by the build macro `ZYR_DEMO_SOURCE_DIR`.
  const std::string fixture = std::string(ZYR_DEMO_SOURCE_DIR) + "/rowsheet/data/customers.xml";
  // ZYR_WRITE_DEMO_FIXTURES=1 renews the shipped file from a started form.
  if (std::getenv("ZYR_WRITE_DEMO_FIXTURES") != nullptr) {
    Dialogs.AcceptFile(fixture);
    SendClick(F->ButStoreXML, 10, 10);
    // A new form with its own random rows receives the load. The old `F` stays in `Forms` and is
    // deleted at teardown.
    F = NewForm();
  }
  Dialogs.AcceptFile(fixture);
  SendClick(F->BButLoadXML, 10, 10);
  EXPECT_EQ(Dialogs.AskedCount(dkMessageDlg), 0);
  ASSERT_EQ(F->RL1->NrOfRows(), 25);
  EXPECT_EQ(F->RL1->Header(6), "Expiration Date");
  EXPECT_EQ(F->RL1->ColumnFormat(6), "[dyyyy-MM-dd][120]");
  expectSampleRows(F->RL1, 1, 25);
  // The written file must equal the fixture byte for byte, since both are read in binary mode;
  // line endings and the name "TestRepList" count.
  F->RL1->SaveAsXMLFile(Path("again.xml"), "TestRepList");
  auto slurp = [](const std::string &p) {
    std::ifstream i(p, std::ios::binary);
    std::stringstream s;
    s << i.rdbuf();
    return s.str();
  };
  EXPECT_EQ(slurp(Path("again.xml")), slurp(fixture));
}

TEST_F(RowsheetTest, DoubleClickOpensTheRowEditorBesideTheForm) {
  // Grid rows count the head rows first, so data row 5 sits at `CountHeadRows() + 4`.
  const int32_t gridRow = F->RL1->CountHeadRows() + 4; // data row 5
  const TPoint p = CellCentre(2, gridRow);
  SendClick(F->RL1, p.X, p.Y);
  std::string caption;
  TPoint at;
  // The queued call is expected to run while the row editor is shown. It takes the last form among
  // `RL1`'s components, records its caption and position, then cancels the editor.
  QueueCall([&] {
    for (int i = 0; i < F->RL1->ComponentCount(); ++i)
      if (auto *d = dynamic_cast<TCustomForm *>(F->RL1->Components(i))) {
        caption = d->Caption();
        at = TPoint(d->Left(), d->Top());
      }
    F->RL1->EdRowCancelClick(nullptr);
  });
  SendDblClick(F->RL1, p.X, p.Y);
  EXPECT_EQ(caption, "Editing Row 5");
  // The editor sits 100 pixels right of the form's left edge and 70 below the cell top, measured
  // from the form's top. For example, form top 200 and cell top 95 give 365.
  EXPECT_EQ(at.X, F->Left() + 100);
  EXPECT_EQ(at.Y, F->Top() + F->RL1->CellRect(2, gridRow).Top + 70);
  // Cancelling leaves the row's data as it was.
  EXPECT_EQ(F->RL1->Elem(1, 5), "5");
}

TEST_F(RowsheetTest, ExitClosesTheForm) {
  ASSERT_TRUE(F->Visible());
  // Exit only hides the form; `TearDown` still deletes it.
  SendClick(F->BButExit, 10, 10);
  EXPECT_FALSE(F->Visible());
}

// Every caption shows whole in the desktop's smoothed font.
// At the form's own size every column header shows whole: the list cuts a
// header to "..." when it is wider than its column less 9 pixels of margin.
TEST_F(RowsheetTest, ColumnHeadersFitTheirColumns) {
  // Measuring on a bitmap canvas with the list's font gives the width the list draws the header
  // at.
  TBitmap bmp;
  bmp.Canvas()->SetFont(F->RL1->Font());
  for (int32_t c = 1; c <= 6; ++c) {
    const std::string h = F->RL1->Header(c);
    // For example, a column 120 wide allows a header up to 111 pixels.
    EXPECT_LE(bmp.Canvas()->TextWidth(h), F->RL1->ColWidths(c) - 9) << h;
  }
}

TEST_F(RowsheetTest, CaptionsFitTheirControls) {
  // An empty vector means no caption was clipped; on failure gtest prints the clipped ones.
  EXPECT_EQ(demo_testing::ClippedCaptions(F), std::vector<std::string>());
}

} // namespace
} // namespace zyr
