// The 3D interpolation demonstration, driven through its form's controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "demo_testing.h"
#include "meshview/mainfrm.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr {
namespace {

namespace fs = std::filesystem;
using demo_testing::CountPixels;
using demo_testing::nearColor;
using demo_testing::slurp;

// Fixture for every test below: each test gets a freshly built and activated TFrmDataVis, a
// scratch directory for files, scripted dialog answers, and a record of the exceptions the
// application reports through its OnException handler.
class MeshviewTest : public ::testing::Test {
protected:
  // The handler is installed before the form is created, so any exception the application routes
  // to it from then on is collected in Raised.
  void SetUp() override {
    Dir = demo_testing::ScratchDir("meshview");
    Application()->OnException = [this](TObject *, const std::exception &E) {
      Raised.push_back(E.what());
      // dynamic_cast on a pointer yields nullptr instead of throwing for other exception types, so
      // only EInOutError and its subclasses are counted; the colour-file tests expect exactly one
      // such error per failed load.
      RaisedInOut += dynamic_cast<const EInOutError *>(&E) != nullptr ? 1 : 0;
    };
    F = new TFrmDataVis(nullptr);
    ShowAndActivate(F);
  }
  void TearDown() override {
    // The handler is cleared before the form is deleted so that it can no longer be called with a
    // captured this once the fixture is gone.
    Application()->OnException = nullptr;
    delete F;
    // Removes the directory together with every file a test wrote into it.
    fs::remove_all(Dir);
  }
  std::string Path(const std::string &Name) const { return (Dir / Name).string(); }
  void Write(const std::string &Name, const std::string &Text) const {
    // Binary mode keeps "\r\n" pairs in Text exactly as given; the colour-file cases depend on the
    // precise line endings.
    std::ofstream o(Path(Name), std::ios::binary);
    o << Text;
  }
  // (8, 8) lies inside the buttons and check boxes clicked this way, in the control's own pixel
  // coordinates.
  void Click(TControl *C) { SendClick(C, 8, 8); }
  void PickRadio(TRadioGroup *G, int32_t Index) {
    const TRect r = G->ItemRect(Index);
    // Six pixels right of the item's left edge, at its vertical middle, is where the radio circle
    // sits.
    SendClick(G, r.Left + 6, (r.Top + r.Bottom) / 2);
    // ASSERT in a helper only returns from the helper, but the failure is recorded and the test is
    // marked failed.
    ASSERT_EQ(G->ItemIndex(), Index);
  }
  // The matrix the 3D plot shows; its column count follows the resolution field after a
  // calculation.
  TMatrix *Grid() const { return F->Plot3D1->SurfaceMatrix(); }
  // Rectangle items of the colour map in the order they were added.
  std::vector<TkxChartItem> Cells() const {
    std::vector<TkxChartItem> v;
    for (int32_t i = 0; i < F->KXCPlot->ItemCount(); ++i) {
      TkxChartItem it;
      F->KXCPlot->GetItem(i, it);
      // Marks and other kinds are skipped, so an index into the result counts rectangles only.
      if (it.Kind == kxi_Rect)
        v.push_back(it);
    }
    return v;
  }
  bool ResultShown() const {
    // A finished calculation shows both views and disables "Recalculation"; an outdated display
    // hides the plots and enables the button again.
    return F->Plot3D1->Visible() && F->KXCPlot->Visible() && !F->BButExecute->Enabled();
  }
  // Resizes the table directly; the tests then ask for a recalculation through a control.
  void SetTableSize(int32_t Cols, int32_t Rows) { F->TEData->Data->Resize(Cols, Rows); }

