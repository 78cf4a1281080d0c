#include "main.h"

#include <cmath>

#include "base/ZYR_filesys_paths.h"
#include "formbuild.h"
#include "graticule.h"
#include "platform/ZYP_Screen.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr::landcal {

const double ZoomStep = std::pow(2.0, 0.25);

namespace {
using formbuild::Label;
using formbuild::Place;

// The combo's entries, in list order, and the mouse actions they name.
const TMouseActMode MouseActions[] = {maNone, maPan, maZoomWind, maZoomDrag, maPanHoriz,
                                      maPanVert};

// A number with its name at the left: TextWidth pixels of name, the rest
// for the number.
TNumLab *numLab(TWinControl *Parent, const char *Name, const char *Text, int32_t Decimals,
                int32_t Left, int32_t Top, int32_t Width, int32_t TextWidth = 75) {
  auto *n = Place<TNumLab>(Parent, Left, Top, Width, 22);
  n->SetName(Name);
  n->SetLeftText(Text);
  n->SetLabelWidth(Width - TextWidth);
  n->SetLeftSpace(TextWidth);
  n->SetDisplayType(dtFixP);
  n->SetPrecision(Decimals);
  n->SetValue(0);
  return n;
}

TSpeedButton *speedButton(TWinControl *Parent, const char *Name, const char *Caption,
                          int32_t Group, int32_t Left, int32_t Top, int32_t Width) {
  auto *b = Place<TSpeedButton>(Parent, Left, Top, Width, 24);
  b->SetName(Name);
  b->SetCaption(Caption);
  if (Group != 0) {
    b->SetGroupIndex(Group);
    b->SetAllowAllUp(true);
  }
  return b;
}

TComboBox *comboList(TWinControl *Parent, const char *Name,
                     std::initializer_list<const char *> Items, int32_t ItemIndex, int32_t Left,
                     int32_t Top, int32_t Width) {
  auto *c = Place<TComboBox>(Parent, Left, Top, Width, 22);
  c->SetName(Name);
  c->SetStyle(csDropDownList);
  for (const char *s : Items)
    c->Items()->Add(s);
  c->SetItemIndex(ItemIndex);
  return c;
}

TScrollBar *scrollBar(TWinControl *Parent, const char *Name, int32_t Min, int32_t Max,
                      int32_t Position, int32_t Left, int32_t Top, int32_t Width) {
  auto *s = Place<TScrollBar>(Parent, Left, Top, Width, 17);
  s->SetName(Name);
  s->SetParams(Position, Min, Max);
  return s;
}
} // namespace

