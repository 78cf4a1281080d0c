// The map control's calibration and landmark files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_TestSupport.h"
#include "platform/ZYP_TextFile.h"

using namespace zyr;
namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
  // Builds a folder name from the test temp directory, the process id and the running test's name,
  // so concurrent runs and different tests never share a folder. It must be built while a test
  // runs, because current_test_info() is null outside one. Anything left under the same name by an
  // earlier run is deleted before the folder is created again.
  TempFolder() {
    const auto *info = testing::UnitTest::GetInstance()->current_test_info();
    FPath = fs::path(testing::TempDir()) /
            ("zyr_geofiles_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(FPath);
    fs::create_directories(FPath);
  }
  ~TempFolder() {
    // The error_code overload keeps the destructor from throwing when removal fails. A throw here
    // could end the process while another exception is being handled.
    std::error_code ec;
    fs::remove_all(FPath, ec);
  }
  // Returns a plain string so that `dir / "x"` can go straight to the control's string-based API.
  // An empty name yields the folder path with a trailing separator, and one test uses that to hand
  // a folder to the loader.
  std::string operator/(const std::string &Name) const { return (FPath / Name).string(); }

private:
  fs::path FPath;
};

// Reads in binary mode so CR LF pairs reach the caller unchanged; the line-ending checks depend on
// that.
std::string ReadAll(const std::string &Path) {
  std::ifstream f(Path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Writes in binary mode so a hand-written text with bare LF endings reaches the disk byte for
// byte, with no newline translation.
void WriteAll(const std::string &Path, const std::string &Text) {
  std::ofstream f(Path, std::ios::binary);
  f << Text;
}

// The lines of a text whose lines all end in CR LF.
std::vector<std::string> CrLfLines(const std::string &Text) {
  // Splits only at CR LF. For "a\r\nb\r\n" the result is {"a","b"}. For "a\r\nb" the result is
  // {"a"}, plus a failure reported at byte 3. A bare LF inside a line is reported too.
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < Text.size()) {
    const size_t end = Text.find("\r\n", pos);
    // A tail with no CR LF is reported and dropped, so a missing final line ending shows up as a
    // test failure rather than as a shorter list.
    EXPECT_NE(end, std::string::npos) << "line without CR LF at byte " << pos;
    if (end == std::string::npos)
      break;
    lines.push_back(Text.substr(pos, end - pos));
    EXPECT_EQ(lines.back().find('\n'), std::string::npos) << lines.back();
    pos = end + 2;
  }
  return lines;
}

// The pixels are never looked at. Tests read back only the width and height, through MapWidth and
// MapHeight, to see which image the control loaded.
void WriteMapImage(const std::string &Path, int32_t W, int32_t H) {
  TBitmap b(W, H);
  b.SetPixelFormat(pf24bit);
  b.SaveToFile(Path);
}

// Two meridians and two parallels of three points each, five points of
// known position, zone 60 south on Krassovsky's ellipsoid.
TCalibData SampleCalibration() {
  // The calibration fields start at their defaults: MapFile and Resolution are not set here, and
  // the counters grow from their initial values as lines and points are added.
  TCalibData d;
  // Each entry is a line type (0 for the two meridians, 1 for the two parallels), its degree value
  // and three pixel points along it.
  const struct {
    uint8_t type;
    double value;
    TPoint p[3];
  } lines[] = {{0, 10.123456789012345, {{100, 50}, {104, 400}, {110, 750}}},
               {0, 11.000000000000002, {{900, 50}, {896, 400}, {890, 750}}},
               {1, 49.75, {{50, 100}, {500, 95}, {950, 100}}},
               {1, 49.1e-1 * 10, {{50, 700}, {500, 705}, {950, 700}}}};
  // Post-increment writes each line into the next free slot and leaves NumGratLines equal to the
  // number filled, which is 4.
  for (const auto &l : lines) {
    // The first meridian value carries a full double's worth of digits and the last parallel value
    // is a product rather than a literal. The exact comparison in the round trip therefore fails
    // if the writer drops any bits.
    TGratLine &g = d.GratLines[size_t(d.NumGratLines++)];
    g.LineType = l.type;
    g.Value = l.value;
    g.NumPoints = 3;
    for (int k = 0; k < 3; ++k)
      g.Points[size_t(k)] = l.p[k];
  }
  // Points are given as latitude, longitude, x, y. The four corners of an 800-by-600 pixel box
  // span 0.75 degrees each way, and (500,400) is the centre at 49.5, 10.5.
  const TCalibPoint points[] = {{49.875, 10.125, 100, 100},
                                {49.875, 10.875, 900, 100},
                                {49.125, 10.125, 100, 700},
                                {49.125, 10.875, 900, 700},
                                {49.5, 10.5, 500, 400}};
  for (const TCalibPoint &p : points)
    d.CalibPoints[size_t(d.NumCalibPoints++)] = p;
  d.UTMZone = 60;
  d.UTMSouth = true;
  d.Ellipsoid = gelKrass40;
  // The quote, the angle brackets and the ampersand must be escaped on writing and resolved on
  // reading for the caption to compare equal.
  d.Caption = "Sheet \"7\" <N> & S";
  return d;
}

// Every test gets a control owned by a local component and a fresh temporary folder. Because owner
// is declared before map, it already exists when map is constructed with it.
class MapFiles : public testing::Test {
protected:
  // Error texts quote this name, so every expected message below starts with Component "GM".
  MapFiles() { map->SetName("GM"); }
  TComponent owner{nullptr};
  TGeoMap *map = new TGeoMap(&owner);
  TempFolder dir;
};

// ---- calibration ----

TEST_F(MapFiles, CalibrationRoundTripsUnderEveryModel) {
  // One image serves every model. It is loaded before the calibration data is set, because the
  // corners and the resolution are computed only when an image is present.
  const std::string image = dir / "Sheet7.bmp";
  WriteMapImage(image, 1000, 800);
  // The loop covers every enumerator from cmParabolicIp to cmUndefined, both included, casting
  // each integer back to TCalibModel.
  for (int32_t m = cmParabolicIp; m <= cmUndefined; ++m) {
    SCOPED_TRACE("model " + std::to_string(m));
    // Fresh source and target controls for each model keep state from the previous pass out of the
    // comparison.
    TGeoMap source(&owner), target(&owner);
    source.SetName("Source");
    source.LoadMapImage(image);
    source.SetCalibData(SampleCalibration());
    source.SetCalibModel(TCalibModel(m));
    // Each model gets its own file name, so a failing pass leaves its file apart from the others
    // for inspection.
    const std::string file = dir / ("cal" + std::to_string(m) + ".xml");
    source.SaveCalibration(file, "Sheet");

    // The element is written with the id "Sheet" and looked up as "sheet", so this also checks
    // that id matching ignores case. True means the fit succeeded from the four lines and five
    // points.
    EXPECT_TRUE(target.LoadCalibration(file, "sheet"));
    const TCalibData &a = source.CalibData(), &b = target.CalibData();
    EXPECT_EQ(target.CalibModel(), TCalibModel(m));
    // The source loaded the image by its absolute path, and that absolute path is what comes back
    // in both places.
    EXPECT_EQ(b.MapFile, image);
    EXPECT_EQ(target.MapFileName(), image);
    EXPECT_EQ(b.Caption, a.Caption);
    ASSERT_EQ(b.NumGratLines, 4);
    for (int32_t i = 0; i < 4; ++i) {
      const TGratLine &x = a.GratLines[size_t(i)], &y = b.GratLines[size_t(i)];
      EXPECT_EQ(y.LineType, x.LineType);
      EXPECT_EQ(y.Value, x.Value); // exactly: lines are matched by value
      ASSERT_EQ(y.NumPoints, 3);
      for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(y.Points[size_t(k)], x.Points[size_t(k)]);
    }
    ASSERT_EQ(b.NumCalibPoints, 5);
    for (int32_t k = 0; k < 5; ++k) {
      EXPECT_EQ(b.CalibPoints[size_t(k)].Lat, a.CalibPoints[size_t(k)].Lat);
      EXPECT_EQ(b.CalibPoints[size_t(k)].Long, a.CalibPoints[size_t(k)].Long);
      EXPECT_EQ(b.CalibPoints[size_t(k)].X, a.CalibPoints[size_t(k)].X);
      EXPECT_EQ(b.CalibPoints[size_t(k)].Y, a.CalibPoints[size_t(k)].Y);
    }
    EXPECT_EQ(b.UTMZone, 60);
    EXPECT_TRUE(b.UTMSouth);
    EXPECT_EQ(b.Ellipsoid, gelKrass40);
    // The corners and the resolution as written (5 and 3 decimals).
    for (size_t c = 0; c < 4; ++c) {
      // 5e-6 is half a unit in the fifth decimal, the largest error that rounding to five decimals
      // can add. Likewise 5e-4 below bounds a value rounded to three decimals.
      EXPECT_NEAR(b.Corners[c].Lat, a.Corners[c].Lat, 5e-6);
      EXPECT_NEAR(b.Corners[c].Long, a.Corners[c].Long, 5e-6);
    }
    EXPECT_NEAR(b.Resolution, a.Resolution, 5e-4);
    // The fits agree.
    bool v1 = false, v2 = false;
    // The results must be bit-for-bit equal. That needs the lines and points read back to match
    // the written ones exactly, as checked above. Comparing the validity flags as well makes a
    // model that yields no valid result fail the same way in both controls.
    EXPECT_EQ(target.PixelToLatitude(300, 300, v1), source.PixelToLatitude(300, 300, v2));
    EXPECT_EQ(v1, v2);
  }
}

// With a zero resolution and UTM zone 0, the writer omits the resolution, zone and south lines.
// The ellipsoid is still written by its enumerator name.
TEST_F(MapFiles, ZeroResolutionAndZoneLeaveTheirLinesOut) {
  TCalibData d = SampleCalibration();
  d.UTMZone = 0;
  // Setting only the data, with no image loaded, is what leaves the resolution at 0 here.
  map->SetCalibData(d); // no image: the resolution comes out 0
  map->SetCalibModel(cmEquiRect);
  map->SaveCalibration(dir / "cal.xml", "x");
  const std::string text = ReadAll(dir / "cal.xml");
  EXPECT_EQ(text.find("<resolution>"), std::string::npos);
  EXPECT_EQ(text.find("<utmzone>"), std::string::npos);
  EXPECT_EQ(text.find("<utmsouth>"), std::string::npos);
  EXPECT_NE(text.find("<ellipsoid>gelKrass40</ellipsoid>"), std::string::npos);
  // The first match lies exactly at the declaration's length. So the file opens with the UTF-8
  // declaration, then CR LF, an empty line and a comment.
  EXPECT_EQ(text.find("\r\n\r\n<!--"),
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>").size());
}

// The writer's output is compared with a stored fixture file under ZYR_GEO_TEST_DATA, one line at
// a time.
TEST_F(MapFiles, TheWriterProducesTheFixtureLineByLine) {
  const std::string fixture = std::string(ZYR_GEO_TEST_DATA) + "/calib_fixture.xml";
  TCalibData d;
  d.MapFile = "Maps/Alps.BMP";
  d.Caption = "Alps \"north\" <1:50000> & more";
  // The corners are four latitude/longitude pairs, and the first and last share latitude 47.5.
  d.Corners = {TLatLong{47.5, 8.25}, TLatLong{46.75, 8.25}, TLatLong{46.75, 9.5},
               TLatLong{47.5, 9.5}};
  // Four decimals in memory against three on disk: it reads back as 12.346, as checked further
  // down.
  d.Resolution = 12.3456;
  d.UTMZone = 32;
  d.Ellipsoid = gelKrass40;
  d.NumGratLines = 2;
  d.GratLines[0].LineType = 0;
  d.GratLines[0].Value = 8.5;
  d.GratLines[0].NumPoints = 3;
  d.GratLines[0].Points = {TPoint(10, 20), TPoint(12, 400), TPoint(15, 780)};
  d.GratLines[1].LineType = 1;
  d.GratLines[1].Value = 47.125;
  d.GratLines[1].NumPoints = 3;
  d.GratLines[1].Points = {TPoint(5, 100), TPoint(500, 98), TPoint(995, 101)};
  d.NumCalibPoints = 2;
  d.CalibPoints[0] = TCalibPoint{47.5, 8.25, 0, 0};
  d.CalibPoints[1] = TCalibPoint{46.75, 9.5, 1000, 800};
  {
    // The inner scope ends the TextFile's life before the file is read back.
    TextFile f(dir / "out.xml");
    f.Rewrite();
    // true is passed here and for the first element in TwoCalibrations, and false for the second
    // element written into the same file.
    WriteCalibDataToOpenXMLFile(f, true, "fixture", cmEquiRect, d);
    f.Close();
  }
  // Both sides are split at CR LF, so a bare LF in either file fails. A mismatch names the 1-based
  // line where it occurs.
  const std::vector<std::string> expected = CrLfLines(ReadAll(fixture));
  const std::vector<std::string> written = CrLfLines(ReadAll(dir / "out.xml"));
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;

  // Read back beside its image: the caption's entities resolved, the map
  // name's case and relative form kept. With one line of each kind the
  // graticule fit fails, which is the result.
  fs::create_directories(dir / "Maps");
  // The image is created under the relative name stored in the fixture, inside a Maps folder
  // beside the copied calibration, so the loader can find it next to that file.
  WriteMapImage(dir / "Maps/Alps.BMP", 40, 30);
  fs::copy_file(fixture, dir / "fixture.xml");
  // The fixture is loaded from its copy in the temporary folder, not from the data folder, so that
  // the relative name resolves to the image just written.
  EXPECT_FALSE(map->LoadCalibration(dir / "fixture.xml", ""));
  EXPECT_EQ(map->CalibModel(), cmEquiRect);
  EXPECT_EQ(map->CalibData().Caption, d.Caption);
  EXPECT_EQ(map->CalibData().MapFile, "Maps/Alps.BMP");
  EXPECT_EQ(map->MapFileName(), "Maps/Alps.BMP");
  EXPECT_EQ(map->MapWidth(), 40);
  // 12.3456 was written with three decimals and reads back as 12.346.
  EXPECT_EQ(map->CalibData().Resolution, 12.346);
  EXPECT_EQ(map->CalibData().Corners[2].Long, 9.5);
  EXPECT_EQ(map->CalibData().UTMZone, 32);
  // The data above never set UTMSouth, so it reads back as false.
  EXPECT_FALSE(map->CalibData().UTMSouth);
  EXPECT_EQ(map->CalibData().GratLines[1].Points[2], TPoint(995, 101));
}

// Two calibration elements "a" (biquadratic, no lines) and "b" (equirect).
std::string TwoCalibrations(const std::string &Path) {
  // Both elements go into one file: the first with the first flag true, the second with it false.
  TextFile f(Path);
  f.Rewrite();
  TCalibData a = SampleCalibration();
  a.Caption = "first";
  // Without graticule lines, the fit of element "a" fails when it is loaded.
  a.NumGratLines = 0;
  TCalibData b = SampleCalibration();
  b.Caption = "second";
  b.MapFile = "Other.BMP";
  // Element "a" gets the biquadratic model and keeps whatever map name SampleCalibration leaves.
  // Element "b" names Other.BMP, a relative name resolved beside the file.
  WriteCalibDataToOpenXMLFile(f, true, "a", cmBiquadraticPn, a);
  WriteCalibDataToOpenXMLFile(f, false, "b", cmEquiRect, b);
  f.Close();
  return Path;
}

// Picks elements by id regardless of case, and checks what happens when the id is unknown or empty
// and when the file is missing.
TEST_F(MapFiles, TheIdSelectsTheElementWithoutRegardToCase) {
  const std::string file = TwoCalibrations(dir / "two.xml");
  WriteMapImage(dir / "Other.BMP", 20, 10);
  // "B" finds the element written as "b".
  EXPECT_TRUE(map->LoadCalibration(file, "B"));
  EXPECT_EQ(map->CalibModel(), cmEquiRect);
  EXPECT_EQ(map->CalibData().Caption, "second");
  EXPECT_EQ(map->CalibData().MapFile, "Other.BMP");

  // An unknown id gives false and leaves the model, caption, map name and lines of the earlier
  // load in place.
  EXPECT_FALSE(map->LoadCalibration(file, "c"));
  EXPECT_EQ(map->CalibModel(), cmEquiRect);
  EXPECT_EQ(map->CalibData().Caption, "second");
  EXPECT_EQ(map->CalibData().MapFile, "Other.BMP");
  EXPECT_EQ(map->CalibData().NumGratLines, 4);

  // An empty id takes the first; its fit fails without lines.
  EXPECT_FALSE(map->LoadCalibration(file, ""));
  // Even though the fit failed, the first element's model and data were taken.
  EXPECT_EQ(map->CalibModel(), cmBiquadraticPn);
  EXPECT_EQ(map->CalibData().Caption, "first");
  EXPECT_EQ(map->CalibData().NumGratLines, 0);

  // Neither a missing file nor a folder path (the folder plus an empty name) throws; both just
  // give false.
  EXPECT_FALSE(map->LoadCalibration(dir / "missing.xml", ""));
  EXPECT_FALSE(map->LoadCalibration(dir / "", ""));
}

// A calibration element around Body, its lines ended by LF alone.
std::string Element(const std::string &Body, const std::string &Caption = "hand",
                    const std::string &Model = "equirect") {
  // The element has no map attribute and uses LF endings only. The id "h" lets loads by "H" or by
  // an empty id find it.
  return "<geomap sig=\"ZyrKitSet\" id=\"h\" model=\"" + Model + "\" caption=\"" + Caption +
         "\">\n" + Body + "</geomap>\n";
}

// Two meridians and two parallels of three points (Meridian with a capital
// M), in decimal commas and exponents.
const std::string kGoodLines =
    "<calline type=\"Meridian\" value=\"1.0e1\" npoints=\"3\">\n[100,0] [100,400] [100,800] \n"
    "</calline>\n"
    "<calline type=\"meridian\" value=\"11,5\" npoints=\"3\">\n[900,0] [900,400] [900,800] \n"
    "</calline>\n"
    "<calline type=\"PARALLEL\" value=\"5E+1\" npoints=\"3\">\n[0,100] [500,100] [1000,100] \n"
    "</calline>\n"
    "<calline type=\"parallel\" value=\"49\" npoints=\"3\">\n[0,700] [500,700] [1000,700] \n"
    "</calline>\n";

// A tolerant reader: type names in any case, decimal commas, exponents, a surplus corner group, an
// unknown ellipsoid and a graticule line that is too short.
TEST_F(MapFiles, HandWrittenFilesWithLineFeedsCommasAndExponentsAreRead) {
  const std::string file = dir / "hand.xml";
  WriteAll(file, Element(kGoodLines +
                         "<calline type=\"parallel\" value=\"48\" npoints=\"2\">\n[0,1] [5,1] \n"
                         "</calline>\n"
                         "<corners>[1e1,2] [3,4] [5,6] [7,8] [9,10] </corners>\n"
                         "<ellipsoid>gelNoSuch</ellipsoid>\n"
                         "<utmzone>59</utmzone><utmsouth>True</utmsouth>\n"
                         "<calquads npoints=\"1\">[49.5,1e1,3,4] </calquads>\n"));
  // The model is set beforehand so the check below shows the file's equirect model replacing it.
  map->SetCalibModel(cmConicConformal);
  // "H" matches id="h".
  ASSERT_TRUE(map->LoadCalibration(file, "H"));
  const TCalibData &d = map->CalibData();
  EXPECT_EQ(map->CalibModel(), cmEquiRect);
  // Its npoints and its count of groups agree, so this is not a mismatch error; a line of two
  // points is simply not taken.
  ASSERT_EQ(d.NumGratLines, 4); // the line of two points was dropped
  EXPECT_EQ(d.GratLines[0].LineType, 0);
  EXPECT_EQ(d.GratLines[0].Value, 10.0);
  EXPECT_EQ(d.GratLines[1].Value, 11.5);
  EXPECT_EQ(d.GratLines[2].LineType, 1);
  EXPECT_EQ(d.GratLines[2].Value, 50.0);
  // The first corner group reads as latitude 10 (from 1e1) and longitude 2. The fourth group,
  // [7,8], gives longitude 8.
  EXPECT_EQ(d.Corners[0].Lat, 10.0);
  EXPECT_EQ(d.Corners[3].Long, 8.0); // the fifth group is ignored
  // The unknown ellipsoid name gelNoSuch falls back to gelWGS84.
  EXPECT_EQ(d.Ellipsoid, gelWGS84);
  EXPECT_EQ(d.UTMZone, 59);
  EXPECT_TRUE(d.UTMSouth);
  ASSERT_EQ(d.NumCalibPoints, 1);
  EXPECT_EQ(d.CalibPoints[0].Long, 10.0);
  EXPECT_EQ(d.CalibPoints[0].Y, 4);

  // The same from a stream.
  TGeoMap other(&owner);
  // The same text is fed through an in-memory stream, with no file name, to the stream form of the
  // reader.
  TMemoryStream s;
  const std::string text = ReadAll(file);
  s.Write(text.data(), int64_t(text.size()));
  // The stream is rewound so the read starts at the first byte written, not at the end left by
  // Write.
  s.Seek(0, soBeginning);
  EXPECT_TRUE(other.ReadCalibFromOpenXMLFile(false, nullptr, "", &s));
  EXPECT_EQ(other.CalibData().NumGratLines, 4);
  EXPECT_EQ(other.CalibData().UTMZone, 59);
  // With the first argument true and the stream not rewound, the call gives false.
  EXPECT_FALSE(other.ReadCalibFromOpenXMLFile(true, nullptr, "", &s));
}

// Shows that each kind of malformed content throws EZYRGeoMapError with an exact message, and that
// the calibration loaded before stays in force.
TEST_F(MapFiles, MalformedElementsRaiseAndLeaveTheCalibrationAsItWas) {
  const std::string good = dir / "good.xml";
  // Under interpolation between the lines: latitude 49.5 halfway down.
  WriteAll(good, Element(kGoodLines, "kept", "ParabolicIP "));
  // The model attribute "ParabolicIP " has a trailing space and mixed case, and is still read as
  // cmParabolicIp.
  ASSERT_TRUE(map->LoadCalibration(good, ""));
  bool valid = false;
  // At y=400 the point lies halfway between the parallels at y=100 (value 50) and y=700 (value
  // 49): 50 - 300/600 = 49.5.
  const double lat = map->PixelToLatitude(500, 400, valid);
  ASSERT_TRUE(valid);
  ASSERT_EQ(map->CalibModel(), cmParabolicIp);
  EXPECT_NEAR(lat, 49.5, 1e-9);

  const std::string prefix = "Component \"GM\": ";
  // Raised when a line's or a point list's npoints differs from the number of bracketed groups
  // that follow it.
  const std::string mismatch =
      prefix + "specified number of calibration points and actual number does not match";
  const std::string limits =
      prefix + "calibration file exceeds 25 lines, 10 points per line or 200 points";
  // Each body below is added after the four good lines, so 26 extra lines make 30 in all, above
  // the limit of 25.
  std::string manyLines, elevenPoints = "<calline type=\"meridian\" value=\"1\" npoints=\"11\">";
  for (int i = 0; i < 26; ++i)
    manyLines += "<calline type=\"meridian\" value=\"" + std::to_string(i) +
                 "\" npoints=\"3\">[1,1] [1,2] [1,3] </calline>\n";
  // Eleven groups against a stated npoints of 11: the count agrees, and only the limit of 10
  // points per line is broken.
  for (int i = 0; i < 11; ++i)
    elevenPoints += "[1," + std::to_string(i) + "] ";
  elevenPoints += "</calline>\n";
  // 201 points, one more than the limit of 200.
  std::string manyPoints = "<calquads npoints=\"201\">";
  for (int i = 0; i < 201; ++i)
    manyPoints += "[1.5,2.5," + std::to_string(i) + ",0] ";
  manyPoints += "</calquads>\n";
  const struct {
    std::string body, message;
  } cases[] = {
      {"<calline type=\"meridian\" value=\"1\" npoints=\"3\">[1,1] [2,2] </calline>\n", mismatch},
      {"<calquads npoints=\"2\">[1,2,3,4] </calquads>\n", mismatch},
      {"<calline type=\"meridian\" value=\"1\" npoints=\"2147483648\">[1,1] [2,2] </calline>\n",
       prefix + "invalid number \"2147483648\" in element calline"},
      {"<calline type=\"equator\" value=\"1\" npoints=\"3\">[1,1] [2,2] [3,3]</calline>\n",
       prefix + "invalid type of graticule line: type=\"equator\""},
      {manyLines, limits},
      {elevenPoints, limits},
      {manyPoints, limits},
  };
  // Each pass writes a file with the caption "changed". Any partial takeover of the bad element
  // would then show in the caption, the counts or the fit.
  for (const auto &k : cases) {
    const std::string bad = dir / "bad.xml";
    // 2147483648 is one above the largest 32-bit int, so it is rejected as a number rather than
    // counted.
    WriteAll(bad, Element(kGoodLines + k.body, "changed"));
    try {
      map->LoadCalibration(bad, "");
      ADD_FAILURE() << "no error for " << k.body.substr(0, 60);
    } catch (const EZYRGeoMapError &e) {
      // The whole message is compared, including the prefix.
      EXPECT_EQ(e.Message(), k.message);
    }
    // After every error the model, caption, counts and fitted latitude are those of the good file,
    // which had no calibration points.
    EXPECT_EQ(map->CalibModel(), cmParabolicIp);
    EXPECT_EQ(map->CalibData().Caption, "kept");
    EXPECT_EQ(map->CalibData().NumGratLines, 4);
    EXPECT_EQ(map->CalibData().NumCalibPoints, 0);
    EXPECT_EQ(map->PixelToLatitude(500, 400, valid), lat);
    EXPECT_TRUE(valid);
  }
}

// Checks how a relative map name is resolved and kept: beside the calibration file first, the same
// after saving and moving the folder, and redirected by the host.
TEST_F(MapFiles, ARelativeMapNameIsLookedForBesideTheCalibrationFirstAndKept) {
  fs::create_directories(dir / "maps");
  WriteMapImage(dir / "maps/Sheet.BMP", 300, 200);
  const std::string file = dir / "maps/cal.xml";
  WriteAll(file, "<geomap sig=\"ZyrKitSet\" id=\"x\" map=\"Sheet.BMP\">\n</geomap>\n");
  // The image is found next to cal.xml in the maps folder. The name is stored as written, but the
  // width shows the image was read.
  EXPECT_FALSE(map->LoadCalibration(file, "")); // no lines to fit
  EXPECT_EQ(map->CalibData().MapFile, "Sheet.BMP");
  EXPECT_EQ(map->MapFileName(), "Sheet.BMP");
  EXPECT_EQ(map->MapWidth(), 300);

  // Saved again and the folder moved: the name is still the relative one,
  // and the image is found beside the moved file.
  map->SaveCalibration(dir / "maps/again.xml", "x");
  // The relative name is written back unchanged, not widened to a full path.
  EXPECT_NE(ReadAll(dir / "maps/again.xml").find(" map=\"Sheet.BMP\" "), std::string::npos);
  // The folder is moved with both files inside, so only the lookup beside the calibration can
  // still find the image.
  fs::rename(dir / "maps", dir / "moved");
  TGeoMap other(&owner);
  // A new control loads from the moved folder, and the width of 300 shows the image was found
  // there.
  EXPECT_FALSE(other.LoadCalibration(dir / "moved/again.xml", ""));
  EXPECT_EQ(other.MapWidth(), 300);
  EXPECT_EQ(other.MapFileName(), "Sheet.BMP");
  // The folder is moved back so the later writes to the old path succeed.
  fs::rename(dir / "moved", dir / "maps");

  // The host may still redirect the name.
  WriteAll(file, "<geomap sig=\"ZyrKitSet\" id=\"x\" map=\"sheet.bmp\">\n</geomap>\n");
  // The handler below replaces the requested name with this image's path, and the width of 120
  // shows that the replacement was loaded.
  WriteMapImage(dir / "other.bmp", 120, 90);
  // The handler takes the name by reference and overwrites it with the path of other.bmp.
  map->OnMapImageRequest = [&](TObject *, std::string &name) { name = dir / "other.bmp"; };
  map->LoadCalibration(file, "");
  EXPECT_EQ(map->MapWidth(), 120);
  // Cleared so that no later load calls back into a lambda that refers to the test's locals.
  map->OnMapImageRequest = nullptr;
}

// A calibration whose map image was moved away (or is a folder) is taken
// without a map: the control shows its empty message, and the calibration
// still names the image, also when it is saved again.
TEST_F(MapFiles, ACalibrationWhoseImageIsMissingLoadsWithoutAMap) {
  // A folder named like an image, so that one pass points the map name at something that is not a
  // file.
  fs::create_directories(dir / "maps/Dir.bmp");
  WriteMapImage(dir / "maps/Sheet.BMP", 300, 200);
  const std::string good = dir / "maps/good.xml";
  WriteAll(good, "<geomap sig=\"ZyrKitSet\" id=\"x\" model=\"parabolicip\" map=\"Sheet.BMP\" "
                 "caption=\"earlier\">\n" +
                     kGoodLines + "</geomap>\n");
  // In each pass the good file is loaded first and must give width 300. That proves the later
  // missing image is what clears the map.
  for (const std::string image : {"sheet.bmp", "Dir.bmp"}) {
    SCOPED_TRACE(image);
    ASSERT_TRUE(map->LoadCalibration(good, ""));
    ASSERT_EQ(map->MapWidth(), 300);
    const std::string file = dir / "maps/moved.xml";
    // The points give longitude 2 at x=0 and 3 at x=10, and latitude 1 at y=0 and 2 at y=10, which
    // is enough for an equirect fit without lines.
    WriteAll(file, "<geomap sig=\"ZyrKitSet\" id=\"x\" model=\"equirect\" map=\"" + image +
                       "\" caption=\"moved\">\n" + kGoodLines +
                       "<calquads npoints=\"3\">[1,2,0,0] [1,3,10,0] [2,2,0,10] </calquads>\n"
                       "</geomap>\n");
    // The load must neither throw nor fail: the calibration is taken even though no image could be
    // loaded.
    ASSERT_NO_THROW(EXPECT_TRUE(map->LoadCalibration(file, "")));
    EXPECT_EQ(map->CalibModel(), cmEquiRect);
    EXPECT_EQ(map->CalibData().Caption, "moved");
    EXPECT_EQ(map->CalibData().NumCalibPoints, 3);
    // The calibration keeps the name it was given, while MapFileName stays empty and the size
    // stays 0 by 0.
    EXPECT_EQ(map->CalibData().MapFile, image); // which image is missing
    EXPECT_EQ(map->MapFileName(), "");
    EXPECT_EQ(map->MapWidth(), 0);
    EXPECT_EQ(map->MapHeight(), 0);
    bool valid = false;
    // Pixel (0,10) lies on the column x=0, where longitude is 2.
    EXPECT_NEAR(map->PixelToLongitude(0, 10, valid), 2, 1e-9);
    EXPECT_TRUE(valid);
    // What the control shows: the background and its empty message.
    map->SetBounds(0, 0, 300, 120);
    map->SetColorFrame(clBlue);
    map->SetEmptyMsg("GeoMap: empty");
    FlushPaint(map);
    // Counts blue pixels in a 140-by-20 area. More than 20 is enough, which leaves room for
    // differences in text rendering.
    int blue = 0;
    for (int32_t y = 10; y < 30; ++y)
      for (int32_t x = 10; x < 150; ++x)
        blue += ControlPixel(map, x, y) == clBlue ? 1 : 0;
    EXPECT_GT(blue, 20);
    // A picture of the control is saved only when the environment variable names a folder.
    if (const char *shots = std::getenv("ZYR_SNAPSHOT_DIR")) {
      TBitmap shot;
      ControlImage(map, shot);
      shot.SaveToFile(std::string(shots) + "/geomap_missing_image.png");
    }
    // Saved without its map, it still names the image; back in place, the
    // image loads with it.
    map->SaveCalibration(dir / "maps/saved.xml", "x");
    // The saved file still carries the missing image's name as the map attribute.
    EXPECT_NE(ReadAll(dir / "maps/saved.xml").find(" map=\"" + image + "\" "), std::string::npos);
  }
  // After the loop, both names are made to lead to the 300-by-200 image: the file is renamed to
  // the lower-case name, and the folder is swapped for a copy of the image.
  fs::rename(dir / "maps/Sheet.BMP", dir / "maps/sheet.bmp");
  fs::remove(dir / "maps/Dir.bmp");
  fs::copy_file(dir / "maps/sheet.bmp", dir / "maps/Dir.bmp");
  TGeoMap other(&owner);
  // saved.xml was last written in the "Dir.bmp" pass, so this load finds the copied image, and the
  // three points come back with it.
  other.LoadCalibration(dir / "maps/saved.xml", "");
  EXPECT_EQ(other.MapWidth(), 300);
  EXPECT_EQ(other.CalibData().NumCalibPoints, 3);
}

// Checks that a load which is refused leaves everything the control showed exactly as it was.
TEST_F(MapFiles, ACalibrationThatIsNotTakenLeavesTheControlAsItWas) {
  fs::create_directories(dir / "maps/Dir.bmp");
  WriteMapImage(dir / "maps/Sheet.BMP", 300, 200);
  WriteAll(dir / "maps/Broken.bmp", "BM not really");
  const std::string good = dir / "maps/good.xml";
  WriteAll(good, "<geomap sig=\"ZyrKitSet\" id=\"x\" model=\"parabolicip\" map=\"Sheet.BMP\" "
                 "caption=\"kept\">\n" +
                     kGoodLines + "</geomap>\n");
  ASSERT_TRUE(map->LoadCalibration(good, ""));
  // Moves the view away from its starting pan, so that any reset during a refused load would
  // change Pan().
  map->CenterOnMapPixel(TPoint(300, 200));
  const TPoint pan = map->Pan();
  const std::string prefix = "Component \"GM\": ";
  // All three points share latitude 1 and lie on the row y=0, so latitude cannot be related to y.
  const std::string collinear =
      "<calquads npoints=\"3\">[1,2,0,0] [1,3,10,0] [1,4,20,0] </calquads>\n";
  const struct {
    std::string opening, body, message;
  } cases[] = {
      // An image that cannot be read: the calibration is refused.
      {"map=\"Broken.bmp\"", "", "Cannot use map image \"" + dir / "maps/Broken.bmp\": "},
      // A quoted value left open in the opening line.
      {"model=\"equirect map=\"Sheet.BMP\" caption=\"changed\"", "",
       "the opening tag of element geomap leaves a quoted value open"},
      // Points that cannot determine the model, after the image was read.
      {"map=\"Sheet.BMP\"", collinear,
       "the calibration points do not determine the equirectangular calibration"},
  };
  // Each case is checked on prefix plus message, because the image error continues with a reason
  // after the colon.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.opening);
    const std::string bad = dir / "maps/bad.xml";
    // The fixed part already holds model="equirect". In the second case the extra attributes bring
    // an odd number of quotes, so the last value stays open.
    WriteAll(bad, "<geomap sig=\"ZyrKitSet\" id=\"x\" model=\"equirect\" " + c.opening +
                      " caption=\"changed\">\n" + kGoodLines + c.body + "</geomap>\n");
    try {
      map->LoadCalibration(bad, "");
      ADD_FAILURE() << "no error";
    } catch (const EZYRGeoMapError &e) {
      // Only the start of the message is compared, as long as the prefix and the expected text.
      EXPECT_EQ(e.Message().substr(0, prefix.size() + c.message.size()), prefix + c.message);
    }
    // After each refused load the model, data, image, size, pan and fit are those of the good
    // file.
    EXPECT_EQ(map->CalibModel(), cmParabolicIp);
    EXPECT_EQ(map->CalibData().Caption, "kept");
    EXPECT_EQ(map->CalibData().MapFile, "Sheet.BMP");
    EXPECT_EQ(map->MapFileName(), "Sheet.BMP");
    EXPECT_EQ(map->MapWidth(), 300);
    EXPECT_EQ(map->MapHeight(), 200);
    EXPECT_EQ(map->Pan(), pan);
    bool valid = false;
    EXPECT_NEAR(map->PixelToLatitude(500, 400, valid), 49.5, 1e-9);
    EXPECT_TRUE(valid);
  }
}

// ---- landmarks ----

TEST_F(MapFiles, LandmarksRoundTripWithKindsStylesAndDates) {
  // The edited caption becomes the default, and landmarks added afterwards carry it, as the checks
  // on TextProps show.
  TLMTextProperties caption = map->DefaultCaption();
  caption.CapText = "Hut \"Alpha\" <2> & co";
  caption.CapFontStyle = TFontStyles{fsItalic, fsStrikeOut};
  caption.CapDir = -30;
  caption.CapFgColor = 0x123456;
  map->SetDefaultCaption(caption);
  // The stamp is written as fourteen digits: year, month, day, hour, minute and second.
  const double stamp = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
  // The arguments are element, class, latitude, longitude, altitude, id, date, user tag,
  // foreground, background, size, transparency, direction and length, going by the fields checked
  // below.
  map->AddLandmark(0, 3, 47.123456789, -8.5e-7, 1234.5, "first", stamp, -7, 0x0000FF,
                   TColor(0x80FF00FF), 9, true, 45, 30);
  map->AddLandmark(9, 255, -33.9, 151.2, 0, "Ümlaut", 0, 0, 0, 0, 4, false, 0, 0);
  map->SaveLandmarks(dir / "lm.xml", "Marks");
  const std::string text = ReadAll(dir / "lm.xml");
  // The attributes are searched with their surrounding spaces, so each match is a whole attribute
  // value.
  EXPECT_NE(text.find(" date=\"20240305140709\" "), std::string::npos);
  EXPECT_NE(text.find(" element=\"Plus\" "), std::string::npos);
  EXPECT_NE(text.find(" element=\"User-Defined\" "), std::string::npos);
  // Font styles are written as 0/1 digits. Italic plus strike-out gives 0101, so italic is the
  // second digit and strike-out the fourth.
  EXPECT_NE(text.find(" capfst=\"0101\" "), std::string::npos);
  // The background colour keeps its top byte, written as eight hex digits.
  EXPECT_NE(text.find(" colorbg=\"80FF00FF\" "), std::string::npos);
  // The id is written as raw UTF-8 bytes, not as a character reference.
  EXPECT_NE(text.find(" id=\"\xC3\x9Cmlaut\" "), std::string::npos); // UTF-8 on disk

  TGeoMap other(&owner);
  // The collection was saved as "Marks" and is found as "marks".
  ASSERT_TRUE(other.LoadLandmarks(dir / "lm.xml", "marks"));
  ASSERT_EQ(other.NumLandmarks(), 2);
  // Landmarks come back in the order they were added.
  const TLandMark &a = other.LandMarks()[0], &b = other.LandMarks()[1];
  EXPECT_EQ(a.Lat, 47.123456789);
  EXPECT_EQ(a.Long, -8.5e-7);
  EXPECT_EQ(a.Alti, 1234.5);
  EXPECT_EQ(a.Class, 3);
  EXPECT_EQ(a.UserTag, -7);
  EXPECT_EQ(a.Element, 0);
  EXPECT_EQ(a.Size, 9);
  EXPECT_EQ(a.ColorFg, TColor(0x0000FF));
  EXPECT_EQ(a.ColorBg, TColor(0x80FF00FF));
  EXPECT_TRUE(a.Transp);
  EXPECT_EQ(a.Dir, 45);
  EXPECT_EQ(a.Leng, 30);
  EXPECT_EQ(a.ID, "first");
  // Exact equality: the stamp is whole seconds, and that survives the fourteen-digit form.
  EXPECT_EQ(a.Date, stamp);
  EXPECT_EQ(a.TextProps.CapText, caption.CapText);
  EXPECT_EQ(a.TextProps.CapFontName, "MS Sans Serif");
  EXPECT_EQ(a.TextProps.CapFontStyle, (TFontStyles{fsItalic, fsStrikeOut}));
  EXPECT_EQ(a.TextProps.CapFgColor, TColor(0x123456));
  EXPECT_EQ(a.TextProps.CapDir, -30);
  // CapDy, CapHAlign and CapTransp were never edited, so they come back with the values the
  // default caption had.
  EXPECT_EQ(a.TextProps.CapDy, 8);
  EXPECT_EQ(a.TextProps.CapHAlign, 2);
  EXPECT_TRUE(a.TextProps.CapTransp);
  EXPECT_EQ(b.Element, 9);
  EXPECT_EQ(b.Class, 255);
  EXPECT_EQ(b.ID, "Ümlaut");
  EXPECT_EQ(b.Date, 0.0);
}

// Checks what a lenient landmark reader accepts and what it turns into defaults.
TEST_F(MapFiles, LandmarkAttributesAreReadLeniently) {
  const std::string file = dir / "lm.xml";
  // The first element has an upper-case attribute name, a decimal comma, a $-hex colour, a
  // non-standard true, a style string of two digits, a date with dashes and an 18-character id.
  WriteAll(file,
           "<gmlandmarks sig=\"ZyrKitSet\" id=\"one\">\n"
           "<landmark LAT=\"1,5\" element=\"Star\" colorfg=\"$FF\" transp=\"isTrue\" "
           "capfst=\"01\" date=\"2024-03-05\" id=\"0123456789ABCDEFGH\" />\n"
           "<landmark element=\"arrowto\" date=\"20240231120000\" />\n"
           "<landmark />\n"
           "</gmlandmarks>\n"
           "<gmlandmarks sig=\"ZyrKitSet\" id=\"two\">\n"
           "<landmark element=\"Circle\" />\n"
           "</gmlandmarks>\n");
  // Shows that a failed load keeps this landmark, and that a successful load replaces it.
  map->AddLandmark(1, 0, 0, 0, 0, "old", 0, 0, 0, 0, 1, false, 0, 0);
  // An unknown id gives false and leaves the list alone.
  EXPECT_FALSE(map->LoadLandmarks(file, "three"));
  EXPECT_EQ(map->NumLandmarks(), 1);
  bool fired = false;
  // The handler only records that it was called. Loading must not report landmark actions.
  map->OnLandMarkAction = [&](TObject *, bool &, TLandMarkAction, const TLandMark &) {
    fired = true;
  };
  // An empty id takes the first element, whose three landmarks replace the one already there.
  ASSERT_TRUE(map->LoadLandmarks(file, ""));
  EXPECT_FALSE(fired);
  // Even the bare <landmark /> gives a landmark, filled with defaults.
  ASSERT_EQ(map->NumLandmarks(), 3);
  const TLandMark &a = map->LandMarks()[0];
  EXPECT_EQ(a.Lat, 1.5);
  EXPECT_EQ(a.Element, 8); // an unknown kind reads as a cross
  EXPECT_EQ(a.ColorFg, TColor(0xFF));
  EXPECT_TRUE(a.Transp);
  EXPECT_EQ(a.TextProps.CapFontStyle, TFontStyles{fsItalic});
  EXPECT_EQ(a.Date, 0.0); // not in the columns' form
  // Only the first 15 characters of the 18-character id are kept.
  EXPECT_EQ(a.ID, "0123456789ABCDE");
  EXPECT_EQ(map->LandMarks()[1].Element, 5);
  EXPECT_EQ(map->LandMarks()[1].Date, 0.0); // no 31 February
  EXPECT_EQ(map->LandMarks()[2].Element, 8);
  EXPECT_EQ(map->LandMarks()[2].ID, "");

  // Loading "TWO" finds "two" and again replaces the list, this time with one landmark.
  ASSERT_TRUE(map->LoadLandmarks(file, "TWO"));
  ASSERT_EQ(map->NumLandmarks(), 1);
  EXPECT_EQ(map->LandMarks()[0].Element, 3);
}

// Date round trips at the edges: a value before the epoch with a negative time part, a whole day
// with zero time, and the last second of the largest year.
TEST_F(MapFiles, DatesBeforeTheEpochAndAtMidnightRoundTrip) {
  // The first value subtracts a time of day from a date, giving a stamp whose time part is
  // negative.
  for (double stamp : {EncodeDate(1850, 7, 1) - EncodeTime(6, 30, 15, 0),
                       EncodeDate(2000, 1, 1), EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 0)}) {
    // -1 clears the list, so each pass saves exactly one landmark.
    map->RemoveLandmark(-1, 0, 0);
    map->AddLandmark(1, 0, 0, 0, 0, "d", stamp, 0, 0, 0, 1, false, 0, 0);
    map->SaveLandmarks(dir / "d.xml", "");
    TGeoMap other(&owner);
    ASSERT_TRUE(other.LoadLandmarks(dir / "d.xml", ""));
    // 1e-9 of a day is well under a second, so the seconds must match. The message prints the
    // stamp in readable form when the check fails.
    EXPECT_NEAR(other.LandMarks()[0].Date, stamp, 1e-9) << FormatDateTime("yyyy-mm-dd hh:nn:ss", stamp);
  }
}

} // namespace

