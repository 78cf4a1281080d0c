// The dot-matrix banner: one line of scrolling dots that stays on top of
// the other windows; a right click opens its control panel.
#pragma once

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Timers.h"
#include "widgets/ZYR_RasterLab.h"

namespace zyr {

class TFrmControl;

class TFrmMain : public TForm {
public:
  // Reads the form from its document (":/dotbanner/mainfrm.ui").
  explicit TFrmMain(TComponent *AOwner);

  TRasterLab *RLab1;
  TTimer *Timer1;
  // The control panel whose settings drive the banner (set by the start-up).
  TFrmControl *Panel = nullptr;

  void Timer1Timer(TObject *Sender);
  void RLab1MouseMove(TObject *Sender, TShiftState Shift, int32_t X, int32_t Y);
  void RLab1MouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                      int32_t Y);
};

// Reads the banner and then its hidden panel from their documents, as the
// program starts them (both loaded); the banner owns the panel.
TFrmMain *CreateBannerForms();

} // namespace zyr
