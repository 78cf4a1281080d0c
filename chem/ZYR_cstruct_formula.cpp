// Hydrogens, molecular formula, weight and element counts of the
// connection table.
#include <algorithm>
#include <array>
#include <vector>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_cform.h"
#include "chem/ZYR_cstruct.h"

namespace zyr {

namespace {

constexpr uint8_t H = 1, C = 6, N = 7, O = 8, P = 15, S = 16;

// Standard valence of the elements that take implied hydrogens; 0 for all
// others.
int32_t standardValence(uint8_t Z) {
  switch (Z) {
  case 1: return 1;   // H
  case 5: return 3;   // B
  case 6: return 4;   // C
  case 7: return 3;   // N
  case 8: return 2;   // O
  case 9: return 1;   // F
  case 14: return 4;  // Si
  case 15: return 3;  // P
  case 16: return 2;  // S
  case 17: return 1;  // Cl
  case 32: return 4;  // Ge
  case 35: return 1;  // Br
  case 53: return 1;  // I
  default: return 0;
  }
}

// Elements that open a formula, in this order.
constexpr std::array<uint8_t, 10> FormulaOrder = {6, 1, 7, 8, 16, 15, 9, 17, 35, 53};

} // namespace

int32_t TCTab::NrHAtoms(int32_t AtIx) const {
  if (!validAt(AtIx))
    return 0;
  const CTElem &e = FAtomEntries[AtIx];
  if (e.AtNum == H)
    return 0;
  int32_t h = 0, s = 0, a = 0;
  for (int32_t p = 1; p <= MaxConn; ++p) {
    if (e.ConnTo[p] == 0)
      continue;
    if (entry(e.ConnTo[p]).AtNum == H)
      ++h;
    if (e.TypConn[p] == 4) {
      s += 1;
      a = 1;
    } else {
      s += e.TypConn[p];
    }
  }
  const int32_t v = standardValence(e.AtNum);
  // A cation of N, P, O or S takes one more bond per charge (R3NH+, R2OH+).
  const bool onium = e.Charge > 0 && (e.AtNum == N || e.AtNum == P || e.AtNum == O || e.AtNum == S);
  const int32_t compared = onium ? v + e.Charge : v;
  if (compared > s + a)
    return v - s - a + e.Charge + h;
  if (e.AtNum == N && NBonds(AtIx) == 2) {
    // R-N#C: the rule above gives the uncharged terminal carbon one
    // hydrogen it does not have; the nitrogen takes it back.
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t m = e.ConnTo[p];
      if (m != 0 && e.TypConn[p] == 3 && entry(m).AtNum == C && NBonds(m) == 1 &&
          entry(m).Charge == 0)
        return -1;
    }
  }
  // Neutral P with four bonds: the phosphorus(V) of R2P(=O)H.
  if (e.AtNum == P && s == 4 && e.Charge <= 0)
    return h + 1;
  return h;
}

int32_t TCTab::CalcMissingH() const {
  int32_t total = 0;
  for (int32_t i = 1; i <= FNumValidAtoms; ++i)
    total += NrHAtoms(i);
  return total;
}

bool TCTab::CalcMolecularFormula(TFormulaRec &BForm) const {
  struct Part {
    uint8_t AtNum, AtWgt;
    int32_t Count;
  };
  std::vector<Part> parts;
  const int32_t hydrogens = CalcMissingH();
  if (hydrogens > 0)
    parts.push_back({H, 1, hydrogens});
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    const CTElem &e = FAtomEntries[i];
    if (e.AtNum == H)
      continue;
    bool known = false;
    for (Part &p : parts)
      if (p.AtNum == e.AtNum && p.AtWgt == e.AtWeight) {
        ++p.Count;
        known = true;
        break;
      }
    if (!known) {
      if (int32_t(parts.size()) == MaxFormulaParts)
        return false;
      parts.push_back({e.AtNum, e.AtWeight, 1});
    }
  }
  TFormulaRec f;
  auto put = [&](const Part &p) {
    ++f.FLeng;
    f.AtNum[f.FLeng] = p.AtNum;
    f.AtWgt[f.FLeng] = p.AtWgt;
    f.AtCnt[f.FLeng] = uint8_t(p.Count);
  };
  for (const Part &p : parts)
    if (p.Count > 255) // more hydrogens than a part can count
      return false;
  for (uint8_t z : FormulaOrder)
    for (const Part &p : parts)
      if (p.AtNum == z)
        put(p);
  for (const Part &p : parts)
    if (std::find(FormulaOrder.begin(), FormulaOrder.end(), p.AtNum) == FormulaOrder.end())
      put(p);
  BForm = f;
  return true;
}

double TCTab::CalcChemMolWeight() const {
  double w = CalcMissingH() * ChemAtWeight(H);
  for (int32_t i = 1; i <= FNumValidAtoms; ++i)
    if (FAtomEntries[i].AtNum != H)
      w += ChemAtWeight(FAtomEntries[i].AtNum);
  return w;
}

int32_t TCTab::AtomCount(uint8_t AtNum) const {
  int32_t k = 0;
  for (int32_t i = 1; i <= FNumValidAtoms; ++i)
    if (FAtomEntries[i].AtNum == AtNum)
      ++k;
  return k;
}

} // namespace zyr
