// Test helper shared by the test executables: a fresh folder in the test
// temporary folder, removed with everything below it at the end of the test.
// Tests build their folder trees inside it and touch nothing outside.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace zyr::testing_support {

struct ScratchDir {
  ScratchDir() {
    std::string tmpl = ::testing::TempDir() + "zyr_dir_XXXXXX";
    if (mkdtemp(tmpl.data()) != nullptr) {
      // The real path: the tree shows folders by their names on disk.
      std::error_code ec;
      path = std::filesystem::canonical(tmpl, ec).string() + "/";
    }
  }
  ~ScratchDir() {
    if (path.size() > 1) {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  }
  ScratchDir(const ScratchDir &) = delete;
  ScratchDir &operator=(const ScratchDir &) = delete;

  // Creates the folder (with its parents) below the scratch folder.
  void MakeDir(const std::string &rel) const {
    std::filesystem::create_directories(path + rel);
  }
  void MakeFile(const std::string &rel) const { std::ofstream(path + rel) << "x"; }
  bool Exists(const std::string &rel) const { return std::filesystem::exists(path + rel); }
  // Everything below the scratch folder, for "nothing was created" checks.
  int Count() const {
    int n = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(path);
         it != std::filesystem::recursive_directory_iterator(); ++it)
      ++n;
    return n;
  }

  std::string path; // with a trailing "/"; empty when it could not be made
};

} // namespace zyr::testing_support
