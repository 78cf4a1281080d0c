// The contour plot exercised: one of four test functions of x and y is
// shown as coloured iso dots, monochrome iso dots or a colour surface, with
// a colour scale beside it and a progress bar that follows the grid
// calculation. Radio groups choose the mouse action, the plot type, the
// pivot resolution, the colour map and the function; scroll bars set the
// lowest and highest iso level and the distance of the levels.
#pragma once

#include <cstdint>

#include "charting/ZYR_ColorScale.h"
#include "charting/ZYR_kartex_contour.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_NumLab.h"
#include "widgets/ZYR_ProgBar.h"

// Other demos have a TForm1 of their own; the tests link several programs.
namespace zyr::isoline {

// The test function of item Index of the "Function" group at (x, y); 0 for
// an index outside 0..3.
double TestFunction(int32_t Index, double x, double y);

// The pivot resolution of item Index of the "Pivot Resolution" group (10
// for an index outside the list).
int32_t PivotResolutionOf(int32_t Index);

class TForm1 : public TForm {
public:
  explicit TForm1(TComponent *AOwner);

  // ---- top panel ----
  TPanel *Panel1;
  TRadioGroup *RGMouseAction;
  TSpeedButton *SpeedButton1;
  TRadioGroup *RadioGroup1;
  TRadioGroup *RGPivotNum;
  TRadioGroup *RGColorMap;
  TRadioGroup *RGFunction;
  TProgBar *PBar1;
  TNumLab *NLabIsoDist;
  TScrollBar *SBarIsoDist;
  // ---- right panel: the colour scale between its two iso-level bars ----
  TPanel *Panel2;
  TNumLab *NLabHighCol;
  TScrollBar *SBarIsoHigh;
  TColorScale *ColScl;
  TNumLab *NLabLowCol;
  TScrollBar *SBarIsoStart;
  // ---- the plot ----
  TContourPlot *CP1;

  void FormShow(TObject *Sender);
  void CP1EstimateZVal(TObject *Sender, double x, double y, int32_t pivx, int32_t pivy, double &z,
                       uint8_t &Mask);
  void CP1Progress(TObject *Sender, int32_t PercentDone);
  void RadioGroup1Click(TObject *Sender);
  void RGColorMapClick(TObject *Sender);
  void RGPivotNumClick(TObject *Sender);
  void RGFunctionClick(TObject *Sender);
  void SBarIsoStartChange(TObject *Sender);
  void SBarIsoHighChange(TObject *Sender);
  void SBarIsoDistChange(TObject *Sender);
  void SpeedButton1Click(TObject *Sender);
  void RGMouseActionClick(TObject *Sender);

protected:
  // The form keeps at least its design size.
  bool CanResize(int32_t &NewWidth, int32_t &NewHeight) override;
};

} // namespace zyr::isoline
