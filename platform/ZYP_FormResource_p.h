// What the form-resource reader and writer share: the way from a component
// to its published properties and on through nested objects.
#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QVariant>
#include <string>

#include "platform/ZYP_FormResource.h"

namespace zyr::formresource {

// An object with published properties: a Qt object, or a settings object
// (Gadget) described by Meta.
struct TTarget {
  const QMetaObject *Meta = nullptr;
  QObject *Object = nullptr;
  void *Gadget = nullptr;
};

TTarget TargetOf(TComponent *C);
// A read-only property holding an object whose own properties are
// published under "Name.".
bool NestedObject(const QMetaProperty &P);
// A writable property naming another component.
bool ComponentReference(const QMetaProperty &P);
QVariant Read(const TTarget &T, const QMetaProperty &P);
// Moves T to the object the property P holds; false when it holds none.
bool Follow(TTarget &T, const QMetaProperty &P);

const TComponentFactory *FindFactory(const std::string &QtClassName);
// The platform's component classes (ZYP_FormResource_classes.cpp).
void RegisterPlatformClasses();

} // namespace zyr::formresource
