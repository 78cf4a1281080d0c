// Directory walks of the file-system unit: listing, masks, tree delete,
// deleting and trashing by mask, scanning, finding, case changes of names
// and directory tests. Walks never follow symbolic links.
#include "base/ZYR_filesys.h"
#include "base/ZYR_filesys_p.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace filesys_detail {

// Splits at the last "/" only, and Dir keeps that slash. "a/b/c.txt" gives "a/b/" and "c.txt";
// "c.txt" gives "" and "c.txt"; "a/" gives "a/" and "".
void SplitSysPath(const std::string &Path, std::string &Dir, std::string &Name) {
  const size_t slash = Path.rfind('/');
  if (slash == std::string::npos) {
    Dir.clear();
    Name = Path;
  } else {
    Dir = Path.substr(0, slash + 1);
    Name = Path.substr(slash + 1);
  }
}

// An empty Dir stays empty rather than becoming "/", so callers that concatenate it with a name
// keep a relative path.
std::string WithSlash(const std::string &Dir) {
  if (Dir.empty() || Dir.back() == '/')
    return Dir;
  return Dir + '/';
}

namespace {
char foldCase(char c, bool ignoreCase) {
  return (ignoreCase && c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
} // namespace

// "?" matches any single character and "*" matches any run, including an empty one. The case is
// folded for ASCII letters only, and only when IgnoreCase is set.
bool MatchesMask(const std::string &Name, const std::string &Mask, bool IgnoreCase) {
  if (Mask == "*.*")
    return true;
  // Greedy match with one backtracking point (the last "*").
  size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
  while (n < Name.size()) {
    if (m < Mask.size() && Mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (m < Mask.size() &&
               (Mask[m] == '?' || foldCase(Mask[m], IgnoreCase) == foldCase(Name[n], IgnoreCase))) {
      ++m;
      ++n;
    } else if (starM != std::string::npos) {
      // Backtracking: the last "*" absorbs one more name character, and matching resumes after it.
      // Trace of "ab.txt" against "*.t?t": the "." fails at "a" and at "b", then matches at the
      // third character, and the rest matches through to the end.
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  // Trailing stars match the empty remainder, so "abc" matches "abc**".
  while (m < Mask.size() && Mask[m] == '*')
    ++m;
  return m == Mask.size();
}

// Creates each prefix that ends before a slash, then Dir itself. The search starts at index 1, so
// a leading "/" never yields an empty prefix. "/a/b" tries "/a" and then "/a/b".
bool ForceDirectories(const std::string &Dir, mode_t Mode) {
  for (size_t next = Dir.find('/', 1);; next = Dir.find('/', next + 1)) {
    // An existing folder is fine; a failure shows in the final test.
    ::mkdir(Dir.substr(0, next).c_str(), Mode);
    if (next == std::string::npos)
      break;
  }
  struct stat st {};
  // lstat is used, so a link that points at a folder does not count as success.
  return lstat(Dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DirEntry::IsDir() const { return S_ISDIR(Mode); }
bool DirEntry::IsLink() const { return S_ISLNK(Mode); }

// Fills Out with each entry except "." and "..", sorted byte-wise by name. Mode is the entry's own
// type, so a link stays a link. Returns false, with errno set, when the folder cannot be opened or
// read.
bool ListDirAt(int DirFd, std::vector<DirEntry> &Out) {
  Out.clear();
  // The folder is read through a handle of its own: DirFd stays the caller's.
  const int fd = ::openat(DirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR *d = fd < 0 ? nullptr : fdopendir(fd);
  if (d == nullptr) {
    const int err = errno;
    if (fd >= 0)
      ::close(fd);
    // Restores errno after close so the caller sees why the open failed.
    errno = err;
    return false;
  }
  int err = 0;
  for (;;) {
    // readdir signals both the end and an error by returning null; clearing errno first is what
    // tells the two apart.
    errno = 0;
    dirent *e = readdir(d);
    if (e == nullptr) {
      err = errno;
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
      continue;
    struct stat st {};
    if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
      continue; // gone meanwhile
    Out.push_back({e->d_name, st.st_mode});
  }
  closedir(d);
  std::sort(Out.begin(), Out.end(),
            [](const DirEntry &a, const DirEntry &b) { return a.Name < b.Name; });
  // errno is left as the read error, or 0, so callers such as the tree copy can report it after
  // the call.
  errno = err;
  return err == 0;
}

// An empty Dir means the current folder. A folder that cannot be opened gives an empty list, so
// DirEmpty is true for it as well.
std::vector<DirEntry> ListDir(const std::string &Dir) {
  std::vector<DirEntry> out;
  const std::string dir = Dir.empty() ? std::string(".") : Dir;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return out;
  ListDirAt(fd, out);
  ::close(fd);
  return out;
}

} // namespace filesys_detail

using namespace filesys_detail;

namespace {

// Deletes everything in the open directory DirFd (closed here); Path is its
// name with a trailing "/" for reports. Returns the first failure or "".
std::string deleteContents(int DirFd, const std::string &Path) {
  // Returns "" when the folder cannot be listed; the caller's later rmdir then reports the
  // failure.
  DIR *d = fdopendir(DirFd);
  if (d == nullptr) {
    close(DirFd);
    return std::string();
  }
  // All names are collected before any deletion so that removing entries does not disturb the
  // readdir walk.
  std::vector<std::string> names;
  while (dirent *e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names.emplace_back(e->d_name);
  std::sort(names.begin(), names.end());
  std::string failure;
  for (const auto &name : names) {
    struct stat st {};
    if (fstatat(DirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    if (S_ISDIR(st.st_mode)) {
      const std::string sub = Path + name + "/";
      // O_NOFOLLOW: an entry swapped for a link meanwhile is not entered.
      const int fd = openat(DirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      // The recursive call owns fd and closes it. If the open fails, the unlinkat below reports
      // the subfolder.
      if (fd >= 0)
        failure = deleteContents(fd, sub);
      if (failure.empty() && unlinkat(DirFd, name.c_str(), AT_REMOVEDIR) != 0)
        failure = sub;
    } else if (unlinkat(DirFd, name.c_str(), 0) != 0) {
      failure = Path + name;
    }
    // Deletion stops at the first failure, and only that path is returned.
    if (!failure.empty())
      break;
  }
  closedir(d);
  return failure;
}

// A link counts as a file unless its target is a folder; a dangling link counts as a file.
bool isFileEntry(const std::string &Dir, const DirEntry &e) {
  if (e.IsDir())
    return false;
  if (e.IsLink()) {
    // A link to a directory is no file; it is not followed either.
    struct stat st {};
    return !(stat((Dir + e.Name).c_str(), &st) == 0 && S_ISDIR(st.st_mode));
  }
  return true;
}

// Calls Act for each file that DeleteFiles and MoveToRecycleBin select;
// returns how many calls succeeded.
int32_t forEachMaskedFile(const std::string &Mask, bool (*Act)(const std::string &)) {
  std::string dir, pattern;
  SplitSysPath(Mask, dir, pattern);
  int32_t n = 0;
  for (const auto &e : ListDir(dir)) {
    if (e.IsHidden() || e.IsDir() || !MatchesMask(e.Name, pattern, false))
      continue;
    if (Act(dir + e.Name))
      ++n;
  }
  return n;
}

// FeedBack receives each folder with the running total before that folder is listed. Files are
// added before subfolders are entered. Hidden folders are entered, links to folders are not, and
// Count accumulates across the whole tree.
void scanFiles(const std::string &Dir, const std::string &Pattern, bool Recursive,
               const TScanFilesFeedback &FeedBack, int32_t &Count, TStringList *List) {
  if (FeedBack)
    FeedBack(Dir, Count);
  const auto entries = ListDir(Dir);
  for (const auto &e : entries)
    if (isFileEntry(Dir, e) && MatchesMask(e.Name, Pattern, false)) {
      if (List != nullptr)
        List->Add(Dir + e.Name);
      ++Count;
    }
  if (Recursive)
    for (const auto &e : entries)
      if (e.IsDir())
        scanFiles(Dir + e.Name + "/", Pattern, true, FeedBack, Count, List);
}

// Searches depth-first: Dir itself first, then its subfolders in sorted name order, skipping
// hidden ones and links. Returns the first regular file found with that name, or "".
std::string detectFile(const std::string &Dir, const std::string &Name) {
  struct stat st {};
  if (stat((Dir + Name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
    return Dir + Name;
  for (const auto &e : ListDir(Dir))
    if (e.IsDir() && !e.IsHidden()) {
      std::string found = detectFile(Dir + e.Name + "/", Name);
      if (!found.empty())
        return found;
    }
  return std::string();
}

// Compares the entries themselves, not what links point to.
bool sameFile(const std::string &a, const std::string &b) {
  struct stat sa {
  }, sb{};
  return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Renames without ever replacing another entry. A case-insensitive file
// system reports the new name as existing when it is the same entry.
void renameNoReplace(const std::string &From, const std::string &To) {
  // renameat2 with RENAME_NOREPLACE refuses an existing target atomically. EINVAL or ENOSYS means
  // the file system or kernel cannot do this, so the code falls back to checking and then
  // renaming.
  int rc = renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // The file system cannot refuse by itself: look first.
    struct stat st {};
    if (lstat(To.c_str(), &st) == 0 && !sameFile(From, To))
      errno = EEXIST;
    else
      rc = std::rename(From.c_str(), To.c_str());
  } else if (rc != 0 && errno == EEXIST && sameFile(From, To)) {
    rc = std::rename(From.c_str(), To.c_str());
  }
  if (rc != 0) {
    const int err = errno;
    throw EInOutError("Cannot rename \"" + From + "\" to \"" + To + "\". " + std::strerror(err),
                      err);
  }
}

// The pattern is matched ignoring case. The recursion uses newName because the folder has already
// been renamed. Hidden folders are renamed but not entered.
void setCase(const std::string &Dir, const std::string &Pattern, bool Upper) {
  for (const auto &e : ListDir(Dir)) {
    if (!MatchesMask(e.Name, Pattern, true))
      continue;
    const std::string newName = Upper ? UpperCase(e.Name) : LowerCase(e.Name);
    if (newName != e.Name)
      renameNoReplace(Dir + e.Name, Dir + newName);
    if (e.IsDir() && !e.IsHidden())
      setCase(Dir + newName + "/", Pattern, Upper);
  }
}

// Creates a uniquely named file in Dir and removes it again. Returns false
// when it cannot be created; RemoveFailed tells whether removing failed.
bool probeWritable(const std::string &Dir, bool &RemoveFailed) {
  RemoveFailed = false;
  std::string name = WithSlash(Dir) + ".zyr-probe-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0)
    return false;
  const bool closed = close(fd) == 0;
  RemoveFailed = unlink(name.c_str()) != 0;
  return closed;
}

} // namespace

// Returns "" on success, "/" when the target is the root, or else the first path that could not be
// removed.
std::string DelDirTree(const std::string &Dir) {
  if (Dir.empty())
    return std::string();
  std::string bare = Dir;
  while (bare.size() > 1 && bare.back() == '/')
    bare.pop_back();
  const std::string withSlash = WithSlash(bare);
  // The root of the file system is never removed.
  char resolved[PATH_MAX];
  // realpath also catches names such as "/tmp/.." that resolve to the root.
  if (bare == "/" ||
      (realpath(bare.c_str(), resolved) != nullptr && std::strcmp(resolved, "/") == 0))
    return "/";
  struct stat st {};
  // A link at Dir is removed itself; its target is left untouched.
  if (lstat(bare.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return unlink(bare.c_str()) == 0 ? std::string() : bare;
  const int fd = open(bare.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // If the open fails, for example because Dir is missing or not a folder, rmdir below reports
  // withSlash.
  if (fd >= 0) {
    std::string failure = deleteContents(fd, withSlash);
    if (!failure.empty())
      return failure;
  }
  if (rmdir(bare.c_str()) != 0)
    return withSlash;
  return std::string();
}

// Returns how many files were unlinked.
int32_t DeleteFiles(const std::string &FileMask) {
  return forEachMaskedFile(FileMask,
                           [](const std::string &path) { return unlink(path.c_str()) == 0; });
}

// lstat first ensures the entry still exists before it is handed to MoveFileToTrash, whose success
// alone is counted.
int32_t MoveToRecycleBin(const std::string &FileMask) {
  return forEachMaskedFile(FileMask, [](const std::string &path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && MoveFileToTrash(path);
  });
}

void ScanFilesToStrList(const std::string &FileMask, bool Recursive, TStringList *List,
                        const TScanFilesFeedback &FeedBack) {
  // A null list gives neither a scan nor any feedback calls.
  if (List == nullptr)
    return;
  std::string dir, pattern;
  SplitSysPath(FileMask, dir, pattern);
  int32_t count = 0;
  scanFiles(dir, pattern, Recursive, FeedBack, count, List);
}

int32_t CountFiles(const std::string &FileMask, bool Recursive,
                   const TScanFilesFeedback &FeedBack) {
  std::string dir, pattern;
  SplitSysPath(FileMask, dir, pattern);
  int32_t count = 0;
  scanFiles(dir, pattern, Recursive, FeedBack, count, nullptr);
  return count;
}

std::string FileDetect(const std::string &FilePath) {
  std::string dir, name;
  SplitSysPath(FilePath, dir, name);
  // Hidden names and an empty name are never searched for.
  if (name.empty() || name[0] == '.')
    return std::string();
  return detectFile(dir, name);
}

void SetAllFilenameCase(const std::string &FileMask, bool UpperCase) {
  std::string dir, pattern;
  SplitSysPath(FileMask, dir, pattern);
  setCase(dir, pattern, UpperCase);
}

bool DirEmpty(const std::string &Dir) { return ListDir(Dir).empty(); }

bool DirExists(const std::string &Dir) {
  struct stat st {};
  return !Dir.empty() && stat(Dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// True when the probe cannot be created, which includes a missing folder. A probe that cannot be
// removed raises, with errno taken from the failed unlink.
bool DirIsReadOnly(const std::string &Dir) {
  bool removeFailed = false;
  if (!probeWritable(Dir, removeFailed))
    return true;
  if (removeFailed)
    throw EInOutError("Cannot delete the probe file in \"" + Dir + "\"", errno);
  return false;
}

// Unlike DirIsReadOnly, a leftover probe counts as read-only instead of raising.
bool filesys_detail::DiskIsReadOnlyAt(const std::string &Root) {
  bool removeFailed = false;
  return !probeWritable(Root, removeFailed) || removeFailed;
}

// Returns 0 for folders and -1 when nothing is found. Sizes are clamped, so a 3 GiB file gives
// INT32_MAX. stat is tried before lstat, so a dangling link gives the link's own size.
int32_t GetFileSize(const std::string &FileName) {
  auto sizeOf = [](const struct stat &st) -> int32_t {
    if (S_ISDIR(st.st_mode))
      return 0;
    return st.st_size > INT32_MAX ? INT32_MAX : int32_t(st.st_size);
  };
  struct stat st {};
  if (stat(FileName.c_str(), &st) == 0 || lstat(FileName.c_str(), &st) == 0)
    return sizeOf(st);
  // Only a name with "*" or "?" falls back to a listing. The first match in sorted order is used,
  // hidden names included.
  if (FileName.find_first_of("*?") == std::string::npos)
    return -1;
  std::string dir, pattern;
  SplitSysPath(FileName, dir, pattern);
  for (const auto &e : ListDir(dir))
    if (MatchesMask(e.Name, pattern, false)) {
      const std::string path = dir + e.Name;
      if (stat(path.c_str(), &st) == 0 || lstat(path.c_str(), &st) == 0)
        return sizeOf(st);
    }
  return -1;
}

} // namespace zyr
