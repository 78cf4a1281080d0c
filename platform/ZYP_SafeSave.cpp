#include "platform/ZYP_SafeSave.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace zyr {

namespace {

// Links followed before the target counts as a loop, as the system does.
constexpr int MaxLinkHops = 40;

int lastError() { return errno != 0 ? errno : EIO; }

// A new, empty file with a name of its own beside Name in the folder DirFd;
// -1 (errno set) when none can be made.
int createTempBeside(int DirFd, const std::string &Name, mode_t Mode, std::string &TempName) {
  static thread_local std::mt19937 rng{std::random_device{}()};
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // Hidden, and short enough for any name length the system allows.
  const std::string stem = "." + Name.substr(0, 200) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    TempName = stem;
    for (int i = 0; i < 8; ++i)
      TempName += letters[rng() % (sizeof letters - 1)];
    const int fd = ::openat(DirFd, TempName.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  errno = EEXIST;
  return -1;
}

} // namespace

TSafeSave::~TSafeSave() { Discard(); }

void TSafeSave::reset() {
  if (FOwnDirFd && FDirFd >= 0)
    ::close(FDirFd);
  FHandle = -1;
  FDirFd = -1;
  FOwnDirFd = false;
  FName.clear();
  FTempName.clear();
  FDirect = false;
}

int TSafeSave::Open(const std::string &FileName, uint8_t Options) {
  Discard();
  if (FileName.empty())
    return ENOENT;
  const size_t slash = FileName.rfind('/');
  if (slash == FileName.size() - 1)
    return EISDIR;
  // The folder is held open until the rename, so that the file lands where
  // it was started even when the working directory changes meanwhile.
  const std::string folder = slash == std::string::npos ? "." : FileName.substr(0, slash + 1);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0)
    return lastError();
  const int rc = OpenAt(dir, FileName.substr(slash == std::string::npos ? 0 : slash + 1), Options);
  if (rc != 0 || FOwnDirFd) {
    ::close(dir); // failed, or a link led to another folder, which is held instead
    return rc;
  }
  FOwnDirFd = true;
  return 0;
}

int TSafeSave::OpenAt(int DirFd, const std::string &Name, uint8_t Options) {
  Discard();
  FHadTarget = false;
  FModeSet = false;
  if (Name.empty())
    return ENOENT;
  int dir = DirFd;
  bool ownDir = false;
  std::string name = Name;
  auto fail = [&](int err) {
    if (ownDir)
      ::close(dir);
    return err;
  };
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT)
        return fail(lastError());
      break;
    }
    if (!S_ISLNK(st.st_mode) || (Options & ssoNoFollow) != 0) {
      FHadTarget = true;
      FTargetStat = st;
      break;
    }
    if (hops >= MaxLinkHops)
      return fail(ELOOP);
    std::vector<char> buf(size_t(st.st_size > 0 ? st.st_size : 255) + 2);
    const ssize_t n = readlinkat(dir, name.c_str(), buf.data(), buf.size() - 1);
    if (n < 0)
      return fail(lastError());
    const std::string target(buf.data(), size_t(n));
    const size_t slash = target.rfind('/');
    if (target.empty())
      return fail(ENOENT);
    if (slash == target.size() - 1)
      return fail(EISDIR);
    if (slash != std::string::npos) {
      // Relative to the link's own folder, as the system reads it.
      const int next =
          ::openat(dir, target.substr(0, slash + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (next < 0)
        return fail(lastError());
      if (ownDir)
        ::close(dir);
      dir = next;
      ownDir = true;
      name = target.substr(slash + 1);
    } else {
      name = target;
    }
  }

  if (FHadTarget && S_ISDIR(FTargetStat.st_mode))
    return fail(EISDIR);
  const bool special = FHadTarget && !S_ISREG(FTargetStat.st_mode) && !S_ISLNK(FTargetStat.st_mode);
  if (special && (Options & ssoRegularOnly) != 0)
    return fail(EINVAL);
  if (special) {
    // A device or pipe: written in place; O_NONBLOCK keeps a pipe without
    // reader from blocking the open, and is cleared again at once.
    const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
      return fail(lastError());
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      const int e = lastError();
      ::close(fd);
      return fail(e);
    }
    FHandle = fd;
    FDirect = true;
  } else {
    const bool replacesFile = FHadTarget && S_ISREG(FTargetStat.st_mode);
    // Refused where an open for writing would be refused.
    if (replacesFile && faccessat(dir, name.c_str(), W_OK, AT_EACCESS) != 0)
      return fail(lastError());
    // A file that replaces another is readable by its owner only until it
    // takes that file's permission bits.
    std::string temp;
    const int fd = createTempBeside(dir, name, replacesFile ? 0600 : 0666, temp);
    if (fd < 0)
      return fail(lastError());
    FHandle = fd;
    FTempName = temp;
  }
  if (ownDir) {
    FDirFd = dir;
    FOwnDirFd = true;
  } else {
    FDirFd = DirFd;
  }
  FName = name;
  return 0;
}

