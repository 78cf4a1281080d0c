// Forms, the application object and the start-up of programs.
//
// Forms are built in code: create, set properties, then call Loaded as the
// form loader would (Loaded fires OnCreate once). ShowModal runs a local
// event loop that ends as soon as ModalResult is set (by a button, a
// handler, or a call queued with QueueCall), so tests can close a modal
// form without a person.
#pragma once

#include <QtCore/qobjectdefs.h>

#include <exception>
#include <functional>
#include <string>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Dialogs.h"

class QEventLoop;

namespace zyr {

// The result a modal form returns: 0 (none) while it runs; the dialog unit
// names the standard values (mrOk = 1, mrCancel = 2, ...).

inline namespace forms_enums {
Q_NAMESPACE_EXPORT(ZYRPLATFORM_EXPORT)

enum TPosition : uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
Q_ENUM_NS(TPosition)

// bsNone and bsSingle also serve as the border styles of other controls.
enum TFormBorderStyle : uint8_t {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
Q_ENUM_NS(TFormBorderStyle)

} // namespace forms_enums

using TBorderStyle = TFormBorderStyle;

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;

class ZYRPLATFORM_EXPORT TCustomForm : public TCustomControl {
  Q_OBJECT
  // A form is made hidden: its document stores Visible only when true, so
  // that a document read and written again gives the same document.
  ZYR_PROP_DEF(BOOL, Visible, false)
  ZYR_PROP_REF(ActiveControl, zyr::TWinControl)
  ZYR_PROP_ENUM_DEF(BorderStyle, zyr::forms_enums::TFormBorderStyle, bsSizeable)
  ZYR_PROP_DEF(BOOL, KeyPreview, false)
  ZYR_PROP_ENUM_DEF(Position, zyr::forms_enums::TPosition, poDesigned)

public:
  explicit TCustomForm(TComponent *AOwner);
  ~TCustomForm() override;
  // The child controls, then the components of the form that have no
  // parent component (timers, menus, dialogs).
  void GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) override;
  // Fires OnCreate (once) after the properties are set.
  void Loaded() override;

  // Shows the form (OnShow fires as it becomes visible) and brings it to
  // the front.
  void Show();
  void Hide() { SetVisible(false); }
  void SetVisible(bool Value) override;
  // Shows the form modally and returns its ModalResult once that is set;
  // closing the form gives 2 (cancel). EInvalidOperation "Cannot make a
  // visible window modal" when the form is already showing.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value);
  bool Modal() const { return FModalLoop != nullptr; }
  // Asks OnCloseQuery, then OnClose with the action caHide; caHide hides,
  // caFree frees the form from the event loop, caMinimize minimises, caNone
  // keeps it. Closing the main form terminates the application; closing a
  // modal form sets ModalResult to 2 (cancel).
  void Close();
  virtual bool CloseQuery();
  // Frees the form from the event loop (safe inside its own handlers).
  void Release();

  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  // When on, the form's KeyDown, KeyPress and KeyUp (and its OnKeyDown,
  // OnKeyPress, OnKeyUp) get the keys of its focused control first; a key
  // set to 0 there does not reach the control.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  // True while the form's window is the active one.
  bool Active() const;
  // The focused control of the form (nullptr when none).
  TWinControl *ActiveControl() const;
  void SetActiveControl(TWinControl *Value);

  // Fires OnCreate if it has not fired yet (Loaded and the start-up helper
  // call it).
  void DoCreate();
  bool Created() const { return FCreated; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  void Paint() override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction &Action);
  void TextChanged() override;
  bool PreviewsKeys() const override { return FKeyPreview; }
  void showEvent(QShowEvent *e) override;
  void hideEvent(QHideEvent *e) override;
  void closeEvent(QCloseEvent *e) override;

private:
  friend class TApplication;
  void applyPosition();
  void applyBorderStyle();
  bool closeModal();
  TModalResult FModalResult = 0;
  QEventLoop *FModalLoop = nullptr;
  TPosition FPosition = poDesigned;
  TFormBorderStyle FBorderStyle = bsSizeable;
  bool FCreated = false;
  bool FClosing = false;
  bool FPositioned = false;
  bool FKeyPreview = false;
};

class ZYRPLATFORM_EXPORT TForm : public TCustomForm {
  Q_OBJECT

public:
  explicit TForm(TComponent *AOwner);
  ~TForm() override;
};

// ---- application ---------------------------------------------------------------

using TExceptionEvent = std::function<void(TObject *Sender, const std::exception &E)>;
using TIdleEvent = std::function<void(TObject *Sender, bool &Done)>;

class ZYRPLATFORM_EXPORT TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  // Handles the events waiting now and returns; nothing while a control
  // handles a paint event of the toolkit (a paint cannot be interrupted).
  void ProcessMessages();
  // Shows the main form and runs the event loop until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  TCustomForm *MainForm() const { return FMainForm; }
  // The form whose closing ends the program (the first form created by a
  // program's start-up).
  void SetMainForm(TCustomForm *Value);
  const std::string &Title() const { return FTitle; }
  void SetTitle(const std::string &Value);

