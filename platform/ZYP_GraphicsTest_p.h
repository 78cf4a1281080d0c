// Test hooks of the canvas (private: not installed, no Qt types).
#pragma once

#include <functional>
#include <string>

#include "platform/zyrplatform_export.h"

namespace zyr {

// One-pixel lines on a 32-bit image are written straight into its scanlines.
// Off, they go through the painter point by point instead, the reference the
// direct path must match pixel for pixel. On by default.
ZYRPLATFORM_EXPORT void SetDirectThinLines(bool On);
ZYRPLATFORM_EXPORT bool DirectThinLines();

// Rows of solid one-pixel lines written sixteen pixels a store where the
// processor has the registers for it (on, the default), or pixel by pixel.
ZYRPLATFORM_EXPORT void SetWideThinLineRows(bool On);

// Called after every text a canvas draws on an image (TextOut, TextRect)
// with the text, its colour and the colour it stands on: the most frequent
// other colour of the image in the text's cell (as clipped), read at once.
// Empty: no calls (the default). Colours are $00BBGGRR.
using TTextObserver = std::function<void(const std::string &Text, int32_t Color,
                                         int32_t Background)>;
ZYRPLATFORM_EXPORT void SetTextObserver(TTextObserver Observer);

} // namespace zyr
