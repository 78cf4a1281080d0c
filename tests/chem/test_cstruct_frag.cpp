// Fragment codes and texts of single atoms, and the counts of bonds and
// functional groups over small molecules (hydrogens not stored), worked
// out by hand.
#include <gtest/gtest.h>

#include <map>

#include "ctab_build.h"

using namespace zyr;
using namespace zyr::test;

// Methanol is built with its hydrogens stored, so FragmentCode sees four neighbours on carbon 1
// and, through the oxygen, one bond beyond them.
TEST(CTabFragments, CodeAndTextOfACarbon) {
  TCTab t(nullptr);
  // Methanol with its hydrogens: C1, O2, H3-H5 on C, H6 on O.
  Build(t, "C O H H H H", {{1, 3, 1}, {1, 2, 1}, {1, 4, 1}, {1, 5, 1}, {2, 6, 1}});
  int32_t outer = -7;
  const int32_t code = t.FragmentCode(1, outer);
  EXPECT_EQ(FragmentStr(code), "C1O1H1H1H");
  EXPECT_EQ(outer, 1); // the oxygen's bond to its hydrogen
  // Element index 3 in bits 0-3, then O single (5*4+1) and three H single
  // (1*4+1) from bit 4 in steps of 6.
  EXPECT_EQ(code, 3 + (21 << 4) + (5 << 10) + (5 << 16) + (5 << 22));
  // For the oxygen, outer is 3: its carbon neighbour carries the three hydrogens H3-H5, while H6
  // carries nothing further; bonds back to the centre atom are not counted.
  EXPECT_EQ(FragmentStr(t.FragmentCode(2, outer)), "O1C1H");
  EXPECT_EQ(outer, 3);
  // A hydrogen gives the shortest text: its own symbol, bond order 1 and the carbon.
  EXPECT_EQ(FragmentStr(t.FragmentCode(3, outer)), "H1C");
}

TEST(CTabFragments, SameNeighboursInAnyOrderGiveOneCode) {
  TCTab a(nullptr), b(nullptr);
  Build(a, "C N O Cl", {{1, 2, 3}, {1, 3, 2}, {1, 4, 1}});
  Build(b, "C Cl O N", {{1, 2, 1}, {1, 3, 2}, {1, 4, 3}});
  int32_t o1 = 0, o2 = 0;
  // Atom 1 has the same three neighbours with the same bond orders in a and b, entered in reverse
  // order, so equal codes show the neighbour fields are ordered by the method, not by build order.
  EXPECT_EQ(a.FragmentCode(1, o1), b.FragmentCode(1, o2));
  EXPECT_EQ(FragmentStr(a.FragmentCode(1, o1)), "C1Cl2O3N");
  // Aromatic bonds show as "4".
  TCTab benzene(nullptr);
  Build(benzene, "C C C C C C", AromaticRing());
  EXPECT_EQ(FragmentStr(benzene.FragmentCode(1, o1)), "C4C4C");
  // Each ring neighbour of atom 1 has one more ring bond besides the one back to atom 1, so outer
  // is 2.
  EXPECT_EQ(o1, 2);
}

TEST(CTabFragments, FailuresAndText) {
  TCTab t(nullptr);
  // Carbon 1 with five neighbours of the 14 elements; Na and a carbon
  // bonded to Na.
  Build(t, "C C N O F Cl Na C", {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}, {1, 6, 1}, {7, 8, 1}});
  int32_t outer = 0;
  // Five neighbours give -2, kept apart from -1, which comes for Na, for the carbon whose
  // neighbour is Na, and for the atom numbers 0 and 99 outside the table.
  EXPECT_EQ(t.FragmentCode(1, outer), -2);
  EXPECT_EQ(t.FragmentCode(7, outer), -1);
  EXPECT_EQ(t.FragmentCode(8, outer), -1);
  EXPECT_EQ(t.FragmentCode(0, outer), -1);
  EXPECT_EQ(t.FragmentCode(99, outer), -1);
  EXPECT_EQ(FragmentStr(-1), "ERROR");
  EXPECT_EQ(FragmentStr(-2), "ERROR");
  // FragmentStr gives ERROR only for the negative codes; 0 gives an empty text.
  EXPECT_EQ(FragmentStr(0), "");
  EXPECT_EQ(FragmentStr(15), "RR");
  // Traced with the layout above: element 14 prints as I, and the neighbour field 62 = 4 * 15 + 2
  // is element 15 with bond order 2, printed as "2" then "RR", the text code 15 gives alone.
  EXPECT_EQ(FragmentStr(14 + ((4 * 15 + 2) << 4)), "I2RR");
  EXPECT_EQ(FragmentStr(3), "C");
}

