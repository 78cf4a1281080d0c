/*
 * Tests the dialog layer. A TScriptedDialogs installs itself as the dialog provider for its
 * lifetime and gives back the previous one when destroyed. Answers are queued on it ahead of time,
 * and message boxes, file dialogs, colour dialogs and popup menus each take the next answer. Every
 * request is recorded with its settings and can be read back with Asked, Last and AskedCount. A
 * request with no fitting answer throws EDialogError. Without a scripted provider, the default one
 * refuses every real dialog. Modal result numbering, the button mapping and filter splitting are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_TestServices.h"

using namespace zyr;

TEST(ModalResults, KeepTheOriginalValuesAndButtonMapping) {
  const TModalResult results[] = {mrNone, mrOk, mrCancel, mrAbort,   mrRetry,   mrIgnore,
                                  mrYes,  mrNo, mrAll,    mrNoToAll, mrYesToAll};
  // The eleven results are numbered 0 to 10 in the listed order.
  for (int i = 0; i <= 10; ++i)
    EXPECT_EQ(results[i], i);
  const struct {
    TMsgDlgBtn b;
    TModalResult r;
  } cases[] = {{mbYes, mrYes},           {mbNo, mrNo},       {mbOK, mrOk},
               {mbCancel, mrCancel},     {mbAbort, mrAbort}, {mbRetry, mrRetry},
               {mbIgnore, mrIgnore},     {mbAll, mrAll},     {mbNoToAll, mrNoToAll},
               {mbYesToAll, mrYesToAll}, {mbHelp, mrNone}};
  // mbHelp has no result of its own and maps to mrNone.
  for (const auto &c : cases)
    EXPECT_EQ(ModalResultOfButton(c.b), c.r) << int(c.b);
}

TEST(ScriptedDialogs, MessageDlgAnswersFromTheScriptAndRecordsTheRequest) {
  TScriptedDialogs dialogs;
  const struct {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    TModalResult answer;
  } cases[] = {
      {mtConfirmation, mbYesNoCancel, mrNo},
      {mtConfirmation, mbYesNoCancel, mrCancel},
      {mtWarning, mbAbortRetryIgnore, mrRetry},
      {mtError, TMsgDlgButtons{mbOK}, mrOk},
      {mtInformation, mbYesAllNoAllCancel, mrYesToAll},
      {mtCustom, TMsgDlgButtons{mbAll, mbNoToAll}, mrAll},
      {mtWarning, TMsgDlgButtons{mbOK}, mrCancel}, // closed with the window's button
  };
  // All answers are queued first, and each MessageDlg call below takes the next one in the order
  // queued.
  for (const auto &c : cases)
    dialogs.AnswerMessage(c.answer);
  int n = 0;
  for (const auto &c : cases) {
    const std::string text = "Question " + std::to_string(n);
    // The help context 17 + n tells each call's record apart from the others.
    EXPECT_EQ(MessageDlg(text, c.type, c.buttons, 17 + n), c.answer) << n;
    const TDialogRecord &r = dialogs.Last(dkMessageDlg);
    EXPECT_EQ(r.Text, text);
    EXPECT_EQ(r.DlgType, c.type);
    EXPECT_EQ(r.Buttons, c.buttons);
    EXPECT_EQ(r.HelpCtx, 17 + n);
    ++n;
  }
  // No answer is left over, so each call took exactly one.
  EXPECT_EQ(dialogs.Pending(), 0);
  EXPECT_EQ(dialogs.AskedCount(dkMessageDlg), n);
}

TEST(ScriptedDialogs, UnscriptedOrMismatchedRequestsFailLoudly) {
  TScriptedDialogs dialogs;
  // Nothing scripted.
  try {
    MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel, 0);
    ADD_FAILURE() << "no error raised";
  } catch (const EDialogError &e) {
    // With nothing scripted, the error message contains the dialog's text.
    EXPECT_NE(e.Message().find("Save changes?"), std::string::npos) << e.Message();
  }
  // An answer that is not one of the buttons.
  dialogs.AnswerMessage(mrYes);
  // mrYes is not among the OK and Cancel buttons, so the call throws.
  EXPECT_THROW(MessageDlg("Really?", mtConfirmation, mbOKCancel, 0), EDialogError);
  // The next answer is for another kind of dialog: it stays in the script.
  dialogs.PickMenuItem({"Copy"});
  EXPECT_THROW(MessageDlg("Really?", mtConfirmation, mbOKCancel, 0), EDialogError);
  TColorDialog colour(nullptr);
  EXPECT_THROW(colour.Execute(), EDialogError);
  TSaveDialog save(nullptr);
  EXPECT_THROW(save.Execute(), EDialogError);
  // Only the menu pick is left. The rejected mrYes is gone, while an answer for another kind of
  // dialog stays queued.
  EXPECT_EQ(dialogs.Pending(), 1);
  // Every request is on record, also the failed ones.
  EXPECT_EQ(dialogs.Asked().size(), 5u);
  // Last throws when no request of that kind was recorded.
  EXPECT_THROW(dialogs.Last(dkPopupMenu), EDialogError);
  // Use up the menu answer.
  TPopupMenu menu(nullptr);
  auto *copy = new TMenuItem(&menu);
  copy->SetCaption("&Copy");
  menu.Items()->Add(copy);
  // The pick "Copy" selects the item whose caption is "&Copy", and it uses up the last answer.
  menu.Popup(0, 0);
  EXPECT_EQ(dialogs.Pending(), 0);
}

TEST(ScriptedDialogs, ShowMessageAndBeepsAreRecordedWithoutScript) {
  TScriptedDialogs dialogs;
  // A message and two beeps need no answer and are recorded in the order they were made.
  ShowMessage("Kartex: Cannot share data with myself");
  MessageBeep(0);
  MessageBeep(0xFFFF);
  ASSERT_EQ(dialogs.Asked().size(), 3u);
  EXPECT_EQ(dialogs.Asked()[0].Kind, dkShowMessage);
  EXPECT_EQ(dialogs.Asked()[0].Text, "Kartex: Cannot share data with myself");
  EXPECT_EQ(dialogs.Asked()[1].Kind, dkMessageBeep);
  EXPECT_EQ(dialogs.Asked()[1].BeepType, 0u);
  EXPECT_EQ(dialogs.Asked()[2].BeepType, 0xFFFFu);
  EXPECT_EQ(dialogs.AskedCount(dkMessageBeep), 2);
}

// Without a scripted provider a test would reach a real dialog: on the
// offscreen platform that is refused with an error instead of waiting for a
// person that is not there.
TEST(DefaultDialogProvider, RefusesRealDialogsWithoutADisplay) {
  TOpenDialog open(nullptr);
  TSaveDialog save(nullptr);
  TColorDialog colour(nullptr);
  TPopupMenu menu(nullptr);
  auto *item = new TMenuItem(&menu);
  item->SetCaption("Item");
  bool clicked = false;
  item->OnClick = [&](TObject *) { clicked = true; };
  menu.Items()->Add(item);
  // Every entry point must throw, and the menu item's OnClick must not run.
  auto expectRefused = [&] {
    EXPECT_THROW(MessageDlg("Real?", mtConfirmation, mbYesNoCancel, 0), EDialogError);
    EXPECT_THROW(ShowMessage("Real?"), EDialogError);
    EXPECT_THROW(open.Execute(), EDialogError);
    EXPECT_THROW(save.Execute(), EDialogError);
    EXPECT_THROW(colour.Execute(), EDialogError);
    EXPECT_THROW(menu.Popup(10, 10), EDialogError);
    EXPECT_FALSE(clicked);
  };
  expectRefused();
  {
    TScriptedDialogs outer;
    {
      TScriptedDialogs inner;
      // The newest scripted provider is the active one, and each one's end restores the provider
      // before it.
      EXPECT_EQ(&DialogProvider(), &inner);
    }
    EXPECT_EQ(&DialogProvider(), &outer);
  }
  // The default is back once the scripted providers are gone.
  expectRefused();
}

TEST(ScriptedDialogs, SaveDialogShowsItsSettingsAndReturnsTheName) {
  TScriptedDialogs dialogs;
  TSaveDialog dlg(nullptr);
  dlg.SetTitle("Save table");
  dlg.SetFilter("Text files|*.txt|All files|*.*");
  dlg.SetFilterIndex(2);
  dlg.SetInitialDir("/tmp/data");
  dlg.SetDefaultExt("txt");
  dlg.SetFileName("old.txt");
  dlg.SetOptions(dlg.Options() + TOpenOptions{ofOverwritePrompt});

  // Three answers, one for each Execute below.
  dialogs.AcceptFile("/tmp/data/report");
  dialogs.AcceptFile("/tmp/data/report.dat");
  dialogs.AcceptFile("/tmp/data/report.TXT");

  ASSERT_TRUE(dlg.Execute());
  // The record holds the settings as they were when Execute was called, so its FileName is still
  // "old.txt" and the title is in Text.
  const TDialogRecord &r = dialogs.Last(dkSaveDialog);
  EXPECT_EQ(r.Text, "Save table");
  EXPECT_EQ(r.Filter, "Text files|*.txt|All files|*.*");
  EXPECT_EQ(r.FilterIndex, 2);
  EXPECT_EQ(r.InitialDir, "/tmp/data");
  EXPECT_EQ(r.DefaultExt, "txt");
  EXPECT_EQ(r.FileName, "old.txt");
  EXPECT_TRUE(r.Options.Contains(ofOverwritePrompt));
  // A name without extension gets the default one.
  EXPECT_EQ(dlg.FileName(), "/tmp/data/report.txt");
  EXPECT_EQ(dlg.Files(), std::vector<std::string>{"/tmp/data/report.txt"});
  // The chosen extension matches DefaultExt, so ofExtensionDifferent stays clear.
  EXPECT_FALSE(dlg.Options().Contains(ofExtensionDifferent));
  EXPECT_EQ(dlg.FilterIndex(), 2);

  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), "/tmp/data/report.dat");
  // ".dat" is not the default "txt", so the flag is set.
  EXPECT_TRUE(dlg.Options().Contains(ofExtensionDifferent));

  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), "/tmp/data/report.TXT");
  // "TXT" matches "txt" regardless of case, so the flag is clear again.
  EXPECT_FALSE(dlg.Options().Contains(ofExtensionDifferent));
  EXPECT_EQ(dialogs.AskedCount(dkSaveDialog), 3);
  EXPECT_EQ(dialogs.AskedCount(dkOpenDialog), 0);
}

TEST(ScriptedDialogs, CancelledAndFailedFileDialogsKeepTheSettings) {
  TScriptedDialogs dialogs;
  TSaveDialog dlg(nullptr);
  dlg.SetFilter("Text files|*.txt|All files|*.*");
  dlg.SetFileName("keep.txt");
  dialogs.CancelFile();
  dialogs.FailFile(0x3003);
  dialogs.AcceptFile("new.txt");

  EXPECT_FALSE(dlg.Execute());
  // A cancel returns false and sets no extended error, while a failure returns false with its
  // code, 0x3003. Neither touches FileName or FilterIndex, which is 1 by default.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(dlg.FileName(), "keep.txt");
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(CommDlgExtendedError(), 0x3003u);
  EXPECT_EQ(dlg.FileName(), "keep.txt");
  EXPECT_EQ(dlg.FilterIndex(), 1);
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(dlg.FileName(), "new.txt");
}

TEST(ScriptedDialogs, TypeChangeLetsTheHandlerRewriteTheTypedName) {
  TScriptedDialogs dialogs;
  TSaveDialog dlg(nullptr);
  dlg.SetFilter("Text files|*.txt|Data files|*.dat|All files|*.*");
  // The usual handler: the new type's extension onto the typed name.
  std::vector<int32_t> seenIndex;
  // Called during Execute with the newly chosen type: 2, then 3, then 1, as the answers below pick
  // them.
  dlg.OnTypeChange = [&](TObject *sender) {
    auto *d = static_cast<TSaveDialog *>(sender);
    seenIndex.push_back(d->FilterIndex());
    // FilterIndex counts from 1, so one less indexes FilterPairs. The mask "*.dat" without its
    // first character gives ".dat".
    const std::string mask = d->FilterPairs()[size_t(d->FilterIndex() - 1)].second;
    const std::string ext = mask.substr(1);
    if (ext == ".*")
      return;
    std::string name = d->TypedFileName();
    // When nothing is typed, the handler falls back on the dialog's FileName.
    if (name.empty())
      name = d->FileName();
    const size_t dot = name.rfind('.');
    // The text from the last dot on is replaced: "report.txt" with type 2 gives "report.dat", and
    // "plain", which has no dot, gets ".txt".
    d->SetTypedFileName((dot == std::string::npos ? name : name.substr(0, dot)) + ext);
  };
  dialogs.AcceptFile("report.txt", 2);
  dialogs.AcceptFile("report.txt", 3);
  dialogs.AcceptFile("plain", 1); // back to the first type

  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), "report.dat");
  EXPECT_EQ(dlg.FilterIndex(), 2);
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), "report.txt"); // "*.*" leaves the name alone
  EXPECT_EQ(dlg.FilterIndex(), 3);
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName(), "plain.txt");
  EXPECT_EQ(seenIndex, (std::vector<int32_t>{2, 3, 1}));

  // Outside Execute there is no dialog to read from or write to.
  EXPECT_EQ(dlg.TypedFileName(), "");
  // Outside Execute the typed name reads as empty, and setting it leaves FileName as it was.
  dlg.SetTypedFileName("ignored");
  EXPECT_EQ(dlg.FileName(), "plain.txt");

  // A file type that the filter does not offer cannot be scripted.
  dialogs.AcceptFile("x.txt", 4);
  // Type 4 lies past the three pairs of the filter.
  EXPECT_THROW(dlg.Execute(), EDialogError);
}

TEST(CommonDialogs, FilterSplitsIntoDescriptionAndMaskPairs) {
  TOpenDialog dlg(nullptr);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char *filter;
    Pairs want;
  } cases[] = {
      {"", {}},
      {"Text files|*.txt", {{"Text files", "*.txt"}}},
      {"Text files|*.txt|All files|*.*", {{"Text files", "*.txt"}, {"All files", "*.*"}}},
      {"Text files|*.txt|Odd", {{"Text files", "*.txt"}}},
      {"Pictures|*.png;*.bmp||", {{"Pictures", "*.png;*.bmp"}, {"", ""}}},
  };
  // A description with no mask after it is dropped. "||" at the end gives a pair of empty strings.
  for (const auto &c : cases) {
    dlg.SetFilter(c.filter);
    EXPECT_EQ(dlg.FilterPairs(), c.want) << c.filter;
  }
}

TEST(ScriptedDialogs, OpenDialogWithSeveralFiles) {
  TScriptedDialogs dialogs;
  TOpenDialog dlg(nullptr);
  // The defaults: read-only hidden, sizing enabled and the first file type.
  EXPECT_EQ(dlg.Options(), (TOpenOptions{ofHideReadOnly, ofEnableSizing}));
  EXPECT_EQ(dlg.FilterIndex(), 1);
  dialogs.AcceptFiles({"/d/a.asc", "/d/b.asc"});
  // Several files are refused unless ofAllowMultiSelect is set.
  EXPECT_THROW(dlg.Execute(), EDialogError); // not allowed without ofAllowMultiSelect
  dlg.SetOptions(dlg.Options() + TOpenOptions{ofAllowMultiSelect});
  dialogs.AcceptFiles({"/d/a.asc", "/d/b.asc"});
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.Files(), (std::vector<std::string>{"/d/a.asc", "/d/b.asc"}));
  // FileName is the first of the chosen files.
  EXPECT_EQ(dlg.FileName(), "/d/a.asc");
  EXPECT_EQ(dialogs.AskedCount(dkOpenDialog), 2);
}

TEST(ScriptedDialogs, ColorDialog) {
  TScriptedDialogs dialogs;
  TColorDialog dlg(nullptr);
  dlg.SetColor(0x00C0DCC0);
  dialogs.AcceptColor(0x00F0CAA6);
  dialogs.CancelColor();
  ASSERT_TRUE(dlg.Execute());
  // The record holds the colour from before Execute, while the dialog takes the accepted one.
  EXPECT_EQ(dialogs.Last(dkColorDialog).Color, 0x00C0DCC0);
  EXPECT_EQ(dlg.Color(), 0x00F0CAA6);
  EXPECT_FALSE(dlg.Execute());
  // A cancelled dialog returns false and keeps the colour from the last accept.
  EXPECT_EQ(dlg.Color(), 0x00F0CAA6);
  EXPECT_EQ(dialogs.Last(dkColorDialog).Color, 0x00F0CAA6);
}
