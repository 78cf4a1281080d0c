// Test helpers for writers that must never destroy the earlier file: a full
// disk as the system reports it to this process, a run as an unprivileged
// user, and the check every writer passes (a full disk leaves the old file
// intact and is reported; a later save works and keeps the permission bits).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zyr::testing_support {

// While alive, no file of this process grows beyond Bytes: writes past it
// fail with EFBIG, as on a full disk (SIGXFSZ is ignored so that the write
// reports it). Nothing may be printed while it is alive (the test's own
// output may be a file longer than that).
class FullDisk {
public:
  explicit FullDisk(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit l = FOld;
    l.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  FullDisk(const FullDisk &) = delete;
  FullDisk &operator=(const FullDisk &) = delete;

private:
  rlimit FOld{};
  void (*FOldHandler)(int) = nullptr;
};

inline std::string FileBytes(const std::string &Name) {
  std::ifstream f(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void SetFileBytes(const std::string &Name, const std::string &Bytes) {
  std::ofstream f(Name, std::ios::binary | std::ios::trunc);
  f << Bytes;
}

// Names of the entries of a folder, for "nothing was left behind" checks.
inline std::vector<std::string> FolderEntries(const std::string &Dir) {
  std::vector<std::string> names;
  for (const auto &e : std::filesystem::directory_iterator(Dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs Body in a child process as an unprivileged user (nobody, when this
// process runs as root; so that permission checks apply) and returns its exit
// code (-1 when it did not exit normally). Body returns the exit code.
inline int RunUnprivileged(const std::function<int()> &Body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(99);
    int rc = 99;
    try {
      rc = Body();
    } catch (...) {
      rc = 98;
    }
    _exit(rc);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

// A writer under test: Save writes a new content (over LimitBytes long) to
// the file; it returns false where the writer reports failure by a result.
struct WriterCase {
  std::string Name;
  std::string FileName; // the file's name in the scratch folder
  std::function<bool(const std::string &FileName)> Save;
};

// Each writer: with the disk full, the old file stays byte for byte, no
// temporary file is left behind, and the failure reaches the caller (an
// exception naming the file, or a false result); then a save with room
// works, replaces the content and keeps the file's permission bits.
inline void CheckWriterKeepsOldFile(const WriterCase &Case, const std::string &Dir,
                                    rlim_t LimitBytes = 4096) {
  SCOPED_TRACE(Case.Name);
  const std::string name = Dir + Case.FileName;
  const std::string old = "the earlier content of the file\r\n";
  SetFileBytes(name, old);
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  const auto before = FolderEntries(Dir);

  bool raised = false, result = true;
  std::string message;
  {
    FullDisk full(LimitBytes);
    try {
      result = Case.Save(name);
    } catch (const std::exception &e) {
      raised = true;
      message = e.what();
    }
  }
  EXPECT_TRUE(raised || !result) << "a full disk was reported as success";
  if (raised) {
    EXPECT_NE(message.find(Case.FileName), std::string::npos) << message;
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  }
  EXPECT_EQ(FileBytes(name), old);
  EXPECT_EQ(FolderEntries(Dir), before);

  bool saved = false;
  EXPECT_NO_THROW(saved = Case.Save(name));
  EXPECT_TRUE(saved);
  const std::string now = FileBytes(name);
  EXPECT_GT(now.size(), size_t(LimitBytes)) << "the case writes too little to fill the disk";
  EXPECT_NE(now, old);
  struct stat st {};
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderEntries(Dir), before);
}

} // namespace zyr::testing_support
