// The bit patterns of a matrix's values, column by column, so that -0 and
// NaN compare too.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "numerics/ZYR_matrix.h"

namespace zyr::testing_support {

inline std::vector<uint64_t> MatrixBits(const TMatrix &m) {
  std::vector<uint64_t> v;
  for (int32_t c = 1; c <= m.NrOfColumns(); ++c)
    for (int32_t r = 1; r <= m.NrOfRows(); ++r) {
      const double x = m.GetVal(c, r);
      uint64_t b;
      std::memcpy(&b, &x, sizeof b);
      v.push_back(b);
    }
  return v;
}

} // namespace zyr::testing_support