namespace {

// One hand-counted molecule: atom symbols numbered from 1 in order, bonds as (atom, atom, order),
// the expected count of each group, and formal charges set after the build.
struct FragCase {
  const char *Name, *Symbols;
  std::vector<Bond> Bonds;
  std::map<FrgType, int32_t> Counts; // groups not listed count 0
  std::vector<std::pair<int32_t, int8_t>> Charges = {};
};

// Benzene ring on atoms 1..6 plus the substituent bonds.
std::vector<Bond> ring(std::vector<Bond> More) { return AromaticRing() + More; }

// A function-local static, so the cases are built once on first use and the returned reference
// stays valid for the whole run.
const std::vector<FragCase> &fragCases() {
  static const std::vector<FragCase> cases = {
      {"acetic acid", "C C O O", {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}},
       {{NSglBnd, 2}, {NCCSgl, 1}, {NDblBnd, 1}, {NBranch, 1}, {COOH, 1}, {AnyCO, 1}, {AnyOH, 1}}},
      {"methyl acetate", "C C O O C", {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}, {4, 5, 1}},
       {{NSglBnd, 3}, {NCCSgl, 1}, {NDblBnd, 1}, {NBranch, 1}, {COO, 1}, {AnyCO, 1}, {OCH3, 1}}},
      {"nitrobenzene N(=O)=O", "C C C C C C N O O", ring({{1, 7, 1}, {7, 8, 2}, {7, 9, 2}}),
       {{NSglBnd, 1}, {NDblBnd, 2}, {NAroBnd, 6}, {NBranch, 2}, {NO2, 1}}},
      {"nitrobenzene [N+](=O)[O-]", "C C C C C C N O O", ring({{1, 7, 1}, {7, 8, 2}, {7, 9, 1}}),
       {{NSglBnd, 2}, {NDblBnd, 1}, {NAroBnd, 6}, {NBranch, 2}, {NO2, 1}, {AnyOH, 1}},
       {{7, 1}, {9, -1}}},
      {"uncharged N(=O)O is no nitro group", "C C C C C C N O O",
       ring({{1, 7, 1}, {7, 8, 2}, {7, 9, 1}}),
       {{NSglBnd, 2}, {NDblBnd, 1}, {NAroBnd, 6}, {NBranch, 2}, {AnyOH, 1}}},
      {"benzonitrile", "C C C C C C C N", ring({{1, 7, 1}, {7, 8, 3}}),
       {{NSglBnd, 1}, {NCCSgl, 1}, {NTrplBnd, 1}, {NAroBnd, 6}, {NBranch, 1}, {CN, 1}}},
      {"urea", "C O N N", {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}},
       {{NSglBnd, 2}, {NDblBnd, 1}, {NBranch, 1}, {AnyCO, 1}, {NCON, 1}}},
      {"acetamide", "C C O N", {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}},
       {{NSglBnd, 2}, {NCCSgl, 1}, {NDblBnd, 1}, {NBranch, 1}, {AnyCO, 1}, {CONR2, 1}}},
      {"phenol", "C C C C C C O", ring({{1, 7, 1}}),
       {{NSglBnd, 1}, {NAroBnd, 6}, {NBranch, 1}, {AnyOH, 1}, {PhOH, 1}}},
      {"aniline", "C C C C C C N", ring({{1, 7, 1}}),
       {{NSglBnd, 1}, {NAroBnd, 6}, {NBranch, 1}, {NH2, 1}}},
      {"thioanisole", "C C C C C C S C", ring({{1, 7, 1}, {7, 8, 1}}),
       {{NSglBnd, 2}, {NAroBnd, 6}, {NBranch, 1}}},
      {"4-bromochlorobenzene", "C C C C C C Cl Br", ring({{1, 7, 1}, {4, 8, 1}}),
       {{NSglBnd, 2}, {NAroBnd, 6}, {NBranch, 2}, {XCnt, 2}, {AroCl, 1}, {AroBr, 1}}},
      {"acetyl chloride", "C C O Cl", {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}},
       {{NSglBnd, 2}, {NCCSgl, 1}, {NDblBnd, 1}, {NBranch, 1}, {XCnt, 1}, {AnyCO, 1}, {COX, 1}}},
      {"acetaldehyde", "C C O", {{1, 2, 1}, {2, 3, 2}},
       {{NSglBnd, 1}, {NCCSgl, 1}, {NDblBnd, 1}, {AnyCO, 1}, {CHO, 1}}},
      {"carbon dioxide", "C O O", {{1, 2, 2}, {1, 3, 2}}, {{NDblBnd, 2}, {AnyCO, 1}}},
      {"dimethylamine", "C N C", {{1, 2, 1}, {2, 3, 1}}, {{NSglBnd, 2}, {NHR, 1}}},
      {"trimethylamine", "C N C C", {{1, 2, 1}, {2, 3, 1}, {2, 4, 1}},
       {{NSglBnd, 3}, {NBranch, 1}, {NR2, 1}}},
      {"methylhydrazine", "C N N", {{1, 2, 1}, {2, 3, 1}}, {{NSglBnd, 2}, {NNH2, 1}}},
      {"nitrosomethane", "C N O", {{1, 2, 1}, {2, 3, 2}}, {{NSglBnd, 1}, {NDblBnd, 1}, {NO, 1}}},
      {"dimethyl sulfoxide", "C S O C", {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}},
       {{NSglBnd, 2}, {NDblBnd, 1}, {NBranch, 1}, {AnySO, 1}}},
      {"pent-1-en-3-yne", "C C C C C", {{1, 2, 2}, {2, 3, 1}, {3, 4, 3}, {4, 5, 1}},
       {{NSglBnd, 2}, {NCCSgl, 2}, {NDblBnd, 1}, {NCCDbl, 1}, {NTrplBnd, 1}, {NCCTrpl, 1}}},
  };
  return cases;
}

