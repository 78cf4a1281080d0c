// Saving a file so that the earlier one is never destroyed: the one routine
// behind every writer of the platform (text files, file streams made with
// fmCreate, pictures, snapshots, PDF output) and the library's file copy.
//
// The new content goes into a hidden file of its own in the target's folder
// (".NAME.xxxxxxxx"), which Commit flushes to the disk and renames over the
// target. Until then the target holds what it held: a failed write, a
// Discard, an exception (the destructor discards) or a killed process leaves
// it as it was. A killed process can leave the hidden file behind; the
// target itself is always either the old or the complete new file.
//
// - A symbolic link at the target is followed (links to links too): the link
//   stays and the file it leads to gets the new content. A dangling link
//   leads to the file it names, which is made.
// - A regular file keeps its permission bits (and, where the system lets
//   the caller, its owner and group); a new one gets 0666 less the umask.
// - A target the caller may not write is refused (EACCES), as an open for
//   writing would be, although renaming over it would work.
// - A folder is refused (EISDIR). Any other file that is no regular file (a
//   device, a named pipe) is written directly, without a temporary file, as
//   there is no earlier content to keep; a pipe without reader is refused
//   (ENXIO) instead of waited on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>

#include "platform/ZYP_System.h"

namespace zyr {

enum TSafeSaveOption : uint8_t {
  ssoNoFollow = 1,   // a link at the target is replaced, not followed
  ssoRegularOnly = 2 // anything but a missing or regular target is refused (EINVAL)
};

class ZYRPLATFORM_EXPORT TSafeSave {
public:
  TSafeSave() = default;
  TSafeSave(const TSafeSave &) = delete;
  TSafeSave &operator=(const TSafeSave &) = delete;
  ~TSafeSave(); // discards what is not committed

  // Starts saving FileName; 0, or the errno value why it cannot be. Names in
  // messages are FileName as given.
  int Open(const std::string &FileName, uint8_t Options = 0);
  // Starts saving the entry Name of the open folder DirFd (kept open by the
  // caller until Commit or Discard).
  int OpenAt(int DirFd, const std::string &Name, uint8_t Options = 0);

  bool IsOpen() const { return FHandle >= 0; }
  // The descriptor to write the new content to (-1 when not open).
  int Handle() const { return FHandle; }
  // Whether the target existed, and what it was (its link's destination
  // when a link was followed).
  bool HadTarget() const { return FHadTarget; }
  const struct stat &TargetStat() const { return FTargetStat; }
  // Whether the content goes straight into the target (a device or pipe).
  bool Direct() const { return FDirect; }
  // Permission bits the file gets at Commit instead of the target's.
  void SetMode(mode_t Mode) { FMode = Mode & 07777; FModeSet = true; }

  // Writes all of Count bytes to the handle; 0 or the errno value (EIO when
  // the system reports none).
  int WriteAll(const void *Data, size_t Count);
  // Flushes the new file to the disk, gives it its permission bits and puts
  // it in place of the target; 0 or the errno value. On failure the
  // temporary file is removed and the target is as it was. Closes the
  // handle either way.
  int Commit();
  // Drops the new content; the target stays as it was. Never raises.
  void Discard();

private:
  void reset();
  int FHandle = -1;
  int FDirFd = -1;
  bool FOwnDirFd = false;
  std::string FName;     // entry in FDirFd
  std::string FTempName; // entry in FDirFd; empty when written directly
  bool FHadTarget = false;
  bool FDirect = false;
  bool FModeSet = false;
  mode_t FMode = 0;
  struct stat FTargetStat {};
};

// "What "FileName": cause" for an errno value Err.
ZYRPLATFORM_EXPORT std::string FileErrorText(const std::string &What, const std::string &FileName,
                                             int Err);

// Saves Count bytes as the whole content of FileName through TSafeSave;
// raises EInOutError "Cannot create file "name": cause" or "Cannot write
// file "name": cause" (ErrorCode the errno value); the earlier file then
// stays as it was.
ZYRPLATFORM_EXPORT void SaveBytesToFile(const std::string &FileName, const void *Data,
                                        size_t Count);

} // namespace zyr
