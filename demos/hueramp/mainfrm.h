// The colour scale exercised: scroll bars set the values of the lowest and
// highest colour, the scale range and the four margins; radio groups the
// orientation and the frame style; check boxes the frame around the colour
// bar and the extension of the colours; a button fills the scale with three
// random colours. The colour under the mouse fills a small image.
#pragma once

#include "charting/ZYR_ColorScale.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_ExtCtrls_graphic.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"

// rowsheet has a TForm1 of its own; the tests link both programs' forms.
namespace zyr::hueramp {

class TForm1 : public TForm {
public:
  explicit TForm1(TComponent *AOwner);

  TColorScale *CS1;
  TPanel *Panel1;
  TLabel *Label1;
  TImage *Image1;
  TSpeedButton *SButExit;
  TLabel *LblColorLow, *LblColorHigh, *LblHighRange, *LblLowRange;
  TScrollBar *SBarColorLow;
  TScrollBar *SBarHighcolor;
  TScrollBar *SBarHighRange;
  TScrollBar *SBarLowRange;
  TLabel *LblMargins, *LblLeftM, *LblRM, *LblTM, *LblBM;
  TScrollBar *SBarLeftM;
  TScrollBar *SBarRM;
  TScrollBar *SBarTM;
  TScrollBar *SBarBM;
  TRadioGroup *RGOrientation;
  TRadioGroup *RGFrame;
  TCheckBox *CBoxFramedColors;
  TCheckBox *CboxExtendColors;
  TButton *ButChangeColors;

  void FormShow(TObject *Sender);
  void CS1MouseMoveInScale(TObject *Sender, bool InScale, TShiftState Shift, double rMousePos);
  void SBarColorLowChange(TObject *Sender);
  void SBarHighcolorChange(TObject *Sender);
  void SBarLowRangeChange(TObject *Sender);
  void SBarHighRangeChange(TObject *Sender);
  void SBarLeftMChange(TObject *Sender);
  void SBarRMChange(TObject *Sender);
  void SBarTMChange(TObject *Sender);
  void SBarBMChange(TObject *Sender);
  void RGOrientationClick(TObject *Sender);
  void RGFrameClick(TObject *Sender);
  void CBoxFramedColorsClick(TObject *Sender);
  void CboxExtendColorsClick(TObject *Sender);
  void ButChangeColorsClick(TObject *Sender);
  void SButExitClick(TObject *Sender);
};

} // namespace zyr::hueramp