  fs::path Dir;
  TFrmDataVis *F = nullptr;
  // Answers are consumed in the order the form asks; Pending() counts those not yet used.
  TScriptedDialogs Dialogs;
  std::vector<std::string> Raised;
  // Reset by a test just before the action whose errors it counts.
  int RaisedInOut = 0;
};

TEST_F(MeshviewTest, StartShowsTheSampleAsThirtyByThirtySurface) {
  EXPECT_EQ(F->Caption(), "3D Interpolation of Data");
  EXPECT_EQ(F->ClientWidth(), 863);
  EXPECT_EQ(F->ClientHeight(), 655);
  TDataTable *t = F->TEData->Data;
  ASSERT_EQ(t->NrOfColumns(), 3);
  ASSERT_EQ(t->NrOfRows(), 40);
  // Table indices are 1-based while SampleData is 0-based: cell (c, r) is SampleData[r - 1][c -
  // 1].
  for (int32_t r = 1; r <= 40; ++r)
    for (int32_t c = 1; c <= 3; ++c)
      EXPECT_EQ(t->GetElem(c, r), SampleData[r - 1][c - 1]) << c << "," << r;
  EXPECT_EQ(t->GetElem(3, 11), 0.1742);
  EXPECT_EQ(t->GetElem(1, 40), 44.38);
  // Mask 0 and no goEditing: the table starts read-only.
  EXPECT_EQ(F->TEData->PopupDMask(), 0);
  EXPECT_FALSE(F->TEData->Options().Contains(goEditing));
  EXPECT_EQ(F->PageControl1->ActivePage(), F->TS3DPlot);
  EXPECT_TRUE(ResultShown());
  EXPECT_EQ(Grid()->NrOfColumns(), 30);
  EXPECT_EQ(Grid()->NrOfRows(), 30);
  EXPECT_DOUBLE_EQ(F->XMin(), 5.02);
  EXPECT_DOUBLE_EQ(F->XMax(), 83.46);
  EXPECT_DOUBLE_EQ(F->ZMin(), 0.06788);
  EXPECT_DOUBLE_EQ(F->ZMax(), 1.90664);
  // The plot: x reversed with the columns, z over 40 % of its axis.
  EXPECT_DOUBLE_EQ(F->Plot3D1->RangeXLow(), 83.46);
  EXPECT_DOUBLE_EQ(F->Plot3D1->RangeXHigh(), 5.02);
  // Worked: c = (0.06788 + 1.90664) / 2 = 0.98726 and d = 1.83876 / 2 / 0.4 = 2.29845, so the z
  // axis runs from about -1.31119 to 3.28571 and the data fill its middle 40 %.
  const double c = (0.06788 + 1.90664) / 2, d = (1.90664 - 0.06788) / 2 / 0.4;
  EXPECT_NEAR(F->Plot3D1->RangeZLow(), c - d, 1e-12);
  EXPECT_NEAR(F->Plot3D1->RangeZHigh(), c + d, 1e-12);
  EXPECT_EQ(F->Plot3D1->ColorMesh(), clMaroon);
  EXPECT_EQ(F->Plot3D1->ColorLow(), TColor(0xFF8080));
  EXPECT_EQ(F->Plot3D1->ColorHigh(), TColor(0x8080FF));
  // The busy cursor of the calculation must be restored.
  EXPECT_EQ(Screen()->Cursor(), crDefault);
  // The surface is drawn: a maroon mesh over cells of many colours.
  EXPECT_GT(CountPixels(F->Plot3D1, clMaroon), 2000);
  TBitmap img;
  ControlImage(F->Plot3D1, img);
  std::set<TColor> colours;
  // Every third pixel in each direction is enough to count distinct colours while keeping the loop
  // small.
  for (int32_t y = 0; y < img.Height(); y += 3)
    for (int32_t x = 0; x < img.Width(); x += 3)
      colours.insert(img.Canvas()->Pixels(x, y) & 0xFFFFFF);
  // More than 100 distinct colours shows shading across the surface rather than a few flat fills.
  EXPECT_GT(colours.size(), 100u);
  demo_testing::WriteSnapshot(F, "meshview_start");
}

TEST_F(MeshviewTest, ColorMapCellsCarryTheirEstimate) {
  const std::vector<TkxChartItem> cells = Cells();
  // One rectangle per grid point (30 x 30) and one mark per data row.
  ASSERT_EQ(cells.size(), 900u);
  EXPECT_EQ(F->KXCPlot->KindCount(kxi_Mark), 40);
  const double xlo = F->KXCPlot->Scale1X()->RangeLow(), xhi = F->KXCPlot->Scale1X()->RangeHigh();
  // Two per cent margins: the span 78.44 gives 1.5688 on each side, so 3.4512 to 85.0288.
  EXPECT_NEAR(xlo, 5.02 - 0.02 * (83.46 - 5.02), 1e-12);
  EXPECT_NEAR(xhi, 83.46 + 0.02 * (83.46 - 5.02), 1e-12);
  // Here dx = 81.5776 / 30, about 2.71925.
  const double dx = (xhi - xlo) / 30;
  for (int32_t i = 1; i <= 30; ++i)
    for (int32_t j = 1; j <= 30; ++j) {
      // Cells are added with i outer and j inner, so cell (i, j) sits at (i - 1) * 30 + j - 1;
      // cell (2, 1), for example, is at index 30.
      const TkxChartItem &it = cells[size_t((i - 1) * 30 + j - 1)];
      // Column 31 - i reverses x as the 3D plot does: the first cell reads grid column 30.
      const double z = Grid()->GetVal(31 - i, j);
      // The tag holds the estimate in thousandths, rounded; 0.98726 would give 987.
      ASSERT_EQ(it.Tag, int32_t(std::lround(z * 1000))) << i << "," << j;
      ASSERT_EQ(it.FillColor, F->ColorOfValue(z));
      // Class 0 separates cells from the data marks, which ShowDataAddsAndRemovesTheMarks finds in
      // class 99.
      ASSERT_EQ(it.ItemClass, 0);
      // Two grid steps wide, centred on the grid point.
      ASSERT_NEAR(it.X2 - it.X1, 2 * dx, 1e-9);
      // Cell i is centred i thirtieths along the range, so cell 30 sits on xhi and neighbouring
      // cells overlap by one step.
      ASSERT_NEAR((it.X1 + it.X2) / 2, xlo + (xhi - xlo) * i / 30, 1e-9);
    }
  // The estimates lie within the data's z range (Gaussian weights).
  for (int32_t i = 1; i <= 30; ++i)
    for (int32_t j = 1; j <= 30; ++j) {
      // The 1e-12 slack allows for rounding in the weighted sums.
      EXPECT_GE(Grid()->GetVal(i, j), 0.06788 - 1e-12);
      EXPECT_LE(Grid()->GetVal(i, j), 1.90664 + 1e-12);
    }
}

TEST_F(MeshviewTest, MouseOverCellShowsItsValueToThreeDecimals) {
  Click(F->PageControl1); // outside the tabs: nothing
  // Tab 1 is the colour-map page; five pixels in from its corner lies inside it.
  const TRect tab = F->PageControl1->TabRect(1);
  SendClick(F->PageControl1, tab.Left + 5, tab.Top + 5);
  ASSERT_EQ(F->PageControl1->ActivePage(), F->TSColorMap);
  const std::vector<TkxChartItem> cells = Cells();
  const double xlo = F->KXCPlot->Scale1X()->RangeLow(),
               xr = F->KXCPlot->Scale1X()->RangeHigh() - xlo;
  const double ylo = F->KXCPlot->Scale1Y()->RangeLow(),
               yr = F->KXCPlot->Scale1Y()->RangeHigh() - ylo;
  for (auto [i, j] : {std::pair{4, 7}, std::pair{15, 15}, std::pair{22, 3}}) {
    // A quarter step past grid point (i, j): cell (i + 1, j + 1), drawn
    // last there, shows, and its first corner (i, j) is the nearest.
    const double x = xlo + xr * (i + 0.25) / 30, y = ylo + yr * (j + 0.25) / 30;
    int32_t px = 0, py = 0;
    // Scale pair 1 is the one the cells were added on.
    F->KXCPlot->WorldToPixel(1, x, y, px, py);
    SendMouseMove(F->KXCPlot, {}, px, py);
    // Under the (i - 1) * 30 + j - 1 rule, index i * 30 + j is cell (i + 1, j + 1).
    const TkxChartItem &cell = cells[size_t(i * 30 + j)];
    // Exact equality with tag / 1000 shows the label rounds to three decimals through the cell's
    // tag.
    EXPECT_DOUBLE_EQ(F->NLZCoord->Value(), cell.Tag / 1000.0);
    // Column 30 - i equals 31 - (i + 1), the column of cell i + 1 in the reversed order.
    EXPECT_NEAR(F->NLZCoord->Value(), Grid()->GetVal(30 - i, j + 1), 0.0005);
    // Half a per cent of the range allows for the rounding of the point to a whole pixel and back.
    EXPECT_NEAR(F->NLXCoord->Value(), x, xr / 200);
    EXPECT_NEAR(F->NLYCoord->Value(), y, yr / 200);
    // One pixel down and right of the point is still inside that cell, which is drawn over its
    // neighbours there.
    EXPECT_EQ(ControlPixel(F->KXCPlot, px + 1, py + 1) & 0xFFFFFF, cell.FillColor & 0xFFFFFF);
  }
  // The built-in sample's columns have names, shown by the labels and the
  // scale captions (not the table's stand-ins "C-1" ...).
  EXPECT_EQ(F->NLXCoord->LeftText(), "X");
  EXPECT_EQ(F->NLYCoord->LeftText(), "Y");
  EXPECT_EQ(F->NLZCoord->LeftText(), "Z");
  EXPECT_EQ(F->KXCPlot->Scale1X()->Caption(), "X");
  EXPECT_EQ(F->KXCPlot->Scale1Y()->Caption(), "Y");
  demo_testing::WriteSnapshot(F, "meshview_colormap");
}

TEST_F(MeshviewTest, ColorOfValueRunsFromLowOverMiddleToHigh) {
  const double lo = F->KXColCode->Scale1X()->RangeLow(), hi = F->KXColCode->Scale1X()->RangeHigh();
  // In the default colour-scale mode the bar spans the data's z range, which is 1.83876 wide.
  ASSERT_DOUBLE_EQ(lo, 0.06788);
  ASSERT_DOUBLE_EQ(hi, 1.90664);
  const double span = hi - lo;
  const struct {
    double Z;
    TColor Expected;
  } cases[] = {
      {lo, TColor(0xFF8080)},
      {lo - 5, TColor(0xFF8080)},
      {lo + span / 2, TColor(0x80FF80)},
      {hi, TColor(0x8080FF)},
      {hi + 5, TColor(0x8080FF)},
      // A quarter: half way from low to middle (191.5 rounds to 192).
      {lo + span / 4, TColor(0xC0C080)},
      {lo + 3 * span / 4, TColor(0x80C0C0)},
      {lo + span / 8, TColor(0xDFA080)},
  };
  for (const auto &c : cases)
    EXPECT_TRUE(nearColor(F->ColorOfValue(c.Z), c.Expected, 1)) << c.Z;
  // The exact middle gets the middle colour with no rounding at all.
  EXPECT_EQ(F->ColorOfValue(lo + span / 2), TColor(0x80FF80));
  // The colour-code bar shows the three colours at its ends and middle.
  TBitmap img;
  ControlImage(F->KXColCode, img);
  // Eight pixels below the top margin lies inside the bar.
  const int32_t y = F->KXColCode->MarginTop() + 8;
  int32_t px = 0, py = 0;
  // 0.2 % in from each end keeps the sampled pixel off the bar's border.
  F->KXColCode->WorldToPixel(1, lo + span * 0.002, 0.5, px, py);
  EXPECT_TRUE(nearColor(ControlPixel(F->KXColCode, px, y), 0xFF8080, 3));
  F->KXColCode->WorldToPixel(1, lo + span / 2, 0.5, px, py);
  EXPECT_TRUE(nearColor(ControlPixel(F->KXColCode, px, y), 0x80FF80, 3));
  F->KXColCode->WorldToPixel(1, hi - span * 0.002, 0.5, px, py);
  EXPECT_TRUE(nearColor(ControlPixel(F->KXColCode, px, y), 0x8080FF, 3));
  // The bar is built from 500 line items.
  EXPECT_EQ(F->KXColCode->KindCount(kxi_Line), 500);
  EXPECT_EQ(F->KXColCode->Caption(), "Color Coding");
  // The scale caption carries the z column's name.
  EXPECT_EQ(F->KXColCode->Scale1X()->Caption(), "Z");
}

TEST_F(MeshviewTest, InterquartileModeClampsValuesOutsideMedianPlusMinusIqr) {
  std::vector<double> z;
  for (const auto &row : SampleData)
    z.push_back(row[2]);
  std::sort(z.begin(), z.end());
  // Quartiles by the (n + 1) q rule: positions 10.25, 20.5 and 30.75.
  auto at = [&](double p) {
    // The integer part k picks the k-th smallest value (1-based); e.g. p = 10.25 gives z[9] + 0.25
    // * (z[10] - z[9]).
    const auto k = size_t(p);
    return z[k - 1] + (p - double(k)) * (z[k] - z[k - 1]);
  };
  // For 40 values the (n + 1) q rule gives 41 / 4 = 10.25, 20.5 and 30.75.
  const double q1 = at(10.25), med = at(20.5), q3 = at(30.75);
  // The nearest neighbour alone: the cells take the data values, two of
  // which lie below median - IQR (none lies above median + IQR).
  F->NIONumNb->SetText("1");
  // With automatic recalculation on, each pick recalculates at once.
  PickRadio(F->RGWeighting, 1);
  // Item 1 of the colour scale is the interquartile mode this test names.
  PickRadio(F->RGColorScale, 1);
  ASSERT_TRUE(ResultShown());
  const double lo = F->KXColCode->Scale1X()->RangeLow(), hi = F->KXColCode->Scale1X()->RangeHigh();
  EXPECT_NEAR(lo, med - (q3 - q1), 1e-12);
  EXPECT_NEAR(hi, med + (q3 - q1), 1e-12);
  int below = 0, inside = 0;
  for (const TkxChartItem &c : Cells()) {
    // Back to a value with a thousandth's resolution; the 0.001 slack below covers the tag's
    // rounding.
    const double v = c.Tag / 1000.0;
    if (v < lo - 0.001) {
      EXPECT_EQ(c.FillColor, TColor(0xFF8080));
      ++below;
    } else if (v > lo + 0.1 && v < hi - 0.1) {
      EXPECT_NE(c.FillColor, TColor(0xFF8080));
      EXPECT_NE(c.FillColor, TColor(0x8080FF));
      ++inside;
    }
  }
  EXPECT_GT(below, 5);
  EXPECT_GT(inside, 500);
  EXPECT_EQ(F->ColorOfValue(hi + 0.01), TColor(0x8080FF));
  // The sample minimum lies below median - IQR, so it clamps to the low colour.
  EXPECT_EQ(F->ColorOfValue(0.06788), TColor(0xFF8080));
}

TEST_F(MeshviewTest, ZeroInterquartileDistanceSplitsAtTheMedian) {
  // Without automatic recalculation the edits below only mark the display outdated until
  // "Recalculation" is clicked.
  F->CBoxAutoCalc->SetChecked(false);
  // Seven 2s and one 9: with 8 values the quartile positions 2.25, 4.5 and 6.75 all fall on 2, so
  // the IQR is zero.
  const double zs[8] = {2, 2, 2, 2, 2, 2, 2, 9};
  F->TEData->SetNrOfRows(8);
  for (int32_t r = 1; r <= 8; ++r) {
    F->TEData->SetElem(1, r, r);
    // y cycles through 1, 2, 0 so the points do not lie on one line.
    F->TEData->SetElem(2, r, r % 3);
    F->TEData->SetElem(3, r, zs[r - 1]);
  }
  PickRadio(F->RGColorScale, 1);
  Click(F->BButExecute);
  ASSERT_TRUE(ResultShown());
  EXPECT_NEAR(F->KXColCode->Scale1X()->RangeHigh(), 2.0, 1e-15);
  // The empty range is widened by 1e-10 below the median, so 2 itself takes the high colour and
  // anything below it the low one.
  EXPECT_NEAR(F->KXColCode->Scale1X()->RangeLow(), 2.0 - 1e-10, 1e-15);
  EXPECT_EQ(F->ColorOfValue(2.0), TColor(0x8080FF));
  EXPECT_EQ(F->ColorOfValue(1.9), TColor(0xFF8080));
  EXPECT_EQ(F->ColorOfValue(9.0), TColor(0x8080FF));
}

TEST_F(MeshviewTest, ConstantColumnsAreWidenedBeforeTheMargins) {
  for (int32_t r = 1; r <= 40; ++r) {
    // x and z become constant while y keeps its spread.
    F->TEData->SetElem(1, r, 5.0);
    F->TEData->SetElem(3, r, 0.25);
  }
  ASSERT_FALSE(ResultShown()); // edits only make the display outdated
  Click(F->BButExecute);
  ASSERT_TRUE(ResultShown());
  // A zero-width extent is widened by 0.1 on each side: x becomes 4.9 to 5.1 and z becomes 0.15 to
  // 0.35.
  EXPECT_DOUBLE_EQ(F->XMin(), 4.9);
  EXPECT_DOUBLE_EQ(F->XMax(), 5.1);
  EXPECT_DOUBLE_EQ(F->ZMin(), 0.15);
  EXPECT_DOUBLE_EQ(F->ZMax(), 0.35);
  // The 2 % margin is then taken from the widened span: 0.02 * 0.2 = 0.004.
  EXPECT_NEAR(F->KXCPlot->Scale1X()->RangeLow(), 4.9 - 0.004, 1e-12);
  EXPECT_NEAR(F->KXCPlot->Scale1X()->RangeHigh(), 5.1 + 0.004, 1e-12);
  for (const TkxChartItem &c : Cells())
    ASSERT_EQ(c.Tag, 250);
}

TEST_F(MeshviewTest, TablesWithoutThreeColumnsOrRowsAreRefused) {
  // Two columns, one column, no rows, and an empty table.
  const struct { int32_t Cols, Rows; } cases[] = {{2, 40}, {1, 5}, {3, 0}, {0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.Cols) + " x " + std::to_string(c.Rows));
    SetTableSize(c.Cols, c.Rows);
    // Kept to show the previous surface is left untouched.
    const double before = Grid()->GetVal(1, 1);
    // Scripted answer for the error message the refusal shows.
    Dialogs.AnswerMessage(mrOk);
    Click(F->SBStandardColors); // a setting changed: recalculation asked for
    // The error dialog was shown and its answer used.
    ASSERT_EQ(Dialogs.Pending(), 0);
    EXPECT_EQ(Dialogs.Last(dkMessageDlg).DlgType, mtError);
    EXPECT_NE(Dialogs.Last(dkMessageDlg).Text.find("three columns"), std::string::npos);
    EXPECT_FALSE(F->Plot3D1->Visible());
    EXPECT_TRUE(F->BButExecute->Enabled());
    EXPECT_EQ(Grid()->GetVal(1, 1), before);
    // The refusal goes through the dialog, not through an exception.
    EXPECT_TRUE(Raised.empty());
    // Restores the shape so the next case starts from a valid table.
    SetTableSize(3, 40);
  }
}

