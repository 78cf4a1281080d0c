// Test hooks of the canvas (private: not installed, no Qt types).
#pragma once

#include "platform/zyrplatform_export.h"

namespace zyr {

// One-pixel lines on a 32-bit image are written straight into its scanlines.
// Off, they go through the painter point by point instead, the reference the
// direct path must match pixel for pixel. On by default.
ZYRPLATFORM_EXPORT void SetDirectThinLines(bool On);
ZYRPLATFORM_EXPORT bool DirectThinLines();

} // namespace zyr
