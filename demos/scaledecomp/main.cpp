// scaledecomp: single Daubechies wavelets drawn by the inverse transform.
#include "mainfrm.h"
#include "platform/ZYP_Forms.h"

int main(int argc, char **argv) {
  return zyr::RunApplication(argc, argv, [] {
    auto *form = new zyr::scaledecomp::TForm1(nullptr);
    form->Loaded();
    return form;
  });
}
