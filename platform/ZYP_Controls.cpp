#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Controls_inherited_p.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>

#include "platform/ZYP_Controls_p.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics_p.h"

namespace zyr {

// ---- Qt <-> classic terms ------------------------------------------------------------

namespace {
struct KeyPair {
  int Qt;
  uint16_t VK;
};
// Keys whose codes differ between the two worlds (letters and digits are
// the same numbers in both).
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Printer, VK_PRINT},
    {Qt::Key_Execute, VK_EXECUTE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
};
// Keypad keys other than the digits.
constexpr KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},       {Qt::Key_Comma, VK_SEPARATOR},
    {Qt::Key_Minus, VK_SUBTRACT},    {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};
} // namespace

uint16_t VKFromQtKey(int QtKey, Qt::KeyboardModifiers Mods) {
  if (Mods & Qt::KeypadModifier) {
    if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9)
      return uint16_t(VK_NUMPAD0 + (QtKey - Qt::Key_0));
    for (const KeyPair &k : kKeypad)
      if (k.Qt == QtKey)
        return k.VK;
  }
  if ((QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) || (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9))
    return uint16_t(QtKey);
  if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24)
    return uint16_t(VK_F1 + (QtKey - Qt::Key_F1));
  for (const KeyPair &k : kKeys)
    if (k.Qt == QtKey)
      return k.VK;
  return 0;
}

int QtKeyFromVK(uint16_t Key, bool &Keypad) {
  Keypad = false;
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
    return Key;
  if (Key >= VK_F1 && Key <= VK_F1 + 23)
    return Qt::Key_F1 + (Key - VK_F1);
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) {
    Keypad = true;
    return Qt::Key_0 + (Key - VK_NUMPAD0);
  }
  for (const KeyPair &k : kKeypad)
    if (k.VK == Key) {
      Keypad = true;
      return k.Qt;
    }
  for (const KeyPair &k : kKeys)
    if (k.VK == Key)
      return k.Qt;
  return Qt::Key_unknown;
}

TShiftState ShiftFromQt(Qt::KeyboardModifiers Mods, Qt::MouseButtons Buttons) {
  TShiftState s;
  if (Mods & Qt::ShiftModifier)
    s.Include(ssShift);
  if (Mods & Qt::AltModifier)
    s.Include(ssAlt);
  if (Mods & Qt::ControlModifier)
    s.Include(ssCtrl);
  if (Buttons & Qt::LeftButton)
    s.Include(ssLeft);
  if (Buttons & Qt::RightButton)
    s.Include(ssRight);
  if (Buttons & Qt::MiddleButton)
    s.Include(ssMiddle);
  return s;
}

Qt::KeyboardModifiers QtModifiers(TShiftState Shift) {
  Qt::KeyboardModifiers m;
  if (Shift.Contains(ssShift))
    m |= Qt::ShiftModifier;
  if (Shift.Contains(ssAlt))
    m |= Qt::AltModifier;
  if (Shift.Contains(ssCtrl))
    m |= Qt::ControlModifier;
  return m;
}

Qt::MouseButtons QtButtons(TShiftState Shift) {
  Qt::MouseButtons b;
  if (Shift.Contains(ssLeft))
    b |= Qt::LeftButton;
  if (Shift.Contains(ssRight))
    b |= Qt::RightButton;
  if (Shift.Contains(ssMiddle))
    b |= Qt::MiddleButton;
  return b;
}

Qt::MouseButton QtButton(TMouseButton Button) {
  switch (Button) {
  case mbRight: return Qt::RightButton;
  case mbMiddle: return Qt::MiddleButton;
  default: return Qt::LeftButton;
  }
}

QColor QtColor(TColor Color) {
  const TColor c = ColorToRGB(Color);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

namespace {
bool buttonFromQt(Qt::MouseButton b, TMouseButton &out) {
  switch (b) {
  case Qt::LeftButton: out = mbLeft; return true;
  case Qt::RightButton: out = mbRight; return true;
  case Qt::MiddleButton: out = mbMiddle; return true;
  default: return false;
  }
}

QPointer<TControl> gCapture;
} // namespace

EInvalidOperation::~EInvalidOperation() = default;

// ---- the retained image -------------------------------------------------------------

struct TControl::Image {
  QImage Img;
  // The image's own pixels while Img shares a picture's (ShowPicture), taken
  // back by UnsharePicture: a paint then allocates nothing.
  QImage Spare;
  TPaintSurface Surface;
  TCanvas Canvas;
  // Draws into its own image (false: a graphic control drawing into its
  // parent's image).
  bool Own = true;
  bool NeedsPaint = true;
  bool InPaint = false;
};

// ---- TControl ---------------------------------------------------------------------------

TControl::TControl(TComponent *AOwner) : QWidget(nullptr), TComponent(AOwner) {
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
  });
}

