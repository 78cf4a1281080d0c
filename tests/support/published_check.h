// Checks of components' published properties, shared by the test programs
// of the libraries: every published value of a component (nested objects
// followed, "Font.Size"), the property paths a form resource holds for a
// component, and a round trip of a form through its resource.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMetaProperty>
#include <QVariant>
#include <QWidget>
#include <QXmlStreamReader>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Published.h"

namespace zyr::published_check {

namespace detail {
inline void collect(const QMetaObject *Meta, QObject *Object, const void *Gadget, int First,
                    const std::string &Prefix, std::map<std::string, QVariant> &Out, int Depth) {
  for (int i = First; i < Meta->propertyCount(); ++i) {
    const QMetaProperty p = Meta->property(i);
    const std::string name = Prefix + p.name();
    const QVariant v = Object != nullptr ? p.read(Object) : p.readOnGadget(Gadget);
    const QMetaType::TypeFlags f = p.metaType().flags();
    const bool gadget = f.testFlag(QMetaType::PointerToGadget);
    const bool object = f.testFlag(QMetaType::PointerToQObject);
    if (!p.isWritable() && (gadget || object)) {
      void *ptr = v.isValid() ? *reinterpret_cast<void *const *>(v.constData()) : nullptr;
      if (ptr != nullptr && Depth < 8) {
        if (object)
          collect(static_cast<QObject *>(ptr)->metaObject(), static_cast<QObject *>(ptr), nullptr,
                  0, name + ".", Out, Depth + 1);
        else
          collect(p.metaType().metaObject(), nullptr, ptr, 0, name + ".", Out, Depth + 1);
      }
      continue;
    }
    if (object) {
      // A reference: compared by the referenced component's name.
      QObject *o = v.isValid() ? *reinterpret_cast<QObject *const *>(v.constData()) : nullptr;
      Out[name] = o != nullptr ? QVariant(o->objectName()) : QVariant(QString());
      continue;
    }
    Out[name] = p.isEnumType() ? QVariant(v.toInt()) : v;
  }
}
} // namespace detail

// Every published value of C (its own classes' properties, not Qt's).
inline std::map<std::string, QVariant> PublishedValues(TComponent *C) {
  std::map<std::string, QVariant> r;
  QObject *o = C->QtObject();
  if (o == nullptr)
    return r;
  const int first = o->isWidgetType() ? QWidget::staticMetaObject.propertyCount()
                                      : QObject::staticMetaObject.propertyCount();
  detail::collect(o->metaObject(), o, nullptr, first, std::string(), r, 0);
  return r;
}

// The property names (paths) the document holds for the component Name.
inline std::set<std::string> WrittenPaths(const QByteArray &Document, const std::string &Name) {
  std::set<std::string> r;
  QXmlStreamReader x(Document);
  int depth = 0, inside = -1;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      ++depth;
      if (x.name() == QLatin1String("widget") && inside < 0 &&
          x.attributes().value(QLatin1String("name")) == QString::fromStdString(Name))
        inside = depth;
      else if (x.name() == QLatin1String("widget") && inside >= 0 && depth > inside)
        x.skipCurrentElement(), --depth;
      else if (inside >= 0 && depth == inside + 1 && x.name() == QLatin1String("property"))
        r.insert(x.attributes().value(QLatin1String("name")).toString().toStdString());
    } else if (x.isEndElement()) {
      if (depth == inside)
        return r; // done: later elements of that name are others'
      --depth;
    }
  }
  return r;
}

// Expects B's published values to equal A's (doubles compared exactly:
// the resource keeps every bit).
inline void ExpectSamePublished(TComponent *A, TComponent *B) {
  ASSERT_NE(A, nullptr);
  ASSERT_NE(B, nullptr);
  const auto a = PublishedValues(A), b = PublishedValues(B);
  for (const auto &[name, v] : a) {
    auto it = b.find(name);
    ASSERT_TRUE(it != b.end()) << name;
    EXPECT_EQ(v, it->second) << A->Name() << "." << name << ": " << v.toString().toStdString()
                             << " read back as " << it->second.toString().toStdString();
  }
  EXPECT_EQ(a.size(), b.size());
}

// The component Name of Back, read from a document that held Original:
// of the same class, with Original's published values, no longer loading.
// nullptr (a failure) when Back has none of that name.
inline TComponent *ExpectReadBack(TForm *Back, TComponent *Original, const std::string &Name) {
  TComponent *read = Back->FindComponent(Name);
  EXPECT_NE(read, nullptr) << Name << " not read back";
  if (read == nullptr || read->QtObject() == nullptr)
    return nullptr;
  EXPECT_STREQ(read->QtObject()->metaObject()->className(),
               Original->QtObject()->metaObject()->className());
  ExpectSamePublished(Original, read);
  EXPECT_FALSE(read->ComponentState().Contains(csLoading));
  return read;
}

// Writes Form and reads the document into a new form (the library's
// classes must be registered). The new form is not shown.
inline std::unique_ptr<TForm> RoundTrip(TForm *Form, QByteArray *Document = nullptr) {
  const QByteArray doc = WriteFormResource(Form);
  if (Document != nullptr)
    *Document = doc;
  auto back = std::make_unique<TForm>(nullptr);
  ReadFormResource(back.get(), doc, "round trip");
  return back;
}

} // namespace zyr::published_check
