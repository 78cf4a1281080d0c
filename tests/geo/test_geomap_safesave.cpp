// The map's calibration and landmark writers on a full disk: the old file
// stays and the failure reaches the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geo/ZYR_geomap.h"
#include "tests/support/safe_save_check.h"
#include "tests/support/scratch_dir.h"

using namespace zyr;
using zyr::testing_support::CheckWriterKeepsOldFile;
using zyr::testing_support::ScratchDir;
using zyr::testing_support::WriterCase;

// Both writers share one map and the counter seed, and the helper is run once for each case with
// the scratch directory; the calibration case gets 256 as its last argument and the landmark case
// 4096, chosen by the case name.
TEST(GeoMapSafeSave, CalibrationAndLandmarkWritersKeepTheOldFileOnAFullDisk) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  TComponent owner{nullptr};
  auto *map = new TGeoMap(&owner);
  map->SetName("GM");
  // Bumped on every call of either writer, so each save writes content that differs from the save
  // before it: a new caption, or landmarks at a new longitude.
  int seed = 0;
  const std::vector<WriterCase> cases = {
      {"TGeoMap calibration", "calib.xml",
       [&](const std::string &n) {
         TCalibData d = map->CalibData();
         d.Caption = "Sheet " + std::to_string(++seed);
         map->SetCalibData(d);
         map->SaveCalibration(n, "cal");
         return true;
       }},
      {"TGeoMap landmarks", "marks.xml",
       [&](const std::string &n) {
         ++seed;
         // Landmarks are added, never cleared, so each call leaves 40 more in the map and the
         // landmark file grows with every save.
         for (int i = 0; i < 40; ++i)
           map->AddLandmark(0, 3, 47.0 + i * 0.01, 8.0 + seed * 0.001, 100, "mark " + std::to_string(i),
                            0, 0, 0x0000FF, 0, 9, true, 0, 0);
         map->SaveLandmarks(n, "marks");
         return true;
       }},
  };
  for (const WriterCase &c : cases)
    CheckWriterKeepsOldFile(c, dir.path, c.Name == "TGeoMap calibration" ? 256 : 4096);
}
