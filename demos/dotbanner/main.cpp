// dotbanner: the dot-matrix banner with its control panel.
#include "mainfrm.h"
#include "platform/ZYP_Forms.h"

int main(int argc, char **argv) {
  const bool snapshot = zyr::SnapshotRequested(argc, argv);
  return zyr::RunApplication(argc, argv, [snapshot] {
    zyr::TFrmMain *banner = zyr::CreateBannerForms();
    // A snapshot is taken at once: one timer tick first replaces the place
    // holder as the running banner does within half a second.
    if (snapshot)
      banner->Timer1Timer(nullptr);
    return banner;
  });
}