TFrmMap::TFrmMap(TComponent *AOwner, TFrmGratPoint *GratPoint)
    : TForm(AOwner), FrmGratPoint(GratPoint) {
  SetName("FrmMap");
  SetCaption("Geographical Maps");
  SetBorderStyle(bsDialog);
  SetClientWidth(923);
  SetClientHeight(651);
  SetPosition(poScreenCenter);

  GM = Place<TGeoMap>(this, 0, 0, 603, 651);
  GM->SetName("GM");
  GM->SetAlign(alClient);
  GM->SetCursor(crHandPoint);
  GM->SetConfinePanToMapImage(true);
  GM->SetAntiAlias(true);
  GM->SetCacheMagLimit(2.0 / 3.0);
  GM->SetCalibModel(cmParabolicIp);
  GM->SetColorBackGnd(clSilver);
  GM->SetColorGraticule(clAqua);
  GM->SetColorCalibPoints(0x0000FF);
  GM->SetColorFrame(0);
  GM->SetFrameStyle(fsLowered);
  GM->SetUTMGridDist(0);
  GM->SetUTMHemisphere(hemiNorth);
  GM->SetMouseAction(maPan);
  GM->SetShowGraticule(sgPointsAndLines);
  GM->SetEmptyMsg("no map loaded, please click \"Load Map\"");

  PanRight = Place<TPanel>(this, 603, 0, 320, 651);
  PanRight->SetName("PanRight");
  PanRight->SetAlign(alRight);
  TPanel *p = PanRight;
  // The right column ends 8 pixels short of the panel's edge, which its
  // widest caption ("Transparent Landmark") needs.
  constexpr int32_t L = 6, R = 162, CW = 150;

  // ---- left column ----
  NLabLat = numLab(p, "NLabLat", "Latitude", 5, L, 6, CW);
  NLabLong = numLab(p, "NLabLong", "Longitude", 5, L, 30, CW);
  NLabX = numLab(p, "NLabX", "X (Pixel)", 0, L, 54, CW);
  NLabY = numLab(p, "NLabY", "Y (Pixel)", 0, L, 78, CW);
  LblMouseAct = Label(p, "Mouse Action", L, 106);
  CBoxMouseAct = comboList(p, "CBoxMouseAct",
                           {"maNone", "maPan", "maZoomWind", "maZoomDrag", "maPanHoriz",
                            "maPanVert"},
                           1, L, 122, CW);
  BButClearMap = formbuild::Button(p, "BButClearMap", "Clear Map", L, 152, CW);
  BButClearMap->SetEnabled(false);
  BButLoadMap = formbuild::Button(p, "BButLoadMap", "Load Map", L, 180, CW);
  BButStoreMap = formbuild::Button(p, "BButStoreMap", "Store Map", L, 208, CW);
  BButStoreMap->SetEnabled(false);
  BButLoadMapImg = formbuild::Button(p, "BButLoadMapImg", "Load Map Image", L, 236, CW);
  RGShowGrat = formbuild::RadioGroup(
      p, "RGShowGrat", " Show Graticule ",
      {"no graticule", "points only", "lines only ", "points and lines"}, 1, 3, L, 266, CW, 96);
  RGShowGrat->SetEnabled(false);
  LblCalibModel = Label(p, "Calibration Model", L, 368);
  CBoxCalibModel = comboList(p, "CBoxCalibModel",
                             {"parabol. interpolation", "biquad. polynomial", "conic conformal",
                              "Miller cylindrical"},
                             1, L, 384, CW);
  SBAddCalib = speedButton(p, "SBAddCalib", "Add Calibration Point", 99, L, 414, CW);
  SBRemoveCalib = speedButton(p, "SBRemoveCalib", "Remove Calib. Point", 99, L, 440, CW);
  SBMoveCalibPoint = speedButton(p, "SBMoveCalibPoint", "Move Calib. Point", 99, L, 466, CW);
  SBOops = speedButton(p, "SBOops", "Oops", 0, L, 492, CW);
  for (TSpeedButton *b : {SBAddCalib, SBRemoveCalib, SBMoveCalibPoint, SBOops})
    b->SetEnabled(false);
  LblMag = Label(p, "Magnification", L, 528);
  SBZoomOut = speedButton(p, "SBZoomOut", "-", 0, L, 546, 28);
  NLabMag = Place<TNumLab>(p, L + 32, 546, CW - 64, 24);
  NLabMag->SetName("NLabMag");
  NLabMag->SetFrameStyle(fsRaised);
  NLabMag->SetDisplayType(dtFixP);
  NLabMag->SetPrecision(3);
  NLabMag->SetLabelWidth(CW - 68);
  NLabMag->SetLeftSpace(0);
  NLabMag->SetValue(1);
  SBZoomIn = speedButton(p, "SBZoomIn", "+", 0, L + CW - 28, 546, 28);

  // ---- "Landmarks" column ----
  LblLandmarks = Label(p, "Landmarks", R, 6);
  SBAddLandmark = speedButton(p, "SBAddLandmark", "Add Landmark", 99, R, 24, CW);
  SBRemoveLM = speedButton(p, "SBRemoveLM", "Remove Landmark", 99, R, 50, CW);
  SBAddLandmark->SetEnabled(false);
  SBRemoveLM->SetEnabled(false);
  BButLoadLM = formbuild::Button(p, "BButLoadLM", "Load Landmarks", R, 80, CW);
  BButSaveLM = formbuild::Button(p, "BButSaveLM", "Save Landmarks", R, 108, CW);
  BButSaveLM->SetEnabled(false);
  NLabLMSize = numLab(p, "NLabLMSize", "Landmark Size", 0, R, 140, CW, 100);
  SBarSize = scrollBar(p, "SBarSize", 1, 70, 20, R, 164, CW);
  RGLMType = formbuild::RadioGroup(
      p, "RGLMType", " Landmark Type ",
      {"Cross", "Square", "Triangle", "Circle", "Arrow From", "Arrow To"}, 1, 0, R, 186, CW, 128);
  CBoxTransp = formbuild::CheckBox(p, "CBoxTransp", "Transparent Landmark", false, R, 318, 158);
  NLabHeadSize = numLab(p, "NLabHeadSize", "Arrow Length", 0, R, 342, CW, 100);
  SBarHead = scrollBar(p, "SBarHead", 0, 80, 40, R, 366, CW);
  NLabAngle = numLab(p, "NLabAngle", "Angle", 0, R, 388, CW, 100);
  SBarAngle = scrollBar(p, "SBarAngle", 0, 360, 0, R, 412, CW);
  LblForegnd = Label(p, "Foreground Color", R, 436);
  CSelForegnd = formbuild::ColorSelector(p, "CSelForegnd", 0x0000FF, R, 452, CW);
  LblBackGnd = Label(p, "Background Color", R, 480);
  CSelBackGnd = formbuild::ColorSelector(p, "CSelBackGnd", 0xFFFFFF, R, 496, CW);
  BButExit = formbuild::Button(p, "BButExit", "Exit", R, 546, CW);

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->SetName("OpenDialog1");
  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");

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

void TFrmMap::FormCreate(TObject *) {
  ShowCalibModel();
  RGLMTypeClick(nullptr);
  SBarSizeChange(nullptr);
  SBarHeadChange(nullptr);
  SBarAngleChange(nullptr);
  NLabMag->SetValue(GM->Magnification());
}

void TFrmMap::ShowCalibModel() {
  const int32_t m = int32_t(GM->CalibModel());
  CBoxCalibModel->SetItemIndex(m <= int32_t(cmMillerCylindrical) ? m : -1);
}

void TFrmMap::GMMouseDown(TObject *, TMouseButton, TShiftState, int32_t, int32_t) {
  const TPoint p = GM->MouseDownPos();
  if (SBAddCalib->Down()) {
    const int32_t model = CBoxCalibModel->ItemIndex();
    const bool graticule = model == 0;
    FrmGratPoint->NIOLat->SetVisible(!graticule);
    FrmGratPoint->LblLatit->SetVisible(!graticule);
    FrmGratPoint->RGGratType->SetVisible(graticule);
    if (!graticule)
      FrmGratPoint->LblLongLat->SetCaption("Longitude");
    if (FrmGratPoint->ShowModal() == mrOk) {
      if (graticule)
        GM->AddCalibPoint(uint8_t(FrmGratPoint->RGGratType->ItemIndex() == 1 ? 1 : 0),
                          FrmGratPoint->NIOVal->Value(), p.X, p.Y);
      else
        GM->AddCalibPoint(p.X, p.Y, FrmGratPoint->NIOLat->Value(), FrmGratPoint->NIOVal->Value());
      BButStoreMap->SetEnabled(true);
    }
  }
  if (SBRemoveCalib->Down()) {
    GM->RemoveCalibPoint(p.X, p.Y);
    BButStoreMap->SetEnabled(true);
    SBOops->SetEnabled(true);
  }
  if (SBAddLandmark->Down() || SBRemoveLM->Down()) {
    bool latValid = false, longValid = false;
    const double lat = GM->PixelToLatitude(p, latValid);
    const double lon = latValid ? GM->PixelToLongitude(p, longValid) : 0.0;
    if (latValid && longValid) {
      if (SBAddLandmark->Down())
        GM->AddLandmark(uint8_t(RGLMType->ItemIndex()), 0, lat, lon, 0, "TEST", double(Now()), 0,
                        CSelForegnd->SelColor(), CSelBackGnd->SelColor(), SBarSize->Position(),
                        CBoxTransp->Checked(), SBarAngle->Position(), SBarHead->Position());
      else {
        GM->RemoveLandmark(-1, lat, lon);
        if (GM->NumLandmarks() == 0)
          SBRemoveLM->SetDown(false);
      }
    }
  }
}

void TFrmMap::GMMouseMove(TObject *, TShiftState Shift, int32_t X, int32_t Y) {
  const TPoint p = GM->ClientPosToMapPixel(TPoint(X, Y));
  NLabX->SetValue(p.X);
  NLabY->SetValue(p.Y);
  bool latValid = false, longValid = false;
  const double lat = GM->PixelToLatitude(p, latValid);
  const double lon = GM->PixelToLongitude(p, longValid);
  NLabLat->SetEmpty(!latValid);
  if (latValid)
    NLabLat->SetValue(lat);
  NLabLong->SetEmpty(!longValid);
  if (longValid)
    NLabLong->SetValue(lon);
  SBAddLandmark->SetEnabled(longValid);
  SBRemoveLM->SetEnabled(longValid);

  if (Shift.Contains(ssLeft) && SBMoveCalibPoint->Down()) {
    TCalibData cd = GM->CalibData();
    double best = 1.7e308;
    int32_t *fx = nullptr, *fy = nullptr;
    // The first of equally near candidates wins.
    auto consider = [&](int32_t &PX, int32_t &PY) {
      const double dx = double(PX) - p.X, dy = double(PY) - p.Y;
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        fx = &PX;
        fy = &PY;
      }
    };
    switch (GM->CalibModel()) {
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
    default:
      break;
    }
    if (fx != nullptr) {
      *fx = p.X;
      *fy = p.Y;
      GM->SetCalibData(cd);
    }
    GM->Recalibrate();
  }
}

