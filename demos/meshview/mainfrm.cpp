/*
 * Interpolates scattered x, y, z points from an editable table onto an n by n grid by
 * nearest-neighbour estimation. The result is drawn as coloured cells on the KXCPlot map, as a
 * surface in Plot3D1, and as a colour bar in KXColCode. Each setting handler goes through
 * RecalcNeeded, which either runs BButExecuteClick at once or hides the plots as outdated. Because
 * CalcInterpolation runs the message loop, FCalculating, FRecalcPending and FOutdatedMeanwhile
 * queue clicks that arrive meanwhile. FCol picks the table columns, and FMin and FMax hold the
 * data ranges shared by the calculation and the z-scale handler.
 */
#include "mainfrm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "base/ZYR_filesys_paths.h"
#include "charting/ZYR_charting_register.h"
#include "formbuild.h"
#include "platform/ZYP_FormResource.h"
#include "numerics/ZYR_math2.h"
#include "numerics/ZYR_matrix.h"
#include "numerics/ZYR_vector.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TextFile.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr {

// Each row is one scattered point (x, y, z) that FormShow copies into columns 1 to 3 of the data
// table.
const double SampleData[SampleRows][3] = {
    {5.02, 22.19, 0.36011},  {16.0, 20.0, 0.5523},    {25.43, 12.94, 0.65945},
    {32.42, 12.97, 0.95646}, {56.59, 12.91, 1.51694}, {63.58, 13.94, 1.32943},
    {72.75, 18.93, 1.20532}, {83.46, 21.18, 1.61397}, {5.22, 28.61, 0.57115},
    {15.89, 30.03, 0.76144}, {25.93, 30.04, 0.1742},  {33.68, 30.08, 0.97782},
    {55.43, 28.97, 1.72526}, {63.68, 29.93, 1.01459}, {72.06, 28.94, 1.21338},
    {15.99, 40.06, 0.95538}, {25.73, 40.07, 0.26551}, {33.68, 41.02, 0.09775},
    {55.53, 39.94, 1.01887}, {63.58, 40.03, 1.61609}, {7.95, 39.91, 1.50952},
    {16.0, 51.06, 0.65028},  {25.83, 51.04, 0.77049}, {33.98, 51.07, 1.10382},
    {75.43, 88.04, 1.32671}, {63.87, 49.96, 1.90483}, {72.85, 49.9, 1.81108},
    {15.69, 62.06, 0.06788}, {25.24, 62.08, 0.38613}, {33.49, 62.07, 1.90664},
    {55.03, 61.07, 1.23714}, {63.28, 62.01, 1.6174},  {72.55, 60.08, 1.12031},
    {16.3, 65.86, 0.37053},  {19.84, 75.44, 0.29625}, {24.54, 65.82, 0.8998},
    {33.39, 65.89, 1.42666}, {35.79, 82.23, 1.30111}, {35.87, 89.86, 1.41355},
    {44.38, 96.67, 1.90149}};

// ---- colour files -------------------------------------------------------------------------

void ReadColorFile(const std::string &FileName,
                   const std::function<void(int32_t Index, TColor Color)> &Take) {
  TextFile f(FileName);
  f.Reset();
  // Index 0, 1, 2 is low, mid, high, the order WriteColorFile writes. Colours delivered before a
  // missing one have already reached Take when the error is thrown.
  for (int32_t i = 0; i < 3; ++i) {
    // The reader gives 0 at the end of the file; a missing colour is an error.
    if (f.SeekEof())
      throw EInOutError("Read beyond end of file \"" + FileName + "\"", 100);
    const int32_t c = f.ReadInteger();
    (void)f.ReadLn();
    Take(i, TColor(c));
  }
  f.Close();
}

// Writes one decimal integer per line, the layout ReadColorFile reads back.
void WriteColorFile(const std::string &FileName, TColor Low, TColor Mid, TColor High) {
  TextFile f(FileName);
  f.Rewrite();
  for (TColor c : {Low, Mid, High})
    f.WriteLn(std::to_string(int32_t(c)));
  f.Close();
}

namespace {
// Shared by the save and load dialogs, as description and pattern separated by "|".
constexpr const char *ColorFilter = "Contour Plot Colors|*.cpc";
// Class of the data marks on the colour map; the grid cells are class 0.
constexpr uint8_t DataMarkClass = 99;
// Mark style given to AddMarkItem for every data point.
constexpr uint8_t DataMarkType = 7;
// Class number that matches items of any class.
constexpr uint8_t AnyClass = 255;
// Lines of the colour-code bar.
constexpr int32_t ColorCodeLines = 500;

// Each of red, green and blue rounded from c1 + t (c2 - c1).
TColor blend(TColor C1, TColor C2, double t) {
  TColor r = 0;
  // Shifts 0, 8 and 16 cover the three low bytes; anything above them in C1 or C2 is dropped. For
  // example, 0x000000 to 0xFFFFFF at t = 0.25 gives 63.75, rounded to 64, in each byte, which is
  // 0x404040.
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = double((C1 >> shift) & 0xFF), b = double((C2 >> shift) & 0xFF);
    // The clamp keeps a t outside 0..1 from carrying into the next byte.
    const int64_t v = std::clamp<int64_t>(Round(a + t * (b - a)), 0, 255);
    r |= TColor(v << shift);
  }
  return r;
}

