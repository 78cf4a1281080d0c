/*
 * Runs the map calibration form. The constructor reads the form document, bindComponents takes its
 * controls into the fields and routes their events, and OnCreate then brings labels and enabled
 * states in line with the controls. GMMouseDown acts on clicks into the map according to which
 * speed buttons are down: it adds or removes calibration points or landmarks. GMMouseMove shows
 * the position under the mouse and, in move mode with the left button held, drags the nearest
 * calibration point. Loading an image, a calibrated map or the sample enables the controls that
 * need a map, clearing disables several again, and all zooming goes through ZoomTo.
 */
#include "main.h"

#include <cmath>

#include "base/ZYR_filesys_paths.h"
#include "geo/ZYR_geo_register.h"
#include "graticule.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_FormResource.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr::landcal {

// Four zoom-in clicks double the magnification: 1.0 becomes 1.19, 1.41, 1.68 and then 2.0.
const double ZoomStep = std::pow(2.0, 0.25);

namespace {
// The combo's entries, in list order, and the mouse actions they name.
const TMouseActMode MouseActions[] = {maNone, maPan, maZoomWind, maZoomDrag, maPanHoriz,
                                      maPanVert};
} // namespace

TFrmMap::TFrmMap(TComponent *AOwner, TFrmGratPoint *GratPoint)
    : TForm(AOwner), FrmGratPoint(GratPoint) {
  // Both registrations come before the read, which creates the document's geo and widget
  // components.
  RegisterGeoComponents();
  RegisterWidgetsComponents();
  // bindComponents runs as the read's callback, and that is where OnCreate gets bound.
  ReadFormResourceFile(this, ":/landcal/main.ui", [this] { bindComponents(); });
}

