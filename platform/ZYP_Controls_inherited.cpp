// The properties and events every control inherits: anchors, size
// constraints, hints taken from the parent, reading order, 3D look and
// bevels, and the context popup (drag and drop is in ZYP_Controls_drag.cpp).
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Controls_inherited_p.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_System.h"

namespace zyr {

TSizeConstraints::~TSizeConstraints() = default;

// ---- size constraints -----------------------------------------------------------------

void TSizeConstraints::Assign(const TPersistent *Source) {
  if (const auto *s = dynamic_cast<const TSizeConstraints *>(Source)) {
    FMinWidth = s->FMinWidth;
    FMinHeight = s->FMinHeight;
    FMaxWidth = s->FMaxWidth;
    FMaxHeight = s->FMaxHeight;
    changed();
    return;
  }
  TPersistent::Assign(Source);
}

// Limits above the largest side a control takes, or minimums that would
// force a control past its largest area, are refused naming the property;
// a change the control cannot take after all is taken back whole.
void TSizeConstraints::setLimits(const char *Property, int32_t Value, int32_t MinWidth,
                                 int32_t MinHeight, int32_t MaxWidth, int32_t MaxHeight) {
  CheckPixels(Property, Value, INT32_MIN, TControl::MaxExtent);
  if (int64_t(MinWidth) * MinHeight > TControl::MaxPixels)
    throw ERangeError(std::string(Property) + " " + std::to_string(Value) + " is too large: " +
                      "MinWidth " + std::to_string(MinWidth) + " by MinHeight " +
                      std::to_string(MinHeight) + " is more than " +
                      std::to_string(TControl::MaxPixels) + " pixels");
  const int32_t old[] = {FMinWidth, FMinHeight, FMaxWidth, FMaxHeight};
  if (old[0] == MinWidth && old[1] == MinHeight && old[2] == MaxWidth && old[3] == MaxHeight)
    return;
  FMinWidth = MinWidth;
  FMinHeight = MinHeight;
  FMaxWidth = MaxWidth;
  FMaxHeight = MaxHeight;
  try {
    changed();
  } catch (...) {
    FMinWidth = old[0];
    FMinHeight = old[1];
    FMaxWidth = old[2];
    FMaxHeight = old[3];
    try {
      changed();
    } catch (...) {
      // The control took these limits before: what failed is the new ones.
    }
    throw;
  }
}

void TSizeConstraints::SetMinWidth(int32_t Value) {
  const int32_t v = std::max(0, Value);
  setLimits("MinWidth", Value, v, FMinHeight, FMaxWidth > 0 && FMaxWidth < v ? v : FMaxWidth,
            FMaxHeight);
}

void TSizeConstraints::SetMinHeight(int32_t Value) {
  const int32_t v = std::max(0, Value);
  setLimits("MinHeight", Value, FMinWidth, v, FMaxWidth,
            FMaxHeight > 0 && FMaxHeight < v ? v : FMaxHeight);
}

void TSizeConstraints::SetMaxWidth(int32_t Value) {
  const int32_t v = std::max(0, Value);
  setLimits("MaxWidth", Value, FMinWidth, FMinHeight, v > 0 ? std::max(v, FMinWidth) : 0,
            FMaxHeight);
}

void TSizeConstraints::SetMaxHeight(int32_t Value) {
  const int32_t v = std::max(0, Value);
  setLimits("MaxHeight", Value, FMinWidth, FMinHeight, FMaxWidth,
            v > 0 ? std::max(v, FMinHeight) : 0);
}

void TSizeConstraints::Constrain(int32_t &AWidth, int32_t &AHeight) const {
  if (FMaxWidth > 0)
    AWidth = std::min(AWidth, FMaxWidth);
  if (FMaxHeight > 0)
    AHeight = std::min(AHeight, FMaxHeight);
  AWidth = std::max(AWidth, FMinWidth);
  AHeight = std::max(AHeight, FMinHeight);
}

void TSizeConstraints::changed() {
  if (OnChange)
    OnChange(this);
  if (FControl != nullptr)
    TInheritedOps::constraintsChanged(FControl);
}

void TInheritedOps::constraintsChanged(TControl *C) {
  const TSizeConstraints &k = C->FConstraints;
  C->setMinimumSize(k.MinWidth(), k.MinHeight());
  C->setMaximumSize(k.MaxWidth() > 0 ? k.MaxWidth() : QWIDGETSIZE_MAX,
                    k.MaxHeight() > 0 ? k.MaxHeight() : QWIDGETSIZE_MAX);
  C->SetBounds(C->Left(), C->Top(), C->Width(), C->Height());
}

// ---- anchors ----------------------------------------------------------------------------

void TControl::SetAnchors(TAnchors Value) {
  FInh.Anchors = Value;
  TInheritedOps::recordAnchors(this);
}

void TControl::inheritedBoundsSet() {
  if (!FInh.Anchoring)
    TInheritedOps::recordAnchors(this);
}

void TInheritedOps::recordAnchors(TControl *C) {
  TInheritedState &s = C->FInh;
  TWinControl *p = C->Parent();
  s.RuleParent = p;
  if (p == nullptr)
    return;
  s.RuleParentWidth = p->ClientWidth();
  s.RuleParentHeight = p->ClientHeight();
  s.RuleLeft = C->Left();
  s.RuleTop = C->Top();
  s.RuleWidth = C->Width();
  s.RuleHeight = C->Height();
  s.RuleRight = s.RuleParentWidth - (s.RuleLeft + s.RuleWidth);
  s.RuleBottom = s.RuleParentHeight - (s.RuleTop + s.RuleHeight);
}

namespace {
// One axis: the edge's position and the extent for the parent's new size.
void anchorAxis(bool Near, bool Far, int32_t RuleNear, int32_t RuleFar, int32_t RuleSize,
                int32_t RuleParent, int32_t Parent, int32_t &Pos, int32_t &Size) {
  Size = RuleSize;
  if (Near && Far) {
    Pos = RuleNear;
    Size = Parent - RuleNear - RuleFar;
  } else if (Near) {
    Pos = RuleNear;
  } else if (Far) {
    Pos = Parent - RuleFar - RuleSize;
  } else {
    // The centre keeps its fraction of the parent's extent.
    const double centre = (RuleNear + RuleSize / 2.0) * Parent / RuleParent;
    Pos = int32_t(std::lround(centre - RuleSize / 2.0));
  }
}
} // namespace

void TInheritedOps::anchorChildren(TWinControl *P) {
  const int32_t pw = P->ClientWidth(), ph = P->ClientHeight();
  for (int32_t i = 0; i < P->ControlCount(); ++i) {
    TControl *c = P->Controls(i);
    TInheritedState &s = c->FInh;
    if (c->Align() != alNone || s.Anchors == TAnchors{akLeft, akTop})
      continue;
    if (s.RuleParent != P || s.RuleParentWidth <= 0 || s.RuleParentHeight <= 0) {
      // Placed while the parent had no size yet: its first size counts.
      recordAnchors(c);
      continue;
    }
    int32_t l, t, w, h;
    anchorAxis(s.Anchors.Contains(akLeft), s.Anchors.Contains(akRight), s.RuleLeft, s.RuleRight,
               s.RuleWidth, s.RuleParentWidth, pw, l, w);
    anchorAxis(s.Anchors.Contains(akTop), s.Anchors.Contains(akBottom), s.RuleTop, s.RuleBottom,
               s.RuleHeight, s.RuleParentHeight, ph, t, h);
    s.Anchoring = true;
    try {
      c->SetBounds(l, t, w, h);
    } catch (...) {
      s.Anchoring = false;
      throw;
    }
    s.Anchoring = false;
  }
}

// ---- parent-taken properties --------------------------------------------------------------

void TControl::inheritedParentChanged() {
  TInheritedOps::recordAnchors(this);
  if (FParent == nullptr)
    return;
  if (FInh.ParentShowHint)
    TInheritedOps::setShowHint(this, FParent->FShowHint);
  if (FInh.ParentBiDiMode)
    TInheritedOps::setBiDiMode(this, FParent->FInh.BiDiMode);
  if (FInh.ParentCtl3D)
    TInheritedOps::setCtl3D(this, FParent->FInh.Ctl3D);
}

void TInheritedOps::setShowHint(TControl *C, bool Value) {
  C->FShowHint = Value;
  C->applyHint();
  TInheritedOps::eachFollowing(C, &TInheritedState::ParentShowHint,
                               [Value](TControl *K) { setShowHint(K, Value); });
}

void TControl::SetParentShowHint(bool Value) {
  FInh.ParentShowHint = Value;
  if (Value && FParent != nullptr)
    TInheritedOps::setShowHint(this, FParent->FShowHint);
}

void TControl::SetShowHint(bool Value) {
  FInh.ParentShowHint = false;
  TInheritedOps::setShowHint(this, Value);
}

void TInheritedOps::setBiDiMode(TControl *C, TBiDiMode Value) {
  const bool changed = C->FInh.BiDiMode != Value;
  C->FInh.BiDiMode = Value;
  C->setLayoutDirection(C->UseRightToLeftAlignment() ? Qt::RightToLeft : Qt::LeftToRight);
  TInheritedOps::eachFollowing(C, &TInheritedState::ParentBiDiMode,
                               [Value](TControl *K) { setBiDiMode(K, Value); });
  if (changed)
    C->BiDiModeChanged();
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  FInh.ParentBiDiMode = false;
  TInheritedOps::setBiDiMode(this, Value);
}

void TControl::SetParentBiDiMode(bool Value) {
  FInh.ParentBiDiMode = Value;
  if (Value && FParent != nullptr)
    TInheritedOps::setBiDiMode(this, FParent->FInh.BiDiMode);
}

bool TControl::UseRightToLeftAlignment() const { return FInh.BiDiMode == bdRightToLeft; }

TAlignment TControl::DrawAlignment(TAlignment Value) const {
  if (!UseRightToLeftAlignment() || Value == taCenter)
    return Value;
  return Value == taLeftJustify ? taRightJustify : taLeftJustify;
}

void TControl::BiDiModeChanged() { Invalidate(); }

void TInheritedOps::setCtl3D(TControl *C, bool Value) {
  const bool changed = C->FInh.Ctl3D != Value;
  C->FInh.Ctl3D = Value;
  TInheritedOps::eachFollowing(C, &TInheritedState::ParentCtl3D,
                               [Value](TControl *K) { setCtl3D(K, Value); });
  if (changed) {
    applyFrame(C);
    C->Ctl3DChanged();
    C->Invalidate();
  }
}

void TControl::SetCtl3D(bool Value) {
  FInh.ParentCtl3D = false;
  TInheritedOps::setCtl3D(this, Value);
}

void TControl::SetParentCtl3D(bool Value) {
  FInh.ParentCtl3D = Value;
  if (Value && FParent != nullptr)
    TInheritedOps::setCtl3D(this, FParent->FInh.Ctl3D);
}

void TControl::SetBevelKind(TBevelKind Value) {
  if (Value == FInh.BevelKind)
    return;
  FInh.BevelKind = Value;
  TInheritedOps::applyFrame(this);
  Invalidate();
}

// The frame of a native control's Qt widget (lists, trees, edits): taken
// away by BorderStyle bsNone; otherwise a bevel kind other than none sets
// its shape, or Ctl3D chooses between the sunken and the flat frame.
void TInheritedOps::applyFrame(TControl *C) {
  // A native control's Qt widget is its focus proxy.
  QWidget *w = C->focusProxy();
  if (auto *e = qobject_cast<QLineEdit *>(w)) {
    e->setFrame(!C->FInh.FrameHidden);
  } else if (auto *f = qobject_cast<QFrame *>(w)) {
    // A widget that had no frame of its own keeps none.
    static const char *const kTaken = "zyrFrameTaken";
    if (f->frameShape() == QFrame::NoFrame && !f->property(kTaken).toBool())
      return;
    f->setProperty(kTaken, C->FInh.FrameHidden);
    if (C->FInh.FrameHidden) {
      f->setFrameStyle(QFrame::NoFrame);
    } else {
      switch (C->FInh.BevelKind) {
      case bkFlat: f->setFrameStyle(QFrame::Box | QFrame::Plain); break;
      case bkSoft: f->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
      case bkTile: f->setFrameStyle(QFrame::Panel | QFrame::Raised); break;
      case bkNone:
        f->setFrameStyle(QFrame::StyledPanel |
                         (C->FInh.Ctl3D ? QFrame::Sunken : QFrame::Plain));
        break;
      }
    }
  }
  C->FrameChanged();
}

void TControl::SetNativeFrame(bool Shown) {
  if (Shown == !FInh.FrameHidden)
    return;
  FInh.FrameHidden = !Shown;
  TInheritedOps::applyFrame(this);
  Invalidate();
}

// ---- context popup ------------------------------------------------------------------------

void TControl::SetPopupMenu(TPopupMenu *Value) {
  if (Value == FInh.PopupMenu)
    return;
  if (FInh.PopupMenu != nullptr)
    RemoveFreeNotification(FInh.PopupMenu);
  FInh.PopupMenu = Value;
  if (Value != nullptr)
    FreeNotification(Value);
}

void TControl::Notification(TComponent *AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FInh.PopupMenu)
    FInh.PopupMenu = nullptr;
}