TControl::~TControl() {
  FComponentState.Include(csDestroying);
  if (gCapture == this)
    gCapture = nullptr;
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

void TControl::EnableCanvas() {
  if (FImage)
    return;
  FImage = std::make_unique<Image>();
  FImage->Surface.SetImage(&FImage->Img);
  FImage->Surface.OnDirty = [this] {
    if (!FImage->InPaint)
      update();
  };
  FImage->Canvas.SetSurface(&FImage->Surface);
  FImage->Canvas.Font()->Assign(&FFont);
  FImage->Canvas.Brush()->SetColor(FColor);
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  retarget();
}

bool TControl::HasImage() const { return FImage && FImage->Own; }

int64_t TControl::RetainedImageBytes() const {
  return FImage && FImage->Own ? static_cast<int64_t>(FImage->Img.sizeInBytes()) : 0;
}

TCanvas *TControl::ControlCanvas() {
  if (!FImage)
    return nullptr;
  fitImage();
  return &FImage->Canvas;
}

// A graphic control draws into its parent's image when the parent keeps one;
// anywhere else (a plain Qt widget, a native control) it keeps its own.
void TControl::retarget() {
  if (!FImage)
    return;
  Image &m = *FImage;
  const bool graphic = dynamic_cast<TGraphicControl *>(this) != nullptr;
  if (graphic && FParent != nullptr && FParent->HasImage()) {
    m.Own = false;
    m.Surface.End();
    m.Img = QImage();
    m.Canvas.SetSurface(&FParent->FImage->Surface);
    m.Canvas.SetOrigin(Left(), Top());
    m.Canvas.SetDeviceClip(BoundsRect());
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground, true);
  } else {
    m.Own = true;
    m.Canvas.SetSurface(&m.Surface);
    m.Canvas.SetOrigin(0, 0);
    m.Canvas.ClearDeviceClip();
    m.NeedsPaint = true;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
  }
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

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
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

void TControl::SetClientWidth(int32_t Value) { SetWidth(Width() - ClientWidth() + Value); }

void TControl::SetClientHeight(int32_t Value) { SetHeight(Height() - ClientHeight() + Value); }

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

// The own image follows the control's size when somebody draws or shows it,
// not at every size change: a control that never draws into its own image
// (an axis embedded in a chart, resized with it) then holds no pixels.
void TControl::fitImage() {
  if (!FImage || !FImage->Own)
    return;
  const QSize s(std::max(0, width()), std::max(0, height()));
  Image &m = *FImage;
  if (m.Img.size() == s)
    return;
  m.Surface.End();
  QImage n(s, QImage::Format_RGB32);
  if (!n.isNull()) {
    n.fill(QtColor(FColor));
    if (!m.Img.isNull()) {
      QPainter p(&n);
      p.drawImage(0, 0, m.Img);
    }
  }
  m.Img.swap(n);
  m.Spare = QImage();
  m.NeedsPaint = true;
}

void TControl::ShowPicture(TBitmap *Picture) {
  TCanvas *c = ControlCanvas();
  if (c == nullptr || Picture == nullptr)
    return;
  Image &m = *FImage;
  if (!m.Own || Picture->Width() != m.Img.width() || Picture->Height() != m.Img.height() ||
      !c->DrawCopiesAll(0, 0, Picture)) {
    c->Draw(0, 0, Picture);
    return;
  }
  // A painter open on either image would make the assignment a deep copy.
  Picture->Canvas()->EndPaint();
  m.Surface.End();
  if (m.Img.isDetached())
    m.Spare.swap(m.Img);
  m.Img = *Picture->Image();
  m.Surface.MarkDirty();
}

void TControl::UnsharePicture(const TRect &Stale) {
  if (!FImage || !FImage->Own || FImage->Img.isNull() || FImage->Img.isDetached())
    return;
  Image &m = *FImage;
  m.Surface.End();
  QImage shared;
  shared.swap(m.Img);
  if (m.Spare.size() == shared.size() && m.Spare.format() == shared.format() &&
      m.Spare.isDetached())
    m.Img.swap(m.Spare);
  else
    m.Img = QImage(shared.size(), shared.format());
  m.Spare = QImage();
  if (m.Img.isNull()) {
    m.Img = shared.copy();
    return;
  }
  // The rows and the parts of rows outside Stale.
  const int w = shared.width(), h = shared.height();
  const int l = std::clamp(Stale.Left, 0, w), r = std::clamp(Stale.Right, l, w);
  const int t = std::clamp(Stale.Top, 0, h), b = std::clamp(Stale.Bottom, t, h);
  const size_t px = shared.depth() / 8;
  for (int y = 0; y < h; ++y) {
    const uchar *from = shared.constScanLine(y);
    uchar *to = m.Img.scanLine(y);
    if (y < t || y >= b || l == r) {
      std::memcpy(to, from, size_t(w) * px);
      continue;
    }
    std::memcpy(to, from, size_t(l) * px);
    std::memcpy(to + size_t(r) * px, from + size_t(r) * px, size_t(w - r) * px);
  }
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

void TControl::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  toolkitGeometry(false);
}

void TControl::moveEvent(QMoveEvent *e) {
  QWidget::moveEvent(e);
  toolkitGeometry(true);
}

QSize TControl::sizeHint() const {
  return FDesignSize.isValid() ? FDesignSize : QWidget::sizeHint();
}

QSize TControl::minimumSizeHint() const {
  const QSize design = sizeHint();
  QSize m = FMinDrawSize;
  if (!m.isValid()) {
    switch (FSizeKind) {
    case skOneLine: m = QSize(40, design.height()); break;
    case skDrawing: m = QSize(80, 60); break;
    default:
      if (!FImage) // drawn by Qt: Qt's answer
        return QWidget::minimumSizeHint();
      m = QSize(40, 20);
      break;
    }
  }
  return design.isValid() ? m.boundedTo(design) : m;
}

void TControl::SetSizeKind(TSizeKind Kind) {
  FSizeKind = Kind;
  switch (Kind) {
  case skOneLine: setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); break;
  case skDrawing: setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); break;
  default: setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); break;
  }
  updateGeometry();
}

