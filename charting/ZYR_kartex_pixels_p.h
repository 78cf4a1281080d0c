// Conversion of batches of chart points to canvas pixels for the paint
// (private to the chart unit).
#pragma once

#include <cstdint>

namespace zyr {

// Canvas pixels are held to +-kxClampPx.
constexpr int32_t kxClampPx = 30000;

// Points converted to pixels a batch at a time.
constexpr int32_t kxBatch = 256;

// What a batch's conversion found of all its points.
constexpr unsigned kxAllCertain = 1, kxAllInRange = 2;

// The transform of both axes of a layer (linear): factor, offset, anchor
// and the two parts of the slack (see kxPixelSlack), and the layer's
// ranges.
struct TKxLinearAxes {
  double fx, ox, ax, sx0, sx1, fy, oy, ay, sy0, sy1;
  double loX, hiX, loY, hiY;
};

// Canvas pixels of up to kxBatch points (x, y pairs) through the
// double-precision form (see kxLinearPixelFastDouble), moved by (DX, DY)
// and held to +-kxClampPx, through the widest registers the processor has:
// Ok[j] false where that form is not certain (or the point is NaN; then
// PX and PY are 0), In[j] whether the point lies in the ranges. Returns
// kxAllCertain when every point's pixel is certain, kxAllInRange when
// every point lies in the ranges.
unsigned kxBatchPixels(const double *XY, int32_t N, const TKxLinearAxes &F, double DX, double DY,
                       int32_t *PX, int32_t *PY, uint8_t *Ok, uint8_t *In);

// The first K >= J (K <= M) with PX[K] != X.
int32_t kxColumnEnd(const int32_t *PX, int32_t J, int32_t M, int32_t X);

// Lo and Hi widened to the values of V[From .. To).
void kxValueRange(const int32_t *V, int32_t From, int32_t To, int32_t &Lo, int32_t &Hi);

} // namespace zyr
