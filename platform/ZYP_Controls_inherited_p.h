// Platform-internal: the operations behind the inherited properties of
// controls, shared by the control code and ZYP_Controls_inherited.cpp.
#pragma once

#include <QMouseEvent>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Forms.h"

namespace zyr {

// Controls with a frame take two of the form's border styles, bsNone and
// bsSingle: ERangeError for the others (Kind names the control: "an edit").
void CheckControlBorderStyle(TBorderStyle Value, const char *Kind);

// Operations on the inherited state of controls (a friend of TControl).
struct TInheritedOps {
  static void recordAnchors(TControl *C);
  static void anchorChildren(TWinControl *P);
  static void constraintsChanged(TControl *C);
  static void setShowHint(TControl *C, bool Value);
  static void setBiDiMode(TControl *C, TBiDiMode Value);
  static void setCtl3D(TControl *C, bool Value);
  static void applyFrame(TControl *C);
  static void mousePressed(TControl *C, QMouseEvent *E);
  static void clearClick(TControl *C) { C->FClicked = false; }
  static void startDrag(TControl *C, TDragObject *&Obj) { C->DoStartDrag(Obj); }
  static void dragOver(TControl *C, TObject *Src, QPoint P, TDragState St, bool &Acc) {
    C->DragOver(Src, P.x(), P.y(), St, Acc);
  }
  static void dragDrop(TControl *C, TObject *Src, QPoint P) { C->DragDrop(Src, P.x(), P.y()); }
  static void endDrag(TControl *C, TObject *Target, int32_t X, int32_t Y) {
    C->DoEndDrag(Target, X, Y);
  }
  // Calls Fn for each child of C whose flag (ParentShowHint, ...) is set.
  template <class F> static void eachFollowing(TControl *C, bool TInheritedState::*Flag, F Fn) {
    if (auto *w = dynamic_cast<TWinControl *>(C))
      for (int32_t i = 0; i < w->ControlCount(); ++i)
        if (w->Controls(i)->FInh.*Flag)
          Fn(w->Controls(i));
  }
};

} // namespace zyr
