// The storage of a chart's item list: compact blocks of alike line-to
// items and marks, and blocks of whole records.
#include <algorithm>
#include <cstring>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"

namespace zyr {

namespace {

// Process-wide switch read by compactible: when false every item is stored as a whole record, and
// CopyFrom then rebuilds item by item instead of copying the blocks.
bool compactItems = true;

constexpr int32_t kxBlockItems = TKxItemBlock::MaxItems;
// Trailing alike records that go compact: fewer cost less as records.
constexpr int32_t kxMinCompact = 16;

// Bitwise comparison, so NaN matches an identical NaN while 0.0 and -0.0 differ.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field but X1 and Y1 equal (doubles bit for bit, so that a record
// built from the shape is the record stored).
bool alike(const TkxChartItem &A, const TkxChartItem &B) {
  return A.Kind == B.Kind && A.Layer == B.Layer && A.ItemClass == B.ItemClass &&
         A.Color == B.Color && A.FillColor == B.FillColor && A.PenStyle == B.PenStyle &&
         A.LineWidth == B.LineWidth && A.MarkType == B.MarkType && A.Tag == B.Tag &&
         A.CoordMode == B.CoordMode && sameBits(A.X2, B.X2) && sameBits(A.Y2, B.Y2) &&
         A.FrameDarkColor == B.FrameDarkColor && A.FrameLightColor == B.FrameLightColor &&
         A.Transparent == B.Transparent && A.FrameStyle == B.FrameStyle && A.ParamA == B.ParamA &&
         A.ParamB == B.ParamB && A.Text.Length == B.Text.Length &&
         std::memcmp(A.Text.Chars, B.Text.Chars, sizeof A.Text.Chars) == 0;
}

// The fields no adder sets are zero (so AppendPoint may compare the others
// alone).
bool adderShape(const TkxChartItem &S) {
  // Copies only the fields an adder sets onto a default record; the result is true when every
  // other field of S still holds its default.
  TkxChartItem z;
  z.Kind = S.Kind;
  z.Layer = S.Layer;
  z.ItemClass = S.ItemClass;
  z.Color = S.Color;
  z.FillColor = S.FillColor;
  z.PenStyle = S.PenStyle;
  z.Tag = S.Tag;
  z.LineWidth = S.LineWidth;
  z.MarkType = S.MarkType;
  return alike(z, S);
}

// Only line-to items and marks with CoordMode 0 may go into compact blocks.
bool compactible(const TkxChartItem &It) {
  return compactItems && It.CoordMode == 0 && (It.Kind == kxi_LineTo || It.Kind == kxi_Mark);
}

} // namespace

void SetKartexCompactItems(bool Value) { compactItems = Value; }

// Tries the cached block first, then binary-searches for the last block whose Start is not above
// Index. Example: blocks start at 0, 100 and 116, and Index is 105; upper_bound stops at the block
// starting at 116, so block 1 is returned. Index must lie in 0..FCount-1.
size_t TKxItemStore::BlockOf(int32_t Index) const {
  if (FHint < FBlocks.size()) {
    const TKxItemBlock &b = FBlocks[FHint];
    if (Index >= b.Start && Index < b.Start + b.Count())
      return FHint;
  }
  const auto it = std::upper_bound(FBlocks.begin(), FBlocks.end(), Index,
                                   [](int32_t v, const TKxItemBlock &B) { return v < B.Start; });
  FHint = size_t(it - FBlocks.begin()) - 1;
  return FHint;
}

// An index out of range yields a default item rather than failing.
TkxChartItem TKxItemStore::Item(int32_t Index) const {
  if (Index < 0 || Index >= FCount)
    return TkxChartItem();
  const TKxItemBlock &b = FBlocks[BlockOf(Index)];
  return b.Item(Index - b.Start);
}

// A new record block is opened when the last block is compact or full; the run of alike records is
// counted per block, so it restarts at 0.
TKxItemBlock &TKxItemStore::recordBlock() {
  if (FBlocks.empty() || FBlocks.back().Compact || FBlocks.back().Count() >= kxBlockItems) {
    FBlocks.emplace_back();
    FBlocks.back().Start = FCount;
    FTailAlike = 0;
  }
  return FBlocks.back();
}

// Capacity grows in steps of AllocSize, at least 1. Only kinds 1..kxItemKinds are counted.
void TKxItemStore::Append(const TkxChartItem &Item, int32_t AllocSize) {
  if (FCount >= FCapacity)
    FCapacity += std::max(1, AllocSize);
  if (Item.Kind >= 1 && Item.Kind <= kxItemKinds)
    ++FKindCount[Item.Kind];
  const bool compact = compactible(Item);
  if (compact && !FBlocks.empty()) {
    TKxItemBlock &b = FBlocks.back();
    if (b.Compact && alike(b.Shape, Item)) {
      // When a compact block is full, the next block takes over its shape, so later alike points
      // keep going compact.
      if (b.Count() >= kxBlockItems) {
        TKxItemBlock next;
        next.Start = FCount;
        next.Compact = true;
        next.Shape = b.Shape;
        next.AdderShape = b.AdderShape;
        FBlocks.push_back(std::move(next));
      }
      FBlocks.back().AddPoint(Item.X1, Item.Y1);
      ++FCount;
      return;
    }
  }
  TKxItemBlock &r = recordBlock();
  r.Records.push_back(Item);
  ++FCount;
  const size_t n = r.Records.size();
  // The number of trailing compactible records that are alike. The 16th such record in a row
  // (kxMinCompact) moves the whole run into a compact block.
  FTailAlike = !compact                                                    ? 0
               : n >= 2 && FTailAlike > 0 && alike(r.Records[n - 2], Item) ? FTailAlike + 1
                                                                           : 1;
  if (FTailAlike >= kxMinCompact)
    compactTail();
}

// Moves the last FTailAlike records into a compact block whose Shape has X1 and Y1 zeroed. If no
// records remain, the compact block takes the record block's place and keeps the same Start.
void TKxItemStore::compactTail() {
  TKxItemBlock &r = FBlocks.back();
  const size_t n = r.Records.size(), from = n - size_t(FTailAlike);
  TKxItemBlock c;
  c.Compact = true;
  c.Start = r.Start + int32_t(from);
  c.Shape = r.Records[from];
  c.Shape.X1 = c.Shape.Y1 = 0;
  c.AdderShape = adderShape(c.Shape);
  c.XY.reserve(2 * size_t(FTailAlike) * 2);
  for (size_t k = from; k < n; ++k)
    c.AddPoint(r.Records[k].X1, r.Records[k].Y1);
  r.Records.resize(from);
  if (r.Records.empty())
    FBlocks.back() = std::move(c);
  else
    FBlocks.push_back(std::move(c));
  FTailAlike = 0;
}

// Rebuilds the list through Append, so the kept items are compacted again. The old capacity is
// kept.
int32_t TKxItemStore::RemoveClass(uint8_t ItemClass) {
  TKxItemStore kept;
  ForEachItem([&](const TkxChartItem &It, int32_t) {
    if (It.ItemClass != ItemClass)
      kept.Append(It, 1);
  });
  const int32_t removed = FCount - kept.FCount;
  const int32_t capacity = FCapacity;
  *this = std::move(kept);
  FCapacity = capacity;
  return removed;
}

void TKxItemStore::CopyFrom(const TKxItemStore &Source, int32_t AllocSize) {
  const int32_t step = std::max(1, AllocSize);
  if (&Source != this) {
    if (compactItems) {
      *this = Source;
    } else {
      Clear();
      Source.ForEachItem([&](const TkxChartItem &It, int32_t) { Append(It, 1); });
    }
  }
  // Capacity is rounded up to the next step strictly above the count. For example, with a step of
  // 100, a count of 250 gives 300 and a count of 300 gives 400.
  FCapacity = (FCount / step + 1) * step;
}

void TKxItemStore::Clear() {
  // Swapping with an empty vector frees the blocks' memory as well as emptying the list.
  std::vector<TKxItemBlock>().swap(FBlocks);
  FCount = FCapacity = FTailAlike = 0;
  FKindCount.fill(0);
  FHint = 0;
}

} // namespace zyr
