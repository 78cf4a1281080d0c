// The Qt base class of every component: writes of published properties
// through Qt (setProperty, QMetaProperty::write) never let a setter's
// exception cross Qt's meta-call.
#pragma once

#include <QObject>
#include <QVariant>

#include "platform/zyrplatform_export.h"

namespace zyr::published {

// The write of a component's published property (Id: its index in the
// object's meta-object, First: the first index past the Qt base class's
// own) through the class that declares it, with a setter's refusal turned
// into a failed write (Args[2], Qt's write status, set to 0) and a warning
// naming the component, the property and the reason. False when the
// property is the Qt base class's own (not handled here).
ZYRPLATFORM_EXPORT bool WritePublished(QObject *Object, int First, int Id, void **Args);

// Whether Qt's write of the published property Name of Object (First as
// above) is to go on with Value (ValueRefusal; a refusal becomes the last
// refusal and a warning); a reference given as a name is written here
// (ZYP_Published_p.h; false). True for Qt's own and dynamic properties.
ZYRPLATFORM_EXPORT bool TakesValue(QObject *Object, int First, const char *Name,
                                   const QVariant &Value);

// The Qt base class of a component (QObject, QWidget): every write of a
// published property goes through WritePublished, so no setter's exception
// crosses Qt's meta-call.
template <class QtBase> class TPublishedBase : public QtBase {
public:
  using QtBase::QtBase;
  int qt_metacall(QMetaObject::Call Call, int Id, void **Args) override {
    if (Call == QMetaObject::WriteProperty &&
        WritePublished(this, QtBase::staticMetaObject.propertyCount(), Id, Args))
      return -1;
    return QtBase::qt_metacall(Call, Id, Args);
  }
  // QObject::setProperty for code that holds a component: a number the
  // property's type cannot hold, a fraction for a whole number or one
  // that names no value of an enumeration is refused (false) before Qt
  // would wrap or round it. (Through a QObject pointer Qt converts first;
  // the setter's checks still apply.)
  bool setProperty(const char *Name, const QVariant &Value) {
    return TakesValue(this, QtBase::staticMetaObject.propertyCount(), Name, Value) &&
           QtBase::setProperty(Name, Value);
  }
};

} // namespace zyr::published
