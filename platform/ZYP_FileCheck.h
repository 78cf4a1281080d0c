// Opening a file for reading: only a regular file is read.
//
// A named pipe would make open() or read() wait for a writer for ever, and a
// device such as /dev/zero gives data without end: every reader of a file
// (text files, file streams and what is built on them) opens through here,
// so that such a name is refused with a clear error before it is opened.
#pragma once

#include <string>

#include "platform/zyrplatform_export.h"

namespace zyr {

// The error number given for a name that exists but is no regular file (a
// folder gives EISDIR).
inline constexpr int errNotRegularFile = 22; // EINVAL

// Opens FileName (links followed) read-only and close-on-exec when it is a
// regular file: the descriptor, blocking. Otherwise -1 and Error holds the
// cause: the system's error number, EISDIR for a folder, errNotRegularFile
// for a pipe, device or socket. The type is tested before open() (a pipe is
// never opened) and again on the open descriptor (a name replaced in
// between is refused too).
ZYRPLATFORM_EXPORT int OpenRegularFileForReading(const std::string &FileName, int &Error);

// The cause as text: "not a regular file (a pipe, device or socket)" or the
// system's message.
ZYRPLATFORM_EXPORT std::string ReadOpenErrorText(int Error);

} // namespace zyr
