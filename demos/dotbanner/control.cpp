/*
 * Builds the banner's control panel from its form document and turns each control's change into a
 * setter call on the banner's raster label RLab1, or on the banner form itself. The constructor
 * fetches every named component inside the read callback, and binds the handlers only after the
 * document's settings are applied. ApplyPlaceHolder puts a time or clock string in place of
 * "<dat>" in the edit text; EdTextChange uses it, and so does the banner's timer. Scroll speeds
 * and steps come from the shared ScrollParams table, split at entry 7.
 */
#include "control.h"

#include "base/ZYR_stringl_numfmt.h"
#include "mainfrm.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr {

// RGScrollSpeed indexes entries 0 to 6 directly, and RGScrollStep indexes them offset by 7. Each
// group therefore uses at most seven items; the handlers ignore any later item.
const int32_t ScrollParams[14] = {10, 20, 50, 100, 200, 500, 1000, 1, 2, 3, 5, 7, 24, 35};

TFrmControl::TFrmControl(TComponent *AOwner, TFrmMain *ABanner) : TForm(AOwner), Banner(ABanner) {
  // Registered before the read, so that the reader can create the widget component classes the
  // document names.
  RegisterWidgetsComponents();
  ReadFormResourceFile(this, ":/dotbanner/control.ui", [this] {
    LblText = FormComponent<TLabel>(this, "LblText");
    EdText = FormComponent<TEdit>(this, "EdText");
    RGDotSize = FormComponent<TRadioGroup>(this, "RGDotSize");
    RGDotSpacing = FormComponent<TRadioGroup>(this, "RGDotSpacing");
    RGScroll = FormComponent<TRadioGroup>(this, "RGScroll");
    RGScrollSpeed = FormComponent<TRadioGroup>(this, "RGScrollSpeed");
    RGScrollStep = FormComponent<TRadioGroup>(this, "RGScrollStep");
    LblDotFg = FormComponent<TLabel>(this, "LblDotFg");
    LblDotBg = FormComponent<TLabel>(this, "LblDotBg");
    LblBg = FormComponent<TLabel>(this, "LblBg");
    CSelDotFg = FormComponent<TColSel>(this, "CSelDotFg");
    CSelDotBg = FormComponent<TColSel>(this, "CSelDotBg");
    CSelBg = FormComponent<TColSel>(this, "CSelBg");
    CBoxProportional = FormComponent<TCheckBox>(this, "CBoxProportional");
    ComboBlockMode = FormComponent<TComboBox>(this, "ComboBlockMode");
    RGPlaceHolder = FormComponent<TRadioGroup>(this, "RGPlaceHolder");
    RGFrameStyle = FormComponent<TRadioGroup>(this, "RGFrameStyle");
    BButFont = FormComponent<TButton>(this, "BButFont");
    BButDefaultFont = FormComponent<TButton>(this, "BButDefaultFont");
    BButCloseUI = FormComponent<TButton>(this, "BButCloseUI");
    FontDialog1 = FormComponent<TFontDialog>(this, "FontDialog1");
    // The document holds the panel's size; its place on the screen is set
    // here.
    SetLeft(120);
    SetTop(120);

    // The handlers are bound after the document's settings, so that these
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
  });
}

std::string TFrmControl::ApplyPlaceHolder(const std::string &Text) const {
  std::string r;
  switch (RGPlaceHolder->ItemIndex()) {
  // Case 1 scales the fractional part of Now() by 100, so a fraction of 0.5 gives 50. The result
  // is formatted by strff with the arguments shown.
  case 1: r = strff(Frac(Now()) * 100.0, 1, 4); break;
  case 2: r = FormatDateTime("HH:NN:SS", Now()); break;
  case 3: r = FormatDateTime("YYYY-MMM-DD  HH:NN:SS", Now()); break;
  default: break;
  }
  // The search runs on a lowercased copy, so "<DAT>" and "<Dat>" match too. Only the first
  // occurrence is found.
  const size_t at = LowerCase(Text).find("<dat>");
  // The literal choice (index 0) or no selection (-1) leaves r empty, so the text comes back as
  // typed even when it holds "<dat>".
  if (at == std::string::npos || r.empty())
    return Text;
  // The five characters of "<dat>" are dropped. For example, "Time <dat>!" with choice 2 at
  // 09:05:07 becomes "Time 09:05:07!".
  return Text.substr(0, at) + r + Text.substr(at + 5);
}