TEST_F(MeshviewTest, StoredColoursLoadBack) {
  SendClick(F->SBGrayScale, 8, 8);
  EXPECT_EQ(F->CSLow->SelColor(), TColor(0));
  EXPECT_EQ(F->CSMid->SelColor(), TColor(0xC0C0C0));
  EXPECT_EQ(F->CSHigh->SelColor(), TColor(0xFFFFFF));
  EXPECT_EQ(F->Plot3D1->ColorLow(), TColor(0)); // recalculated at once
  // "a.txt" has another extension, "b" has none.
  for (const char *typed : {"a.txt", "b"}) {
    Dialogs.AcceptFile(Path(typed));
    Click(F->SBSaveUserColor);
    EXPECT_EQ(Dialogs.Last(dkSaveDialog).Filter, "Contour Plot Colors|*.cpc");
  }
  // The typed extension is replaced by .cpc rather than kept.
  EXPECT_FALSE(fs::exists(Dir / "a.txt"));
  // Low, middle and high as decimal numbers, one per CRLF line: 12632256 is 0xC0C0C0 and 16777215
  // is 0xFFFFFF.
  EXPECT_EQ(slurp(Path("a.cpc")), "0\r\n12632256\r\n16777215\r\n");
  EXPECT_EQ(slurp(Path("b.cpc")), slurp(Path("a.cpc")));
  // Switch away first so the load shows it really changes the selectors.
  SendClick(F->SBStandardColors, 8, 8);
  EXPECT_EQ(F->CSLow->SelColor(), TColor(0xFF8080));
  EXPECT_EQ(F->CSMid->SelColor(), TColor(0x80FF80));
  EXPECT_EQ(F->CSHigh->SelColor(), TColor(0x8080FF));
  Dialogs.AcceptFile(Path("a.cpc"));
  Click(F->SBLoadUsercolor);
  EXPECT_EQ(Dialogs.Last(dkOpenDialog).Filter, "Contour Plot Colors|*.cpc");
  EXPECT_EQ(F->CSLow->SelColor(), TColor(0));
  EXPECT_EQ(F->CSMid->SelColor(), TColor(0xC0C0C0));
  EXPECT_EQ(F->CSHigh->SelColor(), TColor(0xFFFFFF));
  // Loading recalculates, so the plot takes the loaded high colour.
  EXPECT_EQ(F->Plot3D1->ColorHigh(), TColor(0xFFFFFF));
  EXPECT_EQ(Dialogs.Pending(), 0);
  EXPECT_TRUE(Raised.empty());
}

