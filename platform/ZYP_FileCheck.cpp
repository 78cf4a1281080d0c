#include "platform/ZYP_FileCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zyr {

namespace {

int typeError(mode_t Mode) {
  if (S_ISREG(Mode))
    return 0;
  return S_ISDIR(Mode) ? EISDIR : errNotRegularFile;
}

} // namespace

int OpenRegularFileForReading(const std::string &FileName, int &Error) {
  Error = 0;
  struct stat st;
  if (::stat(FileName.c_str(), &st) != 0) {
    Error = errno;
    return -1;
  }
  if ((Error = typeError(st.st_mode)) != 0)
    return -1;
  // O_NONBLOCK: should the name have become a pipe since, open() returns at
  // once instead of waiting for a writer; the check below refuses it.
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Error = errno;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || (Error = typeError(st.st_mode)) != 0 || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    if (Error == 0)
      Error = errno != 0 ? errno : EIO;
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string ReadOpenErrorText(int Error) {
  if (Error == errNotRegularFile)
    return "not a regular file (a pipe, device or socket)";
  return std::strerror(Error);
}

} // namespace zyr
