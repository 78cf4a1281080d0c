// Internals of the file-system unit shared by its sources (and by the save
// dialog, which checks a chosen folder against a forbidden one). Exported for
// the unit's tests only; not part of the installed interface.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "base/zyrcore_export.h"

namespace zyr::filesys_detail {

// ---- text paths: "/" and "\" both separate --------------------------------
inline bool IsPathDelim(char c) { return c == '/' || c == '\\'; }
// Index where the file-name part starts: after the last separator, or after a
// leading drive "X:", else 0.
ZYRCORE_EXPORT size_t FileNameStart(const std::string &Path);
// True when Dir is Base or lies below it, comparing whole components without
// regard to ASCII case and with "/" and "\" alike; repeated and trailing
// separators do not count ("/data" holds "/data/x" and "/DATA\" but not
// "/database"). An empty Base holds nothing.
ZYRCORE_EXPORT bool DirIsWithin(const std::string &Dir, const std::string &Base);

// ---- system paths: "/" only ---------------------------------------------
// Directory part (up to and including the last "/", empty when none) and
// name part of a path as the system reads it.
ZYRCORE_EXPORT void SplitSysPath(const std::string &Path, std::string &Dir, std::string &Name);
// Dir with a "/" appended unless it is empty or ends with one.
ZYRCORE_EXPORT std::string WithSlash(const std::string &Dir);

// Creates Dir and its missing parents with Mode (less the umask); true when
// Dir is a directory afterwards (not through a link at its last component).
bool ForceDirectories(const std::string &Dir, mode_t Mode);

// Matches Name against a mask of "*" (any run) and "?" (one byte); "*.*"
// matches every name, as masks written for Windows expect.
ZYRCORE_EXPORT bool MatchesMask(const std::string &Name, const std::string &Mask, bool IgnoreCase);

struct DirEntry {
  std::string Name;
  mode_t Mode = 0; // lstat mode: a symbolic link is a link, never its target
  bool IsDir() const;
  bool IsLink() const;
  bool IsHidden() const { return !Name.empty() && Name[0] == '.'; }
};
// Entries of a directory other than "." and "..", sorted by name (bytes), so
// that every walk is repeatable. An unreadable directory gives none.
ZYRCORE_EXPORT std::vector<DirEntry> ListDir(const std::string &Dir);
// The same for the open folder DirFd (which stays open); false when it
// cannot be read (Out then holds what was read).
bool ListDirAt(int DirFd, std::vector<DirEntry> &Out);

// Moves one file (or link) into the user's trash; false when it cannot.
bool MoveFileToTrash(const std::string &Path);
// Whether a probe file cannot be created, closed and removed in Root.
bool DiskIsReadOnlyAt(const std::string &Root);

// ---- drives: the mount points of real file systems -------------------------
struct MountEntry {
  std::string Device;
  std::string MountPoint;
  std::string FsType;
};
// Parses the text of /proc/self/mounts (octal escapes such as \040 decoded)
// and keeps the file systems that hold files: no kernel pseudo file systems,
// nothing below /proc, /sys, /dev or /run except removable media under
// /run/media. "/" comes first; each mount point once (the last mount over it
// wins); at most 26 entries, so that drive numbers 0..25 name them.
ZYRCORE_EXPORT std::vector<MountEntry> DrivesFromMountTable(const std::string &Text);
// Drive type code of a mount (3 fixed, 2 removable, 4 remote, 5 optical,
// 6 RAM disk).
ZYRCORE_EXPORT uint32_t DriveTypeOfMount(const MountEntry &Mount);

} // namespace zyr::filesys_detail
