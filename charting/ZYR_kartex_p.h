// Private helpers of the chart unit.
#pragma once

namespace zyr {

// Registers the chart's four mouse cursors in the screen's cursor table:
// 1 hand (panning), 2 zoom window, 3 zoom drag, 4 zoom at a position.
void RegisterKartexCursors();

} // namespace zyr
