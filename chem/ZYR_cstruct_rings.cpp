// Rings of the connection table: ring count, shortest rings through an atom,
// the smallest set of smallest rings, the attribute bits built from it, and
// the stripping of side chains.
#include <algorithm>
#include <array>

#include "chem/ZYR_cstruct.h"

namespace zyr {

namespace {

constexpr int32_t Unreached = 1 << 20;

void appendRing(RingListType &List, const RingType &Ring) {
  if (List.NrOfRings < MaxRings)
    List.RList[++List.NrOfRings] = Ring;
}

bool ringHolds(const RingType &Ring, int32_t At) {
  const int32_t size = std::clamp<int32_t>(Ring.RingSize, 0, MaxRingSize);
  for (int32_t k = 1; k <= size; ++k)
    if (Ring.AtList[k] == At)
      return true;
  return false;
}

} // namespace

bool RingInRingList(const RingType &Ring, const RingListType &List) {
  const int32_t rings = std::clamp(List.NrOfRings, 0, MaxRings);
  const int32_t size = std::clamp<int32_t>(Ring.RingSize, 0, MaxRingSize);
  for (int32_t r = 1; r <= rings; ++r) {
    bool all = true;
    for (int32_t k = 1; k <= size && all; ++k)
      all = ringHolds(List.RList[r], Ring.AtList[k]);
    if (all)
      return true;
  }
  return false;
}

// Depth-first search for the shortest rings through one atom. The search
// keeps the path from the start atom and a bound, the size of the shortest
// ring found so far; AtFlag marks the atoms on the path.
//
// Two cuts keep it from walking paths that cannot close a ring within the
// bound (which made dense structures take exponential time) without
// changing what it finds: an atom is entered only when its distance back
// to the start atom still fits the bound, and in a table whose bonds are
// listed both ways the bound starts at the true smallest ring size, found
// beforehand by a breadth-first search (0: the atom is in no ring).
class TRingSearch {
public:
  TRingSearch(TCTab &T, int32_t Start, RingListType &List)
      : FT(T), FStart(Start), FList(List), FN(T.FNumValidAtoms) {}

  void run() {
    for (int32_t i = 1; i <= FN; ++i)
      FT.FAtomEntries[i].AtFlag = 0;
    distancesToStart();
    FBound = symmetric() ? smallestRing() : MaxRingSize;
    if (FBound == 0)
      return;
    enter(FStart, 0);
  }

private:
  // Neighbour at place p of atom At: 0 for an empty place, -1 for a number
  // that is no atom of the table or the atom itself (not followed).
  int32_t neighbour(int32_t At, int32_t p) const {
    const int32_t n = FT.FAtomEntries[At].ConnTo[p];
    if (n == 0)
      return 0;
    return n <= FN && n != At ? n : -1;
  }

  bool symmetric() const {
    for (int32_t i = 1; i <= FN; ++i)
      for (int32_t p = 1; p <= MaxConn; ++p) {
        const int32_t n = neighbour(i, p);
        if (n == 0)
          break;
        if (n > 0 && FT.CheckConnect(n, i) == 0)
          return false;
      }
    return true;
  }

  // FDist[a]: fewest bonds from a to the start atom along the lists.
  void distancesToStart() {
    std::array<int32_t, MaxAtoms + 1> queue{};
    FDist.fill(Unreached);
    FDist[size_t(FStart)] = 0;
    int32_t head = 0, tail = 0;
    queue[size_t(tail++)] = FStart;
    while (head < tail) {
      const int32_t to = queue[size_t(head++)];
      // Atoms listing `to` reach it in one bond.
      for (int32_t a = 1; a <= FN; ++a) {
        if (FDist[size_t(a)] != Unreached)
          continue;
        for (int32_t p = 1; p <= MaxConn; ++p) {
          const int32_t n = neighbour(a, p);
          if (n == 0)
            break;
          if (n == to) {
            FDist[size_t(a)] = FDist[size_t(to)] + 1;
            queue[size_t(tail++)] = a;
            break;
          }
        }
      }
    }
  }

  // Size of the smallest ring through the start atom in a table whose
  // bonds are listed both ways; 0 when there is none. Each atom is labelled
  // with the start atom's neighbour its shortest path leaves by; a bond
  // between two labels closes a ring of dist + dist + 1 atoms.
  int32_t smallestRing() const {
    std::array<int32_t, MaxAtoms + 1> branch{};
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t n = neighbour(FStart, p);
      if (n == 0)
        break;
      if (n > 0)
        branch[size_t(n)] = n;
    }
    // Atoms in order of distance take the label of a nearer neighbour.
    for (int32_t d = 2; d <= FN; ++d)
      for (int32_t a = 1; a <= FN; ++a) {
        if (FDist[size_t(a)] != d)
          continue;
        for (int32_t p = 1; p <= MaxConn && branch[size_t(a)] == 0; ++p) {
          const int32_t n = neighbour(a, p);
          if (n == 0)
            break;
          if (n > 0 && FDist[size_t(n)] == d - 1)
            branch[size_t(a)] = branch[size_t(n)];
        }
      }
    int32_t best = Unreached;
    for (int32_t a = 1; a <= FN; ++a) {
      if (a == FStart || branch[size_t(a)] == 0)
        continue;
      for (int32_t p = 1; p <= MaxConn; ++p) {
        const int32_t n = neighbour(a, p);
        if (n == 0)
          break;
        if (n > 0 && n != FStart && branch[size_t(n)] != 0 && branch[size_t(n)] != branch[size_t(a)])
          best = std::min(best, FDist[size_t(a)] + FDist[size_t(n)] + 1);
      }
    }
    return best == Unreached ? 0 : best;
  }

