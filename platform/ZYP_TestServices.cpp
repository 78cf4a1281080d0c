/*
 * Provides two test doubles that replace platform services for their lifetime. The first is a
 * timer service whose timers tick only when the test calls FireAll or Advance on a virtual
 * millisecond clock. The second is a dialog provider that answers requests from a queue of
 * scripted answers. Each installs itself in its constructor and, in its destructor, restores the
 * one it replaced only if it is still the installed one. Timers are kept in start order, each with
 * its id and next due time. Every dialog request is first recorded in FAsked and then matched
 * against the front of FScript by take, which throws EDialogError when no answer fits.
 */
#include "platform/ZYP_TestServices.h"

#include <algorithm>
#include <cstdio>

#include "platform/ZYP_Menus.h"

namespace zyr {

// ---- TTestTimerService -----------------------------------------------------------

TTestTimerService::TTestTimerService() : FPrevious(SetTimerService(this)) {}

// If another service was installed after this one and is still current, it is left in place and
// nothing is restored.
TTestTimerService::~TTestTimerService() {
  if (&TimerService() == this)
    SetTimerService(FPrevious);
}

std::vector<uint32_t> TTestTimerService::Intervals() const {
  std::vector<uint32_t> v;
  for (const Entry &e : FTimers)
    v.push_back(e.Timer->Interval());
  return v;
}

// A refusal decrements FRefuseNext whenever it is positive, even when FRefuse alone caused it. So
// RefuseNext(2) while SetRefuse(true) is on is used up by the next two refusals.
bool TTestTimerService::StartTimer(TSystemTimer &Timer) {
  if (FRefuse || FRefuseNext > 0) {
    if (FRefuseNext > 0)
      --FRefuseNext;
    ++FRefused;
    return false;
  }
  // The first tick is due one full interval after the current virtual time: with FNow 100 and
  // interval 50, Due is 150.
  FTimers.push_back({&Timer, Timer.Id(), FNow + Timer.Interval()});
  return true;
}

// Removes every entry for this timer; stopping a timer that is not running changes nothing.
void TTestTimerService::StopTimer(TSystemTimer &Timer) {
  FTimers.erase(std::remove_if(FTimers.begin(), FTimers.end(),
                               [&](const Entry &e) { return e.Timer == &Timer; }),
                FTimers.end());
}

// Looks up a running timer by the id saved at start; nullptr means it has been stopped since.
TTestTimerService::Entry *TTestTimerService::find(uint64_t id) {
  for (Entry &e : FTimers)
    if (e.Id == id)
      return &e;
  return nullptr;
}

// Snapshots the ids first, because a tick handler may start or stop timers and reallocate FTimers.
// Timers started during the pass are not in the snapshot and wait. Due times and the clock are not
// changed.
int TTestTimerService::FireAll() {
  std::vector<uint64_t> ids;
  for (const Entry &e : FTimers)
    ids.push_back(e.Id);
  int ticks = 0;
  for (uint64_t id : ids) {
    // Ids are never reused, so a timer stopped meanwhile is simply missing.
    Entry *e = find(id);
    if (e == nullptr)
      continue;
    ++ticks;
    Tick(*e->Timer);
  }
  return ticks;
}

// Repeatedly takes the earliest entry due at or before the target, sets the clock to its due time,
// schedules it one interval later and ticks it. Example from FNow 0 with a 30 ms and a 50 ms
// timer: Advance(100) ticks at 30, 50, 60, 90 and 100 and returns 5.
int TTestTimerService::Advance(uint32_t Ms) {
  const uint64_t target = FNow + Ms;
  int ticks = 0;
  for (;;) {
    // The earliest due timer; among equals the oldest (FTimers is in
    // creation order).
    Entry *next = nullptr;
    for (Entry &e : FTimers)
      if (e.Due <= target && (next == nullptr || e.Due < next->Due))
        next = &e;
    if (next == nullptr)
      break;
    // Set before the tick, so a handler reading Now sees the due time and a timer it starts is due
    // relative to that time.
    FNow = next->Due;
    // Updated before Tick because the handler may reallocate FTimers, which would leave next
    // dangling.
    next->Due += next->Timer->Interval();
    ++ticks;
    Tick(*next->Timer); // may start or stop timers, so next is not used after
  }
  // The clock ends exactly on the target even when the last tick came earlier.
  FNow = target;
  return ticks;
}

// ---- TScriptedDialogs ---------------------------------------------------------------

namespace {

// Used only in error texts; a value past mtCustom gives "?" instead of reading past the array.
const char *typeName(TMsgDlgType t) {
  static const char *const names[] = {"mtWarning", "mtError", "mtInformation", "mtConfirmation",
                                      "mtCustom"};
  return t <= mtCustom ? names[t] : "?";
}

std::string quoted(const std::string &s) { return "\"" + s + "\""; }

} // namespace

// SetTimerService-style swap: installs this provider and keeps the one it returns for the
// destructor.
TScriptedDialogs::TScriptedDialogs() : FPrevious(SetDialogProvider(this)) {}

// Leftover answers are only reported on stderr; a destructor must not throw, so tests should
// assert Pending() themselves.
TScriptedDialogs::~TScriptedDialogs() {
  if (&DialogProvider() == this)
    SetDialogProvider(FPrevious);
  if (!FScript.empty())
    std::fprintf(stderr, "TScriptedDialogs: %d scripted answer(s) never asked for\n",
                 int(FScript.size()));
}

// Every scripting method appends one Answer to FScript, and answers are consumed strictly in the
// order added, whichever method added them.
void TScriptedDialogs::AnswerMessage(TModalResult Result) {
  Answer a(aMessage);
  a.Result = Result;
  FScript.push_back(a);
}

// FilterIndex 0 means the file type is left as the dialog has it.
void TScriptedDialogs::AcceptFile(const std::string &FileName, int32_t FilterIndex) {
  Answer a(aFile);
  a.Names = {FileName};
  a.FilterIndex = FilterIndex;
  FScript.push_back(a);
}

void TScriptedDialogs::AcceptFiles(const std::vector<std::string> &Files) {
  Answer a(aFiles);
  a.Names = Files;
  FScript.push_back(a);
}

void TScriptedDialogs::CancelFile() { FScript.push_back(Answer(aFileCancel)); }

void TScriptedDialogs::FailFile(uint32_t ErrorCode) {
  Answer a(aFileFail);
  a.Number = ErrorCode;
  FScript.push_back(a);
}

void TScriptedDialogs::AcceptColor(TColor Color) {
  Answer a(aColor);
  a.Number = uint32_t(Color);
  FScript.push_back(a);
}

void TScriptedDialogs::CancelColor() { FScript.push_back(Answer(aColorCancel)); }

void TScriptedDialogs::PickMenuItem(const std::vector<std::string> &CaptionPath) {
  Answer a(aMenuCaptions);
  a.Names = CaptionPath;
  FScript.push_back(a);
}

void TScriptedDialogs::PickMenuItemAt(const std::vector<int> &IndexPath) {
  Answer a(aMenuIndices);
  a.Indices = IndexPath;
  FScript.push_back(a);
}

void TScriptedDialogs::CloseMenu() { FScript.push_back(Answer(aMenuClose)); }

int TScriptedDialogs::AskedCount(TDialogKind Kind) const {
  return int(std::count_if(FAsked.begin(), FAsked.end(),
                           [&](const TDialogRecord &r) { return r.Kind == Kind; }));
}

// Searches from the end, so the most recent matching request is returned.
const TDialogRecord &TScriptedDialogs::Last(TDialogKind Kind) const {
  for (auto it = FAsked.rbegin(); it != FAsked.rend(); ++it)
    if (it->Kind == Kind)
      return *it;
  throw EDialogError("No dialog of the kind asked for was shown");
}

// Throws on an empty script or when fits rejects the front answer, leaving the script unchanged;
// the caller has already recorded the request in FAsked.
TScriptedDialogs::Answer TScriptedDialogs::take(bool (*fits)(Action), const std::string &asked) {
  if (FScript.empty())
    throw EDialogError("Unscripted " + asked);
  if (!fits(FScript.front().Act))
    throw EDialogError("The next scripted answer is for another kind of dialog; asked: " + asked);
  Answer a = FScript.front();
  FScript.pop_front();
  return a;
}

// The request is recorded before take, so even a request that throws appears in Asked().
TModalResult TScriptedDialogs::MessageDlg(const std::string &Msg, TMsgDlgType DlgType,
                                          TMsgDlgButtons Buttons, int32_t HelpCtx) {
  TDialogRecord r;
  r.Kind = dkMessageDlg;
  r.Text = Msg;
  r.DlgType = DlgType;
  r.Buttons = Buttons;
  r.HelpCtx = HelpCtx;
  FAsked.push_back(r);
  const std::string asked =
      std::string("message dialog (") + typeName(DlgType) + ") " + quoted(Msg);
  const Answer a = take([](Action x) { return x == aMessage; }, asked);
  // mrCancel always fits, as closing the box. Any other result must equal ModalResultOfButton of a
  // button in Buttons, checked for each button from mbYes to mbYesToAll; otherwise it throws.
  bool offered = a.Result == mrCancel;
  for (int b = mbYes; b <= mbYesToAll; ++b)
    if (Buttons.Contains(TMsgDlgBtn(b)) && ModalResultOfButton(TMsgDlgBtn(b)) == a.Result)
      offered = true;
  if (!offered)
    throw EDialogError("The scripted answer " + std::to_string(a.Result) +
                       " is not a button of the " + asked);
  return a.Result;
}

// Needs no answer, so the script is not touched.
void TScriptedDialogs::ShowMessage(const std::string &Msg) {
  TDialogRecord r;
  r.Kind = dkShowMessage;
  r.Text = Msg;
  FAsked.push_back(r);
}

namespace {
// Holds the name the scripted user typed, so a type-change handler can read and rewrite it through
// the session interface.
class ScriptedFileSession final : public TFileDialogSession {
public:
  std::string Typed;
  std::string TypedFileName() const override { return Typed; }
  void SetTypedFileName(const std::string &Name) override { Typed = Name; }
};
} // namespace

TFileDialogResult TScriptedDialogs::FileDialog(TOpenDialog &Dialog, TFileDialogKind Kind) {
  TDialogRecord r;
  r.Kind = Kind == fdSave ? dkSaveDialog : dkOpenDialog;
  r.Text = Dialog.Title();
  r.FileName = Dialog.FileName();
  r.Filter = Dialog.Filter();
  r.InitialDir = Dialog.InitialDir();
  r.DefaultExt = Dialog.DefaultExt();
  r.FilterIndex = Dialog.FilterIndex();
  r.Options = Dialog.Options();
  FAsked.push_back(r);
  const std::string asked =
      std::string(Kind == fdSave ? "save dialog " : "open dialog ") + quoted(Dialog.Title());
  const Answer a =
      take([](Action x) { return x == aFile || x == aFiles || x == aFileCancel || x == aFileFail; },
           asked);
  TFileDialogResult result;
  switch (a.Act) {
  case aFile: {
    ScriptedFileSession session;
    session.Typed = a.Names.front();
    // File types are numbered from 1: with two filter pairs only 1 and 2 are allowed. TypeChanged
    // runs only when the index differs from the dialog's current one.
    if (a.FilterIndex != 0) {
      const int types = int(Dialog.FilterPairs().size());
      if (a.FilterIndex < 1 || a.FilterIndex > types)
        throw EDialogError("The scripted file type " + std::to_string(a.FilterIndex) +
                           " is not offered by the " + asked);
      if (a.FilterIndex != Dialog.FilterIndex())
        Dialog.TypeChanged(session, a.FilterIndex);
    }
    // The possibly rewritten name decides: if the handler cleared it, the dialog counts as not
    // accepted.
    result.Accepted = !session.Typed.empty();
    if (result.Accepted)
      result.Files = {session.Typed};
    break;
  }
  // Only an open dialog with ofAllowMultiSelect takes several files; an empty list gives a
  // not-accepted result.
  case aFiles:
    if (Kind != fdOpen || !Dialog.Options().Contains(ofAllowMultiSelect))
      throw EDialogError("Several files scripted, but the " + asked +
                         " does not allow several files");
    result.Accepted = !a.Names.empty();
    result.Files = a.Names;
    break;
  // aFileCancel falls through to default and returns result unchanged.
  case aFileFail: result.ErrorCode = a.Number; break;
  default: break;
  }
  return result;
}

// Records the colour the dialog starts with; the error-code output is left untouched.
bool TScriptedDialogs::ColorDialog(TColorDialog &Dialog, TColor &Color, uint32_t &) {
  TDialogRecord r;
  r.Kind = dkColorDialog;
  r.Color = Dialog.Color();
  FAsked.push_back(r);
  const Answer a = take([](Action x) { return x == aColor || x == aColorCancel; }, "colour dialog");
  if (a.Act == aColorCancel)
    return false;
  Color = TColor(a.Number);
  return true;
}

// Depth-first: each visible item is followed by its own sub-items. A hidden item is skipped
// together with its whole subtree. Example: "File" with child "Open" gives the paths "File" and
// then "File / Open".
void TScriptedDialogs::recordEntries(TMenuItem &Parent, const std::string &Path,
                                     std::vector<TMenuEntryRecord> &Entries) {
  for (int i = 0; i < Parent.Count(); ++i) {
    TMenuItem *item = Parent.Items(i);
    if (!item->Visible())
      continue;
    TMenuEntryRecord e;
    e.Path = Path.empty() ? item->Caption() : Path + " / " + item->Caption();
    e.Enabled = item->Enabled();
    e.Checked = item->Checked();
    if (item->HasBitmap()) {
      e.Glyph = std::make_shared<TBitmap>();
      // The glyph is copied, so later changes to the item's bitmap do not alter the record.
      e.Glyph->Assign(item->Bitmap());
    }
    Entries.push_back(e);
    recordEntries(*item, e.Path, Entries);
  }
}

TMenuItem *TScriptedDialogs::PopupMenu(TPopupMenu &Menu, int32_t X, int32_t Y) {
  TDialogRecord r;
  r.Kind = dkPopupMenu;
  r.Text = Menu.Name();
  r.X = X;
  r.Y = Y;
  recordEntries(*Menu.Items(), std::string(), r.MenuEntries);
  FAsked.push_back(r);
  const std::string asked = "popup menu " + quoted(Menu.Name());
  const Answer a = take(
      [](Action x) { return x == aMenuCaptions || x == aMenuIndices || x == aMenuClose; }, asked);
  if (a.Act == aMenuClose)
    return nullptr;
  // The path length comes from whichever list the scripted action filled.
  const size_t depth = a.Act == aMenuCaptions ? a.Names.size() : a.Indices.size();
  if (depth == 0)
    throw EDialogError("An empty menu path was scripted for the " + asked);
  TMenuItem *item = Menu.Items();
  std::string path;
  for (size_t level = 0; level < depth; ++level) {
    TMenuItem *next = nullptr;
    if (a.Act == aMenuCaptions) {
      // On a null result, path already names the level that failed, so the error shows how far the
      // walk got.
      next = item->Find(a.Names[level]);
      path += (level ? " / " : "") + a.Names[level];
    } else {
      next = item->Items(a.Indices[level]);
      path += (level ? " / " : "") + std::to_string(a.Indices[level]);
    }
    if (next == nullptr)
      throw EDialogError("The " + asked + " has no item " + quoted(path));
    // Checked at every level, so an item under a hidden or disabled parent cannot be picked
    // either.
    if (!next->Visible() || !next->Enabled() || next->IsLine())
      throw EDialogError("The item " + quoted(path) + " of the " + asked +
                         " cannot be picked (hidden, disabled or a separator)");
    item = next;
  }
  // Only a leaf can be returned: picking an item that opens a submenu throws.
  if (item->Count() > 0)
    throw EDialogError("The item " + quoted(path) + " of the " + asked +
                       " opens a submenu and cannot be picked");
  return item;
}

// Records only; no scripted answer is consumed.
void TScriptedDialogs::MessageBeep(uint32_t uType) {
  TDialogRecord r;
  r.Kind = dkMessageBeep;
  r.BeepType = uType;
  FAsked.push_back(r);
}

} // namespace zyr
