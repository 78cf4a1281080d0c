// Copying files and directory trees with progress reports and an abort
// switch. The copy state is process-wide: one copy at a time.
#include "base/ZYR_filesys.h"
#include "base/ZYR_filesys_p.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zyr {

using namespace filesys_detail;

namespace {

constexpr size_t CopyBlockSize = 8192;

bool gAbortCopy = false;
// State of the tree copy, reported after each file.
TTreeCopyFeedBack gTreeFeedBack;
std::string gCurrentName;
int32_t gFilesStarted = 0;
int32_t gLastBytes = 0;
int32_t gLastSize = 0;

int32_t clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : int32_t(v); }

struct FileHandle {
  int fd = -1;
  FileHandle() = default;
  FileHandle(const FileHandle &) = delete;
  FileHandle &operator=(const FileHandle &) = delete;
  ~FileHandle() {
    if (fd >= 0)
      ::close(fd);
  }
  // Closes now; false when the system reports an error (such as a delayed
  // write failure).
  bool Close() {
    const int f = fd;
    fd = -1;
    return f < 0 || ::close(f) == 0;
  }
};

// Reads until Count bytes or the end; false on a read error.
bool readBlock(int fd, char *buf, size_t Count, size_t &Got) {
  Got = 0;
  while (Got < Count) {
    const ssize_t n = ::read(fd, buf + Got, Count - Got);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (n == 0)
      break;
    Got += size_t(n);
  }
  return true;
}

