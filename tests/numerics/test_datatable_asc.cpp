#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "numerics/ZYR_datatable.h"

using namespace zyr;

namespace {

// A file of the given bytes in the test folder, removed afterwards.
class AscFile {
public:
  AscFile(const std::string &tag, const std::string &bytes)
      : FName(testing::TempDir() + "zyr_asc_" + tag + "_" + std::to_string(::getpid())) {
    std::ofstream(FName, std::ios::binary | std::ios::trunc) << bytes;
  }
  ~AscFile() { std::remove(FName.c_str()); }
  const std::string &Name() const { return FName; }

private:
  std::string FName;
};

// Records every event of a table in order.
struct EventLog {
  std::vector<std::string> log;
  void attach(TDataTable &t) {
    auto note = [this](const char *what) {
      return [this, what](TObject *) { log.push_back(what); };
    };
    t.OnChange = note("change");
    t.OnChangeCellState = note("state");
    t.OnChangeAttrib = note("attrib");
    t.OnChangeNames = note("names");
    t.OnChangeSetup = note("setup");
    t.OnResize = [this](TObject *, int32_t oc, int32_t orr, int32_t nc, int32_t nr) {
      log.push_back("resize " + std::to_string(oc) + "x" + std::to_string(orr) + "->" +
                    std::to_string(nc) + "x" + std::to_string(nr));
    };
  }
  int count(const std::string &what) const {
    int n = 0;
    for (const auto &s : log)
      n += s == what;
    return n;
  }
  // The last n entries.
  std::vector<std::string> tail(size_t n) const {
    return std::vector<std::string>(log.end() - std::ptrdiff_t(std::min(n, log.size())), log.end());
  }
};

// Five records of two values with attributes and names; record 2 broken
// when asked.
std::string fiveRecords(const std::string &second) {
  return "five\r\n2\r\n5\r\nTRUE FALSE TRUE FALSE\r\n"
         "1 r1 1.5 2.5\r\n"
         "2 r2 " +
         second +
         "\r\n"
         "3 r3 5 6\r\n4 r4 7 8\r\n5 r5 9 10\r\n";
}

// The table that the tests start from, so that "unchanged" can be seen.
void presetTable(TDataTable &t) {
  t.Resize(2, 2);
  t.SetElem(2, 2, 42);
  t.SetColName(1, "keep");
  t.SetComment("before");
}

} // namespace

