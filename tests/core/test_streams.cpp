#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

#include "base/ZYR_streams.h"
#include "base/ZYR_univconst.h"
#include "tests/core/byte_stream.h"

using namespace zyr;

using test::ByteStream;

// ---- text ---------------------------------------------------------------------

TEST(StreamText, WritesLatin1BytesAndCrLf) {
  ByteStream s("");
  WriteStringStream(s, "a\xC3\xA9");        // a, e acute
  WriteStringStream(s, "\xC5\x81");         // L with stroke: outside Latin-1
  WriteLnStream(s, "");                     // CR LF alone
  WriteLnStream(s, std::string(5000, 'x')); // longer than one write buffer
  const std::string all = s.All();
  ASSERT_EQ(all.size(), 3u + 2u + 5002u);
  EXPECT_EQ(all.substr(0, 5), "a\xE9?\r\n");
  EXPECT_EQ(all.substr(5, 5000), std::string(5000, 'x'));
  EXPECT_EQ(all.substr(5005), "\r\n");
}

TEST(StreamText, ReadLnStreamModesOnAbCrLfC) {
  struct Line {
    const char *text;
    bool eos;
  };
  struct Case {
    int mode;
    std::vector<Line> lines; // successive calls, the last one at the end
  } cases[] = {
      {0, {{"ab", false}, {"c", true}, {"", true}}},
      {1, {{"ab", false}, {"\nc", true}}}, // the LF starts the next line
      {2, {{"ab", false}, {"", false}, {"c", true}}},
      {3, {{"ab\r\nc", true}}}, // CR after LF never occurs: no line end
      {4, {{"ab", false}, {"c", true}, {"", true}}},
      {5, {{"ab\r\nc", true}}}, // unknown mode: never a line end
      {-1, {{"ab\r\nc", true}}},
  };
  for (const Case &c : cases) {
    ByteStream s("ab\r\nc");
    for (size_t i = 0; i < c.lines.size(); ++i) {
      bool eos = !c.lines[i].eos;
      EXPECT_EQ(ReadLnStream(s, eos, c.mode), c.lines[i].text)
          << "mode " << c.mode << " call " << i;
      EXPECT_EQ(eos, c.lines[i].eos) << "mode " << c.mode << " call " << i;
    }
  }
}

TEST(StreamText, ReadLnStreamLineEndsAndCharacters) {
  struct Case {
    const char *bytes;
    int mode;
    const char *first;
    bool eos;
    int64_t pos; // after the first call
  } cases[] = {
      {"ab\r\n", 0, "ab", false, 4},      // the LF and the CR before it go
      {"a\rb\r\nc", 4, "a\rb", false, 5}, // a lone CR stays in mode 4
      {"x\n\ry", 3, "x", false, 3},       // LF then CR
      {"a\r\r\n", 0, "a\r", false, 4},    // at most two characters removed
      {"\n", 0, "", false, 1},
      {"", 0, "", true, 0},
      {"tail\r", 0, "tail\r", true, 5},                  // the end of the stream keeps them
      {"\xE9t\xE9\n", 0, "\xC3\xA9t\xC3\xA9", false, 4}, // Latin-1 bytes -> UTF-8
  };
  for (const Case &c : cases) {
    ByteStream s(c.bytes);
    bool eos = !c.eos;
    EXPECT_EQ(ReadLnStream(s, eos, c.mode), c.first) << c.bytes;
    EXPECT_EQ(eos, c.eos) << c.bytes;
    EXPECT_EQ(s.Position(), c.pos) << c.bytes;
  }
}

TEST(StreamText, FileStreamKeepsExactPositions) {
  // Readers read ahead; the stream must still end just after what they used,
  // so that other reads can follow on the same stream.
  const std::string name = testing::TempDir() + "zyr_streams_pos_" + std::to_string(::getpid());
  std::string bytes;
  for (int i = 0; i < 3000; ++i)
    bytes += std::string(size_t(i % 97), char('a' + i % 26)) + "\r\n";
  bytes += "<t a=1>x</t>tail 12 2.5;";
  {
    TFileStream w(name, fmCreate);
    w.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  }
  {
    TFileStream s(name, fmOpenRead);
    int64_t expect = 0;
    bool eos = false;
    for (int i = 0; i < 3000; ++i) {
      const std::string line = ReadLnStream(s, eos, 4);
      ASSERT_EQ(line, std::string(size_t(i % 97), char('a' + i % 26))) << i;
      expect += int64_t(line.size()) + 2;
      ASSERT_EQ(s.Position(), expect) << i;
    }
    std::string a, c;
    EXPECT_EQ(ReadNextTagInStream(s, {"t", "?"}, a, c), 0);
    EXPECT_EQ(c, "x");
    EXPECT_EQ(s.Position(), expect + 12);
    EXPECT_TRUE(FindInStream(s, ' '));
    EXPECT_EQ(ScanStreamDecimal(s), 12);
    EXPECT_EQ(ScanStreamFPNum(s, true, 1), 2.5);
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_FALSE(eos);
  }
  std::remove(name.c_str());
}

