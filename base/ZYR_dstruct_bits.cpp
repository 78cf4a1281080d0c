/*
 * Implements the bit field TBitFld and the byte matrix TByteMatrix on top of byte vectors; both
 * use one byte-wise combine routine and one out-of-memory error. TBitFld packs bit ix into byte ix
 * div 8 and keeps one byte more than the bits 0..Size need, and it counts bits through a table of
 * set bits per byte value. TByteMatrix stores its elements column by column, so resizing copies
 * the kept part of each column and mirroring works on whole column ranges. The TByteMatrix methods
 * that change elements fire OnChange through Changed, except CombineWith, which changes bytes
 * silently.
 */
#include "base/ZYR_dstruct_bits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <stdexcept>

#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// Builds each byte value's count of set bits from the count of its upper seven bits, t[i] = (i &
// 1) + t[i >> 1]; for 13 (binary 1101) that is 1 + t[6] = 1 + 2 = 3. Entry i >> 1 is already
// filled because it is below i for every i >= 1.
constexpr std::array<uint8_t, 256> makeBitCounts() {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i)
    t[size_t(i)] = uint8_t((i & 1) + t[size_t(i >> 1)]);
  return t;
}
constexpr std::array<uint8_t, 256> kBitCounts = makeBitCounts();

// dst[i] := dst[i] op src[i] for i in 0..n-1.
void combineBytes(uint8_t *dst, const uint8_t *src, size_t n, TLogicOp op) {
  // An op outside the six values leaves dst as it was.
  switch (op) {
  case loAND:
    for (size_t i = 0; i < n; ++i)
      dst[i] &= src[i];
    break;
  case loOR:
    for (size_t i = 0; i < n; ++i)
      dst[i] |= src[i];
    break;
  case loXOR:
    for (size_t i = 0; i < n; ++i)
      dst[i] ^= src[i];
    break;
  case loANDNot:
    for (size_t i = 0; i < n; ++i)
      dst[i] &= uint8_t(~src[i]);
    break;
  case loORNot:
    for (size_t i = 0; i < n; ++i)
      dst[i] |= uint8_t(~src[i]);
    break;
  case loXORNot:
    for (size_t i = 0; i < n; ++i)
      dst[i] ^= uint8_t(~src[i]);
    break;
  }
}

// Reports a failed allocation as EZYRDStructError with Sender as the sender; it is declared
// noreturn, so callers need no code after the call.
[[noreturn]] void noMemory(const TObject *Sender) {
  RaiseError<EZYRDStructError>(Sender, "not enough memory on heap");
}

} // namespace

// ---- TBitFld ----------------------------------------------------------------------

TBitFld::TBitFld(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  try {
    // Size div 8 + 1 bytes hold bits 0..Size, and the second extra byte is spare; with the default
    // Size 1000 that is 127 zero bytes.
    FBitArray.assign(size_t(FSize / 8 + 2), 0);
  } catch (const std::bad_alloc &) {
    noMemory(this);
  }
}

TBitFld::~TBitFld() = default;

void TBitFld::SetSize(int32_t size) {
  // A size of 0 or below, or the current one, changes nothing. Shrinking drops the whole bytes
  // above size div 8 + 2 but keeps any set bits above the new Size in the bytes that remain;
  // growing appends zero bytes.
  if (size <= 0 || size == FSize)
    return;
  try {
    FBitArray.resize(size_t(size / 8 + 2), 0);
  } catch (const std::bad_alloc &) {
    noMemory(this);
  }
  // FSize changes only after the resize has succeeded, so a failed allocation leaves it as it was.
  FSize = size;
}

void TBitFld::SetBit(int32_t ix, bool value) {
  // Index Size itself is valid, because the field has Size + 1 bits.
  if (ix < 0 || ix > FSize)
    return;
  // For ix = 13 this is byte 1 with mask 1 << 5 = $20.
  const uint8_t mask = uint8_t(1u << (ix & 7));
  if (value)
    FBitArray[size_t(ix) >> 3] |= mask;
  else
    FBitArray[size_t(ix) >> 3] &= uint8_t(~mask);
}

