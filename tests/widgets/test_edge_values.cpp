// Every published whole-number and real setting of the widgets and hyperlink-label libraries'
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include "tests/support/edge_sweep.h"
#include "widgets/ZYR_Meter.h"
#include "widgets/ZYR_urllab.h"
#include "widgets/ZYR_urllab_register.h"
#include "widgets/ZYR_widgets_register.h"

using namespace zyr;

TEST(WidgetsEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterWidgetsComponents();
  RegisterUrlLabComponents();
  zyr::testing::CheckLibraryEdgeValues({&TMeter::staticMetaObject, &TUrlLab::staticMetaObject});
}
