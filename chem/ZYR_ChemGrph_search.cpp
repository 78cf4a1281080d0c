// TChemGraph: the ring and the chain next to a point, and the relaxation of
// the layout.
#include <algorithm>
#include <cmath>
#include <vector>

#include "chem/ZYR_ChemGrph.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Squared distance in the x-y plane, so comparisons need no square root.
double sqrDistXY(const TCTab &T, int32_t AtIx, double x, double y) {
  const double dx = x - T.AtCoords(AtIx, 1), dy = y - T.AtCoords(AtIx, 2);
  return dx * dx + dy * dy;
}

// The places 1..10 of the atom's neighbour list that hold an atom.
std::vector<int32_t> neighbours(const TCTab &T, int32_t AtIx) {
  std::vector<int32_t> nb;
  for (int32_t p = 1; p <= MaxConn; ++p)
    if (const int32_t a = T.AtConnTo(AtIx, p); a != 0)
      nb.push_back(a);
  return nb;
}

} // namespace

void TChemGraph::FindRingNextToCursor(float x, float y, RingType &Ring) {
  TCTab &T = *FStructure;
  constexpr size_t kNear = 6;
  double dist[kNear];
  int32_t atoms[kNear];
  // dist keeps the six smallest squared distances sorted, with the large start value marking empty
  // slots. Where SortIntoArray reports a place, the atom number goes into the same place of atoms,
  // so atoms[0] is the nearest atom and unused slots stay 0.
  std::fill(dist, dist + kNear, 2000000000.0);
  std::fill(atoms, atoms + kNear, 0);
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    const int32_t pos = SortIntoArray(dist, kNear, sqrDistXY(T, i, x, y), true, true);
    if (pos >= 0)
      InsertIntoArray(atoms, kNear, i, pos);
  }
  RingListType rings;
  const int32_t n = atoms[0] > 0 ? T.FindShortestRings(uint16_t(atoms[0]), rings) : 0;
  // No ring or one ring through the nearest atom decides at once, giving an empty ring or that
  // ring.
  if (n < 2) {
    Ring = n == 1 ? rings.RList[1] : RingType{};
    return;
  }
  RingListType all;
  // With several rings, the distinct rings through all six atoms are gathered, up to MaxRings.
  for (int32_t a : atoms) {
    if (a == 0)
      continue;
    T.FindShortestRings(uint16_t(a), rings);
    for (int32_t r = 1; r <= rings.NrOfRings && all.NrOfRings < MaxRings; ++r)
      if (!RingInRingList(rings.RList[r], all))
        all.RList[++all.NrOfRings] = rings.RList[r];
  }
  double best = 0;
  int32_t bestIx = 1;
  for (int32_t r = 1; r <= all.NrOfRings; ++r) {
    const RingType &ring = all.RList[r];
    double sum = 0;
    // Score: the sum of x and y distances from the point to each ring atom; the lowest wins, and
    // the earlier ring wins a tie.
    for (int32_t k = 1; k <= ring.RingSize; ++k)
      sum += std::abs(x - T.AtCoords(ring.AtList[k], 1)) +
             std::abs(y - T.AtCoords(ring.AtList[k], 2));
    if (r == 1 || sum < best) {
      best = sum;
      bestIx = r;
    }
  }
  Ring = all.RList[bestIx];
}

int32_t TChemGraph::FindChainNexttoCursor(float x, float y, AtListType &ChainAtoms) {
  const TCTab &T = *FStructure;
  ChainAtoms = AtListType{};
  int32_t start = 0;
  double best = 0;
  // The start is the nearest atom with at most two bonds; a tie keeps the lower number.
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    if (T.NBonds(i) > 2)
      continue;
    const double d = sqrDistXY(T, i, x, y);
    if (start == 0 || d < best) {
      start = i;
      best = d;
    }
  }
  if (start == 0)
    return 0;
  std::vector<int32_t> listed{start};
  const auto isListed = [&listed](int32_t a) {
    return std::find(listed.begin(), listed.end(), a) != listed.end();
  };
  // Walks from Start through Next while the atoms reached have two
  // neighbours; the atom it stops at is included, an atom already listed
  // (a ring closing) is not.
  const auto walk = [&](int32_t Next) {
    std::vector<int32_t> path;
    int32_t prev = start, cur = Next;
    while (cur != 0 && !isListed(cur)) {
      path.push_back(cur);
      listed.push_back(cur);
      const std::vector<int32_t> nb = neighbours(T, cur);
      // A chain end or a branch point ends the walk after being listed.
      if (nb.size() != 2)
        break;
      const int32_t next = nb[0] == prev ? nb[1] : nb[0];
      prev = cur;
      cur = next;
    }
    return path;
  };
  const std::vector<int32_t> nb = neighbours(T, start);
  // For chain 1-2-3-4-5 from start 3 with neighbour list 2, 4, the walks give [2, 1] and [4, 5],
  // joined to 1, 2, 3, 4, 5. In a six-ring from atom 1, the first walk goes round through 2..6 and
  // the second finds its atom listed and adds nothing.
  const std::vector<int32_t> first = nb.size() > 0 ? walk(nb[0]) : std::vector<int32_t>{};
  const std::vector<int32_t> second = nb.size() > 1 ? walk(nb[1]) : std::vector<int32_t>{};
  std::vector<int32_t> chain(first.rbegin(), first.rend());
  chain.push_back(start);
  chain.insert(chain.end(), second.begin(), second.end());
  // Reversed when the last atom has the smaller x, so the list runs from the end of smaller x.
  if (T.AtCoords(chain.back(), 1) < T.AtCoords(chain.front(), 1))
    std::reverse(chain.begin(), chain.end());
  ChainAtoms.NrAtoms = int32_t(chain.size());
  for (size_t k = 0; k < chain.size(); ++k)
    ChainAtoms.AtList[int32_t(k + 1)] = chain[k];
  return ChainAtoms.NrAtoms;
}

