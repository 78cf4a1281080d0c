// The report list's files: the "replist" XML element on files, streams and
// strings (with hostile inputs), CSV, lines and the HTML table.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/ZYR_streams.h"
#include "platform/ZYP_SysUtils.h"
#include "tests/support/scratch_file.h"
#include "tests/support/nonregular_files.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;
using zyr::testing_support::crlf;
using zyr::testing_support::ScratchFile;

namespace {

// Every cell (columns 0..n, stored text) and the column settings, for
// comparing two lists.
std::string dump(const TRLData &d) {
  // The first line holds the size, the comment and the common header, and then there is one line
  // per numbered column with its header, format and check mode, so a change to any list setting
  // shows up in the comparison.
  std::string s = std::to_string(d.NrOfColumns()) + "x" + std::to_string(d.NrOfRows()) + "|" +
                  d.Comment + "|" + d.CommonHeader() + "\n";
  for (int32_t c = 1; c <= d.NrOfColumns(); ++c)
    s += d.Header(c) + "|" + d.ColumnFormat(c) + "|" + std::to_string(d.ColumnCheckMode(c)) + "\n";
  for (int32_t r = 1; r <= d.NrOfRows(); ++r) {
    // Every cell is followed by "|", column 0 first, so a 2-column row holding only "a" in column
    // 1 reads "|a||".
    for (int32_t c = 0; c <= d.NrOfColumns(); ++c)
      s += d.Strings->Elem(c, r) + "|";
    s += "\n";
  }
  return s;
}

// With header true the bytes equal those of SaveAsXMLFile, prolog included, as the first test
// checks; the default leaves the header flag off.
std::string saved(TRLData &d, const std::string &id, bool header = false) {
  TStringStream s;
  d.WriteToXMLStream(s, header, id);
  return s.Bytes();
}

// The smallest list whose file the first test spells out line by line.
void twoByOne(TRLData &d) {
  d.SetNrCols(2);
  d.SetNrRows(1);
  d.SetElem(1, 1, "a");
  d.SetElem(2, 1, "b");
}

// The default column names "C-1" and "C-2" and the default common header are written although the
// test never sets them.
TEST(RepListXml, ExactLinesOfASmallList) {
  TRLData d(nullptr);
  twoByOne(d);
  ScratchFile f("rl_small");
  d.SaveAsXMLFile(f.name, "T1");
  EXPECT_EQ(f.Bytes(), crlf({"<?xml version=\"1.0\"?>", "", "<!-- TRLData / ZyrKitSet -->",
                             "<replist sig=\"ZyrKitSet\" vers=\"1060\" id=\"T1\">",
                             "<comment></comment>", "<numcols>2</numcols>", "<numrows>1</numrows>",
                             "<commonheader>Zyr Report Listview</commonheader>",
                             "<colname ix=\"1\">C-1</colname>", "<colname ix=\"2\">C-2</colname>",
                             "<cell ix=\"1\" iy=\"1\">a</cell>", "<cell ix=\"2\" iy=\"1\">b</cell>",
                             "</replist>"}));
  // A stream holds the same bytes.
  EXPECT_EQ(saved(d, "T1", true), f.Bytes());

  TRLData e(nullptr);
  // The id is asked in another case and still found, and DataID becomes "t1", the file's "T1" in
  // lower case.
  ASSERT_TRUE(e.LoadFromXMLFile(f.name, "t1"));
  EXPECT_EQ(dump(e), dump(d));
  EXPECT_EQ(e.DataID, "t1");
  // An empty id is accepted as any element; a different id is refused.
  EXPECT_TRUE(CheckIfValidReplist(f.name, "T1"));
  EXPECT_TRUE(CheckIfValidReplist(f.name, ""));
  EXPECT_FALSE(CheckIfValidReplist(f.name, "T2"));
}

TEST(RepListXml, EscapedTextsComeBackUnchanged) {
  // Markup characters, multi-byte UTF-8 and text that already looks like references, so both
  // missed escaping and double resolving change the result.
  const std::string tricky = "a<b>&c \xC3\xA4 \xE2\x82\xAC &amp; &#65;";
  TRLData d(nullptr);
  d.SetNrCols(3);
  d.SetNrRows(2);
  d.SetElem(1, 1, tricky);
  // Column 0 takes part in the file as well, although it is not one of the numbered columns.
  d.SetElem(0, 2, "hidden " + tricky);
  d.SetColName(2, "<n&m>");
  d.SetColumnFormat(3, "[l]x<y|\xC3\xBC&z");
  d.Comment = "line one\nline two </comment>";
  d.SetCommonHeader(tricky);
  // Tab and CR LF inside a cell must come back although the file itself is split into CR LF lines.
  d.SetElem(3, 2, "tab\there\r\nnext");
  const std::string bytes = saved(d, "id");
  // ASCII only: characters from code 128 on are references by code point.
  EXPECT_TRUE(
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 128; }));
  // Each step is visible here: "<" becomes &lt;, "&" becomes &amp;, the two- and three-byte UTF-8
  // sequences become &#228; and &#8364;, and the literal "&amp;" is escaped again to "&amp;amp;".
  EXPECT_NE(bytes.find("a&lt;b&gt;&amp;c &#228; &#8364; &amp;amp; &amp;#65;"), std::string::npos);
  EXPECT_NE(bytes.find("<columnformat ix=\"3\">[l]x&lt;y|&#252;&amp;z</columnformat>"),
            std::string::npos);

  TRLData e(nullptr);
  ASSERT_TRUE(e.ReadFromXMLString(bytes, "ID"));
  EXPECT_EQ(dump(e), dump(d));
  // The reader resolves each reference exactly once, which gives back the original UTF-8.
  EXPECT_EQ(e.Elem(1, 1), tricky);
  EXPECT_EQ(e.ColumnFormat(3), "[l]x<y|\xC3\xBC&z");
}