void TBitFld::ToggleBit(int32_t ix) {
  if (ix >= 0 && ix <= FSize)
    FBitArray[size_t(ix) >> 3] ^= uint8_t(1u << (ix & 7));
}

// Also zeroes every spare byte, including the one Invert never touches.
void TBitFld::Clear() { std::fill(FBitArray.begin(), FBitArray.end(), uint8_t(0)); }

void TBitFld::Invert() {
  // last is the byte holding bit Size; the extra byte after it stays as it is.
  const size_t last = size_t(FSize) / 8;
  for (size_t i = 0; i <= last; ++i)
    FBitArray[i] = uint8_t(~FBitArray[i]);
}

int32_t TBitFld::CountTrueBits() const {
  const size_t last = size_t(FSize) / 8;
  int32_t n = 0;
  // Whole bytes below the one holding bit Size are counted through the table.
  for (size_t i = 0; i < last; ++i)
    n += kBitCounts[FBitArray[i]];
  // Bits 0..Size mod 8 of the last used byte.
  const unsigned keep = (2u << (FSize & 7)) - 1u;
  // For Size = 10, byte 0 gives its full count, and keep = (2 << 2) - 1 = 7 masks bits 8, 9 and 10
  // in byte 1; when Size mod 8 is 7, keep is 255.
  return n + kBitCounts[FBitArray[last] & keep];
}

int32_t TBitFld::FirstTrueBit() const {
  const size_t last = size_t(FSize) / 8;
  // Zero bytes are skipped whole; the first nonzero byte holds the lowest set bit.
  for (size_t i = 0; i <= last; ++i) {
    const uint8_t b = FBitArray[i];
    if (b == 0)
      continue;
    for (int k = 0; k < 8; ++k)
      if ((b >> k & 1) != 0) {
        const int32_t ix = int32_t(i * 8) + k;
        // A first set bit above Size lies among the spare bits of the last used byte, so no bit in
        // 0..Size is set.
        return ix <= FSize ? ix : -1;
      }
  }
  return -1;
}

void TBitFld::MakeListOfBits(TIntArray &BitList, bool State) const {
  BitList.clear();
  // Reads bit by bit through GetBit, Size + 1 reads in all.
  for (int32_t ix = 0; ix <= FSize; ++ix)
    if (GetBit(ix) == State)
      BitList.push_back(ix);
}

void TBitFld::CombineWith(const TBitFld *SecondBArray, TLogicOp Operation) {
  // Fields of different Size are left alone and no error is raised.
  if (SecondBArray == nullptr || SecondBArray->FSize != FSize)
    return;
  // Combines bytes 0..Size div 8, so the spare bits of the last used byte take part while the
  // extra byte does not.
  combineBytes(FBitArray.data(), SecondBArray->FBitArray.data(), size_t(FSize) / 8 + 1, Operation);
}

void TBitFld::RandomFill(double Percent) {
  // A NaN fails every comparison, which is why it is tested before the clamp.
  if (std::isnan(Percent) || Percent < 0)
    Percent = 0;
  else if (Percent > 100)
    Percent = 100;
  // With Percent 25 and Size 1000, Round(250.0) gives 250 bits to set.
  SetRandBitsIntern(int32_t(Round(Percent * 0.01 * double(FSize))));
}

void TBitFld::RandomFill(int32_t NBits) { SetRandBitsIntern(std::clamp(NBits, 0, FSize)); }

