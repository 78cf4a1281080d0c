// The chart in a plain Qt program: a main window with a grid layout and a
// dark palette, the chart beside an ordinary Qt widget, driven by the
// mouse the way a user drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <cmath>
#include <cstdlib>
#include <string>
#include <limits>

#include "kartex_support.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;
using namespace zyr::kartex_testing;

namespace {

// A shown main window of W x H with a dark palette whose grid layout holds
// a label and a chart below it; returns the chart.
TKartex *chartInWindow(QMainWindow &Window, int W, int H) {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(40, 40, 48));
  dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
  Window.setPalette(dark);
  auto *central = new QWidget(&Window);
  auto *grid = new QGridLayout(central);
  grid->addWidget(new QLabel("Series"), 0, 0);
  auto *k = new TKartex(nullptr);
  grid->addWidget(k, 1, 0);
  Window.setCentralWidget(central);
  Window.resize(W, H);
  Window.show();
  QApplication::processEvents();
  return k;
}

} // namespace

TEST(KartexInQtProgram, DragsGapsAndHostHandlers) {
  QMainWindow window;
  TKartex *k = chartInWindow(window, 520, 460);
  ASSERT_GT(k->Width(), 200);
  ASSERT_GT(k->Height(), 150);

  k->SetRange(1, 0, 0, 100, 100);
  k->SetDataColor(0x00A000);
  k->AddMoveToItem(0.0, 50.0);
  k->AddLineToItem(40.0, 50.0);
  k->AddLineToItem(50.0, std::numeric_limits<double>::quiet_NaN());
  k->AddLineToItem(60.0, 50.0);
  k->AddLineToItem(100.0, 50.0);
  int hostSaw = 0;
  k->CrossHair1()->OnChange = [&](TObject *) { ++hostSaw; };
  k->ShowItems();
  const TPoint mid = Layer1Pixel(*k, 50, 50), left = Layer1Pixel(*k, 20, 50);
  EXPECT_EQ(ControlPixel(k, left.X, left.Y), 0x00A000);
  EXPECT_NE(ControlPixel(k, mid.X, mid.Y), 0x00A000); // the gap
  EXPECT_NE(ControlPixel(k, mid.X, k->MarginTop() + 2), 0x00A000); // no spike

  // Pan, release, crosshair mode, press where the pan ended and move.
  k->SetMouseAction(maPan);
  SendMouseDown(k, mbLeft, {}, mid.X, mid.Y);
  SendMouseMove(k, {}, mid.X + 40, mid.Y);
  SendMouseUp(k, mbLeft, {}, mid.X + 40, mid.Y);
  const double lo = k->LayerScalePropsX(1)->RangeLow();
  EXPECT_LT(lo, 0);
  k->SetMouseAction(maDragCrossH);
  PlaceCrossHair(*k, 1, chBoth, mid.X, mid.Y);
  hostSaw = 0;
  SendMouseDown(k, mbLeft, {}, mid.X + 40, mid.Y);
  SendMouseMove(k, {}, mid.X + 50, mid.Y + 10);
  SendMouseUp(k, mbLeft, {}, mid.X + 50, mid.Y + 10);
  EXPECT_EQ(Layer1Pixel(*k, k->CrossHair1()->PosX(), k->CrossHair1()->PosY()),
            TPoint(mid.X + 50, mid.Y + 10));
  EXPECT_GT(hostSaw, 0);
  EXPECT_EQ(ControlPixel(k, mid.X + 50, k->MarginTop() + 5), k->CrossHair1()->Color());
  EXPECT_EQ(k->LayerScalePropsX(1)->RangeLow(), lo);
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR")) {
    TBitmap shot;
    ControlImage(k, shot);
    shot.SaveToFile(std::string(dir) + "/kartex_qt_program.png");
  }
}