TEST(RepListXml, CheckColumnsAndOrder) {
  TRLData d(nullptr);
  d.SetNrCols(3);
  d.SetNrRows(3);
  for (int32_t r = 1; r <= 3; ++r)
    d.SetElem(3, r, std::string(1, char('d' - r))); // c, b, a
  d.SetColCheckMode(1, cmBox);
  d.SetColCheckMode(2, cmRadio);
  d.SetElem(1, 1, "x");
  d.SetElemChecked(1, 1, true);  // checked with text
  d.SetElemChecked(1, 2, true);  // checked without text
  d.SetElemChecked(1, 3, false); // unchecked without text: a single blank
  d.SetElem(2, 1, "r1");
  d.SetElem(2, 3, "r3");
  d.SetElemChecked(2, 3, true);
  // Ascending on column 3 shows rows 3, 2, 1, and the file numbers rows in that shown order: row 1
  // with "x" is written as iy 3 and row 3 with "r3" as iy 1.
  d.Sort(3, 0, true); // display order: rows 3, 2, 1
  const std::string bytes = saved(d, "chk");
  // Both check columns are listed, the radio column included, and no columnformat is written
  // because no format was set.
  EXPECT_NE(bytes.find("<checkedcolumn ix=\"1\" />\r\n<checkedcolumn ix=\"2\" />\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("<cell ix=\"1\" iy=\"3\" checked=\"\">x</cell>\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("<cell ix=\"1\" iy=\"2\" checked=\"\"></cell>\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("<cell ix=\"2\" iy=\"1\" checked=\"\">r3</cell>\r\n"), std::string::npos);
  // An unchecked cell without text is stored as a single blank and is not written at all, so any
  // written cell with empty text is a checked one.
  EXPECT_EQ(bytes.find("<cell ix=\"1\" iy=\"1\""), std::string::npos); // the single blank
  EXPECT_EQ(bytes.find("columnformat"), std::string::npos);

  TRLData e(nullptr);
  ASSERT_TRUE(e.ReadFromXMLString(bytes, "chk"));
  EXPECT_EQ(e.LastSortColumn(), -1);
  EXPECT_EQ(e.ColumnCheckMode(1), cmBox);
  EXPECT_EQ(e.ColumnCheckMode(2), cmBox); // a radio column reads back as box
  for (int32_t r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(e.Elem(3, r), d.Elem(3, r));
    EXPECT_EQ(e.Elem(2, r), d.Elem(2, r));
    EXPECT_EQ(e.Elem(1, r), d.Elem(1, r));
    EXPECT_EQ(e.ElemChecked(1, r), d.ElemChecked(1, r));
    EXPECT_EQ(e.ElemChecked(2, r), d.ElemChecked(2, r));
  }
  EXPECT_EQ(e.Elem(3, 1), "a");
}

TEST(RepListXml, TwoElementsInOneFile) {
  TRLData a(nullptr), b(nullptr);
  twoByOne(a);
  a.Comment = "first";
  b.SetNrCols(3);
  b.SetNrRows(2);
  b.SetElem(3, 2, "z");
  b.Comment = "second";
  ScratchFile f("rl_two");
  {
    TextFile t(f.name);
    t.Rewrite();
    // Only the first write asks for the header, so the file holds one header and then two replist
    // elements.
    a.WriteToOpenXMLFile(t, true, "Alpha");
    b.WriteToOpenXMLFile(t, false, "Beta");
    t.Close();
  }
  // Each element is loaded once by its own id in lower case and once from the other pass by its id
  // in upper case, whichever place it has in the file.
  for (const char *first : {"alpha", "beta"}) {
    for (const char *id : {first, first[0] == 'a' ? "BETA" : "ALPHA"}) {
      TRLData r(nullptr);
      ASSERT_TRUE(r.LoadFromXMLFile(f.name, id)) << id;
      const TRLData &want = LowerCase(id) == "alpha" ? a : b;
      EXPECT_EQ(dump(r), dump(want)) << id;
    }
  }
  TRLData r(nullptr);
  // An empty id takes the first element, and DataID becomes its id in lower case.
  ASSERT_TRUE(r.LoadFromXMLFile(f.name, ""));
  EXPECT_EQ(r.Comment, "first");
  EXPECT_EQ(r.DataID, "alpha");

  // One stream, both elements read one after the other.
  TStringStream s;
  a.WriteToXMLStream(s, true, "Alpha");
  b.WriteToXMLStream(s, false, "Beta");
  // Writing leaves the position at the end, so it must go back before each scan.
  s.SetPosition(0);
  // The check scans forward past the first element to find "beta", and in doing so it moves the
  // position, hence the second reset.
  EXPECT_TRUE(CheckIfValidReplist(s, "beta"));
  s.SetPosition(0);
  TRLData x(nullptr), y(nullptr);
  // With an empty id each read takes the next element from the current position, so the second
  // read gets Beta.
  ASSERT_TRUE(x.ReadFromXMLStream(s, ""));
  ASSERT_TRUE(y.ReadFromXMLStream(s, ""));
  EXPECT_EQ(x.Comment, "first");
  EXPECT_EQ(y.Comment, "second");
  // After both reads nothing follows, so no element is found.
  EXPECT_FALSE(CheckIfValidReplist(s, ""));
}

