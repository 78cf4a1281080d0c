// Seeds of the form-resource reader: documents the writer made of forms
// holding the platform's components with settings away from their
// defaults (a popup menu with a submenu, a grid's options, a radio
// group's items, pages), and a cut one.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_Containers.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_Memo.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_Timers.h"

namespace zyr::fuzz {

namespace {

// Creates a T from &Form and names it; SetParent is called only for TControl descendants, so the
// non-visual items below (menu, menu items, timer, dialogs) pass nullptr as Parent.
template <class T> T *put(TForm &Form, TWinControl *Parent, const char *Name) {
  auto *c = new T(&Form);
  c->SetName(Name);
  if constexpr (std::is_base_of_v<TControl, T>)
    c->SetParent(Parent);
  return c;
}

// Builds one form whose components carry non-default settings, writes it with WriteFormResource
// and returns that text; the form lives only for this call.
std::string controlsForm() {
  TForm form(nullptr);
  form.SetName("Controls");
  form.SetCaption("Controls & more");
  form.SetKeyPreview(true);
  auto *panel = put<TPanel>(form, &form, "Panel1");
  panel->SetAlign(alTop);
  panel->SetBevelInner(bvLowered);
  auto *edit = put<TEdit>(form, panel, "Edit1");
  // Spaces at both ends and angle brackets give the writer text to keep intact.
  edit->SetText(" spaced <text> ");
  edit->SetMaxLength(30);
  edit->SetParentFont(false);
  edit->Font()->SetStyle(TFontStyles{fsBold});
  auto *combo = put<TComboBox>(form, &form, "Combo1");
  // Items go through the generic setProperty path with a QStringList, and index 1 then selects
  // "two".
  combo->setProperty("Items", QStringList{"one", "two"});
  combo->SetItemIndex(1);
  auto *radio = put<TRadioGroup>(form, &form, "Radio1");
  radio->Items()->Add("left");
  radio->Items()->Add("right");
  radio->SetItemIndex(0);
  radio->SetColumns(2);
  auto *grid = put<TStringGrid>(form, &form, "Grid1");
  grid->SetColCount(6);
  grid->SetFixedCols(2);
  grid->SetOptions(TGridOptions{goEditing, goRowSelect, goVertLine});
  auto *bar = put<TScrollBar>(form, &form, "Bar1");
  bar->SetKind(sbVertical);
  bar->SetParams(-5, -10, -1);
  auto *memo = put<TMemo>(form, &form, "Memo1");
  memo->SetText("first\nsecond\n");
  auto *pages = put<TPageControl>(form, &form, "Pages1");
  // Sheets are created unparented and joined through SetPageControl, so Pages(1) below is the
  // second one, Sheet2.
  for (const char *n : {"Sheet1", "Sheet2"}) {
    auto *s = put<TTabSheet>(form, nullptr, n);
    s->SetPageControl(pages);
  }
  put<TLabel>(form, pages->Pages(1), "Label1")->SetCaption("on sheet 2");
  pages->SetActivePage(pages->Pages(1));
  // The popup menu holds FileItem, which holds SaveItem, giving a submenu two levels deep.
  auto *menu = put<TPopupMenu>(form, nullptr, "Menu1");
  auto *file = put<TMenuItem>(form, nullptr, "FileItem");
  file->SetCaption("&File");
  menu->Items()->Add(file);
  auto *save = put<TMenuItem>(form, nullptr, "SaveItem");
  save->SetCaption("&Save");
  save->SetRadioItem(true);
  save->SetChecked(true);
  file->Add(save);
  // The button refers to another component by property, a link the reader has to resolve by name.
  put<TButton>(form, &form, "Button1")->SetPopupMenu(menu);
  put<TTimer>(form, nullptr, "Timer1")->SetInterval(250);
  auto *open = put<TOpenDialog>(form, nullptr, "Open1");
  open->SetFilter("Text|*.txt|All|*");
  open->SetOptions(TOpenOptions{ofFileMustExist});
  put<TFontDialog>(form, nullptr, "Font1")->Font()->SetColor(clRed);
  return WriteFormResource(&form).toStdString();
}

} // namespace

// Returns name and content pairs, each with a distinct name.
std::vector<std::pair<std::string, std::string>> FormResourceSeeds() {
  const std::string controls = controlsForm();
  // The cut seed keeps the first half of the written form, rounding down: 101 bytes keep 50. The
  // third seed names popup menu M in the button before M is declared.
  return {{"controls.ui", controls},
          {"cut.ui", controls.substr(0, controls.size() / 2)},
          {"references_first.ui",
           "<ui version=\"4.0\"><widget class=\"zyr::TForm\" name=\"F\">"
           "<widget class=\"zyr::TButton\" name=\"B\"><property name=\"PopupMenu\">"
           "<cstring>M</cstring></property></widget>"
           "<widget class=\"zyr::TPopupMenu\" name=\"M\"/></widget></ui>"}};
}

} // namespace zyr::fuzz
