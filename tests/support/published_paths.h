// Published values reached by their paths ("FontActive.Size"), set and
// read as the form-resource reader and writer do, for the tests of the
// libraries' published properties.
#pragma once

#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <string>

namespace zyr::published_check {

// The object and property a path ("FontActive.Size") leads to.
struct TPathTarget {
  QObject *Object = nullptr;
  void *Gadget = nullptr;
  QMetaProperty Prop;
};

inline TPathTarget Resolve(QObject *O, const std::string &Path) {
  TPathTarget t{O, nullptr, {}};
  const QMetaObject *meta = O->metaObject();
  const QStringList parts = QString::fromStdString(Path).split(QLatin1Char('.'));
  for (int i = 0; i < parts.size(); ++i) {
    const int idx = meta->indexOfProperty(parts[i].toLatin1().constData());
    if (idx < 0)
      return TPathTarget{};
    t.Prop = meta->property(idx);
    if (i + 1 == parts.size())
      break;
    const QVariant v = t.Object != nullptr ? t.Prop.read(t.Object) : t.Prop.readOnGadget(t.Gadget);
    t.Gadget = v.isValid() ? *reinterpret_cast<void *const *>(v.constData()) : nullptr;
    t.Object = nullptr;
    if (t.Gadget == nullptr || !t.Prop.metaType().flags().testFlag(QMetaType::PointerToGadget))
      return TPathTarget{};
    meta = t.Prop.metaType().metaObject();
  }
  return t;
}

// Sets a published value by its path, as the form-resource reader does.
inline bool SetPublished(QObject *O, const std::string &Path, const QVariant &V) {
  const TPathTarget t = Resolve(O, Path);
  if (!t.Prop.isValid())
    return false;
  return t.Object != nullptr ? t.Prop.write(t.Object, V) : t.Prop.writeOnGadget(t.Gadget, V);
}

// A published value as text: an enumeration by its name.
inline std::string PublishedText(QObject *O, const std::string &Path) {
  const TPathTarget t = Resolve(O, Path);
  if (!t.Prop.isValid())
    return "(no property " + Path + ")";
  const QVariant v = t.Object != nullptr ? t.Prop.read(t.Object) : t.Prop.readOnGadget(t.Gadget);
  if (t.Prop.isEnumType()) {
    const char *key = t.Prop.enumerator().valueToKey(v.toInt());
    return key != nullptr ? key : std::to_string(v.toInt());
  }
  return v.toString().toStdString();
}

// How often the document holds the property Name of any component.
inline int Occurrences(const QByteArray &Doc, const char *Name) {
  return int(QString::fromUtf8(Doc).count(
      QRegularExpression(QStringLiteral("<property name=\"%1\">").arg(QLatin1String(Name)))));
}

} // namespace zyr::published_check
