/*
 * Registers the six charting component classes so that the form-resource reader can create them.
 */
#include "charting/ZYR_charting_register.h"

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_Scale.h"
#include "charting/ZYR_boxplot.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_plot3d.h"
#include "platform/ZYP_FormResource.h"

namespace zyr {

void RegisterChartingComponents() {
  RegisterComponentClass<TKartex>();
  RegisterComponentClass<TContourPlot>();
  RegisterComponentClass<TBoxPlot>();
  RegisterComponentClass<TScale>();
  RegisterComponentClass<TColorScale>();
  RegisterComponentClass<TPlot3D>();
}

} // namespace zyr
