// Checks over every registered component class: each enumeration property
// (nested ones by their path, "Scale1X.LabelType") refuses, through the
// form reader, a number that names none of its values, instead of taking
// it (Qt alone would store any number, wrapped to the enumeration's size).
#pragma once

#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"

namespace zyr::published_check {

struct TEnumerationPath {
  std::string Path;
  QMetaEnum Enumeration;
};

// Calls Leaf(path, property) for every writable property of an object
// (Gadget: a settings object of the meta-object Meta) and of the settings
// objects it holds, by their paths; with Seen, a settings class met again
// under another name ("Scale2X") is left out.
inline void ForEachWritable(const QMetaObject *Meta, QObject *Object, void *Gadget, int First,
                            const std::string &Prefix, int Depth, std::set<std::string> *Seen,
                            const std::function<void(const std::string &, const QMetaProperty &)> &Leaf) {
  for (int i = First; i < Meta->propertyCount(); ++i) {
    const QMetaProperty p = Meta->property(i);
    const std::string name = Prefix + p.name();
    const QMetaType::TypeFlags f = p.metaType().flags();
    if (!p.isWritable() && f.testFlag(QMetaType::PointerToGadget) && Depth < 4) {
      const QVariant v = Object != nullptr ? p.read(Object) : p.readOnGadget(Gadget);
      void *inner = v.isValid() ? *reinterpret_cast<void *const *>(v.constData()) : nullptr;
      const QMetaObject *m = p.metaType().metaObject();
      if (inner != nullptr && m != nullptr && (Seen == nullptr || Seen->insert(m->className()).second))
        ForEachWritable(m, nullptr, inner, 0, name + ".", Depth + 1, Seen, Leaf);
    } else if (p.isWritable()) {
      Leaf(name, p);
    }
  }
}

// The writable enumeration properties of an object, nested objects
// followed.
inline void CollectEnumerations(const QMetaObject *Meta, QObject *Object, void *Gadget, int First,
                                const std::string &Prefix, int Depth,
                                std::vector<TEnumerationPath> &Out) {
  ForEachWritable(Meta, Object, Gadget, First, Prefix, Depth, nullptr,
                  [&Out](const std::string &Path, const QMetaProperty &P) {
                    if (P.isEnumType() && !P.enumerator().isFlag())
                      Out.push_back({Path, P.enumerator()});
                  });
}

inline QByteArray DocumentWithComponent(const std::string &Class, const std::string &Property) {
  return QByteArray::fromStdString(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
      " <widget class=\"zyr::TForm\" name=\"Enumerations\">\n"
      "  <widget class=\"" + Class + "\" name=\"C1\">\n" + Property +
      "  </widget>\n </widget>\n</ui>\n");
}

// Returns how many enumeration properties were tried.
inline int CheckEnumerationsRefuseNamelessNumbers() {
  int tried = 0;
  for (const std::string &cls : RegisteredComponentClasses()) {
    SCOPED_TRACE(cls);
    // Classes that cannot stand on a form by themselves are left out.
    {
      TForm plain(nullptr);
      try {
        ReadFormResource(&plain, DocumentWithComponent(cls, ""), "plain.ui");
      } catch (const EFormResourceError &) {
        continue;
      }
    }
    std::vector<TEnumerationPath> paths;
    {
      TForm form(nullptr);
      TComponent *c = CreateComponent(cls, &form);
      QObject *o = c->QtObject();
      if (o == nullptr)
        continue;
      const int first = o->isWidgetType() ? QWidget::staticMetaObject.propertyCount()
                                          : QObject::staticMetaObject.propertyCount();
      CollectEnumerations(o->metaObject(), o, nullptr, first, "", 0, paths);
    }
    for (const TEnumerationPath &e : paths) {
      int past = 0;
      for (int k = 0; k < e.Enumeration.keyCount(); ++k)
        past = std::max(past, e.Enumeration.value(k) + 1);
      for (const int number : {past, 999, -1}) {
        if (e.Enumeration.valueToKey(number) != nullptr)
          continue;
        const std::string property = "   <property name=\"" + e.Path + "\"><number>" +
                                     std::to_string(number) + "</number></property>\n";
        TForm form(nullptr);
        try {
          ReadFormResource(&form, DocumentWithComponent(cls, property), "enum.ui");
          ADD_FAILURE() << e.Path << " took " << number;
        } catch (const EFormResourceError &error) {
          const std::string m = error.what();
          EXPECT_NE(m.find(std::to_string(number) + " is not a value of " +
                           e.Enumeration.name()),
                    std::string::npos)
              << m;
        }
        EXPECT_EQ(form.ComponentCount(), 0);
      }
      ++tried;
    }
  }
  return tried;
}

} // namespace zyr::published_check