TEST_F(MeshviewTest, ShippedColourFilesAreWhatStoringWrites) {
  const std::string data = std::string(ZYR_DEMO_SOURCE_DIR) + "/meshview/data/";
  // Each scheme is stored and compared byte for byte with the shipped file of the same name.
  for (auto [button, file] :
       {std::pair{F->SBStandardColors, "default.cpc"}, std::pair{F->SBGrayScale, "gray.cpc"}}) {
    Click(button);
    Dialogs.AcceptFile(Path(file));
    Click(F->SBSaveUserColor);
    EXPECT_EQ(slurp(Path(file)), slurp(data + file)) << file;
  }
}

TEST_F(MeshviewTest, BadColourFilesRaiseAndKeepTheColoursRead) {
  constexpr TColor Default[3] = {TColor(0xFF8080), TColor(0x80FF80), TColor(0x8080FF)};
  const struct {
    const char *Text;
    TColor Low, Mid, High; // what the selectors hold afterwards
  } cases[] = {
      {"255\r\n65280\r\n", 255, 65280, Default[2]},
      {"255\r\n", 255, Default[1], Default[2]},
      {"", Default[0], Default[1], Default[2]},
      {"255 low\r\nmiddle\r\n16711680\r\n", 255, Default[1], Default[2]},
      {"1\n2\n3x\n", 1, 2, Default[2]},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Text);
    // Reset to the standard scheme so every case starts from the same colours.
    Click(F->SBStandardColors);
    Write("bad.cpc", c.Text);
    RaisedInOut = 0;
    Dialogs.AcceptFile(Path("bad.cpc"));
    Click(F->SBLoadUsercolor);
    // Each bad file raises exactly one EInOutError.
    EXPECT_EQ(RaisedInOut, 1);
    EXPECT_EQ(F->CSLow->SelColor(), c.Low);
    EXPECT_EQ(F->CSMid->SelColor(), c.Mid);
    EXPECT_EQ(F->CSHigh->SelColor(), c.High);
    EXPECT_TRUE(ResultShown()); // recalculated with the colours taken
    EXPECT_EQ(F->Plot3D1->ColorHigh(), c.High);
  }
  // A file that cannot be opened.
  Raised.clear();
  RaisedInOut = 0;
  // A missing file also counts as one input/output error.
  Dialogs.AcceptFile(Path("missing.cpc"));
  Click(F->SBLoadUsercolor);
  EXPECT_EQ(RaisedInOut, 1);
  // Cancelled: nothing read, the display recalculated all the same.
  Dialogs.CancelFile();
  Click(F->SBLoadUsercolor);
  // Still one: a cancelled dialog raises nothing.
  EXPECT_EQ(RaisedInOut, 1);
  EXPECT_EQ(Dialogs.Pending(), 0);
}

