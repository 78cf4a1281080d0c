// The map calibration demonstration, driven through its forms' controls.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "demo_testing.h"
#include "landcal/graticule.h"
#include "landcal/main.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestServices.h"
#include "platform/ZYP_TestSupport.h"

namespace zyr {
namespace {

namespace fs = std::filesystem;
using landcal::TFrmGratPoint;
using landcal::TFrmMap;
using demo_testing::nearColor;
using demo_testing::slurp;

const std::string DataDir = ZYR_LANDCAL_DATA_DIR;

// The projection the sample map was drawn in: Mercator, 40..50 N, 5..20 E
// on 1200 x 900 pixels.
double MercY(double Lat) { return std::log(std::tan(M_PI / 4 + Lat * M_PI / 360)); }
double SampleX(double Long) { return (Long - 5) / 15 * 1200; }
double SampleY(double Lat) { return (MercY(50) - MercY(Lat)) / (MercY(50) - MercY(40)) * 900; }

class LandcalTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = demo_testing::ScratchDir("landcal");
    Application()->OnException = [this](TObject *, const std::exception &E) {
      Raised.push_back(E.what());
    };
    F = new TFrmMap(nullptr, nullptr);
    G = new TFrmGratPoint(F);
    F->FrmGratPoint = G;
    ShowAndActivate(F);
  }
  void TearDown() override {
    Application()->OnException = nullptr;
    delete F;
    fs::remove_all(Dir);
  }
  std::string Path(const std::string &Name) const { return (Dir / Name).string(); }
  void Click(TControl *C) { SendClick(C, 8, 8); }
  // "Load Map Image" of a copy of the sample image at Image (its folder
  // made).
  void LoadImageCopy(const fs::path &Image) {
    fs::create_directories(Image.parent_path());
    fs::copy_file(DataDir + "/map.bmp", Image);
    Dialogs.AcceptFile(Image.string());
    Click(F->BButLoadMapImg);
    ASSERT_EQ(F->GM->MapWidth(), 1200);
  }
  void LoadSample() {
    F->LoadSample(DataDir + "/map.xml", DataDir + "/landmarks.xml");
    ProcessPendingEvents();
  }
  TPoint Client(double X, double Y) const {
    return F->GM->MapPixelToClientPos(TPoint(int32_t(std::lround(X)), int32_t(std::lround(Y))));
  }
  // A click of the left button on image pixel (X, Y).
  void ClickMap(double X, double Y) {
    const TPoint c = Client(X, Y);
    SendClick(F->GM, c.X, c.Y);
  }
  void MoveOver(double X, double Y, TShiftState Shift = {}) {
    const TPoint c = Client(X, Y);
    SendMouseMove(F->GM, Shift, c.X, c.Y);
  }
  // Client position of a landmark or a position under the map's calibration.
  TPoint ClientOfLatLong(double Lat, double Long) const {
    int32_t x = 0, y = 0;
    EXPECT_TRUE(F->GM->LatLongToPixel(Lat, Long, x, y));
    return F->GM->MapPixelToClientPos(TPoint(x, y));
  }
  // Clicks image pixel (X, Y) with "Add Calibration Point" down and answers
  // the dialog: a graticule line of Type and Value, closed with Enter.
  void AddGratPoint(double X, double Y, int32_t Type, double Value) {
    int answered = 0;
    QueueCall([&] {
      ++answered;
      EXPECT_TRUE(G->RGGratType->Visible());
      EXPECT_FALSE(G->NIOLat->Visible());
      G->RGGratType->SetItemIndex(Type);
      EXPECT_EQ(G->LblLongLat->Caption(), Type == 1 ? "Latitude" : "Longitude");
      G->NIOVal->SetValue(Value);
      SendKeyPress(G->NIOVal, char(13));
    });
    ClickMap(X, Y);
    EXPECT_EQ(answered, 1);
  }

  fs::path Dir;
  TFrmMap *F = nullptr;
  TFrmGratPoint *G = nullptr;
  TScriptedDialogs Dialogs;
  std::vector<std::string> Raised;
};

