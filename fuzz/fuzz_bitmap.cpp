// BMP and PNG images loaded through the platform's bitmap.
#include "fuzz/fuzz_support.h"
#include "platform/ZYP_Graphics.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  auto s = fuzz::MemoryStream(Data, Size);
  TBitmap b;
  try {
    b.LoadFromStream(*s);
  } catch (const EInvalidGraphic &) {
    // not an image, or a damaged one, as documented
  }
  return 0;
}