void TControl::SetMinimumDrawSize(int32_t AWidth, int32_t AHeight) {
  FMinDrawSize = QSize(std::max(0, AWidth), std::max(0, AHeight));
  updateGeometry();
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

// ---- appearance -----------------------------------------------------------------------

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

// Qt code changed what the control's properties keep (an explicit show or
// hide, enabling, a tooltip): the properties follow it. False when e is no
// such change.
bool TControl::syncToolkitState(QEvent *e) {
  switch (e->type()) {
  case QEvent::ShowToParent:
  case QEvent::HideToParent: {
    const bool v = e->type() == QEvent::ShowToParent;
    if (v != FVisible && !FReparenting) {
      FVisible = v;
      visibilityChanged();
    }
    return true;
  }
  case QEvent::EnabledChange: {
    // Only the control's own state; a disabled parent leaves Enabled true.
    const bool own = !testAttribute(Qt::WA_ForceDisabled);
    if (own != FEnabled) {
      FEnabled = own;
      EnabledChanged();
    }
    return true;
  }
  case QEvent::ToolTipChange:
    if (!FApplyingHint)
      FHint = toolTip().toStdString();
    return true;
  case QEvent::PaletteChange:
  case QEvent::StyleChange:
    StyleChanged();
    return true;
  default: return false;
  }
}

void TControl::handleCreated() {
  if (FHandleCreated || ComponentState().Contains(csDestroying))
    return;
  FHandleCreated = true;
  HandleCreated();
}

bool TControl::Showing() const { return isVisible(); }

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled)
    return;
  FEnabled = Value;
  setEnabled(Value); // its EnabledChange finds FEnabled already set
  EnabledChanged();
}

void TControl::SetColor(TColor Value) {
  FParentColor = false;
  if (Value == FColor)
    return;
  FColor = Value;
  ColorChanged();
}

void TControl::SetParentColor(bool Value) {
  FParentColor = Value;
  if (Value)
    applyParentColor();
}

