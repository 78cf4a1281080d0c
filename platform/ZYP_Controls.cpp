// Controls' life, place and family: construction and freeing, bounds and
// client coordinates, the parent, visibility and z-order, and how a window
// control keeps and aligns its children. Painting is in
// ZYP_Controls_paint.cpp, input in ZYP_Controls_mouse.cpp,
// ZYP_Controls_keys.cpp and ZYP_Controls_drag.cpp, colours and fonts in
// ZYP_Controls_appearance.cpp, Qt's events and size hints in
// ZYP_Controls_qt.cpp, the inherited properties in ZYP_Controls_inherited.cpp.
#include "platform/ZYP_Controls.h"

#include <QApplication>
#include <algorithm>

#include "platform/ZYP_Controls_image_p.h"
#include "platform/ZYP_Controls_inherited_p.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Published_p.h"

namespace zyr {

EInvalidOperation::~EInvalidOperation() = default;

// ---- TControl ---------------------------------------------------------------------------

TControl::TControl(TComponent *AOwner)
    : published::TPublishedBase<QWidget>(nullptr), TComponent(AOwner) {
  setMouseTracking(true);
  setAttribute(Qt::WA_NoMousePropagation, false);
  const QFont af = QApplication::font();
  FFont.SetName(af.family().toStdString());
  if (af.pointSize() > 0)
    FFont.SetSize(af.pointSize());
  FFont.SetColor(clWindowText);
  FFont.OnChange = [this](TObject *) {
    if (!FSettingParentFont)
      FParentFont = false;
    FontChanged();
  };
  FBounds = geometry();
  // An object name set by Qt code becomes the component's name when it is
  // a valid one (not taken by another component of the owner); otherwise
  // only Qt knows it.
  QObject::connect(this, &QObject::objectNameChanged, this, [this](const QString &N) {
    const std::string n = N.toStdString();
    if (n == Name() || ComponentState().Contains(csDestroying))
      return;
    try {
      SetName(n);
    } catch (const std::exception &) {
    }
    placeInOwner();
    published::NameGiven(this);
  });
}

TControl::~TControl() {
  FComponentState.Include(csDestroying);
  SetMouseCapture(false);
  DestroyComponents();
  if (FParent != nullptr) {
    TWinControl *p = FParent;
    FParent = nullptr;
    p->removeControl(this);
    if (FImage && !FImage->Own && !p->ComponentState().Contains(csDestroying))
      p->Invalidate();
  }
  if (FImage)
    FImage->Canvas.SetSurface(nullptr);
}

void TControl::SetName(const std::string &NewName) {
  TComponent::SetName(NewName);
  setObjectName(QString::fromStdString(NewName));
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent != nullptr && FAlign != alNone)
    FParent->Realign();
  Invalidate();
}

TComponent *TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent *Value) {
  if (Value == nullptr) {
    SetParent(nullptr);
    return;
  }
  auto *w = dynamic_cast<TWinControl *>(Value);
  if (w == nullptr)
    throw EInvalidOperation("A " + Value->ClassName() + " cannot hold controls");
  SetParent(w);
}

void TWinControl::GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) {
  for (TControl *c : FControls)
    if (c->Owner() == Root)
      Proc(c);
}

// ---- geometry --------------------------------------------------------------------------

int32_t TControl::Left() const { return geometry().x(); }
int32_t TControl::Top() const { return geometry().y(); }
int32_t TControl::Width() const { return geometry().width(); }
int32_t TControl::Height() const { return geometry().height(); }
void TControl::SetLeft(int32_t Value) { SetBounds(Value, Top(), Width(), Height()); }
void TControl::SetTop(int32_t Value) { SetBounds(Left(), Value, Width(), Height()); }
void TControl::SetWidth(int32_t Value) { SetBounds(Left(), Top(), Value, Height()); }
void TControl::SetHeight(int32_t Value) { SetBounds(Left(), Top(), Width(), Value); }
TRect TControl::BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
void TControl::SetBoundsRect(const TRect &R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }

