// linkedcharts: three charts showing one data set.
#include "platform/ZYP_Forms.h"
#include "ushared.h"

int main(int argc, char **argv) {
  return zyr::RunApplication(argc, argv, [] {
    return new zyr::TFrmShared(nullptr);
  });
}
