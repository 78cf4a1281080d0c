#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/ZYR_dstruct.h"

using namespace zyr;

namespace {
using Bytes = std::vector<uint8_t>;

Bytes drain(TFifo &f) {
  Bytes out;
  uint8_t b;
  while (f.GetByte(b))
    out.push_back(b);
  return out;
}

// Fetches every full block; Encode of no bytes only asks whether one is
// ready.
void fetchBlocks(TRLEncoder &e, Bytes &out) {
  Bytes block;
  while (e.Encode(Bytes(), 0)) {
    e.GetResult(block);
    out.insert(out.end(), block.begin(), block.begin() + e.BufLeng());
  }
}

// Calls Finish until it returns less than a block.
void finishAll(TRLEncoder &e, Bytes &out) {
  Bytes block;
  int32_t n;
  do {
    n = e.Finish(block);
    out.insert(out.end(), block.begin(), block.begin() + n);
  } while (n == e.BufLeng());
}

// Encodes in blocks of BufLeng bytes, fetching whenever a block is ready.
Bytes encodeAll(const Bytes &in, int32_t bufLeng) {
  TRLEncoder e(nullptr);
  e.SetBufLeng(bufLeng);
  Bytes out;
  for (size_t at = 0; at < in.size(); at += size_t(bufLeng)) {
    const size_t n = std::min(in.size() - at, size_t(bufLeng));
    e.Encode(in.data() + at, int32_t(n));
    fetchBlocks(e, out);
  }
  finishAll(e, out);
  return out;
}

Bytes decodeAll(const Bytes &in, int32_t bufLeng) {
  TRLEncoder e(nullptr);
  e.SetBufLeng(bufLeng);
  Bytes out;
  for (uint8_t b : in)
    if (e.Decode(b))
      fetchBlocks(e, out);
  finishAll(e, out); // the rest, without a triple
  return out;
}
} // namespace

TEST(Fifo, CapacityIsOneBelowSizeAndForceByteDropsTheOldest) {
  TFifo f(nullptr);
  EXPECT_EQ(f.Size(), 256);
  for (int i = 0; i < 255; ++i)
    ASSERT_TRUE(f.PutByte(uint8_t(i + 1)));
  EXPECT_EQ(f.CountBytes(), 255);
  EXPECT_FALSE(f.PutByte(99));
  EXPECT_FALSE(f.LoadBack(99));
  EXPECT_TRUE(f.ForceByte(200));
  EXPECT_EQ(f.CountBytes(), 255);
  uint8_t b = 0;
  ASSERT_TRUE(f.GetByte(b));
  EXPECT_EQ(b, 2);                // the second byte put
  EXPECT_FALSE(f.ForceByte(201)); // room again: nothing dropped
  const Bytes rest = drain(f);
  ASSERT_EQ(rest.size(), 255u);
  EXPECT_EQ(rest[253], 200);
  EXPECT_EQ(rest[254], 201);
  EXPECT_FALSE(f.GetByte(b));
}

TEST(Fifo, WrapsAroundTheRing) {
  TFifo f(nullptr);
  f.SetSize(5);
  Bytes expect;
  uint8_t next = 0, b;
  for (int round = 0; round < 7; ++round) { // positions pass the end several times
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(f.PutByte(next++));
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(f.GetByte(b));
      EXPECT_EQ(b, uint8_t(next - 3 + i));
    }
  }
  EXPECT_EQ(f.CountBytes(), 0);
}

TEST(Fifo, SizeOneHoldsNothing) {
  TFifo f(nullptr);
  f.SetSize(1);
  EXPECT_FALSE(f.PutByte(1));
  EXPECT_FALSE(f.ForceByte(1));
  EXPECT_FALSE(f.LoadBack(1));
  EXPECT_EQ(f.CountBytes(), 0);
  f.SetSize(0); // ignored
  f.SetSize(-3);
  EXPECT_EQ(f.Size(), 1);
}

