// Small value types shared by the graphics layer and the library: integer
// points and rectangles in pixels, and colours.
#pragma once

#include <cstdint>

namespace zyr {

// A colour as stored in the library's files: $00BBGGRR; negative values are
// system colours, resolved against the application palette.
using TColor = int32_t;

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

inline bool operator==(const TPoint &a, const TPoint &b) { return a.X == b.X && a.Y == b.Y; }
inline bool operator!=(const TPoint &a, const TPoint &b) { return !(a == b); }

// Right and Bottom lie just outside the rectangle.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

inline bool operator==(const TRect &a, const TRect &b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
inline bool operator!=(const TRect &a, const TRect &b) { return !(a == b); }

} // namespace zyr
