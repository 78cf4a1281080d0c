// Published values reached by their paths ("FontActive.Size"), set and
// read as the form-resource reader and writer do, and a round trip of one
// component through its form's resource with the checks every library's
// tests of published properties make.
#pragma once

#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/published_check.h"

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

// A published value by its path, as PublishedValues holds it (an
// enumeration as its number, a reference as the referenced component's
// name); invalid when the path leads to no property.
inline QVariant ReadPublished(QObject *O, const std::string &Path) {
  const TPathTarget t = Resolve(O, Path);
  if (!t.Prop.isValid())
    return QVariant();
  const QVariant v = t.Object != nullptr ? t.Prop.read(t.Object) : t.Prop.readOnGadget(t.Gadget);
  if (t.Prop.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
    QObject *o = v.isValid() ? *reinterpret_cast<QObject *const *>(v.constData()) : nullptr;
    return o != nullptr ? QVariant(o->objectName()) : QVariant(QString());
  }
  return t.Prop.isEnumType() ? QVariant(v.toInt()) : v;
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

using TPublishedValues = std::vector<std::pair<std::string, QVariant>>;

// Sets Values (by path, in order) on C, a component of Form named Name,
// and reads Form back through its resource into *Back. Expects the values
// set and Always to be written, Unwritten (at their stream defaults) not,
// and the component read to have C's published values and to have
// finished loading. Returns the component read (nullptr: none of that
// name).
inline TComponent *CheckRoundTrip(TForm *Form, TComponent *C, const std::string &Name,
                                  const TPublishedValues &Values,
                                  const std::vector<std::string> &Unwritten,
                                  const std::vector<std::string> &Always,
                                  std::unique_ptr<TForm> *Back) {
  for (const auto &[path, value] : Values)
    EXPECT_TRUE(SetPublished(C->QtObject(), path, value)) << path;
  QByteArray doc;
  *Back = RoundTrip(Form, &doc);
  const std::set<std::string> written = WrittenPaths(doc, Name);
  for (const auto &[path, value] : Values)
    EXPECT_TRUE(written.count(path)) << path << " not written";
  for (const auto &path : Unwritten)
    EXPECT_FALSE(written.count(path)) << path << " written at its stream default";
  for (const auto &path : Always)
    EXPECT_TRUE(written.count(path)) << path << " not written";
  return ExpectReadBack(Back->get(), C, Name);
}

} // namespace zyr::published_check
