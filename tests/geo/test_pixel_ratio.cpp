// Every control of the map library (and of the platform) on a screen of
// the program's device pixel ratio (CTest runs this at 1, 1.5 and 2):
// grabs at the device size, detail of single device pixels at ratio 2, and
// the form's picture at each ratio in pixel_ratio_geo/. And the map image's
// own detail where the screen has the device pixels for it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "geo/ZYR_geo_register.h"
#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_TestSupport.h"
#include "tests/support/pixel_ratio.h"

using namespace zyr;

namespace {
// A 300 x 200 map on a 320 x 220 form, not shown yet, with an image of
// W x H pixels that Draw paints (kept in a BMP file while the map lives).
struct MapOnForm {
  TForm Form{nullptr};
  TGeoMap *Map = nullptr;
  std::string File;
  MapOnForm(int32_t W, int32_t H, const std::function<void(TCanvas *)> &Draw)
      : File(testing::TempDir() + "zyr_geo_ratio_" + std::to_string(::getpid()) + ".bmp") {
    {
      TBitmap img(W, H);
      img.SetPixelFormat(pf24bit);
      Draw(img.Canvas());
      img.SaveToFile(File);
    }
    Form.SetBounds(0, 0, 320, 220);
    Map = new TGeoMap(&Form);
    Map->SetParent(&Form);
    Map->SetBounds(0, 0, 300, 200);
    Map->LoadMapImage(File);
  }
  ~MapOnForm() { std::remove(File.c_str()); }
  MapOnForm(const MapOnForm &) = delete;
  MapOnForm &operator=(const MapOnForm &) = delete;
};
} // namespace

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
  MapOnForm on(1600, 800, [](TCanvas *c) {
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 1600, 800));
    c->Brush()->SetColor(clBlack);
    for (int32_t x = 0; x < 1600; x += 2)
      c->FillRect(TRect(x, 0, x + 1, 400));
    for (int32_t x = 0; x < 1600; x += 4)
      c->FillRect(TRect(x, 400, x + 2, 800));
  });
  TGeoMap *map = on.Map;
  on.Form.Show();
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
}

// A calibrated map at magnification 1 with graticule lines and a captioned
// landmark, over an image that carries a degree label of its own (drawn
// into the image at 96 dpi, as on a scanned map): what the control draws
// itself (lines, symbol, caption) has the device's detail, while the
// image's label is the image's pixels, each shown whole (at ratio 2 a
// block of 2 x 2 device pixels; the image's own detail needs a
// magnification of 0.5 there, see MapImageAtTheDeviceResolution). The
// pictures go to pixel_ratio_geo/map_<ratio>.png.
TEST(PixelRatio, MapOwnDrawingAtTheDeviceResolution) {
  const double r = zyr::pixel_ratio::ScreenRatio();
  const TRect imageLabel(20, 20, 60, 40); // image pixels
  MapOnForm on(1000, 800, [&](TCanvas *c) {
    c->Brush()->SetColor(0xD8C89A);
    c->FillRect(TRect(0, 0, 1000, 800));
    c->Font()->SetName("DejaVu Sans");
    c->Font()->SetSize(9);
    c->Font()->SetColor(0x202020);
    c->Font()->SetQuality(fqNonAntialiased);
    c->Brush()->SetStyle(bsClear);
    c->TextOut(imageLabel.Left + 2, imageLabel.Top + 2, "6 E");
  });
  TGeoMap *map = on.Map;
  map->SetCalibModel(cmEquiRect);
  // Longitude 10 + x / 1000, latitude 50 - y / 800 at image pixel (x, y).
  ASSERT_TRUE(map->AddCalibPoint(0, 0, 50.0, 10.0));
  ASSERT_TRUE(map->AddCalibPoint(1000, 0, 50.0, 11.0));
  ASSERT_TRUE(map->AddCalibPoint(0, 800, 49.0, 10.0));
  map->SetGratLineDist(0.1);
  map->SetShowGraticule(sgLines);
  TLMTextProperties caption = map->DefaultCaption();
  caption.CapText = "Well";
  caption.CapSize = 9;
  caption.CapFontName = "DejaVu Sans";
  caption.CapFgColor = 0x000000;
  caption.CapBgColor = 0xFFFFFF;
  map->SetDefaultCaption(caption);
  const TRect landmarkArea(150, 120, 210, 150); // control pixels
  map->AddLandmark(3, 0, 50.0 - 130 / 800.0, 10.0 + 160 / 1000.0, 0, "well", 0, 0, 0xFF0000,
                   0xFFFFFF, 10, false, 0, 0);
  map->SetMagnification(1);
  on.Form.Show();
  ProcessPendingEvents();
  const QImage g = map->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(g.width(), zyr::pixel_ratio::DeviceSize(300, r));
  QDir().mkpath("pixel_ratio_geo");
  g.save(QString::fromStdString("pixel_ratio_geo/map_" + zyr::pixel_ratio::RatioName(r) + ".png"));
  const auto part = [&](const TRect &R) {
    return g.copy(int(R.Left * r), int(R.Top * r), int(R.Width() * r), int(R.Height() * r));
  };
  // Both parts show something besides their background.
  const auto colours = [](const QImage &I) {
    std::set<QRgb> seen;
    for (int y = 0; y < I.height(); ++y)
      for (int x = 0; x < I.width(); ++x)
        seen.insert(I.pixel(x, y));
    return seen.size();
  };
  const QImage label = part(imageLabel), landmark = part(landmarkArea);
  EXPECT_GT(colours(label), 1u);
  EXPECT_GT(colours(landmark), 2u);
  if (r == 2) {
    EXPECT_GT(zyr::pixel_ratio::MixedBlocks(landmark), 10) << "the caption drawn at 96 dpi";
    EXPECT_EQ(zyr::pixel_ratio::MixedBlocks(label), 0) << "the image's pixels not whole";
  }
}
