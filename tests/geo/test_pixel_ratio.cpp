// Every control of the map library (and of the platform) on a screen of
// the program's device pixel ratio (CTest runs this at 1, 1.5 and 2):
// grabs at the device size, detail of single device pixels at ratio 2, and
// the form's picture at each ratio in pixel_ratio_geo/. And the map image's
// own detail where the screen has the device pixels for it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "geo/ZYR_geo_register.h"
#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/pixel_ratio.h"

using namespace zyr;

TEST(PixelRatio, EveryMapControl) {
  zyr::RegisterGeoComponents();
  zyr::pixel_ratio::CheckEveryControlAtScreenRatio("pixel_ratio_geo", {});
}

// An image of upright stripes, one pixel wide (black, white) in its upper
// half and two in its lower half, shown at a magnification that gives each
// image pixel one device pixel (1 at ratio 1, 0.5 at ratio 2: the upper
// half) or half of one (0.25 at ratio 2: the lower half): the stripes stay
// black and white device columns, drawn straight from the image or through
// the pre-scaled cache, where a picture of the control's pixels enlarged
// shows them grey.
TEST(PixelRatio, MapImageAtTheDeviceResolution) {
  const double r = zyr::pixel_ratio::ScreenRatio();
  const std::string file =
      testing::TempDir() + "zyr_geo_ratio_" + std::to_string(::getpid()) + ".bmp";
  {
    TBitmap stripes(1600, 800);
    stripes.SetPixelFormat(pf24bit);
    TCanvas *c = stripes.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 1600, 800));
    c->Brush()->SetColor(clBlack);
    for (int32_t x = 0; x < 1600; x += 2)
      c->FillRect(TRect(x, 0, x + 1, 400));
    for (int32_t x = 0; x < 1600; x += 4)
      c->FillRect(TRect(x, 400, x + 2, 800));
    stripes.SaveToFile(file);
  }
  TForm form(nullptr);
  form.SetBounds(0, 0, 320, 220);
  auto *map = new TGeoMap(&form);
  map->SetParent(&form);
  map->SetBounds(0, 0, 300, 200);
  map->LoadMapImage(file);
  form.Show();
  int checked = 0;
  for (double m : {1.0, 0.5, 0.25}) {
    // The row (control pixels) in the middle of the half to look at.
    const double dm = m * r;
    const double y = dm == 1 ? std::min(400 * m, 200.0) / 2 : dm == 0.5 && 400 * m < 200 ? 100 + 200 * m : -1;
    if (y < 0)
      continue;
    SCOPED_TRACE("magnification " + std::to_string(m));
    map->SetMagnification(m);
    map->Invalidate();
    ProcessPendingEvents();
    const QImage g = map->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int black = 0, white = 0, grey = 0;
    for (int x = 8; x < int(150 * r); ++x) {
      const int v = qGray(g.pixel(x, int(y * r)));
      (v < 40 ? black : v > 215 ? white : grey) += 1;
    }
    EXPECT_GT(black, 50 * r);
    EXPECT_GT(white, 50 * r);
    EXPECT_LT(grey, 4 * r) << "black " << black << ", white " << white;
    ++checked;
  }
  if (r != 1.5) {
    EXPECT_GT(checked, r == 2 ? 1 : 0);
  }
  std::remove(file.c_str());
}
