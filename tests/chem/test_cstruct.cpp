/*
 * Exercises TCTab, a connection table of at most 63 atoms whose neighbour lists use places
 * starting at 1. The helpers build entries whose bonds appear only in their own lists;
 * MakeSymmetricConnections then mirrors each bond at its partner. The tests cover adding and
 * deleting atoms, bridging across a deleted atom, bond editing, hydrogen removal, CAS numbers,
 * comparison bit masks and the merging of fragments. Counter hooks OnChange to show which writes
 * notify and which do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chem/ZYR_cstruct.h"

using namespace zyr;

namespace {

// Pairs are (neighbour, bond type), written into ConnTo/TypConn from place 1 on; place 0 is left
// unused, matching AtConnTo(At, 0) reading 0.
CTElem atom(uint8_t Z, std::vector<std::pair<uint8_t, uint8_t>> Bonds = {}, uint8_t Flag = 0) {
  CTElem e;
  e.AtNum = Z;
  e.AtFlag = Flag;
  int32_t p = 1;
  for (auto [n, t] : Bonds) {
    e.ConnTo[p] = n;
    e.TypConn[p] = t;
    ++p;
  }
  return e;
}

// Neighbour list as "n:t n:t".
std::string list(const TCTab &T, int32_t At) {
  std::string s;
  // Every place up to MaxConn is scanned in order, and a place shows if either its neighbour or
  // its type is nonzero, so a stray type would print as "0:t".
  for (int32_t p = 1; p <= MaxConn; ++p)
    if (T.AtConnTo(At, p) != 0 || T.AtTypConn(At, p) != 0)
      s += (s.empty() ? "" : " ") + std::to_string(T.AtConnTo(At, p)) + ":" +
           std::to_string(T.AtTypConn(At, p));
  return s;
}

// A chain of carbons 1-2-...-n with single bonds, made symmetric.
void chain(TCTab &T, int32_t N) {
  for (int32_t i = 1; i <= N; ++i)
    ASSERT_TRUE(T.AddAtom(atom(6, i > 1 ? std::vector<std::pair<uint8_t, uint8_t>>{{uint8_t(i - 1), 1}}
                                         : std::vector<std::pair<uint8_t, uint8_t>>{})));
  T.MakeSymmetricConnections();
}

// The lambda captures this, so the Counter must stay alive for as long as the table can still
// notify.
struct Counter {
  int n = 0;
  void attach(TCTab &T) {
    T.OnChange = [this](TObject *) { ++n; };
  }
};

} // namespace

TEST(CTab, EmptyEntryAndConstructor) {
  TCTab t(nullptr);
  EXPECT_EQ(t.NAtoms(), 0);
  EXPECT_EQ(t.CoordUnits(), cuUnknown);
  EXPECT_EQ(t.CASNr(), "0-00-0");
  CTElem e = atom(6, {{2, 1}});
  e.Coords[2] = 3;
  ClearCTElem(e);
  EXPECT_EQ(e.AtNum, 0);
  EXPECT_EQ(e.ConnTo[1], 0);
  EXPECT_EQ(e.Coords[2], 0.0f);
  // A cleared entry leaves AtDispAtb with its high bit set rather than zero.
  EXPECT_EQ(uint32_t(e.AtDispAtb), 0x80000000u);
}

TEST(CTab, SixtyFourthAtomRefusedAndNothingChanges) {
  TCTab t(nullptr);
  for (int32_t i = 1; i <= 63; ++i)
    ASSERT_TRUE(t.AddAtom(atom(6)));
  TCTab before(nullptr);
  before.CopyFrom(t);
  // The refused atom's bond to atom 1 is not mirrored either, so the table stays identical to the
  // copy.
  EXPECT_FALSE(t.AddAtom(atom(8, {{1, 2}})));
  EXPECT_EQ(t.NAtoms(), 63);
  EXPECT_EQ(t.CompareWith(before), 0);
  EXPECT_EQ(t.NBonds(1), 0);
}

TEST(CTab, AddAtomFillsOnlyItsOwnListAndSymmetryIsIdempotent) {
  TCTab t(nullptr);
  Counter c;
  c.attach(t);
  t.AddAtom(atom(6, {{2, 2}}));
  t.AddAtom(atom(8, {{1, 2}}));
  t.AddAtom(atom(7, {{1, 1}}));
  EXPECT_EQ(list(t, 1), "2:2");
  EXPECT_EQ(list(t, 3), "1:1");
  // Atom 3's bond lands at atom 1's next free place after 2:2; the second call adds no duplicate.
  t.MakeSymmetricConnections();
  EXPECT_EQ(list(t, 1), "2:2 3:1");
  EXPECT_EQ(list(t, 2), "1:2");
  t.MakeSymmetricConnections();
  EXPECT_EQ(list(t, 1), "2:2 3:1");
  EXPECT_EQ(list(t, 2), "1:2");
  EXPECT_EQ(c.n, 0); // editing operations do not notify
}

TEST(CTab, EnterConnReplacesTypeAndKeepsWithinTheTable) {
  TCTab t(nullptr);
  chain(t, 2);
  // EnterConn edits only atom 1's list, so the type changes there while atom 2 still records 1:1.
  t.EnterConn(1, 2, 3);
  EXPECT_EQ(list(t, 1), "2:3");
  EXPECT_EQ(list(t, 2), "1:1");
  // Atom numbers and places beyond the table are ignored.
  for (auto [a, b] : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {64, 1}, {1, 64}, {1, 0}, {-5, 2}})
    t.EnterConn(a, b, 1);
  EXPECT_EQ(list(t, 1), "2:3");
  // Place 11 lies beyond a ten-place list and axis 4 beyond three coordinates, so both writes are
  // ignored; reads at index 0 and of atom 3, beyond NAtoms, give zero.
  t.SetAtConnTo(1, 11, 5);
  t.SetAtCoords(1, 4, 5);
  EXPECT_EQ(t.AtConnTo(1, 0), 0);
  EXPECT_EQ(t.AtCoords(1, 0), 0.0f);
  EXPECT_EQ(t.AtNum(3), 0);
}

TEST(CTab, BreakingABondOnAFullList) {
  TCTab t(nullptr);
  std::vector<std::pair<uint8_t, uint8_t>> ten;
  for (uint8_t n = 2; n <= 11; ++n)
    ten.push_back({n, 1});
  t.AddAtom(atom(6, ten));
  for (int32_t i = 2; i <= 11; ++i)
    t.AddAtom(atom(1));
  t.MakeSymmetricConnections();
  // Type 0 removes the bond at both atoms and closes the gap: later places shift down, so place 1
  // now holds 3, place 9 holds 11 and place 10 is emptied.
  EXPECT_TRUE(t.MakeConnection(1, 2, 0));
  EXPECT_EQ(t.NBonds(1), 9);
  EXPECT_EQ(t.AtConnTo(1, 1), 3);
  EXPECT_EQ(t.AtConnTo(1, 9), 11);
  EXPECT_EQ(t.AtConnTo(1, 10), 0);
  EXPECT_EQ(t.AtTypConn(1, 10), 0);
  EXPECT_EQ(t.NBonds(2), 0);
  EXPECT_FALSE(t.MakeConnection(1, 2, 0)); // no longer there
  EXPECT_FALSE(t.MakeConnection(1, 12, 1)); // beyond NAtoms
  EXPECT_TRUE(t.MakeConnection(2, 3, 2));
  EXPECT_EQ(t.CheckConnect(2, 3), 2);
  EXPECT_EQ(t.CheckConnect(3, 2), 2);
}

TEST(CTab, DeletingFromAChain) {
  {
    TCTab t(nullptr);
    chain(t, 3);
    t.DeleteAtom(2);
    ASSERT_EQ(t.NAtoms(), 2);
    EXPECT_EQ(list(t, 1), "2:1");
    EXPECT_EQ(list(t, 2), "1:1");
  }
  {
    TCTab t(nullptr);
    chain(t, 3);
    // Deletion moves the last atom into the freed slot rather than shifting every atom, so old
    // atom 3 becomes atom 1 and its slot 3 is emptied.
    t.SetAtNum(3, 8); // follow the old atom 3
    t.DeleteAtom(1);
    ASSERT_EQ(t.NAtoms(), 2);
    EXPECT_EQ(t.AtNum(1), 8);
    EXPECT_EQ(list(t, 1), "2:1");
    EXPECT_EQ(list(t, 2), "1:1");
    EXPECT_EQ(t.AtNum(3), 0);
  }
  {
    TCTab t(nullptr);
    chain(t, 3);
    // Indices 0 and 4 are outside 1..NAtoms, so the deletes do nothing.
    t.DeleteAtom(0);
    t.DeleteAtom(4);
    EXPECT_EQ(t.NAtoms(), 3);
  }
}

TEST(CTab, BridgingTakesOneTypeAtBothAtomsAndDropsWhatDoesNotFit) {
  TCTab t(nullptr);
  // A(1) =2= X(2) -3- B(3)
  t.AddAtom(atom(6, {{2, 2}}));
  t.AddAtom(atom(6, {{3, 3}}));
  t.AddAtom(atom(6));
  t.MakeSymmetricConnections();
  // Removing X bridges A and B; because the two bonds, types 2 and 3, differ, the new bond is
  // single at both ends.
  t.DeleteAtom(2);
  // The two bonds differ: A and B are bonded by a single bond, listed so
  // at both atoms.
  EXPECT_EQ(list(t, 1), "2:1");
  EXPECT_EQ(list(t, 2), "1:1");

  // An atom with 10 neighbours loses one to a deleted atom of 3 others.
  TCTab f(nullptr);
  std::vector<std::pair<uint8_t, uint8_t>> ten;
  for (uint8_t n = 2; n <= 11; ++n)
    ten.push_back({n, 1});
  f.AddAtom(atom(6, ten));
  f.AddAtom(atom(6, {{12, 1}, {13, 1}, {14, 1}}));
  for (int32_t i = 3; i <= 14; ++i)
    f.AddAtom(atom(6));
  f.MakeSymmetricConnections();
  // Atom 1 drops bond 2 and has one free place, so it gains only one of atom 2's three other
  // neighbours; the rest are bonded on neither side.
  f.DeleteAtom(2);
  EXPECT_EQ(f.NAtoms(), 13);
  EXPECT_EQ(f.NBonds(1), 10);
  for (int32_t p = 1; p <= 10; ++p)
    EXPECT_NE(f.AtConnTo(1, p), 0) << p;
  // What did not fit is bonded at neither atom.
  for (int32_t j = 2; j <= 13; ++j)
    EXPECT_EQ(f.CheckConnect(j, 1), f.CheckConnect(1, j)) << j;
}

TEST(CTab, RemoveHydrogenOnMethane) {
  TCTab t(nullptr);
  t.AddAtom(atom(1, {{2, 1}}));
  t.AddAtom(atom(6, {{1, 1}, {3, 1}, {4, 1}, {5, 1}}));
  t.AddAtom(atom(1));
  t.AddAtom(atom(1));
  t.AddAtom(atom(1));
  t.MakeSymmetricConnections();
  // Every hydrogen goes with its bonds, leaving carbon alone and unconnected.
  t.RemoveHydrogen();
  ASSERT_EQ(t.NAtoms(), 1);
  EXPECT_EQ(t.AtNum(1), 6);
  EXPECT_EQ(t.NBonds(1), 0);
  EXPECT_TRUE(t.ContainsUnconnectedAtom());
}

TEST(CTab, MaxNBondsGivesTheFirstAtomWithMost) {
  TCTab t(nullptr);
  // On an empty table the result is 0 and the index argument is left untouched.
  int32_t ix = 77;
  EXPECT_EQ(t.MaxNBonds(ix), 0);
  EXPECT_EQ(ix, 77);
  t.AddAtom(atom(6, {{2, 1}}));
  t.AddAtom(atom(6, {{3, 1}}));
  t.AddAtom(atom(6));
  t.MakeSymmetricConnections();
  EXPECT_EQ(t.MaxNBonds(ix), 2);
  EXPECT_EQ(ix, 2);
  EXPECT_FALSE(t.ContainsUnconnectedAtom());
}

TEST(CTab, CASNumberWritesNotifyEvenWhenRefused) {
  TCTab t(nullptr);
  Counter c;
  c.attach(t);
  // Spaces are trimmed and the dashes dropped, giving 7732185; the next value fails the check
  // digit, so it is refused but still notifies.
  t.SetCASNr(" 7732-18-5 ");
  EXPECT_EQ(t.BinCASNr(), 7732185);
  EXPECT_EQ(c.n, 1);
  t.SetCASNr("7732-18-4");
  EXPECT_EQ(t.BinCASNr(), 7732185);
  EXPECT_EQ(c.n, 2);
  EXPECT_EQ(t.CASNr(), "7732-18-5");
  EXPECT_TRUE(t.CheckCASNr(50000));
  EXPECT_FALSE(t.CheckCASNr(50001));
}

TEST(CTab, PropertyWritesNotifyOnlyWhenAccepted) {
  TCTab t(nullptr);
  chain(t, 2);
  Counter c;
  c.attach(t);
  // Atomic number 104, atom 3 beyond NAtoms=2 and atom 0 are all refused silently; the following
  // three accepted writes notify once each.
  t.SetAtNum(1, 104);
  t.SetAtNum(3, 8);
  t.SetAtCharge(0, 1);
  EXPECT_EQ(c.n, 0);
  t.SetAtNum(1, 8);
  t.SetAtCharge(2, -1);
  t.SetAtCoords(2, 3, 1.5f);
  EXPECT_EQ(c.n, 3);
  EXPECT_TRUE(t.CoordinatesPresent());
  t.SetCoordinatesPresent(false);
  EXPECT_EQ(c.n, 4);
  EXPECT_FALSE(t.CoordinatesPresent());
  // SetNAtoms clamps its argument into 0..63.
  t.SetNAtoms(100);
  EXPECT_EQ(t.NAtoms(), 63);
  t.SetNAtoms(-1);
  EXPECT_EQ(t.NAtoms(), 0);
}

TEST(CTab, CompareWithACopy) {
  TCTab a(nullptr), b(nullptr);
  chain(a, 4);
  a.SetStrucName("Butane");
  a.SetAtCoords(2, 1, 3.5f);
  // The lambda runs immediately, returning a copy of entry 3 with a changed AtDispAtb.
  a.SetAtomEntries(3, [&] {
    CTElem e = a.AtomEntries(3);
    e.AtDispAtb = 0x00FF00;
    return e;
  }());
  Counter c;
  c.attach(b);
  // CopyFrom notifies once and leaves the target's display attributes as they were, so b keeps the
  // cleared value.
  b.CopyFrom(a);
  EXPECT_EQ(c.n, 1);
  EXPECT_EQ(a.CompareWith(b), 0);
  EXPECT_EQ(uint32_t(b.AtomEntries(3).AtDispAtb), 0x80000000u); // display attributes stay
  // Structure names compare without regard to case.
  b.SetStrucName("BUTANE");
  EXPECT_EQ(a.CompareWith(b), 0);
  // One difference of each kind, each seen alone.
  struct Case {
    uint16_t bit;
    void (*edit)(TCTab &);
  };
  // Cutting the count to 3 makes atom 4 read as empty, so its atomic number, neighbour and type
  // bits join the count bit: 0x2000|0x1000|0x0010|0x0001 = 0x3011.
  const Case cases[] = {
      // The atom beyond the shorter count reads as empty there.
      {0x3011, [](TCTab &t) { t.SetNAtoms(3); }},
      {0x0002, [](TCTab &t) { t.SetStrucName("Pentane"); }},
      {0x0004, [](TCTab &t) { t.SetCoordUnits(cuAngstrom); }},
      {0x0008, [](TCTab &t) { t.SetBinCASNr(50000); }},
      {0x0010, [](TCTab &t) { t.SetAtNum(1, 7); }},
      {0x0020, [](TCTab &t) { t.SetAtWeight(1, 13); }},
      {0x0040, [](TCTab &t) { t.SetAtFlag(1, 1); }},
      {0x0080, [](TCTab &t) { t.SetAtAttrib(1, 1); }},
      {0x0100, [](TCTab &t) { t.SetAtCharge(1, 1); }},
      {0x0200, [](TCTab &t) { t.SetAtCoords(1, 1, 1); }},
      {0x0400, [](TCTab &t) { t.SetAtCoords(1, 2, 1); }},
      {0x0800, [](TCTab &t) { t.SetAtCoords(1, 3, 1); }},
      {0x1000, [](TCTab &t) { t.SetAtConnTo(1, 2, 3); }},
      {0x2000, [](TCTab &t) { t.SetAtTypConn(1, 1, 2); }},
  };
  for (const Case &k : cases) {
    TCTab d(nullptr);
    d.CopyFrom(a);
    k.edit(d);
    // Each edit is made on a fresh copy, so only that case's bit can appear.
    EXPECT_EQ(a.CompareWith(d), k.bit) << std::hex << k.bit;
  }
}

TEST(CTab, ClearEmptiesAndNotifies) {
  TCTab t(nullptr);
  chain(t, 3);
  t.SetStrucName("x");
  t.SetBinCASNr(50000);
  t.SetCoordUnits(cuPixel);
  t.SetAtAttrib(1, 5);
  // Only the per-atom attributes are zeroed; the name, CAS number and units remain.
  t.ClearAttributes();
  EXPECT_EQ(t.AtAttrib(1), 0);
  Counter c;
  c.attach(t);
  t.Clear();
  EXPECT_EQ(c.n, 1);
  TCTab empty(nullptr);
  EXPECT_EQ(t.CompareWith(empty), 0);
  // Raising the count again exposes entries that Clear emptied.
  t.SetNAtoms(3); // the entries beyond the old count were emptied
  EXPECT_EQ(t.AtNum(1), 0);
}

TEST(CTab, LinkFragmentConnectsFlaggedAtomsAndRefusesOverflow) {
  TCTab a(nullptr), b(nullptr);
  chain(a, 2);
  a.SetAtFlag(2, 7);
  chain(b, 3);
  b.SetAtFlag(1, 7);
  b.SetAtFlag(3, 7);
  // b's atoms are appended as 3..5, and atom 2 is bonded singly to each appended atom sharing its
  // flag; b itself is unchanged.
  a.LinkFragment(b);
  ASSERT_EQ(a.NAtoms(), 5);
  EXPECT_EQ(list(a, 2), "1:1 3:1 5:1");
  EXPECT_EQ(list(a, 3), "4:1 2:1");
  EXPECT_EQ(list(a, 5), "4:1 2:1");
  EXPECT_EQ(b.NAtoms(), 3);

  TCTab big(nullptr), small(nullptr);
  chain(big, 40);
  chain(small, 30);
  TCTab before(nullptr);
  before.CopyFrom(small);
  // 30 + 40 = 70 exceeds 63, so the link is refused as a whole.
  small.LinkFragment(big);
  EXPECT_EQ(small.CompareWith(before), 0);
}

TEST(CTab, JoinFragmentMergesByFlags) {
  // Here: C1-C2 with C2 flagged 5. Source: N1(flag 5)-O2 double.
  TCTab a(nullptr), b(nullptr);
  chain(a, 2);
  a.SetAtFlag(2, 5);
  b.AddAtom(atom(7, {{2, 2}}, 5));
  b.AddAtom(atom(8, {{1, 2}}));
  b.AddAtom(atom(9, {}, 9)); // flagged, but no partner here: a new atom
  // Source atom 1 shares flag 5 with atom 2 here, so it merges into it, taking atomic number 7 and
  // its double bond; atoms without a partner are appended.
  a.JoinFragment(b);
  ASSERT_EQ(a.NAtoms(), 4);
  EXPECT_EQ(a.AtNum(2), 7);
  EXPECT_EQ(list(a, 2), "1:1 3:2");
  EXPECT_EQ(a.AtNum(3), 8);
  EXPECT_EQ(list(a, 3), "2:2");
  EXPECT_EQ(a.AtNum(4), 9);

  TCTab full(nullptr), more(nullptr);
  chain(full, 60);
  chain(more, 4);
  TCTab before(nullptr);
  before.CopyFrom(full);
  // No atom is flagged, so all four would be appended: 60 + 4 = 64 exceeds 63 and the join is
  // refused.
  full.JoinFragment(more);
  EXPECT_EQ(full.CompareWith(before), 0);
}
