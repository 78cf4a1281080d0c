// Test helpers shared by the test executables: a scratch file in the test
// temporary folder, removed at the end of the test, and CR LF text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace zyr::testing_support {

struct ScratchFile {
  explicit ScratchFile(const std::string &tag)
      : name(::testing::TempDir() + "zyr_" + tag + "_" + std::to_string(::getpid()) + ".xml") {}
  ~ScratchFile() { std::remove(name.c_str()); }
  void SetBytes(const std::string &bytes) const {
    std::ofstream f(name, std::ios::binary);
    f << bytes;
  }
  std::string Bytes() const {
    std::ifstream f(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  std::string name;
};

// Lines joined with CR LF, as a text file writes them.
inline std::string crlf(const std::vector<std::string> &lines) {
  std::string s;
  for (const std::string &l : lines)
    s += l + "\r\n";
  return s;
}

} // namespace zyr::testing_support