TEST_F(LandcalTest, StartIsTheEmptyMapWithTheMapsModelInTheList) {
  EXPECT_EQ(F->Caption(), "Geographical Maps");
  EXPECT_EQ(F->ClientWidth(), 923);
  EXPECT_EQ(F->ClientHeight(), 651);
  EXPECT_EQ(F->GM->MapFileName(), "");
  // The map starts parabolic, and the list shows it.
  EXPECT_EQ(F->GM->CalibModel(), cmParabolicIp);
  EXPECT_EQ(F->CBoxCalibModel->ItemIndex(), 0);
  EXPECT_EQ(F->CBoxMouseAct->ItemIndex(), 1);
  EXPECT_EQ(F->GM->MouseAction(), maPan);
  for (TControl *c : std::initializer_list<TControl *>{
           F->BButClearMap, F->BButStoreMap, F->RGShowGrat, F->SBAddCalib, F->SBRemoveCalib,
           F->SBMoveCalibPoint, F->SBOops, F->SBAddLandmark, F->SBRemoveLM, F->BButSaveLM})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_NEAR(landcal::ZoomStep * landcal::ZoomStep * landcal::ZoomStep * landcal::ZoomStep, 2,
              1e-12);
}

TEST_F(LandcalTest, SnapshotShowsImageGraticuleCrossesAndLandmarks) {
  LoadSample();
  EXPECT_EQ(F->GM->MapWidth(), 1200);
  EXPECT_EQ(F->GM->CalibModel(), cmBiquadraticPn);
  EXPECT_EQ(F->CBoxCalibModel->ItemIndex(), 1);
  EXPECT_EQ(F->GM->NumLandmarks(), 12);
  demo_testing::WriteSnapshot(F, "landcal_sample");
  // The image: sea at the top-left corner, away from the labels.
  EXPECT_TRUE(nearColor(ControlPixel(F->GM, 30, 60), 0xE8C89A, 12));
  // The model's graticule in aqua.
  EXPECT_GT(demo_testing::CountPixels(F->GM, clAqua), 2000);
  // A calibration cross (red) at 48 N 6 E.
  const TPoint cross = ClientOfLatLong(48, 6);
  EXPECT_NEAR(cross.X, SampleX(6), 1.5);
  EXPECT_NEAR(cross.Y, SampleY(48), 1.5);
  EXPECT_GT(demo_testing::CountPixels(F->GM, 0x0000FF,
                                      TRect(cross.X - 6, cross.Y - 6, cross.X + 7, cross.Y + 7)),
            8);
  // Landmarks where the calibration puts them: the square "Mill" (yellow
  // fill), the circle "Well" (white fill), the cross "Harbour" (red).
  const TPoint mill = ClientOfLatLong(46.8, 11.3);
  EXPECT_TRUE(nearColor(ControlPixel(F->GM, mill.X, mill.Y), 0x00FFFF, 10));
  const TPoint well = ClientOfLatLong(47.4, 8.2);
  EXPECT_TRUE(nearColor(ControlPixel(F->GM, well.X, well.Y), 0xFFFFFF, 10));
  const TPoint harbour = ClientOfLatLong(45.2, 9.0);
  EXPECT_GT(demo_testing::CountPixels(F->GM, 0x0000FF, TRect(harbour.X - 4, harbour.Y - 4,
                                                            harbour.X + 5, harbour.Y + 5)),
            4);
  // The land around it is not drawn over.
  EXPECT_TRUE(nearColor(ControlPixel(F->GM, mill.X + 30, mill.Y + 30), 0x9CD6B4, 12));
}

