// landcal: calibrates a map image to geographic coordinates and places
// landmarks on it. With --snapshot the form shows the sample map of
// data/ with its calibration and landmarks.
#include "graticule.h"
#include "main.h"
#include "platform/ZYP_Forms.h"

int main(int argc, char **argv) {
  const bool snapshot = zyr::SnapshotRequested(argc, argv);
  return zyr::RunApplication(argc, argv, [snapshot] {
    auto *form = new zyr::landcal::TFrmMap(nullptr, nullptr);
    form->FrmGratPoint = new zyr::landcal::TFrmGratPoint(form);
    if (snapshot)
      form->LoadSample(ZYR_LANDCAL_DATA_DIR "/map.xml", ZYR_LANDCAL_DATA_DIR "/landmarks.xml");
    return form;
  });
}
