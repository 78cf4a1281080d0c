// Published properties: the value conversions behind the ZYR_PROP_* macros
// and the hand-over of a refused value to an active form reader.
#include "platform/ZYP_Published.h"

#include <QColor>
#include <QMetaMethod>
#include <exception>

#include "platform/ZYP_Graphics.h"

namespace zyr::published {

namespace {
thread_local TFailureSink *activeSink = nullptr;
} // namespace

TFailureSink *SetFailureSink(TFailureSink *Sink) {
  TFailureSink *old = activeSink;
  activeSink = Sink;
  return old;
}

void Guard(const char *Name, const std::function<void()> &Setter) {
  if (activeSink == nullptr) {
    Setter();
    return;
  }
  try {
    Setter();
  } catch (const std::exception &e) {
    (*activeSink)(Name, e.what());
  }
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

void OutOfRange(qlonglong Value) {
  throw ERangeError("Value out of range: " + std::to_string(Value));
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
  return StringToColor(FromQt(t));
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
      throw EConvertError("'" + key.toStdString() + "' is not a member of " +
                          std::string(Elements.name()));
    bits |= uint64_t(1) << v;
  }
  return bits;
}

} // namespace zyr::published
