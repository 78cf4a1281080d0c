// Single Daubechies wavelets: one coefficient of a 1024-element signal set
// to 1, all others 0, transformed back over all 10 levels and drawn as a
// line chart. The order of the wavelet family and the coefficient's place
// are chosen with two scroll bars.
#pragma once

#include "charting/ZYR_kartex.h"
#include "numerics/ZYR_wavelet.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_NumLab.h"

namespace zyr::scaledecomp {

class TForm1 : public TForm {
public:
  explicit TForm1(TComponent *AOwner);

  TPanel *Panel1;
  TLabel *Label1;
  TScrollBar *SBarOrder;
  TNumLab *NLabOrder;
  TLabel *Label2;
  TScrollBar *SBarCoeff;
  TNumLab *NLabCoeff;
  TButton *BButExit;
  TKartex *KX1;
  TWavelet1D *DWT1;

  void FormShow(TObject *Sender);
  void SBarOrderChange(TObject *Sender);
  void SBarCoeffChange(TObject *Sender);
  void BButExitClick(TObject *Sender);

  // Draws the wavelet of the chosen order at the chosen coefficient.
  void ShowWavelet();
};

} // namespace zyr::scaledecomp
