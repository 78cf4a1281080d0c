// Copying files and directory trees with progress reports and an abort
// switch. The copy state is process-wide: one copy at a time.
#include "base/ZYR_filesys.h"
#include "base/ZYR_filesys_p.h"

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

// Removes the destination that this copy created or truncated, unless the
// name now leads elsewhere; through a link, only its content is dropped.
void discardTarget(const std::string &Name, int fd) {
  struct stat byFd {
  }, byName{};
  if (fstat(fd, &byFd) != 0)
    return;
  if (lstat(Name.c_str(), &byName) == 0 && S_ISREG(byName.st_mode) && sameInode(byFd, byName))
    ::unlink(Name.c_str());
  else if (ftruncate(fd, 0) != 0) {
    // Nothing more can be done about a target that cannot be emptied.
  }
}

[[noreturn]] void throwCannotCreate(const std::string &Dir) {
  const int err = errno;
  throw EInOutError("Cannot create directory \"" + Dir + "\". " + std::strerror(err), err);
}

void copyDirectory(const std::string &Src, const std::string &Dst, bool CopyAttrib,
                   const struct stat &DestRoot) {
  if (!ForceDirectories(Dst, 0777))
    throwCannotCreate(Dst);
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
      copyDirectory(from + "/", to + "/", CopyAttrib, DestRoot);
    } else if (e.IsLink()) {
      // Recreated, never followed: the tree copy stays inside the tree.
      std::vector<char> target(PATH_MAX + 1);
      const ssize_t n = readlink(from.c_str(), target.data(), target.size() - 1);
      if (n < 0)
        continue;
      target[size_t(n)] = '\0';
      struct stat st {};
      if (lstat(to.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        ::unlink(to.c_str());
      if (symlink(target.data(), to.c_str()) != 0) {
        // Like a failed single copy, a link that cannot be made is passed over.
      }
    } else if (S_ISREG(e.Mode)) {
      gCurrentName = to;
      ++gFilesStarted;
      FileCopyFeedBk(from, to, CopyAttrib, passOn);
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

  // The size, from a first opening that must not block on a pipe.
  struct stat srcStat {};
  {
    FileHandle probe;
    probe.fd = ::open(Source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe.fd < 0 || fstat(probe.fd, &srcStat) != 0) {
      const int err = errno;
      throw EInOutError("Cannot open file \"" + Source + "\". " + std::strerror(err), err);
    }
    if (!S_ISREG(srcStat.st_mode))
      throw EInOutError("Cannot copy \"" + Source + "\": not a regular file", EINVAL);
  }
  const int64_t size = srcStat.st_size;
  if (FeedBack)
    FeedBack(0, clamp32(size));

  FileHandle src;
  src.fd = ::open(Source.c_str(), O_RDONLY | O_CLOEXEC);
  if (src.fd < 0 || fstat(src.fd, &srcStat) != 0)
    return -1;

  FileHandle dst;
  bool ours = false; // true once this copy created or truncated the target
  int32_t code = 0;
  dst.fd = ::open(dest.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (dst.fd >= 0) {
    ours = true;
  } else if (errno == EEXIST) {
    // Existing target: make sure it is a plain file and not the source before
    // anything of it is lost. O_NONBLOCK keeps a pipe from blocking the open.
    dst.fd = ::open(dest.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat dstStat {};
    if (dst.fd < 0 || fstat(dst.fd, &dstStat) != 0 || !S_ISREG(dstStat.st_mode) ||
        sameInode(dstStat, srcStat))
      code = -2;
    else if (ftruncate(dst.fd, 0) != 0)
      code = -2;
    else
      ours = true;
  } else {
    code = -2;
  }

  int64_t copied = 0;
  bool finished = false;
  // Removes the partial target when the copy fails, is aborted or the
  // progress procedure raises.
  struct Cleanup {
    const std::string &name;
    FileHandle &dst;
    const bool &ours;
    const bool &finished;
    ~Cleanup() {
      if (ours && !finished && dst.fd >= 0)
        discardTarget(name, dst.fd);
    }
  } cleanup{dest, dst, ours, finished};

  if (code == 0) {
    std::vector<char> buf(CopyBlockSize);
    for (;;) {
      size_t got = 0;
      if (!readBlock(src.fd, buf.data(), buf.size(), got)) {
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
  }
  if (code == 0 && !gAbortCopy) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, srcStat.st_mtim};
    if (CopyAttrib)
      fchmod(dst.fd, (srcStat.st_mode & 0777) | S_IWUSR);
    futimens(dst.fd, times);
    // A delayed write error shows up when the file is closed.
    struct stat written {
    }, byName{};
    fstat(dst.fd, &written);
    finished = true;
    if (!dst.Close()) {
      code = -3;
      if (lstat(dest.c_str(), &byName) == 0 && S_ISREG(byName.st_mode) &&
          sameInode(written, byName))
        ::unlink(dest.c_str());
    }
  }
  if (!finished && ours && dst.fd >= 0) {
    discardTarget(dest, dst.fd);
    finished = true; // discarded here, nothing left for the clean-up
  }
  if (FeedBack)
    FeedBack(clamp32(copied), clamp32(size));
  return code;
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
  stat(dst.c_str(), &d);
  copyDirectory(src, dst, CopyAttrib, d);
}

} // namespace zyr
