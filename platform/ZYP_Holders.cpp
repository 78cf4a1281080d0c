// Holder widgets: the component made, named, placed and set through the
// holder; hidden at run time, a framed name in Designer.
#include "platform/ZYP_Holders.h"

#include <QEvent>
#include <QPainter>
#include <QVariant>
#include <exception>
#include <memory>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_PublishedBase.h"

namespace zyr {

namespace {

// The size of a holder in Designer, where it is a box to pick.
constexpr int DesignedWidth = 100;
constexpr int DesignedHeight = 24;

void warn(const QObject *Holder, const char *What, const std::exception &e) {
  qWarning("Component \"%s\" (%s): %s: %s", qPrintable(Holder->objectName()),
           Holder->metaObject()->className(), What, e.what());
}

// The form a widget is on (itself included), nullptr when none is ours.
TCustomForm *formOf(QWidget *W) {
  for (; W != nullptr; W = W->parentWidget())
    if (auto *f = dynamic_cast<TCustomForm *>(W))
      return f;
  return nullptr;
}

} // namespace

TComponentHolder::TComponentHolder(QWidget *Parent, const QMetaObject *Held) : QWidget(Parent) {
  TCustomForm *form = formOf(Parent);
  try {
    FComponent = CreateComponent(Held->className(), form);
  } catch (const std::exception &e) {
    warn(this, "cannot make its component", e);
  }
  FOwned = FComponent != nullptr && form != nullptr;
  FHeld = FComponent != nullptr ? FComponent->QtObject() : nullptr;
  connect(this, &QObject::objectNameChanged, this, [this] { named(); });
  resize(DesignedWidth, DesignedHeight);
  hide();
  placed();
}

TComponentHolder::~TComponentHolder() {
  // The component goes with the holder that stands for it.
  if (!FHeld.isNull())
    delete FComponent;
}

TComponent *TComponentHolder::HeldComponent() const {
  return FHeld.isNull() ? nullptr : FComponent;
}

void TComponentHolder::SetDesigning(bool On) {
  FDesigning = On;
  if (TComponent *c = HeldComponent()) {
    c->SetDesigning(On);
    // Designer's forms own nothing: the holder frees the component.
    if (On && FOwned && c->Owner() != nullptr) {
      c->Owner()->RemoveComponent(c);
      FOwned = false;
    }
  }
  setVisible(On);
}

void TComponentHolder::named() {
  TComponent *c = HeldComponent();
  if (c == nullptr || c->Name() == objectName().toStdString())
    return;
  try {
    c->SetName(objectName().toStdString());
  } catch (const std::exception &e) {
    warn(this, "the name is refused", e);
  }
}

void TComponentHolder::placed() {
  // In the component of the enclosing holder (a menu item in its menu),
  // as the reader places a component in the one whose element holds it.
  TComponent *c = HeldComponent();
  auto *outer = qobject_cast<TComponentHolder *>(parentWidget());
  if (c == nullptr || outer == nullptr || outer->HeldComponent() == nullptr ||
      c->GetParentComponent() == outer->HeldComponent())
    return;
  try {
    c->SetParentComponent(outer->HeldComponent());
  } catch (const std::exception &e) {
    warn(this, "cannot be placed", e);
  }
}

void TComponentHolder::forward(const QByteArray &Name) {
  QObject *held = HeldObject();
  const QVariant v = property(Name.constData());
  if (held == nullptr || !v.isValid() || FForwarding)
    return;
  // Only the component's names: Qt's tools keep values of their own on
  // widgets ("_q_zOrder").
  const int first = QObject::staticMetaObject.propertyCount();
  if (held->metaObject()->indexOfProperty(Name.split('.').first().constData()) < first)
    return;
  // The component's own write: its checks, a path through its settings
  // objects, a reference by name; a refusal is its warning.
  if (published::SetPublished(held, first, Name.constData(), v) < 0)
    held->setProperty(Name.constData(), v);
  FForwarding = true;
  setProperty(Name.constData(), QVariant());
  FForwarding = false;
}

bool TComponentHolder::event(QEvent *e) {
  if (e->type() == QEvent::DynamicPropertyChange)
    forward(static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName());
  else if (e->type() == QEvent::ParentChange)
    placed();
  return QWidget::event(e);
}

void TComponentHolder::paintEvent(QPaintEvent *) {
  if (!FDesigning)
    return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const QObject *held = HeldObject();
  const QString text =
      objectName() + QStringLiteral(": ") +
      QString::fromLatin1(held != nullptr ? held->metaObject()->className() : "").section(
          QStringLiteral("::"), -1);
  p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

} // namespace zyr