namespace {
void checkExtent(const TControl *C, const char *Property, int32_t Value, int32_t Low) {
  try {
    CheckPixels(Property, Value, Low, TControl::MaxExtent);
  } catch (const ERangeError &e) {
    throw ERangeError("Component \"" + C->Name() + "\": " + e.what());
  }
}
} // namespace

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (!FToolkitBounds) {
    checkExtent(this, "Left", ALeft, -MaxExtent);
    checkExtent(this, "Top", ATop, -MaxExtent);
    checkExtent(this, "Width", AWidth, INT32_MIN);
    checkExtent(this, "Height", AHeight, INT32_MIN);
    if (int64_t(std::max(0, AWidth)) * std::max(0, AHeight) > MaxPixels)
      throw ERangeError("Component \"" + Name() + "\": Width " + std::to_string(AWidth) +
                        " by Height " + std::to_string(AHeight) + " is too large (at most " +
                        std::to_string(MaxPixels) + " pixels)");
  }
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  // CanResize judges the change from the size last applied here (the
  // widget may already show a size a layout gave it).
  if ((AWidth != FBounds.width() || AHeight != FBounds.height()) && !CanResize(AWidth, AHeight)) {
    AWidth = FBounds.width();
    AHeight = FBounds.height();
  }
  FConstraints.Constrain(AWidth, AHeight);
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (!FToolkitBounds && FDesignSize != QSize(AWidth, AHeight)) {
    FDesignSize = QSize(AWidth, AHeight);
    updateGeometry(); // a Qt layout asks sizeHint again
  }
  const QRect want(ALeft, ATop, AWidth, AHeight);
  const QRect old = FBounds;
  if (old == want && geometry() == want)
    return;
  FBounds = want;
  if (geometry() != want) {
    // The move and resize events this sends belong to this call.
    const bool was = FApplyingBounds;
    FApplyingBounds = true;
    setGeometry(want);
    FApplyingBounds = was;
  }
  if (old.topLeft() != want.topLeft())
    positionChanged();
  sizeChanged();
  inheritedBoundsSet();
}

void TControl::toolkitGeometry(bool Moved) {
  // The toolkit (a layout, the window system, a show) gave the widget a
  // geometry of its own: it goes through SetBounds like any other change, so
  // components that override SetBounds see it. SetBounds applying its own
  // geometry does not come back here, and an override that keeps another
  // size applies it once, so no loop can form.
  if (FApplyingBounds || FComponentState.Contains(csDestroying) || geometry() == FBounds) {
    if (Moved)
      positionChanged();
    else
      sizeChanged();
    return;
  }
  const QRect g = geometry();
  const bool was = FToolkitBounds;
  FToolkitBounds = true;
  try {
    SetBounds(g.x(), g.y(), g.width(), g.height());
  } catch (...) {
    FToolkitBounds = was;
    Application()->HandleException(this);
    return;
  }
  FToolkitBounds = was;
}

bool TControl::CanResize(int32_t &NewWidth, int32_t &NewHeight) {
  bool ok = true;
  if (OnCanResize)
    OnCanResize(this, NewWidth, NewHeight, ok);
  return ok;
}

TRect TControl::ClientRect() const { return TRect(0, 0, Width(), Height()); }

void TControl::SetClientWidth(int32_t Value) {
  checkExtent(this, "ClientWidth", Value, INT32_MIN);
  SetWidth(Width() - ClientWidth() + Value);
}

void TControl::SetClientHeight(int32_t Value) {
  checkExtent(this, "ClientHeight", Value, INT32_MIN);
  SetHeight(Height() - ClientHeight() + Value);
}

TPoint TControl::ClientOrigin() const {
  const QPoint p = mapToGlobal(QPoint(0, 0));
  return TPoint(p.x(), p.y());
}

TPoint TControl::ScreenToClient(const TPoint &P) const {
  const QPoint p = mapFromGlobal(QPoint(P.X, P.Y));
  return TPoint(p.x(), p.y());
}

TPoint TControl::ClientToScreen(const TPoint &P) const {
  const QPoint p = mapToGlobal(QPoint(P.X, P.Y));
  return TPoint(p.x(), p.y());
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign)
    return;
  FAlign = Value;
  if (FParent != nullptr)
    FParent->Realign();
}

