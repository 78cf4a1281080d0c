/*
 * Forms and the application object on Qt widgets. A form starts hidden and is positioned the first
 * time its window is shown. Its window's close button goes through Close. ShowModal runs a nested
 * event loop that SetModalResult, Close and TApplication::Terminate end through FModalLoop. The
 * application object is created on first use once the Qt application exists and is freed by a Qt
 * post routine; it runs the main loop, calls OnIdle before the loop waits, and reports exceptions.
 * RunApplication reads the command line, starts Qt, creates the main form, and then either runs
 * the program or saves a snapshot of the form.
 */
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SafeSave.h"

#include "platform/ZYP_Dialogs.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QImage>
#include <QBuffer>
#include <QImageWriter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/ZYP_Application.h"
#include "platform/ZYP_Controls_p.h"

namespace zyr {

namespace {
// The modal result of a form closed without an answer.
constexpr TModalResult kModalCancel = 2;
} // namespace

// ---- TCustomForm --------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent *AOwner) : TCustomControl(AOwner) {
  // Forms start hidden. Closing a window does not quit Qt; the program ends through
  // TApplication::Terminate. The form is entered in Screen's list, which Terminate walks.
  FVisible = false;
  setAttribute(Qt::WA_QuitOnClose, false);
  SetBounds(0, 0, 320, 240);
  Screen()->addForm(this);
}

// csDestroying is set before OnDestroy so handlers can see it. An exception from OnDestroy is
// reported rather than thrown out of the destructor. A running modal loop is ended so ShowModal
// can return.
TCustomForm::~TCustomForm() {
  FComponentState.Include(csDestroying);
  if (OnDestroy) {
    try {
      OnDestroy(this);
    } catch (...) {
      Application()->HandleException(this);
    }
  }
  if (FModalLoop != nullptr)
    FModalLoop->quit();
  if (Application()->FMainForm == this)
    Application()->FMainForm = nullptr;
  Screen()->removeForm(this);
}

// Controls come first. Only when the form itself is the root are its non-control components
// without a parent component (timers, dialogs, top-level menus) added; items with a parent
// component come under that parent.
void TCustomForm::GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) {
  TWinControl::GetChildren(Proc, Root);
  if (Root != this)
    return;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent *c = Components(i);
    if (dynamic_cast<TControl *>(c) == nullptr && c->GetParentComponent() == nullptr)
      Proc(c);
  }
}

// DoCreate runs OnCreate once (FCreated), so RunApplication calling DoCreate again after a form
// was loaded does not repeat it.
void TCustomForm::Loaded() {
  TCustomControl::Loaded();
  DoCreate();
}

void TCustomForm::DoCreate() {
  if (FCreated)
    return;
  FCreated = true;
  if (OnCreate)
    OnCreate(this);
}

void TCustomForm::Paint() {
  if (OnPaint)
    OnPaint(this);
}

void TCustomForm::TextChanged() {
  setWindowTitle(QString::fromStdString(Text()));
  TCustomControl::TextChanged();
}

void TCustomForm::Show() {
  SetVisible(true);
  // The offscreen platform has no stacking or activation to ask for.
  if (isWindow() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
    raise();
    activateWindow();
  }
}

// A top-level window is positioned once, on its first showing, before it appears. Nothing is done
// when the flag and the widget already agree.
void TCustomForm::SetVisible(bool Value) {
  if (Value && !FPositioned && isWindow()) {
    FPositioned = true;
    applyPosition();
  }
  if (Value == FVisible && Value == isVisible())
    return;
  FVisible = Value;
  QWidget::setVisible(Value);
}

// Spontaneous show and hide events come from the window system (e.g. a minimised window restored);
// only those the program causes call OnShow and OnHide.
void TCustomForm::showEvent(QShowEvent *e) {
  TCustomControl::showEvent(e);
  if (!e->spontaneous())
    DoShow();
}

void TCustomForm::hideEvent(QHideEvent *e) {
  TCustomControl::hideEvent(e);
  if (!e->spontaneous())
    DoHide();
}

void TCustomForm::DoShow() {
  if (OnShow)
    OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide)
    OnHide(this);
}