// Each control is looked up by its name in the document. The handlers dereference these fields
// without checks.
void TFrmMap::bindComponents() {
  GM = FormComponent<TGeoMap>(this, "GM");
  PanRight = FormComponent<TPanel>(this, "PanRight");
  NLabLat = FormComponent<TNumLab>(this, "NLabLat");
  NLabLong = FormComponent<TNumLab>(this, "NLabLong");
  NLabX = FormComponent<TNumLab>(this, "NLabX");
  NLabY = FormComponent<TNumLab>(this, "NLabY");
  LblMouseAct = FormComponent<TLabel>(this, "LblMouseAct");
  CBoxMouseAct = FormComponent<TComboBox>(this, "CBoxMouseAct");
  BButClearMap = FormComponent<TButton>(this, "BButClearMap");
  BButLoadMap = FormComponent<TButton>(this, "BButLoadMap");
  BButStoreMap = FormComponent<TButton>(this, "BButStoreMap");
  BButLoadMapImg = FormComponent<TButton>(this, "BButLoadMapImg");
  RGShowGrat = FormComponent<TRadioGroup>(this, "RGShowGrat");
  LblCalibModel = FormComponent<TLabel>(this, "LblCalibModel");
  CBoxCalibModel = FormComponent<TComboBox>(this, "CBoxCalibModel");
  SBAddCalib = FormComponent<TSpeedButton>(this, "SBAddCalib");
  SBRemoveCalib = FormComponent<TSpeedButton>(this, "SBRemoveCalib");
  SBMoveCalibPoint = FormComponent<TSpeedButton>(this, "SBMoveCalibPoint");
  SBOops = FormComponent<TSpeedButton>(this, "SBOops");
  LblMag = FormComponent<TLabel>(this, "LblMag");
  SBZoomOut = FormComponent<TSpeedButton>(this, "SBZoomOut");
  SBZoomIn = FormComponent<TSpeedButton>(this, "SBZoomIn");
  NLabMag = FormComponent<TNumLab>(this, "NLabMag");
  LblLandmarks = FormComponent<TLabel>(this, "LblLandmarks");
  SBAddLandmark = FormComponent<TSpeedButton>(this, "SBAddLandmark");
  SBRemoveLM = FormComponent<TSpeedButton>(this, "SBRemoveLM");
  BButLoadLM = FormComponent<TButton>(this, "BButLoadLM");
  BButSaveLM = FormComponent<TButton>(this, "BButSaveLM");
  NLabLMSize = FormComponent<TNumLab>(this, "NLabLMSize");
  SBarSize = FormComponent<TScrollBar>(this, "SBarSize");
  RGLMType = FormComponent<TRadioGroup>(this, "RGLMType");
  CBoxTransp = FormComponent<TCheckBox>(this, "CBoxTransp");
  NLabHeadSize = FormComponent<TNumLab>(this, "NLabHeadSize");
  SBarHead = FormComponent<TScrollBar>(this, "SBarHead");
  NLabAngle = FormComponent<TNumLab>(this, "NLabAngle");
  SBarAngle = FormComponent<TScrollBar>(this, "SBarAngle");
  LblForegnd = FormComponent<TLabel>(this, "LblForegnd");
  CSelForegnd = FormComponent<TColSel>(this, "CSelForegnd");
  LblBackGnd = FormComponent<TLabel>(this, "LblBackGnd");
  CSelBackGnd = FormComponent<TColSel>(this, "CSelBackGnd");
  BButExit = FormComponent<TButton>(this, "BButExit");
  OpenDialog1 = FormComponent<TOpenDialog>(this, "OpenDialog1");
  SaveDialog1 = FormComponent<TSaveDialog>(this, "SaveDialog1");

  // OnCreate is bound while the document is being read, so FormCreate sees the fields already
  // filled.
  OnCreate = [this](TObject *S) { FormCreate(S); };
  GM->OnMouseDown = [this](TObject *S, TMouseButton B, TShiftState Sh, int32_t X, int32_t Y) {
    GMMouseDown(S, B, Sh, X, Y);
  };
  GM->OnMouseMove = [this](TObject *S, TShiftState Sh, int32_t X, int32_t Y) {
    GMMouseMove(S, Sh, X, Y);
  };
  GM->OnZoomPan = [this](TObject *S) { GMZoomPan(S); };
  SBZoomIn->OnClick = [this](TObject *S) { SBZoomInClick(S); };
  SBZoomOut->OnClick = [this](TObject *S) { SBZoomOutClick(S); };
  NLabMag->OnClick = [this](TObject *S) { NLabMagClick(S); };
  BButLoadMapImg->OnClick = [this](TObject *S) { BButLoadMapImgClick(S); };
  BButLoadMap->OnClick = [this](TObject *S) { ButLoadMapClick(S); };
  BButStoreMap->OnClick = [this](TObject *S) { ButStoreMapClick(S); };
  BButSaveLM->OnClick = [this](TObject *S) { BButSaveLMClick(S); };
  BButLoadLM->OnClick = [this](TObject *S) { BButLoadLMClick(S); };
  BButClearMap->OnClick = [this](TObject *S) { BButClearMapClick(S); };
  SBAddCalib->OnClick = [this](TObject *S) { SBAddCalibClick(S); };
  SBRemoveCalib->OnClick = [this](TObject *S) { SBRemoveCalibClick(S); };
  SBAddLandmark->OnClick = [this](TObject *S) { SBAddLandmarkClick(S); };
  SBMoveCalibPoint->OnClick = [this](TObject *S) { SBMoveCalibPointClick(S); };
  SBOops->OnClick = [this](TObject *S) { SBOopsClick(S); };
  CBoxCalibModel->OnChange = [this](TObject *S) { CBoxCalibModelChange(S); };
  RGShowGrat->OnClick = [this](TObject *S) { RGShowGratClick(S); };
  CBoxMouseAct->OnChange = [this](TObject *S) { CBoxMouseActChange(S); };
  RGLMType->OnClick = [this](TObject *S) { RGLMTypeClick(S); };
  SBarSize->OnChange = [this](TObject *S) { SBarSizeChange(S); };
  SBarHead->OnChange = [this](TObject *S) { SBarHeadChange(S); };
  SBarAngle->OnChange = [this](TObject *S) { SBarAngleChange(S); };
  BButExit->OnClick = [this](TObject *S) { BButExitClick(S); };
}


