// The dialog that asks for the coordinates of a calibration point: the
// degree value of a meridian or parallel, or a latitude and a longitude.
#pragma once

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_NumIO.h"

namespace zyr::landcal {

class TFrmGratPoint : public TForm {
public:
  // Reads the dialog from its document (":/landcal/graticule.ui").
  explicit TFrmGratPoint(TComponent *AOwner);

  TRadioGroup *RGGratType; // 0 meridian, 1 parallel
  TLabel *LblLatit;
  TNumIO *NIOLat;
  TLabel *LblLongLat;
  TNumIO *NIOVal;
  TButton *BButOK;
  TButton *BButCancel;
  TLabel *LblHint1, *LblHint2;

  void RGGratTypeClick(TObject *Sender);
  void BButOKClick(TObject *Sender);
  void BButCancelClick(TObject *Sender);
  // Enter (character 13) closes the dialog with OK.
  void NIOValKeyPress(TObject *Sender, char &Key);
};

} // namespace zyr::landcal