TEST(TDataTableAsc, CompleteFileWithEveryOptionalPart) {
  AscFile f("full", "Station 4 \xE9t\xE9\r\n"
                    "3\r\n"
                    "4\r\n"
                    "TRUE\tTRUE TRUE TRUE\r\n"
                    "A \"long name\" (.;#;.)\r\n"
                    "1.6 r1 1 2 3\r\n"
                    "-2.5 \"row two\" NAN 4.5 ###\r\n"
                    "3 (.;#;.) 1e2\r\n  -0.5 7\n"
                    "4 \"\xE9\" 1 2 3 trailing text\r\n"
                    "<vartypes>\r\n"
                    "2 ordinal <1=lo><2=HIGH><150=abcdefghijklm>   \r\n"
                    "3 ratio <1=x>\r\n"
                    "1 Interval <1=zz>\r\n"
                    "9 nominal <1=nocol>\r\n"
                    "</VARTYPES>\r\n"
                    "1 nominal <1=after>\r\n");
  TDataTable t(nullptr);
  presetTable(t);
  EventLog ev;
  ev.attach(t);
  ASSERT_EQ(t.ReadFromASCFile(f.Name()), 0);
  const EventLog read = ev;

  EXPECT_EQ(t.Comment(), "Station 4 \xC3\xA9t\xC3\xA9");
  ASSERT_EQ(t.NrOfColumns(), 3);
  ASSERT_EQ(t.NrOfRows(), 4);
  EXPECT_EQ(t.GetColName(1), "A");
  EXPECT_EQ(t.GetColName(2), "long name");
  EXPECT_EQ(t.GetColName(3), "");
  const char *rowNames[] = {"r1", "row two", "", "\xC3\xA9"};
  const int32_t attribs[] = {2, -2, 3, 4};
  for (int32_t r = 1; r <= 4; ++r) {
    EXPECT_EQ(t.GetRowName(r), rowNames[r - 1]) << r;
    EXPECT_EQ(t.GetRowAttrib(r), attribs[r - 1]) << r;
  }
  const double values[4][3] = {{1, 2, 3}, {0, 4.5, 0}, {100, -0.5, 7}, {1, 2, 3}};
  for (int32_t r = 1; r <= 4; ++r)
    for (int32_t c = 1; c <= 3; ++c)
      EXPECT_EQ(t.DataMatrix()->GetVal(c, r), values[r - 1][c - 1]) << c << "," << r;
  EXPECT_EQ(t.GetCellState(1, 2), 0x01);
  EXPECT_EQ(t.GetCellState(3, 2), 0x02);
  EXPECT_FALSE(t.GetIsNumber(1, 2));
  EXPECT_FALSE(t.GetIsNumber(3, 2));
  EXPECT_EQ(t.GetCellState(2, 2), 0);
  // The variable types: column 2 Ordinal (so 4.5 reads 4), its identifiers
  // cut to 10 characters; the Ratio column refuses identifiers; Interval and
  // lines outside the block change nothing.
  EXPECT_EQ(t.GetMScaleType(1), 3);
  EXPECT_EQ(t.GetMScaleType(2), 2);
  EXPECT_EQ(t.GetMScaleType(3), 4);
  EXPECT_EQ(t.GetElem(2, 2), 4.0);
  EXPECT_EQ(t.GetNominalID(2, 1), "lo");
  EXPECT_EQ(t.GetNominalID(2, 2), "HIGH");
  EXPECT_EQ(t.GetNominalID(2, 150), "abcdefghij");
  EXPECT_EQ(t.OrdinalOfNominalID(2, "high", true), 2);
  t.SetMScaleType(3, 1);
  EXPECT_EQ(t.GetNominalID(3, 1), "");

  // Events: the two marked cells and the setup lines as they were read, then
  // the five change events and one resize, in this order.
  EXPECT_EQ(read.count("change"), 1);
  EXPECT_EQ(read.count("state"), 3);
  EXPECT_EQ(read.count("attrib"), 1);
  EXPECT_EQ(read.count("names"), 1);
  EXPECT_EQ(read.log.front(), "state");
  EXPECT_EQ(read.tail(6), (std::vector<std::string>{"change", "state", "attrib", "names", "setup",
                                                    "resize 2x2->3x4"}));
  // The matrix is hooked again.
  ev.log.clear();
  t.DataMatrix()->SetVal(1, 1, 5);
  EXPECT_EQ(ev.log, std::vector<std::string>{"change"});
}

TEST(TDataTableAsc, NamesOnlyAndRowsWithNames) {
  AscFile f("names", "c\n2\n3\nFALSE TRUE TRUE FALSE\nA \"B C\"\nx 1 2\ny 3 4 z 5 6\n");
  TDataTable t(nullptr);
  ASSERT_EQ(t.ReadFromASCFile(f.Name()), 0);
  EXPECT_EQ(t.GetColName(1), "A");
  EXPECT_EQ(t.GetColName(2), "B C");
  EXPECT_EQ(t.GetRowName(1), "x");
  EXPECT_EQ(t.GetRowName(3), "z");
  EXPECT_EQ(t.GetElem(2, 3), 6.0);
  EXPECT_EQ(t.GetRowAttrib(3), 0);
}

