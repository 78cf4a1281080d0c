// Graphics helpers shared by the platform's sources.
#pragma once

#include <QFont>
#include <QPalette>

#include "platform/ZYP_Graphics.h"

namespace zyr {

// The Qt font that a canvas draws TFont with (no antialiasing, pixel size
// from Height).
QFont MakeQFont(const TFont &F);

// Makes F the font Qt code chose (Q): name, pixel height (a point size
// at F's resolution), styles, fixed pitch and antialiasing; F's colour and
// orientation stay. One change notification, none when F already is Q.
// True when F changed.
bool AssignQFont(TFont &F, const QFont &Q);

// Color resolved as ColorToRGB does, from the palette Pal in place of the
// application's.
TColor PaletteColorToRGB(const QPalette &Pal, TColor Color);

} // namespace zyr