void TControl::applyParentColor() {
  if (FParent != nullptr && FParent->FColor != FColor) {
    FColor = FParent->FColor;
    ColorChanged();
  }
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (Value)
    applyParentFont();
}

void TControl::applyParentFont() {
  if (FParent == nullptr)
    return;
  FSettingParentFont = true;
  try {
    FFont.Assign(&FParent->FFont);
  } catch (...) {
    FSettingParentFont = false;
    throw;
  }
  FSettingParentFont = false;
}

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor)
    return;
  FCursor = Value;
  applyCursor();
}

void TControl::applyCursor() {
  if (FCursor == crDefault)
    unsetCursor();
  else
    setCursor(Screen()->QtCursor(FCursor));
}

void TControl::SetHint(const std::string &Value) {
  FHint = Value;
  applyHint();
}


void TControl::applyHint() {
  FApplyingHint = true;
  setToolTip(FShowHint ? QString::fromStdString(FHint) : QString());
  FApplyingHint = false;
}

// ---- style ---------------------------------------------------------------------------------

void TControl::SetStyleElements(TStyleElements Value) {
  if (Value == FStyleElements)
    return;
  FStyleElements = Value;
  StyleChanged();
}

namespace {
QPalette::ColorRole paletteRole(TStyleColor Role) {
  switch (Role) {
  case scWindow: return QPalette::Window;
  case scWindowText: return QPalette::WindowText;
  case scBase: return QPalette::Base;
  case scText: return QPalette::Text;
  case scButton: return QPalette::Button;
  case scButtonText: return QPalette::ButtonText;
  case scBorder: return QPalette::Mid;
  case scBorderDark: return QPalette::Dark;
  case scBorderLight: return QPalette::Light;
  case scHighlight: return QPalette::Highlight;
  case scHighlightText: return QPalette::HighlightedText;
  }
  return QPalette::Window;
}

TColor fromQt(const QColor &c) { return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }
} // namespace

TColor TControl::StyleColor(TStyleColor Role) const {
  return fromQt(palette().color(QPalette::Active, paletteRole(Role)));
}

bool TControl::StylesActive() const {
  // The standard palette of the style in use is what the controls' own
  // colours were chosen for; any other palette is a style the host chose.
  const QPalette &p = palette();
  const QPalette std = style()->standardPalette();
  for (int r = scWindow; r <= scHighlightText; ++r) {
    const QPalette::ColorRole role = paletteRole(TStyleColor(r));
    if (p.color(QPalette::Active, role) != std.color(QPalette::Active, role))
      return true;
  }
  return false;
}

TColor TControl::StyledColor(TStyleElement Element, TStyleColor Role, TColor Own) const {
  return FStyleElements.Contains(Element) && StylesActive() ? StyleColor(Role) : Own;
}

void TControl::StyleChanged() { Invalidate(); }

void TControl::SetText(const std::string &Value) {
  if (Value == FText)
    return;
  FText = Value;
  TextChanged();
}

void TControl::FontChanged() {
  setFont(MakeQFont(FFont));
  Invalidate();
}

void TControl::ColorChanged() { Invalidate(); }
void TControl::TextChanged() { Invalidate(); }
void TControl::EnabledChanged() { Invalidate(); }

// ---- painting -----------------------------------------------------------------------------

void TControl::Paint() {}

bool TControl::paintPending() const { return FImage && FImage->Own && FImage->NeedsPaint; }

void TControl::Invalidate() {
  if (FImage && !FImage->Own) {
    if (FParent != nullptr)
      FParent->Invalidate();
    return;
  }
  if (FImage)
    FImage->NeedsPaint = true;
  update();
}

