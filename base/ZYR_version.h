// Version of the ZyrKit libraries this program runs with.
#pragma once

#include <string>

#include "base/zyrcore_export.h"

namespace zyr {

// "major.minor.patch" of the loaded zyrcore.
ZYRCORE_EXPORT std::string ZyrKitVersion();

} // namespace zyr
