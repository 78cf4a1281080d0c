// What the file-system unit asks of the system: drives (mount points), free
// space, system and temporary folders, the environment, file associations
// (the desktop's MIME defaults) and the freedesktop.org trash.
#include "base/ZYR_filesys.h"
#include "base/ZYR_filesys_p.h"
#include "platform/ZYP_SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fnmatch.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Declared here for GetEnviroVar, which walks the whole environment when getenv finds no entry
// with exactly the asked-for case.
extern char **environ;

namespace zyr {

using namespace filesys_detail;

namespace {

// A prefix longer than s makes compare return nonzero, so a shorter string never matches.
bool startsWith(const std::string &s, const std::string &prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// Mount point equal to Dir or below it.
bool below(const std::string &MountPoint, const std::string &Dir) {
  // Appending "/" makes the test work on whole components: "/media/usb" is below "/media", but
  // "/media2" is not.
  return MountPoint == Dir || startsWith(MountPoint, Dir + "/");
}

// Fields of /proc/self/mounts escape blanks, tabs, newlines and backslashes
// as three octal digits.
std::string unescapeMountField(const std::string &s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Decodes only when three more characters follow and all are octal digits, e.g. "\040" becomes
    // a blank; any other backslash is copied as it is.
    if (s[i] == '\\' && i + 3 < s.size()) {
      const std::string oct = s.substr(i + 1, 3);
      if (oct.size() == 3 &&
          std::all_of(oct.begin(), oct.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out += char(std::stoi(oct, nullptr, 8));
        // Skips the three digits; the loop's own increment then moves past the last one.
        i += 3;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Types that DrivesFromMountTable never lists as drives, matched exactly against the type field of
// the mount table.
const char *const PseudoFileSystems[] = {
    "proc",      "sysfs",    "devtmpfs",  "devpts",          "securityfs", "cgroup",
    "cgroup2",   "pstore",   "bpf",       "debugfs",         "tracefs",    "mqueue",
    "hugetlbfs", "configfs", "fusectl",   "binfmt_misc",     "autofs",     "rpc_pipefs",
    "nsfs",      "efivarfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};

// The table is read again on every call, so drive numbers follow the current mounts and can shift
// between calls when something is mounted or unmounted.
std::vector<MountEntry> currentDrives() {
  std::ifstream in("/proc/self/mounts");
  std::stringstream text;
  text << in.rdbuf();
  return DrivesFromMountTable(text.str());
}

// Mount point of drive number Drive, empty when there is none.
std::string driveRoot(uint8_t Drive) {
  const auto drives = currentDrives();
  // Drive numbers are indices into the filtered, root-first list that DrivesFromMountTable builds.
  return Drive < drives.size() ? drives[Drive].MountPoint : std::string();
}

std::string env(const char *name) {
  const char *v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

std::string home() { return env("HOME"); }

// An XDG base directory: the variable when it holds an absolute path, else
// the default below the home folder; empty without either.
std::string xdgHome(const char *var, const char *fallbackBelowHome) {
  const std::string v = env(var);
  // A relative value is ignored, as the XDG base directory rules require.
  if (!v.empty() && v[0] == '/')
    return v;
  const std::string h = home();
  return !h.empty() && h[0] == '/' ? h + fallbackBelowHome : std::string();
}

// Splits the colon-separated variable, or the fallback when it is unset or empty, keeping order;
// empty and relative entries are dropped.
std::vector<std::string> xdgDirs(const char *var, const char *fallback) {
  std::string v = env(var);
  if (v.empty())
    v = fallback;
  std::vector<std::string> dirs;
  std::stringstream ss(v);
  std::string d;
  while (std::getline(ss, d, ':'))
    if (!d.empty() && d[0] == '/')
      dirs.push_back(d);
  return dirs;
}

// The user's data folder comes first, so in every lookup below the user's files are found before
// the system's.
std::vector<std::string> dataDirs() {
  std::vector<std::string> dirs;
  const std::string dataHome = xdgHome("XDG_DATA_HOME", "/.local/share");
  if (!dataHome.empty())
    dirs.push_back(dataHome);
  for (auto &d : xdgDirs("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
    dirs.push_back(d);
  return dirs;
}

// The value of Key in [Section] of a desktop-style ini file.
bool iniValue(const std::string &File, const std::string &Section, const std::string &Key,
              std::string &Value) {
  std::ifstream in(File);
  std::string line;
  bool inSection = false;
  // Lines are trimmed and compared exactly; a later header closes the section, and the first
  // matching key wins. Value is left untouched when false is returned, also for a file that cannot
  // be opened.
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#')
      continue;
    if (line[0] == '[') {
      inSection = line == "[" + Section + "]";
      continue;
    }
    if (!inSection)
      continue;
    const size_t eq = line.find('=');
    if (eq != std::string::npos && Trim(line.substr(0, eq)) == Key) {
      Value = Trim(line.substr(eq + 1));
      return true;
    }
  }
  return false;
}

// The MIME type of files named *.Ext from the shared MIME database: the glob
// of the highest weight, then the longest glob, then the first directory.
std::string mimeTypeOfExtension(const std::string &Ext) {
  // Globs are tested with fnmatch against a made-up name: Ext "tar.gz" gives "x.tar.gz", which
  // both "*.gz" and "*.tar.gz" match.
  const std::string fileName = "x." + Ext;
  std::string best;
  int bestWeight = -1;
  size_t bestLen = 0;
  for (const auto &dir : dataDirs()) {
    std::ifstream in(dir + "/mime/globs2");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#')
        continue;
      std::vector<std::string> f;
      std::stringstream ss(line);
      std::string part;
      while (std::getline(ss, part, ':'))
        f.push_back(part);
      if (f.size() < 3)
        continue;
      // The glob is matched without regard to case unless the flags field contains "cs".
      const bool caseSensitive = f.size() > 3 && f[3].find("cs") != std::string::npos;
      const int weight = std::atoi(f[0].c_str());
      if (fnmatch(f[2].c_str(), fileName.c_str(), caseSensitive ? 0 : FNM_CASEFOLD) != 0)
        continue;
      // Example: "50:…:*.gz" and "50:…:*.tar.gz" both match "x.tar.gz"; equal weight, so the
      // longer glob wins. A later directory with the same weight and length does not replace an
      // earlier hit.
      if (weight > bestWeight || (weight == bestWeight && f[2].size() > bestLen)) {
        best = f[1];
        bestWeight = weight;
        bestLen = f[2].size();
      }
    }
  }
  return best;
}

// Path of an installed desktop file; a desktop id never names a path.
std::string desktopFile(const std::string &Id) {
  // A slash or a leading dot is refused so the id cannot reach outside the applications folders.
  if (Id.empty() || Id.find('/') != std::string::npos || Id[0] == '.')
    return std::string();
  for (const auto &dir : dataDirs()) {
    const std::string path = dir + "/applications/" + Id;
    struct stat st {};
    // stat follows links, so a link to a regular desktop file counts too.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      return path;
  }
  return std::string();
}

// The first installed application of a ";"-separated list.
std::string firstInstalled(const std::string &List) {
  std::stringstream ss(List);
  std::string id;
  // An empty entry, as after a trailing ";", trims to "" and is rejected by desktopFile.
  while (std::getline(ss, id, ';')) {
    const std::string path = desktopFile(Trim(id));
    if (!path.empty())
      return path;
  }
  return std::string();
}

// The desktop file of the default application for a MIME type.
std::string defaultApplication(const std::string &MimeType) {
  // Lists are searched in this order: the user's config folder, the system config folders, then
  // the applications folders of the data directories.
  std::vector<std::string> lists;
  const std::string configHome = xdgHome("XDG_CONFIG_HOME", "/.config");
  if (!configHome.empty())
    lists.push_back(configHome + "/mimeapps.list");
  for (const auto &d : xdgDirs("XDG_CONFIG_DIRS", "/etc/xdg"))
    lists.push_back(d + "/mimeapps.list");
  for (const auto &d : dataDirs())
    lists.push_back(d + "/applications/mimeapps.list");
  std::string value;
  // Every list is searched for "Default Applications" before any for "Added Associations"; an
  // entry whose applications are all missing falls through to the next list.
  for (const char *section : {"Default Applications", "Added Associations"})
    for (const auto &list : lists)
      if (iniValue(list, section, MimeType, value)) {
        const std::string path = firstInstalled(value);
        if (!path.empty())
          return path;
      }
  // Last resort: the MIME cache kept beside the installed desktop files.
  for (const auto &d : dataDirs())
    if (iniValue(d + "/applications/mimeinfo.cache", "MIME Cache", MimeType, value)) {
      const std::string path = firstInstalled(value);
      if (!path.empty())
        return path;
    }
  return std::string();
}

// ---- trash ------------------------------------------------------------------

std::string percentEncoded(const std::string &Path) {
  // Letters, digits, "-", "_", ".", "~" and "/" are kept; every other byte becomes "%" and two
  // uppercase hex digits, so a blank becomes "%20".
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : Path) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::string("-_.~/").find(char(c)) != std::string::npos)
      out += char(c);
    else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Absolute form of Path without resolving its last component (a link is
// trashed as a link).
std::string absoluteParent(const std::string &Path, std::string &Name) {
  std::string dir;
  // Only the folder part goes through realpath, and an empty folder means the current directory; a
  // link named last therefore stays unresolved.
  SplitSysPath(Path, dir, Name);
  char resolved[PATH_MAX];
  if (realpath(dir.empty() ? "." : dir.c_str(), resolved) == nullptr)
    return std::string();
  return resolved;
}

// The top directory of the file system that holds Dir.
std::string mountTop(const std::string &Dir) {
  // Climbs one component at a time while the parent is on the same device. Example: for
  // "/mnt/usb/docs" with a device mounted at "/mnt/usb", "/mnt" has another device, so "/mnt/usb"
  // is returned. Expects an absolute path without a trailing slash.
  std::string cur = Dir;
  struct stat st {};
  if (stat(cur.c_str(), &st) != 0)
    return std::string();
  while (cur != "/") {
    // For "/mnt" rfind gives 0, so the parent is empty and becomes "/".
    std::string parent = cur.substr(0, cur.rfind('/'));
    if (parent.empty())
      parent = "/";
    struct stat ps {};
    if (stat(parent.c_str(), &ps) != 0 || ps.st_dev != st.st_dev)
      break;
    cur = parent;
  }
  return cur;
}

} // namespace

namespace filesys_detail {

// Fields are split at blanks, which is why the kernel escapes blanks inside them; lines with fewer
// than three fields are skipped.
std::vector<MountEntry> DrivesFromMountTable(const std::string &Text) {
  std::vector<MountEntry> all;
  std::stringstream in(Text);
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream ls(line);
    MountEntry m;
    if (!(ls >> m.Device >> m.MountPoint >> m.FsType))
      continue;
    m.Device = unescapeMountField(m.Device);
    m.MountPoint = unescapeMountField(m.MountPoint);
    if (m.MountPoint.empty() || m.MountPoint[0] != '/')
      continue;
    if (std::find(std::begin(PseudoFileSystems), std::end(PseudoFileSystems), m.FsType) !=
        std::end(PseudoFileSystems))
      continue;
    // Mounts below /run/media are kept although the rest of /run is dropped.
    const bool media = below(m.MountPoint, "/run/media");
    if (!media && (below(m.MountPoint, "/proc") || below(m.MountPoint, "/sys") ||
                   below(m.MountPoint, "/dev") || below(m.MountPoint, "/run") ||
                   below(m.MountPoint, "/snap")))
      continue;
    // A later mount over the same point hides the earlier one.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const MountEntry &e) { return e.MountPoint == m.MountPoint; }),
              all.end());
    all.push_back(m);
  }
  // stable_partition moves "/" to the front and keeps the others in table order, so drive 0 is the
  // root when it is mounted.
  std::stable_partition(all.begin(), all.end(),
                        [](const MountEntry &e) { return e.MountPoint == "/"; });
  // At most 26 drives; GetDiskDriveType rejects numbers above 25 to match.
  if (all.size() > 26)
    all.resize(26);
  return all;
}

// Tests run in this order and the first hit decides: network types, then optical types, then
// memory types; any other type is told apart only by where it is mounted.
uint32_t DriveTypeOfMount(const MountEntry &Mount) {
  static const char *const remote[] = {"nfs", "nfs4", "cifs", "smb3",      "smbfs",      "ncpfs",
                                       "9p",  "afs",  "ceph", "glusterfs", "fuse.sshfs", "davfs"};
  const std::string &t = Mount.FsType;
  if (std::find(std::begin(remote), std::end(remote), t) != std::end(remote))
    return 4;
  if (t == "iso9660" || t == "udf")
    return 5;
  if (t == "tmpfs" || t == "ramfs")
    return 6;
  if (below(Mount.MountPoint, "/media") || below(Mount.MountPoint, "/run/media"))
    return 2;
  return 3;
}

bool MoveFileToTrash(const std::string &Path) {
  struct stat st {};
  // lstat, not stat, so a dangling link can still be trashed.
  if (lstat(Path.c_str(), &st) != 0)
    return false;
  std::string name;
  const std::string parent = absoluteParent(Path, name);
  if (parent.empty() || name.empty() || name == "." || name == "..")
    return false;
  // Avoids a double slash when the parent is the root.
  const std::string absolute = (parent == "/" ? "" : parent) + "/" + name;

  // The home trash for files on its file system, else the trash at the top
  // of the file's own file system.
  const std::string dataHome = xdgHome("XDG_DATA_HOME", "/.local/share");
  std::string trash = dataHome + "/Trash";
  std::string recorded = absolute;
  struct stat ts {};
  // The home trash is used only when it can be made and lies on the same device as the file, since
  // the move below is a rename, which cannot cross file systems.
  if (dataHome.empty() || !ForceDirectories(trash, 0700) || stat(trash.c_str(), &ts) != 0 ||
      ts.st_dev != st.st_dev) {
    const std::string top = mountTop(parent);
    if (top.empty())
      return false;
    trash = (top == "/" ? "" : top) + "/.Trash-" + std::to_string(getuid());
    // A link, a non-folder or a folder owned by another user is refused.
    if (!ForceDirectories(trash, 0700) || lstat(trash.c_str(), &ts) != 0 || !S_ISDIR(ts.st_mode) ||
        ts.st_uid != getuid())
      return false;
    // A top-level trash records paths relative to its top: "/mnt/usb/docs/a.txt" is recorded as
    // "docs/a.txt".
    if (top != "/")
      recorded = absolute.substr(top.size() + 1);
  }
  if (!ForceDirectories(trash + "/files", 0700) || !ForceDirectories(trash + "/info", 0700))
    return false;

  // Reserve a name by creating its info file exclusively.
  char date[32];
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  const std::string info =
      "[Trash Info]\nPath=" + percentEncoded(recorded) + "\nDeletionDate=" + date + "\n";
  // The name must be free in both folders: a file in files/ without its
  // info file is never replaced.
  for (int i = 1; i < 10000; ++i) {
    // Candidates are "a.txt", then "a.txt.2", "a.txt.3" and so on, for at most 9999 tries.
    const std::string entry = i == 1 ? name : name + "." + std::to_string(i);
    const std::string infoFile = trash + "/info/" + entry + ".trashinfo";
    const std::string trashed = trash + "/files/" + entry;
    struct stat taken {};
    if (lstat(trashed.c_str(), &taken) == 0)
      continue;
    // O_EXCL makes creating the info file the reservation: a concurrent trash of a same-named file
    // gets EEXIST here and tries the next name.
    const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST)
        continue;
      return false;
    }
    // A short write or failed close removes the info file, so no entry is left without its file.
    const bool written = ::write(fd, info.data(), info.size()) == ssize_t(info.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
      ::unlink(infoFile.c_str());
      return false;
    }
    // RENAME_NOREPLACE keeps a file that appeared in files/ after the lstat above from being
    // overwritten.
    if (renameat2(AT_FDCWD, Path.c_str(), AT_FDCWD, trashed.c_str(), RENAME_NOREPLACE) == 0)
      return true;
    int err = errno;
    // EINVAL or ENOSYS means the flag is not supported; the name is checked once more and a plain
    // rename is used.
    if (err == EINVAL || err == ENOSYS) {
      // A file system without the no-replace rename: the name was free above.
      if (lstat(trashed.c_str(), &taken) == 0)
        err = EEXIST;
      else if (std::rename(Path.c_str(), trashed.c_str()) == 0)
        return true;
      else
        err = errno;
    }
    ::unlink(infoFile.c_str());
    // Only a taken name moves on to the next candidate; the info file has already been removed in
    // both cases.
    if (err != EEXIST)
      return false;
  }
  return false;
}

} // namespace filesys_detail

bool DiskIsReadOnly(uint8_t Drive) {
  const std::string root = driveRoot(Drive);
  // A drive number with no mount counts as read-only.
  return root.empty() || DiskIsReadOnlyAt(root);
}

uint32_t GetDiskDriveType(uint8_t Drive) {
  // Above 25 gives 0; a number in range but with no mounted drive gives 1.
  if (Drive > 25)
    return 0;
  const auto drives = currentDrives();
  return Drive < drives.size() ? DriveTypeOfMount(drives[Drive]) : 1;
}

void BuildDriveList(TStringList *List) {
  if (List == nullptr)
    return;
  List->Clear();
  for (const auto &d : currentDrives())
    List->Add(d.MountPoint);
}

double DiskFreeExtended(uint8_t Drive) {
  const std::string root = driveRoot(Drive);
  struct statvfs vfs {};
  if (root.empty() || statvfs(root.c_str(), &vfs) != 0)
    return -1;
  // Blocks free to unprivileged users times the fragment size; -1 for an unknown drive or a failed
  // statvfs.
  return double(vfs.f_bavail) * double(vfs.f_frsize);
}

std::string GetSystemDir() { return "/usr/lib"; }

std::string GetWindowsDir() { return "/usr"; }

std::string GetTempDir() {
  std::string dir = env("TMPDIR");
  if (dir.empty())
    dir = "/tmp";
  return WithSlash(dir);
}

std::string GetEnviroVar(const std::string &Name) {
  // No variable name can contain "=", and an exact-case match is taken first.
  if (Name.empty() || Name.find('=') != std::string::npos)
    return std::string();
  if (const char *exact = std::getenv(Name.c_str()))
    return exact;
  std::string value;
  // Case-insensitive fallback: "path" finds "PATH=…"; when several entries differ only in case,
  // the last one in the environment wins.
  for (char **e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.size() > Name.size() && entry[Name.size()] == '=' &&
        SameText(entry.substr(0, Name.size()), Name))
      value = entry.substr(Name.size() + 1);
  }
  return value;
}

std::string GetProgAssoc(const std::string &Ext) {
  // ".txt" and "txt" are treated alike.
  const std::string ext = !Ext.empty() && Ext[0] == '.' ? Ext.substr(1) : Ext;
  if (ext.empty())
    return std::string();
  const std::string type = mimeTypeOfExtension(ext);
  if (type.empty())
    return std::string();
  const std::string app = defaultApplication(type);
  std::string exec;
  // The Exec line of the default application, as written in its desktop file; without one the MIME
  // type itself, and empty when no type is known.
  if (!app.empty() && iniValue(app, "Desktop Entry", "Exec", exec) && !exec.empty())
    return exec;
  return type;
}

} // namespace zyr
