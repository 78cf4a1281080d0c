// Hydrogens, molecular formula, weight and element counts of the
// connection table; the element counts of about a thousand structures
// against RDKit's (tests/chem/data/rdkit_formula_*.txt, written by
// scripts/make_ring_formula_reference.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "chem/ZYR_cform.h"
#include "ctab_build.h"
#include "platform/ZYP_TextFile.h"

using namespace zyr;
using namespace zyr::test;

namespace {

// The formula's parts as "Z/weight:count ...", in their order.
std::string parts(const TFormulaRec &F) {
  std::string s;
  for (int32_t i = 1; i <= F.FLeng; ++i)
    s += (i > 1 ? " " : "") + std::to_string(F.AtNum[i]) + "/" + std::to_string(F.AtWgt[i]) +
         ":" + std::to_string(F.AtCnt[i]);
  return s;
}

std::string formula(const TCTab &T) {
  TFormulaRec f;
  EXPECT_TRUE(T.CalcMolecularFormula(f));
  return parts(f);
}

std::vector<int32_t> hydrogens(const TCTab &T) {
  std::vector<int32_t> h;
  for (int32_t i = 1; i <= T.NAtoms(); ++i)
    h.push_back(T.NrHAtoms(i));
  return h;
}

} // namespace

TEST(CTabFormula, EthanolWithoutStoredHydrogens) {
  TCTab t(nullptr);
  Build(t, "C C O", {{1, 2, 1}, {2, 3, 1}});
  EXPECT_EQ(hydrogens(t), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(t.CalcMissingH(), 6);
  EXPECT_EQ(formula(t), "6/12:2 1/1:6 8/16:1");
  EXPECT_DOUBLE_EQ(t.CalcChemMolWeight(), 2 * ChemAtWeight(6) + 6 * ChemAtWeight(1) + ChemAtWeight(8));
  EXPECT_NEAR(t.CalcChemMolWeight(), 46.07, 0.005);
}

// Hydrogens per atom of small structures: the rule of standard valences,
// charges and stored hydrogens, with its exceptions.
TEST(CTabFormula, HydrogensPerAtom) {
  struct Case {
    const char *Name, *Symbols;
    std::vector<Bond> Bonds;
    std::vector<std::pair<int32_t, int8_t>> Charges;
    std::vector<int32_t> H;
  };
  const std::vector<Case> cases = {
      {"ammonium", "N", {}, {{1, 1}}, {4}},
      {"acetate", "C C O O", {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}, {{4, -1}}, {3, 0, 0, 0}},
      {"benzene", "C C C C C C", AromaticRing(), {}, {1, 1, 1, 1, 1, 1}},
      {"methyl isocyanide", "C N C", {{1, 2, 1}, {2, 3, 3}}, {}, {3, -1, 1}},
      // The same with its charges: the carbon has no hydrogen to take back.
      {"methyl isocyanide +-", "C N C", {{1, 2, 1}, {2, 3, 3}}, {{2, 1}, {3, -1}}, {3, 0, 0}},
      {"hydrogen cyanide", "C N", {{1, 2, 3}}, {}, {1, 0}},
      {"cyanide", "C N", {{1, 2, 3}}, {{1, -1}}, {0, 0}},
      {"trimethylammonium", "N C C C", {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}, {{1, 1}}, {1, 3, 3, 3}},
      {"tetramethylammonium", "N C C C C", {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}, {{1, 1}},
       {0, 3, 3, 3, 3}},
      {"dimethyloxonium", "O C C", {{1, 2, 1}, {1, 3, 1}}, {{1, 1}}, {1, 3, 3}},
      {"trimethylsulfonium", "S C C C", {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}, {{1, 1}}, {0, 3, 3, 3}},
      {"trimethylphosphonium", "P C C C", {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}, {{1, 1}}, {1, 3, 3, 3}},
      {"tetramethylphosphonium", "P C C C C", {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}, {{1, 1}},
       {0, 3, 3, 3, 3}},
      // HP(=O)(OC)2: phosphorus with four bonds carries one hydrogen.
      {"dimethyl phosphite", "P O O O C C", {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}, {3, 5, 1}, {4, 6, 1}}, {},
       {1, 0, 0, 0, 3, 3}},
      {"nitromethane +-", "C N O O", {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}, {{2, 1}, {4, -1}}, {3, 0, 0, 0}},
      {"dimethyl sulfone", "S C C O O", {{1, 2, 1}, {1, 3, 1}, {1, 4, 2}, {1, 5, 2}}, {}, {0, 3, 3, 0, 0}},
      // Stored hydrogens count through the atom that carries them.
      {"methanol with H", "C O H H H H", {{1, 3, 1}, {1, 2, 1}, {1, 4, 1}, {1, 5, 1}, {2, 6, 1}}, {},
       {3, 1, 0, 0, 0, 0}},
      {"sodium", "Na", {}, {}, {0}},
      {"silane", "Si", {}, {}, {4}},
      {"germane", "Ge", {}, {}, {4}},
      {"borane", "B", {}, {}, {3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    TCTab t(nullptr);
    Build(t, c.Symbols, c.Bonds);
    for (auto [at, ch] : c.Charges)
      t.SetAtCharge(at, ch);
    EXPECT_EQ(hydrogens(t), c.H);
    int32_t sum = 0;
    for (int32_t h : c.H)
      sum += h;
    EXPECT_EQ(t.CalcMissingH(), sum);
  }
  TCTab t(nullptr);
  EXPECT_EQ(t.NrHAtoms(1), 0);
  EXPECT_EQ(t.CalcMissingH(), 0);
}

TEST(CTabFormula, HydrogenCyanideFormulaAndWeight) {
  TCTab t(nullptr);
  Build(t, "C N", {{1, 2, 3}});
  EXPECT_EQ(formula(t), "6/12:1 1/1:1 7/14:1");
  EXPECT_NEAR(t.CalcChemMolWeight(), 27.03, 0.005);
  // Methyl isocyanide: three hydrogens in all.
  Build(t, "C N C", {{1, 2, 1}, {2, 3, 3}});
  EXPECT_EQ(formula(t), "6/12:2 1/1:3 7/14:1");
}

TEST(CTabFormula, PartOrderIsotopesAndStoredDeuterium) {
  TCTab t(nullptr);
  // Na, Br, 13C, C, Cl, N, Si, O, I, S, F, P, B as isolated atoms plus a
  // deuterium on the carbon: C H N O S P F Cl Br I first, then Na, Si, B.
  Build(t, "Na Br C C Cl N Si O I S F P B H", {{4, 14, 1}});
  t.SetAtWeight(3, 13);
  t.SetAtWeight(14, 2);
  EXPECT_EQ(formula(t), "6/13:1 6/12:1 1/1:" + std::to_string(t.CalcMissingH()) +
                            " 7/14:1 8/16:1 16/32:1 15/31:1 9/19:1 17/35:1 35/79:1 53/127:1 "
                            "11/23:1 14/28:1 5/11:1");
  // The carbon carries the deuterium and three more.
  EXPECT_EQ(t.NrHAtoms(4), 4);
  EXPECT_EQ(t.AtomCount(6), 2);
  EXPECT_EQ(t.AtomCount(1), 1);
  EXPECT_EQ(t.AtomCount(2), 0);
  TCTab empty(nullptr);
  TFormulaRec f;
  f.FLeng = 5;
  EXPECT_TRUE(empty.CalcMolecularFormula(f));
  EXPECT_EQ(f.FLeng, 0);
  EXPECT_EQ(empty.CalcChemMolWeight(), 0.0);
}

TEST(CTabFormula, TwentyPartsAtMost) {
  TCTab t(nullptr);
  // Twenty elements without implied hydrogens, then a 21st.
  Build(t, "He Li Be Ne Na Mg Al Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn", {});
  TFormulaRec f;
  ASSERT_TRUE(t.CalcMolecularFormula(f));
  EXPECT_EQ(f.FLeng, 20);
  CTElem ga;
  ga.AtNum = 31;
  ga.AtWeight = 69;
  ASSERT_TRUE(t.AddAtom(ga));
  f.FLeng = 1;
  f.AtNum[1] = 6;
  EXPECT_FALSE(t.CalcMolecularFormula(f));
  EXPECT_EQ(f.FLeng, 1); // unchanged
  EXPECT_EQ(f.AtNum[1], 6);
}

TEST(CTabFormula, AHydrogenCountBeyondAPartIsRefused) {
  // 63 isolated carbon cations: five hydrogens each by the valence rule,
  // 315 in all, more than a part can count.
  TCTab t(nullptr);
  Build(t, Carbons(63), {});
  for (int32_t i = 1; i <= 63; ++i)
    t.SetAtCharge(i, 1);
  EXPECT_EQ(t.CalcMissingH(), 315);
  TFormulaRec f;
  EXPECT_FALSE(t.CalcMolecularFormula(f));
  EXPECT_EQ(f.FLeng, 0);
}

namespace {

class RDKitFormula : public testing::TestWithParam<const char *> {};

} // namespace

// Element counts of every record RDKit and the table model alike, and the
// weight from the element table.
TEST_P(RDKitFormula, ElementCountsAsRDKitHasThem) {
  const int32_t compared = ForEachReferencedRecord(
      std::string("rdkit_formula_") + GetParam() + ".txt",
      [](TCTab &T, const std::string &Line, size_t) {
        TFormulaRec form;
        ASSERT_TRUE(T.CalcMolecularFormula(form));
        std::map<int32_t, int32_t> counts;
        double weight = 0;
        for (int32_t i = 1; i <= form.FLeng; ++i) {
          counts[form.AtNum[i]] += form.AtCnt[i];
          weight += form.AtCnt[i] * ChemAtWeight(form.AtNum[i]);
        }
        std::string got;
        for (auto [z, n] : counts)
          got += (got.empty() ? "" : " ") + std::to_string(z) + ":" + std::to_string(n);
        EXPECT_EQ(got, Line) << T.StrucName();
        EXPECT_NEAR(T.CalcChemMolWeight(), weight, 1e-9);
      });
  EXPECT_GE(compared, 30);
}

INSTANTIATE_TEST_SUITE_P(SDFiles, RDKitFormula,
                         testing::Values("extra", "first_200.props", "pubchem.200", "bzr", "cdk2",
                                         "egfr"),
                         [](const testing::TestParamInfo<const char *> &i) {
                           std::string n = i.param;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });
