#include "graticule.h"

#include "formbuild.h"

namespace zyr::landcal {

namespace {
using formbuild::Label;
using formbuild::Place;

TNumIO *degreeField(TWinControl *Parent, const char *Name, int32_t Left, int32_t Top) {
  auto *n = Place<TNumIO>(Parent, Left, Top, 100, 22);
  n->SetName(Name);
  n->SetInputFormat(itFloat);
  n->SetDecPlaceSep(dsDot);
  // Any degree value a user may type; the map checks what it takes.
  n->SetRangeLow(-1e30);
  n->SetRangeHigh(1e30);
  n->SetValue(0);
  return n;
}
} // namespace

TFrmGratPoint::TFrmGratPoint(TComponent *AOwner) : TForm(AOwner) {
  SetName("FrmGratPoint");
  SetCaption("Graticule Calibration Point");
  SetBorderStyle(bsDialog);
  SetClientWidth(393);
  SetClientHeight(155);
  SetPosition(poScreenCenter);

  RGGratType = formbuild::RadioGroup(this, "RGGratType", "Type of Graticule Line ",
                                     {"Meridian", "Parallel"}, 1, 0, 8, 8, 150, 70);
  LblLatit = Label(this, "Latitude", 170, 14);
  LblLatit->SetName("LblLatit");
  NIOLat = degreeField(this, "NIOLat", 240, 10);
  LblLatit->SetVisible(false);
  NIOLat->SetVisible(false);
  LblLongLat = Label(this, "Longitude", 170, 46);
  LblLongLat->SetName("LblLongLat");
  NIOVal = degreeField(this, "NIOVal", 240, 42);
  BButOK = formbuild::Button(this, "BButOK", "OK", 220, 120, 75);
  BButCancel = formbuild::Button(this, "BButCancel", "Cancel", 305, 120, 75);
  LblHint1 = Label(this, "Longitudes:  negative values = west, positive values = east", 8, 84);
  LblHint2 = Label(this, "Latitudes: negative values = south, positive values = north", 8, 100);

  RGGratType->OnClick = [this](TObject *S) { RGGratTypeClick(S); };
  BButOK->OnClick = [this](TObject *S) { BButOKClick(S); };
  BButCancel->OnClick = [this](TObject *S) { BButCancelClick(S); };
  NIOLat->OnKeyPress = [this](TObject *S, char &K) { NIOValKeyPress(S, K); };
  NIOVal->OnKeyPress = [this](TObject *S, char &K) { NIOValKeyPress(S, K); };
}

void TFrmGratPoint::RGGratTypeClick(TObject *) {
  LblLongLat->SetCaption(RGGratType->ItemIndex() == 1 ? "Latitude" : "Longitude");
}

void TFrmGratPoint::BButOKClick(TObject *) { SetModalResult(mrOk); }

void TFrmGratPoint::BButCancelClick(TObject *) { SetModalResult(mrCancel); }

void TFrmGratPoint::NIOValKeyPress(TObject *, char &Key) {
  if (Key == 13)
    SetModalResult(mrOk);
}

} // namespace zyr::landcal
