// TIntMatrix: dense 32-bit integers, or sparse sorted triples.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

#include "numerics/ZYR_containers_p.h"
#include "numerics/ZYR_matrix.h"

namespace zyr {

namespace {
const char *const kNoMemory = "not enough memory on heap";
}

struct TIntTriple {
  int32_t Col;
  int32_t Row;
  int32_t Value;
};

// Column in the high half, row in the low half: ordering the keys orders by
// column, then row. Distinct (column, row) pairs give distinct keys.
static inline uint64_t keyOf(int32_t Col, int32_t Row) {
  return (uint64_t(uint32_t(Col)) << 32) | uint32_t(Row);
}
static inline uint64_t keyOf(const TIntTriple &t) { return keyOf(t.Col, t.Row); }

// The triples in ascending (column, row) order, held in a list of sorted
// chunks of at most kMaxChunk each, with the last key of every chunk beside
// them: a lookup bisects the last keys and then one chunk; an insertion
// moves at most one chunk's tail (and the chunk list when a full chunk
// splits), so n random insertions take about n log n + n kMaxChunk steps
// instead of n^2.
class TIntTripleList {
public:
  size_t Count() const { return FCount; }

  const TIntTriple *Find(int32_t Col, int32_t Row) const {
    const uint64_t key = keyOf(Col, Row);
    const size_t ci = chunkFor(key);
    if (ci == FLast.size())
      return nullptr;
    const auto &ch = FChunks[ci];
    auto it = lowerBound(ch, key);
    return keyOf(*it) == key ? &*it : nullptr; // FLast[ci] >= key: it is inside
  }

  // Replaces the value at (Col, Row) or inserts a triple there. May raise
  // std::bad_alloc, leaving the list as it was.
  void Set(int32_t Col, int32_t Row, int32_t Value) {
    const uint64_t key = keyOf(Col, Row);
    size_t ci = chunkFor(key);
    if (ci < FLast.size()) {
      auto it = lowerBound(FChunks[ci], key);
      if (keyOf(*it) == key) {
        it->Value = Value;
        return;
      }
    } else if (ci > 0) {
      --ci; // beyond every stored key: onto the end of the last chunk
    } else {
      Append({Col, Row, Value});
      return;
    }
    if (FChunks[ci].size() >= kMaxChunk) {
      split(ci);
      if (key > FLast[ci])
        ++ci;
    }
    // Chunks are allocated with room for kMaxChunk: no reallocation here.
    auto &ch = FChunks[ci];
    ch.insert(lowerBound(ch, key), TIntTriple{Col, Row, Value});
    FLast[ci] = keyOf(ch.back());
    ++FCount;
  }

  // Triple Index, 0-based, in order; nullptr beyond the end.
  const TIntTriple *At(size_t Index) const {
    for (const auto &ch : FChunks) {
      if (Index < ch.size())
        return &ch[Index];
      Index -= ch.size();
    }
    return nullptr;
  }

  // Keeps, in their order, only the triples for which Keep is true.
  template <typename Pred> void KeepIf(Pred Keep) {
    for (auto &ch : FChunks)
      ch.erase(std::remove_if(ch.begin(), ch.end(), [&](const TIntTriple &t) { return !Keep(t); }),
               ch.end());
    FChunks.erase(std::remove_if(FChunks.begin(), FChunks.end(),
                                 [](const std::vector<TIntTriple> &ch) { return ch.empty(); }),
                  FChunks.end());
    FLast.resize(FChunks.size());
    FCount = 0;
    for (size_t i = 0; i < FChunks.size(); ++i) {
      FLast[i] = keyOf(FChunks[i].back());
      FCount += FChunks[i].size();
    }
  }

  // Appends a triple beyond every stored one (building from ordered data).
  void Append(const TIntTriple &t) {
    if (FChunks.empty() || FChunks.back().size() >= kMaxChunk) {
      FChunks.reserve(FChunks.size() + 1);
      FLast.reserve(FChunks.size() + 1);
      std::vector<TIntTriple> ch;
      ch.reserve(kMaxChunk);
      ch.push_back(t);
      FChunks.push_back(std::move(ch)); // no reallocation from here on
      FLast.push_back(keyOf(t));
    } else {
      FChunks.back().push_back(t);
      FLast.back() = keyOf(t);
    }
    ++FCount;
  }

  template <typename F> void ForEach(F f) const {
    for (const auto &ch : FChunks)
      for (const auto &t : ch)
        f(t);
  }

private:
  static constexpr size_t kMaxChunk = 128;

  static std::vector<TIntTriple>::iterator lowerBound(std::vector<TIntTriple> &ch, uint64_t key) {
    return std::lower_bound(ch.begin(), ch.end(), key,
                            [](const TIntTriple &t, uint64_t k) { return keyOf(t) < k; });
  }
  static std::vector<TIntTriple>::const_iterator lowerBound(const std::vector<TIntTriple> &ch,
                                                            uint64_t key) {
    return std::lower_bound(ch.begin(), ch.end(), key,
                            [](const TIntTriple &t, uint64_t k) { return keyOf(t) < k; });
  }

  // The first chunk whose last key is at or beyond key; the chunk count when
  // key lies beyond every stored key.
  size_t chunkFor(uint64_t key) const {
    return size_t(std::lower_bound(FLast.begin(), FLast.end(), key) - FLast.begin());
  }

