// The map control's calibration reader: the first byte picks the form
// (even: a text file, odd: a stream), the rest is the file. A refused
// element must leave the calibration and the (empty) map as they were; a
// read one must keep the counts within the record's limits. Whatever map
// image the input names, a small scratch image is read in its place.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Graphics.h"

using namespace zyr;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size == 0)
    return 0;
  static fuzz::ScratchFile file("geomap_calib", ".xml"), image("geomap_calib_map", ".bmp");
  static const bool imageWritten = [] {
    TBitmap b(8, 6);
    b.SaveToFile(image.Name());
    return true;
  }();
  (void)imageWritten;
  TGeoMap map(nullptr);
  map.SetName("GM");
  // A map image named in the input is not read from the machine.
  map.OnMapImageRequest = [](TObject *, std::string &Name) { Name = image.Name(); };
  map.SetCalibModel(cmEquiRect);
  const bool fromFile = (Data[0] & 1) == 0;
  try {
    if (fromFile) {
      fuzz::WithTextFile(file, Data + 1, Size - 1,
                         [&](TextFile &f) { (void)map.ReadCalibFromOpenTextFile(f, ""); });
    } else {
      auto s = fuzz::MemoryStream(Data + 1, Size - 1);
      (void)map.ReadCalibFromOpenXMLFile(false, nullptr, "", s.get());
    }
  } catch (const Exception &) {
    // a malformed element or a fit that cannot be made, as documented
    if (map.CalibModel() != cmEquiRect || map.CalibData().NumGratLines != 0 ||
        map.CalibData().NumCalibPoints != 0 || !map.CalibData().Caption.empty() ||
        !map.MapFileName().empty() || map.MapWidth() != 0)
      std::abort(); // a refused element must change nothing
  }
  const TCalibData &d = map.CalibData();
  if (d.NumGratLines < 0 || d.NumGratLines > MaxGratLines || d.NumCalibPoints < 0 ||
      d.NumCalibPoints > MaxCalibPoints)
    std::abort();
  for (int32_t i = 0; i < d.NumGratLines; ++i)
    if (d.GratLines[size_t(i)].NumPoints < 3 ||
        d.GratLines[size_t(i)].NumPoints > MaxGratLinePoints)
      std::abort();
  // Whatever was read converts without raising.
  bool valid;
  (void)map.PixelToLatitude(10, 10, valid);
  int32_t x, y;
  (void)map.LatLongToPixel(47, 8, x, y);
  return 0;
}
