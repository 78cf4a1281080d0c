// Run-length decoding, byte by byte, with the output fetched in blocks.
// The first byte sets the block length.
#include "base/ZYR_dstruct_fifo.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size == 0)
    return 0;
  TRLEncoder rle(nullptr);
  rle.SetBufLeng(1 + Data[0] % 64);
  std::vector<uint8_t> out;
  // Fetching only every other time lets the output pile up too.
  for (size_t i = 1; i < Size; ++i)
    if (rle.Decode(Data[i]) && i % 2 == 0)
      rle.GetResult(out);
  while (rle.Finish(out) == rle.BufLeng()) {
  }
  return 0;
}
