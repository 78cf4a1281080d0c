// meshview: 3D interpolation of scattered data, shown as a colour map and
// as a 3D surface.
#include "mainfrm.h"
#include "platform/ZYP_Forms.h"

int main(int argc, char **argv) {
  return zyr::RunApplication(argc, argv, [] {
    return new zyr::TFrmDataVis(nullptr);
  });
}
