// Standard controls that the component library builds on: edit, combo box,
// label, speed button, scroll bar and panel. The edit, combo box and scroll
// bar are window controls over the matching Qt widget; the label and the
// speed button draw themselves into their parent's image; the panel is a
// self-drawn window control.
#pragma once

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
public:
  explicit TCustomEdit(TComponent *AOwner);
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
public:
  explicit TEdit(TComponent *AOwner);
  ~TEdit() override;
};

// ---- combo box ---------------------------------------------------------------------------

enum TComboBoxStyle : uint8_t {
  csDropDown,
  csSimple,
  csDropDownList,
  csOwnerDrawFixed,
  csOwnerDrawVariable
};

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

class ZYRPLATFORM_EXPORT TCustomComboBox : public TWinControl {
public:
  explicit TCustomComboBox(TComponent *AOwner);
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
public:
  explicit TComboBox(TComponent *AOwner);
  ~TComboBox() override;
};

// For tests and snapshots: what the open list of Combo shows, copied into
// Dest; Dest is left as it was while the list is closed.
ZYRPLATFORM_EXPORT void GrabDroppedList(TCustomComboBox *Combo, TBitmap &Dest);

// ---- label ------------------------------------------------------------------------------

enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

class ZYRPLATFORM_EXPORT TCustomLabel : public TGraphicControl {
  Q_OBJECT

public:
  explicit TCustomLabel(TComponent *AOwner);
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
};

class ZYRPLATFORM_EXPORT TLabel : public TCustomLabel {
public:
  explicit TLabel(TComponent *AOwner);
  ~TLabel() override;
};

// ---- speed button ------------------------------------------------------------------------

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

// A flat or raised button without focus. With GroupIndex 0 it springs back
// after a click; buttons of one parent with the same GroupIndex stay down
// one at a time (AllowAllUp: the down one can be released too).
class ZYRPLATFORM_EXPORT TSpeedButton : public TGraphicControl {
  Q_OBJECT

public:
  explicit TSpeedButton(TComponent *AOwner);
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

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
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

class ZYRPLATFORM_EXPORT TScrollBar : public TWinControl {
public:
  explicit TScrollBar(TComponent *AOwner);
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

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
using TPanelBevel = TBevelCut;

// Draws a 3D frame of Width pixels inside Rect (top and left in TopColor,
// bottom and right in BottomColor) and shrinks Rect by it.
ZYRPLATFORM_EXPORT void Frame3D(TCanvas *Canvas, TRect &Rect, TColor TopColor, TColor BottomColor,
                                int32_t Width);

class ZYRPLATFORM_EXPORT TCustomPanel : public TCustomControl {
public:
  explicit TCustomPanel(TComponent *AOwner);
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
public:
  explicit TPanel(TComponent *AOwner);
  ~TPanel() override;
};

} // namespace zyr
