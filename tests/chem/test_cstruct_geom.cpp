// Geometry of the connection table: centre, extents and mean bond length,
// atoms near a point or in a box, and the turn onto the principal axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ctab_build.h"

using namespace zyr;
using namespace zyr::test;

namespace {

// Writes x, y and z (axis numbers 1 to 3) of atoms 1 to Xyz.size(), entry i going to atom i + 1;
// the atoms must already exist.
void place(TCTab &T, const std::vector<std::array<float, 3>> &Xyz) {
  for (size_t i = 0; i < Xyz.size(); ++i)
    for (int32_t d = 1; d <= 3; ++d)
      T.SetAtCoords(int32_t(i + 1), d, Xyz[i][size_t(d - 1)]);
}

} // namespace

TEST(CTabGeometry, ClosestAtom) {
  TCTab t(nullptr);
  Build(t, "C C C C", {});
  place(t, {{0, 0, 0}, {10, 0, 0}, {3, 4, 5}, {10, 0, 0}});
  int32_t at = -1;
  double d = -1;
  // The distance is full three-dimensional: (3, 4, 5) itself gives 0, and (10, 0, 1) lies 1 from
  // atom 2 although its x and y match exactly.
  t.FindClosestAtom(3, 4, 5, at, d);
  EXPECT_EQ(at, 3);
  EXPECT_EQ(d, 0.0);
  // Atoms 2 and 4 share a place: the first wins; z counts.
  t.FindClosestAtom(10, 0, 1, at, d);
  EXPECT_EQ(at, 2);
  EXPECT_DOUBLE_EQ(d, 1.0);
  t.FindClosestAtom(5, 0, 0, at, d); // 1 and 2 equally far
  EXPECT_EQ(at, 1);
  TCTab empty(nullptr);
  // With no atoms, at comes back 0 and d keeps the large starting value 1.7e308.
  empty.FindClosestAtom(0, 0, 0, at, d);
  EXPECT_EQ(at, 0);
  EXPECT_EQ(d, 1.7e308);
}

TEST(CTabGeometry, AtomInBoxTakesTheHighestNumber) {
  TCTab t(nullptr);
  Build(t, "C C C", {});
  place(t, {{100, 100, 0}, {104, 98, 0}, {300, 100, 0}});
  // The last three arguments are half-widths: atoms 1 and 2 both lie within 2 in x and 1 in y of
  // (102, 99), and the higher number, 2, is returned.
  EXPECT_EQ(t.FindAtomInBox(102, 99, 0, 5, 5, 5), 2);
  EXPECT_EQ(t.FindAtomInBox(100, 100, 0, 1, 1, 1), 1);
  EXPECT_EQ(t.FindAtomInBox(104, 100, 0, 0, 2, 0), 2); // bounds inclusive
  EXPECT_EQ(t.FindAtomInBox(100, 100, 10, 5, 5, 5), -1);
  // Atoms 1 and 3 both sit 100 from x = 200, beyond the half-width 50, so nothing is found.
  EXPECT_EQ(t.FindAtomInBox(200, 100, 0, 50, 50, 50), -1);
  TCTab empty(nullptr);
  EXPECT_EQ(empty.FindAtomInBox(0, 0, 0, 1e9, 1e9, 1e9), -1);
}

TEST(CTabGeometry, CentreOfTheAtoms) {
  TCTab t(nullptr);
  double x = -1, y = -1, z = -1;
  t.CalcMolCenter(x, y, z);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(z, 0.0);
  Build(t, "C C C", {});
  // The centre is the plain mean, not the middle of the box: y = (0 - 3 + 9) / 3 = 2 where the box
  // would give 3, and z = 3 / 3 = 1.
  place(t, {{0, 0, 3}, {6, -3, 0}, {3, 9, 0}});
  t.CalcMolCenter(x, y, z);
  EXPECT_DOUBLE_EQ(x, 3.0);
  EXPECT_DOUBLE_EQ(y, 2.0);
  EXPECT_DOUBLE_EQ(z, 1.0);
}

