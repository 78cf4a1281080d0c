// The map control in a plain Qt program: a QMainWindow whose QGridLayout
// and QSplitter hold it, no platform form or panel.
#include <gtest/gtest.h>

#include "geo/ZYR_geomap.h"
#include "tests/support/qt_host.h"

using namespace zyr;
using namespace zyr::qt_host;

namespace {

std::vector<Entry> MapTable() {
  // Without a map image the control shows its background alone.
  return {{"TGeoMap", [] { return new TGeoMap(nullptr); }, false}};
}

} // namespace

TEST(QtHostGeo, TheMapPaintsWithAQtParent) { CheckPaintsWithAQtParent(MapTable()); }

TEST(QtHostGeo, TheMapSharesItsStateWithQt) { CheckStateBothWays(MapTable()); }

TEST(QtHostGeo, TheMapStaysInItsCellWhenShortTallOrNarrow) { CheckSizesInLayoutCells(MapTable()); }