int TSafeSave::WriteAll(const void *Data, size_t Count) {
  if (FHandle < 0)
    return EBADF;
  const char *p = static_cast<const char *>(Data);
  size_t done = 0;
  while (done < Count) {
    errno = 0;
    const ssize_t n = ::write(FHandle, p + done, Count - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return n == 0 ? ENOSPC : lastError();
    done += size_t(n);
  }
  return 0;
}

int TSafeSave::Commit() {
  if (FHandle < 0)
    return EBADF;
  const int fd = FHandle;
  FHandle = -1;
  if (FDirect) {
    const int rc = ::close(fd) == 0 ? 0 : lastError();
    reset();
    return rc;
  }
  int rc = 0;
  // A file system that cannot flush (EINVAL) has nothing to flush.
  if (fsync(fd) != 0 && errno != EINVAL)
    rc = lastError();
  if (rc == 0) {
    if (FModeSet) {
      fchmod(fd, FMode);
    } else if (FHadTarget && S_ISREG(FTargetStat.st_mode)) {
      // Owner and group first: a change of owner clears set-id bits.
      if (fchown(fd, FTargetStat.st_uid, FTargetStat.st_gid) != 0) {
        // Only the owner's own groups are open to a caller; the file is theirs then.
      }
      fchmod(fd, FTargetStat.st_mode & 07777);
    }
  }
  // A delayed write error shows up when the file is closed.
  if (::close(fd) != 0 && rc == 0)
    rc = lastError();
  if (rc == 0 && ::renameat(FDirFd, FTempName.c_str(), FDirFd, FName.c_str()) != 0)
    rc = lastError();
  if (rc != 0) {
    ::unlinkat(FDirFd, FTempName.c_str(), 0);
  } else {
    // The rename itself reaches the disk with the folder.
    const int dirSync = ::openat(FDirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirSync >= 0) {
      fsync(dirSync);
      ::close(dirSync);
    }
  }
  reset();
  return rc;
}

void TSafeSave::Discard() {
  if (FHandle >= 0) {
    ::close(FHandle);
    if (!FDirect && !FTempName.empty())
      ::unlinkat(FDirFd, FTempName.c_str(), 0);
  }
  reset();
}

std::string FileErrorText(const std::string &What, const std::string &FileName, int Err) {
  return What + " \"" + FileName + "\": " + std::strerror(Err);
}

void SaveBytesToFile(const std::string &FileName, const void *Data, size_t Count) {
  TSafeSave save;
  int rc = save.Open(FileName);
  if (rc != 0)
    throw EInOutError(FileErrorText("Cannot create file", FileName, rc), rc);
  rc = save.WriteAll(Data, Count);
  if (rc == 0)
    rc = save.Commit();
  if (rc != 0)
    throw EInOutError(FileErrorText("Cannot write file", FileName, rc), rc);
}

} // namespace zyr
