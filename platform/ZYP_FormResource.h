// Form resources: a form and the components on it stored as a Qt Designer
// document (.ui), read into a form and written back.
//
// Reading creates every component of the document with the form as owner
// and the control of the enclosing element as parent, sets its published
// properties (Qt properties of the component; a nested object's by its
// path, "Scale1X.RangeLow") while the component is loading, and calls
// Loaded on every component, the form last, once all are read. Values are
// converted by Qt's rules for the property's type (an enumeration by its
// value names); the setter's checks apply. References to other components
// are names, resolved once all components exist.
//
// Any fault of the document (malformed XML, a cut file, an unknown
// element, class or property, a component without a name, a value the
// property does not take or its setter refuses, a component whose Loaded
// raises) raises EFormResourceError naming the document, the line and the
// element; the components read until then are freed and the form's own
// properties (name, caption, size, ...) are set back to what they were, so
// the form stays as it was. A value is refused, never wrapped or rounded,
// when the property's type cannot hold it (a number too large for an int,
// a fraction for a whole number, a number that names no value of an
// enumeration), in one wording for every kind ("'abc' is not a whole
// number", "'notacolor' is not a colour", "999 is not a value of
// TMouseActMode"); so is geometry beyond what a control draws
// (TControl::MaxExtent, MaxPixels), naming the property.
//
// Writing stores the form, its controls (in z-order, nested by parent)
// and the other components it owns, each with the published properties
// that differ from their stream defaults, position and size as the
// widget's geometry. The reader reads what the writer writes. A component
// of the form without a name, or a reference to one, cannot be stored:
// writing raises EFormResourceError naming it (a component's inner
// controls, owned by the component, are not the form's and are not
// written).
//
// The form's own element names the form's class or one it derives from
// (a program's main form class is a TForm to the document). Controls are
// <widget> elements, components without a window too (their position is
// not stored); both name the Qt class ("zyr::TKartex").
#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_System.h"

struct QMetaObject;
class QWidget;

namespace zyr {

class TCustomForm;

class ZYRPLATFORM_EXPORT EFormResourceError : public Exception {
public:
  using Exception::Exception;
  ~EFormResourceError() override;
};

// Creates a component of one class with the owner given.
using TComponentFactory = std::function<TComponent *(TComponent *Owner)>;

// Makes the class known to the reader under its Qt class name. Registering
// a name again replaces the factory. The platform's own component classes
// are known from the start; each component library offers a routine that
// registers its classes.
ZYRPLATFORM_EXPORT void RegisterComponentClass(const QMetaObject *Meta, TComponentFactory Factory);
template <class T> void RegisterComponentClass() {
  static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value,
                "a component class read from form resources declares Q_OBJECT");
  RegisterComponentClass(&T::staticMetaObject,
                         [](TComponent *Owner) -> TComponent * { return new T(Owner); });
}
// The Qt class names the reader can create, sorted.
ZYRPLATFORM_EXPORT std::vector<std::string> RegisteredComponentClasses();
// The class registered under the Qt class name (nullptr when none is).
ZYRPLATFORM_EXPORT const QMetaObject *FindComponentClass(const std::string &QtClassName);
// A new component of the class registered under the Qt class name, owned by
// Owner (which may be nullptr); EFormResourceError when no class is.
ZYRPLATFORM_EXPORT TComponent *CreateComponent(const std::string &QtClassName, TComponent *Owner);

// Holder widgets (ZYP_Holders.h) stand for components without a window in
// documents Qt Designer saves. Registering one makes the reader make the
// component of class Held for an element of the holder's class, and lets
// the Designer plugin make the holder (Make) for the holder's class and
// for the component's. Container: the holder holds holders (a menu).
using THolderFactory = std::function<QWidget *(QWidget *Parent)>;
ZYRPLATFORM_EXPORT void RegisterHolderClass(const QMetaObject *Holder, const QMetaObject *Held,
                                            THolderFactory Make, bool Container);
struct THolderClass {
  const QMetaObject *Holder = nullptr;
  const QMetaObject *Held = nullptr;
  THolderFactory Make;
  bool Container = false;
};
// Every registered holder class, by the holder's Qt class name.
ZYRPLATFORM_EXPORT std::vector<THolderClass> RegisteredHolderClasses();

// Called once every component of the document is read and loaded, before
// the form's Loaded (OnCreate): the form takes its components into its own
// fields here (FormComponent below, BindComponent of ZYP_FormBinder.h).
using TFormBinder = std::function<void()>;

// Reads the document Data into Form (SourceName names it in messages).
ZYRPLATFORM_EXPORT void ReadFormResource(TCustomForm *Form, const QByteArray &Data,
                                         const std::string &SourceName,
                                         const TFormBinder &Bind = TFormBinder());
// Reads the document from a file or a compiled-in resource (":/forms/x.ui").
ZYRPLATFORM_EXPORT void ReadFormResourceFile(TCustomForm *Form, const std::string &Path,
                                             const TFormBinder &Bind = TFormBinder());

// The component Name of Form, of class T; EFormResourceError when the
// form has none of that name and class (a document that lost a component
// the program needs).
ZYRPLATFORM_EXPORT TComponent *FormComponentNamed(TComponent *Form, const std::string &Name,
                                                  const QMetaObject *Meta);
template <class T> T *FormComponent(TComponent *Form, const std::string &Name) {
  return static_cast<T *>(
      dynamic_cast<T *>(FormComponentNamed(Form, Name, &T::staticMetaObject)));
}

// The document of Form as it stands.
ZYRPLATFORM_EXPORT QByteArray WriteFormResource(TCustomForm *Form);

} // namespace zyr