bool TControl::DoContextPopup(TPoint MousePos) {
  bool handled = false;
  if (OnContextPopup)
    OnContextPopup(this, MousePos, handled);
  return handled;
}

// Qt's context menu request (a right click, the menu key): OnContextPopup
// first, then the control's PopupMenu. Without either the request goes on
// to the parent (or the Qt widget's own menu).
bool TControl::inheritedEvent(QEvent *e) {
  bool keyboard = false;
  QPoint local, global;
  if (e->type() == QEvent::ContextMenu) {
    auto *ce = static_cast<QContextMenuEvent *>(e);
    keyboard = ce->reason() == QContextMenuEvent::Keyboard;
    local = ce->pos();
    global = ce->globalPos();
  } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Menu) {
    // The menu key reaches the focused control as a key press here.
    keyboard = true;
  } else {
    return false;
  }
  const TPoint pos = keyboard ? TPoint(-1, -1) : TPoint(local.x(), local.y());
  QPointer<QWidget> alive(this);
  if (DoContextPopup(pos)) {
    e->accept();
    return true;
  }
  if (!alive)
    return true;
  if (FInh.PopupMenu != nullptr) {
    // The menu key opens the menu at the middle of the control.
    const TPoint at = keyboard ? ClientToScreen(TPoint(Width() / 2, Height() / 2))
                               : TPoint(global.x(), global.y());
    FInh.PopupMenu->SetPopupComponent(this);
    FInh.PopupMenu->Popup(at.X, at.Y);
    e->accept();
    return true;
  }
  e->ignore();
  return false;
}