TEST(RepListXml, UnknownIdOrMissingFileChangesNothing) {
  TRLData d(nullptr);
  twoByOne(d);
  d.DataID = "mine";
  // The element's id is "other", so asking for "nothere" matches nothing.
  const std::string bytes = saved(d, "other");
  TRLData e(nullptr);
  e.SetNrCols(4);
  e.SetNrRows(3);
  e.SetElem(4, 3, "keep");
  e.SetColCheckMode(4, cmBox);
  // The sort sets LastSortColumn to 4, a state that a failed read must keep.
  e.Sort(4, 0, false);
  e.DataID = "mine";
  const std::string before = dump(e);
  std::vector<int32_t> progress;
  e.OnPercentDone = [&](TObject *, int32_t p) { progress.push_back(p); };
  // Even a read that finds no element reports progress 0 and then 100.
  EXPECT_FALSE(e.ReadFromXMLString(bytes, "nothere"));
  EXPECT_EQ(dump(e), before);
  EXPECT_EQ(e.DataID, "mine");
  EXPECT_EQ(e.LastSortColumn(), 4);
  EXPECT_EQ(progress, (std::vector<int32_t>{0, 100}));
  // For a file that does not exist, LoadFromXMLFile returns false, while CheckIfValidReplist
  // throws EInOutError on the same path.
  EXPECT_FALSE(e.LoadFromXMLFile(::testing::TempDir() + "zyr_no_such_replist.xml", ""));
  EXPECT_EQ(dump(e), before);
  EXPECT_THROW(CheckIfValidReplist(::testing::TempDir() + "zyr_no_such_replist.xml", ""),
               EInOutError);
}

