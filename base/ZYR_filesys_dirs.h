// File and directory operations of the file-system unit: copying with
// progress and abort, tree copy and delete, the trash, scanning and
// counting, case changes of names, directory and drive tests, system
// folders, the environment and file associations.
//
// Linux readings (see also ZYR_filesys.h):
// - Drives are the mount points of the file systems that hold files, "/"
//   first (BuildDriveList); drive number n (0..25) is the n-th of them.
// - The recycle bin is the freedesktop.org trash of the user
//   ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash), or $topdir/.Trash-$uid
//   for files on another file system.
// - File associations come from the desktop's MIME database and default
//   applications (shared-mime-info globs, mimeapps.list, .desktop files).
// - GetWindowsDir is /usr (the installed operating system), GetSystemDir
//   /usr/lib (its shared libraries), GetTempDir $TMPDIR or /tmp.
// - Walks never follow symbolic links: a link is an entry of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"

namespace zyr {

// Progress of FileCopyFeedBk: bytes copied so far and the size of the file.
using TFileCopyFeedBack = std::function<void(int32_t BytesCopied, int32_t SizeOfFile)>;
// Progress of CopyFileTree: the current file's progress, its destination
// name and the number of files started so far.
using TTreeCopyFeedBack =
    std::function<void(int32_t BytesCopied, int32_t SizeOfCurrentFile,
                       const std::string &NameOfCurrentFile, int32_t NrOfFilesCopiedSoFar)>;
// Progress of a scan: the directory being visited and the files found so far.
using TScanFilesFeedback = std::function<void(const std::string &CurrentDir, int32_t Count)>;
// For host programs; no routine of the unit takes them.
using TNumericFeedback = std::function<void(TObject *Sender, double num)>;
using TStringFeedback = std::function<void(TObject *Sender, const std::string &msg)>;

// Copies Source to Dest (a file name, or an existing directory that receives
// the file under its own name) in blocks of 8192 bytes. FeedBack receives
// (0, size), then (bytes copied before the block, size) before each block and
// (bytes copied, size) at the end. On success the copy gets the source's
// modification time and, with CopyAttrib, its permission bits (owner write
// always on; set-id bits never copied); without CopyAttrib a replaced file's
// permission bits stay.
// The source is opened once, before the first report. The copy is written to
// a new hidden file in Dest's folder, flushed to the disk and renamed over
// Dest only when complete (the platform's TSafeSave): a failure, an abort or
// an exception from FeedBack leaves an existing Dest as it was (and makes
// none). A symbolic link at Dest is replaced by the copy, never written
// through.
// Result: 0 copied; -2 the destination cannot be created, is a folder, pipe
// or device, is a file the caller may not write (as for every other
// writer), or is the source itself (same device and inode, also behind a
// link); -3 a block cannot be written or the copy cannot be put in place;
// -4 a block cannot be read.
// AbortAnyFileCopying during the copy ends it after the current block and
// gives 0. A source that cannot be opened, or is no regular file, raises
// EInOutError before anything else happens. Sizes above 2^31 - 1 bytes are
// copied but reported as 2^31 - 1.
ZYRCORE_EXPORT int32_t FileCopyFeedBk(const std::string &Source, const std::string &Dest,
                                      bool CopyAttrib, const TFileCopyFeedBack &FeedBack);
// Asks the copy in progress to stop after its current block; cleared by the
// start of the next FileCopyFeedBk or CopyFileTree.
ZYRCORE_EXPORT void AbortAnyFileCopying();
// Copies the tree below SourceDir into DestDir (created with its missing
// parents; EInOutError when that fails). Files are copied as by
// FileCopyFeedBk, symbolic links are recreated as links without being
// followed, other special files are skipped. Below DestDir nothing is
// reached through a link: a link where a file or folder of the copy goes is
// replaced by it. Both trees are walked through open folders, so paths
// longer than the system's limit are copied too. What cannot be copied (a
// file that cannot be read or written, a folder that cannot be read or
// made, a link that cannot be made) is passed over and the copy goes on;
// at the end EInOutError "Cannot copy N entries into "DestDir": ..." names
// the first five of them (ErrorCode the errno value of the first). An
// exception from FeedBack ends the copy. Nothing is copied when both name
// the same directory; a destination inside the source is never copied into
// itself.
ZYRCORE_EXPORT void CopyFileTree(const std::string &SourceDir, const std::string &DestDir,
                                 bool CopyAttrib, const TTreeCopyFeedBack &FeedBack);
// Deletes the directory and everything below it without following symbolic
// links (a link is removed, its target stays; a link given as Dir is removed
// itself). Returns "" on success, else the path of the first entry that could
// not be deleted (a directory with its trailing "/"). "" does nothing.
ZYRCORE_EXPORT std::string DelDirTree(const std::string &Dir);
// Deletes the files matching the mask (directories and names starting with a
// point are skipped); returns how many were deleted.
ZYRCORE_EXPORT int32_t DeleteFiles(const std::string &FileMask);
// Moves the files matching the mask into the trash (as DeleteFiles selects
// them); returns how many were moved.
ZYRCORE_EXPORT int32_t MoveToRecycleBin(const std::string &FileMask);
// Appends to List the files (not directories) matching the name part of the
// mask in its directory and, with Recursive, in every directory below it,
// depth first, each as directory part (as given) plus name. Nothing happens
// without a list. FeedBack gets each directory before it is read.
ZYRCORE_EXPORT void ScanFilesToStrList(const std::string &FileMask, bool Recursive,
                                       TStringList *List, const TScanFilesFeedback &FeedBack);
ZYRCORE_EXPORT int32_t CountFiles(const std::string &FileMask, bool Recursive,
                                  const TScanFilesFeedback &FeedBack);
// The path of the first regular file of the name part of FilePath found in
// its directory or below (depth first, hidden directories not searched, the
// file itself not hidden); "" if none.
ZYRCORE_EXPORT std::string FileDetect(const std::string &FilePath);
// Renames every entry matching the mask (matched without regard to ASCII
// case; letters beyond ASCII are left as they are) to its upper- or
// lower-case name and does the same inside every matching directory that is
// not hidden. A rename never replaces another entry; a failed rename raises
// EInOutError.
ZYRCORE_EXPORT void SetAllFilenameCase(const std::string &FileMask, bool UpperCase);
// No entries other than "." and ".." (also for a directory that cannot be read).
ZYRCORE_EXPORT bool DirEmpty(const std::string &Dir);
ZYRCORE_EXPORT bool DirExists(const std::string &Dir);
// True when no file can be created in Dir (probed with a uniquely named
// temporary file, which is removed again; failing to remove it raises
// EInOutError).
ZYRCORE_EXPORT bool DirIsReadOnly(const std::string &Dir);
ZYRCORE_EXPORT bool DiskIsReadOnly(uint8_t Drive);
// 0 unknown (drive number above 25), 1 no such drive, 2 removable, 3 fixed,
// 4 remote, 5 optical, 6 RAM disk.
ZYRCORE_EXPORT uint32_t GetDiskDriveType(uint8_t Drive);
// Clears List and adds the mount point of every drive, drive 0 first.
ZYRCORE_EXPORT void BuildDriveList(TStringList *List);
// Bytes available to the caller on the drive; -1 when unknown.
ZYRCORE_EXPORT double DiskFreeExtended(uint8_t Drive);
// Size of the file (or of the first entry matching a mask), -1 when none;
// directories give 0, sizes above 2^31 - 1 give 2^31 - 1.
ZYRCORE_EXPORT int32_t GetFileSize(const std::string &FileName);
ZYRCORE_EXPORT std::string GetSystemDir();
ZYRCORE_EXPORT std::string GetWindowsDir();
// The temporary folder with a trailing "/".
ZYRCORE_EXPORT std::string GetTempDir();
// The value of an environment variable; a variable of exactly that name wins,
// else the last one whose name matches without regard to case; "" if none.
ZYRCORE_EXPORT std::string GetEnviroVar(const std::string &Name);
// The command line (Exec entry of the desktop file) of the default program
// for files with this extension; the MIME type when there is none; "" when
// the extension is unknown.
ZYRCORE_EXPORT std::string GetProgAssoc(const std::string &Ext);

} // namespace zyr
