// The platform's component classes as Qt objects: their class names,
// casts and searches, and forms made of them written to a form resource
// and read back.
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_Containers.h"
#include "platform/ZYP_DateTimePicker.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_ExtCtrls_graphic.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_Memo.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_Timers.h"
#include "tests/support/published_check.h"
#include "tests/support/published_classes.h"
#include "tests/support/published_paths.h"

using namespace zyr;
using namespace zyr::published_check;

namespace {

// ---- the class table ------------------------------------------------------------------

template <class T> TClassRow entry(const char *Name, const char *Base) {
  // Both names get the "zyr::" prefix because the Qt class names carry the namespace, as the
  // "zyr::TForm" check below shows. The second name is the class's direct base in this table.
  return ClassRow<T>(std::string("zyr::") + Name, std::string("zyr::") + Base);
}

// The table is a function-local static, built once on the first call, so the returned reference
// stays valid for every later caller.
const std::vector<TClassRow> &classes() {
  static const std::vector<TClassRow> all = {
      entry<TCustomEdit>("TCustomEdit", "TWinControl"),
      entry<TEdit>("TEdit", "TCustomEdit"),
      entry<TCustomComboBox>("TCustomComboBox", "TWinControl"),
      entry<TComboBox>("TComboBox", "TCustomComboBox"),
      entry<TCustomLabel>("TCustomLabel", "TGraphicControl"),
      entry<TLabel>("TLabel", "TCustomLabel"),
      entry<TSpeedButton>("TSpeedButton", "TGraphicControl"),
      entry<TScrollBar>("TScrollBar", "TWinControl"),
      entry<TCustomPanel>("TCustomPanel", "TCustomControl"),
      entry<TPanel>("TPanel", "TCustomPanel"),
      entry<TButton>("TButton", "TWinControl"),
      entry<TCheckBox>("TCheckBox", "TWinControl"),
      entry<TRadioGroup>("TRadioGroup", "TWinControl"),
      entry<TMemo>("TMemo", "TWinControl"),
      entry<TDateTimePicker>("TDateTimePicker", "TWinControl"),
      entry<TCustomTreeView>("TCustomTreeView", "TWinControl"),
      entry<TTreeView>("TTreeView", "TCustomTreeView"),
      entry<TImage>("TImage", "TGraphicControl"),
      entry<TSplitter>("TSplitter", "TGraphicControl"),
      entry<TTabSheet>("TTabSheet", "TCustomControl"),
      entry<TPageControl>("TPageControl", "TCustomControl"),
      entry<TGroupBox>("TGroupBox", "TCustomControl"),
      entry<TCustomGrid>("TCustomGrid", "TCustomControl"),
      entry<TCustomDrawGrid>("TCustomDrawGrid", "TCustomGrid"),
      entry<TDrawGrid>("TDrawGrid", "TCustomDrawGrid"),
      entry<TStringGrid>("TStringGrid", "TDrawGrid"),
      entry<TPopupMenu>("TPopupMenu", "TNonVisualComponent"),
      entry<TMenuItem>("TMenuItem", "TNonVisualComponent"),
      entry<TTimer>("TTimer", "TNonVisualComponent"),
      entry<TOpenDialog>("TOpenDialog", "TCommonDialog"),
      entry<TSaveDialog>("TSaveDialog", "TOpenDialog"),
      entry<TColorDialog>("TColorDialog", "TCommonDialog"),
      entry<TFontDialog>("TFontDialog", "TCommonDialog"),
  };
  return all;
}

// qobject_cast agrees with the C++ cast on an instance of every class: it
// takes the class and its descendants, never a sibling or a base.
TEST(PublishedPlatformClasses, NamesCastsAndSearchesAreExact) {
  // Each row holds one class and the name of its direct base. Dialogs and menus list
  // TNonVisualComponent or TCommonDialog as their base, not a control class.
  CheckClassTable(classes(), ckAnyKin);
  // The form has no owner and lives on the stack, so it is destroyed when the test ends.
  TForm form(nullptr);
  // The forms and the grids' editors are Qt classes of their own too.
  EXPECT_STREQ(form.metaObject()->className(), "zyr::TForm");
  // inherits() walks the whole meta-object chain by name, so TCustomForm may be any ancestor, not
  // only the direct one.
  EXPECT_TRUE(form.inherits("zyr::TCustomForm"));
  // staticMetaObject needs no instance, so the editor classes are checked without building a grid.
  EXPECT_STREQ(TInplaceEdit::staticMetaObject.className(), "zyr::TInplaceEdit");
  EXPECT_STREQ(TInplaceEdit::staticMetaObject.superClass()->className(), "zyr::TCustomEdit");
  // This pins the chain TInplaceEditList to TInplaceEdit to TCustomEdit, one link per check.
  EXPECT_STREQ(TInplaceEditList::staticMetaObject.superClass()->className(),
               "zyr::TInplaceEdit");
  EXPECT_STREQ(TCommonDialog::staticMetaObject.superClass()->className(),
               "zyr::TNonVisualComponent");
}

// ---- round trips ---------------------------------------------------------------------

using Settings = std::vector<std::pair<std::string, QVariant>>;

// One parameter of PublishedRoundTrip. Its fields are copied into a TRoundTripRow in
// NonDefaultsAreWrittenAndReadBack.
struct RoundTripCase {
  // The name is also the test's name suffix. gtest needs it unique among the cases and made of
  // letters, digits and underscores only, as all of the names below are.
  const char *Name;
  // Makes the component under test, named "Subject", on the form (and
  // whatever it needs around it).
  std::function<TComponent *(TForm *)> Make;
  // Published values set before writing, none at its stream default.
  Settings Set;
  // Properties at their stream default (not written) and properties
  // without one (written although untouched).
  std::vector<std::string> NotWritten;
  // Make, Set, NotWritten and AlwaysWritten together say which paths the written document must and
  // must not hold.
  std::vector<std::string> AlwaysWritten;
  // What reading made of the rest (structure, Loaded's effects).
  std::function<void(TForm *Back)> Check;
};

// Builds a visual control. The form is passed as the constructor's owner and also set as the
// parent, so the control sits on the form's surface.
template <class T> std::function<TComponent *(TForm *)> control() {
  return [](TForm *f) -> TComponent * {
    auto *c = new T(f);
    c->SetName("Subject");
    c->SetParent(f);
    return c;
  };
}

// Same as control() but without SetParent. Timers, dialogs and menus are placed with this one.
template <class T> std::function<TComponent *(TForm *)> component() {
  return [](TForm *f) -> TComponent * {
    auto *c = new T(f);
    c->SetName("Subject");
    return c;
  };
}

// EXPECT_NE is used because ASSERT_* macros only compile in functions returning void. A miss
// records a failure and returns null.
template <class T> T *subject(TForm *Form) {
  auto *c = dynamic_cast<T *>(Form->FindComponent("Subject"));
  EXPECT_NE(c, nullptr);
  return c;
}

// Ownership and menu structure are set apart: the form is the item's owner, while Parent->Add puts
// it in the menu tree. checkMenu reads the second back through GetParentComponent.
TMenuItem *menuItem(TForm *Form, TMenuItem *Parent, const char *Name, const char *Caption) {
  auto *item = new TMenuItem(Form);
  item->SetName(Name);
  item->SetCaption(Caption);
  Parent->Add(item);
  return item;
}

// A popup menu with a submenu, used by a button.
TComponent *buttonWithMenu(TForm *f) {
  auto *menu = new TPopupMenu(f);
  menu->SetName("Menu1");
  TMenuItem *file = menuItem(f, menu->Items(), "FileItem", "&File");
  menuItem(f, file, "OpenItem", "&Open");
  TMenuItem *save = menuItem(f, file, "SaveItem", "&Save");
  // Save is made a checked radio item in group 3 so that all three settings must survive reading.
  save->SetRadioItem(true);
  save->SetGroupIndex(3);
  save->SetChecked(true);
  menuItem(f, menu->Items(), "Line", "-");
  TMenuItem *quit = menuItem(f, menu->Items(), "QuitItem", "&Quit");
  // Quit is disabled and tagged 9, both away from defaults, so that losing either would show up.
  quit->SetEnabled(false);
  quit->SetTag(9);
  auto *b = new TButton(f);
  b->SetName("Subject");
  b->SetParent(f);
  b->SetPopupMenu(menu);
  return b;
}

// Checks the rebuilt tree item by item: order under the root, captions and flags, and that each
// item's parent component is its menu or item and not the form.
void checkMenu(TForm *back) {
  auto *b = subject<TButton>(back);
  auto *menu = dynamic_cast<TPopupMenu *>(back->FindComponent("Menu1"));
  // ASSERT_NE is allowed here because the function returns void. On a miss it stops before menu is
  // dereferenced.
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(b->PopupMenu(), menu);
  TMenuItem *root = menu->Items();
  // There are three root items: FileItem, the "-" line (named "Line", so it is checked by caption)
  // and QuitItem.
  ASSERT_EQ(root->Count(), 3);
  EXPECT_EQ(root->Items(0)->Name(), "FileItem");
  EXPECT_EQ(root->Items(1)->Caption(), "-");
  EXPECT_EQ(root->Items(2)->Name(), "QuitItem");
  EXPECT_FALSE(root->Items(2)->Enabled());
  EXPECT_EQ(root->Items(2)->Tag(), 9);
  TMenuItem *file = root->Items(0);
  ASSERT_EQ(file->Count(), 2);
  EXPECT_EQ(file->Items(0)->Caption(), "&Open");
  TMenuItem *save = file->Items(1);
  EXPECT_EQ(save->Name(), "SaveItem");
  EXPECT_TRUE(save->Checked());
  EXPECT_TRUE(save->RadioItem());
  EXPECT_EQ(save->GroupIndex(), 3);
  // Parent() must give back the read-back File item, not the original one.
  EXPECT_EQ(save->Parent(), file);
  // The items hang in the menu only, not at the form's top level too.
  EXPECT_EQ(root->Items(0)->GetParentComponent(), menu);
  EXPECT_EQ(save->GetParentComponent(), file);
}

// Two sheets and a label on the second sheet. With SheetB active, the written ActivePage has to
// name another component.
TComponent *pagesWithSecondActive(TForm *f) {
  auto *pages = new TPageControl(f);
  pages->SetName("Subject");
  pages->SetParent(f);
  for (const char *n : {"SheetA", "SheetB"}) {
    auto *s = new TTabSheet(f);
    s->SetName(n);
    s->SetCaption(n);
    // Sheets join the control in call order, so SheetA is Pages(0) and SheetB is Pages(1), as the
    // check expects.
    s->SetPageControl(pages);
  }
  auto *inner = new TLabel(f);
  inner->SetName("OnB");
  inner->SetParent(pages->Pages(1));
  // The active page is set only after both sheets exist, so Pages(1) is valid.
  pages->SetActivePage(pages->Pages(1));
  return pages;
}

// Shared by the RadioGroup case. Its check relies on three items with "Two" at index 1.
const QStringList radioItems{"One", "Two", "Three"};

// A static vector built once. INSTANTIATE_TEST_SUITE_P takes the cases from it through ValuesIn.
const std::vector<RoundTripCase> &roundTripCases() {
  static const std::vector<RoundTripCase> cases = {
      {"Edit", control<TEdit>(),
       {{"Text", "Hello &amp; <world> "},
        {"MaxLength", 40},
        {"ReadOnly", true},
        {"BorderStyle", "bsNone"},
        {"Color", "clYellow"},
        {"ParentFont", false},
        {"Font.Style", "[fsBold,fsUnderline]"},
        {"Hint", "  "}},
       {"AutoSelect", "AutoSize", "HideSelection", "Align", "Anchors", "Tag"},
       {"TabStop", "TabOrder"},
       [](TForm *back) {
         // The text must come back character for character: the entity-like "&amp;" stays five
         // characters, the angle brackets stay, and so does the trailing space.
         EXPECT_EQ(subject<TEdit>(back)->Text(), "Hello &amp; <world> ");
         // Only underline is checked here. The other set values are compared by CheckRoundTrip.
         EXPECT_TRUE(subject<TEdit>(back)->Font()->Style().Contains(fsUnderline));
       }},
      {"ComboBox", control<TComboBox>(),
       {{"Style", "csDropDownList"},
        {"Items", QStringList{"alpha", "beta", "gamma"}},
        {"ItemIndex", 2},
        {"DropDownCount", 12}},
       {"Sorted", "ItemHeight"},
       {"Color"},
       [](TForm *back) { EXPECT_EQ(subject<TComboBox>(back)->Text(), "gamma"); }},
      {"ComboBoxEditedText", control<TComboBox>(),
       {{"Items", QStringList{"alpha", "beta"}}, {"Text", "typed"}},
       {"Style", "ItemIndex", "DropDownCount"},
       {},
       [](TForm *back) { EXPECT_EQ(subject<TComboBox>(back)->Text(), "typed"); }},
      {"Label", control<TLabel>(),
       {{"Caption", "A label"},
        {"Alignment", "taRightJustify"},
        {"Layout", "tlCenter"},
        {"WordWrap", true},
        {"Transparent", true},
        {"Anchors", "[akRight,akBottom]"}},
       {"AutoSize", "Visible"},
       {},
       nullptr},
      {"SpeedButton", control<TSpeedButton>(),
       {{"AllowAllUp", true},
        {"GroupIndex", 2},
        {"Down", true},
        {"Flat", true},
        {"Layout", "blGlyphTop"},
        {"Spacing", 7}},
       {"NumGlyphs"},
       {},
       [](TForm *back) { EXPECT_TRUE(subject<TSpeedButton>(back)->Down()); }},
      {"ScrollBarBelowZero", control<TScrollBar>(),
       {{"Kind", "sbVertical"},
        {"Min", -300},
        {"Max", -200},
        {"Position", -250},
        {"SmallChange", 5},
        {"LargeChange", 20}},
       {},
       {},
       [](TForm *back) {
         // All three values are below zero and are set in the listed order: Min -300, Max -200,
         // then Position -250, which lies inside that range. Each must read back as set.
         auto *s = subject<TScrollBar>(back);
         EXPECT_EQ(s->Min(), -300);
         EXPECT_EQ(s->Max(), -200);
         EXPECT_EQ(s->Position(), -250);
       }},
      {"ScrollBarAboveDefault", control<TScrollBar>(),
       {{"Max", 900}, {"Min", 200}, {"Position", 700}},
       {"Kind", "SmallChange", "LargeChange"},
       {},
       nullptr},
      {"Panel", control<TPanel>(),
       {{"Caption", "Panel"},
        {"Alignment", "taLeftJustify"},
        {"BevelInner", "bvLowered"},
        {"BevelOuter", "bvNone"},
        {"BevelWidth", 3},
        {"BorderWidth", 2},
        {"BorderStyle", "bsSingle"},
        {"Align", "alTop"},
        {"Constraints.MinHeight", 30}},
       {"ParentColor", "DockSite"},
       {"Color"},
       [](TForm *back) {
         // Loaded aligned the panel to the form's top edge.
         auto *p = subject<TPanel>(back);
         // With alTop, reading must have stretched the panel to the form's client width and moved
         // it to the top edge.
         EXPECT_EQ(p->Width(), back->ClientWidth());
         EXPECT_EQ(p->Top(), 0);
       }},
      {"ButtonWithPopupMenu", buttonWithMenu, {{"Caption", "OK"}}, {}, {"PopupMenu"}, checkMenu},
      {"CheckBox", control<TCheckBox>(), {{"Checked", true}, {"Caption", "Check"}}, {}, {},
       nullptr},
      {"RadioGroup", control<TRadioGroup>(),
       {{"Items", radioItems}, {"ItemIndex", 2}, {"Columns", 2}},
       {},
       {"Items"},
       [](TForm *back) {
         // Items has to be written even though it is checked against AlwaysWritten. ItemIndex 2
         // points at "Three", the last of the three items.
         auto *r = subject<TRadioGroup>(back);
         ASSERT_EQ(r->Items()->Count(), 3);
         EXPECT_EQ(r->Items()->Strings(1), "Two");
         EXPECT_EQ(r->ItemIndex(), 2);
       }},
      {"Memo", control<TMemo>(),
       {{"Lines", QStringList{"first", "  second", ""}}, {"ReadOnly", true}},
       {},
       {},
       [](TForm *back) { EXPECT_EQ(subject<TMemo>(back)->Text(), "first\n  second\n"); }},
      {"DateTimePicker", control<TDateTimePicker>(),
       {{"Format", "yyyy-MM-dd HH:mm"},
        {"DateTime", EncodeDate(2023, 3, 14) + EncodeTime(15, 9, 26, 0)}},
       {},
       {"DateTime"},
       nullptr},
      {"TreeView", control<TTreeView>(),
       {{"ShowLines", false},
        {"HotTrack", true},
        {"Indent", 31},
        {"BevelInner", "bvNone"},
        {"BorderStyle", "bsNone"},
        {"BevelKind", "bkTile"}},
       {"ShowButtons", "ShowRoot", "ReadOnly", "BevelWidth"},
       {"Indent"},
       nullptr},
      {"Image", control<TImage>(), {{"Stretch", true}}, {"Align"}, {}, nullptr},
      {"Splitter", control<TSplitter>(), {{"MinSize", 55}, {"Align", "alTop"}}, {}, {"Align"},
       nullptr},
      {"StringGrid", control<TStringGrid>(),
       {{"ColCount", 7},
        {"RowCount", 9},
        {"FixedCols", 2},
        {"FixedRows", 0},
        {"DefaultRowHeight", 30},
        {"FixedColor", "clAqua"},
        {"Options", "[goFixedVertLine,goEditing,goRowSelect]"},
        {"ScrollBars", "ssVertical"},
        {"DrawingStyle", "gdsGradient"},
        {"GradientStartColor", "clSilver"}},
       {"DefaultColWidth", "GridLineWidth", "DefaultDrawing", "GradientEndColor", "BorderStyle"},
       {"Color"},
       [](TForm *back) {
         // RowCount 9 makes 8 the last row index. DefaultRowHeight 30 must reach even that last
         // row.
         auto *g = subject<TStringGrid>(back);
         EXPECT_EQ(g->RowHeights(8), 30);
         // The Options set listed goEditing but not goRangeSelect, so reading must keep exactly
         // the listed members.
         EXPECT_TRUE(g->Options().Contains(goEditing));
         EXPECT_FALSE(g->Options().Contains(goRangeSelect));
       }},
      {"DrawGrid", control<TDrawGrid>(),
       {{"ColCount", 1}, {"FixedCols", 0}, {"BorderStyle", "bsSingle"}},
       {"RowCount", "FixedRows"},
       {},
       nullptr},
      {"PageControl", pagesWithSecondActive, {}, {}, {"ActivePage"},
       [](TForm *back) {
         // The ActivePage reference is checked against the read-back sheet, and the label must
         // again sit on SheetB.
         auto *p = subject<TPageControl>(back);
         ASSERT_EQ(p->PageCount(), 2);
         EXPECT_EQ(p->Pages(0)->Name(), "SheetA");
         EXPECT_EQ(p->ActivePage(), p->Pages(1));
         auto *onB = dynamic_cast<TControl *>(back->FindComponent("OnB"));
         ASSERT_NE(onB, nullptr);
         EXPECT_EQ(onB->Parent(), p->Pages(1));
       }},
      {"GroupBox", control<TGroupBox>(), {{"Caption", "Group"}, {"Enabled", false}}, {}, {},
       nullptr},
      {"Timer", component<TTimer>(),
       {{"Interval", 250}, {"Enabled", false}, {"Tag", 4}},
       {},
       {},
       [](TForm *back) { EXPECT_EQ(subject<TTimer>(back)->Interval(), 250u); }},
      {"OpenDialog", component<TOpenDialog>(),
       {{"Filter", "Text files|*.txt|All|*"},
        {"FilterIndex", 2},
        {"Options", "[ofOverwritePrompt,ofFileMustExist]"},
        {"Title", "Pick one"},
        {"DefaultExt", "txt"},
        {"InitialDir", "/tmp"},
        {"HelpContext", 17}},
       {"FileName", "Tag"},
       {},
       nullptr},
      {"SaveDialog", component<TSaveDialog>(), {{"FileName", "out.csv"}},
       {"Options", "FilterIndex", "Filter"}, {}, nullptr},
      {"ColorDialog", component<TColorDialog>(), {{"Color", "clRed"}}, {}, {}, nullptr},
      {"FontDialog", component<TFontDialog>(),
       {{"Font.Style", "[fsItalic]"}, {"Font.Color", "clNavy"}, {"Font.Name", "Serif"}},
       {"Font.Orientation", "Font.Pitch"},
       {"Font.Height"},
       nullptr},
  };
  // The reference stays valid because the vector is static.
  return cases;
}

// gtest finds this overload by argument-dependent lookup. Failure messages then show the case's
// Name rather than the raw bytes of the struct.
void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.Name; }