TEST(RepListXml, ContentsRules) {
  // The id carries spaces and capitals, and it is asked as "some id", so matching trims it and
  // ignores case.
  const std::string head = "\r\n<replist sig=\"ZyrKitSet\" vers=\"1060\" id=\" Some ID \">\r\n";
  struct Case {
    const char *What;
    std::string Body;
    bool Result;
    std::string Dump; // of a 2 x 2 list whose cell (1, 1) holds "old"
  };
  // After a successful read the column lines show check mode 0 for column 2, so a read resets the
  // column settings.
  const std::string cols = "C-1||0\nC-2||0\n";
  // A failed read changes nothing: the list as it was.
  const std::string kept = "2x2||Zyr Report Listview\nC-1||0\nC-2||1\n|old||\n|||\n";
  // Result is what ReadFromXMLString returns. An empty Dump skips the comparison, and it is used
  // where the list would be too large to dump. In the cell case only ix="0" (column 0) and ix=" 2"
  // (column 2, with a leading space) land; ix="-1" and ix="9" fall outside the 2 columns.
  const Case cases[] = {
      {"numcols 0 and a negative numrows are ignored",
       "<numcols>0</numcols><numrows>-3</numrows></replist>", true,
       "2x2||Zyr Report Listview\n" + cols + "|||\n|||\n"},
      {"unknown tag ends the read, nothing applied",
       "<numrows>1</numrows><cell ix=\"1\" iy=\"1\">A</cell><bogus>x</bogus><cell ix=\"2\" "
       "iy=\"1\">B</cell></replist>",
       false, kept},
      {"a cell without ix or iy, or not a number, is skipped; ix=\"0\" is column 0",
       "<cell iy=\"1\">a</cell><cell ix=\"1\">b</cell><cell ix=\"x\" iy=\"1\">c</cell>"
       "<cell ix=\"\" iy=\"2\">d</cell><cell ix=\"0\" iy=\"2\">e</cell><cell ix=\"-1\" "
       "iy=\"1\">f</cell>"
       "<cell ix=\" 2\" iy=\"2\">g</cell><cell ix=\"9\" iy=\"1\">h</cell></replist>",
       true, "2x2||Zyr Report Listview\n" + cols + "|||\ne||g|\n"},
      {"tag names in any case, entities resolved, names cut to 50",
       "<NUMROWS>1</NUMROWS><Comment>&lt;&#252;&gt;&bogus;</Comment><colname ix=\"2\">" +
           std::string(60, 'n') + "</colname></REPLIST>",
       true,
       "2x1|<\xC3\xBC>&bogus;|Zyr Report Listview\nC-1||0\n" + std::string(50, 'n') + "||0\n|||\n"},
      {"cells are cut to 255 bytes",
       "<numrows>1</numrows><cell ix=\"1\" iy=\"1\">" + std::string(300, 'q') + "</cell></replist>",
       true, "2x1||Zyr Report Listview\n" + cols + "|" + std::string(255, 'q') + "||\n"},
      {"an element left open", "<numrows>1</numrows><cell ix=\"1\" iy=\"1\">open", false, kept},
      {"no closing tag", "<numrows>1</numrows>", false, kept},
      {"a table beyond 2^31-1 cells",
       "<numrows>2147483647</numrows><cell ix=\"1\" iy=\"1\">z</cell></replist>", false, kept},
      // 110 bytes once made the reader take 4 GB: a size beyond the free
      // claim is taken only as far as the element holds cells.
      {"a claim the cells do not bear out",
       "<numcols>1</numcols><numrows>1073741823</numrows></replist>", false, kept},
      {"a claim of columns the cells do not bear out",
       "<numcols>2000000</numcols><numrows>1</numrows></replist>", false, kept},
      {"a claim just within the free size", "<numcols>1</numcols><numrows>2097134</numrows></replist>",
       true, ""},
      {"a repeated numrows or numcols is ignored",
       "<numrows>1</numrows><numcols>1</numcols><numrows>3</numrows><numcols>3</numcols></replist>",
       true, "1x1||Zyr Report Listview\nC-1||0\n||\n"},
      {"numcols beyond the cell limit", "<numcols>1500000000</numcols></replist>", false, kept},
      {"digits beyond 32 bits wrap into a refused size", "<numrows>99999999999</numrows></replist>",
       false, kept},
  };
  // Every case starts from the same list, with "old" at (1, 1), a check column and DataID
  // "before", so a failed read can be seen to leave every part untouched.
  for (const Case &c : cases) {
    TRLData d(nullptr);
    d.SetNrCols(2);
    d.SetNrRows(2);
    d.SetElem(1, 1, "old");
    d.SetColCheckMode(2, cmBox);
    d.DataID = "before";
    EXPECT_EQ(d.ReadFromXMLString(head + c.Body, "some id"), c.Result) << c.What;
    if (!c.Dump.empty()) {
      EXPECT_EQ(dump(d), c.Dump) << c.What;
    }
    // DataID changes only when the read succeeds.
    EXPECT_EQ(d.DataID, c.Result ? "some id" : "before") << c.What;
  }
  // The claim within the free size is had in full.
  TRLData d(nullptr);
  ASSERT_TRUE(d.ReadFromXMLString(head + "<numcols>1</numcols><numrows>2097134</numrows></replist>", ""));
  EXPECT_EQ(d.NrOfRows(), 2097134);
  // Beyond it, as far as the cells bear it out: a cell for every 4 cells
  // claimed, (1 + 1) x (2097152 + 16) / 4 = 1048584.
  std::string many = head + "<numcols>1</numcols><numrows>2097152</numrows>";
  // One cell per row in column 1, 1048584 in all, which is exactly the count the claim of 2097152
  // rows needs.
  for (int32_t r = 1; r <= 1048584; ++r)
    many += "<cell ix=\"1\" iy=\"" + std::to_string(r) + "\">v</cell>\r\n";
  ASSERT_TRUE(d.ReadFromXMLString(many + "</replist>", ""));
  EXPECT_EQ(d.NrOfRows(), 2097152);
  EXPECT_EQ(d.Elem(1, 1048584), "v");
  // Dropping the last cell leaves 1048583, one short of the claim, so it is refused.
  many.erase(many.rfind("<cell"));
  EXPECT_FALSE(d.ReadFromXMLString(many + "</replist>", "")); // one cell less
  // The refused read keeps the rows from the read before it.
  EXPECT_EQ(d.NrOfRows(), 2097152);
}

TEST(RepListXml, IdentifierThatCannotBeFoundAgainIsRefused) {
  TRLData d(nullptr);
  twoByOne(d);
  ScratchFile f("rl_badid");
  // The file starts with known bytes so that a refused save can be seen to leave them untouched.
  f.SetBytes("precious");
  // An id with a quote, a LF or a CR is refused by both writers before anything is written: the
  // file keeps its bytes and the stream stays empty.
  for (const std::string id : {"a\"b", "line\nbreak", "cr\rhere"}) {
    EXPECT_THROW(d.SaveAsXMLFile(f.name, id), EZYRRLDataError) << id;
    EXPECT_EQ(f.Bytes(), "precious");
    TStringStream s;
    EXPECT_THROW(d.WriteToXMLStream(s, true, id), EZYRRLDataError);
    EXPECT_EQ(s.Size(), 0);
  }
  // An empty id falls back to DataID, which goes through the same check.
  d.DataID = "q\"uote";
  EXPECT_THROW(d.SaveAsXMLFile(f.name, ""), EZYRRLDataError);
  // Other characters are written as they are and found again.
  const std::string odd = "a<b> &c \xC3\xA9";
  const std::string bytes = saved(d, odd);
  // The id is written without escaping, and its two-byte UTF-8 sequence goes out as the single
  // byte \xE9.
  EXPECT_NE(bytes.find("id=\"a<b> &c \xE9\">"), std::string::npos); // Latin-1 on the stream
  TRLData e(nullptr);
  // The string reader takes UTF-8, so the Latin-1 bytes are converted first; the asked id differs
  // only in ASCII case.
  EXPECT_TRUE(e.ReadFromXMLString(Latin1ToUtf8(bytes), "A<B> &C \xC3\xA9"));
  EXPECT_EQ(e.DataID, "a<b> &c \xC3\xA9");
}

