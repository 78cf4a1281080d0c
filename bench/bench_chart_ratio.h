// The peer of bench_chart_ratio (bench_chart_ratio_qt.cpp, compiled only
// when QCustomPlot is found: ZYR_HAVE_QCUSTOMPLOT).
#pragma once

#include <memory>
#include <string>

#include "bench/bench_chart.h"

namespace chart_bench {

// A shown Width x Height QCustomPlot (logical pixels) of one graph of S:
// lines, 1-pixel black pen, no antialiasing, adaptive sampling on (its
// default). OneBuffer draws its overlay layer into the paint buffer of
// the other layers, the peer's faster configuration.
class RatioPeer {
public:
  RatioPeer(const Series &S, int Width, int Height, bool OneBuffer);
  ~RatioPeer();
  RatioPeer(const RatioPeer &) = delete;
  RatioPeer &operator=(const RatioPeer &) = delete;
  // Replot with an immediate refresh: its buffers, then its paint event.
  void Repaint();
  // The device pixel ratio of its paint buffers.
  double BufferRatio() const;
  // Writes its picture at the device's resolution (grab()) as PNG.
  bool Save(const std::string &File) const;

private:
  struct Plot;
  std::unique_ptr<Plot> d;
};

} // namespace chart_bench