// An empty fixture, needed because TEST_P requires a TestWithParam class.
class PublishedRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Maps one case onto the shared round-trip check.
TEST_P(PublishedRoundTrip, NonDefaultsAreWrittenAndReadBack) {
  const RoundTripCase &tc = GetParam();
  // The fields are filled by position in TRoundTripRow's declaration order, so reordering either
  // struct changes their meaning.
  TRoundTripRow row{tc.Name, tc.Make, tc.Set, tc.AlwaysWritten, nullptr, wcListed, tc.NotWritten};
  // Cases with a null Check get no row check, so only the written paths and the published values
  // are compared.
  if (tc.Check)
    row.Check = [&tc](TComponent *Read) { tc.Check(dynamic_cast<TForm *>(Read->Owner())); };
  // The case name was only needed to build the row. Every Make names its component "Subject", so
  // the row's Name is replaced with that.
  row.Name = "Subject";
  CheckRoundTrip(row);
}

// Each case becomes its own test under the prefix "Platform", named after the case, for example
// Platform/PublishedRoundTrip.NonDefaultsAreWrittenAndReadBack/Edit.
INSTANTIATE_TEST_SUITE_P(Platform, PublishedRoundTrip, testing::ValuesIn(roundTripCases()),
                         [](const testing::TestParamInfo<RoundTripCase> &i) {
                           // The names are unique, so no suffix is needed, for example ComboBox
                           // and ComboBoxEditedText.
                           return std::string(i.param.Name);
                         });

