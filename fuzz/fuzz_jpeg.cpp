// JPEG images loaded through the platform. The size is limited as a
// program that reads outside images would limit it (fuzz_jpeg_nolimit.cpp
// builds this target with no limit).
#include "fuzz/fuzz_support.h"
#include "platform/ZYP_Jpeg.h"

#ifndef ZYR_FUZZ_JPEG_MAX_PIXELS
#define ZYR_FUZZ_JPEG_MAX_PIXELS (int64_t(4096) * 4096)
#endif

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  auto s = fuzz::MemoryStream(Data, Size);
  TJPEGImage j;
  j.SetMaxPixels(ZYR_FUZZ_JPEG_MAX_PIXELS);
  try {
    j.LoadFromStream(*s);
  } catch (const EInvalidGraphic &) {
    // not a JPEG image, damaged, truncated or too large, as documented
  }
  return 0;
}
