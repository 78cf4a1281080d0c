// linkedcharts: three charts showing one data set.
#include "platform/ZYP_Forms.h"
#include "ushared.h"

int main(int argc, char **argv) {
  return zyr::RunApplication(argc, argv, [] {
    auto *form = new zyr::TFrmShared(nullptr);
    form->Loaded();
    return form;
  });
}
