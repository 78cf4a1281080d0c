// Floating-point errors of the platform beyond EMathError.
#pragma once

#include "platform/ZYP_System.h"

namespace zyr {

// A floating-point division by zero.
class ZYRPLATFORM_EXPORT EZeroDivide : public EMathError {
public:
  using EMathError::EMathError;
  ~EZeroDivide() override;
};

} // namespace zyr