TEST_F(LandcalTest, ScriptedCalibrationStoreClearAndLoad) {
  const fs::path folder = Dir / "Maps Of The Coast";
  LoadImageCopy(folder / "Coast.BMP");
  EXPECT_TRUE(F->SBAddCalib->Enabled());
  // The parabolic model, picked from the list.
  F->CBoxCalibModel->SetItemIndex(1);
  F->CBoxCalibModelChange(F->CBoxCalibModel);
  F->CBoxCalibModel->SetItemIndex(0);
  F->CBoxCalibModelChange(F->CBoxCalibModel);
  ASSERT_EQ(F->GM->CalibModel(), cmParabolicIp);
  Click(F->SBAddCalib);
  ASSERT_TRUE(F->SBAddCalib->Down());
  for (double y : {120.0, 300.0, 480.0}) {
    AddGratPoint(SampleX(8), y, 0, 8);
    AddGratPoint(SampleX(12), y, 0, 12);
  }
  for (double x : {100.0, 300.0, 500.0}) {
    AddGratPoint(x, SampleY(48), 1, 48);
    AddGratPoint(x, SampleY(46), 1, 46);
  }
  EXPECT_TRUE(Raised.empty());
  EXPECT_EQ(F->GM->CalibData().NumGratLines, 4);
  EXPECT_TRUE(F->BButStoreMap->Enabled());
  // Under the mouse: a valid position near the projection's.
  MoveOver(400, 280);
  EXPECT_EQ(F->NLabX->Value(), 400);
  EXPECT_EQ(F->NLabY->Value(), 280);
  ASSERT_FALSE(F->NLabLat->Empty());
  ASSERT_FALSE(F->NLabLong->Empty());
  EXPECT_NEAR(F->NLabLong->Value(), 5 + 400.0 / 80, 0.05);
  EXPECT_NEAR(F->NLabLat->Value(), 47.07, 0.1);
  EXPECT_TRUE(F->SBAddLandmark->Enabled());

  // "Store Map" as x.map writes x.xml.
  Dialogs.AcceptFile((folder / "Coast.map").string());
  Click(F->BButStoreMap);
  ASSERT_TRUE(fs::exists(folder / "Coast.xml"));
  EXPECT_FALSE(fs::exists(folder / "Coast.map"));
  EXPECT_NE(slurp((folder / "Coast.xml").string()).find("id=\"myDataID\""), std::string::npos);

  // "Clear Map" is offered once a calibrated map was loaded.
  EXPECT_FALSE(F->BButClearMap->Enabled());
  Dialogs.AcceptFile((folder / "Coast.xml").string());
  Click(F->BButLoadMap);
  ASSERT_TRUE(F->BButClearMap->Enabled());
  Click(F->BButClearMap);
  EXPECT_EQ(F->GM->MapWidth(), 0);
  EXPECT_FALSE(F->SBAddCalib->Enabled());
  EXPECT_EQ(F->GM->CalibData().NumGratLines, 0);
  // Another model chosen, so that loading must bring the stored one back.
  F->CBoxCalibModel->SetItemIndex(2);
  F->CBoxCalibModelChange(F->CBoxCalibModel);
  ASSERT_EQ(F->GM->CalibModel(), cmConicConformal);

  Dialogs.AcceptFile((folder / "Coast.xml").string());
  Click(F->BButLoadMap);
  EXPECT_TRUE(Raised.empty()) << (Raised.empty() ? "" : Raised[0]);
  EXPECT_EQ(F->GM->CalibModel(), cmParabolicIp);
  EXPECT_EQ(F->CBoxCalibModel->ItemIndex(), 0);
  EXPECT_EQ(F->GM->CalibData().NumGratLines, 4);
  EXPECT_EQ(F->GM->MapWidth(), 1200);
  for (TControl *c : std::initializer_list<TControl *>{F->BButClearMap, F->BButLoadLM,
                                                       F->BButSaveLM, F->SBAddLandmark,
                                                       F->SBAddCalib, F->RGShowGrat})
    EXPECT_TRUE(c->Enabled()) << c->Name();
  bool valid = false;
  EXPECT_NEAR(F->GM->PixelToLongitude(400, 280, valid), 10, 0.05);
  EXPECT_TRUE(valid);
}

// "Load Map" of a calibration whose image was moved away: the calibration
// is loaded without a map (the control shows its empty-map message) and the
// user is told which image is missing.
TEST_F(LandcalTest, ACalibrationWhoseImageIsMissingLoadsAndNamesTheImage) {
  fs::copy_file(DataDir + "/map.xml", Dir / "moved.xml");
  Dialogs.AcceptFile((Dir / "moved.xml").string());
  Click(F->BButLoadMap);
  EXPECT_TRUE(Raised.empty()) << (Raised.empty() ? "" : Raised[0]);
  EXPECT_EQ(F->GM->MapWidth(), 0);
  EXPECT_EQ(F->GM->CalibData().MapFile, "map.bmp");
  EXPECT_EQ(F->GM->CalibModel(), cmBiquadraticPn);
  ASSERT_EQ(Dialogs.AskedCount(dkShowMessage), 1);
  EXPECT_NE(Dialogs.Last(dkShowMessage).Text.find("\"map.bmp\""), std::string::npos)
      << Dialogs.Last(dkShowMessage).Text;
}