// ---- edits -----------------------------------------------------------------------------------

void TCustomEdit::FocusGained() {
  TWinControl::FocusGained();
  QPointer<QLineEdit> e = qobject_cast<QLineEdit *>(InnerWidget());
  if (e == nullptr)
    return;
  if (FAutoSelect) {
    e->selectAll();
    return;
  }
  // Qt selects the whole text on a focus by Tab; without AutoSelect the
  // caret stays where it was.
  const int caret = e->cursorPosition();
  QTimer::singleShot(0, e, [e, caret] {
    if (e && e->hasSelectedText() && e->selectedText() == e->text())
      e->setCursorPosition(caret);
  });
}

// BorderStyle, AutoSize and HideSelection of the edits.
struct TEditLook : QObject {
  explicit TEditLook(TCustomEdit *AEdit) : QObject(AEdit->FEdit), Edit(AEdit) {}
  // Qt drops the selection when the edit loses the focus; without
  // HideSelection it is put back (and stays drawn).
  bool eventFilter(QObject *Watched, QEvent *e) override {
    if (e->type() != QEvent::FocusOut || Edit->FHideSelection)
      return false;
    QLineEdit *l = Edit->FEdit;
    const int start = l->selectionStart();
    const int length = l->selectionLength();
    l->removeEventFilter(this);
    QCoreApplication::sendEvent(Watched, e);
    l->installEventFilter(this);
    if (start >= 0 && length > 0 && !l->hasSelectedText())
      l->setSelection(start, length);
    return true;
  }
  static void autoSize(TCustomEdit *E) {
    if (!E->FAutoSize)
      return;
    // One line of the control's font with the Qt edit's frame and margins.
    const QLineEdit *l = E->FEdit;
    const int margins = l->sizeHint().height() - QFontMetrics(l->font()).height();
    E->SetHeight(QFontMetrics(E->font()).height() + margins);
  }
  TCustomEdit *Edit;
};

void CheckControlBorderStyle(TBorderStyle Value, const char *Kind) {
  if (Value != bsNone && Value != bsSingle)
    throw ERangeError(std::string("The border style of ") + Kind + " is bsNone or bsSingle");
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  CheckControlBorderStyle(Value, "an edit");
  SetNativeFrame(Value != bsNone);
  TEditLook::autoSize(this);
}

void TCustomEdit::SetAutoSize(bool Value) {
  if (Value == FAutoSize)
    return;
  FAutoSize = Value;
  TEditLook::autoSize(this);
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (Value == FHideSelection)
    return;
  FHideSelection = Value;
  static const char *const kLook = "zyrEditLook";
  if (!FEdit->property(kLook).toBool()) {
    FEdit->setProperty(kLook, true);
    FEdit->installEventFilter(new TEditLook(this));
  }
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  TEditLook::autoSize(this);
}

} // namespace zyr
