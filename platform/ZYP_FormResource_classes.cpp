// The platform's component classes a form resource can hold.
#include "platform/ZYP_FormResource_p.h"
#include "platform/ZYP_Forms.h"

namespace zyr::formresource {

void RegisterPlatformClasses() { RegisterComponentClass<TForm>(); }

} // namespace zyr::formresource
