// What the uic tests compare: every published value of a control, by
// path, and the picture of a form (also written as a PNG to look at).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <map>
#include <string>

namespace {

// Every published value of an object, by path ("Scale1X.LabelType"), as
// text: enumerations as numbers, references by the component's name.
inline void PublishedValues(const QMetaObject *Meta, QObject *Object, void *Gadget, int First,
                     const std::string &Prefix, int Depth, std::map<std::string, std::string> &Out) {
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

inline std::map<std::string, std::string> ValuesOf(QObject *O) {
  std::map<std::string, std::string> r;
  PublishedValues(O->metaObject(), O, nullptr, QWidget::staticMetaObject.propertyCount(), "", 0,
                  r);
  return r;
}

// Every published value the reader gave the control Read, the control
// Made has too.
inline void ExpectValuesOf(QObject *Made, QObject *Read) {
  ASSERT_NE(Made, nullptr);
  ASSERT_NE(Read, nullptr);
  EXPECT_TRUE(Made->dynamicPropertyNames().isEmpty());
  const std::map<std::string, std::string> va = ValuesOf(Made), vb = ValuesOf(Read);
  ASSERT_GT(va.size(), 10u);
  for (const auto &[path, value] : vb) {
    const auto it = va.find(path);
    ASSERT_NE(it, va.end()) << path;
    EXPECT_EQ(it->second, value) << path;
  }
}

inline QImage Picture(QWidget *W, const QString &Name) {
  QImage img = W->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QDir().mkpath(QStringLiteral(ZYR_SNAPSHOT_DIR));
  img.save(QStringLiteral(ZYR_SNAPSHOT_DIR "/%1.png").arg(Name));
  return img;
}

} // namespace
