// Two independent chart layers, each with its own pair of axes: layer 1
// holds a growing sine wave, layer 2 a Lissajous figure. Check boxes choose
// which layers the mouse pans or zooms; radio groups choose the layout of
// the axes, the mouse action and the layer whose scales the grid follows.
#pragma once

#include "charting/ZYR_kartex.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"

namespace zyr::twinpane {

// Points after the first of each curve.
constexpr int32_t CurvePoints = 490;

class TForm1 : public TForm {
public:
  explicit TForm1(TComponent *AOwner);

  TKartex *KX1;
  TButton *BButExit;
  TButton *BButZoom11;
  TCheckBox *CBoxMouseAffectsLayer1;
  TCheckBox *CBoxMouseAffectsLayer2;
  TRadioGroup *RGLayout;
  TRadioGroup *RGMouseAction;
  TRadioGroup *RGGrid;

  void FormShow(TObject *Sender);
  void CBoxMouseAffectsLayer1Click(TObject *Sender);
  void CBoxMouseAffectsLayer2Click(TObject *Sender);
  void RGLayoutClick(TObject *Sender);
  void RGMouseActionClick(TObject *Sender);
  void BButZoom11Click(TObject *Sender);
  void RGGridClick(TObject *Sender);
  void BButExitClick(TObject *Sender);
};

} // namespace zyr::twinpane
