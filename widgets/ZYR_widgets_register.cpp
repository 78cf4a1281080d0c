/*
 * Registers the 19 component classes of zyrwidgets with the form-resource reader, one
 * RegisterComponentClass call per class. The last nine, TThumbnails through TSevenSeg, are also
 * registered by RegisterWidgetsComponents2.
 */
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
#include "widgets/ZYR_Thumbnails.h"
#include "widgets/ZYR_gradfl.h"
#include "widgets/ZYR_marksel.h"
#include "widgets/ZYR_ntabed.h"
#include "widgets/ZYR_onoffbut.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_repsbut.h"
#include "widgets/ZYR_sevenseg.h"

namespace zyr {

// The order of the calls follows the include list. TNumIO2 and TRLData have no header of their own
// here and come in with ZYR_NumIO.h and ZYR_replist.h.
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
  RegisterComponentClass<TThumbnails>();
  RegisterComponentClass<TGradFill>();
  RegisterComponentClass<TMarkSel>();
  RegisterComponentClass<TNTabEd>();
  RegisterComponentClass<TOnOffBut>();
  RegisterComponentClass<TRLData>();
  RegisterComponentClass<TReportListView>();
  RegisterComponentClass<TRepSpeedButton>();
  RegisterComponentClass<TSevenSeg>();
}

} // namespace zyr
