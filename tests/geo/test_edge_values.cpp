// Every published whole-number and real setting of the geo library's
// components at the ends of its type, written through Qt on a fresh form;
// each value taken is followed by painting and use (edge_sweep.h).
#include <gtest/gtest.h>

#include "geo/ZYR_geo_register.h"
#include "geo/ZYR_geomap.h"
#include "tests/support/edge_sweep.h"

using namespace zyr;

TEST(GeoEdgeValues, EachValueTakenLeavesAComponentThatPaintsAndWorks) {
  RegisterGeoComponents();
  zyr::testing::CheckLibraryEdgeValues({&TGeoMap::staticMetaObject});
}