// The handlers are called directly with a null sender, which none of them uses, so the labels
// start out showing the document's values.
void TFrmMap::FormCreate(TObject *) {
  ShowCalibModel();
  RGLMTypeClick(nullptr);
  SBarSizeChange(nullptr);
  SBarHeadChange(nullptr);
  SBarAngleChange(nullptr);
  NLabMag->SetValue(GM->Magnification());
}

void TFrmMap::ShowCalibModel() {
  // The model's ordinal is taken as its list index. A model after cmMillerCylindrical gets -1,
  // meaning no selection.
  const int32_t m = int32_t(GM->CalibModel());
  CBoxCalibModel->SetItemIndex(m <= int32_t(cmMillerCylindrical) ? m : -1);
}

void TFrmMap::GMMouseDown(TObject *, TMouseButton, TShiftState, int32_t, int32_t) {
  // The position comes from the map's record of the press; the X and Y arguments are not used.
  const TPoint p = GM->MouseDownPos();
  // The add, remove and landmark branches are tested independently, not as alternatives.
  if (SBAddCalib->Down()) {
    const int32_t model = CBoxCalibModel->ItemIndex();
    // Model entry 0 calibrates by graticule lines: the dialog asks for one degree value and the
    // line type. The other models ask for the latitude and longitude of the point.
    const bool graticule = model == 0;
    FrmGratPoint->NIOLat->SetVisible(!graticule);
    FrmGratPoint->LblLatit->SetVisible(!graticule);
    FrmGratPoint->RGGratType->SetVisible(graticule);
    // For points the value field always holds the longitude, so the label is reset in case a
    // graticule run left it at "Latitude".
    if (!graticule)
      FrmGratPoint->LblLongLat->SetCaption("Longitude");
    if (FrmGratPoint->ShowModal() == mrOk) {
      // With graticule lines the line type (1 for a parallel, else 0) and the degree value come
      // before the pixel. For points the pixel comes first, then latitude and longitude.
      if (graticule)
        GM->AddCalibPoint(uint8_t(FrmGratPoint->RGGratType->ItemIndex() == 1 ? 1 : 0),
                          FrmGratPoint->NIOVal->Value(), p.X, p.Y);
      else
        GM->AddCalibPoint(p.X, p.Y, FrmGratPoint->NIOLat->Value(), FrmGratPoint->NIOVal->Value());
      // Only an accepted dialog enables storing; Cancel leaves the map unchanged.
      BButStoreMap->SetEnabled(true);
    }
  }
  if (SBRemoveCalib->Down()) {
    // A removal the model refuses (the points left could not determine
    // it) raises and removes nothing: "Oops" stays as it was and still
    // undoes the removal before it.
    GM->RemoveCalibPoint(p.X, p.Y);
    BButStoreMap->SetEnabled(true);
    SBOops->SetEnabled(true);
  }
  if (SBAddLandmark->Down() || SBRemoveLM->Down()) {
    // Longitude is only computed when latitude is valid. Otherwise longValid stays false and the
    // click adds or removes nothing.
    bool latValid = false, longValid = false;
    const double lat = GM->PixelToLatitude(p, latValid);
    const double lon = latValid ? GM->PixelToLongitude(p, longValid) : 0.0;
    if (latValid && longValid) {
      // The landmark takes its kind, colours, size, transparency, angle and head size from the
      // right panel as they are at the moment of the click.
      if (SBAddLandmark->Down())
        GM->AddLandmark(uint8_t(RGLMType->ItemIndex()), 0, lat, lon, 0, "TEST", double(Now()), 0,
                        CSelForegnd->SelColor(), CSelBackGnd->SelColor(), SBarSize->Position(),
                        CBoxTransp->Checked(), SBarAngle->Position(), SBarHead->Position());
      else {
        // Once no landmarks are left, the remove button is released so further clicks stop trying
        // to remove.
        GM->RemoveLandmark(-1, lat, lon);
        if (GM->NumLandmarks() == 0)
          SBRemoveLM->SetDown(false);
      }
    }
  }
}

