// The control panel of the dot-matrix banner: text and place holder, dot
// size and spacing, scrolling, colours, frame, font and character blocks.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_Colsel.h"

namespace zyr {

class TFrmMain;

// Scroll intervals in ms (entries 0..6), then scroll steps in dots (7..13).
extern const int32_t ScrollParams[14];

class TFrmControl : public TForm {
public:
  // Reads the panel from its document (":/dotbanner/control.ui").
  explicit TFrmControl(TComponent *AOwner, TFrmMain *ABanner);

  TFrmMain *Banner;
  TLabel *LblText;
  TEdit *EdText;
  TRadioGroup *RGDotSize;
  TRadioGroup *RGDotSpacing;
  TRadioGroup *RGScroll;
  TRadioGroup *RGScrollSpeed;
  TRadioGroup *RGScrollStep;
  TLabel *LblDotFg, *LblDotBg, *LblBg;
  TColSel *CSelDotFg;
  TColSel *CSelDotBg;
  TColSel *CSelBg;
  TCheckBox *CBoxProportional;
  TComboBox *ComboBlockMode;
  TRadioGroup *RGPlaceHolder;
  TRadioGroup *RGFrameStyle;
  TButton *BButFont;
  TButton *BButDefaultFont;
  TButton *BButCloseUI;
  TFontDialog *FontDialog1;

  // Text with its first "<dat>" (any letter case) replaced by the kind of
  // place holder chosen; unchanged for "Literal", no choice or no "<dat>".
  std::string ApplyPlaceHolder(const std::string &Text) const;

  void FormShow(TObject *Sender);
  void EdTextChange(TObject *Sender);
  void RGDotSizeClick(TObject *Sender);
  void RGDotSpacingClick(TObject *Sender);
  void RGScrollClick(TObject *Sender);
  void RGScrollSpeedClick(TObject *Sender);
  void RGScrollStepClick(TObject *Sender);
  void CSelDotFgChange(TObject *Sender);
  void CSelDotBgChange(TObject *Sender);
  void CSelBgChange(TObject *Sender);
  void CBoxProportionalClick(TObject *Sender);
  void ComboBlockModeChange(TObject *Sender);
  void RGFrameStyleClick(TObject *Sender);
  void BButFontClick(TObject *Sender);
  void BButDefaultFontClick(TObject *Sender);
  void BButCloseUIClick(TObject *Sender);
};

} // namespace zyr
