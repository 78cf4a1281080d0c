// Every published whole-number and real setting of the charting library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_charting_register.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(ChartingEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterChartingComponents();
  const std::vector<std::string> classes = zyr::testing::ClassesOfLibrary(&TKartex::staticMetaObject);
  ASSERT_FALSE(classes.empty());
  const zyr::testing::TEdgeSweepCount n = zyr::testing::CheckEdgeValuesPaintAndUse(classes);
  std::printf("%d writes, %d taken\n", n.Written, n.Taken);
  EXPECT_GT(n.Taken, 0);
  EXPECT_GT(n.Written, n.Taken);
}
