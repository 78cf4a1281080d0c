/*
 * Builds the contour-plot form from its document and lets its controls drive the plot CP1. The
 * plot asks CP1EstimateZVal for each grid value, which evaluates the test function chosen in
 * RGFunction, and it reports progress to the bar through CP1Progress. Radio groups choose the plot
 * mode, colour map, grid resolution and mouse action. Scroll bars set the iso levels, and labels
 * echo the values the plot holds. CanResize keeps the form from shrinking below its design size.
 */
#include "mainfrm.h"

#include <algorithm>
#include <cmath>

#include "base/ZYR_zyrcolors.h"
#include "charting/ZYR_charting_register.h"
#include "platform/ZYP_FormResource.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr::isoline {

namespace {
// The form's design size, below which it cannot be made.
constexpr int32_t FormWidth = 750, FormHeight = 600;
// Number of discrete colour levels of the colour maps (0: continuous).
constexpr int32_t MapLevels = 10;
} // namespace

// The index follows RGFunction's items; any other index, such as -1 for no selection, gives a flat
// zero surface. For example, index 1 gives 10 at (0,0) and 10·e^-2.5, about 0.82, at (5,0).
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
  // Index 3 gives 100 pivots; an out-of-range index, including -1, falls back to 10.
  return Index >= 0 && Index < 8 ? Resolutions[Index] : 10;
}

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  RegisterChartingComponents();
  // Both registrations come before the read, so that every component class the document names can
  // be created.
  RegisterWidgetsComponents();
  ReadFormResourceFile(this, ":/isoline/mainfrm.ui", [this] {
    Panel1 = FormComponent<TPanel>(this, "Panel1");
    RGMouseAction = FormComponent<TRadioGroup>(this, "RGMouseAction");
    SpeedButton1 = FormComponent<TSpeedButton>(this, "SpeedButton1");
    RadioGroup1 = FormComponent<TRadioGroup>(this, "RadioGroup1");
    RGPivotNum = FormComponent<TRadioGroup>(this, "RGPivotNum");
    RGColorMap = FormComponent<TRadioGroup>(this, "RGColorMap");
    RGFunction = FormComponent<TRadioGroup>(this, "RGFunction");
    PBar1 = FormComponent<TProgBar>(this, "PBar1");
    NLabIsoDist = FormComponent<TNumLab>(this, "NLabIsoDist");
    SBarIsoDist = FormComponent<TScrollBar>(this, "SBarIsoDist");
    Panel2 = FormComponent<TPanel>(this, "Panel2");
    NLabHighCol = FormComponent<TNumLab>(this, "NLabHighCol");
    SBarIsoHigh = FormComponent<TScrollBar>(this, "SBarIsoHigh");
    ColScl = FormComponent<TColorScale>(this, "ColScl");
    NLabLowCol = FormComponent<TNumLab>(this, "NLabLowCol");
    SBarIsoStart = FormComponent<TScrollBar>(this, "SBarIsoStart");
    CP1 = FormComponent<TContourPlot>(this, "CP1");

    OnShow = [this](TObject *S) { FormShow(S); };
    CP1->OnEstimateZVal = [this](TObject *S, double x, double y, int32_t px, int32_t py,
                                 double &z, uint8_t &Mask) {
      CP1EstimateZVal(S, x, y, px, py, z, Mask);
    };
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
  });
}

bool TForm1::CanResize(int32_t &NewWidth, int32_t &NewHeight) {
  // Each dimension is clamped on its own, so a request for 600 by 700 becomes 750 by 700 before
  // the base class decides.
  NewWidth = std::max(NewWidth, FormWidth);
  NewHeight = std::max(NewHeight, FormHeight);
  return TForm::CanResize(NewWidth, NewHeight);
}

void TForm1::FormShow(TObject *) {
  // The scale's orientation and margins are applied again on each show, overriding the document's
  // settings.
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
  // Only z is set; the mask and pixel position are left untouched. The function index is read on
  // each call, so a new choice takes effect only when the plot recalculates.
  z = TestFunction(RGFunction->ItemIndex(), x, y);
}

// The percentage is passed straight to the progress bar.
void TForm1::CP1Progress(TObject *, int32_t PercentDone) { PBar1->SetValue(PercentDone); }

void TForm1::RadioGroup1Click(TObject *) {
  const int32_t ix = RadioGroup1->ItemIndex();
  // An out-of-range index keeps the previous mode.
  if (ix >= cpmDots && ix <= cpmColorSurface)
    CP1->SetPlotMode(TContourPlotMode(ix));
  // The visibility follows the mode the plot actually holds, not ix, so it stays consistent when
  // ix was rejected.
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
  // Choice 0 is a grey ramp from black to white in ten levels.
  case 0: colors->FillByInterpolation(MapLevels, {TColor(0x000000), TColor(0xFFFFFF)}); break;
  case 1: colors->FillByInterpolation(MapLevels, ColorArray_Geo1); break;
  case 2: colors->FillByInterpolation(MapLevels, ColorArray_Geo2); break;
  case 3: colors->FillByInterpolation(MapLevels, ColorArray_Rainbow); break;
  // The same rainbow as choice 3, but with 0 levels, so continuous.
  case 4: colors->FillByInterpolation(0, ColorArray_Rainbow); break;
  default: break;
  }
}

void TForm1::RGPivotNumClick(TObject *) {
  // Item 4, for example, sets a resolution of 200.
  CP1->SetPivotResolution(PivotResolutionOf(RGPivotNum->ItemIndex()));
}

// Recalculating queries CP1EstimateZVal again, which now reads the new function index.
void TForm1::RGFunctionClick(TObject *) { CP1->Recalculate(); }

// The labels show each value as the plot holds it after its setter.
void TForm1::SBarIsoStartChange(TObject *) {
  // Position 25 asks for a lower iso level of 2.5.
  CP1->SetIsoLow(SBarIsoStart->Position() / 10.0);
  NLabLowCol->SetValue(CP1->IsoLow());
}

void TForm1::SBarIsoHighChange(TObject *) {
  CP1->SetIsoHigh(SBarIsoHigh->Position() / 10.0);
  NLabHighCol->SetValue(CP1->IsoHigh());
}

void TForm1::SBarIsoDistChange(TObject *) {
  // The division by 100 means position 50 asks for a spacing of 0.5.
  CP1->SetIsoDist(SBarIsoDist->Position() / 100.0);
  NLabIsoDist->SetValue(CP1->IsoDist());
}

// Sets the plot's range from -5,-5 to 5,5.
void TForm1::SpeedButton1Click(TObject *) { CP1->SetRange(-5, -5, 5, 5); }

void TForm1::RGMouseActionClick(TObject *) {
  // The crosshair is switched off first, so only case 3 leaves it on.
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
