// The box plot's items, labels and picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "charting/ZYR_boxplot.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/platform/graphics_helpers.h"

namespace zyr {
namespace {

using testing_graphics::Reader;

// Reads every item by index 0..ItemCount-1 into a vector sized up front.
std::vector<TkxChartItem> Items(const TBoxPlot &P) {
  std::vector<TkxChartItem> v(size_t(P.ItemCount()));
  for (int32_t i = 0; i < P.ItemCount(); ++i)
    P.GetItem(i, v[size_t(i)]);
  return v;
}

int CountKind(const std::vector<TkxChartItem> &v, uint8_t Kind) {
  int n = 0;
  for (const auto &it : v)
    n += it.Kind == Kind;
  return n;
}

// Three columns: 1..9; categories only; 10, 20, ..., 50, 30, 30, 30, 30.
struct Fixture {
  TDataTable T{nullptr};
  Fixture() {
    T.Resize(3, 9);
    for (int32_t r = 1; r <= 9; ++r) {
      // Column 1 runs 9 down to 1. Column 3 is 10..50 and then four 30s: the sum is 270, so the
      // mean is 270 / 9 = 30, and the sorted middle value, the median, is also 30.
      T.SetElem(1, r, 10 - r);
      T.SetElem(2, r, r);
      T.SetElem(3, r, r <= 5 ? 10.0 * r : 30.0);
    }
    T.SetMScaleType(2, mstNominal); // categories: no numbers for statistics
    // Column 2 keeps its default name.
    T.SetColName(1, "first");
    T.SetColName(3, "third");
  }
};

class BoxItems : public ::testing::TestWithParam<TBoxPlotOrientation> {};

// Expected (x, y) of a point given as (column, value) in the orientation.
struct Pt {
  double C, V;
};

TEST_P(BoxItems, ItemsFollowTheStatisticsAndColours) {
  Fixture f;
  // Column 2 is nominal and counts no numbers, so it gets no box and no hook call.
  ASSERT_EQ(f.T.CountNumData(2, 1, 2, 9), 0);
  TBoxPlot P(nullptr);
  P.SetOrientation(GetParam());
  P.SetShow90Perc(true);
  P.SetBoxWidth(0.4);
  std::vector<int32_t> asked;
  P.OnBeforeBoxDraw = [&](TObject *, int32_t Col, TColor &Lines, TColor &Body, TColor &MinMax,
                          TColor &P90, TColor &Mean, TColor &Median) {
    asked.push_back(Col);
    // Only column 3's colours change, so column 1 shows the defaults.
    if (Col == 3) {
      Lines = 0x000011;
      Body = 0x000022;
      MinMax = 0x000033;
      P90 = 0x000044;
      Mean = 0x000055;
      Median = 0x000066;
    }
  };
  P.UseDataTable(&f.T);
  P.CalcStatistics();
  P.BuildBoxItems();
  EXPECT_EQ(asked, (std::vector<int32_t>{1, 3})); // not for the column without numbers
  const auto v = Items(P);
  // Per column: 2 whiskers, 2 min/max marks, box, 2 percentile ticks,
  // median line, mean mark.
  ASSERT_EQ(v.size(), 18u);
  const bool vert = GetParam() == bpltVertical;
  auto expectAt = [&](const TkxChartItem &it, Pt a, Pt b, const char *what) {
    const double x1 = vert ? a.C : a.V, y1 = vert ? a.V : a.C;
    const double x2 = vert ? b.C : b.V, y2 = vert ? b.V : b.C;
    EXPECT_NEAR(it.X1, x1, 1e-9) << what;
    EXPECT_NEAR(it.Y1, y1, 1e-9) << what;
    EXPECT_NEAR(it.X2, x2, 1e-9) << what;
    EXPECT_NEAR(it.Y2, y2, 1e-9) << what;
  };
  // Column 1's items take indices 0..8 and column 3's take 9..17, because the skipped column 2
  // leaves no gap.
  for (int k = 0; k < 2; ++k) {
    const int32_t col = k == 0 ? 1 : 3;
    const TkxChartItem *it = &v[size_t(9 * k)];
    const double c = col, lo = P.ColMinima()->GetVal(col), hi = P.ColMaxima()->GetVal(col);
    const double q1 = P.Quartiles()->GetVal(col, 1), med = P.Quartiles()->GetVal(col, 2),
                 q3 = P.Quartiles()->GetVal(col, 3);
    const double p10 = P.Percentiles()->GetVal(col, 1), p90 = P.Percentiles()->GetVal(col, 2);
    const double mean = P.ColMeans()->GetVal(col);
    EXPECT_EQ(it[0].Kind, kxi_Line);
    // Each whisker runs from its quartile out to the column's extreme value.
    expectAt(it[0], {c, q1}, {c, lo}, "lower whisker");
    expectAt(it[1], {c, q3}, {c, hi}, "upper whisker");
    EXPECT_EQ(it[2].Kind, kxi_Mark);
    EXPECT_EQ(it[2].MarkType, 26);
    EXPECT_NEAR(vert ? it[2].Y1 : it[2].X1, lo, 1e-9);
    EXPECT_NEAR(vert ? it[3].Y1 : it[3].X1, hi, 1e-9);
    EXPECT_EQ(it[4].Kind, kxi_Rect);
    // A box width of 0.4 puts the box 0.2 on each side of the column. The percentile ticks are
    // half as wide, and the median line spans the box.
    expectAt(it[4], {c - 0.2, q1}, {c + 0.2, q3}, "box");
    expectAt(it[5], {c - 0.1, p10}, {c + 0.1, p10}, "10 %");
    expectAt(it[6], {c - 0.1, p90}, {c + 0.1, p90}, "90 %");
    expectAt(it[7], {c - 0.2, med}, {c + 0.2, med}, "median");
    EXPECT_EQ(it[8].Kind, kxi_Mark);
    EXPECT_EQ(it[8].MarkType, 5);
    // The mean mark sits on the column's centre, at the mean value.
    EXPECT_NEAR(vert ? it[8].X1 : it[8].Y1, c, 1e-9);
    EXPECT_NEAR(vert ? it[8].Y1 : it[8].X1, mean, 1e-9);
    if (col == 3) {
      // Whiskers and min/max marks both take the MinMax colour. The box takes Lines for its
      // outline and Body for its fill.
      EXPECT_EQ(it[0].Color, TColor(0x000033));
      EXPECT_EQ(it[2].Color, TColor(0x000033));
      EXPECT_EQ(it[4].Color, TColor(0x000011));
      EXPECT_EQ(it[4].FillColor, TColor(0x000022));
      EXPECT_EQ(it[5].Color, TColor(0x000044));
      EXPECT_EQ(it[7].Color, TColor(0x000066));
      EXPECT_EQ(it[8].Color, TColor(0x000055));
    } else {
      // These are the defaults checked in the first box plot test.
      EXPECT_EQ(it[4].FillColor, TColor(0xE9E9E9));
      EXPECT_EQ(it[8].Color, TColor(0xFF0000));
    }
  }
  // Every column gets its label, the column without numbers too.
  EXPECT_TRUE(P.TextLabel(2)->Visible());
  // Label 3 is tied to the column axis, which is x when the boxes stand vertical and y when they
  // lie horizontal.
  EXPECT_EQ(P.TextLabel(3)->AttachToData(), vert ? tlamXOnly : tlamYOnly);
  EXPECT_DOUBLE_EQ(vert ? P.TextLabel(3)->PosX() : P.TextLabel(3)->PosY(), 3);
  // Labels past the table's three columns stay hidden.
  EXPECT_FALSE(P.TextLabel(4)->Visible());
  EXPECT_FALSE(P.TextLabel(30)->Visible());
  // The grid runs across the value axis.
  P.SetGridStyle(bpgsDotLines);
  // The qualified call reads the chart's own grid. Dotted lines run across the value axis:
  // horizontal for vertical boxes, vertical for horizontal ones.
  EXPECT_EQ(P.TCustomKartex::GridStyle(), vert ? gsHorizDotLines : gsVertDotLines);
  P.SetGridStyle(bpgsLines);
  EXPECT_EQ(P.TCustomKartex::GridStyle(), vert ? gsHorizLines : gsVertLines);
  P.SetGridStyle(bpgsNone);
  EXPECT_EQ(P.TCustomKartex::GridStyle(), gsNone);
  EXPECT_TRUE(P.SuppressPaint()); // no window yet: restored on every build
  P.UseDataTable(nullptr);
}

// Names the two cases Vertical and Horizontal instead of numbers.
INSTANTIATE_TEST_SUITE_P(BoxPlot, BoxItems, ::testing::Values(bpltVertical, bpltHorizontal),
                         [](const ::testing::TestParamInfo<TBoxPlotOrientation> &i) {
                           return std::string(i.param == bpltVertical ? "Vertical" : "Horizontal");
                         });

// With min/max and mean hidden, only whiskers, box, percentiles and median remain. The non-zero
// symbols turn the median and the 90 % values into marks.
TEST(BoxPlotItems, SymbolsChooseLinesOrMarks) {
  Fixture f;
  TBoxPlot P(nullptr);
  P.UseDataTable(&f.T);
  P.SetShowMinMax(false);
  P.SetShowMean(false);
  P.SetSymbolMedian(7);
  P.SetShow90Perc(true);
  P.SetSymbol90Perc(3);
  P.CalcStatistics();
  P.BuildBoxItems();
  auto v = Items(P);
  // Two whiskers, box, two percentile marks, median mark per column.
  ASSERT_EQ(v.size(), 12u);
  // Per column the order is: whiskers 0 and 1, box 2, percentiles 3 and 4, median 5.
  EXPECT_EQ(v[3].Kind, kxi_Mark);
  EXPECT_EQ(v[3].MarkType, 3);
  EXPECT_EQ(v[5].Kind, kxi_Mark);
  EXPECT_EQ(v[5].MarkType, 7);
  // No BuildBoxItems follows, yet item 5 turns back into a line, so the setter itself rebuilds the
  // items.
  P.SetSymbolMedian(0);
  v = Items(P);
  EXPECT_EQ(v[5].Kind, kxi_Line);
  P.UseDataTable(nullptr);
}

TEST(BoxPlotItems, ThirtyFiveColumnsGiveThirtyFiveBoxesAndThirtyLabels) {
  TDataTable T(nullptr);
  T.Resize(35, 4);
  // c + r gives each column numeric values, so every column gets a box.
  for (int32_t c = 1; c <= 35; ++c)
    for (int32_t r = 1; r <= 4; ++r)
      T.SetElem(c, r, c + r);
  TBoxPlot P(nullptr);
  P.UseDataTable(&T);
  P.CalcStatistics();
  P.BuildBoxItems();
  EXPECT_EQ(CountKind(Items(P), kxi_Rect), 35);
  for (int32_t i = 1; i <= 30; ++i)
    EXPECT_TRUE(P.TextLabel(i)->Visible()) << i;
  // After shrinking to three columns, labels 4..30 are hidden again.
  T.SetNrOfColumns(3);
  P.CalcStatistics();
  P.BuildBoxItems();
  EXPECT_EQ(CountKind(Items(P), kxi_Rect), 3);
  for (int32_t i = 1; i <= 30; ++i)
    EXPECT_EQ(P.TextLabel(i)->Visible(), i <= 3) << i;
  P.UseDataTable(nullptr);
}

// A negative Position is measured down from the top margin with top alignment. A positive one is
// measured up from the bottom: PosY is 200 - 6 - MarginBottom.
TEST(BoxPlotItems, LabelPositionAndOrientationPlaceLabels) {
  TBoxPlot P(nullptr);
  P.SetBounds(0, 0, 300, 200);
  P.Labels()->SetPosition(-10);
  P.BuildBoxItems();
  EXPECT_DOUBLE_EQ(P.TextLabel(1)->PosY(), P.MarginTop() + 10);
  EXPECT_EQ(P.TextLabel(1)->VerticalAlignment(), vaTop);
  P.Labels()->SetPosition(6);
  P.BuildBoxItems();
  EXPECT_DOUBLE_EQ(P.TextLabel(1)->PosY(), 200 - 6 - P.MarginBottom());
  EXPECT_EQ(P.TextLabel(1)->VerticalAlignment(), vaBottom);
  // Changing orientation re-places the labels without a rebuild. A positive Position is now
  // measured in from the right edge, and label 2 sits at y = 2, its column number.
  P.SetOrientation(bpltHorizontal);
  EXPECT_DOUBLE_EQ(P.TextLabel(2)->PosX(), 300 - 6 - P.MarginRight());
  EXPECT_DOUBLE_EQ(P.TextLabel(2)->PosY(), 2);
  EXPECT_EQ(P.TextLabel(2)->Alignment(), taRightJustify);
  EXPECT_TRUE(P.Scale1X()->Visible());
  EXPECT_FALSE(P.Scale1Y()->Visible());
  // A negative Position is measured in from the left margin, with left alignment.
  P.Labels()->SetPosition(-4);
  P.BuildBoxItems();
  EXPECT_DOUBLE_EQ(P.TextLabel(2)->PosX(), P.MarginLeft() + 4);
  EXPECT_EQ(P.TextLabel(2)->Alignment(), taLeftJustify);
}

TEST(BoxPlotItems, OrientationSwapsRanges) {
  TBoxPlot P(nullptr);
  P.SetBounds(0, 0, 300, 200);
  // In the vertical orientation x is 0.5..1.5 and y is -3..7; turning horizontal swaps the two
  // ranges.
  P.SetRange(0.5, -3, 1.5, 7);
  P.SetOrientation(bpltHorizontal);
  EXPECT_NEAR(P.Scale1X()->RangeLow(), -3, 1e-9);
  EXPECT_NEAR(P.Scale1X()->RangeHigh(), 7, 1e-9);
  EXPECT_NEAR(P.Scale1Y()->RangeLow(), 0.5, 1e-9);
  EXPECT_NEAR(P.Scale1Y()->RangeHigh(), 1.5, 1e-9);
  // Turning back restores the ranges, and the value axis is the visible one again.
  P.SetOrientation(bpltVertical);
  EXPECT_NEAR(P.Scale1Y()->RangeLow(), -3, 1e-9);
  EXPECT_NEAR(P.Scale1X()->RangeHigh(), 1.5, 1e-9);
  EXPECT_FALSE(P.Scale1X()->Visible());
  EXPECT_TRUE(P.Scale1Y()->Visible());
}

// A painting plot on a form with one column 1..9 over 0 .. 2 x 0 .. 10.
struct PlotOnForm {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  std::unique_ptr<TBoxPlot> P = std::make_unique<TBoxPlot>(nullptr);
  // T is destroyed before P, as members go in reverse order; the destructor detaches it first.
  TDataTable T{nullptr};
  PlotOnForm() {
    T.Resize(1, 9);
    for (int32_t r = 1; r <= 9; ++r)
      T.SetElem(1, r, r);
    T.SetColName(1, "Sample");
    P->SetBounds(0, 0, 240, 200);
    // A parent gives the plot a window, so it paints.
    P->SetParent(Form.get());
    P->UseDataTable(&T);
    P->SetRange(0, 0, 2, 10);
    P->SetColorBody(0x00C0FF);
    P->SetColorMedian(0x0000FF);
    // The window system's first paint runs here, not in the middle of a test.
    ControlPixel(P.get(), 0, 0);
  }
  ~PlotOnForm() { P->UseDataTable(nullptr); }
  // Converts a world point of layer 1 to a control pixel and reads that pixel's colour.
  TColor At(double c, double v) {
    int32_t x = 0, y = 0;
    P->WorldToPixel(1, c, v, x, y);
    return ControlPixel(P.get(), x, y);
  }
};

TEST(BoxPlotPaint, BoxMedianAndWhiskersArePainted) {
  PlotOnForm f;
  EXPECT_FALSE(f.P->SuppressPaint());
  EXPECT_EQ(f.P->TextLabel(1)->Caption(), "Sample"); // the painting plot follows the table
  // Q1 2.5, median 5, Q3 7.5 over 1..9; box 0.75 .. 1.25.
  EXPECT_EQ(f.At(1.1, 4), TColor(0x00C0FF));
  // The point (0.9, 6.5) lies inside the box, which spans x 0.75..1.25 and y 2.5..7.5.
  EXPECT_EQ(f.At(0.9, 6.5), TColor(0x00C0FF));
  // The median line at 5 is drawn over the body, so it shows the median colour.
  EXPECT_EQ(f.At(0.85, 5), TColor(0x0000FF));
  EXPECT_EQ(f.At(1, 8.5), TColor(clBlack)); // upper whisker
  // x = 0.6 is left of the box's edge at 0.75.
  EXPECT_NE(f.At(0.6, 4), TColor(0x00C0FF)); // beside the box
  // Only when the folder is set: writes vertical and horizontal images of a four-column table for
  // a person to look at.
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR")) {
    TDataTable G(nullptr);
    G.Resize(4, 50);
    for (int32_t c = 1; c <= 4; ++c)
      for (int32_t r = 1; r <= 50; ++r)
        G.SetElem(c, r, c + std::sin(r * 0.7 * c) * c + (r % 7) * 0.3);
    for (int32_t c = 1; c <= 4; ++c)
      G.SetColName(c, "Set " + std::to_string(c));
    f.P->SetBounds(0, 0, 400, 280);
    f.P->SetShow90Perc(true);
    f.P->SetGridStyle(bpgsDotLines);
    f.P->UseDataTable(&G);
    f.P->AutoScale(10);
    TBitmap b;
    ControlImage(f.P.get(), b);
    b.SaveToFile(std::string(dir) + "/boxplot.png");
    f.P->SetOrientation(bpltHorizontal);
    f.P->AutoScale(10);
    ControlImage(f.P.get(), b);
    b.SaveToFile(std::string(dir) + "/boxplot_horizontal.png");
    // G is local to this block and is detached before it is destroyed.
    f.P->UseDataTable(nullptr);
  }
}

TEST(BoxPlotPaint, TableAndTemplateChangesRebuild) {
  PlotOnForm f;
  // The item count for one column; a second column of the same shape doubles it.
  const int32_t before = f.P->ItemCount();
  f.T.SetColName(1, "m\\#B2");
  f.T.SetNrOfColumns(2);
  for (int32_t r = 1; r <= 9; ++r)
    f.T.SetElem(2, r, 2 * r); // each change reaches the plot through OnChange
  EXPECT_EQ(f.P->ItemCount(), 2 * before);
  EXPECT_EQ(f.P->TextLabel(1)->Caption(), "m\xC2\xB2"); // hex escape resolved (UTF-8 superscript two)
  // Column 2 holds 2 * r, so its maximum is 2 * 9 = 18.
  EXPECT_DOUBLE_EQ(f.P->ColMaxima()->GetVal(2), 18);
  EXPECT_TRUE(f.P->TextLabel(2)->Visible());
  // The template's change re-places the labels; a resize does too.
  f.P->Labels()->SetPosition(20);
  // A new template Position re-places the labels at 200 - 20 - MarginBottom.
  EXPECT_DOUBLE_EQ(f.P->TextLabel(1)->PosY(), 200 - 20 - f.P->MarginBottom());
  f.P->SetBounds(0, 0, 240, 260);
  // The resize re-places them too, from the new height of 260.
  EXPECT_DOUBLE_EQ(f.P->TextLabel(1)->PosY(), 260 - 20 - f.P->MarginBottom());
  EXPECT_FALSE(f.P->SuppressPaint());
  // Assigning a template copies it and leaves the owned one in place.
  TBoxPlotLabel t;
  t.SetColorBkg(0x123456);
  t.SetPosition(5);
  TBoxPlotLabel *owned = f.P->Labels();
  // SetLabels copies t into the owned template, so the pointer stays the same. Labels then take
  // t's background colour and Position 5.
  f.P->SetLabels(&t);
  EXPECT_EQ(f.P->Labels(), owned);
  EXPECT_EQ(f.P->TextLabel(2)->ColorBkg(), TColor(0x123456));
  EXPECT_DOUBLE_EQ(f.P->TextLabel(1)->PosY(), 260 - 5 - f.P->MarginBottom());
}

} // namespace
} // namespace zyr
