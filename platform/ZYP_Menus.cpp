/*
 * Menu items form a tree through raw pointers: each item lists its sub-items in FItems and points
 * back through FParent. Insert and Delete keep both sides in step, and destructors free the
 * sub-items and unlink the item from its parent. Radio items under one parent with one GroupIndex
 * are kept to a single checked item. A TPopupMenu holds a root item whose FMenu points back to it,
 * and Popup runs the item the dialog provider returns.
 */
#include "platform/ZYP_Menus.h"

#include <algorithm>

#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

EMenuError::~EMenuError() = default;

// A single "&" is dropped and "&&" gives one "&", so "A&&B" gives "A&B" and a trailing lone "&"
// vanishes.
std::string StripHotkey(const std::string &Caption) {
  std::string s;
  s.reserve(Caption.size());
  for (size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&') {
      if (i + 1 < Caption.size() && Caption[i + 1] == '&') {
        s += '&';
        ++i;
      }
      continue;
    }
    s += Caption[i];
  }
  return s;
}

// ---- TMenuItem ----------------------------------------------------------------

TMenuItem::TMenuItem(TComponent *AOwner) : TNonVisualComponent(AOwner) {}

TBitmap *TMenuItem::Bitmap() {
  if (!FBitmap)
    FBitmap = std::make_unique<TBitmap>();
  return FBitmap.get();
}

bool TMenuItem::HasBitmap() const { return FBitmap && !FBitmap->Empty(); }

TMenuItem::~TMenuItem() {
  // Each sub-item leaves this list in its own destructor.
  while (!FItems.empty())
    delete FItems.back();
  // Unlinking keeps the parent from holding a pointer to a freed item.
  if (FParent != nullptr)
    FParent->Remove(this);
}

std::string TMenuItem::ClassName() const { return "TMenuItem"; }

TMenuItem *TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    return nullptr;
  return FItems[size_t(Index)];
}

int TMenuItem::IndexOf(const TMenuItem *Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}

int TMenuItem::MenuIndex() const { return FParent == nullptr ? -1 : FParent->IndexOf(this); }

void TMenuItem::checkInsert(TMenuItem *Item) const {
  if (Item == nullptr)
    throw EMenuError("Cannot insert a nil menu item");
  // Walking up the ancestors refuses any insert that would make a cycle, including the item
  // itself.
  for (const TMenuItem *p = this; p != nullptr; p = p->FParent)
    if (p == Item)
      throw EMenuError("Cannot insert a menu item into itself");
}

void TMenuItem::Add(TMenuItem *Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem *Item) {
  checkInsert(Item);
  if (Item->FParent == this && Index == Count())
    --Index; // appending an item that is already here: it moves to the end
  // An item already here is removed first, so the list is one shorter; with 3 items, Add of the
  // first gives Index 2, within the bound of 2.
  if (Index < 0 || Index > Count() - (Item->FParent == this ? 1 : 0))
    throw EMenuError("Menu index out of range");
  if (Item->FParent != nullptr)
    Item->FParent->Remove(Item);
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  // An inserted checked radio item unchecks the checked radio items of its group among its new
  // siblings.
  if (Item->FChecked && Item->FRadioItem)
    Item->uncheckGroup();
}

void TMenuItem::Delete(int Index) {
  if (Index < 0 || Index >= Count())
    throw EMenuError("Menu index out of range");
  TMenuItem *item = FItems[size_t(Index)];
  FItems.erase(FItems.begin() + Index);
  // The item is not freed, only detached.
  item->FParent = nullptr;
}

void TMenuItem::Remove(TMenuItem *Item) {
  const int i = IndexOf(Item);
  if (i >= 0)
    Delete(i);
}

void TMenuItem::Clear() {
  // Each delete shrinks FItems through the sub-item's destructor, so the loop ends.
  while (!FItems.empty())
    delete FItems.back();
}

TMenuItem *TMenuItem::Find(const std::string &ACaption) const {
  // Both sides are stripped, so "Copy" finds "&Copy"; the first match in list order is returned.
  const std::string want = StripHotkey(ACaption);
  for (TMenuItem *item : FItems)
    if (StripHotkey(item->FCaption) == want)
      return item;
  return nullptr;
}

void TMenuItem::uncheckGroup() {
  if (FParent == nullptr)
    return;
  // Siblings are changed through FChecked directly, not SetChecked, so the call does not recurse;
  // an item without a parent has no group.
  for (TMenuItem *sibling : FParent->FItems)
    if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
      sibling->FChecked = false;
}

void TMenuItem::SetChecked(bool Value) {
  FChecked = Value;
  if (Value && FRadioItem)
    uncheckGroup();
}

void TMenuItem::SetRadioItem(bool Value) {
  FRadioItem = Value;
  if (FChecked && FRadioItem)
    uncheckGroup();
}

void TMenuItem::SetGroupIndex(uint8_t Value) {
  FGroupIndex = Value;
  if (FChecked && FRadioItem)
    uncheckGroup();
}

void TMenuItem::Click() {
  if (FEnabled && OnClick)
    OnClick(this);
}

TComponent *TMenuItem::GetParentComponent() const {
  if (FParent == nullptr)
    return nullptr;
  // The root item stands for its menu, so a menu's top entries report the menu as their parent.
  if (FParent->FMenu != nullptr)
    return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent *Value) {
  if (auto *item = dynamic_cast<TMenuItem *>(Value))
    item->Add(this);
  else if (auto *menu = dynamic_cast<TPopupMenu *>(Value))
    menu->Items()->Add(this);
  else if (Value == nullptr || Value == Owner()) {
    if (FParent != nullptr)
      FParent->Remove(this);
  } else
    throw EMenuError("A " + Value->ClassName() + " cannot hold menu items");
}

// Only direct sub-items that Root owns are passed on, in list order.
void TMenuItem::GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) {
  for (TMenuItem *item : FItems)
    if (item->Owner() == Root)
      Proc(item);
}

// ---- TPopupMenu ---------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent *AOwner)
    : TNonVisualComponent(AOwner), FItems(new TMenuItem(nullptr)) {
  // FMenu marks this item as the menu's root for GetParentComponent.
  FItems->FMenu = this;
}

TPopupMenu::~TPopupMenu() {
  // The tree goes first; items that it frees leave their owners' lists.
  delete FItems;
  FItems = nullptr;
}

std::string TPopupMenu::ClassName() const { return "TPopupMenu"; }

void TPopupMenu::SetPopupComponent(TComponent *Value) {
  if (Value == FPopupComponent)
    return;
  // The old component's notification is dropped and the new one registered, so Notification clears
  // the pointer when that component is freed.
  if (FPopupComponent != nullptr)
    FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = Value;
  if (Value != nullptr)
    Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent *AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent)
    FPopupComponent = nullptr;
}

void TPopupMenu::GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) {
  FItems->GetChildren(Proc, Root);
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
  FPopupX = X;
  FPopupY = Y;
  // The point is stored before OnPopup, so the handler can read it and change the items before
  // they show; Click still checks Enabled.
  if (OnPopup)
    OnPopup(this);
  TMenuItem *picked = DialogProvider().PopupMenu(*this, X, Y);
  if (picked != nullptr)
    picked->Click();
}

} // namespace zyr
