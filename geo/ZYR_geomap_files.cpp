// TGeoMap: the calibration and landmark files.
//
// Both are line-oriented XML elements of the library's component
// convention, without indentation; lines end in CR LF and readers take LF
// alone too. Numbers are written with "." as the decimal separator; floats
// as the shortest text that reads back as the same double, since graticule
// lines are matched by their exact value.
#include <algorithm>
#include <charconv>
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

// The declaration when asked for, the empty line and the comment. A file
// that begins with the declaration is written in UTF-8, which the
// declaration says; without it, the element goes into the host's file in
// the text file's Latin-1.
void WriteHead(TextFile &F, bool WithHeader, const std::string &What) {
  if (WithHeader)
    F.WriteLn("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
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

// The value ranges the readers take; anything else refuses the file.
constexpr double kMaxLongitude = 360; // degrees east or west
constexpr int64_t kInt32Min = INT32_MIN, kInt32Max = INT32_MAX;

std::string Trimmed(const std::string &Text) {
  const size_t a = Text.find_first_not_of(" \t\r\n");
  if (a == std::string::npos)
    return std::string();
  return Text.substr(a, Text.find_last_not_of(" \t\r\n") - a + 1);
}

// The whole text (blanks around it aside) as a decimal integer within
// [Lo, Hi].
bool ReadInt(const std::string &Text, int64_t Lo, int64_t Hi, int64_t &V) {
  std::string t = Trimmed(Text);
  if (!t.empty() && t[0] == '+')
    t.erase(0, 1);
  const char *end = t.data() + t.size();
  const auto r = std::from_chars(t.data(), end, V);
  return !t.empty() && r.ec == std::errc() && r.ptr == end && V >= Lo && V <= Hi;
}

// The whole text as a finite number within [Lo, Hi]; "." is the decimal
// separator, and "," too when Comma.
bool ReadFloat(const std::string &Text, bool Comma, double Lo, double Hi, double &V) {
  std::string t = Trimmed(Text);
  if (!t.empty() && t[0] == '+')
    t.erase(0, 1);
  if (Comma)
    std::replace(t.begin(), t.end(), ',', '.');
  const char *end = t.data() + t.size();
  const auto r = std::from_chars(t.data(), end, V, std::chars_format::general);
  return !t.empty() && r.ec == std::errc() && r.ptr == end && std::isfinite(V) && V >= Lo &&
         V <= Hi;
}

// 1 to 8 hexadecimal digits, a leading "$" allowed.
bool ReadHex(const std::string &Text, uint32_t &V) {
  std::string t = Trimmed(Text);
  if (!t.empty() && t[0] == '$')
    t.erase(0, 1);
  const char *end = t.data() + t.size();
  const auto r = std::from_chars(t.data(), end, V, 16);
  return !t.empty() && t.size() <= 8 && r.ec == std::errc() && r.ptr == end;
}

// Texts of a file declared UTF-8 arrive read as Latin-1, one character per
// byte, so their bytes are the UTF-8 text; bytes that are no UTF-8 keep the
// Latin-1 reading.
bool IsUtf8(const std::string &B) {
  for (size_t i = 0; i < B.size();) {
    const unsigned char c = static_cast<unsigned char>(B[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > B.size())
      return false;
    uint32_t cp = n == 1 ? c : c & (0x7Fu >> n);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char d = static_cast<unsigned char>(B[i + k]);
      if ((d & 0xC0) != 0x80)
        return false;
      cp = cp << 6 | (d & 0x3F);
    }
    static const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (n > 1 && (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
      return false;
    i += n;
  }
  return true;
}

std::string FromFile(const std::string &Read, bool Utf8) {
  if (!Utf8)
    return Read;
  std::string bytes = Utf8ToLatin1(Read);
  return IsUtf8(bytes) ? bytes : Read;
}

// The text file writes Latin-1: handing it the UTF-8 bytes as Latin-1
// characters puts exactly those bytes into the file.
std::string ToFile(const std::string &Text, bool Utf8) { return Utf8 ? Latin1ToUtf8(Text) : Text; }

// An even number of double quotes: no attribute value left open.
bool QuotesClosed(const std::string &Text) {
  return std::count(Text.begin(), Text.end(), '"') % 2 == 0;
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

// Builds a landmark from the attributes of its element. A missing (or
// empty) attribute reads as 0, false or an empty text; a value that does
// not read or lies outside its field's range (TLandMark) is reported by
// Bad with the attribute's name and value, and the landmark is not used.
template <typename BadFn> TLandMark LandmarkFromAttributes(const std::string &A, BadFn &&Bad) {
  TLandMark l;
  // Scanned once (a landmark has 26 attributes), the names in lower case.
  std::vector<std::pair<std::string, std::string>> all = ScanXMLAttribs(A);
  for (auto &a : all)
    a.first = LowerCase(a.first);
  auto text = [&all](const char *Name) {
    for (const auto &a : all)
      if (a.first == Name)
        return XMLConvUnescape(a.second);
    return std::string();
  };
  auto real = [&](const char *Name, double Lo, double Hi) {
    const std::string t = text(Name);
    double v = 0;
    if (!Trimmed(t).empty() && !ReadFloat(t, true, Lo, Hi, v))
      Bad(Name, t);
    return v;
  };
  auto integer = [&](const char *Name, int64_t Lo, int64_t Hi) {
    const std::string t = text(Name);
    int64_t v = 0;
    if (!Trimmed(t).empty() && !ReadInt(t, Lo, Hi, v))
      Bad(Name, t);
    return v;
  };
  auto hex = [&](const char *Name) {
    const std::string t = text(Name);
    uint32_t v = 0;
    if (!Trimmed(t).empty() && !ReadHex(t, v))
      Bad(Name, t);
    return TColor(v);
  };
  l.Lat = real("lat", -90, 90);
  l.Long = real("long", -kMaxLongitude, kMaxLongitude);
  l.Alti = real("alti", -HUGE_VAL, HUGE_VAL);
  l.Class = uint8_t(integer("class", 0, 255));
  l.UserTag = int32_t(integer("usertag", kInt32Min, kInt32Max));
  l.ColorFg = hex("colorfg");
  l.ColorBg = hex("colorbg");
  l.Size = int32_t(integer("size", -MaxLandmarkPixels, MaxLandmarkPixels));
  l.Transp = LowerCase(text("transp")).find("true") != std::string::npos;
  const std::string element = text("element");
  l.Element = 8; // any unknown kind reads as a cross
  for (int32_t k = 0; k < NumLandmarkKinds; ++k)
    if (EqualAnsiStrings(element, LandmarkKindNames[k]))
      l.Element = uint8_t(k);
  l.Dir = int32_t(integer("dir", kInt32Min, kInt32Max));
  l.Leng = int32_t(integer("leng", -MaxLandmarkPixels, MaxLandmarkPixels));
  l.ID = FirstChars(text("id"), kMaxIDLength);
  l.Date = ScanDate(text("date"));
  TLMTextProperties &t = l.TextProps;
  t.CapText = FirstChars(text("captext"), kMaxCaptionLength);
  t.CapSize = int32_t(integer("capsize", -MaxCaptionSize, MaxCaptionSize));
  t.CapFontName = text("capfnm");
  const std::string fst = text("capfst");
  static const TFontStyle styles[4] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
  for (size_t k = 0; k < 4 && k < fst.size(); ++k)
    if (fst[k] == '1')
      t.CapFontStyle.Include(styles[k]);
  t.CapFgColor = hex("capfgcol");
  t.CapBgColor = hex("capbgcol");
  t.CapTransp = LowerCase(text("captransp")).find("true") != std::string::npos;
  t.CapDir = int32_t(integer("capdir", -MaxCaptionAngle, MaxCaptionAngle));
  t.CapDx = int32_t(integer("capdx", -MaxLandmarkPixels, MaxLandmarkPixels));
  t.CapDy = int32_t(integer("capdy", -MaxLandmarkPixels, MaxLandmarkPixels));
  t.CapHAlign = uint8_t(integer("caphal", 0, 255));
  t.CapVAlign = uint8_t(integer("capval", 0, 255));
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
  F.WriteLn(ToFile(
      OpeningTag("geomap", ID) + " " +
          XMLConvQuotedAttr("model", CalibModelNames[Model <= cmUndefined ? Model : cmUndefined]) +
          " " + XMLConvQuotedAttr("map", d.MapFile) + " " +
          XMLConvQuotedAttr("caption", d.Caption) + ">",
      WithHeader));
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
  if (!FImageFile.empty())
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
  const bool utf8 = finder->DeclaredUtf8();
  auto fail = [this](const std::string &Problem) {
    throw EZYRGeoMapError(ComponentErrorText(*this, Problem));
  };
  // The element's own attributes, from its opening line only.
  const std::string line = FromFile(finder->ElementLine(), utf8);
  const std::string attrs = line.substr(LowerCase(line).find("<geomap") + 7);
  if (!QuotesClosed(attrs))
    fail("the opening tag of element geomap leaves a quoted value open");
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
  auto mismatch = [&fail]() {
    fail("specified number of calibration points and actual number does not match");
  };
  auto beyondLimits = [&fail]() {
    fail("calibration file exceeds " + IntToStr(MaxGratLines) + " lines, " +
         IntToStr(MaxGratLinePoints) + " points per line or " + IntToStr(MaxCalibPoints) +
         " points");
  };
  auto badNumber = [&fail](const char *Element, const std::string &Text) {
    fail("invalid number \"" + FirstChars(Text, 40) + "\" in element " + Element);
  };
  auto integer = [&](const char *Element, const std::string &Text, int64_t Lo, int64_t Hi) {
    int64_t v = 0;
    if (!ReadInt(Text, Lo, Hi, v))
      badNumber(Element, Text);
    return v;
  };
  auto real = [&](const char *Element, const std::string &Text, bool Comma, double Lo, double Hi) {
    double v = 0;
    if (!ReadFloat(Text, Comma, Lo, Hi, v))
      badNumber(Element, Text);
    return v;
  };
  // Calibration points hold latitude and longitude, under cmUTM northing
  // and easting in metres.
  const double latMax = model == cmUTM ? HUGE_VAL : 90;
  const double longMax = model == cmUTM ? HUGE_VAL : kMaxLongitude;
  std::string attributes, content;
  for (;;) {
    const int32_t tag = F != nullptr ? ReadNextTagInTextFile(*F, FileTags(), attributes, content)
                                     : ReadNextTagInStream(*Stream, FileTags(), attributes, content);
    if (tag == tagInvalid && (F != nullptr ? F->Eof() : Stream->Position() >= Stream->Size()))
      return false; // cut short: the element is not taken
    if (tag == tagGeoMapEnd || tag == tagInvalid)
      break;
    if (!QuotesClosed(attributes))
      fail("element " + FileTags()[size_t(tag)] + " leaves a quoted value open");
    switch (tag) {
    case tagCalLine: {
      const std::string typeText = Attr(attributes, "type");
      const std::string type = LowerCase(typeText);
      if (type != "parallel" && type != "meridian")
        fail("invalid type of graticule line: type=\"" + typeText + "\"");
      TGratLine l;
      l.LineType = type == "parallel" ? 1 : 0;
      l.Value = real("calline", Attr(attributes, "value"), true,
                     l.LineType == 1 ? -90 : -kMaxLongitude, l.LineType == 1 ? 90 : kMaxLongitude);
      const int64_t expected = integer("calline", Attr(attributes, "npoints"), 0, kInt32Max);
      const size_t n = ForEachGroup(content, [&](size_t k, const std::string &g) {
        const std::vector<std::string> p = Parts(g);
        const TPoint pt(int32_t(integer("calline", p[0], kInt32Min, kInt32Max)),
                        int32_t(integer("calline", PartOr(p, 1), kInt32Min, kInt32Max)));
        if (k < size_t(MaxGratLinePoints))
          l.Points[k] = pt;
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
      ForEachGroup(content, [&](size_t k, const std::string &g) {
        const std::vector<std::string> p = Parts(g);
        const TLatLong c{real("corners", p[0], true, -HUGE_VAL, HUGE_VAL),
                         real("corners", PartOr(p, 1), true, -HUGE_VAL, HUGE_VAL)};
        if (k < d.Corners.size()) // groups beyond the fourth are ignored
          d.Corners[k] = c;
      });
      break;
    case tagResolution: d.Resolution = real("resolution", content, true, 0, HUGE_VAL); break;
    case tagCalQuads: {
      const int64_t expected = integer("calquads", Attr(attributes, "npoints"), 0, kInt32Max);
      const size_t n = ForEachGroup(content, [&](size_t k, const std::string &g) {
        const std::vector<std::string> p = Parts(g);
        const TCalibPoint cp{real("calquads", p[0], false, -latMax, latMax),
                             real("calquads", PartOr(p, 1), false, -longMax, longMax),
                             int32_t(integer("calquads", PartOr(p, 2), kInt32Min, kInt32Max)),
                             int32_t(integer("calquads", PartOr(p, 3), kInt32Min, kInt32Max))};
        if (p.size() > 4)
          badNumber("calquads", g);
        if (k < size_t(MaxCalibPoints))
          d.CalibPoints[k] = cp;
      });
      if (int64_t(n) != expected)
        mismatch();
      if (n > size_t(MaxCalibPoints))
        beyondLimits();
      d.NumCalibPoints = int32_t(n);
      break;
    }
    case tagUTMZone: d.UTMZone = int32_t(integer("utmzone", content, 1, 60)); break;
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

  // The map image: a relative name is looked for beside the calibration
  // first, and kept as the file gives it.
  std::string imageName = d.MapFile;
  {
    const std::filesystem::path p(imageName);
    std::error_code ec;
    if (!imageName.empty() && !MapFolder.empty() && p.is_relative() &&
        std::filesystem::is_regular_file(std::filesystem::path(MapFolder) / p, ec))
      imageName = (std::filesystem::path(MapFolder) / p).string();
  }

  // Commit. Should the map image or a fit fail, the control keeps what it
  // had: calibration, image and view.
  const TCalibModel oldModel = FCalibModel;
  const TCalibData oldData = FCalibData;
  TFitState oldFit;
  oldFit.CopyFrom(FFit);
  TMapImageState oldImage;
  bool fitted = false;
  try {
    ClearCalibration();
    FCalibModel = model;
    FCalibData = d;
    fitted = FitGraticuleLines();
    if (!d.MapFile.empty())
      LoadImage(imageName, d.MapFile, &oldImage); // a missing image leaves no map
    FitModel();
  } catch (...) {
    FCalibModel = oldModel;
    FCalibData = oldData;
    FFit.CopyFrom(oldFit);
    RestoreImage(oldImage);
    Invalidate();
    throw;
  }
  Invalidate();
  return fitted;
}

// ---- landmarks ------------------------------------------------------------------

void TGeoMap::WriteLandmarksToOpenXMLFile(TextFile &F, bool WithHeader, const std::string &ID) {
  WriteHead(F, WithHeader, "Landmarks");
  F.WriteLn(ToFile(OpeningTag("gmlandmarks", ID) + ">", WithHeader));
  for (const TLandMark &l : FLandMarks)
    F.WriteLn(ToFile(LandmarkLine(l), WithHeader));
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
  const bool utf8 = finder.DeclaredUtf8();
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
    if (tag != tagLandmark)
      continue;
    const std::string a = FromFile(attributes, utf8);
    const std::string number = IntToStr(int64_t(list.size()) + 1);
    if (!QuotesClosed(a))
      throw EZYRGeoMapError(ComponentErrorText(
          *this, "landmark " + number + " of the file leaves a quoted value open"));
    AppendLandmark(list, LandmarkFromAttributes(a, [&](const char *Name, const std::string &V) {
                     throw EZYRGeoMapError(ComponentErrorText(
                         *this, "invalid value \"" + FirstChars(V, 40) + "\" of " + Name +
                                    " in landmark " + number + " of the file"));
                   }));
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
