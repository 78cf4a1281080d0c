// Map images loaded by the map control: the first byte picks the file
// extension (even: ".bmp", odd: ".jpg"), the rest is the file.
#include <string>

#include "fuzz/fuzz_support.h"
#include "geo/ZYR_geomap.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size == 0)
    return 0;
  static fuzz::ScratchFile bmp("geomap", ".bmp"), jpg("geomap", ".jpg");
  fuzz::ScratchFile &file = (Data[0] & 1) != 0 ? jpg : bmp;
  TGeoMap map(nullptr);
  try {
    map.LoadMapImage(file.Put(Data + 1, Size - 1));
  } catch (const EZYRGeoMapError &) {
    // refused, damaged or too large, as documented
    if (!map.MapFileName().empty() || map.MapWidth() != 0)
      std::abort(); // a refused image must leave the empty map as it was
  }
  return 0;
}