// The form's own settings, with a reference to a control on it.
TEST(PublishedPlatformForm, FormSettingsAndActiveControlRoundTrip) {
  // The two edits make ActiveControl point at the second of two candidates, so a reference falling
  // back to the first would show.
  TForm form(nullptr);
  form.SetName("MainForm");
  auto *first = new TEdit(&form);
  first->SetName("First");
  first->SetParent(&form);
  auto *second = new TEdit(&form);
  second->SetName("Second");
  second->SetParent(&form);
  // The settings go through Qt's property system. A false answer stops the test and prints the
  // property's name.
  for (const auto &[name, value] : Settings{{"Caption", "Main window"},
                                            {"Position", "poScreenCenter"},
                                            {"BorderStyle", "bsDialog"},
                                            {"KeyPreview", true}})
    ASSERT_TRUE(form.setProperty(name.c_str(), value)) << name;
  // The assert below checks that the setter kept the reference before anything is written.
  form.SetActiveControl(second);
  ASSERT_EQ(form.ActiveControl(), second);

  QByteArray doc;
  // RoundTrip fills doc with the written form and returns the form read back from it. The
  // unique_ptr owns that form.
  std::unique_ptr<TForm> back = RoundTrip(&form, &doc);
  // These are the property paths written for the component named "MainForm" in the document.
  const std::set<std::string> written = WrittenPaths(doc, "MainForm");
  for (const char *p : {"Caption", "Position", "BorderStyle", "KeyPreview", "ActiveControl"})
    EXPECT_TRUE(written.count(p)) << p;
  // This compares every published value of the two forms. The checks below add the enumeration and
  // the reference.
  ExpectSamePublished(&form, back.get());
  EXPECT_EQ(back->Position(), poScreenCenter);
  // The reference must resolve by name to the read-back "Second", not to the original pointer.
  EXPECT_EQ(back->ActiveControl(), back->FindComponent("Second"));

  // At their defaults the form's own settings stay out of the document.
  TForm plain(nullptr);
  plain.SetName("Plain");
  // WriteFormResource gives the document directly, with no reading back, because only what was
  // written matters here.
  const std::set<std::string> none = WrittenPaths(WriteFormResource(&plain), "Plain");
  for (const char *p : {"Caption", "Position", "BorderStyle", "KeyPreview", "ActiveControl"})
    EXPECT_FALSE(none.count(p)) << p;
}

