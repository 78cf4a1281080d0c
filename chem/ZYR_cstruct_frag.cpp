// Fragment codes of single atoms and counts of bonds and functional groups
// of the connection table.
#include <algorithm>
#include <array>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_cstruct.h"
#include "numerics/ZYR_math1.h"

namespace zyr {

namespace {

// Atomic numbers of the fragment-code elements, index 1..14 at 0..13.
constexpr std::array<uint8_t, 14> FragElements = {1, 5, 6, 7, 8, 9, 14, 15, 16, 17, 33, 35, 50, 53};

// Index 1..14 of the element, 0 when it is none of them.
int32_t fragIndex(uint8_t Z) {
  // The position found plus one, so carbon (6), the third entry, gives 3; an element not in the
  // list, such as sodium (11), gives 0.
  const auto it = std::find(FragElements.begin(), FragElements.end(), Z);
  return it == FragElements.end() ? 0 : int32_t(it - FragElements.begin()) + 1;
}

// Turns a 4-bit field back into text: 15 prints as "RR", 1..14 as the element's symbol, and
// anything else, 0 included, as an empty string.
std::string fragSymbol(int32_t Index) {
  if (Index == 15)
    return "RR";
  return Index >= 1 && Index <= 14 ? CElemSymb(FragElements[size_t(Index - 1)]) : std::string();
}

constexpr uint8_t C = 6, N = 7, O = 8, S = 16, Cl = 17, Br = 35, I = 53;

} // namespace

// Decodes a code packed by FragmentCode. The low 4 bits hold the centre atom's index. Each 6-bit
// group above it holds one neighbour: its low 2 bits are the bond type and its high 4 bits the
// neighbour's index.
std::string FragmentStr(int32_t Code) {
  if (Code < 0)
    return "ERROR";
  // Bond types arrive modulo 4, so an aromatic bond (4) comes in as 0 and prints as '4'.
  static const char BondChar[4] = {'4', '1', '2', '3'};
  std::string s = fragSymbol(Code & 15);
  uint32_t rest = uint32_t(Code) >> 4;
  // Stops after four neighbours or as soon as no bits remain, so a run of zero groups ends the
  // string.
  for (int32_t k = 0; k < 4 && rest != 0; ++k, rest >>= 6) {
    s += BondChar[rest & 3];
    s += fragSymbol(int32_t((rest >> 2) & 15));
  }
  return s;
}

// Returns -1 when the atom or any neighbour is not a fragment element, and -2 when the atom has
// more than four neighbours. NOuterBonds receives the neighbours' bonds other than the one back to
// this atom.
int32_t TCTab::FragmentCode(int32_t AtIx, int32_t &NOuterBonds) const {
  NOuterBonds = 0;
  const int32_t own = fragIndex(AtNum(AtIx));
  if (own == 0)
    return -1;
  const int32_t nn = NBonds(AtIx);
  const CTElem &e = entry(AtIx);
  std::array<int32_t, MaxConn> codes{};
  bool failed = false;
  for (int32_t p = 1; p <= nn; ++p) {
    const int32_t n = e.ConnTo[p];
    // Summed over every neighbour, even when the code is refused afterwards; only an unlisted
    // centre atom leaves it at 0.
    NOuterBonds += NBonds(n) - 1;
    const int32_t ix = fragIndex(entry(n).AtNum);
    if (ix == 0)
      failed = true;
    // The value ix*4+type fits 6 bits (at most 14*4+3 = 59), so neighbour groups never overlap.
    codes[size_t(p - 1)] = ix * 4 + (e.TypConn[p] & 3);
  }
  if (failed)
    return -1;
  // Sorting makes the code independent of the order of the neighbour list.
  SortArray(codes.data(), size_t(nn), false);
  if (nn > 4)
    return -2;
  int32_t code = own;
  for (int32_t i = 1; i <= nn; ++i)
    code += codes[size_t(i - 1)] << (6 * i - 2);
  return code;
}

// Bond kinds are answered by counting list places over all atoms. Every other kind counts atoms
// that pass a test on element, neighbour count and bond lists, and an unknown kind gives 0.
int32_t TCTab::FragmentCount(FrgType FrgCode) const {
  const int32_t n = FNumValidAtoms;
  auto Z = [&](int32_t At) { return entry(At).AtNum; };
  // Places of the atom's list holding an atom of element Elem with bond
  // type Type.
  auto bondsTo = [&](int32_t At, uint8_t Elem, uint8_t Type) {
    const CTElem &e = entry(At);
    int32_t k = 0;
    for (int32_t p = 1; p <= MaxConn; ++p)
      if (e.ConnTo[p] != 0 && e.TypConn[p] == Type && Z(e.ConnTo[p]) == Elem)
        ++k;
    return k;
  };
  auto hasType = [&](int32_t At, uint8_t Type) {
    const CTElem &e = entry(At);
    for (int32_t p = 1; p <= MaxConn; ++p)
      if (e.ConnTo[p] != 0 && e.TypConn[p] == Type)
        return true;
    return false;
  };
  // A carbon with at least one double bond to oxygen.
  auto carbonyl = [&](int32_t At) { return Z(At) == C && bondsTo(At, O, 2) > 0; };
  // A nitrogen's neighbours, all singly bonded, none a nitrogen nor a
  // carbonyl carbon.
  auto plainAmine = [&](int32_t At) {
    const CTElem &e = entry(At);
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t m = e.ConnTo[p];
      if (m != 0 && (e.TypConn[p] != 1 || Z(m) == N || carbonyl(m)))
        return false;
    }
    return true;
  };
  // Bonds of the type, seen from both atoms; CCOnly: between two carbons.
  auto bondCount = [&](uint8_t Type, bool CCOnly) {
    int32_t k = 0;
    for (int32_t i = 1; i <= n; ++i) {
      const CTElem &e = FAtomEntries[i];
      for (int32_t p = 1; p <= MaxConn; ++p)
        if (e.ConnTo[p] != 0 && e.TypConn[p] == Type &&
            (!CCOnly || (e.AtNum == C && Z(e.ConnTo[p]) == C)))
          ++k;
    }
    // Each bond sits in both atoms' lists, so the place count is halved; this assumes the lists
    // are symmetric.
    return k / 2;
  };