TEST_F(MeshviewTest, LoadingDataRecalculatesAndNamesTheAxes) {
  const std::string sample = std::string(ZYR_DEMO_SOURCE_DIR) + "/meshview/data/sample.asc";
  Dialogs.AcceptFile(sample);
  Click(F->BButLoadData);
  // The open dialog offers ASC files only.
  EXPECT_EQ(Dialogs.Last(dkOpenDialog).Filter, "Data (ASC Format)|*.asc");
  TDataTable *t = F->TEData->Data;
  ASSERT_EQ(t->NrOfColumns(), 3);
  ASSERT_GE(t->NrOfRows(), 200);
  EXPECT_TRUE(ResultShown());
  // The column names in the file replace the sample's names on the labels and captions.
  EXPECT_EQ(F->NLXCoord->LeftText(), "Easting");
  EXPECT_EQ(F->NLYCoord->LeftText(), "Northing");
  EXPECT_EQ(F->NLZCoord->LeftText(), "Elevation");
  EXPECT_EQ(F->KXCPlot->Scale1X()->Caption(), "Easting");
  EXPECT_EQ(F->KXCPlot->Scale1Y()->Caption(), "Northing");
  EXPECT_EQ(F->KXColCode->Scale1X()->Caption(), "Elevation");
  double lo = 1e300, hi = -1e300;
  for (int32_t r = 1; r <= t->NrOfRows(); ++r) {
    lo = std::min(lo, t->GetElem(3, r));
    hi = std::max(hi, t->GetElem(3, r));
  }
  // Exact equality: with non-constant columns the extents are the data's own minimum and maximum,
  // with no widening.
  EXPECT_EQ(F->ZMin(), lo);
  EXPECT_EQ(F->ZMax(), hi);
  EXPECT_EQ(F->KXCPlot->KindCount(kxi_Mark), t->NrOfRows());
  // The resolution is unchanged, so the map still has 30 x 30 cells.
  EXPECT_EQ(Cells().size(), 900u);
  // A file of two columns loads, but is not calculated.
  Write("two.asc", "two columns\r\n2\r\n3\r\nFALSE FALSE FALSE FALSE\r\n1 2\r\n3 4\r\n5 6\r\n");
  Dialogs.AcceptFile(Path("two.asc"));
  // The answer for the refusal message the calculation shows.
  Dialogs.AnswerMessage(mrOk);
  Click(F->BButLoadData);
  EXPECT_EQ(t->NrOfColumns(), 2);
  EXPECT_FALSE(F->Plot3D1->Visible());
  EXPECT_EQ(Dialogs.Pending(), 0);
}

