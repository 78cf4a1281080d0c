// Writes the seed corpus of every fuzz target with the library's own
// writers, plus the inputs that once made a reader take gigabytes or
// minutes (kept small: their shape matters, not their length).
//
//   fuzz_make_seeds <folder>   writes <folder>/<target>/<seed>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/ZYR_dstruct_assoc.h"
#include "base/ZYR_dstruct_checksum.h"
#include "base/ZYR_dstruct_featmat.h"
#include "base/ZYR_dstruct_fifo.h"
#include "base/ZYR_dstruct_strarray.h"
#include "base/ZYR_htmlsupport.h"
#include "base/ZYR_stringl_numfmt.h"
#include "base/ZYR_zyrbase.h"
#include "base/ZYR_zyrbase_settings.h"
#include "base/ZYR_zyrcolors.h"
#include "chem/ZYR_CData.h"
#include "chem/ZYR_cform.h"
#include "chem/ZYR_cstruct.h"
#include "geo/ZYR_geomap.h"
#include "numerics/ZYR_matrix.h"
#include "platform/ZYP_Application.h"
#include "platform/ZYP_DateTimePicker.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Jpeg.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_Clipbrd.h"
#include "widgets/ZYR_ntabed.h"
#include "widgets/ZYR_replist.h"

using namespace zyr;
namespace fs = std::filesystem;

namespace zyr::fuzz {
// make_seeds_forms.cpp
std::vector<std::pair<std::string, std::string>> FormResourceSeeds();
} // namespace zyr::fuzz

