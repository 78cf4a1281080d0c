// Published properties: the value conversions behind the ZYR_PROP_* macros
// and the hand-over of a refused value to an active form reader.
#include "platform/ZYP_Published.h"

#include <QColor>
#include <QMetaMethod>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_FormResource_p.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Published_p.h"

namespace zyr::published {

namespace {
thread_local TFailureSink *activeSink = nullptr;
thread_local std::string lastRefusal;
thread_local std::exception_ptr lastError;

// The write of a component's property now going through WritePublished.
struct TWrite {
  bool Refused = false;
  std::string Message;
};
thread_local TWrite *activeWrite = nullptr;

// The last value Qt converted to a published enumeration that names none
// of its values: where the converted value went, and the value as given.
struct TGivenEnum {
  const void *To = nullptr;
  QMetaType Type;
  QVariant Given;
};
thread_local TGivenEnum givenEnum;

// A name converted to a reference's type by the converter
// TakeNamesForReferences registers: the value it made (a null reference)
// and the name, taken by the write of that very value.
struct TNameGiven {
  const void *Value = nullptr;
  QString Name;
};
thread_local TNameGiven nameGiven;

// A reference given through QObject::setProperty as the name of a
// component the window does not hold yet (QUiLoader sets each widget's
// values before it makes the widgets after it): bound when a component
// of that name appears, refused with a warning when a control of its
// window is shown before.
struct TWaiting {
  QPointer<QObject> Referrer;
  int First;
  QByteArray Property;
  QString Name;
};
thread_local std::vector<TWaiting> waiting;

void dropWaiting(QObject *Referrer, const char *Property) {
  waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                               [&](const TWaiting &w) {
                                 return w.Referrer.isNull() ||
                                        (w.Referrer == Referrer && w.Property == Property);
                               }),
                waiting.end());
}

void refuse(const char *Name, const std::string &Message,
            std::exception_ptr Error = std::current_exception()) {
  if (activeWrite != nullptr) {
    activeWrite->Refused = true;
    activeWrite->Message = Message;
  }
  if (activeSink != nullptr) {
    (*activeSink)(Name, Message);
    return;
  }
  lastRefusal = Message;
  lastError = Error;
  if (activeWrite == nullptr)
    qWarning("Property \"%s\" refuses the value: %s", Name, Message.c_str());
}
} // namespace

TFailureSink *SetFailureSink(TFailureSink *Sink) {
  TFailureSink *old = activeSink;
  activeSink = Sink;
  return old;
}

void Guard(const char *Name, const std::function<void()> &Setter) {
  try {
    Setter();
  } catch (const std::exception &e) {
    refuse(Name, e.what());
  } catch (...) {
    refuse(Name, "an unknown error");
  }
}

std::string TakeRefusal() {
  lastError = nullptr;
  return std::exchange(lastRefusal, std::string());
}

std::exception_ptr TakeRefusalError() {
  lastRefusal.clear();
  return std::exchange(lastError, nullptr);
}

namespace {

// The value a write of P carries, as text: an enumeration's by its number
// when it names none of its values.
std::string writtenText(const QMetaProperty &P, const QVariant &V) {
  if (P.isEnumType() && P.enumerator().valueToKey(V.toInt()) == nullptr)
    return std::to_string(V.toInt());
  return V.canConvert<QString>() ? FromQt(V.toString()) : std::string();
}

// One warning of a refused value: the value is named once, by the reason
// when it names it already.
void warnRefused(QObject *Object, const char *Name, const std::string &Value,
                 const std::string &Why) {
  const std::string value =
      Value.empty() || Why.find(Value) != std::string::npos ? std::string() : " \"" + Value + "\"";
  qWarning("Component \"%s\" (%s): property \"%s\" refuses the value%s: %s",
           qPrintable(Object->objectName()), Object->metaObject()->className(), Name,
           value.c_str(), Why.c_str());
}

int bindName(QObject *Object, int First, const QMetaProperty &P, const QString &Name);

} // namespace

