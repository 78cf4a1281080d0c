// twinpane: one chart with two layers, each on its own pair of axes.
#include "mainfrm.h"
#include "platform/ZYP_Forms.h"

int main(int argc, char **argv) {
  return zyr::RunApplication(argc, argv, [] {
    auto *form = new zyr::twinpane::TForm1(nullptr);
    form->Loaded();
    return form;
  });
}
