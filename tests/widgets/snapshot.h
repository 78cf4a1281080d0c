// Snapshots of controls for a person to look at: what a control shows,
// rendered on the offscreen platform, written as a PNG into the build tree
// (tests/widgets/snapshots/). Pixel assertions stay in the tests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ZYP_Controls.h"

namespace zyr::widget_testing {

// Writes what Control shows, children included, to snapshots/<Name>.png
// and returns the file's path. Zoom above 1 also writes <Name>_zoom.png,
// every pixel a Zoom x Zoom square, for looking at single lines.
std::string WriteSnapshot(TControl *Control, const std::string &Name, int32_t Zoom = 1);

} // namespace zyr::widget_testing
