// File-system unit: file and directory operations (ZYR_filesys_dirs.h),
// path and name helpers (ZYR_filesys_paths.h) and the universal save dialog
// (ZYR_filesys_savedlg.h).
//
// On Linux the routines keep their names and contracts with these readings:
// - Paths handed to the system are passed unchanged; the routines that walk
//   directories split them at "/" only, because a backslash is an ordinary
//   character in a Linux file name. The text helpers of ZYR_filesys_paths.h
//   accept "/" and "\" alike and recognise "C:" and "\\server\share" prefixes.
// - File names compare case-sensitively; the mask "*.*" matches every name.
// - A "hidden" entry is one whose name starts with a point.
#pragma once

#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"

namespace zyr {

// Errors of the file-system unit.
class ZYRCORE_EXPORT EZYRFileSysError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRFileSysError() override;
};

} // namespace zyr

#include "base/ZYR_filesys_asc.h"
#include "base/ZYR_filesys_dirs.h"
#include "base/ZYR_filesys_paths.h"
#include "base/ZYR_filesys_savedlg.h"
#include "base/ZYR_filesys_text.h"
