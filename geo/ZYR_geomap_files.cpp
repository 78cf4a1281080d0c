// TGeoMap: the calibration and landmark files.
//
// Both are line-oriented XML elements of the library's component
// convention, without indentation; lines end in CR LF and readers take LF
// alone too. Numbers are written with "." as the decimal separator; floats
// as the shortest text that reads back as the same double, since graticule
// lines are matched by their exact value.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "base/ZYR_streams.h"
#include "base/ZYR_stringl.h"
#include "base/ZYR_zyrbase.h"
#include "geo/ZYR_geomap.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"

namespace zyr {

const char *const CalibModelNames[7] = {"parabolicip", "biquadraticpn", "conicconformal",
                                        "millercylindrical", "equirect", "utm", "undefined"};

namespace {

// The tags both readers know; the last stands for any other tag and for the
// end of the input.
const std::vector<std::string> &FileTags() {
  static const std::vector<std::string> tags{
      "geomap",    "/geomap",   "calline",    "corners", "resolution", "gmlandmarks",
      "/gmlandmarks", "landmark", "calquads", "lmsymbols", "/lmsymbols", "symbol",
      "utmzone",   "utmsouth",  "ellipsoid",  "invalidtag"};
  return tags;
}
enum : int32_t {
  tagGeoMapEnd = 1,
  tagCalLine = 2,
  tagCorners = 3,
  tagResolution = 4,
  tagLandmarksEnd = 6,
  tagLandmark = 7,
  tagCalQuads = 8,
  tagUTMZone = 12,
  tagUTMSouth = 13,
  tagEllipsoid = 14,
  tagInvalid = 15
};

constexpr size_t kMaxIDLength = 15;
constexpr size_t kMaxCaptionLength = 80;

std::string Fixed(double V, int32_t Decimals) { return strff(V, 0, Decimals); }
std::string Float(double V) { return FloatToStrExact(V); }
std::string Flag(bool V) { return BoolToStr(V, 0); }
std::string Hex(TColor C) { return FormatHexDigits(uint32_t(C), 8); }

// The declaration when asked for, the empty line and the comment.
void WriteHead(TextFile &F, bool WithHeader, const std::string &What) {
  if (WithHeader)
    F.WriteLn("<?xml version=\"1.0\"?>");
  F.WriteLn();
  F.WriteLn("<!-- TGeoMap " + What + " / " + XMLConvSignature + " -->");
}

// <Tag sig="ZyrKitSet" vers="1.0" id="ID"
std::string OpeningTag(const std::string &Tag, const std::string &ID) {
  return "<" + Tag + " " + XMLConvQuotedAttr("sig", XMLConvSignature) + " " +
         XMLConvQuotedAttr("vers", XMLConvVersion) + " " + XMLConvQuotedAttr("id", ID);
}

// The value of an attribute, its entities resolved.
std::string Attr(const std::string &Attributes, const std::string &Name) {
  return XMLConvUnescape(ScanForXMLAttrib(Attributes, Name));
}

int32_t ScanInt(const std::string &Text) {
  int32_t pos = 1;
  return ScanDecimalInString(Text, pos);
}

// DecPMode: 1 ".", 3 "." or ",".
double ScanFloat(const std::string &Text, int32_t DecPMode) {
  int32_t pos = 1;
  return ScanFloatInString(Text, true, DecPMode, pos);
}

// The first N characters of a UTF-8 text.
std::string FirstChars(const std::string &Text, size_t N) {
  size_t i = 0, chars = 0;
  for (; i < Text.size(); ++i)
    if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80 && chars++ == N)
      break;
  return Text.substr(0, i);
}

// Calls Fn with the text inside each "[...]" of Text in turn; returns how
// many there were.
template <typename Fn> size_t ForEachGroup(const std::string &Text, Fn &&F) {
  size_t count = 0, pos = 0;
  for (;;) {
    const size_t open = Text.find('[', pos);
    if (open == std::string::npos)
      break;
    const size_t close = Text.find(']', open + 1);
    if (close == std::string::npos)
      break;
    F(count, Text.substr(open + 1, close - open - 1));
    ++count;
    pos = close + 1;
  }
  return count;
}

// The comma-separated parts of a group.
std::vector<std::string> Parts(const std::string &Group) {
  std::vector<std::string> parts(1);
  for (const char c : Group)
    if (c == ',')
      parts.emplace_back();
    else
      parts.back() += c;
  return parts;
}

std::string PartOr(const std::vector<std::string> &P, size_t I) {
  return I < P.size() ? P[I] : std::string();
}

// "yyyymmddHHMMSS"; hours 00..23.
std::string DateText(double Date) {
  uint16_t y, mo, d, h, mi, s, ms;
  DecodeDate(Date, y, mo, d);
  DecodeTime(Date, h, mi, s, ms);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04u%02u%02u%02u%02u%02u", unsigned(y), unsigned(mo),
                unsigned(d), unsigned(h), unsigned(mi), unsigned(s));
  return buf;
}

