#include "mainfrm.h"

#include "control.h"

namespace zyr {

TFrmMain::TFrmMain(TComponent *AOwner) : TForm(AOwner) {
  SetName("FrmMain");
  SetCaption("Right-click into panel to set up parameters");
  SetBorderStyle(bsDialog);
  SetFormStyle(this, fsStayOnTop);
  SetClientWidth(731);
  SetClientHeight(44);
  // The label's automatic height (37 pixels) leaves a band below it: in
  // the banner's background colour, not the window's.
  SetColor(clBlack);

  RLab1 = new TRasterLab(this);
  RLab1->SetParent(this);
  RLab1->SetName("RLab1");
  RLab1->SetBounds(0, 0, 731, 44);
  RLab1->SetAutoHeight(true);
  RLab1->SetAutoCenter(false);
  RLab1->SetColorLabBakG(clBlack);
  RLab1->SetColorDotOn(clLime);
  RLab1->SetColorDotOff(TColor(0x404040));
  RLab1->SetDotSpacing(1);
  RLab1->SetDotSize(2);
  RLab1->SetFrameStyle(fsLowered);
  RLab1->SetPosX(2);
  RLab1->SetPosY(1);
  RLab1->SetProportional(false);
  RLab1->SetScrollMode(rdsmRight);
  RLab1->SetScrollInterval(100);
  RLab1->SetScrollIncrement(1);
  RLab1->SetScrollLoop(true);
  RLab1->SetCharBlockMode(rdbmOn);
  RLab1->SetText("<pctday>% of the day is gone");
  RLab1->OnMouseMove = [this](TObject *S, TShiftState Sh, int32_t X, int32_t Y) {
    RLab1MouseMove(S, Sh, X, Y);
  };
  RLab1->OnMouseDown = [this](TObject *S, TMouseButton B, TShiftState Sh, int32_t X, int32_t Y) {
    RLab1MouseDown(S, B, Sh, X, Y);
  };

  Timer1 = new TTimer(this);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this](TObject *S) { Timer1Timer(S); };
}

void TFrmMain::Timer1Timer(TObject *) {
  if (Panel != nullptr)
    RLab1->SetText(Panel->ApplyPlaceHolder(Panel->EdText->Text()));
}

void TFrmMain::RLab1MouseMove(TObject *, TShiftState Shift, int32_t X, int32_t Y) {
  if (Shift.Contains(ssLeft)) {
    RLab1->SetPosX(X);
    RLab1->SetPosY(Y);
  }
}

void TFrmMain::RLab1MouseDown(TObject *, TMouseButton, TShiftState Shift, int32_t, int32_t) {
  if (Shift.Contains(ssRight)) {
    if (Panel != nullptr)
      Panel->Show();
    SetBorderStyle(bsSizeable);
  }
}

TFrmMain *CreateBannerForms() {
  auto *banner = new TFrmMain(nullptr);
  banner->Loaded();
  banner->Panel = new TFrmControl(banner, banner);
  banner->Panel->Loaded();
  return banner;
}

} // namespace zyr
