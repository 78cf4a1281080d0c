/*
 * Routes every dialog request through one replaceable TDialogProvider. The free functions and the
 * Execute methods of the common dialogs call DialogProvider(), which returns the installed
 * provider or a function-static Qt one. TOpenDialog splits its filter, hands itself to the
 * provider's FileDialog and applies the result, while the Qt provider reports filter changes back
 * through TypeChanged with a session over the live QFileDialog. gLastDialogError holds the code of
 * the last failed Execute; it is reset at each start and read by CommDlgExtendedError. Each Qt
 * dialog first checks for a real display and throws EDialogError when there is none.
 */
#include "platform/ZYP_Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QBitmap>
#include <QPixmap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <exception>
#include <map>

#include "platform/ZYP_Controls_p.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Menus.h"

namespace zyr {

EDialogError::~EDialogError() = default;
TFileDialogSession::~TFileDialogSession() = default;
TDialogProvider::~TDialogProvider() = default;

namespace {
// Shared by both Execute methods and reset at their start, so a call without error leaves 0.
uint32_t gLastDialogError = 0;
TDialogProvider *gInstalledProvider = nullptr;
} // namespace

// mbHelp and any value not listed give mrNone.
TModalResult ModalResultOfButton(TMsgDlgBtn Button) {
  switch (Button) {
  case mbYes: return mrYes;
  case mbNo: return mrNo;
  case mbOK: return mrOk;
  case mbCancel: return mrCancel;
  case mbAbort: return mrAbort;
  case mbRetry: return mrRetry;
  case mbIgnore: return mrIgnore;
  case mbAll: return mrAll;
  case mbNoToAll: return mrNoToAll;
  case mbYesToAll: return mrYesToAll;
  case mbHelp: return mrNone;
  }
  return mrNone;
}

TModalResult MessageDlg(const std::string &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int32_t HelpCtx) {
  return DialogProvider().MessageDlg(Msg, DlgType, Buttons, HelpCtx);
}

void ShowMessage(const std::string &Msg) { DialogProvider().ShowMessage(Msg); }

void MessageBeep(uint32_t uType) { DialogProvider().MessageBeep(uType); }

uint32_t CommDlgExtendedError() { return gLastDialogError; }

// ---- common dialogs -----------------------------------------------------------

TCommonDialog::TCommonDialog(TComponent *AOwner) : TNonVisualComponent(AOwner) {}
TCommonDialog::~TCommonDialog() = default;
std::string TCommonDialog::ClassName() const { return "TCommonDialog"; }

TOpenDialog::TOpenDialog(TComponent *AOwner) : TCommonDialog(AOwner) {}
TOpenDialog::~TOpenDialog() = default;
std::string TOpenDialog::ClassName() const { return "TOpenDialog"; }

// Splits Filter at each '|' and pairs the pieces as description and mask, dropping an odd trailing
// piece. Example: "Text|*.txt|All|*.*" gives (Text, *.txt) and (All, *.*).
std::vector<std::pair<std::string, std::string>> TOpenDialog::FilterPairs() const {
  std::vector<std::string> tokens;
  if (!FFilter.empty()) {
    size_t start = 0;
    for (;;) {
      const size_t bar = FFilter.find('|', start);
      tokens.push_back(FFilter.substr(start, bar == std::string::npos ? bar : bar - start));
      if (bar == std::string::npos)
        break;
      start = bar + 1;
    }
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t i = 0; i + 1 < tokens.size(); i += 2)
    pairs.emplace_back(tokens[i], tokens[i + 1]);
  return pairs;
}

// FSession is set only while TypeChanged runs OnTypeChange; with no session open, the typed name
// reads as empty and setting it does nothing.
std::string TOpenDialog::TypedFileName() const {
  return FSession != nullptr ? FSession->TypedFileName() : std::string();
}

void TOpenDialog::SetTypedFileName(const std::string &Name) {
  if (FSession != nullptr)
    FSession->SetTypedFileName(Name);
}

// FFilterIndex is updated first, so the handler sees the new 1-based index. The guard restores the
// previous session even when OnTypeChange throws, so FSession never keeps pointing at the caller's
// session after it returns.
void TOpenDialog::TypeChanged(TFileDialogSession &Session, int32_t NewFilterIndex) {
  FFilterIndex = NewFilterIndex;
  struct Guard {
    TFileDialogSession *&slot;
    TFileDialogSession *old;
    ~Guard() { slot = old; }
  } guard{FSession, FSession};
  FSession = &Session;
  if (OnTypeChange)
    OnTypeChange(this);
}

namespace {
// The extension of a file name without the dot; empty when it has none.
std::string extensionOf(const std::string &path) {
  // A dot before the last slash belongs to a directory name. Examples: "/a.b/c" and "/x/.bashrc"
  // give empty, and "/x/f.txt" gives "txt".
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return std::string();
  if (dot == (slash == std::string::npos ? 0 : slash + 1))
    return std::string(); // a hidden file's leading dot is no extension
  return path.substr(dot + 1);
}

// Folds only ASCII letters to lower case; every other byte, including UTF-8 sequences, must match
// exactly.
bool sameTextAscii(const std::string &a, const std::string &b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto low = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (low(a[i]) != low(b[i]))
      return false;
  }
  return true;
}
} // namespace

