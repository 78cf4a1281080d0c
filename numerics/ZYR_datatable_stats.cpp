// TDataTable: descriptive statistics over regions. Only cells holding a
// number in Interval and Ratio columns take part.
#include <cmath>

#include "base/ZYR_univconst.h"
#include "numerics/ZYR_containers_p.h"
#include "numerics/ZYR_datatable.h"
#include "numerics/ZYR_math1.h"

namespace zyr {

template <typename F>
int32_t TDataTable::forEachNumber(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                                  F &&Visit) const {
  if (NormalizeRange(LowCol, HighCol, FNrOfColumns) == 0 ||
      NormalizeRange(LowRow, HighRow, FNrOfRows) == 0)
    return 0;
  int32_t n = 0;
  for (int32_t c = LowCol; c <= HighCol; ++c) {
    const uint8_t type = FColSetup[size_t(c - 1)].MScaleType;
    if (type != mstInterval && type != mstRatio)
      continue;
    for (int32_t r = LowRow; r <= HighRow; ++r)
      if ((state(c, r) & (dtsNaN | dtsEmpty)) == 0) {
        Visit(FData->GetVal(c, r));
        ++n;
      }
  }
  return n;
}

TDoubleArray TDataTable::collectNumbers(int32_t LowCol, int32_t LowRow, int32_t HighCol,
                                        int32_t HighRow) const {
  TDoubleArray values;
  AllocOrRaise<EZYRDataTableError>(this, "not enough memory on heap", [&] {
    values.reserve(size_t(CountNumData(LowCol, LowRow, HighCol, HighRow)));
  });
  forEachNumber(LowCol, LowRow, HighCol, HighRow, [&](double x) { values.push_back(x); });
  return values;
}

int32_t TDataTable::CountNumData(int32_t LowCol, int32_t LowRow, int32_t HighCol,
                                 int32_t HighRow) const {
  return forEachNumber(LowCol, LowRow, HighCol, HighRow, [](double) {});
}

int32_t TDataTable::MinMax(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                           double &Min, double &Max) const {
  Min = double(uc_MaxReal);
  Max = -double(uc_MaxReal);
  return forEachNumber(LowCol, LowRow, HighCol, HighRow, [&](double x) {
    if (x < Min)
      Min = x;
    if (x > Max)
      Max = x;
  });
}

int32_t TDataTable::MeanVar(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                            double &Mean, double &Variance) const {
  Mean = 0.0;
  Variance = 1.0;
  long double sum = 0;
  const int32_t n = forEachNumber(LowCol, LowRow, HighCol, HighRow, [&](double x) { sum += x; });
  if (n == 0)
    return 0;
  const long double mean = sum / n;
  Mean = double(mean);
  if (n < 3)
    return n;
  // From the deviations (a second pass): the sum-of-squares form cancels
  // away every digit of values with a large common offset and can even go
  // below zero. The sum of the deviations corrects the rounding of the mean.
  long double sumD = 0, sumD2 = 0;
  forEachNumber(LowCol, LowRow, HighCol, HighRow, [&](double x) {
    const long double d = x - mean;
    sumD += d;
    sumD2 += d * d;
  });
  const long double v = (sumD2 - sumD * sumD / n) / (n - 1);
  Variance = v > 0 ? double(v) : 0.0;
  return n;
}

bool TDataTable::Quartiles(int32_t LowCol, int32_t LowRow, int32_t HighCol, int32_t HighRow,
                           double &Q1, double &Median, double &Q3, int32_t &NumData) const {
  Q1 = Median = Q3 = 0.0;
  TDoubleArray values = collectNumbers(LowCol, LowRow, HighCol, HighRow);
  NumData = int32_t(values.size());
  QuartilesOfValues(values, Q1, Median, Q3);
  return true;
}

double TDataTable::Percentile(double Prob, int32_t LowCol, int32_t LowRow, int32_t HighCol,
                              int32_t HighRow, int32_t &NumData) const {
  if (!(Prob > 0)) // NaN counts as 0 too
    Prob = 0;
  if (Prob > 100)
    Prob = 100;
  TDoubleArray x = collectNumbers(LowCol, LowRow, HighCol, HighRow);
  const size_t n = x.size();
  NumData = int32_t(n);
  if (n == 0)
    return 0.0;
  SortArray(x, true);
  if (n == 1)
    return x[0];
  const double r = Prob * double(n - 1) / 100.0;
  const size_t k = size_t(r);
  // Rounding may put r on the last value for Prob just below 100.
  if (Prob == 100 || k >= n - 1)
    return x[n - 1];
  const double f = r - double(k);
  return x[k] + f * (x[k + 1] - x[k]);
}

} // namespace zyr
