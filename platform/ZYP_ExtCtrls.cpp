/*
 * Wraps Qt widgets as the push button, check box and radio group controls, switches a form's
 * stay-on-top style, and runs the font dialog. Each control installs its Qt widget as the inner
 * widget and turns off the generic click events, so Click is driven only by that widget's own
 * signal. An FSetting flag marks changes made from code, so the signal handlers ignore them. The
 * radio group rebuilds its Qt buttons whenever Items changes and keeps a single tab stop; its
 * event filter handles arrow keys and clicks on the frame.
 */
#include "platform/ZYP_ExtCtrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>

#include "platform/ZYP_Graphics_p.h"

namespace zyr {

namespace {
QString qs(const std::string &s) { return QString::fromUtf8(s.data(), int(s.size())); }

// Runs a handler from a Qt signal: exceptions go to the application.
template <class F> void guarded(TControl *C, F &&f) {
  // Every exception from a handler goes to Application()->HandleException with this control, so
  // none leaves through Qt's signal dispatch.
  try {
    f();
  } catch (...) {
    Application()->HandleException(C);
  }
}
} // namespace

// ---- TButton ----------------------------------------------------------------------------

TButton::TButton(TComponent *AOwner) : TWinControl(AOwner), FButton(new QPushButton()) {
  SetInnerWidget(FButton);
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
  // Clicks come from the Qt button alone (mouse, space, Enter).
  SetClickEvents(false);
  QObject::connect(FButton, &QPushButton::clicked, FButton,
                   [this] { guarded(this, [this] { Click(); }); });
}

// Drops the clicked connection, whose lambda holds this, so it cannot run once this object is
// being destroyed.
TButton::~TButton() { QObject::disconnect(FButton, nullptr, FButton, nullptr); }

void TButton::Click() { TWinControl::Click(); }

void TButton::TextChanged() {
  FButton->setText(qs(Text()));
  TWinControl::TextChanged();
}

// ---- TCheckBox --------------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent *AOwner) : TWinControl(AOwner), FBox(new QCheckBox()) {
  SetInnerWidget(FBox);
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
  // OnClick follows the check mark, not every press and release.
  SetClickEvents(false);
  QObject::connect(FBox, &QCheckBox::toggled, FBox, [this](bool on) {
    // FSetting is true while SetChecked drives the box. A toggle that matches FChecked changes
    // nothing and gives no Click.
    if (FSetting || on == FChecked)
      return;
    FChecked = on;
    guarded(this, [this] { Click(); });
  });
}

TCheckBox::~TCheckBox() { QObject::disconnect(FBox, nullptr, FBox, nullptr); }

// FChecked is stored before setChecked, so the toggled handler returns early and Click runs
// exactly once, here. An unchanged value gives no Click.
void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked)
    return;
  FChecked = Value;
  FSetting = true;
  FBox->setChecked(Value);
  FSetting = false;
  Click();
}

void TCheckBox::TextChanged() {
  FBox->setText(qs(Text()));
  TWinControl::TextChanged();
}

// ---- TRadioGroup ------------------------------------------------------------------------

TRadioGroup::TRadioGroup(TComponent *AOwner)
    : TWinControl(AOwner), FBox(new QGroupBox()), FItems(std::make_unique<TStringList>()) {
  SetInnerWidget(FBox);
  SetBounds(0, 0, 185, 105);
  FItems->OnChange = [this](TObject *) { rebuild(); };
  // The frame's filter catches mouse presses on it; rebuild installs the same filter on each
  // button for the arrow keys.
  FBox->installEventFilter(this);
}

namespace {

// A radio group is one stop of the tab order: its chosen button, or the
// first while none is chosen. The others take the focus by click only.
// The frame passes the focus on to that button (the group's SetFocus).
void setRadioTabStops(QWidget *Frame, const std::vector<QRadioButton *> &Buttons,
                      int32_t Chosen) {
  // A Chosen of -1 with three buttons gives stop 0; a Chosen of 2 gives stop 2.
  const int32_t stop = Chosen >= 0 && Chosen < int32_t(Buttons.size()) ? Chosen : 0;
  for (int32_t i = 0; i < int32_t(Buttons.size()); ++i)
    Buttons[size_t(i)]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
  Frame->setFocusProxy(Buttons.empty() ? nullptr : Buttons[size_t(stop)]);
}

} // namespace

