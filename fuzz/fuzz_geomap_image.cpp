// Map images loaded by the map control: the first byte picks the file
// extension (even: ".bmp", odd: ".jpg"), the rest is the file.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "geo/ZYR_geomap.h"

using namespace zyr;

namespace {

// Scratch files with the extensions the loader recognises, removed at exit.
struct ImageFiles {
  std::string base;
  ImageFiles() {
    fuzz::ScratchFile probe("geomap");
    base = probe.Name();
  }
  ~ImageFiles() {
    std::remove((base + ".bmp").c_str());
    std::remove((base + ".jpg").c_str());
  }
  std::string Put(bool Jpeg, const uint8_t *Data, size_t Size) {
    const std::string name = base + (Jpeg ? ".jpg" : ".bmp");
    FILE *f = std::fopen(name.c_str(), "wb");
    if (f == nullptr)
      std::abort(); // the scratch folder itself is broken: no run is meaningful
    if (Size > 0 && std::fwrite(Data, 1, Size, f) != Size)
      std::abort();
    std::fclose(f);
    return name;
  }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size == 0)
    return 0;
  static ImageFiles files;
  const std::string name = files.Put((Data[0] & 1) != 0, Data + 1, Size - 1);
  TGeoMap map(nullptr);
  try {
    map.LoadMapImage(name);
  } catch (const EZYRGeoMapError &) {
    // refused, damaged or too large, as documented
    if (!map.MapFileName().empty() || map.MapWidth() != 0)
      std::abort(); // a refused image must leave the empty map as it was
  }
  return 0;
}
