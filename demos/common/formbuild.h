// Helpers the demonstration forms share beside their form resources:
// taking a component of the document into a field, binding a handler of
// the form, a context menu for a control.
#pragma once

#include <cstdint>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FormBinder.h"
#include "platform/ZYP_Menus.h"

namespace zyr::formbuild {

// Field := the component Name of Form, of the field's class
// (EFormResourceError when the document has none); nullptr again when the
// read fails after it.
template <class T> void Take(TComponent *Form, T *&Field, const char *Name) {
  BindComponent(Form, Field, Name);
}

// An event calling Handler of Form.
template <class F> TNotifyEvent Notify(F *Form, void (F::*Handler)(TObject *)) {
  return [Form, Handler](TObject *Sender) { (Form->*Handler)(Sender); };
}

// Menu opens where the right mouse button is released over Control
// (Control's OnMouseUp is taken for it; Then, when given, runs first for
// every button).
inline void PopupOnRightButton(TControl *Control, TPopupMenu *Menu,
                               TMouseEvent Then = TMouseEvent()) {
  Control->OnMouseUp = [Control, Menu, Then](TObject *Sender, TMouseButton Button,
                                             TShiftState Shift, int32_t X, int32_t Y) {
    if (Then)
      Then(Sender, Button, Shift, X, Y);
    if (Button != mbRight)
      return;
    const TPoint p = Control->ClientToScreen(TPoint(X, Y));
    Menu->Popup(p.X, p.Y);
  };
}

} // namespace zyr::formbuild