TEST(CTabGeometry, Extents) {
  struct Case {
    const char *Name;
    std::vector<std::array<float, 3>> Xyz;
    std::vector<Bond> Bonds;
    double MinX, MinY, MaxX, MaxY, CentX, CentY, MeanBond;
  };
  // One atom or none give the same fixed box 1..10000 by 1..7000 centred at (5000, 3500) with mean
  // bond 0, even for an atom far outside it; the two- and four-atom cases give their own box.
  const std::vector<Case> cases = {
      {"one atom", {{-5, 20000, 0}}, {}, 1, 1, 10000, 7000, 5000, 3500, 0},
      {"no atom", {}, {}, 1, 1, 10000, 7000, 5000, 3500, 0},
      {"negative", {{-50, -20, 0}, {-10, -40, 9}}, {{1, 2, 1}}, -50, -40, -10, -20, -30, -30,
       std::hypot(40.0, 20.0)},
      {"beyond 10000", {{12000, 8000, 0}, {15000, 9000, 0}}, {}, 12000, 8000, 15000, 9000, 13500,
       8500, 0},
      // A square of side 30 with one diagonal: (4 x 30 + 42.43) / 5.
      {"square", {{0, 0, 0}, {30, 0, 0}, {30, 30, 0}, {0, 30, 0}},
       {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 1, 1}, {1, 3, 1}}, 0, 0, 30, 30, 15, 15,
       (4 * 30 + std::hypot(30.0, 30.0)) / 5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    TCTab t(nullptr);
    Build(t, Carbons(int32_t(c.Xyz.size())), c.Bonds);
    place(t, c.Xyz);
    // Seeded with -1 so each of the six outputs must be written.
    double v[6] = {-1, -1, -1, -1, -1, -1};
    // The mean bond is the sum of bond lengths over the bond count, in x and y only: the
    // "negative" bond ignores its z change of 9, and the square averages its five bonds.
    const double bond = t.CalcMolExtents(v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_DOUBLE_EQ(v[0], c.MinX);
    EXPECT_DOUBLE_EQ(v[1], c.MinY);
    EXPECT_DOUBLE_EQ(v[2], c.MaxX);
    EXPECT_DOUBLE_EQ(v[3], c.MaxY);
    EXPECT_DOUBLE_EQ(v[4], c.CentX);
    EXPECT_DOUBLE_EQ(v[5], c.CentY);
    EXPECT_NEAR(bond, c.MeanBond, 1e-4);
  }
}

// The chain runs along y = x + 30; turned onto its main axis it lies on one line of constant y,
// neighbours 100 * sqrt(2) = 141.4 apart in x, with every coordinate a whole number.
TEST(CTabGeometry, PrincipalAxesTurnADiagonalChainOntoAnAxis) {
  TCTab t(nullptr);
  Build(t, "C C C C C", {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}});
  place(t, {{100, 130, 0}, {200, 230, 0}, {300, 330, 0}, {400, 430, 0}, {500, 530, 0}});
  t.RotateWithPCA();
  const float y = t.AtCoords(1, 2);
  for (int32_t a = 1; a <= 5; ++a) {
    EXPECT_EQ(t.AtCoords(a, 2), y) << a;
    for (int32_t d = 1; d <= 3; ++d)
      EXPECT_EQ(t.AtCoords(a, d), std::round(t.AtCoords(a, d))) << a << " " << d;
  }
  // Spread along x: 100 * sqrt(2) between neighbours, either direction.
  for (int32_t a = 1; a < 5; ++a)
    EXPECT_NEAR(std::fabs(t.AtCoords(a + 1, 1) - t.AtCoords(a, 1)), 141.4, 1.0) << a;
}

TEST(CTabGeometry, PrincipalAxesKeepDistances) {
  TCTab t(nullptr);
  Build(t, "C C C C", {});
  const std::vector<std::array<float, 3>> xyz = {{0, 0, 0}, {400, 300, 0}, {100, 500, 0}, {-200, 50, 0}};
  place(t, xyz);
  t.RotateWithPCA();
  // Distances in the plane must survive the turn within 1.5, a margin for the coordinates being
  // rounded to whole numbers.
  for (int32_t a = 1; a <= 4; ++a)
    for (int32_t b = a + 1; b <= 4; ++b) {
      const double before = std::hypot(xyz[size_t(a - 1)][0] - xyz[size_t(b - 1)][0],
                                        xyz[size_t(a - 1)][1] - xyz[size_t(b - 1)][1]);
      const double after = std::hypot(t.AtCoords(a, 1) - t.AtCoords(b, 1),
                                       t.AtCoords(a, 2) - t.AtCoords(b, 2));
      EXPECT_NEAR(after, before, 1.5) << a << "-" << b;
      EXPECT_EQ(t.AtCoords(a, 3), 0.0f);
    }
  // The x spread is now the larger one.
  double mn[3] = {1e9, 1e9}, mx[3] = {-1e9, -1e9};
  for (int32_t a = 1; a <= 4; ++a)
    for (int32_t d = 0; d < 2; ++d) {
      mn[d] = std::min(mn[d], double(t.AtCoords(a, d + 1)));
      mx[d] = std::max(mx[d], double(t.AtCoords(a, d + 1)));
    }
  EXPECT_GT(mx[0] - mn[0], mx[1] - mn[1]);

  // One atom: nothing to turn.
  Build(t, "C", {});
  // With one atom, x and y stay exactly as placed, fractions included.
  place(t, {{12.5f, 7.25f, 3}});
  t.RotateWithPCA();
  EXPECT_EQ(t.AtCoords(1, 1), 12.5f);
  EXPECT_EQ(t.AtCoords(1, 2), 7.25f);
}