TEST(StreamText, StreamAsStringCountLinesFindInStream) {
  ByteStream s("skip|a\nb\xE9\nc");
  s.SetPosition(5);
  EXPECT_EQ(StreamAsString(s), "a\nb\xC3\xA9\nc");
  EXPECT_EQ(s.Position(), s.Size());
  EXPECT_EQ(StreamAsString(s), "");

  ByteStream lines("a\nb\nc");
  EXPECT_EQ(CountLinesInStream(lines), 2);
  EXPECT_EQ(lines.Position(), 5);
  ByteStream many(std::string(10000, '\n'));
  many.SetPosition(1);
  EXPECT_EQ(CountLinesInStream(many), 9999);

  ByteStream f("ab;cd;");
  EXPECT_TRUE(FindInStream(f, ';'));
  EXPECT_EQ(f.Position(), 3);
  EXPECT_TRUE(FindInStream(f, ';'));
  EXPECT_EQ(f.Position(), 6);
  EXPECT_FALSE(FindInStream(f, ';'));
  ByteStream g("abc");
  EXPECT_FALSE(FindInStream(g, 0xE9));
  EXPECT_EQ(g.Position(), 3);
}

TEST(StreamText, ReadStreamUntilDelimiter) {
  // The delimiter is found without regard to case; the stream is left just
  // after it, also when it lies across two blocks of 256 bytes or far beyond.
  struct Case {
    std::string bytes;
    std::string delim;
    int32_t status;
    size_t textLen; // of what is returned; the position moves as far
  } cases[] = {
      {"abc<END>rest", "<end>", 0, 8},
      {"abc<end>rest<end>", "<END>", 0, 8},
      {std::string(253, 'x') + "<end>" + std::string(100, 'y'), "<end>", 0, 258},
      {std::string(5000, 'x') + "<end>", "<end>", 0, 5005},
      {std::string(512, 'x') + "<end>", "<end>", 0, 517},
      {"no delimiter here", "<end>", -1, 17},
      {std::string(700, 'x'), "<end>", -1, 700},
      {"abc", "", -1, 3},
      {"", "x", -1, 0},
  };
  for (const Case &c : cases) {
    ByteStream s("ZZ" + c.bytes);
    s.SetPosition(2);
    int32_t status = 99;
    const std::string text = ReadStreamUntil(s, c.delim, status);
    EXPECT_EQ(status, c.status) << c.bytes.substr(0, 20);
    EXPECT_EQ(text, c.bytes.substr(0, c.textLen)) << c.bytes.substr(0, 20);
    EXPECT_EQ(s.Position(), int64_t(2 + c.textLen)) << c.bytes.substr(0, 20);
  }
  // Latin-1 letters in the delimiter match either case.
  ByteStream l1("x\xC4y\xE4z");
  int32_t status = 0;
  EXPECT_EQ(ReadStreamUntil(l1, "\xC3\xA4Y", status), "x\xC3\x84y");
  EXPECT_EQ(status, 0);
}

// ---- numbers in text ---------------------------------------------------------------

TEST(StreamNumbers, ScanStreamDecimal) {
  struct Case {
    const char *bytes;
    int32_t value;
    int64_t pos;
  } cases[] = {
      {" \n-12;x", -12, 6}, // the ending byte is consumed
      {"\r\n +7x", 7, 6},
      {"42", 42, 2},
      {"abc", 0, 1},
      {"", 0, 0},
      {"-", 0, 1},
      {"\t5", 0, 1}, // a tab is not skipped
      {"2147483648", INT32_MIN, 10},
      {"007 8", 7, 4},
  };
  for (const Case &c : cases) {
    ByteStream s(c.bytes);
    EXPECT_EQ(ScanStreamDecimal(s), c.value) << c.bytes;
    EXPECT_EQ(s.Position(), c.pos) << c.bytes;
  }
}

TEST(StreamNumbers, ScanStreamFPNum) {
  const double maxD = double(uc_MaxDouble);
  struct Case {
    const char *bytes;
    bool exp;
    int mode;
    double value;
    int64_t pos;
  } cases[] = {
      {"3,5", true, 3, 3.5, 3},
      {"3,5", true, 1, 3.0, 2}, // the comma ends the number and is consumed
      {".5", true, 1, 0.5, 2},
      {"5.", true, 1, 5.0, 2},
      {"1.2.3", true, 1, 0.0, 4}, // second separator: error
      {"1E5", false, 1, 1.0, 2},
      {"1e5", true, 1, 100000.0, 3},
      {"1E99999", true, 1, maxD, 7},
      {"-1E400", true, 1, -maxD, 6},
      {"- 5", true, 1, 0.0, 2}, // blank after the sign
      {" \t\r\n-3.25e2 ;", true, 1, -325.0, 12},
      {"1E;", true, 1, 0.0, 3},  // after E only sign or digit
      {"1E+x", true, 1, 0.0, 4}, // after the exponent sign only a digit
      {"1E", true, 1, 0.0, 2},   // the end of the stream after E
      {"1E-2", true, 1, 0.01, 4},
      {"12", true, 1, 12.0, 2},
      {"", true, 1, 0.0, 0},
      {"x", true, 1, 0.0, 1},
      {"2.5\n7", true, 1, 2.5, 4},
      {"4,25", true, 0, 4.0, 2}, // mode 0: no separator at all
  };
  for (const Case &c : cases) {
    ByteStream s(c.bytes);
    EXPECT_DOUBLE_EQ(ScanStreamFPNum(s, c.exp, c.mode), c.value) << c.bytes;
    EXPECT_EQ(s.Position(), c.pos) << c.bytes;
  }
}

