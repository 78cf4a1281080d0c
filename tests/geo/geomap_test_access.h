// Reaches private state of the map control for the geo tests.
#pragma once

#include <cstddef>

#include "geo/ZYR_geomap.h"
#include "numerics/ZYR_matrix.h"

namespace zyr {
struct TGeoMapTestAccess {
  static const TMatrix &LineTable(const TGeoMap &m) { return *m.FFit.LineTable; }
  // Entries the landmark list has room for.
  static size_t LandmarkCapacity(const TGeoMap &m) { return m.FLandMarks.capacity(); }
  // The work bitmap's canvas, which rendering draws on.
  static TCanvas *WorkCanvas(TGeoMap &m) { return m.FWork->Canvas(); }
  static void Render(TGeoMap &m) { m.RenderMap(); }
  static TBitmap *Work(TGeoMap &m) { return m.FWork.get(); }
  // The pre-scaled image and the magnification it was built for.
  static TBitmap *Cache(TGeoMap &m) { return m.FCache.get(); }
  static double CacheMag(const TGeoMap &m) { return m.FCacheMag; }
};
} // namespace zyr
