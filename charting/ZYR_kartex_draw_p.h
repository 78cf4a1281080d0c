// What the two sources of the item drawing share (private to the chart
// unit): pixels held to the canvas range, and the world-to-pixel step of a
// pass, inline because every point of a series takes it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"
#include "charting/ZYR_kartex_pixels_p.h"

namespace zyr {

inline int32_t kxClampPixel(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, -kxClampPx, kxClampPx));
}

inline void TCustomKartex::passWorldToPixel(int32_t Layer, const TKxDrawState::TLayerFacts &f,
                                            double X, double Y, int32_t &PX, int32_t &PY) {
  if (f.LinearX && f.LinearY &&
      kxLinearPixelFastDouble(X, f.FactX, f.OffsetX, f.AnchorX, f.SlackX0, f.SlackX1, PX) &&
      kxLinearPixelFastDouble(Y, f.FactY, f.OffsetY, f.AnchorY, f.SlackY0, f.SlackY1, PY))
    return;
  WorldToPixel(Layer, X, Y, PX, PY);
}
} // namespace zyr
