// Test helper for the readers of files: names that are no regular file. A
// reader must refuse them with its error and leave its data as it was; a
// named pipe must never make it wait, a device (/dev/zero) never make it
// read without end.
//
// Each reader is a row of a table: a name, what the test expects of the
// pipe and of the link to /dev/zero (the same text for both: the outcome
// and the sizes of the data afterwards), and the call. RunSpecialFileTable
// calls each row on both names and compares the outcomes. Should a reader
// still open the pipe, a watchdog opens its other end after a few seconds,
// so that the reader sees the end of the input and the test fails instead
// of hanging.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace zyr::testing_support {

struct SpecialFileReader {
  const char *What;
  // What the call gives for a name that is no regular file, for example
  // "EInOutError 2x3" (the exception and the data's sizes afterwards).
  std::string Expected;
  // Reads the file of the given name; returns the outcome text.
  std::function<std::string(const std::string &FileName)> Read;
};

// The outcome of a call that may throw: the name of the exception class
// (among the given kinds) or "ok", then " " and what Sizes gives.
template <typename Call, typename Sizes> std::string Outcome(Call call, Sizes sizes) {
  std::string what;
  try {
    what = call();
  } catch (const std::exception &e) {
    const std::string name = typeid(e).name();
    // The unmangled class name without namespace, for readable tables.
    what = "exception";
    for (const char *cls : {"EInOutError", "EFOpenError", "EZYRRLDataError", "EReadError",
                            "EStreamError", "EZYRDStructError", "EInvalidGraphic",
                            "EZYRError", "Exception"})
      if (name.find(cls) != std::string::npos) {
        what = cls;
        break;
      }
  }
  return what + " " + sizes();
}

// A named pipe "pipe<Ext>" and a link "zero<Ext>" to /dev/zero in a
// scratch folder.
class SpecialFiles {
public:
  explicit SpecialFiles(const std::string &Ext = "") {
    Pipe = Dir.path + "pipe" + Ext;
    Zero = Dir.path + "zero" + Ext;
    Ok = ::mkfifo(Pipe.c_str(), 0600) == 0 && ::symlink("/dev/zero", Zero.c_str()) == 0;
  }
  ScratchDir Dir;
  std::string Pipe, Zero;
  bool Ok = false;
};

// Opens the pipe's writing end when a reader still waits on it after
// Seconds, and closes it again: the reader then sees the end of its input.
class PipeWatchdog {
public:
  PipeWatchdog(const std::string &Pipe, int Seconds) : FPipe(Pipe) {
    FThread = std::thread([this, Seconds] {
      std::unique_lock<std::mutex> lock(FMutex);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
      while (!FDone) {
        if (FCond.wait_until(lock, until) == std::cv_status::timeout && !FDone) {
          // Succeeds only while a reader has the pipe open (or waits in open()).
          const int fd = ::open(FPipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) {
            FFired = true;
            ::close(fd);
          }
          FCond.wait_for(lock, std::chrono::milliseconds(200));
        }
      }
    });
  }
  ~PipeWatchdog() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FDone = true;
    }
    FCond.notify_all();
    FThread.join();
  }
  // Whether a reader was found waiting on the pipe.
  bool Fired() const { return FFired; }

private:
  std::string FPipe;
  std::mutex FMutex;
  std::condition_variable FCond;
  bool FDone = false;
  std::atomic<bool> FFired{false};
  std::thread FThread;
};

// Every row on the pipe and on the link to /dev/zero.
inline void RunSpecialFileTable(const std::vector<SpecialFileReader> &Rows,
                                const std::string &Ext = "") {
  SpecialFiles files(Ext);
  ASSERT_TRUE(files.Ok) << "cannot make a named pipe or a link in " << files.Dir.path;
  for (const SpecialFileReader &row : Rows) {
    bool waited = false;
    std::string onPipe;
    {
      PipeWatchdog dog(files.Pipe, 3);
      onPipe = row.Read(files.Pipe);
      waited = dog.Fired();
    }
    EXPECT_FALSE(waited) << row.What << ": waited on the pipe";
    EXPECT_EQ(onPipe, row.Expected) << row.What << " (pipe)";
    EXPECT_EQ(row.Read(files.Zero), row.Expected) << row.What << " (/dev/zero)";
  }
}

} // namespace zyr::testing_support