namespace {

// ---- numbers that do not read ----

TEST_F(MapFiles, UnreadableOrOutOfRangeNumbersRefuseTheCalibration) {
  // The image gives the equirect calibration a map of 1000 by 800 pixels.
  WriteMapImage(dir / "Sheet.BMP", 1000, 800);
  const std::string good = dir / "good.xml";
  // Latitude runs from 48.5 at y=0 to 47.5 at y=800, so y=400 gives 48.0. Longitude runs from 11
  // at x=0 to 12 at x=1000.
  const std::string points =
      "<calquads npoints=\"3\">[48.5,11,0,0] [48.5,12,1000,0] [47.5,11,0,800] </calquads>\n";
  WriteAll(good, Element(points, "kept"));
  // With no graticule lines the call gives false, yet the points are taken and the fit below is
  // valid.
  ASSERT_FALSE(map->LoadCalibration(good, "")); // no graticule: false, yet taken
  bool valid = false;
  const double lat = map->PixelToLatitude(500, 400, valid);
  ASSERT_TRUE(valid);
  ASSERT_NEAR(lat, 48.0, 1e-9);
  // Each case holds one bad number, the element expected in the message, and the model it is read
  // under.
  const struct {
    std::string body, element, model;
  } cases[] = {
      {"<calquads npoints=\"1\">[nan,11,3,4] </calquads>\n", "calquads", "equirect"},
      {"<calquads npoints=\"1\">[x12,11,3,4] </calquads>\n", "calquads", "equirect"},
      {"<calquads npoints=\"1\">[1e999,11,3,4] </calquads>\n", "calquads", "equirect"},
      {"<calquads npoints=\"1\">[95,11,3,4] </calquads>\n", "calquads", "equirect"},
      {"<calquads npoints=\"1\">[48,400,3,4] </calquads>\n", "calquads", "equirect"},
      {"<calquads npoints=\"1\">[48,11,3.5,4] </calquads>\n", "calquads", "equirect"},
      {"<calquads npoints=\"1\">[48,11,3,99999999999] </calquads>\n", "calquads", "equirect"},
      {"<calquads npoints=\"1\">[48,11,3] </calquads>\n", "calquads", "equirect"},
      {"<calquads npoints=\"1\">[48,11,3,4,5] </calquads>\n", "calquads", "equirect"},
      {"<calquads npoints=\"1\">[48,inf,3,4] </calquads>\n", "calquads", "utm"},
      {"<calquads npoints=\"x\">[48,11,3,4] </calquads>\n", "calquads", "equirect"},
      {"<calline type=\"parallel\" value=\"nan\" npoints=\"3\">[0,1] [5,1] [9,1] </calline>\n",
       "calline", "equirect"},
      {"<calline type=\"parallel\" value=\"91\" npoints=\"3\">[0,1] [5,1] [9,1] </calline>\n",
       "calline", "equirect"},
      {"<calline type=\"meridian\" value=\"1\" npoints=\"3\">[0,1] [5,x] [9,1] </calline>\n",
       "calline", "equirect"},
      {"<corners>[nan,1] </corners>\n", "corners", "equirect"},
      {"<resolution>-5</resolution>\n", "resolution", "equirect"},
      {"<resolution>12m</resolution>\n", "resolution", "equirect"},
      {"<utmzone>77</utmzone>\n", "utmzone", "equirect"},
      {"<utmzone>0</utmzone>\n", "utmzone", "utm"},
      {"<utmzone>3x</utmzone>\n", "utmzone", "utm"},
  };
  // Every bad number must throw with the invalid-number message naming the element. The good
  // calibration's caption, points and fit stay unchanged.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.body);
    const std::string bad = dir / "bad.xml";
    // The bad body follows the three good points, so a file that was only partly read would show
    // up in the point count.
    WriteAll(bad, "<geomap sig=\"ZyrKitSet\" id=\"h\" model=\"" + c.model +
                      "\" map=\"Sheet.BMP\" caption=\"changed\">\n" + points + c.body +
                      "</geomap>\n");
    std::string message;
    try {
      // Any other exception escapes and fails the test. A load that does not throw leaves the
      // message empty, and the checks below then fail.
      map->LoadCalibration(bad, "");
    } catch (const EZYRGeoMapError &e) {
      message = e.Message();
    }
    // rfind with position 0 only finds a match at the start, so this checks a prefix.
    EXPECT_EQ(message.rfind("Component \"GM\": invalid number \"", 0), 0u) << message;
    EXPECT_NE(message.find("\" in element " + c.element), std::string::npos) << message;
    EXPECT_EQ(map->CalibData().Caption, "kept");
    EXPECT_EQ(map->CalibData().NumCalibPoints, 3);
    EXPECT_EQ(map->PixelToLatitude(500, 400, valid), lat);
    EXPECT_TRUE(valid);
  }
}

