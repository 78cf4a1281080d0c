// Graphics helpers shared by the platform's sources.
#pragma once

#include <QFont>

#include "platform/ZYP_Graphics.h"

namespace zyr {

// The Qt font that a canvas draws TFont with (no antialiasing, pixel size
// from Height).
QFont MakeQFont(const TFont &F);

} // namespace zyr
