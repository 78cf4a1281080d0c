// The charting components as Qt objects: their classes, their published
// properties written to and read from form resources, the effects of
// reading (joins, loading phase, Loaded) and the setters' checks behind
// setProperty.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_Scale.h"
#include "charting/ZYR_boxplot.h"
#include "charting/ZYR_charting_register.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_plot3d.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "tests/support/published_check.h"
#include "tests/support/published_classes.h"
#include "tests/support/published_paths.h"
#include "tests/support/qt_host.h"
#include "tests/support/scratch_dir.h"

namespace zyr {
namespace {

using published_check::ExpectSamePublished;
using published_check::RoundTrip;
using published_check::SetPublished;
using published_check::WrittenPaths;

// ---- helpers ------------------------------------------------------------------------

// The document with the value of property Path of every element replaced
// by Text; false when the document has no such property.
bool ReplaceValue(QByteArray &Doc, const QString &Path, const QString &Text) {
  // Works on a text copy. The pattern captures the opening property tag and the value's type tag
  // as group 1, the type name as group 2 and the matching closing tag as group 3, so only the text
  // between them changes. For Path "Scale2X.RangeLow" and Text "40", <double>-3</double> inside
  // that property becomes <double>40</double>. Path is escaped, so its dots match only dots.
  QString d = QString::fromUtf8(Doc);
  const QRegularExpression re(QStringLiteral("(<property name=\"") +
                              QRegularExpression::escape(Path) +
                              QStringLiteral("\">\\s*<(\\w+)>)[^<]*(</\\2>)"));
  // Checked first, so Doc is left as it was when nothing matches.
  if (!d.contains(re))
    return false;
  // Every match is replaced, and groups 1 and 3 are kept around the new text.
  d.replace(re, QStringLiteral("\\1") + Text + QStringLiteral("\\3"));
  Doc = d.toUtf8();
  return true;
}

// The component is owned by Form and also parented to it, at (8, 8) with the given width and
// height. Names must differ within one form, because Find and the read-back look components up by
// name.
template <class T> T *Place(TForm &Form, const std::string &Name, int W = 300, int H = 220) {
  auto *c = new T(&Form);
  c->SetName(Name);
  c->SetParent(&Form);
  c->SetBounds(8, 8, W, H);
  return c;
}

// Null when no component has the name, and also when the one found is not a T.
template <class T> T *Find(TForm &Form, const std::string &Name) {
  return dynamic_cast<T *>(Form.FindComponent(Name));
}

struct Registered {
  // Runs once during static initialisation of this file, so registration is done before any test
  // body runs.
  Registered() { RegisterChartingComponents(); }
};
const Registered registered;

// ---- the classes ---------------------------------------------------------------------

// One of each class, placed as the tests here place them.
template <class T> published_check::TClassRow Case(const char *Name, const char *Base) {
  published_check::TClassRow r = published_check::ClassRow<T>(Name, Base);
  // Name is a string literal, so the captured pointer stays valid for every later call of Make.
  r.Make = [Name](TComponent *Owner) -> TComponent * {
    // substr(5) drops the five characters of "zyr::", so "zyr::TKartex" places a component named
    // "TKartex". The owner passed in must be a TForm.
    return Place<T>(*dynamic_cast<TForm *>(Owner), std::string(Name).substr(5)); // no "zyr::"
  };
  return r;
}

const std::vector<published_check::TClassRow> &Classes() {
  // Built on the first call and then shared. Each row gives a class, its expected base class and a
  // maker.
  static const std::vector<published_check::TClassRow> c = {
      Case<TKartex>("zyr::TKartex", "zyr::TCustomKartex"),
      Case<TContourPlot>("zyr::TContourPlot", "zyr::TCustomKartex"),
      Case<TBoxPlot>("zyr::TBoxPlot", "zyr::TCustomKartex"),
      Case<TScale>("zyr::TScale", "zyr::TCustomControl"),
      Case<TColorScale>("zyr::TColorScale", "zyr::TCustomControl"),
      Case<TPlot3D>("zyr::TPlot3D", "zyr::TCustomControl"),
  };
  return c;
}

// None of the classes derives from another: the chart classes meet only
// at TCustomKartex.
TEST(PublishedCharting, EveryClassIsItsOwnQtClass) {
  // Places one component of each class on a single form, then counts the chart classes among the
  // form's Qt children.
  published_check::CheckClassTable(Classes());
  TForm form(nullptr);
  for (const published_check::TClassRow &c : Classes())
    c.Make(&form);
  // Three rows name TCustomKartex as their base: TKartex, TContourPlot and TBoxPlot.
  EXPECT_EQ(form.findChildren<TCustomKartex *>().size(), 3);
  // The settings objects the components hold.
  EXPECT_STREQ(TScalePropsHoriz::staticMetaObject.superClass()->className(), "zyr::TScaleProps");
  EXPECT_STREQ(TScalePropsVert::staticMetaObject.className(), "zyr::TScalePropsVert");
  EXPECT_STREQ(TTextLabel::staticMetaObject.superClass()->className(), "zyr::TCustomTextLabel");
  EXPECT_STREQ(TBoxPlotLabel::staticMetaObject.superClass()->className(),
               "zyr::TCustomTextLabel");
  // Each of these settings classes must publish more than three properties, counting the inherited
  // ones.
  for (const QMetaObject *m : {&TCrossHair::staticMetaObject, &TDTLabel::staticMetaObject,
                               &TBakGndImg::staticMetaObject, &TJointLayers::staticMetaObject})
    EXPECT_GT(m->propertyCount(), 3) << m->className();
}

// ---- round trips -------------------------------------------------------------------

struct TripCase {
  std::string Label;
  // Places the components (the first one named "subject") and sets them.
  std::function<void(TForm &)> Build;
  // Paths the written document must contain and paths it must not. These lists can differ from
  // what Build sets: StandardLayout is set but is expected to stay unwritten.
  std::set<std::string> Written, NotWritten;
  // What reading did besides the values.
  std::function<void(TForm &Read)> Check;
};

// Used by INSTANTIATE_TEST_SUITE_P below. The framework accepts only letters, digits and
// underscores in test names, and every Label here keeps to that.
std::string TripName(const testing::TestParamInfo<TripCase> &I) { return I.param.Label; }

// Path may be dotted to reach a nested settings object, as in "Scale1X.RangeLow". Enumeration and
// set values are passed as their text. A refused value fails the test and names the path.
void Set(TComponent *C, const std::string &Path, const QVariant &V) {
  ASSERT_TRUE(SetPublished(C->QtObject(), Path, V)) << Path;
}

const std::vector<TripCase> Trips = {
    {"Chart",
     [](TForm &F) {
       auto *k = Place<TKartex>(F, "subject");
       // The layout is applied first, and the MarginLeft set below then overrides the margin the
       // layout gave.
       Set(k, "StandardLayout", "kxl_X1Bottom_Y2Left");
       Set(k, "MarginLeft", 61);
       Set(k, "ChartColor", "clYellow");
       Set(k, "GridStyle", "gsLines");
       Set(k, "TextFontStyle", "[fsBold,fsItalic]");
       Set(k, "Scale1X.RangeLow", -3.5);
       Set(k, "Scale1X.RangeHigh", 7.25);
       Set(k, "Scale2Y.Caption", "volts");
       Set(k, "Scale3X.LabelType", "ftTime");
       // Order matters here. Switching LabelType to ftTime sets DecPlaces to 4, so the wanted 1
       // must come after it.
       Set(k, "Scale3X.DecPlaces", 1); // after ftTime set 4
       Set(k, "Scale2Y.DateFormat.DateSeparator", "/");
       Set(k, "CrossHair2.Mode", "chBoth");
       Set(k, "BackGroundImg.AreaMode", "bamRect");
       // Joins layer 2's x axis to layer 1's. The check then expects Scale2X to carry Scale1X's
       // range of -3.5 to 7.25.
       Set(k, "JointLayers.L02xControlledBy", 1);
       auto *user = Place<TKartex>(F, "user");
       // A reference to another component. After reading, it must point to the read "subject", not
       // to the original.
       Set(user, "UseDataOf", QVariant::fromValue(static_cast<TCustomKartex *>(k)));
     },
     {"MarginLeft", "LRim", "ChartColor", "GridStyle", "TextFontStyle", "Scale1X.RangeLow",
      "Scale2Y.Caption", "Scale2Y.DateFormat.DateSeparator", "CrossHair2.Mode",
      "BackGroundImg.AreaMode", "JointLayers.L02xControlledBy", "JointLayers.L16yControlledBy",
      "AllocSize", "Caption", "Scale4Y.Visible", "TextFont.Name"},
     {"StandardLayout", "MarginRight", "RRim", "MarginBottom", "DataColor", "PenStyle",
      "LineWidth", "ShadowWidth", "FillColor", "TextBkColor"},
     [](TForm &R) {
       auto *k = Find<TKartex>(R, "subject");
       ASSERT_NE(k, nullptr);
       EXPECT_EQ(k->JointLayers()->XControlledBy(2), 1);
       EXPECT_EQ(k->Scale2X()->RangeLow(), -3.5);
       EXPECT_EQ(k->Scale2X()->RangeHigh(), 7.25);
       EXPECT_EQ(k->MarginTop(), 24); // the layout's, written one by one
       EXPECT_EQ(k->Scale3X()->DecPlaces(), 1);
       EXPECT_EQ(Find<TKartex>(R, "user")->UseDataOf(), k);
       // Loaded computed the transforms: layer 1's x range spans the area.
       int32_t px = 0, py = 0;
       // x = -3.5 is layer 1's RangeLow, so it must land on the left edge of the plot area, at
       // pixel MarginLeft = 61. This holds only once the transforms have been computed after
       // reading.
       k->WorldToPixel(1, -3.5, 0, px, py);
       EXPECT_EQ(px, k->MarginLeft());
     }},
    {"ContourPlot",
     [](TForm &F) {
       auto *p = Place<TContourPlot>(F, "subject");
       auto *legend = Place<TColorScale>(F, "legend");
       Set(p, "PlotMode", "cpmDots");
       Set(p, "NumPivotsX", 13);
       Set(p, "NumPivotsY", 40);
       Set(p, "IsoLow", 2.0);
       Set(p, "IsoHigh", 5.0);
       Set(p, "Enabled", false);
       Set(p, "ScaleY.RangeHigh", 9.0);
       Set(p, "CrossHair.Color", "clLime");
       Set(p, "AttachedColorScale", QVariant::fromValue(legend));
     },
     {"PlotMode", "NumPivotsX", "NumPivotsY", "IsoLow", "Enabled", "ScaleY.RangeHigh",
      "CrossHair.Color", "AttachedColorScale", "Caption"},
     {"PivotResolution", "MarginLeft", "ChartColor", "WindColor"},
     [](TForm &R) {
       auto *p = Find<TContourPlot>(R, "subject");
       EXPECT_EQ(p->NumPivotsX(), 13);
       EXPECT_EQ(p->NumPivotsY(), 40);
       // The published Enabled is the plot's own flag. Reading it back as false leaves TControl's
       // enabled state true.
       EXPECT_FALSE(p->Enabled());
       EXPECT_TRUE(p->TControl::Enabled());
       // The reference must resolve to the "legend" of the read form.
       EXPECT_EQ(p->AttachedColorScale(), Find<TColorScale>(R, "legend"));
     }},
    {"BoxPlot",
     [](TForm &F) {
       auto *b = Place<TBoxPlot>(F, "subject");
       Set(b, "Orientation", "bpltHorizontal");
       Set(b, "SymbolMean", 7);
       Set(b, "ColorBody", "clAqua");
       Set(b, "Labels.Position", -10);
       Set(b, "Labels.Transparent", true);
       // An empty caption is listed as written, so the box plot's own default caption is not
       // empty. Reading must restore the empty text.
       Set(b, "Caption", "");
       Set(b, "Scale1Y.Visible", true);
       Set(b, "MarginBottom", 40); // the chart's default, not the box plot's
     },
     {"Orientation", "SymbolMean", "ColorBody", "Labels.Position", "Labels.Transparent",
      "Labels.Font.Name", "Caption", "Scale1X.RangeLow", "Scale1Y.Visible", "MarginBottom"},
     {"MarginLeft", "GridColor"},
     [](TForm &R) {
       auto *b = Find<TBoxPlot>(R, "subject");
       EXPECT_EQ(b->Caption(), "");
       EXPECT_EQ(b->MarginBottom(), 40);
       EXPECT_TRUE(b->Labels()->Transparent());
     }},
    {"Scale",
     [](TForm &F) {
       auto *s = Place<TScale>(F, "subject");
       Set(s, "LabelType", "ftTime");
       Set(s, "DecPlaces", 2); // after ftTime set 4
       // The range 5 to 500 lies above 0 before Logarithmic is switched on. A range through 0
       // would refuse the switch, as the last scale test shows.
       Set(s, "RangeLow", 5.0);
       Set(s, "RangeHigh", 500.0);
       Set(s, "Logarithmic", true);
       Set(s, "ScaleType", "sctYL");
       Set(s, "DateFormat.MonthName", false);
       Set(s, "Caption", "time");
     },
     {"LabelType", "DecPlaces", "RangeLow", "Logarithmic", "ScaleType", "DateFormat.MonthName",
      "Caption", "MinTicks", "ShowBaseLine"},
     {"NumTicks"},
     [](TForm &R) {
       auto *s = Find<TScale>(R, "subject");
       EXPECT_TRUE(s->Logarithmic());
       EXPECT_EQ(s->DecPlaces(), 2);
       // Reading must leave painting switched on again.
       EXPECT_FALSE(s->SuppressPaint());
     }},
    {"ColorScale",
     [](TForm &F) {
       auto *c = Place<TColorScale>(F, "subject");
       // ColorHigh is set before ColorLow, and both negative values must come back unchanged.
       Set(c, "ColorHigh", -20.0);
       Set(c, "ColorLow", -30.0);
       Set(c, "CaptionStyle", "[fsItalic]");
       Set(c, "CrossHair.Mode", "chOff");
       Set(c, "Orientation", "csoVertical");
       Set(c, "ScaleRangeLow", 100.0);
       Set(c, "ScaleRangeHigh", 200.0);
     },
     {"ColorHigh", "ColorLow", "CaptionStyle", "CrossHair.Mode", "Orientation", "ScaleRangeLow",
      "MarginTop", "FramedColorScale"},
     {},
     [](TForm &R) {
       auto *c = Find<TColorScale>(R, "subject");
       EXPECT_EQ(c->ColorLow(), -30.0);
       EXPECT_EQ(c->ColorHigh(), -20.0);
     }},
    {"Plot3D",
     [](TForm &F) {
       auto *p = Place<TPlot3D>(F, "subject");
       Set(p, "RangeZHigh", 5.0);
       Set(p, "RangeZLow", 1.0); // the default high end, 1, would refuse it first
       // High before low again. ColorScaleHigh's default is 100, as the setter table shows, so a
       // low end of 200 set first would lie above it.
       Set(p, "ColorScaleHigh", 300.0);
       Set(p, "ColorScaleLow", 200.0);
       Set(p, "ViewAngleX", 30.0);
       Set(p, "MeshKind", "mkGrid");
       Set(p, "AutoCenter", false);
       // With AutoCenter off, both centre coordinates are expected back exactly as set.
       Set(p, "CentX", 10);
       // A centre set on a taller plot lies outside the clamp of the plot
       // made smaller since; the document brings it back as it was.
       p->SetHeight(400);
       Set(p, "CentY", 700);
       p->SetHeight(100);
     },
     {"RangeZLow", "RangeZHigh", "ColorScaleLow", "ViewAngleX", "MeshKind", "AutoCenter", "CentX",
      "CentY", "CaptionX"},
     {},
     [](TForm &R) {
       auto *p = Find<TPlot3D>(R, "subject");
       EXPECT_EQ(p->RangeZLow(), 1.0);
       EXPECT_EQ(p->ColorScaleLow(), 200.0);
       EXPECT_EQ(p->CentX(), 10);
       EXPECT_EQ(p->CentY(), 700);
       EXPECT_EQ(p->Height(), 100);
     }},
};

class RoundTripOf : public testing::TestWithParam<TripCase> {};

TEST_P(RoundTripOf, WritesWhatDiffersAndReadsItBack) {
  // GetParam returns a reference the framework holds for the whole test, so the lambdas below may
  // capture c by reference.
  const TripCase &c = GetParam();
  published_check::TRoundTripRow row{
      c.Label,
      [&c](TForm *F) {
        // Build names the component under test "subject", and the round trip checks that one.
        c.Build(*F);
        return F->FindComponent("subject");
      },
      {},
      {c.Written.begin(), c.Written.end()},
      [&c](TComponent *Read) { c.Check(*dynamic_cast<TForm *>(Read->Owner())); },
      published_check::wcListed,
      {c.NotWritten.begin(), c.NotWritten.end()}};
  row.Name = "subject";
  published_check::CheckRoundTrip(row);
}

// Creates one test per entry of Trips, named by its Label, as in
// WritesWhatDiffersAndReadsItBack/Chart.
INSTANTIATE_TEST_SUITE_P(PublishedCharting, RoundTripOf, testing::ValuesIn(Trips), TripName);

// Stream defaults of the chart: the value itself is not written, any
// other is.
struct StreamDefault {
  const char *Name;
  QVariant Default, Other;
};

TEST(PublishedCharting, ChartWritesOnlyWhatDiffersFromItsStreamDefaults) {
  // Each row gives a property, its stream default and one other value. For example, MarginLeft at
  // 50 must not be written, while 51 must be.
  const StreamDefault table[] = {
      {"MarginLeft", 50, 51},          {"LRim", 50, 49},
      {"MarginRight", 20, 21},         {"RRim", 20, 30},
      {"MarginTop", 20, 21},           {"TRim", 20, 19},
      {"MarginBottom", 40, 41},        {"BRim", 40, 60},
      {"DataColor", "clBlack", "clRed"}, {"PenStyle", "psSolid", "psDash"},
      {"ChartFrameColor", "clBlack", "clGray"}, {"FillColor", "clSilver", "clWhite"},
      {"TextBkColor", "clSilver", "clNavy"}, {"ChartColor", "clWhite", "clBlack"},
      {"WindColor", "clBtnFace", "clWhite"}, {"GridColor", "clBlack", "clBlue"},
      {"LineWidth", 1, 2},             {"ShadowWidth", 0, 3},
  };
  for (const StreamDefault &d : table) {
    for (bool other : {false, true}) {
      // A fresh form for each value, so one setting cannot carry over into the next.
      TForm form(nullptr);
      auto *k = Place<TKartex>(form, "subject");
      Set(k, d.Name, other ? d.Other : d.Default);
      QByteArray doc;
      std::unique_ptr<TForm> back = RoundTrip(&form, &doc);
      // Counts the path among what was written for "subject": 0 for the default value, 1 for the
      // other value.
      EXPECT_EQ(WrittenPaths(doc, "subject").count(d.Name), other ? 1u : 0u)
          << d.Name << (other ? " (other value)" : " (stream default)");
      // In both cases the read component must match the original in every published value, so
      // leaving a default out must lose nothing.
      ExpectSamePublished(k, back->FindComponent("subject"));
    }
  }
}

// A background picture named with its path keeps the path: IncludePath
// arrives before the name it governs.
TEST(PublishedCharting, BackgroundPictureKeepsItsPath) {
  testing_support::ScratchDir dir;
  // A real 4 by 4 bitmap is saved, so the name refers to an existing file.
  const std::string file = dir.path + "back.bmp";
  TBitmap picture;
  picture.SetSize(4, 4);
  picture.SaveToFile(file);
  TForm form(nullptr);
  auto *k = Place<TKartex>(form, "subject");
  // IncludePath is set before the name, the order the document is expected to keep.
  Set(k, "BackGroundImg.IncludePath", true);
  Set(k, "BackGroundImg.Name", QString::fromStdString(file));
  std::unique_ptr<TForm> back = RoundTrip(&form);
  auto *r = Find<TKartex>(*back, "subject");
  EXPECT_TRUE(r->BackGroundImg()->IncludePath());
  // The full path must come back, not only the file name.
  EXPECT_EQ(r->BackGroundImg()->Name(), file);
}

// ---- effects of reading --------------------------------------------------------------

// A join arrives as a property and is made at once: the joined layer takes
// its controller's range even where that range is not in the resource
// (layer 5 is not published) or the resource says otherwise (layer 2).
TEST(PublishedCharting, JoinsAreMadeAsTheyAreRead) {
  TForm form(nullptr);
  auto *k = Place<TKartex>(form, "subject");
  // Layer 1's x range is -3 to 7. Layers 2 and 5 are then joined to it and take that range.
  k->Scale1X()->SetRangeLow(-3);
  k->Scale1X()->SetRangeHigh(7);
  k->JointLayers()->SetXControlledBy(2, 1);
  k->JointLayers()->SetXControlledBy(5, 1);
  QByteArray doc = WriteFormResource(&form);
  // Layer 2's written range edited away from its controller's.
  ASSERT_TRUE(doc.contains("<double>-3</double>"));
  ASSERT_TRUE(ReplaceValue(doc, "Scale2X.RangeLow", "40"));
  TForm back(nullptr);
  ReadFormResource(&back, doc, "joins");
  auto *r = Find<TKartex>(back, "subject");
  // Both layers must end at -3 to 7: layer 5 through the join alone, and layer 2 despite the 40 in
  // the document.
  for (int layer : {2, 5}) {
    EXPECT_EQ(r->JointLayers()->XControlledBy(layer), 1);
    EXPECT_EQ(r->LayerScalePropsX(layer)->RangeLow(), -3) << layer;
    EXPECT_EQ(r->LayerScalePropsX(layer)->RangeHigh(), 7) << layer;
  }
  // A join the setter refuses fails the whole read, naming the property.
  QByteArray bad = WriteFormResource(&form);
  // A fresh document from the same form, edited so that layer 3 joins layer 2, which is itself
  // joined to layer 1. ReplaceValue succeeding shows that L03xControlledBy is written even though
  // layer 3 was never joined.
  ASSERT_TRUE(ReplaceValue(bad, "JointLayers.L03xControlledBy", "2"));
  TForm refused(nullptr);
  try {
    ReadFormResource(&refused, bad, "bad join");
    // The read must throw EFormResourceError. Reaching this line means the join was accepted.
    ADD_FAILURE() << "a join to a joined layer was read";
  } catch (const EFormResourceError &e) {
    // The message must name both the property and the setter's own refusal.
    EXPECT_NE(std::string(e.what()).find("L03xControlledBy"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Destination layer 2 is already joined"),
              std::string::npos)
        << e.what();
  }
}

// The same settings, once set in code and once read from a resource, give
// the same picture: reading ends in Loaded (axes synchronised, transforms
// computed, painted), and the loading phase lets a logarithmic axis
// arrive before its range.
template <class T> QImage PictureOf(T *C) {
  // Repainted first, so the picture reflects the current settings and items.
  C->Repaint();
  return qt_host::OwnPicture(C);
}

TEST(PublishedCharting, ChartReadFromAResourceLooksLikeOneBuiltInCode) {
  TForm form(nullptr);
  // The same settings go into the chart that is written and into the one built in code. The y
  // range of 1 to 1000 is set before Logarithmic, which is the order the range check needs outside
  // loading.
  auto build = [](TKartex *k) {
    k->SetMarginLeft(70);
    k->SetGridStyle(gsLines);
    k->SetGridColor(clSilver);
    k->SetChartColor(clCream);
    k->Scale1Y()->SetRangeLow(1);
    k->Scale1Y()->SetRangeHigh(1000);
    k->Scale1Y()->SetLogarithmic(true);
    k->Scale1X()->SetRangeLow(-20);
    k->Scale1X()->SetRangeHigh(20);
    k->Scale1X()->SetCaption("time");
    k->SetCaption("Readings");
    k->SetShadowWidth(6);
  };
  build(Place<TKartex>(form, "subject", 320, 240));
  // Items are not stored: both charts get the same, drawn through the
  // transforms the settings give.
  auto items = [](TKartex *k) {
    k->AddMoveToItem(-20.0, 1.0);
    k->AddLineToItem(0.0, 30.0);
    k->AddLineToItem(20.0, 1000.0);
    k->AddMarkItem(3, 5.0, 100.0);
    k->ShowItems();
  };
  const QByteArray doc = WriteFormResource(&form);
  // The logarithmic flag comes before the range it needs.
  ASSERT_LT(doc.indexOf("Scale1Y.Logarithmic"), doc.indexOf("Scale1Y.RangeLow"));

  TForm read(nullptr), coded(nullptr);
  ReadFormResource(&read, doc, "chart");
  auto *fromResource = Find<TKartex>(read, "subject");
  ASSERT_TRUE(fromResource->Scale1Y()->Logarithmic());
  // Loading must be over once ReadFormResource returns.
  EXPECT_FALSE(fromResource->Scale1Y()->Loading());
  auto *inCode = Place<TKartex>(coded, "subject", 320, 240);
  build(inCode);
  items(inCode);
  // Items are added after reading, to both charts alike, because the document does not hold them.
  items(fromResource);
  const QImage a = PictureOf(inCode), b = PictureOf(fromResource);
  ASSERT_EQ(a.size(), b.size());
  // The two pictures must match pixel for pixel.
  EXPECT_TRUE(a == b) << "the pictures differ";
  // After loading the range check is back.
  fromResource->Scale2Y()->SetRangeLow(0);
  fromResource->Scale2Y()->SetLogarithmic(true);
  EXPECT_FALSE(fromResource->Scale2Y()->Logarithmic());
}

TEST(PublishedCharting, ScaleReadFromAResourceLooksLikeOneBuiltInCode) {
  auto build = [](TScale *s) {
    s->SetRangeLow(1);
    s->SetRangeHigh(1000);
    s->SetLogarithmic(true);
    s->SetScaleType(sctXT);
    s->SetColorScale(clNavy);
    s->SetCaption("hertz");
  };
  TForm form(nullptr);
  build(Place<TScale>(form, "subject", 360, 60));
  const QByteArray doc = WriteFormResource(&form);
  TForm read(nullptr), coded(nullptr);
  ReadFormResource(&read, doc, "scale");
  auto *fromResource = Find<TScale>(read, "subject");
  auto *inCode = Place<TScale>(coded, "subject", 360, 60);
  build(inCode);
  EXPECT_TRUE(fromResource->Logarithmic());
  // 10 lies between 1 and 1000. Both scales must map it to the same pixel, which needs the same
  // logarithmic transform.
  EXPECT_EQ(fromResource->ValueToPixel(10), inCode->ValueToPixel(10));
  const QImage a = PictureOf(inCode), b = PictureOf(fromResource);
  EXPECT_TRUE(a == b) << "the pictures differ";
  // Loaded ended the initialising phase: a logarithmic switch on a range
  // through 0 is refused now.
  fromResource->SetRangeLow(0);
  // Switched off and then on again, so the switch on is made against a range starting at 0 and is
  // refused.
  fromResource->SetLogarithmic(false);
  fromResource->SetLogarithmic(true);
  EXPECT_FALSE(fromResource->Logarithmic());
}

// ---- setProperty keeps the setters' checks -----------------------------------------

template <class T> published_check::TMake Maker() {
  // Each row gets a fresh component named "subject" on the form that CheckSetter supplies.
  return [](TComponent *Owner) -> TComponent * {
    return Place<T>(*dynamic_cast<TForm *>(Owner), "subject");
  };
}

TEST(PublishedCharting, SetPropertyHasTheSettersChecks) {
  // Each row gives a label, a maker, a property path, the value set and the value expected
  // afterwards. Rows marked "held" expect the clamped bound (ShadowWidth 40 gives 32). Rows marked
  // "ignored" expect the value already there (AllocSize 0 leaves 1000). Rows marked "refused"
  // expect an empty QVariant. ViewAngleX 450 wraps to 90, one full turn of 360 less.
  const published_check::TSetterRow table[] = {
      {"shadow held to 32", Maker<TKartex>(), "ShadowWidth", 40, 32},
      {"caption trim held to 5", Maker<TKartex>(), "CaptionTrim", 3, 5},
      {"alloc size 0 ignored", Maker<TKartex>(), "AllocSize", 0, 1000},
      {"class 255 ignored", Maker<TKartex>(), "ClassDefault", 255, 0},
      {"class beyond a byte refused", Maker<TKartex>(), "ClassDefault", 300, QVariant()},
      {"line width below 0 refused", Maker<TKartex>(), "LineWidth", -1, QVariant()},
      {"grid step below -3 ignored", Maker<TKartex>(), "GridDx", -3.5, 0.0},
      {"crosshair layer held to 1", Maker<TKartex>(), "CrossHair1.Layer", 0, 1},
      {"axis places held to 12", Maker<TKartex>(), "Scale1X.DecPlaces", 20, 12},
      {"join out of range refused", Maker<TKartex>(), "JointLayers.L05yControlledBy", 17,
       QVariant()},
      {"separator of two characters refused", Maker<TKartex>(), "Scale1X.DateFormat.TimeSeparator",
       "::", QVariant()},
      {"unknown colour refused", Maker<TKartex>(), "ChartColor", "clNoSuchColour", QVariant()},
      {"box width held to 1", Maker<TBoxPlot>(), "BoxWidth", 1.5, 1.0},
      {"mean symbol 52 ignored", Maker<TBoxPlot>(), "SymbolMean", 52, 5},
      {"pivots held to 1000", Maker<TContourPlot>(), "NumPivotsX", 5000, 1000},
      {"scale places held to -3", Maker<TScale>(), "DecPlaces", -7, -3},
      {"scale ticks held to 2", Maker<TScale>(), "MinTicks", 1, 2},
      {"colour scale ticks held to 10", Maker<TColorScale>(), "MinTicks", 11, 10},
      {"view angle wrapped", Maker<TPlot3D>(), "ViewAngleX", 450.0, 90.0},
      {"magnification held to 5", Maker<TPlot3D>(), "Magnification", 10.0, 5.0},
      {"colour scale high below low ignored", Maker<TPlot3D>(), "ColorScaleHigh", -5.0, 100.0},
  };
  // Each row is checked on its own newly made component.
  for (const published_check::TSetterRow &row : table)
    published_check::CheckSetter(row);
}

} // namespace
} // namespace zyr
