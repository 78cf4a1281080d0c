// What the uic tests compare: every published value of a component, by
// path, as text, and the differences between two components' values.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QMetaProperty>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zyr::testing {

// A published value as text: a value of any type Qt's tools set, written so
// that two values have the same text only when they are equal (a list
// shows each line, "[]" and "[\"\"]" differ). nullopt for a type this
// cannot write: such a value is never taken as equal.
inline std::optional<std::string> ValueText(const QVariant &V) {
  const auto quoted = [](const QString &S) {
    QString r = S;
    r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    r.replace(QLatin1Char('"'), QLatin1String("\\\""));
    r.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return "\"" + r.toStdString() + "\"";
  };
  switch (V.metaType().id()) {
  case QMetaType::Bool:
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::Double:
  case QMetaType::Float:
  case QMetaType::QString:
  case QMetaType::QChar: return V.toString().toStdString();
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar: return std::to_string(V.toInt());
  case QMetaType::QByteArray: return quoted(QString::fromLatin1(V.toByteArray().toHex()));
  case QMetaType::QStringList: {
    std::string r = "[";
    for (const QString &s : V.toStringList())
      r += (r.size() > 1 ? ", " : "") + quoted(s);
    return r + "]";
  }
  case QMetaType::QVariantList: {
    std::string r = "[";
    for (const QVariant &e : V.toList()) {
      const std::optional<std::string> t = ValueText(e);
      if (!t)
        return std::nullopt;
      r += (r.size() > 1 ? ", " : "") + *t;
    }
    return r + "]";
  }
  case QMetaType::QRect: {
    const QRect g = V.toRect();
    return "(" + std::to_string(g.x()) + ", " + std::to_string(g.y()) + " " +
           std::to_string(g.width()) + "x" + std::to_string(g.height()) + ")";
  }
  case QMetaType::QRectF: {
    const QRectF g = V.toRectF();
    return "(" + QString::number(g.x()).toStdString() + ", " +
           QString::number(g.y()).toStdString() + " " + QString::number(g.width()).toStdString() +
           "x" + QString::number(g.height()).toStdString() + ")";
  }
  case QMetaType::QSize:
    return std::to_string(V.toSize().width()) + "x" + std::to_string(V.toSize().height());
  case QMetaType::QSizeF:
    return QString::number(V.toSizeF().width()).toStdString() + "x" +
           QString::number(V.toSizeF().height()).toStdString();
  case QMetaType::QPoint:
    return "(" + std::to_string(V.toPoint().x()) + ", " + std::to_string(V.toPoint().y()) + ")";
  case QMetaType::QPointF:
    return "(" + QString::number(V.toPointF().x()).toStdString() + ", " +
           QString::number(V.toPointF().y()).toStdString() + ")";
  case QMetaType::QFont: return V.value<QFont>().toString().toStdString();
  case QMetaType::QColor: return V.value<QColor>().name(QColor::HexArgb).toStdString();
  default: return std::nullopt;
  }
}

// A value's text, or why there is none.
struct TValueText {
  std::string Text;
  bool Written = true; // false: a type ValueText cannot write (Text says which)
};

// Every published value of an object, by path ("Scale1X.LabelType"), as
// text: enumerations as numbers, references by the component's name. A
// property a class publishes again over its base's is its own.
inline void PublishedValues(const QMetaObject *Meta, QObject *Object, void *Gadget, int First,
                            const std::string &Prefix, int Depth,
                            std::map<std::string, TValueText> &Out) {
  for (int i = First; i < Meta->propertyCount(); ++i) {
    const QMetaProperty p = Meta->property(i);
    if (!p.isReadable() || Meta->indexOfProperty(p.name()) != i)
      continue;
    const QVariant v = Object != nullptr ? p.read(Object) : p.readOnGadget(Gadget);
    const std::string path = Prefix + p.name();
    const QMetaType::TypeFlags f = p.metaType().flags();
    if (f.testFlag(QMetaType::PointerToGadget) && !p.isWritable()) {
      void *inner = v.isValid() ? *reinterpret_cast<void *const *>(v.constData()) : nullptr;
      if (inner == nullptr)
        Out[path] = {"(none)"};
      else if (Depth < 8)
        PublishedValues(p.metaType().metaObject(), nullptr, inner, 0, path + ".", Depth + 1, Out);
    } else if (f.testFlag(QMetaType::PointerToQObject)) {
      QObject *o = v.isValid() ? *reinterpret_cast<QObject *const *>(v.constData()) : nullptr;
      Out[path] = {o != nullptr ? o->objectName().toStdString() : "(none)"};
    } else if (p.isEnumType()) {
      Out[path] = {std::to_string(v.toInt())};
    } else if (const std::optional<std::string> t = ValueText(v)) {
      Out[path] = {*t};
    } else {
      Out[path] = {std::string("(no text for a value of type ") +
                       (v.isValid() ? v.metaType().name() : "(unreadable)") + ")",
                   false};
    }
  }
}

inline std::map<std::string, TValueText> ValueTextsOf(QObject *O) {
  std::map<std::string, TValueText> r;
  const int first = O->isWidgetType() ? QWidget::staticMetaObject.propertyCount()
                                      : QObject::staticMetaObject.propertyCount();
  PublishedValues(O->metaObject(), O, nullptr, first, "", 0, r);
  return r;
}

// A component's published values: a control's past QWidget's own, one
// without a window past QObject's.
inline std::map<std::string, std::string> ValuesOf(QObject *O) {
  std::map<std::string, std::string> r;
  for (const auto &[path, value] : ValueTextsOf(O))
    r[path] = value.Text;
  return r;
}

struct TValueDifference {
  std::string Path;
  std::string Made; // "(missing)" when the made component has no such value
  std::string Read;
};

// Every value the reader gave Read that Made holds otherwise, and every
// value of a type that cannot be compared as text.
inline std::vector<TValueDifference> ValueDifferences(QObject *Made, QObject *Read) {
  std::vector<TValueDifference> r;
  const std::map<std::string, TValueText> made = ValueTextsOf(Made), read = ValueTextsOf(Read);
  for (const auto &[path, value] : read) {
    const auto it = made.find(path);
    if (it == made.end())
      r.push_back({path, "(missing)", value.Text});
    else if (!it->second.Written || !value.Written || it->second.Text != value.Text)
      r.push_back({path, it->second.Text, value.Text});
  }
  return r;
}

} // namespace zyr::testing
