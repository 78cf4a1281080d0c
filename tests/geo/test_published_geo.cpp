// The published properties of the map control and the straight line: Qt
// classes, form-resource round trips with their stream defaults, the view
// history left alone while a form loads, and setProperty going through the
// setters.
#include <gtest/gtest.h>

#include <QVariant>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "geo/ZYR_geo_register.h"
#include "geo/ZYR_geomap.h"
#include "geo/ZYR_sline.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/published_check.h"
#include "tests/support/published_classes.h"
#include "tests/support/published_paths.h"
#include "tests/support/published_refusals.h"
#include "tests/support/published_sweep.h"

using namespace zyr;
using namespace zyr::published_check;

namespace {

// Shared maker for the map rows: the form owns the map and is its parent, and the map gets 300 x
// 200 bounds.
TGeoMap *NewMap(TForm *Form, const std::string &Name) {
  auto *map = new TGeoMap(Form);
  map->SetName(Name);
  map->SetParent(Form);
  map->SetBounds(0, 0, 300, 200);
  return map;
}

TSLine *NewLine(TForm *Form, const std::string &Name) {
  auto *line = new TSLine(Form);
  line->SetName(Name);
  return line;
}

TEST(PublishedGeo, ClassesAreTheirOwnQtClasses) {
  RegisterGeoComponents();
  TClassRow map = ClassRow<TGeoMap>("zyr::TGeoMap", "zyr::TCustomControl");
  map.Make = [](TComponent *Owner) -> TComponent * {
    return NewMap(dynamic_cast<TForm *>(Owner), "Map1");
  };
  TClassRow line = ClassRow<TSLine>("zyr::TSLine", NonVisual);
  line.Make = [](TComponent *Owner) -> TComponent * {
    return NewLine(dynamic_cast<TForm *>(Owner), "Line1");
  };
  CheckClassTable({map, line});
  EXPECT_FALSE(TSLine::staticMetaObject.inherits(&TControl::staticMetaObject));
}

// Set holds the values given before writing, Unwritten the properties expected to be absent from
// the stream because they stay at their stream defaults, and After checks the component read back
// from the stream; it may be null.
struct TRoundTripCase {
  std::string Name;
  std::function<TComponent *(TForm *)> Make;
  TPublishedValues Set;
  std::vector<std::string> Unwritten; // at their stream defaults
  std::function<void(TComponent *Read)> After;
};

// A function-local static, so the table is built once and the parameter range, the test names and
// each test all index the same vector.
const std::vector<TRoundTripCase> &RoundTrips() {
  static const std::vector<TRoundTripCase> cases = {
      {"Map",
       [](TForm *F) -> TComponent * { return NewMap(F, "Map"); },
       {{"CalibModel", "cmUTM"},
        {"UTMZone", 33},
        {"UTMHemisphere", "hemiSouth"},
        {"ShowGraticule", "sgPointsAndUTMGrid"},
        {"GratLineDist", 1.25},
        {"UTMGridDist", 5000},
        {"ColorGraticule", "$00008000"},
        {"EmptyMsg", "no map loaded"},
        {"MouseAction", "maZoomDrag"},
        {"MouseTraceInvert", false}},
       {"AntiAlias", "CacheMagLimit", "FrameStyle", "ColorBackGnd", "ConfinePanToMapImage"},
       [](TComponent *Read) {
         auto *map = dynamic_cast<TGeoMap *>(Read);
         // The hemisphere written as hemiSouth reads back as UTMSouth true in the calibration
         // data.
         EXPECT_EQ(map->CalibData().UTMZone, 33);
         EXPECT_TRUE(map->CalibData().UTMSouth);
         // Only the view the constructor recorded, before loading began.
         EXPECT_EQ(map->ViewHistoryIndex(), 2);
         EXPECT_EQ(map->ViewHistory(1).Magnification, 1.0);
       }},
      {"MapPanOnly",
       [](TForm *F) -> TComponent * { return NewMap(F, "MapPanOnly"); },
       // AllowPan false is written before MouseAction, which then wins.
       {{"MouseAction", "maPanHoriz"}, {"CacheMagLimit", 0.25}, {"FrameStyle", "fsRaised"}},
       {"UTMZone", "UTMHemisphere", "CalibModel", "ShowGraticule"},
       [](TComponent *Read) {
         EXPECT_EQ(dynamic_cast<TGeoMap *>(Read)->MouseAction(), maPanHoriz);
       }},
      {"Line",
       [](TForm *F) -> TComponent * { return NewLine(F, "Line"); },
       // B = 0 reads back only when A is set first.
       {{"ParA", 2.5}, {"ParB", 0.0}, {"ParC", -1.0 / 3.0}, {"SubstituteInf", true}},
       {},
       [](TComponent *Read) {
         auto *line = dynamic_cast<TSLine *>(Read);
         // The expected value is built from the values set, ParC negated over ParA: (1/3) / 2.5,
         // about 0.1333.
         EXPECT_EQ(line->CalcX(0), 1.0 / 3.0 / 2.5);
       }},
      {"LineDefaultsButC",
       [](TForm *F) -> TComponent * { return NewLine(F, "LineDefaultsButC"); },
       {{"ParC", 4.0}},
       {"ParA", "ParB", "SubstituteInf"},
       nullptr},
  };
  return cases;
}

class PublishedGeoRoundTrip : public ::testing::TestWithParam<size_t> {
protected:
  void SetUp() override { RegisterGeoComponents(); }
};

TEST_P(PublishedGeoRoundTrip, NonDefaultsWrittenAndReadBack) {
  const TRoundTripCase &c = RoundTrips()[GetParam()];
  // The form gets its 400 x 300 bounds before the case's component is made on it.
  TRoundTripRow row{c.Name,
                    [&c](TForm *F) {
                      F->SetBounds(0, 0, 400, 300);
                      return c.Make(F);
                    },
                    c.Set,
                    {},
                    c.After,
                    wcListed,
                    c.Unwritten};
  row.Name = c.Name;
  CheckRoundTrip(row);
}

// Gtest needs each parameter name to be non-empty, unique and made only of letters, digits and
// underscores, so every case Name must keep to that.
INSTANTIATE_TEST_SUITE_P(Geo, PublishedGeoRoundTrip,
                         ::testing::Range<size_t>(0, RoundTrips().size()),
                         [](const ::testing::TestParamInfo<size_t> &i) {
                           return RoundTrips()[i.param].Name;
                         });

// A pan finished while the form loads is not recorded; once loaded it is.
TEST(PublishedGeo, EveryEnumerationRefusesANumberWithoutAName) {
  RegisterGeoComponents();
  // The helper's result must exceed 30 for the test to pass.
  EXPECT_GT(published_check::CheckEnumerationsRefuseNamelessNumbers(), 30);
}

// Every published number and enumeration of the map, by every route:
// taken, or refused whole with one warning naming the value as given.
TEST(PublishedGeo, EveryValueIsTakenOrRefusedWholeByEveryRoute) {
  RegisterGeoComponents();
  EXPECT_GT(published_check::CheckEveryValueTakenOrRefused(
                published_check::RegisteredClasses(false)),
            100);
}

TEST(PublishedGeo, ViewHistoryNotRecordedWhileLoading) {
  TForm form(nullptr);
  TGeoMap *map = NewMap(&form, "Map");
  // A drag with the left button held: pressed at (100, 100), moved through (90, 90) to (80, 80),
  // then released there.
  const auto pan = [map] {
    SendMouseDown(map, mbLeft, {}, 100, 100);
    SendMouseMove(map, TShiftState{ssLeft}, 90, 90);
    SendMouseMove(map, TShiftState{ssLeft}, 80, 80);
    SendMouseUp(map, mbLeft, {}, 80, 80);
  };
  const int32_t before = map->ViewHistoryIndex();
  // The order matters: a pan while loading must leave the history index alone, and only after
  // Loaded() does the same pan add exactly one entry.
  map->SetLoading(true);
  pan();
  EXPECT_EQ(map->ViewHistoryIndex(), before);
  map->Loaded();
  pan();
  EXPECT_EQ(map->ViewHistoryIndex(), before + 1);
}

TEST(PublishedGeo, SetPropertyTakesTheMapSettersChecks) {
  const TMake makeMap = [](TComponent *Owner) -> TComponent * {
    return NewMap(dynamic_cast<TForm *>(Owner), "Map");
  };
  // Each row gives the property, the value passed and the text expected back: zones 61, 0 and -1
  // all read back as 0 while 60 is kept, GratLineDist 90 becomes 60 and -1 becomes 0, UTMGridDist
  // is held to 10000000, and CacheMagLimit 1 reads back as 2/3, formatted through QVariant so the
  // text matches that double.
  const TSetterRow rows[] = {
      {"zone beyond 60", makeMap, "UTMZone", 61, "0"},
      {"zone 0", makeMap, "UTMZone", 0, "0"},
      {"zone below 0", makeMap, "UTMZone", -1, "0"},
      {"zone 60", makeMap, "UTMZone", 60, "60"},
      {"graticule distance held to 60", makeMap, "GratLineDist", 90, "60"},
      {"graticule distance below 0", makeMap, "GratLineDist", -1, "0"},
      {"grid distance held", makeMap, "UTMGridDist", 20000000, "10000000"},
      {"magnification limit held", makeMap, "CacheMagLimit", 1, QVariant(2.0 / 3.0).toString()},
      {"no panning", makeMap, "AllowPan", false, "false"},
  };
  for (const TSetterRow &row : rows)
    CheckSetter(row);
  TForm form(nullptr);
  TGeoMap *map = NewMap(&form, "Map");
  // AllowPan is written through to MouseAction: false gives maNone and true gives maPan.
  map->setProperty("AllowPan", false);
  EXPECT_EQ(map->MouseAction(), maNone);
  map->setProperty("AllowPan", true);
  EXPECT_EQ(map->MouseAction(), maPan);
}

// The line's refusal of A = B = 0 reaches the caller of setProperty as
// false (never as an exception through Qt's meta-call), with the line's
// own error kept as the refusal, and the line stays as it was.
bool refusedAsLineError(bool Written) {
  // The stored refusal is taken before Written is looked at, so a pending error is consumed even
  // when the write succeeded; the result is true only for a refused write whose stored error is an
  // EZYRSLineError.
  const std::exception_ptr e = published::TakeRefusalError();
  if (Written || e == nullptr)
    return false;
  try {
    std::rethrow_exception(e);
  } catch (const EZYRSLineError &) {
    return true;
  } catch (...) {
  }
  return false;
}

TEST(PublishedGeo, SetPropertyRefusesAsTheLinesRefusal) {
  TForm form(nullptr);
  TSLine *line = NewLine(&form, "Line");
  ASSERT_TRUE(line->setProperty("ParA", 0.0));
  bool written = true;
  EXPECT_NO_THROW(written = line->setProperty("ParB", 0.0));
  EXPECT_TRUE(refusedAsLineError(written));
  EXPECT_EQ(line->ParB(), 1.0);
  // The same refusal in the other order: with A = 3 and B = 0 in place, writing ParA 0 is refused
  // and ParA stays 3.
  ASSERT_TRUE(line->setProperty("ParA", 3.0));
  ASSERT_TRUE(line->setProperty("ParB", 0.0));
  EXPECT_NO_THROW(written = line->setProperty("ParA", 0.0));
  EXPECT_TRUE(refusedAsLineError(written));
  EXPECT_EQ(line->ParA(), 3.0);
}

} // namespace