// Reads "yyyymmddHHMMSS" by its columns; 0 for anything else.
double ScanDate(const std::string &Text) {
  if (Text.size() < 14)
    return 0;
  uint16_t v[6];
  static const size_t start[7] = {0, 4, 6, 8, 10, 12, 14};
  for (int k = 0; k < 6; ++k) {
    uint32_t n = 0;
    for (size_t i = start[k]; i < start[k + 1]; ++i) {
      if (Text[i] < '0' || Text[i] > '9')
        return 0;
      n = n * 10 + uint32_t(Text[i] - '0');
    }
    v[k] = uint16_t(n);
  }
  double date, time;
  if (!TryEncodeDate(v[0], v[1], v[2], date) || !TryEncodeTime(v[3], v[4], v[5], 0, time))
    return 0;
  // Before 1899-12-30 the time counts away from zero as well.
  return date < 0 ? date - time : date + time;
}

TLandMark LandmarkFromAttributes(const std::string &A) {
  TLandMark l;
  l.Lat = ScanFloat(Attr(A, "lat"), 3);
  l.Long = ScanFloat(Attr(A, "long"), 3);
  l.Alti = ScanFloat(Attr(A, "alti"), 3);
  l.Class = uint8_t(ScanInt(Attr(A, "class")));
  l.UserTag = ScanInt(Attr(A, "usertag"));
  auto hex = [&A](const char *Name) {
    int pos = 1;
    return TColor(ScanHexInString(Attr(A, Name), pos));
  };
  l.ColorFg = hex("colorfg");
  l.ColorBg = hex("colorbg");
  l.Size = ScanInt(Attr(A, "size"));
  l.Transp = LowerCase(Attr(A, "transp")).find("true") != std::string::npos;
  const std::string element = LowerCase(Attr(A, "element"));
  l.Element = 8; // any unknown kind reads as a cross
  for (int32_t k = 0; k < NumLandmarkKinds; ++k)
    if (element == LowerCase(LandmarkKindNames[k]))
      l.Element = uint8_t(k);
  l.Dir = ScanInt(Attr(A, "dir"));
  l.Leng = ScanInt(Attr(A, "leng"));
  l.ID = FirstChars(Attr(A, "id"), kMaxIDLength);
  l.Date = ScanDate(Attr(A, "date"));
  TLMTextProperties &t = l.TextProps;
  t.CapText = FirstChars(Attr(A, "captext"), kMaxCaptionLength);
  t.CapSize = ScanInt(Attr(A, "capsize"));
  t.CapFontName = Attr(A, "capfnm");
  const std::string fst = Attr(A, "capfst");
  static const TFontStyle styles[4] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
  for (size_t k = 0; k < 4 && k < fst.size(); ++k)
    if (fst[k] == '1')
      t.CapFontStyle.Include(styles[k]);
  t.CapFgColor = hex("capfgcol");
  t.CapBgColor = hex("capbgcol");
  t.CapTransp = LowerCase(Attr(A, "captransp")).find("true") != std::string::npos;
  t.CapDir = ScanInt(Attr(A, "capdir"));
  t.CapDx = ScanInt(Attr(A, "capdx"));
  t.CapDy = ScanInt(Attr(A, "capdy"));
  t.CapHAlign = uint8_t(ScanInt(Attr(A, "caphal")));
  t.CapVAlign = uint8_t(ScanInt(Attr(A, "capval")));
  return l;
}

std::string LandmarkLine(const TLandMark &L) {
  const TLMTextProperties &t = L.TextProps;
  const char *element = L.Element < NumLandmarkKinds ? LandmarkKindNames[L.Element] : "Cross";
  std::string fst;
  for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    fst += t.CapFontStyle.Contains(s) ? '1' : '0';
  std::string line = "<landmark";
  auto add = [&line](const char *Name, const std::string &Value) {
    line += " " + XMLConvQuotedAttr(Name, Value);
  };
  add("lat", Float(L.Lat));
  add("long", Float(L.Long));
  add("alti", Float(L.Alti));
  add("class", IntToStr(L.Class));
  add("usertag", IntToStr(L.UserTag));
  add("colorfg", Hex(L.ColorFg));
  add("colorbg", Hex(L.ColorBg));
  add("size", IntToStr(L.Size));
  add("transp", Flag(L.Transp));
  add("element", element);
  add("dir", IntToStr(L.Dir));
  add("leng", IntToStr(L.Leng));
  add("id", L.ID);
  add("date", DateText(L.Date));
  add("captext", t.CapText);
  add("capsize", IntToStr(t.CapSize));
  add("capfnm", t.CapFontName);
  add("capfst", fst);
  add("capfgcol", Hex(t.CapFgColor));
  add("capbgcol", Hex(t.CapBgColor));
  add("captransp", Flag(t.CapTransp));
  add("capdir", IntToStr(t.CapDir));
  add("capdx", IntToStr(t.CapDx));
  add("capdy", IntToStr(t.CapDy));
  add("caphal", IntToStr(t.CapHAlign));
  add("capval", IntToStr(t.CapVAlign));
  return line + " />";
}