void TControl::Update() {
  if (FImage && !FImage->Own) {
    if (FParent != nullptr)
      FParent->Update();
    return;
  }
  if (paintPending() && isVisible()) {
    renderImage();
    update();
  }
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// Background in Color, Paint, then the graphic children on top, in z-order.
void TControl::renderImage() {
  Image &m = *FImage;
  ControlCanvas();
  m.NeedsPaint = false;
  if (m.Img.isNull())
    return;
  struct InPaint {
    Image &m;
    explicit InPaint(Image &im) : m(im) { m.InPaint = true; }
    ~InPaint() {
      m.Surface.End();
      m.Surface.ClearDirty();
      m.InPaint = false;
    }
  } guard(m);
  m.Canvas.ClearClipRect();
  QPainter *p = PaintCoversImage() ? nullptr : m.Canvas.Painter();
  if (p != nullptr) {
    p->save();
    p->setClipping(false);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->fillRect(QRect(0, 0, m.Img.width(), m.Img.height()), QtColor(FColor));
    p->restore();
  }
  Paint();
  paintGraphicChildren();
}

void TControl::paintGraphicChildren() {
  auto *self = dynamic_cast<TWinControl *>(this);
  if (self == nullptr)
    return;
  const std::vector<TControl *> kids = self->FControls;
  for (TControl *c : kids) {
    if (!c->FVisible || !c->FImage || c->FImage->Own)
      continue;
    c->FImage->Canvas.ClearClipRect();
    c->Paint();
  }
}

void TControl::paintEvent(QPaintEvent *e) {
  if (!FImage) {
    QWidget::paintEvent(e);
    return;
  }
  if (!FImage->Own)
    return; // shown by the parent's image
  if (FImage->NeedsPaint || FImage->Img.size() != size())
    renderImage();
  FImage->Surface.End();
  FImage->Surface.ClearDirty();
  QPainter p(this);
  p.drawImage(0, 0, FImage->Img);
}

QImage *TControl::RenderedImage(TPoint &Offset) {
  Offset = TPoint();
  if (!FImage)
    return nullptr;
  if (!FImage->Own) {
    if (FParent == nullptr)
      return nullptr;
    QImage *img = FParent->RenderedImage(Offset);
    Offset.X += Left();
    Offset.Y += Top();
    return img;
  }
  ControlCanvas();
  if (FImage->NeedsPaint) {
    renderImage();
    update();
  }
  FImage->Surface.End();
  return &FImage->Img;
}

bool TControl::HandleAllocated() const {
  return parentWidget() != nullptr || testAttribute(Qt::WA_WState_Created);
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

// ---- mouse --------------------------------------------------------------------------------

bool TControl::MouseCapture() const { return gCapture == this; }

void TControl::SetMouseCapture(bool Value) {
  if (Value)
    gCapture = this;
  else if (gCapture == this)
    gCapture = nullptr;
}

TControl *TControl::CaptureControl() { return gCapture.data(); }

void TControl::Click() {
  if (OnClick)
    OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick)
    OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown)
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseMove)
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp)
    OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheel)
    OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  if (!handled) {
    if (WheelDelta < 0)
      handled = DoMouseWheelDown(Shift, MousePos);
    else if (WheelDelta > 0)
      handled = DoMouseWheelUp(Shift, MousePos);
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelDown)
    OnMouseWheelDown(this, Shift, MousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheelUp)
    OnMouseWheelUp(this, Shift, MousePos, handled);
  return handled;
}

void TControl::MouseEnter() {
  if (OnMouseEnter)
    OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave)
    OnMouseLeave(this);
}

bool TControl::handleInput(QEvent *e) {
  switch (e->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    auto *me = static_cast<QMouseEvent *>(e);
    TMouseButton b;
    if (!buttonFromQt(me->button(), b))
      return false;
    TShiftState s = ShiftFromQt(me->modifiers(), me->buttons() | me->button());
    const QPoint p = me->position().toPoint();
    gCapture = this;
    QPointer<QWidget> alive(this);
    if (e->type() == QEvent::MouseButtonDblClick) {
      s.Include(ssDouble);
      if (b == mbLeft)
        DblClick();
    } else if (b == mbLeft && FClickEvents) {
      FClicked = true;
    }
    // The press point of a drag (an automatic one starts waiting here).
    if (alive)
      TInheritedOps::mousePressed(this, me);
    if (alive)
      MouseDown(b, s, p.x(), p.y());
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto *me = static_cast<QMouseEvent *>(e);
    TMouseButton b;
    if (!buttonFromQt(me->button(), b))
      return false;
    const TShiftState s = ShiftFromQt(me->modifiers(), me->buttons() & ~me->button());
    const QPoint p = me->position().toPoint();
    if ((me->buttons() & ~me->button()) == Qt::NoButton && gCapture == this)
      gCapture = nullptr;
    QPointer<QWidget> alive(this);
    if (b == mbLeft && FClicked) {
      FClicked = false;
      if (ClientRect().Contains(TPoint(p.x(), p.y())))
        Click();
    }
    if (alive)
      MouseUp(b, s, p.x(), p.y());
    return true;
  }
  case QEvent::MouseMove: {
    auto *me = static_cast<QMouseEvent *>(e);
    const QPoint p = me->position().toPoint();
    MouseMove(ShiftFromQt(me->modifiers(), me->buttons()), p.x(), p.y());
    return true;
  }
  case QEvent::Wheel: {
    auto *we = static_cast<QWheelEvent *>(e);
    int delta = we->angleDelta().y();
    if (delta == 0)
      delta = we->angleDelta().x();
    const QPoint g = we->globalPosition().toPoint();
    const bool handled =
        DoMouseWheel(ShiftFromQt(we->modifiers(), we->buttons()), delta, TPoint(g.x(), g.y()));
    e->setAccepted(handled);
    return handled;
  }
  case QEvent::Enter: MouseEnter(); return false;
  case QEvent::Leave: MouseLeave(); return false;
  default: return false;
  }
}

