// Standard controls that the component library builds on: edit, combo box,
// label, speed button, scroll bar and panel. The edit, combo box and scroll
// bar are window controls over the matching Qt widget; the label and the
// speed button draw themselves into their parent's image; the panel is a
// self-drawn window control.
#pragma once

#include <QtCore/qobjectdefs.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Forms.h"

class QLineEdit;
class QComboBox;
class QScrollBar;

namespace zyr {

// ---- edit ---------------------------------------------------------------------------

class ZYRPLATFORM_EXPORT TCustomEdit : public TWinControl {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, AutoSelect, true)
  ZYR_PROP_DEF(BOOL, AutoSize, true)
  ZYR_PROP_ENUM_DEF(BorderStyle, zyr::forms_enums::TFormBorderStyle, bsSingle)
  ZYR_PROP_DEF(BOOL, HideSelection, true)
  ZYR_PROP_DEF(INT, MaxLength, 0)
  ZYR_PROP_DEF(BOOL, ReadOnly, false)
  ZYR_PROP_DEF(STR, Text, std::string())

public:
  explicit TCustomEdit(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCustomEdit)
  ~TCustomEdit() override;

  std::string Text() const override;
  // Fires OnChange when the text changes.
  void SetText(const std::string &Value) override;
  // Characters; 0: no limit. A shorter limit cuts the text.
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  // Selection in characters from 0; SelStart is the caret when nothing is
  // selected.
  int32_t SelStart() const;
  void SetSelStart(int32_t Value);
  int32_t SelLength() const;
  void SetSelLength(int32_t Value);
  std::string SelText() const;
  // Replaces the selection (inserts at the caret).
  void SetSelText(const std::string &Value);
  void SelectAll();
  void Clear() { SetText(std::string()); }
  // Set by every change of the text, by the user or in code.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  TNotifyEvent OnChange;

  // Selects the whole text whenever the edit gets the focus (default on).
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }

  // ---- inherited look (ZYP_Controls_inherited.cpp) ----
  // bsSingle (default): the sunken frame; bsNone: the text alone.
  TBorderStyle BorderStyle() const { return NativeFrame() ? bsSingle : bsNone; }
  void SetBorderStyle(TBorderStyle Value);
  // On (default), the height follows the font: one text line with the
  // frame's margins.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // On (default), the selection goes when the edit loses the focus; off, it
  // is kept and stays shown.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);

protected:
  virtual void Change();
  void FocusGained() override;
  void FontChanged() override;

private:
  friend struct TEditLook;
  QLineEdit *FEdit;
  int32_t FMaxLength = 0;
  bool FModified = false;
  bool FAutoSelect = true;
  bool FAutoSize = true;
  bool FHideSelection = true;
};

class ZYRPLATFORM_EXPORT TEdit : public TCustomEdit {
  Q_OBJECT

public:
  explicit TEdit(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TEdit)
  ~TEdit() override;
};

// ---- combo box ---------------------------------------------------------------------------

inline namespace stdctrls_enums {
Q_NAMESPACE_EXPORT(ZYRPLATFORM_EXPORT)

enum TComboBoxStyle : uint8_t {
  csDropDown,
  csSimple,
  csDropDownList,
  csOwnerDrawFixed,
  csOwnerDrawVariable
};
Q_ENUM_NS(TComboBoxStyle)

enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
Q_ENUM_NS(TTextLayout)

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
Q_ENUM_NS(TButtonLayout)

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
Q_ENUM_NS(TScrollBarKind)

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)

} // namespace stdctrls_enums