// Opens FileName for reading; false when it is no readable regular file.
bool OpenForReading(TextFile &F, const std::string &FileName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec))
    return false;
  try {
    F.Assign(FileName);
    F.Reset();
  } catch (const EInOutError &) {
    return false;
  }
  return true;
}

} // namespace

// ---- calibration ----------------------------------------------------------------

void WriteCalibDataToOpenXMLFile(TextFile &F, bool WithHeader, const std::string &ID,
                                 TCalibModel Model, const TCalibData &CalibData) {
  const TCalibData &d = CalibData;
  WriteHead(F, WithHeader, "Calibration");
  F.WriteLn(OpeningTag("geomap", ID) + " " +
            XMLConvQuotedAttr("model", CalibModelNames[Model <= cmUndefined ? Model : cmUndefined]) +
            " " + XMLConvQuotedAttr("map", d.MapFile) + " " +
            XMLConvQuotedAttr("caption", d.Caption) + ">");
  F.WriteLn("<corners>");
  std::string corners;
  for (const TLatLong &c : d.Corners)
    corners += "[" + Fixed(c.Lat, 5) + "," + Fixed(c.Long, 5) + "] ";
  F.WriteLn(corners);
  F.WriteLn("</corners>");
  if (d.Resolution > 0)
    F.WriteLn("<resolution>" + Fixed(d.Resolution, 3) + "</resolution>");
  if (d.UTMZone >= 1 && d.UTMZone <= 60) {
    F.WriteLn("<utmzone>" + IntToStr(d.UTMZone) + "</utmzone>");
    F.WriteLn("<utmsouth>" + Flag(d.UTMSouth) + "</utmsouth>");
  }
  const int32_t ell = d.Ellipsoid < EllipsoidCount ? d.Ellipsoid : gelWGS84;
  F.WriteLn(std::string("<ellipsoid>") + EllipsoidIdents[ell] + "</ellipsoid>");
  for (int32_t i = 0; i < std::clamp(d.NumGratLines, 0, MaxGratLines); ++i) {
    const TGratLine &line = d.GratLines[size_t(i)];
    const int32_t n = std::clamp(line.NumPoints, 0, MaxGratLinePoints);
    F.WriteLn("<calline " +
              XMLConvQuotedAttr("type", line.LineType == 1 ? "parallel" : "meridian") + " " +
              XMLConvQuotedAttr("value", Float(line.Value)) + " " +
              XMLConvQuotedAttr("npoints", IntToStr(n)) + ">");
    std::string points;
    for (int32_t k = 0; k < n; ++k)
      points += "[" + IntToStr(line.Points[size_t(k)].X) + "," +
                IntToStr(line.Points[size_t(k)].Y) + "] ";
    F.WriteLn(points);
    F.WriteLn("</calline>");
  }
  const int32_t np = std::clamp(d.NumCalibPoints, 0, MaxCalibPoints);
  if (np > 0) {
    F.WriteLn("<calquads " + XMLConvQuotedAttr("npoints", IntToStr(np)) + ">");
    std::string points;
    for (int32_t k = 0; k < np; ++k) {
      const TCalibPoint &p = d.CalibPoints[size_t(k)];
      points += "[" + Fixed(p.Lat, 5) + "," + Fixed(p.Long, 5) + "," + IntToStr(p.X) + "," +
                IntToStr(p.Y) + "] ";
    }
    F.WriteLn(points);
    F.WriteLn("</calquads>");
  }
  F.WriteLn("</geomap>");
}

void TGeoMap::WriteCalibToOpenXMLFile(TextFile &F, bool WithHeader, const std::string &ID) {
  CalcCornersAndResolution();
  FCalibData.MapFile = FImageFile;
  WriteCalibDataToOpenXMLFile(F, WithHeader, ID, FCalibModel, FCalibData);
}