void TBitFld::SetRandBitsIntern(int32_t n) {
  n = std::clamp(n, 0, FSize);
  // Positions Round(r * Size), r in [0, 1): 0..Size, the ends half as likely.
  const auto position = [this] { return int32_t(Round(Random() * double(FSize))); };
  // For more than half, the routine starts from all ones and clears the rest, so fewer positions
  // are drawn. Each loop keeps drawing until it hits a bit still in the wrong state, and the draws
  // grow longer as fewer such bits are left.
  if (n > FSize / 2) {
    // All bytes, spare ones included, become 255; afterwards only bits 0..Size are cleared.
    std::fill(FBitArray.begin(), FBitArray.end(), uint8_t(255));
    // Clear Size + 1 - n of the Size + 1 bits.
    for (int32_t toClear = FSize + 1 - n; toClear > 0;) {
      const int32_t p = position();
      // With Size 10 and n 8, the loop clears 11 - 8 = 3 distinct bits and leaves 8 set; a draw
      // that hits a bit already cleared does not count.
      if (GetBit(p)) {
        SetBit(p, false);
        --toClear;
      }
    }
  } else {
    std::fill(FBitArray.begin(), FBitArray.end(), uint8_t(0));
    // Here n <= Size / 2, so fewer than half of the Size + 1 bits are drawn.
    for (int32_t toSet = n; toSet > 0;) {
      const int32_t p = position();
      if (!GetBit(p)) {
        SetBit(p, true);
        --toSet;
      }
    }
  }
}

void TBitFld::Clone(const TBitFld *Source) {
  // Cloning itself would change nothing.
  if (Source == nullptr || Source == this)
    return;
  // SetSize does nothing when Source's Size equals this one; in either case the assignment below
  // copies Source's bytes, spare ones included.
  SetSize(Source->FSize);
  FBitArray = Source->FBitArray;
}

void TBitFld::Assign(const TPersistent *Source) {
  // Copies the bytes and Size directly; any other TPersistent goes to TComponent::Assign.
  if (const auto *src = dynamic_cast<const TBitFld *>(Source)) {
    if (src != this) {
      FBitArray = src->FBitArray;
      FSize = src->FSize;
    }
    return;
  }
  TComponent::Assign(Source);
}