bool TOpenDialog::Execute() {
  gLastDialogError = 0;
  const TFileDialogResult r = DialogProvider().FileDialog(*this, IsSaveDialog() ? fdSave : fdOpen);
  // A positive filter index is kept even when the dialog is cancelled or fails.
  if (r.FilterIndex > 0)
    FFilterIndex = r.FilterIndex;
  if (r.ErrorCode != 0) {
    gLastDialogError = r.ErrorCode;
    return false;
  }
  if (!r.Accepted || r.Files.empty())
    return false;
  FFiles = r.Files;
  // The extension is added only to names with none that don't end in '/': with DefaultExt "txt",
  // "/x/notes" becomes "/x/notes.txt".
  if (!FDefaultExt.empty())
    for (std::string &f : FFiles)
      if (extensionOf(f).empty() && !f.empty() && f.back() != '/')
        f += "." + FDefaultExt;
  FFileName = FFiles.front();
  // Set when the first name's extension differs from DefaultExt, ignoring ASCII case, and cleared
  // otherwise, including when DefaultExt is empty.
  if (!FDefaultExt.empty() && !sameTextAscii(extensionOf(FFileName), FDefaultExt))
    FOptions.Include(ofExtensionDifferent);
  else
    FOptions.Exclude(ofExtensionDifferent);
  return true;
}

TSaveDialog::TSaveDialog(TComponent *AOwner) : TOpenDialog(AOwner) {}
TSaveDialog::~TSaveDialog() = default;
std::string TSaveDialog::ClassName() const { return "TSaveDialog"; }

TColorDialog::TColorDialog(TComponent *AOwner) : TCommonDialog(AOwner) {}
TColorDialog::~TColorDialog() = default;
std::string TColorDialog::ClassName() const { return "TColorDialog"; }

bool TColorDialog::Execute() {
  gLastDialogError = 0;
  // Works on a copy, so FColor changes only when the provider accepted the dialog and reported no
  // error.
  TColor c = FColor;
  uint32_t error = 0;
  const bool ok = DialogProvider().ColorDialog(*this, c, error);
  gLastDialogError = error;
  if (!ok || error != 0)
    return false;
  FColor = c;
  return true;
}

// ---- the default provider: Qt dialogs ---------------------------------------------

