// The report list's content model: cells, check marks, rows, sorting,
// copying, clipboard text, column formats and their default values.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "platform/ZYP_Clipbrd.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;

namespace {

// "text/attribute" of column 1 for every row in display order.
std::vector<std::string> shown(const TRLData &d, int32_t col = 1) {
  // Row attributes print as numbers; the SortedList fixture shows rlaSelected as 128 and
  // rlaDisabled as 64.
  std::vector<std::string> v;
  // Rows run from 1 to NrOfRows in display order, and Strings->RowAttrib takes the same display
  // row.
  for (int32_t r = 1; r <= d.NrOfRows(); ++r)
    v.push_back(d.Elem(col, r) + "/" + std::to_string(d.Strings->RowAttrib(r)));
  return v;
}

// A list of the given columns holding the rows given as texts of columns 1.. .
void fill(TRLData &d, int32_t cols, const std::vector<std::vector<std::string>> &rows) {
  // The size is set first because SetElem ignores cells outside the table.
  d.SetNrCols(cols);
  d.SetNrRows(int32_t(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      d.SetElem(int32_t(c + 1), int32_t(r + 1), rows[r][c]);
}

TEST(RLData, NewListAndSizes) {
  TRLData d(nullptr);
  EXPECT_EQ(d.NrOfColumns(), 1);
  EXPECT_EQ(d.NrOfRows(), 0);
  // A new list has one column named "C-1", no rows, no sort column (−1) and ascending order
  // recorded.
  EXPECT_EQ(d.Header(1), "C-1");
  EXPECT_EQ(d.CommonHeader(), "Zyr Report Listview");
  EXPECT_EQ(d.LastSortColumn(), -1);
  EXPECT_TRUE(d.LastSortOrder());
  // The column count is held at 1 or more and the row count at 0 or more.
  d.SetNrCols(0);
  EXPECT_EQ(d.NrOfColumns(), 1);
  d.SetNrRows(-5);
  EXPECT_EQ(d.NrOfRows(), 0);

  d.SetNrCols(2);
  d.SetColName(1, "Alpha");
  d.SetColumnFormat(2, "[i]5");
  // Growing keeps existing names and formats; new columns get "C-<n>" and an empty format, and a
  // column beyond the count has an empty header.
  d.SetNrCols(4);
  EXPECT_EQ(d.Header(1), "Alpha");
  EXPECT_EQ(d.Header(2), "C-2");
  EXPECT_EQ(d.ColumnFormat(2), "[i]5");
  EXPECT_EQ(d.Header(3), "C-3");
  EXPECT_EQ(d.Header(4), "C-4");
  EXPECT_EQ(d.ColumnFormat(4), "");
  EXPECT_EQ(d.Header(5), "");
  EXPECT_EQ(d.FeedbkNumCells(), 5); // max(rows, 1) x (columns + 1)

  // Names keep at most 50 characters.
  d.SetColName(1, std::string(60, 'n'));
  EXPECT_EQ(d.Header(1), std::string(50, 'n'));
  // Names are cut by characters, never inside one.
  d.SetColName(1, std::string(49, 'n') + "\xC3\xA4\xC3\xB6");
  // 49 letters plus one two-byte character make 50 characters, so the second two-byte character is
  // dropped whole.
  EXPECT_EQ(d.Header(1), std::string(49, 'n') + "\xC3\xA4");
  // Formats keep at most 80 bytes of the 90 given.
  d.SetColumnFormat(1, std::string(90, 'f'));
  EXPECT_EQ(d.ColumnFormat(1).size(), 80u);

  d.SetNrRows(3);
  // Column 0 stores text like any other column but is never a check column.
  d.SetElem(0, 2, "hidden");
  EXPECT_EQ(d.Elem(0, 2), "hidden");
  EXPECT_FALSE(d.IsCheckedColumn(0));
  // Writes outside the table are ignored and reads there return "", and the store does not grow.
  d.SetElem(1, 4, "outside");
  d.SetElem(5, 1, "outside");
  EXPECT_EQ(d.Elem(1, 4), "");
  EXPECT_EQ(d.Elem(5, 1), "");
  EXPECT_EQ(d.Strings->NrOfRows(), 3);

  // Down to 0 rows and back: the returning rows are empty.
  d.SetElem(1, 1, "x");
  d.Strings->SetRowAttrib(1, 0x80);
  // Row attributes are cleared along with the texts.
  d.SetNrRows(0);
  d.SetNrRows(2);
  EXPECT_EQ(d.Elem(1, 1), "");
  EXPECT_EQ(d.Strings->RowAttrib(1), 0);
}

// Column 0 counts too: (3 + 1) columns × 2^29 rows = 2^31 cells.
TEST(RLData, TableBeyondTheCellLimitIsRefused) {
  TRLData d(nullptr);
  d.SetNrCols(3);
  d.SetNrRows(2);
  // 4 x 2^29 cells exceed 2^31-1.
  EXPECT_THROW(d.SetNrRows(1 << 29), EZYRRLDataError);
  // A refused resize leaves rows, columns and names as they were.
  EXPECT_EQ(d.NrOfRows(), 2);
  // (2^30 + 1) columns × 2 rows exceeds the limit as well.
  EXPECT_THROW(d.SetNrCols(1 << 30), EZYRRLDataError);
  EXPECT_EQ(d.NrOfColumns(), 3);
  EXPECT_EQ(d.Header(3), "C-3");
}

// In a check column the stored text gets one leading mark character, ' ' when unchecked and 'X'
// when checked, and Elem returns the text without it.
TEST(RLData, CheckModeStoresACheckCharacter) {
  TRLData d(nullptr);
  fill(d, 2, {{"a", "abc"}, {"b", ""}});
  d.SetColCheckMode(2, cmBox);
  EXPECT_EQ(d.Strings->Elem(2, 1), " abc");
  EXPECT_EQ(d.Strings->Elem(2, 2), ""); // empty stays empty
  EXPECT_EQ(d.Elem(2, 1), "abc");
  EXPECT_FALSE(d.ElemChecked(2, 1));
  d.SetElemChecked(2, 1, true);
  EXPECT_EQ(d.Strings->Elem(2, 1), "Xabc");
  EXPECT_TRUE(d.ElemChecked(2, 1));
  // SetElem replaces only the text after the mark.
  d.SetElem(2, 1, "new");
  EXPECT_EQ(d.Strings->Elem(2, 1), "Xnew"); // the mark stays
  d.SetElemChecked(2, 2, true);
  // Checking an empty cell stores the mark alone, which Elem shows as "".
  EXPECT_EQ(d.Strings->Elem(2, 2), "X");
  EXPECT_EQ(d.Elem(2, 2), "");
  EXPECT_EQ(d.CountCheckedElemsInCol(2), 2);
  EXPECT_EQ(d.CountCheckedElemsInRow(1), 1);
  EXPECT_EQ(d.FirstCheckedElemInRow(1), 2);
  // Row 3 does not exist, so FirstCheckedElemInRow gives 0 there.
  EXPECT_EQ(d.FirstCheckedElemInRow(3), 0);
  EXPECT_FALSE(d.ElemChecked(1, 1));
  d.SetElemChecked(1, 1, true); // no check column: nothing
  EXPECT_EQ(d.Strings->Elem(1, 1), "a");
  // Switching back to cmNone strips the mark character from every cell.
  d.SetColCheckMode(2, cmNone);
  EXPECT_EQ(d.Strings->Elem(2, 1), "new");
  EXPECT_EQ(d.Elem(2, 2), "");
  EXPECT_EQ(d.CountCheckedElemsInCol(2), 0);

  // SetCheckedCol with true switches to cmBox, and IsCheckedColumn is true for cmBox only, not for
  // cmRadio.
  d.SetCheckedCol(1, true);
  EXPECT_EQ(d.ColumnCheckMode(1), cmBox);
  EXPECT_TRUE(d.IsCheckedColumn(1));
  d.SetColCheckMode(1, cmRadio);
  EXPECT_FALSE(d.IsCheckedColumn(1));
}

// The mark characters are added and removed with OnChange held back; the handler fires again on
// the next ordinary write.
TEST(RLData, CheckModeChangesFireNoChangeEvent) {
  TRLData d(nullptr);
  fill(d, 1, {{"a"}, {"b"}});
  int changes = 0;
  d.Strings->OnChange = [&](TObject *) { ++changes; };
  d.SetColCheckMode(1, cmBox);
  d.SetColCheckMode(1, cmNone);
  EXPECT_EQ(changes, 0);
  d.SetElem(1, 1, "c");
  EXPECT_EQ(changes, 1); // and the handler is back
}

TEST(RLData, RadioColumnKeepsOneMark) {
  TRLData d(nullptr);
  fill(d, 1, {{"r1"}, {"r2"}, {"r3"}, {"r4"}, {"r5"}, {"r6"}});
  d.SetColCheckMode(1, cmRadio);
  d.SetElemChecked(1, 3, true);
  // Checking row 5 unchecks row 3, whose text stays.
  d.SetElemChecked(1, 5, true);
  EXPECT_EQ(d.CountCheckedElemsInCol(1), 1);
  EXPECT_EQ(d.FirstCheckedElemInCol(1), 5);
  EXPECT_FALSE(d.ElemChecked(1, 3));
  EXPECT_EQ(d.Elem(1, 3), "r3");

  // cmBox -> cmRadio clears every mark; cmRadio -> cmBox keeps them.
  d.SetColCheckMode(1, cmBox);
  EXPECT_TRUE(d.ElemChecked(1, 5));
  d.SetElemChecked(1, 2, true);
  d.SetColCheckMode(1, cmRadio);
  EXPECT_EQ(d.CountCheckedElemsInCol(1), 0);
  EXPECT_EQ(d.Elem(1, 2), "r2");
}

TEST(RLData, SetAndInvertAllCheckmarks) {
  // Starting from rows 1 and 3 checked in a column of the mode, with row 2
  // disabled: the marks of rows 1..4 after the operation.
  struct Case {
    const char *What;
    TCheckMode Mode;
    int Op; // 0 set all true, 1 set all false, 2 invert, 3 set true enabled only, 4 invert enabled only
    std::string Marks;
  };
  // Row 2 is disabled: "X-XX" sets every row but 2, and "---X" inverts rows 1, 3 and 4 only. In
  // radio mode only row 3 is marked to start with, and set-all and invert leave it so.
  const Case cases[] = {
      {"box set", cmBox, 0, "XXXX"},
      {"box clear", cmBox, 1, "----"},
      {"box invert", cmBox, 2, "-X-X"},
      {"box set enabled", cmBox, 3, "X-XX"},
      {"box invert enabled", cmBox, 4, "---X"},
      {"radio set does nothing", cmRadio, 0, "--X-"},
      {"radio clear", cmRadio, 1, "----"},
      {"radio invert does nothing", cmRadio, 2, "--X-"},
      {"none set does nothing", cmNone, 0, "----"},
      {"none clear does nothing", cmNone, 1, "----"},
  };
  for (const Case &k : cases) {
    TRLData d(nullptr);
    fill(d, 1, {{"a"}, {"b"}, {"c"}, {""}});
    d.Strings->SetRowAttrib(2, rlaDisabled);
    // Marks can only be set in a check column, so the cmNone cases set them in box mode and then
    // switch to cmNone, which strips them again.
    d.SetColCheckMode(1, k.Mode == cmNone ? cmBox : k.Mode);
    d.SetElemChecked(1, 1, true);
    d.SetElemChecked(1, 3, true); // a radio column keeps only this one
    if (k.Mode == cmNone)
      d.SetColCheckMode(1, cmNone);
    // before holds the stored texts, mark characters included.
    const std::vector<std::string> before = {d.Strings->Elem(1, 1), d.Strings->Elem(1, 2),
                                             d.Strings->Elem(1, 3), d.Strings->Elem(1, 4)};
    switch (k.Op) {
    case 0: d.SetAllCheckmarksOfCol(1, true); break;
    case 1: d.SetAllCheckmarksOfCol(1, false); break;
    case 2: d.InvertAllCheckmarksOfCol(1); break;
    case 3: d.SetAllCheckmarksOfColIntern(1, true, true); break;
    case 4: d.InvertAllCheckmarksOfColIntern(1, true); break;
    }
    std::string marks;
    for (int32_t r = 1; r <= 4; ++r)
      marks += d.ElemChecked(1, r) ? 'X' : '-';
    EXPECT_EQ(marks, k.Marks) << k.What;
    if (k.Mode == cmNone) {
      for (int32_t r = 1; r <= 4; ++r)
        EXPECT_EQ(d.Strings->Elem(1, r), before[size_t(r - 1)]) << k.What;
    } else {
      // Texts survive every operation.
      EXPECT_EQ(d.Elem(1, 1) + d.Elem(1, 2) + d.Elem(1, 3) + d.Elem(1, 4), "abc") << k.What;
    }
  }
}

TEST(RLData, ColumnIndex) {
  TRLData d(nullptr);
  d.SetNrCols(4);
  d.SetColName(1, "Name");
  d.SetColName(2, "Weight");
  d.SetColName(3, "Name");
  d.SetColName(4, "First name");
  // Where several columns match, the highest index wins: "name" matches columns 1 and 3 exactly,
  // case ignored, and gives 3; as a part it also matches "First name" and gives 4. An empty name
  // never matches.
  const struct {
    const char *Head;
    bool Partial;
    int32_t Expected;
  } cases[] = {
      {"name", false, 3}, {"NAME", false, 3}, {"name", true, 4}, {"eig", true, 2},
      {"eig", false, -1}, {"", true, -1},     {"", false, -1},   {"x", true, -1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(d.ColumnIndex(c.Head, c.Partial), c.Expected) << c.Head << " " << c.Partial;
}

// A list of 6 rows sorted by column 1 (display order a, b, c, d, e, f)
// whose displayed rows 2 (b) and 4 (d) are selected, row 5 (e) disabled.
struct SortedList : ::testing::Test {
  // Stored order is e, b, f, d, a, c; Sort(1, 0, true) sorts ascending by column 1 with secondary
  // column 0, and the attributes are then set by display row.
  TRLData d{nullptr};
  void SetUp() override {
    fill(d, 2, {{"e", "5"}, {"b", "2"}, {"f", "6"}, {"d", "4"}, {"a", "1"}, {"c", "3"}});
    d.Sort(1, 0, true);
    d.Strings->SetRowAttrib(2, rlaSelected);
    d.Strings->SetRowAttrib(4, rlaSelected);
    d.Strings->SetRowAttrib(5, rlaDisabled);
    ASSERT_EQ(shown(d), (std::vector<std::string>{"a/0", "b/128", "c/0", "d/128", "e/64", "f/0"}));
  }
};

TEST_F(SortedList, SortRecordsItsArguments) {
  EXPECT_EQ(d.LastSortColumn(), 1);
  EXPECT_TRUE(d.LastSortOrder());
  // Sort(2, 1, false) records column 2, secondary column 1 and descending order, so "f" with "6"
  // comes first.
  d.Sort(2, 1, false);
  EXPECT_EQ(d.LastSortColumn(), 2);
  EXPECT_EQ(d.LastSortColumnSec(), 1);
  EXPECT_FALSE(d.LastSortOrder());
  EXPECT_EQ(d.Elem(1, 1), "f");
  // UnSort resets the sort column to −1 but keeps the last order, and the stored order returns.
  d.UnSort();
  EXPECT_EQ(d.LastSortColumn(), -1);
  EXPECT_FALSE(d.LastSortOrder()); // stays
  EXPECT_EQ(d.Elem(1, 1), "e");    // stored order
}

TEST_F(SortedList, SortKeyHookSeesThisList) {
  TObject *sender = nullptr;
  // Sort by the reversed text of column 2.
  d.OnBeforeSortExchange = [&](TObject *s, const std::string &in, std::string &out) {
    sender = s;
    out = in == "1" ? "z" : in;
  };
  // The hook receives each key and the list as sender; turning "1" into "z" puts row "a" last of
  // the six.
  d.Sort(2, 0, true);
  EXPECT_EQ(sender, &d);
  EXPECT_EQ(d.Elem(1, 6), "a");
}

TEST_F(SortedList, RemoveRowKeepsOrderAndSelection) {
  // Rows are removed by display row, and the rest keep their attributes.
  d.RemoveRow(3);
  EXPECT_EQ(shown(d), (std::vector<std::string>{"a/0", "b/128", "d/128", "e/64", "f/0"}));
  EXPECT_EQ(d.NrOfRows(), 5);
  // Rows 0 and 6 lie outside the five rows left, so nothing changes.
  d.RemoveRow(0);
  d.RemoveRow(6);
  EXPECT_EQ(d.NrOfRows(), 5);
}

TEST_F(SortedList, CopyRowCopiesTextsAndAttribute) {
  d.SetElem(0, 2, "hidden b");
  // CopyRow overwrites display row 6 with row 2's texts, column 0 included, and with its
  // attribute.
  d.CopyRow(2, 6);
  EXPECT_EQ(shown(d), (std::vector<std::string>{"a/0", "b/128", "c/0", "d/128", "e/64", "b/128"}));
  EXPECT_EQ(d.Elem(0, 6), "hidden b");
  EXPECT_EQ(d.Elem(2, 6), "2");
  d.CopyRow(2, 7); // outside: nothing
  EXPECT_EQ(d.NrOfRows(), 6);
}

TEST_F(SortedList, RemoveEmptyRowsDropsRowsWithOnlyAMark) {
  d.SetColCheckMode(2, cmBox);
  // c: a check mark only; e: text in column 0 only; f: blank texts.
  d.SetElem(1, 3, "");
  d.SetElem(2, 3, "");
  d.SetElemChecked(2, 3, true);
  d.SetElem(1, 5, "");
  d.SetElem(2, 5, "");
  d.SetElem(0, 5, "keep");
  d.SetElem(1, 6, "");
  d.SetElem(2, 6, "");
  // A row is dropped when its columns 1.. hold no text; a mark alone does not keep it, but text in
  // column 0 does. Rows c and f go, d moves to row 3 and e to row 4 with its attribute.
  d.RemoveEmptyRows();
  EXPECT_EQ(shown(d), (std::vector<std::string>{"a/0", "b/128", "d/128", "/64"}));
  EXPECT_EQ(d.Elem(0, 4), "keep");
  EXPECT_EQ(d.Elem(2, 3), "4");
  EXPECT_EQ(d.NrOfRows(), 4);
}

TEST(RLData, RemovingTheLastRows) {
  TRLData d(nullptr);
  fill(d, 1, {{"only"}});
  d.Strings->SetRowAttrib(1, rlaSelected);
  // Removing the only row leaves no attribute for a new row to inherit.
  d.RemoveRow(1);
  EXPECT_EQ(d.NrOfRows(), 0);
  d.SetNrRows(1);
  EXPECT_EQ(d.Elem(1, 1), "");
  EXPECT_EQ(d.Strings->RowAttrib(1), 0); // no selection left behind

  fill(d, 2, {{"", ""}, {"", ""}, {"", ""}});
  // Rows of only empty texts all go, down to 0 rows.
  d.RemoveEmptyRows();
  EXPECT_EQ(d.NrOfRows(), 0);
  d.SetNrRows(2);
  EXPECT_EQ(d.Elem(1, 2), "");
}

TEST_F(SortedList, AssignCopiesTheShownList) {
  d.SetColCheckMode(2, cmBox);
  d.SetElemChecked(2, 1, true);
  d.SetColName(1, "Letter");
  d.SetColumnFormat(2, "[i]");
  d.Comment = "remark";
  d.DataID = "id7";
  d.SetCommonHeader("common");
  int srcChanges = 0, dstChanges = 0;
  d.Strings->OnChange = [&](TObject *) { ++srcChanges; };

  TRLData e(nullptr);
  e.Strings->OnChange = [&](TObject *) { ++dstChanges; };
  e.SetNrCols(5);
  // Assign replaces the whole target: its 5 columns become 2, and display order, names, formats,
  // check modes, comment, ID, common header and sort state are copied.
  e.Assign(&d);
  EXPECT_EQ(shown(e), shown(d));
  EXPECT_EQ(shown(e, 2), shown(d, 2));
  EXPECT_EQ(e.NrOfColumns(), 2);
  EXPECT_EQ(e.NrOfRows(), 6);
  EXPECT_EQ(e.Header(1), "Letter");
  EXPECT_EQ(e.ColumnFormat(2), "[i]");
  EXPECT_EQ(e.ColumnCheckMode(2), cmBox);
  EXPECT_TRUE(e.ElemChecked(2, 1));
  EXPECT_EQ(e.Comment, "remark");
  EXPECT_EQ(e.DataID, "id7");
  EXPECT_EQ(e.CommonHeader(), "common");
  EXPECT_EQ(e.LastSortColumn(), 1);
  // 6 rows × (2 columns + column 0) = 18 cells.
  EXPECT_EQ(e.FeedbkNumCells(), 18);

  // The copy's store reports to the copy's handler, not to the source's.
  srcChanges = dstChanges = 0;
  e.SetElem(1, 1, "z");
  EXPECT_EQ(srcChanges, 0);
  EXPECT_EQ(dstChanges, 1);
  EXPECT_EQ(d.Elem(1, 1), "a");

  // Sorting the copy by its own key hook.
  TObject *sender = nullptr;
  e.OnBeforeSortExchange = [&](TObject *s, const std::string &, std::string &) { sender = s; };
  e.Sort(1, 0, false);
  EXPECT_EQ(sender, &e);

  TStringList other;
  // A source that is not a TRLData throws EConvertError.
  EXPECT_THROW(e.Assign(&other), EConvertError);
}

TEST(RLData, AsNumber) {
  TRLData d(nullptr);
  fill(d, 2, {{" 3,5 ", "abc"}, {"", "-2.25"}, {"1e3", " 7"}});
  // The new rows 4..7 start empty.
  d.SetNrRows(7);
  d.SetElem(2, 7, "abc");
  // Blanks are trimmed and a comma is read as the decimal point: " 3,5 " gives 3.5.
  EXPECT_DOUBLE_EQ(double(d.AsNumber(1, 1)), 3.5);
  // An empty cell gives 0, and so does column 9, which is outside the table.
  EXPECT_DOUBLE_EQ(double(d.AsNumber(1, 2)), 0.0);
  EXPECT_DOUBLE_EQ(double(d.AsNumber(2, 2)), -2.25);
  EXPECT_DOUBLE_EQ(double(d.AsNumber(1, 3)), 1000.0);
  EXPECT_DOUBLE_EQ(double(d.AsNumber(9, 1)), 0.0);
  d.SetColCheckMode(2, cmBox);
  d.SetElemChecked(2, 3, true);
  EXPECT_DOUBLE_EQ(double(d.AsNumber(2, 3)), 7.0); // without its check character
  try {
    (void)d.AsNumber(2, 7);
    FAIL() << "no exception";
  } catch (const EZYRDStructError &e) {
    const std::string m = e.Message();
    EXPECT_EQ(m.substr(0, 41), "Class TRLData: invalid numeric string: [2");
    // The message ends with "[col,row]: " and the stored text, so the blank mark character shows
    // as a second space.
    EXPECT_EQ(m.substr(m.size() - 11), "[2,7]:  abc"); // the stored text, check character included
  }
  d.SetColCheckMode(2, cmNone);
  try {
    (void)d.AsNumber(2, 7);
    FAIL() << "no exception";
  } catch (const EZYRDStructError &e) {
    EXPECT_EQ(e.Message(), "Class TRLData: invalid numeric string: [2,7]: abc");
  }
  // A decimal comma locale of the process changes nothing.
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
    EXPECT_DOUBLE_EQ(double(d.AsNumber(1, 1)), 3.5);
    // The locale is set back only when it was changed.
    std::setlocale(LC_NUMERIC, old.c_str());
  }
}

TEST(RLData, FillAndClear) {
  TRLData d(nullptr);
  fill(d, 3, {{"a", "b", "c"}, {"d", "", "f"}});
  d.SetElem(0, 1, "zero");
  d.SetColCheckMode(2, cmBox);
  d.SetElemChecked(2, 1, true);
  // Fill writes the text into every cell of columns 1.. and keeps the marks, so an empty unchecked
  // cell of a check column becomes " q"; column 0 is left alone.
  d.Fill("q");
  EXPECT_EQ(d.Strings->Elem(1, 1), "q");
  EXPECT_EQ(d.Strings->Elem(2, 1), "Xq");
  EXPECT_EQ(d.Strings->Elem(2, 2), " q");
  EXPECT_EQ(d.Elem(0, 1), "zero");
  d.Sort(1, 0, false);
  d.SetColName(1, "n");
  d.SetColumnFormat(1, "[s]");
  // Clear empties every cell, column 0 included, and resets names, formats and check modes, but
  // keeps the row count and the recorded sort column.
  d.Clear();
  EXPECT_EQ(d.Elem(1, 1), "");
  EXPECT_EQ(d.Elem(0, 1), "");
  EXPECT_EQ(d.Header(1), "C-1");
  EXPECT_EQ(d.ColumnFormat(1), "");
  EXPECT_EQ(d.ColumnCheckMode(2), cmNone);
  EXPECT_EQ(d.NrOfRows(), 2);
  EXPECT_EQ(d.LastSortColumn(), 1);
}

TEST(RLData, CopyToClipBoardTexts) {
  TRLData d(nullptr);
  fill(d, 2, {{"a1", "b1"}, {"a2", "b2"}});
  d.SetColName(1, "A");
  d.SetColName(2, "B");
  // With tabs as separator the header line is followed by an empty line, and every line ends with
  // a newline.
  d.CopyToClipBoard(1, 1, 2, 2, true, true);
  EXPECT_EQ(Clipboard()->AsText(), "A\tB\n\na1\tb1\na2\tb2\n");
  // A string argument is put between the cells as the separator.
  d.CopyToClipBoard(1, 2, 2, 2, false, std::string(" | "));
  EXPECT_EQ(Clipboard()->AsText(), "a2 | b2\n");
  // Outside the table: empty texts.
  d.CopyToClipBoard(2, 2, 3, 3, true, std::string(";"));
  EXPECT_EQ(Clipboard()->AsText(), "B;\n\nb2;\n;\n");

  // Fixed width: the widest stored text (check character included) or name
  // of each column, plus one blank.
  d.SetColName(2, "Bcol");
  d.SetElem(1, 2, "xyz1");
  d.SetColCheckMode(2, cmBox);
  d.SetElem(2, 2, "bb");
  d.SetElemChecked(2, 2, true);
  // Column 1 is 4 + 1 = 5 wide from "xyz1", and column 2 is also 5 because "Bcol" beats "Xbb" and
  // " b1", so "b1" is padded to 5.
  d.CopyToClipBoard(1, 1, 2, 2, true, false);
  EXPECT_EQ(Clipboard()->AsText(), "A    Bcol \n\na1   b1   \nxyz1 bb   \n");
  // Without headers column 2 is 3 + 1 = 4 wide, from "Xbb".
  d.CopyToClipBoard(1, 1, 2, 2, false, false);
  EXPECT_EQ(Clipboard()->AsText(), "a1   b1  \nxyz1 bb  \n");

  // A column of 255-character texts is not cut.
  const std::string longText(255, 'L');
  d.SetElem(1, 1, longText);
  d.CopyToClipBoard(1, 1, 1, 1, false, false);
  // The width is 255 characters plus 1 blank.
  EXPECT_EQ(Clipboard()->AsText(), longText + " \n");
  // Widths count characters.
  d.SetElem(1, 1, "\xC3\xA4");
  d.SetElem(1, 2, "ab");
  d.CopyToClipBoard(1, 1, 1, 2, false, false);
  // A two-byte character counts as one, so the width is 2 + 1 = 3 and the one-character cell gets
  // two blanks.
  EXPECT_EQ(Clipboard()->AsText(), "\xC3\xA4  \nab \n");
}

// ---- column formats -------------------------------------------------------------------

TEST(ColumnFormat, Grammar) {
  // A format is "[" type "]", an optional "[" width "]", then the default text. A "#" before the
  // letter marks the column read only; the letter is the first character and the rest are its
  // parameters. A width that is missing, not positive, not a number or too large becomes 200. Text
  // not starting with "[" has no type part, takes letter 's' and is all default, and an unclosed
  // width bracket stays in the default.
  const struct {
    const char *Format;
    bool HasType, ReadOnly;
    char Letter;
    const char *Params;
    int32_t Width;
    const char *Default;
  } cases[] = {
      {"[i][60]0001", true, false, 'i', "", 60, "0001"},
      {"[l][200]$request$", true, false, 'l', "", 200, "$request$"},
      {"[dyyyy-MM-dd][120]", true, false, 'd', "yyyy-MM-dd", 120, ""},
      {"[#s][80]$pwd$8", true, true, 's', "", 80, "$pwd$8"},
      {"[l:5]a|b|c", true, false, 'l', ":5", 200, "a|b|c"},
      {"[c][0]x", true, false, 'c', "", 200, "x"},
      {"[c][-4]x", true, false, 'c', "", 200, "x"},
      {"[c][wide]x", true, false, 'c', "", 200, "x"},
      {"[c][99999999999]x", true, false, 'c', "", 200, "x"},
      {"[s]see [1]", true, false, 's', "", 200, "see [1]"},
      {"plain text", false, false, 's', "", 200, "plain text"},
      {"no]type[", false, false, 's', "", 200, "no]type["},
      {"[]", true, false, 0, "", 200, ""},
      {"[#]x", true, true, 0, "", 200, "x"},
      {"[i][60", true, false, 'i', "", 200, "[60"},
      {"", false, false, 's', "", 200, ""},
  };
  for (const auto &c : cases) {
    const TRLColumnFormat f = ParseColumnFormat(c.Format);
    EXPECT_EQ(f.HasTypePart, c.HasType) << c.Format;
    EXPECT_EQ(f.ReadOnly, c.ReadOnly) << c.Format;
    EXPECT_EQ(f.TypeLetter, c.Letter) << c.Format;
    EXPECT_EQ(f.TypeParams, c.Params) << c.Format;
    EXPECT_EQ(f.Width, c.Width) << c.Format;
    EXPECT_EQ(f.DefaultPart, c.Default) << c.Format;
  }
  const TRLColumnFormat l = ParseColumnFormat("[l:5]a||b");
  // Items splits the default at "|" and keeps inner empty items but drops a trailing one; ":5"
  // gives a drop-down count of 5, and no count gives 0.
  EXPECT_EQ(l.DropDownCount(), 5);
  EXPECT_EQ(l.Items(), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ParseColumnFormat("[c]a|b|").Items(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(ParseColumnFormat("[c]").Items().empty());
  EXPECT_EQ(ParseColumnFormat("[c]").DropDownCount(), 0);
}

TEST(ColumnFormat, DefaultValues) {
  // "rixN", in either case, gives the row number zero-padded to N digits and keeps only the last N
  // when it is longer (1234 → "34"). h pads hexadecimal to at most 8 digits, f gives 2 decimals,
  // and e with N = 0 gives "42". An unknown letter or an empty default gives "".
  const struct {
    const char *Format;
    int32_t Row;
    const char *Expected;
  } cases[] = {
      {"[i][60]rix5", 42, "00042"},
      {"[i]RIX2", 1234, "34"},
      {"[#i][60]rix3", 7, "007"}, // read only: the letter after "#"
      {"[h]rix4", 42, "002A"},
      {"[h]rix12", 42, "0000002A"}, // at most 8 digits
      {"[f]rix2", 42, "42.00"},
      {"[e]rix0", 42, "42"},
      {"[f]3.25", 42, "3.25"},
      {"[i][60]0001", 9, "0001"},
      {"[l]alpha|beta", 1, "alpha"},
      {"[c][90]solo", 1, "solo"},
      {"[dyyyy-MM-dd][120]2024-03-05", 1, "2024-03-05"},
      {"[s][80]hello", 1, "hello"},
      {"plain", 1, "plain"},
      {"[x]whatever", 1, ""},
      {"[i][60]", 1, ""},
      {"", 1, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ColumnFormatDefaultValue(c.Format, c.Row), c.Expected) << c.Format;

  TRLData d(nullptr);
  d.SetNrCols(2);
  d.SetNrRows(50);
  d.SetColumnFormat(1, "[i][60]rix5");
  d.SetColumnFormat(2, "[s][80]$pwd$8");
  EXPECT_EQ(d.DefaultValue(1, 42), "00042");
  // Column 3 is outside the two columns.
  EXPECT_EQ(d.DefaultValue(3, 42), "");
  // "$pwd$8" gives an 8-character text that differs from call to call.
  const std::string p1 = d.DefaultValue(2, 1), p2 = d.DefaultValue(2, 1);
  EXPECT_EQ(p1.size(), 8u);
  EXPECT_EQ(p2.size(), 8u);
  EXPECT_NE(p1, p2); // a new password each time
}

TEST(ColumnFormat, ZeroPaddedIntString) {
  // The sign goes before the padding (−7 → "-007"), a digit count of 0 or less pads nothing, a
  // longer value keeps its last digits, and the smallest int64 keeps all 19 digits.
  const struct {
    int64_t Value;
    int32_t Digits;
    const char *Expected;
  } cases[] = {
      {-7, 3, "-007"}, {1234, 2, "34"}, {0, 0, "0"}, {5, -3, "5"}, {42, 5, "00042"},
      {-9223372036854775807LL - 1, 19, "-9223372036854775808"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ZeroPaddedIntString(c.Value, c.Digits), c.Expected) << c.Value << " " << c.Digits;
  // The result never exceeds 255 characters.
  EXPECT_EQ(ZeroPaddedIntString(1, 1000000).size(), 255u);
}

} // namespace