void TChemGraph::OptimizeMolShape(int32_t IdealDist) {
  TCTab &T = *FStructure;
  const int32_t n = T.NAtoms();
  if (IdealDist <= 0 || n == 0)
    return;
  // Coordinates (index 1..n) and neighbour lists, read once.
  std::vector<std::array<double, 3>> xyz(size_t(n) + 1);
  std::vector<std::vector<int32_t>> nbs(size_t(n) + 1);
  // All three axes are read, but only x and y are moved and written back.
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t d = 0; d < 3; ++d)
      xyz[size_t(i)][size_t(d)] = T.AtCoords(i, d + 1);
    nbs[size_t(i)] = neighbours(T, i);
  }
  // 1.732 is about the square root of 3: the distance between two atoms bonded to a common atom at
  // a 120-degree angle, each bond IdealDist long.
  const double ideal = IdealDist, ideal2 = 1.732 * IdealDist;
  const auto dist = [](const std::array<double, 3> &a, const std::array<double, 3> &b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
  };
  // Higher is better. Each unbonded pair adds its distance, pushing atoms apart. Each bonded pair
  // subtracts half its squared miss of ideal, and for each other neighbour of either end, half the
  // squared miss of ideal2 between that neighbour and the far end.
  const auto score = [&](const std::vector<std::array<double, 3>> &c) {
    double s = 0;
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = i + 1; j <= n; ++j) {
        const std::vector<int32_t> &ni = nbs[size_t(i)], &nj = nbs[size_t(j)];
        const double d = dist(c[size_t(i)], c[size_t(j)]);
        if (std::find(ni.begin(), ni.end(), j) == ni.end()) {
          s += d;
          continue;
        }
        s -= (d - ideal) * (d - ideal) / 2;
        for (int32_t k : ni)
          if (k != j && k <= n) {
            const double e = dist(c[size_t(j)], c[size_t(k)]) - ideal2;
            s -= e * e / 2;
          }
        for (int32_t k : nj)
          if (k != i && k <= n) {
            const double e = dist(c[size_t(i)], c[size_t(k)]) - ideal2;
            s -= e * e / 2;
          }
      }
    return s;
  };
  std::vector<std::array<double, 3>> best = xyz;
  double bestScore = score(best);
  const auto moveRandomAtom = [&](int32_t Step) {
    const int32_t a = Random(n) + 1;
    // The step size shrinks by 0.01 per step: 1.09 at step 1, 0.1 at step 100.
    const double f = (110.0 - Step) / 100.0;
    const int32_t r1 = Random(2 * IdealDist), r2 = Random(2 * IdealDist);
    // Stored as the structure stores coordinates (single precision).
    xyz[size_t(a)][0] = float(xyz[size_t(a)][0] + (r1 - IdealDist) * f);
    xyz[size_t(a)][1] = float(xyz[size_t(a)][1] + (r2 - IdealDist) * f);
  };
  for (int32_t step = 1; step <= 100 * n; ++step) {
    moveRandomAtom(step);
    // Every even step moves two atoms.
    if (step % 2 == 0)
      moveRandomAtom(step);
    const double s = score(xyz);
    // A move that lowers the score is undone; an equal or higher score becomes the new best.
    if (s < bestScore) {
      xyz = best;
    } else {
      best = xyz;
      bestScore = s;
    }
  }
  // The best layout goes into the structure at once, drawn once.
  const bool suppressed = FSuppressPaint;
  // Change reports from the 2n coordinate writes reach drawNow, which does nothing while the flag
  // is set; if the flag was already set beforehand, the closing drawNow draws nothing either.
  FSuppressPaint = true;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t d = 0; d < 2; ++d)
      T.SetAtCoords(i, d + 1, float(best[size_t(i)][size_t(d)]));
  FSuppressPaint = suppressed;
  drawNow();
}

} // namespace zyr