// The table holds what presetTable gave it.
static void expectPreset(TDataTable &t) {
  EXPECT_EQ(t.NrOfColumns(), 2);
  EXPECT_EQ(t.NrOfRows(), 2);
  EXPECT_EQ(t.DataMatrix()->NrOfColumns(), 2);
  EXPECT_EQ(t.DataMatrix()->NrOfRows(), 2);
  EXPECT_EQ(t.GetElem(2, 2), 42.0);
  EXPECT_EQ(t.GetElem(1, 1), 0.0);
  EXPECT_EQ(t.GetColName(1), "keep");
  EXPECT_EQ(t.GetRowName(2), "R-2");
  EXPECT_EQ(t.GetRowAttrib(2), 0);
  EXPECT_EQ(t.GetCellState(1, 2), 0);
  EXPECT_EQ(t.GetMScaleType(2), mstInterval);
  EXPECT_EQ(t.Comment(), "before");
}

// A file that fails in a record is reported and leaves the table as it was;
// the events fire as after any load.
TEST(TDataTableAsc, BrokenRecordChangesNothing) {
  struct Case {
    const char *tag;
    std::string file;
    int32_t code;
  } cases[] = {
      {"badtoken", fiveRecords("3 x4"), -6},
      {"lowernan", fiveRecords("nan 4"), -6},
      {"comma", fiveRecords("3,5 4"), -6},
      {"beyond the double range", fiveRecords("3 1e999"), -6},
      {"a long run of digits", fiveRecords("3 " + std::string(3000000, '9')), -6},
      {"far below the double range", fiveRecords("3 -1e999"), -6},
      {"a marked cell before the bad token", fiveRecords("NAN x4"), -6},
      {"badattr", "a\n2\n5\nTRUE FALSE FALSE FALSE\n1 1 2\nx2 3 4\n3 5 6\n", -5},
      {"short", "a\n2\n5\nFALSE FALSE FALSE FALSE\n1 2.5\n3 4\n5\n", -6},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.tag);
    AscFile f(k.tag, k.file);
    TDataTable t(nullptr);
    presetTable(t);
    EventLog ev;
    ev.attach(t);
    EXPECT_EQ(t.ReadFromASCFile(f.Name()), k.code);
    expectPreset(t);
    EXPECT_EQ(ev.log.back(), "resize 2x2->2x2");
    EXPECT_EQ(ev.count("resize 2x2->2x2"), 1);
    // The matrix is hooked again.
    ev.log.clear();
    t.DataMatrix()->SetVal(1, 1, 5);
    EXPECT_EQ(ev.log, std::vector<std::string>{"change"});
  }
}