void TFrmMap::GMMouseMove(TObject *, TShiftState Shift, int32_t X, int32_t Y) {
  // The client position becomes a map pixel, so the readouts and the drag below work in image
  // pixels whatever the zoom and pan.
  const TPoint p = GM->ClientPosToMapPixel(TPoint(X, Y));
  NLabX->SetValue(p.X);
  NLabY->SetValue(p.Y);
  bool latValid = false, longValid = false;
  const double lat = GM->PixelToLatitude(p, latValid);
  // Unlike GMMouseDown, longitude is computed even when latitude is invalid. Each readout is
  // blanked according to its own flag.
  const double lon = GM->PixelToLongitude(p, longValid);
  NLabLat->SetEmpty(!latValid);
  if (latValid)
    NLabLat->SetValue(lat);
  NLabLong->SetEmpty(!longValid);
  if (longValid)
    NLabLong->SetValue(lon);
  // Both landmark buttons follow the longitude flag only.
  SBAddLandmark->SetEnabled(longValid);
  SBRemoveLM->SetEnabled(longValid);

  if (Shift.Contains(ssLeft) && SBMoveCalibPoint->Down()) {
    // The calibration is worked on as a local copy. consider keeps pointers into this copy, and
    // the copy is written back only when a candidate was found.
    TCalibData cd = GM->CalibData();
    // The starting value exceeds any squared pixel distance, so the first candidate always becomes
    // best.
    double best = 1.7e308;
    int32_t *fx = nullptr, *fy = nullptr;
    // The first of equally near candidates wins.
    auto consider = [&](int32_t &PX, int32_t &PY) {
      // Example: with the mouse at (100, 100), points at (103, 104) and (90, 100) give 25 and 100.
      // The first point is moved to (100, 100).
      const double dx = double(PX) - p.X, dy = double(PY) - p.Y;
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        fx = &PX;
        fy = &PY;
      }
    };
    switch (GM->CalibModel()) {
    // In the parabolic model each point of each graticule line is a candidate. The other three
    // models offer their calibration points.
    case cmParabolicIp:
      for (int32_t i = 0; i < cd.NumGratLines; ++i)
        for (int32_t j = 0; j < cd.GratLines[i].NumPoints; ++j)
          consider(cd.GratLines[i].Points[j].X, cd.GratLines[i].Points[j].Y);
      break;
    case cmBiquadraticPn:
    case cmConicConformal:
    case cmMillerCylindrical:
      for (int32_t i = 0; i < cd.NumCalibPoints; ++i)
        consider(cd.CalibPoints[i].X, cd.CalibPoints[i].Y);
      break;
    // Any other model finds no candidate, so nothing is written back.
    default:
      break;
    }
    if (fx != nullptr) {
      *fx = p.X;
      *fy = p.Y;
      GM->SetCalibData(cd);
    }
    // Recalibrate runs on every such move event, even when no point was moved.
    GM->Recalibrate();
  }
}

// Keeps the label current when the map zooms through its own mouse actions.
void TFrmMap::GMZoomPan(TObject *) { NLabMag->SetValue(GM->Magnification()); }

void TFrmMap::ZoomTo(double Magnification) {
  // The centre is taken in map pixels before the change, so CenterOnMapPixel can put that same
  // pixel back in the middle at the new scale.
  const TPoint c = GM->ClientPosToMapPixel(TPoint(GM->Width() / 2, GM->Height() / 2));
  // Painting is held off so the magnified but not yet recentred view is not drawn.
  GM->SetSuppressPaint(true);
  GM->SetMagnification(Magnification);
  GM->CenterOnMapPixel(c);
  GM->SetSuppressPaint(false);
  // The value is read back from the map because the map keeps it within its limits.
  NLabMag->SetValue(GM->Magnification());
}

