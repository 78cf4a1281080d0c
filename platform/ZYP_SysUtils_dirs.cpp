/*
 * Lists folder entries through opendir/readdir with fnmatch and lstat, and also creates, removes
 * and locates folders. FindFirst splits the path into a folder and a name pattern, keeps the open
 * directory stream in FindHandle and calls findMatching for the first hit. FindNext continues on
 * the same stream. FindClose, also run by the TSearchRec destructor, closes the stream. Each hit
 * fills Name, Attr, Size and Time, and the search calls return 0 or an errno value.
 */
#include "platform/ZYP_SysUtils_dirs.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zyr {

namespace {

// Converts file seconds to local TDateTime at whole-second precision; a failed conversion gives 0.
TDateTime fileTime(time_t secs) {
  struct tm lt {};
  if (localtime_r(&secs, &lt) == nullptr)
    return 0;
  TDateTime d = 0, t = 0;
  if (!TryEncodeDate(uint16_t(lt.tm_year + 1900), uint16_t(lt.tm_mon + 1), uint16_t(lt.tm_mday),
                     d))
    return 0;
  TryEncodeTime(uint16_t(lt.tm_hour), uint16_t(lt.tm_min), uint16_t(std::min(lt.tm_sec, 59)), 0,
                t);
  return d + t;
}

// Reads entries until one matches the pattern and passes the attribute
// filter; fills F with it. 0 or ENOENT.
int32_t findMatching(TSearchRec &F) {
  DIR *dir = static_cast<DIR *>(F.FindHandle);
  if (dir == nullptr)
    return ENOENT;
  for (;;) {
    // errno is cleared so that a null from readdir can be told apart: errno 0 means the end of the
    // directory, anything else a read error.
    errno = 0;
    const dirent *e = readdir(dir);
    if (e == nullptr)
      return errno != 0 ? errno : ENOENT;
    const std::string name = e->d_name;
    // The pattern is matched against the bare name. Without FNM_PERIOD a "*" also matches names
    // that begin with '.'.
    if (fnmatch(F.FindPattern.c_str(), name.c_str(), 0) != 0)
      continue;
    const std::string full = F.FindDir + name;
    struct stat ls {};
    if (lstat(full.c_str(), &ls) != 0)
      continue; // gone meanwhile
    struct stat st = ls;
    int32_t attr = 0;
    // For a link, the type and size come from its target; a link whose target is missing is
    // described by the link itself.
    if (S_ISLNK(ls.st_mode)) {
      attr |= faSymLink;
      if (stat(full.c_str(), &st) != 0)
        st = ls; // dangling: the link itself
    }
    if (S_ISDIR(st.st_mode))
      attr |= faDirectory;
    else if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
      attr |= faArchive;
    else
      attr |= faSysFile;
    if (name[0] == '.')
      attr |= faHidden;
    if (access(full.c_str(), W_OK) != 0)
      attr |= faReadOnly;
    // ExcludeAttr holds the flags the caller did not ask for, and an entry carrying any of them is
    // skipped.
    if ((attr & F.ExcludeAttr) != 0)
      continue;
    F.Name = name;
    F.Attr = attr;
    F.Size = S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size);
    F.Time = fileTime(st.st_mtime);
    return 0;
  }
}

bool isFolder(const std::string &Dir) {
  struct stat st {};
  return stat(Dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

TSearchRec::~TSearchRec() { FindClose(*this); }

int32_t FindFirst(const std::string &Path, int32_t Attr, TSearchRec &F) {
  FindClose(F);
  const size_t slash = Path.rfind('/');
  if (slash == std::string::npos) {
    F.FindDir.clear();
    F.FindPattern = Path;
  } else {
    F.FindDir = Path.substr(0, slash + 1);
    F.FindPattern = Path.substr(slash + 1);
  }
  // Only the hidden, system and folder flags can exclude an entry; for example, Attr = faDirectory
  // still excludes hidden and system entries.
  F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faDirectory);
  DIR *dir = opendir(F.FindDir.empty() ? "." : F.FindDir.c_str());
  if (dir == nullptr)
    return errno != 0 ? errno : ENOENT;
  F.FindHandle = dir;
  const int32_t r = findMatching(F);
  // On failure the stream is already closed, so no FindClose is needed after a nonzero result.
  if (r != 0)
    FindClose(F);
  return r;
}

int32_t FindNext(TSearchRec &F) { return findMatching(F); }

void FindClose(TSearchRec &F) {
  if (F.FindHandle != nullptr)
    closedir(static_cast<DIR *>(F.FindHandle));
  F.FindHandle = nullptr;
}

bool CreateDir(const std::string &Dir) { return !Dir.empty() && mkdir(Dir.c_str(), 0777) == 0; }

bool ForceDirectories(const std::string &Dir) {
  if (Dir.empty())
    return false;
  // Every prefix that ends before a "/" is a level; existing ones are kept.
  for (size_t i = 1; i <= Dir.size(); ++i) {
    if (i < Dir.size() && Dir[i] != '/')
      continue;
    const std::string level = Dir.substr(0, i);
    // For "a/b/c" this tries "a", "a/b" and "a/b/c", accepting levels that already exist. Starting
    // at i = 1 skips the empty prefix of an absolute path.
    if (mkdir(level.c_str(), 0777) != 0 && errno != EEXIST && !isFolder(level))
      return false;
  }
  return isFolder(Dir);
}

bool RemoveDir(const std::string &Dir) {
  // Without trailing "/": a link to a folder is then the link, never removed
  // through.
  std::string d = Dir;
  while (d.size() > 1 && d.back() == '/')
    d.pop_back();
  return !d.empty() && rmdir(d.c_str()) == 0;
}

std::string GetCurrentDir() {
  std::vector<char> buf(4096);
  for (;;) {
    if (getcwd(buf.data(), buf.size()) != nullptr)
      return std::string(buf.data());
    // The buffer doubles until the path fits, up to a little over 1 MiB; any other getcwd error
    // gives an empty string.
    if (errno != ERANGE || buf.size() > (1u << 20))
      return std::string();
    buf.resize(buf.size() * 2);
  }
}

} // namespace zyr
