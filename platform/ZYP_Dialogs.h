// Message dialogs, common dialogs (open, save, colour), popup menus and the
// system beep all go through one replaceable dialog provider. The default
// provider shows Qt dialogs; tests install TScriptedDialogs
// (ZYP_TestServices.h, in the test-support library zyr::testsupport),
// which answers from a script without a person.
#pragma once

#include <QtCore/qobjectdefs.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_Types.h"

namespace zyr {

class TPopupMenu;
class TMenuItem;
class TOpenDialog;
class TColorDialog;

// ---- modal results and message dialogs ---------------------------------------

using TModalResult = int32_t;

constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : uint8_t {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
constexpr TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// The modal result that a button gives (mbHelp: mrNone).
ZYRPLATFORM_EXPORT TModalResult ModalResultOfButton(TMsgDlgBtn Button);

// A message box with the type's icon and title and the given buttons;
// returns the modal result of the button pressed (mrCancel when the box is
// closed otherwise). HelpCtx is kept for callers and otherwise unused.
ZYRPLATFORM_EXPORT TModalResult MessageDlg(const std::string &Msg, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons, int32_t HelpCtx);
// A plain message with one OK button, titled with the application's name.
ZYRPLATFORM_EXPORT void ShowMessage(const std::string &Msg);
// The system sound of a type: 0 the default sound, 0xFFFF the simple beep,
// 0x10/0x20/0x30/0x40 the error, question, warning and information sounds.
ZYRPLATFORM_EXPORT void MessageBeep(uint32_t uType);
// The error number of the last open, save or colour dialog that failed;
// 0 after one that was confirmed or cancelled.
ZYRPLATFORM_EXPORT uint32_t CommDlgExtendedError();

// A dialog could not be shown: no display (the offscreen platform, where no
// person could answer), or a scripted provider was asked something that its
// script does not hold.
class ZYRPLATFORM_EXPORT EDialogError : public Exception {
public:
  using Exception::Exception;
  ~EDialogError() override;
};

// ---- common dialogs -------------------------------------------------------------

class ZYRPLATFORM_EXPORT TCommonDialog : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, HelpContext, 0)

public:
  explicit TCommonDialog(TComponent *AOwner);
  ~TCommonDialog() override;
  std::string ClassName() const override;
  // Shows the dialog; true when the user confirmed it.
  virtual bool Execute() = 0;
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t Value) { FHelpContext = Value; }

private:
  int32_t FHelpContext = 0;
};

inline namespace dialogs_enums {
Q_NAMESPACE_EXPORT(ZYRPLATFORM_EXPORT)

enum TOpenOption : uint8_t {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
Q_ENUM_NS(TOpenOption)

} // namespace dialogs_enums
using TOpenOptions = TSet<TOpenOption>;

// The live dialog while a provider runs it: what the user has typed into the
// file-name field, and writing a name back into it.
class ZYRPLATFORM_EXPORT TFileDialogSession {
public:
  virtual ~TFileDialogSession();
  // Empty when nothing is typed.
  virtual std::string TypedFileName() const = 0;
  virtual void SetTypedFileName(const std::string &Name) = 0;
};

// What a provider reports back from a file dialog.
struct TFileDialogResult {
  bool Accepted = false;
  // The chosen files (one unless ofAllowMultiSelect), as the user gave them.
  std::vector<std::string> Files;
  // 1-based file type chosen; 0 keeps the dialog's FilterIndex.
  int32_t FilterIndex = 0;
  // Non-zero: the dialog failed with this error number (not Accepted).
  uint32_t ErrorCode = 0;
};

// File-open dialog. Filter holds descriptions and masks alternating,
// separated by "|" ("Text files|*.txt|All files|*.*"; several masks of one
// type separated by ";"). FilterIndex is 1-based. DefaultExt (without the
// dot) is appended to a chosen name that has no extension.
class ZYRPLATFORM_EXPORT TOpenDialog : public TCommonDialog {
  Q_OBJECT
  ZYR_PROP_DEF(PLAIN, DefaultExt, std::string())
  ZYR_PROP_DEF(PLAIN, FileName, std::string())
  ZYR_PROP_DEF(STR, Filter, std::string())
  ZYR_PROP_DEF(INT, FilterIndex, 1)
  ZYR_PROP_DEF(PLAIN, InitialDir, std::string())
  ZYR_PROP_SET_DEF(Options, TOpenOptions, zyr::dialogs_enums::TOpenOption,
                   (TOpenOptions{ofHideReadOnly, ofEnableSizing}))
  ZYR_PROP_DEF(STR, Title, std::string())

public:
  explicit TOpenDialog(TComponent *AOwner);
  ~TOpenDialog() override;
  std::string ClassName() const override;
  // Confirmed: FileName, Files and FilterIndex take the choice and
  // ofExtensionDifferent tells whether its extension differs from
  // DefaultExt. Cancelled or failed: they stay (a type change made in the
  // dialog keeps its FilterIndex); CommDlgExtendedError tells a failure.
  bool Execute() override;

  const std::string &DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string &Value) { FDefaultExt = Value; }
  const std::string &FileName() const { return FFileName; }
  void SetFileName(const std::string &Value) { FFileName = Value; }
  // All chosen names of the last confirmed Execute.
  const std::vector<std::string> &Files() const { return FFiles; }
  const std::string &Filter() const { return FFilter; }
  void SetFilter(const std::string &Value) { FFilter = Value; }
  int32_t FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int32_t Value) { FFilterIndex = Value; }
  const std::string &InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string &Value) { FInitialDir = Value; }
  // Default: ofHideReadOnly, ofEnableSizing.
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  const std::string &Title() const { return FTitle; }
  void SetTitle(const std::string &Value) { FTitle = Value; }

  // The filter as (description, mask) pairs; an odd last token is ignored.
  std::vector<std::pair<std::string, std::string>> FilterPairs() const;

  // While Execute runs (in OnTypeChange): the name typed in the dialog
  // (empty when none), and writing a name into the dialog. Outside Execute
  // the first gives an empty text and the second does nothing.
  std::string TypedFileName() const;
  void SetTypedFileName(const std::string &Name);

  // After the user picked another file type; FilterIndex is the new one.
  TNotifyEvent OnTypeChange;

  // For providers: the user picked file type NewFilterIndex (1-based) in the
  // running dialog Session. Sets FilterIndex and calls OnTypeChange.
  void TypeChanged(TFileDialogSession &Session, int32_t NewFilterIndex);

