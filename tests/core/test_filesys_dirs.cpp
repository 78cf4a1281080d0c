/*
 * Tests the library's file-system routines on Linux against real files: block-wise copying with
 * progress reports and abort, tree copies, tree deletion, deletion and trashing by mask, scanning
 * and search, case renaming, folder and drive queries, environment lookup and program
 * associations. The FileSys fixture creates a fresh temporary folder for each test and points HOME
 * and the XDG variables into it. TearDown puts the variables back and lifts any deletion locks
 * before it removes the folder. The two Drives tests need no fixture: one parses a mount table
 * given as a string, the other queries the running system.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/ZYR_filesys.h"
#include "base/ZYR_filesys_p.h"
#include "platform/ZYP_Classes.h"

using namespace zyr;
namespace fs = std::filesystem;

namespace {

// Every test works below its own temporary folder; HOME and the XDG folders
// point into it, so the real home, trash and desktop settings stay untouched.
class FileSys : public ::testing::Test {
protected:
  // Absolute path of this test's folder, so paths are built by plain appending, e.g. root +
  // "src.bin".
  std::string root; // with a trailing "/"

  void SetUp() override {
    // mkdtemp replaces the six X's in place with a unique name and creates the folder. If it
    // fails, the assert ends the test before any variable has been changed.
    char tmpl[] = "/tmp/zyr-filesys-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = std::string(tmpl) + "/";
    // Trash, mimeapps.list, globs2 and the .desktop files are looked up below these paths, so the
    // later tests place those files under home/ and sys/.
    setEnv("HOME", root + "home");
    setEnv("XDG_DATA_HOME", root + "home/.local/share");
    setEnv("XDG_CONFIG_HOME", root + "home/.config");
    setEnv("XDG_DATA_DIRS", root + "sys/share");
    setEnv("XDG_CONFIG_DIRS", root + "sys/xdg");
    fs::create_directories(root + "home");
  }

  // The locks must be lifted before remove_all, because a read-only folder or an immutable file
  // would stop the removal.
  void TearDown() override {
    // A variable that did not exist before the test is unset again rather than left empty.
    for (auto &[name, value] : savedEnv) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    for (const auto &undo : undoLocks)
      undo();
    // Only the folder this test made; links inside are removed, not followed.
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing inside TearDown.
    fs::remove_all(root, ec);
  }

  // Only the first value seen for a name is recorded, so setting the same variable twice in one
  // test still restores the value it had before the test.
  void setEnv(const std::string &name, const std::string &value) {
    if (savedEnv.find(name) == savedEnv.end()) {
      const char *old = std::getenv(name.c_str());
      savedEnv[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
  }

  // Parent folders are created first, so a test can write a deep path in one call. An existing
  // file is truncated.
  static void write(const std::string &path, const std::string &bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that cannot be opened leaves the stream failed, and the range then yields an empty
  // string.
  static std::string read(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // lstat does not follow links, so a dangling link counts as existing and a link is checked as
  // itself.
  static bool exists(const std::string &path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
  }
  // Repeats a through w with period 23. 8192 mod 23 is 4, so a block written twice or shifted
  // would show up in byte comparisons. For example, pattern(25) ends in "wab".
  static std::string pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
      s[i] = char('a' + i % 23);
    return s;
  }

  // Makes File impossible to delete: its folder read-only for an ordinary
  // user, the immutable flag for root. False when the system allows neither.
  bool makeUndeletable(const std::string &Dir, const std::string &File) {
    // Without root, a 0555 folder forbids unlinking its entries. Root ignores those bits, so the
    // immutable file flag is tried instead.
    if (geteuid() != 0) {
      if (chmod(Dir.c_str(), 0555) != 0)
        return false;
      // The undo restores 0755, so that TearDown can empty and remove the folder.
      undoLocks.push_back([Dir] { chmod(Dir.c_str(), 0755); });
      return true;
    }
    const int fd = open(File.c_str(), O_RDONLY);
    int flags = 0;
    // If the open or the read of the flags fails, ok stays false, and short-circuiting then skips
    // the set.
    bool ok = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags |= FS_IMMUTABLE_FL;
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
      close(fd);
    // The undo is registered only when the flag was actually set. It reopens the file by path,
    // because fd is already closed.
    if (ok)
      undoLocks.push_back([File] {
        const int f = open(File.c_str(), O_RDONLY);
        int fl = 0;
        if (f >= 0 && ioctl(f, FS_IOC_GETFLAGS, &fl) == 0) {
          fl &= ~FS_IMMUTABLE_FL;
          ioctl(f, FS_IOC_SETFLAGS, &fl);
        }
        if (f >= 0)
          close(f);
      });
    return ok;
  }

private:
  // Maps each changed name to its value before the test, or nullopt when it was unset.
  std::map<std::string, std::optional<std::string>> savedEnv;
  // Run by TearDown in the order they were added.
  std::vector<std::function<void()>> undoLocks;
};

using Report = std::pair<int32_t, int32_t>;

} // namespace

// ---- FileCopyFeedBk ------------------------------------------------------------

TEST_F(FileSys, CopyReportsProgressPerBlockAndKeepsTheTime) {
  // Each case lists every progress call. There are two (0,size) reports before any data, then one
  // after each read of up to 8192 bytes. For 20000 bytes the reads end at 8192, 16384 and then
  // 20000, after the last 3616 bytes. An empty file gives the two initial reports plus one for its
  // single empty read.
  const struct {
    size_t size;
    std::vector<Report> reports;
  } cases[] = {
      {20000, {{0, 20000}, {0, 20000}, {8192, 20000}, {16384, 20000}, {20000, 20000}}},
      // A full last block needs a second, empty read.
      {8192, {{0, 8192}, {0, 8192}, {8192, 8192}, {8192, 8192}}},
      {0, {{0, 0}, {0, 0}, {0, 0}}},
  };
  // The same source and target names are reused, so each case overwrites the previous target. The
  // 8192 case, for example, shrinks a 20000-byte target.
  for (const auto &c : cases) {
    const std::string src = root + "src.bin", dst = root + "dst.bin";
    write(src, pattern(c.size));
    // Access time, then modification time. The target must get the modification time down to the
    // nanoseconds, here 1234567890 s and 500 ns.
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, src.c_str(), times, 0), 0);
    std::vector<Report> reports;
    EXPECT_EQ(
        FileCopyFeedBk(src, dst, false, [&](int32_t b, int32_t s) { reports.emplace_back(b, s); }),
        0);
    EXPECT_EQ(reports, c.reports) << c.size;
    EXPECT_EQ(read(dst), pattern(c.size));
    struct stat st {};
    ASSERT_EQ(stat(dst.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(st.st_mtim.tv_nsec, 500);
  }
  // Without a progress procedure, and over an existing, longer file.
  write(root + "dst.bin", pattern(30000));
  // After the loop src.bin holds the empty last case, so the 30000-byte target must be truncated
  // to nothing.
  EXPECT_EQ(FileCopyFeedBk(root + "src.bin", root + "dst.bin", false, nullptr), 0);
  EXPECT_EQ(read(root + "dst.bin"), "");
}

TEST_F(FileSys, CopyIntoADirectoryAndWithAttributes) {
  write(root + "in/report.txt", "abc");
  fs::create_directories(root + "out");
  // A folder as target means the copy takes the source's file name inside it.
  EXPECT_EQ(FileCopyFeedBk(root + "in/report.txt", root + "out", false, nullptr), 0);
  EXPECT_EQ(read(root + "out/report.txt"), "abc");

  // Permission bits are copied, but never read-only and never set-id.
  ASSERT_EQ(chmod((root + "in/report.txt").c_str(), 04555), 0);
  // The true argument copies attributes. Source mode 04555 must arrive as 0755: the set-user-id
  // bit is dropped and owner write is added.
  EXPECT_EQ(FileCopyFeedBk(root + "in/report.txt", root + "out/attr.txt", true, nullptr), 0);
  struct stat st {};
  ASSERT_EQ(stat((root + "out/attr.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST_F(FileSys, AbortedCopyLeavesNoTargetAndReturnsZero) {
  const std::string src = root + "src.bin", dst = root + "dst.bin";
  write(src, pattern(20000));
  std::vector<Report> reports;
  const int32_t code = FileCopyFeedBk(src, dst, false, [&](int32_t b, int32_t s) {
    reports.emplace_back(b, s);
    // The report for 8192 comes after block 1. The last report seen is 16384, so block 2 still
    // completes and reports before the copy stops.
    if (b == 8192)
      AbortAnyFileCopying(); // during block 2
  });
  // An aborted copy returns 0, the same as success; only the missing target tells them apart.
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(exists(dst));
  EXPECT_EQ(reports.back(), Report(16384, 20000));
  // The next copy starts with the flag cleared.
  EXPECT_EQ(FileCopyFeedBk(src, dst, false, nullptr), 0);
  EXPECT_EQ(read(dst), pattern(20000));
}

TEST_F(FileSys, CopyOntoTheSourceItselfIsRefused) {
  const std::string src = root + "data.bin";
  write(src, pattern(10000));
  ASSERT_EQ(link(src.c_str(), (root + "hard.bin").c_str()), 0);
  ASSERT_EQ(symlink(src.c_str(), (root + "soft.bin").c_str()), 0);
  // The same file reached by its own path, by a hard link, by a symbolic link, or as root/, where
  // the copy would land on root/data.bin itself: each returns -2.
  for (const std::string &target : {src, root + "hard.bin", root + "soft.bin", root})
    EXPECT_EQ(FileCopyFeedBk(src, target, true, nullptr), -2) << target;
  EXPECT_EQ(read(src), pattern(10000));
  // The link is not replaced by a copy either.
  EXPECT_TRUE(exists(root + "soft.bin"));
}

TEST_F(FileSys, FailedCopiesLeaveNoPartialTarget) {
  const std::string src = root + "src.bin";
  write(src, pattern(20000));
  // The destination folder does not exist.
  EXPECT_EQ(FileCopyFeedBk(src, root + "missing/dst.bin", false, nullptr), -2);
  EXPECT_FALSE(exists(root + "missing"));

  // A write that fails in block 2 (file size limit of the process).
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, writing past RLIMIT_FSIZE fails instead of killing the process. With a
  // 10000-byte limit block 1 (8192 bytes) fits, but block 2 would reach 16384, so the copy fails
  // in block 2 and returns -3.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = 10000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const int32_t code = FileCopyFeedBk(src, root + "dst.bin", false, nullptr);
  // The old limit and handler come back right after the call, before the test writes any more
  // files.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(code, -3);
  EXPECT_FALSE(exists(root + "dst.bin"));

  // A progress procedure that raises: the partial target goes too.
  EXPECT_THROW(FileCopyFeedBk(src, root + "dst.bin", false,
                              [](int32_t b, int32_t) {
                                if (b == 8192)
                                  throw std::runtime_error("host gave up");
                              }),
               std::runtime_error);
  EXPECT_FALSE(exists(root + "dst.bin"));
}

// A copy onto an existing file replaces it only when complete: whatever ends
// it early leaves the old file as it was, and no unfinished copy behind.
TEST_F(FileSys, CopyOntoAnExistingFileKeepsItUntilComplete) {
  // The target has a folder of its own, so counting that folder's entries shows whether a partial
  // copy was left behind.
  const std::string src = root + "in/src.bin", dst = root + "out/dst.bin";
  write(src, pattern(20000));
  struct Case {
    const char *what;
    std::function<int32_t()> copy;
    int32_t code;
  };
  // Each case returns the code it expects. The raising case turns a caught runtime_error into 1,
  // so a copy that returned normally would fail the check.
  const Case cases[] = {
      {"abort in block 2",
       [&] {
         return FileCopyFeedBk(src, dst, false, [](int32_t b, int32_t) {
           if (b == 8192)
             AbortAnyFileCopying();
         });
       },
       0},
      {"write failure in block 2",
       [&] {
         struct rlimit saved {};
         getrlimit(RLIMIT_FSIZE, &saved);
         auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
         struct rlimit limited = saved;
         limited.rlim_cur = 10000;
         setrlimit(RLIMIT_FSIZE, &limited);
         const int32_t code = FileCopyFeedBk(src, dst, false, nullptr);
         setrlimit(RLIMIT_FSIZE, &saved);
         std::signal(SIGXFSZ, oldHandler);
         return code;
       },
       -3},
      {"progress procedure raises",
       [&] {
         try {
           FileCopyFeedBk(src, dst, false, [](int32_t b, int32_t) {
             if (b == 8192)
               throw std::runtime_error("host gave up");
           });
         } catch (const std::runtime_error &) {
           return int32_t(1);
         }
         return int32_t(0);
       },
       1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The old file is written again before each case, so every case starts from the same contents.
    write(dst, "the user's old file");
    EXPECT_EQ(c.copy(), c.code);
    EXPECT_EQ(read(dst), "the user's old file");
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "out"), {}), 1); // nothing left over
  }
  // Complete: the copy takes the name and keeps the old file's permissions.
  ASSERT_EQ(chmod(dst.c_str(), 0640), 0);
  EXPECT_EQ(FileCopyFeedBk(src, dst, false, nullptr), 0);
  EXPECT_EQ(read(dst), pattern(20000));
  struct stat st {};
  ASSERT_EQ(stat(dst.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(root + "out"), {}), 1);
}

// The file checked is the file copied: a source replaced after the first
// report is not opened again (a pipe put in its place would block the copy).
TEST_F(FileSys, CopyOpensTheSourceOnce) {
  // The rename on the first report puts other.bin in place of src. The copy still yields the
  // original 20000 bytes, so it keeps reading the file it opened before that report.
  const std::string src = root + "src.bin", dst = root + "dst.bin";
  write(src, pattern(20000));
  write(root + "other.bin", "someone else's data");
  int reports = 0;
  EXPECT_EQ(FileCopyFeedBk(src, dst, false,
                           [&](int32_t, int32_t) {
                             // Only the first report renames. ASSERT inside this lambda returns
                             // from the lambda only, not from the test.
                             if (reports++ == 0) {
                               ASSERT_EQ(rename((root + "other.bin").c_str(), src.c_str()), 0);
                             }
                           }),
            0);
  EXPECT_EQ(read(dst), pattern(20000));
  EXPECT_EQ(read(src), "someone else's data");
}

// A link where the copy goes is replaced by the copy; what it points to
// stays untouched.
TEST_F(FileSys, CopyReplacesALinkAtTheDestination) {
  write(root + "outside/victim.txt", "precious");
  write(root + "src.txt", "new");
  fs::create_directories(root + "out");
  // One link points to an existing file, the other to a file that does not exist. Neither target
  // may be written or created.
  ASSERT_EQ(symlink((root + "outside/victim.txt").c_str(), (root + "out/a.txt").c_str()), 0);
  ASSERT_EQ(symlink((root + "outside/none.txt").c_str(), (root + "out/b.txt").c_str()), 0);
  for (const char *name : {"a.txt", "b.txt"}) {
    EXPECT_EQ(FileCopyFeedBk(root + "src.txt", root + "out/" + name, false, nullptr), 0) << name;
    EXPECT_FALSE(fs::is_symlink(root + "out/" + name)) << name;
    EXPECT_EQ(read(root + "out/" + name), "new") << name;
  }
  EXPECT_EQ(read(root + "outside/victim.txt"), "precious");
  EXPECT_FALSE(exists(root + "outside/none.txt"));
  // A pipe is not replaced.
  ASSERT_EQ(mkfifo((root + "out/pipe.txt").c_str(), 0600), 0);
  // A pipe at the destination is refused with -2 and kept as it is.
  EXPECT_EQ(FileCopyFeedBk(root + "src.txt", root + "out/pipe.txt", false, nullptr), -2);
  EXPECT_TRUE(fs::is_fifo(root + "out/pipe.txt"));
}

TEST_F(FileSys, UnreadableOrSpecialSourcesRaise) {
  // An unreadable source raises EInOutError instead of returning a code.
  EXPECT_THROW(FileCopyFeedBk(root + "none.bin", root + "dst.bin", false, nullptr), EInOutError);
  // A pipe would block a reader for ever.
  ASSERT_EQ(mkfifo((root + "pipe").c_str(), 0600), 0);
  EXPECT_THROW(FileCopyFeedBk(root + "pipe", root + "dst.bin", false, nullptr), EInOutError);
  EXPECT_FALSE(exists(root + "dst.bin"));
}

// ---- CopyFileTree ----------------------------------------------------------------

TEST_F(FileSys, TreeCopyCopiesFilesAndRecreatesLinksWithoutFollowing) {
  write(root + "outside/secret.txt", "outside");
  write(root + "src/a.txt", pattern(100));
  write(root + "src/sub/b.txt", pattern(9000));
  write(root + "src/sub/deeper/c.txt", "");
  // A link to a folder outside the tree, used to check that the copy does not follow links.
  ASSERT_EQ(symlink((root + "outside").c_str(), (root + "src/link").c_str()), 0);

  // The four arguments of one TTreeCopyFeedBack call: bytes copied, file size, target name and
  // running file count.
  struct Call {
    int32_t bytes, size;
    std::string name;
    int32_t count;
  };
  std::vector<Call> calls;
  // dst/new does not exist yet, so the copy has to create the destination together with its
  // parent.
  CopyFileTree(root + "src", root + "dst/new", false,
               [&](int32_t b, int32_t s, const std::string &n, int32_t c) {
                 calls.push_back({b, s, n, c});
               });
  EXPECT_EQ(read(root + "dst/new/a.txt"), pattern(100));
  EXPECT_EQ(read(root + "dst/new/sub/b.txt"), pattern(9000));
  EXPECT_TRUE(exists(root + "dst/new/sub/deeper/c.txt"));
  struct stat st {};
  ASSERT_EQ(lstat((root + "dst/new/link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // The link is recreated with the same target text. The outside folder still holds only
  // secret.txt, so nothing was copied out through the link.
  EXPECT_EQ(fs::read_symlink(root + "dst/new/link"), fs::path(root + "outside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(root + "outside"), {}), 1);

  // Per file: the copy's own reports, then once more its last values.
  ASSERT_FALSE(calls.empty());
  const std::vector<std::string> names{root + "dst/new/a.txt", root + "dst/new/sub/b.txt",
                                       root + "dst/new/sub/deeper/c.txt"};
  // The count changes from one file to the next, so the last call in each run of equal counts
  // closes one file. Three files give three entries.
  std::vector<Call> lastPerFile;
  for (size_t i = 0; i < calls.size(); ++i)
    if (i + 1 == calls.size() || calls[i + 1].count != calls[i].count)
      lastPerFile.push_back(calls[i]);
  ASSERT_EQ(lastPerFile.size(), 3u);
  const int32_t sizes[] = {100, 9000, 0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lastPerFile[i].name, names[i]);
    EXPECT_EQ(lastPerFile[i].count, int32_t(i + 1));
    EXPECT_EQ(lastPerFile[i].bytes, sizes[i]);
    EXPECT_EQ(lastPerFile[i].size, sizes[i]);
  }
  // b.txt: (0,9000) twice, (8192,9000), (9000,9000) and the repeat.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const Call &c) { return c.count == 2; }),
            5);
}

// Links that already sit in the destination tree lead nowhere: files and
// folders of the copy replace them, and nothing lands outside the tree.
TEST_F(FileSys, TreeCopyNeverWritesThroughLinksInTheDestination) {
  write(root + "outside/victim.txt", "precious");
  fs::create_directories(root + "outside/dir");
  write(root + "src/a.txt", "new a");
  write(root + "src/c.txt", "new c");
  write(root + "src/sub/b.txt", "new b");
  write(root + "src/sub/deeper/d.txt", "new d");
  fs::create_directories(root + "dst");
  // Links placed in the destination before the copy, each named like an entry of the source tree.
  struct {
    const char *name, *target;
  } links[] = {
      {"a.txt", "outside/victim.txt"}, // a file of the copy over a link to a file
      {"c.txt", "outside/dir"},        // a file of the copy over a link to a folder
      {"sub", "outside/dir"},          // a folder of the copy over a link to a folder
  };
  for (const auto &l : links)
    ASSERT_EQ(symlink((root + l.target).c_str(), (root + "dst/" + l.name).c_str()), 0);

  // A null progress procedure is accepted.
  CopyFileTree(root + "src", root + "dst", false, nullptr);

  EXPECT_EQ(read(root + "outside/victim.txt"), "precious");
  // The outside folder stays empty, so neither c.txt nor sub went through their links.
  EXPECT_EQ(std::distance(fs::directory_iterator(root + "outside/dir"), {}), 0);
  for (const auto &l : links)
    EXPECT_FALSE(fs::is_symlink(root + "dst/" + l.name)) << l.name;
  EXPECT_EQ(read(root + "dst/a.txt"), "new a");
  EXPECT_EQ(read(root + "dst/c.txt"), "new c");
  EXPECT_EQ(read(root + "dst/sub/b.txt"), "new b");
  EXPECT_EQ(read(root + "dst/sub/deeper/d.txt"), "new d");
}

TEST_F(FileSys, TreeCopyIntoItselfOrIntoItsOwnSubfolder) {
  write(root + "src/a.txt", "a");
  write(root + "src/sub/b.txt", "b");
  int calls = 0;
  const TTreeCopyFeedBack count = [&](int32_t, int32_t, const std::string &, int32_t) { ++calls; };
  // "src/" and "./src" both name the source itself. The copy is skipped without a single report,
  // and src still holds only a.txt and sub.
  CopyFileTree(root + "src", root + "src/", false, count);
  CopyFileTree(root + "src", root + "./src", false, count);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(root + "src"), {}), 2);

  // The new backup folder is not copied into itself again, so the copy goes one level deep only.
  CopyFileTree(root + "src", root + "src/sub/backup", false, nullptr);
  EXPECT_EQ(read(root + "src/sub/backup/a.txt"), "a");
  EXPECT_EQ(read(root + "src/sub/backup/sub/b.txt"), "b");
  EXPECT_FALSE(exists(root + "src/sub/backup/sub/backup"));
}

TEST_F(FileSys, TreeCopyStopsOnAbort) {
  write(root + "src/a.bin", pattern(20000));
  write(root + "src/b.bin", pattern(10));
  write(root + "src/sub/c.bin", pattern(10));
  // The abort is set during a.bin, the first of three files. None of the three may remain
  // afterwards, not even the complete b.bin and c.bin.
  CopyFileTree(root + "src", root + "dst", false,
               [](int32_t b, int32_t, const std::string &, int32_t) {
                 if (b == 8192)
                   AbortAnyFileCopying();
               });
  EXPECT_FALSE(exists(root + "dst/a.bin"));
  EXPECT_FALSE(exists(root + "dst/b.bin"));
  EXPECT_FALSE(exists(root + "dst/sub"));
}

TEST_F(FileSys, TreeCopyToAnUncreatableFolderRaises) {
  write(root + "src/a.txt", "a");
  write(root + "file", "x");
  // file/sub cannot be created below a regular file, so the tree copy raises instead of returning.
  EXPECT_THROW(CopyFileTree(root + "src", root + "file/sub", false, nullptr), EInOutError);
}

// ---- DelDirTree ------------------------------------------------------------------

TEST_F(FileSys, DelDirTreeRemovesLinksButNotWhatTheyPointTo) {
  write(root + "outside/keep.txt", "keep");
  write(root + "outside/inner/keep2.txt", "keep");
  write(root + "tree/a.txt", "a");
  write(root + "tree/sub/b.txt", "b");
  write(root + "tree/sub/deeper/.hidden", "h");
  ASSERT_EQ(symlink((root + "outside").c_str(), (root + "tree/dirlink").c_str()), 0);
  ASSERT_EQ(symlink((root + "outside/keep.txt").c_str(), (root + "tree/sub/filelink").c_str()), 0);
  // A relative link, which would lead to outside/ if it were followed.
  ASSERT_EQ(symlink("../outside", (root + "tree/sub/rel").c_str()), 0);

  // An empty string means everything was deleted.
  EXPECT_EQ(DelDirTree(root + "tree"), "");
  EXPECT_FALSE(exists(root + "tree"));
  EXPECT_EQ(read(root + "outside/keep.txt"), "keep");
  EXPECT_EQ(read(root + "outside/inner/keep2.txt"), "keep");

  // A link given as the tree: the link goes, its target stays.
  ASSERT_EQ(symlink((root + "outside").c_str(), (root + "alias").c_str()), 0);
  // With a trailing slash on a link, only the link is removed and the folder it names stays.
  EXPECT_EQ(DelDirTree(root + "alias/"), "");
  EXPECT_FALSE(exists(root + "alias"));
  EXPECT_EQ(read(root + "outside/keep.txt"), "keep");

  // An empty path also gives "". A missing tree gives its own path back with a trailing slash.
  EXPECT_EQ(DelDirTree(""), "");
  EXPECT_EQ(DelDirTree(root + "never"), root + "never/");
}

TEST_F(FileSys, DelDirTreeReportsTheFirstEntryItCannotDelete) {
  write(root + "tree/a.txt", "a");
  write(root + "tree/locked/file.txt", "x");
  write(root + "tree/z.txt", "z");
  // The test is skipped when makeUndeletable can apply neither lock.
  if (!makeUndeletable(root + "tree/locked", root + "tree/locked/file.txt"))
    GTEST_SKIP() << "no way to protect a file on this system";
  // The result is the full path of the first entry that could not be deleted.
  EXPECT_EQ(DelDirTree(root + "tree"), root + "tree/locked/file.txt");
  EXPECT_TRUE(exists(root + "tree/locked/file.txt"));
  EXPECT_TRUE(exists(root + "tree/z.txt")); // the walk ended at the failure
}

// ---- deleting, trashing, scanning ---------------------------------------------------

TEST_F(FileSys, DeleteFilesByMask) {
  const std::string d = root + "d/";
  for (const char *n : {"a.txt", "b.txt", "c.dat", ".h.txt", "noext"})
    write(d + n, "x");
  fs::create_directories(d + "sub.txt");
  // The mask matches a.txt and b.txt only. The hidden .h.txt and the folder sub.txt are left, so
  // the count is 2.
  EXPECT_EQ(DeleteFiles(d + "*.txt"), 2);
  EXPECT_FALSE(exists(d + "a.txt"));
  EXPECT_TRUE(exists(d + ".h.txt"));
  EXPECT_TRUE(exists(d + "sub.txt"));
  // *.* also matches names without a dot, like noext, but still skips the hidden file.
  EXPECT_EQ(DeleteFiles(d + "*.*"), 2); // c.dat and noext
  EXPECT_TRUE(exists(d + ".h.txt"));
  // A missing folder gives a count of 0 and no error.
  EXPECT_EQ(DeleteFiles(root + "missing/*.*"), 0);
}

TEST_F(FileSys, MoveToRecycleBinUsesTheUsersTrash) {
  const std::string d = root + "work/";
  write(d + "a.txt", "first");
  write(d + "my file.txt", "spaced");
  write(d + "keep.dat", "k");
  // The mask is expanded the same way as for DeleteFiles, and the return value counts the files
  // moved.
  EXPECT_EQ(MoveToRecycleBin(d + "*.txt"), 2);
  EXPECT_FALSE(exists(d + "a.txt"));
  EXPECT_TRUE(exists(d + "keep.dat"));

  const std::string trash = root + "home/.local/share/Trash/";
  EXPECT_EQ(read(trash + "files/a.txt"), "first");
  EXPECT_EQ(read(trash + "files/my file.txt"), "spaced");
  // The Path line keeps the original folder and writes the space as %20.
  const std::string info = read(trash + "info/my file.txt.trashinfo");
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + root + "work/my%20file.txt\nDeletionDate=", 0), 0u)
      << info;
  // Only the length is compared, because the deletion time depends on when the test runs.
  EXPECT_EQ(info.size(), std::string("[Trash Info]\nPath=" + root +
                                     "work/my%20file.txt\nDeletionDate=2026-01-01T00:00:00\n")
                             .size());

  // A second file of the same name does not replace the first one.
  write(d + "a.txt", "second");
  EXPECT_EQ(MoveToRecycleBin(d + "a.txt"), 1);
  EXPECT_EQ(read(trash + "files/a.txt"), "first");
  // On a name clash the new file gets a .2 suffix, and its info file carries the same new name.
  EXPECT_EQ(read(trash + "files/a.txt.2"), "second");
  EXPECT_TRUE(exists(trash + "info/a.txt.2.trashinfo"));
  EXPECT_EQ(MoveToRecycleBin(d + "none.txt"), 0);
}

TEST_F(FileSys, ScanAndCountFilesDepthFirst) {
  const std::string d = root + "scan/";
  for (const char *n : {"a.txt", "b.log", ".h.txt", "sub/c.txt", "sub/deep/d.txt", "sub/e.log"})
    write(d + n, "x");
  fs::create_directories(d + "z.txt");
  // A link back to the scan folder. If it were followed, the scan would never end.
  ASSERT_EQ(symlink(d.c_str(), (d + "sub/loop").c_str()), 0); // never entered

  // The list already holds "kept", which shows that results are appended rather than replacing.
  TStringList list;
  list.Add("kept");
  std::vector<std::pair<std::string, int32_t>> visits;
  ScanFilesToStrList(d + "*.txt", true, &list,
                     [&](const std::string &dir, int32_t n) { visits.emplace_back(dir, n); });
  // The hidden file is listed, and ".h.txt" sorts before "a.txt" because '.' comes before 'a'. The
  // folder z.txt matches the mask but is not listed as a file.
  const std::vector<std::string> expected{"kept", d + ".h.txt", d + "a.txt", d + "sub/c.txt",
                                          d + "sub/deep/d.txt"};
  ASSERT_EQ(list.Count(), int(expected.size()));
  for (int i = 0; i < list.Count(); ++i)
    EXPECT_EQ(list[i], expected[size_t(i)]);
  // One call per folder entered, with the number of matches found before it: 0 at the start, 2
  // after .h.txt and a.txt, 3 after c.txt and 4 after d.txt. The pre-filled "kept" is not counted.
  const std::vector<std::pair<std::string, int32_t>> expectedVisits{
      {d, 0}, {d + "sub/", 2}, {d + "sub/deep/", 3}, {d + "z.txt/", 4}};
  EXPECT_EQ(visits, expectedVisits);

  // 4 recursive matches, but only .h.txt and a.txt at the top level. *.* finds all six files,
  // counting the three .log and .txt files in sub.
  EXPECT_EQ(CountFiles(d + "*.txt", true, nullptr), 4);
  EXPECT_EQ(CountFiles(d + "*.txt", false, nullptr), 2);
  EXPECT_EQ(CountFiles(d + "*.*", true, nullptr), 6);
  ScanFilesToStrList(d + "*.txt", true, nullptr, nullptr); // no list: nothing
}

TEST_F(FileSys, FileDetectSearchesDepthFirstPastHiddenFolders) {
  const std::string d = root + "find/";
  write(d + ".cache/target.bin", "hidden");
  write(d + "a/b/target.bin", "found");
  write(d + "c/target.bin", "later");
  // The hidden .cache folder is skipped, and a/b is reached before c. Once a top-level file
  // exists, it wins over any deeper match.
  EXPECT_EQ(FileDetect(d + "target.bin"), d + "a/b/target.bin");
  write(d + "target.bin", "top");
  EXPECT_EQ(FileDetect(d + "target.bin"), d + "target.bin");
  EXPECT_EQ(FileDetect(d + "none.bin"), "");
  // A name that matches only a folder gives "".
  EXPECT_EQ(FileDetect(d + "a"), ""); // a folder is no file
  write(root + "only/.cache/x.bin", "hidden");
  // A match that exists only inside a hidden folder is not found.
  EXPECT_EQ(FileDetect(root + "only/x.bin"), "");
}

TEST_F(FileSys, SetAllFilenameCaseRenamesWithoutReplacing) {
  const std::string d = root + "case/";
  write(d + "A.TXT", "a");
  write(d + "b.Txt", "b");
  write(d + "Sub.TXT/C.TXT", "c");
  write(d + "Keep.DAT", "k");
  // Matching ignores case, so A.TXT and b.Txt are renamed, and so is the folder Sub.TXT, whose
  // contents are also processed.
  SetAllFilenameCase(d + "*.txt", false);
  EXPECT_EQ(read(d + "a.txt"), "a");
  EXPECT_EQ(read(d + "b.txt"), "b");
  EXPECT_EQ(read(d + "sub.txt/c.txt"), "c");
  EXPECT_TRUE(exists(d + "Keep.DAT"));
  SetAllFilenameCase(d + "*.*", true);
  EXPECT_EQ(read(d + "SUB.TXT/C.TXT"), "c");
  EXPECT_EQ(read(d + "KEEP.DAT"), "k");

  const std::string e = root + "clash/";
  write(e + "X.txt", "upper");
  write(e + "x.txt", "lower");
  // Lowering X.txt would overwrite x.txt, so the call raises and both files keep their names and
  // contents.
  EXPECT_THROW(SetAllFilenameCase(e + "*.txt", false), EInOutError);
  EXPECT_EQ(read(e + "X.txt"), "upper");
  EXPECT_EQ(read(e + "x.txt"), "lower");
}

// ---- directory and drive tests ---------------------------------------------------------

TEST_F(FileSys, DirectoryTests) {
  const std::string d = root + "t";
  fs::create_directories(d);
  EXPECT_TRUE(DirExists(d));
  EXPECT_TRUE(DirEmpty(d));
  EXPECT_TRUE(DirEmpty(d + "/"));
  // DirIsReadOnly probes by writing a file, and the next line checks that the file is gone again.
  EXPECT_FALSE(DirIsReadOnly(d));
  EXPECT_TRUE(DirEmpty(d)); // the probe file is gone again
  write(d + "/.hidden", "");
  EXPECT_FALSE(DirEmpty(d));
  EXPECT_FALSE(DirExists(d + "/.hidden"));
  EXPECT_FALSE(DirExists(""));
  EXPECT_FALSE(DirExists(root + "none"));
  // A missing folder counts as empty and as read-only.
  EXPECT_TRUE(DirEmpty(root + "none"));
  EXPECT_TRUE(DirIsReadOnly(root + "none"));
  // Root ignores mode bits, so the read-only check is meaningful only for an ordinary user.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(d.c_str(), 0555), 0);
    EXPECT_TRUE(DirIsReadOnly(d));
    chmod(d.c_str(), 0755);
  }
}

TEST_F(FileSys, GetFileSize) {
  write(root + "s/twenty.bin", pattern(20000));
  write(root + "s/one.dat", "1");
  // A mask is accepted and sizes its matching file. A folder gives 0, and a missing file or a mask
  // without a match gives -1.
  EXPECT_EQ(GetFileSize(root + "s/twenty.bin"), 20000);
  EXPECT_EQ(GetFileSize(root + "s/*.dat"), 1);
  EXPECT_EQ(GetFileSize(root + "s"), 0);
  EXPECT_EQ(GetFileSize(root + "s/none"), -1);
  EXPECT_EQ(GetFileSize(root + "s/*.none"), -1);
}

TEST(Drives, MountTableGivesTheDrives) {
  // Among these rows are a doubled /home mount, an escaped space (\040) in a mount point and a
  // line that cannot be parsed.
  const std::string table = "proc /proc proc rw 0 0\n"
                            "/dev/sdb1 /home ext4 rw 0 0\n"
                            "/dev/sda1 / ext4 rw 0 0\n"
                            "tmpfs /run tmpfs rw 0 0\n"
                            "tmpfs /tmp tmpfs rw 0 0\n"
                            "server:/export /mnt/net nfs4 rw 0 0\n"
                            "/dev/sr0 /media/cd iso9660 ro 0 0\n"
                            "/dev/sdc1 /run/media/u/USB\\040Stick vfat rw 0 0\n"
                            "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
                            "/dev/sdd1 /home ext4 rw 0 0\n"
                            "garbage\n";
  // proc, /run, the cgroup mount and the garbage line are dropped. The first /home is replaced by
  // the later one, and the list keeps the order of the surviving rows. \040 becomes a space.
  const auto drives = filesys_detail::DrivesFromMountTable(table);
  const std::vector<std::pair<std::string, uint32_t>> expected{
      {"/", 3},    {"/tmp", 6}, {"/mnt/net", 4}, {"/media/cd", 5}, {"/run/media/u/USB Stick", 2},
      {"/home", 3}};
  ASSERT_EQ(drives.size(), expected.size());
  for (size_t i = 0; i < drives.size(); ++i) {
    EXPECT_EQ(drives[i].MountPoint, expected[i].first);
    EXPECT_EQ(filesys_detail::DriveTypeOfMount(drives[i]), expected[i].second)
        << drives[i].MountPoint;
  }
  EXPECT_EQ(drives.back().Device, "/dev/sdd1"); // the later mount hides the earlier

  // Forty mounts are cut to the 26 that the expectation allows.
  std::string many;
  for (int i = 0; i < 40; ++i)
    many += "/dev/x /m" + std::to_string(i) + " ext4 rw 0 0\n";
  EXPECT_EQ(filesys_detail::DrivesFromMountTable(many).size(), 26u);
}

TEST(Drives, TheRunningSystem) {
  TStringList list;
  list.Add("stale");
  // The list is replaced rather than appended to, and "/" comes first.
  BuildDriveList(&list);
  ASSERT_GE(list.Count(), 1);
  EXPECT_EQ(list[0], "/");
  // Index 26 lies past the 26 drives the list can hold and gives 0. When fewer than 26 drives
  // exist, index 25 is empty and gives 1, -1.0 and read-only.
  EXPECT_GE(GetDiskDriveType(0), 2u);
  EXPECT_GT(DiskFreeExtended(0), 0.0);
  EXPECT_EQ(GetDiskDriveType(26), 0u);
  if (list.Count() < 26) {
    EXPECT_EQ(GetDiskDriveType(25), 1u);
    EXPECT_EQ(DiskFreeExtended(25), -1.0);
    EXPECT_TRUE(DiskIsReadOnly(25));
  }
  // A null list is accepted.
  BuildDriveList(nullptr);
}

// ---- system folders, environment, associations ---------------------------------------

TEST_F(FileSys, SystemFoldersAndEnvironment) {
  setEnv("TMPDIR", root + "tmp");
  // The result gets a trailing slash. Without TMPDIR the result falls back to /tmp/.
  EXPECT_EQ(GetTempDir(), root + "tmp/");
  unsetenv("TMPDIR");
  EXPECT_EQ(GetTempDir(), "/tmp/");
  EXPECT_EQ(GetWindowsDir(), "/usr");
  EXPECT_EQ(GetSystemDir(), "/usr/lib");

  setEnv("ZYR_TEST_VAR", "upper");
  // The lookup ignores case, but when a variable with the exact name exists it wins. An empty
  // value comes back empty. A prefix of a name, or a "name=value" string, matches nothing.
  EXPECT_EQ(GetEnviroVar("zyr_test_var"), "upper");
  EXPECT_EQ(GetEnviroVar("Zyr_Test_Var"), "upper");
  setEnv("zyr_test_var", "lower");
  EXPECT_EQ(GetEnviroVar("zyr_test_var"), "lower"); // the exact name wins
  EXPECT_EQ(GetEnviroVar("ZYR_TEST_VAR"), "upper");
  setEnv("ZYR_TEST_EMPTY", "");
  EXPECT_EQ(GetEnviroVar("ZYR_TEST_EMPTY"), "");
  EXPECT_EQ(GetEnviroVar("ZYR_TEST_VA"), "");
  EXPECT_EQ(GetEnviroVar("ZYR_TEST_VAR=upper"), "");
  EXPECT_EQ(GetEnviroVar(""), "");
  if (const char *path = std::getenv("PATH")) {
    EXPECT_EQ(GetEnviroVar("path"), path);
  }
  // TearDown still restores whatever these names held before the test, because setEnv recorded it.
  unsetenv("zyr_test_var");
  unsetenv("ZYR_TEST_VAR");
  unsetenv("ZYR_TEST_EMPTY");
}

TEST_F(FileSys, ProgramAssociationsFromTheDesktopDefaults) {
  // globs2 rows are weight:type:glob. For *.foo the higher weight 60 wins, and the extra :cs field
  // on *.CS makes that glob match case-sensitively.
  write(root + "sys/share/mime/globs2", "# weight:type:glob\n"
                                        "50:text/plain:*.txt\n"
                                        "50:text/x-foo:*.foo\n"
                                        "60:text/x-foo-better:*.foo\n"
                                        "50:application/x-cs:*.CS:cs\n"
                                        "50:image/png:*.png\n");
  // The default list for text/plain names a missing desktop file first, so the next one is taken.
  // png has only an added association. The foo default names a desktop id with parent-folder
  // steps.
  write(root + "home/.config/mimeapps.list",
        "[Added Associations]\nimage/png=viewer.desktop;\n"
        "[Default Applications]\ntext/plain=missing.desktop;editor.desktop;\n"
        "text/x-foo-better=../../evil.desktop;\n");
  write(root + "sys/share/applications/editor.desktop",
        "[Desktop Entry]\nName=Editor\nExec=editor --open %f\n[Desktop Action x]\nExec=no\n");
  write(root + "sys/share/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer %U\n");
  write(root + "evil.desktop", "[Desktop Entry]\nExec=evil\n");

  // Case and a leading dot of the extension are ignored. Exec comes from the [Desktop Entry]
  // group, not from the action group below it.
  EXPECT_EQ(GetProgAssoc("txt"), "editor --open %f");
  EXPECT_EQ(GetProgAssoc("TXT"), "editor --open %f");
  EXPECT_EQ(GetProgAssoc(".txt"), "editor --open %f");
  EXPECT_EQ(GetProgAssoc("png"), "viewer %U");
  // The ../../ desktop id is not resolved to root/evil.desktop, so only the type is returned.
  EXPECT_EQ(GetProgAssoc("foo"), "text/x-foo-better"); // a type, but no program
  EXPECT_EQ(GetProgAssoc("CS"), "application/x-cs");
  // The case-sensitive glob matches "CS" but not "cs". An unknown or empty extension gives "".
  EXPECT_EQ(GetProgAssoc("cs"), "");
  EXPECT_EQ(GetProgAssoc("unknown"), "");
  EXPECT_EQ(GetProgAssoc(""), "");
}
