// How controls look: colour and font (also as taken from the parent or Qt), the
// cursor, the hint, the text, and the colours of the active style.
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_StyleColors.h"

#include <QPalette>
#include <QPointer>
#include <QStyle>

#include "platform/ZYP_Controls_p.h"
#include "platform/ZYP_Graphics_p.h"

namespace zyr {

// ---- colour -----------------------------------------------------------------------------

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

void TControl::ColorChanged() { Invalidate(); }

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  ApplyNativeColor();
  for (TControl *c : FControls)
    if (c->FParentColor)
      c->applyParentColor();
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

// ---- font -------------------------------------------------------------------------------

namespace {
// Gives a flag a value for one scope (also when an OnChange handler throws).
struct FlagScope {
  bool &Flag;
  const bool Old;
  explicit FlagScope(bool &F, bool V = true) : Flag(F), Old(F) { Flag = V; }
  ~FlagScope() { Flag = Old; }
  FlagScope(const FlagScope &) = delete;
  FlagScope &operator=(const FlagScope &) = delete;
};
} // namespace

void TControl::SetParentFont(bool Value) {
  const bool was = FParentFont;
  FParentFont = Value;
  if (Value)
    applyParentFont();
  else if (was)
    applyWidgetFont(MakeQFont(FFont)); // kept as the widget's own: Qt's no longer reaches it
}

void TControl::applyParentFont() {
  if (FParent != nullptr) {
    FlagScope s(FSettingParentFont);
    FFont.Assign(&FParent->FFont);
  } else if (parentWidget() != nullptr) {
    // A Qt parent: the widget inherits Qt's font again and Font follows it.
    applyWidgetFont(QFont());
    takeQtFont(true);
  }
}

// The widget's own font (an empty one: the parent's), set by the control:
// its FontChange event is no font chosen by Qt code.
void TControl::applyWidgetFont(const QFont &F) {
  FlagScope s(FApplyingFont);
  setFont(F);
}

// Font becomes the widget's font as Qt resolved it; Parents: as the parent's
// font followed (ParentFont stays), else as one Qt code set on the control.
void TControl::takeQtFont(bool Parents) {
  FlagScope taking(FTakingQtFont);
  FlagScope parents(FSettingParentFont);
  if (AssignQFont(FFont, font()) && !Parents)
    FParentFont = false;
}

// Qt's font of the widget changed: set on the control itself by Qt code, or
// inherited from a Qt parent or the application. Without a platform parent
// ParentFont says which: off while the widget has a font of its own (Qt
// code's or Font's), on while it inherits one.
void TControl::qtFontChanged() {
  if (testAttribute(Qt::WA_SetFont)) {
    takeQtFont(false);
    if (FParent == nullptr)
      FParentFont = false;
  } else if (FParent == nullptr) {
    FParentFont = true;
    takeQtFont(true);
  }
}

void TControl::FontChanged() {
  // A Font taken from Qt leaves the widget the font Qt gave it (its own or
  // inherited); any other becomes the widget's own.
  if (!FTakingQtFont)
    applyWidgetFont(MakeQFont(FFont));
  updateGeometry(); // one-line controls' height follows the font
  Invalidate();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  applyInnerFont();
  for (TControl *c : FControls)
    if (c->FParentFont)
      c->applyParentFont();
}

void TWinControl::applyInnerFont() {
  if (FInner != nullptr)
    FInner->setFont(MakeQFont(*Font()));
}

// ---- cursor, hint, text and enabled state ----------------------------------------------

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

void TControl::SetText(const std::string &Value) {
  if (Value == FText)
    return;
  FText = Value;
  TextChanged();
}

void TControl::TextChanged() { Invalidate(); }
void TControl::EnabledChanged() { Invalidate(); }

// ---- colours of the active style --------------------------------------------------------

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

TColor fromQt(const QColor &c) {
  return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}
} // namespace

TColor TControl::StyleColor(TStyleColor Role) const {
  return fromQt(palette().color(QPalette::Active, paletteRole(Role)));
}

TColor DisabledStyleColor(const TControl *Control, TStyleColor Role) {
  if (Control == nullptr)
    return clBlack;
  return fromQt(Control->palette().color(QPalette::Disabled, paletteRole(Role)));
}

TColor StyleSystemColor(const TControl *Control, TColor Color) {
  return Control == nullptr ? ColorToRGB(Color) : PaletteColorToRGB(Control->palette(), Color);
}

bool TControl::StylesActive() const {
  // The standard palette of the style in use is what the controls' own
  // colours were chosen for; any other palette is a style the host chose.
  // Asked for every cell a grid draws: the style's standard palette and the
  // last answer are kept, the answer for as long as the palette's cache key
  // (which changes with any change of its colours) and the style are the same.
  static QPointer<QStyle> lastStyle;
  static QPalette standard;
  static qint64 lastKey = 0;
  static bool lastAnswer = false, known = false;
  QStyle *s = style();
  if (lastStyle.isNull() || lastStyle.data() != s) {
    lastStyle = s;
    standard = s->standardPalette();
    known = false;
  }
  const QPalette &p = palette();
  if (known && p.cacheKey() == lastKey)
    return lastAnswer;
  bool differs = false;
  for (int r = scWindow; r <= scHighlightText && !differs; ++r) {
    const QPalette::ColorRole role = paletteRole(TStyleColor(r));
    differs = p.color(QPalette::Active, role) != standard.color(QPalette::Active, role);
  }
  lastKey = p.cacheKey();
  lastAnswer = differs;
  known = true;
  return differs;
}

TColor TControl::StyledColor(TStyleElement Element, TStyleColor Role, TColor Own) const {
  return FStyleElements.Contains(Element) && StylesActive() ? StyleColor(Role) : Own;
}

void TControl::StyleChanged() { Invalidate(); }

void TWinControl::StyleChanged() {
  // A system colour follows the palette: applied anew from the new one.
  if (Color() < 0)
    ApplyNativeColor();
  TControl::StyleChanged();
}

} // namespace zyr
