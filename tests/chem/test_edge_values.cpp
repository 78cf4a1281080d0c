// Every published whole-number and real setting of the molecule library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include "chem/ZYR_ChemGrph.h"
#include "chem/ZYR_molecule_register.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(ChemEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterMoleculeComponents();
  zyr::testing::CheckLibraryEdgeValues({&TChemGraph::staticMetaObject});
}
