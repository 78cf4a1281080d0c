// Small helpers for building the demonstration forms in code: a control
// placed on its parent, a label, a push button and a colour selector,
// a radio group, a scroll bar and a check box; popup menu items and a
// context menu for a control.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_Colsel.h"

namespace zyr::formbuild {

// A new control of kind T owned by and shown on Parent at the bounds given.
template <class T>
T *Place(TWinControl *Parent, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  auto *c = new T(Parent);
  c->SetParent(Parent);
  c->SetBounds(Left, Top, Width, Height);
  return c;
}

// A label whose size follows its caption.
inline TLabel *Label(TWinControl *Parent, const char *Caption, int32_t Left, int32_t Top) {
  auto *l = new TLabel(Parent);
  l->SetParent(Parent);
  l->SetLeft(Left);
  l->SetTop(Top);
  l->SetCaption(Caption);
  return l;
}

inline TButton *Button(TWinControl *Parent, const char *Name, const char *Caption, int32_t Left,
                       int32_t Top, int32_t Width) {
  auto *b = Place<TButton>(Parent, Left, Top, Width, 25);
  b->SetName(Name);
  b->SetCaption(Caption);
  return b;
}

// A selector offering 20 colours, showing Color.
inline TColSel *ColorSelector(TWinControl *Parent, const char *Name, TColor Color, int32_t Left,
                              int32_t Top, int32_t Width) {
  auto *c = Place<TColSel>(Parent, Left, Top, Width, 22);
  c->SetName(Name);
  c->SetNumColors(20);
  c->SetSelColor(Color);
  return c;
}

// A radio group of the items in Columns columns, showing item ItemIndex.
inline TRadioGroup *RadioGroup(TWinControl *Parent, const char *Name, const char *Caption,
                               std::initializer_list<const char *> Items, int32_t Columns,
                               int32_t ItemIndex, int32_t Left, int32_t Top, int32_t Width,
                               int32_t Height) {
  auto *g = Place<TRadioGroup>(Parent, Left, Top, Width, Height);
  g->SetName(Name);
  g->SetCaption(Caption);
  g->SetColumns(Columns);
  for (const char *s : Items)
    g->Items()->Add(s);
  g->SetItemIndex(ItemIndex);
  return g;
}

// A horizontal scroll bar, 17 pixels high.
inline TScrollBar *ScrollBar(TWinControl *Parent, const char *Name, int32_t Min, int32_t Max,
                             int32_t Position, int32_t Left, int32_t Top, int32_t Width) {
  auto *b = Place<TScrollBar>(Parent, Left, Top, Width, 17);
  b->SetName(Name);
  b->SetParams(Position, Min, Max);
  return b;
}

inline TCheckBox *CheckBox(TWinControl *Parent, const char *Name, const char *Caption,
                           bool Checked, int32_t Left, int32_t Top, int32_t Width) {
  auto *c = Place<TCheckBox>(Parent, Left, Top, Width, 19);
  c->SetName(Name);
  c->SetCaption(Caption);
  c->SetChecked(Checked);
  return c;
}

// A new item appended to Menu whose click runs Form's Handler.
template <class TFormClass>
TMenuItem *MenuItem(TPopupMenu *Menu, const char *Name, const char *Caption, TFormClass *Form,
                    void (TFormClass::*Handler)(TObject *)) {
  auto *m = new TMenuItem(Menu);
  m->SetName(Name);
  m->SetCaption(Caption);
  m->OnClick = [Form, Handler](TObject *S) { (Form->*Handler)(S); };
  Menu->Items()->Add(m);
  return m;
}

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
