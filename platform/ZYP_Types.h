// Small value types shared by the graphics and control layers and the
// library: integer points, sizes and rectangles in pixels, and colours.
#pragma once

#include <QtCore/qobjectdefs.h>

#include <cstdint>

#include "platform/zyrplatform_export.h"

namespace zyr {

// A colour as stored in the library's files: $00BBGGRR; negative values are
// system colours, resolved against the application palette.
using TColor = int32_t;

inline namespace types_enums {
Q_NAMESPACE_EXPORT(ZYRPLATFORM_EXPORT)

// Horizontal alignment of text in a control.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

} // namespace types_enums

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(int32_t x, int32_t y) : X(x), Y(y) {}
  constexpr bool operator==(const TPoint &o) const { return X == o.X && Y == o.Y; }
  constexpr bool operator!=(const TPoint &o) const { return !(*this == o); }
};

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  constexpr TSize() = default;
  constexpr TSize(int32_t w, int32_t h) : cx(w), cy(h) {}
  constexpr bool operator==(const TSize &o) const { return cx == o.cx && cy == o.cy; }
  constexpr bool operator!=(const TSize &o) const { return !(*this == o); }
};

// A rectangle whose right and bottom edges are exclusive: it covers columns
// Left..Right-1 and rows Top..Bottom-1.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(int32_t l, int32_t t, int32_t r, int32_t b)
      : Left(l), Top(t), Right(r), Bottom(b) {}
  // Beyond int's range (corners far apart) they stay at its end.
  constexpr int32_t Width() const { return span(Left, Right); }
  constexpr int32_t Height() const { return span(Top, Bottom); }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(const TPoint &p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  constexpr bool operator==(const TRect &o) const {
    return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
  }
  constexpr bool operator!=(const TRect &o) const { return !(*this == o); }

private:
  static constexpr int32_t span(int32_t From, int32_t To) {
    const int64_t d = int64_t(To) - From;
    return d > INT32_MAX ? INT32_MAX : d < INT32_MIN ? INT32_MIN : int32_t(d);
  }
};

constexpr TPoint Point(int32_t x, int32_t y) { return TPoint(x, y); }
constexpr TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect(l, t, r, b); }
constexpr TRect Bounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  return TRect(l, t, l + w, t + h);
}

// Intersection of two rectangles; false (and an empty Dest) when they do not
// overlap.
inline bool IntersectRect(TRect &Dest, const TRect &a, const TRect &b) {
  Dest.Left = a.Left > b.Left ? a.Left : b.Left;
  Dest.Top = a.Top > b.Top ? a.Top : b.Top;
  Dest.Right = a.Right < b.Right ? a.Right : b.Right;
  Dest.Bottom = a.Bottom < b.Bottom ? a.Bottom : b.Bottom;
  if (Dest.IsEmpty()) {
    Dest = TRect();
    return false;
  }
  return true;
}

} // namespace zyr
