// Helpers that the numeric-input unit's sources share.
#pragma once

#include <cstdint>

namespace zyr::numio_detail {

// The low 32 bits of x rounded half to even, exact for every finite
// double; NaN and infinities give 0.
uint32_t RoundedLow32(double x);

} // namespace zyr::numio_detail
