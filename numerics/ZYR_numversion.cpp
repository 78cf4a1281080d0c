/*
 * Reports the library version as the string the macro ZYR_VERSION supplies.
 */
#include "numerics/ZYR_numversion.h"

namespace zyr {

std::string NumericsVersion() { return ZYR_VERSION; }

} // namespace zyr