bool WritePublished(QObject *Object, int First, int Id, void **Args) {
  const QMetaObject *meta = Object->metaObject();
  if (Id < First || Id >= meta->propertyCount())
    return false;
  const QMetaProperty p = meta->property(Id);
  const QMetaObject *owner = p.enclosingMetaObject();
  if (owner == nullptr || owner->d.static_metacall == nullptr)
    return false;
  const TGivenEnum given = std::exchange(givenEnum, TGivenEnum());
  const TNameGiven named = std::exchange(nameGiven, TNameGiven());
  if (formresource::ComponentReference(p)) {
    dropWaiting(Object, p.name()); // a later value replaces a name still waiting
    if (named.Value != nullptr && named.Value == Args[0]) {
      if (bindName(Object, First, p, named.Name) == 0 && Args[2] != nullptr)
        *static_cast<int *>(Args[2]) = 0;
      return true;
    }
  }
  // An enumeration's value that Qt converted from a value naming none of
  // its values is refused as it was given, before any setter sees it.
  std::string why;
  std::string text = Args[1] != nullptr ? writtenText(p, *static_cast<const QVariant *>(Args[1]))
                                        : std::string();
  if (given.To != nullptr && given.To == Args[0] && given.Type == p.metaType()) {
    why = ValueRefusal(p, given.Given);
    text = FromQt(given.Given.toString());
  }
  TWrite write;
  TWrite *outer = std::exchange(activeWrite, &write);
  if (!why.empty()) {
    refuse(p.name(), why, std::make_exception_ptr(EConvertError(why)));
  } else {
    try {
      owner->d.static_metacall(Object, QMetaObject::WriteProperty, Id - owner->propertyOffset(),
                               Args);
    } catch (const std::exception &e) {
      refuse(p.name(), e.what()); // a setter written without Guard
    } catch (...) {
      refuse(p.name(), "an unknown error");
    }
  }
  activeWrite = outer;
  if (!write.Refused)
    return true;
  if (Args[2] != nullptr)
    *static_cast<int *>(Args[2]) = 0; // QMetaProperty::write's status: refused
  if (activeSink != nullptr)
    return true; // the reader reports it with its element
  warnRefused(Object, p.name(), text, write.Message);
  return true;
}

namespace {

bool textValue(const QVariant &V) {
  const int t = V.metaType().id();
  return t == QMetaType::QString || t == QMetaType::QByteArray;
}

// The component of a window named Name (an empty name: none) that the
// reference P can hold; "" or why not.
QObject *windowOf(QObject *From) {
  QObject *root = From;
  while (root->parent() != nullptr)
    root = root->parent();
  return root;
}

std::string namedComponent(QObject *From, const QMetaProperty &P, const QString &Name,
                           QObject *&Found) {
  Found = nullptr;
  if (Name.isEmpty())
    return std::string();
  QObject *root = windowOf(From);
  QObject *o = root->objectName() == Name ? root : root->findChild<QObject *>(Name);
  if (o == nullptr)
    return "no component \"" + FromQt(Name) + "\" in the window";
  const QMetaObject *want = P.metaType().metaObject();
  // A component without a window made by a holder widget has the holder's
  // name: the one of the reference's kind counts.
  if (want != nullptr && !o->metaObject()->inherits(want))
    for (QObject *c : root->findChildren<QObject *>(Name))
      if (c->metaObject()->inherits(want)) {
        o = c;
        break;
      }
  if (want == nullptr || !o->metaObject()->inherits(want))
    return "\"" + FromQt(Name) + "\" is no " + (want != nullptr ? want->className() : "component");
  Found = o;
  return std::string();
}

// A value refused before or by the setter: kept as the thread's last
// refusal and said in one warning. 0, the answer of a refused write.
int refuseValue(QObject *Object, const char *Name, const std::string &Why,
                const std::string &Value = std::string()) {
  lastRefusal = Why;
  lastError = std::make_exception_ptr(EConvertError(Why));
  warnRefused(Object, Name, Value, Why);
  return 0;
}

// A reference given through Qt as a name (P: the reference of Object):
// written as WriteByName writes it, or kept waiting when the window holds
// nothing of that name yet and Object is not being designed (Designer
// refuses at once what it cannot bind). 1, 0 or -1 as WriteByName.
int bindName(QObject *Object, int First, const QMetaProperty &P, const QString &Name) {
  const QString name = Name.trimmed();
  auto *component = dynamic_cast<TComponent *>(Object);
  QObject *root = windowOf(Object);
  if (!name.isEmpty() && root->objectName() != name &&
      root->findChild<QObject *>(name) == nullptr && component != nullptr &&
      !component->ComponentState().Contains(csDesigning)) {
    waiting.push_back({QPointer<QObject>(Object), First, QByteArray(P.name()), name});
    return 1;
  }
  return WriteByName(Object, First, P.name(), QVariant(Name));
}

} // namespace