bool TControl::event(QEvent *e) {
  try {
    if (syncToolkitState(e))
      return QWidget::event(e);
    if (inheritedEvent(e))
      return true;
    switch (e->type()) {
    case QEvent::ParentChange:
      parentChanged();
      if (parentWidget() != nullptr)
        handleCreated();
      break;
    case QEvent::Show:
      handleCreated();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // A control disabled by itself or a parent takes no input (Qt drops
      // it there too; events sent straight to the widget stop here).
      if (!isEnabled() && e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
        break;
      if (handleInput(e))
        return true;
      break;
    default: break;
    }
    return QWidget::event(e);
  } catch (...) {
    // Qt's event loop cannot carry exceptions: report them as the
    // application does for every event handler.
    Application()->HandleException(this);
    return true;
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

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl *c : FControls)
    if (c->FParentFont)
      c->applyParentFont();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  ApplyNativeColor();
  for (TControl *c : FControls)
    if (c->FParentColor)
      c->applyParentColor();
}

void TWinControl::StyleChanged() {
  // A system colour follows the palette: applied anew from the new one.
  if (Color() < 0)
    ApplyNativeColor();
  TControl::StyleChanged();
}

void TWinControl::ApplyNativeColor() {
  if (FInner == nullptr)
    return;
  QPalette pal = FInner->palette();
  pal.setColor(QPalette::Base, QtColor(Color()));
  pal.setColor(QPalette::Window, QtColor(Color()));
  pal.setColor(QPalette::Button, QtColor(Color()));
  FInner->setPalette(pal);
}

// ---- focus and keys ---------------------------------------------------------------------------

void TWinControl::SetFocus() {
  if (FInner != nullptr)
    FInner->setFocus(Qt::OtherFocusReason);
  else
    setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return FInner != nullptr ? FInner->hasFocus() : hasFocus(); }

bool TWinControl::CanFocus() const {
  for (const TControl *c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled())
      return false;
    if (c->isWindow())
      break;
  }
  return true;
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  QWidget *w = FInner != nullptr ? FInner : this;
  if (FInner != nullptr)
    w->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
  else
    w->setFocusPolicy(Value ? Qt::TabFocus : Qt::NoFocus);
}

std::vector<TControl *> TWinControl::tabList() const {
  std::vector<TControl *> v;
  for (TControl *c : FControls)
    if (dynamic_cast<TWinControl *>(c) != nullptr)
      v.push_back(c);
  return v;
}

int32_t TWinControl::TabOrder() const {
  if (Parent() == nullptr)
    return -1;
  const auto v = Parent()->tabList();
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : int32_t(it - v.begin());
}

void TWinControl::SetTabOrder(int32_t Value) {
  TWinControl *p = Parent();
  if (p == nullptr)
    return;
  auto v = p->tabList();
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end())
    return;
  v.erase(it);
  Value = std::clamp<int32_t>(Value, 0, int32_t(v.size()));
  v.insert(v.begin() + Value, this);
  // The tab order is the order of the window children in the control
  // list; graphic controls keep their places around them.
  std::vector<TControl *> all;
  size_t k = 0;
  for (TControl *c : p->FControls)
    all.push_back(dynamic_cast<TWinControl *>(c) != nullptr ? v[k++] : c);
  p->FControls = all;
  for (size_t i = 1; i < v.size(); ++i)
    QWidget::setTabOrder(v[i - 1], v[i]);
}

