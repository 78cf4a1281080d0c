// The matrix element in the component XML convention: lines written, exact
// round trips, and files that must be refused without touching the matrix.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "change_counter.h"
#include "numerics/ZYR_matrix.h"
#include "platform/ZYP_TextFile.h"
#include "tests/numerics/matrix_bits.h"
#include "tests/support/scratch_file.h"

using namespace zyr;
using namespace zyr::testing_support;

namespace {

// Sets LC_NUMERIC to a locale with a decimal comma while alive, when the
// system has one.
struct CommaLocale {
  // Saves the name of the current LC_NUMERIC locale, then tries several names for a German locale;
  // if none exists, the tests run in the current locale.
  CommaLocale() : old(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
      if (std::setlocale(LC_NUMERIC, name) != nullptr)
        return;
  }
  // Restores the saved locale so that later tests see the previous decimal point.
  ~CommaLocale() { std::setlocale(LC_NUMERIC, old.c_str()); }
  std::string old;
};

// Writes one matrix element without the XML declaration and comment lines, at indent argument 1.
void write(const TMatrix &m, const ScratchFile &sf, const std::string &id = "m") {
  TextFile f(sf.name);
  f.Rewrite();
  m.WriteToOpenXMLFile(f, false, id, 1);
  f.Close();
}

// Reads from the start of the file. An empty id takes the first matrix element; otherwise the id
// must match regardless of letter case.
bool read(TMatrix &m, const ScratchFile &sf, const std::string &id = "") {
  TextFile f(sf.name);
  f.Reset();
  const bool ok = m.ReadFromOpenXMLFile(f, id);
  f.Close();
  return ok;
}

} // namespace

// Under a decimal-comma locale the output must still use '.'. With true, the declaration, a blank
// line and a comment come first, and cells follow column by column with every row. numplanes and
// numtimeslots are written as 1 here, and each line ends in CR LF.
TEST(TMatrixXml, WritesTheElementLines) {
  CommaLocale comma;
  TMatrix m(nullptr);
  m.Resize(2, 2);
  m.SetVal(1, 1, 0.5);
  m.SetVal(1, 2, -1250000.25);
  m.SetVal(2, 1, 1e-300);
  ScratchFile sf{"matxml"};
  TextFile f(sf.name);
  f.Rewrite();
  m.WriteToOpenXMLFile(f, true, "grid", 2);
  f.Close();
  EXPECT_EQ(sf.Bytes(),
            crlf({"  <?xml version=\"1.0\"?>", "", "  <!-- TMatrix / ZyrKitSet -->",
                  "  <matrix sig=\"ZyrKitSet\" vers=\"1.0\" id=\"grid\">", "    <numcols val=2 />",
                  "    <numrows val=2 />", "    <numplanes val=1 />", "    <numtimeslots val=1 />",
                  "    <cell col=1 row=1 val=0.5 />", "    <cell col=1 row=2 val=-1250000.25 />",
                  "    <cell col=2 row=1 val=1e-300 />", "    <cell col=2 row=2 val=0 />",
                  "  </matrix>"}));
}

