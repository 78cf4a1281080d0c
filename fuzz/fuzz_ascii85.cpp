// ASCII85 decoding.
#include "base/ZYR_dstruct_checksum.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  auto s = fuzz::MemoryStream(Data, Size);
  // A fresh output stream for each input, so decoded bytes never carry over between runs.
  TMemoryStream out;
  (void)DecodeASCII85(*s, out);
  return 0;
}