void TWinControl::SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop) {
  if (CurControl == this && Parent() == nullptr && parentWidget() != nullptr) {
    // The topmost platform control in a plain Qt widget: the next one is
    // the next in Qt's focus chain.
    focusNextPrevChild(GoForward);
    return;
  }
  auto v = tabList();
  if (v.empty())
    return;
  const int n = int(v.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (v[size_t(i)] == CurControl)
      start = i;
  for (int step = 1; step <= n; ++step) {
    int i = start < 0 ? (GoForward ? step - 1 : n - step)
                      : (start + (GoForward ? step : -step) + n * 2) % n;
    auto *w = static_cast<TWinControl *>(v[size_t(i)]);
    if (w == CurControl)
      continue;
    if (w->CanFocus() && (!CheckTabStop || w->TabStop())) {
      w->SetFocus();
      return;
    }
  }
}

void TWinControl::KeyDown(uint16_t &Key, TShiftState Shift) {
  if (OnKeyDown)
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t &Key, TShiftState Shift) {
  if (OnKeyUp)
    OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char &Key) {
  if (OnKeyPress)
    OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
  if (OnEnter)
    OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit)
    OnExit(this);
}

struct TControlInput {
  // The form that sees c's keys before c (key preview), else nullptr.
  static TWinControl *previewer(TWinControl *c) {
    TWinControl *top = c;
    while (top->Parent() != nullptr)
      top = top->Parent();
    return top != c && top->PreviewsKeys() ? top : nullptr;
  }
  // Key up, seen first by a previewing form; Key 0 stops it.
  static void keyUp(TWinControl *c, uint16_t &key, TShiftState s) {
    QPointer<QWidget> alive(c);
    if (TWinControl *form = key != 0 ? previewer(c) : nullptr)
      form->KeyUp(key, s);
    if (key != 0 && alive)
      c->KeyUp(key, s);
  }
  // Key down and the characters it types; false when the key is left to
  // Qt (Tab moving the focus).
  static bool keyPress(TWinControl *c, QKeyEvent *ke, bool &dropped, QString &replaced) {
    dropped = false;
    const uint16_t vk = VKFromQtKey(ke->key(), ke->modifiers());
    const bool navMods = (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    if (vk == VK_TAB && !navMods && (c->GetDlgCode() & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) == 0)
      return false;
    const TShiftState s = ShiftFromQt(ke->modifiers(), Qt::NoButton);
    uint16_t key = vk;
    QPointer<QWidget> alive(c);
    if (TWinControl *form = key != 0 ? previewer(c) : nullptr) {
      QPointer<QWidget> formAlive(form);
      form->KeyDown(key, s);
      if (!alive || !formAlive)
        return true;
    }
    if (key != 0)
      c->KeyDown(key, s);
    if (!alive)
      return true;
    if (key == 0 && vk != 0) {
      dropped = true;
      return true;
    }
    const QString t = ke->text();
    replaced = t;
    for (int i = 0; i < replaced.size(); ++i) {
      const char16_t u = replaced[i].unicode();
      if (u == 0 || u == 127 || u > 255)
        continue;
      char ch = char(uint8_t(u));
      if (TWinControl *form = previewer(c)) {
        form->KeyPress(ch);
        if (!alive)
          return true;
      }
      if (ch != 0)
        c->KeyPress(ch);
      if (!alive)
        return true;
      if (ch == 0) {
        replaced.remove(i, 1);
        --i;
      } else {
        replaced[i] = QChar(char16_t(uint8_t(ch)));
      }
    }
    if (!t.isEmpty() && replaced.isEmpty())
      dropped = true;
    return true;
  }
};

bool TWinControl::handleInput(QEvent *e) {
  // Input of native controls arrives at the inner widget (eventFilter);
  // what it leaves propagates here and is not handled twice.
  if (FInner != nullptr) {
    if (e->type() == QEvent::Wheel)
      return TControl::handleInput(e);
    return false;
  }
  switch (e->type()) {
  case QEvent::KeyPress: {
    bool dropped;
    QString text;
    if (!TControlInput::keyPress(this, static_cast<QKeyEvent *>(e), dropped, text))
      return false;
    e->accept();
    return true;
  }
  case QEvent::KeyRelease: {
    auto *ke = static_cast<QKeyEvent *>(e);
    uint16_t key = VKFromQtKey(ke->key(), ke->modifiers());
    if (key == VK_TAB && (GetDlgCode() & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) == 0)
      return false;
    TControlInput::keyUp(this, key, ShiftFromQt(ke->modifiers(), Qt::NoButton));
    return true;
  }
  case QEvent::FocusIn: {
    const auto r = static_cast<QFocusEvent *>(e)->reason();
    FocusGained();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
      DoEnter();
    return false;
  }
  case QEvent::FocusOut: {
    const auto r = static_cast<QFocusEvent *>(e)->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
      DoExit();
    return false;
  }
  default: return TControl::handleInput(e);
  }
}

void TWinControl::SetInnerWidget(QWidget *W) {
  FInner = W;
  W->setParent(this);
  W->setGeometry(rect());
  W->installEventFilter(this);
  W->setMouseTracking(true);
  setFocusProxy(W);
  W->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::ClickFocus);
  W->setFont(MakeQFont(*Font()));
  W->show();
  ApplyNativeColor();
}