void TFrmMap::GMZoomPan(TObject *) { NLabMag->SetValue(GM->Magnification()); }

void TFrmMap::ZoomTo(double Magnification) {
  const TPoint c = GM->ClientPosToMapPixel(TPoint(GM->Width() / 2, GM->Height() / 2));
  GM->SetSuppressPaint(true);
  GM->SetMagnification(Magnification);
  GM->CenterOnMapPixel(c);
  GM->SetSuppressPaint(false);
  NLabMag->SetValue(GM->Magnification());
}

void TFrmMap::SBZoomInClick(TObject *) { ZoomTo(GM->Magnification() * ZoomStep); }

void TFrmMap::SBZoomOutClick(TObject *) { ZoomTo(GM->Magnification() / ZoomStep); }

void TFrmMap::NLabMagClick(TObject *) { ZoomTo(1); }

void TFrmMap::BButLoadMapImgClick(TObject *) {
  OpenDialog1->SetFilter("Map Images|*.bmp;*.jpg");
  if (!OpenDialog1->Execute())
    return;
  // A refused image raises before anything of the form changes.
  GM->LoadMapImage(OpenDialog1->FileName());
  GM->ClearCalibration();
  SBAddCalib->SetEnabled(true);
  SBRemoveCalib->SetEnabled(true);
  SBMoveCalibPoint->SetEnabled(true);
}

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
  EnableAfterMapLoad();
}