TEST(RepListXml, ProgressRunsFrom0To100) {
  TRLData d(nullptr);
  d.SetNrCols(3);
  d.SetNrRows(250);
  // Every cell filled, column 0 included: the reader meets more tags than
  // the progress counters count.
  for (int32_t r = 1; r <= 250; ++r)
    for (int32_t c = 0; c <= 3; ++c)
      d.SetElem(c, r, "v");
  // w collects the writer's reports and rd the reader's.
  std::vector<int32_t> w, rd;
  d.OnPercentDone = [&](TObject *, int32_t p) { w.push_back(p); };
  const std::string bytes = saved(d, "p");
  TRLData e(nullptr);
  e.OnPercentDone = [&](TObject *, int32_t p) { rd.push_back(p); };
  ASSERT_TRUE(e.ReadFromXMLString(bytes, "p"));
  for (const auto *seq : {&w, &rd}) {
    ASSERT_GE(seq->size(), 3u);
    EXPECT_EQ(seq->front(), 0);
    EXPECT_EQ(seq->back(), 100);
    EXPECT_LE(*std::max_element(seq->begin(), seq->end()), 100);
  }
  // Columns 0..3 by 250 rows make 1000 cells, 1000 / 11 gives 90 reports, and the 0 and 100 at the
  // ends make 92.
  EXPECT_EQ(w.size(), 2u + 90u); // every 11th of 1000 cells
  // The writer's reports never go back.
  EXPECT_TRUE(std::is_sorted(w.begin(), w.end()));
}

TEST(RepListXml, StringAndStreamVariantsSplitLinesAlike) {
  TRLData d(nullptr);
  twoByOne(d);
  // One CR LF and one bare LF inside the cell.
  d.SetElem(1, 1, "multi\r\nline\ncell");
  const std::string crlfBytes = saved(d, "v");
  std::string lf = crlfBytes;
  // A CR is removed only before a line that starts with "<", so the file's line ends become LF
  // while the CR LF inside the cell stays.
  for (size_t p = lf.find("\r\n<"); p != std::string::npos; p = lf.find("\r\n<", p))
    lf.erase(p, 1);
  // Both line-end styles must give the same list through the string reader and the stream reader
  // alike.
  for (const std::string &text : {crlfBytes, lf}) {
    TRLData e(nullptr);
    ASSERT_TRUE(e.ReadFromXMLString(text, "v"));
    EXPECT_EQ(dump(e), dump(d));
    TStringStream s(text);
    TRLData g(nullptr);
    ASSERT_TRUE(g.ReadFromXMLStream(s, "v"));
    EXPECT_EQ(dump(g), dump(d));
  }
  // The element's header line found at the very end of a stream without a line end.
  TStringStream tail(std::string("junk\n<replist sig=\"zyrkitset\" id=\"t\">"));
  EXPECT_TRUE(CheckIfValidReplist(tail, "T"));
}

TEST(RepListXml, EveryTruncationReadsFalseWithoutHarm) {
  TRLData d(nullptr);
  d.SetNrCols(2);
  d.SetNrRows(2);
  d.SetColCheckMode(2, cmBox);
  d.SetElem(1, 1, "a&b");
  d.SetElem(2, 2, "\xC3\xA4");
  d.SetElemChecked(2, 2, true);
  d.SetColumnFormat(1, "[i]rix2");
  const std::string bytes = saved(d, "cut");
  // "</replist>" is 10 characters long, so end + 10 is the length of the text up to its last ">".
  const size_t end = bytes.find("</replist>");
  for (size_t n = 0; n < bytes.size(); ++n) {
    TRLData e(nullptr);
    const bool ok = e.ReadFromXMLString(bytes.substr(0, n), "cut");
    // Only a prefix that holds the whole closing tag reads true; a cut anywhere earlier, inside an
    // entity, a reference or a tag, reads false.
    EXPECT_EQ(ok, n >= end + 10) << n;
  }
}

