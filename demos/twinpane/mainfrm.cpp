/*
 * Shows two curves on one chart, each in its own layer: the constructor binds the named components
 * from the form resource and wires each event, FormShow draws both layers once, and the handlers
 * change the layout, the mouse action, which layers the mouse affects, the grid and the scaling.
 */
#include "mainfrm.h"

#include <cmath>

#include "charting/ZYR_charting_register.h"
#include "platform/ZYP_FormResource.h"

namespace zyr::twinpane {

namespace {
// The axis layouts offered by RGLayout, by item.
constexpr TkxLayout AxisLayouts[3] = {kxl_X2Bottom_Y2Left, kxl_X1Bottom_Y2Both, kxl_X2Both_Y2Both};
} // namespace

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  RegisterChartingComponents();
  ReadFormResourceFile(this, ":/twinpane/mainfrm.ui", [this] {
    KX1 = FormComponent<TKartex>(this, "KX1");
    BButExit = FormComponent<TButton>(this, "BButExit");
    BButZoom11 = FormComponent<TButton>(this, "BButZoom11");
    CBoxMouseAffectsLayer1 = FormComponent<TCheckBox>(this, "CBoxMouseAffectsLayer1");
    CBoxMouseAffectsLayer2 = FormComponent<TCheckBox>(this, "CBoxMouseAffectsLayer2");
    RGLayout = FormComponent<TRadioGroup>(this, "RGLayout");
    RGMouseAction = FormComponent<TRadioGroup>(this, "RGMouseAction");
    RGGrid = FormComponent<TRadioGroup>(this, "RGGrid");

    OnShow = [this](TObject *S) { FormShow(S); };
    CBoxMouseAffectsLayer1->OnClick = [this](TObject *S) { CBoxMouseAffectsLayer1Click(S); };
    CBoxMouseAffectsLayer2->OnClick = [this](TObject *S) { CBoxMouseAffectsLayer2Click(S); };
    RGLayout->OnClick = [this](TObject *S) { RGLayoutClick(S); };
    RGMouseAction->OnClick = [this](TObject *S) { RGMouseActionClick(S); };
    RGGrid->OnClick = [this](TObject *S) { RGGridClick(S); };
    BButZoom11->OnClick = [this](TObject *S) { BButZoom11Click(S); };
    BButExit->OnClick = [this](TObject *S) { BButExitClick(S); };
  });
}

void TForm1::FormShow(TObject *) {
  KX1->ClearItems();
  // Layer 1: a sine wave growing by e every 100 points.
  KX1->SetActiveLayer(1);
  // Each layer's curve takes the colour of its own y scale, so a curve can be matched to its axis.
  KX1->SetDataColor(KX1->Scale1Y()->ColorScale());
  KX1->AddMoveToItem(0, 0);
  // x grows by 0.2 per point, so the last point lies at x = 98; at i = 100 (x = 20) the amplitude
  // is e, and at i = 490 it is about e to the 4.9.
  for (int32_t i = 1; i <= CurvePoints; ++i)
    KX1->AddLineToItem(0.2 * i, std::sin(0.2 * i) * std::exp(i / 100.0));
  // Layer 2: a Lissajous figure.
  KX1->SetActiveLayer(2);
  KX1->SetDataColor(KX1->Scale2Y()->ColorScale());
  // The start point is the formula's i = 0 point, (1, 0).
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
  // An item index of -1 (nothing chosen) or one past the table's three entries changes nothing.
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
