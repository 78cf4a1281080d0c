// JPEG images loaded through the platform with no pixel limit (MaxPixels
// 0), as a program that trusts its images loads them: the decoder must
// still take no more memory than the file bears out, and refuse what it
// cannot decode.
#include "fuzz/fuzz_support.h"
#include "platform/ZYP_Jpeg.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  auto s = fuzz::MemoryStream(Data, Size);
  TJPEGImage j;
  j.SetMaxPixels(0);
  try {
    j.LoadFromStream(*s);
  } catch (const EInvalidGraphic &) {
    // not a JPEG image, damaged or truncated, as documented
  }
  return 0;
}
