// Version of the numerics library this program runs with.
#pragma once

#include <string>

#include "numerics/zyrnumerics_export.h"

namespace zyr {

// "major.minor.patch" of the loaded zyrnumerics; equals ZyrKitVersion().
ZYRNUMERICS_EXPORT std::string NumericsVersion();

} // namespace zyr