// Sets an axis range low end first, as the scale's minimum width rule
// expects (an empty range then ends at High).
void setScaleRange(TScaleProps *Scale, double Low, double High) {
  Scale->SetRangeLow(Low);
  Scale->SetRangeHigh(High);
}

// A user tag holding z * 1000, kept inside the tag's range.
int32_t zTag(double z) {
  const double t = z * 1000.0;
  // Only NaN compares unequal to itself, and it gets tag 0.
  if (!(t == t))
    return 0;
  const double lim = double(std::numeric_limits<int32_t>::max());
  // z = 1.23456 gives 1234.56, stored as 1235, which the mouse readout shows as 1.235, so three
  // decimals survive.
  return int32_t(Round(std::clamp(t, -lim, lim)));
}

} // namespace

// ---- the form ---------------------------------------------------------------------------------

TFrmDataVis::TFrmDataVis(TComponent *AOwner) : TForm(AOwner) {
  // Both registrations come before ReadFormResourceFile, which builds the components named in the
  // resource.
  RegisterWidgetsComponents();
  RegisterChartingComponents();
  ReadFormResourceFile(this, ":/meshview/mainfrm.ui", [this] {
    takeComponents();
    bindHandlers();
  });
}

// Each Take fills the field with the resource component of that name. All later code reads these
// fields, so this runs before bindHandlers.
void TFrmDataVis::takeComponents() {
  using formbuild::Take;
  Take(this, PanTop, "PanTop");
  Take(this, BButExit, "BButExit");
  Take(this, BButExecute, "BButExecute");
  Take(this, CBoxAutoCalc, "CBoxAutoCalc");
  Take(this, PanLeft, "PanLeft");
  Take(this, GBoxColors, "GBoxColors");
  Take(this, LblHigh, "LblHigh");
  Take(this, LblMid, "LblMid");
  Take(this, LblLow, "LblLow");
  Take(this, CSHigh, "CSHigh");
  Take(this, CSMid, "CSMid");
  Take(this, CSLow, "CSLow");
  Take(this, SpeedButton1, "SpeedButton1");
  Take(this, SpeedButton2, "SpeedButton2");
  Take(this, SpeedButton3, "SpeedButton3");
  Take(this, SBLoadUsercolor, "SBLoadUsercolor");
  Take(this, SBSaveUserColor, "SBSaveUserColor");
  Take(this, SBGrayScale, "SBGrayScale");
  Take(this, SBStandardColors, "SBStandardColors");
  Take(this, RGColorScale, "RGColorScale");
  Take(this, RGWeighting, "RGWeighting");
  Take(this, LblResol, "LblResol");
  Take(this, LblNumNb, "LblNumNb");
  Take(this, LblSmooth, "LblSmooth");
  Take(this, NIOResol, "NIOResol");
  Take(this, NIONumNb, "NIONumNb");
  Take(this, NIOSmooth, "NIOSmooth");
  Take(this, PageControl1, "PageControl1");
  Take(this, TSDataInput, "TSDataInput");
  Take(this, TSColorMap, "TSColorMap");
  Take(this, TS3DPlot, "TS3DPlot");
  Take(this, TEData, "TEData");
  Take(this, PopupEdit, "PopupEdit");
  Take(this, BButLoadData, "BButLoadData");
  Take(this, CBoxEditDataAllowed, "CBoxEditDataAllowed");
  Take(this, LblRecalcMap, "LblRecalcMap");
  Take(this, KXCPlot, "KXCPlot");
  Take(this, PanMapRight, "PanMapRight");
  Take(this, LblXAxis, "LblXAxis");
  Take(this, LblYAxis, "LblYAxis");
  Take(this, LblZAxis, "LblZAxis");
  Take(this, NLXCoord, "NLXCoord");
  Take(this, NLYCoord, "NLYCoord");
  Take(this, NLZCoord, "NLZCoord");
  Take(this, CBoxShowData, "CBoxShowData");
  Take(this, LblRecalc3D, "LblRecalc3D");
  Take(this, Plot3D1, "Plot3D1");
  Take(this, PopupPlot, "PopupPlot");
  Take(this, Rotate1, "Rotate1");
  Take(this, Pan1, "Pan1");
  Take(this, Zoom1, "Zoom1");
  Take(this, RotateandZoom1, "RotateandZoom1");
  Take(this, RotXOnly1, "RotXOnly1");
  Take(this, RotZOnly1, "RotZOnly1");
  Take(this, PanPlotRight, "PanPlotRight");
  Take(this, NLabZ, "NLabZ");
  Take(this, ScrBarAngleZ, "ScrBarAngleZ");
  Take(this, NLabX, "NLabX");
  Take(this, ScrBarAngleX, "ScrBarAngleX");
  Take(this, NLabMag, "NLabMag");
  Take(this, ScrBarMagnif, "ScrBarMagnif");
  Take(this, NLabZScale, "NLabZScale");
  Take(this, ScrBarSclZ, "ScrBarSclZ");
  Take(this, LblMeshColor, "LblMeshColor");
  Take(this, CSelGrid, "CSelGrid");
  Take(this, CBoxMesh, "CBoxMesh");
  Take(this, SBReset, "SBReset");
  Take(this, PanBottom, "PanBottom");
  Take(this, KXColCode, "KXColCode");
  Take(this, ColorDialog1, "ColorDialog1");
  Take(this, ODiag, "ODiag");
}

