// The colour array's text format, read with and without adjusting the size.
#include "base/ZYR_zyrcolors.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static fuzz::ScratchFile file("colorarray");
  const std::string &name = file.Put(Data, Size);
  for (const bool adjust : {false, true}) {
    TColorArray a(nullptr);
    (void)a.LoadFromFile(name, adjust);
    (void)a.ColorElem(a.Size());
  }
  return 0;
}