// A data file cut anywhere inside its records fails and leaves the data
// read before (from the whole file) as they were, also in an attached
// matrix; the whole file reads back.
TEST(TDataTableAsc, CutFileKeepsTheEarlierData) {
  std::string whole = "cut\r\n3\r\n60\r\nTRUE TRUE TRUE TRUE\r\nA B C\r\n";
  for (int r = 1; r <= 60; ++r)
    whole += std::to_string(r) + " row" + std::to_string(r) + " " + std::to_string(r) + ".5 " +
             (r % 7 == 0 ? "NAN" : std::to_string(-r)) + " " + std::to_string(r * 10) + "\r\n";
  whole += "<VARTYPES>\r\n2 ordinal <1=lo><2=hi>\r\n</VARTYPES>\r\n";
  AscFile full("cutwhole", whole);
  const size_t firstRecord = whole.find("1 row1");
  const size_t lastRecordEnd = whole.find("<VARTYPES>");
  for (bool attached : {false, true}) {
    for (int percent : {40, 75}) {
      SCOPED_TRACE(std::to_string(percent) + (attached ? "% attached" : "%"));
      const size_t cut = whole.size() * size_t(percent) / 100;
      ASSERT_GT(cut, firstRecord);
      ASSERT_LT(cut, lastRecordEnd);
      AscFile f("cut", whole.substr(0, cut));
      TMatrix own(nullptr);
      TDataTable t(nullptr);
      if (attached)
        t.AttachDataMatrix(&own);
      presetTable(t);
      EventLog ev;
      ev.attach(t);
      EXPECT_EQ(t.ReadFromASCFile(f.Name()), -6);
      expectPreset(t);
      EXPECT_EQ(ev.log.back(), "resize 2x2->2x2");
      if (attached) {
        EXPECT_EQ(t.DataMatrix(), &own);
        EXPECT_EQ(own.GetVal(2, 2), 42.0);
      }
      // The same table, loaded from the whole file, keeps that when the
      // cut file fails.
      ASSERT_EQ(t.ReadFromASCFile(full.Name()), 0);
      EXPECT_EQ(t.ReadFromASCFile(f.Name()), -6);
      ASSERT_EQ(t.NrOfColumns(), 3);
      ASSERT_EQ(t.NrOfRows(), 60);
      EXPECT_EQ(t.Comment(), "cut");
      EXPECT_EQ(t.GetColName(3), "C");
      EXPECT_EQ(t.GetRowName(60), "row60");
      EXPECT_EQ(t.GetRowAttrib(59), 59);
      EXPECT_EQ(t.GetElem(1, 60), 60.5);
      EXPECT_EQ(t.GetElem(3, 60), 600.0);
      EXPECT_EQ(t.GetCellState(2, 56), 0x01);
      EXPECT_EQ(t.GetCellState(2, 55), 0);
      EXPECT_EQ(t.GetMScaleType(2), 2);
      EXPECT_EQ(t.GetNominalID(2, 2), "hi");
    }
  }
}

TEST(TDataTableAsc, MissingFileChangesNothingAndFiresNothing) {
  TDataTable t(nullptr);
  presetTable(t);
  EventLog ev;
  ev.attach(t);
  EXPECT_EQ(t.ReadFromASCFile(testing::TempDir() + "zyr_asc_no_such_file"), -8);
  EXPECT_EQ(t.ReadFromASCFile(testing::TempDir()), -8); // a folder is no data file
  EXPECT_TRUE(ev.log.empty());
  EXPECT_EQ(t.NrOfColumns(), 2);
  EXPECT_EQ(t.GetElem(2, 2), 42.0);
  EXPECT_EQ(t.Comment(), "before");
}

TEST(TDataTableAsc, HeaderErrorsKeepTheTableButFireTheEvents) {
  struct Case {
    const char *tag, *file;
    int32_t code;
  } cases[] = {
      {"nocols", "c\nmany\n2\nTRUE TRUE TRUE TRUE\n", -1},
      {"norows", "c\n2\nmany\nTRUE TRUE TRUE TRUE\n", -2},
      {"badflag", "c\n2\n2\nTRUE MAYBE TRUE TRUE\n1 2\n3 4\n", -3},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.tag);
    AscFile f(k.tag, k.file);
    TDataTable t(nullptr);
    presetTable(t);
    EventLog ev;
    ev.attach(t);
    EXPECT_EQ(t.ReadFromASCFile(f.Name()), k.code);
    EXPECT_EQ(t.NrOfColumns(), 2);
    EXPECT_EQ(t.GetElem(2, 2), 42.0);
    EXPECT_EQ(t.GetColName(1), "keep");
    EXPECT_EQ(t.Comment(), "before");
    EXPECT_EQ(ev.log, (std::vector<std::string>{"change", "state", "attrib", "names", "setup",
                                                "resize 2x2->2x2"}));
  }
}

