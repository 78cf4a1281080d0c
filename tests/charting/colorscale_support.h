// Helpers of the colour-scale tests: a colour scale with a colour table
// whose entries can be read back from their pixels, and a pixel reader.
#pragma once

#include <cstdint>
#include <memory>

#include "charting/ZYR_ColorScale.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr::colorscale_testing {

// Entry i of an indexed table is the colour IndexBase + i: no other colour
// drawn (black, white, silver, grey, red) has that form.
constexpr TColor IndexBase = 0x100000;

inline int32_t EntryOf(TColor c) {
  return (c & 0xFF0000) == IndexBase ? int32_t(c - IndexBase) : -1;
}

inline void FillIndexed(TColorArray &a, int32_t Size) {
  a.SetSize(Size);
  for (int32_t i = 1; i <= Size; ++i)
    a.SetColorElem(i, IndexBase + TColor(i));
}

// A colour scale on nothing, W x H, with an indexed table of Size entries
// and a crosshair that is off.
inline std::unique_ptr<TColorScale> MakeColorScale(THuerampOrientation o, int32_t W, int32_t H,
                                                   int32_t Size = 1000) {
  auto s = std::make_unique<TColorScale>(nullptr);
  s->SetOrientation(o);
  s->SetBounds(0, 0, W, H);
  FillIndexed(*s->ColorArray(), Size);
  s->CrossHair()->SetMode(chOff);
  return s;
}

// The colour scale's axis: the component it owns by the name "ColorScale".
inline TScale *AxisOf(const TColorScale &s) {
  return dynamic_cast<TScale *>(s.FindComponent("ColorScale"));
}

inline TColor Px(TColorScale &s, int32_t X, int32_t Y) { return ControlPixel(&s, X, Y); }

} // namespace zyr::colorscale_testing