void TControl::sizeChanged() {
  const QSize s(std::max(0, width()), std::max(0, height()));
  if (FImage && FImage->Own && FImage->Img.size() != s)
    FImage->NeedsPaint = true;
  if (s == FLastSize)
    return;
  FLastSize = s;
  if (FImage && !FImage->Own) {
    FImage->Canvas.SetDeviceClip(BoundsRect());
    if (FParent != nullptr)
      FParent->Invalidate();
  }
  if (auto *w = dynamic_cast<TWinControl *>(this))
    w->Realign();
  if (FParent != nullptr && FAlign != alNone)
    FParent->Realign();
  if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying))
    Resize();
}

void TControl::positionChanged() {
  if (FImage && !FImage->Own) {
    FImage->Canvas.SetOrigin(Left(), Top());
    FImage->Canvas.SetDeviceClip(BoundsRect());
    if (FParent != nullptr)
      FParent->Invalidate();
  }
}

void TControl::Resize() {
  if (OnResize)
    OnResize(this);
}

// ---- parent -----------------------------------------------------------------------------

void TControl::SetParent(TWinControl *AParent) {
  if (AParent == FParent)
    return;
  for (TControl *p = AParent; p != nullptr; p = p->FParent)
    if (p == this)
      throw EInvalidOperation("A control cannot have itself or a child as its parent");
  // Keeps the geometry; Qt reports the change (parentChanged). The hiding
  // that comes with it is no change of Visible.
  FReparenting = true;
  try {
    setParent(AParent);
  } catch (...) {
    FReparenting = false;
    throw;
  }
  FReparenting = false;
  parentChanged();
  if (AParent != nullptr && FVisible)
    QWidget::setVisible(true);
}

// uic's setupUi makes a control on a form or panel with that form or panel
// as its only argument ("new zyr::TKartex(Form1)", the owner) and names it
// through Qt right after: a control without a parent, named by Qt code,
// whose owner is a window control, is placed in its owner. Programs of the
// component model name controls through SetName and give them their parent
// themselves; forms stay windows; the form reader names through SetName.
void TControl::placeInOwner() {
  auto *owner = dynamic_cast<TWinControl *>(Owner());
  if (owner == nullptr || FParent != nullptr || parentWidget() != nullptr ||
      dynamic_cast<TCustomForm *>(this) != nullptr)
    return;
  const TComponentState busy{csLoading, csReading, csDestroying};
  if (!(ComponentState() * busy).Empty() || !(owner->ComponentState() * busy).Empty())
    return;
  try {
    // As the reader places it: a tab sheet on a page control is one of
    // its pages.
    SetParentComponent(owner);
  } catch (const std::exception &e) {
    qWarning("ZyrKit: %s cannot be placed in its owner: %s", qPrintable(objectName()), e.what());
  }
}

void TControl::placeInQtParent(QWidget *AParent) {
  setParent(AParent);
  if (AParent != nullptr && FVisible)
    QWidget::setVisible(true);
}

void TControl::parentChanged() {
  auto *np = dynamic_cast<TWinControl *>(parentWidget());
  if (np != nullptr && np->ComponentState().Contains(csDestroying))
    np = nullptr;
  if (np == FParent)
    return;
  if (FParent != nullptr) {
    TWinControl *old = FParent;
    FParent = nullptr;
    old->removeControl(this);
    if (FAlign != alNone)
      old->Realign();
    if (FImage && !FImage->Own)
      old->Invalidate();
  }
  FParent = np;
  if (np != nullptr)
    np->insertControl(this);
  if (FParentFont)
    applyParentFont();
  if (FParentColor)
    applyParentColor();
  retarget();
  if (FParent != nullptr) {
    if (FAlign != alNone)
      FParent->Realign();
    if (FImage && !FImage->Own)
      FParent->Invalidate();
  }
  inheritedParentChanged();
}

// ---- visibility, enabled state and z-order ----------------------------------------------

void TControl::SetVisible(bool Value) {
  if (Value == FVisible)
    return;
  FVisible = Value;
  // A control without a parent never becomes a window of its own.
  if (parentWidget() != nullptr)
    QWidget::setVisible(Value);
  else if (!Value)
    QWidget::hide();
  visibilityChanged();
}

void TControl::visibilityChanged() {
  if (FParent != nullptr) {
    if (FAlign != alNone)
      FParent->Realign();
    if (FImage && !FImage->Own)
      FParent->Invalidate();
  }
}

