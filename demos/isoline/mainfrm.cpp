#include "mainfrm.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_zyrcolors.h"
#include "formbuild.h"

namespace zyr::isoline {

namespace {
using formbuild::Place;

// The form's design size, below which it cannot be made.
constexpr int32_t FormWidth = 750, FormHeight = 600;
// The top panel's groups are tall enough for five items of 22 pixels
// under the caption (the "Color Map" group); the button, the progress bar
// and the iso-distance controls go below them.
constexpr int32_t TopHeight = 168, GroupHeight = 131, RowBelow = 138;
// Number of discrete colour levels of the colour maps (0: continuous).
constexpr int32_t MapLevels = 10;

// A numeric label with 2 decimals, its caption on the left.
TNumLab *numLab(TWinControl *Parent, const char *Name, const char *Caption, int32_t Left,
                int32_t Top, int32_t Width, int32_t LeftSpace, double Value) {
  auto *n = Place<TNumLab>(Parent, Left, Top, Width, 22);
  n->SetName(Name);
  n->SetDisplayType(dtFixP);
  n->SetPrecision(2);
  n->SetLeftText(Caption);
  n->SetLeftSpace(LeftSpace);
  n->SetLabelWidth(Width - LeftSpace);
  n->SetValue(Value);
  return n;
}

// A panel without frame or caption.
TPanel *plainPanel(TWinControl *Parent, const char *Name, TAlign Align, int32_t Width,
                   int32_t Height) {
  auto *p = Place<TPanel>(Parent, 0, 0, Width, Height);
  p->SetName(Name);
  p->SetCaption("");
  p->SetBevelOuter(bvNone);
  p->SetAlign(Align);
  return p;
}
} // namespace

double TestFunction(int32_t Index, double x, double y) {
  switch (Index) {
  case 0: return x * y;
  case 1: return 10 * std::exp(-0.1 * (x * x + y * y));
  case 2: return 10 * std::sin(0.85 * x) * std::cos(0.8 * y);
  case 3: return x * y - 5 * std::exp(-0.01 * (x - 2) * (x - 2) * (y - 4));
  default: return 0;
  }
}

int32_t PivotResolutionOf(int32_t Index) {
  constexpr int32_t Resolutions[8] = {10, 20, 50, 100, 200, 500, 1000, 2000};
  return Index >= 0 && Index < 8 ? Resolutions[Index] : 10;
}

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption("Application of TContourPlot");
  SetBounds(0, 0, FormWidth, FormHeight);

  // ---- top panel: the choices, the zoom button, iso distance, progress ----
  Panel1 = plainPanel(this, "Panel1", alTop, FormWidth, TopHeight);
  RGMouseAction = formbuild::RadioGroup(
      Panel1, "RGMouseAction", "Mouse Action",
      {"Pan", "Zoom to Window", "Zoom by Dragging", "Drag Crosshair"}, 1, 0, 6, 4, 150, GroupHeight);
  RadioGroup1 =
      formbuild::RadioGroup(Panel1, "RadioGroup1", "Plot Type",
                            {"Dots", "Monochrome Dots", "Color Surface"}, 1, 2, 160, 4, 148, GroupHeight);
  RGPivotNum = formbuild::RadioGroup(Panel1, "RGPivotNum", "Pivot Resolution",
                                     {"10", "20", "50", "100", "200", "500", "1000", "2000"}, 3, 2,
                                     312, 4, 174, GroupHeight);
  RGColorMap = formbuild::RadioGroup(Panel1, "RGColorMap", "Color Map",
                                     {"Gray", "Geo 1", "Geo 2", "Rainbow", "Spectrum"}, 1, 4, 490,
                                     4, 96, GroupHeight);
  RGFunction = formbuild::RadioGroup(Panel1, "RGFunction", "Function",
                                     {"Saddle", "Gaussian Peak", "Sin/Cos Pattern", "Saddle+Gauss"},
                                     1, 0, 590, 4, 154, GroupHeight);

  SpeedButton1 = Place<TSpeedButton>(Panel1, 6, RowBelow, 150, 26);
  SpeedButton1->SetName("SpeedButton1");
  SpeedButton1->SetCaption("Zoom 1:1");

  NLabIsoDist = numLab(Panel1, "NLabIsoDist", "Iso Distance", 160, RowBelow + 2, 164, 82, 0.5);
  NLabIsoDist->SetVisible(false);
  SBarIsoDist = formbuild::ScrollBar(Panel1, "SBarIsoDist", 10, 500, 50, 326, RowBelow + 5, 160);
  SBarIsoDist->SetVisible(false);

