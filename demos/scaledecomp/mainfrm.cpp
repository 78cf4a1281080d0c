#include "mainfrm.h"

#include "formbuild.h"

namespace zyr::scaledecomp {

namespace {
using formbuild::Label;
using formbuild::Place;

// 1024 = 2^10 elements: the inverse transform runs over all 10 levels.
constexpr uint32_t SignalSize = 1024;
constexpr int32_t Levels = 10;

// LargeChange: the step of a click beside the thumb.
TScrollBar *scrollBar(TWinControl *Parent, const char *Name, int32_t Min, int32_t Max,
                      int32_t Position, int32_t LargeChange, int32_t Left, int32_t Width) {
  auto *s = Place<TScrollBar>(Parent, Left, 30, Width, 17);
  s->SetName(Name);
  s->SetParams(Position, Min, Max);
  s->SetLargeChange(LargeChange);
  return s;
}

TNumLab *numLab(TWinControl *Parent, const char *Name, int32_t Left, double Value) {
  auto *n = Place<TNumLab>(Parent, Left, 26, 60, 25);
  n->SetName(Name);
  n->SetDisplayType(dtInt);
  n->SetLeftSpace(0);
  n->SetLabelWidth(56);
  n->SetValue(Value);
  return n;
}
} // namespace

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption("Individual Daubechies Wavelets");
  SetBorderStyle(bsDialog);
  SetClientWidth(618);
  SetClientHeight(538);

  Panel1 = Place<TPanel>(this, 0, 0, 618, 62);
  Panel1->SetName("Panel1");
  Panel1->SetAlign(alTop);
  Label1 = Label(Panel1, "Order of Daubechies Wavelet", 10, 9);
  SBarOrder = scrollBar(Panel1, "SBarOrder", 1, 30, 1, 5, 10, 160);
  NLabOrder = numLab(Panel1, "NLabOrder", 176, 1);
  Label2 = Label(Panel1, "Coefficient", 256, 9);
  SBarCoeff = scrollBar(Panel1, "SBarCoeff", 1, int32_t(SignalSize), 2, 32, 256, 200);
  NLabCoeff = numLab(Panel1, "NLabCoeff", 462, 2);
  BButExit = formbuild::Button(Panel1, "BButExit", "Exit", 540, 26, 70);

  KX1 = Place<TKartex>(this, 0, 62, 618, 476);
  KX1->SetName("KX1");
  KX1->SetAlign(alClient);
  KX1->SetGridStyle(gsNone);
  KX1->SetMouseAction(maNone);
  KX1->SetMarginRight(20);
  KX1->SetMarginTop(20);
  KX1->SetMarginBottom(40);
  KX1->Scale1X()->SetRangeLow(0);
  KX1->Scale1X()->SetRangeHigh(SignalSize);
  KX1->Scale1Y()->SetRangeLow(-1);
  KX1->Scale1Y()->SetRangeHigh(1);
  KX1->Loaded();

  DWT1 = new TWavelet1D(this);
  DWT1->SetName("DWT1");
  DWT1->SetWaveletFamily(wlfDaubechies);
  DWT1->SetOrder(1);
  DWT1->SetSize(SignalSize);
  DWT1->SetSignalExtMode(wseWrap);

  OnShow = [this](TObject *S) { FormShow(S); };
  SBarOrder->OnChange = [this](TObject *S) { SBarOrderChange(S); };
  SBarCoeff->OnChange = [this](TObject *S) { SBarCoeffChange(S); };
  BButExit->OnClick = [this](TObject *S) { BButExitClick(S); };
}

void TForm1::FormShow(TObject *) { ShowWavelet(); }
void TForm1::SBarOrderChange(TObject *) { ShowWavelet(); }
void TForm1::SBarCoeffChange(TObject *) { ShowWavelet(); }
void TForm1::BButExitClick(TObject *) { Close(); }

void TForm1::ShowWavelet() {
  NLabCoeff->SetValue(SBarCoeff->Position());
  NLabOrder->SetValue(SBarOrder->Position());
  DWT1->ClearData();
  DWT1->SetOrder(SBarOrder->Position());
  DWT1->SetElem(SBarCoeff->Position(), 1);
  DWT1->Reconstruct(Levels);
  KX1->ClearItems();
  KX1->AddMoveToItem(1, DWT1->GetElem(1));
  for (int32_t i = 1; i <= int32_t(DWT1->Size()); ++i)
    KX1->AddLineToItem(i, DWT1->GetElem(i));
  KX1->AutoScaleLayerY(1, 5);
  KX1->ShowItems();
}

} // namespace zyr::scaledecomp
