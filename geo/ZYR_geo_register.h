// Makes the map control and the straight line known to the form-resource
// reader.
#pragma once

#include "geo/zyrgeo_export.h"

namespace zyr {

ZYRGEO_EXPORT void RegisterGeoComponents();

} // namespace zyr
