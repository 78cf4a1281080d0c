// Every published whole-number and real setting of the numerics library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_numerics_register.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(NumericsEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterNumericsComponents();
  // The containers' sizes: each takes the memory asked for.
  zyr::testing::CheckLibraryEdgeValues({&TMatrix::staticMetaObject},
                                       {{"zyr::TDataTable", "NrOfColumns"},
                                        {"zyr::TDataTable", "NrOfRows"},
                                        {"zyr::TMatrix", "NrOfColumns"},
                                        {"zyr::TMatrix", "NrOfRows"},
                                        {"zyr::TIntMatrix", "NrOfColumns"},
                                        {"zyr::TIntMatrix", "NrOfRows"},
                                        {"zyr::TVector", "NrOfElem"}});
}