// ---- the setters' checks through setProperty -------------------------------------------

TEST(PublishedPlatformSetters, SetPropertyHasTheSettersChecks) {
  // Each row names a check, how to place the component, the property and the value to set. It then
  // gives either the value expected back (Position 500 read back as 100, ItemIndex 7 as -1) or an
  // expected message part and exception type.
  const std::vector<TSetterRow> checks = {
      {"grid fixed columns", &Place<TStringGrid>, "FixedCols", 5, {}, "",
       &RaisedAs<EInvalidGridOperation>},
      {"scroll bar range", &Place<TScrollBar>, "Min", 101, {}, "", &RaisedAs<EInvalidOperation>},
      {"scroll bar position", &Place<TScrollBar>, "Position", 500, 100},
      {"splitter size", &Place<TSplitter>, "MinSize", -4, 1},
      {"radio index", &Place<TRadioGroup>, "ItemIndex", 7, -1},
      {"radio columns", &Place<TRadioGroup>, "Columns", 0, 1},
      {"menu group", &Place<TMenuItem>, "GroupIndex", 300, {}, "", &RaisedAs<ERangeError>},
      {"timer interval", &Place<TTimer>, "Interval", -1, {}, "", &RaisedAs<ERangeError>},
      {"grid options", &Place<TStringGrid>, "Options", "[goEditing,goFlying]", {}, "",
       &RaisedAs<EConvertError>},
      {"colour", &Place<TPanel>, "Color", "notacolour", {}, "", &RaisedAs<EConvertError>},
      // Framed controls take bsNone and bsSingle of the form's border styles.
      {"edit border", &Place<TEdit>, "BorderStyle", "bsDialog", {}, "bsNone or bsSingle",
       &RaisedAs<ERangeError>},
      {"edit border none", &Place<TEdit>, "BorderStyle", "bsNone", "bsNone"},
      {"tree border", &Place<TTreeView>, "BorderStyle", "bsSizeable", {}, "bsNone or bsSingle",
       &RaisedAs<ERangeError>},
      {"grid border", &Place<TStringGrid>, "BorderStyle", "bsToolWindow", {}, "bsNone or bsSingle",
       &RaisedAs<ERangeError>},
      {"grid border single", &Place<TStringGrid>, "BorderStyle", "bsSingle", "bsSingle"},
      {"panel border", &Place<TPanel>, "BorderStyle", "bsDialog", {}, "bsNone or bsSingle",
       &RaisedAs<ERangeError>},
  };
  // The rows run in order, each through CheckSetter.
  for (const TSetterRow &c : checks)
    CheckSetter(c);
}

} // namespace
