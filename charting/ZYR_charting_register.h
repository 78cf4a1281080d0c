// The charting library's component classes made known to the form-resource
// reader.
#pragma once

#include "charting/zyrcharting_export.h"

namespace zyr {

// Registers the chart, the contour plot, the box plot, the axis scale, the
// colour scale and the 3D plot (RegisterComponentClass); calling it again
// does no harm.
ZYRCHARTING_EXPORT void RegisterChartingComponents();

} // namespace zyr
