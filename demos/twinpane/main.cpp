// twinpane: one chart with two layers, each on its own pair of axes.
#include "mainfrm.h"
#include "platform/ZYP_Forms.h"

int main(int argc, char **argv) {
  return zyr::RunApplication(argc, argv, [] {
    return new zyr::twinpane::TForm1(nullptr);
  });
}
