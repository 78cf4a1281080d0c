/*
 * Carries out desktop requests through a single replaceable service. DesktopService returns the
 * installed service or a function-static system one, which opens URLs with QDesktopServices and
 * starts programs by fork and exec. SetDesktopService swaps the installed pointer, and
 * TRecordingDesktopService uses it to install itself for its lifetime. FindExecutable turns a
 * program name into a path for StartProgram, because execv runs the given path without any search.
 */
#include "platform/ZYP_Desktop.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zyr {

TDesktopService::~TDesktopService() = default;

namespace {

class TSystemDesktopService final : public TDesktopService {
public:
  bool OpenURL(const std::string &URL) override {
    // StrictMode makes malformed text invalid instead of repaired, so false comes back without
    // calling the opener.
    const QUrl u(QString::fromStdString(URL), QUrl::StrictMode);
    return u.isValid() && QDesktopServices::openUrl(u);
  }

  // A grandchild runs the program so that nothing is left to wait for; the
  // error number of a failed exec comes back through a pipe that a
  // successful exec closes.
  int StartProgram(const std::string &Path, const std::vector<std::string> &Args) override {
    // argv points into owned, so owned must outlive execv. Path is both the file that runs and
    // argv[0].
    std::vector<std::string> owned;
    owned.reserve(Args.size() + 1);
    owned.push_back(Path);
    owned.insert(owned.end(), Args.begin(), Args.end());
    std::vector<char *> argv;
    for (std::string &a : owned)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    int fd[2];
    // O_CLOEXEC is what lets a successful exec close the write end, so the parent's read then sees
    // end of file.
    if (pipe2(fd, O_CLOEXEC) != 0)
      return errno;
    const pid_t child = fork();
    if (child < 0) {
      const int e = errno;
      close(fd[0]);
      close(fd[1]);
      return e;
    }
    if (child == 0) {
      close(fd[0]);
      // The child starts a new session before forking the grandchild, so the program runs outside
      // this process's session.
      setsid();
      const pid_t grand = fork();
      if (grand == 0) {
        execv(argv[0], argv.data());
        const int e = errno;
        (void)!write(fd[1], &e, sizeof e);
        _exit(127);
      }
      if (grand < 0) {
        const int e = errno;
        (void)!write(fd[1], &e, sizeof e);
      }
      // The child exits at once, so the parent's waitpid returns promptly and the grandchild is
      // inherited by the system instead of left to this process.
      _exit(0);
    }
    // The parent must close its own write end, or read would never see end of file.
    close(fd[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int e = 0;
    ssize_t n;
    // Only the grandchild can still hold the write end. It delivers an error number if exec
    // failed, the child delivers one if the second fork failed, and a successful exec leaves zero
    // bytes.
    while ((n = read(fd[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    close(fd[0]);
    // Anything short of a full error number counts as started and returns 0.
    return n == ssize_t(sizeof e) ? e : 0;
  }
};

TDesktopService *gInstalled = nullptr;

} // namespace

TDesktopService &DesktopService() {
  static TSystemDesktopService system;
  return gInstalled != nullptr ? *gInstalled : system;
}

TDesktopService *SetDesktopService(TDesktopService *Service) {
  TDesktopService *old = gInstalled;
  gInstalled = Service;
  return old;
}

static bool isExecutableFile(const std::string &Path) {
  struct stat st {};
  return stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(Path.c_str(), X_OK) == 0;
}

// Relative names that contain a slash give empty, and so does an unset PATH. With PATH
// "/usr/bin::bin", only /usr/bin is searched.
std::string FindExecutable(const std::string &Name) {
  if (Name.empty())
    return std::string();
  if (Name.front() == '/')
    return isExecutableFile(Name) ? Name : std::string();
  if (Name.find('/') != std::string::npos)
    return std::string();
  const char *path = std::getenv("PATH");
  if (path == nullptr)
    return std::string();
  const std::string dirs(path);
  size_t start = 0;
  // The <= condition also visits the empty entry after a trailing colon. start = end + 1 then
  // steps past the end and stops the loop.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos)
      end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    // Only absolute directories: an empty entry or "." would run a file of
    // whatever the working directory happens to be.
    if (!dir.empty() && dir.front() == '/') {
      const std::string full = dir + "/" + Name;
      if (isExecutableFile(full))
        return full;
    }
    start = end + 1;
  }
  return std::string();
}

TRecordingDesktopService::TRecordingDesktopService() : FPrevious(SetDesktopService(this)) {}

// Restores the previous service only while this one is still installed, so a service installed
// over it later is not undone.
TRecordingDesktopService::~TRecordingDesktopService() {
  if (&DesktopService() == this)
    SetDesktopService(FPrevious);
}

bool TRecordingDesktopService::OpenURL(const std::string &URL) {
  Opened.push_back(URL);
  return FOpenResult;
}

int TRecordingDesktopService::StartProgram(const std::string &Path,
                                           const std::vector<std::string> &Args) {
  Started.push_back({Path, Args});
  return FStartError;
}

} // namespace zyr
