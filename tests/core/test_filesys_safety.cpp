// File operations that must not lose data: line-end repair in place,
// appending, copies over files the caller may not write, tree copies that
// cannot copy everything, and the trash.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/ZYR_filesys_dirs.h"
#include "base/ZYR_filesys_text.h"
#include "tests/support/safe_save_check.h"
#include "tests/support/scratch_dir.h"

using namespace zyr;
using zyr::testing_support::FileBytes;
using zyr::testing_support::FolderEntries;
using zyr::testing_support::FullDisk;
using zyr::testing_support::RunUnprivileged;
using zyr::testing_support::ScratchDir;
using zyr::testing_support::SetFileBytes;

namespace {

// A scratch folder open to the unprivileged user of RunUnprivileged.
struct OpenScratch : ScratchDir {
  OpenScratch() { chmod(path.c_str(), 0777); }
};

} // namespace

TEST(FileSafety, EnsureCRLFInPlaceConvertsTheFile) {
  OpenScratch dir;
  ASSERT_FALSE(dir.path.empty());
  dir.MakeDir("sub");
  ASSERT_EQ(symlink("a.txt", (dir.path + "link.txt").c_str()), 0);
  const std::string text = "one\rtwo\r\nthree\rfour\r";
  const std::string fixed = "one\r\ntwo\r\nthree\r\nfour\r\n";
  // The same file by its name, by another spelling of it and through a link.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"a.txt", "a.txt"}, {"a.txt", "sub/../a.txt"}, {"link.txt", "a.txt"}, {"a.txt", "link.txt"}};
  for (const auto &[from, to] : pairs) {
    SCOPED_TRACE(from + " -> " + to);
    SetFileBytes(dir.path + "a.txt", text);
    EnsureCRLFInFile(dir.path + from, dir.path + to);
    EXPECT_EQ(FileBytes(dir.path + "a.txt"), fixed);
  }
  // "./a.txt" from the folder itself.
  SetFileBytes(dir.path + "a.txt", text);
  const std::string cwd = std::filesystem::current_path().string();
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  EnsureCRLFInFile("a.txt", "./a.txt");
  ASSERT_EQ(chdir(cwd.c_str()), 0);
  EXPECT_EQ(FileBytes(dir.path + "a.txt"), fixed);
  EXPECT_EQ(FolderEntries(dir.path), (std::vector<std::string>{"a.txt", "link.txt", "sub"}));
}

