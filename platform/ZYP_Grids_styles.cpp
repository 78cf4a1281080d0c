// How the grids draw their fixed cells: classic, in the active style's
// colours, or as a gradient.
#include <algorithm>

#include "platform/ZYP_Grids.h"

namespace zyr {

void TCustomGrid::SetDrawingStyle(TGridDrawingStyle Value) {
  if (Value == FDrawingStyle)
    return;
  FDrawingStyle = Value;
  Invalidate();
}

void TCustomGrid::SetGradientStartColor(TColor Value) {
  if (Value == FGradientStartColor)
    return;
  FGradientStartColor = Value;
  Invalidate();
}

void TCustomGrid::SetGradientEndColor(TColor Value) {
  if (Value == FGradientEndColor)
    return;
  FGradientEndColor = Value;
  Invalidate();
}

bool TCustomGrid::classicFixed() const {
  return FDrawingStyle == gdsClassic || (FDrawingStyle == gdsThemed && !StylesActive());
}

void TCustomGrid::fillFixedCell(const TRect &R) {
  TCanvas *k = Canvas();
  k->Brush()->SetStyle(bsSolid);
  if (FDrawingStyle != gdsGradient) {
    k->Brush()->SetColor(classicFixed() ? FFixedColor : StyleColor(scButton));
    k->FillRect(R);
    return;
  }
  // One line per pixel row, the colour interpolated from top to bottom.
  const TColor a = ColorToRGB(FGradientStartColor), b = ColorToRGB(FGradientEndColor);
  const int32_t h = std::max(1, R.Height() - 1);
  for (int32_t y = R.Top; y < R.Bottom; ++y) {
    const int32_t i = y - R.Top;
    auto mix = [&](int shift) {
      const int32_t ca = int32_t((a >> shift) & 0xFF), cb = int32_t((b >> shift) & 0xFF);
      return uint32_t(ca + (cb - ca) * i / h) << shift;
    };
    k->Brush()->SetColor(TColor(mix(0) | mix(8) | mix(16)));
    k->FillRect(TRect(R.Left, y, R.Right, y + 1));
  }
  // The cell's text goes over the gradient.
  k->Brush()->SetStyle(bsClear);
}

} // namespace zyr
