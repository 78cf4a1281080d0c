/*
 * Registers a subset of nine widget classes, TThumbnails through TSevenSeg, with the form-resource
 * reader. The same classes are also registered by RegisterWidgetsComponents.
 */
#include "widgets/ZYR_widgets_register2.h"

#include "platform/ZYP_FormResource.h"
#include "widgets/ZYR_Thumbnails.h"
#include "widgets/ZYR_gradfl.h"
#include "widgets/ZYR_marksel.h"
#include "widgets/ZYR_ntabed.h"
#include "widgets/ZYR_onoffbut.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_repsbut.h"
#include "widgets/ZYR_sevenseg.h"

namespace zyr {

void RegisterWidgetsComponents2() {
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