TEST(Fifo, SenseByteAndLoadBack) {
  TFifo f(nullptr);
  f.PutByte(7);
  f.PutByte(8);
  uint8_t b = 0;
  EXPECT_TRUE(f.SenseByte(0, b));
  EXPECT_EQ(b, 7);
  EXPECT_TRUE(f.SenseByte(1, b));
  EXPECT_EQ(b, 8);
  EXPECT_FALSE(f.SenseByte(2, b));
  EXPECT_FALSE(f.SenseByte(-1, b));
  EXPECT_EQ(f.CountBytes(), 2);
  EXPECT_TRUE(f.LoadBack(9)); // the read position steps back over 0
  EXPECT_EQ(drain(f), (Bytes{9, 7, 8}));
  f.PutByte(1);
  f.Clear();
  EXPECT_EQ(f.CountBytes(), 0);
}

TEST(Fifo, ResizingKeepsTheQueuedBytesInOrder) {
  TFifo f(nullptr);
  f.SetSize(4);
  for (uint8_t b : {1, 2, 3})
    f.PutByte(b);
  uint8_t b;
  f.GetByte(b);
  f.PutByte(4); // the write position has wrapped
  f.SetSize(10);
  EXPECT_EQ(f.Size(), 10);
  EXPECT_EQ(drain(f), (Bytes{2, 3, 4}));
  for (uint8_t v : {1, 2, 3, 4, 5, 6})
    f.PutByte(v);
  f.SetSize(3); // holds two: the newest stay
  EXPECT_EQ(drain(f), (Bytes{5, 6}));
}

TEST(StringAccu, CountsDistinctStringsInOrderOfAppearance) {
  TStringAccu a(nullptr);
  for (const char *s : {"a", "b", "a", "A", ""})
    a.Add(s);
  ASSERT_EQ(a.Size(), 4);
  const char *strings[] = {"a", "b", "A", ""};
  const int counts[] = {2, 1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a.Elem(i + 1), strings[i]);
    EXPECT_EQ(a.Count(i + 1), counts[i]);
  }
  EXPECT_EQ(a.Elem(0), "");
  EXPECT_EQ(a.Count(5), 0);
  a.Clear();
  EXPECT_EQ(a.Size(), 0);
  a.Add("b");
  EXPECT_EQ(a.Count(1), 1);
}

TEST(RLEncoder, DocumentedEncodings) {
  struct Case {
    Bytes in, out;
  } cases[] = {
      {{1, 2, 2, 3, 3, 3}, {1, 2, 2, 165, 3, 3}},
      {Bytes(300, 0), {165, 255, 0, 165, 45, 0}},
      {{165}, {165, 1, 165}},
      {{165, 165, 7}, {165, 2, 165, 165, 1, 7}},
      {Bytes(255, 9), {165, 255, 9, 165, 0, 9}}, // nothing pending: an empty triple
      {{}, {165, 0, 0}},
  };
  for (const Case &c : cases) {
    TRLEncoder e(nullptr);
    Bytes out(2, 77);
    e.Encode(c.in, int32_t(c.in.size()));
    const int32_t n = e.Finish(out);
    ASSERT_EQ(n, int32_t(c.out.size()));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + n), c.out);
  }
}

TEST(RLEncoder, DecodesTriplesAndLiterals) {
  TRLEncoder e(nullptr);
  for (uint8_t b : {165, 1, 165, 4, 165, 0, 7, 165, 3, 2})
    EXPECT_FALSE(e.Decode(b));
  Bytes out;
  // 165 from its triple, 4, nothing from 165 0 7, three 2s; Finish hands
  // them out without a triple of its own.
  const int32_t n = e.Finish(out);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + n), (Bytes{165, 4, 2, 2, 2}));
  EXPECT_EQ(e.Finish(out), 0);
  e.Reset(); // encoding again
  e.Encode(Bytes{1}, 1);
  EXPECT_EQ(e.Finish(out), 3);
}

TEST(RLEncoder, BlocksComeOutWhenBufLengIsReached) {
  TRLEncoder e(nullptr);
  e.SetBufLeng(4);
  EXPECT_EQ(e.BufLeng(), 4);
  Bytes out;
  EXPECT_FALSE(e.Encode(Bytes{1, 2, 3}, 3)); // 1, 2 written, 3 pending
  e.GetResult(out);                          // not a block yet: nothing
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(e.Encode(Bytes{4, 5, 6, 7}, 4));
  e.GetResult(out);
  EXPECT_EQ(out, (Bytes{1, 2, 3, 4})); // 5, 6 stay buffered, 7 pending
  EXPECT_EQ(e.Finish(out), 4);
  EXPECT_EQ(out, (Bytes{5, 6, 165, 1}));
  EXPECT_EQ(e.Finish(out), 1); // only the rest: no further triple
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(e.Finish(out), 0);
  EXPECT_FALSE(e.Encode(Bytes{9, 9}, 1)); // NumBytes counts
  EXPECT_EQ(e.Finish(out), 3);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{165, 1, 9}));
  EXPECT_FALSE(e.Encode(Bytes{9}, 50)); // never beyond the buffer
  EXPECT_EQ(e.Finish(out), 3);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{165, 1, 9}));
  e.SetBufLeng(0); // ignored
  EXPECT_EQ(e.BufLeng(), 4);
}

