// Every published whole-number and real setting of the platform library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include "platform/ZYP_Forms.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(PlatformEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  zyr::testing::CheckLibraryEdgeValues({&TForm::staticMetaObject});
}