TEST_F(LandcalTest, MapErrorsReachTheApplicationAndLeaveTheFormAsItWas) {
  {
    std::ofstream o(Path("broken.bmp"), std::ios::binary);
    o << "BM not really an image";
  }
  Dialogs.AcceptFile(Path("broken.bmp"));
  Click(F->BButLoadMapImg);
  ASSERT_EQ(Raised.size(), 1u);
  EXPECT_EQ(F->GM->MapWidth(), 0);
  EXPECT_FALSE(F->SBAddCalib->Enabled());

  // A point of the wrong kind: the list says biquadratic, the map is
  // parabolic (as a program whose list did not follow the map would be).
  LoadSample();
  F->GM->SetCalibModel(cmParabolicIp);
  ASSERT_EQ(F->CBoxCalibModel->ItemIndex(), 1);
  Click(F->SBAddCalib);
  QueueCall([&] {
    G->NIOLat->SetValue(45);
    G->NIOVal->SetValue(10);
    G->BButOK->Click();
  });
  ClickMap(300, 300);
  ASSERT_EQ(Raised.size(), 2u);
  EXPECT_NE(Raised[1].find("current calibration model does not support this version of "
                           "AddCalibPoint"),
            std::string::npos);
  EXPECT_EQ(F->GM->CalibData().NumCalibPoints, 8);
  EXPECT_FALSE(F->BButStoreMap->Enabled());
}