void TakeNamesForReferences(const QMetaObject *Meta) {
  const QMetaType text = QMetaType::fromType<QString>();
  for (int i = 0; Meta != nullptr && i < Meta->propertyCount(); ++i) {
    const QMetaProperty p = Meta->property(i);
    if (!formresource::ComponentReference(p) ||
        QMetaType::hasRegisteredConverterFunction(text, p.metaType()))
      continue;
    QMetaType::registerConverterFunction(
        [](const void *From, void *To) {
          *static_cast<void **>(To) = nullptr;
          nameGiven = {To, *static_cast<const QString *>(From)};
          return true;
        },
        text, p.metaType());
  }
}

namespace {
// The waiting references of live referrers that Due picks, taken from the
// list first (a write may add or drop others), then written: bound, or
// refused with WriteByName's warning.
void writeWaiting(const std::function<bool(const TWaiting &)> &Due) {
  std::vector<TWaiting> due;
  for (auto it = waiting.begin(); it != waiting.end();) {
    if (it->Referrer.isNull() || Due(*it)) {
      if (!it->Referrer.isNull())
        due.push_back(*it);
      it = waiting.erase(it);
    } else {
      ++it;
    }
  }
  for (const TWaiting &w : due)
    if (!w.Referrer.isNull())
      WriteByName(w.Referrer, w.First, w.Property.constData(), QVariant(w.Name));
}
} // namespace

void NameGiven(QObject *Named) {
  if (Named == nullptr || waiting.empty())
    return;
  const QString name = Named->objectName();
  QObject *window = windowOf(Named);
  writeWaiting([&](const TWaiting &w) {
    if (w.Name != name || windowOf(w.Referrer) != window)
      return false;
    const QMetaObject *meta = w.Referrer->metaObject();
    QObject *found = nullptr;
    return namedComponent(w.Referrer, meta->property(meta->indexOfProperty(w.Property)), name,
                          found)
        .empty();
  });
}

void ReferencesDue(QObject *Shown) {
  if (Shown == nullptr || waiting.empty())
    return;
  // Still nothing of that name: refused.
  QObject *window = windowOf(Shown);
  writeWaiting([&](const TWaiting &w) { return windowOf(w.Referrer) == window; });
}

int SetPublished(QObject *Object, int First, const char *Name, const QVariant &Value) {
  if (Object == nullptr || Name == nullptr)
    return -1;
  const QMetaObject *meta = Object->metaObject();
  const int id = meta->indexOfProperty(Name);
  if (id < 0 && std::strchr(Name, '.') != nullptr)
    return WriteByName(Object, First, Name, Value); // -1: a dynamic property to Qt
  if (id < First)
    return -1;
  if (formresource::ComponentReference(meta->property(id)) && textValue(Value))
    return WriteByName(Object, First, Name, Value); // Qt cannot make a component of a name
  const std::string why = ValueRefusal(meta->property(id), Value);
  if (why.empty())
    return -1;
  return refuseValue(Object, Name, why, FromQt(Value.toString()));
}

int WriteByName(QObject *Object, int First, const char *Name, const QVariant &Value) {
  using namespace formresource;
  if (Object == nullptr || Name == nullptr)
    return -1;
  const QByteArray name(Name);
  TTarget t;
  t.Object = Object;
  t.Meta = Object->metaObject();
  if (!name.contains('.')) {
    const int id = t.Meta->indexOfProperty(Name);
    if (id < First || !ComponentReference(t.Meta->property(id)) || !textValue(Value))
      return -1;
  }
  std::string why;
  QMetaProperty p;
  const QList<QByteArray> parts = name.split('.');
  for (int i = 0; i < parts.size() && why.empty(); ++i) {
    const int id = t.Meta->indexOfProperty(parts[i].constData());
    if (id < (i == 0 ? First : 0)) {
      if (i == 0)
        return -1; // not a path of ours: Qt's dynamic property
      why = "no such property";
    } else if (i + 1 < parts.size()) {
      if (!NestedObject(t.Meta->property(id)) || !Follow(t, t.Meta->property(id)))
        why = "\"" + parts[i].toStdString() + "\" holds no settings";
    } else {
      p = t.Meta->property(id);
      if (!p.isWritable())
        why = "it cannot be set";
    }
  }
  QVariant v = Value;
  if (why.empty()) {
    if (ComponentReference(p) && textValue(Value)) {
      QObject *o = nullptr;
      why = namedComponent(Object, p, Value.toString().trimmed(), o);
      v = QVariant(p.metaType(), &o);
    } else {
      why = ValueRefusal(p, Value);
    }
  }
  if (why.empty()) {
    // A setter's refusal comes here, not as a warning of its own.
    TWrite write;
    TWrite *outer = std::exchange(activeWrite, &write);
    bool ok = false;
    lastRefusal.clear();
    try {
      ok = t.Object != nullptr ? p.write(t.Object, v) : p.writeOnGadget(t.Gadget, v);
    } catch (const std::exception &e) {
      write.Refused = true;
      write.Message = e.what();
    }
    activeWrite = outer;
    if (write.Refused)
      why = write.Message;
    else if (!ok && !lastRefusal.empty())
      return 0; // the component's own write warned already
    else if (!ok)
      why = "'" + FromQt(Value.toString()) + "' is not a value of the type " + p.typeName();
  }
  return why.empty() ? 1 : refuseValue(Object, Name, why, FromQt(Value.toString()));
}

