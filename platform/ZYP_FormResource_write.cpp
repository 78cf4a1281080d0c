// Form resources: the writer. Each component becomes a <widget> element
// with the published properties its stream defaults let through; nested
// objects' properties are written under their path ("Font.Size").
#include <QMetaEnum>
#include <QMetaProperty>
#include <QStringList>
#include <QXmlStreamWriter>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_FormResource_p.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {
using namespace formresource;

// Nested objects deeper than this are not followed (an object holding
// itself would never end).
constexpr int MaxNesting = 8;

// A one-use writer: Write builds the whole document into FData, and component and properties
// recurse through the components and their nested objects.
class TWriter {
public:
  explicit TWriter(TCustomForm *Form) : FForm(Form), FXml(&FData) {}
  QByteArray Write();

private:
  void component(TComponent *C, bool Root);
  void properties(const TTarget &T, int First, const QString &Prefix, int Depth);
  void value(const QString &Name, const QMetaProperty &P, const QVariant &V);
  void simple(const char *Kind, const QString &Text);

  TCustomForm *FForm;
  // The component whose properties are being written.
  TComponent *FCurrent = nullptr;
  // Declared before FXml, which is built on a pointer to it. Members are built in the order they
  // are declared, so moving this below FXml would give the XML writer an array that does not exist
  // yet.
  QByteArray FData;
  QXmlStreamWriter FXml;
};

// The document is a <ui version="4.0"> element holding a <class> element and then the form's
// <widget>, with every child element nested inside its parent's.
QByteArray TWriter::Write() {
  FXml.setAutoFormatting(true);
  FXml.setAutoFormattingIndent(1);
  FXml.writeStartDocument();
  FXml.writeStartElement(QStringLiteral("ui"));
  FXml.writeAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
  // <class> holds the form's Name, while the form's widget element below carries its Qt class.
  FXml.writeTextElement(QStringLiteral("class"), QString::fromStdString(FForm->Name()));
  component(FForm, true);
  FXml.writeEndElement();
  FXml.writeEndDocument();
  return FData;
}

void TWriter::component(TComponent *C, bool Root) {
  const TTarget t = TargetOf(C);
  if (t.Meta == nullptr)
    throw EFormResourceError("Component \"" + C->Name() + "\" of class " + C->ClassName() +
                             " cannot be written to a form resource (no published properties)");
  // Only the root may lack a name. For an unnamed child the message names its parent component, if
  // that parent has a name, so the user can find it.
  if (!Root && C->Name().empty()) {
    TComponent *in = C->GetParentComponent();
    throw EFormResourceError(
        std::string("A ") + t.Meta->className() + " without a name" +
        (in != nullptr && !in->Name().empty() ? " inside \"" + in->Name() + "\"" : "") +
        " cannot be written to a form resource: every component of a form has a name");
  }
  FCurrent = C;
  FXml.writeStartElement(QStringLiteral("widget"));
  FXml.writeAttribute(QStringLiteral("class"), QString::fromLatin1(t.Meta->className()));
  FXml.writeAttribute(QStringLiteral("name"), QString::fromStdString(C->Name()));
  // Geometry is written only for controls. The form itself gets x and y of 0 and its client size,
  // because its position is not stored. For example, a form at Left 100 with a 400x300 client area
  // writes 0, 0, 400, 300; a child writes its own Left, Top, Width and Height.
  if (auto *ctl = dynamic_cast<TControl *>(C)) {
    FXml.writeStartElement(QStringLiteral("property"));
    FXml.writeAttribute(QStringLiteral("name"), QStringLiteral("geometry"));
    FXml.writeStartElement(QStringLiteral("rect"));
    const bool form = Root;
    FXml.writeTextElement(QStringLiteral("x"), QString::number(form ? 0 : ctl->Left()));
    FXml.writeTextElement(QStringLiteral("y"), QString::number(form ? 0 : ctl->Top()));
    FXml.writeTextElement(QStringLiteral("width"),
                          QString::number(form ? ctl->ClientWidth() : ctl->Width()));
    FXml.writeTextElement(QStringLiteral("height"),
                          QString::number(form ? ctl->ClientHeight() : ctl->Height()));
    FXml.writeEndElement();
    FXml.writeEndElement();
  }
  // Properties start after those of the Qt base class (QWidget for widgets, QObject otherwise), so
  // objectName, geometry and the other Qt-defined properties are left out and only those of the
  // component's own classes are written.
  const int first = t.Object != nullptr && t.Object->isWidgetType()
                        ? QWidget::staticMetaObject.propertyCount()
                        : QObject::staticMetaObject.propertyCount();
  properties(t, first, QString(), 0);
  // Each child's call to component sets FCurrent for itself. Cleared here, before the children,
  // because this component's properties are already written.
  FCurrent = nullptr;
  // Children are written inside this element, before it is closed. With the form as Root, the form
  // adds its components that have no window.
  C->GetChildren([this](TComponent *Child) { component(Child, false); }, FForm);
  FXml.writeEndElement();
}