bool writeBlock(int fd, const char *buf, size_t Count) {
  size_t done = 0;
  while (done < Count) {
    const ssize_t n = ::write(fd, buf + done, Count - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool sameInode(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

[[noreturn]] void throwCannotOpen(const std::string &Source) {
  const int err = errno;
  throw EInOutError("Cannot open file \"" + Source + "\". " + std::strerror(err), err);
}

// Opens the source once for the whole copy. O_NONBLOCK keeps a pipe put in
// its place from blocking the open; it is cleared once the source is known to
// be a regular file. Without FollowLink a link at its name is not opened.
void openSource(const std::string &Source, bool FollowLink, FileHandle &Src, struct stat &SrcStat) {
  Src.fd =
      ::open(Source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (FollowLink ? 0 : O_NOFOLLOW));
  if (Src.fd < 0 || fstat(Src.fd, &SrcStat) != 0)
    throwCannotOpen(Source);
  if (!S_ISREG(SrcStat.st_mode))
    throw EInOutError("Cannot copy \"" + Source + "\": not a regular file", EINVAL);
  const int flags = fcntl(Src.fd, F_GETFL);
  if (flags < 0 || fcntl(Src.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    throwCannotOpen(Source);
}

// A new, empty file with a name of its own beside Name in the folder DirFd,
// for the copy to be written into, with the permission bits Mode (less the
// umask); -1 when none can be made.
int createTempBeside(int DirFd, const std::string &Name, mode_t Mode, std::string &TempName) {
  static std::mt19937 rng{std::random_device{}()};
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // Hidden, and short enough for any name length the system allows.
  const std::string stem = "." + Name.substr(0, 200) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    TempName = stem;
    for (int i = 0; i < 8; ++i)
      TempName += letters[rng() % (sizeof letters - 1)];
    const int fd = ::openat(DirFd, TempName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

// Copies the open source Src into the entry Name of the open folder DirFd
// (-1: the folder could not be opened). The copy is written to a file of its
// own in that folder and renamed over Name only when complete, so an abort,
// a failure or an exception leaves what Name held as it was. Name itself is
// never opened: a link there is replaced, never written through.
int32_t copyOpenSource(FileHandle &Src, const struct stat &SrcStat, int DirFd,
                       const std::string &Name, bool CopyAttrib,
                       const TFileCopyFeedBack &FeedBack) {
  const int64_t size = SrcStat.st_size;
  if (FeedBack)
    FeedBack(0, clamp32(size));
  int64_t copied = 0;
  auto finish = [&](int32_t code) {
    if (FeedBack)
      FeedBack(clamp32(copied), clamp32(size));
    return code;
  };
  if (DirFd < 0 || Name.empty())
    return finish(-2);

  // What Name holds now: a folder, a pipe or a device is not replaced, and
  // the source is never copied onto itself (also not through a link).
  struct stat old {};
  const bool hadTarget = fstatat(DirFd, Name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (hadTarget) {
    struct stat behind {};
    if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
      return finish(-2);
    if (sameInode(old, SrcStat) ||
        (fstatat(DirFd, Name.c_str(), &behind, 0) == 0 && sameInode(behind, SrcStat)))
      return finish(-2);
  }

  // A file that replaces another is readable by its owner only until it
  // takes that file's permission bits.
  const bool replacesFile = hadTarget && S_ISREG(old.st_mode);
  std::string tempName;
  FileHandle dst;
  dst.fd = createTempBeside(DirFd, Name, replacesFile ? 0600 : 0666, tempName);
  if (dst.fd < 0)
    return finish(-2);
  // The unfinished copy goes, whatever ends the copy early.
  struct Discard {
    int dirFd;
    const std::string &name;
    bool keep = false;
    ~Discard() {
      if (!keep)
        ::unlinkat(dirFd, name.c_str(), 0);
    }
  } discard{DirFd, tempName};

  int32_t code = 0;
  std::vector<char> buf(CopyBlockSize);
  for (;;) {
    size_t got = 0;
    if (!readBlock(Src.fd, buf.data(), buf.size(), got)) {
      code = -4;
      break;
    }
    if (FeedBack)
      FeedBack(clamp32(copied), clamp32(size));
    if (!writeBlock(dst.fd, buf.data(), got)) {
      code = -3;
      break;
    }
    copied += int64_t(got);
    if (got < CopyBlockSize || gAbortCopy)
      break;
  }
  if (code == 0 && !gAbortCopy) {
    // Permission bits: the source's with CopyAttrib, else those of the file
    // replaced (a new file keeps the default ones).
    if (CopyAttrib)
      fchmod(dst.fd, (SrcStat.st_mode & 0777) | S_IWUSR);
    else if (replacesFile)
      fchmod(dst.fd, old.st_mode & 0777);
    const struct timespec times[2] = {{0, UTIME_OMIT}, SrcStat.st_mtim};
    futimens(dst.fd, times);
    // A delayed write error shows up when the file is closed.
    if (!dst.Close())
      code = -3;
    else if (::renameat(DirFd, tempName.c_str(), DirFd, Name.c_str()) != 0)
      code = -2;
    else
      discard.keep = true;
  }
  return finish(code);
}

[[noreturn]] void throwCannotCreate(const std::string &Dir) {
  const int err = errno;
  throw EInOutError("Cannot create directory \"" + Dir + "\". " + std::strerror(err), err);
}

// Opens the folder Name in the open folder DirFd, made when missing; a link
// of that name is replaced by the folder, never followed. Path names it in
// messages. Raises EInOutError when no folder can be had there.
int openSubfolder(int DirFd, const std::string &Name, const std::string &Path) {
  if (::mkdirat(DirFd, Name.c_str(), 0777) != 0 && errno == EEXIST) {
    struct stat st {};
    if (fstatat(DirFd, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode) &&
        ::unlinkat(DirFd, Name.c_str(), 0) == 0)
      ::mkdirat(DirFd, Name.c_str(), 0777);
  }
  // Whatever is there now is opened only as a folder, and not through a link.
  const int fd = ::openat(DirFd, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    throwCannotCreate(Path);
  return fd;
}

// Copies the folder Src (a path ending in "/") into the open folder DstFd,
// whose path Dst (ending in "/") names the copies in the reports.
void copyDirectory(const std::string &Src, int DstFd, const std::string &Dst, bool CopyAttrib,
                   const struct stat &DestRoot) {
  const TFileCopyFeedBack passOn = [](int32_t bytes, int32_t size) {
    gLastBytes = bytes;
    gLastSize = size;
    if (gTreeFeedBack)
      gTreeFeedBack(bytes, size, gCurrentName, gFilesStarted);
  };
  for (const auto &e : ListDir(Src)) {
    if (gAbortCopy)
      return;
    const std::string from = Src + e.Name;
    const std::string to = Dst + e.Name;
    if (e.IsDir()) {
      struct stat st {};
      // A destination inside the source is not copied into itself.
      if (lstat(from.c_str(), &st) == 0 && sameInode(st, DestRoot))
        continue;
      FileHandle sub;
      sub.fd = openSubfolder(DstFd, e.Name, to);
      copyDirectory(from + "/", sub.fd, to + "/", CopyAttrib, DestRoot);
    } else if (e.IsLink()) {
      // Recreated, never followed: the tree copy stays inside the tree.
      std::vector<char> target(PATH_MAX + 1);
      const ssize_t n = readlink(from.c_str(), target.data(), target.size() - 1);
      if (n < 0)
        continue;
      target[size_t(n)] = '\0';
      struct stat st {};
      if (fstatat(DstFd, e.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
        ::unlinkat(DstFd, e.Name.c_str(), 0);
      if (symlinkat(target.data(), DstFd, e.Name.c_str()) != 0) {
        // Like a failed single copy, a link that cannot be made is passed over.
      }
    } else if (S_ISREG(e.Mode)) {
      gCurrentName = to;
      ++gFilesStarted;
      FileHandle src;
      struct stat srcStat {};
      openSource(from, false, src, srcStat);
      copyOpenSource(src, srcStat, DstFd, e.Name, CopyAttrib, passOn);
      if (gTreeFeedBack)
        gTreeFeedBack(gLastBytes, gLastSize, gCurrentName, gFilesStarted);
    }
    // Devices, pipes and sockets are not copied.
  }
}

} // namespace

int32_t FileCopyFeedBk(const std::string &Source, const std::string &Dest, bool CopyAttrib,
                       const TFileCopyFeedBack &FeedBack) {
  gAbortCopy = false;
  std::string dest = Dest;
  struct stat st {};
  if (!dest.empty() && stat(dest.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::string dir, name;
    SplitSysPath(Source, dir, name);
    dest = WithSlash(dest) + name;
  }
  FileHandle src;
  struct stat srcStat {};
  openSource(Source, true, src, srcStat);
  // The folder is the caller's to name (links in it are followed); the
  // file's own name is handled without following.
  std::string dir, name;
  SplitSysPath(dest, dir, name);
  FileHandle folder;
  folder.fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return copyOpenSource(src, srcStat, folder.fd, name, CopyAttrib, FeedBack);
}

void AbortAnyFileCopying() { gAbortCopy = true; }

void CopyFileTree(const std::string &SourceDir, const std::string &DestDir, bool CopyAttrib,
                  const TTreeCopyFeedBack &FeedBack) {
  gTreeFeedBack = FeedBack;
  // The host's procedure is not kept beyond the call.
  struct Release {
    ~Release() { gTreeFeedBack = nullptr; }
  } release;
  gCurrentName.clear();
  gFilesStarted = 0;
  gLastBytes = 0;
  gLastSize = 0;
  gAbortCopy = false;
  const std::string src = WithSlash(SourceDir);
  const std::string dst = WithSlash(DestDir);
  if (src == dst)
    return;
  struct stat s {
  }, d{};
  if (stat(src.c_str(), &s) == 0 && stat(dst.c_str(), &d) == 0 && sameInode(s, d))
    return; // the same directory under another name
  if (!ForceDirectories(dst, 0777))
    throwCannotCreate(dst);
  // The destination folder as the caller names it; everything below it is
  // reached through open folders, never through a link.
  FileHandle root;
  root.fd = ::open(dst.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root.fd < 0 || fstat(root.fd, &d) != 0)
    throwCannotCreate(dst);
  copyDirectory(src, root.fd, dst, CopyAttrib, d);
}

} // namespace zyr