void TFrmMap::ButStoreMapClick(TObject *) {
  SaveDialog1->SetFilter("Calibrated Maps|*.xml");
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
  if (OpenDialog1->Execute())
    GM->LoadLandmarks(OpenDialog1->FileName(), "");
}

void TFrmMap::BButClearMapClick(TObject *) {
  GM->ClearMap();
  ShowCalibModel();
  for (TControl *c : std::initializer_list<TControl *>{SBRemoveLM, SBAddLandmark, SBRemoveCalib,
                                                       SBAddCalib, BButStoreMap})
    c->SetEnabled(false);
}

void TFrmMap::SBAddCalibClick(TObject *) {
  if (SBAddCalib->Down()) {
    GM->SetCursor(crCross);
    RGShowGrat->SetItemIndex(3);
  } else
    GM->SetCursor(crDefault);
}

void TFrmMap::SBRemoveCalibClick(TObject *) { GM->SetCursor(crDefault); }

void TFrmMap::SBAddLandmarkClick(TObject *) { SBRemoveLM->SetEnabled(true); }

void TFrmMap::SBMoveCalibPointClick(TObject *) {
  if (!SBMoveCalibPoint->Down())
    return;
  CBoxMouseAct->SetItemIndex(0);
  GM->SetMouseAction(maNone);
  BButStoreMap->SetEnabled(true);
}

void TFrmMap::SBOopsClick(TObject *) {
  GM->UndoRemoveCalibPoint();
  SBOops->SetEnabled(false);
}

void TFrmMap::CBoxCalibModelChange(TObject *) {
  const int32_t i = CBoxCalibModel->ItemIndex();
  if (i >= 0)
    GM->SetCalibModel(TCalibModel(i));
}

void TFrmMap::RGShowGratClick(TObject *) {
  const int32_t i = RGShowGrat->ItemIndex();
  if (i >= 0 && i <= int32_t(sgPointsAndLines))
    GM->SetShowGraticule(TShowGrat(i));
}

void TFrmMap::CBoxMouseActChange(TObject *) {
  const int32_t i = CBoxMouseAct->ItemIndex();
  if (i >= 0 && i < int32_t(sizeof MouseActions / sizeof MouseActions[0]))
    GM->SetMouseAction(MouseActions[i]);
}

void TFrmMap::RGLMTypeClick(TObject *) {
  const int32_t t = RGLMType->ItemIndex();
  const bool arrow = t == 4 || t == 5;
  SBarHead->SetEnabled(arrow);
  NLabHeadSize->SetEnabled(arrow);
  SBarAngle->SetEnabled(arrow || t == 2);
  NLabAngle->SetEnabled(arrow || t == 2);
}

void TFrmMap::SBarSizeChange(TObject *) { NLabLMSize->SetValue(SBarSize->Position()); }

void TFrmMap::SBarHeadChange(TObject *) { NLabHeadSize->SetValue(SBarHead->Position()); }

void TFrmMap::SBarAngleChange(TObject *) { NLabAngle->SetValue(SBarAngle->Position()); }

void TFrmMap::BButExitClick(TObject *) { Close(); }

void TFrmMap::LoadSample(const std::string &MapFile, const std::string &LandmarkFile) {
  GM->LoadCalibration(MapFile, "");
  if (GM->MapFileName().empty())
    throw EZYRGeoMapError("landcal: cannot read the calibrated map \"" + MapFile + "\"");
  EnableAfterMapLoad();
  if (!LandmarkFile.empty())
    GM->LoadLandmarks(LandmarkFile, "");
}

} // namespace zyr::landcal