// Handlers are bound once the form's settings are read, so that setting
// them up recalculates nothing.
void TFrmDataVis::bindHandlers() {
  using formbuild::Notify;
  OnShow = Notify(this, &TFrmDataVis::FormShow);
  OnResize = Notify(this, &TFrmDataVis::FormResize);
  // Any requested size below 800 by 600 is raised to that minimum.
  OnCanResize = [](TObject *, int32_t &W, int32_t &H, bool &) {
    W = std::max(W, 800);
    H = std::max(H, 600);
  };
  BButExit->OnClick = Notify(this, &TFrmDataVis::BButExitClick);
  BButExecute->OnClick = Notify(this, &TFrmDataVis::BButExecuteClick);
  SpeedButton1->OnClick = Notify(this, &TFrmDataVis::SpeedButton1Click);
  SpeedButton2->OnClick = Notify(this, &TFrmDataVis::SpeedButton2Click);
  SpeedButton3->OnClick = Notify(this, &TFrmDataVis::SpeedButton3Click);
  SBLoadUsercolor->OnClick = Notify(this, &TFrmDataVis::SBLoadUsercolorClick);
  SBSaveUserColor->OnClick = Notify(this, &TFrmDataVis::SBSaveUserColorClick);
  SBGrayScale->OnClick = Notify(this, &TFrmDataVis::SBGrayScaleClick);
  SBStandardColors->OnClick = Notify(this, &TFrmDataVis::SBStandardColorsClick);
  // Colour, resolution, neighbour, smoothing and colour-scale changes all end in RecalcNeeded.
  CSHigh->OnChange = Notify(this, &TFrmDataVis::NewCalcNeededAfterClick);
  CSMid->OnClick = Notify(this, &TFrmDataVis::NewCalcNeededAfterClick);
  CSLow->OnClick = Notify(this, &TFrmDataVis::NewCalcNeededAfterClick);
  NIOResol->OnChange = Notify(this, &TFrmDataVis::NewCalcNeededAfterClick);
  NIONumNb->OnChange = Notify(this, &TFrmDataVis::NewCalcNeededAfterClick);
  NIOSmooth->OnChange = Notify(this, &TFrmDataVis::NewCalcNeededAfterClick);
  RGColorScale->OnClick = Notify(this, &TFrmDataVis::NewCalcNeededAfterClick);
  RGWeighting->OnClick = Notify(this, &TFrmDataVis::RGWeightingClick);
  BButLoadData->OnClick = Notify(this, &TFrmDataVis::BButLoadDataClick);
  // Editing the table only marks the result outdated; it never starts a calculation, even with
  // auto calc on.
  TEData->OnChange = Notify(this, &TFrmDataVis::TEDataChange);
  CBoxEditDataAllowed->OnClick = Notify(this, &TFrmDataVis::CBoxEditDataAllowedClick);
  CBoxShowData->OnClick = Notify(this, &TFrmDataVis::CBoxShowDataClick);
  KXCPlot->OnMouseMoveInChart = [this](TObject *S, bool In, TShiftState Sh, double X, double Y) {
    KXCPlotMouseMoveInChart(S, In, Sh, X, Y);
  };
  ScrBarAngleX->OnChange = Notify(this, &TFrmDataVis::ScrBarAngleXChange);
  ScrBarAngleZ->OnChange = Notify(this, &TFrmDataVis::ScrBarAngleZChange);
  ScrBarMagnif->OnChange = Notify(this, &TFrmDataVis::ScrBarMagnifChange);
  ScrBarSclZ->OnChange = Notify(this, &TFrmDataVis::ScrBarSclZChange);
  CSelGrid->OnChange = Notify(this, &TFrmDataVis::CSelGridChange);
  CBoxMesh->OnClick = Notify(this, &TFrmDataVis::CBoxMeshClick);
  SBReset->OnClick = Notify(this, &TFrmDataVis::SBResetClick);
  Rotate1->OnClick = Notify(this, &TFrmDataVis::Rotate1Click);
  Pan1->OnClick = Notify(this, &TFrmDataVis::Pan1Click);
  Zoom1->OnClick = Notify(this, &TFrmDataVis::Zoom1Click);
  RotateandZoom1->OnClick = Notify(this, &TFrmDataVis::RotateandZoom1Click);
  RotXOnly1->OnClick = Notify(this, &TFrmDataVis::RotXOnly1Click);
  RotZOnly1->OnClick = Notify(this, &TFrmDataVis::RotZOnly1Click);
  Plot3D1->OnMouseAction = [this](TObject *S, int32_t &CX, int32_t &CY, double &RX, double &RZ,
                                  double &M,
                                  TShiftState Sh) { Plot3D1MouseAction(S, CX, CY, RX, RZ, M, Sh); };
  Plot3D1->OnBeforeRenderPolygon = [this](TObject *S, TCanvas *C, bool &H, int32_t X, int32_t Y,
                                          const TQuad &Q, TColor &Col) {
    Plot3D1BeforeRenderPolygon(S, C, H, X, Y, Q, Col);
  };
  Plot3D1->OnBeforeDrawScaleLabel = [this](TObject *S, TCanvas *C, TP3ScaleKind K, std::string &T,
                                           int32_t X, int32_t Y) {
    Plot3D1BeforeDrawScaleLabel(S, C, K, T, X, Y);
  };
  formbuild::PopupOnRightButton(
      Plot3D1, PopupPlot, [this](TObject *S, TMouseButton B, TShiftState Sh, int32_t X,
                                 int32_t Y) { Plot3D1MouseUp(S, B, Sh, X, Y); });
}

