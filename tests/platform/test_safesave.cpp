// Saving never destroys the earlier file: every platform writer on a full
// disk, links and permission bits at the target, a process killed in the
// middle of a save, refusals before the file is touched, the printer.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Jpeg.h"
#include "platform/ZYP_Printers.h"
#include "platform/ZYP_SafeSave.h"
#include "platform/ZYP_TextFile.h"
#include "tests/support/safe_save_check.h"
#include "tests/support/scratch_dir.h"

using namespace zyr;
using zyr::testing_support::CheckWriterKeepsOldFile;
using zyr::testing_support::FileBytes;
using zyr::testing_support::FolderEntries;
using zyr::testing_support::FullDisk;
using zyr::testing_support::RunUnprivileged;
using zyr::testing_support::ScratchDir;
using zyr::testing_support::SetFileBytes;
using zyr::testing_support::WriterCase;

namespace {

// Lines of text, Count of them, numbered so that every save differs.
std::string manyLines(int Count, int Seed) {
  std::string s;
  for (int i = 0; i < Count; ++i)
    s += "line " + std::to_string(Seed) + "." + std::to_string(i) + " of the new content\r\n";
  return s;
}

// A bitmap of noise, which no image format packs small.
std::unique_ptr<TBitmap> noiseBitmap(int Size) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(Size, Size);
  uint32_t x = 12345;
  for (int r = 0; r < Size; ++r)
    for (int c = 0; c < Size; ++c) {
      x = x * 1103515245u + 12345u;
      b->Canvas()->SetPixels(c, r, TColor(x >> 8 & 0xFFFFFF));
    }
  return b;
}

std::unique_ptr<TJPEGImage> noiseJpeg() {
  TMemoryStream m;
  EncodeJpegForTests(*noiseBitmap(64), m, 95);
  auto j = std::make_unique<TJPEGImage>();
  m.SetPosition(0);
  j->LoadFromStream(m);
  return j;
}

bool isLink(const std::string &Name) {
  struct stat st {};
  return lstat(Name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

// ---- every writer of the platform on a full disk ----------------------------------

TEST(SafeSave, EveryPlatformWriterKeepsTheOldFileOnAFullDisk) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  int seed = 0;
  const std::vector<WriterCase> cases = {
      {"TextFile", "text.txt",
       [&](const std::string &n) {
         TextFile f(n);
         f.Rewrite();
         f.Write(manyLines(200, ++seed));
         f.Close();
         return true;
       }},
      {"TFileStream fmCreate", "stream.bin",
       [&](const std::string &n) {
         TFileStream fs(n, fmCreate);
         const std::string b = manyLines(200, ++seed);
         fs.WriteBuffer(b.data(), int64_t(b.size()));
         fs.Close();
         return true;
       }},
      {"TStringList", "list.txt",
       [&](const std::string &n) {
         TStringList l;
         l.SetText(manyLines(200, ++seed));
         l.SaveToFile(n);
         return true;
       }},
      {"TMemoryStream", "memory.bin",
       [&](const std::string &n) {
         TStringStream m(manyLines(200, ++seed));
         m.SaveToFile(n);
         return true;
       }},
      {"TBitmap BMP", "image.bmp",
       [&](const std::string &n) {
         auto b = noiseBitmap(64);
         b->Canvas()->SetPixels(0, 0, TColor(++seed));
         b->SaveToFile(n);
         return true;
       }},
      {"TBitmap PNG", "image.png",
       [&](const std::string &n) {
         auto b = noiseBitmap(64);
         b->Canvas()->SetPixels(0, 0, TColor(++seed));
         b->SaveToFile(n);
         return true;
       }},
      {"TJPEGImage", "image.jpg",
       [&](const std::string &n) {
         noiseJpeg()->SaveToFile(n);
         return true;
       }},
      {"TPicture", "picture.bmp",
       [&](const std::string &n) {
         TPicture p;
         auto b = noiseBitmap(64);
         b->Canvas()->SetPixels(0, 0, TColor(++seed));
         p.SetGraphic(b.get());
         p.SaveToFile(n);
         return true;
       }},
  };
  for (const WriterCase &c : cases)
    CheckWriterKeepsOldFile(c, dir.path);
}

TEST(SafeSave, SnapshotAndPrinterOutputKeepTheOldFileOnAFullDisk) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  TForm form(nullptr);
  form.SetBounds(0, 0, 160, 120);
  int seed = 0;
  const WriterCase snapshot{"SaveSnapshot", "snap.png", [&](const std::string &n) {
                              form.SetColor(TColor(0x102030 + ++seed));
                              SaveSnapshot(&form, n);
                              return true;
                            }};
  CheckWriterKeepsOldFile(snapshot, dir.path, 200);
  TPrinter printer;
  const WriterCase pdf{"TPrinter", "doc.pdf", [&](const std::string &n) {
                         printer.SetFileName(n);
                         printer.BeginDoc();
                         printer.Canvas()->TextOut(600, 600, "Page " + std::to_string(++seed));
                         printer.EndDoc();
                         return true;
                       }};
  CheckWriterKeepsOldFile(pdf, dir.path, 1024);
}

