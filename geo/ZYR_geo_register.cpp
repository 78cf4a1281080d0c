/*
 * Passes TGeoMap and TSLine to RegisterComponentClass, one call each.
 */
#include "geo/ZYR_geo_register.h"

#include "geo/ZYR_geomap.h"
#include "geo/ZYR_sline.h"
#include "platform/ZYP_FormResource.h"

namespace zyr {

void RegisterGeoComponents() {
  RegisterComponentClass<TGeoMap>();
  RegisterComponentClass<TSLine>();
}

} // namespace zyr