void TFrmMap::SBZoomInClick(TObject *) { ZoomTo(GM->Magnification() * ZoomStep); }

void TFrmMap::SBZoomOutClick(TObject *) { ZoomTo(GM->Magnification() / ZoomStep); }

// Clicking the label resets the magnification to 1 about the current centre.
void TFrmMap::NLabMagClick(TObject *) { ZoomTo(1); }

void TFrmMap::BButLoadMapImgClick(TObject *) {
  OpenDialog1->SetFilter("Map Images|*.bmp;*.jpg");
  if (!OpenDialog1->Execute())
    return;
  // A refused image raises before anything of the form changes.
  GM->LoadMapImage(OpenDialog1->FileName());
  // A new image drops any calibration of the old one. Only the three calibration buttons are
  // enabled here.
  GM->ClearCalibration();
  SBAddCalib->SetEnabled(true);
  SBRemoveCalib->SetEnabled(true);
  SBMoveCalibPoint->SetEnabled(true);
}

// Shared by loading a calibrated map and by LoadSample. BButStoreMap is not in this list; it is
// enabled only when a calibration changes.
void TFrmMap::EnableAfterMapLoad() {
  ShowCalibModel();
  for (TControl *c : std::initializer_list<TControl *>{
           BButClearMap, BButLoadLM, BButSaveLM, SBAddLandmark, SBAddCalib, SBRemoveCalib,
           SBMoveCalibPoint, RGShowGrat})
    c->SetEnabled(true);
}

void TFrmMap::ButLoadMapClick(TObject *) {
  OpenDialog1->SetFilter("Calibrated Maps|*.xml");
  if (!OpenDialog1->Execute())
    return;
  // The result only tells whether graticule lines were fitted; a map
  // calibrated by points gives false and is loaded all the same.
  GM->LoadCalibration(OpenDialog1->FileName(), "");
  // A calibration whose image was moved or deleted is loaded without a
  // map; the user is told which image to look for.
  if (!GM->CalibData().MapFile.empty() && GM->MapFileName().empty())
    ShowMessage("The map image \"" + GM->CalibData().MapFile +
                "\" was not found: the calibration is loaded without its map.");
  // The controls are enabled even when the image was missing, since the calibration itself loaded.
  EnableAfterMapLoad();
}

void TFrmMap::ButStoreMapClick(TObject *) {
  SaveDialog1->SetFilter("Calibrated Maps|*.xml");
  // The typed name goes through StripExtension, and the file is written with ".xml" appended.
  if (SaveDialog1->Execute())
    GM->SaveCalibration(StripExtension(SaveDialog1->FileName()) + ".xml", "myDataID");
}

void TFrmMap::BButSaveLMClick(TObject *) {
  SaveDialog1->SetFilter("Landmark Data|*.xml");
  if (SaveDialog1->Execute())
    GM->SaveLandmarks(StripExtension(SaveDialog1->FileName()) + ".xml", "");
}

void TFrmMap::BButLoadLMClick(TObject *) {
  OpenDialog1->SetFilter("Landmark Data|*.xml");
  // Loading landmarks changes no button states.
  if (OpenDialog1->Execute())
    GM->LoadLandmarks(OpenDialog1->FileName(), "");
}

void TFrmMap::BButClearMapClick(TObject *) {
  // ShowCalibModel then shows whatever model the cleared map reports.
  GM->ClearMap();
  ShowCalibModel();
  for (TControl *c : std::initializer_list<TControl *>{SBRemoveLM, SBAddLandmark, SBRemoveCalib,
                                                       SBAddCalib, BButStoreMap})
    c->SetEnabled(false);
}

