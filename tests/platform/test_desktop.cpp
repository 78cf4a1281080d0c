#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cerrno>
#include <sys/stat.h>

#include "platform/ZYP_Desktop.h"

using namespace zyr;
namespace fs = std::filesystem;

namespace {

struct DesktopFixture : ::testing::Test {
  fs::path Dir;
  void SetUp() override {
    Dir = fs::temp_directory_path() /
          ("zyr_desktop_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string Write(const std::string &Name, const std::string &Text, mode_t Mode) {
    const fs::path p = Dir / Name;
    std::ofstream(p) << Text;
    ::chmod(p.c_str(), Mode);
    return p.string();
  }
};

TEST_F(DesktopFixture, FindExecutableTakesOnlyExecutableRegularFiles) {
  const std::string script = Write("tool", "#!/bin/sh\n", 0755);
  const std::string plain = Write("plain", "x", 0644);
  EXPECT_EQ(FindExecutable(script), script);
  EXPECT_EQ(FindExecutable(plain), "");
  EXPECT_EQ(FindExecutable(Dir.string()), ""); // a directory
  EXPECT_EQ(FindExecutable("sh").empty(), false);
  EXPECT_EQ(FindExecutable("./tool"), "");     // relative paths are refused
  EXPECT_EQ(FindExecutable("no-such-tool-zyr"), "");
  EXPECT_EQ(FindExecutable(""), "");
}

// The system's service starts the program without a shell: arguments with
// blanks and shell characters arrive unchanged. The program writes them
// into a named pipe: the test reads what it wrote as it comes, however
// long the program takes to start.
TEST_F(DesktopFixture, SystemServiceStartsProgramsWithExactArguments) {
  ASSERT_EQ(SetDesktopService(nullptr), nullptr);
  const std::string out = (Dir / "args.pipe").string();
  ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
  const std::string script =
      Write("echoargs",
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + out + "\n", 0755);
  // Started (the program is running once this returns 0): it opens the
  // pipe, which the reader below waits for, and closes it when done.
  ASSERT_EQ(DesktopService().StartProgram(script, {"a", "b c", "$HOME;x"}), 0);
  std::ifstream in(out);
  std::string l1, l2, l3;
  std::getline(in, l1);
  std::getline(in, l2);
  std::getline(in, l3);
  EXPECT_EQ(l1, "a");
  EXPECT_EQ(l2, "b c");
  EXPECT_EQ(l3, "$HOME;x");
  EXPECT_EQ(DesktopService().StartProgram((Dir / "missing").string(), {}), ENOENT);
  EXPECT_EQ(DesktopService().StartProgram(Write("noexec", "x", 0644), {}), EACCES);
}

TEST(Desktop, RecordingServiceInstallsItselfAndRecords) {
  TDesktopService *before = &DesktopService();
  {
    TRecordingDesktopService rec;
    EXPECT_EQ(&DesktopService(), &rec);
    EXPECT_TRUE(DesktopService().OpenURL("https://x.org"));
    rec.SetOpenResult(false);
    rec.SetStartError(2);
    EXPECT_FALSE(DesktopService().OpenURL("mailto:a@b"));
    EXPECT_EQ(DesktopService().StartProgram("/bin/true", {"1"}), 2);
    ASSERT_EQ(rec.Opened.size(), 2u);
    ASSERT_EQ(rec.Started.size(), 1u);
    EXPECT_EQ(rec.Started[0].Args, std::vector<std::string>{"1"});
  }
  EXPECT_EQ(&DesktopService(), before);
}

} // namespace
