// The map control's landmark reader on a text file; what it read is
// written and read back to the same landmarks (their texts too), and the
// first of them are drawn, symbol and caption.
#include <algorithm>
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
    for (int32_t i = 0; i < map.NumLandmarks(); ++i) {
      const TLandMark &a = map.LandMarks()[size_t(i)], &b = back.LandMarks()[size_t(i)];
      if (a.ID != b.ID || a.TextProps.CapText != b.TextProps.CapText || a.Size != b.Size ||
          a.TextProps.CapDx != b.TextProps.CapDx || a.TextProps.CapDir != b.TextProps.CapDir)
        std::abort();
    }
    static TBitmap canvas(48, 32);
    for (int32_t i = 0; i < std::min(map.NumLandmarks(), 16); ++i) {
      const TLandMark &l = map.LandMarks()[size_t(i)];
      DrawLandmarkSymbol(canvas.Canvas(), 24, 16, l.Transp, l.Leng, l.Dir, l.Size, l.ColorBg,
                         l.ColorFg, l.Element);
      DrawLandmarkCaption(canvas.Canvas(), TPoint(24, 16), l.TextProps);
    }
  }
  return 0;
}