void TWriter::properties(const TTarget &T, int First, const QString &Prefix, int Depth) {
  for (int i = First; i < T.Meta->propertyCount(); ++i) {
    const QMetaProperty p = T.Meta->property(i);
    // A class that publishes a property of its base again (its own setter
    // or stream default) is written once, through its own.
    if (T.Meta->indexOfProperty(p.name()) != i)
      continue;
    // A property that need not be stored for this object, such as one still at its stream default,
    // is left out.
    if (!published::StoredNow(T.Meta, p, T.Object, T.Gadget))
      continue;
    const QString name = Prefix + QLatin1String(p.name());
    // A nested object's properties are written from index 0 under "Name." and at most MaxNesting
    // levels deep; deeper ones are dropped without an error.
    if (NestedObject(p)) {
      TTarget inner = T;
      if (Depth < MaxNesting && Follow(inner, p))
        properties(inner, 0, name + QLatin1Char('.'), Depth + 1);
      continue;
    }
    // A read-only value could not be set back by the reader, so it is skipped.
    if (!p.isWritable())
      continue;
    const QVariant v = Read(T, p);
    if (ComponentReference(p)) {
      // The variant holds a pointer to a QObject-derived object; its bytes are read as that
      // pointer. An invalid variant means no reference.
      QObject *o = v.isValid() ? *reinterpret_cast<QObject *const *>(v.constData()) : nullptr;
      auto *c = dynamic_cast<TComponent *>(o);
      if (c == nullptr)
        continue; // no reference: nothing to restore
      // The reader resolves references by name, so an unnamed component cannot be referred to.
      if (c->Name().empty()) {
        QObject *q = c->QtObject();
        throw EFormResourceError(
            "Component \"" + (FCurrent != nullptr ? FCurrent->Name() : std::string()) +
            "\": property \"" + name.toStdString() + "\" refers to a " +
            (q != nullptr ? q->metaObject()->className() : c->ClassName()) +
            " without a name, which a form resource cannot name");
      }
      FXml.writeStartElement(QStringLiteral("property"));
      FXml.writeAttribute(QStringLiteral("name"), name);
      simple("cstring", QString::fromStdString(c->Name()));
      FXml.writeEndElement();
      continue;
    }
    value(name, p, v);
  }
}

void TWriter::simple(const char *Kind, const QString &Text) {
  FXml.writeTextElement(QLatin1String(Kind), Text);
}

// Each value is written as one Qt Designer element: flags as "set" (keys joined by the enumerator,
// e.g. "A|B"), enumerations as "enum", integers as "number", and so on. Any type not listed raises
// EFormResourceError.
void TWriter::value(const QString &Name, const QMetaProperty &P, const QVariant &V) {
  FXml.writeStartElement(QStringLiteral("property"));
  FXml.writeAttribute(QStringLiteral("name"), Name);
  const int type = V.metaType().id();
  if (P.isEnumType()) {
    const QMetaEnum e = P.enumerator();
    const int n = V.toInt();
    if (e.isFlag())
      simple("set", QString::fromLatin1(e.valueToKeys(n)));
    else if (const char *key = e.valueToKey(n))
      simple("enum", QString::fromLatin1(key));
    else
      simple("number", QString::number(n)); // a value outside the names
  } else if (type == QMetaType::Bool) {
    simple("bool", V.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
  } else if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::Short ||
             type == QMetaType::UShort || type == QMetaType::Char || type == QMetaType::UChar ||
             type == QMetaType::SChar || type == QMetaType::LongLong ||
             type == QMetaType::Long) {
    // Signed and narrow types go through long long. The 64-bit unsigned types take the next
    // branch, so values above the long long range keep their value.
    simple("number", QString::number(V.toLongLong()));
  } else if (type == QMetaType::ULongLong || type == QMetaType::ULong) {
    simple("number", QString::number(V.toULongLong()));
  } else if (type == QMetaType::Double || type == QMetaType::Float) {
    // FloatToStrExact is used so the reader gets back the same double.
    simple("double", QString::fromStdString(FloatToStrExact(V.toDouble())));
  } else if (type == QMetaType::QString) {
    simple("string", V.toString());
  } else if (type == QMetaType::QByteArray) {
    simple("cstring", QString::fromUtf8(V.toByteArray()));
  } else if (type == QMetaType::QStringList) {
    FXml.writeStartElement(QStringLiteral("stringlist"));
    for (const QString &s : V.toStringList())
      simple("string", s);
    FXml.writeEndElement();
  } else {
    throw EFormResourceError("Property \"" + Name.toStdString() + "\" of type " +
                             P.typeName() + " cannot be written to a form resource");
  }
  FXml.writeEndElement();
}

} // namespace

// Without a form there is nothing to write.
QByteArray WriteFormResource(TCustomForm *Form) {
  if (Form == nullptr)
    throw EFormResourceError("No form to write");
  return TWriter(Form).Write();
}

} // namespace zyr