void TCustomForm::DoClose(TCloseAction &Action) {
  if (OnClose)
    OnClose(this, Action);
}

bool TCustomForm::CloseQuery() {
  bool can = true;
  if (OnCloseQuery)
    OnCloseQuery(this, can);
  return can;
}

// While the form is modal, Close only answers Cancel; ShowModal's loop then asks CloseQuery and
// OnClose through closeModal. The main form hides and ends the program for every action but
// caNone. caFree hides the form and frees it later.
void TCustomForm::Close() {
  if (FModalLoop != nullptr) {
    SetModalResult(kModalCancel);
    return;
  }
  if (!CloseQuery())
    return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone)
    return;
  if (Application()->MainForm() == this) {
    Hide();
    Application()->Terminate();
  } else if (action == caHide) {
    Hide();
  } else if (action == caMinimize) {
    showMinimized();
  } else {
    Hide();
    Release();
  }
}

// FClosing makes a close event that arrives while Close is running do nothing. It is reset before
// an exception is passed on, so later closes still work.
void TCustomForm::closeEvent(QCloseEvent *e) {
  // Closing the window (its close button) goes through Close, which hides
  // or frees the form itself.
  e->ignore();
  if (FClosing)
    return;
  FClosing = true;
  try {
    Close();
  } catch (...) {
    FClosing = false;
    throw;
  }
  FClosing = false;
}

// The form is deleted from the event loop later, so a handler running on it can finish first. If
// the form was destroyed in between, the QPointer is null and nothing happens.
void TCustomForm::Release() {
  QPointer<TCustomForm> self(this);
  QueueCall([self] {
    if (self)
      delete self.data();
  });
}

// 0 means no answer yet; any other value ends a running modal loop.
void TCustomForm::SetModalResult(TModalResult Value) {
  FModalResult = Value;
  if (Value != 0 && FModalLoop != nullptr)
    FModalLoop->quit();
}

// Returns false, with the result cleared, when CloseQuery refuses or OnClose answers caNone, so
// ShowModal waits again. caFree frees the form later; hiding is left to ShowModal.
bool TCustomForm::closeModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action == caNone) {
    FModalResult = 0;
    return false;
  }
  if (action == caFree)
    Release();
  return true;
}

// A button setting ModalResult 1 ends loop.exec(); closeModal agrees and 1 is returned. If
// OnCloseQuery refuses, the result goes back to 0 and the loop runs again. A result set before the
// loop starts (e.g. in OnShow) skips exec. After Terminate the result is Cancel, and the loop ends
// even if closeModal refuses. If the form is destroyed while the loop runs, Cancel is returned.
TModalResult TCustomForm::ShowModal() {
  if (isVisible() || FModalLoop != nullptr)
    throw EInvalidOperation("Cannot make a visible window modal");
  FModalResult = 0;
  QEventLoop loop;
  QPointer<TCustomForm> alive(this);
  setWindowModality(Qt::ApplicationModal);
  FModalLoop = &loop;
  // Runs on every way out, exceptions included; if the form is already gone it does nothing.
  struct Restore {
    QPointer<TCustomForm> &f;
    ~Restore() {
      if (f) {
        f->FModalLoop = nullptr;
        f->Hide();
        f->setWindowModality(Qt::NonModal);
      }
    }
  } restore{alive};
  Show();
  for (;;) {
    if (alive && FModalResult == 0 && !Application()->Terminated())
      loop.exec();
    if (!alive)
      return kModalCancel;
    if (Application()->Terminated() && FModalResult == 0)
      FModalResult = kModalCancel;
    if (FModalResult != 0 && closeModal())
      break;
    if (Application()->Terminated()) {
      FModalResult = kModalCancel;
      break;
    }
  }
  return FModalResult;
}

void TCustomForm::SetPosition(TPosition Value) {
  FPosition = Value;
  if (isVisible())
    applyPosition();
}