TEST_F(MeshviewTest, AverageAndMedianDisableTheSmoothingField) {
  const double gauss = Grid()->GetVal(10, 10);
  // The Gaussian weighting comes last, so a deterministic recalculation must give back the very
  // first value.
  for (int32_t w : {1, 2, 0}) {
    PickRadio(F->RGWeighting, w);
    // The smoothing field only matters for Gaussian weights.
    EXPECT_EQ(F->NIOSmooth->Enabled(), w == 0);
    EXPECT_EQ(F->LblSmooth->Enabled(), w == 0);
    EXPECT_TRUE(ResultShown());
    if (w == 0)
      EXPECT_EQ(Grid()->GetVal(10, 10), gauss);
    else
      EXPECT_NE(Grid()->GetVal(10, 10), gauss);
  }
  // The median of five neighbours is one of the data values.
  PickRadio(F->RGWeighting, 2);
  std::set<double> zs;
  for (const auto &row : SampleData)
    zs.insert(row[2]);
  // A std::set holds each value once, so the count is 1 exactly when the estimate equals one of
  // the data values.
  EXPECT_EQ(zs.count(Grid()->GetVal(7, 21)), 1u);
}

TEST_F(MeshviewTest, ScrollBarsAndPopupDriveThePlot) {
  // Moving the bars from code drives the plot as a user's move would.
  F->ScrBarAngleX->SetPosition(30);
  F->ScrBarAngleZ->SetPosition(250);
  F->ScrBarMagnif->SetPosition(150);
  F->ScrBarSclZ->SetPosition(80);
  EXPECT_EQ(F->Plot3D1->ViewAngleX(), 30);
  EXPECT_EQ(F->Plot3D1->ViewAngleZ(), 250);
  // Magnification is the bar position / 100: 150 gives 1.5.
  EXPECT_DOUBLE_EQ(F->Plot3D1->Magnification(), 1.5);
  EXPECT_EQ(F->NLabX->Value(), 30);
  EXPECT_EQ(F->NLabZ->Value(), 250);
  EXPECT_DOUBLE_EQ(F->NLabMag->Value(), 1.5);
  EXPECT_DOUBLE_EQ(F->NLabZScale->Value(), 0.8);
  // As at the start, but with factor 0.8: the data now fill 80 % of the z axis.
  const double c = (F->ZMax() + F->ZMin()) / 2, d = (F->ZMax() - F->ZMin()) / 2 / 0.8;
  EXPECT_NEAR(F->Plot3D1->RangeZLow(), c - d, 1e-12);
  EXPECT_NEAR(F->Plot3D1->RangeZHigh(), c + d, 1e-12);
  EXPECT_DOUBLE_EQ(F->Plot3D1->RangeXLow(), F->XMax());

  const struct {
    const char *Caption;
    TMouseActMode Mode;
  } items[] = {{"Pan", maPan},
               {"Zoom", maZoom},
               {"Rotate and Zoom", maRotAndZoom},
               {"Rot X Only", maRotXOnly},
               {"Rot Z Only", maRotZOnly},
               {"Rotate", maRotate}};
  for (const auto &it : items) {
    Dialogs.PickMenuItem({it.Caption});
    // The right click opens the popup; the scripted dialogs choose the item named by the caption.
    SendClick(F->Plot3D1, 100, 100, mbRight);
    EXPECT_EQ(F->Plot3D1->MouseAction(), it.Mode) << it.Caption;
  }
  EXPECT_EQ(Dialogs.Pending(), 0);

  // "Default Setup" puts the bars back, and they set the plot.
  Click(F->SBReset);
  // The default positions are 160, 75, 100 and 40.
  EXPECT_EQ(F->ScrBarAngleZ->Position(), 160);
  EXPECT_EQ(F->ScrBarAngleX->Position(), 75);
  EXPECT_EQ(F->ScrBarMagnif->Position(), 100);
  EXPECT_EQ(F->ScrBarSclZ->Position(), 40);
  EXPECT_EQ(F->Plot3D1->ViewAngleZ(), 160);
  EXPECT_EQ(F->Plot3D1->ViewAngleX(), 75);
  EXPECT_DOUBLE_EQ(F->Plot3D1->Magnification(), 1.0);
  // Painting must not stay suppressed once the reset has moved the bars.
  EXPECT_FALSE(F->Plot3D1->SuppressPaint());
}

