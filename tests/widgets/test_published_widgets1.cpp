// The published properties of the numeric fields and labels, the meter,
// progress bar, calendar, colour selector and folder tree: their Qt
// classes, their round trip through a form resource with its stream
// defaults, the Loaded steps, and the setters' checks behind setProperty.
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QVariant>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_SysUtils.h"
#include "tests/support/nonfinite_refusals.h"
#include "tests/support/pixel_bounds.h"
#include "tests/support/published_check.h"
#include "tests/support/published_classes.h"
#include "tests/support/published_paths.h"
#include "tests/support/published_refusals.h"
#include "tests/support/published_sweep.h"
#include "tests/support/scratch_dir.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_FolderTree.h"
#include "widgets/ZYR_Meter.h"
#include "widgets/ZYR_MiniCal.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_NumLab.h"
#include "widgets/ZYR_ProgBar.h"
#include "widgets/ZYR_RasterLab.h"
#include "widgets/ZYR_RotLab.h"
#include "widgets/ZYR_ntabed.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_widgets_register.h"

using namespace zyr;
using namespace zyr::published_check;

namespace {

using TSetting = std::pair<std::string, QVariant>;

// One row per class.
struct TClassCase {
  std::string Name;   // "TMeter"
  std::string QtBase; // the nearest base class the platform publishes
  std::function<TControl *(TComponent *)> Make;
  TClassRow Class; // its name, bases, casts and search
  // Own properties without a stream default: written also when untouched.
  std::set<std::string> AlwaysWritten;
  // Set first, left at their stream defaults.
  std::vector<TSetting> Prepare;
  // Non-default values of every kind the class publishes (paths into
  // nested objects, enumerations by name, colours as text, sets).
  std::vector<TSetting> Settings;
  // What Loaded does, checked on the component read back.
  std::function<void(TControl *)> AfterLoad;
};

void PrintTo(const TClassCase &C, std::ostream *Os) { *Os << C.Name; }

template <class T> TClassCase Row(std::string Name, std::string QtBase) {
  TClassCase c;
  c.Name = std::move(Name);
  c.QtBase = std::move(QtBase);
  c.Make = [](TComponent *Owner) -> TControl * { return new T(Owner); };
  c.Class = ClassRow<T>("zyr::" + c.Name, c.QtBase, {"zyr::TControl"});
  return c;
}

std::vector<TClassCase> Cases() {
  std::vector<TClassCase> r;
  {
    auto c = Row<TColSel>("TColSel", "zyr::TWinControl");
    // Items: the list a combo box always writes, published again by the
    // class (its texts are the slots' names).
    c.AlwaysWritten = {"Items", "SelColor"};
    // NumColors set to its default fills the list here; read back, only
    // Loaded fills it.
    c.Prepare = {{"NumColors", 20}};
    c.Settings = {{"ColorBarWidth", 12}, {"SelColor", "clRed"}, {"DropDownCount", 12}};
    c.AfterLoad = [](TControl *C) {
      auto *s = static_cast<TColSel *>(C);
      EXPECT_EQ(s->Items()->Count(), 20);
      EXPECT_EQ(s->ItemIndex(), 9); // clRed is slot 10
    };
    r.push_back(c);
  }
  {
    auto c = Row<TFolderTree>("TFolderTree", "zyr::TWinControl");
    c.AlwaysWritten = {"Indent"};
    c.Settings = {{"Color", "$00ABCDEF"}, {"OldTreeStyle", false}, {"ShowLines", false},
                  {"HotTrack", true},     {"Indent", 31},           {"BorderWidth", 2}};
    r.push_back(c);
  }
  {
    auto c = Row<TMeter>("TMeter", "zyr::TGraphicControl");
    c.AlwaysWritten = {"FontCaption.Name", "FontCaption.Height"};
    c.Settings = {{"Caption", "kPa"},
                  {"ColorScale", "clTeal"},
                  {"FrameStyle", "fsEmbossed"},
                  {"MeterLayout", "mlCirc180"},
                  {"MeterMaxValue", 50.0},
                  {"MeterMinValue", 10.0},
                  {"Logarithmic", true},
                  {"ThresholdHigh", 40.0},
                  {"Value", 30.5},
                  {"NeedleLayout.HeadAngle", 45},
                  {"NeedleLayout.ColorBody", "clRed"},
                  {"NeedleLayoutSec.Visible", true},
                  {"FontCaption.Style", "[fsBold,fsItalic]"}};
    r.push_back(c);
  }
  {
    auto c = Row<TMiniCal>("TMiniCal", "zyr::TCustomControl");
    c.AlwaysWritten = {"Day", "Month", "Year"};
    c.Settings = {{"Year", 2024},
                  {"Month", 3},
                  {"Day", 15},
                  {"Language", "lgGerman"},
                  {"FirstDayOfWeek", "dwSun"},
                  {"ColorToday", "clLime"},
                  {"ShowMonthShort", false},
                  {"Ctl3D", false}};
    c.AfterLoad = [](TControl *C) {
      EXPECT_EQ(static_cast<TMiniCal *>(C)->Date(), EncodeDate(2024, 3, 15));
    };
    r.push_back(c);
  }
  {
    auto c = Row<TNumIO>("TNumIO", "zyr::TWinControl");
    c.AlwaysWritten = {"Beep", "DecPlaceSep", "FixPointDecPlaces", "InputFormat"};
    c.Settings = {{"InputFormat", "itInt"}, {"DecPlaceSep", "dsComma"}, {"Beep", true},
                  {"FixPointDecPlaces", 3}, {"RangeHigh", 50.0},        {"RangeLow", -5.0},
                  {"ReadOnly", true},       {"Text", "42"}};
    r.push_back(c);
  }
  {
    auto c = Row<TNumIO2>("TNumIO2", "zyr::TCustomControl");
    c.Settings = {{"Alignment", "taLeftJustify"}, {"ButVisible", true},
                  {"ColorWarnBG", "clYellow"},    {"InputFormat", "itExp"},
                  {"LeftText", "U ="},            {"RangeLow", -10.0},
                  {"RangeHigh", 250.0},           {"SignificantDigits", 4},
                  {"GaugeVisible", true},         {"Value", 12.5}};
    r.push_back(c);
  }
  {
    auto c = Row<TNumLab>("TNumLab", "zyr::TGraphicControl");
    c.Settings = {{"DisplayType", "dtHex"},      {"Precision", 4},   {"Value", 255.0},
                  {"LeftText", "rate"},          {"DTFormat", "yyyy"}, {"Transparent", true},
                  {"ColorLabText", "clMaroon"},  {"OverflowIndicator", "##"}};
    r.push_back(c);
  }
  {
    auto c = Row<TProgBar>("TProgBar", "zyr::TGraphicControl");
    c.Settings = {{"Direction", "dirUpward"}, {"ColorMax", "clYellow"}, {"ColorMin", "clGreen"},
                  {"Max", 250.0},             {"Value", 75.0},          {"TextDecPlaces", -1},
                  {"ColorMapMode", "cgmMove"}, {"FrameStyleOuter", "fsNone"},
                  {"AutoIncStep", 2.5}};
    r.push_back(c);
  }
  {
    auto c = Row<TRasterLab>("TRasterLab", "zyr::TGraphicControl");
    c.Settings = {{"Text", "Hello"},          {"DotSize", 2},          {"CharBlockMode", "rdbmRaster"},
                  {"ColorDotOn", "clAqua"},   {"Proportional", false}, {"ScrollInterval", 250}};
    r.push_back(c);
  }
  {
    auto c = Row<TRotLab>("TRotLab", "zyr::TGraphicControl");
    c.AlwaysWritten = {"PosX", "PosY"};
    c.Settings = {{"AutoCenter", false},  {"PosX", 30},           {"PosY", 40},
                  {"TextAngle", 90},      {"Transparent", false}, {"Color", "clWhite"},
                  {"Alignment", "taRightJustify"}, {"Caption", "Label"}};
    r.push_back(c);
  }
  return r;
}

struct PublishedWidgets : ::testing::Test {
  static void SetUpTestSuite() { RegisterWidgetsComponents(); }
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
};

std::string CaseName(const ::testing::TestParamInfo<TClassCase> &I) { return I.param.Name; }

// Places a component of C's class on the form, its parent.
std::function<TComponent *(TForm *)> Placed(const TClassCase &C) {
  return [Make = C.Make](TForm *F) -> TComponent * {
    TControl *x = Make(F);
    x->SetParent(F);
    return x;
  };
}

struct PublishedWidgetClass : PublishedWidgets, ::testing::WithParamInterface<TClassCase> {};

TEST_F(PublishedWidgets, EveryClassIsItsOwnQtClassAndFoundByIt) {
  std::vector<TClassRow> rows;
  for (const auto &c : Cases())
    rows.push_back(c.Class);
  CheckClassTable(rows);
}

// Untouched, a component writes of its own properties exactly those
// without a stream default: the defaults agree with its constructor.
TEST_P(PublishedWidgetClass, UntouchedWritesOnlyPropertiesWithoutDefault) {
  const auto &c = GetParam();
  TRoundTripRow row{c.Name, Placed(c), {}, {c.AlwaysWritten.begin(), c.AlwaysWritten.end()}};
  // Set to their stream defaults: still untouched as far as written.
  row.Prepare = c.Prepare;
  CheckRoundTrip(row);
}

TEST_P(PublishedWidgetClass, NonDefaultsGoThroughTheResourceAndBack) {
  const auto &c = GetParam();
  TRoundTripRow row{c.Name,
                    Placed(c),
                    c.Settings,
                    {c.AlwaysWritten.begin(), c.AlwaysWritten.end()},
                    [&c](TComponent *Read) {
                      EXPECT_EQ(std::string(Read->QtObject()->metaObject()->className()),
                                "zyr::" + c.Name);
                      if (c.AfterLoad)
                        c.AfterLoad(dynamic_cast<TControl *>(Read));
                    },
                    wcListed};
  row.Prepare = c.Prepare;
  CheckRoundTrip(row);
}

INSTANTIATE_TEST_SUITE_P(Classes, PublishedWidgetClass, ::testing::ValuesIn(Cases()), CaseName);

// ---- setters behind setProperty -------------------------------------------------------

TEST_F(PublishedWidgets, SetPropertyHasTheSettersChecks) {
  const std::vector<TSetterRow> cases = {
      {"NumIO decimals clamped", &Place<TNumIO>, "FixPointDecPlaces", 0, 1},
      {"NumIO low bound beyond high swaps",
       &Place<TNumIO>,
       "RangeLow",
       20.0,
       20.0,
       "",
       nullptr,
       {{"RangeHigh", 10.0}},
       "RangeHigh"},
      {"NumIO2 button width clamped", &Place<TNumIO2>, "ButWidth", 100, 50},
      {"NumIO2 decimals 0 ignored", &Place<TNumIO2>, "FixPointDecPlaces", 0, 2},
      {"NumLab precision clamped", &Place<TNumLab>, "Precision", 20, 15},
      {"NumLab negative precision ignored", &Place<TNumLab>, "Precision", -1, 2},
      {"ProgBar angle clamped", &Place<TProgBar>, "TextAngle", 400, 360},
      {"ProgBar start interval raised", &Place<TProgBar>, "StartInterval", 5, 10},
      {"RasterLab dot size clamped", &Place<TRasterLab>, "DotSize", 40, 32},
      {"RasterLab increment made positive", &Place<TRasterLab>, "ScrollIncrement", -3, 3},
      {"RotLab position follows the centre",
       &Place<TRotLab>,
       "PosX",
       7,
       100,
       "",
       nullptr,
       {{"AutoCenter", true}}},
      {"Meter decimals clamped", &Place<TMeter>, "MeterDecPlaces", 7, 4},
      {"Meter needle head angle clamped", &Place<TMeter>, "NeedleLayout.HeadAngle", 200, 180},
      {"Meter minimum above maximum moves it",
       &Place<TMeter>,
       "MeterMinValue",
       2.0,
       3.0,
       "",
       nullptr,
       {},
       "MeterMaxValue"},
      {"ColSel 48 colours ignored", &Place<TColSel>, "NumColors", 48, 20},
      {"MiniCal month 13 ignored", &Place<TMiniCal>, "Month", 13, 5, "", nullptr, {{"Month", 5}}},
  };
  for (const auto &c : cases)
    CheckSetter(c);
}

// A setter's exception reaches the caller of setProperty as false and the
// thread's refusal (never through Qt's meta-call): a background picture
// that exists but is no picture.
TEST_F(PublishedWidgets, SetterExceptionReachesTheCaller) {
  testing_support::ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  dir.MakeFile("not_a_picture.bmp");
  const std::string path = dir.path + "not_a_picture.bmp";
  auto *m = new TMeter(Form.get());
  (void)published::TakeRefusal();
  bool written = true;
  EXPECT_NO_THROW(written = m->setProperty("BackGroundImg", QString::fromStdString(path)));
  EXPECT_FALSE(written);
  EXPECT_NE(published::TakeRefusalError(), nullptr);
  EXPECT_EQ(m->BackGroundImg(), path);
}

// ---- what the readers make of stored values ----------------------------------------------

// Replaces the text of one property element of Doc (its first one).
QByteArray WithValue(QByteArray Doc, const char *Property, const char *Kind, const char *Value) {
  const QByteArray open = QByteArray("<property name=\"") + Property + "\">";
  const int at = Doc.indexOf(open);
  EXPECT_GE(at, 0) << Property;
  const QByteArray start = QByteArray("<") + Kind + ">", end = QByteArray("</") + Kind + ">";
  const int s = Doc.indexOf(start, at) + start.size();
  const int e = Doc.indexOf(end, s);
  return Doc.replace(s, e - s, Value);
}

// Every enumeration property of the widgets (and the platform's) refuses,
// through the reader, a number that names none of its values.
TEST_F(PublishedWidgets, EveryEnumerationRefusesANumberWithoutAName) {
  EXPECT_GT(published_check::CheckEnumerationsRefuseNamelessNumbers(), 30);
}

// Every published number and enumeration of the widgets, written with
// values a setter may refuse by every route: taken, or refused whole with
// one warning naming the value as given.
TEST_F(PublishedWidgets, EveryValueIsTakenOrRefusedWholeByEveryRoute) {
  EXPECT_GT(published_check::CheckEveryValueTakenOrRefused(
                published_check::RegisteredClasses(false)),
            1000);
}

// Rims, widths, margins, places and steps that the layout and painting add
// up are refused past the largest control either way (below 0 too where
// nothing negative is taken).
TEST_F(PublishedWidgets, PixelSettingsStayWithinTheLargestControl) {
  constexpr int32_t M = TControl::MaxExtent;
  zyr::testing::CheckPixelBounds({
      {"zyr::TMeter", "RimTop", -M, M},
      {"zyr::TMeter", "RimBottom", -M, M},
      {"zyr::TMeter", "RimSide", -M, M},
      {"zyr::TNumLab", "LabelWidth", -M, M},
      {"zyr::TNumIO2", "TextBoxWidth", -M, M},
      {"zyr::TProgBar", "GridDist", INT32_MIN, M},
      {"zyr::TProgBar", "MarginLeft", -M, M},
      {"zyr::TProgBar", "MarginTop", -M, M},
      {"zyr::TProgBar", "MarginRight", -M, M},
      {"zyr::TProgBar", "MarginBottom", -M, M},
      {"zyr::TRasterLab", "PosX", -M, M},
      {"zyr::TRasterLab", "PosY", -M, M},
      {"zyr::TRasterLab", "ScrollIncrement", -M, M},
      {"zyr::TRotLab", "PosX", -M, M},
      {"zyr::TRotLab", "PosY", -M, M},
      {"zyr::TColSel", "ColorBarWidth", INT32_MIN, M},
      {"zyr::TMeter", "AnchorSize", -M, M},
      {"zyr::TMeter", "NeedleLayout.HeadSize", -M, M},
      {"zyr::TMeter", "NeedleLayout.HeadMidLeng", -M, M},
      {"zyr::TMeter", "NeedleLayout.Thickness", -M, M},
      {"zyr::TMeter", "NeedleLayout.ShadowDx", -M, M},
      {"zyr::TMeter", "NeedleLayout.ShadowDy", -M, M},
      {"zyr::TFolderTree", "Indent", INT32_MIN, M},
  });
}

// The meter's range ends take finite numbers only, its thresholds numbers
// only: the rest is refused from code and through Qt, and nothing changes.
TEST_F(PublishedWidgets, MeterRangeEndsRefuseWhatIsNoFiniteNumber) {
  auto *meter = new TMeter(Form.get());
  meter->SetName("Meter1");
  meter->SetParent(Form.get());
  EXPECT_EQ(zyr::testing::ExpectNonFiniteRefused(
                meter, {{"MeterMinValue", [meter](double v) { meter->SetMeterMinValue(v); }},
                        {"MeterMaxValue", [meter](double v) { meter->SetMeterMaxValue(v); }}}),
            6);
  // The thresholds take the infinities as the range's ends; not a number
  // they refuse alike.
  EXPECT_EQ(zyr::testing::ExpectNonFiniteRefused(
                meter,
                {{"ThresholdLow", [meter](double v) { meter->SetThresholdLow(v); }},
                 {"ThresholdHigh", [meter](double v) { meter->SetThresholdHigh(v); }}},
                {std::numeric_limits<double>::quiet_NaN()}),
            2);
}

// A first row or column far past either end scrolls to that end, as one
// just past it does.
TEST_F(PublishedWidgets, ScrollingToIntsEndsGoesToTheGridsEnds) {
  const auto check = [](auto *Grid, int32_t Last, auto Get, auto Set) {
    Grid->SetBounds(0, 0, 120, 90);
    Set(Last + 1);
    const int32_t end = Get();
    EXPECT_GT(end, 1);
    Set(1);
    Set(INT32_MAX);
    EXPECT_EQ(Get(), end);
    Set(INT32_MIN);
    EXPECT_EQ(Get(), 1);
  };
  auto *list = new TReportListView(Form.get());
  list->SetParent(Form.get());
  list->SetNrOfRows(200);
  check(list, 200, [&] { return list->TopRow(); }, [&](int32_t v) { list->SetTopRow(v); });
  auto *table = new TNTabEd(Form.get());
  table->SetParent(Form.get());
  table->SetNrOfColumns(40);
  table->SetNrOfRows(200);
  check(table, 40, [&] { return table->LeftCol(); }, [&](int32_t v) { table->SetLeftCol(v); });
  check(table, 200, [&] { return table->TopRow(); }, [&](int32_t v) { table->SetTopRow(v); });
}

TEST_F(PublishedWidgets, MeterLoadedClampsTheValueReadBeyondTheRange) {
  auto *m = new TMeter(Form.get());
  m->SetName("M");
  m->SetParent(Form.get());
  m->SetValue(0.75);
  const QByteArray doc = WithValue(WriteFormResource(Form.get()), "Value", "double", "5");
  TForm back(nullptr);
  ReadFormResource(&back, doc, "meter");
  auto *r = dynamic_cast<TMeter *>(back.FindComponent("M"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Value(), 1.0);
}

TEST_F(PublishedWidgets, FolderTreeReadsBlackAsWhite) {
  auto *t = new TFolderTree(Form.get());
  t->SetName("T");
  t->SetParent(Form.get());
  t->SetColor(clBlack);
  auto back = RoundTrip(Form.get());
  auto *r = dynamic_cast<TFolderTree *>(back->FindComponent("T"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Color(), TColor(0xFFFFFF));
}

// A stored date comes back whole whatever month the calendar showed when
// it was made (its parts could not be taken one by one).
TEST_F(PublishedWidgets, MiniCalReadsTheStoredDateWhole) {
  const int dates[][3] = {{2024, 2, 29}, {2025, 1, 31}, {2023, 4, 30}, {1999, 12, 1}};
  for (const auto &d : dates) {
    SCOPED_TRACE(std::to_string(d[0]) + "-" + std::to_string(d[1]) + "-" + std::to_string(d[2]));
    TForm f(nullptr);
    auto *c = new TMiniCal(&f);
    c->SetName("C");
    c->SetParent(&f);
    c->SetDate(EncodeDate(uint16_t(d[0]), uint16_t(d[1]), uint16_t(d[2])));
    auto back = RoundTrip(&f);
    auto *r = dynamic_cast<TMiniCal *>(back->FindComponent("C"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Date(), EncodeDate(uint16_t(d[0]), uint16_t(d[1]), uint16_t(d[2])));
  }
}

// The range of a numeric field comes back as it was, also when both bounds
// lie on one side of 0 (a bound of 0 is not stored).
TEST_F(PublishedWidgets, NumIORangeComesBackWhole) {
  const double ranges[][2] = {{-20, -10}, {10, 20}, {-5, 5}, {0, 7}, {-7, 0}};
  for (const auto &rg : ranges) {
    SCOPED_TRACE(std::to_string(rg[0]) + ".." + std::to_string(rg[1]));
    TForm f(nullptr);
    auto *n = new TNumIO(&f);
    n->SetName("N");
    n->SetParent(&f);
    // From 0..0, the bound on the far side of 0 goes first.
    if (rg[1] > 0) {
      n->SetRangeHigh(rg[1]);
      n->SetRangeLow(rg[0]);
    } else {
      n->SetRangeLow(rg[0]);
      n->SetRangeHigh(rg[1]);
    }
    ASSERT_EQ(n->RangeLow(), rg[0]);
    ASSERT_EQ(n->RangeHigh(), rg[1]);
    auto back = RoundTrip(&f);
    auto *r = dynamic_cast<TNumIO *>(back->FindComponent("N"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->RangeLow(), rg[0]);
    EXPECT_EQ(r->RangeHigh(), rg[1]);
  }
}

// A label whose transparency was never set keeps writing nothing for it;
// once set to a new value it is written, also when set back.
TEST_F(PublishedWidgets, RotLabWritesTransparentOnceSet) {
  auto *l = new TRotLab(Form.get());
  l->SetName("L");
  l->SetParent(Form.get());
  EXPECT_EQ(WrittenPaths(WriteFormResource(Form.get()), "L").count("Transparent"), 0u);
  l->setProperty("Transparent", false);
  l->setProperty("Transparent", true);
  EXPECT_EQ(WrittenPaths(WriteFormResource(Form.get()), "L").count("Transparent"), 1u);
}

} // namespace
