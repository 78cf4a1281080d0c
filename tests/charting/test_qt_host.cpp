// The chart controls in a plain Qt program: a QMainWindow whose QGridLayout
// and QSplitter hold them, no platform form or panel.
#include <gtest/gtest.h>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_Scale.h"
#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_contour.h"
#include "charting/ZYR_plot3d.h"
#include "tests/charting/colorscale_support.h"
#include "tests/support/qt_host.h"

using namespace zyr;
using namespace zyr::qt_host;

namespace {

std::vector<Entry> ChartTable() {
  return {
      {"TKartex",
       [] {
         auto *k = new TKartex(nullptr);
         k->AddMoveToItem(0.1, 0.1);
         k->AddLineToItem(0.5, 0.8);
         k->AddLineToItem(0.9, 0.3);
         return k;
       }},
      {"TContourPlot", [] { return new TContourPlot(nullptr); }},
      {"TColorScale",
       [] {
         auto *s = new TColorScale(nullptr);
         colorscale_testing::FillIndexed(*s->ColorArray(), 100);
         return s;
       }},
      {"TScale", [] { return new TScale(nullptr); }},
      // The 3D plot draws in colours of its own: its axis labels take the
      // colours of the axes (red, green, blue by default).
      {"TPlot3D", [] { return new TPlot3D(nullptr); }, true, false,
       [](const TControl *c, TColor Color, TColor) {
         auto *p = static_cast<const TPlot3D *>(c);
         return Color == ColorToRGB(p->ColorXCoords()) || Color == ColorToRGB(p->ColorYCoords()) ||
                Color == ColorToRGB(p->ColorZCoords());
       }},
  };
}

} // namespace

ZYR_QT_HOST_TESTS(QtHostCharts, ChartTable, ZYR_SNAPSHOT_DIR)