TEST_F(MeshviewTest, DraggingThePlotMovesLabelsAndThenTheScrollBars) {
  SendMouseMove(F->Plot3D1, {}, 200, 200);
  SendMouseDown(F->Plot3D1, mbLeft, {}, 200, 200);
  // Dragging with the left button held rotates the plot.
  SendMouseMove(F->Plot3D1, {ssLeft}, 170, 215);
  EXPECT_NE(F->Plot3D1->ViewAngleZ(), 160);
  EXPECT_DOUBLE_EQ(F->NLabZ->Value(), F->Plot3D1->ViewAngleZ());
  EXPECT_DOUBLE_EQ(F->NLabX->Value(), F->Plot3D1->ViewAngleX());
  // The bars do not follow during the drag, only the labels do.
  EXPECT_EQ(F->ScrBarAngleZ->Position(), 160);
  SendMouseUp(F->Plot3D1, mbLeft, {}, 170, 215);
  // On release the bars take the rounded label values.
  EXPECT_EQ(F->ScrBarAngleZ->Position(), int32_t(std::lround(F->NLabZ->Value())));
  EXPECT_EQ(F->ScrBarAngleX->Position(), int32_t(std::lround(F->NLabX->Value())));
  EXPECT_EQ(F->ScrBarMagnif->Position(), 100);
}

TEST_F(MeshviewTest, TickLabelsOfAllThreeAxesCarryTheUnit) {
  for (TP3ScaleKind k : {0, 1, 2}) {
    std::string label = "2.5";
    // The handler is called directly; it appends the unit to the label text whatever the scale
    // kind.
    F->Plot3D1BeforeDrawScaleLabel(F->Plot3D1, nullptr, k, label, 0, 0);
    EXPECT_EQ(label, "2.5 m");
  }
}

TEST_F(MeshviewTest, EditsMakeTheDisplayOutdatedAndRecalculationEndsIt) {
  F->CBoxAutoCalc->SetChecked(false);
  const TRect tab = F->PageControl1->TabRect(0);
  SendClick(F->PageControl1, tab.Left + 5, tab.Top + 5);
  ASSERT_EQ(F->PageControl1->ActivePage(), F->TSDataInput);
  demo_testing::WriteSnapshot(F, "meshview_data");
  // The editing box switches the grid's editing option.
  SendClick(F->CBoxEditDataAllowed, 5, 8);
  EXPECT_TRUE(F->TEData->Options().Contains(goEditing));
  F->CBoxEditDataAllowed->SetChecked(false);
  EXPECT_FALSE(F->TEData->Options().Contains(goEditing));
  // Settings and edits only mark the display outdated.
  F->NIOResol->SetText("12");
  EXPECT_FALSE(F->Plot3D1->Visible());
  EXPECT_FALSE(F->KXCPlot->Visible());
  EXPECT_TRUE(F->BButExecute->Enabled());
  EXPECT_EQ(Grid()->NrOfColumns(), 30);
  Click(F->BButExecute);
  EXPECT_TRUE(ResultShown());
  // The new resolution takes effect only once "Recalculation" is clicked.
  EXPECT_EQ(Grid()->NrOfColumns(), 12);
  EXPECT_EQ(Cells().size(), 144u);
  // After the calculation the colour-map page is active, not the data page picked earlier.
  EXPECT_EQ(F->PageControl1->ActivePage(), F->TSColorMap);
  // Even with automatic recalculation an edit of the table only marks it.
  F->CBoxAutoCalc->SetChecked(true);
  F->TEData->SetElem(3, 1, 2.5);
  EXPECT_FALSE(F->KXCPlot->Visible());
  EXPECT_TRUE(F->BButExecute->Enabled());
  // The hidden chart uncovers "Recalculation required".
  EXPECT_GT(CountPixels(F->TSColorMap, clBlack), 100);
  demo_testing::WriteSnapshot(F, "meshview_outdated");
  Click(F->BButExecute);
  // Once recalculated, the chart covers the page's top-left corner again.
  EXPECT_EQ(CountPixels(F->TSColorMap, clBlack, TRect(0, 0, 40, 40)), 0);
}

TEST_F(MeshviewTest, ShowDataAddsAndRemovesTheMarks) {
  F->PageControl1->SetActivePage(F->TSColorMap);
  // The box starts checked; this click unchecks it.
  SendClick(F->CBoxShowData, 5, 8);
  EXPECT_FALSE(F->CBoxShowData->Checked());
  EXPECT_EQ(F->KXCPlot->KindCount(kxi_Mark), 0);
  EXPECT_EQ(Cells().size(), 900u);
  F->CBoxShowData->SetChecked(true);
  EXPECT_EQ(F->KXCPlot->KindCount(kxi_Mark), 40);
  TkxChartItem last;
  // The last item is the mark of the last data row, (44.38, 96.67).
  F->KXCPlot->GetItem(F->KXCPlot->ItemCount() - 1, last);
  EXPECT_EQ(last.ItemClass, 99);
  EXPECT_EQ(last.MarkType, 7);
  EXPECT_EQ(last.X1, 44.38);
  EXPECT_EQ(last.Y1, 96.67);
}

TEST_F(MeshviewTest, MeshBoxAndColourSelector) {
  F->CSelGrid->SetSelColor(clNavy);
  // The handler is called explicitly after setting the colour.
  F->CSelGridChange(F->CSelGrid);
  EXPECT_EQ(F->Plot3D1->ColorMesh(), clNavy);
  // Unchecking hides the mesh and disables its colour selector.
  SendClick(F->CBoxMesh, 5, 8);
  EXPECT_FALSE(F->Plot3D1->MeshVisible());
  EXPECT_FALSE(F->CSelGrid->Enabled());
  F->CBoxMesh->SetChecked(true);
  EXPECT_TRUE(F->Plot3D1->MeshVisible());
  EXPECT_TRUE(F->CSelGrid->Enabled());
}

