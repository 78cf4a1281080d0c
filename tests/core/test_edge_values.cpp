// Every published whole-number and real setting of the core library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include "base/ZYR_core_register.h"
#include "base/ZYR_zyrcolors.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(CoreEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterCoreComponents();
  // The containers' sizes: each takes the memory asked for.
  zyr::testing::CheckLibraryEdgeValues({&TColorArray::staticMetaObject},
                                       {{"zyr::TBitFld", "Size"},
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
}
