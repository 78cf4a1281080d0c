/*
 * Checks the stream classes. A parameterized suite runs the same seek, read, write and resize
 * checks on memory, string and file streams. Separate tests cover text conversion on the stream,
 * file errors and copying. File streams use a per-process temporary name, which TearDown or the
 * test removes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/ZYP_Classes.h"

using namespace zyr;

namespace {
std::string tempName(const char *tag) {
  return testing::TempDir() + "zyr_stream_" + tag + "_" + std::to_string(::getpid());
}
} // namespace

// The same behaviour is expected of every stream kind.
class StreamKinds : public testing::TestWithParam<const char *> {
protected:
  // Only the file kind records FName, so TearDown removes a file only when one was created.
  std::unique_ptr<TStream> make() {
    if (std::string(GetParam()) == "file") {
      FName = tempName("kinds");
      return std::make_unique<TFileStream>(FName, fmCreate);
    }
    if (std::string(GetParam()) == "string")
      return std::make_unique<TStringStream>();
    return std::make_unique<TMemoryStream>();
  }
  void TearDown() override {
    if (!FName.empty())
      std::remove(FName.c_str());
  }
  std::string FName;
};

TEST_P(StreamKinds, SeekReadPastEndAndGrow) {
  auto s = make();
  const char data[] = "0123456789";
  s->WriteBuffer(data, 10);
  EXPECT_EQ(s->Size(), 10);
  EXPECT_EQ(s->Position(), 10);

  // Seeking −4 from the end of 10 bytes lands at 6, leaving four bytes for a 16-byte Read. Read
  // returns the shorter count, while ReadBuffer demands the full count and throws.
  EXPECT_EQ(s->Seek(-4, soEnd), 6);
  char buf[16] = {};
  EXPECT_EQ(s->Read(buf, 16), 4); // only what is left
  EXPECT_STREQ(buf, "6789");
  EXPECT_EQ(s->Read(buf, 1), 0); // at the end
  EXPECT_THROW(s->ReadBuffer(buf, 1), EStreamError);

  s->SetPosition(2);
  // A relative seek of 3 from position 2 gives 5, so the next two bytes are "56".
  EXPECT_EQ(s->Seek(3, soCurrent), 5);
  std::memset(buf, 0, sizeof buf);
  s->ReadBuffer(buf, 2);
  EXPECT_STREQ(buf, "56");

  // Writing past the end grows the stream.
  s->Seek(0, soEnd);
  s->WriteBuffer("AB", 2);
  EXPECT_EQ(s->Size(), 12);
  // Shrinking to 3 from a position of 12 brings the position back within the new size.
  s->SetSize(3);
  EXPECT_EQ(s->Size(), 3);
  EXPECT_LE(s->Position(), 3);
  EXPECT_THROW(s->Seek(-1, soBeginning), EStreamError);
}

INSTANTIATE_TEST_SUITE_P(All, StreamKinds, testing::Values("memory", "string", "file"),
                         [](const testing::TestParamInfo<const char *> &i) {
                           return std::string(i.param);
                         });

TEST(Streams, TextIsLatin1OnTheStream) {
  // Each two-byte UTF-8 sequence becomes one byte on the stream, so 7 bytes of text take 5. Bytes
  // gives the raw stream and DataString converts it back.
  TStringStream ss("Gr\xC3\xB6\xC3\x9F"
                   "e");
  EXPECT_EQ(ss.Size(), 5);
  EXPECT_EQ(ss.Bytes(), "Gr\xF6\xDF"
                        "e");
  EXPECT_EQ(ss.DataString(), "Gr\xC3\xB6\xC3\x9F"
                             "e");
  TMemoryStream ms;
  ms.WriteText("\xC3\xA9t\xC3\xA9");
  ms.SetPosition(0);
  EXPECT_EQ(ms.Size(), 3);
  EXPECT_EQ(ms.ReadText(100), "\xC3\xA9t\xC3\xA9");
}

TEST(Streams, FileErrorsAndCopy) {
  const std::string missing = tempName("missing") + "/nope";
  // The path lies under a directory that does not exist, so both opening and creating fail, each
  // with its own exception type.
  EXPECT_THROW(TFileStream(missing, fmOpenRead), EFOpenError);
  EXPECT_THROW(TFileStream(missing, fmCreate), EFCreateError);
  try {
    TFileStream f(missing, fmOpenRead);
  } catch (const EFOpenError &e) {
    EXPECT_NE(e.Message().find("Cannot open file \"" + missing + "\""), std::string::npos);
  }
  EXPECT_THROW(TFileStream(testing::TempDir(), fmOpenRead), EFOpenError); // a directory

  const std::string name = tempName("copy");
  {
    TMemoryStream src;
    src.WriteText("hello, world");
    TFileStream dst(name, fmCreate);
    EXPECT_EQ(dst.CopyFrom(src, 0), 12);
  }
  TMemoryStream back;
  back.LoadFromFile(name);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(back.Memory()), size_t(back.Size())),
            "hello, world");
  std::remove(name.c_str());
}