// What the window system shows of the chart is its control bitmap, after
// a resize of the window too; a zoom window drawn on the control shows
// there and leaves the control bitmap as it was; the next paint shows the
// chart again.
TEST(KartexInQtProgram, ShownPictureIsTheControlBitmapAndStaysApart) {
  QMainWindow window;
  TKartex *k = chartInWindow(window, 420, 360);
  k->SetRange(1, 0, 0, 100, 100);
  k->AddMoveToItem(0.0, 10.0);
  k->AddLineToItem(100.0, 90.0);
  k->ShowItems();
  const auto same = [k](TBitmap &A) {
    TBitmap grabbed;
    GrabControl(k, grabbed);
    return Pixels(grabbed) == Pixels(A);
  };
  for (int w : {520, 380, 420}) {
    SCOPED_TRACE(w);
    window.resize(w, 360);
    QApplication::processEvents();
    ASSERT_EQ(k->ControlBitmap()->Width(), k->Width());
    EXPECT_TRUE(same(*k->ControlBitmap()));
  }
  TBitmap painted;
  painted.Assign(k->ControlBitmap());
  k->SetMouseAction(maZoomWind);
  const TPoint a = Layer1Pixel(*k, 20, 20), b = Layer1Pixel(*k, 60, 70);
  SendMouseDown(k, mbLeft, {}, a.X, a.Y);
  SendMouseMove(k, {}, b.X, b.Y);
  QApplication::processEvents();
  EXPECT_FALSE(same(painted));
  EXPECT_EQ(Pixels(*k->ControlBitmap()), Pixels(painted));
  SendMouseUp(k, mbLeft, {}, b.X, b.Y);
  QApplication::processEvents();
  EXPECT_TRUE(same(*k->ControlBitmap()));
}

// In a Qt window: a host handler on the background and on the joined
// layers leaves the chart repainting, and a rectangle with a corner that
// is not a number draws no bar at the window's edge.
TEST(KartexInQtProgram, HostSettingHandlersAndNaNItems) {
  QMainWindow window;
  TKartex *k = chartInWindow(window, 480, 400);
  k->SetRange(1, 0, 0, 100, 100);
  k->SetDataColor(0x00A000);
  k->SetFillColor(0x00A000);
  k->AddRectItem(20.0, 20.0, 40.0, std::numeric_limits<double>::quiet_NaN());
  k->AddRectItem(60.0, 20.0, 80.0, 40.0);
  k->ShowItems();
  // What the window shows.
  const auto shown = [k](TPoint P) {
    QApplication::processEvents();
    TBitmap grabbed;
    GrabControl(k, grabbed);
    return Pixels(grabbed)[size_t(P.Y) * size_t(grabbed.Width()) + size_t(P.X)];
  };
  const TPoint drawn = Layer1Pixel(*k, 70, 30), bar = Layer1Pixel(*k, 30, 80);
  EXPECT_EQ(shown(drawn), 0x00A000);
  EXPECT_NE(shown(bar), 0x00A000);

  int host = 0;
  k->BackGroundImg()->OnChange = [&](TObject *) { ++host; };
  k->JointLayers()->OnChange = [&](TObject *) { ++host; };
  k->BackGroundImg()->SetAreaColor(0x3050C0);
  k->BackGroundImg()->SetAreaTop(60);
  k->BackGroundImg()->SetAreaMode(bamTop);
  EXPECT_EQ(host, 3);
  // Above world y 60 the area colour shows in the window.
  const TPoint top = Layer1Pixel(*k, 50, 90), low = Layer1Pixel(*k, 50, 10);
  EXPECT_EQ(shown(top), 0x3050C0);
  EXPECT_NE(shown(low), 0x3050C0);
  k->SetLayerVisible(2, true);
  k->SetRange(2, 0, 0, 10, 10);
  k->JointLayers()->SetXControlledBy(2, 1);
  EXPECT_EQ(host, 4);
  EXPECT_EQ(k->LayerScalePropsX(2)->RangeHigh(), 100);
  if (const char *dir = std::getenv("ZYR_SNAPSHOT_DIR")) {
    TBitmap shot;
    ControlImage(k, shot);
    shot.SaveToFile(std::string(dir) + "/kartex_qt_program_settings.png");
  }
}
