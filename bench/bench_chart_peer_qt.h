// The peer's plot drawn with the content the chart draws: 1-pixel lines
// without antialiasing and no grid. The chart's default grid style draws
// none, while a QCustomPlot draws a dotted grey grid line at every tick of
// both axes unless told otherwise; left on, the peer would draw more than
// the chart and its times would not compare like with like.
#pragma once

#include <qcustomplot.h>

namespace chart_bench {

inline void DrawAsTheChart(QCustomPlot &P) {
  P.setAntialiasedElements(QCP::aeNone);
  P.setNotAntialiasedElements(QCP::aeAll);
  P.xAxis->grid()->setVisible(false);
  P.yAxis->grid()->setVisible(false);
}

} // namespace chart_bench