// Values outside a field's range refuse the whole file. The message names the attribute and the
// 1-based position of the landmark.
TEST_F(MapFiles, LandmarkValuesOutsideTheirFieldsRefuseTheFile) {
  map->AddLandmark(1, 7, 47, 8, 0, "old", 0, 0, 0, 0, 3, false, 0, 0);
  const std::string file = dir / "lm.xml";
  // The bad attribute always goes on the second landmark, after one that is valid, so the message
  // must say landmark 2 and nothing may be taken.
  auto load = [&](const std::string &Attribute) {
    WriteAll(file, "<gmlandmarks sig=\"ZyrKitSet\" id=\"x\">\n<landmark lat=\"1\" />\n<landmark " +
                       Attribute + " />\n</gmlandmarks>\n");
    std::string message;
    try {
      // When the load throws, the EXPECT_TRUE is never reached. Only an accepted file is checked
      // for true.
      EXPECT_TRUE(map->LoadLandmarks(file, ""));
    } catch (const EZYRGeoMapError &e) {
      message = e.Message();
    }
    return message;
  };
  // Each refused value is just past its field's edge, overflows 32 bits, or is not a number of the
  // right kind.
  const char *const refused[] = {
      "class=\"300\"",        "class=\"-1\"",          "size=\"99999999999\"",
      "size=\"2147483647\"",  "lat=\"nan\"",           "lat=\"91\"",
      "long=\"abc\"",         "long=\"1e999\"",        "alti=\"inf\"",
      "capdx=\"2147483647\"", "capdy=\"-2147483648\"", "capdir=\"2147483647\"",
      "capdir=\"361\"",       "capsize=\"5000\"",      "usertag=\"1.5\"",
      "colorfg=\"xyz\"",      "colorbg=\"123456789\"", "caphal=\"256\"",
      "leng=\"2147483647\"",  "dir=\"3000000000\"",    "size=\"12px\"",
      "size=\"10001\"",       "capdy=\"-10001\"",
  };
  for (const char *a : refused) {
    SCOPED_TRACE(a);
    // The name is everything before '='. For class="300" that is "class".
    const std::string name = std::string(a).substr(0, std::string(a).find('='));
    // The value starts two characters after the name, skipping =", and drops three characters
    // overall for =, " and ". For class="300": start 7, length 11-5-3 = 3, giving "300".
    const std::string value =
        std::string(a).substr(name.size() + 2, std::string(a).size() - name.size() - 3);
    // The expected message repeats the value and the attribute name exactly as they appear in the
    // file.
    EXPECT_EQ(load(a), "Component \"GM\": invalid value \"" + value + "\" of " + name +
                           " in landmark 2 of the file");
    // After a refusal the only landmark is still "old".
    ASSERT_EQ(map->NumLandmarks(), 1);
    EXPECT_EQ(map->LandMarks()[0].ID, "old");
  }
  // The edges of the ranges are taken.
  EXPECT_EQ(
      load("class=\"255\" size=\"10000\" capdir=\"-360\" lat=\"-90\" long=\"360\" "
           "capdx=\"-10000\" capsize=\"-1000\" colorfg=\"$FFFFFFFF\" usertag=\"-2147483648\""),
      "");
  // The accepted file replaces "old" with its two landmarks, and the second holds the edge values.
  ASSERT_EQ(map->NumLandmarks(), 2);
  const TLandMark &l = map->LandMarks()[1];
  EXPECT_EQ(l.Class, 255);
  EXPECT_EQ(l.Size, 10000);
  EXPECT_EQ(l.TextProps.CapDir, -360);
  EXPECT_EQ(l.TextProps.CapDx, -10000);
  EXPECT_EQ(l.ColorFg, TColor(0xFFFFFFFF));
  EXPECT_EQ(l.UserTag, INT32_MIN);
}