  void enter(int32_t Current, int32_t Previous) {
    FPath[size_t(FLen++)] = Current;
    CTElem &e = FT.FAtomEntries[Current];
    bool closed = false;
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t n = neighbour(Current, p);
      if (n == 0)
        break;
      if (n < 0)
        continue;
      if (n != Previous && FT.FAtomEntries[n].AtFlag == 0 && FLen <= FBound &&
          FLen + FDist[size_t(n)] <= FBound) {
        e.AtFlag = 1;
        enter(n, Current);
      }
      if (n == FStart && n != Previous) {
        closed = true;
        break;
      }
    }
    if (closed)
      found();
    --FLen;
    e.AtFlag = 0;
  }

  void found() {
    if (FLen > FBound)
      return;
    RingType ring;
    ring.RingSize = uint8_t(FLen);
    for (int32_t k = 0; k < FLen; ++k)
      ring.AtList[k + 1] = uint8_t(FPath[size_t(k)]);
    if (FLen < FBound) {
      FList.NrOfRings = 0;
      FBound = FLen;
    } else if (RingInRingList(ring, FList)) {
      return;
    }
    appendRing(FList, ring);
  }

  TCTab &FT;
  const int32_t FStart;
  RingListType &FList;
  const int32_t FN;
  int32_t FBound = MaxRingSize;
  std::array<int32_t, MaxAtoms + 1> FDist{};
  std::array<int32_t, MaxAtoms + 1> FPath{};
  int32_t FLen = 0;
};

int32_t TCTab::RingsInMolecule() const {
  int32_t bonds = 0;
  for (int32_t i = 1; i <= FNumValidAtoms; ++i)
    bonds += NBonds(i);
  return bonds / 2 - FNumValidAtoms + 1;
}

int32_t TCTab::FindShortestRings(uint16_t AtomIx, RingListType &RingList) {
  RingList.NrOfRings = 0;
  if (AtomIx == 0 || AtomIx > FNumValidAtoms)
    return 0;
  TRingSearch(*this, AtomIx, RingList).run();
  return RingList.NrOfRings;
}

int32_t TCTab::FindSSSR(RingListType &RingList) {
  RingList.NrOfRings = 0;
  std::array<bool, MaxAtoms + 1> done{};
  RingListType shortest;
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    if (done[size_t(i)])
      continue;
    FindShortestRings(uint16_t(i), shortest);
    for (int32_t r = 1; r <= shortest.NrOfRings; ++r) {
      const RingType &ring = shortest.RList[r];
      if (RingInRingList(ring, RingList) || RingList.NrOfRings >= MaxRings)
        continue;
      appendRing(RingList, ring);
      // Atoms with two neighbours lie in no further ring.
      for (int32_t k = 1; k <= ring.RingSize; ++k)
        if (NBonds(ring.AtList[k]) <= 2)
          done[ring.AtList[k]] = true;
    }
  }
  for (int32_t i = 1; i <= FNumValidAtoms; ++i)
    FAtomEntries[i].AtFlag = 0;
  return RingList.NrOfRings;
}

int32_t TCTab::CalcAttributes() {
  for (int32_t i = 1; i <= MaxAtoms; ++i)
    FAtomEntries[i].Attrib = 0;
  RingListType rings;
  FindSSSR(rings);
  for (int32_t r = 1; r <= rings.NrOfRings; ++r) {
    const RingType &ring = rings.RList[r];
    const uint8_t cls = ring.RingSize == 5   ? uint8_t(abRing | abRing5)
                        : ring.RingSize == 6 ? uint8_t(abRing | abRing6)
                                             : uint8_t(abRing | abOtherRing);
    for (int32_t k = 1; k <= ring.RingSize; ++k) {
      uint8_t &a = FAtomEntries[ring.AtList[k]].Attrib;
      if (a & (abRing | abOtherRing | abRing5 | abRing6))
        a |= cls | abMultiRing;
      else
        a |= cls;
    }
  }
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    uint8_t &a = FAtomEntries[i].Attrib;
    if (a == 0)
      a = NBonds(i) == 1 ? uint8_t(abChain | abChainEnd) : abChain;
    if (NBonds(i) > 2)
      a |= abBranch;
  }
  return rings.NrOfRings;
}

int32_t TCTab::StripfromChains() {
  bool deleted = true;
  while (deleted) {
    deleted = false;
    for (int32_t i = 1; i <= FNumValidAtoms; ++i)
      if (NBonds(i) == 1) {
        // The last atom moves into place i and waits for the next pass.
        DeleteAtom(i);
        deleted = true;
      }
  }
  if (FNumValidAtoms == 1)
    DeleteAtom(1);
  return FNumValidAtoms;
}

int32_t TCTab::FindNextEndAtom(int32_t AtIx) const {
  for (int32_t i = std::max(AtIx, 1); i <= FNumValidAtoms; ++i)
    if (NBonds(i) == 1)
      return i;
  return 0;
}

} // namespace zyr
