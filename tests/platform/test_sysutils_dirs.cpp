// Folder search, creation and removal on a scratch folder tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/ZYP_SysUtils.h"
#include "tests/support/scratch_dir.h"

using namespace zyr;
using zyr::testing_support::ScratchDir;

namespace {

// One match as the search reported it: the entry's bare name and its attribute bits, kept so the
// tests can check both after the search is closed.
struct Found {
  std::string Name;
  int32_t Attr;
};

// Collects every entry that FindFirst and then FindNext report with result 0, calls FindClose once
// after the loop even when FindFirst found nothing, and sorts by name. Sorting makes the expected
// strings independent of the order the system lists entries; byte order puts "." before ".."
// before ".hid" before "a.txt".
std::vector<Found> search(const std::string &mask, int32_t attr) {
  std::vector<Found> out;
  TSearchRec sr;
  for (int32_t r = FindFirst(mask, attr, sr); r == 0; r = FindNext(sr))
    out.push_back({sr.Name, sr.Attr});
  FindClose(sr);
  std::sort(out.begin(), out.end(), [](const Found &a, const Found &b) { return a.Name < b.Name; });
  return out;
}

// Appends "|" after each name, so no matches give "" and one match gives "a.txt|", which keeps an
// empty result apart from a single empty name.
std::string names(const std::vector<Found> &v) {
  std::string s;
  for (const Found &f : v)
    s += f.Name + "|";
  return s;
}

// Each test starts with a folder "sub", a dot-named folder ".hid", files "a.txt" and "noext", a
// link "link" to "sub" and a link "dangling" to a name that does not exist. Names are joined
// straight onto tmp.path, so that path carries its trailing separator.
struct DirFixture : ::testing::Test {
  ScratchDir tmp;
  void SetUp() override {
    // An empty path means no scratch folder was made; the fatal assert ends SetUp before any entry
    // is created.
    ASSERT_FALSE(tmp.path.empty());
    tmp.MakeDir("sub");
    tmp.MakeDir(".hid");
    tmp.MakeFile("a.txt");
    tmp.MakeFile("noext");
    // "link" resolves to a folder and "dangling" resolves to nothing, so the search tests can
    // check that the first counts as a folder and the second only as a file.
    ASSERT_EQ(symlink((tmp.path + "sub").c_str(), (tmp.path + "link").c_str()), 0);
    ASSERT_EQ(symlink((tmp.path + "missing").c_str(), (tmp.path + "dangling").c_str()), 0);
  }
};

// "." and ".." appear only when both faDirectory and faHidden are asked for, so they count as
// hidden folders. "*.*" needs a dot in the name, so it drops "noext", "sub", "link" and
// "dangling", and without faHidden it drops ".hid".
TEST_F(DirFixture, SearchFiltersByAttributesAndPattern) {
  struct Case {
    const char *mask;
    int32_t attr;
    const char *expected;
  };
  const Case cases[] = {
      // Files always; folders only when asked; hidden names only when asked.
      {"*", 0, "a.txt|dangling|noext|"},
      {"*", faDirectory, "a.txt|dangling|link|noext|sub|"},
      {"*", faDirectory | faHidden, ".|..|.hid|a.txt|dangling|link|noext|sub|"},
      {"*.txt", faAnyFile, "a.txt|"},
      {"*.*", faDirectory, "a.txt|"},
      {"s?b", faDirectory, "sub|"},
      {"zzz*", faAnyFile, ""},
  };
  // The mask and attribute bits go into the failure message, so a failing row of the table can be
  // told apart.
  for (const Case &c : cases)
    EXPECT_EQ(names(search(tmp.path + c.mask, c.attr)), c.expected) << c.mask << " " << c.attr;
}

// A link to a folder carries both faDirectory and faSymLink, the dangling link carries only
// faSymLink, and faHidden is set exactly for names with a leading dot.
TEST_F(DirFixture, AttributesTellFoldersLinksAndHiddenEntries) {
  for (const Found &f : search(tmp.path + "*", faAnyFile)) {
    const bool dir = f.Name == "sub" || f.Name == "link" || f.Name == ".hid" || f.Name == "." ||
                     f.Name == "..";
    EXPECT_EQ((f.Attr & faDirectory) != 0, dir) << f.Name;
    EXPECT_EQ((f.Attr & faSymLink) != 0, f.Name == "link" || f.Name == "dangling") << f.Name;
    EXPECT_EQ((f.Attr & faHidden) != 0, f.Name[0] == '.') << f.Name;
  }
}

// A failed FindFirst leaves FindHandle null, so these failures leave nothing for FindClose to do.
// A mask with no wildcard matches one exact name. Size 1 is the byte count MakeFile left in
// "a.txt". The second FindNext checks that the end is reported again rather than wrapping or
// failing differently.
TEST_F(DirFixture, SearchOfMissingFolderOrNoMatchReportsAndCloses) {
  TSearchRec sr;
  EXPECT_NE(FindFirst(tmp.path + "nowhere/*", faAnyFile, sr), 0);
  EXPECT_EQ(sr.FindHandle, nullptr);
  EXPECT_NE(FindFirst(tmp.path + "zzz", faAnyFile, sr), 0);
  EXPECT_EQ(sr.FindHandle, nullptr);
  // Next after the last entry keeps reporting the end.
  ASSERT_EQ(FindFirst(tmp.path + "a.txt", 0, sr), 0);
  EXPECT_EQ(sr.Name, "a.txt");
  EXPECT_EQ(sr.Size, 1);
  EXPECT_GT(sr.Time, 40000.0); // after 2009
  EXPECT_NE(FindNext(sr), 0);
  EXPECT_NE(FindNext(sr), 0);
}

// ForceDirectories accepts a trailing separator, succeeds on a folder that already exists and
// fails on an empty path or a file on the way. RemoveDir removes only an empty real folder and
// refuses a link to one, with or without a trailing separator. CreateDir makes one level only and
// fails when the name exists.
TEST_F(DirFixture, ForceDirectoriesMakesAllLevelsAndRemoveDirOnlyEmptyOnes) {
  EXPECT_TRUE(ForceDirectories(tmp.path + "x/y/z/"));
  EXPECT_TRUE(tmp.Exists("x/y/z"));
  EXPECT_TRUE(ForceDirectories(tmp.path + "x/y")); // exists already
  EXPECT_FALSE(ForceDirectories(tmp.path + "a.txt/inside")); // a file on the way
  EXPECT_FALSE(ForceDirectories(""));
  EXPECT_FALSE(tmp.Exists("a.txt/inside"));

  EXPECT_FALSE(RemoveDir(tmp.path + "x/y")); // not empty
  EXPECT_TRUE(RemoveDir(tmp.path + "x/y/z/"));
  EXPECT_FALSE(tmp.Exists("x/y/z"));
  // A link to an empty folder is neither removed nor removed through.
  ASSERT_TRUE(ForceDirectories(tmp.path + "empty"));
  ASSERT_EQ(symlink((tmp.path + "empty").c_str(), (tmp.path + "toempty").c_str()), 0);
  EXPECT_FALSE(RemoveDir(tmp.path + "toempty/"));
  EXPECT_FALSE(RemoveDir(tmp.path + "toempty"));
  EXPECT_TRUE(tmp.Exists("empty"));
  EXPECT_TRUE(tmp.Exists("toempty"));
  EXPECT_FALSE(RemoveDir(tmp.path + "a.txt"));
  EXPECT_FALSE(RemoveDir(tmp.path + "missing"));
  EXPECT_FALSE(RemoveDir(""));

  EXPECT_TRUE(CreateDir(tmp.path + "one"));
  EXPECT_FALSE(CreateDir(tmp.path + "one"));
  EXPECT_FALSE(CreateDir(tmp.path + "two/three"));
}

// GetCurrentDir gives the path without a trailing separator: after chdir into tmp.path + "sub" it
// equals exactly that string. The old folder is restored before each expectation, so a failed
// check still leaves the process where it started.
TEST_F(DirFixture, CurrentDirIsTheWorkingFolder) {
  const std::string old = GetCurrentDir();
  ASSERT_FALSE(old.empty());
  ASSERT_EQ(chdir((tmp.path + "sub").c_str()), 0);
  const std::string now = GetCurrentDir();
  ASSERT_EQ(chdir(old.c_str()), 0);
  EXPECT_EQ(now, tmp.path + "sub");
  // A relative search pattern looks in the current folder.
  ASSERT_EQ(chdir(tmp.path.c_str()), 0);
  const std::string found = names(search("a.*", 0));
  ASSERT_EQ(chdir(old.c_str()), 0);
  EXPECT_EQ(found, "a.txt|");
}

} // namespace
