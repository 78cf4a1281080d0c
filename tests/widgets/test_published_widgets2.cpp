// The published properties of the thumbnail view, gradient fill, mark
// selector, table editor, on/off button, report list (data and view),
// repeat button, seven-segment display and hyperlink label: Qt classes,
// form-resource round trips with their stream defaults, and setProperty
// going through the setters.
#include <gtest/gtest.h>

#include <QVariant>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/published_check.h"
#include "tests/support/published_classes.h"
#include "tests/support/published_paths.h"
#include "widgets/ZYR_Thumbnails.h"
#include "widgets/ZYR_gradfl.h"
#include "widgets/ZYR_marksel.h"
#include "widgets/ZYR_ntabed.h"
#include "widgets/ZYR_onoffbut.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_repsbut.h"
#include "widgets/ZYR_sevenseg.h"
#include "widgets/ZYR_urllab.h"
#include "widgets/ZYR_urllab_register.h"
#include "widgets/ZYR_widgets_register.h"

using namespace zyr;
using namespace zyr::published_check;

namespace {

// ---- helpers ------------------------------------------------------------------------

void RegisterAll() {
  // Both registrations run at the start of every test that looks up a class or streams a form, so
  // no test depends on another having run first.
  RegisterWidgetsComponents();
  RegisterUrlLabComponents();
}

// ---- the classes ------------------------------------------------------------------

// One row per class; a control is placed with room to draw.
template <class T> TClassRow Case(const char *Name, const char *Base) {
  // The Qt class name is the given name with the namespace in front, so "TThumbnails" becomes
  // "zyr::TThumbnails", the same form ClassNamed searches for.
  TClassRow r = ClassRow<T>(std::string("zyr::") + Name, Base);
  // Make places a fresh T on Owner; each control gets the bounds 10, 10, 300, 200, so a 300-pixel
  // width is what later width-bound checks see.
  r.Make = [](TComponent *Owner) -> TComponent * {
    TComponent *c = Place<T>(Owner);
    // The check happens at compile time, so a non-visual class such as TRLData never has to
    // compile a SetBounds call.
    if constexpr (std::is_base_of_v<TControl, T>)
      static_cast<T *>(c)->SetBounds(10, 10, 300, 200);
    return c;
  };
  return r;
}

// The table is built once, on the first call, and later calls return that same vector, so every
// test sees the same rows in the same order.
const std::vector<TClassRow> &Classes() {
  static const std::vector<TClassRow> classes = {
      Case<TThumbnails>("TThumbnails", "zyr::TGraphicControl"),
      Case<TGradFill>("TGradFill", "zyr::TGraphicControl"),
      Case<TMarkSel>("TMarkSel", "zyr::TGraphicControl"),
      Case<TNTabEd>("TNTabEd", "zyr::TCustomGrid"),
      Case<TOnOffBut>("TOnOffBut", "zyr::TGraphicControl"),
      Case<TRLData>("TRLData", "zyr::TNonVisualComponent"),
      Case<TReportListView>("TReportListView", "zyr::TCustomDrawGrid"),
      Case<TRepSpeedButton>("TRepSpeedButton", "zyr::TSpeedButton"),
      Case<TSevenSeg>("TSevenSeg", "zyr::TGraphicControl"),
      Case<TUrlLab>("TUrlLab", "zyr::TCustomLabel"),
  };
  return classes;
}

// The row of the class Name (without the namespace).
const TClassRow &ClassNamed(const std::string &Name) {
  // A linear search on the full qualified name; an unknown name throws, so a misspelt class in a
  // case table fails that test instead of handing back a bad row.
  for (const auto &c : Classes())
    if (c.QtName == "zyr::" + Name)
      return c;
  throw std::runtime_error("no class " + Name);
}

// CheckClassTable checks every row of the table against the registered classes.
TEST(PublishedWidgets2, EveryClassIsItsOwnQtClass) {
  RegisterAll();
  CheckClassTable(Classes());
}

// ---- round trips ---------------------------------------------------------------------

struct TRoundTripCase {
  // The class name without the namespace, as ClassNamed expects it.
  std::string Class;
  // Non-default values, set with setProperty in this order.
  TPublishedValues Set;
  // Equal to their stream defaults: not written.
  std::vector<std::string> Unwritten;
  // Without a stream default: written though never set.
  std::vector<std::string> Always;
  // Further checks of the component read back (what Loaded did).
  std::function<void(TComponent *Read)> After;
};

// Each case is one class; the lists name only properties, and the After callback runs on the
// component that was read back.
const std::vector<TRoundTripCase> &RoundTrips() {
  static const std::vector<TRoundTripCase> cases = {
      {"TThumbnails",
       {{"ColorCover", "$00123456"},
        {"FrameStyle", "fsRaised"},
        {"SlideSize", 80},
        {"Max", 40},
        {"AntiAlias", true},
        {"SlideSelectMode", "ssmMultiple"}},
       {"ColorBackGnd", "Min", "SlideMargin", "InnerFrameStyle", "ColorScheme"},
       {},
       nullptr},
      {"TGradFill",
       {{"NrColors", 40},
        {"FillType", "gtMidBandVert"},
        {"ColorFirst", "$00FF0000"},
        {"ColorFlipped", true},
        {"GridMode", "gmBoth"}},
       {"FrameStyle", "GridColor"},
       // While flipped both colours in effect are written.
       {"ColorFirst", "ColorLast"},
       [](TComponent *Read) {
         // Unflipped, the colours stand the way they were set.
         auto *g = dynamic_cast<TGradFill *>(Read);
         // Switching the flip off after the read shows the colours as set: the first colour
         // 0xFF0000, and the last colour, never set, 0x00FFFF.
         g->SetColorFlipped(false);
         EXPECT_EQ(g->ColorFirst(), TColor(0xFF0000));
         EXPECT_EQ(g->ColorLast(), TColor(0x00FFFF));
       }},
      {"TMarkSel",
       {{"NrOfColumns", 10},
        {"ColorMarks", "clRed"},
        {"FrameStyle", "fsRaised"},
        {"Selected", 5},
        {"ShowZeroAsCross", false}},
       {"NrOfRows", "ColorSelBG", "ColorHiLiteSymbol"},
       {},
       nullptr},
      {"TNTabEd",
       {{"NrOfColumns", 5},
        {"NrOfRows", 7},
        {"AutoAdvanceDir", "orHoriz"},
        {"AttribColVisible", true},
        {"Comment", "measured"},
        {"ColorMarkedA", "$00008000"},
        {"NumWidth", 6},
        {"DataReadOnly", true},
        {"DrawingStyle", "gdsGradient"},
        {"GradientStartColor", "$00E0E0FF"}},
       {"BoldMarks", "ColorFixed", "AttribRowVisible", "DefaultColWidth", "DefaultRowHeight",
        "GradientEndColor"},
       {"LeftCol", "TopRow"},
       [](TComponent *Read) {
         // NrOfColumns and Comment set on the editor have to arrive in its Data object after
         // loading, not just on the control.
         auto *t = dynamic_cast<TNTabEd *>(Read);
         EXPECT_EQ(t->Data->NrOfColumns(), 5);
         EXPECT_EQ(t->Data->Comment(), "measured");
       }},
      {"TOnOffBut",
       {{"OnOff", false},
        {"ButtonStyle", "oobsCheckbox"},
        {"GroupIndex", 3},
        {"AllowAllOff", false},
        {"LeftText", "left"},
        {"RightTextAlignment", "taCenter"},
        {"ColorText", "$00404040"},
        {"FrameStyle", "fsNone"}},
       {"TopText", "AutoCenter", "Mode", "ColorScheme", "Transparent"},
       {},
       nullptr},
      {"TRLData",
       {{"NrOfColumns", 4}, {"NrOfRows", 6}, {"CommonHeader", "Results"}},
       {},
       {},
       [](TComponent *Read) {
         // Only the column count and common header were streamed, yet column 4 still has its
         // header "C-4" after loading.
         auto *d = dynamic_cast<TRLData *>(Read);
         EXPECT_EQ(d->Header(4), "C-4");
       }},
      {"TReportListView",
       {{"NrOfColumns", 4},
        {"NrOfRows", 3},
        {"CommonHeaderVisible", true},
        {"CommonHeader", "Title"},
        {"ColorHigh", "$00112233"},
        {"CommonHeaderAlignment", "taLeftJustify"},
        {"EmptyMessage", "nothing"},
        {"RowSelectMode", 2},
        {"Enabled", false}},
       {"SortEnabled", "ColorText", "ColumnHeadersHeight", "FixedColor", "ColorColumnHd",
        "DefaultDrawing"},
       {"NrOfColumns", "DefaultColWidth", "DefaultRowHeight", "LeftCol", "TopRow"},
       [](TComponent *Read) {
         // The common header set on the view is read from its Data object.
         auto *v = dynamic_cast<TReportListView *>(Read);
         EXPECT_EQ(v->Data()->CommonHeader(), "Title");
         // Both the view's flag and the control's own state are off.
         EXPECT_FALSE(v->TControl::Enabled());
         // With the common header visible the list counts two head rows.
         EXPECT_EQ(v->CountHeadRows(), 2);
       }},
      {"TRepSpeedButton", {{"RepeatClickInterval", 300}}, {"StartClickInterval"}, {}, nullptr},
      {"TSevenSeg",
       {{"Caption", "12:34"},
        {"ColorText", "clLime"},
        {"NumDigits", 6},
        {"FrameStyle", "fsRaised"}},
       {"Margin", "ColorScheme", "InterDigDist"},
       {},
       nullptr},
      {"TUrlLab",
       {{"URL", " http://example.org/a "},
        {"TaskParams", "-v"},
        {"ParentFont", false},
        {"Font.Color", "$00800000"},
        {"FontActive.Height", -19},
        {"FontActive.Style", "[fsBold,fsUnderline]"},
        {"FontActive.Color", "clBlue"},
        {"Alignment", "taCenter"},
        {"AutoSize", false},
        {"WordWrap", true}},
       {"Transparent"},
       {"FontActive.Name"},
       [](TComponent *Read) {
         // Loaded, the label shows its active font while hovered and its
         // own, as read, after.
         auto *lab = dynamic_cast<TUrlLab *>(Read);
         // The URL was set with a space at each end and reads back trimmed.
         EXPECT_EQ(lab->URL(), "http://example.org/a");
         // The component's owner is the form the round trip read. It is sized and shown so that
         // the mouse moves below hit the label.
         auto *form = dynamic_cast<TForm *>(lab->Owner());
         form->SetBounds(0, 0, 400, 300);
         ShowAndActivate(form);
         // A move to 5, 5 inside the label switches it to its active font: blue and underlined.
         SendMouseMove(lab, {}, 5, 5);
         EXPECT_EQ(lab->Font()->Color(), clBlue);
         EXPECT_TRUE(lab->Font()->Style().Contains(fsUnderline));
         // A move to 390, 290, outside the label, brings back the font read from the stream:
         // colour 0x800000 and no underline.
         SendMouseMove(form, {}, 390, 290);
         EXPECT_EQ(lab->Font()->Color(), TColor(0x800000));
         EXPECT_FALSE(lab->Font()->Style().Contains(fsUnderline));
       }},
  };
  // Test parameters index this vector, so its order fixes the test names.
  return cases;
}

// Registration runs before each parameterised case.
class PublishedWidgets2RoundTrip : public ::testing::TestWithParam<size_t> {
protected:
  void SetUp() override { RegisterAll(); }
};

// One round trip per case, using the case's class and lists.
TEST_P(PublishedWidgets2RoundTrip, NonDefaultsWrittenAndReadBack) {
  const TRoundTripCase &c = RoundTrips()[GetParam()];
  // The fields are positional: class, maker, values to set, properties always written, the After
  // check, wcListed, and the properties left unwritten.
  TRoundTripRow row{c.Class,
                    [&c](TForm *F) {
                      // The form is sized before the control is made, so the 300 x 200 control at
                      // 10, 10 fits inside it.
                      F->SetBounds(0, 0, 400, 300);
                      return ClassNamed(c.Class).Make(F);
                    },
                    c.Set,
                    c.Always,
                    c.After,
                    wcListed,
                    c.Unwritten};
  // The component name drops the leading letter and appends 1, so "TThumbnails" gives
  // "Thumbnails1".
  row.Name = c.Class.substr(1) + "1";
  CheckRoundTrip(row);
}

// Each case takes its class name as its test name. Every class appears only once in RoundTrips, so
// the names are distinct.
INSTANTIATE_TEST_SUITE_P(Widgets2, PublishedWidgets2RoundTrip,
                         ::testing::Range<size_t>(0, RoundTrips().size()),
                         [](const ::testing::TestParamInfo<size_t> &i) {
                           return RoundTrips()[i.param].Class;
                         });

// A property a class declares again over its base's (the display's
// Caption with its own default, the report list's Enabled) is written once.
TEST(PublishedWidgets2, RedeclaredPropertyWrittenOnce) {
  // Registration comes first because the form is written below.
  RegisterAll();
  TForm form(nullptr);
  auto *seg = new TSevenSeg(&form);
  // Each control gets its own name before the form is written.
  seg->SetName("Seg");
  seg->SetParent(&form);
  auto *list = new TReportListView(&form);
  list->SetName("List");
  list->SetParent(&form);
  list->setProperty("Enabled", false);
  seg->setProperty("Caption", "1.2");
  const QByteArray doc = WriteFormResource(&form);
  // Occurrences counts the text in the whole written document. One count per property means
  // neither the redeclared property nor the base's copy was written twice.
  EXPECT_EQ(Occurrences(doc, "Caption"), 1);
  EXPECT_EQ(Occurrences(doc, "Enabled"), 1);
  // At the display's own default the caption is not written at all.
  seg->setProperty("Caption", "8.8.8.8.");
  EXPECT_EQ(Occurrences(WriteFormResource(&form), "Caption"), 0);
}

// The grids' counts of the scrolling columns and rows shown whole are
// published read only: Qt reads them, nothing writes or stores them.
TEST(PublishedWidgets2, VisibleCountsAreReadOnlyProperties) {
  // Both grid classes are checked in turn; SCOPED_TRACE names the class in any failure.
  RegisterAll();
  for (const char *cls : {"TNTabEd", "TReportListView"}) {
    SCOPED_TRACE(cls);
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    // The cast yields null if the made component is not a TCustomGrid, and the ASSERT stops that
    // class before it is used.
    auto *g = dynamic_cast<TCustomGrid *>(ClassNamed(cls).Make(&form));
    ASSERT_NE(g, nullptr);
    g->SetName("Grid");
    const QMetaObject *m = g->metaObject();
    for (const char *name : {"VisibleColCount", "VisibleRowCount"}) {
      SCOPED_TRACE(name);
      // indexOfProperty gives -1 when the meta-object has no such property.
      const int i = m->indexOfProperty(name);
      ASSERT_GE(i, 0);
      const QMetaProperty p = m->property(i);
      EXPECT_EQ(p.metaType().id(), QMetaType::Int);
      EXPECT_TRUE(p.isReadable());
      EXPECT_FALSE(p.isWritable());
      EXPECT_FALSE(p.isStored());
      const QVariant before = g->property(name);
      // setProperty on a property that is not writable returns false; adding 5 makes sure the
      // attempt uses a different value, and the next check confirms nothing changed.
      EXPECT_FALSE(g->setProperty(name, before.toInt() + 5));
      EXPECT_EQ(g->property(name), before);
    }
    // The properties report the same numbers as the grid's own methods.
    EXPECT_EQ(g->property("VisibleColCount").toInt(), g->VisibleColCount());
    EXPECT_EQ(g->property("VisibleRowCount").toInt(), g->VisibleRowCount());
    // A 300 x 200 grid shows at least one whole scrolling row.
    EXPECT_GE(g->VisibleRowCount(), 1);
    // Neither count appears in the written form.
    EXPECT_EQ(Occurrences(WriteFormResource(&form), "VisibleRowCount"), 0);
    EXPECT_EQ(Occurrences(WriteFormResource(&form), "VisibleColCount"), 0);
  }
}

// ---- setters behind setProperty ---------------------------------------------------------

struct TSetterCase {
  std::string Class;
  std::string Property;
  QVariant Value;
  // Expected is compared with PublishedText's text of the property after the set.
  std::string Expected; // as PublishedText gives it; empty: no effect at all
};

// Each row states the stored result for a value outside the allowed range. For example, SlideSize
// 10 is raised to 50 and 5000 is cut to 300, the control's width; Comment "a\tb\nc" loses its tab
// and line break and becomes "abc".
const std::vector<TSetterCase> &SetterCases() {
  static const std::vector<TSetterCase> cases = {
      {"TThumbnails", "SlideSize", 10, "50"},
      {"TThumbnails", "SlideSize", 5000, "300"}, // the control's width
      {"TThumbnails", "SlideDistance", 500, "100"},
      {"TThumbnails", "Max", 0, "1"},
      {"TGradFill", "NrColors", 0, "1"},
      {"TGradFill", "NrColors", 1000, "255"},
      {"TMarkSel", "NrOfColumns", 60, "8"},
      {"TMarkSel", "Selected", 99, "-1"},
      {"TNTabEd", "NumWidth", 30, "1"},
      {"TNTabEd", "Comment", "a\tb\nc", "abc"},
      {"TOnOffBut", "TopSpace", -4, ""},
      {"TRLData", "NrOfColumns", 0, "1"},
      {"TRLData", "NrOfRows", -5, "0"},
      {"TReportListView", "CommonHeaderHeight", 200, "127"},
      {"TReportListView", "ColumnHeadersHeight", 2, "8"},
      {"TReportListView", "FixedColor", "$00112233", "$00112233"},
      {"TRepSpeedButton", "RepeatClickInterval", 5, "10"},
      {"TRepSpeedButton", "StartClickInterval", -20, "10"},
      {"TSevenSeg", "NumDigits", 40, "4"},
      {"TSevenSeg", "InterDigDist", 300, "255"},
      {"TUrlLab", "TaskParams", "  -a -b  ", "-a -b"},
  };
  // Class and property pairs repeat, such as TThumbnails SlideSize twice, so test names add the
  // index.
  return cases;
}

class PublishedWidgets2Setter : public ::testing::TestWithParam<size_t> {};

// One setProperty check per row.
TEST_P(PublishedWidgets2Setter, SetPropertyTakesTheSettersChecks) {
  const TSetterCase &c = SetterCases()[GetParam()];
  // The row is named class.property, such as "TThumbnails.SlideSize".
  TSetterRow row{c.Class + "." + c.Property,
                 [&c](TComponent *Owner) {
                   // The owner is taken to be a form; it is sized 400 x 300 so the placed control
                   // keeps its 300 x 200 bounds.
                   dynamic_cast<TForm *>(Owner)->SetBounds(0, 0, 400, 300);
                   return ClassNamed(c.Class).Make(Owner);
                 },
                 c.Property,
                 c.Value,
                 QString::fromStdString(c.Expected)};
  // For the on/off button, AutoCenter is set to false ahead of the property under test.
  if (c.Class == "TOnOffBut")
    row.Before = {{"AutoCenter", false}};
  // An empty Expected marks a row where the value must stay as it was, as for TopSpace -4.
  row.Kept = c.Expected.empty();
  CheckSetter(row);
}

// Names join class, property and index, such as "TThumbnails_SlideSize_0" and
// "TThumbnails_SlideSize_1", so repeated pairs stay distinct.
INSTANTIATE_TEST_SUITE_P(Widgets2, PublishedWidgets2Setter,
                         ::testing::Range<size_t>(0, SetterCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &i) {
                           const TSetterCase &c = SetterCases()[i.param];
                           return c.Class + "_" + c.Property + "_" + std::to_string(i.param);
                         });

// A pressed group button whose group allows no all-off state keeps its
// state when setProperty switches it off, as SetOnOff does.
TEST(PublishedWidgets2, OnOffButtonInGroupStaysOn) {
  // The form on the stack owns the button.
  TForm form(nullptr);
  auto *b = new TOnOffBut(&form);
  b->SetParent(&form);
  b->setProperty("GroupIndex", 2);
  b->setProperty("AllowAllOff", false);
  // The button starts out on, which the next step relies on.
  ASSERT_TRUE(b->OnOff());
  // The button is in group 2 with AllowAllOff false, so switching it off through setProperty is
  // refused.
  b->setProperty("OnOff", false);
  EXPECT_TRUE(b->OnOff());
}

} // namespace
