// Substructure search of the connection table, its element-count pre-test,
// and the atom template.
#include <array>
#include <string>

#include "chem/ZYR_cstruct.h"

namespace zyr {

namespace {

constexpr uint8_t Carbon = 6;

// Independent rings of all pieces together: bonds - atoms + pieces.
int32_t ringsOfAllPieces(const TCTab &T) {
  const int32_t n = T.NAtoms();
  std::array<int32_t, MaxAtoms + 1> piece{};
  int32_t pieces = 0, ends = 0;
  for (int32_t a = 1; a <= n; ++a) {
    ends += T.NBonds(a);
    if (piece[size_t(a)] != 0)
      continue;
    ++pieces;
    std::array<int32_t, MaxAtoms> stack{};
    int32_t top = 0;
    stack[size_t(top++)] = a;
    piece[size_t(a)] = pieces;
    while (top > 0) {
      const int32_t u = stack[size_t(--top)];
      for (int32_t p = 1; p <= MaxConn; ++p) {
        const int32_t v = T.AtConnTo(u, p);
        if (v >= 1 && v <= n && piece[size_t(v)] == 0) {
          piece[size_t(v)] = pieces;
          stack[size_t(top++)] = v;
        }
      }
    }
  }
  return ends / 2 - n + pieces;
}

} // namespace

bool TCTab::SumForContained(const TCTab &CTabSmall) const {
  if (CTabSmall.FNumValidAtoms > FNumValidAtoms)
    return false;
  std::array<int32_t, 256> count{};
  for (int32_t i = 1; i <= FNumValidAtoms; ++i)
    ++count[FAtomEntries[i].AtNum];
  for (int32_t i = 1; i <= CTabSmall.FNumValidAtoms; ++i)
    if (--count[CTabSmall.FAtomEntries[i].AtNum] < 0)
      return false;
  return true;
}

// Backtracking over one-to-one maps of the query's atoms onto the table's.
// The query atoms are taken in a fixed order: from the start atom along the
// query's bonds (depth first, neighbours in place order), then each further
// piece from its lowest-numbered atom. An atom reached by a bond is tried
// against the unused neighbours of its predecessor's image; the first atom
// of a piece against every unused atom.
class TSubstructSearch {
public:
  TSubstructSearch(TCTab &T, const TCTab &Q, bool CompareBonds)
      : FT(T), FQ(Q), FCompare(CompareBonds), FNQ(Q.FNumValidAtoms), FNT(T.FNumValidAtoms) {}

  // Order of the query atoms from Start; neighbours listed outside the
  // query are not followed.
  void plan(int32_t Start) {
    std::array<bool, MaxAtoms + 1> seen{};
    FCount = 0;
    auto visit = [&](int32_t Root) {
      std::array<int32_t, MaxAtoms> stack{};
      int32_t top = 0;
      seen[size_t(Root)] = true;
      FOrder[size_t(FCount)] = Root;
      FParent[size_t(FCount++)] = 0;
      stack[size_t(top++)] = Root;
      while (top > 0) {
        const int32_t u = stack[size_t(top - 1)];
        int32_t next = 0;
        for (int32_t p = 1; p <= MaxConn && next == 0; ++p) {
          const int32_t v = FQ.FAtomEntries[u].ConnTo[p];
          if (v >= 1 && v <= FNQ && !seen[size_t(v)])
            next = v;
        }
        if (next == 0) {
          --top;
          continue;
        }
        seen[size_t(next)] = true;
        FOrder[size_t(FCount)] = next;
        FParent[size_t(FCount++)] = u;
        stack[size_t(top++)] = next;
      }
    };
    visit(Start);
    for (int32_t a = 1; a <= FNQ; ++a)
      if (!seen[size_t(a)])
        visit(a);
  }

  // One start pair; the marks of the match on success.
  bool tryStart(int32_t L, AtFlagType &Marks) {
    FImage.fill(0);
    FUsed.fill(false);
    if (!tryPair(0, L))
      return false;
    for (int32_t i = 1; i <= MaxAtoms; ++i)
      Marks[i] = 0;
    for (int32_t k = 0; k < FCount; ++k)
      Marks[FImage[size_t(FOrder[size_t(k)])]] = 1;
    return true;
  }

private:
  void trace(const std::string &Line) { FT.OnTraceLine(&FT, Line); }
  static const char *tf(bool B) { return B ? "T" : "F"; }

  // Query atom number K of the order against table atom L.
  bool tryPair(int32_t K, int32_t L) {
    const int32_t S = FOrder[size_t(K)];
    const int32_t prevS = FParent[size_t(K)];
    const int32_t prevL = prevS != 0 ? FImage[size_t(prevS)] : 0;
    const bool tracing = bool(FT.OnTraceLine);
    if (tracing)
      trace("level=" + std::to_string(K) + "  " + std::to_string(prevL) + " " +
            std::to_string(prevS) + " " + std::to_string(L) + " " + std::to_string(S));
    bool closes = false;
    const bool fits = pairFits(S, prevS, L, closes);
    if (tracing)
      trace(std::string(tf(fits)) + " " + tf(closes));
    bool found = false;
    if (fits) {
      FImage[size_t(S)] = L;
      FUsed[size_t(L)] = true;
      found = K + 1 == FCount || extend(K + 1);
      if (!found) {
        FImage[size_t(S)] = 0;
        FUsed[size_t(L)] = false;
      }
    }
    if (tracing) {
      trace(std::string("final: ") + tf(found));
      trace("--------------");
    }
    return found;
  }