  PBar1 = Place<TProgBar>(Panel1, 490, RowBelow, 254, 26);
  PBar1->SetName("PBar1");
  PBar1->SetRange(0, 100);
  PBar1->SetValue(10);
  PBar1->SetColorMin(clBlue);
  PBar1->SetColorMax(clRed);
  PBar1->SetShowColorGradient(true);
  PBar1->SetAutoInc(false);
  PBar1->SetTextVisible(false);

  // ---- right panel: iso high above the colour scale, iso low below ----
  Panel2 = plainPanel(this, "Panel2", alRight, 170, FormHeight - TopHeight);
  TPanel *highPanel = plainPanel(Panel2, "PanIsoHigh", alTop, 170, 56);
  NLabHighCol = numLab(highPanel, "NLabHighCol", "Iso High", 6, 4, 158, 64, 10);
  SBarIsoHigh = formbuild::ScrollBar(highPanel, "SBarIsoHigh", -200, 200, 100, 6, 32, 158);
  TPanel *lowPanel = plainPanel(Panel2, "PanIsoLow", alBottom, 170, 56);
  NLabLowCol = numLab(lowPanel, "NLabLowCol", "Iso Low", 6, 4, 158, 64, -10);
  SBarIsoStart = formbuild::ScrollBar(lowPanel, "SBarIsoStart", -200, 200, -100, 6, 32, 158);

  ColScl = Place<TColorScale>(Panel2, 0, 56, 170, FormHeight - TopHeight - 112);
  ColScl->SetName("ColScl");
  ColScl->SetAlign(alClient);
  ColScl->SetScaleRangeLow(-10);
  ColScl->SetScaleRangeHigh(10);
  ColScl->SetColorLow(-10);
  ColScl->SetColorHigh(10);
  ColScl->SetExtendColors(true);
  ColScl->SetFramedColorScale(true);
  ColScl->SetCaptionColor(clBlack);
  ColScl->SetCaptionStyle(TFontStyles{fsBold});
  ColScl->SetColorSclBkgd(clSilver);
  ColScl->CrossHair()->SetColor(clRed);
  ColScl->CrossHair()->SetLineType(psDot);
  ColScl->CrossHair()->SetMode(chBoth);
  ColScl->SetMouseAction(maNone);

  // ---- the plot ----
  CP1 = Place<TContourPlot>(this, 0, TopHeight, FormWidth - 170, FormHeight - TopHeight);
  CP1->SetName("CP1");
  CP1->SetAlign(alClient);
  CP1->SetCaption("Contour Plot");
  CP1->SetChartColor(clWhite);
  CP1->SetChartFrameColor(clBlack);
  CP1->SetWindColor(clMoneyGreen);
  CP1->CrossHair()->SetColor(clSilver);
  CP1->CrossHair()->SetLineType(psDot);
  CP1->CrossHair()->SetMode(chOff);
  CP1->SetAttachedColorScale(ColScl);
  CP1->SetIsoHigh(10);
  CP1->SetIsoLow(-10);
  CP1->SetIsoDist(0.5);
  CP1->SetMarginLeft(40);
  CP1->SetMarginRight(16);
  CP1->SetMarginTop(25);
  CP1->SetMarginBottom(28);
  CP1->SetMouseAction(maPan);
  CP1->SetNumPivotsX(12);
  CP1->SetNumPivotsY(8);
  CP1->SetPivotResolution(60);
  CP1->SetPanGridDx(1);
  CP1->SetPanGridDy(1);
  CP1->ScaleX()->SetRangeLow(-5.2);
  CP1->ScaleX()->SetRangeHigh(20);
  CP1->ScaleY()->SetRangeLow(-5.2);
  CP1->ScaleY()->SetRangeHigh(5.2);
  CP1->SetPlotMode(cpmColorSurface);
  CP1->Loaded();

  // Handlers are bound once the design-time settings stand.
  OnShow = [this](TObject *S) { FormShow(S); };
  CP1->OnEstimateZVal = [this](TObject *S, double x, double y, int32_t px, int32_t py, double &z,
                               uint8_t &Mask) { CP1EstimateZVal(S, x, y, px, py, z, Mask); };
  CP1->OnProgress = [this](TObject *S, int32_t Percent) { CP1Progress(S, Percent); };
  RGMouseAction->OnClick = [this](TObject *S) { RGMouseActionClick(S); };
  SpeedButton1->OnClick = [this](TObject *S) { SpeedButton1Click(S); };
  RadioGroup1->OnClick = [this](TObject *S) { RadioGroup1Click(S); };
  RGPivotNum->OnClick = [this](TObject *S) { RGPivotNumClick(S); };
  RGColorMap->OnClick = [this](TObject *S) { RGColorMapClick(S); };
  RGFunction->OnClick = [this](TObject *S) { RGFunctionClick(S); };
  SBarIsoDist->OnChange = [this](TObject *S) { SBarIsoDistChange(S); };
  SBarIsoHigh->OnChange = [this](TObject *S) { SBarIsoHighChange(S); };
  SBarIsoStart->OnChange = [this](TObject *S) { SBarIsoStartChange(S); };
}