// Only the centring positions move the form; the others keep its bounds. It is centred on the main
// or owner form when that is another visible form, otherwise on the primary screen's available
// area. For example, an area of 0,0 1920x1040 and a 320x240 form give 800,400.
void TCustomForm::applyPosition() {
  QRect area;
  const TCustomForm *center = nullptr;
  switch (FPosition) {
  case poScreenCenter:
  case poDesktopCenter: break;
  case poMainFormCenter: center = Application()->MainForm(); break;
  case poOwnerFormCenter: center = dynamic_cast<TCustomForm *>(Owner()); break;
  default: return;
  }
  if (center != nullptr && center != this && center->isVisible()) {
    area = center->geometry();
  } else if (const QScreen *s = QGuiApplication::primaryScreen()) {
    area = s->availableGeometry();
  } else {
    return;
  }
  SetBounds(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2,
            Width(), Height());
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle)
    return;
  FBorderStyle = Value;
  applyBorderStyle();
}

// Only top-level windows take flags. Qt hides a widget when its window flags change, so a visible
// form is shown again.
void TCustomForm::applyBorderStyle() {
  if (!isWindow())
    return;
  const bool wasVisible = isVisible();
  Qt::WindowFlags f = Qt::Window;
  switch (FBorderStyle) {
  case bsNone: f |= Qt::FramelessWindowHint; break;
  case bsSingle: f |= Qt::MSWindowsFixedSizeDialogHint; break;
  case bsDialog: f = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
  case bsToolWindow:
  case bsSizeToolWin: f = Qt::Tool; break;
  default: break;
  }
  setWindowFlags(f);
  if (wasVisible)
    QWidget::setVisible(true);
}

bool TCustomForm::Active() const { return isActiveWindow(); }

// Walks up from the focused widget and returns the nearest TWinControl below the form.
TWinControl *TCustomForm::ActiveControl() const {
  for (QWidget *w = focusWidget(); w != nullptr && w != this; w = w->parentWidget())
    if (auto *c = dynamic_cast<TWinControl *>(w))
      return c;
  return nullptr;
}

void TCustomForm::SetActiveControl(TWinControl *Value) {
  if (Value != nullptr)
    Value->SetFocus();
}

TForm::TForm(TComponent *AOwner) : TCustomForm(AOwner) {}
TForm::~TForm() = default;

// ---- TApplication ------------------------------------------------------------------------

std::function<void(const std::string &)> TApplication::ShowMessageHook;

TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() = default;

void TApplication::ProcessMessages() {
  // Qt cannot paint a window while it paints one: events handled in the
  // middle of a control's paint event would repaint the window under it and
  // leave the picture being drawn (or grabbed) empty.
  if (InToolkitPaint())
    return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The idle hook is connected once. aboutToBlock fires each time the loop is about to wait. The
// loop is skipped when Terminate came first (e.g. from OnCreate).
void TApplication::Run() {
  if (!FIdleHooked) {
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance()) {
      QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, qApp, [this] { idle(); });
      FIdleHooked = true;
    }
  }
  if (FMainForm != nullptr && !FMainForm->Visible())
    FMainForm->Show();
  if (!FTerminated)
    QApplication::exec();
}

// When OnIdle leaves done false, waking the dispatcher stops it from waiting, so OnIdle is called
// again on the next pass.
void TApplication::idle() {
  if (!OnIdle)
    return;
  bool done = true;
  try {
    OnIdle(this, done);
  } catch (...) {
    HandleException(this);
  }
  if (!done)
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance())
      d->wakeUp();
}

// Ends the main loop and every form's modal loop; each ShowModal then sees Terminated and returns
// Cancel.
void TApplication::Terminate() {
  FTerminated = true;
  QCoreApplication::quit();
  for (int32_t i = 0; i < Screen()->FormCount(); ++i)
    if (TCustomForm *f = Screen()->Forms(i); f->FModalLoop != nullptr)
      f->FModalLoop->quit();
}

void TApplication::SetMainForm(TCustomForm *Value) { FMainForm = Value; }

void TApplication::SetTitle(const std::string &Value) {
  FTitle = Value;
  QGuiApplication::setApplicationDisplayName(QString::fromStdString(Value));
}

