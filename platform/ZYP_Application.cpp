#include "platform/ZYP_Application.h"

#include <QApplication>
#include <QFont>
#include <QStyleHints>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zyr {

namespace {
QApplication *gApp = nullptr;
}

void InitApplication(int &argc, char **argv, bool offscreen) {
  if (gApp != nullptr || QCoreApplication::instance() != nullptr)
    return;
  const bool noDisplay =
      std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
  if ((offscreen || noDisplay) && std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    // Qt wants a private runtime folder (a login session gives one); give
    // it one rather than a warning on every start.
    const std::string dir = "/tmp/zyr-runtime-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    struct stat st {};
    if (lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
        (st.st_mode & 0777) == 0700)
      setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
  gApp = new QApplication(argc, argv);
}

void InitTestApplication(int &argc, char **argv) {
  // The offscreen platform, with the options a test gives it (its screens:
  // "offscreen:configfile=...").
  const char *platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || std::strncmp(platform, "offscreen:", 10) != 0)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  InitApplication(argc, argv, true);
  // A fixed font drawn without smoothing: the tests' desktop, on which
  // glyph pixels repeat (fonts of quality fqDefault follow it).
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSize(9);
  f.setStyleStrategy(QFont::NoAntialias);
  QApplication::setFont(f);
  // Carets that do not blink: a focused field shows its caret steadily, so
  // its picture is the same whenever it is taken (a blink runs on a timer
  // of the clock's, which a busy machine lets come between two pictures).
  QGuiApplication::styleHints()->setCursorFlashTime(0);
}

bool ApplicationInitialized() { return QCoreApplication::instance() != nullptr; }

} // namespace zyr
