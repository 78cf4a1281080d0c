/*
 * Returns the version text that the build defines as ZYR_VERSION.
 */
#include "base/ZYR_version.h"

namespace zyr {

std::string ZyrKitVersion() { return ZYR_VERSION; }

} // namespace zyr