  switch (FrgCode) {
  case NSglBnd: return bondCount(1, false);
  case NCCSgl: return bondCount(1, true);
  case NDblBnd: return bondCount(2, false);
  case NCCDbl: return bondCount(2, true);
  case NTrplBnd: return bondCount(3, false);
  case NCCTrpl: return bondCount(3, true);
  case NAroBnd: return bondCount(4, false);
  default: break;
  }

  int32_t count = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const CTElem &e = FAtomEntries[i];
    const uint8_t z = e.AtNum;
    const int32_t nb = NBonds(i);
    const int32_t n1 = e.ConnTo[1], n2 = e.ConnTo[2];
    const uint8_t t1 = e.TypConn[1], t2 = e.TypConn[2];
    // A singly bonded O with one neighbour (Which 1) or more (Which 2).
    auto singleO = [&](int32_t Which) {
      for (int32_t p = 1; p <= MaxConn; ++p) {
        const int32_t m = e.ConnTo[p];
        if (m != 0 && e.TypConn[p] == 1 && Z(m) == O && (Which == 1 ? NBonds(m) == 1 : NBonds(m) > 1))
          return true;
      }
      return false;
    };
    // A nitrogen with one neighbour whose bond type is below 3.
    auto terminalN = [&](int32_t m) {
      return Z(m) == N && NBonds(m) == 1 && entry(m).TypConn[1] < 3;
    };
    bool hit = false;
    switch (FrgCode) {
    // Atoms with three or more neighbours.
    case NBranch: hit = nb > 2; break;
    // Only chlorine and bromine count here; fluorine and iodine do not.
    case XCnt: hit = z == Cl || z == Br; break;
    // COOH needs an oxygen whose only neighbour is this carbon; COO below needs one that is bonded
    // onward.
    case COOH: hit = z == C && nb == 3 && bondsTo(i, O, 2) > 0 && singleO(1); break;
    case COO: hit = z == C && nb == 3 && bondsTo(i, O, 2) > 0 && singleO(2); break;
    case NO2:
      // R-N(=O)=O, or R-[N+](=O)[O-] with its charge as the readers store it.
      hit = z == N && nb == 3 &&
            (bondsTo(i, O, 2) >= 2 ||
             (e.Charge == 1 && bondsTo(i, O, 2) >= 1 && bondsTo(i, O, 1) >= 1));
      break;
    case AnyCO: hit = z == C && nb <= 3 && bondsTo(i, O, 2) > 0; break;
    // Only the first neighbour place is tested: the halogen counts when that atom has any aromatic
    // (type 4) bond.
    case AroCl: hit = z == Cl && n1 != 0 && hasType(n1, 4); break;
    case AroBr: hit = z == Br && n1 != 0 && hasType(n1, 4); break;
    case AnyOH: hit = z == O && nb == 1 && t1 == 1; break;
    case PhOH: hit = z == O && nb == 1 && t1 == 1 && Z(n1) == C && hasType(n1, 4); break;
    case NH2:
      // A terminal, singly bonded nitrogen whose neighbour is neither a nitrogen nor a carbonyl
      // carbon.
      hit = z == N && nb == 1 && t1 == 1 && Z(n1) != N && !carbonyl(n1);
      break;
    case NHR: hit = z == N && nb == 2 && plainAmine(i); break;
    case NR2: hit = z == N && nb == 3 && plainAmine(i); break;
    // Needs exactly one C=O and two single bonds to nitrogen; CONR2 needs exactly one such
    // nitrogen, so the two never count the same carbon.
    case NCON: hit = z == C && nb == 3 && bondsTo(i, O, 2) == 1 && bondsTo(i, N, 1) == 2; break;
    case CN: hit = z == C && nb == 2 && bondsTo(i, N, 3) > 0; break;
    case CONR2: hit = z == C && nb == 3 && bondsTo(i, O, 2) == 1 && bondsTo(i, N, 1) == 1; break;
    // At most two neighbours with a C=O bond, unless the first two bonds are both double.
    case CHO: hit = z == C && nb <= 2 && !(t1 == 2 && t2 == 2) && bondsTo(i, O, 2) > 0; break;
    case COX:
      hit = z == C && nb <= 3 && bondsTo(i, O, 2) > 0 &&
            std::any_of(e.ConnTo.FItems.begin(), e.ConnTo.FItems.end(), [&](uint8_t m) {
              return m != 0 && (Z(m) == Cl || Z(m) == Br || Z(m) == I);
            });
      break;
    case AnySO: hit = z == S && nb <= 3 && bondsTo(i, O, 2) > 0; break;
    case OCH3:
      hit = z == O && nb == 2 &&
            ((Z(n1) == C && NBonds(n1) == 1) || (Z(n2) == C && NBonds(n2) == 1));
      break;
    case NO: hit = z == N && nb == 2 && bondsTo(i, O, 2) > 0; break;
    case NNH2:
      // Bypasses hit: one nitrogen can add 0, 1 or 2, each term pairing one place's bond type with
      // the other place's neighbour.
      if (z == N && nb == 2)
        count += int32_t(t1 == 1 && terminalN(n2)) + int32_t(t2 == 1 && terminalN(n1));
      break;
    default: return 0;
    }
    count += hit ? 1 : 0;
  }
  return count;
}

} // namespace zyr
