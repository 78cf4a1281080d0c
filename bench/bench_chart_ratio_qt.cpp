// The peer side of bench_chart_ratio: a shown QCustomPlot (its Qt 6 build)
// of one QCPGraph, replotted with an immediate refresh (its paint buffers,
// then its widget's paint event drawing them onto the window's backing
// store) at the device pixel ratio of the program's screen.
#include <QApplication>
#include <QPixmap>
#include <QVector>
#include <qcustomplot.h>

#include "bench/bench_chart.h"
#include "bench/bench_chart_peer_qt.h"
#include "bench/bench_chart_ratio.h"

namespace chart_bench {

struct RatioPeer::Plot {
  QCustomPlot plot;
};

RatioPeer::RatioPeer(const Series &S, int Width, int Height, bool OneBuffer)
    : d(std::make_unique<Plot>()) {
  QCustomPlot &p = d->plot;
  p.setGeometry(0, 0, Width, Height);
  DrawAsTheChart(p);
  // By default the overlay layer has a paint buffer of its own, cleared and
  // drawn onto the window on every replot; lmLogical draws it into the
  // buffer of the other layers (the same picture, one buffer fewer).
  if (OneBuffer)
    p.layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
  QCPGraph *g = p.addGraph();
  g->setData(QVector<double>(S.x.begin(), S.x.end()), QVector<double>(S.y.begin(), S.y.end()),
             true);
  g->setPen(QPen(Qt::black, 1));
  p.xAxis->setRange(0, S.x.size() > 1 ? double(S.x.size()) - 1 : 1);
  p.yAxis->setRange(S.lo, S.hi);
  // Shown, it gets the resize event that sizes its viewport and buffers.
  p.show();
  QApplication::processEvents();
  p.replot(QCustomPlot::rpImmediateRefresh);
}

RatioPeer::~RatioPeer() = default;

void RatioPeer::Repaint() { d->plot.replot(QCustomPlot::rpImmediateRefresh); }

double RatioPeer::BufferRatio() const { return d->plot.bufferDevicePixelRatio(); }

bool RatioPeer::Save(const std::string &File) const {
  return d->plot.grab().save(QString::fromStdString(File), "PNG");
}

} // namespace chart_bench