// ---- binary values ---------------------------------------------------------------

TEST(StreamBinary, LittleEndianLayoutAndRoundTrip) {
  ByteStream s("");
  WriteLongintToStream(s, 0x12345678);
  WriteLongintToStream(s, -2);
  WriteSingleToStream(s, 1.5f);
  WriteDoubleToStream(s, -2.0);
  WriteExtendedToStream(s, 1.0L);
  const std::string all = s.All();
  ASSERT_EQ(all.size(), 4u + 4 + 4 + 8 + 10);
  EXPECT_EQ(all.substr(0, 4), std::string("\x78\x56\x34\x12", 4));
  EXPECT_EQ(all.substr(4, 4), std::string("\xFE\xFF\xFF\xFF", 4));
  EXPECT_EQ(all.substr(8, 4), std::string("\x00\x00\xC0\x3F", 4));
  EXPECT_EQ(all.substr(12, 8), std::string("\x00\x00\x00\x00\x00\x00\x00\xC0", 8));
  EXPECT_EQ(all.substr(20, 10), std::string("\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x3F", 10));

  s.SetPosition(0);
  bool failed = true;
  EXPECT_EQ(ReadLongintFromStream(s, failed), 0x12345678);
  EXPECT_FALSE(failed);
  EXPECT_EQ(ReadLongintFromStream(s, failed), -2);
  EXPECT_EQ(ReadSingleFromStream(s, failed), 1.5f);
  EXPECT_EQ(ReadDoubleFromStream(s, failed), -2.0);
  EXPECT_EQ(ReadExtendedFromStream(s, failed), 1.0L);
  EXPECT_FALSE(failed);
}

TEST(StreamBinary, ExtendedValuesSurviveAndMatchTheFormat) {
  const long double values[] = {0.0L,
                                -0.0L,
                                1.0L / 3.0L,
                                -123456.789L,
                                1e300L,
                                1e-300L,
                                std::numeric_limits<long double>::max(),
                                std::numeric_limits<long double>::min(),
                                std::numeric_limits<long double>::denorm_min(),
                                std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity()};
  for (long double v : values) {
    ByteStream s("");
    WriteExtendedToStream(s, v);
    ASSERT_EQ(s.Size(), 10);
    // Where long double is the 80-bit format itself, the bytes are its own.
    if (std::numeric_limits<long double>::digits == 64 &&
        std::numeric_limits<long double>::max_exponent == 16384) {
      EXPECT_EQ(std::memcmp(s.Memory(), &v, 10), 0) << double(v);
    }
    s.SetPosition(0);
    bool failed = true;
    const long double back = ReadExtendedFromStream(s, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(back, v) << double(v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  ByteStream n("");
  WriteExtendedToStream(n, std::numeric_limits<long double>::quiet_NaN());
  n.SetPosition(0);
  bool failed = true;
  EXPECT_TRUE(std::isnan(ReadExtendedFromStream(n, failed)));
}

TEST(StreamBinary, ReadsPastTheEndKeepTheBytesThereWere) {
  bool failed = false;
  ByteStream empty("");
  EXPECT_EQ(ReadLongintFromStream(empty, failed), 0);
  EXPECT_TRUE(failed);

  ByteStream two("\x34\x12");
  failed = false;
  EXPECT_EQ(ReadLongintFromStream(two, failed), 0x1234);
  EXPECT_TRUE(failed);
  EXPECT_EQ(two.Position(), 2);

  // Double 1.0 is 00..00 F0 3F: only the first six bytes give 0.
  ByteStream six(std::string(6, '\0'));
  failed = false;
  EXPECT_EQ(ReadDoubleFromStream(six, failed), 0.0);
  EXPECT_TRUE(failed);

  ByteStream three(std::string("\x00\x00\xC0", 3)); // 1.5f without its last byte
  failed = false;
  float f = ReadSingleFromStream(three, failed);
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  EXPECT_EQ(bits, 0x00C00000u);
  EXPECT_TRUE(failed);

  ByteStream nine(
      std::string("\x00\x00\x00\x00\x00\x00\x00\x80\xFF", 9)); // 1.0 without its last byte
  failed = false;
  EXPECT_EQ(ReadExtendedFromStream(nine, failed), std::ldexp(1.0L, 0xFF - 16383));
  EXPECT_TRUE(failed);
  EXPECT_EQ(nine.Position(), 9);
}