// Twelve values covering signed zero, the double extremes, subnormals, infinities and NaN must
// read back with identical bits. The read raises one OnChange and keeps the reader's data ID, and
// the id "M" finds the element written as "m".
TEST(TMatrixXml, ValuesComeBackBitForBit) {
  CommaLocale comma;
  const double values[] = {0.1,
                           1.0 / 3.0,
                           -0.0,
                           std::acos(-1.0),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           123456789012345678.0,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  TMatrix m(nullptr);
  m.Resize(3, 4);
  int32_t i = 0;
  for (const double x : values) {
    // Fills column by column: i / 4 picks the column and i % 4 the row, so i = 5 goes to (2, 2).
    m.SetVal(i / 4 + 1, i % 4 + 1, x);
    ++i;
  }
  ScratchFile sf{"matxml"};
  write(m, sf);
  TMatrix back(nullptr);
  back.SetDataID("kept");
  ChangeCounter cc;
  back.OnChange = cc.handler();
  ASSERT_TRUE(read(back, sf, "M"));
  EXPECT_EQ(back.NrOfColumns(), 3);
  EXPECT_EQ(back.NrOfRows(), 4);
  EXPECT_EQ(MatrixBits(back), MatrixBits(m));
  EXPECT_EQ(cc.count, 1);
  EXPECT_EQ(back.DataID(), "kept");
}

// Three elements in one file are found by id, among them a 0 x 5 element that reads back with zero
// columns and five rows.
TEST(TMatrixXml, SeveralElementsInOneFileAndEmptyMatrices) {
  TMatrix a(nullptr), b(nullptr), e(nullptr);
  a.Resize(1, 2);
  a.SetVal(1, 2, 7);
  b.Resize(2, 1);
  b.SetVal(2, 1, -3);
  e.Resize(0, 5);
  ScratchFile sf{"matxml"};
  TextFile f(sf.name);
  f.Rewrite();
  a.WriteToOpenXMLFile(f, true, "first", 1);
  e.WriteToOpenXMLFile(f, false, "empty", 1);
  b.WriteToOpenXMLFile(f, false, "second", 1);
  f.Close();

  TMatrix r(nullptr);
  ASSERT_TRUE(read(r, sf, "SECOND"));
  EXPECT_EQ(r.NrOfColumns(), 2);
  EXPECT_EQ(r.GetVal(2, 1), -3.0);
  ASSERT_TRUE(read(r, sf, "empty"));
  EXPECT_EQ(r.NrOfColumns(), 0);
  EXPECT_EQ(r.NrOfRows(), 5);
  EXPECT_EQ(r.GetVal(1, 1), 0.0);
  // Two readers in a row take the elements in order.
  f.Reset();
  // Without a Reset between them, the second read continues after the element the first read
  // consumed, so r1 gets "first" and r2 the empty element.
  TMatrix r1(nullptr), r2(nullptr);
  EXPECT_TRUE(r1.ReadFromOpenXMLFile(f, ""));
  EXPECT_TRUE(r2.ReadFromOpenXMLFile(f, ""));
  f.Close();
  EXPECT_EQ(r1.GetVal(1, 2), 7.0);
  EXPECT_EQ(r2.NrOfRows(), 5);
  // An id that matches no element makes the read return false.
  EXPECT_FALSE(read(r, sf, "missing"));
}

TEST(TMatrixXml, ToleratesWhatTheConventionAllows) {
  // Other spacing and letter case, quoted values, a "+" sign, cells out of
  // order, comments and unknown elements.
  ScratchFile sf{"matxml"};
  // Tag, attribute and signature names match in any letter case, and size lines may come after the
  // cells they describe.
  sf.SetBytes(crlf({"<MATRIX sig=\"zyrkitset\" id=\"x\">", "<cell col=\"2\" row=1 val=+2.5 />",
                    "<!-- note -->", "<colour val=red />", "<NumRows val=1 />",
                    "<cell val=1E2 row=1 col=1 />", "<numcols val=2 />", "</matrix>"}));
  TMatrix m(nullptr);
  ASSERT_TRUE(read(m, sf));
  EXPECT_EQ(m.NrOfColumns(), 2);
  EXPECT_EQ(m.GetVal(1, 1), 100.0);
  EXPECT_EQ(m.GetVal(2, 1), 2.5);
}

// Each body is written both with and without the closing tag. Every read must fail, leave the 1 x
// 3 matrix and its 42 unchanged and raise no event, so the reader checks the whole element before
// changing the matrix.
TEST(TMatrixXml, RefusesBadFilesAndKeepsTheMatrix) {
  const std::string head = "<matrix sig=\"ZyrKitSet\" vers=\"1.0\" id=\"\">";
  const std::string size22 = "<numcols val=2 /><numrows val=2 />";
  const std::string cells3 = "<cell col=1 row=1 val=1 /><cell col=1 row=2 val=2 />"
                             "<cell col=2 row=1 val=3 />";
  struct Case {
    const char *what;
    std::string body;
  };
  // Each cell of the declared size must appear exactly once, inside the size, with a value that
  // parses completely and stays finite. Both counts must be present and lie within 0..INT32_MAX,
  // and a plane count of 2 is refused. A size of INT32_MAX x INT32_MAX with one cell is refused,
  // and so are 2000000000 columns of zero rows.
  const Case cases[] = {
      {"a cell missing", size22 + cells3},
      {"a cell twice", size22 + cells3 + "<cell col=1 row=1 val=4 />"},
      {"a cell outside", size22 + cells3 + "<cell col=3 row=1 val=4 />"},
      {"a cell at row 0", size22 + cells3 + "<cell col=2 row=0 val=4 />"},
      {"one cell too many",
       size22 + cells3 + "<cell col=2 row=2 val=4 /><cell col=2 row=2 val=4 />"},
      {"an unreadable value", size22 + cells3 + "<cell col=2 row=2 val=4,5 />"},
      {"a value out of range", size22 + cells3 + "<cell col=2 row=2 val=1e999 />"},
      {"a value missing", size22 + cells3 + "<cell col=2 row=2 />"},
      {"trailing text", size22 + cells3 + "<cell col=2 row=2x val=4 />"},
      {"no row count", "<numcols val=1 /><cell col=1 row=1 val=4 />"},
      {"a negative count", "<numcols val=-1 /><numrows val=0 />"},
      {"a count beyond 32 bits", "<numcols val=4294967297 /><numrows val=0 />"},
      {"two planes", size22 + "<numplanes val=2 />" + cells3 + "<cell col=2 row=2 val=4 />"},
      {"a huge size with one cell", "<numcols val=2147483647 /><numrows val=2147483647 />"
                                    "<cell col=1 row=1 val=1 />"},
      {"a huge empty size", "<numcols val=2000000000 /><numrows val=0 />"},
  };
  for (const Case &k : cases) {
    for (const bool closed : {true, false}) {
      ScratchFile sf{"matxml"};
      sf.SetBytes(crlf({head, k.body, closed ? "</matrix>" : ""}));
      TMatrix m(nullptr);
      m.Resize(1, 3);
      m.SetVal(1, 2, 42);
      ChangeCounter cc;
      m.OnChange = cc.handler();
      EXPECT_FALSE(read(m, sf)) << k.what;
      EXPECT_EQ(m.NrOfColumns(), 1) << k.what;
      EXPECT_EQ(m.NrOfRows(), 3) << k.what;
      EXPECT_EQ(m.GetVal(1, 2), 42.0) << k.what;
      EXPECT_EQ(cc.count, 0) << k.what;
    }
  }
  // The same file with the last cell complete and closed is read: the cases
  // above fail for their fault alone.
  ScratchFile sf{"matxml"};
  sf.SetBytes(crlf({head, size22 + cells3 + "<cell col=2 row=2 val=4 />", "</matrix>"}));
  TMatrix m(nullptr);
  EXPECT_TRUE(read(m, sf));
  EXPECT_EQ(m.GetVal(2, 2), 4.0);
  // Truncated: the same file without its closing tag.
  sf.SetBytes(crlf({head, size22 + cells3 + "<cell col=2 row=2 val=4 />"}));
  EXPECT_FALSE(read(m, sf));
}
