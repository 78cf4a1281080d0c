#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ZYP_Menus.h"
#include "platform/ZYP_TestServices.h"

using namespace zyr;

namespace {

std::map<std::string, int> gFreed;

// Counts its destructions, so double frees and leaks show up.
class TCountedItem : public TMenuItem {
public:
  TCountedItem(TComponent *owner, const std::string &caption) : TMenuItem(owner) {
    SetCaption(caption);
  }
  ~TCountedItem() override { ++gFreed[Caption()]; }
};

// A data menu like the table editor's: items, a separator, a submenu.
class MenuFixture : public testing::Test {
protected:
  MenuFixture() : menu(&form) {
    menu.SetName("PopupDTAction");
    markA = add(menu.Items(), "Mark as type &A");
    for (const char *c : {"Range", "Column", "Row", "All"})
      add(markA, c);
    copy = add(menu.Items(), "&Copy");
    add(menu.Items(), "-");
    paste = add(menu.Items(), "&Paste");
    paste->SetEnabled(false);
    hidden = add(menu.Items(), "Hidden");
    hidden->SetVisible(false);
    for (TMenuItem *item : {markA->Items(0), markA->Items(3), copy, paste, hidden})
      item->OnClick = [this](TObject *sender) { clicks.push_back(sender); };
  }
  TMenuItem *add(TMenuItem *parent, const std::string &caption) {
    auto *item = new TMenuItem(&form);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
  }
  TComponent form{nullptr};
  TPopupMenu menu;
  TMenuItem *markA, *copy, *paste, *hidden;
  std::vector<TObject *> clicks;
  TScriptedDialogs dialogs;
};

} // namespace

TEST_F(MenuFixture, PickedItemsOnClickRuns) {
  int popups = 0;
  menu.OnPopup = [&](TObject *sender) {
    EXPECT_EQ(sender, &menu);
    EXPECT_EQ(dialogs.AskedCount(dkPopupMenu), popups); // before the menu shows
    ++popups;
  };
  dialogs.PickMenuItem({"Copy"});
  dialogs.PickMenuItem({"Mark as type A", "All"});
  dialogs.PickMenuItemAt({0, 0});
  dialogs.CloseMenu();
  menu.Popup(120, 45);
  menu.Popup(1, 2);
  menu.Popup(3, 4);
  menu.Popup(5, 6);
  EXPECT_EQ(clicks, (std::vector<TObject *>{copy, markA->Items(3), markA->Items(0)}));
  EXPECT_EQ(popups, 4);
  EXPECT_EQ(dialogs.Pending(), 0);
  const TDialogRecord &first = dialogs.Asked().front();
  EXPECT_EQ(first.Kind, dkPopupMenu);
  EXPECT_EQ(first.Text, "PopupDTAction");
  EXPECT_EQ(first.X, 120);
  EXPECT_EQ(first.Y, 45);
  EXPECT_EQ(menu.PopupPointX(), 5);
  EXPECT_EQ(menu.PopupPointY(), 6);
}

TEST_F(MenuFixture, ItemsAPersonCouldNotPickAreRefused) {
  const std::vector<std::vector<std::string>> paths = {
      {"Paste"},                  // disabled
      {"Hidden"},                 // not visible
      {"-"},                      // separator
      {"Mark as type A"},         // opens a submenu
      {"Cut"},                    // no such item
      {"Mark as type A", "Cell"}, // no such sub-item
      {},                         // empty path
  };
  for (const auto &p : paths) {
    dialogs.PickMenuItem(p);
    EXPECT_THROW(menu.Popup(0, 0), EDialogError) << (p.empty() ? "" : p.back());
  }
  dialogs.PickMenuItemAt({9});
  EXPECT_THROW(menu.Popup(0, 0), EDialogError);
  // A disabled parent makes its sub-items unreachable.
  markA->SetEnabled(false);
  dialogs.PickMenuItem({"Mark as type A", "Range"});
  EXPECT_THROW(menu.Popup(0, 0), EDialogError);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuFixture, ClickRunsOnlyForEnabledItems) {
  paste->Click();
  EXPECT_TRUE(clicks.empty());
  paste->SetEnabled(true);
  paste->Click();
  EXPECT_EQ(clicks, std::vector<TObject *>{paste});
}