// A real full disk: a 64 KiB tmpfs, mounted in a mount namespace of a child
// process of its own (so that nothing outside sees it, and it goes with the
// child). Skipped where the system does not allow the mount.
TEST(SafeSave, ARealFullDiskKeepsTheOldFileAndFreesItsSpace) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string mnt = dir.path;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0)
      _exit(77);
    const std::string name = mnt + "data.txt";
    const std::string old = manyLines(300, 1); // about 12 KB
    SetFileBytes(name, old);
    if (FileBytes(name) != old)
      _exit(10);
    int code = 0;
    for (int round = 0; round < 3 && code == 0; ++round) {
      try {
        TextFile f(name);
        f.Rewrite();
        f.Write(manyLines(3000, 2)); // about 120 KB
        f.Close();
        code = 1; // reported as success
      } catch (const EInOutError &e) {
        if (e.ErrorCode != ENOSPC)
          code = 2;
      }
      if (code == 0 && FileBytes(name) != old)
        code = 3;
      // The space of the unfinished file is given back every time.
      if (code == 0 && FolderEntries(mnt) != std::vector<std::string>{"data.txt"})
        code = 4;
    }
    // A save that fits still works.
    if (code == 0) {
      TextFile f(name);
      f.Rewrite();
      f.Write("fits");
      f.Close();
      code = FileBytes(name) == "fits" ? 0 : 5;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// ---- what the routine does at the target ---------------------------------------------

TEST(SafeSave, ALinkAtTheTargetStaysAndItsFileGetsTheContent) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  dir.MakeDir("real");
  SetFileBytes(dir.path + "real/data.txt", "old");
  ASSERT_EQ(chmod((dir.path + "real/data.txt").c_str(), 0604), 0);
  // A relative link to a relative link.
  ASSERT_EQ(symlink("real/data.txt", (dir.path + "hop").c_str()), 0);
  ASSERT_EQ(symlink("hop", (dir.path + "link.txt").c_str()), 0);
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind);
    const std::string content = "new " + std::to_string(kind);
    if (kind == 0) {
      TextFile f(dir.path + "link.txt");
      f.Rewrite();
      f.Write(content);
      f.Close();
    } else {
      TFileStream fs(dir.path + "link.txt", fmCreate);
      fs.WriteBuffer(content.data(), int64_t(content.size()));
      fs.Close();
    }
    EXPECT_TRUE(isLink(dir.path + "link.txt"));
    EXPECT_TRUE(isLink(dir.path + "hop"));
    EXPECT_EQ(FileBytes(dir.path + "real/data.txt"), content);
    struct stat st {};
    ASSERT_EQ(stat((dir.path + "real/data.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    EXPECT_EQ(FolderEntries(dir.path + "real"), std::vector<std::string>{"data.txt"});
  }
  // A dangling link leads to the file it names, which is made.
  ASSERT_EQ(symlink("real/made.txt", (dir.path + "dangling").c_str()), 0);
  SaveBytesToFile(dir.path + "dangling", "made", 4);
  EXPECT_TRUE(isLink(dir.path + "dangling"));
  EXPECT_EQ(FileBytes(dir.path + "real/made.txt"), "made");
  // A loop of links is refused, not followed for ever.
  ASSERT_EQ(symlink("loop2", (dir.path + "loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", (dir.path + "loop2").c_str()), 0);
  try {
    SaveBytesToFile(dir.path + "loop1", "x", 1);
    ADD_FAILURE() << "a loop of links was saved through";
  } catch (const EInOutError &e) {
    EXPECT_EQ(e.ErrorCode, ELOOP);
  }
}

TEST(SafeSave, FoldersReadOnlyFilesAndDevicesAtTheTarget) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  dir.MakeDir("folder");
  try {
    TFileStream fs(dir.path + "folder", fmCreate);
    ADD_FAILURE() << "a folder was opened for saving";
  } catch (const EFCreateError &e) {
    EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.path + "folder"));
  // A device is written in place and stays a device.
  {
    TextFile f("/dev/null");
    f.Rewrite();
    f.Write("nothing");
    f.Close();
  }
  struct stat st {};
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // A file its owner may not write is refused, although the folder would
  // let a new file be renamed over it; it keeps its content and bits.
  ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
  const std::string ro = dir.path + "ro.txt";
  const int rc = RunUnprivileged([&] {
    SetFileBytes(ro, "keep");
    if (chmod(ro.c_str(), 0444) != 0)
      return 10;
    int refused = 0;
    try {
      TextFile f(ro);
      f.Rewrite();
    } catch (const EInOutError &e) {
      refused += e.ErrorCode == EACCES;
    }
    try {
      TStringList l;
      l.Add("new");
      l.SaveToFile(ro);
    } catch (const EFCreateError &) {
      ++refused;
    }
    return refused == 2 && FileBytes(ro) == "keep" ? 0 : 1;
  });
  EXPECT_EQ(rc, 0);
  ASSERT_EQ(stat(ro.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// ---- a process killed in the middle of a save -----------------------------------------

namespace {
// Starts a child that saves Content to Name with a text file; it writes
// HoldAfter bytes, tells the parent through the pipe and waits to be killed
// (Close: false while the save is open, true after it was closed).
pid_t startSave(const std::string &Name, const std::string &Content, bool Close, int Pipe) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid != 0)
    return pid;
  try {
    TextFile f(Name);
    f.Rewrite();
    f.Write(Content);
    f.Flush();
    if (Close)
      f.Close();
    const char c = 'x';
    if (write(Pipe, &c, 1) != 1)
      _exit(2);
    for (;;)
      pause();
  } catch (...) {
    _exit(1);
  }
}

void killNow(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}
} // namespace

TEST(SafeSave, AProcessKilledMidSaveLeavesTheOldOrTheWholeNewFile) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string name = dir.path + "big.txt";
  const std::string oldContent = manyLines(120000, 1); // about 5 MB
  const std::string newContent = manyLines(150000, 2); // about 6.5 MB
  SetFileBytes(name, oldContent);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  char c;
  // Killed with 6.5 MB written but the save not closed: the old file.
  pid_t pid = startSave(name, newContent, false, fds[1]);
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  killNow(pid);
  EXPECT_TRUE(FileBytes(name) == oldContent) << "the old file was changed";
  // Killed after the save was closed: the whole new file.
  pid = startSave(name, newContent, true, fds[1]);
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  killNow(pid);
  EXPECT_TRUE(FileBytes(name) == newContent) << "the new file is not complete";
  close(fds[0]);
  close(fds[1]);

  // Killed at whatever moment: a child saves the two contents in turn, the
  // parent kills it after a varying delay. The file is always one of them.
  for (int round = 0; round < 8; ++round) {
    std::fflush(nullptr);
    pid = fork();
    if (pid == 0) {
      for (int i = 0;; ++i) {
        TextFile f(name);
        f.Rewrite();
        f.Write(i % 2 == 0 ? oldContent : newContent);
        f.Close();
      }
    }
    usleep(useconds_t(20000 + 37000 * round));
    killNow(pid);
    const std::string now = FileBytes(name);
    EXPECT_TRUE(now == oldContent || now == newContent)
        << "round " << round << ": " << now.size() << " bytes";
  }
}

