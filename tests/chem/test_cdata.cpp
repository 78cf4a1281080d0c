/*
 * Tests the element table, CAS registry numbers and the chemical-name compressor. Element lookups
 * must give empty strings or zeros outside 1..103, and one test checks the table against an XML
 * element file that must be present on disk. The CAS tests pin down which malformed inputs
 * ConvertStrToCASNr leaves untouched and which it overwrites while still returning false. Name
 * compression replaces known fragments with single Latin-1 characters written as UTF-8, and
 * decompression always yields lower case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chem/ZYR_CData.h"
#include "platform/ZYP_SysUtils.h"

using namespace zyr;

namespace {

// Elements 1..103 are covered; 104 is the first number expected to give empty results.
constexpr int32_t kElements = 103;

// Elements without a stable isotope: their nominal weight is that of a
// long-lived isotope.
bool withoutStableIsotope(int32_t Z) { return Z == 43 || Z == 61 || Z >= 84; }

} // namespace

// ---- element table -------------------------------------------------------------

TEST(ElementData, SymbolLookupIsExact) {
  // Lookup is case-sensitive and does no trimming. "cl", "CL", padded symbols, the empty string
  // and D all give 0.
  const struct {
    const char *Symbol;
    int32_t Z;
  } cases[] = {{"C", 6}, {"Cl", 17}, {"cl", 0}, {"CL", 0}, {"", 0}, {"H", 1},
               {"Lr", 103}, {"D", 0}, {"Xx", 0}, {"C ", 0}, {" C", 0}};
  for (const auto &c : cases)
    EXPECT_EQ(AtomicNumber(c.Symbol), c.Z) << '"' << c.Symbol << '"';
  // Every symbol maps back to its own number, so no two elements share a symbol.
  for (int32_t z = 1; z <= kElements; ++z)
    EXPECT_EQ(AtomicNumber(CElemSymb(z)), z);
}

TEST(ElementData, ValuesOfSingleElements) {
  // Names spelled as the table has them.
  const struct {
    int32_t Z;
    const char *Name;
  } names[] = {{9, "flourine"}, {3, "litium"},    {13, "aluminum"}, {23, "vanadin"},
               {55, "cesium"},  {61, "prometium"}, {89, "actinum"},  {103, "lawrencium"}};
  for (const auto &n : names)
    EXPECT_EQ(CElemName(n.Z), n.Name);
  EXPECT_EQ(CElemSymb(2), "He");
  // Tc (43) has no average weight, yet its exact weight is non-zero.
  EXPECT_DOUBLE_EQ(ChemAtWeight(43), 0.0);
  EXPECT_DOUBLE_EQ(ExactAtWeight(43), 96.905);
  EXPECT_DOUBLE_EQ(ExactAtWeight(6), 12.0);
  EXPECT_DOUBLE_EQ(ChemAtWeight(6), 12.01115);
  EXPECT_DOUBLE_EQ(ChemAtWeight(16), 32.064);
  // Only some elements have a radius; He (2) and Xe (54) give 0.0.
  EXPECT_DOUBLE_EQ(VDWRadius(6), 1.8);
  EXPECT_DOUBLE_EQ(VDWRadius(2), 0.0);
  EXPECT_DOUBLE_EQ(VDWRadius(54), 0.0);
  EXPECT_DOUBLE_EQ(VDWRadius(53), 2.15);
  for (auto [z, nominal] : {std::pair{28, 58}, {42, 98}, {48, 114}, {52, 130}, {91, 230}})
    EXPECT_EQ(IntAtWeight(z), nominal) << z;
  // Cr's short configuration ends in 4s1 and it reports 1 outer electron, while Pd (46) reports 0.
  EXPECT_EQ(NumOuterElectrons(46), 0);
  EXPECT_EQ(NumOuterElectrons(24), 1);
  EXPECT_EQ(ShortElectronConfig(24), "[Ar] 3d5 4s1");
}

// Every lookup must reject both int32 extremes as well as 0, -1 and 104. PerSysCoord must also
// overwrite its outputs, starting at 5, with 0 rather than leave them.
TEST(ElementData, OutOfRangeGivesEmptyOrZero) {
  for (int32_t z : {0, -1, 104, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(CElemSymb(z), "");
    EXPECT_EQ(CElemName(z), "");
    EXPECT_EQ(IntAtWeight(z), 0);
    EXPECT_EQ(ExactAtWeight(z), 0.0);
    EXPECT_EQ(ChemAtWeight(z), 0.0);
    EXPECT_EQ(VDWRadius(z), 0.0);
    EXPECT_EQ(NumOuterElectrons(z), 0);
    EXPECT_EQ(ShortElectronConfig(z), "");
    EXPECT_EQ(FullElectronConfig(z), "");
    int32_t col = 5, row = 5;
    PerSysCoord(z, col, row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
  }
}

// A scan over all 103 elements sets size limits on symbols (3), names (12) and short
// configurations (22). It also requires full configurations to have no core bracket and names to
// be all lower case.
TEST(ElementData, TableWideProperties) {
  // Average weight 0 exactly for Tc, Pm, Po..Ac, Pa and Np..Lr.
  std::set<int32_t> noAverage;
  // Radius exactly for H, B, C, N, O, F, Si, P, S, Cl, As, Se, Br, Sb, Te, I.
  std::set<int32_t> withRadius;
  for (int32_t z = 1; z <= kElements; ++z) {
    if (ChemAtWeight(z) == 0.0)
      noAverage.insert(z);
    if (VDWRadius(z) != 0.0)
      withRadius.insert(z);
    EXPECT_LE(CElemSymb(z).size(), 3u);
    EXPECT_LE(CElemName(z).size(), 12u);
    EXPECT_LE(ShortElectronConfig(z).size(), 22u);
    EXPECT_EQ(FullElectronConfig(z).find('['), std::string::npos) << z;
    EXPECT_EQ(CElemName(z), LowerCase(CElemName(z)));
  }
  EXPECT_EQ(noAverage, (std::set<int32_t>{43, 61, 84, 85, 86, 87, 88, 89, 91, 93, 94, 95, 96, 97,
                                          98, 99, 100, 101, 102, 103}));
  EXPECT_EQ(withRadius,
            (std::set<int32_t>{1, 5, 6, 7, 8, 9, 14, 15, 16, 17, 33, 34, 35, 51, 52, 53}));
}

// Cells span columns 0..17 and rows 0..8. The f-block sits on rows 7 and 8, with Lu (71) and Lr
// (103) ending those rows at column 17, while La (57) and Ac (89) stay in column 2 of rows 5 and
// 6.
TEST(ElementData, PeriodicTableCells) {
  const struct {
    int32_t Z, Column, Row;
  } cases[] = {{1, 0, 0},   {2, 17, 0},  {57, 2, 5}, {58, 4, 7}, {90, 4, 8}, {103, 17, 8},
               {71, 17, 7}, {72, 3, 5},  {89, 2, 6}, {26, 7, 3}, {5, 12, 1}, {88, 1, 6}};
  for (const auto &c : cases) {
    int32_t col = -1, row = -1;
    PerSysCoord(c.Z, col, row);
    EXPECT_EQ(col, c.Column) << c.Z;
    EXPECT_EQ(row, c.Row) << c.Z;
  }
  // Every element has a cell of its own; row 6 ends after Ac.
  std::set<std::pair<int32_t, int32_t>> cells;
  for (int32_t z = 1; z <= kElements; ++z) {
    int32_t col = -1, row = -1;
    PerSysCoord(z, col, row);
    EXPECT_TRUE(col >= 0 && col < 18 && row >= 0 && row < 9) << z;
    EXPECT_FALSE(row == 6 && col > 2) << z;
    // insert returns false for a cell already taken, so two elements in one cell fail here.
    EXPECT_TRUE(cells.insert({col, row}).second) << z;
  }
}

// The full form expands the noble-gas core into its subshells. For example, Lr lists 4f14 after
// 5p6, in the table's own order.
TEST(ElementData, FullConfigurationWritesTheCoreOut) {
  const struct {
    int32_t Z;
    const char *Full;
  } cases[] = {
      {26, "1s2 2s2 2p6 3s2 3p6 3d6 4s2"},
      {3, "1s2 2s1"},
      {1, "1s1"},
      {2, "1s2"},
      {11, "1s2 2s2 2p6 3s1"},
      {46, "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10"},
      {55, "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6 6s1"},
      {103, "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6 4f14 5d10 6s2 6p6 5f14 6d1 7s2"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FullElectronConfig(c.Z), c.Full) << c.Z;
}

// The table against the element data of Debian's bodr package: symbols in
// the order of the atomic numbers, and the exact masses of the elements
// with a stable isotope. The others name a long-lived isotope that the
// reference may choose differently; they are listed, not compared. Average
// weights are older values by design and are not compared.
TEST(ElementData, AgreesWithReferenceTable) {
  // The XML is read with plain string searches. Each atom block is cut out and its values are
  // taken after fixed attribute texts.
  const char *path = "/usr/share/bodr/elements.xml";
  std::ifstream f(path);
  ASSERT_TRUE(f.good()) << path << " is missing: scripts/install-deps.sh installs bodr";
  const std::string xml{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  // Returns the text between Key and the next End character, or an empty string when Key is
  // absent.
  const auto valueAfter = [](const std::string &Block, const std::string &Key, char End) {
    const size_t p = Block.find(Key);
    if (p == std::string::npos)
      return std::string();
    const size_t b = p + Key.size();
    return Block.substr(b, Block.find(End, b) - b);
  };
  int32_t compared = 0;
  std::vector<int32_t> expectedZ;
  std::ostringstream listed;
  size_t pos = 0;
  // The file starts with an entry numbered 0, so z counts blocks from 0 and each block's
  // atomicNumber must equal z. Entries 0 and above 103 are skipped.
  for (int32_t z = 0;; ++z) {
    const size_t start = xml.find("<atom ", pos);
    if (start == std::string::npos)
      break;
    const size_t end = xml.find("</atom>", start);
    ASSERT_NE(end, std::string::npos);
    const std::string block = xml.substr(start, end - start);
    pos = end;
    const std::string number = valueAfter(block, "dictRef=\"bo:atomicNumber\">", '<');
    ASSERT_EQ(number, std::to_string(z)) << "atoms are in the order of their numbers";
    if (z == 0 || z > kElements)
      continue;
    EXPECT_EQ(CElemSymb(z), valueAfter(block, "dictRef=\"bo:symbol\" value=\"", '"')) << z;
    // If the mass key is missing, std::stod gets an empty string and throws, which gtest reports
    // as a failure.
    const double exact = std::stod(valueAfter(block, "dictRef=\"bo:exactMass\" units=\"units:atmass\">", '<'));
    if (withoutStableIsotope(z)) {
      listed << " " << CElemSymb(z) << " " << ExactAtWeight(z) << "/" << exact;
      continue;
    }
    EXPECT_NEAR(ExactAtWeight(z), exact, 1e-4) << CElemSymb(z);
    ++compared;
  }
  // 81 = 103 elements minus the 22 without a stable isotope (43, 61 and 84..103).
  EXPECT_EQ(compared, 81);
  std::cout << "not compared (ours/reference):" << listed.str() << "\n";
}

// ---- CAS registry numbers ---------------------------------------------------------

TEST(CASNumber, CheckDigit) {
  // The valid cases fit the CAS rule. For 7732185, 8x1 + 1x2 + 2x3 + 3x4 + 7x5 + 7x6 = 105, and
  // its last digit matches the check digit 5. Negatives fail, and so does INT32_MAX, whose sum 173
  // ends in 3, not 7.
  const struct {
    int32_t Nr;
    bool Valid;
  } cases[] = {{7732185, true}, {7732184, false}, {0, true},       {5, false},
               {64175, true},   {50000, true},    {7440440, true}, {7440441, false},
               {-7732185, false}, {-1, false},    {INT32_MAX, false}};
  for (const auto &c : cases)
    EXPECT_EQ(CheckCASNr(c.Nr), c.Valid) << c.Nr;
}

// The last digit becomes the check digit and the two before it are zero-padded, so 5 prints as
// 0-00-5 and 1234 as 1-23-4.
TEST(CASNumber, Format) {
  const struct {
    int32_t Nr;
    const char *Text;
  } cases[] = {{64175, "64-17-5"}, {5, "0-00-5"}, {50000, "50-00-0"}, {7732185, "7732-18-5"},
               {0, "0-00-0"},      {1234, "1-23-4"}, {2147483647, "2147483-64-7"}};
  for (const auto &c : cases)
    EXPECT_EQ(FormatCASNr(c.Nr), c.Text) << c.Nr;
}

// Each case starts nr at -99 to show whether it was written. Malformed shapes leave it alone. A
// well-shaped text with a wrong check digit, a letter or an empty first group still stores a
// number but returns false.
TEST(CASNumber, Parse) {
  constexpr int32_t kUntouched = -99;
  const struct {
    const char *Text;
    bool Ok;
    int32_t Stored;
  } cases[] = {
      {" 7732-18-5 ", true, 7732185},
      {"7732-18-5", true, 7732185},
      {"64-17-5", true, 64175},
      {"7732-185", false, kUntouched},  // one dash
      {"773-218-5", false, kUntouched}, // three characters between the dashes
      {"7732-18-55", false, kUntouched},
      {"7732-1-8-5", false, kUntouched},
      {"", false, kUntouched},
      {"   ", false, kUntouched},
      {"\t7732-18-5", false, 0}, // only blanks are trimmed: a tab is no digit
      {"7732-18-4", false, 7732184},
      {"-18-5", false, 185},
      {"77a2-18-5", false, 0},
      {"9999999999-99-9", false, kUntouched}, // beyond 32 bits
      {"2147483-64-7", false, INT32_MAX},
      {"2147483-64-8", false, kUntouched},
  };
  // "2147483-64-8" would be 2147483648, one past INT32_MAX, so nothing is stored.
  for (const auto &c : cases) {
    int32_t nr = kUntouched;
    EXPECT_EQ(ConvertStrToCASNr(c.Text, nr), c.Ok) << '"' << c.Text << '"';
    EXPECT_EQ(nr, c.Stored) << '"' << c.Text << '"';
  }
  // What FormatCASNr writes reads back.
  for (int32_t n : {0, 5, 64175, 7732185, 50000, 108883})
    if (CheckCASNr(n)) {
      // Only numbers that pass CheckCASNr are formatted and parsed back.
      int32_t back = -1;
      EXPECT_TRUE(ConvertStrToCASNr(FormatCASNr(n), back));
      EXPECT_EQ(back, n);
    }
}

// ---- chemical names -----------------------------------------------------------------

TEST(ChemName, CompressesFragmentsLongestFirst) {
  // "Methylbenzene" packs into three codes plus a literal "e" and unpacks in lower case.
  const std::string packed = CompressChemName("Methylbenzene");
  EXPECT_EQ(packed, Latin1CharToUtf8(139) + Latin1CharToUtf8(223) + Latin1CharToUtf8(251) + "e");
  EXPECT_EQ(DeCompressChemName(packed), "methylbenzene");
  EXPECT_EQ(CompressChemName("benzoyl"), Latin1CharToUtf8(128));
  EXPECT_EQ(CompressChemName("in"), Latin1CharToUtf8(255));
  EXPECT_EQ(CompressChemName("yl"), Latin1CharToUtf8(249));
  // Every occurrence is replaced; other characters stay as they are.
  EXPECT_EQ(CompressChemName("2,2'-DIMETHYL-methyl"),
            "2,2'-" + Latin1CharToUtf8(254) + Latin1CharToUtf8(139) + "-" + Latin1CharToUtf8(139));
  // Empty input, and text without any known fragment, come back unchanged.
  EXPECT_EQ(CompressChemName(""), "");
  EXPECT_EQ(DeCompressChemName(""), "");
  EXPECT_EQ(CompressChemName("xqz 42"), "xqz 42");
}

// Packing never makes a name longer in bytes. Unpacking gives the lower-cased original, even for
// runs of repeated fragments such as "inininin".
TEST(ChemName, RoundTripsToLowerCase) {
  const char *names[] = {"Methylbenzene",
                         "2-Hydroxybenzoic acid",
                         "Acetylsalicylic acid",
                         "1,3,5-Trinitrotoluene",
                         "Tetrahydrofuran",
                         "N,N-Dimethylformamide",
                         "Phenolphthalein",
                         "beta-D-Glucopyranose",
                         "Bicyclo[2.2.1]hept-2-ene",
                         "Chloroform",
                         "Isopropyl alcohol",
                         "Ethyl 4-aminobenzoate",
                         "Poly(vinyl chloride) 1,2-Dichloroethane",
                         "Benzoylperoxide Deuterochloroform",
                         "Xylol SAEURE Piperidin",
                         "a",
                         "inininin",
                         "yyllyl"};
  for (const char *n : names) {
    const std::string packed = CompressChemName(n);
    EXPECT_LT(packed.size(), std::string(n).size() + 1) << n;
    EXPECT_EQ(DeCompressChemName(packed), LowerCase(n)) << n;
  }
}

TEST(ChemName, ExpansionOfOtherCharacters) {
  // Characters above U+00FF have no fragment and stay; Latin-1 characters
  // expand whatever text holds them.
  EXPECT_EQ(DeCompressChemName("\xE2\x82\xAC" + Latin1CharToUtf8(139)), "\xE2\x82\xAC" "methyl");
  EXPECT_EQ(DeCompressChemName("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
  // A Latin-1 character in ordinary text also expands to its fragment, so such text does not
  // survive decompression unchanged.
  EXPECT_EQ(DeCompressChemName("Caf" + Latin1CharToUtf8(0xE9)), "Caf" "fruc");
  // A stray byte counts as the Latin-1 character of its value.
  EXPECT_EQ(DeCompressChemName(std::string("x\x80")), "xbenzoyl");
  // A single lead byte with no continuation is likewise taken as one Latin-1 character.
  EXPECT_EQ(DeCompressChemName(std::string("\xC3")), "alpha");
}