TEST(RepListXml, BinaryGarbageNeverCrashes) {
  const std::string head = "<replist sig=\"ZyrKitSet\" id=\"g\">\n";
  // A fixed seed makes any failure repeat with the same inputs.
  std::mt19937 rng(20261213);
  // Even runs append any byte. Odd runs draw from markup characters, digits, control bytes and the
  // reader's tag names, so they get past the first tag more often.
  const char raw[] = "<>/\"= &#;x0123456789\r\n\x00\xff\x80"
                     "cellixynumrowscolscheckedreplist";
  const std::string alphabet(raw, sizeof raw - 1);
  for (int k = 0; k < 300; ++k) {
    std::string s = head;
    const size_t n = rng() % 400;
    for (size_t i = 0; i < n; ++i)
      s += k % 2 == 0 ? char(rng() & 0xFF) : alphabet[rng() % alphabet.size()];
    TRLData d(nullptr);
    const bool ok = d.ReadFromXMLString(s, "g");
    // A true result needs the closing tag somewhere in the input.
    if (ok) {
      EXPECT_NE(s.find("/replist>"), std::string::npos);
    }
    // Whatever the input, the list keeps at least one column.
    EXPECT_GE(d.NrOfColumns(), 1);
    if (k % 30 == 0) {
      // The same bytes as a file.
      ScratchFile f("rl_garbage");
      // The file readers take Latin-1, so the UTF-8 string is converted to give the file the same
      // characters.
      f.SetBytes(Utf8ToLatin1(s)); // what the string variant reads
      TRLData e(nullptr);
      EXPECT_EQ(e.LoadFromXMLFile(f.name, "G"), ok) << k;
      // Every input starts with a valid header line, so the check holds even where the read fails.
      EXPECT_TRUE(CheckIfValidReplist(f.name, "g"));
    }
  }
}

// ---- CSV, lines, HTML ------------------------------------------------------------------

TEST(RepListFiles, CSVRoundTripPerDelimiter) {
  TRLData d(nullptr);
  d.SetNrCols(3);
  d.SetNrRows(3);
  const std::vector<std::vector<std::string>> cells = {{"plain", "semi;colon", "com,ma"},
                                                       {"co:lon", "tab\there", "quote \"q\""},
                                                       {"line\r\nbreak", "", "\xC3\xA4"}};
  for (int32_t r = 1; r <= 3; ++r)
    for (int32_t c = 1; c <= 3; ++c)
      d.SetElem(c, r, cells[size_t(r - 1)][size_t(c - 1)]);
  // A header with a comma and quotes has to be quoted under every delimiter.
  d.SetColName(2, "Second, \"name\"");
  ScratchFile f("rl_csv");
  // Each delimiter, with quoting only where needed and with every field quoted, must bring back
  // every cell and the header unchanged.
  for (TCSVDelimiters delim : {csvSemicolon, csvComma, csvColon, csvTab}) {
    for (bool quoteAll : {false, true}) {
      d.ExportCSV(f.name, delim, true, quoteAll, 1, 1, 3, 3);
      TRLData e(nullptr);
      // The import replaces size and check modes: the 9 rows become 3 and the check column goes
      // back to none.
      e.SetNrRows(9);
      e.SetColCheckMode(1, cmBox);
      // The returned count is the number of data rows, without the header line.
      EXPECT_EQ(e.ImportCSV(f.name, delim, true), 3) << int(delim);
      EXPECT_EQ(e.NrOfColumns(), 3);
      EXPECT_EQ(e.NrOfRows(), 3);
      EXPECT_EQ(e.ColumnCheckMode(1), cmNone);
      EXPECT_EQ(e.Header(2), "Second, \"name\"");
      for (int32_t r = 1; r <= 3; ++r)
        for (int32_t c = 1; c <= 3; ++c)
          EXPECT_EQ(e.Elem(c, r), cells[size_t(r - 1)][size_t(c - 1)])
              << int(delim) << " " << c << "," << r;
    }
  }
  // The bounds 3,2 and 2,1 become columns 2..3 and rows 1..2. Without a header only those four
  // cells are written, and a field is quoted only when it holds the delimiter or a quote. Inner
  // quotes are doubled, and each line ends in CR LF.
  d.ExportCSV(f.name, csvSemicolon, false, false, 3, 2, 2, 1); // bounds in either order
  EXPECT_EQ(f.Bytes(), "\"semi;colon\";com,ma\r\ntab\there;\"quote \"\"q\"\"\"\r\n");
  // csvUnknown writes commas. Column 0 is included, so each line starts with its empty field, and
  // the row bound -5 yields the header and row 1.
  d.ExportCSV(f.name, csvUnknown, true, true, 0, -5, 1, 1);
  EXPECT_EQ(f.Bytes(), "\"\",\"C-1\"\r\n\"\",\"plain\"\r\n");
}

