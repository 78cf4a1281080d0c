// The string array's XML element, read from a text file.
#include "base/ZYR_dstruct_strarray.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  // An element may claim up to 2^22 cells without holding them, and each
  // such claim is allocated and cleared: at a few a second under the
  // sanitizers they would take the whole run. Inputs with a run of more
  // than three digits are left out (at most about 10^6 cells); the claims
  // beyond the cap are covered by the tests.
  size_t digits = 0;
  for (size_t i = 0; i < Size; ++i) {
    digits = Data[i] >= '0' && Data[i] <= '9' ? digits + 1 : 0;
    if (digits > 3)
      return 0;
  }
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
