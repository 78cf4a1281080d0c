#include <iostream>

#include "base/ZYR_version.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_NumIO.h"

int main() {
  std::cout << "ZyrKit " << zyr::ZyrKitVersion() << zyr::StrReal(1234.5, 14, -1) << " "
            << zyr::BinDigitString(5, 4) << "\n";
  return 0;
}