// ---- calculation ------------------------------------------------------------------------------

void TFrmDataVis::showResult(bool Current) {
  // Outdated while a calculation runs (data loaded or a setting changed
  // while it let the message loop run): its result must not count as
  // current when it ends.
  if (!Current && FCalculating)
    FOutdatedMeanwhile = true;
  // An outdated result is hidden and Execute is enabled. A current one is shown and Execute is
  // disabled.
  Plot3D1->SetVisible(Current);
  KXCPlot->SetVisible(Current);
  BButExecute->SetEnabled(!Current);
}

void TFrmDataVis::RecalcNeeded() {
  if (CBoxAutoCalc->Checked())
    BButExecuteClick(BButExecute);
  else
    showResult(false);
}

void TFrmDataVis::NewCalcNeededAfterClick(TObject *) { RecalcNeeded(); }

// Clamps z to the colour bar's range, maps it to a in 0..1, and blends low to mid below 0.5 and
// mid to high from 0.5 up. With lo = 0, hi = 2 and z = 1.5, a is 0.75, which gives mid blended
// halfway to high. A zero-width range yields the low colour.
TColor TFrmDataVis::ColorOfValue(double z) const {
  const double lo = KXColCode->Scale1X()->RangeLow(), hi = KXColCode->Scale1X()->RangeHigh();
  z = std::clamp(z, std::min(lo, hi), std::max(lo, hi));
  const double a = hi != lo ? (z - lo) / (hi - lo) : 0.0;
  if (a >= 0.5)
    return blend(CSMid->SelColor(), CSHigh->SelColor(), 2 * (a - 0.5));
  return blend(CSLow->SelColor(), CSMid->SelColor(), 2 * a);
}

void TFrmDataVis::BButExecuteClick(TObject *) {
  // The calculation lets the message loop run, so a click can ask for
  // another one meanwhile: that one runs when the current one has ended.
  if (FCalculating) {
    FRecalcPending = true;
    return;
  }
  // Repeats while a click arrived during the run, so the last request is always calculated.
  do {
    FRecalcPending = false;
    TDataTable *t = TEData->Data;
    // This early return leaves FRecalcPending false, so the loop ends here too.
    if (t->NrOfColumns() < 3 || t->NrOfRows() < 1) {
      showResult(false);
      MessageDlg("The data table needs at least three columns (x, y, z) and one row: "
                 "nothing has been recalculated.",
                 mtError, TMsgDlgButtons{mbOK}, 0);
      return;
    }
    FCalculating = true;
    FOutdatedMeanwhile = false;
    try {
      for (int i = 0; i < 3; ++i)
        (i == 0 ? NLXCoord : i == 1 ? NLYCoord : NLZCoord)->SetLeftText(t->GetColName(FCol[i]));
      CalcInterpolation();
      DrawColorCode();
    } catch (...) {
      FCalculating = false;
      FRecalcPending = false;
      throw;
    }
    FCalculating = false;
    if (PageControl1->ActivePage() == TSDataInput)
      PageControl1->SetActivePage(TSColorMap);
    // The result counts as current unless data or settings changed during the run. If a rerun is
    // queued, the next pass decides again.
    showResult(!FOutdatedMeanwhile || FRecalcPending);
  } while (FRecalcPending);
}