TEST(TDataTableAsc, HostileFilesEndWithACodeAndNoHugeAllocation) {
  std::string unclosed = "u\n1\n1\nFALSE FALSE TRUE FALSE\n\"";
  unclosed += std::string(100000, 'q') + "\n 7\n";
  std::string binary = "b\n2\n2\nFALSE FALSE FALSE FALSE\n1 2\n";
  binary += std::string("\x00\x01\xff\xfe\x80", 5) + " 4\n";
  struct Case {
    const char *tag;
    std::string file;
    int32_t code, cols, rows;
  } cases[] = {
      // Counts far beyond what the file holds: no table of that size, and
      // the failed load leaves the table as it was.
      {"hugecols", "h\n2000000000\n2000000000\nFALSE FALSE FALSE FALSE\n1 2 3\n", -6, 2, 2},
      {"hugerows", "h\n2\n2000000000\nFALSE FALSE FALSE FALSE\n1 2\n3 4\n", -6, 2, 2},
      {"norowdata", "h\n0\n2000000000\nFALSE TRUE TRUE FALSE\nr1 r2\n", -6, 2, 2},
      // Records without any item: the stray text is no record.
      {"norecorditems", "h\n0\n2000000000\nFALSE FALSE FALSE FALSE\nstray text\n", -6, 2, 2},
      {"hugecolsnames", "h\n1000000\n0\nFALSE TRUE FALSE FALSE\nA B\n", -6, 2, 2},
      {"binary", binary, -6, 2, 2},
      // An unclosed quote collects the rest of the file, cut to 50
      // characters; the record then lacks its value.
      {"unclosed", unclosed, -6, 2, 2},
      {"negative", "n\n-3\n-7\nFALSE FALSE FALSE FALSE\n", 0, 0, 0},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.tag);
    AscFile f(k.tag, k.file);
    TDataTable t(nullptr);
    presetTable(t);
    EXPECT_EQ(t.ReadFromASCFile(f.Name()), k.code);
    EXPECT_EQ(t.NrOfColumns(), k.cols);
    EXPECT_EQ(t.NrOfRows(), k.rows);
    EXPECT_EQ(t.DataMatrix()->NrOfRows(), k.rows);
    EXPECT_LE(t.GetRowName(1).size(), 50u);
  }
}

TEST(TDataTableAsc, MalformedVarTypeLinesRaiseAfterRestoringTheTable) {
  const char *head = "v\n2\n1\nFALSE FALSE FALSE TRUE\n1 2\n<VARTYPES>\n";
  const char *lines[] = {
      "2 ordinal <1=a> <2=b>", // a blank between the items
      "x nominal <1=a>",       // no column number
      "2 nominal <one=a>",     // no identifier number
      "2",                     // no blank
      "$2 nominal <1=a>",      // not decimal
  };
  for (const char *line : lines) {
    SCOPED_TRACE(line);
    AscFile f("vartype", std::string(head) + line + "\n</VARTYPES>\n");
    TDataTable t(nullptr);
    EventLog ev;
    ev.attach(t);
    EXPECT_THROW(t.ReadFromASCFile(f.Name()), EConvertError);
    // Finished all the same: events fired, hooks and OnResize back; the
    // table as it was.
    EXPECT_EQ(ev.count("resize 1x1->1x1"), 1);
    EXPECT_EQ(t.NrOfColumns(), 1);
    EXPECT_EQ(t.GetMScaleType(1), mstInterval);
    ev.log.clear();
    t.DataMatrix()->SetVal(1, 1, 9);
    t.Resize(3, 1);
    EXPECT_EQ(ev.log, (std::vector<std::string>{"change", "resize 1x1->3x1"}));
  }
  // The same line without the blank is fine.
  AscFile f("vartypeok", std::string(head) + "2 ordinal <1=a><2=b>\n</VARTYPES>\n");
  TDataTable t(nullptr);
  EXPECT_EQ(t.ReadFromASCFile(f.Name()), 0);
  EXPECT_EQ(t.GetMScaleType(2), 2);
  EXPECT_EQ(t.GetNominalID(2, 1), "a");
  EXPECT_EQ(t.GetNominalID(2, 2), "b");
}

