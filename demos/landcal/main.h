// The map calibration demonstration: a map image is calibrated to
// geographic coordinates by clicking graticule lines or points of known
// position, landmarks are placed on it, and map and landmarks are stored
// as XML files.
#pragma once

#include <string>

#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"
#include "widgets/ZYR_Colsel.h"
#include "widgets/ZYR_NumLab.h"

namespace zyr::landcal {

class TFrmGratPoint;

// One zoom step: the fourth root of 2.
extern const double ZoomStep;

class TFrmMap : public TForm {
public:
  // Reads the form from its document (":/landcal/main.ui"); OnCreate has
  // run on return. GratPoint: the dialog asking for calibration points
  // (owned elsewhere, living as long as this form; may be set later).
  TFrmMap(TComponent *AOwner, TFrmGratPoint *GratPoint);

  TGeoMap *GM;
  TPanel *PanRight;
  TNumLab *NLabLat, *NLabLong, *NLabX, *NLabY;
  TLabel *LblMouseAct;
  TComboBox *CBoxMouseAct;
  TButton *BButClearMap, *BButLoadMap, *BButStoreMap, *BButLoadMapImg;
  TRadioGroup *RGShowGrat;
  TLabel *LblCalibModel;
  TComboBox *CBoxCalibModel;
  TSpeedButton *SBAddCalib, *SBRemoveCalib, *SBMoveCalibPoint, *SBOops;
  TLabel *LblMag;
  TSpeedButton *SBZoomOut, *SBZoomIn;
  TNumLab *NLabMag;
  TLabel *LblLandmarks;
  TSpeedButton *SBAddLandmark, *SBRemoveLM;
  TButton *BButLoadLM, *BButSaveLM;
  TNumLab *NLabLMSize;
  TScrollBar *SBarSize;
  TRadioGroup *RGLMType;
  TCheckBox *CBoxTransp;
  TNumLab *NLabHeadSize;
  TScrollBar *SBarHead;
  TNumLab *NLabAngle;
  TScrollBar *SBarAngle;
  TLabel *LblForegnd, *LblBackGnd;
  TColSel *CSelForegnd, *CSelBackGnd;
  TButton *BButExit;
  TOpenDialog *OpenDialog1;
  TSaveDialog *SaveDialog1;

  TFrmGratPoint *FrmGratPoint;

  // ---- handlers ----
  void FormCreate(TObject *Sender);
  void GMMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void GMMouseMove(TObject *Sender, TShiftState Shift, int32_t X, int32_t Y);
  void GMZoomPan(TObject *Sender);
  void SBZoomInClick(TObject *Sender);
  void SBZoomOutClick(TObject *Sender);
  void NLabMagClick(TObject *Sender);
  void BButLoadMapImgClick(TObject *Sender);
  void ButLoadMapClick(TObject *Sender);
  void ButStoreMapClick(TObject *Sender);
  void BButSaveLMClick(TObject *Sender);
  void BButLoadLMClick(TObject *Sender);
  void BButClearMapClick(TObject *Sender);
  void SBAddCalibClick(TObject *Sender);
  void SBRemoveCalibClick(TObject *Sender);
  void SBAddLandmarkClick(TObject *Sender);
  void SBMoveCalibPointClick(TObject *Sender);
  void SBOopsClick(TObject *Sender);
  void CBoxCalibModelChange(TObject *Sender);
  void RGShowGratClick(TObject *Sender);
  void CBoxMouseActChange(TObject *Sender);
  void RGLMTypeClick(TObject *Sender);
  void SBarSizeChange(TObject *Sender);
  void SBarHeadChange(TObject *Sender);
  void SBarAngleChange(TObject *Sender);
  void BButExitClick(TObject *Sender);

  // Loads a calibrated map (which loads its image) and, when LandmarkFile
  // is not empty, its landmarks, as "Load Map" and "Load Landmarks" do.
  void LoadSample(const std::string &MapFile, const std::string &LandmarkFile);

private:
  // Takes the document's components into the fields and binds the events.
  void bindComponents();
  // The model list shows the map's model (no entry outside the four).
  void ShowCalibModel();
  // Sets the magnification (kept in the map's limits) with the centre
  // pixel of the control staying where it is.
  void ZoomTo(double Magnification);
  void EnableAfterMapLoad();
};

} // namespace zyr::landcal
