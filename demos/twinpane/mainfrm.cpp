#include "mainfrm.h"

#include <cmath>

#include "formbuild.h"

namespace zyr::twinpane {

namespace {
using formbuild::Place;

// The axis layouts offered by RGLayout, by item.
constexpr TkxLayout AxisLayouts[3] = {kxl_X2Bottom_Y2Left, kxl_X1Bottom_Y2Both, kxl_X2Both_Y2Both};
constexpr TColor Layer2Color = TColor(0x0000E1);

// Range, colour and tick settings of one axis.
void setAxis(TScaleProps *Axis, double Low, double High, TColor Color, bool ShortTicks) {
  Axis->SetRangeLow(Low);
  Axis->SetRangeHigh(High);
  Axis->SetColorScale(Color);
  Axis->SetShortTicks(ShortTicks);
}
} // namespace

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption("Dual Kartex Layers");
  SetBounds(0, 0, 773, 730);

  RGLayout = formbuild::RadioGroup(this, "RGLayout", " Layout of Axes ",
                                   {"Both axes left and bottom",
                                    "Y axes left and right, X1 axis bottom, X2 axis invisible",
                                    "Y axes left and right, X axes top and bottom"},
                                   1, 0, 8, 6, 380, 98);
  RGMouseAction = formbuild::RadioGroup(this, "RGMouseAction", " Mouse Action ", {"Pan", "Zoom"}, 2,
                                        0, 396, 6, 160, 46);
  CBoxMouseAffectsLayer1 = formbuild::CheckBox(this, "CBoxMouseAffectsLayer1",
                                               "Mouse affects layer 1", true, 400, 62, 160);
  CBoxMouseAffectsLayer2 = formbuild::CheckBox(this, "CBoxMouseAffectsLayer2",
                                               "Mouse affects layer 2", false, 400, 84, 160);
  RGGrid = formbuild::RadioGroup(this, "RGGrid", " Grid ", {"None", "Layer 1", "Layer 2"}, 1, 0,
                                 564, 6, 94, 98);
  BButZoom11 = formbuild::Button(this, "BButZoom11", "Reset Zoom", 666, 12, 99);
  BButExit = formbuild::Button(this, "BButExit", "Exit", 666, 79, 99);

  KX1 = Place<TKartex>(this, 0, 112, ClientWidth(), ClientHeight() - 112);
  KX1->SetName("KX1");
  // Margins left 100, right 20, top 24, bottom 70; layer 2's axes 30 (x)
  // and 50 (y) pixels further out than layer 1's.
  KX1->SetStandardLayout(kxl_X2Bottom_Y2Left);
  KX1->SetGridStyle(gsNone);
  KX1->SetGridColor(clSilver);
  KX1->SetMouseAction(maPan);
  KX1->SetMouseAffectsLayer(1, true);
  KX1->SetMouseAffectsLayer(2, false);
  setAxis(KX1->Scale1X(), 0, 100, clNavy, false);
  setAxis(KX1->Scale1Y(), -100, 100, clNavy, false);
  setAxis(KX1->Scale2X(), -1.5, 1.5, Layer2Color, true);
  setAxis(KX1->Scale2Y(), -1.5, 1.5, Layer2Color, true);
  KX1->Loaded();

  OnShow = [this](TObject *S) { FormShow(S); };
  CBoxMouseAffectsLayer1->OnClick = [this](TObject *S) { CBoxMouseAffectsLayer1Click(S); };
  CBoxMouseAffectsLayer2->OnClick = [this](TObject *S) { CBoxMouseAffectsLayer2Click(S); };
  RGLayout->OnClick = [this](TObject *S) { RGLayoutClick(S); };
  RGMouseAction->OnClick = [this](TObject *S) { RGMouseActionClick(S); };
  RGGrid->OnClick = [this](TObject *S) { RGGridClick(S); };
  BButZoom11->OnClick = [this](TObject *S) { BButZoom11Click(S); };
  BButExit->OnClick = [this](TObject *S) { BButExitClick(S); };
}

void TForm1::FormShow(TObject *) {
  KX1->ClearItems();
  // Layer 1: a sine wave growing by e every 100 points.
  KX1->SetActiveLayer(1);
  KX1->SetDataColor(KX1->Scale1Y()->ColorScale());
  KX1->AddMoveToItem(0, 0);
  for (int32_t i = 1; i <= CurvePoints; ++i)
    KX1->AddLineToItem(0.2 * i, std::sin(0.2 * i) * std::exp(i / 100.0));
  // Layer 2: a Lissajous figure.
  KX1->SetActiveLayer(2);
  KX1->SetDataColor(KX1->Scale2Y()->ColorScale());
  KX1->AddMoveToItem(std::cos(0.0), std::sin(0.0));
  for (int32_t i = 1; i <= CurvePoints; ++i)
    KX1->AddLineToItem(std::cos(0.058 * i), std::sin(0.02 * i));
  KX1->ShowItems();
}

void TForm1::CBoxMouseAffectsLayer1Click(TObject *) {
  KX1->SetMouseAffectsLayer(1, CBoxMouseAffectsLayer1->Checked());
}

void TForm1::CBoxMouseAffectsLayer2Click(TObject *) {
  KX1->SetMouseAffectsLayer(2, CBoxMouseAffectsLayer2->Checked());
}

void TForm1::RGLayoutClick(TObject *) {
  const int32_t ix = RGLayout->ItemIndex();
  if (ix >= 0 && ix < 3)
    KX1->SetStandardLayout(AxisLayouts[ix]);
}

void TForm1::RGMouseActionClick(TObject *) {
  switch (RGMouseAction->ItemIndex()) {
  case 0: KX1->SetMouseAction(maPan); break;
  case 1: KX1->SetMouseAction(maZoomWindPos); break;
  default: break;
  }
}

void TForm1::BButZoom11Click(TObject *) {
  KX1->AutoScaleLayer(1, 15);
  KX1->AutoScaleLayer(2, 15);
}

void TForm1::RGGridClick(TObject *) {
  const int32_t ix = RGGrid->ItemIndex();
  if (ix == 0) {
    KX1->SetGridStyle(gsNone);
  } else if (ix == 1 || ix == 2) {
    KX1->SetGridStyle(gsDotLines);
    KX1->SetActiveLayer(ix);
  }
}

void TForm1::BButExitClick(TObject *) { Close(); }

} // namespace zyr::twinpane
