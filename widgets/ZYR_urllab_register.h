// Makes the hyperlink label known to the form-resource reader.
#pragma once

#include "widgets/zyrurllab_export.h"

namespace zyr {

ZYRURLLAB_EXPORT void RegisterUrlLabComponents();

} // namespace zyr
