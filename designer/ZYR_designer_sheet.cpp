// The property sheet of a ZyrKit control in Designer: its settings
// objects' properties by path, references by name, Visible as designed.
#include "designer/ZYR_designer_sheet.h"
#include "designer/ZYR_designer_saved.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QWidget>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>
#include <QtDesigner/private/qdesigner_utils_p.h>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Holders.h"
#include "platform/ZYP_Published.h"

namespace zyr::designer {

namespace {

using qdesigner_internal::DesignerMetaEnum;
using qdesigner_internal::PropertySheetEnumValue;
using qdesigner_internal::PropertySheetFlagValue;
using qdesigner_internal::PropertySheetStringListValue;
using qdesigner_internal::PropertySheetStringValue;

// Settings objects hold settings objects; deeper than this is not followed.
constexpr int MaxNesting = 8;

// Where a path leads: the object or settings object holding the last
// property, and that property.
struct TPlace {
  QObject *Object = nullptr;
  void *Gadget = nullptr;
  QMetaProperty Property;
};

bool locate(QObject *Root, const QStringList &Path, TPlace &At) {
  QObject *object = Root;
  void *gadget = nullptr;
  const QMetaObject *meta = Root->metaObject();
  for (int i = 0; i < Path.size(); ++i) {
    const int idx = meta->indexOfProperty(Path[i].toLatin1().constData());
    if (idx < 0)
      return false;
    const QMetaProperty p = meta->property(idx);
    if (i + 1 == Path.size()) {
      At = {object, gadget, p};
      return true;
    }
    if (!SettingsObject(p))
      return false;
    const QVariant v = object != nullptr ? p.read(object) : p.readOnGadget(gadget);
    void *inner = v.isValid() ? *reinterpret_cast<void *const *>(v.constData()) : nullptr;
    if (inner == nullptr)
      return false;
    meta = p.metaType().metaObject();
    object = nullptr;
    gadget = inner;
  }
  return false;
}

QVariant readAt(const TPlace &At) {
  return At.Object != nullptr ? At.Property.read(At.Object) : At.Property.readOnGadget(At.Gadget);
}

// Runs a write of a value Designer hands over; a value the setter
// refuses (raised, or handed to the failure sink) is a warning and a
// false result, never an exception in Designer.
bool guarded(const QString &What, const std::function<bool()> &Write) {
  std::string refused;
  published::TFailureSink sink = [&refused](const char *, const std::string &Message) {
    refused = Message;
  };
  published::TFailureSink *old = published::SetFailureSink(&sink);
  bool ok = false;
  try {
    ok = Write();
  } catch (const std::exception &e) {
    refused = e.what();
  } catch (...) {
    refused = "the value is refused";
  }
  published::SetFailureSink(old);
  if (!refused.empty()) {
    qWarning("ZyrKit: %s: %s", qPrintable(What), refused.c_str());
    return false;
  }
  if (!ok)
    qWarning("ZyrKit: %s takes no such value", qPrintable(What));
  return ok;
}

DesignerMetaEnum designerEnum(const QMetaEnum &E) {
  DesignerMetaEnum r(QString::fromLatin1(E.name()), QString::fromLatin1(E.scope()),
                     QStringLiteral("::"));
  for (int k = 0; k < E.keyCount(); ++k)
    r.addKey(E.value(k), QString::fromLatin1(E.key(k)));
  return r;
}

// The value inside Designer's wrappers (enumeration values, translatable
// texts and lists as Designer reads them from a document).
QVariant plain(const QVariant &V) {
  const int t = V.userType();
  if (t == qMetaTypeId<PropertySheetEnumValue>())
    return qvariant_cast<PropertySheetEnumValue>(V).value;
  if (t == qMetaTypeId<PropertySheetFlagValue>())
    return qvariant_cast<PropertySheetFlagValue>(V).value;
  if (t == qMetaTypeId<PropertySheetStringValue>())
    return qvariant_cast<PropertySheetStringValue>(V).value();
  if (t == qMetaTypeId<PropertySheetStringListValue>())
    return qvariant_cast<PropertySheetStringListValue>(V).value();
  return V;
}

QString nameOf(const QVariant &V) {
  const QVariant p = plain(V);
  if (p.userType() == QMetaType::QByteArray)
    return QString::fromUtf8(p.toByteArray());
  return p.toString();
}

} // namespace

bool SettingsObject(const QMetaProperty &P) {
  return !P.isWritable() && P.metaType().flags().testFlag(QMetaType::PointerToGadget) &&
         P.metaType().metaObject() != nullptr;
}

bool Reference(const QMetaProperty &P) {
  return P.isWritable() && P.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

void RegisterPropertySheets(QDesignerFormEditorInterface *Core) {
  static const char *const Mark = "zyrkitPropertySheets";
  if (Core == nullptr || Core->extensionManager() == nullptr || Core->property(Mark).toBool())
    return;
  Core->setProperty(Mark, true);
  QDesignerPropertySheetFactory<TControl, TPropertySheet>::registerExtension(
      Core->extensionManager());
  QDesignerPropertySheetFactory<TComponentHolder, TPropertySheet>::registerExtension(
      Core->extensionManager());
  RegisterSavedForm(Core);
}

QObject *TPropertySheet::root() const {
  auto *holder = qobject_cast<TComponentHolder *>(object());
  QObject *held = holder != nullptr ? holder->HeldObject() : nullptr;
  return held != nullptr ? held : object();
}

TPropertySheet::TPropertySheet(QObject *Object, QObject *Parent)
    : QDesignerPropertySheet(Object, Parent) {
  // A holder shows its component's values, each saved as a dynamic
  // property (the holder hands it on); of its own only its name and place.
  FHolder = root() != Object;
  const QMetaObject *meta = root()->metaObject();
  const int first = FHolder ? QObject::staticMetaObject.propertyCount()
                            : QWidget::staticMetaObject.propertyCount();
  for (int i = first; i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    // A property published again by a derived class (a form's Visible)
    // is shown and set once, through the derived class.
    if (meta->indexOfProperty(p.name()) != i) {
      if (i < count() && propertyName(i) == QLatin1String(p.name()))
        setVisible(i, false);
      continue;
    }
    const QString name = QString::fromLatin1(p.name());
    int index = indexOf(name);
    if (SettingsObject(p)) {
      // The object itself is no value; its properties are.
      if (index >= 0)
        setVisible(index, false);
      addSettings(p.metaType().metaObject(), {name}, 1);
      continue;
    }
    TEntry e;
    e.Path = {name};
    e.Stored = p.isStored();
    QVariant first = QString();
    if (Reference(p)) {
      e.Kind = kReference;
    } else if (name == QLatin1String("Visible") && p.isWritable() &&
               p.metaType().id() == QMetaType::Bool && !FHolder) {
      e.Kind = kVisible;
      e.Visible = p.read(Object).toBool();
    } else if (FHolder && p.isWritable()) {
      first = p.read(root());
    } else {
      continue;
    }
    if (FHolder)
      index = -1; // a holder's own property of the name is not the component's
    if (index < 0)
      index = createFakeProperty(name, first);
    if (index < 0)
      continue;
    setVisible(index, true);
    FEntries[index] = e;
  }
}

TPropertySheet::~TPropertySheet() = default;

void TPropertySheet::addSettings(const QMetaObject *Meta, const QStringList &Prefix, int Depth) {
  const int holding = indexOf(Prefix.first());
  const QString group = holding >= 0 ? propertyGroup(holding) : QString();
  for (int i = 0; i < Meta->propertyCount(); ++i) {
    const QMetaProperty p = Meta->property(i);
    if (Meta->indexOfProperty(p.name()) != i)
      continue;
    const QStringList path = Prefix + QStringList(QString::fromLatin1(p.name()));
    if (SettingsObject(p)) {
      if (Depth < MaxNesting)
        addSettings(p.metaType().metaObject(), path, Depth + 1);
      continue;
    }
    if (!p.isWritable())
      continue;
    TEntry e;
    e.Kind = Reference(p) ? kReference : kNested;
    e.Path = path;
    e.Stored = p.isStored();
    // Designer adds a property with a first value (shown() gives the
    // live one).
    TPlace at;
    QVariant first = locate(root(), path, at) ? readAt(at) : QVariant();
    if (!first.isValid() || e.Kind == kReference)
      first = QString();
    const int index = createFakeProperty(path.join(QLatin1Char('.')), first);
    if (index < 0)
      continue;
    if (!group.isEmpty())
      setPropertyGroup(index, group);
    FEntries[index] = e;
  }
}

QVariant TPropertySheet::shown(const TEntry &E) const {
  switch (E.Kind) {
  case kVisible:
    return E.Visible;
  case kReference: {
    if (!E.Name.isEmpty()) {
      bind(E);
      return E.Name;
    }
    TPlace at;
    if (!locate(root(), E.Path, at))
      return QString();
    const QVariant v = readAt(at);
    QObject *o = v.isValid() ? *reinterpret_cast<QObject *const *>(v.constData()) : nullptr;
    return o != nullptr ? o->objectName() : QString();
  }
  case kNested:
    break;
  }
  TPlace at;
  if (!locate(root(), E.Path, at))
    return QVariant();
  QVariant v = readAt(at);
  if (at.Property.isEnumType() && !at.Property.enumerator().isFlag())
    return QVariant::fromValue(PropertySheetEnumValue(v.toInt(), designerEnum(at.Property.enumerator())));
  return v;
}

QVariant TPropertySheet::property(int index) const {
  try {
    auto it = FEntries.find(index);
    return it == FEntries.end() ? QDesignerPropertySheet::property(index) : shown(it->second);
  } catch (...) {
    return QVariant();
  }
}

bool TPropertySheet::write(const TEntry &E, const QVariant &Value) {
  const QString what = QStringLiteral("%1.%2").arg(object()->objectName(),
                                                    E.Path.join(QLatin1Char('.')));
  return guarded(what, [&] {
    TPlace at;
    if (!locate(root(), E.Path, at))
      return false;
    return at.Object != nullptr ? at.Property.write(at.Object, Value)
                                : at.Property.writeOnGadget(at.Gadget, Value);
  });
}

std::string TPropertySheet::named(const TEntry &E, const QString &Name, QObject *&Found) const {
  Found = nullptr;
  TPlace at;
  if (Name.isEmpty() || !locate(root(), E.Path, at))
    return std::string();
  QObject *root = nullptr;
  if (auto *w = qobject_cast<QWidget *>(object())) {
    QDesignerFormWindowInterface *fw = QDesignerFormWindowInterface::findFormWindow(w);
    root = fw != nullptr && fw->mainContainer() != nullptr ? fw->mainContainer() : w->window();
  }
  QObject *o = root == nullptr                 ? nullptr
               : root->objectName() == Name ? root
                                             : root->findChild<QObject *>(Name);
  // A component without a window is its holder on Designer's form.
  if (auto *holder = qobject_cast<TComponentHolder *>(o); holder != nullptr && holder->HeldObject())
    o = holder->HeldObject();
  // In the words of the form-resource reader, which would refuse the name.
  if (o == nullptr)
    return "no component \"" + Name.toStdString() + "\" on the form";
  const QMetaObject *kind = at.Property.metaType().metaObject();
  if (kind == nullptr || !o->metaObject()->inherits(kind))
    return "\"" + Name.toStdString() + "\" is no " +
           (kind != nullptr ? kind->className() : "component of that kind");
  Found = o;
  return std::string();
}

void TPropertySheet::bind(const TEntry &E) const {
  TPlace at;
  if (!locate(root(), E.Path, at))
    return;
  const QVariant now = readAt(at);
  QObject *current = now.isValid() ? *reinterpret_cast<QObject *const *>(now.constData()) : nullptr;
  QObject *wanted = nullptr;
  if (!E.Name.isEmpty() && !named(E, E.Name, wanted).empty())
    return; // not on the form (yet): the name is kept all the same
  if (wanted == current)
    return;
  guarded(E.Path.join(QLatin1Char('.')), [&] {
    return at.Object != nullptr
               ? at.Property.write(at.Object, QVariant(at.Property.metaType(), &wanted))
               : at.Property.writeOnGadget(at.Gadget, QVariant(at.Property.metaType(), &wanted));
  });
}

// Whether Designer is reading the control's form from a document: the
// form window takes its form only once the whole document is read.
bool reading(QObject *Control) {
  auto *w = qobject_cast<QWidget *>(Control);
  if (w == nullptr)
    return false;
  QDesignerFormWindowInterface *fw = QDesignerFormWindowInterface::findFormWindow(w);
  return fw == nullptr || fw->mainContainer() == nullptr;
}

std::map<int, QVariant> TPropertySheet::storedValues() const {
  std::map<int, QVariant> r;
  QObject *o = object();
  const QMetaObject *meta = o->metaObject();
  const auto keep = [&r](int Index, const QMetaProperty &P, QVariant V) {
    r[Index] = P.isEnumType() ? QVariant(V.toInt()) : std::move(V);
  };
  for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    if (meta->indexOfProperty(p.name()) != i || !p.isStored() || !p.isWritable() ||
        !p.isReadable() || Reference(p))
      continue;
    const int index = indexOf(QString::fromLatin1(p.name()));
    if (index >= 0 && FEntries.count(index) == 0)
      keep(index, p, p.read(o));
  }
  for (const auto &[index, e] : FEntries) {
    TPlace at;
    if (e.Kind == kNested && e.Stored && locate(root(), e.Path, at))
      keep(index, at.Property, readAt(at));
  }
  return r;
}

void TPropertySheet::markChanged(const std::map<int, QVariant> &Before) {
  for (const auto &[index, v] : storedValues()) {
    const auto it = Before.find(index);
    if (it != Before.end() && !(it->second == v))
      setChanged(index, true);
  }
}

bool TPropertySheet::isVisible(int index) const {
  if (FHolder && FEntries.count(index) == 0)
    return propertyName(index) == QLatin1String("objectName") ||
           propertyName(index) == QLatin1String("geometry");
  return QDesignerPropertySheet::isVisible(index);
}

bool TPropertySheet::isDynamicProperty(int index) const {
  const auto it = FEntries.find(index);
  if (it != FEntries.end() && (it->second.Path.size() > 1 || FHolder))
    return isChanged(index);
  return QDesignerPropertySheet::isDynamicProperty(index);
}

bool TPropertySheet::removeDynamicProperty(int index) {
  if (FEntries.count(index) != 0)
    return false;
  return QDesignerPropertySheet::removeDynamicProperty(index);
}

void TPropertySheet::setProperty(int index, const QVariant &value) {
  // An edit in the form editor (not the reading of a document, which
  // sets every value the document holds) may change more than its own
  // value: what it changed is marked for the document too.
  std::map<int, QVariant> before;
  const bool edit = !reading(object());
  if (edit) {
    try {
      before = storedValues();
    } catch (...) {
      before.clear();
    }
  }
  setValue(index, value);
  if (edit && !before.empty()) {
    try {
      markChanged(before);
    } catch (...) {
      // a value that cannot be read is not marked
    }
  }
}

void TPropertySheet::setValue(int index, const QVariant &value) {
  auto it = FEntries.find(index);
  if (it == FEntries.end()) {
    // While a document is read, its geometry stands: a setting read after
    // it (a scroll bar's Kind, which turns the bar round when set by hand)
    // does not move or resize the control.
    auto *w = qobject_cast<QWidget *>(object());
    const QString name = propertyName(index);
    const bool keep = w != nullptr && name != QLatin1String("geometry") && reading(w);
    const QRect before = w != nullptr ? w->geometry() : QRect();
    // Designer's own properties and the class's: a refused value leaves
    // the control as it was.
    guarded(name, [&] {
      QDesignerPropertySheet::setProperty(index, value);
      return true;
    });
    if (keep && w->geometry() != before)
      guarded(name, [&] {
        w->setGeometry(before);
        return true;
      });
    return;
  }
  TEntry &e = it->second;
  switch (e.Kind) {
  case kVisible:
    e.Visible = plain(value).toBool();
    break;
  case kReference: {
    // A name typed into the editor that names no component of the
    // reference's class on the form is refused there, as the reader would
    // refuse the saved document; a document being read may name a
    // component that comes later.
    const QString name = nameOf(value).trimmed();
    QObject *found = nullptr;
    if (!reading(object()) &&
        !guarded(QStringLiteral("%1.%2").arg(object()->objectName(), e.Path.join(QLatin1Char('.'))),
                 [&] {
                   const std::string why = named(e, name, found);
                   if (!why.empty())
                     throw EConvertError(why);
                   return true;
                 }))
      break;
    e.Name = name;
    bind(e);
    break;
  }
  case kNested:
    write(e, plain(value));
    break;
  }
}

QVariant TPropertySheet::fresh(const TEntry &E) const {
  try {
    std::unique_ptr<TComponent> c(CreateComponent(root()->metaObject()->className(), nullptr));
    QObject *o = c != nullptr ? c->QtObject() : nullptr;
    TPlace at;
    if (o != nullptr && locate(o, E.Path, at))
      return readAt(at);
  } catch (...) {
    // no new control of the class: no value to go back to
  }
  return QVariant();
}

bool TPropertySheet::hasReset(int index) const {
  return FEntries.count(index) != 0 || QDesignerPropertySheet::hasReset(index);
}

bool TPropertySheet::reset(int index) {
  auto it = FEntries.find(index);
  if (it == FEntries.end()) {
    bool done = false;
    guarded(propertyName(index), [&] {
      done = QDesignerPropertySheet::reset(index);
      return true;
    });
    return done;
  }
  TEntry &e = it->second;
  switch (e.Kind) {
  case kVisible:
    e.Visible = true;
    return true;
  case kReference:
    e.Name.clear();
    bind(e);
    return true;
  case kNested: {
    const QVariant v = fresh(e);
    return v.isValid() && write(e, v);
  }
  }
  return false;
}

bool TPropertySheet::isChanged(int index) const {
  auto it = FEntries.find(index);
  if (it != FEntries.end() && !it->second.Stored)
    return false;
  return QDesignerPropertySheet::isChanged(index);
}

} // namespace zyr::designer
