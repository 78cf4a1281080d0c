// The peer side of the chart paint benchmark: QCustomPlot (its Qt 6 build)
// replotting one QCPGraph of the same points off-screen.
#include <memory>

#include <QVector>
#include <qcustomplot.h>

#include "bench/bench_chart.h"

namespace chart_bench {

namespace {
std::unique_ptr<QCustomPlot> plot;
}

void PeerSetup(const Series &S, Style St, bool Adaptive) {
  plot = std::make_unique<QCustomPlot>();
  plot->setGeometry(0, 0, kWidth, kHeight);
  plot->setAntialiasedElements(QCP::aeNone);
  plot->setNotAntialiasedElements(QCP::aeAll);
  QCPGraph *g = plot->addGraph();
  g->setData(QVector<double>(S.x.begin(), S.x.end()), QVector<double>(S.y.begin(), S.y.end()),
             true);
  g->setPen(QPen(Qt::black, 1));
  g->setAdaptiveSampling(Adaptive);
  if (St != sLine) {
    g->setLineStyle(QCPGraph::lsNone);
    g->setScatterStyle(QCPScatterStyle(St == sPlus ? QCPScatterStyle::ssPlus
                                                   : QCPScatterStyle::ssDisc,
                                       Qt::black, Qt::black, 7));
  }
  plot->xAxis->setRange(0, double(S.x.size()) - 1);
  plot->yAxis->setRange(-1.2, 1.2);
  plot->replot(QCustomPlot::rpImmediateRefresh);
}

void PeerReplot() { plot->replot(QCustomPlot::rpImmediateRefresh); }

} // namespace chart_bench