TEST_F(MeshviewTest, ColourDialogButtonsSetTheSelectors) {
  const struct {
    TSpeedButton *Button;
    TColSel *Selector;
    TColor Color;
  } cases[] = {{F->SpeedButton1, F->CSHigh, clFuchsia},
               {F->SpeedButton2, F->CSMid, clTeal},
               {F->SpeedButton3, F->CSLow, clOlive}};
  for (const auto &c : cases) {
    // The scripted colour dialog returns this colour.
    Dialogs.AcceptColor(c.Color);
    SendClick(c.Button, 5, 5);
    EXPECT_EQ(c.Selector->SelColor(), c.Color);
  }
  // The selectors reach the plot through the recalculation.
  EXPECT_EQ(F->Plot3D1->ColorHigh(), clFuchsia);
  EXPECT_EQ(F->Plot3D1->ColorLow(), clOlive);
  Dialogs.CancelColor();
  SendClick(F->SpeedButton1, 5, 5);
  // A cancelled colour dialog leaves the selector as it was.
  EXPECT_EQ(F->CSHigh->SelColor(), clFuchsia);
  EXPECT_EQ(Dialogs.Pending(), 0);
}

TEST_F(MeshviewTest, RecalculationAskedForDuringOneRunsAfterIt) {
  F->CBoxAutoCalc->SetChecked(false);
  F->TEData->SetElem(3, 1, 0.5); // outdated: "Recalculation" enabled
  ASSERT_TRUE(F->BButExecute->Enabled());
  int queued = 0;
  // QueueCall posts the lambda to the message loop, where it runs while the first calculation is
  // still under way.
  QueueCall([&] {
    // Runs while the first calculation lets the message loop run.
    ++queued;
    EXPECT_TRUE(F->Calculating());
    F->NIOResol->SetText("10");
    SendClick(F->BButExecute, 8, 8);
    // Not run inside the running calculation.
    EXPECT_EQ(Grid()->NrOfColumns(), 30);
    EXPECT_TRUE(F->Calculating());
  });
  Click(F->BButExecute);
  // The queued call ran exactly once.
  EXPECT_EQ(queued, 1);
  EXPECT_FALSE(F->Calculating());
  // The second calculation ran after the first: only its 10 x 10 cells.
  EXPECT_EQ(Grid()->NrOfColumns(), 10);
  EXPECT_EQ(Cells().size(), 100u);
  // The colour bar was rebuilt once: 500 lines, no rectangles.
  EXPECT_EQ(F->KXColCode->KindCount(kxi_Line), 500);
  EXPECT_EQ(F->KXColCode->KindCount(kxi_Rect), 0);
  EXPECT_TRUE(ResultShown());
  EXPECT_TRUE(Raised.empty());
}

TEST_F(MeshviewTest, AnEditDuringTheCalculationLeavesTheResultOutdated) {
  F->CBoxAutoCalc->SetChecked(false);
  F->TEData->SetElem(3, 1, 0.5);
  // This edit arrives while the calculation is running.
  QueueCall([&] { F->TEData->SetElem(3, 2, 0.75); });
  Click(F->BButExecute);
  EXPECT_FALSE(F->Calculating());
  // The result of that run counts as outdated, so the plot stays hidden.
  EXPECT_FALSE(F->Plot3D1->Visible());
  EXPECT_TRUE(F->BButExecute->Enabled());
  Click(F->BButExecute);
  EXPECT_TRUE(ResultShown());
}

TEST_F(MeshviewTest, ZeroResolutionOrNeighboursStillGiveAGrid) {
  F->NIOResol->SetText("0");
  // The test expects a grid of one column.
  EXPECT_EQ(Grid()->NrOfColumns(), 1);
  F->NIOResol->SetText("30");
  // Zero neighbours still gives a shown result and raises nothing.
  F->NIONumNb->SetText("0");
  EXPECT_TRUE(ResultShown());
  EXPECT_EQ(Grid()->NrOfColumns(), 30);
  EXPECT_TRUE(Raised.empty());
}

// The resolution takes 1 to 250: a number below or above is refused, the
// field keeps the number it had and the surface its size.
TEST_F(MeshviewTest, ResolutionTakesOneTo250) {
  EXPECT_EQ(F->NIOResol->RangeLow(), 1.0);
  EXPECT_EQ(F->NIOResol->RangeHigh(), 250.0);
  F->NIOResol->SetText("40");
  EXPECT_EQ(Grid()->NrOfColumns(), 40);
  for (const char *refused : {"0.4", "251", "-2"}) {
    F->NIOResol->SetText(refused);
    // A refused number leaves the field at its previous text.
    EXPECT_EQ(F->NIOResol->Text(), "40") << refused;
  }
  EXPECT_EQ(Grid()->NrOfColumns(), 40);
  F->NIOResol->SetText("1");
  EXPECT_EQ(F->NIOResol->Text(), "1");
  // 1 is accepted and gives a 1 x 1 grid.
  EXPECT_EQ(Grid()->NrOfColumns(), 1);
}

TEST_F(MeshviewTest, ResizeCentresThePlotLeftOfItsMiddle) {
  F->SetClientWidth(1000);
  F->SetClientHeight(700);
  // Lets the queued resize handling run before the plot's centre is read.
  ProcessPendingEvents();
  // The horizontal centre is 20 pixels left of the plot's middle.
  EXPECT_EQ(F->Plot3D1->CentX(), F->Plot3D1->Width() / 2 - 20);
  EXPECT_EQ(F->Plot3D1->CentY(), F->Plot3D1->Height() / 2);
  F->SetClientWidth(500);
  // A width below the form's minimum is not taken.
  EXPECT_GE(F->ClientWidth(), 800);
}

TEST_F(MeshviewTest, ExitClosesTheForm) {
  ASSERT_TRUE(F->Visible());
  Click(F->BButExit);
  // "Exit" hides the form; the fixture still deletes it.
  EXPECT_FALSE(F->Visible());
}

// Every caption shows whole in the desktop's smoothed font.
TEST_F(MeshviewTest, CaptionsFitTheirControls) {
  // An empty list means no caption is clipped.
  EXPECT_EQ(demo_testing::ClippedCaptions(F), std::vector<std::string>());
}

} // namespace
} // namespace zyr
