/*
 * Draws one Daubechies wavelet: the form's first show and every change of either scroll bar call
 * ShowWavelet, which rebuilds the transform's data and the chart from the two scroll-bar
 * positions.
 */
#include "mainfrm.h"

#include <type_traits>

#include "charting/ZYR_charting_register.h"
#include "numerics/ZYR_numerics_register.h"
#include "formbuild.h"
#include "platform/ZYP_FormResource.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr::scaledecomp {

namespace {
// 1024 = 2^10 elements (the wavelet's Size in the form): the inverse
// transform runs over all 10 levels.
constexpr int32_t Levels = 10;
} // namespace

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  RegisterWidgetsComponents();
  RegisterChartingComponents();
  RegisterNumericsComponents();
  ReadFormResourceFile(this, ":/scaledecomp/mainfrm.ui", [this] {
    using formbuild::Take;
    Take(this, Panel1, "Panel1");
    Take(this, Label1, "Label1");
    Take(this, SBarOrder, "SBarOrder");
    Take(this, NLabOrder, "NLabOrder");
    Take(this, Label2, "Label2");
    Take(this, SBarCoeff, "SBarCoeff");
    Take(this, NLabCoeff, "NLabCoeff");
    Take(this, BButExit, "BButExit");
    Take(this, KX1, "KX1");
    Take(this, DWT1, "DWT1");

    OnShow = [this](TObject *S) { FormShow(S); };
    SBarOrder->OnChange = [this](TObject *S) { SBarOrderChange(S); };
    SBarCoeff->OnChange = [this](TObject *S) { SBarCoeffChange(S); };
    BButExit->OnClick = [this](TObject *S) { BButExitClick(S); };
  });
}

void TForm1::FormShow(TObject *) { ShowWavelet(); }
void TForm1::SBarOrderChange(TObject *) { ShowWavelet(); }
void TForm1::SBarCoeffChange(TObject *) { ShowWavelet(); }
void TForm1::BButExitClick(TObject *) { Close(); }

// ClearData comes before SetElem so that the chosen coefficient is the only nonzero one;
// reconstructing then gives that single wavelet at the chosen order.
void TForm1::ShowWavelet() {
  NLabCoeff->SetValue(SBarCoeff->Position());
  NLabOrder->SetValue(SBarOrder->Position());
  DWT1->ClearData();
  DWT1->SetOrder(SBarOrder->Position());
  DWT1->SetElem(SBarCoeff->Position(), 1);
  DWT1->Reconstruct(Levels);
  KX1->ClearItems();
  // The path starts at element 1 and then runs a line to every element from 1 to Size, so its
  // first segment has zero length.
  KX1->AddMoveToItem(1, DWT1->GetElem(1));
  for (int32_t i = 1; i <= int32_t(DWT1->Size()); ++i)
    KX1->AddLineToItem(i, DWT1->GetElem(i));
  KX1->AutoScaleLayerY(1, 5);
  KX1->ShowItems();
}

} // namespace zyr::scaledecomp
