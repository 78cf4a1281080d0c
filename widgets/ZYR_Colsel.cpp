/*
 * Combo box of up to 47 colour slots, held in 1-based arrays of colour, name and edit flag, and
 * drawn by DrawItem as a colour bar beside the name. The list texts are built from the slots by
 * LoadColorsIntoComboList, on Loaded, on a Qt write of Items, on NumColors changes and after a
 * palette load. SetColors, SetSelColor, the palette loaders and the colour dialog all change a
 * slot through setSlot. setSlot names the colour, lets OnColorNameChange change the name, and
 * updates the item's text through showName. Click and SetSelColor keep FSelColorIx, the selected
 * slot.
 */
#include "widgets/ZYR_Colsel.h"

#include <cmath>
#include <memory>

#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_Dialogs.h"

namespace zyr {

// All 47 slots get the predefined colours and their names directly, without OnColorNameChange. The
// list itself stays empty until Loaded.
TColSel::TColSel(TComponent *AOwner) : TCustomComboBox(AOwner) {
  SetSorted(false);
  SetStyle(csOwnerDrawFixed);
  SetDropDownCount(8);
  for (int32_t i = 1; i <= MaxColors; ++i) {
    // Slot i takes PredefinedColors[i - 1] because the slots start at 1 and the table at 0.
    FColors[size_t(i)] = PredefinedColors[size_t(i - 1)];
    FColorNames[size_t(i)] = ColorToString(FColors[size_t(i)]);
  }
}

TColSel::~TColSel() = default;

void TColSel::Loaded() {
  TCustomComboBox::Loaded();
  LoadColorsIntoComboList();
}

// The update bracket keeps the box from redrawing once per added item.
void TColSel::LoadColorsIntoComboList() {
  TStringList *items = Items();
  items->BeginUpdate();
  items->Clear();
  for (int32_t i = FNumColors; i >= 1; --i)
    items->Add(FColorNames[size_t(i)]);
  items->EndUpdate();
  SetItemIndex(FSelColorIx - 1);
}

// The strings given are ignored, and the list is rebuilt from the slots.
void TColSel::qtSetItems(const QStringList &) {
  ::zyr::published::Guard("Items", [&] { LoadColorsIntoComboList(); });
}

void TColSel::showName(int32_t ix) {
  TStringList *items = Items();
  // Returns early when ix is not offered, when the list does not hold exactly NumColors items, or
  // when the text already matches. Slot ix is at item NumColors - ix: with 20 colours, slot 20 is
  // item 0 and slot 1 is item 19.
  if (!offered(ix) || items->Count() != FNumColors ||
      items->Strings(FNumColors - ix) == FColorNames[size_t(ix)])
    return;
  // The selection is saved and put back around the text replacement.
  const int32_t selected = ItemIndex();
  items->SetStrings(FNumColors - ix, FColorNames[size_t(ix)]);
  SetItemIndex(selected);
}

void TColSel::setSlot(int32_t ix, TColor Color, TColor NameOf) {
  FColors[size_t(ix)] = Color;
  // The name comes from NameOf, not from Color, so a caller can name a colour by its resolved RGB
  // value.
  std::string name = ColorToString(NameOf);
  // The handler receives the name by reference before it is stored, so its change is what gets
  // stored.
  if (OnColorNameChange)
    OnColorNameChange(this, name);
  FColorNames[size_t(ix)] = name;
  showName(ix);
}

void TColSel::SetColorBarWidth(int32_t Value) {
  // INT32_MIN as the low bound lets negative values through CheckPixels, and the next line drops
  // them.
  CheckPixels("ColorBarWidth", Value, INT32_MIN, MaxExtent);
  if (Value < 0)
    return;
  FColorBarWidth = Value;
  Refresh();
}

void TColSel::SetNumColors(int32_t Value) {
  if (Value < 1 || Value > MaxColors)
    return;
  FNumColors = Value;
  // Any change in count selects slot 1 again before the list is refilled.
  FSelColorIx = 1;
  LoadColorsIntoComboList();
}

TColor TColSel::SelColor() const { return FColors[size_t(FSelColorIx)]; }

void TColSel::SetSelColor(TColor Value) {
  // Comparing resolved RGB values lets a system colour match a slot that holds its current value.
  // The first offered match wins.
  const TColor rgb = ColorToRGB(Value);
  int32_t found = 0;
  for (int32_t i = 1; i <= FNumColors && found == 0; ++i)
    if (ColorToRGB(FColors[size_t(i)]) == rgb)
      found = i;
  if (found > 0) {
    FSelColorIx = found;
    SetItemIndex(found - 1);
  } else {
    // With no match, the selected slot is overwritten with Value, but named after its RGB value.
    setSlot(FSelColorIx, Value, rgb);
  }
  Refresh();
}

std::string TColSel::SelColorID() const {
  const int32_t n = ItemIndex();
  // Item n is read as slot n + 1.
  return n >= 0 && offered(n + 1) ? FColorNames[size_t(n + 1)] : std::string();
}

TColor TColSel::Colors(int32_t ix) const { return offered(ix) ? FColors[size_t(ix)] : 0; }

void TColSel::SetColors(int32_t ix, TColor Value) {
  if (!offered(ix))
    return;
  setSlot(ix, Value, Value);
  Refresh();
}

std::string TColSel::ColorNames(int32_t ix) const {
  return offered(ix) ? FColorNames[size_t(ix)] : std::string();
}

void TColSel::SetColorNames(int32_t ix, const std::string &Value) {
  if (!offered(ix))
    return;
  FColorNames[size_t(ix)] = Value;
  showName(ix);
  Refresh();
}

bool TColSel::ColorEditAllowed(int32_t ix) const {
  return offered(ix) && FIsUserEditable[size_t(ix)];
}

void TColSel::SetColorEditAllowed(int32_t ix, bool Value) {
  if (!offered(ix))
    return;
  FIsUserEditable[size_t(ix)] = Value;
  Refresh();
}

void TColSel::SetAllColorEditFlags() {
  // The fill covers every array entry, offered or not, so slots added later by NumColors are
  // already editable.
  FIsUserEditable.fill(true);
  Refresh();
}

void TColSel::ResetAllColorEditFlags() {
  FIsUserEditable.fill(false);
  Refresh();
}

// Slot i takes PredefinedColors[First + i - 2]. For the system palette (27 from 21), slot 1 reads
// index 20 and slot 27 reads index 46, the last. OnColorNameChange fires for each slot, and the
// edit flags are left as they were.
void TColSel::loadPalette(int32_t Count, int32_t First) {
  FSelColorIx = 1;
  FNumColors = Count;
  for (int32_t i = 1; i <= Count; ++i) {
    const TColor c = PredefinedColors[size_t(First + i - 2)];
    setSlot(i, c, c);
  }
  LoadColorsIntoComboList();
}

void TColSel::LoadBasicVGAPalette() { loadPalette(16, 1); }
void TColSel::LoadExtendedPalette() { loadPalette(20, 1); }
void TColSel::LoadStandardPalette() { loadPalette(47, 1); }
void TColSel::LoadWindowsSystemPalette() { loadPalette(27, 21); }

void TColSel::EnabledChanged() {
  // The flag is cached for DrawItem.
  FEnabled = Enabled();
  TCustomComboBox::EnabledChanged();
  Refresh();
}

// ---- drawing ------------------------------------------------------------------------------

namespace {
// Name as it fits into Room pixels: whole, or its longest beginning (whole
// UTF-8 characters) followed by an ellipsis, so that a cut name never reads
// as another colour value.
std::string fitName(TCanvas *c, const std::string &Name, int32_t Room) {
  if (c->TextWidth(Name) <= Room)
    return Name;
  static const std::string ellipsis = "\u2026";
  std::string s = Name;
  while (!s.empty()) {
    // Drop the last character: its continuation bytes, then its first.
    while (s.size() > 1 && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
      s.pop_back();
    s.pop_back();
    // When not even one character fits, the loop empties s and only the ellipsis is returned.
    if (c->TextWidth(s + ellipsis) <= Room)
      break;
  }
  return s + ellipsis;
}
} // namespace

void TColSel::DrawItem(int32_t Index, const TRect &Rect, TOwnerDrawState) {
  TCanvas *c = Canvas();
  // Item Index is drawn as slot Index + 1.
  const int32_t slot = Index + 1;
  if (slot < 1 || slot > MaxColors)
    return;
  // The brush and font colours are restored at the end, so later drawing on this canvas sees them
  // unchanged.
  const TColor savedBrush = c->Brush()->Color();
  const TColor savedFont = c->Font()->Color();
  const int32_t L = Rect.Left, T = Rect.Top, B = Rect.Bottom;
  const int32_t barRight = L + 3 + FColorBarWidth;
  if (FColorBarWidth > 0) {
    if (FEnabled) {
      c->Brush()->SetColor(FColors[size_t(slot)]);
      c->Rectangle(L + 3, T + 2, barRight, B - 2);
    } else {
      c->Pen()->SetColor(0xC0C0C0);
      c->Brush()->SetColor(0xC0C0C0);
      // The whole item area, one pixel past each edge, is filled grey. The bar is then outlined in
      // dark grey over the grey brush.
      c->Rectangle(L - 1, T - 1, barRight, B + 1);
      c->Pen()->SetColor(0x808080);
      c->Rectangle(L + 3, T + 2, barRight, B - 2);
    }
    // The pencil spans x from L + 5 to L + 11, so it is drawn only when the bar is wider than 11
    // pixels.
    if (FIsUserEditable[size_t(slot)] && FColorBarWidth > 11 && FEnabled) {
      const TColor rgb = ColorToRGB(FColors[size_t(slot)]);
      const double r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
      // Brightness counts green twice. White gives sqrt(4·255²)/2 = 255 and black gives 0, so
      // white draws a black pencil while black and mid grey (128) draw a white one.
      const double s = std::sqrt(r * r + 2 * g * g + b * b) / 2;
      c->Pen()->SetColor(s <= 180 ? 0xFFFFFF : 0x000000);
      const TPoint pencil[] = {{L + 5, T + 4},  {L + 5, B - 5},  {L + 8, B - 5}, {L + 11, B - 8},
                               {L + 11, T + 7}, {L + 8, T + 4}, {L + 5, T + 4}};
      c->Polyline(pencil, 7);
      c->Pen()->SetColor(0x000000);
    }
  }
  if (FEnabled) {
    c->Font()->SetColor(0x000000);
    c->Brush()->SetColor(Color());
  } else {
    c->Font()->SetColor(0x808080);
    c->Brush()->SetColor(0xC0C0C0);
  }
  TRect text = Rect;
  text.Left = L + FColorBarWidth + 3;
  // The room is what lies right of the bar, less 3 pixels of padding before the text.
  const std::string name = fitName(c, FColorNames[size_t(slot)], text.Right - (text.Left + 3));
  // The name is centred vertically in the item.
  c->TextRect(text, text.Left + 3, T + (B - T - c->TextHeight(name)) / 2, name);
  c->Brush()->SetColor(savedBrush);
  c->Font()->SetColor(savedFont);
}

// ---- input --------------------------------------------------------------------------------

void TColSel::Click() {
  // An index of -1 means no item is selected, so the selected slot is kept.
  if (ItemIndex() >= 0)
    FSelColorIx = ItemIndex() + 1;
  TCustomComboBox::Click();
}

void TColSel::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // X is compared with the bar width alone, so the pointer counts as over the bar from the box's
  // left edge.
  FMouseAreaCode = X < FColorBarWidth ? 1 : 0;
  TCustomComboBox::MouseMove(Shift, X, Y);
}

void TColSel::DropDown() {
  const int32_t slot = ItemIndex() + 1;
  // The dialog opens only when the pointer was last over the bar and the slot is offered and
  // editable. The chosen colour is named after its RGB value.
  if (FMouseAreaCode == 1 && offered(slot) && FIsUserEditable[size_t(slot)]) {
    auto dialog = std::make_unique<TColorDialog>(this);
    dialog->SetColor(FColors[size_t(slot)]);
    if (dialog->Execute())
      setSlot(slot, dialog->Color(), ColorToRGB(dialog->Color()));
    dialog.reset();
    Refresh();
  }
  // The list still drops down after the dialog.
  TCustomComboBox::DropDown();
}

} // namespace zyr