bool WritingThroughQt() { return activeWrite != nullptr; }

std::string NotAWholeNumber(const std::string &Text) {
  return "'" + Text + "' is not a whole number";
}

std::string NotAValueOf(const std::string &Text, const char *Enumeration) {
  return Text + " is not a value of " + Enumeration;
}

std::string OutOfRangeText(const std::string &Text, long double Min, long double Max) {
  const auto whole = [](long double v) {
    return v < 0 ? std::to_string((long long)v) : std::to_string((unsigned long long)v);
  };
  return Text + " is out of range (" + whole(Min) + ".." + whole(Max) + ")";
}

void CheckEnumValue(const QMetaEnum &Enumeration, int Value) {
  if (Enumeration.isValid() && !Enumeration.isFlag() && Enumeration.valueToKey(Value) == nullptr)
    throw EConvertError(NotAValueOf(std::to_string(Value), Enumeration.name()));
}

namespace {

// The enumeration a published enumeration type stands for.
QMetaEnum enumerationOf(QMetaType Type) {
  const QMetaObject *m = Type.metaObject();
  if (m == nullptr)
    return QMetaEnum();
  QByteArray name(Type.name());
  const int colon = name.lastIndexOf(':');
  if (colon >= 0)
    name = name.mid(colon + 1);
  const int i = m->indexOfEnumerator(name.constData());
  return i >= 0 ? m->enumerator(i) : QMetaEnum();
}

// The enumeration's value that Given names (Qt's own readings: a whole
// number, a key, a whole number as text); false when it names none.
bool namedValue(const QMetaEnum &E, const QVariant &Given, int &Value) {
  const int t = Given.metaType().id();
  bool ok = false;
  qlonglong n = 0;
  if (t == QMetaType::QString || t == QMetaType::QByteArray) {
    const QByteArray key = Given.toString().trimmed().toUtf8();
    n = E.keyToValue(key.constData(), &ok);
    if (!ok)
      n = key.toLongLong(&ok);
  } else if (t == QMetaType::Double || t == QMetaType::Float) {
    const double d = Given.toDouble();
    ok = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483648.0;
    n = ok ? qlonglong(d) : 0;
  } else if (t == QMetaType::ULongLong || t == QMetaType::ULong) {
    const qulonglong u = Given.toULongLong();
    ok = u <= qulonglong(INT32_MAX);
    n = qlonglong(u);
  } else {
    n = Given.toLongLong(&ok);
  }
  if (!ok || n < INT32_MIN || n > INT32_MAX || E.valueToKey(int(n)) == nullptr)
    return false;
  Value = int(n);
  return true;
}

void storeEnum(QMetaType Type, int Value, void *To) {
  switch (Type.sizeOf()) {
  case 1: *static_cast<int8_t *>(To) = int8_t(Value); break;
  case 2: *static_cast<int16_t *>(To) = int16_t(Value); break;
  case 8: *static_cast<int64_t *>(To) = Value; break;
  default: *static_cast<int32_t *>(To) = Value; break;
  }
}

// The converters registered here, given back before the library that
// holds their code goes.
struct TEnumConverters {
  std::vector<std::pair<QMetaType, QMetaType>> Pairs;
  ~TEnumConverters() {
    for (const auto &[from, to] : Pairs)
      QMetaType::unregisterConverterFunction(from, to);
  }
};

} // namespace

