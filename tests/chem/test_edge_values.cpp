// Every published whole-number and real setting of the molecule library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chem/ZYR_ChemGrph.h"
#include "chem/ZYR_molecule_register.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(ChemEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterMoleculeComponents();
  const std::vector<std::string> classes = zyr::testing::ClassesOfLibrary(&TChemGraph::staticMetaObject);
  ASSERT_FALSE(classes.empty());
  const zyr::testing::TEdgeSweepCount n = zyr::testing::CheckEdgeValuesPaintAndUse(classes);
  std::printf("%d writes, %d taken\n", n.Written, n.Taken);
  EXPECT_GT(n.Taken, 0);
  EXPECT_GT(n.Written, n.Taken);
}
