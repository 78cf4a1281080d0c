// Reaches private state of the map control for the geo tests, and a colour
// comparison they share.
#pragma once

#include <cstddef>
#include <cstdlib>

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

// Colours equal within tol in each of the three channels (the views'
// scaling and text smoothing shift them a little).
inline bool Near(TColor a, TColor b, int tol = 12) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tol)
      return false;
  return true;
}
} // namespace zyr
