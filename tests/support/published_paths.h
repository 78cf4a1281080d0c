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
#include <QWidget>
#include <QXmlStreamReader>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ZYP_PublishedBase.h"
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

// The first index past the Qt base class's own properties.
inline int firstPublished(QObject *O) {
  return O->isWidgetType() ? QWidget::staticMetaObject.propertyCount()
                           : QObject::staticMetaObject.propertyCount();
}

// Writes a value by its path as code holding the component's own type does
// (TPublishedBase::setProperty): false when it is refused, a settings
// object's refusal too (a gadget's Qt write does not report one).
inline bool WriteAsTyped(QObject *O, const std::string &Path, const QVariant &V) {
  const int own = published::SetPublished(O, firstPublished(O), Path.c_str(), V);
  return own < 0 ? O->setProperty(Path.c_str(), V) : own > 0;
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

// The number of property elements the document holds for the component
// Name (each counted, also one that stands twice).
inline size_t PropertyElements(const QByteArray &Doc, const std::string &Name) {
  QXmlStreamReader x(Doc);
  int depth = 0, inside = -1;
  size_t n = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      ++depth;
      if (inside < 0 && x.name() == QLatin1String("widget") &&
          x.attributes().value(QLatin1String("name")) == QString::fromStdString(Name))
        inside = depth;
      else if (inside > 0 && depth == inside + 1 && x.name() == QLatin1String("property"))
        ++n;
    } else if (x.isEndElement()) {
      if (depth == inside)
        return n; // done: later elements of that name are others'
      --depth;
    }
  }
  return n;
}

// The properties a class declares itself (not those of its bases).
inline std::set<std::string> OwnProperties(const QObject *O) {
  std::set<std::string> r;
  const QMetaObject *m = O->metaObject();
  for (int i = m->propertyOffset(); i < m->propertyCount(); ++i)
    r.insert(m->property(i).name());
  return r;
}

// How much of what the component writes a round trip pins down.
enum TWrittenCheck : uint8_t {
  // Of the properties its class declares itself (paths into them
  // included) exactly the set ones and AlsoWritten, each the class's own.
  wcExactlyOwn,
  // The set ones and AlsoWritten, the rest as it comes.
  wcListed,
};

// One component's trip through its form's resource.
struct TRoundTripRow {
  std::string Label;
  // Places the component on the form (and whatever it needs around it).
  std::function<TComponent *(TForm *Form)> Make{};
  // Values other than the stream defaults, set by path in this order.
  TPublishedValues Set{};
  // Written besides the set ones: properties without a stream default,
  // or set by Make.
  std::vector<std::string> AlsoWritten{};
  // What reading the component back must have done (may be empty).
  std::function<void(TComponent *Read)> Check{};
  TWrittenCheck Written = wcExactlyOwn;
  // At their stream defaults: not written.
  std::vector<std::string> Unwritten{};
  // Set before Set, to their stream defaults: not written.
  TPublishedValues Prepare{};
  // The component's name on the form.
  std::string Name = "C1";
};

// Makes the component on a form, sets Prepare and Set on it, writes the
// form and reads the document into a new form. Expects what is written
// as Row says, each property element once, Unwritten and Prepare not;
// every component of the form read back of its class with its published
// values and done loading, no other, and the form's Loaded run; then
// Row's Check on the component read.
inline void CheckRoundTrip(const TRoundTripRow &Row) {
  SCOPED_TRACE(Row.Label);
  TForm form(nullptr);
  form.SetName("Form1");
  TComponent *c = Row.Make(&form);
  ASSERT_NE(c, nullptr);
  c->SetName(Row.Name);
  QObject *o = c->QtObject();
  ASSERT_NE(o, nullptr);
  for (const auto &[path, value] : Row.Prepare)
    ASSERT_TRUE(SetPublished(o, path, value)) << path;
  for (const auto &[path, value] : Row.Set)
    ASSERT_TRUE(SetPublished(o, path, value)) << path;

  QByteArray doc;
  std::unique_ptr<TForm> back = RoundTrip(&form, &doc);
  const std::string text = doc.toStdString();
  const std::set<std::string> written = WrittenPaths(doc, Row.Name);
  // A property a class publishes again over its base's stands once too.
  EXPECT_EQ(PropertyElements(doc, Row.Name), written.size()) << text;
  std::set<std::string> expected(Row.AlsoWritten.begin(), Row.AlsoWritten.end());
  for (const auto &[path, value] : Row.Set)
    expected.insert(path);
  if (Row.Written == wcExactlyOwn) {
    const std::set<std::string> own = OwnProperties(o);
    const auto isOwn = [&own](const std::string &Path) {
      return own.count(Path.substr(0, Path.find('.'))) != 0;
    };
    std::set<std::string> writtenOwn;
    for (const std::string &path : written)
      if (isOwn(path))
        writtenOwn.insert(path);
    for (const std::string &path : expected)
      EXPECT_TRUE(isOwn(path)) << path << " is not a property of the class itself";
    EXPECT_EQ(writtenOwn, expected) << text;
  } else {
    for (const std::string &path : expected)
      EXPECT_TRUE(written.count(path)) << path << " not written:\n" << text;
  }
  for (const std::string &path : Row.Unwritten)
    EXPECT_FALSE(written.count(path)) << path << " written at its stream default";
  for (const auto &[path, value] : Row.Prepare)
    EXPECT_FALSE(written.count(path)) << path << " written at its stream default";

  for (int i = 0; i < form.ComponentCount(); ++i)
    ExpectReadBack(back.get(), form.Components(i), form.Components(i)->Name());
  EXPECT_EQ(back->ComponentCount(), form.ComponentCount());
  EXPECT_FALSE(back->ComponentState().Contains(csLoading));
  EXPECT_TRUE(back->Created()); // the form's Loaded ran
  TComponent *read = back->FindComponent(Row.Name);
  ASSERT_NE(read, nullptr) << text;
  if (Row.Check)
    Row.Check(read);
}

} // namespace zyr::published_check
