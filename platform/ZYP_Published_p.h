// Writes of a component's published values by the names uic and QUiLoader
// use for a form Designer saved: a path through its settings objects
// ("Scale1X.LabelType", "Font.Height", which Designer saves as dynamic
// properties) and a reference given as the referred component's name.
#pragma once

#include <QObject>
#include <QVariant>

namespace zyr::published {

// Writes Value to the property the path Name leads to from Object (First:
// the first index past the Qt base class's own); a reference given as a
// text is the component of that name among the objects of Object's window
// (an empty name: none). 1 when written, 0 when refused (a warning naming
// the component, the property and the reason; the thread's last refusal),
// -1 when Name is no path or reference of Object's.
int WriteByName(QObject *Object, int First, const char *Name, const QVariant &Value);

// A reference given through QObject::setProperty as a name (QUiLoader's
// way, once TakeNamesForReferences is in force) that named no component in
// the window is bound when Named, a component just named, is the one it
// names (NameGiven), and refused with one warning when a control of its
// window is shown before (ReferencesDue, Shown: that control).
void NameGiven(QObject *Named);
void ReferencesDue(QObject *Shown);

// True while a value given through Qt (a property write by uic, QUiLoader
// or Qt code) is being written to a component.
bool WritingThroughQt();

} // namespace zyr::published
