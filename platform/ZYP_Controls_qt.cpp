// The Qt side of controls: the event entry point, Qt code's changes of
// shown, enabled, tooltip, font and palette state, the first place on screen, move
// and resize events, size hints and policies for Qt layouts, and the Qt
// widget inside a native control.
#include "platform/ZYP_Controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics_p.h"
#include "platform/ZYP_Published_p.h"

namespace zyr {

// ---- Qt events --------------------------------------------------------------------------

namespace {
// A value set through a QObject pointer under a path of a settings object
// ("Scale1X.Caption", as QUiLoader and uic set what Designer saved)
// becomes a dynamic property first: it is written to the path and the
// dynamic property removed (also when refused: the warning says so).
// QObject::setProperty answers false there, as Qt does for every dynamic
// property, whether the path was taken or not; the control's own
// setProperty writes a path directly and answers which.
void takeSettingsPath(QWidget *Control, const QByteArray &Name) {
  if (!Name.contains('.'))
    return;
  const QVariant v = Control->property(Name.constData());
  if (!v.isValid() || published::WriteByName(Control, QWidget::staticMetaObject.propertyCount(),
                                             Name.constData(), v) < 0)
    return;
  Control->setProperty(Name.constData(), QVariant());
}
} // namespace

bool TControl::event(QEvent *e) {
  try {
    if (e->type() == QEvent::DynamicPropertyChange)
      takeSettingsPath(this, static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName());
    if (syncToolkitState(e))
      return QWidget::event(e);
    if (inheritedEvent(e))
      return true;
    switch (e->type()) {
    case QEvent::ParentChange:
      parentChanged();
      if (parentWidget() != nullptr)
        handleCreated();
      break;
    case QEvent::Show:
      published::ReferencesDue(this);
      handleCreated();
      break;
    case QEvent::ScreenChangeInternal:
      // Another screen may have another pixel ratio: the image is made
      // anew at the next paint.
      if (HasImage())
        Invalidate();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // A control disabled by itself or a parent takes no input (Qt drops
      // it there too; events sent straight to the widget stop here).
      if (!isEnabled() && e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
        break;
      if (handleInput(e))
        return true;
      break;
    default: break;
    }
    return QWidget::event(e);
  } catch (...) {
    // Qt's event loop cannot carry exceptions: report them as the
    // application does for every event handler.
    Application()->HandleException(this);
    return true;
  }
}

// Qt code changed what the control's properties keep (an explicit show or
// hide, enabling, a tooltip): the properties follow it. False when e is no
// such change.
bool TControl::syncToolkitState(QEvent *e) {
  switch (e->type()) {
  case QEvent::ShowToParent:
  case QEvent::HideToParent: {
    const bool v = e->type() == QEvent::ShowToParent;
    if (v != FVisible && !FReparenting) {
      FVisible = v;
      visibilityChanged();
    }
    return true;
  }
  case QEvent::EnabledChange: {
    // Only the control's own state; a disabled parent leaves Enabled true.
    const bool own = !testAttribute(Qt::WA_ForceDisabled);
    if (own != FEnabled) {
      FEnabled = own;
      EnabledChanged();
    }
    return true;
  }
  case QEvent::ToolTipChange:
    if (!FApplyingHint)
      FHint = toolTip().toStdString();
    return true;
  case QEvent::FontChange:
    if (!FApplyingFont)
      qtFontChanged();
    return true;
  case QEvent::PaletteChange:
  case QEvent::StyleChange: StyleChanged(); return true;
  default: return false;
  }
}

void TControl::handleCreated() {
  if (FHandleCreated || ComponentState().Contains(csDestroying))
    return;
  FHandleCreated = true;
  HandleCreated();
}

bool TControl::HandleAllocated() const {
  return parentWidget() != nullptr || testAttribute(Qt::WA_WState_Created);
}

void TControl::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  toolkitGeometry(false);
}

void TControl::moveEvent(QMoveEvent *e) {
  QWidget::moveEvent(e);
  toolkitGeometry(true);
}

// ---- size hints for Qt layouts ----------------------------------------------------------

QSize TControl::sizeHint() const {
  return FDesignSize.isValid() ? FDesignSize : QWidget::sizeHint();
}

QSize TControl::minimumSizeHint() const {
  const QSize design = sizeHint();
  QSize m = FMinDrawSize;
  if (!m.isValid()) {
    switch (FSizeKind) {
    case skOneLine: m = QSize(40, design.height()); break;
    case skDrawing: m = QSize(80, 60); break;
    default:
      if (!FImage) // drawn by Qt: Qt's answer
        return QWidget::minimumSizeHint();
      m = QSize(40, 20);
      break;
    }
  }
  return design.isValid() ? m.boundedTo(design) : m;
}

void TControl::SetSizeKind(TSizeKind Kind) {
  FSizeKind = Kind;
  switch (Kind) {
  case skOneLine: setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); break;
  case skDrawing: setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); break;
  default: setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); break;
  }
  updateGeometry();
}

void TControl::SetMinimumDrawSize(int32_t AWidth, int32_t AHeight) {
  FMinDrawSize = QSize(std::max(0, AWidth), std::max(0, AHeight));
  updateGeometry();
}

QSize TWinControl::sizeHint() const {
  if (FInner == nullptr)
    return TControl::sizeHint();
  if (!FDesignSize.isValid())
    return FInner->sizeHint();
  // Design sizes are laid out for 12-pixel text: a one-line control (an
  // edit, a combo box) or a Qt widget of one height (a button, a check box)
  // with a larger font is as much taller as the font's line is, and at
  // least as tall as its Qt widget asks.
  QSize s = TControl::sizeHint();
  if (SizeKind() == skOneLine || FInner->sizePolicy().verticalPolicy() == QSizePolicy::Fixed) {
    QFont f = MakeQFont(*Font());
    const int line = QFontMetrics(f).height();
    f.setPixelSize(12);
    const int growth = line - QFontMetrics(f).height();
    if (growth > 0)
      s.setHeight(std::max(s.height() + growth, FInner->sizeHint().height()));
  }
  return s;
}

QSize TWinControl::minimumSizeHint() const {
  if (FInner != nullptr && SizeKind() == skFree)
    return FInner->minimumSizeHint().boundedTo(sizeHint());
  return TControl::minimumSizeHint();
}

// ---- the inner widget of native controls ------------------------------------------------

void TWinControl::SetInnerWidget(QWidget *W) {
  FInner = W;
  W->setParent(this);
  W->setGeometry(rect());
  W->installEventFilter(this);
  W->setMouseTracking(true);
  setFocusProxy(W);
  W->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::ClickFocus);
  applyInnerFont();
  W->show();
  ApplyNativeColor();
}

void TWinControl::resizeEvent(QResizeEvent *e) {
  if (FInner != nullptr)
    FInner->setGeometry(rect());
  TControl::resizeEvent(e);
}

} // namespace zyr