bool TControl::Showing() const { return isVisible(); }

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled)
    return;
  FEnabled = Value;
  setEnabled(Value); // its EnabledChange finds FEnabled already set
  EnabledChanged();
}

void TControl::BringToFront() {
  raise();
  if (FParent != nullptr) {
    auto &v = FParent->FControls;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
    if (FImage && !FImage->Own)
      FParent->Invalidate();
  }
}

void TControl::SendToBack() {
  lower();
  if (FParent != nullptr) {
    auto &v = FParent->FControls;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.insert(v.begin(), this);
    if (FImage && !FImage->Own)
      FParent->Invalidate();
  }
}

// ---- TWinControl ---------------------------------------------------------------------------

TWinControl::TWinControl(TComponent *AOwner) : TControl(AOwner) { setFocusPolicy(Qt::NoFocus); }

TWinControl::~TWinControl() {
  FComponentState.Include(csDestroying);
  // Children go first, while this control's image still exists.
  while (!FControls.empty()) {
    TControl *c = FControls.back();
    FControls.pop_back();
    c->FParent = nullptr;
    delete c;
  }
  if (FInner != nullptr) {
    FInner->removeEventFilter(this);
    delete FInner;
    FInner = nullptr;
  }
}

TControl *TWinControl::Controls(int32_t Index) const {
  if (Index < 0 || Index >= int32_t(FControls.size()))
    return nullptr;
  return FControls[size_t(Index)];
}

void TWinControl::insertControl(TControl *C) {
  if (std::find(FControls.begin(), FControls.end(), C) == FControls.end())
    FControls.push_back(C);
}

void TWinControl::removeControl(TControl *C) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), C), FControls.end());
}

void TWinControl::DisableAlign() { ++FAlignLevel; }

void TWinControl::EnableAlign() {
  if (FAlignLevel > 0 && --FAlignLevel == 0 && FAlignPending) {
    FAlignPending = false;
    Realign();
  }
}

void TWinControl::Realign() {
  if (FAlignLevel > 0 || ComponentState().Contains(csLoading)) {
    FAlignPending = true;
    return;
  }
  if (FAligning || ComponentState().Contains(csDestroying))
    return;
  FAligning = true;
  try {
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(nullptr, r);
    TInheritedOps::anchorChildren(this);
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

void TWinControl::AdjustClientRect(TRect &) {}

void TWinControl::AlignControls(TControl *, TRect &Rect) {
  const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign a : order) {
    std::vector<TControl *> list;
    for (TControl *c : FControls)
      if (c->FAlign == a && c->FVisible)
        list.push_back(c);
    // Controls of one alignment keep their order from the edge inwards.
    std::stable_sort(list.begin(), list.end(), [a](TControl *x, TControl *y) {
      switch (a) {
      case alTop: return x->Top() < y->Top();
      case alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
      case alLeft: return x->Left() < y->Left();
      case alRight: return x->Left() + x->Width() > y->Left() + y->Width();
      default: return false;
      }
    });
    for (TControl *c : list) {
      const int32_t w = std::max(0, Rect.Width());
      const int32_t h = std::max(0, Rect.Height());
      switch (a) {
      case alTop:
        c->SetBounds(Rect.Left, Rect.Top, w, c->Height());
        Rect.Top += c->Height();
        break;
      case alBottom:
        c->SetBounds(Rect.Left, Rect.Bottom - c->Height(), w, c->Height());
        Rect.Bottom -= c->Height();
        break;
      case alLeft:
        c->SetBounds(Rect.Left, Rect.Top, c->Width(), h);
        Rect.Left += c->Width();
        break;
      case alRight:
        c->SetBounds(Rect.Right - c->Width(), Rect.Top, c->Width(), h);
        Rect.Right -= c->Width();
        break;
      default: c->SetBounds(Rect.Left, Rect.Top, w, h); break;
      }
    }
  }
}

// ---- TCustomControl / TGraphicControl ---------------------------------------------------

TCustomControl::TCustomControl(TComponent *AOwner) : TWinControl(AOwner) { EnableCanvas(); }
TCustomControl::~TCustomControl() = default;

TGraphicControl::TGraphicControl(TComponent *AOwner) : TControl(AOwner) {
  setFocusPolicy(Qt::NoFocus);
  EnableCanvas();
}
TGraphicControl::~TGraphicControl() = default;

} // namespace zyr
