// Rings, ring sets, attribute bits and chain stripping of the connection
// table; the ring sets of fused and spiro systems against RDKit's SSSR
// (tests/chem/data/rdkit_rings.txt, scripts/make_ring_formula_reference.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "ctab_build.h"
#include "platform/ZYP_TextFile.h"

using namespace zyr;
using namespace zyr::test;

namespace {

std::vector<int32_t> ringSizes(const RingListType &L) {
  std::vector<int32_t> s;
  for (int32_t r = 1; r <= L.NrOfRings; ++r)
    s.push_back(L.RList[r].RingSize);
  std::sort(s.begin(), s.end());
  return s;
}

std::set<int32_t> ringAtoms(const RingType &R) {
  std::set<int32_t> s;
  for (int32_t k = 1; k <= R.RingSize; ++k)
    s.insert(R.AtList[k]);
  return s;
}

// Ring order: each atom bonded to the next and the last to the first.
bool closedPath(const TCTab &T, const RingType &R) {
  for (int32_t k = 1; k <= R.RingSize; ++k)
    if (T.CheckConnect(R.AtList[k], R.AtList[k % R.RingSize + 1]) == 0)
      return false;
  return true;
}

void naphthalene(TCTab &T) {
  // 1-2-3-4-5-6 and 5-7-8-9-10-6 (fusion atoms 5 and 6), Kekule.
  Build(T, "C C C C C C C C C C",
        {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1},
         {5, 7, 1}, {7, 8, 2}, {8, 9, 1}, {9, 10, 2}, {10, 6, 1}});
}

} // namespace

TEST(CTabRings, BenzeneOneSixRingFromEveryAtom) {
  TCTab t(nullptr);
  Build(t, "C C C C C C", AromaticRing());
  EXPECT_EQ(t.RingsInMolecule(), 1);
  for (int32_t a = 1; a <= 6; ++a) {
    RingListType l;
    ASSERT_EQ(t.FindShortestRings(uint16_t(a), l), 1);
    EXPECT_EQ(l.RList[1].RingSize, 6);
    EXPECT_EQ(l.RList[1].AtList[1], a); // starts at the start atom
    EXPECT_TRUE(closedPath(t, l.RList[1]));
    EXPECT_EQ(ringAtoms(l.RList[1]).size(), 6u);
    EXPECT_TRUE(FlagsClear(t));
  }
  EXPECT_EQ(t.CalcAttributes(), 1);
  for (int32_t a = 1; a <= 6; ++a)
    EXPECT_EQ(t.AtAttrib(a), 0x28) << a;
  EXPECT_TRUE(FlagsClear(t));
  EXPECT_EQ(t.FragmentCount(NAroBnd), 6);
  EXPECT_EQ(t.FragmentCount(NCCSgl), 0);
}

TEST(CTabRings, NaphthaleneFusionAtoms) {
  TCTab t(nullptr);
  naphthalene(t);
  EXPECT_EQ(t.RingsInMolecule(), 2);
  RingListType l;
  EXPECT_EQ(t.FindSSSR(l), 2);
  EXPECT_EQ(ringSizes(l), (std::vector<int32_t>{6, 6}));
  EXPECT_TRUE(FlagsClear(t));
  // Both shortest rings through a fusion atom, each once.
  EXPECT_EQ(t.FindShortestRings(5, l), 2);
  EXPECT_NE(ringAtoms(l.RList[1]), ringAtoms(l.RList[2]));
  EXPECT_EQ(t.CalcAttributes(), 2);
  for (int32_t a = 1; a <= 10; ++a)
    EXPECT_EQ(t.AtAttrib(a), a == 5 || a == 6 ? 0xB8 : 0x28) << a;
}