// State of an owner-drawn item: odComboBoxEdit marks the closed box's own
// field, odSelected the highlighted item (and the focused closed box).
enum TOwnerDrawStateItem : uint8_t {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

class TComboBoxWidget;

// Published in the order a form resource needs: the style and the list
// before the item chosen, the text last.
class ZYRPLATFORM_EXPORT TCustomComboBox : public TWinControl {
  Q_OBJECT
  ZYR_PROP_ENUM_DEF(Style, zyr::stdctrls_enums::TComboBoxStyle, csDropDown)
  ZYR_PROP_DEF(BOOL, Sorted, false)
  ZYR_PROP_STRINGS(Items)
  ZYR_PROP_DEF(INT, ItemIndex, -1)
  ZYR_PROP_DEF(INT, DropDownCount, 8)
  ZYR_PROP_DEF(INT, ItemHeight, 16)
  ZYR_PROP_DEF(STR, Text, std::string())

public:
  explicit TCustomComboBox(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCustomComboBox)
  ~TCustomComboBox() override;

  // The list; changing it updates the box (the selected text is kept when
  // it is still in the list).
  TStringList *Items() { return FItems.get(); }
  void SetItems(const TStringList *Value) { FItems->Assign(Value); }
  // 0-based; -1: nothing selected (also when the edited text is no item).
  // Setting it in code does not fire OnChange; out-of-range values select
  // nothing.
  int32_t ItemIndex() const;
  void SetItemIndex(int32_t Value);
  std::string Text() const override;
  // csDropDownList selects the item of that text (nothing when there is
  // none); the editable styles show the text.
  void SetText(const std::string &Value) override;
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  int32_t DropDownCount() const;
  void SetDropDownCount(int32_t Value);
  bool Sorted() const { return FItems->Sorted(); }
  void SetSorted(bool Value) { FItems->SetSorted(Value); }
  // Height of the list rows of the owner-drawn styles (16).
  int32_t ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int32_t Value);
  // Whether the list is open; opening it runs DropDown first.
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);
  // The canvas DrawItem paints on (owner-drawn styles), in the coordinates
  // of the list (rows) or of the control (the closed box).
  TCanvas *Canvas() { return FCanvas.get(); }
  // Also repaints the open list.
  void Invalidate() override;

  // OnChange: the user picked an item (unless OnSelect is assigned) or
  // edited the text. OnClick also fires for a pick.
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  // Runs before the list opens.
  TNotifyEvent OnDropDown;

protected:
  virtual void Change();
  virtual void Select();
  // Runs before the list opens (default: OnDropDown).
  virtual void DropDown();
  // Owner-drawn styles: paints item Index (0-based) into Rect of Canvas.
  // On entry the canvas has the control's font, a brush of its Color (the
  // highlight colours for odSelected) and a black pen. Default: fills Rect
  // and writes the item text 2 pixels from its left edge.
  virtual void DrawItem(int32_t Index, const TRect &Rect, TOwnerDrawState State);

private:
  friend class TComboBoxWidget;
  friend void GrabDroppedList(TCustomComboBox *Combo, TBitmap &Dest);
  void syncItems();
  bool ownerDrawn() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
  void applyOwnerDraw();
  // Paints one item through DrawItem into Rect of the painter's device.
  void paintOwnerItem(QPainter *Painter, const TRect &Rect, int32_t Index, TOwnerDrawState State);
  void runDropDown();
  TComboBoxWidget *FCombo;
  std::unique_ptr<TCanvas> FCanvas;
  int32_t FItemHeight = 16;
  std::unique_ptr<TStringList> FItems;
  TComboBoxStyle FStyle = csDropDown;
  bool FSyncing = false;
};

class ZYRPLATFORM_EXPORT TComboBox : public TCustomComboBox {
  Q_OBJECT

public:
  explicit TComboBox(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TComboBox)
  ~TComboBox() override;
};

// For tests and snapshots: what the open list of Combo shows, copied into
// Dest; Dest is left as it was while the list is closed.
ZYRPLATFORM_EXPORT void GrabDroppedList(TCustomComboBox *Combo, TBitmap &Dest);

// ---- label ------------------------------------------------------------------------------

class ZYRPLATFORM_EXPORT TCustomLabel : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_ENUM_DEF(Alignment, zyr::types_enums::TAlignment, taLeftJustify)
  ZYR_PROP_DEF(BOOL, AutoSize, true)
  ZYR_PROP_ENUM_DEF(Layout, zyr::stdctrls_enums::TTextLayout, tlTop)
  ZYR_PROP_DEF(BOOL, Transparent, false)
  ZYR_PROP_DEF(BOOL, WordWrap, false)