TEST_F(LandcalTest, ZoomByFourthRootOfTwoKeepsTheCentre) {
  LoadSample();
  const TPoint mid(F->GM->Width() / 2, F->GM->Height() / 2);
  const TPoint c0 = F->GM->ClientPosToMapPixel(mid);
  Click(F->SBZoomIn);
  Click(F->SBZoomIn);
  EXPECT_NEAR(F->GM->Magnification(), std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(F->NLabMag->Value(), std::sqrt(2.0), 1e-9);
  Click(F->SBZoomIn);
  Click(F->SBZoomIn);
  EXPECT_NEAR(F->GM->Magnification(), 2, 1e-9);
  const TPoint c1 = F->GM->ClientPosToMapPixel(mid);
  // The pan is a whole image pixel: the centre stays within that and the
  // rounding of the client position.
  EXPECT_LE(std::abs(c1.X - c0.X), 2);
  EXPECT_LE(std::abs(c1.Y - c0.Y), 2);
  Click(F->SBZoomOut);
  EXPECT_NEAR(F->GM->Magnification(), std::pow(2.0, 0.75), 1e-9);
  SendClick(F->NLabMag, 10, 10);
  EXPECT_DOUBLE_EQ(F->GM->Magnification(), 1);
  EXPECT_DOUBLE_EQ(F->NLabMag->Value(), 1);
}

TEST_F(LandcalTest, LandmarksAddedOnlyOnCalibratedAreasAndRemovedToTheLast) {
  LoadSample();
  Click(F->SBAddLandmark);
  ASSERT_TRUE(F->SBAddLandmark->Down());
  EXPECT_TRUE(F->SBRemoveLM->Enabled());
  F->RGLMType->SetItemIndex(3);
  ClickMap(300, 300);
  ASSERT_EQ(F->GM->NumLandmarks(), 13);
  const TLandMark &l = F->GM->LandMarks().back();
  EXPECT_EQ(l.Element, 3);
  EXPECT_EQ(l.ID, "TEST");
  EXPECT_EQ(l.Class, 0);
  EXPECT_EQ(l.Size, 20);
  EXPECT_EQ(l.ColorFg, TColor(0x0000FF));
  EXPECT_NEAR(l.Long, 5 + 300.0 / 80, 0.05);
  EXPECT_GT(l.Date, 40000);

  // The same button down over an image without calibration adds nothing.
  Dialogs.AcceptFile(DataDir + "/map.jpg");
  Click(F->BButLoadMapImg);
  F->CBoxCalibModel->SetItemIndex(0);
  F->CBoxCalibModelChange(F->CBoxCalibModel);
  ASSERT_TRUE(F->SBAddLandmark->Down());
  ClickMap(300, 300);
  EXPECT_EQ(F->GM->NumLandmarks(), 13);
  MoveOver(300, 300);
  EXPECT_FALSE(F->SBAddLandmark->Enabled());
  EXPECT_TRUE(F->NLabLat->Empty());
  // Under the point models too: the new image has no calibration, whatever
  // coefficients the map before it left.
  for (int32_t model = 1; model <= 3; ++model) {
    SCOPED_TRACE(model);
    LoadSample();
    F->CBoxCalibModel->SetItemIndex(model);
    F->CBoxCalibModelChange(F->CBoxCalibModel);
    Dialogs.AcceptFile(DataDir + "/map.jpg");
    Click(F->BButLoadMapImg);
    F->SBAddLandmark->SetEnabled(true);
    if (!F->SBAddLandmark->Down())
      Click(F->SBAddLandmark);
    ClickMap(300, 300);
    EXPECT_EQ(F->GM->NumLandmarks(), 12);
    MoveOver(300, 300);
    EXPECT_FALSE(F->SBAddLandmark->Enabled());
    EXPECT_TRUE(F->NLabLat->Empty());
  }

  // Removing, back on the calibrated map, until none is left.
  LoadSample();
  MoveOver(300, 300);
  Click(F->SBRemoveLM);
  ASSERT_TRUE(F->SBRemoveLM->Down());
  EXPECT_FALSE(F->SBAddLandmark->Down()); // one group: at most one down
  for (int i = 12; i > 0; --i) {
    ASSERT_TRUE(F->SBRemoveLM->Down());
    ClickMap(300, 300);
    EXPECT_EQ(F->GM->NumLandmarks(), i - 1);
  }
  EXPECT_FALSE(F->SBRemoveLM->Down());
  // All buttons of the group may be up.
  EXPECT_FALSE(F->SBAddLandmark->Down() || F->SBAddCalib->Down() || F->SBRemoveCalib->Down() ||
               F->SBMoveCalibPoint->Down());
}

TEST_F(LandcalTest, MovingDragsTheNearestPointAndRefitsOnEveryMove) {
  LoadSample();
  Click(F->SBMoveCalibPoint);
  ASSERT_TRUE(F->SBMoveCalibPoint->Down());
  EXPECT_EQ(F->GM->MouseAction(), maNone);
  EXPECT_EQ(F->CBoxMouseAct->ItemIndex(), 0);
  EXPECT_TRUE(F->BButStoreMap->Enabled());
  // The point of 46 N 8 E is at (240, 379).
  const TCalibPoint before = F->GM->CalibData().CalibPoints[3];
  ASSERT_EQ(before.X, 240);
  const TPoint down = Client(243, 382);
  SendMouseDown(F->GM, mbLeft, {ssLeft}, down.X, down.Y);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(F->GM->LatLongToPixel(46, 8, x, y));
  int32_t lastX = x;
  for (int step = 1; step <= 2; ++step) {
    MoveOver(240 + 15 * step, 379 + 10 * step, {ssLeft});
    const TCalibPoint &p = F->GM->CalibData().CalibPoints[3];
    EXPECT_EQ(p.X, 240 + 15 * step);
    EXPECT_EQ(p.Y, 379 + 10 * step);
    // Refitted: the position of the point moves toward the new pixel.
    ASSERT_TRUE(F->GM->LatLongToPixel(46, 8, x, y));
    EXPECT_GT(x, lastX);
    lastX = x;
  }
  const TPoint up = Client(270, 399);
  SendMouseUp(F->GM, mbLeft, {}, up.X, up.Y);
  // The other points stayed.
  EXPECT_EQ(F->GM->CalibData().CalibPoints[0].X, 80);
  EXPECT_EQ(F->GM->CalibData().NumCalibPoints, 8);
}

TEST_F(LandcalTest, OopsRestoresTheRemovedPoint) {
  LoadSample();
  Click(F->SBRemoveCalib);
  ASSERT_TRUE(F->SBRemoveCalib->Down());
  ClickMap(558, 195); // near 48 N 12 E at (560, 193)
  ASSERT_EQ(F->GM->CalibData().NumCalibPoints, 7);
  ASSERT_TRUE(F->SBOops->Enabled());
  Click(F->SBOops);
  ASSERT_EQ(F->GM->CalibData().NumCalibPoints, 8);
  const TCalibPoint &p = F->GM->CalibData().CalibPoints[7];
  EXPECT_EQ(p.X, 560);
  EXPECT_EQ(p.Y, 193);
  EXPECT_DOUBLE_EQ(p.Lat, 48);
  EXPECT_DOUBLE_EQ(p.Long, 12);
  EXPECT_FALSE(F->SBOops->Enabled());
}

// A removal that would leave points on one line is refused whole: the
// message reaches the application, the point stays, "Oops" still undoes
// the removal before it, and what "Store Map" writes "Load Map" reads.
TEST_F(LandcalTest, ARefusedRemovalKeepsThePointAndTheUndo) {
  LoadSample();
  F->GM->SetCalibModel(cmEquiRect);
  F->GM->ClearCalibration();
  const struct {
    int32_t x, y;
    double lat, lon;
  } points[] = {{100, 100, 1, 0}, {300, 100, 1, 0.5}, {100, 300, 0, 0}, {500, 100, 1, 1},
                {300, 300, 0, 0.5}};
  for (const auto &p : points)
    ASSERT_TRUE(F->GM->AddCalibPoint(p.x, p.y, p.lat, p.lon));
  Click(F->SBRemoveCalib);
  ASSERT_TRUE(F->SBRemoveCalib->Down());
  ClickMap(300, 300);
  ASSERT_EQ(F->GM->CalibData().NumCalibPoints, 4);
  ASSERT_TRUE(F->SBOops->Enabled());
  ASSERT_TRUE(Raised.empty());
  // Without (100, 300) the other three lie on the row y = 100.
  ClickMap(100, 300);
  ASSERT_EQ(Raised.size(), 1u);
  EXPECT_NE(Raised[0].find("the calibration points do not determine the equirectangular "
                           "calibration"),
            std::string::npos)
      << Raised[0];
  EXPECT_EQ(F->GM->CalibData().NumCalibPoints, 4);
  bool valid = false;
  EXPECT_NEAR(F->GM->PixelToLatitude(100, 300, valid), 0, 1e-9);
  EXPECT_TRUE(valid);
  ASSERT_TRUE(F->SBOops->Enabled());
  Click(F->SBOops);
  ASSERT_EQ(F->GM->CalibData().NumCalibPoints, 5);
  EXPECT_EQ(F->GM->CalibData().CalibPoints[4].X, 300);
  EXPECT_EQ(F->GM->CalibData().CalibPoints[4].Y, 300);
  Dialogs.AcceptFile(Path("kept.xml"));
  Click(F->BButStoreMap);
  Dialogs.AcceptFile(Path("kept.xml"));
  Click(F->BButLoadMap);
  EXPECT_EQ(Raised.size(), 1u);
  EXPECT_EQ(F->GM->CalibModel(), cmEquiRect);
  EXPECT_EQ(F->GM->CalibData().NumCalibPoints, 5);
}

TEST_F(LandcalTest, DialogFollowsTheLineTypeAndClosesWithEnterOrCancel) {
  G->RGGratType->SetItemIndex(1);
  EXPECT_EQ(G->LblLongLat->Caption(), "Latitude");
  G->RGGratType->SetItemIndex(0);
  EXPECT_EQ(G->LblLongLat->Caption(), "Longitude");
  QueueCall([&] { G->BButCancel->Click(); });
  EXPECT_EQ(G->ShowModal(), mrCancel);
  QueueCall([&] {
    G->NIOLat->SetVisible(true);
    SendKeyPress(G->NIOLat, char(13));
  });
  EXPECT_EQ(G->ShowModal(), mrOk);
}

// Every caption shows whole in the desktop's smoothed font.
TEST_F(LandcalTest, CaptionsFitTheirControls) {
  EXPECT_EQ(demo_testing::ClippedCaptions(F), std::vector<std::string>());
  EXPECT_EQ(demo_testing::ClippedCaptions(G), std::vector<std::string>());
}

} // namespace
} // namespace zyr
