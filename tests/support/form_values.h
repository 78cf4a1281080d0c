// What the uic tests compare: every published value of a component, by
// path, as text, and the differences between two components' values.
#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

namespace zyr::testing {

// Every published value of an object, by path ("Scale1X.LabelType"), as
// text: enumerations as numbers, references by the component's name.
inline void PublishedValues(const QMetaObject *Meta, QObject *Object, void *Gadget, int First,
                            const std::string &Prefix, int Depth,
                            std::map<std::string, std::string> &Out) {
  for (int i = First; i < Meta->propertyCount(); ++i) {
    const QMetaProperty p = Meta->property(i);
    if (!p.isReadable())
      continue;
    const QVariant v = Object != nullptr ? p.read(Object) : p.readOnGadget(Gadget);
    const std::string path = Prefix + p.name();
    const QMetaType::TypeFlags f = p.metaType().flags();
    if (f.testFlag(QMetaType::PointerToGadget) && !p.isWritable()) {
      void *inner = v.isValid() ? *reinterpret_cast<void *const *>(v.constData()) : nullptr;
      if (inner != nullptr && Depth < 8)
        PublishedValues(p.metaType().metaObject(), nullptr, inner, 0, path + ".", Depth + 1, Out);
    } else if (f.testFlag(QMetaType::PointerToQObject)) {
      QObject *o = v.isValid() ? *reinterpret_cast<QObject *const *>(v.constData()) : nullptr;
      Out[path] = o != nullptr ? o->objectName().toStdString() : "(none)";
    } else if (p.isEnumType()) {
      Out[path] = std::to_string(v.toInt());
    } else {
      Out[path] = v.toString().toStdString();
    }
  }
}

// A component's published values: a control's past QWidget's own, one
// without a window past QObject's.
inline std::map<std::string, std::string> ValuesOf(QObject *O) {
  std::map<std::string, std::string> r;
  const int first = O->isWidgetType() ? QWidget::staticMetaObject.propertyCount()
                                      : QObject::staticMetaObject.propertyCount();
  PublishedValues(O->metaObject(), O, nullptr, first, "", 0, r);
  return r;
}

struct TValueDifference {
  std::string Path;
  std::string Made; // "(missing)" when the made component has no such value
  std::string Read;
};

// Every value the reader gave Read that Made holds otherwise.
inline std::vector<TValueDifference> ValueDifferences(QObject *Made, QObject *Read) {
  std::vector<TValueDifference> r;
  const std::map<std::string, std::string> made = ValuesOf(Made), read = ValuesOf(Read);
  for (const auto &[path, value] : read) {
    const auto it = made.find(path);
    if (it == made.end())
      r.push_back({path, "(missing)", value});
    else if (it->second != value)
      r.push_back({path, it->second, value});
  }
  return r;
}

} // namespace zyr::testing
