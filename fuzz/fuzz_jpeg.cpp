// JPEG images loaded through the platform. The size is limited as a
// program that reads outside images would limit it.
#include "fuzz/fuzz_support.h"
#include "platform/ZYP_Jpeg.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  auto s = fuzz::MemoryStream(Data, Size);
  TJPEGImage j;
  j.SetMaxPixels(int64_t(4096) * 4096);
  try {
    j.LoadFromStream(*s);
  } catch (const EInvalidGraphic &) {
    // not a JPEG image, damaged or too large, as documented
  }
  return 0;
}
