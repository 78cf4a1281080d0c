#include "widgets/ZYR_widgets_register.h"

#include "platform/ZYP_FormResource.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_FolderTree.h"
#include "widgets/ZYR_Meter.h"
#include "widgets/ZYR_MiniCal.h"
#include "widgets/ZYR_NumIO.h"
#include "widgets/ZYR_NumLab.h"
#include "widgets/ZYR_ProgBar.h"
#include "widgets/ZYR_RasterLab.h"
#include "widgets/ZYR_RotLab.h"

namespace zyr {

void RegisterWidgetsComponents() {
  RegisterComponentClass<TColSel>();
  RegisterComponentClass<TFolderTree>();
  RegisterComponentClass<TMeter>();
  RegisterComponentClass<TMiniCal>();
  RegisterComponentClass<TNumIO>();
  RegisterComponentClass<TNumIO2>();
  RegisterComponentClass<TNumLab>();
  RegisterComponentClass<TProgBar>();
  RegisterComponentClass<TRasterLab>();
  RegisterComponentClass<TRotLab>();

  // ---- the library's other component classes are registered here ----
}

} // namespace zyr
