// The platform's ways of opening a file for reading refuse a named pipe and
// a link to /dev/zero before they open it, with their error, and leave the
// data they would fill as it was.
#include <gtest/gtest.h>

#include <string>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_FileCheck.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Jpeg.h"
#include "platform/ZYP_TextFile.h"
#include "tests/support/nonregular_files.h"

using namespace zyr;
using zyr::testing_support::Outcome;
using zyr::testing_support::RunSpecialFileTable;
using zyr::testing_support::SpecialFileReader;

namespace {

std::string size(int64_t w, int64_t h) { return std::to_string(w) + "x" + std::to_string(h); }

} // namespace

TEST(SpecialFiles, PlatformReadersRefusePipesAndDevices) {
  TStringList list;
  list.Add("kept");
  TMemoryStream memory;
  memory.WriteBuffer("abc", 3);
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  TJPEGImage jpeg;
  TPicture picture;
  picture.Bitmap()->SetSize(5, 2);
  const std::vector<SpecialFileReader> rows = {
      {"TextFile::Reset", "EInOutError closed",
       [&](const std::string &f) {
         TextFile t(f);
         return Outcome([&] { t.Reset(); return std::string("ok"); },
                        [&] { return std::string(t.Mode() == tfmClosed ? "closed" : "open"); });
       }},
      {"TFileStream fmOpenRead", "EFOpenError ",
       [&](const std::string &f) {
         return Outcome([&] { TFileStream s(f, fmOpenRead); return std::string("ok"); },
                        [] { return std::string(); });
       }},
      {"TStringList::LoadFromFile", "EFOpenError 1 kept",
       [&](const std::string &f) {
         return Outcome([&] { list.LoadFromFile(f); return std::string("ok"); },
                        [&] { return std::to_string(list.Count()) + " " + list[0]; });
       }},
      {"TMemoryStream::LoadFromFile", "EFOpenError 3",
       [&](const std::string &f) {
         return Outcome([&] { memory.LoadFromFile(f); return std::string("ok"); },
                        [&] { return std::to_string(memory.Size()); });
       }},
      {"TBitmap::LoadFromFile", "EFOpenError 4x3",
       [&](const std::string &f) {
         return Outcome([&] { bitmap.LoadFromFile(f); return std::string("ok"); },
                        [&] { return size(bitmap.Width(), bitmap.Height()); });
       }},
      {"TJPEGImage::LoadFromFile", "EFOpenError 0x0",
       [&](const std::string &f) {
         return Outcome([&] { jpeg.LoadFromFile(f); return std::string("ok"); },
                        [&] { return size(jpeg.Width(), jpeg.Height()); });
       }},
  };
  RunSpecialFileTable(rows);
  // The picture goes by the extension.
  for (const char *ext : {".bmp", ".png", ".jpg"})
    RunSpecialFileTable({{"TPicture::LoadFromFile", "EFOpenError 5x2", [&](const std::string &f) {
                            return Outcome([&] { picture.LoadFromFile(f); return std::string("ok"); },
                                           [&] { return size(picture.Width(), picture.Height()); });
                          }}},
                        ext);
}

TEST(SpecialFiles, OpenRegularFileForReading) {
  testing_support::SpecialFiles files;
  ASSERT_TRUE(files.Ok);
  const std::string regular = files.Dir.path + "regular.txt";
  files.Dir.MakeFile("regular.txt");
  const struct {
    std::string Name;
    int Error;
  } cases[] = {
      {regular, 0},
      {files.Pipe, errNotRegularFile},
      {files.Zero, errNotRegularFile},
      {"/dev/null", errNotRegularFile},
      {files.Dir.path, EISDIR},
      {files.Dir.path + "missing", ENOENT},
  };
  for (const auto &c : cases) {
    int error = -1;
    const int fd = OpenRegularFileForReading(c.Name, error);
    EXPECT_EQ(error, c.Error) << c.Name;
    EXPECT_EQ(fd >= 0, c.Error == 0) << c.Name;
    if (fd >= 0) {
      char ch = 0;
      EXPECT_EQ(::read(fd, &ch, 1), 1); // blocking again, positioned at the start
      EXPECT_EQ(ch, 'x');
      ::close(fd);
    }
  }
  EXPECT_EQ(ReadOpenErrorText(errNotRegularFile), "not a regular file (a pipe, device or socket)");
  // The text file names the file and the cause.
  TextFile t(files.Pipe);
  try {
    t.Reset();
    ADD_FAILURE() << "a pipe was opened";
  } catch (const EInOutError &e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + files.Pipe + "\": not a regular file (a pipe, device or socket)");
  }
}