bool KeepGivenEnumValues(QMetaType Type) {
  static TEnumConverters registered;
  const QMetaEnum e = enumerationOf(Type);
  if (!e.isValid() || e.isFlag())
    return true;
  // A value of the type's size that names no value of the enumeration.
  int none = -1;
  for (int v = 0; v < (Type.sizeOf() == 1 ? 256 : 65536) && none < 0; ++v)
    if (e.valueToKey(v) == nullptr)
      none = v;
  if (none < 0)
    return true; // every value of the type has a name: Qt's conversion loses nothing
  static const QMetaType::Type sources[] = {
      QMetaType::Int,   QMetaType::UInt,   QMetaType::LongLong, QMetaType::ULongLong,
      QMetaType::Long,  QMetaType::ULong,  QMetaType::Short,    QMetaType::UShort,
      QMetaType::SChar, QMetaType::UChar,  QMetaType::Char,     QMetaType::Double,
      QMetaType::Float, QMetaType::QString, QMetaType::QByteArray};
  for (const QMetaType::Type source : sources) {
    const QMetaType from(source);
    if (QMetaType::hasRegisteredConverterFunction(from, Type))
      continue;
    const auto convert = [Type, e, from, none](const void *Src, void *To) {
      const QVariant given(from, Src);
      int value = 0;
      if (namedValue(e, given, value)) {
        givenEnum = TGivenEnum();
        storeEnum(Type, value, To);
      } else {
        givenEnum = TGivenEnum{To, Type, given};
        storeEnum(Type, none, To);
      }
      return true;
    };
    if (QMetaType::registerConverterFunction(convert, from, Type))
      registered.Pairs.emplace_back(from, Type);
  }
  return true;
}

std::string ValueRefusal(const QMetaProperty &P, const QVariant &V, const std::string &Text) {
  const std::string text = Text.empty() ? V.toString().toStdString() : Text;
  const int given = V.metaType().id();
  // The value as a whole number when it is one of Qt's integer types.
  bool number = true;
  long double n = 0;
  switch (given) {
  case QMetaType::Int: case QMetaType::Short: case QMetaType::SChar: case QMetaType::Char:
  case QMetaType::Long: case QMetaType::LongLong:
    n = (long double)V.toLongLong();
    break;
  case QMetaType::UInt: case QMetaType::UShort: case QMetaType::UChar: case QMetaType::ULong:
  case QMetaType::ULongLong:
    n = (long double)V.toULongLong();
    break;
  default: number = false;
  }
  const bool fraction = given == QMetaType::Double || given == QMetaType::Float;
  const bool string = given == QMetaType::QString;
  if (P.isEnumType()) {
    const QMetaEnum e = P.enumerator();
    if (e.isFlag())
      return std::string();
    if (number) {
      if (n < INT32_MIN || n > INT32_MAX || e.valueToKey(int(n)) == nullptr)
        return NotAValueOf(text, e.name());
    } else if (fraction) {
      return NotAValueOf(text, e.name());
    } else if (string) {
      bool ok = false;
      e.keyToValue(V.toString().trimmed().toLatin1().constData(), &ok);
      if (!ok)
        return NotAValueOf("'" + V.toString().toStdString() + "'", e.name());
    }
    return std::string();
  }
  long double lo = 0, hi = 0;
  switch (P.metaType().id()) {
  case QMetaType::Int: lo = INT32_MIN; hi = INT32_MAX; break;
  case QMetaType::UInt: lo = 0; hi = UINT32_MAX; break;
  case QMetaType::Short: lo = INT16_MIN; hi = INT16_MAX; break;
  case QMetaType::UShort: lo = 0; hi = UINT16_MAX; break;
  case QMetaType::SChar: case QMetaType::Char: lo = INT8_MIN; hi = INT8_MAX; break;
  case QMetaType::UChar: lo = 0; hi = UINT8_MAX; break;
  case QMetaType::LongLong: case QMetaType::Long: lo = INT64_MIN; hi = INT64_MAX; break;
  case QMetaType::ULongLong: case QMetaType::ULong: lo = 0; hi = UINT64_MAX; break;
  case QMetaType::Bool:
    if ((number && n != 0 && n != 1) || fraction ||
        (string && V.toString() != QLatin1String("true") && V.toString() != QLatin1String("false")))
      return "'" + text + "' is not true or false";
    return std::string();
  case QMetaType::Double: case QMetaType::Float:
    if (string) {
      bool ok = false;
      V.toString().trimmed().toDouble(&ok);
      if (!ok)
        return "'" + text + "' is not a number";
    }
    return std::string();
  default: return std::string();
  }
  if (fraction) {
    const double d = V.toDouble();
    if (!std::isfinite(d) || d != std::floor(d))
      return NotAWholeNumber(text);
    n = d;
  } else if (string) {
    bool ok = false;
    const qlonglong l = V.toString().trimmed().toLongLong(&ok);
    if (!ok)
      return NotAWholeNumber(text);
    n = (long double)l;
  } else if (!number) {
    return std::string();
  }
  if (n < lo || n > hi)
    return OutOfRangeText(text, lo, hi);
  return std::string();
}

