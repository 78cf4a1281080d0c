// Every published whole-number and real setting of the widgets library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "widgets/ZYR_Meter.h"
#include "widgets/ZYR_urllab.h"
#include "widgets/ZYR_urllab_register.h"
#include "widgets/ZYR_widgets_register.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(WidgetsEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterWidgetsComponents();
  RegisterUrlLabComponents();
  std::vector<std::string> classes = zyr::testing::ClassesOfLibrary(&TMeter::staticMetaObject);
  for (const std::string &c : zyr::testing::ClassesOfLibrary(&TUrlLab::staticMetaObject))
    classes.push_back(c);
  ASSERT_FALSE(classes.empty());
  const zyr::testing::TEdgeSweepCount n = zyr::testing::CheckEdgeValuesPaintAndUse(classes);
  std::printf("%d writes, %d taken\n", n.Written, n.Taken);
  EXPECT_GT(n.Taken, 0);
  EXPECT_GT(n.Written, n.Taken);
}
