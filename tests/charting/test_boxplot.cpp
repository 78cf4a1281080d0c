// The box plot: defaults, clamps, statistics and the host's table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "charting/ZYR_boxplot.h"
#include "numerics/ZYR_math1.h"
#include "platform/ZYP_System.h"

namespace zyr {
namespace {

// Fills column Col of T with Values (rows 1..).
void FillColumn(TDataTable &T, int32_t Col, std::initializer_list<double> Values) {
  // Rows count from 1. Every caller resizes the table first, so each value lands in a row that
  // already exists.
  int32_t r = 1;
  for (double v : Values)
    T.SetElem(Col, r++, v);
}

// A plot given no table builds its own: one column of 100 random values. Fixing RandSeed makes the
// fill the same on every run, so the loose bounds on mean and variance cannot fail by chance.
TEST(BoxPlot, NewPlotHasOwnGaussianTableAndDefaults) {
  RandSeed = 4711;
  TBoxPlot P(nullptr);
  ASSERT_NE(P.DataTable(), nullptr);
  EXPECT_FALSE(P.TableIsExternal());
  EXPECT_EQ(P.DataTable()->NrOfColumns(), 1);
  EXPECT_EQ(P.DataTable()->NrOfRows(), 100);
  // Standard normal values: the mean of 100 lies well within 0.5 of 0 and
  // not every value is equal.
  double mean = 0, var = 0;
  P.DataTable()->MeanVar(1, 1, 1, 100, mean, var);
  EXPECT_LT(std::fabs(mean), 0.5);
  // The bounds sit loosely around the standard normal variance of 1.
  EXPECT_GT(var, 0.3);
  EXPECT_LT(var, 3.0);
  EXPECT_EQ(P.Caption(), "BoxPlot");
  // The bottom margin of 24 and the label template's Position of 8 set the label height checked at
  // the end: PosY is Height - 24 - 8.
  EXPECT_EQ(P.MarginBottom(), 24);
  // The column axis is hidden, and its range 0..2 puts the one column, at x = 1, in the middle.
  EXPECT_FALSE(P.Scale1X()->Visible());
  EXPECT_DOUBLE_EQ(P.Scale1X()->RangeLow(), 0);
  EXPECT_DOUBLE_EQ(P.Scale1X()->RangeHigh(), 2);
  EXPECT_EQ(P.Orientation(), bpltVertical);
  EXPECT_DOUBLE_EQ(P.BoxWidth(), 0.5);
  // Symbol 0 for the median and the 90 % ticks means they are drawn as lines, not marks, as the
  // item tests show.
  EXPECT_EQ(P.SymbolMin(), 26);
  EXPECT_EQ(P.SymbolMax(), 26);
  EXPECT_EQ(P.SymbolMean(), 5);
  EXPECT_EQ(P.SymbolMedian(), 0);
  EXPECT_EQ(P.Symbol90Perc(), 0);
  EXPECT_EQ(P.ColorBody(), TColor(0xE9E9E9));
  EXPECT_EQ(P.ColorMean(), TColor(0xFF0000));
  EXPECT_FALSE(P.Show90Perc());
  EXPECT_TRUE(P.ShowMedian() && P.ShowMean() && P.ShowMinMax());
  EXPECT_EQ(P.GridStyle(), bpgsNone);
  EXPECT_EQ(P.Labels()->Position(), 8);
  EXPECT_EQ(P.Labels()->ShadowDx(), 3);
  EXPECT_EQ(P.Labels()->ShadowDy(), 2);
  // Label 1 takes column 1's name. With tlamXOnly its x is a data value, the column number, and
  // its y stays in pixels.
  EXPECT_EQ(P.TextLabel(1)->Caption(), P.DataTable()->GetColName(1));
  EXPECT_EQ(P.TextLabel(1)->AttachToData(), tlamXOnly);
  EXPECT_DOUBLE_EQ(P.TextLabel(7)->PosX(), 7);
  EXPECT_DOUBLE_EQ(P.TextLabel(1)->PosY(), P.Height() - 24 - 8);
}

// Each case starts again from 0.5, so a rejected value would show up as 0.5 and not as what the
// case before left. Widths are clamped into 0..1, and NaN becomes 0.
TEST(BoxPlot, SettersClampOrIgnore) {
  TBoxPlot P(nullptr);
  const struct {
    double In, Out;
  } widths[] = {{1.5, 1}, {-0.2, 0}, {0.25, 0.25}, {std::nan(""), 0}};
  for (const auto &w : widths) {
    P.SetBoxWidth(0.5);
    P.SetBoxWidth(w.In);
    EXPECT_DOUBLE_EQ(P.BoxWidth(), w.Out) << w.In;
  }
  // 52 is refused and leaves the old mean symbol 5; 51 is taken. 200 likewise leaves the minimum
  // symbol at 26.
  P.SetSymbolMean(52);
  EXPECT_EQ(P.SymbolMean(), 5);
  P.SetSymbolMean(51);
  EXPECT_EQ(P.SymbolMean(), 51);
  P.SetSymbolMin(200);
  EXPECT_EQ(P.SymbolMin(), 26);
}

TEST(BoxPlot, StatisticsPerColumn) {
  TBoxPlot P(nullptr);
  TDataTable T(nullptr);
  T.Resize(2, 9);
  // Column 1 holds 1..9 out of order, so the statistics cannot depend on row order: min 1, max 9,
  // mean 45 / 9 = 5, median 5.
  FillColumn(T, 1, {9, 1, 8, 2, 7, 3, 6, 4, 5});
  // Column 2 has six equal zeros and a negative minimum.
  FillColumn(T, 2, {-2, 4, 0, 0, 0, 0, 0, 0, 1});
  P.UseDataTable(&T);
  P.CalcStatistics();
  ASSERT_EQ(P.ColMinima()->NrOfElem(), 2);
  EXPECT_DOUBLE_EQ(P.ColMinima()->GetVal(1), 1);
  EXPECT_DOUBLE_EQ(P.ColMaxima()->GetVal(1), 9);
  EXPECT_DOUBLE_EQ(P.ColMeans()->GetVal(1), 5);
  double q1 = 0, med = 0, q3 = 0;
  int32_t n = 0;
  // Q1 and Q3 are checked against the table's own Quartiles, the same block column 1 rows 1..9.
  // Only the median is pinned to a number.
  T.Quartiles(1, 1, 1, 9, q1, med, q3, n);
  EXPECT_DOUBLE_EQ(P.Quartiles()->GetVal(1, 1), q1);
  EXPECT_DOUBLE_EQ(P.Quartiles()->GetVal(1, 2), 5);
  EXPECT_DOUBLE_EQ(P.Quartiles()->GetVal(1, 3), q3);
  EXPECT_LT(q1, 5);
  EXPECT_GT(q3, 5);
  // (n - 1) rule over 1..9: the 10th percentile is 1.8, the 90th 8.2.
  EXPECT_NEAR(P.Percentiles()->GetVal(1, 1), 1.8, 1e-12);
  // The 90th percentile sits at position 0.9 * 8 = 7.2 past the first sorted value, between 8 and
  // 9: 8 + 0.2 * 1 = 8.2.
  EXPECT_NEAR(P.Percentiles()->GetVal(1, 2), 8.2, 1e-12);
  EXPECT_DOUBLE_EQ(P.ColMinima()->GetVal(2), -2);
  EXPECT_DOUBLE_EQ(P.ColMaxima()->GetVal(2), 4);
  // T is declared after P and so is destroyed first; this detaches it while both still exist.
  P.UseDataTable(nullptr);
}

// AutoScale(10) widens the value range by 10 % of its span on each side. Here -2..4 spans 6, so
// the range becomes -2.6..4.6. The column axis runs from 0 to one past the last column, 0..4 for
// three columns.
TEST(BoxPlot, AutoScaleWidensValueAxisAndSpansColumns) {
  TDataTable T(nullptr);
  T.Resize(3, 2);
  FillColumn(T, 1, {-2, 0});
  FillColumn(T, 2, {1, 4});
  FillColumn(T, 3, {0, 1});
  for (TBoxPlotOrientation o : {bpltVertical, bpltHorizontal}) {
    TBoxPlot P(nullptr);
    P.SetBounds(0, 0, 400, 300);
    P.SetOrientation(o);
    P.UseDataTable(&T);
    P.AutoScale(10);
    // Vertical boxes put values on Y and columns on X; horizontal boxes swap them.
    TScaleProps *val = o == bpltVertical ? static_cast<TScaleProps *>(P.Scale1Y())
                                         : static_cast<TScaleProps *>(P.Scale1X());
    TScaleProps *col = o == bpltVertical ? static_cast<TScaleProps *>(P.Scale1X())
                                         : static_cast<TScaleProps *>(P.Scale1Y());
    EXPECT_NEAR(val->RangeLow(), -2.6, 1e-9) << int(o);
    EXPECT_NEAR(val->RangeHigh(), 4.6, 1e-9) << int(o);
    EXPECT_NEAR(col->RangeLow(), 0, 1e-9) << int(o);
    EXPECT_NEAR(col->RangeHigh(), 4, 1e-9) << int(o);
  }
}

TEST(BoxPlot, HostTableIsNeverFreedAndUnhooked) {
  // Both tables outlive the plot, so the plot must leave them alive and must clear the OnChange
  // hook it set on them.
  auto A = std::make_unique<TDataTable>(nullptr);
  auto B = std::make_unique<TDataTable>(nullptr);
  {
    TBoxPlot P(nullptr);
    P.UseDataTable(A.get());
    EXPECT_TRUE(P.TableIsExternal());
    EXPECT_TRUE(bool(A->OnChange));
    P.UseDataTable(B.get());
    EXPECT_FALSE(bool(A->OnChange)); // the replaced table no longer calls the plot
    EXPECT_TRUE(bool(B->OnChange));
  }
  EXPECT_FALSE(bool(B->OnChange)); // nor does it after the plot is gone
  B->SetElem(1, 1, 3);             // would reach a freed plot otherwise
}

// Once the attached host table is freed, the plot falls back to a table of its own with no
// columns, and CalcStatistics then yields empty quartiles.
TEST(BoxPlot, HostTableFreedWhileAttachedIsForgotten) {
  TBoxPlot P(nullptr);
  auto A = std::make_unique<TDataTable>(nullptr);
  A->Resize(2, 3);
  P.UseDataTable(A.get());
  A.reset();
  ASSERT_NE(P.DataTable(), nullptr);
  EXPECT_FALSE(P.TableIsExternal());
  EXPECT_EQ(P.DataTable()->NrOfColumns(), 0);
  P.CalcStatistics();
  EXPECT_EQ(P.Quartiles()->NrOfColumns(), 0);
}

// 8 is already the default Position, so setting it fires nothing; only the change to -10 does.
// Assign copies the position.
TEST(BoxPlot, LabelPositionChangeFiresOnlyOnChange) {
  TBoxPlotLabel L;
  int fired = 0;
  L.OnChange = [&](TObject *) { ++fired; };
  L.SetPosition(8);
  EXPECT_EQ(fired, 0);
  L.SetPosition(-10);
  EXPECT_EQ(fired, 1);
  TBoxPlotLabel M;
  M.Assign(&L);
  EXPECT_EQ(M.Position(), -10);
}

} // namespace
} // namespace zyr