// ---- text beyond Latin-1 ----

TEST_F(MapFiles, TextBeyondLatin1RoundTripsInUtf8) {
  // Ids, captions and font names with characters beyond Latin-1: the euro sign, CJK and full-width
  // letters.
  const struct {
    std::string id, caption, font;
  } texts[] = {{"€ 100", "東京 € 100", "Ｍ Gothic"}, {"東京", "Zürich ½", "DejaVu Sans"}};
  // Each pass saves one landmark under its own id and loads it back by that same non-ASCII id.
  for (const auto &t : texts) {
    SCOPED_TRACE(t.id);
    TLMTextProperties caption = map->DefaultCaption();
    caption.CapText = t.caption;
    caption.CapFontName = t.font;
    map->SetDefaultCaption(caption);
    // Clears the list so that exactly one landmark is saved in each pass.
    map->RemoveLandmark(-1, 0, 0);
    map->AddLandmark(1, 0, 47, 8, 0, t.id, 0, 0, 0, 0, 3, false, 0, 0);
    map->SaveLandmarks(dir / "lm.xml", t.id);
    const std::string text = ReadAll(dir / "lm.xml");
    // Saving always writes the UTF-8 declaration first, followed by CR LF.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
    // The id appears as raw UTF-8 bytes.
    EXPECT_NE(text.find(" id=\"" + t.id + "\""), std::string::npos);
    TGeoMap other(&owner);
    ASSERT_TRUE(other.LoadLandmarks(dir / "lm.xml", t.id)); // found by that id too
    ASSERT_EQ(other.NumLandmarks(), 1);
    EXPECT_EQ(other.LandMarks()[0].ID, t.id);
    EXPECT_EQ(other.LandMarks()[0].TextProps.CapText, t.caption);
    EXPECT_EQ(other.LandMarks()[0].TextProps.CapFontName, t.font);
  }
  // The calibration's caption, id and map name.
  WriteMapImage(dir / "地図.bmp", 30, 20);
  // The image name itself goes beyond Latin-1, and it comes back as the same absolute path.
  map->LoadMapImage(dir / "地図.bmp");
  TCalibData d = map->CalibData();
  d.Caption = "東京 € 1:50000";
  map->SetCalibData(d);
  // Both the element id and the caption are beyond Latin-1.
  map->SaveCalibration(dir / "cal.xml", "€");
  TGeoMap other(&owner);
  // False, yet the caption and the image are taken, as the checks below show.
  EXPECT_FALSE(other.LoadCalibration(dir / "cal.xml", "€"));
  EXPECT_EQ(other.CalibData().Caption, d.Caption);
  EXPECT_EQ(other.MapFileName(), dir / "地図.bmp");
  EXPECT_EQ(other.MapWidth(), 30);
}

