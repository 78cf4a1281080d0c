// rowsheet: the report list demonstration.
#include "platform/ZYP_Forms.h"
#include "ureplist.h"

int main(int argc, char **argv) {
  return zyr::RunApplication(argc, argv, [] {
    return new zyr::TForm1(nullptr);
  });
}