TEST(CTabRings, AttributesOfSmallRingSystems) {
  struct Case {
    const char *Name, *Symbols;
    std::vector<Bond> Bonds;
    int32_t Rings;
    std::vector<int32_t> Sizes;
    std::vector<uint8_t> Attrib;
  };
  const std::vector<Case> cases = {
      {"cyclohexane", "C C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}}, 1, {6},
       {0x28, 0x28, 0x28, 0x28, 0x28, 0x28}},
      // Spiro[4.5]decane: atom 1 in a 5- and a 6-ring.
      {"spiro[4.5]decane", "C C C C C C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 1, 1},
        {1, 6, 1}, {6, 7, 1}, {7, 8, 1}, {8, 9, 1}, {9, 10, 1}, {10, 1, 1}}, 2, {5, 6},
       {0xBC, 0x24, 0x24, 0x24, 0x24, 0x28, 0x28, 0x28, 0x28, 0x28}},
      // Norbornane: bridgeheads 1 and 4, bridge atom 7, two 5-rings.
      {"norbornane", "C C C C C C C",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}, {1, 7, 1}, {7, 4, 1}},
       2, {5, 5}, {0xB4, 0x24, 0x24, 0xB4, 0x24, 0x24, 0xA4}},
      // Cyclobutylmethanol: a 4-ring (class $22) with a chain.
      {"cyclobutylmethanol", "C C C C C O",
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}, {1, 5, 1}, {5, 6, 1}}, 1, {4},
       {0x32, 0x22, 0x22, 0x22, 0x01, 0x41}},
      {"ethane", "C C", {{1, 2, 1}}, 0, {}, {0x41, 0x41}},
      {"isobutane", "C C C C", {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}, 0, {}, {0x11, 0x41, 0x41, 0x41}},
      {"methane", "C", {}, 0, {}, {0x01}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    TCTab t(nullptr);
    Build(t, c.Symbols, c.Bonds);
    RingListType l;
    EXPECT_EQ(t.FindSSSR(l), c.Rings);
    EXPECT_EQ(ringSizes(l), c.Sizes);
    for (int32_t r = 1; r <= l.NrOfRings; ++r)
      EXPECT_TRUE(closedPath(t, l.RList[r]));
    EXPECT_EQ(t.CalcAttributes(), c.Rings);
    for (int32_t a = 1; a <= t.NAtoms(); ++a)
      EXPECT_EQ(t.AtAttrib(a), c.Attrib[size_t(a - 1)]) << "atom " << a;
    EXPECT_TRUE(FlagsClear(t));
  }
}

TEST(CTabRings, ShortestRingsOutsideTheTableAreEmpty) {
  TCTab t(nullptr);
  naphthalene(t);
  RingListType l;
  l.NrOfRings = 7;
  EXPECT_EQ(t.FindShortestRings(0, l), 0);
  EXPECT_EQ(l.NrOfRings, 0);
  l.NrOfRings = 7;
  EXPECT_EQ(t.FindShortestRings(11, l), 0);
  EXPECT_EQ(l.NrOfRings, 0);
  TCTab empty(nullptr);
  EXPECT_EQ(empty.FindSSSR(l), 0);
  EXPECT_EQ(empty.CalcAttributes(), 0);
}

TEST(CTabRings, RingsInMoleculeCountsPerConnectedPiece) {
  TCTab t(nullptr);
  // Benzene and cyclopropane in one table: 2 rings, counted as 1.
  Build(t, "C C C C C C C C C", AromaticRing() + std::vector<Bond>{{7, 8, 1}, {8, 9, 1}, {9, 7, 1}});
  EXPECT_EQ(t.RingsInMolecule(), 1);
  RingListType l;
  EXPECT_EQ(t.FindSSSR(l), 2);
}

TEST(CTabRings, RingInRingListByAtomSet) {
  RingListType l;
  l.NrOfRings = 1;
  l.RList[1].RingSize = 6;
  for (int32_t k = 1; k <= 6; ++k)
    l.RList[1].AtList[k] = uint8_t(k);
  RingType r;
  r.RingSize = 3;
  r.AtList[1] = 4;
  r.AtList[2] = 2;
  r.AtList[3] = 6;
  EXPECT_TRUE(RingInRingList(r, l)); // every atom in the listed ring
  r.AtList[2] = 7;
  EXPECT_FALSE(RingInRingList(r, l));
  // Counts beyond the records are read within them.
  l.NrOfRings = 1000;
  r.RingSize = 200;
  EXPECT_FALSE(RingInRingList(r, l));
}