void TFrmDataVis::CalcInterpolation() {
  TDataTable *t = TEData->Data;
  const TMatrix *m = t->DataMatrix();
  const int32_t nr = t->NrOfRows();
  const double resol = NIOResol->Value();
  // The cursor and the plot's painting come back also when an estimation
  // raises.
  struct Restore {
    TPlot3D *Plot;
    ~Restore() {
      Screen()->SetCursor(crDefault);
      try {
        if (Plot->SuppressPaint())
          Plot->SetSuppressPaint(false);
      } catch (...) {
        // already unwinding from the estimation's error
      }
    }
  } restore{Plot3D1};
  Screen()->SetCursor(crHourGlass);
  // Lets the hourglass appear; from here on, handlers can run in the middle of the calculation.
  Application()->ProcessMessages();

  KXCPlot->ClearItems();
  for (int i = 0; i < 3; ++i) {
    m->MinMax(FCol[i], 1, FCol[i], nr, FMin[size_t(i)], FMax[size_t(i)]);
    // A constant column is widened by 0.1 each side, for example z all 3 becomes 2.9 to 3.1, so
    // ranges and divisions have nonzero width.
    if (FMin[size_t(i)] == FMax[size_t(i)]) {
      FMin[size_t(i)] -= 0.1;
      FMax[size_t(i)] += 0.1;
    }
  }
  double q1 = 0, median = 0, q3 = 0;
  m->Quartiles(FCol[2], 1, FCol[2], nr, q1, median, q3);

  // 2% margin on each side: x data from 0 to 100 gives a map range of -2 to 102.
  const double xm = 0.02 * (FMax[0] - FMin[0]), ym = 0.02 * (FMax[1] - FMin[1]);
  setScaleRange(KXCPlot->Scale1X(), FMin[0] - xm, FMax[0] + xm);
  setScaleRange(KXCPlot->Scale1Y(), FMin[1] - ym, FMax[1] + ym);
  // Item 1 centres the colour bar on the median with a half-width of one interquartile range.
  // Values beyond it take the end colours through the clamp in ColorOfValue.
  if (RGColorScale->ItemIndex() == 1) {
    const double iqr = std::fabs(q3 - q1);
    setScaleRange(KXColCode->Scale1X(), median - iqr, median + iqr);
  } else {
    setScaleRange(KXColCode->Scale1X(), FMin[2], FMax[2]);
  }

  // The resolution and neighbour fields let 0 through while typing; the
  // grid needs at least one cell and the estimate one neighbour.
  const int32_t n = int32_t(std::clamp<int64_t>(Round(resol), 1, 250));
  const double xlo = KXCPlot->Scale1X()->RangeLow(), xr = KXCPlot->Scale1X()->RangeHigh() - xlo;
  const double ylo = KXCPlot->Scale1Y()->RangeLow(), yr = KXCPlot->Scale1Y()->RangeHigh() - ylo;
  // Cell spacing comes from the margin-widened ranges, not the raw data ranges.
  const double dx = xr / n, dy = yr / n;

  TMatrix nb(nullptr);
  // Two columns, x and y, one row per data point, copied from the chosen table columns.
  nb.Resize(2, nr);
  nb.CopySubMatrix(m, FCol[0], 1, FCol[0], nr, 1, 1);
  nb.CopySubMatrix(m, FCol[1], 1, FCol[1], nr, 2, 1);
  TVector means(nullptr), sdevs(nullptr), zv(nullptr), pt(nullptr);
  means.Resize(2);
  sdevs.Resize(2);
  pt.Resize(2);
  zv.Resize(nr);
  // Standardized coordinates make the neighbour distances independent of the units of x and y.
  nb.StandardizeColumns(&means, &sdevs);
  // A zero deviation becomes 1, so the query standardization below never divides by zero.
  for (int32_t c = 1; c <= 2; ++c)
    if (sdevs.GetVal(c) == 0)
      sdevs.SetVal(c, 1);
  m->CopyColToVector(&zv, FCol[2], 1, nr);

  // During the run the colour bar serves as a progress bar, drawn in a fixed colour with a running
  // caption.
  KXColCode->SetDataColor(TColor(0xFF0000));
  KXColCode->SetFillColor(TColor(0xFF0000));
  KXColCode->ClearItems();
  KXColCode->Scale1X()->SetLabelType(ftNoFigs);
  KXColCode->SetCaption("... interpolating 3D values");
  const double clo = KXColCode->Scale1X()->RangeLow();
  // Width of one progress step: n steps fill the colour bar's range.
  const double s = (KXColCode->Scale1X()->RangeHigh() - clo) / n;

  KXCPlot->SetClassDefault(0);
  // Painting is held off while the surface matrix is refilled. Restore turns it back on if an
  // estimation throws.
  Plot3D1->SetSuppressPaint(true);
  Plot3D1->SetColorLow(ColorOfValue(FMin[2]));
  // Surface colours come from ColorOfValue at the z minimum, the colour bar's midpoint and the z
  // maximum.
  Plot3D1->SetColorMid(ColorOfValue(clo + 0.5 * (KXColCode->Scale1X()->RangeHigh() - clo)));
  Plot3D1->SetColorHigh(ColorOfValue(FMax[2]));
  TMatrix *grid = Plot3D1->SurfaceMatrix();
  grid->Resize(n, n);

  // 1 to 1000 neighbours. A radio group with nothing selected (index -1) counts as weighting 0.
  const int32_t k = int32_t(std::clamp<int64_t>(Round(NIONumNb->Value()), 1, 1000));
  const auto weighting = uint8_t(std::max(0, RGWeighting->ItemIndex()));
  const double smoothing = NIOSmooth->Value();
  for (int32_t i = 1; i <= n; ++i) {
    // One progress rectangle per grid row, painted at once; ProcessMessages here is where other
    // handlers can run.
    KXColCode->AddRectItem(clo + (i - 1) * s, 0, clo + i * s, 1);
    KXColCode->ShowItems();
    Application()->ProcessMessages();
    // Because i runs from 1 to n, the centres go from xlo + dx up to the range's upper end. For
    // example, n = 10, xlo = -2 and xr = 104 give 12.4 to 102.
    const double x = xlo + xr * i / n;
    for (int32_t j = 1; j <= n; ++j) {
      const double y = ylo + yr * j / n;
      // The query point is standardized with the same means and deviations as the neighbour
      // matrix.
      pt.SetVal(1, (x - means.GetVal(1)) / sdevs.GetVal(1));
      pt.SetVal(2, (y - means.GetVal(2)) / sdevs.GetVal(2));
      double z = 0, meanDist = 0;
      NearestNeighborEstimate(&nb, &zv, k, weighting, smoothing, &pt, z, meanDist);
      const TColor c = ColorOfValue(z);
      KXCPlot->SetDataColor(c);
      KXCPlot->SetFillColor(c);
      KXCPlot->SetItemTag(zTag(z));
      KXCPlot->AddRectItem(x - dx, y - dy, x + dx, y + dy);
      // Rows are filled in reverse of i, so row 1 holds the largest x; SetRange below passes the x
      // range from FMax[0] to FMin[0].
      grid->SetVal(n - i + 1, j, z);
    }
  }

  Plot3D1->SetRange(FMax[0], FMin[0], FMin[1], FMax[1], FMin[2], FMax[2]);
  // Applies the current z-scale bar to the new z range, replacing the z range just set.
  ScrBarSclZChange(ScrBarSclZ);
  // Low only below High and High only above Low: the order depends on the
  // old range.
  if (FMin[2] >= Plot3D1->ColorScaleHigh()) {
    // With an old range of 10 to 20 and a new one of 30 to 40, the high end goes first (10 to 40),
    // then the low end (30 to 40). A new range of 1 to 5 takes the other branch: low first (1 to
    // 20), then high.
    Plot3D1->SetColorScaleHigh(FMax[2]);
    Plot3D1->SetColorScaleLow(FMin[2]);
  } else {
    Plot3D1->SetColorScaleLow(FMin[2]);
    Plot3D1->SetColorScaleHigh(FMax[2]);
  }
  Plot3D1->SetSuppressPaint(false);

  KXCPlot->RemoveItemsOfClass(DataMarkClass);
  if (CBoxShowData->Checked())
    addDataMarks();
  KXCPlot->Scale1X()->SetCaption(t->GetColName(FCol[0]));
  KXCPlot->Scale1Y()->SetCaption(t->GetColName(FCol[1]));
  KXCPlot->ShowItems();
}

