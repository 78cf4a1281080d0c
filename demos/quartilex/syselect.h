// The symbol dialog: the mark selector with OK and Cancel buttons. A double
// click on a mark picks it and closes the dialog as OK does.
#pragma once

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_marksel.h"

namespace zyr::quartilex {

class TFrmSySelect : public TForm {
public:
  // Reads the dialog from its document (":/quartilex/syselect.ui").
  explicit TFrmSySelect(TComponent *AOwner);

  TPanel *Panel1;
  TSpeedButton *SBCancel;
  TSpeedButton *SBOK;
  TMarkSel *MarkSel1;

  void SBOKClick(TObject *Sender);
  void SBCancelClick(TObject *Sender);
  void MarkSel1MarkDblClick(TObject *Sender, int32_t X, int32_t Y, int32_t Mark);
};

} // namespace zyr::quartilex