// 4 KB of triples decode to a megabyte, handed out one byte at a time: the
// buffer once moved all that was left for every byte fetched.
TEST(RLEncoder, LongOutputInSmallBlocks) {
  Bytes in;
  for (int i = 0; i < 4096; ++i) {
    const Bytes triple{165, 255, uint8_t(i)};
    in.insert(in.end(), triple.begin(), triple.end());
  }
  for (const int32_t bufLeng : {1, 3}) {
    SCOPED_TRACE(bufLeng);
    const Bytes out = decodeAll(in, bufLeng);
    ASSERT_EQ(out.size(), size_t(4096) * 255);
    for (size_t i = 0; i < out.size(); i += 997)
      ASSERT_EQ(out[i], uint8_t(i / 255)) << i;
  }
}

TEST(RLEncoder, RandomDataRoundTrips) {
  RandSeed = 4711;
  for (int32_t bufLeng : {1, 16, 256}) {
    Bytes data;
    for (int i = 0; i < 5000; ++i) {
      const uint8_t b = Random(4) == 0 ? 165 : uint8_t(Random(3));
      const int run = Random(10) == 0 ? Random(600) : 1 + Random(3);
      data.insert(data.end(), size_t(run), b);
    }
    const Bytes coded = encodeAll(data, bufLeng);
    EXPECT_LT(coded.size(), data.size());
    EXPECT_EQ(decodeAll(coded, bufLeng), data) << "BufLeng " << bufLeng;
  }
}

TEST(RLEncoder, LateFetchingLosesNothing) {
  // Far more than 4 x BufLeng bytes encoded and decoded before fetching.
  TRLEncoder e(nullptr);
  e.SetBufLeng(8);
  Bytes data;
  for (int i = 0; i < 1000; ++i)
    data.push_back(uint8_t(i % 7 == 0 ? 165 : i));
  EXPECT_TRUE(e.Encode(data, int32_t(data.size())));
  Bytes coded;
  fetchBlocks(e, coded);
  finishAll(e, coded);

  e.Reset();
  for (uint8_t b : coded)
    e.Decode(b);
  Bytes back;
  fetchBlocks(e, back);
  finishAll(e, back);
  EXPECT_EQ(back, data);
}

// Fetching and encoding alternate while a large block is buffered: the
// fetched front of the output is dropped now and then, and every byte still
// comes out once, in order; Reset drops what was not fetched.
TEST(RLEncoder, FetchingInterleavedWithEncodingKeepsTheOrder) {
  TRLEncoder e(nullptr);
  e.SetBufLeng(100);
  Bytes data;
  for (int i = 0; i < 20000; ++i)
    data.push_back(uint8_t(i % 11 == 0 ? 165 : (i * 7) % 251));
  Bytes coded, block;
  size_t at = 0;
  for (size_t chunk : {size_t(12000), size_t(1), size_t(3000), size_t(4999)}) {
    e.Encode(data.data() + at, int32_t(chunk));
    at += chunk;
    for (int k = 0; k < 37; ++k) { // some blocks only: the rest waits
      e.GetResult(block);
      if (block.empty())
        break;
      coded.insert(coded.end(), block.begin(), block.begin() + e.BufLeng());
      block.clear();
    }
  }
  fetchBlocks(e, coded);
  finishAll(e, coded);
  EXPECT_EQ(decodeAll(coded, 64), data);

  e.Reset();
  e.Encode(data, 5000);
  e.GetResult(block);
  e.Reset();
  e.Encode(Bytes{1}, 1);
  EXPECT_EQ(e.Finish(block), 3);
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 3), (Bytes{165, 1, 1}));
}