// ---- messages and refusals ---------------------------------------------------------------

TEST(SafeSave, AStreamWriteErrorNamesTheFileAndTheCause) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string name = dir.path + "full.bin";
  std::string message;
  {
    const std::string block(8192, 'x');
    FullDisk full(4096);
    try {
      TFileStream fs(name, fmCreate);
      fs.WriteBuffer(block.data(), int64_t(block.size()));
    } catch (const EStreamError &e) {
      message = e.what();
    }
  }
  EXPECT_NE(message.find("Stream write error"), std::string::npos) << message;
  EXPECT_NE(message.find(name), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  // The stream was not closed: nothing of it reached the folder.
  EXPECT_TRUE(FolderEntries(dir.path).empty());
}

TEST(SafeSave, EmptyPicturesAreRefusedBeforeTheFileIsTouched) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  struct Case {
    const char *Name;
    const char *File;
    std::function<void(const std::string &)> Save;
  };
  const std::vector<Case> cases = {
      {"TBitmap", "b.bmp", [](const std::string &n) { TBitmap().SaveToFile(n); }},
      {"TBitmap PNG", "b.png", [](const std::string &n) { TBitmap().SaveToFile(n); }},
      {"TJPEGImage", "j.jpg", [](const std::string &n) { TJPEGImage().SaveToFile(n); }},
      {"TPicture", "p.bmp", [](const std::string &n) { TPicture().SaveToFile(n); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = dir.path + c.File;
    SetFileBytes(name, "earlier picture");
    EXPECT_THROW(c.Save(name), EInvalidGraphicOperation);
    EXPECT_EQ(FileBytes(name), "earlier picture");
    // A missing file is not made either.
    std::remove(name.c_str());
    EXPECT_THROW(c.Save(name), EInvalidGraphicOperation);
    EXPECT_FALSE(dir.Exists(c.File));
  }
}

TEST(SafeSave, AnAbortedPrintRemovesOnlyItsOwnFile) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string name = dir.path + "doc.pdf";
  SetFileBytes(name, "earlier document");
  {
    TPrinter p;
    p.SetFileName(name);
    p.BeginDoc();
    p.Canvas()->TextOut(600, 600, "unfinished");
    p.Abort();
    EXPECT_TRUE(p.Aborted());
  }
  EXPECT_EQ(FileBytes(name), "earlier document");
  // A page that cannot be written is reported; the printer then goes away
  // while printing and the earlier file stays.
  {
    auto p = std::make_unique<TPrinter>();
    p->SetFileName(name);
    p->BeginDoc();
    bool reported = false;
    {
      FullDisk full(64);
      for (int page = 0; page < 20 && !reported; ++page) {
        for (int i = 0; i < 200; ++i)
          p->Canvas()->TextOut(100, 30 * i, "text of page " + std::to_string(page));
        try {
          p->NewPage();
        } catch (const EPrinter &) {
          reported = true;
        }
      }
      p.reset();
    }
    EXPECT_TRUE(reported);
  }
  EXPECT_EQ(FileBytes(name), "earlier document");
  EXPECT_EQ(FolderEntries(dir.path), std::vector<std::string>{"doc.pdf"});
}