  // Call inside a catch block: gives the exception being handled to
  // OnException, or else to ShowException.
  void HandleException(TObject *Sender);
  // Shows the exception's message (through the message hook).
  void ShowException(const std::exception &E);

  TExceptionEvent OnException;
  // Runs each time the event loop is about to wait; a handler that leaves
  // Done false is called again without waiting.
  TIdleEvent OnIdle;

  // How ShowException shows a message. Empty: an error message box through
  // the dialog provider, or the standard error stream where none can be
  // shown.
  static std::function<void(const std::string &Msg)> ShowMessageHook;

private:
  friend class TCustomForm;
  void idle();
  TCustomForm *FMainForm = nullptr;
  std::string FTitle;
  bool FTerminated = false;
  bool FIdleHooked = false;
};

// The application object (created on first use; InitApplication must have
// run).
ZYRPLATFORM_EXPORT TApplication *Application();

// Runs Proc from the event loop, after the events already waiting. An
// exception from Proc goes to Application()->HandleException.
ZYRPLATFORM_EXPORT void QueueCall(std::function<void()> Proc);

// ---- snapshots and program start-up --------------------------------------------------

// Renders the control with all its children (native ones included) into a
// picture file whose format follows the name's extension (letter case
// aside): .png, .jpg or .jpeg (JPEG) or .bmp; without a display. A window
// that is not showing is shown first (on the offscreen platform nothing
// appears). The file is replaced only by the complete image (an earlier
// file stays after any failure). EFCreateError "Cannot create file "name".
// reason" for any other extension; EFCreateError "Cannot create file
// "name": reason" or "Cannot write file "name": reason" when it cannot be
// written.
ZYRPLATFORM_EXPORT void SaveSnapshot(TControl *Control, const std::string &FileName);

// main() of a demonstration program. Creates the application, then the main
// form through CreateMainForm (which builds it and usually calls Loaded).
// With "--snapshot FILE" (or "--snapshot=FILE") the form gets its start-up
// handlers (OnCreate, OnShow) on the offscreen platform, is saved with
// SaveSnapshot and the program exits with 0; otherwise the form is shown
// and the event loop runs until the form closes. "--help" (or "-h") prints
// the usage and returns 0 without starting anything. Returns the exit
// code: 1 after an error, which is printed on the standard error stream; a
// wrong command line (an unknown option or argument, a missing or unusable
// snapshot name) is found before the form is built.
ZYRPLATFORM_EXPORT int RunApplication(int &argc, char **argv,
                                      const std::function<TCustomForm *()> &CreateMainForm);

// True when the program's arguments ask RunApplication for a snapshot, so
// that a program can bring its form into the state the picture shows.
ZYRPLATFORM_EXPORT bool SnapshotRequested(int argc, char **argv);

} // namespace zyr
