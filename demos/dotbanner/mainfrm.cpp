/*
 * Builds the stay-on-top banner form from its document and wires its label's mouse events and its
 * timer. On every tick the timer reads the panel's text again through ApplyPlaceHolder, so time
 * place holders keep changing. Dragging with the left button moves the text, and a right click
 * shows the panel. CreateBannerForms links the two forms once the banner exists.
 */
#include "mainfrm.h"

#include "control.h"
#include "platform/ZYP_FormResource.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr {

TFrmMain::TFrmMain(TComponent *AOwner) : TForm(AOwner) {
  RegisterWidgetsComponents();
  ReadFormResourceFile(this, ":/dotbanner/mainfrm.ui", [this] {
    RLab1 = FormComponent<TRasterLab>(this, "RLab1");
    Timer1 = FormComponent<TTimer>(this, "Timer1");
    SetFormStyle(this, fsStayOnTop);
    RLab1->OnMouseMove = [this](TObject *S, TShiftState Sh, int32_t X, int32_t Y) {
      RLab1MouseMove(S, Sh, X, Y);
    };
    RLab1->OnMouseDown = [this](TObject *S, TMouseButton B, TShiftState Sh, int32_t X,
                                int32_t Y) { RLab1MouseDown(S, B, Sh, X, Y); };
    Timer1->OnTimer = [this](TObject *S) { Timer1Timer(S); };
  });
}

void TFrmMain::Timer1Timer(TObject *) {
  // Panel is null until CreateBannerForms sets it, so any tick before then is skipped.
  if (Panel != nullptr)
    RLab1->SetText(Panel->ApplyPlaceHolder(Panel->EdText->Text()));
}

void TFrmMain::RLab1MouseMove(TObject *, TShiftState Shift, int32_t X, int32_t Y) {
  if (Shift.Contains(ssLeft)) {
    // While the left button is held, the text position follows the cursor in label coordinates.
    RLab1->SetPosX(X);
    RLab1->SetPosY(Y);
  }
}

void TFrmMain::RLab1MouseDown(TObject *, TMouseButton, TShiftState Shift, int32_t, int32_t) {
  if (Shift.Contains(ssRight)) {
    if (Panel != nullptr)
      Panel->Show();
    // The border becomes sizeable once the panel has been asked for, so the banner can then be
    // resized.
    SetBorderStyle(bsSizeable);
  }
}

TFrmMain *CreateBannerForms() {
  auto *banner = new TFrmMain(nullptr);
  // The banner owns the panel and is also the panel's back pointer. Panel is assigned only after
  // the banner's constructor has run.
  banner->Panel = new TFrmControl(banner, banner);
  return banner;
}

} // namespace zyr
