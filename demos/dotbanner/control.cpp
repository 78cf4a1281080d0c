#include "control.h"

#include "base/ZYR_stringl_numfmt.h"
#include "formbuild.h"
#include "mainfrm.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

const int32_t ScrollParams[14] = {10, 20, 50, 100, 200, 500, 1000, 1, 2, 3, 5, 7, 24, 35};

namespace {
using formbuild::RadioGroup;

TLabel *label(TFrmControl *F, const char *Caption, int32_t L, int32_t T) {
  return formbuild::Label(F, Caption, L, T);
}

TColSel *colorSelector(TFrmControl *F, const char *Name, TColor Color, int32_t T) {
  return formbuild::ColorSelector(F, Name, Color, 8, T, 160);
}

TButton *button(TFrmControl *F, const char *Name, const char *Caption, int32_t L, int32_t T) {
  return formbuild::Button(F, Name, Caption, L, T, 160);
}
} // namespace

TFrmControl::TFrmControl(TComponent *AOwner, TFrmMain *ABanner) : TForm(AOwner), Banner(ABanner) {
  SetName("FrmControl");
  SetCaption("Control Panel for Dot Matrix Display");
  SetBounds(120, 120, 692, 367);

  LblText = label(this, "Text to be Displayed", 8, 8);
  EdText = new TEdit(this);
  EdText->SetParent(this);
  EdText->SetName("EdText");
  EdText->SetBounds(8, 24, 676, 23);
  EdText->SetText("<dat>% of the day is gone");

  RGDotSize = RadioGroup(this, "RGDotSize", " Dot Size ", {"1", "2", "3", "4", "5", "6", "7", "8"},
                         2, 1, 8, 56, 120, 112);
  RGDotSpacing = RadioGroup(this, "RGDotSpacing", " Dot Spacing ", {"0", "1", "2", "3"}, 2, 1,
                            136, 56, 110, 112);
  RGScroll = RadioGroup(this, "RGScroll", " Scroll Mode ",
                        {"Off", "Left", "Right", "Down", "Up", "By Mouse"}, 1, 2, 254, 56, 110,
                        150);
  RGScrollSpeed = RadioGroup(this, "RGScrollSpeed", " Scroll Speed ",
                             {"100", "50", "20", "10", "5", "2"}, 2, 2, 372, 56, 150, 112);
  RGScrollStep = RadioGroup(this, "RGScrollStep", " Scroll Step ",
                            {"1", "2", "3", "5", "7", "24"}, 2, 0, 530, 56, 154, 112);

  LblDotFg = label(this, "Light Dot Color", 8, 214);
  CSelDotFg = colorSelector(this, "CSelDotFg", clLime, 230);
  LblDotBg = label(this, "Dark Dot Color", 8, 258);
  CSelDotBg = colorSelector(this, "CSelDotBg", TColor(0x404040), 274);
  LblBg = label(this, "Background Color", 8, 302);
  CSelBg = colorSelector(this, "CSelBg", clBlack, 318);

  CBoxProportional = new TCheckBox(this);
  CBoxProportional->SetParent(this);
  CBoxProportional->SetName("CBoxProportional");
  CBoxProportional->SetBounds(8, 180, 160, 19);
  CBoxProportional->SetCaption("Proportional Font");

  ComboBlockMode = new TComboBox(this);
  ComboBlockMode->SetParent(this);
  ComboBlockMode->SetName("ComboBlockMode");
  ComboBlockMode->SetBounds(186, 216, 160, 23);
  ComboBlockMode->SetStyle(csDropDownList);
  for (const char *s : {"No Blocks", "Blocks", "Raster"})
    ComboBlockMode->Items()->Add(s);
  ComboBlockMode->SetItemIndex(-1);

  RGPlaceHolder = RadioGroup(this, "RGPlaceHolder", " Place Holder ",
                             {"Literal", "Percent of Day", "Time", "Date/Time"}, 1, 1, 372, 176,
                             150, 120);
  RGFrameStyle = RadioGroup(this, "RGFrameStyle", " FrameStyle ",
                            {"None", "Simple", "Lowered", "Raised", "Embossed", "Engraved"}, 1, 1,
                            530, 176, 154, 150);

  BButFont = button(this, "BButFont", "Change Font", 186, 248);
  BButDefaultFont = button(this, "BButDefaultFont", "Load Default Font", 186, 280);
  BButCloseUI = button(this, "BButCloseUI", "Close Control Panel", 186, 316);
  FontDialog1 = new TFontDialog(this);

  // Handlers are bound once the design-time settings stand, so that these
  // do not reach the banner.
  OnShow = [this](TObject *S) { FormShow(S); };
  EdText->OnChange = [this](TObject *S) { EdTextChange(S); };
  RGDotSize->OnClick = [this](TObject *S) { RGDotSizeClick(S); };
  RGDotSpacing->OnClick = [this](TObject *S) { RGDotSpacingClick(S); };
  RGScroll->OnClick = [this](TObject *S) { RGScrollClick(S); };
  RGScrollSpeed->OnClick = [this](TObject *S) { RGScrollSpeedClick(S); };
  RGScrollStep->OnClick = [this](TObject *S) { RGScrollStepClick(S); };
  CSelDotFg->OnChange = [this](TObject *S) { CSelDotFgChange(S); };
  CSelDotBg->OnChange = [this](TObject *S) { CSelDotBgChange(S); };
  CSelBg->OnChange = [this](TObject *S) { CSelBgChange(S); };
  CBoxProportional->OnClick = [this](TObject *S) { CBoxProportionalClick(S); };
  ComboBlockMode->OnChange = [this](TObject *S) { ComboBlockModeChange(S); };
  RGFrameStyle->OnClick = [this](TObject *S) { RGFrameStyleClick(S); };
  BButFont->OnClick = [this](TObject *S) { BButFontClick(S); };
  BButDefaultFont->OnClick = [this](TObject *S) { BButDefaultFontClick(S); };
  BButCloseUI->OnClick = [this](TObject *S) { BButCloseUIClick(S); };
}

