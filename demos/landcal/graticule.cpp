/*
 * Builds the calibration-point dialog from its form document and wires its events. OK, Cancel and
 * Enter in either number field close it by setting the modal result. Picking the graticule type
 * retitles the value label.
 */
#include "graticule.h"

#include "platform/ZYP_FormResource.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr::landcal {

TFrmGratPoint::TFrmGratPoint(TComponent *AOwner) : TForm(AOwner) {
  RegisterWidgetsComponents();
  ReadFormResourceFile(this, ":/landcal/graticule.ui", [this] {
    RGGratType = FormComponent<TRadioGroup>(this, "RGGratType");
    LblLatit = FormComponent<TLabel>(this, "LblLatit");
    NIOLat = FormComponent<TNumIO>(this, "NIOLat");
    LblLongLat = FormComponent<TLabel>(this, "LblLongLat");
    NIOVal = FormComponent<TNumIO>(this, "NIOVal");
    BButOK = FormComponent<TButton>(this, "BButOK");
    BButCancel = FormComponent<TButton>(this, "BButCancel");
    LblHint1 = FormComponent<TLabel>(this, "LblHint1");
    LblHint2 = FormComponent<TLabel>(this, "LblHint2");

    RGGratType->OnClick = [this](TObject *S) { RGGratTypeClick(S); };
    BButOK->OnClick = [this](TObject *S) { BButOKClick(S); };
    BButCancel->OnClick = [this](TObject *S) { BButCancelClick(S); };
    // Both number fields share one key handler, so Enter in the latitude field also confirms the
    // dialog.
    NIOLat->OnKeyPress = [this](TObject *S, char &K) { NIOValKeyPress(S, K); };
    NIOVal->OnKeyPress = [this](TObject *S, char &K) { NIOValKeyPress(S, K); };
  });
}

void TFrmGratPoint::RGGratTypeClick(TObject *) {
  // Item 1 asks for a latitude. Item 0 and any other index, including -1 for no selection, fall
  // back to "Longitude".
  LblLongLat->SetCaption(RGGratType->ItemIndex() == 1 ? "Latitude" : "Longitude");
}

void TFrmGratPoint::BButOKClick(TObject *) { SetModalResult(mrOk); }

void TFrmGratPoint::BButCancelClick(TObject *) { SetModalResult(mrCancel); }

void TFrmGratPoint::NIOValKeyPress(TObject *, char &Key) {
  if (Key == 13)
    SetModalResult(mrOk);
}

} // namespace zyr::landcal