public:
  explicit TCustomLabel(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCustomLabel)
  ~TCustomLabel() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  // Sizes the label to its text (with WordWrap only the height changes).
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // Transparent: the parent's drawing shows around the letters.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // Breaks the text into lines at spaces to fit the width.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  // The lines drawn for the caption at the current width.
  std::vector<std::string> TextLines() const;
  void AdjustBounds();

private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FAutoSize = true;
  bool FTransparent = false;
  bool FWordWrap = false;
  // Sizing to the text done by a value given through Qt before the window
  // is shown: the bounds before (FUnsized) and after (FSized). AutoSize
  // turned off through Qt while the label still has FSized gives it
  // FUnsized back, as a document read whole gives the bounds it holds in
  // whatever order Qt's tools set the caption, font and AutoSize.
  bool FSizedThroughQt = false;
  TRect FUnsized, FSized;
};

class ZYRPLATFORM_EXPORT TLabel : public TCustomLabel {
  Q_OBJECT

public:
  explicit TLabel(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TLabel)
  ~TLabel() override;
};

// ---- speed button ------------------------------------------------------------------------

enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

// A flat or raised button without focus. With GroupIndex 0 it springs back
// after a click; buttons of one parent with the same GroupIndex stay down
// one at a time (AllowAllUp: the down one can be released too).
class ZYRPLATFORM_EXPORT TSpeedButton : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(BOOL, AllowAllUp, false)
  ZYR_PROP_DEF(INT, GroupIndex, 0)
  ZYR_PROP_DEF(BOOL, Down, false)
  ZYR_PROP_DEF(BOOL, Flat, false)
  ZYR_PROP_ENUM_DEF(Layout, zyr::stdctrls_enums::TButtonLayout, blGlyphLeft)
  ZYR_PROP_DEF(INT, NumGlyphs, 1)
  ZYR_PROP_DEF(INT, Spacing, 4)

public:
  explicit TSpeedButton(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TSpeedButton)
  ~TSpeedButton() override;

  // The glyph strip: NumGlyphs images side by side for the up, disabled,
  // down and exclusive states. The bottom-left pixel's colour is
  // transparent.
  TBitmap *Glyph() { return &FGlyph; }
  void SetGlyph(const TBitmap *Value);
  int32_t NumGlyphs() const { return FNumGlyphs; }
  // 1..4; other values are ignored.
  void SetNumGlyphs(int32_t Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // Pixels between glyph and caption.
  int32_t Spacing() const { return FSpacing; }
  void SetSpacing(int32_t Value);
  TButtonState State() const { return FState; }

  // Fires OnClick (as a click with the mouse does).
  void Click() override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseEnter() override;
  void MouseLeave() override;

private:
  void updateExclusive();
  TBitmap FGlyph;
  int32_t FNumGlyphs = 1;
  bool FDown = false;
  int32_t FGroupIndex = 0;
  bool FAllowAllUp = false;
  bool FFlat = false;
  TButtonLayout FLayout = blGlyphLeft;
  int32_t FSpacing = 4;
  TButtonState FState = bsUp;
  bool FDragging = false;
  bool FMouseInControl = false;
};

// ---- scroll bar -----------------------------------------------------------------------------

enum TScrollCode : uint8_t {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};
// ScrollPos is where the scroll goes; a handler may change it.
using TScrollEvent =
    std::function<void(TObject *Sender, TScrollCode ScrollCode, int32_t &ScrollPos)>;

