/*
 * Registers TUrlLab with the form-resource reader through RegisterComponentClass.
 */
#include "widgets/ZYR_urllab_register.h"

#include "platform/ZYP_FormResource.h"
#include "widgets/ZYR_urllab.h"

namespace zyr {

void RegisterUrlLabComponents() { RegisterComponentClass<TUrlLab>(); }

} // namespace zyr
