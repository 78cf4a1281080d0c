// Colour triples (".cpc") of the 3D interpolation demonstration.
#include "fuzz/fuzz_support.h"
#include "meshview/mainfrm.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static fuzz::ScratchFile file("cpc_colors", ".cpc");
  int32_t taken = 0;
  try {
    ReadColorFile(file.Put(Data, Size), [&](int32_t Index, TColor) {
      if (Index != taken++ || Index > 2)
        std::abort(); // colours come once each, in order
    });
    if (taken != 3)
      std::abort(); // success means three colours
  } catch (const EInOutError &) {
    // a file without three numbers, as documented
  }
  return 0;
}
