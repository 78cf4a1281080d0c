// The chart side of the chart benchmarks: a chart whose full paint the
// programs can ask for.
#pragma once

#include "charting/ZYR_kartex.h"

namespace chart_bench {

class BenchKartex : public zyr::TKartex {
public:
  using TCustomKartex::Paint;
  using TKartex::TKartex;
};

} // namespace chart_bench
