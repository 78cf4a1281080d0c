// scaledecomp: single Daubechies wavelets drawn by the inverse transform.
#include "mainfrm.h"
#include "platform/ZYP_Forms.h"

int main(int argc, char **argv) {
  return zyr::RunApplication(argc, argv, [] {
    return new zyr::scaledecomp::TForm1(nullptr);
  });
}