bool TForm1::CanResize(int32_t &NewWidth, int32_t &NewHeight) {
  NewWidth = std::max(NewWidth, FormWidth);
  NewHeight = std::max(NewHeight, FormHeight);
  return TForm::CanResize(NewWidth, NewHeight);
}

void TForm1::FormShow(TObject *) {
  ColScl->SetOrientation(csoVertical);
  ColScl->SetMarginBottom(16);
  ColScl->SetMarginTop(16);
  ColScl->SetMarginRight(105);
  ColScl->SetMarginLeft(16);
  // The grid is computed now, not at the first paint of the event loop:
  // the progress reaches the bar while the form comes up, and whatever
  // shows the form first (a snapshot, too) sees the finished plot.
  CP1->Recalculate();
}

void TForm1::CP1EstimateZVal(TObject *, double x, double y, int32_t, int32_t, double &z,
                             uint8_t &) {
  z = TestFunction(RGFunction->ItemIndex(), x, y);
}

void TForm1::CP1Progress(TObject *, int32_t PercentDone) { PBar1->SetValue(PercentDone); }

void TForm1::RadioGroup1Click(TObject *) {
  const int32_t ix = RadioGroup1->ItemIndex();
  if (ix >= cpmDots && ix <= cpmColorSurface)
    CP1->SetPlotMode(TContourPlotMode(ix));
  switch (CP1->PlotMode()) {
  case cpmDots:
    NLabIsoDist->SetVisible(true);
    SBarIsoDist->SetVisible(true);
    ColScl->SetVisible(true);
    break;
  case cpmMonoDots:
    NLabIsoDist->SetVisible(true);
    SBarIsoDist->SetVisible(true);
    ColScl->SetVisible(false);
    break;
  case cpmColorSurface:
    NLabIsoDist->SetVisible(false);
    SBarIsoDist->SetVisible(false);
    ColScl->SetVisible(true);
    break;
  default: break;
  }
}

void TForm1::RGColorMapClick(TObject *) {
  TColorArray *colors = CP1->ColorArray();
  switch (RGColorMap->ItemIndex()) {
  case 0: colors->FillByInterpolation(MapLevels, {TColor(0x000000), TColor(0xFFFFFF)}); break;
  case 1: colors->FillByInterpolation(MapLevels, ColorArray_Geo1); break;
  case 2: colors->FillByInterpolation(MapLevels, ColorArray_Geo2); break;
  case 3: colors->FillByInterpolation(MapLevels, ColorArray_Rainbow); break;
  case 4: colors->FillByInterpolation(0, ColorArray_Rainbow); break;
  default: break;
  }
}

void TForm1::RGPivotNumClick(TObject *) {
  CP1->SetPivotResolution(PivotResolutionOf(RGPivotNum->ItemIndex()));
}

void TForm1::RGFunctionClick(TObject *) { CP1->Recalculate(); }

// The labels show each value as the plot holds it after its setter.
void TForm1::SBarIsoStartChange(TObject *) {
  CP1->SetIsoLow(SBarIsoStart->Position() / 10.0);
  NLabLowCol->SetValue(CP1->IsoLow());
}

void TForm1::SBarIsoHighChange(TObject *) {
  CP1->SetIsoHigh(SBarIsoHigh->Position() / 10.0);
  NLabHighCol->SetValue(CP1->IsoHigh());
}

void TForm1::SBarIsoDistChange(TObject *) {
  CP1->SetIsoDist(SBarIsoDist->Position() / 100.0);
  NLabIsoDist->SetValue(CP1->IsoDist());
}

void TForm1::SpeedButton1Click(TObject *) { CP1->SetRange(-5, -5, 5, 5); }

void TForm1::RGMouseActionClick(TObject *) {
  CP1->CrossHair()->SetMode(chOff);
  switch (RGMouseAction->ItemIndex()) {
  case 0: CP1->SetMouseAction(maPan); break;
  case 1: CP1->SetMouseAction(maZoomWindPos); break;
  case 2: CP1->SetMouseAction(maZoomDrag); break;
  case 3:
    CP1->CrossHair()->SetMode(chBoth);
    CP1->SetMouseAction(maDragCrossH);
    break;
  default: break;
  }
}

} // namespace zyr::isoline
