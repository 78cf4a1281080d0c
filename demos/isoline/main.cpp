// isoline: the contour plot demonstration.
#include "mainfrm.h"
#include "platform/ZYP_Forms.h"

int main(int argc, char **argv) {
  return zyr::RunApplication(argc, argv, [] {
    return new zyr::isoline::TForm1(nullptr);
  });
}
