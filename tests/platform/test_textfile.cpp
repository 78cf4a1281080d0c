/*
 * Checks TextFile in both its procedure form (AssignFile, Rewrite, Reset, ReadLn) and its member
 * form, against files written and read byte for byte by the helpers below. Text in memory is UTF-8
 * and on disk one byte per character, with CR LF written after each line. Reading treats LF and CR
 * LF alike but keeps a lone CR, and the checks hold at the edge of the read buffer. Failures
 * surface as EInOutError, which carries a numeric code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/ZYP_TextFile.h"

using namespace zyr;

namespace {

// The process id keeps concurrent test runs apart, and the tag keeps the tests of one run apart.
std::string tempName(const char *tag) {
  return testing::TempDir() + "zyr_text_" + tag + "_" + std::to_string(::getpid());
}

std::string readBytes(const std::string &name) {
  std::ifstream f(name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void writeBytes(const std::string &name, const std::string &bytes) {
  std::ofstream f(name, std::ios::binary);
  f << bytes;
}

// Only holds the name; the file is made by the test and removed on destruction, so it is removed
// even when an assertion ends the test early.
struct TempFile {
  explicit TempFile(const char *tag) : name(tempName(tag)) {}
  ~TempFile() { std::remove(name.c_str()); }
  std::string name;
};

} // namespace

// The seven in-memory bytes of the word become five bytes on disk, each two-byte UTF-8 sequence
// turning into one byte, followed by CR LF; reading back restores the seven bytes.
TEST(TextFile, Latin1OnDiskUtf8InMemory) {
  TempFile tf("latin1");
  TextFile f;
  AssignFile(f, tf.name);
  Rewrite(f);
  WriteLn(f, "Gr\xC3\xB6\xC3\x9F"
             "e");
  CloseFile(f);
  EXPECT_EQ(readBytes(tf.name), std::string("\x47\x72\xF6\xDF\x65\x0D\x0A"));
  Reset(f);
  std::string line;
  ReadLn(f, line);
  EXPECT_EQ(line, "Gr\xC3\xB6\xC3\x9F"
                  "e");
  // Eof is already true once the last line has been read, without a further read.
  EXPECT_TRUE(Eof(f));
  CloseFile(f);
}

// A final line end adds no empty line: "c\r\n" and a bare "c" both end the list after "c". Only a
// CR directly followed by LF ends a line, so "a\rb" comes back as one line.
TEST(TextFile, LfAndCrLfReadAlikeLoneCrStays) {
  const char *variants[] = {"a\nbb\n\nc", "a\r\nbb\r\n\r\nc", "a\nbb\r\n\nc\r\n"};
  for (const char *bytes : variants) {
    TempFile tf("ends");
    writeBytes(tf.name, bytes);
    TextFile f(tf.name);
    f.Reset();
    std::vector<std::string> lines;
    while (!f.Eof())
      lines.push_back(f.ReadLn());
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "bb", "", "c"})) << bytes;
  }
  TempFile tf("lonecr");
  writeBytes(tf.name, "a\rb\nc");
  TextFile f(tf.name);
  f.Reset();
  EXPECT_EQ(f.ReadLn(), "a\rb");
  EXPECT_EQ(f.ReadLn(), "c");
}

// ReadInteger skips blanks and tabs and stops before the CR, where Eoln turns true. ReadReal then
// skips the CR LF and the blank. ReadChar returns the blank and 'x' as they are, and returns '\n'
// at the line end. Past the end, ReadChar gives 0x1A and ReadInteger gives 0. Digits followed by
// letters raise code 106.
TEST(TextFile, ReadCharsNumbersAndLineEnds) {
  TempFile tf("nums");
  writeBytes(tf.name, "  12\t-7\r\n 3.5e1 x\n");
  TextFile f(tf.name);
  f.Reset();
  EXPECT_EQ(f.ReadInteger(), 12);
  EXPECT_EQ(f.ReadInteger(), -7);
  EXPECT_TRUE(f.Eoln());
  EXPECT_DOUBLE_EQ(f.ReadReal(), 35.0);
  EXPECT_EQ(f.ReadChar(), ' ');
  EXPECT_EQ(f.ReadChar(), 'x');
  EXPECT_TRUE(f.Eoln());
  EXPECT_EQ(f.ReadChar(), '\n');
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(f.ReadChar(), 0x1A);
  EXPECT_EQ(f.ReadInteger(), 0); // nothing left

  writeBytes(tf.name, "12abc");
  f.Reset();
  try {
    f.ReadInteger();
    FAIL() << "a malformed number must raise";
  } catch (const EInOutError &e) {
    EXPECT_EQ(e.ErrorCode, 106);
  }
}

// Opening a missing file gives code 2, and the message names the file. Reading or writing a file
// that is not open, using a file in the wrong mode, closing twice and opening a folder all raise.
TEST(TextFile, FailuresRaiseInOutError) {
  TextFile f(tempName("absent") + "/none.txt");
  try {
    f.Reset();
    FAIL() << "a missing file must raise";
  } catch (const EInOutError &e) {
    EXPECT_EQ(e.ErrorCode, 2); // ENOENT
    EXPECT_NE(e.Message().find("none.txt"), std::string::npos);
  }
  EXPECT_THROW(f.Append(), EInOutError);
  EXPECT_THROW(f.Rewrite(), EInOutError);
  EXPECT_THROW(f.ReadLn(), EInOutError);   // not open
  EXPECT_THROW(f.Write("x"), EInOutError); // not open

  TempFile tf("modes");
  TextFile g(tf.name);
  g.Rewrite();
  EXPECT_THROW(g.ReadLn(), EInOutError); // open for output
  g.Close();
  g.Reset();
  EXPECT_THROW(g.Write("x"), EInOutError); // open for input
  g.Close();
  EXPECT_THROW(g.Close(), EInOutError); // twice
  TextFile dir(testing::TempDir());
  EXPECT_THROW(dir.Reset(), EInOutError);
}

// Append keeps the existing bytes, Write adds no line end, and WriteLn adds CR LF, so "tw" plus
// "o" make one line.
TEST(TextFile, AppendAddsAtTheEnd) {
  TempFile tf("append");
  writeBytes(tf.name, "one\r\n");
  TextFile f(tf.name);
  f.Append();
  f.Write("tw");
  f.WriteLn("o");
  f.Close();
  EXPECT_EQ(readBytes(tf.name), "one\r\ntwo\r\n");
}

// The lengths move the line end across byte 65536. For example, with len 65535 the CR is the
// buffer's last byte and the LF the next buffer's first, and they must still count as one line
// end. A lone CR stays in the line, so that line runs on to the CR LF after "b". The single disk
// byte 0xE9 reads back as two UTF-8 bytes.
TEST(TextFile, LineEndsAcrossTheReadBuffer) {
  // Lines whose CR LF, lone CR or LF fall on every side of the 64 KB
  // boundary of the read buffer.
  TempFile t("buffer");
  for (size_t len = 65530; len <= 65538; ++len)
    for (const char *end : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(std::to_string(len) + (end[0] == '\r' ? (end[1] ? " CRLF" : " CR") : " LF"));
      const std::string first(len, 'a');
      writeBytes(t.name, first + end + "b\xE9\r\nc");
      TextFile f(t.name);
      f.Reset();
      if (end[0] == '\r' && end[1] == '\0') {
        EXPECT_EQ(f.ReadLn(), first + "\rb\xC3\xA9");
      } else {
        EXPECT_EQ(f.ReadLn(), first);
        EXPECT_EQ(f.ReadLn(), "b\xC3\xA9");
      }
      EXPECT_EQ(f.ReadLn(), "c");
      EXPECT_TRUE(f.Eof());
    }
}
