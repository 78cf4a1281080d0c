// What the chart draws over its items: the text labels, the crosshairs and
// the mouse trace. Not drawn yet: the routines are in place for the paint
// pipeline and draw nothing.
#include "charting/ZYR_kartex.h"

namespace zyr {

void TCustomKartex::RenderTextLabels(TCanvas *, int32_t, int32_t) {}

void TCustomKartex::RenderCrossHairs(int32_t, int32_t, TBitmap *) {}

void TCustomKartex::RenderMouseTrace(int32_t, int32_t, TBitmap *) {}

} // namespace zyr