protected:
  // True for the save dialog.
  virtual bool IsSaveDialog() const { return false; }

private:
  std::string FDefaultExt, FFileName, FFilter, FInitialDir, FTitle;
  std::vector<std::string> FFiles;
  int32_t FFilterIndex = 1;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  TFileDialogSession *FSession = nullptr;
};

// File-save dialog: as TOpenDialog; the chosen file need not exist. An
// existing file is confirmed with the user only with ofOverwritePrompt.
class ZYRPLATFORM_EXPORT TSaveDialog : public TOpenDialog {
  Q_OBJECT

public:
  explicit TSaveDialog(TComponent *AOwner);
  ~TSaveDialog() override;
  std::string ClassName() const override;

protected:
  bool IsSaveDialog() const override { return true; }
};

class ZYRPLATFORM_EXPORT TColorDialog : public TCommonDialog {
  Q_OBJECT
  ZYR_PROP_DEF(COLOR, Color, clBlack)

public:
  explicit TColorDialog(TComponent *AOwner);
  ~TColorDialog() override;
  std::string ClassName() const override;
  // Confirmed: Color takes the chosen colour ($00BBGGRR).
  bool Execute() override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }

private:
  TColor FColor = 0;
};

// ---- the provider ---------------------------------------------------------------

enum TFileDialogKind : uint8_t { fdOpen, fdSave };

class ZYRPLATFORM_EXPORT TDialogProvider {
public:
  virtual ~TDialogProvider();
  virtual TModalResult MessageDlg(const std::string &Msg, TMsgDlgType DlgType,
                                  TMsgDlgButtons Buttons, int32_t HelpCtx) = 0;
  virtual void ShowMessage(const std::string &Msg) = 0;
  // Reads the dialog's settings; may call Dialog.TypeChanged while it runs.
  virtual TFileDialogResult FileDialog(TOpenDialog &Dialog, TFileDialogKind Kind) = 0;
  // Accepted: the chosen colour in Color. ErrorCode as for file dialogs.
  virtual bool ColorDialog(TColorDialog &Dialog, TColor &Color, uint32_t &ErrorCode) = 0;
  // Shows Menu at the screen point (X, Y); returns the item picked (one
  // without sub-items) or nullptr when the menu was closed without a pick.
  virtual TMenuItem *PopupMenu(TPopupMenu &Menu, int32_t X, int32_t Y) = 0;
  virtual void MessageBeep(uint32_t uType) = 0;
};

// The provider in use: the installed one, else the default (Qt dialogs).
ZYRPLATFORM_EXPORT TDialogProvider &DialogProvider();
// Installs Provider (nullptr: back to the default) and returns the one
// installed before (nullptr when that was the default).
ZYRPLATFORM_EXPORT TDialogProvider *SetDialogProvider(TDialogProvider *Provider);

} // namespace zyr
