// The chart unit's error class, its sizes (layers, labels, texts, item
// kinds, ...) and the enumerations of the chart's own settings.
#pragma once

#include <cstdint>

#include "base/ZYR_zyrbase.h"
#include "charting/zyrcharting_export.h"
#include "platform/ZYP_Published.h"

namespace zyr {

class ZYRCHARTING_EXPORT EZYRKartexError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRKartexError() override;
};

// ---- sizes --------------------------------------------------------------------------

constexpr int32_t kxLayers = 16;           // layers 1..16
constexpr int32_t kxTextLabels = 30;       // text labels 1..30
constexpr int32_t kxLongTexts = 50;        // long texts 1..50 of each list
constexpr int32_t kxItemKinds = 23;        // item kinds 1..23
constexpr int32_t kxMouseTraceMax = 5000;  // points of the mouse trace
constexpr int32_t kxMaxDataUsers = 4;      // charts that may show one chart's data
constexpr int32_t kxZoomHistorySlots = 16; // snapshots per layer

// ---- enumerations -------------------------------------------------------------------

inline namespace kartex_enums {
Q_NAMESPACE_EXPORT(ZYRCHARTING_EXPORT)

enum TkxLayout : uint8_t {
  kxl_X1Bottom_Y1Left,
  kxl_X1Bottom_Y2Left,
  kxl_X1Bottom_Y3Left,
  kxl_X1Bottom_Y4Left,
  kxl_X1Bottom_Y2Both,
  kxl_X2Bottom_Y2Left,
  kxl_X2Both_Y2Both
};
Q_ENUM_NS(TkxLayout)

// Where the caption's reference point lies horizontally and vertically:
// an edge of the control, or an edge or the centre of the chart area.
enum TCaptionAnchorHoriz : uint8_t {
  cahControlLeft,
  cahChartLeft,
  cahChartCenter,
  cahChartRight,
  cahControlRight
};
Q_ENUM_NS(TCaptionAnchorHoriz)

enum TCaptionAnchorVert : uint8_t {
  cavControlTop,
  cavChartTop,
  cavChartCenter,
  cavChartBottom,
  cavControlBottom
};
Q_ENUM_NS(TCaptionAnchorVert)

enum TTextBkg : uint8_t { tbClear, tbSolid };
Q_ENUM_NS(TTextBkg)

enum GridStyleType : uint8_t {
  gsNone,
  gsPoints,
  gsVertLines,
  gsHorizLines,
  gsLines,
  gsHorizDotLines,
  gsVertDotLines,
  gsDotLines
};
Q_ENUM_NS(GridStyleType)

} // namespace kartex_enums

// One snapshot of a layer's ranges in the zoom history.
struct TkxZoomRect {
  double LoX = 0, HiY = 0, HiX = 0, LoY = 0;
};

} // namespace zyr