TEST(FileSafety, AppendingNeverReplacesTheFile) {
  OpenScratch dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string log = dir.path + "log.txt";
  // Missing: made.
  AppendToTextFile(log, std::string("first"));
  AppendToTextFile(log, std::string("second"));
  EXPECT_EQ(FileBytes(log), "first\r\nsecond\r\n");
  // A log its writer may not read cannot be opened for appending: that is
  // reported, and the log keeps its lines.
  const int rc = RunUnprivileged([&] {
    const std::string own = dir.path + "wonly.txt";
    SetFileBytes(own, "old line\r\n");
    if (chmod(own.c_str(), 0200) != 0)
      return 10;
    try {
      AppendToTextFile(own, std::string("new line"));
      return 1;
    } catch (const EInOutError &e) {
      return e.ErrorCode == EACCES ? 0 : 2;
    }
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(FileBytes(dir.path + "wonly.txt"), "old line\r\n");
  // A full disk: the lines that fit may be there, the old ones stay.
  const std::string big(6000, 'x');
  SetFileBytes(log, big);
  bool raised = false;
  {
    FullDisk full(4096);
    try {
      AppendToTextFile(log, std::string("more"));
    } catch (const EInOutError &) {
      raised = true;
    }
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(FileBytes(log), big);
}

TEST(FileSafety, CopyRefusesADestinationTheCallerMayNotWrite) {
  OpenScratch dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string src = dir.path + "src.txt";
  const std::string dst = dir.path + "dst.txt";
  SetFileBytes(src, "new content");
  const int rc = RunUnprivileged([&] {
    SetFileBytes(dst, "protected");
    if (chmod(dst.c_str(), 0444) != 0)
      return 10;
    const int32_t code = FileCopyFeedBk(src, dst, false, nullptr);
    return code == -2 && FileBytes(dst) == "protected" ? 0 : 1;
  });
  EXPECT_EQ(rc, 0);
  // A full disk: -3, and the destination as it was.
  const std::string bigSrc = dir.path + "big.bin";
  SetFileBytes(bigSrc, std::string(20000, 'b'));
  SetFileBytes(dir.path + "old.bin", "old");
  int32_t code = 0;
  {
    FullDisk full(4096);
    code = FileCopyFeedBk(bigSrc, dir.path + "old.bin", false, nullptr);
  }
  EXPECT_EQ(code, -3);
  EXPECT_EQ(FileBytes(dir.path + "old.bin"), "old");
}

TEST(FileSafety, TreeCopyReportsWhatItCouldNotCopy) {
  OpenScratch dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string src = dir.path + "src/";
  const std::string dst = dir.path + "dst/";
  dir.MakeDir("src/sub");
  for (const char *n : {"a.txt", "b.txt", "sub/c.txt", "clash.txt"})
    SetFileBytes(src + n, "small");
  SetFileBytes(src + "huge.bin", std::string(20000, 'h'));
  // A folder where a file of the copy goes.
  dir.MakeDir("dst/clash.txt");
  std::string message;
  {
    FullDisk full(8192);
    try {
      CopyFileTree(src, dst, false, nullptr);
    } catch (const EInOutError &e) {
      message = e.what();
    }
  }
  EXPECT_NE(message.find("Cannot copy 2 entries"), std::string::npos) << message;
  EXPECT_NE(message.find(dst + "huge.bin"), std::string::npos) << message;
  EXPECT_NE(message.find(dst + "clash.txt"), std::string::npos) << message;
  // The rest was copied; nothing half-written is left.
  EXPECT_EQ(FileBytes(dst + "a.txt"), "small");
  EXPECT_EQ(FileBytes(dst + "sub/c.txt"), "small");
  EXPECT_EQ(FolderEntries(dst), (std::vector<std::string>{"a.txt", "b.txt", "clash.txt", "sub"}));

  // A folder that cannot be read.
  const int rc = RunUnprivileged([&] {
    const std::string s2 = dir.path + "src2/";
    std::filesystem::create_directories(s2 + "closed");
    SetFileBytes(s2 + "closed/x.txt", "x");
    SetFileBytes(s2 + "open.txt", "o");
    if (chmod((s2 + "closed").c_str(), 0) != 0)
      return 10;
    try {
      CopyFileTree(s2, dir.path + "dst2/", false, nullptr);
      return 1;
    } catch (const EInOutError &e) {
      const std::string m = e.what();
      return m.find(s2 + "closed/") != std::string::npos &&
                     FileBytes(dir.path + "dst2/open.txt") == "o"
                 ? 0
                 : 2;
    }
  });
  EXPECT_EQ(rc, 0);
}

TEST(FileSafety, TreeCopyReachesPathsBeyondTheSystemLimit) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  // 30 levels of 200-byte names: the deepest file lies beyond PATH_MAX.
  const std::string level(200, 'd');
  const int depth = 30;
  ASSERT_GT(depth * (level.size() + 1), size_t(PATH_MAX));
  auto descend = [&](const std::string &Root, bool Make) {
    int fd = open(Root.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < depth && fd >= 0; ++i) {
      if (Make)
        mkdirat(fd, level.c_str(), 0755);
      const int next = openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY);
      close(fd);
      fd = next;
    }
    return fd;
  };
  dir.MakeDir("src");
  SetFileBytes(dir.path + "src/top.txt", "top");
  int fd = descend(dir.path + "src", true);
  ASSERT_GE(fd, 0);
  const int f = openat(fd, "deep.txt", O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(write(f, "deep", 4), 4);
  close(f);
  close(fd);

  EXPECT_NO_THROW(CopyFileTree(dir.path + "src", dir.path + "dst", false, nullptr));
  EXPECT_EQ(FileBytes(dir.path + "dst/top.txt"), "top");
  fd = descend(dir.path + "dst", false);
  ASSERT_GE(fd, 0) << "the deep folders were not copied";
  char buf[8] = {};
  const int g = openat(fd, "deep.txt", O_RDONLY);
  EXPECT_EQ(g >= 0 ? read(g, buf, sizeof buf) : -1, 4);
  EXPECT_EQ(std::string(buf), "deep");
  if (g >= 0)
    close(g);
  close(fd);
  // remove_all of the scratch folder copes with the depth.
}

TEST(FileSafety, TheTrashNeverReplacesAFileAlreadyInIt) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  const char *old = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_DATA_HOME", (dir.path + "share").c_str(), 1);
  const std::string trash = dir.path + "share/Trash/";
  dir.MakeDir("share/Trash/files");
  dir.MakeDir("share/Trash/info");
  // In the trash without its info file (left by another program).
  SetFileBytes(trash + "files/report.txt", "trashed before");
  dir.MakeDir("work");
  SetFileBytes(dir.path + "work/report.txt", "trashed now");
  EXPECT_EQ(MoveToRecycleBin(dir.path + "work/report.txt"), 1);
  if (saved)
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(FileBytes(trash + "files/report.txt"), "trashed before");
  EXPECT_EQ(FileBytes(trash + "files/report.txt.2"), "trashed now");
  EXPECT_EQ(FolderEntries(trash + "info"), std::vector<std::string>{"report.txt.2.trashinfo"});
}
