// The map control's landmark reader on a text file; what it read is
// written and read back to the same number of landmarks.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "geo/ZYR_geomap.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static fuzz::ScratchFile file("geomap_lm", ".xml"), again("geomap_lm_again", ".xml");
  TGeoMap map(nullptr);
  map.SetName("GM");
  bool found = false;
  try {
    fuzz::WithTextFile(file, Data, Size,
                       [&](TextFile &f) { found = map.ReadLandmarksFromOpenXMLFile(f, ""); });
  } catch (const EZYRGeoMapError &) {
    // no memory for the list, as documented
    if (map.NumLandmarks() != 0)
      std::abort();
    return 0;
  }
  if (!found && map.NumLandmarks() != 0)
    std::abort();
  if (found) {
    map.SaveLandmarks(again.Name(), "again");
    TGeoMap back(nullptr);
    if (!back.LoadLandmarks(again.Name(), "AGAIN") || back.NumLandmarks() != map.NumLandmarks())
      std::abort();
  }
  return 0;
}