bool StoredNow(const QMetaObject *Meta, const QMetaProperty &P, QObject *Object,
               const void *Gadget) {
  if (!P.isStored())
    return false;
  // The answer must come from the class that declares the property: a
  // class publishing its base's property again without a stream default
  // writes it always, whatever the base's default.
  const QMetaObject *owner = Meta;
  while (owner->superClass() != nullptr && P.propertyIndex() < owner->propertyOffset())
    owner = owner->superClass();
  const QByteArray sig = QByteArray("qtStored") + P.name() + "()";
  const int m = Meta->indexOfMethod(sig.constData());
  if (m < owner->methodOffset())
    return true;
  bool stored = true;
  const QMetaMethod method = Meta->method(m);
  if (Object != nullptr)
    method.invoke(Object, Qt::DirectConnection, Q_RETURN_ARG(bool, stored));
  else
    method.invokeOnGadget(const_cast<void *>(Gadget), Q_RETURN_ARG(bool, stored));
  return stored;
}

void OutOfRange(qlonglong Value, long double Min, long double Max) {
  throw ERangeError(OutOfRangeText(std::to_string(Value), Min, Max));
}

QString ColorText(TColor Color) { return ToQt(ColorToString(Color)); }

TColor ColorFromText(const QString &Text) {
  const QString t = Text.trimmed();
  if (t.startsWith(QLatin1Char('#')) || (!t.isEmpty() && !t.startsWith(QLatin1String("cl")) &&
                                         !t.startsWith(QLatin1Char('$')) && !t.at(0).isDigit() &&
                                         t.at(0) != QLatin1Char('-'))) {
    const QColor c = QColor::fromString(t);
    if (c.isValid())
      return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
  }
  try {
    return StringToColor(FromQt(t));
  } catch (const EConvertError &) {
    throw EConvertError("'" + FromQt(Text) + "' is not a colour");
  }
}

QStringList ToQt(const TStringList *List) {
  QStringList r;
  if (List == nullptr)
    return r;
  r.reserve(List->Count());
  for (int i = 0; i < List->Count(); ++i)
    r.append(ToQt(List->Strings(i)));
  return r;
}

void AssignFromQt(TStringList *List, const QStringList &Lines) {
  List->BeginUpdate();
  List->Clear();
  for (const QString &l : Lines)
    List->Add(FromQt(l));
  List->EndUpdate();
}

QString SetText(const QMetaEnum &Elements, uint64_t Bits) {
  QString r = QStringLiteral("[");
  bool first = true;
  for (int i = 0; i < Elements.keyCount(); ++i) {
    const int v = Elements.value(i);
    if (v < 0 || v >= 64 || (Bits & (uint64_t(1) << v)) == 0)
      continue;
    if (!first)
      r += QLatin1Char(',');
    r += QLatin1String(Elements.key(i));
    first = false;
  }
  return r + QLatin1Char(']');
}

uint64_t SetBits(const QMetaEnum &Elements, const QString &Text) {
  QString t = Text.trimmed();
  if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
    t = t.mid(1, t.size() - 2);
  uint64_t bits = 0;
  for (const QString &part : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QByteArray key = part.trimmed().toLatin1();
    if (key.isEmpty())
      continue;
    bool ok = false;
    const int v = Elements.keyToValue(key.constData(), &ok);
    if (!ok || v < 0 || v >= 64)
      throw EConvertError("'" + part.trimmed().toStdString() + "' is not a member of " +
                          std::string(Elements.name()));
    bits |= uint64_t(1) << v;
  }
  return bits;
}

bool PlainText(const QMetaObject *Meta, const char *Name) {
  if (Meta == nullptr || Name == nullptr)
    return false;
  for (int i = 0; i < Meta->classInfoCount(); ++i) {
    const QMetaClassInfo c = Meta->classInfo(i);
    if (std::strcmp(c.name(), "zyr.notr") == 0 && std::strcmp(c.value(), Name) == 0)
      return true;
  }
  return false;
}

} // namespace zyr::published
