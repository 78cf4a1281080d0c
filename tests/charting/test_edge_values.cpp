// Every published whole-number and real setting of the charting library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include "charting/ZYR_charting_register.h"
#include "charting/ZYR_kartex.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(ChartingEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterChartingComponents();
  zyr::testing::CheckLibraryEdgeValues({&TKartex::staticMetaObject});
}
