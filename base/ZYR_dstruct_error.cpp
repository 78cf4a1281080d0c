/*
 * Defines the destructor of EZYRDStructError, the exception class of the data-structure unit.
 */
#include "base/ZYR_dstruct_error.h"

namespace zyr {

EZYRDStructError::~EZYRDStructError() = default;

} // namespace zyr