// Must be called inside a catch handler: it rethrows the current exception to tell a
// std::exception from anything else.
void TApplication::HandleException(TObject *Sender) {
  try {
    try {
      throw;
    } catch (const std::exception &e) {
      if (OnException)
        OnException(Sender, e);
      else
        ShowException(e);
    } catch (...) {
      const Exception e("Unknown exception");
      if (OnException)
        OnException(Sender, e);
      else
        ShowException(e);
    }
  } catch (const std::exception &e) {
    // A failing handler must not take the event loop down.
    std::cerr << e.what() << std::endl;
  } catch (...) {
    std::cerr << "Unknown exception" << std::endl;
  }
}

// An Exception's Message is preferred to what(). "Cannot open file" becomes "Cannot open file.".
// The hook replaces the dialog.
void TApplication::ShowException(const std::exception &E) {
  std::string msg = E.what();
  if (const auto *x = dynamic_cast<const Exception *>(&E))
    msg = x->Message();
  // The message box shows a sentence.
  if (!msg.empty() && msg.back() != '.')
    msg += '.';
  if (ShowMessageHook) {
    ShowMessageHook(msg);
    return;
  }
  try {
    MessageDlg(msg, mtError, TMsgDlgButtons{mbOK}, 0);
  } catch (...) { // no dialog to be had (offscreen, refused): say it here
    std::cerr << msg << std::endl;
  }
}

namespace {
TApplication *gApplication = nullptr;
void freeApplication() {
  delete gApplication;
  gApplication = nullptr;
}
} // namespace

// Created on first use, and only once a Qt application exists. It is freed when Qt runs its post
// routines as the application object is destroyed.
TApplication *Application() {
  if (gApplication == nullptr) {
    if (QCoreApplication::instance() == nullptr)
      throw Exception("The application object does not exist");
    gApplication = new TApplication();
    qAddPostRoutine(freeApplication);
  }
  return gApplication;
}

// An empty call, or one made with no Qt application, is dropped. Otherwise it runs on a later pass
// of the event loop, and its exceptions are reported through HandleException.
void QueueCall(std::function<void()> Proc) {
  if (!Proc || QCoreApplication::instance() == nullptr)
    return;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [p = std::move(Proc)] {
        try {
          p();
        } catch (...) {
          Application()->HandleException(nullptr);
        }
      },
      Qt::QueuedConnection);
}

// ---- snapshots and start-up ------------------------------------------------------------------

namespace {
// The picture format a snapshot's file name asks for by its extension
// (letter case aside): "png", "jpeg" or "bmp"; empty for any other name.
const char *snapshotFormat(const std::string &FileName) {
  // Only a dot after the last slash starts an extension: "dir.v2/shot" has none and gives "",
  // while "Shot.JPG" gives "jpeg".
  const size_t dot = FileName.rfind('.');
  const size_t slash = FileName.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return "";
  std::string ext = FileName.substr(dot + 1);
  for (char &ch : ext)
    ch = char(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == "png")
    return "png";
  if (ext == "jpg" || ext == "jpeg")
    return "jpeg";
  if (ext == "bmp")
    return "bmp";
  return "";
}

void checkSnapshotName(const std::string &FileName) {
  if (*snapshotFormat(FileName) == '\0')
    throw EFCreateError("Cannot create file \"" + FileName +
                        "\". A snapshot is a .png, .jpg, .jpeg or .bmp file");
}
} // namespace

// A hidden window is shown so grab paints it, and pending events are handled first so layout and
// painting are up to date.
void SaveSnapshot(TControl *Control, const std::string &FileName) {
  if (Control == nullptr)
    throw EInvalidOperation("No control to take a snapshot of");
  checkSnapshotName(FileName);
  if (Control->isWindow() && !Control->isVisible()) {
    if (auto *f = dynamic_cast<TCustomForm *>(Control))
      f->Show();
    else
      Control->show();
  }
  Application()->ProcessMessages();
  const QImage img = Control->grab().toImage();
  // Encoded in memory, then saved in one step: every write and close error
  // of the file reaches the caller, and a failure leaves the earlier file.
  QByteArray data;
  QBuffer buf(&data);
  buf.open(QIODevice::WriteOnly);
  const char *format = snapshotFormat(FileName);
  QImageWriter w(&buf, format);
  if (std::strcmp(format, "jpeg") == 0)
    w.setQuality(90);
  if (!w.write(img))
    throw EFCreateError("Cannot create file \"" + FileName + "\". " +
                        w.errorString().toStdString());
  try {
    SaveBytesToFile(FileName, data.constData(), size_t(data.size()));
  } catch (const EInOutError &e) {
    throw EFCreateError(e.Message());
  }
}

