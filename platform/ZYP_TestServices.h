// Test support: a timer service that tests fire at will, and a dialog
// provider that answers from a script. Both install themselves for their
// lifetime and put back the service or provider that was in use before.
// Part of the test-support library (zyr::testsupport), which test programs
// link besides the libraries they test.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Timers.h"
#include "platform/zyrtestsupport_export.h"

namespace zyr {

// Timers that tick only when the test says so: FireAll, or Advance on a
// virtual clock in milliseconds. Ticks run inside those calls, so an
// exception from a tick handler reaches the test.
class ZYRTESTSUPPORT_EXPORT TTestTimerService final : public TTimerService {
public:
  TTestTimerService();
  ~TTestTimerService() override;

  // Refuse every timer asked for while on (callers then report "no timer
  // available").
  void SetRefuse(bool Value) { FRefuse = Value; }
  // Refuse only the next Count requests.
  void RefuseNext(int Count) { FRefuseNext = Count; }
  // Requests refused so far.
  int RefusedCount() const { return FRefused; }

  // Running timers and their intervals, oldest first.
  int ActiveCount() const { return int(FTimers.size()); }
  std::vector<uint32_t> Intervals() const;

  // One tick of every running timer, oldest first; a timer stopped by an
  // earlier handler is skipped, one started meanwhile waits. Returns the
  // number of ticks.
  int FireAll();
  // Moves the virtual clock on by Ms: each timer ticks once for every full
  // interval since it started or last ticked, all ticks in time order.
  // Returns the number of ticks.
  int Advance(uint32_t Ms);
  // The virtual clock, 0 when the service was made.
  uint64_t Now() const { return FNow; }

protected:
  bool StartTimer(TSystemTimer &Timer) override;
  void StopTimer(TSystemTimer &Timer) override;

private:
  struct Entry {
    TSystemTimer *Timer;
    uint64_t Id;
    uint64_t Due;
  };
  Entry *find(uint64_t id);
  std::vector<Entry> FTimers;
  uint64_t FNow = 0;
  bool FRefuse = false;
  int FRefuseNext = 0;
  int FRefused = 0;
  TTimerService *FPrevious;
};

enum TDialogKind : uint8_t {
  dkMessageDlg,
  dkShowMessage,
  dkOpenDialog,
  dkSaveDialog,
  dkColorDialog,
  dkPopupMenu,
  dkMessageBeep
};

// One entry of a popup menu as it was shown.
struct TMenuEntryRecord {
  // Captions from the top level down, joined by " / ".
  std::string Path;
  bool Enabled = true;
  bool Checked = false;
  // A copy of the item's glyph; nullptr when it showed none.
  std::shared_ptr<TBitmap> Glyph;
};

// One request that reached the scripted provider, with what it was shown.
struct TDialogRecord {
  TDialogKind Kind = dkMessageDlg;
  // Message text; a file dialog's Title; a popup menu's Name.
  std::string Text;
  TMsgDlgType DlgType = mtCustom;
  TMsgDlgButtons Buttons;
  int32_t HelpCtx = 0;
  // A file dialog's settings when it was shown.
  std::string FileName, Filter, InitialDir, DefaultExt;
  int32_t FilterIndex = 0;
  TOpenOptions Options;
  // A colour dialog's colour when it was shown.
  TColor Color = 0;
  // The popup point and a popup menu's visible entries, in menu order
  // (submenu entries after their parent).
  int32_t X = 0, Y = 0;
  std::vector<TMenuEntryRecord> MenuEntries;
  uint32_t BeepType = 0;
};

// Answers dialogs, file and colour dialogs and popup menus from a script
// (one queue, used in order) and records every request, ShowMessage and
// MessageBeep included (those two need no answer). A request that the next
// scripted answer does not fit, or one with no answer left, raises
// EDialogError naming what was asked.
class ZYRTESTSUPPORT_EXPORT TScriptedDialogs final : public TDialogProvider {
public:
  TScriptedDialogs();
  // Answers never used are reported on stderr; check Pending() in tests.
  ~TScriptedDialogs() override;

  // MessageDlg: Result must be one of the dialog's buttons, or mrCancel
  // (the box closed otherwise).
  void AnswerMessage(TModalResult Result);
  // File dialogs: the user types FileName and, when FilterIndex is not 0,
  // then picks file type FilterIndex (OnTypeChange runs and may rewrite the
  // typed name); then confirms the name typed.
  void AcceptFile(const std::string &FileName, int32_t FilterIndex = 0);
  // Several files of an open dialog with ofAllowMultiSelect.
  void AcceptFiles(const std::vector<std::string> &Files);
  void CancelFile();
  // The dialog fails with a system error number.
  void FailFile(uint32_t ErrorCode);
  void AcceptColor(TColor Color);
  void CancelColor();
  // Popup menus: picks the item reached by captions ("&" marks ignored) or
  // by 0-based indices, from the menu's top level down. The item must be
  // visible and enabled, with visible and enabled parents, no separator and
  // without sub-items, as a person could pick it.
  void PickMenuItem(const std::vector<std::string> &CaptionPath);
  void PickMenuItemAt(const std::vector<int> &IndexPath);
  // The menu is closed without a pick.
  void CloseMenu();

  // Scripted answers not used yet.
  int Pending() const { return int(FScript.size()); }
  // Every request so far, in order.
  const std::vector<TDialogRecord> &Asked() const { return FAsked; }
  int AskedCount(TDialogKind Kind) const;
  // The last request of a kind; EDialogError when there was none.
  const TDialogRecord &Last(TDialogKind Kind) const;

  TModalResult MessageDlg(const std::string &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                          int32_t HelpCtx) override;
  void ShowMessage(const std::string &Msg) override;
  TFileDialogResult FileDialog(TOpenDialog &Dialog, TFileDialogKind Kind) override;
  bool ColorDialog(TColorDialog &Dialog, TColor &Color, uint32_t &ErrorCode) override;
  TMenuItem *PopupMenu(TPopupMenu &Menu, int32_t X, int32_t Y) override;
  void MessageBeep(uint32_t uType) override;

private:
  enum Action : uint8_t {
    aMessage,
    aFile,
    aFiles,
    aFileCancel,
    aFileFail,
    aColor,
    aColorCancel,
    aMenuCaptions,
    aMenuIndices,
    aMenuClose
  };
  struct Answer {
    explicit Answer(Action a) : Act(a) {}
    Action Act;
    TModalResult Result = mrNone;
    std::vector<std::string> Names;
    std::vector<int> Indices;
    int32_t FilterIndex = 0;
    uint32_t Number = 0;
  };
  Answer take(bool (*fits)(Action), const std::string &asked);
  static void recordEntries(TMenuItem &Parent, const std::string &Path,
                            std::vector<TMenuEntryRecord> &Entries);
  std::deque<Answer> FScript;
  std::vector<TDialogRecord> FAsked;
  TDialogProvider *FPrevious;
};

} // namespace zyr
