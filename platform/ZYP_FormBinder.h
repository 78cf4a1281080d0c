// Fields of a form bound to the components its form resource made, so that
// a failed read leaves none pointing at a freed component.
#pragma once

#include <functional>
#include <string>

#include "platform/ZYP_FormResource.h"

namespace zyr {

// Runs Clear when the read now going on (the one whose binder calls this)
// fails after the binder ran: a component the binder asks for is missing,
// or the form's OnCreate raises. The read then frees every component it
// made; Clear sets back what pointed at them. Outside a binder: nothing.
ZYRPLATFORM_EXPORT void ClearOnFailedRead(std::function<void()> Clear);

// Field := FormComponent<T>(Form, Name), set back to nullptr when the read
// fails after it. For a binder: a component whose Loaded raises fails the
// read before the binder runs, so a field bound here is never left
// pointing at a component the read freed.
template <class T> void BindComponent(TComponent *Form, T *&Field, const std::string &Name) {
  Field = FormComponent<T>(Form, Name);
  T **at = &Field;
  ClearOnFailedRead([at] { *at = nullptr; });
}

} // namespace zyr
