// A helper the demonstration forms share beside their form resources: a
// context menu for a control.
#pragma once

#include <cstdint>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Menus.h"

namespace zyr::formbuild {

// Menu opens where the right mouse button is released over Control
// (Control's OnMouseUp is taken for it).
inline void PopupOnRightButton(TControl *Control, TPopupMenu *Menu) {
  Control->OnMouseUp = [Control, Menu](TObject *, TMouseButton Button, TShiftState, int32_t X,
                                       int32_t Y) {
    if (Button != mbRight)
      return;
    const TPoint p = Control->ClientToScreen(TPoint(X, Y));
    Menu->Popup(p.X, p.Y);
  };
}

} // namespace zyr::formbuild
