// The bit field TBitFld (bits 0..Size, used to mark selected items) and the
// byte matrix TByteMatrix (the contour plot's mask grid), with the logic
// operations that combine two of them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ZYR_dstruct_error.h"
#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"

namespace zyr {

// Applied to each byte a of the receiver with the byte b of the second
// operand: a and b, a or b, a xor b, a and not b, a or not b, a xor not b.
enum TLogicOp : uint8_t { loAND, loOR, loXOR, loANDNot, loORNot, loXORNot };

// The bits 0..Size (Size + 1 of them). Bit ix is bit ix mod 8 (least
// significant first) of byte ix div 8; the array holds Size div 8 + 2 bytes.
// The bits above Size are spare: no query looks at them, but Invert,
// CombineWith and RandomFill may set them, and they become ordinary bits
// when Size grows. Indices outside 0..Size read as false and are ignored by
// the setters.
class ZYRCORE_EXPORT TBitFld : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, Size, 1000)

public:
  explicit TBitFld(TComponent *AOwner);
  ~TBitFld() override;

  void Assign(const TPersistent *Source) override;

  int32_t Size() const { return FSize; }
  // size > 0 and new: resizes keeping the bytes, new bytes 0; else nothing.
  void SetSize(int32_t size);

  bool Bit(int32_t ix) const { return GetBit(ix); }
  bool GetBit(int32_t ix) const {
    return ix >= 0 && ix <= FSize && (FBitArray[size_t(ix) >> 3] >> (ix & 7) & 1) != 0;
  }
  void SetBit(int32_t ix, bool value);
  void ToggleBit(int32_t ix);
  void Clear();
  // Flips the bits 0..Size (whole bytes: spare bits of the last used byte
  // flip too).
  void Invert();
  int32_t CountTrueBits() const;
  // Lowest set bit; -1 if none.
  int32_t FirstTrueBit() const;
  // The indices 0..Size, ascending, whose bit equals State.
  void MakeListOfBits(TIntArray &BitList, bool State) const;
  // Only when both fields have the same Size; nullptr does nothing.
  void CombineWith(const TBitFld *SecondBArray, TLogicOp Operation);
  // Sets Percent % of Size bits (rounded, halves to even) at random
  // positions and clears the others; Percent is clamped to 0..100, NaN is 0.
  void RandomFill(double Percent);
  // Sets NBits (clamped to 0..Size) bits at random positions.
  void RandomFill(int32_t NBits);
  // The random fill itself: exactly n (0..Size) of the bits 0..Size set,
  // drawn from the platform's shared generator.
  void SetRandBitsIntern(int32_t n);
  // Same Size and bytes as Source; nullptr does nothing.
  void Clone(const TBitFld *Source);

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  int32_t FSize = 1000;
  std::vector<uint8_t> FBitArray;
};

// A matrix of bytes, columns 1..NrOfColumns by rows 1..NrOfRows, bits 0..7
// of each element addressable. Stored column by column in one block, so
// that element access is a multiplication and an add. Indices out of range
// read as 0 (or false) and are ignored by the setters.
class ZYRCORE_EXPORT TByteMatrix : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, NrOfColumns, 1)
  ZYR_PROP_DEF(INT, NrOfRows, 1)

public:
  explicit TByteMatrix(TComponent *AOwner);
  ~TByteMatrix() override;

  void Assign(const TPersistent *Source) override;

  int32_t NrOfColumns() const { return FNrCols; }
  // A value below 1 is taken as 1; the rows stay.
  void SetNrOfColumns(int32_t n);
  int32_t NrOfRows() const { return FNrRows; }
  void SetNrOfRows(int32_t n);
  // False, changing nothing, when both equal the current dimensions or
  // either is below 1; otherwise keeps the overlapping elements, fills new
  // ones with 0, fires OnChange and returns true. EZYRDStructError "not
  // enough memory on heap" when the elements cannot be allocated.
  bool Resize(int32_t NrColumns, int32_t NrRows);

  uint8_t Byte(int32_t ix, int32_t iy) const { return GetByte(ix, iy); }
  uint8_t GetByte(int32_t ix, int32_t iy) const {
    return inRange(ix, iy) ? FByteMat[index(ix, iy)] : 0;
  }
  void SetByte(int32_t ix, int32_t iy, uint8_t value);
  bool Bit(int32_t ix, int32_t iy, int32_t ixBit) const { return GetBit(ix, iy, ixBit); }
  bool GetBit(int32_t ix, int32_t iy, int32_t ixBit) const {
    return ixBit >= 0 && ixBit <= 7 && (GetByte(ix, iy) >> ixBit & 1) != 0;
  }
  void SetBit(int32_t ix, int32_t iy, int32_t ixBit, bool value);
  void ToggleBit(int32_t col, int32_t row, int32_t ixBit);
  void Fill(uint8_t value);
  // Column i exchanges with column NrOfColumns + 1 - i; OnChange.
  void MirrorColumns();
  void MirrorRows();
  // Only when both have the same dimensions; fires no OnChange.
  void CombineWith(const TByteMatrix *SecondByteMatrix, TLogicOp Operation);
  void Changed();

  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  bool inRange(int32_t ix, int32_t iy) const {
    return ix >= 1 && ix <= FNrCols && iy >= 1 && iy <= FNrRows;
  }
  size_t index(int32_t ix, int32_t iy) const {
    return size_t(ix - 1) * size_t(FNrRows) + size_t(iy - 1);
  }

  int32_t FNrCols = 1;
  int32_t FNrRows = 1;
  std::vector<uint8_t> FByteMat; // FNrCols x FNrRows, column by column
};

} // namespace zyr
