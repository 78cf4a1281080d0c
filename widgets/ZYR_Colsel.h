// TColSel: a drop-down list of up to 47 colour slots, each shown as a
// colour bar and its name. Slots marked editable take a new colour from the
// colour dialog when the list is opened over their bar.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ZYP_Published.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/zyrwidgets_export.h"

namespace zyr {

// Fires whenever a slot gets a new name; the handler may change the name.
using TOnColorNameChangeEvent = std::function<void(TObject *Sender, std::string &ColorName)>;

class ZYRWIDGETS_EXPORT TColSel : public TCustomComboBox {
  Q_OBJECT
  // The list's texts are the slots' names (LoadColorsIntoComboList): a list
  // written through Qt (a document's Items, which uic writes after SelColor
  // and again in every retranslateUi) refills it from the slots instead.
  Q_PROPERTY(QStringList Items READ qtGetItems WRITE qtSetItems)
  ZYR_PROP_DEF(INT, ColorBarWidth, 30)
  ZYR_PROP_DEF(INT, NumColors, 20)
  ZYR_PROP(COLOR, SelColor)
  ZYR_PROP_DEF(INT, DropDownCount, 8)
  // The box's text follows the selection: not stored.
  ZYR_PROP_NOSTORE(STR, Caption)

public:
  static constexpr int32_t MaxColors = 47;

  explicit TColSel(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TColSel)
  ~TColSel() override;
  // Fills the list.
  void Loaded() override;

  QStringList qtGetItems() const { return ::zyr::published::ToQt(ZYR_SELF_->Items()); }
  void qtSetItems(const QStringList &);

  // Width of the colour bar in pixels (30); negative values are ignored.
  int32_t ColorBarWidth() const { return FColorBarWidth; }
  void SetColorBarWidth(int32_t Value);
  // Slots 1..NumColors are offered (20). Values 1..47 select slot 1 and
  // refill the list; others are ignored.
  int32_t NumColors() const { return FNumColors; }
  void SetNumColors(int32_t Value);
  // The colour of the selected slot. Setting selects the first offered slot
  // of the same RGB value (system colours resolved); without one the
  // selected slot takes the colour.
  TColor SelColor() const;
  void SetSelColor(TColor Value);
  // The name of the selected slot; empty while no item is selected.
  std::string SelColorID() const;

  // Slots 1..NumColors; reading outside gives 0 / "" / false, writing
  // outside is ignored. A colour written gets the name of its value.
  TColor Colors(int32_t ix) const;
  void SetColors(int32_t ix, TColor Value);
  std::string ColorNames(int32_t ix) const;
  void SetColorNames(int32_t ix, const std::string &Value);
  bool ColorEditAllowed(int32_t ix) const;
  void SetColorEditAllowed(int32_t ix, bool Value);
  // All 47 slots editable / not editable.
  void SetAllColorEditFlags();
  void ResetAllColorEditFlags();

  // Palettes of the predefined colours; each selects slot 1 and keeps the
  // editable flags. Basic: the 16 basic colours; extended: 20 (with money
  // green, sky blue, cream, medium grey); standard: all 47; system: the 27
  // system colours with clDefault and clNone.
  void LoadBasicVGAPalette();
  void LoadExtendedPalette();
  void LoadStandardPalette();
  void LoadWindowsSystemPalette();

  TOnColorNameChangeEvent OnColorNameChange;

protected:
  void DrawItem(int32_t Index, const TRect &Rect, TOwnerDrawState State) override;
  void Click() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void DropDown() override;
  void EnabledChanged() override;

private:
  // Item texts from slot NumColors down to 1; the item of the selected slot
  // is selected.
  void LoadColorsIntoComboList();
  // While the list holds the offered slots, the item of slot ix shows its
  // name; the selected item stays selected.
  void showName(int32_t ix);
  // Slot ix takes Color and the name of NameOf, passed through
  // OnColorNameChange.
  void setSlot(int32_t ix, TColor Color, TColor NameOf);
  void loadPalette(int32_t Count, int32_t First);
  bool offered(int32_t ix) const { return ix >= 1 && ix <= FNumColors; }

  int32_t FColorBarWidth = 30;
  int32_t FSelColorIx = 1;
  int32_t FNumColors = 20;
  bool FEnabled = true;
  // 1 while the pointer was last seen over the colour bar.
  int32_t FMouseAreaCode = 0;
  // Index 0 unused: slots are 1..47.
  std::array<TColor, MaxColors + 1> FColors{};
  std::array<std::string, MaxColors + 1> FColorNames;
  std::array<bool, MaxColors + 1> FIsUserEditable{};
};

} // namespace zyr
