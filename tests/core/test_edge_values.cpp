// Every published whole-number and real setting of the core library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/ZYR_zyrcolors.h"
#include "base/ZYR_core_register.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(CoreEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterCoreComponents();
  const std::vector<std::string> classes = zyr::testing::ClassesOfLibrary(&TColorArray::staticMetaObject);
  ASSERT_FALSE(classes.empty());
  // The containers' sizes: each takes the memory asked for.
  const zyr::testing::TEdgeSweepCount n = zyr::testing::CheckEdgeValuesPaintAndUse(
      classes, {{"zyr::TBitFld", "Size"},
                {"zyr::TByteMatrix", "NrOfColumns"},
                {"zyr::TByteMatrix", "NrOfRows"},
                {"zyr::TColorArray", "Size"},
                {"zyr::TFeatureMatrix", "NFeatures"},
                {"zyr::TFeatureMatrix", "NObjects"},
                {"zyr::TFifo", "Size"},
                {"zyr::TRLEncoder", "BufLeng"},
                {"zyr::TStringArray", "NrOfColumns"},
                {"zyr::TStringArray", "NrOfRows"},
                {"zyr::TStringArray", "AllocRowsBy"}});
  std::printf("%d writes, %d taken\n", n.Written, n.Taken);
  EXPECT_GT(n.Taken, 0);
  EXPECT_GT(n.Written, n.Taken);
}
