/*
 * Tests TBitFld, a bit field addressed 0..Size inclusive, and TByteMatrix, a 1-based column/row
 * grid of bytes. Both ignore out-of-range writes, read out-of-range positions as false or 0, and
 * combine element by element with another object of the same shape through the six TLogicOp
 * operations. Results are checked against applyOp, a plain byte reference. Random fills depend on
 * the global RandSeed, so each test sets it first to get repeatable bits. The matrix tests count
 * OnChange calls to show which operations report a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/ZYR_dstruct.h"

using namespace zyr;

namespace {
// Every operation, so each combine test covers all six.
const TLogicOp kOps[] = {loAND, loOR, loXOR, loANDNot, loORNot, loXORNot};

// Reference result on whole bytes. For single bits the caller keeps only bit 0 of the result,
// since ~b also sets the upper bits.
uint8_t applyOp(uint8_t a, uint8_t b, TLogicOp op) {
  switch (op) {
  case loAND: return uint8_t(a & b);
  case loOR: return uint8_t(a | b);
  case loXOR: return uint8_t(a ^ b);
  case loANDNot: return uint8_t(a & ~b);
  case loORNot: return uint8_t(a | ~b);
  case loXORNot: return uint8_t(a ^ ~b);
  }
  // Any value other than the six listed gives 0.
  return 0;
}
} // namespace

// ---- TBitFld ----------------------------------------------------------------------

TEST(BitFld, HoldsBitsZeroToSize) {
  // The default size of 1000 holds bits 0..1000, which is 1001 bits.
  TBitFld f(nullptr);
  EXPECT_EQ(f.Size(), 1000);
  EXPECT_EQ(f.CountTrueBits(), 0);
  EXPECT_EQ(f.FirstTrueBit(), -1);
  f.SetBit(1000, true);
  EXPECT_TRUE(f.Bit(1000));
  f.SetBit(1001, true);
  // Writes outside 0..Size are dropped, and reads there give false.
  f.SetBit(-1, true);
  EXPECT_FALSE(f.GetBit(1001));
  EXPECT_FALSE(f.GetBit(-1));
  EXPECT_EQ(f.CountTrueBits(), 1);
  EXPECT_EQ(f.FirstTrueBit(), 1000);
  f.SetBit(17, true);
  EXPECT_EQ(f.FirstTrueBit(), 17);
  f.ToggleBit(17);
  f.ToggleBit(3);
  f.ToggleBit(1001); // ignored
  EXPECT_FALSE(f.GetBit(17));
  EXPECT_TRUE(f.GetBit(3));
  EXPECT_EQ(f.CountTrueBits(), 2);
  f.SetBit(3, false);
  EXPECT_FALSE(f.GetBit(3));
  f.Clear();
  EXPECT_EQ(f.CountTrueBits(), 0);
}

TEST(BitFld, SizeIgnoresNonPositiveAndKeepsBits) {
  TBitFld f(nullptr);
  f.SetBit(5, true);
  // Zero and negative sizes are ignored. A positive size keeps the bits that still fit.
  f.SetSize(0);
  f.SetSize(-7);
  EXPECT_EQ(f.Size(), 1000);
  f.SetSize(10);
  EXPECT_EQ(f.Size(), 10);
  EXPECT_TRUE(f.GetBit(5));
  EXPECT_FALSE(f.GetBit(11));
  f.SetSize(5000);
  EXPECT_TRUE(f.GetBit(5));
  EXPECT_EQ(f.CountTrueBits(), 1);
}

TEST(BitFld, InvertFlipsAllBitsAndSpareBitsAppearWhenGrowing) {
  TBitFld f(nullptr);
  // Invert flips whole bytes. The last used byte 125 holds bits 1000..1007, so 1001..1007 become
  // set beyond the field.
  f.Invert();
  EXPECT_EQ(f.CountTrueBits(), 1001);
  EXPECT_EQ(f.FirstTrueBit(), 0);
  f.SetSize(1003);
  // Bits 1001..1003 come from the spare bits of byte 125.
  EXPECT_EQ(f.CountTrueBits(), 1004);
  EXPECT_TRUE(f.GetBit(1003));
  f.SetSize(1010); // bits 1004..1007 too; byte 126 was never inverted
  EXPECT_EQ(f.CountTrueBits(), 1008);
  EXPECT_FALSE(f.GetBit(1008));
}

TEST(BitFld, CountAndFirstIgnoreSpareBits) {
  TBitFld f(nullptr);
  f.SetSize(12); // bits 0..12, bytes 0..1 used, bits 13..15 spare
  f.Invert();
  f.Invert();
  f.SetBit(12, true);
  f.Invert(); // 0..11 set, 12 clear, spare 13..15 set
  EXPECT_EQ(f.CountTrueBits(), 12);
  for (int i = 0; i <= 11; ++i)
    f.SetBit(i, false);
  EXPECT_EQ(f.CountTrueBits(), 0);
  EXPECT_EQ(f.FirstTrueBit(), -1); // the spare bits are not found
}

TEST(BitFld, MakeListOfBits) {
  TBitFld f(nullptr);
  TIntArray list;
  // With false the list holds the clear bits, here all 1001 indices.
  f.MakeListOfBits(list, false);
  ASSERT_EQ(list.size(), 1001u);
  EXPECT_EQ(list.front(), 0);
  EXPECT_EQ(list.back(), 1000);
  f.SetSize(20);
  for (int i : {0, 7, 8, 20})
    f.SetBit(i, true);
  f.MakeListOfBits(list, true);
  EXPECT_EQ(list, (TIntArray{0, 7, 8, 20}));
  f.MakeListOfBits(list, false);
  // Size 20 gives 21 bits, minus 4 set, which leaves 17. The list is replaced, not appended to.
  EXPECT_EQ(list.size(), 17u);
}

TEST(BitFld, RandomFill) {
  RandSeed = 99;
  struct Case {
    int32_t size;
    double percent;
    int32_t expect;
  } byPercent[] = {{10, 100.0, 10},
                   {10, 0.0, 0},
                   {10, -5.0, 0},
                   {10, 250.0, 10},
                   {10, std::numeric_limits<double>::quiet_NaN(), 0},
                   {1000, 25.0, 250},
                   {1000, 75.0, 750},
                   {10, 25.0, 2}, // 2.5 rounds to even
                   {10, 15.0, 2},
                   {10, 45.0, 4}};
  for (const Case &c : byPercent) {
    TBitFld f(nullptr);
    f.SetSize(c.size);
    f.SetBit(0, true);
    f.RandomFill(c.percent);
    EXPECT_EQ(f.CountTrueBits(), c.expect) << c.size << " " << c.percent;
  }
  struct NCase {
    int32_t size, n, expect;
  } byCount[] = {{10, 1000, 10}, {10, -3, 0}, {10, 6, 6}, {1000, 1, 1}, {1000, 999, 999}};
  for (const NCase &c : byCount) {
    TBitFld f(nullptr);
    f.SetSize(c.size);
    f.RandomFill(c.n);
    EXPECT_EQ(f.CountTrueBits(), c.expect) << c.size << " " << c.n;
  }
}

TEST(BitFld, RandomFillSpreadsOverTheField) {
  RandSeed = 7;
  TBitFld f(nullptr);
  f.SetSize(10000);
  f.RandomFill(int32_t(2000));
  TIntArray list;
  f.MakeListOfBits(list, true);
  int low = 0;
  for (int ix : list)
    low += ix < 5000;
  // About half of the 2000 bits should lie below 5000, within 150.
  EXPECT_NEAR(low, 1000, 150);
  // The same seed draws the same bits.
  TBitFld g(nullptr);
  g.SetSize(10000);
  RandSeed = 7;
  g.RandomFill(int32_t(2000));
  TIntArray list2;
  g.MakeListOfBits(list2, true);
  EXPECT_EQ(list, list2);
}

TEST(BitFld, CombineWithEachOperation) {
  RandSeed = 3;
  TBitFld a(nullptr), b(nullptr);
  a.SetSize(77);
  b.SetSize(77);
  a.RandomFill(50.0);
  b.RandomFill(30.0);
  for (TLogicOp op : kOps) {
    TBitFld r(nullptr);
    // Each result starts as a copy of a and is compared bit by bit over 0..77.
    r.Clone(&a);
    r.CombineWith(&b, op);
    for (int i = 0; i <= 77; ++i) {
      const bool expect = applyOp(a.GetBit(i), b.GetBit(i), op) & 1;
      ASSERT_EQ(r.GetBit(i), expect) << "op " << int(op) << " bit " << i;
    }
  }
  TBitFld other(nullptr);
  other.SetSize(78);
  other.Invert();
  TBitFld r(nullptr);
  r.Clone(&a);
  // A field of another size and a null pointer both leave r unchanged.
  r.CombineWith(&other, loOR); // different Size: nothing
  r.CombineWith(nullptr, loOR);
  TIntArray la, lr;
  a.MakeListOfBits(la, true);
  r.MakeListOfBits(lr, true);
  EXPECT_EQ(la, lr);
}

TEST(BitFld, CloneAndAssign) {
  TBitFld a(nullptr);
  a.SetSize(40);
  a.SetBit(39, true);
  a.SetBit(2, true);
  TBitFld b(nullptr);
  b.Clone(&a);
  EXPECT_EQ(b.Size(), 40);
  EXPECT_TRUE(b.GetBit(39));
  EXPECT_EQ(b.CountTrueBits(), 2);
  // Clone from null keeps the present content.
  b.Clone(nullptr);
  EXPECT_EQ(b.Size(), 40);

  TBitFld c(nullptr);
  c.Assign(&a);
  EXPECT_EQ(c.Size(), 40);
  EXPECT_TRUE(c.GetBit(2));
  TByteMatrix m(nullptr);
  // Assign accepts only a TBitFld. A TByteMatrix throws EConvertError.
  EXPECT_THROW(c.Assign(&m), EConvertError);
}

// ---- TByteMatrix ------------------------------------------------------------------

TEST(ByteMatrix, NewMatrixAndResize) {
  TByteMatrix m(nullptr);
  int changes = 0;
  // Each SetByte and each Resize that changes the shape fires one event.
  m.OnChange = [&](TObject *) { ++changes; };
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 1);
  m.SetByte(1, 1, 42);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(m.Resize(3, 4));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(m.NrOfColumns(), 3);
  EXPECT_EQ(m.NrOfRows(), 4);
  EXPECT_EQ(m.Byte(1, 1), 42);
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 4; ++r)
      EXPECT_EQ(m.Byte(c, r), c == 1 && r == 1 ? 42 : 0) << c << "," << r;
  // Resize returns false and fires nothing for the same shape or a non-positive size.
  EXPECT_FALSE(m.Resize(3, 4));
  EXPECT_FALSE(m.Resize(0, 4));
  EXPECT_FALSE(m.Resize(3, -1));
  EXPECT_EQ(changes, 2);
  // The setters, unlike Resize, clamp a non-positive count to 1.
  m.SetNrOfColumns(0);
  EXPECT_EQ(m.NrOfColumns(), 1);
  EXPECT_EQ(m.NrOfRows(), 4);
  m.SetNrOfRows(-5);
  EXPECT_EQ(m.NrOfRows(), 1);
  EXPECT_EQ(m.Byte(1, 1), 42);
}

TEST(ByteMatrix, ResizeKeepsTheOverlap) {
  TByteMatrix m(nullptr);
  m.Resize(4, 5);
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 5; ++r)
      m.SetByte(c, r, uint8_t(c * 10 + r));
  // Cells in the overlap keep their value, and new cells start at 0.
  m.Resize(6, 3); // more columns, fewer rows
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 3; ++r)
      EXPECT_EQ(m.Byte(c, r), c <= 4 ? c * 10 + r : 0) << c << "," << r;
  m.Resize(2, 7); // fewer columns, more rows
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 7; ++r)
      EXPECT_EQ(m.Byte(c, r), r <= 3 ? c * 10 + r : 0) << c << "," << r;
}

TEST(ByteMatrix, OutOfRangeAndBits) {
  TByteMatrix m(nullptr);
  m.Resize(2, 2);
  int changes = 0;
  m.OnChange = [&](TObject *) { ++changes; };
  // Column and row 0, indices past the shape and bit numbers outside 0..7 are all ignored without
  // an event.
  m.SetByte(0, 1, 5);
  m.SetByte(3, 1, 5);
  m.SetByte(1, 3, 5);
  m.SetBit(1, 1, 8, true);
  m.SetBit(1, 1, -1, true);
  m.SetBit(0, 1, 0, true);
  m.ToggleBit(1, 1, 8);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(m.Byte(0, 0), 0);
  EXPECT_FALSE(m.GetBit(1, 1, 8));
  EXPECT_FALSE(m.Bit(5, 5, 0));

  for (int bit = 0; bit < 8; ++bit) {
    m.SetByte(2, 1, 0);
    m.SetBit(2, 1, bit, true);
    EXPECT_EQ(m.Byte(2, 1), 1 << bit);
    EXPECT_TRUE(m.Bit(2, 1, bit));
    m.SetBit(2, 1, bit, false);
    EXPECT_EQ(m.Byte(2, 1), 0);
  }
  m.SetByte(1, 2, 0xA5);
  // 0xA5 has bit 3 (0x08) clear, so toggling gives 0xAD, and toggling again restores 0xA5.
  m.ToggleBit(1, 2, 3);
  EXPECT_EQ(m.Byte(1, 2), 0xAD);
  m.ToggleBit(1, 2, 3);
  EXPECT_EQ(m.Byte(1, 2), 0xA5);
  m.Fill(7);
  EXPECT_EQ(m.Byte(2, 2), 7);
  EXPECT_EQ(m.Byte(1, 1), 7);
}

TEST(ByteMatrix, Mirroring) {
  TByteMatrix m(nullptr);
  m.Resize(1, 3);
  for (int r = 1; r <= 3; ++r)
    m.SetByte(1, r, uint8_t(r));
  int changes = 0;
  m.OnChange = [&](TObject *) { ++changes; };
  m.MirrorRows();
  EXPECT_EQ(m.Byte(1, 1), 3);
  EXPECT_EQ(m.Byte(1, 2), 2);
  EXPECT_EQ(m.Byte(1, 3), 1);
  m.MirrorColumns(); // one column: unchanged, still an event
  EXPECT_EQ(m.Byte(1, 1), 3);
  EXPECT_EQ(changes, 2);

  m.Resize(4, 2);
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 2; ++r)
      m.SetByte(c, r, uint8_t(c * 10 + r));
  m.MirrorColumns();
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 2; ++r)
      EXPECT_EQ(m.Byte(c, r), (5 - c) * 10 + r);
  // Column 5 is new and holds 0. Mirroring swaps it with column 1: column 5 gets (5 − 1) × 10 + 1
  // = 41, and column 1 gets 0.
  m.Resize(5, 2); // odd count: the middle column stays
  m.SetByte(3, 1, 99);
  m.MirrorColumns();
  EXPECT_EQ(m.Byte(3, 1), 99);
  EXPECT_EQ(m.Byte(5, 1), 41);
  EXPECT_EQ(m.Byte(1, 1), 0);
}

TEST(ByteMatrix, CombineWithEachOperation) {
  TByteMatrix a(nullptr), b(nullptr);
  a.Resize(3, 2);
  b.Resize(3, 2);
  const uint8_t va[] = {0x00, 0xFF, 0xA5, 0x3C, 0x0F, 0x81};
  const uint8_t vb[] = {0xFF, 0x0F, 0x5A, 0x3C, 0x00, 0x18};
  for (int i = 0; i < 6; ++i) {
    // Element i goes to column i / 2 + 1, row i % 2 + 1.
    a.SetByte(i / 2 + 1, i % 2 + 1, va[i]);
    b.SetByte(i / 2 + 1, i % 2 + 1, vb[i]);
  }
  for (TLogicOp op : kOps) {
    TByteMatrix r(nullptr);
    r.Assign(&a);
    int changes = 0;
    r.OnChange = [&](TObject *) { ++changes; };
    r.CombineWith(&b, op);
    // CombineWith changes the bytes without firing OnChange.
    EXPECT_EQ(changes, 0);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(r.Byte(i / 2 + 1, i % 2 + 1), applyOp(va[i], vb[i], op))
          << "op " << int(op) << " element " << i;
  }
  // loANDNot clears every bit that is set in the second matrix.
  TByteMatrix r(nullptr);
  r.Assign(&a);
  r.CombineWith(&b, loANDNot);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(r.Byte(i / 2 + 1, i % 2 + 1) & vb[i], 0);

  TByteMatrix other(nullptr);
  // Six cells in both, but a 2 × 3 shape against 3 × 2 is refused. The shape must match, not just
  // the count.
  other.Resize(2, 3); // same count, other shape: nothing
  other.Fill(0xFF);
  r.Assign(&a);
  r.CombineWith(&other, loOR);
  r.CombineWith(nullptr, loOR);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(r.Byte(i / 2 + 1, i % 2 + 1), va[i]);
}

TEST(ByteMatrix, AssignCopiesDimensionsElementsAndHandler) {
  TByteMatrix a(nullptr);
  a.Resize(2, 3);
  a.SetByte(2, 3, 9);
  int changes = 0;
  a.OnChange = [&](TObject *) { ++changes; };
  TByteMatrix b(nullptr);
  // Assign copies the shape, the bytes and the OnChange handler.
  b.Assign(&a);
  EXPECT_EQ(changes, 0); // no event from Assign
  EXPECT_EQ(b.NrOfColumns(), 2);
  EXPECT_EQ(b.NrOfRows(), 3);
  EXPECT_EQ(b.Byte(2, 3), 9);
  b.SetByte(1, 1, 1); // the copied handler
  EXPECT_EQ(changes, 1);
  TBitFld f(nullptr);
  // Assign from a TBitFld throws EConvertError.
  EXPECT_THROW(b.Assign(&f), EConvertError);
}