// Sets the class default so every mark can later be removed by class. The default stays at
// DataMarkClass until CalcInterpolation sets it back to 0.
void TFrmDataVis::addDataMarks() {
  TDataTable *t = TEData->Data;
  KXCPlot->SetClassDefault(DataMarkClass);
  KXCPlot->SetDataColor(clBlack);
  for (int32_t r = 1; r <= t->NrOfRows(); ++r)
    KXCPlot->AddMarkItem(DataMarkType, t->GetElem(FCol[0], r), t->GetElem(FCol[1], r));
}

void TFrmDataVis::DrawColorCode() {
  KXColCode->ClearItems();
  KXColCode->Scale1X()->SetLabelType(ftNum);
  KXColCode->SetCaption("Color Coding");
  KXColCode->Scale1X()->SetCaption(TEData->Data->GetColName(FCol[2]));
  KXColCode->SetLineWidth(3);
  const double lo = KXColCode->Scale1X()->RangeLow();
  // 500 vertical lines across the colour bar's range.
  const double s = (KXColCode->Scale1X()->RangeHigh() - lo) / ColorCodeLines;
  const TColor low = CSLow->SelColor(), mid = CSMid->SelColor(), high = CSHigh->SelColor();
  const int32_t half = ColorCodeLines / 2;
  for (int32_t m = 0; m < ColorCodeLines; ++m) {
    const double t = double(m < half ? m : m - half) / half;
    KXColCode->SetDataColor(m < half ? blend(low, mid, t) : blend(mid, high, t));
    KXColCode->AddLineItem(lo + m * s, 0, lo + m * s, 1);
  }
  KXColCode->ShowItems();
}

// ---- handlers ---------------------------------------------------------------------------------