class FragmentCounts : public testing::TestWithParam<FragCase> {};

} // namespace

TEST_P(FragmentCounts, EveryGroupAsCountedByHand) {
  const FragCase &c = GetParam();
  TCTab t(nullptr);
  Build(t, c.Symbols, c.Bonds);
  // Charges are set after Build and before any count, which separates the charged nitro form from
  // the uncharged N(=O)O case that must not count NO2.
  for (auto [at, charge] : c.Charges)
    t.SetAtCharge(at, charge);
  // Walks every integer from NSglBnd to NNH2 as a FrgType, so each group in that range is checked
  // and any missing from Counts must come out 0.
  for (int32_t g = NSglBnd; g <= NNH2; ++g) {
    const auto it = c.Counts.find(FrgType(g));
    EXPECT_EQ(t.FragmentCount(FrgType(g)), it == c.Counts.end() ? 0 : it->second) << "group " << g;
  }
  EXPECT_EQ(t.FragmentCount(FrgType(29)), 0);
}

INSTANTIATE_TEST_SUITE_P(SmallMolecules, FragmentCounts, testing::ValuesIn(fragCases()),
                         [](const testing::TestParamInfo<FragCase> &i) {
                           // The case text, with its blanks and brackets, goes through CaseName to
                           // form the test name.
                           return CaseName(i.param.Name);
                         });
