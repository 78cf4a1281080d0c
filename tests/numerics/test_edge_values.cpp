// Every published whole-number and real setting of the numerics library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_numerics_register.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(NumericsEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterNumericsComponents();
  const std::vector<std::string> classes = zyr::testing::ClassesOfLibrary(&TMatrix::staticMetaObject);
  ASSERT_FALSE(classes.empty());
  // The containers' sizes: each takes the memory asked for.
  const zyr::testing::TEdgeSweepCount n = zyr::testing::CheckEdgeValuesPaintAndUse(
      classes, {{"zyr::TDataTable", "NrOfColumns"},
                {"zyr::TDataTable", "NrOfRows"},
                {"zyr::TMatrix", "NrOfColumns"},
                {"zyr::TMatrix", "NrOfRows"},
                {"zyr::TIntMatrix", "NrOfColumns"},
                {"zyr::TIntMatrix", "NrOfRows"},
                {"zyr::TVector", "NrOfElem"}});
  std::printf("%d writes, %d taken\n", n.Written, n.Taken);
  EXPECT_GT(n.Taken, 0);
  EXPECT_GT(n.Written, n.Taken);
}
