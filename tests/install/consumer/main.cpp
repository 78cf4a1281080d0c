#include <iostream>

#include "base/ZYR_version.h"
#include "platform/ZYP_SysUtils.h"

int main() {
  std::cout << "ZyrKit " << zyr::ZyrKitVersion() << zyr::StrReal(1234.5, 14, -1) << "\n";
  return 0;
}