namespace {

// Passing the length keeps embedded zero bytes.
QString qs(const std::string &s) { return QString::fromUtf8(s.data(), int(s.size())); }
std::string ss(const QString &s) { return s.toUtf8().toStdString(); }

// A modal dialog needs a person in front of a display. On the offscreen
// platform (tests, snapshots) it would wait for ever, so it is refused.
void requireDisplay(const char *what, const std::string &text) {
  // Checks for QApplication and not just a core application, because the dialogs are widgets.
  const bool noApp = qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr;
  const QString platform = noApp ? QString() : QGuiApplication::platformName();
  if (noApp || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
    throw EDialogError(std::string("No display to show the ") + what + " \"" + text + "\"");
}

// May be null when no window of this application is active; the dialog is then top-level.
QWidget *dialogParent() { return QApplication::activeWindow(); }

// "*.*" means every file on the original system; Qt's "*" does.
QString qtMask(const std::string &mask) {
  // Masks are separated by ';' and Qt wants spaces, so "*.txt; *.*" becomes "*.txt *".
  QStringList parts;
  for (const QString &m : qs(mask).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString t = m.trimmed();
    parts << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
  }
  return parts.join(QLatin1Char(' '));
}

class QtFileSession final : public TFileDialogSession {
public:
  explicit QtFileSession(QFileDialog &d) : FDialog(d) {}
  // Reads the line edit inside Qt's own dialog by its object name, and falls back to the first
  // selected file when there is no such edit.
  std::string TypedFileName() const override {
    if (auto *edit = FDialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
      return ss(edit->text());
    const QStringList files = FDialog.selectedFiles();
    return files.isEmpty() ? std::string() : ss(files.front());
  }
  void SetTypedFileName(const std::string &Name) override {
    if (auto *edit = FDialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
      edit->setText(qs(Name));
    else
      FDialog.selectFile(qs(Name));
  }

private:
  QFileDialog &FDialog;
};

class QtDialogProvider final : public TDialogProvider {
public:
  TModalResult MessageDlg(const std::string &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                          int32_t) override {
    requireDisplay("message dialog", Msg);
    // DlgType indexes titles and icons directly, so their order must follow TMsgDlgType's values.
    // The help context is ignored.
    static const char *const titles[] = {"Warning", "Error", "Information", "Confirm", ""};
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Information, QMessageBox::Question,
                                              QMessageBox::NoIcon};
    QMessageBox box(dialogParent());
    box.setIcon(icons[DlgType]);
    box.setWindowTitle(DlgType == mtCustom ? QApplication::applicationName()
                                           : QString::fromLatin1(titles[DlgType]));
    box.setText(qs(Msg));
    struct Btn {
      TMsgDlgBtn b;
      const char *text;
      QMessageBox::ButtonRole role;
    };
    // No help system here, so mbHelp shows no button.
    static const Btn all[] = {
        {mbYes, "&Yes", QMessageBox::YesRole},
        {mbNo, "&No", QMessageBox::NoRole},
        {mbOK, "OK", QMessageBox::AcceptRole},
        {mbCancel, "Cancel", QMessageBox::RejectRole},
        {mbAbort, "&Abort", QMessageBox::RejectRole},
        {mbRetry, "&Retry", QMessageBox::AcceptRole},
        {mbIgnore, "&Ignore", QMessageBox::AcceptRole},
        {mbAll, "&All", QMessageBox::YesRole},
        {mbNoToAll, "N&o to All", QMessageBox::NoRole},
        {mbYesToAll, "Yes to &All", QMessageBox::YesRole},
    };
    // Buttons are added in the table's order, not the set's, and the first added becomes the
    // default. Cancel wins as the Escape button over an earlier No: Yes|No|Cancel gives default
    // Yes and Escape Cancel.
    std::map<QAbstractButton *, TModalResult> results;
    QPushButton *first = nullptr;
    QPushButton *escape = nullptr;
    for (const Btn &b : all) {
      if (!Buttons.Contains(b.b))
        continue;
      QPushButton *pb = box.addButton(QString::fromLatin1(b.text), b.role);
      results[pb] = ModalResultOfButton(b.b);
      if (first == nullptr)
        first = pb;
      if (b.b == mbCancel || (b.b == mbNo && escape == nullptr))
        escape = pb;
    }
    if (first == nullptr) // no button asked for: OK
      results[first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole)] = mrOk;
    box.setDefaultButton(first);
    if (escape != nullptr)
      box.setEscapeButton(escape);
    box.exec();
    auto it = results.find(box.clickedButton());
    // Closing the box without a mapped button gives mrCancel.
    return it == results.end() ? mrCancel : it->second;
  }

  void ShowMessage(const std::string &Msg) override {
    requireDisplay("message", Msg);
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), qs(Msg), QMessageBox::Ok,
                    dialogParent());
    box.exec();
  }

