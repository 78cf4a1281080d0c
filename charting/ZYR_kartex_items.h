// The chart's items: the item kinds, the item record, the long texts, and
// the storage of an item list in blocks of whole records or of compact
// point series; and the points of the mouse trace.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/ZYR_zyrbase.h"
#include "charting/ZYR_kartex_types.h"
#include "charting/zyrcharting_export.h"
#include "platform/ZYP_Graphics.h"

namespace zyr {

// Item kinds (the Kind byte of an item); 0 and values above 23 draw nothing.
constexpr uint8_t kxi_Mark = 1;
constexpr uint8_t kxi_Line = 2;
constexpr uint8_t kxi_LineTo = 3;
constexpr uint8_t kxi_Rect = 4;
constexpr uint8_t kxi_FramedRect = 5;
constexpr uint8_t kxi_Bar3D = 6;
constexpr uint8_t kxi_Text = 7;
constexpr uint8_t kxi_MoveTo = 8;
constexpr uint8_t kxi_Ellipse = 9;
constexpr uint8_t kxi_AnyKind = 10;
constexpr uint8_t kxi_AnyButMoveTo = 11;
constexpr uint8_t kxi_MoveRel = 12;
constexpr uint8_t kxi_LineRel = 13;
constexpr uint8_t kxi_Arrow = 14;
constexpr uint8_t kxi_DoubleArrow = 15;
constexpr uint8_t kxi_OffsetText = 16;
constexpr uint8_t kxi_PixelBox = 17;
constexpr uint8_t kxi_ErrorBar = 18;
constexpr uint8_t kxi_OffsetLine = 19;
constexpr uint8_t kxi_Arc = 20;
constexpr uint8_t kxi_PixelVector = 21;
constexpr uint8_t kxi_VertLine = 22;
constexpr uint8_t kxi_HorizLine = 23;

// The short text of an item: at most 17 single-byte characters, stored in
// place so that the record holds no managed memory and copies as a whole.
struct TkxShortText {
  uint8_t Length = 0;
  char Chars[17] = {};
  std::string Str() const { return std::string(Chars, Length > 17 ? 17 : Length); }
  // Keeps the first 17 bytes.
  void Assign(const std::string &S) {
    Length = uint8_t(S.size() > 17 ? 17 : S.size());
    for (int i = 0; i < 17; ++i)
      Chars[i] = i < Length ? S[size_t(i)] : '\0';
  }
};

// One drawing element, in the world coordinates of its layer or in pixels
// (CoordMode 0..5).
struct TkxChartItem {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
  TColor Color = 0;
  TColor FillColor = 0;
  TColor FrameDarkColor = 0;
  TColor FrameLightColor = 0;
  TPenStyle PenStyle = psSolid;
  int32_t Tag = 0;
  // Pen width; for the text kinds the long-text index (0: Text).
  int32_t LineWidth = 0;
  uint8_t ItemClass = 0;
  uint8_t Kind = 0;
  int32_t Layer = 0;
  bool Transparent = false;
  TFrameStyle FrameStyle = fsNone;
  TkxShortText Text;
  int32_t ParamA = 0;
  int32_t ParamB = 0;
  int32_t MarkType = 0;
  uint8_t CoordMode = 0;
};

// Long texts 1..50 of text items (element 0 is text 1).
using TLongTextArray = std::array<std::string, kxLongTexts>;

// The extent of a run of a compact block's points: the smallest and largest
// x and y of its points that are numbers (infinities included; an empty
// extent, lows above highs, when none is), and whether every value is a
// finite number.
struct TKxPointsBox {
  double MinX = std::numeric_limits<double>::infinity();
  double MaxX = -std::numeric_limits<double>::infinity();
  double MinY = std::numeric_limits<double>::infinity();
  double MaxY = -std::numeric_limits<double>::infinity();
  bool Finite = true;
  void Take(double X, double Y) {
    // A comparison with NaN is false: such a value leaves the extent.
    if (X < MinX)
      MinX = X;
    if (X > MaxX)
      MaxX = X;
    if (Y < MinY)
      MinY = Y;
    if (Y > MaxY)
      MaxY = Y;
    if (!std::isfinite(X) || !std::isfinite(Y))
      Finite = false;
  }
};

// A stretch of consecutive items of a list, kept in one of two forms.
// Compact: line-to items or marks in world coordinates that are alike in
// every field but their point (layer, class, pen, brush, mark, tag, ...):
// the shared fields once (Shape, its X1 and Y1 unused) and the points
// (x, y of each item, 16 bytes an item). Records: whole item records.
struct TKxItemBlock {
  // Items a block holds at most: a long series is several blocks, so that
  // a growing block copies at most this many points at once and no storage
  // of the whole series is ever held twice.
  static constexpr int32_t MaxItems = 1 << 16;
  // Points of a compact block whose extent is kept together (Boxes): the
  // paint passes over a run lying wholly off the drawn area without
  // converting its points.
  static constexpr int32_t BoxPoints = 256;
  int32_t Start = 0; // list index of its first item
  bool Compact = false;
  // Compact, and the shape's fields that no adder sets are all zero.
  bool AdderShape = false;
  TkxChartItem Shape;
  // Compact: the points, written only through AddPoint.
  std::vector<double> XY;
  // Compact: the extent of points BoxPoints * k .. BoxPoints * (k + 1) - 1
  // in element k, kept as points are added.
  std::vector<TKxPointsBox> Boxes;
  std::vector<TkxChartItem> Records;
  void AddPoint(double X, double Y) {
    if ((XY.size() / 2) % size_t(BoxPoints) == 0)
      Boxes.emplace_back();
    Boxes.back().Take(X, Y);
    XY.push_back(X);
    XY.push_back(Y);
  }
  int32_t Count() const { return Compact ? int32_t(XY.size() / 2) : int32_t(Records.size()); }
  // Item K (0-based) of the block, as a record.
  TkxChartItem Item(int32_t K) const {
    if (!Compact)
      return Records[size_t(K)];
    TkxChartItem it = Shape;
    it.X1 = XY[2 * size_t(K)];
    it.Y1 = XY[2 * size_t(K) + 1];
    return it;
  }
};

// The storage of one item list: its blocks in item order, the count, the
// capacity (grown by whole AllocSize steps when full, kept when items are
// removed) and the number of items of each kind (KindCount[1..23]; element
// 0 unused). Every reader sees the same records whatever form holds them.
// The data list's storage is held jointly by the charts that share it.
class ZYRCHARTING_EXPORT TKxItemStore {
public:
  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }
  const std::array<int32_t, kxItemKinds + 1> &KindCount() const { return FKindCount; }
  const std::vector<TKxItemBlock> &Blocks() const { return FBlocks; }
  // Index of the block holding item Index (0 <= Index < Count).
  size_t BlockOf(int32_t Index) const;
  // Item Index; a zeroed record outside the list.
  TkxChartItem Item(int32_t Index) const;
  // Calls F(item, index) for every item in order; the record given for a
  // compact block is one reused copy.
  template <typename F> void ForEachItem(F &&Fn) const {
    for (const TKxItemBlock &b : FBlocks) {
      if (b.Compact) {
        TkxChartItem it = b.Shape;
        const double *xy = b.XY.data();
        const int32_t n = b.Count();
        for (int32_t k = 0; k < n; ++k) {
          it.X1 = xy[2 * size_t(k)];
          it.Y1 = xy[2 * size_t(k) + 1];
          Fn(static_cast<const TkxChartItem &>(it), b.Start + k);
        }
      } else {
        for (size_t k = 0; k < b.Records.size(); ++k)
          Fn(b.Records[k], b.Start + int32_t(k));
      }
    }
  }
  // Appends an item (a full list first grows by AllocSize): to the last
  // compact block when it is alike, else as a record.
  void Append(const TkxChartItem &Item, int32_t AllocSize);
  // Appends the item an adder makes (a line-to item or mark in world
  // coordinates with these fields, every other field zero) to the last
  // block when that is compact, alike and not full: false, nothing done,
  // otherwise (then Append stores it).
  bool AppendPoint(uint8_t Kind, int32_t Layer, uint8_t ItemClass, TColor Color, TColor FillColor,
                   TPenStyle PenStyle, int32_t Tag, int32_t LineWidth, int32_t MarkType, double X,
                   double Y, int32_t AllocSize) {
    if (FBlocks.empty())
      return false;
    TKxItemBlock &b = FBlocks.back();
    const TkxChartItem &s = b.Shape;
    if (!b.AdderShape || b.XY.size() >= 2 * size_t(TKxItemBlock::MaxItems) || s.Kind != Kind ||
        s.Layer != Layer || s.ItemClass != ItemClass || s.Color != Color ||
        s.FillColor != FillColor || s.PenStyle != PenStyle || s.Tag != Tag ||
        s.LineWidth != LineWidth || s.MarkType != MarkType)
      return false;
    if (FCount >= FCapacity)
      FCapacity += AllocSize > 1 ? AllocSize : 1;
    ++FKindCount[Kind];
    ++FCount;
    b.AddPoint(X, Y);
    return true;
  }
  // Removes the items of a class, keeping the others in order and the
  // capacity; returns how many went.
  int32_t RemoveClass(uint8_t ItemClass);
  // Source's items with a capacity of whole AllocSize steps beyond its count.
  void CopyFrom(const TKxItemStore &Source, int32_t AllocSize);
  // No items and no memory held for them.
  void Clear();

private:
  // The last block if it holds records (a new one otherwise).
  TKxItemBlock &recordBlock();
  // Moves the trailing records that are alike into a compact block when
  // there are enough of them.
  void compactTail();
  std::vector<TKxItemBlock> FBlocks;
  int32_t FCount = 0;
  int32_t FCapacity = 0;
  std::array<int32_t, kxItemKinds + 1> FKindCount{};
  // Trailing records of the last block that are alike and may go compact.
  int32_t FTailAlike = 0;
  mutable size_t FHint = 0; // block of the last lookup
};

// One point of the mouse trace: world coordinates of the active layer;
// Flags bit 0: the stroke ends at this point, bit 1: the segment ending
// here is drawn inverted (xor).
struct TkxTracePoint {
  double X = 0;
  double Y = 0;
  uint16_t Flags = 0;
  TColor Color = 0;
};

} // namespace zyr
