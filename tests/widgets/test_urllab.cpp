/*
 * Tests how TUrlLab handles a click. The fixture puts a label named "Link" on a form and counts
 * its OnClick calls, while a TRecordingDesktopService records each address opened and each program
 * started. The cases cover five behaviours: which addresses reach the opener, which are rejected
 * with no click, how programs start with split arguments, the cursor around a request, and the
 * font swap while the pointer hovers. ClickError turns the exception Click raises into its
 * message, so each case compares plain strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/ZYP_Desktop.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_TestSupport.h"
#include "widgets/ZYR_urllab.h"

using namespace zyr;
namespace fs = std::filesystem;

namespace {

struct UrlLabFixture : ::testing::Test {
  std::unique_ptr<TForm> Form;
  // Created with the form as its owner, so the fixture never deletes it itself.
  TUrlLab *Lab = nullptr;
  TRecordingDesktopService Desk;
  // Counts OnClick calls, which shows whether a click reached the handler or was stopped before
  // it.
  int Clicks = 0;

  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Lab = new TUrlLab(Form.get());
    Lab->SetName("Link");
    Lab->SetParent(Form.get());
    Lab->SetBounds(10, 10, 120, 20);
    Lab->SetCaption("a link");
    Lab->OnClick = [this](TObject *) { ++Clicks; };
  }
  // The message of the exception Click raises, empty when none.
  std::string ClickError() {
    try {
      Lab->Click();
    } catch (const EZYRURLLabError &e) {
      return e.what();
    }
    return std::string();
  }
};

// Blanks around the address are trimmed, and scheme letters may be in any case. The stored,
// trimmed text is what the opener receives.
TEST_F(UrlLabFixture, AddressesGoToTheDesktopOpener) {
  const struct {
    std::string Given, Stored;
  } cases[] = {{" HTTP://x.org ", "HTTP://x.org"},
               {"https://secure.example/a?b=1", "https://secure.example/a?b=1"},
               {"MailTo:someone@example.org", "MailTo:someone@example.org"}};
  for (const auto &c : cases) {
    Lab->SetURL(c.Given);
    EXPECT_EQ(Lab->URL(), c.Stored);
    EXPECT_EQ(ClickError(), "");
    ASSERT_FALSE(Desk.Opened.empty());
    EXPECT_EQ(Desk.Opened.back(), c.Stored);
  }
  // Each of the three addresses clicked once, and none of them started a program.
  EXPECT_EQ(Clicks, 3);
  EXPECT_TRUE(Desk.Started.empty());
  // An empty URL only clicks.
  Lab->SetURL("  ");
  EXPECT_EQ(ClickError(), "");
  EXPECT_EQ(Clicks, 4);
  EXPECT_EQ(Desk.Opened.size(), 3u);
}

// Rejected inputs are other schemes, relative names, file URLs, names not found as programs, and a
// directory. Every error message names the component.
TEST_F(UrlLabFixture, AnythingElseIsInvalidWithoutClick) {
  for (const char *url : {"ftp://x", "notes.txt", "file:///bin/sh", "./a.out", "javascript:x",
                          "no-such-program-zyr", "/tmp"}) {
    Lab->SetURL(url);
    EXPECT_EQ(ClickError(), "Component \"Link\": URL of URLLab is invalid") << url;
  }
  // Rejection happens before OnClick and before any desktop call.
  EXPECT_EQ(Clicks, 0);
  EXPECT_TRUE(Desk.Opened.empty());
  EXPECT_TRUE(Desk.Started.empty());
}

TEST_F(UrlLabFixture, ProgramsStartWithSplitArguments) {
  // The process id in the name keeps concurrent test runs from sharing one file.
  const fs::path exe = fs::temp_directory_path() / ("zyr_urllab_" + std::to_string(getpid()));
  // A shebang line plus mode 0755 makes an executable regular file, which the label treats as a
  // program to start.
  std::ofstream(exe) << "#!/bin/sh\n";
  ::chmod(exe.c_str(), 0755);
  Lab->SetURL(exe.string());
  // The parameters are stored trimmed with their quotes, and split only when clicked.
  Lab->SetTaskParams(" a \"b c\" ");
  EXPECT_EQ(Lab->TaskParams(), "a \"b c\"");
  EXPECT_EQ(ClickError(), "");
  ASSERT_EQ(Desk.Started.size(), 1u);
  EXPECT_EQ(Desk.Started[0].Path, exe.string());
  EXPECT_EQ(Desk.Started[0].Args, (std::vector<std::string>{"a", "b c"}));
  EXPECT_EQ(Clicks, 1);
  // A name found on PATH is started by its full path.
  Lab->SetURL("sh");
  Lab->SetTaskParams("");
  EXPECT_EQ(ClickError(), "");
  EXPECT_EQ(Desk.Started.back().Path, FindExecutable("sh"));
  EXPECT_TRUE(Desk.Started.back().Args.empty());
  // The next start fails with error number 13, which the message reports. Clicks stays at 2, so a
  // failed start does not click.
  Desk.SetStartError(13);
  EXPECT_EQ(ClickError(), "Component \"Link\": Cannot start executable (errnum=13)");
  EXPECT_EQ(Clicks, 2);
  fs::remove(exe);
}

// A failed open raises, does not click, and leaves the cursor set beforehand in place.
TEST_F(UrlLabFixture, FailedOpenRaisesAndRestoresTheCursor) {
  Lab->SetCursor(crHandPoint);
  Desk.SetOpenResult(false);
  Lab->SetURL("http://unreachable");
  EXPECT_EQ(ClickError(), "Component \"Link\": Cannot open URL");
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(Lab->Cursor(), crHandPoint);
}

// Blanks separate arguments, and quotes group text and are dropped. A pair of quotes alone gives
// one empty argument, and quoted pieces inside a word join it. Shell characters pass through
// literally, and an unclosed quote runs to the end.
TEST(SplitTaskParams, BlanksAndQuotes) {
  const struct {
    std::string In;
    std::vector<std::string> Out;
  } cases[] = {{"", {}},
               {"a  b", {"a", "b"}},
               {"a \"b c\"", {"a", "b c"}},
               {"\"\"", {""}},
               {"x\"y z\"w", {"xy zw"}},
               {"$HOME `ls` ;|&", {"$HOME", "`ls`", ";|&"}},
               {"\"open", {"open"}}};
  for (const auto &c : cases)
    EXPECT_EQ(SplitTaskParams(c.In), c.Out) << c.In;
}

// The cursor seen while the desktop works on the request.
struct CursorSpy final : TDesktopService {
  TControl *Watched = nullptr;
  TCursor Seen = crDefault;
  bool OpenURL(const std::string &) override {
    Seen = Watched->Cursor();
    return true;
  }
  int StartProgram(const std::string &, const std::vector<std::string> &) override { return 0; }
};

TEST_F(UrlLabFixture, BusyCursorWhileOpening) {
  CursorSpy spy;
  spy.Watched = Lab;
  // SetDesktopService returns the service it replaces, which is put back before the checks.
  TDesktopService *prev = SetDesktopService(&spy);
  Lab->SetURL("http://x.org");
  EXPECT_EQ(ClickError(), "");
  SetDesktopService(prev);
  // The busy cursor is shown only while the request runs, and the earlier cursor comes back
  // afterwards.
  EXPECT_EQ(spy.Seen, crAppStart);
  EXPECT_EQ(Lab->Cursor(), crDefault);
}

TEST_F(UrlLabFixture, ActiveFontWhileHoveredNormalFontAfter) {
  ShowAndActivate(Form.get());
  Lab->Font()->SetName("Arial");
  Lab->Font()->SetColor(0x800000);
  TFont active;
  active.SetName("Arial");
  active.SetColor(0xFF0000);
  active.SetStyle(TFontStyles{fsUnderline});
  Lab->SetFontActive(&active);
  const struct {
    bool Enabled;
  } cases[] = {{true}, {false}};
  for (const auto &c : cases) {
    Lab->SetEnabled(c.Enabled);
    // Hovering shows the active font only while the label is enabled. A disabled label keeps its
    // own font.
    SendMouseMove(Lab, {}, 5, 5);
    EXPECT_EQ(Lab->Font()->Color(), c.Enabled ? TColor(0xFF0000) : TColor(0x800000));
    EXPECT_EQ(Lab->Font()->Style().Contains(fsUnderline), c.Enabled);
    // This point lies outside the label, so the pointer leaves it.
    SendMouseMove(Form.get(), {}, 250, 150);
    // Made in code, never loaded: the label's own font comes back.
    EXPECT_EQ(Lab->Font()->Color(), TColor(0x800000));
    EXPECT_FALSE(Lab->Font()->Style().Contains(fsUnderline));
    EXPECT_EQ(Lab->Font()->Name(), "Arial");
  }
}

} // namespace