void TFrmDataVis::FormShow(TObject *) {
  // The first three table columns serve as x, y and z.
  FCol = {1, 2, 3};
  // The built-in sample's columns, named as the labels and the scale
  // captions show them.
  for (int32_t c = 1; c <= 3; ++c)
    TEData->Data->SetColName(c, SampleColNames[c - 1]);
  NLXCoord->SetLeftText(TEData->Data->GetColName(FCol[0]));
  NLYCoord->SetLeftText(TEData->Data->GetColName(FCol[1]));
  NLZCoord->SetLeftText(TEData->Data->GetColName(FCol[2]));
  SBStandardColorsClick(SBStandardColors);
  TEData->SetPopupDMask(0);
  BButExecute->SetEnabled(false);
  TEData->SetNrOfRows(SampleRows);
  for (int32_t r = 1; r <= SampleRows; ++r)
    for (int32_t c = 1; c <= 3; ++c)
      TEData->SetElem(c, r, SampleData[r - 1][c - 1]);
  // Runs the first calculation even when auto calc is off.
  BButExecuteClick(BButExecute);
}

void TFrmDataVis::FormResize(TObject *) {
  // Centres the plot 20 pixels left of the control's middle.
  Plot3D1->SetCentX(Plot3D1->Width() / 2 - 20);
  Plot3D1->SetCentY(Plot3D1->Height() / 2);
}

void TFrmDataVis::BButExitClick(TObject *) { Close(); }

void TFrmDataVis::colorFromDialog(TColSel *Selector) {
  if (ColorDialog1->Execute())
    Selector->SetSelColor(ColorDialog1->Color());
  // Recalculation is requested even when the dialog is cancelled.
  RecalcNeeded();
}

void TFrmDataVis::SpeedButton1Click(TObject *) { colorFromDialog(CSHigh); }
void TFrmDataVis::SpeedButton2Click(TObject *) { colorFromDialog(CSMid); }
void TFrmDataVis::SpeedButton3Click(TObject *) { colorFromDialog(CSLow); }

void TFrmDataVis::SBStandardColorsClick(TObject *) {
  CSLow->SetSelColor(TColor(0xFF8080));
  CSMid->SetSelColor(TColor(0x80FF80));
  CSHigh->SetSelColor(TColor(0x8080FF));
  RecalcNeeded();
}

void TFrmDataVis::SBGrayScaleClick(TObject *) {
  CSLow->SetSelColor(TColor(0x000000));
  CSMid->SetSelColor(TColor(0xC0C0C0));
  CSHigh->SetSelColor(TColor(0xFFFFFF));
  RecalcNeeded();
}

void TFrmDataVis::SBSaveUserColorClick(TObject *) {
  auto dlg = std::make_unique<TSaveDialog>(this);
  dlg->SetFilter(ColorFilter);
  if (dlg->Execute())
    WriteColorFile(StripExtension(dlg->FileName()) + ".cpc", CSLow->SelColor(), CSMid->SelColor(),
                   CSHigh->SelColor());
}

void TFrmDataVis::SBLoadUsercolorClick(TObject *) {
  ODiag->SetFilter(ColorFilter);
  if (ODiag->Execute()) {
    // Same order as the file: low, mid, high.
    TColSel *const sel[3] = {CSLow, CSMid, CSHigh};
    try {
      ReadColorFile(ODiag->FileName(), [&](int32_t i, TColor c) { sel[i]->SetSelColor(c); });
    } catch (...) {
      // The colours read before the failure are in use: the display is
      // outdated all the same.
      RecalcNeeded();
      throw;
    }
  }
  RecalcNeeded();
}

void TFrmDataVis::BButLoadDataClick(TObject *) {
  // ODiag is shared with colour loading, so the filter is set on every use.
  ODiag->SetFilter("Data (ASC Format)|*.asc");
  if (ODiag->Execute()) {
    TEData->SetSuppressPaint(true);
    try {
      (void)TEData->Data->ReadFromASCFile(ODiag->FileName());
    } catch (...) {
      // Painting is restored and the display marked outdated before rethrowing, since part of the
      // file may already be in the table.
      TEData->SetSuppressPaint(false);
      RecalcNeeded();
      throw;
    }
    TEData->SetSuppressPaint(false);
  }
  RecalcNeeded();
}

void TFrmDataVis::TEDataChange(TObject *) { showResult(false); }

void TFrmDataVis::CBoxEditDataAllowedClick(TObject *) {
  TGridOptions o = TEData->Options();
  if (CBoxEditDataAllowed->Checked())
    o.Include(goEditing);
  else
    o.Exclude(goEditing);
  TEData->SetOptions(o);
}

void TFrmDataVis::RGWeightingClick(TObject *) {
  // Item 0 is the weighting that uses smoothing, so the smoothing controls are enabled only for
  // it.
  const bool gauss = RGWeighting->ItemIndex() == 0;
  LblSmooth->SetEnabled(gauss);
  NIOSmooth->SetEnabled(gauss);
  RecalcNeeded();
}

void TFrmDataVis::CBoxShowDataClick(TObject *) {
  // Shows or hides the data marks without recalculating the map.
  KXCPlot->RemoveItemsOfClass(DataMarkClass);
  if (CBoxShowData->Checked())
    addDataMarks();
  KXCPlot->ShowItems();
}