  // Moves the upper half of chunk ci into a new chunk after it; raises
  // before anything changes when memory runs out.
  void split(size_t ci) {
    FChunks.reserve(FChunks.size() + 1);
    FLast.reserve(FLast.size() + 1);
    const auto &ch = FChunks[ci];
    const size_t half = ch.size() / 2;
    std::vector<TIntTriple> upper;
    upper.reserve(kMaxChunk);
    upper.assign(ch.begin() + std::ptrdiff_t(half), ch.end());
    // Capacity is reserved: neither insertion reallocates or throws.
    FChunks.insert(FChunks.begin() + std::ptrdiff_t(ci + 1), std::move(upper));
    const uint64_t upperLast = FLast[ci];
    FLast.insert(FLast.begin() + std::ptrdiff_t(ci + 1), upperLast);
    FChunks[ci].resize(half);
    FLast[ci] = keyOf(FChunks[ci].back());
  }

  std::vector<std::vector<TIntTriple>> FChunks; // none empty
  std::vector<uint64_t> FLast;                  // key of the last triple per chunk
  size_t FCount = 0;
};

TIntMatrix::TIntMatrix(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] { FData.assign(1, 0); });
}

TIntMatrix::~TIntMatrix() = default;

void TIntMatrix::SetNrOfColumns(int32_t Value) { Resize(std::max(Value, 0), FNrOfRows); }

void TIntMatrix::SetNRows(int32_t Value) { Resize(FNrOfColumns, std::max(Value, 0)); }

bool TIntMatrix::Resize(int32_t NrColumns, int32_t NrRows) {
  NrColumns = std::max(NrColumns, 0);
  NrRows = std::max(NrRows, 0);
  if (NrColumns == FNrOfColumns && NrRows == FNrOfRows)
    return false;
  if (FSparse) {
    FNrOfColumns = NrColumns;
    FNrOfRows = NrRows;
    FMaxCol = std::min(FMaxCol, NrColumns);
    FMaxRow = std::min(FMaxRow, NrRows);
    FMinCol = std::min(FMinCol, FMaxCol);
    FMinRow = std::min(FMinRow, FMaxRow);
    FTriples->KeepIf([&](const TIntTriple &t) { return t.Col <= NrColumns && t.Row <= NrRows; });
    return false;
  }
  AllocOrRaise<EZYRMatrixError>(
      this, kNoMemory, [&] { ResizeColumns(FData, FStride, FNrOfColumns, NrColumns, NrRows); });
  FNrOfColumns = NrColumns;
  FNrOfRows = NrRows;
  if (OnChange)
    OnChange(this);
  return true;
}

void TIntMatrix::SetSparse(bool Value) {
  if (Value == FSparse)
    return;
  if (Value) {
    auto list = std::make_unique<TIntTripleList>();
    int32_t minC = INT32_MAX, maxC = INT32_MIN, minR = INT32_MAX, maxR = INT32_MIN;
    std::vector<int32_t> slot;
    AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] {
      for (int32_t c = 1; c <= FNrOfColumns; ++c)
        for (int32_t r = 1; r <= FNrOfRows; ++r) {
          const int32_t v = FData[size_t(c - 1) * FStride + size_t(r - 1)];
          if (v == 0)
            continue;
          list->Append({c, r, v});
          minC = std::min(minC, c);
          maxC = std::max(maxC, c);
          minR = std::min(minR, r);
          maxR = std::max(maxR, r);
        }
      slot.assign(1, 0);
    });
    FTriples = std::move(list);
    FData.swap(slot);
    FStride = 1;
    FMinCol = minC;
    FMaxCol = maxC;
    FMinRow = minR;
    FMaxRow = maxR;
    FSparse = true;
  } else {
    const size_t stride = size_t(std::max(FNrOfRows, 1));
    std::vector<int32_t> data;
    AllocOrRaise<EZYRMatrixError>(
        this, kNoMemory, [&] { data.assign(size_t(std::max(FNrOfColumns, 1)) * stride, 0); });
    FTriples->ForEach([&](const TIntTriple &t) {
      if (t.Col <= FNrOfColumns && t.Row <= FNrOfRows)
        data[size_t(t.Col - 1) * stride + size_t(t.Row - 1)] = t.Value;
    });
    FData.swap(data);
    FStride = stride;
    FTriples.reset();
    FMinCol = FMinRow = INT32_MAX;
    FMaxCol = FMaxRow = INT32_MIN;
    FSparse = false;
  }
}

int32_t TIntMatrix::sparseGetVal(int32_t Col, int32_t Row) const {
  if (Col < FMinCol || Col > FMaxCol || Row < FMinRow || Row > FMaxRow)
    return 0;
  const TIntTriple *t = FTriples->Find(Col, Row);
  return t != nullptr ? t->Value : 0;
}

void TIntMatrix::sparseSetVal(int32_t Col, int32_t Row, int32_t Value) {
  if (Col < 1 || Row < 1)
    return;
  AllocOrRaise<EZYRMatrixError>(this, kNoMemory, [&] { FTriples->Set(Col, Row, Value); });
  FMinCol = std::min(FMinCol, Col);
  FMaxCol = std::max(FMaxCol, Col);
  FMinRow = std::min(FMinRow, Row);
  FMaxRow = std::max(FMaxRow, Row);
  FNrOfColumns = FMaxCol;
  FNrOfRows = FMaxRow;
  if (OnChange)
    OnChange(this);
}

int32_t TIntMatrix::NrOfTriples() const { return FSparse ? int32_t(FTriples->Count()) : 0; }

bool TIntMatrix::GetTriple(int32_t Index, int32_t &Col, int32_t &Row, int32_t &Value) const {
  if (!FSparse || Index < 1)
    return false;
  const TIntTriple *t = FTriples->At(size_t(Index - 1));
  if (t == nullptr)
    return false;
  Col = t->Col;
  Row = t->Row;
  Value = t->Value;
  return true;
}

} // namespace zyr