TEST(MenuItems, ListOperations) {
  TMenuItem root(nullptr);
  TMenuItem a(nullptr), b(nullptr), c(nullptr);
  root.Add(&a);
  root.Add(&c);
  root.Insert(1, &b);
  ASSERT_EQ(root.Count(), 3);
  EXPECT_EQ(root.Items(0), &a);
  EXPECT_EQ(root.Items(1), &b);
  EXPECT_EQ(root.Items(2), &c);
  EXPECT_EQ(root.Items(3), nullptr);
  EXPECT_EQ(root.Items(-1), nullptr);
  EXPECT_EQ(c.MenuIndex(), 2);
  EXPECT_EQ(c.Parent(), &root);

  EXPECT_THROW(root.Insert(4, new TMenuItem(&root)), EMenuError); // owned by root: no leak
  EXPECT_THROW(root.Delete(3), EMenuError);
  EXPECT_THROW(root.Add(nullptr), EMenuError);
  EXPECT_THROW(root.Add(&root), EMenuError);
  TMenuItem sub(nullptr);
  a.Add(&sub);
  EXPECT_THROW(sub.Add(&root), EMenuError); // an ancestor
  EXPECT_EQ(root.Count(), 3);

  // Adding an item that has a parent moves it.
  b.Add(&sub);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(sub.Parent(), &b);
  // Re-adding an item moves it to the end.
  root.Add(&a);
  EXPECT_EQ(root.Items(2), &a);
  EXPECT_EQ(root.Count(), 3);

  root.Delete(0); // b leaves the list, not freed
  EXPECT_EQ(b.Parent(), nullptr);
  EXPECT_EQ(b.MenuIndex(), -1);
  EXPECT_EQ(root.Count(), 2);
  root.Remove(&c);
  EXPECT_EQ(root.IndexOf(&c), -1);
  EXPECT_EQ(root.IndexOf(&a), 0);
  root.Remove(&c); // not there: nothing happens
  EXPECT_EQ(root.Count(), 1);
  root.Delete(0);
  b.Delete(0);
}

TEST(MenuItems, FindAndStripHotkeyIgnoreAcceleratorMarks) {
  const struct {
    const char *caption, *plain;
  } cases[] = {{"&Copy", "Copy"}, {"Co&py", "Copy"}, {"A&&B", "A&B"},
               {"&&&X", "&X"},    {"End&", "End"},   {"", ""}};
  for (const auto &c : cases)
    EXPECT_EQ(StripHotkey(c.caption), c.plain) << c.caption;
  TComponent owner(nullptr);
  TMenuItem root(&owner);
  auto *copy = new TMenuItem(&owner);
  copy->SetCaption("&Copy");
  root.Add(copy);
  EXPECT_EQ(root.Find("Copy"), copy);
  EXPECT_EQ(root.Find("&Copy"), copy);
  EXPECT_EQ(root.Find("copy"), nullptr);
}

TEST(MenuItems, RadioItemsOfAGroupExcludeEachOther) {
  TComponent owner(nullptr);
  TMenuItem root(&owner);
  std::vector<TMenuItem *> items;
  for (int i = 0; i < 4; ++i) {
    auto *item = new TMenuItem(&owner);
    item->SetRadioItem(true);
    item->SetGroupIndex(i < 3 ? 1 : 2);
    root.Add(item);
    items.push_back(item);
  }
  auto *plain = new TMenuItem(&owner);
  root.Add(plain);
  plain->SetChecked(true);
  items[0]->SetChecked(true);
  items[3]->SetChecked(true);
  items[1]->SetChecked(true);
  EXPECT_FALSE(items[0]->Checked());
  EXPECT_TRUE(items[1]->Checked());
  EXPECT_FALSE(items[2]->Checked());
  EXPECT_TRUE(items[3]->Checked()); // another group
  EXPECT_TRUE(plain->Checked());    // not a radio item
  // Moving a checked radio item into the group unchecks the others.
  items[3]->SetGroupIndex(1);
  EXPECT_FALSE(items[1]->Checked());
  EXPECT_TRUE(items[3]->Checked());
}

TEST(MenuItems, EveryItemIsFreedExactlyOnceWhateverGoesFirst) {
  enum Order { menuFirst, ownerFirst, itemFirst, subItemFirst };
  for (Order order : {menuFirst, ownerFirst, itemFirst, subItemFirst}) {
    gFreed.clear();
    auto *form = new TComponent(nullptr);
    auto *menu = new TPopupMenu(form);
    // Items owned by the form and by the menu, created before and after it.
    auto *top = new TCountedItem(form, "top");
    auto *sub = new TCountedItem(menu, "sub");
    auto *other = new TCountedItem(menu, "other");
    menu->Items()->Add(top);
    top->Add(sub);
    menu->Items()->Add(other);
    switch (order) {
    case menuFirst:
      delete menu;
      EXPECT_EQ(form->ComponentCount(), 0);
      break;
    case ownerFirst: break;
    case itemFirst:
      delete top; // takes sub with it
      EXPECT_EQ(menu->Items()->Count(), 1);
      EXPECT_EQ(menu->ComponentCount(), 1);
      break;
    case subItemFirst:
      delete sub;
      EXPECT_EQ(top->Count(), 0);
      break;
    }
    delete form;
    EXPECT_EQ(gFreed, (std::map<std::string, int>{{"top", 1}, {"sub", 1}, {"other", 1}}))
        << int(order);
  }
}

TEST(PopupMenu, PopupComponentIsForgottenWhenItGoes) {
  TPopupMenu menu(nullptr);
  auto *target = new TComponent(nullptr);
  menu.SetPopupComponent(target);
  EXPECT_EQ(menu.PopupComponent(), target);
  delete target;
  EXPECT_EQ(menu.PopupComponent(), nullptr);
}