TEST(RepListFiles, CSVImportGuessesAndTolerates) {
  ScratchFile f("rl_csvin");
  // With csvUnknown the delimiter is guessed: ";" in the first case, and a tab outside quotes in
  // the second, where the quoted commas do not count. Empty lines are skipped, short records leave
  // the later cells empty, and Latin-1 bytes come in as UTF-8.
  const struct {
    const char *What;
    std::string Bytes;
    TCSVDelimiters Delim;
    std::string Dump;
  } cases[] = {
      {"guessed semicolon", "a;b,c;d\r\n\r\ne;f\n", csvUnknown, "a|b,c|d\ne|f|\n"},
      {"guessed tab outside quotes", "\"x,y,z\"\tb\n", csvUnknown, "x,y,z|b\n"},
      {"ragged rows and text after a closing quote", "\"a\"b,c\nd\n", csvComma, "ab|c\nd|\n"},
      {"an unclosed quote runs to the end", "a,\"b\nc,d", csvComma, "a|b\nc,d\n"},
      {"Latin-1 bytes", "\xE4,\xFF\n", csvComma, "\xC3\xA4|\xC3\xBF\n"},
      {"empty file", "", csvComma, ""},
  };
  for (const auto &c : cases) {
    f.SetBytes(c.Bytes);
    TRLData d(nullptr);
    // The import runs without a header line, and its count is ignored here: the cells are compared
    // instead.
    d.ImportCSV(f.name, c.Delim, false);
    std::string s;
    for (int32_t r = 1; r <= d.NrOfRows(); ++r)
      for (int32_t col = 1; col <= d.NrOfColumns(); ++col)
        s += d.Elem(col, r) + (col == d.NrOfColumns() ? "\n" : "|");
    EXPECT_EQ(s, c.Dump) << c.What;
  }
  TRLData d(nullptr);
  // A file that does not exist makes the import throw.
  EXPECT_ANY_THROW(d.ImportCSV(::testing::TempDir() + "zyr_no_such.csv", csvComma, false));
}

TEST(RepListFiles, LoadLinesIntoAColumn) {
  ScratchFile f("rl_lines");
  // The lines end in CR LF or LF, and the last one holds a Latin-1 byte that must come in as
  // UTF-8.
  f.SetBytes("one\r\ntwo\nthree\xE9\n");
  TRLData d(nullptr);
  d.SetNrCols(2);
  d.SetNrRows(2);
  d.SetElem(1, 1, "keep");
  d.SetElem(2, 1, "old");
  // The lines fill column 2 from row 2 on, so the list grows from 2 to 4 rows and the cells before
  // row 2 keep their text.
  EXPECT_EQ(d.LoadLinesFromFile(2, 2, f.name), 3);
  EXPECT_EQ(d.NrOfRows(), 4);
  EXPECT_EQ(d.Elem(1, 1), "keep");
  EXPECT_EQ(d.Elem(2, 1), "old");
  EXPECT_EQ(d.Elem(2, 2), "one");
  EXPECT_EQ(d.Elem(2, 4), "three\xC3\xA9");
  // A start row beyond the end appends the lines as rows 5 to 7.
  EXPECT_EQ(d.LoadLinesFromFile(0, 99, f.name), 3); // appended after the last row
  EXPECT_EQ(d.NrOfRows(), 7);
  EXPECT_EQ(d.Elem(0, 5), "one");
  // Column 3 does not exist in a 2-column list, so nothing is read and the size stays.
  EXPECT_EQ(d.LoadLinesFromFile(3, 1, f.name), 0);
  EXPECT_EQ(d.NrOfRows(), 7);
}

TEST(RepListFiles, HTMLTableEscapesWhatTheHandlerLeaves) {
  TRLData d(nullptr);
  d.SetNrCols(2);
  d.SetNrRows(2);
  d.SetColName(1, "N<1>");
  d.SetElem(1, 1, "x");
  d.SetElem(2, 1, "a&b");
  d.SetElem(1, 2, "\xC3\xA4");
  std::vector<std::string> seen;
  // The handler sees every header (row 0) and cell text before escaping and may replace it;
  // whatever it leaves is still escaped.
  d.OnBeforeHTMLExport = [&](TObject *s, std::string &t, int32_t c, int32_t r) {
    EXPECT_EQ(s, &d);
    seen.push_back(std::to_string(c) + "," + std::to_string(r) + ":" + t);
    if (t == "x")
      t = "<b>&</b>";
  };
  ScratchFile f("rl_html");
  // Only the first column is given a width, 40, and it is repeated on each row of that column.
  d.ExportHTMLTable(f.name, 1, 1, 2, 2, {40}, 1, 2, -1, 0, true, "T&T", "Cap<", "");
  const std::string html = f.Bytes();
  EXPECT_NE(html.find("<title>T&amp;T</title>"), std::string::npos);
  EXPECT_NE(html.find("<table border=\"1\" cellpadding=\"2\">\r\n<caption>Cap&lt;</caption>\r\n"
                      "<tr><th width=\"40\">N&lt;1&gt;</th><th>C-2</th></tr>\r\n"
                      "<tr><td width=\"40\">&lt;b&gt;&amp;&lt;/b&gt;</td><td>a&amp;b</td></tr>\r\n"
                      "<tr><td width=\"40\">&#228;</td><td></td></tr>\r\n</table>\r\n"),
            std::string::npos)
      << html;
  // With these arguments no paragraph element is written.
  EXPECT_EQ(html.find("<p>"), std::string::npos);
  // Headers come first, then the cells row by row, and the empty cell (2, 2) is passed as well.
  EXPECT_EQ(seen, (std::vector<std::string>{"1,0:N<1>", "2,0:C-2", "1,1:x", "2,1:a&b",
                                            "1,2:\xC3\xA4", "2,2:"}));
  // As in the XML file, bytes from 128 on become references, so the output is ASCII.
  EXPECT_TRUE(std::all_of(html.begin(), html.end(), [](char c) { return (unsigned char)c < 128; }));
}

} // namespace

