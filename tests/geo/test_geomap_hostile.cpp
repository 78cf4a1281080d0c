// Hostile calibration and landmark files: truncated, binary, huge counts,
// many elements, unterminated tags, huge attributes. The readers must end
// with false or their error and leave the control as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_TextFile.h"

using namespace zyr;

namespace {

// Builds the path from the test temp directory, the process id and Tag, so test processes running
// side by side write different files.
std::string TempName(const std::string &Tag) {
  return testing::TempDir() + "zyr_geohostile_" + std::to_string(::getpid()) + "_" + Tag;
}

void WriteAll(const std::string &Path, const std::string &Text) {
  // Binary mode and truncation write the bytes exactly, so the random bytes of BinaryInput reach
  // the readers unchanged and no earlier content is left behind.
  std::ofstream f(Path, std::ios::binary | std::ios::trunc);
  f << Text;
}

std::string ReadAll(const std::string &Path) {
  std::ifstream f(Path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The text up to (and including) the end of its first N lines.
std::string FirstLines(const std::string &Text, size_t N) {
  // pos moves one past each newline it finds, so N = 0 gives the empty string. If the text has
  // fewer than N newlines, the whole text comes back. Example: "a\nb\nc" with N = 2 finds 1 (pos
  // 2), then 3 (pos 4), and returns "a\nb\n".
  size_t pos = 0;
  for (size_t k = 0; k < N && pos != std::string::npos; ++k) {
    pos = Text.find('\n', pos);
    if (pos != std::string::npos)
      ++pos;
  }
  return pos == std::string::npos ? Text : Text.substr(0, pos);
}

size_t LineCount(const std::string &Text) {
  // Counts newline characters, so a last line without a newline is not counted; the loop that uses
  // it never passes an N that covers the whole file.
  size_t n = 0;
  for (const char c : Text)
    n += c == '\n';
  return n;
}

class HostileFiles : public testing::Test {
protected:
  HostileFiles() {
    // Sets up a known state: an equirectangular calibration whose three points span longitude
    // 10..11 over x 0..1000, the caption "original", and landmarks "one" and "two".
    // ExpectUnchanged compares the map against exactly this state.
    map->SetName("GM");
    // A calibration and two landmarks the hostile files must not touch.
    map->SetCalibModel(cmEquiRect);
    map->AddCalibPoint(0, 0, 50.0, 10.0);
    map->AddCalibPoint(1000, 0, 50.0, 11.0);
    map->AddCalibPoint(0, 800, 49.0, 10.0);
    // The calibration data is read back, edited and set again, so only the caption changes while
    // the three points stay.
    TCalibData d = map->CalibData();
    d.Caption = "original";
    map->SetCalibData(d);
    map->AddLandmark(1, 0, 47, 8, 0, "one", 0, 0, 0, 0, 3, false, 0, 0);
    map->AddLandmark(2, 0, 48, 9, 0, "two", 0, 0, 0, 0, 3, false, 0, 0);
  }
  ~HostileFiles() override { std::remove(file.c_str()); }

  void ExpectUnchanged(const std::string &What) {
    EXPECT_EQ(map->CalibModel(), cmEquiRect) << What;
    EXPECT_EQ(map->CalibData().Caption, "original") << What;
    EXPECT_EQ(map->CalibData().NumCalibPoints, 3) << What;
    EXPECT_EQ(map->CalibData().NumGratLines, 0) << What;
    bool valid = false;
    // 10.5 follows from the fixture's points: longitude 10 + 500/1000 at x 500. The valid flag is
    // not checked.
    EXPECT_NEAR(map->PixelToLongitude(500, 0, valid), 10.5, 1e-9) << What;
    ASSERT_EQ(map->NumLandmarks(), 2) << What;
    EXPECT_EQ(map->LandMarks()[1].ID, "two") << What;
  }

  // Feeds Text to the calibration reader as a file and as a stream, and to
  // the landmark reader; each must give false or the map's error.
  void Refused(const std::string &Text, const std::string &What) {
    WriteAll(file, Text);
    // A reader passes if it returns false or throws EZYRGeoMapError. Any other exception escapes
    // and fails the test. Either way the map must still match the fixture afterwards.
    auto expectFalseOrError = [&](const std::function<bool()> &Read, const char *Reader) {
      try {
        EXPECT_FALSE(Read()) << What << " (" << Reader << ")";
      } catch (const EZYRGeoMapError &) {
      }
      ExpectUnchanged(What + " (" + Reader + ")");
    };
    expectFalseOrError([&] { return map->LoadCalibration(file, ""); }, "calibration file");
    expectFalseOrError(
        [&] {
          // Each call builds a fresh stream. Empty text skips Write, and the seek puts the reader
          // at the first byte.
          TMemoryStream s;
          if (!Text.empty())
            s.Write(Text.data(), int64_t(Text.size()));
          s.Seek(0, soBeginning);
          return map->ReadCalibFromOpenXMLFile(false, nullptr, "", &s);
        },
        "calibration stream");
    expectFalseOrError([&] { return map->LoadLandmarks(file, ""); }, "landmarks");
  }

  // owner is declared before map, so it already exists when map is constructed with it as owner.
  TComponent owner{nullptr};
  TGeoMap *map = new TGeoMap(&owner);
  const std::string file = TempName("in.xml");
};

TEST_F(HostileFiles, FilesTruncatedAtEveryLine) {
  // A second map on the same owner writes the files, so saving leaves the fixture map untouched.
  TGeoMap writer(&owner);
  TCalibData d;
  d.NumGratLines = 1;
  d.GratLines[0].Value = 3;
  d.GratLines[0].NumPoints = 3;
  d.NumCalibPoints = 2;
  d.Caption = "written";
  writer.SetCalibData(d);
  writer.SetCalibModel(cmBiquadraticPn);
  writer.AddLandmark(3, 1, 1, 1, 1, "x", 0, 0, 0, 0, 1, false, 0, 0);
  const std::string calib = TempName("calib.xml"), marks = TempName("marks.xml");
  writer.SaveCalibration(calib, "id");
  writer.SaveLandmarks(marks, "id");
  // Every prefix of both saved files, from empty up to all but the last line, must be refused.
  for (const std::string &whole : {ReadAll(calib), ReadAll(marks)})
    for (size_t n = 0; n < LineCount(whole); ++n)
      Refused(FirstLines(whole, n), "first " + std::to_string(n) + " lines");
  // Cut inside the last line too.
  const std::string c = ReadAll(calib);
  // Dropping the last three characters leaves the closing tag unterminated.
  Refused(c.substr(0, c.size() - 3), "cut in the closing tag");
  std::remove(calib.c_str());
  std::remove(marks.c_str());
}

TEST_F(HostileFiles, BinaryInput) {
  // The fixed seed makes the random bytes the same in every run.
  std::mt19937 rng(52);
  for (int round = 0; round < 4; ++round) {
    std::string bytes(65536, '\0');
    for (char &b : bytes)
      b = char(rng());
    // Half of them behind a valid opening line of each kind.
    if (round % 2 == 1)
      bytes = "<geomap sig=\"ZyrKitSet\" model=\"utm\">\n<gmlandmarks sig=\"ZyrKitSet\">\n" + bytes;
    Refused(bytes, "binary " + std::to_string(round));
  }
}

TEST_F(HostileFiles, HugeCountsManyElementsUnterminatedTagsAndHugeAttributes) {
  const std::string open = "<geomap sig=\"ZyrKitSet\" caption=\"new\">\n";
  // 2^31 lies beyond the int32 range, while 2^31-1 fits but far exceeds the one or two pairs
  // actually given.
  Refused(open + "<calquads npoints=\"2147483648\">[1,2,3,4] </calquads>\n</geomap>\n",
          "npoints 2^31 of points");
  Refused(open + "<calline type=\"parallel\" value=\"1\" npoints=\"2147483647\">[1,2] </calline>\n"
                 "</geomap>\n",
          "npoints 2^31-1 of a line");

  std::string many = open, manyShort = open;
  for (int i = 0; i < 100000; ++i) {
    many += "<calline type=\"parallel\" value=\"1\" npoints=\"3\">[1,1] [2,2] [3,3] </calline>\n";
    manyShort += "<calline type=\"meridian\" value=\"1\" npoints=\"2\">[1,1] [2,2] </calline>\n";
  }
  Refused(many + "</geomap>\n", "100000 lines"); // beyond 25 lines
  // Unlike the previous file, this one has no closing </geomap>.
  Refused(manyShort, "100000 dropped lines, no closing tag");

  Refused(open + "<calline type=\"meridian\" value=\"1\" npoints=\"3\" [1,1] [2,2] [3,3]\n",
          "unterminated calline");
  // 1 << 20 is 1,048,576 characters, with no closing quote.
  Refused("<geomap sig=\"ZyrKitSet\" caption=\"" + std::string(1 << 20, 'c') + "\n<corners>",
          "unterminated opening tag with a 1 MB attribute");
  Refused("<gmlandmarks sig=\"ZyrKitSet\">\n<landmark lat=\"" + std::string(1 << 20, '7') + "\"",
          "unterminated landmark with a 1 MB attribute");
}

TEST_F(HostileFiles, AHugeAttributeInAValidLandmarkIsCut) {
  WriteAll(file, "<gmlandmarks sig=\"ZyrKitSet\">\n<landmark id=\"" + std::string(1 << 20, 'i') +
                     "\" captext=\"" + std::string(1 << 20, 't') +
                     "\" lat=\"9\" />\n</gmlandmarks>\n");
  // The file is accepted, but the attributes are cut: the test expects a 15-character ID and an
  // 80-character caption text.
  ASSERT_TRUE(map->LoadLandmarks(file, ""));
  ASSERT_EQ(map->NumLandmarks(), 1);
  EXPECT_EQ(map->LandMarks()[0].ID, std::string(15, 'i'));
  EXPECT_EQ(map->LandMarks()[0].TextProps.CapText, std::string(80, 't'));
  EXPECT_EQ(map->LandMarks()[0].Lat, 9.0);
  // A huge number is no latitude: the file is refused, the message cut.
  WriteAll(file, "<gmlandmarks sig=\"ZyrKitSet\">\n<landmark lat=\"" + std::string(1 << 20, '9') +
                     "\" />\n</gmlandmarks>\n");
  // The 1 MB number must raise EZYRGeoMapError with a message under 200 characters, and the
  // landmark loaded before must remain.
  try {
    map->LoadLandmarks(file, "");
    ADD_FAILURE() << "no error";
  } catch (const EZYRGeoMapError &e) {
    EXPECT_LT(e.Message().size(), 200u);
  }
  EXPECT_EQ(map->NumLandmarks(), 1);
}

} // namespace
