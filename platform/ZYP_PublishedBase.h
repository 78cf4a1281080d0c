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

// The typed setProperty's own part of a write of Name (First as above):
// 1 when a path through the component's settings objects ("Font.Height")
// or a reference given as a component's name is written here
// (ZYP_Published_p.h), 0 when Value is refused (ValueRefusal, or a path or
// name WriteByName refuses: the thread's last refusal and one warning), -1
// when Qt's write is to go on (Qt's own properties, a published one with a
// value it may take, a name that is no path of the component's).
ZYRPLATFORM_EXPORT int SetPublished(QObject *Object, int First, const char *Name,
                                    const QVariant &Value);

// Lets a name be given through QObject::setProperty (QUiLoader's way) to
// each component reference of the class Meta: Qt converts the name to a
// null reference, which WritePublished takes as the name given, bound to
// the component of that name in the window, or when it appears there.
// Names given through the component's own setProperty (uic's code) need
// nothing of it.
ZYRPLATFORM_EXPORT void TakeNamesForReferences(const QMetaObject *Meta);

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
  // QObject::setProperty for code that holds a component (uic's code): a
  // number the property's type cannot hold, a fraction for a whole number
  // or one that names no value of an enumeration is refused (false) before
  // Qt would wrap or round it; a path through a settings object and a
  // reference given as a name answer true when written, false when
  // refused. (Through a QObject pointer Qt converts first, and answers
  // false for a path, a dynamic property to Qt, even when the control
  // takes it: TControl::event writes it.)
  bool setProperty(const char *Name, const QVariant &Value) {
    const int own = SetPublished(this, QtBase::staticMetaObject.propertyCount(), Name, Value);
    return own < 0 ? QtBase::setProperty(Name, Value) : own > 0;
  }
};

} // namespace zyr::published