void TFrmControl::FormShow(TObject *) {
  // All three colour selectors are set up again on each show, before the user can change a colour.
  CSelDotFg->SetAllColorEditFlags();
  CSelDotBg->SetAllColorEditFlags();
  CSelBg->SetAllColorEditFlags();
}

void TFrmControl::EdTextChange(TObject *) {
  // The place holder is replaced once here; the banner's timer applies it again on every tick, so
  // clock values keep moving.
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
    // Turning scrolling off also puts the text back at position 0,0, undoing any offset left by
    // scrolling or dragging.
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
    // The height of 100 stays when another scroll mode is chosen later; no case here sets it back.
    lab->SetHeight(100);
    break;
  default: break;
  }
}

void TFrmControl::RGScrollSpeedClick(TObject *) {
  const int32_t ix = RGScrollSpeed->ItemIndex();
  // The bound keeps the speed choice inside the first half of ScrollParams. For example, item 3
  // gives an interval of 100 ms.
  if (ix >= 0 && ix < 7)
    Banner->RLab1->SetScrollInterval(ScrollParams[ix]);
}

void TFrmControl::RGScrollStepClick(TObject *) {
  const int32_t ix = RGScrollStep->ItemIndex();
  // Item ix reads entry 7 + ix, so item 2 gives a step of 3 dots.
  if (ix >= 0 && ix < 7)
    Banner->RLab1->SetScrollIncrement(ScrollParams[7 + ix]);
}

void TFrmControl::CSelDotFgChange(TObject *) { Banner->RLab1->SetColorDotOn(CSelDotFg->SelColor()); }
void TFrmControl::CSelDotBgChange(TObject *) {
  Banner->RLab1->SetColorDotOff(CSelDotBg->SelColor());
}
void TFrmControl::CSelBgChange(TObject *) {
  // The label background and the form colour both follow CSelBg.
  Banner->RLab1->SetColorLabBakG(CSelBg->SelColor());
  Banner->SetColor(CSelBg->SelColor()); // the band below the label
}

void TFrmControl::CBoxProportionalClick(TObject *) {
  Banner->RLab1->SetProportional(CBoxProportional->Checked());
}

void TFrmControl::ComboBlockModeChange(TObject *) {
  const int32_t ix = ComboBlockMode->ItemIndex();
  // Only indices 0 to 2 are cast to TRDBlockMode, so the combo's items must follow that enum's
  // order.
  if (ix >= 0 && ix <= 2)
    Banner->RLab1->SetCharBlockMode(TRDBlockMode(ix));
}

void TFrmControl::RGFrameStyleClick(TObject *) {
  const int32_t ix = RGFrameStyle->ItemIndex();
  // The item index is cast to TFrameStyle, so the six accepted items must be listed in that enum's
  // order.
  if (ix >= 0 && ix <= 5)
    Banner->RLab1->SetFrameStyle(TFrameStyle(ix));
}

void TFrmControl::BButFontClick(TObject *) {
  // The dialog starts from the label's current font. The label's font is replaced only when
  // Execute returns true.
  FontDialog1->SetFont(Banner->RLab1->Font());
  if (FontDialog1->Execute())
    Banner->RLab1->SetFont(FontDialog1->Font());
}

// Only the font name is changed; the other font settings stay as they are.
void TFrmControl::BButDefaultFontClick(TObject *) { Banner->RLab1->Font()->SetName("default"); }

// Closes this panel form only; a right click on the banner calls Show on it again.
void TFrmControl::BButCloseUIClick(TObject *) { Close(); }

} // namespace zyr