TEST(TDataTableAsc, AttachedMatrixIsReusedNotFreed) {
  auto m = std::make_unique<TMatrix>(nullptr);
  AscFile f("attached", "a\n2\n2\nFALSE FALSE FALSE FALSE\n1 2 3 4\n");
  {
    TDataTable t(nullptr);
    t.AttachDataMatrix(m.get());
    EXPECT_EQ(t.ReadFromASCFile(f.Name()), 0);
    EXPECT_EQ(t.DataMatrix(), m.get());
    EXPECT_TRUE(t.MatrixAttached());
  }
  EXPECT_EQ(m->NrOfColumns(), 2);
  EXPECT_EQ(m->GetVal(2, 2), 4.0);
}

TEST(TDataTableAsc, SortingTheLoadedMatrixCarriesTheTableAlong) {
  AscFile f("sort", "s\n2\n4\nTRUE FALSE TRUE FALSE\n"
                    "10 d 4 NAN\n20 b 2 ###\n30 a 1 0.5\n40 c 3 1.5\n");
  TDataTable t(nullptr);
  ASSERT_EQ(t.ReadFromASCFile(f.Name()), 0);
  std::vector<std::vector<int32_t>> exchanges;
  t.OnSortExchange = [&](TObject *Sender, uint8_t what, int32_t i1, int32_t i2, int32_t first,
                         int32_t last) {
    EXPECT_EQ(Sender, &t);
    exchanges.push_back({what, i1, i2, first, last});
  };
  // Rows by column 1: without SortWithNames only the states go along.
  t.DataMatrix()->SortRows(1, true, 0, 0, 0, 0);
  ASSERT_FALSE(exchanges.empty());
  EXPECT_EQ(exchanges[0][0], TMatrix::smSortRows);
  const double col1[] = {1, 2, 3, 4};
  const uint8_t col2States[] = {0, 0x02, 0, 0x01};
  for (int32_t r = 1; r <= 4; ++r) {
    EXPECT_EQ(t.GetElem(1, r), col1[r - 1]) << r;
    EXPECT_EQ(t.GetCellState(2, r), col2States[r - 1]) << r;
  }
  EXPECT_EQ(t.GetRowName(1), "d");
  EXPECT_EQ(t.GetRowAttrib(1), 10);
  // With SortWithNames the names and attributes go along too.
  t.SetSortWithNames(true);
  t.DataMatrix()->SortRows(1, false, 0, 0, 0, 0);
  const char *namesDown[] = {"c", "a", "b", "d"};
  const int32_t attribsDown[] = {40, 30, 20, 10};
  for (int32_t r = 1; r <= 4; ++r) {
    EXPECT_EQ(t.GetElem(1, r), col1[4 - r]) << r;
    EXPECT_EQ(t.GetRowName(r), namesDown[r - 1]) << r;
    EXPECT_EQ(t.GetRowAttrib(r), attribsDown[r - 1]) << r;
    EXPECT_EQ(t.GetCellState(2, r), col2States[4 - r]) << r;
  }
  t.DataMatrix()->SortRows(1, true, 0, 0, 0, 0);
  EXPECT_EQ(t.GetRowName(1), "d");
  EXPECT_EQ(t.GetRowAttrib(4), 40);
  // Columns by row 1 (values 1 and 0.5): names, setups and states follow.
  t.SetColName(1, "first");
  t.SetMScaleType(2, 4);
  exchanges.clear();
  t.DataMatrix()->SortCols(1, true, 0, 0, 0, 0);
  ASSERT_EQ(exchanges.size(), 1u);
  EXPECT_EQ(exchanges[0], (std::vector<int32_t>{1, 1, 2, 1, 4}));
  EXPECT_EQ(t.GetColName(2), "first");
  EXPECT_EQ(t.GetMScaleType(1), 4);
  EXPECT_EQ(t.GetCellState(1, 2), 0x02);
  EXPECT_EQ(t.GetElem(1, 1), 0.5);
}
