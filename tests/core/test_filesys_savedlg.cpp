/*
 * Checks the save dialog component's Execute loop. A name is chosen through either a scripted
 * standard dialog or the host's OnFileSelect handler, then checked against the forbidden folder
 * and for an existing file; each refusal sends it back for another choice. The SaveDlg fixture
 * gives every test a fresh temporary folder as the current directory, plus a TScriptedDialogs
 * whose queued answers play the standard dialog. TearDown fails any test that leaves answers
 * unused, so each queue length also asserts how often the dialog was shown. The last test covers
 * reading named values from the Parameters string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/ZYR_filesys.h"
#include "platform/ZYP_TestServices.h"

using namespace zyr;
namespace fs = std::filesystem;

namespace {

// Every test runs in its own temporary folder, which is also the current
// directory meanwhile (names without a folder land there); dialogs are
// answered by a script.
class SaveDlg : public ::testing::Test {
protected:
  // Absolute path of the test's temporary folder; tests append names to it directly, hence the
  // trailing slash.
  std::string root; // with a trailing "/"
  // The current directory before SetUp, restored in TearDown.
  std::string oldCwd;
  // Answers for the standard dialog, queued by each test before Execute and consumed in order. It
  // also records what each shown dialog received.
  TScriptedDialogs script;
  // The component under test, created without an owner.
  TUnivSaveDialog dlg{nullptr};

  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template must be a writable array.
    char tmpl[] = "/tmp/zyr-savedlg-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = std::string(tmpl) + "/";
    oldCwd = fs::current_path().string();
    // Relative names chosen in a test resolve inside root, so nothing lands in the folder the
    // tests were started from.
    fs::current_path(root);
    // This name appears in every error message, as in "Component \"SaveDlg\": ...".
    dlg.SetName("SaveDlg");
  }

  void TearDown() override {
    // The working folder is restored before removal, so later tests do not start in a deleted
    // folder.
    fs::current_path(oldCwd);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing inside TearDown.
    fs::remove_all(root, ec);
    // An unused answer means Execute showed the standard dialog fewer times than the test queued
    // for.
    EXPECT_EQ(script.Pending(), 0) << "scripted answers left unused";
  }

  // Creates a file under root, so the name exists on disk for the overwrite checks.
  void touch(const std::string &name) { std::ofstream(root + name) << "old"; }

  // Runs Execute and returns the message of the EZYRFileSysError it raised
  // (empty when it raised none).
  std::string executeError() {
    // Only EZYRFileSysError is caught; any other exception leaves Execute and fails the test.
    try {
      dlg.Execute();
    } catch (const EZYRFileSysError &e) {
      return e.Message();
    }
    return std::string();
  }
};

// ---- the standard dialog ----------------------------------------------------------

TEST_F(SaveDlg, DefaultsAndClassName) {
  // A fresh instance rather than the fixture's dlg, so the name set in SetUp does not touch the
  // defaults.
  TUnivSaveDialog d(nullptr);
  EXPECT_TRUE(d.UseStandardDialog());
  EXPECT_EQ(d.FilterIndex(), 1);
  EXPECT_EQ(d.ForbiddenDir(), "");
  EXPECT_EQ(d.FileName(), "");
  EXPECT_EQ(d.Parameters(), "");
  EXPECT_EQ(d.ClassName(), "TUnivSaveDialog");
}

// Parameters is a space-separated list of key=value pairs with case-insensitive keys and
// optionally quoted values. filter reaches the dialog as given, except that a final label with no
// mask after it is dropped, as "Orphan" is. ext replaces the last extension of the accepted name
// ("a.b.dat" becomes "a.b.txt") or adds one when there is none. A dot in a folder name is not an
// extension, and a leading dot in the value is optional.
TEST_F(SaveDlg, ParametersSetUpTheStandardDialogAndExtIsForced) {
  struct Case {
    std::string params, typed, shownFilter, result;
  } cases[] = {
      {R"(filter="Text files|*.txt|All files|*.*" ext=txt)", "report.dat",
       "Text files|*.txt|All files|*.*", "report.txt"},
      // An odd last token is no file type; no ext keeps the name.
      {R"(FILTER="Data|*.dat|Orphan")", "report.dat", "Data|*.dat", "report.dat"},
      {R"(ext=".csv")", "report.dat", "", "report.csv"},
      {"ext=txt", "noext", "", "noext.txt"},
      {"ext=txt", "dir.d/noext", "", "dir.d/noext.txt"},
      {"ext=txt", "a.b.dat", "", "a.b.txt"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.params + " / " + c.typed);
    // caption and initialdir are appended to every case, so each row also checks that they reach
    // the dialog.
    dlg.SetParameters(c.params + R"( caption="Save the report" initialdir=")" + root + "\"");
    dlg.SetFileName(root + "old.txt");
    dlg.SetFilterIndex(1);
    // The offered old.txt does not exist in root, so no overwrite question arises.
    script.AcceptFile(root + c.typed);
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), root + c.result);
    const TDialogRecord &r = script.Last(dkSaveDialog);
    EXPECT_EQ(r.Filter, c.shownFilter);
    EXPECT_EQ(r.Text, "Save the report");
    EXPECT_EQ(r.InitialDir, root);
    EXPECT_EQ(r.FileName, root + "old.txt");
    EXPECT_EQ(r.FilterIndex, 1);
    // The overwrite prompt is left off the standard dialog; existing files are handled by the
    // component through OnOverwrite, as the later tests show.
    EXPECT_FALSE(r.Options.Contains(ofOverwritePrompt));
  }
  // One showing per case, with no extra passes.
  EXPECT_EQ(script.AskedCount(dkSaveDialog), int(std::size(cases)));
}

// When the user picks a file type other than the one offered, the accepted name is cut to its
// file-name part and takes the first extension of the picked mask, so "*.csv;*.tsv" gives csv. A
// mask without an extension, "*.*" or "*", leaves the name alone. With nothing typed the offered
// name is used, so root/old.txt becomes old.csv, a relative name landing in root.
TEST_F(SaveDlg, PickingAFileTypeGivesTheTypedNameItsExtension) {
  struct Case {
    std::string typed;
    int32_t pick;
    std::string result;
  } cases[] = {
      {"report.txt", 2, "report.csv"},
      {"report", 2, "report.csv"},
      {"sub/report.txt", 2, "report.csv"}, // reduced to its name part
      {"report.txt", 3, "report.txt"},     // "*.*" keeps the name
      {"report.txt", 4, "report.txt"},     // a mask without extension too
      {"", 2, "old.csv"},                  // nothing typed: the offered name
  };
  dlg.SetParameters(R"(filter="Text|*.txt|Comma separated|*.csv;*.tsv|All|*.*|Any|*")");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed + " / " + std::to_string(c.pick));
    // Reset on each pass because the previous Execute left behind the picked index and the changed
    // name.
    dlg.SetFilterIndex(1);
    dlg.SetFileName(root + "old.txt");
    script.AcceptFile(c.typed, c.pick);
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), c.result);
    EXPECT_EQ(dlg.FilterIndex(), c.pick);
  }
}

// The accepted name and the picked index become the component's state and are offered by the next
// dialog. A cancel leaves the name as it was.
TEST_F(SaveDlg, ChoiceIsOfferedAgainByTheNextCall) {
  dlg.SetParameters("filter=\"A|*.a|B|*.b\"");
  script.AcceptFile(root + "first.a", 2);
  ASSERT_TRUE(dlg.Execute());
  // first.a was typed with type B picked, so the folder is dropped and the extension becomes b.
  EXPECT_EQ(dlg.FileName(), "first.b");
  EXPECT_EQ(dlg.FilterIndex(), 2);
  script.CancelFile();
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(script.Last(dkSaveDialog).FileName, "first.b");
  EXPECT_EQ(script.Last(dkSaveDialog).FilterIndex, 2);
  EXPECT_EQ(dlg.FileName(), "first.b");
}

TEST_F(SaveDlg, CancelInTheStandardDialogKeepsTheNameButTakesTheFileType) {
  dlg.SetParameters("filter=\"A|*.a|B|*.b\"");
  // Nothing typed and nothing offered: the type changes, nothing is confirmed.
  script.AcceptFile("", 2);
  // With an empty name the accept counts as a cancel and Execute returns false, yet the picked
  // index is kept.
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.FilterIndex(), 2);
  EXPECT_EQ(dlg.FileName(), "");
}

// The error number is written in uppercase hex, padded to at least four digits: 0x000A gives
// "000A", while 0x12345 keeps all five digits.
TEST_F(SaveDlg, FailingStandardDialogRaisesItsErrorNumber) {
  struct Case {
    uint32_t err;
    std::string hex;
  } cases[] = {{0x3002, "3002"}, {0x000A, "000A"}, {0x12345, "12345"}};
  for (const Case &c : cases) {
    dlg.SetFileName(root + "keep.txt");
    script.FailFile(c.err);
    EXPECT_EQ(executeError(),
              "Component \"SaveDlg\": Error in standard dialog (errnum = $" + c.hex + ").");
    // A failed dialog leaves the component's name unchanged.
    EXPECT_EQ(dlg.FileName(), root + "keep.txt");
  }
}

// ---- the host's own dialog ------------------------------------------------------------

TEST_F(SaveDlg, CancelFromTheHostsDialogCallsNothingElse) {
  // Counts calls to every handler except OnFileSelect; a cancel must skip all of them.
  int others = 0;
  std::string seenParams, seenName;
  dlg.SetUseStandardDialog(false);
  dlg.SetParameters("ext=txt");
  dlg.SetFileName("offered.txt");
  // The name chosen below lies inside this forbidden folder, so a call to OnForbiddenDir would
  // show the cancel was ignored.
  dlg.SetForbiddenDir(root);
  dlg.OnFileSelect = [&](TObject *Sender, const std::string &Parameters, TModalResult &Action,
                         std::string &Name) {
    EXPECT_EQ(Sender, &dlg);
    // OnFileSelect starts with Action at mrCancel and Name at the current FileName. Leaving Action
    // alone cancels, even though Name was changed.
    EXPECT_EQ(Action, mrCancel);
    seenParams = Parameters;
    seenName = Name;
    Name = root + "x.txt";
  };
  dlg.OnFileCheck = [&](TObject *, const std::string &, bool &) { ++others; };
  dlg.OnOverwrite = [&](TObject *, const std::string &, TModalResult &) { ++others; };
  dlg.OnForbiddenDir = [&](TObject *, const std::string &, TModalResult &) { ++others; };
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(others, 0);
  EXPECT_EQ(seenParams, "ext=txt");
  EXPECT_EQ(seenName, "offered.txt");
  // The standard dialog is not shown while the host's own dialog is in use.
  EXPECT_EQ(script.Asked().size(), 0u);
}

// OnFileCheck, not the disk, decides whether the chosen name exists, and its flag starts out
// false. a.txt is reported as existing and OnOverwrite answers with its preset mrNo, so the host
// dialog is asked again. b.txt, reported absent, is then accepted.
TEST_F(SaveDlg, HostsDialogAndFileCheckDecide) {
  // The host says a.txt exists (it does not on disk) and b.txt does not.
  std::vector<std::string> names{"a.txt", "b.txt"};
  size_t next = 0;
  std::vector<std::string> asked;
  dlg.SetUseStandardDialog(false);
  dlg.OnFileSelect = [&](TObject *, const std::string &, TModalResult &Action, std::string &Name) {
    Name = names.at(next++);
    Action = mrOk;
  };
  dlg.OnFileCheck = [](TObject *, const std::string &Name, bool &Exists) {
    EXPECT_FALSE(Exists);
    Exists = Name == "a.txt";
  };
  dlg.OnOverwrite = [&](TObject *, const std::string &Name, TModalResult &Reply) {
    EXPECT_EQ(Reply, mrNo);
    asked.push_back(Name);
  };
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), "b.txt");
  EXPECT_EQ(asked, std::vector<std::string>{"a.txt"});
}

TEST_F(SaveDlg, HostsDialogWithoutFileCheckNeverOverwrites) {
  // The file is on disk, but without OnFileCheck the host's dialog decides
  // nothing about it.
  touch("there.txt");
  // No OnOverwrite is assigned either; a name treated as existing would need one and would raise,
  // as the next test shows for the standard dialog.
  dlg.SetUseStandardDialog(false);
  dlg.OnFileSelect = [&](TObject *, const std::string &, TModalResult &Action, std::string &Name) {
    Name = root + "there.txt";
    Action = mrOk;
  };
  EXPECT_TRUE(dlg.Execute());
}

// Three errors are checked: a missing OnFileSelect with the host dialog, an existing file with no
// OnOverwrite, and overwrite replies such as mrOk, mrNone, mrAbort or mrYesToAll. Each raise
// consumes the one answer queued for it.
TEST_F(SaveDlg, MissingHandlersAndBadRepliesRaise) {
  touch("there.txt");
  dlg.SetUseStandardDialog(false);
  EXPECT_EQ(executeError(), "Component \"SaveDlg\": File select dialog is not assigned");

  dlg.SetUseStandardDialog(true);
  script.AcceptFile(root + "there.txt");
  EXPECT_EQ(executeError(), "Component \"SaveDlg\": Overwrite dialog is not assigned");

  for (TModalResult bad : {mrOk, mrNone, mrAbort, mrYesToAll}) {
    SCOPED_TRACE(bad);
    dlg.OnOverwrite = [bad](TObject *, const std::string &, TModalResult &Reply) { Reply = bad; };
    script.AcceptFile(root + "there.txt");
    EXPECT_EQ(executeError(),
              "Component \"SaveDlg\": Invalid reply argument from overwrite dialog");
  }
}

// ---- an existing file -----------------------------------------------------------------

TEST_F(SaveDlg, OverwriteRepliesDecide) {
  // Each reply answers one showing of the dialog. mrNo shows it again, mrYes accepts the existing
  // file, and mrCancel ends Execute with false.
  struct Case {
    std::vector<TModalResult> replies;
    bool result;
  } cases[] = {
      {{mrNo, mrYes}, true},
      {{mrYes}, true},
      {{mrCancel}, false},
      {{mrNo, mrNo, mrCancel}, false},
  };
  // The same file exists throughout, so every accepted name triggers OnOverwrite with the full
  // name.
  touch("there.txt");
  for (const Case &c : cases) {
    size_t next = 0;
    std::vector<std::string> asked;
    dlg.OnOverwrite = [&](TObject *, const std::string &Name, TModalResult &Reply) {
      EXPECT_EQ(Reply, mrNo);
      asked.push_back(Name);
      Reply = c.replies.at(next++);
    };
    // dlg and script persist across cases, so showings are counted from this baseline.
    const int before = script.AskedCount(dkSaveDialog);
    for (size_t i = 0; i < c.replies.size(); ++i)
      script.AcceptFile(root + "there.txt");
    EXPECT_EQ(dlg.Execute(), c.result);
    EXPECT_EQ(script.AskedCount(dkSaveDialog) - before, int(c.replies.size()));
    EXPECT_EQ(asked, std::vector<std::string>(c.replies.size(), root + "there.txt"));
  }
}

// A folder with the chosen name is not a file to overwrite. Execute succeeds without calling
// OnOverwrite, which is unassigned and would otherwise raise.
TEST_F(SaveDlg, AFolderIsNoFileToOverwrite) {
  fs::create_directory(root + "folder.txt");
  script.AcceptFile(root + "folder.txt");
  EXPECT_TRUE(dlg.Execute());
}

// ---- the forbidden folder -----------------------------------------------------------------

TEST_F(SaveDlg, ForbiddenFolderIsAskedAboutOrShownAgain) {
  // link points to locked by an absolute path and free/rel by a relative one. free/f.txt links to
  // an existing file in locked/deep, and free/g.txt to a file in locked that does not exist.
  fs::create_directories(root + "locked/deep");
  fs::create_directories(root + "free");
  fs::create_directory_symlink(root + "locked", root + "link");
  fs::create_directory_symlink("../locked", root + "free/rel");
  std::ofstream(root + "locked/deep/t.txt") << "old";
  fs::create_symlink(root + "locked/deep/t.txt", root + "free/f.txt");
  fs::create_symlink("../locked/new.txt", root + "free/g.txt");
  // OnForbiddenDir receives the chosen name's folder part as chosen, unresolved and with a
  // trailing separator, or empty for a bare name. Its reply starts at mrYes.
  struct Case {
    const char *what;
    std::string forbidden;
    std::vector<std::string> names;    // chosen one after the other
    std::optional<TModalResult> reply; // of OnForbiddenDir; none: not assigned
    std::vector<std::string> paths;    // passed to OnForbiddenDir
    int selections;
    bool result;
  } cases[] = {
      {"No shows again",
       "C:\\Windows",
       {"c:\\windows\\temp\\x.txt", "d:\\ok.txt"},
       mrNo,
       {"c:\\windows\\temp\\"},
       2,
       true},
      {"no handler accepts",
       "C:\\Windows",
       {"c:\\windows\\temp\\x.txt"},
       std::nullopt,
       {},
       1,
       true},
      {"Yes accepts", "C:\\Windows", {"C:/WINDOWS/x.txt"}, mrYes, {"C:/WINDOWS/"}, 1, true},
      {"Cancel ends", "C:\\Windows", {"c:\\windows\\x.txt"}, mrCancel, {"c:\\windows\\"}, 1, false},
      {"whole components", "/data", {"/database/x.txt"}, mrNo, {}, 1, true},
      {"dot-dot resolved",
       "/data/",
       {"/tmp/../DATA/x.txt", "/tmp/x.txt"},
       mrNo,
       {"/tmp/../DATA/"},
       2,
       true},
      {"nothing forbidden", "", {"/data/x.txt"}, mrNo, {}, 1, true},
      {"relative name below",
       root + "locked",
       {"locked/deep/x.txt", "free/x.txt"},
       mrNo,
       {"locked/deep/"},
       2,
       true},
      {"bare name in the current folder", root, {"x.txt", "/tmp/x.txt"}, mrNo, {""}, 2, true},
      {"through a link",
       root + "locked",
       {root + "link/x.txt", root + "free/x.txt"},
       mrNo,
       {root + "link/"},
       2,
       true},
      {"through a link to folders not made yet",
       root + "locked",
       {root + "link/newsub/x.txt", root + "free/x.txt"},
       mrNo,
       {root + "link/newsub/"},
       2,
       true},
      {"through a relative link and up again",
       root + "locked",
       {root + "free/rel/new/../x.txt", root + "free/rel/../free/x.txt"},
       mrNo,
       {root + "free/rel/new/../"},
       2,
       true},
      {"out of a folder not made yet and through a link",
       root + "locked",
       {root + "free/new/../../link/x.txt", root + "free/x.txt"},
       mrNo,
       {root + "free/new/../../link/"},
       2,
       true},
      {"a file that is a link into it",
       root + "locked",
       {root + "free/f.txt", root + "free/g.txt", root + "free/x.txt"},
       mrNo,
       {root + "free/", root + "free/"},
       3,
       true},
      {"forbidden given as a link",
       root + "link",
       {root + "locked/deep/x.txt", root + "free/x.txt"},
       mrNo,
       {root + "locked/deep/"},
       2,
       true},
  };
  // Matching ignores case and separator kind and compares whole components. It resolves ".." and
  // relative names against the current folder, and follows links in both the chosen name and the
  // forbidden folder, even when the link target is missing. free/rel is locked, so
  // "free/rel/../free/x.txt" leaves locked and is allowed, because the link is followed before
  // ".." applies.
  dlg.SetUseStandardDialog(false);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Per-case locals, captured by reference in the handlers below.
    size_t next = 0;
    std::vector<std::string> paths;
    dlg.SetForbiddenDir(c.forbidden);
    dlg.OnFileSelect = [&](TObject *, const std::string &, TModalResult &Action,
                           std::string &Name) {
      Name = c.names.at(next++);
      Action = mrOk;
    };
    // Cleared on each pass, since a handler kept from an earlier case would refer to that pass's
    // destroyed locals and its reply.
    dlg.OnForbiddenDir = nullptr;
    if (c.reply)
      dlg.OnForbiddenDir = [&](TObject *, const std::string &Path, TModalResult &Reply) {
        EXPECT_EQ(Reply, mrYes);
        paths.push_back(Path);
        Reply = *c.reply;
      };
    EXPECT_EQ(dlg.Execute(), c.result);
    // Each mrNo refusal costs one more call to OnFileSelect.
    EXPECT_EQ(int(next), c.selections);
    EXPECT_EQ(paths, c.paths);
    if (c.result) {
      // The last chosen name is the one accepted.
      EXPECT_EQ(dlg.FileName(), c.names.back());
    }
  }
}

// With the standard dialog, a refusal shows the dialog again.
TEST_F(SaveDlg, StandardDialogIsShownAgainForAForbiddenFolder) {
  fs::create_directories(root + "locked");
  dlg.SetForbiddenDir(root + "locked");
  dlg.OnForbiddenDir = [](TObject *, const std::string &, TModalResult &Reply) { Reply = mrNo; };
  script.AcceptFile(root + "locked/x.txt");
  script.AcceptFile(root + "x.txt");
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(script.AskedCount(dkSaveDialog), 2);
  // This record is of the second showing; its offered FileName is the refused first choice.
  EXPECT_EQ(script.Last(dkSaveDialog).FileName, root + "locked/x.txt");
  EXPECT_EQ(dlg.FileName(), root + "x.txt");
}

// Without OnForbiddenDir, a name inside the forbidden folder is taken at once.
TEST_F(SaveDlg, StandardDialogWithoutAForbiddenFolderHandlerTakesTheName) {
  fs::create_directories(root + "locked");
  dlg.SetForbiddenDir(root + "locked");
  script.AcceptFile(root + "locked/x.txt");
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(script.AskedCount(dkSaveDialog), 1);
  EXPECT_EQ(dlg.FileName(), root + "locked/x.txt");
}

// Handlers that refuse every name end the selection after MaxSelections
// passes, as a cancel: nothing is confirmed, the last name stays.
TEST_F(SaveDlg, EndlessRefusalsEndAsACancel) {
  fs::create_directories(root + "locked");
  touch("x.txt");
  struct Case {
    const char *what;
    bool standard;
    std::string name;
    bool refuseFolder; // else the file exists and OnOverwrite says No
  } cases[] = {
      {"host dialog, folder refused", false, root + "locked/x.txt", true},
      {"host dialog, overwrite refused", false, root + "x.txt", false},
      {"standard dialog, folder refused", true, root + "locked/x.txt", true},
      {"standard dialog, overwrite refused", true, root + "x.txt", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    int selections = 0, refusals = 0;
    dlg.SetUseStandardDialog(c.standard);
    dlg.SetForbiddenDir(c.refuseFolder ? root + "locked" : std::string());
    // Past the bound the handler stops the test instead of looping on.
    const auto count = [&] {
      // Throwing escapes Execute, so a loop with no bound fails the test instead of hanging.
      if (++selections > TUnivSaveDialog::MaxSelections)
        throw std::runtime_error("no bound");
    };
    dlg.OnFileSelect = [&](TObject *, const std::string &, TModalResult &Action,
                           std::string &Name) {
      count();
      Name = c.name;
      Action = mrOk;
    };
    // Every name is reported as existing, so in the host overwrite case OnOverwrite runs on every
    // pass.
    dlg.OnFileCheck = [](TObject *, const std::string &, bool &Exists) { Exists = true; };
    dlg.OnForbiddenDir = [&](TObject *, const std::string &, TModalResult &Reply) {
      ++refusals;
      Reply = mrNo;
    };
    dlg.OnOverwrite = [&](TObject *, const std::string &, TModalResult &Reply) {
      ++refusals;
      Reply = mrNo;
    };
    // Exactly MaxSelections answers are queued, and TearDown's Pending check confirms that every
    // one was used.
    if (c.standard)
      for (int i = 0; i < TUnivSaveDialog::MaxSelections; ++i)
        script.AcceptFile(c.name);
    const int asked = script.AskedCount(dkSaveDialog);
    EXPECT_FALSE(dlg.Execute());
    if (c.standard) {
      EXPECT_EQ(script.AskedCount(dkSaveDialog) - asked, TUnivSaveDialog::MaxSelections);
    } else {
      EXPECT_EQ(selections, TUnivSaveDialog::MaxSelections);
    }
    // One refusal per pass: in the host folder case the overwrite question is skipped, although
    // OnFileCheck reports the file as existing.
    EXPECT_EQ(refusals, TUnivSaveDialog::MaxSelections);
    // After the cancel, the last refused name remains the component's FileName.
    EXPECT_EQ(dlg.FileName(), c.name);
  }
}

// Leaving Reply at its preset mrYes accepts the folder, and the existing-file check still follows.
// OnOverwrite runs once, and its mrCancel makes Execute return false.
TEST_F(SaveDlg, AcceptedForbiddenFolderStillChecksForAnExistingFile) {
  fs::create_directories(root + "locked");
  std::ofstream(root + "locked/x.txt") << "old";
  int overwrite = 0;
  dlg.SetForbiddenDir(root + "locked");
  dlg.OnForbiddenDir = [](TObject *, const std::string &, TModalResult &) {}; // stays Yes
  dlg.OnOverwrite = [&](TObject *, const std::string &, TModalResult &Reply) {
    ++overwrite;
    Reply = mrCancel;
  };
  script.AcceptFile(root + "locked/x.txt");
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(overwrite, 1);
}

// ---- parameters ------------------------------------------------------------------------

TEST_F(SaveDlg, ParametersAreReadByName) {
  dlg.SetParameters(
      R"(Count=42 neg=-7 scale="3,5" exp=2.5e3 point=0.25 name="Arial Black" none="")");
  // Keys match case-insensitively.
  EXPECT_EQ(dlg.ExtractParamAsString("NAME"), "Arial Black");
  // A missing key gives an empty string from ExtractParamAsString, with no error.
  EXPECT_EQ(dlg.ExtractParamAsString("missing"), "");
  EXPECT_EQ(dlg.ExtractParamAsInt("count"), 42);
  EXPECT_EQ(dlg.ExtractParamAsInt("NEG"), -7);
  // A decimal comma is read like a point.
  EXPECT_DOUBLE_EQ(dlg.ExtractParamAsDouble("scale"), 3.5);
  EXPECT_DOUBLE_EQ(dlg.ExtractParamAsDouble("exp"), 2500.0);
  EXPECT_DOUBLE_EQ(dlg.ExtractParamAsDouble("point"), 0.25);
  // For the numeric readers, both a missing key and an empty value raise, and the message names
  // the key as it was passed.
  for (const char *key : {"width", "none"}) {
    const std::string msg =
        std::string("Component \"SaveDlg\": ") + key + " is not specified in property Parameters";
    try {
      dlg.ExtractParamAsInt(key);
      ADD_FAILURE() << "no error for " << key;
    } catch (const EZYRFileSysError &e) {
      EXPECT_EQ(e.Message(), msg);
    }
    try {
      dlg.ExtractParamAsDouble(key);
      ADD_FAILURE() << "no error for " << key;
    } catch (const EZYRFileSysError &e) {
      EXPECT_EQ(e.Message(), msg);
    }
  }
}

} // namespace