void TGeoMap::SaveCalibration(const std::string &FileName, const std::string &ID) {
  TextFile f(FileName);
  f.Rewrite();
  WriteCalibToOpenXMLFile(f, true, ID);
  f.Close();
}

bool TGeoMap::ReadCalibFromOpenXMLFile(bool FromTextFile, TextFile *F, const std::string &ID,
                                       TStream *Stream) {
  if (FromTextFile ? F == nullptr : Stream == nullptr)
    return false;
  return FromTextFile ? ReadCalib(F, nullptr, ID, std::string())
                      : ReadCalib(nullptr, Stream, ID, std::string());
}

bool TGeoMap::ReadCalibFromOpenTextFile(TextFile &F, const std::string &ID) {
  return ReadCalib(&F, nullptr, ID, std::string());
}

bool TGeoMap::LoadCalibration(const std::string &FileName, const std::string &ID) {
  TextFile f;
  if (!OpenForReading(f, FileName))
    return false;
  const bool result =
      ReadCalib(&f, nullptr, ID, std::filesystem::path(FileName).parent_path().string());
  f.Close();
  return result;
}

bool TGeoMap::ReadCalib(TextFile *F, TStream *Stream, const std::string &ID,
                        const std::string &MapFolder) {
  std::unique_ptr<TXMLConvReader> finder =
      F != nullptr ? std::make_unique<TXMLConvReader>(*F, "geomap", std::vector<std::string>())
                   : std::make_unique<TXMLConvReader>(*Stream, "geomap", std::vector<std::string>());
  if (!finder->FindElement(ID))
    return false;
  // The element's own attributes, from its opening line only.
  const std::string &line = finder->ElementLine();
  const std::string attrs = line.substr(LowerCase(line).find("<geomap") + 7);
  const std::string modelName = LowerCase(StripLTBlanks(Attr(attrs, "model")));
  TCalibModel model = cmUndefined;
  for (int32_t m = cmParabolicIp; m < cmUndefined; ++m)
    if (modelName == CalibModelNames[m])
      model = TCalibModel(m);

  // The calibration is read into a record of its own and replaces the
  // control's only when the whole element was read.
  TCalibData d;
  d.UTMZone = -1;
  d.MapFile = Attr(attrs, "map");
  d.Caption = StripLTBlanks(Attr(attrs, "caption"));
  auto fail = [this](const std::string &Problem) {
    throw EZYRGeoMapError(ComponentErrorText(*this, Problem));
  };
  auto mismatch = [&fail]() {
    fail("specified number of calibration points and actual number does not match");
  };
  auto beyondLimits = [&fail]() {
    fail("calibration file exceeds " + IntToStr(MaxGratLines) + " lines, " +
         IntToStr(MaxGratLinePoints) + " points per line or " + IntToStr(MaxCalibPoints) +
         " points");
  };
  std::string attributes, content;
  for (;;) {
    const int32_t tag = F != nullptr ? ReadNextTagInTextFile(*F, FileTags(), attributes, content)
                                     : ReadNextTagInStream(*Stream, FileTags(), attributes, content);
    if (tag == tagInvalid && (F != nullptr ? F->Eof() : Stream->Position() >= Stream->Size()))
      return false; // cut short: the element is not taken
    if (tag == tagGeoMapEnd || tag == tagInvalid)
      break;
    switch (tag) {
    case tagCalLine: {
      const std::string typeText = Attr(attributes, "type");
      const std::string type = LowerCase(typeText);
      if (type != "parallel" && type != "meridian")
        fail("invalid type of graticule line: type=\"" + typeText + "\"");
      TGratLine l;
      l.LineType = type == "parallel" ? 1 : 0;
      l.Value = ScanFloat(Attr(attributes, "value"), 3);
      const int64_t expected = ScanInt(Attr(attributes, "npoints"));
      const size_t n = ForEachGroup(content, [&l](size_t k, const std::string &g) {
        if (k < size_t(MaxGratLinePoints)) {
          const std::vector<std::string> p = Parts(g);
          l.Points[k] = TPoint(ScanInt(p[0]), ScanInt(PartOr(p, 1)));
        }
      });
      if (int64_t(n) != expected)
        mismatch();
      if (n > size_t(MaxGratLinePoints))
        beyondLimits();
      if (n < 3)
        break; // too few to fit: not kept
      if (d.NumGratLines == MaxGratLines)
        beyondLimits();
      l.NumPoints = int32_t(n);
      d.GratLines[size_t(d.NumGratLines++)] = l;
      break;
    }
    case tagCorners:
      ForEachGroup(content, [&d](size_t k, const std::string &g) {
        if (k < d.Corners.size()) { // groups beyond the fourth are ignored
          const std::vector<std::string> p = Parts(g);
          d.Corners[k] = TLatLong{ScanFloat(p[0], 3), ScanFloat(PartOr(p, 1), 3)};
        }
      });
      break;
    case tagResolution: d.Resolution = ScanFloat(content, 3); break;
    case tagCalQuads: {
      const int64_t expected = ScanInt(Attr(attributes, "npoints"));
      const size_t n = ForEachGroup(content, [&d](size_t k, const std::string &g) {
        if (k < size_t(MaxCalibPoints)) {
          const std::vector<std::string> p = Parts(g);
          d.CalibPoints[k] = TCalibPoint{ScanFloat(p[0], 1), ScanFloat(PartOr(p, 1), 1),
                                         ScanInt(PartOr(p, 2)), ScanInt(PartOr(p, 3))};
        }
      });
      if (int64_t(n) != expected)
        mismatch();
      if (n > size_t(MaxCalibPoints))
        beyondLimits();
      d.NumCalibPoints = int32_t(n);
      break;
    }
    case tagUTMZone: d.UTMZone = ScanInt(content); break;
    case tagUTMSouth: d.UTMSouth = LowerCase(content) == "true"; break;
    case tagEllipsoid:
      d.Ellipsoid = gelWGS84; // for a name not in the table
      for (int32_t e = 0; e < EllipsoidCount; ++e)
        if (content == EllipsoidIdents[e])
          d.Ellipsoid = TEllipsoid(e);
      break;
    default: break; // the other known tags carry nothing for a calibration
    }
  }

  // Commit. Should a fit or the map image fail, the control keeps the
  // calibration it had.
  const TCalibModel oldModel = FCalibModel;
  const TCalibData oldData = FCalibData;
  TFitState oldFit;
  oldFit.CopyFrom(FFit);
  bool fitted = false;
  try {
    ClearCalibration();
    FCalibModel = model;
    FCalibData = d;
    fitted = FitGraticuleLines();
    if (!d.MapFile.empty()) {
      std::string name = d.MapFile;
      const std::filesystem::path p(name);
      std::error_code ec;
      if (!MapFolder.empty() && p.is_relative() &&
          std::filesystem::is_regular_file(std::filesystem::path(MapFolder) / p, ec))
        name = (std::filesystem::path(MapFolder) / p).string();
      LoadMapImage(name);
    }
    FitModel();
  } catch (...) {
    FCalibModel = oldModel;
    FCalibData = oldData;
    FFit.CopyFrom(oldFit);
    Invalidate();
    throw;
  }
  Invalidate();
  return fitted;
}

