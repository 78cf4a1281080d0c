// The string array's XML element, read from a text file.
#include "base/ZYR_dstruct_strarray.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  // Every input reaches the reader, size claims included: an element may
  // claim up to 2^22 cells without holding them (MaxXMLClaimCells), and the
  // fuzzer's memory limit bounds what it takes.
  static fuzz::ScratchFile file("strarray_xml");
  fuzz::WithTextFile(file, Data, Size, [](TextFile &f) {
    TStringArray a(nullptr);
    while (a.ReadFromOpenXMLFile(f, "")) {
      // What was read must be usable as any array is.
      for (int32_t r = 1; r <= std::min(a.NrOfRows(), 50); ++r)
        for (int32_t c = 0; c <= std::min(a.NrOfColumns(), 50); ++c)
          (void)a.GetString(c, r);
      a.GarbageCollection();
    }
  });
  return 0;
}
