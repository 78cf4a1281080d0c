/*
 * Tests the data table. It holds a grid of doubles kept in a TMatrix, a state byte per cell, names
 * and attributes for columns and rows, a scale type per column with nominal identifiers, and a
 * comment. TableEvents counts every event the table fires. fillTable, rowText and colText give
 * each row and column distinct content that compares as one string after a move. The tests check
 * that items move whole on insert, remove, mirror and sort exchange, and which events fire and how
 * often. They also cover out-of-range indices and how a matrix attached from outside is shared,
 * followed and released.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "change_counter.h"
#include "numerics/ZYR_datatable.h"

using namespace zyr;

namespace {

// Counts every event of a table; resize calls are recorded with their sizes.
struct TableEvents {
  // One counter per notify event. resizes keeps each OnResize as {old columns, old rows, new
  // columns, new rows}, and exchanges keeps each OnSortExchange as {what, index1, index2, first,
  // last}.
  ChangeCounter change, setup, names, state, attrib;
  std::vector<std::vector<int32_t>> resizes;
  std::vector<std::vector<int32_t>> exchanges;

  // Replaces any handler already set on t, so call it after the setup steps whose events should
  // not be counted.
  void attach(TDataTable &t) {
    t.OnChange = change.handler();
    t.OnChangeSetup = setup.handler();
    t.OnChangeNames = names.handler();
    t.OnChangeCellState = state.handler();
    t.OnChangeAttrib = attrib.handler();
    t.OnResize = [this](TObject *, int32_t oc, int32_t orr, int32_t nc, int32_t nr) {
      resizes.push_back({oc, orr, nc, nr});
    };
    t.OnSortExchange = [this](TObject *, uint8_t what, int32_t i1, int32_t i2, int32_t f,
                              int32_t l) {
      exchanges.push_back({what, i1, i2, f, l});
    };
  }
  // Zeroes every counter and list between phases of a test, so later expectations count only the
  // calls that follow.
  void reset() {
    change.count = setup.count = names.count = state.count = attrib.count = 0;
    resizes.clear();
    exchanges.clear();
  }
};

// Each cell (c, r) holds 10 c + r with state c * 4 + r (bits that carry no
// meaning, so every cell is a number); rows and columns get names and
// attributes of their own.
void fillTable(TDataTable &t, int32_t cols, int32_t rows) {
  // Every cell gets a unique value and state. Cell (3, 2), for example, holds 32 with state (12 +
  // 2) & 0x3C = 12, so a cell moved to the wrong place shows in a string comparison.
  t.Resize(cols, rows);
  for (int32_t c = 1; c <= cols; ++c) {
    t.SetColName(c, "col" + std::to_string(c));
    t.SetColAttrib(c, 100 + c);
    for (int32_t r = 1; r <= rows; ++r) {
      t.SetElem(c, r, 10.0 * c + r);
      // The mask keeps the two low bits and the two top bits clear; other tests treat those as
      // not-a-number bits and marks.
      t.SetCellState(c, r, uint8_t(c * 4 + r) & 0x3C);
    }
  }
  for (int32_t r = 1; r <= rows; ++r) {
    t.SetRowName(r, "row" + std::to_string(r));
    t.SetRowAttrib(r, 200 + r);
  }
}

// The items of row r (all columns) as text, for comparing whole rows.
std::string rowText(const TDataTable &t, int32_t r) {
  std::string s = t.GetRowName(r) + "|" + std::to_string(t.GetRowAttrib(r));
  for (int32_t c = 1; c <= t.NrOfColumns(); ++c)
    s += "|" + std::to_string(t.GetElem(c, r)) + "/" + std::to_string(t.GetCellState(c, r));
  return s;
}

std::string colText(const TDataTable &t, int32_t c) {
  // Takes in the scale type and the identifier of ordinal 1 too, so two strings match only if the
  // column's setup travelled with its values.
  std::string s = t.GetColName(c) + "|" + std::to_string(t.GetColAttrib(c)) + "|" +
                  std::to_string(t.GetMScaleType(c)) + "|" + t.GetNominalID(c, 1);
  for (int32_t r = 1; r <= t.NrOfRows(); ++r)
    s += "|" + std::to_string(t.GetElem(c, r)) + "/" + std::to_string(t.GetCellState(c, r));
  return s;
}

} // namespace

// A new table is one column by one row. Names are "C-" or "R-" plus the index, and scale type 3 is
// the entry named Interval in MScaleTypeNames.
TEST(TDataTable, StartsAsOneIntervalCellNamedC1R1) {
  TDataTable t(nullptr);
  EXPECT_EQ(t.NrOfColumns(), 1);
  EXPECT_EQ(t.NrOfRows(), 1);
  EXPECT_EQ(t.GetColName(1), "C-1");
  EXPECT_EQ(t.GetRowName(1), "R-1");
  EXPECT_EQ(t.GetMScaleType(1), 3);
  EXPECT_TRUE(t.GetIsNumber(1, 1));
  EXPECT_EQ(t.GetElem(1, 1), 0.0);
  EXPECT_EQ(t.Comment(), "");
  EXPECT_FALSE(t.SortWithNames());
  EXPECT_FALSE(t.MatrixAttached());
  ASSERT_NE(t.DataMatrix(), nullptr);
  EXPECT_EQ(t.DataMatrix()->NrOfColumns(), 1);
  EXPECT_EQ(std::string(MScaleTypeNames[3]), "Interval");
}

TEST(TDataTable, OutsideTheTableGettersGiveZeroAndSettersFireNothing) {
  TDataTable t(nullptr);
  t.Resize(2, 2);
  TableEvents ev;
  ev.attach(t);
  // Index zero, one past the end on either axis, negatives and the int32 extremes, so that index
  // arithmetic with the extremes is exercised too.
  const int32_t badCells[][2] = {{0, 1}, {1, 0}, {3, 1}, {1, 3}, {-1, -1}, {INT32_MIN, INT32_MAX}};
  for (const auto &b : badCells) {
    SCOPED_TRACE(std::to_string(b[0]) + "," + std::to_string(b[1]));
    t.SetElem(b[0], b[1], 5);
    t.SetCellState(b[0], b[1], 3);
    EXPECT_EQ(t.GetElem(b[0], b[1]), 0.0);
    EXPECT_EQ(t.GetCellState(b[0], b[1]), 0);
    // A cell outside the table counts as a number.
    EXPECT_TRUE(t.GetIsNumber(b[0], b[1]));
  }
  for (int32_t ix : {0, 3, -1, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(ix);
    t.SetColName(ix, "x");
    t.SetRowName(ix, "x");
    t.SetColAttrib(ix, 1);
    t.SetRowAttrib(ix, 1);
    t.SetMScaleType(ix, 1);
    t.SetNominalID(ix, 1, "");
    EXPECT_EQ(t.GetColName(ix), "");
    EXPECT_EQ(t.GetRowName(ix), "");
    EXPECT_EQ(t.GetColAttrib(ix), 0);
    EXPECT_EQ(t.GetRowAttrib(ix), 0);
    EXPECT_EQ(t.GetMScaleType(ix), 0);
    EXPECT_EQ(t.GetNominalID(ix, 1), "");
  }
  // Identifiers are kept for ordinals 1 to 150, so 0, 151 and -5 lie outside.
  for (int32_t ix : {0, 151, -5})
    t.SetNominalID(1, ix, "");
  // No out-of-range setter fires any event, and the in-range cells stay 0.
  EXPECT_EQ(ev.change.count + ev.state.count + ev.names.count + ev.attrib.count + ev.setup.count,
            0);
  for (int32_t c = 1; c <= 2; ++c)
    for (int32_t r = 1; r <= 2; ++r)
      EXPECT_EQ(t.GetElem(c, r), 0.0);
}

TEST(TDataTable, ResizeNamesNewItemsAndFiresOnlyOneOnResize) {
  TDataTable t(nullptr);
  TableEvents ev;
  ev.attach(t);
  t.SetElem(1, 1, 7);
  t.SetCellState(1, 1, 0x41);
  t.SetColName(1, "first");
  ev.reset();
  // Growing from 1 x 1 to 3 x 2 fires exactly one OnResize, {1, 1, 3, 2}, and none of the other
  // events, although the new items get default names.
  t.Resize(3, 2);
  ASSERT_EQ(ev.resizes.size(), 1u);
  EXPECT_EQ(ev.resizes[0], (std::vector<int32_t>{1, 1, 3, 2}));
  EXPECT_EQ(ev.change.count + ev.state.count + ev.names.count + ev.attrib.count + ev.setup.count,
            0);
  EXPECT_EQ(t.GetColName(1), "first");
  EXPECT_EQ(t.GetColName(2), "C-2");
  EXPECT_EQ(t.GetColName(3), "C-3");
  EXPECT_EQ(t.GetRowName(2), "R-2");
  EXPECT_EQ(t.GetElem(1, 1), 7.0);
  EXPECT_EQ(t.GetCellState(1, 1), 0x41);
  EXPECT_EQ(t.GetCellState(3, 2), 0);
  // A new column is Interval (3), and the matrix follows the table's size.
  EXPECT_EQ(t.GetMScaleType(3), 3);
  EXPECT_EQ(t.DataMatrix()->NrOfColumns(), 3);
  EXPECT_EQ(t.DataMatrix()->NrOfRows(), 2);

  // The same size: nothing; one dimension at a time through the setters.
  t.Resize(3, 2);
  EXPECT_EQ(ev.resizes.size(), 1u);
  // SetNrOfRows and SetNrOfColumns each resize one axis and report both the old and the new sizes.
  t.SetNrOfRows(12);
  EXPECT_EQ(ev.resizes.back(), (std::vector<int32_t>{3, 2, 3, 12}));
  EXPECT_EQ(t.GetRowName(12), "R-12");
  t.SetNrOfColumns(1);
  EXPECT_EQ(ev.resizes.back(), (std::vector<int32_t>{3, 12, 1, 12}));
  EXPECT_EQ(ev.change.count, 0);
  EXPECT_EQ(t.GetColName(2), "");
  // Shrunk items come back with defaults, not with their old contents.
  t.SetNrOfColumns(2);
  EXPECT_EQ(t.GetColName(2), "C-2");
  // The kept cell (1, 1) still has its state 0x41.
  EXPECT_EQ(t.GetCellState(1, 1), 0x41);
}

TEST(TDataTable, NegativeCountsLeaveAnEmptyConsistentTable) {
  TDataTable t(nullptr);
  fillTable(t, 2, 3);
  // Negative counts are clamped to 0 x 0, matrix included. Growing again from there gives default
  // names, zero values and zero states.
  t.Resize(-4, -1);
  EXPECT_EQ(t.NrOfColumns(), 0);
  EXPECT_EQ(t.NrOfRows(), 0);
  EXPECT_EQ(t.DataMatrix()->NrOfColumns(), 0);
  EXPECT_EQ(t.CountNumData(0, 0, 0, 0), 0);
  t.Resize(2, 2);
  EXPECT_EQ(t.GetColName(1), "C-1");
  EXPECT_EQ(t.GetElem(2, 2), 0.0);
  EXPECT_EQ(t.GetCellState(2, 2), 0);
}

TEST(TDataTable, ValuesAndStates) {
  TDataTable t(nullptr);
  t.Resize(2, 1);
  TableEvents ev;
  ev.attach(t);
  // SetCellState fires OnChangeCellState only when the byte changes.
  t.SetCellState(1, 1, 0x02);
  EXPECT_EQ(ev.state.count, 1);
  t.SetCellState(1, 1, 0x02); // unchanged: no event
  EXPECT_EQ(ev.state.count, 1);
  t.SetElem(1, 1, 4.5);
  EXPECT_EQ(ev.change.count, 1); // once, not again through the matrix
  EXPECT_EQ(t.GetCellState(1, 1), 0x02);
  // State 0x02 makes the cell not a number, yet its value 4.5 still reads back; 0x01 below does
  // the same.
  EXPECT_FALSE(t.GetIsNumber(1, 1));
  EXPECT_EQ(t.GetElem(1, 1), 4.5);
  t.SetCellState(2, 1, 0x01);
  EXPECT_FALSE(t.GetIsNumber(2, 1));
  t.SetCellState(2, 1, 0xBC); // marks and meaningless bits only
  EXPECT_TRUE(t.GetIsNumber(2, 1));

  // A change made on the matrix reaches the table's OnChange.
  t.DataMatrix()->SetVal(2, 1, 8);
  EXPECT_EQ(ev.change.count, 2);
  EXPECT_EQ(t.GetElem(2, 1), 8.0);

  t.SetCellState(1, 1, 0xC2);
  ev.reset();
  // One event for the whole table; the two top bits are cleared in every cell, so 0xC2 becomes
  // 0x02 and 0xBC becomes 0x3C.
  t.UnmarkAllCells();
  EXPECT_EQ(ev.state.count, 1);
  EXPECT_EQ(t.GetCellState(1, 1), 0x02);
  EXPECT_EQ(t.GetCellState(2, 1), 0x3C);
}

TEST(TDataTable, NominalAndOrdinalColumnsReadRoundedValues) {
  struct Case {
    uint8_t type;
    double stored, read;
  } cases[] = {{1, 2.5, 2},   {1, 3.5, 4},   {2, -2.5, -2}, {2, 7.49, 7},
               {3, 2.5, 2.5}, {4, 3.5, 3.5}, {0, 2.5, 2.5}, {1, 1e300, 1e300}};
  TDataTable t(nullptr);
  for (const Case &k : cases) {
    t.SetMScaleType(1, k.type);
    t.SetElem(1, 1, k.stored);
    EXPECT_EQ(t.GetElem(1, 1), k.read) << int(k.type) << " " << k.stored;
    EXPECT_EQ(t.DataMatrix()->GetVal(1, 1), k.stored);
  }
}

TEST(TDataTable, NamesAreCutTo50CharactersAndCommentLosesControlCharacters) {
  TDataTable t(nullptr);
  TableEvents ev;
  ev.attach(t);
  const std::string longName(60, 'n');
  t.SetColName(1, longName);
  // Names keep at most 50 characters.
  EXPECT_EQ(t.GetColName(1), std::string(50, 'n'));
  // Characters, not bytes: 60 times a two-byte character.
  std::string umlauts;
  for (int i = 0; i < 60; ++i)
    umlauts += "\xC3\xA4";
  t.SetRowName(1, umlauts);
  // 120 bytes holding 60 characters keep their first 100 bytes, that is 50 characters, so no
  // character is cut in half.
  EXPECT_EQ(t.GetRowName(1), umlauts.substr(0, 100));
  EXPECT_EQ(ev.names.count, 2);
  // CR, LF, tab and 0x01 are dropped, and OnChangeSetup fires once.
  t.SetComment("line1\r\nline\t2\x01");
  EXPECT_EQ(t.Comment(), "line1line2");
  EXPECT_EQ(ev.setup.count, 1);
  t.SetColAttrib(1, 5);
  t.SetColAttrib(1, 5); // also when unchanged
  t.SetRowAttrib(1, -3);
  // Two column attribute calls plus one row attribute call give 3 events.
  EXPECT_EQ(ev.attrib.count, 3);
  EXPECT_EQ(t.GetColAttrib(1), 5);
  EXPECT_EQ(t.GetRowAttrib(1), -3);
}

TEST(TDataTable, NominalIdentifiersOnlyInNominalOrOrdinalColumns) {
  TDataTable t(nullptr);
  t.Resize(2, 1);
  TableEvents ev;
  ev.attach(t);
  // Refused on an Interval column, with OnChangeSetup all the same.
  t.SetNominalID(1, 3, "low");
  EXPECT_EQ(ev.setup.count, 1);
  t.SetMScaleType(1, 1);
  EXPECT_EQ(t.GetNominalID(1, 3), "");
  // The refused call stored nothing, so after the switch to Nominal no identifier is found.
  EXPECT_EQ(t.OrdinalOfNominalID(1, "low", false), 0);
  t.SetNominalID(1, 3, "low");
  EXPECT_EQ(t.GetNominalID(1, 3), "low");
  // The third argument selects case-insensitive lookup, so "LOW" finds ordinal 3 only with true.
  // An empty text, or a column without the identifier, gives 0.
  EXPECT_EQ(t.OrdinalOfNominalID(1, "LOW", true), 3);
  EXPECT_EQ(t.OrdinalOfNominalID(1, "LOW", false), 0);
  EXPECT_EQ(t.OrdinalOfNominalID(1, "low", false), 3);
  EXPECT_EQ(t.OrdinalOfNominalID(1, "", true), 0);
  EXPECT_EQ(t.OrdinalOfNominalID(2, "low", true), 0);
  // Cut to 10 characters, both when stored and when looked up.
  t.SetNominalID(1, 150, "abcdefghijKLM");
  EXPECT_EQ(t.GetNominalID(1, 150), "abcdefghij");
  // The lookup text is also cut to 10 characters before comparing, so "ABCDEFGHIJxyz" matches.
  EXPECT_EQ(t.OrdinalOfNominalID(1, "ABCDEFGHIJxyz", true), 150);
  EXPECT_EQ(t.GetNominalID(1, 151), "");
  // Ordinal works alike; the identifiers hide while the column is Ratio.
  t.SetMScaleType(1, 2);
  EXPECT_EQ(t.GetNominalID(1, 3), "low");
  t.SetMScaleType(1, 4);
  EXPECT_EQ(t.GetNominalID(1, 3), "");
  EXPECT_EQ(t.OrdinalOfNominalID(1, "low", true), 0);
  // An empty identifier is stored in any column.
  t.SetNominalID(1, 3, "");
  t.SetMScaleType(1, 1);
  EXPECT_EQ(t.GetNominalID(1, 3), "");
  EXPECT_EQ(t.OrdinalOfNominalID(1, "low", true), 0);
}

TEST(TDataTable, InsertRowMovesEveryItemOfTheRowsBelow) {
  TDataTable t(nullptr);
  t.Resize(2, 3);
  TableEvents ev;
  ev.attach(t);
  // Valid positions are 1 to NrOfRows + 1. Positions 5 and 0 on three rows are ignored and fire no
  // event.
  t.InsertRow(5); // beyond NrOfRows + 1
  t.InsertRow(0);
  EXPECT_EQ(t.NrOfRows(), 3);
  EXPECT_TRUE(ev.resizes.empty());
  EXPECT_EQ(ev.setup.count, 0);

  // Rows 2 and 3 shift down. The new row gets an empty name, not "R-2", and one OnResize {2, 3, 2,
  // 4} and one OnChangeSetup fire.
  t.InsertRow(2);
  ASSERT_EQ(t.NrOfRows(), 4);
  EXPECT_EQ(t.GetRowName(1), "R-1");
  EXPECT_EQ(t.GetRowName(2), "");
  EXPECT_EQ(t.GetRowName(3), "R-2");
  EXPECT_EQ(t.GetRowName(4), "R-3");
  ASSERT_EQ(ev.resizes.size(), 1u);
  EXPECT_EQ(ev.resizes[0], (std::vector<int32_t>{2, 3, 2, 4}));
  EXPECT_EQ(ev.setup.count, 1);

  TDataTable u(nullptr);
  fillTable(u, 3, 4);
  std::vector<std::string> before;
  for (int32_t r = 1; r <= 4; ++r)
    before.push_back(rowText(u, r));
  TableEvents uev;
  uev.attach(u);
  // Each filled row reappears intact one place lower, and the new row has zero value, state and
  // attribute.
  u.InsertRow(2);
  ASSERT_EQ(u.NrOfRows(), 5);
  EXPECT_EQ(rowText(u, 1), before[0]);
  EXPECT_EQ(rowText(u, 3), before[1]);
  EXPECT_EQ(rowText(u, 4), before[2]);
  EXPECT_EQ(rowText(u, 5), before[3]);
  EXPECT_EQ(u.GetRowName(2), "");
  EXPECT_EQ(u.GetRowAttrib(2), 0);
  for (int32_t c = 1; c <= 3; ++c) {
    EXPECT_EQ(u.GetElem(c, 2), 0.0);
    EXPECT_EQ(u.GetCellState(c, 2), 0);
  }
  // The moves go through the setters: value events one by one.
  EXPECT_GT(uev.change.count, 1);
  EXPECT_GT(uev.names.count, 1);
  EXPECT_GT(uev.attrib.count, 1);
  // Appending behind the last row is allowed.
  u.InsertRow(6);
  EXPECT_EQ(u.NrOfRows(), 6);
  EXPECT_EQ(rowText(u, 5), before[3]);
  EXPECT_EQ(u.GetRowName(6), "");
}

TEST(TDataTable, RemoveRowMovesRowsUpAndKeepsTheLastOne) {
  TDataTable t(nullptr);
  TableEvents ev;
  ev.attach(t);
  // On a table with a single row, RemoveRow does nothing and fires no event.
  t.RemoveRow(1); // a single row stays
  EXPECT_EQ(t.NrOfRows(), 1);
  EXPECT_EQ(ev.setup.count, 0);

  fillTable(t, 2, 4);
  std::vector<std::string> before;
  for (int32_t r = 1; r <= 4; ++r)
    before.push_back(rowText(t, r));
  ev.reset();
  // Row 5 of four is outside and ignored.
  t.RemoveRow(5);
  EXPECT_EQ(t.NrOfRows(), 4);
  // Rows 3 and 4 move up with all their items. One OnResize {2, 4, 2, 3} and one OnChangeSetup
  // fire.
  t.RemoveRow(2);
  ASSERT_EQ(t.NrOfRows(), 3);
  EXPECT_EQ(rowText(t, 1), before[0]);
  EXPECT_EQ(rowText(t, 2), before[2]);
  EXPECT_EQ(rowText(t, 3), before[3]);
  ASSERT_EQ(ev.resizes.size(), 1u);
  EXPECT_EQ(ev.resizes[0], (std::vector<int32_t>{2, 4, 2, 3}));
  EXPECT_EQ(ev.setup.count, 1);
}

TEST(TDataTable, InsertAndRemoveColumnMoveSetupWithTheData) {
  TDataTable t(nullptr);
  fillTable(t, 3, 2);
  t.SetMScaleType(2, 1);
  t.SetNominalID(2, 1, "red");
  t.SetMScaleType(3, 4);
  std::vector<std::string> before;
  for (int32_t c = 1; c <= 3; ++c)
    before.push_back(colText(t, c));
  TableEvents ev;
  ev.attach(t);

  // Old columns 2 and 3 move to 3 and 4 with name, attribute, scale type, identifier and cells.
  // The new column is Interval with an empty name.
  t.InsertColumn(2);
  ASSERT_EQ(t.NrOfColumns(), 4);
  EXPECT_EQ(colText(t, 1), before[0]);
  EXPECT_EQ(colText(t, 3), before[1]);
  EXPECT_EQ(colText(t, 4), before[2]);
  EXPECT_EQ(t.GetNominalID(3, 1), "red");
  EXPECT_EQ(t.GetColName(2), "");
  EXPECT_EQ(t.GetColAttrib(2), 0);
  EXPECT_EQ(t.GetMScaleType(2), 3);
  EXPECT_EQ(t.GetElem(2, 1), 0.0);
  EXPECT_EQ(ev.resizes.back(), (std::vector<int32_t>{3, 2, 4, 2}));

  // Columns shift left, so old column 2 and old column 3 now sit in slots 2 and 3.
  t.RemoveColumn(1);
  ASSERT_EQ(t.NrOfColumns(), 3);
  EXPECT_EQ(colText(t, 2), before[1]);
  EXPECT_EQ(colText(t, 3), before[2]);
  // Column 2 was Nominal with "red"; the Interval column 1 now sitting in
  // slot 1 got nothing of it, and a later switch to Nominal shows no
  // identifier left over from the column that went.
  t.RemoveColumn(2);
  ASSERT_EQ(t.NrOfColumns(), 2);
  EXPECT_EQ(colText(t, 2), before[2]);
  t.SetMScaleType(2, 1);
  EXPECT_EQ(t.GetNominalID(2, 1), "");
  // Column 3 of two and column 0 are ignored, and RemoveColumn on the single remaining column
  // leaves it in place.
  t.RemoveColumn(3);
  t.RemoveColumn(0);
  EXPECT_EQ(t.NrOfColumns(), 2);
  t.Resize(1, 2);
  t.RemoveColumn(1);
  EXPECT_EQ(t.NrOfColumns(), 1);
}

TEST(TDataTable, SortExchangeOfTheMatrixCarriesStatesAndOptionallyNames) {
  TDataTable t(nullptr);
  fillTable(t, 3, 3);
  t.SetMScaleType(1, 1);
  TableEvents ev;
  ev.attach(t);
  TMatrix *m = t.DataMatrix();
  // The table hooks the matrix's OnSortExchange, which a sort calls after exchanging values.
  ASSERT_TRUE(bool(m->OnSortExchange));

  // What a sort does: exchange the values, then tell through the event.
  auto exchangeColumns = [&](int32_t a, int32_t b) {
    for (int32_t r = 1; r <= 3; ++r) {
      const double x = m->GetVal(a, r);
      m->SetVal(a, r, m->GetVal(b, r));
      m->SetVal(b, r, x);
    }
    // what 1 means columns: columns a and b are exchanged over rows 1 to 3.
    m->OnSortExchange(m, 1, a, b, 1, 3);
  };
  const std::string c1 = colText(t, 1), c3 = colText(t, 3);
  exchangeColumns(1, 3);
  // Without SortWithNames only the states follow the values.
  EXPECT_EQ(t.GetColName(1), "col1");
  EXPECT_EQ(t.GetCellState(1, 2), uint8_t(3 * 4 + 2) & 0x3C);
  EXPECT_EQ(t.GetCellState(3, 2), uint8_t(1 * 4 + 2) & 0x3C);
  ASSERT_EQ(ev.exchanges.size(), 1u);
  // The table passes the exchange on through its own OnSortExchange with the same arguments.
  EXPECT_EQ(ev.exchanges[0], (std::vector<int32_t>{1, 1, 3, 1, 3}));
  // Swapping back restores the original order before SortWithNames is turned on, so the next
  // exchange starts from the strings c1 and c3.
  exchangeColumns(1, 3);
  t.SetSortWithNames(true);
  exchangeColumns(1, 3);
  // With SortWithNames the whole column setup follows the values.
  EXPECT_EQ(colText(t, 1), c3);
  EXPECT_EQ(colText(t, 3), c1);

  // Rows, limited to the columns first..last.
  const uint8_t s11 = t.GetCellState(1, 1), s12 = t.GetCellState(1, 2);
  const uint8_t s31 = t.GetCellState(3, 1);
  // what 0 exchanges rows 1 and 2 in columns 1 to 2 only. States there swap while column 3 keeps
  // its own, and names and attributes swap because SortWithNames is still on.
  m->OnSortExchange(m, 0, 1, 2, 1, 2);
  EXPECT_EQ(t.GetCellState(1, 1), s12);
  EXPECT_EQ(t.GetCellState(1, 2), s11);
  EXPECT_EQ(t.GetCellState(3, 1), s31);
  EXPECT_EQ(t.GetRowName(1), "row2");
  EXPECT_EQ(t.GetRowAttrib(2), 201);
  // Bad indices and ranges from a caller are harmless.
  m->OnSortExchange(m, 1, 0, 9, -5, 99);
  // what 2, with a range past both ends, still swaps rows 1 and 2 back, so the range is clamped
  // rather than refused.
  m->OnSortExchange(m, 2, 1, 2, -5, 99);
  EXPECT_EQ(t.GetRowName(1), "row1");
}

TEST(TDataTable, ClearKeepsTheSizeAndResetsEverything) {
  TDataTable t(nullptr);
  fillTable(t, 2, 3);
  t.SetMScaleType(1, 1);
  t.SetNominalID(1, 1, "x");
  t.SetComment("note");
  TableEvents ev;
  ev.attach(t);
  // Size stays. Names return to their defaults, attributes to 0 and scale types to Interval, and
  // the comment, identifiers, values and states are cleared. Each content event fires once and
  // OnResize does not fire.
  t.Clear();
  EXPECT_EQ(t.NrOfColumns(), 2);
  EXPECT_EQ(t.NrOfRows(), 3);
  EXPECT_EQ(t.GetColName(2), "C-2");
  EXPECT_EQ(t.GetRowName(3), "R-3");
  EXPECT_EQ(t.GetColAttrib(1), 0);
  EXPECT_EQ(t.GetRowAttrib(1), 0);
  EXPECT_EQ(t.GetMScaleType(1), 3);
  EXPECT_EQ(t.Comment(), "");
  t.SetMScaleType(1, 1);
  EXPECT_EQ(t.GetNominalID(1, 1), "");
  for (int32_t c = 1; c <= 2; ++c)
    for (int32_t r = 1; r <= 3; ++r) {
      EXPECT_EQ(t.GetElem(c, r), 0.0);
      EXPECT_EQ(t.GetCellState(c, r), 0);
    }
  EXPECT_EQ(ev.change.count, 1);
  EXPECT_EQ(ev.state.count, 1);
  EXPECT_EQ(ev.names.count, 1);
  EXPECT_EQ(ev.attrib.count, 1);
  EXPECT_EQ(ev.setup.count, 2); // Clear, then the SetMScaleType above
  EXPECT_TRUE(ev.resizes.empty());
}

TEST(TDataTable, MirrorColumnsAndRowsReverseWholeItems) {
  // Sizes 1, 2 and 5 cover no move, an even count and an odd count whose middle item stays put.
  for (int32_t n : {1, 2, 5}) {
    SCOPED_TRACE(n);
    TDataTable t(nullptr);
    fillTable(t, n, 3);
    t.SetMScaleType(1, 1);
    t.SetNominalID(1, 2, "id");
    std::vector<std::string> before;
    for (int32_t c = 1; c <= n; ++c)
      before.push_back(colText(t, c));
    TableEvents ev;
    ev.attach(t);
    // Column c swaps with column n + 1 - c, setup included, so the identifier on column 1 ends on
    // column n. One column fires nothing; more fire OnChange and OnChangeNames once each.
    t.MirrorColumns();
    for (int32_t c = 1; c <= n; ++c)
      EXPECT_EQ(colText(t, c), before[size_t(n - c)]);
    EXPECT_EQ(t.GetNominalID(n, 2), "id");
    EXPECT_EQ(ev.change.count, n > 1 ? 1 : 0);
    EXPECT_EQ(ev.names.count, n > 1 ? 1 : 0);
  }
  for (int32_t n : {1, 4, 5}) {
    SCOPED_TRACE(n);
    TDataTable t(nullptr);
    fillTable(t, 2, n);
    std::vector<std::string> before;
    for (int32_t r = 1; r <= n; ++r)
      before.push_back(rowText(t, r));
    TableEvents ev;
    ev.attach(t);
    // Rows mirror the same way, firing OnChange and OnChangeCellState once when there is more than
    // one row.
    t.MirrorRows();
    for (int32_t r = 1; r <= n; ++r)
      EXPECT_EQ(rowText(t, r), before[size_t(n - r)]);
    EXPECT_EQ(ev.change.count, n > 1 ? 1 : 0);
    EXPECT_EQ(ev.state.count, n > 1 ? 1 : 0);
  }
}

TEST(TDataTable, CellStateOperations) {
  TDataTable t(nullptr);
  t.Resize(2, 2);
  t.SetCellState(1, 1, 0x40); // mark A
  t.SetCellState(2, 1, 0x80); // mark B
  t.SetCellState(1, 2, 0xC2); // both marks, empty
  t.SetCellState(2, 2, 0x05);
  TableEvents ev;
  ev.attach(t);

  // Bits 0x40 and 0x80 swap in each cell; a cell with both or with neither stays as it is, as 0xC2
  // and 0x05 show.
  t.ExchangeMarkings();
  EXPECT_EQ(t.GetCellState(1, 1), 0x80);
  EXPECT_EQ(t.GetCellState(2, 1), 0x40);
  EXPECT_EQ(t.GetCellState(1, 2), 0xC2);
  EXPECT_EQ(t.GetCellState(2, 2), 0x05);
  EXPECT_EQ(ev.state.count, 1);

  // The mask is XORed into every cell: 0x80 to 0xC0, 0x40 to 0x00, 0xC2 to 0x82 and 0x05 to 0x45.
  t.InvertCellStates(0x40);
  EXPECT_EQ(t.GetCellState(1, 1), 0xC0);
  EXPECT_EQ(t.GetCellState(2, 1), 0x00);
  EXPECT_EQ(t.GetCellState(1, 2), 0x82);
  EXPECT_EQ(t.GetCellState(2, 2), 0x45);
  EXPECT_EQ(ev.state.count, 2);

  // Cells with mark B: (1,1) and (1,2); the empty one becomes a number.
  t.SetElem(2, 2, 9);
  ev.reset();
  // Each cell whose state shares a bit with the mask gets the value and loses its two low bits;
  // (1, 2) goes from 0x82 to 0x80. The count of such cells is returned, and the whole fill fires
  // one OnChange and one OnChangeCellState.
  EXPECT_EQ(t.FillMarkedCells(3.5, 0x80), 2);
  EXPECT_EQ(t.GetElem(1, 1), 3.5);
  EXPECT_EQ(t.GetElem(1, 2), 3.5);
  EXPECT_EQ(t.GetElem(2, 2), 9.0);
  EXPECT_EQ(t.GetCellState(1, 2), 0x80);
  EXPECT_TRUE(t.GetIsNumber(1, 2));
  EXPECT_EQ(t.GetCellState(1, 1), 0xC0);
  EXPECT_EQ(ev.change.count, 1);
  EXPECT_EQ(ev.state.count, 1);
  // Not-a-number cells filled with 0; nothing matches a zero mask.
  EXPECT_EQ(t.FillMarkedCells(0, 0x01), 1);
  // 0x45 loses bit 0x01 and keeps the rest.
  EXPECT_EQ(t.GetCellState(2, 2), 0x44);
  ev.reset();
  EXPECT_EQ(t.FillMarkedCells(1, 0), 0);
  EXPECT_EQ(ev.change.count, 0);
}

TEST(TDataTable, AttachedMatrixIsSharedAndNeverFreed) {
  // The test owns the matrix, which outlives the table in the block below.
  auto m = std::make_unique<TMatrix>(nullptr);
  m->Resize(2, 3);
  m->SetVal(2, 3, 6);
  {
    TDataTable t(nullptr);
    TableEvents ev;
    ev.attach(t);
    // The table adopts the matrix's 2 x 3 size, reported as one OnResize from 1 x 1, and the new
    // rows get default names.
    t.AttachDataMatrix(m.get());
    EXPECT_TRUE(t.MatrixAttached());
    EXPECT_EQ(t.DataMatrix(), m.get());
    EXPECT_EQ(t.NrOfColumns(), 2);
    EXPECT_EQ(t.NrOfRows(), 3);
    EXPECT_EQ(t.GetRowName(3), "R-3");
    EXPECT_EQ(t.GetElem(2, 3), 6.0);
    ASSERT_EQ(ev.resizes.size(), 1u);
    EXPECT_EQ(ev.resizes[0], (std::vector<int32_t>{1, 1, 2, 3}));
    ev.reset();
    m->SetVal(1, 1, 2);
    EXPECT_EQ(ev.change.count, 1);
    // The owner resizes its matrix: the table follows.
    m->Resize(4, 3);
    EXPECT_EQ(t.NrOfColumns(), 4);
    EXPECT_EQ(t.GetColName(4), "C-4");
    // Table changes reach the attached matrix: inserting row 1 moves the value 6 from row 3 to row
    // 4.
    t.InsertRow(1);
    EXPECT_EQ(m->NrOfRows(), 4);
    EXPECT_EQ(m->GetVal(2, 4), 6.0);
  }
  // The table is gone; the matrix lives on, unhooked.
  EXPECT_FALSE(bool(m->OnChange));
  EXPECT_FALSE(bool(m->OnSortExchange));
  EXPECT_EQ(m->GetVal(2, 4), 6.0);
}

TEST(TDataTable, DetachingOrDestroyingTheAttachedMatrixGivesAnOwnOne) {
  TDataTable t(nullptr);
  auto m = std::make_unique<TMatrix>(nullptr);
  m->Resize(2, 2);
  m->SetVal(1, 2, 5);
  t.AttachDataMatrix(m.get());
  // Attaching nullptr detaches: the table gets a matrix of its own that keeps the values, here 5
  // at (1, 2), and the old matrix loses its OnChange hook.
  t.AttachDataMatrix(nullptr);
  EXPECT_FALSE(t.MatrixAttached());
  EXPECT_NE(t.DataMatrix(), m.get());
  EXPECT_EQ(t.GetElem(1, 2), 5.0);
  EXPECT_FALSE(bool(m->OnChange));
  ChangeCounter cc;
  t.OnChange = cc.handler();
  // The table hooks its own matrix just as it hooked the attached one.
  t.DataMatrix()->SetVal(1, 1, 1);
  EXPECT_EQ(cc.count, 1);

  t.AttachDataMatrix(m.get());
  m.reset(); // its owner frees it first
  // The table notices the freed matrix and takes a new one of its own with the same size but not
  // the values, which now read 0.
  EXPECT_FALSE(t.MatrixAttached());
  ASSERT_NE(t.DataMatrix(), nullptr);
  EXPECT_EQ(t.NrOfColumns(), 2);
  EXPECT_EQ(t.DataMatrix()->NrOfRows(), 2);
  EXPECT_EQ(t.GetElem(1, 2), 0.0);
  t.SetElem(2, 2, 3);
  EXPECT_EQ(t.GetElem(2, 2), 3.0);
}

TEST(TDataTable, ErrorMessagesNameTheComponent) {
  TDataTable t(nullptr);
  t.SetName("Table1");
  try {
    // A request too large for the heap raises EZYRDataTableError, whose message starts with the
    // component's name; a matrix error getting through counts as a failure.
    t.Resize(INT32_MAX, INT32_MAX);
    FAIL() << "no exception";
  } catch (const EZYRDataTableError &e) {
    EXPECT_STREQ(e.what(), "Component \"Table1\": not enough memory on heap");
  } catch (const EZYRMatrixError &e) {
    ADD_FAILURE() << e.what();
  }
  // The failed resize leaves the table at its old 1 x 1 size with its default name.
  EXPECT_EQ(t.NrOfColumns(), 1);
  EXPECT_EQ(t.NrOfRows(), 1);
  EXPECT_EQ(t.GetColName(1), "C-1");
}
