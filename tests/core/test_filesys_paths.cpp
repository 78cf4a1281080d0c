/*
 * Table-driven checks of the path string helpers, the mask matcher and the password generator.
 * Most tests feed fixed inputs and compare the exact output, often through checkTable, which runs
 * one helper over a list of input and expected pairs. The path cases mix Windows drive and
 * backslash forms with POSIX forms, so the same helpers are checked for both separator styles. The
 * password tests check the shape of the output rather than fixed strings, because the generator is
 * random. One of them writes the shared RandSeed and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/ZYR_filesys.h"
#include "base/ZYR_filesys_p.h"
#include "platform/ZYP_System.h"

using namespace zyr;

namespace {
// One table row: the helper's input and the exact string it must return.
struct PathCase {
  const char *in;
  const char *expected;
};

// Uses EXPECT rather than ASSERT, so every row runs even after a mismatch. Each failure is tagged
// with the helper's name and its input, so the failing row can be found in the table.
void checkTable(const char *what, std::string (*f)(const std::string &),
                const std::vector<PathCase> &cases) {
  for (const auto &c : cases)
    EXPECT_EQ(f(c.in), c.expected) << what << "(\"" << c.in << "\")";
}
} // namespace

TEST(PathHelpers, StripExtensionAndStripPath) {
  // The extension is cut at the last dot of the final component only, so a dot in a folder name is
  // ignored, and "C:a.txt" shows the drive colon ending the folder part. A name that starts with a
  // dot counts as all extension, so "/home/u/.profile" keeps just "/home/u/".
  checkTable("StripExtension", StripExtension,
             {{"C:\\d\\a.b.txt", "C:\\d\\a.b"},
              {"C:\\d.x\\file", "C:\\d.x\\file"},
              {"/home/u/a.b.txt", "/home/u/a.b"},
              {"/home/u.d/file", "/home/u.d/file"},
              {"/home/u/.profile", "/home/u/"},
              {"C:a.txt", "C:a"},
              {"mixed\\dir/x.tar.gz", "mixed\\dir/x.tar"},
              {"noext", "noext"},
              {"", ""}});
  // Everything after the last separator or drive colon is the name. Both slash kinds count even
  // when mixed, and a trailing separator gives an empty name.
  checkTable("StripPath", StripPath,
             {{"C:\\d\\a.txt", "a.txt"},
              {"C:a.txt", "a.txt"},
              {"/usr/lib/x.so", "x.so"},
              {"a\\b/c", "c"},
              {"/dir/", ""},
              {"plain", "plain"}});
}

TEST(PathHelpers, ParentDir) {
  // A trailing separator is dropped before the cut, so "/a/b/" and "/a/b" both give "/a/". A root,
  // or a name with no separator at all, has no parent and gives the empty string.
  checkTable("ParentDir", ParentDir,
             {{"C:\\a\\b\\", "C:\\a\\"},
              {"C:\\a\\b", "C:\\a\\"},
              {"/a/b/", "/a/"},
              {"/a/b", "/a/"},
              {"/a", "/"},
              {"/", ""},
              {"C:\\", ""},
              {"abc", ""},
              {"", ""}});
}

TEST(PathHelpers, IsRootDirAndExtractDrive) {
  const struct {
    const char *path;
    bool root;
  } roots[] = {{"C:\\", true},   {"c:\\", true}, {" C:/ ", true},  {"/", true}, {"C:", false},
               {"C:\\a", false}, {"//", false},  {"/home", false}, {"", false}, {"\\\\s\\", false}};
  // Only a drive root or a single slash counts as a root, and surrounding spaces are ignored, as "
  // C:/ " shows. A bare drive, a double slash and a share prefix are not roots.
  for (const auto &r : roots)
    EXPECT_EQ(IsRootDir(r.path), r.root) << r.path;

  const struct {
    const char *path;
    int32_t drive;
  } drives[] = {{"c:\\x", 2}, {"C:\\x", 2}, {"z:", 25},   {"A:/x", 0},
                {"\\x", -1},  {"/x", -1},   {"1:\\x", 0}, {"", -1}};
  // Drive letters map to a zero-based index regardless of case, so c gives 2 and z gives 25. A
  // path without a drive gives -1.
  for (const auto &d : drives)
    EXPECT_EQ(ExtractDrive(d.path), d.drive) << d.path;
}

TEST(PathHelpers, AbridgeFilePath) {
  const struct {
    const char *path;
    int32_t max;
    const char *expected;
  } cases[] = {{"C:\\Program Files\\Vendor\\Tool\\data.txt", 20, "C:\\..\\..\\..\\data.txt"},
               {"C:\\Program Files\\Vendor\\Tool\\data.txt", 30, "C:\\..\\Vendor\\Tool\\data.txt"},
               {"C:\\Program Files\\Vendor\\Tool\\data.txt", 100,
                "C:\\Program Files\\Vendor\\Tool\\data.txt"},
               {"/usr/share/doc/package/README", 20, "/../../../../README"},
               {"/usr/share/doc/package/README", 25, "/../../../package/README"},
               // A backslash anywhere makes it the separator.
               {"/x/y\\abc\\def\\g", 10, "/x/y\\..\\..\\g"},
               // The file name, and a trailing separator, are never shortened.
               {"C:\\averyveryverylongname.txt", 5, "C:\\averyveryverylongname.txt"},
               {"C:\\abc\\", 3, "C:\\abc\\"},
               {"nosep.txt", 2, "nosep.txt"}};
  // Components after the head are replaced by ".." from the left until the path is short enough.
  // The Windows path is 37 characters: at limit 30, dropping "Program Files" gives 26 and stops,
  // and at limit 20 all three folders go, giving exactly 20. At limit 25,
  // "/../../doc/package/README" is already 25 characters, yet doc is replaced too, giving 24. In
  // the mixed case, "/x/y\" is kept as the head.
  for (const auto &c : cases)
    EXPECT_EQ(AbridgeFilePath(c.path, c.max), c.expected) << c.path << " " << c.max;
}

TEST(PathHelpers, InsertBeforeFileExtAndEnsureDefaultFileExt) {
  // InsertBeforeFileExt inserts before the first dot of the file name, so "report.2024.txt" keeps
  // both dotted parts after the insert. StripExtension, by contrast, cuts at the last dot.
  EXPECT_EQ(InsertBeforeFileExt("_old", "C:\\d\\report.2024.txt"), "C:\\d\\report_old.2024.txt");
  EXPECT_EQ(InsertBeforeFileExt("_old", "/d.x/report.txt"), "/d.x/report_old.txt");
  EXPECT_EQ(InsertBeforeFileExt("_old", "C:\\d.x\\report"), "C:\\d.x\\report_old");
  EXPECT_EQ(InsertBeforeFileExt("-1", "C:x.y"), "C:x-1.y");

  // EnsureDefaultFileExt adds the extension only when the name has none, and the leading dot of
  // the extension is optional. A trailing dot in the name already counts as an extension, and an
  // empty extension leaves the name alone.
  const struct {
    const char *name;
    const char *ext;
    const char *expected;
  } cases[] = {{"report", "txt", "report.txt"},
               {"report", ".txt", "report.txt"},
               {"report.csv", "txt", "report.csv"},
               {"report", "", "report"},
               {"C:\\d.x\\report", "txt", "C:\\d.x\\report.txt"},
               {"/d.x/report", "txt", "/d.x/report.txt"},
               {"/d/report.", "txt", "/d/report."}};
  for (const auto &c : cases)
    EXPECT_EQ(EnsureDefaultFileExt(c.name, c.ext), c.expected) << c.name << " " << c.ext;
}

// A path passes when no component has more than eight characters before a dot. "A.B.C" shows that
// extra dots are accepted; ABCDEFGH.TXT passes at exactly eight and ABCDEFGHI.TXT fails at nine. A
// space or a DEL byte rejects the path, and the empty path passes.
TEST(PathHelpers, IsDOS83Path) {
  const struct {
    const char *path;
    bool ok;
  } cases[] = {{"C:\\DOS\\COMMAND.COM", true},
               {"C:\\Program Files\\x", false},
               {"C:\\LONGNAMES1\\x", false},
               {"", true},
               {"/usr/bin/ls", true},
               {"/usr/libexec12/x", false},
               {"C:\\DOS\\COMMAND.COM\x7f", false},
               {"C:\\\xc3\xa4\\x", false},
               {"A.B.C", true},
               {"C:\\ABCDEFGH.TXT", true},
               {"C:\\ABCDEFGHI.TXT", false}};
  for (const auto &c : cases)
    EXPECT_EQ(IsDOS83Path(c.path), c.ok) << c.path;
}

TEST(PathHelpers, DOSToWinPathExpandsToAFullPath) {
  char cwd[4096];
  // The relative case below is resolved against the process's current folder, so its expected
  // value is built from getcwd.
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const std::string here = cwd;
  // Single-dot and double-dot components are resolved lexically. A ".." above the root stays at
  // the root, and a trailing separator is kept.
  EXPECT_EQ(DOSToWinPath("/usr/./lib/../bin"), "/usr/bin");
  EXPECT_EQ(DOSToWinPath("/usr/lib/"), "/usr/lib/");
  EXPECT_EQ(DOSToWinPath("/../.."), "/");
  // When the current folder is "/", prefixing it would give a double slash, so the empty string is
  // used in its place.
  EXPECT_EQ(DOSToWinPath("a/b/../c"), (here == "/" ? "" : here) + "/a/c");
  // Drive paths and the double-backslash share prefix are normalized the same way and keep their
  // prefix.
  EXPECT_EQ(DOSToWinPath("C:\\PROGRA~1\\..\\DOS\\x.txt"), "C:\\DOS\\x.txt");
  EXPECT_EQ(DOSToWinPath("\\\\server\\share\\a\\.\\b"), "\\\\server\\share\\a\\b");
  EXPECT_EQ(DOSToWinPath(""), "");
}

// Containment is decided by whole components, so "/database" is not inside "/data" even though it
// starts with it.
TEST(PathHelpers, DirIsWithinComparesWholeComponents) {
  using filesys_detail::DirIsWithin;
  const struct {
    const char *dir;
    const char *base;
    bool within;
  } cases[] = {{"/data", "/data", true},
               {"/data/x/y", "/data", true},
               {"/data//x/", "/data/", true},
               {"/DATA\\x", "/data", true},
               {"c:\\windows\\temp", "C:\\Windows", true},
               {"/database", "/data", false},
               {"/dat", "/data", false},
               {"data/x", "/data", false},
               {"/data", "", false},
               {"", "/data", false},
               {"/anything", "/", true}};
  // The comparison ignores case, separator kind and repeated or trailing separators. A relative
  // dir is not inside an absolute base, an empty argument on either side gives false, and
  // "/anything" is inside "/".
  for (const auto &c : cases)
    EXPECT_EQ(DirIsWithin(c.dir, c.base), c.within) << c.dir << " in " << c.base;
}

// With the last argument false the match is case-sensitive. "*.*" still matches a name with no
// dot, "*" matches the empty name, an empty mask matches nothing, and brackets are plain
// characters.
TEST(PathHelpers, MatchesMask) {
  using filesys_detail::MatchesMask;
  const struct {
    const char *name;
    const char *mask;
    bool match;
  } cases[] = {{"a.txt", "*.txt", true}, {"a.TXT", "*.txt", false}, {"noext", "*.*", true},
               {".hidden", "*", true},   {"abc", "a?c", true},      {"ac", "a?c", false},
               {"a.b.c", "*.c", true},   {"a.c.b", "*.c", false},   {"xaay", "x*a*y", true},
               {"", "*", true},          {"abc", "", false},        {"[a]", "[a]", true}};
  for (const auto &c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask, false), c.match) << c.name << " ~ " << c.mask;
  // The same pattern matches when the case flag is true.
  EXPECT_TRUE(MatchesMask("A.TXT", "*.txt", true));
}

// Requests below 4 are raised to 4 and those above 14 are cut to 14, as the lengths table shows.
// Each length is drawn 20 times because the output is random.
TEST(InventPassword, LengthsAndCharacterClasses) {
  const std::string vowels = "aeiouy", consonants = "bcdfghjklmnpqrstvwxz";
  const struct {
    int32_t asked;
    size_t length;
  } lengths[] = {{-5, 4}, {3, 4}, {4, 4}, {5, 5}, {7, 7}, {8, 8}, {13, 13}, {14, 14}, {20, 14}};
  for (const auto &l : lengths)
    for (int rep = 0; rep < 20; ++rep) {
      const std::string pw = InventPassword(l.asked);
      ASSERT_EQ(pw.size(), l.length) << l.asked;
      // Digits at positions 7 and 8, or the last two when shorter.
      const size_t d = l.length >= 8 ? 6 : l.length - 2;
      // For length 5, d is 3, so the digits sit at indices 3 and 4 and three letters remain. For
      // 14, the digits sit at 6 and 7 and twelve letters remain.
      std::string letters;
      for (size_t i = 0; i < pw.size(); ++i) {
        if (i == d || i == d + 1)
          EXPECT_TRUE(pw[i] >= '0' && pw[i] <= '9') << pw;
        else
          letters += pw[i];
      }
      // An odd length starts with a vowel, then consonant-vowel pairs.
      size_t i = 0;
      // Three letters give a vowel followed by one consonant-vowel pair. Twelve letters give six
      // pairs and no leading vowel.
      if (letters.size() % 2 == 1) {
        EXPECT_NE(vowels.find(letters[i++]), std::string::npos) << pw;
      }
      // After the optional leading vowel an even count must remain; otherwise the pair loop below
      // would leave one letter unchecked.
      ASSERT_EQ((letters.size() - i) % 2, 0u) << pw;
      for (; i + 1 < letters.size(); i += 2) {
        EXPECT_NE(consonants.find(letters[i]), std::string::npos) << pw;
        EXPECT_NE(vowels.find(letters[i + 1]), std::string::npos) << pw;
      }
    }
}

TEST(InventPassword, DoesNotFollowTheSharedGenerator) {
  // The library seeds the shared generator with a fixed value; passwords
  // drawn from it would repeat after the same seed.
  const uint32_t saved = RandSeed;
  // Resetting the shared seed before each call must not reproduce the password.
  RandSeed = 12345;
  const std::string a = InventPassword(14);
  RandSeed = 12345;
  const std::string b = InventPassword(14);
  // Restored so that later tests see the seed as it was.
  RandSeed = saved;
  EXPECT_NE(a, b);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i)
    seen.insert(InventPassword(14));
  // Up to four repeats among 200 draws are tolerated, so a chance collision does not fail the
  // test.
  EXPECT_GT(seen.size(), 195u);
}

TEST(InventPassword, MixedCaseAndSpecialCharacters) {
  const std::string allowed = "_!$%#=0123456789";
  bool sawUpper = false, sawSign = false, sawLowerLetter = false;
  for (int rep = 0; rep < 300; ++rep) {
    // The second argument allows uppercase letters, but every character must still be a letter or
    // a digit.
    const std::string mixed = InventPassword(14, true, false);
    ASSERT_EQ(mixed.size(), 14u);
    for (char c : mixed) {
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << mixed;
      sawUpper |= c >= 'A' && c <= 'Z';
      sawLowerLetter |= c >= 'a' && c <= 'z';
    }
    // The third argument allows the signs listed in allowed. Only lowercase letters, digits and
    // those signs may appear, never uppercase.
    const std::string special = InventPassword(14, false, true);
    ASSERT_EQ(special.size(), 14u);
    for (char c : special) {
      const bool ok = (c >= 'a' && c <= 'z') || allowed.find(c) != std::string::npos;
      EXPECT_TRUE(ok) << special;
      sawSign |= std::string("_!$%#=").find(c) != std::string::npos;
    }
    // Both passes look only at the first `Length` characters.
    const std::string shortPass = InventPassword(3, true, true);
    // Length 3 is raised to 4, so index 3 is the second of the two trailing digits, which neither
    // option may replace.
    ASSERT_EQ(shortPass.size(), 4u);
    EXPECT_TRUE(shortPass[3] >= '0' && shortPass[3] <= '9') << shortPass;
  }
  // Each kind must appear at least once over 300 draws, which shows the options take effect.
  EXPECT_TRUE(sawUpper);
  EXPECT_TRUE(sawLowerLetter);
  EXPECT_TRUE(sawSign);
}
