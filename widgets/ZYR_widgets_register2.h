// Makes the thumbnail view, gradient fill, mark selector, table editor,
// on/off button, report list (view and data), repeat button and
// seven-segment display known to the form-resource reader.
#pragma once

#include "widgets/zyrwidgets_export.h"

namespace zyr {

ZYRWIDGETS_EXPORT void RegisterWidgetsComponents2();

} // namespace zyr