// Max is published before Min and both before Position, so that a form
// resource's range is taken whole (see qtSetMin).
class ZYRPLATFORM_EXPORT TScrollBar : public TWinControl {
  Q_OBJECT
  ZYR_PROP_ENUM_DEF(Kind, zyr::stdctrls_enums::TScrollBarKind, sbHorizontal)
  ZYR_PROP_DEF(INT, LargeChange, 1)
  Q_PROPERTY(int Max READ Max WRITE qtSetMax)
  Q_PROPERTY(int Min READ Min WRITE qtSetMin)
  ZYR_PROP_DEF(INT, Position, 0)
  ZYR_PROP_DEF(INT, SmallChange, 1)

public:
  Q_INVOKABLE bool qtStoredMax() const { return Max() != 100; }
  Q_INVOKABLE bool qtStoredMin() const { return Min() != 0; }
  // While a form resource is read the range may pass through a state
  // where the bound set first lies beyond the other one's default (Max -5
  // before Min -10): the other bound moves along until it is read too.
  // Otherwise as SetMax and SetMin.
  void qtSetMax(int Value);
  void qtSetMin(int Value);

  explicit TScrollBar(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TScrollBar)
  ~TScrollBar() override;

  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind Value);
  int32_t Min() const { return FMin; }
  int32_t Max() const { return FMax; }
  int32_t Position() const { return FPosition; }
  void SetMin(int32_t Value) { SetParams(FPosition, Value, FMax); }
  void SetMax(int32_t Value) { SetParams(FPosition, FMin, Value); }
  // Clamped into Min..Max; fires OnChange when it moves.
  void SetPosition(int32_t Value) { SetParams(Value, FMin, FMax); }
  // EInvalidOperation "Scroll bar property out of range" when AMax < AMin.
  void SetParams(int32_t APosition, int32_t AMin, int32_t AMax);
  int32_t SmallChange() const { return FSmallChange; }
  void SetSmallChange(int32_t Value);
  int32_t LargeChange() const { return FLargeChange; }
  void SetLargeChange(int32_t Value);

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

protected:
  virtual void Change();
  virtual void Scroll(TScrollCode ScrollCode, int32_t &ScrollPos);
  void KeyDown(uint16_t &Key, TShiftState Shift) override;

private:
  QScrollBar *FBar;
  TScrollBarKind FKind = sbHorizontal;
  int32_t FMin = 0;
  int32_t FMax = 100;
  int32_t FPosition = 0;
  int32_t FSmallChange = 1;
  int32_t FLargeChange = 1;
  bool FSetting = false;
};

// ---- panel ---------------------------------------------------------------------------------

using TPanelBevel = TBevelCut;

// Draws a 3D frame of Width pixels inside Rect (top and left in TopColor,
// bottom and right in BottomColor) and shrinks Rect by it.
ZYRPLATFORM_EXPORT void Frame3D(TCanvas *Canvas, TRect &Rect, TColor TopColor, TColor BottomColor,
                                int32_t Width);

class ZYRPLATFORM_EXPORT TCustomPanel : public TCustomControl {
  Q_OBJECT
  ZYR_PROP_ENUM_DEF(Alignment, zyr::types_enums::TAlignment, taCenter)
  ZYR_PROP_ENUM_DEF(BevelInner, zyr::stdctrls_enums::TBevelCut, bvNone)
  ZYR_PROP_ENUM_DEF(BevelOuter, zyr::stdctrls_enums::TBevelCut, bvRaised)
  ZYR_PROP_DEF(INT, BevelWidth, 1)
  ZYR_PROP_ENUM_DEF(BorderStyle, zyr::forms_enums::TFormBorderStyle, bsNone)
  ZYR_PROP_DEF(INT, BorderWidth, 0)

public:
  explicit TCustomPanel(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TCustomPanel)
  ~TCustomPanel() override;

  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel Value);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);
  int32_t BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int32_t Value);
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t Value);
  // bsNone or bsSingle (a one-pixel black line outside the bevels).
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

protected:
  void Paint() override;
  void AdjustClientRect(TRect &Rect) override;

private:
  void changed();
  TPanelBevel FBevelInner = bvNone;
  TPanelBevel FBevelOuter = bvRaised;
  int32_t FBevelWidth = 1;
  int32_t FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
};

class ZYRPLATFORM_EXPORT TPanel : public TCustomPanel {
  Q_OBJECT

public:
  explicit TPanel(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TPanel)
  ~TPanel() override;
};

} // namespace zyr
