// The attribute scanner alone: the first line is the wanted name, the rest
// the attribute text.
#include "base/ZYR_streams.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  const auto parts = fuzz::SplitLines(Data, Size, 2);
  (void)ScanForXMLAttrib(parts[1], parts[0]);
  return 0;
}
