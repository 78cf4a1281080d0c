/*
 * Exercises the text-file helpers and the ASC header reader against real temporary files and an
 * in-memory byte stream. TempFile gives each test a per-process file, writes the given bytes and
 * deletes the file when it goes out of scope. Most tests compare returned values or the bytes on
 * disk with a table of cases. The helpers are expected to write CRLF line ends, to keep text as
 * single Latin-1 bytes on disk while handing back UTF-8 strings, and to raise EInOutError when a
 * file cannot be opened. Each ASC header case runs through both the file and the stream form of
 * ReadHeaderOfASC, and the table records where the two forms differ.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/ZYR_filesys_asc.h"
#include "base/ZYR_filesys_text.h"
#include "base/ZYR_streams.h"
#include "tests/core/byte_stream.h"

using namespace zyr;

namespace {

// A file of given bytes in the test folder, removed afterwards.
class TempFile {
public:
  explicit TempFile(const std::string &tag, const std::string &bytes = std::string())
      : FName(testing::TempDir() + "zyr_ftext_" + tag + "_" + std::to_string(::getpid())) {
    // Removing first stops a leftover file from an earlier run from turning the "missing" cases
    // into found files.
    std::remove(FName.c_str());
    // Empty bytes normally mean no file at all; a tag containing "empty" forces a zero-length
    // file, which the "" row of the last-lines table and the empty BOM case need.
    if (!bytes.empty() || tag.find("empty") != std::string::npos)
      Write(bytes);
  }
  ~TempFile() { std::remove(FName.c_str()); }
  const std::string &Name() const { return FName; }
  void Write(const std::string &bytes) const {
    // Truncation makes every Write replace the whole content, which the loops that reuse one
    // TempFile rely on.
    std::ofstream(FName, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string Bytes() const {
    std::ifstream in(FName, std::ios::binary);
    // Reading in binary mode returns CR, LF and bytes above 127 unchanged, so they compare
    // exactly.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  std::string FName;
};

// Holds the Count of each progress call; every counting test clears it first.
std::vector<double> gProgress;
// Progress callback: the line counter is expected to pass a null sender and a percent of 0, so
// only the running line count carries information.
void recordProgress(TObject *Sender, double Count, double Percent) {
  EXPECT_EQ(Sender, nullptr);
  EXPECT_EQ(Percent, 0.0);
  gProgress.push_back(Count);
}

} // namespace

// ---- appending ----------------------------------------------------------------------

TEST(TextFileHelpers, AppendToTextFileCreatesThenAppends) {
  TempFile f("append");
  AppendToTextFile(f.Name(), "first");
  // The first call creates the file and ends the line with CRLF.
  EXPECT_EQ(f.Bytes(), "first\r\n");
  TStringList lines;
  lines.Add("second");
  lines.Add("\xC3\xA9t\xC3\xA9"); // Latin-1 on disk
  AppendToTextFile(f.Name(), lines);
  // The two-byte UTF-8 sequences of the list entry are stored as one Latin-1 byte each, and every
  // entry gets its own CRLF.
  EXPECT_EQ(f.Bytes(), "first\r\nsecond\r\n\xE9t\xE9\r\n");
}

TEST(TextFileHelpers, AppendToTextFileInMissingFolderRaises) {
  // The append does not create a missing folder; the failed open is reported as EInOutError.
  EXPECT_THROW(AppendToTextFile(testing::TempDir() + "zyr_no_such_dir/x.txt", "a"), EInOutError);
}

// ---- last lines ---------------------------------------------------------------------

TEST(TextFileHelpers, ReadLastNLines) {
  // The rows show that the result always has n entries when n is positive, padded at the front
  // with empty strings when the file is shorter ("a\nb" with 3 gives "", "a", "b"). LF-only ends
  // and a last line without an end both count. For n of 0 or below the result is empty, but the
  // out parameter still reports the number of lines in the file.
  struct Case {
    const char *bytes;
    int32_t n;
    std::vector<std::string> lines;
    int32_t read;
  } cases[] = {
      {"a\r\nb\r\nc\r\nd\r\ne\r\n", 3, {"c", "d", "e"}, 5},
      {"a\nb", 3, {"", "a", "b"}, 2},
      {"a\r\nb\r\nc\r\n", 3, {"a", "b", "c"}, 3},
      {"a\r\nb\r\n", 0, {}, 2},
      {"a\r\nb\r\n", -4, {}, 2},
      {"", 2, {"", ""}, 0},
  };
  for (const Case &c : cases) {
    // The tag contains "empty" so that the "" row still gets a real zero-length file rather than a
    // missing one.
    TempFile f("lastn_empty", c.bytes);
    int32_t read = -1;
    EXPECT_EQ(ReadLastNLinesOfTextFile(f.Name(), c.n, read), c.lines) << c.bytes << " " << c.n;
    EXPECT_EQ(read, c.read) << c.bytes << " " << c.n;
  }
}

TEST(TextFileHelpers, ReadLastNLinesLeavesTheFileAtItsStart) {
  TempFile f("lastn_pos", "one\r\ntwo\r\nthree\r\n");
  TextFile t(f.Name());
  int32_t read = 0;
  EXPECT_EQ(ReadLastNLinesOfTextFile(t, 1, read), TStrArray{"three"});
  // The next ReadLn returns the first line, so the helper rewinds an open file when it is done.
  EXPECT_EQ(t.ReadLn(), "one");
  // The counting overload for an open file also rewinds afterwards, as the second ReadLn shows.
  EXPECT_EQ(CountLinesInTextFile(t, nullptr), 3);
  EXPECT_EQ(t.ReadLn(), "one");
  t.Close();
}

TEST(TextFileHelpers, MissingFileRaises) {
  // With no bytes and no "empty" in the tag, no file exists, so each helper that opens by name
  // must raise.
  TempFile f("missing");
  int32_t read = 0;
  EXPECT_THROW(ReadLastNLinesOfTextFile(f.Name(), 2, read), EInOutError);
  EXPECT_THROW(CountLinesInTextFile(f.Name(), nullptr), EInOutError);
  EXPECT_THROW(EnsureCRLFInFile(f.Name(), f.Name() + ".out"), EInOutError);
  EXPECT_THROW(CheckTextFileType(f.Name()), EInOutError);
  EXPECT_THROW(DetectStringInFile(f.Name(), "x", false, 10), EInOutError);
  std::string line;
  EXPECT_THROW(FindFirstMatchInTextFile(f.Name(), "x", false, line), EInOutError);
}

// ---- counting -----------------------------------------------------------------------

TEST(TextFileHelpers, CountLinesReportsEveryThousandLines) {
  std::string bytes;
  // 2500 lines of "line\r\n" make 15000 bytes.
  for (int i = 0; i < 2500; ++i)
    bytes += "line\r\n";
  TempFile f("count", bytes);
  gProgress.clear();
  EXPECT_EQ(CountLinesInTextFile(f.Name(), recordProgress), 2500);
  // Progress is reported at each full thousand lines only: 2500 lines give calls at 1000 and 2000,
  // and none for the last 500 or at the end.
  EXPECT_EQ(gProgress, (std::vector<double>{1000, 2000}));

  // 999 lines of 6 bytes plus "last" without a line end: the partial last line still counts, which
  // brings the total to 1000 and triggers exactly one report.
  f.Write(bytes.substr(0, 999 * 6) + "last"); // 1000 lines, the last without line end
  gProgress.clear();
  EXPECT_EQ(CountLinesInTextFile(f.Name(), recordProgress), 1000);
  EXPECT_EQ(gProgress, std::vector<double>{1000});
}

// ---- line ends ----------------------------------------------------------------------

TEST(TextFileHelpers, EnsureCRLFInFile) {
  // EnsureCRLFInFile copies the source to the destination so that every CR is followed by an LF. A
  // lone CR gains an LF, an existing CRLF is left as it is, and a lone LF is not touched. The last
  // row shows that a high byte and a 0x1A byte pass through unchanged.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\rb", "a\r\nb"},
      {"a\r\rb", "a\r\n\r\nb"},
      {"a\r", "a\r\n"},
      {"a\r\n", "a\r\n"},
      {"a\nb\r\n\rc", "a\nb\r\n\r\nc"}, // a lone LF stays
      {std::string("\xE9\r\x1A\r", 4), std::string("\xE9\r\n\x1A\r\n", 6)},
  };
  // Both files are reused; each row rewrites the source, and the destination is expected to hold
  // only that row's output.
  TempFile src("crlf_src"), dst("crlf_dst");
  for (const Case &c : cases) {
    src.Write(c.in);
    EnsureCRLFInFile(src.Name(), dst.Name());
    EXPECT_EQ(dst.Bytes(), c.out) << c.in;
  }
}

// ---- words --------------------------------------------------------------------------

TEST(TextFileHelpers, ReadNextWordInTextFile) {
  // Words are separated by blanks, tabs and line ends; leading separators and empty lines are
  // skipped.
  TempFile f("words", "  abc\tde\r\n\r\n f\xE9g  h");
  TextFile t(f.Name());
  t.Reset();
  // The Latin-1 byte comes back as UTF-8, and every call after the last word returns an empty
  // string.
  const std::vector<std::string> expected{"abc", "de", "f\xC3\xA9g", "h", "", ""};
  for (const std::string &w : expected)
    EXPECT_EQ(ReadNextWordInTextFile(t), w);
  t.Close();

  TempFile g("words2", "  abc"); // ends with the file: keeps its last character
  TextFile u(g.Name());
  u.Reset();
  EXPECT_EQ(ReadNextWordInTextFile(u), "abc");
  u.Close();
}

// ---- searching ----------------------------------------------------------------------

TEST(TextFileHelpers, DetectStringInFile) {
  // The rows show that DetectStringInFile returns the 1-based offset of the first match, or 0, and
  // that line ends add nothing to the offset. Here "abc" takes 1 to 3, so "y" in "xyz" is at 5 and
  // "Y" in "AbY" is at 9. A match counts only when its offset is at most max: "y" is found with a
  // max of 5 but not with 4. An empty search string gives 0.
  TempFile f("detect", "abc\r\nxyz\r\nAbY\r\n");
  struct Case {
    const char *sub;
    bool ignoreCase;
    int64_t max, result;
  } cases[] = {
      {"y", false, 10, 5}, {"y", false, 4, 0}, {"y", false, 5, 5},    {"a", false, 10, 1},
      {"Y", false, 10, 9}, {"Y", true, 10, 5}, {"aby", true, 100, 7}, {"q", false, 100, 0},
      {"", false, 100, 0}, {"x", false, 3, 0}, // the offset reached 3 before line 2
  };
  for (const Case &c : cases)
    EXPECT_EQ(DetectStringInFile(f.Name(), c.sub, c.ignoreCase, c.max), c.result)
        << c.sub << " " << c.max;

  // Offsets count the bytes of the file, one per (Latin-1) character.
  f.Write("\xE9\xE9\r\nxy\r\n\xC9z\r\n");
  // é é take 1 and 2, x and y take 3 and 4, É and z take 5 and 6; case folding lets "éz" match
  // "Éz" at 5.
  const Case latin1[] = {
      {"y", false, 10, 4}, {"y", false, 3, 0},         {"\xC3\xA9z", true, 10, 5},
      {"z", false, 10, 6}, {"\xC3\xA9", false, 10, 1}, {"\xC3\x89", false, 10, 5},
  };
  for (const Case &c : latin1)
    EXPECT_EQ(DetectStringInFile(f.Name(), c.sub, c.ignoreCase, c.max), c.result)
        << c.sub << " " << c.max;
}

TEST(TextFileHelpers, FindFirstMatchInTextFile) {
  // The result is the 1-based column inside the matching line, and the line comes back as UTF-8.
  TempFile f("match", "first line\r\nThe \xC4rger here\r\nanother \xE4rger\r\n");
  std::string line = "untouched";
  EXPECT_EQ(FindFirstMatchInTextFile(f.Name(), "\xC3\xA4rger", false, line), 9);
  EXPECT_EQ(line, "another \xC3\xA4rger");
  EXPECT_EQ(FindFirstMatchInTextFile(f.Name(), "\xC3\xA4rger", true, line), 5);
  EXPECT_EQ(line, "The \xC3\x84rger here");
  line = "untouched";
  // When nothing matches, the returned value is 0 and the line argument is not written.
  EXPECT_EQ(FindFirstMatchInTextFile(f.Name(), "nothing", true, line), 0);
  EXPECT_EQ(line, "untouched");
}

// ---- encodings ----------------------------------------------------------------------

TEST(TextFileHelpers, CheckTextFileType) {
  // The type is chosen from the leading bytes. FF FE 00 00 is taken as four-byte little-endian
  // before the two-byte check, so a bare FF FE also counts as four-byte, with the missing bytes
  // read as 0. 00 00 FE without the final FF, plain text and an empty file all give tftUnknown.
  struct Case {
    std::string bytes;
    TTextfileType type;
  } cases[] = {
      {"\xEF\xBB\xBFtext", tftUTF8},
      {std::string("\xFF\xFE\0\0", 4), tftUnicode4_le},
      {std::string("\0\0\xFE\xFF", 4), tftUnicode4_be},
      {std::string("\xFF\xFEh\0", 4), tftUnicode_le},
      {"\xFF\xFE", tftUnicode4_le}, // missing bytes count as 0
      {std::string("\xFE\xFF\0h", 4), tftUnicode_be},
      {"{\\rtf1", tftRTF},
      {"plain", tftUnknown},
      {"", tftUnknown},
      {std::string("\0\0\xFE", 3), tftUnknown},
  };
  // One zero-length file is created through the "empty" tag and rewritten for each row.
  TempFile f("bom_empty");
  for (const Case &c : cases) {
    f.Write(c.bytes);
    EXPECT_EQ(CheckTextFileType(f.Name()), c.type) << testing::PrintToString(c.bytes);
  }
}

// ---- ASC header -----------------------------------------------------------------------

namespace {

// The defaults "old", 77, 88 and all-true flags show which outputs the reader overwrote. For
// example, a bad column count leaves 77 and 88 in place.
struct AscResult {
  int32_t code = 0;
  std::string comment = "old";
  int32_t cols = 77, rows = 88;
  bool f[4] = {true, true, true, true};
};

// File form: the bytes go to a temporary file and the reader opens it by name.
AscResult readAscFile(const std::string &bytes) {
  TempFile file("asc", bytes);
  AscResult r;
  r.code = ReadHeaderOfASC(file.Name(), r.comment, r.cols, r.rows, r.f[0], r.f[1], r.f[2], r.f[3]);
  return r;
}

// Stream form: the same bytes are read from an in-memory stream.
AscResult readAscStream(const std::string &bytes) {
  test::ByteStream s(bytes);
  AscResult r;
  r.code = ReadHeaderOfASC(s, r.comment, r.cols, r.rows, r.f[0], r.f[1], r.f[2], r.f[3]);
  return r;
}

} // namespace

// The rows show these rules. The first line is kept whole as the comment, including leading
// blanks, tabs and a stray CR. Empty lines before a count are skipped, and text after a number
// separated by a blank ("9 rest") is allowed, but "4x" is not. Flags are read case-insensitively,
// even when they run together. A missing or unknown fourth word gives false without an error. An
// unknown third word gives ascBadFlag and clears the flags after it. Input that ends after the
// comment sets both counts to 0.
TEST(AscHeader, FileAndStreamForms) {
  struct Case {
    const char *what;
    std::string bytes;
    int32_t fileCode, streamCode; // the forms differ only on tabulators in line 4
    std::string comment;
    int32_t cols, rows;
    bool f[4];
  } cases[] = {
      {"plain",
       "measurements of station 4\r\n3\r\n120\r\nTRUE TRUE FALSE FALSE\r\n",
       0,
       0,
       "measurements of station 4",
       3,
       120,
       {true, true, false, false}},
      {"LF only, lower case, blanks",
       "c\n  7  \n 9 rest\n  true false  True  falsE \n",
       0,
       0,
       "c",
       7,
       9,
       {true, false, true, false}},
      {"tabs between the words",
       "c\r\n3\r\n4\r\nTRUE\tFALSE\tTRUE\tTRUE\r\n",
       0,
       ascBadFlag,
       "c",
       3,
       4,
       {true, false, true, true}},
      {"a word for the columns",
       "c\r\nthree\r\n4\r\nTRUE TRUE TRUE TRUE\r\n",
       ascNoColumnCount,
       ascNoColumnCount,
       "c",
       77,
       88,
       {true, true, true, true}},
      {"a word for the rows",
       "c\r\n3\r\n4x\r\nTRUE TRUE TRUE TRUE\r\n",
       ascNoRowCount,
       ascNoRowCount,
       "c",
       3,
       88,
       {true, true, true, true}},
      {"a third word that is no flag",
       "c\r\n3\r\n4\r\nTRUE FALSE MAYBE TRUE\r\n",
       ascBadFlag,
       ascBadFlag,
       "c",
       3,
       4,
       {true, false, false, false}},
      {"three words",
       "c\r\n3\r\n4\r\nTRUE FALSE TRUE\r\n",
       0,
       0,
       "c",
       3,
       4,
       {true, false, true, false}},
      {"fourth word no flag",
       "c\r\n3\r\n4\r\nFALSE FALSE FALSE yes\r\n",
       0,
       0,
       "c",
       3,
       4,
       {false, false, false, false}},
      {"words run together",
       "c\r\n3\r\n4\r\nTRUEFALSETRUETRUE\r\n",
       0,
       0,
       "c",
       3,
       4,
       {true, false, true, true}},
      {"comment line kept whole",
       "  TRUE 12\t\"x\" \r\r\n5\r\n6\r\nFALSE TRUE FALSE TRUE\r\n",
       0,
       0,
       "  TRUE 12\t\"x\" \r",
       5,
       6,
       {false, true, false, true}},
      {"counts after empty lines",
       "c\r\n\r\n 3\r\n\r\n4\r\nTRUE TRUE TRUE TRUE",
       0,
       0,
       "c",
       3,
       4,
       {true, true, true, true}},
      {"input ends after the comment",
       "c",
       ascBadFlag,
       ascBadFlag,
       "c",
       0,
       0,
       {false, false, false, false}},
  };
  // Each row runs through both forms, each with a fresh AscResult and therefore fresh defaults.
  for (const Case &c : cases) {
    for (int form = 0; form < 2; ++form) {
      const AscResult r = form == 0 ? readAscFile(c.bytes) : readAscStream(c.bytes);
      const int32_t code = form == 0 ? c.fileCode : c.streamCode;
      const std::string where = std::string(c.what) + (form == 0 ? " (file)" : " (stream)");
      EXPECT_EQ(r.code, code) << where;
      EXPECT_EQ(r.comment, c.comment) << where;
      EXPECT_EQ(r.cols, c.cols) << where;
      EXPECT_EQ(r.rows, c.rows) << where;
      // Expected flags hold for a success and for codes both forms share.
      if (r.code == 0 || c.fileCode == c.streamCode) {
        // Flags are compared only where the two forms agree on the code, because in the tab row
        // the stream form fails and its flags need not match.
        for (int k = 0; k < 4; ++k)
          EXPECT_EQ(r.f[k], c.f[k]) << where << " flag " << k + 1;
      }
    }
  }
}

TEST(AscHeader, StreamIsLeftAfterTheHeader) {
  // The reader must stop right after the end of the fourth line for both CRLF and LF ends, so the
  // next line read is the first data line.
  for (const char *eol : {"\r\n", "\n"}) {
    const std::string e = eol;
    test::ByteStream s("c" + e + "2" + e + "3" + e + "TRUE TRUE FALSE FALSE" + e + "\"a\" \"b\"" +
                       e);
    AscResult r;
    EXPECT_EQ(ReadHeaderOfASC(s, r.comment, r.cols, r.rows, r.f[0], r.f[1], r.f[2], r.f[3]), 0);
    EXPECT_EQ(r.cols, 2);
    EXPECT_EQ(r.rows, 3);
    bool eos = false;
    EXPECT_EQ(ReadLnStream(s, eos, 0), "\"a\" \"b\"") << "line end " << e.size();
  }
}

TEST(AscHeader, UnopenableFileRaises) {
  AscResult r;
  // Unlike parse faults, which return a code, a file that cannot be opened raises EInOutError.
  EXPECT_THROW(ReadHeaderOfASC(testing::TempDir() + "zyr_no_such.asc", r.comment, r.cols, r.rows,
                               r.f[0], r.f[1], r.f[2], r.f[3]),
               EInOutError);
}
