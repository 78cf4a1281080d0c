// Geometry of the connection table's drawing: centre, extents and typical
// bond length, atoms near a point, and the turn onto the principal axes.
#include <algorithm>
#include <cmath>

#include "base/ZYR_univconst.h"
#include "chem/ZYR_cstruct.h"
#include "numerics/ZYR_math2.h"
#include "numerics/ZYR_matrix.h"
#include "platform/ZYP_System.h"

namespace zyr {

// The plain mean of each coordinate over the valid atoms; an empty table gives the origin.
void TCTab::CalcMolCenter(double &spx, double &spy, double &spz) const {
  spx = spy = spz = 0.0;
  const int32_t n = FNumValidAtoms;
  if (n == 0)
    return;
  for (int32_t i = 1; i <= n; ++i) {
    spx += FAtomEntries[i].Coords[1];
    spy += FAtomEntries[i].Coords[2];
    spz += FAtomEntries[i].Coords[3];
  }
  spx /= n;
  spy /= n;
  spz /= n;
}

double TCTab::CalcMolExtents(double &MinX, double &MinY, double &MaxX, double &MaxY,
                             double &CentX, double &CentY) const {
  const int32_t n = FNumValidAtoms;
  // Fewer than two atoms give a fixed area and a mean bond length of 0.
  if (n < 2) {
    // The drawing area a lone atom is centred in.
    MinX = 1;
    MaxX = 10000;
    MinY = 1;
    MaxY = 7000;
    CentX = 5000;
    CentY = 3500;
    return 0.0;
  }
  MinX = MaxX = FAtomEntries[1].Coords[1];
  MinY = MaxY = FAtomEntries[1].Coords[2];
  // The centre sums are accumulated in float and widened only for the division.
  float sumX = 0.0f, sumY = 0.0f;
  double bondSum = 0.0;
  int32_t bonds = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const CTElem &e = FAtomEntries[i];
    const double x = e.Coords[1], y = e.Coords[2];
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
    sumX += e.Coords[1];
    sumY += e.Coords[2];
    // Each bond is met from both of its atoms, and counting it twice in both sum and count leaves
    // the mean unchanged. Places that validAt rejects are skipped.
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t m = e.ConnTo[p];
      if (!validAt(m))
        continue;
      bondSum += std::hypot(x - FAtomEntries[m].Coords[1], y - FAtomEntries[m].Coords[2]);
      ++bonds;
    }
  }
  CentX = double(sumX) / n;
  CentY = double(sumY) / n;
  // The mean bond length in the x-y plane, or 0 for a table without bonds.
  return bonds > 0 ? bondSum / bonds : 0.0;
}

int32_t TCTab::FindAtomInBox(double x, double y, double z, double XRange, double YRange,
                             double ZRange) const {
  // Searches from the highest index down, so where boxes overlap the later atom wins; -1 when no
  // atom lies within all three ranges.
  for (int32_t i = FNumValidAtoms; i >= 1; --i) {
    const CTElem &e = FAtomEntries[i];
    if (std::fabs(e.Coords[1] - x) <= XRange && std::fabs(e.Coords[2] - y) <= YRange &&
        std::fabs(e.Coords[3] - z) <= ZRange)
      return i;
  }
  return -1;
}

void TCTab::FindClosestAtom(double x, double y, double z, int32_t &ClosestAtom,
                            double &Dist) const {
  Dist = double(uc_MaxDouble);
  ClosestAtom = 0;
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    const CTElem &e = FAtomEntries[i];
    const double dx = e.Coords[1] - x, dy = e.Coords[2] - y, dz = e.Coords[3] - z;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The strict comparison keeps the lower index on ties. With no atoms, ClosestAtom stays 0 and
    // Dist stays the largest double.
    if (d < Dist) {
      Dist = d;
      ClosestAtom = i;
    }
  }
}

void TCTab::RotateWithPCA() {
  const int32_t n = FNumValidAtoms;
  if (n < 2)
    return; // no axes from fewer than two points
  TMatrix m(nullptr);
  m.Resize(3, n);
  // Only x and y are copied in, one column per atom.
  for (int32_t j = 1; j <= n; ++j) {
    m.SetVal(1, j, FAtomEntries[j].Coords[1]);
    m.SetVal(2, j, FAtomEntries[j].Coords[2]);
  }
  if (!CalcPrincComp(&m, 1, 3, 1, n, 1))
    return;
  // Each coordinate i becomes the dot product of the atom's column of m with row i of
  // GetEigenResult, rounded to a whole number; all three coordinates are overwritten.
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      double v = 0.0;
      for (int32_t k = 1; k <= 3; ++k)
        v += m.GetVal(k, j) * GetEigenResult(i, k);
      FAtomEntries[j].Coords[i] = float(Round(v));
    }
}

} // namespace zyr
