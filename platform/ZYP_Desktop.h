// The desktop: opening addresses with the user's preferred program and
// starting programs. One replaceable service; tests install a recording one.
#pragma once

#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"

namespace zyr {

class ZYRPLATFORM_EXPORT TDesktopService {
public:
  TDesktopService() = default;
  TDesktopService(const TDesktopService &) = delete;
  TDesktopService &operator=(const TDesktopService &) = delete;
  virtual ~TDesktopService();

  // Hands URL to the desktop's opener; false when it could not be opened.
  virtual bool OpenURL(const std::string &URL) = 0;
  // Starts the program file Path with Args (no shell: each argument reaches
  // the program as it is), detached from this process. Returns 0 when it
  // started, else the system's error number.
  virtual int StartProgram(const std::string &Path, const std::vector<std::string> &Args) = 0;
};

// The service in use: the installed one, else the system's.
ZYRPLATFORM_EXPORT TDesktopService &DesktopService();
// Installs Service (nullptr: back to the system's) and returns the one
// installed before (nullptr when that was the system's).
ZYRPLATFORM_EXPORT TDesktopService *SetDesktopService(TDesktopService *Service);

// The full path of the executable regular file Name: Name itself when it is
// an absolute path, else the first match in the directories of PATH when
// Name holds no "/". Empty when there is none.
ZYRPLATFORM_EXPORT std::string FindExecutable(const std::string &Name);

// For tests: records every request and answers as told. Installs itself
// for its lifetime and puts back the service in use before.
class ZYRPLATFORM_EXPORT TRecordingDesktopService final : public TDesktopService {
public:
  struct Start {
    std::string Path;
    std::vector<std::string> Args;
  };
  TRecordingDesktopService();
  ~TRecordingDesktopService() override;

  bool OpenURL(const std::string &URL) override;
  int StartProgram(const std::string &Path, const std::vector<std::string> &Args) override;

  // Answers of the following requests.
  void SetOpenResult(bool Value) { FOpenResult = Value; }
  void SetStartError(int Value) { FStartError = Value; }

  std::vector<std::string> Opened;
  std::vector<Start> Started;

private:
  bool FOpenResult = true;
  int FStartError = 0;
  TDesktopService *FPrevious;
};

} // namespace zyr
