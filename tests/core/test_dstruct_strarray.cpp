/*
 * Exercises TStringArray, a grid of text cells addressed by column (from 0) and by logical row
 * (from 1), whose logical rows map to physical rows through a sort order. StoreView exposes the
 * block store behind the cells, and the tests of the store use it to check where texts land. The
 * helpers column and setColumn read and write one column in logical order, and Counter counts
 * OnChange events. The tests cover resizing, cell and attribute ranges, the 255-character limit,
 * the store and its garbage collection, sorting and committing it, row edits, searching, reading
 * numbers and Assign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ZYR_dstruct_strarray.h"
#include "platform/ZYP_System.h"

using namespace zyr;

namespace {

// Shows the store's bookkeeping, which the tests of the store check.
class StoreView : public TStringArray {
public:
  StoreView() : TStringArray(nullptr) {}
  // Block numbers start at 1, so block b is entry b-1 of FFirstFree; a fresh or cleared store
  // reports 1 for block 1.
  int32_t FirstFree(int32_t block) const { return FFirstFree[size_t(block - 1)]; }
  // Column c indexes FPoiArray directly because columns start at 0, while physical rows start at
  // 1. The tests read a handle as block << 16 | offset, for example (2 << 16) | 1 for offset 1 of
  // block 2.
  uint32_t Handle(int32_t c, int32_t physRow) const {
    return FPoiArray[size_t(c)][size_t(physRow - 1)];
  }
};

// Column c of the logical rows 1..NrOfRows.
std::vector<std::string> column(const TStringArray &a, int32_t c) {
  // Reads through GetString, so rows come out in the current sort order rather than the physical
  // order.
  std::vector<std::string> v;
  for (int32_t r = 1; r <= a.NrOfRows(); ++r)
    v.push_back(a.GetString(c, r));
  return v;
}

// Fills column c from row 1 on.
void setColumn(TStringArray &a, int32_t c, const std::vector<std::string> &texts) {
  // Element i goes to row i+1; the caller sizes the array first.
  for (size_t i = 0; i < texts.size(); ++i)
    a.SetString(c, int32_t(i) + 1, texts[i]);
}

struct Counter {
  int changes = 0;
  void attach(TStringArray &a) {
    // The lambda captures this, so the Counter must be alive whenever the array fires OnChange; a
    // second attach replaces the handler rather than adding another.
    a.OnChange = [this](TObject *) { ++changes; };
  }
};

using Texts = std::vector<std::string>;

} // namespace

// ---- size ---------------------------------------------------------------------------

TEST(StringArray, NewArrayAndResize) {
  TStringArray a(nullptr);
  Counter n;
  n.attach(a);
  // A new array has one data column besides column 0, one row, a growth step of 10 and one store
  // buffer.
  EXPECT_EQ(a.NrOfColumns(), 1);
  EXPECT_EQ(a.NrOfRows(), 1);
  EXPECT_EQ(a.AllocRowsBy(), 10);
  EXPECT_EQ(a.NumBuffers(), 1);
  EXPECT_EQ(a.GetString(0, 1), "");
  EXPECT_EQ(a.GetSortOrder(1), 1);

  // Zero columns or a negative row count are refused with false. Resizing to the current size
  // returns true but fires no OnChange.
  EXPECT_FALSE(a.Resize(0, 5));
  EXPECT_FALSE(a.Resize(3, -1));
  EXPECT_TRUE(a.Resize(1, 1));
  EXPECT_EQ(n.changes, 0);
  EXPECT_EQ(a.NrOfColumns(), 1);

  // The count reaches 4 in steps: this Resize, AddRow, SetNrOfRows and SetNrOfColumns each fire
  // once.
  EXPECT_TRUE(a.Resize(3, 25));
  EXPECT_EQ(n.changes, 1);
  EXPECT_EQ(a.NrOfColumns(), 3);
  EXPECT_EQ(a.NrOfRows(), 25);
  EXPECT_EQ(a.AddRow(), 26);
  a.SetNrOfRows(4);
  a.SetNrOfColumns(2);
  EXPECT_EQ(a.NrOfRows(), 4);
  EXPECT_EQ(a.NrOfColumns(), 2);
  EXPECT_EQ(n.changes, 4);

  // Sizes that cannot be allocated fail and change nothing.
  EXPECT_FALSE(a.Resize(2, 2147483647));
  // A failed allocation leaves the earlier size of 4 rows in place.
  EXPECT_EQ(a.NrOfRows(), 4);
}

TEST(StringArray, AllocRowsByBelowOneStillGrows) {
  for (int32_t step : {0, -5, 1, 3}) {
    TStringArray a(nullptr);
    // Steps of 0 and -5 must still let AddRow grow the array: 1 row plus 30 added gives 31.
    a.SetAllocRowsBy(step);
    for (int i = 0; i < 30; ++i)
      a.AddRow();
    ASSERT_EQ(a.NrOfRows(), 31) << step;
    a.SetString(1, 31, "last");
    EXPECT_EQ(a.GetString(1, 31), "last") << step;
  }
}

TEST(StringArray, ReturningRowsAndColumnsAreEmpty) {
  for (bool changeColumns : {false, true}) {
    TStringArray a(nullptr);
    a.Resize(3, 8);
    a.Fill("x");
    for (int32_t r = 1; r <= 8; ++r)
      a.SetRowAttrib(r, 7);
    // Shrinking and then growing again must not bring old texts or attributes back: rows 4 to 8
    // return empty with attribute 0.
    a.Resize(changeColumns ? 2 : 3, 3);
    a.Resize(3, 8);
    for (int32_t r = 1; r <= 8; ++r) {
      const bool kept = r <= 3;
      EXPECT_EQ(a.GetRowAttrib(r), kept ? 7 : 0) << r;
      for (int32_t c = 0; c <= 3; ++c) {
        // Column 0 always survives, because shrinking to 2 columns keeps columns 0 to 2; only
        // column 3 comes back empty.
        const bool keptCell = kept && !(changeColumns && c == 3);
        EXPECT_EQ(a.GetString(c, r), keptCell ? "x" : "") << c << "," << r;
      }
    }
  }
}

// ---- cells ----------------------------------------------------------------------------

TEST(StringArray, CellsAttributesAndRanges) {
  TStringArray a(nullptr);
  a.Resize(2, 3);
  Counter n;
  n.attach(a);
  a.SetString(0, 1, "zero");
  a.SetString(2, 3, "two-three");
  a.SetString(3, 1, "out");
  a.SetString(0, 0, "out");
  a.SetString(-1, 2, "out");
  // Only 2 of the 5 writes land: column 3, row 0 and column -1 lie outside columns 0..2 and rows
  // 1..3, and ignored writes fire nothing.
  EXPECT_EQ(n.changes, 2);
  EXPECT_EQ(a.GetString(0, 1), "zero");
  EXPECT_EQ(a.Elem(2, 3), "two-three");
  EXPECT_EQ(a.GetString(3, 1), "");
  EXPECT_EQ(a.GetString(1, 4), "");

  a.SetRowAttrib(2, 9);
  a.SetRowAttrib(4, 9);
  a.SetColAttrib(2, 5);
  a.SetColAttrib(0, 5);
  // The count is 2 writes plus 2 attributes; row 4 and column 0 take no attribute, so those calls
  // fire nothing.
  EXPECT_EQ(n.changes, 4);
  EXPECT_EQ(a.GetRowAttrib(2), 9);
  EXPECT_EQ(a.GetRowAttrib(4), 0);
  EXPECT_EQ(a.GetColAttrib(2), 5);
  EXPECT_EQ(a.GetColAttrib(0), 0);
  EXPECT_EQ(a.GetColAttrib(3), 0);
  // Rows outside 1..NrOfRows report a sort order of -1.
  EXPECT_EQ(a.GetSortOrder(0), -1);
  EXPECT_EQ(a.GetSortOrder(4), -1);
}

TEST(StringArray, CellsKeepAtMost255Characters) {
  auto times = [](const std::string &t, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i)
      s += t;
    return s;
  };
  // e is a two-byte UTF-8 sequence and euro is a three-byte one, so the cases show the limit
  // counts characters and not bytes: 200 e (400 bytes) stay whole, and 255 euros (765 bytes) stay.
  const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC";
  const struct {
    std::string in, out;
  } cases[] = {
      {std::string(300, 'a'), std::string(255, 'a')},
      {times(e, 200), times(e, 200)},
      {times(e, 300), times(e, 255)},
      {times(euro, 256), times(euro, 255)},
      {std::string(254, 'b') + e + "c", std::string(254, 'b') + e},
      // A byte that starts no UTF-8 sequence is its Latin-1 character.
      {"x\xE9y", "x" + e + "y"},
      {times("\xE9", 300), times(e, 255)},
  };
  StoreView a;
  a.Resize(2, 2);
  for (const auto &c : cases) {
    a.SetString(1, 1, c.in);
    // Writing a neighbour after each rewrite checks that a grown or shrunk entry never overwrites
    // another cell's text.
    a.SetString(2, 2, "neighbour");
    EXPECT_EQ(a.GetString(1, 1), c.out) << c.in.size();
    EXPECT_EQ(a.GetString(2, 2), "neighbour");
    // Rewriting in place and collecting keep the text.
    a.SetString(1, 1, c.out);
    a.GarbageCollection();
    EXPECT_EQ(a.GetString(1, 1), c.out) << c.in.size();
    EXPECT_EQ(a.GetString(2, 2), "neighbour");
  }
}

TEST(StringArray, AccentedCellsSurviveTheFile) {
  const std::string e = "\xC3\xA9";
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += e;
  TStringArray a(nullptr), b(nullptr);
  a.SetString(1, 1, text);
  const std::string name = ::testing::TempDir() + "zyr_strarray_accents.xml";
  a.SaveAsXMLFile(name, "acc");
  std::ifstream in(name, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each two-byte character is written as the single byte 0xE9, so 200 characters appear as 200
  // such bytes; loading turns them back into UTF-8.
  EXPECT_NE(bytes.find(std::string(200, '\xE9')), std::string::npos); // one byte per character
  EXPECT_TRUE(b.LoadFromXMLFile(name, "acc"));
  EXPECT_EQ(b.GetString(1, 1), text);
  // Deletes the temporary file so repeated runs start clean.
  std::remove(name.c_str());
}

// ---- the string store -------------------------------------------------------------

TEST(StringArray, StoreFillsBlocksAndNeverUsesTheLastByte) {
  StoreView a;
  a.Resize(1, 128);
  const std::string text(255, 't');
  for (int32_t r = 1; r <= 127; ++r)
    a.SetString(1, r, text);
  EXPECT_EQ(a.NumBuffers(), 1);
  // 127 texts of 255 characters, starting at position 1, leave the next free position at 1 + 127 *
  // 256 = 32513, so each entry takes 256 positions.
  EXPECT_EQ(a.FirstFree(1), 32513);
  a.SetString(1, 128, text);
  // The 128th long text no longer fits into block 1, so a second buffer opens and the text takes
  // offset 1. Block 2's next free position is then 1 + 256 = 257.
  EXPECT_EQ(a.NumBuffers(), 2);
  EXPECT_EQ(a.Handle(1, 128), (2u << 16) | 1u);
  EXPECT_EQ(a.FirstFree(2), 257);
  // A short text still fits into block 1.
  a.SetString(0, 1, "0123456789");
  // A 10-character text still goes into block 1 at its free position 32513, so earlier blocks with
  // room are used before the newest one.
  EXPECT_EQ(a.Handle(0, 1), (1u << 16) | 32513u);
  for (int32_t r = 1; r <= 128; ++r)
    EXPECT_EQ(a.GetString(1, r), text);
  a.Clear();
  // Clear drops the extra buffers and starts block 1 from position 1 again.
  EXPECT_EQ(a.NumBuffers(), 1);
  EXPECT_EQ(a.FirstFree(1), 1);
  EXPECT_EQ(a.GetString(1, 128), "");
}

TEST(StringArray, RewritingReusesEntriesAndGarbageCollectionKeepsTexts) {
  StoreView a;
  a.Resize(2, 4);
  Counter n;
  for (int32_t r = 1; r <= 4; ++r)
    for (int32_t c = 0; c <= 2; ++c)
      a.SetString(c, r, "cell " + std::to_string(c) + "," + std::to_string(r));
  const uint32_t h = a.Handle(1, 2);
  a.SetString(1, 2, "short");
  // A text no longer than the one already stored is rewritten in place under the same handle; a
  // longer one moves to a new entry.
  EXPECT_EQ(a.Handle(1, 2), h);
  a.SetString(1, 2, "a good deal longer than before");
  EXPECT_NE(a.Handle(1, 2), h);
  a.SetString(0, 3, "");
  a.SetString(2, 4, "x");
  const int32_t before = a.FirstFree(1);

  // Assign copies the texts, so the copy is the reference for comparing cells after the store is
  // rearranged.
  TStringArray copy(nullptr);
  copy.Assign(&a);
  n.attach(a);
  a.GarbageCollection();
  // GarbageCollection fires no OnChange. It lowers block 1's first free position because the
  // entries left behind by rewrites no longer take room.
  EXPECT_EQ(n.changes, 0);
  EXPECT_LT(a.FirstFree(1), before);
  for (int32_t r = 1; r <= 4; ++r)
    for (int32_t c = 0; c <= 2; ++c)
      EXPECT_EQ(a.GetString(c, r), copy.GetString(c, r)) << c << "," << r;
  // Entries stay where the collection put them, and new ones follow.
  a.SetString(1, 1, "after");
  EXPECT_EQ(a.GetString(1, 1), "after");
  EXPECT_EQ(a.GetString(1, 2), "a good deal longer than before");
}

TEST(StringArray, GarbageCollectionOverManyBlocks) {
  StoreView a;
  a.Resize(3, 200);
  for (int round = 0; round < 3; ++round)
    for (int32_t r = 1; r <= 200; ++r)
      for (int32_t c = 0; c <= 3; ++c)
        a.SetString(c, r, std::string(size_t(50 + round * 60 + (r % 7)), char('a' + c)));
  const int32_t blocks = a.NumBuffers();
  ASSERT_GT(blocks, 3);
  a.GarbageCollection();
  // The collection keeps the number of buffers here, even though it packs the texts.
  EXPECT_EQ(a.NumBuffers(), blocks);
  for (int32_t r = 1; r <= 200; ++r)
    for (int32_t c = 0; c <= 3; ++c)
      ASSERT_EQ(a.GetString(c, r), std::string(size_t(170 + (r % 7)), char('a' + c)));
}

// ---- sorting ------------------------------------------------------------------------

TEST(StringArray, SortIgnoresCaseOfAToZInBothDirections) {
  TStringArray a(nullptr);
  a.Resize(1, 3);
  setColumn(a, 1, {"b", "C", "a"});
  std::vector<int32_t> percent;
  Counter n;
  n.attach(a);
  a.OnPercentDone = [&](TObject *s, int32_t p) {
    EXPECT_EQ(s, &a);
    percent.push_back(p);
  };
  int keyCalls = 0;
  a.OnBeforeSortExchange = [&](TObject *, const std::string &in, std::string &out) {
    // The key event receives out already set to the compared text, so a handler that does nothing
    // sorts by the plain text.
    EXPECT_EQ(in, out);
    ++keyCalls;
  };
  // Secondary column 0 means there is no tie-break column. Comparison folds only A to Z, so "C"
  // sorts after "b".
  a.Sort(1, 0, true);
  EXPECT_EQ(column(a, 1), (Texts{"a", "b", "C"}));
  // Passes at gaps 2, 1, 1 after 1, 3 and 5 of an estimated 6 comparisons.
  EXPECT_EQ(percent, (std::vector<int32_t>{0, 17, 50, 83, 100}));
  EXPECT_EQ(keyCalls, 10);
  EXPECT_EQ(n.changes, 1);
  // The texts stay in their physical rows.
  EXPECT_EQ(a.GetSortOrder(1), 3);
  EXPECT_EQ(a.GetSortOrder(2), 1);
  EXPECT_EQ(a.GetSortOrder(3), 2);

  a.Sort(1, 0, false);
  EXPECT_EQ(column(a, 1), (Texts{"C", "b", "a"}));
}

TEST(StringArray, SortOfOneRow) {
  TStringArray a(nullptr);
  std::vector<int32_t> percent;
  Counter n;
  n.attach(a);
  a.OnPercentDone = [&](TObject *, int32_t p) { percent.push_back(p); };
  a.Sort(1, 0, true);
  // One row still reports 0 and 100 but fires no OnChange, as there is nothing to reorder.
  EXPECT_EQ(percent, (std::vector<int32_t>{0, 100}));
  EXPECT_EQ(n.changes, 0);
}

TEST(StringArray, SortBreaksTiesBySecondaryColumnInTheSameDirection) {
  TStringArray a(nullptr);
  a.Resize(2, 6);
  setColumn(a, 1, {"b", "a", "b", "a", "b", "c"});
  setColumn(a, 2, {"2", "9", "3", "1", "1", "0"});
  for (int32_t r = 1; r <= 6; ++r)
    a.SetRowAttrib(r, uint8_t(r));
  int keyCalls = 0;
  a.OnBeforeSortExchange = [&](TObject *, const std::string &, std::string &) { ++keyCalls; };
  a.Sort(1, 2, true);
  EXPECT_EQ(column(a, 1), (Texts{"a", "a", "b", "b", "b", "c"}));
  // Rows tied on column 1 are ordered by column 2. A descending sort reverses both columns, as the
  // second Sort shows.
  EXPECT_EQ(column(a, 2), (Texts{"1", "9", "1", "2", "3", "0"}));
  // Attributes travel with their rows.
  EXPECT_EQ(a.GetRowAttrib(1), 4);
  EXPECT_EQ(a.GetRowAttrib(6), 6);
  // The key event fires an even number of times, which is what this checks.
  EXPECT_EQ(keyCalls % 2, 0);
  a.Sort(1, 2, false);
  EXPECT_EQ(column(a, 1), (Texts{"c", "b", "b", "b", "a", "a"}));
  EXPECT_EQ(column(a, 2), (Texts{"0", "3", "2", "1", "9", "1"}));
}

TEST(StringArray, SortUsesTheKeyEvent) {
  TStringArray a(nullptr);
  a.Resize(1, 5);
  setColumn(a, 1, {"10", "9", "100", "1", "25"});
  a.OnBeforeSortExchange = [](TObject *, const std::string &in, std::string &out) {
    // Zero-padding to 8 digits makes text order match numeric order; clearing the handler goes
    // back to text order ("100" before "25").
    out = std::string(8 - in.size(), '0') + in; // numeric order
  };
  a.Sort(1, 0, true);
  EXPECT_EQ(column(a, 1), (Texts{"1", "9", "10", "25", "100"}));
  a.OnBeforeSortExchange = nullptr;
  a.Sort(1, 0, true);
  EXPECT_EQ(column(a, 1), (Texts{"1", "10", "100", "25", "9"}));
}

TEST(StringArray, SortOfManyRowsMatchesAReferenceSort) {
  TStringArray a(nullptr);
  const int32_t n = 20000;
  a.Resize(2, n);
  std::vector<std::pair<std::string, std::string>> rows;
  uint32_t x = 12345;
  for (int32_t r = 1; r <= n; ++r) {
    x = x * 1103515245u + 12345u;
    // Keys are "k" plus digits only, so case folding cannot differ from std::sort's byte
    // comparison.
    const std::string k1 = "k" + std::to_string((x >> 8) % 500);
    const std::string k2 = std::to_string(r);
    a.SetString(1, r, k1);
    a.SetString(2, r, k2);
    rows.emplace_back(k1, k2);
  }
  std::vector<int32_t> percent;
  a.OnPercentDone = [&](TObject *, int32_t p) { percent.push_back(p); };
  a.Sort(1, 2, false);
  // Comparing pairs with > gives descending order on column 1 and then on column 2, as Sort(1, 2,
  // false) does.
  std::sort(rows.begin(), rows.end(), [](const auto &l, const auto &r) { return l > r; });
  for (int32_t r = 1; r <= n; ++r) {
    ASSERT_EQ(a.GetString(1, r), rows[size_t(r - 1)].first) << r;
    ASSERT_EQ(a.GetString(2, r), rows[size_t(r - 1)].second) << r;
  }
  ASSERT_GE(percent.size(), 3u);
  // Progress never goes backwards before the final 100.
  EXPECT_TRUE(std::is_sorted(percent.begin(), percent.end() - 1));
  EXPECT_EQ(percent.back(), 100);
}

TEST(StringArray, CommitSortingAndUnSort) {
  TStringArray a(nullptr);
  a.Resize(1, 4);
  setColumn(a, 0, {"w", "x", "y", "z"});
  setColumn(a, 1, {"d", "b", "a", "c"});
  a.SetRowAttrib(3, 33);
  a.Sort(1, 0, true);
  EXPECT_EQ(a.GetString(1, 1), "a");
  EXPECT_EQ(a.GetSortOrder(1), 3);
  Counter n;
  n.attach(a);
  // CommitSorting moves the rows physically into the sorted order, so the sort order becomes the
  // identity. It takes column 0 and the row attributes along and fires no OnChange.
  a.CommitSorting();
  EXPECT_EQ(n.changes, 0);
  for (int32_t i = 1; i <= 4; ++i)
    EXPECT_EQ(a.GetSortOrder(i), i);
  EXPECT_EQ(column(a, 1), (Texts{"a", "b", "c", "d"}));
  EXPECT_EQ(column(a, 0), (Texts{"y", "x", "z", "w"}));
  EXPECT_EQ(a.GetRowAttrib(1), 33);

  a.Sort(1, 0, false);
  // UnSort goes back to the committed order rather than the original input. The Sort and the
  // UnSort each fire once, giving 2.
  a.UnSort();
  EXPECT_EQ(n.changes, 2);
  EXPECT_EQ(column(a, 1), (Texts{"a", "b", "c", "d"}));
}

// ---- rows -----------------------------------------------------------------------------

TEST(StringArray, InsertAndRemoveRowsKeepTheViewOrder) {
  TStringArray a(nullptr);
  a.Resize(2, 4);
  setColumn(a, 1, {"c", "a", "d", "b"});
  setColumn(a, 2, {"3", "1", "4", "2"});
  for (int32_t r = 1; r <= 4; ++r)
    a.SetRowAttrib(r, uint8_t(10 + r));
  // Attributes in view order follow the physical rows 2, 4, 1 and 3.
  a.Sort(1, 0, true); // a b c d, attributes 12 14 11 13

  // InsertRow adds an empty row with attribute 0 at a logical position, and the later rows move
  // down in view order.
  a.InsertRow(1);
  EXPECT_EQ(a.NrOfRows(), 5);
  EXPECT_EQ(column(a, 1), (Texts{"", "a", "b", "c", "d"}));
  EXPECT_EQ(column(a, 2), (Texts{"", "1", "2", "3", "4"}));
  EXPECT_EQ(a.GetRowAttrib(1), 0);
  EXPECT_EQ(a.GetRowAttrib(2), 12);
  EXPECT_EQ(a.GetRowAttrib(5), 13);

  a.InsertRow(4);
  EXPECT_EQ(column(a, 1), (Texts{"", "a", "b", "", "c", "d"}));
  a.SetString(1, 4, "new");

  a.RemoveRow(2);
  EXPECT_EQ(column(a, 1), (Texts{"", "b", "new", "c", "d"}));
  EXPECT_EQ(column(a, 2), (Texts{"", "2", "", "3", "4"}));
  EXPECT_EQ(a.GetRowAttrib(2), 14);
  EXPECT_EQ(a.GetRowAttrib(4), 11);
  a.RemoveRow(1);
  // Removing logical row 4 of "b new c d" drops "d".
  a.RemoveRow(4);
  EXPECT_EQ(column(a, 1), (Texts{"b", "new", "c"}));
  std::vector<int32_t> order;
  for (int32_t i = 1; i <= 3; ++i)
    order.push_back(a.GetSortOrder(i));
  std::sort(order.begin(), order.end());
  // After inserts and removals, the sort order is still a permutation of 1..NrOfRows.
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3}));

  a.InsertRow(0);
  a.InsertRow(4);
  a.RemoveRow(4);
  EXPECT_EQ(a.NrOfRows(), 3);
}

TEST(StringArray, RemovingTheOnlyRowEmptiesIt) {
  TStringArray a(nullptr);
  a.Resize(2, 1);
  a.Fill("x");
  a.SetRowAttrib(1, 4);
  a.RemoveRow(1);
  // Removing the last row leaves one empty row with attribute 0, so the array always has at least
  // one row.
  EXPECT_EQ(a.NrOfRows(), 1);
  EXPECT_TRUE(a.RowEmpty(1));
  EXPECT_EQ(a.GetString(0, 1), "");
  EXPECT_EQ(a.GetRowAttrib(1), 0);
}

TEST(StringArray, CopyRowFillClearAndEmptiness) {
  TStringArray a(nullptr);
  a.Resize(2, 3);
  a.SetString(0, 1, "zero");
  a.SetString(1, 1, "one");
  a.SetString(2, 1, "   ");
  a.SetRowAttrib(1, 8);
  a.SetColAttrib(1, 3);
  a.CopyRow(1, 3);
  // Copying to row 4 of a 3-row array does not add a row; the count is still 3 at the end.
  a.CopyRow(1, 4);
  EXPECT_EQ(a.GetString(0, 3), "zero");
  EXPECT_EQ(a.GetString(1, 3), "one");
  EXPECT_EQ(a.GetRowAttrib(3), 8);

  EXPECT_FALSE(a.RowEmpty(1));
  EXPECT_TRUE(a.RowEmpty(2));
  EXPECT_TRUE(a.RowEmpty(9));
  // A column that holds only blanks counts as empty, and so does a column past the last one.
  EXPECT_TRUE(a.ColumnEmpty(2)); // blanks only
  EXPECT_FALSE(a.ColumnEmpty(1));
  EXPECT_TRUE(a.ColumnEmpty(3));
  a.SetString(1, 1, "");
  a.SetString(1, 3, "");
  a.SetString(2, 2, "x");
  EXPECT_TRUE(a.ColumnEmpty(1));
  EXPECT_FALSE(a.RowEmpty(2));
  a.SetString(1, 2, "");
  a.SetString(2, 2, "");
  a.SetString(0, 2, "only column 0");
  // RowEmpty ignores column 0: a text only there still counts as an empty row.
  EXPECT_TRUE(a.RowEmpty(2));

  a.Fill("f");
  EXPECT_EQ(a.GetString(0, 3), "f");
  EXPECT_EQ(a.GetString(2, 1), "f");
  a.Sort(1, 0, false);
  Counter n;
  n.attach(a);
  // Fill("") after a sort clears texts and both kinds of attributes and keeps the row count. It
  // fires no OnChange.
  a.Fill("");
  EXPECT_EQ(n.changes, 0);
  EXPECT_EQ(a.GetString(0, 3), "");
  EXPECT_EQ(a.GetRowAttrib(1), 0);
  EXPECT_EQ(a.GetColAttrib(1), 0);
  EXPECT_EQ(a.NrOfRows(), 3);
}

// ---- searching ----------------------------------------------------------------------

TEST(StringArray, FindCellAndFindCellExact) {
  TStringArray a(nullptr);
  a.Resize(3, 4);
  a.SetString(0, 4, "Alpha");
  a.SetString(3, 2, "alphabet");
  a.SetString(2, 3, "ALPHA");
  struct Case {
    const char *find;
    bool matchCase, exact;
    int32_t cl, ch, rl, rh;
    bool found;
    int32_t col, row;
  } cases[] = {
      {"alpha", false, false, -1, 3, -1, -1, true, 3, 2},
      {"alpha", false, true, -1, 3, -1, -1, true, 2, 3},
      {"alpha", true, true, -1, -1, -1, -1, false, 0, 0},
      {"Alpha", true, true, -1, 3, -1, -1, true, 0, 4},
      {"alpha", false, false, 1, 2, -1, -1, true, 2, 3},
      {"alpha", false, false, 2, 1, -1, -1, true, 2, 3}, // bounds put in order
      {"alpha", false, false, -1, 3, -1, 3, true, 3, 2}, // a single -1 row bound is row 1
      {"alpha", false, false, -1, 3, 3, -1, true, 3, 2},
      {"alpha", false, false, 0, 0, -1, -1, true, 0, 4},
      {"alpha", false, false, 0, 0, -1, 3, false, 0, 0},
      {"", false, false, -1, -1, -1, -1, false, 0, 0},
      {"", false, true, -1, -1, -1, -1, true, 0, 1}, // an empty cell equals ""
      {"beta", false, false, -1, -1, -1, -1, false, 0, 0},
  };
  for (const Case &c : cases) {
    // The -9 markers show that col and row are left untouched when nothing is found.
    int32_t col = -9, row = -9;
    const bool found = c.exact
                           ? a.FindCellExact(c.find, c.matchCase, c.cl, c.ch, c.rl, c.rh, col, row)
                           : a.FindCell(c.find, c.matchCase, c.cl, c.ch, c.rl, c.rh, col, row);
    const std::string what = std::string(c.find) + " " + std::to_string(c.cl) + ".." +
                             std::to_string(c.ch) + " " + std::to_string(c.rl) + ".." +
                             std::to_string(c.rh);
    EXPECT_EQ(found, c.found) << what;
    EXPECT_EQ(col, c.found ? c.col : -9) << what;
    EXPECT_EQ(row, c.found ? c.row : -9) << what;
  }
}

TEST(StringArray, FindCellInSortedColumn) {
  TStringArray a(nullptr);
  a.Resize(1, 8);
  setColumn(a, 1, {"Apple", "b", "c", "c", "c", "D", "e", "f"});
  struct Case {
    const char *find;
    bool matchCase;
    int32_t rl, rh;
    bool found;
    // A row of -1 marks a case whose row is not checked.
    int32_t row;
  } cases[] = {
      {"c", false, -1, -1, true, 3},    {"C", false, -1, -1, true, 3},
      {"C", true, -1, -1, false, -1},   {"apple", false, -1, -1, true, 1},
      {"f", false, -1, -1, true, 8},    {"f", false, 2, 8, true, 8},
      {"d", false, 6, 6, true, 6},      {"d", false, 8, 6, true, 6},
      {"c", false, 5, 7, true, 3}, // walks back before the range
      {"bb", false, -1, -1, false, -1}, {"zzz", false, -1, -1, false, 8},
  };
  for (const Case &c : cases) {
    int32_t row = -9;
    EXPECT_EQ(a.FindCellInSortedColumn(c.find, c.matchCase, 1, c.rl, c.rh, true, row), c.found)
        << c.find << " " << c.rl;
    if (c.row != -1) {
      EXPECT_EQ(row, c.row) << c.find << " " << c.rl;
    }
  }

  a.Sort(1, 0, false);
  int32_t row = 0;
  // The last argument is false for a descending column. Descending order puts "D" just before the
  // first "c".
  EXPECT_TRUE(a.FindCellInSortedColumn("c", false, 1, -1, -1, false, row));
  EXPECT_EQ(row, 4);
  EXPECT_EQ(a.GetString(1, row), "c");
  EXPECT_EQ(a.GetString(1, row - 1), "D");

  TStringArray empty(nullptr);
  empty.Resize(1, 5);
  // Empty cells match an empty search text, so the first row is returned.
  EXPECT_TRUE(empty.FindCellInSortedColumn("", false, 1, -1, -1, true, row));
  EXPECT_EQ(row, 1);
}

// ---- numbers ----------------------------------------------------------------------------

TEST(StringArray, NumbersFromCells) {
  TStringArray a(nullptr);
  a.Resize(2, 7);
  struct Case {
    const char *text;
    double number;
    int32_t integer;
  } cases[] = {
      {" 3,5 ", 3.5, 4},
      {"", 0, 0},
      {"2.5", 2.5, 2},
      {"-2.5", -2.5, -2},
      {"1e12", 1e12, 2147483647},
      {"-1E12", -1e12, -2147483647},
      {"+7", 7, 7},
      {"  ", 0, 0},
  };
  for (const Case &c : cases) {
    a.SetString(1, 1, c.text);
    EXPECT_EQ(a.GetAsNumber(1, 1), c.number) << c.text;
    EXPECT_EQ(a.AsInteger(1, 1), c.integer) << c.text;
  }
  // A column outside the array reads as 0 and throws nothing.
  EXPECT_EQ(a.GetAsNumber(5, 1), 0.0);

  a.SetString(2, 7, "abc");
  try {
    a.GetAsNumber(2, 7);
    FAIL() << "no exception";
  } catch (const EZYRDStructError &e) {
    // The message gives column, row and the cell text as written.
    EXPECT_STREQ(e.what(), "Class TStringArray: invalid numeric string: [2,7]: abc");
  }
  a.SetString(2, 7, " 1,2,3 ");
  try {
    a.GetAsInteger(2, 7);
    FAIL() << "no exception";
  } catch (const EZYRDStructError &e) {
    EXPECT_STREQ(e.what(), "Class TStringArray: invalid numeric string: [2,7]:  1,2,3 ");
  }
}

// ---- copying ------------------------------------------------------------------------------

TEST(StringArray, AssignCopiesEverythingAndStaysIndependent) {
  TStringArray a(nullptr);
  a.Resize(2, 3);
  setColumn(a, 1, {"b", "a", "c"});
  a.SetString(0, 2, "zero");
  a.SetRowAttrib(2, 6);
  a.SetColAttrib(2, 9);
  int fired = 0;
  a.OnChange = [&](TObject *) { ++fired; };
  a.Sort(1, 0, true);
  fired = 0;

  TStringArray b(nullptr);
  // Assign copies texts, sort order, attributes and the OnChange handler and fires no change;
  // writes to b do not reach a.
  b.Assign(&a);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(b.NrOfColumns(), 2);
  EXPECT_EQ(column(b, 1), (Texts{"a", "b", "c"}));
  EXPECT_EQ(b.GetString(0, 1), "zero");
  EXPECT_EQ(b.GetRowAttrib(1), 6);
  EXPECT_EQ(b.GetColAttrib(2), 9);
  EXPECT_EQ(b.GetSortOrder(1), 2);
  b.SetString(1, 1, "changed");
  EXPECT_EQ(fired, 1); // the handler came along
  EXPECT_EQ(a.GetString(1, 1), "a");

  TStringList other;
  // Assign between a TStringArray and a TStringList throws EConvertError in either direction, even
  // when the list has content.
  EXPECT_THROW(b.Assign(&other), EConvertError);
  TStringArray c(nullptr);
  other.Add("x");
  EXPECT_THROW(other.Assign(&c), EConvertError);
}
