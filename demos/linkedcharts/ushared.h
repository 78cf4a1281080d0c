// Three charts over one data set: the overview on top holds 1000 points
// and two pairs of vertical crosshairs; the two detail charts below show
// the overview's data between the crosshairs of their pair. Dragging a
// crosshair sets a detail chart's range, panning a detail chart moves its
// pair; a scroll bar sets the noise of the data.
#pragma once

#include "charting/ZYR_kartex.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_ExtCtrls_graphic.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"

namespace zyr {

class TFrmShared : public TForm {
public:
  explicit TFrmShared(TComponent *AOwner);

  TPanel *Panel1;
  TButton *Exit;
  TLabel *Label1;
  TScrollBar *SBNoise;
  TKartex *Kartex1;
  TKartex *Kartex2;
  TSplitter *Splitter1;
  TKartex *Kartex3;

  void FormShow(TObject *Sender);
  void ExitClick(TObject *Sender);
  void SBNoiseChange(TObject *Sender);
  void Kartex1CrossHairMove(TObject *Sender, TCrossHair *WhichCrossHair);
  void Kartex2ZoomPan(TObject *Sender);
  void Kartex3ZoomPan(TObject *Sender);
  // Fills Kartex1 with the 1000 points at the noise level of SBNoise and
  // shows them in all three charts.
  void NewData();
};

// Point I (1..1000) of the curve without its noise term.
double SmoothCurve(int32_t I);

} // namespace zyr
