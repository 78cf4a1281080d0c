// The numerics library's component classes, made known to the
// form-resource reader.
#pragma once

#include "numerics/zyrnumerics_export.h"

namespace zyr {

// Registers every component class of the numerics library (safe to call
// again).
ZYRNUMERICS_EXPORT void RegisterNumericsComponents();

} // namespace zyr