// ---- landmarks ------------------------------------------------------------------

void TGeoMap::WriteLandmarksToOpenXMLFile(TextFile &F, bool WithHeader, const std::string &ID) {
  WriteHead(F, WithHeader, "Landmarks");
  F.WriteLn(OpeningTag("gmlandmarks", ID) + ">");
  for (const TLandMark &l : FLandMarks)
    F.WriteLn(LandmarkLine(l));
  F.WriteLn("</gmlandmarks>");
}

void TGeoMap::SaveLandmarks(const std::string &FileName, const std::string &ID) {
  TextFile f(FileName);
  f.Rewrite();
  WriteLandmarksToOpenXMLFile(f, true, ID);
  f.Close();
}

bool TGeoMap::ReadLandmarksFromOpenXMLFile(TextFile &F, const std::string &ID) {
  TXMLConvReader finder(F, "gmlandmarks", {});
  if (!finder.FindElement(ID))
    return false;
  // Read into a list of its own, which replaces the control's at the end.
  std::vector<TLandMark> list;
  ReserveLandMarks(list, 1000);
  std::string attributes, content;
  for (;;) {
    const int32_t tag = ReadNextTagInTextFile(F, FileTags(), attributes, content);
    if (tag == tagInvalid && F.Eof())
      return false; // cut short: the landmarks stay as they were
    if (tag == tagLandmarksEnd || tag == tagGeoMapEnd || tag == tagInvalid)
      break;
    if (tag == tagLandmark)
      AppendLandmark(list, LandmarkFromAttributes(attributes));
  }
  FLandMarks.swap(list);
  Changed();
  return true;
}

bool TGeoMap::LoadLandmarks(const std::string &FileName, const std::string &ID) {
  TextFile f;
  if (!OpenForReading(f, FileName))
    return false;
  const bool result = ReadLandmarksFromOpenXMLFile(f, ID);
  f.Close();
  Changed();
  return result;
}

} // namespace zyr