void TBitFld::AssignTo(TPersistent *Dest) const {
  // Another TBitFld is filled through its own Assign; other targets go to TComponent::AssignTo.
  if (auto *d = dynamic_cast<TBitFld *>(Dest)) {
    d->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

// ---- TByteMatrix ------------------------------------------------------------------

TByteMatrix::TByteMatrix(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  try {
    // Starts as the 1 x 1 matrix holding 0, which matches the default dimensions of the fields.
    FByteMat.assign(1, 0);
  } catch (const std::bad_alloc &) {
    noMemory(this);
  }
}

TByteMatrix::~TByteMatrix() = default;

void TByteMatrix::Changed() {
  if (OnChange)
    OnChange(this);
}

bool TByteMatrix::Resize(int32_t NrColumns, int32_t NrRows) {
  // Returns false without allocating or notifying, so SetNrOfColumns and SetNrOfRows fire no
  // OnChange when a dimension does not change.
  if (NrColumns < 1 || NrRows < 1 || (NrColumns == FNrCols && NrRows == FNrRows))
    return false;
  std::vector<uint8_t> m;
  try {
    // length_error covers a product beyond what the vector can hold. Either failure leaves the
    // matrix as it was, because the old table is swapped out only after the copy.
    m.assign(size_t(NrColumns) * size_t(NrRows), 0);
  } catch (const std::bad_alloc &) {
    noMemory(this);
  } catch (const std::length_error &) {
    noMemory(this);
  }
  const size_t keepRows = size_t(std::min(NrRows, FNrRows));
  const int32_t keepCols = std::min(NrColumns, FNrCols);
  // Resizing 3 x 4 to 2 x 5 copies columns 1 and 2, 4 rows each, from offsets 0 and 4 to offsets 0
  // and 5; column 3 is dropped and row 5 is zero.
  for (int32_t c = 0; c < keepCols; ++c)
    std::copy_n(FByteMat.begin() + ptrdiff_t(size_t(c) * size_t(FNrRows)), keepRows,
                m.begin() + ptrdiff_t(size_t(c) * size_t(NrRows)));
  FByteMat.swap(m);
  FNrCols = NrColumns;
  FNrRows = NrRows;
  Changed();
  return true;
}

// Goes through Resize, which fires OnChange only when the size really changes.
void TByteMatrix::SetNrOfColumns(int32_t n) { Resize(std::max(n, 1), FNrRows); }

void TByteMatrix::SetNrOfRows(int32_t n) { Resize(FNrCols, std::max(n, 1)); }

void TByteMatrix::SetByte(int32_t ix, int32_t iy, uint8_t value) {
  // Indices are 1-based; an out-of-range write fires no OnChange.
  if (!inRange(ix, iy))
    return;
  FByteMat[index(ix, iy)] = value;
  Changed();
}

void TByteMatrix::SetBit(int32_t ix, int32_t iy, int32_t ixBit, bool value) {
  if (!inRange(ix, iy) || ixBit < 0 || ixBit > 7)
    return;
  uint8_t &b = FByteMat[index(ix, iy)];
  const uint8_t mask = uint8_t(1u << ixBit);
  b = value ? uint8_t(b | mask) : uint8_t(b & ~mask);
  Changed();
}

void TByteMatrix::ToggleBit(int32_t col, int32_t row, int32_t ixBit) {
  if (!inRange(col, row) || ixBit < 0 || ixBit > 7)
    return;
  FByteMat[index(col, row)] ^= uint8_t(1u << ixBit);
  Changed();
}

void TByteMatrix::Fill(uint8_t value) {
  std::fill(FByteMat.begin(), FByteMat.end(), value);
  Changed();
}

void TByteMatrix::MirrorColumns() {
  const size_t rows = size_t(FNrRows);
  // Swaps whole columns, each a contiguous run of NrOfRows bytes; with 5 columns, 1 swaps with 5
  // and 2 with 4, and column 3 stays.
  for (int32_t i = 0, j = FNrCols - 1; i < j; ++i, --j)
    std::swap_ranges(FByteMat.begin() + ptrdiff_t(size_t(i) * rows),
                     FByteMat.begin() + ptrdiff_t(size_t(i + 1) * rows),
                     FByteMat.begin() + ptrdiff_t(size_t(j) * rows));
  Changed();
}

void TByteMatrix::MirrorRows() {
  const size_t rows = size_t(FNrRows);
  // Reversing each column exchanges row iy with row NrOfRows + 1 - iy.
  for (size_t c = 0; c < size_t(FNrCols); ++c)
    std::reverse(FByteMat.begin() + ptrdiff_t(c * rows),
                 FByteMat.begin() + ptrdiff_t((c + 1) * rows));
  Changed();
}

void TByteMatrix::CombineWith(const TByteMatrix *SecondByteMatrix, TLogicOp Operation) {
  if (SecondByteMatrix == nullptr || SecondByteMatrix->FNrCols != FNrCols ||
      SecondByteMatrix->FNrRows != FNrRows)
    return;
  // Equal dimensions mean equal byte counts, so the whole table combines as one run.
  combineBytes(FByteMat.data(), SecondByteMatrix->FByteMat.data(), FByteMat.size(), Operation);
}

void TByteMatrix::Assign(const TPersistent *Source) {
  if (const auto *src = dynamic_cast<const TByteMatrix *>(Source)) {
    if (src != this) {
      FByteMat = src->FByteMat;
      FNrCols = src->FNrCols;
      FNrRows = src->FNrRows;
      // OnChange is copied too, so the target then notifies the same handler; no notification is
      // fired here.
      OnChange = src->OnChange;
    }
    return;
  }
  TComponent::Assign(Source);
}

void TByteMatrix::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TByteMatrix *>(Dest)) {
    d->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

} // namespace zyr