void TFrmDataVis::KXCPlotMouseMoveInChart(TObject *, bool, TShiftState, double X, double Y) {
  NLXCoord->SetValue(X);
  NLYCoord->SetValue(Y);
  double dist = 0;
  // Only rectangles are searched, so data marks never answer. When none is found, the z label
  // keeps its last value.
  const int32_t ix = KXCPlot->FindClosestItem(kxi_Rect, AnyClass, X, Y, dist);
  if (ix >= 0) {
    TkxChartItem item;
    KXCPlot->GetItem(ix, item);
    // Undoes zTag's factor of 1000.
    NLZCoord->SetValue(item.Tag / 1000.0);
  }
}

void TFrmDataVis::ScrBarAngleXChange(TObject *) {
  Plot3D1->SetViewAngleX(ScrBarAngleX->Position());
  NLabX->SetValue(ScrBarAngleX->Position());
}

void TFrmDataVis::ScrBarAngleZChange(TObject *) {
  Plot3D1->SetViewAngleZ(ScrBarAngleZ->Position());
  NLabZ->SetValue(ScrBarAngleZ->Position());
}

void TFrmDataVis::ScrBarMagnifChange(TObject *) {
  // Position 150 is magnification 1.5.
  Plot3D1->SetMagnification(ScrBarMagnif->Position() / 100.0);
  NLabMag->SetValue(ScrBarMagnif->Position() / 100.0);
}

void TFrmDataVis::ScrBarSclZChange(TObject *) {
  // At least 1, so the division below cannot be by zero.
  const int32_t pos = std::max(1, ScrBarSclZ->Position());
  NLabZScale->SetValue(pos / 100.0);
  // Keeps the z centre and stretches the half-span by 100/pos. With FMin 0, FMax 10 and pos 40, c
  // = 5 and d = 12.5, giving -7.5 to 17.5, so the surface looks 40% as tall.
  const double c = (FMax[2] + FMin[2]) / 2, d = (FMax[2] - FMin[2]) / 2 * 100 / pos;
  Plot3D1->SetRange(Plot3D1->RangeXLow(), Plot3D1->RangeXHigh(), Plot3D1->RangeYLow(),
                    Plot3D1->RangeYHigh(), c - d, c + d);
}

void TFrmDataVis::CSelGridChange(TObject *) { Plot3D1->SetColorMesh(CSelGrid->SelColor()); }

void TFrmDataVis::CBoxMeshClick(TObject *) {
  Plot3D1->SetMeshVisible(CBoxMesh->Checked());
  CSelGrid->SetEnabled(CBoxMesh->Checked());
}

void TFrmDataVis::Rotate1Click(TObject *) { Plot3D1->SetMouseAction(maRotate); }
void TFrmDataVis::Pan1Click(TObject *) { Plot3D1->SetMouseAction(maPan); }
void TFrmDataVis::Zoom1Click(TObject *) { Plot3D1->SetMouseAction(maZoom); }
void TFrmDataVis::RotateandZoom1Click(TObject *) { Plot3D1->SetMouseAction(maRotAndZoom); }
void TFrmDataVis::RotXOnly1Click(TObject *) { Plot3D1->SetMouseAction(maRotXOnly); }
void TFrmDataVis::RotZOnly1Click(TObject *) { Plot3D1->SetMouseAction(maRotZOnly); }

// Mirrors the live drag values into the labels; Plot3D1MouseUp later copies them back to the
// scroll bars.
void TFrmDataVis::Plot3D1MouseAction(TObject *, int32_t &, int32_t &, double &RotXAngle,
                                     double &RotZAngle, double &Magnification, TShiftState) {
  NLabX->SetValue(RotXAngle);
  NLabZ->SetValue(RotZAngle);
  NLabMag->SetValue(Magnification);
}

void TFrmDataVis::Plot3D1MouseUp(TObject *, TMouseButton, TShiftState, int32_t, int32_t) {
  ScrBarAngleZ->SetPosition(int32_t(Round(NLabZ->Value())));
  ScrBarAngleX->SetPosition(int32_t(Round(NLabX->Value())));
  // Labels hold magnification as a factor, and the bar holds it times 100.
  ScrBarMagnif->SetPosition(int32_t(Round(100 * NLabMag->Value())));
}

void TFrmDataVis::Plot3D1BeforeRenderPolygon(TObject *, TCanvas *, bool &, int32_t, int32_t,
                                             const TQuad &, TColor &) {}

void TFrmDataVis::Plot3D1BeforeDrawScaleLabel(TObject *, TCanvas *, TP3ScaleKind ScaleType,
                                              std::string &CurrentTickLabel, int32_t, int32_t) {
  // Scale kinds up to 2 get the unit suffix " m".
  if (ScaleType <= 2)
    CurrentTickLabel += " m";
}

void TFrmDataVis::SBResetClick(TObject *) {
  // Painting is held off while the four positions are set.
  Plot3D1->SetSuppressPaint(true);
  ScrBarAngleZ->SetPosition(160);
  ScrBarAngleX->SetPosition(75);
  ScrBarMagnif->SetPosition(100);
  ScrBarSclZ->SetPosition(40);
  Plot3D1->SetSuppressPaint(false);
}

} // namespace zyr
