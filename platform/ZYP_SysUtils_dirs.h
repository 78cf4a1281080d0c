// Directory routines of the run-time library on POSIX: searching a folder
// for entries that match a name pattern, creating and removing folders, the
// current folder.
//
// Paths use "/"; a trailing "/" is allowed wherever a folder is named.
// Names beginning with "." count as hidden.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ZYP_SysUtils.h"

namespace zyr {

// Attribute bits of a search entry.
constexpr int32_t faReadOnly = 0x01;  // the caller may not write it
constexpr int32_t faHidden = 0x02;    // the name begins with "."
constexpr int32_t faSysFile = 0x04;   // a device, pipe or socket
constexpr int32_t faDirectory = 0x10; // a folder (also behind a symbolic link)
constexpr int32_t faArchive = 0x20;   // a regular file
constexpr int32_t faSymLink = 0x400;  // the entry itself is a symbolic link
constexpr int32_t faAnyFile = 0x1FF;

// One entry found by FindFirst/FindNext. The search stays open until
// FindClose or the record's destruction.
struct ZYRPLATFORM_EXPORT TSearchRec {
  TSearchRec() = default;
  ~TSearchRec();
  TSearchRec(const TSearchRec &) = delete;
  TSearchRec &operator=(const TSearchRec &) = delete;

  std::string Name; // the entry's name, without its folder
  int32_t Attr = 0;
  int64_t Size = 0;    // bytes (of the link's target for a link)
  TDateTime Time = 0;  // last modification, local time

  // The open search; for the routines below only.
  void *FindHandle = nullptr;
  std::string FindDir;
  std::string FindPattern;
  int32_t ExcludeAttr = 0;
};

// Starts a search of the folder part of Path (up to its last "/"; the
// current folder without one) for entries whose names match the rest of
// Path, a pattern with "*", "?" and "[...]" ("*" also matches names without
// a point). Entries that are folders, hidden or system files are found only
// when Attr holds faDirectory, faHidden or faSysFile; regular files always.
// Symbolic links are followed to tell what an entry is; a dangling link
// counts as a file. Returns 0 with the first entry in F, else an errno code
// (ENOENT when nothing matches); F is then closed.
ZYRPLATFORM_EXPORT int32_t FindFirst(const std::string &Path, int32_t Attr, TSearchRec &F);
// The next entry: 0, or ENOENT after the last one.
ZYRPLATFORM_EXPORT int32_t FindNext(TSearchRec &F);
// Ends the search (also when none is open).
ZYRPLATFORM_EXPORT void FindClose(TSearchRec &F);

// Creates one folder; false when it cannot be made (it exists, its parent
// is missing, no permission).
ZYRPLATFORM_EXPORT bool CreateDir(const std::string &Dir);
// Creates the folder with all its missing parents; true when it exists as a
// folder afterwards. "" gives false.
ZYRPLATFORM_EXPORT bool ForceDirectories(const std::string &Dir);
// Removes an empty folder; false when it cannot (not empty, missing, not a
// folder, a symbolic link, no permission).
ZYRPLATFORM_EXPORT bool RemoveDir(const std::string &Dir);
// The current working folder, without a trailing "/" (except "/" itself);
// "" when it cannot be read.
ZYRPLATFORM_EXPORT std::string GetCurrentDir();

} // namespace zyr