  // Candidates for query atom number K: the unused neighbours of its
  // predecessor's image, or every unused atom for the first atom of a piece.
  bool extend(int32_t K) {
    const int32_t prevS = FParent[size_t(K)];
    if (prevS == 0) {
      for (int32_t L = 1; L <= FNT; ++L)
        if (!FUsed[size_t(L)] && tryPair(K, L))
          return true;
      return false;
    }
    const CTElem &from = FT.FAtomEntries[FImage[size_t(prevS)]];
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t L = from.ConnTo[p];
      if (L >= 1 && L <= FNT && !FUsed[size_t(L)] && tryPair(K, L))
        return true;
    }
    return false;
  }

  // Same element, all of S's attribute bits, no fewer neighbours, and every
  // bond from S to an atom already mapped present at L (of the same type
  // when comparing bonds). Closes: S has a mapped neighbour besides PrevS.
  bool pairFits(int32_t S, int32_t PrevS, int32_t L, bool &Closes) const {
    const CTElem &qs = FQ.FAtomEntries[S];
    const CTElem &tl = FT.FAtomEntries[L];
    bool ok = qs.AtNum == tl.AtNum && (qs.Attrib & tl.Attrib) == qs.Attrib &&
              FQ.NBonds(S) <= FT.NBonds(L);
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t m = qs.ConnTo[p];
      if (m < 1 || m > FNQ || FImage[size_t(m)] == 0)
        continue;
      if (m != PrevS)
        Closes = true;
      const uint8_t type = FT.CheckConnect(L, FImage[size_t(m)]);
      if (type == 0 || (FCompare && type != qs.TypConn[p]))
        ok = false;
    }
    return ok;
  }

  TCTab &FT;
  const TCTab &FQ;
  const bool FCompare;
  const int32_t FNQ, FNT;
  int32_t FCount = 0;
  std::array<int32_t, MaxAtoms> FOrder{}, FParent{};
  std::array<int32_t, MaxAtoms + 1> FImage{}; // query atom -> table atom
  std::array<bool, MaxAtoms + 1> FUsed{};     // table atom taken
};

bool TCTab::SearchSubStruc(const TCTab &CTabSmall, AtFlagType &MatchedAtoms, bool CompareBonds) {
  for (int32_t i = 1; i <= MaxAtoms; ++i)
    MatchedAtoms[i] = 0;
  const int32_t n = CTabSmall.FNumValidAtoms;
  if (n == 0 || FNumValidAtoms == 0 || !SumForContained(CTabSmall) ||
      ringsOfAllPieces(*this) < ringsOfAllPieces(CTabSmall))
    return false;
  int32_t start = n;
  for (int32_t a = 1; a < n; ++a)
    if (CTabSmall.FAtomEntries[a].AtNum != Carbon) {
      start = a;
      break;
    }
  const bool carbon = CTabSmall.FAtomEntries[start].AtNum == Carbon;
  if (carbon)
    start = 1;
  TSubstructSearch search(*this, CTabSmall, CompareBonds);
  search.plan(start);
  const uint8_t element = CTabSmall.FAtomEntries[start].AtNum;
  for (int32_t L = 1; L <= FNumValidAtoms; ++L)
    if ((carbon || FAtomEntries[L].AtNum == element) && search.tryStart(L, MatchedAtoms))
      return true;
  return false;
}

void TCTab::MatchAtomTemplate(int8_t An, int8_t Nb, const BondListType &TypB,
                              AtListType &AtomsMatched) const {
  AtomsMatched.NrAtoms = 0;
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    const CTElem &e = FAtomEntries[i];
    if ((An > 0 && e.AtNum != An) || (An < 0 && e.AtNum == -An))
      continue;
    const int32_t nb = NBonds(i);
    if ((Nb > 0 && nb != Nb) || (Nb < 0 && nb == -Nb))
      continue;
    // Each template entry strikes out one bond of its type.
    std::array<bool, MaxConn + 1> taken{};
    bool all = true;
    for (int32_t k = 1; k <= MaxConn && all; ++k) {
      if (TypB[k] == 0)
        continue;
      all = false;
      for (int32_t p = 1; p <= MaxConn && !all; ++p)
        if (e.ConnTo[p] != 0 && !taken[size_t(p)] && e.TypConn[p] == TypB[k]) {
          taken[size_t(p)] = true;
          all = true;
        }
    }
    if (all)
      AtomsMatched.AtList[++AtomsMatched.NrAtoms] = i;
  }
}

} // namespace zyr
