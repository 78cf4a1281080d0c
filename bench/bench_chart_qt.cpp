// The peer side of the chart paint benchmark: QCustomPlot (its Qt 6 build)
// replotting one QCPGraph of the same points off-screen, drawn with the
// chart's content (no grid).
#include <memory>

#include <QApplication>
#include <QResizeEvent>
#include <QVector>
#include <qcustomplot.h>

#include "bench/bench_chart.h"
#include "bench/bench_chart_peer_qt.h"

namespace chart_bench {

namespace {
std::unique_ptr<QCustomPlot> plots[3];
}

void PeerSetup(int Slot, const Series &S, Style St, bool Adaptive, bool OneBuffer,
               double *FirstReplot) {
  auto &plot = plots[Slot];
  plot = std::make_unique<QCustomPlot>();
  plot->setGeometry(0, 0, kWidth, kHeight);
  // A widget never shown gets no resize event, and QCustomPlot takes its
  // viewport (the size of its layout and of its paint buffers) from that
  // event: it would draw 640 x 480, its size when made. The event a shown
  // widget gets, so that it draws 1920 x 1080 as the chart does.
  QResizeEvent resized(plot->size(), QSize());
  QCoreApplication::sendEvent(plot.get(), &resized);
  DrawAsTheChart(*plot);
  if (OneBuffer)
    plot->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
  QCPGraph *g = plot->addGraph();
  g->setData(QVector<double>(S.x.begin(), S.x.end()), QVector<double>(S.y.begin(), S.y.end()),
             true);
  g->setPen(QPen(Qt::black, 1));
  g->setAdaptiveSampling(Adaptive);
  if (St != sLine) {
    g->setLineStyle(QCPGraph::lsNone);
    g->setScatterStyle(QCPScatterStyle(
        St == sPlus ? QCPScatterStyle::ssPlus : QCPScatterStyle::ssDisc, Qt::black, Qt::black, 7));
  }
  plot->xAxis->setRange(0, double(S.x.size()) - 1);
  plot->yAxis->setRange(S.lo, S.hi);
  const double t = timed([&] { plot->replot(QCustomPlot::rpImmediateRefresh); });
  if (FirstReplot != nullptr)
    *FirstReplot = t;
}

void PeerReplot(int Slot) { plots[Slot]->replot(QCustomPlot::rpImmediateRefresh); }

void PeerShow(int Slot) {
  plots[Slot]->show();
  QApplication::processEvents();
}

void PeerRelease(int Slot) { plots[Slot].reset(); }

} // namespace chart_bench

namespace chart_bench {

void PeerFillGenerated(int Slot, int64_t N, Shape Sh, Style St, double Lo, double Hi) {
  Series none(0, Sh);
  none.lo = Lo;
  none.hi = Hi;
  PeerSetup(Slot, none, St, true);
  QCPGraph *g = plots[Slot]->graph(0);
  {
    QVector<double> x(N), y(N);
    uint64_t s = kSeed;
    double v = 0;
    for (int64_t i = 0; i < N; ++i) {
      v = NextY(Sh, i, N, s, v);
      x[i] = double(i);
      y[i] = v;
    }
    g->setData(x, y, true);
  }
  plots[Slot]->xAxis->setRange(0, double(N > 1 ? N - 1 : 1));
}

} // namespace chart_bench