// The window system gives a click straight to the radio button under the
// mouse; input sent to the group's frame (as test input is) reaches it here.
// The arrow keys on a button choose the previous or next one (round the
// ends) and move the focus to it.
bool TRadioGroup::eventFilter(QObject *Watched, QEvent *e) {
  if (e->type() == QEvent::KeyPress && isEnabled()) {
    const auto it = std::find(FButtons.begin(), FButtons.end(), Watched);
    const auto *ke = static_cast<QKeyEvent *>(e);
    const int key = ke->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    // Arrow keys held with Ctrl or Alt fall through to the default handling.
    if (it != FButtons.end() && (back || forward) &&
        (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
      const int32_t n = int32_t(FButtons.size());
      // The position wraps round the ends. With n = 3, Up at index 0 gives (0 + 2) % 3 = 2, and
      // Down at index 2 gives 3 % 3 = 0.
      const int32_t i = (int32_t(it - FButtons.begin()) + (forward ? 1 : n - 1)) % n;
      QRadioButton *b = FButtons[size_t(i)];
      guarded(this, [this, i] { SetItemIndex(i); });
      b->setFocus(Qt::TabFocusReason);
      // Consuming the key keeps the button from handling the same arrow a second time.
      return true;
    }
  }
  if (Watched == FBox && e->type() == QEvent::MouseButtonPress) {
    const auto *me = static_cast<QMouseEvent *>(e);
    if (me->button() == Qt::LeftButton)
      if (auto *b = qobject_cast<QRadioButton *>(FBox->childAt(me->position().toPoint()))) {
        // click() emits clicked, so the choice goes through the button's handler and then
        // SetItemIndex.
        b->click();
        return true;
      }
  }
  return TWinControl::eventFilter(Watched, e);
}

TRadioGroup::~TRadioGroup() {
  // With OnChange cleared, no later change to Items can call rebuild on this object while it is
  // being destroyed.
  FItems->OnChange = nullptr;
  for (QRadioButton *b : FButtons)
    QObject::disconnect(b, nullptr, b, nullptr);
}

void TRadioGroup::rebuild() {
  // The proxy is cleared first so the frame never points at a deleted button.
  FBox->setFocusProxy(nullptr);
  for (QRadioButton *b : FButtons) {
    QObject::disconnect(b, nullptr, b, nullptr);
    delete b;
  }
  FButtons.clear();
  for (int i = 0; i < FItems->Count(); ++i) {
    auto *b = new QRadioButton(qs(FItems->Strings(i)), FBox);
    // Only SetItemIndex keeps the buttons exclusive. Clicking the chosen button unchecks it, and
    // its handler then checks it again without a Click, because the index is unchanged.
    b->setAutoExclusive(false);
    QObject::connect(b, &QRadioButton::clicked, b, [this, i](bool) {
      if (FSetting)
        return;
      guarded(this, [this, i] { SetItemIndex(i); });
    });
    b->installEventFilter(this);
    b->show();
    FButtons.push_back(b);
  }
  // An index past the new item count is dropped to -1.
  if (FItemIndex >= FItems->Count())
    FItemIndex = -1;
  // An index asked for before its item existed is applied once the list reaches it, without a
  // Click. For example, ItemIndex 2 set on an empty list takes effect when a third item is added.
  if (FWantedIndex >= 0 && FWantedIndex < FItems->Count())
    FItemIndex = std::exchange(FWantedIndex, -1);
  FSetting = true;
  for (int i = 0; i < int(FButtons.size()); ++i)
    FButtons[size_t(i)]->setChecked(i == FItemIndex);
  FSetting = false;
  setRadioTabStops(FBox, FButtons, FItemIndex);
  arrange();
}

// Buttons fill the frame's inside column by column, in equal cells.
void TRadioGroup::arrange() {
  const int n = int(FButtons.size());
  if (n == 0)
    return;
  // Example: 5 buttons in 2 columns give 3 rows. Button 3 then sits in column 3 / 3 = 1 and row 3
  // % 3 = 0.
  const int cols = std::min(FColumns, n);
  const int rows = (n + cols - 1) / cols;
  // Leaves room for the frame's title above the buttons.
  const int top = FBox->fontMetrics().height() + 2;
  const int left = 8;
  // The frame fills the control (its own geometry follows later).
  const int w = std::max(1, (width() - 2 * left) / cols);
  const int h = std::max(1, (height() - top - 4) / rows);
  for (int i = 0; i < n; ++i) {
    const int c = i / rows, r = i % rows;
    // A button is at most 20 pixels high and is centred vertically in its cell.
    const int bh = std::min(h, 20);
    FButtons[size_t(i)]->setGeometry(left + c * w, top + r * h + (h - bh) / 2, w, bh);
  }
}

void TRadioGroup::resizeEvent(QResizeEvent *e) {
  TWinControl::resizeEvent(e);
  arrange();
}

void TRadioGroup::qtSetItemIndex(int Value) {
  published::Guard("ItemIndex", [&] {
    SetItemIndex(Value);
    // This has to follow SetItemIndex, because SetItemIndex resets FWantedIndex. It keeps an index
    // beyond the current items for rebuild.
    if (Value >= FItems->Count())
      FWantedIndex = Value;
  });
}

void TRadioGroup::SetItemIndex(int32_t Value) {
  // Any explicit choice cancels a pending wanted index.
  FWantedIndex = -1;
  if (Value < 0 || Value >= FItems->Count())
    Value = -1;
  // Click fires only on a real change, so setting -1 when nothing is chosen is silent.
  const bool changed = Value != FItemIndex;
  FItemIndex = Value;
  FSetting = true;
  for (int i = 0; i < int(FButtons.size()); ++i)
    FButtons[size_t(i)]->setChecked(i == Value);
  FSetting = false;
  setRadioTabStops(FBox, FButtons, Value);
  if (changed)
    Click();
}

void TRadioGroup::SetColumns(int32_t Value) {
  // Keeping at least one column avoids a division by zero in arrange.
  FColumns = std::max(1, Value);
  arrange();
}

TRect TRadioGroup::ItemRect(int32_t Index) const {
  if (Index < 0 || Index >= int(FButtons.size()))
    return TRect(0, 0, 0, 0);
  const QRect g = FButtons[size_t(Index)]->geometry();
  // Maps the button's position from the frame to the control's coordinates; right and bottom are
  // the left and top plus the size.
  const QPoint p = FBox->mapTo(const_cast<TRadioGroup *>(this), g.topLeft());
  return TRect(p.x(), p.y(), p.x() + g.width(), p.y() + g.height());
}

void TRadioGroup::TextChanged() {
  FBox->setTitle(qs(Text()));
  TWinControl::TextChanged();
  arrange();
}

// ---- stay-on-top windows ------------------------------------------------------------------

void SetFormStyle(TCustomForm *Form, TFormStyle Value) {
  if (Form == nullptr)
    return;
  // Changing a window's flags hides it; a shown form is shown again.
  const bool shown = Form->isVisible();
  Form->setWindowFlag(Qt::WindowStaysOnTopHint, Value == fsStayOnTop);
  if (shown)
    Form->show();
}

TFormStyle FormStyle(const TCustomForm *Form) {
  return Form != nullptr && Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? fsStayOnTop
                                                                                     : fsNormal;
}

// ---- TFontDialog ----------------------------------------------------------------------------

std::function<bool(TFontDialog &Dialog)> TFontDialog::Answer;

TFontDialog::TFontDialog(TComponent *AOwner) : TCommonDialog(AOwner) {}
TFontDialog::~TFontDialog() = default;
std::string TFontDialog::ClassName() const { return "TFontDialog"; }

bool TFontDialog::Execute() {
  // An installed Answer decides the result alone, and no Qt dialog is shown.
  if (Answer)
    return Answer(*this);
  const bool noApp = qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr;
  const QString platform = noApp ? QString() : QGuiApplication::platformName();
  // With no widget application, or with the offscreen or minimal platform, no one could answer, so
  // this throws rather than block.
  if (noApp || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
    throw EDialogError("No display to show the font dialog");
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, MakeQFont(FFont), QApplication::activeWindow());
  if (!ok)
    return false;
  FFont.SetName(f.family().toStdString());
  // Qt gives -1 for a font sized in pixels; the current size is then kept.
  if (f.pointSize() > 0)
    FFont.SetSize(f.pointSize());
  // The style is built afresh, so any style the chosen Qt font lacks is removed.
  TFontStyles st;
  if (f.bold())
    st.Include(fsBold);
  if (f.italic())
    st.Include(fsItalic);
  if (f.underline())
    st.Include(fsUnderline);
  if (f.strikeOut())
    st.Include(fsStrikeOut);
  FFont.SetStyle(st);
  return true;
}

} // namespace zyr
