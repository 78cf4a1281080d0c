// Holders: small hidden widgets that stand for components without a window
// (timers, menus, dialogs, data containers) in the documents Qt Designer
// saves, so that Qt's own tools make them as widgets are made. uic's code
// makes `new zyr::TTimerHolder(form)`, names it and sets its values
// through setProperty; QUiLoader makes it through the Designer plugin. The
// holder makes its component (a TTimer) with the form it is on as owner
// (the nearest TCustomForm among its parents), named as the holder is
// named, placed in the component of an enclosing holder (a menu item in
// its menu), and hands every value set on it under a published name or
// path of the component to the component. It is never shown at run time;
// in Designer it is a small framed box with its name.
//
// The form-resource reader makes the component itself for a holder's
// element (no widget), so a document reads to the same components by all
// three ways: FormComponent<TTimer>(form, "Timer1") finds it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_Timers.h"

namespace zyr {

class ZYRPLATFORM_EXPORT TComponentHolder : public QWidget {
  Q_OBJECT

public:
  ~TComponentHolder() override;
  // The component held (nullptr once it was freed, by its owner or
  // otherwise).
  TComponent *HeldComponent() const;
  // Its Qt object, through which its published values are read.
  QObject *HeldObject() const { return FHeld.data(); }
  // In Designer: shown as a framed box with its name; the component is
  // owned by no form (Designer frees the holder, the holder frees it).
  void SetDesigning(bool On);
  bool Designing() const { return FDesigning; }

protected:
  // Makes the component of the class Held registered with the
  // form-resource reader.
  TComponentHolder(QWidget *Parent, const QMetaObject *Held);
  bool event(QEvent *e) override;
  void paintEvent(QPaintEvent *e) override;

private:
  void named();
  void placed();
  // A value Qt code set on the holder under a name the holder has no
  // property of: the component's (a dynamic property to Qt, taken and
  // removed).
  void forward(const QByteArray &Name);

  QPointer<QObject> FHeld;
  TComponent *FComponent = nullptr;
  bool FOwned = false; // by a form: the form frees it
  bool FDesigning = false;
  bool FForwarding = false;
};

// The holder of one component class T. A Qt class of its own (with
// Q_OBJECT) derives from it for every class, so that documents name it.
template <class T> class THolder : public TComponentHolder {
public:
  using Held = T;
  explicit THolder(QWidget *Parent = nullptr) : TComponentHolder(Parent, &T::staticMetaObject) {}
  T *Component() const { return dynamic_cast<T *>(HeldComponent()); }
  // Designer asks a widget made for "zyr::TTimer" whether it is one: the
  // holder stands for it.
  void *qt_metacast(const char *ClassName) override {
    if (ClassName != nullptr && qstrcmp(ClassName, T::staticMetaObject.className()) == 0)
      return HeldObject();
    return TComponentHolder::qt_metacast(ClassName);
  }
};

class ZYRPLATFORM_EXPORT TTimerHolder : public THolder<TTimer> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRPLATFORM_EXPORT TPopupMenuHolder : public THolder<TPopupMenu> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRPLATFORM_EXPORT TMenuItemHolder : public THolder<TMenuItem> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRPLATFORM_EXPORT TOpenDialogHolder : public THolder<TOpenDialog> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRPLATFORM_EXPORT TSaveDialogHolder : public THolder<TSaveDialog> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRPLATFORM_EXPORT TColorDialogHolder : public THolder<TColorDialog> {
  Q_OBJECT
public:
  using THolder::THolder;
};
class ZYRPLATFORM_EXPORT TFontDialogHolder : public THolder<TFontDialog> {
  Q_OBJECT
public:
  using THolder::THolder;
};

// Makes the holder class H known to the form-resource reader (its element
// makes the component) and to the Designer plugin. Containers: holders
// that hold the holders of other components (a menu, a menu item).
template <class H> void RegisterHolderClass(bool Container = false) {
  static_assert(QtPrivate::HasQ_OBJECT_Macro<H>::Value, "a holder class declares Q_OBJECT");
  RegisterHolderClass(&H::staticMetaObject, &H::Held::staticMetaObject,
                      [](QWidget *Parent) -> QWidget * { return new H(Parent); }, Container);
}

} // namespace zyr