bool TWinControl::eventFilter(QObject *Watched, QEvent *e) {
  if (Watched != FInner || FInner == nullptr)
    return QWidget::eventFilter(Watched, e);
  try {
    // The context popup (a right click, the menu key) comes before the
    // inner widget's own handling.
    if ((e->type() == QEvent::ContextMenu || e->type() == QEvent::KeyPress) && isEnabled() &&
        inheritedEvent(e))
      return true;
    // No input while disabled (the inner widget then drops it as well).
    if (!isEnabled() && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease))
      return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
      auto *ke = static_cast<QKeyEvent *>(e);
      bool dropped;
      QString text;
      QPointer<QWidget> alive(this);
      if (!TControlInput::keyPress(this, ke, dropped, text))
        return false;
      if (!alive || dropped)
        return true;
      if (text != ke->text()) {
        // The handler changed the character: the inner widget gets the new one.
        QKeyEvent k2(QEvent::KeyPress, text.isEmpty() ? 0 : int(text[0].toUpper().unicode()),
                     ke->modifiers(), text, ke->isAutoRepeat());
        FInner->removeEventFilter(this);
        QCoreApplication::sendEvent(FInner, &k2);
        if (alive && FInner != nullptr)
          FInner->installEventFilter(this);
        return true;
      }
      return false;
    }
    case QEvent::KeyRelease: {
      auto *ke = static_cast<QKeyEvent *>(e);
      uint16_t key = VKFromQtKey(ke->key(), ke->modifiers());
      if (key == VK_TAB && (GetDlgCode() & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) == 0)
        return false;
      TControlInput::keyUp(this, key, ShiftFromQt(ke->modifiers(), Qt::NoButton));
      return key == 0 && VKFromQtKey(ke->key(), ke->modifiers()) != 0;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      const auto r = static_cast<QFocusEvent *>(e)->reason();
      if (e->type() == QEvent::FocusIn)
        FocusGained();
      if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
        if (e->type() == QEvent::FocusIn)
          DoEnter();
        else
          DoExit();
      }
      return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // The inner widget fills the control: coordinates are the same.
      if (isEnabled())
        TControl::handleInput(e);
      return false;
    default: return false;
    }
  } catch (...) {
    Application()->HandleException(this);
    return true;
  }
}

void TWinControl::resizeEvent(QResizeEvent *e) {
  if (FInner != nullptr)
    FInner->setGeometry(rect());
  TControl::resizeEvent(e);
}

QSize TWinControl::sizeHint() const {
  if (FInner != nullptr && !FDesignSize.isValid())
    return FInner->sizeHint();
  return TControl::sizeHint();
}

QSize TWinControl::minimumSizeHint() const {
  if (FInner != nullptr && SizeKind() == skFree)
    return FInner->minimumSizeHint().boundedTo(sizeHint());
  return TControl::minimumSizeHint();
}

// ---- TCustomControl / TGraphicControl
// --------------------------------------------------------------

TCustomControl::TCustomControl(TComponent *AOwner) : TWinControl(AOwner) { EnableCanvas(); }
TCustomControl::~TCustomControl() = default;

TGraphicControl::TGraphicControl(TComponent *AOwner) : TControl(AOwner) {
  setFocusPolicy(Qt::NoFocus);
  EnableCanvas();
}
TGraphicControl::~TGraphicControl() = default;

} // namespace zyr
