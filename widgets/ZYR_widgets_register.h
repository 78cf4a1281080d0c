// The component classes of zyrwidgets, made known to the form-resource
// reader.
#pragma once

#include "widgets/zyrwidgets_export.h"

namespace zyr {

// Registers every component class of the library; calling it again does no
// harm.
ZYRWIDGETS_EXPORT void RegisterWidgetsComponents();

} // namespace zyr