  TFileDialogResult FileDialog(TOpenDialog &Dialog, TFileDialogKind Kind) override {
    requireDisplay(Kind == fdSave ? "save dialog" : "open dialog", Dialog.Title());
    TFileDialogResult result;
    QFileDialog d(dialogParent(), qs(Dialog.Title()), qs(Dialog.InitialDir()));
    // Qt's own dialog: the file-type notification and the typed name are
    // reliable there, whatever the desktop.
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    const TOpenOptions opts = Dialog.Options();
    // Save mode prompts before overwriting only with ofOverwritePrompt. In open mode
    // ofAllowMultiSelect wins over ofFileMustExist, and with neither any name may be chosen.
    if (Kind == fdSave) {
      d.setAcceptMode(QFileDialog::AcceptSave);
      d.setFileMode(QFileDialog::AnyFile);
      d.setOption(QFileDialog::DontConfirmOverwrite, !opts.Contains(ofOverwritePrompt));
    } else {
      d.setAcceptMode(QFileDialog::AcceptOpen);
      d.setFileMode(opts.Contains(ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                    : opts.Contains(ofFileMustExist)  ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    }
    if (opts.Contains(ofForceShowHidden))
      d.setFilter(d.filter() | QDir::Hidden);
    if (!Dialog.DefaultExt().empty())
      d.setDefaultSuffix(qs(Dialog.DefaultExt()));
    // Each pair becomes "Description (mask)": ("Text", "*.txt") gives "Text (*.txt)". FilterIndex
    // is 1-based and is ignored when out of range.
    QStringList filters;
    for (const auto &p : Dialog.FilterPairs())
      filters << qs(p.first) + QStringLiteral(" (") + qtMask(p.second) + QStringLiteral(")");
    if (!filters.isEmpty()) {
      d.setNameFilters(filters);
      const int index = Dialog.FilterIndex();
      if (index >= 1 && index <= filters.size())
        d.selectNameFilter(filters[index - 1]);
    }
    if (!Dialog.FileName().empty())
      d.selectFile(qs(Dialog.FileName()));

    QtFileSession session(d);
    std::exception_ptr failure;
    // The 1-based index is found by matching the filter text. Unknown text is ignored, and so is
    // every change after a failure, so no handler runs once one has thrown.
    QObject::connect(&d, &QFileDialog::filterSelected, &d, [&](const QString &f) {
      const int index = int(filters.indexOf(f)) + 1;
      if (index < 1 || failure)
        return;
      try {
        Dialog.TypeChanged(session, index);
      } catch (...) {
        // Exceptions must not cross Qt's event loop: end the dialog and
        // raise it to the caller afterwards.
        failure = std::current_exception();
        d.reject();
      }
    });
    // The rethrow comes after exec returns, so the exception reaches the caller outside Qt's loop
    // and no result is returned.
    const bool accepted = d.exec() == QDialog::Accepted;
    if (failure)
      std::rethrow_exception(failure);
    // The final filter is reported even for a cancelled dialog, and TOpenDialog::Execute keeps it.
    if (!filters.isEmpty())
      result.FilterIndex = int(filters.indexOf(d.selectedNameFilter())) + 1;
    if (accepted) {
      for (const QString &f : d.selectedFiles())
        result.Files.push_back(ss(f));
      result.Accepted = !result.Files.empty();
    }
    return result;
  }

  // The error argument is never written, so TColorDialog::Execute keeps the 0 it started with.
  bool ColorDialog(TColorDialog &Dialog, TColor &Color, uint32_t &) override {
    requireDisplay("colour dialog", std::string());
    // System colours (negative) have no fixed value to start from.
    QColor initial = Qt::white;
    if (Dialog.Color() >= 0) {
      // A non-negative TColor holds red in the low byte, green in the next and blue in the third,
      // so 0x0000FF gives pure red. The result below is packed the same way.
      const uint32_t c = uint32_t(Dialog.Color());
      initial = QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
    const QColor chosen = QColorDialog::getColor(initial, dialogParent());
    // getColor gives an invalid colour on cancel, which returns false.
    if (!chosen.isValid())
      return false;
    Color = TColor(uint32_t(chosen.red()) | (uint32_t(chosen.green()) << 8) |
                   (uint32_t(chosen.blue()) << 16));
    return true;
  }

  // Gives the TMenuItem behind the chosen action, or nullptr when the menu is dismissed or the
  // action maps to no item.
  TMenuItem *PopupMenu(TPopupMenu &Menu, int32_t X, int32_t Y) override {
    requireDisplay("popup menu", Menu.Name());
    QMenu menu;
    std::map<QAction *, TMenuItem *> items;
    build(menu, *Menu.Items(), items);
    QAction *picked = menu.exec(QPoint(X, Y));
    auto it = items.find(picked);
    return it == items.end() ? nullptr : it->second;
  }

  void MessageBeep(uint32_t) override {
    // Beeps only under a widget application and is silent otherwise; the type is ignored.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr)
      QApplication::beep();
  }

private:
  // A menu glyph; a transparent bitmap leaves its transparent colour out.
  static QIcon glyphIcon(TBitmap &Glyph) {
    QPixmap pm = QPixmap::fromImage(*Glyph.Image());
    // Pixels of the transparent colour are masked out of the glyph.
    if (Glyph.Transparent())
      pm.setMask(pm.createMaskFromColor(QtColor(Glyph.TransparentColor()), Qt::MaskInColor));
    return QIcon(pm);
  }
  // Recursive: hidden items are skipped and lines become separators. Items with children become
  // submenus, and the rest become actions recorded in items for PopupMenu's lookup. Radio items
  // share one QActionGroup per GroupIndex within each menu level, which makes them exclusive; the
  // menu owns the groups.
  static void build(QMenu &menu, TMenuItem &parent, std::map<QAction *, TMenuItem *> &items) {
    std::map<uint8_t, QActionGroup *> groups;
    for (int i = 0; i < parent.Count(); ++i) {
      TMenuItem *item = parent.Items(i);
      if (!item->Visible())
        continue;
      if (item->IsLine()) {
        menu.addSeparator();
        continue;
      }
      if (item->Count() > 0) {
        QMenu *sub = menu.addMenu(qs(item->Caption()));
        sub->setEnabled(item->Enabled());
        if (item->HasBitmap())
          sub->setIcon(glyphIcon(*item->Bitmap()));
        build(*sub, *item, items);
        continue;
      }
      QAction *a = menu.addAction(qs(item->Caption()));
      a->setEnabled(item->Enabled());
      if (item->HasBitmap())
        a->setIcon(glyphIcon(*item->Bitmap()));
      // A radio item is made checkable even when unchecked, so it can join its exclusive group.
      if (item->Checked() || item->RadioItem()) {
        a->setCheckable(true);
        a->setChecked(item->Checked());
      }
      if (item->RadioItem()) {
        QActionGroup *&g = groups[item->GroupIndex()];
        if (g == nullptr)
          g = new QActionGroup(&menu);
        g->addAction(a);
      }
      items[a] = item;
    }
  }
};

} // namespace

// The Qt provider is built on first use. An installed provider takes precedence until
// SetDialogProvider(nullptr).
TDialogProvider &DialogProvider() {
  static QtDialogProvider qtProvider;
  return gInstalledProvider != nullptr ? *gInstalledProvider : qtProvider;
}

// Returns the provider installed before, or nullptr when the Qt one was in use, so a caller can
// put it back.
TDialogProvider *SetDialogProvider(TDialogProvider *Provider) {
  TDialogProvider *old = gInstalledProvider;
  gInstalledProvider = Provider;
  return old;
}

} // namespace zyr