TEST(CTabRings, StripfromChainsKeepsRingSystemsAndTheirLinks) {
  TCTab t(nullptr);
  Build(t, "C C", {{1, 2, 1}});
  EXPECT_EQ(t.StripfromChains(), 0);
  EXPECT_EQ(t.NAtoms(), 0);

  // Methylcyclohexane, the methyl carbon numbered first.
  Build(t, "C C C C C C C", {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 7, 1}, {7, 2, 1}});
  EXPECT_EQ(t.StripfromChains(), 6);
  for (int32_t a = 1; a <= 6; ++a)
    EXPECT_EQ(t.NBonds(a), 2);
  EXPECT_EQ(t.RingsInMolecule(), 1);

  // Two benzene rings linked by C-C, with a propyl and a hydroxyl side
  // chain: 14 atoms left.
  Build(t, "C C C C C C C C C C C C C C C C C O",
        AromaticRing(1) + AromaticRing(9) +
            std::vector<Bond>{{1, 7, 1}, {7, 8, 1}, {8, 9, 1}, {4, 15, 1}, {15, 16, 1}, {16, 17, 1}, {12, 18, 1}});
  EXPECT_EQ(t.StripfromChains(), 14);
  int32_t ix = 0;
  EXPECT_EQ(t.MaxNBonds(ix), 3);
  EXPECT_EQ(t.FindNextEndAtom(1), 0);

  // A single atom left is removed as well.
  Build(t, "C", {});
  EXPECT_EQ(t.StripfromChains(), 0);
}

TEST(CTabRings, FindNextEndAtom) {
  TCTab t(nullptr);
  // 1-2-3 with 4 on 2: ends 1, 3, 4.
  Build(t, "C C C C", {{1, 2, 1}, {2, 3, 1}, {2, 4, 1}});
  EXPECT_EQ(t.FindNextEndAtom(0), 1);
  EXPECT_EQ(t.FindNextEndAtom(2), 3);
  EXPECT_EQ(t.FindNextEndAtom(4), 4);
  EXPECT_EQ(t.FindNextEndAtom(5), 0);
}

// Fused and spiro systems: ring sizes and the rings each atom lies in, as
// RDKit's smallest set of smallest rings has them.
TEST(CTabRings, FusedAndSpiroSystemsAsRDKitHasThem) {
  const std::vector<std::string> ref = ReferenceLines("rdkit_rings.txt");
  ASSERT_GE(ref.size(), 10u) << "reference table missing";
  TextFile f(std::string(ZYR_CHEM_TEST_DATA) + "/rings.sdf");
  f.Reset();
  TCTab t(nullptr);
  TProps props;
  for (const std::string &line : ref) {
    std::istringstream in(line);
    std::string name, sizes, perAtom;
    in >> name >> sizes >> perAtom;
    SCOPED_TRACE(name);
    ASSERT_TRUE(t.ReadFromMDLSDFile(f, props));
    ASSERT_EQ(t.StrucName(), name);
    RingListType l;
    t.FindSSSR(l);
    std::string got;
    for (int32_t s : ringSizes(l))
      got += (got.empty() ? "" : ",") + std::to_string(s);
    EXPECT_EQ(got, sizes);
    std::string member;
    for (int32_t a = 1; a <= t.NAtoms(); ++a) {
      int32_t k = 0;
      for (int32_t r = 1; r <= l.NrOfRings; ++r)
        k += ringAtoms(l.RList[r]).count(a) ? 1 : 0;
      member += (a > 1 ? "," : "") + std::to_string(k);
    }
    EXPECT_EQ(member, perAtom);
    // The attribute bits say the same: in a ring, in more than one.
    t.CalcAttributes();
    std::istringstream counts(perAtom);
    std::string c;
    for (int32_t a = 1; std::getline(counts, c, ','); ++a) {
      EXPECT_EQ((t.AtAttrib(a) & abRing) != 0, c != "0") << a;
      EXPECT_EQ((t.AtAttrib(a) & abMultiRing) != 0, std::stoi(c) > 1) << a;
    }
    EXPECT_EQ(t.RingsInMolecule(), l.NrOfRings);
  }
}

