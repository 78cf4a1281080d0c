#include "base/ZYR_univconst.h"

#include <cmath>

namespace zyr {

namespace {
// Summed in extended precision: after 1000 terms the error stays far below
// the 15 significant digits that the table promises.
std::array<double, 1001> makeLnFactorial() {
  std::array<double, 1001> t{};
  long double sum = 0.0L;
  for (size_t n = 2; n < t.size(); ++n) {
    sum += std::log(static_cast<long double>(n));
    t[n] = static_cast<double>(sum);
  }
  return t;
}
} // namespace

const std::array<double, 1001> uc_LnFactorial = makeLnFactorial();

} // namespace zyr
