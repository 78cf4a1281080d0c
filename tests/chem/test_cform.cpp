/*
 * Tests for TMolForm, a control that holds a molecular formula as a list of parts, each with an
 * atomic number, an isotope weight and a count. The tests cover reading formula text into parts,
 * writing it back, the three molecular weights, comparing two formulas, searching for formulas
 * that fit a target mass, the limits of the indexed properties, and Assign. The helpers turn a
 * control's parts, which count from 1, into plain triples, and turn triples into a TFormulaRec for
 * the search bounds. Each test works on the fixture's two controls, which are made with no owner.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_cform.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_System.h"

using namespace zyr;

namespace {

// One part: atomic number, isotope weight, count.
using Part = std::array<int32_t, 3>;
using Parts = std::vector<Part>;

// Reads parts 1 to NumAtoms in order, because the control counts its parts from 1. A control with
// no parts gives an empty vector.
Parts partsOf(const TMolForm &F) {
  Parts p;
  for (int32_t i = 1; i <= F.NumAtoms(); ++i)
    p.push_back({F.AtNum(i), F.AtWgt(i), F.AtCnt(i)});
  return p;
}

// Formats parts for failure messages. An empty list prints as "(none)" so the message is not
// blank.
std::string show(const Parts &P) {
  std::string s;
  for (const Part &p : P)
    s += "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + ")";
  return s.empty() ? "(none)" : s;
}

// Part P[i-1] goes into slot i, because TFormulaRec's arrays count from 1;
// IndexedPartsAndTheirLimits shows slot 0 and slot 21 throw std::out_of_range. Each value is
// narrowed to uint8_t, so a value above 255 keeps only its low byte, and more than 20 parts would
// throw.
TFormulaRec record(const Parts &P) {
  TFormulaRec r;
  r.FLeng = int32_t(P.size());
  for (int32_t i = 1; i <= r.FLeng; ++i) {
    r.AtNum[i] = uint8_t(P[size_t(i - 1)][0]);
    r.AtWgt[i] = uint8_t(P[size_t(i - 1)][1]);
    r.AtCnt[i] = uint8_t(P[size_t(i - 1)][2]);
  }
  return r;
}

class MolFormTest : public testing::Test {
protected:
  // Both controls are made without an owner and held by unique_ptr, so the fixture deletes them
  // after each test.
  std::unique_ptr<TMolForm> F = std::make_unique<TMolForm>(nullptr);
  std::unique_ptr<TMolForm> G = std::make_unique<TMolForm>(nullptr);
};

// Single-count carbon-12 and oxygen-16 parts, shared by the expected lists below.
const Part C12{6, 12, 1}, O16{8, 16, 1};

} // namespace

// A new control starts with water. MolFormula writes each part with its isotope weight,
// AsString(0) writes it without, and both end every part with a space.
TEST_F(MolFormTest, Defaults) {
  EXPECT_EQ(F->Width(), 120);
  EXPECT_EQ(F->Height(), 28);
  EXPECT_EQ(F->Alignment(), taCenter);
  EXPECT_EQ(F->ColorBkg(), clBtnFace);
  EXPECT_EQ(F->ColorTxt(), clBlack);
  EXPECT_EQ(F->IsotopeVis(), ivSpecial);
  EXPECT_TRUE(F->UseDeuterium());
  EXPECT_FALSE(F->ShowAsText());
  EXPECT_FALSE(F->Transparent());
  EXPECT_EQ(partsOf(*F), (Parts{{1, 1, 2}, {8, 16, 1}}));
  EXPECT_EQ(F->MolFormula(), "1H2 16O ");
  EXPECT_EQ(F->AsString(0), "H2 O ");
}

// Text read with groups (MolFormula / ScanMolFormula): the parts, the text
// written back with and without weights, the nominal weight.
TEST_F(MolFormTest, ReadsFormulaTexts) {
  // Each row gives the input text, the parts expected, AsString(0), AsString(1) and the nominal
  // weight. For example, "C 12 H" reads 12 as the count of C, so the nominal weight is 12*12 + 1 =
  // 145. "(C H)85 O" gives 85*12 + 85*1 + 16 = 1121. In "(O H)0 C" the zero count keeps both
  // parts, but each is written as an empty symbol plus its space, which gives "  C ".
  const struct {
    const char *Text;
    Parts Expected;
    const char *Plain;
    const char *WithWeights;
    int32_t Nominal;
  } cases[] = {
      {"C6H12O6", {{6, 12, 6}, {1, 1, 12}, {8, 16, 6}}, "C6 H12 O6 ", "12C6 1H12 16O6 ", 180},
      {"CH4", {}, "", "", 0}, // "CH" is one symbol and no element
      {"NaCl", {}, "", "", 0},
      {"C1H4", {C12, {1, 1, 4}}, "C H4 ", "12C 1H4 ", 16},
      {"C H4", {C12, {1, 1, 4}}, "C H4 ", "12C 1H4 ", 16},
      {"c h4", {C12, {1, 1, 4}}, "C H4 ", "12C 1H4 ", 16},
      {"h2o", {{1, 1, 2}, O16}, "H2 O ", "1H2 16O ", 18},
      {"13C O2", {{6, 13, 1}, {8, 16, 2}}, "C O2 ", "13C 16O2 ", 45},
      {"Ca(O H)2", {{20, 40, 1}, {8, 16, 2}, {1, 1, 2}}, "Ca O2 H2 ", "40Ca 16O2 1H2 ", 74},
      {"Ca(O H)", {{20, 40, 1}, O16, {1, 1, 1}}, "Ca O H ", "40Ca 16O 1H ", 57},
      {"Ca(O H) 2", {{20, 40, 1}, {8, 16, 2}, {1, 1, 2}}, "Ca O2 H2 ", "40Ca 16O2 1H2 ", 74},
      {"(C H3)3C O H", {{6, 12, 3}, {1, 1, 9}, C12, O16, {1, 1, 1}}, "C3 H9 C O H ",
       "12C3 1H9 12C 16O 1H ", 74},
      {"(O H)0 C", {{8, 16, 0}, {1, 1, 0}, C12}, " " " C ", " " " 12C ", 12},
      {"D2O", {{1, 2, 2}, O16}, "D2 O ", "2D2 16O ", 20},
      {"2H2 O", {{1, 2, 2}, O16}, "D2 O ", "2D2 16O ", 20},
      {"2H", {{1, 2, 1}}, "D ", "2D ", 2},
      {"12 C", {C12}, "C ", "12C ", 12},
      {"12 3C", {}, "", "", 0}, // a second number after the isotope ends the part
      {"C 12 H", {{6, 12, 12}, {1, 1, 1}}, "C12 H ", "12C12 1H ", 144 + 1},
      // Digits against the next symbol are its isotope: what AsString(1)
      // writes reads back.
      {"12C 16O2 ", {C12, {8, 16, 2}}, "C O2 ", "12C 16O2 ", 44},
      {"C 2D", {C12, {1, 2, 1}}, "C D ", "12C 2D ", 14},
      {"#C$4,H.", {{6, 12, 4}, {1, 1, 1}}, "C4 H ", "12C4 1H ", 49},
      {"C0", {C12}, "C ", "12C ", 12},
      {"H2O Xy C", {{1, 1, 2}, O16}, "H2 O ", "1H2 16O ", 18},
      // Numbers that do not fit a byte end the reading; the parts before stay.
      {"C300", {}, "", "", 0},
      {"H2 C300 O", {{1, 1, 2}}, "H2 ", "1H2 ", 2},
      {"C99999999999", {}, "", "", 0},
      {"300U", {}, "", "", 0},
      {"H2 300U", {{1, 1, 2}}, "H2 ", "1H2 ", 2},
      {"235U", {{92, 235, 1}}, "U ", "235U ", 235},
      {"(C H3)100", {{6, 12, 100}}, "C100 ", "12C100 ", 1200},
      {"(C H)85 O", {{6, 12, 85}, {1, 1, 85}, O16}, "C85 H85 O ", "12C85 1H85 16O ", 1121},
      {"(O H)-2", {}, "", "", 0},
      {"(C)4294967297", {}, "", "", 0}, // wraps to 1 in the scanner: refused as too large
      {"(C", {C12}, "C ", "12C ", 12},
      {"", {}, "", "", 0},
  };
  // All rows reuse one control. Rows that expect no parts, such as "CH4" right after "C6H12O6",
  // show that every read replaces the earlier parts and does not add to them.
  for (const auto &c : cases) {
    F->SetMolFormula(c.Text);
    const Parts got = partsOf(*F);
    EXPECT_EQ(got, c.Expected) << '"' << c.Text << "\" gave " << show(got);
    EXPECT_EQ(F->AsString(0), c.Plain) << c.Text;
    EXPECT_EQ(F->AsString(1), c.WithWeights) << c.Text;
    // MolFormula gives the weighted form that was stored, not the text that was passed in.
    EXPECT_EQ(F->MolFormula(), c.WithWeights) << c.Text;
    EXPECT_EQ(F->NominalMolWgt(), c.Nominal) << c.Text;
  }
}

// Twenty-one parts are offered. The control keeps 20, and a part index past the end reads as 0.
TEST_F(MolFormTest, TwentyPartsAtMost) {
  std::string text;
  // Even positions give C and odd ones give H. The 21st part, at position 20, is a C and is
  // dropped, so part 20 is the H at position 19.
  for (int i = 0; i < 21; ++i)
    text += i % 2 == 0 ? "C " : "H ";
  F->SetMolFormula(text);
  EXPECT_EQ(F->NumAtoms(), 20);
  EXPECT_EQ(F->AtNum(20), 1);
  EXPECT_EQ(F->AtNum(21), 0);
  F->ReadFromString(text);
  EXPECT_EQ(F->NumAtoms(), 20);
  // Expanding a group also stops at 20 parts. The group's factor 2 multiplies the count of every
  // part kept, so part 20 ends with count 2.
  F->ScanMolFormula("(" + text + ")2");
  EXPECT_EQ(F->NumAtoms(), 20);
  EXPECT_EQ(F->AtCnt(20), 2);
}

// ReadFromString does not expand groups. A "(" or ")" ends the reading and keeps the parts before
// it, so "C H)4" keeps H with count 1 and drops the 4.
TEST_F(MolFormTest, ReadFromStringStopsAtGroups) {
  const struct {
    const char *Text;
    Parts Expected;
  } cases[] = {
      {"C6H12O6", {{6, 12, 6}, {1, 1, 12}, {8, 16, 6}}},
      {"Ca(O H)2", {{20, 40, 1}}},
      {"C H)4", {C12, {1, 1, 1}}},
      {"13C O2", {{6, 13, 1}, {8, 16, 2}}},
      {"H2 C300 O", {{1, 1, 2}}},
      {"CH4", {}},
  };
  for (const auto &c : cases) {
    F->ReadFromString(c.Text);
    EXPECT_EQ(partsOf(*F), c.Expected) << c.Text;
  }
}

// ix is a 1-based position in the text. A successful call moves ix past the part and its trailing
// space but not past a "(", as the checks on "C H4(O" show.
TEST_F(MolFormTest, ScanNextFormPartLeavesTheEndingCharacter) {
  int32_t ix = 1, nr = -1, wt = -1, cnt = -1;
  const std::string text = "C H4(O";
  ASSERT_TRUE(F->ScanNextFormPart(text, ix, nr, wt, cnt));
  EXPECT_EQ((Part{nr, wt, cnt}), C12);
  EXPECT_EQ(ix, 3); // on the "H"
  ASSERT_TRUE(F->ScanNextFormPart(text, ix, nr, wt, cnt));
  EXPECT_EQ((Part{nr, wt, cnt}), (Part{1, 1, 4}));
  EXPECT_EQ(ix, 5); // on the "("
  // A call that starts on "(" returns false, leaves ix where it was and sets nr to 0.
  EXPECT_FALSE(F->ScanNextFormPart(text, ix, nr, wt, cnt));
  EXPECT_EQ(ix, 5);
  EXPECT_EQ(nr, 0);
  ix = 6;
  // Reading the last part of a text of length 6 leaves ix at 7, one past the end.
  ASSERT_TRUE(F->ScanNextFormPart(text, ix, nr, wt, cnt));
  EXPECT_EQ(ix, 7); // past the end
  // An unknown symbol: AtNr ends at the last element, weight and count stay.
  ix = 1;
  // The -1 values show whether the failed call writes the weight and count outputs.
  wt = cnt = -1;
  EXPECT_FALSE(F->ScanNextFormPart("Qq2", ix, nr, wt, cnt));
  EXPECT_EQ(nr, 103);
  EXPECT_EQ(wt, -1);
  EXPECT_EQ(cnt, -1);
  // A position before the start reads from the first character.
  ix = -5;
  EXPECT_TRUE(F->ScanNextFormPart("O", ix, nr, wt, cnt));
  EXPECT_EQ(nr, 8);
}

// Each text is written in both formats and read back into G. With weights the parts must come back
// exactly; without weights only the isotopes change, as the comment inside explains.
TEST_F(MolFormTest, TextWrittenReadsBack) {
  for (const char *text : {"C6H12O6", "13C O2", "D2O", "Ca(O H)2", "235U F6", "2H 3H 1H C"}) {
    F->SetMolFormula(text);
    for (int32_t fmt : {0, 1}) {
      G->SetMolFormula(F->AsString(fmt));
      Parts expected = partsOf(*F);
      if (fmt == 0) // without weights every part gets its element's nominal weight, D stays D
        for (Part &p : expected)
          if (!(p[0] == 1 && p[1] == 2))
            p[1] = IntAtWeight(p[0]);
      EXPECT_EQ(partsOf(*G), expected) << text << " fmt " << fmt;
    }
  }
  // The arguments are atomic number, weight, count and format. A count above 1 follows the symbol,
  // format 1 puts the weight in front, an atomic number of 0 or 104 gives an empty text, a count
  // of 0 gives an empty text, and format 2 gives the bare symbol for a count of 1.
  EXPECT_EQ(TMolForm::ChemElem(1, 2, 1, 0), "D");
  EXPECT_EQ(TMolForm::ChemElem(1, 3, 2, 1), "3H2");
  EXPECT_EQ(TMolForm::ChemElem(0, 1, 1, 0), "");
  EXPECT_EQ(TMolForm::ChemElem(104, 1, 1, 0), "");
  EXPECT_EQ(TMolForm::ChemElem(6, 12, 0, 1), "");
  EXPECT_EQ(TMolForm::ChemElem(6, 12, 1, 2), "C");
}

TEST_F(MolFormTest, Weights) {
  F->SetMolFormula("C6H12O6");
  // ChemMolWgt sums average element weights and ExactMolWgt sums monoisotopic ones. The expected
  // values are written out as sums for glucose.
  EXPECT_NEAR(F->ChemMolWgt(), 6 * 12.01115 + 12 * 1.00797 + 6 * 15.9994, 1e-9);
  EXPECT_NEAR(F->ExactMolWgt(), 6 * 12.0 + 12 * 1.007825 + 6 * 15.994915, 1e-9);
  // Exact and average weights come from the element table, whatever the
  // isotope of the part.
  F->SetMolFormula("13C O2");
  EXPECT_NEAR(F->ExactMolWgt(), 43.98983, 1e-9);
  G->SetMolFormula("C O2");
  EXPECT_DOUBLE_EQ(F->ExactMolWgt(), G->ExactMolWgt());
  EXPECT_DOUBLE_EQ(F->ChemMolWgt(), G->ChemMolWgt());
  // Only the nominal weight follows the isotope of the part: 13 + 2*16 = 45 against 12 + 2*16 =
  // 44.
  EXPECT_EQ(F->NominalMolWgt(), 45);
  EXPECT_EQ(G->NominalMolWgt(), 44);
  // After Clear, every weight is 0 and the weighted text is empty.
  F->Clear();
  EXPECT_EQ(F->NumAtoms(), 0);
  EXPECT_EQ(F->AsString(1), "");
  EXPECT_EQ(F->ChemMolWgt(), 0.0);
  EXPECT_EQ(F->ExactMolWgt(), 0.0);
  EXPECT_EQ(F->NominalMolWgt(), 0);
}

// The results these cases show: 0 for the same composition (C H3 C H equals C2 H4, and O1 equals
// O), 1 when F holds at least G's count of every part, 2 when F holds at most G's counts, -1 when
// neither holds, and -2 when either side is empty. An isotope counts as its own part, so 13C
// against C and D against H compare as different.
TEST_F(MolFormTest, CompareTo) {
  const struct {
    const char *A, *B;
    int32_t Result;
  } cases[] = {
      {"C2 H6 O", "C2 H6 O1", 0},  {"C H4", "C2 H6", 2},   {"C2 H6", "C H4", 1},
      {"C H4", "N H3", -1},        {"", "C H4", -2},       {"C H4", "", -2},
      {"C H3 C H", "C2 H4", 0},    {"13C O2", "C O2", -1}, {"C 13C", "C", 1},
      {"D2 O", "H2 O", -1},
  };
  for (const auto &c : cases) {
    F->SetMolFormula(c.A);
    G->SetMolFormula(c.B);
    EXPECT_EQ(F->CompareTo(G.get()), c.Result) << c.A << " / " << c.B;
  }
  EXPECT_EQ(F->CompareTo(nullptr), -2);
  // Forty distinct parts between the two: the answer stays exact.
  std::string first, second, half;
  // first holds elements 1 to 20 and second elements 21 to 40, so the two share nothing and give
  // -1. half holds the even elements 2 to 20, which are all in first, so F against it gives 1.
  for (int32_t z = 1; z <= 20; ++z) {
    first += CElemSymb(z) + " ";
    second += CElemSymb(z + 20) + " ";
    if (z % 2 == 0)
      half += CElemSymb(z) + " ";
  }
  F->SetMolFormula(first);
  G->SetMolFormula(second);
  ASSERT_EQ(F->NumAtoms(), 20);
  ASSERT_EQ(G->NumAtoms(), 20);
  EXPECT_EQ(F->CompareTo(G.get()), -1);
  G->SetMolFormula(half);
  EXPECT_EQ(F->CompareTo(G.get()), 1);
}

// ---- mass search ----------------------------------------------------------------------

namespace {

// Upper bounds for the searches: C2 H4 N2 O1 with the nominal isotopes.
const Parts kC2H4N2O1{{6, 12, 2}, {1, 1, 4}, {7, 14, 2}, {8, 16, 1}};

// Only the counts, in part order, which are what the search changes.
std::vector<int32_t> countsOf(const TMolForm &F) {
  std::vector<int32_t> c;
  for (int32_t i = 1; i <= F.NumAtoms(); ++i)
    c.push_back(F.AtCnt(i));
  return c;
}

} // namespace

TEST_F(MolFormTest, NominalSearchEnumeratesAndRestarts) {
  // The lower bounds name the same four elements with count 0, so any count from 0 to the upper
  // bound is allowed.
  const TFormulaRec low = record({{6, 12, 0}, {1, 1, 0}, {7, 14, 0}, {8, 16, 0}});
  ASSERT_TRUE(F->InitFindFormula(28, 0.05, low, record(kC2H4N2O1)));
  // The four ways to reach 28: C2H4 (24+4), C H2 N (12+2+14), C O (12+16) and N2 (2*14), in the
  // order the search reports them.
  const std::vector<std::vector<int32_t>> expected = {
      {2, 4, 0, 0}, {1, 2, 1, 0}, {1, 0, 0, 1}, {0, 0, 2, 0}};
  for (int round = 0; round < 2; ++round) {
    for (const auto &counts : expected) {
      ASSERT_TRUE(F->FindFormulaNominalMass(false));
      EXPECT_EQ(countsOf(*F), counts);
      EXPECT_EQ(F->AtNum(3), 7); // zero-count parts stay
      EXPECT_EQ(F->NominalMolWgt(), 28);
    }
    // After the last match the call returns false and leaves the last formula in place. The loop's
    // second round shows that the next call starts the enumeration again.
    EXPECT_FALSE(F->FindFormulaNominalMass(false));
    EXPECT_EQ(countsOf(*F), expected.back()); // the last formula found stays
  }
  // Lower bounds above 0 cut the enumeration short.
  F->InitFindFormula(28, 0.05, record({{6, 12, 1}}), record(kC2H4N2O1));
  for (const auto &counts : {std::vector<int32_t>{2, 4, 0, 0}, {1, 2, 1, 0}, {1, 0, 0, 1}}) {
    ASSERT_TRUE(F->FindFormulaNominalMass(false));
    EXPECT_EQ(countsOf(*F), counts);
  }
  EXPECT_FALSE(F->FindFormulaNominalMass(false));
}

// When the last combination matches, the call after it reports the end, so
// that a loop over the finds ends; the next one starts anew.
TEST_F(MolFormTest, SearchEndsAfterAMatchOfTheLastCombination) {
  const struct {
    double Mass;
    Parts Low, High;
    std::vector<std::vector<int32_t>> Finds;
  } cases[] = {
      {0, {}, {{6, 12, 2}, {1, 1, 4}}, {{0, 0}}},
      {12, {{6, 12, 1}}, {{6, 12, 1}}, {{1}}},
      {14, {{6, 12, 1}, {1, 1, 1}}, {{6, 12, 2}, {1, 1, 2}}, {{1, 2}}},
      {13, {{6, 12, 0}, {1, 1, 1}}, {{6, 12, 2}, {1, 1, 2}}, {{1, 1}}},
  };
  for (const auto &c : cases) {
    F->InitFindFormula(c.Mass, 0.05, record(c.Low), record(c.High));
    for (int round = 0; round < 2; ++round) {
      std::vector<std::vector<int32_t>> finds;
      // The size cap lets at most one extra find through, so a search that never ends fails the
      // test instead of hanging.
      while (finds.size() <= c.Finds.size() && F->FindFormulaNominalMass(false))
        finds.push_back(countsOf(*F));
      EXPECT_EQ(finds, c.Finds) << c.Mass << " round " << round;
    }
  }
}

// The target mass is rounded before the nominal search. 28.5 and 27.5 both go to 28 and give C2
// H4, 29.5 goes to 30 and gives C2 H6, and 28.4 goes down to 28.
TEST_F(MolFormTest, NominalTargetRoundsHalvesToEven) {
  const Parts upper{{6, 12, 2}, {1, 1, 6}};
  for (const auto &[mass, counts] :
       {std::pair{28.5, std::vector<int32_t>{2, 4}}, {27.5, {2, 4}}, {29.5, {2, 6}}, {28.4, {2, 4}}}) {
    F->InitFindFormula(mass, 0.05, TFormulaRec{}, record(upper));
    ASSERT_TRUE(F->FindFormulaNominalMass(false)) << mass;
    EXPECT_EQ(countsOf(*F), counts) << mass;
  }
}

TEST_F(MolFormTest, Plausibility) {
  // C1 H6 (18): 0 + 2 + 2 < 6; C2 H6 (30): 0 + 4 + 2 >= 6.
  F->InitFindFormula(18, 0.05, TFormulaRec{}, record({{6, 12, 1}, {1, 1, 6}}));
  // With the check on, the only candidate, C1 H6, is refused, so the search runs to its end. The
  // next call without the check starts over and finds C1 H6.
  EXPECT_FALSE(F->FindFormulaNominalMass(true));
  ASSERT_TRUE(F->FindFormulaNominalMass(false));
  EXPECT_EQ(countsOf(*F), (std::vector<int32_t>{1, 6}));
  F->InitFindFormula(30, 0.05, TFormulaRec{}, record({{6, 12, 2}, {1, 1, 6}}));
  ASSERT_TRUE(F->FindFormulaNominalMass(true));
  EXPECT_EQ(countsOf(*F), (std::vector<int32_t>{2, 6}));
  // Halogens count with hydrogen, nitrogen on the other side; the last part
  // of an element counts. C H3 Cl (50): 0 + 2 + 2 >= 4.
  F->InitFindFormula(50, 0.05, TFormulaRec{}, record({{6, 12, 1}, {1, 1, 3}, {17, 35, 1}}));
  EXPECT_TRUE(F->FindFormulaNominalMass(true));
  // C H3 Cl2 (85): 4 < 5, refused.
  F->InitFindFormula(85, 0.05, TFormulaRec{}, record({{6, 12, 1}, {1, 1, 3}, {17, 35, 2}}));
  EXPECT_FALSE(F->FindFormulaNominalMass(true));
  // N H5 C (31, as parts H1 C1 H4 N1): only the H4 counts, 1 + 2 + 2 >= 4.
  F->InitFindFormula(31, 0.05, TFormulaRec{},
                     record({{1, 1, 1}, {6, 12, 1}, {1, 1, 4}, {7, 14, 1}}));
  EXPECT_TRUE(F->FindFormulaNominalMass(true));
}

TEST_F(MolFormTest, ExactSearch) {
  // The one match within 0.001 of 43.98983 is C O2, reported with the weights 12 and 16. The call
  // after it reports the end.
  F->InitFindFormula(43.98983, 0.001, TFormulaRec{}, record({{6, 12, 2}, {8, 16, 2}}));
  ASSERT_TRUE(F->FindFormulaExactMass(false));
  EXPECT_EQ(partsOf(*F), (Parts{{6, 12, 1}, {8, 16, 2}}));
  EXPECT_FALSE(F->FindFormulaExactMass(false));
  // N2 (28.006148) and C O (27.994915) lie 0.011 apart: a tolerance of
  // 0.005 tells them apart, one of 0.02 takes both.
  const Parts upper{{6, 12, 1}, {7, 14, 2}, {8, 16, 1}};
  F->InitFindFormula(28.0061, 0.005, TFormulaRec{}, record(upper));
  ASSERT_TRUE(F->FindFormulaExactMass(false));
  EXPECT_EQ(countsOf(*F), (std::vector<int32_t>{0, 2, 0}));
  EXPECT_FALSE(F->FindFormulaExactMass(false));
  // Both C O at 27.994915 and N2 at 28.006148 lie within 0.02 of 28.0, and the loop ends because
  // the search reports its end after the second.
  F->InitFindFormula(28.0, 0.02, TFormulaRec{}, record(upper));
  int found = 0;
  while (F->FindFormulaExactMass(false))
    ++found;
  EXPECT_EQ(found, 2);
}

TEST_F(MolFormTest, SearchWithoutRangeFindsNothing) {
  F->SetMolFormula("N H3");
  const Parts before = partsOf(*F);
  // Never initialised, no upper parts, a lower count above the upper one.
  EXPECT_FALSE(F->FindFormulaNominalMass(false));
  // Init still returns true with empty bounds, but the search then finds nothing.
  EXPECT_TRUE(F->InitFindFormula(28, 0.05, TFormulaRec{}, TFormulaRec{}));
  EXPECT_FALSE(F->FindFormulaNominalMass(false));
  EXPECT_FALSE(F->FindFormulaExactMass(false));
  F->InitFindFormula(28, 0.05, record({{6, 12, 3}}), record({{6, 12, 2}, {1, 1, 4}}));
  EXPECT_FALSE(F->FindFormulaNominalMass(false));
  TFormulaRec tooLong = record({{6, 12, 2}, {1, 1, 4}});
  tooLong.FLeng = 1000; // counts as 20 parts, most of them with count 0
  F->InitFindFormula(28, 0.05, TFormulaRec{}, tooLong);
  // Init leaves the current formula as it was. Only a successful find writes the parts.
  EXPECT_EQ(partsOf(*F), before);
  ASSERT_TRUE(F->FindFormulaNominalMass(false));
  // The formula found has 20 parts: the two given, followed by the rest.
  EXPECT_EQ(F->NumAtoms(), 20);
  EXPECT_EQ(F->AtCnt(1), 2);
  EXPECT_EQ(F->AtCnt(2), 4);
}

// ---- properties and assignment --------------------------------------------------

TEST_F(MolFormTest, IndexedPartsAndTheirLimits) {
  // Indices below 1 or above NumAtoms read as 0.
  F->SetMolFormula("C6H12O6");
  EXPECT_EQ(F->AtNum(0), 0);
  EXPECT_EQ(F->AtNum(4), 0);
  EXPECT_EQ(F->AtCnt(-1), 0);
  // A part count of 0 or above 20 is ignored. An atomic number of 0 or 104, or an index past the
  // end, leaves the part as it was.
  F->SetNumAtoms(0);
  F->SetNumAtoms(21);
  EXPECT_EQ(F->NumAtoms(), 3);
  F->SetAtNum(1, 104);
  F->SetAtNum(1, 0);
  F->SetAtNum(4, 7);
  EXPECT_EQ(F->AtNum(1), 6);
  F->SetAtNum(1, 7);
  EXPECT_EQ(F->AtNum(1), 7);
  // A weight of 300 is stored as 300 - 256 = 44 and a count of 257 as 1: only the low byte is
  // kept.
  F->SetAtWgt(2, 300);
  EXPECT_EQ(F->AtWgt(2), 44);
  F->SetAtCnt(3, 257);
  EXPECT_EQ(F->AtCnt(3), 1);
  F->SetAtCnt(0, 5);
  // Reducing the count to 2 drops the third part, which then reads as 0. The plain text shows the
  // parts as changed, N6 and H12, without their weights.
  F->SetNumAtoms(2);
  EXPECT_EQ(F->AsString(0), "N6 H12 ");
  EXPECT_EQ(F->AtWgt(3), 0);

  // TFormulaRec's arrays accept indices 1 to 20 only and throw std::out_of_range outside that
  // range.
  TFormulaRec r;
  EXPECT_NO_THROW(r.AtNum[1] = 1);
  EXPECT_NO_THROW(r.AtNum[20] = 1);
  EXPECT_THROW(r.AtNum[0] = 1, std::out_of_range);
  EXPECT_THROW(r.AtCnt[21] = 1, std::out_of_range);
}

TEST_F(MolFormTest, SettersKeepTheirValues) {
  // Each setter's value reads back unchanged, and Transparent can be switched off again.
  F->SetAlignment(taRightJustify);
  F->SetColorBkg(0x00FF00);
  F->SetColorTxt(0x0000FF);
  F->SetIsotopeVis(ivAlways);
  F->SetShowAsText(true);
  F->SetTransparent(true);
  F->SetUseDeuterium(false);
  EXPECT_EQ(F->Alignment(), taRightJustify);
  EXPECT_EQ(F->ColorBkg(), 0x00FF00);
  EXPECT_EQ(F->ColorTxt(), 0x0000FF);
  EXPECT_EQ(F->IsotopeVis(), ivAlways);
  EXPECT_TRUE(F->ShowAsText());
  EXPECT_TRUE(F->Transparent());
  EXPECT_FALSE(F->UseDeuterium());
  F->SetTransparent(false);
  EXPECT_FALSE(F->Transparent());
}

TEST_F(MolFormTest, AssignCopiesFormulaAndSearch) {
  F->SetAlignment(taLeftJustify);
  F->SetColorBkg(0x123456);
  F->SetColorTxt(0x654321);
  F->SetIsotopeVis(ivNone);
  F->SetUseDeuterium(false);
  F->SetShowAsText(true);
  // Setting the width to 300 here lets the later check of 120 on G show that Assign does not copy
  // the size.
  F->SetBounds(0, 0, 300, 40);
  F->InitFindFormula(28, 0.05, TFormulaRec{}, record(kC2H4N2O1));
  // Assign is tested partway through a search, after the first find.
  ASSERT_TRUE(F->FindFormulaNominalMass(false)); // (2, 4, 0, 0)
  G->Assign(F.get());
  EXPECT_EQ(G->Alignment(), taLeftJustify);
  EXPECT_EQ(G->ColorBkg(), 0x123456);
  EXPECT_EQ(G->ColorTxt(), 0x654321);
  EXPECT_EQ(G->IsotopeVis(), ivNone);
  EXPECT_FALSE(G->UseDeuterium());
  EXPECT_TRUE(G->ShowAsText());
  EXPECT_EQ(partsOf(*G), partsOf(*F));
  EXPECT_EQ(G->Width(), 120); // not the size
  // The search goes on where the source's stands.
  ASSERT_TRUE(G->FindFormulaNominalMass(false));
  EXPECT_EQ(countsOf(*G), (std::vector<int32_t>{1, 2, 1, 0}));
  // Assigning to another TMolForm from the source's side.
  auto H = std::make_unique<TMolForm>(nullptr);
  H->Assign(G.get());
  EXPECT_EQ(partsOf(*H), partsOf(*G));
  // Another class is refused by the platform.
  TStringList list;
  EXPECT_THROW(F->Assign(&list), EConvertError);
  EXPECT_THROW(list.Assign(F.get()), EConvertError);
}