// Files with no declaration, or one that does not name UTF-8, are read as Latin-1. A file that
// declares UTF-8 but holds a byte sequence that is not valid UTF-8 falls back to Latin-1.
TEST_F(MapFiles, Latin1FilesWithoutTheUtf8DeclarationStillRead) {
  // Each case is a declaration line, the raw bytes used for the id and caption, and the UTF-8 text
  // expected after loading.
  const struct {
    std::string declaration, idBytes, expected;
  } cases[] = {
      {"", "Caf\xE9", "Café"},                                                 // no declaration
      {"<?xml version=\"1.0\"?>\n", "Caf\xE9", "Café"},                        // the old one
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", "\xC3\xA9", "Ã©"}, // Latin-1 named
      {"<?xml version='1.0' encoding='utf-8'?>\n", "Caf\xC3\xA9", "Café"},     // UTF-8, lower case
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "Caf\xE9", "Café"}, // not UTF-8 after all
  };
  // Each declaration is followed by an empty line before the element.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.declaration);
    // The id and the caption carry the same bytes, so both attributes go through the same
    // decoding.
    WriteAll(dir / "lm.xml", c.declaration +
                                 "\n<gmlandmarks sig=\"ZyrKitSet\" id=\"x\">\n"
                                 "<landmark id=\"" +
                                 c.idBytes + "\" captext=\"" + c.idBytes +
                                 "\" />\n</gmlandmarks>\n");
    // Loaded with an empty id, the single element is taken.
    ASSERT_TRUE(map->LoadLandmarks(dir / "lm.xml", ""));
    ASSERT_EQ(map->NumLandmarks(), 1);
    // Text is held as UTF-8. The declared Latin-1 case turns two UTF-8 bytes into two separate
    // characters.
    EXPECT_EQ(map->LandMarks()[0].ID, c.expected);
    EXPECT_EQ(map->LandMarks()[0].TextProps.CapText, c.expected);
  }
}

} // namespace