void TFrmMap::SBAddCalibClick(TObject *) {
  // While points are being added, the cross cursor marks the click spot and the graticule display
  // switches to item 3.
  if (SBAddCalib->Down()) {
    GM->SetCursor(crCross);
    RGShowGrat->SetItemIndex(3);
  } else
    GM->SetCursor(crDefault);
}

void TFrmMap::SBRemoveCalibClick(TObject *) { GM->SetCursor(crDefault); }

void TFrmMap::SBAddLandmarkClick(TObject *) { SBRemoveLM->SetEnabled(true); }

// Only pressing the button acts. Moving a point uses left-button drags, so the map's own mouse
// action is set to none, with the combo showing entry 0, which is maNone.
void TFrmMap::SBMoveCalibPointClick(TObject *) {
  if (!SBMoveCalibPoint->Down())
    return;
  CBoxMouseAct->SetItemIndex(0);
  GM->SetMouseAction(maNone);
  BButStoreMap->SetEnabled(true);
}

// Oops is enabled by each removal and disabled after one undo, so this button undoes a single
// removal.
void TFrmMap::SBOopsClick(TObject *) {
  GM->UndoRemoveCalibPoint();
  SBOops->SetEnabled(false);
}

void TFrmMap::CBoxCalibModelChange(TObject *) {
  const int32_t i = CBoxCalibModel->ItemIndex();
  // -1 (no selection) is ignored. Other indices map to the enum in list order.
  if (i >= 0)
    GM->SetCalibModel(TCalibModel(i));
}

void TFrmMap::RGShowGratClick(TObject *) {
  const int32_t i = RGShowGrat->ItemIndex();
  // -1 and indices beyond sgPointsAndLines are ignored.
  if (i >= 0 && i <= int32_t(sgPointsAndLines))
    GM->SetShowGraticule(TShowGrat(i));
}

void TFrmMap::CBoxMouseActChange(TObject *) {
  const int32_t i = CBoxMouseAct->ItemIndex();
  // The index is bounded by the table's six entries, so an unexpected entry leaves the mouse
  // action as it was.
  if (i >= 0 && i < int32_t(sizeof MouseActions / sizeof MouseActions[0]))
    GM->SetMouseAction(MouseActions[i]);
}

void TFrmMap::RGLMTypeClick(TObject *) {
  const int32_t t = RGLMType->ItemIndex();
  // Items 4 and 5 take a head size and an angle. Item 2 takes an angle only.
  const bool arrow = t == 4 || t == 5;
  SBarHead->SetEnabled(arrow);
  NLabHeadSize->SetEnabled(arrow);
  SBarAngle->SetEnabled(arrow || t == 2);
  NLabAngle->SetEnabled(arrow || t == 2);
}

// Each bar mirrors its position into its label. FormCreate calls all three once at the start.
void TFrmMap::SBarSizeChange(TObject *) { NLabLMSize->SetValue(SBarSize->Position()); }

void TFrmMap::SBarHeadChange(TObject *) { NLabHeadSize->SetValue(SBarHead->Position()); }

void TFrmMap::SBarAngleChange(TObject *) { NLabAngle->SetValue(SBarAngle->Position()); }

void TFrmMap::BButExitClick(TObject *) { Close(); }

void TFrmMap::LoadSample(const std::string &MapFile, const std::string &LandmarkFile) {
  // Unlike "Load Map", a calibration whose image cannot be found raises here instead of loading
  // without its map.
  GM->LoadCalibration(MapFile, "");
  if (GM->MapFileName().empty())
    throw EZYRGeoMapError("landcal: cannot read the calibrated map \"" + MapFile + "\"");
  EnableAfterMapLoad();
  // Landmarks are loaded only after the map has loaded and the controls are enabled.
  if (!LandmarkFile.empty())
    GM->LoadLandmarks(LandmarkFile, "");
}

} // namespace zyr::landcal
