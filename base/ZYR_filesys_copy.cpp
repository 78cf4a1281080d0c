// Copying files and directory trees with progress reports and an abort
// switch. The copy state is process-wide: one copy at a time.
#include "base/ZYR_filesys.h"
#include "base/ZYR_filesys_p.h"
#include "platform/ZYP_SafeSave.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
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

bool sameInode(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

[[noreturn]] void throwCannotOpen(const std::string &Source) {
  const int err = errno;
  throw EInOutError("Cannot open file \"" + Source + "\". " + std::strerror(err), err);
}

// Opens the source Name of the folder DirFd once for the whole copy
// (Shown names it in messages). O_NONBLOCK keeps a pipe put in its place from
// blocking the open; it is cleared once the source is known to be a regular
// file. Without FollowLink a link at its name is not opened.
void openSource(int DirFd, const std::string &Name, const std::string &Shown, bool FollowLink,
                FileHandle &Src, struct stat &SrcStat) {
  Src.fd = ::openat(DirFd, Name.c_str(),
                    O_RDONLY | O_NONBLOCK | O_CLOEXEC | (FollowLink ? 0 : O_NOFOLLOW));
  if (Src.fd < 0 || fstat(Src.fd, &SrcStat) != 0)
    throwCannotOpen(Shown);
  if (!S_ISREG(SrcStat.st_mode))
    throw EInOutError("Cannot copy \"" + Shown + "\": not a regular file", EINVAL);
  const int flags = fcntl(Src.fd, F_GETFL);
  if (flags < 0 || fcntl(Src.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    throwCannotOpen(Shown);
}

// Copies the open source Src into the entry Name of the open folder DirFd
// (-1: the folder could not be opened) through the platform's safe save: an
// abort, a failure or an exception leaves what Name held as it was. Name
// itself is never opened: a link there is replaced, never written through.
// Cause receives the errno value of a failure (0 when none is known).
int32_t copyOpenSource(FileHandle &Src, const struct stat &SrcStat, int DirFd,
                       const std::string &Name, bool CopyAttrib,
                       const TFileCopyFeedBack &FeedBack, int &Cause) {
  Cause = 0;
  const int64_t size = SrcStat.st_size;
  if (FeedBack)
    FeedBack(0, clamp32(size));
  int64_t copied = 0;
  auto finish = [&](int32_t code) {
    if (FeedBack)
      FeedBack(clamp32(copied), clamp32(size));
    return code;
  };
  if (DirFd < 0 || Name.empty()) {
    Cause = ENOENT;
    return finish(-2);
  }

  // The source is never copied onto itself (also not through a link).
  struct stat old {}, behind{};
  if (fstatat(DirFd, Name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
      (sameInode(old, SrcStat) ||
       (fstatat(DirFd, Name.c_str(), &behind, 0) == 0 && sameInode(behind, SrcStat)))) {
    Cause = EINVAL;
    return finish(-2);
  }
  // A folder, pipe or device at Name, or a file the caller may not write,
  // is refused.
  TSafeSave save;
  Cause = save.OpenAt(DirFd, Name, ssoNoFollow | ssoRegularOnly);
  if (Cause != 0)
    return finish(-2);

  int32_t code = 0;
  std::vector<char> buf(CopyBlockSize);
  for (;;) {
    size_t got = 0;
    if (!readBlock(Src.fd, buf.data(), buf.size(), got)) {
      Cause = errno;
      code = -4;
      break;
    }
    if (FeedBack)
      FeedBack(clamp32(copied), clamp32(size));
    Cause = save.WriteAll(buf.data(), got);
    if (Cause != 0) {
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
      save.SetMode((SrcStat.st_mode & 0777) | S_IWUSR);
    const struct timespec times[2] = {{0, UTIME_OMIT}, SrcStat.st_mtim};
    futimens(save.Handle(), times);
    Cause = save.Commit();
    if (Cause != 0)
      code = -3;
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

// What a tree copy could not copy: "name: cause", in the order met.
std::vector<std::string> gTreeFailures;
int gTreeFirstError = 0;

void treeFailure(const std::string &Path, const std::string &Cause, int Err) {
  if (gTreeFailures.empty())
    gTreeFirstError = Err != 0 ? Err : EIO;
  gTreeFailures.push_back("\"" + Path + "\": " + Cause);
}

std::string errText(int Err) { return std::strerror(Err != 0 ? Err : EIO); }

void treeFailure(const std::string &Path, const char *What, int Err) {
  treeFailure(Path, std::string(What) + ": " + errText(Err), Err);
}

// The same for the failure the system reports in errno now.
void treeFailureNow(const std::string &Path, const char *What) {
  const int err = errno;
  treeFailure(Path, What, err);
}

// Copies the open folder SrcFd, whose path Src (ending in "/") names it in
// the reports, into the open folder DstFd, whose path Dst (ending in "/")
// names the copies. Both sides are reached through open folders, so that
// the depth of the tree is no limit. What cannot be copied is noted, and the
// copy goes on with the rest.
void copyDirectory(int SrcFd, const std::string &Src, int DstFd, const std::string &Dst,
                   bool CopyAttrib, const struct stat &DestRoot) {
  const TFileCopyFeedBack passOn = [](int32_t bytes, int32_t size) {
    gLastBytes = bytes;
    gLastSize = size;
    if (gTreeFeedBack)
      gTreeFeedBack(bytes, size, gCurrentName, gFilesStarted);
  };
  std::vector<DirEntry> entries;
  if (!ListDirAt(SrcFd, entries))
    treeFailureNow(Src, "cannot be read");
  for (const auto &e : entries) {
    if (gAbortCopy)
      return;
    const std::string from = Src + e.Name;
    const std::string to = Dst + e.Name;
    if (e.IsDir()) {
      struct stat st {};
      // A destination inside the source is not copied into itself.
      if (fstatat(SrcFd, e.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          sameInode(st, DestRoot))
        continue;
      FileHandle subSrc;
      subSrc.fd =
          ::openat(SrcFd, e.Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (subSrc.fd < 0) {
        treeFailureNow(from + "/", "cannot be read");
        continue;
      }
      FileHandle sub;
      try {
        sub.fd = openSubfolder(DstFd, e.Name, to);
      } catch (const EInOutError &x) {
        treeFailure(to + "/", "cannot be made", x.ErrorCode);
        continue;
      }
      copyDirectory(subSrc.fd, from + "/", sub.fd, to + "/", CopyAttrib, DestRoot);
    } else if (e.IsLink()) {
      // Recreated, never followed: the tree copy stays inside the tree.
      std::vector<char> target(PATH_MAX + 1);
      const ssize_t n = readlinkat(SrcFd, e.Name.c_str(), target.data(), target.size() - 1);
      if (n < 0) {
        treeFailureNow(from, "cannot be read");
        continue;
      }
      target[size_t(n)] = '\0';
      struct stat st {};
      if (fstatat(DstFd, e.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
        ::unlinkat(DstFd, e.Name.c_str(), 0);
      if (symlinkat(target.data(), DstFd, e.Name.c_str()) != 0)
        treeFailureNow(to, "cannot be made");
    } else if (S_ISREG(e.Mode)) {
      gCurrentName = to;
      ++gFilesStarted;
      FileHandle src;
      struct stat srcStat {};
      try {
        openSource(SrcFd, e.Name, from, false, src, srcStat);
      } catch (const EInOutError &x) {
        treeFailure(from, "cannot be read", x.ErrorCode);
        continue;
      }
      int cause = 0;
      const int32_t code = copyOpenSource(src, srcStat, DstFd, e.Name, CopyAttrib, passOn, cause);
      if (code == -2)
        treeFailure(to, "cannot be made", cause);
      else if (code == -3)
        treeFailure(to, "cannot be written", cause);
      else if (code == -4)
        treeFailure(from, "cannot be read", cause);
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
  openSource(AT_FDCWD, Source, Source, true, src, srcStat);
  // The folder is the caller's to name (links in it are followed); the
  // file's own name is handled without following.
  std::string dir, name;
  SplitSysPath(dest, dir, name);
  FileHandle folder;
  folder.fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int cause = 0;
  return copyOpenSource(src, srcStat, folder.fd, name, CopyAttrib, FeedBack, cause);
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
  gTreeFailures.clear();
  gTreeFirstError = 0;
  FileHandle from;
  from.fd = ::open(src.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (from.fd < 0)
    treeFailureNow(src, "cannot be read");
  else
    copyDirectory(from.fd, src, root.fd, dst, CopyAttrib, d);
  if (gTreeFailures.empty())
    return;
  // The first few are named; the count tells the rest.
  constexpr size_t Named = 5;
  std::string msg = "Cannot copy " + std::to_string(gTreeFailures.size()) +
                    (gTreeFailures.size() == 1 ? " entry" : " entries") + " into \"" + dst +
                    "\": ";
  for (size_t i = 0; i < gTreeFailures.size() && i < Named; ++i)
    msg += (i > 0 ? "; " : "") + gTreeFailures[i];
  if (gTreeFailures.size() > Named)
    msg += "; ...";
  gTreeFailures.clear();
  throw EInOutError(msg, gTreeFirstError);
}

} // namespace zyr
