/*
 * Defines the destructor of the file-system error class out of line, in this unit.
 */
#include "base/ZYR_filesys.h"

namespace zyr {

EZYRFileSysError::~EZYRFileSysError() = default;

} // namespace zyr
