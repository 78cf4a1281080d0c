// Further standard controls for forms built in code: push button, check
// box and radio group (window controls over the matching Qt widgets), the
// stay-on-top window style and the font dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"

class QPushButton;
class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace zyr {

// ---- push button --------------------------------------------------------------

// OnClick fires when the user presses and releases it (mouse, space) or
// when Click is called.
class ZYRPLATFORM_EXPORT TButton : public TWinControl {
  Q_OBJECT

public:
  explicit TButton(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TButton)
  ~TButton() override;
  void Click() override;

protected:
  void TextChanged() override;

private:
  QPushButton *FButton;
};

// ---- check box -----------------------------------------------------------------

// Changing Checked (by the user or in code) fires OnClick.
class ZYRPLATFORM_EXPORT TCheckBox : public TWinControl {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, Checked, false)

public:
  explicit TCheckBox(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCheckBox)
  ~TCheckBox() override;
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

protected:
  void TextChanged() override;

private:
  QCheckBox *FBox;
  bool FChecked = false;
  bool FSetting = false;
};

// ---- radio group ---------------------------------------------------------------

// A framed group of radio buttons, one per line of Items, laid out in
// Columns columns (filled column by column). ItemIndex is the chosen item
// (-1: none); changing it (by the user or in code) fires OnClick.
class ZYRPLATFORM_EXPORT TRadioGroup : public TWinControl {
  Q_OBJECT
  ZYR_PROP_DEF(INT, Columns, 1)
  // The list is published before the item chosen.
  Q_PROPERTY(QStringList Items READ qtGetItems WRITE qtSetItems)
  Q_PROPERTY(int ItemIndex READ ItemIndex WRITE qtSetItemIndex)

public:
  QStringList qtGetItems() const { return published::ToQt(FItems.get()); }
  void qtSetItems(const QStringList &Value) {
    published::Guard("Items", [&] { published::AssignFromQt(FItems.get(), Value); });
  }
  Q_INVOKABLE bool qtStoredItemIndex() const { return FItemIndex != -1; }
  // As SetItemIndex, but an index beyond the list is chosen as soon as the
  // list holds it, unless an item is chosen before: uic sets a document's
  // Items (texts) after its ItemIndex.
  void qtSetItemIndex(int Value);

  explicit TRadioGroup(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TRadioGroup)
  ~TRadioGroup() override;
  // Changing the list rebuilds the buttons; ItemIndex beyond the new list
  // becomes -1.
  TStringList *Items() { return FItems.get(); }
  int32_t ItemIndex() const { return FItemIndex; }
  // Out-of-range values choose nothing (-1).
  void SetItemIndex(int32_t Value);
  int32_t Columns() const { return FColumns; }
  // At least 1.
  void SetColumns(int32_t Value);
  // Where the item's button lies, in the group's coordinates (an empty
  // rectangle outside the list); tests click there.
  TRect ItemRect(int32_t Index) const;

protected:
  void TextChanged() override;
  void resizeEvent(QResizeEvent *e) override;
  bool eventFilter(QObject *Watched, QEvent *e) override;

private:
  void rebuild();
  void arrange();
  QGroupBox *FBox;
  std::unique_ptr<TStringList> FItems;
  std::vector<QRadioButton *> FButtons;
  int32_t FItemIndex = -1;
  // The index set through Qt that the list did not hold yet (-1: none).
  int32_t FWantedIndex = -1;
  int32_t FColumns = 1;
  bool FSetting = false;
};

// ---- stay-on-top windows -------------------------------------------------------

enum TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

// fsStayOnTop keeps the form's window above the other windows; fsNormal
// (and the MDI styles, which this platform does not have) give a normal
// window.
ZYRPLATFORM_EXPORT void SetFormStyle(TCustomForm *Form, TFormStyle Value);
ZYRPLATFORM_EXPORT TFormStyle FormStyle(const TCustomForm *Form);

// ---- font dialog ---------------------------------------------------------------

class ZYRPLATFORM_EXPORT TFontDialog : public TCommonDialog {
  Q_OBJECT
  ZYR_PROP_OBJECT(Font, zyr::TFont)

public:
  explicit TFontDialog(TComponent *AOwner);
  ~TFontDialog() override;
  std::string ClassName() const override;
  // Confirmed: Font holds the chosen font. Without a display (and no
  // Answer installed) EDialogError, as for the other dialogs.
  bool Execute() override;
  TFont *Font() { return &FFont; }
  void SetFont(const TFont *Value) { FFont.Assign(Value); }

  // Replaces the Qt font dialog (tests): gets the dialog, writes the chosen
  // font into its Font and returns whether it was confirmed. Empty: the Qt
  // dialog.
  static std::function<bool(TFontDialog &Dialog)> Answer;

private:
  TFont FFont;
};

} // namespace zyr
