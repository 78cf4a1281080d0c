// The base library's component classes, made known to the form-resource
// reader.
#pragma once

#include "base/zyrcore_export.h"

namespace zyr {

// Registers every component class of the base library (safe to call again).
ZYRCORE_EXPORT void RegisterCoreComponents();

} // namespace zyr