std::string TFrmControl::ApplyPlaceHolder(const std::string &Text) const {
  std::string r;
  switch (RGPlaceHolder->ItemIndex()) {
  case 1: r = strff(Frac(Now()) * 100.0, 1, 4); break;
  case 2: r = FormatDateTime("HH:NN:SS", Now()); break;
  case 3: r = FormatDateTime("YYYY-MMM-DD  HH:NN:SS", Now()); break;
  default: break;
  }
  const size_t at = LowerCase(Text).find("<dat>");
  if (at == std::string::npos || r.empty())
    return Text;
  return Text.substr(0, at) + r + Text.substr(at + 5);
}

void TFrmControl::FormShow(TObject *) {
  CSelDotFg->SetAllColorEditFlags();
  CSelDotBg->SetAllColorEditFlags();
  CSelBg->SetAllColorEditFlags();
}

void TFrmControl::EdTextChange(TObject *) {
  Banner->RLab1->SetText(ApplyPlaceHolder(EdText->Text()));
}

void TFrmControl::RGDotSizeClick(TObject *) {
  if (RGDotSize->ItemIndex() >= 0)
    Banner->RLab1->SetDotSize(RGDotSize->ItemIndex() + 1);
}

void TFrmControl::RGDotSpacingClick(TObject *) {
  if (RGDotSpacing->ItemIndex() >= 0)
    Banner->RLab1->SetDotSpacing(RGDotSpacing->ItemIndex());
}

void TFrmControl::RGScrollClick(TObject *) {
  TRasterLab *lab = Banner->RLab1;
  switch (RGScroll->ItemIndex()) {
  case 0:
    lab->SetScrollMode(rdsmOff);
    lab->SetPosX(0);
    lab->SetPosY(0);
    break;
  case 1: lab->SetScrollMode(rdsmLeft); break;
  case 2: lab->SetScrollMode(rdsmRight); break;
  case 3: lab->SetScrollMode(rdsmDown); break;
  case 4: lab->SetScrollMode(rdsmUp); break;
  case 5:
    // The text is then dragged with the mouse over a taller label.
    lab->SetScrollMode(rdsmOff);
    lab->SetHeight(100);
    break;
  default: break;
  }
}

void TFrmControl::RGScrollSpeedClick(TObject *) {
  const int32_t ix = RGScrollSpeed->ItemIndex();
  if (ix >= 0 && ix < 7)
    Banner->RLab1->SetScrollInterval(ScrollParams[ix]);
}

void TFrmControl::RGScrollStepClick(TObject *) {
  const int32_t ix = RGScrollStep->ItemIndex();
  if (ix >= 0 && ix < 7)
    Banner->RLab1->SetScrollIncrement(ScrollParams[7 + ix]);
}

void TFrmControl::CSelDotFgChange(TObject *) { Banner->RLab1->SetColorDotOn(CSelDotFg->SelColor()); }
void TFrmControl::CSelDotBgChange(TObject *) {
  Banner->RLab1->SetColorDotOff(CSelDotBg->SelColor());
}
void TFrmControl::CSelBgChange(TObject *) {
  Banner->RLab1->SetColorLabBakG(CSelBg->SelColor());
  Banner->SetColor(CSelBg->SelColor()); // the band below the label
}

void TFrmControl::CBoxProportionalClick(TObject *) {
  Banner->RLab1->SetProportional(CBoxProportional->Checked());
}

void TFrmControl::ComboBlockModeChange(TObject *) {
  const int32_t ix = ComboBlockMode->ItemIndex();
  if (ix >= 0 && ix <= 2)
    Banner->RLab1->SetCharBlockMode(TRDBlockMode(ix));
}

void TFrmControl::RGFrameStyleClick(TObject *) {
  const int32_t ix = RGFrameStyle->ItemIndex();
  if (ix >= 0 && ix <= 5)
    Banner->RLab1->SetFrameStyle(TFrameStyle(ix));
}

void TFrmControl::BButFontClick(TObject *) {
  FontDialog1->SetFont(Banner->RLab1->Font());
  if (FontDialog1->Execute())
    Banner->RLab1->SetFont(FontDialog1->Font());
}

void TFrmControl::BButDefaultFontClick(TObject *) { Banner->RLab1->Font()->SetName("default"); }

void TFrmControl::BButCloseUIClick(TObject *) { Close(); }

} // namespace zyr
