// Element access of the byte matrix (the contour plot's mask) and the
// throughput of the checksums.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/ZYR_dstruct.h"

using namespace zyr;

namespace {

constexpr int32_t kSide = 1000;

// Reads every element of a 1000 x 1000 mask, rows inner (as a column of the
// contour grid is walked) or columns inner.
void ByteMatrixRead(benchmark::State &state) {
  const bool rowsInner = state.range(0) != 0;
  TByteMatrix m(nullptr);
  m.Resize(kSide, kSide);
  for (int32_t c = 1; c <= kSide; c += 3)
    m.SetByte(c, c, 1);
  for (auto _ : state) {
    uint32_t sum = 0;
    for (int32_t a = 1; a <= kSide; ++a)
      for (int32_t b = 1; b <= kSide; ++b)
        sum += rowsInner ? m.GetByte(a, b) : m.GetByte(b, a);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kSide) * kSide);
}
BENCHMARK(ByteMatrixRead)->Arg(1)->Arg(0)->ArgName("rowsInner");

void ByteMatrixWrite(benchmark::State &state) {
  TByteMatrix m(nullptr);
  m.Resize(kSide, kSide);
  for (auto _ : state) {
    for (int32_t c = 1; c <= kSide; ++c)
      for (int32_t r = 1; r <= kSide; ++r)
        m.SetByte(c, r, uint8_t(c + r));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kSide) * kSide);
}
BENCHMARK(ByteMatrixWrite);

void ByteMatrixCombine(benchmark::State &state) {
  TByteMatrix a(nullptr), b(nullptr);
  a.Resize(kSide, kSide);
  b.Resize(kSide, kSide);
  b.Fill(0x0F);
  for (auto _ : state) {
    a.CombineWith(&b, loXOR);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kSide) * kSide);
}
BENCHMARK(ByteMatrixCombine);

std::vector<uint8_t> megabyte() {
  std::vector<uint8_t> d(1 << 20);
  RandSeed = 1;
  for (uint8_t &b : d)
    b = uint8_t(Random(256));
  return d;
}

void CRC32(benchmark::State &state) {
  const std::vector<uint8_t> d = megabyte();
  for (auto _ : state)
    benchmark::DoNotOptimize(CRC32ofBuffer(d, int32_t(d.size())));
  state.SetBytesProcessed(state.iterations() * int64_t(d.size()));
}
BENCHMARK(CRC32);

void CRC16(benchmark::State &state) {
  const std::vector<uint8_t> d = megabyte();
  for (auto _ : state)
    benchmark::DoNotOptimize(CRC16ofBuffer(d, int32_t(d.size()), crcCCITT));
  state.SetBytesProcessed(state.iterations() * int64_t(d.size()));
}
BENCHMARK(CRC16);

void SHA1(benchmark::State &state) {
  const std::vector<uint8_t> d = megabyte();
  TMemoryStream s;
  s.WriteBuffer(d.data(), int64_t(d.size()));
  for (auto _ : state) {
    s.SetPosition(0);
    benchmark::DoNotOptimize(SHA1FromStream(s));
  }
  state.SetBytesProcessed(state.iterations() * int64_t(d.size()));
}
BENCHMARK(SHA1);

void ASCII85Encode(benchmark::State &state) {
  const std::vector<uint8_t> d = megabyte();
  TMemoryStream src, dst;
  src.WriteBuffer(d.data(), int64_t(d.size()));
  for (auto _ : state) {
    src.SetPosition(0);
    dst.Clear();
    EncodeASCII85(src, dst);
  }
  state.SetBytesProcessed(state.iterations() * int64_t(d.size()));
}
BENCHMARK(ASCII85Encode);

// Run-length encoding of random runs fetched in 256-byte blocks: encoded
// in one call and then fetched (oneBlock 1), or encoded 256 bytes at a time
// and fetched as the blocks come (oneBlock 0). Both cost linear time: the
// one-block case at twice the size takes twice as long.
void RLEncodeFetch(benchmark::State &state) {
  const bool oneBlock = state.range(0) != 0;
  std::vector<uint8_t> d(size_t(state.range(1)));
  RandSeed = 2;
  for (size_t i = 0; i < d.size();) {
    const size_t run = 1 + size_t(Random(4)), b = size_t(Random(256));
    for (size_t k = 0; k < run && i < d.size(); ++k)
      d[i++] = uint8_t(b);
  }
  std::vector<uint8_t> out;
  for (auto _ : state) {
    TRLEncoder e(nullptr);
    size_t total = 0;
    const size_t step = oneBlock ? d.size() : 256;
    for (size_t at = 0; at < d.size(); at += step) {
      e.Encode(d.data() + at, int32_t(std::min(step, d.size() - at)));
      while (e.Encode(nullptr, 0)) {
        e.GetResult(out);
        total += out.size();
      }
    }
    int32_t n;
    while ((n = e.Finish(out)) == e.BufLeng())
      total += size_t(n);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * int64_t(d.size()));
}
BENCHMARK(RLEncodeFetch)
    ->Args({1, 1600000})
    ->Args({1, 3200000})
    ->Args({0, 3200000})
    ->ArgNames({"oneBlock", "bytes"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