namespace {

// 62 atoms: a_i (1..31) bonded to b_(i+k mod 31) (32..62) for k = 0..9, so
// every atom has 10 neighbours, there is no odd ring, and 240 rings of four
// atoms pass through each atom.
void denseBipartite(TCTab &T) {
  std::vector<Bond> b;
  for (int32_t i = 0; i < 31; ++i)
    for (int32_t k = 0; k < 10; ++k)
      b.push_back({1 + i, 32 + (i + k) % 31, 1});
  Build(T, Carbons(62), b);
}

} // namespace

TEST(CTabRings, RingListsStopAtOneHundredRings) {
  TCTab t(nullptr);
  denseBipartite(t);
  for (int32_t a = 1; a <= 62; ++a)
    ASSERT_EQ(t.NBonds(a), 10);
  RingListType l;
  EXPECT_EQ(t.FindShortestRings(1, l), MaxRings);
  std::set<std::set<int32_t>> distinct;
  for (int32_t r = 1; r <= l.NrOfRings; ++r) {
    EXPECT_EQ(l.RList[r].RingSize, 4);
    EXPECT_EQ(l.RList[r].AtList[1], 1);
    EXPECT_TRUE(closedPath(t, l.RList[r]));
    distinct.insert(ringAtoms(l.RList[r]));
  }
  EXPECT_EQ(distinct.size(), size_t(MaxRings));
  EXPECT_EQ(t.FindSSSR(l), MaxRings);
  EXPECT_EQ(t.CalcAttributes(), MaxRings);
  EXPECT_TRUE(FlagsClear(t));
  EXPECT_EQ(t.AtAttrib(1), 0xB2); // 4-rings, several, branched
}

TEST(CTabRings, DenseGraphsOfSixtyThreeAtoms) {
  // Every atom bonded to the 5 next and the 5 previous ones (cyclically):
  // rings of three everywhere.
  TCTab t(nullptr);
  Build(t, Carbons(63), CyclicBonds(63, {1, 2, 3, 4, 5}));
  RingListType l;
  const int32_t n = t.FindShortestRings(1, l);
  EXPECT_GT(n, 10);
  for (int32_t r = 1; r <= n; ++r)
    EXPECT_EQ(l.RList[r].RingSize, 3);
  EXPECT_EQ(t.FindSSSR(l), MaxRings);
  t.CalcAttributes();
  int32_t outer = 0;
  EXPECT_EQ(t.FragmentCode(1, outer), -2); // ten neighbours
  EXPECT_EQ(outer, 90);
  EXPECT_EQ(t.FragmentCount(NSglBnd), 315);
  EXPECT_TRUE(FlagsClear(t));
}

TEST(CTabRings, ChainAtomOnADenseClusterHasNoRing) {
  // Atom 63 hangs on the dense cluster 1..62 by one bond: no ring passes
  // through it, whatever paths the cluster holds.
  TCTab t(nullptr);
  Build(t, Carbons(62) + "O", CyclicBonds(62, {3, 6, 9, 12}) + std::vector<Bond>{{1, 63, 1}});
  RingListType l;
  EXPECT_EQ(t.FindShortestRings(63, l), 0);
  EXPECT_EQ(l.NrOfRings, 0);
  EXPECT_GT(t.FindShortestRings(1, l), 0);
  EXPECT_EQ(t.AtAttrib(63), 0);
  t.CalcAttributes();
  EXPECT_EQ(t.AtAttrib(63), 0x41);
}