namespace {

// The corpus root, set from argv[1] in main before the first put; every seed is written beneath
// it.
fs::path gRoot;

// Creates gRoot/target when needed and writes the bytes as the whole file, truncating an earlier
// seed of the same name.
void put(const std::string &target, const std::string &seed, const std::string &bytes) {
  fs::create_directories(gRoot / target);
  std::ofstream f(gRoot / target / seed, std::ios::binary | std::ios::trunc);
  f << bytes;
}

// Reads the whole file in binary through stream iterators; a file that does not open yields an
// empty string.
std::string fileBytes(const std::string &name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Copies Size() bytes from the start of the stream's memory whatever its position, so a stream
// just written needs no rewind.
std::string streamBytes(TMemoryStream &s) {
  return std::string(reinterpret_cast<const char *>(s.Memory()), size_t(s.Size()));
}

// Runs a writer that needs a file name and returns what it wrote.
template <typename Writer> std::string viaFile(Writer write) {
  // The same temporary name is used for every writer, and the file is read back and removed before
  // returning, so two calls must not overlap.
  const std::string name = (fs::temp_directory_path() / "zyr_make_seeds.tmp").string();
  write(name);
  std::string bytes = fileBytes(name);
  std::remove(name.c_str());
  return bytes;
}

// The file is created with Rewrite, handed to the writer and closed before viaFile reads it back,
// so the writer only writes and never opens or closes.
template <typename Writer> std::string viaTextFile(Writer write) {
  return viaFile([&](const std::string &name) {
    TextFile f(name);
    f.Rewrite();
    write(f);
    f.Close();
  });
}

// The caption mixes characters that XML must escape (<, >, & and quotes) with bytes above 0x7F, so
// the seed carries both escaping and non-ASCII text.
std::string labelXML() {
  TCustomTextLabel label;
  label.SetPosX(12.5);
  label.SetLayer(3);
  label.SetCaption("Pressure <kPa> & \"flow\" \xC3\xA9");
  return viaTextFile([&](TextFile &f) { label.WriteToOpenXMLFile(f, true, "Label1", 2); });
}

// Cells go to column 0 of row 1 and column 3 of row 4, the two corners of the array, so the
// element spans its whole range; every other cell stays empty.
std::string strArrayXML() {
  TStringArray a(nullptr);
  a.Resize(3, 4);
  a.SetString(0, 1, "row one");
  a.SetString(1, 2, "b <tag> & \"q\"");
  a.SetString(3, 4, "\xC3\xA9t\xC3\xA9");
  return viaTextFile([&](TextFile &f) { a.WriteToOpenXMLFile(f, true, "Main"); });
}

// One entry for each kind of value used here: integer, floating point, date, text with characters
// to escape, and null.
std::string assocXML() {
  TAssocArray a(nullptr);
  a.Add("Alpha", TVariant(int32_t(1)));
  a.Add("beta", TVariant(0.25));
  a.Add("when", TVariant::FromDate(45000.75));
  a.Add("text", TVariant("a <b> & \"c\""));
  a.Add("none", TVariant::Null());
  TMemoryStream s;
  a.WriteToXMLStream(s, true, "Set1");
  return streamBytes(s);
}

// Only two cells are set; the second has an exponent of -300, so the written text must hold a very
// small negative number.
std::string matrixXML() {
  TMatrix m(nullptr);
  m.Resize(3, 2);
  m.SetVal(1, 1, 1.5);
  m.SetVal(3, 2, -2e-300);
  return viaTextFile([&](TextFile &f) { m.WriteToOpenXMLFile(f, true, "M", 1); });
}

// Calibrations under a graticule model and a point model, and landmarks of
// every kind, as the map control writes them.
void geomapFileSeeds(const std::string &Calib, const std::string &Landmarks);

// One calibration is written under three models, then landmarks of every kind, a UTF-8 set, and a
// calibration taken with a loaded map image; the last two texts go to geomapFileSeeds.
void geomapSeeds() {
  TGeoMap map(nullptr);
  TCalibData d;
  const struct {
    uint8_t type;
    double value;
    int32_t a, b;
  } lines[] = {{0, 10.25, 100, 0}, {0, 11.5, 900, 0}, {1, 50.125, 0, 100}, {1, 49, 0, 700}};
  for (const auto &l : lines) {
    // The post-increment takes the next free slot and counts it, so NumGratLines ends at 4 and
    // always equals the number of filled lines.
    TGratLine &g = d.GratLines[size_t(d.NumGratLines++)];
    g.LineType = l.type;
    g.Value = l.value;
    g.NumPoints = 3;
    for (int32_t k = 0; k < 3; ++k)
      g.Points[size_t(k)] = l.type == 0 ? TPoint(l.a + k, k * 400) : TPoint(k * 500, l.b - k);
  }
  // For k = 1 the point is (49.75, 10.625, 350, 700); odd k add 0.125 and 600, so neighbouring
  // points differ in both pairs.
  for (int32_t k = 0; k < 4; ++k)
    d.CalibPoints[size_t(d.NumCalibPoints++)] = TCalibPoint{
        50 - k * 0.25, 10 + k * 0.5 + (k % 2) * 0.125, 100 + k * 250, 100 + (k % 2) * 600};
  d.UTMZone = 32;
  d.Ellipsoid = gelKrass40;
  d.Caption = "Sheet \"7\" <N> & S";
  d.MapFile = "Sheet7.bmp";
  // The data is set again before the model in each pass, and each text holds two calibration
  // elements, named first and second.
  for (TCalibModel m : {cmParabolicIp, cmBiquadraticPn, cmUTM}) {
    map.SetCalibData(d);
    map.SetCalibModel(m);
    const std::string text = viaTextFile([&](TextFile &f) {
      map.WriteCalibToOpenXMLFile(f, true, "first");
      map.WriteCalibToOpenXMLFile(f, false, "second");
    });
    const std::string name = CalibModelNames[m];
    // The same text is written twice, and only the leading byte, 0 or 1, tells the two seeds
    // apart, matching their _file and _stream names.
    put("geomap_calib", name + "_file.xml", std::string(1, '\0') + text);
    put("geomap_calib", name + "_stream.xml", std::string(1, '\1') + text);
  }
  // Every kind from 0 to NumLandmarkKinds - 1 gets one landmark with values stepped by k; even
  // kinds get an empty caption text, odd kinds one with quotes and an ampersand.
  for (uint8_t k = 0; k < NumLandmarkKinds; ++k) {
    TLMTextProperties caption = map.DefaultCaption();
    caption.CapText = k % 2 == 0 ? "" : "Hut \"" + std::to_string(k) + "\" & co";
    caption.CapFontStyle = TFontStyles{fsItalic};
    caption.CapDir = k * 30;
    // The default caption is set before AddLandmark, so each landmark takes the caption of its own
    // pass.
    map.SetDefaultCaption(caption);
    map.AddLandmark(k, k * 20, 47 + k * 0.125, 8 - k * 1e-7, k * 100.5, "lm" + std::to_string(k),
                    EncodeDate(2024, 3, 5) + EncodeTime(14, k, 9, 0), -k, 0x0000FF, 0x80FFFF00,
                    5 + k, k % 3 == 0, k * 36, 20);
  }
  put("geomap_landmarks", "kinds.xml", viaTextFile([&](TextFile &f) {
        map.WriteLandmarksToOpenXMLFile(f, true, "one");
        map.WriteLandmarksToOpenXMLFile(f, false, "two");
      }));
  // Texts beyond Latin-1, in a file declared UTF-8.
  TLMTextProperties caption = map.DefaultCaption();
  caption.CapText = "東京 € 100";
  caption.CapFontName = "DejaVu Sans";
  map.SetDefaultCaption(caption);
  map.AddLandmark(3, 1, 35.68, 139.69, 40, "€ 100", 0, 0, 0x0000FF, 0xFFFFFF, 6, false, 0, 0);
  put("geomap_landmarks", "utf8.xml",
      viaTextFile([&](TextFile &f) { map.WriteLandmarksToOpenXMLFile(f, true, "東京"); }));
  // The calibration names its map image as it was loaded: loaded as
  // "map.bmp" from the current folder, it names the image beside it.
  const fs::path here = fs::current_path(), dir = fs::temp_directory_path() / "zyr_make_seeds_map";
  fs::create_directories(dir);
  // The current folder is moved so that the relative name map.bmp is created and loaded inside the
  // temporary folder; viaTextFile uses the absolute temporary path, so it is not affected.
  fs::current_path(dir);
  {
    TBitmap b;
    b.SetSize(40, 30);
    b.SaveToFile("map.bmp");
  }
  map.LoadMapImage("map.bmp");
  map.SetCalibData(d);
  map.SetCalibModel(cmParabolicIp);
  const std::string calib = viaTextFile([&](TextFile &f) { map.WriteCalibToOpenXMLFile(f, true, "c"); });
  // The old folder is restored and the temporary one removed only after the calibration text is
  // taken.
  fs::current_path(here);
  fs::remove_all(dir);
  const std::string landmarks =
      viaTextFile([&](TextFile &f) { map.WriteLandmarksToOpenXMLFile(f, true, "l"); });
  geomapFileSeeds(calib, landmarks);
}

// Colours step by 40 per column and 80 per row, so every pixel of the 5 x 3 image differs; pixel
// (4, 2) is RGB(160, 160, 200).
void bitmapSeeds() {
  TBitmap b;
  b.SetSize(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      b.Canvas()->SetPixels(x, y, TColor(RGB(uint8_t(40 * x), uint8_t(80 * y), 200)));
  // The same image is saved twice, once per format, each to its own stream.
  for (const auto &[fmt, name] : {std::pair{bffBMP, "small.bmp"}, std::pair{bffPNG, "small.png"}}) {
    TMemoryStream s;
    b.SaveToStream(s, fmt);
    put("bitmap", name, streamBytes(s));
  }
  TMemoryStream j;
  EncodeJpegForTests(b, j, 75);
  put("jpeg", "small.jpg", streamBytes(j));
  // A narrow, tall image of one grey: its scan is a few bytes for 2049 rows.
  TBitmap tall;
  tall.SetSize(2, 2049);
  tall.Canvas()->Brush()->SetColor(TColor(RGB(128, 128, 128)));
  tall.Canvas()->FillRect(TRect(0, 0, 2, 2049));
  TMemoryStream tj;
  EncodeJpegForTests(tall, tj, 90);
  put("jpeg", "narrow_tall.jpg", streamBytes(tj));
  // One set of JPEG bytes feeds three targets, and only the map loader's copy gets a leading byte.
  put("jpeg_nolimit", "narrow_tall.jpg", streamBytes(tj));
  put("geomap_image", "narrow_tall_jpg", std::string(1, '\1') + streamBytes(tj));
  // The map control's loader: first byte 0 for a ".bmp" file, 1 for ".jpg".
  TMemoryStream bm;
  b.SaveToStream(bm, bffBMP);
  put("geomap_image", "small_bmp", std::string(1, '\0') + streamBytes(bm));
  put("geomap_image", "small_jpg", std::string(1, '\1') + streamBytes(j));
}

// Connection tables as TCTab's writers write them; the first byte picks the
// reader (see fuzz_ctab.cpp).
void ctabSeeds() {
  // Acetate with a 13C methyl group, named, with a CAS number.
  TCTab t(nullptr);
  // z is the atomic number, and x and y become Coords[1] and Coords[2].
  const struct {
    uint8_t z;
    float x, y;
  } atoms[] = {{6, 0, 0}, {6, 1.299f, 0.75f}, {8, 1.299f, 2.25f}, {8, 2.598f, 0}};
  for (const auto &a : atoms) {
    CTElem e;
    e.AtNum = a.z;
    // Each atom first gets IntAtWeight of its number; SetAtWeight below then overrides atom 1 with
    // 13.
    e.AtWeight = uint8_t(IntAtWeight(a.z));
    e.Coords[1] = a.x;
    e.Coords[2] = a.y;
    t.AddAtom(e);
  }
  // Atoms are numbered from 1 in the order they were added, so this joins the two carbons; the
  // bond from atom 2 to atom 3 is the only one with 2 as its third argument.
  t.MakeConnection(1, 2, 1);
  t.MakeConnection(2, 3, 2);
  t.MakeConnection(2, 4, 1);
  t.SetAtWeight(1, 13);
  t.SetAtCharge(4, -1);
  t.SetStrucName("Acetate");
  t.SetBinCASNr(71501);
  // The molfile text is built once and reused for the mol_file seed and for both records of the SD
  // file.
  const std::string mol = viaTextFile([&](TextFile &f) { t.WriteToMDLMolFile(f, "ZK", "seeds", 1, ""); });
  // Each seed's leading byte, from 0 to 7, follows the writer that produced its text.
  put("ctab", "ctab_file.txt", std::string(1, char(0)) + viaTextFile([&](TextFile &f) { t.WriteToMDLCTabFile(f); }));
  TMemoryStream s;
  t.WriteToMDLCTabStream(s);
  put("ctab", "ctab_stream.txt", std::string(1, char(1)) + streamBytes(s));
  put("ctab", "mol_file.txt", std::string(1, char(2)) + mol);
  TMemoryStream m;
  t.WriteToMDLMolStream(m, "ZK", "seeds", 1, "a comment");
  put("ctab", "mol_stream.txt", std::string(1, char(3)) + streamBytes(m));
  // The molfile is followed by three data fields with differently shaped header lines, then $$$$
  // and a second record of the same structure.
  put("ctab", "sd_file.txt", std::string(1, char(4)) + mol + "> <CAS_RN>\r\n" + t.CASNr() + "\r\n\r\n>  <MELTP>  (1) \r\n16.6\r\n\r\n> 25 <BOILP> (MD-1)\r\n118\r\n$$$$\r\n" +
                                 mol + "$$$$\r\n");
  const std::string contab = viaTextFile([&](TextFile &f) { t.WriteToClearTextFile(f); });
  put("ctab", "contab.txt", std::string(1, char(5)) + contab);
  // Everything up to and including the first line feed is dropped; without a line feed find gives
  // npos, npos + 1 wraps to 0, and the whole text is kept.
  put("ctab", "contab_body.txt", std::string(1, char(6)) + contab.substr(contab.find('\n') + 1));
  put("ctab", "ctabg.txt", std::string(1, char(7)) + viaTextFile([&](TextFile &f) { t.WriteToMolConnXFile(3, f); }));
  // Mass labels equal to the nominal mass (only in "M  ISO" lines), and the
  // table DeleteAtom leaves of the carboxyl carbon (bridged bonds).
  TCTab labelled(nullptr);
  labelled.CopyFrom(t);
  // Atoms 1 and 3 get their nominal weight with MassGiven set, which also resets atom 1 from the
  // 13 set on t.
  for (int32_t i : {1, 3}) {
    CTElem e = labelled.AtomEntries(i);
    e.AtWeight = uint8_t(IntAtWeight(e.AtNum));
    e.MassGiven = true;
    labelled.SetAtomEntries(i, e);
  }
  put("ctab", "mol_nominal_labels.txt",
      std::string(1, char(2)) + viaTextFile([&](TextFile &f) { labelled.WriteToMDLMolFile(f, "ZK", "seeds", 1, ""); }));
  TCTab bridged(nullptr);
  bridged.CopyFrom(t);
  bridged.DeleteAtom(2);
  put("ctab", "contab_bridged.txt", std::string(1, char(5)) + viaTextFile([&](TextFile &f) { bridged.WriteToClearTextFile(f); }));
  put("ctab", "ctabg_bridged.txt", std::string(1, char(7)) + viaTextFile([&](TextFile &f) { bridged.WriteToMolConnXFile(4, f); }));
  // An atom with ten neighbours (a ferrocene-like iron), which the MDL
  // files and CONTAB hold.
  TCTab hub(nullptr);
  CTElem fe;
  fe.AtNum = 26;
  hub.AddAtom(fe);
  // The iron is atom 1, so the ten carbons are atoms 2 to 11, the first five at z = 1.6 and the
  // rest at z = -1.6.
  for (int k = 0; k < 10; ++k) {
    CTElem c;
    c.AtNum = 6;
    c.Coords[1] = float(std::cos(k * 3.14159265 / 5));
    c.Coords[2] = float(std::sin(k * 3.14159265 / 5));
    c.Coords[3] = k < 5 ? 1.6f : -1.6f;
    hub.AddAtom(c);
  }
  for (int k = 0; k < 10; ++k) {
    hub.MakeConnection(1, 2 + k, 1);
    // This joins each carbon to the next one in its own group of five: k = 4 gives 2 + 0 + 0 = 2,
    // closing atoms 2 to 6; k = 9 gives 2 + 5 + 0 = 7, closing atoms 7 to 11.
    hub.MakeConnection(2 + k, 2 + (k / 5) * 5 + (k + 1) % 5, 4);
  }
  hub.SetStrucName("Ferrocene");
  put("ctab", "mol_ten_neighbours.txt",
      std::string(1, char(2)) + viaTextFile([&](TextFile &f) { hub.WriteToMDLMolFile(f, "ZK", "seeds", 1, ""); }));
  put("ctab", "contab_ten_neighbours.txt",
      std::string(1, char(5)) + viaTextFile([&](TextFile &f) { hub.WriteToClearTextFile(f); }));
  TMemoryStream hm;
  hub.WriteToMDLMolStream(hm, "ZK", "seeds", 1, "");
  // The same structure also goes to ctab_use as a stream molfile with no leading byte.
  put("ctab_use", "ferrocene.mol", streamBytes(hm));
}

// CAS numbers and compressed names as FormatCASNr and CompressChemName
// write them; formulas as TMolForm writes them, with and without weights.
void chemSeeds() {
  // The second number carries a blank on each side of it, and 2147483647 is the largest int32_t.
  put("chem_ident", "cas.txt", FormatCASNr(7732185) + "\n " + FormatCASNr(64175) + " \n" +
                                   FormatCASNr(5) + "\n" + FormatCASNr(2147483647));
  put("chem_ident", "names.txt",
      CompressChemName("Methylbenzene") + "\n" + CompressChemName("2-Hydroxybenzoic acid") + "\n" +
          CompressChemName("Bicyclo[2.2.1]hept-2-ene"));
  put("chem_ident", "plain_name.txt", "Acetylsalicylic acid");
  TMolForm f(nullptr);
  int n = 0;
  // n ties each pair together: plainN and weightsN come from the same formula.
  for (const char *formula : {"C6H12O6", "13C O2", "D2O", "Ca(O H)2", "(C H3)3C O H", "235U F6"}) {
    f.SetMolFormula(formula);
    put("mol_formula", "plain" + std::to_string(n) + ".txt", f.AsString(0));
    put("mol_formula", "weights" + std::to_string(n) + ".txt", f.AsString(1));
    ++n;
  }
  put("mol_formula", "groups.txt", "Ca(O H)2 (C H3)3C (O H) Cl,Br.I");
  // The connection-table seeds are written as part of the chemistry seeds.
  ctabSeeds();
}

// The report list as its writers write it: the XML element (file form, read
// by the data and by the view), CSV in every delimiter, and the column
// formats and filters of the format target (see fuzz_replist_*.cpp).
void replistSeeds() {
  TRLData d(nullptr);
  d.SetNrCols(4);
  d.SetNrRows(4);
  const char *const formats[] = {"[d:dd.MM.yyyy][90]rix", "[e2][60]3.5", "[c:3][120]alpha|beta|gamma",
                                 "[#i]rix"};
  // Column c gets formats[c - 1] and the name Col A to Col D.
  for (int32_t c = 1; c <= 4; ++c) {
    d.SetColName(c, std::string("Col ") + char('A' + c - 1));
    d.SetColumnFormat(c, formats[c - 1]);
  }
  // The table is indexed [row][column]; it holds an empty cell, a non-number under the number
  // format, and texts with a comma, quotes and a semicolon that CSV must quote.
  const char *const cells[4][4] = {{"13.12.2026", "1.25", "beta", "1"},
                                   {"01.01.1999", "-7", "alpha", "2"},
                                   {"", "3e2", "gamma, \"q\"", "3"},
                                   {"29.02.2024", "x", "a;b", "4"}};
  for (int32_t r = 1; r <= 4; ++r)
    for (int32_t c = 1; c <= 4; ++c)
      d.SetElem(c, r, cells[r - 1][c - 1]);
  d.SetColCheckMode(4, cmBox);
  d.SetElemChecked(4, 2, true);
  d.Comment = "seeds <&>";
  // The same XML text goes to both the data reader and the view reader.
  const std::string xml = viaFile([&](const std::string &name) { d.SaveAsXMLFile(name, "List1"); });
  put("replist_xml", "formats.xml", xml);
  put("replist_view", "formats.xml", xml);
  // 110 bytes that once took 4 GB: a size claim no cell bears out.
  const std::string claim = "<replist sig=\"ZyrKitSet\" vers=\"1060\" id=\"x\">\r\n<numcols>1</numcols>"
                            "<numrows>1073741823</numrows></replist>\r\n";
  put("replist_xml", "claim_beyond_cells.xml", claim);
  put("replist_view", "claim_beyond_cells.xml", claim);
  // CSV: first byte delimiter | header line << 3 | view << 4 | lines column << 5.
  for (TCSVDelimiters delim : {csvSemicolon, csvComma, csvColon, csvTab})
    for (int header = 0; header <= 1; ++header) {
      const std::string csv = viaFile([&](const std::string &name) {
        // header == 1 is passed as both flags, so each delimiter gets one file with both flags set
        // and one with neither.
        d.ExportCSV(name, delim, header == 1, header == 1, 1, 1, 4, 4);
      });
      // Bit 4 is set for odd delimiter values, and bits 5 and 6 take the value modulo 4; a value
      // of 2 with a header gives 2 | 8 | 0 | 64 = 74.
      const char how = char(delim | header << 3 | (delim % 2) << 4 | (delim % 4) << 5);
      put("replist_csv", "delim" + std::to_string(delim) + "_header" + std::to_string(header) + ".csv",
          std::string(1, how) + csv);
    }
  {
    // A ragged file (one long record, then short ones) of the shape that
    // once made a 6000 x 6000 table, small enough for the length limit.
    std::string ragged;
    // Nine hundred ninety-nine "x," plus a final "x" make a first record of 1000 fields, followed
    // by 999 records of one field.
    for (int k = 1; k < 1000; ++k)
      ragged += "x,";
    ragged += "x\n";
    for (int k = 1; k < 1000; ++k)
      ragged += "y\n";
    // Only the delimiter is set in the leading byte: no header line, the data rather than the
    // view, lines column 0.
    put("replist_csv", "ragged.csv", std::string(1, char(csvComma)) + ragged);
  }
  // Formats: line 1 and 2 the formats, line 3 the filter, then the cells.
  const char *const filters[] = {"beta", "alpha OR (beta AND NOT gamma)", "1.25", "a;b"};
  for (int k = 0; k < 4; ++k) {
    // Columns pair as (1, 2), (2, 3), (3, 4), (4, 1); k = 3 gives the formats of column 4 and then
    // column 1.
    std::string text = d.GetColumnFormat(k % 4 + 1) + "\n" + d.GetColumnFormat((k + 1) % 4 + 1) +
                       "\n" + filters[k] + "\n";
    // Two lines per row for four rows, matching the two cells per row that the format target
    // reads.
    for (int32_t r = 1; r <= 4; ++r)
      text += d.GetElem(k % 4 + 1, r) + "\n" + d.GetElem((k + 1) % 4 + 1, r) + "\n";
    put("replist_format", "formats" + std::to_string(k) + ".txt", text);
  }
}

// The map's files as a user keeps them: calibration, landmarks and the map
// image beside them, separated by lines "#~#" (see fuzz_geomap_files.cpp).
void geomapFileSeeds(const std::string &Calib, const std::string &Landmarks) {
  const struct {
    const char *name;
    int32_t w, h;
  } sizes[] = {{"odd", 37, 5}, {"pixel", 1, 1}, {"column", 1, 61}, {"row", 83, 1}};
  for (const auto &sz : sizes) {
    TBitmap b;
    b.SetSize(sz.w, sz.h);
    for (int32_t y = 0; y < sz.h; ++y)
      for (int32_t x = 0; x < sz.w; ++x)
        b.Canvas()->SetPixels(x, y, TColor(RGB(uint8_t(7 * x), uint8_t(5 * y), 90)));
    TMemoryStream bm, jp;
    b.SaveToStream(bm, bffBMP);
    EncodeJpegForTests(b, jp, 80);
    // Each seed joins the calibration, the landmarks and the image with lines "#~#", and the image
    // part starts with byte 0 for BMP or 1 for JPEG.
    put("geomap_files", std::string(sz.name) + "_bmp",
        Calib + "\n#~#\n" + Landmarks + "\n#~#\n" + std::string(1, '\0') + streamBytes(bm));
    put("geomap_files", std::string(sz.name) + "_jpg",
        Calib + "\n#~#\n" + Landmarks + "\n#~#\n" + std::string(1, '\1') + streamBytes(jp));
  }
  // The lambda runs at once; its 37 x 5 image is encoded without any pixel having been set.
  put("jpeg_nolimit", "odd.jpg", [] {
    TBitmap b;
    b.SetSize(37, 5);
    TMemoryStream jp;
    EncodeJpegForTests(b, jp, 80);
    return streamBytes(jp);
  }());
}

// Structures as the molfile writer writes them, for the target that uses
// what it read (see fuzz_ctab_use.cpp): a benzene ring with a carbonyl side
// chain (benzaldehyde) with its hydrogens.
void ctabUseSeeds() {
  TCTab t(nullptr);
  for (int k = 0; k < 6; ++k) {
    CTElem e;
    e.AtNum = 6;
    e.Coords[1] = float(std::cos(k * 3.14159265 / 3));
    e.Coords[2] = float(std::sin(k * 3.14159265 / 3));
    t.AddAtom(e);
  }
  for (int k = 1; k <= 6; ++k)
    t.MakeConnection(k, k % 6 + 1, k % 2 == 1 ? 2 : 1);
  CTElem c, o, h;
  c.AtNum = 6;
  c.Coords[1] = 2;
  o.AtNum = 8;
  o.Coords[1] = 3;
  o.Coords[2] = 0.5f;
  h.AtNum = 1;
  h.Coords[1] = 2;
  h.Coords[2] = -1;
  t.AddAtom(c);
  t.AddAtom(o);
  t.AddAtom(h);
  // The side chain hangs on ring atom 1: atom 7 is the carbon, 8 the oxygen with the bond of 2,
  // and 9 the hydrogen.
  t.MakeConnection(1, 7, 1);
  t.MakeConnection(7, 8, 2);
  t.MakeConnection(7, 9, 1);
  t.SetStrucName("Benzaldehyde");
  TMemoryStream m;
  t.WriteToMDLMolStream(m, "ZK", "seeds", 1, "ring and carbonyl");
  put("ctab_use", "benzaldehyde.mol", streamBytes(m));
}

// The small text readers (see fuzz_text_readers.cpp): first byte the
// reader, second a count.
void textReaderSeeds() {
  TStringList l;
  l.Add("first line");
  l.Add("");
  l.Add("\xC3\xA4 third");
  const std::string list = viaFile([&](const std::string &name) { l.SaveToFile(name); });
  // The explicit length 2 keeps the leading zero byte, which a C string would end at: reader 0,
  // count 3.
  put("text_readers", "stringlist.txt", std::string("\0\3", 2) + list);
  const std::string numbers = viaTextFile([](TextFile &f) {
    f.WriteLn("12 -3.5 7e3");
    f.WriteLn("  +4\t0.125");
  });
  put("text_readers", "numbers.txt", std::string("\1\0", 2) + numbers);
  const std::string lines = viaTextFile([](TextFile &f) {
    for (int k = 1; k <= 12; ++k)
      f.WriteLn("line " + std::to_string(k));
  });
  put("text_readers", "last_lines.txt", std::string("\2\5", 2) + lines);
  put("text_readers", "words.txt", std::string("\3\0", 2) + lines);
  put("text_readers", "mounts.txt",
      std::string("\4\0", 2) + "/dev/sda1 / ext4 rw,relatime 0 0\nproc /proc proc rw 0 0\n"
                               "/dev/sdb1 /media/u/USB\\040Stick vfat rw 0 0\n"
                               "server:/x /mnt/net nfs4 rw 0 0\ntmpfs /run tmpfs rw 0 0\n");
  THtmlProducer p(nullptr);
  // The template ends in an unclosed tag, so the written page carries whatever Convert makes of
  // it.
  p.SetTemplate("<html><#title size=3>\r\n<p><#body></p>\r\n<#unclosed");
  const std::string page = viaFile([&](const std::string &name) {
    (void)p.Convert();
    p.WriteConvertedHTMLToFile(name);
  });
  put("text_readers", "template.html", std::string("\5\1", 2) + page);
  put("text_readers", "digits.txt", std::string("\6\0", 2) + " 101102 777 8 -1");
  // For reader 7 with count 4 the target's needle is the first four bytes, both case flags are off
  // (4 & 8 and 4 & 16 are 0), and the detection limit is 4 * 16 = 64.
  put("text_readers", "search.txt", std::string("\7\4", 2) + lines);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    // A wrong argument count writes nothing and exits with 2.
    return 2;
  }
  gRoot = argv[1];
  // The same call StartOffscreenApplication makes in the fuzz targets; the writers below run after
  // it.
  InitApplication(argc, argv, true);

  // Built once and reused across several targets.
  const std::string label = labelXML(), strarray = strArrayXML(), assoc = assocXML();
  put("xml_tags", "label.xml", label);
  put("xml_tags", "strarray.xml", strarray);
  put("xml_tags", "comment_and_empty.xml",
      "<!-- c --><posxy x=1 y=2 /><CAPTION>Hello</CAPTION></label><other>x</other>");
  put("xml_attrib", "quoted.txt", "name\nname=\"Arial Black\" size=10");
  put("xml_attrib", "bad.txt", "later\nx=1=2 later=3");
  // The first byte of a stream-helper input picks the reader: one seed each.
  for (char reader = '0'; reader <= '7'; ++reader) {
    const std::string tag(1, reader);
    // The blank-separated rest of the first line gives the target's four words, here cell,
    // numrows, <# and >.
    put("stream_helpers", "strarray" + tag + ".txt", tag + "cell numrows <# >\n" + strarray);
    put("stream_helpers", "assoc" + tag + ".txt", tag + "assoc key <assoc </assoc>\n" + assoc);
  }
  put("xmlconv", "strarray.txt", "main\n" + strarray);
  // An empty first line makes the looked-for id empty.
  put("xmlconv", "label.txt", "\n" + label);
  put("textlabel_xml", "label.xml", label);
  put("strarray_xml", "main.xml", strarray);
  put("assoc_xml", "assoc.txt", "Width=20 name=\"a &amp; b\" unit=mm\n" + assoc);
  put("matrix_xml", "matrix.xml", matrixXML());

  const std::string asc = "measurements of station 4\r\n3\r\n2\r\nTRUE TRUE TRUE TRUE\r\n"
                          "A \"B C\" (.;#;.)\r\n"
                          "1 r1 " + FloatToStr(1.5) + " NAN 3e-5\r\n"
                          "2 \"row two\" ### -4 " + FloatToStr(1e300) + "\r\n"
                          "<VARTYPES>\r\n2 Nominal <1=red><2=green>\r\n3 Ratio\r\n</VARTYPES>\r\n";
  // What the table editor puts into its in-place editor (its formatted
  // numbers and identifiers), typed back: numeric column, Nominal column.
  put("ntabed_text", "fixed.txt", FormatData(1234.5678, 1, 3) + "\n" + "Green");
  put("ntabed_text", "exponent.txt", FormatData(-2.5e-12, 1, -1) + "\n" + "3");
  put("ntabed_text", "comma.txt", " 1,5 \nRED");
  put("ntabed_text", "letters.txt", "abc\nNominal:3");
  // Captions of the seven-segment display: every character it shows, points
  // alone and after characters, the degree sign, and more than seven digits.
  put("sevenseg_caption", "default.txt", "8.8.8.8.");
  put("sevenseg_caption", "all.txt", "0123456789-+:\xC2\xB0" "ABCDEFabcdef.,");
  put("sevenseg_caption", "points.txt", "..1.,2 .x");
  put("sevenseg_caption", "degrees.txt", "-12.5\xC2\xB0");
  // Blocks the table editor copied to the clipboard, in both number forms,
  // with an empty and a not-a-number cell.
  {
    TNTabEd ed(nullptr);
    for (int32_t c = 1; c <= 3; ++c)
      for (int32_t r = 1; r <= 4; ++r)
        ed.SetElem(c, r, (c - 2) * 1234.5 + r * 0.001);
    ed.SetIsEmpty(2, 2, true);
    ed.SetCellState(3, 3, dtsNaN);
    ed.SetSelection(TGridRect{2, 1, 4, 4});
    ed.PopupMenuClickCopy(nullptr);
    put("ntabed_clip", "full_precision.txt", Clipboard()->AsText());
    ed.SetClipboardUseFullPrec(false);
    ed.PopupMenuClickCopy(nullptr);
    put("ntabed_clip", "decimals.txt", Clipboard()->AsText());
    // The same rectangle the clip target selects as table cell (2, 2), the cell set empty above.
    ed.SetSelection(TGridRect{3, 2, 3, 2});
    ed.PopupMenuClickCopy(nullptr);
    put("ntabed_clip", "empty_cell.txt", Clipboard()->AsText());
  }
  put("ntabed_clip", "comma_tab.txt", "1,5\t2\n-3e4 .5 +7 x-y ####");
  put("asc_header", "full.asc", asc);
  put("asc_data", "full.asc", asc);
  put("asc_data", "cut.asc", asc.substr(0, asc.size() * 3 / 4));

  TColorArray colors(nullptr);
  colors.Resize(16);
  put("colorarray", "sixteen.txt",
      viaFile([&](const std::string &name) { colors.StoreOnFile(1, 16, name); }));

  TFeatureMatrix fm(nullptr);
  fm.Resize(3, 2);
  // p is reused for all three features, so feature 3 keeps the Comment set for feature 2.
  TFeatProps p = fm.FeatProps(1);
  p.FeatName = "Age";
  p.FeatKind = fkInteger;
  fm.SetFeatProps(1, p);
  p.FeatName = "Name";
  p.FeatKind = fkString;
  p.Comment = "free text";
  fm.SetFeatProps(2, p);
  p.FeatName = "Ok";
  p.FeatKind = fkTriState;
  p.Sorted = true;
  fm.SetFeatProps(3, p);
  fm.SetFeatValint(1, 1, 42);
  fm.SetFeatValStr(2, 2, "  padded  ");
  fm.SetFeatValTriState(3, 1, tsTrue);
  const std::string saved = viaFile([&](const std::string &name) { fm.Save(name); });
  put("featmat", "three.txt", saved);
  // The values ended by the end of the file, and by an empty line.
  const std::string values = saved.substr(0, saved.rfind("#featend"));
  put("featmat", "values_to_the_end.txt", values);
  put("featmat", "values_to_an_empty_line.txt", values + "\r\n1 2 after\r\n");
  // Its counts garbled: 2^31 - 1 features of no objects once cost 48 GB.
  std::string garbled = saved;
  // 13 is the length of "#featvals 3 2"; if the line is not found, the seed is an unchanged copy.
  const size_t counts = garbled.find("#featvals 3 2");
  if (counts != std::string::npos)
    garbled.replace(counts, 13, "#featvals 2147483647 0");
  put("featmat", "garbled_counts.txt", garbled);

  {
    TMemoryStream in, out;
    // The explicit length 12 keeps the embedded zero bytes, which a C string would end at.
    const std::string raw = std::string("ZyrKit\0\0\0\0\xff\xfe", 12);
    in.WriteBuffer(raw.data(), int64_t(raw.size()));
    in.SetPosition(0);
    EncodeASCII85(in, out);
    put("ascii85", "encoded.txt", streamBytes(out));
  }
  {
    TRLEncoder rle(nullptr);
    std::vector<uint8_t> data(40, 7), out;
    data.push_back(165);
    data.push_back(1);
    std::string encoded(1, char(16)); // the block length
    (void)rle.Encode(data, int32_t(data.size()));
    int32_t n;
    // Finish is called until it returns nothing or less than a full block, and each block's n
    // bytes are appended after the leading byte.
    while ((n = rle.Finish(out)) > 0) {
      encoded.append(out.begin(), out.begin() + n);
      if (n < rle.BufLeng())
        break;
    }
    put("rle", "runs.bin", encoded);
  }
  put("html_url", "url.txt", URLEncode("a b/\xC3\xA9?x=1&y=%"));
  put("html_url", "entities.txt",
      "x " + AnsiToHTMLEntity(U'<') + AnsiToHTMLEntity(0xE9) + AnsiToHTMLEntity(0x20AC) + " http://www.x.org/a/b.html");
  put("number_scan", "numbers.txt",
      FloatToStr(-1234.5e-7) + " " + IntToStr(-2147483647) + " " + FormatHexDigits(0xBEEF, 8) + " " +
          strff(3.25, 10, 3) + " 1,5 true 1e999");
  put("date_scan", "german.txt", "dd.MM.yyyy HH:mm:ss\n13.12.2026 11:05:53");
  put("date_scan", "names.txt", "dddd, d. MMMM yy h:m t\nSonntag, 3. Dezember 26 1:5 pm");
  {
    // Every format writes the same time, and the format goes on the first line, as the picker
    // target splits its input.
    const TDateTime when = EncodeDate(2026, 12, 13) + EncodeTime(19, 7, 3, 0);
    int n = 0;
    for (const char *fmt : {"yyyy-MM-dd", "dddd, d MMMM yyyy hh:mm:ss tt", "ddd dd-MMM-yy H'h'm t",
                            "'it''s' HH:mm:ss"})
      put("picker_date", "format" + std::to_string(++n) + ".txt",
          std::string(fmt) + "\n" + FormatPickerDateTime(fmt, when));
  }
  put("grep", "sets.txt", "^[a-c]+x*[^0-9]?$\nabcxxxQ");
  put("grep", "groups.txt", "(ab)*c.d\\.\nxxababcQd.");
  bitmapSeeds();
  geomapSeeds();
  chemSeeds();
  replistSeeds();
  ctabUseSeeds();
  textReaderSeeds();
  for (const auto &[name, bytes] : fuzz::FormResourceSeeds())
    put("formresource", name, bytes);

  // Inputs that once cost gigabytes or minutes.
  put("colorarray", "reversed_header.txt", "200000001 200000000");
  put("strarray_xml", "huge_claim.xml",
      "<strarray sig=\"ZyrKitSet\" id=\"\">\n<numcols val=200 />\n<numrows val=1000000 />\n"
      "</strarray>\n");
  put("strarray_xml", "cut.xml", strarray.substr(0, strarray.find("</strarray>")));
  put("featmat", "claimed_values.txt", "#featvals 536 53621\r\n");
  put("featmat", "claimed_objects.txt",
      "#featdef 0 1\r\n#featvals 0 2147483647\r\n#featend\r\n"); // once 64 GB
  {
    std::string cells;
    // With reader '4' (52 % 8 = 4) the target extracts the names cell and an empty word from 4000
    // opening tags that are never closed.
    for (int i = 0; i < 4000; ++i)
      cells += "<cell>";
    put("stream_helpers", "unclosed_cells.txt", "4cell\n" + cells);
  }
  {
    std::string xml = "<assocarray sig=\"ZyrKitSet\">\n";
    for (int i = 0; i < 2000; ++i)
      xml += "<assoc key=k" + IntToStr(i) + ">" + IntToStr(i) + "</assoc>\n";
    // The leading line feed leaves the first line empty.
    put("assoc_xml", "many_entries.txt", "\n" + xml + "</assocarray>\n");
  }
  put("xmlconv", "ampersands.txt", "\n<strarray sig=\"ZyrKitSet\">\n<cell>" +
                                       std::string(20000, '&') + "</cell>\n</strarray>\n");
  put("asc_data", "stray_text.asc", "h\n0\n2000000000\nFALSE FALSE FALSE FALSE\nstray text\n");
  put("asc_data", "beyond_double.asc",
      "h\n2\n2\nFALSE FALSE FALSE FALSE\n1 1e999\n" + std::string(4000, '9') + " 2\n");
  std::printf("seeds written to %s\n", argv[1]);
  return 0;
}
