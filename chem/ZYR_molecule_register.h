// The chemistry library's component classes, made known to the
// form-resource reader.
#pragma once

#include "chem/zyrmolecule_export.h"

namespace zyr {

// Registers every component class of the chemistry library (safe to call
// again).
ZYRMOLECULE_EXPORT void RegisterMoleculeComponents();

} // namespace zyr
