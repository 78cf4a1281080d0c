// Popup menus: a tree of TMenuItem under a TPopupMenu. Popup shows the menu
// through the dialog provider (ZYP_Dialogs.h) and runs the picked item's
// OnClick.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class TBitmap;
class TPopupMenu;

// A menu item; the caption "-" makes a separator, "&" marks the accelerator
// letter ("&&" is a literal "&"). An item frees its sub-items; an item
// destroyed first (by its owner) leaves its parent's list.
class ZYRPLATFORM_EXPORT TMenuItem : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(STR, Caption, std::string())
  ZYR_PROP_DEF(BOOL, Checked, false)
  ZYR_PROP_DEF(BOOL, Enabled, true)
  ZYR_PROP_DEF(INT, GroupIndex, 0)
  ZYR_PROP_DEF(BOOL, RadioItem, false)
  ZYR_PROP_DEF(BOOL, Visible, true)

public:
  explicit TMenuItem(TComponent *AOwner);
  ~TMenuItem() override;
  std::string ClassName() const override;

  const std::string &Caption() const { return FCaption; }
  void SetCaption(const std::string &Value) { FCaption = Value; }
  bool Checked() const { return FChecked; }
  // Checking a radio item unchecks the radio items of its group (same
  // parent and GroupIndex).
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  uint8_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(uint8_t Value);
  bool IsLine() const { return FCaption == "-"; }
  // The glyph shown before the caption (the item's own bitmap, made on
  // first use); an empty bitmap shows none.
  TBitmap *Bitmap();
  bool HasBitmap() const;

  // Sub-items, 0-based. Items gives nullptr outside the range.
  int Count() const { return int(FItems.size()); }
  TMenuItem *Items(int Index) const;
  TMenuItem *Parent() const { return FParent; }
  // Position in the parent's list; -1 without a parent.
  int MenuIndex() const;
  int IndexOf(const TMenuItem *Item) const;
  // Appends Item (taken out of its former parent). EMenuError when Item is
  // nullptr, this item or one of its ancestors.
  void Add(TMenuItem *Item);
  // Index 0..Count; EMenuError "Menu index out of range" outside it.
  void Insert(int Index, TMenuItem *Item);
  // Takes the sub-item out of the list without freeing it (its owner, or
  // the caller, still frees it). EMenuError outside the range.
  void Delete(int Index);
  void Remove(TMenuItem *Item);
  // Frees every sub-item.
  void Clear();
  // The sub-item whose caption equals ACaption, "&" marks ignored; nullptr
  // when none.
  TMenuItem *Find(const std::string &ACaption) const;

  // Runs OnClick when the item is enabled.
  virtual void Click();
  TNotifyEvent OnClick;

  // In a form resource an item's element lies in its parent item's, or in
  // its menu's for the menu's own entries.
  TComponent *GetParentComponent() const override;
  // Value: a menu item, a popup menu, or the item's owner (no parent).
  // EMenuError for anything else.
  void SetParentComponent(TComponent *Value) override;
  void GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) override;

private:
  friend class TPopupMenu;
  void checkInsert(TMenuItem *Item) const;
  void uncheckGroup();
  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FRadioItem = false;
  uint8_t FGroupIndex = 0;
  TMenuItem *FParent = nullptr;
  // Set on a popup menu's root item only.
  TPopupMenu *FMenu = nullptr;
  std::vector<TMenuItem *> FItems;
  std::unique_ptr<TBitmap> FBitmap;
};

class ZYRPLATFORM_EXPORT EMenuError : public Exception {
public:
  using Exception::Exception;
  ~EMenuError() override;
};

// Caption without accelerator marks: "&Copy" gives "Copy", "A&&B" gives "A&B".
ZYRPLATFORM_EXPORT std::string StripHotkey(const std::string &Caption);

class ZYRPLATFORM_EXPORT TPopupMenu : public TNonVisualComponent {
  Q_OBJECT

public:
  explicit TPopupMenu(TComponent *AOwner);
  ~TPopupMenu() override;
  std::string ClassName() const override;

  // The root item; its sub-items are the menu's entries.
  TMenuItem *Items() const { return FItems; }

  // Calls OnPopup, shows the menu at the screen point (X, Y) through the
  // dialog provider and, when an item is picked, calls its Click.
  virtual void Popup(int32_t X, int32_t Y);
  // The point of the last Popup.
  int32_t PopupPointX() const { return FPopupX; }
  int32_t PopupPointY() const { return FPopupY; }
  // The component the menu was opened for, as its user sets it.
  TComponent *PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent *Value);

  // Just before the menu shows; the handler may change the items.
  TNotifyEvent OnPopup;

  // The menu's entries (those Root owns), for the form resource.
  void GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) override;

protected:
  void Notification(TComponent *AComponent, TOperation Operation) override;

private:
  TMenuItem *FItems;
  int32_t FPopupX = 0;
  int32_t FPopupY = 0;
  TComponent *FPopupComponent = nullptr;
};

} // namespace zyr