// A ragged file (one long record, then short ones) would make every short
// record pay for the longest: beyond the free size it is refused, and the
// list stays as it was. The same number of fields in even records is read.
TEST(RepListFiles, CSVImportRefusesARaggedFileBeyondItsCap) {
  ScratchFile f("rl_ragged");
  // ragged(n) makes one record of n fields and then n - 1 records of one field, so 2n - 1 fields
  // in an n by n table: for 6000 that is 11999 fields and 6000 x 6000 cells.
  const auto ragged = [](int32_t n) {
    std::string s;
    for (int32_t k = 1; k < n; ++k)
      s += "x,";
    s += "x\n";
    for (int32_t k = 1; k < n; ++k)
      s += "y\n";
    return s;
  };
  TRLData d(nullptr);
  d.SetNrCols(2);
  d.SetNrRows(3);
  d.SetElem(2, 3, "old");
  // The check column shows that a refused import leaves the column settings too.
  d.SetColCheckMode(1, cmBox);
  const std::string before = dump(d);
  struct Case {
    const char *What;
    std::string Bytes;
    std::string Outcome; // rows read, or the error; then the size of the list
  } cases[] = {
      // 18 KB once made a 6000 x 6000 table (400 MB).
      {"6000 fields, then 5999 lines", ragged(6000), "EZYRRLDataError 2x3"},
      {"3000 fields, then 2999 lines", ragged(3000), "EZYRRLDataError 2x3"},
      // 2001 x 2000 cells: within the free size.
      {"2000 fields, then 1999 lines", ragged(2000), "2000 2000x2000"},
  };
  // The outcome joins the returned count, or the error, with the list size, and on a refusal the
  // whole dump must still match the list before.
  for (const Case &c : cases) {
    f.SetBytes(c.Bytes);
    std::string outcome;
    try {
      outcome = std::to_string(d.ImportCSV(f.name, csvComma, false));
    } catch (const EZYRRLDataError &e) {
      outcome = "EZYRRLDataError";
      EXPECT_NE(std::string(e.what()).find("CSV file too ragged: "), std::string::npos) << e.what();
      // Only ragged(6000) exceeds 18000 bytes (23998 against 11998 for 3000), so the full message
      // is checked for that case alone.
      if (c.Bytes.size() > 18000) {
        EXPECT_NE(std::string(e.what()).find("6000 columns by 6000 rows for 11999 fields"),
                  std::string::npos)
            << e.what();
      }
    }
    outcome += " " + std::to_string(d.NrOfColumns()) + "x" + std::to_string(d.NrOfRows());
    EXPECT_EQ(outcome, c.Outcome) << c.What;
    if (outcome.rfind("EZYRRLDataError", 0) == 0) {
      EXPECT_EQ(dump(d), before) << c.What;
    }
  }
  // Even records of the same number of fields (and more) are read.
  std::string even;
  // 3000 records of 4 fields fill a 4 by 3000 table exactly, so the cap does not apply however
  // many records there are.
  for (int32_t r = 0; r < 3000; ++r)
    even += "a,b,c,d\n";
  f.SetBytes(even);
  EXPECT_EQ(d.ImportCSV(f.name, csvComma, false), 3000);
  EXPECT_EQ(d.NrOfColumns(), 4);
}

// Every reader of a file refuses a named pipe and a link to /dev/zero with
// its error; the list stays as it was.
TEST(RepListFiles, PipesAndDevicesAreRefused) {
  TRLData d(nullptr);
  d.SetNrCols(2);
  d.SetNrRows(3);
  d.SetElem(2, 3, "old");
  const std::string before = dump(d);
  // The list's size, followed by whether the dump still matches the list before.
  const auto sizes = [&] {
    return std::to_string(d.NrOfColumns()) + "x" + std::to_string(d.NrOfRows()) +
           (dump(d) == before ? " unchanged" : " changed");
  };
  // The check touches no list, so it reports no state.
  const auto none = [] { return std::string(); };
  // Each row names a reader, the outcome expected on every special file, and a call that runs it
  // on a path. LoadFromXMLFile answers "0" (false), while the others throw.
  testing_support::RunSpecialFileTable({
      {"LoadFromXMLFile", "0 2x3 unchanged",
       [&](const std::string &n) {
         return testing_support::Outcome([&] { return std::to_string(d.LoadFromXMLFile(n, "")); },
                                         sizes);
       }},
      {"ImportCSV", "EFOpenError 2x3 unchanged",
       [&](const std::string &n) {
         return testing_support::Outcome(
             [&] { return std::to_string(d.ImportCSV(n, csvComma, false)); }, sizes);
       }},
      {"LoadLinesFromFile", "EInOutError 2x3 unchanged",
       [&](const std::string &n) {
         return testing_support::Outcome(
             [&] { return std::to_string(d.LoadLinesFromFile(1, 1, n)); }, sizes);
       }},
      {"CheckIfValidReplist", "EInOutError ",
       [&](const std::string &n) {
         return testing_support::Outcome(
             [&] { return std::to_string(CheckIfValidReplist(n, "")); }, none);
       }},
  });
}