namespace {
// The program's command line: "--snapshot FILE" or "--snapshot=FILE" (the
// last one counts; File is empty when the name is missing), "--help" or
// "-h", and everything else (an option or an argument no demo takes).
struct TCommandLine {
  bool Snapshot = false;
  std::string File;
  bool Help = false;
  std::vector<std::string> Unknown;
};

// "--snapshot" takes the next argument as the file name whatever it is: "--snapshot --help" names
// a file "--help". 11 is the length of "--snapshot=".
TCommandLine parseCommandLine(int argc, char **argv) {
  TCommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--snapshot") {
      cl.Snapshot = true;
      cl.File = i + 1 < argc ? argv[i + 1] : "";
      ++i;
    } else if (a.rfind("--snapshot=", 0) == 0) {
      cl.Snapshot = true;
      cl.File = a.substr(11);
    } else if (a == "--help" || a == "-h") {
      cl.Help = true;
    } else {
      cl.Unknown.push_back(a);
    }
  }
  return cl;
}

std::string programName(char **argv) {
  const std::string path = argv != nullptr && argv[0] != nullptr ? argv[0] : "program";
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void printUsage(std::ostream &Out, const std::string &Program) {
  Out << "usage: " << Program << " [--snapshot FILE] [--help]\n"
      << "  (no option)      opens the program's window\n"
      << "  --snapshot FILE  renders the window into FILE and exits, no display needed;\n"
      << "                   the format follows the extension: .png, .jpg/.jpeg or .bmp\n"
      << "  --help, -h       prints this text\n"
      << "Qt's own options (-platform, -style, ...) are taken as well.\n";
}
} // namespace

bool SnapshotRequested(int argc, char **argv) { return parseCommandLine(argc, argv).Snapshot; }

// argv is read twice. The first read, before Qt starts, decides help and snapshot, because the
// offscreen platform must be chosen before the application is created and a bad snapshot name
// fails without starting Qt. The second read runs on what Qt left in argv.
int RunApplication(int &argc, char **argv, const std::function<TCustomForm *()> &CreateMainForm) {
  const std::string program = programName(argv);
  const TCommandLine early = parseCommandLine(argc, argv);
  if (early.Help) {
    printUsage(std::cout, program);
    return 0;
  }
  if (early.Snapshot && early.File.empty()) {
    std::cerr << program << ": --snapshot needs a file name" << std::endl;
    return 1;
  }
  try {
    if (early.Snapshot) {
      checkSnapshotName(early.File);
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    InitApplication(argc, argv, early.Snapshot);
  } catch (const std::exception &e) {
    std::cerr << program << ": " << e.what() << std::endl;
    return 1;
  }
  // The application took its own options (-platform, -style, ...) out of
  // argv; what is left besides ours is a mistake of the caller's.
  const TCommandLine cl = parseCommandLine(argc, argv);
  if (!cl.Unknown.empty()) {
    const std::string &a = cl.Unknown.front();
    // A lone "-" counts as an argument, not as an option.
    std::cerr << program << ": " << (a.size() > 1 && a[0] == '-' ? "unknown option" : "unexpected argument")
              << " \"" << a << "\"\n";
    printUsage(std::cerr, program);
    return 1;
  }
  try {
    // A QPointer, so a main form freed during Run is not deleted twice. A main form the program
    // already set is kept.
    QPointer<TCustomForm> form(CreateMainForm ? CreateMainForm() : nullptr);
    if (!form)
      throw Exception("The program has no main form");
    if (Application()->MainForm() == nullptr)
      Application()->SetMainForm(form);
    form->DoCreate();
    if (cl.Snapshot) {
      SaveSnapshot(form, cl.File);
    } else {
      Application()->Run();
    }
    if (form)
      delete form.data();
    return 0;
  } catch (const std::exception &e) {
    std::cerr << program << ": " << e.what() << std::endl;
    return 1;
  }
}

} // namespace zyr
