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
#include <cstdlib>
#include <iostream>

#include "platform/ZYP_Application.h"

namespace zyr {

namespace {
// The modal result of a form closed without an answer.
constexpr TModalResult kModalCancel = 2;
} // namespace

// ---- TCustomForm --------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent *AOwner) : TCustomControl(AOwner) {
  FVisible = false;
  setAttribute(Qt::WA_QuitOnClose, false);
  SetBounds(0, 0, 320, 240);
  Screen()->addForm(this);
}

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

void TCustomForm::Release() {
  QPointer<TCustomForm> self(this);
  QueueCall([self] {
    if (self)
      delete self.data();
  });
}

void TCustomForm::SetModalResult(TModalResult Value) {
  FModalResult = Value;
  if (Value != 0 && FModalLoop != nullptr)
    FModalLoop->quit();
}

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

TModalResult TCustomForm::ShowModal() {
  if (isVisible() || FModalLoop != nullptr)
    throw EInvalidOperation("Cannot make a visible window modal");
  FModalResult = 0;
  QEventLoop loop;
  QPointer<TCustomForm> alive(this);
  setWindowModality(Qt::ApplicationModal);
  FModalLoop = &loop;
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

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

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

TApplication *Application() {
  if (gApplication == nullptr) {
    if (QCoreApplication::instance() == nullptr)
      throw Exception("The application object does not exist");
    gApplication = new TApplication();
    qAddPostRoutine(freeApplication);
  }
  return gApplication;
}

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

void SaveSnapshot(TControl *Control, const std::string &FileName) {
  if (Control == nullptr)
    throw EInvalidOperation("No control to take a snapshot of");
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
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  QImageWriter w(&buf, "png");
  if (!w.write(img))
    throw EFCreateError("Cannot create file \"" + FileName + "\". " +
                        w.errorString().toStdString());
  try {
    SaveBytesToFile(FileName, png.constData(), size_t(png.size()));
  } catch (const EInOutError &e) {
    throw EFCreateError(e.Message());
  }
}

namespace {
// Whether the arguments hold "--snapshot FILE" or "--snapshot=FILE" (the
// last one counts); File is empty when the name is missing.
bool snapshotArgument(int argc, char **argv, std::string &File) {
  bool snap = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--snapshot") {
      snap = true;
      File = i + 1 < argc ? argv[i + 1] : "";
      ++i;
    } else if (a.rfind("--snapshot=", 0) == 0) {
      snap = true;
      File = a.substr(11);
    }
  }
  return snap;
}
} // namespace

bool SnapshotRequested(int argc, char **argv) {
  std::string file;
  return snapshotArgument(argc, argv, file);
}

int RunApplication(int &argc, char **argv, const std::function<TCustomForm *()> &CreateMainForm) {
  std::string snapshot;
  const bool snap = snapshotArgument(argc, argv, snapshot);
  if (snap && snapshot.empty()) {
    std::cerr << "--snapshot needs a file name" << std::endl;
    return 1;
  }
  try {
    if (snap)
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    InitApplication(argc, argv, snap);
    QPointer<TCustomForm> form(CreateMainForm ? CreateMainForm() : nullptr);
    if (!form)
      throw Exception("The program has no main form");
    if (Application()->MainForm() == nullptr)
      Application()->SetMainForm(form);
    form->DoCreate();
    if (snap) {
      SaveSnapshot(form, snapshot);
    } else {
      Application()->Run();
    }
    if (form)
      delete form.data();
    return 0;
  } catch (const std::exception &e) {
    std::cerr << e.what() << std::endl;
    return 1;
  }
}

} // namespace zyr
